// vyberzdroje_okno_test.cpp — the data-source picker's window as the board's commands show it: the LHP
// 160 files chosen several at once, the store's folder typed and chosen with "Vybrat", and the next
// question listing that store among the recent sources (kept in ZdrojeAdr.RUD).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "app/ui/krokyvyberu_testutil.h"
#include "app/ui/s_vyhlsoub1.h"
#include "app/vyberzdroje.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "framework/rovezclasses.h"
#include "passes/pruchody_testutil.h"
#include "rowview/ui/stringgridmuj_qt.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"

namespace dozizi::app::vyberzdroje_okno_test {

namespace fs = std::filesystem;
using rowview::TS_VyhlSoub1;
using test_okna::TKrokyVyberu;

// Types the text into the picker's text box as a user would (the box's text replaced).
void Napis(TS_VyhlSoub1& okno, const std::string& text) {
  okno.Edit1->setFocus();
  okno.Edit1->selectAll();
  QKeyEvent klavesa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromStdString(text));
  QApplication::sendEvent(okno.Edit1, &klavesa);
}

class VyberZdrojeOkno : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    rowview::RegisterSourceClasses(framework::EnsureRegisteredClasses());
    rowview::SetNacitatZdroje(true);
    rowview::InstallQtSourcePicker();
  }
  void TearDown() override {
    ui::InstallSourcePicker({});
    TPruchodyTest::TearDown();
  }
  // The compartment numbers the store holds.
  std::set<std::int32_t> OddeleniSkladu(const fs::path& adresar) {
    std::set<std::int32_t> cisla;
    ProOddeleni(adresar, [&](model::TOddeleni& o) { cisla.insert(o.GetODD()); });
    return cisla;
  }
};

TEST_F(VyberZdrojeOkno, TwoLhp160FilesChosenTogetherLoadWholeAndTheStoreIsListedAtTheNextQuestion) {
  const fs::path vstup = FProgram / "plan";
  fs::create_directories(vstup);
  test::TLhp160UnitOptions o;
  o.Stands = 40;
  o.StandsPerCompartment = 5;
  o.Parts = {1, 3};
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(vstup, o);
  ASSERT_EQ(lhp.Files.size(), 2u);
  // The store to load into: a new one, empty, its folder typed by the user.
  const fs::path sklad = FProgram / "LES" / "zdroj";
  fs::create_directories(sklad);
  stores::vuz::ZalozPrazdnouSadu98(FSession, sklad, sklad.parent_path() / "ZUD");

  test::TScriptedUi ui;
  ui.ShowSourcePicker();
  std::vector<std::string> nabidnuto;
  {
    TKrokyVyberu kroky({
        // The LHP 160 files: the folder typed (Return in a file question only moves there), then both
        // files selected.
        [&](TS_VyhlSoub1& okno) {
          EXPECT_EQ(okno.windowTitle(), QStringLiteral("Vyhledej  soubor starých dat LHP."));
          EXPECT_EQ(okno.FileListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
          Napis(okno, vstup.string());
          okno.OKBtn->click();
          ASSERT_TRUE(okno.isVisible()) << "a folder typed in a file question is entered, not chosen";
          ASSERT_EQ(okno.FileListBox1->count(), 2);
          okno.FileListBox1->item(0)->setSelected(true);
          okno.FileListBox1->item(1)->setSelected(true);
          okno.OKBtn->click();
        },
        // The store's folder: typed, then "Vybrat".
        [&](TS_VyhlSoub1& okno) {
          EXPECT_EQ(okno.windowTitle(), QStringLiteral("Vyhledej adresář dat taxu."));
          EXPECT_TRUE(okno.PanelStrGrm->isVisible());
          EXPECT_EQ(okno.stGrmZdroje->model()->rowCount(), 0) << "nothing chosen yet";
          Napis(okno, sklad.string());
          okno.OKBtn->click();
        },
    });
    THlavniOkno logika;
    TFDozizi_hl w(logika);
    w.show();
    w.Tlacitko("ButLHP160VUZ98")->click();
    QApplication::processEvents();
    EXPECT_EQ(kroky.Hotovo(), 2u);
  }
  std::set<std::int32_t> cekam(lhp.Compartments.begin(), lhp.Compartments.end());
  ASSERT_GT(cekam.size(), 4u);
  EXPECT_EQ(OddeleniSkladu(sklad), cekam) << "the compartments of both files";
  EXPECT_EQ(ui::LastStatus(), "Operace z věty LHP 160 do taxu 98 provedena. Načteno souborů: 2, oddělení: " +
                                  std::to_string(cekam.size()) + ".");
  // The folder answered is the folder remembered, across program runs.
  {
    rowview::TVyberZdroje ulozene(true);
    ASSERT_EQ(ulozene.ZdrojeMN().GetCount(), 1);
    EXPECT_EQ(dynamic_cast<rowview::TZdroje*>(ulozene.ZdrojeMN().Get(0))->ZDROJ_ADR, sklad.string());
  }

  // The next command's question for a store lists it; the user leaves without choosing.
  {
    TKrokyVyberu kroky({[&](TS_VyhlSoub1& okno) {
      EXPECT_EQ(okno.windowTitle(), QStringLiteral("Vyhledej adresář dat taxu."));
      const QAbstractItemModel& grid = *okno.stGrmZdroje->model();
      for (int r = 0; r < grid.rowCount(); ++r) nabidnuto.push_back(grid.index(r, 2).data().toString().toStdString());
      okno.CancelBtn->click();
    }});
    THlavniOkno logika;
    TFDozizi_hl w(logika);
    w.show();
    w.Tlacitko("ButExp2000")->click();
    QApplication::processEvents();
  }
  EXPECT_EQ(nabidnuto, std::vector<std::string>{sklad.string()});
}

// "Výběr pro Zolmeku" on a store imported through the window: the store's folder typed into the
// picker's top box and taken with "Vybrat" is kept in ZdrojeAdr.RUD with the unit's code, and the
// command's next question (where the selection goes) lists it among the recent sources.
TEST_F(VyberZdrojeOkno, AStoreImportedThroughTheWindowAndChosenForASelectionIsListedAtTheNextQuestion) {
  const fs::path vstup = FProgram / "ishul2000";
  const fs::path sklad = FProgram / "LES" / "zdroj";
  test::WriteExchangeFolder(vstup, {.Stands = 12, .Edition = 2000, .StandsPerCompartment = 4, .LhcKod = 4711});
  common::DoplnSlozkuNastaveni(FSession, FProgram.Path());
  test::WriteProgramCodeListsAndCadastres(FSession, FProgram.Path(), vstup, forestunit::exchange::VydaniStandardu99());
  fs::create_directories(sklad);
  {
    test::TScriptedUi ui;
    ui.ExpectFolder("Vyhledej adresář IS HÚL", vstup.string()).ExpectFolder("Vyhledej adresář dat taxu.", sklad.string());
    THlavniOkno logika;
    TFDozizi_hl w(logika);
    w.show();
    w.Tlacitko("ButImp2000")->click();
    ASSERT_EQ(ui::LastStatus(), "Import ze standardu 2000 proveden.");
  }

  test::TScriptedUi ui;
  ui.ShowSourcePicker();
  std::vector<std::string> nabidnuto;
  {
    TKrokyVyberu kroky(
        {
            // The store to select from: typed, then "Vybrat".
            [&](TS_VyhlSoub1& okno) {
              EXPECT_EQ(okno.windowTitle(), QStringLiteral("Vyhledej adresář dat taxu ze kterého budeš načítat."));
              Napis(okno, sklad.string());
              okno.OKBtn->click();
            },
            // Where the selection goes: the user reads the list and leaves.
            [&](TS_VyhlSoub1& okno) {
              const QAbstractItemModel& grid = *okno.stGrmZdroje->model();
              for (int r = 0; r < grid.rowCount(); ++r)
                nabidnuto.push_back(grid.index(r, 2).data().toString().toStdString());
              okno.CancelBtn->click();
            },
        },
        TKrokyVyberu::TDalsi::Opustit);
    THlavniOkno logika;
    TFDozizi_hl w(logika);
    w.show();
    w.Tlacitko("Button24")->click();
    QApplication::processEvents();
  }
  EXPECT_EQ(nabidnuto, std::vector<std::string>{sklad.string()});
  rowview::TVyberZdroje ulozene(true);
  ASSERT_EQ(ulozene.ZdrojeMN().GetCount(), 1);
  const auto* zdroj = dynamic_cast<rowview::TZdroje*>(ulozene.ZdrojeMN().Get(0));
  EXPECT_EQ(zdroj->ZDROJ_ADR, sklad.string());
  EXPECT_EQ(zdroj->LHC_KOD, 4711);
}

}  // namespace dozizi::app::vyberzdroje_okno_test
