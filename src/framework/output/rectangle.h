// rectangle.h — coordinate elements, the model rectangle element and TRectEntity, the spatial base of
// the output side.
//
// Model coordinates are doubles, Y up. A TRectangle starts empty ((1e30, 1e30)–(−1e30, −1e30)) so that
// any point grows it. A TRectEntity is an owner entity that keeps the bounding rectangle of what it
// holds (it only grows; ResetAndUpdate recomputes it) and a reference point relative to that rectangle
// (0 = left/bottom edge, 1 = right/top edge). Geometry elements (geometry.h), interpreter layers and
// containers derive from it; devices draw its T2DCoordinate elements.
//
// Invariants: (1) a rectangle's corners and an entity's rectangle and reference coordinate are owned
// by their holder and created on first access; (2) setting X/Y/Width/Height keeps the reference point
// where the caller put it, moving the rectangle (X, Y) or re-anchoring the relative point (Width, Height).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/entity.h"
#include "framework/output/canvas.h"
#include "framework/output/doublerect.h"

namespace dozizi::framework {

class TRovezClasses;

class TCoordinate : public TElement {
  DOZIZI_CLASS(TCoordinate, TElement)

 public:
  TCoordinate() = default;
  ~TCoordinate() override;

  std::uint8_t GetCS() const { return FCS; }
  void SetCS(std::uint8_t cs) { FCS = cs; }
  // −1 and nothing in TCoordinate itself.
  virtual double GetX() const { return -1; }
  virtual double GetY() const { return -1; }
  virtual double GetZ() const { return -1; }
  virtual void SetX(double) {}
  virtual void SetY(double) {}
  virtual void SetZ(double) {}
  // A new coordinate of the same class with X, Y, Z and CS; the caller owns it.
  virtual TCoordinate* CreateDuplicate() const;
  // (X, Y, X, Y).
  virtual TDoubleRect GetRegion() const { return {GetX(), GetY(), GetX(), GetY()}; }
  TElement* CreateEnvelope() override;   // copies X, Y, Z

 private:
  std::uint8_t FCS = 0;
};

class T2DCoordinate : public TCoordinate {
  DOZIZI_CLASS(T2DCoordinate, TCoordinate)

 public:
  T2DCoordinate() = default;
  T2DCoordinate(double x, double y) : FX(x), FY(y) {}
  ~T2DCoordinate() override;
  double GetX() const override { return FX; }
  double GetY() const override { return FY; }
  void SetX(double x) override { FX = x; }
  void SetY(double y) override { FY = y; }

 protected:
  double FX = 0, FY = 0;
};

class T3DCoordinate : public T2DCoordinate {
  DOZIZI_CLASS(T3DCoordinate, T2DCoordinate)

 public:
  T3DCoordinate() = default;
  ~T3DCoordinate() override;
  double GetZ() const override { return FZ; }
  void SetZ(double z) override { FZ = z; }

 private:
  double FZ = 0;
};

class TRectangle : public TElement {
  DOZIZI_CLASS(TRectangle, TElement)

 public:
  TRectangle();   // the empty rectangle
  explicit TRectangle(const TDoubleRect& r);   // CreateDoubleRect
  ~TRectangle() override;

  double GetMinX() { return Min()->GetX(); }
  double GetMinY() { return Min()->GetY(); }
  double GetMaxX() { return Max()->GetX(); }
  double GetMaxY() { return Max()->GetY(); }
  void SetMinX(double v) { Min()->SetX(v); }
  void SetMinY(double v) { Min()->SetY(v); }
  void SetMaxX(double v) { Max()->SetX(v); }
  void SetMaxY(double v) { Max()->SetY(v); }
  double GetWidth() { return GetMaxX() - GetMinX(); }
  double GetHeight() { return GetMaxY() - GetMinY(); }
  void SetWidth(double w) { SetMaxX(GetMinX() + w); }
  void SetHeight(double h) { SetMaxY(GetMinY() + h); }
  TDoubleRect DoubleRect() { return {GetMinX(), GetMinY(), GetMaxX(), GetMaxY()}; }
  // The rectangle widened by 10 model units on every side.
  TDoubleRect AsDoubleRect();
  TDoubleCoord CenterCoord();

  // Corners, created as T2DCoordinate when missing. Setting one frees the old one, takes the new one
  // (nil allowed: recreated on next access) and sorts.
  TCoordinate* Min();
  TCoordinate* Max();
  void SetMin(TCoordinate* c);
  void SetMax(TCoordinate* c);

  void Reset();
  void Sort();
  void UpdateByXY(double x, double y);
  void UpdateByCoordinate(TCoordinate* c);
  void UpdateByDoubleRect(const TDoubleRect& r);
  void UpdateByRectangle(TRectangle* r);   // only a valid one
  // min ≤ max on both axes and all four values below 1e30 in magnitude.
  bool IsValid();
  double Dimension();
  // Grows about the centre; width and height never below 0.
  void Grow(double deltaX, double deltaY);
  void Move(double deltaX, double deltaY);
  // Touching counts as overlapping.
  bool IsOverlap(TRectangle* r);

  virtual void Assign(TPersistent* source);   // from a TRectangle: the four values
  // A new rectangle of the same class with the four values; the caller owns it.
  virtual TRectangle* CreateDuplicate();

 private:
  std::unique_ptr<TCoordinate> FMin, FMax;
};

// Reference point codes 1–9: (0,0) (0,0.5) (0,1) (0.5,0) (0.5,0.5) (0.5,1) (1,0) (1,0.5) (1,1); 0 any other.
using TRefPosition = std::int32_t;

class TRectEntity : public TOwnerEntity {
  DOZIZI_CLASS(TRectEntity, TOwnerEntity)

 public:
  TRectEntity();
  ~TRectEntity() override;

  std::int32_t GetIndex() const { return FIndex; }
  void SetIndex(std::int32_t i) { FIndex = i; }

  double GetMinX() { return GetRect()->GetMinX(); }
  double GetMinY() { return GetRect()->GetMinY(); }
  double GetMaxX() { return GetRect()->GetMaxX(); }
  double GetMaxY() { return GetRect()->GetMaxY(); }
  virtual void SetMinX(double v) { GetRect()->SetMinX(v); }
  virtual void SetMinY(double v) { GetRect()->SetMinY(v); }
  void SetMaxX(double v) { GetRect()->SetMaxX(v); }
  void SetMaxY(double v) { GetRect()->SetMaxY(v); }
  bool GetIsValid() { return GetRect()->IsValid(); }
  // Width and height, 0.00001 when exactly 0.
  double GetWidth();
  double GetHeight();
  void SetWidth(double w);
  void SetHeight(double h);
  double GetCenterX();
  double GetCenterY();
  // The absolute reference point.
  double GetX();
  double GetY();
  void SetX(double x);
  void SetY(double y);
  double GetRelRefX() { return GetRefCoordinate()->GetX(); }
  double GetRelRefY() { return GetRefCoordinate()->GetY(); }
  void SetRelRefX(double v);
  void SetRelRefY(double v);
  void SetRelRefCoords(double x, double y);
  double GetDeltaRefX() { return GetWidth() * GetRelRefX(); }
  double GetDeltaRefY() { return GetHeight() * GetRelRefY(); }
  void SetDeltaRefX(double d);
  void SetDeltaRefY(double d);
  void SetAbsRefX(double a);
  void SetAbsRefY(double a);
  std::string GetHorizAllign();
  void SetHorizAllign(const std::string& word);
  std::string GetVertAllign();
  void SetVertAllign(const std::string& word);
  TRefPosition GetRefPosition();
  virtual void SetRefPosition(TRefPosition code);
  void SetDeltaX(double d) { Move(d, 0); }
  void SetDeltaY(double d) { Move(0, d); }
  void SetUpdateNoReset(bool update);
  void SetUpdateByElement(TElement* e) { UpdateRect(e); }

  // The rectangle (created empty on first access). SetRect frees the old one and owns r (nil allowed).
  virtual TRectangle* GetRect();
  virtual void SetRect(TRectangle* r);
  // The relative reference coordinate (created at (0, 0) on first access). The setter frees the old
  // one and owns c.
  virtual TCoordinate* GetRefCoordinate();
  virtual void SetRefCoordinate(TCoordinate* c);

  // Grows the rectangle by a coordinate or by a valid rectangle of an entity; other elements and nil
  // do nothing.
  void UpdateRect(TElement* e);
  void AddAndUpdateRect(TElement* e);
  virtual void Update();
  virtual void ResetAndUpdate();

  bool IsInsideRegion(double minX, double minY, double maxX, double maxY);
  bool RegionIsInside(double minX, double minY, double maxX, double maxY);
  bool IsOverRegion(double minX, double minY, double maxX, double maxY);
  virtual bool IsOverRegionEx(double minX, double minY, double maxX, double maxY);
  bool PointIsInside(double x, double y);
  virtual bool IsHit(TElement* coordinate, double tolerance);
  virtual bool IsHitByXY(double x, double y, double tolerance);
  // All zeros when the rectangles do not overlap on either axis (touching is not overlapping).
  TDoubleRect InterSectByRect(TRectangle* r);
  void Move(double deltaX, double deltaY) { GetRect()->Move(deltaX, deltaY); }
  double GetMaxLength();

  // From a TRectEntity: Index and a duplicate of its rectangle.
  virtual void Assign(TPersistent* source);
  TElement* CreateEnvelope() override;

  // The T2DCoordinate elements in order, as model points.
  std::vector<TDoubleCoord> Coordinates();

 private:
  std::unique_ptr<TRectangle> FRect;
  std::int32_t FIndex = 0;
  std::unique_ptr<TCoordinate> FRefPosition;
};

class TSelectedElement : public TRectEntity {
  DOZIZI_CLASS(TSelectedElement, TRectEntity)

 public:
  ~TSelectedElement() override;
  std::string GetSelectName();
  TRectEntity* Sel = nullptr;   // not owned
};

class TDrawRectangle : public TRectEntity {
  DOZIZI_CLASS(TDrawRectangle, TRectEntity)

 public:
  ~TDrawRectangle() override;
  void SetPen(const TPen& pen);        // colour and style, not width
  void SetBrush(const TBrush& brush);  // colour and style
  TElement* CreateEnvelope() override;

  double PenWidth = 0;
  TColor PenColor = clBlack;
  std::int32_t PenStyle = 0;     // TPenStyle
  TColor BrushColor = clWhite;
  std::int32_t BrushStyle = 0;   // TBrushStyle
};

class TText : public TRectEntity {
  DOZIZI_CLASS(TText, TRectEntity)

 public:
  ~TText() override;
  // Copies name, colour, style and character set.
  void SetFont(const TFont& font);
  // Only re-anchors the reference point (Height := max Y − min Y).
  void Update() override;
  TElement* CreateEnvelope() override;

  std::string Text;
  double Orientation = 0;
  TColor Color = clBlack;
  std::string FontName;
  std::uint32_t FontStyle = 0;   // TFontStyleBits
  std::uint8_t Charset = 1;
};

// Registers T2DCoordinate, T3DCoordinate, TRectangle, TDrawRectangle, TText, TRectEntity and
// TSelectedElement, in this order.
void RegisterRectangleClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
