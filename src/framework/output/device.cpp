// device.cpp — the abstract device, the canvas and bitmap devices and the border buffer (device.h).
#include "framework/output/device.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#include "framework/output/orezavacploch.h"
#include "framework/output/rectangle.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/output/planegeometry.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

// Carries drawing from model coordinates to page pixels and on to a TCanvas. TDevice holds the
// page and the projection and turns points about the projection's rotation centre; TCanvasDevice
// maps points through that projection, clips lines and rings, and passes pixels to its canvas.
// TBorderBuffer does the ring work: it converts points, drops repeated pixels and clips.
// TBitmapDevice supplies the canvas from a bitmap it owns or borrows. A canvas has to be bound
// before drawing has an effect, and binding it normally sets up the page too.
TDoubleRect BoundsOf(std::span<const TDoubleCoord> points) {
  TDoubleRect r{1e30, 1e30, -1e30, -1e30};
  for (const TDoubleCoord& p : points) {
    r.MinX = std::min(r.MinX, p.X);
    r.MinY = std::min(r.MinY, p.Y);
    r.MaxX = std::max(r.MaxX, p.X);
    r.MaxY = std::max(r.MaxY, p.Y);
  }
  return r;
}

// ---- TDevice -------------------------------------------------------------------------------------

const TMetaClass& TDevice::ClassInfo() {
  // Built once, on the first call. The first accessor reads the property and the second writes it,
  // so a nullptr in either place leaves that direction out: PenWidth, Caption and Action can only
  // be set.
  static const TMetaClass meta =
      TClassBuilder<TDevice>("TDevice", "output")
          .Object<T_Page>("Page", &TDevice::Page, nullptr).Stored(false)
          .Object<TPageProjection>("Projection", &TDevice::Projection, nullptr).Stored(false)
          .Float("RealWidth", &TDevice::RealWidth, nullptr).Stored(false)
          .Float("RealHeight", &TDevice::RealHeight, nullptr).Stored(false)
          .Float("PenWidth", nullptr, &TDevice::SetPenWidthValue).Stored(false)
          .Byte("ANWCS", &TDevice::FANWCS, &TDevice::FANWCS)
          .Boolean("Visible", &TDevice::FVisible, &TDevice::SetVisibleValue).Stored(false)
          .String("Caption", nullptr, &TDevice::SetCaptionText).Stored(false)
          .String("Action", nullptr, &TDevice::SetActionText).Stored(false)
          .Integer("TextColor", &TDevice::GetTextColorValue, &TDevice::SetTextColorValue).Stored(false)
          .Build();
  return meta;
}

TDevice::TDevice() {
  // Page first, then the projection: the entity frees them last first.
  FPage = new T_Page();
  AddElement(FPage);
  FProjection = new TPageProjection();
  AddElement(FProjection);
}

TDevice::~TDevice() = default;   // the entity frees page and projection with its other elements

void TDevice::EnsurePage() {
  if (FPage) return;
  FPage = new T_Page();
  AddElement(FPage);
}

// Page width divided by horizontal resolution, which gives a paper length. A missing page or a
// zero resolution gives 0 instead of a division by zero.
double TDevice::RealWidth() const {
  if (!FPage || FPage->HRes() == 0) return 0;
  return FPage->Width() / FPage->HRes();
}

double TDevice::RealHeight() const {
  if (!FPage || FPage->VRes() == 0) return 0;
  return FPage->Height() / FPage->VRes();
}

// Runs the command that the word names; a word that matches none does nothing.
void TDevice::SetAction(std::string_view word) {
  try {
    if (sys::SameTextAscii(word, "ADJUST"))
      Adjust();
    else if (sys::SameTextAscii(word, "CLEAR"))
      Clear();
    else if (sys::SameTextAscii(word, "CLOSE"))
      Close();
    else if (sys::SameTextAscii(word, "RESET"))
      Reset();
  } catch (const std::exception& e) {
    // A command word from a script: report it and let the script go on.
    ui::Ui().ShowMessage("Device \"" + GetName() + "\"\r\n" + e.what(), ui::TMessageKind::Error);
  }
}

namespace {

// Turns (x, y) by `angle` (radians, clockwise as azimuths run) about the projection's rotation centre.
void TurnAboutRotationCentre(const TProjection& projection, double angle, double& x, double& y) {
  // Leaving early keeps the coordinates of an unturned projection exact, with no rounding from the
  // sine and cosine.
  if (angle == 0) return;
  const double cx = projection.RotateCenter_X(), cy = projection.RotateCenter_Y();
  const double dx = x - cx, dy = y - cy;
  const double r = std::sqrt(dx * dx + dy * dy);
  // The point is taken as a distance and an azimuth from the centre, and only the azimuth changes.
  // Azimuths start at the Y axis, so X takes the sine and Y the cosine: about centre (0, 0),
  // turning (0, 10) by a quarter turn gives (10, 0).
  const double b = Azimuth(dy, dx) + angle;
  x = cx + r * std::sin(b);
  y = cy + r * std::cos(b);
}

}  // namespace

void TDevice::TransformIn(double& x, double& y) const { TurnAboutRotationCentre(*FProjection, FProjection->Angle(), x, y); }

// The inverse of TransformIn: the same centre with the opposite angle.
void TDevice::TransformOut(double& x, double& y) const {
  TurnAboutRotationCentre(*FProjection, -FProjection->Angle(), x, y);
}

// The base versions throw, so a device class has to bring its own version of each operation that
// is called on it.
void* TDevice::GetHandle() { throw EAbstractError(); }
void TDevice::SetVisible(bool) { throw EAbstractError(); }
void TDevice::Clear() { throw EAbstractError(); }
void TDevice::WriteText(std::string_view) { throw EAbstractError(); }
void TDevice::WriteLnText(std::string_view) { throw EAbstractError(); }
void TDevice::Reset() { throw EAbstractError(); }
void TDevice::Adjust() { throw EAbstractError(); }
void TDevice::SetupPage(void*) { throw EAbstractError(); }

// Converts a width in model units to page pixels. The floor of 1 keeps thin lines visible at small
// scales, and a device without a pen ignores the call.
void TDevice::SetPenWidth(double modelWidth) {
  if (TPen* pen = GetPen()) pen->Width = std::max<std::int32_t>(1, FProjection->GetPageLengthHoriz1(modelWidth));
}

// ---- TBorderBuffer -------------------------------------------------------------------------------

TBorderBuffer::TBorderBuffer(const TPageProjection& projection, const TDoubleRect& region, const TIntRect& clipRect,
                             std::int32_t minPointNo)
    : FProjection(projection), FRegion(region), FClipRect(clipRect), FMinPointNo(minPointNo == 0 ? 3 : minPointNo) {}

// Fills the buffer with page pixels. An empty buffer afterwards means there is nothing to draw,
// either because the entity exceeds the size limit or because too few distinct pixels remain.
void TBorderBuffer::SetRectEntity(const TModelPoints& entity) {
  FBuffer.clear();
  FEntityBounds = entity.Bounds;
  if (entity.Points.size() * sizeof(TIntPoint) > kMaxBufferBytes) return;
  FBuffer.reserve(entity.Points.size());
  for (const TDoubleCoord& p : entity.Points) {
    const TIntPoint q{FProjection.GetPageX(p.X), FProjection.GetPageY(p.Y)};
    // Only neighbours are compared, so a closing point equal to the first one is kept. With a
    // minimum of 3, points falling on (5,5), (5,5), (6,5) leave two pixels and the buffer is
    // emptied.
    if (FBuffer.empty() || FBuffer.back() != q) FBuffer.push_back(q);
  }
  if (static_cast<std::int32_t>(FBuffer.size()) < FMinPointNo) FBuffer.clear();
}

namespace {

// Sums are made in 64 bits and held at the 32-bit limits, so a point near the limit stays there
// instead of wrapping round to the other side.
std::int32_t Clamped(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

TIntPoint MovedBy(TIntPoint p, std::int64_t dx, std::int64_t dy) { return {Clamped(p.X + dx), Clamped(p.Y + dy)}; }

TIntRect MovedBy(const TIntRect& r, TIntPoint by) {
  return {Clamped(std::int64_t{r.Left} + by.X), Clamped(std::int64_t{r.Top} + by.Y), Clamped(std::int64_t{r.Right} + by.X),
          Clamped(std::int64_t{r.Bottom} + by.Y)};
}

}  // namespace

void TBorderBuffer::ClipIt(TIntPoint shift) {
  if (FBuffer.empty()) return;
  const TDoubleRect& e = FEntityBounds;
  // Compares the entity's bounds with the region in model coordinates, which spares entities that
  // lie wholly inside the clipper. The bounds must therefore belong to the same points that filled
  // the buffer.
  if (e.MinX >= FRegion.MinX && e.MaxX <= FRegion.MaxX && e.MinY >= FRegion.MinY && e.MaxY <= FRegion.MaxY) return;
  const bool shifted = shift.X != 0 || shift.Y != 0;
  if (shifted)
    for (TIntPoint& p : FBuffer) p = MovedBy(p, shift.X, shift.Y);
  // Points and clip rectangle are moved by the same shift, so the clipper works in the pixels of
  // the followed page; the result is moved back below. The buffer is given away here and refilled
  // from the clipper's copy.
  TOrezavacPloch clipper(shifted ? MovedBy(FClipRect, shift) : FClipRect, std::move(FBuffer));
  clipper.Orezavej();
  FBuffer = clipper.DejKopii();
  if (shifted)
    for (TIntPoint& p : FBuffer) p = MovedBy(p, -std::int64_t{shift.X}, -std::int64_t{shift.Y});
}

// ---- TCanvasDevice -------------------------------------------------------------------------------

const TMetaClass& TCanvasDevice::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TCanvasDevice>("TCanvasDevice", "output")
                                     .Boolean("NoPageSetup", &TCanvasDevice::GetNoPageSetup, &TCanvasDevice::SetNoPageSetup)
                                     .Stored(false)
                                     .Integer("CurX", &TCanvasDevice::CurX, nullptr).Stored(false)
                                     .Integer("CurY", &TCanvasDevice::CurY, nullptr).Stored(false)
                                     .Build();
  return meta;
}

TCanvasDevice::TCanvasDevice() = default;
TCanvasDevice::~TCanvasDevice() = default;

// The canvas is stored first because SetupPage reads its size and resolution. Passing null
// detaches the canvas and leaves the page as it was; with NoPageSetup set, the page stays
// untouched as well.
void TCanvasDevice::SetCanvas(TCanvas* canvas) {
  FCanvas = canvas;
  if (FCanvas && !FNoPageSetup) SetupPage(nullptr);
}

// These pointers lead into the bound canvas, so a change through them acts on it directly. Callers
// must expect nullptr when no canvas is bound.
TBrush* TCanvasDevice::GetBrush() { return FCanvas ? &FCanvas->Brush : nullptr; }
TFont* TCanvasDevice::GetFont() { return FCanvas ? &FCanvas->Font : nullptr; }
TPen* TCanvasDevice::GetPen() { return FCanvas ? &FCanvas->Pen : nullptr; }

// Applies the projection without the turn about the rotation centre. A caller that wants the turn
// must call TransformIn first, as MoveTo and LineTo do.
TIntPoint TCanvasDevice::PagePoint(double x, double y) const {
  return {Projection()->GetPageX(x), Projection()->GetPageY(y)};
}

TColor TCanvasDevice::GetPixel(double x, double y) {
  if (!FCanvas) return 0;
  const TIntPoint p = PagePoint(x, y);
  return FCanvas->Pixel(p.X, p.Y);
}

void* TCanvasDevice::GetHandle() { return FCanvas ? FCanvas->Image() : nullptr; }

void TCanvasDevice::SetBrush(const TBrush& brush) {
  if (FCanvas) FCanvas->Brush = brush;
}
void TCanvasDevice::SetFont(const TFont& font) {
  if (FCanvas) FCanvas->Font = font;
}
void TCanvasDevice::SetPen(const TPen& pen) {
  if (FCanvas) FCanvas->Pen = pen;
}

void TCanvasDevice::SetPixel(double x, double y, TColor color) {
  if (!FCanvas) return;
  const TIntPoint p = PagePoint(x, y);
  FCanvas->SetPixel(p.X, p.Y, color);
}

TColor TCanvasDevice::GetTextColor() { return FCanvas ? FCanvas->Font.Color : 0; }
void TCanvasDevice::SetTextColor(TColor color) {
  if (FCanvas) FCanvas->Font.Color = color;
}

// Fills with the page colour, limited to the clip region when the page clips. The canvas brush is
// left solid in that colour, so a caller that needs its earlier brush must set it again.
void TCanvasDevice::Clear() {
  if (!FCanvas) return;
  FCanvas->Brush = {Page()->Color(), TBrushStyle::Solid};
  FCanvas->FillRect(Page()->Clipping() ? Page()->ClipRegion() : FCanvas->ClipRect());
}

void TCanvasDevice::FillRect(const TDoubleRect& r) {
  if (FCanvas) FCanvas->FillRect(Projection()->GetPageRect(r.MinX, r.MinY, r.MaxX, r.MaxY));
}

void TCanvasDevice::FrameRect(const TDoubleRect& r) {
  if (FCanvas) FCanvas->FrameRect(Projection()->GetPageRect(r.MinX, r.MinY, r.MaxX, r.MaxY));
}

void TCanvasDevice::SetTextOrientation(double degrees) {
  if (!FCanvas) return;
  // The font takes tenths of a degree, so 45 degrees becomes 450. FOrientation keeps the value as
  // given, without that rounding.
  FCanvas->Font.Escapement = RoundToInt32(degrees * 10);
  FOrientation = degrees;
}

// ox and oy hold the unclipped pixel position, separate from the canvas pen, and are updated even
// without a canvas.
void TCanvasDevice::MoveTo(double x, double y) {
  TransformIn(x, y);
  const TIntPoint p = PagePoint(x, y);
  ox = p.X;
  oy = p.Y;
  if (FCanvas) FCanvas->MoveTo(ox, oy);
}

void TCanvasDevice::LineTo(double x, double y) {
  TransformIn(x, y);
  const TIntPoint p = PagePoint(x, y);
  if (p.X == ox && p.Y == oy) return;   // within one pixel: nothing drawn, position kept
  const std::int32_t fromX = ox, fromY = oy;
  // Stored before any clipping, so the next segment starts from the true end of this one even if
  // that end lies outside the clip rectangle.
  ox = p.X;
  oy = p.Y;
  if (!FCanvas) return;
  const std::optional<TIntRect> clipRect = LineClipRect();
  if (!clipRect) {
    FCanvas->LineTo(p.X, p.Y);
    return;
  }
  // Clipped in the pixels of the page the projection follows (if any), so that crossings are rounded
  // as there.
  const TIntPoint s = Projection()->FollowShift();
  const TIntRect clip = MovedBy(*clipRect, s);
  const TIntPoint a = MovedBy({fromX, fromY}, s.X, s.Y), b = MovedBy(p, s.X, s.Y);
  const TSegmentClass c = ClassifySegment(clip, a.X, a.Y, b.X, b.Y);
  // The canvas draws from its own pen position. That matches the segment's start in a run of
  // MoveTo and LineTo calls, since an earlier segment ending inside was drawn up to its end.
  if (c.Inside) {
    FCanvas->LineTo(p.X, p.Y);
  } else if (c.Partial) {
    // A segment can pass the classification as partial and still miss the rectangle, for instance
    // beyond a corner; then there is no visible piece and nothing is drawn.
    if (const auto seen = ClipSegment(clip, a.X, a.Y, b.X, b.Y)) {
      const TIntPoint from = MovedBy(seen->A, -std::int64_t{s.X}, -std::int64_t{s.Y});
      const TIntPoint to = MovedBy(seen->B, -std::int64_t{s.X}, -std::int64_t{s.Y});
      // The visible piece may begin at the clip edge instead of the old position, so the canvas
      // pen is put there first.
      FCanvas->MoveTo(from.X, from.Y);
      FCanvas->LineTo(to.X, to.Y);
    }
  }
  // Wholly outside on one side: nothing drawn, the canvas pen stays.
}

// Takes page pixels as they are, with no turning or clipping. Neither this nor MoveToDevice
// updates ox and oy, so a later LineTo still measures from the position before them.
void TCanvasDevice::LineToDevice(std::int32_t x, std::int32_t y) {
  if (FCanvas) FCanvas->LineTo(x, y);
}

void TCanvasDevice::MoveToDevice(std::int32_t x, std::int32_t y) {
  if (FCanvas) FCanvas->MoveTo(x, y);
}

// Rings are clipped to the clip region whether or not the page's Clipping is on; lines ask
// LineClipRect, which returns no rectangle when it is off.
TIntRect TCanvasDevice::RingClipRect() const { return Page()->ClipRegion(); }

std::optional<TIntRect> TCanvasDevice::LineClipRect() const {
  if (!Page()->Clipping()) return std::nullopt;
  return Page()->ClipRegion();
}

// Common path of the polyline and polygon calls: turn if asked, convert to pixels, thin out, clip.
// An empty result tells the caller to draw nothing.
std::vector<TIntPoint> TCanvasDevice::ClippedPixels(const TModelPoints& entity, std::int32_t minPointNo,
                                                    bool rotate) {
  const TIntRect clip = RingClipRect();
  // The clip rectangle in model coordinates, which ClipIt compares with the entity's bounds.
  const TDoubleRect region = Projection()->GetModelRect(clip.Left, clip.Top, clip.Right, clip.Bottom);
  TBorderBuffer buffer(*Projection(), region, clip, minPointNo);
  if (rotate && Projection()->Angle() != 0) {
    std::vector<TDoubleCoord> turned(entity.Points.begin(), entity.Points.end());
    for (TDoubleCoord& p : turned) TransformIn(p.X, p.Y);
    // Turning changes the bounding rectangle, so it is worked out again. With the old bounds
    // ClipIt could take a ring that now sticks out for one that lies inside.
    buffer.SetRectEntity({turned, BoundsOf(turned)});
  } else {
    buffer.SetRectEntity(entity);
  }
  buffer.ClipIt(Projection()->FollowShift());
  return buffer.Buffer();
}

namespace {

// The points of a rectangle entity with its bounding rectangle; false for anything else.
struct TEntityPoints {
  std::vector<TDoubleCoord> Points;
  TDoubleRect Bounds;
  TModelPoints View() const { return {Points, Bounds}; }
};

// The class check must come before the cast. Null and other kinds of element give false, and the
// drawing calls then do nothing.
bool EntityPoints(TElement* e, TEntityPoints& out) {
  if (!e || !e->InheritsFrom(TRectEntity::ClassInfo())) return false;
  auto* r = static_cast<TRectEntity*>(e);
  out.Points = r->Coordinates();
  out.Bounds = r->GetRect()->DoubleRect();
  return true;
}

// The holes of an area: the elements of its "HOLES" entity that are rectangle entities, in order.
std::vector<TEntityPoints> HolesOf(TElement* e) {
  // A missing HOLES property, or one that is not an entity, gives an empty list, so the area is
  // drawn as a plain polygon.
  std::vector<TEntityPoints> holes;
  TPersistent* h = GetPropObjectByName(e, "HOLES");
  if (!h || !h->InheritsFrom(TEntity::ClassInfo())) return holes;
  auto* entity = static_cast<TEntity*>(h);
  const int n = entity->GetCount();
  for (int i = 0; i < n; ++i) {
    TEntityPoints p;
    if (EntityPoints(entity->Get(i), p)) holes.push_back(std::move(p));
  }
  return holes;
}

std::vector<TModelPoints> Views(const std::vector<TEntityPoints>& v) {
  std::vector<TModelPoints> views;
  views.reserve(v.size());
  for (const auto& p : v) views.push_back(p.View());
  return views;
}

}  // namespace

void TCanvasDevice::Polyline(TElement* entity) {
  TEntityPoints p;
  if (EntityPoints(entity, p)) PolylinePoints(p.View());
}

void TCanvasDevice::Polygon(TElement* entity) {
  TEntityPoints p;
  if (EntityPoints(entity, p)) PolygonPoints(p.View());
}

void TCanvasDevice::PolyPolygon(TElement* entity) {
  TEntityPoints p;
  if (!EntityPoints(entity, p)) return;
  // Kept in a local until the call returns, because the views passed on may refer to these points.
  const std::vector<TEntityPoints> holes = HolesOf(entity);
  PolyPolygonPoints(p.View(), Views(holes));
}

// Gives the rings that PolyPolygon would draw without drawing them, and needs no canvas.
TPolyRings TCanvasDevice::PrepareForPolyPolygon(TElement* entity) {
  TEntityPoints p;
  if (!EntityPoints(entity, p)) return {};
  const std::vector<TEntityPoints> holes = HolesOf(entity);
  return PreparePolyRings(p.View(), Views(holes));
}

void TCanvasDevice::PolylinePoints(const TModelPoints& line) {
  if (!FCanvas) return;
  // A minimum of 2 lets a single segment through. The false leaves out the turn by the
  // projection's angle.
  const std::vector<TIntPoint> pts = ClippedPixels(line, 2, false);
  if (!pts.empty()) FCanvas->Polyline(pts);
}

void TCanvasDevice::PolygonPoints(const TModelPoints& ring) {
  if (!FCanvas) return;
  const std::vector<TIntPoint> pts = ClippedPixels(ring, 3, true);
  if (!pts.empty()) FCanvas->Polygon(pts);
}

// If nothing of the outer ring remains, the result is empty and the holes are not looked at. Holes
// that vanish are skipped, so no ring of length zero is stored.
TPolyRings TCanvasDevice::PreparePolyRings(const TModelPoints& outer, std::span<const TModelPoints> holes) {
  TPolyRings rings;
  std::vector<TIntPoint> ring = ClippedPixels(outer, 3, true);
  if (ring.empty()) return rings;
  // Adds points and count together, which keeps the sum of Lengths equal to the size of Coords, as
  // TCanvas::PolyPolygon demands. An outer ring of 4 pixels and a hole of 3 give Lengths {4, 3}
  // and 7 points.
  auto add = [&rings](const std::vector<TIntPoint>& r) {
    rings.Coords.insert(rings.Coords.end(), r.begin(), r.end());
    rings.Lengths.push_back(static_cast<std::int32_t>(r.size()));
  };
  add(ring);
  for (const TModelPoints& hole : holes) {
    ring = ClippedPixels(hole, 3, true);
    if (!ring.empty()) add(ring);
  }
  return rings;
}

void TCanvasDevice::PolyPolygonPoints(const TModelPoints& outer, std::span<const TModelPoints> holes) {
  if (holes.empty()) {
    PolygonPoints(outer);
    return;
  }
  if (!FCanvas) return;
  const TPolyRings rings = PreparePolyRings(outer, holes);
  if (!rings.Lengths.empty()) FCanvas->PolyPolygon(rings.Coords, rings.Lengths);
}

// The corners may come in either order, as the canvas sorts them. Only the two corners are
// projected, so the sides stay parallel to the page.
void TCanvasDevice::Rectangle(double x1, double y1, double x2, double y2) {
  if (!FCanvas) return;
  const TIntPoint a = PagePoint(x1, y1), b = PagePoint(x2, y2);
  FCanvas->Rectangle(a.X, a.Y, b.X, b.Y);
}

void TCanvasDevice::TextOut(double x, double y, std::string_view text) {
  if (!FCanvas) return;
  const TIntPoint p = PagePoint(x, y);
  TextOutDevice(p.X, p.Y, text);
}

void TCanvasDevice::TextOutDevice(std::int32_t x, std::int32_t y, std::string_view text) {
  if (!FCanvas) return;
  // The style stays Clear after the text is drawn, so later shapes get no fill until a brush is
  // set again.
  FCanvas->Brush.Style = TBrushStyle::Clear;
  FCanvas->TextOut(x, y, text);
}

std::int32_t TCanvasDevice::TextHeight(std::string_view text) { return FCanvas ? FCanvas->TextHeight(text) : 0; }
std::int32_t TCanvasDevice::TextWidth(std::string_view text) { return FCanvas ? FCanvas->TextWidth(text) : 0; }
// Scales the pixel height by the projection's UniMult; without a canvas the result is 0.
double TCanvasDevice::TextModelHeight(std::string_view text) { return TextHeight(text) * Projection()->UniMult; }
double TCanvasDevice::TextModelWidth(std::string_view text) { return TextWidth(text) * Projection()->UniMult; }

void TCanvasDevice::Draw(double x, double y, const QImage& graphic) {
  if (!FCanvas) return;
  const TIntPoint p = PagePoint(x, y);
  FCanvas->Draw(p.X, p.Y, graphic);
}

// The four unnamed numbers are not used: the whole graphic is scaled into the target. Width and
// height are converted as lengths, separately from the corner, so the size in pixels does not
// depend on where the graphic lies.
void TCanvasDevice::StretchDraw(double x, double y, double width, double height, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, const QImage& graphic) {
  if (!FCanvas) return;
  const TIntPoint p = PagePoint(x, y);
  FCanvas->StretchDraw({p.X, p.Y, p.X + Projection()->GetPageLengthHoriz1(width),
                        p.Y + Projection()->GetPageLengthVert1(height)},
                       graphic);
}

void TCanvasDevice::DrawDevice(std::int32_t x, std::int32_t y, const QImage& graphic) {
  if (FCanvas) FCanvas->Draw(x, y, graphic);
}

void TCanvasDevice::StretchDrawDevice(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                      std::int32_t, std::int32_t, std::int32_t, std::int32_t, const QImage& graphic) {
  if (FCanvas) FCanvas->StretchDraw({x, y, x + width, y + height}, graphic);
}

// Makes the page match the canvas: its rectangle and clip region become the whole image. Without a
// canvas the page is empty and 96 dots per inch are assumed. The argument is not used.
void TCanvasDevice::SetupPage(void*) {
  EnsurePage();
  T_Page& page = *Page();
  const TIntRect r = FCanvas ? FCanvas->ClipRect() : TIntRect{};
  page.SetRect(r);
  page.SetClipRegion(r);
  // Logical dots per inch as the platform reports them (whole numbers), in pixels per metre of paper.
  double dpiX = 96, dpiY = 96;
  if (FCanvas && FCanvas->Image() && !FCanvas->Image()->isNull()) {
    dpiX = std::round(FCanvas->Image()->logicalDpiX());
    dpiY = std::round(FCanvas->Image()->logicalDpiY());
  }
  // An inch is 25.4 mm, so 96 dots per inch become 96 * 1000 / 25.4, about 3779.5 pixels per
  // metre.
  page.SetResolution(dpiX * 1000 / 25.4, dpiY * 1000 / 25.4);
  // Comes last so that the projection is given the page with its new size and resolution; centre
  // and scale are kept.
  Projection()->ChangeProjection(Projection()->CenterPoint(), Projection()->Scale(), &page);
}

// ---- TBitmapDevice -------------------------------------------------------------------------------

const TMetaClass& TBitmapDevice::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TBitmapDevice>("TBitmapDevice", "output")
                                     .Boolean("KillBitmap", &TBitmapDevice::GetKillBitmap, nullptr).Stored(false)
                                     .Build();
  return meta;
}

TBitmapDevice::TBitmapDevice() = default;
TBitmapDevice::~TBitmapDevice() = default;

// Rebinds the canvas together with the bitmap, so the two always belong to each other. Null leaves
// the device without a canvas.
void TBitmapDevice::Bind(TBitmap* bitmap) {
  FBitmap = bitmap;
  SetCanvas(bitmap ? &bitmap->Canvas() : nullptr);
}

// Takes ownership of the bitmap. Passing null frees the one owned so far.
void TBitmapDevice::SetBitmap(std::unique_ptr<TBitmap> bitmap) {
  std::unique_ptr<TBitmap> old = std::move(FOwnedBitmap);
  FOwnedBitmap = std::move(bitmap);
  Bind(FOwnedBitmap.get());
}   // `old` (if owned) is freed here, after the canvas is rebound

// The caller keeps ownership and must keep the bitmap alive while it is bound. It must not be the
// bitmap the device already owns, because that one is freed on return.
void TBitmapDevice::SetBorrowedBitmap(TBitmap* bitmap) {
  std::unique_ptr<TBitmap> old = std::move(FOwnedBitmap);
  Bind(bitmap);
}

void RegisterDeviceClasses(TRovezClasses& reg) {
  reg.Add<TDevice>();
  reg.Add<TCanvasDevice>();
  reg.Add<TBitmapDevice>();
}

}  // namespace dozizi::framework
