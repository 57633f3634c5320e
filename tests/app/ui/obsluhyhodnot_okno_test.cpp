// The main window on screen: a click on each shown row of the value passes, division changes and table
// loads runs its pass over a VUZ 98 store, with scripted answers, to its end text in the status line.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>
#include <string>
#include <vector>

#include "passes/evidenceduz.h"
#include "app/hlavniokno.h"
#include "passes/hodnotyztabulky.h"
#include "passes/pruchody_testutil.h"
#include "passes/pruchodyhodnot.h"
#include "app/tabulkyvyvojare.h"
#include "app/ui/hlavniokno_qt.h"
#include "passes/zmenarozdeleni.h"
#include "support/programfolder.h"

namespace dozizi::app::obsluhyhodnot_okno_test {

namespace fs = std::filesystem;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

// Cell shorthands whose stored type goes with the column's type in the tables below: T for Alpha,
// C for Number, L for Long.
db::TValue T(const char* s) { return db::TValue{std::string(s)}; }
db::TValue C(double d) { return db::TValue{d}; }
db::TValue L(std::int64_t i) { return db::TValue{i}; }

// Adds to the pass fixture the source store and the input tables that the clicked rows ask for.
class ObsluhyHodnotOkno : public test_pruchody::TPruchodyTest {
 protected:
  // Compartment 1: stands a/1 and a/2, group 1a in cadastre 600001 and 600002, storey 1 of age 40 with
  // one spruce row.
  void Zdroj() {
    // The callback fills in each stand as it is built. The stand number completes the cadastre
    // code, so stand 1 gets 600001 and stand 2 gets 600002. Taking group 0 relies on every stand
    // in the list having its one group, 1a.
    Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}, {"a", "2", "11", {"1a"}}}}}, [](model::TOddeleni&, model::TPorost& p) {
      auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(0));
      s->SetPropertyStringByName("KU_KOD", "60000" + common::BezMezer(p.GetPOR()));
      s->SetPropertyStringByName("PSK_P", "1.5");
      model::TEtaz* e = model::test::PridejEtaz(*s, "1");
      e->SetPropertyStringByName("VEK", "40");
      e->SetPropertyStringByName("ZAKM", "8");
      model::test::PridejDrevinu(*e, "SM")->SetPropertyStringByName("ZAST", "100");
    });
  }
  // Writes the table under the program folder and returns its full path, which the test later
  // gives as the answer to a file question.
  fs::path Tabulka(const char* soubor, std::vector<db::TFieldDef> pole, const std::vector<std::vector<db::TValue>>& radky) {
    const fs::path cesta = FProgram / "tabulky" / soubor;
    test::WriteTable(FSession, cesta, std::move(pole), 0, radky);
    return cesta;
  }
};

// Builds one input table or folder for each row that needs one, then clicks the rows one after
// another in a single window. Every click reads the same source store and writes to a destination
// of its own, so the results can be compared separately at the end.
TEST_F(ObsluhyHodnotOkno, ClickOnEachRowRunsItsPassToItsEndText) {
  Zdroj();
  const db::TFieldDef a{"", db::TFieldType::Alpha, 20};
  // Copies the 20-character Alpha field and changes only its name.
  const auto A = [&a](const char* jmeno) { db::TFieldDef f = a; f.Name = jmeno; return f; };
  const db::TFieldDef plocha{"PLOCHA", db::TFieldType::Number, 0};
  // Only a new compartment number is given, so 1/a/1/1a is expected to come out as 5/a/1/1a.
  const fs::path skupiny = Tabulka("SKUPINY.DBF", {A("ODDELENI"), A("DILEC"), A("POROST"), A("SKUPINA"), plocha, A("NOddeleni"), A("CISLO")},
                                   {{T("1"), T("a"), T("1"), T("1a"), C(1.0), T("5"), T("1")}});
  // This table also renumbers the division and the stand, and its group is left blank: 1/a/2
  // becomes 6/b/4 with the group still named 1a.
  const fs::path porosty =
      Tabulka("POROSTY.DBF", {A("ODDELENI"), A("DILEC"), A("POROST"), A("SKUPINA"), plocha, A("NOddeleni"), A("NDILEC"), A("NPOROST"), A("CISLO")},
              {{T("1"), T("a"), T("2"), T(""), C(1.0), T("6"), T("b"), T("4"), T("1")}});
  // ZAKM is 9 here against 8 in the source store.
  const fs::path hodnoty = Tabulka("HODNOTY.DBF", {A("ODDELENI"), A("DILEC"), A("POROST"), A("SKUPINA"), A("ETAZ"), A("ZAKM")},
                                   {{T("1"), T("a"), T("1"), T("1a"), T("1"), T("9")}});
  const fs::path evidence = FProgram / "evidence";
  const std::vector<db::TFieldDef> sloupceEvidence{A("ODDELENI"), A("DILEC"), A("PorSkup"), A("Etaz"),
                                                   {"LHE_Plocha", db::TFieldType::Number, 0}, A("LHE_Drev"),
                                                   {"LHE_Mnoz", db::TFieldType::Number, 0}, A("LHE_druh_tez"),
                                                   {"LHE_Podvyk", db::TFieldType::Number, 0}};
  // The row asks for a folder, not a file, so every table name in the list has to exist there; all
  // get the same columns and the same row.
  for (const char* soubor : kTabulkyEvidence)
    test::WriteTable(FSession, evidence / soubor, sloupceEvidence, 0,
                     {{T("1"), T("a"), T("1a"), T("1"), C(0.5), T("SM"), C(12.0), T("1"), C(700.0)}});
  const fs::path texty =
      Tabulka("TEXTY.DB", {{"ODD", db::TFieldType::Long}, A("DIL"), A("POR"), {"POR_TEXT_string", db::TFieldType::Alpha, 80}},
              {{L(1), T("a"), T("1"), T("Smrková tyčovina")}});
  // This table and the next list cadastre 600001 only, which leaves stand 2's 600002 without an
  // entry.
  const fs::path olh = Tabulka("OLH.DB", {{"KU_KOD", db::TFieldType::Long}, A("OLH")}, {{L(600001), T("17")}});
  const fs::path maj =
      Tabulka("MAJ.DB", {{"KU_KOD", db::TFieldType::Long}, A("CISLO_TEL"), A("MAJ_KOD")}, {{L(600001), T("0"), T("M1")}});

  // The kind of question a pass asks besides the two folder questions common to all rows.
  enum class Q { Zadna, Soubor, Slozka, Text };
  struct TKlik {
    const char* Ovladac;
    Q Otazka;
    std::string Titulek;
    std::string Odpoved;
  };
  const TKlik kliky[] = {
      {"Button11", Q::Soubor, kTitulekSouboruRozdeleni, skupiny.string()},
      {"ButDoplnProbir", Q::Zadna, "", ""},
      {"Button16", Q::Soubor, TitulekTabulkyVyvojare(TTabulkaVyvojare::TextyPorostu), texty.string()},
      {"ButDalsiLT", Q::Zadna, "", ""},
      {"ButNactTab", Q::Soubor, kTitulekSouboruHodnot, hodnoty.string()},
      {"Button10", Q::Soubor, kTitulekSouboruRozdeleni, porosty.string()},
      {"ButNacEvid", Q::Slozka, kTitulekAdresareEvidence, evidence.string()},
      {"Button23", Q::Text, kOtazkaPostarseni, "5"},
      {"ButDopMZDSpec", Q::Zadna, "", ""},
      {"ButUprProb", Q::Zadna, "", ""},
      {"Button26", Q::Soubor, TitulekTabulkyVyvojare(TTabulkaVyvojare::OLHDleKatastru), olh.string()},
      {"Button27", Q::Soubor, TitulekTabulkyVyvojare(TTabulkaVyvojare::MAJ_KODDleKatastru), maj.string()},
  };

  THlavniOkno okno;
  TFDozizi_hl w(okno);
  w.show();
  for (const TKlik& k : kliky) {
    SCOPED_TRACE(k.Ovladac);
    // The expected end text is read from the board's own table, so this test holds no second copy
    // of it.
    const TRadekDesky* radek = RadekDesky(k.Ovladac);
    ASSERT_NE(radek, nullptr);
    QPushButton* b = w.Tlacitko(k.Ovladac);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    // Clicking a disabled button does nothing, so without this check the failure would show up
    // only as unanswered questions.
    ASSERT_TRUE(b->isEnabled());
    // The name carries the button, for example cil_Button11, and the checks after the loop find
    // the results by it.
    const fs::path cil = FProgram / "LES" / (std::string("cil_") + k.Ovladac);
    fs::create_directories(cil);
    // A new script for each row keeps the questions of one pass from mixing with those of the
    // next.
    test::TScriptedUi ui;
    // The row's own question is queued ahead of the source and destination folders.
    switch (k.Otazka) {
      case Q::Zadna: break;
      case Q::Soubor: ui.ExpectFile(k.Titulek, k.Odpoved); break;
      case Q::Slozka: ui.ExpectFolder(k.Titulek, k.Odpoved); break;
      case Q::Text: ui.ExpectText(k.Titulek, k.Odpoved); break;
    }
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, cil.string());
    b->click();
    EXPECT_TRUE(ui.AllAnswered());
    // The local variable ui does not get in the way here, since a name before :: is looked up only
    // among namespaces and types.
    EXPECT_EQ(ui::LastStatus(), radek->KoncovyText);
    EXPECT_FALSE(Obsah(cil).empty());
  }
  // The division changes built their new compartments; the owners' fill showed the memo.
  EXPECT_EQ(Obsah(FProgram / "LES" / "cil_Button11"), (std::multiset<std::string>{"5/a/1/1a"}));
  // Comparing the whole multiset also shows that nothing but the renumbered group was written.
  EXPECT_EQ(Obsah(FProgram / "LES" / "cil_Button10"), (std::multiset<std::string>{"6/b/4/1a"}));
  EXPECT_TRUE(w.Memo1()->isVisible());
  // 600002 is the cadastre that neither owner table covers.
  EXPECT_NE(w.Memo1()->toPlainText().toStdString().find("ku_kod=600002"), std::string::npos);
}

// The window's handlers that no control fires get no button, though the board runs them.
TEST_F(ObsluhyHodnotOkno, HandlersWithoutAControlHaveNoButton) {
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  for (const TRadekDesky& r : ObsluhyBezOvladace()) {
    SCOPED_TRACE(r.Ovladac);
    EXPECT_EQ(w.Tlacitko(r.Ovladac), nullptr);
    // Searching the child widgets by object name as well catches a button that Tlacitko would not
    // report.
    EXPECT_EQ(w.findChild<QPushButton*>(QString::fromUtf8(r.Ovladac)), nullptr);
  }
  // The board knows the handler and has it enabled, even though the window offers nothing to
  // click.
  EXPECT_TRUE(okno.Deska().JePovolen("poipwoeriqwoe1Click"));
}

// A pass that does not run through leaves the failure text in the status line, not its end text.
TEST_F(ObsluhyHodnotOkno, CancelledPassLeavesTheFailureTextInTheStatusLine) {
  Zdroj();
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  w.show();
  // Neither row has a question of its own, so the source folder is the first thing asked.
  for (const char* ovladac : {"ButDalsiLT", "ButDoplnProbir"}) {
    SCOPED_TRACE(ovladac);
    test::TScriptedUi ui;
    // An empty answer cancels the question. No destination is scripted, because the pass should
    // stop before asking for it.
    ui.ExpectFolder(kOtazkaZdrojeV, std::nullopt);
    w.Tlacitko(ovladac)->click();
    EXPECT_TRUE(ui.AllAnswered());
    // rfind from position 0 matches only at the start, so further text may follow the failure
    // sentence.
    EXPECT_EQ(ui::LastStatus().rfind("Operace neproběhla do konce.", 0), 0u) << ui::LastStatus();
  }
}

}  // namespace dozizi::app::obsluhyhodnot_okno_test
