// packedrows_test.cpp — an open Paradox table keeps its rows packed and decodes them when read: rows
// edited many times over, deleted and added keep their values, ids and order; a row read through one
// table shows what another table on the same file posted; keyed rows given in any order are written
// in key order (pxlib reads the files back); many key searches over a long table follow its changes;
// a table read in its key's order keeps that order through each kind of change; a detail table's rows
// found by their parent's number follow its changes.
#include "platform/db/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>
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

// Key searches over a long table read from its file (its rows mostly on disk), many of them, on a
// number index and a Czech text index, before and after rows are changed by the table itself and by
// another table on the file, and within a range: each lands where the rows, as they are then, say.
TEST(PackedRows, ManyKeySearchesFollowTheRowsAsTheyChange) {
  static const std::vector<std::string> kWords = {"cap", "Cap", "čáp", "hrad", "chata", "Chata", "ilex", "řeka", "šev", "žal"};
  struct TRow {
    int64_t Id, N;
    int Word;   // its place in kWords, the Czech order
  };
  std::vector<TRow> rows;
  test::TTestFolder folder;
  const auto file = folder / "DRUHY.DB";
  {
    TSession session;
    TTable t(session);
    t.SetTableName(file.string());
    t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"SLOVO", TFieldType::Alpha, 10, 0}, {"N", TFieldType::Long, 0, 0}};
    t.PrimaryKeyFields = 1;
    t.CreateTable();
    t.Open();
    for (int64_t id = 1; id <= 3000; ++id) {
      rows.push_back({id, id * 37 % 500, static_cast<int>(id * 7 % 10)});
      t.Append();
      t.FieldByName("ID").SetAsInteger(id);
      t.FieldByName("SLOVO").SetAsString(kWords[static_cast<std::size_t>(rows.back().Word)]);
      t.FieldByName("N").SetAsInteger(rows.back().N);
      t.Post();
    }
    t.Close();
  }
  TSession session;
  TTable t(session), other(session);
  for (TTable* table : {&t, &other}) {
    table->SetTableName(file.string());
    table->Open();
  }
  std::mt19937 rng(11);
  // The row a search on N (from `from` to `to` when in a range) lands on: the first at or after the
  // value in the order of N, then ID; 0 past the end.
  auto wantOnN = [&](int64_t value, bool exact, int64_t from, int64_t to) -> int64_t {
    const TRow* best = nullptr;
    for (const TRow& r : rows)
      if (r.N >= std::max(value, from) && r.N <= to && (best == nullptr || r.N < best->N || (r.N == best->N && r.Id < best->Id)))
        best = &r;
    if (best == nullptr || (exact && best->N != value)) return 0;
    return best->Id;
  };
  auto searchOnN = [&](const char* stage, int64_t from, int64_t to) {
    for (int s = 0; s < 150; ++s) {
      const int64_t value = static_cast<int64_t>(rng() % 520);
      const bool exact = s % 3 != 0;
      const int64_t want = wantOnN(value, exact, from, to);
      if (exact) {
        ASSERT_EQ(t.FindKey({TValue{value}}), want != 0) << stage << ", N " << value;
        if (want != 0) ASSERT_EQ(t.FieldByName("ID").AsInteger(), want) << stage << ", N " << value;
      } else {
        t.FindNearest({TValue{value}});
        ASSERT_EQ(t.Eof(), want == 0) << stage << ", nearest N " << value;
        if (want != 0) ASSERT_EQ(t.FieldByName("ID").AsInteger(), want) << stage << ", nearest N " << value;
      }
    }
  };
  t.SetIndexFieldNames("N");
  searchOnN("as read", 0, 1000);

  // The table's own changes: an edited N, deleted rows, an appended row.
  for (int64_t id : {5, 1200, 2999}) {
    ASSERT_TRUE(t.FindKey({TValue{rows[static_cast<std::size_t>(id - 1)].N}}));
    const int64_t found = t.FieldByName("ID").AsInteger();
    t.Edit();
    t.FieldByName("N").SetAsInteger(503);
    t.Post();
    rows[static_cast<std::size_t>(found - 1)].N = 503;
  }
  ASSERT_TRUE(t.FindKey({TValue{int64_t{77}}}));
  const int64_t deleted = t.FieldByName("ID").AsInteger();
  t.Delete();
  rows.erase(std::find_if(rows.begin(), rows.end(), [&](const TRow& r) { return r.Id == deleted; }));
  t.Append();
  t.FieldByName("ID").SetAsInteger(3001);
  t.FieldByName("SLOVO").SetAsString("čáp");
  t.FieldByName("N").SetAsInteger(-1);
  t.Post();
  rows.push_back({3001, -1, 2});
  searchOnN("after its own changes", -1, 1000);

  // Another table on the file changes a row under the index.
  ASSERT_TRUE(other.FindKey({TValue{int64_t{10}}}));
  other.Edit();
  other.FieldByName("N").SetAsInteger(511);
  other.Post();
  rows[9].N = 511;
  searchOnN("after another table's change", -1, 1000);

  t.SetRange({TValue{int64_t{100}}}, {TValue{int64_t{400}}});
  searchOnN("in a range", 100, 400);
  t.CancelRange();

  t.SetIndexFieldNames("SLOVO");
  for (int s = 0; s < 150; ++s) {
    const int word = static_cast<int>(rng() % kWords.size());
    int64_t want = 0;
    for (const TRow& r : rows)
      if (r.Word == word && (want == 0 || r.Id < want)) want = r.Id;
    ASSERT_TRUE(t.FindKey({TValue{kWords[static_cast<std::size_t>(word)]}})) << kWords[static_cast<std::size_t>(word)];
    ASSERT_EQ(t.FieldByName("ID").AsInteger(), want) << kWords[static_cast<std::size_t>(word)];
  }
  EXPECT_FALSE(t.FindKey({TValue{std::string("chatb")}}));
  t.FindNearest({TValue{std::string("chatb")}});   // after both chatas, before ilex
  EXPECT_EQ(t.FieldByName("SLOVO").AsString(), "ilex");
}

// A table read in its key's order walks and finds its rows in that order after each kind of change,
// through the table changed and through another one on the file, and refuses a key it holds: rows
// added after the last or amid the others, the last or a middle row given another key or other values,
// the last or a middle row deleted, then a row added after the last.
TEST(PackedRows, AKeyOrderReadFromTheFileFollowsEveryChange) {
  struct TKrok {
    enum TDruh { Pridej, ZmenKlic, ZmenHodnotu, Smaz } Druh;
    int64_t Id, Novy;   // the row (for Pridej: its key) and, for ZmenKlic, its new key
  };
  struct TPripad {
    const char* Nazev;
    std::vector<TKrok> Kroky;
  };
  const std::vector<TPripad> pripady = {
      {"added after the last", {{TKrok::Pridej, 2002, 0}, {TKrok::Pridej, 2004, 0}}},
      {"added amid the rows", {{TKrok::Pridej, 501, 0}, {TKrok::Pridej, 2002, 0}}},
      {"added before the first", {{TKrok::Pridej, 1, 0}, {TKrok::Pridej, 2002, 0}}},
      {"the last row given a key at the front", {{TKrok::ZmenKlic, 2000, 1}, {TKrok::Pridej, 2001, 0}}},
      {"the last row given a key further on", {{TKrok::ZmenKlic, 2000, 2010}, {TKrok::Pridej, 2012, 0}}},
      {"a middle row given a key past the last", {{TKrok::ZmenKlic, 1000, 3001}, {TKrok::Pridej, 2999, 0}}},
      {"the last row given other values", {{TKrok::ZmenHodnotu, 2000, 0}, {TKrok::Pridej, 2002, 0}}},
      {"a middle row given other values", {{TKrok::ZmenHodnotu, 1000, 0}, {TKrok::Pridej, 2002, 0}}},
      {"the last row deleted, then one added", {{TKrok::Smaz, 2000, 0}, {TKrok::Pridej, 2000, 0}}},
      {"a middle row deleted, then one added", {{TKrok::Smaz, 1000, 0}, {TKrok::Pridej, 2002, 0}}},
  };
  for (const TPripad& pripad : pripady) {
    SCOPED_TRACE(pripad.Nazev);
    test::TTestFolder folder;
    const auto file = folder / "PORADI.DB";
    std::set<int64_t> klice;
    {
      TSession session;
      CreatePackedRowsTable(session, file);
      TTable t(session);
      t.SetTableName(file.string());
      t.Open();
      for (int64_t id = 2; id <= 2000; id += 2) {
        t.Append();
        t.FieldByName("ID").SetAsInteger(id);
        t.FieldByName("NAZEV").SetAsString(PackedRowsName(static_cast<int>(id)));
        t.FieldByName("N").SetAsInteger(id % 7);
        t.Post();
        klice.insert(id);
      }
      t.Close();
    }
    TSession session;
    TTable t(session), jina(session);
    for (TTable* tabulka : {&t, &jina}) {
      tabulka->SetTableName(file.string());
      tabulka->Open();
    }
    const auto projdi = [&](const char* kdy) {
      for (TTable* tabulka : {&t, &jina}) {
        std::vector<int64_t> videne;
        for (tabulka->First(); !tabulka->Eof(); tabulka->Next()) videne.push_back(tabulka->FieldByName("ID").AsInteger());
        ASSERT_EQ(videne, std::vector<int64_t>(klice.begin(), klice.end())) << kdy;
        for (const int64_t k : {*klice.begin(), *std::next(klice.begin(), static_cast<std::ptrdiff_t>(klice.size() / 2)), *klice.rbegin()}) {
          ASSERT_TRUE(tabulka->FindKey({TValue{k}})) << kdy << ", key " << k;
          ASSERT_EQ(tabulka->FieldByName("ID").AsInteger(), k) << kdy;
        }
      }
    };
    projdi("as read");
    for (const TKrok& krok : pripad.Kroky) {
      if (krok.Druh == TKrok::Pridej) {
        t.Append();
        t.FieldByName("ID").SetAsInteger(krok.Id);
        t.FieldByName("NAZEV").SetAsString(PackedRowsName(static_cast<int>(krok.Id)));
        t.Post();
        klice.insert(krok.Id);
      } else {
        ASSERT_TRUE(t.FindKey({TValue{krok.Id}}));
        if (krok.Druh == TKrok::Smaz) {
          t.Delete();
          klice.erase(krok.Id);
        } else {
          t.Edit();
          if (krok.Druh == TKrok::ZmenKlic) t.FieldByName("ID").SetAsInteger(krok.Novy);
          else t.FieldByName("N").SetAsInteger(99);
          t.Post();
          if (krok.Druh == TKrok::ZmenKlic) {
            klice.erase(krok.Id);
            klice.insert(krok.Novy);
          }
        }
      }
      projdi("after a step");
    }
    // A key the table holds, wherever it stands, is refused.
    for (const int64_t k : {*klice.begin(), *klice.rbegin()}) {
      t.Append();
      t.FieldByName("ID").SetAsInteger(k);
      EXPECT_THROW(t.Post(), EKeyViolation) << "key " << k;
      t.Cancel();
    }
    projdi("after the refused keys");
  }
}


// A detail table's rows found by their parent's number over and over, as a walk of a store finds them
// (the view compares a copy of the parents' numbers once asked often enough), then after each change:
// parents close to their neighbours', far apart, negative, at the ends of 32 bits, a parent changed to
// one far off or near, rows added (across the end of a block of rows) and rows deleted.
TEST(PackedRows, DetailRowsFoundByTheirParentFollowEveryChange) {
  test::TTestFolder folder;
  const auto file = folder / "DETAIL.DB";
  std::map<int64_t, int64_t> parents;   // ID -> PARENT
  const auto parentOf = [](int64_t id) -> int64_t {
    if (id >= 640 && id < 704) return id * 50000;                        // spread over the whole range
    if (id >= 1000 && id < 1010) return -5 - id % 3;                      // negative amid positive
    if (id >= 1200 && id < 1264) return 1400 + id % 2 * 300;              // a little too far apart
    if (id == 1500) return INT32_MAX;
    if (id == 1501) return INT32_MIN + 1;
    return 1000 + id / 3;
  };
  {
    TSession session;
    TTable t(session);
    t.SetTableName(file.string());
    t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"PARENT", TFieldType::Long, 0, 0}};
    t.PrimaryKeyFields = 1;
    t.CreateTable();
    t.Open();
    for (int64_t id = 1; id <= 2000; ++id) {
      parents[id] = parentOf(id);
      t.Append();
      t.FieldByName("ID").SetAsInteger(id);
      t.FieldByName("PARENT").SetAsInteger(parents[id]);
      t.Post();
    }
    t.Close();
  }
  TSession session;
  TTable t(session);
  t.SetTableName(file.string());
  t.Open();
  t.SetIndexFieldNames("PARENT");
  // Every parent's rows, and a few numbers no row has, through a range on the parent.
  const auto check = [&](const char* stage) {
    std::map<int64_t, std::set<int64_t>> want;
    for (const auto& [id, parent] : parents) want[parent].insert(id);
    for (const int64_t absent : {int64_t{-1}, int64_t{999}, int64_t{32000001}, int64_t{INT32_MAX - 1}}) want.try_emplace(absent);
    for (const auto& [parent, ids] : want) {
      t.SetRange({TValue{parent}}, {TValue{parent}});
      std::set<int64_t> found;
      for (t.First(); !t.Eof(); t.Next()) found.insert(t.FieldByName("ID").AsInteger());
      ASSERT_EQ(found, ids) << stage << ", parent " << parent;
    }
    t.CancelRange();
  };
  check("as read");
  check("read again");
  // The row of an ID, found by the primary key.
  const auto gotoId = [&](int64_t id) {
    t.SetIndexFieldNames("");
    const bool found = t.FindKey({TValue{id}});
    return found;
  };
  const auto setParent = [&](int64_t id, int64_t parent) {
    ASSERT_TRUE(gotoId(id));
    t.Edit();
    t.FieldByName("PARENT").SetAsInteger(parent);
    t.Post();
    t.SetIndexFieldNames("PARENT");
    parents[id] = parent;
  };
  setParent(10, 2000000000);   // far from its neighbours
  check("a parent changed to one far off");
  setParent(11, 1004);
  setParent(150, 1000);        // a little below its neighbours
  setParent(700, 7);           // among the spread ones
  check("parents changed to near ones");
  for (int64_t id = 2001; id <= 2070; ++id) {
    const int64_t parent = id == 2040 ? -7 : 5000 + id / 3;
    t.Append();
    t.FieldByName("ID").SetAsInteger(id);
    t.FieldByName("PARENT").SetAsInteger(parent);
    t.Post();
    parents[id] = parent;
  }
  check("rows added");
  for (const int64_t id : {int64_t{20}, int64_t{680}, int64_t{2070}}) {
    ASSERT_TRUE(gotoId(id));
    t.Delete();
    parents.erase(id);
  }
  t.SetIndexFieldNames("PARENT");
  check("rows deleted");
}

}  // namespace
}  // namespace dozizi::db
