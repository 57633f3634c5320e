// zobrmemo_qt.cpp — the log window's widgets.
#include "app/ui/zobrmemo_qt.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <exception>

#include "app/zobrmemo.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

TFSPZobrMemo::TFSPZobrMemo(TZobrMemo& memo, QWidget* parent) : QWidget(parent), FMemo(memo) {
  setObjectName("FSPZobrMemo");
  setGeometry(411, 126, 870, 576);
  FMemo1 = new QPlainTextEdit(this);
  FMemo1->setObjectName("Memo1");
  FMemo1->setGeometry(0, 57, 854, 407);
  FMemo1->setReadOnly(true);
  FButton1 = new QPushButton(QString::fromUtf8("Uložení textu"), this);
  FButton1->setObjectName("Button1");
  // Panel2 is 57 high at the window's foot; the button sits at 32,8 in it.
  FButton1->setGeometry(32, 576 - 57 + 8, 89, 33);
  connect(FButton1, &QPushButton::clicked, this, [this] {
    try {
      FMemo.UlozText();
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
    }
  });
  Obnov();
}

void TFSPZobrMemo::Obnov() {
  setWindowTitle(QString::fromStdString(FMemo.Titulek));
  QStringList radky;
  for (const std::string& r : FMemo.Radky) radky << QString::fromStdString(r);
  FMemo1->setPlainText(radky.join('\n'));
}

}  // namespace dozizi::app
