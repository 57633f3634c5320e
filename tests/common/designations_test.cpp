/*
 * Runs the functions that bring designations to their normal form, and those that test or compare
 * codes, through two tables of cases. Each row holds a name, a call without arguments and the
 * expected result, so functions with different signatures share one test body. A last test
 * compares two routes to the normal form of a single part over many short ASCII inputs.
 */
#include "common/designations.h"

#include <gtest/gtest.h>

#include <functional>

namespace dozizi::common::designations_test {

namespace {

struct DesignationCase {
  const char* name;
  // Wraps the whole call with its input, so a row can use any function that ends in a string.
  std::function<std::string()> call;
  std::string expected;
};

class DesignationCases : public ::testing::TestWithParam<DesignationCase> {};

TEST_P(DesignationCases, GiveTheNormalForm) { EXPECT_EQ(GetParam().call(), GetParam().expected); }

// NormalizujOddeleni changes its argument in place, so the wrapper works on its own copy and
// returns it for the table. Numbers are brought to two places here: "5" gives " 5", "5A" gives "
// 5a", while "12" stays as it is. The upper-case "XXX" is kept although "12A" is lower-cased.
std::string Oddeleni(std::string s) {
  NormalizujOddeleni(s);
  return s;
}
// Differs from Oddeleni in the width: "5" becomes the three characters " 5 " instead of " 5".
std::string Oddeleni3(std::string s) {
  NormalizujOddeleni3(s);
  return s;
}
std::string Cast(std::string s) {
  NormalizujCast(s);
  return s;
}

// A part is lower-cased and set in three places by its count of non-blank characters. One is
// centred: "7" gives " 7 ". Two go to the right, "A B" gives " ab", unless the second is a digit,
// when "X1" gives "x1 ". Three keep their blanks, as in "12 3". An empty part stays empty, so
// "1//2" gives " 1 " + "//" + " 2 ". A backslash becomes a slash. Abbreviations instead lose all
// blanks, go to upper case and are filled to three on the right; longer ones are not cut.
const DesignationCase kCases[] = {
    {"Oznaceni_backslash", [] { return NormalizujOznaceni("5\\A"); }, " 5 / a "},
    {"Oznaceni_two_parts", [] { return NormalizujOznaceni("12/3b"); }, "12 / 3b"},
    {"Oznaceni_three_characters", [] { return NormalizujOznaceni("125"); }, "125"},
    {"Oznaceni_empty_part", [] { return NormalizujOznaceni("1//2"); }, " 1 // 2 "},
    {"OznaceniBezNul", [] { return NormalizujOznaceniBezNul("05/1"); }, " 5 / 1 "},
    {"Cast_inner_space", [] { return Cast("A B"); }, " ab"},
    {"Cast_three_kept", [] { return Cast("12 3"); }, "12 3"},
    {"Cast_czech_letter", [] { return Cast("1Č"); }, " 1č"},
    {"Cast_empty", [] { return Cast(""); }, ""},
    {"NormalizovanaCast", [] { return NormalizovanaCast("7"); }, " 7 "},
    {"NormalizovanaCast_digit_second", [] { return NormalizovanaCast("X1"); }, "x1 "},
    {"NormalizovanaCast_czech", [] { return NormalizovanaCast("Ž"); }, " ž "},
    {"Oznaceni_inner_spaces", [] { return NormalizujOznaceni(" A b C/ 7 "); }, " a b c/ 7 "},
    {"Oznaceni_czech_part", [] { return NormalizujOznaceni("Č\\1"); }, " č / 1 "},
    {"Oznaceni_empty", [] { return NormalizujOznaceni(""); }, ""},
    {"CastBezNuly_zero", [] { return NormalizujCastBezNuly("05"); }, " 5 "},
    {"CastBezNuly_empty", [] { return NormalizujCastBezNuly(""); }, " "},
    {"DalsiPismeno_two_digits", [] { return DalsiPismeno("12"); }, "12a"},
    {"DalsiPismeno_one_digit", [] { return DalsiPismeno("5"); }, " 5a"},
    {"DalsiPismeno_letter", [] { return DalsiPismeno("12a"); }, "12b"},
    {"DalsiPismeno_z", [] { return DalsiPismeno("12z"); }, "12za"},
    {"DalsiPismeno_path", [] { return DalsiPismeno("1/2"); }, " 1 / 2a"},
    {"Oddeleni_lower", [] { return Oddeleni("xxx"); }, "xxx"},
    {"Oddeleni_XXX_kept", [] { return Oddeleni("XXX"); }, "XXX"},
    {"Oddeleni_three", [] { return Oddeleni("12A"); }, "12a"},
    {"Oddeleni_one", [] { return Oddeleni("5"); }, " 5"},
    {"Oddeleni_digit_letter", [] { return Oddeleni("5A"); }, " 5a"},
    {"Oddeleni_two_digits_kept", [] { return Oddeleni("12"); }, "12"},
    {"Oddeleni3_pads", [] { return Oddeleni3("5"); }, " 5 "},
    {"Zkratka_one", [] { return NormalizovanaZkratka("s"); }, "S  "},
    {"Zkratka_two", [] { return NormalizovanaZkratka(" bo"); }, "BO "},
    {"Zkratka_empty", [] { return NormalizovanaZkratka(""); }, "   "},
    {"Zkratka_czech", [] { return NormalizovanaZkratka("ž"); }, "Ž  "},
    {"Zkratka_inner_blanks_dropped", [] { return NormalizovanaZkratka(" d b1 "); }, "DB1"},
    {"Zkratka_longer_kept_whole", [] { return NormalizovanaZkratka("ab cd_z"); }, "ABCD_Z"},
    {"Zkratka_blanks_only", [] { return NormalizovanaZkratka("    "); }, "   "},
    {"Zkratka_czech_with_blanks", [] { return NormalizovanaZkratka("ž b"); }, "ŽB "},
};
// The row name becomes part of the test name, so it must be unique in the table and made of ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Designations, DesignationCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CodeCase {
  const char* name;
  // Same arrangement as DesignationCase, for functions that answer true or false.
  std::function<bool()> call;
  bool expected;
};
class CodeCases : public ::testing::TestWithParam<CodeCase> {};
TEST_P(CodeCases, AnswerAsExpected) { EXPECT_EQ(GetParam().call(), GetParam().expected); }
// JeKodVetsi compares as text after removing blanks: "10" is not greater than "9" because '1'
// sorts before '9', and for the same reason " 9" is greater than "10 ". An empty second code is
// below "5". JeKodLT ignores blanks but insists on the upper-case letter and refuses a fourth
// character. The designation tests accept the normal form alone: in " 5 /5" the second part lacks
// its padding, so the whole is refused, while a slash at the end is allowed.
const CodeCase kCodeCases[] = {
    {"JeKodVetsi_both_zero", [] { return JeKodVetsi("0", "0"); }, false},
    {"JeKodVetsi_a_empty", [] { return JeKodVetsi("", "1"); }, false},
    {"JeKodVetsi_b_empty", [] { return JeKodVetsi("5", ""); }, true},
    {"JeKodVetsi_text_order", [] { return JeKodVetsi("10", "9"); }, false},
    {"JeKodVetsi_b_zero", [] { return JeKodVetsi("1", "0"); }, true},
    {"JeKodVetsi_spaces_removed", [] { return JeKodVetsi(" 9", "10 "); }, true},
    {"JeKodLT_valid", [] { return JeKodLT(" 3K 1"); }, true},
    {"JeKodLT_lower_letter", [] { return JeKodLT("3k1"); }, false},
    {"JeKodLT_long", [] { return JeKodLT("3K12"); }, false},
    {"JeCastOznaceni_centred", [] { return JeCastOznaceni(" 5 "); }, true},
    {"JeCastOznaceni_letter", [] { return JeCastOznaceni("12a"); }, true},
    {"JeCastOznaceni_upper", [] { return JeCastOznaceni("12A"); }, false},
    {"JeCeleOznaceni_trailing_slash", [] { return JeCeleOznaceni(" 5 /12a/"); }, true},
    {"JeCeleOznaceni_empty", [] { return JeCeleOznaceni(""); }, false},
    {"JeCeleOznaceni_bad_part", [] { return JeCeleOznaceni(" 5 /5"); }, false},
};
// The prefix may repeat the one used above because the fixture name also enters the full test
// name.
INSTANTIATE_TEST_SUITE_P(Designations, CodeCases, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A part of plain ASCII characters (every designation a store reads) is normalised on its bytes; it
// must answer what the route through the characters answers, for every count of non-blank characters
// and the characters just outside A–Z.
TEST(NormalizovanaCastAscii, AnswersAsTheRouteThroughCharacters) {
  // '@' and '[' stand directly before 'A' and after 'Z', '`' and '{' directly around a–z; a range
  // check that is off by one would change them. The rest mixes blanks, digits and both letter
  // cases for zero to three characters, and "A\tB" adds a tab inside a part.
  const char* const casti[] = {"",     " ",    "   ",  "7",     " 7",   "7 ",    "  7  ", "A",   "a",
                               "x1",   "X1",   "1x",   "1X",    "AB",   "ab",    " A B",  "12",  "1 2",
                               "12 3", "ABC",  "aBcD", " a b c", "A\tB", "a1",   "Z9",    "9 ",  "@",
                               "[",    "`",    "{",    "@[",    "Z[",   "A B C", "0",     "00",  "0a"};
  for (const char* c : casti) {
    // NormalizujCast works in place, so it gets a copy and its result serves as the expected
    // value.
    std::string pres = c;
    NormalizujCast(pres);
    // The quotes make leading and trailing blanks visible in a failure message.
    EXPECT_EQ(NormalizovanaCast(c), pres) << '"' << c << '"';
  }
}

}  // namespace

}  // namespace dozizi::common::designations_test
