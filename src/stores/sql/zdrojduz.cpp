// zdrojduz.cpp — the DUZ writer, reader and walk.
#include "stores/sql/zdrojduz.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/designations.h"
#include "common/forazur.h"
#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/calc/pravidla.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "platform/db/tablelock.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

namespace {

using PDUZ = db::TSqlParams;

// The INSERT lines of the DUZ tables, as the SQL log shows them.
constexpr const char* kVlozT_LHC = "INSERT INTO ZUR.T_LHC (LHC_KOD,LHC_ID,LHP_OD,LHP_DO,LHC_NAZ)";
constexpr const char* kVlozT_ODD = "INSERT INTO T_ODD (LHC_ID,ODD)";
constexpr const char* kVlozT_DIL = "INSERT INTO T_DIL (LHC_ID,ODD,DIL)";
constexpr const char* kVlozT_POR =
    "INSERT INTO T_POR (LHC_ID,ODD,DIL,POR,MAJ_KOD,ORG_UR1,ORG_UR2,ORG_UR3,PAS_OHR,LES_OBL,SDR_POR,OLH,POR_TEXT )";
constexpr const char* kVlozT_KATEG = "INSERT INTO T_KATEG (LHC_ID, ODD, DIL, POR, MAJ_KOD,PORADI,KATEGORIE,KAT_SPEC)";
constexpr const char* kVlozT_ZVS = "INSERT INTO T_ZVS (LHC_ID, ODD, DIL, POR, MAJ_KOD, ZVL_STATUT)";
constexpr const char* kVlozT_PSK =
    "INSERT INTO T_PSK (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,PSK_P0,PSK_V,PSK_P,KVAL_P,LES_URAD,SLT,LT,TER_TYP,PRIB_VZD,"
    "HOSP_ZP,PSK_TEXT,KU_KOD)";
constexpr const char* kVlozT_ETAZ =
    "INSERT INTO T_ETAZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,ETAZ_PS,ETAZ_PP,HS,OBMYTI,OBN_DOBA,POC_OBNOVY,MZD,VEK,"
    "ZAKM,HOSP_TV,M_Z_ZASOBY,PRO_P,PRO_NAL,PRO_POC,TV_P,TV_NAL,TV_POC,TO_P,TO_NAL,TO_DUVOD,TO_ZPUSOB,TVYB_P,TVYB_NAL,"
    "ZAL_DRUH,ZAL_P,M_TEZ_PROC,ODVOZ_TEZ)";
constexpr const char* kVlozT_DREVIN =
    "INSERT INTO T_DREVIN (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,DR_PUVOD,ZDR_REP,ZAST,VYSKA,TLOUSTKA,"
    "BON_R,BON_A,GEN_KLAS,VYB_STR,DR_ZAS_HA,DR_ZAS_CEL,DR_CBP,DR_CPP,DR_PMP,HMOT,IMISE,DR_KVAL,DR_TV,DR_TO,DR_TVYB,"
    "DR_ZAS_TAB,HK)";
constexpr const char* kVlozT_POSKOZ =
    "INSERT INTO T_POSKOZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,POSKOZ_D,POSKOZ_R)";
constexpr const char* kVlozT_ZAL_DR = "INSERT INTO T_ZAL_DR (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,ZAL_DR,ZAL_DR_P)";
constexpr const char* kVlozT_BZL =
    "INSERT INTO T_BZL (LHC_ID,ODD,DIL,POR,MAJ_KOD,BZL,KU_KOD,LES_URAD,BZL_P0,BZL_V,BZL_P,KVAL_P,BZL_VYUZ,BZL_DRUH)";
constexpr const char* kVlozT_JP =
    "INSERT INTO T_JP (LHC_ID,ODD,DIL,POR,MAJ_KOD,JP,KU_KOD,LES_URAD,JP_P0,JP_V,JP_P,KVAL_P,JP_VYUZ,JP_DRUH)";

// The where lines of the level queries: the identifying columns of the level.
constexpr const char* kKlicDUZ[] = {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "PSK", "ETAZ", "DR_ZKR", "PROC_SOUS"};
// The tables of a unit's rows a store reads, in the order they are deleted (the rows below first).
constexpr const char* kTabulkyJednotkyDUZ[] = {"T_POSKOZ", "T_DREVIN", "T_ZAL_DR", "T_ETAZ", "T_PSK", "T_ZVS",
                                               "T_KATEG",  "T_BZL",    "T_JP",     "T_POR",  "T_DIL", "T_ODD"};
// The unit's rows, by its identifier.
constexpr const char* kJednotkaDUZ = "(LHC_ID=?)";

// The tables the reader reads, with the columns of a row's key and the integer columns it takes into
// the model (its other integer columns are codes kept as texts, identifiers and orders).
const TTabulkaSql kTabT_LHC{"T_LHC", {"LHC_KOD", "LHC_ID"}, {"LHC_KOD", "LHC_ID"}};
const TTabulkaSql kTabT_ODD{"T_ODD", {"LHC_ID", "ODD"}};
const TTabulkaSql kTabT_DIL{"T_DIL", {"LHC_ID", "ODD", "DIL"}};
const TTabulkaSql kTabT_POR{"T_POR",
                            {"LHC_ID", "ODD", "DIL", "POR"},
                            {"ORG_UR1", "ORG_UR2", "ORG_UR3", "HIST_LHC"},
                            {"ORG_UR1", "ORG_UR2", "ORG_UR3", "HIST_LHC"},   // a level of 0 a store keeps as none; never written
                            {"MAJ_KOD", "OLH"}};
const TTabulkaSql kTabT_PSK{"T_PSK",
                            {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "PSK"},
                            {"KVAL_P", "LES_URAD", "PRIB_VZD", "HOSP_ZP", "KU_KOD"},
                            {"KVAL_P", "LES_URAD"},   // a 0 goes back as NULL
                            {"TER_TYP"}};
const TTabulkaSql kTabT_ZVS{"T_ZVS", {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD"}};
const TTabulkaSql kTabT_KATEG{"T_KATEG", {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "KATEGORIE"}, {"PORADI", "KAT_SPEC"}};
const TTabulkaSql kTabT_BZL{
    "T_BZL", {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "BZL"}, {"BZL", "KU_KOD", "LES_URAD", "KVAL_P"}};
const TTabulkaSql kTabT_JP{"T_JP", {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "JP"}, {"JP", "KU_KOD", "LES_URAD", "KVAL_P"}};
const TTabulkaSql kTabT_ETAZ{"T_ETAZ",
                             {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "PSK", "ETAZ"},
                             {"HS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY", "MZD", "VEK", "ZAKM", "M_Z_ZASOBY", "PRO_POC",
                              "TV_POC", "M_TEZ_PROC"}};
const TTabulkaSql kTabT_DREVIN{"T_DREVIN",
                               {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "PSK", "ETAZ", "DR_ZKR", "PROC_SOUS"},
                               {"PROC_SOUS", "ZAST", "VYSKA", "TLOUSTKA", "BON_R", "BON_A", "VYB_STR", "DR_ZAS_HA",
                                "DR_ZAS_CEL", "DR_TV", "DR_TO", "DR_TVYB", "DR_ZAS_TAB"}};
const TTabulkaSql kTabT_POSKOZ{"T_POSKOZ",
                               {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "PSK", "ETAZ", "DR_ZKR", "PROC_SOUS", "POSKOZ_D"},
                               {"POSKOZ_D", "POSKOZ_R"}};
const TTabulkaSql kTabT_ZAL_DR{"T_ZAL_DR", {"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD", "PSK", "ETAZ", "ZAL_DR"}, {"ZAL_DR_P"}};

// The level query without its order.
std::string VyberUrovneDUZ(const char* select, std::size_t pocet) {
  std::string s = std::string(select) + "\nwhere (";
  for (std::size_t i = 0; i < pocet; ++i) s += std::string(i ? ")and(" : "") + kKlicDUZ[i] + "=?";
  s += ")";
  return s;
}

// A designation as the groups of a set compare them (upper-cased, without blanks at the ends).
std::string KlicSkupinyDUZ(const std::string& psk) { return sys::Upper(common::Trimmed(psk)); }

// The group read from a T_PSK row of that designation (compared as the set compares its keys: case
// ignored).
model::TPorostniSkupina* SkupinaDleUlozeneDUZ(model::TPorostniSkupinaMN& mn, const std::string& psk) {
  const std::string klic = sys::Upper(psk);
  for (int i = 0; i < mn.GetCount(); ++i)
    if (auto* s = dynamic_cast<model::TPorostniSkupina*>(mn.Get(i));
        s && sys::Upper(VlText(*s, "PSK_Nactene")) == klic)
      return s;
  return nullptr;
}

// The most characters of a stand group's designation as the model holds it that the stores keep: the
// group column of a VUZ 98 store (PS.PSK) holds six. A designation of one part (" 1 ", "12a") fits; one
// of several parts (" 2 / 1 ", the designation two storeys give) does not.
constexpr std::size_t kZnakuOznaceniSkupiny = 6;

// The groups of a stand keep the designations they are stored under: a unit written here comes back
// under its own designations. A group stored without one (a blank designation, or one another group of
// the stand holds already) takes the designation derived from its storeys, where it can be kept under
// it: one of more characters (two or more storeys: " 3 / 2 / 1 ") is not taken, and neither is one that
// another group of the stand holds (reported); renames are tried again while one succeeds, so that
// such groups that shift their designations along end with the derived ones.
void PojmenujSkupinyDUZ(model::TPorost& p, const db::TSqlParams& klic) {
  model::TPorostniSkupinaMN* mn = p.GetPorostniSkupinaMN();
  std::vector<model::TPorostniSkupina*> skupiny;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* s = dynamic_cast<model::TPorostniSkupina*>(mn->Get(i))) skupiny.push_back(s);
  auto jinaMa = [&](const model::TPorostniSkupina* ktera, const std::string& psk) {
    const std::string hledana = KlicSkupinyDUZ(common::NormalizujOznaceni(psk));
    for (const model::TPorostniSkupina* s : skupiny)
      if (s != ktera && KlicSkupinyDUZ(s->GetPSK()) == hledana) return true;
    return false;
  };
  std::vector<model::TPorostniSkupina*> bezOznaceni;
  for (model::TPorostniSkupina* s : skupiny) {
    const std::string ulozena = VlText(*s, "PSK_Nactene");
    if (!common::Trimmed(ulozena).empty() && common::Trimmed(s->GetPSK()).empty() && !jinaMa(s, ulozena))
      s->SetPSK(ulozena);
    if (common::Trimmed(s->GetPSK()).empty()) bezOznaceni.push_back(s);
  }
  auto odvozena = [](model::TPorostniSkupina* s) {
    const std::string z = s->GetPSKzEtaziProKont1();
    return common::Trimmed(z).empty() ? std::string() : z;
  };
  auto vejdeSe = [](const std::string& z) {
    return sys::Utf8Length(common::NormalizujOznaceni(z)) <= kZnakuOznaceniSkupiny;
  };
  auto maOdvozenou = [](const model::TPorostniSkupina* s, const std::string& z) {
    return KlicSkupinyDUZ(common::NormalizujOznaceni(z)) == KlicSkupinyDUZ(s->GetPSK());
  };
  for (bool zmena = true; zmena;) {
    zmena = false;
    for (model::TPorostniSkupina* s : bezOznaceni) {
      const std::string z = odvozena(s);
      if (z.empty() || !vejdeSe(z) || maOdvozenou(s, z) || jinaMa(s, z)) continue;
      s->SetPSK(z);
      zmena = true;
    }
  }
  for (model::TPorostniSkupina* s : bezOznaceni) {
    const std::string z = odvozena(s);
    if (z.empty() || !vejdeSe(z) || maOdvozenou(s, z)) continue;
    ui::ReportRowMessage("OznaceniSkupinyDUZ",
                         "Tabulka T_PSK, porost " + KlicRadkuSql({"LHC_ID", "ODD", "DIL", "POR", "MAJ_KOD"}, klic) +
                             ": skupina uložená jako \"" + common::Trimmed(VlText(*s, "PSK_Nactene")) +
                             "\" má podle etáží označení \"" + common::Trimmed(z) +
                             "\", které už má jiná skupina porostu; ponechává si označení \"" +
                             common::Trimmed(s->GetPSK()) + "\".");
  }
}

// The columns of a list of every table the reader takes into the model.
std::vector<std::string> SloupceTabulekDUZ(std::vector<const char*> TTabulkaSql::*seznam) {
  return CeleSloupceTabulek({&kTabT_LHC, &kTabT_POR, &kTabT_KATEG, &kTabT_PSK, &kTabT_ETAZ, &kTabT_DREVIN,
                             &kTabT_POSKOZ, &kTabT_ZAL_DR, &kTabT_BZL, &kTabT_JP},
                            seznam);
}

}  // namespace

std::vector<std::string> CeleSloupceDUZ() { return SloupceTabulekDUZ(&TTabulkaSql::Cele); }

std::vector<std::string> SloupceSNullemZpetDUZ() { return SloupceTabulekDUZ(&TTabulkaSql::NullZpet); }

TZdrojDUZ::TZdrojDUZ(db::TSqlDatabase& db, TRezimOtevreni rezim, std::int64_t lhcKod, std::int64_t lhcId,
                     TDialektSQL dialekt)
    : TZdrojSql(db, rezim, lhcKod, lhcId, dialekt, "Databáze DUZ není připojena.", 1, "ZUR.T_LHC") {}

std::string TZdrojDUZ::Umisteni() const {
  return "DUZ LHC_KOD " + std::to_string(FKod) + ", LHC_ID " + std::to_string(FId);
}

// --------------------------------------------------------------------------------------------- header

void TZdrojDUZ::NactiHlavicku(model::TLHC& lhc) {
  const db::TSqlResult r = Dotaz(PrikazProDialekt("select * from ZUR.T_LHC \nwhere (LHC_KOD=?)and(LHC_ID=?)", FDialekt),
                                 {SqlInt(FKod), SqlInt(FId)});
  if (r.Empty()) {
    NastavVlCele(lhc, "LHC_KOD", 0);
    NastavVlCele(lhc, "LHC_KOD_ID", 0);
    for (const char* s : {"LHC_NAZ", "LHP_OD", "LHP_DO"}) NastavVlText(lhc, s, "");
    return;
  }
  thread_local TCteniSloupcu kSloupceTLhc{kTabT_LHC, {{"LHC_KOD", 'I'}, {"LHC_ID", 'I', "LHC_KOD_ID"}, {"LHC_NAZ", 'S'}}};
  kSloupceTLhc.Cti(lhc, r, 0);
  const std::string klic = KlicRadkuSql({"LHC_KOD", "LHC_ID"}, {SqlInt(FKod), SqlInt(FId)});
  for (const char* s : {"LHP_OD", "LHP_DO"}) CtiDatumSql(lhc, s, r, 0, s, "T_LHC", klic);
}

bool TZdrojDUZ::MaHlavicku() {
  const db::TSqlResult r =
      Dotaz(PrikazProDialekt("select count(*) as N from ZUR.T_LHC \nwhere (LHC_KOD=?)and(LHC_ID=?)", FDialekt),
            {SqlInt(FKod), SqlInt(FId)});
  return r.AsInteger(0, "N") > 0;
}

void TZdrojDUZ::UlozHlavicku(model::TLHC& lhc) {
  ProZapis();
  NastavVlCele(lhc, "LHC_KOD", FKod);
  NastavVlCele(lhc, "LHC_KOD_ID", FId);
  FZapisovany = nullptr;
  try {
    Proved(PrikazVlozeni(kVlozT_LHC, 5), {SqlInt(FKod), SqlInt(FId), DatumPrvku(lhc, "LHP_OD", "T_LHC"),
                                           DatumPrvku(lhc, "LHP_DO", "T_LHC"), HodText(lhc, "LHC_NAZ")});
  } catch (const db::ESqlError& e) {
    std::throw_with_nested(EChybaZdroje(TextOdmitnuti("DUZ", lhc, e)));
  }
}

void TZdrojDUZ::NactiCiselniky(model::TLHC&) {}
void TZdrojDUZ::UlozCiselniky(model::TLHC&, const TCiselnikyZapisu&) { ProZapis(); }

// --------------------------------------------------------------------------------------------- writer

void TZdrojDUZ::PridejOddeleni(model::TOddeleni& oddeleni) {
  ProZapis();
  if (ui::StopRequested()) throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
  ZapisOddeleni(oddeleni);
  oddeleni.SetUlozeno(true);
}

void TZdrojDUZ::ZapisOddeleni(model::TOddeleni& o) {
  FZapisovany = nullptr;
  try {
    ZapisRadkyOddeleni(o);
  } catch (const db::ESqlError& e) {
    // The first refused row ends the command (the caller rolls the session back), naming the row.
    std::throw_with_nested(EChybaZdroje(TextOdmitnuti("DUZ", o, e)));
  }
}

void TZdrojDUZ::ZapisRadkyOddeleni(model::TOddeleni& o) {
  const db::TValue odd = SqlInt(o.GetODD());
  FZapisovany = &o;
  Proved(PrikazVlozeni(kVlozT_ODD, 2), {SqlInt(FId), odd});
  model::TDilecMN* dmn = o.GetDilecMN();
  for (int i = 0; i < dmn->GetCount(); ++i) {
    auto* d = dynamic_cast<model::TDilec*>(dmn->Get(i));
    if (!d || JenMistoDilceSql(*d)) continue;
    FZapisovany = d;
    Proved(PrikazVlozeni(kVlozT_DIL, 3), {SqlInt(FId), odd, SqlText(d->GetDIL())});
    model::TPorostMN* pmn = d->GetPorostMN();
    for (int j = 0; j < pmn->GetCount(); ++j) {
      auto* p = dynamic_cast<model::TPorost*>(pmn->Get(j));
      if (!p || JenMistoPorostuSql(*p)) continue;
      const db::TValue majKod = SqlKod(VlText(*p, "MAJ_KOD"));
      if (db::IsNull(majKod) || std::holds_alternative<std::string>(majKod))
        throw EChybaZdroje("Řádek " + OznaceniRadkuSql(*p) + ": porost nemá platný kód majetku (MAJ_KOD \"" +
                           VlText(*p, "MAJ_KOD") + "\"), do databáze DUZ jej nelze uložit.");
      ZapisPorost(*p, {SqlInt(FId), odd, SqlText(d->GetDIL()), SqlText(p->GetPOR()), majKod});
    }
  }
}

void TZdrojDUZ::ZapisPorost(model::TPorost& p, const db::TSqlParams& klic) {
  FZapisovany = &p;
  if (common::BezMezer(VlText(p, "SDR_POR")).empty()) NastavVlText(p, "SDR_POR", "N");
  model::TOrg_UrovenMN* org = p.GetOrg_UrovenMn();
  auto uroven = [&](int k) -> db::TValue {
    if (org->GetCount() <= k) return {};
    auto* u = dynamic_cast<model::TOrg_Uroven*>(org->Get(k));
    return u ? SqlInt(u->GetORG_UROVEN()) : db::TValue{};
  };
  // The stand's forest manager (OLH_98) as it is kept.
  Proved(PrikazVlozeni(kVlozT_POR, 13),
         SqlPridej(klic, {uroven(0), uroven(1), uroven(2), HodText(p, "PAS_OHR"), HodText(p, "LES_OBL"),
                          HodText(p, "SDR_POR"), SqlKod(VlText(p, "OLH_98")), SqlText(PoznamkaProSql(p.GetPOR_TEXT()->Lines))}));
  model::TKategorie1MN* kat = p.GetKategorie1Mn();
  for (int i = 0; i < kat->GetCount(); ++i)
    if (auto* k = dynamic_cast<model::TKategorie1*>(kat->Get(i))) {
      FZapisovany = k;
      Proved(PrikazVlozeni(kVlozT_KATEG, 8),
             SqlPridej(klic, {SqlInt(i), SqlText(k->GetKATEGORIE()), HodInt(p, "KAT_SPEC")}));
    }
  FZapisovany = &p;
  const std::string zvl = VlText(p, "ZVL_STATUT");
  if (!common::Trimmed(zvl).empty()) Proved(PrikazVlozeni(kVlozT_ZVS, 6), SqlPridej(klic, {SqlKod(zvl)}));

  model::TPorostniSkupinaMN* smn = p.GetPorostniSkupinaMN();
  for (int i = 0; i < smn->GetCount(); ++i) {
    auto* s = dynamic_cast<model::TPorostniSkupina*>(smn->Get(i));
    if (!s) continue;
    FZapisovany = s;
    const PDUZ klicPsk = SqlPridej(klic, {SqlText(s->GetPSK())});
    Proved(PrikazVlozeni(kVlozT_PSK, 18),
           SqlPridej(klicPsk, {HodReal2(*s, "PSK_P0"), HodReal2(*s, "PSK_V"), SqlReal(s->GetPlocha(), 2),
                               SqlIntNeboNull(VlCele(*s, "KVAL_P")), SqlIntNeboNull(VlCele(*s, "LES_URAD")),
                               HodText(*s, "SLT"), HodText(*s, "LT"),
                               SqlKod(common::BezMezerNeboNula(VlText(*s, "TER_TYP"))), HodInt(*s, "PRIB_VZD"),
                               HodInt(*s, "HOSP_ZP"), HodText(*s, "PSK_TEXT"), HodInt(*s, "KU_KOD")}));
    model::TEtazMN* emn = s->GetEtazMN();
    for (int j = 0; j < emn->GetCount(); ++j) {
      auto* e = dynamic_cast<model::TEtaz*>(emn->Get(j));
      if (!e) continue;
      FZapisovany = e;
      const PDUZ klicEt = SqlPridej(klicPsk, {SqlText(e->GetETAZ())});
      Proved(PrikazVlozeni(kVlozT_ETAZ, 34),
             SqlPridej(klicEt,
                       {HodReal2(*e, "ETAZ_PS"), HodReal2(*e, "ETAZ_PP"), HodInt(*e, "HS"), HodInt(*e, "OBMYTI"),
                        HodInt(*e, "OBN_DOBA"), HodInt(*e, "POC_OBNOVY"), HodInt(*e, "MZD"), HodInt(*e, "VEK"),
                        HodInt(*e, "ZAKM"), HodText(*e, "HOSP_TV"), HodInt(*e, "M_Z_ZASOBY"), HodReal2(*e, "PRO_P"),
                        SqlCislo(VlText(*e, "PRO_NAL")), HodInt(*e, "PRO_POC"), HodReal2(*e, "TV_P"),
                        SqlCislo(VlText(*e, "TV_NAL")), HodInt(*e, "TV_POC"), HodReal2(*e, "TO_P"),
                        SqlCislo(VlText(*e, "TO_NAL")), SqlCislo(VlText(*e, "TO_DUVOD")),
                        SqlCislo(VlText(*e, "TO_ZPUSOB")), HodReal2(*e, "TVYB_P"), SqlCislo(VlText(*e, "TVYB_NAL")),
                        SqlTrim(VlText(*e, "ZAL_DRUH")), SqlReal(e->GetZAL_P_VUZ(), 2), HodInt(*e, "M_TEZ_PROC"),
                        SqlTrim(VlText(*e, "ODVOZ_TEZ"))}));
      model::TDrevinaMN* dmn = e->GetDrevinaMN();
      for (int k = 0; k < dmn->GetCount(); ++k) {
        auto* d = dynamic_cast<model::TDrevina*>(dmn->Get(k));
        if (!d) continue;
        FZapisovany = d;
        Proved(PrikazVlozeni(kVlozT_DREVIN, 31),
               SqlPridej(klicEt, {HodText(*d, "DR_ZKR"), HodInt(*d, "PROC_SOUS"), HodText(*d, "DR_PUVOD"),
                                  SqlText(""), HodInt(*d, "ZAST"), HodInt(*d, "VYSKA"), HodInt(*d, "TLOUSTKA"),
                                  HodInt(*d, "BON_R"), HodInt(*d, "BON_A"), HodText(*d, "GEN_KLAS"),
                                  HodInt(*d, "VYB_STRInt"), HodInt(*d, "DR_ZAS_HA"), HodInt(*d, "DR_ZAS_CEL"),
                                  db::TValue{}, db::TValue{}, db::TValue{}, SqlReal(VlReal(*d, "HMOT"), 3),
                                  HodText(*d, "IMISE"), HodText(*d, "DR_KVAL"), HodInt(*d, "DR_TV"),
                                  HodInt(*d, "DR_TO"), HodInt(*d, "DR_TVYB"), HodInt(*d, "ZAS_TAB_HA"), SqlInt(0)}));
        model::ZrusDuplicitniPoskozeni(*d->GetPoskozeniMN());
        model::TPoskozeniMN* pmn = d->GetPoskozeniMN();
        for (int m = 0; m < pmn->GetCount(); ++m) {
          auto* s2 = dynamic_cast<model::TPoskozeni*>(pmn->Get(m));
          if (!s2) continue;
          FZapisovany = s2;
          if (VlCele(*s2, "POSKOZ_R") >= 100) NastavVlCele(*s2, "POSKOZ_R", 99);
          Proved(PrikazVlozeni(kVlozT_POSKOZ, 11),
                 SqlPridej(klicEt, {HodText(*d, "DR_ZKR"), HodInt(*d, "PROC_SOUS"), HodInt(*s2, "POSKOZ_D"),
                                    HodInt(*s2, "POSKOZ_R")}));
        }
      }
      model::TZalesneniMN* zmn = e->GetZalesneniMN();
      for (int k = 0; k < zmn->GetCount(); ++k)
        if (auto* z = dynamic_cast<model::TZalesneni*>(zmn->Get(k))) {
          FZapisovany = z;
          Proved(PrikazVlozeni(kVlozT_ZAL_DR, 9), SqlPridej(klicEt, {HodText(*z, "ZAL_DR"), HodInt(*z, "ZAL_DR_P")}));
        }
    }
  }
  model::TBezlesiMN* bmn = p.GetBezlesiMN();
  for (int i = 0; i < bmn->GetCount(); ++i)
    if (auto* b = dynamic_cast<model::TBezlesi*>(bmn->Get(i))) {
      FZapisovany = b;
      Proved(PrikazVlozeni(kVlozT_BZL, 14),
             SqlPridej(klic, {SqlInt(b->GetBZL()), HodInt(*b, "KU_KOD"), HodInt(*b, "LES_URAD"),
                              HodReal2(*b, "Plocha0"), HodReal2(*b, "Vymera"), SqlReal(b->GetPlocha(), 2),
                              HodInt(*b, "KVAL_P"), HodText(*b, "BZL_VYUZ"), HodText(*b, "VYUZITI")}));
    }
  model::TJinyPozemekMN* jmn = p.GetJinyPozemekMN();
  for (int i = 0; i < jmn->GetCount(); ++i)
    if (auto* j = dynamic_cast<model::TJinyPozemek*>(jmn->Get(i))) {
      FZapisovany = j;
      Proved(PrikazVlozeni(kVlozT_JP, 14),
             SqlPridej(klic, {SqlInt(j->GetJP()), HodInt(*j, "KU_KOD"), HodInt(*j, "LES_URAD"),
                              HodReal2(*j, "Plocha0"), HodReal2(*j, "Vymera"), SqlReal(j->GetPlocha(), 2),
                              HodInt(*j, "KVAL_P"), HodText(*j, "JP_VYUZ"), HodText(*j, "VYUZITI")}));
    }
}

// --------------------------------------------------------------------------------------------- reader

model::TOddeleni* TZdrojDUZ::NactiOddeleni(std::int64_t odd, const db::TValue& ulozene) {
  const TCteniOddeleni cteni(*this);
  const TNoveOddeleni nove(*this);
  const PDUZ klicOdd = {SqlInt(FId), ulozene};
  const db::TSqlResult ro = DotazVPoradiZapisu(VyberUrovneDUZ("select * from T_ODD ", 2), klicOdd);
  if (ro.Empty()) return nullptr;   // no compartment of that number (never one numbered 0 in its place)
  auto o = std::make_unique<model::TOddeleni>();
  // Named by its number, as every reader names a compartment: the designations of all below it begin
  // with that name.
  o->SetName(std::to_string(odd));
  o->SetODD(static_cast<std::int32_t>(odd));
  const db::TSqlResult& rd = DotazUrovne("select * from T_DIL ", kKlicDUZ, klicOdd, 2);
  for (std::size_t i = 0; i < rd.Rows.size(); ++i) {
    // The keys as the model takes them (a NUL byte a blank, named); the levels below are asked by
    // the keys as the rows hold them.
    const TKlicSql dilK = KlicSql(rd, i, "DIL", kTabT_DIL);
    const std::string& dil = dilK.Klic;
    model::TDilecMN* dmn = o->GetDilecMN();
    const bool novy = NovyPrvekSql(*dmn, dil, dilK.Nahrazen());
    model::TDilec* d = dmn->GetAktualni();
    if (!d) throw EChybaZdroje("ODD " + std::to_string(odd) + ": dílec \"" + dil + "\" nelze založit.");
    if (!novy) {
      // A subcompartment row holds nothing but its key: one stored again passes over nothing.
      if (dilK.Nahrazen()) HlasRadekVicekrat(kTabT_DIL, rd, i, true, "DIL");
      else HlasRadekVicekrat(kTabT_DIL, rd, i, true);
      continue;
    }
    d->SetDIL(dil);
    const PDUZ klicDil = SqlPridej(klicOdd, {dilK.Hodnota});
    const db::TSqlResult& rp = DotazUrovne("select * from T_POR ", kKlicDUZ, klicDil, 2);
    for (std::size_t j = 0; j < rp.Rows.size(); ++j) {
      const TKlicSql porK = KlicSql(rp, j, "POR", kTabT_POR);
      const std::string& por = porK.Klic;
      model::TPorostMN* pmn = d->GetPorostMN();
      const bool novy = NovyPrvekSql(*pmn, por, porK.Nahrazen());
      model::TPorost* p = pmn->GetAktualni();
      if (!p) throw EChybaZdroje(d->GetCeleOznaceni() + ": porost \"" + por + "\" nelze založit.");
      if (!novy) {
        HlasRadekVicekrat(kTabT_POR, rp, j, porK.Nahrazen(), "POR");
        continue;
      }
      NastavVlText(*p, "POR", por);
      NactiPorost(*p, rp, j, SqlPridej(klicDil, {porK.Hodnota}));
    }
  }
  return o.release();
}

void TZdrojDUZ::NactiPorost(model::TPorost& p, const db::TSqlResult& r, std::size_t i, db::TSqlParams klic) {
  thread_local TCteniSloupcu kSloupceTPor{kTabT_POR, {
      {"MAJ_KOD", 'S'}, {"PAS_OHR", 'S'}, {"LES_OBL", 'S'}, {"SDR_POR", 'S'},
      {"OLH", 'S', "OLH_98"}, {"HIST_ROZD", 'S'}}};
  kSloupceTPor.Cti(p, r, i);
  // A date as every date column is read: any other value is reported and left empty.
  CtiDatumSql(p, "HIST_LHPOD", r, i, "HIST_LHPOD", kTabT_POR.Jmeno, [&] { return KlicRadkuSql(kTabT_POR, r, i); });
  // The previous unit and the administration levels as whole numbers: a real, an exponent or a blob
  // is reported and left empty, never read digit by digit.
  NastavVlCele(p, "HIST_LHC", CtiCeleSql(r, i, "HIST_LHC", kTabT_POR, kNejmensiCele32Sql, INT32_MAX).value_or(0));
  model::TOrg_UrovenMN* org = p.GetOrg_UrovenMn();
  const char* kody[] = {"ORG_UR1", "ORG_UR2", "ORG_UR3"};
  for (int k = 0; k < 3; ++k) {
    if (org->GetCount() < k + 1) org->SetNovyPrvek(SloupecText(r, i, kody[k]));
    const std::int64_t uroven = CtiCeleSql(r, i, kody[k], kTabT_POR, kNejmensiCele32Sql, INT32_MAX).value_or(0);
    if (auto* u = dynamic_cast<model::TOrg_Uroven*>(org->Get(k))) NastavVlCele(*u, "ORG_UROVEN", uroven);
  }
  PridejRadkyPoznamkySql(p.GetPOR_TEXT()->Lines, SloupecText(r, i, "POR_TEXT", kTabT_POR));
  klic.push_back(SqlKod(VlText(p, "MAJ_KOD")));

  const db::TSqlResult& rs = DotazUrovne("select * from T_PSK ", kKlicDUZ, klic, 2);
  PDUZ klicPsk = SqlPridej(klic, {db::TValue()});   // the stand's key and the group's, for each group in turn
  for (std::size_t j = 0; j < rs.Rows.size(); ++j) {
    model::TPorostniSkupinaMN* mn = p.GetPorostniSkupinaMN();
    // A group is found by the designation it is stored under, not by the one its storeys gave it: a
    // later group stored under that name is another group.
    const TKlicSql pskK = KlicSql(rs, j, "PSK", kTabT_PSK);
    const std::string& ulozena = pskK.Klic;
    model::TPorostniSkupina* s = SkupinaDleUlozeneDUZ(*mn, ulozena);
    // One whose NUL bytes became blanks is another group's where the blanks at its ends make it so.
    for (int g = 0; !s && pskK.Nahrazen() && g < mn->GetCount(); ++g)
      if (auto* jina = dynamic_cast<model::TPorostniSkupina*>(mn->Get(g));
          jina && KlicSkupinyDUZ(VlText(*jina, "PSK_Nactene")) == KlicSkupinyDUZ(ulozena))
        s = jina;
    if (s) {
      HlasRadekVicekrat(kTabT_PSK, rs, j, pskK.Nahrazen(), "PSK");
      continue;
    }
    mn->SetNovyPrvekVzdy(ulozena);
    s = mn->GetAktualni();
    if (!s) throw EChybaZdroje(p.GetCeleOznaceni() + ": skupinu \"" + ulozena + "\" nelze založit.");
    thread_local TCteniSloupcu kSloupceTPsk{kTabT_PSK, {
        {"PSK_P0", 'R'}, {"PSK_V", 'R'}, {"PSK_P", 'R'},
        {"LES_URAD", 'I'}, {"SLT", 'S'}, {"LT", 'V'}, {"TER_TYP", 'S'}, {"PRIB_VZD", 'I'},
        {"KU_KOD", 'I'}, {"PSK_TEXT", 'S'}, {"KVAL_P", 'I'}, {"HOSP_ZP", 'I'}}};
    NastavVlText(*s, "PSK_Nactene", ulozena);
    kSloupceTPsk.Cti(*s, rs, j);
    klicPsk.back() = pskK.Hodnota;
    const db::TSqlResult& re = DotazUrovne("select * from T_ETAZ ", kKlicDUZ, klicPsk, 2);
    for (std::size_t k = 0; k < re.Rows.size(); ++k) {
      model::TEtazMN* emn = s->GetEtazMN();
      const TKlicSql etazK = KlicSql(re, k, "ETAZ", kTabT_ETAZ);
      // A storey is found by the designation the model keeps (its leading zero a blank): a row that
      // reads as a storey read before it ("01" beside "1") is never read beside it as a second.
      const std::string etaz = common::NormalizujCastBezNuly(etazK.Klic);
      const bool nova = NovyPrvekSql(*emn, etaz, etazK.Nahrazen());
      model::TEtaz* e = emn->GetAktualni();
      if (!e) throw EChybaZdroje(s->GetCeleOznaceni() + ": etáž \"" + etazK.Klic + "\" nelze založit.");
      if (!nova) {
        if (KlicOznaceniSql("ETAZ", VlText(*e, "ETAZ_nactene")) != KlicOznaceniSql("ETAZ", etazK.Klic))
          HlasRadekCtenyJako(kTabT_ETAZ, re, k, common::Trimmed(etaz));
        else
          HlasRadekVicekrat(kTabT_ETAZ, re, k, etazK.Nahrazen(), "ETAZ");
        continue;
      }
      NactiEtaz(*e, re, k, klicPsk, etazK);
    }
  }
  PojmenujSkupinyDUZ(p, klic);
  const db::TSqlResult& rz = DotazUrovne("select * from T_ZVS ", kKlicDUZ, klic, 2);
  if (!rz.Empty()) NastavVlText(p, "ZVL_STATUT", KlicSql(rz, 0, "ZVL_STATUT", kTabT_ZVS).Klic);
  const db::TSqlResult& rk = DotazUrovne("select * from T_KATEG ", kKlicDUZ, klic, 2, "PORADI");
  for (std::size_t j = 0; j < rk.Rows.size(); ++j) {
    model::TKategorie1MN* mn = p.GetKategorie1Mn();
    const TKlicSql kategorie = KlicSql(rk, j, "KATEGORIE", kTabT_KATEG);
    if (!NovyPrvekSql(*mn, kategorie.Klic, kategorie.Nahrazen())) {
      if (mn->GetAktualni()) HlasRadekVicekrat(kTabT_KATEG, rk, j, kategorie.Nahrazen(), "KATEGORIE");
      continue;
    }
    if (model::TKategorie1* k = mn->GetAktualni()) {
      k->SetRId(static_cast<std::int32_t>(CtiCeleSql(rk, j, "PORADI", kTabT_KATEG, kNejmensiCele32Sql, INT32_MAX).value_or(0)));
      NastavVlText(*k, "KATEGORIE", kategorie.Klic);
      thread_local TCteniSloupcu kSloupceTKategPorostu{kTabT_KATEG, {{"KAT_SPEC", 'I'}}};
      kSloupceTKategPorostu.Cti(p, rk, j);
    }
  }
  const db::TSqlResult& rb = DotazUrovne("select * from T_BZL ", kKlicDUZ, klic, 2);
  for (std::size_t j = 0; j < rb.Rows.size(); ++j) {
    model::TBezlesiMN* mn = p.GetBezlesiMN();
    if (!NovyPrvekSql(*mn, SloupecText(rb, j, "BZL"))) {
      if (mn->GetAktualni()) HlasRadekVicekrat(kTabT_BZL, rb, j);
      continue;
    }
    if (model::TBezlesi* b = mn->GetAktualni()) {
      thread_local TCteniSloupcu kSloupceTBzl{kTabT_BZL, {
          {"BZL", 'I'}, {"KU_KOD", 'I'}, {"BZL_P0", 'R', "Plocha0"}, {"BZL_V", 'R', "Vymera"},
          {"BZL_P", 'R', "Plocha"}, {"BZL_VYUZ", 'S'}, {"BZL_DRUH", 'S', "VYUZITI"}, {"LES_URAD", 'I'},
          {"KVAL_P", 'I'}}};
      kSloupceTBzl.Cti(*b, rb, j);
    }
  }
  const db::TSqlResult& rj = DotazUrovne("select * from T_JP", kKlicDUZ, klic, 2);
  for (std::size_t j = 0; j < rj.Rows.size(); ++j) {
    model::TJinyPozemekMN* mn = p.GetJinyPozemekMN();
    if (!NovyPrvekSql(*mn, SloupecText(rj, j, "JP"))) {
      if (mn->GetAktualni()) HlasRadekVicekrat(kTabT_JP, rj, j);
      continue;
    }
    if (model::TJinyPozemek* e = mn->GetAktualni()) {
      thread_local TCteniSloupcu kSloupceTJp{kTabT_JP, {
          {"JP", 'I'}, {"KU_KOD", 'I'}, {"LES_URAD", 'I'}, {"JP_P0", 'R', "Plocha0"},
          {"JP_V", 'R', "Vymera"}, {"JP_P", 'R', "Plocha"}, {"KVAL_P", 'I'},
          {"JP_DRUH", 'S', "VYUZITI"}, {"JP_VYUZ", 'S'}}};
      kSloupceTJp.Cti(*e, rj, j);
    }
  }
}

void TZdrojDUZ::NactiEtaz(model::TEtaz& e, const db::TSqlResult& r, std::size_t i, const db::TSqlParams& klicPsk,
                          const TKlicSql& etaz) {
  const std::string& nactene = etaz.Klic;
  NastavVlText(e, "ETAZ_nactene", nactene);
  e.SetETAZ(common::NormalizujCastBezNuly(nactene));
  thread_local TCteniSloupcu kSloupceTEtaz{kTabT_ETAZ, {
      {"ETAZ_PS", 'R'}, {"ETAZ_PP", 'R'}, {"HS", 'I'}, {"OBMYTI", 'I'}, {"OBN_DOBA", 'I'},
      {"POC_OBNOVY", 'I'}, {"MZD", 'S', "MZDs"}, {"VEK", 'I'}, {"ZAKM", 'I'}, {"HOSP_TV", 'S'},
      {"M_Z_ZASOBY", 'I'}, {"PRO_P", 'R'}, {"TV_P", 'R'}, {"TO_P", 'R'}, {"TVYB_P", 'R'},
      {"PRO_NAL", 'S'}, {"TV_NAL", 'S'}, {"TO_NAL", 'S'}, {"TO_DUVOD", 'S'}, {"TO_ZPUSOB", 'S'},
      {"TVYB_NAL", 'S'}, {"PRO_POC", 'I'}, {"TV_POC", 'I'}, {"M_TEZ_PROC", 'I'},
      {"ODVOZ_TEZ", 'S'}}};
  kSloupceTEtaz.Cti(e, r, i);
  // The storey keeps −1 as a felling percentage not given, read as the one computed: a given −1 comes
  // back so, which is named.
  if (const std::optional<std::int64_t> proc = CeleCisloSql(SloupecHodnota(r, i, "M_TEZ_PROC")); proc && *proc == -1)
    ui::OhlasHodnotu("ProcentoTezbySQL", "Tabulka T_ETAZ, sloupec M_TEZ_PROC, řádek " + KlicRadkuSql(kTabT_ETAZ, r, i) +
                                             ": hodnota -1 je v etáži značkou nezadaného procenta těžby; zpět se přečte "
                                             "vypočtené " + std::to_string(e.GetPROC_HS()) + ".");
  // Species, afforestation and damages are found under the storey's designation as stored.
  const PDUZ klicEt = SqlPridej(klicPsk, {etaz.Hodnota});
  const db::TSqlResult& rd = DotazUrovne("select * from T_DREVIN ", kKlicDUZ, klicEt, 2);
  TSloupecVysledku procSous(rd, "PROC_SOUS");
  PDUZ klicDr = klicEt;   // the storey's key and the species' (its code and share), for each species in turn
  klicDr.resize(klicEt.size() + 2);
  for (std::size_t j = 0; j < rd.Rows.size(); ++j) {
    model::TDrevinaMN* mn = e.GetDrevinaMN();
    const TKlicSql zkrK = KlicSql(rd, j, "DR_ZKR", kTabT_DREVIN);
    const std::string& zkr = zkrK.Klic;
    // Found by the code as the species keeps it (its setter normalises it: "SM" is "SM ").
    const bool nova = NovyPrvekSql(*mn, common::NormalizovanaZkratka(zkr), zkrK.Nahrazen());
    model::TDrevina* d = mn->GetAktualni();
    if (!d) throw EChybaZdroje(e.GetCeleOznaceni() + ": dřevinu \"" + zkr + "\" nelze založit.");
    if (!nova) {
      HlasRadekVicekrat(kTabT_DREVIN, rd, j, zkrK.Nahrazen(), "DR_ZKR");
      continue;
    }
    NastavVlText(*d, "DR_ZKR", zkr);
    thread_local TCteniSloupcu kSloupceTDrevin{kTabT_DREVIN, {
        {"PROC_SOUS", 'I'}, {"DR_PUVOD", 'S'}, {"ZAST", 'I'}, {"VYSKA", 'I'},
        {"TLOUSTKA", 'I'}, {"BON_A", 'I'}, {"GEN_KLAS", 'S'}, {"DR_ZAS_HA", 'I'},
        {"DR_ZAS_CEL", 'I'}, {"IMISE", 'S'}, {"DR_KVAL", 'S'}, {"DR_TV", 'I'}, {"DR_TO", 'I'},
        {"DR_TVYB", 'I'}, {"DR_ZAS_TAB", 'I', "ZAS_TAB_HA"}, {"BON_R", 'I'}}};
    kSloupceTDrevin.Cti(*d, rd, j);
    OhlasDrevinuSql(*d, rd, j, kTabT_DREVIN);
    // The stock form is stored as a number: 99 stands for "V", 0 for none.
    const std::int64_t vyb = CtiCeleSql(rd, j, "VYB_STR", kTabT_DREVIN).value_or(0);
    NastavVlText(*d, "VYB_STR", vyb == 99 ? "V" : vyb == 0 ? "" : std::to_string(vyb));
    klicDr[klicEt.size()] = zkrK.Hodnota;
    // The damages are found under the share as stored (a share that is no whole number was reported
    // by the list).
    const db::TValue& podil = procSous.Hodnota(j);
    const std::optional<std::int64_t> podilCislo = CeleCisloSql(podil);
    klicDr[klicEt.size() + 1] = podilCislo ? SqlInt(*podilCislo) : podil;
    const db::TSqlResult& rp = DotazUrovne("select * from T_POSKOZ", kKlicDUZ, klicDr, 2);
    TSloupecVysledku poskozD(rp, "POSKOZ_D");
    for (std::size_t k = 0; k < rp.Rows.size(); ++k) {
      model::TPoskozeniMN* pmn = d->GetPoskozeniMN();
      if (!NovyPrvekSql(*pmn, KlicPoskozeniSql(poskozD.Hodnota(k)))) {
        if (pmn->GetAktualni()) HlasRadekVicekrat(kTabT_POSKOZ, rp, k);
        continue;
      }
      if (model::TPoskozeni* s = pmn->GetAktualni()) {
        thread_local TCteniSloupcu kSloupceTPoskoz{kTabT_POSKOZ, {{"POSKOZ_D", 'I'}, {"POSKOZ_R", 'I'}}};
        kSloupceTPoskoz.Cti(*s, rp, k);
      }
    }
  }
  const db::TSqlResult& rz = DotazUrovne("select * from T_ZAL_DR", kKlicDUZ, klicEt, 2);
  for (std::size_t j = 0; j < rz.Rows.size(); ++j) {
    model::TZalesneniMN* mn = e.GetZalesneniMN();
    const TKlicSql zalDr = KlicSql(rz, j, "ZAL_DR", kTabT_ZAL_DR);
    if (!NovyPrvekSql(*mn, common::NormalizovanaZkratka(zalDr.Klic), zalDr.Nahrazen())) {
      if (mn->GetAktualni()) HlasRadekVicekrat(kTabT_ZAL_DR, rz, j, zalDr.Nahrazen(), "ZAL_DR");
      continue;
    }
    if (model::TZalesneni* z = mn->GetAktualni()) {
      NastavVlText(*z, "ZAL_DR", zalDr.Klic);
      thread_local TCteniSloupcu kSloupceTZalDr{kTabT_ZAL_DR, {{"ZAL_DR_P", 'I'}}};
      kSloupceTZalDr.Cti(*z, rz, j);
    }
  }
  thread_local TCteniSloupcu kSloupceTEtazZal{kTabT_ETAZ, {{"ZAL_DRUH", 'S'}, {"ZAL_P", 'R'}}};
  kSloupceTEtazZal.Cti(e, r, i);
  // The afforestation area is shared out over the storey's afforestation rows; a storey without them
  // keeps it as its own (ZAL_P_VUZ), which the writer writes back.
  if (e.GetZalesneniMN()->GetCount() == 0)
    if (const double plocha = db::TSqlResult::AsFloat(r.Value(i, "ZAL_P")); std::isfinite(plocha)) e.SetZAL_P_VUZ(plocha);
}

// --------------------------------------------------------------------------------------------- walk

void TZdrojDUZ::NaZacatekOddeleni() {
  ZapomenTvary();
  ZacniPruchod();
  FPruchod.clear();
  FNecitelne.clear();
  FDalsi = 0;
  FPruchodZalozen = true;
  const db::TSqlResult r = Dotaz("select LHC_ID, ODD from T_ODD\nwhere (LHC_ID=?)\norder by ODD", {SqlInt(FId)});
  for (std::size_t i = 0; i < r.Rows.size(); ++i) {
    const db::TValue& v = r.Value(i, "ODD");
    if (const std::optional<std::int32_t> odd = CeleCislo32Sql(v)) {
      // A number stored as a text ('053') is read by its value (the rows under it are asked for by the
      // text as stored); a number held twice is one compartment.
      if (std::any_of(FPruchod.begin(), FPruchod.end(), [&](const auto& c) { return c.first == *odd; })) {
        HlasRadekVicekrat(kTabT_ODD, r, i, true);
        continue;
      }
      FPruchod.emplace_back(*odd, v);
      continue;
    }
    if (std::find(FNecitelne.begin(), FNecitelne.end(), v) == FNecitelne.end()) FNecitelne.push_back(v);
    // A compartment row whose number is no number: none of its rows can be asked for.
    ui::ReportRowMessage("CisloOddeleniSQL", "Tabulka T_ODD, sloupec ODD, řádek " +
                                                 KlicRadkuSql({"LHC_ID", "ODD"}, {SqlInt(FId), v}) + ": hodnota " +
                                                 HodnotaProHlaseni(v) +
                                                 " není číslo oddělení (celé číslo do 32 bitů), oddělení se nenačte.");
  }
  // In the order of the numbers' values (a text '259' is ordered after 53).
  std::stable_sort(FPruchod.begin(), FPruchod.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The rows that hang under no row of the unit are read by no walk: named here.
  if (!JakoCtenar()) {
    Sirotci(kJednotkaDUZ, {SqlInt(FId)}, false);
    JednotkaZapsanaJinak({SqlInt(FId)}, false);
  }
}

// A stand's lands, groups, categories and special status hang under it also by its owner code.
const TStromSql& TZdrojDUZ::Strom() const {
  static const TStromSql strom{kTabulkyJednotkyDUZ,
                               {{"T_DIL", "T_ODD", 2},
                                {"T_POR", "T_DIL", 3},
                                {"T_PSK", "T_POR", 5},
                                {"T_ZVS", "T_POR", 5},
                                {"T_KATEG", "T_POR", 5},
                                {"T_BZL", "T_POR", 5},
                                {"T_JP", "T_POR", 5},
                                {"T_ETAZ", "T_PSK", 6},
                                {"T_DREVIN", "T_ETAZ", 7},
                                {"T_ZAL_DR", "T_ETAZ", 7},
                                {"T_POSKOZ", "T_DREVIN", 9}},
                               kKlicDUZ,
                               1,
                               2};
  return strom;
}

bool TZdrojDUZ::NactiDalsiOddeleni(model::TLHC& lhc) {
  if (!FPruchodZalozen) NaZacatekOddeleni();
  while (FDalsi < FPruchod.size()) {
    db::PauseAtLockStep("read a compartment");
    const auto& [odd, ulozene] = FPruchod[FDalsi++];
    model::TOddeleni* o = NactiOddeleni(odd, ulozene);
    if (!o) continue;   // deleted since the walk started
    lhc.GetOddeleniMN()->AddElement(o);
    return true;
  }
  // The rows of the compartments read that no query gave are named once the walk has asked for all.
  KonecPruchodu(kJednotkaDUZ, {SqlInt(FId)});
  return false;
}

bool TZdrojDUZ::NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) {
  const std::string c = common::BezMezer(cislo);
  if (!common::JeCislo(c)) {
    ui::Ui().ShowMessage("\"" + std::string(cislo) + "\" není číslo oddělení.", ui::TMessageKind::Warning);
    return false;
  }
  const std::int64_t odd = common::NaCeleCislo(c);
  model::TOddeleni* o = NactiOddeleni(odd, SqlInt(odd));
  // A number stored as a text ('053') is found by its value.
  for (const db::TValue& tvar : o ? std::vector<db::TValue>{} : JineTvaryCisla(odd))
    if ((o = NactiOddeleni(odd, tvar))) break;
  if (!o) return false;
  lhc.GetOddeleniMN()->AddElement(o);
  return true;
}

std::vector<std::string> TZdrojDUZ::SeznamCiselOddeleni() {
  const db::TSqlResult r = Dotaz("select ODD from T_ODD\nwhere (LHC_ID=?)\norder by ODD", {SqlInt(FId)});
  std::vector<std::string> out;
  // A number that is no number names no compartment (it is reported when the unit is read); one held
  // twice or in two forms (53 and '053') is one compartment.
  for (std::size_t i = 0; i < r.Rows.size(); ++i)
    if (const std::optional<std::int32_t> odd = CeleCislo32Sql(r.Value(i, "ODD"))) {
      std::string cislo = std::to_string(*odd);
      if (std::find(out.begin(), out.end(), cislo) == out.end()) out.push_back(std::move(cislo));
    }
  return out;
}

std::vector<db::TValue> TZdrojDUZ::JineTvaryCisla(std::int64_t odd) {
  const db::TSqlResult r = Dotaz("select distinct ODD from T_ODD\nwhere (LHC_ID=?)", {SqlInt(FId)});
  std::vector<db::TValue> out;
  for (std::size_t i = 0; i < r.Rows.size(); ++i) {
    const db::TValue& v = r.Value(i, "ODD");
    if (std::holds_alternative<std::int64_t>(v) || CeleCislo32Sql(v) != odd) continue;
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

bool TZdrojDUZ::MaOddeleni(std::string_view cislo) {
  const std::string c = common::BezMezer(cislo);
  if (!common::JeCislo(c)) return false;
  const db::TSqlResult r =
      Dotaz("Select count(*) from T_ODD\nwhere (LHC_ID=?)and(ODD=?)", {SqlInt(FId), SqlInt(common::NaCeleCislo(c))});
  return r.AsInteger(0, r.Columns.at(0).Name) > 0 || !JineTvaryCisla(common::NaCeleCislo(c)).empty();
}

std::vector<db::TValue> TZdrojDUZ::NenacteneOddeleni(std::optional<std::int64_t> cislo) {
  FPruchodZalozen = false;
  ProjdiJakoCtenar("DUZ", "LHC_ID " + std::to_string(FId), [this, cislo] {
    if (cislo) std::erase_if(FPruchod, [&cislo](const auto& c) { return c.first != *cislo; });
  });
  FPruchodZalozen = false;
  if (cislo) return {};
  for (const db::TValue& v : FNecitelne)
    ui::ReportRowMessage("OddeleniNenacteneDUZ", "Tabulka T_ODD, " + KlicRadkuSql({"LHC_ID", "ODD"}, {SqlInt(FId), v}) +
                                                     ": oddělení se nenačítá (jeho číslo není celé číslo do 32 bitů), "
                                                     "proto jeho řádky v databázi zůstávají, jak byly: nic z nich se "
                                                     "nesmaže.");
  return FNecitelne;
}

std::string TZdrojDUZ::BezNenactenych(const std::vector<db::TValue>& nenactene, db::TSqlParams& hodnoty) {
  std::string podminka;
  for (const db::TValue& odd : nenactene) {
    podminka += "and(not(ODD=?))";
    hodnoty.push_back(odd);
  }
  return podminka;
}

bool TZdrojDUZ::Smaz(std::int64_t odd) {
  NenacteneOddeleni(odd);
  const bool bylo = MaOddeleni(std::to_string(odd));
  // The rows of the number in every form it is stored in (53, and a text '053').
  std::vector<db::TValue> tvary = JineTvaryCisla(odd);
  tvary.insert(tvary.begin(), SqlInt(odd));
  // The rows of the compartment that hang under no row the reader reads stay, as those it never reads.
  TSirotciSql sirotci = SirotciOddeleni(kJednotkaDUZ, {SqlInt(FId)}, tvary);
  for (const db::TValue& tvar : tvary)
    for (const char* t : kTabulkyJednotkyDUZ) {
      PDUZ hodnoty = {SqlInt(FId), tvar};
      const auto& [bezSirotku, hodnotySirotku] = sirotci[t];
      hodnoty.insert(hodnoty.end(), hodnotySirotku.begin(), hodnotySirotku.end());
      Proved(std::string("delete from ") + t + "\nwhere (LHC_ID=?)and(ODD=?)" + bezSirotku, hodnoty);
    }
  return bylo;
}

bool TZdrojDUZ::SmazOddeleniDleCisla(std::string_view cislo) {
  ProZapis();
  const std::string c = common::BezMezer(cislo);
  if (!common::JeCislo(c)) return false;
  return Smaz(common::NaCeleCislo(c));
}

bool TZdrojDUZ::SmazOddeleni(model::TOddeleni& oddeleni) {
  ProZapis();
  return Smaz(oddeleni.GetODD());
}

bool TZdrojDUZ::UlozZnovuOddeleni(model::TOddeleni& oddeleni) {
  ProZapis();
  Smaz(oddeleni.GetODD());
  ZapisOddeleni(oddeleni);
  oddeleni.SetUlozeno(true);
  return true;
}

std::string TZdrojDUZ::OtiskJednotky() {
  // The header's rows of the identifier and of the code: the units a conversion checks before it writes.
  std::string otisk = OtiskTabulek({{"T_LHC", "select * from ZUR.T_LHC\nwhere (LHC_ID=?)or(LHC_KOD=?)\norder by LHC_ID, LHC_KOD"}},
                                   {SqlInt(FId), SqlInt(FKod)});
  std::vector<std::pair<std::string, std::string>> dotazy;
  for (const char* t : {"T_POSKOZ", "T_DREVIN", "T_ZAL_DR", "T_ETAZ", "T_PSK", "T_ZVS", "T_KATEG", "T_BZL", "T_JP",
                        "T_POR", "T_DIL", "T_ODD"})
    dotazy.push_back({t, std::string("select * from ") + t + "\nwhere (LHC_ID=?)"});
  return otisk + OtiskTabulek(dotazy, {SqlInt(FId)});
}

bool TZdrojDUZ::SmazVse(bool zeptat) {
  ProZapis();
  FPruchodZalozen = false;
  if (zeptat && !SeznamCiselOddeleni().empty()) {
    ui::TAnswer a = ui::TAnswer::Cancel;
    ZeptejSeBezDrzeni([&] {
      const ui::TQuestionKind druh(kOtazkaVymazatZdroj);
      a = ui::Ui().AskYesNoAll("Databáze DUZ obsahuje data LHC_KOD " + std::to_string(FKod) + ", LHC_ID " +
                               std::to_string(FId) + ". Smazat je?");
      return a != ui::TAnswer::Cancel;
    });
    if (a == ui::TAnswer::Cancel) throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
    if (a != ui::TAnswer::Yes && a != ui::TAnswer::YesToAll) return false;
  }
  // What the store never read stays: the compartments the walk cannot read, with everything under them.
  const std::vector<db::TValue> nenactene = NenacteneOddeleni(std::nullopt);
  // Nor do the rows that hang under no row the reader reads.
  const PDUZ jednotka = {SqlInt(FId)};
  const TSirotciSql sirotci = Sirotci(kJednotkaDUZ, jednotka);
  JednotkaZapsanaJinak(jednotka, true);
  for (const char* t : kTabulkyJednotkyDUZ) {
    db::TSqlParams hodnoty = jednotka;
    const std::string sql = std::string("delete from ") + t + "\nwhere " + kJednotkaDUZ +
                            BezNenactenych(nenactene, hodnoty) + sirotci.at(t).first;
    hodnoty.insert(hodnoty.end(), sirotci.at(t).second.begin(), sirotci.at(t).second.end());
    Proved(sql, hodnoty);
  }
  Proved("delete from ZUR.T_LHC\nwhere (LHC_KOD=?)and(LHC_ID=?)", {SqlInt(FKod), SqlInt(FId)});
  return true;
}

}  // namespace dozizi::stores::sql
