// stdtxt_test.cpp — the text viewer's logic without a window: search, status text, saving and
// opening plain text and RTF, the code-page tools, the stop command; and the memo device's life with
// its window.
#include "framework/output/stdtxt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/latin2table.h"
#include "framework/output/memoformdevice.h"
#include "framework/output/textfiledevice.h"
#include "framework/output/universalinterpret.h"
#include "platform/sys/text.h"
#include "support/testfolder.h"

namespace dozizi::framework::stdtxt_test {
namespace {

// Binary mode keeps CR and LF as stored, which the save test compares byte by byte.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StdtxtSearch, IgnoresCaseAndStartsAfterTheCaret) {
  const std::string text = "Porost ČÁST\nčást druhá";
  // The first match starts at character 7, after "Porost ".
  EXPECT_EQ(FindTextForward(text, "část", 0), 7u);
  // Starting at 8 skips that match and finds the next at 12, just past the line break at 11.
  // Counting bytes would give more, since Č and Á take two bytes each in UTF-8.
  EXPECT_EQ(FindTextForward(text, "ČÁST", 8), 12u);   // character positions, not bytes
  EXPECT_EQ(FindTextForward(text, "část", 13), std::nullopt);
  // An empty search text finds nothing instead of matching at every position, and a start far past
  // the end is harmless too.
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

// The extension alone chooses the format, in any case: .txt gives plain text, everything else RTF.
// Either way, loading must give back the same lines.
TEST_P(StdtxtSaveKind, ByExtension) {
  test::TTestFolder folder;
  const auto path = folder / GetParam().File;
  SaveViewerText(path, {{"Dílec 1", 0}, {"konec", clRed}});
  EXPECT_EQ(SavesAsPlainText(path), GetParam().Plain);
  const std::string bytes = ReadBytes(path);
  if (GetParam().Plain) {
    // Plain text is Windows-1250, where í is the single byte ED. CR LF stands between lines but
    // not after the last, and the colour is dropped.
    EXPECT_EQ(bytes, "D\xEDlec 1\r\nkonec");
  } else {
    // Searching backwards from position 0 can match only there, so this is a test for how the file
    // begins.
    EXPECT_EQ(bytes.rfind("{\\rtf", 0), 0u);
  }
  EXPECT_EQ(LoadViewerText(path), (std::vector<std::string>{"Dílec 1", "konec"}));
}

INSTANTIATE_TEST_SUITE_P(Stdtxt, StdtxtSaveKind,
                         ::testing::Values(TSaveCase{"upper_txt", "x.TXT", true}, TSaveCase{"lower_txt", "x.txt", true},
                                           TSaveCase{"rtf", "x.rtf", false}, TSaveCase{"other", "x.log", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Braces and backslashes are RTF syntax, so they must be escaped on writing and restored on
// reading, or the text would open groups or control words. Colours reach the RTF as colour table
// entries, while RtfToLines returns text only.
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

struct TRtfUnicodeCase {
  const char* Name;
  std::string Rtf;
  std::string Text;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const TRtfUnicodeCase& c, std::ostream* os) { *os << c.Name; }
class StdtxtRtfUnicode : public ::testing::TestWithParam<TRtfUnicodeCase> {};

// RTF writes UTF-16 units as signed 16-bit numbers: −10180 + 65536 = D83C and −8398 + 65536 =
// DF32, which combine to 1F332. A half without its partner, or a number outside 16 bits, becomes
// U+FFFD, and the text around it must survive.
TEST_P(StdtxtRtfUnicode, GivesValidUtf8) {
  const std::vector<std::string> lines = RtfToLines("{\\rtf1\\ansi " + GetParam().Rtf + "}");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], GetParam().Text);
  // Well-formed: no encoded surrogate, nothing a decoder would have to replace.
  const std::u32string decoded = sys::Utf8Decode(lines[0]);
  // Decoding and encoding again must give the same bytes, which a malformed sequence would not.
  EXPECT_EQ(sys::Utf8Encode(decoded), lines[0]);
  for (char32_t c : decoded) EXPECT_FALSE(c >= 0xD800 && c <= 0xDFFF) << std::hex << static_cast<std::uint32_t>(c);
}

// U+1F332 (evergreen tree) is the pair D83C DF32: -10180 and -8398.
INSTANTIATE_TEST_SUITE_P(
    Stdtxt, StdtxtRtfUnicode,
    ::testing::Values(
        TRtfUnicodeCase{"pair", "a\\u-10180?\\u-8398?b", "a\U0001F332b"},
        TRtfUnicodeCase{"grinning_face", "\\u-10179?\\u-8704?", "\U0001F600"},
        TRtfUnicodeCase{"positive_halves", "\\u55356?\\u57138?", "\U0001F332"},
        TRtfUnicodeCase{"lone_high", "a\\u-10180?b", "a\uFFFDb"},
        TRtfUnicodeCase{"lone_low", "a\\u-8398?b", "a\uFFFDb"},
        TRtfUnicodeCase{"high_then_letter", "\\u-10180?\\u269?", "\uFFFD\u010D"},
        TRtfUnicodeCase{"two_highs", "\\u-10180?\\u-10180?\\u-8398?", "\uFFFD\U0001F332"},
        TRtfUnicodeCase{"text_between_halves", "\\u-10180?x\\u-8398?", "\uFFFDx\uFFFD"},
        TRtfUnicodeCase{"beyond_16_bits", "a\\u70000?b", "a\uFFFDb"},
        TRtfUnicodeCase{"far_negative", "a\\u-40000?b", "a\uFFFDb"},
        TRtfUnicodeCase{"huge", "a\\u99999999999999999999?b", "a\uFFFDb"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file that can't be read and a folder that does not exist both end in an exception; saving does
// not create the folder.
TEST(StdtxtFiles, FailuresNameTheFile) {
  test::TTestFolder folder;
  EXPECT_THROW(LoadViewerText(folder / "chybi.txt"), std::runtime_error);
  EXPECT_THROW(SaveViewerText(folder / "neni" / "x.txt", {{"a", 0}}), std::runtime_error);
}

// The translation returns an empty result when the text should stay as it is. The literal for
// "řeka" is split after \xFD because the following e is a hexadecimal digit and would otherwise
// join the escape.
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
  // Each byte is shown as the viewer would show it. Byte 90 has no Windows-1250 character, so it
  // goes in as U+0090 and can still be recognised.
  for (char c : latin2) {
    if (static_cast<unsigned char>(c) == 0x90) sys::Utf8Append(view, 0x90);
    else view += sys::ToUtf8(std::string(1, c), sys::TCodePage::Cp1250);
  }
  EXPECT_EQ(TranslateLatin2Selection(view), std::optional<std::string>("Érik čů"));
  EXPECT_EQ(TranslateLatin2Selection("Příliš"), std::nullopt);   // already Windows-1250
}

// Code page 852 bytes as the viewer shows them: read as Windows-1250, byte 90 (unassigned there) as
// U+0090.
std::string ShownAsWindows1250(std::string_view bytes) {
  std::string view;
  for (char c : bytes) {
    // This byte must bypass the conversion: it stands for É in code page 852, and the translation
    // needs to find it again.
    if (static_cast<unsigned char>(c) == 0x90) sys::Utf8Append(view, 0x90);
    else view += sys::ToUtf8(std::string(1, c), sys::TCodePage::Cp1250);
  }
  return view;
}

// Latin2NaWin serves as the reference, so the viewer and the exchange reader can't drift apart on
// any of the 38 table rows.
TEST(StdtxtCodePage, EveryExchangeFormLetterTranslatesAsTheExchangeReaderReadsIt) {
  for (int row = 1; row <= 38; ++row) {
    const std::string shown = ShownAsWindows1250(std::string(1, static_cast<char>(common::Latin2Byte(row))));
    SCOPED_TRACE(::testing::Message() << "row " << row << " byte " << std::hex << int(common::Latin2Byte(row)));
    const std::string letter = common::Latin2NaWin(shown);
    // Guards the check below: had the reference left the letter unchanged, the row would prove
    // nothing about translation.
    ASSERT_NE(letter, shown);
    EXPECT_EQ(TranslateLatin2Selection(shown), std::optional<std::string>(letter));
  }
  // A word as an exchange file stores it: Ö (E2) and ö (93, not “).
  EXPECT_EQ(TranslateLatin2Selection(ShownAsWindows1250("\xE2kologick\xEC \x9Fl\x93n")),
            std::optional<std::string>("Ökologický člön"));
  // Alone, byte 93 could also be the Windows-1250 quotation mark; the letter reading wins.
  EXPECT_EQ(TranslateLatin2Selection(ShownAsWindows1250("\x93")), std::optional<std::string>("ö"));
}

// Bytes 84 and 99 are ä and Ö in code page 852 but „ and ™ in Windows-1250, so the rest of the
// text has to decide which reading applies.
TEST(StdtxtCodePage, GenuineCodePage852SlovakLetters) {
  EXPECT_EQ(TranslateLatin2Selection(ShownAsWindows1250("m\x84so")), std::optional<std::string>("mäso"));
  EXPECT_EQ(TranslateLatin2Selection(ShownAsWindows1250("\x99sterreich")), std::optional<std::string>("Österreich"));
  // After a byte that already decided code page 852.
  EXPECT_EQ(TranslateLatin2Selection(ShownAsWindows1250("\xE7\x84\x99")), std::optional<std::string>("šäÖ"));
  // Windows-1250 text stays as it is, also with „ (84) and ™ (99).
  EXPECT_EQ(TranslateLatin2Selection("„Příliš“ ™"), std::nullopt);
}

// The device leads to the interpreters that write to it; each gets its break flag set, and the
// call reports whether there was one to stop. A null device gives false.
TEST(StdtxtAbort, BreaksTheInterpretersWritingToTheDevice) {
  EXPECT_FALSE(BreakDeviceWriters(nullptr));
  TUniversalInterpret uni;
  TDevice* device = new TMemoFormDevice();
  uni.SetDevice(device);
  EXPECT_TRUE(BreakDeviceWriters(device));
  EXPECT_TRUE(uni.GetBreakWork());
  // The interpreter lets go of the device before it is deleted, so it keeps no pointer to freed
  // memory.
  uni.SetDevice(nullptr);
  delete device;
}

// A window that records what the device does with it.
class TFakeWindow : public TStdtxtWindow {
 public:
  void WriteText(std::string_view t) override { Log.push_back("w:" + std::string(t)); }
  void WriteLnText(std::string_view t) override { Log.push_back("ln:" + std::string(t)); }
  void StartWriting() override { Log.push_back("start"); }
  // Records the call, then fails, so the test can see that the device swallows a window's
  // exception.
  void EndOfWriting() override {
    Log.push_back("end");
    throw std::runtime_error("okno");
  }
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
  // Gives each index its own number: index 2, the width, reads 30 and index 3, the height, reads
  // 40.
  int GetGeometryValue(int which) const override { return 10 * (which + 1); }
  // Logs the request before refusing it, so the test sees that the device did try.
  void SetGeometryValue(int which, int value) override {
    Log.push_back("geometry " + std::to_string(which) + "=" + std::to_string(value));
    throw std::runtime_error("okno");
  }

  std::vector<std::string> Log;
  TColor Color = 0;
  TDevice* Device = nullptr;
  bool Closed = false, OnTop = false;
  std::string Caption;
};

class MemoFormDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window belongs to the fixture; the device gets a bare pointer and must not delete it.
    SetStdtxtWindowFactory([this] { return &window; });
  }
  // The factory captures this fixture, so it is removed before the fixture goes, or a later device
  // would call into a dead object.
  void TearDown() override { SetStdtxtWindowFactory({}); }
  TFakeWindow window;
};

TEST_F(MemoFormDevice, WritesThroughItsWindowAndDropsWindowErrors) {
  auto* device = new TMemoFormDevice();
  // Creating the device already fetches the window, binds itself to it and keeps it on top.
  EXPECT_EQ(window.Device, device);
  EXPECT_TRUE(window.OnTop);
  device->Reset();
  device->WriteText("ab");
  device->WriteLnText("c");
  // The fake window starts with colour 0, so the same colour must not reach it: the log holds a
  // single "color".
  device->SetTextColor(0);       // unchanged: not written
  device->SetTextColor(clRed);
  device->Clear();
  device->Close();       // the window's failure stays with the window
  device->SetWidth(5);   // refused by the window: it keeps its own width
  // The width is read from the window, not remembered by the device, so the refused 5 leaves no
  // trace.
  EXPECT_EQ(device->GetWidth(), 30);
  EXPECT_EQ(device->GetHeight(), 40);
  device->SetCaption("Výpis");
  EXPECT_EQ(device->GetCaption(), "Výpis");
  // The log proves the order of the calls as well; caption changes are not recorded, so "geometry
  // 2=5" is last.
  EXPECT_EQ(window.Log,
            (std::vector<std::string>{"start", "w:ab", "ln:c", "color", "clear", "end", "geometry 2=5"}));
  delete device;
  EXPECT_EQ(window.Device, nullptr);   // the open window forgets the device and stays
}

// The destructor has to ask IsClosed first and make no call to a closed window, so the pointer
// stored there remains set.
TEST_F(MemoFormDevice, AClosedWindowIsLeftAlone) {
  auto* device = new TMemoFormDevice();
  window.Closed = true;
  delete device;
  EXPECT_NE(window.Device, nullptr);   // not touched: the window is on its way out
}

// A null window is a valid outcome: every call must work without one, and the failed attempt is
// remembered so that the factory is not asked for each write.
TEST(MemoFormDeviceWithoutWindow, AnswersMinusOneAndAsksForNoWindowAgain) {
  int asked = 0;
  SetStdtxtWindowFactory([&asked]() -> TStdtxtWindow* {
    ++asked;
    return nullptr;   // no display
  });
  {
    // The inner scope destroys the device while the factory is still in place, so the count also
    // covers its destructor.
    TMemoFormDevice device;
    device.Reset();
    device.WriteText("a");
    device.WriteLnText("x");
    device.SetWidth(5);
    device.SetCaption("Výpis");
    device.Close();
    EXPECT_EQ(device.Form(), nullptr);
    // Without a window, positions and sizes read −1, the caption is empty and the colour is 0.
    EXPECT_EQ(device.GetLeft(), -1);
    EXPECT_EQ(device.GetWidth(), -1);
    EXPECT_EQ(device.GetCaption(), "");
    EXPECT_EQ(device.GetTextColor(), 0);
  }
  // The factory refers to the local counter, so it must be cleared before this test returns.
  SetStdtxtWindowFactory({});
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace dozizi::framework::stdtxt_test
