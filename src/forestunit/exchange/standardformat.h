// standardformat.h — the text conventions of exchange-standard files: bytes and characters, the
// letter codes of text values, number forms, and the value conversions of the importer.
//
// A file of the standard is 8-bit text in Windows-1250, one character per byte. Inside the program
// values are UTF-8: BajtyNaText decodes a file's bytes and TextNaBajty encodes a value for a file. The
// five bytes that Windows-1250 leaves unassigned (81, 83, 88, 90, 98) decode to the control characters
// U+0081 … U+0098 and encode back to the same byte, so that the stored letter codes of the 38-letter
// table (common/latin2table.h; É is stored as byte 90) survive a read and a write; TextZeStandardu and
// TextDoStandardu are that table's translations as the columns of the standard use them.
//
// Numbers are written in one form whatever the user's decimal separator: integers as plain digits with
// a leading "-", reals in fixed notation with two decimals and "." after rounding to 6 significant
// digits (8 for MVYCH_DO40). The importer's conversions (int, int-digits, num, real, text, letters)
// are the Prevod… routines; the strict ones throw EChybaPrevoduStandardu naming file, row and column.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sys/textsouboru.h"

namespace dozizi::forestunit::exchange {

// The separators every file of this program writes (readers take them from the file's header).
inline constexpr char kOddelovacPropert = '@';
inline constexpr char kOddelovacNasobnychHodnot = '&';
// A value read from a data file is cut after this many characters.
inline constexpr int kMaxDelkaHodnoty = 2000;

// Whether a column of the data files or the code lists holds free text (the unit's name and firms, the
// owners' and cadastres' names, the stand, stand-group and storey texts, the descriptions of use, a
// code list's own texts: its descriptions and names), as against a mark, a code, a date or a number.
bool JeVolnyText(std::string_view sloupec);

// The one rule of a value of an exchange file (a data file or a code list) that holds a NUL byte, which
// no text of a store keeps: a free text (JeVolnyText) keeps a blank in place of each NUL and the rest of
// its text; any other value is emptied. True for a free text. The caller names the value (file, row,
// column).
bool NulovyBajtNaMezeru(std::string& hodnota, std::string_view sloupec);

// Bytes of a file (Windows-1250, unassigned bytes kept as U+0080 + byte) to UTF-8, and back. A
// character Windows-1250 has no byte for becomes "?".
std::string BajtyNaText(std::string_view bytes);
std::string TextNaBajty(std::string_view text);

// A text in letters (a file of the standard an editor saved in Unicode or in a code page of letters) as
// the standard's bytes: the letters of the 38-letter table as their stored codes (Ô and ô with those of
// Ö and ö, which are theirs in code page 852), every other character as its Windows-1250 byte. False,
// with the character, for one the standard cannot carry: one Windows-1250 lacks, or one whose byte is a
// letter's code ("–" is that of "ľ", "§" that of "ž"), which would come back as the letter.
bool TextSouboruNaBajty(std::string_view text, std::string& bajty, char32_t& chybi);
// The bytes of a file of the standard (a data file, a code list, the catalogue) in the form its readers
// read: Windows-1250 with the stored letter codes, lines ended by CR LF (sys::RozpoznejText). Whether
// the file shows the stored codes or letters (in Windows-1250 or ISO-8859-2, or in Unicode as typed or
// as an editor showed the codes in Windows-1250) is decided for the whole file by the letter test
// (sys::StrankaPodlePismen), with the stored codes as one of the pages; a file its letters do not tell,
// or with a character the standard cannot carry, is refused with why.
sys::TRozpoznanyText TextSouboruStandardu(std::string bajty);

// Stored letter codes of a value back to letters (Latin2NaWin), and a free-text value to its stored
// form with "@" and "&" turned into blanks (WinNaLatin2Rozs), each recorded in `nahrazene`.
//
// What a value can carry: a value written as held carries every character of Windows-1250; a value
// written with its letters' codes (TextDoStandardu, PismenaDoStandardu) carries the 38 letters of the
// table and every other character of Windows-1250 whose byte is none of the letters' codes, since a
// reader turns those bytes into letters ("–" is byte 96, the code of "ľ"; "Ô" is byte D4, the code of
// "ď"). Every writer below writes a character its value cannot carry in its plain form
// (sys::PlainFormOf: "–" as "-", "Ô" as "O", "§" as "par."), so that nothing comes back as another
// letter; `nahrazene` (when given) receives each character so written, once, in the order met.
std::string TextZeStandardu(std::string_view value);
std::string TextDoStandardu(std::string_view value, std::u32string* nahrazene = nullptr);
// A value written as held, with "@" and "&" turned into blanks so that it never splits a row.
std::string TextBezOddelovacu(std::string_view value, std::u32string* nahrazene = nullptr);
// A value the standard writes with its letters only (WinNaLatin2): stored letter codes, every "&" kept
// (an "&"-joined list stays one that a reader splits again, a name keeps its "&"); an "@", which would
// split the row, becomes a blank.
std::string PismenaDoStandardu(std::string_view value, std::u32string* nahrazene = nullptr);
// The value with each character it cannot carry (written with its letters' codes or as held) in its
// plain form, the letters themselves not yet turned into their codes; the value itself when it can
// carry all of it.
std::string NesenePismena(std::string_view value, bool kodyPismen, std::u32string* nahrazene);

// The characters the writers of an export wrote in their plain form, named in the log window once per
// file, column and character: "Soubor PP.FST, sloupec POR_TEXT, řádek 12: znak "–" standard
// nepřenese, je zapsán jako "-"." (row 0: the column's heading).
// The mark a writer records among the characters of a value whose lines (a stand text read from rows
// of a store) it joined with two blanks, as the standard writes them: named "řádky textu standard
// nepřenese, jsou spojeny dvěma mezerami".
inline constexpr char32_t kSpojeneRadky = U'\x0B';
// The mark that encloses, among the characters of a value, a number the standard's significant digits
// did not write to its two decimals (RealDoStandardu records it): the number as held, the text written
// and the significant digits, each ended by the mark. Named for every row that holds one: "číslo …
// standard zapíše jen na … platných číslic, je zapsáno jako …".
inline constexpr char32_t kZaokrouhleneCislo = U'\x0C';
// The mark that encloses, among the characters of a value, a value its column writes only in part (a
// VUZ store's forest region by its first two characters): the value as held and the text written, each
// ended by the mark (ZaznamenejZkraceni). Named for every row that holds one: "hodnotu … standard
// nepřenese celou, je zapsána jako …".
inline constexpr char32_t kZkracenaHodnota = U'\x0E';
void ZaznamenejZkraceni(std::string_view drzena, std::string_view zapsana, std::u32string* nahrazene);

class TNahrazeneZnaky {
 public:
  void Ohlas(const std::string& soubor, const std::string& sloupec, std::int32_t radek, std::u32string_view znaky);

 private:
  std::set<std::tuple<std::string, std::string, char32_t>> FOhlasene;
};

// The number forms of the standard (see above); `platnychCislic` is 6, or 8 for MVYCH_DO40.
std::string CeleCisloDoStandardu(std::int64_t value);
// With `nahrazene`, a number its text does not give back to two decimals (the significant digits
// rounded it, or it went into an exponent) is recorded there (kZaokrouhleneCislo) to be named.
std::string RealDoStandardu(double value, int platnychCislic = 6, std::u32string* nahrazene = nullptr);

// Where a value came from, for the message of a failed conversion.
struct TMistoHodnoty {
  std::string Soubor;    // file name, e.g. "PP.FST"
  std::int32_t Radek = 0;  // data row number, from 1
  std::string Sloupec;   // column name
};

// A value that the strict integer conversion refuses. The text names file, row, column and value.
class EChybaPrevoduStandardu : public std::runtime_error {
 public:
  EChybaPrevoduStandardu(const TMistoHodnoty& misto, std::string_view hodnota);
  const TMistoHodnoty& Misto() const { return FMisto; }

 private:
  TMistoHodnoty FMisto;
};

// int: blanks removed ("0" when nothing is left), then a whole decimal number with one optional sign
// (sys::CeleCisloDane: no hexadecimal); else the error. Digits
// and blanks alone, as the files write their whole numbers (at most nine digits), are read inline.
std::int32_t PrevodIntObecne(std::string_view value, const TMistoHodnoty& misto);
inline std::int32_t PrevodInt(std::string_view value, const TMistoHodnoty& misto) {
  std::int32_t n = 0;
  int cislic = 0;
  for (const char c : value) {
    if (c == ' ') continue;
    if (c < '0' || c > '9' || ++cislic > 9) return PrevodIntObecne(value, misto);
    n = n * 10 + (c - '0');
  }
  return n;
}
// int-digits: the digits only ("0" when none), then a whole number; else (overflow) the error.
std::int32_t PrevodIntCislice(std::string_view value, const TMistoHodnoty& misto);
// num: the digits only, 0 when none or too many (a minus sign is dropped), by the one reading of a
// column of digits (sys::CtiCislice, which tells what else the value held). Never fails.
std::int32_t PrevodNum(std::string_view value);
// real: blanks removed (0 when empty), then a number with either separator by the one reading of reals
// (sys::RealDane); nullopt for what is none ("NaN", "Inf", "0x1A", a number beyond a double).
std::optional<double> CtiRealStandardu(std::string_view value);
// The same, 0 for what is no number. Never fails.
double PrevodReal(std::string_view value);
// text: the value as read; letters: the value with its stored letter codes turned back.
std::string PrevodText(std::string_view value);
std::string PrevodPismena(std::string_view value);

}  // namespace dozizi::forestunit::exchange
