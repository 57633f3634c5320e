// kedit_test.cpp — Enter moves the focus on in each of the five controls; the edit box's numbers.
#include "common/ui/kedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "support/scripted_ui.h"

namespace dozizi::common {
namespace {

// sendEvent delivers at once, so the control has handled both the press and the release when this
// returns. The text is what an edit box inserts; keys that only move the focus leave it empty.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

// A window with the control under test followed by a plain line edit.
template <class TControl>
void ExpectEnterMovesFocus() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* control = new TControl(&window);
  auto* next = new QLineEdit(&window);
  layout->addWidget(control);
  layout->addWidget(next);
  window.show();
  window.activateWindow();
  // Focus belongs to the active window, so the pending show and activation events must be handled
  // before setFocus can be checked.
  QApplication::processEvents();
  control->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), control);
  Key(control, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), next);
  control->setFocus();
  // The keypad's Enter is a different key code from Return and needs its own check; the focus was
  // set back first, as the Return had moved it away.
  Key(control, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(QApplication::focusWidget(), next);
}

TEST(KControls, EnterMovesTheFocusLikeTab) {
  ExpectEnterMovesFocus<TKEdit>();
  ExpectEnterMovesFocus<TKMaskEdit>();
  ExpectEnterMovesFocus<TKDBEdit>();
  ExpectEnterMovesFocus<TKComboBox>();
  ExpectEnterMovesFocus<TKDBComboBox>();
}

TEST(KControls, OtherKeysTypeAsUsual) {
  TKEdit edit;
  edit.show();
  Key(&edit, Qt::Key_1, Qt::NoModifier, "1");
  Key(&edit, Qt::Key_2, Qt::NoModifier, "2");
  Key(&edit, Qt::Key_Period, Qt::NoModifier, ".");
  Key(&edit, Qt::Key_5, Qt::NoModifier, "5");
  EXPECT_EQ(edit.text(), "12.5");
  EXPECT_DOUBLE_EQ(edit.AsFloat(), 12.5);
}

TEST(KControls, TextThatIsNotANumberShowsTheMessage) {
  TKEdit edit;
  edit.setText("dvanáct");
  test::TScriptedUi ui;
  // Set up before AsFloat, which reports the bad text by a message and then answers 0 instead of
  // throwing.
  ui.ExpectMessage("Chyba doziziu.");
  EXPECT_DOUBLE_EQ(edit.AsFloat(), 0);
}

}  // namespace
}  // namespace dozizi::common
