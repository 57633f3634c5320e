// page.h — T_Page, the pixel surface a device draws on.
//
// A page knows its rectangle and clip region in pixels (Y down), its colour (the colour Clear fills
// with), whether drawing is clipped to the clip region, and its resolution in pixels per metre of paper.
// It draws nothing itself: the device does (device.h), through its page projection (projection.h).
#pragma once

#include <cstdint>

#include "framework/output/color.h"
#include "framework/output/doublerect.h"
#include "framework/element.h"

namespace dozizi::framework {

class T_Page : public TOwnerElement {
  DOZIZI_CLASS(T_Page, TOwnerElement)

 public:
  T_Page();
  ~T_Page() override;

  std::uint16_t Handler() const { return FHandler; }
  TColor Color() const { return FColor; }
  void SetColor(TColor c) { FColor = c; }
  // X = HRes, Y = VRes.
  TDoubleCoord Resolution() const { return FResolution; }
  double HRes() const { return FResolution.X; }
  double VRes() const { return FResolution.Y; }
  const TIntRect& Rect() const { return FRect; }
  const TIntRect& ClipRegion() const { return FClipRegion; }
  bool Clipping() const { return FClipping; }
  void SetClipping(bool v) { FClipping = v; }
  bool CenterToClipRegion() const { return FCenterToClipRegion; }
  void SetCenterToClipRegion(bool v) { FCenterToClipRegion = v; }
  std::int32_t Width() const { return FRect.Right - FRect.Left; }
  std::int32_t Height() const { return FRect.Bottom - FRect.Top; }

  void SetClipRegion(const TIntRect& r) { FClipRegion = r; }
  void SetRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) { FRect = {x1, y1, x2, y2}; }
  void SetRect(const TIntRect& r) { FRect = r; }
  void SetRectPoints(TIntPoint topLeft, TIntPoint bottomRight) {
    FRect = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
  }
  void SetResolution(double x, double y) { FResolution = {x, y}; }

  // Copies colour, clip region, Clipping, CenterToClipRegion, rectangle and resolution (not Handler).
  void AssignPage(const T_Page& source);

 private:
  std::uint16_t FHandler = 0;
  TColor FColor = clWhite;
  TDoubleCoord FResolution;
  TIntRect FRect;
  TIntRect FClipRegion;
  bool FClipping = false;
  bool FCenterToClipRegion = false;
};

}  // namespace dozizi::framework
