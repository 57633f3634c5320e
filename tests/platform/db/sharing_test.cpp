// sharing_test.cpp — several programs (processes) on one data folder: a reader never sees a table
// missing or of two generations while another program rewrites it, and no program's rows are lost
// when two write the same table.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/processes.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

namespace fs = std::filesystem;

TFieldDef F(std::string name, TFieldType type, int size = 0) { return TFieldDef{std::move(name), type, size, 0}; }

class SharedFolderBase : public ::testing::Test {
 protected:
  void Create(const std::string& name, std::vector<TFieldDef> fields, int keys) {
    TSession session;
    TTable t(session);
    t.SetDatabaseName(Folder.Path().string());
    t.SetTableName(name);
    t.FieldDefs = std::move(fields);
    t.PrimaryKeyFields = keys;
    t.CreateTable();
  }

  // The values of an integer field of every row, read from disk by a session of its own.
  std::multiset<int64_t> Column(const std::string& name, const std::string& field) {
    TSession session;
    TTable t(session);
    t.SetDatabaseName(Folder.Path().string());
    t.SetTableName(name);
    t.Open();
    std::multiset<int64_t> values;
    for (t.First(); !t.Eof(); t.Next()) values.insert(t.FieldByName(field).AsInteger());
    return values;
  }

  test::TTestFolder Folder;
};

// Tests run for Paradox and for dBase tables.
class SharedFolder : public SharedFolderBase, public ::testing::WithParamInterface<std::string> {
 protected:
  // The table's name with the extension of the format under test (".DB" Paradox, ".DBF" dBase).
  std::string Name(const std::string& stem) const { return stem + GetParam(); }
};

// A Paradox table with memos: a .DB and a .MB that must always be read as one generation.
using SharedParadoxTable = SharedFolderBase;

// Another program writes the table between this program's read and its write: the write is refused
// with an error naming the table, the other program's row stays, and this program keeps its row in
// memory, so that it can be written once the table is read afresh.
TEST_P(SharedFolder, AWriteOverATableAnotherProgramChangedIsRefusedAndNamesTheTable) {
  const std::string name = Name("PS");
  Create(name, {F("ID", TFieldType::Long)}, 0);
  TSession session;
  TTable t(session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName(name);
  t.Open();
  t.Insert();
  t.FieldByName("ID").SetAsInteger(1);
  t.Post();
  const std::vector<int> codes = test::RunInProcesses(1, [&](int) {
    TSession other;
    TTable o(other);
    o.SetDatabaseName(Folder.Path().string());
    o.SetTableName(name);
    o.Open();
    o.Insert();
    o.FieldByName("ID").SetAsInteger(2);
    o.Post();
    o.Close();
    return 0;
  });
  ASSERT_EQ(codes, std::vector<int>{0});
  try {
    t.Close();
    FAIL() << "the write over the other program's row was not refused";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("another program"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(t.Active());
  EXPECT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(Column(name, "ID"), (std::multiset<int64_t>{2}));
  EXPECT_THROW(t.Flush(), EDatabaseError);   // still refused, and still nothing written
  EXPECT_EQ(Column(name, "ID"), (std::multiset<int64_t>{2}));
}

// Programs that each post rows to one table at the same time: each write either lands or is refused
// and told why; a refused program reads the table afresh and posts its row again. Every row is kept.
TEST_P(SharedFolder, ProgramsPostingToOneTableKeepEveryRowOrAreToldWhy) {
  constexpr int kPrograms = 4, kRows = 15;
  const std::string name = Name("ETAZ");
  Create(name, {F("ID", TFieldType::Long), F("PROGRAM", TFieldType::Long)}, 0);
  const fs::path refusals = Folder / "refusals.txt";
  const std::vector<int> codes = test::RunInProcesses(kPrograms, [&](int p) {
    TSession session;
    for (int row = 0; row < kRows; ++row) {
      for (int attempt = 0;; ++attempt) {
        if (attempt > 200) return 1;
        TTable t(session);   // destroyed without Close: a refused row is dropped and posted again
        t.SetDatabaseName(Folder.Path().string());
        t.SetTableName(name);
        t.Open();
        t.Insert();
        t.FieldByName("ID").SetAsInteger(p * 1000 + row);
        t.FieldByName("PROGRAM").SetAsInteger(p);
        t.Post();
        try {
          t.FlushRecords();
          t.Close();
          break;
        } catch (const EDatabaseError& e) {
          const std::string why = e.what();
          if (why.find(name) == std::string::npos || why.find("another program") == std::string::npos) return 2;
          std::ofstream(refusals, std::ios::app) << p << "\n";
        }
      }
    }
    return 0;
  });
  EXPECT_EQ(codes, std::vector<int>(kPrograms, 0));
  std::multiset<int64_t> expected;
  for (int p = 0; p < kPrograms; ++p)
    for (int row = 0; row < kRows; ++row) expected.insert(p * 1000 + row);
  EXPECT_EQ(Column(name, "ID"), expected);
}

// One program rewrites a table with memos 1,000 times, each time with other rows and memos of
// another length; another program reads it meanwhile. Every read finds the table, and finds one
// generation in every row and memo.
TEST_F(SharedParadoxTable, AReaderNeverFindsItMissingOrHalfWrittenDuringRewrites) {
  constexpr int kRewrites = 1000;
  const std::string name = "POROST.DB";
  Create(name, {F("ID", TFieldType::Long), F("GEN", TFieldType::Long), F("POZN", TFieldType::Memo, 10)}, 0);
  auto memo = [](int64_t generation, int64_t id) {
    return std::string(static_cast<std::size_t>(20 + (generation * 37 + id * 11) % 900), static_cast<char>('a' + generation % 26)) +
           std::to_string(generation);
  };
  const fs::path done = Folder / "writer.done";
  const fs::path report = Folder / "reader.txt";
  const std::vector<int> codes = test::RunInProcesses(2, [&](int role) {
    if (role == 0) {   // the writer
      TSession session;
      for (int g = 1; g <= kRewrites; ++g) {
        TTable t(session);
        t.SetDatabaseName(Folder.Path().string());
        t.SetTableName(name);
        t.Open();
        while (!t.IsEmpty()) t.Delete();   // in memory only: the table is written once, at Close
        for (int id = 0; id < 3 + g % 5; ++id) {
          t.Insert();
          t.FieldByName("ID").SetAsInteger(id);
          t.FieldByName("GEN").SetAsInteger(g);
          t.FieldByName("POZN").SetAsString(memo(g, id));
          t.Post();
        }
        t.Close();
      }
      std::ofstream(done) << "done";
      return 0;
    }
    // The reader.
    int reads = 0, bad = 0;
    std::string first;
    while (!fs::exists(done) || reads == 0) {
      ++reads;
      try {
        TSession session;
        TTable t(session);
        t.SetDatabaseName(Folder.Path().string());
        t.SetTableName(name);
        t.ReadOnlyTable = true;
        t.Open();
        int64_t generation = -1;
        int rows = 0;
        for (t.First(); !t.Eof(); t.Next(), ++rows) {
          const int64_t g = t.FieldByName("GEN").AsInteger();
          if (generation < 0) generation = g;
          if (g != generation || t.FieldByName("POZN").AsString() != memo(g, t.FieldByName("ID").AsInteger()))
            throw EDatabaseError("rows of two generations");
        }
        if (rows != (generation < 0 ? 0 : 3 + generation % 5)) throw EDatabaseError("rows missing");
      } catch (const std::exception& e) {
        if (bad++ == 0) first = e.what();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));   // a poll, not a siege
    }
    std::ofstream(report) << reads << " reads, " << bad << " bad; first: " << first;
    return bad == 0 ? 0 : 1;
  });
  std::ifstream in(report);
  const std::string result((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(codes, (std::vector<int>{0, 0})) << result;
}

INSTANTIATE_TEST_SUITE_P(Formats, SharedFolder, ::testing::Values(std::string(".DB"), std::string(".DBF")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param == ".DB" ? std::string("Paradox") : std::string("dBase");
                         });

}  // namespace
}  // namespace dozizi::db
