// interpret_test.cpp — interpreters walking a small tree, handing elements to sub-interpreters, and the
// export road through the text-file device.
#include "framework/output/interpret.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "framework/output/device.h"
#include "framework/output/textfiledevice.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/typeelement.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"
#include "support/scripted_ui.h"
#include "support/separatorscope.h"
#include "support/testfolder.h"

namespace dozizi::framework::interpret_test {
namespace {

// A device that keeps its lines in memory and tells when it is freed.
class TLinesDevice : public TDevice {
  DOZIZI_CLASS(TLinesDevice, TDevice)

 public:
  ~TLinesDevice() override {
    if (Freed) *Freed = true;
  }
  void WriteText(std::string_view text) override { FPending += text; }
  void WriteLnText(std::string_view text) override {
    Lines.push_back(FPending + std::string(text));
    FPending.clear();
  }

  std::vector<std::string> Lines;
  bool* Freed = nullptr;

 private:
  std::string FPending;
};

// An interpreter that notes its hooks in a log, writes "tag:name" for each element it processes and
// leaves its Input as its Output.
class TNotingInterpret : public TInterpret {
  DOZIZI_CLASS(TNotingInterpret, TInterpret)

 public:
  TNotingInterpret() = default;
  TNotingInterpret(std::string tag, std::vector<std::string>* log) : Tag(std::move(tag)), Log(log) {}

  void BeforeDoIt() override { Note("before"); }
  void AfterDoIt() override {
    Note("after");
    SetOutput(GetInput());
  }
  bool AcceptsElement(TElement* e) override { return Accepts ? Accepts(e) : inherited::AcceptsElement(e); }
  void Process(TElement* e) override {
    if (OnProcess) OnProcess(e);
    if (GetDevice()) GetDevice()->WriteLnText(Tag + ":" + e->GetName());
    inherited::Process(e);
  }
  void TakeSubResult(TElement* output) override { SubResults.push_back(output); }

  std::string Tag;
  std::vector<std::string>* Log = nullptr;
  std::function<bool(TElement*)> Accepts;
  std::function<void(TElement*)> OnProcess;
  std::vector<TElement*> SubResults;

 private:
  void Note(const std::string& what) {
    if (Log) Log->push_back(Tag + " " + what);
  }
};

// Builds its own sub-interpreter in InitInterpret.
class TBuildingInterpret : public TInterpret {
  DOZIZI_CLASS(TBuildingInterpret, TInterpret)

 public:
  void InitInterpret() override {
    ++Inits;
    auto* sub = new TNotingInterpret();
    sub->SetName("built");
    AddTool(sub);
  }
  int Inits = 0;
};

}  // namespace

const TMetaClass& TLinesDevice::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TLinesDevice>("TLinesDevice", "tests").Build();
  return meta;
}
const TMetaClass& TNotingInterpret::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TNotingInterpret>("TNotingInterpret", "tests").Build();
  return meta;
}
const TMetaClass& TBuildingInterpret::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TBuildingInterpret>("TBuildingInterpret", "tests").Build();
  return meta;
}

namespace {

TOwnerEntity* NewEntity(const std::string& name) {
  auto* e = new TOwnerEntity();
  e->SetName(name);
  return e;
}

// The tree  LHC { ODD 1 { DIL a, DIL b }, ODD 2 { } }  and an interpreter with two sub-interpreters,
// one for every element and one for entities only, with a plain tool between them. The
// sub-interpreters look at the element they get and not below it (NotInside).
class InterpretTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root.reset(NewEntity("LHC"));
    odd1 = NewEntity("ODD 1");
    root->AddElement(odd1);
    dilA = TStringElement::CreateAll("DIL a", "10");
    odd1->AddElement(dilA);
    odd1->AddElement(TStringElement::CreateAll("DIL b", "20"));
    odd2 = NewEntity("ODD 2");
    root->AddElement(odd2);

    all = new TNotingInterpret("A", &log);
    all->SetNotInside(true);
    plain = new TTool();
    entities = new TNotingInterpret("B", &log);
    entities->SetNotInside(true);
    entities->Accepts = [](TElement* e) { return dynamic_cast<TEntity*>(e) != nullptr; };
    interpret.SetNextSubInterpret(all);
    interpret.SetNextSubInterpret(plain);
    interpret.SetNextInterpret(entities);
    interpret.SetNextSubInterpret(nullptr);   // ignored
  }
  void TearDown() override {
    interpret.Close();
    FreePendingMessages();
  }

  std::vector<std::string> log;
  std::unique_ptr<TOwnerEntity> root;
  TOwnerEntity* odd1 = nullptr;
  TOwnerEntity* odd2 = nullptr;
  TElement* dilA = nullptr;
  TLinesDevice device;
  TNotingInterpret interpret{"root", &log};
  TNotingInterpret* all = nullptr;
  TNotingInterpret* entities = nullptr;
  TTool* plain = nullptr;
};

TEST_F(InterpretTree, EveryElementOnceBeforeItsChildrenAndToEachSubInterpreterThatAcceptsIt) {
  interpret.Reset(&device);
  interpret.SetInput(root.get());
  interpret.DoIt();
  EXPECT_EQ(device.Lines, (std::vector<std::string>{
                              "root:LHC", "A:LHC", "B:LHC",           //
                              "root:ODD 1", "A:ODD 1", "B:ODD 1",     //
                              "root:DIL a", "A:DIL a",                //
                              "root:DIL b", "A:DIL b",                //
                              "root:ODD 2", "A:ODD 2", "B:ODD 2"}));
  ASSERT_EQ(interpret.SubResults.size(), 8u);
  EXPECT_EQ(interpret.SubResults[0], root.get());
  EXPECT_EQ(interpret.SubResults[4], dilA);
  EXPECT_EQ(interpret.SubResults[7], odd2);
  EXPECT_EQ(log.front(), "root before");
  EXPECT_EQ(log.back(), "root after");
  EXPECT_FALSE(plain->HasFlag(st_FOCUSED));   // a tool that is no interpreter never runs
  EXPECT_EQ(interpret.GetLevel(), 1);
  EXPECT_EQ(interpret.SubInterpretCount(), 2);
  EXPECT_EQ(interpret.SubInterpret(1), entities);
  EXPECT_EQ(interpret.SubInterpret(2), nullptr);
}

TEST_F(InterpretTree, WithoutInputOnlyTheRunHooksAreCalled) {
  interpret.Reset(&device);
  interpret.DoIt();
  EXPECT_EQ(log, (std::vector<std::string>{"root before", "root after"}));
  EXPECT_TRUE(device.Lines.empty());
}

TEST_F(InterpretTree, RunIsNeverReentered) {
  interpret.SetInput(root.get());
  interpret.SetFlag(st_BUSY, true);
  interpret.DoIt();
  EXPECT_TRUE(log.empty());
  // A review message while running is taken as handled and starts nothing.
  std::unique_ptr<TRovezMessage> review(TRovezMessage::CreateAll(tm_ReView, odd2, &interpret, nullptr));
  bool handled = false;
  interpret.HandleMessage(review.get(), handled);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(log.empty());
}

// A run that fails must not look like a finished one: the caller gets the exception, and the
// interpreter is ready for the next run.
TEST_F(InterpretTree, FailureInTheWalkReachesTheCallerAndLeavesTheInterpreterReady) {
  interpret.Reset(&device);
  interpret.SetInput(root.get());
  interpret.OnProcess = [&](TElement* e) {
    if (e == dilA) throw std::runtime_error("disk full");
  };
  EXPECT_THROW(interpret.DoIt(), std::runtime_error);
  EXPECT_EQ(log.back(), "B after");   // the last sub-run before the failure; "root after" never came
  EXPECT_FALSE(interpret.HasFlag(st_BUSY));
  EXPECT_FALSE(interpret.GetBreakWork());
  EXPECT_EQ(interpret.GetLevel(), 1);
  ASSERT_TRUE(interpret.GetLastError());
  EXPECT_THROW(std::rethrow_exception(interpret.GetLastError()), std::runtime_error);

  interpret.OnProcess = nullptr;
  log.clear();
  interpret.DoIt();
  EXPECT_EQ(log.back(), "root after");
  EXPECT_FALSE(interpret.GetLastError());
}

TEST_F(InterpretTree, FailureOfSubInterpreterEndsTheWholeRun) {
  interpret.Reset(&device);
  interpret.SetInput(root.get());
  entities->OnProcess = [&](TElement* e) {
    if (e == odd1) throw std::runtime_error("cannot write");
  };
  EXPECT_THROW(interpret.DoIt(), std::runtime_error);
  EXPECT_TRUE(entities->GetLastError());
  EXPECT_TRUE(interpret.GetLastError());
  EXPECT_FALSE(entities->HasFlag(st_BUSY));
  EXPECT_EQ(device.Lines.back(), "A:ODD 1");   // nothing after the failing element
}

TEST_F(InterpretTree, BreakInterpretEndsTheRunWithoutError) {
  interpret.SetInput(root.get());
  interpret.OnProcess = [&](TElement* e) {
    if (e == odd1) throw EBreakInterpret();
  };
  EXPECT_NO_THROW(interpret.DoIt());
  EXPECT_TRUE(interpret.GetBroken());
  EXPECT_FALSE(interpret.GetLastError());
  EXPECT_NE(log.back(), "root after");
  EXPECT_EQ(PendingMessageCount(), 0);
  EXPECT_EQ(EBreakInterpret().what(), std::string("Konec intepretace"));
}

TEST_F(InterpretTree, BreakToRunAgainEndsTheRunAndAsksForTheNextOne) {
  interpret.SetInput(root.get());
  interpret.OnProcess = [&](TElement* e) {
    if (e == odd1) {
      interpret.SetFlag(st_BREAK_AND_DOIT, true);
      throw EBreakInterpret();
    }
  };
  interpret.DoIt();
  EXPECT_EQ(log.back(), "root after");
  ASSERT_EQ(PendingMessageCount(), 1);
  EXPECT_EQ(PendingMessage(0)->GetMessage(), tm_ReView);
  EXPECT_EQ(PendingMessage(0)->GetReceiver(), &interpret);
  EXPECT_EQ(PendingMessage(0)->GetData(), nullptr);
  EXPECT_FALSE(interpret.GetBreakWork());
}

TEST_F(InterpretTree, RunLeavesSubInterpretersFlaggedUntilTheTreeIsReset) {
  interpret.SetPrinting(true);
  interpret.SetInput(root.get());
  interpret.DoIt();
  EXPECT_FALSE(interpret.GetBreakWork());
  EXPECT_TRUE(all->GetBreakWork());
  EXPECT_TRUE(entities->GetBreakWork());
  EXPECT_EQ(plain->GetStatus(), 0);

  interpret.Reset(&device);
  EXPECT_FALSE(all->GetBreakWork());
  EXPECT_FALSE(entities->GetBreakWork());
  EXPECT_EQ(all->GetDevice(), &device);
  EXPECT_EQ(entities->GetDevice(), &device);
  EXPECT_TRUE(all->GetPrinting());

  interpret.Close();
  EXPECT_EQ(interpret.GetDevice(), nullptr);
  EXPECT_EQ(all->GetDevice(), nullptr);
  EXPECT_EQ(device.GetOwnersCount(), 0);
}

TEST_F(InterpretTree, ReviewMessageRunsFromItsElementAndRestoresTheInput) {
  interpret.Reset(&device);
  interpret.SetInput(root.get());
  std::unique_ptr<TRovezMessage> review(TRovezMessage::CreateAll(tm_ReView, odd2, &interpret, nullptr));
  bool handled = false;
  interpret.HandleMessage(review.get(), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(device.Lines, (std::vector<std::string>{"root:ODD 2", "A:ODD 2", "B:ODD 2"}));
  EXPECT_EQ(interpret.GetInput(), root.get());

  std::unique_ptr<TRovezMessage> other(TRovezMessage::CreateAll(tm_ReViewByElement, odd2, &interpret, nullptr));
  handled = false;
  interpret.HandleMessage(other.get(), handled);
  EXPECT_FALSE(handled);
}

// ---- the device as a child element ----------------------------------------------------------------

TEST(InterpretDevice, DeviceIsAChildWhileSet) {
  TLinesDevice device;
  TInterpret interpret;
  interpret.SetDevice(nullptr);   // nothing to detach
  interpret.SetDevice(&device);
  interpret.SetDevice(&device);   // detached and added again: still one entry
  EXPECT_EQ(interpret.IndexOf(&device), interpret.GetCount() - 1);
  EXPECT_EQ(device.GetOwnersCount(), 1);
  EXPECT_TRUE(device.IsMyOwner(&interpret));
  interpret.SetDevice(nullptr);
  EXPECT_EQ(interpret.IndexOf(&device), -1);
  EXPECT_EQ(device.GetOwnersCount(), 0);
}

TEST(InterpretDevice, InterpreterFreedWithItsDeviceSetFreesTheDevice) {
  bool freed = false;
  auto* device = new TLinesDevice();
  device->Freed = &freed;
  {
    TInterpret interpret;
    interpret.SetDevice(device);
  }
  EXPECT_TRUE(freed);
}

TEST(InterpretDevice, DeviceFreedElsewhereIsForgotten) {
  TInterpret interpret;
  auto* device = new TLinesDevice();
  interpret.SetDevice(device);
  delete device;
  EXPECT_EQ(interpret.GetDevice(), nullptr);
  interpret.SetDevice(nullptr);   // nothing dangling to detach
}

// ---- sub-interpreters built by a subclass, and the class by name ------------------------------------

TEST(InterpretSubclass, InitInterpretBuildsSubInterpretersOnceAndFirst) {
  TBuildingInterpret interpret;
  auto* extra = new TNotingInterpret();
  extra->SetName("extra");
  interpret.SetNextSubInterpret(extra);
  interpret.Reset(nullptr);
  interpret.DoIt();
  EXPECT_EQ(interpret.Inits, 1);
  ASSERT_EQ(interpret.SubInterpretCount(), 2);
  EXPECT_EQ(interpret.SubInterpret(0)->GetName(), "built");
  EXPECT_EQ(interpret.SubInterpret(1), extra);
  interpret.FreeSubInterprets();
  EXPECT_EQ(interpret.SubInterpretCount(), 0);
}

TEST(InterpretSubclass, CreatedByNameAndAssembledThroughProperties) {
  TRovezClasses reg;
  RegisterInterpretClasses(reg);
  const TMetaClass* cls = reg.GetClass("tinterpret");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<TPersistent> object(cls->Create());
  auto* interpret = dynamic_cast<TInterpret*>(object.get());
  ASSERT_NE(interpret, nullptr);
  auto* sub = new TNotingInterpret();
  EXPECT_TRUE(SetPropObjectByName(interpret, "NextSubInterpret", sub));
  TLinesDevice device;
  EXPECT_TRUE(SetPropObjectByName(interpret, "Device", &device));
  EXPECT_EQ(interpret->GetDevice(), &device);
  EXPECT_TRUE(SetPropTextByName(interpret, "NoRect", "True"));
  EXPECT_TRUE(interpret->GetNoRect());
  EXPECT_EQ(interpret->SubInterpret(0), sub);
  interpret->SetDevice(nullptr);
}

// ---- the export road: interpreter → text-file device → file ---------------------------------------

// Writes one record per value element: its name and its value, numbers with "." and two decimals
// through the program's number-to-text routine, as the exchange-standard writers do; fails at an
// element named "FAIL" and stops at one named "STOP".
class TRecordInterpret : public TInterpret {
  DOZIZI_CLASS(TRecordInterpret, TInterpret)

 public:
  void Process(TElement* e) override {
    if (e->GetName() == "FAIL") throw std::runtime_error("value cannot be written");
    if (e->GetName() == "STOP") throw EBreakInterpret();
    if (auto* f = dynamic_cast<TFloatElement*>(e)) {
      GetDevice()->WriteLnText(f->GetName() + "@" +
                               common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, 15, 2, f->GetAsFloat()));
    } else if (auto* s = dynamic_cast<TStringElement*>(e)) {
      GetDevice()->WriteLnText(s->GetName() + "@" + s->GetAsString());
    }
  }
};

}  // namespace

const TMetaClass& TRecordInterpret::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TRecordInterpret>("TRecordInterpret", "tests").Build();
  return meta;
}

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<TOwnerEntity> RecordTree() {
  std::unique_ptr<TOwnerEntity> root(NewEntity("PP"));
  root->AddElement(TFloatElement::CreateAll("ZAKM", 1234.5));
  root->AddElement(TStringElement::CreateAll("NAZEV", "Žďár"));
  root->AddElement(TFloatElement::CreateAll("PLOCHA", 0.125));
  return root;
}

// The calling order of the program's export drivers: the device is freed, never closed.
void Export(TElement* tree, const std::filesystem::path& file) {
  auto device = std::make_unique<TTextFileDevice>();
  auto interpret = std::make_unique<TRecordInterpret>();
  device->SetFileName(file.string());
  interpret->SetDevice(device.get());
  interpret->SetInput(tree);
  try {
    interpret->DoIt();
  } catch (...) {
    interpret->SetDevice(nullptr);
    throw;
  }
  interpret->SetDevice(nullptr);
  interpret.reset();
  device.reset();
}

class ExportRoad : public ::testing::TestWithParam<char> {};

TEST_P(ExportRoad, SameBytesUnderEitherDecimalSeparator) {
  test::TSeparatorScope separator(GetParam());
  test::TTestFolder folder;
  auto tree = RecordTree();
  Export(tree.get(), folder / "PP.FST");
  EXPECT_EQ(ReadBytes(folder / "PP.FST"), "ZAKM@1234.50\r\nNAZEV@\x8E\xEF\xE1r\r\nPLOCHA@0.13\r\n");
}

INSTANTIATE_TEST_SUITE_P(Interpret, ExportRoad, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? std::string("Comma") : std::string("Point"); });

// An export that fails halfway is reported to the driver and to the user and leaves no file that
// looks complete: the previous export stays as it was.
TEST(ExportRoadFailure, HalfWrittenExportIsReportedAndNotCommitted) {
  test::TTestFolder folder;
  auto good = RecordTree();
  Export(good.get(), folder / "PP.FST");
  const std::string before = ReadBytes(folder / "PP.FST");

  test::TScriptedUi ui;
  auto bad = RecordTree();
  bad->AddElement(TStringElement::CreateAll("FAIL", ""));
  bad->AddElement(TStringElement::CreateAll("AFTER", "x"));
  EXPECT_THROW(Export(bad.get(), folder / "PP.FST"), std::runtime_error);
  EXPECT_EQ(ReadBytes(folder / "PP.FST"), before);
  EXPECT_THROW(Export(bad.get(), folder / "BZL.FST"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(folder / "BZL.FST"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
  ASSERT_EQ(ui.Messages().size(), 2u);
  EXPECT_NE(ui.Messages()[1].find("BZL.FST"), std::string::npos) << ui.Messages()[1];
  EXPECT_NE(ui.Messages()[1].find("value cannot be written"), std::string::npos) << ui.Messages()[1];
}

// A stopped export returns normally; its file is not kept, and the user is told so.
TEST(ExportRoadFailure, StoppedExportIsDiscardedAndShown) {
  test::TTestFolder folder;
  test::TScriptedUi ui;
  auto tree = RecordTree();
  tree->AddElement(TStringElement::CreateAll("STOP", ""));
  EXPECT_NO_THROW(Export(tree.get(), folder / "JP.FST"));
  EXPECT_FALSE(std::filesystem::exists(folder / "JP.FST"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("JP.FST"), std::string::npos) << ui.Messages()[0];
}

// A failure inside a sub-interpreter spoils the whole export, even though the parent's run goes on.
TEST(ExportRoadFailure, AStoppedSubInterpreterSpoilsTheParentsFile) {
  test::TTestFolder folder;
  test::TScriptedUi ui;
  auto tree = RecordTree();
  tree->AddElement(TStringElement::CreateAll("STOP", ""));
  auto device = std::make_unique<TTextFileDevice>();
  device->SetFileName((folder / "LHC.FST").string());
  TInterpret parent;
  parent.SetNextSubInterpret(new TRecordInterpret());
  parent.Reset(device.get());
  parent.SetInput(tree.get());
  parent.DoIt();   // the sub-interpreter is stopped at "STOP"; the parent goes on
  parent.Close();
  device.reset();
  EXPECT_FALSE(std::filesystem::exists(folder / "LHC.FST"));
  EXPECT_EQ(ui.Messages().size(), 1u);
}

}  // namespace
}  // namespace dozizi::framework::interpret_test
