// opravy.h — compartment repairs and fills of designations, texts and codes: designations normalised,
// customer-specific cleanings, texts and thinning values from a keyed table, cadastral codes converted
// by the conversion tables with the forest office filled from the municipality, site, terrain, region
// and tax codes, special statuses and national-park codes, categories and parcel parts. Each walks one
// loaded compartment (ramec.h) and never throws unless a table lacks a field it names.
//
// A repair that changes a key goes through the key setter: a stand-group designation that the stand
// already has is refused (with the setter's message) and the group keeps its old one.
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::db {
class TDataSet;
}

namespace dozizi::model {

class TOddeleni;
class TPorost;

namespace batch {

// --- designations and texts
// ORG_UROVEN3 := the last digit of the whole number made of its digits ("12" → "2", none → "0").
void UpravORG_UROVEN3NaJednoMisto(TOddeleni& o);
// A leading "0" of a group designation becomes a blank, then the designation is normalised; storey
// marks are normalised without a leading zero.
void UberNulyVPSK(TOddeleni& o);
// Storey marks without a leading zero, then each group designated by its storeys.
void Uber0vOznPSK(TOddeleni& o);
// Frees the groups XXX and VV and, in the other groups, the storeys XXX and XX.
void SmazXXXvv(TOddeleni& o);
// "=" removed from designations and texts; stand letters in lower case.
void OpravRovnase(TOddeleni& o);
// Every stand takes its subcompartment's designation in lower case.
void PorostyDleDilcu(TOddeleni& o);
// The cleaning of one customer's data: subcompartment "A" (only where the compartment has one
// subcompartment: with several it is reported and left), stand letters in lower case, species "BOR"
// as "BO ", rows "000" and "???" and empty afdurureztion rows freed.
void OpravZedover(TOddeleni& o);
// Stand letters in lower case; hexadecimal Czech letters decoded in the stand and group texts.
void OpravVokmilu1(TOddeleni& o);

// --- fills from a table keyed by the designation (its active index starts with the key fields)
// Species rows of inductive storeys (key ODD, DIL, PSK, ETAZ, DR_ZKR): N_ProcentoTV, N_ObjemHaTV, DR_TV.
void DoplnTVdleJurv(TOddeleni& o, db::TDataSet& tbJurv);
// Stand groups (key ODD, DIL, POR, PSK): PSK_TEXT.
void DoplnTextyPORiPSK(TOddeleni& o, db::TDataSet& tbJurv);
// Stands (key ODD, DIL, POR): the whole stand text from POR_TEXT_string.
void DoplnTextyPOR(TOddeleni& o, db::TDataSet& tbJurv);

// --- cadastre and forest office
// Every area element's KU_KOD from 2001ku3q852.DB (N_KATUZ → KATUZ). A code the table does not name
// is left as it is and clears oddVPoradku.
void zmen9KUdle3q2002(TOddeleni& o, db::TDataSet& tb2001ku3q852, bool& oddVPoradku);
// Every area element found in 9_6_WIN.db: LES_URAD := CISORP + 200000 of the municipality linked to it
// (KU.db → Obce.db), and a 9-digit KU_KOD := IDENTCIS. An element not found, or found without a linked
// municipality (its LES_URAD then stays), clears oddVPoradku.
void OpravKU9Na6aDoplnORP(TOddeleni& o, db::TDataSet& tb9_6Win, db::TDataSet* tbKU, db::TDataSet* tbObce,
                          bool& oddVPoradku);
// The message of the repair pass for a compartment whose cadastral codes were not all converted.
void HlasNeprevedeneKatastry(TOddeleni& o);
// LES_URAD from the ORP column of the cadastre code list (0 when the code list lacks the area).
void DoplnORPzKU(TOddeleni& o);
// LES_URAD from the code-list holder's ORP of the cadastral area.
void DoplnORPdleKU6(TOddeleni& o);

// --- site, terrain, region, tax and owner codes
void VypCIL_HSzHS_TVL(TOddeleni& o);
void DoplnCIL_HSzHS(TOddeleni& o);
void DoplnTer_typDleLT(TOddeleni& o);
void DoplnTskZTerTyp(TOddeleni& o, bool VerzeProROZEridid);
void opravLesniOblastDleOddeleni(TOddeleni& o);
void DoplnDanDleKat(TOddeleni& o);
void MajitelNa9Mist(TOddeleni& o);
// SLT of non-forest and other-land areas (all, or those whose SLT is not entered by hand): the first two
// characters of the forest type where the area has a site type and a forest type; an area left without
// one takes the published fallback of its kind (SLT_BZL, SLT_JP: the stand's prevailing site type, then
// the compartment's).
void DoplnSLTDoBZLJP(TOddeleni& o, bool menitModre);
// LVS of groups, non-forest and other-land areas (all, or those whose LVS is not entered by hand): the
// first digit of the forest type, else of the site type (non-forest and other land: with its published
// fallback); 0 then gives the published exchange value LVS_XML (the stand's, then the compartment's
// prevailing zone).
void DoplnLVS(TOddeleni& o, bool menitModre);

// --- site codes, protection codes and remarks of each stand (the stand routines of the side tables)
void DoplnCIL_HSzLT(TOddeleni& o);
void DoplnPLTzLT(TOddeleni& o);
void DoplnPLTzLTAbyVyhovelMirbe(TOddeleni& o);
// LT of non-forest and other-land areas (all, or those whose LT is not entered by hand) that have none:
// the stand's prevailing forest type, else the compartment's, through the setter (upper case).
void DoplnLTDoBZLJP(TOddeleni& o, bool menitModre);
void DoplnOchrPrir(TOddeleni& o);
// The same for the non-forest, other-land and other areas only; the stand groups are left.
void DoplnOchrPrirJenBzlJineOst(TOddeleni& o);
// Protection remarks of every area element, then the special-status and category remarks of the stand.
void DoplnOchrPrirText(TOddeleni& o);
void DoplnPoznamkuDleKategPor(TOddeleni& o);
void SmazNulyVNasOchrPrir(TOddeleni& o);
void SmazZruseneStatutyOchPrir(TOddeleni& o);

// --- categories and special statuses of each stand from the side tables: the separate per-stand tables
// when DoplnovatKtgZvlOchrZeSamostTabulek is on (every level with CelOddZahrn), else KATEGPOR. A stand
// whose source table is not at hand keeps its sets.
// Replaces the categories (a stand the table does not list gets "10").
void DoplnKateg(TOddeleni& o);
// Replaces the special statuses (a stand the table does not list is left without any).
void DoplnZvlST(TOddeleni& o);
// Keeps the hand-entered special statuses and adds the table's (see the stand form below).
void DoplnZvlSTBezSmazaniModrych(TOddeleni& o);
// Keeps every special status and adds the table's others; the set ends sorted.
void DoplnZvlSTBezSmazaniVsech(TOddeleni& o);

// --- special statuses, national-park codes, categories, owners and parcel parts
// The stand's special statuses that are not entered by hand are freed, then those of the text (values
// joined by "/") are added; a value present already keeps its element and colour. The set ends sorted.
void DoplnZvlSTBezSmazaniModrych(TPorost& p, const std::string& zvlSt);
// The national-park code 42 and its zone (statuses 1 to 4: zone 0 to 3, the highest present wins) in
// every group, non-forest and other-land area of a stand with one of these statuses; other stands
// are left as they are.
void DoplnOchranuProSumavu(TOddeleni& o);
void Dopln10kdeNeniKategorie(TOddeleni& o);
void DoplnOlH_DleTb_Majetky(TOddeleni& o);
// Makes the current parcel part of each group, non-forest and other-land area exist.
void DoplnCastParcely(TOddeleni& o);

}  // namespace batch
}  // namespace dozizi::model
