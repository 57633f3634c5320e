// packedrows_test.cpp — an open Paradox table keeps its rows packed and decodes them when read: rows
// edited many times over, deleted and added keep their values, ids and order; a row read through one
// table shows what another table on the same file posted; keyed rows given in any order are written
// in key order (pxlib reads the files back).
#include "platform/db/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/db/dberror.h"
#include "platform/db/paradox.h"
#include "platform/db/session.h"
#include "support/paradox_pxlib.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

// A storey-like table: ID (the key), a Czech name and a number.
void CreatePackedRowsTable(TSession& session, const std::filesystem::path& file) {
  TTable t(session);
  t.SetTableName(file.string());
  t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"NAZEV", TFieldType::Alpha, 24, 0}, {"N", TFieldType::Long, 0, 0}};
  t.PrimaryKeyFields = 1;
  t.CreateTable();
}

std::string PackedRowsName(int id) { return "porost č. " + std::to_string(id); }

TEST(PackedRows, RowsEditedOverAndOverDeletedAndAddedKeepTheirValuesAndIds) {
  test::TTestFolder folder;
  TSession session;
  const auto file = folder / "ETAZ.DB";
  CreatePackedRowsTable(session, file);
  constexpr int kRows = 6000;
  {
    TTable t(session);
    t.SetTableName(file.string());
    t.Open();
    for (int id = 1; id <= kRows; ++id) {
      t.Append();
      t.FieldByName("ID").SetAsInteger(id);
      t.FieldByName("NAZEV").SetAsString(PackedRowsName(id));
      t.FieldByName("N").SetAsInteger(id);
      t.Post();
    }
    t.Close();
  }
  TTable t(session);
  t.SetTableName(file.string());
  t.Open();
  ASSERT_TRUE(t.FindKey({TValue{int64_t{5}}}));
  const TBookmark five = t.GetBookmark();
  // Three rounds of edits of every row: far more replaced rows than live ones.
  for (int round = 0; round < 3; ++round)
    for (t.First(); !t.Eof(); t.Next()) {
      t.Edit();
      t.FieldByName("N").SetAsInteger(t.FieldByName("ID").AsInteger() * 10 + round);
      t.Post();
    }
  for (int id = 7; id <= kRows; id += 7) {
    ASSERT_TRUE(t.FindKey({TValue{int64_t{id}}}));
    t.Delete();
  }
  t.Append();
  t.FieldByName("ID").SetAsInteger(kRows + 1);
  t.FieldByName("NAZEV").SetAsString("nový");
  t.Post();
  ASSERT_TRUE(t.BookmarkValid(five));
  t.GotoBookmark(five);
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 5);
  EXPECT_EQ(t.FieldByName("NAZEV").AsString(), PackedRowsName(5));
  EXPECT_EQ(t.FieldByName("N").AsInteger(), 52);
  t.Close();

  const auto px = test::paradox::ReadWithPxlib(file, sys::TCodePage::Cp1250, false);
  std::vector<TRecord> want;
  for (int id = 1; id <= kRows; ++id)
    if (id % 7 != 0)
      want.push_back({TValue{int64_t{id}}, TValue{PackedRowsName(id)}, TValue{int64_t{id * 10 + 2}}});
  want.push_back({TValue{int64_t{kRows + 1}}, TValue{std::string("nový")}, TValue{}});
  ASSERT_EQ(px.Records.size(), want.size());
  for (std::size_t r = 0; r < want.size(); ++r) ASSERT_EQ(px.Records[r], want[r]) << "row " << r;
}

TEST(PackedRows, ARowReadThroughOneTableShowsWhatAnotherTableOnTheFilePosted) {
  test::TTestFolder folder;
  TSession session;
  const auto file = folder / "DIL.DB";
  CreatePackedRowsTable(session, file);
  TTable reader(session), writer(session);
  for (TTable* t : {&reader, &writer}) {
    t->SetTableName(file.string());
    t->Open();
  }
  for (int id = 1; id <= 3; ++id) {
    writer.Append();
    writer.FieldByName("ID").SetAsInteger(id);
    writer.FieldByName("NAZEV").SetAsString(PackedRowsName(id));
    writer.Post();
  }
  ASSERT_TRUE(reader.FindKey({TValue{int64_t{2}}}));
  EXPECT_EQ(reader.FieldByName("NAZEV").AsString(), PackedRowsName(2));
  ASSERT_TRUE(writer.FindKey({TValue{int64_t{2}}}));
  writer.Edit();
  writer.FieldByName("NAZEV").SetAsString("přejmenovaný");
  writer.Post();
  EXPECT_EQ(reader.FieldByName("NAZEV").AsString(), "přejmenovaný");   // the reader did not move
  writer.Delete();
  EXPECT_EQ(reader.FieldByName("ID").AsInteger(), 3);   // its row gone, it stands on the next one
  reader.Close();
  writer.Close();
}

// Keys of many rows given shuffled, with Czech texts repeated over the rows: the file holds them in
// the order of the Czech alphabet (ch after h, č after c, accents and case only where the letters
// are otherwise equal), then by number; a repeated key is refused naming the later record.
TEST(PackedRows, ShuffledRowsWithRepeatedCzechKeysAreWrittenInKeyOrder) {
  static const std::vector<std::string> kInOrder = {"cap", "Cap", "čáp", "hrad", "chata", "Chata", "ilex", "řeka", "šev", "žal"};
  TParadoxTable t;
  t.KeyFieldCount = 2;
  t.Fields = {{"SLOVO", TFieldType::Alpha, 10}, {"N", TFieldType::Long}};
  std::vector<TRecord> rows;
  for (int n = 0; n < 300; ++n)
    for (const std::string& word : kInOrder) rows.push_back({TValue{word}, TValue{int64_t{n}}});
  std::mt19937 rng(5);
  std::shuffle(rows.begin(), rows.end(), rng);
  test::TTestFolder folder;
  WriteParadoxTable(folder / "SLOVA.DB", t, rows);
  const auto px = test::paradox::ReadWithPxlib(folder / "SLOVA.DB", sys::TCodePage::Cp1250, false);
  ASSERT_EQ(px.Records.size(), rows.size());
  std::size_t r = 0;
  for (const std::string& word : kInOrder)
    for (int n = 0; n < 300; ++n, ++r) {
      ASSERT_EQ(px.Records[r][0], TValue{word}) << "row " << r;
      ASSERT_EQ(px.Records[r][1], TValue{int64_t{n}}) << "row " << r;
    }

  rows.push_back({TValue{std::string("čáp")}, TValue{int64_t{17}}});
  std::swap(rows.front(), rows.back());   // the repeated key first, its twin somewhere later
  const auto twin = std::find(rows.begin() + 1, rows.end(), rows.front()) - rows.begin();
  try {
    WriteParadoxTable(folder / "SLOVA.DB", t, rows);
    ADD_FAILURE() << "a repeated key was written";
  } catch (const EParadoxKeyViolation& e) {
    EXPECT_EQ(e.Where().Record, twin);
  }
}

}  // namespace
}  // namespace dozizi::db
