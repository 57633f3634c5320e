// orgurovne.cpp — organisation levels of a stand, its forest manager and owner accessors, the unit's
// institute code and the compartment identifier of the IDC database.
#include <cstdint>
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "common/forazur.h"
#include "common/texthelpers.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codes/kody.h"
#include "model/levels/pristup_p.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace detail;
using C = common::tciselnik;

namespace {

int SlotUrovne() { return DOZIZI_SLOT(TOrg_Uroven, "ORG_UROVEN"); }

// An element's place in the set is its level: index 0 is level 1. Fetch the list again after
// adding an element, because the returned vector does not grow with the set.
std::vector<TOrg_Uroven*> Urovne(TPorost& p) { return Prvky<TOrg_Uroven>(p.MnozinaKdyzJe(TSlotMN::OrgUroven)); }

// A new level element named after the text, holding the text's digits.
void PridejUroven(TPorost& p, const std::string& text) {
  TOrg_UrovenMN* mn = p.GetOrg_UrovenMn();
  mn->SetNovyPrvek(text);
  // The number goes to the element that SetNovyPrvek has just made current, so nothing may change
  // the current element between the two calls.
  if (auto* u = mn->GetAktualni()) u->NastavI(SlotUrovne(), common::NaCeleCislo(text));
}


// A column of the stand's forest manager in the OLH table. A VUZ 98 store writes each manager with its
// position as KOD, its own code in ICO_RC and its licence in CIS_LIC; a table of the older form keys the
// manager by its code in KOD and holds the licence as OLH_LIC.
std::string OlhTab(TLesniPrvek& e, const char* sloupec) {
  // The code is read through a slot of TPorost, so e must be a stand; the entries that call this
  // are registered for that class alone.
  common::tciselnik* c = e.GetCiselnik();
  if (!c) return {};
  const std::string kod = e.HodS(DOZIZI_SLOT(TPorost, "OLH_98"));
  std::string vysledek = sloupec;
  std::string klic = "Kod";
  try {
    db::TTable* t = c->Tabulka(C::ktb_OLH);
    if (t && !t->Active()) t->Open();
    if (t && vysledek == "OLH_LIC" && !t->FindField("OLH_LIC") && t->FindField("CIS_LIC")) vysledek = "CIS_LIC";
    // Having the column is not enough: the key changes to ICO_RC only when this manager's code is
    // found there, otherwise the search stays on Kod.
    if (t && t->FindField("ICO_RC") && common::JeHodnotaVTabulce(t, "ICO_RC", kod, false, false)) klic = "ICO_RC";
  } catch (const std::exception&) {
    // The look-up below reads a table that cannot be opened as a failed search.
  }
  // After an exception this still runs, with the column and key chosen up to that point.
  return Hledej(e, C::ktb_OLH, klic, kod, vysledek);
}

}  // namespace

// Levels 3, 12 and 0 give "3$12$0"; a stand without levels gives an empty string.
std::string GetORG_UROVEN(TPorost& p) {
  std::string out;
  for (auto* u : Urovne(p)) {
    if (!out.empty()) out += "$";
    out += std::to_string(u->GetORG_UROVEN());
  }
  return out;
}

// The old levels are deleted before the text is tested, so a blank text clears them. "3$12" leaves
// exactly two levels, whatever was there before.
void SetORG_UROVEN(TPorost& p, const std::string& text) {
  p.GetOrg_UrovenMn()->SmazVsechnyPrvkyVMnozine();
  if (common::Trimmed(text).empty()) return;
  for (const std::string& kus : Rozdel(text, "$")) PridejUroven(p, kus);
}

// k counts from 1 and must not be lower, as only the upper end is tested. A level the stand does
// not have reads as an empty string, which differs from a stored 0.
std::string GetORG_UROVENk(TPorost& p, int k) {
  const auto u = Urovne(p);
  return static_cast<int>(u.size()) >= k ? std::to_string(u[static_cast<std::size_t>(k - 1)]->GetORG_UROVEN()) : std::string();
}

// Unlike SetORG_UROVEN, a blank text changes nothing here. Missing lower levels are filled with 0
// so that the new one lands in its place: writing "7" to level 3 of a stand without levels gives
// "0$0$7".
void SetORG_UROVENk(TPorost& p, int k, const std::string& text) {
  if (common::Trimmed(text).empty()) return;
  while (static_cast<int>(Urovne(p).size()) < k - 1) PridejUroven(p, "0");
  // Read again because the padding above may have added elements.
  const auto u = Urovne(p);
  if (static_cast<int>(u.size()) < k) PridejUroven(p, text);
  else u[static_cast<std::size_t>(k - 1)]->NastavI(SlotUrovne(), common::NaCeleCislo(text));
}

// Sources are tried in a fixed order: the LOraZUR object, then the level lists of the code-list
// set, then the catalogue table. The first one available gives the answer, and a failed search
// there does not move on to the next.
std::string GetORG_UROVENk_nazev(TPorost& p, int k) {
  const std::string kod = GetORG_UROVENk(p, k);
  if (TCiselRovez* cr = CiselRovez(p)) {
    if (TFOraZUR* f = cr->GetLOraZUR()) {
      if (k == 3) return "ORG_UROVEN3 neumím";
      return ZDuz([&] { return f->ORG_UROVEN_nazev(std::to_string(k), kod); }, kod);
    }
    const bool prvni = cr->GetOrgUr1MN() && cr->GetOrgUr1MN()->GetCount() > 0;
    const bool druha = cr->GetOrgUr2MN() && cr->GetOrgUr2MN()->GetCount() > 0;
    // Levels 1 and 2 need only a filled first list, while level 3 needs the second one filled as
    // well. Otherwise the table below is searched.
    if (prvni && (k < 3 || druha)) {
      TOrgUrMN* mn = k == 1 ? cr->GetOrgUr1MN() : (k == 2 ? cr->GetOrgUr2MN() : cr->GetOrgUr3MN());
      return mn ? mn->jakoPodleCiselniku("KOD", kod, "POPIS") : std::string("*0");
    }
  }
  if (!p.GetCiselnik()) return {};
  const int tab = k == 1 ? C::kTb_OrgUr1 : (k == 2 ? C::kTb_OrgUr2 : C::kTb_OrgUr3);
  return Hledej(p, tab, "Kod", kod, "POPIS");
}

// Follows the same order of sources as GetORG_UROVENk_nazev. A manager list without entries is
// passed over, and the name is in JMENO in the list but in POPIS in the table.
std::string GetOLH_nazev(TPorost& p) {
  const std::string kod = p.HodS(DOZIZI_SLOT(TPorost, "OLH_98"));
  if (TCiselRovez* cr = CiselRovez(p)) {
    if (TFOraZUR* f = cr->GetLOraZUR()) return ZDuz([&] { return f->OLH_NAZEV(kod); }, kod);
    if (TOLHMN* mn = cr->GetOLHMN(); mn && mn->GetCount() > 0) return mn->jakoPodleCiselniku("KOD", kod, "JMENO");
  }
  if (!p.GetCiselnik()) return {};
  return Hledej(p, C::ktb_OLH, "Kod", kod, "POPIS");
}

// Only the first stand of the first part counts. Levels 12, 3 and 45 give 12003045. A result of 0
// means no identifier: there is no part, no stand or no level, or the levels do not fit.
std::int32_t Id_z_Orgur(TOddeleni& o) {
  TDilecMN* dilce = static_cast<TDilecMN*>(o.MnozinaKdyzJe(TSlotMN::Dilec));
  if (!dilce || dilce->GetCount() == 0) return 0;
  auto* dilec = static_cast<TDilec*>(dilce->Get(0));
  TLesniMnozina* porosty = dilec->MnozinaKdyzJe(TSlotMN::Porost);
  if (!porosty || porosty->GetCount() == 0) return 0;
  const auto u = Urovne(*static_cast<TPorost*>(porosty->Get(0)));
  TLHC* lhc = o.OwnerLHC();
  // With this data origin level 1 alone is the identifier, and the range checks below do not
  // apply.
  if (lhc && lhc->HodS(DOZIZI_SLOT(TLHC, "PUVOD_DAT")) == "LHP 160") return u.empty() ? 0 : u[0]->GetORG_UROVEN();
  // Levels the stand lacks stay 0, so a single level 12 gives 12000000. The 64-bit type lets the
  // sum below pass the 32-bit limit without overflow, so that it can be tested.
  std::int64_t k[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3 && i < u.size(); ++i) k[i] = u[i]->GetORG_UROVEN();
  // Levels 2 and 3 take three digits each; a wider level would give one identifier to two levels.
  const bool mimo = k[0] < 0 || k[1] < 0 || k[1] > 999 || k[2] < 0 || k[2] > 999;
  const std::int64_t id = k[0] * 1000000 + k[1] * 1000 + k[2];
  // Levels 1, 1000, 0 would give 2000000, the same as 2, 0, 0, hence the refusal of wide levels.
  // The highest identifier that fits is 2147483647, from levels 2147, 483 and 647.
  if (mimo || id > INT32_MAX) {
    ui::Ui().ShowMessage("Oddělení " + std::to_string(o.GetODD()) + ": organizační úrovně " + std::to_string(k[0]) + ", " +
                         std::to_string(k[1]) + ", " + std::to_string(k[2]) +
                         " nedávají identifikátor oddělení (úrovně 2 a 3 musí být 0 až 999). Oddělení se nezapíše.");
    return 0;
  }
  return static_cast<std::int32_t>(id);
}

namespace detail {

// A stand gets its levels and manager, while groups and other areas read the owner codes from the
// stand above them. An unlisted class adds nothing.
void TelaOrganizace(const std::string& trida, std::vector<TTelo>& out) {
  if (trida == "TPorost") {
    using T = TPorost;
    out.push_back({.Jmeno = "ORG_UROVEN", .CtiS = [](TLesniPrvek& e) { return GetORG_UROVEN(Jako<T>(e)); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { SetORG_UROVEN(Jako<T>(e), v); }});
    out.push_back({.Jmeno = "ORG_UROVEN1", .CtiS = [](TLesniPrvek& e) { return GetORG_UROVENk(Jako<T>(e), 1); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { SetORG_UROVENk(Jako<T>(e), 1, v); }});
    out.push_back({.Jmeno = "ORG_UROVEN2", .CtiS = [](TLesniPrvek& e) { return GetORG_UROVENk(Jako<T>(e), 2); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { SetORG_UROVENk(Jako<T>(e), 2, v); }});
    out.push_back({.Jmeno = "ORG_UROVEN3", .CtiS = [](TLesniPrvek& e) { return GetORG_UROVENk(Jako<T>(e), 3); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { SetORG_UROVENk(Jako<T>(e), 3, v); }});
    // The names are looked up from the codes at each read, so they have no writer.
    out.push_back({.Jmeno = "ORG_UROVEN1_nazev", .CtiS = [](TLesniPrvek& e) { return GetORG_UROVENk_nazev(Jako<T>(e), 1); }});
    out.push_back({.Jmeno = "ORG_UROVEN2_nazev", .CtiS = [](TLesniPrvek& e) { return GetORG_UROVENk_nazev(Jako<T>(e), 2); }});
    out.push_back({.Jmeno = "ORG_UROVEN3_nazev", .CtiS = [](TLesniPrvek& e) { return GetORG_UROVENk_nazev(Jako<T>(e), 3); }});
    out.push_back({.Jmeno = "OLH_nazev", .CtiS = [](TLesniPrvek& e) { return GetOLH_nazev(Jako<T>(e)); }});
    out.push_back({.Jmeno = "OLH_LIC", .CtiS = [](TLesniPrvek& e) { return OlhTab(e, "OLH_LIC"); }});
    out.push_back({.Jmeno = "OLH_PRAV_TIT", .CtiS = [](TLesniPrvek& e) { return OlhTab(e, "OLH_PRAV_TIT"); }});
    out.push_back({.Jmeno = "OLH_ID", .CtiS = [](TLesniPrvek& e) { return OlhTab(e, "OLH_ID"); }});
    out.push_back({.Jmeno = "OLH_XML", .CtiS = [](TLesniPrvek& e) { return e.HodS(DOZIZI_SLOT(T, "OLH_98")); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) {
                     // The code must be stored first, because the OLH_LIC property read further
                     // down searches the manager table by it.
                     e.NastavS(DOZIZI_SLOT(T, "OLH_98"), v);
                     TCiselRovez* cr = CiselRovez(e);
                     TOLHMN* mn = cr ? cr->GetOLHMN() : nullptr;
                     // Without a manager list the code is still stored on the stand; only the list
                     // entry is left out.
                     if (!mn) return;
                     mn->SetNovyPrvek(v);
                     if (auto* r = dynamic_cast<TOLH*>(mn->GetAktualniPrvek())) {
                       r->FKOD = v;
                       r->FCIS_LIC = e.GetPropertyStringByName("OLH_LIC");
                       r->FJMENO = r->FCIS_LIC;
                     }
                   }});
  } else if (trida == "TPorostniSkupina") {
    // A group outside any stand reads as an empty string here, whereas the areas in the next
    // branch read "0".
    out.push_back({.Jmeno = "MAJ_KOD", .CtiS = [](TLesniPrvek& e) {
                     TPorost* p = Jako<TPorostniSkupina>(e).OwnerPorost();
                     return p ? p->HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD")) : std::string();
                   }});
    out.push_back({.Jmeno = "MAJ_DRUH", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                     TPorost* p = Jako<TPorostniSkupina>(e).OwnerPorost();
                     return p ? p->HodI(DOZIZI_SLOT(TPorost, "MAJ_DRUH")) : 0;
                   }});
  } else if (trida == "TLesniPlosnyNeporostniPrvek" || trida == "TJinyPozemek" || trida == "TOstatni" || trida == "TBezlesi") {
    auto kod = [](TLesniPrvek& e) {
      TPorost* p = Jako<TLesniPlosnyPrvek>(e).OwnerPorost();
      return p ? p->HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD")) : std::string("0");
    };
    auto druh = [](TLesniPrvek& e) -> std::int64_t {
      TPorost* p = Jako<TLesniPlosnyPrvek>(e).OwnerPorost();
      return p ? p->HodI(DOZIZI_SLOT(TPorost, "MAJ_DRUH")) : 0;
    };
    // One reader serves all four names, so they cannot differ on the same element.
    for (const char* n : {"MAJ_KOD", "MAJ_KOD_JP", "MAJ_KOD_OST", "MAJ_KOD_BZL"}) out.push_back({.Jmeno = n, .CtiS = kod});
    for (const char* n : {"MAJ_DRUH", "MAJ_DRUH_JP", "MAJ_DRUH_OST", "MAJ_DRUH_BZL"}) out.push_back({.Jmeno = n, .CtiI = druh});
  } else if (trida == "TLHC") {
    out.push_back({.Jmeno = "KAVR_KOD", .CtiS = [](TLesniPrvek& e) {
                     // Only the reading changes: an empty code is shown as "0" while the stored
                     // field stays empty.
                     const std::string& s = e.HodS(DOZIZI_SLOT(TLHC, "KAVR_KOD"));
                     return s.empty() ? std::string("0") : s;
                   }, .NadUlozenym = true});
  }
}

}  // namespace detail

}  // namespace dozizi::model
