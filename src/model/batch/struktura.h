// struktura.h — compartment operations that reshape the tree or edit texts: subcompartments built
// from stands, empty rows added, non-forest areas, other land and other areas counted, merged and
// removed, text replacement, the former designation in the group text, and the print rows of the
// protection names. Each walks one loaded compartment (ramec.h) and never throws.
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::model {

class TOddeleni;

namespace batch {

// --- texts
// Every occurrence in each stand's whole text (through its setter) and each group's PSK_TEXT: one pass
// from the left, a replacement is not scanned again; an empty searched text changes nothing.
void NahrazeniTextu(TOddeleni& o, const std::string& nahrazovany, const std::string& cimNahradit);
// The group's former designation in its text as " Pův.ozn:" + StareOzn + ";", replacing an older one.
void DoplnStareOznDoPSK_text(TOddeleni& o);
// Each stand clears the land-register sheet numbers of its area elements.
void smazCisloTel(TOddeleni& o);

// --- subcompartments from stands
// One subcompartment per stand of the only subcompartment (its DIL the stand's POR upper-cased); with
// more subcompartments the message "V oddeleni <ODD> je vice dilcu" and nothing changes.
void vytvorDilceDlePorostu(TOddeleni& o);
// The same for the first subcompartment; the others stay.
void doplnDilceKPorostum(TOddeleni& o);
// An empty row wherever a stand's non-forest, other-land (JP_DRUH "DJ") or other-area set, a storey's
// species or afdurureztion set or a species row's damage set is empty.
void DoplnDrevineRadkyDoHolin(TOddeleni& o);

// --- non-forest areas, other land and other areas
// Non-forest areas plus other-land areas of every stand (other areas are not counted).
std::int32_t pocetBeslesiaJP(TOddeleni& o);
void SmazBezlesiJPaOst(TOddeleni& o);
// Frees the elements whose Vymera is above 0.001 ha and whose stand's owner kind is not 0.
void SmazSedaBezlesiJPaOst(TOddeleni& o);
// In each set of each stand, later elements with the code and cadastre of an earlier one are added to
// it (area, first area, measured area) and freed.
void SectiBezlesiaJP(TOddeleni& o);
// Frees the stands that hold nothing but other areas, then the subcompartments left without stands.
void smazDilceaPorostzKdeJsouJenOstatni(TOddeleni& o);
// The largest print-row count of the protection names over groups, non-forest and other-land areas;
// above 0 it is shown as "ODD <ODD>   <count>". Returns it.
std::int32_t maxOCHR_PRIR_pocet_RadkuProTisk(TOddeleni& o);

}  // namespace batch
}  // namespace dozizi::model
