// zobrmemo_qt.cpp — the log window's widgets.
#include "app/ui/zobrmemo_qt.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "common/textychyb.h"
#include "passes/zobrmemo.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {
QString RadekQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

TFSPZobrMemo::TFSPZobrMemo(TZobrMemo& memo, QWidget* parent) : QWidget(parent), FMemo(memo) {
  setObjectName("FSPZobrMemo");
  setGeometry(411, 126, 870, 576);
  // An empty band at the top, the lines, and a band at the foot holding the button.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addSpacing(57);
  FMemo1 = new QPlainTextEdit(this);
  FMemo1->setObjectName("Memo1");
  FMemo1->setReadOnly(true);
  FMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(FMemo1, 1);
  auto* pata = new QHBoxLayout;
  pata->setContentsMargins(32, 8, 8, 8);
  FButton1 = new QPushButton(QString::fromUtf8("Uložení textu"), this);
  FButton1->setObjectName("Button1");
  pata->addWidget(FButton1);
  pata->addStretch(1);
  layout->addLayout(pata);
  connect(FButton1, &QPushButton::clicked, this, [this] {
    try {
      FMemo.UlozText();
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage(common::ZaznamenejChybu(e), ui::TMessageKind::Error);
    }
  });
  Obnov();
}

void TFSPZobrMemo::Obnov() {
  setWindowTitle(RadekQ(FMemo.Titulek));
  QStringList radky;
  for (const std::string& r : FMemo.Radky) radky << RadekQ(r);
  FMemo1->setPlainText(radky.join('\n'));
}

void TFSPZobrMemo::PridejRadek(const std::string& radek) {
  // A message of several lines becomes several lines of the memo, as the saved text will have them.
  std::size_t od = 0;
  for (;;) {
    const std::size_t konec = radek.find('\n', od);
    std::string cast = radek.substr(od, konec == std::string::npos ? std::string::npos : konec - od);
    if (!cast.empty() && cast.back() == '\r') cast.pop_back();
    FMemo.PridejRadek(cast);
    FMemo1->appendPlainText(RadekQ(cast));
    if (konec == std::string::npos) break;
    od = konec + 1;
  }
}

}  // namespace dozizi::app
