// hodnotydane.h — the one reading of a number given as text, whatever route it comes by (an exchange
// file, an LHP 160 record, an SQL column that holds a text, a dBase field, a Paradox field).
//
// Each reading takes exactly what the text says and nothing it does not: a whole number is one
// optional sign and decimal digits (no hexadecimal "0x1A" or "$1A", no fraction "5,0", no exponent); a
// real is one optional sign, digits with at most one decimal point or comma and an optional exponent,
// and a finite double (no "NaN", "Inf", nor a number beyond the largest real). Blanks at both ends do
// not count, and a text of blanks alone is 0. Anything else is nullopt, and the reason of the refusal
// (NeniCeleCislo, NeniReal) is what the route names the value with, with its file or table, row and
// column (ui/hlaseni hodnot: ui::OhlasHodnotu).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dozizi::sys {

// A whole number from `dolni` to `horni`.
std::optional<std::int64_t> CeleCisloDane(std::string_view text, std::int64_t dolni = INT64_MIN,
                                          std::int64_t horni = INT64_MAX);
// A real number.
std::optional<double> RealDane(std::string_view text);

// Why CeleCisloDane refuses the text: "je celé číslo mimo rozsah sloupce (od … do …)" for a whole
// number out of the range, "není celé číslo" for any other text.
std::string ProcNeniCeleCislo(std::string_view text, std::int64_t dolni = INT64_MIN, std::int64_t horni = INT64_MAX);
// Why RealDane refuses the text: "je číslo mimo rozsah reálných čísel" for a number beyond a double,
// "není číslo" for any other text (NaN and infinities among them).
std::string ProcNeniReal(std::string_view text);

// A blank inside a number's text, between two characters that are not blanks ("1 6", "- 5", "12 3"):
// the readings above refuse such a text. The readings of the exchange files, of the LHP 160 records and
// of the number fields of a dBase table, which take a number with its blanks removed (blanks pad a field
// of theirs), take it with its characters joined and name it (ProcSpojenych): one text, named on every
// route.
bool MezeraUvnitr(std::string_view text);
// What became of such a value: "má mezeru uvnitř čísla, jeho znaky jsou spojeny; převzato je 16.".
std::string ProcSpojenych(std::string_view prevzato);

// The reading of a column of digits alone (the fields of an LHP 160 record, the digits-only columns of
// an exchange file): the number its digits give, other characters dropped (0 when none). `Jine`: the
// text held more than digits and blanks (a sign, a letter, a point); `Mimo`: the digits make more than
// `horni`, and the number is 0; `Mezera`: a blank inside its digits joined them (MezeraUvnitr). Each is
// named with the text of ProcCislic.
struct TCteniCislic {
  std::int64_t Cislo = 0;
  bool Jine = false;
  bool Mimo = false;
  bool Mezera = false;
  bool Ohlasit() const { return Jine || Mimo || Mezera; }
};
TCteniCislic CtiCislice(std::string_view text, std::int64_t horni = INT32_MAX);
// What became of a value so read: "nese vedle číslic i jiné znaky, sloupec drží jen číslice; převzato je
// 5.", "má víc číslic, než sloupec drží (nejvýš 2147483647); převzato je 0." or the text of
// ProcSpojenych; "" when it was digits.
std::string ProcCislic(const TCteniCislic& c, std::int64_t horni = INT32_MAX);

}  // namespace dozizi::sys
