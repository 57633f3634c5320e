// souhrnyporostu_test.cpp — compartments by organisation levels, stands by category, increments,
// approved stands (with the row view's column of their species) and harvest volumes by species.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/levels/urovne.h"
#include "platform/db/dberror.h"
#include "rowview/prezcele.h"
#include "seznamy_testutil.h"
#include "stats/souhrnyporostu.h"
#include "stats/uznaneporosty.h"

namespace dozizi::stats::test_seznamy {

using V = std::vector<std::string>;

// Builds small compartment trees, lets the summary sets add them up and compares the rows with
// figures worked out by hand. A test sets the model's properties by name, passes the compartment
// to a set and reads the rows by index, in the order in which they were first made. Several tests
// then write the set to a table in the test folder and read it back, to check field names, empty
// values and status texts. Two sets are given rows with equal table keys, and their writing has to
// end in a key violation that is logged. The debarked volume switch is global state, so the test
// that turns it on also turns it off.
class SouhrnyPorostu : public TSeznamyTest {};

// Makes a land parcel of class T and hands the raw pointer to the set with AddElement. The
// returned reference points at that same element, so it may be used only while the set holds it.
template <class T>
T& PridejPlosny(model::TPorost& p, model::TLesniMnozina* mn, double plocha) {
  auto* e = new T();
  mn->AddElement(e);
  e->SetPlocha(plocha);
  return *e;
}

// --- compartments by organisation levels

TEST_F(SouhrnyPorostu, StandsOfEqualLevelsAddIntoOneRow) {
  TOddeleniTestu o(7);
  model::TPorost& p1 = o.Porost("a", "1");
  model::TPorost& p2 = o.Porost("a", "2");
  model::TPorost& p3 = o.Porost("b", "1");
  // Level 1 is equal for all three stands, so level 2 alone decides the rows: stands a 1 and a 2
  // share one, b 1 gets its own.
  for (model::TPorost* p : {&p1, &p2, &p3}) p->SetPropertyStringByName("ORG_UROVEN1", "3");
  p1.SetPropertyStringByName("ORG_UROVEN2", "1");
  p2.SetPropertyStringByName("ORG_UROVEN2", "1");
  p3.SetPropertyStringByName("ORG_UROVEN2", "2");
  o.Skupina("a", "1", "1", 2.0);
  o.Skupina("a", "2", "1", 1.25);
  PridejPlosny<model::TBezlesi>(p1, p1.GetBezlesiMN(), 0.5);
  PridejPlosny<model::TJinyPozemek>(p2, p2.GetJinyPozemekMN(), 0.25);
  PridejPlosny<model::TOstatni>(p2, p2.GetOstatniMN(), 0.75);
  o.Porost("c", "1").SetPropertyStringByName("ORG_UROVEN1", "3");   // no levels 2, no land: a row of zeros
  TOddeleniPoOrgUrovnichMN mn;
  Pripocti(mn, o.Odd);
  // The key is level 1 padded to three places, level 2 to two and the compartment number to four,
  // with dashes on the left. Levels 3 and 1 in compartment 7 give "--3" + "-1" + "---7"; a missing
  // level 2 leaves just its two dashes.
  ASSERT_EQ(JmenaRadku(mn), (V{"OddOrgUr --3-1---7", "OddOrgUr --3-2---7", "OddOrgUr --3-----7"}));
  auto& r = static_cast<TOddeleniPoOrgUrovnich&>(Radek(mn, 0));
  EXPECT_EQ(r.FNORG_UROVEN1, 3);
  EXPECT_EQ(r.FNORG_UROVEN2, 1);
  EXPECT_EQ(r.FNOdd, 7);
  // The areas build on each other: stand land 2.0 + 1.25 = 3.25, with 0.5 of TBezlesi 3.75, with
  // 0.25 of TJinyPozemek 4.0, and with 0.75 of TOstatni 4.75.
  EXPECT_DOUBLE_EQ(r.FNPorostniPuda, 3.25);
  EXPECT_DOUBLE_EQ(r.FNPlBezlesi, 0.5);
  EXPECT_DOUBLE_EQ(r.FNLesniPuda, 3.75);
  EXPECT_DOUBLE_EQ(r.FNPlJinePoz, 0.25);
  EXPECT_DOUBLE_EQ(r.FNPlPUPFL, 4.0);
  EXPECT_DOUBLE_EQ(r.FNPlOstatni, 0.75);
  EXPECT_DOUBLE_EQ(r.FNPlCelk, 4.75);
  // Unlike the row name, this property pads each of the three numbers with zeros to four digits:
  // 0003, 0001, 0007.
  EXPECT_EQ(r.GetPropertyStringByName("ORG1ORG2ODD"), "000300010007");
  EXPECT_DOUBLE_EQ(static_cast<TOddeleniPoOrgUrovnich&>(Radek(mn, 2)).FNPlCelk, 0.0);

  const auto t = ZapisACti(mn, Slozka / "OddOrgUr.db");
  EXPECT_EQ(Jmena(t), (V{"ORG_UR1", "ORG_UR2", "ODD", "PORPUDA", "PLBZL", "LESPUDA", "PLJINE", "PLPUPFL", "PLOST", "PLCElK"}));
  EXPECT_EQ(t.Records.size(), 3u);
  EXPECT_NE(std::find(Ui.Statuses().begin(), Ui.Statuses().end(), "Vkládám 3 1 7"), Ui.Statuses().end());
}

// The rows of compartments already added wait as records: a compartment of a number added before
// adds into its rows again, and one of a number longer than four digits whose key ends like a row of
// another number adds into that row, as in a set that kept its rows as elements (its list read after
// every compartment); the table, the rows, the current row and the key before it are the same.
TEST_F(SouhrnyPorostu, LevelRowsKeptAsRecordsWriteAndReadAsTheRowsThemselves) {
  // Each compartment has two stands and so gives two rows: stand 1 takes the level 2 passed in,
  // stand 2 takes "2". The area goes to both stands.
  auto oddeleni = [](std::int32_t cislo, const char* org2, double plocha) {
    auto o = std::make_unique<TOddeleniTestu>(cislo);
    for (const char* por : {"1", "2"}) {
      model::TPorost& p = o->Porost("a", por);
      p.SetPropertyStringByName("ORG_UROVEN1", "3");
      p.SetPropertyStringByName("ORG_UROVEN2", std::string(por) == "1" ? org2 : "2");
      o->Skupina("a", por, "1", plocha);
    }
    return o;
  };
  const auto o7 = oddeleni(7, "1", 1.0);
  const auto o2345 = oddeleni(2345, "111", 2.0);
  // Padding does not shorten long texts. Level 2 "11" with number 12345 and level 2 "111" with
  // number 2345 both end up as "--31112345", so the two compartments meet in one row.
  const auto o12345 = oddeleni(12345, "11", 4.0);   // "--311" + "12345" is the key of "--3111" + "2345"
  const auto o8 = oddeleni(8, "1", 8.0);
  const auto o7znovu = oddeleni(7, "1", 16.0);
  // Making the rows again ends the records for good: each case comes after compartments kept as records.
  struct TPripad {
    std::vector<TOddeleniTestu*> Oddeleni;
    // Four compartments of two rows would make eight. In the first case the second compartment 7
    // meets both of its old rows, leaving 6; in the second, 12345 meets one row of 2345 and adds
    // one, leaving 7.
    int Radku;
    int Radek;              // a row that two compartments added into
    std::string Jmeno;
    // The sum of both contributions to the shared row: 1.0 + 16.0 = 17.0 for compartment 7, and
    // 2.0 + 4.0 = 6.0 for the colliding key.
    double PorostniPuda;
  };
  const std::vector<TPripad> pripady = {
      {{o7.get(), o2345.get(), o8.get(), o7znovu.get()}, 6, 0, "OddOrgUr --3-1---7", 17.0},
      {{o7.get(), o2345.get(), o8.get(), o12345.get()}, 7, 2, "OddOrgUr --31112345", 6.0}};
  for (std::size_t c = 0; c < pripady.size(); ++c) {
    SCOPED_TRACE(c);
    const TPripad& pripad = pripady[c];
    TOddeleniPoOrgUrovnichMN mn, prvky;
    for (TOddeleniTestu* o : pripad.Oddeleni) {
      Pripocti(mn, o->Odd);
      Pripocti(prvky, o->Odd);
      // Asking for the count here is what makes prvky the reference: it has its list read after
      // every compartment, while mn is left alone until all four are added.
      ASSERT_GT(prvky.GetCount(), 0);
    }
    // The table of mn is written before anything reads its rows, so it tests writing from the
    // waiting records. Calling JmenaRadku first would turn them into elements and the comparison
    // would lose its point.
    const auto t = ZapisACti(mn, Slozka / ("OddOrgUr" + std::to_string(c) + "a.db"));
    const auto tPrvky = ZapisACti(prvky, Slozka / ("OddOrgUr" + std::to_string(c) + "b.db"));
    EXPECT_EQ(t.Records, tPrvky.Records);
    ASSERT_EQ(JmenaRadku(mn), JmenaRadku(prvky));
    ASSERT_EQ(mn.GetCount(), pripad.Radku);
    for (int i = 0; i < mn.GetCount(); ++i) {
      const auto& a = static_cast<TOddeleniPoOrgUrovnich&>(Radek(mn, i));
      const auto& b = static_cast<TOddeleniPoOrgUrovnich&>(Radek(prvky, i));
      EXPECT_EQ(a.FNOdd, b.FNOdd) << i;
      EXPECT_EQ(a.FNORG_UROVEN2, b.FNORG_UROVEN2) << i;
      EXPECT_DOUBLE_EQ(a.FNPorostniPuda, b.FNPorostniPuda) << i;
    }
    EXPECT_EQ(Radek(mn, pripad.Radek).GetName(), pripad.Jmeno);
    EXPECT_DOUBLE_EQ(static_cast<TOddeleniPoOrgUrovnich&>(Radek(mn, pripad.Radek)).FNPorostniPuda, pripad.PorostniPuda);
    // The current row and the previous key are compared last, after both sets have been written
    // and read in the same order, so that any difference comes from how the rows were kept.
    ASSERT_NE(mn.GetAktualniPrvek(), nullptr);
    EXPECT_EQ(mn.GetAktualniPrvek()->GetName(), prvky.GetAktualniPrvek()->GetName());
    EXPECT_EQ(mn.GetJmenoStarehoPrvku(), prvky.GetJmenoStarehoPrvku());
  }
}

// CisloUrovne accepts blanks in front, a minus sign and an empty text, which counts as 0. Any
// other text is reduced to its digits and sets the flag: "1 2a" gives 12, and "R", having no
// digit, gives 0.
TEST_F(SouhrnyPorostu, LevelTextsThatAreNoNumberCountTheirDigitsAndAreReportedOnce) {
  struct TPripad {
    const char* text;
    std::int32_t cislo;
    bool hlaseni;
  } pripady[] = {{"12", 12, false}, {" 5", 5, false}, {"", 0, false}, {"-4", -4, false},
                 {"S5", 5, true},   {"R", 0, true},   {"1 2a", 12, true}};
  for (const TPripad& p : pripady) {
    // Set to false for every text, so a flag raised by one case cannot show up in the next.
    bool hlaseni = false;
    EXPECT_EQ(TOddeleniPoOrgUrovnichMN::CisloUrovne(p.text, hlaseni), p.cislo) << p.text;
    EXPECT_EQ(hlaseni, p.hlaseni) << p.text;
  }
  // The model keeps levels as numbers, so its stands always give whole numbers; other sources of
  // level texts meet the rule above.
  TOddeleniTestu o(7);
  model::TPorost& p = o.Porost("a", "1");
  p.SetPropertyStringByName("ORG_UROVEN1", "S5");
  o.Skupina("a", "1", "1", 2.0);
  TOddeleniPoOrgUrovnichMN mn;
  Pripocti(mn, o.Odd);
  ASSERT_EQ(mn.GetCount(), 1);
  // "S5" has already become 5 in the model, so the set receives a clean number and no message is
  // counted.
  EXPECT_EQ(static_cast<TOddeleniPoOrgUrovnich&>(Radek(mn, 0)).FNORG_UROVEN1, 5);
  EXPECT_EQ(ui::RowMessageCount(), 0);
}

TEST_F(SouhrnyPorostu, LevelTextsDifferingInBlanksAreReportedAsOneKey) {
  // Level texts " 5" and "5" make two rows (their keys differ) of the same numbers.
  TOddeleniPoOrgUrovnichMN mn;
  for (const char* org1 : {" 5", "5"}) {
    // Padding to three places gives "- 5" and "--5", so the names differ and two rows arise,
    // although both texts read as the number 5.
    mn.SetNovyNeboAktualniPrvek(common::DoplnZleva(org1, 3, U'-') + "-1---7");
    auto& r = static_cast<TOddeleniPoOrgUrovnich&>(*mn.GetAktualniPrvek());
    bool nebylCislem = false;
    r.FNORG_UROVEN1 = TOddeleniPoOrgUrovnichMN::CisloUrovne(org1, nebylCislem);
    r.FNORG_UROVEN2 = 1;
    r.FNOdd = 7;
  }
  ASSERT_EQ(mn.GetCount(), 2);
  // The rows were made by hand and no compartment was added, so the switch is turned on here
  // before the write.
  mn.SetProvadetVypocet(true);
  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName((Slozka / "OddOrgUr.db").string());
  // Both rows carry the table key 5, 1, 7, so the second one violates it. One message and one log
  // entry naming that key are expected, and no table file may remain.
  EXPECT_THROW(mn.DoTabulky(tb), db::EKeyViolation);
  EXPECT_EQ(ui::RowMessageCount(), 1);
  ASSERT_EQ(Ui.Logs().size(), 1u);
  EXPECT_NE(Ui.Logs()[0].find("\"5 1 7\""), std::string::npos) << Ui.Logs()[0];
  EXPECT_FALSE(std::filesystem::exists(Slozka / "OddOrgUr.db"));
}

// --- stands by category

TEST_F(SouhrnyPorostu, StandsByCategoryCountTheFirstCategoryAndOverlaps) {
  TOddeleniTestu o(7);
  model::TPorost& p = o.Porost("a", "1");
  // The first category named, 10, takes the stand's area; 32 follows it and counts as overlap.
  // Each gets its own row.
  p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10/32");
  o.Skupina("a", "1", "1", 2.0);
  PridejPlosny<model::TBezlesi>(p, p.GetBezlesiMN(), 0.5);
  model::TPorost& male = o.Porost("a", "2");   // overlap below 0.005 ha
  male.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10/32");
  o.Skupina("a", "2", "1", 0.004);
  o.Porost("b", "1");   // no category
  o.Skupina("b", "1", "1", 1.0);
  TPorostyPoKategoriichMN mn;
  TPorostyPoKategoriichBzlJpMN bzl;
  Pripocti(mn, o.Odd);
  Pripocti(bzl, o.Odd);
  // Rows stand in the order of the stands, with the categories of one stand side by side. The
  // stand without a category has a row under a fixed name.
  EXPECT_EQ(JmenaRadku(mn), (V{"PorPoKtg 10----7a-1-", "PorPoKtg 32----7a-1-", "PorPoKtg 10----7a-2-",
                               "PorPoKtg 32----7a-2-", "PorPoKtg BezKateg"}));
  auto& r10 = static_cast<TPorostyPoKategoriich&>(Radek(mn, 0));
  auto& r32 = static_cast<TPorostyPoKategoriich&>(Radek(mn, 1));
  // Area and overlap exclude each other: the 2.0 ha group and 0.5 ha of TBezlesi make 2.5, which
  // is area in the row of 10 and overlap in the row of 32.
  EXPECT_DOUBLE_EQ(r10.FNPlocha, 2.5);
  EXPECT_DOUBLE_EQ(r10.FNPrekryv, 0);
  EXPECT_DOUBLE_EQ(r32.FNPlocha, 0);
  EXPECT_DOUBLE_EQ(r32.FNPrekryv, 2.5);
  EXPECT_EQ(Radek(mn, 4).GetPropertyStringByName("NKategorie"), "0");
  // The second set splits the same overlap by kind of land: 2.0 of stand land and 0.5 of TBezlesi,
  // together 2.5 PUPFL.
  auto& b32 = static_cast<TPorostyPoKategoriichBzlJP&>(Radek(bzl, 1));
  EXPECT_DOUBLE_EQ(b32.FNPrekryvPUPFL, 2.5);
  EXPECT_DOUBLE_EQ(b32.FNPrekryvPorostni, 2.0);
  EXPECT_DOUBLE_EQ(b32.FNPrekryvBZL, 0.5);
  EXPECT_DOUBLE_EQ(b32.FNPlochaPUPFL, 0);

  const auto t = ZapisACti(mn, Slozka / "PorPoKtg.db");
  EXPECT_EQ(Jmena(t), (V{"KATEG", "ODD", "DIL", "POR", "PLOCHA", "PREKRYV"}));
  ASSERT_EQ(t.Records.size(), 5u);
  // Rows in key order of the table: 0 (no category), then 10 of stands 1 and 2, then 32 of both.
  std::map<std::string, std::pair<db::TValue, db::TValue>> podle;
  // Records are looked up by category and stand, "10/1" for instance, which spares the test from
  // relying on their order. The subcompartment can be left out because the stand in b is the one
  // under category 0.
  for (const auto& z : t.Records)
    podle[std::get<std::string>(z[0]) + "/" + std::get<std::string>(z[3])] = {z[4], z[5]};
  EXPECT_EQ(std::get<double>(podle["10/1"].first), 2.5);
  // An overlap of 2.5 ha leaves PLOCHA empty in the table, although the row in memory holds 0.
  EXPECT_TRUE(db::IsNull(podle["32/1"].first));
  EXPECT_EQ(std::get<double>(podle["32/1"].second), 2.5);
  EXPECT_EQ(std::get<double>(podle["32/2"].first), 0.0);   // overlap below 0.005 ha: PLOCHA 0, not empty
  // The stand without a category has a group of 1.0 ha, yet its record shows the area as 0.
  EXPECT_EQ(std::get<double>(podle["0/1"].first), 0.0);
  const auto tb = ZapisACti(bzl, Slozka / "PorKtgBzJ.db");
  EXPECT_EQ(Jmena(tb), (V{"KATEG", "ODD", "DIL", "POR", "PLOCHPUPFL", "PLOCHPor", "PLOCHBzl", "PLOCHJp", "PREKRPUPFL",
                          "PREKRPor", "PREKRBzl", "PREKRJp"}));
}

TEST_F(SouhrnyPorostu, StandGivenTwiceIsReportedAsADuplicateKey) {
  TOddeleniTestu o(7);
  o.Porost("a", "1").GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10");
  TPorostyPoKategoriichMN mn;
  Pripocti(mn, o.Odd);
  Pripocti(mn, o.Odd);
  // Unlike the level rows, a stand added again is not summed into its old row. Two rows of one key
  // stay in the set, and the clash appears when the table is written.
  EXPECT_EQ(mn.GetCount(), 2);
  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName((Slozka / "PorPoKtg.db").string());
  EXPECT_THROW(mn.DoTabulky(tb), db::EKeyViolation);
  ASSERT_EQ(Ui.Logs().size(), 1u);
  EXPECT_NE(Ui.Logs()[0].find("10 7 a 1"), std::string::npos) << Ui.Logs()[0];
}

// --- increments

TEST_F(SouhrnyPorostu, IncrementsAddByMainCategoryAndManagementSet) {
  TOddeleniTestu o1(1), o2(2);
  // Both compartments are built alike, so their storeys must meet in one row across two additions
  // to the set.
  for (TOddeleniTestu* o : {&o1, &o2}) {
    o->Porost("a", "1").GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10/32");
    model::TEtaz& e = o->Etaz("a", "1", "1", "1", 40);
    NastavI(e, "HS", 45);
    NastavI(e, "ZAKM", 10);
    NastavR(e, "ETAZ_PP", 2.0);
    TOddeleniTestu::Drevina(e, "SM", 50);
    TOddeleniTestu::Drevina(e, "BK", 50);
  }
  model::TEtaz& jina = o2.Etaz("a", "1", "2", "1", 80);   // another management set
  NastavI(jina, "HS", 43);
  NastavI(jina, "ZAKM", 5);
  NastavR(jina, "ETAZ_PP", 1.0);
  TOddeleniTestu::Drevina(jina, "SM", 100);
  o2.Etaz("a", "1", "3", "1", 10);   // a storey without species rows adds nothing
  // Checked first because the row keys below rest on it: 10 is the main category, so 32 gets no
  // row of its own.
  ASSERT_EQ(o1.Porost("a", "1").GetHlavniKATEGORIE(), "10");
  // The setting is global and outlives the test. It is on while the set adds and off again before
  // the table is written, so "ANO" in Bez_Kury can come only from what the set remembered.
  model::NastaveniModelu().OdkorneneObjemy = true;
  TPrirustyPoHS_ZvlSt_KtgMN mn;
  Pripocti(mn, o1.Odd);
  Pripocti(mn, o2.Odd);
  model::NastaveniModelu().OdkorneneObjemy = false;
  ASSERT_EQ(JmenaRadku(mn), (V{"Prirusty 10---45", "Prirusty 10---43"}));
  auto& r = static_cast<TPrirustyPoHS_ZvlSt_Ktg&>(Radek(mn, 0));
  EXPECT_DOUBLE_EQ(r.FNPrPlo, 4.0);   // 1.0 × 2 ha × 50 % twice in each of two compartments
  // Age is weighted by reduced area: four species rows of 1.0 ha at age 40 give 160, and 160 / 4.0
  // brings back 40.
  EXPECT_DOUBLE_EQ(r.FSumVek, 160.0);
  EXPECT_DOUBLE_EQ(r.GetNPrumVek(), 40.0);
  EXPECT_EQ(r.GetPropertyStringByName("KtgZvlStHs"), "0000000000000100000000000000000045");
  auto& j = static_cast<TPrirustyPoHS_ZvlSt_Ktg&>(Radek(mn, 1));
  // ZAKM 5 counts as 0.5, so 0.5 × 1 ha × 100 % = 0.5.
  EXPECT_DOUBLE_EQ(j.FNPrPlo, 0.5);
  EXPECT_DOUBLE_EQ(j.GetNPrumVek(), 80.0);

  // Summed with the debarked volumes on: the table says so, whatever the switch is when it is written.
  const auto t = ZapisACti(mn, Slozka / "Prirusty.db");
  EXPECT_EQ(Jmena(t), (V{"KATEGORIE", "ZVL_STAT", "HS", "CPP", "PMP", "CBP", "PrPlo", "SumVek", "PrumVek", "Bez_Kury"}));
  ASSERT_EQ(t.Records.size(), 2u);
  for (const auto& z : t.Records) {
    EXPECT_EQ(std::get<std::string>(z[9]), "ANO");
    EXPECT_TRUE(db::IsNull(z[1]) || std::get<std::string>(z[1]).empty());
  }
  EXPECT_NE(std::find(Ui.Statuses().begin(), Ui.Statuses().end(), "Otvírám  Prirust.db "), Ui.Statuses().end());

  TPrirustyPoHS_ZvlSt_KtgMN vypnuto;
  Pripocti(vypnuto, o1.Odd);
  for (const auto& z : ZapisACti(vypnuto, Slozka / "Prirusty.db").Records) EXPECT_EQ(std::get<std::string>(z[9]), "NE");
}

// Below 0.002 ha the mean is 0, even where the division would give 50. The limit itself is
// included: 0.1 / 0.002 = 50.
TEST_F(SouhrnyPorostu, MeanAgeNeedsTwoThousandthsOfAHectare) {
  TPrirustyPoHS_ZvlSt_Ktg r;
  r.FSumVek = 0.0019 * 50;
  r.FNPrPlo = 0.0019;
  EXPECT_EQ(r.GetNPrumVek(), 0.0);
  r.FSumVek = 0.1;
  r.FNPrPlo = 0.002;
  EXPECT_DOUBLE_EQ(r.GetNPrumVek(), 50.0);
}

// --- approved stands

struct TUznaneTestu {
  TOddeleniTestu o{7};
  // Points into the tree owned by o, as does the storey pointer below; neither is to be deleted or
  // used after o is gone.
  model::TPorostniSkupina* s = nullptr;
  model::TEtaz* e = nullptr;
  TUznaneTestu() {
    s = &o.Skupina("a", "1", "2", 4.0);
    e = &TOddeleniTestu::Etaz(*s, "1", 90);
    NastavI(*e, "ZAKM", 9);
    NastavR(*e, "ETAZ_PP", 4.0);
  }
  // With the default share of 25, four species rows fill the storey. The class and the selected
  // tree count are what decide whether the row is taken.
  model::TDrevina& Drevina(const char* zkr, const char* klas, std::int32_t vybrane, std::int32_t zast = 25) {
    model::TDrevina& d = TOddeleniTestu::Drevina(*e, zkr, zast);
    NastavS(d, "GEN_KLAS", klas);
    d.SetPropertyIntByName("VYB_STRInt", vybrane);
    return d;
  }
};

// PripoctiOddeleni takes no argument, so the compartment has to be set in inputOddeleni
// beforehand. Repeated calls on one set append rows.
void PripoctiUznane(TUznanePorostyMN& mn, model::TOddeleni& odd) {
  mn.SetProvadetVypocet(true);
  mn.inputOddeleni = &odd;
  mn.PripoctiOddeleni();
}

// With TiskAB on, classes A and B are taken, and of class C just the row with selected trees (BK
// with 3). With it off, both C rows are taken whatever their count, so BK is in both lists.
TEST_F(SouhrnyPorostu, ApprovedStandsTakeClassesBySwitch) {
  TUznaneTestu u;
  u.Drevina("SM", "A", 0);
  u.Drevina("BO", "B", 0);
  u.Drevina("BK", "C", 3);
  u.Drevina("DB", "C", 0);
  ASSERT_EQ(u.e->GetIDrevina(2)->GetPropertyIntByName("VYB_STRInt"), 3);
  TUznanePorostyMN ab;
  ab.SetTiskAB(true);
  PripoctiUznane(ab, u.o.Odd);
  EXPECT_EQ(ab.GetZkrUznanychDrevin(), "SM,BO,BK");
  TUznanePorostyMN c;
  PripoctiUznane(c, u.o.Odd);
  EXPECT_EQ(c.GetZkrUznanychDrevin(), "BK,DB");
  // The storey is left with the last species row taken current.
  EXPECT_EQ(u.e->GetDrevinaMN()->GetAktualniPrvek(), u.e->GetIDrevina(3));
}

TEST_F(SouhrnyPorostu, ApprovedStandRowValues) {
  TUznaneTestu u;
  // An LVS of 0 gives no zone, so the first character of LT is used instead: "3K1" gives "3".
  NastavI(*u.s, "LVS", 0);
  NastavS(*u.s, "LT", "3K1");
  NastavS(*u.s, "StareOzn", "7a2");
  model::TDrevina& d = u.Drevina("SM", "C", 0, 40);
  u.Drevina("BK", "A", 0, 60);   // not taken with TiskAB off
  // A wrong area on purpose: the sums must replace it with 1.6, in the row and in the species
  // element itself.
  NastavR(d, "PLOCHA_DREVINY", 9.9);
  NastavI(d, "BON_A", 28);
  NastavI(d, "DR_TO", 120);
  NastavI(d, "DR_ZAS_CEL", 500);
  NastavI(*u.e, "OBMYTI", 100);
  NastavI(*u.e, "OBN_DOBA", 10);   // at age 90 a felling share of 12 %: 60 m³ of 500, less than DR_TO
  ASSERT_EQ(u.e->GetPROC_HS(), 12);
  TUznanePorostyMN mn;
  PripoctiUznane(mn, u.o.Odd);
  ASSERT_EQ(mn.GetCount(), 1);
  auto& r = static_cast<TUznanePorosty&>(Radek(mn, 0));
  EXPECT_EQ(r.GetName(), "UznPor ");
  EXPECT_EQ(r.FvyskovePasmo, "3");
  EXPECT_EQ(r.FEvidCisloUznaneJednotky, "CZ-2-2C- SM....-..-3" + CtiText(*u.s, "KRAJ"));
  // The proposal is the larger of DR_TO and the felling share of the stock: 12 % of 500 is 60, so
  // 120 stands; at 30 % it is 150.
  EXPECT_EQ(r.FNavrhOmezMytTez, 120);
  EXPECT_EQ(r.Fvek, 90);
  EXPECT_EQ(r.Fbonita, 28);
  EXPECT_EQ(r.FZakm, 9);
  EXPECT_EQ(r.FZast, 40);
  EXPECT_EQ(r.FOddeleni, 7);
  EXPECT_EQ(r.FDilec, "a");
  EXPECT_EQ(r.FPorostniSkupina, "2");
  EXPECT_EQ(r.FStareOznaceniPorSkupiny, "7a2");
  EXPECT_DOUBLE_EQ(r.FPlochaSkupiny, 4.0);
  // Species areas are recomputed before the rows are read: 40 % of the storey's 4 ha.
  EXPECT_DOUBLE_EQ(r.FPlochaDreviny, 1.6);
  EXPECT_DOUBLE_EQ(d.HodR(d.RozlozeniTridy().SlotPodleJmena("PLOCHA_DREVINY")), 1.6);
  EXPECT_EQ(r.GetPropertyStringByName("FenotypTrida"), "C");

  // With a larger felling share that share of the stock is proposed: 30 % of 500.
  NastavI(*u.e, "OBN_DOBA", 30);
  ASSERT_EQ(u.e->GetPROC_HS(), 30);
  PripoctiUznane(mn, u.o.Odd);
  // Index 1, because adding the compartment again to the same set appended a second row.
  EXPECT_EQ(static_cast<TUznanePorosty&>(Radek(mn, 1)).FNavrhOmezMytTez, 150);
}

TEST_F(SouhrnyPorostu, ApprovedStandsNumberRowsOnAcrossCompartmentsAndZoneFallsBack) {
  TUznaneTestu a, b;
  NastavI(*a.s, "LVS", 5);
  // With LT empty and no LVS given there is nothing to derive a zone from, so the row has an empty
  // one.
  NastavS(*b.s, "LT", "");
  a.Drevina("SM", "C", 0);
  a.Drevina("BO", "C", 0);
  b.Drevina("SM", "C", 0);
  model::TEtaz& nic = TOddeleniTestu::Etaz(*b.s, "2", 50);   // none taken: areas recomputed anyway
  NastavR(nic, "ETAZ_PP", 2.0);
  model::TDrevina& d = TOddeleniTestu::Drevina(nic, "BK", 50);
  TOddeleniTestu::Drevina(nic, "JD", 50);
  NastavR(d, "PLOCHA_DREVINY", 9.9);
  TUznanePorostyMN mn;
  PripoctiUznane(mn, a.o.Odd);
  PripoctiUznane(mn, b.o.Odd);
  ASSERT_EQ(mn.GetCount(), 3);
  std::vector<std::int32_t> cisla;
  for (int i = 0; i < 3; ++i) cisla.push_back(static_cast<TUznanePorosty&>(Radek(mn, i)).FporadoveCisloPorostu);
  EXPECT_EQ(cisla, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(static_cast<TUznanePorosty&>(Radek(mn, 0)).FvyskovePasmo, "5");
  auto& r3 = static_cast<TUznanePorosty&>(Radek(mn, 2));
  EXPECT_EQ(r3.FvyskovePasmo, "");
  // The first 19 characters end just before the place of the zone; the region text that may follow
  // is left out of the comparison.
  EXPECT_EQ(r3.FEvidCisloUznaneJednotky.substr(0, 19), "CZ-2-2C- SM....-..-");
  // SM is taken in both compartments but listed once; the list runs across compartments, as the
  // row numbers do.
  EXPECT_EQ(mn.GetZkrUznanychDrevin(), "SM,BO");
  // 50 % of 2.0 ha replaces the 9.9, although no species of this storey was taken.
  EXPECT_DOUBLE_EQ(d.HodR(d.RozlozeniTridy().SlotPodleJmena("PLOCHA_DREVINY")), 1.0);
}

TEST_F(SouhrnyPorostu, RowViewReadsTheSpeciesOfTheApprovedStands) {
  TUznaneTestu u;
  for (const char* zkr : {"SM", "BO", "SM", "BK"}) u.Drevina(zkr, "C", 0);
  TUznanePorostyMN mn;
  PripoctiUznane(mn, u.o.Odd);
  EXPECT_EQ(mn.GetPropertyStringByName("ZkrUznanychDrevin"), "SM,BO,BK");
  rowview::TLHCPrezCele pohled;
  // Without a set attached the column reads "nil"; with an empty set attached it reads as an empty
  // text. The two states must stay distinct.
  EXPECT_EQ(pohled.GetPropertyStringByName("ZkrUznDr"), "nil");
  pohled.UznanePorostyMNpc = &mn;
  EXPECT_EQ(pohled.GetPropertyStringByName("ZkrUznDr"), "SM,BO,BK");
  TUznanePorostyMN prazdna;
  pohled.UznanePorostyMNpc = &prazdna;
  EXPECT_EQ(pohled.GetPropertyStringByName("ZkrUznDr"), "");
}

// --- harvest volumes by species and age degree

TEST_F(SouhrnyPorostu, HarvestVolumesBySpeciesAndDegree) {
  TOddeleniTestu o(7);
  model::TEtaz& e = o.Etaz("a", "1", "1", "1", 45);   // degree 5
  auto drevina = [&](model::TEtaz& et, const char* zkr, std::int32_t tv, std::int32_t to, std::int32_t d) {
    model::TDrevina& r = TOddeleniTestu::Drevina(et, zkr, 20);
    NastavI(r, "DR_TV", tv);
    NastavI(r, "DR_TO", to);
    NastavI(r, "TLOUSTKA", d);
    return &r;
  };
  drevina(e, "SM", 0, 0, 30);     // all four volumes 0: no row
  model::TDrevina* sm = drevina(e, "SM", 100, 0, 20);
  // Changed after the row was built, so just the code differs. "sm" and "SM" are kept apart, which
  // shows that codes are compared with regard to case.
  NastavS(*drevina(e, "SM", 0, 100, 40), "DR_ZKR", "sm");   // another code: its own row
  drevina(e, "SM", 0, 100, 40);
  drevina(o.Etaz("a", "1", "2", "1", 15), "SM", 0, 50, 10);   // degree 2
  // The mean diameter for DR_TV is taken from the model and not assumed to equal TLOUSTKA.
  const double dtv = sm->GetPropertyIntByName("PrumerTloustTV");
  TKubikyTezbyDleDrevinMN mn;
  Pripocti(mn, o.Odd);
  ASSERT_EQ(mn.GetCount(), 3);
  auto& r = static_cast<TKubikyTezbyDleDrevin&>(Radek(mn, 0));
  EXPECT_EQ(r.fDrev, "SM");
  EXPECT_EQ(r.FVek_st, 5);
  EXPECT_EQ(r.FObjem_TezSkut, 200);
  // Diameters are weighted by volume: 100 of DR_TV at dtv and 100 of DR_TO at 40, divided by 200.
  EXPECT_DOUBLE_EQ(r.FPrumTloustka, (100 * dtv + 100 * 40) / 200.0);
  EXPECT_EQ(static_cast<TKubikyTezbyDleDrevin&>(Radek(mn, 1)).fDrev, "sm");
  EXPECT_DOUBLE_EQ(static_cast<TKubikyTezbyDleDrevin&>(Radek(mn, 1)).FPrumTloustka, 40.0);
  EXPECT_EQ(static_cast<TKubikyTezbyDleDrevin&>(Radek(mn, 2)).FVek_st, 2);
  // The name holds no key after its prefix, so these rows are told apart by their fields and
  // reached by index.
  EXPECT_EQ(Radek(mn, 2).GetName(), "KubTezDrev ");

  const auto t = ZapisACti(mn, Slozka / "KubTezDr.db");
  EXPECT_EQ(Jmena(t), (V{"DREV", "VEK_ST", "TezSkut", "TezProc", "PrumTlou", "PrumTlVyp"}));
  EXPECT_EQ(t.Records.size(), 3u);
  // Statuses are checked by position, since their order matters: creating, opening, then
  // inserting.
  EXPECT_EQ(Ui.Statuses().front(), "Tvořím KubTezDr.db ");
  EXPECT_EQ(Ui.Statuses()[1], "Otvírám KubTezDr.db ");
  EXPECT_EQ(Ui.Statuses()[2], "Vkládám KubTezDrev ");
}

}  // namespace dozizi::stats::test_seznamy
