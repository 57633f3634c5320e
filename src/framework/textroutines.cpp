// textroutines.cpp — tokens, splitting, trimming, Boolean and number texts.
#include "framework/textroutines.h"

#include <optional>

#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::framework {
namespace {

// Cuts texts into tokens and name/value pairs and converts between texts and Booleans or numbers.
// The three token functions run through Tokenize, which decodes UTF-8 so that positions count
// characters, lets ScanToDelimiter find the end and encodes the piece again. SplitAtChar and
// SplitAtEqualsQuoted also cut decoded text, while TrimBlanks and Trim scan bytes. Float reading
// goes through ReadAnySep, which tries the user's separator first and a swapped one second.
bool InSet(const TCharSet& set, char32_t c) { return c < 256 && set.test(static_cast<std::size_t>(c)); }

bool IsBlankOrNul(char32_t c) { return c == U' ' || c == 0; }
bool IsControlOrBlank(char32_t c) { return c <= 32; }

template <typename Pred>
std::u32string TrimIf(std::u32string_view s, Pred drop) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && drop(s[b])) ++b;
  while (e > b && drop(s[e - 1])) --e;
  return std::u32string(s.substr(b, e - b));
}

std::string TrimControl(std::u32string_view s) { return sys::Utf8Encode(TrimIf(s, IsControlOrBlank)); }

// Index (0-based) where the scan from `start` stops, per NextTokenQuoted when `quotes` is given.
std::size_t ScanToDelimiter(std::u32string_view t, std::size_t start, const TCharSet& delimiters,
                            const TCharSet* quotes) {
  std::size_t i = start;
  while (i < t.size() && !InSet(delimiters, t[i]) && !(quotes != nullptr && InSet(*quotes, t[i]))) ++i;
  // Past this line t[i] is an opening quote met before the first delimiter.
  if (quotes == nullptr || i >= t.size() || InSet(delimiters, t[i])) return i;
  const char32_t q = t[i];
  // Only the same quote character closes the section, so another kind inside it is plain text. For
  // a"b.c".d with "." as delimiter, the quote opens at index 1 and closes at 5, and the scan stops
  // at 6, not at the "." at 3.
  const std::size_t close = t.find(q, i + 1);
  // An unclosed quote takes the rest of the text into the token.
  if (close == std::u32string_view::npos) return t.size();
  i = close + 1;
  while (i < t.size() && !InSet(delimiters, t[i])) ++i;
  return i;
}

TToken Tokenize(std::string_view text, const TCharSet& delimiters, const TCharSet* quotes,
                std::size_t position, bool trim) {
  TToken r;
  if (text.empty()) {
    r.Next = position;
    return r;
  }
  const std::u32string t = sys::Utf8Decode(text);
  const std::size_t start = position < 1 ? 0 : position - 1;
  // Position 0 reads like 1, and a position past the end is clamped to the end. This keeps substr
  // in range and gives an empty token there.
  const std::size_t from = start < t.size() ? start : t.size();
  const std::size_t stop = ScanToDelimiter(t, from, delimiters, quotes);
  std::u32string_view piece = std::u32string_view(t).substr(from, stop - from);
  r.Token = trim ? sys::Utf8Encode(TrimIf(piece, IsBlankOrNul)) : sys::Utf8Encode(piece);
  if (stop < t.size()) {
    r.Delimiter = t[stop];
    // stop is 0-based and Next is 1-based, hence + 2: in "ab,c" the comma has index 2 and Next is
    // 4, the position of c.
    r.Next = stop + 2;
  } else {
    r.Delimiter = 0;
    // One more than a delimiter in last place would give, so the two cases differ: "ab," ends with
    // Next = length + 1, "ab" with length + 2.
    r.Next = t.size() + 2;
  }
  return r;
}

}  // namespace

TCharSet MakeCharSet(std::string_view chars) {
  TCharSet set;
  for (char32_t c : sys::Utf8Decode(chars)) {
    if (c < 256) set.set(static_cast<std::size_t>(c));
  }
  return set;
}

TToken NextToken(std::string_view text, const TCharSet& delimiters, std::size_t position) {
  return Tokenize(text, delimiters, nullptr, position, true);
}

TToken NextTokenRaw(std::string_view text, const TCharSet& delimiters, std::size_t position) {
  return Tokenize(text, delimiters, nullptr, position, false);
}

TToken NextTokenQuoted(std::string_view text, const TCharSet& delimiters, const TCharSet& quotes,
                       std::size_t position) {
  return Tokenize(text, delimiters, &quotes, position, true);
}

std::string TrimBlanks(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\0')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\0')) --e;
  return std::string(text.substr(b, e - b));
}

std::string Trim(std::string_view text) {
  // Bytes of a UTF-8 sequence are all above 0x7F, so a byte scan stops at the first letter of any kind.
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

// Cuts at the first c only: "a=b=c" split at "=" gives Name "a" and Value "b=c". Found tells "a="
// from "a", since Value is empty in both.
TSplit SplitAtChar(std::string_view text, char32_t c) {
  const std::u32string t = sys::Utf8Decode(text);
  const std::size_t at = t.find(c);
  TSplit r;
  if (at == std::u32string::npos) {
    r.Name = TrimControl(t);
    return r;
  }
  r.Name = TrimControl(std::u32string_view(t).substr(0, at));
  r.Value = TrimControl(std::u32string_view(t).substr(at + 1));
  r.Found = true;
  return r;
}

TSplit SplitAtEquals(std::string_view text) { return SplitAtChar(text, U'='); }

TSplit SplitAtEqualsQuoted(std::string_view text, const TCharSet& quotes) {
  static const TCharSet kEquals = MakeCharSet("=");
  const TToken tok = NextTokenQuoted(text, kEquals, quotes, 1);
  TSplit r;
  r.Name = tok.Token;
  if (tok.Delimiter == U'=') {
    // tok.Next counts characters, not bytes, so the value has to be cut from the decoded text.
    // Quotes are not examined in the value.
    const std::u32string t = sys::Utf8Decode(text);
    const std::size_t restFrom = tok.Next - 1;   // 0-based index after "="
    r.Value = TrimControl(std::u32string_view(t).substr(restFrom < t.size() ? restFrom : t.size()));
    r.Found = true;
  }
  return r;
}

std::string BoolToText(bool b) { return b ? "TRUE" : "FALSE"; }

bool TextIsTrue(std::string_view text) { return !text.empty() && (text[0] == 'T' || text[0] == 't'); }

std::string& EnsureTPrefix(std::string& text) {
  if (text.empty()) return text;
  const std::u32string t = sys::Utf8Decode(text);
  // A lower-case "t" counts as the prefix: "tool" stays as it is, "Element" becomes "TElement".
  if (sys::UpperChar(t[0]) != U'T') text = "T" + text;
  return text;
}

// Stops after one replacement: with "." and ",", the text "1.234,5" becomes "1,234,5".
void SwapFirstSeparator(std::string& text, char a, char b) {
  for (char& c : text) {
    if (c == a) {
      c = b;
      return;
    }
    if (c == b) {
      c = a;
      return;
    }
  }
}

std::int32_t StrToIntVal(std::string_view text) {
  // A text that reads as a whole integer keeps its sign; the scan below handles just what
  // ParseInteger rejects.
  if (auto v = sys::ParseInteger(text)) return *v;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    // Hexadecimal prefixes are "$", "x" and "0x". In this scan "$1Fz" gives 1 * 16 + 15 = 31 and
    // stops at "z".
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    value = value * base + d;
    // Tested after each digit, so the 64-bit value cannot overflow: it is at most INT32_MAX before
    // the next multiplication by 10 or 16. Too large a number gives 0, not the digits read so far.
    if (value > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(value);
}

std::string FloatToStrWP(int width, int decimals, double value) {
  std::string s = sys::FormatFixed(value, decimals, sys::DecimalSeparator());
  // A text already as long as width is returned whole, never cut; a width of 0 or less adds no
  // blanks.
  if (width > 0 && s.size() < static_cast<std::size_t>(width)) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

namespace {

std::optional<double> ReadAnySep(std::string_view text) {
  const char sep = sys::DecimalSeparator();
  // Only the first 127 characters count; a text of no more bytes than that is read as it stands.
  if (text.size() <= 127) {
    if (auto v = sys::ParseDecimal(text, sep)) return v;
  } else if (auto v = sys::ParseDecimal(sys::Utf8Copy(text, 0, 127), sep)) {
    return v;
  }
  std::string swapped(text);
  // With "." as the user's separator, "3,5" becomes "3.5" for the second try. One byte replaces
  // another, so the length stays the same.
  SwapFirstSeparator(swapped, '.', ',');
  swapped = sys::Utf8Copy(swapped, 0, 127);
  if (auto v = sys::ParseDecimal(swapped, sep)) return v;
  return std::nullopt;
}

}  // namespace

// 0 can be a value that was read or a failure; IsFloatString tells them apart because it tests the
// same optional result.
double StrToFloatAnySep(std::string_view text) { return ReadAnySep(text).value_or(0.0); }

bool IsFloatString(std::string_view text) { return ReadAnySep(text).has_value(); }

}  // namespace dozizi::framework
