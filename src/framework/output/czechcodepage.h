// czechcodepage.h — which 8-bit encoding a Czech or Slovak byte string uses, and code page 852 text
// turned into code page 1250.
//
// Three letter tables of 38 bytes each (Windows-1250, code page 852 and Kamenický), in one letter
// order, judge a text by its bytes above 128 only; the translation relies on the shared order. Row 22
// pairs Windows-1250 Ö (D6) with the code page 852 and Kamenický codes of Ô (E2, A7), as the exchange
// standard stores it. The routines work on raw single-byte strings, not on UTF-8 texts: callers turn
// the program's text into bytes first. Nothing here throws or keeps state.
#pragma once

#include <string>
#include <string_view>

namespace dozizi::framework {

// Result codes of DetectCzechCodePage.
inline constexpr int kCodePage1250 = 1250;
inline constexpr int kCodePage852 = 852;
inline constexpr int kCodePageKamenicky = 1;
inline constexpr int kCodePageAscii = 2;       // no byte above 128
inline constexpr int kCodePageUndecided = 3;

// True when every byte above 128 of the text is a letter of the 1250 (852) table; true for a text
// without such bytes.
bool IsCp1250CzechText(std::string_view text);
bool IsCp852CzechText(std::string_view text);

// Decides at the first byte above 128 that leaves exactly one of the three tables possible (1250 before
// Kamenický before 852); 2 when no byte above 128 occurs; 3 when some did but no single table remained.
int DetectCzechCodePage(std::string_view text);

// A copy of the source in which every byte of the 852 table is replaced by the byte of the same letter
// in the 1250 table; other bytes are copied. Each byte is translated once.
void Cp852CzechToCp1250(std::string_view source, std::string& result);

}  // namespace dozizi::framework
