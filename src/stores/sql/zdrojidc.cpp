// zdrojidc.cpp — the IDC writer, reader and walk.
#include "stores/sql/zdrojidc.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "common/designations.h"
#include "common/forazur.h"
#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/calc/pravidla.h"
#include "model/codes/kody.h"
#include "model/levels/urovne.h"
#include "platform/db/tablelock.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

namespace {

using PIDC = db::TSqlParams;

// The INSERT lines of the IDC tables, as the SQL log shows them.
constexpr const char* kVlozLHC =
    "INSERT INTO LHC (LHC_KOD,LHC_KOD_ID,LHP_OD,LHP_DO,LHC_NAZ,KAVR_KOD,ETAT_TO,ETAT_TC,NAHRANO,PUVOD_DAT)";
constexpr const char* kVlozMAJETEK = "INSERT INTO MAJETEK (LHC_KOD,LHC_KOD_ID,MAJ_KOD,MAJ_DRUH,MAJ_NAZ)";
constexpr const char* kVlozPOROST =
    "INSERT INTO POROST (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,MAJ_KOD,LES_OBL,PAS_OHR,OLH,OR_UR1_KOD,OR_UR2_KOD,"
    "OR_UR3_KOD,HIST_ROZD,SDR_POR,POR_TEXT,HIST_LHC,HIST_LHPOD,KATEG_ST,DRUH_UZIV_ST,TER_SK_POR_ST)";
constexpr const char* kVlozPREKRYV =
    "INSERT INTO PREKRYV (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, KATEG_URC, KATEGORIE)";
constexpr const char* kVlozPS_V_KU = "INSERT INTO PS_V_KU ( LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, KU_KOD)";
constexpr const char* kVlozPOROST_SKUP =
    "INSERT INTO POROST_SKUP (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK,KVAL_P,LES_URAD,SLT,TER_TYP,PSK_P0,"
    "PSK_V,PSK_P,LT,PRIB_VZD,PSK_TEXT)";
constexpr const char* kVlozETAZ =
    "INSERT INTO ETAZ (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ,    HOSP_TV,ETAZ_PS,ETAZ_PP,VEK,ZAKM,"
    "HS,OBMYTI,OBN_DOBA,PRO_P,PRO_NAL,PRO_POC,TV_P,TV_NAL,TV_POC,TO_P,TO_DUVOD,TO_NAL,TVYB_P,TVYB_NAL,ZP_TEZ_ST,"
    "TER_TYP_ST,NALEH_ST)";
constexpr const char* kVlozDREVINA =
    "INSERT INTO DREVINA (LHC_KOD,LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ, DR_ZKR, DR_ID, DR_PUVOD, IMISE, "
    "GEN_KLAS, VYB_STR, ZAST, VYSKA, TLOUSTKA,BON_R, BON_A, DR_ZAS_HA, DR_ZAS_CEL, DR_KVAL, DR_TV, DR_TO, PODIL_TN, "
    "OBJ_SOUSI, PROC_SOUSI)";
constexpr const char* kVlozSKODY =
    "INSERT INTO SKODY (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ, DR_ZKR, DR_ID, POSKOZ_D, POSKOZ_R, "
    "POSKOZ_ST)";
constexpr const char* kVlozDREV_ZALES =
    "INSERT INTO DREV_ZALES (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ,ZAL_ID,ZAL_DR,ZAL_DRUH,ZAL_P,"
    "ZAL_DR_P)";
constexpr const char* kVlozBEZLESI =
    "INSERT INTO BEZLESI (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,BZL,BZL_ID,KVAL_P,KU_KOD,BZL_P0,BZL_V,BZL_P,BZL_DRUH,"
    "BZL_VYUZ)";
constexpr const char* kVlozJINE_POZ =
    "INSERT INTO JINE_POZ (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,JP,JP_ID,KU_KOD,MAJ_KOD,KVAL_P,DRUH_POZ,LES_URAD,JP_P0,"
    "JP_V,JP_P,JP_DRUH,JP_VYUZ)";

// The where lines of the level queries: the identifying columns up to the level's own.
constexpr const char* kKlicIDC[] = {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"};
// The tables of a unit's rows a store reads, in the order they are deleted (the rows below first).
constexpr const char* kTabulkyJednotkyIDC[] = {"SKODY",       "DREVINA", "DREV_ZALES", "ETAZ",     "PS_V_KU",
                                               "POROST_SKUP", "PREKRYV", "BEZLESI",    "JINE_POZ", "POROST"};
// The unit's rows, by its code and serial number.
constexpr const char* kJednotkaIDC = "(LHC_KOD=?)and(LHC_KOD_ID=?)";

// The selects of the tables the reader reads; a level's rows are asked by the select's text.
constexpr const char* kSelPOROST = "select * from POROST ";
constexpr const char* kSelPOROST_SKUP = "select * from POROST_SKUP ";
constexpr const char* kSelPREKRYV = "select * from PREKRYV ";
constexpr const char* kSelBEZLESI = "select * from BEZLESI ";
constexpr const char* kSelJINE_POZ = "select * from JINE_POZ ";
constexpr const char* kSelPS_V_KU = "select * from PS_V_KU ";
constexpr const char* kSelETAZ = "select * from ETAZ ";
constexpr const char* kSelDREVINA = "select * from DREVINA ";
constexpr const char* kSelSKODY = "select * from SKODY ";
constexpr const char* kSelDREV_ZALES = "select * from DREV_ZALES";

// The walk reads the tables ahead for the compartments of about this many stand rows at once: enough to
// ask each table a few dozen times less, few enough that a batch's rows are still in the cache when
// their compartment is read.
constexpr std::size_t kPorostuDavkyIDC = 64;

// The tables of the compartments read ahead: each asked by the key of the level above it (the
// compartment's for the stands), its rows asking the levels below by their own.
const std::vector<TTabulkaDavkySql>& TabulkyDavkyIDC();

// The tables the reader reads, with the columns of a row's key and the integer columns it takes into
// the model (its other integer columns are codes kept as texts, identifiers and orders).
const TTabulkaSql kTabLHC{"LHC", {"LHC_KOD", "LHC_KOD_ID"}, {"LHC_KOD", "LHC_KOD_ID", "ETAT_TO", "ETAT_TC"}};
const TTabulkaSql kTabPOROST{"POROST",
                             {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR"},
                             {"OR_UR1_KOD", "OR_UR2_KOD", "OR_UR3_KOD", "HIST_LHC", "DRUH_UZIV_ST"},
                             {"OR_UR1_KOD", "OR_UR2_KOD", "OR_UR3_KOD"},   // a level of 0 a store keeps as none
                             {"MAJ_KOD"}};
const TTabulkaSql kTabPREKRYV{"PREKRYV", {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "KATEGORIE"}};
const TTabulkaSql kTabPOROST_SKUP{"POROST_SKUP",
                                  {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "PSK"},
                                  {"KVAL_P", "LES_URAD", "PRIB_VZD"},
                                  {"KVAL_P", "LES_URAD"}};   // a 0 goes back as NULL
// The same, the group's terrain type (TER_TYP) among the codes read empty that are named: the writer looks
// an empty one up as 0 in the database's list of terrain types (TerTypVSeznamu) and writes 0 where the
// list has it, NULL where not. So a NULL or a blank goes back as given where the list has no 0, and as 0
// where it has one: then it is named.
const TTabulkaSql kTabPOROST_SKUP_TerTypNula{kTabPOROST_SKUP.Jmeno, kTabPOROST_SKUP.Klic, kTabPOROST_SKUP.Cele,
                                             kTabPOROST_SKUP.NullZpet, {"TER_TYP"}};
const TTabulkaSql kTabPS_V_KU{"PS_V_KU", {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "PSK", "KU_KOD"}, {"KU_KOD"}};
const TTabulkaSql kTabBEZLESI{"BEZLESI",
                              {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "BZL", "BZL_ID"},
                              {"BZL", "KVAL_P", "KU_KOD"}};
const TTabulkaSql kTabJINE_POZ{"JINE_POZ",
                               {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "JP", "JP_ID"},
                               {"JP", "KU_KOD", "KVAL_P", "LES_URAD"},
                               {},
                               {"DRUH_POZ"}};
const TTabulkaSql kTabETAZ{"ETAZ",
                           {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "PSK", "ETAZ"},
                           {"VEK", "ZAKM", "HS", "OBMYTI", "OBN_DOBA", "PRO_POC", "TV_POC", "ZP_TEZ_ST", "TER_TYP_ST",
                            "NALEH_ST"}};
const TTabulkaSql kTabDREVINA{"DREVINA",
                              {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                              {"VYB_STR", "ZAST", "VYSKA", "TLOUSTKA", "BON_R", "BON_A", "DR_ZAS_HA", "DR_ZAS_CEL",
                               "DR_TV", "DR_TO", "PROC_SOUSI"}};
const TTabulkaSql kTabSKODY{"SKODY",
                            {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "POSKOZ_D"},
                            {"POSKOZ_D", "POSKOZ_R", "POSKOZ_ST"}};
const TTabulkaSql kTabDREV_ZALES{"DREV_ZALES",
                                 {"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR", "PSK", "ETAZ", "ZAL_DR"},
                                 {"ZAL_DR_P"},
                                 {},
                                 {"ZAL_DRUH"}};

// The reader's fixed status texts, made once rather than for every row.
const std::string kStavPredPorostemIDC = "před načtením porostu ";
const std::string kStavPredSkupinouIDC = "Před načtením porostní skupiny ";
const std::string kStavPredKategoriiIDC = "Před načtením kategorie ";
const std::string kStavPredBezlesimIDC = "Před načtením bezlesi ";
const std::string kStavPredJinymiPozemkyIDC = "Před načtením jiných pozemků ";
const std::string kStavPredEtaziIDC = "pred načtením etáže ";

// The key of a POROST row (LHC_KOD … POR) as a report names it.
std::string KlicRadkuIDC(const db::TSqlParams& klic) {
  return KlicRadkuSql({"LHC_KOD", "LHC_KOD_ID", "ODD", "ODD_ID", "DIL", "POR"}, klic);
}

// The key of an element of a level appended to its parent's key while the element is read, and taken
// off again however the reading ends.
class TKlicUrovneIDC {
 public:
  explicit TKlicUrovneIDC(db::TSqlParams& klic) : FKlic(klic) { FKlic.emplace_back(); }
  ~TKlicUrovneIDC() { FKlic.pop_back(); }
  TKlicUrovneIDC(const TKlicUrovneIDC&) = delete;
  TKlicUrovneIDC& operator=(const TKlicUrovneIDC&) = delete;
  db::TValue& Hodnota() { return FKlic.back(); }

 private:
  db::TSqlParams& FKlic;
};

// A stand row whose compartment number or identifier is no 32-bit integer belongs to no compartment the
// walk can ask for: it is reported (table, column, row key) and skipped. False for such a row.
bool CisloOddeleniIDC(const db::TSqlResult& r, std::size_t i, std::int64_t kod, std::int64_t id, std::int32_t& odd,
                      std::int32_t& oddId) {
  const db::TValue& vOdd = SloupecHodnota(r, i, "ODD");
  const db::TValue& vId = SloupecHodnota(r, i, "ODD_ID");
  const std::optional<std::int32_t> o = CeleCislo32Sql(vOdd);
  const std::optional<std::int32_t> d = CeleCislo32Sql(vId);
  if (o && d) {
    odd = *o;
    oddId = *d;
    return true;
  }
  const char* sloupec = o ? "ODD_ID" : "ODD";
  const db::TValue& spatna = o ? vId : vOdd;
  ui::ReportRowMessage("CisloOddeleniSQL",
                       "Tabulka POROST, sloupec " + std::string(sloupec) + ", řádek " +
                           KlicRadkuIDC({SqlInt(kod), SqlInt(id), vOdd, vId, r.Value(i, "DIL"), r.Value(i, "POR")}) +
                           ": hodnota " + HodnotaProHlaseni(spatna) +
                           " není číslo oddělení (celé číslo do 32 bitů), porost se nenačte.");
  return false;
}

db::TValue DnesIDC() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return db::TValue(db::TDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday});
}

// The number of a non-forest or other land row under the stand: a value that is no whole number of 32
// bits (which the row's reading reports) numbers it 0.
std::int64_t CisloPrvkuIDC(const db::TValue& v) { return CeleCisloSql(v, kNejmensiCele32Sql, INT32_MAX).value_or(0); }

// The element of the number under the stand: a number taken already (a repeated row of the store) gets
// the first free letter a–z after it, so repeated rows stay apart.
template <class MN>
auto* PrvekCislaIDC(MN* mn, std::int64_t cislo) {
  std::string klic = std::to_string(cislo);
  mn->SetNovyPrvek(klic);
  for (char pismeno = 'a'; !mn->GetAktualni() && pismeno <= 'z'; ++pismeno) {
    klic = std::to_string(cislo) + pismeno;
    mn->SetNovyPrvek(klic);
  }
  return mn->GetAktualni();
}

const std::vector<TTabulkaDavkySql>& TabulkyDavkyIDC() {
  static const std::vector<TTabulkaDavkySql> t = {
      {kSelPOROST, kKlicIDC, 4, 6},           {kSelPOROST_SKUP, kKlicIDC, 6, 7},
      {kSelPREKRYV, kKlicIDC, 6, 0, "KATEG_URC"}, {kSelBEZLESI, kKlicIDC, 6, 0, "BZL_ID"},
      {kSelJINE_POZ, kKlicIDC, 6, 0, "JP_ID"},  {kSelPS_V_KU, kKlicIDC, 7, 0},
      {kSelETAZ, kKlicIDC, 7, 8},             {kSelDREVINA, kKlicIDC, 8, 9, "DR_ID"},
      {kSelSKODY, kKlicIDC, 9, 0},            {kSelDREV_ZALES, kKlicIDC, 8, 0, "ZAL_ID"}};
  return t;
}

// The columns of a list of every table the reader takes into the model.
std::vector<std::string> SloupceTabulekIDC(std::vector<const char*> TTabulkaSql::*seznam) {
  return CeleSloupceTabulek({&kTabLHC, &kTabPOROST, &kTabPOROST_SKUP, &kTabPS_V_KU, &kTabETAZ, &kTabDREVINA,
                             &kTabSKODY, &kTabDREV_ZALES, &kTabBEZLESI, &kTabJINE_POZ},
                            seznam);
}

}  // namespace

std::vector<std::string> CeleSloupceIDC() { return SloupceTabulekIDC(&TTabulkaSql::Cele); }

std::vector<std::string> SloupceSNullemZpetIDC() { return SloupceTabulekIDC(&TTabulkaSql::NullZpet); }

TZdrojIDC::TZdrojIDC(db::TSqlDatabase& db, TRezimOtevreni rezim, std::int64_t lhcKod, std::int64_t lhcKodId,
                     TDialektSQL dialekt)
    : TZdrojSql(db, rezim, lhcKod, lhcKodId, dialekt, "Databáze IDC není připojena.", 2, "LHC") {}

std::string TZdrojIDC::Umisteni() const {
  return "IDC LHC_KOD " + std::to_string(FKod) + ", LHC_KOD_ID " + std::to_string(FId);
}

// --------------------------------------------------------------------------------------------- header

void TZdrojIDC::NactiHlavicku(model::TLHC& lhc) {
  const db::TSqlResult r = Dotaz("select * from LHC \nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)", {SqlInt(FKod), SqlInt(FId)});
  if (r.Empty()) {
    for (const char* s : {"LHC_KOD", "LHC_KOD_ID", "ETAT_TO", "ETAT_TV"}) NastavVlCele(lhc, s, 0);
    for (const char* s : {"LHP_OD", "LHP_DO", "LHC_NAZ"}) NastavVlText(lhc, s, "");
    return;
  }
  thread_local TCteniSloupcu kSloupceLhc{kTabLHC, {{"LHC_KOD", 'I'}, {"LHC_KOD_ID", 'I'}, {"LHC_NAZ", 'S'}, {"ETAT_TO", 'I'}}};
  kSloupceLhc.Cti(lhc, r, 0);
  const std::string klic = KlicRadkuSql({"LHC_KOD", "LHC_KOD_ID"}, {SqlInt(FKod), SqlInt(FId)});
  for (const char* s : {"LHP_OD", "LHP_DO"}) CtiDatumSql(lhc, s, r, 0, s, "LHC", klic);
  // The thinning cut is what the whole cut leaves of the regeneration cut; without either it stays
  // empty (ETAT_TO was reported by the list).
  const std::optional<std::int64_t> tc = CtiCeleSql(r, 0, "ETAT_TC", kTabLHC, kNejmensiCele32Sql, INT32_MAX);
  const std::optional<std::int64_t> to = CeleCisloSql(SloupecHodnota(r, 0, "ETAT_TO"), kNejmensiCele32Sql, INT32_MAX);
  NastavVlCele(lhc, "ETAT_TV", tc && to ? *tc - *to : 0);
}

void TZdrojIDC::UlozHlavicku(model::TLHC& lhc) {
  ProZapis();
  if (FKlicZHlavicky) {
    FKod = VlCele(lhc, "LHC_KOD");
    FId = VlCele(lhc, "LHC_KOD_ID");
  } else {
    NastavVlCele(lhc, "LHC_KOD", FKod);
    NastavVlCele(lhc, "LHC_KOD_ID", FId);
  }
  FZapisovany = nullptr;
  const db::TValue kavr =
      VlText(lhc, "KAVR_KOD") == "0" && !db::IsNull(FKavrNahrazene) ? FKavrNahrazene : HodText(lhc, "KAVR_KOD");
  try {
    Proved(PrikazVlozeni(kVlozLHC, 10),
           {SqlInt(FKod), SqlInt(FId), DatumPrvku(lhc, "LHP_OD", "LHC"), DatumPrvku(lhc, "LHP_DO", "LHC"),
            HodText(lhc, "LHC_NAZ"), kavr, HodInt(lhc, "ETAT_TO"),
            SqlInt(VlCele(lhc, "ETAT_TV") + VlCele(lhc, "ETAT_TO")), DnesIDC(), HodText(lhc, "PUVOD_DAT")});
  } catch (const db::ESqlError& e) {
    std::throw_with_nested(EChybaZdroje(TextOdmitnuti("IDC", lhc, e)));
  }
}

void TZdrojIDC::NactiCiselniky(model::TLHC&) {}
void TZdrojIDC::UlozCiselniky(model::TLHC&, const TCiselnikyZapisu&) { ProZapis(); }

// --------------------------------------------------------------------------------------------- writer

void TZdrojIDC::PridejOddeleni(model::TOddeleni& oddeleni) {
  ProZapis();
  if (ui::StopRequested()) throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
  ZapisOddeleni(oddeleni);
  oddeleni.SetUlozeno(true);
}

void TZdrojIDC::ZapisOddeleni(model::TOddeleni& o) {
  FZapisovany = nullptr;
  try {
    ZapisRadkyOddeleni(o);
  } catch (const db::ESqlError& e) {
    // The first refused row ends the command (the caller rolls the session back), naming the row.
    std::throw_with_nested(EChybaZdroje(TextOdmitnuti("IDC", o, e)));
  }
}

void TZdrojIDC::ZapisRadkyOddeleni(model::TOddeleni& o) {
  const db::TValue odd = SqlInt(o.GetODD());
  const std::int32_t id = model::Id_z_Orgur(o);
  if (id == 0) {
    // 0 is the identifier of a compartment without levels; levels that give none were reported, and
    // the compartment is not written under an identifier that is not its own.
    model::TDilec* d = o.GetDilecMN()->GetCount() > 0 ? dynamic_cast<model::TDilec*>(o.GetDilecMN()->Get(0)) : nullptr;
    model::TPorost* p = d && d->GetPorostMN()->GetCount() > 0 ? dynamic_cast<model::TPorost*>(d->GetPorostMN()->Get(0)) : nullptr;
    if (p)
      for (int k = 0; k < p->GetOrg_UrovenMn()->GetCount() && k < 3; ++k)
        if (auto* u = dynamic_cast<model::TOrg_Uroven*>(p->GetOrg_UrovenMn()->Get(k)); u && u->GetORG_UROVEN() != 0)
          throw EChybaZdroje("Oddělení " + std::to_string(o.GetODD()) +
                             ": organizační úrovně nedávají identifikátor oddělení, oddělení se nezapíše.");
  }
  const db::TValue oddId = SqlInt(id);
  model::TDilecMN* dmn = o.GetDilecMN();
  for (int i = 0; i < dmn->GetCount(); ++i) {
    auto* d = dynamic_cast<model::TDilec*>(dmn->Get(i));
    if (!d || JenMistoDilceSql(*d)) continue;
    model::TPorostMN* pmn = d->GetPorostMN();
    for (int j = 0; j < pmn->GetCount(); ++j) {
      auto* p = dynamic_cast<model::TPorost*>(pmn->Get(j));
      if (!p || JenMistoPorostuSql(*p)) continue;
      ZapisPorost(*p, {SqlInt(FKod), SqlInt(FId), odd, oddId, SqlText(d->GetDIL()), SqlText(p->GetPOR())});
    }
  }
}

void TZdrojIDC::ZapisPorost(model::TPorost& p, const db::TSqlParams& klic) {
  const db::TValue majKod = SqlKod(VlText(p, "MAJ_KOD"));
  if (db::IsNull(majKod) || std::holds_alternative<std::string>(majKod))
    throw EChybaZdroje("Řádek " + OznaceniRadkuSql(p) + ": porost nemá platný kód majetku (MAJ_KOD \"" +
                       VlText(p, "MAJ_KOD") + "\"), do databáze IDC jej nelze uložit.");
  FZapisovany = &p;
  // The owner: a row 'nevyplněn' when the unit has none of that code yet.
  const db::TSqlResult n = Dotaz("Select count(*) from MAJETEK\nWHERE (LHC_KOD=?) and (LHC_KOD_ID=?) and (MAJ_KOD=?)",
                                 {SqlInt(FKod), SqlInt(FId), majKod});
  if (n.AsInteger(0, n.Columns.at(0).Name) == 0)
    Proved(PrikazVlozeni(kVlozMAJETEK, 4, ",'nevyplněn'"), {SqlInt(FKod), SqlInt(FId), majKod, HodInt(p, "MAJ_DRUH")});

  if (common::BezMezer(VlText(p, "SDR_POR")).empty()) NastavVlText(p, "SDR_POR", "N");
  model::TOrg_UrovenMN* org = p.GetOrg_UrovenMn();
  auto uroven = [&](int k) -> db::TValue {
    if (org->GetCount() <= k) return {};
    auto* u = dynamic_cast<model::TOrg_Uroven*>(org->Get(k));
    return u ? SqlInt(u->GetORG_UROVEN()) : db::TValue{};
  };
  Proved(PrikazVlozeni(kVlozPOROST, 21),
         SqlPridej(klic, {majKod, HodText(p, "LES_OBL"), HodText(p, "PAS_OHR"), HodText(p, "OLH_98"), uroven(0), uroven(1), uroven(2),
                  HodText(p, "HIST_ROZD"), HodText(p, "SDR_POR"), SqlText(PoznamkaProSql(p.GetPOR_TEXT()->Lines)), HodInt(p, "HIST_LHC"),
                  DatumPrvku(p, "HIST_LHPOD", "POROST"), HodText(p, "KATEG_ST"), HodInt(p, "DRUH_UZIV_ST"),
                  HodText(p, "TER_SK_POR_ST")}));

  model::TKategorie1MN* kat = p.GetKategorie1Mn();
  for (int i = 0; i < kat->GetCount(); ++i)
    if (auto* k = dynamic_cast<model::TKategorie1*>(kat->Get(i))) {
      FZapisovany = k;
      Proved(PrikazVlozeni(kVlozPREKRYV, 8), SqlPridej(klic, {SqlInt(i), SqlText(k->GetKATEGORIE())}));
    }

  model::TPorostniSkupinaMN* smn = p.GetPorostniSkupinaMN();
  for (int i = 0; i < smn->GetCount(); ++i)
    if (auto* s = dynamic_cast<model::TPorostniSkupina*>(smn->Get(i))) ZapisSkupinu(*s, klic);

  model::TBezlesiMN* bmn = p.GetBezlesiMN();
  for (int i = 0; i < bmn->GetCount(); ++i) {
    auto* b = dynamic_cast<model::TBezlesi*>(bmn->Get(i));
    if (!b) continue;
    FZapisovany = b;
    Proved(PrikazVlozeni(kVlozBEZLESI, 15),
           SqlPridej(klic, {SqlInt(b->GetBZL()), SqlInt(i), HodInt(*b, "KVAL_P"), HodInt(*b, "KU_KOD"), HodReal2(*b, "BZL_P0"),
                    HodReal2(*b, "BZL_V"), SqlReal(b->GetPlocha(), 2), HodText(*b, "BZL_DRUH"), HodText(*b, "BZL_VYUZ")}));
  }
  model::TJinyPozemekMN* jmn = p.GetJinyPozemekMN();
  for (int i = 0; i < jmn->GetCount(); ++i) {
    auto* j = dynamic_cast<model::TJinyPozemek*>(jmn->Get(i));
    if (!j) continue;
    FZapisovany = j;
    Proved(PrikazVlozeni(kVlozJINE_POZ, 18),
           SqlPridej(klic, {SqlInt(j->GetJP()), SqlInt(i), HodInt(*j, "KU_KOD"), majKod, HodInt(*j, "KVAL_P"),
                    SqlCislo(VlText(*j, "DRUH_POZ")), HodInt(*j, "LES_URAD"), HodReal2(*j, "JP_P0"), HodReal2(*j, "JP_V"),
                    SqlReal(j->GetPlocha(), 2), HodText(*j, "JP_DRUH"), HodText(*j, "JP_VYUZ")}));
  }
}

void TZdrojIDC::ZapisSkupinu(model::TPorostniSkupina& s, const db::TSqlParams& klicPor) {
  StavSql("Ukladam do idc " + s.GetCeleOznaceni());
  FZapisovany = &s;
  const PIDC klic = SqlPridej(klicPor, {SqlText(s.GetPSK())});
  Proved(PrikazVlozeni(kVlozPS_V_KU, 8), SqlPridej(klic, {HodInt(s, "KU_KOD")}));
  // The terrain type: as found in TER_TYPY, else null (a blank one is looked up as 0).
  const db::TValue terTyp = SqlKod(common::BezMezerNeboNula(VlText(s, "TER_TYP")));
  const db::TValue terTypHodnota = TerTypVSeznamu(terTyp) ? terTyp : db::TValue{};
  Proved(PrikazVlozeni(kVlozPOROST_SKUP, 17),
         SqlPridej(klic, {SqlIntNeboNull(VlCele(s, "KVAL_P")), SqlIntNeboNull(VlCele(s, "LES_URAD")), HodText(s, "SLT"),
                  terTypHodnota, HodReal2(s, "PSK_P0"), HodReal2(s, "PSK_V"), SqlReal(s.GetPlocha(), 2), HodText(s, "LT"),
                  HodInt(s, "PRIB_VZD"), HodText(s, "PSK_TEXT")}));
  model::TEtazMN* emn = s.GetEtazMN();
  for (int i = 0; i < emn->GetCount(); ++i) {
    auto* e = dynamic_cast<model::TEtaz*>(emn->Get(i));
    if (!e) continue;
    FZapisovany = e;
    const PIDC klicEt = SqlPridej(klic, {SqlText(e->GetETAZ())});
    Proved(PrikazVlozeni(kVlozETAZ, 30),
           SqlPridej(klicEt, {HodText(*e, "HOSP_TV"), HodReal2(*e, "ETAZ_PS"), HodReal2(*e, "ETAZ_PP"), HodInt(*e, "VEK"), HodInt(*e, "ZAKM"),
                      HodInt(*e, "HS"), HodInt(*e, "OBMYTI"), HodInt(*e, "OBN_DOBA"), HodReal2(*e, "PRO_P"),
                      SqlTrim(VlText(*e, "PRO_NAL")), HodInt(*e, "PRO_POC"), HodReal2(*e, "TV_P"),
                      SqlTrim(VlText(*e, "TV_NAL")), HodInt(*e, "TV_POC"), HodReal2(*e, "TO_P"),
                      SqlCislo(VlText(*e, "TO_DUVOD")), SqlTrim(VlText(*e, "TO_NAL")), HodReal2(*e, "TVYB_P"),
                      SqlTrim(VlText(*e, "TVYB_NAL")), HodInt(*e, "ZP_TEZ_ST"), HodInt(*e, "TER_TYP_ST"),
                      HodInt(*e, "NALEH_ST")}));
    model::TDrevinaMN* dmn = e->GetDrevinaMN();
    for (int k = 0; k < dmn->GetCount(); ++k) {
      auto* d = dynamic_cast<model::TDrevina*>(dmn->Get(k));
      if (!d) continue;
      FZapisovany = d;
      const PIDC klicDr = SqlPridej(klicEt, {HodText(*d, "DR_ZKR"), SqlInt(k)});
      Proved(PrikazVlozeni(kVlozDREVINA, 27),
             SqlPridej(klicDr, {HodText(*d, "DR_PUVOD"), HodText(*d, "IMISE"), HodText(*d, "GEN_KLAS"), HodInt(*d, "VYB_STRInt"),
                        HodInt(*d, "ZAST"), HodInt(*d, "VYSKA"), HodInt(*d, "TLOUSTKA"), HodInt(*d, "BON_R"), HodInt(*d, "BON_A"),
                        HodInt(*d, "DR_ZAS_HA"), HodInt(*d, "DR_ZAS_CEL"), HodText(*d, "DR_KVAL"), HodInt(*d, "DR_TV"),
                        HodInt(*d, "DR_TO"), SqlInt(0), HodInt(*d, "OBJ_SOUS"), HodInt(*d, "PROC_SOUS")}));
      model::ZrusDuplicitniPoskozeni(*d->GetPoskozeniMN());
      ZapisSkody(*d, klicDr);
    }
    model::TZalesneniMN* zmn = e->GetZalesneniMN();
    for (int k = 0; k < zmn->GetCount(); ++k) {
      auto* z = dynamic_cast<model::TZalesneni*>(zmn->Get(k));
      if (!z) continue;
      FZapisovany = z;
      Proved(PrikazVlozeni(kVlozDREV_ZALES, 13),
             SqlPridej(klicEt, {SqlInt(k), HodText(*z, "ZAL_DR"), SqlCislo(VlText(*z, "ZAL_DRUH")), HodReal2(*z, "ZAL_P"),
                        HodInt(*z, "ZAL_DR_P")}));
    }
  }
  StavSql(" provedeno ");
}

void TZdrojIDC::ZapisSkody(model::TDrevina& d, const db::TSqlParams& klicDr) {
  model::TPoskozeniMN* mn = d.GetPoskozeniMN();
  for (int i = 0; i < mn->GetCount(); ++i) {
    auto* s = dynamic_cast<model::TPoskozeni*>(mn->Get(i));
    if (!s) continue;
    FZapisovany = s;
    if (VlCele(*s, "POSKOZ_R") > 99) NastavVlCele(*s, "POSKOZ_R", 99);
    const std::int64_t druh = VlCele(*s, "POSKOZ_D");
    const bool stejny = druh == VlCele(*s, "POSKOZ_ST");
    auto hodnoty = [&](std::int64_t zaStupen) {
      return SqlPridej(klicDr, {SqlInt(stejny ? zaStupen : druh), HodInt(*s, "POSKOZ_R"), HodInt(*s, "POSKOZ_ST")});
    };
    const std::string sql = PrikazVlozeni(kVlozSKODY, 13);
    // The first attempt may be refused without a trace; the second one decides.
    try {
      if (FSledovani) FSledovani(sql, hodnoty(98));
      ProZapis().Execute(PrikazProDialekt(sql, FDialekt), hodnoty(98));
      continue;
    } catch (const db::ESqlError&) {
    }
    Proved(sql, hodnoty(99));
  }
}

// --------------------------------------------------------------------------------------------- reader

model::TOddeleni* TZdrojIDC::NactiOddeleniZIDC(const db::TSqlResult& porosty, std::size_t& radek) {
  const TNoveOddeleni nove(*this);
  auto o = std::make_unique<model::TOddeleni>();
  bool prvni = true;   // no row taken yet (a compartment numbered 0 is a compartment like any other)
  std::int64_t odd = 0, oddId = 0;
  for (; radek < porosty.Rows.size(); ++radek) {
    std::int32_t rOdd = 0, rId = 0;
    if (!CisloOddeleniIDC(porosty, radek, FKod, FId, rOdd, rId)) continue;
    if (!prvni && (rOdd != odd || rId != oddId)) break;
    StavSql(kStavPredPorostemIDC);
    if (prvni) {
      prvni = false;
      odd = rOdd;
      oddId = rId;
      o->SetName(std::to_string(odd));
      o->SetODD(static_cast<std::int32_t>(odd));
      o->SetRId(static_cast<std::int32_t>(oddId));
    }
    // The keys as the model takes them (a NUL byte a blank, named); the levels below are asked by
    // the keys as the row holds them.
    const TKlicSql dilK = KlicSql(porosty, radek, "DIL", kTabPOROST);
    const std::string& dil = dilK.Klic;
    model::TDilecMN* dmn = o->GetDilecMN();
    // A subcompartment written another way ("a " beside "a") is that subcompartment: its stands are read
    // into it (each asked for by its own row's key).
    const bool jinak = KlicJinehoPrvkuSql(*dmn, dil);
    if (jinak && dilK.Nahrazen()) {
      HlasRadekVicekrat(kTabPOROST, porosty, radek, true, "DIL");
      continue;
    }
    if (!jinak) dmn->SetNovyNeboAktualniPrvek(dil);
    model::TDilec* d = dmn->GetAktualni();
    if (!d) throw EChybaZdroje("ODD " + std::to_string(odd) + ": dílec \"" + dil + "\" nelze založit.");
    if (!jinak) d->SetDIL(dil);
    const TKlicSql porK = KlicSql(porosty, radek, "POR", kTabPOROST);
    const std::string& por = porK.Klic;
    model::TPorostMN* pmn = d->GetPorostMN();
    const bool novy = NovyPrvekSql(*pmn, por, porK.Nahrazen());
    model::TPorost* p = pmn->GetAktualni();
    if (!p) throw EChybaZdroje(d->GetCeleOznaceni() + ": porost \"" + por + "\" nelze založit.");
    if (!novy) {
      HlasRadekVicekrat(kTabPOROST, porosty, radek, porK.Nahrazen(), "POR");
      continue;
    }
    StavSql({"načten porost ", p->GetCeleOznaceni()});
    // The stand's key, in the room of the stand before (and of the levels below it). The levels below
    // are asked by the compartment's number and identifier as the stand's row holds them (a number
    // kept as a text, '053', is found as that text).
    db::TSqlParams& klic = FKlicCteni;
    klic.resize(6);
    klic[0] = SqlInt(FKod);
    klic[1] = SqlInt(FId);
    klic[2] = SloupecHodnota(porosty, radek, "ODD");
    klic[3] = SloupecHodnota(porosty, radek, "ODD_ID");
    klic[4] = dilK.Hodnota;
    klic[5] = porK.Hodnota;
    NastavVlText(*p, "POR", por);
    NactiPorost(*p, porosty, radek, klic);
  }
  return prvni ? nullptr : o.release();
}

void TZdrojIDC::NactiPorost(model::TPorost& p, const db::TSqlResult& r, std::size_t i, db::TSqlParams& klic) {
  thread_local TCteniSloupcu kSloupcePorost{kTabPOROST, {
      {"MAJ_KOD", 'S'}, {"LES_OBL", 'S'}, {"PAS_OHR", 'S'}, {"OLH", 'S', "OLH_98"},
      {"HIST_ROZD", 'S'}, {"HIST_LHC", 'I'}, {"KATEG_ST", 'S'}, {"DRUH_UZIV_ST", 'I'},
      {"TER_SK_POR_ST", 'S'}}};
  kSloupcePorost.Cti(p, r, i);
  CtiDatumSql(p, "HIST_LHPOD", r, i, "HIST_LHPOD", "POROST", [&klic] { return KlicRadkuIDC(klic); });
  model::TOrg_UrovenMN* org = p.GetOrg_UrovenMn();
  const char* kody[] = {"OR_UR1_KOD", "OR_UR2_KOD", "OR_UR3_KOD"};
  for (int k = 0; k < 3; ++k) {
    if (org->GetCount() < k + 1) org->SetNovyPrvek(SloupecText(r, i, kody[k]));
    if (auto* u = dynamic_cast<model::TOrg_Uroven*>(org->Get(k))) NastavVlCele(*u, "ORG_UROVEN", CtiCeleSql(r, i, kody[k], kTabPOROST, kNejmensiCele32Sql, INT32_MAX).value_or(0));
  }
  PridejRadkyPoznamkySql(p.GetPOR_TEXT()->Lines, SloupecText(r, i, "POR_TEXT", kTabPOROST));
  // The stand's designations lead the texts of everything read under it; reading what lies under it
  // changes neither, so they are made once here instead of walking up the owners for every row.
  const std::string oznaceni = p.GetCeleOznaceni();
  std::string kratce;
  bool maKratce = false;
  const auto oznaceniKratce = [&]() -> const std::string& {
    if (!maKratce) {
      kratce = p.GetCeleOznaceniKratce();
      maKratce = true;
    }
    return kratce;
  };
  StavSql({"načteny polozky porostu ", oznaceni});

  const db::TSqlResult& sk = DotazUrovne(kSelPOROST_SKUP, kKlicIDC, klic, 4);
  for (std::size_t j = 0; j < sk.Rows.size(); ++j) {
    StavSql(kStavPredSkupinouIDC);
    model::TPorostniSkupinaMN* mn = p.GetPorostniSkupinaMN();
    TKlicSql skupinaK = KlicSql(sk, j, "PSK", kTabPOROST_SKUP);
    const std::string& skupina = skupinaK.Klic;
    const bool nova = NovyPrvekSql(*mn, skupina, skupinaK.Nahrazen());
    model::TPorostniSkupina* s = mn->GetAktualni();
    if (!s) throw EChybaZdroje(p.GetCeleOznaceni() + ": skupinu \"" + skupina + "\" nelze založit.");
    if (!nova) {
      HlasRadekVicekrat(kTabPOROST_SKUP, sk, j, skupinaK.Nahrazen(), "PSK");
      continue;
    }
    NastavVlText(*s, "PSK", skupina);
    TKlicUrovneIDC klicSk(klic);   // the stand's key and the group's
    klicSk.Hodnota() = std::move(skupinaK.Hodnota);
    NactiSkupinu(*s, sk, j, klic, oznaceni);
    StavSql({"načtena porostní skupina ", oznaceni, " Skup: ", s->GetPSK()});
  }
  const db::TSqlResult& kat = DotazUrovne(kSelPREKRYV, kKlicIDC, klic, 4, "KATEG_URC");
  for (std::size_t j = 0; j < kat.Rows.size(); ++j) {
    StavSql(kStavPredKategoriiIDC);
    model::TKategorie1MN* mn = p.GetKategorie1Mn();
    const TKlicSql kategorie = KlicSql(kat, j, "KATEGORIE", kTabPREKRYV);
    if (!NovyPrvekSql(*mn, kategorie.Klic, kategorie.Nahrazen())) {
      if (mn->GetAktualni()) HlasRadekVicekrat(kTabPREKRYV, kat, j, kategorie.Nahrazen(), "KATEGORIE");
      continue;
    }
    if (model::TKategorie1* k = mn->GetAktualni()) {
      CtiPoradiSql(kat, j, "KATEG_URC", kTabPREKRYV);   // the first category is the stand's main one
      NastavVlText(*k, "KATEGORIE", kategorie.Klic);
      StavSql({"načtena kategorie ", oznaceniKratce(), " Ktg: ", k->GetKATEGORIE()});
    }
  }
  // A land row is the number and its place (BZL and BZL_ID, JP and JP_ID): rows of one number in other
  // places stay apart, a row of the same number and place stored again is read once.
  std::vector<std::pair<std::string, std::string>> mista;
  const auto jizPrecten = [&mista](const db::TValue& cislo, const db::TValue& misto) {
    std::pair<std::string, std::string> m(HodnotaProHlaseni(cislo), HodnotaProHlaseni(misto));
    if (std::find(mista.begin(), mista.end(), m) != mista.end()) return true;
    mista.push_back(std::move(m));
    return false;
  };
  const db::TSqlResult& bzl = DotazUrovne(kSelBEZLESI, kKlicIDC, klic, 4, "BZL_ID");
  TSloupecVysledku cisloBzl(bzl, "BZL");
  for (std::size_t j = 0; j < bzl.Rows.size(); ++j) {
    StavSql(kStavPredBezlesimIDC);
    if (jizPrecten(cisloBzl.Hodnota(j), SloupecHodnota(bzl, j, "BZL_ID"))) {
      HlasRadekVicekrat(kTabBEZLESI, bzl, j);
      continue;
    }
    if (model::TBezlesi* b = PrvekCislaIDC(p.GetBezlesiMN(), CisloPrvkuIDC(cisloBzl.Hodnota(j)))) {
      const std::string jmeno = b->GetName();
      CtiPoradiSql(bzl, j, "BZL_ID", kTabBEZLESI);
      thread_local TCteniSloupcu kSloupceBezlesi{kTabBEZLESI, {
          {"BZL", 'I'}, {"KVAL_P", 'I'}, {"KU_KOD", 'I'}, {"BZL_P0", 'R'}, {"BZL_V", 'R'},
          {"BZL_P", 'R'}, {"BZL_DRUH", 'S'}, {"BZL_VYUZ", 'S'}}};
      kSloupceBezlesi.Cti(*b, bzl, j);
      b->SetName(jmeno);   // the number's setter names it by the bare number
      StavSql("načteno bezlesí " + oznaceniKratce() + " Bezlesí: " + std::to_string(b->Cislo()));
    }
  }
  const db::TSqlResult& jp = DotazUrovne(kSelJINE_POZ, kKlicIDC, klic, 4, "JP_ID");
  TSloupecVysledku cisloJp(jp, "JP");
  mista.clear();
  for (std::size_t j = 0; j < jp.Rows.size(); ++j) {
    StavSql(kStavPredJinymiPozemkyIDC);
    if (jizPrecten(cisloJp.Hodnota(j), SloupecHodnota(jp, j, "JP_ID"))) {
      HlasRadekVicekrat(kTabJINE_POZ, jp, j);
      continue;
    }
    if (model::TJinyPozemek* e = PrvekCislaIDC(p.GetJinyPozemekMN(), CisloPrvkuIDC(cisloJp.Hodnota(j)))) {
      const std::string jmeno = e->GetName();
      CtiPoradiSql(jp, j, "JP_ID", kTabJINE_POZ);
      thread_local TCteniSloupcu kSloupceJinePoz{kTabJINE_POZ, {
          {"JP", 'I'}, {"KU_KOD", 'I'}, {"KVAL_P", 'I'}, {"DRUH_POZ", 'S'}, {"LES_URAD", 'I'},
          {"JP_P0", 'R'}, {"JP_V", 'R'}, {"JP_P", 'R'}, {"JP_DRUH", 'S'}, {"JP_VYUZ", 'S'}}};
      kSloupceJinePoz.Cti(*e, jp, j);
      e->SetName(jmeno);
      StavSql("načten jiný pozemek " + oznaceniKratce() + " JinPoz: " + std::to_string(e->Cislo()));
    }
  }
}

bool TZdrojIDC::TerTypVSeznamu(const db::TValue& terTyp) {
  const db::TSqlResult n = Dotaz("Select count(*) from TER_TYPY\nWHERE (TER_TYP=?)", {terTyp});
  return n.AsInteger(0, n.Columns.at(0).Name) != 0;
}

void TZdrojIDC::NactiSkupinu(model::TPorostniSkupina& s, const db::TSqlResult& r, std::size_t i,
                             db::TSqlParams& klic, const std::string& oznaceniPorostu) {
  const auto sloupce = [](const TTabulkaSql& t) {
    return TCteniSloupcu{t, {{"KVAL_P", 'I'}, {"LES_URAD", 'I'}, {"SLT", 'S'}, {"TER_TYP", 'S'}, {"PSK_P0", 'R'}, {"PSK_V", 'R'},
                             {"PSK_P", 'R'}, {"LT", 'V'}, {"PRIB_VZD", 'I'}, {"PSK_TEXT", 'S'}}};
  };
  thread_local TCteniSloupcu kSloupcePorostSkup = sloupce(kTabPOROST_SKUP);
  thread_local TCteniSloupcu kSloupcePorostSkupTerTypNula = sloupce(kTabPOROST_SKUP_TerTypNula);
  // Asked once a reading: a database without the list keeps no terrain type but NULL.
  if (!FPrazdnyTerTypNaNulu) {
    try {
      FPrazdnyTerTypNaNulu = TerTypVSeznamu(db::TValue(std::int64_t{0}));
    } catch (const db::ESqlError&) {
      FPrazdnyTerTypNaNulu = false;
    }
  }
  (*FPrazdnyTerTypNaNulu ? kSloupcePorostSkupTerTypNula : kSloupcePorostSkup).Cti(s, r, i);
  // The group's cadastral area.
  const db::TSqlResult& ku = DotazUrovne(kSelPS_V_KU, kKlicIDC, klic, 4);
  if (!ku.Empty()) NastavVlCele(s, "KU_KOD", CtiCeleSql(ku, 0, "KU_KOD", kTabPS_V_KU, kNejmensiCele32Sql, INT32_MAX).value_or(0));
  const db::TSqlResult& et = DotazUrovne(kSelETAZ, kKlicIDC, klic, 4);
  const std::string oznaceni = et.Rows.empty() ? std::string() : oznaceniPorostu + " Skup: " + s.GetPSK();
  for (std::size_t j = 0; j < et.Rows.size(); ++j) {
    StavSql(kStavPredEtaziIDC);
    model::TEtazMN* mn = s.GetEtazMN();
    TKlicSql etazK = KlicSql(et, j, "ETAZ", kTabETAZ);
    const std::string& oznaceniEtaze = etazK.Klic;
    const bool nova = NovyPrvekSql(*mn, oznaceniEtaze, etazK.Nahrazen());
    model::TEtaz* e = mn->GetAktualni();
    if (!e) throw EChybaZdroje(s.GetCeleOznaceni() + ": etáž \"" + oznaceniEtaze + "\" nelze založit.");
    if (!nova) {
      HlasRadekVicekrat(kTabETAZ, et, j, etazK.Nahrazen(), "ETAZ");
      continue;
    }
    NastavVlText(*e, "ETAZ", oznaceniEtaze);
    TKlicUrovneIDC klicEt(klic);   // the group's key and the storey's
    klicEt.Hodnota() = std::move(etazK.Hodnota);
    NactiEtaz(*e, et, j, klic);
    StavSql({"načtena etáž ", oznaceni, " Etáž: ", e->GetETAZ()});
  }
}

void TZdrojIDC::NactiEtaz(model::TEtaz& e, const db::TSqlResult& r, std::size_t i, db::TSqlParams& klic) {
  thread_local TCteniSloupcu kSloupceEtaz{kTabETAZ, {
      {"HOSP_TV", 'S'},  {"ETAZ_PS", 'R'},   {"ETAZ_PP", 'R'},
      {"VEK", 'I'},      {"ZAKM", 'I'},     {"HS", 'I'},        {"OBMYTI", 'I'},
      {"OBN_DOBA", 'I'}, {"PRO_P", 'R'},    {"PRO_NAL", 'S'},   {"PRO_POC", 'I'},
      {"TV_P", 'R'},     {"TV_NAL", 'S'},   {"TV_POC", 'I'},    {"TO_P", 'R'},
      {"TO_DUVOD", 'S'}, {"TO_NAL", 'S'},   {"TVYB_P", 'R'},    {"TVYB_NAL", 'S'},
      {"ZP_TEZ_ST", 'I'}, {"TER_TYP_ST", 'I'}, {"NALEH_ST", 'I'}}};
  kSloupceEtaz.Cti(e, r, i);
  const db::TSqlResult& dr = DotazUrovne(kSelDREVINA, kKlicIDC, klic, 4, "DR_ID");
  for (std::size_t j = 0; j < dr.Rows.size(); ++j) {
    model::TDrevinaMN* mn = e.GetDrevinaMN();
    const TKlicSql zkrK = KlicSql(dr, j, "DR_ZKR", kTabDREVINA);
    const std::string& zkr = zkrK.Klic;
    // Found by the code as the species keeps it (its setter normalises it: "SM" is "SM ").
    const bool nova = NovyPrvekSql(*mn, common::NormalizovanaZkratka(zkr), zkrK.Nahrazen());
    model::TDrevina* d = mn->GetAktualni();
    if (!d) throw EChybaZdroje(e.GetCeleOznaceni() + ": dřevinu \"" + zkr + "\" nelze založit.");
    if (!nova) {
      HlasRadekVicekrat(kTabDREVINA, dr, j, zkrK.Nahrazen(), "DR_ZKR");
      continue;
    }
    NastavVlText(*d, "DR_ZKR", zkr);
    CtiPoradiSql(dr, j, "DR_ID", kTabDREVINA);
    thread_local TCteniSloupcu kSloupceDrevina{kTabDREVINA, {
        {"DR_PUVOD", 'S'}, {"IMISE", 'S'}, {"GEN_KLAS", 'S'}, {"ZAST", 'I'},
        {"VYSKA", 'I'}, {"TLOUSTKA", 'I'}, {"BON_R", 'I'}, {"BON_A", 'I'}, {"DR_ZAS_HA", 'I'},
        {"DR_ZAS_CEL", 'I'}, {"DR_KVAL", 'S'}, {"DR_TV", 'I'}, {"DR_TO", 'I'},
        {"PROC_SOUSI", 'I', "PROC_SOUS"}}};
    kSloupceDrevina.Cti(*d, dr, j);
    OhlasDrevinuSql(*d, dr, j, kTabDREVINA);
    // The stock form is stored as a number: 99 stands for "V", 0 for none.
    const std::int64_t vyb = CtiCeleSql(dr, j, "VYB_STR", kTabDREVINA).value_or(0);
    NastavVlText(*d, "VYB_STR", vyb == 99 ? "V" : vyb == 0 ? "" : std::to_string(vyb));
    TKlicUrovneIDC klicDr(klic);   // the storey's key and the species'
    klicDr.Hodnota() = zkrK.Hodnota;
    const db::TSqlResult& sk = DotazUrovne(kSelSKODY, kKlicIDC, klic, 4);
    TSloupecVysledku poskozD(sk, "POSKOZ_D");
    for (std::size_t k = 0; k < sk.Rows.size(); ++k) {
      model::TPoskozeniMN* pmn = d->GetPoskozeniMN();
      if (!NovyPrvekSql(*pmn, KlicPoskozeniSql(poskozD.Hodnota(k)))) {
        if (pmn->GetAktualni()) HlasRadekVicekrat(kTabSKODY, sk, k);
        continue;
      }
      if (model::TPoskozeni* s = pmn->GetAktualni()) {
        thread_local TCteniSloupcu kSloupceSkody{kTabSKODY, {{"POSKOZ_D", 'I'}, {"POSKOZ_R", 'I'}, {"POSKOZ_ST", 'I'}}};
        kSloupceSkody.Cti(*s, sk, k);
      }
    }
  }
  const db::TSqlResult& zal = DotazUrovne(kSelDREV_ZALES, kKlicIDC, klic, 4, "ZAL_ID");
  for (std::size_t j = 0; j < zal.Rows.size(); ++j) {
    model::TZalesneniMN* mn = e.GetZalesneniMN();
    const TKlicSql zalDr = KlicSql(zal, j, "ZAL_DR", kTabDREV_ZALES);
    if (!NovyPrvekSql(*mn, common::NormalizovanaZkratka(zalDr.Klic), zalDr.Nahrazen())) {
      if (mn->GetAktualni()) HlasRadekVicekrat(kTabDREV_ZALES, zal, j, zalDr.Nahrazen(), "ZAL_DR");
      continue;
    }
    if (model::TZalesneni* z = mn->GetAktualni()) {
      NastavVlText(*z, "ZAL_DR", zalDr.Klic);
      CtiPoradiSql(zal, j, "ZAL_ID", kTabDREV_ZALES);
      thread_local TCteniSloupcu kSloupceDrevZales{kTabDREV_ZALES, {
          {"ZAL_DRUH", 'S'}, {"ZAL_DR_P", 'I'}, {"ZAL_P", 'R'}}};
      kSloupceDrevZales.Cti(*z, zal, j);
    }
  }
}

// --------------------------------------------------------------------------------------------- walk

void TZdrojIDC::NaZacatekOddeleni() {
  ZapomenTvary();
  ZacniPruchod();
  FPruchod.clear();
  FPorostuPruchodu.clear();
  FTvaryPruchodu.clear();
  FTvaryCela = true;
  FPosledniNactene.reset();
  FVicekrat.clear();
  FNecitelne.clear();
  FDalsi = 0;
  FKonecDavky = 0;
  ZapomenDavku();
  FPruchodZalozen = true;
  // Every stand row, so that a row whose compartment is no number is named by its whole key.
  const db::TSqlResult r = Dotaz(
      "select ODD, ODD_ID, DIL, POR from POROST\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)\norder by ODD, ODD_ID",
      {SqlInt(FKod), SqlInt(FId)});
  std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::size_t>> radky;   // (number, identifier), row
  radky.reserve(r.Rows.size());
  for (std::size_t i = 0; i < r.Rows.size(); ++i) {
    std::int32_t odd = 0, oddId = 0;
    if (CisloOddeleniIDC(r, i, FKod, FId, odd, oddId)) {
      radky.push_back({{odd, oddId}, i});
      continue;
    }
    std::pair<db::TValue, db::TValue> necitelne(r.Value(i, "ODD"), r.Value(i, "ODD_ID"));
    if (std::find(FNecitelne.begin(), FNecitelne.end(), necitelne) == FNecitelne.end())
      FNecitelne.push_back(std::move(necitelne));
  }
  // In the order of the numbers read (a number stored as a text, '053', is ordered by its value), with
  // the number of stand rows of each and the forms its number and identifier are stored in.
  std::sort(radky.begin(), radky.end());
  for (const auto& [c, i] : radky) {
    if (FPruchod.empty() || FPruchod.back() != c) {
      FPruchod.push_back(c);
      FPorostuPruchodu.push_back(0);
      FTvaryPruchodu.emplace_back();
    }
    ++FPorostuPruchodu.back();
    std::pair<db::TValue, db::TValue> tvar(r.Value(i, "ODD"), r.Value(i, "ODD_ID"));
    FTvaryCela = FTvaryCela && std::holds_alternative<std::int64_t>(tvar.first) &&
                 std::holds_alternative<std::int64_t>(tvar.second);
    std::vector<std::pair<db::TValue, db::TValue>>& tvary = FTvaryPruchodu.back();
    if (std::find(tvary.begin(), tvary.end(), tvar) == tvary.end()) tvary.push_back(std::move(tvar));
  }
  // The rows that hang under no row of the unit are read by no walk: named here.
  if (!JakoCtenar()) {
    Sirotci(kJednotkaIDC, {SqlInt(FKod), SqlInt(FId)}, false);
    JednotkaZapsanaJinak({SqlInt(FKod), SqlInt(FId)}, false);
  }
}

const TStromSql& TZdrojIDC::Strom() const {
  static const TStromSql strom{kTabulkyJednotkyIDC,
                               {{"POROST_SKUP", "POROST", 6},
                                {"PREKRYV", "POROST", 6},
                                {"BEZLESI", "POROST", 6},
                                {"JINE_POZ", "POROST", 6},
                                {"PS_V_KU", "POROST_SKUP", 7},
                                {"ETAZ", "POROST_SKUP", 7},
                                {"DREVINA", "ETAZ", 8},
                                {"DREV_ZALES", "ETAZ", 8},
                                {"SKODY", "DREVINA", 9}},
                               kKlicIDC,
                               2,
                               4};
  return strom;
}

bool TZdrojIDC::NactiDalsiOddeleni(model::TLHC& lhc) {
  if (!FPruchodZalozen) NaZacatekOddeleni();
  while (FDalsi < FPruchod.size()) {
    db::PauseAtLockStep("read a compartment");
    const std::size_t poradi = FDalsi++;
    const auto [odd, oddId] = FPruchod[poradi];
    if (FPosledniNactene && FPosledniNactene->first == odd) {
      VynechVicekrat(odd, FPosledniNactene->second, oddId);
      continue;
    }
    // A compartment the batch read ahead holds comes from there; otherwise it is read in a read
    // transaction of its own, with the compartments after it up to a batch's size when none is read
    // for them yet.
    std::optional<TCteniOddeleni> cteni;
    bool zDavky = DavkaPlati(odd, oddId);
    if (!zDavky) {
      const bool volne = !FDb.InTransaction() || FDb.InSnapshot();
      cteni.emplace(*this);
      // The batch asks for ranges of whole numbers: compartments whose numbers or identifiers are stored
      // in another form (a text '053' in a column declared text) are each read by queries of their own.
      if (volne && poradi >= FKonecDavky && FTvaryCela) {
        std::vector<std::pair<std::int32_t, std::int32_t>> davka;
        std::size_t porostu = 0;
        for (FKonecDavky = poradi; FKonecDavky < FPruchod.size() && porostu < kPorostuDavkyIDC; ++FKonecDavky) {
          davka.push_back(FPruchod[FKonecDavky]);
          porostu += FPorostuPruchodu[FKonecDavky];
        }
        zDavky = NactiDavku(TabulkyDavkyIDC(), davka);
      }
    }
    std::size_t radek = 0;
    model::TOddeleni* o = nullptr;
    {
      std::optional<TZDavky> zDavkyOddeleni;
      if (zDavky) zDavkyOddeleni.emplace(*this, odd, oddId);
      if (!zDavky || !RadkyZDavky(kSelPOROST, FPorostyOddeleni)) {
        // The stand rows by the number and identifier as they are stored (a text '053' is asked for as
        // that text, not as 53, which it does not equal), of every form the walk found them in.
        const std::vector<std::pair<db::TValue, db::TValue>>& tvary = FTvaryPruchodu[poradi];
        const std::string dotaz = std::string(kSelPOROST) + "\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)and(ODD_ID=?)";
        for (std::size_t t = 0; t < tvary.size(); ++t) {
          const db::TSqlParams klic = {SqlInt(FKod), SqlInt(FId), tvary[t].first, tvary[t].second};
          if (t == 0) {
            DotazVPoradiZapisu(dotaz, klic, FPorostyOddeleni);
            continue;
          }
          db::TSqlResult dalsi = DotazVPoradiZapisu(dotaz, klic);
          for (db::TRecord& radek : dalsi.Rows) FPorostyOddeleni.Rows.push_back(std::move(radek));
        }
      }
      o = NactiOddeleniZIDC(FPorostyOddeleni, radek);
    }
    if (!o) continue;   // deleted since the walk started
    FPosledniNactene = std::pair(odd, oddId);
    lhc.GetOddeleniMN()->AddElement(o);
    return true;
  }
  ZapomenDavku(true);
  // The rows of the compartments read that no query gave are named once the walk has asked for all.
  KonecPruchodu(kJednotkaIDC, {SqlInt(FKod), SqlInt(FId)});
  return false;
}

void TZdrojIDC::VynechVicekrat(std::int32_t odd, std::int32_t nactene, std::int32_t vynechane) {
  if (FVicekrat.empty() || FVicekrat.back().ODD != odd) FVicekrat.push_back({odd, {nactene}});
  FVicekrat.back().ODD_ID.push_back(vynechane);
  const std::string cislo = std::to_string(odd);
  ui::ReportRowMessage("OddeleniVicekratIDC",
                       "Tabulka POROST, " + KlicRadkuSql({"LHC_KOD", "LHC_KOD_ID"}, {SqlInt(FKod), SqlInt(FId)}) +
                           ": oddělení " + cislo + " je uloženo pod ODD_ID " + std::to_string(nactene) +
                           " i pod ODD_ID " + std::to_string(vynechane) + "; načte se jen oddělení " + cislo +
                           " s ODD_ID " + std::to_string(nactene) + ", to s ODD_ID " + std::to_string(vynechane) +
                           " se nenačte.");
}

bool TZdrojIDC::NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) {
  const std::string c = common::BezMezer(cislo);
  if (!common::JeCislo(c)) {
    ui::Ui().ShowMessage("\"" + std::string(cislo) + "\" není číslo oddělení.", ui::TMessageKind::Warning);
    return false;
  }
  const TCteniOddeleni cteni(*this);
  const std::int64_t hledane = common::NaCeleCislo(c);
  const std::string dotaz = std::string("select * from POROST \nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)\norder by ODD_ID") +
                            (FDialekt == TDialektSQL::Sqlite ? ", rowid" : "");
  db::TSqlResult r = Dotaz(dotaz, {SqlInt(FKod), SqlInt(FId), SqlInt(hledane)});
  if (r.Rows.empty()) {
    // A number stored as a text ('053') is found by its value: its rows of every such form, by identifier.
    for (const db::TValue& tvar : JineTvaryCisla(hledane)) {
      db::TSqlResult dalsi = Dotaz(dotaz, {SqlInt(FKod), SqlInt(FId), tvar});
      for (db::TRecord& radek : dalsi.Rows) r.Rows.push_back(std::move(radek));
      if (r.Columns.empty()) r.Columns = dalsi.Columns;
    }
    const int id = r.FindColumn("ODD_ID");
    if (id >= 0)
      std::stable_sort(r.Rows.begin(), r.Rows.end(), [id](const db::TRecord& a, const db::TRecord& b) {
        return CeleCislo32Sql(a[static_cast<std::size_t>(id)]).value_or(INT32_MAX) <
               CeleCislo32Sql(b[static_cast<std::size_t>(id)]).value_or(INT32_MAX);
      });
  }
  std::size_t radek = 0;
  model::TOddeleni* o = NactiOddeleniZIDC(r, radek);
  if (!o) return false;
  lhc.GetOddeleniMN()->AddElement(o);
  return true;
}

std::vector<std::string> TZdrojIDC::SeznamCiselOddeleni() {
  const db::TSqlResult r = Dotaz("select distinct ODD from POROST\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)\norder by ODD",
                                 {SqlInt(FKod), SqlInt(FId)});
  std::vector<std::string> out;
  // A number that is no number names no compartment (its rows are reported when the unit is read); one
  // stored in several forms (53 and '053') is one compartment.
  for (std::size_t i = 0; i < r.Rows.size(); ++i)
    if (const std::optional<std::int32_t> odd = CeleCislo32Sql(r.Value(i, "ODD"))) {
      std::string cislo = std::to_string(*odd);
      if (std::find(out.begin(), out.end(), cislo) == out.end()) out.push_back(std::move(cislo));
    }
  return out;
}

std::vector<db::TValue> TZdrojIDC::JineTvaryCisla(std::int64_t odd) {
  const db::TSqlResult r =
      Dotaz("select distinct ODD from POROST\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)", {SqlInt(FKod), SqlInt(FId)});
  std::vector<db::TValue> out;
  for (std::size_t i = 0; i < r.Rows.size(); ++i) {
    const db::TValue& v = r.Value(i, "ODD");
    if (std::holds_alternative<std::int64_t>(v) || CeleCislo32Sql(v) != odd) continue;
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

bool TZdrojIDC::MaOddeleni(std::string_view cislo) {
  const std::string c = common::BezMezer(cislo);
  if (!common::JeCislo(c)) return false;
  const std::int64_t odd = common::NaCeleCislo(c);
  if (FNenactene.empty()) {
    const db::TSqlResult r = Dotaz("Select count(*) from POROST\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)",
                                   {SqlInt(FKod), SqlInt(FId), SqlInt(odd)});
    return r.AsInteger(0, r.Columns.at(0).Name) > 0 || !JineTvaryCisla(odd).empty();
  }
  // The rows a deletion left because the store never read them hold no compartment of the store.
  std::vector<db::TValue> tvary = JineTvaryCisla(odd);
  tvary.insert(tvary.begin(), SqlInt(odd));
  for (const db::TValue& tvar : tvary) {
    PIDC hodnoty = {SqlInt(FKod), SqlInt(FId), tvar};
    const std::string sql =
        "Select count(*) from POROST\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)" + BezNenactenych(FNenactene, hodnoty);
    const db::TSqlResult r = Dotaz(sql, hodnoty);
    if (r.AsInteger(0, r.Columns.at(0).Name) > 0) return true;
  }
  return false;
}

std::vector<std::pair<db::TValue, db::TValue>> TZdrojIDC::NenacteneOddeleni(std::optional<std::int64_t> cislo) {
  const std::string jednotka = KlicRadkuSql({"LHC_KOD", "LHC_KOD_ID"}, {SqlInt(FKod), SqlInt(FId)});
  const auto zuzeni = [this, cislo] {
    if (cislo) {
      std::size_t k = 0;
      for (std::size_t i = 0; i < FPruchod.size(); ++i) {
        if (FPruchod[i].first != *cislo) continue;
        FPruchod[k] = FPruchod[i];
        FPorostuPruchodu[k] = FPorostuPruchodu[i];
        FTvaryPruchodu[k] = std::move(FTvaryPruchodu[i]);
        ++k;
      }
      FPruchod.resize(k);
      FPorostuPruchodu.resize(k);
      FTvaryPruchodu.resize(k);
    }
  };
  FPruchodZalozen = false;
  ProjdiJakoCtenar("IDC", jednotka, zuzeni);
  FPruchodZalozen = false;
  std::vector<std::pair<db::TValue, db::TValue>> out;
  for (const auto& [odd, id] : FNecitelne) {
    if (cislo && CeleCislo32Sql(odd) != *cislo) continue;
    out.emplace_back(odd, id);
    ui::ReportRowMessage("OddeleniNenacteneIDC",
                         "Tabulka POROST, " + jednotka + ": řádky s ODD " + HodnotaProHlaseni(odd) + " a ODD_ID " +
                             HodnotaProHlaseni(id) +
                             " se nenačítají (nejsou číslem oddělení), proto v databázi zůstávají, jak byly: nic z "
                             "nich se nesmaže.");
  }
  for (const TOddeleniVicekrat& v : FVicekrat) {
    for (std::size_t k = 1; k < v.ODD_ID.size(); ++k) {
      for (std::size_t i = 0; i < FPruchod.size(); ++i)
        if (FPruchod[i] == std::pair(v.ODD, v.ODD_ID[k]))
          for (const auto& tvar : FTvaryPruchodu[i]) out.push_back(tvar);
      ui::ReportRowMessage("OddeleniNenacteneIDC",
                           "Tabulka POROST, " + jednotka + ": oddělení " + std::to_string(v.ODD) + " s ODD_ID " +
                               std::to_string(v.ODD_ID[k]) + " se nenačítá (načítá se to s ODD_ID " +
                               std::to_string(v.ODD_ID[0]) +
                               "), proto jeho řádky v databázi zůstávají, jak byly: nic z nich se nesmaže.");
    }
  }
  return out;
}

std::string TZdrojIDC::BezNenactenych(const std::vector<std::pair<db::TValue, db::TValue>>& nenactene,
                                      db::TSqlParams& hodnoty) {
  std::string podminka;
  for (const auto& [odd, id] : nenactene) {
    podminka += "and(not((ODD=?)and(ODD_ID=?)))";
    hodnoty.push_back(odd);
    hodnoty.push_back(id);
  }
  return podminka;
}

bool TZdrojIDC::Smaz(std::int64_t odd) {
  bool bylo = false;
  const std::vector<std::pair<db::TValue, db::TValue>> nenactene = NenacteneOddeleni(odd);
  for (const auto& n : nenactene)
    if (std::find(FNenactene.begin(), FNenactene.end(), n) == FNenactene.end()) FNenactene.push_back(n);
  // The rows of the number in every form it is stored in (53, and a text '053').
  std::vector<db::TValue> tvary = JineTvaryCisla(odd);
  tvary.insert(tvary.begin(), SqlInt(odd));
  // The rows of the compartment that hang under no row the reader reads stay, as those it never reads.
  TSirotciSql sirotci = SirotciOddeleni(kJednotkaIDC, {SqlInt(FKod), SqlInt(FId)}, tvary);
  for (const db::TValue& tvar : tvary) {
    for (const char* t : kTabulkyJednotkyIDC) {
      PIDC hodnoty = {SqlInt(FKod), SqlInt(FId), tvar};
      std::string sql = std::string("delete from ") + t + "\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)and(ODD=?)" +
                        BezNenactenych(nenactene, hodnoty);
      const auto& [bezSirotku, hodnotySirotku] = sirotci[t];
      sql += bezSirotku;
      hodnoty.insert(hodnoty.end(), hodnotySirotku.begin(), hodnotySirotku.end());
      if (FSledovani) FSledovani(sql, hodnoty);
      try {
        if (ProZapis().Execute(sql, hodnoty) > 0 && std::string(t) == "POROST") bylo = true;
      } catch (const db::ESqlError&) {
        ZapisChybuSQL(sql);
        throw;
      }
    }
  }
  return bylo;
}

bool TZdrojIDC::SmazOddeleniDleCisla(std::string_view cislo) {
  ProZapis();
  const std::string c = common::BezMezer(cislo);
  if (!common::JeCislo(c)) return false;
  return Smaz(common::NaCeleCislo(c));
}

bool TZdrojIDC::SmazOddeleni(model::TOddeleni& oddeleni) {
  ProZapis();
  return Smaz(oddeleni.GetODD());
}

bool TZdrojIDC::UlozZnovuOddeleni(model::TOddeleni& oddeleni) {
  ProZapis();
  Smaz(oddeleni.GetODD());
  ZapisOddeleni(oddeleni);
  oddeleni.SetUlozeno(true);
  return true;
}

std::string TZdrojIDC::OtiskJednotky() {
  std::vector<std::pair<std::string, std::string>> dotazy = {
      {"LHC", "select * from LHC\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)"}};
  for (const char* t : {"POROST", "ETAZ", "DREVINA", "SKODY", "DREV_ZALES", "PS_V_KU", "POROST_SKUP", "PREKRYV",
                        "BEZLESI", "JINE_POZ", "PARC_PL_JP", "MAJETEK"})
    dotazy.push_back({t, std::string("select * from ") + t + "\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)"});
  return OtiskTabulek(dotazy, {SqlInt(FKod), SqlInt(FId)});
}

bool TZdrojIDC::SmazVse(bool zeptat) {
  ProZapis();
  FPruchodZalozen = false;
  if (zeptat) {
    const db::TSqlResult r = Dotaz("Select count(*) from POROST\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)", {SqlInt(FKod), SqlInt(FId)});
    if (r.AsInteger(0, r.Columns.at(0).Name) > 0) {
      ui::TAnswer a = ui::TAnswer::Cancel;
      ZeptejSeBezDrzeni([&] {
        const ui::TQuestionKind druh(kOtazkaVymazatZdroj);
        a = ui::Ui().AskYesNoAll("Databáze IDC obsahuje data LHC_KOD " + std::to_string(FKod) + ", LHC_KOD_ID " +
                                 std::to_string(FId) + ". Smazat je?");
        return a != ui::TAnswer::Cancel;
      });
      if (a == ui::TAnswer::Cancel) throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
      if (a != ui::TAnswer::Yes && a != ui::TAnswer::YesToAll) return false;
    }
  }
  // What the store never read stays: the rows of the compartments the walk cannot read.
  const std::vector<std::pair<db::TValue, db::TValue>> nenactene = NenacteneOddeleni(std::nullopt);
  FNenactene = nenactene;
  // Nor do the rows that hang under no row the reader reads, the owners (MAJETEK: their names and kinds,
  // which no store keeps; a stand of an owner code the unit lacks gets a row as it is written) and the
  // parcels of other land (PARC_PL_JP), which no store reads.
  const PIDC jednotka = {SqlInt(FKod), SqlInt(FId)};
  const TSirotciSql sirotci = Sirotci(kJednotkaIDC, jednotka);
  JednotkaZapsanaJinak(jednotka, true);
  for (const char* t : kTabulkyJednotkyIDC) {
    PIDC hodnoty = jednotka;
    const std::string sql = std::string("delete from ") + t + "\nwhere " + kJednotkaIDC +
                            BezNenactenych(nenactene, hodnoty) + sirotci.at(t).first;
    hodnoty.insert(hodnoty.end(), sirotci.at(t).second.begin(), sirotci.at(t).second.end());
    Proved(sql, hodnoty);
  }
  const db::TSqlResult lhc = Dotaz("select KAVR_KOD from LHC\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)", jednotka);
  FKavrNahrazene = lhc.Empty() ? db::TValue() : lhc.Rows.front().front();
  Proved("delete from LHC\nwhere (LHC_KOD=?)and(LHC_KOD_ID=?)", jednotka);
  return true;
}

}  // namespace dozizi::stores::sql
