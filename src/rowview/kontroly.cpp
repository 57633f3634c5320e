// kontroly.cpp — check columns, warnings, questions and switches of the row view.
#include "rowview/kontroly.h"

#include <string>

#include "common/designations.h"
#include "common/dotazf1.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/barvy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "rowview/prezcele.h"
#include "rowview/prikazy_p.h"
#include "rowview/sloupce.h"

namespace dozizi::rowview {

using framework::TElement;
using model::TLHC;

namespace {

using namespace detail;

std::string Str(TElement& e, const char* jmeno) { return e.GetPropertyStringByName(jmeno); }
// The check columns are integer columns, so a verdict is passed on as 1 or 0 and not as a bool.
std::int64_t JakoCislo(bool b) { return b ? 1 : 0; }

// A code is in order when its name in the code list is not empty and does not begin with "*".
bool NazevVPoradku(const std::string& nazev) { return !nazev.empty() && nazev[0] != '*'; }


// --- code-list checks by the name rule, one per (column, name property)

template <const char* Nazev>
std::int64_t CisNazev(TLHC&, TElement& e) {
  // TKontrola::Cti is a plain function pointer and cannot carry a captured name, so the property
  // name is a template argument and each name gets its own instantiation. A name such as "Smrk"
  // reads 1; an empty name or one such as "*Smrk" reads 0.
  return JakoCislo(NazevVPoradku(Str(e, Nazev)));
}

// A string literal cannot be a template argument, but a named constexpr array at namespace scope
// can. DOZIZI_NAZEV(OLH_nazev) yields kOLH_nazev holding "OLH_nazev", so the spelling here is the
// property name looked up at run time. Keep the mixed endings _nazev and _Nazev exactly as they
// are.
#define DOZIZI_NAZEV(n) constexpr char k##n[] = #n;
DOZIZI_NAZEV(MAJ_NAZ)
DOZIZI_NAZEV(MAJ_DR_NAZ)
DOZIZI_NAZEV(PAS_OHR_nazev)
DOZIZI_NAZEV(OLH_nazev)
DOZIZI_NAZEV(LES_OBL_nazev)
DOZIZI_NAZEV(SDR_POR_nazev)
DOZIZI_NAZEV(DRUH_POZ_nazev)
DOZIZI_NAZEV(ORG_UROVEN1_nazev)
DOZIZI_NAZEV(ORG_UROVEN2_nazev)
DOZIZI_NAZEV(LES_URAD_Nazev)
DOZIZI_NAZEV(NazevKatastru)
DOZIZI_NAZEV(KVAL_P_nazev)
DOZIZI_NAZEV(TER_TYP_Nazev)
DOZIZI_NAZEV(PLT_nazev)
DOZIZI_NAZEV(HOSP_ZP_Nazev)
DOZIZI_NAZEV(DAN_Nazev)
DOZIZI_NAZEV(POT_VLAST_Nazev)
DOZIZI_NAZEV(M_Z_ZASOBY_nazev)
DOZIZI_NAZEV(PRO_NAL_nazev)
DOZIZI_NAZEV(TV_NAL_nazev)
DOZIZI_NAZEV(TO_NAL_nazev)
DOZIZI_NAZEV(ZAL_DRUH_nazev)
DOZIZI_NAZEV(TO_ZPUSOB_nazev)
DOZIZI_NAZEV(TO_DUVOD_nazev)
DOZIZI_NAZEV(HOSP_TV_nazev)
#undef DOZIZI_NAZEV

// --- code-list checks with their own rule

std::int64_t CisHS(TLHC&, TElement& e) {
  // Differs from NazevVPoradku in one case: an empty name passes here, and only a leading "*"
  // reads 0.
  const std::string n = Str(e, "HS_nazev");
  return JakoCislo(n.empty() || n[0] != '*');
}
// A blank code counts as not filled in and passes before its name is read. Once a code is present,
// the usual name rule applies, so a code without a name reads 0.
std::int64_t CisIMISE(TLHC&, TElement& e) {
  if (common::BezMezer(Str(e, "IMISE")).empty()) return 1;
  return JakoCislo(NazevVPoradku(Str(e, "IMISE_nazev")));
}
// A stand with no records in its list passes before ZvlStVzdy is asked for one. After that only
// the single record returned by the header is judged, not the whole list, and a blank code in it
// passes too.
std::int64_t CisZVL_STATUT(TLHC& h, TElement& e) {
  if (Jako<model::TPorost>(e).GetZvlStMn()->GetCount() == 0) return 1;
  model::TZvlSt* z = h.ZvlStVzdy();
  if (common::BezMezer(z->GetZVL_STATUT()).empty()) return 1;
  return JakoCislo(NazevVPoradku(Str(*z, "ZVL_STATUT_nazev")));
}
// Same order as in CisZVL_STATUT: an empty list passes first, then one record is fetched through
// the header. The code is a number here, so "not filled in" is 0 rather than blank text.
std::int64_t CisPOSKOZ_D(TLHC& h, TElement& e) {
  if (Jako<model::TDrevina>(e).GetPoskozeniMN()->GetCount() == 0) return 1;
  model::TPoskozeni* p = h.PoskozeniVzdy();
  if (p->GetPOSKOZ_D() == 0) return 1;
  return JakoCislo(NazevVPoradku(Str(*p, "POSKOZ_D_nazev")));
}
// For this check and the next two the model's own property gives the verdict. Any non-zero value
// is turned into 1, so the column keeps to 1 and 0.
std::int64_t CisBZL_DRUH(TLHC&, TElement& e) { return JakoCislo(Ord(e, "BZL_DRUHVPoradku") != 0); }
std::int64_t CisJP_DRUH(TLHC&, TElement& e) { return JakoCislo(Ord(e, "JP_DRUHVPoradku") != 0); }
std::int64_t CisOP_DRUH(TLHC&, TElement& e) { return JakoCislo(Ord(e, "OP_DRUHVPoradku") != 0); }

// --- form and plausibility checks

std::int64_t OznSkupiny(TLHC&, TElement& e) { return JakoCislo(common::JeCeleOznaceni(Jako<model::TPorostniSkupina>(e).GetPSK())); }
std::int64_t OznEtaze(TLHC&, TElement& e) { return JakoCislo(common::JeCastOznaceni(Jako<model::TEtaz>(e).GetETAZ())); }
std::int64_t LTvPoradku(TLHC&, TElement& e) { return JakoCislo(common::JeKodLT(Str(e, "LT"))); }
// The mark and the age must agree. A mark opening with a space and a zero demands age 0; every
// other mark demands an age above 0. Mark " 0" with age 0 reads 1 and with age 40 reads 0; mark "
// 4" with age 0 reads 0. A negative age fails in both branches.
std::int64_t HolinaAVek0(TLHC&, TElement& e) {
  const std::int64_t vek = Ord(e, "VEK");
  if (sys::Utf8Copy(Jako<model::TEtaz>(e).GetETAZ(), 0, 2) == " 0") return JakoCislo(vek == 0);
  return JakoCislo(vek > 0);
}
// ZAKM and the age must both be zero or both be set: ZAKM 0 with age 60 reads 0, ZAKM 8 with age 0
// reads 0, ZAKM 8 with age 60 reads 1.
std::int64_t Vek0aZakm(TLHC&, TElement& e) {
  const std::int64_t vek = Ord(e, "VEK");
  if (Ord(e, "ZAKM") == 0) return JakoCislo(vek == 0);
  return JakoCislo(vek > 0);
}
std::int64_t BON_AvPoradku(TLHC&, TElement& e) { return JakoCislo(Jako<model::TDrevina>(e).BON_AvPoradku()); }
// Two states pass without asking the model: no species rows at all, and a single row whose
// abbreviation is still blank. With two or more rows a blank one earns no such exception, and the
// verdict comes from the tree that DrevinaVzdyN returns.
std::int64_t DR_ZKRvPoradku(TLHC& h, TElement& e) {
  model::TDrevinaMN* mn = Jako<model::TEtaz>(e).GetDrevinaMN();
  if (mn->GetCount() == 0) return 1;
  // Get(0) is reached only when the count is exactly 1, so the cast element exists.
  if (mn->GetCount() == 1 && common::BezMezer(static_cast<model::TDrevina*>(mn->Get(0))->GetDR_ZKR()).empty()) return 1;
  return JakoCislo(Ord(*h.DrevinaVzdyN(), "DR_ZKRvPoradku") != 0);
}
// Follows DR_ZKRvPoradku step by step, with the planting list and ZAL_DR in place of the species
// list. The early returns also mean that ZalesneniVzdyN is not called for an empty list.
std::int64_t ZAL_DRvPoradku(TLHC& h, TElement& e) {
  model::TZalesneniMN* mn = Jako<model::TEtaz>(e).GetZalesneniMN();
  if (mn->GetCount() == 0) return 1;
  if (mn->GetCount() == 1 && common::BezMezer(static_cast<model::TZalesneni*>(mn->Get(0))->GetZAL_DR()).empty())
    return 1;
  return JakoCislo(Ord(*h.ZalesneniVzdyN(), "ZAL_DRvPoradku") != 0);
}
// The storey's list is tested first, so a storey without trees reads 1; otherwise the verdict
// belongs to the one tree the header returns, not to all trees of the storey.
std::int64_t VyskaAVek(TLHC& h, TElement& e) {
  if (Jako<model::TEtaz>(e).GetDrevinaMN()->GetCount() == 0) return 1;
  return JakoCislo(Ord(*h.DrevinaVzdyN(), "VyskaAVekVPoradku") != 0);
}
std::int64_t MusiBytMZDi(TLHC&, TElement& e) { return JakoCislo(Ord(e, "MusiBytMZD") != 0); }
// Both properties must be non-zero; MusiBytDTO 1 with HS_JdeDoSestavDTO 0 reads 0.
std::int64_t MusiBytDTOi(TLHC&, TElement& e) { return JakoCislo(Ord(e, "MusiBytDTO") != 0 && Ord(e, "HS_JdeDoSestavDTO") != 0); }
// Age 0 alone is not enough: a storey of age 0 that already has a species row reads 0.
std::int64_t JeToHolina(TLHC&, TElement& e) {
  return JakoCislo(Ord(e, "VEK") == 0 && Jako<model::TEtaz>(e).GetDrevinaMN()->GetCount() == 0);
}
std::int64_t PosledniDrevina(TLHC&, TElement& e) {
  model::TDrevinaMN* mn = Jako<model::TEtaz>(e).GetDrevinaMN();
  // The position counts from zero, so the third of three rows has position 2 and reads 1. With no
  // current element the position is taken as 0: a list of one row then reads 1, a list of three
  // reads 0, and an empty list reads 0 because 0 is not 1.
  const int poradi = mn->GetAktualniPrvek() ? mn->GetPoradiAktualnihoPrvku() : 0;
  return JakoCislo(mn->GetCount() == poradi + 1);
}

// --- stock entry

const char* const kBunkyZasob[] = {"ZAST", "DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA"};

// The sense is reversed against the other checks: 1 reports a conflict and 0 means none was found.
// Reading the column also writes to the model, because ZPZADZAS is assigned on the tree before
// ZpZadZasT is read.
std::int64_t KonfliktBarev(TLHC& h, TElement& e) {
  if (Jako<model::TEtaz>(e).GetDrevinaMN()->GetCount() == 0) return 0;
  model::TDrevina* d = h.DrevinaVzdyN();
  d->SetPropertyStringByName("ZPZADZAS", "");
  const std::int64_t m = Ord(*d, "ZpZadZasT");
  // Only the values 0 to 5 can be mapped to a cell of kBunkyZasob, so this guard must stay ahead
  // of the index computed below.
  if (m > 5 || m < 0) return 0;
  // Values 0 and 5 share the cell ZAST; 1 to 4 are used directly as indexes. With m = 2 the own
  // cell is DR_ZAS_CEL, so Rucne holding for that cell is fine, while Rucne holding for ZAST
  // returns 1.
  const int vlastni = m == 5 ? 0 : static_cast<int>(m);   // the method's own cell
  for (int i = 0; i < 5; ++i)
    if (i != vlastni && Rucne(*d, kBunkyZasob[i])) return 1;
  return 0;
}
// Picks one cell by the storey's M_Z_ZASOBY and demands colour code 5 in that cell on every tree.
// The first tree with another code settles the result as 0; a storey without trees reads 1.
std::int64_t SediBarvaZasob(TLHC&, TElement& e) {
  model::TDrevinaMN* mn = Jako<model::TEtaz>(e).GetDrevinaMN();
  if (mn->GetCount() == 0) return 1;
  const char* bunka = nullptr;
  // These numbers are not the indexes of kBunkyZasob: 1 is DR_ZAS_CEL here, while index 1 there is
  // DR_ZAS_HA. Values 2 and 6 share a cell, and a value outside 1 to 6 has no cell to test and
  // reads 1.
  switch (Ord(e, "M_Z_ZASOBY")) {
    case 1: bunka = "DR_ZAS_CEL"; break;
    case 2: case 6: bunka = "DR_ZAS_HA"; break;
    case 3: bunka = "VYCETNI_ZAKLADNA"; break;
    case 4: bunka = "ZAST"; break;
    case 5: bunka = "POCET_KMENU"; break;
    default: return 1;
  }
  // With M_Z_ZASOBY 4 and three trees whose ZAST cells have the codes 5, 5 and 3, the third tree
  // makes the result 0. ZeptejSeAVypoctiVsechnyBonAvEtazi uses the same code 5 to pick out values
  // entered by hand.
  for (int i = 0; i < mn->GetCount(); ++i)
    if (model::BarvaNaKod(static_cast<model::TDrevina*>(mn->Get(i))->GetBarva(bunka)) != 5) return 0;
  return 1;
}
// Returns an index into kBunkyZasob, not a verdict: the first cell of the preceding tree for which
// Rucne holds. The result 0 stands for ZAST and equally for no trees, no preceding tree or no such
// cell.
std::int64_t PredchZadZasob(TLHC& h, TElement& e) {
  model::TDrevinaMN* mn = Jako<model::TEtaz>(e).GetDrevinaMN();
  if (mn->GetCount() == 0) return 0;
  model::TDrevina* d = h.DrevinaVzdyN();
  // The tree's position is found by comparing pointers, and i ends at the count if the tree is not
  // in this list.
  int i = 0;
  while (i < mn->GetCount() && mn->Get(i) != d) ++i;
  // Position 0 has no predecessor, and a position at the count means the tree was not found. Both
  // must be turned away before Get(i - 1). For the third tree i is 2, and if only DR_ZAS_CEL
  // qualifies on the second tree, the result is 2.
  if (i == 0 || i >= mn->GetCount()) return 0;
  TElement& pred = *mn->Get(i - 1);
  for (int k = 0; k < 5; ++k)
    if (Rucne(pred, kBunkyZasob[k])) return k;
  return 0;
}

using C = TCestaPrikazu;
using U = TUroven;

// Each row's level must match the type its reader casts to: OznEtaze casts to TEtaz, so its row
// has U::Etaz. The first field becomes the column name in the row view, so renaming it renames the
// column. PosledniDrevina is the one row using C::KdyzJe.
const std::vector<TKontrola> kKontroly = {
    {"CisMAJ_KODvPoradku", U::Porost, C::Vytvorit, CisNazev<kMAJ_NAZ>},
    {"CisMAJ_DRUHvPoradku", U::Porost, C::Vytvorit, CisNazev<kMAJ_DR_NAZ>},
    {"CisPAS_OHRvPoradku", U::Porost, C::Vytvorit, CisNazev<kPAS_OHR_nazev>},
    {"CisOLHvPoradku", U::Porost, C::Vytvorit, CisNazev<kOLH_nazev>},
    {"CisLES_OBLvPoradku", U::Porost, C::Vytvorit, CisNazev<kLES_OBL_nazev>},
    {"CisSDR_PORvPoradku", U::Porost, C::Vytvorit, CisNazev<kSDR_POR_nazev>},
    {"CisDRUH_POZvPoradku", U::Porost, C::Vytvorit, CisNazev<kDRUH_POZ_nazev>},
    {"CisORG_UROVEN1vPoradku", U::Porost, C::Vytvorit, CisNazev<kORG_UROVEN1_nazev>},
    {"CisORG_UROVEN2vPoradku", U::Porost, C::Vytvorit, CisNazev<kORG_UROVEN2_nazev>},
    {"CisLES_URADvPoradku", U::PorostniSkupina, C::Vytvorit, CisNazev<kLES_URAD_Nazev>},
    {"CisKU_KODvPoradku", U::PorostniSkupina, C::Vytvorit, CisNazev<kNazevKatastru>},
    {"CisKVAL_PvPoradku", U::PorostniSkupina, C::Vytvorit, CisNazev<kKVAL_P_nazev>},
    {"CisTER_TYPvPoradku", U::PorostniSkupina, C::Vytvorit, CisNazev<kTER_TYP_Nazev>},
    {"CisPLT_PSKvPoradku", U::PorostniSkupina, C::Vytvorit, CisNazev<kPLT_nazev>},
    {"CisHOSP_ZPvPoradku", U::PorostniSkupina, C::Vytvorit, CisNazev<kHOSP_ZP_Nazev>},
    {"CisDANvPoradku", U::PorostniSkupina, C::Vytvorit, CisNazev<kDAN_Nazev>},
    {"CisPOT_VLASTvPoradku", U::PorostniSkupina, C::Vytvorit, CisNazev<kPOT_VLAST_Nazev>},
    {"CisPLT_BZLvPoradku", U::Bezlesi, C::Vytvorit, CisNazev<kPLT_nazev>},
    {"CisM_Z_ZASOBYvPoradku", U::Etaz, C::Vytvorit, CisNazev<kM_Z_ZASOBY_nazev>},
    {"CisPRO_NALvPoradku", U::Etaz, C::Vytvorit, CisNazev<kPRO_NAL_nazev>},
    {"CisTV_NALvPoradku", U::Etaz, C::Vytvorit, CisNazev<kTV_NAL_nazev>},
    {"CisTO_NALvPoradku", U::Etaz, C::Vytvorit, CisNazev<kTO_NAL_nazev>},
    {"CisZAL_DRUHvPoradku", U::Etaz, C::Vytvorit, CisNazev<kZAL_DRUH_nazev>},
    {"CisTO_ZPUSOBvPoradku", U::Etaz, C::Vytvorit, CisNazev<kTO_ZPUSOB_nazev>},
    {"CisTO_DUVOD_nazevvPoradku", U::Etaz, C::Vytvorit, CisNazev<kTO_DUVOD_nazev>},
    {"CisHOSP_TVvPoradku", U::Etaz, C::Vytvorit, CisNazev<kHOSP_TV_nazev>},
    {"CisHSvPoradku", U::Etaz, C::Vytvorit, CisHS},
    {"CisIMISEvPoradku", U::Drevina, C::Vytvorit, CisIMISE},
    {"CisZVL_STATUTvPoradku", U::Porost, C::Vytvorit, CisZVL_STATUT},
    {"CisPOSKOZ_DvPoradku", U::Drevina, C::Vytvorit, CisPOSKOZ_D},
    {"CisBZL_DRUHvPoradku", U::Bezlesi, C::Vytvorit, CisBZL_DRUH},
    {"CisJP_DRUHvPoradku", U::JinyPozemek, C::Vytvorit, CisJP_DRUH},
    {"CisOP_DRUHvPoradku", U::Ostatni, C::Vytvorit, CisOP_DRUH},
    {"OznSkupinyvPoradku", U::PorostniSkupina, C::Vytvorit, OznSkupiny},
    {"OznEtazevPoradku", U::Etaz, C::Vytvorit, OznEtaze},
    {"LTvPoradku", U::PorostniSkupina, C::Vytvorit, LTvPoradku},
    {"HolinaAVek0vPoradku", U::Etaz, C::Vytvorit, HolinaAVek0},
    {"Vek0aZakmvPoradku", U::Etaz, C::Vytvorit, Vek0aZakm},
    {"BON_AvPoradku", U::Drevina, C::Vytvorit, BON_AvPoradku},
    {"DR_ZKRvPoradku", U::Etaz, C::Vytvorit, DR_ZKRvPoradku},
    {"ZAL_DRvPoradku", U::Etaz, C::Vytvorit, ZAL_DRvPoradku},
    {"VyskaAVekVPoradku", U::Etaz, C::Vytvorit, VyskaAVek},
    {"MusiBytMZDi", U::Etaz, C::Vytvorit, MusiBytMZDi},
    {"MusiBytDTOi", U::Etaz, C::Vytvorit, MusiBytDTOi},
    {"JeToHolina", U::Etaz, C::Vytvorit, JeToHolina},
    {"PosledniDrevina", U::Etaz, C::KdyzJe, PosledniDrevina},
    {"KonfliktBarevVZasobach", U::Etaz, C::Vytvorit, KonfliktBarev},
    {"SediBarvaZasob_a_M_Z_ZASOBY", U::Etaz, C::Vytvorit, SediBarvaZasob},
    {"PredchZadZasob", U::Etaz, C::Vytvorit, PredchZadZasob},
};

// --- warnings

#define DOZIZI_HLASENI(jmeno, text) \
  void jmeno(TLHC&, TElement&) { common::ZpravaSPipnutim(text); }
// Each use defines a function that shows its text unconditionally and ignores both the header and
// the element. The decision to warn therefore belongs to whoever runs the command.
DOZIZI_HLASENI(OzviSeNaCiselnik, "Hodnota není v číselníku!")
DOZIZI_HLASENI(OzviSeNaOznSkupiny, "Označení porostní skupiny není správné!")
DOZIZI_HLASENI(OzviSeNaOznEtaze, "Označení etáže není správné!")
DOZIZI_HLASENI(OzviSeNaLT, "Lesní typ není vyplněn správně!")
DOZIZI_HLASENI(OzviSeHolinaAVek0,
               "Věk je roven 0 a etáž neni označena jako holina, nebo věk není roven 0 a etáž je označena jako holina.")
DOZIZI_HLASENI(OzviSeZakmAVek0, "Pokud je věk je roven 0 a musí být zakmenění rovno 0, a naopak.")
DOZIZI_HLASENI(OzviSeZakmVetsi, "Zakmenění příliš vysoké.")
DOZIZI_HLASENI(OzviSeNaDR_ZKR, "Zkratka dřeviny je chybně.")
DOZIZI_HLASENI(OzviSeNaZnovuDR_ZKR, "Zkratka dřeviny je chybně. Zadej ji znovu.")
DOZIZI_HLASENI(OzviSeNaProcentaZalesneni, "Plocha zalesnění není rovna součtu plochy dřevin zalesnění.")
DOZIZI_HLASENI(OzviSeNaStihlKoef, "Výška neodpovídá tloušťce.")
DOZIZI_HLASENI(OzviSeNaVyskaAVek, "Výška neodpovídá věku.")
DOZIZI_HLASENI(OzviSeEtazVyplnena, "Etáž vyplněna.")
DOZIZI_HLASENI(OzviSeMZDNesmiByt, "MZD nesmí být vyplněno.")
DOZIZI_HLASENI(OzviSeNaMZDzeZales, "Navržené dřeviny k zalesnění nedosahují procenta MZD.")
#undef DOZIZI_HLASENI

void OzviSeNaBON_AvPoradku(TLHC&, TElement& e) {
  // Repeats the test itself, so running the command on a tree in order stays silent, unlike the
  // fixed messages above.
  if (!Jako<model::TDrevina>(e).BON_AvPoradku()) common::ZpravaSPipnutim("Absolutni bonita je chybně.");
}
void OzviSeNaKonfliktBarev(TLHC&, TElement& e) {
  common::ZpravaSPipnutim("Zásoba u dřeviny " + Jako<model::TDrevina>(e).GetDR_ZKR() +
                          " je zadána dvěma konfliktními způsoby. Změn tlačítkem $ modrou barvu jednoho z políček.");
}
// The list is taken from the header's storey, while the abbreviation comes from the tree passed
// in.
void OzviSeNaStejnouDR_ZKR(TLHC& h, TElement& e) {
  const std::string z = Jako<model::TDrevina>(e).GetDR_ZKR();
  // The tree counts itself, hence "more than 1": a single "SM" gives 1 and stays silent, a second
  // one gives 2 and warns.
  if (h.EtazVzdy()->GetDrevinaMN()->PocetPrvkuPodleHodnotyProperty("DR_ZKR", z) > 1)
    common::ZpravaSPipnutim("Etáž obsahuje dvakrát dřevinu \"" + z + "\".");
}

// --- questions

bool Zeptej(const std::string& otazka) {
  // The question goes into the first label and the other two are cleared. The callers take true as
  // consent and do nothing on false.
  common::TdotazF1 d;
  d.Caption = "Dotaz";
  d.Label1 = otazka;
  d.Label2 = "";
  d.Label3 = "";
  return d.ShowModal();
}
// The command is looked up by name in the command table and run through ProvedPrikaz, so it goes
// by its own table row. If no row has that name, consent has no effect.
void ZeptejSeAPridejDrevinu(TLHC& h, TElement&) {
  if (!Zeptej("Mám přidat další dřevinu ?")) return;
  for (const TPrikaz& p : PrikazyTabulky())
    if (std::string(p.Jmeno) == "PridejDrevinu") ProvedPrikaz(p, h);
}
// Offers to replace a BON_A that differs from the computed BON_AVypoctena. When the two are equal
// there is nothing to decide and no question appears; on refusal the tree is left as it was.
void ZeptejSeAVypoctiBonA(TLHC&, TElement& e) {
  auto& d = Jako<model::TDrevina>(e);
  const int b = d.GetPropertyIntByName("BON_AVypoctena");
  if (d.GetPropertyIntByName("BON_A") == b) return;
  if (!Zeptej("Mám u dřeviny " + d.GetDR_ZKR() + "znovu vypočítat bonitu, přestože byla zadána ručně?")) return;
  d.SetBylEditovan(true);
  d.SetPropertyIntByName("BON_A", b);
  d.VlastnostiMNCreateKdyzNejsou();
  // The colour is set after the value, so white is what remains whatever writing BON_A did to the
  // cell's colour.
  d.SetBarva("BON_A", model::clWhite);
}
// Goes through the storey's trees and recalculates BON_A, asking only where the value was entered
// by hand.
void ZeptejSeAVypoctiVsechnyBonAvEtazi(TLHC& h, TElement&) {
  h.DrevinaVzdy();
  model::TDrevinaMN* mn = h.EtazVzdy()->GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i) {
    auto* d = static_cast<model::TDrevina*>(mn->Get(i));
    // Each tree becomes the current one before it is handled, so the list's current element moves
    // with the loop and ends on the last tree.
    mn->SetAktualniPrvek(d);
    // With colour codes 5 and 0 on two trees, the first one raises the question and the second
    // goes straight to VypoctiBonA.
    if (model::BarvaNaKod(d->GetBarva("BON_A")) == 5) ZeptejSeAVypoctiBonA(h, *d);
    else VypoctiBonA(h, *d);
  }
}

// --- switches

void NastavProvadetExitDreviny(TLHC&, TElement&) { PrepinaceRadku().ProvadetDrevinaExit = 1; }
void NastavNeProvadetExitDreviny(TLHC&, TElement&) { PrepinaceRadku().ProvadetDrevinaExit = 0; }
void NastavZobrazovatPoskozeni(TLHC&, TElement&) { PrepinaceRadku().ZobrazovatPoskozeni = 1; }
void NastavNeZobrazovatPoskozeni(TLHC&, TElement&) { PrepinaceRadku().ZobrazovatPoskozeni = 0; }
// This switch is kept in the forest model's settings and not in TPrepinaceRadku, which is why
// ResetPrepinaceRadku has to clear it separately.
void NastavNabizetZast100(TLHC&, TElement&) { model::NastaveniModelu().NabizetZast100 = true; }
void NastavNezobrazovatNMD_DTO(TLHC&, TElement&) { PrepinaceRadku().NezobrazovatNMD_DTO = true; }
void ObnovObrazovku(TLHC&, TElement&) {}

// Rows whose function ignores the element use U::Hlavicka; the four that read a tree use
// U::Drevina, because their functions cast the element to TDrevina. Keep the level and the cast in
// step when adding a row.
const std::vector<TPrikaz> kHlaseni = {
    {"OzviSeNaCiselnik", U::Hlavicka, C::Vytvorit, OzviSeNaCiselnik},
    {"OzviSeNaOznSkupiny", U::Hlavicka, C::Vytvorit, OzviSeNaOznSkupiny},
    {"OzviSeNaOznEtaze", U::Hlavicka, C::Vytvorit, OzviSeNaOznEtaze},
    {"OzviSeNaLT", U::Hlavicka, C::Vytvorit, OzviSeNaLT},
    {"OzviSeHolinaAVek0", U::Hlavicka, C::Vytvorit, OzviSeHolinaAVek0},
    {"OzviSeZakmAVek0", U::Hlavicka, C::Vytvorit, OzviSeZakmAVek0},
    {"OzviSeZakmVetsi", U::Hlavicka, C::Vytvorit, OzviSeZakmVetsi},
    {"OzviSeNaDR_ZKR", U::Hlavicka, C::Vytvorit, OzviSeNaDR_ZKR},
    {"OzviSeNaZnovuDR_ZKR", U::Hlavicka, C::Vytvorit, OzviSeNaZnovuDR_ZKR},
    {"OzviSeNaProcentaZalesneni", U::Hlavicka, C::Vytvorit, OzviSeNaProcentaZalesneni},
    {"OzviSeNaBON_AvPoradku", U::Drevina, C::Vytvorit, OzviSeNaBON_AvPoradku},
    {"OzviSeNaStihlKoef", U::Hlavicka, C::Vytvorit, OzviSeNaStihlKoef},
    {"OzviSeNaVyskaAVek", U::Hlavicka, C::Vytvorit, OzviSeNaVyskaAVek},
    {"OzviSeNaKonfliktBarev", U::Drevina, C::Vytvorit, OzviSeNaKonfliktBarev},
    {"OzviSeEtazVyplnena", U::Hlavicka, C::Vytvorit, OzviSeEtazVyplnena},
    {"OzviSeMZDNesmiByt", U::Hlavicka, C::Vytvorit, OzviSeMZDNesmiByt},
    {"OzviSeNaMZDzeZales", U::Hlavicka, C::Vytvorit, OzviSeNaMZDzeZales},
    {"OzviSeNaStejnouDR_ZKR", U::Drevina, C::Prvni, OzviSeNaStejnouDR_ZKR, nullptr, EtazMaDreviny},
    {"ZeptejSeAPridejDrevinu", U::Hlavicka, C::Vytvorit, ZeptejSeAPridejDrevinu},
    {"ZeptejSeAVypoctiBonA", U::Drevina, C::Vytvorit, ZeptejSeAVypoctiBonA},
    {"ZeptejSeAVypoctiVsechnyBonAvEtazi", U::Hlavicka, C::Vytvorit, ZeptejSeAVypoctiVsechnyBonAvEtazi},
    {"NastavProvadetExitDreviny", U::Hlavicka, C::Vytvorit, NastavProvadetExitDreviny},
    {"NastavNeProvadetExitDreviny", U::Hlavicka, C::Vytvorit, NastavNeProvadetExitDreviny},
    {"NastavZobrazovatPoskozeni", U::Hlavicka, C::Vytvorit, NastavZobrazovatPoskozeni},
    {"NastavNeZobrazovatPoskozeni", U::Hlavicka, C::Vytvorit, NastavNeZobrazovatPoskozeni},
    {"NastavNabizetZast100", U::Hlavicka, C::Vytvorit, NastavNabizetZast100},
    {"NastavNezobrazovatNMD_DTO", U::Hlavicka, C::Vytvorit, NastavNezobrazovatNMD_DTO},
    {"ObnovObrazovku", U::Hlavicka, C::Vytvorit, ObnovObrazovku},
};

}  // namespace

const std::vector<TKontrola>& KontrolyTabulky() { return kKontroly; }
const std::vector<TPrikaz>& HlaseniTabulky() { return kHlaseni; }

// The element is resolved from the level and path first, so a reader gets a reference to an
// existing element. Without one the row's BezPrvku is returned; no row of kKontroly sets it, so
// for them that is 0.
std::int64_t CtiKontrolu(const TKontrola& k, TLHC& h) {
  TElement* e = PrvekCesty(h, k.Uroven, k.Cesta);
  return e ? k.Cti(h, *e) : k.BezPrvku;
}

// The object is created on the first call and then shared by all callers. The reference is
// writable, and the switch commands change the state through it.
TPrepinaceRadku& PrepinaceRadku() {
  static TPrepinaceRadku p;
  return p;
}
// Assigning a fresh object restores the initialisers in the struct, so ProvadetDrevinaExit goes
// back to 1 and the other two to 0 and false. A field added there is reset without a change here.
void ResetPrepinaceRadku() {
  PrepinaceRadku() = TPrepinaceRadku{};
  model::NastaveniModelu().NabizetZast100 = false;
}

// The static flag makes repeated calls harmless; without it a second call would add the same group
// of columns again.
void PridejSkupinuKontrol() {
  static bool pridano = false;
  if (pridano) return;
  pridano = true;
  TLHCPrezCele::PridejSkupinuSloupcu([](framework::TClassBuilder<TLHCPrezCele>& b) {
    for (const TKontrola& k : kKontroly) {
      // The reader keeps a pointer to the table row and not a copy. That holds because kKontroly
      // is a constant at namespace scope, so its rows do not move while the program runs.
      const TKontrola* kontrola = &k;
      // The columns have no setter. A view without a header reads 0, the same number as a failed
      // check.
      b.Integer(k.Jmeno, [kontrola](TLHCPrezCele& v) -> std::int64_t {
        return v.LHCpc ? CtiKontrolu(*kontrola, *v.LHCpc) : 0;
      }, nullptr);
    }
    for (const TPrikaz& p : kHlaseni) {
      const TPrikaz* prikaz = &p;
      // A command is a Boolean column without a getter: writing to it runs the command. The
      // written value is ignored, so writing false runs it as well, and without a header nothing
      // happens.
      b.Boolean(p.Jmeno, nullptr, [prikaz](TLHCPrezCele& v, bool) {
        if (v.LHCpc) ProvedPrikaz(*prikaz, *v.LHCpc);
      });
    }
    // The switch can only be read through this column; it is changed by setting the command
    // columns, such as NastavNeProvadetExitDreviny.
    b.Integer("ProvadetDrevinaExit", [](TLHCPrezCele&) -> std::int64_t { return PrepinaceRadku().ProvadetDrevinaExit; },
              nullptr);
    b.Integer("ZobrazovatPoskozeni", [](TLHCPrezCele&) -> std::int64_t { return PrepinaceRadku().ZobrazovatPoskozeni; },
              nullptr);
  });
}

}  // namespace dozizi::rowview
