// doplneni.h — fills of an area element's protection codes and of a stand's categories, special statuses
// and remarks from the side tables that come with the data, site-type look-ups, the stand passes over
// area elements, the prevailing site data and the national-park mark of a stand group.
//
// The side tables are open tables of the code-list holder (tciselnik): the separate per-stand tables
// (TB_PorPO … TB_PorZvl) and the combined table KATEGPOR (Tb_PorKtg1). Every look-up is a key range
// on the table's primary index; a table is never opened or scanned whole per stand. A holder without
// such a table leaves the element as it is.
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::db {
class TTable;
}

namespace dozizi::model {

class TLesniPlosnyPrvek;
class TPorost;
class TPorostniSkupina;
class TOddeleni;
class TEtaz;
class TRirovRSH;
class TNasobny_LongIntMN;
class TKategorie1MN;
class TZvlStMN;

// --- separate per-stand tables
//
// Levels of a row: 1 the element itself, 2 its stand, 3 its subcompartment, 4 its compartment, 5 the
// unit (compartment 0). A look-up tries them narrowest first. When a level's range cannot be applied,
// "Tabulka :<table> chyba při ApplyRange" is shown and the element counts as having no row at all, so
// that rows of other elements are never taken for its own.

// Leaves the table on the first row of the nearest level that has rows; NecoSeNaslo tells whether any has.
void najdiVtabulcePoSkupinu(TLesniPlosnyPrvek& e, db::TTable& TableV, bool& NecoSeNaslo);
// The column's text of every row of every level (1 to 5 in order), "/" between them.
std::string najdiVtabulcePoSkupinuSamostatneSLomitkama(TLesniPlosnyPrvek& e, db::TTable& TableV,
                                                       const std::string& JmenoPole);
// The same over levels 2 to 5 for the tables keyed without the element (PorKtg, PorZvl).
void najdiVtabulcePoPorostu(std::int32_t odd, const std::string& dil, const std::string& por, bool& NecoSeNaslo,
                            db::TTable& TableV);
std::string najdiVtabulcePoPorostuSamostatneSLomitkama(std::int32_t odd, const std::string& dil,
                                                       const std::string& por, const std::string& JmenoPole,
                                                       db::TTable& TableV);
// Appends " " + the column's text of each row of levels 2 to 5 whose text (without blanks) is not yet
// in the text (without blanks); pridejTextySkupiny does the same over the element's own rows.
void pridejTextyPorostu(std::int32_t odd, const std::string& dil, const std::string& por, std::string& text,
                        const std::string& JmenoPole, db::TTable& TableV);
void pridejTextySkupiny(std::int32_t odd, const std::string& dil, const std::string& por, const std::string& klic,
                        std::string& text, const std::string& JmenoPole, db::TTable& TableV);
// The element's own key in the tables: a stand group's PSK without blanks, the number of a non-forest
// area, other land or other area, else empty.
std::string KlicPrvkuVTabulkach(TLesniPlosnyPrvek& e);

// Code fills: the code (and zone) of the nearest level's first row, 0 when none; the element is marked
// edited when the value changed. PtatSePriZmene is accepted for the callers and asks nothing.
void DoplnPODlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene = false);
void DoplnPPDlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene = false);
void DoplnPRDlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene = false);
void DoplnSCHUDlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene = false);
void DoplnNPDlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene = false);
void DoplnCHKODlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene = false);
// Multi-code fills: with celOdd the codes of all levels, else of the nearest level with rows.
void DoplnEVLDlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene, bool celOdd);
void DoplnNPPDlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene, bool celOdd);
void DoplnNPRDlePor(TLesniPlosnyPrvek& e, bool PtatSePriZmene, bool celOdd);
// Remark fills into the stand's text or the stand group's text.
void DoplnPODlePorTEXT(TLesniPlosnyPrvek& e);
void DoplnPPDlePorTEXT(TLesniPlosnyPrvek& e);
void DoplnPRDlePorTEXT(TLesniPlosnyPrvek& e);
void DoplnSCHUDlePorTEXT(TLesniPlosnyPrvek& e);
void DoplnNPDlePorTEXT(TLesniPlosnyPrvek& e);
void DoplnCHKODlePorTEXT(TLesniPlosnyPrvek& e);
void DoplnEVLDlePorTEXT(TLesniPlosnyPrvek& e, bool celOdd);
void DoplnNPPDlePorTEXT(TLesniPlosnyPrvek& e, bool celOdd);
void DoplnNPRDlePorTEXT(TLesniPlosnyPrvek& e, bool celOdd);
// All protection codes, then all remarks (the multi-valued ones with celOdd = CelOddZahrn).
void DoplnOchrPrirDleKategPor2(TLesniPlosnyPrvek& e, bool PtatSePriZmene);
void DoplnOchrPrirText(TLesniPlosnyPrvek& e);

// The stand's categories ("10" when none) and special statuses (empty when none), "/" between them.
std::string KTGDlePor(TPorost& p, bool celOdd);
std::string ZVLDlePor(TPorost& p, bool celOdd);
void DoplnKTGDlePor(TPorost& p, bool PtatSePriZmene = false);
void DoplnZVLDlePor(TPorost& p, bool PtatSePriZmene = false);
void DoplnKTGDlePorText(TPorost& p, bool PtatSePriZmene = false);
void DoplnZVLDlePorText(TPorost& p, bool PtatSePriZmene = false);

// --- the combined table KATEGPOR

// By the switch DoplnovatKtgZvlOchrZeSamostTabulek: the separate tables, else KATEGPOR.
void DoplnOchrPrirDleKategPor(TLesniPlosnyPrvek& e, bool PtatSePriZmene);
void DoplnPoznamkuDleKategPor(TLesniPlosnyPrvek& e);
// Refills the protection codes from KATEGPOR; a changed value is offered to the user ("Ano", "Ne",
// "Ano všem"; "Ano všem" holds for the rest of the run) unless PtatSePriZmene is false.
void DoplnOchrPrirDleKategPor1(TLesniPlosnyPrvek& e, bool PtatSePriZmene);
void DoplnPoznamkuDleKategPor1(TLesniPlosnyPrvek& e);
std::string GetKategorieVcetnePrekryvu_zTabulkyPorostu(TPorost& p);
std::string GetZvlStVcetnePrekryvu_zTabulkyPorostu(TPorost& p);
std::string GetTexty_Z_KategPor(TPorost& p);
void Texty_Z_KategPor_do_Poznamky(TPorost& p);
void SetPRIDPOZN(TPorost& p, const std::string& v);
void SetPRIDPOZN(TPorostniSkupina& s, const std::string& v);

// --- site types and names
std::string GetPLTdleLT_z_tabulky(TLesniPlosnyPrvek& e);
std::string GetPLTdleLT_z_tabulkyAbyVyhovelMirbe(TLesniPlosnyPrvek& e);
std::int32_t GetCIL_HSdleLT_z_tabulky(TLesniPlosnyPrvek& e);
std::string GetPorostZVL_STATUT_nazev(TPorost& p);

// --- stand passes over the area elements (groups, non-forest, other land, other areas)
void DoplnPLTzLT(TPorost& p);
void DoplnPLTzLTAbyVyhovelMirbe(TPorost& p);
void DoplnCIL_HSzLT(TPorost& p);
void DoplnOchrPrirText(TPorost& p);
void DoplnOchrPrir(TPorost& p);
void DoplnOchrPrirJenBzlJineOst(TPorost& p);
void DoplnPoznamkuDleKategPor(TPorost& p);
void SmazNulyVNasOchrPrir(TPorost& p);
void SmazZruseneStatutyOchPrir(TPorost& p);
void SmazZruseneStatutyOchPrirProPodyji(TPorost& p);
void SmazNulyVNasOchrPrirVPrvku(TLesniPlosnyPrvek& e);
bool KodVybraneOchrPrirOdpovida(TLesniPlosnyPrvek& e, const std::string& VybOchr, const std::string& VSpecOchr);
bool KodVybraneZonyOdpovida(TLesniPlosnyPrvek& e, const std::string& VybOchr, const std::string& VZona);
bool MaEVL_PO_Zvlst55_56(TLesniPlosnyPrvek& e);
bool jeVSeznamu(TNasobny_LongIntMN& mn, const std::string& HlLongInt);
bool ObsahujeKategorii(TKategorie1MN& mn, const std::string& hlKateg);
bool ObsahujeZvlSt(TZvlStMN& mn, const std::string& HlZvlSt);
bool EZvl_st(TPorost& p, const std::string& HLZvl_st);
void SetCHKO_Z_POR(TPorost& p, std::int32_t zona);

// --- prevailing site data (the value covering the largest area of the stand groups)
std::string Prevladajici_SLT(TPorost& p);
std::string Prevladajici_LT(TPorost& p);
std::int32_t Prevladajici_LVS(TPorost& p);
std::string Prevladajici_SLT(TOddeleni& o);
std::string Prevladajici_LT(TOddeleni& o);
std::int32_t Prevladajici_LVS(TOddeleni& o);
// SLT as read: the stored one when it has two characters or more, else taken from LT.
std::string GetSLT(TLesniPlosnyPrvek& e);

// --- care plan of a storey
std::string GetNalehavostProPlanPece(TEtaz& e);
std::string GetPlanovanyZasah(TEtaz& e);

// --- national-park mark of a stand group ("1" … "4", "0" without a fitting table row)
std::string PrvniMistoPSKDleRadkuRirovRSH(TPorostniSkupina& s, TRirovRSH& radek);
std::string PrvniMistoPSKDleRirovRSH(TPorostniSkupina& s);
void PrvniMistoPSKDleRirovDoPozn(TPorostniSkupina& s);

}  // namespace dozizi::model
