// geometry.cpp — geometry elements (see geometry.h).
#include "framework/output/geometry.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "framework/output/planegeometry.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {

// Implements points, texts, lines, areas and their composites as trees of elements, with hit
// tests, lengths, signed areas, label positions and the reaction to a divided line. Simple lines
// and areas hold coordinates as elements; multi-lines and polyline areas hold whole lines plus one
// origin bit per element index, set when that line is walked from its first vertex. Composites
// answer GetCoordsCount and GetCoordinate by walking their parts. Whatever adds, inserts or
// removes a part must therefore change the list and the bits together.
constexpr int kDivideGeometry = 64;

template <class T>
T* As(TElement* e) {
  // The class check comes before the static_cast, so a null or foreign element gives nullptr and
  // callers can filter mixed lists with one test.
  return e && e->InheritsFrom(T::ClassInfo()) ? static_cast<T*>(e) : nullptr;
}

// Parts of a multi-line or polyline area: each gives all but its last vertex, in its walking direction.
int PartsCoordsCount(TEntity& e) {
  int n = 0;
  const int count = e.GetCount();
  for (int i = 0; i < count; ++i)
    if (auto* p = As<TPolyElement>(e.Get(i))) n += std::max(0, p->GetCoordsCount() - 1);
  return n;
}

// Takes each part's share off n until n falls inside a part. With parts of 3 and 4 vertices, which
// give 2 and 3, n = 3 leaves 1 after the first part and yields the second part's vertex 1 in its
// walking direction. Elements that are not lines are skipped but still use up an index i, which
// keeps i valid for the origin bits.
T2DCoordinate* PartsCoordinate(TEntity& e, const TLinesOrigines& origins, int n) {
  if (n < 0) return nullptr;
  const int count = e.GetCount();
  for (int i = 0; i < count; ++i) {
    auto* p = As<TPolyElement>(e.Get(i));
    if (!p) continue;
    const int given = p->GetCoordsCount() - 1;
    if (given <= 0) continue;
    if (n < given) return p->GetOrientedCoordElement(n, origins.Get(i));
    n -= given;
  }
  return nullptr;
}

// Inserts a part at index i with its origin; the origin bits of the following parts move up.
void InsertPart(TRectEntity& e, TLinesOrigines& origins, int i, TPolyElement* part, bool fromFirst) {
  // The list is changed first: if the insertion throws, the origin bits still match the old list.
  e.InsertElement(i, part);
  origins.Insert(i, fromFirst);
  e.UpdateRect(part);
}

// Dividing a part: the new line goes before the sender when the sender is walked from its first
// vertex, else after it, with the sender's origin (inverted when the sender's angle is not 0).
bool DivideParts(TRectEntity& e, TLinesOrigines& origins, TRovezMessage* m) {
  if (!m) return false;
  auto* sender = As<TPolyLineElement>(m->GetSender());
  auto* data = As<TPolyLineElement>(m->GetData());
  if (!sender || !data) return false;
  const int i = e.IndexOf(sender);
  if (i < 0) return false;
  // Read before the insertion, which moves the sender's bit.
  const bool o = origins.Get(i);
  // A sender at index 2 walked from its first vertex gets the new line at 2 and moves to 3 itself;
  // walked from its last vertex it stays at 2 and the new line goes to 3.
  InsertPart(e, origins, o ? i : i + 1, data, sender->Angle != 0 ? !o : o);
  return true;
}

// True only when the line is a part and is walked in the asked direction; the same line with the
// other origin gives false.
bool HasPart(TEntity& e, const TLinesOrigines& origins, TPolyElement* poly, bool begin) {
  const int i = e.IndexOf(poly);
  return i >= 0 && origins.Get(i) == begin;
}

}  // namespace

// ---- TLinesOrigines ------------------------------------------------------------------------------

bool TLinesOrigines::Get(int i) const {
  // Bits lie lowest first within a byte, so index 10 is bit 2 of byte 1. An index past the string
  // reads as false, which means walked from the last vertex.
  if (i < 0) return false;
  const std::size_t byte = static_cast<std::size_t>(i) / 8;
  if (byte >= FBits.size()) return false;
  return (static_cast<unsigned char>(FBits[byte]) >> (i % 8)) & 1;
}

void TLinesOrigines::Set(int i, bool fromFirst) {
  if (i < 0) return;
  const std::size_t byte = static_cast<std::size_t>(i) / 8;
  // New bytes are zero, so the indexes between the old end and i read false just as they did
  // before the string grew.
  if (byte >= FBits.size()) FBits.resize(byte + 1, '\0');
  auto b = static_cast<unsigned char>(FBits[byte]);
  if (fromFirst)
    b |= static_cast<unsigned char>(1u << (i % 8));
  else
    b &= static_cast<unsigned char>(~(1u << (i % 8)));
  FBits[byte] = static_cast<char>(b);
}

void TLinesOrigines::Insert(int i, bool fromFirst) {
  // An empty string gives last = -1; Get(-1) is false, the loop does not run and only the new bit
  // is set. Otherwise the bits move from the top down, so that each is read before it is
  // overwritten: inserting true at 1 into 1,0,1 gives 1,1,0,1.
  const int last = static_cast<int>(FBits.size()) * 8 - 1;
  // The string grows only when a set bit is shifted past its end.
  for (int k = Get(last) ? last + 1 : last; k > i; --k) Set(k, Get(k - 1));
  Set(i, fromFirst);
}

// Moves the following bits down in rising order, then clears the top one: removing index 0 from
// 1,0,1 gives 0,1,0. The string keeps its length, and an index past its end changes nothing.
void TLinesOrigines::Remove(int i) {
  const int last = static_cast<int>(FBits.size()) * 8 - 1;
  for (int k = i; k < last; ++k) Set(k, Get(k + 1));
  if (last >= i) Set(last, false);
}

// Two digits per byte, high half first. Since part 0 is the lowest bit, parts 0 and 2 walked from
// their first vertex give "05".
std::string TLinesOrigines::Hex() const {
  static const char* kDigits = "0123456789ABCDEF";
  std::string s;
  for (char c : FBits) {
    const auto b = static_cast<unsigned char>(c);
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

// Reads what Hex writes, in either letter case. A character that is not a hex digit counts as 0,
// and an odd last digit is dropped.
void TLinesOrigines::SetHex(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
  };
  FBits.clear();
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    FBits += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
}

// ---- TGeometry -----------------------------------------------------------------------------------

const TMetaClass& TGeometry::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TGeometry>("TGeometry", "output")
                                     .Float("Angle", &TGeometry::Angle, &TGeometry::Angle)
                                     .Integer("GIndex", &TGeometry::GIndex, &TGeometry::GIndex)
                                     .Boolean("IsDone", &TGeometry::GetIsDone, &TGeometry::SetIsDone).Stored(false)
                                     .Build();
  return meta;
}
TGeometry::~TGeometry() = default;

// The comparison is strict, so a tolerance of 0 hits nothing, not even the exact position; the
// sign of the tolerance does not matter.
bool TGeometry::IsHitByXY(double x, double y, double tolerance) {
  return Distance(GetX(), GetY(), x, y) < std::fabs(tolerance);
}

bool TGeometry::IsHit(TElement* coordinate, double tolerance) {
  auto* c = As<TCoordinate>(coordinate);
  return c && IsHitByXY(c->GetX(), c->GetY(), tolerance);
}

// A simple geometry answers with itself; the multi classes replace this to return the part that
// was hit.
TGeometry* TGeometry::GetSimpleGeometryByXY(double x, double y, double tolerance) {
  return IsHitByXY(x, y, tolerance) ? this : nullptr;
}

// Looks one level down only: the first child geometry that has `bigger` among its owners ends the
// search. Coordinates and other plain elements do not count, and a `bigger` that is null or not an
// entity gives true.
bool TGeometry::IsIsolatedFrom(TElement* bigger) {
  auto* owner = As<TEntity>(bigger);
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    TElement* e = Get(i);
    if (owner && As<TGeometry>(e) && e->IsMyOwner(owner)) return false;
  }
  return true;
}

void TGeometry::HandleMessage(TRovezMessage* message, bool& handled) {
  inherited::HandleMessage(message, handled);
  // The base class goes first; the divide message reaches on_tm_DivideGeometry only if it is still
  // unhandled, and the handler decides whether to set `handled`.
  if (!handled && message && message->GetMessage() == kDivideGeometry) on_tm_DivideGeometry(message, handled);
}

// ---- TPointElement, TTextElement -----------------------------------------------------------------

const TMetaClass& TPointElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPointElement>("TPointElement", "output").Build();
  return meta;
}
TPointElement::~TPointElement() = default;

// A point's rectangle has no extent, so both edges move together; setting only the minimum would
// leave a box stretching back to the old position.
void TPointElement::SetMinX(double v) {
  GetRect()->SetMinX(v);
  GetRect()->SetMaxX(v);
}

void TPointElement::SetMinY(double v) {
  GetRect()->SetMinY(v);
  GetRect()->SetMaxY(v);
}

const TMetaClass& TTextElement::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TTextElement>("TTextElement", "output").String("Text", &TTextElement::Text, &TTextElement::Text).Build();
  return meta;
}
TTextElement::~TTextElement() = default;

// A text is hit anywhere in its rectangle; the tolerance plays no part.
bool TTextElement::IsHitByXY(double x, double y, double) { return PointIsInside(x, y); }

// ---- TPolyElement --------------------------------------------------------------------------------

const TMetaClass& TPolyElement::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TPolyElement>("TPolyElement", "output")
          .Integer("CoordsCount", &TPolyElement::GetCoordsCount, nullptr).Stored(false)
          .Float("Length", &TPolyElement::GetLength, nullptr).Stored(false)
          .Float("LastLength", &TPolyElement::GetLastLength, nullptr).Stored(false)
          .Float("Area", &TPolyElement::GetArea, nullptr).Stored(false)
          .Boolean("RecalculateLabelProps", nullptr, &TPolyElement::SetRecalculateLabelProps).Stored(false)
          .Build();
  return meta;
}
TPolyElement::~TPolyElement() = default;

// In a simple line or area the elements are the vertices. Classes built from parts supply their
// own count together with their own GetCoordinate; the two must agree on the numbering.
int TPolyElement::GetCoordsCount() { return GetCount(); }

// An index out of range and an element that is not a T2DCoordinate both give nullptr, which the
// accessors below turn into 0 or into no action.
T2DCoordinate* TPolyElement::GetCoordinate(int i) {
  if (i < 0 || i >= GetCount()) return nullptr;
  return As<T2DCoordinate>(Get(i));
}

double TPolyElement::GetXAt(int i) {
  T2DCoordinate* c = GetCoordinate(i);
  return c ? c->GetX() : 0;
}

double TPolyElement::GetYAt(int i) {
  T2DCoordinate* c = GetCoordinate(i);
  return c ? c->GetY() : 0;
}

void TPolyElement::SetXAt(int i, double x) {
  if (T2DCoordinate* c = GetCoordinate(i)) c->SetX(x);
}

void TPolyElement::SetYAt(int i, double y) {
  if (T2DCoordinate* c = GetCoordinate(i)) c->SetY(y);
}

// Walking from the end mirrors the index: of 4 vertices, index 0 becomes 3 and index 1 becomes 2.
// Index 4 becomes -1 and so gives nullptr.
T2DCoordinate* TPolyElement::GetOrientedCoordElement(int index, bool begin) {
  return GetCoordinate(begin ? index : GetCoordsCount() - 1 - index);
}

// A missing vertex comes back as (0, 0), the same as a real vertex at the origin; use
// GetOrientedCoordElement where the difference matters.
TDoubleCoord TPolyElement::GetOrientedCoord(int index, bool begin) {
  T2DCoordinate* c = GetOrientedCoordElement(index, begin);
  return c ? TDoubleCoord{c->GetX(), c->GetY()} : TDoubleCoord{0, 0};
}

void TPolyElement::AddXY(double x, double y) { AddElement(new T2DCoordinate(x, y)); }

void TPolyElement::InsertXY(int index, double x, double y) {
  auto c = std::make_unique<T2DCoordinate>(x, y);
  InsertElement(index, c.get());   // EListError outside the list: the coordinate is freed here
  c.release();
}

// Appends duplicates, so the source line keeps its own coordinates. The multi-line and polyline
// area versions differ: they take the line itself as a part.
void TPolyElement::AddPolyLine(TPolyElement* poly, bool begin) {
  if (!poly) return;
  const int n = poly->GetCoordsCount();
  for (int i = 0; i < n; ++i)
    if (T2DCoordinate* c = poly->GetOrientedCoordElement(i, begin)) AddElement(c->CreateDuplicate());
}

// Copies the coordinate values; later changes to the elements do not show in the result. Entries
// without a coordinate are left out, so the vector can be shorter than GetCoordsCount.
std::vector<TDoubleCoord> TPolyElement::Vertices() {
  std::vector<TDoubleCoord> v;
  const int n = GetCoordsCount();
  v.reserve(static_cast<std::size_t>(std::max(0, n)));
  for (int i = 0; i < n; ++i)
    if (T2DCoordinate* c = GetCoordinate(i)) v.push_back({c->GetX(), c->GetY()});
  return v;
}

// Adds the segments between neighbouring vertices only; no closing segment from last to first is
// counted, and fewer than two vertices give 0.
double TPolyElement::GetLength() {
  const std::vector<TDoubleCoord> v = Vertices();
  double len = 0;
  for (std::size_t i = 1; i < v.size(); ++i) len += Distance(v[i - 1].X, v[i - 1].Y, v[i].X, v[i].Y);
  return len;
}

double TPolyElement::GetLastLength() {
  const int n = GetCoordsCount();
  if (n < 2) return 0;
  const TDoubleCoord a = GetOrientedCoord(n - 2, true), b = GetOrientedCoord(n - 1, true);
  return Distance(a.X, a.Y, b.X, b.Y);
}

// Sums the signed trapezoids between each edge and the X axis. With Y upward a clockwise ring is
// positive: (0,0), (0,2), (3,2), (3,0) gives 3 * 4 / 2 = 6 from its top edge and 0 from the
// others; walked the other way it gives -6.
double TPolyElement::RingArea(bool fromBegin) {
  const int n = GetCoordsCount();
  if (n < 1 || !GetOrientedCoordElement(0, fromBegin)) return 0;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    T2DCoordinate* a = GetOrientedCoordElement(i, fromBegin);
    // The modulo joins the last vertex to the first. A ring that already repeats its first vertex
    // only gains an edge of no length, which adds 0.
    T2DCoordinate* b = GetOrientedCoordElement((i + 1) % n, fromBegin);
    // A gap in the vertices is shown to the user, and the caller receives the sum of the edges
    // before it.
    if (!a || !b) {
      ui::Ui().ShowMessage("GetCalculatedArea Error", ui::TMessageKind::Error);
      return sum;
    }
    sum += (b->GetX() - a->GetX()) * (b->GetY() + a->GetY()) / 2;
  }
  return sum;
}

double TPolyElement::GetArea() { return RingArea(true); }

// The trapezoid sum of RingArea without the closing edge, so the values of lines that together
// form a ring, each walked in the ring's direction, add up to the ring's area. The line (0,2) to
// (3,2) gives 6, and -6 from the other end.
double TPolyElement::GetSubAreaValue(bool fromBegin) {
  const int n = GetCoordsCount();
  if (n < 2) return 0;
  double sum = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const TDoubleCoord a = GetOrientedCoord(i, fromBegin), b = GetOrientedCoord(i + 1, fromBegin);
    sum += (b.X - a.X) * (a.Y + b.Y);
  }
  return sum / 2;
}

void TPolyElement::GivePointPropsForLength(double length, double& px, double& py, double& angle) {
  px = py = angle = 0;
  const std::vector<TDoubleCoord> v = Vertices();
  if (v.empty()) return;
  // At or beyond the end the last vertex is the answer and the angle stays 0.
  if (length >= GetLength()) {
    px = v.back().X;
    py = v.back().Y;
    return;
  }
  if (v.size() == 1) {
    px = v[0].X;
    py = v[0].Y;
    return;
  }
  double walked = 0;
  for (std::size_t i = 1; i < v.size(); ++i) {
    const TDoubleCoord& a = v[i - 1];
    const TDoubleCoord& b = v[i];
    const double seg = Distance(a.X, a.Y, b.X, b.Y);
    // For (0,0), (4,0), (4,6) and length 5, the first segment ends at 4 and is passed; the second
    // covers 4 to 10, so the point lies 1 along it. The strict comparison also passes over
    // segments of no length, which have no direction to take an angle from.
    if (length < walked + seg) {
      const TDoubleCoord p = PointAlong(a.X, a.Y, b.X, b.Y, length - walked, 0);
      px = p.X;
      py = p.Y;
      angle = Azimuth(b.Y - a.Y, b.X - a.X) + std::numbers::pi / 2;
      return;
    }
    walked += seg;
  }
}

void TPolyElement::GiveLabelProps(double& x, double& y, double& angle) {
  GivePointPropsForLength(GetLength() / 2, x, y, angle);
}

void TPolyElement::CalculateLabelProps() {
  double x = 0, y = 0, angle = 0;
  GiveLabelProps(x, y, angle);
  SetAbsRefX(x);
  SetAbsRefY(y);
  // This is the same field DivideParts tests on its sender, so placing a label can change the
  // origin given to a line split off later.
  Angle = angle;
}

void TPolyElement::RecalculateRect() {
  TRectangle* r = GetRect();
  // Starts with the edges inverted so that the first vertex replaces all four. Without vertices
  // the rectangle stays inverted, with its minimum above its maximum.
  r->SetMinX(1e30);
  r->SetMinY(1e30);
  r->SetMaxX(-1e30);
  r->SetMaxY(-1e30);
  for (const TDoubleCoord& p : Vertices()) r->UpdateByXY(p.X, p.Y);
}

// ---- TPolyLineElement ----------------------------------------------------------------------------

const TMetaClass& TPolyLineElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPolyLineElement>("TPolyLineElement", "output").Build();
  return meta;
}
TPolyLineElement::~TPolyLineElement() = default;

bool TPolyLineElement::IsHitByXY(double x, double y, double tolerance) {
  const std::vector<TDoubleCoord> v = Vertices();
  // The vertices are tested first because near a corner or an end the foot of the perpendicular
  // can fall outside every segment, and the segment test would then miss a close point.
  for (const TDoubleCoord& p : v)
    if (IsNear(p.X, p.Y, x, y, tolerance)) return true;
  for (std::size_t i = 1; i < v.size(); ++i) {
    const TFootOnSegment f = FootOnSegment(x, y, v[i - 1].X, v[i - 1].Y, v[i].X, v[i].Y);
    if (f.OnSegment && f.Distance < tolerance) return true;
  }
  return false;
}

bool TPolyLineElement::IsOverRegionEx(double minX, double minY, double maxX, double maxY) {
  const std::vector<TDoubleCoord> v = Vertices();
  for (std::size_t i = 1; i < v.size(); ++i) {
    const TDoubleCoord& a = v[i - 1];
    const TDoubleCoord& b = v[i];
    // Compares each segment's bounding box with the region, touching edges included. It can accept
    // a segment that passes close by: (0,0) to (10,10) counts as over the region 8..9 by 1..2.
    // Fewer than two vertices give false.
    if (std::max(a.X, b.X) >= minX && std::min(a.X, b.X) <= maxX && std::max(a.Y, b.Y) >= minY &&
        std::min(a.Y, b.Y) <= maxY)
      return true;
  }
  return false;
}

// ---- TMultiPolyLineElement -----------------------------------------------------------------------

const TMetaClass& TMultiPolyLineElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TMultiPolyLineElement>("TMultiPolyLineElement", "output")
                                     .String("LinesOriginesHex", &TMultiPolyLineElement::GetLinesOriginesHex,
                                             &TMultiPolyLineElement::SetLinesOriginesHex)
                                     .Build();
  return meta;
}
TMultiPolyLineElement::~TMultiPolyLineElement() = default;

bool TMultiPolyLineElement::IsHitByXY(double x, double y, double tolerance) {
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* g = As<TGeometry>(Get(i)); g && g->IsHitByXY(x, y, tolerance)) return true;
  return false;
}

// Adds the parts' own lengths, so a gap between two parts adds nothing.
double TMultiPolyLineElement::GetLength() {
  double len = 0;
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* p = As<TPolyElement>(Get(i))) len += p->GetLength();
  return len;
}

// Returns the line that was hit, not the multi-line; where parts overlap, the earlier one in the
// list wins.
TGeometry* TMultiPolyLineElement::GetSimpleGeometryByXY(double x, double y, double tolerance) {
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* p = As<TPolyElement>(Get(i)))
      if (TGeometry* g = p->GetSimpleGeometryByXY(x, y, tolerance)) return g;
  return nullptr;
}

int TMultiPolyLineElement::GetCoordsCount() { return PartsCoordsCount(*this); }
T2DCoordinate* TMultiPolyLineElement::GetCoordinate(int i) { return PartsCoordinate(*this, FLinesOrigines, i); }

// The line itself becomes a part. It has to be in the list before its origin is set, because the
// bit's index comes from IndexOf.
void TMultiPolyLineElement::AddPolyLine(TPolyElement* poly, bool begin) {
  if (!poly) return;
  AddAndUpdateRect(poly);
  FLinesOrigines.Set(IndexOf(poly), begin);
}

void TMultiPolyLineElement::RemoveElement(TElement* e) {
  // The index must be looked up while the element is still in the list. An element that is not a
  // part gives -1 and leaves the bits alone.
  const int i = IndexOf(e);
  inherited::RemoveElement(e);
  if (i >= 0) FLinesOrigines.Remove(i);
}

bool TMultiPolyLineElement::HasLine(TPolyElement* poly, bool begin) { return HasPart(*this, FLinesOrigines, poly, begin); }

void TMultiPolyLineElement::on_tm_DivideGeometry(TRovezMessage* message, bool& handled) {
  // A message whose sender is not one of these parts leaves `handled` as it was.
  if (DivideParts(*this, FLinesOrigines, message)) handled = true;
}

// ---- THolesEntity, TAreaElement ------------------------------------------------------------------

const TMetaClass& THolesEntity::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<THolesEntity>("THolesEntity", "output")
                                     .Object<TRectEntity>("OwnerArea", &THolesEntity::GetOwnerArea, nullptr).Stored(false)
                                     .Build();
  return meta;
}
THolesEntity::~THolesEntity() = default;

const TMetaClass& TAreaElement::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TAreaElement>("TAreaElement", "output")
          .Float("SavedArea", &TAreaElement::FSavedArea, &TAreaElement::FSavedArea)
          .Object<TRectEntity>("Holes", &TAreaElement::GetHoles, &TAreaElement::SetHoles)
          .Boolean("IsHole", &TAreaElement::FIsHole, &TAreaElement::FIsHole)
          .Byte("FixedAreaIndex", &TAreaElement::GetFixedAreaIndexValue, &TAreaElement::SetFixedAreaIndex)
          .Float("FixedArea", &TAreaElement::GetFixedAreaValue, &TAreaElement::SetFixedArea)
          .Object<TRectEntity>("HoleOwnerArea", &TAreaElement::GetHoleOwnerAreaAsEntity, nullptr).Stored(false)
          .Float("WholeArea", &TAreaElement::GetWholeArea, nullptr).Stored(false)
          .Boolean("SameFAI", &TAreaElement::GetSameFAIValue, nullptr).Stored(false)
          .Build();
  return meta;
}

// The holes entity is held by a plain pointer, so it is freed here.
TAreaElement::~TAreaElement() { delete FHoles; }

// The signed area of the outer ring alone. Each call also refreshes FSavedArea, so reading the
// WholeArea property changes the SavedArea property.
double TAreaElement::GetWholeArea() {
  FSavedArea = RingArea(true);
  return FSavedArea;
}

double TAreaElement::GetArea() {
  double area = GetWholeArea();
  if (!FHoles) return area;
  const int n = FHoles->GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* hole = As<TAreaElement>(FHoles->Get(i))) area -= std::fabs(hole->GetWholeArea());
  return area;
}

bool TAreaElement::XYIsInsideNoHoles(double x, double y) { return PointInPolygon(Vertices(), x, y); }

TAreaElement* TAreaElement::GetHoleByXY(double x, double y) {
  if (!FHoles) return nullptr;
  const int n = FHoles->GetCount();
  for (int i = 0; i < n; ++i) {
    auto* hole = As<TAreaElement>(FHoles->Get(i));
    // The rectangle test comes first because the polygon test copies all the hole's vertices.
    if (hole && hole->PointIsInside(x, y) && hole->XYIsInsideNoHoles(x, y)) return hole;
  }
  return nullptr;
}

bool TAreaElement::XYIsInside(double x, double y) { return XYIsInsideNoHoles(x, y) && !GetHoleByXY(x, y); }

// The tolerance only widens the rectangle test; the point itself must still lie in the area and
// outside its holes.
bool TAreaElement::IsHitByXY(double x, double y, double tolerance) {
  return RegionIsInside(x - tolerance, y - tolerance, x + tolerance, y + tolerance) && XYIsInside(x, y);
}

void TAreaElement::ResetIDs() {
  inherited::ResetIDs();
  if (FHoles) {
    FHoles->ResetIDs();
    // Set after the reset so that -2 is the ID that remains.
    FHoles->SetID(-2);   // the model file writes the holes inline
  }
}

// The holes entity is created with the first hole. Its link back to this area, together with the
// flag set on the hole, is what GetHoleOwnerArea later follows.
void TAreaElement::AddHole(TAreaElement* hole) {
  if (!hole) return;
  if (!FHoles) {
    auto* h = new THolesEntity();
    h->FOwnerArea = this;
    FHoles = h;
  }
  FHoles->AddAndUpdateRect(hole);
  hole->FIsHole = true;
}

void TAreaElement::SetHoles(TRectEntity* holes) {
  // Without this check, setting the current entity again would delete the object that is about to
  // be kept.
  if (holes == FHoles) return;
  delete FHoles;   // invariant (1): the area owns its holes entity
  FHoles = holes;
  // Only a THolesEntity carries the link back to the area. The holes inside keep their IsHole
  // flags as they are; AddHole is what sets them.
  if (auto* h = As<THolesEntity>(holes)) h->FOwnerArea = this;
}

// Goes from the hole to the first THolesEntity among its owners, then to that entity's area. An
// area not flagged as a hole gives nullptr without a search.
TAreaElement* TAreaElement::GetHoleOwnerArea() {
  if (!FIsHole) return nullptr;
  const int n = GetOwnersCount();
  for (int i = 0; i < n; ++i)
    if (auto* h = As<THolesEntity>(GetOwnerEntity(i))) return h->FOwnerArea;
  return nullptr;
}

TRectEntity* TAreaElement::GetHoleOwnerAreaAsEntity() { return GetHoleOwnerArea(); }

// ---- TMultiAreaElement ---------------------------------------------------------------------------

const TMetaClass& TMultiAreaElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TMultiAreaElement>("TMultiAreaElement", "output").Build();
  return meta;
}
TMultiAreaElement::~TMultiAreaElement() = default;

// Each part deducts its own holes before it is added.
double TMultiAreaElement::GetArea() {
  double area = 0;
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* p = As<TPolyElement>(Get(i))) area += p->GetArea();
  return area;
}

double TMultiAreaElement::GetFixedArea() {
  double area = 0;
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* p = As<TAreaElement>(Get(i))) area += p->GetFixedArea();
  return area;
}

// The first element speaks for the whole; an empty list, or a first element that is not an area,
// gives 0.
std::uint8_t TMultiAreaElement::GetFixedAreaIndex() {
  auto* first = GetCount() > 0 ? As<TAreaElement>(Get(0)) : nullptr;
  return first ? first->GetFixedAreaIndex() : 0;
}

// Compares every area with the first one's index: 2, 2, 3 gives false. Elements that are not areas
// are passed over, and an empty list gives true.
bool TMultiAreaElement::GetSameFAI() {
  const std::uint8_t fai = GetFixedAreaIndex();
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* p = As<TAreaElement>(Get(i)); p && p->GetFixedAreaIndex() != fai) return false;
  return true;
}

bool TMultiAreaElement::IsHitByXY(double x, double y, double tolerance) {
  // One rectangle test spares the walk through all the parts when the point is far away.
  if (!RegionIsInside(x - tolerance, y - tolerance, x + tolerance, y + tolerance)) return false;
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* g = As<TGeometry>(Get(i)); g && g->IsHitByXY(x, y, tolerance)) return true;
  return false;
}

// Asks each part in turn and passes its answer up, so a nested composite yields its innermost hit.
TGeometry* TMultiAreaElement::GetSimpleGeometryByXY(double x, double y, double tolerance) {
  const int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* g = As<TGeometry>(Get(i)))
      if (TGeometry* hit = g->GetSimpleGeometryByXY(x, y, tolerance)) return hit;
  return nullptr;
}

// ---- TPolyLineAreaElement ------------------------------------------------------------------------

const TMetaClass& TPolyLineAreaElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPolyLineAreaElement>("TPolyLineAreaElement", "output")
                                     .String("LinesOriginesHex", &TPolyLineAreaElement::GetLinesOriginesHex,
                                             &TPolyLineAreaElement::SetLinesOriginesHex)
                                     .Build();
  return meta;
}
TPolyLineAreaElement::~TPolyLineAreaElement() = default;

int TPolyLineAreaElement::GetCoordsCount() { return PartsCoordsCount(*this); }
T2DCoordinate* TPolyLineAreaElement::GetCoordinate(int i) { return PartsCoordinate(*this, FLinesOrigines, i); }

// Keeps the line itself, which may border another area too; only the walking direction belongs to
// this area.
void TPolyLineAreaElement::AddPolyLine(TPolyElement* poly, bool begin) {
  if (!poly) return;
  AddAndUpdateRect(poly);
  FLinesOrigines.Set(IndexOf(poly), begin);
}

void TPolyLineAreaElement::RemoveElement(TElement* e) {
  // Looked up before the removal, after which the position would be lost.
  const int i = IndexOf(e);
  inherited::RemoveElement(e);
  if (i >= 0) FLinesOrigines.Remove(i);
}

bool TPolyLineAreaElement::HasLine(TPolyElement* poly, bool begin) { return HasPart(*this, FLinesOrigines, poly, begin); }

void TPolyLineAreaElement::on_tm_DivideGeometry(TRovezMessage* message, bool& handled) {
  if (DivideParts(*this, FLinesOrigines, message)) handled = true;
}

// Builds a plain area with its own coordinates, which the caller must free or hand to an owner.
// The source lines are not changed, and later changes to them do not reach the copy.
TAreaElement* TPolyLineAreaElement::CreateAreaElementNoHole() {
  auto area = std::make_unique<TAreaElement>();
  bool first = true;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    auto* part = As<TPolyElement>(Get(i));
    if (!part) continue;
    const bool begin = FLinesOrigines.Get(i);
    const int count = part->GetCoordsCount();
    // The first part gives all its vertices; later parts skip the one they share with the part
    // before. Parts of 3 and 4 vertices give 3 + 3 = 6, the last of them repeating the first when
    // the parts close the ring.
    for (int k = first ? 0 : 1; k < count; ++k) {
      const TDoubleCoord c = part->GetOrientedCoord(k, begin);
      area->AddXY(c.X, c.Y);
    }
    first = false;
  }
  // The new area gets duplicates of the rectangle and the reference coordinate, so neither object
  // is shared with this one.
  area->SetRect(GetRect()->CreateDuplicate());
  area->SetRefCoordinate(GetRefCoordinate()->CreateDuplicate());
  return area.release();
}

// Adds to the flattened outline what it lacks: the fixed area, its index and the holes. Each hole
// is flattened in turn without holes of its own, and the fixed values of the holes are not carried
// over.
TAreaElement* TPolyLineAreaElement::CreateAreaElement() {
  TAreaElement* area = CreateAreaElementNoHole();
  area->FFixedArea = FFixedArea;
  area->FFixedAreaIndex = FFixedAreaIndex;
  if (FHoles) {
    const int n = FHoles->GetCount();
    for (int i = 0; i < n; ++i)
      if (auto* hole = As<TPolyLineAreaElement>(FHoles->Get(i))) area->AddHole(hole->CreateAreaElementNoHole());
  }
  return area;
}

bool TPolyLineAreaElement::XYIsInsideNoHoles(double x, double y) {
  // The test runs on a temporary flattened area, freed on return. Every call copies all the
  // vertices, which counts when many points are tested.
  const std::unique_ptr<TAreaElement> area(CreateAreaElementNoHole());
  return area->XYIsInsideNoHoles(x, y);
}

// ---- collections ---------------------------------------------------------------------------------

const TMetaClass& TGeometryString::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TGeometryString>("TGeometryString", "output").Build();
  return meta;
}
TGeometryString::~TGeometryString() = default;

// A collection has no walking direction to keep, so the new line is simply added to the elements;
// the sender is not consulted.
void TGeometryString::on_tm_DivideGeometry(TRovezMessage* message, bool& handled) {
  if (message && message->GetData()) {
    AddElement(message->GetData());
    handled = true;
  }
}

const TMetaClass& TPolyLineString::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPolyLineString>("TPolyLineString", "output").Build();
  return meta;
}
const TMetaClass& TPointString::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPointString>("TPointString", "output").Build();
  return meta;
}
const TMetaClass& TTextString::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TTextString>("TTextString", "output").Build();
  return meta;
}
const TMetaClass& TAreaString::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TAreaString>("TAreaString", "output").Build();
  return meta;
}

// A class needs its line here as well as its ClassInfo to be known to the registry.
void RegisterGeometryClasses(TRovezClasses& reg) {
  reg.Add<TGeometry>();
  reg.Add<TPointElement>();
  reg.Add<TTextElement>();
  reg.Add<TPolyElement>();
  reg.Add<TPolyLineElement>();
  reg.Add<TMultiPolyLineElement>();
  reg.Add<TAreaElement>();
  reg.Add<TMultiAreaElement>();
  reg.Add<TPolyLineAreaElement>();
  reg.Add<THolesEntity>();
  reg.Add<TPointString>();
  reg.Add<TTextString>();
  reg.Add<TPolyLineString>();
  reg.Add<TAreaString>();
}

}  // namespace dozizi::framework
