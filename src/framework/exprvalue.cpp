// exprvalue.cpp — values of expression nodes and their text forms.
#include "framework/exprvalue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/sys/text.h"

namespace dozizi::framework {

// Gives expression values their text form and cuts floats down to 32-bit integers. ToText chooses
// by kind and sends floats through FloatToScientificText; kinds without a text form end in an
// empty string. TruncToInt32 relies on TruncToInt32IfInRange and turns its empty result into an
// EMathError.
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
  // The mantissa has 16 characters and the exponent 6, so the sign or blank makes 23: -0.5 gives
  // "-5.00000000000000E-0001".
  return std::string(value < 0 ? "-" : " ") + s.substr(0, e) + exp;
}

std::optional<std::int32_t> TruncToInt32IfInRange(double value) {
  const double t = std::trunc(value);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused before
  // the cast.
  if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return std::nullopt;
  const auto wide = static_cast<std::int64_t>(t);
  // Going through unsigned types drops the high half: 4294967297.0 becomes 1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

std::int32_t TruncToInt32(double value) {
  if (const auto whole = TruncToInt32IfInRange(value)) return *whole;
  throw EMathError("Invalid floating point operation");
}

}  // namespace dozizi::framework
