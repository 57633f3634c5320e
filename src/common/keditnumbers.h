// keditnumbers.h — the number reading of the Enter-as-Tab edit box (ui/kedit.h), apart from Qt.
//
// A text is read with the user's decimal separator (either separator is accepted); an empty text
// reads 0. A text that is not a number is reported to the user as "Chyba doziziu." and reads 0 (or
// empty); nothing else is caught.
#pragma once

#include <string>

namespace dozizi::common {

inline constexpr const char* kKEditNumberError = "Chyba doziziu.";

double KEditAsFloat(const std::string& text);
// The number written in fixed notation with `precision` significant digits and `decimals` places
// and read back (a rounding to `decimals` places).
double KEditAsFloatRound(const std::string& text, int precision, int decimals);
// The fixed-notation text of the number; empty for an empty text or one that is not a number.
std::string KEditAsStringRound(const std::string& text, int precision, int decimals);
// Fixed notation as the edit box writes it: rounded to `precision` significant digits, then written
// with `decimals` places and the user's separator; scientific notation when the whole part has more
// than `precision` digits.
std::string FormatFixedPrecision(double value, int precision, int decimals);

}  // namespace dozizi::common
