// projection.cpp — the model ↔ page transform (see projection.h).
#include "framework/output/projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/output/page.h"
#include "framework/output/rectangle.h"
#include "framework/rovezclasses.h"

namespace dozizi::framework {

// ---- T_Page --------------------------------------------------------------------------------------

const TMetaClass& T_Page::ClassInfo() {
  // Built once, on the first call, and shared by all pages. The four properties have no setter and
  // are not stored, since SetRect and SetResolution are the way to change them.
  static const TMetaClass meta = TClassBuilder<T_Page>("T_Page", "output")
                                     .Integer("Width", &T_Page::Width, nullptr).Stored(false)
                                     .Integer("Height", &T_Page::Height, nullptr).Stored(false)
                                     .Float("HRes", &T_Page::HRes, nullptr).Stored(false)
                                     .Float("VRes", &T_Page::VRes, nullptr).Stored(false)
                                     .Build();
  return meta;
}

T_Page::T_Page() = default;
T_Page::~T_Page() = default;

// Only the fields change. A TPageProjection using this page keeps the mapping computed from the
// old rectangle and resolution until SetPage or another change recomputes it.
void T_Page::AssignPage(const T_Page& s) {
  FColor = s.FColor;
  FClipRegion = s.FClipRegion;
  FClipping = s.FClipping;
  FCenterToClipRegion = s.FCenterToClipRegion;
  FRect = s.FRect;
  FResolution = s.FResolution;
}

// ---- TProjection ---------------------------------------------------------------------------------

const TMetaClass& TProjection::ClassInfo() {
  // The ModelMin and ModelMax properties call the virtual GetModelView on every read, so they
  // follow the current mapping and need no storage.
  static const TMetaClass meta =
      TClassBuilder<TProjection>("TProjection", "output")
          .Float("Angle", &TProjection::Angle, &TProjection::SetAngle)
          .Float("RotateCenter_X", &TProjection::RotateCenter_X, &TProjection::SetRotateCenter_X)
          .Float("RotateCenter_Y", &TProjection::RotateCenter_Y, &TProjection::SetRotateCenter_Y)
          .Float("Center_X", &TProjection::Center_X, &TProjection::SetCenter_X)
          .Float("Center_Y", &TProjection::Center_Y, &TProjection::SetCenter_Y)
          .Float("Scale", &TProjection::Scale, &TProjection::SetScale)
          .Float("VirtualScale", &TProjection::VirtualScale, &TProjection::SetVirtualScale)
          .Boolean("IsOK", &TProjection::GetIsOK, nullptr).Stored(false)
          .Float("ModelMinX", &TProjection::ModelMinX, nullptr).Stored(false)
          .Float("ModelMinY", &TProjection::ModelMinY, nullptr).Stored(false)
          .Float("ModelMaxX", &TProjection::ModelMaxX, nullptr).Stored(false)
          .Float("ModelMaxY", &TProjection::ModelMaxY, nullptr).Stored(false)
          .Build();
  return meta;
}

TProjection::TProjection() = default;
TProjection::~TProjection() = default;

void TProjection::SetAngle(double a) {
  FAngle = a;
  // Only (0, 0) counts as unset. With the centre at (100, 200) the first SetAngle stores (100,
  // 200), and moving the centre later leaves the rotation centre there.
  if (FRotateCenter_X == 0 && FRotateCenter_Y == 0) {
    FRotateCenter_X = FCenterPoint.X;
    FRotateCenter_Y = FCenterPoint.Y;
  }
}

double TProjection::VirtualScale() {
  // The default is written into the field, which is why this getter is not const and
  // AssignProjection takes a non-const source.
  if (FVirtualScale == 0) FVirtualScale = 5000;
  return FVirtualScale;
}

bool TProjection::IsOK() const {
  // One zero coordinate is accepted, only both together are not. A NaN scale fails the comparisons
  // too.
  return !(FCenterPoint.X == 0 && FCenterPoint.Y == 0) && FScale > 0 && FScale < 1e30;
}

// The setters must come first: in TPageProjection they recompute the mapping from this object's
// own page, and would overwrite the source's Mult and Add values if called after the copy.
void TProjection::AssignProjection(TProjection& s) {
  SetCenterPoint(s.CenterPoint());
  SetScale(s.Scale());
  FVirtualScale = s.VirtualScale();
  UniMult = s.UniMult;
  MultX = s.MultX;
  MultY = s.MultY;
  AddX = s.AddX;
  AddY = s.AddY;
}

// ---- TPageProjection -----------------------------------------------------------------------------

namespace {

// A pixel count or coordinate of a quotient; 0 for a zero divisor or a result that is not a number.
std::int32_t PageValue(double numerator, double divisor) {
  // The multipliers are 0 until a mapping has been computed. An infinite quotient passes on to
  // RoundToInt32, but NaN has no place in any range and is caught below.
  if (divisor == 0) return 0;
  const double v = numerator / divisor;
  if (std::isnan(v)) return 0;
  return RoundToInt32(v);
}

// A page coordinate moved back by a shift, held to the 32-bit range.
std::int32_t Shifted(std::int32_t v, std::int32_t shift) {
  // Computed in 64 bits because v may already sit at a limit: 2147483647 minus a shift of -10
  // would overflow 32 bits, and here stays 2147483647.
  if (shift == 0) return v;
  const std::int64_t r = static_cast<std::int64_t>(v) - shift;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, INT32_MIN, INT32_MAX));
}

}  // namespace

const TMetaClass& TPageProjection::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPageProjection>("TPageProjection", "output").Build();
  return meta;
}

TPageProjection::TPageProjection() = default;
TPageProjection::~TPageProjection() = default;

void TPageProjection::SetPage(T_Page* page) { ChangeProjection(FCenterPoint, FScale, page); }

void TPageProjection::ChangeProjection(TDoubleCoord aCenterPoint, double aScale, T_Page* aPage) {
  // Dropping the shift is what ends a FollowProjection, and it happens even when there is no page.
  FShiftX = FShiftY = 0;
  FCenterPoint = aCenterPoint;
  FScale = aScale;
  FPage = aPage;
  if (!FPage) return;
  std::int32_t a = 0, b = 0;
  // (a, b) is the pixel that shows the centre point. A clip region from 100 to 301 gives a = 100 +
  // 201 / 2 = 200, the half pixel being dropped.
  if (FPage->Clipping() && FPage->CenterToClipRegion()) {
    const TIntRect& c = FPage->ClipRegion();
    a = c.Left + (c.Right - c.Left) / 2;
    b = c.Top + (c.Bottom - c.Top) / 2;
  } else {
    const TIntRect& r = FPage->Rect();
    a = (r.Right - r.Left) / 2;
    b = (r.Bottom - r.Top) / 2;
  }
  // With Scale 5000 and HRes 4000 a pixel is 1.25 m. For a = 400 and centre X 1000, AddX is 500,
  // and GetPageX(1000) gives (1000 - 500) / 1.25 = 400 again. AddY adds its term because page Y
  // runs down.
  MultX = FScale / FPage->HRes();
  MultY = FScale / FPage->VRes();
  UniMult = MultX >= MultY ? MultX : MultY;
  AddX = FCenterPoint.X - a * MultX;
  AddY = FCenterPoint.Y + b * MultY;
}

void TPageProjection::ChangeProjectionByRect(const TDoubleRect& aModelRect, T_Page* aPage) {
  // The page must be stored first, since SetModelView reads the rectangle and resolution through
  // FPage.
  FPage = aPage;
  SetModelView(aModelRect);
}

void TPageProjection::ChangeProjectionByRectangle(TRectangle* aModelRect, T_Page* aPage) {
  // Without a rectangle only the page is exchanged; centre, scale and mapping stay.
  if (!aModelRect) {
    FPage = aPage;
    return;
  }
  ChangeProjectionByRect(aModelRect->DoubleRect(), aPage);
}

T2DCoordinate* TPageProjection::GetModelPointElement(double pageX, double pageY) const {
  return new T2DCoordinate(GetModelX(pageX), GetModelY(pageY));
}

void TPageProjection::FollowProjection(const TPageProjection& source, std::int32_t dx, std::int32_t dy,
                                       T_Page* aPage) {
  std::int32_t a = 0, b = 0;
  if (aPage) {
    a = (aPage->Rect().Right - aPage->Rect().Left) / 2;
    b = (aPage->Rect().Bottom - aPage->Rect().Top) / 2;
  }
  // GetModelX and GetModelY include the source's own shift, so this also holds when the source
  // follows another projection.
  FCenterPoint = {source.GetModelX(static_cast<double>(dx) + a), source.GetModelY(static_cast<double>(dy) + b)};
  FScale = source.FScale;
  FPage = aPage;
  // The mapping is copied, not recomputed, so GetPageX rounds on the source's grid. A source
  // position of 130.5 rounds to 130, and dx = 101 gives 29; rounding 29.5 here would give 30 and
  // miss the source by a pixel.
  MultX = source.MultX;
  MultY = source.MultY;
  UniMult = source.UniMult;
  AddX = source.AddX;
  AddY = source.AddY;
  // Shifts add up along a chain: following with dx = 256 a source already shifted by 256 gives
  // 512.
  FShiftX = source.FShiftX + dx;
  FShiftY = source.FShiftY + dy;
}

void TPageProjection::ChangeProjectionSimple(T_Page* aPage) {
  FShiftX = FShiftY = 0;
  FScale = 1;
  FPage = aPage;
  if (!FPage) return;
  const TIntRect& r = FPage->Rect();
  std::int32_t a = (r.Right - r.Left) / 2, b = (r.Bottom - r.Top) / 2;
  if (FPage->Clipping() && FPage->CenterToClipRegion()) {
    const TIntRect& c = FPage->ClipRegion();
    a = c.Left + (c.Right - c.Left) / 2;
    b = c.Top + (c.Bottom - c.Top) / 2;
  }
  MultX = FScale / FPage->HRes();
  MultY = FScale / FPage->VRes();
  UniMult = MultX >= MultY ? MultX : MultY;
  // The centre is derived from the mapping here, not the other way round. With b = 300, AddY is
  // 600 pixels' worth, so model Y 0 falls on pixel 600 and the centre on pixel 300.
  FCenterPoint = {a * MultX, b * MultY};
  AddX = 0;
  AddY = 2 * b * MultY;
}

TDoubleRect TPageProjection::GetModelView() {
  if (!FPage) return {};
  const TIntRect& r = FPage->Rect();
  return GetModelRect(r.Left, r.Top, r.Right, r.Bottom);
}

TDoubleRect TPageProjection::GetCLipModelView() {
  if (!FPage || !FPage->Clipping()) return GetModelView();
  const TIntRect& c = FPage->ClipRegion();
  return GetModelRect(c.Left, c.Top, c.Right, c.Bottom);
}

// Each setter replaces one value and passes the others on unchanged, so every call recomputes the
// whole mapping.
void TPageProjection::SetCenterPoint(TDoubleCoord p) { ChangeProjection(p, FScale, FPage); }
void TPageProjection::SetCenter_X(double x) { ChangeProjection({x, FCenterPoint.Y}, FScale, FPage); }
void TPageProjection::SetCenter_Y(double y) { ChangeProjection({FCenterPoint.X, y}, FScale, FPage); }
void TPageProjection::SetScale(double s) { ChangeProjection(FCenterPoint, s, FPage); }

void TPageProjection::SetModelView(const TDoubleRect& m) {
  if (!FPage) return;
  const TIntRect& r = FPage->Rect();
  // Right and Bottom, not width and height: the page is counted from pixel 0.
  const double paperW = r.Right / FPage->HRes(), paperH = r.Bottom / FPage->VRes();
  const double sx = (m.MaxX - m.MinX) / paperW, sy = (m.MaxY - m.MinY) / paperH;
  // The larger scale fits both directions. A model of 1000 by 500 m on paper of 0.2 by 0.15 m
  // needs 5000 and about 3333; at 5000 the height shows 750 m.
  const double scale = sx > sy ? sx : sy;
  if (!std::isfinite(scale)) return;   // a zero resolution or an empty page: leave the projection
  ChangeProjection({m.MinX + (m.MaxX - m.MinX) / 2, m.MinY + (m.MaxY - m.MinY) / 2}, scale, FPage);
}

void TPageProjection::SetCLipModelView(const TDoubleRect& m) {
  // Only the clip region changes; the mapping is not recomputed, even for a page that centres to
  // its clip region.
  if (FPage) FPage->SetClipRegion(GetPageRect(m.MinX, m.MinY, m.MaxX, m.MaxY));
}

TDoubleRect TPageProjection::GetModelRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                          std::int32_t bottom) const {
  // The bottom pixel row gives MinY and the top one MaxY, because the two Y axes run opposite
  // ways.
  return {GetModelX(left), GetModelY(bottom), GetModelX(right), GetModelY(top)};
}

std::int32_t TPageProjection::GetPageX(double modelX) const { return Shifted(PageValue(modelX - AddX, MultX), FShiftX); }
std::int32_t TPageProjection::GetPageY(double modelY) const { return Shifted(PageValue(AddY - modelY, MultY), FShiftY); }
std::int32_t TPageProjection::GetPageLength(double len) const { return PageValue(len, MultY); }
std::int32_t TPageProjection::GetPageLengthHoriz1(double len) const { return PageValue(len, MultX); }
std::int32_t TPageProjection::GetPageLengthVert1(double len) const { return PageValue(len, MultY); }

TIntPoint TPageProjection::GetPagePoint(double modelX, double modelY) const {
  // Tested for both axes together, so an unset mapping gives (0, 0) and not the negated follow
  // shift.
  if (MultX == 0 || MultY == 0) return {0, 0};
  return {GetPageX(modelX), GetPageY(modelY)};
}

TIntRect TPageProjection::GetPageRect(double minX, double minY, double maxX, double maxY) const {
  const TIntPoint tl = GetPagePoint(minX, maxY), br = GetPagePoint(maxX, minY);
  return {tl.X, tl.Y, br.X, br.Y};
}

void RegisterProjectionClasses(TRovezClasses& reg) {
  reg.Add<T_Page>();
  reg.Add<TProjection>();
  reg.Add<TPageProjection>();
}

}  // namespace dozizi::framework
