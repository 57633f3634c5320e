// mensuration_private.h — arithmetic shared by the mensuration files of this folder only.
//
// The power routine of the growth and volume models and the rounding of table values. Included by
// species.cpp, yield.cpp, thinning.cpp, bark.cpp and volumetables.cpp; nothing outside them.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace dozizi::common::mensuration_detail {

// Base to the power of the exponent, as the growth models were fitted with it:
//   exponent 2, 3, 4 or 5: repeated multiplication (any base);
//   base > 1: exp(e · ln b);  base = 0: 0;
//   0 < base ≤ 1: t = e · ln(1/b); t > 80 gives 0, t < −75 gives 1e30, else 1 / exp(t).
// A negative base with any other exponent has no real power; the answer is 0 there (the models
// use it only where a fitted term runs below its origin, as BR under bark below 4.5 m).
inline double Mocnina(double b, double e) {
  if (e == 2) return b * b;
  if (e == 3) return b * b * b;
  if (e == 4) return b * b * b * b;
  if (e == 5) return b * b * b * b * b;
  if (b > 1) return std::exp(e * std::log(b));
  if (b == 0) return 0;
  if (b < 0 || std::isnan(b)) return 0;
  const double t = e * std::log(1 / b);
  if (t > 80) return 0;
  if (t < -75) return 1e30;
  return 1 / std::exp(t);
}

// Nearest integer, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4); limited to the
// range of int (NaN gives 0).
inline int RoundHalfEven(double x) {
  const double r = std::nearbyint(x);
  if (!(r == r)) return 0;
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

// The text with every space (U+0020) removed.
inline std::string WithoutSpaces(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

// Upper case of the ASCII letters a–z only (species and type codes are ASCII).
inline std::string UpperAsciiCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace dozizi::common::mensuration_detail
