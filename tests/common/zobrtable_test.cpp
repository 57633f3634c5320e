// zobrtable_test.cpp — the stand look-up in an open query and the difference table's texts.
#include "common/zobrtable.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::common {
namespace {

using db::TFieldType;

// Stands in for an open query with a real DBF table. The first three columns are the key that is
// searched, the other three hold the answer.
class NajdiPorost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Database, table name and columns have to be set before CreateTable, and the table must be
    // open before Row can append.
    table = std::make_unique<db::TTable>(session);
    table->SetDatabaseName(folder.Path().string());
    table->SetTableName("dotaz.dbf");
    table->FieldDefs = {{"DILEC", TFieldType::Alpha, 4, 0},    {"POROST", TFieldType::Alpha, 4, 0},
                        {"SKUPINA", TFieldType::Alpha, 4, 0},  {"NODDELENI", TFieldType::Alpha, 6, 0},
                        {"NDILEC", TFieldType::Alpha, 4, 0},   {"NPOROST", TFieldType::Alpha, 4, 0}};
    table->CreateTable();
    table->Open();
  }
  void Row(const char* dil, const char* por, const char* skup, const char* nodd, const char* ndil,
           const char* npor) {
    table->Append();
    table->FieldByName("DILEC").SetAsString(dil);
    table->FieldByName("POROST").SetAsString(por);
    table->FieldByName("SKUPINA").SetAsString(skup);
    table->FieldByName("NODDELENI").SetAsString(nodd);
    table->FieldByName("NDILEC").SetAsString(ndil);
    table->FieldByName("NPOROST").SetAsString(npor);
    table->Post();
  }

  // Destroyed in reverse order: the table goes first, then the session it was created with, and
  // last the folder that holds its file.
  test::TTestFolder folder;
  db::TSession session;
  std::unique_ptr<db::TTable> table;
};

TEST_F(NajdiPorost, EmptyQueryAnswersNothingAndStaysAtItsEnd) {
  const TNalezenyPorost found = NajdiPorostVDotazu(*table, "A", "1", "a");
  EXPECT_FALSE(found.Found);
  EXPECT_EQ(found.Oddeleni, "");
  EXPECT_TRUE(table->Eof());
}

// Rows 2 and 3 both match once blanks are removed, and the later one supplies the answer, so the
// search cannot stop at the first hit and ends at Eof. Row 4 differs only in its group and must
// not count.
TEST_F(NajdiPorost, SpacesDoNotCountAndTheLastMatchWins) {
  Row("A", "1", "a", "12", "A", "1");
  Row(" B", "2 ", "b", "13", "B", "2");
  Row("B", "2", "b", "14", "B", "3");
  Row("B", "2", "c", "15", "B", "4");
  const TNalezenyPorost found = NajdiPorostVDotazu(*table, "B ", " 2", "b");
  EXPECT_TRUE(found.Found);
  EXPECT_EQ(found.Oddeleni, "14");
  EXPECT_EQ(found.Dilec, "B");
  // The answer is NPOROST, 3, and not the POROST value 2 that was searched for.
  EXPECT_EQ(found.Porost, "3");
  EXPECT_TRUE(table->Eof());
  EXPECT_FALSE(NajdiPorostVDotazu(*table, "b", "2", "b").Found);   // exact otherwise: case counts
}

// The label texts are compared whole, including the colon directly before the opening quote.
TEST(ZobrTableTexts, LabelsAndColumns) {
  EXPECT_EQ(ZobrTableFileLabel("C:\\x\\Rozdily.DB"), "Tabulka uložena v :\"C:\\x\\Rozdily.DB\"");
  EXPECT_EQ(ZobrSourceLabel(1, "VUZ98"), "Zdroj1 :\"VUZ98\"");
  EXPECT_EQ(ZobrSourceLabel(2, "IDC"), "Zdroj2 :\"IDC\"");
  ASSERT_EQ(ZobrTableColumns().size(), 17u);
  // Field is a C string, so EXPECT_STREQ compares the letters where EXPECT_EQ would compare
  // addresses.
  EXPECT_STREQ(ZobrTableColumns().front().Field, "Poznamka");
  EXPECT_EQ(ZobrTableColumns().back().Width, 146);
}

}  // namespace
}  // namespace dozizi::common
