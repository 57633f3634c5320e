// textroutines.h — the framework's small text routines: tokens, name=value splitting, trimming,
// Boolean and number texts.
//
// Element paths, the script interpreter, typed values and property access by name read their texts
// with these. Texts are UTF-8; positions are 1-based character positions (not bytes). A delimiter or
// quote set holds characters with codes 0–255; a character above 255 never belongs to one.
// Nothing here throws or keeps state, except that the number routines read the user's decimal
// separator (sys::DecimalSeparator()).
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dozizi::framework {

using TCharSet = std::bitset<256>;

// The set of the characters of `chars` (UTF-8; characters above 255 are left out).
TCharSet MakeCharSet(std::string_view chars);

struct TToken {
  std::string Token;
  char32_t Delimiter = 0;   // the delimiter that ended the token, 0 at the end of the text
  std::size_t Next = 0;     // the position after the delimiter (length + 2 at the end)
};

// Scans from `position` to the first character of `delimiters`; the token between is trimmed with
// TrimBlanks. An empty text gives an empty token, delimiter 0 and Next = position.
TToken NextToken(std::string_view text, const TCharSet& delimiters, std::size_t position);
// The same, the token not trimmed.
TToken NextTokenRaw(std::string_view text, const TCharSet& delimiters, std::size_t position);
// The same, but a quoted section that begins before the first delimiter protects the delimiters in it
// (one quoted section per token; the quotes stay in the token).
TToken NextTokenQuoted(std::string_view text, const TCharSet& delimiters, const TCharSet& quotes,
                       std::size_t position);

// Blanks (U+0020) and NUL characters removed from both ends; other white space stays.
std::string TrimBlanks(std::string_view text);

// Blanks and control characters (everything up to U+0020: tabs, line ends, NUL) removed from both ends.
std::string Trim(std::string_view text);

struct TSplit {
  std::string Name;
  std::string Value;
  bool Found = false;
};

// "name = value": both sides trimmed (characters up to U+0020); without "=", Name is the trimmed text.
TSplit SplitAtEquals(std::string_view text);
TSplit SplitAtChar(std::string_view text, char32_t c);
// Name is the NextTokenQuoted token up to "=" (quotes kept); Found when the token ended at "=".
TSplit SplitAtEqualsQuoted(std::string_view text, const TCharSet& quotes);

std::string BoolToText(bool b);          // "TRUE" / "FALSE"
bool TextIsTrue(std::string_view text);  // first character "T" or "t"

// Puts "T" in front of a non-empty text whose first character, upper-cased, is not "T"; changes
// `text` and returns it (class names may be written without their leading T).
std::string& EnsureTPrefix(std::string& text);

// Replaces the first character of `text` that is `a` or `b` by the other one.
void SwapFirstSeparator(std::string& text, char a, char b);

// Partial integer reading: the value of a text in the integer text syntax (sys/numtext.h); for a text
// with other characters after the number, the value of the digits read before them without the sign
// ("-12abc" gives 12); 0 for an empty or non-numeric text or digits beyond 32 bits.
std::int32_t StrToIntVal(std::string_view text);

// Fixed notation with `decimals` digits after the user's decimal separator, padded on the left with
// blanks to at least `width` characters.
std::string FloatToStrWP(int width, int decimals, double value);

// The program's float reader: the first 127 characters read in the user's format; failing that, with
// the first "." or "," swapped for the other; failing that, 0.
double StrToFloatAnySep(std::string_view text);
// Whether StrToFloatAnySep reads the text by one of its two tries.
bool IsFloatString(std::string_view text);

}  // namespace dozizi::framework
