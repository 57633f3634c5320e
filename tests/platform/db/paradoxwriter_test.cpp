// paradoxwriter_test.cpp — tables written by our writer, read back by our reader and by pxlib.
#include "platform/db/paradox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <random>

#include "support/paradox_pxlib.h"
#include "paradox_testutil.h"
#include "support/testfolder.h"

namespace dozizi::db::paradoxwriter_test {
namespace {
namespace fs = std::filesystem;
using dozizi::test::paradox::FormatCell;
using dozizi::test::paradox::ReadWithPxlib;

// A table shape: header facts and which field types it carries.
struct TShape {
  const char* Name;
  int Version;
  int CodePage;
  const char* SortOrderId;
  int SortOrder;
  int BlockSize;
  int KeyFields;        // 0, 1 (Kod) or 2 (Kod, Id)
  bool Paradox5Types;   // I L + T @ # Y
  bool Blobs;           // M B F O G
  const char* Password; // nullptr: not encrypted
  int Rows;
};

const TShape kShapes[] = {
    {"AllTypesParadox7Keyed", 12, 1250, "anczech", 0xDC, 2048, 2, true, true, nullptr, 300},
    {"AllTypesParadox5Unkeyed", 11, 852, "czech", 0x0D, 4096, 0, true, true, nullptr, 200},
    {"Paradox4MemosCp852Keyed", 9, 852, "czech", 0x0D, 1024, 1, false, true, nullptr, 150},
    {"Paradox35Unkeyed", 4, 437, "", 0, 2048, 0, false, false, nullptr, 120},
    {"Paradox30Keyed", 3, 437, "", 0, 1024, 1, false, false, nullptr, 120},
    {"EncryptedKeyedWithMemos", 12, 1250, "anczech", 0xDC, 2048, 2, true, true, "tajné", 250},
    {"EncryptedParadox35", 4, 437, "", 0, 2048, 0, false, false, "heslo", 60},
    {"SixteenKbBlocks", 12, 1252, "DBWINUS0", 0x4C, 16384, 1, true, false, nullptr, 2000},
    {"EmptyKeyed", 12, 1250, "anczech", 0xDC, 2048, 2, true, true, nullptr, 0},
};

// n characters of s repeated (texts are cut at characters, never inside one).
std::string Repeat(std::string_view s, std::size_t n) {
  std::string out;
  const std::size_t chars = sys::Utf8Length(s);
  for (std::size_t have = 0; have < n; have += chars) out += s;
  return sys::Utf8Copy(out, 0, n);
}

TParadoxTable MakeTable(const TShape& s) {
  TParadoxTable t;
  t.Header.Version = s.Version;
  t.Header.CodePage = s.CodePage;
  t.Header.SortOrderId = s.SortOrderId;
  t.Header.SortOrder = s.SortOrder;
  t.Header.BlockSize = s.BlockSize;
  t.KeyFieldCount = s.KeyFields;
  t.Fields = {{"Kod", TFieldType::Alpha, 12}, {"Id", TFieldType::Short}};
  t.Fields.push_back({"Název", TFieldType::Alpha, 40});
  t.Fields.push_back({"Datum", TFieldType::Date});
  t.Fields.push_back({"Plocha", TFieldType::Number});
  t.Fields.push_back({"Cena", TFieldType::Money});
  if (s.Paradox5Types) {
    t.Fields.push_back({"Pocet", TFieldType::Long});
    t.Fields.push_back({"Platny", TFieldType::Logical});
    t.Fields.push_back({"Poradi", TFieldType::AutoInc});
    t.Fields.push_back({"Cas", TFieldType::Time});
    t.Fields.push_back({"Zmeneno", TFieldType::Timestamp});
    t.Fields.push_back({"Objem", TFieldType::Bcd, 0, 3});
    t.Fields.push_back({"Otisk", TFieldType::Bytes, 16});
  }
  if (s.Blobs) {
    t.Fields.push_back({"Poznamka", TFieldType::Memo, 20});
    t.Fields.push_back({"Data", TFieldType::Blob, 0});
    t.Fields.push_back({"Format", TFieldType::FmtMemo, 5});
    t.Fields.push_back({"Objekt", TFieldType::Ole, 0});
    t.Fields.push_back({"Obrazek", TFieldType::Graphic, 10});
  }
  std::mt19937 rng(s.Rows * 7 + s.Version);
  const std::string czech = s.CodePage == 437    ? "Plain text"
                            : s.CodePage == 1252 ? "Crème brûlée à la façon"
                                                 : "Žluťoučký kůň úpěl ďábelské ódy";
  for (int i = 0; i < s.Rows; ++i) {
    TRecord r;
    const bool nulls = i % 7 == 3;
    char kod[16];
    std::snprintf(kod, sizeof kod, "K%05d", static_cast<int>((i * 7919) % 100000));
    r.push_back(std::string(kod));
    r.push_back(int64_t{static_cast<int64_t>(i % 3) - 1});
    r.push_back(nulls ? TValue{} : TValue{sys::Utf8Copy(czech, 0, sys::Utf8Length(czech) - i % 5) + " " + std::to_string(i)});
    r.push_back(nulls ? TValue{} : TValue{TDate{1900 + i % 200, 1 + i % 12, 1 + i % 28}});
    r.push_back(nulls ? TValue{} : TValue{(static_cast<double>(rng()) - 2e9) / 1000.0});
    r.push_back(nulls ? TValue{} : TValue{i % 11 == 0 ? 0.0 : i * 0.01 - 1});
    if (s.Paradox5Types) {
      r.push_back(nulls ? TValue{} : TValue{int64_t{-2147483647 + i * 1000003}});
      r.push_back(nulls ? TValue{} : TValue{i % 2 == 0});
      r.push_back(TValue{int64_t{i + 1}});
      r.push_back(nulls ? TValue{} : TValue{TTime{static_cast<int32_t>((int64_t{i} * 1234567) % 86400000 + 1)}});
      r.push_back(nulls ? TValue{} : TValue{TTimestamp{TDate{2000 + i % 30, 1 + i % 12, 1 + i % 28}, TTime{i * 1001}}});
      r.push_back(nulls ? TValue{} : TValue{TBcd{(i % 2 ? "-" : "") + std::to_string(int64_t{i} * 1234567) + ".125"}});
      std::string bytes(16, '\0');
      for (auto& c : bytes) c = static_cast<char>(rng());
      bytes[0] = 1;
      r.push_back(nulls ? TValue{} : TValue{TBytes{bytes}});
    }
    if (s.Blobs) {
      // Lengths cover inline (≤ leader), sub-allocated (≤ 2048) and own-block blobs.
      static constexpr std::size_t kLengths[] = {5, 20, 21, 300, 2048, 2049, 9000, 70000};
      const std::size_t len = kLengths[i % 8];
      r.push_back(nulls ? TValue{} : TValue{Repeat(czech + "\r\n", len)});
      std::string bin(len, '\0');
      for (auto& c : bin) c = static_cast<char>(rng());
      r.push_back(nulls ? TValue{} : TValue{TBytes{bin}});
      r.push_back(nulls ? TValue{} : TValue{TBytes{bin.substr(0, len / 2 + 1)}});
      std::string ole = "\x01\x00\x00\x02" + std::string(4, '\0') + bin.substr(0, 100);
      r.push_back(nulls ? TValue{} : TValue{TBytes{ole}});
      r.push_back(nulls ? TValue{} : TValue{TBytes{bin.substr(0, len / 3 + 2)}});
    }
    t.Records.push_back(std::move(r));
  }
  // Shuffle so that the writer has to put a keyed table in key order.
  std::vector<TRecord> rows = t.Records.ToVector();
  std::shuffle(rows.begin(), rows.end(), rng);
  t.Records = TRecordList(rows);
  return t;
}

// What reading must give: records in key order for a keyed table (raw text order of the ASCII keys).
std::vector<TRecord> ExpectedRecords(const TParadoxTable& t) {
  auto rows = t.Records.ToVector();
  if (t.KeyFieldCount > 0)
    std::stable_sort(rows.begin(), rows.end(), [&](const TRecord& a, const TRecord& b) {
      for (int k = 0; k < t.KeyFieldCount; ++k)
        if (a[k] != b[k]) return a[k] < b[k];
      return false;
    });
  return rows;
}

sys::TCodePage SysCodePage(int cp) {
  switch (cp) {
    case 852: return sys::TCodePage::Cp852;
    case 1250: return sys::TCodePage::Cp1250;
    case 1252: return sys::TCodePage::Cp1252;
    default: return sys::TCodePage::Cp437;
  }
}

class ParadoxWriterShape : public ::testing::TestWithParam<TShape> {};

TEST_P(ParadoxWriterShape, ReadsBackIdenticallyThroughOurReader) {
  const TShape& s = GetParam();
  test::TTestFolder folder;
  const TParadoxTable t = MakeTable(s);
  TParadoxWriteOptions w;
  if (s.Password) w.Password = s.Password;
  WriteParadoxTable(folder / "TABULKA.DB", t, w);
  TParadoxOpenOptions o;
  if (s.Password) o.Passwords = {s.Password};
  const TParadoxTable back = ReadParadoxTable(folder / "TABULKA.DB", o);
  ASSERT_EQ(back.Fields.size(), t.Fields.size());
  for (std::size_t f = 0; f < t.Fields.size(); ++f) {
    EXPECT_EQ(back.Fields[f].Name, t.Fields[f].Name);
    EXPECT_EQ(back.Fields[f].Type, t.Fields[f].Type);
    EXPECT_EQ(back.Fields[f].Size, t.Fields[f].Size);
    EXPECT_EQ(back.Fields[f].Decimals, t.Fields[f].Decimals);
  }
  EXPECT_EQ(back.KeyFieldCount, t.KeyFieldCount);
  EXPECT_EQ(back.Header.CodePage, s.Version >= 5 ? s.CodePage : 437);
  EXPECT_EQ(back.Header.SortOrder, s.SortOrder);
  EXPECT_EQ(back.Header.BlockSize, s.BlockSize);
  EXPECT_GE(back.Header.Version, s.Version);
  EXPECT_EQ(back.Header.EncryptionKey, s.Password ? ParadoxPasswordChecksum(s.CodePage == 1250 ? "tajn\xE9" : s.Password) : 0u);
  const auto want = ExpectedRecords(t);
  ASSERT_EQ(back.Records.size(), want.size());
  for (std::size_t r = 0; r < want.size(); ++r)
    for (std::size_t f = 0; f < want[r].size(); ++f)
      ASSERT_EQ(FormatCell(back.Records[r][f]), FormatCell(want[r][f])) << "record " << r << " field " << t.Fields[f].Name;
  EXPECT_EQ(fs::exists(folder / "TABULKA.PX"), s.KeyFields > 0);
  EXPECT_EQ(fs::exists(folder / "TABULKA.MB"), s.Blobs);
  if (s.Blobs) {
    EXPECT_EQ(fs::file_size(folder / "TABULKA.MB") % 4096, 0u);
  }
}

TEST_P(ParadoxWriterShape, ReadsBackIdenticallyThroughPxlib) {
  const TShape& s = GetParam();
  test::TTestFolder folder;
  const TParadoxTable t = MakeTable(s);
  TParadoxWriteOptions w;
  if (s.Password) w.Password = s.Password;
  WriteParadoxTable(folder / "TABULKA.DB", t, w);
  // pxlib loses the memos of encrypted tables: their blobs are compared by our reader only.
  const auto px = ReadWithPxlib(folder / "TABULKA.DB", SysCodePage(s.CodePage), s.Password == nullptr);
  ASSERT_EQ(px.Fields.size(), t.Fields.size());
  for (std::size_t f = 0; f < t.Fields.size(); ++f) EXPECT_EQ(px.Fields[f].Name, t.Fields[f].Name);
  const auto want = ExpectedRecords(t);
  ASSERT_EQ(px.Records.size(), want.size());
  for (std::size_t r = 0; r < want.size(); ++r) {
    for (std::size_t f = 0; f < want[r].size(); ++f) {
      if (s.Password && t.Fields[f].Type >= TFieldType::Memo && IsNull(px.Records[r][f])) continue;
      const bool blob = t.Fields[f].Type == TFieldType::Memo || t.Fields[f].Type == TFieldType::Blob ||
                        t.Fields[f].Type == TFieldType::FmtMemo || t.Fields[f].Type == TFieldType::Ole ||
                        t.Fields[f].Type == TFieldType::Graphic;
      if (s.Password && blob) continue;
      ASSERT_EQ(FormatCell(px.Records[r][f]), FormatCell(want[r][f]))
          << "record " << r << " field " << t.Fields[f].Name << ": " << FormatCell(px.Records[r][f]).Text << " vs "
          << FormatCell(want[r][f]).Text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paradox, ParadoxWriterShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.Name); });

std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The rows of a table as its key orders them: the writer takes them block by block as they come.
TParadoxTable InKeyOrder(TParadoxTable t) {
  t.Records = TRecordList(ExpectedRecords(t));
  return t;
}

TEST_P(ParadoxWriterShape, RowsGivenInKeyOrderReadBackThroughPxlibAndOurReader) {
  const TShape& s = GetParam();
  test::TTestFolder folder;
  const TParadoxTable t = InKeyOrder(MakeTable(s));
  TParadoxWriteOptions w;
  if (s.Password) w.Password = s.Password;
  WriteParadoxTable(folder / "SERAZENA.DB", t, w);
  const auto want = t.Records.ToVector();
  TParadoxOpenOptions o;
  if (s.Password) o.Passwords = {s.Password};
  const TParadoxTable back = ReadParadoxTable(folder / "SERAZENA.DB", o);
  ASSERT_EQ(back.Records.size(), want.size());
  for (std::size_t r = 0; r < want.size(); ++r)
    for (std::size_t f = 0; f < want[r].size(); ++f)
      ASSERT_EQ(FormatCell(back.Records[r][f]), FormatCell(want[r][f])) << "record " << r << " field " << t.Fields[f].Name;
  const auto px = ReadWithPxlib(folder / "SERAZENA.DB", SysCodePage(s.CodePage), s.Password == nullptr);
  ASSERT_EQ(px.Records.size(), want.size());
  for (std::size_t r = 0; r < want.size(); ++r)
    for (std::size_t f = 0; f < want[r].size(); ++f) {
      const TFieldType type = t.Fields[f].Type;
      const bool blob = type == TFieldType::Memo || type == TFieldType::Blob || type == TFieldType::FmtMemo ||
                        type == TFieldType::Ole || type == TFieldType::Graphic;
      if (s.Password && blob) continue;   // pxlib loses the memos of encrypted tables
      ASSERT_EQ(FormatCell(px.Records[r][f]), FormatCell(want[r][f])) << "record " << r << " field " << t.Fields[f].Name;
    }
  // Only the written table is left: no temporary file of the write.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder.Path())) names.insert(e.path().filename().string());
  std::set<std::string> expected = {"SERAZENA.DB"};
  if (s.KeyFields > 0) expected.insert("SERAZENA.PX");
  if (s.Blobs) expected.insert("SERAZENA.MB");
  for (const auto& n : names) {
    const bool lockFile = n.size() >= 4 && n.substr(n.size() - 4) == ".lck";
    EXPECT_TRUE(lockFile || expected.count(n) == 1) << n;
  }
}

// The bytes of a written table file; the time a Paradox 5+ header holds (0x60..0x63) cleared.
std::string WrittenBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), {});
  if (p.extension() == ".DB" && b.size() >= 0x64 && static_cast<unsigned char>(b[0x39]) >= 5) b.replace(0x60, 4, 4, '\0');
  return b;
}

// The rows written into `a` from a packed list and, beside it, from TRecords: every file the same.
void ExpectSameFilesFromPackedList(const TParadoxTable& t, const std::vector<TRecord>& rows, const test::TTestFolder& a) {
  test::TTestFolder b;
  WriteParadoxTable(a / "T.DB", t, TRecordList(rows));
  WriteParadoxTable(b / "T.DB", t, rows);
  for (const char* file : {"T.DB", "T.PX", "T.MB"}) {
    EXPECT_EQ(fs::exists(a / file), fs::exists(b / file)) << file;
    if (fs::exists(a / file)) EXPECT_TRUE(WrittenBytes(a / file) == WrittenBytes(b / file)) << file;
  }
}

// Keyed tables without blobs (a memo file follows the order the rows are given in): the data and
// index files are the same, byte for byte, whether the rows came in key order (written as they come),
// shuffled (sorted in memory), or in key order but for the last two (found out of order at the end).
TEST(ParadoxWriter, OrderTheRowsComeInChangesNoByteOfDataAndIndex) {
  const TShape shapes[] = {
      {"Paradox30Keyed", 3, 437, "", 0, 1024, 1, false, false, nullptr, 120},
      {"SixteenKbBlocks", 12, 1252, "DBWINUS0", 0x4C, 16384, 1, true, false, nullptr, 2000},
      {"CzechKeyEncrypted", 12, 1250, "anczech", 0xDC, 2048, 2, true, false, "tajné", 700},
      {"OneRow", 9, 852, "czech", 0x0D, 1024, 2, false, false, nullptr, 1},
  };
  for (const TShape& s : shapes) {
    SCOPED_TRACE(s.Name);
    // One folder each: a table's files hold its name.
    test::TTestFolder a, b, c;
    const TParadoxTable shuffled = MakeTable(s);
    const TParadoxTable sorted = InKeyOrder(shuffled);
    TParadoxTable lateSwap = sorted;
    if (s.Rows > 1) {
      auto rows = sorted.Records.ToVector();
      std::swap(rows[rows.size() - 2], rows.back());
      lateSwap.Records = TRecordList(rows);
    }
    TParadoxWriteOptions w;
    if (s.Password) w.Password = s.Password;
    WriteParadoxTable(a / "T.DB", shuffled, w);
    WriteParadoxTable(b / "T.DB", sorted, w);
    WriteParadoxTable(c / "T.DB", lateSwap, w);
    for (const char* file : {"T.DB", "T.PX"}) {
      const std::string bytes = WrittenBytes(a / file);
      ASSERT_FALSE(bytes.empty()) << file;
      EXPECT_TRUE(bytes == WrittenBytes(b / file)) << file << " of rows in key order";
      EXPECT_TRUE(bytes == WrittenBytes(c / file)) << file << " of rows out of order at the end";
    }
  }
}

// A packed list is written read in place; the same rows given as TRecords write the same bytes, for
// every shape, shuffled (sorted in memory) and in key order (written block by block as they come).
TEST_P(ParadoxWriterShape, RowsOfAPackedListWriteTheBytesOfTheSameRecords) {
  const TShape& s = GetParam();
  const TParadoxTable shuffled = MakeTable(s);
  for (const TParadoxTable& t : {shuffled, InKeyOrder(shuffled)}) {
    test::TTestFolder a, b;
    TParadoxWriteOptions w;
    if (s.Password) w.Password = s.Password;
    WriteParadoxTable(a / "T.DB", t, t.Records, w);
    WriteParadoxTable(b / "T.DB", t, t.Records.ToVector(), w);
    for (const char* file : {"T.DB", "T.PX", "T.MB"}) {
      EXPECT_EQ(fs::exists(a / file), fs::exists(b / file)) << file;
      EXPECT_TRUE(WrittenBytes(a / file) == WrittenBytes(b / file)) << file;
    }
  }
}

// Values of every kind a field takes, changing kind from row to row in the same field (a whole
// number and a fraction in a number field, a text and bytes in a byte field, a value and NULL), from
// a packed list as from TRecords: the same bytes, keyed or not.
TEST(ParadoxWriter, ValuesChangingKindFromRowToRowWriteAsTheSameRecordsFromAPackedList) {
  TParadoxTable t;
  t.Header.CodePage = 1250;
  t.Fields = {{"Kod", TFieldType::Alpha, 12}, {"Kratke", TFieldType::Short},  {"Dlouhe", TFieldType::Long},
              {"Cislo", TFieldType::Number},  {"Cena", TFieldType::Money},    {"Objem", TFieldType::Bcd, 0, 2},
              {"Otisk", TFieldType::Bytes, 8}, {"Platny", TFieldType::Logical}, {"Datum", TFieldType::Date},
              {"Cas", TFieldType::Time},      {"Zmeneno", TFieldType::Timestamp}, {"Poznamka", TFieldType::Memo, 12},
              {"Poradi", TFieldType::AutoInc}};
  const std::vector<TValue> kinds[] = {
      {std::string("ďábel"), std::string(), TValue{}},
      {int64_t{-32767}, 12.0, TValue{}, int64_t{32767}},
      {int64_t{-2147483647}, -3.0, TValue{}, int64_t{7}},
      {int64_t{5}, 2.75, TValue{}, -0.0},
      {1.25, int64_t{-9}, TValue{}},
      {TBcd{"-12.5"}, 3.25, int64_t{44}, TValue{}},
      {TBytes{std::string("\0\x01\xff", 3)}, std::string("text"), TValue{}, TBytes{}},
      {true, TValue{}, false},
      {TDate{2024, 2, 29}, TValue{}},
      {TTime{86399999}, TValue{}, TTime{0}},
      {TTimestamp{TDate{1999, 12, 31}, TTime{1}}, TValue{}},
      {std::string("krátká"), std::string(700, 'm') + "ů", TValue{}, std::string()},
      {int64_t{3}, TValue{}, 9.0},
  };
  std::vector<TRecord> rows;
  for (int i = 0; i < 60; ++i) {
    TRecord r;
    for (const auto& values : kinds) r.push_back(values[(i * 7 + r.size()) % values.size()]);
    r[0] = std::string("ř") + std::to_string(1000 - i * 13 % 1000);
    rows.push_back(r);
  }
  for (const int keys : {0, 1}) {
    SCOPED_TRACE(keys);
    t.KeyFieldCount = keys;
    test::TTestFolder a;
    ExpectSameFilesFromPackedList(t, rows, a);
    ASSERT_EQ(ReadParadoxTable(a / "T.DB").Records.size(), rows.size());
  }
}

// Values at the edges of what their fields hold as they are (a text that fills its field only once
// encoded, whole numbers at their limits, the highest counter value in a row whose value is another
// kind) and values next to them that are taken another way: the same bytes from a packed list as from
// TRecords, the table's counter included.
TEST(ParadoxWriter, ValuesAtTheEdgesOfTheirFieldsWriteAsTheSameRecordsFromAPackedList) {
  TParadoxTable t;
  t.Header.CodePage = 1250;
  t.KeyFieldCount = 1;
  t.Fields = {{"Id", TFieldType::Long}, {"Kod", TFieldType::Alpha, 5}, {"Kratke", TFieldType::Short},
              {"Cislo", TFieldType::Number}, {"Poradi", TFieldType::AutoInc}, {"Platny", TFieldType::Logical},
              {"Otisk", TFieldType::Bytes, 4}};
  const std::vector<TRecord> cases = {
      {int64_t{2147483647}, std::string("ďábel"), int64_t{32767}, int64_t{-5}, 12.0, true, std::string("ab")},
      {int64_t{-2147483647}, std::string("abcde"), int64_t{-32767}, 1e300, int64_t{40}, false, TValue{}},
      {int64_t{0}, std::string(), TValue{}, -0.0, int64_t{-3}, TValue{}, TBytes{std::string("\0\1", 2)}},
      {int64_t{5}, std::string("Ž"), 7.0, 2.5, int64_t{39}, true, std::string()},
  };
  for (const int keys : {0, 1}) {
    SCOPED_TRACE(keys);
    t.KeyFieldCount = keys;
    test::TTestFolder a;
    ExpectSameFilesFromPackedList(t, cases, a);
    EXPECT_EQ(ReadParadoxTable(a / "T.DB").Header.AutoIncrement, 40u);
  }
}

// A small keyed table with a memo, used by the refusal and file-handling tests.
TParadoxTable SmallKeyedTable() {
  TParadoxTable t;
  t.Header.CodePage = 1250;
  t.KeyFieldCount = 1;
  t.Fields = {{"Kod", TFieldType::Short}, {"Nazev", TFieldType::Alpha, 10}, {"Pozn", TFieldType::Memo, 5}};
  for (int i = 0; i < 5; ++i)
    t.Records.push_back({int64_t{10 - i}, std::string("řádek ") + std::to_string(i), std::string(i * 700 + 1, 'x')});
  return t;
}

// Every file of a folder with its bytes, to show that a refused write changed nothing. A table's lock
// file counts by name only: whoever takes the lock notes itself in it.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    files[e.path().filename().string()] = e.path().extension() == ".lck" ? std::string() : FileBytes(e.path());
  }
  return files;
}

// A table whose records are spoilt as TRecords and written through the writer's TRecord entry.
struct TBadTable : TParadoxTable {
  std::vector<TRecord> Rows;
};

struct TRefusalCase {
  const char* Name;
  void (*Spoil)(TBadTable&);
  bool KeyViolation;   // EParadoxKeyViolation rather than EParadoxInvalidTable
  const char* Field;   // the field the error names ("" for none)
  int64_t Record;      // the record the error names (-1 for none)
};

const TRefusalCase kRefusals[] = {
    {"DuplicateKey", [](TBadTable& t) { t.Rows[3][0] = int64_t{10}; }, true, "", 3},
    {"DuplicateKeyOfTwoFields",
     [](TBadTable& t) {
       t.KeyFieldCount = 2;
       t.Rows[4][0] = int64_t{9};
       t.Rows[4][1] = t.Rows[1][1];
     },
     true, "", 4},
    {"DuplicateKeyOfRowsGivenInKeyOrder",
     [](TBadTable& t) {
       std::reverse(t.Rows.begin(), t.Rows.end());   // keys 6..10, rising
       t.Rows[4][0] = int64_t{9};
     },
     true, "", 4},
    {"TextTooLong", [](TBadTable& t) { t.Rows[2][1] = std::string("jedenáct zn"); }, false, "Nazev", 2},
    {"TextWithNul", [](TBadTable& t) { t.Rows[2][1] = std::string("a\0b", 3); }, false, "Nazev", 2},
    {"LetterTheCodePageLacks", [](TBadTable& t) { t.Rows[2][1] = std::string("Ωmega"); }, false, "Nazev", 2},
    {"MemoLetterTheCodePageLacks", [](TBadTable& t) { t.Rows[1][2] = std::string("€ ✓"); }, false, "Pozn", 1},
    {"ShortMinimumReadsAsNull", [](TBadTable& t) { t.Rows[1][0] = int64_t{-32768}; }, false, "Kod", 1},
    {"WrongValueType", [](TBadTable& t) { t.Rows[0][1] = 3.5; }, false, "Nazev", 0},
    {"FractionInShort", [](TBadTable& t) { t.Rows[0][0] = 2.5; }, false, "Kod", 0},
    {"MissingValue", [](TBadTable& t) { t.Rows[4].pop_back(); }, false, "", 4},
    {"InvalidDate",
     [](TBadTable& t) {
       t.Fields.push_back({"Datum", TFieldType::Date});
       for (auto& r : t.Rows) r.push_back(TDate{2023, 2, 29});
     },
     false, "Datum", 0},
    {"NotANumber",
     [](TBadTable& t) {
       t.Fields.push_back({"Cislo", TFieldType::Number});
       for (auto& r : t.Rows) r.push_back(std::nan(""));
     },
     false, "Cislo", 0},
    {"LongPastItsLimit",
     [](TBadTable& t) {
       t.Fields.push_back({"Pocet", TFieldType::Long});
       for (auto& r : t.Rows) r.push_back(int64_t{7});
       t.Rows[3].back() = int64_t{2147483648};
     },
     false, "Pocet", 3},
    {"InfiniteNumber",
     [](TBadTable& t) {
       t.Fields.push_back({"Cislo", TFieldType::Number});
       for (auto& r : t.Rows) r.push_back(int64_t{1});
       t.Rows[2].back() = -HUGE_VAL;
     },
     false, "Cislo", 2},
    {"BcdTooManyDigits",
     [](TBadTable& t) {
       t.Fields.push_back({"Objem", TFieldType::Bcd, 0, 4});
       for (auto& r : t.Rows) r.push_back(TBcd{"1234567890123456789012345678901"});
     },
     false, "Objem", 0},
    {"MemoAsKey", [](TBadTable& t) { std::swap(t.Fields[0], t.Fields[2]); }, false, "Pozn", -1},
    {"DuplicateFieldName", [](TBadTable& t) { t.Fields[1].Name = "KOD"; }, false, "KOD", -1},
    {"NoFields",
     [](TBadTable& t) {
       t.Fields.clear();
       t.KeyFieldCount = 0;
       t.Rows.clear();
     },
     false, "", -1},
    {"OddBlockSize", [](TBadTable& t) { t.Header.BlockSize = 5000; }, false, "", -1},
    {"RecordLargerThanBlock",
     [](TBadTable& t) {
       t.Header.BlockSize = 1024;
       for (int i = 0; i < 5; ++i) t.Fields.push_back({"A" + std::to_string(i), TFieldType::Alpha, 255});
     },
     false, "", -1},
};

class ParadoxWriterRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(ParadoxWriterRefusal, ThrowsNamingTheCulpritAndLeavesTheTableAlone) {
  const auto& c = GetParam();
  test::TTestFolder folder;
  const fs::path db = folder / "T.DB";
  WriteParadoxTable(db, SmallKeyedTable());
  const auto before = Snapshot(folder.Path());
  TBadTable bad;
  static_cast<TParadoxTable&>(bad) = SmallKeyedTable();
  bad.Rows = bad.Records.ToVector();
  bad.Records.clear();
  c.Spoil(bad);
  try {
    WriteParadoxTable(db, bad, bad.Rows);
    FAIL() << "the write was not refused";
  } catch (const EParadoxKeyViolation& e) {
    EXPECT_TRUE(c.KeyViolation) << e.what();
    EXPECT_EQ(e.Where().Record, c.Record) << e.what();
  } catch (const EParadoxInvalidTable& e) {
    EXPECT_FALSE(c.KeyViolation) << e.what();
    EXPECT_EQ(e.Where().Field, c.Field) << e.what();
    EXPECT_EQ(e.Where().Record, c.Record) << e.what();
    EXPECT_EQ(e.Where().File, db) << e.what();
  }
  EXPECT_EQ(Snapshot(folder.Path()), before);
}

// The same rows held packed are refused for the same reason, naming the same record and field.
TEST_P(ParadoxWriterRefusal, RowsOfAPackedListAreRefusedAsTheSameRecords) {
  const auto& c = GetParam();
  test::TTestFolder folder;
  const fs::path db = folder / "T.DB";
  TBadTable bad;
  static_cast<TParadoxTable&>(bad) = SmallKeyedTable();
  bad.Rows = bad.Records.ToVector();
  bad.Records.clear();
  c.Spoil(bad);
  auto refusal = [&](auto&& write) {
    try {
      write();
    } catch (const EParadoxError& e) {
      return std::string(e.what());
    }
    return std::string("not refused");
  };
  const std::string fromRecords = refusal([&] { WriteParadoxTable(db, bad, bad.Rows); });
  const std::string fromList = refusal([&] { WriteParadoxTable(db, bad, TRecordList(bad.Rows)); });
  EXPECT_NE(fromRecords, "not refused");
  EXPECT_EQ(fromList, fromRecords);
}

INSTANTIATE_TEST_SUITE_P(Paradox, ParadoxWriterRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ParadoxWriter, RemovesStaleCompanionsAndKeepsTheNamesOfExistingOnes) {
  test::TTestFolder folder;
  for (const char* name : {"t.db", "t.px", "T.MB", "T.X02", "t.y02", "T.XG0", "T.YG1", "T.VAL", "OTHER.X02", "T.TXT"})
    std::ofstream(folder / name) << "old";
  WriteParadoxTable(folder / "T.DB", SmallKeyedTable());
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder.Path())) names.insert(e.path().filename().string());
  // No lock file is left beside it.
  EXPECT_EQ(names, (std::set<std::string>{"t.db", "t.px", "T.MB", "T.VAL", "OTHER.X02", "T.TXT"}));
  EXPECT_EQ(ReadParadoxTable(folder / "t.db").Records.size(), 5u);

  // Written again unkeyed and without blobs: the index and the memo file go too.
  TParadoxTable plain;
  plain.Fields = {{"Kod", TFieldType::Short}};
  plain.Records = {{int64_t{1}}, {int64_t{1}}};
  WriteParadoxTable(folder / "T.DB", plain);
  EXPECT_FALSE(fs::exists(folder / "t.px"));
  EXPECT_FALSE(fs::exists(folder / "T.MB"));
  EXPECT_EQ(ReadParadoxTable(folder / "T.DB").Records.size(), 2u);
}

TEST(ParadoxWriter, FailedSwapLeavesTheOriginalFiles) {
  test::TTestFolder folder;
  WriteParadoxTable(folder / "T.DB", SmallKeyedTable());
  // The index cannot be replaced (a folder stands in its place): the memo file, replaced before it,
  // must come back, the data file must not be touched, and no temporary file may stay.
  fs::remove(folder / "T.PX");
  fs::create_directories(folder / "T.PX" / "blocker");
  const auto before = Snapshot(folder.Path());
  TParadoxTable other = SmallKeyedTable();
  std::vector<TRecord> rows = other.Records.ToVector();
  rows.pop_back();
  rows[0][2] = TValue{std::string(3000, 'm')};
  other.Records = TRecordList(rows);
  EXPECT_THROW(WriteParadoxTable(folder / "T.DB", other), EParadoxError);
  EXPECT_EQ(Snapshot(folder.Path()), before);
}

TEST(ParadoxWriter, RewriteKeepsTheEncryptionKeyAndAPasswordChangesIt) {
  test::TTestFolder folder;
  TParadoxTable t = SmallKeyedTable();
  WriteParadoxTable(folder / "T.DB", t, {.Password = std::string("Heslo1")});
  const uint32_t key = ParadoxPasswordChecksum("Heslo1");
  EXPECT_TRUE(ProbeParadoxFile(folder / "T.DB").Encrypted);
  EXPECT_THROW(ReadParadoxTable(folder / "T.DB"), EParadoxPassword);
  TParadoxTable back = ReadParadoxTable(folder / "T.DB", {.Passwords = {"Heslo1"}, .CodePage = {}});
  EXPECT_EQ(back.Header.EncryptionKey, key);
  WriteParadoxTable(folder / "T.DB", back);   // rewritten: still encrypted with the same key
  back = ReadParadoxTable(folder / "T.DB", {.Passwords = {"Heslo1"}, .CodePage = {}});
  EXPECT_EQ(back.Header.EncryptionKey, key);
  EXPECT_EQ(back.Records.size(), 5u);
  WriteParadoxTable(folder / "T.DB", back, {.Password = std::string()});   // an empty password decrypts
  EXPECT_FALSE(ProbeParadoxFile(folder / "T.DB").Encrypted);
  EXPECT_EQ(ReadParadoxTable(folder / "T.DB").Records, back.Records);
}

// Checks a .PX against its .DB independently of the reader: walks the index from its root, checks
// every entry's first key and record count against the child below it, and the leaves against the
// data block chain. Returns the number of index levels.
int CheckPrimaryIndex(const fs::path& dbFile, const fs::path& pxFile) {
  const std::string db = FileBytes(dbFile), px = FileBytes(pxFile);
  auto u16 = [](const std::string& f, std::size_t o) { return uint8_t(f.at(o)) | (uint8_t(f.at(o + 1)) << 8); };
  auto sortableShort = [](const std::string& f, std::size_t o) {
    return static_cast<int16_t>(static_cast<uint16_t>(((uint8_t(f.at(o)) << 8) | uint8_t(f.at(o + 1))) ^ 0x8000));
  };
  const std::size_t dbHead = u16(db, 2), dbBlock = db.at(5) * 1024, recSize = u16(db, 0);
  struct TLeaf {
    std::string Key;
    int Block, Count;
  };
  std::vector<TLeaf> chain;
  const std::size_t entrySize = u16(px, 0), keySize = entrySize - 6;
  for (int b = u16(db, 0x0E); b != 0;) {
    const std::size_t o = dbHead + (b - 1) * dbBlock;
    chain.push_back({db.substr(o + 6, keySize), b, static_cast<int16_t>(u16(db, o + 4)) / int(recSize) + 1});
    b = u16(db, o);
  }
  const std::size_t pxHead = u16(px, 2), pxBlock = px.at(5) * 1024;
  const int levels = px.at(0x20);
  std::vector<TLeaf> leaves;
  // Returns the records below index block `b` at `level`; appends its leaf entries.
  std::function<int(int, int, const std::string&)> walk = [&](int b, int level, const std::string& firstKey) {
    const std::size_t o = pxHead + (b - 1) * pxBlock;
    const int n = static_cast<int16_t>(u16(px, o + 4)) / int(entrySize) + 1;
    EXPECT_GT(n, 0);
    int total = 0;
    for (int e = 0; e < n; ++e) {
      const std::size_t p = o + 6 + e * entrySize;
      const std::string key = px.substr(p, keySize);
      if (e == 0) {
        EXPECT_EQ(key, firstKey) << "index block " << b;
      }
      const int child = sortableShort(px, p + keySize), count = sortableShort(px, p + keySize + 2);
      EXPECT_EQ(sortableShort(px, p + keySize + 4), 0);
      if (level == 1) {
        leaves.push_back({key, child, count});
        total += count;
      } else {
        EXPECT_EQ(walk(child, level - 1, key), count) << "index block " << b << " entry " << e;
        total += count;
      }
    }
    return total;
  };
  if (chain.empty()) {
    EXPECT_EQ(levels, 0);
    return 0;
  }
  const int total = walk(u16(px, 0x1E), levels, chain.front().Key);
  EXPECT_EQ(total, static_cast<int>(u16(db, 6) | (u16(db, 8) << 16)));
  EXPECT_EQ(leaves.size(), chain.size());
  for (std::size_t i = 0; i < std::min(leaves.size(), chain.size()); ++i) {
    EXPECT_EQ(leaves[i].Key, chain[i].Key) << "leaf " << i;
    EXPECT_EQ(leaves[i].Block, chain[i].Block) << "leaf " << i;
    EXPECT_EQ(leaves[i].Count, chain[i].Count) << "leaf " << i;
  }
  return levels;
}

TEST(ParadoxWriter, HundredThousandRowsWithAThreeLevelIndex) {
  test::TTestFolder folder;
  TParadoxTable t;
  t.Header.CodePage = 852;
  t.Header.SortOrderId = "czech";
  t.Header.BlockSize = 1024;   // small blocks and a long key give a deep index
  t.KeyFieldCount = 2;
  t.Fields = {{"Oddeleni", TFieldType::Alpha, 36}, {"Etaz", TFieldType::Short}, {"Zasoba", TFieldType::Long},
              {"Drevina", TFieldType::Alpha, 12}};
  const char* species[] = {"smrk", "borovice", "buk", "dub", "modřín", "jedle"};
  for (int i = 0; i < 100000; ++i) {
    char odd[40];
    std::snprintf(odd, sizeof odd, "LHC-%06d", (i * 7919) % 100000 / 2);
    t.Records.push_back({std::string(odd), int64_t{i % 2}, int64_t{i * 3}, std::string(species[i % 6])});
  }
  WriteParadoxTable(folder / "ETAZ.DB", t);
  EXPECT_GE(CheckPrimaryIndex(folder / "ETAZ.DB", folder / "ETAZ.PX"), 3);
  const auto want = ExpectedRecords(t);
  const auto ours = ReadParadoxTable(folder / "ETAZ.DB");
  EXPECT_TRUE(ours.Records == want);
  const auto px = ReadWithPxlib(folder / "ETAZ.DB", sys::TCodePage::Cp852, false);
  EXPECT_TRUE(px.Records == want);
}

TEST(ParadoxWriter, LanguageDriverFollowsTheCodePageOfANewTable) {
  test::TTestFolder folder;
  TParadoxTable t = SmallKeyedTable();
  t.Header.CodePage = 852;   // the default driver is the Windows Czech one
  WriteParadoxTable(folder / "T.DB", t);
  auto back = ReadParadoxTable(folder / "T.DB");
  EXPECT_EQ(back.Header.SortOrderId, "czech");
  EXPECT_EQ(back.Header.SortOrder, 0x0D);
  EXPECT_TRUE(back.Records == ExpectedRecords(t));
  // A driver the writer does not know is kept as given.
  t.Header.SortOrderId = "mydriver";
  t.Header.SortOrder = 0x77;
  WriteParadoxTable(folder / "T.DB", t);
  back = ReadParadoxTable(folder / "T.DB");
  EXPECT_EQ(back.Header.SortOrderId, "mydriver");
  EXPECT_EQ(back.Header.SortOrder, 0x77);
}

TEST(ParadoxWriter, IndexOfSmallAndEmptyTablesMatchesTheData) {
  test::TTestFolder folder;
  TParadoxTable t = SmallKeyedTable();
  WriteParadoxTable(folder / "T.DB", t);
  EXPECT_EQ(CheckPrimaryIndex(folder / "T.DB", folder / "T.PX"), 1);
  t.Records.clear();
  WriteParadoxTable(folder / "T.DB", t);
  EXPECT_EQ(CheckPrimaryIndex(folder / "T.DB", folder / "T.PX"), 0);
}

// A graphic is stored in the .MB even when it would fit the record's leader: other readers take the
// leader's bytes for the picture, and an inline graphic would carry its 8-byte prefix there.
TEST(ParadoxWriter, SmallGraphicGoesToTheMemoFile) {
  test::TTestFolder folder;
  TParadoxTable t;
  t.Fields = {{"Id", TFieldType::Short}, {"Obrazek", TFieldType::Graphic, 240}};
  const std::string picture = "BM\x1E\x00\x00\x00tiny picture bytes";
  t.Records = {{int64_t{1}, TBytes{picture}}};
  WriteParadoxTable(folder / "G.DB", t);
  const std::string db = FileBytes(folder / "G.DB");
  EXPECT_EQ(db.find(std::string("\x01\x00\x00\x01", 4)), std::string::npos) << "the graphic prefix is in the record";
  const std::string mb = FileBytes(folder / "G.MB");
  EXPECT_NE(mb.find(picture), std::string::npos) << "the picture is not in the .MB";
  const TParadoxTable back = ReadParadoxTable(folder / "G.DB");
  EXPECT_EQ(back.Records[0][1], TValue{TBytes{picture}});
}

// Keys of a table with a Czech language driver are in the order of the Czech alphabet, those of
// another driver in the byte order of its code page; pxlib, which walks the blocks, sees that order.
TEST(ParadoxWriter, TextKeysFollowTheLanguageDriversOrder) {
  struct TCase {
    int CodePage;
    std::vector<std::string> Sorted;
  };
  const TCase cases[] = {
      {1250, {"Abc", "ábc", "čáp", "Čáp", "Habr", "Chrast", "Žluť"}},
      {852, {"Abc", "ábc", "čáp", "Čáp", "Habr", "Chrast", "Žluť"}},
      {1252, {"Abc", "Chrast", "Habr", "Zebra", "apple", "Élan", "ábc"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CodePage);
    TParadoxTable t;
    t.Header.CodePage = c.CodePage;
    SetParadoxLanguageDriver(t.Header, c.CodePage);
    t.KeyFieldCount = 1;
    t.Fields = {{"Nazev", TFieldType::Alpha, 20}, {"Poradi", TFieldType::Short}};
    std::vector<std::string> shuffled = c.Sorted;
    std::reverse(shuffled.begin(), shuffled.end());
    std::swap(shuffled[1], shuffled[4]);
    for (std::size_t i = 0; i < shuffled.size(); ++i) t.Records.push_back({shuffled[i], int64_t(i)});
    test::TTestFolder folder;
    WriteParadoxTable(folder / "SLOVA.DB", t);
    std::vector<std::string> ours, theirs;
    for (const TRecord& r : ReadParadoxTable(folder / "SLOVA.DB").Records) ours.push_back(std::get<std::string>(r[0]));
    const sys::TCodePage cp = SysCodePage(c.CodePage);
    for (const TRecord& r : ReadWithPxlib(folder / "SLOVA.DB", cp, false).Records) theirs.push_back(std::get<std::string>(r[0]));
    EXPECT_EQ(ours, c.Sorted);
    EXPECT_EQ(theirs, c.Sorted);
    EXPECT_GT(CheckPrimaryIndex(folder / "SLOVA.DB", folder / "SLOVA.PX"), 0);
  }
}

// Rows out of key order, many blocks of them, read from a list that keeps them on disk: the files are
// byte for byte those of the same rows given in key order, and both readers walk them in that order.
// The first key field repeats Czech texts (whose order is the Czech alphabet's), the second decides.
TEST(ParadoxWriter, RowsOutOfOrderFromAListOnDiskWriteTheFilesOfTheRowsInKeyOrder) {
  struct TCase {
    int CodePage, BlockSize;
    const char* Password;
  };
  const std::vector<std::string> words = {"Abc", "ábc", "čáp", "Čáp", "Habr", "Chrast", "Žluť"};
  for (const TCase& c : {TCase{1250, 2048, nullptr}, TCase{852, 4096, "tajné"}}) {
    SCOPED_TRACE(c.CodePage);
    TParadoxTable t;
    t.Header.CodePage = c.CodePage;
    t.Header.BlockSize = c.BlockSize;
    SetParadoxLanguageDriver(t.Header, c.CodePage);
    t.KeyFieldCount = 2;
    t.Fields = {{"Nazev", TFieldType::Alpha, 20}, {"Cislo", TFieldType::Short}, {"Popis", TFieldType::Alpha, 40},
                {"Plocha", TFieldType::Number}, {"Datum", TFieldType::Date}};
    std::vector<TRecord> inOrder;
    for (std::size_t w = 0; w < words.size(); ++w)
      for (int j = 0; j < 450; ++j) {
        const int i = static_cast<int>(inOrder.size());
        inOrder.push_back({words[w], int64_t{j - 200}, words[(w + j) % words.size()] + " řádek " + std::to_string(i),
                           i % 9 == 4 ? TValue{} : TValue{i * 0.25 - 300}, TValue{TDate{1950 + i % 70, 1 + i % 12, 1 + i % 28}}});
      }
    std::vector<TRecord> shuffled = inOrder;
    std::mt19937 rng(c.CodePage);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    test::TTestFolder spill, a, b;
    TRecordList onDisk;
    onDisk.SpillTo(spill.Path());
    for (const TRecord& r : shuffled) onDisk.push_back(r);
    TParadoxWriteOptions o;
    if (c.Password) o.Password = c.Password;
    WriteParadoxTable(a / "T.DB", t, onDisk, o);
    WriteParadoxTable(b / "T.DB", t, inOrder, o);
    for (const char* file : {"T.DB", "T.PX"}) {
      const std::string bytes = WrittenBytes(a / file);
      ASSERT_FALSE(bytes.empty()) << file;
      EXPECT_TRUE(bytes == WrittenBytes(b / file)) << file;
    }
    ASSERT_GT(fs::file_size(a / "T.DB"), std::uintmax_t(50) * c.BlockSize);
    TParadoxOpenOptions r;
    if (c.Password) r.Passwords = {c.Password};
    const std::vector<TRecord> ours = ReadParadoxTable(a / "T.DB", r).Records.ToVector();
    ASSERT_EQ(ours.size(), inOrder.size());
    for (std::size_t i = 0; i < ours.size(); ++i) ASSERT_TRUE(ours[i] == inOrder[i]) << "record " << i;
    const auto px = ReadWithPxlib(a / "T.DB", SysCodePage(c.CodePage), false);
    ASSERT_EQ(px.Records.size(), inOrder.size());
    for (std::size_t i = 0; i < inOrder.size(); ++i)
      for (std::size_t f = 0; f < 3; ++f)
        ASSERT_EQ(FormatCell(px.Records[i][f]), FormatCell(inOrder[i][f])) << "record " << i << " field " << f;
    if (!c.Password) {   // the check walks the blocks as they lie in the file
      EXPECT_GT(CheckPrimaryIndex(a / "T.DB", a / "T.PX"), 1);
    }
  }
}

// A memo file larger than the reader keeps whole, its blobs read in key order (not the file's), plain
// and encrypted: every blob comes back.
TEST(ParadoxWriter, LargeMemoFileReadsBackInKeyOrder) {
  for (const char* password : {"", "heslo"}) {
    SCOPED_TRACE(password);
    test::TTestFolder folder;
    TParadoxTable t;
    t.KeyFieldCount = 1;
    t.Fields = {{"Id", TFieldType::Long}, {"Pozn", TFieldType::Memo, 10}};
    for (int i = 0; i < 1200; ++i) {
      const std::size_t len = i % 3 == 0 ? 3000 + static_cast<std::size_t>(i) : 20 + static_cast<std::size_t>(i % 50);
      t.Records.push_back({int64_t{1200 - i}, std::string(len, static_cast<char>('a' + i % 26)) + std::to_string(i)});
    }
    WriteParadoxTable(folder / "M.DB", t, {.Password = std::string(password)});
    ASSERT_GT(fs::file_size(folder / "M.MB"), 1u << 20);
    const TParadoxTable back = ReadParadoxTable(folder / "M.DB", {.Passwords = {password}, .CodePage = {}});
    ASSERT_EQ(back.Records.size(), t.Records.size());
    for (const TRecord& r : back.Records) {
      const auto i = static_cast<std::size_t>(1200 - std::get<int64_t>(r[0]));
      EXPECT_EQ(r[1], t.Records[i][1]) << "record with id " << std::get<int64_t>(r[0]);
    }
  }
}

}  // namespace
}  // namespace dozizi::db::paradoxwriter_test
