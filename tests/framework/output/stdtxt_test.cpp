// stdtxt_test.cpp — the text viewer's logic without a window: search, status text, saving and
// opening plain text and RTF, the code-page tools, the stop command; and the memo device's life with
// its window.
#include "framework/output/stdtxt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/output/memoformdevice.h"
#include "framework/output/textfiledevice.h"
#include "framework/output/universalinterpret.h"
#include "platform/sys/text.h"
#include "support/testfolder.h"

namespace dozizi::framework {
namespace {

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StdtxtSearch, IgnoresCaseAndStartsAfterTheCaret) {
  const std::string text = "Porost ČÁST\nčást druhá";
  EXPECT_EQ(FindTextForward(text, "část", 0), 7u);
  EXPECT_EQ(FindTextForward(text, "ČÁST", 8), 12u);   // character positions, not bytes
  EXPECT_EQ(FindTextForward(text, "část", 13), std::nullopt);
  EXPECT_EQ(FindTextForward(text, "", 0), std::nullopt);
  EXPECT_EQ(FindTextForward(text, "x", 500), std::nullopt);
  EXPECT_EQ(TextNotFoundMessage("les"), "Text les Nenalezen !");
}

TEST(StdtxtStatus, LineColumnPositionLength) { EXPECT_EQ(StdtxtStatusText(2, 4, 17, 40), "2/4 - 17/40"); }

struct TSaveCase {
  const char* Name;
  const char* File;
  bool Plain;
};
class StdtxtSaveKind : public ::testing::TestWithParam<TSaveCase> {};

TEST_P(StdtxtSaveKind, ByExtension) {
  test::TTestFolder folder;
  const auto path = folder / GetParam().File;
  SaveViewerText(path, {{"Dílec 1", 0}, {"konec", clRed}});
  EXPECT_EQ(SavesAsPlainText(path), GetParam().Plain);
  const std::string bytes = ReadBytes(path);
  if (GetParam().Plain) {
    EXPECT_EQ(bytes, "D\xEDlec 1\r\nkonec");
  } else {
    EXPECT_EQ(bytes.rfind("{\\rtf", 0), 0u);
  }
  EXPECT_EQ(LoadViewerText(path), (std::vector<std::string>{"Dílec 1", "konec"}));
}

INSTANTIATE_TEST_SUITE_P(Stdtxt, StdtxtSaveKind,
                         ::testing::Values(TSaveCase{"upper_txt", "x.TXT", true}, TSaveCase{"lower_txt", "x.txt", true},
                                           TSaveCase{"rtf", "x.rtf", false}, TSaveCase{"other", "x.log", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StdtxtRtf, KeepsBracesBackslashesAndColours) {
  const std::vector<TStdtxtLine> lines{{"a{b}\\c", clBlack}, {"žluťoučký", clRed}};
  const std::string rtf = LinesToRtf(lines);
  EXPECT_NE(rtf.find("\\red255\\green0\\blue0"), std::string::npos);
  EXPECT_EQ(RtfToLines(rtf), (std::vector<std::string>{"a{b}\\c", "žluťoučký"}));
}

TEST(StdtxtRtf, ForeignDocumentGivesItsText) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator Nikdo;}\\pard\\b Tu\\b0 \\u269?ek\\par x\\tab y}";
  EXPECT_EQ(RtfToLines(rtf), (std::vector<std::string>{"Tuček", "x\ty"}));
}

TEST(StdtxtFiles, FailuresNameTheFile) {
  test::TTestFolder folder;
  EXPECT_THROW(LoadViewerText(folder / "chybi.txt"), std::runtime_error);
  EXPECT_THROW(SaveViewerText(folder / "neni" / "x.txt", {{"a", 0}}), std::runtime_error);
}

TEST(StdtxtCodePage, LabelsAndTranslation) {
  EXPECT_EQ(DetectCodePageLabel("plain"), "IBM");
  EXPECT_EQ(CodePageLabel(852), "Latin 2");
  EXPECT_EQ(CodePageLabel(1), "Kameníci");
  EXPECT_EQ(CodePageLabel(3), "několik");
  EXPECT_EQ(CodePageLabel(7), "unknown");
  // "řeka" in code page 852 shown as Windows-1250: ř is 0xFD there, which reads as "ý".
  const std::string shown = sys::ToUtf8("\xFD" "eka", sys::TCodePage::Cp1250);
  // A lone 0xFD is a letter in both tables: undecided, translated because it is a code page 852 letter.
  EXPECT_EQ(TranslateLatin2Selection(shown), std::optional<std::string>("řeka"));
  // "Érik" in code page 852 begins with 0x90, a byte Windows-1250 leaves unassigned.
  const std::string latin2 = "\x90rik \x9F\x85";   // É r i k   č ů
  std::string view;
  for (char c : latin2) {
    if (static_cast<unsigned char>(c) == 0x90) sys::Utf8Append(view, 0x90);
    else view += sys::ToUtf8(std::string(1, c), sys::TCodePage::Cp1250);
  }
  EXPECT_EQ(TranslateLatin2Selection(view), std::optional<std::string>("Érik čů"));
  EXPECT_EQ(TranslateLatin2Selection("Příliš"), std::nullopt);   // already Windows-1250
}

TEST(StdtxtAbort, BreaksTheInterpretersWritingToTheDevice) {
  EXPECT_FALSE(BreakDeviceWriters(nullptr));
  TUniversalInterpret uni;
  TDevice* device = new TMemoFormDevice();
  uni.SetDevice(device);
  EXPECT_TRUE(BreakDeviceWriters(device));
  EXPECT_TRUE(uni.GetBreakWork());
  uni.SetDevice(nullptr);
  delete device;
}

// A window that records what the device does with it.
class TFakeWindow : public TStdtxtWindow {
 public:
  void WriteText(std::string_view t) override { Log.push_back("w:" + std::string(t)); }
  void WriteLnText(std::string_view t) override { Log.push_back("ln:" + std::string(t)); }
  void StartWriting() override { Log.push_back("start"); }
  void EndOfWriting() override { throw std::runtime_error("okno"); }
  TColor GetTextColor() const override { return Color; }
  void SetTextColor(TColor c) override {
    Color = c;
    Log.push_back("color");
  }
  void ClearText() override { Log.push_back("clear"); }
  void SetDevice(TDevice* d) override { Device = d; }
  bool IsClosed() const override { return Closed; }
  void SetStayOnTop(bool on) override { OnTop = on; }
  void SetWindowVisible(bool) override {}
  std::string GetWindowCaption() const override { return Caption; }
  void SetWindowCaption(const std::string& c) override { Caption = c; }
  int GetGeometryValue(int which) const override { return 10 * (which + 1); }
  void SetGeometryValue(int, int) override { throw std::runtime_error("okno"); }

  std::vector<std::string> Log;
  TColor Color = 0;
  TDevice* Device = nullptr;
  bool Closed = false, OnTop = false;
  std::string Caption;
};

class MemoFormDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStdtxtWindowFactory([this] { return &window; });
  }
  void TearDown() override { SetStdtxtWindowFactory({}); }
  TFakeWindow window;
};

TEST_F(MemoFormDevice, WritesThroughItsWindowAndDropsWindowErrors) {
  auto* device = new TMemoFormDevice();
  EXPECT_EQ(window.Device, device);
  EXPECT_TRUE(window.OnTop);
  device->Reset();
  device->WriteText("ab");
  device->WriteLnText("c");
  device->SetTextColor(0);       // unchanged: not written
  device->SetTextColor(clRed);
  device->Clear();
  EXPECT_NO_THROW(device->Close());
  EXPECT_NO_THROW(device->SetWidth(5));
  EXPECT_EQ(device->GetHeight(), 40);
  device->SetCaption("Výpis");
  EXPECT_EQ(device->GetCaption(), "Výpis");
  EXPECT_EQ(window.Log, (std::vector<std::string>{"start", "w:ab", "ln:c", "color", "clear"}));
  delete device;
  EXPECT_EQ(window.Device, nullptr);   // the open window forgets the device and stays
}

TEST_F(MemoFormDevice, AClosedWindowIsLeftAlone) {
  auto* device = new TMemoFormDevice();
  window.Closed = true;
  delete device;
  EXPECT_NE(window.Device, nullptr);   // not touched: the window is on its way out
}

TEST(MemoFormDeviceWithoutWindow, AnswersMinusOne) {
  TMemoFormDevice device;
  EXPECT_EQ(device.Form(), nullptr);
  EXPECT_EQ(device.GetLeft(), -1);
  EXPECT_EQ(device.GetCaption(), "");
  EXPECT_EQ(device.GetTextColor(), 0);
  EXPECT_NO_THROW(device.WriteLnText("x"));
}

}  // namespace
}  // namespace dozizi::framework
