// canvas.h — TCanvas, the pixel drawing surface of the canvas devices, and TBitmap, an image that owns
// its canvas.
//
// A canvas draws with Qt's QPainter onto a QImage it does not own, in pixel coordinates (Y down),
// without antialiasing (pixels come out as a GDI-like raster would give them). It keeps its own pen,
// brush, font and pen position, so the image can be swapped or read at any time: a painter is opened
// for each call and closed before it returns. Colours are TColor (0x00BBGGRR).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/output/color.h"
#include "framework/output/doublerect.h"

class QImage;

namespace dozizi::framework {

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

// Font style bits.
enum TFontStyleBits : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TPen {
  TColor Color = clBlack;
  std::int32_t Width = 1;   // pixels, at least 1 is drawn
  TPenStyle Style = TPenStyle::Solid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
};

struct TFont {
  std::string Name = "DejaVu Sans";
  std::int32_t Height = 13;     // character height in pixels
  TColor Color = clBlack;
  std::uint8_t Style = 0;       // TFontStyleBits
  std::uint8_t Charset = 1;     // kept for model files; drawing is Unicode
  std::int32_t Escapement = 0;  // text angle in tenths of a degree, counter-clockwise
};

class TCanvas {
 public:
  explicit TCanvas(QImage* image);   // not owned; must outlive the canvas or be replaced
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  QImage* Image() const { return FImage; }
  void SetImage(QImage* image) { FImage = image; }

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // The whole image: (0, 0, width, height); empty without an image.
  TIntRect ClipRect() const;
  TIntPoint PenPos() const { return FPenPos; }

  void MoveTo(std::int32_t x, std::int32_t y) { FPenPos = {x, y}; }
  // A line from the pen position to (x, y) with the pen; the pen position moves there.
  void LineTo(std::int32_t x, std::int32_t y);
  // Fills r (Right and Bottom excluded) with the brush.
  void FillRect(const TIntRect& r);
  // A one-pixel frame inside r in the brush colour.
  void FrameRect(const TIntRect& r);
  // Outline with the pen, inside filled with the brush; Right and Bottom excluded.
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void Polyline(std::span<const TIntPoint> points);
  // Filled with the brush (alternate rule), outlined with the pen.
  void Polygon(std::span<const TIntPoint> points);
  // Several rings at once; `lengths` gives each ring's point count. Holes come out by the alternate
  // rule. False when the counts do not add up to the points.
  bool PolyPolygon(std::span<const TIntPoint> points, std::span<const std::int32_t> lengths);
  // The text with its top-left corner at (x, y), turned by the font's escapement about that point.
  // Texts need the program's GUI application object (fonts): without one nothing is drawn and
  // widths and heights are 0.
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text);
  std::int32_t TextWidth(std::string_view text) const;
  std::int32_t TextHeight(std::string_view text) const;
  // clBlack outside the image.
  TColor Pixel(std::int32_t x, std::int32_t y) const;
  void SetPixel(std::int32_t x, std::int32_t y, TColor c);
  void Draw(std::int32_t x, std::int32_t y, const QImage& graphic);
  void StretchDraw(const TIntRect& target, const QImage& graphic);

 private:
  QImage* FImage;
  TIntPoint FPenPos;
};

// Pixel formats of a bitmap: 32 bits (red, green, blue and an unused byte; QPainter draws on it many
// times faster) or 24 bits (three quarters of the memory).
enum class TPixelFormat { Rgb32, Rgb24 };

// An image and its canvas, white when made.
class TBitmap {
 public:
  // A null image when the size cannot be made (IsNull()).
  TBitmap(std::int32_t width, std::int32_t height, TPixelFormat format = TPixelFormat::Rgb32);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  bool IsNull() const;
  std::int32_t Width() const;
  std::int32_t Height() const;
  TPixelFormat Format() const;
  // Keeps the top rows; the canvas stays bound.
  void SetHeight(std::int32_t height);
  QImage& Image() { return *FImage; }
  const QImage& Image() const { return *FImage; }
  TCanvas& Canvas() { return FCanvas; }

 private:
  std::unique_ptr<QImage> FImage;
  TCanvas FCanvas;
};

}  // namespace dozizi::framework
