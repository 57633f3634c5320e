// universalinterpret.cpp — the universal interpreter, interpreter layers and their container
// (universalinterpret.h).
#include "framework/output/universalinterpret.h"

#include <algorithm>
#include <exception>

#include "framework/output/device.h"
#include "framework/output/interpretscript.h"
#include "framework/output/tiledevice.h"
#include "framework/output/timeelement.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

// ---- TInterpretLayer --------------------------------------------------------------------------------

const TMetaClass& TInterpretLayer::ClassInfo() {
  using T = TInterpretLayer;
  // Built on the first call and shared afterwards. The layer class is held as a class-information
  // pointer, so it is published by name; InterpretName is a second view of the child that
  // Interpret already gives and is marked as not stored.
  static const TMetaClass meta =
      TClassBuilder<T>("TInterpretLayer", "output")
          .Object<TInterpret>("Interpret", &T::GetInterpret, &T::SetInterpret)
          .String("InterpretName", &T::GetInterpretName, &T::SetInterpretName).Stored(false)
          .String("LayerClassName", &T::GetLayerClassName, &T::SetLayerClassName)
          .Integer("Color", &T::GetColor, &T::SetColor)
          .Integer("Symbol", &T::GetSymbol, &T::SetSymbol)
          .Boolean("UseColor", &T::GetUseColor, &T::SetUseColor)
          .Boolean("UseSymbol", &T::GetUseSymbol, &T::SetUseSymbol)
          .Boolean("SwitchedOff", &T::GetSwitchedOff, &T::SetSwitchedOff)
          .Float("MinScaleNumber", &T::GetMinScaleNumber, &T::SetMinScaleNumber)
          .Float("MaxScaleNumber", &T::GetMaxScaleNumber, &T::SetMaxScaleNumber)
          .Integer("Transparency", &T::GetTransparency, &T::SetTransparency)
          .Float("VirtualScale", &T::GetVirtualScale, &T::SetVirtualScale)
          .Float("BackVirtualScale", &T::GetBackVirtualScale, &T::SetBackVirtualScale)
          .String("Path", &T::GetPath, &T::SetPath)
          .String("LayerType", &T::GetLayerType, &T::SetLayerType)
          .Boolean("AsText", &T::GetAsText, &T::SetAsText)
          .Build();
  return meta;
}

TInterpretLayer::~TInterpretLayer() = default;

void TInterpretLayer::SetInterpret(TInterpret* interpret) {
  // Setting the same interpreter again must stop here, because the exchange frees the previous
  // one, which would be the very object being set.
  if (interpret == FInterpret) return;
  ExchangeField(FInterpret, interpret, THold::Add);
  if (interpret) PassSettings();
}

// Hands over all four settings at once. The setters keep their value even without an interpreter,
// so a colour set before the interpreter arrives still reaches it here, and the order of setting
// does not matter.
void TInterpretLayer::PassSettings() {
  if (!FInterpret) return;
  FInterpret->SetPropertyIntByName("COLOR", FColor);
  FInterpret->SetPropertyIntByName("SYMBOL", FSymbol);
  FInterpret->SetPropertyBooleanByName("USECOLOR", FUseColor);
  FInterpret->SetPropertyBooleanByName("USESYMBOL", FUseSymbol);
}

std::string TInterpretLayer::GetInterpretName() const { return FInterpret ? FInterpret->ClassName() : std::string(); }

void TInterpretLayer::SetInterpretName(const std::string& name) {
  if (FInterpret && sys::SameText(FInterpret->ClassName(), name)) return;
  const TMetaClass* cls = GetRegisteredClass(name);
  // The cast below is unchecked, so the class must be known to descend from TInterpret and be
  // creatable before an object is made. A name that fails any of the tests drops the current
  // interpreter instead of keeping it.
  if (!cls || !cls->InheritsFrom(TInterpret::ClassInfo()) || !cls->CanCreate()) {
    SetInterpret(nullptr);
    return;
  }
  SetInterpret(static_cast<TInterpret*>(cls->Create()));
}

std::string TInterpretLayer::GetLayerClassName() const { return FLayerClass ? FLayerClass->ClassName() : std::string(); }

// When the lookup gives no class, the layer can still be visible, but VisitBefore does not switch
// to layer mode for it.
void TInterpretLayer::SetLayerClassName(const std::string& name) { FLayerClass = GetRegisteredClass(name); }

void TInterpretLayer::SetColor(std::int32_t c) {
  FColor = c;
  if (FInterpret) FInterpret->SetPropertyIntByName("COLOR", c);
}

void TInterpretLayer::SetSymbol(std::int32_t s) {
  FSymbol = s;
  if (FInterpret) FInterpret->SetPropertyIntByName("SYMBOL", s);
}

void TInterpretLayer::SetUseColor(bool b) {
  FUseColor = b;
  if (FInterpret) FInterpret->SetPropertyBooleanByName("USECOLOR", b);
}

void TInterpretLayer::SetUseSymbol(bool b) {
  FUseSymbol = b;
  if (FInterpret) FInterpret->SetPropertyBooleanByName("USESYMBOL", b);
}

// With limits 1000 and 5000, a scale of 1000 or 5000 is hidden and 1001 is drawn. At scale 0, used
// when there is no projection, a positive lower limit hides the layer, while an upper limit alone
// does not.
bool TInterpretLayer::IsVisibleAt(double scale) const {
  if (FSwitchedOff || FTransparency == 100) return false;
  if (FMinScaleNumber != 0 && scale <= FMinScaleNumber) return false;
  if (FMaxScaleNumber != 0 && scale >= FMaxScaleNumber) return false;
  return true;
}

// ---- TInterpretContainer ----------------------------------------------------------------------------

const TMetaClass& TInterpretContainer::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TInterpretContainer>("TInterpretContainer", "output").Build();
  return meta;
}

TInterpretContainer::~TInterpretContainer() = default;

void TInterpretContainer::AddElement(TElement* e) {
  inherited::AddElement(e);
  // Elements that are not rectangle entities, and null, fail the cast and leave the rectangle as
  // it was.
  if (dynamic_cast<TRectEntity*>(e)) UpdateRect(e);
}

// ---- TUniversalInterpret ----------------------------------------------------------------------------

const TMetaClass& TUniversalInterpret::ClassInfo() {
  using T = TUniversalInterpret;
  static const TMetaClass meta =
      TClassBuilder<T>("TUniversalInterpret", "output")
          .Object<TInterpretScript>("Script", &T::GetScript, &T::SetScript)
          .Object<TTickElement>("Timer", &T::GetTimer, nullptr).Stored(false)
          .Object<TInterpret>("Interpret", &T::GetInterpret, &T::SetInterpret).Stored(false)
          .Boolean("CanGoInside", &T::GetCanGoInside, &T::SetCanGoInside).Stored(false)
          .Integer("Counter", &T::GetCounter, &T::SetCounter).Stored(false)
          .Boolean("Tile", &T::GetTile, &T::SetTile)
          .Boolean("TilePart", &T::GetTilePart, &T::SetTilePart)
          .Object<TTileDevice>("TileDevice", &T::GetTileDevice, &T::SetTileDevice).Stored(false)
          .Boolean("InterpretByLayer", &T::GetInterpretByLayer, &T::SetInterpretByLayer).Stored(false)
          .Object<TElement>("FrameElement", nullptr, &T::SetFrameElement).Stored(false)
          .Build();
  return meta;
}

TUniversalInterpret::~TUniversalInterpret() = default;

void TUniversalInterpret::SetScript(TInterpretScript* script) { ExchangeField(FScript, script, THold::Add); }

TTickElement* TUniversalInterpret::GetTimer() {
  // Forget and FreeAll clear the field, so a read after the timer was removed makes a new one
  // rather than returning a stale pointer.
  if (!FTimer) {
    FTimer = new TTickElement();
    FTimer->SetInterval(200);
    AddElement(FTimer);
  }
  return FTimer;
}

TTileDevice* TUniversalInterpret::GetTileDevice() {
  if (!FTileDevice) {
    FTileDevice = new TTransparentTileDevice();
    AddElement(FTileDevice);
  }
  return FTileDevice;
}

void TUniversalInterpret::SetTileDevice(TTileDevice* device) {
  // Null is ignored and the present tile device stays, unlike SetScript, which passes null on to
  // the exchange.
  if (device) ExchangeField(FTileDevice, device, THold::Add);
}

void TUniversalInterpret::SetFrameElement(TElement* frame) {
  // Reading the tile device here creates it if needed. If another kind of tile device was set, the
  // frame is dropped without notice.
  if (auto* tiles = dynamic_cast<TTransparentTileDevice*>(GetTileDevice())) tiles->SetFrameELement(frame);
}

// Keeps the raw child pointers in step with the element list. After FreeElement the object may be
// gone, so e is used here only as an address and must not be dereferenced.
void TUniversalInterpret::Forget(TElement* e) {
  if (IndexOf(e) >= 0) return;   // still held by another entry
  if (e == FScript) FScript = nullptr;
  if (e == FTimer) FTimer = nullptr;
  if (e == FTileDevice) FTileDevice = nullptr;
}

void TUniversalInterpret::RemoveElement(TElement* e) {
  // The base call has to come first: Forget returns early while the element is still in the list,
  // and the field would stay set.
  inherited::RemoveElement(e);
  if (e) Forget(e);
}

void TUniversalInterpret::FreeElement(TElement* e) {
  inherited::FreeElement(e);
  if (e) Forget(e);
}

void TUniversalInterpret::FreeAll() {
  // Cleared before the base frees the children, so nothing reached during the freeing can pick up
  // a dying child through these fields. FInterpret goes too, since it may belong to the script.
  FScript = nullptr;
  FTimer = nullptr;
  FTileDevice = nullptr;
  FInterpret = nullptr;
  inherited::FreeAll();
}

bool TUniversalInterpret::IsLayerVisible(const TInterpretLayer& layer) const {
  TDevice* device = GetDevice();
  const double scale = device && device->Projection() ? device->Projection()->Scale() : 0.0;
  return layer.IsVisibleAt(scale);
}

void TUniversalInterpret::RunPasses() {
  if (!FScript) return;
  const int passes = FScript->GetPassesCount();
  for (int p = 0; p < passes; ++p) {
    FScript->SetPass(p);
    // An error after choosing a pass ends the whole loop, so the later passes are not run either.
    if (FScript->GetError() > 0) return;
    try {
      // The qualified call runs the base walk; a plain DoIt() would come back to this class's
      // override and recurse.
      TInterpret::DoIt();
    } catch (...) {
      EndCutRun();
      throw;
    }
    if (GetBroken()) EndCutRun();
  }
}

// VisitAfter removes the layer it is given from FOpenLayers, which is what ends the loop. Layers
// are ended from the innermost outwards, so nested virtual scales unwind in the right order.
void TUniversalInterpret::EndCutRun() {
  // A run cut short skips AfterDoIt: the layers still open are ended (invariant 1) and the script's
  // interpreters let go of the device, which they would otherwise free with themselves.
  while (!FOpenLayers.empty()) VisitAfter(FOpenLayers.back());
  FInterpret = nullptr;
  if (FScript) FScript->Close();
}

void TUniversalInterpret::DoIt() {
  if (!FTile) {
    RunPasses();
    return;
  }
  TTileDevice* tiles = GetTileDevice();
  // The target must be read before the tile device takes its place, otherwise the tile device
  // would be given itself to draw on. From then on GetDevice() answers the tile device, and the
  // script's interpreters are reset with it.
  TDevice* target = GetDevice();
  tiles->SetDevice(target);
  SetDevice(tiles);
  const int count = tiles->GetTilesCount();
  try {
    if (count > 1) {
      StartProgress("Interpretace Bitmapových Dlaždic", 0, count);
      SetProgressText("Inicializace....");
    }
    int i = 1;
    // The body runs at least once, so a single tile is drawn too. Each tile gets all the passes
    // before the next begins: 4 tiles and 3 passes make up to 12 walks of the model.
    do {
      if (count > 1) SetProgressText("Interpretace " + std::to_string(i) + ". dlaždice z " + std::to_string(count));
      tiles->Reset();
      RunPasses();
      tiles->Close();
      tiles->NextTile();
      ++i;
    } while (!tiles->GetLastTile());
  } catch (...) {
    SetDevice(target);
    EndProgress();
    throw;
  }
  SetDevice(target);
  EndProgress();
}

void TUniversalInterpret::SetBreakWork(bool on) {
  inherited::SetBreakWork(on);
  // Only a stop is forwarded, so that an interpreter busy with one element can stop as well;
  // clearing the flag does not reach it.
  if (on && FInterpret) FInterpret->SetBreakWork(true);
}

// For anything but a layer the answer is the one the last Process left in FCanGoInside, so it fits
// e only when asked after e was processed.
bool TUniversalInterpret::GoInside(TElement* e) {
  if (auto* layer = dynamic_cast<TInterpretLayer*>(e)) return IsLayerVisible(*layer);
  return FCanGoInside && dynamic_cast<TEntity*>(e) != nullptr;
}

bool TUniversalInterpret::VisitBefore(TElement* e) {
  auto* layer = dynamic_cast<TInterpretLayer*>(e);
  if (!layer) return true;
  if (!IsLayerVisible(*layer)) return false;
  TDevice* device = GetDevice();
  if (device) device->TransparencyBegin(layer->GetTransparency());
  if (layer->GetVirtualScale() > 0 && device && device->Projection()) {
    // The old value is kept in the layer itself. If an outer layer changes 0 to 500 and an inner
    // one 500 to 1000, ending the inner restores 500 and the outer 0; ended the other way round,
    // 500 would remain.
    layer->SetBackVirtualScale(device->Projection()->VirtualScale());
    device->Projection()->SetVirtualScale(layer->GetVirtualScale());
  }
  // Recorded before the interpreter is reset, so that if Reset throws, EndCutRun still finds the
  // layer and undoes its transparency and scale.
  FOpenLayers.push_back(layer);
  // Layer mode needs both an interpreter and a class. With either missing, the layer's
  // transparency and virtual scale apply, but the choice of interpreter is unchanged.
  if (layer->GetInterpret() && layer->GetLayerClass()) {
    FInterpret = layer->GetInterpret();
    FInterpret->Reset(device);
    FLayerClass = layer->GetLayerClass();
    FInterpretByLayer = true;
  }
  return true;
}

bool TUniversalInterpret::VisitAfter(TElement* e) {
  auto* layer = dynamic_cast<TInterpretLayer*>(e);
  if (!layer) return false;
  // Only a layer whose begin ran is ended (invariant 1).
  auto open = std::find(FOpenLayers.rbegin(), FOpenLayers.rend(), layer);
  if (open == FOpenLayers.rend()) return false;
  // erase needs a forward iterator, and base() points one place after the reverse iterator's
  // element. With layers A, B, C and B found, open.base() is C, while next(open).base() is B.
  FOpenLayers.erase(std::next(open).base());
  TDevice* device = GetDevice();
  if (FInterpretByLayer && layer->GetInterpret()) layer->GetInterpret()->Close();
  if (layer->GetVirtualScale() > 0 && device && device->Projection())
    device->Projection()->SetVirtualScale(layer->GetBackVirtualScale());
  FInterpretByLayer = false;
  FLayerClass = nullptr;
  if (FInterpret == layer->GetInterpret()) FInterpret = nullptr;
  if (device) device->TransparencyEnd();
  return false;
}

// The sub-interpreter is asked about going inside only after it has run on e; its answer steers
// the walk through GoInside.
void TUniversalInterpret::RunSub(TInterpret* sub, TElement* e) {
  sub->SetInput(e);
  sub->SetPrinting(GetPrinting());
  sub->DoIt();
  FCanGoInside = sub->CanUniGoInside(e);
}

void TUniversalInterpret::Process(TElement* e) {
  // The default for an element no interpreter handles: the walk still goes inside, so in layer
  // mode an entity of another class is not drawn but its content is reached.
  FCanGoInside = true;
  // The counter has 16 bits, so after 65535 it starts again at 0.
  ++FCounter;
  if (!FInterpretByLayer) {
    if (FScript && FScript->ItsMyElement(e)) {
      FInterpret = FScript->InterpretForElement(e);
      if (FInterpret) RunSub(FInterpret, e);
    }
    // In script mode the interpreter is current only while its element is drawn. In layer mode the
    // field is left alone, because the next elements of the layer need it.
    FInterpret = nullptr;
  } else if (FInterpret && e && e->GetClass().InheritsFrom(FLayerClass)) {
    RunSub(FInterpret, e);
  }
  TTickElement* timer = GetTimer();
  if (timer->GetAlarm()) {
    timer->SetPause(true);
    // The field is tested directly, since GetTileDevice() would create a device.
    if (FTile && FTilePart && FTileDevice) FTileDevice->ReFreshDevice();
    PostMsgToOwners(tm_InterpretProgress, nullptr, false);
    ProcessPendingEvents();
    timer->Reset();
  }
  // Tested after the pending events, so a stop that arrived in them takes effect before another
  // element is drawn. The exception leaves the walk from whatever depth it has reached.
  if (GetBreakWork()) throw EBreakInterpret();
}

void TUniversalInterpret::BeforeDoIt() {
  FOpenLayers.clear();
  // In a tiled run this is the tile device, not the final target.
  if (FScript) FScript->Reset(GetDevice());
  GetTimer()->Reset();
  FCounter = 0;
}

void TUniversalInterpret::AfterDoIt() {
  // The script is closed before the message is posted, so its interpreters have let go of the
  // device by the time owners hear of the end. In a tiled run the message comes for each pass of
  // each tile.
  if (FScript) FScript->Close();
  PostMsgToOwners(tm_InterpretDone, nullptr, false);
}

void TUniversalInterpret::On_tm_ReView(TRovezMessage* message, bool& handled) {
  ProcessPendingEvents();
  TDevice* device = GetDevice();
  // A message that carries data leaves the device unreset.
  if (device && !(message && message->GetData())) device->Reset();
  inherited::On_tm_ReView(message, handled);
  // Handling the message may have changed the device; the one remembered is closed only if it is
  // still the current one.
  if (device && device == GetDevice()) device->Close();
}

void TUniversalInterpret::On_tm_ReViewByElement(TRovezMessage* message, bool& handled) {
  auto* rect = message ? dynamic_cast<TRectEntity*>(message->GetData()) : nullptr;
  TDevice* device = GetDevice();
  // Leaving here keeps handled as the caller set it.
  if (!rect || !device || !device->Projection() || !device->Page()) return;
  handled = true;
  ProcessPendingEvents();
  TPageProjection* projection = device->Projection();
  T_Page* page = device->Page();
  const TDoubleRect view = projection->GetCLipModelView();
  // The clip is the overlap of the entity's rectangle and the current view: X from 10 to 50 in a
  // view from 30 to 100 gives 30 to 50.
  const TDoubleRect clip{std::max(rect->GetMinX(), view.MinX), std::max(rect->GetMinY(), view.MinY),
                         std::min(rect->GetMaxX(), view.MaxX), std::min(rect->GetMaxY(), view.MaxY)};
  projection->SetCLipModelView(clip);
  page->SetClipping(true);
  // The run goes over the whole Input; the message keeps its data (and its ownership) afterwards.
  TElement* data = message->GetData();
  // Shared by the normal and the failing path, so the message gets its data back and the page its
  // full clip region either way.
  auto restore = [&] {
    message->SetData(data);
    page->SetClipping(false);
    page->SetClipRegion(page->Rect());
  };
  try {
    if (!GetNoResetReviewByELement()) device->Reset();
    message->SetData(nullptr);
    bool inner = false;
    // Calls the base handler directly. This class's own On_tm_ReView would see a message without
    // data and reset the device, even when GetNoResetReviewByELement() asks for none. The separate
    // flag keeps the base from altering handled, already set to true.
    TInterpret::On_tm_ReView(message, inner);
  } catch (...) {
    restore();
    throw;
  }
  // Done before the device is closed, so that closing happens with the page no longer clipped.
  restore();
  device->Close();
}

void RegisterUniversalInterpretClasses(TRovezClasses& reg) {
  reg.Add<TUniversalInterpret>();
  reg.Add<TInterpretLayer>();
  reg.Add<TInterpretContainer>();
}

}  // namespace dozizi::framework
