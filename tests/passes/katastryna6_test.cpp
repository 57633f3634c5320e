// Nine-digit cadastral codes rewritten as six-digit codes: the column chosen, the limit of 10000000,
// codes the conversion table lacks, a keyed table (katastry.db) whose key is the code itself.
#include "passes/katastryna6.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
using db::TFieldType;
using db::TValue;

// The conversion table: 600000001 → 600001, 600000002 → 600002, 10000001 → 100001.
void KatastryPrevodniTabulka(db::TSession& s, const fs::path& program) {
  // The literal 1 after the field list makes the first field, KATUZ, the key, so the rows are
  // given in ascending KATUZ order. The pass is called with only the session, the table to convert
  // and its kind, never with a path to this table.
  test::WriteTable(s, program / "ciselnik" / "9_6_Win.DB",
                   {{"KATUZ", TFieldType::Long, 0}, {"IDENTCIS", TFieldType::Long, 0}}, 1,
                   {{TValue{std::int64_t{10000001}}, TValue{std::int64_t{100001}}},
                    {TValue{std::int64_t{600000001}}, TValue{std::int64_t{600001}}},
                    {TValue{std::int64_t{600000002}}, TValue{std::int64_t{600002}}}});
}

// Reads the column from first row to last through a table object of its own, so it sees what the
// pass stored. A keyed table comes back in key order, an unkeyed one in the order written.
// AsString lets number and text columns be compared in the same way.
std::vector<std::string> KatastrySloupec(db::TSession& s, const fs::path& f, const char* sloupec) {
  db::TTable tb(s);
  tb.SetTableName(f.string());
  tb.Open();
  std::vector<std::string> v;
  for (tb.First(); !tb.Eof(); tb.Next()) v.push_back(tb.FieldByName(sloupec).AsString());
  tb.Close();
  return v;
}

// Traces: 600000001 becomes 600001 in both its rows; 10000000 stays, as the limit itself is not
// converted; 10000001, one above it, becomes 100001; 777000001 is above the limit but not in the
// conversion table, so it stays and is reported. The run still counts as a success.
TEST(KatastryNa6, AP0110WhoseKatastrHoldsTextUsesKuKodAndTheLimitIsTenMillion) {
  test::TTestFolder slozka;
  db::TSession s;
  KatastryPrevodniTabulka(s, slozka.Path());
  const fs::path p0110 = slozka.Path() / "P0110.DB";
  // With 0 key fields the table may hold 600000001 and 777000001 twice, and the rows keep their
  // places, so the results can be compared by position.
  test::WriteTable(s, p0110, {{"KATASTR", TFieldType::Alpha, 20}, {"KU_KOD", TFieldType::Long, 0}}, 0,
                   {{TValue{std::string("Lhota")}, TValue{std::int64_t{600000001}}},
                    {TValue{std::string("Lhota")}, TValue{std::int64_t{10000000}}},
                    {TValue{std::string("Lhota")}, TValue{std::int64_t{10000001}}},
                    {TValue{std::string("Lhota")}, TValue{std::int64_t{777000001}}},
                    {TValue{std::string("Lhota")}, TValue{std::int64_t{777000001}}},
                    {TValue{std::string("Lhota")}, TValue{std::int64_t{600000001}}}});
  test::TScriptedUi ui;
  // Two rows hold 777000001, but one message is scripted for them.
  ui.ExpectMessage("Katastr 777000001 nelze převést.");
  const TVysledekPrikazu v = PrevedKatastryNa6(s, p0110.string(), TTabulkaKatastru::P0110);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.KoncovyText, "6-ti místné katastry do  \"" + p0110.string() + "\" doplněny.");
  EXPECT_EQ(KatastrySloupec(s, p0110, "KU_KOD"),
            (std::vector<std::string>{"600001", "10000000", "100001", "777000001", "777000001", "600001"}));
  EXPECT_EQ(KatastrySloupec(s, p0110, "KATASTR"), std::vector<std::string>(6, "Lhota"));
}

// The code 5 lies below the limit and stays, while both nine-digit codes change inside the key
// that orders the rows.
TEST(KatastryNa6, KatastryDbKeepsItsKeyOnKodAndEveryCodeIsConverted) {
  test::TTestFolder slozka;
  db::TSession s;
  KatastryPrevodniTabulka(s, slozka.Path());
  const fs::path katastry = slozka.Path() / "katastry.db";
  // Converted codes sort before the nine-digit ones: each change moves its row to the front.
  test::WriteTable(s, katastry, {{"KOD", TFieldType::Long, 0}, {"NAZEV", TFieldType::Alpha, 20}}, 1,
                   {{TValue{std::int64_t{5}}, TValue{std::string("pět")}},
                    {TValue{std::int64_t{600000001}}, TValue{std::string("jedna")}},
                    {TValue{std::int64_t{600000002}}, TValue{std::string("dvě")}}});
  test::TScriptedUi ui;
  const TVysledekPrikazu v = PrevedKatastryNa6(s, katastry.string(), TTabulkaKatastru::Libovolna);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(KatastrySloupec(s, katastry, "KOD"), (std::vector<std::string>{"5", "600001", "600002"}));
  // The names show that each row kept its own data: "jedna" must still stand beside 600001 and
  // "dvě" beside 600002.
  EXPECT_EQ(KatastrySloupec(s, katastry, "NAZEV"), (std::vector<std::string>{"pět", "jedna", "dvě"}));
  // The table is opened again for its key count, because the two column checks would also pass on
  // an unkeyed table holding the same rows.
  db::TTable tb(s);
  tb.SetTableName(katastry.string());
  tb.Open();
  EXPECT_EQ(tb.KeyFieldCount(), 1);
  tb.Close();
}

TEST(KatastryNa6, ACodeTheKeyHoldsAlreadyIsReportedAndKept) {
  test::TTestFolder slozka;
  db::TSession s;
  KatastryPrevodniTabulka(s, slozka.Path());
  const fs::path katastry = slozka.Path() / "katastry.db";
  // 600000001 converts to 600001, which the first row already holds, and a one-field key cannot
  // hold the same value twice.
  test::WriteTable(s, katastry, {{"KOD", TFieldType::Long, 0}}, 1,
                   {{TValue{std::int64_t{600001}}}, {TValue{std::int64_t{600000001}}}});
  test::TScriptedUi ui;
  ui.ExpectMessage("Katastr 600000001 byl preveden na \"600001 a nelze ho uložit do tabulky.");
  // A code that cannot be stored does not fail the run: the result is still a success and the row
  // keeps its nine digits.
  ASSERT_TRUE(PrevedKatastryNa6(s, katastry.string(), TTabulkaKatastru::Libovolna).Uspech);
  EXPECT_EQ(KatastrySloupec(s, katastry, "KOD"), (std::vector<std::string>{"600001", "600000001"}));
}

TEST(KatastryNa6, ATableWithoutACodeColumnFailsWithItsMessage) {
  test::TTestFolder slozka;
  db::TSession s;
  KatastryPrevodniTabulka(s, slozka.Path());
  const fs::path t = slozka.Path() / "jina.db";
  // KOD is accepted under Libovolna in the tests above, but the P0110 kind does not take it. The
  // code itself is convertible, so finding it unchanged at the end shows that the failed run wrote
  // nothing.
  test::WriteTable(s, t, {{"KOD", TFieldType::Long, 0}}, 0, {{TValue{std::int64_t{600000001}}}});
  test::TScriptedUi ui;
  ui.ExpectMessage("V tabulce \"" + t.string() + "\" chybí pole pro katastr.");
  EXPECT_FALSE(PrevedKatastryNa6(s, t.string(), TTabulkaKatastru::P0110).Uspech);
  EXPECT_EQ(KatastrySloupec(s, t, "KOD"), (std::vector<std::string>{"600000001"}));
}

}  // namespace
}  // namespace dozizi::app
