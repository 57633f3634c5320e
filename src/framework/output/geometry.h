// geometry.h — map geometry as framework elements: points, texts, polylines, areas with holes, areas
// bounded by shared polylines, and collections of them.
//
// Every geometry is a TRectEntity (rectangle.h). A polyline or area holds its vertices as T2DCoordinate
// elements; a multi-line, multi-area or polyline area holds its parts. Devices draw an area's holes
// through its "Holes" property (device.h).
//
// Areas are signed: a ring walked clockwise (Y up) has a positive area, counter-clockwise a negative
// one. An area's Area is its WholeArea minus the absolute WholeArea of each hole.
//
// Line origins (multi-lines and polyline areas): part i is walked from its first vertex when bit i is
// set, from its last otherwise; bit i is bit (i mod 8) of character i div 8 of a byte string that
// grows as needed (LinesOriginesHex shows it as two upper-case hex digits per character).
//
// Invariants: (1) an area owns its holes entity and frees it when replaced or destroyed; (2) a polyline
// area's vertex n is found by walking its parts in order, each giving all but its last vertex in its
// walking direction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/output/doublerect.h"
#include "framework/output/rectangle.h"

namespace dozizi::framework {

class TRovezMessage;
class TRovezClasses;
class TAreaElement;

class TGeometry : public TRectEntity {
  DOZIZI_CLASS(TGeometry, TRectEntity)

 public:
  ~TGeometry() override;

  double Angle = 0;          // label angle in radians
  std::int32_t GIndex = 0;

  // Kept in the element's ID: true when the ID is not −1.
  bool GetIsDone() const { return FID != -1; }
  void SetIsDone(bool done) { FID = done ? 0 : -1; }

  // The distance from the reference point to (x, y) is below |tolerance|.
  bool IsHitByXY(double x, double y, double tolerance) override;
  bool IsHit(TElement* coordinate, double tolerance) override;
  // The geometry itself when hit, else nil.
  virtual TGeometry* GetSimpleGeometryByXY(double x, double y, double tolerance);
  // False when some element that is a geometry is held by bigger.
  bool IsIsolatedFrom(TElement* bigger);
  // Unhandled framework messages with code 64 divide the geometry (on_tm_DivideGeometry).
  void HandleMessage(TRovezMessage* message, bool& handled) override;
  virtual void on_tm_DivideGeometry(TRovezMessage* message, bool& handled) {}
};

class TPointElement : public TGeometry {
  DOZIZI_CLASS(TPointElement, TGeometry)

 public:
  ~TPointElement() override;
  // The rectangle is the point: setting the minimum sets the maximum too.
  void SetMinX(double v) override;
  void SetMinY(double v) override;
};

class TTextElement : public TGeometry {
  DOZIZI_CLASS(TTextElement, TGeometry)

 public:
  ~TTextElement() override;
  // The point lies in the rectangle; the tolerance is not used.
  bool IsHitByXY(double x, double y, double tolerance) override;
  std::string Text;
};

class TPolyElement : public TGeometry {
  DOZIZI_CLASS(TPolyElement, TGeometry)

 public:
  ~TPolyElement() override;

  virtual int GetCoordsCount();
  // Vertex i (a T2DCoordinate), nil when element i is not one or i is beyond the count.
  virtual T2DCoordinate* GetCoordinate(int i);
  virtual double GetLength();
  virtual double GetArea();
  // Appends copies of aPoly's vertices in order, reversed without aBegin. (Coordinates keep no
  // owners, so two lines holding the same coordinate element would both free it.)
  virtual void AddPolyLine(TPolyElement* poly, bool begin);

  // Vertex coordinates; 0 beyond the count, writes beyond it do nothing.
  double GetXAt(int i);
  double GetYAt(int i);
  void SetXAt(int i, double x);
  void SetYAt(int i, double y);
  // Vertex index counted from the first (begin) or the last vertex.
  T2DCoordinate* GetOrientedCoordElement(int index, bool begin);
  TDoubleCoord GetOrientedCoord(int index, bool begin);
  void AddXY(double x, double y);
  void InsertXY(int index, double x, double y);
  double GetLastLength();
  // Half the sum of (x₂ − x₁)(y₁ + y₂) over consecutive vertices, without the closing segment.
  double GetSubAreaValue(bool fromBegin);
  // The point at `length` along the line and the label angle there (segment azimuth + π/2).
  void GivePointPropsForLength(double length, double& px, double& py, double& angle);
  // The point at half the length.
  void GiveLabelProps(double& x, double& y, double& angle);
  // Moves the reference point to the label point and takes its angle.
  void CalculateLabelProps();
  void SetRecalculateLabelProps(bool) { CalculateLabelProps(); }
  // The rectangle from the vertices alone.
  void RecalculateRect();

  // The vertices in order.
  std::vector<TDoubleCoord> Vertices();

 protected:
  // The area formula over the vertices, closing back to the first; signed. A vertex that is not a
  // coordinate ends the sum with "GetCalculatedArea Error".
  double RingArea(bool fromBegin);
};

class TPolyLineElement : public TPolyElement {
  DOZIZI_CLASS(TPolyLineElement, TPolyElement)

 public:
  ~TPolyLineElement() override;
  bool IsHitByXY(double x, double y, double tolerance) override;
  // Exact: some segment's box overlaps the region (borders included).
  bool IsOverRegionEx(double minX, double minY, double maxX, double maxY) override;
  double GetAreaFromBegin(bool begin) { return RingArea(begin); }
};

// The origin bits of multi-lines and polyline areas.
class TLinesOrigines {
 public:
  bool Get(int i) const;
  void Set(int i, bool fromFirst);
  void Insert(int i, bool fromFirst);   // shifts the bits from i up
  void Remove(int i);                   // shifts the bits after i down
  std::string Hex() const;
  void SetHex(const std::string& hex);
  const std::string& Bytes() const { return FBits; }

 private:
  std::string FBits;
};

class TMultiPolyLineElement : public TPolyLineElement {
  DOZIZI_CLASS(TMultiPolyLineElement, TPolyLineElement)

 public:
  ~TMultiPolyLineElement() override;
  bool IsHitByXY(double x, double y, double tolerance) override;
  double GetLength() override;
  TGeometry* GetSimpleGeometryByXY(double x, double y, double tolerance) override;
  int GetCoordsCount() override;
  T2DCoordinate* GetCoordinate(int i) override;
  void AddPolyLine(TPolyElement* poly, bool begin) override;
  void RemoveElement(TElement* e) override;
  bool HasLine(TPolyElement* poly, bool begin);
  void on_tm_DivideGeometry(TRovezMessage* message, bool& handled) override;

  std::string GetLinesOriginesHex() const { return FLinesOrigines.Hex(); }
  void SetLinesOriginesHex(const std::string& hex) { FLinesOrigines.SetHex(hex); }
  TLinesOrigines& Origines() { return FLinesOrigines; }

 private:
  TLinesOrigines FLinesOrigines;
};

class THolesEntity : public TRectEntity {
  DOZIZI_CLASS(THolesEntity, TRectEntity)

 public:
  ~THolesEntity() override;
  TAreaElement* GetOwnerArea() const { return FOwnerArea; }
  TAreaElement* FOwnerArea = nullptr;   // not owned
};

class TAreaElement : public TPolyElement {
  DOZIZI_CLASS(TAreaElement, TPolyElement)

 public:
  ~TAreaElement() override;   // frees the holes entity

  double GetArea() override;
  // The area formula over the ring, also kept in SavedArea.
  double GetWholeArea();
  virtual double GetFixedArea() { return FFixedArea; }
  virtual std::uint8_t GetFixedAreaIndex() { return FFixedAreaIndex; }
  virtual bool GetSameFAI() { return true; }
  virtual bool XYIsInsideNoHoles(double x, double y);
  bool XYIsInside(double x, double y);
  // The first hole whose rectangle and ring contain the point; nil when none.
  TAreaElement* GetHoleByXY(double x, double y);
  // The rectangle must contain the tolerance square, then XYIsInside.
  bool IsHitByXY(double x, double y, double tolerance) override;
  void ResetIDs() override;

  // Adds a hole (creating the holes entity) and marks it as one.
  void AddHole(TAreaElement* hole);
  TRectEntity* GetHoles() const { return FHoles; }
  // Takes the entity over (the previous one is freed); a THolesEntity learns its owner area.
  void SetHoles(TRectEntity* holes);
  // For a hole: the area whose holes entity holds it; else nil.
  TAreaElement* GetHoleOwnerArea();

  double FSavedArea = 0;
  bool FIsHole = false;
  std::uint8_t FFixedAreaIndex = 0;
  double FFixedArea = 0;

 protected:
  TRectEntity* FHoles = nullptr;   // owned (invariant 1)

 private:
  TRectEntity* GetHoleOwnerAreaAsEntity();
  void SetFixedArea(double v) { FFixedArea = v; }
  double GetFixedAreaValue() { return GetFixedArea(); }
  std::uint8_t GetFixedAreaIndexValue() { return GetFixedAreaIndex(); }
  void SetFixedAreaIndex(std::uint8_t v) { FFixedAreaIndex = v; }
  bool GetSameFAIValue() { return GetSameFAI(); }
};

class TMultiAreaElement : public TAreaElement {
  DOZIZI_CLASS(TMultiAreaElement, TAreaElement)

 public:
  ~TMultiAreaElement() override;
  double GetArea() override;
  double GetFixedArea() override;
  std::uint8_t GetFixedAreaIndex() override;
  bool GetSameFAI() override;
  TElement* GetAreaElement(int i) { return i >= 0 && i < GetCount() ? Get(i) : nullptr; }
  bool IsHitByXY(double x, double y, double tolerance) override;
  TGeometry* GetSimpleGeometryByXY(double x, double y, double tolerance) override;
};

class TPolyLineAreaElement : public TAreaElement {
  DOZIZI_CLASS(TPolyLineAreaElement, TAreaElement)

 public:
  ~TPolyLineAreaElement() override;
  int GetCoordsCount() override;
  T2DCoordinate* GetCoordinate(int i) override;
  void AddPolyLine(TPolyElement* poly, bool begin) override;
  void RemoveElement(TElement* e) override;
  bool HasLine(TPolyElement* poly, bool begin);
  void on_tm_DivideGeometry(TRovezMessage* message, bool& handled) override;
  // A new area with duplicates of the ring's vertices (no holes); the caller owns it.
  TAreaElement* CreateAreaElementNoHole();
  // The same with FixedArea, FixedAreaIndex and the polyline-area holes converted alike.
  TAreaElement* CreateAreaElement();
  bool XYIsInsideNoHoles(double x, double y) override;

  std::string GetLinesOriginesHex() const { return FLinesOrigines.Hex(); }
  void SetLinesOriginesHex(const std::string& hex) { FLinesOrigines.SetHex(hex); }
  TLinesOrigines& Origines() { return FLinesOrigines; }

 private:
  TLinesOrigines FLinesOrigines;
};

class TGeometryString : public TGeometry {
  DOZIZI_CLASS(TGeometryString, TGeometry)

 public:
  ~TGeometryString() override;
  // The message's data element joins the collection.
  void on_tm_DivideGeometry(TRovezMessage* message, bool& handled) override;
};

class TPolyLineString : public TGeometryString {
  DOZIZI_CLASS(TPolyLineString, TGeometryString)
};
class TPointString : public TGeometryString {
  DOZIZI_CLASS(TPointString, TGeometryString)
};
class TTextString : public TGeometryString {
  DOZIZI_CLASS(TTextString, TGeometryString)
};
class TAreaString : public TGeometryString {
  DOZIZI_CLASS(TAreaString, TGeometryString)
};

// Registers the geometry classes: TGeometry, TPointElement, TTextElement, TPolyElement,
// TPolyLineElement, TMultiPolyLineElement, TAreaElement, TMultiAreaElement, TPolyLineAreaElement,
// THolesEntity, TPointString, TTextString, TPolyLineString, TAreaString, in this order.
void RegisterGeometryClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
