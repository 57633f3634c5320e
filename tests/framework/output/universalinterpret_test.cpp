// universalinterpret_test.cpp — layer visibility by scale, drawing a model by its script and layers,
// stopping a run, and the clip of a review by element.
#include "framework/output/universalinterpret.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/output/device.h"
#include "framework/output/interpretscript.h"
#include "framework/output/outputclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"

namespace dozizi::framework {
namespace {

// TUArea derives from TUShape, so an area also counts as a shape. The tests use this to see which
// entry of a script wins and what a layer's class filter lets through.
class TUShape : public TOwnerEntity {
  DOZIZI_CLASS(TUShape, TOwnerEntity)
};
class TUArea : public TUShape {
  DOZIZI_CLASS(TUArea, TUShape)
};

// Records "tag:element" for each element it is run on; can ask its owner interpreter to stop.
class TLogInterpret : public TInterpret {
  DOZIZI_CLASS(TLogInterpret, TInterpret)

 public:
  // The entry is logged before the stop is requested, so the element that triggers a stop still
  // appears in the log. An interpreter without input logs "?".
  void DoIt() override {
    Log->push_back(Tag + ":" + (GetInput() ? GetInput()->GetName() : std::string("?")));
    if (StopOwner) StopOwner->SetBreakWork(true);
  }
  std::string Tag;
  // Points to a list owned by the test and is used without a check, so it must be set before DoIt
  // runs.
  std::vector<std::string>* Log = nullptr;
  TInterpret* StopOwner = nullptr;
};

// A device that notes transparency calls.
class TNoteDevice : public TDevice {
  DOZIZI_CLASS(TNoteDevice, TDevice)

 public:
  void TransparencyBegin(std::int32_t percent) override { Notes.push_back("begin " + std::to_string(percent)); }
  void TransparencyEnd() override { Notes.push_back("end"); }
  void Reset() override { Notes.push_back("reset"); }
  void Close() override { Notes.push_back("close"); }
  std::vector<std::string> Notes;
};

}  // namespace

// The local static is built at the first call and the same object is returned afterwards, so its
// address can identify the class in SetLayerClass and SetNewClass.
const TMetaClass& TUShape::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TUShape>("TUShape", "tests").Build();
  return meta;
}
const TMetaClass& TUArea::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TUArea>("TUArea", "tests").Build();
  return meta;
}
const TMetaClass& TLogInterpret::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TLogInterpret>("TLogInterpret", "tests").Build();
  return meta;
}
const TMetaClass& TNoteDevice::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TNoteDevice>("TNoteDevice", "tests").Build();
  return meta;
}

namespace {

// One row gives a layer's scale limits, its switch and its transparency, the scale to test, and
// whether the layer should be visible. A limit of 0 means that side is open.
struct TScaleCase {
  const char* Name;
  double Min, Max, Scale;
  bool SwitchedOff;
  int Transparency;
  bool Visible;
};

class LayerVisibility : public ::testing::TestWithParam<TScaleCase> {};

// The same row is checked twice, once by asking the layer directly and once through the
// interpreter, which takes the scale from its bound device. Both must agree.
TEST_P(LayerVisibility, ByScaleSwitchAndTransparency) {
  const TScaleCase& c = GetParam();
  TInterpretLayer layer;
  layer.SetMinScaleNumber(c.Min);
  layer.SetMaxScaleNumber(c.Max);
  layer.SetSwitchedOff(c.SwitchedOff);
  layer.SetTransparency(c.Transparency);
  EXPECT_EQ(layer.IsVisibleAt(c.Scale), c.Visible);
  // The interpreter asks at its device's projection scale.
  TUniversalInterpret uni;
  TNoteDevice device;
  TDeviceBinding binding(uni, &device);
  device.Projection()->SetScale(c.Scale);
  EXPECT_EQ(uni.IsLayerVisible(layer), c.Visible);
}

// The limits are exclusive: a layer from 1000 to 10000 is hidden at exactly 1000 and at exactly
// 10000. Transparency of 50 still draws, while 100 hides the layer.
INSTANTIATE_TEST_SUITE_P(
    UniversalInterpret, LayerVisibility,
    ::testing::Values(TScaleCase{"inside_range", 1000, 10000, 5000, false, 0, true},
                      TScaleCase{"at_minimum", 1000, 10000, 1000, false, 0, false},
                      TScaleCase{"at_maximum", 1000, 10000, 10000, false, 0, false},
                      TScaleCase{"below_minimum", 1000, 10000, 500, false, 0, false},
                      TScaleCase{"no_limits", 0, 0, 123456, false, 0, true},
                      TScaleCase{"only_maximum", 0, 10000, 1, false, 0, true},
                      TScaleCase{"switched_off", 0, 0, 5000, true, 0, false},
                      TScaleCase{"fully_transparent", 0, 0, 5000, false, 100, false},
                      TScaleCase{"half_transparent", 0, 0, 5000, false, 50, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The new shape is handed over to its owner, and the tests do not delete it. The returned pointer
// is for further setup.
TUShape* Shape(TEntity& owner, const char* name) {
  auto* s = new TUShape();
  s->SetName(name);
  owner.AddElement(s);
  return s;
}
TUArea* Area(TEntity& owner, const char* name) {
  auto* a = new TUArea();
  a->SetName(name);
  owner.AddElement(a);
  return a;
}

// The members are destroyed in reverse order, so uni goes first and log last. The logging
// interpreters keep a pointer to log, which therefore outlives them.
class UniversalRun : public ::testing::Test {
 protected:
  TLogInterpret* Log(const std::string& tag) {
    auto* i = new TLogInterpret();
    i->Tag = tag;
    i->Log = &log;
    return i;
  }
  void SetUp() override {
    model.SetName("model");
    device.Projection()->SetScale(5000);
    // A value different from the layers' own virtual scales, so a test can see whether a layer put
    // it back when it ended.
    device.Projection()->SetVirtualScale(2500);
  }

  std::vector<std::string> log;
  TOwnerEntity model;
  TNoteDevice device;
  TUniversalInterpret uni;
};

// Without a script the run stops before it touches the device, so not even a reset or close is
// noted.
TEST_F(UniversalRun, WithoutAScriptNothingIsDrawn) {
  Area(model, "a1");
  uni.SetInput(&model);
  TDeviceBinding binding(uni, &device);
  uni.DoIt();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(device.Notes.empty());
}

// A full run over mixed elements. Outside the layers the script picks the interpreter by class,
// inside a visible layer the layer's own interpreter draws the elements of the layer's class, and
// elements are drawn in the order they were added.
TEST_F(UniversalRun, ScriptAndLayersChooseTheInterpreter) {
  Area(model, "a1");
  Shape(model, "s1");
  auto* layer = new TInterpretLayer();
  layer->SetName("vrstva");
  layer->SetLayerClass(&TUArea::ClassInfo());
  layer->SetInterpret(Log("layer"));
  layer->SetTransparency(30);
  layer->SetVirtualScale(2000);
  model.AddElement(layer);
  Area(*layer, "a2");
  Shape(*layer, "s2");   // not of the layer's class: not drawn inside the layer
  // A switched-off layer hides its content completely: a3 is drawn neither by the layer's
  // interpreter nor by the script's entry for areas.
  auto* hidden = new TInterpretLayer();
  hidden->SetSwitchedOff(true);
  hidden->SetLayerClass(&TUArea::ClassInfo());
  hidden->SetInterpret(Log("hidden"));
  model.AddElement(hidden);
  Area(*hidden, "a3");
  Shape(model, "s3");   // after the layers the script rules again

  auto* script = new TInterpretScript();
  // SetNewClass opens an entry and the following SetActualInterpret fills it, so the calls have to
  // come in pairs in this order.
  script->SetNewClass(&TUShape::ClassInfo());
  script->SetActualInterpret(Log("shapes"));
  script->SetNewClass(&TUArea::ClassInfo());
  script->SetActualInterpret(Log("areas"));
  uni.SetScript(script);
  uni.SetInput(&model);
  TDeviceBinding binding(uni, &device);
  uni.DoIt();

  // The area a1 goes to the "areas" entry although it is a TUShape as well. The missing s2 shows
  // that the script does not step in for elements the layer leaves out.
  EXPECT_EQ(log, (std::vector<std::string>{"areas:a1", "shapes:s1", "layer:a2", "shapes:s3"}));
  EXPECT_EQ(device.Notes, (std::vector<std::string>{"begin 30", "end"}));
  // The layer used a virtual scale of 2000 while it was drawn, and the device must have its 2500
  // back afterwards.
  EXPECT_EQ(device.Projection()->VirtualScale(), 2500);
  EXPECT_FALSE(uni.GetInterpretByLayer());
}

// SetPass chooses the pass that the next entries belong to, so one class can have a different
// interpreter in each pass. The number of passes is set first.
TEST_F(UniversalRun, EachPassWalksTheModelOnce) {
  Area(model, "a1");
  auto* script = new TInterpretScript();
  script->SetPassesCount(2);
  script->SetPass(0);
  script->SetNewClass(&TUArea::ClassInfo());
  script->SetActualInterpret(Log("fill"));
  script->SetPass(1);
  script->SetNewClass(&TUArea::ClassInfo());
  script->SetActualInterpret(Log("label"));
  uni.SetScript(script);
  uni.SetInput(&model);
  TDeviceBinding binding(uni, &device);
  uni.DoIt();
  EXPECT_EQ(log, (std::vector<std::string>{"fill:a1", "label:a1"}));
}

// The stop is noticed after a1, so a2 is not drawn, and DoIt returns normally instead of throwing.
// Afterwards GetBroken tells that the run was cut short, while the request itself has been
// cleared.
TEST_F(UniversalRun, AStopRequestEndsTheRunQuietly) {
  Area(model, "a1");
  Area(model, "a2");
  auto* script = new TInterpretScript();
  script->SetNewClass(&TUArea::ClassInfo());
  TLogInterpret* stopper = Log("draw");
  stopper->StopOwner = &uni;
  script->SetActualInterpret(stopper);
  uni.SetScript(script);
  uni.SetInput(&model);
  TDeviceBinding binding(uni, &device);
  EXPECT_NO_THROW(uni.DoIt());
  EXPECT_EQ(log, (std::vector<std::string>{"draw:a1"}));
  EXPECT_TRUE(uni.GetBroken());
  EXPECT_FALSE(uni.GetBreakWork());
}

// Ending a layer must happen on the stop path too. Without it the device would stay in transparent
// mode and keep the layer's virtual scale of 1000 instead of 2500.
TEST_F(UniversalRun, AStopInsideALayerStillEndsTheLayer) {
  auto* layer = new TInterpretLayer();
  layer->SetLayerClass(&TUArea::ClassInfo());
  TLogInterpret* stopper = Log("layer");
  stopper->StopOwner = &uni;
  layer->SetInterpret(stopper);
  layer->SetTransparency(40);
  layer->SetVirtualScale(1000);
  model.AddElement(layer);
  Area(*layer, "a1");
  Area(*layer, "a2");
  auto* script = new TInterpretScript();
  script->SetPassesCount(1);   // a script draws nothing until it has a pass
  uni.SetScript(script);
  uni.SetInput(&model);
  {
    // The binding lives in its own block so that the checks below see the state after the device
    // has been released.
    TDeviceBinding binding(uni, &device);
    uni.DoIt();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"layer:a1"}));
  EXPECT_EQ(device.Notes, (std::vector<std::string>{"begin 40", "end"}));
  EXPECT_EQ(device.Projection()->VirtualScale(), 2500);
  EXPECT_EQ(stopper->GetDevice(), nullptr);   // the layer's interpreter let go of the device
}

// A review by element limits drawing to a frame for one run. The clip region is set to the whole
// page beforehand, which gives the test a known state to compare with afterwards.
TEST_F(UniversalRun, ReviewByElementClipsOnlyThatRun) {
  device.Page()->SetRect(0, 0, 200, 100);
  device.Page()->SetResolution(1000, 1000);
  device.Projection()->ChangeProjection({500, 500}, 1000, device.Page());
  device.Page()->SetClipRegion(device.Page()->Rect());
  Area(model, "a1");
  auto* script = new TInterpretScript();
  script->SetNewClass(&TUArea::ClassInfo());
  script->SetActualInterpret(Log("draw"));
  uni.SetScript(script);
  uni.SetInput(&model);
  TDeviceBinding binding(uni, &device);

  auto* frame = new TRectEntity();
  frame->SetMinX(490);
  frame->SetMinY(490);
  frame->SetMaxX(510);
  frame->SetMaxY(510);
  TRovezMessage* message = TRovezMessage::CreateAll(tm_ReViewByElement, frame, &uni, nullptr);
  // With this flag the message owns the frame, so deleting the message at the end frees both and
  // the test must not delete the frame itself.
  message->SetKillData(true);
  bool handled = false;
  uni.HandleMessage(message, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(log, (std::vector<std::string>{"draw:a1"}));
  EXPECT_EQ(message->GetData(), frame);   // still owned by the message, freed with it
  EXPECT_FALSE(device.Page()->Clipping());
  const TIntRect clip = device.Page()->ClipRegion();
  const TIntRect whole = device.Page()->Rect();
  EXPECT_EQ(clip.Left, whole.Left);
  EXPECT_EQ(clip.Right, whole.Right);
  EXPECT_EQ(clip.Top, whole.Top);
  EXPECT_EQ(clip.Bottom, whole.Bottom);
  // Handling the message wraps the run in a reset and a close of the device, which a direct DoIt
  // does not do in the tests above.
  EXPECT_EQ(device.Notes, (std::vector<std::string>{"reset", "close"}));
  delete message;
}

// The first element sets the bounds instead of being joined with zeros. Otherwise the smallest X
// would be 0 and not 10.
TEST(InterpretContainer, AddingARectEntityWidensIt) {
  TInterpretContainer container;
  auto* layer = new TInterpretLayer();
  layer->SetMinX(10);
  layer->SetMinY(20);
  layer->SetMaxX(30);
  layer->SetMaxY(40);
  container.AddElement(layer);
  EXPECT_EQ(container.GetMinX(), 10);
  EXPECT_EQ(container.GetMaxY(), 40);
}

// The name is looked up in the shared class registry without regard to case. Naming the same class
// again keeps the existing interpreter and its settings, while an unknown name leaves the layer
// without one.
TEST(InterpretLayer, InterpreterByClassName) {
  TRovezClasses& reg = EnsureRegisteredClasses();
  reg.Add<TLogInterpret>();
  TInterpretLayer layer;
  layer.SetInterpretName("TLogInterpret");
  TInterpret* first = layer.GetInterpret();
  ASSERT_NE(first, nullptr);
  layer.SetInterpretName("tloginterpret");   // the same class: kept
  EXPECT_EQ(layer.GetInterpret(), first);
  EXPECT_EQ(layer.GetInterpretName(), "TLogInterpret");
  layer.SetInterpretName("TNikde");
  EXPECT_EQ(layer.GetInterpret(), nullptr);
  // The registry is shared, so it is freed again to keep this test's class out of other tests.
  FreeRegisteredClasses();
}

// Fills a square around the origin on its device.
class TFillInterpret : public TInterpret {
  DOZIZI_CLASS(TFillInterpret, TInterpret)

 public:
  // Draws on its device without checking for one, so it has to be run with a device bound. The
  // rectangle from 5 to 15 covers the model point (10, 10) that the tile test looks at.
  void DoIt() override {
    ++Runs;
    TDevice* d = GetDevice();
    d->GetBrush()->Color = clRed;
    d->GetPen()->Color = clRed;
    d->FillRect({5, 5, 15, 15});
  }
  int Runs = 0;
};

}  // namespace

const TMetaClass& TFillInterpret::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TFillInterpret>("TFillInterpret", "tests").Build();
  return meta;
}

namespace {

TEST(UniversalTiles, OneTileDrawsWithoutAProgressRunAndGivesTheDeviceBack) {
  std::vector<int> codes;
  // The handler refers to the local codes list, so it must be removed before the test returns.
  SetMessageHandler([&codes](TRovezMessage& m) { codes.push_back(m.GetMessage()); });
  TBitmapDevice target;
  target.SetBitmap(std::make_unique<TBitmap>(40, 30));
  // The projection is centred on the middle of the 40 × 30 bitmap, so here one model unit is one
  // pixel.
  target.Projection()->ChangeProjection({20, 15}, target.Page()->HRes(), target.Page());
  target.Clear();
  TOwnerEntity model;
  Area(model, "a1");
  auto* script = new TInterpretScript();
  script->SetNewClass(&TUArea::ClassInfo());
  auto* fill = new TFillInterpret();
  script->SetActualInterpret(fill);
  TUniversalInterpret uni;
  uni.SetScript(script);
  uni.SetTile(true);
  uni.SetInput(&model);
  {
    TDeviceBinding binding(uni, &target);
    uni.DoIt();
    // Drawing in tiles uses another bitmap in between, and by the time DoIt returns the
    // interpreter must point to the target again. This is checked while the binding is still
    // active.
    EXPECT_EQ(uni.GetDevice(), &target);
  }
  // Messages still waiting in the queue are delivered while the handler is installed, so a late
  // progress message would be counted too.
  ProcessPendingEvents();
  SetMessageHandler({});
  EXPECT_EQ(fill->Runs, 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10), 0);   // no progress run for one tile
  // Model Y grows upwards and bitmap rows grow downwards, so Y 10 lands on row 30 − 10 = 20.
  EXPECT_EQ(target.Bitmap()->Canvas().Pixel(10, 20), clRed);   // model (10, 10) drawn through the tile
}

// Uses a registry of its own, so the result does not depend on what other tests have registered.
TEST(OutputRegistration, ViewerAndInterpreterClassesAreMadeByName) {
  TRovezClasses reg;
  RegisterOutputClasses(reg);
  for (const char* name : {"TTickElement", "TTimeElement", "TISInstance", "TISInstances", "TISClass",
                           "TInterpretScript", "TUniversalInterpret", "TInterpretLayer", "TInterpretContainer",
                           "TMemoFormDevice"}) {
    std::unique_ptr<TPersistent> made(reg.FindClass(name).Create());
    // Comparing the name of the created object catches a class that was registered under another
    // one's name.
    EXPECT_EQ(made->ClassName(), name);
  }
}

}  // namespace
}  // namespace dozizi::framework
