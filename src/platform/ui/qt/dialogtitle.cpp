// dialogtitle.cpp — one application event filter that widens dialogs to their titles.
#include "platform/ui/qt/dialogtitle.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace dozizi::ui {
namespace {

// The width a title needs: its text in the bold face title bars use, and room for the window's icon
// and its three buttons on either side of it; never more than the screen offers.
int SirkaTitulku(const QDialog& dialog) {
  QFont pismo = dialog.font();
  pismo.setBold(true);
  const QFontMetrics metriky(pismo);
  int sirka = metriky.horizontalAdvance(dialog.windowTitle()) + 8 * metriky.height();
  if (const QScreen* obrazovka = dialog.screen()) sirka = std::min(sirka, obrazovka->availableGeometry().width());
  return sirka;
}

// `ukazovany`: the dialog is being shown; where the dialog placed itself (centred on its parent), it
// stays centred as it grows.
void Rozsir(QDialog& dialog, bool ukazovany) {
  if (dialog.windowTitle().isEmpty()) return;
  const int sirka = SirkaTitulku(dialog);
  if (dialog.maximumWidth() < sirka) dialog.setMaximumWidth(sirka);
  if (dialog.minimumWidth() < sirka) dialog.setMinimumWidth(sirka);
  const int puvodni = dialog.width();
  if (puvodni >= sirka) return;
  dialog.resize(sirka, dialog.height());
  if (ukazovany && !dialog.testAttribute(Qt::WA_Moved)) {
    int x = dialog.x() - (sirka - puvodni) / 2;
    if (const QScreen* obrazovka = dialog.screen()) x = std::max(x, obrazovka->availableGeometry().left());
    dialog.move(x, dialog.y());
    dialog.setAttribute(Qt::WA_Moved, false);   // placed by the dialog, not by anyone's choice
  }
}

class TSirkaDleTitulku final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* cil, QEvent* udalost) override {
    if (udalost == FPredavana) return false;
    const QEvent::Type typ = udalost->type();
    if (typ != QEvent::Show && typ != QEvent::WindowTitleChange && typ != QEvent::LayoutRequest &&
        typ != QEvent::FontChange)
      return false;
    auto* dialog = qobject_cast<QDialog*>(cil);
    if (dialog == nullptr || !dialog->isWindow()) return false;
    // The dialog takes the event first (a message box fixes its own size when it is shown and again
    // when its layout changes), then it is widened; the event is not delivered a second time.
    QEvent* vnejsi = FPredavana;
    FPredavana = udalost;
    const QPointer<QDialog> hlidany(dialog);
    QCoreApplication::sendEvent(dialog, udalost);
    FPredavana = vnejsi;
    if (hlidany) Rozsir(*hlidany, typ == QEvent::Show);
    return true;
  }

 private:
  QEvent* FPredavana = nullptr;   // the event handed on to its dialog, which this filter lets through
};

QPointer<TSirkaDleTitulku>& Filtr() {
  static QPointer<TSirkaDleTitulku> filtr;
  return filtr;
}

}  // namespace

void KeepDialogsAsWideAsTheirTitles(bool on) {
  QCoreApplication* aplikace = QCoreApplication::instance();
  if (aplikace == nullptr) return;
  QPointer<TSirkaDleTitulku>& filtr = Filtr();
  if (on && filtr == nullptr) {
    filtr = new TSirkaDleTitulku(aplikace);
    aplikace->installEventFilter(filtr);
  } else if (!on && filtr != nullptr) {
    aplikace->removeEventFilter(filtr);
    delete filtr.data();
  }
}

}  // namespace dozizi::ui
