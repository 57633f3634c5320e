// czechcodepage.h — which 8-bit encoding a Czech or Slovak byte string uses, code page 852 text turned
// into code page 1250, and the letter test that decides the code page of a whole text file.
//
// Three letter tables of 38 bytes each (Windows-1250, code page 852 and Kamenický), in one letter
// order, judge a text by its bytes above 128 only; the translation relies on the shared order. Row 22
// pairs Windows-1250 Ö (D6) with the code page 852 and Kamenický codes of Ô (E2, A7), as the exchange
// standard stores it. The routines work on raw single-byte strings, not on UTF-8 texts: callers turn
// the program's text into bytes first. Nothing here throws or keeps state.
//
// The letter test of a whole file (StrankaPodlePismen) takes the same tables as the code pages a file
// of single bytes may be in (TStrankaPismen: the character of each byte and which bytes are letters)
// and judges all of the file's bytes above 7F at once, never one of them alone. A file none of whose
// bytes is a letter of the tables in any of the pages is the format's own page's (its other bytes are
// for its readers to name); else:
//  - a code page is possible when each such byte is, read in it, a letter of the tables, or a mark that
//    is no letter (a dash, a degree sign, a no-break space) and does not stand inside a word (between
//    two letters); a letter outside the tables ("ź", "ą", "Ł"), a byte the page has no character for,
//    or a mark inside a word rule it out (the format's own page, where the caller names it so, only a
//    byte it has no character for);
//  - of the possible pages those stay whose letters in the file no other possible page reads as
//    letters and more besides (a file whose "í" is a letter in one page and a mark at a word's end in
//    another is the former's);
//  - where the pages that stay read a letter otherwise, those that read a capital right after a small
//    letter ("ěÝŔany", the 852 reading of "Říčany" in Windows-1250) give way to those that do not;
//  - of the pages that stay, the format's own (the page its files are written in, when the caller
//    names one) is the file's: a file in another page shows it by a letter the own page cannot have
//    ("ř" of Windows-1250 is no stored code of the exchange standard, "ü" of 852 no letter of 1250);
//  - else the file is decided when the pages that stay read every letter of the file alike (Windows-1250
//    and ISO-8859-2 share most of them): the first of them in the caller's order is the file's page.
//    A file without any letter above 7F is the first possible page's.
// A file no page is possible for, or whose letters two pages read as different letters, is not told by
// its letters: it is refused, with the byte that shows why.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace dozizi::sys {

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

// A single-byte code page as the letter test sees it: the character each byte from 80 to FF stands for
// (0 where the program reads none), and which of them are letters of the tables.
struct TStrankaPismen {
  std::string_view Nazev;                 // "Windows-1250", "CP852" ... as the user is told it
  std::array<char32_t, 128> Znak{};
  std::array<bool, 128> Pismeno{};
  // Letters the page holds beside its own, as another page writes them (the values an exchange file
  // keeps as held, in Windows-1250, beside the stored codes of its texts): they neither count as its
  // letters nor rule it out.
  std::array<bool, 128> Drzene{};
};

// The pages of the letter tables: Windows-1250 (its letters the 1250 table's and Slovak Ä ä Ô ô),
// ISO-8859-2 (the same letters, at its own bytes), code page 852 (the 852 table's and Ä ä ô) and
// Kamenický (its table's letters only; its other bytes are read as none).
const TStrankaPismen& StrankaCp1250();
const TStrankaPismen& StrankaIso88592();
const TStrankaPismen& StrankaCp852();
const TStrankaPismen& StrankaKamenicky();

struct TStrankaSouboru {
  const TStrankaPismen* Stranka = nullptr;   // null when the letters do not tell it
  // Why not, in Czech, completing "Soubor "…" " (empty when told).
  std::string Vada;
};

// The page of `stranky` (in the caller's order of preference) that the text's letters show; `vlastni`
// the format's own page, or null. With `volnaVlastni` the own page is ruled out by no character it has
// (a file of the format may hold any: a letter of another script, a mark inside a word, a line of
// garbage for its readers to name); it still gives way to a page that reads more of the file's bytes as
// letters.
TStrankaSouboru StrankaPodlePismen(std::string_view bajty, std::span<const TStrankaPismen* const> stranky,
                                   const TStrankaPismen* vlastni = nullptr, bool volnaVlastni = false);

// The text of single bytes in UTF-8, each byte from 80 up as the page reads it (a byte the page has no
// character for is left out; StrankaPodlePismen never chooses a page for a text that holds one).
std::string TextStranky(std::string_view bajty, const TStrankaPismen& stranka);

}  // namespace dozizi::sys
