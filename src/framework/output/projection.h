// projection.h — TProjection and TPageProjection: the model ↔ page transform of a device.
//
// A page projection maps model coordinates (metres, Y up) to the pixels of one page (Y down) from a
// centre point, a scale 1 : Scale (model metres per metre of paper) and the page's resolution (pixels
// per metre of paper):
//   MultX = Scale / HRes, MultY = Scale / VRes          (model metres per pixel)
//   page X = (X − AddX) / MultX, page Y = (AddY − Y) / MultY
// and the centre point lands on the page's centre pixel. Every change goes through ChangeProjection.
// Pixel results are clamped to the signed 32-bit range and rounded, halves to even.
// The rotation (Angle, RotateCenter) is only stored here; devices apply it (device.h).
#pragma once

#include <cstdint>

#include "framework/output/doublerect.h"
#include "framework/element.h"

namespace dozizi::framework {

class T_Page;
class T2DCoordinate;
class TRectangle;
class TRovezClasses;

class TProjection : public TOwnerElement {
  DOZIZI_CLASS(TProjection, TOwnerElement)

 public:
  TProjection();
  ~TProjection() override;

  double Angle() const { return FAngle; }
  // Stores the angle (radians); a rotation centre still at (0, 0) becomes the current centre point.
  void SetAngle(double a);
  double RotateCenter_X() const { return FRotateCenter_X; }
  double RotateCenter_Y() const { return FRotateCenter_Y; }
  void SetRotateCenter_X(double v) { FRotateCenter_X = v; }
  void SetRotateCenter_Y(double v) { FRotateCenter_Y = v; }
  TDoubleCoord CenterPoint() const { return FCenterPoint; }
  double Center_X() const { return FCenterPoint.X; }
  double Center_Y() const { return FCenterPoint.Y; }
  double Scale() const { return FScale; }
  // 0 reads as (and becomes) 5000.
  double VirtualScale();
  void SetVirtualScale(double v) { FVirtualScale = v; }
  // Centre point not (0, 0) and 0 < Scale < 1e30.
  bool IsOK() const;

  bool GetIsOK() { return IsOK(); }
  double ModelMinX() { return GetModelView().MinX; }
  double ModelMinY() { return GetModelView().MinY; }
  double ModelMaxX() { return GetModelView().MaxX; }
  double ModelMaxY() { return GetModelView().MaxY; }

  virtual TDoubleRect GetModelView() = 0;
  virtual TDoubleRect GetCLipModelView() = 0;
  virtual void SetCenterPoint(TDoubleCoord p) = 0;
  virtual void SetCenter_X(double x) = 0;
  virtual void SetCenter_Y(double y) = 0;
  virtual void SetScale(double s) = 0;
  virtual void SetModelView(const TDoubleRect& r) = 0;
  virtual void SetCLipModelView(const TDoubleRect& r) = 0;

  // Centre and scale through the setters, VirtualScale, then the mapping as the source has it.
  // Angle and rotation centre are not copied.
  void AssignProjection(TProjection& source);

  double MultX = 0, MultY = 0, UniMult = 0, AddX = 0, AddY = 0;

 protected:
  double FAngle = 0;
  double FRotateCenter_X = 0, FRotateCenter_Y = 0;
  TDoubleCoord FCenterPoint;
  double FScale = 0;
  double FVirtualScale = 0;
};

class TPageProjection : public TProjection {
  DOZIZI_CLASS(TPageProjection, TProjection)

 public:
  TPageProjection();
  ~TPageProjection() override;

  T_Page* Page() const { return FPage; }
  // Not owned. Recomputes the mapping.
  void SetPage(T_Page* page);

  // Stores centre, scale and page and recomputes the mapping so that the centre lands on the page's
  // centre pixel. Without a page the centre and scale are stored and the mapping stays as it was.
  void ChangeProjection(TDoubleCoord aCenterPoint, double aScale, T_Page* aPage);
  void ChangeProjectionByRect(const TDoubleRect& aModelRect, T_Page* aPage);
  void ChangeProjectionByRectangle(TRectangle* aModelRect, T_Page* aPage);
  // Scale 1: model units are metres of paper, the model origin at pixel (0, 2 × page centre Y).
  void ChangeProjectionSimple(T_Page* aPage);
  // Shows what `source` shows, moved so that source pixel (dx, dy) is pixel (0, 0) of `aPage`: every
  // page point is exactly the source's page point minus (dx, dy), rounded as the source rounds it
  // (how tiles match their target to the pixel). The centre is the source's model point of this page's
  // centre pixel, the scale the source's. Any other change of the projection ends the following.
  void FollowProjection(const TPageProjection& source, std::int32_t dx, std::int32_t dy, T_Page* aPage);
  // (dx, dy) of the projection followed: a page point here plus it is the source's page point; (0, 0)
  // when following none.
  TIntPoint FollowShift() const { return {FShiftX, FShiftY}; }

  TDoubleRect GetModelView() override;
  TDoubleRect GetCLipModelView() override;
  void SetCenterPoint(TDoubleCoord p) override;
  void SetCenter_X(double x) override;
  void SetCenter_Y(double y) override;
  void SetScale(double s) override;
  // Shows the model rectangle on the whole page (the larger of the two scales wins).
  void SetModelView(const TDoubleRect& r) override;
  // The page's clip region := the page rectangle of r.
  void SetCLipModelView(const TDoubleRect& r) override;

  double GetModelX(double pageX) const { return (pageX + FShiftX) * MultX + AddX; }
  double GetModelY(double pageY) const { return AddY - (pageY + FShiftY) * MultY; }
  TDoubleCoord GetModelPoint(double pageX, double pageY) const { return {GetModelX(pageX), GetModelY(pageY)}; }
  // A new T2DCoordinate at the model point of the pixel; the caller owns it.
  T2DCoordinate* GetModelPointElement(double pageX, double pageY) const;
  TDoubleRect GetModelRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;
  double GetModelArea(double width, double height) const { return width * MultX * height * MultY; }
  double GetModelLength(double pageLength) const { return pageLength * UniMult; }
  double GetModelLengthHoriz(double pageLength) const { return pageLength * MultX; }
  double GetModelLengthVert(double pageLength) const { return pageLength * MultY; }

  std::int32_t GetPageX(double modelX) const;
  std::int32_t GetPageY(double modelY) const;
  std::int32_t GetPageLength(double modelLength) const;
  std::int32_t GetPageLengthHoriz1(double modelLength) const;
  std::int32_t GetPageLengthVert1(double modelLength) const;
  TIntPoint GetPagePoint(double modelX, double modelY) const;
  // Left, Top := page point of (MinX, MaxY); Right, Bottom := page point of (MaxX, MinY).
  TIntRect GetPageRect(double minX, double minY, double maxX, double maxY) const;

 private:
  T_Page* FPage = nullptr;   // not owned
  std::int32_t FShiftX = 0, FShiftY = 0;   // FollowProjection's (dx, dy)
};

// Registers T_Page, TProjection and TPageProjection.
void RegisterProjectionClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
