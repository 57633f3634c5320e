/*
 * Checks the routines that turn typed text into pieces of an SQL statement. Each row of one table
 * holds a call and the exact text it must give, and a single test body compares them. Numbers and
 * dates that do not parse whole become null, while text only has its apostrophes doubled.
 */
#include "common/sqlliterals.h"

#include <gtest/gtest.h>

#include <functional>

namespace dozizi::common::sqlliterals_test {

namespace {

struct SqlCase {
  const char* name;
  // The call is wrapped with its argument, so routines can share the table and run only inside the
  // test.
  std::function<std::string()> call;
  std::string expected;
};
class SqlLiteralCases : public ::testing::TestWithParam<SqlCase> {};
TEST_P(SqlLiteralCases, GiveAWellFormedLiteral) { EXPECT_EQ(GetParam().call(), GetParam().expected); }

// For "5.3.2011" the day is padded to 05 and month 3 becomes BŘE, with the quotes included in the
// result. A blank after a dot is accepted, but stray characters in the day, month or year give
// null.
const SqlCase kCases[] = {
    {"number_comma", [] { return CisloProSQL("1,5"); }, "1.5"},
    {"number_empty", [] { return CisloProSQL(""); }, "null"},
    {"number_negative", [] { return CisloProSQL("-12"); }, "-12"},
    {"number_injection", [] { return CisloProSQL("1 or 1=1"); }, "null"},
    {"number_two_commas", [] { return CisloProSQL("1,2,3"); }, "null"},
    {"apostrophes_doubled", [] { return ZdvojApostrofy("O'Neil's"); }, "O''Neil''s"},
    {"apostrophe_at_end", [] { return ZdvojApostrofy("a'"); }, "a''"},
    {"no_apostrophe", [] { return ZdvojApostrofy("abc"); }, "abc"},
    {"only_apostrophes", [] { return ZdvojApostrofy("''"); }, "''''"},
    {"date_example", [] { return DatumProSQL("5.3.2011"); }, "'05-BŘE-2011'"},
    {"date_december", [] { return DatumProSQL("24. 12.1999"); }, "'24-PRO-1999'"},
    {"date_january_padded_month", [] { return DatumProSQL("1.01.2000"); }, "'01-LED-2000'"},
    {"date_month_13", [] { return DatumProSQL("5.13.2011"); }, "null"},
    {"date_no_dots", [] { return DatumProSQL("2011"); }, "null"},
    {"date_one_dot", [] { return DatumProSQL("5.3"); }, "null"},
    {"date_month_not_a_number", [] { return DatumProSQL("5.b.2011"); }, "null"},
    {"date_year_injection", [] { return DatumProSQL("5.3.2011' or '1'='1"); }, "null"},
    {"date_day_injection", [] { return DatumProSQL("5'.3.2011"); }, "null"},
};
INSTANTIATE_TEST_SUITE_P(SqlLiterals, SqlLiteralCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace dozizi::common::sqlliterals_test
