// stringlistelement_test.cpp — integer lists, string lists and property lists.
#include "framework/stringlistelement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/sys/text.h"
#include "support/testfolder.h"

namespace dozizi::framework::stringlistelement_test {
namespace {

// Reads the list through its public getter in list order, so the tests compare whole contents in
// one step.
std::vector<int> Values(TIntegerListElement& list) {
  std::vector<int> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetInteger(i));
  return out;
}

// One row of the table: the two flags to set and the values expected after adding 3, 1, 3, 2 in
// that order.
struct SortCase {
  const char* name;
  bool sorted;
  bool duplicates;
  std::vector<int> expected;
};

class IntegerListAdd : public ::testing::TestWithParam<SortCase> {};

TEST_P(IntegerListAdd, KeepsOrderAndDuplicatesAsAsked) {
  TIntegerListElement list;
  list.SetSorted(GetParam().sorted);
  // The duplicates flag matters only in a sorted list: the unsorted case has it off and still
  // keeps both 3s, while the sorted one drops the second 3 and ends as 1, 2, 3.
  list.SetDuplicates(GetParam().duplicates);
  for (int v : {3, 1, 3, 2}) list.AddInteger(v);
  EXPECT_EQ(Values(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, IntegerListAdd,
                         ::testing::Values(SortCase{"Unsorted", false, false, {3, 1, 3, 2}},
                                           SortCase{"SortedUnique", true, false, {1, 2, 3}},
                                           SortCase{"SortedWithDuplicates", true, true, {1, 2, 3, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lists, ValuesStringSkipsItemsThatAreNotIntegers) {
  TIntegerListElement list;
  // The blank before 2 is dropped, and the empty item and x are skipped without an error, so five
  // items leave three values.
  list.SetValuesString("1, 2,,x,3");
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(list.ValueExists(2));
  EXPECT_FALSE(list.ValueExists(4));
  list.PutInteger(0, 9);
  EXPECT_EQ(list.GetInteger(0), 9);
  // Three values make 0 to 2 the valid indexes; reading index 3 raises instead of answering a
  // default.
  EXPECT_THROW(list.GetInteger(3), EListError);
}

TEST(Lists, AddStringListMakesNamedLinesAndValueOnlyLines) {
  TStringListElement list;
  // Four texts make three lines. a=1 gives a name and a value, b gives a name with an empty value,
  // the empty text is skipped, and c= gives a line without a name whose value is c.
  list.AddStringList({"a=1", "b", "", "c="});
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetNameAtIndex(0), "a");
  EXPECT_EQ(list.GetString(0), "1");
  EXPECT_EQ(list.GetNameAtIndex(1), "b");
  EXPECT_EQ(list.GetString(1), "");
  EXPECT_FALSE(list.GetSElems(2)->StoreName());
  EXPECT_EQ(list.GetString(2), "c");
}

TEST(Lists, NamesFoldOnlyAsciiLetters) {
  TStringListElement list;
  list.AddNameString("key", "1");
  list.AddNameString("část", "2");
  EXPECT_EQ(list.GetStringByName("KEY"), "1");
  // Č and Á do not fold to č and á, so this name matches nothing. The next one differs from the
  // stored name only in the ASCII letter S and is found.
  EXPECT_EQ(list.GetStringByName("ČÁST"), "");
  EXPECT_EQ(list.GetStringByName("čáSt"), "2");
  // Writing to an unknown name appends a line, here the third. Writing to a known one, as KEY
  // below, changes it in place, so the count stays at 3.
  list.SetStringByName("new", "x");
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetNameAtIndex(2), "new");
  list.SetIntegerByName("KEY", 42);
  EXPECT_EQ(list.GetIntegerByName("key"), 42);
  EXPECT_EQ(list.GetCount(), 3);
  // A missing name reads as zero or false, so a caller cannot tell it from a stored zero by the
  // value alone.
  EXPECT_EQ(list.GetIntegerByName("missing"), 0);
  EXPECT_FALSE(list.GetBooleanByName("missing"));
}

TEST(Lists, DoubleByNameUsesTheUsersSeparator) {
  // The separator is state outside the list and outlives this test, so the old one is kept here
  // and put back at the end.
  const char old = sys::DecimalSeparator();
  sys::SetDecimalSeparator(',');
  TStringListElement list;
  list.SetDoubleByName("x", 1.5);
  EXPECT_EQ(list.GetStringByName("x"), "1,5");
  EXPECT_EQ(list.GetDoubleByName("x"), 1.5);
  list.SetStringByName("y", "1.5");
  // With a comma as separator the text 1.5 is not a number, and reading it gives 0 without an
  // error.
  EXPECT_EQ(list.GetDoubleByName("y"), 0.0);
  sys::SetDecimalSeparator(old);
}

TEST(Lists, UnpublishedPropertyNamesReadAndWriteLines) {
  TStringListElement list;
  list.AddNameIsValue("Foo=7");
  EXPECT_EQ(list.GetPropertyStringByName("Foo"), "7");
  // Property names that the class does not publish fall through to the lines, found without regard
  // to ASCII case; an unknown one, as Bar below, becomes a new line.
  list.SetPropertyStringByName("foo", "8");
  EXPECT_EQ(list.GetStringByName("Foo"), "8");
  list.SetPropertyStringByName("Bar", "9");
  EXPECT_EQ(list.GetStringByName("Bar"), "9");
  list.SetPropertyStringByName("Simple", "True");   // a published property, not a line
  EXPECT_TRUE(list.GetSimple());
  EXPECT_EQ(list.GetStringElementByName("Simple"), nullptr);
  // Count is published too and is read as text. It is 2, for Foo and Bar, because Simple added no
  // line.
  EXPECT_EQ(list.GetPropertyStringByName("Count"), "2");
}

TEST(Lists, NamesStringJoinsAndSplitsNames) {
  TStringListElement list;
  list.SetNamesString("a, b,,c");
  // Unlike the integer list's values string, the empty item between the two commas counts as a
  // line, which makes 4.
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetNameAtIndex(1), "b");
  list.SetNamesString("");
  // An empty text adds nothing and does not clear the lines already there.
  EXPECT_EQ(list.GetCount(), 4);
}

TEST(Lists, ParamToNamesSplitsValuesHoldingEquals) {
  TStringListElement list;
  list.AddString("x = 1");
  list.AddString("plain");
  // Only values that hold an equals sign are split, with the blanks around it removed: x = 1
  // becomes name x and value 1, and plain stays a value.
  list.ParamToNames();
  EXPECT_EQ(list.GetNameAtIndex(0), "x");
  EXPECT_EQ(list.GetString(0), "1");
  EXPECT_EQ(list.GetString(1), "plain");
}

TEST(Lists, SaveAndLoadRoundTripInTheWindowsCodePage) {
  dozizi::test::TTestFolder folder;
  const std::string file = (folder / "seznam.txt").string();
  TStringListElement list;
  list.AddNameString("Lesní", "úsek");
  list.AddNameString("b", "2");
  list.SaveToFile(file);
  // Binary mode keeps the CR LF pairs as they are on disk. The accented letters must take one byte
  // each, \xED and \xFA, not the two of UTF-8.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "Lesn\xED=\xFAsek\r\nb=2\r\n");
  TStringListElement loaded;
  loaded.LoadFromFile(file);
  ASSERT_EQ(loaded.GetCount(), 2);
  EXPECT_EQ(loaded.GetStringByName("Lesní"), "úsek");
  list.SetSimple(true);
  list.SaveToFile(file);
  TStringListElement names;
  names.LoadFromFile(file);
  // The second save replaces the file's content: had it been appended, the names would come back
  // more than once.
  EXPECT_EQ(names.GetNamesString(), "Lesní,b");
}

TEST(Lists, LoadFromFileReadsUtf8AndUtf16WithAByteOrderMark) {
  dozizi::test::TTestFolder folder;
  const std::string utf8 = (folder / "u8.txt").string();
  const std::string utf16 = (folder / "u16.txt").string();
  std::ofstream(utf8, std::ios::binary) << "\xEF\xBB\xBFk=\xC5\xBE\r\n";
  // The length is given because the text holds zero bytes, at the first of which a plain literal
  // would end. Both files store ž, as the UTF-8 bytes C5 BE and as the UTF-16 unit 017E with its
  // low byte first.
  std::ofstream(utf16, std::ios::binary) << std::string("\xFF\xFEk\0=\0~\x01\n\0", 10);
  TStringListElement a, b;
  a.LoadFromFile(utf8);
  b.LoadFromFile(utf16);
  EXPECT_EQ(a.GetStringByName("k"), "ž");
  EXPECT_EQ(b.GetStringByName("k"), "ž");
  TStringListElement missing;
  // A missing file leaves the list empty and raises nothing, while a failing save raises
  // EListFileError.
  missing.LoadFromFile((folder / "none.txt").string());
  EXPECT_EQ(missing.GetCount(), 0);
}

TEST(Lists, SaveToFileRaisesWhenTheFileCannotBeWritten) {
  dozizi::test::TTestFolder folder;
  TStringListElement list;
  list.AddString("x");
  EXPECT_THROW(list.SaveToFile((folder / "no" / "such" / "x.txt").string()), EListFileError);
}

class TArea : public TOwnerEntity {
  DOZIZI_CLASS(TArea, TOwnerEntity)

 public:
  std::string FMajKod, FPlocha;
};

}  // namespace

// Defined outside the unnamed namespace that holds the class. Each property names the same field
// for reading and for writing, so a value passes through unchanged.
const TMetaClass& TArea::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TArea>("TArea", "tests")
                                     .String("MAJ_KOD", &TArea::FMajKod, &TArea::FMajKod)
                                     .String("PLOCHA", &TArea::FPlocha, &TArea::FPlocha)
                                     .Build();
  return meta;
}

namespace {

TEST(Lists, PropertyListCatenatesPropertiesAndNegatesMarkedOnes) {
  TArea area;
  area.FMajKod = "12";
  area.FPlocha = "3,5";
  TPropertyList list;
  list.SetNamesString("MAJ_KOD,-PLOCHA");
  list.SetDelimiter("/");
  // Before an element is set both values are empty, yet the delimiter still stands between them.
  EXPECT_EQ(list.GetCatenation(), "/");
  list.SetElement(&area);
  EXPECT_EQ(list.GetCatenation(), "12/-3,5");
  area.FPlocha = "-3,5";
  // The element is given again after its field has changed. The minus mark turns -3,5 into 3,5,
  // not into a text with two signs.
  list.SetElement(&area);
  EXPECT_EQ(list.GetCatenation(), "12/3,5");
  TPropertyList empty;
  EXPECT_EQ(empty.GetCatenation(), "");
}

}  // namespace
}  // namespace dozizi::framework::stringlistelement_test
