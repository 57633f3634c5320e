// rectangle.cpp — coordinates, rectangles and rectangle entities (see rectangle.h).
#include "framework/output/rectangle.h"

#include <algorithm>
#include <cmath>

#include "framework/rovezclasses.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {
// Reset writes this as both minima and its negative as both maxima, so the first real point wins
// every comparison in UpdateByXY. IsValid demands magnitudes strictly below it, so an edge still
// holding the marker makes a rectangle invalid.
constexpr double kEmpty = 1e30;
}

// ---- coordinates ---------------------------------------------------------------------------------

const TMetaClass& TCoordinate::ClassInfo() {
  // Built once, on the first call. The getters and setters named here are virtual, so calls
  // through these pointers reach the overrides of the object's real class, such as FX and FY in
  // T2DCoordinate.
  static const TMetaClass meta = TClassBuilder<TCoordinate>("TCoordinate", "output")
                                     .Byte("CS", &TCoordinate::GetCS, &TCoordinate::SetCS)
                                     .Float("X", &TCoordinate::GetX, &TCoordinate::SetX)
                                     .Float("Y", &TCoordinate::GetY, &TCoordinate::SetY)
                                     .Build();
  return meta;
}

TCoordinate::~TCoordinate() = default;

TCoordinate* TCoordinate::CreateDuplicate() const {
  // Creation goes through the runtime class, so a T3DCoordinate yields another T3DCoordinate. For
  // a T2DCoordinate the SetZ call below does nothing.
  auto* c = static_cast<TCoordinate*>(GetClass().Create());
  c->SetX(GetX());
  c->SetY(GetY());
  c->SetZ(GetZ());
  c->FCS = FCS;
  return c;
}

TElement* TCoordinate::CreateEnvelope() {
  auto* c = static_cast<TCoordinate*>(inherited::CreateEnvelope());
  c->SetX(GetX());
  c->SetY(GetY());
  c->SetZ(GetZ());
  return c;
}

const TMetaClass& T2DCoordinate::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<T2DCoordinate>("T2DCoordinate", "output").Build();
  return meta;
}
T2DCoordinate::~T2DCoordinate() = default;

const TMetaClass& T3DCoordinate::ClassInfo() {
  // Z is published here and not in TCoordinate, because this is the class that gives it storage.
  static const TMetaClass meta =
      TClassBuilder<T3DCoordinate>("T3DCoordinate", "output").Float("Z", &T3DCoordinate::GetZ, &T3DCoordinate::SetZ).Build();
  return meta;
}
T3DCoordinate::~T3DCoordinate() = default;

// ---- TRectangle ----------------------------------------------------------------------------------

const TMetaClass& TRectangle::ClassInfo() {
  // Width and Height are differences of the stored edges, hence Stored(false). Their setters move
  // the maximum edge and leave the minimum alone.
  static const TMetaClass meta = TClassBuilder<TRectangle>("TRectangle", "output")
                                     .Float("MinX", &TRectangle::GetMinX, &TRectangle::SetMinX)
                                     .Float("MinY", &TRectangle::GetMinY, &TRectangle::SetMinY)
                                     .Float("MaxX", &TRectangle::GetMaxX, &TRectangle::SetMaxX)
                                     .Float("MaxY", &TRectangle::GetMaxY, &TRectangle::SetMaxY)
                                     .Float("Width", &TRectangle::GetWidth, &TRectangle::SetWidth).Stored(false)
                                     .Float("Height", &TRectangle::GetHeight, &TRectangle::SetHeight).Stored(false)
                                     .Build();
  return meta;
}

TRectangle::TRectangle() { Reset(); }

// Takes the four values as they come, without Sort: a reversed r stays reversed and fails IsValid.
TRectangle::TRectangle(const TDoubleRect& r) {
  SetMinX(r.MinX);
  SetMinY(r.MinY);
  SetMaxX(r.MaxX);
  SetMaxY(r.MaxY);
}

TRectangle::~TRectangle() = default;

// A corner made here starts at (0, 0), not at the empty marker. The constructors write all four
// values at once, so the zeros show only after SetMin or SetMax was given null.
TCoordinate* TRectangle::Min() {
  if (!FMin) FMin = std::make_unique<T2DCoordinate>();
  return FMin.get();
}

TCoordinate* TRectangle::Max() {
  if (!FMax) FMax = std::make_unique<T2DCoordinate>();
  return FMax.get();
}

// Ownership of c passes to the rectangle, so c must be a separate heap object, not the corner
// already held. With null, Sort reads the corner straight away and thereby recreates it at (0, 0).
void TRectangle::SetMin(TCoordinate* c) {
  FMin.reset(c);
  Sort();
}

void TRectangle::SetMax(TCoordinate* c) {
  FMax.reset(c);
  Sort();
}

void TRectangle::Reset() {
  SetMinX(kEmpty);
  SetMinY(kEmpty);
  SetMaxX(-kEmpty);
  SetMaxY(-kEmpty);
}

// Swaps values between the corners, not the corner objects, and treats each axis on its own: (5,
// 1)–(2, 8) becomes (2, 1)–(5, 8).
void TRectangle::Sort() {
  if (GetMaxX() < GetMinX()) {
    const double t = GetMaxX();
    SetMaxX(GetMinX());
    SetMinX(t);
  }
  if (GetMaxY() < GetMinY()) {
    const double t = GetMaxY();
    SetMaxY(GetMinY());
    SetMinY(t);
  }
}

// The tests are independent, without else, because the first point added to an empty rectangle
// must set minimum and maximum alike: (3, 4) gives (3, 4)–(3, 4). A NaN fails every comparison and
// changes nothing.
void TRectangle::UpdateByXY(double x, double y) {
  if (x < GetMinX()) SetMinX(x);
  if (x > GetMaxX()) SetMaxX(x);
  if (y < GetMinY()) SetMinY(y);
  if (y > GetMaxY()) SetMaxY(y);
}

void TRectangle::UpdateByCoordinate(TCoordinate* c) {
  if (c) UpdateByXY(c->GetX(), c->GetY());
}

// Feeds both corners in as points, so a reversed r works too. There is no check for the empty
// marker; UpdateByRectangle makes that check first.
void TRectangle::UpdateByDoubleRect(const TDoubleRect& r) {
  UpdateByXY(r.MinX, r.MinY);
  UpdateByXY(r.MaxX, r.MaxY);
}

void TRectangle::UpdateByRectangle(TRectangle* r) {
  // Without the IsValid test an empty r would push 1e30 into the maximum and -1e30 into the
  // minimum, and no later point could grow the result.
  if (r && r->IsValid()) UpdateByDoubleRect(r->DoubleRect());
}

bool TRectangle::IsValid() {
  const TDoubleRect r = DoubleRect();
  return r.MinX <= r.MaxX && r.MinY <= r.MaxY && std::fabs(r.MinX) < kEmpty && std::fabs(r.MinY) < kEmpty &&
         std::fabs(r.MaxX) < kEmpty && std::fabs(r.MaxY) < kEmpty;
}

TDoubleRect TRectangle::AsDoubleRect() {
  return {GetMinX() - 10, GetMinY() - 10, GetMaxX() + 10, GetMaxY() + 10};
}

// Adding half the extent to the minimum avoids summing two large edges. For an empty rectangle the
// terms cancel: 1e30 + (-2e30) / 2 = 0.
TDoubleCoord TRectangle::CenterCoord() {
  return {GetMinX() + (GetMaxX() - GetMinX()) / 2, GetMinY() + (GetMaxY() - GetMinY()) / 2};
}

double TRectangle::Dimension() { return std::max(GetWidth(), GetHeight()); }

// SetWidth and SetHeight extend only the maximum edge, so the final Move shifts the result back by
// half the change. X from 0 to 10 with deltaX 4 becomes 0 to 14, then -2 to 12. The centre stays
// put as long as neither size is clamped to 0.
void TRectangle::Grow(double deltaX, double deltaY) {
  SetWidth(std::max(0.0, GetWidth() + deltaX));
  SetHeight(std::max(0.0, GetHeight() + deltaY));
  Move(-deltaX / 2, -deltaY / 2);
}

// An empty rectangle stays empty under ordinary shifts, since a small delta added to 1e30 is lost
// in double rounding.
void TRectangle::Move(double deltaX, double deltaY) {
  SetMinX(GetMinX() + deltaX);
  SetMaxX(GetMaxX() + deltaX);
  SetMinY(GetMinY() + deltaY);
  SetMaxY(GetMaxY() + deltaY);
}

// Two rectangles overlap when their ranges meet on both axes. An empty one overlaps no valid one,
// as its minimum of 1e30 exceeds any valid maximum; null gives false.
bool TRectangle::IsOverlap(TRectangle* r) {
  return r && GetMinX() <= r->GetMaxX() && GetMaxX() >= r->GetMinX() && GetMinY() <= r->GetMaxY() &&
         GetMaxY() >= r->GetMinY();
}

// Null or an object of another class is ignored. Only numbers are copied, so each rectangle keeps
// its own corner objects.
void TRectangle::Assign(TPersistent* source) {
  if (!source || !source->InheritsFrom(TRectangle::ClassInfo())) return;
  auto* s = static_cast<TRectangle*>(source);
  SetMinX(s->GetMinX());
  SetMinY(s->GetMinY());
  SetMaxX(s->GetMaxX());
  SetMaxY(s->GetMaxY());
}

TRectangle* TRectangle::CreateDuplicate() {
  auto* r = static_cast<TRectangle*>(GetClass().Create());
  r->Assign(this);
  return r;
}

// ---- TRectEntity ---------------------------------------------------------------------------------

const TMetaClass& TRectEntity::ClassInfo() {
  // Only Index and the four edges lack Stored(false). X and AbsRefX share a getter but differ on
  // writing: X moves the rectangle, AbsRefX moves the reference point within a rectangle that
  // stays put. Entries without a getter, such as DeltaX or UpdateByElement, perform an action when
  // written.
  static const TMetaClass meta =
      TClassBuilder<TRectEntity>("TRectEntity", "output")
          .Integer("Index", &TRectEntity::GetIndex, &TRectEntity::SetIndex)
          .Float("MinX", &TRectEntity::GetMinX, &TRectEntity::SetMinX)
          .Float("MinY", &TRectEntity::GetMinY, &TRectEntity::SetMinY)
          .Float("MaxX", &TRectEntity::GetMaxX, &TRectEntity::SetMaxX)
          .Float("MaxY", &TRectEntity::GetMaxY, &TRectEntity::SetMaxY)
          .Boolean("IsValid", &TRectEntity::GetIsValid, nullptr).Stored(false)
          .Float("Width", &TRectEntity::GetWidth, &TRectEntity::SetWidth).Stored(false)
          .Float("Height", &TRectEntity::GetHeight, &TRectEntity::SetHeight).Stored(false)
          .Float("CenterX", &TRectEntity::GetCenterX, nullptr).Stored(false)
          .Float("CenterY", &TRectEntity::GetCenterY, nullptr).Stored(false)
          .Float("X", &TRectEntity::GetX, &TRectEntity::SetX).Stored(false)
          .Float("Y", &TRectEntity::GetY, &TRectEntity::SetY).Stored(false)
          .Float("RelRefX", &TRectEntity::GetRelRefX, &TRectEntity::SetRelRefX).Stored(false)
          .Float("RelRefY", &TRectEntity::GetRelRefY, &TRectEntity::SetRelRefY).Stored(false)
          .Float("DeltaRefX", &TRectEntity::GetDeltaRefX, &TRectEntity::SetDeltaRefX).Stored(false)
          .Float("DeltaRefY", &TRectEntity::GetDeltaRefY, &TRectEntity::SetDeltaRefY).Stored(false)
          .Float("AbsRefX", &TRectEntity::GetX, &TRectEntity::SetAbsRefX).Stored(false)
          .Float("AbsRefY", &TRectEntity::GetY, &TRectEntity::SetAbsRefY).Stored(false)
          .String("HorizAllign", &TRectEntity::GetHorizAllign, &TRectEntity::SetHorizAllign).Stored(false)
          .String("VertAllign", &TRectEntity::GetVertAllign, &TRectEntity::SetVertAllign).Stored(false)
          .Integer("RefPosition", &TRectEntity::GetRefPosition, &TRectEntity::SetRefPosition).Stored(false)
          .Float("DeltaX", nullptr, &TRectEntity::SetDeltaX).Stored(false)
          .Float("DeltaY", nullptr, &TRectEntity::SetDeltaY).Stored(false)
          .Boolean("UpdateNoReset", nullptr, &TRectEntity::SetUpdateNoReset).Stored(false)
          .Object<TElement>("UpdateByElement", nullptr, &TRectEntity::SetUpdateByElement).Stored(false)
          .Build();
  return meta;
}

TRectEntity::TRectEntity() = default;

TRectEntity::~TRectEntity() = default;   // the entity frees its elements, then rectangle and reference go

TRectangle* TRectEntity::GetRect() {
  if (!FRect) FRect = std::make_unique<TRectangle>();
  return FRect.get();
}

// The reference coordinate is left alone, so its fractions now apply to the new rectangle and the
// absolute X and Y may change.
void TRectEntity::SetRect(TRectangle* r) { FRect.reset(r); }

TCoordinate* TRectEntity::GetRefCoordinate() {
  if (!FRefPosition) FRefPosition = std::make_unique<T2DCoordinate>(0, 0);
  return FRefPosition.get();
}

void TRectEntity::SetRefCoordinate(TCoordinate* c) {
  FRefPosition.reset(c);
  if (c) SetRelRefCoords(c->GetX(), c->GetY());
}

// The substitute keeps the divisions in SetDeltaRefX and SetAbsRefX away from zero. Only an exact
// 0 is replaced: an empty rectangle still reports a negative width, which those setters catch with
// their own test.
double TRectEntity::GetWidth() {
  const double w = GetRect()->GetWidth();
  return w == 0 ? 0.00001 : w;
}

double TRectEntity::GetHeight() {
  const double h = GetRect()->GetHeight();
  return h == 0 ? 0.00001 : h;
}

// X must be read before the edge changes, as it depends on the width. With edges 0 to 10 and
// fraction 0.5, X is 5; SetWidth(20) gives 0 to 20, and SetAbsRefX turns the saved 5 into fraction
// 0.25.
void TRectEntity::SetWidth(double w) {
  const double x = GetX();
  GetRect()->SetMaxX(GetMinX() + w);
  SetAbsRefX(x);
}

void TRectEntity::SetHeight(double h) {
  const double y = GetY();
  GetRect()->SetMaxY(GetMinY() + h);
  SetAbsRefY(y);
}

double TRectEntity::GetCenterX() { return GetRect()->CenterCoord().X; }
double TRectEntity::GetCenterY() { return GetRect()->CenterCoord().Y; }
double TRectEntity::GetX() { return GetMinX() + GetWidth() * GetRelRefX(); }
double TRectEntity::GetY() { return GetMinY() + GetHeight() * GetRelRefY(); }

// A valid rectangle is shifted until its reference point lies at x. An invalid one has no usable
// position, so it collapses to x on this axis. SetX(3) and then SetY(4) on an empty entity give
// the point (3, 4), because the Y edges keep it invalid until the second call.
void TRectEntity::SetX(double x) {
  if (GetIsValid()) {
    Move(x - GetX(), 0);
  } else {
    GetRect()->SetMinX(x);
    GetRect()->SetMaxX(x);
  }
}

void TRectEntity::SetY(double y) {
  if (GetIsValid()) {
    Move(0, y - GetY());
  } else {
    GetRect()->SetMinY(y);
    GetRect()->SetMaxY(y);
  }
}

// Holds the absolute X still while the fraction changes, by moving the rectangle the opposite way.
// With edges 0 to 10, going from fraction 0 to 1 moves it by 0 - 10, to -10 to 0, and X stays 0.
void TRectEntity::SetRelRefX(double v) {
  if (v == GetRelRefX()) return;
  const double w = GetWidth();
  const double d0 = w * GetRelRefX();
  GetRefCoordinate()->SetX(v);
  Move(d0 - w * v, 0);
}

void TRectEntity::SetRelRefY(double v) {
  if (v == GetRelRefY()) return;
  const double h = GetHeight();
  const double d0 = h * GetRelRefY();
  GetRefCoordinate()->SetY(v);
  Move(0, d0 - h * v);
}

void TRectEntity::SetRelRefCoords(double x, double y) {
  if (x == GetRelRefX() && y == GetRelRefY()) return;
  // The old offsets must be taken before the new fractions are stored, because GetDeltaRefX
  // multiplies by whatever fraction is current.
  const double oldDX = GetDeltaRefX(), oldDY = GetDeltaRefY();
  GetRefCoordinate()->SetX(x);
  GetRefCoordinate()->SetY(y);
  Move(oldDX - GetDeltaRefX(), oldDY - GetDeltaRefY());
}

// d is the distance from the left edge to the reference point: width 20 and d 5 give fraction
// 0.25. Unlike SetRelRefX, this leaves the rectangle in place, so the absolute X changes.
void TRectEntity::SetDeltaRefX(double d) {
  const double w = GetWidth();
  GetRefCoordinate()->SetX(d == 0 || w < 1e-20 ? 0 : d / w);
}

void TRectEntity::SetDeltaRefY(double d) {
  const double h = GetHeight();
  GetRefCoordinate()->SetY(d == 0 || h < 1e-20 ? 0 : d / h);
}

// Converts an absolute position to a fraction without moving the rectangle: edges 0 to 20 and a =
// 15 give 0.75. The result is not clamped, so a point outside the rectangle gives a fraction below
// 0 or above 1.
void TRectEntity::SetAbsRefX(double a) {
  const double w = GetWidth();
  GetRefCoordinate()->SetX(w < 1e-20 ? 0 : (a - GetMinX()) / w);
}

void TRectEntity::SetAbsRefY(double a) {
  const double h = GetHeight();
  GetRefCoordinate()->SetY(h < 1e-20 ? 0 : (a - GetMinY()) / h);
}

// The comparisons are exact, so a computed fraction that misses 0.5 by a rounding error reads as
// "OTHER".
std::string TRectEntity::GetHorizAllign() {
  const double v = GetRelRefX();
  return v == 0 ? "LEFT" : v == 0.5 ? "CENTER" : v == 1 ? "RIGHT" : "OTHER";
}

// Unknown words change nothing, so writing back an "OTHER" read from GetHorizAllign keeps the
// fraction. A known word moves the rectangle through SetRelRefX, not the absolute X.
void TRectEntity::SetHorizAllign(const std::string& word) {
  const std::string w = sys::Upper(word);
  if (w == "LEFT")
    SetRelRefX(0);
  else if (w == "CENTER")
    SetRelRefX(0.5);
  else if (w == "RIGHT")
    SetRelRefX(1);
}

std::string TRectEntity::GetVertAllign() {
  const double v = GetRelRefY();
  return v == 0 ? "DOWN" : v == 0.5 ? "CENTER" : v == 1 ? "TOP" : "OTHER";
}

void TRectEntity::SetVertAllign(const std::string& word) {
  const std::string w = sys::Upper(word);
  if (w == "DOWN")
    SetRelRefY(0);
  else if (w == "CENTER")
    SetRelRefY(0.5);
  else if (w == "TOP")
    SetRelRefY(1);
}

namespace {
// Y runs fastest, so the code is 6x + 2y + 1: (0.5, 1) gives 3 + 2 + 1 = 6. The order defines the
// codes and must not change.
constexpr TDoubleCoord kRefPoints[9] = {{0, 0},   {0, 0.5},   {0, 1},   {0.5, 0}, {0.5, 0.5},
                                        {0.5, 1}, {1, 0},     {1, 0.5}, {1, 1}};
}

TRefPosition TRectEntity::GetRefPosition() {
  const TDoubleCoord r{GetRelRefX(), GetRelRefY()};
  for (int i = 0; i < 9; ++i)
    if (kRefPoints[i] == r) return i + 1;
  return 0;
}

// Code 0, which GetRefPosition returns for any other point, is ignored along with everything
// outside 1 to 9. Code 5 picks entry 4, the centre, and the rectangle moves so that the absolute
// point stays.
void TRectEntity::SetRefPosition(TRefPosition code) {
  if (code >= 1 && code <= 9) SetRelRefCoords(kRefPoints[code - 1].X, kRefPoints[code - 1].Y);
}

// True grows the present rectangle by the held elements; false only empties it and does not
// recompute.
void TRectEntity::SetUpdateNoReset(bool update) {
  if (update)
    Update();
  else
    GetRect()->Reset();
}

// A nested entity contributes its current rectangle, and its own elements are not visited, so it
// has to be up to date beforehand. A TRectangle element matches neither class and is skipped.
void TRectEntity::UpdateRect(TElement* e) {
  if (!e) return;
  if (e->InheritsFrom(TCoordinate::ClassInfo())) {
    auto* c = static_cast<TCoordinate*>(e);
    GetRect()->UpdateByXY(c->GetX(), c->GetY());
  } else if (e->InheritsFrom(TRectEntity::ClassInfo())) {
    GetRect()->UpdateByRectangle(static_cast<TRectEntity*>(e)->GetRect());
  }
}

void TRectEntity::AddAndUpdateRect(TElement* e) {
  UpdateRect(e);
  AddElement(e);
}

void TRectEntity::Update() {
  const int n = GetCount();
  for (int i = 0; i < n; ++i) UpdateRect(Get(i));
}

// Resetting first is what lets the rectangle shrink after an element has moved or gone, since
// Update alone can only widen it.
void TRectEntity::ResetAndUpdate() {
  GetRect()->Reset();
  Update();
}

// Tests whether this entity lies within the region; RegionIsInside asks the reverse. An empty
// rectangle passes for ordinary regions, as 1e30 >= minX and -1e30 <= maxX.
bool TRectEntity::IsInsideRegion(double minX, double minY, double maxX, double maxY) {
  return GetMinX() >= minX && GetMaxX() <= maxX && GetMinY() >= minY && GetMaxY() <= maxY;
}

bool TRectEntity::RegionIsInside(double minX, double minY, double maxX, double maxY) {
  return GetMinX() <= minX && GetMaxX() >= maxX && GetMinY() <= minY && GetMaxY() >= maxY;
}

// True as soon as the two areas share an edge or corner. An empty rectangle fails here.
bool TRectEntity::IsOverRegion(double minX, double minY, double maxX, double maxY) {
  return GetMaxX() >= minX && GetMinX() <= maxX && GetMaxY() >= minY && GetMinY() <= maxY;
}

bool TRectEntity::IsOverRegionEx(double minX, double minY, double maxX, double maxY) {
  return IsOverRegion(minX, minY, maxX, maxY);
}

bool TRectEntity::PointIsInside(double x, double y) {
  return GetMinX() <= x && x <= GetMaxX() && GetMinY() <= y && y <= GetMaxY();
}

// The tolerance goes unused at this level: a hit means the point is in the rectangle or on its
// edge. Overrides can apply it.
bool TRectEntity::IsHit(TElement* coordinate, double) {
  if (!coordinate || !coordinate->InheritsFrom(TCoordinate::ClassInfo())) return false;
  auto* c = static_cast<TCoordinate*>(coordinate);
  return PointIsInside(c->GetX(), c->GetY());
}

bool TRectEntity::IsHitByXY(double x, double y, double) { return PointIsInside(x, y); }

TDoubleRect TRectEntity::InterSectByRect(TRectangle* r) {
  if (!r) return {};
  const TDoubleRect a = GetRect()->DoubleRect(), b = r->DoubleRect();
  const TDoubleRect i{std::max(a.MinX, b.MinX), std::max(a.MinY, b.MinY), std::min(a.MaxX, b.MaxX),
                      std::min(a.MaxY, b.MaxY)};
  // Edges 0 to 10 against 10 to 20 give 10 < 10, which is false, so touching yields the zero
  // rectangle. The negated form also rejects NaN.
  if (!(i.MinX < i.MaxX) || !(i.MinY < i.MaxY)) return {};
  return i;
}

// Works on the raw rectangle, so a single point gives 0 and not the 0.00001 that GetWidth would
// report.
double TRectEntity::GetMaxLength() { return GetRect()->Dimension(); }

void TRectEntity::Assign(TPersistent* source) {
  if (!source || !source->InheritsFrom(TRectEntity::ClassInfo())) return;
  auto* s = static_cast<TRectEntity*>(source);
  FIndex = s->FIndex;
  // The duplicate gives this entity a rectangle of its own to free; sharing the source's pointer
  // would free it twice. Held elements and the reference coordinate are not copied.
  SetRect(s->GetRect()->CreateDuplicate());
}

TElement* TRectEntity::CreateEnvelope() {
  // The cast relies on the inherited call returning an object of this same class. Only the edge
  // values are then copied, into the rectangle the new entity owns.
  auto* e = static_cast<TRectEntity*>(inherited::CreateEnvelope());
  e->GetRect()->Assign(GetRect());
  return e;
}

std::vector<TDoubleCoord> TRectEntity::Coordinates() {
  std::vector<TDoubleCoord> pts;
  const int n = GetCount();
  pts.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TElement* e = Get(i);
    // T3DCoordinate elements pass this test too and lose their Z. Points inside nested entities
    // are not collected.
    if (e && e->InheritsFrom(T2DCoordinate::ClassInfo())) {
      auto* c = static_cast<T2DCoordinate*>(e);
      pts.push_back({c->GetX(), c->GetY()});
    }
  }
  return pts;
}

// ---- TSelectedElement, TDrawRectangle, TText ----------------------------------------------------

const TMetaClass& TSelectedElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TSelectedElement>("TSelectedElement", "output")
                                     .String("SelectName", &TSelectedElement::GetSelectName, nullptr).Stored(false)
                                     .Build();
  return meta;
}
TSelectedElement::~TSelectedElement() = default;
std::string TSelectedElement::GetSelectName() { return Sel ? Sel->GetName() : std::string(); }

const TMetaClass& TDrawRectangle::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TDrawRectangle>("TDrawRectangle", "output")
                                     .Float("PenWidth", &TDrawRectangle::PenWidth, &TDrawRectangle::PenWidth)
                                     .Integer("PenColor", &TDrawRectangle::PenColor, &TDrawRectangle::PenColor)
                                     .Integer("PenStyle", &TDrawRectangle::PenStyle, &TDrawRectangle::PenStyle)
                                     .Integer("BrushColor", &TDrawRectangle::BrushColor, &TDrawRectangle::BrushColor)
                                     .Integer("BrushStyle", &TDrawRectangle::BrushStyle, &TDrawRectangle::BrushStyle)
                                     .Build();
  return meta;
}
TDrawRectangle::~TDrawRectangle() = default;

void TDrawRectangle::SetPen(const TPen& pen) {
  PenColor = pen.Color;
  // The style is kept as a plain integer so that it can be published through the Integer property
  // above.
  PenStyle = static_cast<std::int32_t>(pen.Style);
}

void TDrawRectangle::SetBrush(const TBrush& brush) {
  BrushColor = brush.Color;
  BrushStyle = static_cast<std::int32_t>(brush.Style);
}

// The inherited call brings the rectangle; the drawing attributes are added here. A new field
// needs a line here, or envelopes will show its default.
TElement* TDrawRectangle::CreateEnvelope() {
  auto* e = static_cast<TDrawRectangle*>(inherited::CreateEnvelope());
  e->PenWidth = PenWidth;
  e->PenColor = PenColor;
  e->PenStyle = PenStyle;
  e->BrushColor = BrushColor;
  e->BrushStyle = BrushStyle;
  return e;
}

const TMetaClass& TText::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TText>("TText", "output")
                                     .String("Text", &TText::Text, &TText::Text)
                                     .Float("Orientation", &TText::Orientation, &TText::Orientation)
                                     .Integer("Color", &TText::Color, &TText::Color)
                                     .String("FontName", &TText::FontName, &TText::FontName)
                                     .Set("FontStyle", "TFontStyles", &TText::FontStyle, &TText::FontStyle)
                                     .Byte("Charset", &TText::Charset, &TText::Charset)
                                     .Build();
  return meta;
}
TText::~TText() = default;

void TText::SetFont(const TFont& font) {
  FontName = font.Name;
  Color = font.Color;
  FontStyle = font.Style;
  Charset = font.Charset;
}

// Replaces the base scan, so held elements do not widen a text's rectangle.
void TText::Update() { SetHeight(GetMaxY() - GetMinY()); }

TElement* TText::CreateEnvelope() {
  auto* e = static_cast<TText*>(inherited::CreateEnvelope());
  e->Text = Text;
  e->FontName = FontName;
  e->FontStyle = FontStyle;
  e->Charset = Charset;
  e->Color = Color;
  e->Orientation = Orientation;
  // Must follow the inherited call, because SetHeight counts from the copied MinY. GetHeight
  // reports 0.00001 for a flat text, so its envelope gets that small height instead of 0.
  e->SetHeight(GetHeight());
  return e;
}

// TCoordinate itself is not registered; it has no storage for X, Y or Z and serves as a base.
void RegisterRectangleClasses(TRovezClasses& reg) {
  reg.Add<T2DCoordinate>();
  reg.Add<T3DCoordinate>();
  reg.Add<TRectangle>();
  reg.Add<TDrawRectangle>();
  reg.Add<TText>();
  reg.Add<TRectEntity>();
  reg.Add<TSelectedElement>();
}

}  // namespace dozizi::framework
