/*
 * Checks the text, number-reading and rounding helpers, mostly through tables of named cases. Each
 * row pairs an input, or a callable that makes the call, with the result it must give; a
 * parameterized fixture feeds the rows one by one to a single test body, and the row's name
 * becomes part of the test's name. Helpers that fill reference parameters have plain tests after
 * the tables. So do the conversions of real numbers, which repeat the same expectations with comma
 * and with point as the user's decimal separator.
 */
#include "common/texthelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/sys/text.h"
#include "support/separatorscope.h"

namespace dozizi::common::texthelpers_test {

namespace {

using TSeparator = test::TSeparatorScope;

// One text routine applied to one input.
struct TextCase {
  // Ends up in the gtest name, so it must be unique within its table and consist of ASCII letters,
  // digits and underscores only.
  const char* name;
  // A callable and not an input string, because the routines differ in their parameters. It runs
  // inside the test body, so a failure belongs to that one case and not to the building of the
  // table.
  std::function<std::string()> call;
  std::string expected;
};

class TextRoutineCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextRoutineCases, GiveTheExpectedText) { EXPECT_EQ(GetParam().call(), GetParam().expected); }

// Searched characters are char32_t, so a Czech letter of two UTF-8 bytes counts as one: "žá"
// padded to 3 gets one blank, although it already takes four bytes. Parts of a list are numbered
// from 1, and a number past the end gives an empty text. When the searched character is absent,
// the routines that cut before or after it return the whole text. NahradVse does not look again at
// what it has inserted, otherwise "a" to "aa" would never finish.
const TextCase kTextCases[] = {
    {"BezMezer_keeps_tabs", [] { return BezMezer("1 2\t3"); }, "12\t3"},
    {"BezMezerNeboNula_blank", [] { return BezMezerNeboNula("   "); }, "0"},
    {"OdstranZnak_czech", [] { return OdstranZnak("č-č-a", U'č'); }, "--a"},
    {"OdstranKoncovyZnak_one", [] { return OdstranKoncovyZnak("a;;", U';'); }, "a;"},
    {"OdstranKoncovyZnak_empty", [] { return OdstranKoncovyZnak("", U';'); }, ""},
    {"OdstranKoncoveZnaky_all", [] { return OdstranKoncoveZnaky("a;;;", U';'); }, "a"},
    {"JenCislice", [] { return JenCislice(" 1a2-3 "); }, "123"},
    {"JenCisliceNeboNula_none", [] { return JenCisliceNeboNula("abc"); }, "0"},
    {"JenCisliceBezNul", [] { return JenCisliceBezNul("10203"); }, "123"},
    {"JenAlfanumericke_drops_czech", [] { return JenAlfanumericke("Ab č-1"); }, "Ab1"},
    {"NaCeskeCislo", [] { return NaCeskeCislo(" -1.5x "); }, "-1,5"},
    {"NaCeskeCislo_blank", [] { return NaCeskeCislo("   "); }, ""},
    {"DoplnZleva_pads", [] { return DoplnZleva("7", 2, U'0'); }, "07"},
    {"DoplnZleva_never_cuts", [] { return DoplnZleva("123", 2, U'0'); }, "123"},
    {"DoplnZleva_counts_characters", [] { return DoplnZleva("žá", 3, U' '); }, " žá"},
    {"DoplnZprava_pads", [] { return DoplnZprava("ab", 4, U'.'); }, "ab.."},
    {"PredZnakem", [] { return PredZnakem("a.b.c", U'.'); }, "a"},
    {"PredZnakem_absent", [] { return PredZnakem("abc", U'.'); }, "abc"},
    {"ZaZnakem_last", [] { return ZaZnakem("AB.", U'.'); }, ""},
    {"ZaZnakem_absent", [] { return ZaZnakem("AB", U'.'); }, "AB"},
    {"PredPoslednimZnakem_path", [] { return PredPoslednimZnakem("C:\\A\\B\\x.db", U'\\'); }, "C:\\A\\B"},
    {"ZaPoslednimZnakem_path", [] { return ZaPoslednimZnakem("C:\\A\\B\\x.db", U'\\'); }, "x.db"},
    {"PredPoslednimZnakem_absent", [] { return PredPoslednimZnakem("x.db", U'\\'); }, "x.db"},
    {"ZaPoslednimZnakem_absent", [] { return ZaPoslednimZnakem("x.db", U'\\'); }, "x.db"},
    {"ZaPodretezcem", [] { return ZaPodretezcem("PATH=C:\\x", "="); }, "C:\\x"},
    {"ZaPodretezcem_empty_part", [] { return ZaPodretezcem("abc", ""); }, "abc"},
    {"VlozPredPosledniZnak", [] { return VlozPredPosledniZnak("KOPIE.DB", U'.', "01"); }, "KOPIE01.DB"},
    {"VlozPredPosledniZnak_absent", [] { return VlozPredPosledniZnak("KOPIE", U'.', "01"); }, "KOPIE01"},
    {"NahradVse_no_rescan", [] { return NahradVse("aaa", "a", "aa"); }, "aaaaaa"},
    {"NahradVse_empty_searched", [] { return NahradVse("abc", "", "x"); }, "abc"},
    {"NtaCastSeznamu_second", [] { return NtaCastSeznamu("A;B;C", 2); }, "B"},
    {"NtaCastSeznamu_last", [] { return NtaCastSeznamu("A;B;C", 3); }, "C"},
    {"NtaCastSeznamu_beyond", [] { return NtaCastSeznamu("A;B;C", 4); }, ""},
    {"NtaCastSeznamu_single", [] { return NtaCastSeznamu("A", 1); }, "A"},
    {"NtaCastSeznamu_empty_part", [] { return NtaCastSeznamu("A;;C", 2); }, ""},
    {"UnikatniPolozky_example", [] { return UnikatniPolozky(U',', "A, B,A,"); }, "A,B"},
    {"UnikatniPolozky_empty_pieces", [] { return UnikatniPolozky(U';', ";x;;y;x"); }, "x;y"},
    {"UnikatniPolozky_case_sensitive", [] { return UnikatniPolozky(U',', "a,A"); }, "a,A"},
    {"UnikatniPolozky_empty", [] { return UnikatniPolozky(U',', ""); }, ""},
    {"CarkaNaTecku", [] { return CarkaNaTecku("1,5,6"); }, "1.5.6"},
};
// ValuesIn copies the rows. Without the naming lambda gtest would number the cases, and a failure
// would not say which routine it concerns.
INSTANTIATE_TEST_SUITE_P(TextHelpers, TextRoutineCases, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TestCase {
  const char* name;
  std::function<bool()> call;
  bool expected;
};

class TextTestCases : public ::testing::TestWithParam<TestCase> {};

TEST_P(TextTestCases, AnswerAsExpected) { EXPECT_EQ(GetParam().call(), GetParam().expected); }

// Empty input is answered differently by neighbouring routines: JeCislo says no, JenPismena says
// yes. JeVSeznamu compares whole items, so "B" is not found in "A,BB". ShodneNaMista compares
// after rounding: 1.0004 and 1.0001 agree at three places (1.000) and differ at four; a negative
// count is taken as 0, where 1.2 and 0.9 both become 1.
const TestCase kTestCases[] = {
    {"JeCislo_digits", [] { return JeCislo(" 123 "); }, true},
    {"JeCislo_empty", [] { return JeCislo(""); }, false},
    {"JeCislo_sign", [] { return JeCislo("-1"); }, false},
    {"JeCisloSLomitky", [] { return JeCisloSLomitky("12/3"); }, true},
    {"JeCisloSLomitky_letter", [] { return JeCisloSLomitky("12/3a"); }, false},
    {"JenPismena_empty", [] { return JenPismena(""); }, true},
    {"JenPismena_words", [] { return JenPismena("Ab-cd ef"); }, true},
    {"JenPismena_czech", [] { return JenPismena("Žába"); }, false},
    {"JeAnoText_ano", [] { return JeAnoText("ANO"); }, true},
    {"JeAnoText_true", [] { return JeAnoText("TRUE"); }, true},
    {"JeAnoText_lower", [] { return JeAnoText("ano"); }, false},
    {"JeVSeznamu_item", [] { return JeVSeznamu(U',', "B", "A,B,C"); }, true},
    {"JeVSeznamu_part_of_item", [] { return JeVSeznamu(U',', "B", "A,BB"); }, false},
    {"JeVSeznamu_first", [] { return JeVSeznamu(U',', "A", "A,B"); }, true},
    {"ShodneNaMista_three", [] { return ShodneNaMista(3, 1.0004, 1.0001); }, true},
    {"ShodneNaMista_four", [] { return ShodneNaMista(4, 1.0004, 1.0001); }, false},
    {"ShodneNaMista_capped_at_six", [] { return ShodneNaMista(7, 1.00000004, 1.00000001); }, true},
    {"ShodneNaMista_negative_is_zero", [] { return ShodneNaMista(-2, 1.2, 0.9); }, true},
};
INSTANTIATE_TEST_SUITE_P(TextHelpers, TextTestCases, ::testing::ValuesIn(kTestCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
  const char* name;
  const char* text;
  std::int32_t value;
};
class NaCeleCisloCases : public ::testing::TestWithParam<IntCase> {};
TEST_P(NaCeleCisloCases, JoinsTheDigits) { EXPECT_EQ(NaCeleCislo(GetParam().text), GetParam().value); }
// Only digits are used, so the sign and the decimal point vanish: "12.5" gives 125, not 12. A
// value beyond 32 bits gives 0, which the result alone cannot tell from empty text. Leading zeros
// do not count towards that limit, and 2147483647 is still read in full.
const IntCase kIntCases[] = {
    {"minus_dropped", "-12", 12},   {"blank_inside", "1 200", 1200}, {"decimal_point", "12.5", 125},
    {"empty", "", 0},               {"letters", "abc", 0},           {"too_many_digits", "99999999999", 0},
    {"leading_zeros", "000000000000042", 42}, {"max", "2147483647", 2147483647},
};
INSTANTIATE_TEST_SUITE_P(TextHelpers, NaCeleCisloCases, ::testing::ValuesIn(kIntCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundCase {
  const char* name;
  std::function<double()> call;
  double expected;
};
class RoundingCases : public ::testing::TestWithParam<RoundCase> {};
// Compares within a few units in the last place, because results such as 1.23 have no exact binary
// form.
TEST_P(RoundingCases, RoundAsExpected) { EXPECT_DOUBLE_EQ(GetParam().call(), GetParam().expected); }
// The first argument of ZaokrouhliNaRad is a power of ten: 1 rounds to tens, 2 to hundreds, -2 to
// hundredths. It sends halves away from zero (25 to 30, -25 to -30), whereas ZaokrouhliNa2 sends
// them to the even digit; 0.125 is exact in binary, so it is a true half and gives 0.12. Mocnina
// replaces extreme results for a small base: 0.5 to the 200th is 0, and to the -200th is 1e30
// instead of about 1.6e60.
const RoundCase kRoundCases[] = {
    {"ZaokrouhliNaRad_tens_up", [] { return ZaokrouhliNaRad(1, 25); }, 30},
    {"ZaokrouhliNaRad_tens_negative", [] { return ZaokrouhliNaRad(1, -25); }, -30},
    {"ZaokrouhliNaRad_half_away", [] { return ZaokrouhliNaRad(0, 2.5); }, 3},
    {"ZaokrouhliNaRad_hundredths", [] { return ZaokrouhliNaRad(-2, 1.234); }, 1.23},
    {"ZaokrouhliNaRad_below_half", [] { return ZaokrouhliNaRad(2, 1249); }, 1200},
    {"ZaokrouhliNa2_half_even", [] { return ZaokrouhliNa2(0.125); }, 0.12},
    {"ZaokrouhliNa2_plain", [] { return ZaokrouhliNa2(1.006); }, 1.01},
    {"Zaokrouhli6", [] { return Zaokrouhli6(1.23456749); }, 1.234567},
    {"Mocnina_square_of_negative", [] { return Mocnina(-3, 2); }, 9},
    {"Mocnina_by_logarithm", [] { return Mocnina(2, 10); }, 1024},
    {"Mocnina_zero_base", [] { return Mocnina(0, 7); }, 0},
    {"Mocnina_small_base_vanishes", [] { return Mocnina(0.5, 200); }, 0},
    {"Mocnina_small_base", [] { return Mocnina(0.5, 3.0 + 1.0 / 1024); }, 1.0 / std::exp((3.0 + 1.0 / 1024) * std::log(2.0))},
    {"Mocnina_small_base_huge_negative_t", [] { return Mocnina(0.5, -200); }, 1e30},
};
INSTANTIATE_TEST_SUITE_P(TextHelpers, RoundingCases, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(Mocnina, NegativeBaseWithOtherExponentsAnswersZero) {
  // The root of a negative number is not real; the answer must be a plain 0, since a NaN would
  // fail this comparison. The whole exponent 2 works for a negative base, as the table shows with
  // -3 giving 9.
  EXPECT_EQ(Mocnina(-2, 0.5), 0);
}

TEST(RozdelNaDve, SplitsAtTheFirstSeparator) {
  std::string head, tail;
  RozdelNaDve("A;B;C", ";", head, tail);
  EXPECT_EQ(head, "A");
  EXPECT_EQ(tail, "B;C");
  // The same two strings are used again, so the empty tail also proves that the earlier "B;C" was
  // overwritten.
  RozdelNaDve("ABC", ";", head, tail);
  EXPECT_EQ(head, "ABC");
  EXPECT_EQ(tail, "");
}

TEST(RozdelNaSeznam, SplitsAtTheThreeCharacterSeparatorAndKeepsTheLastPiece) {
  // Starts with an old entry to show that the list is replaced, not appended to.
  std::vector<std::string> list = {"old"};
  RozdelNaSeznam(list, "a@$&b@$&");
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", ""}));
  // Empty text still yields one empty piece, so a caller never gets an empty list from it.
  RozdelNaSeznam(list, "");
  EXPECT_EQ(list, (std::vector<std::string>{""}));
}

TEST(NaReal, ReadsEitherSeparatorAndIgnoresSpaces) {
  for (char sep : {',', '.'}) {
    // Lives for one pass of the loop, so each separator is in force for its own checks only.
    TSeparator s(sep);
    EXPECT_DOUBLE_EQ(NaReal("1 234,5"), 1234.5) << sep;
    EXPECT_DOUBLE_EQ(NaReal("1.5"), 1.5) << sep;
    EXPECT_DOUBLE_EQ(NaReal("   "), 0.0) << sep;
    EXPECT_DOUBLE_EQ(NaReal("x"), 0.0) << sep;
  }
}

TEST(RealNaTextSTeckou, WritesAPointWhateverTheUsersSeparator) {
  for (char sep : {',', '.'}) {
    TSeparator s(sep);
    EXPECT_EQ(RealNaTextSTeckou(TFloatFormat::ffFixed, 8, 2, 12.345), "12.35") << sep;
    // The two numbers after the format are significant digits and decimals; trailing zeros are
    // kept to fill the decimals.
    EXPECT_EQ(RealNaTextSTeckou(TFloatFormat::ffFixed, 6, 3, -0.5), "-0.500") << sep;
    // Rounded to the precision first: six significant digits of 1234.5678 are 1234.57.
    EXPECT_EQ(RealNaTextSTeckou(TFloatFormat::ffFixed, 6, 3, 1234.5678), "1234.570") << sep;
    // In the general format the 0 decimals do not cut the fraction: 2.5 stays "2.5".
    EXPECT_EQ(RealNaTextSTeckou(TFloatFormat::ffGeneral, 15, 0, 2.5), "2.5") << sep;
  }
}

}  // namespace dozizi::common::texthelpers_test
