// radky98.cpp — the row routines of compartments, subcompartments, stands, stand groups, the area
// rows below a stand, categories and special statuses.
#include "stores/vuz/radky98.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "common/rowid.h"
#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/barvy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/sloupce98.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;

namespace {

using H = THodnota;
using model::TLesniPrvek;

bool S(TVcetneBarev b) { return b == TVcetneBarev::VcetneBarvy1; }

// --- plug-in rules

void PisKategorie(TLesniPrvek& e, db::TField& f, const TSloupecRadku&, TKontext&) {
  PisCeleDoSloupce(f, KategorieNaCislo(static_cast<model::TPorost&>(e).GetHlavniKATEGORIE()));
}

// The stand row's status: a stand without special statuses gets one when the text is not blank; then the
// first status takes the text.
void CtiZvlStatus(TLesniPrvek& e, const db::TField& f, const TSloupecRadku&, TKontext&) {
  const std::string v = f.AsString();
  model::TZvlStMN* mn = static_cast<model::TPorost&>(e).GetZvlStMn();
  if (mn->GetCount() == 0) {
    if (common::Trimmed(v).empty()) return;
    mn->SetNovyPrvek(v);
  }
  if (mn->GetCount() > 0) static_cast<model::TZvlSt*>(mn->Get(0))->SetZVL_STATUT(v);
}

void PisZvlStatus(TLesniPrvek& e, db::TField& f, const TSloupecRadku&, TKontext&) {
  f.SetAsFittingText(common::BezMezer(static_cast<model::TPorost&>(e).GetHlavniZVL_STATUT()));
}

// The organisation levels: position k of the stand's set holds level k. Reading adds level 1 when level
// 1 or 2 is above 0 (a level 1 of 0 is kept in front of a level 2), then 2 and 3 when above 0.
void CtiOrgUrovne(TLesniPrvek& e, const db::TField&, const TSloupecRadku&, TKontext& k) {
  auto& porost = static_cast<model::TPorost&>(e);
  const std::int64_t u[3] = {k.Tabulka.FieldByName("ORG_UROVEN1").AsInteger(),
                             k.Tabulka.FieldByName("ORG_UROVEN2").AsInteger(),
                             k.Tabulka.FieldByName("ORG_UROVEN3").AsInteger()};
  const bool pridat[3] = {u[0] > 0 || u[1] > 0, u[1] > 0, u[2] > 0};
  for (int i = 0; i < 3; ++i) {
    if (!pridat[i]) continue;
    const std::string text = k.Tabulka.FieldByName(i == 0 ? "ORG_UROVEN1" : i == 1 ? "ORG_UROVEN2" : "ORG_UROVEN3").AsString();
    model::TOrg_UrovenMN* mn = porost.GetOrg_UrovenMn();
    mn->SetNovyPrvek(text);
    auto* uroven = static_cast<TLesniPrvek*>(mn->Get(mn->GetCount() - 1));
    PisCele(*uroven, "ORG_UROVEN", u[i]);
    uroven->SetPuvodni_oznaceni(text);
  }
}
void PisOrgUroven(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  const int poradi = s.Sloupec[std::char_traits<char>::length(s.Sloupec) - 1] - '0';
  model::TOrg_UrovenMN* mn = static_cast<model::TPorost&>(e).GetOrg_UrovenMn();
  if (mn->GetCount() >= poradi)
    f.SetAsInteger(static_cast<model::TOrg_Uroven*>(mn->Get(poradi - 1))->GetORG_UROVEN());
}

void PisJenCislice(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  f.SetAsFittingText(common::JenCisliceNeboNula(CtiText(e, s.Vlastnost)));
}
void PisCeleCislo(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  PisCeleDoSloupce(f, common::NaCeleCislo(CtiText(e, s.Vlastnost)));
}
// A code the store keeps as a whole number (the stand's forest manager): the number as given (its sign
// too), 0 for none; any other text ("7x", "a", more than the column holds) is refused as a whole-number
// column refuses it, never read digit by digit.
void PisKodCislem(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  const std::string v = CtiText(e, s.Vlastnost);
  if (common::Trimmed(v).empty()) PisCeleDoSloupce(f, 0);
  else f.SetAsFittingText(v);
}
void CtiTerTyp(TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext&) {
  const std::string v = f.AsString();
  PisText(e, s.Vlastnost, common::BezMezer(v) == "0" ? std::string() : v);
}
void PisNeboNula(TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext&) {
  const std::string v = CtiText(e, s.Vlastnost);
  f.SetAsFittingText(v.empty() ? std::string("0") : v);
}

// The owner columns of the area rows come from the owning stand and are never read back.
void PisMajKod(TLesniPrvek& e, db::TField& f, const TSloupecRadku&, TKontext&) {
  model::TPorost* p = static_cast<model::TLesniPlosnyPrvek&>(e).OwnerPorost();
  f.SetAsFittingText(p ? CtiText(*p, "MAJ_KOD") : std::string("0"));
}
void PisMajDruh(TLesniPrvek& e, db::TField& f, const TSloupecRadku&, TKontext&) {
  model::TPorost* p = static_cast<model::TLesniPlosnyPrvek&>(e).OwnerPorost();
  PisCeleDoSloupce(f, p ? CtiCele(*p, "MAJ_DRUH") : 0);
}

// --- column lists

const TSeznamSloupcu& SloupceODD() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "ODD", .Hodnota = H::Cele, .Vlastnost = "ODD", .Cti = CtiCisloOddeleni, .Pis = PisKlic, .Barva = "ODD_br"},
  };
  return s;
}

const TSeznamSloupcu& SloupceDIL() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "DIL", .Hodnota = H::Text, .Vlastnost = "DIL", .Cti = CtiKlicZVlastnosti, .Pis = PisKlic, .Barva = "DIL_br"},
  };
  return s;
}

const TSeznamSloupcu& SloupcePOR() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "MAJ_KOD", .Hodnota = H::Text, .Vlastnost = "MAJ_KOD", .Barva = "MAJ_KOD_br"},
      {.Sloupec = "MAJ_DRUH", .Hodnota = H::Cele, .Vlastnost = "MAJ_DRUH", .Barva = "MAJ_DRUH_br"},
      {.Sloupec = "POR", .Hodnota = H::Text, .Vlastnost = "POR", .Cti = CtiKlic, .Pis = PisKlic, .Barva = "POR_br"},
      {.Sloupec = "KATEGORIE", .Hodnota = H::Cele, .Vlastnost = "KATEGORIE", .Cist = false, .Pis = PisKategorie,
       .Barva = "KATEGORIE_br"},
      {.Sloupec = "PAS_OHR", .Hodnota = H::Text, .Vlastnost = "PAS_OHR", .Pis = PisKodJakCte, .Barva = "PAS_OHR_br"},
      {.Sloupec = "LES_OBL", .Hodnota = H::Text, .Vlastnost = "LES_OBL", .Barva = "LES_OBL_br"},
      {.Sloupec = "LES_PODOBL", .Hodnota = H::Text, .Vlastnost = "LES_PODOBL", .Barva = "LES_PODOBL_br"},
      {.Sloupec = "KAT_SPEC", .Hodnota = H::Cele, .Vlastnost = "KAT_SPEC", .Barva = "KAT_SPEC_br"},
      {.Sloupec = "ZVL_STATUS", .Hodnota = H::Text, .Vlastnost = "ZVL_STATUT", .Cti = CtiZvlStatus, .Pis = PisZvlStatus,
       .Barva = "ZVL_STATUT_br"},
      {.Sloupec = "Vyb_Les", .Hodnota = H::Text, .Vlastnost = "Vyb_Les", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "BezPrir", .Hodnota = H::Cele, .Vlastnost = "BezPrir", .Kdy = TKdy::RozeRidid},
      {.Sloupec = "ORG_UROVEN1", .Hodnota = H::Cele, .Cti = CtiOrgUrovne, .Pis = PisOrgUroven,
       .Barva = "ORG_UROVEN1_br", .BarvaCti = "ORG_UROVEN1"},
      {.Sloupec = "ORG_UROVEN2", .Hodnota = H::Cele, .Cist = false, .Pis = PisOrgUroven, .Barva = "ORG_UROVEN2_br",
       .BarvaCti = "ORG_UROVEN2"},
      {.Sloupec = "ORG_UROVEN3", .Hodnota = H::Cele, .Cist = false, .Pis = PisOrgUroven, .Barva = "ORG_UROVEN3_br",
       .BarvaCti = "ORG_UROVEN3"},
      {.Sloupec = "SDR_POR", .Hodnota = H::Text, .Vlastnost = "SDR_POR", .Barva = "SDR_POR_br"},
      {.Sloupec = "DRUH_POZ", .Hodnota = H::Text, .Vlastnost = "DRUH_POZ", .Barva = "DRUH_POZ_br"},
      {.Sloupec = "OLH", .Hodnota = H::Text, .Vlastnost = "OLH_98", .Pis = PisKodCislem, .Barva = "OLH_br",
       .BarvaCti = "OLH"},
      {.Sloupec = "ZONACE", .Hodnota = H::Text, .Vlastnost = "ZONACE", .Kdy = TKdy::Park},
      {.Sloupec = "CISLO_ZONY", .Hodnota = H::Cele, .Vlastnost = "CISLO_ZONY", .Kdy = TKdy::Park},
      {.Barva = "KTG_STR_br", .BarvaCti = "KTG_STR"},
  };
  return s;
}

const TSeznamSloupcu& SloupcePSK() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "StareOzn", .Hodnota = H::Text, .Vlastnost = "StareOzn", .Kdy = TKdy::KdyzJe, .Barva = "StareOzn_br",
       .BarvaKdy = TBarvaKdy::KdyzJe},
      {.Sloupec = "PSK", .Hodnota = H::Text, .Vlastnost = "PSK", .Cti = CtiKlic, .Pis = PisKlic, .Barva = "PSK_br"},
      {.Sloupec = "LES_URAD", .Hodnota = H::Cele, .Vlastnost = "LLES_URAD", .Barva = "LES_URAD_br",
       .BarvaCti = "LES_URAD"},
      {.Sloupec = "KU_KOD", .Hodnota = H::Cele, .Vlastnost = "KU_KOD", .Barva = "KU_KOD_br"},
      {.Sloupec = "PRIB_VZD", .Hodnota = H::Cele, .Vlastnost = "PRIB_VZD", .Barva = "PRIB_VZD_br"},
      {.Sloupec = "HOSP_TVAR", .Hodnota = H::Text, .Vlastnost = "HOSP_TVAR", .Barva = "HOSP_TVAR_br"},
      {.Sloupec = "TER_TYP", .Hodnota = H::Text, .Vlastnost = "TER_TYP", .Cti = CtiTerTyp, .Pis = PisJenCislice,
       .Barva = "TER_TYP_br"},
      {.Sloupec = "Terenni_skupina", .Hodnota = H::Text, .Vlastnost = "Terenni_skupina", .Barva = "Terenni_skupina_br"},
      {.Sloupec = "Uzivatel", .Hodnota = H::Cele, .Vlastnost = "Uzivatel", .Barva = "Uzivatel_br"},
      {.Sloupec = "HOSP_ZP", .Hodnota = H::Cele, .Vlastnost = "HOSP_ZP", .Barva = "HOSP_ZP_br"},
      {.Sloupec = "PSK_P", .Hodnota = H::Real, .Vlastnost = "PSK_P", .VlastnostPis = "Plocha",
       .Zaokrouhleni = TZaokrouhleni::NaSetiny, .Barva = "PSK_P_br", .BarvaCti2 = "PSK_P_VUZ", .BarvaPis = "PSK_P_VUZ"},
      {.Sloupec = "PSK_P0", .Hodnota = H::Real, .Vlastnost = "PSK_P0", .Zaokrouhleni = TZaokrouhleni::NaSetinyOdNuly,
       .Barva = "PSK_P0_br"},
      {.Sloupec = "PSK_V", .Hodnota = H::Real, .Vlastnost = "PSK_V", .Barva = "PSK_V_br"},
      {.Sloupec = "KVAL_P", .Hodnota = H::Cele, .Vlastnost = "KVAL_P", .Barva = "KVAL_P_br"},
      {.Sloupec = "POT_VLAST", .Hodnota = H::Cele, .Vlastnost = "POT_VLAST", .Barva = "POT_VLAST_br"},
      {.Sloupec = "SKUPPARC", .Hodnota = H::Text, .Vlastnost = "SKUPPARC", .Barva = "SKUPPARC_br"},
      {.Sloupec = "DAN", .Hodnota = H::Text, .Vlastnost = "DAN", .Barva = "DAN_br"},
      {.Sloupec = "TXTNEPIS", .Hodnota = H::Text, .Vlastnost = "TxtNepis", .Pis = PisVolnyText, .Barva = "TXTNEPIS_br"},
      {.Sloupec = "PocCasti", .Hodnota = H::Cele, .Vlastnost = "PocetCasti"},
      {.Sloupec = "CISLO_TEL", .Hodnota = H::Text, .Vlastnost = "CISLO_TEL_XML", .Kdy = TKdy::KdyzJe, .Pis = PisNeboNula},
      // The RIROV columns go with the table whatever the switches say (a store of the variant may be
      // opened under either of them, or under none): a group written back keeps what was read.
      {.Sloupec = "Face", .Hodnota = H::Text, .Vlastnost = "Face", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "BotanLok", .Hodnota = H::Text, .Vlastnost = "BotanLok", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "ZoolLok", .Hodnota = H::Text, .Vlastnost = "ZoolLok", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "StupPrir", .Hodnota = H::Text, .Vlastnost = "StupPrir", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "TypManag", .Hodnota = H::Text, .Vlastnost = "TypManag", .Kdy = TKdy::KdyzJe},
      {.Sloupec = "STP", .Hodnota = H::Text, .Vlastnost = "STP", .Cist = false, .Kdy = TKdy::ParkKdyzJe},
      {.Sloupec = "DIL_PLO", .Hodnota = H::Text, .Vlastnost = "DIL_PLO", .Kdy = TKdy::ParkKdyzJe},
      {.Sloupec = "ST_PR", .Hodnota = H::Text, .Vlastnost = "ST_PR", .Kdy = TKdy::ParkKdyzJe},
      {.Sloupec = "SP_MNG", .Hodnota = H::Text, .Vlastnost = "SP_MNG", .Kdy = TKdy::ParkKdyzJe},
      {.Sloupec = "NPS_Z_CIS", .Hodnota = H::Text, .Vlastnost = "NPS_Z_CIS", .Kdy = TKdy::ParkKdyzJe},
  };
  return s;
}

// The shared code columns; the kind of area decides which are touched and under which names the
// colours are kept.
enum TDruhPlochy { kSkupina, kBezlesi, kJiny, kOstatni };

TSeznamSloupcu SestavKody(TDruhPlochy druh) {
  const bool ost = druh == kOstatni;
  const char* pripona = druh == kBezlesi ? "_BZL" : druh == kJiny ? "_JP" : nullptr;
  static std::deque<std::string> jmena;   // names built once per kind, kept for the list's pointers
  auto jm = [&](const char* zaklad) -> const char* {
    if (!pripona) return nullptr;
    jmena.push_back(std::string(zaklad) + pripona);
    return jmena.back().c_str();
  };
  TSeznamSloupcu s;
  auto lesni = [&](const char* sloupec, H h, const char* barva) {
    TSloupecRadku r{.Sloupec = sloupec, .Hodnota = h, .Vlastnost = sloupec, .Kdy = TKdy::KdyzJe, .Barva = barva,
                    .BarvaKdy = ost ? TBarvaKdy::Zadna : TBarvaKdy::KdyzJe};
    if (ost) r.Cist = r.Psat = false;
    if (pripona) {
      r.BarvaCti2 = jm(sloupec);
      r.BarvaPis = r.BarvaCti2;
    }
    s.push_back(r);
  };
  lesni("LVS", H::Cele, "LVS_br");
  s.back().Cist = true;   // LVS is read for every kind
  lesni("LT", H::Text, "LT_br");
  lesni("SLT", H::Text, "SLT_br");
  lesni("PLT", H::Text, "PLT_br");
  lesni("CIL_HS", H::Cele, "CIL_HS_br");
  if (pripona)   // SLT and CIL_HS keep their colours under the kind's names only
    for (TSloupecRadku& r : s)
      if (std::string_view(r.Sloupec) == "SLT" || std::string_view(r.Sloupec) == "CIL_HS") r.BarvaCti = r.BarvaCti2, r.BarvaCti2 = nullptr;
  auto ochrana = [&](const char* sloupec, H h) {
    const std::string barva = std::string(sloupec) + "_br";
    jmena.push_back(barva);
    TSloupecRadku r{.Sloupec = sloupec, .Hodnota = h, .Vlastnost = sloupec, .Brana = "EVL_KOD",
                    .Barva = jmena.back().c_str(), .BarvaBrana = "EVL_KOD_br"};
    s.push_back(r);
  };
  for (const char* c : {"EVL_KOD", "NPP_KOD", "NPR_KOD"}) ochrana(c, H::Text);
  for (const char* c : {"PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "PP_KOD", "PR_KOD", "SCHU_KOD"})
    ochrana(c, H::Cele);
  s.push_back({.Sloupec = "MNG_REZIM", .Hodnota = H::Text, .Vlastnost = "MNG_REZIM", .Brana = "EVL_KOD",
               .Kdy = TKdy::KdyzJe, .Barva = "MNG_REZIM_br", .BarvaKdy = TBarvaKdy::KdyzJe});
  if (druh == kJiny) {   // written from LVS_JP into LVS_BR, required there
    s.push_back({.Barva = "LVS_BR", .BarvaCti = "LVS_JP", .BarvaCist = false});
    s[0].BarvaPsat = false;
  }
  return s;
}

const TSeznamSloupcu& SloupceKodu(TDruhPlochy druh) {
  static const TSeznamSloupcu s[4] = {SestavKody(kSkupina), SestavKody(kBezlesi), SestavKody(kJiny),
                                      SestavKody(kOstatni)};
  return s[druh];
}

TDruhPlochy DruhPlochy(const model::TLesniPlosnyPrvek& e) {
  if (dynamic_cast<const model::TBezlesi*>(&e)) return kBezlesi;
  if (dynamic_cast<const model::TJinyPozemek*>(&e)) return kJiny;
  if (dynamic_cast<const model::TOstatni*>(&e)) return kOstatni;
  return kSkupina;
}

// The area rows: the shared head, the kind's own columns, the shared tail.
TSeznamSloupcu SestavPlochu(TDruhPlochy druh) {
  const char* p = druh == kBezlesi ? "_BZL" : druh == kJiny ? "_JP" : "_OST";
  static std::deque<std::string> jmena;
  auto jm = [&](const std::string& t) {
    jmena.push_back(t);
    return jmena.back().c_str();
  };
  const std::string klic = druh == kBezlesi ? "BZL" : druh == kJiny ? "JP" : "OST";
  TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = jm(klic), .Hodnota = H::Cele, .Vlastnost = jm(klic), .Cti = CtiKlic, .Pis = PisKlic,
       .Barva = jm(klic + "_br")},
  };
  if (druh == kJiny) s.push_back({.Sloupec = "JP_PUPFL", .Hodnota = H::Text, .Vlastnost = "JP_PUPFL", .Barva = "JP_PUPFL_br"});
  const std::vector<TSloupecRadku> hlava = {
      {.Sloupec = "MAJ_KOD", .Hodnota = H::Text, .Cist = false, .Pis = PisMajKod, .Barva = "MAJ_KOD_br",
       .BarvaCti = jm(std::string("MAJ_KOD") + p)},
      {.Sloupec = "MAJ_DRUH", .Hodnota = H::Cele, .Cist = false, .Pis = PisMajDruh, .Barva = "MAJ_DRUH_br",
       .BarvaCti = jm(std::string("MAJ_DRUH") + p)},
      {.Sloupec = "KU_KOD", .Hodnota = H::Cele, .Vlastnost = "KU_KOD", .Barva = "KU_KOD_br",
       .BarvaCti = jm(std::string("KU_KOD") + p)},
      {.Sloupec = "LES_URAD", .Hodnota = H::Cele, .Vlastnost = "LLES_URAD", .Barva = "LES_URAD_br",
       .BarvaCti = jm(std::string("LES_URAD") + p)},
      {.Sloupec = jm(klic + "_P0"), .Hodnota = H::Real, .Vlastnost = jm(klic + "_P0"), .Barva = jm(klic + "_P0_br")},
      {.Sloupec = jm(klic + "_P"), .Hodnota = H::Real, .Vlastnost = jm(klic + "_P"), .VlastnostPis = "Plocha",
       .Zaokrouhleni = TZaokrouhleni::NaSetiny, .Barva = jm(klic + "_P_br"), .BarvaCti = jm(klic + "_P_st")},
      {.Sloupec = jm(klic + "_V"), .Hodnota = H::Real, .Vlastnost = jm(klic + "_V"), .Barva = jm(klic + "_V_br"),
       .BarvaCti = jm(klic + "_V_st")},
      {.Sloupec = "KVAL_P", .Hodnota = H::Cele, .Vlastnost = "KVAL_P", .Barva = "KVAL_P_br",
       .BarvaCti = jm(std::string("KVAL_P") + p)},
  };
  s.insert(s.end(), hlava.begin(), hlava.end());
  if (druh == kBezlesi) {
    s.push_back({.Sloupec = "BZL_VYUZ", .Hodnota = H::Text, .Vlastnost = "BZL_VYUZ", .Pis = PisVolnyText,
                 .Barva = "BZL_VYUZ_br"});
    s.push_back({.Sloupec = "BZL_DRUH", .Hodnota = H::Text, .Vlastnost = "BZL_DRUH", .Barva = "BZL_DRUH_br"});
  } else {
    s.push_back({.Sloupec = "DRUH_POZ", .Hodnota = H::Text, .Vlastnost = jm(std::string("DRUH_POZ") + p),
                 .Pis = druh == kJiny ? PisJenCislice : nullptr, .Barva = "DRUH_POZ_br"});
    s.push_back({.Sloupec = jm(klic + "_VYUZ"), .Hodnota = H::Text, .Vlastnost = jm(klic + "_VYUZ"),
                 .Pis = PisVolnyText, .Barva = jm(klic + "_VYUZ_br")});
  }
  s.push_back({.Sloupec = "POT_VLAST", .Hodnota = H::Cele, .Vlastnost = "POT_VLAST", .Barva = "POT_VLAST_br",
               .BarvaCti = jm(std::string("POT_VLAST") + p)});
  s.push_back({.Sloupec = "SKUPPARC", .Hodnota = H::Text, .Vlastnost = "SKUPPARC", .Barva = "SKUPPARC_br",
               .BarvaCti = jm(std::string("SKUPPARC") + p)});
  if (druh == kJiny) s.push_back({.Sloupec = "JP_DRUH", .Hodnota = H::Text, .Vlastnost = "JP_DRUH", .Barva = "JP_DRUH_br"});
  if (druh == kOstatni) s.push_back({.Sloupec = "VYUZITI", .Hodnota = H::Text, .Vlastnost = "OP_DRUH", .Barva = "VYUZITI_br"});
  s.push_back({.Sloupec = "INV_CIS", .Hodnota = H::Text, .Vlastnost = "INV_CIS", .Barva = "INV_CIS_BR",
               .BarvaCti = jm(std::string("INV_CIS") + p)});
  s.push_back({.Sloupec = "CISLO_TEL", .Hodnota = H::Text, .Vlastnost = jm(std::string("CISLO_TEL") + p), .Kdy = TKdy::KdyzJe});
  return s;
}

const TSeznamSloupcu& SloupcePlochy(TDruhPlochy druh) {
  static const TSeznamSloupcu s[4] = {{}, SestavPlochu(kBezlesi), SestavPlochu(kJiny), SestavPlochu(kOstatni)};
  return s[druh];
}

const TSeznamSloupcu& SloupceKTG() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "KTG_STR", .Hodnota = H::Text, .Vlastnost = "KATEGORIE", .Cti = CtiKlic, .Pis = PisKlic,
       .Barva = "KTG_STR_br", .BarvaCist = false},
  };
  return s;
}

const TSeznamSloupcu& SloupceZvlSt() {
  static const TSeznamSloupcu s = {
      {.Sloupec = "ID", .Hodnota = H::Cele, .Vlastnost = "RId", .Psat = false},
      {.Sloupec = "VAZBA", .Hodnota = H::Cele, .Vlastnost = "Vazba", .Psat = false},
      {.Sloupec = "ZVL_STATUT", .Hodnota = H::Text, .Vlastnost = "ZVL_STATUT", .Cti = CtiKlic, .Pis = PisKlic,
       .Barva = "ZVL_STATUT_br"},
      {.Sloupec = "IZVL_STAT", .Hodnota = H::Cele, .Vlastnost = "ZVL_STATUT", .Cist = false, .Kdy = TKdy::KdyzJe,
       .Pis = PisCeleCislo},
  };
  return s;
}

// The ORP rule: a stored LES_URAD of 100000–199999 with a cadastral code of 100000–999999 becomes the
// ORP that the code lists give for the cadastral area; a failed look-up leaves it as read.
void OrpPravidlo(TLesniPrvek& e) {
  const std::int64_t urad = CtiCele(e, "LLES_URAD"), ku = CtiCele(e, "KU_KOD");
  if (urad < 100000 || urad > 199999 || ku < 100000 || ku > 999999) return;
  try {
    if (common::tciselnik* c = e.GetCiselnik())
      if (const int orp = c->VypORP(static_cast<int>(ku)); orp > 0) PisCele(e, "LLES_URAD", orp);
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
  }
}

void OwnerDoTransf(model::TLesniPlosnyPrvek& e) {
  if (model::TPorost* p = e.OwnerPorost()) {
    PisText(e, "MAJ_KODtransf", CtiText(*p, "MAJ_KOD"));
    PisCele(e, "MAJ_DRUHtransf", CtiCele(*p, "MAJ_DRUH"));
  }
}

// A writer that fails leaves no row behind: the edit is dropped, and a row the caller inserted for
// this element (its key never stored) is deleted.
void ZrusRadek(db::TTable& t, const char* klic) {
  try {
    if (t.State() == db::TDataSetState::Insert || t.State() == db::TDataSetState::Edit) t.Cancel();
    if (!t.IsEmpty() && t.FieldByName(klic).IsNull()) t.Delete();
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
  }
}


// A text's pieces of at most 255 characters, each a (start, length) of the text.
using TKusy = std::vector<std::pair<std::size_t, std::size_t>>;

// Cut every 255 characters: the group note, whose reader joins the pieces as they are.
TKusy KusyPo255(const std::u32string& znaky) {
  TKusy kusy;
  std::size_t od = 0;
  for (;;) {
    kusy.emplace_back(od, std::min<std::size_t>(255, znaky.size() - od));
    if (znaky.size() <= od + 255) break;
    od += 255;
  }
  return kusy;
}

// The stand text: its reader makes a line of each piece and joins the trimmed lines with a blank, or
// with "@$&" before the 4th, 5th and 7th line. So a piece ends where the text holds the joint that
// the reader will put back before the next piece, and the joint itself is not stored; a piece never
// ends or begins with a blank that the reader's trim would drop. Pieces are made as long as that
// allows; the first six look ahead so that the "@$&" joints fall between pieces. Where no joint fits
// within 255 characters (one long word), the text is cut at 255.
class TDeleniTextuPorostu {
 public:
  explicit TDeleniTextuPorostu(const std::u32string& znaky) : FZnaky(znaky) {}

  TKusy Kusy() {
    TKusy kusy;
    if (Od(1, 0, kusy)) return kusy;
    kusy.clear();
    Zbytek(1, 0, kusy);
    return kusy;
  }

 private:
  static std::u32string_view Spoj(std::size_t dalsi) { return dalsi == 4 || dalsi == 5 || dalsi == 7 ? U"@$&" : U" "; }
  static bool Mezera(char32_t c) { return c <= 32; }

  // The piece `kus` starting at `od` may end at `b`, where the joint `s` stands.
  bool Konec(std::size_t od, std::size_t b, std::u32string_view s) const {
    if (b <= od || FZnaky.compare(b, s.size(), s) != 0 || Mezera(FZnaky[b - 1])) return false;
    const std::size_t za = b + s.size();
    return za >= FZnaky.size() || !Mezera(FZnaky[za]);
  }

  // From the piece `kus` on; false when the pieces up to the 7th cannot all end at their joints.
  bool Od(std::size_t kus, std::size_t od, TKusy& kusy) {
    if (FZnaky.size() - od <= 255) {
      kusy.emplace_back(od, FZnaky.size() - od);
      return true;
    }
    if (kus >= 7) {
      Zbytek(kus, od, kusy);
      return true;
    }
    if (FNelze.count({kus, od})) return false;
    const std::u32string_view s = Spoj(kus + 1);
    for (std::size_t b = od + 255; b > od; --b) {
      if (!Konec(od, b, s)) continue;
      kusy.emplace_back(od, b - od);
      if (Od(kus + 1, b + s.size(), kusy)) return true;
      kusy.pop_back();
    }
    FNelze.insert({kus, od});
    return false;
  }

  // The longest pieces from `kus` on. Where the text lacks the "@$&" the reader will put back, a blank
  // is cut out instead (the reader makes it a line break); where no joint fits, the text is cut at 255.
  void Zbytek(std::size_t kus, std::size_t od, TKusy& kusy) const {
    for (;; ++kus) {
      if (FZnaky.size() - od <= 255) {
        kusy.emplace_back(od, FZnaky.size() - od);
        return;
      }
      std::size_t konec = od, delka = 0;
      for (const std::u32string_view s : {Spoj(kus + 1), std::u32string_view(U" ")}) {
        for (std::size_t b = od + 255; b > od && konec == od; --b) {
          if (!Konec(od, b, s)) continue;
          konec = b;
          delka = s.size();
        }
        if (konec != od) break;
      }
      if (konec == od) konec = od + 255;
      kusy.emplace_back(od, konec - od);
      od = konec + delka;
    }
  }

  const std::u32string& FZnaky;
  std::set<std::pair<std::size_t, std::size_t>> FNelze;
};

TKusy KusyTextuPorostu(const std::u32string& znaky) { return TDeleniTextuPorostu(znaky).Kusy(); }

// The stand text's rows. The reader makes a line of each row, as it stands: lines that each fit a row
// (the lines of a stand read from the store among them) are written one to a row, as they are, so
// that a read gives them back with their blanks, and a save of a stand read changes no row. A text
// with a longer line is joined and cut by the rules above. `znaky` receives the characters the pieces
// are taken from.
TKusy KusyRadkuPorostu(model::TPorost& e, std::u32string& znaky) {
  const auto& radky = e.GetPOR_TEXT()->Lines;
  TKusy kusy;
  znaky.clear();
  for (const std::string& radek : radky) {
    const std::u32string z = sys::Utf8Decode(radek);
    if (z.size() > 255) {
      znaky = sys::Utf8Decode(e.GetPOR_TEXT_Vse());
      return KusyTextuPorostu(znaky);
    }
    kusy.emplace_back(znaky.size(), z.size());
    znaky += z;
  }
  // A stand without text still has its one (empty) row.
  if (kusy.empty()) kusy.emplace_back(0, 0);
  return kusy;
}

// The text written into rows, one piece per row with its piece number in ID; rows of a longer
// earlier text are deleted.
void ZapisTextRadky(TOvr98& m, db::TTable& t, TRadek98 druh, const char* sloupec, const std::u32string& znaky,
                    const TKusy& kusy, int barva, bool barvy, const std::string& radek) {
  UkonciEditaci(t);
  t.First();
  std::int64_t n = 0;
  for (const auto& [od, delka] : kusy) {
    // A new row gets its ID from the counter, as every new row does, and is posted once, numbered.
    if (t.Eof()) m.ZalozRadek(druh);
    else t.Edit();
    // A note is free text: a piece wider than the user's column is cut, and the log says so.
    m.PisTextDoSloupce(t, t.FieldByName(sloupec), sys::Utf8Encode(znaky.substr(od, delka)), radek);
    t.FieldByName("ID").SetAsInteger(n);
    if (barvy) t.FieldByName(std::string(sloupec) + "_br").SetAsInteger(barva);
    t.Post();
    t.FlushRecords();
    t.Next();
    ++n;
  }
  t.First();
  while (!t.Eof()) {
    if (t.FieldByName("ID").AsInteger() >= n) t.Delete();
    else t.Next();
  }
  t.FlushRecords();
  t.First();
  if (!t.IsEmpty()) t.Edit();
}

}  // namespace

int KategorieNaCislo(const std::string& kod) {
  const std::string k = sys::Upper(common::Trimmed(kod));
  return k.empty() ? 0 : common::KodOblastiNaCislo(k);
}

// --- compartment and subcompartment

void NactiRadekODD_DB98(model::TOddeleni& e, TOvr98& m, TVcetneBarev barvy) {
  TKontext k{m, m.TB_ODD, S(barvy)};
  CtiRadek(e, k, SloupceODD());
}

void UlozRadekODD_DB98(model::TOddeleni& e, TOvr98& m, TVcetneBarev barvy) {
  TKontext k{m, m.TB_ODD, S(barvy)};
  EditujKdyzNeni(m.TB_ODD);
  PisRadek(e, k, SloupceODD(), TCast::Data);
  PostujUlozEdituj(m.TB_ODD);
  PisRadek(e, k, SloupceODD(), TCast::Barvy);   // reaches the table with the row's next post
}

void NactiRadekDIL_DB98(model::TDilec& e, TOvr98& m, TVcetneBarev barvy) {
  TKontext k{m, m.TB_DL, S(barvy)};
  CtiRadek(e, k, SloupceDIL());
}

void UlozRadekDIL_DB98(model::TDilec& e, TOvr98& m, TVcetneBarev barvy) {
  TKontext k{m, m.TB_DL, S(barvy)};
  EditujKdyzNeni(m.TB_DL);
  PisRadek(e, k, SloupceDIL(), TCast::Data);
  PostujUlozEdituj(m.TB_DL);
  PisRadek(e, k, SloupceDIL(), TCast::Barvy);
}

// --- stand

void NactiRadekPOR_DB98(model::TPorost& e, TOvr98& m, TVcetneBarev barvy) {
  TKontext k{m, m.TB_Porost, S(barvy)};
  CtiRadek(e, k, SloupcePOR(), TCast::Data);
  model::TZvlStMN* statuty = e.GetZvlStMn();
  if (statuty->GetCount() == 1) {
    PisCele(*static_cast<TLesniPrvek*>(statuty->Get(0)), "Z_Porostu", 1);
  } else if (statuty->GetCount() >= 2) {
    ui::Ui().ShowMessage(" V porostu " + e.GetCeleOznaceni() + " už jsou zvláštní statuty.", ui::TMessageKind::Error);
  }
  CtiRadek(e, k, SloupcePOR(), TCast::Barvy);
}

void UlozRadekPOR_DB98(model::TPorost& e, TOvr98& m, TVcetneBarev barvy) {
  TKontext k{m, m.TB_Porost, S(barvy)};
  EditujKdyzNeni(m.TB_Porost);
  PisRadek(e, k, SloupcePOR());
  if (S(barvy) && e.GetBarva("KATEGORIE") == model::cl3DLight && e.GetKategorie1Mn()->GetCount() > 0) {
    // The stand does not track its category's colour itself: the main category's colour is the one
    // the category rows are read back with.
    auto* hlavni = static_cast<TLesniPrvek*>(e.GetKategorie1Mn()->Get(0));
    m.TB_Porost.FieldByName("KATEGORIE_br").SetAsInteger(model::BarvaNaKod(hlavni->GetBarva("KATEGORIE")));
  }
  PostujUlozEdituj(m.TB_Porost);
  std::u32string znaky;
  const TKusy kusy = KusyRadkuPorostu(e, znaky);
  // A note with a line wider than a row is written as one text cut into rows: its lines are not kept,
  // and the log says so.
  const auto& radky = e.GetPOR_TEXT()->Lines;
  if (std::any_of(radky.begin(), radky.end(), [](const std::string& r) { return sys::Utf8Length(r) > 255; }))
    ui::Ui().Log("Tabulka POR_POZN.DB, sloupec Poznamka, řádek " + model::OznaceniProUzivatele(e) +
                 ": řádek poznámky je delší než 255 znaků, poznámka je zapsána jako jeden text po 255 znacích a "
                 "její řádky se nezachovají.");
  ZapisTextRadky(m, m.TB_POR_POZN, TRadek98::POR_POZN, "Poznamka", znaky, kusy,
                 model::BarvaNaKod(e.GetBarva("POR_TEXT_Vse")), S(barvy), e.GetCeleOznaceni());
}

// --- stand group

void NactiKodyPlochy_DB98(model::TLesniPlosnyPrvek& e, TOvr98& m, db::TTable& t, TVcetneBarev barvy) {
  TKontext k{m, t, S(barvy)};
  CtiRadek(e, k, SloupceKodu(DruhPlochy(e)));
}

void UlozKodyPlochy_DB98(model::TLesniPlosnyPrvek& e, TOvr98& m, db::TTable& t, TVcetneBarev barvy) {
  TKontext k{m, t, S(barvy)};
  PisRadek(e, k, SloupceKodu(DruhPlochy(e)));
}

void NactiRadekPSK_DB98(model::TPorostniSkupina& e, TOvr98& m, TVcetneBarev barvy) {
  TKontext k{m, m.TB_SK, S(barvy)};
  CtiRadek(e, k, SloupcePSK(), TCast::Data);
  OrpPravidlo(e);
  OwnerDoTransf(e);
  db::TTable& pozn = m.TB_PS_POZN;
  std::string text;
  int barva = 0;
  bool nejakyRadek = false;
  for (; pozn.Active() && !pozn.Eof(); pozn.Next()) {
    text += pozn.FieldByName("Poznamka").AsString();
    if (S(barvy)) barva = static_cast<int>(pozn.FieldByName("Poznamka_br").AsInteger());
    nejakyRadek = true;
  }
  PisText(e, "PSK_TEXT", text);
  NactiKodyPlochy_DB98(e, m, m.TB_SK, barvy);
  CtiRadek(e, k, SloupcePSK(), TCast::Barvy);
  if (S(barvy) && nejakyRadek) e.SetBarva("PSK_TEXT", model::KodNaBarvu(barva));
}

void UlozRadekPSK_DB98(model::TPorostniSkupina& e, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.TB_SK;
  if (model::NastaveniModelu().VerzeProPark) {
    // Adding the park columns reopens the table: the caller's row is found again by its ID.
    const std::int64_t id = t.IsEmpty() ? -1 : t.FieldByName("ID").AsInteger();
    m.PridejPolozkySkupinyProSumavu();
    if (id >= 0 && (t.IsEmpty() || t.FieldByName("ID").AsInteger() != id))
      for (t.First(); !t.Eof() && t.FieldByName("ID").AsInteger() != id;) t.Next();
  }
  TKontext k{m, t, S(barvy)};
  EditujKdyzNeni(t);
  PisRadek(e, k, SloupcePSK(), TCast::Data);
  UlozKodyPlochy_DB98(e, m, t, barvy);
  PisRadek(e, k, SloupcePSK(), TCast::Barvy);
  PostujUlozEdituj(t);
  const std::u32string text = sys::Utf8Decode(e.GetPSK_TEXT());
  ZapisTextRadky(m, m.TB_PS_POZN, TRadek98::PS_POZN, "Poznamka", text, KusyPo255(text),
                 model::BarvaNaKod(e.GetBarva("PSK_TEXT")), S(barvy), e.GetCeleOznaceni());
  EditujKdyzNeni(t);
}

// --- non-forest land, other land, other areas

namespace {

db::TTable& TabulkaPlochy(TOvr98& m, TDruhPlochy druh) {
  return druh == kBezlesi ? m.Tb_BZL : druh == kJiny ? m.Tb_jine : m.Tb_OST;
}

// What a failure of reading a land row begins with.
const char* ChybaCteniPlochy(TDruhPlochy druh) {
  if (druh == kBezlesi) return "Chyba při načítání bezlesí : ";
  if (druh == kJiny) return "Chyba při načítání jiného pozemku : ";
  return "Chyba při načítání ostatní plochy : ";
}

template <class E>
void NactiPlochu(E& e, TOvr98& m, TVcetneBarev barvy) {
  const TDruhPlochy druh = DruhPlochy(e);
  ZachytChybu(ChybaCteniPlochy(druh) + e.GetCeleOznaceni(), [&] {
    TKontext k{m, TabulkaPlochy(m, druh), S(barvy)};
    CtiRadek(e, k, SloupcePlochy(druh), TCast::Data);
    OrpPravidlo(e);
    OwnerDoTransf(e);
    NactiKodyPlochy_DB98(e, m, k.Tabulka, barvy);
    CtiRadek(e, k, SloupcePlochy(druh), TCast::Barvy);
  });
}

template <class E>
void UlozPlochu(E& e, TOvr98& m, TVcetneBarev barvy) {
  const TDruhPlochy druh = DruhPlochy(e);
  db::TTable& t = TabulkaPlochy(m, druh);
  try {
    TKontext k{m, t, S(barvy)};
    EditujKdyzNeni(t);
    PisRadek(e, k, SloupcePlochy(druh), TCast::Data);
    UlozKodyPlochy_DB98(e, m, t, barvy);
    PisRadek(e, k, SloupcePlochy(druh), TCast::Barvy);
    PostujUlozEdituj(t);
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    // Refused as every other row is: the table, the row, the value and why, in Czech.
    ZrusRadek(t, druh == kBezlesi ? "BZL" : druh == kJiny ? "JP" : "OST");
    OdmitniRadek(t, OznaceniRadku(e));
  }
}

}  // namespace

void NactiRadekBZL_DB98(model::TBezlesi& e, TOvr98& m, TVcetneBarev barvy) { NactiPlochu(e, m, barvy); }
void UlozRadekBZL_DB98(model::TBezlesi& e, TOvr98& m, TVcetneBarev barvy) { UlozPlochu(e, m, barvy); }
void NactiRadekJP_DB98(model::TJinyPozemek& e, TOvr98& m, TVcetneBarev barvy) { NactiPlochu(e, m, barvy); }
void UlozRadekJP_DB98(model::TJinyPozemek& e, TOvr98& m, TVcetneBarev barvy) { UlozPlochu(e, m, barvy); }
void NactiRadekOST_DB98(model::TOstatni& e, TOvr98& m, TVcetneBarev barvy) { NactiPlochu(e, m, barvy); }
void UlozRadekOST_DB98(model::TOstatni& e, TOvr98& m, TVcetneBarev barvy) { UlozPlochu(e, m, barvy); }

// --- categories and special statuses

void NactiRadekKTG_DB98(model::TKategorie1& e, TOvr98& m) {
  ZachytChybu("Chyba při načítání kategorie : " + e.GetCeleOznaceni(), [&] {
    TKontext k{m, m.TB_PREKRYV1, false};
    CtiRadek(e, k, SloupceKTG());
    // A category row has no colour of its own: the KATEGORIE_br of its stand's row gives it, once the
    // stand was read with its colours.
    model::TPorost* p = e.OwnerPorost();
    db::TField* barva = m.TB_Porost.Active() && !m.TB_Porost.IsEmpty() ? m.TB_Porost.FindField("KATEGORIE_br") : nullptr;
    if (p && p->GetVlastnostiMN() && barva) {
      e.VlastnostiMNCreateKdyzNejsou();
      e.SetBarva("KATEGORIE", model::KodNaBarvu(static_cast<int>(barva->AsInteger())));
    }
  });
}

void UlozRadekKTG_DB98(model::TKategorie1& e, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.TB_PREKRYV1;
  try {
    TKontext k{m, t, S(barvy)};
    EditujKdyzNeni(t);
    PisRadek(e, k, SloupceKTG());
    PostujUlozEdituj(t);
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception&) {
    ZrusRadek(t, "KTG_STR");
    OdmitniRadek(t, OznaceniRadku(e));
  }
}

void NactiRadekZvlSt_DB98(model::TZvlSt& e, TOvr98& m, TVcetneBarev barvy) {
  TKontext k{m, m.Tb_ZvlSt, S(barvy)};
  ZachytChybu("Chyba při načítání ZvlSt : " + e.GetCeleOznaceni(),
              [&] { CtiRadek(e, k, SloupceZvlSt(), TCast::Data); });
  if (S(barvy))
    ZachytChybu("Chyba při načítání barva ZvlSt : " + e.GetCeleOznaceni(),
                [&] { CtiRadek(e, k, SloupceZvlSt(), TCast::Barvy); });
}

void UlozRadekZvlSt_DB98(model::TZvlSt& e, TOvr98& m, TVcetneBarev barvy) {
  db::TTable& t = m.Tb_ZvlSt;
  const char* krok = "1";
  try {
    if (!t.Active()) {
      if (!fs::exists(sys::FindNoCase(m.AdresarTabulek() / "ZvlSt.DB")))
        VytvorTabulku98(t.Session(), m.AdresarTabulek(), *NajdiTabulku98("ZvlSt.DB"));
      t.Open();
    }
    TKontext k{m, t, S(barvy)};
    EditujKdyzNeni(t);
    PisRadek(e, k, SloupceZvlSt(), TCast::Data);
    krok = "4";
    PisRadek(e, k, SloupceZvlSt(), TCast::Barvy);
    krok = "6";
    t.Post();
    t.FlushRecords();
    krok = "7";
    t.Edit();
  } catch (const db::ETooLong&) {
    throw;   // the store is written whole or not at all
  } catch (const std::exception& chyba) {
    ZrusRadek(t, "ZVL_STATUT");
    throw EChybaZdroje(std::string("Chyba \"") + krok + "\" při ukládání ZvlSt : " + e.GetCeleOznaceni() + " (" +
                       chyba.what() + ")");
  }
}

}  // namespace dozizi::stores::vuz
