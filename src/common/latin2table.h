// latin2table.h — Czech and Slovak letters between Windows-1250 and the stored codes of the
// exchange standard, and the related letter tables.
//
// One table of 38 letters (the exchange standard's own; it is part of that file format, not a general
// code page 852 conversion): each row holds the Windows letter, its ASCII letter, its Latin-2 code and
// the form in which the letter arrives from DBF owner tables. The Latin-2 column is held as characters:
// the character that Windows-1250 assigns to the Latin-2 byte (U+0090 for byte 90, which Windows-1250
// leaves unassigned), so a text transcoded to it and written as Windows-1250 gives the code page 852
// bytes. Rows 22 and 33 (Ö, ö) carry the code page 852 bytes of Ô and ô (E2, 93) on purpose.
// Each routine replaces every character found in its source column (first match wins) by the character
// at the same row of its target column; other characters stay. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace dozizi::common {

std::string WinNaAscii(std::string_view text);
std::string WinNaLatin2(std::string_view text);
// As WinNaLatin2, and "@" and "&" become spaces.
std::string WinNaLatin2Rozs(std::string_view text);
std::string Latin2NaWin(std::string_view text);
std::string DbfTextNaWin(std::string_view text);
// Upper-case hexadecimal pairs of code page 852 codes ("E7", "9F", ...) turned back into letters.
std::string DekodujHexCestinu(std::string_view text);

// The Latin-2 byte of row `row` (1–38), as the exchange-standard files store it.
unsigned char Latin2Byte(int row);
// Whether the character is one of the 38 letters of the Windows column.
bool JePismenoTabulky(char32_t c);

}  // namespace dozizi::common
