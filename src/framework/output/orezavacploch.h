// orezavacploch.h — TOrezavacPloch, the polygon clipper of the canvas devices.
//
// Sutherland–Hodgman on integer pixel points: the ring is clipped against the left, top, right and
// bottom border of an integer rectangle in this order, each border only when some input point lies
// beyond it. The bottom border puts its crossing points one pixel below the border (the platform's
// polygon fill leaves out the bottom row). The result is a closed ring (its first point repeated at the
// end) or empty. Lines are clipped as rings too: what is kept runs along the border between the line's
// exits and entries. Invariant: (1) a pass never produces more than twice its input points plus one.
#pragma once

#include <vector>

#include "framework/output/doublerect.h"

namespace dozizi::framework {

class TOrezavacPloch {
 public:
  // Takes the points of one ring (pixel coordinates) and the clip rectangle (Left, Top, Right, Bottom).
  TOrezavacPloch(const TIntRect& rect, std::vector<TIntPoint> points);

  // Runs the clipping; afterwards Vysledek() is the clipped ring.
  void Orezavej();

  // The current points: the input before Orezavej, the clipped ring after it (empty when nothing is
  // left or MaloMista is set).
  const std::vector<TIntPoint>& Vysledek() const { return FPole1; }
  // A copy of the result for the caller; empty when nothing is left.
  std::vector<TIntPoint> DejKopii() const { return MaloMista ? std::vector<TIntPoint>{} : FPole1; }

  bool PodMinX = false, PodMinY = false, NadMaxX = false, NadMaxY = false;
  std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  bool MaloMista = false;   // out of memory: the result is empty

 private:
  enum class TBorder { Left, Top, Right, Bottom };
  void Pass(TBorder border);
  bool IsInside(TBorder border, const TIntPoint& p) const;
  TIntPoint Crossing(TBorder border, const TIntPoint& p, const TIntPoint& c) const;

  std::vector<TIntPoint> FPole1;   // input of the current pass, the result after the last
  std::vector<TIntPoint> FPole2;   // output of the current pass
};

}  // namespace dozizi::framework
