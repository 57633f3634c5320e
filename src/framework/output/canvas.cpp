// canvas.cpp — drawing on a QImage with QPainter (see canvas.h).
#include "framework/output/canvas.h"

#include <QFont>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QString>

#include <optional>
#include <vector>

namespace dozizi::framework {

namespace {

// Draws lines, shapes, texts and images on a QImage in whole pixels. A drawing call opens a
// short-lived TPaint, which copies the canvas's pen and brush into a QPainter and ends it on
// return, so no painter stays open on the image between calls. Colours, pens, brushes and fonts
// pass through the small converters first. Single pixels are read and written on the image
// directly, and text is measured from font metrics without a painter. TBitmap pairs an image with
// a canvas bound to it and replaces the image's content in place, so the binding holds.
QColor ToQColor(TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

TColor FromQRgb(QRgb c) { return RgbColor(qRed(c), qGreen(c), qBlue(c)); }

// The length is passed along because a string_view need not end in a zero byte.
QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Clear returns early as NoPen, so shapes keep their fill but lose the outline. InsideFrame has no
// case of its own and is drawn solid.
QPen ToQPen(const TPen& p) {
  if (p.Style == TPenStyle::Clear) return QPen(Qt::NoPen);
  QPen q(ToQColor(p.Color));
  q.setWidth(p.Width < 1 ? 1 : p.Width);
  switch (p.Style) {
    case TPenStyle::Dash: q.setStyle(Qt::DashLine); break;
    case TPenStyle::Dot: q.setStyle(Qt::DotLine); break;
    case TPenStyle::DashDot: q.setStyle(Qt::DashDotLine); break;
    case TPenStyle::DashDotDot: q.setStyle(Qt::DashDotDotLine); break;
    default: q.setStyle(Qt::SolidLine); break;
  }
  // Qt's default square cap would run half the pen width past both end points; a flat cap stops at
  // them.
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  return q;
}

// The pattern styles paint only their lines in the brush colour; the gaps keep what is already on
// the image.
QBrush ToQBrush(const TBrush& b) {
  Qt::BrushStyle s = Qt::SolidPattern;
  switch (b.Style) {
    case TBrushStyle::Solid: s = Qt::SolidPattern; break;
    case TBrushStyle::Clear: return QBrush(Qt::NoBrush);
    case TBrushStyle::Horizontal: s = Qt::HorPattern; break;
    case TBrushStyle::Vertical: s = Qt::VerPattern; break;
    case TBrushStyle::FDiagonal: s = Qt::FDiagPattern; break;
    case TBrushStyle::BDiagonal: s = Qt::BDiagPattern; break;
    case TBrushStyle::Cross: s = Qt::CrossPattern; break;
    case TBrushStyle::DiagCross: s = Qt::DiagCrossPattern; break;
  }
  return QBrush(ToQColor(b.Color), s);
}

QFont ToQFont(const TFont& f) {
  QFont q(ToQString(f.Name));
  // A pixel size keeps the text height independent of the image's resolution. QFont refuses sizes
  // of 0 or less, hence the floor of 1.
  q.setPixelSize(f.Height < 1 ? 1 : f.Height);
  q.setBold(f.Style & fsBold);
  q.setItalic(f.Style & fsItalic);
  q.setUnderline(f.Style & fsUnderline);
  q.setStrikeOut(f.Style & fsStrikeOut);
  q.setStyleStrategy(QFont::NoAntialias);
  return q;
}

// Fonts exist only once a GUI application object does (the program and the tests make one); without
// it texts are neither drawn nor measured.
bool FontsAvailable() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QPolygon ToQPolygon(std::span<const TIntPoint> points) {
  QPolygon q(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) q.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
  return q;
}

// A painter on the canvas's image with its pen and brush; nullopt-like (not active) without an image.
class TPaint {
 public:
  // begin() is tried only on an existing, non-null image. If it is skipped or fails, the painter
  // stays inactive, so callers must ask Active() before drawing.
  explicit TPaint(const TCanvas& c) {
    if (c.Image() && !c.Image()->isNull() && FPainter.begin(c.Image())) {
      FPainter.setRenderHint(QPainter::Antialiasing, false);
      FPainter.setPen(ToQPen(c.Pen));
      FPainter.setBrush(ToQBrush(c.Brush));
    }
  }
  bool Active() const { return FPainter.isActive(); }
  QPainter& operator*() { return FPainter; }
  QPainter* operator->() { return &FPainter; }

 private:
  QPainter FPainter;
};

}  // namespace

TCanvas::TCanvas(QImage* image) : FImage(image) {}
TCanvas::~TCanvas() = default;

TIntRect TCanvas::ClipRect() const {
  if (!FImage) return {};
  return {0, 0, FImage->width(), FImage->height()};
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  TPaint p(*this);
  if (p.Active()) p->drawLine(FPenPos.X, FPenPos.Y, x, y);
  // The position moves even when nothing could be drawn, so a following LineTo starts from the
  // same place with or without an image.
  FPenPos = {x, y};
}

void TCanvas::FillRect(const TIntRect& r) {
  TPaint p(*this);
  if (p.Active() && r.Width() > 0 && r.Height() > 0) p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQBrush(Brush));
}

// Uses the brush's colour whatever its style, so a Clear brush still gives a frame. For (0, 0, 10,
// 5) the bottom line is row 4 and the right line is column 9.
void TCanvas::FrameRect(const TIntRect& r) {
  TPaint p(*this);
  if (!p.Active() || r.Width() <= 0 || r.Height() <= 0) return;
  const QColor c = ToQColor(Brush.Color);
  p->fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
  p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
  p->fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
  p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
}

void TCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  TPaint p(*this);
  if (!p.Active()) return;
  // Corners may come in either order. After the swaps, a difference below 1 means equal
  // coordinates, and nothing is drawn.
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // QPainter's outline of QRect(x, y, w, h) covers w + 1 pixels; GDI's rectangle leaves out the right
  // column and the bottom row.
  p->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Polyline(std::span<const TIntPoint> points) {
  TPaint p(*this);
  if (p.Active() && points.size() >= 2) p->drawPolyline(ToQPolygon(points));
  // A single point draws nothing but still moves the pen position.
  if (!points.empty()) FPenPos = points.back();
}

// Unlike Polyline, this leaves the pen position alone. QPainter joins the last point to the first.
void TCanvas::Polygon(std::span<const TIntPoint> points) {
  TPaint p(*this);
  if (p.Active() && points.size() >= 2) p->drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

bool TCanvas::PolyPolygon(std::span<const TIntPoint> points, std::span<const std::int32_t> lengths) {
  std::size_t total = 0;
  for (std::int32_t n : lengths) {
    // A negative count would turn into a huge unsigned number in the sum. Together with the total
    // check this keeps each subspan below within the points: lengths {4, 3} need exactly 7.
    if (n < 0) return false;
    total += static_cast<std::size_t>(n);
  }
  if (total != points.size()) return false;
  // The rings share one path so that the fill rule counts them together: a pixel inside both the
  // outer ring and a hole is enclosed twice, an even number, and stays unfilled.
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  std::size_t at = 0;
  for (std::int32_t n : lengths) {
    path.addPolygon(QPolygonF(ToQPolygon(points.subspan(at, static_cast<std::size_t>(n)))));
    path.closeSubpath();
    at += static_cast<std::size_t>(n);
  }
  TPaint p(*this);
  if (p.Active()) p->drawPath(path);
  return true;
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  if (!FontsAvailable()) return;
  TPaint p(*this);
  if (!p.Active()) return;
  const QFont f = ToQFont(Font);
  p->setFont(f);
  p->setPen(ToQColor(Font.Color));
  p->setBackgroundMode(Qt::TransparentMode);
  // Moving the origin to (x, y) before rotating makes the text turn about that point. In the other
  // order the offset itself would be rotated.
  p->translate(x, y);
  if (Font.Escapement != 0) p->rotate(-Font.Escapement / 10.0);   // counter-clockwise on a Y-down page
  // drawText places the baseline, so the ascent is added to bring the top of the text to the
  // origin.
  p->drawText(0, QFontMetrics(f).ascent(), ToQString(text));
}

// Measured along the text; the escapement has no effect on the result.
std::int32_t TCanvas::TextWidth(std::string_view text) const {
  if (!FontsAvailable()) return 0;
  return QFontMetrics(ToQFont(Font)).horizontalAdvance(ToQString(text));
}

// The height comes from the font alone, so an empty text has the same height as a long one.
std::int32_t TCanvas::TextHeight(std::string_view) const {
  return FontsAvailable() ? QFontMetrics(ToQFont(Font)).height() : 0;
}

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const {
  if (!FImage || !FImage->valid(x, y)) return clBlack;
  return FromQRgb(FImage->pixel(x, y));
}

void TCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor c) {
  if (FImage && FImage->valid(x, y)) FImage->setPixel(x, y, ToQColor(c).rgb());
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const QImage& graphic) {
  TPaint p(*this);
  if (p.Active()) p->drawImage(x, y, graphic);
}

void TCanvas::StretchDraw(const TIntRect& t, const QImage& graphic) {
  TPaint p(*this);
  if (p.Active()) p->drawImage(QRect(t.Left, t.Top, t.Width(), t.Height()), graphic);
}

// ---- TBitmap -------------------------------------------------------------------------------------

TBitmap::TBitmap(std::int32_t width, std::int32_t height, TPixelFormat format)
    : FImage(std::make_unique<QImage>()), FCanvas(FImage.get()) {
  // The canvas already holds the address of the QImage made in the initializer list, so the new
  // image is assigned into that object. Replacing the object would leave the canvas pointing at
  // freed memory.
  if (width > 0 && height > 0) {
    *FImage = QImage(width, height, format == TPixelFormat::Rgb24 ? QImage::Format_RGB888 : QImage::Format_RGB32);
    // A new QImage has uninitialized pixels. It is null if its memory could not be allocated.
    if (!FImage->isNull()) FImage->fill(Qt::white);
  }
}

// Defined here because the unique_ptr needs the complete QImage type, which the header only
// declares.
TBitmap::~TBitmap() = default;

bool TBitmap::IsNull() const { return FImage->isNull(); }
std::int32_t TBitmap::Width() const { return FImage->width(); }
std::int32_t TBitmap::Height() const { return FImage->height(); }
TPixelFormat TBitmap::Format() const {
  return FImage->format() == QImage::Format_RGB888 ? TPixelFormat::Rgb24 : TPixelFormat::Rgb32;
}

void TBitmap::SetHeight(std::int32_t height) {
  if (height < 1 || height == FImage->height()) return;
  *FImage = FImage->copy(0, 0, FImage->width(), height);
}

}  // namespace dozizi::framework
