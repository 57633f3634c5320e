// klavesy_qt.h — keys typed into a Qt window of a test as a user types them (offscreen).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace dozizi::test {

// A key to the widget with the focus (the cell's editor while one is open; else the active modal
// window), then the events it posted.
inline void StiskniKlavesu(int key, const QString& text = {}) {
  QPointer<QWidget> cil = QApplication::focusWidget();
  if (cil == nullptr) cil = QApplication::activeModalWidget();
  if (cil == nullptr) return;
  QKeyEvent stisk(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(cil, &stisk);
  if (cil != nullptr) {
    QKeyEvent pusteni(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(cil, &pusteni);
  }
  QApplication::processEvents();
}

// Each character of `text` as a key.
inline void NapisKlavesami(const QString& text) {
  for (const QChar c : text)
    StiskniKlavesu(c.unicode() < 128 ? QChar(c).toUpper().unicode() : static_cast<int>(Qt::Key_unknown), QString(c));
}

}  // namespace dozizi::test
