// s_vyhlsoub1.cpp — the data-source picker's window (s_vyhlsoub1.h).
#include "app/ui/s_vyhlsoub1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <system_error>

#include "common/textychyb.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "rowview/ui/stringgridmuj_qt.h"

namespace dozizi::rowview {

namespace {

namespace fs = std::filesystem;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

constexpr int kCesta = Qt::UserRole + 1;   // the full path of a list item

// Runs a handler of a button; what it throws is told to the user (the edge of a user's action). A stop
// (a wait for another program's lock that the user ended) stops the command that asked: false, and the
// window is left as "Opustit" leaves it.
template <class F>
bool Obsluz(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ui::Ui().ShowMessage(common::ZaznamenejChybu(e), ui::TMessageKind::Error);
  } catch (const ui::EPrikazPrerusen&) {
    ui::RequestStop();
    return false;
  }
  return true;
}

}  // namespace

TS_VyhlSoub1::TS_VyhlSoub1(const ui::TSourceQuestion& otazka, QWidget* parent)
    : QDialog(parent), FOtazka(otazka), FLogika(std::make_unique<TVyberZdroje>(otazka.LoadRecent)) {
  setObjectName(QStringLiteral("S_VyhlSoub1"));
  setWindowTitle(otazka.Caption.empty() ? QStringLiteral("Vyhledávání souboru") : Q(otazka.Caption));
  auto* hlavni = new QVBoxLayout(this);

  // Panel2 (top): the text box of the folder or file "Vybrat" takes.
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  hlavni->addWidget(Edit1);

  // Panel3 (left): folders and files; PanelStrGrm (client): the recent sources.
  auto* stred = new QHBoxLayout();
  auto* vlevo = new QVBoxLayout();
  DirectoryListBox1 = new QListWidget(this);
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
  vlevo->addWidget(DirectoryListBox1, 3);
  vlevo->addWidget(FileListBox1, 2);
  auto* panel3 = new QWidget(this);
  panel3->setObjectName(QStringLiteral("Panel3"));
  panel3->setLayout(vlevo);
  stred->addWidget(panel3);
  PanelStrGrm = new QWidget(this);
  PanelStrGrm->setObjectName(QStringLiteral("PanelStrGrm"));
  auto* gridLayout = new QVBoxLayout(PanelStrGrm);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  PripravGridZdroju(FGrid, FLogika->ZdrojeMN());
  FGrid.Formular = this;
  stGrmZdroje = new TStringGridMujQt(FGrid, PanelStrGrm);
  stGrmZdroje->setObjectName(QStringLiteral("StGrmZdroje"));
  gridLayout->addWidget(stGrmZdroje);
  stred->addWidget(PanelStrGrm, 1);
  hlavni->addLayout(stred, 1);

  // Panel1 (bottom, 64 px): the drive box and the buttons.
  auto* panel1 = new QWidget(this);
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setFixedHeight(64);
  // Two rows, so that the narrow window (360 px) holds them: the drive box with "ALIAS" and
  // "Uber řádek", then "Vybrat", "Opustit" and "Vytvoř nový adresář".
  auto* dole = new QGridLayout(panel1);
  dole->setContentsMargins(0, 0, 0, 0);
  DriveComboBox1 = new QComboBox(panel1);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  DriveComboBox1->setMinimumContentsLength(8);
  for (const std::string& koren : KorenyDisku()) DriveComboBox1->addItem(Q(koren));
  dole->addWidget(DriveComboBox1, 0, 0);
  auto tlacitko = [&](QPushButton*& b, const char* jmeno, const QString& popis, int radek, int sloupec) {
    b = new QPushButton(popis, panel1);
    b->setObjectName(QString::fromLatin1(jmeno));
    b->setAutoDefault(false);
    dole->addWidget(b, radek, sloupec);
  };
  tlacitko(ButAlias, "ButAlias", QStringLiteral("ALIAS"), 0, 1);
  tlacitko(ButUbRad, "ButUbRad", QStringLiteral("Uber řádek"), 0, 2);
  tlacitko(OKBtn, "OKBtn", QStringLiteral("Vybrat"), 1, 0);
  tlacitko(CancelBtn, "CancelBtn", QStringLiteral("Opustit"), 1, 1);
  tlacitko(ButNovAdr, "ButNovAdr", QStringLiteral("Vytvoř nový adresář"), 1, 2);
  OKBtn->setDefault(true);
  hlavni->addWidget(panel1);

  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(ButNovAdr, &QPushButton::clicked, this, [this] { ButNovAdrClick(); });
  connect(ButAlias, &QPushButton::clicked, this, [this] { ButAliasClick(); });
  connect(ButUbRad, &QPushButton::clicked, this, [this] { ButUbRadClick(); });
  connect(DriveComboBox1, &QComboBox::activated, this,
          [this](int i) { NastavAdresar(S(DriveComboBox1->itemText(i))); });
  connect(DirectoryListBox1, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { NastavAdresar(S(item->data(kCesta).toString())); });
  connect(FileListBox1, &QListWidget::currentItemChanged, this, [this] { FileListBox1Change(); });
  connect(FileListBox1, &QListWidget::itemSelectionChanged, this, [this] { FileListBox1Change(); });
  // Return in the folder list opens the folder, as a double click does; it is not passed on to the
  // window's default button, so walking the folders with the keyboard chooses nothing.
  DirectoryListBox1->installEventFilter(this);
  connect(stGrmZdroje, &QTableView::clicked, this,
          [this](const QModelIndex& index) { stGrmZdrojeClick(TStringGridMujQt::RadekGridu(index)); });

  // What the question asks for.
  if (otazka.MultiSelect) FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ButAlias->setVisible(otazka.AliasButton);
  ButNovAdr->setVisible(otazka.NewFolderButton);
  viditelnostStrGrmZdroje(otazka.RecentGrid ? TUkazstGrmZdr::ukazZdroje : TUkazstGrmZdr::neukazZdroje);
  // A file question that starts on a file shows its folder with the file selected.
  std::string soubor;
  if (otazka.Soubor && !otazka.Start.empty()) {
    std::error_code ec;
    const fs::path p = sys::FindNoCase(sys::NativePath(otazka.Start));
    if (fs::is_regular_file(p, ec)) soubor = p.string();
  }
  NastavAdresar(PocatecniAdresar(soubor.empty() ? otazka.Start : fs::path(soubor).parent_path().string()));
  for (int i = 0; !soubor.empty() && i < FileListBox1->count(); ++i) {
    if (S(FileListBox1->item(i)->data(kCesta).toString()) != soubor) continue;
    FileListBox1->setCurrentItem(FileListBox1->item(i));
    FileListBox1->item(i)->setSelected(true);
    FileListBox1Change();
  }
}

TS_VyhlSoub1::~TS_VyhlSoub1() {
  // The view shows FGrid: it goes first.
  delete stGrmZdroje;
  stGrmZdroje = nullptr;
}

std::vector<std::string> TS_VyhlSoub1::Zeptej(const ui::TSourceQuestion& otazka, QWidget* parent) {
  TS_VyhlSoub1 okno(otazka, parent);
  okno.exec();
  if (otazka.MultiSelect) return okno.Vysledky();
  return {okno.Vysledek()};
}

std::string TS_VyhlSoub1::Vysledek() const { return FLogika->Vysledek(FOtazka.Soubor); }

std::vector<std::string> TS_VyhlSoub1::Vysledky() const { return FLogika->VysledekVice(); }

bool TS_VyhlSoub1::eventFilter(QObject* objekt, QEvent* udalost) {
  if (objekt == DirectoryListBox1 && udalost->type() == QEvent::KeyPress) {
    const auto* klavesa = static_cast<QKeyEvent*>(udalost);
    if (klavesa->key() == Qt::Key_Return || klavesa->key() == Qt::Key_Enter) {
      if (QListWidgetItem* item = DirectoryListBox1->currentItem()) NastavAdresar(S(item->data(kCesta).toString()));
      return true;
    }
  }
  return QDialog::eventFilter(objekt, udalost);
}

void TS_VyhlSoub1::viditelnostStrGrmZdroje(TUkazstGrmZdr zdroje) {
  const bool ukaz = zdroje != TUkazstGrmZdr::neukazZdroje;
  PanelStrGrm->setVisible(ukaz);
  ButUbRad->setVisible(ukaz);
  // With the grid, the folder and file lists keep their width; without it they take the window.
  if (auto* panel3 = findChild<QWidget*>(QStringLiteral("Panel3"))) {
    if (ukaz) {
      panel3->setFixedWidth(260);
    } else {
      panel3->setMinimumWidth(0);
      panel3->setMaximumWidth(QWIDGETSIZE_MAX);
    }
  }
  resize(ukaz ? 665 : 360, std::max(height(), 420));
}

void TS_VyhlSoub1::Prezobraz() {
  FGrid.SetObLesMN(&FLogika->ZdrojeMN());
  FGrid.MnozinuDoGriduAVlastnosti();
  stGrmZdroje->Obnov();
}

void TS_VyhlSoub1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FLogika->Aktivace();   // only what is chosen in this showing counts
  Prezobraz();
}

void TS_VyhlSoub1::NastavAdresar(const std::string& adresar) {
  FLogika->ZmenaAdresare(adresar);
  // The drive box follows the folder: the longest root it lies under.
  int nejlepsi = -1;
  int delka = -1;
  for (int i = 0; i < DriveComboBox1->count(); ++i) {
    const std::string koren = S(DriveComboBox1->itemText(i));
    const bool pod = adresar.rfind(koren, 0) == 0 &&
                     (koren == "/" || adresar.size() == koren.size() || adresar[koren.size()] == '/');
    if (pod && static_cast<int>(koren.size()) > delka) {
      nejlepsi = i;
      delka = static_cast<int>(koren.size());
    }
  }
  if (nejlepsi >= 0) DriveComboBox1->setCurrentIndex(nejlepsi);
  NaplnSeznamy();
  Edit1->setText(Q(FLogika->Edit1));
}

void TS_VyhlSoub1::NaplnSeznamy() {
  const QString cesta = Q(FLogika->Adresar);
  // The folder list: the path from the root down to the folder, then its subfolders.
  DirectoryListBox1->clear();
  QStringList predci;
  for (QDir d(cesta);; ) {
    predci.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int odsazeni = 0;
  QListWidgetItem* aktualni = nullptr;
  for (const QString& p : predci) {
    const QString jmeno = QDir(p).isRoot() ? p : QDir(p).dirName();
    auto* item = new QListWidgetItem(QString(odsazeni * 2, QLatin1Char(' ')) + jmeno, DirectoryListBox1);
    item->setData(kCesta, p);
    aktualni = item;
    ++odsazeni;
  }
  const QDir dir(cesta);
  for (const QString& jmeno : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(QString(odsazeni * 2, QLatin1Char(' ')) + jmeno, DirectoryListBox1);
    item->setData(kCesta, dir.absoluteFilePath(jmeno));
  }
  if (aktualni) DirectoryListBox1->setCurrentItem(aktualni);
  // The file list: the folder's files that match the mask.
  FileListBox1->blockSignals(true);
  FileListBox1->clear();
  const QStringList masky = Q(FOtazka.Mask).split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString& jmeno : dir.entryList(masky, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(jmeno, FileListBox1);
    item->setData(kCesta, dir.absoluteFilePath(jmeno));
  }
  FileListBox1->setCurrentItem(nullptr);
  FileListBox1->blockSignals(false);
}

void TS_VyhlSoub1::FileListBox1Change() {
  QListWidgetItem* item = FileListBox1->currentItem();
  if (FOtazka.MultiSelect && item && !item->isSelected()) item = nullptr;
  FLogika->ZmenaSouboru(item ? S(item->data(kCesta).toString()) : std::string());
  if (FOtazka.MultiSelect) {
    // Every selected file, in the order of the list.
    FLogika->Soubory.clear();
    for (int i = 0; i < FileListBox1->count(); ++i)
      if (FileListBox1->item(i)->isSelected()) FLogika->Soubory.push_back(S(FileListBox1->item(i)->data(kCesta).toString()));
    if (!item && !FLogika->Soubory.empty()) {
      FLogika->Soubor = FLogika->Soubory.front();
      FLogika->Edit1 = FLogika->Soubor;
    }
  }
  Edit1->setText(Q(FLogika->Edit1));
}

void TS_VyhlSoub1::stGrmZdrojeClick(int radek) {
  if (!stGrmZdroje->JeAktivni()) return;
  if (FLogika->KlikNaZdroj(radek - 1)) NastavAdresar(FLogika->Adresar);
  Edit1->setText(Q(FLogika->Edit1));
}

void TS_VyhlSoub1::OKBtnClick() {
  const std::string adresar = FLogika->Adresar;
  // The box holds the text: what it shows is what is taken, however it got there (typed, pasted, set
  // through the accessibility interface by a screen reader or a dictation tool, or by the window).
  FLogika->Edit1 = S(Edit1->text());
  bool vybrano = true;
  if (!Obsluz([this, &vybrano] { vybrano = FLogika->Vybrat(FOtazka.Soubor); })) {
    CancelBtnClick();
    return;
  }
  if (vybrano) {
    accept();
    return;
  }
  // The text box named another folder: the lists show it; or it named nothing: the box shows the lists'.
  if (FLogika->Adresar != adresar) NastavAdresar(FLogika->Adresar);
  Edit1->setText(Q(FLogika->Edit1));
}

void TS_VyhlSoub1::CancelBtnClick() {
  FLogika->Opustit();
  reject();
}

void TS_VyhlSoub1::ButAliasClick() {
  FLogika->Alias();
  accept();
}

void TS_VyhlSoub1::ButNovAdrClick() {
  if (!Obsluz([this] {
        if (FLogika->NovyAdresar()) NastavAdresar(FLogika->Adresar);
      })) {
    CancelBtnClick();
    return;
  }
  update();
}

void TS_VyhlSoub1::ButUbRadClick() {
  if (!Obsluz([this] { FGrid.SmazRadek(); })) {
    CancelBtnClick();
    return;
  }
  stGrmZdroje->Obnov();
}

// ---- the cursor rules' form: the named controls in the order they were made

QWidget* TS_VyhlSoub1::Komponenta(int i) {
  const QList<QWidget*> deti = findChildren<QWidget*>();
  int k = 0;
  for (QWidget* w : deti) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (k++ == i) return w;
  }
  return nullptr;
}

int TS_VyhlSoub1::PocetKomponent() {
  int k = 0;
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) ++k;
  return k;
}

std::string TS_VyhlSoub1::JmenoKomponenty(int i) {
  QWidget* w = Komponenta(i);
  return w ? S(w->objectName()) : std::string();
}

bool TS_VyhlSoub1::JeOkenni(int i) { return Komponenta(i) != nullptr; }

void TS_VyhlSoub1::Aktivuj(int i) {
  QWidget* w = Komponenta(i);
  if (!w) return;
  if (!w->isVisible()) w->show();
  w->setFocus(Qt::OtherFocusReason);
}

bool TS_VyhlSoub1::JeMrizka(int i) { return Komponenta(i) == stGrmZdroje; }

int TS_VyhlSoub1::RadekAktualnihoPrvku(int) { return FGrid.RowAktualnihoPrvku(); }

int TS_VyhlSoub1::SloupecDleProperty(int, const std::string& properta) { return FGrid.ColDleProperty(properta); }

int TS_VyhlSoub1::Sloupec(int) { return FGrid.Col; }

void TS_VyhlSoub1::NastavBunku(int, int radek, int sloupec) {
  FGrid.SetLRow(radek);
  FGrid.Col = sloupec;
  stGrmZdroje->SynchronizujBunku();
}

bool TS_VyhlSoub1::JeSeznam(int i) { return qobject_cast<QComboBox*>(Komponenta(i)) != nullptr; }

void TS_VyhlSoub1::OtevriSeznam(int i) {
  if (auto* c = qobject_cast<QComboBox*>(Komponenta(i))) c->showPopup();
}

void InstallQtSourcePicker() {
  ui::InstallSourcePicker([](const ui::TSourceQuestion& otazka) {
    return TS_VyhlSoub1::Zeptej(otazka, QApplication::activeWindow());
  });
}

}  // namespace dozizi::rowview
