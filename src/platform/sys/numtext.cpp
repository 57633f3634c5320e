// numtext.cpp — strict number texts.
#include "platform/sys/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace dozizi::sys {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int d = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (d < 0) return std::nullopt;
    value = value * base + d;
    if (value > std::int64_t{0xFFFFFFFF}) return std::nullopt;
  }
  if (base == 16) {
    // A hexadecimal text names the 32 bits themselves ("$FFFFFFFF" is -1).
    auto bits = static_cast<std::uint32_t>(value);
    auto v = static_cast<std::int32_t>(bits);
    return negative ? static_cast<std::int32_t>(0u - bits) : v;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<double> ParseDecimal(std::string_view text, char separator) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  std::string plain;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain.push_back('-');
    ++i;
  }
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) {
    plain.push_back(text[i++]);
    ++digits;
  }
  if (i < n && text[i] == separator) {
    plain.push_back('.');
    ++i;
    while (i < n && IsDigit(text[i])) {
      plain.push_back(text[i++]);
      ++digits;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back('e');
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
    std::size_t expDigits = 0;
    while (i < n && IsDigit(text[i])) {
      plain.push_back(text[i++]);
      ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  double value = 0;
  const char* first = plain.data();
  if (*first == '-') ++first;   // from_chars takes no "+" but does take "-"; keep the sign ourselves
  auto [ptr, ec] = std::from_chars(first, plain.data() + plain.size(), value);
  if (ec != std::errc() || ptr != plain.data() + plain.size()) return std::nullopt;
  return plain[0] == '-' ? -value : value;
}

std::string FormatFixed(double value, int decimals, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;

  // 15 significant digits first (what a double holds reliably), so that 2.675 rounds like the
  // decimal it was written as; then halves away from zero at the wanted place.
  char buf[64];
  // The digits "%.14e" would print, without the cost of printf.
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14);
  *r.ptr = '\0';
  std::string mant;
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (IsDigit(*p)) mant.push_back(*p);
  }
  const int exp10 = std::atoi(p + 1);
  // mant holds digits d0 d1 ... d14 of the value d0.d1d2... × 10^exp10.
  // Integer digits are those with index <= exp10.
  const int keep = exp10 + 1 + decimals;   // how many leading digits of mant survive
  std::string digits;                      // all kept digits, integer part first
  if (keep < 0) {
    digits.clear();
  } else {
    std::string kept = mant.substr(0, std::min<std::size_t>(mant.size(), static_cast<std::size_t>(keep)));
    while (static_cast<int>(kept.size()) < keep) kept.push_back('0');
    bool roundUp = keep < static_cast<int>(mant.size()) && mant[static_cast<std::size_t>(keep)] >= '5';
    if (roundUp) {
      int k = static_cast<int>(kept.size()) - 1;
      while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
      if (k >= 0) {
        ++kept[static_cast<std::size_t>(k)];
      } else {
        kept.insert(kept.begin(), '1');
      }
    }
    digits = kept;
  }
  // Split into integer and fraction parts.
  while (static_cast<int>(digits.size()) < decimals + 1) digits.insert(digits.begin(), '0');
  std::string intPart = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  std::string fracPart = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  while (intPart.size() > 1 && intPart[0] == '0') intPart.erase(0, 1);
  bool zero = true;
  for (char c : intPart + fracPart) {
    if (c != '0') zero = false;
  }
  std::string out;
  if (value < 0 && !zero) out.push_back('-');
  out += intPart;
  if (decimals > 0) {
    out.push_back(separator);
    out += fracPart;
  }
  return out;
}

std::string FormatShortest(double value, char separator) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string out(buf, ec == std::errc() ? ptr : buf);
  for (char& c : out) {
    if (c == '.') c = separator;
  }
  return out;
}

}  // namespace dozizi::sys
