// coretext_private.h — the number-text readings the element core needs, kept private to the framework
// core (the program-wide string routines live elsewhere in the framework).
//
// Integer syntax: optional leading blanks, an optional sign, decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X"; nothing may follow. Decimal values must fit 32 bits; hexadecimal
// ones up to FFFFFFFF wrap to the signed value.
// Float syntax: optional blanks, sign, digits with one decimal separator, an optional exponent
// (E, sign, digits), optional blanks; at least one digit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dozizi::framework::coretext {

// The whole text read as a 32-bit integer; false when it is not one.
bool TryReadInt(std::string_view s, std::int32_t& value);
// The whole text as an integer when it is one (ok true); otherwise the value of the digits read
// before the first character that does not fit, without the sign (ok false); 0 when none.
std::int32_t ReadIntPrefix(std::string_view s, bool& ok);
// The text as a float with the separator sep; false when it is not one.
bool TryReadFloat(std::string_view s, char sep, double& value);
// The user's separator first, then with the first "." or "," swapped; false when neither reads.
bool TryReadFloatAnySep(std::string_view s, double& value);
double StrToFloatAnySep(std::string_view s);
// Blanks and control characters off both ends.
std::string Trim(std::string_view s);
std::string IntToText(std::int64_t value);

}  // namespace dozizi::framework::coretext
