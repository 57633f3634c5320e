// universalinterpret.h — the interpreter that draws a whole model by its interpretation script, the
// layers that switch it to one class's interpreter within a range of scales, and their container.
//
// TUniversalInterpret walks the model once per pass of its script (interpretscript.h) and runs, for
// each element, the interpreter the script assigns to it. A visible TInterpretLayer in the model puts
// it into layer mode for the layer's content: only elements of the layer's class are drawn, by the
// layer's interpreter, with the layer's transparency and virtual scale. With Tile set the model is
// drawn tile by tile through a tile device (tiledevice.h). A tick alarm (timeelement.h) lets pending
// window events run every 200 ms of drawing, which is where a stop request (BreakWork) arrives.
//
// Invariants: (1) each layer whose begin was run (VisitBefore answered true) has its end run once, so
// transparency and the projection's virtual scale are put back; a layer skipped as invisible changes
// neither; (2) after a run the device is the one it was before, also when the run fails; (3) after a run,
// also one stopped or failed, no interpreter of the script holds the device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/output/interpret.h"
#include "framework/output/rectangle.h"

namespace dozizi::framework {

class TInterpretScript;
class TTickElement;
class TTileDevice;

class TInterpretLayer : public TRectEntity {
  DOZIZI_CLASS(TInterpretLayer, TRectEntity)

 public:
  TInterpretLayer() = default;
  ~TInterpretLayer() override;

  TInterpret* GetInterpret() const { return FInterpret; }
  // Owns the interpreter (the previous one is freed) and passes COLOR, SYMBOL, USECOLOR and USESYMBOL
  // to it by property name.
  virtual void SetInterpret(TInterpret* interpret);
  // The interpreter's class name; empty without one.
  std::string GetInterpretName() const;
  // Same class name (ignoring case): nothing; a registered interpreter class: a new interpreter of it;
  // anything else: no interpreter.
  void SetInterpretName(const std::string& name);
  const TMetaClass* GetLayerClass() const { return FLayerClass; }
  void SetLayerClass(const TMetaClass* cls) { FLayerClass = cls; }
  std::string GetLayerClassName() const;
  void SetLayerClassName(const std::string& name);

  std::int32_t GetColor() const { return FColor; }
  void SetColor(std::int32_t c);
  std::int32_t GetSymbol() const { return FSymbol; }
  void SetSymbol(std::int32_t s);
  bool GetUseColor() const { return FUseColor; }
  void SetUseColor(bool b);
  bool GetUseSymbol() const { return FUseSymbol; }
  void SetUseSymbol(bool b);
  bool GetSwitchedOff() const { return FSwitchedOff; }
  void SetSwitchedOff(bool b) { FSwitchedOff = b; }
  double GetMinScaleNumber() const { return FMinScaleNumber; }
  void SetMinScaleNumber(double v) { FMinScaleNumber = v; }
  double GetMaxScaleNumber() const { return FMaxScaleNumber; }
  void SetMaxScaleNumber(double v) { FMaxScaleNumber = v; }
  std::int32_t GetTransparency() const { return FTransparency; }
  void SetTransparency(std::int32_t v) { FTransparency = v; }
  double GetVirtualScale() const { return FVirtualScale; }
  void SetVirtualScale(double v) { FVirtualScale = v; }
  double GetBackVirtualScale() const { return FBackVirtualScale; }
  void SetBackVirtualScale(double v) { FBackVirtualScale = v; }
  std::string GetPath() const { return FPath; }
  void SetPath(const std::string& p) { FPath = p; }
  std::string GetLayerType() const { return FLayerType; }
  void SetLayerType(const std::string& t) { FLayerType = t; }
  bool GetAsText() const { return FAsText; }
  virtual void SetAsText(bool b) { FAsText = b; }

  // Drawn at a projection scale of 1 : scale: not switched off, not fully transparent, and the scale
  // strictly between the limits (a limit of 0 is none).
  bool IsVisibleAt(double scale) const;

 private:
  void PassSettings();

  TInterpret* FInterpret = nullptr;   // child element
  const TMetaClass* FLayerClass = nullptr;
  std::int32_t FColor = 0, FSymbol = 0;
  bool FUseColor = false, FUseSymbol = false, FSwitchedOff = false, FAsText = false;
  double FMinScaleNumber = 0, FMaxScaleNumber = 0, FVirtualScale = 0, FBackVirtualScale = 0;
  std::int32_t FTransparency = 0;
  std::string FPath, FLayerType;
};

// A rectangle entity of layers: whatever rectangle entity it takes in widens its rectangle.
class TInterpretContainer : public TRectEntity {
  DOZIZI_CLASS(TInterpretContainer, TRectEntity)

 public:
  ~TInterpretContainer() override;
  void AddElement(TElement* e) override;
};

// Framework message codes of the universal interpreter.
inline constexpr int tm_InterpretDone = 3;       // posted to the owners at the end of a pass
inline constexpr int tm_InterpretProgress = 52;  // posted to the owners when the timer fires

class TUniversalInterpret : public TInterpret {
  DOZIZI_CLASS(TUniversalInterpret, TInterpret)

 public:
  TUniversalInterpret() = default;
  ~TUniversalInterpret() override;

  TInterpretScript* GetScript() const { return FScript; }
  // Frees the previous script and adopts this one.
  void SetScript(TInterpretScript* script);
  // Created as a child on first read, with an interval of 200 ms.
  TTickElement* GetTimer();
  TInterpret* GetInterpret() const { return FInterpret; }
  void SetInterpret(TInterpret* i) { FInterpret = i; }
  bool GetCanGoInside() const { return FCanGoInside; }
  void SetCanGoInside(bool b) { FCanGoInside = b; }
  std::uint16_t GetCounter() const { return FCounter; }
  void SetCounter(std::uint16_t c) { FCounter = c; }
  bool GetTile() const { return FTile; }
  void SetTile(bool b) { FTile = b; }
  bool GetTilePart() const { return FTilePart; }
  void SetTilePart(bool b) { FTilePart = b; }
  // Created on first read as a TTransparentTileDevice child.
  TTileDevice* GetTileDevice();
  void SetTileDevice(TTileDevice* device);
  bool GetInterpretByLayer() const { return FInterpretByLayer; }
  void SetInterpretByLayer(bool b) { FInterpretByLayer = b; }
  const TMetaClass* GetLayerClass() const { return FLayerClass; }
  void SetLayerClass(const TMetaClass* cls) { FLayerClass = cls; }
  // Handed to the tile device: only the frame's rectangle is tiled.
  void SetFrameElement(TElement* frame);

  // The layer is drawn at the device projection's scale (0 without a device).
  bool IsLayerVisible(const TInterpretLayer& layer) const;

  // The passes, directly or tile by tile (a progress run when there is more than one tile).
  void DoIt() override;
  void SetBreakWork(bool on) override;
  bool GoInside(TElement* e) override;
  bool VisitBefore(TElement* e) override;
  bool VisitAfter(TElement* e) override;
  void Process(TElement* e) override;
  void BeforeDoIt() override;
  void AfterDoIt() override;
  void On_tm_ReView(TRovezMessage* message, bool& handled) override;
  // Redraws the whole model clipped to the rectangle of the message's rectangle entity.
  void On_tm_ReViewByElement(TRovezMessage* message, bool& handled) override;

  void RemoveElement(TElement* e) override;
  void FreeElement(TElement* e) override;
  void FreeAll() override;

 private:
  void RunPasses();
  void EndCutRun();
  void RunSub(TInterpret* sub, TElement* e);
  void Forget(TElement* e);

  TInterpretScript* FScript = nullptr;   // child element
  TTickElement* FTimer = nullptr;        // child element
  TTileDevice* FTileDevice = nullptr;    // child element
  TInterpret* FInterpret = nullptr;      // not owned: the script's or a layer's
  bool FCanGoInside = true;
  std::uint16_t FCounter = 0;
  bool FTile = false, FTilePart = false, FInterpretByLayer = false;
  const TMetaClass* FLayerClass = nullptr;
  std::vector<TInterpretLayer*> FOpenLayers;   // layers begun and not yet ended (invariant 1)
};

// Registers TUniversalInterpret, TInterpretLayer and TInterpretContainer.
void RegisterUniversalInterpretClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
