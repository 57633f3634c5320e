/*
 * Checks the helpers that cut tokens out of text, split a name from its value, trim, and turn
 * Booleans and numbers into text and back. The token functions keep no state between calls: each
 * takes a start position counted from 1 and answers where the next call should begin, so a caller
 * walks a text by passing that position back in. Inputs that differ only in their data run from
 * tables through parameterized fixtures. Tests whose result can depend on the user's decimal
 * separator set it through a scope object before they call the helper.
 */
#include "framework/textroutines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/text.h"
#include "support/separatorscope.h"

namespace dozizi::framework::textroutines_test {

namespace {

using TSeparator = dozizi::test::TSeparatorScope;

}  // namespace

TEST(NextToken, WalksAPathWithItsDelimiters) {
  const TCharSet delims = MakeCharSet("().");
  const std::string text = "a . b(c)";
  std::vector<std::pair<std::string, char32_t>> got;
  std::size_t pos = 1;
  for (int i = 0; i < 4; ++i) {
    TToken t = NextToken(text, delims, pos);
    got.emplace_back(t.Token, t.Delimiter);
    pos = t.Next;
  }
  const std::vector<std::pair<std::string, char32_t>> want = {{"a", U'.'}, {"b", U'('}, {"c", U')'}, {"", 0}};
  EXPECT_EQ(got, want);
  // The text has 8 characters and its last delimiter is the 8th, so the third call answers 9. The
  // fourth starts past the end, finds an empty token with delimiter 0 and still moves on by one,
  // to 10.
  EXPECT_EQ(pos, text.size() + 2);
}

TEST(NextToken, EmptyTextKeepsThePosition) {
  TToken t = NextToken("", MakeCharSet("."), 5);
  EXPECT_EQ(t.Token, "");
  EXPECT_EQ(t.Delimiter, 0u);
  // Empty text does not move the position, unlike a start past the end of a text that has
  // characters.
  EXPECT_EQ(t.Next, 5u);
}

TEST(NextToken, PositionsCountCharactersNotBytes) {
  TToken t = NextToken("čá.ž", MakeCharSet("."), 1);
  EXPECT_EQ(t.Token, "čá");
  // The point is the third character, so the next position is 4. Counted in UTF-8 bytes it would
  // be 6, because č and á take two bytes each.
  EXPECT_EQ(t.Next, 4u);
  EXPECT_EQ(NextToken("čá.ž", MakeCharSet("."), t.Next).Token, "ž");
}

TEST(NextToken, RawKeepsBlanksAndTrimmingKeepsTabs) {
  EXPECT_EQ(NextTokenRaw(" a .", MakeCharSet("."), 1).Token, " a ");
  // The length of 5 keeps the zero byte in the text. Trimming takes off the blank in front and the
  // zero byte and blank behind, but stops at the tab; Trim, tested below, removes tabs as well.
  EXPECT_EQ(NextToken(std::string(" \ta\0 ", 5) + ".", MakeCharSet("."), 1).Token, "\ta");
}

TEST(NextTokenQuoted, QuotedSectionProtectsDelimitersOnlyBeforeTheFirstOne) {
  const TCharSet delims = MakeCharSet(".");
  const TCharSet quotes = MakeCharSet("'\"");
  // The point between the quotes is skipped and the one after y ends the token. The quotes stay in
  // the token.
  TToken t = NextTokenQuoted("x'a.b'y.z", delims, quotes, 1);
  EXPECT_EQ(t.Token, "x'a.b'y");
  EXPECT_EQ(t.Delimiter, U'.');
  // After the closing quote, quotes no longer count.
  EXPECT_EQ(NextTokenQuoted("'a.b'c'd.e'.f", delims, quotes, 1).Token, "'a.b'c'd");
  // A quote that is never closed runs to the end.
  t = NextTokenQuoted("'a.b", delims, quotes, 1);
  EXPECT_EQ(t.Token, "'a.b");
  EXPECT_EQ(t.Delimiter, 0u);
  // A quote after the first delimiter protects nothing.
  EXPECT_EQ(NextTokenQuoted("a.'b.c'", delims, quotes, 1).Token, "a");
}

// found is kept apart from right because an empty right side alone is ambiguous: a= has an equals
// sign and novalue has none.
struct SplitCase {
  const char* name;
  std::string text;
  std::string left;
  std::string right;
  bool found;
};

class SplitAtEqualsCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitAtEqualsCases, SplitsAtTheFirstEquals) {
  TSplit s = SplitAtEquals(GetParam().text);
  EXPECT_EQ(s.Name, GetParam().left);
  EXPECT_EQ(s.Value, GetParam().right);
  EXPECT_EQ(s.Found, GetParam().found);
}

// The long case is 279 + 1 + 20 = 300 characters and must come back whole on both sides.
const SplitCase kSplitCases[] = {
    {"trimmed", " key = value ", "key", "value", true},
    {"no_equals", "novalue", "novalue", "", false},
    {"second_equals_in_value", "a=b=c", "a", "b=c", true},
    {"long_text", std::string(279, 'k') + "=" + std::string(20, 'v'), std::string(279, 'k'), std::string(20, 'v'), true},
    {"empty_value", "a=", "a", "", true},
};
INSTANTIATE_TEST_SUITE_P(TextRoutines, SplitAtEqualsCases, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitAtChar, CharacterAtTheEndLeavesTheRightEmpty) {
  TSplit s = SplitAtChar("abc;", U';');
  EXPECT_EQ(s.Name, "abc");
  EXPECT_EQ(s.Value, "");
  EXPECT_TRUE(s.Found);
}

TEST(SplitAtEqualsQuoted, KeepsQuotesInTheName) {
  TSplit s = SplitAtEqualsQuoted("'a=b'=c", MakeCharSet("'"));
  EXPECT_EQ(s.Name, "'a=b'");
  EXPECT_EQ(s.Value, "c");
  EXPECT_TRUE(s.Found);
  // The only equals sign is inside quotes, so nothing is split and the whole text, quotes
  // included, comes back as the name.
  s = SplitAtEqualsQuoted("'a=b'", MakeCharSet("'"));
  EXPECT_EQ(s.Name, "'a=b'");
  EXPECT_FALSE(s.Found);
}

TEST(BooleanTexts, AreEnglishWordsReadByTheirFirstLetter) {
  EXPECT_EQ(BoolToText(true), "TRUE");
  EXPECT_EQ(BoolToText(false), "FALSE");
  EXPECT_TRUE(TextIsTrue("true"));
  EXPECT_TRUE(TextIsTrue("T"));
  EXPECT_FALSE(TextIsTrue(""));
  // Only a leading t counts here. The string element in the typed value tests does read ANO as
  // true.
  EXPECT_FALSE(TextIsTrue("ANO"));
}

TEST(EnsureTPrefix, AddsTAndChangesTheCallersText) {
  std::string a = "Element";
  // The argument is taken by reference and changed in place as well as returned. A lower-case t
  // counts as the prefix, and an empty text stays empty.
  EXPECT_EQ(EnsureTPrefix(a), "TElement");
  EXPECT_EQ(a, "TElement");
  std::string b = "tree";
  EXPECT_EQ(EnsureTPrefix(b), "tree");
  std::string c;
  EXPECT_EQ(EnsureTPrefix(c), "");
}

TEST(SwapFirstSeparator, SwapsOnlyTheFirstOfEither) {
  std::string s = "1,234.5";
  SwapFirstSeparator(s, '.', ',');
  // The comma comes first and turns into a point. The point already in the text stays, so the
  // result holds two of them.
  EXPECT_EQ(s, "1.234.5");
}

struct IntValCase {
  const char* name;
  const char* text;
  std::int32_t value;
};
class StrToIntValCases : public ::testing::TestWithParam<IntValCase> {};
TEST_P(StrToIntValCases, ReadsWhatItCan) { EXPECT_EQ(StrToIntVal(GetParam().text), GetParam().value); }
// The sign survives when the whole text is a number, so -42 stays -42, but -12abc gives 12. A
// number too large for 32 bits gives 0, not the nearest limit.
const IntValCase kIntValCases[] = {
    {"whole", "-42", -42},
    {"hex", "$10", 16},
    {"trailing_letters_drop_sign", "-12abc", 12},
    {"trailing_blank", "7 ", 7},
    {"empty", "", 0},
    {"letters", "abc", 0},
    {"overflow", "99999999999", 0},
};
INSTANTIATE_TEST_SUITE_P(TextRoutines, StrToIntValCases, ::testing::ValuesIn(kIntValCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloatToStrWP, PadsToTheWidthWithTheUsersSeparator) {
  {
    // The inner block ends this scope before the next one sets the point, so the two never
    // overlap.
    TSeparator comma(',');
    EXPECT_EQ(FloatToStrWP(8, 2, 3.14159), "    3,14");
  }
  TSeparator point('.');
  // The width is a minimum: six characters come back whole although only two were asked for.
  EXPECT_EQ(FloatToStrWP(2, 3, -1.5), "-1.500");
}

struct FloatCase {
  const char* name;
  char separator;
  std::string text;
  double value;
  // Needed beside the value, because unreadable text gives 0.0 just as a real zero would.
  bool readable;
};
class StrToFloatAnySepCases : public ::testing::TestWithParam<FloatCase> {};
TEST_P(StrToFloatAnySepCases, ReadsEitherSeparator) {
  TSeparator sep(GetParam().separator);
  EXPECT_DOUBLE_EQ(StrToFloatAnySep(GetParam().text), GetParam().value);
  EXPECT_EQ(IsFloatString(GetParam().text), GetParam().readable);
}
// A second separator makes the text unreadable; it is not taken as a thousands mark. In the long
// cases 123 zeros and 1.25 make exactly 127 characters, as do 126 zeros and 1, so the x falls just
// outside.
const FloatCase kFloatCases[] = {
    {"comma_on_point_locale", '.', "3,5", 3.5, true},
    {"comma_on_comma_locale", ',', "3,5", 3.5, true},
    {"point_on_comma_locale", ',', "3.5", 3.5, true},
    {"exponent", '.', "-1.5e2", -150.0, true},
    {"two_separators", '.', "1,234.5", 0.0, false},
    {"letters", ',', "abc", 0.0, false},
    {"empty", ',', "", 0.0, false},
    // Judged on the first 127 characters: the garbage after them is not seen.
    {"long_text", '.', std::string(123, '0') + "1.25" + std::string(73, 'x'), 1.25, true},
    {"long_text_cut_inside_garbage", '.', std::string(126, '0') + "1x", 1.0, true},
};
INSTANTIATE_TEST_SUITE_P(TextRoutines, StrToFloatAnySepCases, ::testing::ValuesIn(kFloatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Trim, RemovesBlanksAndControlCharactersAtBothEndsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {" \t a  b \r\n", "a  b"},
      {std::string("\0\x01x\x1F", 4), "x"},
      {" Žďár ", "Žďár"},
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},   // a no-break space is not a blank here
      {" \t\r\n", ""},
      {"", ""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(Trim(text), want) << "[" << text << "]";
}

}  // namespace dozizi::framework::textroutines_test
