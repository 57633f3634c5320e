#include "platform/sys/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/testfolder.h"
#include "support/textvariants.h"

namespace dozizi::sys::inifile_test {

namespace {

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A suite ini as found beside the program: comments, a blank line, a line that is no key,
// a quoted value, a duplicate key and Windows line ends.
const std::string kSuite =
    "; nastaveni sady\r\n"
    "[DATABASE]\r\n"
    "DATA=PATH=C:\\data\\lhc\r\n"
    "  MANAGER = NE  \r\n"
    "Popis=\"  s mezerami  \"\r\n"
    "nahodny radek bez rovnitka\r\n"
    "DATA=druhy vyskyt\r\n"
    "\r\n"
    "[ObecneParametry]\r\n"
    "CelOddZahrn= ano \r\n"
    "Pocet=$1F\r\n"
    "Spatne=12x\r\n"
    "Koef=2,5\r\n";

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(folder / "xjq.ini", kSuite); }
  test::TTestFolder folder;
};

}  // namespace

TEST_F(IniFileTest, ReadsKeysAndSectionsWithoutRegardToCase) {
  TIniFile ini(folder / "xjq.ini");
  EXPECT_TRUE(ini.FileExisted());
  EXPECT_EQ(ini.ReadString("database", "data"), "PATH=C:\\data\\lhc");   // first occurrence wins
  EXPECT_EQ(ini.ReadString("DATABASE", "Manager"), "NE");
  EXPECT_EQ(ini.ReadString("DATABASE", "Popis"), "  s mezerami  ");
  EXPECT_EQ(ini.ReadString("DATABASE", "Chybi", "vychozi"), "vychozi");
  EXPECT_EQ(ini.ReadString("Nikde", "DATA", "vychozi"), "vychozi");
  EXPECT_EQ(ini.ReadSection("DATABASE"), (std::vector<std::string>{"DATA", "MANAGER", "Popis"}));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"DATABASE", "ObecneParametry"}));
  EXPECT_TRUE(ini.ValueExists("obecneparametry", "KOEF"));
  EXPECT_FALSE(ini.SectionExists("Global"));
}

TEST_F(IniFileTest, ReadsBooleansIntegersAndFloats) {
  TIniFile ini(folder / "xjq.ini");
  EXPECT_TRUE(ini.ReadBool("ObecneParametry", "CelOddZahrn", false));
  EXPECT_FALSE(ini.ReadBool("DATABASE", "MANAGER", true));
  EXPECT_TRUE(ini.ReadBool("ObecneParametry", "Chybi", true));
  EXPECT_FALSE(ini.ReadBool("ObecneParametry", "Pocet", true));   // not "ANO"
  EXPECT_EQ(ini.ReadInteger("ObecneParametry", "Pocet", 0), 31);
  EXPECT_EQ(ini.ReadInteger("ObecneParametry", "Spatne", 100), 100);
  EXPECT_EQ(ini.ReadInteger("ObecneParametry", "Chybi", 500), 500);
  sys::SetDecimalSeparator('.');
  EXPECT_DOUBLE_EQ(ini.ReadFloat("ObecneParametry", "Koef", 0), 2.5);
  sys::SetDecimalSeparator(',');
  EXPECT_DOUBLE_EQ(ini.ReadFloat("ObecneParametry", "Koef", 0), 2.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("ObecneParametry", "Spatne", 7.5), 7.5);
}

TEST_F(IniFileTest, WritesInPlaceKeepingCommentsOrderAndUnknownLines) {
  {
    TIniFile ini(folder / "xjq.ini");
    ini.WriteString("database", "MANAGER", "ANO");   // existing key, other case
    ini.WriteString("DATABASE", "NAVRAT", "C:\\");    // new key in an existing section
    ini.WriteBool("Global", "Zapnuto", true);         // new section
    ini.WriteInteger("Global", "Mez", -5);
    ini.Save();
  }
  const std::string expected =
      "; nastaveni sady\r\n"
      "[DATABASE]\r\n"
      "DATA=PATH=C:\\data\\lhc\r\n"
      "MANAGER=ANO\r\n"
      "Popis=\"  s mezerami  \"\r\n"
      "nahodny radek bez rovnitka\r\n"
      "DATA=druhy vyskyt\r\n"
      "NAVRAT=C:\\\r\n"
      "\r\n"
      "[ObecneParametry]\r\n"
      "CelOddZahrn= ano \r\n"
      "Pocet=$1F\r\n"
      "Spatne=12x\r\n"
      "Koef=2,5\r\n"
      "\r\n"
      "[Global]\r\n"
      "Zapnuto=ANO\r\n"
      "Mez=-5\r\n";
  EXPECT_EQ(ReadBytes(folder / "xjq.ini"), expected);
}

TEST_F(IniFileTest, UnchangedFileIsNotRewritten) {
  TIniFile ini(folder / "xjq.ini");
  ini.WriteString("DATABASE", "MANAGER", "NE");   // same value: the line keeps its blanks
  EXPECT_FALSE(ini.Modified());
  ini.Save();
  EXPECT_EQ(ReadBytes(folder / "xjq.ini"), kSuite);
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveEveryOccurrence) {
  TIniFile ini(folder / "xjq.ini");
  ini.DeleteKey("DATABASE", "data");
  EXPECT_FALSE(ini.ValueExists("DATABASE", "DATA"));
  ini.EraseSection("obecneparametry");
  EXPECT_FALSE(ini.SectionExists("ObecneParametry"));
  ini.Save();
  TIniFile again(folder / "xjq.ini");
  EXPECT_EQ(again.ReadSection("DATABASE"), (std::vector<std::string>{"MANAGER", "Popis"}));
}

TEST(IniFile, ConvertsWindows1250AtTheFileBoundary) {
  test::TTestFolder folder;
  // "Číslo=Žluťoučký" in Windows-1250.
  WriteBytes(folder / "cz.ini", "[Sekce]\r\n\xC8\xEDslo=\x8Elu\x9Dou\xE8k\xFD\r\n");
  TIniFile ini(folder / "cz.ini");
  EXPECT_EQ(ini.ReadString("SEKCE", "ČÍSLO"), "Žluťoučký");
  ini.WriteString("Sekce", "Nové", "ěščř");
  ini.Save();
  EXPECT_EQ(ReadBytes(folder / "cz.ini"),
            "[Sekce]\r\n\xC8\xEDslo=\x8Elu\x9Dou\xE8k\xFD\r\nNov\xE9=\xEC\x9A\xE8\xF8\r\n");
}

// Bytes that Windows-1250 leaves unassigned (the exchange standard writes E with acute as 90) stay
// what they were when any other key is saved.
TEST(IniFile, UnassignedWindows1250BytesSurviveASave) {
  test::TTestFolder folder;
  WriteBytes(folder / "x.ini", "[A]\r\nPopis=\x90\x81\x83\x88\x98 x\r\n");
  TIniFile ini(folder / "x.ini");
  EXPECT_EQ(ini.ReadString("A", "Popis"), "\u0090\u0081\u0083\u0088\u0098 x");
  ini.WriteString("A", "Jiny", "\u0090");
  ini.Save();
  EXPECT_EQ(ReadBytes(folder / "x.ini"), "[A]\r\nPopis=\x90\x81\x83\x88\x98 x\r\nJiny=\x90\r\n");
}

// An ini file as editors save it (Windows-1250, ISO-8859-2, 852, UTF-8 with and without a mark, UTF-16
// LE and BE with and without one, each with CR LF, LF, CR and mixed line ends; by iconv) reads every
// key and every letter of its values; a save of another key keeps what it read and its encoding.
TEST(IniFile, AFileInEveryEncodingAndLineEndReadsItsKeysAndLetters) {
  const std::string text =
      "[ObecneParametry]\r\nKatastr6mist9Mist=KU6MIST\r\n\r\n[Databaze]\r\nData=/data/lesní správa Žďár/Ústí\r\n"
      "Popis=Příliš žluťoučký kůň úpěl ďábelské ódy\r\n";
  for (const auto& [nazev, bajty] : test::KodovaniPismen(text)) {
    SCOPED_TRACE(nazev);
    test::TTestFolder folder;
    WriteBytes(folder / "a.ini", bajty);
    {
      TIniFile ini(folder / "a.ini");
      EXPECT_EQ(ini.ReadString("ObecneParametry", "Katastr6mist9Mist"), "KU6MIST");
      EXPECT_EQ(ini.ReadString("Databaze", "Data"), "/data/lesní správa Žďár/Ústí");
      EXPECT_EQ(ini.ReadString("Databaze", "Popis"), "Příliš žluťoučký kůň úpěl ďábelské ódy");
      ini.WriteString("Databaze", "Dalsi", "ano");
      ini.Save();
    }
    TIniFile znovu(folder / "a.ini");
    EXPECT_EQ(znovu.ReadString("Databaze", "Data"), "/data/lesní správa Žďár/Ústí");
    EXPECT_EQ(znovu.ReadString("Databaze", "Dalsi"), "ano");
    const std::string ulozeny = ReadBytes(folder / "a.ini");
    if (nazev.rfind("UTF-16", 0) == 0) EXPECT_EQ(ulozeny.substr(0, 2) == "\xFF\xFE" || ulozeny.substr(0, 2) == "\xFE\xFF", nazev.find("BOM") != std::string::npos);
    if (nazev.rfind("UTF-8,", 0) == 0) EXPECT_NE(ulozeny.find("Žďár"), std::string::npos);
  }
  // Letters that tell no code page: refused naming the file.
  test::TTestFolder folder;
  WriteBytes(folder / "b.ini", "[A]\r\nk=ka\x9Fka\r\n");
  try {
    TIniFile ini(folder / "b.ini");
    ADD_FAILURE() << "read";
  } catch (const EIniFileError& e) {
    EXPECT_NE(std::string(e.what()).find("b.ini\" má písmena, podle nichž nelze říci"), std::string::npos) << e.what();
  }
}

TEST(IniFile, Utf8FileWithByteOrderMarkStaysUtf8) {
  test::TTestFolder folder;
  WriteBytes(folder / "u.ini", "\xEF\xBB\xBF[A]\nk=Žába\n");
  TIniFile ini(folder / "u.ini");
  EXPECT_EQ(ini.ReadString("A", "k"), "Žába");
  ini.WriteString("A", "m", "ř");
  ini.Save();
  EXPECT_EQ(ReadBytes(folder / "u.ini"), "\xEF\xBB\xBF[A]\nk=Žába\nm=ř\n");
}

// A folder with a letter that Windows-1250 lacks ("ø") is never stored as another path ("S?ren"): the
// save is refused naming the letter and the file keeps what it held; a UTF-8 file keeps the letter.
TEST(IniFile, AValueTheCodePageCannotHoldIsNeverStoredAsAnotherText) {
  test::TTestFolder folder;
  const std::string slozka = "/home/Søren/data";
  WriteBytes(folder / "xjq.ini", "[DATABASE]\r\nDATA=PATH=C:\\qzd\\data\r\n");
  {
    TIniFile ini(folder / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + slozka);
    try {
      ini.Save();
      ADD_FAILURE() << "saved";
    } catch (const EIniFileError& e) {
      EXPECT_EQ(e.Missing(), U'ø');
      EXPECT_NE(std::string(e.what()).find("\"ø\""), std::string::npos) << e.what();
    }
    EXPECT_TRUE(ini.Modified());
  }
  EXPECT_EQ(ReadBytes(folder / "xjq.ini"), "[DATABASE]\r\nDATA=PATH=C:\\qzd\\data\r\n");
  EXPECT_EQ(TIniFile(folder / "xjq.ini").ReadString("DATABASE", "DATA"), "PATH=C:\\qzd\\data");
  // No file yet: none is made.
  {
    TIniFile ini(folder / "nove.ini");
    ini.WriteString("DATABASE", "DATA", slozka);
    EXPECT_THROW(ini.Save(), EIniFileError);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "nove.ini"));
  // The same value in a UTF-8 file comes back as it was chosen.
  WriteBytes(folder / "u.ini", "\xEF\xBB\xBF[DATABASE]\r\n");
  {
    TIniFile ini(folder / "u.ini");
    ini.WriteString("DATABASE", "DATA", slozka);
    ini.Save();
  }
  EXPECT_EQ(TIniFile(folder / "u.ini").ReadString("DATABASE", "DATA"), slozka);
}

TEST(IniFile, MissingFileReadsDefaultsAndIsCreatedOnSave) {
  test::TTestFolder folder;
  TIniFile ini(folder / "novy.ini");
  EXPECT_FALSE(ini.FileExisted());
  EXPECT_EQ(ini.ReadString("Sdileni", "Prave_uziva", "nikdo"), "nikdo");
  EXPECT_TRUE(ini.ReadSectionValues("Sdileni").empty());
  ini.WriteString("Sdileni", "Prave_uziva", "PC1");
  ini.Save();
  EXPECT_EQ(ReadBytes(folder / "novy.ini"), "[Sdileni]\r\nPrave_uziva=PC1\r\n");
  // Only the ini file is left: the temporary file was renamed.
  int count = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.Path())) ++count;
  EXPECT_EQ(count, 1);
}

TEST(IniFile, FindsTheFileWhateverTheCaseOfItsName) {
  test::TTestFolder folder;
  WriteBytes(folder / "ZUD.INI", "[ObecneParametry]\r\nCelOddZahrn=ANO\r\n");
  TIniFile ini(folder / "zud.ini");
  EXPECT_TRUE(ini.FileExisted());
  EXPECT_TRUE(ini.ReadBool("ObecneParametry", "CelOddZahrn", false));
}

TEST(IniFile, FailedSaveThrowsAndLeavesTheOriginal) {
  test::TTestFolder folder;
  std::filesystem::create_directory(folder / "sub");
  WriteBytes(folder / "sub" / "a.ini", "[A]\r\nk=1\r\n");
  TIniFile ini(folder / "sub" / "a.ini");
  ini.WriteString("A", "k", "2");
  // The folder is replaced by a plain file: neither the temporary file nor the rename can succeed.
  std::filesystem::remove_all(folder / "sub");
  WriteBytes(folder / "sub", "x");
  EXPECT_THROW(ini.Save(), sys::EIniFileError);
  EXPECT_EQ(ReadBytes(folder / "sub"), "x");
}

TEST(IniFile, FloatsAreWrittenWithTheUsersSeparatorAndReadBack) {
  test::TTestFolder folder;
  sys::SetDecimalSeparator(',');
  TIniFile ini(folder / "f.ini");
  ini.WriteFloat("A", "x", 12.25);
  EXPECT_EQ(ini.ReadString("A", "x"), "12,25");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("A", "x", 0), 12.25);
  sys::SetDecimalSeparator('.');
}

TEST(IniFile, LineBreaksInAValueCannotAddKeysOrSections) {
  test::TTestFolder folder;
  TIniFile ini(folder / "a.ini");
  ini.WriteString("A", "k", "x\r\n[B]\r\nMANAGER=NE");
  ini.Save();
  TIniFile again(folder / "a.ini");
  EXPECT_FALSE(again.SectionExists("B"));
  EXPECT_EQ(again.ReadString("A", "k"), "x  [B]  MANAGER=NE");
}

TEST_F(IniFileTest, ValuesWithBlanksOrQuotesAtTheirEndsReadBackAsWritten) {
  const std::string popis = TIniFile(folder / "xjq.ini").ReadString("DATABASE", "Popis");
  ASSERT_EQ(popis, "  s mezerami  ");
  const std::string values[] = {popis, " x", "x ", "\tx", "x\t", "\"q\"", "'q'", "\"", "'a' b \"c\"", "\"x'",
                                " ", "x", ""};
  {
    TIniFile ini(folder / "xjq.ini");
    ini.WriteString("DATABASE", "Popis", popis + "!");   // an existing key rewritten, then back
    ini.WriteString("DATABASE", "Popis", popis);
    for (std::size_t i = 0; i < std::size(values); ++i) ini.WriteString("Kopie", "v" + std::to_string(i), values[i]);
    ini.Save();
  }
  TIniFile again(folder / "xjq.ini");
  EXPECT_EQ(again.ReadString("DATABASE", "Popis"), popis);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(again.ReadString("Kopie", "v" + std::to_string(i), "chybi"), values[i]) << "value [" << values[i] << "]";
  }
  // Only what needs them gets quotes.
  const std::string bytes = ReadBytes(folder / "xjq.ini");
  EXPECT_NE(bytes.find("Popis=\"  s mezerami  \"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("v5=\"\"q\"\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("v8='a' b \"c\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("v9=\"x'\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("v11=x\r\nv12=\r\n"), std::string::npos);
}

// Files whose line ends were written twice or cut short: whatever stands at the end of a value, it
// reads the same after any number of saves, whether the save rewrote another key or only the file.
TEST(IniFile, AValueReadsTheSameAfterEverySaveWhateverItsLineEnd) {
  struct TPripad {
    const char* Popis;
    std::string Bajty;
    std::string Hodnota;   // what k reads
  };
  const TPripad pripady[] = {
      {"two CRs, no break at the end", "[s]\r\nk=v\r\r", "v"},
      {"three CRs, no break at the end", "[s]\r\nk=v\r\r\r", "v"},
      {"CR CR LF", "[s]\r\nk=v\r\r\n[t]\r\nx=1\r\n", "v"},
      {"one CR, no break at the end", "[s]\r\nk=v\r", "v"},
      {"a blank and a CR", "[s]\r\nk=v \r\r", "v"},
      {"LF file with a CR at the end", "[s]\nk=v\r", "v"},
      {"no break at the end", "[s]\r\nk=v", "v"},
      {"quoted, CRs after the quote", "[s]\r\nk=\"v \"\r\r", "v "},
      {"quoted CR inside", "[s]\r\nk=\"v\r\"", "v\r"},
      {"CR inside the value", "[s]\r\nk=a\rb\r\r", "a\rb"},
      {"CR alone before the next key", "[s]\r\nk=v\rn=1\r\n", "v"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF[s]\r\nk=v\r\r", "v"},
      {"CR before the name", "[s]\r\n\rk=v\r\n", "v"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Popis);
    for (const bool jinyKlic : {false, true}) {
      test::TTestFolder folder;
      const auto soubor = folder / "a.ini";
      WriteBytes(soubor, p.Bajty);
      EXPECT_EQ(TIniFile(soubor).ReadString("s", "k", "chybi"), p.Hodnota);
      for (int ulozeni = 1; ulozeni <= 4; ++ulozeni) {
        {
          TIniFile ini(soubor);
          if (jinyKlic) {
            ini.WriteInteger("s", "n", ulozeni);
            ini.Save();
          } else {
            ini.Save(true);
          }
        }
        EXPECT_EQ(TIniFile(soubor).ReadString("s", "k", "chybi"), p.Hodnota)
            << "save " << ulozeni << (jinyKlic ? " with another key written" : "");
      }
    }
  }
}

}  // namespace dozizi::sys::inifile_test
