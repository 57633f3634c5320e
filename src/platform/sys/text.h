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

// Code pages used by the stores. Conversions are exact byte-for-character tables; a character that
// the target code page lacks becomes '?'.
enum class TCodePage { Utf8, Cp1250, Cp852, Cp437, Cp850, Cp1252 };
std::string ToUtf8(std::string_view bytes, TCodePage from);
std::string FromUtf8(std::string_view text, TCodePage to);

// The decimal separator of the user's locale, as the program uses it to read and write number texts
// where the user's conventions apply. Default: the separator of the process locale (LC_NUMERIC) at
// first use. Exchange files and stores never use this: they fix their own separator.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

}  // namespace dozizi::sys
