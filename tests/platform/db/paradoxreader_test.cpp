// paradoxreader_test.cpp — the reader against genuine Paradox tables and hand-made damage.
#include "platform/db/paradox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "paradox_testutil.h"
#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::db::paradoxreader_test {
namespace {
namespace fs = std::filesystem;
using dozizi::test::paradox::FormatCell;
using dozizi::test::paradox::HeaderRow;
using dozizi::test::paradox::ParseCsv;
using dozizi::test::paradox::TCell;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path ParadoxFixtures() {
  const fs::path root = test::SharedFixtures();
  return root.empty() ? fs::path{} : root / "paradox";
}

// One case per NAME.expected.csv of the genuine fixture set (or a single skipped case without it).
struct TFixtureCase {
  std::string Name;
  fs::path Csv;
};

std::vector<TFixtureCase> FixtureCases() {
  std::vector<TFixtureCase> cases;
  const fs::path root = ParadoxFixtures();
  std::error_code ec;
  if (!root.empty() && fs::is_directory(root, ec)) {
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const std::string name = e.path().filename().string();
      const std::string suffix = ".expected.csv";
      if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
      std::string id = fs::relative(e.path(), root).string();
      id.resize(id.size() - suffix.size());
      for (char& c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      cases.push_back({id, e.path()});
    }
  }
  std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  if (cases.empty()) cases.push_back({"NoFixtureFolder", {}});
  return cases;
}

fs::path TableOf(const fs::path& csv) {
  std::string stem = csv.filename().string();
  stem.resize(stem.size() - std::string(".expected.csv").size());
  for (const auto& e : fs::directory_iterator(csv.parent_path())) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (e.path().stem() == stem && ext == ".db") return e.path();
  }
  return {};
}

class ParadoxFixture : public ::testing::TestWithParam<TFixtureCase> {};

TEST_P(ParadoxFixture, ReadsAsItsExpectedDump) {
  const auto& c = GetParam();
  if (c.Csv.empty()) GTEST_SKIP() << "genuine Paradox fixtures not found";
  const fs::path db = TableOf(c.Csv);
  ASSERT_FALSE(db.empty()) << "no .DB beside " << c.Csv;
  TParadoxOpenOptions options;
  options.Passwords = {"123"};   // the password of both encrypted fixtures
  if (db.stem() == "NOTE1251") options.CodePage = 1251;   // its header names the wrong code page
  const TParadoxTable table = ReadParadoxTable(db, options);
  const auto expected = ParseCsv(Slurp(c.Csv));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(HeaderRow(table), expected[0]);
  ASSERT_EQ(table.Records.size() + 1, expected.size());
  for (std::size_t r = 0; r < table.Records.size(); ++r) {
    const auto& rec = table.Records[r];
    ASSERT_EQ(rec.size(), table.Fields.size());
    for (std::size_t f = 0; f < rec.size(); ++f) {
      const TCell want = f < expected[r + 1].size() ? expected[r + 1][f] : TCell{};
      EXPECT_EQ(FormatCell(rec[f]), want) << "record " << r << " field " << table.Fields[f].Name << ": got \""
                                          << FormatCell(rec[f]).Text << "\", want \"" << want.Text << "\"";
    }
  }
}

// A genuine table written back by our writer reads as it did: same fields, records, header facts,
// and the same encryption key for the encrypted ones.
TEST_P(ParadoxFixture, RewrittenReadsTheSame) {
  const auto& c = GetParam();
  if (c.Csv.empty()) GTEST_SKIP() << "genuine Paradox fixtures not found";
  const fs::path db = TableOf(c.Csv);
  TParadoxOpenOptions options;
  options.Passwords = {"123"};
  if (db.stem() == "NOTE1251") options.CodePage = 1251;
  const TParadoxTable original = ReadParadoxTable(db, options);
  test::TTestFolder folder;
  const fs::path copy = folder / db.filename();
  WriteParadoxTable(copy, original);
  options.CodePage.reset();
  const TParadoxTable back = ReadParadoxTable(copy, options);
  EXPECT_EQ(back.Header.EncryptionKey, original.Header.EncryptionKey);
  EXPECT_EQ(back.Header.CodePage, original.Header.CodePage);
  if (db.stem() == "NOTE1251") {
    // Written with its true code page, it gets the language driver of that page.
    EXPECT_EQ(back.Header.SortOrderId, "ancyrr");
  } else {
    EXPECT_EQ(back.Header.SortOrder, original.Header.SortOrder);
    EXPECT_EQ(back.Header.SortOrderId, original.Header.SortOrderId);
  }
  EXPECT_EQ(back.Header.BlockSize, original.Header.BlockSize);
  EXPECT_GE(back.Header.AutoIncrement, original.Header.AutoIncrement);
  EXPECT_EQ(back.KeyFieldCount, original.KeyFieldCount);
  EXPECT_EQ(HeaderRow(back), HeaderRow(original));
  ASSERT_EQ(back.Records.size(), original.Records.size());
  for (std::size_t r = 0; r < back.Records.size(); ++r)
    ASSERT_EQ(back.Records[r], original.Records[r]) << "record " << r;
}

INSTANTIATE_TEST_SUITE_P(Genuine, ParadoxFixture, ::testing::ValuesIn(FixtureCases()),
                         [](const auto& info) { return info.param.Name; });

TEST(ParadoxReader, EncryptedTableOpensOnlyWithItsPassword) {
  const fs::path root = ParadoxFixtures();
  if (root.empty()) GTEST_SKIP() << "genuine Paradox fixtures not found";
  const fs::path db = root / "leonhad-paradoxdriver/encrypt/encryptedmemo.db";
  EXPECT_THROW(ReadParadoxTable(db), EParadoxPassword);
  EXPECT_THROW(ReadParadoxTable(db, {.Passwords = {"wrong", "1234"}, .CodePage = {}}), EParadoxPassword);
  const auto table = ReadParadoxTable(db, {.Passwords = {"wrong", "123"}, .CodePage = {}});
  EXPECT_EQ(table.Header.EncryptionKey, 0x0A25E09Au);
  EXPECT_EQ(table.Records.size(), 2u);
  // The 3.5 header keeps its checksum at another offset.
  EXPECT_THROW(ReadParadoxTable(root / "leonhad-paradoxdriver/encrypt/encrypted35.db"), EParadoxPassword);
}

TEST(ParadoxReader, HeaderOnlyGivesFieldsAndHeaderFacts) {
  const fs::path root = ParadoxFixtures();
  if (root.empty()) GTEST_SKIP() << "genuine Paradox fixtures not found";
  const auto t = ReadParadoxTable(root / "leonhad-paradoxdriver/db/SERVER.DB", {.Passwords = {}, .CodePage = {}, .HeaderOnly = true});
  EXPECT_TRUE(t.Records.empty());
  EXPECT_EQ(t.Fields.size(), 4u);
  EXPECT_EQ(t.KeyFieldCount, 2);
  EXPECT_EQ(t.Header.Version, 12);
  EXPECT_EQ(t.Header.CodePage, 1252);
  EXPECT_EQ(t.Header.SortOrder, 0x11);
  EXPECT_EQ(t.Header.SortOrderId, "ANSII850");
}

struct TProbeCase {
  const char* Name;
  const char* File;   // inside the fixture folder
  TParadoxFileKind Kind;
  int Version;
  bool Keyed, Encrypted;
};
class ParadoxProbeTest : public ::testing::TestWithParam<TProbeCase> {};

TEST_P(ParadoxProbeTest, RecognisesFileKind) {
  const fs::path root = ParadoxFixtures();
  if (root.empty()) GTEST_SKIP() << "genuine Paradox fixtures not found";
  const auto& c = GetParam();
  const auto p = ProbeParadoxFile(root / c.File);
  EXPECT_EQ(p.Kind, c.Kind);
  EXPECT_EQ(p.Version, c.Version);
  EXPECT_EQ(p.Keyed, c.Keyed);
  EXPECT_EQ(p.Encrypted, c.Encrypted);
}

INSTANTIATE_TEST_SUITE_P(
    Genuine, ParadoxProbeTest,
    ::testing::Values(
        TProbeCase{"KeyedTable", "leonhad-paradoxdriver/areas/ZIPCODES.DB", TParadoxFileKind::Table, 9, true, false},
        TProbeCase{"Paradox30Table", "leonhad-paradoxdriver/areas/AREACODE.DB", TParadoxFileKind::Table, 3, false, false},
        TProbeCase{"Encrypted35", "leonhad-paradoxdriver/encrypt/encrypted35.db", TParadoxFileKind::Table, 4, false, true},
        TProbeCase{"Encrypted4", "leonhad-paradoxdriver/encrypt/encryptedmemo.db", TParadoxFileKind::Table, 9, false, true},
        TProbeCase{"PrimaryIndex", "leonhad-paradoxdriver/areas/ZIPCODES.PX", TParadoxFileKind::PrimaryIndex, 9, false, false},
        TProbeCase{"SecondaryIndex", "leonhad-paradoxdriver/db/CUSTOMER.X06", TParadoxFileKind::SecondaryIndex, 12, false, false},
        TProbeCase{"MemoFile", "leonhad-paradoxdriver/db/CUSTOMER.MB", TParadoxFileKind::NotParadox, 0, false, false},
        TProbeCase{"Csv", "README.md", TParadoxFileKind::NotParadox, 0, false, false},
        TProbeCase{"Missing", "no-such-table.db", TParadoxFileKind::NotParadox, 0, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace dozizi::db::paradoxreader_test

namespace dozizi::db::paradoxreader_test {
namespace {

// A table whose header names the wrong code page (936 for Windows-1251 texts) keeps every byte of its
// memos when read with the header's code page and written back: bytes that are no character there
// come back as the same bytes.
TEST(ParadoxReader, TableWithTheWrongCodePageKeepsItsMemosThroughARewrite) {
  const fs::path root = ParadoxFixtures();
  if (root.empty()) GTEST_SKIP() << "genuine Paradox fixtures not found";
  const fs::path db = root / "leonhad-paradoxdriver/history/NOTE1251-2018/NOTE1251.DB";
  const TParadoxTable asStored = ReadParadoxTable(db);
  EXPECT_EQ(asStored.Header.CodePage, 936);
  test::TTestFolder folder;
  WriteParadoxTable(folder / "NOTE1251.DB", asStored);
  const TParadoxTable original = ReadParadoxTable(db, {.Passwords = {}, .CodePage = 1251});
  const TParadoxTable back = ReadParadoxTable(folder / "NOTE1251.DB", {.Passwords = {}, .CodePage = 1251});
  EXPECT_EQ(back.Records, original.Records);
}

// Every byte of a text or memo survives a read and a rewrite, in a code page of our own tables and in
// one of iconv's that leaves a byte undefined (98 in Windows-1251).
TEST(ParadoxReader, EveryByteOfTextsAndMemosSurvivesARewrite) {
  for (int codePage : {1250, 1252, 1251}) {
    SCOPED_TRACE(codePage);
    std::string bytes;
    for (int b = 0x20; b < 0x100; ++b) bytes.push_back(static_cast<char>(b));
    TParadoxTable t;
    t.Header.CodePage = codePage;
    SetParadoxLanguageDriver(t.Header, codePage);
    t.Fields = {{"A", TFieldType::Alpha, 255}, {"M", TFieldType::Memo, 20}};
    test::TTestFolder folder;
    // Written with placeholders, then the raw bytes put in place of the Alpha text's.
    auto patch = [&](const fs::path& file, char what) {
      std::string data = Slurp(file);
      const std::size_t at = data.find(std::string(1, what) + '\0');
      ASSERT_NE(at, std::string::npos);
      data.replace(at, bytes.size(), bytes);
      std::ofstream(file, std::ios::binary | std::ios::trunc).write(data.data(), static_cast<std::streamsize>(data.size()));
    };
    t.Fields[1].Size = 240;   // a memo leader that holds the bytes in the record
    t.Records = {{TValue{std::string("x")}, TValue{std::string(bytes.size(), 'y')}}};
    WriteParadoxTable(folder / "RAW.DB", t);
    patch(folder / "RAW.DB", 'x');
    TParadoxTable read = ReadParadoxTable(folder / "RAW.DB");
    const std::string text = std::get<std::string>(read.Records[0][0]);
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos);
    TRecord first = read.Records[0];
    first[1] = first[0];
    read.Records = {first};
    WriteParadoxTable(folder / "BACK.DB", read);
    const TParadoxTable back = ReadParadoxTable(folder / "BACK.DB");
    EXPECT_EQ(back.Records, read.Records);
    const std::string data = Slurp(folder / "BACK.DB");
    EXPECT_NE(data.find(bytes), std::string::npos) << "the bytes of the text are not in the file";
  }
}

// Memos larger than the runs the reader takes from the memo file at once, one of them exactly as
// long as a run, among small ones, in a memo file too large to be read whole; plain and encrypted,
// packed and as records.
TEST(ParadoxReader, MemosLargerThanAReadRunComeBackWhole) {
  // Even ones ASCII, of these lengths in the file too; odd ones with Czech letters.
  const std::size_t lengths[] = {40, 70000, 200000, 25, 65536 - 9, 300, 65536, 5000, 131072, 1500000};
  auto memo = [](std::size_t i, std::size_t length) {
    const std::string pattern = i % 2 == 0 ? "Radek poznamky c. " : "Řádek poznámky č. ";
    std::string text;
    while (text.size() < length) text += pattern + std::to_string(i * 1000003 + text.size()) + "\r\n";
    text.resize(length);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();   // whole characters
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
    return text;
  };
  for (const char* password : {"", "heslo"}) {
    SCOPED_TRACE(password);
    test::TTestFolder folder;
    TParadoxTable t;
    t.Fields = {{"Id", TFieldType::Long}, {"Pozn", TFieldType::Memo, 10}};
    for (std::size_t i = 0; i < std::size(lengths); ++i)
      t.Records.push_back({int64_t(i), memo(i, lengths[i])});
    WriteParadoxTable(folder / "VELKE.DB", t, {.Password = std::string(password)});
    ASSERT_GT(fs::file_size(folder / "VELKE.MB"), 1u << 20);
    const TParadoxOpenOptions options{.Passwords = {password}, .CodePage = {}};
    const TParadoxTable back = ReadParadoxTable(folder / "VELKE.DB", options);
    ASSERT_EQ(back.Records.size(), std::size(lengths));
    std::vector<TRecord> records;
    ReadParadoxTable(folder / "VELKE.DB", options, records);
    ASSERT_EQ(records.size(), std::size(lengths));
    for (std::size_t i = 0; i < std::size(lengths); ++i) {
      const TValue want = memo(i, lengths[i]);
      EXPECT_TRUE(back.Records.Value(i, 1) == want) << "memo " << i << " of " << lengths[i] << " bytes";
      EXPECT_TRUE(records[i][1] == want) << "memo " << i << " of " << lengths[i] << " bytes";
    }
  }
}

TEST(ParadoxReader, FolderNamedLikeATableIsTheReadersError) {
  test::TTestFolder folder;
  fs::create_directory(folder / "DIR.DB");
  EXPECT_THROW(ReadParadoxTable(folder / "DIR.DB"), EParadoxError);
  TSession session;
  TTable t(session);
  t.SetTableName((folder / "DIR.DB").string());
  EXPECT_THROW(t.Open(), EDatabaseError);
}

}  // namespace
}  // namespace dozizi::db::paradoxreader_test
