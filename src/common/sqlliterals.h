// sqlliterals.h — values as literals of SQL text for the Oracle and Paradox stores.
//
// Every result is a complete literal that cannot end the statement it is put into: a text literal has
// its apostrophes doubled, a number or date literal that is not well formed becomes "null". Prefer bound
// values where the statement allows them; these serve the statements whose text is built whole.
#pragma once

#include <string>
#include <string_view>

namespace dozizi::common {

// "null" for an empty text; otherwise the number with "," turned into "."; "null" as well when the
// result is not a plain decimal number (optional sign, digits, one ".", optional exponent).
std::string CisloProSQL(std::string_view number);

// Every apostrophe doubled, for use between apostrophes.
std::string ZdvojApostrofy(std::string_view text);

// "day.month.year" as an Oracle date literal with the Czech month abbreviation, for 5.3.2011
// "'05-BŘE-2011'"; "null" when the text has no two dots, the month is not a number from 1 to 12,
// or the day or year is not made of digits.
std::string DatumProSQL(std::string_view date);

}  // namespace dozizi::common
