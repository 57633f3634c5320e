// klavesy_qt.h — keys typed into a Qt window of a test as a user types them, and the mouse's clicks as
// the window system hands them over (offscreen).
#pragma once

#include <QApplication>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace dozizi::test {

// A click of the user's mouse on the button, pressed and released, both waiting in the event queue
// until the program lets its events run (a button greyed meanwhile still gets them, as a real one does).
inline void KlikVFronte(QAbstractButton* b) {
  const QPointF stred(b->rect().center());
  const QPointF globalne(b->mapToGlobal(b->rect().center()));
  QCoreApplication::postEvent(
      b, new QMouseEvent(QEvent::MouseButtonPress, stred, globalne, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      b, new QMouseEvent(QEvent::MouseButtonRelease, stred, globalne, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// A key pressed and released in the widget `cil`, then the events it posted.
inline void StiskniKlavesuV(QWidget* cil, int key, const QString& text = {}) {
  QPointer<QWidget> w = cil;
  if (w == nullptr) return;
  QKeyEvent stisk(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &stisk);
  if (w != nullptr) {
    QKeyEvent pusteni(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &pusteni);
  }
  QApplication::processEvents();
}

// A key to the widget with the focus (the cell's editor while one is open; else the active modal
// window), then the events it posted.
inline void StiskniKlavesu(int key, const QString& text = {}) {
  QWidget* cil = QApplication::focusWidget();
  if (cil == nullptr) cil = QApplication::activeModalWidget();
  StiskniKlavesuV(cil, key, text);
}

// The key that types the character: an ASCII character's own (upper case), else none.
inline int KodKlavesy(QChar c) {
  return c.unicode() < 128 ? QChar(c).toUpper().unicode() : static_cast<int>(Qt::Key_unknown);
}

// Each character of `text` as a key.
inline void NapisKlavesami(const QString& text) {
  for (const QChar c : text) StiskniKlavesu(KodKlavesy(c), QString(c));
}

}  // namespace dozizi::test
