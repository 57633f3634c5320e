// The board's rows of the value passes, division changes and table loads, run through the main window
// over real VUZ 98 stores: the developer tables asked for and read, the memo of the owners' fill, the
// hidden rows, and every row's failure text when its first question is cancelled or its pass fails.
#include "app/obsluhyhodnot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "passes/evidenceduz.h"
#include "app/hlavniokno.h"
#include "passes/hodnotyztabulky.h"
#include "passes/pruchodyhodnot.h"
#include "app/tabulkyvyvojare.h"
#include "passes/zmenarozdeleni.h"
#include "model/batch/ramec.h"
#include "passes/pruchody_testutil.h"
#include "support/programfolder.h"

namespace dozizi::app::obsluhyhodnot_test {

namespace fs = std::filesystem;
using model::TOddeleni;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

// Only the start of a failure text is fixed here. Tests look for it with rfind(kNeprobehla, 0) ==
// 0, which holds only when the text begins with it, so whatever reason follows may vary without
// breaking them.
constexpr const char* kNeprobehla = "Operace neproběhla do konce.";

// Fixture that drives the commands as a user would: a test scripts the answers to the questions,
// runs a handler by name through the board of FOkno, then checks the result, the texts caught in
// FTexty and the contents of the destination store. The source and destination folders, FZdroj and
// FCil, come from the base class, as do Sklad and Obsah, which write a store and list what it
// holds.
class ObsluhyHodnot : public test_pruchody::TPruchodyTest {
 protected:
  // The base class is set up first, and the window is shown before the output is redirected.
  // FTexty therefore holds only what the board writes from that point on, which lets tests compare
  // the whole vector with a single end text.
  void SetUp() override {
    TPruchodyTest::SetUp();
    FOkno.Zobrazeni();
    FOkno.Deska().NastavVystup([this](const std::string& t, TZpusobTextu) { FTexty.push_back(t); });
  }

  // Compartment 1 with stands a/1, a/2 and a/3, each with group 1a in cadastre 600001, 600002 and
  // 600003; every group has storey 1 with one spruce row.
  void ZdrojSKatastry() {
    // The callback runs for the stands as the store is built and derives the cadastre from the
    // stand's own number: stand "2" gives "60000" + "2" = "600002". Blanks are stripped first,
    // because a padded number would end up inside the code. The scheme gives six digits only while
    // stand numbers have one digit.
    Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}, {"a", "2", "11", {"1a"}}, {"a", "3", "11", {"1a"}}}}},
          [](TOddeleni&, model::TPorost& p) {
            for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) {
              // The list hands its items out by a more general type, so the cast relies on this
              // list holding nothing but groups.
              auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i));
              s->SetPropertyStringByName("KU_KOD", "60000" + common::BezMezer(p.GetPOR()));
              s->SetPropertyStringByName("PSK_P", "1.5");
              // The group gets a complete branch below it, a storey with an age and one species
              // row, so that passes working on storeys or species have something to process and
              // not just empty groups.
              model::TEtaz* e = model::test::PridejEtaz(*s, "1");
              e->SetPropertyStringByName("VEK", "40");
              model::test::PridejDrevinu(*e, "SM")->SetPropertyStringByName("ZAST", "100");
            }
          });
    // The destination is created as an empty folder. The cancellation test relies on both facts:
    // fs::is_empty throws for a path that does not exist, and an empty folder at the end shows
    // that nothing was written.
    fs::create_directories(FCil);
  }

  // Writes a table under the program folder and returns its path, ready to be given as the answer
  // to a file question. Values in a row must follow the order of `pole`. Inside the fixture this
  // name hides the program's own function, which is why the tests further down write
  // app::TabulkaVyvojare when they mean that one.
  fs::path TabulkaVyvojare(const char* soubor, std::vector<db::TFieldDef> pole,
                           const std::vector<std::vector<db::TValue>>& radky) {
    const fs::path cesta = FProgram / "vyvojar" / soubor;
    test::WriteTable(FSession, cesta, std::move(pole), 0, radky);
    return cesta;
  }

  // A stand property of every stand of the store, by "dil/por".
  std::map<std::string, std::string> PorostyCile(const char* vlastnost) {
    // The key leaves out the compartment number, so a later compartment with the same "a/1" would
    // overwrite the earlier one. Use it only on stores with one compartment, such as the one
    // ZdrojSKatastry builds.
    std::map<std::string, std::string> out;
    ProOddeleni(FCil, [&](TOddeleni& o) {
      model::batch::ProPorosty(o, [&](model::TPorost& p) {
        out[p.OwnerDilec()->GetDIL() + "/" + p.GetPOR()] = p.GetPropertyStringByName(vlastnost);
      });
    });
    return out;
  }

  // The window lives as long as the test, so state such as its memo carries over from one command
  // to the next within a test.
  THlavniOkno FOkno;
  // The board's texts in the order written. They pile up over a test, so a loop that runs several
  // commands and checks the texts clears this before each run.
  std::vector<std::string> FTexty;
};

// The cadastre stands on the group while the manager is read back from the stand, so the pass has
// to carry the value up one level. The table lists 600002 before 600001 on purpose: matching by
// row position instead of by cadastre would give a/1 the value 23 instead of 17.
TEST_F(ObsluhyHodnot, ManagersByCadastreFillEveryStandFromThePickedTable) {
  ZdrojSKatastry();
  const fs::path t = TabulkaVyvojare("OLH.DB", {{"KU_KOD", db::TFieldType::Long}, {"OLH", db::TFieldType::Alpha, 10}},
                                     {{db::TValue{std::int64_t{600002}}, db::TValue{std::string("23")}},
                                      {db::TValue{std::int64_t{600001}}, db::TValue{std::string("17")}}});
  test::TScriptedUi ui;
  ui.ExpectFile(TitulekTabulkyVyvojare(TTabulkaVyvojare::OLHDleKatastru), t.string())
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string());
  EXPECT_EQ(FOkno.Deska().Spust("Button26"), TDeska::TBeh::Provedeno);
  EXPECT_EQ(FTexty, (std::vector<std::string>{"Z taxu do taxu DoplnOLHDleKatastru ukončeno."}));
  // 600003 is not in the table: its stand has no manager.
  EXPECT_EQ(PorostyCile("OLH_98"), (std::map<std::string, std::string>{{"a/1", "17"}, {"a/2", "23"}, {"a/3", "0"}}));
}

TEST_F(ObsluhyHodnot, OwnersByCadastreShowTheMemoWithTheStandsNotFound) {
  ZdrojSKatastry();
  // Cadastre 600001 has two rows, and the one with CISLO_TEL 7 comes first. The stands must take
  // the row with 0, so a/1 gets M1; a search by cadastre alone that stopped at the first hit would
  // give M17. Cadastre 600003 is left out so that a/3 ends up in the memo.
  const fs::path t = TabulkaVyvojare(
      "MAJ.DB",
      {{"KU_KOD", db::TFieldType::Long}, {"CISLO_TEL", db::TFieldType::Alpha, 10}, {"MAJ_KOD", db::TFieldType::Alpha, 10}},
      {{db::TValue{std::int64_t{600002}}, db::TValue{std::string("0")}, db::TValue{std::string("M2")}},
       {db::TValue{std::int64_t{600001}}, db::TValue{std::string("7")}, db::TValue{std::string("M17")}},
       {db::TValue{std::int64_t{600001}}, db::TValue{std::string("0")}, db::TValue{std::string("M1")}}});
  test::TScriptedUi ui;
  ui.ExpectFile(TitulekTabulkyVyvojare(TTabulkaVyvojare::MAJ_KODDleKatastru), t.string())
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string());
  EXPECT_EQ(FOkno.Deska().Spust("Button27"), TDeska::TBeh::Provedeno);
  // Button26 ends with the same text, so this line does not tell the two passes apart; the MAJ_KOD
  // values below do.
  EXPECT_EQ(FTexty, (std::vector<std::string>{"Z taxu do taxu DoplnOLHDleKatastru ukončeno."}));
  const auto majitele = PorostyCile("MAJ_KOD");
  EXPECT_EQ(majitele.at("a/1"), "M1");
  EXPECT_EQ(majitele.at("a/2"), "M2");
  EXPECT_TRUE(FOkno.Memo1Zobrazeno);
  // One line means that only a/3 was reported. The check has to be an ASSERT because the next line
  // reads element 0.
  ASSERT_EQ(FOkno.Memo1.size(), 1u);
  EXPECT_NE(FOkno.Memo1[0].find("ku_kod=600003 LV=\"0\" jsem nenašel v tabulce"), std::string::npos) << FOkno.Memo1[0];
}

TEST_F(ObsluhyHodnot, StandTextsComeFromTheTableByDesignation) {
  ZdrojSKatastry();
  // The rows are keyed by ODD, DIL and POR and stand in the opposite order to the stands. With a
  // match by position the two texts would be swapped: a/1 would hold "Smrková tyčovina" instead of
  // "Bukový porost".
  const fs::path t = TabulkaVyvojare("TEXTY.DB",
                                     {{"ODD", db::TFieldType::Long},
                                      {"DIL", db::TFieldType::Alpha, 5},
                                      {"POR", db::TFieldType::Alpha, 5},
                                      {"POR_TEXT_string", db::TFieldType::Alpha, 80}},
                                     {{db::TValue{std::int64_t{1}}, db::TValue{std::string("a")},
                                       db::TValue{std::string("2")}, db::TValue{std::string("Smrková tyčovina")}},
                                      {db::TValue{std::int64_t{1}}, db::TValue{std::string("a")},
                                       db::TValue{std::string("1")}, db::TValue{std::string("Bukový porost")}}});
  test::TScriptedUi ui;
  ui.ExpectFile(TitulekTabulkyVyvojare(TTabulkaVyvojare::TextyPorostu), t.string())
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string());
  EXPECT_EQ(FOkno.Deska().Spust("Button16"), TDeska::TBeh::Provedeno);
  EXPECT_EQ(FTexty, (std::vector<std::string>{"Z taxu do taxu TV dle Jurvy ukončeno."}));
  // The property is searched for the text and not compared whole, so the test does not depend on
  // what else it may hold around the text.
  const auto texty = PorostyCile("POR_TEXT_Vse");
  EXPECT_NE(texty.at("a/1").find("Bukový porost"), std::string::npos);
  EXPECT_NE(texty.at("a/2").find("Smrková tyčovina"), std::string::npos);
}

TEST_F(ObsluhyHodnot, TableWithoutTheColumnsThePassReadsEndsTheCommandBeforeAnyStore) {
  ZdrojSKatastry();
  // The cadastre column is called KATASTR here, so KU_KOD is missing, and the table has no rows.
  // The failure can thus come only from checking the columns, not from a value. No folder question
  // is scripted, since the command must end before it asks for a store.
  const fs::path t = TabulkaVyvojare("OLH.DB", {{"KATASTR", db::TFieldType::Long}, {"OLH", db::TFieldType::Alpha, 10}}, {});
  test::TScriptedUi ui;
  ui.ExpectFile(TitulekTabulkyVyvojare(TTabulkaVyvojare::OLHDleKatastru), t.string()).ExpectMessage("chybí sloupec KU_KOD");
  EXPECT_EQ(FOkno.Deska().Spust("Button26"), TDeska::TBeh::Selhalo);
  ASSERT_EQ(FTexty.size(), 1u);
  EXPECT_EQ(FTexty[0].rfind(kNeprobehla, 0), 0u) << FTexty[0];
  EXPECT_TRUE(ui.AllAnswered());
}

// The hidden rows and the two handlers without a control run their passes to their end texts.
TEST_F(ObsluhyHodnot, HiddenRowsAndTheHandlerWithoutAControlRunToTheirEndTexts) {
  ZdrojSKatastry();
  const fs::path rozdeleni = FProgram / "ROZD.DBF";
  // One row moves stand 1/a/1 to compartment 4 and also names a new DILEC "b" and POROST "3".
  // These differ from the old marks so that the check at the end of the test can tell whether the
  // move used them.
  test::WriteTable(FSession, rozdeleni,
                   {{"ODDELENI", db::TFieldType::Alpha, 5}, {"DILEC", db::TFieldType::Alpha, 5},
                    {"POROST", db::TFieldType::Alpha, 5}, {"PLOCHA", db::TFieldType::Number, 0},
                    {"NOddeleni", db::TFieldType::Alpha, 5}, {"NDILEC", db::TFieldType::Alpha, 5},
                    {"NPOROST", db::TFieldType::Alpha, 5}},
                   0,
                   {{db::TValue{std::string("1")}, db::TValue{std::string("a")}, db::TValue{std::string("1")},
                     db::TValue{1.0}, db::TValue{std::string("4")}, db::TValue{std::string("b")},
                     db::TValue{std::string("3")}}});
  struct TRadek {
    const char* Ovladac;
    const char* Konec;
  };
  for (const TRadek r : {TRadek{"ButDopMZD", "Doplnění MZD ukončeno."}, TRadek{"Button14", "Z taxu98 do taxu98 ukončeno."},
                         TRadek{"poipwoeriqwoe1Click", "Z taxu do taxu přesouvání porostů ukončeno ."},
                         TRadek{"ButNovRozdClick", "Z taxu98 do taxu98 ukončeno."}}) {
    SCOPED_TRACE(r.Ovladac);
    FTexty.clear();
    // Each handler writes into a destination of its own, so the result of one run cannot affect
    // the next and the moved stand can be inspected after the loop.
    const fs::path cil = FProgram / "LES" / (std::string("cil_") + r.Ovladac);
    fs::create_directories(cil);
    test::TScriptedUi ui;
    // Of the four handlers only this one needs the division table, and it asks for it before the
    // two stores.
    if (std::string(r.Ovladac) == "poipwoeriqwoe1Click") ui.ExpectFile(kTitulekSouboruRozdeleni, rozdeleni.string());
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, cil.string());
    EXPECT_EQ(FOkno.Deska().Spust(r.Ovladac), TDeska::TBeh::Provedeno);
    EXPECT_EQ(FTexty, (std::vector<std::string>{r.Konec}));
    EXPECT_TRUE(ui.AllAnswered());
  }
  // The moved stand kept its old marks in its new compartment.
  FCil = FProgram / "LES" / "cil_poipwoeriqwoe1Click";
  // Traced from the table row: NOddeleni 4 replaces compartment 1, while "b" and "3" are not
  // applied, which gives 4/a/1 with its group 1a. Stands a/2 and a/3 have no row in the table and
  // are absent from the result.
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"4/a/1/1a"}));
}

// Each row's first question cancelled: the command fails, writes the failure text (not its end
// text), and asks nothing further.
TEST_F(ObsluhyHodnot, EveryRowCancelledAtItsFirstQuestionWritesTheFailureText) {
  ZdrojSKatastry();
  // The kind of dialog a command opens first. It decides which expectation is scripted in the
  // switch below.
  enum class Q { Slozka, Soubor, Text };
  struct TPripad {
    const char* Ovladac;
    Q Otazka;
    std::string Titulek;
  };
  // Handler, kind of its first question and that question's title. If a command's order of
  // questions changes, its line here must change with it. Handlers that start with a table ask for
  // it before any store; the others start with a folder, or in one case with a text.
  const TPripad pripady[] = {
      {"Button11", Q::Soubor, kTitulekSouboruRozdeleni},
      {"Button10", Q::Soubor, kTitulekSouboruRozdeleni},
      {"poipwoeriqwoe1Click", Q::Soubor, kTitulekSouboruRozdeleni},
      {"ButDoplnProbir", Q::Slozka, kOtazkaZdrojeV},
      {"ButDopMZD", Q::Slozka, kOtazkaZdrojeV},
      {"Button14", Q::Slozka, kOtazkaZdrojeV},
      {"Button16", Q::Soubor, TitulekTabulkyVyvojare(TTabulkaVyvojare::TextyPorostu)},
      {"ButDalsiLT", Q::Slozka, kOtazkaZdrojeV},
      {"ButNactTab", Q::Soubor, kTitulekSouboruHodnot},
      {"ButNacEvid", Q::Slozka, kTitulekAdresareEvidence},
      {"Button23", Q::Text, kOtazkaPostarseni},
      {"ButDopMZDSpec", Q::Slozka, kOtazkaZdrojeV},
      {"ButUprProb", Q::Slozka, kOtazkaZdrojeV},
      {"Button26", Q::Soubor, TitulekTabulkyVyvojare(TTabulkaVyvojare::OLHDleKatastru)},
      {"Button27", Q::Soubor, TitulekTabulkyVyvojare(TTabulkaVyvojare::MAJ_KODDleKatastru)},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Ovladac);
    FTexty.clear();
    test::TScriptedUi ui;
    switch (p.Otazka) {
      case Q::Slozka: ui.ExpectFolder(p.Titulek, std::nullopt); break;
      case Q::Soubor: ui.ExpectFile(p.Titulek, std::nullopt); break;
      case Q::Text: ui.ExpectText(p.Titulek, std::nullopt); break;
    }
    EXPECT_EQ(FOkno.Deska().Spust(p.Ovladac), TDeska::TBeh::Selhalo);
    ASSERT_EQ(FTexty.size(), 1u);
    EXPECT_EQ(FTexty[0].rfind(kNeprobehla, 0), 0u) << FTexty[0];
    // The end text is taken from the board's own row, so it need not be repeated here. The pointer
    // is used unchecked: a handler added to the list must have a row on the board.
    EXPECT_NE(FTexty[0], RadekDesky(p.Ovladac)->KoncovyText);
    EXPECT_TRUE(ui.AllAnswered());
  }
  // All the runs share this folder, so one check after the loop covers them together.
  EXPECT_TRUE(fs::is_empty(FCil));
}

// The file question of the division changes and of the values load starts in the folder of the file
// chosen last for it; before any was chosen it names no folder, so that the question opens where every
// file question does (the home folder), never in the settings folder.
TEST_F(ObsluhyHodnot, FileQuestionsAskThePickerInTheFolderChosenLastElseOnDriveC) {
  const fs::path tabulky = FProgram / "tabulky";
  fs::create_directories(tabulky);
  struct TRadek {
    const char* Ovladac;
    const char* Klic;
    std::string Titulek;
  };
  // Button11 and Button10 share one settings key, so a file chosen for either is the starting
  // point for both; the values load keeps a key of its own.
  const TRadek radky[] = {{"Button11", "SouborRozdeleniNoveStare", kTitulekSouboruRozdeleni},
                          {"Button10", "SouborRozdeleniNoveStare", kTitulekSouboruRozdeleni},
                          {"ButNactTab", "SouborNacteniHodnot", kTitulekSouboruHodnot}};
  for (const TRadek& r : radky) {
    for (const bool zvoleno : {false, true}) {
      SCOPED_TRACE(std::string(r.Ovladac) + (zvoleno ? " after a choice" : " first"));
      {
        sys::TIniFile ini(FProgram / "xjq.ini");
        // The key is written in both turns, as an empty string when nothing was chosen, so that no
        // value from an earlier turn remains. ROZD.DBF is not created: only the folder part of the
        // stored path matters to the question.
        ini.WriteString("DATABASE", r.Klic, zvoleno ? (tabulky / "ROZD.DBF").string() : std::string());
        ini.Save();
      }
      test::TScriptedUi ui;
      ui.ExpectSource(r.Titulek, ui::kNicSeNevybralo);
      EXPECT_EQ(FOkno.Deska().Spust(r.Ovladac), TDeska::TBeh::Selhalo);
      // The data-source picker's file question, not the plain file dialog.
      EXPECT_TRUE(ui.FileStarts().empty());
      ASSERT_EQ(ui.SourceQuestions().size(), 1u);
      const ui::TSourceQuestion& q = ui.SourceQuestions()[0];
      EXPECT_TRUE(q.Soubor);
      EXPECT_EQ(q.Mask, "*.DBF;*.DB");
      EXPECT_FALSE(q.NewFolderButton);
      EXPECT_EQ(q.Start, zvoleno ? tabulky.string() : std::string("C:\\"));
    }
  }
}

// A pass that fails on its way (the destination named as the source) says so instead of its end text.
TEST_F(ObsluhyHodnot, PassRefusedOnItsWayWritesTheFailureText) {
  ZdrojSKatastry();
  // The source is listed before and after because it is also the destination here: a pass that
  // began writing before it was refused would change the very store it reads from.
  const auto predtim = Obsah(FZdroj);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FZdroj.string());
  EXPECT_EQ(FOkno.Deska().Spust("ButUprProb"), TDeska::TBeh::Selhalo);
  ASSERT_EQ(FTexty.size(), 1u);
  EXPECT_EQ(FTexty[0].rfind(kNeprobehla, 0), 0u) << FTexty[0];
  EXPECT_EQ(Obsah(FZdroj), predtim);
}

// The two table loads read their tables before any store is opened: a table that breaks the column
// rules, or an evidence folder without its tables, fail the command with no store asked for.
TEST_F(ObsluhyHodnot, TableLoadsThatCannotReadTheirTablesWriteTheFailureText) {
  const fs::path hodnoty = FProgram / "HODNOTY.DBF";
  // The table has ODDELENI and DILEC but no POROST, and no rows, so only the rule about required
  // columns can stop the load.
  test::WriteTable(FSession, hodnoty,
                   {{"ODDELENI", db::TFieldType::Alpha, 5}, {"DILEC", db::TFieldType::Alpha, 5},
                    {"ZAKM", db::TFieldType::Alpha, 5}},
                   0, {});
  const fs::path evidence = FProgram / "evidence";
  fs::create_directories(evidence);
  struct TPripad {
    const char* Ovladac;
    bool Soubor;
    std::string Titulek, Odpoved, Zprava;
  };
  // Both cases break at the first thing the user supplies: a file without a required column, and
  // an empty folder in which the first table reported as missing is LHE_MYT_TEZ. The expected
  // message ties the failure to that cause and not to some other error.
  for (const TPripad& p :
       {TPripad{"ButNactTab", true, kTitulekSouboruHodnot, hodnoty.string(), "Sloupec POROST musí být v tabulce uveden vždy."},
        TPripad{"ButNacEvid", false, kTitulekAdresareEvidence, evidence.string(), "LHE_MYT_TEZ"}}) {
    SCOPED_TRACE(p.Ovladac);
    FTexty.clear();
    test::TScriptedUi ui;
    if (p.Soubor) ui.ExpectFile(p.Titulek, p.Odpoved);
    else ui.ExpectFolder(p.Titulek, p.Odpoved);
    ui.ExpectMessage(p.Zprava);
    EXPECT_EQ(FOkno.Deska().Spust(p.Ovladac), TDeska::TBeh::Selhalo);
    ASSERT_EQ(FTexty.size(), 1u);
    EXPECT_EQ(FTexty[0].rfind(kNeprobehla, 0), 0u) << FTexty[0];
    EXPECT_TRUE(ui.AllAnswered());
  }
}

// The division change writes its new compartments into the destination as it goes; a stop after the
// first compartment fails the command and leaves the destination as it was.
TEST_F(ObsluhyHodnot, DivisionChangeStoppedLeavesTheDestinationAsItWas) {
  // The source has two compartments so that the pass can be stopped between them. The destination
  // starts with compartment 9, which is in neither the source nor the table, so the final
  // comparison notices lost contents as well as added ones.
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}});
  Sklad(FCil, {{9, {{"a", "1", "11", {"1a"}}}}});
  const fs::path t = FProgram / "ROZD.DBF";
  const auto a = [](const char* jmeno) { return db::TFieldDef{jmeno, db::TFieldType::Alpha, 10}; };
  // Both rows lead to the new compartment 5, from 1/a/1/1a and from 2/a/1/1a. Had the stopped pass
  // left its work behind, Obsah would list entries of compartment 5 that `predtim` does not have.
  test::WriteTable(FSession, t,
                   {a("ODDELENI"), a("DILEC"), a("POROST"), a("SKUPINA"), {"PLOCHA", db::TFieldType::Number, 0},
                    a("NOddeleni"), a("CISLO")},
                   0,
                   {{db::TValue{std::string("1")}, db::TValue{std::string("a")}, db::TValue{std::string("1")},
                     db::TValue{std::string("1a")}, db::TValue{1.0}, db::TValue{std::string("5")},
                     db::TValue{std::string("1")}},
                    {db::TValue{std::string("2")}, db::TValue{std::string("a")}, db::TValue{std::string("1")},
                     db::TValue{std::string("1a")}, db::TValue{1.0}, db::TValue{std::string("5")},
                     db::TValue{std::string("2")}}});
  const auto predtim = Obsah(FCil);
  test::TScriptedUi ui;
  // Deletion is agreed to wherever it is asked about, so the pass gets past its questions and is
  // interrupted during the work itself. A refusal there could end it earlier and prove nothing
  // about restoring the destination.
  ui.ExpectFile(kTitulekSouboruRozdeleni, t.string())
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectYesNoAll("Vymazat", ui::TAnswer::Yes)
      .StopAtStatus("načteno oddělení");
  EXPECT_EQ(FOkno.Deska().Spust("Button11"), TDeska::TBeh::Selhalo);
  ASSERT_EQ(FTexty.size(), 1u);
  EXPECT_EQ(FTexty[0].rfind(kNeprobehla, 0), 0u) << FTexty[0];
  EXPECT_EQ(Obsah(FCil), predtim);
}

// --- where the developer's tables are found

TEST_F(ObsluhyHodnot, DeveloperTableIsAskedForOnceRememberedAndAskedAgainWhenGone) {
  const fs::path prvni = TabulkaVyvojare("OLH1.DB", {{"KU_KOD", db::TFieldType::Long}}, {});
  const fs::path druha = TabulkaVyvojare("OLH2.DB", {{"KU_KOD", db::TFieldType::Long}}, {});
  const std::string titulek = TitulekTabulkyVyvojare(TTabulkaVyvojare::OLHDleKatastru);
  // Opens the settings file anew at every call, so it sees what was really saved to disk. The
  // default "<chybí>" keeps a missing key distinguishable from one stored empty.
  const auto ulozena = [this] {
    return sys::TIniFile(FProgram / "xjq.ini").ReadString("TABULKY", KlicTabulkyVyvojare(TTabulkaVyvojare::OLHDleKatastru),
                                                         "<chybí>");
  };
  {
    test::TScriptedUi ui;
    ui.ExpectFile(titulek, prvni.string());
    EXPECT_EQ(app::TabulkaVyvojare(TTabulkaVyvojare::OLHDleKatastru), prvni);
    EXPECT_EQ(ulozena(), prvni.string());
  }
  {
    test::TScriptedUi ui;   // remembered: nothing is asked
    // No question is scripted at this point, so the path has to come from the settings alone.
    EXPECT_EQ(app::TabulkaVyvojare(TTabulkaVyvojare::OLHDleKatastru), prvni);
    // Another table's setting is its own.
    ui.ExpectFile(TitulekTabulkyVyvojare(TTabulkaVyvojare::TextyPorostu), std::nullopt);
    EXPECT_EQ(app::TabulkaVyvojare(TTabulkaVyvojare::TextyPorostu), std::nullopt);
  }
  // The setting still names the deleted file. A remembered path counts only while its file exists,
  // so the question comes back and the new answer replaces the old one in the settings.
  fs::remove(prvni);
  {
    test::TScriptedUi ui;
    ui.ExpectFile(titulek, druha.string());
    EXPECT_EQ(app::TabulkaVyvojare(TTabulkaVyvojare::OLHDleKatastru), druha);
    EXPECT_EQ(ulozena(), druha.string());
  }
  // The same situation, but now the question is cancelled: the result is empty and the stale path
  // is not returned.
  fs::remove(druha);
  test::TScriptedUi ui;
  ui.ExpectFile(titulek, std::nullopt);
  EXPECT_EQ(app::TabulkaVyvojare(TTabulkaVyvojare::OLHDleKatastru), std::nullopt);
}

TEST_F(ObsluhyHodnot, DeveloperTableCancelledFailsTheCommandAndRunsNothing) {
  ZdrojSKatastry();
  for (const char* ovladac : {"Button16", "Button26", "Button27"}) {
    SCOPED_TRACE(ovladac);
    FTexty.clear();
    test::TScriptedUi ui;
    // A cancelled table is followed by a message, and nothing after it is scripted. The commands
    // must therefore stop here, before the question for the source store.
    ui.ExpectFile("Vyhledej tabulku", std::nullopt).ExpectMessage("Tabulka nebyla vybrána");
    EXPECT_EQ(FOkno.Deska().Spust(ovladac), TDeska::TBeh::Selhalo);
    ASSERT_EQ(FTexty.size(), 1u);
    EXPECT_EQ(FTexty[0].rfind(kNeprobehla, 0), 0u);
    EXPECT_TRUE(ui.AllAnswered());   // no store was asked for
    // A missing key and an empty value both read as "" here, so the check holds whether or not the
    // key was written, as long as no path was stored.
    EXPECT_EQ(sys::TIniFile(FProgram / "xjq.ini").ReadString("TABULKY", KlicTabulkyVyvojare(TTabulkaVyvojare::OLHDleKatastru), ""),
              "");
  }
}

}  // namespace dozizi::app::obsluhyhodnot_test
