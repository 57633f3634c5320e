// rustovatabulkadb_test.cpp — the growth table read from a Paradox table of the data layer.
#include "common/rustovatabulkadb.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::common {
namespace {

using db::TFieldDef;
using db::TFieldType;
using db::TValue;

// Each test gets its own table on disk, written through one TTable and then read through another.
// FFolder is declared before FSession, and FSession before FTable, so destruction runs table,
// session, folder and no table outlives its session.
class GrowthTableInParadox : public ::testing::Test {
 protected:
  void SetUp() override {
    db::TTable t(FSession);
    t.SetDatabaseName(FFolder.Path().string());
    t.SetTableName("RustTab.db");
    t.FieldDefs = {TFieldDef{"DREVINA", TFieldType::Alpha, 3}, TFieldDef{"BONITA", TFieldType::Short},
                   TFieldDef{"VEK", TFieldType::Short},        TFieldDef{"VEK2", TFieldType::Short},
                   TFieldDef{"BEZNPRIR", TFieldType::Number},  TFieldDef{"Z_HR_H", TFieldType::Number},
                   TFieldDef{"CELKPROD", TFieldType::Number}};
    // The key is the first four fields: DREVINA, BONITA, VEK, VEK2. Their order in FieldDefs
    // therefore decides the row order that the nearest-key test relies on.
    t.PrimaryKeyFields = 4;
    t.CreateTable();
    t.Open();
    Radek(t, "SM", 30, 80, 85, 11.4, 0, 0);
    Radek(t, "SM", 30, 80, 100, 0, 650, 1010);
    Radek(t, "BO", 28, 40, 45, 7, 0, 0);
    t.Close();
    FTable = std::make_unique<db::TTable>(FSession);
    FTable->SetDatabaseName(FFolder.Path().string());
    // FTable is left closed on purpose, because the first test checks who opens it. The name
    // differs from RustTab.db in case and has no extension.
    FTable->SetTableName("rusttab");
  }

  static void Radek(db::TTable& t, const char* g, int b, int a1, int a2, double bp, double z, double c) {
    t.Append();
    t.FieldByName("DREVINA").SetAsString(g);
    t.FieldByName("BONITA").SetAsInteger(b);
    t.FieldByName("VEK").SetAsInteger(a1);
    t.FieldByName("VEK2").SetAsInteger(a2);
    t.FieldByName("BEZNPRIR").SetAsFloat(bp);
    t.FieldByName("Z_HR_H").SetAsFloat(z);
    t.FieldByName("CELKPROD").SetAsFloat(c);
    t.Post();
  }

  test::TTestFolder FFolder;
  db::TSession FSession;
  std::unique_ptr<db::TTable> FTable;
};

TEST_F(GrowthTableInParadox, OpensOnFirstUseAndReadsTheIncrements) {
  TRustovaTabulkaDb tabulka(*FTable);
  EXPECT_FALSE(FTable->Active());
  // The 11 comes from 11.4 in the 80/85 row; the other two come from the 80/100 row, where 1010 /
  // 100 = 10.1 gives 10.
  const THodnotyRustu h = HodnotyZRustoveTabulky(tabulka, "SM", 87, 100, 30, false);
  EXPECT_TRUE(FTable->Active());
  EXPECT_EQ(h.beznyPrirust, 11);
  EXPECT_EQ(h.prumernyPrirust, 6);     // 650 / 100 = 6.5 → 6
  EXPECT_EQ(h.prumernaProdukce, 10);
}

TEST_F(GrowthTableInParadox, NearestKeyLandsOnTheNextRow) {
  TRustovaTabulkaDb tabulka(*FTable);
  tabulka.Otevri();
  // VEK2 90 falls between the stored 85 and 100, so the search moves up to the 100 row.
  const auto r = tabulka.NajdiNejblizsi("SM", 30, 80, 90);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Z_HR_H, 650);
  const auto first = tabulka.NajdiNejblizsi("AAA", 0, 0, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->BEZNPRIR, 7);     // BO sorts first
  const auto past = tabulka.NajdiNejblizsi("XXX", 30, 80, 90);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->CELKPROD, 1010);   // past the end: the last row
}

TEST_F(GrowthTableInParadox, AnEmptyTableHasNoRow) {
  FTable->Open();
  FTable->EmptyTable();
  TRustovaTabulkaDb tabulka(*FTable);
  // The table is already open here, so Otevri must accept that too.
  tabulka.Otevri();
  EXPECT_FALSE(tabulka.NajdiNejblizsi("SM", 30, 80, 85));
}

}  // namespace
}  // namespace dozizi::common
