// coretext.cpp — integer and float texts of the element core.
#include "framework/coretext_private.h"

#include <charconv>
#include <cstdlib>

#include "platform/sys/text.h"

namespace dozizi::framework::coretext {

namespace {

// Turns text into 32-bit integers and doubles, and integers back into text. The integer readers
// share one scanner, which reports both the complete value and the digits it got through, so the
// strict and the lenient reading differ only in how they treat a refusal. The float readers
// rebuild the text with a point as separator before std::from_chars converts it. The Try functions
// write the caller's value only on success.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads as far as the syntax allows. Answers true when the whole text was a valid integer.
bool Scan(std::string_view s, std::int32_t& whole, std::int64_t& prefix) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  std::int64_t value = 0;
  bool digits = false, overflow = false;
  for (; i < s.size(); ++i) {
    const int d = hex ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (d < 0) break;
    const std::int64_t next = value * (hex ? 16 : 10) + d;
    // Testing after each digit keeps value within 32 bits, so the 64-bit product cannot overflow.
    // The decimal limit lets 2147483648 through for the sake of -2147483648; without a minus it is
    // refused below. The digit that breaks the limit is left out of prefix: 3000000000 leaves
    // 300000000.
    if (next > (hex ? 0xFFFFFFFFLL : 0x80000000LL)) {
      overflow = true;
      break;
    }
    value = next;
    digits = true;
  }
  prefix = value;
  if (!digits || overflow || i != s.size()) return false;
  if (hex) {
    std::int64_t v = negative ? -value : value;
    // $FFFFFFFF gives -1, and so does -$1, because the minus is applied before the cut to 32 bits.
    whole = static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xFFFFFFFF));
    return true;
  }
  if (!negative && value > 0x7FFFFFFF) return false;
  whole = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

}  // namespace

bool TryReadInt(std::string_view s, std::int32_t& value) {
  std::int64_t prefix = 0;
  std::int32_t whole = 0;
  if (!Scan(s, whole, prefix)) return false;
  value = whole;
  return true;
}

std::int32_t ReadIntPrefix(std::string_view s, bool& ok) {
  std::int64_t prefix = 0;
  std::int32_t whole = 0;
  ok = Scan(s, whole, prefix);
  if (ok) return whole;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(prefix & 0xFFFFFFFF));
}

bool TryReadFloat(std::string_view s, char sep, double& value) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  std::string norm;
  std::size_t i = b;
  if (i < e && (s[i] == '+' || s[i] == '-')) {
    // std::from_chars accepts no leading plus, so only a minus is copied.
    if (s[i] == '-') norm += '-';
    ++i;
  }
  bool digits = false;
  while (i < e && s[i] >= '0' && s[i] <= '9') { norm += s[i++]; digits = true; }
  if (i < e && s[i] == sep) {
    norm += '.';
    ++i;
    while (i < e && s[i] >= '0' && s[i] <= '9') { norm += s[i++]; digits = true; }
  }
  if (!digits) return false;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    norm += 'e';
    ++i;
    if (i < e && (s[i] == '+' || s[i] == '-')) norm += s[i++];
    bool expDigits = false;
    while (i < e && s[i] >= '0' && s[i] <= '9') { norm += s[i++]; expDigits = true; }
    if (!expDigits) return false;
  }
  if (i != e) return false;
  double v = 0;
  const char* first = norm.data();
  const char* last = norm.data() + norm.size();
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ptr != last) return false;
  // A text such as 1e999 is consumed to its end and passes the test above, so the range needs its
  // own test.
  if (ec == std::errc::result_out_of_range) return false;
  value = v;
  return true;
}

bool TryReadFloatAnySep(std::string_view s, double& value) {
  const char sep = sys::DecimalSeparator();
  if (TryReadFloat(s, sep, value)) return true;
  std::string swapped(s);
  // With a comma as sep, 1.5 is refused, becomes 1,5 and reads as 1.5. Only the first mark is
  // swapped, so 1.234,5 becomes 1,234,5 and is refused again.
  const std::size_t p = swapped.find_first_of(".,");
  if (p == std::string::npos) return false;
  swapped[p] = swapped[p] == '.' ? ',' : '.';
  return TryReadFloat(swapped, sep, value);
}

double StrToFloatAnySep(std::string_view s) {
  double v = 0;
  // A refused text and a real zero look alike here; TryReadFloatAnySep tells them apart.
  return TryReadFloatAnySep(s, v) ? v : 0.0;
}

std::string Trim(std::string_view s) {
  // Without the unsigned casts below, UTF-8 bytes from 0x80 up would be negative where char is
  // signed and would be cut off as blanks.
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string IntToText(std::int64_t value) { return std::to_string(value); }

}  // namespace dozizi::framework::coretext
