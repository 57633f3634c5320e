// zdrojsqlcteni_test.cpp — the IDC and DUZ readers on stores written as the writers' statements write them
// (literal values, dates as 'dd-MMM-yyyy' with Czech months): every date form read and any other value
// named and left empty, a compartment whose number is no number named and skipped, and the stand groups
// of a DUZ stand that keep their designations when the derived ones collide.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/texthelpers.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "stores/sql/sqlstores_support.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"

namespace dozizi::stores::sql::test {
namespace {

using dozizi::test::DatumJakoLiteral;
using dozizi::test::VlozDleZapisu;

constexpr const char* kCteniVlozLHC =
    "INSERT INTO LHC (LHC_KOD,LHC_KOD_ID,LHP_OD,LHP_DO,LHC_NAZ,KAVR_KOD,ETAT_TO,ETAT_TC,NAHRANO,PUVOD_DAT)";
constexpr const char* kCteniVlozPOROST =
    "INSERT INTO POROST (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,MAJ_KOD,LES_OBL,PAS_OHR,OLH,OR_UR1_KOD,OR_UR2_KOD,"
    "OR_UR3_KOD,HIST_ROZD,SDR_POR,POR_TEXT,HIST_LHC,HIST_LHPOD,KATEG_ST,DRUH_UZIV_ST,TER_SK_POR_ST)";
constexpr const char* kCteniVlozT_LHC = "INSERT INTO ZUR.T_LHC (LHC_KOD,LHC_ID,LHP_OD,LHP_DO,LHC_NAZ)";
constexpr const char* kCteniVlozT_ODD = "INSERT INTO T_ODD (LHC_ID,ODD)";
constexpr const char* kCteniVlozT_DIL = "INSERT INTO T_DIL (LHC_ID,ODD,DIL)";
constexpr const char* kCteniVlozT_POR =
    "INSERT INTO T_POR (LHC_ID,ODD,DIL,POR,MAJ_KOD,ORG_UR1,ORG_UR2,ORG_UR3,PAS_OHR,LES_OBL,SDR_POR,OLH,POR_TEXT )";
constexpr const char* kCteniVlozT_PSK =
    "INSERT INTO T_PSK (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,PSK_P0,PSK_V,PSK_P,KVAL_P,LES_URAD,SLT,LT,TER_TYP,PRIB_VZD,"
    "HOSP_ZP,PSK_TEXT,KU_KOD)";
constexpr const char* kCteniVlozT_ETAZ =
    "INSERT INTO T_ETAZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,ETAZ_PS,ETAZ_PP,HS,OBMYTI,OBN_DOBA,POC_OBNOVY,MZD,VEK,"
    "ZAKM,HOSP_TV,M_Z_ZASOBY,PRO_P,PRO_NAL,PRO_POC,TV_P,TV_NAL,TV_POC,TO_P,TO_NAL,TO_DUVOD,TO_ZPUSOB,TVYB_P,TVYB_NAL,"
    "ZAL_DRUH,ZAL_P,M_TEZ_PROC,ODVOZ_TEZ)";

class CteniSql : public TSqlZdrojTest {
 protected:
  void SetUp() override {
    TSqlZdrojTest::SetUp();
    ui::ResetRowMessages();
  }
  // A POROST row of unit 4711/1 as the IDC writer sends it; `odd` and `oddId` are literals.
  void PorostIDC(const std::string& odd, const std::string& oddId, const std::string& por,
                 const std::string& histLhpod = "null") {
    VlozDleZapisu(db, kCteniVlozPOROST,
                  "4711,1," + odd + "," + oddId + ",'a','" + por + "',101,'30','2','17',5,12,3,'R','N','text',4000," +
                      histLhpod + ",'K',3,'T'");
  }
  // The log lines from line `od` on that contain every one of the texts.
  std::vector<std::string> Hlaseni(std::initializer_list<std::string> texty, std::size_t od = 0) const {
    std::vector<std::string> out;
    for (std::size_t i = od; i < script.Logs().size(); ++i)
      if (const std::string& l = script.Logs()[i]; std::all_of(texty.begin(), texty.end(), [&](const std::string& t) { return l.find(t) != std::string::npos; }))
        out.push_back(l);
    return out;
  }

  dozizi::test::TScriptedUi script;
};

std::vector<int> CislaPruchodu(TZdrojDat& z) {
  std::vector<int> cisla;
  model::TLHC lhc;
  while (z.NactiDalsiOddeleni(lhc)) {
    cisla.push_back(lhc.GetOddeleni()->GetODD());
    lhc.GetOddeleniMN()->FreeAll();
  }
  return cisla;
}

// --- dates

TEST_F(CteniSql, TheIdcHeaderAndEveryStandReadTheDatesTheWritersWrite) {
  VlozDleZapisu(db, kCteniVlozLHC,
                "4711,1," + DatumJakoLiteral("1.1.2015") + "," + DatumJakoLiteral("31.12.2024") +
                    ",'Celek','0',10,35," + DatumJakoLiteral("13.12.2026") + ",'X'");
  struct TPripad {
    const char* Literal;
    const char* Datum;   // as the stand holds it; nullptr: reported and left empty
  };
  const std::vector<TPripad> pripady = {
      {"'05-BŘE-2011'", "05.03.2011"},   {"'17-čvc-1999'", "17.07.1999"}, {"'01-ZÁŘ-2005'", "01.09.2005"},
      {"'1.2.2005'", "01.02.2005"},      {"'2005-02-01'", "01.02.2005"},  {"'2005-02-01 00:00:00'", "01.02.2005"},
      {"null", ""},                      {"'01-JAN-2005'", nullptr},      {"'32-LED-2005'", nullptr},
      {"'první máj'", nullptr},          {"20050101", nullptr},
  };
  for (std::size_t i = 0; i < pripady.size(); ++i) PorostIDC("7", "1", std::to_string(i + 1), pripady[i].Literal);
  PorostIDC("8", "1", "1", DatumJakoLiteral("5.3.2011"));

  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC lhc;
  z.NactiHlavicku(lhc);
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), "01.01.2015");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_DO"), "31.12.2024");
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TDilec* d = lhc.GetOddeleni()->GetIDilec(0);
  ASSERT_EQ(d->GetPorostMN()->GetCount(), static_cast<int>(pripady.size()));
  int spatnych = 0;
  for (std::size_t i = 0; i < pripady.size(); ++i) {
    SCOPED_TRACE(pripady[i].Literal);
    model::TPorost* p = d->GetIPorost(static_cast<int>(i));
    EXPECT_EQ(p->GetPropertyStringByName("HIST_LHPOD"), pripady[i].Datum ? pripady[i].Datum : "");
    if (pripady[i].Datum) continue;
    ++spatnych;
    EXPECT_EQ(Hlaseni({"POROST", "HIST_LHPOD", "ODD 7", "ODD_ID 1", "POR \"" + std::to_string(i + 1) + "\""}).size(), 1u);
  }
  EXPECT_EQ(ui::RowMessageCount(), spatnych);
  // The rest of the unit is read on.
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  EXPECT_EQ(lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0)->GetPropertyStringByName("HIST_LHPOD"), "05.03.2011");
  EXPECT_FALSE(z.NactiDalsiOddeleni(lhc));
}

TEST_F(CteniSql, TheDuzHeaderReadsTheWritersDatesAndNamesAnyOtherValue) {
  VlozDleZapisu(db, kCteniVlozT_LHC, "4711,3," + DatumJakoLiteral("1.1.2015") + "," + DatumJakoLiteral("31.12.2024") + ",'Celek'");
  VlozDleZapisu(db, kCteniVlozT_LHC, "4712,4,'1.1.2015','konec',null");
  model::TLHC lhc;
  TZdrojDUZ(db, TRezimOtevreni::Cteni, 4711, 3).NactiHlavicku(lhc);
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), "01.01.2015");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_DO"), "31.12.2024");
  EXPECT_EQ(ui::RowMessageCount(), 0);
  TZdrojDUZ(db, TRezimOtevreni::Cteni, 4712, 4).NactiHlavicku(lhc);
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), "01.01.2015");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_DO"), "");
  EXPECT_EQ(Hlaseni({"T_LHC", "LHP_DO", "LHC_KOD 4712", "LHC_ID 4", "\"konec\""}).size(), 1u);
  EXPECT_EQ(ui::RowMessageCount(), 1);
}

// The days of the calendar by an account of its own: a day the C library's calendar moves to another
// day (31 February to 3 March) is a day that does not exist.
bool DenKalendare(int d, int m, int r) {
  std::tm tm{};
  tm.tm_year = r - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = 12;
  const std::time_t t = timegm(&tm);
  std::tm zpet{};
  gmtime_r(&t, &zpet);
  return zpet.tm_mday == d && zpet.tm_mon == m - 1 && zpet.tm_year == r - 1900;
}

std::string Dve(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TEST_F(CteniSql, ADayTheCalendarHasNotIsNamedAndLeftEmptyInEveryFormAndNeverWritten) {
  // The unit's header as the issue met it: each form of a day that does not exist.
  const std::vector<std::pair<std::string, std::string>> hlavicky = {
      {"'31.02.2010'", "31.02.2010"}, {"'2010-02-31'", "2010-02-31"}, {"'29.02.2011'", "29.02.2011"},
      {"'29-ÚNO-2100'", "29-ÚNO-2100"}, {"'31-DUB-2019'", "31-DUB-2019"}};
  for (std::size_t i = 0; i < hlavicky.size(); ++i) {
    SCOPED_TRACE(hlavicky[i].second);
    const std::size_t logu = script.Logs().size();
    const int kod = static_cast<int>(i) + 1;
    VlozDleZapisu(db, kCteniVlozLHC, std::to_string(kod) + ",1," + hlavicky[i].first + "," +
                                         DatumJakoLiteral("31.12.2019") + ",'Celek','0',10,35,null,'X'");
    model::TLHC lhc;
    TZdrojIDC(db, TRezimOtevreni::Cteni, kod, 1).NactiHlavicku(lhc);
    EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), "");
    EXPECT_EQ(lhc.GetPropertyStringByName("LHP_DO"), "31.12.2019");
    // (The value as the driver gives a date column: a text, or a day it read as a date.)
    EXPECT_EQ(Hlaseni({"Tabulka LHC, sloupec LHP_OD", "LHC_KOD " + std::to_string(kod) + ", LHC_KOD_ID 1", "není datum"},
                      logu).size(),
              1u);
  }

  // The last days of every month of ordinary, leap and century years, in the three forms the stores
  // are written in, read as stands' dates: each is read as the calendar has it, or named and left
  // empty; the writers' form of each is a date or no date alike.
  struct TDen {
    int D, M, R;
    std::string Literal;
  };
  std::vector<TDen> dny;
  for (const int r : {1900, 2000, 2010, 2011, 2024, 2100})
    for (int m = 1; m <= 12; ++m)
      for (int d = 28; d <= 31; ++d) {
        const std::string den = std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(r);
        dny.push_back({d, m, r, "'" + Dve(d) + "." + Dve(m) + "." + std::to_string(r) + "'"});
        dny.push_back({d, m, r, "'" + std::to_string(r) + "-" + Dve(m) + "-" + Dve(d) + "'"});
        dny.push_back({d, m, r, DatumJakoLiteral(den)});
      }
  db.StartTransaction();
  for (std::size_t i = 0; i < dny.size(); ++i) PorostIDC("7", "1", std::to_string(i + 1), dny[i].Literal);
  db.Commit();
  ui::ResetRowMessages();
  const std::size_t logu = script.Logs().size();
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TDilec* d = lhc.GetOddeleni()->GetIDilec(0);
  ASSERT_EQ(d->GetPorostMN()->GetCount(), static_cast<int>(dny.size()));
  int neexistujicich = 0;
  for (std::size_t i = 0; i < dny.size(); ++i) {
    const TDen& den = dny[i];
    SCOPED_TRACE(den.Literal);
    const bool existuje = DenKalendare(den.D, den.M, den.R);
    const std::string cekane = existuje ? Dve(den.D) + "." + Dve(den.M) + "." + std::to_string(den.R) : "";
    EXPECT_EQ(d->GetIPorost(static_cast<int>(i))->GetPropertyStringByName("HIST_LHPOD"), cekane);
    EXPECT_EQ(Hlaseni({"POROST", "HIST_LHPOD", "POR \"" + std::to_string(i + 1) + "\""}, logu).size(), existuje ? 0u : 1u);
    const db::TValue zapis = SqlDatum(std::to_string(den.D) + "." + std::to_string(den.M) + "." + std::to_string(den.R));
    if (existuje)
      EXPECT_EQ(zapis, db::TValue(db::TDate{den.R, den.M, den.D}));
    else
      EXPECT_TRUE(db::IsNull(zapis));
    neexistujicich += existuje ? 0 : 1;
  }
  // In each form and year 30 and 31 February and 31 April, June, September and November, and 29 February
  // of 1900, 2010, 2011 and 2100.
  EXPECT_EQ(neexistujicich, 3 * (6 * 6 + 4));
  EXPECT_EQ(ui::RowMessageCount(), neexistujicich);

  // The writers store no such day: a header written with one has no date there.
  model::TLHC zapis;
  SqlHlavicka(zapis);
  zapis.SetPropertyStringByName("LHP_OD", "29.02.2011");
  zapis.SetPropertyStringByName("LHP_DO", "29.02.2024");
  {
    TZdrojIDC cil(db, TRezimOtevreni::Zapis, 99, 1);
    cil.UlozHlavicku(zapis);
    cil.Commit();
  }
  const db::TSqlResult r = Radky("select LHP_OD, LHP_DO from LHC where LHC_KOD = 99");
  ASSERT_EQ(r.Rows.size(), 1u);
  EXPECT_TRUE(db::IsNull(r.Rows[0][0])) << db::TSqlResult::AsString(r.Rows[0][0]);
  EXPECT_FALSE(db::IsNull(r.Rows[0][1]));
}

// --- compartment numbers that are no numbers

struct TSpatneCislo {
  const char* Sloupec;
  const char* Literal;
};
const std::vector<TSpatneCislo> kSpatnaCisla = {
    {"ODD", "null"},    {"ODD", "'tři'"},    {"ODD", "X'03'"},    {"ODD", "4294967299"},  {"ODD", "3.5"},
    {"ODD_ID", "null"}, {"ODD_ID", "'x'"},   {"ODD_ID", "X'01'"}, {"ODD_ID", "4294967297"},
};

TEST_F(CteniSql, AnIdcStandRowWhoseCompartmentIsNoNumberIsNamedAndSkipped) {
  for (const TSpatneCislo& c : kSpatnaCisla) {
    SCOPED_TRACE(std::string(c.Sloupec) + "=" + c.Literal);
    db.Execute("delete from POROST");
    ui::ResetRowMessages();
    const std::size_t logu = script.Logs().size();
    const bool odd = std::string(c.Sloupec) == "ODD";
    for (int i = 1; i <= 4; ++i)
      PorostIDC(i == 3 && odd ? c.Literal : std::to_string(i), i == 3 && !odd ? c.Literal : "1", "1");
    TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
    EXPECT_EQ(CislaPruchodu(z), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(ui::RowMessageCount(), 1);
    ASSERT_EQ(script.Logs().size(), logu + 1);
    const std::string& l = script.Logs().back();
    EXPECT_NE(l.find("POROST"), std::string::npos) << l;
    EXPECT_NE(l.find(std::string("sloupec ") + c.Sloupec + ","), std::string::npos) << l;
    EXPECT_NE(l.find("LHC_KOD 4711, LHC_KOD_ID 1"), std::string::npos) << l;
    EXPECT_NE(l.find("DIL \"a\", POR \"1\""), std::string::npos) << l;
    // The list of numbers has no number that is no number (the number 3 of a bad identifier stays).
    const std::vector<std::string> cisla = odd ? std::vector<std::string>{"1", "2", "4"}
                                               : std::vector<std::string>{"1", "2", "3", "4"};
    EXPECT_EQ(z.SeznamCiselOddeleni(), cisla);
  }
}

TEST_F(CteniSql, ADuzCompartmentRowWhoseNumberIsNoNumberIsNamedAndSkipped) {
  for (const TSpatneCislo& c : kSpatnaCisla) {
    if (std::string(c.Sloupec) != "ODD") continue;
    SCOPED_TRACE(c.Literal);
    for (const char* t : {"T_ODD", "T_DIL", "T_POR"}) db.Execute(std::string("delete from ") + t);
    ui::ResetRowMessages();
    const std::size_t logu = script.Logs().size();
    for (const std::string& odd : {std::string("1"), std::string(c.Literal), std::string("2")}) {
      VlozDleZapisu(db, kCteniVlozT_ODD, "3," + odd);
      VlozDleZapisu(db, kCteniVlozT_DIL, "3," + odd + ",'a'");
      VlozDleZapisu(db, kCteniVlozT_POR, "3," + odd + ",'a','1',101,5,12,3,'2','30','N',1,'text'");
    }
    TZdrojDUZ z(db, TRezimOtevreni::Cteni, 4711, 3);
    EXPECT_EQ(CislaPruchodu(z), (std::vector<int>{1, 2}));
    EXPECT_EQ(ui::RowMessageCount(), 1);
    ASSERT_EQ(script.Logs().size(), logu + 1);
    const std::string& l = script.Logs().back();
    EXPECT_NE(l.find("T_ODD"), std::string::npos) << l;
    EXPECT_NE(l.find("sloupec ODD,"), std::string::npos) << l;
    EXPECT_NE(l.find("LHC_ID 3"), std::string::npos) << l;
    EXPECT_EQ(z.SeznamCiselOddeleni(), (std::vector<std::string>{"1", "2"}));
  }
}

// --- a compartment stored under two identifiers

TEST_F(CteniSql, AnIdcCompartmentStoredUnderSeveralIdentifiersIsReadOnceAndTheOthersNamed) {
  dozizi::test::ZapisJednotkuIDC(
      db, {.Oddeleni = {{.Odd = 52}, {.Odd = 53, .OddId = 7, .Porostu = 3}, {.Odd = 53, .OddId = 1},
                        {.Odd = 53, .OddId = 2, .Porostu = 1}, {.Odd = 54}}});
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 163700, 1);
  model::TLHC lhc;
  std::vector<std::string> prectene;   // ODD and the stands' texts of each compartment read
  while (z.NactiDalsiOddeleni(lhc)) {
    model::TDilec* d = lhc.GetOddeleni()->GetIDilec(0);
    std::string s = std::to_string(lhc.GetOddeleni()->GetODD()) + ":";
    for (int i = 0; i < d->GetPorostMN()->GetCount(); ++i) s += " " + d->GetIPorost(i)->GetPOR_TEXT()->Lines.at(0);
    prectene.push_back(s);
    lhc.GetOddeleniMN()->FreeAll();
  }
  // The copy of the lowest identifier is read, whatever order the rows were written in.
  EXPECT_EQ(prectene, (std::vector<std::string>{"52: ODD 52 ODD_ID 1 POR 1 ODD 52 ODD_ID 1 POR 2",
                                                "53: ODD 53 ODD_ID 1 POR 1 ODD 53 ODD_ID 1 POR 2",
                                                "54: ODD 54 ODD_ID 1 POR 1 ODD 54 ODD_ID 1 POR 2"}));
  ASSERT_EQ(z.OddeleniVicekrat().size(), 1u);
  EXPECT_EQ(z.OddeleniVicekrat()[0].ODD, 53);
  EXPECT_EQ(z.OddeleniVicekrat()[0].ODD_ID, (std::vector<std::int32_t>{1, 2, 7}));
  EXPECT_EQ(ui::RowMessageCount(), 2);
  for (const char* vynechane : {"ODD_ID 2", "ODD_ID 7"}) {
    const auto h = Hlaseni({"POROST", "LHC_KOD 163700, LHC_KOD_ID 1", "oddělení 53", "ODD_ID 1 i pod " + std::string(vynechane)});
    ASSERT_EQ(h.size(), 1u) << vynechane;
    EXPECT_EQ(h[0].find("Cíl"), std::string::npos) << h[0];
  }
}

// --- the walk and the writes of its own connection

// A compartment is read as the store's connection finds it when the walk comes to it: rows the
// connection wrote or deleted after the walk began, committed or in a transaction still open, count.
TEST_F(CteniSql, AnIdcWalkReadsWhatItsOwnConnectionWroteAfterItBegan) {
  struct TPripad {
    const char* Nazev;
    std::function<void()> Zmena;   // after the first compartment is read
    std::vector<std::string> Prectene;
  };
  const auto smazDruhe = [this](bool potvrdit) {
    auto w = std::make_unique<TZdrojIDC>(db, TRezimOtevreni::Zapis, 4711, 1);
    EXPECT_TRUE(w->SmazOddeleniDleCisla("2"));
    if (potvrdit) w->Commit();
    return w;
  };
  std::unique_ptr<TZdrojIDC> otevreny;   // a write session left open while the walk goes on
  const std::vector<TPripad> pripady = {
      {"committed deletion", [&] { smazDruhe(true); }, {"1: 1", "3: 1", "4: 1"}},
      {"row of its own", [&] { PorostIDC("3", "1", "2"); }, {"1: 1", "2: 1", "3: 1 2", "4: 1"}},
      {"open deletion", [&] { otevreny = smazDruhe(false); }, {"1: 1", "3: 1", "4: 1"}},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    db.Execute("delete from POROST");
    for (const char* odd : {"1", "2", "3", "4"}) PorostIDC(odd, "1", "1");
    TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
    model::TLHC lhc;
    std::vector<std::string> prectene;
    while (z.NactiDalsiOddeleni(lhc)) {
      model::TOddeleni* o = lhc.GetOddeleni();
      std::string s = std::to_string(o->GetODD()) + ":";
      for (int d = 0; d < o->GetDilecMN()->GetCount(); ++d)
        for (int i = 0; i < o->GetIDilec(d)->GetPorostMN()->GetCount(); ++i) s += " " + o->GetIDilec(d)->GetIPorost(i)->GetPOR();
      prectene.push_back(s);
      lhc.GetOddeleniMN()->FreeAll();
      if (prectene.size() == 1) p.Zmena();
    }
    EXPECT_EQ(prectene, p.Prectene);
    if (otevreny) otevreny->Rollback();
    otevreny.reset();
  }
}

// --- integer columns

TEST_F(CteniSql, AnIntegerColumnTakesWholeNumbersInRangeAndNamesAnyOtherValue) {
  struct TPripad {
    const char* Literal;
    long long Vek;      // the storey's age read
    bool Hlaseni;       // the value is named
  };
  // VEK is a 32-bit property.
  const std::vector<TPripad> pripady = {
      {"60", 60, false},        {"-5", -5, false},       {"'61'", 61, false},         {"' 62 '", 62, false},
      {"63.0", 63, false},      {"'64.00'", 64, false},  {"null", 0, true},           {"2147483647", 2147483647, false},
      {"'abc'", 0, true},       {"'12abc'", 0, true},    {"'0x10'", 0, true},          {"3.5", 0, true},
      {"'3.5'", 0, true},       {"3.7e19", 0, true},     {"-3.7e19", 0, true},        {"9223372036854775807", 0, true},
      {"2147483648", 0, true},  {"X'3630'", 0, true},    {"' '", 0, true},           {"'+-7'", 0, true},
      {"'+7'", 7, false},
  };
  dozizi::test::ZapisJednotkuIDC(db, {.Oddeleni = {{.Odd = 5, .Porostu = static_cast<int>(pripady.size())}}});
  for (std::size_t i = 0; i < pripady.size(); ++i)
    db.Execute("update ETAZ set VEK = " + std::string(pripady[i].Literal) + " where POR = '" + std::to_string(i + 1) + "'");
  db.Execute("update DREVINA set ZAST = 'sto' where POR = '1'");
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 163700, 1);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TDilec* d = lhc.GetOddeleni()->GetIDilec(0);
  ASSERT_EQ(d->GetPorostMN()->GetCount(), static_cast<int>(pripady.size()));
  int hlaseni = 0;
  for (std::size_t i = 0; i < pripady.size(); ++i) {
    SCOPED_TRACE(pripady[i].Literal);
    model::TEtaz* e = d->GetIPorost(static_cast<int>(i))->GetIPorostniSkupina(0)->GetIEtaz(0);
    EXPECT_EQ(VlCele(*e, "VEK"), pripady[i].Vek);
    EXPECT_EQ(VlCele(*e, "ZAKM"), 9) << "the columns after it are read on";
    const auto h = Hlaseni({"Tabulka ETAZ, sloupec VEK,", "LHC_KOD 163700, LHC_KOD_ID 1, ODD 5, ODD_ID 1, DIL \"a\", POR \"" +
                                                             std::to_string(i + 1) + "\", PSK \"1\", ETAZ \"1\""});
    EXPECT_EQ(h.size(), pripady[i].Hlaseni ? 1u : 0u);
    hlaseni += pripady[i].Hlaseni ? 1 : 0;
  }
  // A text in another integer column of another level.
  model::TDrevina* sm = d->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0)->GetIDrevina(0);
  EXPECT_EQ(VlCele(*sm, "ZAST"), 0);
  EXPECT_EQ(VlCele(*sm, "VYSKA"), 20);
  EXPECT_EQ(Hlaseni({"Tabulka DREVINA, sloupec ZAST,", "POR \"1\", PSK \"1\", ETAZ \"1\", DR_ZKR \"SM\"", "\"sto\""}).size(), 1u);
  EXPECT_EQ(ui::RowMessageCount(), hlaseni + 1);
}

TEST_F(CteniSql, ADuzStoreyAgeBeyondSixtyFourBitsAndATextAreNamedAndLeftEmpty) {
  const std::string k = "3,5,'a','1',101";
  VlozDleZapisu(db, kCteniVlozT_ODD, "3,5");
  VlozDleZapisu(db, kCteniVlozT_DIL, "3,5,'a'");
  VlozDleZapisu(db, kCteniVlozT_POR, k + ",5,12,3,'2','30','N',1,'text'");
  VlozDleZapisu(db, kCteniVlozT_PSK, k + ",'1',1.00,1.00,1.00,null,null,'3S','3S1',0,0,1,'',600123");
  // VEK 3.7e19 (a real), ZAKM a text; the columns around them as the writer writes them.
  VlozDleZapisu(db, kCteniVlozT_ETAZ,
                k + ",'1','1',1.00,1.00,25,110,30,2,15,3.7e19,'devět','M',1,0.00,null,0,0.00,null,0,0.00,null,null,null,"
                    "0.00,null,'',0.00,0,''");
  TZdrojDUZ z(db, TRezimOtevreni::Cteni, 4711, 3);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TEtaz* e = lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0);
  EXPECT_EQ(VlCele(*e, "VEK"), 0);
  EXPECT_EQ(VlCele(*e, "ZAKM"), 0);
  EXPECT_EQ(VlCele(*e, "OBMYTI"), 110);
  const std::string klic = "LHC_ID 3, ODD 5, DIL \"a\", POR \"1\", MAJ_KOD 101, PSK \"1\", ETAZ \"1\"";
  EXPECT_EQ(Hlaseni({"Tabulka T_ETAZ, sloupec VEK,", klic, "není celé číslo"}).size(), 1u);
  EXPECT_EQ(Hlaseni({"Tabulka T_ETAZ, sloupec ZAKM,", klic, "\"devět\""}).size(), 1u);
  EXPECT_EQ(ui::RowMessageCount(), 2) << ::testing::PrintToString(script.Logs());
}

// The stand columns the DUZ reader once read by their digits (the previous unit, the administration
// levels), its last date column that kept any text, and the storey's age, each given the same values in
// a database that keeps each value as it is given: a whole number is taken, a date read as every date
// column reads it, anything else named with the table, column and row key and left empty.
TEST_F(CteniSql, DuzStandNumbersAndDatesAreReadAsWholeNumbersAndDaysOrNamedAndLeftEmpty) {
  struct TPripad {
    const char* Literal;
    std::optional<long long> Cislo;    // as an integer column reads it; nullopt: named, left 0
    std::optional<std::string> Datum;  // as the date column reads it; nullopt: named, left empty
  };
  const std::vector<TPripad> pripady = {
      {"null", 0, ""},
      {"''", 0, ""},
      {"12", 12, std::nullopt},
      {"-7", -7, std::nullopt},
      {"'12'", 12, std::nullopt},
      {"' 12 '", 12, std::nullopt},
      {"'7.0'", std::nullopt, std::nullopt},
      {"7.0", 7, std::nullopt},
      {"'+7'", 7, std::nullopt},
      {"3.5", std::nullopt, std::nullopt},
      {"'3.5'", std::nullopt, std::nullopt},
      {"'1e3'", std::nullopt, std::nullopt},
      {"'0x10'", std::nullopt, std::nullopt},
      {"X'07'", std::nullopt, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"2147483648", std::nullopt, std::nullopt},
      {"'+-7'", std::nullopt, std::nullopt},
      {"'-+7'", std::nullopt, std::nullopt},
      {"'bogus'", std::nullopt, std::nullopt},
      {"'31.02.2010'", std::nullopt, std::nullopt},
      {"'29.02.2011'", std::nullopt, std::nullopt},
      {"'00.01.2010'", std::nullopt, std::nullopt},
      {"'01.13.2010'", std::nullopt, std::nullopt},
      {"'29-ÚNO-2011'", std::nullopt, std::nullopt},
      {"'2011-02-29'", std::nullopt, std::nullopt},
      {"'1.1.+201'", std::nullopt, std::nullopt},
      {"'1.+1.2010'", std::nullopt, std::nullopt},
      {"'+1.1.2010'", std::nullopt, std::nullopt},
      {"'15.03.2011'", std::nullopt, "15.03.2011"},
      {"'15-BŘE-2011'", std::nullopt, "15.03.2011"},
      {"'2011-03-15'", std::nullopt, "15.03.2011"},
      {"'29.02.2012'", std::nullopt, "29.02.2012"},
  };
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, (folder / "duz-bez-typu.sqlite").string()});
  dozizi::test::VytvorSchemaDUZ(d, dozizi::test::TTypySloupcu::Zadne);
  d.StartTransaction();
  d.Execute("insert into T_ODD (LHC_ID, ODD) values (3, 5)");
  d.Execute("insert into T_DIL (LHC_ID, ODD, DIL) values (3, 5, 'a')");
  for (std::size_t i = 0; i < pripady.size(); ++i) {
    const std::string l = pripady[i].Literal, por = "'" + std::to_string(i + 1) + "'";
    d.Execute("insert into T_POR (LHC_ID, ODD, DIL, POR, MAJ_KOD, ORG_UR1, ORG_UR2, ORG_UR3, HIST_LHC, HIST_LHPOD) "
              "values (3, 5, 'a', " + por + ", 101, " + l + ", " + l + ", " + l + ", " + l + ", " + l + ")");
    d.Execute("insert into T_PSK (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK) values (3, 5, 'a', " + por + ", 101, '1')");
    d.Execute("insert into T_ETAZ (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, ZAKM, VEK) values (3, 5, 'a', " + por +
              ", 101, '1', '1', 9, " + l + ")");
  }
  dozizi::test::DoplnNulyCisel(d);
  d.Commit();

  TZdrojDUZ z(d, TRezimOtevreni::Cteni, 4711, 3);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TDilec* dil = lhc.GetOddeleni()->GetIDilec(0);
  ASSERT_EQ(dil->GetPorostMN()->GetCount(), static_cast<int>(pripady.size()));
  int hlaseni = 0;
  for (std::size_t i = 0; i < pripady.size(); ++i) {
    const TPripad& c = pripady[i];
    SCOPED_TRACE(c.Literal);
    model::TPorost* p = dil->GetIPorost(static_cast<int>(i));
    const std::string klic = "LHC_ID 3, ODD 5, DIL \"a\", POR \"" + std::to_string(i + 1) + "\"";
    const auto pocet = [&](const char* tabulka, const char* sloupec, const std::string& klicRadku) {
      return Hlaseni({std::string("Tabulka ") + tabulka + ", sloupec " + sloupec + ",", klicRadku + ":"}).size();
    };
    EXPECT_EQ(VlCele(*p, "HIST_LHC"), c.Cislo.value_or(0));
    ASSERT_EQ(p->GetOrg_UrovenMn()->GetCount(), 3);
    for (int k = 0; k < 3; ++k) {
      auto* u = dynamic_cast<model::TOrg_Uroven*>(p->GetOrg_UrovenMn()->Get(k));
      ASSERT_NE(u, nullptr);
      EXPECT_EQ(u->GetORG_UROVEN(), c.Cislo.value_or(0)) << "ORG_UR" << k + 1;
    }
    for (const char* s : {"HIST_LHC", "ORG_UR1", "ORG_UR2", "ORG_UR3"})
      EXPECT_EQ(pocet("T_POR", s, klic), c.Cislo ? 0u : 1u) << s;
    EXPECT_EQ(p->GetPropertyStringByName("HIST_LHPOD"), c.Datum.value_or(""));
    EXPECT_EQ(pocet("T_POR", "HIST_LHPOD", klic), c.Datum ? 0u : 1u);
    model::TEtaz* e = p->GetIPorostniSkupina(0)->GetIEtaz(0);
    EXPECT_EQ(VlCele(*e, "VEK"), c.Cislo.value_or(0));
    EXPECT_EQ(VlCele(*e, "ZAKM"), 9);
    // A blank text in the storey's age is named as read as 0 (the stand's columns give it back as null).
    const bool prazdna = std::string(c.Literal) == "''";
    EXPECT_EQ(pocet("T_ETAZ", "VEK", klic + ", MAJ_KOD 101, PSK \"1\", ETAZ \"1\""), c.Cislo && !prazdna ? 0u : 1u);
    hlaseni += (c.Cislo ? 0 : 5) + (c.Datum ? 0 : 1) + (prazdna ? 1 : 0);
  }
  EXPECT_EQ(ui::RowMessageCount(), hlaseni);
  // Nor do the writers store a day with a sign inside as a date.
  for (const char* den : {"1.+1.2010", "1.1.+201", "+1.1.2010", "1.-1.2010"}) EXPECT_TRUE(db::IsNull(SqlDatum(den))) << den;
  EXPECT_EQ(SqlDatum("1.1.2010"), db::TValue(db::TDate{2010, 1, 1}));
  // They store a day by the one rule of dates, as the readers read it: a planner's forms of it too.
  for (const char* den : {"1. 1. 2010", "01.01.2010 00:00", "1.1.10", "2010-01-01"})
    EXPECT_EQ(SqlDatum(den), db::TValue(db::TDate{2010, 1, 1})) << den;
  for (const char* den : {"1 .1.2010", "01 -LED-2010", "31.2.2010", "2010"}) EXPECT_TRUE(db::IsNull(SqlDatum(den))) << den;
}

// --- every integer column by one rule

// The integer columns of the test schemas (written from the tables' definitions, not from the readers)
// that the readers take otherwise: identifying columns of the walk and the level queries, codes the
// model keeps as texts (a code that is no number stays a text), and columns only ordered by or not read.
const std::vector<std::string> kCeleSloupceMimoPravidlo = {
    // IDC: identifiers and codes
    "MAJETEK.LHC_KOD", "MAJETEK.LHC_KOD_ID", "MAJETEK.MAJ_KOD", "MAJETEK.MAJ_DRUH",
    "POROST.LHC_KOD", "POROST.LHC_KOD_ID", "POROST.ODD", "POROST.ODD_ID", "POROST.MAJ_KOD",
    "PREKRYV.LHC_KOD", "PREKRYV.LHC_KOD_ID", "PREKRYV.ODD", "PREKRYV.ODD_ID", "PREKRYV.KATEG_URC",
    "POROST_SKUP.LHC_KOD", "POROST_SKUP.LHC_KOD_ID", "POROST_SKUP.ODD", "POROST_SKUP.ODD_ID", "POROST_SKUP.TER_TYP",
    "PS_V_KU.LHC_KOD", "PS_V_KU.LHC_KOD_ID", "PS_V_KU.ODD", "PS_V_KU.ODD_ID",
    "ETAZ.LHC_KOD", "ETAZ.LHC_KOD_ID", "ETAZ.ODD", "ETAZ.ODD_ID",
    "DREVINA.LHC_KOD", "DREVINA.LHC_KOD_ID", "DREVINA.ODD", "DREVINA.ODD_ID", "DREVINA.DR_ID", "DREVINA.PODIL_TN",
    "DREVINA.OBJ_SOUSI",
    "SKODY.LHC_KOD", "SKODY.LHC_KOD_ID", "SKODY.ODD", "SKODY.ODD_ID", "SKODY.DR_ID",
    "DREV_ZALES.LHC_KOD", "DREV_ZALES.LHC_KOD_ID", "DREV_ZALES.ODD", "DREV_ZALES.ODD_ID", "DREV_ZALES.ZAL_ID",
    "BEZLESI.LHC_KOD", "BEZLESI.LHC_KOD_ID", "BEZLESI.ODD", "BEZLESI.ODD_ID", "BEZLESI.BZL_ID",
    "JINE_POZ.LHC_KOD", "JINE_POZ.LHC_KOD_ID", "JINE_POZ.ODD", "JINE_POZ.ODD_ID", "JINE_POZ.JP_ID", "JINE_POZ.MAJ_KOD",
    "PARC_PL_JP.LHC_KOD", "PARC_PL_JP.LHC_KOD_ID", "PARC_PL_JP.ODD", "PARC_PL_JP.ODD_ID", "PARC_PL_JP.JP",
    "PARC_PL_JP.JP_ID", "PARC_PL_JP.MAJ_KOD", "PARC_PL_JP.PAR_SKU_KN", "PARC_PL_JP.PAR_CIS", "PARC_PL_JP.PAR_POD",
    "PARC_PL_JP.PAR_DIL", "TER_TYPY.TER_TYP",
    // DUZ: identifiers, codes, and what Dozizi computes and never reads back
    "T_ODD.LHC_ID", "T_ODD.ODD", "T_DIL.LHC_ID", "T_DIL.ODD",
    "T_POR.LHC_ID", "T_POR.ODD", "T_POR.MAJ_KOD", "T_POR.OLH",
    "T_KATEG.LHC_ID", "T_KATEG.ODD", "T_KATEG.MAJ_KOD",
    "T_ZVS.LHC_ID", "T_ZVS.ODD", "T_ZVS.MAJ_KOD", "T_ZVS.ZVL_STATUT",
    "T_PSK.LHC_ID", "T_PSK.ODD", "T_PSK.MAJ_KOD", "T_PSK.TER_TYP",
    "T_ETAZ.LHC_ID", "T_ETAZ.ODD", "T_ETAZ.MAJ_KOD",
    "T_DREVIN.LHC_ID", "T_DREVIN.ODD", "T_DREVIN.MAJ_KOD", "T_DREVIN.DR_CBP", "T_DREVIN.DR_CPP", "T_DREVIN.DR_PMP",
    "T_DREVIN.HK",
    "T_POSKOZ.LHC_ID", "T_POSKOZ.ODD", "T_POSKOZ.MAJ_KOD", "T_POSKOZ.PROC_SOUS",
    "T_ZAL_DR.LHC_ID", "T_ZAL_DR.ODD", "T_ZAL_DR.MAJ_KOD",
    "T_BZL.LHC_ID", "T_BZL.ODD", "T_BZL.MAJ_KOD",
    "T_JP.LHC_ID", "T_JP.ODD", "T_JP.MAJ_KOD",
};

TEST(CeleSloupceSql, EveryIntegerColumnOfBothSchemasIsInTheReadersTableOrTakenAsAnIdentifierOrCode) {
  std::vector<std::string> schema = dozizi::test::CeleSloupceSchematuIDC();
  for (const std::string& s : dozizi::test::CeleSloupceSchematuDUZ()) schema.push_back(s);
  std::vector<std::string> ctene = CeleSloupceIDC();
  for (const std::string& s : CeleSloupceDUZ()) ctene.push_back(s);
  const auto obsahuje = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  for (const std::string& s : schema)
    EXPECT_TRUE(obsahuje(ctene, s) || obsahuje(kCeleSloupceMimoPravidlo, s)) << s << " is read by no rule";
  // Each column the readers list is an integer column of its schema, listed once.
  for (const std::string& s : ctene) {
    EXPECT_TRUE(obsahuje(schema, s)) << s;
    EXPECT_EQ(std::count(ctene.begin(), ctene.end(), s), 1) << s;
  }
  // The five DUZ columns once read digit by digit, the storey's MZD and the species' BON_R are there.
  for (const char* s : {"T_PSK.KVAL_P", "T_PSK.HOSP_ZP", "T_BZL.KVAL_P", "T_BZL.LES_URAD", "T_KATEG.KAT_SPEC",
                        "T_ETAZ.MZD", "T_DREVIN.BON_R"})
    EXPECT_TRUE(obsahuje(ctene, s)) << s;
}

// A value of an integer column and whether the one rule takes it (as 7, or 0 for no value) without
// naming it (null: named as read as 0 unless the column's writer gives it back as null).
struct THodnotaCelehoSloupce {
  const char* Literal;
  bool Dobra;
};
const std::vector<THodnotaCelehoSloupce> kHodnotyCelychSloupcu = {
    {"7", true},        {"'7'", true},         {"' 7 '", true},   {"7.0", true},
    {"'7.0'", false},   {"'+7'", true},        {"null", true},    {"''", true},
    {"3.5", false},     {"'3.5'", false},      {"'1e3'", false},  {"'+-7'", false},
    {"X'37'", false},   {"'abc'", false},      {"9223372036854775808", false},
    {"'٣'", false},     {"'7' || char(0) || 'junk'", false},      {"'7' || char(0)", false},
    {"char(0)", false}, {"'7' || char(9)", false},                {"char(9) || '7'", false},
};

// A stand's row of a level's table below the stand: the columns after the stand's key and their values.
struct TRadekPodPorostem {
  const char* Tabulka;
  const char* Sloupce;
  const char* Hodnoty;
};
const std::vector<TRadekPodPorostem> kRadkyIdcBezTypu = {
    {"POROST", "MAJ_KOD", "101"},
    {"PREKRYV", "KATEG_URC, KATEGORIE", "1, 'a'"},
    {"POROST_SKUP", "PSK", "'1'"},
    {"PS_V_KU", "PSK, KU_KOD", "'1', 600001"},
    {"ETAZ", "PSK, ETAZ", "'1', '1'"},
    {"DREVINA", "PSK, ETAZ, DR_ZKR, DR_ID", "'1', '1', 'SM', 1"},
    {"SKODY", "PSK, ETAZ, DR_ZKR, DR_ID, POSKOZ_D", "'1', '1', 'SM', 1, 1"},
    {"DREV_ZALES", "PSK, ETAZ, ZAL_ID, ZAL_DR", "'1', '1', 1, 'BK'"},
    {"BEZLESI", "BZL, BZL_ID", "1, 1"},
    {"JINE_POZ", "JP, JP_ID, MAJ_KOD", "1, 1, 101"},
};
const std::vector<TRadekPodPorostem> kRadkyDuzBezTypu = {
    {"T_POR", nullptr, nullptr},
    {"T_KATEG", "PORADI, KATEGORIE", "0, 'a'"},
    {"T_PSK", "PSK", "'1'"},
    {"T_ETAZ", "PSK, ETAZ", "'1', '1'"},
    {"T_DREVIN", "PSK, ETAZ, DR_ZKR, PROC_SOUS", "'1', '1', 'SM', 100"},
    {"T_POSKOZ", "PSK, ETAZ, DR_ZKR, PROC_SOUS, POSKOZ_D", "'1', '1', 'SM', 100, 1"},
    {"T_ZAL_DR", "PSK, ETAZ, ZAL_DR", "'1', '1', 'BK'"},
    {"T_BZL", "BZL", "1"},
    {"T_JP", "JP", "1"},
};

// A new database file of one schema (IDC, or DUZ) that keeps each value as it is given, holding unit
// 4711 (IDC identifier 1, DUZ identifier 3) with `porostu` stands in compartment 5, subcompartment "a",
// one stand a value (POR "1" …): every stand has one row in each table below it, with its identifying
// columns only (the DUZ stand's owner 101).
void JednotkaBezTypu(db::TSqlDatabase& d, const std::filesystem::path& soubor, bool duz, std::size_t porostu) {
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  if (duz) dozizi::test::VytvorSchemaDUZ(d, dozizi::test::TTypySloupcu::Zadne);
  else dozizi::test::VytvorSchemaIDC(d, dozizi::test::TTypySloupcu::Zadne);
  if (porostu == 0) return;
  d.StartTransaction();
  if (duz) {
    d.Execute("insert into T_LHC (LHC_KOD, LHC_ID) values (4711, 3)");
    d.Execute("insert into T_ODD (LHC_ID, ODD) values (3, 5)");
    d.Execute("insert into T_DIL (LHC_ID, ODD, DIL) values (3, 5, 'a')");
  } else {
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID) values (4711, 1)");
  }
  const std::string k = duz ? "LHC_ID, ODD, DIL, POR, MAJ_KOD" : "LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR";
  for (std::size_t i = 1; i <= porostu; ++i) {
    const std::string por = "'" + std::to_string(i) + "'";
    const std::string v = duz ? "3, 5, 'a', " + por + ", 101" : "4711, 1, 5, 1, 'a', " + por;
    for (const TRadekPodPorostem& r : duz ? kRadkyDuzBezTypu : kRadkyIdcBezTypu)
      d.Execute(std::string("insert into ") + r.Tabulka + " (" + k + (r.Sloupce ? std::string(", ") + r.Sloupce : "") +
                ") values (" + v + (r.Hodnoty ? std::string(", ") + r.Hodnoty : "") + ")");
  }
  dozizi::test::DoplnNulyCisel(d);
  d.Commit();
}

// The reading store of that unit.
std::unique_ptr<TZdrojDat> CteniBezTypu(db::TSqlDatabase& d, bool duz) {
  if (duz) return std::make_unique<TZdrojDUZ>(d, TRezimOtevreni::Cteni, 4711, 3);
  return std::make_unique<TZdrojIDC>(d, TRezimOtevreni::Cteni, 4711, 1);
}

// The value a DUZ column that was once read digit by digit left in the model, for stand `p` (the
// species' BON_R is also among them, but the model gives it as it computes it, not as it was read).
using TCteniHodnoty = std::function<std::string(model::TPorost&)>;
const std::map<std::string, TCteniHodnoty>& HodnotyDuzSloupcu() {
  static const std::map<std::string, TCteniHodnoty> m = {
      {"T_PSK.KVAL_P", [](model::TPorost& p) { return std::to_string(VlCele(*p.GetIPorostniSkupina(0), "KVAL_P")); }},
      {"T_PSK.HOSP_ZP", [](model::TPorost& p) { return std::to_string(VlCele(*p.GetIPorostniSkupina(0), "HOSP_ZP")); }},
      {"T_BZL.KVAL_P", [](model::TPorost& p) { return std::to_string(VlCele(dynamic_cast<model::TLesniPrvek&>(*p.GetBezlesiMN()->Get(0)), "KVAL_P")); }},
      {"T_BZL.LES_URAD", [](model::TPorost& p) { return std::to_string(VlCele(dynamic_cast<model::TLesniPrvek&>(*p.GetBezlesiMN()->Get(0)), "LES_URAD")); }},
      {"T_KATEG.KAT_SPEC", [](model::TPorost& p) { return std::to_string(VlCele(p, "KAT_SPEC")); }},
      {"T_ETAZ.MZD", [](model::TPorost& p) { return VlText(*p.GetIPorostniSkupina(0)->GetIEtaz(0), "MZDs"); }},
  };
  return m;
}

TEST_F(CteniSql, EveryIntegerColumnOfBothSchemasTakesWholeNumbersAndNamesEveryOtherValue) {
  const std::size_t n = kHodnotyCelychSloupcu.size();
  std::vector<std::string> sloupce = CeleSloupceIDC();
  for (const std::string& s : CeleSloupceDUZ()) sloupce.push_back(s);
  std::vector<std::string> nullZpet = SloupceSNullemZpetIDC();
  for (const std::string& s : SloupceSNullemZpetDUZ()) nullZpet.push_back(s);
  for (const std::string& ts : sloupce) {
    SCOPED_TRACE(ts);
    // A null or a blank text is named as read as 0 (the storey's MZD as none given), but where the
    // writer gives it back as null.
    const bool nullDobra = std::find(nullZpet.begin(), nullZpet.end(), ts) != nullZpet.end();
    const std::string tabulka = ts.substr(0, ts.find('.')), sloupec = ts.substr(ts.find('.') + 1);
    // A species' absolute site index of 1 to 9 (every good value here is 7) is taken as a relative one,
    // and named so.
    const bool bonita = sloupec == "BON_A";
    const auto dobra = [&](const THodnotaCelehoSloupce& h) {
      return std::string(h.Literal) == "null" || std::string(h.Literal) == "''" ? nullDobra : h.Dobra && !bonita;
    };
    const bool duz = tabulka.rfind("T_", 0) == 0;
    const bool hlavicka = tabulka == "LHC" || tabulka == "T_LHC";
    // The header is found by its code and identifier: those are not given other values.
    if (hlavicka && (sloupec == "LHC_KOD" || sloupec == "LHC_KOD_ID" || sloupec == "LHC_ID")) continue;
    db::TSqlDatabase d;
    JednotkaBezTypu(d, folder / ("cele-" + ts + ".sqlite"), duz, hlavicka ? 0 : n);
    ui::ResetRowMessages();
    const std::size_t logu = script.Logs().size();
    int spatnych = 0;
    if (hlavicka) {
      // A header of its own for each value (codes 1 …), its other number columns 0.
      for (std::size_t i = 0; i < n; ++i)
        d.Execute("insert into " + tabulka + " (LHC_KOD, " + (duz ? "LHC_ID" : "LHC_KOD_ID") + ", " + sloupec +
                  ") values (" + std::to_string(i + 1) + ", 1, " + kHodnotyCelychSloupcu[i].Literal + ")");
      for (const char* jiny : {"ETAT_TO", "ETAT_TC"})
        if (!duz && sloupec != jiny) d.Execute(std::string("update LHC set ") + jiny + " = 0");
      for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(kHodnotyCelychSloupcu[i].Literal);
        model::TLHC lhc;
        if (duz)
          TZdrojDUZ(d, TRezimOtevreni::Cteni, static_cast<std::int64_t>(i + 1), 1).NactiHlavicku(lhc);
        else
          TZdrojIDC(d, TRezimOtevreni::Cteni, static_cast<std::int64_t>(i + 1), 1).NactiHlavicku(lhc);
        const bool jeDobra = dobra(kHodnotyCelychSloupcu[i]);
        EXPECT_EQ(Hlaseni({"Tabulka " + tabulka + ", sloupec " + sloupec + ",", "LHC_KOD " + std::to_string(i + 1) + ","},
                          logu).size(),
                  jeDobra ? 0u : 1u);
        spatnych += jeDobra ? 0 : 1;
      }
      EXPECT_EQ(ui::RowMessageCount(), spatnych);
      continue;
    }
    // A species' share is a key of its damage rows: they are given the same value, so as to stay under it.
    const bool podil = ts == "T_DREVIN.PROC_SOUS";
    for (std::size_t i = 0; i < n; ++i)
      for (const std::string& t : podil ? std::vector<std::string>{tabulka, "T_POSKOZ"} : std::vector<std::string>{tabulka})
        d.Execute("update " + t + " set " + sloupec + " = " + kHodnotyCelychSloupcu[i].Literal + " where POR = '" +
                  std::to_string(i + 1) + "'");
    const std::unique_ptr<TZdrojDat> z = CteniBezTypu(d, duz);
    model::TLHC lhc;
    ASSERT_TRUE(z->NactiDalsiOddeleni(lhc));
    model::TDilec* dil = lhc.GetOddeleni()->GetIDilec(0);
    ASSERT_EQ(dil->GetPorostMN()->GetCount(), static_cast<int>(n));
    const auto hodnota = HodnotyDuzSloupcu().find(ts);
    for (std::size_t i = 0; i < n; ++i) {
      const THodnotaCelehoSloupce& h = kHodnotyCelychSloupcu[i];
      SCOPED_TRACE(h.Literal);
      EXPECT_EQ(Hlaseni({"Tabulka " + tabulka + ", sloupec " + sloupec + ",", "POR \"" + std::to_string(i + 1) + "\""},
                        logu).size(),
                dobra(h) ? 0u : 1u);
      spatnych += dobra(h) ? 0 : 1;
      // A share of no value is asked for as 0: the damage rows of no share hang under no species, named.
      if (podil && std::string(h.Literal) == "null") {
        EXPECT_EQ(Hlaseni({"Tabulka T_POSKOZ,", "POR \"" + std::to_string(i + 1) + "\"", "nemá nadřazený řádek"}, logu).size(), 1u);
        ++spatnych;
      }
      // A share stored as a text of the whole number the species' share is asked by (an empty one: the
      // 0 a share of no value is asked as): its damage rows are one key with it, read under the species
      // and named.
      if (podil) {
        const std::string l = h.Literal;
        const bool textCisla = l == "'7'" || l == "' 7 '" || l == "'+7'" || l == "''";
        EXPECT_EQ(Hlaseni({"Tabulka T_POSKOZ,", "POR \"" + std::to_string(i + 1) + "\"", "čte se pod ním"}, logu).size(),
                  textCisla ? 1u : 0u);
        spatnych += textCisla ? 1 : 0;
      }
      if (hodnota == HodnotyDuzSloupcu().end()) continue;
      // 7 as 7; nothing, or what is no whole number, as no value (0; the storey's MZD empty).
      const bool prazdna = !h.Dobra || std::string(h.Literal) == "null" || std::string(h.Literal) == "''";
      const std::string nic = ts == "T_ETAZ.MZD" ? "" : "0";
      EXPECT_EQ(hodnota->second(*dil->GetIPorost(static_cast<int>(i))), prazdna ? nic : "7");
    }
    EXPECT_EQ(ui::RowMessageCount(), spatnych);
  }
}

// A stored whole number below zero keeps its sign in the DUZ columns once read digit by digit (or is
// named where the property takes none), never read as its digits.
TEST_F(CteniSql, ANegativeNumberInTheDuzColumnsOnceReadDigitByDigitIsNeverItsDigits) {
  db::TSqlDatabase d;
  JednotkaBezTypu(d, folder / "zaporne.sqlite", true, 1);
  for (const auto& [ts, cti] : HodnotyDuzSloupcu()) {
    const std::string tabulka = ts.substr(0, ts.find('.')), sloupec = ts.substr(ts.find('.') + 1);
    d.Execute("update " + tabulka + " set " + sloupec + " = -7");
  }
  TZdrojDUZ z(d, TRezimOtevreni::Cteni, 4711, 3);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TPorost& p = *lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0);
  for (const auto& [ts, cti] : HodnotyDuzSloupcu()) {
    SCOPED_TRACE(ts);
    const std::string sloupec = ts.substr(ts.find('.') + 1);
    const std::size_t hlaseni = Hlaseni({"Tabulka " + ts.substr(0, ts.find('.')) + ", sloupec " + sloupec + ",", "\"1\""}).size();
    EXPECT_EQ(cti(p), hlaseni ? (ts == "T_ETAZ.MZD" ? "" : "0") : "-7");
    EXPECT_LE(hlaseni, 1u);
  }
}

// --- dates with a tail

TEST_F(CteniSql, ADayTakesATimeAfterItOnlyWhenItIsATimeAndAControlByteIsNoBlank) {
  struct TPripad {
    const char* Literal;
    const char* Datum;   // nullptr: named and left empty
  };
  const std::vector<TPripad> pripady = {
      {"'2012-02-29'", "29.02.2012"},
      {"' 2012-02-29 '", "29.02.2012"},
      {"'2012-02-29 00:00'", "29.02.2012"},
      {"'2012-02-29 23:59:59'", "29.02.2012"},
      {"'2012-02-29T10:20:30'", "29.02.2012"},
      {"'2012-02-29 10:20:30.125'", "29.02.2012"},
      {"'1.1.2010'", "01.01.2010"},
      {"'2012-02-29 aa:bb:cc'", nullptr},
      {"'2012-02-29 25:61:61'", nullptr},
      {"'2012-02-29 24:00:00'", nullptr},
      {"'2012-02-29 10:60'", nullptr},
      {"'2012-02-29 1:20'", "29.02.2012"},
      {"'29. 2. 2012 0:00'", "29.02.2012"},
      {"'2012-02-29 123:20'", nullptr},
      {"'2012-02-29 10:20:'", nullptr},
      {"'2012-02-29 10:20:30.'", nullptr},
      {"'2012-02-29 00:00:00+01:00'", nullptr},
      {"'2012-02-29 00:00:00Z'", nullptr},
      {"'2012-02-29  10:20'", nullptr},
      {"'2010-01-01T'", nullptr},
      {"'2010-01-01 '|| 'x'", nullptr},
      {"'2012-02-29' || char(0)", nullptr},
      {"'2012-02-29' || char(0) || '10:20'", nullptr},
      {"'1.1' || char(0) || '.2010'", nullptr},
      {"'1.1.2010' || char(9)", nullptr},
      {"'7' || char(0)", nullptr},
      {"char(0)", nullptr},
  };
  const std::size_t n = pripady.size();
  // The stands' date (IDC and DUZ), one stand a value.
  for (const bool duz : {false, true}) {
    SCOPED_TRACE(duz ? "T_POR.HIST_LHPOD" : "POROST.HIST_LHPOD");
    db::TSqlDatabase d;
    JednotkaBezTypu(d, folder / (duz ? "datum-duz.sqlite" : "datum-idc.sqlite"), duz, n);
    const std::string tabulka = duz ? "T_POR" : "POROST";
    for (std::size_t i = 0; i < n; ++i)
      d.Execute("update " + tabulka + " set HIST_LHPOD = " + pripady[i].Literal + " where POR = '" + std::to_string(i + 1) + "'");
    ui::ResetRowMessages();
    const std::size_t logu = script.Logs().size();
    const std::unique_ptr<TZdrojDat> z = CteniBezTypu(d, duz);
    model::TLHC lhc;
    ASSERT_TRUE(z->NactiDalsiOddeleni(lhc));
    model::TDilec* dil = lhc.GetOddeleni()->GetIDilec(0);
    ASSERT_EQ(dil->GetPorostMN()->GetCount(), static_cast<int>(n));
    int spatnych = 0;
    for (std::size_t i = 0; i < n; ++i) {
      SCOPED_TRACE(pripady[i].Literal);
      EXPECT_EQ(dil->GetIPorost(static_cast<int>(i))->GetPropertyStringByName("HIST_LHPOD"),
                pripady[i].Datum ? pripady[i].Datum : "");
      EXPECT_EQ(Hlaseni({"Tabulka " + tabulka + ", sloupec HIST_LHPOD,", "POR \"" + std::to_string(i + 1) + "\"", "není datum"},
                        logu).size(),
                pripady[i].Datum ? 0u : 1u);
      spatnych += pripady[i].Datum ? 0 : 1;
    }
    EXPECT_EQ(ui::RowMessageCount(), spatnych);
  }
  // The headers' dates (IDC and DUZ), a unit a value.
  for (const bool duz : {false, true}) {
    for (const char* sloupec : {"LHP_OD", "LHP_DO"}) {
      const std::string tabulka = duz ? "T_LHC" : "LHC";
      SCOPED_TRACE(tabulka + "." + sloupec);
      db::TSqlDatabase d;
      JednotkaBezTypu(d, folder / ("hlavicka-" + tabulka + "-" + sloupec + ".sqlite"), duz, 0);
      for (std::size_t i = 0; i < n; ++i)
        d.Execute("insert into " + tabulka + " (LHC_KOD, " + (duz ? "LHC_ID" : "LHC_KOD_ID") + ", " + sloupec +
                  ") values (" + std::to_string(i + 1) + ", 1, " + pripady[i].Literal + ")");
      dozizi::test::DoplnNulyCisel(d);
      ui::ResetRowMessages();
      const std::size_t logu = script.Logs().size();
      int spatnych = 0;
      for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(pripady[i].Literal);
        model::TLHC lhc;
        if (duz) TZdrojDUZ(d, TRezimOtevreni::Cteni, static_cast<std::int64_t>(i + 1), 1).NactiHlavicku(lhc);
        else TZdrojIDC(d, TRezimOtevreni::Cteni, static_cast<std::int64_t>(i + 1), 1).NactiHlavicku(lhc);
        EXPECT_EQ(lhc.GetPropertyStringByName(sloupec), pripady[i].Datum ? pripady[i].Datum : "");
        EXPECT_EQ(Hlaseni({"Tabulka " + tabulka + ", sloupec " + sloupec + ",", "LHC_KOD " + std::to_string(i + 1) + ",",
                           "není datum"},
                          logu).size(),
                  pripady[i].Datum ? 0u : 1u);
        spatnych += pripady[i].Datum ? 0 : 1;
      }
      EXPECT_EQ(ui::RowMessageCount(), spatnych);
    }
  }
}

// --- DUZ stand groups

// A stand 5/a/1 of unit 3 with the groups given, each with the storeys given.
struct TSkupinaDUZ {
  const char* Psk;
  std::vector<const char*> Etaze;
};

std::string PskJakoModel(const std::string& psk) {
  model::TPorostniSkupina s;
  s.SetPSK(psk);
  return s.GetPSK();
}

// A group keeps the designation the database holds, whatever its storeys would give it (a unit written
// into DUZ comes back under its own designations); a group stored without one takes the designation
// its storeys give, unless another group of the stand holds it (reported) or it is longer than a group's.
TEST_F(CteniSql, DuzGroupsKeepTheDesignationsTheDatabaseHolds) {
  struct TPripad {
    const char* Nazev;
    std::vector<TSkupinaDUZ> Skupiny;
    std::vector<std::string> Psk;   // the designations read, in the order of the groups
    std::vector<std::pair<std::string, std::string>> Kolize;   // stored and derived designation reported
  };
  const std::vector<TPripad> pripady = {
      {"designations of one storey's groups", {{"0", {"1"}}, {"3", {"1"}}, {"11a", {"1"}}, {"2b", {"1"}}},
       {"0", "3", "11a", "2b"}, {}},
      {"groups 1 and 2 both hold storey 1", {{"1", {"1"}}, {"2", {"1"}}}, {"1", "2"}, {}},
      {"designations the storeys would swap", {{"1", {"2"}}, {"2", {"1"}}}, {"1", "2"}, {}},
      {"a group without storeys", {{"1", {"1"}}, {"2", {}}}, {"1", "2"}, {}},
      {"groups of two and three storeys", {{"1", {"1", "2"}}, {"2", {"1", "2", "3"}}}, {"1", "2"}, {}},
      {"groups stored without a designation", {{"", {"2"}}, {" ", {"3"}}}, {"2", "3"}, {}},
      {"a group without one whose storey another group holds", {{"1", {"5"}}, {"", {"1"}}}, {"1", ""}, {{"", "1"}}},
      {"a group without one of three storeys", {{"", {"1", "2", "3"}}}, {""}, {}},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    for (const char* t : {"T_ODD", "T_DIL", "T_POR", "T_PSK", "T_ETAZ"}) db.Execute(std::string("delete from ") + t);
    ui::ResetRowMessages();
    const std::size_t logu = script.Logs().size();
    const std::string k = "3,5,'a','1',101";
    VlozDleZapisu(db, kCteniVlozT_ODD, "3,5");
    VlozDleZapisu(db, kCteniVlozT_DIL, "3,5,'a'");
    VlozDleZapisu(db, kCteniVlozT_POR, k + ",5,12,3,'2','30','N',1,'text'");
    for (const TSkupinaDUZ& s : c.Skupiny) {
      VlozDleZapisu(db, kCteniVlozT_PSK, k + ",'" + s.Psk + "',1.00,1.00,1.00,null,null,'3S','3S1',0,0,1,'',600123");
      for (const char* e : s.Etaze)
        VlozDleZapisu(db, kCteniVlozT_ETAZ,
                      k + ",'" + s.Psk + "','" + e +
                          "',1.00,1.00,25,110,30,2,15,85,9,'M',1,0.00,null,0,0.00,null,0,0.00,null,null,null,0.00,null,"
                          "'',0.00,0,''");
    }
    TZdrojDUZ z(db, TRezimOtevreni::Cteni, 4711, 3);
    model::TLHC lhc;
    ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
    model::TPorost* p = lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0);
    std::vector<std::string> psk;
    for (int i = 0; i < p->GetPorostniSkupinaMN()->GetCount(); ++i) psk.push_back(p->GetIPorostniSkupina(i)->GetPSK());
    std::vector<std::string> cekane;
    for (const std::string& s : c.Psk) cekane.push_back(PskJakoModel(s));
    EXPECT_EQ(psk, cekane);
    EXPECT_EQ(ui::RowMessageCount(), static_cast<int>(c.Kolize.size()));
    EXPECT_EQ(script.Logs().size(), logu + c.Kolize.size());
    for (const auto& [ulozena, odvozena] : c.Kolize)
      EXPECT_EQ(Hlaseni({"T_PSK", "LHC_ID 3, ODD 5, DIL \"a\", POR \"1\", MAJ_KOD 101", "uložená jako \"" + ulozena + "\"",
                         "podle etáží označení \"" + odvozena + "\""},
                        logu).size(),
                1u)
          << ulozena << " / " << odvozena << "\n" << (script.Logs().empty() ? "" : script.Logs().back());
  }
}

// Two DUZ groups of one stand whose designations are one key by the rule of a key ("1" and " 1 "), a
// storey under each: the reader keeps both groups, and reads each storey once, under the first of them
// (named as read under a key written another way), never once under each.
TEST_F(CteniSql, AStoreyOfTwoDuzGroupsOfOneKeyIsReadOnce) {
  const std::string k = "3,5,'a','1',101";
  VlozDleZapisu(db, kCteniVlozT_ODD, "3,5");
  VlozDleZapisu(db, kCteniVlozT_DIL, "3,5,'a'");
  VlozDleZapisu(db, kCteniVlozT_POR, k + ",5,12,3,'2','30','N',1,'text'");
  for (const auto& [skupina, etaz] : {std::pair{"1", "1"}, {" 1 ", "2"}}) {
    VlozDleZapisu(db, kCteniVlozT_PSK, k + ",'" + skupina + "',1.00,1.00,1.00,null,null,'3S','3S1',0,0,1,'',600123");
    VlozDleZapisu(db, kCteniVlozT_ETAZ,
                  k + ",'" + skupina + "','" + etaz +
                      "',1.00,1.00,25,110,30,2,15,85,9,'M',1,0.00,null,0,0.00,null,0,0.00,null,null,null,0.00,null,"
                      "'',0.00,0,''");
  }
  ui::ResetRowMessages();
  const std::size_t logu = script.Logs().size();
  TZdrojDUZ z(db, TRezimOtevreni::Cteni, 4711, 3);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TPorost* p = lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0);
  ASSERT_EQ(p->GetPorostniSkupinaMN()->GetCount(), 2);
  std::vector<std::string> etaze;
  for (int i = 0; i < 2; ++i)
    for (int e = 0; e < p->GetIPorostniSkupina(i)->GetEtazMN()->GetCount(); ++e)
      etaze.push_back(std::to_string(i) + ":" + common::Trimmed(p->GetIPorostniSkupina(i)->GetIEtaz(e)->GetETAZ()));
  EXPECT_EQ(etaze, (std::vector<std::string>{"0:1", "0:2"}));
  EXPECT_EQ(Hlaseni({"Tabulka T_ETAZ,", "PSK \" 1 \"", "čte se pod ním"}, logu).size(), 1u);
}

// --- the order of a level's rows

TEST_F(CteniSql, AnIdcLevelWhoseTableHasAColumnNamedRowidIsReadInThatColumnsOrder) {
  // "order by rowid" names a table's own column of that name: its values order the stand's groups,
  // not the order in which the rows were written. Equal values leave the order to the database.
  const std::string tabulka =
      db.Query("select sql from sqlite_master where type='table' and name='POROST_SKUP'").AsString(0, "sql");
  const std::size_t klic = tabulka.find(", primary key");
  ASSERT_NE(klic, std::string::npos);
  db.Execute("drop table POROST_SKUP");
  db.Execute(std::string(tabulka).insert(klic, ", ROWID integer"));
  PorostIDC("1", "1", "1");
  PorostIDC("1", "1", "2");
  const std::vector<std::pair<std::string, std::string>> skupiny = {
      {"'1','1'", "30"}, {"'1','2'", "10"}, {"'1','3'", "20"}, {"'2','1'", "5"}, {"'2','2'", "5"}};
  for (const auto& [skupina, poradi] : skupiny)
    db.Execute("insert into POROST_SKUP (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ROWID) values (4711,1,1,1,'a'," +
               skupina + "," + poradi + ")");
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TDilec* d = lhc.GetOddeleni()->GetIDilec(0);
  ASSERT_EQ(d->GetPorostMN()->GetCount(), 2);
  // The groups of a stand by their designations (which the model keeps padded).
  const auto skupinyPorostu = [d](int porost) {
    std::vector<std::string> out;
    model::TPorost* p = d->GetIPorost(porost);
    for (int i = 0; i < p->GetPorostniSkupinaMN()->GetCount(); ++i) {
      std::string psk = p->GetIPorostniSkupina(i)->GetPSK();
      psk.erase(std::remove(psk.begin(), psk.end(), ' '), psk.end());
      out.push_back(psk);
    }
    return out;
  };
  EXPECT_EQ(skupinyPorostu(0), (std::vector<std::string>{"2", "3", "1"}));
  // The second stand's groups of equal order: as the stand's own query gives them.
  const db::TSqlResult dotaz = db.Query(
      "select PSK from POROST_SKUP where LHC_KOD=4711 and LHC_KOD_ID=1 and ODD=1 and ODD_ID=1 and DIL='a' and POR='2' "
      "order by rowid");
  std::vector<std::string> ocekavana;
  for (std::size_t i = 0; i < dotaz.Rows.size(); ++i) ocekavana.push_back(dotaz.AsString(i, "PSK"));
  EXPECT_EQ(skupinyPorostu(1), ocekavana);
}

// --- compartments read one after another

TEST_F(CteniSql, EachCompartmentHoldsOnlyTheValuesOfItsOwnRows) {
  // One store reads compartment after compartment: groups with values, then fewer groups without any,
  // then more groups than the first had, some values missing. Nothing a compartment read before held
  // shows in the next.
  for (const char* odd : {"1", "2", "3"}) PorostIDC(odd, "1", "1");
  const std::pair<const char*, const char*> skupiny[] = {
      {"1,'1'", "5,'1A','text první skupiny, delší než krátký text'"},
      {"1,'2'", "6,'2B','druhá'"},
      {"2,'1'", "null,null,null"},
      {"3,'1'", "7,'3C','x'"},
      {"3,'2'", "null,'4D',null"},
      {"3,'3'", "8,null,'třetí skupina třetího oddělení'"}};
  for (const auto& [klic, hodnoty] : skupiny) {
    const std::string odd = std::string(klic).substr(0, 1), psk = std::string(klic).substr(2);
    db.Execute("insert into POROST_SKUP (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,KVAL_P,SLT,PSK_TEXT) values "
               "(4711,1," + odd + ",1,'a','1'," + psk + "," + hodnoty + ")");
  }
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC lhc;
  std::vector<std::string> prectene;   // "ODD PSK: KVAL_P|SLT|PSK_TEXT" of every group read
  while (z.NactiDalsiOddeleni(lhc)) {
    model::TPorost* p = lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0);
    for (int i = 0; i < p->GetPorostniSkupinaMN()->GetCount(); ++i) {
      model::TPorostniSkupina* s = p->GetIPorostniSkupina(i);
      std::string psk = s->GetPSK();
      psk.erase(std::remove(psk.begin(), psk.end(), ' '), psk.end());
      prectene.push_back(std::to_string(lhc.GetOddeleni()->GetODD()) + " " + psk + ": " +
                         std::to_string(VlCele(*s, "KVAL_P")) + "|" + VlText(*s, "SLT") + "|" + VlText(*s, "PSK_TEXT"));
    }
    lhc.GetOddeleniMN()->FreeAll();
  }
  EXPECT_EQ(prectene, (std::vector<std::string>{"1 1: 5|1A|text první skupiny, delší než krátký text",
                                                "1 2: 6|2B|druhá", "2 1: 0||", "3 1: 7|3C|x", "3 2: 0|4D|",
                                                "3 3: 8||třetí skupina třetího oddělení"}));
}

// --- a list of columns read row after row

TEST_F(CteniSql, AListOfColumnsReadsEachResultByItsOwnColumnsAndEachElementByItsOwnClass) {
  // The places and properties a list found for one result and class are not taken for another's:
  // the same list reads results whose columns lie elsewhere (or are named in other letters) and
  // elements of another class with properties of the same names.
  const auto vysledek = [](std::vector<std::string> sloupce, std::vector<db::TRecord> radky) {
    db::TSqlResult r;
    for (std::string& s : sloupce) r.Columns.push_back({std::move(s), db::TFieldType::Long});
    r.Rows = std::move(radky);
    return r;
  };
  const db::TSqlResult a = vysledek({"KU_KOD", "KVAL_P"}, {{int64_t{11}, int64_t{1}}, {int64_t{12}, int64_t{2}}});
  const db::TSqlResult b =
      vysledek({"KVAL_P", "JP", "ku_kod"}, {{int64_t{3}, int64_t{9}, int64_t{13}}, {db::TValue{}, int64_t{9}, int64_t{14}}});
  const TTabulkaSql tabulka{"BEZLESI", {"KU_KOD"}};
  TCteniSloupcu sloupce{tabulka, {{"KU_KOD", 'I'}, {"KVAL_P", 'I'}}};
  model::TBezlesi b1, b2;
  model::TJinyPozemek j1, j2;
  sloupce.Cti(b1, a, 0);
  sloupce.Cti(j1, b, 0);
  sloupce.Cti(b2, a, 1);
  sloupce.Cti(j2, b, 1);
  const auto hodnoty = [](model::TLesniPrvek& e) {
    return std::to_string(VlCele(e, "KU_KOD")) + "/" + std::to_string(VlCele(e, "KVAL_P"));
  };
  EXPECT_EQ(hodnoty(b1), "11/1");
  EXPECT_EQ(hodnoty(j1), "13/3");
  EXPECT_EQ(hodnoty(b2), "12/2");
  EXPECT_EQ(hodnoty(j2), "14/0");
  // A column the result has not is refused as the result refuses it, and a property the element's
  // class has not as the class refuses it, though another class had it.
  EXPECT_THROW(sloupce.Cti(b1, vysledek({"KU_KOD"}, {{int64_t{1}}}), 0), db::ESqlError);
  TCteniSloupcu cislo{tabulka, {{"JP", 'I'}}};
  cislo.Cti(j1, b, 0);
  EXPECT_EQ(VlCele(j1, "JP"), 9);
  EXPECT_THROW(cislo.Cti(b1, b, 0), std::logic_error);
}

TEST_F(CteniSql, AnIntegerColumnIsWrittenIntoAnOrdinalOrARealProperty) {
  // A list reading a column as an integer writes the whole number into an ordinal property as it is
  // and into a real one as its value; null is 0, and what is no whole number is named and leaves the
  // property empty.
  db::TSqlResult r;
  r.Columns = {{"KVAL_P", db::TFieldType::Long}, {"BZL_P0", db::TFieldType::Long}};
  r.Rows = {{int64_t{5}, int64_t{12}}, {db::TValue{}, std::string(" 7 ")}, {std::string("x"), 2.5}};
  const TTabulkaSql tabulka{"BEZLESI", {"KVAL_P"}};
  TCteniSloupcu sloupce{tabulka, {{"KVAL_P", 'I'}, {"BZL_P0", 'I'}}};
  model::TBezlesi a, b, c;
  sloupce.Cti(a, r, 0);
  sloupce.Cti(b, r, 1);
  sloupce.Cti(c, r, 2);
  EXPECT_EQ(VlCele(a, "KVAL_P"), 5);
  EXPECT_DOUBLE_EQ(VlReal(a, "BZL_P0"), 12.0);
  EXPECT_EQ(VlCele(b, "KVAL_P"), 0);
  EXPECT_DOUBLE_EQ(VlReal(b, "BZL_P0"), 7.0);
  EXPECT_EQ(VlCele(c, "KVAL_P"), 0);
  EXPECT_DOUBLE_EQ(VlReal(c, "BZL_P0"), 0.0);
  EXPECT_EQ(Hlaseni({"sloupec KVAL_P,", "hodnota \"x\""}).size(), 1u);
  EXPECT_EQ(Hlaseni({"sloupec BZL_P0,", "hodnota 2.5"}).size(), 1u);
}

// Column names and key texts are compared a few bytes at a time: two texts are equal exactly when
// they are of one length and every byte is equal, a byte differing in any place of any length (within
// the first or last word, where words overlap, beyond the sign bit) tells them apart.
TEST(TextySql, TwoTextsAreEqualExactlyWhenEveryByteIsEqual) {
  for (std::size_t delka = 0; delka <= 20; ++delka) {
    std::string a;
    for (std::size_t i = 0; i < delka; ++i) a += static_cast<char>('A' + i);
    SCOPED_TRACE(a);
    EXPECT_TRUE(StejneBajtySql(a, std::string(a)));
    EXPECT_FALSE(StejneBajtySql(a, a + "A"));
    if (delka > 0) EXPECT_FALSE(StejneBajtySql(a, a.substr(0, delka - 1)));
    for (std::size_t i = 0; i < delka; ++i) {
      for (const char jiny : {'a', '\0', '\xe8'}) {
        std::string b = a;
        b[i] = jiny;
        EXPECT_FALSE(StejneBajtySql(a, b)) << "byte " << i << " differs";
        EXPECT_FALSE(StejneBajtySql(b, a)) << "byte " << i << " differs";
      }
    }
  }
  EXPECT_TRUE(StejneBajtySql(std::string("\xe8\0x", 3), std::string("\xe8\0x", 3)));
  EXPECT_FALSE(StejneBajtySql("KU_KOD", "ku_kod"));   // letters of another case are other bytes
}

TEST_F(CteniSql, AColumnAskedByNameIsFoundInEachResultWhereverItLies) {
  // The same name asked of results whose columns lie elsewhere, or are named in other letters, gives
  // each result's own column; a name a result has not is refused as the result refuses it.
  db::TSqlResult a, b;
  a.Columns = {{"KU_KOD", db::TFieldType::Long}, {"POR", db::TFieldType::Alpha}};
  a.Rows = {{int64_t{11}, std::string("1")}, {int64_t{12}, std::string("2")}};
  b.Columns = {{"POR", db::TFieldType::Alpha}, {"DIL", db::TFieldType::Alpha}, {"ku_kod", db::TFieldType::Long}};
  b.Rows = {{std::string("3"), std::string("a"), int64_t{13}}};
  const char* const kuKod = "KU_KOD";
  std::vector<std::string> prectene;
  for (const db::TSqlResult* r : {&a, &b, &a, &b})
    for (std::size_t i = 0; i < r->Rows.size(); ++i)
      prectene.push_back(std::to_string(SloupecCele(*r, i, kuKod)) + "/" + SloupecText(*r, i, "POR"));
  EXPECT_EQ(prectene, (std::vector<std::string>{"11/1", "12/2", "13/3", "11/1", "12/2", "13/3"}));
  EXPECT_THROW(SloupecText(a, 0, "DIL"), db::ESqlError);
}

}  // namespace
}  // namespace dozizi::stores::sql::test
