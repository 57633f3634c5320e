// The dialogs of the selection commands on screen: the criteria dialog opens with "*" in its 24 inputs
// and hands the typed texts to the selection as typed, the class dialog closed at once answers class 1,
// and the condition dialog hands its five texts over only when confirmed.
#include "app/ui/vyberydialogy_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "passes/pruchodyvyberu.h"
#include "support/scripted_ui.h"

namespace dozizi::app::vyberydialogy_qt_test {

class DialogyVyberuQt : public ::testing::Test {
 protected:
  void TearDown() override { ZobrazeniDialoguVyberu() = {}; }
};

QString TextVstupu(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return qobject_cast<QLineEdit*>(w)->text();
}

TEST_F(DialogyVyberuQt, CriteriaDialogShowsStarsAndHandsOverTheTextsAsTyped) {
  test::TScriptedUi ui;
  TS_UrOkr dialog;
  TS_UrOkrQt okno(dialog);
  okno.show();
  QApplication::processEvents();
  EXPECT_EQ(okno.windowTitle().toStdString(), "Výběr porostů podle kritérií");
  EXPECT_EQ(okno.OKBtn()->text().toStdString(), "Vybrat");
  EXPECT_EQ(okno.CancelBtn()->text().toStdString(), "Opustit");
  int vstupu = 0;
  for (const TKriteriumDialogu& k : KriteriaDialogu()) {
    if (!k.Text) continue;
    QWidget* w = okno.Vstup(k.Ovladac);
    ASSERT_NE(w, nullptr) << k.Ovladac;
    EXPECT_EQ(TextVstupu(w).toStdString(), "*") << k.Ovladac;
    ++vstupu;
  }
  EXPECT_EQ(vstupu, kPocetTextuKriterii);
  ASSERT_NE(okno.ChVybiratEVL(), nullptr);
  EXPECT_FALSE(okno.ChVybiratEVL()->isChecked());

  // A district with a blank inside reaches the pass as typed; a combo box takes one of its items.
  qobject_cast<QLineEdit*>(okno.Vstup("Ed_ORG_UR2"))->setText(QString::fromUtf8("12 3"));
  auto* majitele = qobject_cast<QComboBox*>(okno.Vstup("CombMajitele3ha"));
  ASSERT_NE(majitele, nullptr);
  majitele->setCurrentIndex(1);
  okno.ChVybiratEVL()->click();
  okno.OKBtn()->click();
  EXPECT_TRUE(dialog.vybrano);
  const model::batch::TKriteriaVyberu k = dialog.Kriteria();
  EXPECT_EQ(k.OrgUroven2, "12 3");
  EXPECT_EQ(k.Majitele3ha, "Nad 3 ha");
  EXPECT_EQ(k.KU_KOD, "*");
  EXPECT_TRUE(k.EVL_PO_Zvlst55_56);
  EXPECT_TRUE(ui.AllAnswered());
}

TEST_F(DialogyVyberuQt, InstalledDialogsAnswerTheCommands) {
  test::TScriptedUi ui;
  QWidget rodic;
  InstalujDialogyVyberu(&rodic);

  // "Opustit" selects nothing, "Vybrat" hands the texts over.
  for (const bool vybrat : {false, true}) {
    QTimer::singleShot(0, [vybrat] {
      auto* okno = dynamic_cast<TS_UrOkrQt*>(QApplication::activeModalWidget());
      ASSERT_NE(okno, nullptr);
      qobject_cast<QLineEdit*>(okno->Vstup("Ed_OLH"))->setText("7");
      (vybrat ? okno->OKBtn() : okno->CancelBtn())->click();
    });
    const auto k = ZeptejSeNaKriteria();
    ASSERT_EQ(k.has_value(), vybrat);
    if (k) {
      EXPECT_EQ(k->OLH, "7");
    }
  }

  // The class dialog closed at once answers class 1; a chosen item answers its class.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(ZeptejSeNaTridu(false), 1);
  QTimer::singleShot(0, [] {
    auto* okno = dynamic_cast<TFSPTirbekVybQt*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    EXPECT_EQ(okno->Polozka(3)->text().toStdString(), "vyber jen listnáče");
    okno->Polozka(2)->click();
    okno->close();
  });
  EXPECT_EQ(ZeptejSeNaTridu(true), 3);

  // The condition: "Storno" gives nothing, "OK" the five texts as typed (blanks kept for the judge).
  for (const bool ok : {false, true}) {
    QTimer::singleShot(0, [ok] {
      auto* okno = dynamic_cast<TFSP_PodmUprQt*>(QApplication::activeModalWidget());
      ASSERT_NE(okno, nullptr);
      okno->EdNahrazovany()->setText("   ");
      okno->EdCimNahradit()->setText("x");
      (ok ? okno->ButOK() : okno->ButStor())->click();
    });
    const auto t = ZeptejSeNaPodminku();
    ASSERT_EQ(t.has_value(), ok);
    if (!t) continue;
    EXPECT_EQ(t->Nahrazovany, "   ");
    EXPECT_EQ(t->CimNahradit, "x");
    EXPECT_EQ(PosudTextyPodminky(*t).Druh, TDruhUpravy::Odmitnuto);
  }
  EXPECT_TRUE(ui.AllAnswered());
}

TEST_F(DialogyVyberuQt, WithoutInstalledDialogsNothingIsChosen) {
  EXPECT_FALSE(ZeptejSeNaKriteria());
  EXPECT_EQ(ZeptejSeNaTridu(false), 1);
  EXPECT_FALSE(ZeptejSeNaPodminku());
}

// Each dialog says in its caption what it asks, never the name of its form; in the class dialog
// Return confirms the chosen item as closing the window does.
TEST_F(DialogyVyberuQt, EachDialogSaysWhatItAsksAndReturnConfirmsTheClass) {
  TS_UrOkr kriteria;
  TS_UrOkrQt oknoKriterii(kriteria);
  TFSP_PodmUpr podminka;
  TFSP_PodmUprQt oknoPodminky(podminka);
  TFSPTirbekVyb tridy;
  TFSPTirbekVybQt oknoTrid(tridy);
  TFSPTirbekVyb dreviny;
  dreviny.PrepisNaDreviny();
  TFSPTirbekVybQt oknoDrevin(dreviny);
  const std::pair<QDialog*, const char*> okna[] = {{&oknoKriterii, "Výběr porostů podle kritérií"},
                                                   {&oknoPodminky, "Úpravy podle podmínky"},
                                                   {&oknoTrid, "Výběr dle vlád. nařízení MZD: zvolte třídu"},
                                                   {&oknoDrevin, "Výběr dle dřevin: zvolte výběr"}};
  for (const auto& [okno, titulek] : okna) {
    EXPECT_EQ(okno->windowTitle().toStdString(), titulek);
    EXPECT_NE(okno->windowTitle(), okno->objectName());
  }

  ASSERT_NE(oknoDrevin.ButOK(), nullptr);
  EXPECT_TRUE(oknoDrevin.ButOK()->isDefault());
  oknoDrevin.show();
  QApplication::processEvents();
  oknoDrevin.Polozka(2)->click();
  oknoDrevin.Polozka(2)->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(oknoDrevin.Polozka(2), &enter);
  EXPECT_FALSE(oknoDrevin.isVisible());
  EXPECT_EQ(oknoDrevin.result(), QDialog::Accepted);
  EXPECT_EQ(dreviny.Volba(), 3);
}

}  // namespace dozizi::app::vyberydialogy_qt_test
