// device.h — TDevice, the framework's drawing and writing target, and the canvas and bitmap devices.
//
// Interpreters call a device in model coordinates; a drawing device turns them into pixels through
// its page and page projection (projection.h), a text device (the text-file and memo devices) into
// lines of text through WriteText/WriteLnText, the two operations every device offers and the
// exchange-standard export writes through. Operations a device class does not provide fail with
// EAbstractError; the others do nothing by default.
//
// TCanvasDevice draws on a TCanvas (canvas.h) it does not own; TBitmapDevice draws on a bitmap it owns
// or borrows. Lines, areas and rings go through TBorderBuffer: model points → distinct pixel points →
// clipped to the page's clip region by TOrezavacPloch (orezavacploch.h).
//
// Invariants: (1) a device owns its page and projection for its whole life, and the projection's page
// is the device's page once SetupPage has run; (2) CurX/CurY hold the last MoveTo/LineTo target in
// pixels, also when it lies outside the clip region.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/output/canvas.h"
#include "framework/output/doublerect.h"
#include "framework/entity.h"
#include "framework/output/page.h"
#include "framework/output/projection.h"

class QImage;

namespace dozizi::framework {

class TRovezClasses;

// An operation that the device's class does not provide.
class EAbstractError : public std::logic_error {
 public:
  EAbstractError() : std::logic_error("Abstraktní chyba") {}
};

// A ring or line in model coordinates, with its bounding rectangle (how the geometry elements hand
// their vertices to a device).
struct TModelPoints {
  std::span<const TDoubleCoord> Points;
  TDoubleRect Bounds;   // MinX..MaxX, MinY..MaxY of Points
};
TDoubleRect BoundsOf(std::span<const TDoubleCoord> points);

// Rings ready for a poly-polygon call: the points of every ring one after another and each ring's count.
struct TPolyRings {
  std::vector<TIntPoint> Coords;
  std::vector<std::int32_t> Lengths;
  std::size_t CrdSize() const { return Coords.size() * sizeof(TIntPoint); }
  std::size_t LNumber() const { return Lengths.size(); }
};

// How an interpreter's run that wrote to a device ended.
enum class TRunEnd { Done, Failed, Stopped };

class TDevice : public TOwnerEntity {
  DOZIZI_CLASS(TDevice, TOwnerEntity)

 public:
  TDevice();
  ~TDevice() override;

  // Both are child elements of the device, created with it.
  T_Page* Page() const { return FPage; }
  TPageProjection* Projection() const { return FProjection; }
  // The page size in metres of paper; 0 without a page or resolution.
  double RealWidth() const;
  double RealHeight() const;
  std::uint8_t ANWCS() const { return FANWCS; }
  void SetANWCS(std::uint8_t v) { FANWCS = v; }
  bool Visible() const { return FVisible; }

  // "ADJUST", "CLEAR", "CLOSE" or "RESET" (any case) calls that operation; other words do nothing.
  // A failure is shown to the user ("Device" "name" and the message) and goes no further.
  void SetAction(std::string_view word);

  // Rotation of the model about the projection's rotation centre by its Angle (and back).
  void TransformIn(double& x, double& y) const;
  void TransformOut(double& x, double& y) const;

  // ---- virtual operations; "abstract" ones throw EAbstractError here ----
  virtual TBrush* GetBrush() { return nullptr; }
  virtual TFont* GetFont() { return nullptr; }
  virtual TPen* GetPen() { return nullptr; }
  virtual TColor GetPixel(double x, double y) { return 0; }
  virtual void* GetHandle();   // abstract
  virtual void SetBrush(const TBrush& brush) {}
  virtual void SetFont(const TFont& font) {}
  virtual void SetPen(const TPen& pen) {}
  // The pen's width := the horizontal page length of the model length, at least 1.
  virtual void SetPenWidth(double modelWidth);
  virtual void SetPixel(double x, double y, TColor color) {}
  virtual void SetVisible(bool visible);   // abstract
  virtual void SetCaption(const std::string& caption) {}
  virtual TColor GetTextColor() { return 0; }
  virtual void SetTextColor(TColor color) {}
  virtual void Clear();   // abstract
  virtual void TransparencyBegin(std::int32_t percent) {}
  virtual void TransparencyEnd() {}
  virtual void FillRect(const TDoubleRect& r) {}
  virtual void FrameRect(const TDoubleRect& r) {}
  virtual void WriteText(std::string_view text);     // abstract
  virtual void WriteLnText(std::string_view text);   // abstract
  virtual void SetTextOrientation(double degrees) {}
  virtual void LineTo(double x, double y) {}
  virtual void MoveTo(double x, double y) {}
  virtual void LineToDevice(std::int32_t x, std::int32_t y) {}
  virtual void MoveToDevice(std::int32_t x, std::int32_t y) {}
  // Entities are TRectEntity objects (rectangle.h) whose T2DCoordinate elements are the points;
  // anything else is ignored. PolyPolygon finds the holes through the entity's property "HOLES".
  virtual TPolyRings PrepareForPolyPolygon(TElement* entity) { return {}; }
  virtual void Polyline(TElement* entity) {}
  virtual void Polygon(TElement* entity) {}
  // An area with holes; without holes the same as Polygon.
  virtual void PolyPolygon(TElement* entity) {}
  virtual void Rectangle(double x1, double y1, double x2, double y2) {}
  virtual void TextOut(double x, double y, std::string_view text) {}
  virtual void TextOutDevice(std::int32_t x, std::int32_t y, std::string_view text) {}
  virtual std::int32_t TextHeight(std::string_view text) { return 0; }
  virtual std::int32_t TextWidth(std::string_view text) { return 0; }
  virtual double TextModelHeight(std::string_view text) { return 0; }
  virtual double TextModelWidth(std::string_view text) { return 0; }
  virtual void Draw(double x, double y, const QImage& graphic) {}
  // The four source values are not used.
  virtual void StretchDraw(double x, double y, double width, double height, std::int32_t srcX, std::int32_t srcY,
                           std::int32_t srcWidth, std::int32_t srcHeight, const QImage& graphic) {}
  virtual void DrawDevice(std::int32_t x, std::int32_t y, const QImage& graphic) {}
  virtual void StretchDrawDevice(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                 std::int32_t srcX, std::int32_t srcY, std::int32_t srcWidth, std::int32_t srcHeight,
                                 const QImage& graphic) {}
  virtual void Reset();   // abstract
  virtual void Close() {}
  // An interpreter's run on the device has ended (interpret.h): each run of a tree of interpreters
  // tells it, sub-interpreters included. `reason` is the failure's message. Nothing here.
  virtual void RunEnded(TRunEnd how, const std::string& reason) {}
  virtual void Adjust();   // abstract
  virtual void SetupPage(void* sender);   // abstract

 protected:
  void EnsurePage();
  bool FVisible = false;

 private:
  std::uint8_t FANWCS = 0;
  void SetCaptionText(const std::string& caption) { SetCaption(caption); }
  void SetVisibleValue(bool visible) { SetVisible(visible); }
  void SetActionText(const std::string& word) { SetAction(word); }
  TColor GetTextColorValue() { return GetTextColor(); }
  void SetTextColorValue(TColor color) { SetTextColor(color); }
  void SetPenWidthValue(double width) { SetPenWidth(width); }

  T_Page* FPage = nullptr;                    // child element
  TPageProjection* FProjection = nullptr;     // child element
};

// Model points → pixel points of one ring or line, clipped to the page's clip region.
class TBorderBuffer {
 public:
  // `region` is the model rectangle of the clip region, `clipRect` the same in pixels.
  TBorderBuffer(const TPageProjection& projection, const TDoubleRect& region, const TIntRect& clipRect,
                std::int32_t minPointNo);

  // Converts the points: consecutive duplicate pixels are dropped; fewer than MinPointNo distinct
  // points, or more than 312,500 points (2,500,000 bytes), leave the buffer empty.
  void SetRectEntity(const TModelPoints& entity);
  // Clips the buffer to the clip rectangle unless the entity lies inside the model region. With a
  // shift (TPageProjection::FollowShift) the pixels and the rectangle are moved by it for the clipping
  // and back, so that crossings are rounded as on the page followed.
  void ClipIt(TIntPoint shift = {});

  const std::vector<TIntPoint>& Buffer() const { return FBuffer; }
  std::int32_t PointNo() const { return static_cast<std::int32_t>(FBuffer.size()); }
  std::size_t BufferSize() const { return FBuffer.size() * sizeof(TIntPoint); }
  std::int32_t MinPointNo() const { return FMinPointNo; }

  static constexpr std::size_t kMaxBufferBytes = 2'500'000;

 private:
  const TPageProjection& FProjection;
  TDoubleRect FRegion;
  TIntRect FClipRect;
  std::int32_t FMinPointNo;
  TDoubleRect FEntityBounds;
  std::vector<TIntPoint> FBuffer;
};

class TCanvasDevice : public TDevice {
  DOZIZI_CLASS(TCanvasDevice, TDevice)

 public:
  TCanvasDevice();
  ~TCanvasDevice() override;

  TCanvas* Canvas() const { return FCanvas; }
  // Not owned. Runs SetupPage unless NoPageSetup.
  virtual void SetCanvas(TCanvas* canvas);
  bool NoPageSetup() const { return FNoPageSetup; }
  void SetNoPageSetup(bool v) { FNoPageSetup = v; }
  double Orientation() const { return FOrientation; }
  std::int32_t CurX() const { return ox; }
  std::int32_t CurY() const { return oy; }
  bool GetNoPageSetup() { return FNoPageSetup; }

  TBrush* GetBrush() override;
  TFont* GetFont() override;
  TPen* GetPen() override;
  TColor GetPixel(double x, double y) override;
  void* GetHandle() override;
  void SetBrush(const TBrush& brush) override;
  void SetFont(const TFont& font) override;
  void SetPen(const TPen& pen) override;
  void SetPixel(double x, double y, TColor color) override;
  void SetVisible(bool) override {}
  TColor GetTextColor() override;
  void SetTextColor(TColor color) override;
  void Clear() override;
  void FillRect(const TDoubleRect& r) override;
  void FrameRect(const TDoubleRect& r) override;
  void SetTextOrientation(double degrees) override;
  void LineTo(double x, double y) override;
  void MoveTo(double x, double y) override;
  void LineToDevice(std::int32_t x, std::int32_t y) override;
  void MoveToDevice(std::int32_t x, std::int32_t y) override;
  TPolyRings PrepareForPolyPolygon(TElement* entity) override;
  void Polyline(TElement* entity) override;
  void Polygon(TElement* entity) override;
  void PolyPolygon(TElement* entity) override;

  // The same on plain model points (the entity forms take their points from here).
  TPolyRings PreparePolyRings(const TModelPoints& outer, std::span<const TModelPoints> holes);
  void PolylinePoints(const TModelPoints& line);
  void PolygonPoints(const TModelPoints& ring);
  void PolyPolygonPoints(const TModelPoints& outer, std::span<const TModelPoints> holes);
  void Rectangle(double x1, double y1, double x2, double y2) override;
  void TextOut(double x, double y, std::string_view text) override;
  void TextOutDevice(std::int32_t x, std::int32_t y, std::string_view text) override;
  std::int32_t TextHeight(std::string_view text) override;
  std::int32_t TextWidth(std::string_view text) override;
  double TextModelHeight(std::string_view text) override;
  double TextModelWidth(std::string_view text) override;
  void Draw(double x, double y, const QImage& graphic) override;
  void StretchDraw(double x, double y, double width, double height, std::int32_t srcX, std::int32_t srcY,
                   std::int32_t srcWidth, std::int32_t srcHeight, const QImage& graphic) override;
  void DrawDevice(std::int32_t x, std::int32_t y, const QImage& graphic) override;
  void StretchDrawDevice(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t srcX,
                         std::int32_t srcY, std::int32_t srcWidth, std::int32_t srcHeight,
                         const QImage& graphic) override;
  void Reset() override { Clear(); }
  // Page := the canvas's rectangle (clip region too), resolution from the image, projection rebound.
  void SetupPage(void* sender) override;

 protected:
  // Pixels of the ring or line, clipped to RingClipRect; empty when it is not to be drawn.
  std::vector<TIntPoint> ClippedPixels(const TModelPoints& entity, std::int32_t minPointNo, bool rotate);
  // The rectangle rings and polylines are clipped to: the page's clip region.
  virtual TIntRect RingClipRect() const;
  // The rectangle LineTo clips to, if any: the page's clip region while the page clips.
  virtual std::optional<TIntRect> LineClipRect() const;
  TIntPoint PagePoint(double x, double y) const;

 private:
  bool FNoPageSetup = false;
  double FOrientation = 0;
  TCanvas* FCanvas = nullptr;   // not owned
  std::int32_t ox = 0, oy = 0;
};

class TBitmapDevice : public TCanvasDevice {
  DOZIZI_CLASS(TBitmapDevice, TCanvasDevice)

 public:
  TBitmapDevice();
  ~TBitmapDevice() override;

  TBitmap* Bitmap() const { return FBitmap; }
  // The device owns the bitmap (KillBitmap true) and frees it when it is replaced or the device dies.
  void SetBitmap(std::unique_ptr<TBitmap> bitmap);
  // Borrows the bitmap (KillBitmap false); nullptr unbinds.
  void SetBorrowedBitmap(TBitmap* bitmap);
  bool KillBitmap() const { return FOwnedBitmap != nullptr; }
  bool GetKillBitmap() { return KillBitmap(); }

 private:
  void Bind(TBitmap* bitmap);
  std::unique_ptr<TBitmap> FOwnedBitmap;
  TBitmap* FBitmap = nullptr;
};

// Registers TDevice, TCanvasDevice and TBitmapDevice.
void RegisterDeviceClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
