// sharing_test.cpp — several programs (processes) on one data folder: a reader never sees a table
// missing or of two generations while another program rewrites it, and no program's rows are lost
// when two write the same table.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/db/dberror.h"
#include "platform/db/fileswap.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/ui/interaction.h"
#include "support/paradox_pxlib.h"
#include "support/paradoxgenerations.h"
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

// ---- a rewrite paused at each of its steps ----

// The table's generation as pxlib finds it (it takes no lock of ours); `memos` false reads the .DB alone.
std::string PausedGenerationByPxlib(const fs::path& folder, bool memos) {
  try {
    const auto px = test::paradox::ReadWithPxlib(folder / "POROST.DB", sys::TCodePage::Cp1250, memos);
    std::vector<std::tuple<int64_t, int64_t, std::string>> rows;
    for (const TRecord& r : px.Records) {
      const auto* memo = std::get_if<std::string>(&r[2]);
      const int64_t id = std::get<int64_t>(r[0]), gen = std::get<int64_t>(r[1]);
      rows.emplace_back(id, gen, memos ? (memo != nullptr ? *memo : std::string()) : generations::Memo(gen, id));
    }
    return generations::Of(rows);
  } catch (const std::exception& e) {
    return std::string("pxlib: ") + e.what();
  }
}

// The generation the primary index .PX was written for, read with pxlib: its entries (the first key of
// a block, the block, the rows in it) must count the rows of one generation, each block starting at
// the ID its place says (the rows are in key order, IDs 0, 1, 2, ...).
std::string PausedGenerationOfIndex(const fs::path& folder) {
  const fs::path file = folder / "POROST.PX";
  pxdoc_t* doc = PX_new();
  FILE* fp = std::fopen(file.c_str(), "rb");
  if (fp == nullptr || PX_open_fp(doc, fp) != 0) {
    if (fp != nullptr) std::fclose(fp);
    PX_delete(doc);
    return "pxlib cannot open the index";
  }
  // A field of a record: big-endian with the sign bit flipped.
  auto number = [](const unsigned char* p, int size) {
    int64_t v = static_cast<int8_t>(p[0] ^ 0x80);
    for (int i = 1; i < size; ++i) v = v * 256 + p[i];
    return v;
  };
  std::string result;
  const int size = PX_get_recordsize(doc);
  std::vector<char> rec(static_cast<std::size_t>(std::max(size, 10)));
  int64_t rows = 0;
  for (int r = 0; r < PX_get_num_records(doc) && result.empty(); ++r) {
    if (size != 10 || !PX_get_record(doc, r, rec.data())) {
      result = "pxlib cannot read index entry " + std::to_string(r);
      break;
    }
    const auto* u = reinterpret_cast<const unsigned char*>(rec.data());
    const int64_t key = number(u, 4), count = number(u + 6, 2);
    if (key != rows) result = "index entry " + std::to_string(r) + " starts at ID " + std::to_string(key);
    rows += count;
  }
  PX_close(doc);
  PX_delete(doc);
  std::fclose(fp);
  if (!result.empty()) return result;
  if (rows == generations::RowCount(1)) return "old";
  if (rows == generations::RowCount(2)) return "new";
  return "an index of " + std::to_string(rows) + " rows";
}

// The user seam of a reader kept waiting for a table's lock: the first time it is asked whom it waits
// for, it notes the question and meets the test at the barrier (the writer is still paused then), and
// it always answers "Čekat dál". Any other question is noted as unexpected and answered no.
class TLockWaitSeam final : public ui::TUserInteraction {
 public:
  explicit TLockWaitSeam(test::TProcessBarrier& met) : FMet(met) { ui::Install(this); }
  ~TLockWaitSeam() override { ui::Install(nullptr); }
  TLockWaitSeam(const TLockWaitSeam&) = delete;
  TLockWaitSeam& operator=(const TLockWaitSeam&) = delete;

  std::optional<std::string> AskChoice(const std::string& text, const std::vector<ui::TChoiceButton>& buttons,
                                       const std::string&) override {
    if (Asked.empty()) {
      Asked = text;
      FMet.Wait();
    }
    for (const auto& b : buttons)
      if (b.Name == "Cekat") return b.Name;
    Unexpected += "a lock question without \"Čekat dál\"; ";
    return std::nullopt;
  }
  void ShowMessage(const std::string& text, ui::TMessageKind, const std::string&) override { Unexpected += text + "; "; }
  bool AskYesNo(const std::string& q, const std::string&) override { return Note(q, false); }
  ui::TAnswer AskYesNoAll(const std::string& q, const std::string&, bool) override { return Note(q, ui::TAnswer::Cancel); }
  std::optional<std::string> AskText(const std::string& q, const std::string&, const std::string&) override {
    return Note(q, std::optional<std::string>());
  }
  std::optional<std::string> ChooseFolder(const std::string& q, const std::string&) override {
    return Note(q, std::optional<std::string>());
  }
  std::optional<std::string> ChooseFile(const std::string& q, const std::string&, const std::vector<ui::TFileFilter>&,
                                        bool) override {
    return Note(q, std::optional<std::string>());
  }
  std::optional<ui::TLoginAnswer> AskLogin(const std::string& q, const std::string&) override {
    return Note(q, std::optional<ui::TLoginAnswer>());
  }
  void ShowStatus(const std::string&) override {}
  void ProcessEvents() override {}

  std::string Asked, Unexpected;

 private:
  template <class T>
  T Note(const std::string& question, T answer) {
    Unexpected += question + "; ";
    return answer;
  }
  test::TProcessBarrier& FMet;
};

// Another program rewrites the table and is paused at each step of its write in turn (each file
// written half and whole, each sync, second name, the commit record, each rename and delete), until
// one run has no step left to pause at. While it is paused:
//  - a program of ours opens the table and reads it: it finds one generation whole, rows, memos (.DB
//    and .MB) and index (.PX), never a table missing; when the paused writer holds the table it waits
//    for it (asked about the lock, which names the writer) and then finds the new generation;
//  - a program that knows no lock of ours (pxlib) always finds the .DB, and whenever that is the new
//    one, its memos and index are new too (the .DB goes in last).
// The writer, continued, finishes its write.
TEST_F(SharedParadoxTable, AReaderOpeningTheTableAtEveryStepOfARewriteFindsOneWholeGeneration) {
  const std::string name = "POROST.DB";
  Create(name, {F("ID", TFieldType::Long), F("GEN", TFieldType::Long), F("POZN", TFieldType::Memo, 10)}, 1);
  const fs::path folder = Folder.Path();
  const fs::path step = Folder / "step.txt";
  const fs::path found = Folder / "reader.txt";
  std::set<std::string> steps, waitedAt, readAt;
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 200) << "the write never ended";
    generations::Write(folder, 1);
    fs::remove(step);
    fs::remove(found);
    const pid_t writer = test::StartProcess([&] {
      ArmPauseAtCommitStep(n, step);
      generations::Write(folder, 2);
      return 0;
    });
    ASSERT_GT(writer, 0);
    if (!test::WaitUntilStopped(writer)) break;   // this step is past the write's last one
    std::string at;
    {
      std::ifstream in(step);
      at.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_FALSE(at.empty()) << "step " << n;
    steps.insert(at);

    // A program that takes no lock, while the writer is paused.
    const std::string dbAlone = PausedGenerationByPxlib(folder, false);
    EXPECT_TRUE(dbAlone == "old" || dbAlone == "new") << "paused at \"" << at << "\": the .DB alone: " << dbAlone;
    if (dbAlone == "new") {
      EXPECT_EQ(PausedGenerationByPxlib(folder, true), "new") << "paused at \"" << at << "\": the new .DB with its memos";
      EXPECT_EQ(PausedGenerationOfIndex(folder), "new") << "paused at \"" << at << "\": the new .DB with its index";
    }

    // A program of ours: it opens the table while the writer is paused, and the writer goes on only
    // once the reader waits for the lock (or has read the table).
    test::TProcessBarrier met(2);
    const pid_t reader = test::StartProcess([&] {
      SetLockWaitLimit(std::chrono::milliseconds(100));
      TLockWaitSeam seam(met);
      std::string generation;
      try {
        TSession session;
        TTable t(session);
        t.SetDatabaseName(folder.string());
        t.SetTableName(name);
        t.ReadOnlyTable = true;
        t.Open();
        std::vector<std::tuple<int64_t, int64_t, std::string>> rows;
        for (t.First(); !t.Eof(); t.Next())
          rows.emplace_back(t.FieldByName("ID").AsInteger(), t.FieldByName("GEN").AsInteger(), t.FieldByName("POZN").AsString());
        generation = generations::Of(rows);
        const std::string index = PausedGenerationOfIndex(folder);   // still under the reader's lock
        if (index != generation) generation += ", with the index " + index;
        t.Close();
      } catch (const std::exception& e) {
        generation = std::string("our reader: ") + e.what();
      }
      const bool waited = !seam.Asked.empty();
      auto line = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
      };
      std::ofstream(found) << (waited ? "waited" : "read") << "\n" << line(generation) << "\n" << line(seam.Asked) << "\n"
                           << line(seam.Unexpected) << "\n";
      if (!waited) met.Wait();   // it read while the writer was paused
      return 0;
    });
    ASSERT_GT(reader, 0);
    try {
      met.Wait();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "paused at \"" << at << "\": " << e.what();
      ::kill(reader, SIGKILL);
    }
    ::kill(writer, SIGCONT);
    EXPECT_EQ(test::WaitForProcess(writer), 0) << "paused at \"" << at << "\"";
    EXPECT_EQ(test::WaitForProcess(reader), 0) << "paused at \"" << at << "\"";

    std::vector<std::string> lines;
    {
      std::ifstream in(found);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4u) << "paused at \"" << at << "\"";
    if (lines[0] == "waited") {
      waitedAt.insert(at);
      EXPECT_EQ(lines[1], "new") << "paused at \"" << at << "\", the reader waited for the writer";
      EXPECT_NE(lines[2].find("(proces " + std::to_string(writer) + ")"), std::string::npos)
          << "paused at \"" << at << "\": " << lines[2];
    } else {
      readAt.insert(at);
      EXPECT_TRUE(lines[1] == "old" || lines[1] == "new") << "paused at \"" << at << "\": " << lines[1];
    }
    EXPECT_EQ(lines[3], "") << "paused at \"" << at << "\": unexpected questions or messages";
    EXPECT_EQ(PausedGenerationByPxlib(folder, true), "new") << "after the write paused at \"" << at << "\"";
  }
  EXPECT_EQ(PausedGenerationByPxlib(folder, true), "new");
  EXPECT_EQ(PausedGenerationOfIndex(folder), "new");
  // Every write and rename of the three files was a step the writer was paused at.
  auto hit = [&](const std::string& prefix) {
    for (const std::string& s : steps)
      if (s.rfind(prefix, 0) == 0) return true;
    return false;
  };
  for (const std::string ext : {"DB", "PX", "MB"}) {
    EXPECT_TRUE(hit("write half of ~POROST." + ext + ".~")) << ext;
    EXPECT_TRUE(hit("write ~POROST." + ext + ".~")) << ext;
    EXPECT_TRUE(hit("rename POROST." + ext)) << ext;
  }
  EXPECT_TRUE(hit("rename the commit record"));
  EXPECT_TRUE(hit("delete the commit record"));
  std::string read;
  for (const std::string& s : readAt) read += "\"" + s + "\" ";
  RecordProperty("steps", static_cast<int>(steps.size()));
  RecordProperty("read while paused", read);
}

INSTANTIATE_TEST_SUITE_P(Formats, SharedFolder, ::testing::Values(std::string(".DB"), std::string(".DBF")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param == ".DB" ? std::string("Paradox") : std::string("dBase");
                         });

}  // namespace
}  // namespace dozizi::db
