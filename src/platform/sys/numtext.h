// numtext.h — strict readers and writers of integer and decimal number texts.
//
// The program reads integers in one syntax everywhere (ini values, property texts, scripts): optional
// leading blanks, an optional "+" or "-", then decimal digits or a hexadecimal number introduced by
// "$", "x", "X", "0x" or "0X"; the value must fit a signed 32-bit integer and nothing may follow it.
// Decimal texts are read with a separator chosen by the caller (the user's, or "." in exchange files).
// None of these routines throws: a text that does not fit the syntax gives nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dozizi::sys {

// The integer text syntax above; nullopt on anything else (empty text, trailing characters, overflow).
std::optional<std::int32_t> ParseInteger(std::string_view text);

// A decimal number: optional blanks, optional sign, digits with at most one `separator` (digits on at
// least one side of it), an optional exponent ("e" or "E", optional sign, digits), optional blanks.
// nullopt on anything else, and on a value that overflows a double.
std::optional<double> ParseDecimal(std::string_view text, char separator);

// Fixed notation with exactly `decimals` digits after `separator` (0–30), rounded half away from zero
// on the decimal value nearest the double; no grouping. Non-finite values give "NAN", "INF" or "-INF".
std::string FormatFixed(double value, int decimals, char separator);

// The shortest text that reads back as the same double, with `separator` in place of ".".
std::string FormatShortest(double value, char separator);

}  // namespace dozizi::sys
