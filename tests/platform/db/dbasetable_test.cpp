// dbasetable_test.cpp — dBase III tables: round trips with Czech texts in the code page of the LDID
// byte, dates and numbers, record-by-record writes, refusals and damaged files.
#include "platform/db/dbasetable.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <fstream>
#include <iterator>

#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "support/dbasefile.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const std::string kCzech = "Žluťoučký kůň úpěl ďábelské ódy";

class DbaseTest : public ::testing::Test {
 protected:
  TTable& Create(const std::string& name) {
    Table = std::make_unique<TTable>(Session);
    Table->SetDatabaseName(Folder.Path().string());
    Table->SetTableName(name);
    Table->FieldDefs = {{"NAZEV", TFieldType::Alpha, 40, 0},
                        {"ODD", TFieldType::Long, 5, 0},
                        {"PLOCHA", TFieldType::Number, 10, 2},
                        {"DATUM", TFieldType::Date, 0, 0},
                        {"PLATNY", TFieldType::Logical, 0, 0}};
    Table->CreateTable();
    Table->Open();
    return *Table;
  }

  test::TTestFolder Folder;
  TSession Session;
  std::unique_ptr<TTable> Table;
};

struct CodePageCase {
  const char* name;
  sys::TCodePage codePage;
  unsigned char ldid;
};

class DbaseRoundTrip : public DbaseTest, public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(DbaseRoundTrip, CzechTextDatesAndNumbersSurviveInTheLdidCodePage) {
  Session.DefaultCodePage = GetParam().codePage;
  TTable& t = Create("P0110.DBF");
  t.Append();
  t.FieldByName("nazev").SetAsString(kCzech);
  t.FieldByName("ODD").SetAsInteger(-123);
  t.FieldByName("PLOCHA").SetAsFloat(12.34);
  t.FieldByName("DATUM").SetAsDate({2024, 2, 29});
  t.FieldByName("PLATNY").SetAsBoolean(true);
  t.Post();
  t.Append();
  t.FieldByName("ODD").SetAsInteger(7);   // the rest stays empty
  t.Post();
  t.Close();

  const std::string bytes = ReadBytes(Folder / "P0110.DBF");
  ASSERT_GT(bytes.size(), 32u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[29]), GetParam().ldid);
  EXPECT_NE(bytes.find(sys::FromUtf8(kCzech, GetParam().codePage)), std::string::npos);
  EXPECT_NE(bytes.find("20240229"), std::string::npos);

  Session.DefaultCodePage = sys::TCodePage::Cp437;   // the LDID byte decides, not the default
  t.SetTableName("p0110.dbf");
  t.Open();
  ASSERT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(t.FieldByName("NAZEV").AsString(), kCzech);
  EXPECT_EQ(t.FieldByName("ODD").DataType(), TFieldType::Long);
  EXPECT_EQ(t.FieldByName("ODD").AsInteger(), -123);
  EXPECT_DOUBLE_EQ(t.FieldByName("PLOCHA").AsFloat(), 12.34);
  EXPECT_EQ(t.FieldByName("PLOCHA").Size(), 10);
  EXPECT_EQ(t.FieldByName("PLOCHA").Decimals(), 2);
  EXPECT_EQ(t.FieldByName("DATUM").AsDate(), (TDate{2024, 2, 29}));
  EXPECT_TRUE(t.FieldByName("PLATNY").AsBoolean());
  t.Next();
  EXPECT_TRUE(t.FieldByName("NAZEV").IsNull());
  EXPECT_TRUE(t.FieldByName("PLOCHA").IsNull());
  EXPECT_TRUE(t.FieldByName("DATUM").IsNull());
  EXPECT_TRUE(t.FieldByName("PLATNY").IsNull());
  // An empty value reads as nothing in every conversion.
  EXPECT_EQ(t.FieldByName("PLOCHA").AsInteger(), 0);
  EXPECT_EQ(t.FieldByName("PLOCHA").AsFloat(), 0.0);
  EXPECT_EQ(t.FieldByName("DATUM").AsDate(), TDate{});
  EXPECT_FALSE(t.FieldByName("PLATNY").AsBoolean());
  EXPECT_EQ(t.FieldByName("NAZEV").AsString(), "");
}

INSTANTIATE_TEST_SUITE_P(Dbase, DbaseRoundTrip,
                         ::testing::Values(CodePageCase{"Cp1250", sys::TCodePage::Cp1250, 0xC8},
                                           CodePageCase{"Cp852", sys::TCodePage::Cp852, 0x64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbaseTest, FileWithoutLdidIsReadWithTheSessionDefault) {
  {
    DBFHandle h = DBFCreateEx((Folder / "old.dbf").string().c_str(), nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_GE(DBFAddField(h, "TEXT", FTString, 10, 0), 0);
    const std::string raw = sys::FromUtf8("kůň", sys::TCodePage::Cp852);
    ASSERT_TRUE(DBFWriteStringAttribute(h, 0, 0, raw.c_str()));
    DBFClose(h);
  }
  Session.DefaultCodePage = sys::TCodePage::Cp852;
  TTable t(Session);
  t.SetTableName((Folder / "OLD.DBF").string());
  t.Open();
  EXPECT_EQ(t.FieldByName("text").AsString(), "kůň");
}

TEST_F(DbaseTest, EditsAndAppendsAreWrittenInPlaceAndDeletesRewriteTheFile) {
  TTable& t = Create("t.dbf");
  for (int i = 1; i <= 3; ++i) {
    t.Append();
    t.FieldByName("ODD").SetAsInteger(i);
    t.Post();
  }
  t.Flush();
  t.First();
  t.Next();
  t.Edit();
  t.FieldByName("NAZEV").SetAsString("druhý");
  t.Post();
  t.Append();
  t.FieldByName("ODD").SetAsInteger(4);
  t.Post();
  t.Flush();
  {
    TDbaseFormat format;
    TTableImage image = format.Load(Folder / "t.dbf", {});
    ASSERT_EQ(image.Records.size(), 4u);
    EXPECT_EQ(image.Records[1][0], TValue{std::string("druhý")});
    EXPECT_EQ(image.Records[3][1], TValue{int64_t{4}});
  }
  t.First();
  t.Delete();
  t.Close();
  TDbaseFormat format;
  TTableImage image = format.Load(Folder / "t.dbf", {});
  ASSERT_EQ(image.Records.size(), 3u);
  EXPECT_EQ(image.Records[0][1], TValue{int64_t{2}});
}

TEST_F(DbaseTest, RecordsMarkedDeletedAreSkippedAndDroppedOnSave) {
  TTable& t = Create("d.dbf");
  for (int i = 1; i <= 3; ++i) {
    t.Append();
    t.FieldByName("ODD").SetAsInteger(i);
    t.Post();
  }
  t.Close();
  {
    DBFHandle h = DBFOpen((Folder / "d.dbf").string().c_str(), "rb+");
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(DBFMarkRecordDeleted(h, 1, 1));
    DBFClose(h);
  }
  t.Open();
  ASSERT_EQ(t.RecordCount(), 2);
  t.Edit();   // an edit must not land on the deleted record's position
  t.FieldByName("NAZEV").SetAsString("x");
  t.Post();
  t.Close();
  TDbaseFormat format;
  TTableImage image = format.Load(Folder / "d.dbf", {});
  ASSERT_EQ(image.Records.size(), 2u);
  EXPECT_EQ(image.Records[0][0], TValue{std::string("x")});
  EXPECT_EQ(image.Records[1][1], TValue{int64_t{3}});
}

TEST_F(DbaseTest, ValueTooWideForTheFileIsRefusedAndTheFileKept) {
  TTable& t = Create("w.dbf");
  t.Append();
  t.FieldByName("ODD").SetAsInteger(1);
  t.Post();
  t.Close();
  const std::string before = ReadBytes(Folder / "w.dbf");
  t.Open();
  t.Edit();
  t.FieldByName("PLOCHA").SetAsFloat(123456789.5);   // N(10,2) holds at most 9999999.99
  // Refused at Post, naming the field; the row stays in editing and nothing reaches the file.
  try {
    t.Post();
    ADD_FAILURE() << "Post accepted a number too wide for the field";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("\"PLOCHA\""), std::string::npos) << e.what();
  }
  EXPECT_EQ(t.State(), TDataSetState::Edit);
  t.Cancel();
  t.Close();
  EXPECT_EQ(ReadBytes(Folder / "w.dbf"), before);
  t.Open();
  t.Edit();
  t.FieldByName("PLOCHA").SetAsFloat(1.5);
  t.Post();
  t.Close();
}

TEST_F(DbaseTest, LayoutsDbaseCannotHoldAreRefusedBeforeWriting) {
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("bad.dbf");
  t.FieldDefs = {{"GEN_PUVOD_OBLAST", TFieldType::Alpha, 10, 0}};   // 16 characters: dBase keeps 10
  EXPECT_THROW(t.CreateTable(), EDatabaseError);
  t.FieldDefs = {{"POZN", TFieldType::Memo, 10, 0}};
  EXPECT_THROW(t.CreateTable(), EDatabaseError);
  EXPECT_FALSE(fs::exists(Folder / "bad.dbf"));
  for (const auto& entry : fs::directory_iterator(Folder.Path()))   // lock files aside
    if (entry.path().extension() != ".lck") ADD_FAILURE() << "left behind: " << entry.path();
}

TEST_F(DbaseTest, TruncatedFileGivesAnErrorNotACrash) {
  TTable& t = Create("cut.dbf");
  for (int i = 0; i < 20; ++i) {
    t.Append();
    t.FieldByName("NAZEV").SetAsString("řádek");
    t.Post();
  }
  t.Close();
  const std::string bytes = ReadBytes(Folder / "cut.dbf");
  for (std::size_t keep : {bytes.size() / 2, std::size_t{40}, std::size_t{10}}) {
    std::ofstream(Folder / "cut.dbf", std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(keep));
    TTable again(Session);
    again.SetTableName((Folder / "cut.dbf").string());
    EXPECT_THROW(again.Open(), EDatabaseError) << keep << " bytes";
  }
}

// A header that claims 2,147,483,647 records (or just more than the file holds) is the layer's own
// error, not an attempt to reserve memory for them.
TEST_F(DbaseTest, HeaderClaimingMoreRecordsThanTheFileHoldsIsAnError) {
  TTable& t = Create("big.dbf");
  t.Append();
  t.FieldByName("NAZEV").SetAsString("jeden");
  t.Post();
  t.Close();
  std::string bytes = ReadBytes(Folder / "big.dbf");
  for (uint32_t claimed : {0x7FFFFFFFu, 2u}) {
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((claimed >> (8 * i)) & 0xFF);
    std::ofstream(Folder / "big.dbf", std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    TTable again(Session);
    again.SetTableName((Folder / "big.dbf").string());
    try {
      again.Open();
      ADD_FAILURE() << "opened a table claiming " << claimed << " records";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("records"), std::string::npos) << e.what();
    }
  }
}

// A letter the table's code page lacks is refused at Post, naming the field, instead of becoming "?".
TEST_F(DbaseTest, LetterTheCodePageLacksIsRefusedAtPost) {
  TTable& t = Create("cp.dbf");
  t.Append();
  t.FieldByName("NAZEV").SetAsString("Ωmega");
  try {
    t.Post();
    ADD_FAILURE() << "Post accepted a letter Windows-1250 lacks";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("\"NAZEV\""), std::string::npos) << e.what();
  }
  EXPECT_EQ(t.State(), TDataSetState::Insert);
  t.FieldByName("NAZEV").SetAsString("Žluťoučký \u0090");
  t.Post();
  t.Close();
  t.Open();
  EXPECT_EQ(t.FieldByName("NAZEV").AsString(), "Žluťoučký \u0090");
}

// Values as other programs leave them in the fields of a dBase table (the file written byte by byte
// from the format's layout, in code page 852 by its language-driver byte): each comes back as written,
// texts without only the blanks dBase pads them with, or is named with its table, record, column and
// value and read as empty (a NUL byte inside a text as a blank, a whole number beyond 64 bits, a day
// the calendar has not), the rest of the table read on.
TEST_F(DbaseTest, EveryValueOfATableAnotherProgramWroteComesBackOrIsNamed) {
  struct TCase {
    test::TDbfColumn Column;
    std::string Cell;      // bytes in code page 852
    std::string Expected;  // AsString of the value read
    const char* Named;     // part of the line naming it, nullptr when it comes back as written
  };
  const std::string cz = sys::FromUtf8("Žluťoučký kůň č é", sys::TCodePage::Cp852);
  const std::string longest = cz + std::string(254 - cz.size(), 'x');
  const std::vector<TCase> cases = {
      {{"CRLF", 'C', 20}, "a\r\nb", "a\r\nb", nullptr},
      {{"LF", 'C', 20}, "a\nb", "a\nb", nullptr},
      {{"CR", 'C', 20}, "a\rb", "a\rb", nullptr},
      {{"TAB", 'C', 20}, "a\tb", "a\tb", nullptr},
      {{"BLANKS", 'C', 20}, "  1", "  1", nullptr},
      {{"CZECH", 'C', 40}, cz, "Žluťoučký kůň č é", nullptr},
      {{"LONGEST", 'C', 254}, longest, sys::ToUtf8(longest, sys::TCodePage::Cp852), nullptr},
      {{"NULPAD", 'C', 6}, std::string("ab\0\0\0\0", 6), "ab", nullptr},
      {{"NUL", 'C', 10}, std::string("ab\0cd", 5), "ab cd", "Sloupec \"NUL\": hodnota \"ab cd\" obsahuje nulový bajt (NUL)"},
      {{"NMAX", 'N', 9}, "999999999", "999999999", nullptr},
      {{"NMIN", 'N', 9}, "-99999999", "-99999999", nullptr},
      {{"NDEC", 'N', 6, 2}, "999.99", "999.99", nullptr},
      {{"NDECMIN", 'N', 6, 2}, "-99.99", "-99.99", nullptr},
      {{"FEXP", 'F', 12, 2}, "1.5E+03", "1500", nullptr},
      {{"NBLANK", 'N', 5}, "", "", nullptr},
      {{"NSTARS", 'N', 4}, "****", "", "Sloupec \"NSTARS\": hodnota \"****\" je číslo, které se do sloupce (šířka 4) nevešlo"},
      {{"NTEXT", 'N', 5}, "1,5", "", "Sloupec \"NTEXT\": hodnota \"1,5\" není číslo"},
      {{"NNAN", 'N', 5}, "nan", "", "Sloupec \"NNAN\": hodnota \"nan\" není číslo"},
      {{"NHEX", 'N', 5}, "0x1A", "", "Sloupec \"NHEX\": hodnota \"0x1A\" není číslo"},
      {{"NFRACT", 'N', 5}, "1.5", "", "Sloupec \"NFRACT\": hodnota \"1.5\" není celé číslo"},
      // A whole number beyond 64 bits in a narrow field without decimals, and a day the calendar has not.
      {{"NHUGE", 'N', 6}, "9.9e18", "", "Sloupec \"NHUGE\": hodnota \"9.9e18\" je celé číslo mimo rozsah"},
      {{"NHUGEMIN", 'N', 7}, "-9.9e18", "", "Sloupec \"NHUGEMIN\": hodnota \"-9.9e18\" je celé číslo mimo rozsah"},
      {{"DFEB31", 'D', 8}, "20230231", "", "Sloupec \"DFEB31\": hodnota \"20230231\" není den kalendáře"},
      {{"DFEB29", 'D', 8}, "21000229", "", "Sloupec \"DFEB29\": hodnota \"21000229\" není den kalendáře"},
  };
  std::vector<test::TDbfColumn> columns;
  std::vector<std::string> cells;
  for (const TCase& c : cases) columns.push_back(c.Column), cells.push_back(c.Cell);
  columns.push_back({"LAST", 'C', 5});
  cells.push_back("end");
  test::WriteDbaseTable(Folder / "P0110.DBF", columns, {cells, cells}, 0x64);

  test::TScriptedUi ui;
  ui::Install(&ui);
  ui::ResetRowMessages();
  TTable t(Session);
  t.SetTableName((Folder / "P0110.DBF").string());
  t.Open();
  for (int row = 1; row <= 2; ++row) {
    ASSERT_FALSE(t.Eof());
    for (const TCase& c : cases) EXPECT_EQ(t.FieldByName(c.Column.Name).AsString(), c.Expected) << c.Column.Name;
    EXPECT_EQ(t.FieldByName("LAST").AsString(), "end");
    t.Next();
  }
  t.Close();
  // The table read again within the command names nothing twice.
  t.Open();
  t.Close();
  ui::Install(nullptr);
  std::string logs;
  for (const std::string& l : ui.Logs()) logs += l + "\n";
  int named = 0;
  for (const TCase& c : cases) {
    if (c.Named == nullptr) continue;
    for (int row = 1; row <= 2; ++row) {
      ++named;
      const std::string line = "Soubor \"" + (Folder / "P0110.DBF").string() + "\", řádek " + std::to_string(row) + ": " + c.Named;
      EXPECT_NE(logs.find(line), std::string::npos) << line << "\n" << logs;
    }
  }
  EXPECT_EQ(static_cast<int>(ui.Logs().size()), named) << logs;
}

}  // namespace
}  // namespace dozizi::db
