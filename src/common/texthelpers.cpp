// texthelpers.cpp — text and number routines of the helper library.
#include "common/texthelpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "framework/textroutines.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::common {
namespace {

using sys::Utf8Decode;
using sys::Utf8Encode;

// ASCII digits only, so digits of other scripts count as ordinary characters in the filters and
// tests built on this.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// Cuts by code point. Tabs, line ends and other control characters go along with spaces, while a
// no-break space (U+00A0) stays. The b < e and e > b tests keep a text made up of blanks from
// running out of range; it comes back empty.
std::u32string TrimU(std::u32string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && s[b] <= 32) ++b;
  while (e > b && s[e - 1] <= 32) --e;
  return std::u32string(s.substr(b, e - b));
}

// Works on decoded characters, so a multi-byte character is kept or dropped whole, and the kept
// ones stay in their order.
template <typename Keep>
std::string Filter(std::u32string_view s, Keep keep) {
  std::u32string out;
  for (char32_t c : s) {
    if (keep(c)) out.push_back(c);
  }
  return Utf8Encode(out);
}

// `value` as printf's "%.14e" writes it, ended by a NUL.
void FormatE14(double value, char (&buf)[64]) {
  *std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14).ptr = '\0';
}

// Rounds to `precision` significant decimal digits, halves away from zero on the value's 15-digit
// decimal form (so 2.675 stays the 2.675 it was written as).
double RoundSignificant(double value, int precision) {
  // Infinity and NaN must leave here: their text has no 'e', and the digit loop below stops only
  // at one.
  if (value == 0 || !std::isfinite(value)) return value;
  // FormatE14 yields 15 significant digits, so a higher precision would have no digits to work on,
  // and one below 1 would leave no leading digit.
  if (precision < 1) precision = 1;
  if (precision > 15) precision = 15;
  char buf[64];
  // For 2.675 at precision 3 the buffer holds "2.67500000000000e+00": mant is "267500000000000",
  // kept is "267" and the next digit, 5, raises it to "268", giving 2.68. The sign is set aside
  // here and restored at the end, which makes halves round away from zero on both sides.
  FormatE14(std::fabs(value), buf);
  std::string mant;
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (IsDigit(static_cast<unsigned char>(*p))) mant.push_back(*p);
  }
  int exp10 = std::atoi(p + 1);
  std::string kept = mant.substr(0, static_cast<std::size_t>(precision));
  if (static_cast<std::size_t>(precision) < mant.size() && mant[static_cast<std::size_t>(precision)] >= '5') {
    // The carry runs left over nines. For 9.996 at precision 3, kept "999" turns into "000" and k
    // drops to -1, so a 1 goes in front, the surplus last zero is cut and the exponent rises:
    // "100" with exponent 1, which is 10.
    int k = precision - 1;
    while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
    if (k >= 0) {
      ++kept[static_cast<std::size_t>(k)];
    } else {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exp10;
    }
  }
  // At precision 1 nothing follows the point, as in "3.e0", which strtod still reads as 3.
  const std::string text = kept.substr(0, 1) + "." + kept.substr(1) + "e" + std::to_string(exp10);
  const double r = std::strtod(text.c_str(), nullptr);
  return value < 0 ? -r : r;
}

// Digits (without trailing zeros) and decimal exponent of a value already rounded to <= 15 digits.
void DecimalDigits(double value, std::string& digits, int& exp10) {
  // The value must be finite, as the loop below ends only at the 'e'. The sign is dropped, so
  // callers add their own. Zero gives the single digit "0" with exponent 0, since the trimming of
  // trailing zeros leaves at least one digit.
  char buf[64];
  FormatE14(std::fabs(value), buf);
  digits.clear();
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (IsDigit(static_cast<unsigned char>(*p))) digits.push_back(*p);
  }
  exp10 = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Writes the digits with one before the separator. -1250000 with minExpDigits 4 and a comma gives
// "-1,25E0006": the exponent is padded with zeros to that many digits, and a positive one gets no
// plus sign. With minExpDigits 0 it is left unpadded.
std::string Scientific(double value, int minExpDigits, char sep) {
  std::string digits;
  int exp10 = 0;
  DecimalDigits(value, digits, exp10);
  std::string out = value < 0 ? "-" : "";
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += std::string(1, sep) + digits.substr(1);
  std::string e = std::to_string(std::abs(exp10));
  while (static_cast<int>(e.size()) < minExpDigits) e.insert(0, "0");
  out += "E" + std::string(exp10 < 0 ? "-" : "") + e;
  return out;
}

}  // namespace

std::string Trimmed(std::string_view text) {
  // ASCII text decodes to itself: its bytes are trimmed as they are (the importers trim every value).
  if (sys::IsAscii(text)) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return std::string(text.substr(b, e - b));
  }
  return Utf8Encode(TrimU(Utf8Decode(text)));
}

// Goes byte by byte without decoding, because in UTF-8 the byte of a space is never part of a
// longer character. Tabs and no-break spaces stay.
std::string BezMezer(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

// An empty text or one of spaces alone becomes "0", so the result is never empty.
std::string BezMezerNeboNula(std::string_view text) {
  std::string s = BezMezer(text);
  if (s.empty()) s = "0";
  return s;
}

std::string OdstranZnak(std::string_view text, char32_t c) {
  return Filter(Utf8Decode(text), [c](char32_t x) { return x != c; });
}

// Removes at most one character: "12,," becomes "12,". OdstranKoncoveZnaky removes the whole run.
std::string OdstranKoncovyZnak(std::string_view text, char32_t c) {
  std::u32string t = Utf8Decode(text);
  if (!t.empty() && t.back() == c) t.pop_back();
  return Utf8Encode(t);
}

// A text made up of c alone ends up empty; a c followed by any other character stays.
std::string OdstranKoncoveZnaky(std::string_view text, char32_t c) {
  std::u32string t = Utf8Decode(text);
  while (!t.empty() && t.back() == c) t.pop_back();
  return Utf8Encode(t);
}

// Signs and decimal marks go too, so "-1,5" becomes "15". Without any digit the result is empty,
// where JenCisliceNeboNula gives "0".
std::string JenCislice(std::string_view text) { return Filter(TrimU(Utf8Decode(text)), IsDigit); }

std::string JenCisliceNeboNula(std::string_view text) {
  // A digit is one byte, and no byte of a longer UTF-8 sequence (nor of a broken one) is a digit.
  std::string s;
  for (const char c : text)
    if (c >= '0' && c <= '9') s.push_back(c);
  if (s.empty()) s = "0";
  return s;
}

// Drops zeros at every place, not just leading ones: "1050" becomes "15".
std::string JenCisliceBezNul(std::string_view text) {
  return Filter(TrimU(Utf8Decode(text)), [](char32_t c) { return c >= U'1' && c <= U'9'; });
}

// Accented letters are outside the ASCII test and are dropped with the punctuation: "Žár 12"
// becomes "r12".
std::string JenAlfanumericke(std::string_view text) {
  return Filter(Utf8Decode(text), [](char32_t c) { return IsDigit(c) || IsAsciiLetter(c); });
}

// Filters without checking that a number results: "1.234,50 Kč" becomes "1,234,50", and a minus is
// kept wherever it stands.
std::string NaCeskeCislo(std::string_view text) {
  std::u32string out;
  for (char32_t c : TrimU(Utf8Decode(text))) {
    // The dot has to be turned into a comma before the test below, which would otherwise drop it.
    if (c == U'.') c = U',';
    if (IsDigit(c) || c == U',' || c == U'-') out.push_back(c);
  }
  return Utf8Encode(out);
}

// True for unsigned whole numbers of any length. A sign, a decimal mark, an inner space or an
// empty text makes it false.
bool JeCislo(std::string_view text) {
  const std::u32string t = TrimU(Utf8Decode(text));
  if (t.empty()) return false;
  for (char32_t c : t) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Slashes may stand anywhere and in any number; their position is not checked.
bool JeCisloSLomitky(std::string_view text) {
  const std::u32string t = TrimU(Utf8Decode(text));
  if (t.empty()) return false;
  for (char32_t c : t) {
    if (!IsDigit(c) && c != U'/') return false;
  }
  return true;
}

// An empty or blank text passes, unlike in JeCislo. Accented letters fail.
bool JenPismena(std::string_view text) {
  for (char32_t c : TrimU(Utf8Decode(text))) {
    if (!IsAsciiLetter(c) && c != U' ' && c != U'-') return false;
  }
  return true;
}

// Looks at the first byte alone, with no trimming and no change of case: "Ano" and "True" pass,
// "ano" and " Ano" do not.
bool JeAnoText(std::string_view text) { return !text.empty() && (text[0] == 'A' || text[0] == 'T'); }

// Separators are put around both texts so that only whole items match: ";1;" is not found in
// ";12;13;". The comparison is exact in case and spaces. An empty item is found in an empty list,
// and an item that itself contains separators matches a run of neighbouring items.
bool JeVSeznamu(char32_t separator, std::string_view item, std::string_view list) {
  std::string sep;
  sys::Utf8Append(sep, separator);
  const std::string wanted = sep + std::string(item) + sep;
  const std::string within = sep + std::string(list) + sep;
  return within.find(wanted) != std::string::npos;
}

// The width counts characters, not bytes, and a text that already reaches it is returned uncut.
// "7" to width 3 with '0' gives "007".
std::string DoplnZleva(std::string_view text, int width, char32_t fill) {
  const auto len = static_cast<int>(sys::Utf8Length(text));
  std::string out;
  for (int i = len; i < width; ++i) sys::Utf8Append(out, fill);
  out += text;
  return out;
}

std::string DoplnZprava(std::string_view text, int width, char32_t fill) {
  std::string out(text);
  for (int i = static_cast<int>(sys::Utf8Length(text)); i < width; ++i) sys::Utf8Append(out, fill);
  return out;
}

// In the four cuts by a character, a text without c comes back whole, so the "before" and "after"
// halves are then equal. For "a-b-c" and '-', this one gives "a", ZaZnakem "b-c",
// PredPoslednimZnakem "a-b" and ZaPoslednimZnakem "c".
std::string PredZnakem(std::string_view text, char32_t c) {
  const std::u32string t = Utf8Decode(text);
  // The position counts characters of the decoded text, so the cut must be made on t and not on
  // the bytes of text.
  const std::size_t at = t.find(c);
  return at == std::u32string::npos ? std::string(text) : Utf8Encode(std::u32string_view(t).substr(0, at));
}

std::string ZaZnakem(std::string_view text, char32_t c) {
  const std::u32string t = Utf8Decode(text);
  const std::size_t at = t.find(c);
  // When c is the last character, at + 1 equals the length and the result is empty.
  return at == std::u32string::npos ? std::string(text) : Utf8Encode(std::u32string_view(t).substr(at + 1));
}

std::string PredPoslednimZnakem(std::string_view text, char32_t c) {
  const std::u32string t = Utf8Decode(text);
  const std::size_t at = t.rfind(c);
  return at == std::u32string::npos ? std::string(text) : Utf8Encode(std::u32string_view(t).substr(0, at));
}

std::string ZaPoslednimZnakem(std::string_view text, char32_t c) {
  const std::u32string t = Utf8Decode(text);
  const std::size_t at = t.rfind(c);
  return at == std::u32string::npos ? std::string(text) : Utf8Encode(std::u32string_view(t).substr(at + 1));
}

// Cuts after the first occurrence. A text without part, or an empty part, gives the whole text
// back.
std::string ZaPodretezcem(std::string_view text, std::string_view part) {
  if (part.empty()) return std::string(text);
  const std::size_t at = text.find(part);
  return at == std::string_view::npos ? std::string(text) : std::string(text.substr(at + part.size()));
}

// Splits at the first separator. An empty tail can mean either that the separator is absent or
// that it ends the text; a caller who needs to tell these apart must search for it first, as
// UnikatniPolozky does.
void RozdelNaDve(std::string_view text, std::string_view separator, std::string& head, std::string& tail) {
  const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
  if (at == std::string_view::npos) {
    head = std::string(text);
    tail.clear();
    return;
  }
  // head is written while text is still needed for tail, so text must not view the storage of
  // head.
  head = std::string(text.substr(0, at));
  tail = std::string(text.substr(at + separator.size()));
}

// "foto.v1.jpg" with '.' and "_a" gives "foto.v1_a.jpg". Without c the insertion goes to the end.
std::string VlozPredPosledniZnak(std::string_view text, char32_t c, std::string_view insertion) {
  const std::u32string t = Utf8Decode(text);
  const std::size_t at = t.rfind(c);
  if (at == std::u32string::npos) return std::string(text) + std::string(insertion);
  return Utf8Encode(std::u32string_view(t).substr(0, at)) + std::string(insertion) +
         Utf8Encode(std::u32string_view(t).substr(at));
}

std::string NahradVse(std::string_view text, std::string_view searched, std::string_view replacement) {
  // An empty pattern would match at the same place again and again, and the loop below would not
  // end.
  if (searched.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(searched); at != std::string_view::npos; at = text.find(searched, from)) {
    out += text.substr(from, at - from);
    out += replacement;
    // The search goes on in the source text behind the match, so replacements are not searched
    // again: "aaa" with "aa" replaced by "a" gives "aa".
    from = at + searched.size();
  }
  out += text.substr(from);
  return out;
}

// Parts are numbered from 1. An empty part and one beyond the end both give an empty text: "a;;c"
// does so for n = 2 and for n = 4.
std::string NtaCastSeznamu(std::string_view text, int n) {
  if (n < 1) return {};
  std::size_t from = 0;
  for (int part = 1; part < n; ++part) {
    const std::size_t at = text.find(';', from);
    if (at == std::string_view::npos) return {};
    from = at + 1;
  }
  const std::size_t end = text.find(';', from);
  return std::string(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

// n separators give n + 1 items, empty ones included, so an empty text gives one empty item. The
// list is cleared first, so text must not view one of its strings.
void RozdelNaSeznam(std::vector<std::string>& list, std::string_view text) {
  static constexpr std::string_view kSeparator = "@$&";
  list.clear();
  std::size_t from = 0;
  for (std::size_t at = text.find(kSeparator); at != std::string_view::npos; at = text.find(kSeparator, from)) {
    list.emplace_back(text.substr(from, at - from));
    from = at + kSeparator.size();
  }
  list.emplace_back(text.substr(from));
}

// Keeps the first occurrence of each item in the order of the list, compared and returned without
// spaces. "a; b;a;" with ';' gives "a;b".
std::string UnikatniPolozky(char32_t separator, std::string_view list) {
  if (list.empty()) return {};
  std::string sep;
  sys::Utf8Append(sep, separator);
  std::string rest(list);
  if (rest.size() >= sep.size() && rest.compare(rest.size() - sep.size(), sep.size(), sep) == 0) {
    rest.erase(rest.size() - sep.size());
  }
  std::vector<std::string> items;
  std::string head;
  std::string tail;
  bool more = true;
  while (more) {
    // Must be asked before the split: afterwards an empty tail would not show whether a last item
    // is still to come.
    more = rest.find(sep) != std::string::npos;
    RozdelNaDve(rest, sep, head, tail);
    std::string item = BezMezer(head);
    // An empty item is marked as already seen, which keeps it out of the result.
    bool seen = item.empty();
    for (const auto& it : items) seen = seen || it == item;
    if (!seen) items.push_back(std::move(item));
    rest = tail;
  }
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += sep;
    out += items[i];
  }
  return out;
}

// Gathers all the digits and skips everything else, signs and decimal marks included: "-12" gives
// 12 and "1,5" gives 15. No digits give 0, and so does a number above 2147483647.
std::int32_t NaCeleCislo(std::string_view text) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    value = value * 10 + (c - '0');
    // Tested after every digit, so the 64-bit value itself cannot overflow however long the text
    // is.
    if (value > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(value);
}

// Spaces go first, so a number grouped as "1 234,5" reaches the conversion in one piece. A blank
// text counts as 0.
double NaReal(std::string_view text) {
  const std::string s = BezMezer(text);
  return s.empty() ? 0.0 : framework::StrToFloatAnySep(s);
}

std::string RealNaTextSTeckou(TFloatFormat format, int precision, int digits, double value) {
  const char sep = sys::DecimalSeparator();
  std::string out;
  // DecimalDigits cannot take infinity or NaN, so these bypass the rounding.
  if (!std::isfinite(value)) {
    out = sys::FormatFixed(value, 0, sep);
  } else {
    const double r = RoundSignificant(value, precision);
    std::string ds;
    int exp10 = 0;
    DecimalDigits(r, ds, exp10);
    // The same limits as in RoundSignificant, so the choice of form below agrees with the digits
    // really kept.
    const int p = precision < 1 ? 1 : (precision > 15 ? 15 : precision);
    if (format == TFloatFormat::ffFixed) {
      // An exponent of p or more means more integer digits than the precision keeps: 123456 at
      // precision 3 rounds to 123000, exponent 5, and is written "1.23E5".
      out = (r != 0 && exp10 >= p) ? Scientific(r, 0, sep) : sys::FormatFixed(r, digits, sep);
    } else if (r != 0 && (exp10 >= p || exp10 < -5)) {
      // In this form digits is the least number of exponent digits, not of decimals: 1.5e20 with
      // digits 4 gives "1.5E0020".
      out = Scientific(r, digits, sep);
    } else {
      // Just enough decimals to show every kept digit. 0.0125 has digits "125" and exponent -2, so
      // 3 - 1 + 2 = 4 decimals; 1200 has "12" and exponent 3, which gives -2 and is raised to 0.
      out = sys::FormatFixed(r, std::max(0, static_cast<int>(ds.size()) - 1 - exp10), sep);
    }
  }
  // The number was written with the system's decimal separator; a comma is turned into a dot here,
  // whichever form was chosen.
  const std::size_t comma = out.find(',');
  if (comma != std::string::npos) out[comma] = '.';
  return out;
}

std::string CarkaNaTecku(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == ',') c = '.';
  }
  return out;
}

// Compares the rounded values, not the distance between them. At 2 decimals 0.996 and 1.004 agree
// (both 100), while 1.004 and 1.006 differ (100 and 101). The decimals are held within 0 to 6, and
// NaN equals nothing.
bool ShodneNaMista(int decimals, double a, double b) {
  if (decimals > 6) decimals = 6;
  if (decimals < 0) decimals = 0;
  const double f = std::pow(10.0, decimals);
  return std::nearbyint(a * f) == std::nearbyint(b * f);
}

// A real so large that its product for a rounding lies beyond the largest real has no digit at the
// place rounded to: it stays as it is, never the infinity the product gives.
double Zaokrouhli6(double value) {
  const double r = std::nearbyint(value * 1e6) / 1e6;
  return std::isfinite(r) || !std::isfinite(value) ? r : value;
}

// Halves go to the even neighbour: 0.125 gives 12.5, then 12, then 0.12. An overflowing product
// returns the value unchanged, as in Zaokrouhli6.
double ZaokrouhliNa2(double value) {
  const double r = std::nearbyint(value * 100.0) / 100.0;
  return std::isfinite(r) || !std::isfinite(value) ? r : value;
}

// The exponent is the power of ten rounded to: 2 turns 1250 into 1300, and -2 turns 0.125 into
// 0.13. Slightly more than a half is added before the cut, so a half that the division left a hair
// too low still moves away from zero.
double ZaokrouhliNaRad(std::int8_t exponent, double value) {
  const double u = std::pow(10.0, exponent);
  const double r = value >= 0 ? u * std::trunc(value / u + 0.50000001) : u * std::trunc(value / u - 0.500000001);
  return std::isfinite(r) || !std::isfinite(value) ? r : value;
}

double Mocnina(double base, double exponent) {
  // Whole exponents from 2 to 5 are multiplied out, which also serves negative bases: -2 to the
  // third is -8.
  if (exponent == 2) return base * base;
  if (exponent == 3) return base * base * base;
  if (exponent == 4) return base * base * base * base;
  if (exponent == 5) return base * base * base * base * base;
  if (base > 1) return std::exp(exponent * std::log(base));
  // The logarithm below cannot take a zero base; the answer is 0 for every exponent that gets this
  // far, 0 included.
  if (base == 0) return 0;
  // A negative base has no real power for other exponents; the models that call this only reach it
  // where a fitted term runs below its origin, and 0 is the answer there.
  if (base < 0 || std::isnan(base)) return 0;
  // Bases above 0 and up to 1 remain. The logarithm of the reciprocal is not negative, so t has
  // the sign of the exponent. The two limits replace extreme results: 0.5 to the 200th has t of
  // about 138.6 and gives 0, 0.5 to the -120th has about -83.2 and gives 1e30.
  const double t = exponent * std::log(1.0 / base);
  if (t > 80) return 0;
  if (t < -75) return 1e30;
  return 1.0 / std::exp(t);
}

std::int32_t MaxInt(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t MinInt(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

}  // namespace dozizi::common
