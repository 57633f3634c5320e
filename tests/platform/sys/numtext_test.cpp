/*
 * Checks reading integers and decimals from text and writing doubles as text, with the decimal
 * separator passed in by the caller. Tables of cases drive the parameterized tests, each row
 * running as a test of its own, and a plain test covers the shortest form. Refused text is
 * expected as an empty optional, so a failed parse can't pass for zero.
 */
#include "platform/sys/numtext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dozizi::sys::numtext_test {

namespace {

struct IntCase {
  const char* name;
  const char* text;
  std::optional<std::int32_t> value;
};

class ParseIntegerCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntegerCases, FollowsTheIntegerSyntax) {
  EXPECT_EQ(sys::ParseInteger(GetParam().text), GetParam().value);
}

// Hex digits fill the 32 bits as they stand, so $FFFFFFFF is -1, while decimal 2147483648 is one
// past the largest value and is refused. Blanks may lead but not trail.
const IntCase kIntCases[] = {
    {"plain", "42", 42},
    {"leading_blanks", "   7", 7},
    {"plus", "+8", 8},
    {"minus", "-12", -12},
    {"dollar_hex", "$1F", 31},
    {"x_hex", "x10", 16},
    {"upper_x_hex", "X10", 16},
    {"zero_x_hex", "0xff", 255},
    {"hex_all_bits", "$FFFFFFFF", -1},
    {"max", "2147483647", 2147483647},
    {"min", "-2147483648", INT32_MIN},
    {"too_big", "2147483648", std::nullopt},
    {"trailing_blank", "5 ", std::nullopt},
    {"trailing_letters", "12abc", std::nullopt},
    {"empty", "", std::nullopt},
    {"sign_only", "-", std::nullopt},
    {"hex_prefix_only", "$", std::nullopt},
    {"decimal_point", "1.5", std::nullopt},
};
// The row's name becomes part of the test's name, so it must be unique within the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(NumText, ParseIntegerCases, ::testing::ValuesIn(kIntCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DecCase {
  const char* name;
  const char* text;
  char separator;
  std::optional<double> value;
};

class ParseDecimalCases : public ::testing::TestWithParam<DecCase> {};

TEST_P(ParseDecimalCases, ReadsWithTheGivenSeparator) {
  EXPECT_EQ(sys::ParseDecimal(GetParam().text, GetParam().separator), GetParam().value);
}

// Unlike integers, decimals may have blanks after them. Digits may be absent on one side of the
// separator, but not on both.
const DecCase kDecCases[] = {
    {"comma", "3,5", ',', 3.5},
    {"point", "3.5", '.', 3.5},
    {"other_separator", "3.5", ',', std::nullopt},
    {"negative", "-0,25", ',', -0.25},
    {"plus_sign", "+2", '.', 2.0},
    {"no_integer_digits", ".5", '.', 0.5},
    {"no_fraction_digits", "5.", '.', 5.0},
    {"exponent", "1.5e3", '.', 1500.0},
    {"bad_exponent", "1e", '.', std::nullopt},
    {"blanks_around", "  4.0  ", '.', 4.0},
    {"separator_only", ".", '.', std::nullopt},
    {"two_separators", "1.2.3", '.', std::nullopt},
    {"letters", "abc", '.', std::nullopt},
    {"empty", "", '.', std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(NumText, ParseDecimalCases, ::testing::ValuesIn(kDecCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FixedCase {
  const char* name;
  double value;
  int decimals;
  char separator;
  const char* text;
};

class FormatFixedCases : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedCases, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(sys::FormatFixed(GetParam().value, GetParam().decimals, GetParam().separator), GetParam().text);
}

// The double nearest 2.675 lies just below it, so rounding its exact binary value would give 2.67;
// 2.68 comes from rounding the decimal as written. A negative value that rounds to zero loses its
// minus sign.
const FixedCase kFixedCases[] = {
    {"pi_comma", 3.14159, 2, ',', "3,14"},
    {"decimal_half", 2.675, 2, '.', "2.68"},
    {"negative_half", -2.5, 0, '.', "-3"},
    {"carry", 9.999, 2, '.', "10.00"},
    {"small", 0.004, 2, '.', "0.00"},
    {"negative_rounds_to_zero", -0.004, 2, '.', "0.00"},
    {"zero_decimals", 1234.4, 0, '.', "1234"},
    {"large", 1.0e12, 1, '.', "1000000000000.0"},
    {"tiny_below_place", 1e-20, 3, '.', "0.000"},
};
INSTANTIATE_TEST_SUITE_P(NumText, FormatFixedCases, ::testing::ValuesIn(kFixedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(FormatShortest, RoundTripsWithTheSeparator) {
  EXPECT_EQ(sys::FormatShortest(12.25, ','), "12,25");
  EXPECT_EQ(sys::FormatShortest(0.1, '.'), "0.1");
  // Compared exactly, so the text must carry enough digits to give back the same double.
  EXPECT_EQ(sys::ParseDecimal(sys::FormatShortest(1.0 / 3.0, ','), ','), 1.0 / 3.0);
}

}  // namespace dozizi::sys::numtext_test
