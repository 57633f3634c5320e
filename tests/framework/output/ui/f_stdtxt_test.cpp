// f_stdtxt_test.cpp — the text viewer window driven offscreen: writing lines, searching, the status
// bar, closing while a writer is busy, saving, stopping a writer, and the memo device's window.
#include "framework/output/ui/f_stdtxt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

#include <fstream>
#include <iterator>

#include "framework/output/interpret.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::framework {
namespace {

// WriteText adds to the current line and WriteLnText also ends it, so "ab" and "c" make one line.
// The last entry is the still empty current line, which holds a single space.
TEST(StdtxtForm, WritingBuildsLinesAndAnEmptyCurrentLine) {
  TStdtxtForm form;
  EXPECT_EQ(form.windowTitle(), "StdtxtForm");
  form.WriteText("ab");
  form.WriteLnText("c");
  form.SetTextColor(clRed);
  form.WriteLnText("druhý");
  const auto lines = form.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text, "abc");
  EXPECT_EQ(lines[1].Text, "druhý");   // the current line's space is written over
  EXPECT_EQ(lines[1].Color, clRed);
  EXPECT_EQ(lines[2].Text, " ");
  EXPECT_TRUE(form.Modified());
}

// The search ignores case and goes on from the cursor. The first line has 9 characters and a line
// break, so the second hit starts at position 10. After that hit there is no further one, and the
// search reports a miss instead of wrapping to the start.
TEST(StdtxtForm, FindSelectsTheNextHitAndReportsAMiss) {
  TStdtxtForm form;
  form.WriteLnText("Porost 1a");
  form.WriteLnText("porost 2b");
  form.Editor()->moveCursor(QTextCursor::Start);
  ASSERT_TRUE(form.FindNext("POROST"));
  EXPECT_EQ(form.Editor()->textCursor().selectionStart(), 0);
  ASSERT_TRUE(form.FindNext("porost"));
  EXPECT_EQ(form.Editor()->textCursor().selectionStart(), 10);
  EXPECT_EQ(form.Editor()->textCursor().selectedText(), "porost");
  // The scripted answers have to be in place before the call that shows the message.
  test::TScriptedUi ui;
  ui.ExpectMessage("Text porost Nenalezen !");
  EXPECT_FALSE(form.FindNext("porost"));
}

// The first pair is line and column counted from zero, the second is cursor position and text
// length. The first two lines take 6 characters each with their breaks and the third has 11, so
// column 4 is position 16 of 23.
TEST(StdtxtForm, StatusBarShowsLineAndColumnFromZero) {
  TStdtxtForm form;
  form.Editor()->setPlainText("první\ndruhý\ntřetí řádek");
  QTextCursor cursor = form.Editor()->textCursor();
  cursor.setPosition(12 + 4);   // third line, column 4
  form.Editor()->setTextCursor(cursor);
  EXPECT_EQ(form.StatusText(), "2/4 - 16/23");
}

TEST(StdtxtForm, CloseIsRefusedWhileWriting) {
  TStdtxtForm form;
  form.show();
  form.StartWriting();
  EXPECT_FALSE(form.close());
  EXPECT_FALSE(form.IsClosed());
  form.EndOfWriting();
  // With the modified flag cleared, close() has no reason to ask about saving.
  form.SetModified(false);
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(form.IsClosed());
}

// The chosen name has no extension and the form adds ".TXT". The file is read in binary mode to
// check the exact bytes: í is the single Windows-1250 byte ED, the line ends with CR LF, and the
// space of the current line follows without a line end.
TEST(StdtxtForm, ModifiedTextIsSavedOnCloseWhenTheUserAgrees) {
  test::TTestFolder folder;
  TStdtxtForm form;
  form.WriteLnText("Dílec 3");
  test::TScriptedUi ui;
  ui.ExpectYesNo("uložit?", true).ExpectFile("Uložení protokolu", (folder / "vypis").string());
  EXPECT_TRUE(form.close());
  std::ifstream in(folder / "vypis.TXT", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, "D\xEDlec 3\r\n ");
}

// Answering no drops the unsaved line but does not cancel the opening. The loaded text counts as
// unmodified, so it would not bring up the question again.
TEST(StdtxtForm, OpenAsksToSaveChangesThenLoadsTheFile) {
  test::TTestFolder folder;
  SaveViewerText(folder / "stary.rtf", {{"první", clBlack}, {"druhá", clRed}});
  TStdtxtForm form;
  form.WriteLnText("neuloženo");
  test::TScriptedUi ui;
  ui.ExpectYesNo("uložit?", false).ExpectFile("Otevřít", (folder / "stary.rtf").string());
  form.DoOpen();
  EXPECT_EQ(form.Text(), "první\ndruhá");
  EXPECT_FALSE(form.Modified());
}

// The byte FD is ř in code page 852 and ý in Windows-1250, so translating turns "ýeka" back into
// "řeka". Detection runs first and fills the code page field, then the translation runs on the
// selected text.
TEST(StdtxtForm, CodePageToolsJudgeAndTranslate) {
  TStdtxtForm form;
  // "řeka" written in code page 852 and shown as Windows-1250.
  form.Editor()->setPlainText(QString::fromUtf8("ýeka"));
  form.DoDetectCodePage();
  EXPECT_FALSE(form.CodePageEdit()->text().isEmpty());
  form.Editor()->selectAll();
  form.DoTranslate();
  EXPECT_EQ(form.Text(), "řeka");
}

// A memo device that tells when it is freed.
class TWatchedMemoDevice : public TMemoFormDevice {
 public:
  // The destructor writes through Freed without a check, so a test must set the pointer before the
  // device is freed.
  ~TWatchedMemoDevice() override { *Freed = true; }
  bool* Freed = nullptr;
};

// The window factory is shared by the whole program. It is installed for these tests and removed
// after each, so that later tests do not get viewer windows from it.
class MemoWindow : public ::testing::Test {
 protected:
  void SetUp() override { InstallStdtxtForms(); }
  void TearDown() override { SetStdtxtWindowFactory({}); }
};

// Closing the window deletes the device, so the device is made with new and must not be touched
// after the successful close().
TEST_F(MemoWindow, UserClosingTheWindowFreesTheDevice) {
  bool freed = false;
  auto* device = new TWatchedMemoDevice();
  device->Freed = &freed;
  auto* form = dynamic_cast<TStdtxtForm*>(device->Form());
  ASSERT_NE(form, nullptr);
  QPointer<TStdtxtForm> watch(form);
  EXPECT_TRUE(form->isVisible());
  device->SetCaption("Export");
  // Reset starts the writing, and until the device is closed the window refuses to close.
  device->Reset();
  device->WriteLnText("řádek");
  EXPECT_FALSE(form->close());   // still writing
  device->Close();
  form->SetModified(false);
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(freed);
  // The window is freed by a deferred delete event. No event loop runs here, so the event is
  // delivered by hand before the QPointer is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());   // the window freed itself
}

// The opposite order of freeing: deleting the device clears the window's pointer to it, and the
// user can still read the text and close the window later.
TEST_F(MemoWindow, ProgramFreeingTheDeviceLeavesTheWindowOpen) {
  auto* device = new TMemoFormDevice();
  auto* form = dynamic_cast<TStdtxtForm*>(device->Form());
  ASSERT_NE(form, nullptr);
  device->WriteLnText("x");
  delete device;
  EXPECT_EQ(form->Device(), nullptr);
  EXPECT_TRUE(form->isVisible());
  form->SetModified(false);
  EXPECT_TRUE(form->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The abort travels from the window through its device to the interpreter using that device, where
// it sets the break request. It also writes a notice into the text.
TEST_F(MemoWindow, AbortStopsTheWritingInterpreter) {
  TInterpret interpret;
  auto* device = new TMemoFormDevice();
  auto* form = dynamic_cast<TStdtxtForm*>(device->Form());
  ASSERT_NE(form, nullptr);
  interpret.SetDevice(device);
  form->DoAbort();
  EXPECT_TRUE(interpret.GetBreakWork());
  EXPECT_NE(form->Text().find("***** Přerušeno uživatelem !!!!!! *****"), std::string::npos);
  // The interpreter lets go of the device before the device is deleted, otherwise it would keep a
  // dangling pointer.
  interpret.SetDevice(nullptr);
  delete device;
  form->SetModified(false);
  form->close();
  // The closed window still exists at this point, because its deletion waits for the deferred
  // event sent on the next line.
  form->DoAbort();   // without a device: nothing
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace dozizi::framework
