// exprvalue.cpp — values of expression nodes and their text forms.
#include "framework/exprvalue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/sys/text.h"

namespace dozizi::framework {

std::string TExprValue::ToText() const {
  switch (FKind) {
    case TValueKind::Boolean: return FInt ? "true" : "false";
    case TValueKind::Char: {
      std::string s;
      sys::Utf8Append(s, AsChar());
      return s;
    }
    case TValueKind::Byte:
    case TValueKind::Integer: return std::to_string(FInt);
    case TValueKind::Float: return FloatToScientificText(FFloat);
    case TValueKind::String: return AsString();
    default: return {};
  }
}

std::string FloatToScientificText(double value) {
  auto padded = [](std::string s) { return std::string(23 - s.size(), ' ') + s; };
  if (std::isnan(value)) return padded("Nan");
  if (std::isinf(value)) return padded(value > 0 ? "+Inf" : "-Inf");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14E", std::fabs(value));   // "1.50000000000000E+00"
  std::string s = buf;
  const auto e = s.find('E');
  const int exponent = std::atoi(s.c_str() + e + 1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return std::string(value < 0 ? "-" : " ") + s.substr(0, e) + exp;
}

bool ReadWholeInteger(std::string_view text, std::int32_t& value) {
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
  if (i >= text.size()) return false;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * base + d;
    if (v > 0x1'0000'0000LL) return false;
  }
  if (base == 16) {
    // Hexadecimal texts give the bit pattern: $FFFFFFFF is −1.
    if (v > 0xFFFF'FFFFLL) return false;
    auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    value = negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(bits)) : bits;
    return true;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

std::int32_t TruncToInt32(double value) {
  const double t = std::trunc(value);
  if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
    throw EMathError("Invalid floating point operation");
  }
  const auto wide = static_cast<std::int64_t>(t);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace dozizi::framework
