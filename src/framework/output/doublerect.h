// doublerect.h — the plain value types of the output side: model rectangle and point (doubles), pixel
// rectangle and point (32-bit integers), and the rounding every model→pixel conversion uses.
//
// Model coordinates are doubles with Y growing upward; page coordinates are integer pixels with Y
// growing downward, so a pixel rectangle's Top is its smallest Y.
#pragma once

#include <cmath>
#include <cstdint>

namespace dozizi::framework {

struct TDoubleRect {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  friend bool operator==(const TDoubleRect&, const TDoubleRect&) = default;
};

struct TDoubleCoord {
  double X = 0, Y = 0;
  friend bool operator==(const TDoubleCoord&, const TDoubleCoord&) = default;
};

// A pixel rectangle: Left, Top, Right, Bottom.
struct TIntRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::int32_t Width() const { return Right - Left; }
  std::int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const TIntRect&, const TIntRect&) = default;
};

// A pixel point: two signed 32-bit integers, X then Y (8 bytes, the layout of point buffers).
struct TIntPoint {
  std::int32_t X = 0, Y = 0;
  friend bool operator==(const TIntPoint&, const TIntPoint&) = default;
};

// Rounds to the nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4), after clamping to
// the signed 32-bit range. NaN gives 0.
inline std::int32_t RoundToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(std::nearbyint(v));   // default rounding mode: to nearest, ties to even
}

}  // namespace dozizi::framework
