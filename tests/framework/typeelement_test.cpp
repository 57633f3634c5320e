// typeelement_test.cpp — typed value elements and their conversions.
#include "framework/typeelement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "platform/sys/text.h"
#include "support/separatorscope.h"

namespace dozizi::framework::typeelement_test {
namespace {

using SeparatorScope = dozizi::test::TSeparatorScope;

struct BoolCase {
  const char* name;
  const char* text;
  bool value;
};

// Pairs each text with both decimal separators, so the 10 texts run as 20 tests.
class StringAsBoolean : public ::testing::TestWithParam<std::tuple<BoolCase, char>> {};

TEST_P(StringAsBoolean, ReadsNumbersAndWords) {
  const auto& [c, sep] = GetParam();
  // Must be in place before the text is read. 0,0 and 0.0 have to give false under either
  // separator.
  SeparatorScope scope(sep);
  TStringElement e;
  e.SetAsString(c.text);
  EXPECT_EQ(e.GetAsBoolean(), c.value);
}

// A number is true when it is not zero, so 0,5 counts as true. ANO and Ano are read as true as
// well, and text that is neither a number nor a known word is false.
const BoolCase kBoolCases[] = {
    {"UpperAno", "ANO", true},     {"MixedAno", "Ano", true},    {"One", "1", true},
    {"ZeroComma", "0,0", false},   {"ZeroDot", "0.0", false},    {"HalfComma", "0,5", true},
    {"True", "true", true},        {"Empty", "", false},         {"Letters", "abc", false},
    {"Ne", "NE", false},
};

INSTANTIATE_TEST_SUITE_P(TypedValues, StringAsBoolean,
                         ::testing::Combine(::testing::ValuesIn(kBoolCases), ::testing::Values('.', ',')),
                         [](const auto& info) {
                           // The separator is spelled out because a test name may not contain a
                           // point or a comma, and without the suffix the two runs of a text would
                           // share a name.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == '.' ? "_Dot" : "_Comma");
                         });

TEST(TypedValues, BooleanReadsLowerCaseTextAndStringStoresUpperCase) {
  TBooleanElement b;
  b.SetAsBoolean(true);
  EXPECT_EQ(b.GetAsString(), "true");
  EXPECT_EQ(b.GetAsInteger(), 0);   // not a conversion of Boolean elements
  EXPECT_EQ(b.GetAsByte(), 1);
  b.SetAsString("False");
  EXPECT_FALSE(b.GetAsBoolean());
  // b is already false here, so this shows only that an unknown word does not switch it on.
  b.SetAsString("maybe");
  EXPECT_FALSE(b.GetAsBoolean());
  TStringElement s;
  s.SetAsBoolean(true);
  EXPECT_EQ(s.GetAsString(), "TRUE");
}

TEST(TypedValues, StringAsIntegerWantsAWholeInteger) {
  TStringElement s;
  // A leading blank is accepted and a trailing one is not: the second text gives 0, not 12.
  s.SetAsString(" 12");
  EXPECT_EQ(s.GetAsInteger(), 12);
  s.SetAsString("12 ");
  EXPECT_EQ(s.GetAsInteger(), 0);
  s.SetAsString("12a");
  EXPECT_EQ(s.GetAsInteger(), 0);
  bool ok = true;
  // GetLongInt answers the digits read so far and reports the failure through ok, whereas
  // GetAsInteger gives 0 for the same text.
  EXPECT_EQ(s.GetLongInt(ok), 12);
  EXPECT_FALSE(ok);
}

TEST(TypedValues, StringGetDoubleUsesTheUsersSeparatorOnly) {
  SeparatorScope scope(',');
  TStringElement s;
  s.SetAsString("2.5");
  bool ok = true;
  // The point is not the user's separator here, so the strict reader gives 0.0 and clears ok. A
  // caller has to check ok to tell this from a real zero.
  EXPECT_EQ(s.GetDouble(ok), 0.0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(s.GetAsFloat(), 2.5);   // AsFloat takes either separator
  s.SetDouble(2.5);
  EXPECT_EQ(s.GetAsString(), "2,5");
}

TEST(TypedValues, CharAcceptsCodesOneTo255Only) {
  TCharElement c;
  c.SetAsChar(u'x');
  // Codes outside 1 to 255 leave the old character in place, so both 0 and 300 keep x.
  c.SetAsInteger(0);
  EXPECT_EQ(c.GetAsChar(), u'x');
  c.SetAsInteger(300);
  EXPECT_EQ(c.GetAsChar(), u'x');
  c.SetAsInteger(65);
  EXPECT_EQ(c.GetAsString(), "A");
  // Only the first character is kept. The limit of 255 holds for numbers, not for text: Ž has the
  // code 381 and is stored. An empty text changes nothing.
  c.SetAsString("Žluť");
  EXPECT_EQ(c.GetAsString(), "Ž");
  c.SetAsString("");
  EXPECT_EQ(c.GetAsString(), "Ž");
}

TEST(TypedValues, ByteKeepsTheLowByteAndIgnoresNonIntegers) {
  TByteElement b;
  // 258 is 256 + 2, so the low byte is 2. In the same way $101 is 257 and gives 1.
  b.SetAsInteger(258);
  EXPECT_EQ(b.GetAsByte(), 2);
  b.SetAsString("x");
  EXPECT_EQ(b.GetAsByte(), 2);
  b.SetAsString("$101");
  EXPECT_EQ(b.GetAsByte(), 1);
  // The fraction is cut off first, giving -1, whose low byte is 255.
  b.SetAsFloat(-1.9);
  EXPECT_EQ(b.GetAsByte(), 255);
  EXPECT_EQ(b.GetAsString(), "255");
}

struct FloatCase {
  const char* name;
  double value;
  const char* text;
  int integer;
};

class FloatText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, IsScientificWithADotAndTruncates) {
  SeparatorScope scope(',');   // the float element's text never follows the locale
  TFloatElement f;
  f.SetAsFloat(GetParam().value);
  EXPECT_EQ(f.GetAsString(), GetParam().text);
  // The text has a fixed width of 23: a blank or minus, 1.50000000000000 with its 14 decimals,
  // then E, a sign and four exponent digits. Infinity and not-a-number are padded on the left to
  // the same width.
  EXPECT_EQ(f.GetAsString().size(), 23u);
  EXPECT_EQ(f.GetAsInteger(), GetParam().integer);
}

INSTANTIATE_TEST_SUITE_P(
    TypedValues, FloatText,
    ::testing::Values(FloatCase{"OneAndHalf", 1.5, " 1.50000000000000E+0000", 1},
                      FloatCase{"MinusOneAndHalf", -1.5, "-1.50000000000000E+0000", -1},
                      FloatCase{"MinusQuarter", -0.25, "-2.50000000000000E-0001", 0},
                      FloatCase{"Zero", 0.0, " 0.00000000000000E+0000", 0},
                      FloatCase{"Large", 12345678901.0, " 1.23456789010000E+0010", -539222987},
                      FloatCase{"Infinite", HUGE_VAL, "                   +Inf", 0},
                      FloatCase{"NotANumber", NAN, "                    Nan", 0},
                      FloatCase{"NegativeZero", -0.0, " 0.00000000000000E+0000", 0},
                      FloatCase{"LowBitsOfTheWhole64", 4294967301.9, " 4.29496730190000E+0009", 5},
                      FloatCase{"Last64BitWhole", 9223372036854774784.0, " 9.22337203685477E+0018", -1024},
                      FloatCase{"Beyond64Bits", 1e19, " 1.00000000000000E+0019", 0},
                      FloatCase{"BelowMinus64Bits", -1e19, "-1.00000000000000E+0019", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedValues, FloatReadsEitherSeparatorWhateverTheLocale) {
  for (char sep : {'.', ','}) {
    SeparatorScope scope(sep);
    TFloatElement f;
    f.SetAsString("2,5");
    EXPECT_EQ(f.GetAsFloat(), 2.5);
    f.SetAsString("2.5");
    EXPECT_EQ(f.GetAsFloat(), 2.5);
    // Unreadable text resets the value to 0.0, while byte and integer elements keep their old
    // value.
    f.SetAsString("abc");
    EXPECT_EQ(f.GetAsFloat(), 0.0);
  }
}

TEST(TypedValues, IntegerIgnoresTextThatIsNotAWholeInteger) {
  TIntegerElement i;
  i.SetAsString("17");
  i.SetAsString("17x");
  EXPECT_EQ(i.GetAsInteger(), 17);
  // Truncates toward zero, so -3.99 gives -3 and not -4. Any value but zero, negative ones
  // included, reads as true.
  i.SetAsFloat(-3.99);
  EXPECT_EQ(i.GetAsInteger(), -3);
  EXPECT_TRUE(i.GetAsBoolean());
}

TEST(TypedValues, ReferencesAsNumbersAreHandlesOfLiveElements) {
  auto target = std::make_unique<TOwnerEntity>();
  TPointerElement p;
  p.SetAsPointer(target.get());
  ASSERT_NE(p.GetAsInteger(), 0);
  TIntegerElement i;
  // The number alone carries the reference: a different element given the same number finds the
  // same target.
  i.SetAsInteger(p.GetAsInteger());
  EXPECT_EQ(i.GetAsPointer(), target.get());
  TPointerElement q;
  q.SetAsString(p.GetAsString() + "abc");   // the digits read before the letters
  EXPECT_EQ(q.GetAsPointer(), target.get());
  // Freeing the target makes its number invalid for each element that holds it, so p and i both
  // answer null and the pointer's text turns to 0.
  target.reset();
  EXPECT_EQ(p.GetAsPointer(), nullptr);   // never a dangling reference
  EXPECT_EQ(i.GetAsPointer(), nullptr);
  EXPECT_EQ(p.GetAsString(), "0");
  // A number that was not taken from an element has to be looked up too, and must give null
  // instead of being used as an address.
  i.SetAsInteger(987654);
  EXPECT_EQ(i.GetAsPointer(), nullptr);
}

TEST(TypedValues, NameIsValueSplitsAtTheFirstEquals) {
  std::unique_ptr<TStringElement> a(TStringElement::CreateAllFromString(" key = a=b "));
  EXPECT_EQ(a->GetName(), "key");
  EXPECT_EQ(a->GetAsString(), "a=b");
  EXPECT_EQ(a->GetNameIsValue(), "key=a=b");
  // With nothing after the equals sign the text before it becomes the value, and the line has no
  // name.
  std::unique_ptr<TStringElement> b(TStringElement::CreateAllFromString("KEY="));
  EXPECT_FALSE(b->StoreName());
  EXPECT_EQ(b->GetAsString(), "KEY");
  std::unique_ptr<TStringElement> c(TStringElement::CreateAllFromString("=x"));
  EXPECT_EQ(c->GetAsString(), "");
}

TEST(TypedValues, SelfCopyKeepsValueAndNameAndPathCopiesAsString) {
  std::unique_ptr<TIntegerElement> i(TIntegerElement::CreateAll("n", 5));
  std::unique_ptr<TTypeElement> copy(i->SelfCopy());
  EXPECT_EQ(&copy->GetClass(), &TIntegerElement::ClassInfo());
  EXPECT_EQ(copy->GetName(), "n");
  EXPECT_EQ(copy->GetAsInteger(), 5);
  EXPECT_EQ(copy->GetID(), -1);
  TPathElement path;
  path.SetAsString("C:\\data");
  // A path element copies itself as a plain string element, so the copy keeps the text but not the
  // class.
  std::unique_ptr<TTypeElement> pathCopy(path.SelfCopy());
  EXPECT_EQ(&pathCopy->GetClass(), &TStringElement::ClassInfo());
  EXPECT_EQ(pathCopy->GetAsString(), "C:\\data");
  TTypeElement base;
  // The base class has no value to copy and answers null, so a caller working through the base
  // type must check the result.
  EXPECT_EQ(base.SelfCopy(), nullptr);
}

TEST(TypedValues, UpperNameFoldsOnlyAsciiLetters) {
  TStringElement s;
  s.SetName("část");
  // č and á stay lower case because only ASCII letters fold, so names that differ in the case of
  // an accented letter count as different.
  EXPECT_EQ(s.GetUpperName(), "čáST");
}

TEST(TypedValues, PublishedValueFollowsTheKind) {
  TFloatElement f;
  SeparatorScope scope(',');
  SetPropTextByName(&f, "Value", "1.25");
  // The published value is written with the user's separator, unlike GetAsString, which keeps the
  // point. On input the point is still accepted.
  EXPECT_EQ(GetPropTextByName(&f, "Value"), "1,25");
  EXPECT_EQ(GetPropTextByName(&f, "Typ"), "_Float");
  EXPECT_EQ(GetPropTextByName(&f, "TypeAsString"), "float");
  TByteElement b;
  SetPropTextByName(&b, "AsInteger", "258");
  EXPECT_EQ(GetPropTextByName(&b, "Value"), "2");
}

TEST(TypedValues, CreateIntegerListFindsEverySignedInteger) {
  // Digits right after a letter count too, so x7 gives 7, and the minus in front of 3 is taken as
  // its sign.
  std::unique_ptr<TStringElement> s(TStringElement::CreateValue("a 12, -3 x7"));
  std::unique_ptr<TIntegerListElement> list(s->CreateIntegerList());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetInteger(0), 12);
  EXPECT_EQ(list->GetInteger(1), -3);
  EXPECT_EQ(list->GetInteger(2), 7);
  std::unique_ptr<TStringElement> none(TStringElement::CreateValue("abc"));
  // No number found gives null, not an empty list, so callers must check before they use the
  // result.
  EXPECT_EQ(none->CreateIntegerList(), nullptr);
}

}  // namespace
}  // namespace dozizi::framework::typeelement_test
