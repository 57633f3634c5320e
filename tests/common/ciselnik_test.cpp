// ciselnik_test.cpp — the code-list holder on fixture tables in a temporary program folder.
#include "common/ciselnik.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/propaccess.h"
#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/programfolder.h"
#include "support/separatorscope.h"
#include "support/testfolder.h"

namespace dozizi::common {
namespace {

using db::TFieldDef;
using db::TFieldType;
using db::TValue;
using test::WriteTable;

TValue S(const char* s) { return TValue{std::string(s)}; }
TValue I(int64_t i) { return TValue{i}; }

// Each test gets its own folder and session, so no table or remembered failure passes from one
// test to the next. The usual order is to write the tables first and then ask a tciselnik on the
// same session, because a list asked for too early counts as missing.
class Ciselnik : public ::testing::Test {
 protected:
  // Lists that the holder opens by itself lie in the subfolder ciselnik. Tables that a test hands
  // over through a setter may lie elsewhere, such as in data.
  std::filesystem::path Soubor(const std::string& name) const { return FFolder / "ciselnik" / name; }

  // A code list KOD (text), POPIS (text).
  void CodeList(const std::string& name, const std::vector<std::pair<const char*, const char*>>& rows) {
    std::vector<std::vector<TValue>> values;
    for (const auto& [kod, popis] : rows) values.push_back({S(kod), S(popis)});
    // The 1 is the number of leading key fields, so the list is keyed by KOD and its rows stand in
    // KOD order, whatever order the test gives them in.
    WriteTable(FSession, Soubor(name), {TFieldDef{"KOD", TFieldType::Alpha, 6}, TFieldDef{"POPIS", TFieldType::Alpha, 30}},
               1, values);
  }

  // Declared before FSession on purpose: members are destroyed in reverse order, so the session
  // goes first, while its folder still exists.
  test::TTestFolder FFolder;
  db::TSession FSession;
};

TEST_F(Ciselnik, CodeListOpensOnFirstUseAndStaysOpen) {
  CodeList("Cis_LT.db", {{"1A", "kyselá buková doubrava"}});
  tciselnik c(FSession);
  db::TTable* lt = c.Tb_LT();
  ASSERT_NE(lt, nullptr);
  EXPECT_TRUE(lt->Active());
  EXPECT_EQ(c.Tb_LT(), lt);
  // Access by slot number and access by the named method must share one slot. A second table
  // object here would have a cursor of its own.
  EXPECT_EQ(c.Tabulka(tciselnik::kTb_LT), lt);
}

TEST_F(Ciselnik, FileNamesIgnoreLetterCase) {
  CodeList("CIS_NALE.DB", {{"1", "naléhavé"}});
  tciselnik c(FSession);
  EXPECT_NE(c.tb_nal(), nullptr);
}

TEST_F(Ciselnik, TableThatFailedIsNotTriedAgain) {
  tciselnik c(FSession);
  EXPECT_EQ(c.tb_tvar(), nullptr);
  // The file now exists, but the holder that missed it keeps answering null. The fresh holder
  // below uses the same session and succeeds, so the memory of the failure belongs to the holder.
  CodeList("tvar.db", {{"V", "vysoký"}});
  EXPECT_EQ(c.tb_tvar(), nullptr);   // remembered as tried
  tciselnik fresh(FSession);
  EXPECT_NE(fresh.tb_tvar(), nullptr);
}

TEST_F(Ciselnik, AbbreviatedStatusesFallBackToTheFullList) {
  CodeList("ZVL_STAT.DB", {{"1", "plný"}});
  {
    // With only the full list on disk, the abbreviated slot opens that one. This holder has then
    // settled its choice, so the second half of the test needs a new holder.
    tciselnik c(FSession);
    ASSERT_NE(c.tb_ZVL_StatZkr(), nullptr);
    EXPECT_NE(c.tb_ZVL_StatZkr()->TableName().find("ZVL_STAT.DB"), std::string::npos);
  }
  // Both files exist from here on, and the abbreviated list must win over the fallback.
  CodeList("ZVL_St_Zkr.DB", {{"1", "zkr"}});
  tciselnik c(FSession);
  ASSERT_NE(c.tb_ZVL_StatZkr(), nullptr);
  EXPECT_NE(c.tb_ZVL_StatZkr()->TableName().find("ZVL_St_Zkr.DB"), std::string::npos);
}

TEST_F(Ciselnik, FilledSlotIsUsedUnchanged) {
  CodeList("Cis_LT.db", {{"1A", "x"}});
  CodeList("Jine.db", {{"2B", "y"}});
  // Declared before the holder and therefore destroyed after it, so the holder never keeps a
  // pointer to a dead table.
  db::TTable mine(FSession);
  mine.SetTableName(Soubor("Jine.db").string());
  tciselnik c(FSession);
  EXPECT_EQ(c.TB_PorPO(), nullptr);   // module slots stay empty until filled
  c.SetTB_PorPO(&mine);
  EXPECT_EQ(c.TB_PorPO(), &mine);
  // Cis_LT.db is on disk and could be opened, but a slot filled before its first use takes
  // precedence over the file.
  c.SetTb_LT(&mine);
  EXPECT_EQ(c.Tb_LT(), &mine);
  EXPECT_FALSE(mine.Active());   // a filled slot is not opened by the holder
}

TEST_F(Ciselnik, ClassIsBuiltOnceAndKeyedByCode) {
  CodeList("Cis_LT.db", {{"1A", "první"}, {"2B", "druhý"}, {"3c", "třetí"}});
  tciselnik c(FSession);
  TDatabaseClass* cls = c.Tb_LTClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(c.Tb_LTClass(), cls);
  // Building the class also adds it to the holder as an element. The count stays 1 after two
  // calls, which shows that the second call added nothing.
  EXPECT_EQ(c.GetCount(), 1);
  EXPECT_EQ(c.FindElementName("LT"), cls);
  EXPECT_EQ(cls->GetCount(), 3);
  // The search ignores letter case, but the element's name is the stored text: "3C" finds the row
  // named "3c".
  framework::TElement* row = cls->FindElementName("3C");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetName(), "3c");
  EXPECT_EQ(row->GetPropertyStringByName("popis"), "třetí");
  cls->Get(0);   // moves are relative to the last Get: start again from the first row
  EXPECT_EQ(cls->Get(1)->GetPropertyStringByName("POPIS"), "druhý");
  // Published, so scripts reach it by name.
  EXPECT_EQ(framework::GetPropObjectByName(&c, "Tb_LTClass"), cls);
}

TEST_F(Ciselnik, ClassesWithOneNameAreFoundInOrderOfCreation) {
  CodeList("CisLeOb99.db", {{"1", "a"}});
  CodeList("Cis_Podob.db", {{"1", "b"}});
  tciselnik c(FSession);
  // The order of these two calls decides the result. Both classes bear the name LES_OBL, and the
  // search by name answers the one created first; the other can still be reached by its index, 1.
  TDatabaseClass* podob = c.Tb_PodobClass();
  TDatabaseClass* leob = c.Tb_LeOb99Class();
  ASSERT_NE(podob, nullptr);
  ASSERT_NE(leob, nullptr);
  EXPECT_EQ(c.FindElementName("LES_OBL"), podob);
  EXPECT_EQ(c.Get(1), leob);
}

TEST_F(Ciselnik, ClassWaitsForItsTable) {
  tciselnik c(FSession);
  // A null answer must leave no half-made class behind, hence the count of 0 after both attempts.
  EXPECT_EQ(c.Tb_HSClass(), nullptr);   // the data module has not filled the slot
  EXPECT_EQ(c.Tb_LTClass(), nullptr);   // the file is missing
  EXPECT_EQ(c.GetCount(), 0);
  WriteTable(FSession, FFolder / "data" / "HS.DB",
             {TFieldDef{"CISLO_HS", TFieldType::Short}, TFieldDef{"NAZEV", TFieldType::Alpha, 20}}, 1,
             {{I(1), S("jedna")}, {I(21), S("dvacet jedna")}});
  db::TTable hs(FSession);
  hs.SetTableName((FFolder / "data" / "HS.DB").string());
  // Once the slot is filled, the same holder builds the class. Unlike a list file that failed to
  // open, an empty slot is not remembered as a failure.
  c.SetTb_HS(&hs);
  TDatabaseClass* cls = c.Tb_HSClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->GetName(), "HS");
  // The key is a number in the table but is searched for as text, so "21" has to match the Short
  // value 21.
  framework::TElement* row = cls->FindElementName("21");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetPropertyStringByName("NAZEV"), "dvacet jedna");
}

TEST_F(Ciselnik, SpeciesClassNamesRowsByAbbreviationWithoutAddress) {
  WriteTable(FSession, Soubor("CIS_DREV.DB"),
             {TFieldDef{"KOD", TFieldType::Short}, TFieldDef{"CKOD", TFieldType::Alpha, 3}}, 1,
             {{I(1), S("SM")}, {I(2), S("BK")}});
  tciselnik c(FSession);
  TDatabaseClass* cls = c.Tb_DrevCisClass();
  ASSERT_NE(cls, nullptr);
  // Index 1 is the second row, KOD 2, whose name comes from CKOD. The address is empty, so such a
  // row cannot be found again by address.
  auto* row = dynamic_cast<TVirtualElement*>(cls->Get(1));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetName(), "BK");
  EXPECT_EQ(row->GetElementAdress(), "");
}

TEST_F(Ciselnik, SoilImprovingSpeciesAreJoined) {
  std::vector<TFieldDef> fields{TFieldDef{"Cislo_HS", TFieldType::Short}, TFieldDef{"LT", TFieldType::Alpha, 20}};
  for (int i = 1; i <= 10; ++i) fields.push_back(TFieldDef{"Mel_DR" + std::to_string(i), TFieldType::Alpha, 3});
  // Rows may be shorter than the field list: only the first three of the ten Mel_DR fields are
  // given here. The blank Mel_DR2 must be skipped, which leaves "SM&BK". In the LT text, the
  // double space must not produce an empty part and the closing full stop must go, which gives
  // "1A&2B&3C".
  std::vector<TValue> row1{I(1), S("1A 2B  3C."), S("SM"), S(" "), S("BK")};
  std::vector<TValue> row2{I(2), S(" 5D. "), {}, S("JD")};
  WriteTable(FSession, FFolder / "data" / "MelDrev.db", fields, 1, {row1, row2});
  db::TTable t(FSession);
  t.SetTableName((FFolder / "data" / "MelDrev.db").string());
  tciselnik c(FSession);
  c.SetTB_Mel_Drev(&t);
  TDatabaseMel_DrevClass* cls = c.Tb_Mel_DrevClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->GetName(), "Mel_Drev");
  EXPECT_EQ(cls->GetDR_ZKR(), "");   // nothing prepared yet
  // Get prepares both joined texts for the row it moves to, so they have to be read after Get and
  // before the next move.
  cls->Get(0);
  EXPECT_EQ(cls->GetDR_ZKR(), "SM&BK");
  EXPECT_EQ(cls->GetLT_SLT(), "1A&2B&3C");
  cls->Get(1);
  EXPECT_EQ(framework::GetPropTextByName(cls, "DR_ZKR"), "&JD");   // Mel_DR1 is taken even when empty
  EXPECT_EQ(framework::GetPropTextByName(cls, "LT_SLT"), "5D");
}

TEST_F(Ciselnik, GrowthTableGoesToTheGrowthValues) {
  {
    // Without the growth table the values are zeros and not an error. This holder is then given
    // up, and a new one is made once the file exists.
    tciselnik c(FSession);
    const THodnotyRustu none = c.HodnotyRustu("SM", 87, 100, 30, false);
    EXPECT_EQ(none.beznyPrirust, 0);
    EXPECT_EQ(none.prumernaProdukce, 0);
  }
  WriteTable(FSession, Soubor("RustTab.DB"),
             {TFieldDef{"DREVINA", TFieldType::Alpha, 3}, TFieldDef{"BONITA", TFieldType::Short},
              TFieldDef{"VEK", TFieldType::Short}, TFieldDef{"VEK2", TFieldType::Short},
              TFieldDef{"BEZNPRIR", TFieldType::Number}, TFieldDef{"Z_HR_H", TFieldType::Number},
              TFieldDef{"CELKPROD", TFieldType::Number}},
             4,
             {{S("SM"), I(30), I(80), I(85), TValue{11.4}, TValue{0.0}, TValue{0.0}},
              {S("SM"), I(30), I(80), I(100), TValue{0.0}, TValue{650.0}, TValue{1010.0}}});
  tciselnik c(FSession);
  // 87 is no key in the table, yet the first row (VEK 80, VEK2 85) must supply its 11.4. The
  // expected numbers carry no fractions: 11 for 11.4, 6 for 650 / 100 = 6.5 and 10 for 1010 / 100
  // = 10.1.
  const THodnotyRustu h = c.HodnotyRustu("SM", 87, 100, 30, false);
  EXPECT_EQ(h.beznyPrirust, 11);
  EXPECT_EQ(h.prumernyPrirust, 6);
  EXPECT_EQ(h.prumernaProdukce, 10);
}

// --- HodnotaZTabulky and JeHodnotaVTabulce

struct TLookupCase {
  // Becomes the last part of the test's name, so it must be unique and consist of letters and
  // digits only.
  const char* Name;
  const char* SearchField;
  const char* Text;
  const char* ResultField;
  // True makes letter case count in the comparison.
  bool Exact;
  const char* Expected;
};

// Deriving from the fixture as well as from the parameter interface lets each case use CodeList
// and a fresh folder.
class HodnotaZTabulkyCase : public Ciselnik, public ::testing::WithParamInterface<TLookupCase> {};

// A failed look-up answers a marker followed by the text searched for. A missing search field
// gives the same *zz2* as a missing code; a missing result field gives *zz3*, and a null table
// gives *zz1*.
TEST_P(HodnotaZTabulkyCase, AnswersTheValueOrAMarker) {
  CodeList("Kategori.db", {{"ABC", "lesy zvláštního určení"}, {"X1", "ochranné"}});
  tciselnik c(FSession);
  const TLookupCase& k = GetParam();
  EXPECT_EQ(HodnotaZTabulky(c.Tb_Ktg(), k.SearchField, k.Text, k.ResultField, k.Exact), k.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HodnotaZTabulkyCase,
    ::testing::Values(TLookupCase{"Exact", "KOD", "X1", "POPIS", true, "ochranné"},
                      TLookupCase{"CaseIgnored", "KOD", "abc", "POPIS", false, "lesy zvláštního určení"},
                      TLookupCase{"CaseCounts", "KOD", "abc", "POPIS", true, "*zz2*abc"},
                      TLookupCase{"MissingCode", "KOD", "Q", "POPIS", false, "*zz2*Q"},
                      TLookupCase{"MissingSearchField", "CHYBI", "X1", "POPIS", false, "*zz2*X1"},
                      TLookupCase{"MissingResultField", "KOD", "X1", "CHYBI", false, "i2*zz3*X1"}),
    [](const ::testing::TestParamInfo<TLookupCase>& info) { return std::string(info.param.Name); });

TEST_F(Ciselnik, LookupWithoutTableSaysSo) {
  EXPECT_EQ(HodnotaZTabulky(nullptr, "KOD", "7", "POPIS", false), "*zz1*7");
}

TEST_F(Ciselnik, LookupLeavesTheCursorOnTheRowFound) {
  // The row searched for is the middle one, so neither a cursor left at the start nor one run to
  // the end could pass by chance.
  CodeList("Kategori.db", {{"A", "a"}, {"B", "b"}, {"C", "c"}});
  tciselnik c(FSession);
  HodnotaZTabulky(c.Tb_Ktg(), "KOD", "B", "POPIS", true);
  EXPECT_EQ(c.Tb_Ktg()->FieldByName("KOD").AsString(), "B");
}

// The look-up answers from an index of the table's texts: it must follow every change of the rows (through
// any dataset on the table) and of the view, and always answer the first row from the top.
TEST_F(Ciselnik, LookupFollowsChangesOfTheRowsAndOfTheView) {
  CodeList("Kategori.db", {{"A", "x"}, {"B", "y"}, {"C", "x"}});
  tciselnik c(FSession);
  db::TTable* t = c.Tb_Ktg();
  // Asked several times, so that the answer comes from a walk over the rows and from their index.
  auto kodOf = [&](const char* popis) {
    const std::string first = HodnotaZTabulky(t, "POPIS", popis, "KOD", false);
    // The repeats must agree with the first answer, whichever way each of them is worked out.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(HodnotaZTabulky(t, "POPIS", popis, "KOD", false), first) << popis;
    return first;
  };
  EXPECT_EQ(kodOf("X"), "A");
  db::TTable other(FSession);   // another dataset on the same table
  other.SetTableName(Soubor("Kategori.db").string());
  other.Open();
  // Open left this dataset on the first row, so the edit changes A from "x" to "z". The first "x"
  // from the top is then C.
  other.Edit();
  other.FieldByName("POPIS").SetAsString("z");
  other.Post();
  EXPECT_EQ(kodOf("x"), "C");
  EXPECT_EQ(kodOf("Z"), "A");
  other.Append();
  // Appended last, but the key order puts "0" before "A", so it becomes the first row with "x".
  other.FieldByName("KOD").SetAsString("0");
  other.FieldByName("POPIS").SetAsString("x");
  other.Post();
  EXPECT_EQ(kodOf("x"), "0");
  // The range leaves only row B visible in t. The rows with "x" still exist in the table, but the
  // look-up must not see them.
  t->SetRange({TValue{std::string("B")}}, {TValue{std::string("B")}});
  EXPECT_EQ(kodOf("x"), "*zz2*x");
  EXPECT_EQ(kodOf("y"), "B");
  t->CancelRange();
  other.Delete();   // the cursor stands on "0"
  EXPECT_EQ(kodOf("x"), "C");
  // The rows are now C (x), B (y) and A (z), so positions remembered from the KOD order would
  // point at the wrong rows.
  t->SetIndexFieldNames("POPIS;KOD");
  EXPECT_EQ(kodOf("y"), "B");
  EXPECT_EQ(t->FieldByName("KOD").AsString(), "B");
  EXPECT_EQ(kodOf("q"), "*zz2*q");
  EXPECT_TRUE(t->Eof());   // a failed look-up leaves the cursor where a walk over every row ends
}

TEST_F(Ciselnik, LookupOfANumberFollowsTheDecimalSeparator) {
  WriteTable(FSession, Soubor("Kategori.db"), {TFieldDef{"KOD", TFieldType::Alpha, 6}, TFieldDef{"PODIL", TFieldType::Number}},
             1, {{S("A"), TValue{1.5}}, {S("B"), TValue{2.0}}});
  tciselnik c(FSession);
  {
    test::TSeparatorScope comma(',');
    // Repeated so that an index of the texts written with a comma has every chance to exist before
    // the separator changes. The same table must then answer "1.5", not the stale "1,5".
    for (int i = 0; i < 5; ++i) EXPECT_EQ(HodnotaZTabulky(c.Tb_Ktg(), "PODIL", "1,5", "KOD", true), "A");
  }
  test::TSeparatorScope point('.');
  EXPECT_EQ(HodnotaZTabulky(c.Tb_Ktg(), "PODIL", "1.5", "KOD", true), "A");
  // A whole number is compared without decimals: 2.0 is found as "2".
  EXPECT_EQ(HodnotaZTabulky(c.Tb_Ktg(), "PODIL", "2", "KOD", true), "B");
}

TEST_F(Ciselnik, ValueInTable) {
  WriteTable(FSession, Soubor("CIS_DREV.DB"),
             {TFieldDef{"KOD", TFieldType::Short}, TFieldDef{"CKOD", TFieldType::Alpha, 3}}, 1,
             {{I(1), S("SM")}, {I(2), S("BK")}});
  tciselnik c(FSession);
  // The fourth argument makes letter case count; the fifth is the answer for an empty text and has
  // no effect on other texts.
  EXPECT_TRUE(JeHodnotaVTabulce(c.tb_DrevCis(), "CKOD", "BK", true, false));
  EXPECT_FALSE(JeHodnotaVTabulce(c.tb_DrevCis(), "CKOD", "bk", true, false));
  EXPECT_TRUE(JeHodnotaVTabulce(c.tb_DrevCis(), "CKOD", "bk", false, false));
  EXPECT_FALSE(JeHodnotaVTabulce(c.tb_DrevCis(), "CHYBI", "BK", true, false));
  EXPECT_FALSE(JeHodnotaVTabulce(nullptr, "CKOD", "BK", true, true));
  // An empty text answers the last argument without touching the table.
  db::TTable closed(FSession);
  closed.SetTableName(Soubor("CIS_DREV.DB").string());
  EXPECT_TRUE(JeHodnotaVTabulce(&closed, "CKOD", "", true, true));
  EXPECT_FALSE(JeHodnotaVTabulce(&closed, "CKOD", "", true, false));
  EXPECT_FALSE(closed.Active());
}

// The number is ten times the leading digits, two at most, plus the letter's place in the
// alphabet: "41z" gives 41 * 10 + 26 = 436, and "12" without a letter gives 120.
TEST(KodOblastiNaCislo, RegionCodes) {
  EXPECT_EQ(KodOblastiNaCislo("12b"), 122);
  EXPECT_EQ(KodOblastiNaCislo("12B"), 122);
  EXPECT_EQ(KodOblastiNaCislo("12"), 120);
  EXPECT_EQ(KodOblastiNaCislo("1"), 10);
  EXPECT_EQ(KodOblastiNaCislo("41z"), 436);
  EXPECT_EQ(KodOblastiNaCislo("123"), 120);   // a digit is no letter
  EXPECT_EQ(KodOblastiNaCislo(""), 0);
}

// --- VypORP

TEST_F(Ciselnik, OrpFromTheTerritoryTable) {
  WriteTable(FSession, Soubor("KuOrpKraj.DB"),
             {TFieldDef{"KU_KOD", TFieldType::Long}, TFieldDef{"ORP", TFieldType::Alpha, 6}}, 1,
             {{I(600016), S("2105")}, {I(600024), S("3107")}});
  tciselnik c(FSession);
  // The four-digit code is stored as text and comes back as a number raised by 200000: "3107"
  // becomes 203107.
  EXPECT_EQ(c.VypORP(600024), 203107);
  EXPECT_EQ(c.VypORP(999999), 0);
}

// Without KuOrpKraj.DB the answer takes two steps: territory 600024 leads to municipality 500020
// in KU.DB, and that one to 3107 in Obce.db, which gives 203107.
TEST_F(Ciselnik, OrpThroughTerritoriesAndMunicipalities) {
  WriteTable(FSession, Soubor("KU.DB"), {TFieldDef{"KODKU6", TFieldType::Long}, TFieldDef{"KODOB", TFieldType::Long}},
             1, {{I(600016), I(500011)}, {I(600024), I(500020)}, {I(600032), I(500011)}});
  WriteTable(FSession, Soubor("Obce.db"), {TFieldDef{"KODOB", TFieldType::Long}, TFieldDef{"CISORP", TFieldType::Short}},
             1, {{I(500011), I(2105)}, {I(500020), I(3107)}});
  tciselnik c(FSession);
  EXPECT_EQ(c.VypORP(600024), 203107);   // the municipality is searched for
  // Municipality 500011 stands before the one found by the previous call, so Obce.db has to be
  // searched backwards as well.
  EXPECT_EQ(c.VypORP(600032), 202105);
  EXPECT_EQ(c.VypORP(600016), 202105);
  EXPECT_EQ(c.VypORP(600020), 0);        // the nearest key is another territory
  EXPECT_EQ(c.VypORP(700000), 0);
}

TEST_F(Ciselnik, OrpWithoutTablesIsZero) {
  tciselnik c(FSession);
  EXPECT_EQ(c.VypORP(600024), 0);
}

}  // namespace
}  // namespace dozizi::common
