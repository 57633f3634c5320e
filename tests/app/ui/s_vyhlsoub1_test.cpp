// Offscreen tests of the data-source picker's window and the data-entry grid's widget.
#include "app/ui/s_vyhlsoub1.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "common/dotazf1.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/sdileni.h"
#include "model/vlastnosti.h"
#include "model/vyhodnocovacpodminek.h"
#include "platform/db/session.h"
#include "rowview/kolonkydotazu.h"
#include "rowview/ui/stringgridmuj_qt.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::rowview {
namespace {

namespace fs = std::filesystem;

// Each test works on class registrations and settings that live outside the fixture, so SetUp puts
// them into a known state and TearDown clears them again. Windows are built by the tests
// themselves, after any recent list has been stored, because the window takes its entries from
// that list.
class TPickerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registered classes outlive a single test, so those left by an earlier one are dropped
    // before the four groups are registered anew. The calls that store and reload TZdrojeMN come
    // only after this.
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    model::RegisterForestClasses(reg);
    RegisterRowViewClasses(reg);
    RegisterSourceClasses(reg);
    SetNacitatZdroje(true);
    common::ForgetAnswersForAll();
    stores::vuz::NastaveniOvr98() = {};
  }
  void TearDown() override {
    model::NastavVyhodnocovacPodminek(nullptr);
    model::ResetNastaveniModelu(true);
    // Pending messages are freed while the classes are still registered; the registry goes last.
    framework::FreePendingMessages();
    framework::FreeRegisteredClasses();
  }
  // A recent list of two entries in the program folder; the folders exist.
  void DvaZdroje() {
    // Entry i gets code 4711 + i, the name "Celek i" and the folder "zdroj" + i, so the second
    // entry is 4712 in zdroj1. Tests rely on these values and on the grid showing the entries in
    // the same order.
    TZdrojeMN mn;
    for (int i = 0; i < 2; ++i) {
      const fs::path slozka = Program / ("zdroj" + std::to_string(i));
      fs::create_directories(slozka);
      mn.SetNovyPrvekVzdy(std::to_string(i));
      // Get(i) returns the element just added because the list starts empty and grows by one in
      // each round. The list keeps the element; the pointer is only used to fill it.
      auto* z = dynamic_cast<TZdroje*>(mn.Get(i));
      z->LHC_KOD = 4711 + i;
      z->LHC_NAZ = "Celek " + std::to_string(i);
      z->ZDROJ_ADR = slozka.string();
      z->MDateTime = 46000.0 + i;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // and its own checks on the rows fail too.
    ASSERT_TRUE(model::UlozDoSouboru(&mn, CestaZdroju().string(), 0));
  }
  // The question the tests start from: a folder is asked for, with the button for a new folder.
  // Tests that need a file, the alias button or no recent grid change their own copy before
  // building the window.
  static ui::TSourceQuestion Otazka() {
    ui::TSourceQuestion q;
    q.Caption = "Vyhledej adresář dat taxu.";
    q.Mask = "*.DB";
    q.NewFolderButton = true;
    return q;
  }
  // Sends press and release straight to the widget, so both are handled before the call returns.
  // For the grid the target must be its viewport, since visualRect gives cell positions in
  // viewport coordinates. The release carries Qt::NoButton as its state because the button is
  // already up by then.
  static void Klik(QWidget* w, QPoint bod) {
    const QPointF lokal(bod);
    const QPointF global(w->mapToGlobal(bod));
    QMouseEvent stisk(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &stisk);
    QMouseEvent pusteni(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &pusteni);
  }
  // The colour drawn at a point of the grid's cell, well away from its text.
  static QColor BarvaBunky(TStringGridMujQt& view, int radek, int sloupec) {
    const QImage obraz = view.viewport()->grab().toImage();
    // Row and column are the model's, counted from 0 without the header. TStringGridMuj counts the
    // header as its row 0, so its cell (column 1, row 1) is row 0, column 1 here.
    const QRect r = view.visualRect(view.model()->index(radek, sloupec));
    return obraz.pixelColor(r.left() + 3, r.bottom() - 2);
  }

  // The folder object is built before SetUp and destroyed after TearDown, so paths taken from it
  // can be used through the whole test.
  dozizi::test::TTestFolder Program;
};

TEST_F(TPickerWindow, ShowsTheFourColumnsWithTheirCaptionsAndWidths) {
  DvaZdroje();
  TS_VyhlSoub1 okno(Otazka());
  okno.show();
  QApplication::processEvents();
  EXPECT_EQ(okno.windowTitle(), QStringLiteral("Vyhledej adresář dat taxu."));
  EXPECT_EQ(okno.width(), 665);
  TStringGridMujQt& grid = *okno.stGrmZdroje;
  ASSERT_EQ(grid.model()->columnCount(), 4);
  ASSERT_EQ(grid.model()->rowCount(), 2);
  const QStringList nadpisy{"LHC_KOD", "LHC_NAZ", QStringLiteral("Adresář zdroje dat LHC"),
                            QStringLiteral("Poslední přihlášení")};
  // The widths given for the columns are the least they get.
  const int sirky[] = {35, 140, 511, 140};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(grid.model()->headerData(c, Qt::Horizontal).toString(), nadpisy[c]);
    EXPECT_GE(grid.columnWidth(c), sirky[c]);
  }
  EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QStringLiteral("4712"));
  EXPECT_EQ(grid.model()->index(1, 2).data().toString(), QString::fromStdString((Program / "zdroj1").string()));
  EXPECT_TRUE(okno.ButNovAdr->isVisible());
  // The visible buttons follow the question: the new-folder button was asked for, the alias button
  // was not, and ButUbRad is shown together with the recent grid.
  EXPECT_FALSE(okno.ButAlias->isVisible());
  EXPECT_TRUE(okno.ButUbRad->isVisible());
  EXPECT_GE(okno.DriveComboBox1->count(), 1);
  // The first drive is expected to be the root folder, which holds on a platform whose paths all
  // begin at "/".
  EXPECT_EQ(okno.DriveComboBox1->itemText(0), QStringLiteral("/"));
}

TEST_F(TPickerWindow, WithoutTheGridTheWindowIsNarrowButTheListIsStillLoaded) {
  DvaZdroje();
  ui::TSourceQuestion q = Otazka();
  q.RecentGrid = false;
  TS_VyhlSoub1 okno(q);
  okno.show();
  QApplication::processEvents();
  EXPECT_EQ(okno.width(), 360);
  EXPECT_FALSE(okno.PanelStrGrm->isVisible());
  EXPECT_FALSE(okno.ButUbRad->isVisible());
  // Leaving the grid out changes only what is shown; the logic behind the window still holds both
  // stored entries.
  EXPECT_EQ(okno.Logika().ZdrojeMN().GetCount(), 2);
}

TEST_F(TPickerWindow, AClickOnARowSetsTheFolder) {
  DvaZdroje();
  TS_VyhlSoub1 okno(Otazka());
  okno.show();
  okno.activateWindow();
  QApplication::processEvents();
  TStringGridMujQt& grid = *okno.stGrmZdroje;
  grid.setFocus();
  QApplication::processEvents();
  // Model row 1 is the second entry, zdroj1. The click must carry its folder to three places: the
  // text box, the logic's Adresar and the current item of the folder list. "Vybrat" then answers
  // with that folder.
  const QRect r = grid.visualRect(grid.model()->index(1, 2));
  Klik(grid.viewport(), r.center());
  QApplication::processEvents();
  const QString slozka = QString::fromStdString((Program / "zdroj1").string());
  EXPECT_EQ(okno.Edit1->text(), slozka);
  EXPECT_EQ(QString::fromStdString(okno.Logika().Adresar), slozka);
  ASSERT_NE(okno.DirectoryListBox1->currentItem(), nullptr);
  EXPECT_EQ(okno.DirectoryListBox1->currentItem()->text().trimmed(), QStringLiteral("zdroj1"));
  okno.OKBtn->click();
  EXPECT_EQ(okno.Vysledek(), slozka.toStdString());
}

TEST_F(TPickerWindow, NewFolderThenVybratMakesTheSource) {
  fs::create_directories(Program / "LES" / "ZUD");
  ui::TSourceQuestion q = Otazka();
  q.Start = (Program / "LES").string();
  TS_VyhlSoub1 okno(q);
  okno.show();
  QApplication::processEvents();
  dozizi::test::TScriptedUi ui;
  // The answer has to be queued before the click, because the click runs the whole question for
  // the name before it returns.
  ui.ExpectText("Zadej název nového adresáře:", std::string("novy"));
  okno.ButNovAdr->click();
  const fs::path novy = Program / "LES" / "novy";
  EXPECT_TRUE(fs::is_directory(novy));
  EXPECT_EQ(okno.Edit1->text().toStdString(), novy.string());
  okno.OKBtn->click();
  EXPECT_FALSE(okno.isVisible()) << "Vybrat closes the window";
  EXPECT_EQ(okno.Vysledek(), novy.string());
  EXPECT_TRUE(fs::exists(novy / "ODDELENI.DB"));
  // The new source is listed and stored, with the empty header table it holds.
  TVyberZdroje znovu(true);
  // A separate TVyberZdroje built after the window has closed must find the entry, so the check
  // rests on the stored list and not on what the window holds in memory.
  ASSERT_EQ(znovu.ZdrojeMN().GetCount(), 1);
  EXPECT_EQ(dynamic_cast<TZdroje*>(znovu.ZdrojeMN().Get(0))->ZDROJ_ADR, novy.string());
  db::TSession session;
  // There is no assertion here: opening the new source for reading is the check, and an exception
  // thrown by it fails the test.
  stores::vuz::TOvr98 modul(session, stores::TRezimOtevreni::Cteni, novy.string());
}

TEST_F(TPickerWindow, ANewFolderNamedOutsideTheCurrentOneIsRefused) {
  const fs::path les = Program / "LES";
  fs::create_directories(les);
  ui::TSourceQuestion q = Otazka();
  q.Start = les.string();
  TS_VyhlSoub1 okno(q);
  okno.show();
  dozizi::test::TScriptedUi ui;
  // From LES the name "../mimo" leads to Program/mimo, beside the current folder. The refusal must
  // show its message, create nothing there and leave Adresar at LES.
  ui.ExpectText("Zadej název nového adresáře:", std::string("../mimo")).ExpectMessage("nelze použít");
  okno.ButNovAdr->click();
  EXPECT_FALSE(fs::exists(Program / "mimo"));
  EXPECT_EQ(okno.Logika().Adresar, les.string());
}

// Tells the possible answers apart, with a new window for each: leaving by the button or by the
// frame gives "NicSeNevybralo", the alias button "ALIAS", "Vybrat" without a file an empty text,
// and "Vybrat" with a file its full path.
TEST_F(TPickerWindow, LeavingAnsweringAliasAndAFileQuestionWithoutAFile) {
  const fs::path les = Program / "LES";
  fs::create_directories(les);
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before a window lists the folder.
  std::ofstream(les / "PS.DB") << "x";
  ui::TSourceQuestion q = Otazka();
  q.Start = les.string();
  q.AliasButton = true;
  {
    TS_VyhlSoub1 okno(q);
    okno.show();
    okno.CancelBtn->click();
    EXPECT_EQ(okno.Vysledek(), "NicSeNevybralo");
  }
  {
    TS_VyhlSoub1 okno(q);
    okno.show();
    QApplication::processEvents();
    okno.close();   // the window's frame
    EXPECT_EQ(okno.Vysledek(), "NicSeNevybralo");
  }
  {
    TS_VyhlSoub1 okno(q);
    okno.show();
    EXPECT_TRUE(okno.ButAlias->isVisible());
    okno.FileListBox1->setCurrentRow(0);
    okno.ButAlias->click();
    EXPECT_EQ(okno.Vysledek(), "ALIAS") << "even with a folder and a file selected";
  }
  // The same question now asks for a file, with a lower-case mask against the upper-case PS.DB.
  q.Soubor = true;
  q.AliasButton = false;
  q.Mask = "*.db";
  {
    TS_VyhlSoub1 okno(q);
    okno.show();
    ASSERT_EQ(okno.FileListBox1->count(), 1) << "the mask matches without regard to case";
    okno.OKBtn->click();
    EXPECT_EQ(okno.Vysledek(), "") << "Vybrat without a file";
  }
  {
    TS_VyhlSoub1 okno(q);
    okno.show();
    okno.FileListBox1->setCurrentRow(0);
    EXPECT_EQ(okno.Edit1->text().toStdString(), (les / "PS.DB").string());
    okno.OKBtn->click();
    EXPECT_EQ(okno.Vysledek(), (les / "PS.DB").string());
  }
}

TEST_F(TPickerWindow, ReturnInTheFolderListOpensTheFolderAndOnlyReturnElsewhereChooses) {
  const fs::path les = Program / "LES";
  fs::create_directories(les / "zdroj" / "dalsi");
  ui::TSourceQuestion q = Otazka();
  q.Start = les.string();
  TS_VyhlSoub1 okno(q);
  okno.show();
  QApplication::processEvents();
  // The event goes directly to the given widget; Qt hands a key press the widget ignores on to its
  // parent, which is how Return in the text box can reach the dialog.
  const auto enter = [](QWidget* w) {
    QKeyEvent stisk(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &stisk);
    QKeyEvent pusteni(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &pusteni);
  };
  // Down the folders with the keyboard: each Return opens the folder under the cursor.
  for (const char* jmeno : {"zdroj", "dalsi"}) {
    // The search is by part of the text, so the check that follows makes sure exactly one item
    // matches. The second name, "dalsi", can be found only if the first Return really opened
    // "zdroj" and refilled the list.
    const QList<QListWidgetItem*> nalezene = okno.DirectoryListBox1->findItems(jmeno, Qt::MatchContains);
    ASSERT_EQ(nalezene.size(), 1) << jmeno;
    okno.DirectoryListBox1->setFocus();
    okno.DirectoryListBox1->setCurrentItem(nalezene.front());
    enter(okno.DirectoryListBox1);
    QApplication::processEvents();
    EXPECT_TRUE(okno.isVisible()) << "Return in the folder list chooses nothing";
    // Rejected is also the result a dialog has before it is finished, so it shows only that
    // nothing was accepted; that the window is still open is shown by the visibility check.
    EXPECT_EQ(okno.result(), QDialog::Rejected);
  }
  const fs::path dalsi = les / "zdroj" / "dalsi";
  EXPECT_EQ(okno.Logika().Adresar, dalsi.string());
  EXPECT_EQ(okno.Edit1->text().toStdString(), dalsi.string());
  EXPECT_FALSE(okno.Logika().vybrano);
  // Return in the text box presses "Vybrat".
  okno.Edit1->setFocus();
  enter(okno.Edit1);
  QApplication::processEvents();
  EXPECT_FALSE(okno.isVisible());
  EXPECT_EQ(okno.Vysledek(), dalsi.string());
}

// The box's text is what "Vybrat" takes, also when it was not typed key by key: a screen reader or a
// dictation tool sets it through the accessibility interface, and the window sets it itself.
TEST_F(TPickerWindow, VybratTakesTheStoreTheBoxShowsHoweverItsTextWasSet) {
  const fs::path sklad = Program / "LES" / "zdroj";
  fs::create_directories(sklad);
  db::TSession session;
  stores::vuz::ZalozPrazdnouSadu98(session, sklad, sklad.parent_path() / "ZUD");
  const QString text = QString::fromStdString(sklad.string());
  // The two ways of setting the text without key events. An ASSERT inside a lambda ends only the
  // lambda, so the loop compares the box's text itself before pressing "Vybrat".
  const std::pair<const char*, std::function<void(QLineEdit&)>> cesty[] = {
      {"accessibility", [&](QLineEdit& box) {
         QAccessibleInterface* rozhrani = QAccessible::queryAccessibleInterface(&box);
         ASSERT_NE(rozhrani, nullptr);
         rozhrani->setText(QAccessible::Value, text);
       }},
      {"set by the window", [&](QLineEdit& box) { box.setText(text); }},
  };
  for (const auto& [cesta, nastav] : cesty) {
    SCOPED_TRACE(cesta);
    // Removes the list stored by the previous round, so the single entry expected below belongs to
    // this one. In the first round there may be no file, which fs::remove accepts.
    fs::remove(CestaZdroju());
    ui::TSourceQuestion q = Otazka();
    q.RecentGrid = true;
    // The window starts in a folder other than the store, so an answer that ignored the box's text
    // would differ from the expected one.
    q.Start = Program.Path().string();
    TS_VyhlSoub1 okno(q);
    okno.show();
    QApplication::processEvents();
    nastav(*okno.Edit1);
    ASSERT_EQ(okno.Edit1->text(), text);
    okno.OKBtn->click();
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.Vysledek(), sklad.string());
    TVyberZdroje ulozene(true);
    ASSERT_EQ(ulozene.ZdrojeMN().GetCount(), 1);
    EXPECT_EQ(dynamic_cast<TZdroje*>(ulozene.ZdrojeMN().Get(0))->ZDROJ_ADR, sklad.string());
  }
}

TEST_F(TPickerWindow, SeveralFilesSelectedAreAnsweredInTheOrderOfTheList) {
  const fs::path plan = Program / "plan";
  fs::create_directories(plan);
  // The files are created out of order. The mask "*.*v" leaves popis.tlh out and takes the other
  // three, listed by name: 123.01V is item 0, 123.03V item 1 and 123.05V item 2.
  for (const char* f : {"123.03V", "123.01V", "123.05V", "popis.tlh"}) std::ofstream(plan / f) << "x";
  ui::TSourceQuestion q = Otazka();
  q.Start = plan.string();
  q.Soubor = true;
  q.MultiSelect = true;
  q.Mask = "*.*v";
  TS_VyhlSoub1 okno(q);
  okno.show();
  ASSERT_EQ(okno.FileListBox1->count(), 3);
  // Selected last first: the answer keeps the list's order.
  okno.FileListBox1->item(2)->setSelected(true);
  okno.FileListBox1->item(0)->setSelected(true);
  okno.OKBtn->click();
  EXPECT_EQ(okno.Vysledky(), (std::vector<std::string>{(plan / "123.01V").string(), (plan / "123.05V").string()}));
  // Leaving the window discards the selection: the answer is the one "NicSeNevybralo" entry, not
  // the selected file.
  TS_VyhlSoub1 opusteno(q);
  opusteno.show();
  opusteno.FileListBox1->item(1)->setSelected(true);
  opusteno.CancelBtn->click();
  EXPECT_EQ(opusteno.Vysledky(), std::vector<std::string>{"NicSeNevybralo"});
}

TEST_F(TPickerWindow, TheInstalledPickerAnswersTheSeamsQuestion) {
  InstallQtSourcePicker();
  ui::TSourceQuestion q = Otazka();
  q.Start = Program.Path().string();
  // The window is modal: a zero-time timer finds it and presses "Opustit", then "ALIAS".
  bool nalezeno = false;
  // The timer is set before ChooseSource because that call blocks; its callback runs inside the
  // window's own event loop. Capturing nalezeno by reference works because the variable outlives
  // the call.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* okno = dynamic_cast<TS_VyhlSoub1*>(w); okno && okno->isVisible()) {
        nalezeno = true;
        okno->CancelBtn->click();
      }
  });
  EXPECT_EQ(ui::Ui().ChooseSource(q), "NicSeNevybralo");
  // Shows that the answer came from the installed window and not from somewhere else that answers
  // the same text.
  EXPECT_TRUE(nalezeno);
  // The installed picker is not part of the fixture's state, so it is taken out here for the tests
  // that follow.
  ui::InstallSourcePicker({});
}

TEST_F(TPickerWindow, CellsHaveTheirPropertysColourAndTheActiveGridsCurrentCellIsNavy) {
  DvaZdroje();
  TS_VyhlSoub1 okno(Otazka());
  okno.show();
  okno.activateWindow();
  QApplication::processEvents();
  auto* prvni = dynamic_cast<TZdroje*>(okno.Logika().ZdrojeMN().Get(0));
  prvni->SetBarva("LHC_NAZ", model::clAqua);
  prvni->SetBarva("ZDROJ_ADR", model::clYellow);
  TStringGridMujQt& grid = *okno.stGrmZdroje;
  // Focus is kept off the grid so that the cells show their own colours first. Obnov is then
  // needed because the colours were set on the elements directly, without the grid taking part.
  okno.Edit1->setFocus();
  grid.Obnov();
  QApplication::processEvents();
  EXPECT_EQ(BarvaBunky(grid, 0, 1), QColor(0, 255, 255)) << "aqua";
  EXPECT_EQ(BarvaBunky(grid, 0, 2), QColor(255, 255, 0)) << "yellow";
  EXPECT_EQ(BarvaBunky(grid, 1, 1), QColor(0xFF, 0xFF, 0xE1)) << "the default colour";

  // PresunNa takes column, then row, and moves only the logical grid's current cell;
  // SynchronizujBunku brings the widget's current index to it. Without the second step the view
  // would still stand on its former cell.
  okno.Grid().PresunNa(1, 1);
  grid.SynchronizujBunku();
  EXPECT_EQ(BarvaBunky(grid, 0, 1), QColor(0, 255, 255)) << "current, but the grid is not active";
  grid.setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(grid.JeAktivni());
  EXPECT_EQ(BarvaBunky(grid, 0, 1), QColor(0, 0, 128)) << "navy";
  EXPECT_EQ(BarvaBunky(grid, 0, 2), QColor(255, 255, 0)) << "only the current cell";
}

TEST_F(TPickerWindow, TypingARefusedCharacterLeavesTheCellAndItsColour) {
  DvaZdroje();
  TS_VyhlSoub1 okno(Otazka());
  okno.show();
  okno.activateWindow();
  QApplication::processEvents();
  TStringGridMujQt& grid = *okno.stGrmZdroje;
  // Makes the code column accept whole numbers only, as the typing below shows: "x" is refused and
  // "5" is taken.
  okno.Grid().Sloupec(0)->TypPolozky = 'I';
  okno.Grid().PresunNa(0, 1);
  grid.SynchronizujBunku();
  grid.setFocus();
  grid.edit(grid.currentIndex());
  QApplication::processEvents();
  auto* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // Placing the cursor at the end also clears any selection, so the "5" is appended to 4711 and
  // gives 47115 instead of replacing the text.
  editor->setCursorPosition(editor->text().size());
  auto pis = [&](int key, const QString& text) {
    QKeyEvent stisk(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &stisk);
  };
  pis(Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(editor->text(), QStringLiteral("4711"));
  auto* prvni = dynamic_cast<TZdroje*>(okno.Logika().ZdrojeMN().Get(0));
  // A refused key must leave no trace: the cell keeps its default colour and the element does not
  // count as edited. The first accepted key changes both, before the value is written by Enter.
  EXPECT_EQ(prvni->GetBarva("LHC_KOD"), model::clInfoBk);
  EXPECT_FALSE(prvni->GetBylEditovan());
  pis(Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(editor->text(), QStringLiteral("47115"));
  EXPECT_EQ(prvni->GetBarva("LHC_KOD"), model::clAqua);
  EXPECT_TRUE(prvni->GetBylEditovan());
  pis(Qt::Key_Return, QString());
  QApplication::processEvents();
  EXPECT_EQ(prvni->LHC_KOD, 47115) << "Enter writes the cell into its property";
  EXPECT_EQ(okno.Grid().Col, 1) << "and moves to the next column";
}

// Every column is as wide as its caption in the title font and its cells in the grid's font: nothing
// is cut ("512004" is not "51200", "LHC_KOD" not "LHC_KO") and no cell is drawn in a smaller size of
// the font than the others.
TEST_F(TPickerWindow, ColumnsHoldTheirCaptionAndCellsWholeInOneFont) {
  TZdrojeMN mn;
  const fs::path slozka = Program / "data" / "zdroj";
  fs::create_directories(slozka);
  mn.SetNovyPrvekVzdy("0");
  auto* z = dynamic_cast<TZdroje*>(mn.Get(0));
  z->LHC_KOD = 512004;
  z->LHC_NAZ = "Lesní hospodářský celek Žďár nad Sázavou";
  z->ZDROJ_ADR = slozka.string();
  z->MDateTime = 46000.5;
  ASSERT_TRUE(model::UlozDoSouboru(&mn, CestaZdroju().string(), 0));
  TS_VyhlSoub1 okno(Otazka());
  okno.show();
  QApplication::processEvents();
  TStringGridMujQt& grid = *okno.stGrmZdroje;
  TStringGridMuj& g = okno.Grid();
  // The widget's own rule, on a grid whose columns grow (the picker's keep their widths).
  g.PevneSirky = false;
  grid.Obnov();
  ASSERT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("512004"));
  for (int c = 0; c < g.ColCount(); ++c) {
    SCOPED_TRACE(c);
    const int sirka = grid.columnWidth(c);
    // The caption as the header draws it, and each cell as the delegate draws it, at the column's width.
    struct TText {
      std::string Text;
      TPismo Pismo;
      model::TPoziceTisku Pozice;
    };
    // Row 0 of the logical grid is the header, measured centred and in the title font; the cells
    // from row 1 on use the grid's font and their own alignment.
    std::vector<TText> texty{{g.Vzhled(c, 0).Text, g.TitleFont, model::TPoziceTisku::uprostred}};
    for (int r = 1; r < g.RowCount(); ++r) texty.push_back({g.Vzhled(c, r).Text, g.Font, g.Vzhled(c, r).Pozice});
    for (const TText& t : texty) {
      SCOPED_TRACE(t.Text);
      TQtPlatno platno(PismoQt(t.Pismo), nullptr);
      // Lays the text out at the column's real width with a function that may shrink the font. An
      // unchanged size means it did not have to; one line equal to the whole text means it was
      // neither wrapped nor cut.
      const TRozvrzeniTextu r = RozvrhniTextSeZmensenim(platno, 0, sirka, t.Text, t.Pozice, 1000, 0);
      EXPECT_EQ(r.VelikostPisma, t.Pismo.Velikost);
      ASSERT_EQ(r.Radky.size(), 1u);
      EXPECT_EQ(r.Radky[0].Text, t.Text);
    }
  }
}

// The recent sources' columns keep their widths whatever the unit's name: the folder begins 175 px into
// the grid, in sight; a name longer than its column is cut and shown whole in its tooltip.
TEST_F(TPickerWindow, ALongUnitNameIsCutAndTheFolderStaysInSight) {
  TZdrojeMN mn;
  const fs::path slozka = Program / "data" / "zdroj";
  fs::create_directories(slozka);
  mn.SetNovyPrvekVzdy("0");
  auto* z = dynamic_cast<TZdroje*>(mn.Get(0));
  z->LHC_KOD = 512004;
  const std::string nazev =
      "Lesní hospodářský celek Žďár nad Sázavou, polesí Nové Město na Moravě a Bystřice";
  // Guards the test's own data: the name has to be far too long for a 140 px column. QString
  // counts characters, while the UTF-8 string's size would count an accented letter as two bytes.
  ASSERT_GE(QString::fromStdString(nazev).size(), 77);
  z->LHC_NAZ = nazev;
  z->ZDROJ_ADR = slozka.string();
  z->MDateTime = 46000.5;
  ASSERT_TRUE(model::UlozDoSouboru(&mn, CestaZdroju().string(), 0));
  TS_VyhlSoub1 okno(Otazka());
  okno.show();
  QApplication::processEvents();
  TStringGridMujQt& grid = *okno.stGrmZdroje;
  ASSERT_EQ(grid.model()->columnCount(), 4);
  const int sirky[] = {35, 140, 511, 140};
  // The widths must be exactly these, not merely at least as large, because a column that grew
  // with the name would push the folder to the right.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.columnWidth(c), sirky[c]) << c;
  EXPECT_EQ(grid.columnViewportPosition(2), 35 + 140);
  // At least 40 px of the folder column must lie inside the viewport, so with its start at 175 px
  // the viewport has to be wider than 215 px.
  EXPECT_LT(grid.columnViewportPosition(2) + 40, grid.viewport()->width()) << "the folder column is in sight";
  // The widget's row 0 is the logical grid's row 1, the first below the header; both must have the
  // same height.
  EXPECT_EQ(grid.rowHeight(0), okno.Grid().RowHeights(1));
  EXPECT_LE(grid.rowHeight(0), okno.Grid().DefaultRowHeight) << "the cut name takes one line";
  // The cut name in its tooltip; a text that fits has none.
  EXPECT_EQ(grid.model()->index(0, 1).data(Qt::ToolTipRole).toString(), QString::fromStdString(nazev));
  EXPECT_FALSE(grid.model()->index(0, 2).data(Qt::ToolTipRole).isValid()) << "the folder fits";
  EXPECT_EQ(grid.model()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("512004"))
      << "six digits do not fit 35 px even drawn smaller";
  EXPECT_EQ(grid.model()->index(0, 2).data().toString(), QString::fromStdString(slozka.string()));
}

// "$" and Enter in a cell's editor close the editor through the view that opened it: Qt has nothing to
// warn about.
TEST_F(TPickerWindow, DollarAndEnterInACellCloseItsEditorWithoutAWarning) {
  DvaZdroje();
  // The handler is passed to Qt as a plain function pointer, so its lambda can capture nothing and
  // writes to a static list instead. The list is cleared first because a static keeps its content
  // if the test is run again in the same process.
  static QStringList varovani;
  varovani.clear();
  const QtMessageHandler puvodni = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
    varovani << m;
  });
  {
    TS_VyhlSoub1 okno(Otazka());
    okno.show();
    okno.activateWindow();
    QApplication::processEvents();
    TStringGridMujQt& grid = *okno.stGrmZdroje;
    // Both keys are tried from the same starting cell, each on an editor opened anew, since the
    // key before has closed the last one and may have moved the current cell.
    for (const auto& [key, text] : {std::pair{Qt::Key_Dollar, QStringLiteral("$")}, std::pair{Qt::Key_Return, QString()}}) {
      SCOPED_TRACE(key);
      okno.Grid().PresunNa(1, 1);
      grid.SynchronizujBunku();
      grid.setFocus();
      grid.edit(grid.currentIndex());
      QApplication::processEvents();
      auto* editor = grid.viewport()->findChild<QLineEdit*>();
      ASSERT_NE(editor, nullptr);
      QKeyEvent stisk(QEvent::KeyPress, key, Qt::NoModifier, text);
      QApplication::sendEvent(editor, &stisk);
      // Qt hides a closed editor and deletes it later, so it may still be found among the
      // viewport's children; what counts is that none of them is visible.
      QApplication::processEvents();
      // The editor is gone.
      for (auto* e : grid.viewport()->findChildren<QLineEdit*>()) EXPECT_FALSE(e->isVisible());
    }
  }
  // The former handler returns only after the inner block has destroyed the window, so warnings
  // given while it is torn down are collected too. Only messages that mention closeEditor fail the
  // test; others are let through.
  qInstallMessageHandler(puvodni);
  for (const QString& m : varovani) EXPECT_FALSE(m.contains(QStringLiteral("closeEditor"))) << m.toStdString();
}

}  // namespace
}  // namespace dozizi::rowview
