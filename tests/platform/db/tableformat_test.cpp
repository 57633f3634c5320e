// tableformat_test.cpp — Paradox tables through the table layer: create with a primary key, posts in
// key order, key violations, local SQL and ALTER TABLE on a copy, emptying and deleting.
#include "platform/db/tableformat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/paradox_pxlib.h"
#include "platform/db/dberror.h"
#include "platform/db/paradox.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::db::tableformat_test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line-end bytes as they are, so two snapshots can be compared byte for byte. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Googletest builds a new fixture for each test, so folder, session and table are not shared
// between tests. Tests either take the table from Create or build their own TTable on the
// fixture's Session.
class ParadoxTableTest : public ::testing::Test {
 protected:
  // A ZvlSt-like table: VAZBA;ID primary key, a status code and its colour.
  TTable& Create(const std::string& name = "ZvlSt.DB") {
    // The returned reference points into Table. A second call would replace that object and leave
    // the earlier reference dangling.
    Table = std::make_unique<TTable>(Session);
    Table->SetDatabaseName(Folder.Path().string());
    Table->SetTableName(name);
    // Column order matters twice: the leading columns form the key, and the tests index raw
    // records by position, so [1] is ID and [4] is POPIS.
    Table->FieldDefs = {{"VAZBA", TFieldType::Number, 0, 0},
                        {"ID", TFieldType::Number, 0, 0},
                        {"ZVL_STATUT", TFieldType::Alpha, 4, 0},
                        {"ZVL_STATUT_BR", TFieldType::Long, 0, 0},
                        {"POPIS", TFieldType::Alpha, 40, 0}};
    // Makes the first two definitions, VAZBA and ID, the key. It has to be set before CreateTable,
    // which lays down the file.
    Table->PrimaryKeyFields = 2;
    Table->CreateTable();
    Table->Open();
    return *Table;
  }

  // If Post throws, the exception leaves through here with the row still being inserted, so the
  // caller has to Cancel before going on. ZVL_STATUT_BR is left unset.
  void Add(TTable& t, double vazba, double id, const std::string& code, const std::string& popis = {}) {
    t.Insert();
    t.FieldByName("VAZBA").SetAsFloat(vazba);
    t.FieldByName("ID").SetAsFloat(id);
    t.FieldByName("ZVL_STATUT").SetAsString(code);
    t.FieldByName("POPIS").SetAsString(popis);
    t.Post();
  }

  // Members are destroyed in reverse order: the table goes before the session it was built on, and
  // the folder holding the files goes last. Keep this order when adding members.
  test::TTestFolder Folder;
  TSession Session;
  std::unique_ptr<TTable> Table;
};

TEST_F(ParadoxTableTest, RowsPostedInAnyOrderAreWrittenInKeyOrderWithCzechTexts) {
  TTable& t = Create();
  Add(t, 2, 5, "B", "Přírodní rezervace");
  Add(t, 1, 9, "A", "Ochranné pásmo vodního zdroje");
  Add(t, 1, 3, "C");
  // ReadParadoxTable reads the file itself, not the open table, so the posted rows must be written
  // out by Close first.
  t.Close();

  const TParadoxTable onDisk = ReadParadoxTable(Folder / "ZvlSt.DB");
  EXPECT_EQ(onDisk.KeyFieldCount, 2);
  EXPECT_EQ(onDisk.Header.CodePage, 1250);
  ASSERT_EQ(onDisk.Records.size(), 3u);
  // Keys were posted as (2,5), (1,9), (1,3) and are stored as (1,3), (1,9), (2,5). Record 0
  // therefore has ID 3, and record 2 is the row posted first.
  EXPECT_EQ(onDisk.Records[0][1], TValue{3.0});
  EXPECT_EQ(onDisk.Records[2][4], TValue{std::string("Přírodní rezervace")});

  t.SetTableName("zvlst");   // no extension, other letter case
  t.Open();
  ASSERT_TRUE(t.FindKey({TValue{1.0}, TValue{9.0}}));
  EXPECT_EQ(t.FieldByName("popis").AsString(), "Ochranné pásmo vodního zdroje");
  EXPECT_EQ(t.FieldByName("ZVL_STATUT").Size(), 4);
}

TEST_F(ParadoxTableTest, DuplicateKeyIsRefusedOnPost) {
  TTable& t = Create();
  Add(t, 1, 1, "A");
  // The key pair (1,1) already exists; a different status code does not make the row distinct,
  // because only VAZBA and ID count.
  EXPECT_THROW(Add(t, 1, 1, "B"), EKeyViolation);
  // Drops the refused row, which is still pending, so that Close has only the first one to write.
  t.Cancel();
  t.Close();
  EXPECT_EQ(ReadParadoxTable(Folder / "ZvlSt.DB").Records.size(), 1u);
}

TEST_F(ParadoxTableTest, CreatedUnkeyedThenGivenItsPrimaryIndexExclusively) {
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("PorKtg.DB");
  t.FieldDefs = {{"ODDELENI", TFieldType::Long, 0, 0}, {"DILEC", TFieldType::Alpha, 1, 0}, {"POROST", TFieldType::Alpha, 1, 0},
                 {"ID", TFieldType::Long, 0, 0},       {"KTG", TFieldType::Alpha, 4, 0},   {"TEXT", TFieldType::Alpha, 50, 0}};
  t.CreateTable();
  // Exclusive is changed only while the table is closed, here and again below, so each Open picks
  // up the new mode.
  t.Exclusive = true;
  t.Open();
  // The key names the first four columns in their defined order, which is why the reopened table
  // reports four key fields.
  t.AddPrimaryIndex("ODDELENI;DILEC;POROST;ID");
  t.Close();
  t.Exclusive = false;
  t.Open();
  EXPECT_EQ(t.KeyFieldCount(), 4);
  EXPECT_TRUE(fs::exists(Folder / "PorKtg.PX"));
}

TEST_F(ParadoxTableTest, LocalSqlSelectsAndUpdatesParadoxTables) {
  TTable& t = Create();
  Add(t, 1, 1, "A", "x");
  Add(t, 1, 2, "B", "y");
  Add(t, 2, 3, "A", "z");
  t.Close();
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  // The bare name is found through DatabaseName, without an extension. With s = "A" the rows with
  // ID 1 and 3 match, and the descending order puts 3 first.
  q.SQL = {"select ID from ZvlSt where ZVL_STATUT = :s order by ID desc"};
  q.SetParam("s", TValue{std::string("A")});
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName("ID").AsInteger(), 3);
  q.Close();
  // Here the table is given as a quoted full path in lower case, though the file was created as
  // ZvlSt.DB. Without a WHERE clause all three rows change.
  q.SQL = {"UPDATE '" + (Folder / "zvlst.db").string() + "' SET POPIS = ZVL_STATUT"};
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 3);
  // Record 1 is the row with key (1,2): its POPIS "y" has been replaced by its status code "B".
  // The file is read straight after ExecSQL, so the update must already be on disk.
  EXPECT_EQ(ReadParadoxTable(Folder / "ZvlSt.DB").Records[1][4], TValue{std::string("B")});
}

TEST_F(ParadoxTableTest, AlterTableWidensThroughACopyAndFailuresKeepTheFile) {
  TTable& t = Create("BEZLESI.DB");
  Add(t, 1, 1, "A", "louka");
  t.Close();
  const std::string path = "'" + (Folder / "BEZLESI.DB").string() + "'";
  TQuery q(Session);
  // Snapshot for the failing statement below. Its first clause could be carried out and only the
  // second names a missing column, so equal bytes prove that no half of it was applied.
  const std::string before = ReadBytes(Folder / "BEZLESI.DB");
  q.SQL = {"ALTER TABLE " + path + " add POPIS_pom char(70), drop column NEEXISTUJE"};
  EXPECT_THROW(q.ExecSQL(), EDatabaseError);
  EXPECT_EQ(ReadBytes(Folder / "BEZLESI.DB"), before);

  // Widens POPIS from 40 to 70 through a helper column: copy out, drop, add again wider, copy
  // back, drop the helper. The text must be copied before each drop or it is lost. The new POPIS
  // is appended, so it ends up as the last column.
  for (const std::string& s : {"ALTER TABLE " + path + " add POPIS_pom char(70)", "UPDATE " + path + " SET POPIS_pom = POPIS",
                               "ALTER TABLE " + path + " drop column POPIS", "ALTER TABLE " + path + " add column POPIS char(70)",
                               "UPDATE " + path + " SET POPIS = POPIS_pom", "ALTER TABLE " + path + " drop column POPIS_pom"}) {
    q.SQL = {s};
    q.ExecSQL();
  }
  // The table stayed closed while the statements rebuilt its file; opening it now loads the new
  // structure, with the two-field key still in place.
  t.Open();
  EXPECT_EQ(t.FieldByName("POPIS").Size(), 70);
  EXPECT_EQ(t.FieldByName("POPIS").Index(), t.FieldCount() - 1);
  EXPECT_EQ(t.FieldByName("POPIS").AsString(), "louka");
  EXPECT_EQ(t.KeyFieldCount(), 2);
}

TEST_F(ParadoxTableTest, ProtectedTableOpensWithASessionPasswordAndStaysProtected) {
  TParadoxTable table;
  table.Fields = {{"Tabulka", TFieldType::Alpha, 8, 0}, {"ID", TFieldType::Number, 0, 0}};
  table.KeyFieldCount = 1;
  table.Records = {{TValue{std::string("ETAZ")}, TValue{41.0}}};
  TParadoxWriteOptions options;
  options.Password = "81K7R40";
  // The protected file is written directly, below the table layer, because the password is passed
  // in the write options.
  WriteParadoxTable(Folder / "ID.DB", table, options);

  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("ID.DB");
  // The session has no password yet, so Open must fail. The same TTable is then opened again once
  // passwords are added.
  EXPECT_THROW(t.Open(), EDatabaseError);
  // A wrong password goes in first, so the later Open succeeds only if the session's other
  // passwords are tried too.
  Session.AddPassword("qx");
  Session.AddPassword("81K7R40");
  t.Open();
  t.Edit();
  t.FieldByName("ID").SetAsInteger(42);
  t.Post();
  t.Close();
  // Saving the edited row must not strip the protection: reading without a password still fails,
  // and with it the new value 42 is found.
  EXPECT_THROW(ReadParadoxTable(Folder / "ID.DB"), EParadoxPassword);
  TParadoxOpenOptions withPassword;
  withPassword.Passwords = {"81K7R40"};
  EXPECT_EQ(ReadParadoxTable(Folder / "ID.DB", withPassword).Records[0][1], TValue{42.0});
}

TEST_F(ParadoxTableTest, EmptyAndDeleteTakeTheCompanionFilesAlong) {
  TTable& t = Create();
  Add(t, 1, 1, "A");
  // Works on the open table and leaves it open, so emptiness is checked first through the dataset
  // and, after Close, in the file.
  t.EmptyTable();
  EXPECT_TRUE(t.IsEmpty());
  t.Close();
  EXPECT_TRUE(ReadParadoxTable(Folder / "ZvlSt.DB").Records.empty());
  t.DeleteTable();
  for (const auto& entry : fs::directory_iterator(Folder.Path()))   // lock files aside
    if (entry.path().extension() != ".lck") ADD_FAILURE() << "left behind: " << entry.path();
}

TEST_F(ParadoxTableTest, DeleteTakesEveryKindOfCompanionInAnyCaseAndNothingElse) {
  TTable& t = Create();
  Add(t, 1, 1, "A");
  t.Close();
  // Besides the fixed extensions, these cover X or Y followed by exactly two characters: a hex
  // digit or G, then a hex digit, in either letter case.
  const std::vector<std::string> companions = {"ZvlSt.MB", "zvlst.val", "ZVLST.Tv", "ZvlSt.FAM", "ZvlSt.X0A",
                                               "ZvlSt.yff", "ZvlSt.XG0", "ZvlSt.yGf", "ZvlSt.Y09"};
  // Near misses that must survive: X0G and XGG have G in second place, XG and X0 are too short,
  // X000 is too long, Z00 has the wrong letter, and Jiny and ZvlSt2 are other tables.
  const std::vector<std::string> strangers = {"ZvlSt.XG",  "ZvlSt.X0G", "ZvlSt.XGG", "ZvlSt.Z00", "ZvlSt.X000",
                                              "ZvlSt.txt", "ZvlSt.PXX", "Jiny.PX",   "ZvlSt2.MB", "ZvlSt.X0"};
  // The temporary stream closes at the end of the statement, so the files are complete before
  // DeleteTable runs. They hold just "x", so only their names can mark them as companions.
  for (const auto& name : companions) std::ofstream(Folder / name) << "x";
  for (const auto& name : strangers) std::ofstream(Folder / name) << "x";
  t.DeleteTable();
  for (const auto& name : companions) EXPECT_FALSE(fs::exists(Folder / name)) << name;
  for (const auto& name : strangers) EXPECT_TRUE(fs::exists(Folder / name)) << name;
  EXPECT_FALSE(fs::exists(Folder / "ZvlSt.DB"));
  EXPECT_FALSE(fs::exists(Folder / "ZvlSt.PX"));
}

// ---- one order of text keys: file, key search, ranges and local SQL --------------------------------

class TextKeyOrder : public ParadoxTableTest {
 protected:
  // Slova.DB keyed on NAZEV, the words posted in a scrambled order; POR numbers them.
  TTable& CreateWords(const std::vector<std::string>& words) {
    Table = std::make_unique<TTable>(Session);
    Table->SetDatabaseName(Folder.Path().string());
    Table->SetTableName("Slova.DB");
    Table->FieldDefs = {{"NAZEV", TFieldType::Alpha, 20, 0}, {"POR", TFieldType::Long, 0, 0}};
    Table->PrimaryKeyFields = 1;
    Table->CreateTable();
    Table->Open();
    for (std::size_t i = 0; i < words.size(); ++i) {
      Table->Insert();
      Table->FieldByName("NAZEV").SetAsString(words[i]);
      // POR keeps the position in the posted list, so a key search can be checked to have landed
      // on the right row and not just on some row.
      Table->FieldByName("POR").SetAsInteger(static_cast<int64_t>(i));
      Table->Post();
    }
    return *Table;
  }

  // Takes the base class so that one walk serves both tables and queries. It starts from First
  // wherever the cursor was, sees only the rows of an active range, and leaves the cursor at the
  // end.
  static std::vector<std::string> Walk(TDataSet& t) {
    std::vector<std::string> out;
    for (t.First(); !t.Eof(); t.Next()) out.push_back(t.FieldByName("NAZEV").AsString());
    return out;
  }

  std::vector<std::string> OrderBy() {
    TQuery q(Session);
    q.DatabaseName = Folder.Path().string();
    q.SQL = {"SELECT NAZEV FROM Slova ORDER BY NAZEV"};
    q.Open();
    return Walk(q);
  }

  // The expected order shows the rules: "ch" follows "h"; an accent outweighs case, so "Abc"
  // precedes "ábc"; and with equal accents lower case comes first, so "čáp" precedes "Čáp". Both
  // lists must hold the same words.
  const std::vector<std::string> FSorted = {"Abc", "ábc", "čáp", "Čáp", "Habr", "Chrast", "Žluť"};
  const std::vector<std::string> FPosted = {"Žluť", "Habr", "ábc", "Čáp", "Chrast", "čáp", "Abc"};
};

TEST_F(TextKeyOrder, CzechWordsHaveOneOrderInTheFileTheTableAndLocalSql) {
  TTable& t = CreateWords(FPosted);
  EXPECT_EQ(Walk(t), FSorted);   // posted, not yet written
  t.Close();
  std::vector<std::string> inFile, byPxlib;
  for (const TRecord& r : ReadParadoxTable(Folder / "Slova.DB").Records) inFile.push_back(std::get<std::string>(r[0]));
  EXPECT_EQ(inFile, FSorted);
  // A second, independent reader confirms the stored order, so the check does not rest on
  // ReadParadoxTable alone.
  for (const TRecord& r : test::paradox::ReadWithPxlib(Folder / "Slova.DB", sys::TCodePage::Cp1250, false).Records)
    byPxlib.push_back(std::get<std::string>(r[0]));
  EXPECT_EQ(byPxlib, FSorted);
  EXPECT_EQ(OrderBy(), FSorted);

  t.Open();
  EXPECT_EQ(Walk(t), FSorted);
  for (std::size_t i = 0; i < FPosted.size(); ++i) {
    ASSERT_TRUE(t.FindKey({TValue{FPosted[i]}})) << FPosted[i];
    EXPECT_EQ(t.FieldByName("POR").AsInteger(), static_cast<int64_t>(i));
  }
  // Exact search does not fold case or accents: "CAP" must not match "čáp" or "Čáp".
  EXPECT_FALSE(t.FindKey({TValue{std::string("CAP")}}));
  // Nearest: the first key at or after the one given, "ch" after "h", c-hacek after c.
  const std::pair<const char*, const char*> nearest[] = {{"Ci", "čáp"}, {"Hz", "Chrast"}, {"Ch", "Chrast"},
                                                         {"abc", "Abc"}, {"Čáq", "Habr"},  {"Z", "Žluť"}};
  // "abc" finds "Abc" because lower case sorts just before it; "Čáq" passes both spellings of
  // "čáp" and lands on "Habr".
  for (const auto& [key, found] : nearest) {
    t.FindNearest({TValue{std::string(key)}});
    EXPECT_EQ(t.FieldByName("NAZEV").AsString(), found) << "nearest to " << key;
  }
  // Neither bound is a stored key. "Č" falls before "čáp" and "Chz" after "Chrast", so the two
  // words on "a" and "Žluť" drop out.
  t.SetRange({TValue{std::string("Č")}}, {TValue{std::string("Chz")}});
  EXPECT_EQ(Walk(t), (std::vector<std::string>{"čáp", "Čáp", "Habr", "Chrast"}));
  t.CancelRange();
}

// Another driver orders by the bytes of its code page, in the table layer as in the file.
TEST_F(TextKeyOrder, OtherDriversOrderByTheCodePagesBytes) {
  TParadoxTable words;
  words.Header.CodePage = 1252;
  // The language driver decides the sort order, so it is set in the header along with the code
  // page before the file is written.
  SetParadoxLanguageDriver(words.Header, 1252);
  words.KeyFieldCount = 1;
  words.Fields = {{"NAZEV", TFieldType::Alpha, 20, 0}, {"POR", TFieldType::Long, 0, 0}};
  // Byte order puts capitals before small letters and accented letters after both: "Zebra"
  // precedes "apple", and É (C9) precedes á (E1). "Ch" gets no special place here.
  const std::vector<std::string> sorted = {"Abc", "Chrast", "Habr", "Zebra", "apple", "Élan", "ábc"};
  for (const char* w : {"ábc", "Habr", "Élan", "Abc", "apple", "Zebra", "Chrast"})
    words.Records.push_back({TValue{std::string(w)}, TValue{int64_t{1}}});
  WriteParadoxTable(Folder / "Slova.DB", words);
  Table = std::make_unique<TTable>(Session);
  Table->SetTableName((Folder / "Slova.DB").string());
  Table->Open();
  EXPECT_EQ(Walk(*Table), sorted);
  Table->Insert();
  Table->FieldByName("NAZEV").SetAsString("Zz");
  Table->Post();
  Table->Close();
  std::vector<std::string> inFile;
  for (const TRecord& r : ReadParadoxTable(Folder / "Slova.DB").Records) inFile.push_back(std::get<std::string>(r[0]));
  std::vector<std::string> expected = sorted;
  // "Zz" follows "Zebra" because z is above e, and precedes "apple" because Z (5A) is below a
  // (61), which gives index 4.
  expected.insert(expected.begin() + 4, "Zz");
  EXPECT_EQ(inFile, expected);
  EXPECT_EQ(OrderBy(), expected);
}

// ---- bad values are refused at Post, naming the field ------------------------------------------------

TEST_F(ParadoxTableTest, LetterTheCodePageLacksIsRefusedAtPost) {
  TTable& t = Create();
  t.Insert();
  t.FieldByName("VAZBA").SetAsFloat(1);
  t.FieldByName("ID").SetAsFloat(1);
  t.FieldByName("POPIS").SetAsString("Ωmega");
  try {
    t.Post();
    // Reached only if Post does not throw; without it a silently accepted letter would skip the
    // check of the message.
    ADD_FAILURE() << "Post accepted a letter Windows-1250 lacks";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("\"POPIS\""), std::string::npos) << e.what();
  }
  // The refused row stays in Insert with its other values, so correcting POPIS alone is enough for
  // the second Post.
  EXPECT_EQ(t.State(), TDataSetState::Insert);
  t.FieldByName("POPIS").SetAsString("Omega \u0090");   // the byte 90 that Windows-1250 leaves unassigned
  t.Post();
  t.Close();
  EXPECT_EQ(ReadParadoxTable(Folder / "ZvlSt.DB").Records.at(0)[4], TValue{std::string("Omega \u0090")});
}

// An empty text is stored as NULL, so it is the same key as a NULL: refused at Post, not at Close.
TEST_F(TextKeyOrder, EmptyTextAndNullAreOneKeyAtPost) {
  TTable& t = CreateWords({"a"});
  t.Insert();
  t.FieldByName("POR").SetAsInteger(1);   // NAZEV left NULL
  t.Post();
  t.Insert();
  t.FieldByName("NAZEV").SetAsString("");
  t.FieldByName("POR").SetAsInteger(2);
  // The row posted above already holds the NULL key, so the empty text collides with it. The file
  // ends up with two rows, "a" and the NULL one.
  EXPECT_THROW(t.Post(), EKeyViolation);
  EXPECT_EQ(t.State(), TDataSetState::Insert);
  t.Cancel();
  t.Close();
  EXPECT_EQ(ReadParadoxTable(Folder / "Slova.DB").Records.size(), 2u);
}

}  // namespace
}  // namespace dozizi::db::tableformat_test
