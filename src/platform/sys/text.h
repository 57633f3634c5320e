// text.h — UTF-8 texts counted in characters, letter case of Czech and Slovak letters, code pages,
// and the program's decimal separator.
//
// Texts inside the program are UTF-8. Routines that copy, search, measure or pad text count
// characters (code points), never bytes. Upper and lower case cover ASCII and the Latin-1 and
// Latin Extended-A letters (every Czech and Slovak letter among them); other characters keep their case.
// Code-page conversions are the program's boundary: files and tables in Windows-1250, Latin-2 (852)
// and the like are converted on read and write, never inside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dozizi::sys {

// Number of characters (code points) of a UTF-8 text. Invalid bytes count as one character each.
std::size_t Utf8Length(std::string_view s);

// Byte offset of character `index` (0-based); s.size() when index is at or past the end.
std::size_t Utf8Offset(std::string_view s, std::size_t index);

// Characters [start, start + count) of s (0-based); clipped to the text.
std::string Utf8Copy(std::string_view s, std::size_t start, std::size_t count = std::string::npos);

// 0-based character index of the first occurrence of `what` in s at or after character `from`;
// npos when absent.
std::size_t Utf8Find(std::string_view s, std::string_view what, std::size_t from = 0);

// Decodes the code points of a UTF-8 text (invalid bytes become U+FFFD) and encodes them back.
std::u32string Utf8Decode(std::string_view s);
std::string Utf8Encode(std::u32string_view s);
void Utf8Append(std::string& out, char32_t c);

// Upper and lower case (see above). UpperAscii/LowerAscii change only the letters a–z/A–Z.
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);
std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);

// Case-insensitive equality and ordering by Upper(); the ASCII forms fold only a–z.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameTextAscii(std::string_view a, std::string_view b);
// No byte above 0x7F.
bool IsAscii(std::string_view s);
// Hash and equality with the ASCII letters folded (as SameTextAscii), for maps found by a name in any
// letter case without an upper-cased copy of it.
struct AsciiCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const;
};
struct AsciiCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return SameTextAscii(a, b); }
};

// Code pages used by the stores. Conversions are exact byte-for-character tables. Every byte reads as
// one character and writes back as the same byte: the bytes that Windows-1250 and Windows-1252 leave
// unassigned read as the C1 control characters of the same value (byte 90 as U+0090), as Windows
// reads them. FromUtf8 writes a character that the target code page lacks as '?'; FromUtf8Exact
// refuses it instead: it answers false and sets `missing` to the first such character.
enum class TCodePage { Utf8, Cp1250, Cp852, Cp437, Cp850, Cp1252 };
std::string ToUtf8(std::string_view bytes, TCodePage from);
std::string FromUtf8(std::string_view text, TCodePage to);
bool FromUtf8Exact(std::string_view text, TCodePage to, std::string& out, char32_t& missing);
// The text with each character the code page lacks written as the nearest it has, as a person types it
// on a keyboard of that code page: dashes as "-", typographic quotes as ' and ", the ellipsis as "...",
// spaces of other widths as a blank (zero-width ones left out), a letter by its base letter ("ø" as
// "o", "ș" as "s", "æ" as "ae"), and "?" for a character with nothing near. `replaced` (when given)
// receives each character replaced, once, in the order met. The text itself when the code page has
// all of it.
std::string NearestInCodePage(std::string_view text, TCodePage cp, std::u32string* replaced = nullptr);
// The plain form NearestInCodePage writes for a character a code page lacks, in ASCII: every dash
// (Unicode's dash punctuation) "-", every space separator a blank, the typographic quotes ' and ", a
// Latin letter of U+00C0 … U+024F or U+1E00 … U+1EFF its base letter by the Unicode decomposition (or
// the letter its Unicode name is built on: "ƀ" b), a full-width form its ASCII character, a few
// symbols as they are typed without them ("…" "...", "§" "par.", "¦" "|"); "?" for anything else.
std::string_view PlainFormOf(char32_t c);

// Orders of texts, each a total order (texts compare equal only when their bytes are equal); -1, 0, 1.
// CompareCzech follows the Czech alphabet: letters with a hacek (c, r, s, z) sort after their base
// letter and "ch" after "h" as letters of their own; the other accents (a with acute, d with hacek,
// u with ring ...) count only where the letters are otherwise equal, and letter case only after that
// (lower case first). Digits and ASCII punctuation sort before letters, other characters after them.
// CompareInCodePage orders by the bytes the texts have in the code page (characters it lacks after
// every byte, by code point).
int CompareCzech(std::string_view a, std::string_view b);
int CompareInCodePage(std::string_view a, std::string_view b, TCodePage cp);
// CompareUtf16 orders by the UTF-16 code units of the texts, a prefix first: code-point order, except
// that characters above U+FFFF come before U+E000–U+FFFF (invalid bytes count as U+FFFD).
int CompareUtf16(std::string_view a, std::string_view b);

// The decimal separator of the user's locale, as the program uses it to read and write number texts
// where the user's conventions apply. Default: the separator of the process locale (LC_NUMERIC) at
// first use. Exchange files and stores never use this: they fix their own separator.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
// For a program whose window library took the user's locale for the whole process (Qt's application
// object does): keeps the user's decimal separator as DecimalSeparator and sets the C library's number
// conversions (LC_NUMERIC: strtod, printf) back to the C locale, which the data files are read and
// written with. Under a locale with a decimal comma they would otherwise read "1234.50" as 1234.
void KeepUserSeparatorAndCNumbers();

}  // namespace dozizi::sys
