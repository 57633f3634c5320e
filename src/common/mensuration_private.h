// mensuration_private.h — arithmetic shared by the mensuration files of this folder only.
//
// The rounding of table values and the fitted polynomials (the power routine is the helper library's
// Mocnina). Included by species.cpp, yield.cpp, thinning.cpp, bark.cpp and volumetables.cpp; nothing
// outside them.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "common/texthelpers.h"

namespace dozizi::common::mensuration_detail {

using common::Mocnina;   // texthelpers.h

// Nearest integer, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4); limited to the
// range of int (NaN gives 0).
inline int RoundHalfEven(double x) {
  const double r = std::nearbyint(x);
  if (!(r == r)) return 0;
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

// a[0]·x⁵ + a[1]·x⁴ + a[2]·x³ + a[3]·x² + a[4]·x + a[5], each power by the models' power routine.
inline double Polynom(const double (&a)[6], double x) {
  return a[0] * Mocnina(x, 5) + a[1] * Mocnina(x, 4) + a[2] * Mocnina(x, 3) + a[3] * Mocnina(x, 2) +
         a[4] * x + a[5];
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
