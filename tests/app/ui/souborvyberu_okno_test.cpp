// souborvyberu_okno_test.cpp — the board's table questions asked in the data-source picker: each row's
// picker window with its caption and mask, a file of the list chosen with "Vybrat", and the command
// taking that file (kept in xjq.ini, loaded).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "app/ui/krokyvyberu_testutil.h"
#include "app/ui/s_vyhlsoub1.h"
#include "app/vyberzdroje.h"
#include "framework/rovezclasses.h"
#include "passes/hodnotyztabulky.h"
#include "passes/pruchody_testutil.h"
#include "passes/zmenarozdeleni.h"
#include "platform/sys/inifile.h"
#include "support/lhp160unit.h"

namespace dozizi::app::souborvyberu_okno_test {

namespace fs = std::filesystem;
using rowview::TS_VyhlSoub1;
using test_okna::TKrokyVyberu;

// The names the picker's file list shows.
std::vector<std::string> Soubory(const TS_VyhlSoub1& okno) {
  std::vector<std::string> jmena;
  for (int i = 0; i < okno.FileListBox1->count(); ++i) jmena.push_back(okno.FileListBox1->item(i)->text().toStdString());
  return jmena;
}

// Selects the file of that name in the picker's list and presses "Vybrat".
void VyberSoubor(TS_VyhlSoub1& okno, const std::string& jmeno) {
  for (int i = 0; i < okno.FileListBox1->count(); ++i) {
    if (okno.FileListBox1->item(i)->text().toStdString() != jmeno) continue;
    okno.FileListBox1->setCurrentItem(okno.FileListBox1->item(i));
    okno.FileListBox1->item(i)->setSelected(true);
  }
  okno.OKBtn->click();
}

// Types the text into the picker's text box as a user would and presses "Vybrat".
void NapisAVyber(TS_VyhlSoub1& okno, const std::string& text) {
  okno.Edit1->setFocus();
  okno.Edit1->selectAll();
  QKeyEvent klavesa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromStdString(text));
  QApplication::sendEvent(okno.Edit1, &klavesa);
  okno.OKBtn->click();
}

class SouborVyberuOkno : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    rowview::RegisterSourceClasses(framework::EnsureRegisteredClasses());
    rowview::SetNacitatZdroje(true);
    rowview::InstallQtSourcePicker();
    fs::create_directories(FTabulky);
    // Beside each table a file the masks leave out.
    std::ofstream(FTabulky / "POZNAMKA.TXT") << "x";
  }
  void TearDown() override {
    ui::InstallSourcePicker({});
    TPruchodyTest::TearDown();
  }
  fs::path Soubor(const char* jmeno) {
    const fs::path cesta = FTabulky / jmeno;
    std::ofstream(cesta, std::ios::binary) << "";
    return cesta;
  }
  std::string KlicIni(const char* klic) { return sys::TIniFile(FProgram / "xjq.ini").ReadString("DATABASE", klic, ""); }

  fs::path FTabulky = FProgram / "tabulky";
};

// Each board row of a table question: its picker shows the caption and the mask's files, and "Vybrat" on
// a file answers it: the command keeps the file under its ini key.
TEST_F(SouborVyberuOkno, EachTableQuestionOfTheBoardIsThePickersFileQuestion) {
  struct TPripad {
    const char* Ovladac;
    std::string Titulek;
    const char* Soubor;                   // the file chosen
    std::vector<std::string> Seznam;      // what the file list shows
    const char* Klic;                     // where the command keeps it
    std::string Ulozeno;                  // the path kept ("": the chosen file)
  };
  Soubor("P0110.DBF");
  Soubor("SKUPINY.DBF");
  Soubor("katastry.db");
  const std::vector<std::string> tabulky{"katastry.db", "P0110.DBF", "SKUPINY.DBF"};
  const TPripad pripady[] = {
      {"Butoprkatp0110", "Vyhledej P0110.DBF.", "P0110.DBF", {"P0110.DBF"}, "TOPOL", ""},
      {"But6kuDoTab", "Vyhledej tabulku DB,DBF.", "katastry.db", tabulky, "TABProOprKuNa6", ""},
      {"Button11", kTitulekSouboruRozdeleni, "SKUPINY.DBF", tabulky, "SouborRozdeleniNoveStare", ""},
      {"Button10", kTitulekSouboruRozdeleni, "SKUPINY.DBF", tabulky, "SouborRozdeleniNoveStare", ""},
      {"poipwoeriqwoe1Click", kTitulekSouboruRozdeleni, "SKUPINY.DBF", tabulky, "SouborRozdeleniNoveStare", ""},
      {"ButNactTab", kTitulekSouboruHodnot, "SKUPINY.DBF", tabulky, "SouborNacteniHodnot", ""},
  };
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  w.show();
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Ovladac);
    {
      sys::TIniFile ini(FProgram / "xjq.ini");
      ini.WriteString("DATABASE", p.Klic, (FTabulky / "zadna.db").string());   // the folder kept last
      ini.Save();
    }
    test::TScriptedUi ui;
    ui.ShowSourcePicker();
    std::vector<std::string> seznam;
    TKrokyVyberu okna({[&](TS_VyhlSoub1& o) {
      EXPECT_TRUE(o.FileListBox1->isVisible());
      EXPECT_FALSE(o.ButNovAdr->isVisible());
      seznam = Soubory(o);
      VyberSoubor(o, p.Soubor);
    }}, TKrokyVyberu::TDalsi::Opustit);
    if (QPushButton* b = w.Tlacitko(p.Ovladac)) {
      b->click();
    } else {
      okno.Deska().Spust(p.Ovladac);   // the row no control fires
    }
    QApplication::processEvents();
    ASSERT_GE(okna.Titulky().size(), 1u);
    EXPECT_EQ(okna.Titulky()[0], p.Titulek);
    EXPECT_EQ(okna.Hotovo(), 1u);
    EXPECT_EQ(seznam, p.Seznam) << "the mask's files of the folder kept last";
    EXPECT_TRUE(ui.FileStarts().empty()) << "no plain file dialog";
    ASSERT_FALSE(ui.SourceQuestions().empty());
    EXPECT_TRUE(ui.SourceQuestions()[0].Soubor);
    EXPECT_EQ(KlicIni(p.Klic), p.Ulozeno.empty() ? (FTabulky / p.Soubor).string() : p.Ulozeno);
  }
}

// The question for any table starts on the file chosen last, selected: "Vybrat" alone answers it.
TEST_F(SouborVyberuOkno, TheCadastreTableQuestionStartsOnTheFileChosenLast) {
  const fs::path katastry = Soubor("katastry.db");
  Soubor("P0110.DBF");
  {
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "TABProOprKuNa6", katastry.string());
    ini.Save();
  }
  test::TScriptedUi ui;
  ui.ShowSourcePicker();
  std::string vybrany;
  TKrokyVyberu okna({[&](TS_VyhlSoub1& o) {
    vybrany = o.Edit1->text().toStdString();
    ASSERT_NE(o.FileListBox1->currentItem(), nullptr);
    EXPECT_EQ(o.FileListBox1->currentItem()->text().toStdString(), "katastry.db");
    o.OKBtn->click();
  }}, TKrokyVyberu::TDalsi::Opustit);
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  w.show();
  w.Tlacitko("But6kuDoTab")->click();
  QApplication::processEvents();
  EXPECT_EQ(okna.Hotovo(), 1u);
  EXPECT_EQ(vybrany, katastry.string());
  ASSERT_EQ(ui.SourceQuestions().size(), 1u);
  EXPECT_EQ(ui.SourceQuestions()[0].Mask, "*.DBF;*.DB");
  EXPECT_EQ(KlicIni("TABProOprKuNa6"), katastry.string());
}

// The load of LHP 160 data with stand groups from P0110 looks for the table of each compartment in the
// picker: caption with the compartment, mask P0110.DBF; "Vybrat" on the table loads it.
TEST_F(SouborVyberuOkno, TheP0110SearchOfALoadAsksInThePicker) {
  const fs::path slozka = FProgram / "plan.2004";
  fs::create_directories(slozka);
  test::TLhp160UnitOptions o;
  o.Stands = 8;
  o.StandsPerCompartment = 4;
  o.Parts = {1};
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(slozka, o);
  const fs::path gis = FProgram / "gis";
  const fs::path p0110 = gis / "P0110.DBF";
  std::vector<db::TFieldDef> pole = {{"ODDELENI", db::TFieldType::Long, 0}};
  for (const char* s : {"DILEC", "POROST", "SKUPINA", "PLOCHA", "CISLO"}) pole.push_back({s, db::TFieldType::Alpha, 20});
  test::WriteTable(FSession, p0110, pole, 0,
                   {{db::TValue{std::int64_t{lhp.Compartments.front()}}, db::TValue{std::string("a")},
                     db::TValue{std::string("1")}, db::TValue{std::string("1/3")}, db::TValue{std::string("1")},
                     db::TValue{std::string("1")}}});
  std::ofstream(gis / "P0135.DBF") << "";
  fs::create_directories(FCil);
  stores::vuz::ZalozPrazdnouSadu98(FSession, FCil, FCil.parent_path() / "ZUD");
  {
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "TOPOL", p0110.string());
    ini.Save();
  }
  test::TScriptedUi ui;
  ui.ShowSourcePicker();
  std::vector<std::string> seznam;
  TKrokyVyberu okna({
      [&](TS_VyhlSoub1& okno) {   // the LHP 160 file
        NapisAVyber(okno, slozka.string());
        VyberSoubor(okno, lhp.Files.front());
      },
      [&](TS_VyhlSoub1& okno) { NapisAVyber(okno, FCil.string()); },   // the destination
      [&](TS_VyhlSoub1& okno) {   // the P0110 table of the first compartment
        seznam = Soubory(okno);
        VyberSoubor(okno, "P0110.DBF");
      },
  }, TKrokyVyberu::TDalsi::Opustit);
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  w.show();
  w.Tlacitko("ButzLHP160aEtaze")->click();
  QApplication::processEvents();
  ASSERT_GE(okna.Titulky().size(), 3u);
  EXPECT_EQ(okna.Titulky()[2], "Vyhledej P0110.DBF ve které je oddělení " + std::to_string(lhp.Compartments.front()) + " .");
  EXPECT_EQ(seznam, std::vector<std::string>{"P0110.DBF"});
  // The storey of the group P0110 merges into another keeps its old-form terrain type (D38) nowhere:
  // the merged group holds the other's, and the load names and counts it.
  const std::string oddeleni = std::to_string(lhp.Compartments.size());
  EXPECT_EQ(ui::LastStatus(), "Operace z věty LHP 160 do taxu 98 provedena. Převedeno oddělení: " + oddeleni +
                                  ". Nezapsané údaje etáží, pro které sklad VUZ nemá místo: 1. Načteno souborů: 1, "
                                  "oddělení: " + oddeleni + ".");
  EXPECT_EQ(fs::path(KlicIni("TOPOL")).parent_path(), gis);
}

}  // namespace dozizi::app::souborvyberu_okno_test
