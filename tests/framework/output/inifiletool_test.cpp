// inifiletool_test.cpp — one ini section as values, keys and lists through the ini-file tool.
#include "framework/output/inifiletool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "platform/sys/inifile.h"
#include "support/testfolder.h"

namespace dozizi::framework {
namespace {

// Binary mode keeps the CR LF ends and the Windows-1250 bytes as given. The temporary stream
// closes at the end of the statement, so the file is complete when the function returns.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "name=value" of every line of a list.
std::vector<std::string> Lines(TStringListElement& list) {
  // A line without a value still ends in "=", so "ODD=" means the name ODD with an empty value.
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetNameAtIndex(i) + "=" + list.GetString(i));
  return out;
}

// An export item file in Windows-1250 with the section of the edge cases and a few more.
class IniFileToolTest : public ::testing::Test {
 protected:
  // The sections hold the edge cases: key 3 has no value, the value of key 4 contains an equals
  // sign itself, Prazdna has no keys, and Nazvy has letters outside ASCII. The file is written
  // before the tool is given its name.
  void SetUp() override {
    WriteBytes(folder / "vuz.ini",
               "; export items\r\n"
               "[Polozky]\r\n1=ODD\r\n2=DIL\r\n3=\r\n4=PLOCHA=Plocha d\xEDlce\r\n"
               "[Prazdna]\r\n"
               "[Nazvy]\r\nLHC=\x8E\xEF\xE1r\r\n");
    tool.SetFileName((folder / "vuz.ini").string());
  }
  test::TTestFolder folder;
  TIniFileTool tool;
};

TEST_F(IniFileToolTest, ValuesOfASectionInKeyOrder) {
  // The section is found whatever the case of its letters.
  tool.SetSection("polozky");
  std::unique_ptr<TStringListElement> values(tool.GetValuesElement());
  ASSERT_NE(values, nullptr);
  // The values become the lines of the list. The empty value of key 3 is left out, so four keys
  // give three lines, and the value of key 4 is split at its equals sign into name and value. Byte
  // ED comes out as í in UTF-8.
  EXPECT_EQ(Lines(*values), (std::vector<std::string>{"ODD=", "DIL=", "PLOCHA=Plocha dílce"}));
}

TEST_F(IniFileToolTest, IdentsOfASectionWithTheirValues) {
  tool.SetSection("Polozky");
  // Without a preset list the tool creates a new one that the caller has to free. Here key 3 is
  // kept although its value is empty, unlike in the list of values.
  std::unique_ptr<TStringListElement> idents(tool.GetIdentsElement());
  ASSERT_NE(idents, nullptr);
  EXPECT_EQ(Lines(*idents), (std::vector<std::string>{"1=ODD", "2=DIL", "3=", "4=PLOCHA=Plocha dílce"}));
}

TEST_F(IniFileToolTest, PresetListReceivesTheLinesAndStaysTheCallers) {
  TStringListElement preset;
  preset.AddNameString("2", "old");
  preset.AddNameString("X", "stale");
  tool.SetPreSetStringListElement(&preset);
  tool.SetSection("Polozky");
  // Keys are appended; then every line, also those there before, gets the section's value of its name.
  EXPECT_EQ(tool.GetIdentsElement(), &preset);
  // The old "2" is refreshed to DIL and X is emptied because the section has no such key. The
  // appended keys are not checked against the names already there, so "2" appears twice.
  EXPECT_EQ(Lines(preset), (std::vector<std::string>{"2=DIL", "X=", "1=ODD", "2=DIL", "3=", "4=PLOCHA=Plocha dílce"}));

  TStringListElement values;
  tool.SetPreSetStringListElement(&values);
  // The returned pointer is the preset list itself, here one on the stack, so it must not be put
  // into a unique_ptr.
  EXPECT_EQ(tool.GetValuesElement(), &values);
  EXPECT_EQ(values.GetCount(), 3);
}

// The result is null and not an empty list, whether the section has no keys, is missing or the
// file does not exist. Callers have to check before using it.
TEST_F(IniFileToolTest, NoListWithoutFileOrKeys) {
  tool.SetSection("Prazdna");
  EXPECT_EQ(tool.GetValuesElement(), nullptr);
  EXPECT_EQ(tool.GetIdentsElement(), nullptr);
  tool.SetSection("Chybi");
  EXPECT_EQ(tool.GetValuesElement(), nullptr);
  tool.SetFileName((folder / "none.ini").string());
  tool.SetSection("Polozky");
  EXPECT_EQ(tool.GetValuesElement(), nullptr);
  EXPECT_EQ(tool.GetIdentsElement(), nullptr);
}

TEST_F(IniFileToolTest, ValueByKeyWithItsDefault) {
  tool.SetSection("Nazvy");
  // The key is found regardless of case, and the bytes 8E EF E1 are converted from Windows-1250 to
  // UTF-8. The default is used only for the key that is missing.
  tool.SetIdent("lhc");
  tool.SetDefaultValue("nic");
  EXPECT_EQ(tool.GetValue(), "Žďár");
  tool.SetIdent("Chybi");
  EXPECT_EQ(tool.GetValue(), "nic");
}

TEST_F(IniFileToolTest, ValueOfAMissingFileIsEmptyAndIsNotWritten) {
  tool.SetFileName((folder / "none.ini").string());
  tool.SetSection("Nazvy");
  tool.SetIdent("LHC");
  tool.SetDefaultValue("nic");
  // The default stands in for a missing key, not for a missing file, so the result is empty and
  // not "nic". Writing a single value does not create the file either.
  EXPECT_EQ(tool.GetValue(), "");
  tool.SetValue("x");
  EXPECT_FALSE(std::filesystem::exists(folder / "none.ini"));
}

TEST_F(IniFileToolTest, ValueWrittenIntoAnExistingFileKeepsTheRest) {
  tool.SetSection("Nazvy");
  tool.SetIdent("LHC");
  tool.SetValue("Říčany");
  const std::string bytes = ReadBytes(folder / "vuz.ini");
  // The literal is split because a hex escape goes on as long as hex digits follow: without the
  // break the a of "any" would be read as part of E8. The bytes are Říčany in Windows-1250.
  EXPECT_NE(bytes.find("LHC=\xD8\xED\xE8" "any\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("; export items\r\n"), std::string::npos);
  EXPECT_EQ(sys::TIniFile(folder / "vuz.ini").ReadString("Polozky", "2"), "DIL");
}

TEST_F(IniFileToolTest, ValuesElementWritesNamesAndValuesCreatingTheFile) {
  TStringListElement list;
  list.AddNameString("DataNacist", "C:\\data\\");
  list.AddNameString("MANAGER", "NE");
  tool.SetFileName((folder / "new.ini").string());
  tool.SetSection("DATABASE");
  // Unlike SetValue, this creates a file that does not exist yet. The list stays with the caller,
  // and the keys are written in the order of its lines.
  tool.SetValuesElement(&list);
  tool.SetValuesElement(nullptr);   // nothing
  const sys::TIniFile ini(folder / "new.ini");
  EXPECT_EQ(ini.ReadSection("DATABASE"), (std::vector<std::string>{"DataNacist", "MANAGER"}));
  EXPECT_EQ(ini.ReadString("DATABASE", "DataNacist"), "C:\\data\\");
  EXPECT_EQ(ini.ReadString("DATABASE", "MANAGER"), "NE");
}

// A bare file name that is not in the current folder is found in the Windows folder.
class IniFileToolWindowsFolder : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so the former value is kept before WINDIR is
  // pointed at the test's own folder.
  void SetUp() override {
    if (const char* w = std::getenv("WINDIR")) FSaved = w;
    std::filesystem::create_directory(folder / "windows");
    ::setenv("WINDIR", (folder / "windows").c_str(), 1);
  }
  // Runs after a failed test too, so later tests do not look into a folder that belonged to this
  // one.
  void TearDown() override {
    if (FSaved)
      ::setenv("WINDIR", FSaved->c_str(), 1);
    else
      ::unsetenv("WINDIR");
  }
  test::TTestFolder folder;
  // Empty when WINDIR was not set at all; TearDown then removes the variable instead of setting it
  // to an empty text.
  std::optional<std::string> FSaved;
};

TEST_F(IniFileToolWindowsFolder, BareNameIsLookedForInTheWindowsFolder) {
  WriteBytes(folder / "windows" / "dozizi-test-zur.ini", "[S]\r\nA=1\r\n");
  TIniFileTool tool;
  // The search happens when the name is set, so the file and WINDIR have to be in place before.
  // GetFileName then gives the full path that was found.
  tool.SetFileName("dozizi-test-zur.ini");
  EXPECT_EQ(tool.GetFileName(), (folder / "windows" / "dozizi-test-zur.ini").string());
  tool.SetSection("S");
  tool.SetIdent("A");
  EXPECT_EQ(tool.GetValue(), "1");

  tool.SetFileName("dozizi-test-missing.ini");   // found nowhere: kept as given
  EXPECT_EQ(tool.GetFileName(), "dozizi-test-missing.ini");
  // A backslash counts as a folder part. The name stays as given although a file of the same bare
  // name exists in the Windows folder.
  tool.SetFileName("sub\\dozizi-test-zur.ini");   // a folder part: never looked for elsewhere
  EXPECT_EQ(tool.GetFileName(), "sub\\dozizi-test-zur.ini");
}

TEST(IniFileToolClass, ScriptReadsTheValuesThroughProperties) {
  test::TTestFolder folder;
  WriteBytes(folder / "x.ini", "[Polozky]\r\n1=ODD\r\n");
  TRovezClasses reg;
  RegisterIniFileToolClasses(reg);
  // Class names are looked up regardless of case. The class description belongs to the registry,
  // so the registry has to outlive its use here.
  const TMetaClass* cls = reg.GetClass("TINIFILETOOL");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TPersistent> tool(cls->Create());
  EXPECT_TRUE(SetPropTextByName(tool.get(), "FileName", (folder / "x.ini").string()));
  EXPECT_TRUE(SetPropTextByName(tool.get(), "Section", "Polozky"));
  // No preset list is set, so reading the property creates a new list, and the test has to free
  // it. Each further reading would make another one.
  std::unique_ptr<TPersistent> values(GetPropObjectByName(tool.get(), "ValuesElement"));
  auto* list = dynamic_cast<TStringListElement*>(values.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetNameAtIndex(0), "ODD");
}

}  // namespace
}  // namespace dozizi::framework
