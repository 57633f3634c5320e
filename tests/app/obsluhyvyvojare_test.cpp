// The board rows of the IDC emptying, the comparison, the texts from another source and the foreign
// stand table, run through the main window's board: what each installs, writes and leaves, on SQLite
// and real VUZ 98 stores.
#include "app/obsluhyvyvojare.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/hlavniokno.h"
#include "common/zobrtable.h"
#include "passes/porovnanizdroju.h"
#include "passes/textyzjinychdat.h"
#include "framework/world.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/program.h"
#include "passes/pruchody_testutil.h"
#include "support/programfolder.h"
#include "support/sqlstores.h"

namespace dozizi::app::obsluhyvyvojare_test {

namespace fs = std::filesystem;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

// Only the lookups are checked for these six rows: RadekDesky gives the row's fixed description
// and the window's board says whether a handler is installed. None of the six commands is started,
// so no dialog needs a scripted answer.
TEST(DeskaVyvojare, TheRowsRunTheirCommandsWithTheEndTextsOfTheBoard) {
  struct TRadek {
    const char* Ovladac;
    // Independent of the handler: ButSmazVse is expected not to be shown and yet to be enabled on
    // the board.
    bool Zobrazen;
    const char* KoncovyText;
    TZpusobTextu Zpusob;
  };
  THlavniOkno okno;
  for (const TRadek& r : {TRadek{"ButSmazVse", false, "Operace provedena", TZpusobTextu::A},
                          TRadek{"Button17", true, "Načtení popisů porostů z TLH textů provedeno", TZpusobTextu::C},
                          TRadek{"ButzLHP160aEtaze", true, "Operace z věty LHP 160 do taxu 98 provedena", TZpusobTextu::A},
                          TRadek{"ButSrovDat", true, "", TZpusobTextu::A},
                          TRadek{"ButNactext", true, "Texty doplněny", TZpusobTextu::C},
                          TRadek{"ButSlovensko", true, "", TZpusobTextu::Zadny}}) {
    SCOPED_TRACE(r.Ovladac);
    const TRadekDesky* radek = RadekDesky(r.Ovladac);
    // An assertion that ends the test, because the row is dereferenced just below; the rows after
    // a missing one are then not checked.
    ASSERT_NE(radek, nullptr);
    EXPECT_TRUE(okno.Deska().JePovolen(r.Ovladac));
    EXPECT_EQ(radek->Zobrazen, r.Zobrazen);
    EXPECT_STREQ(radek->KoncovyText, r.KoncovyText);
    EXPECT_EQ(radek->Zpusob, r.Zpusob);
  }
  // Rows without a routine stay without a handler.
  for (const char* ovladac : {"ButFreeDrev", "ButFreePor", "BuNovRozd"}) {
    EXPECT_FALSE(okno.Deska().JePovolen(ovladac)) << ovladac;
    // Nepovoleno means the command was never started, unlike Selhalo, which the tests below expect
    // from a command that started and did not finish.
    EXPECT_EQ(okno.Deska().Spust(ovladac), TDeska::TBeh::Nepovoleno);
  }
}

// --- "Smazat vše v IDC" on an SQLite IDC database named by the settings

class SmazVseIDC : public ::testing::Test {
 protected:
  // Puts two rows into LHC, so that a kept table (2) and an emptied one (0) give different counts.
  // The settings are saved here, before any test makes its window.
  void SetUp() override {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    test::VytvorSchemaIDC(d);
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (105, 1, 'Křtiny')");
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (106, 2, 'Adamov')");
    sys::TIniFile ini(FProgram / "Databaze.ini");
    // The alias LHP leads to the file through the SQLITE: prefix; the command finds the database
    // by its settings alone, as the fixture hands it no connection.
    ini.WriteString("Aliasy", "LHP", "SQLITE:" + FIdc.string());
    ini.Save();
  }
  // Opens a connection of its own for each count, straight to the file and not through the alias,
  // so the result does not depend on the command's connection or on a test that changes the
  // settings.
  std::int64_t RadkuLHC() {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    return d.Query("select count(*) as N from LHC").AsInteger(0, "N");
  }

  test::TTestFolder FProgram;
  // Built from FProgram, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  fs::path FIdc = FProgram / "idc.sqlite";
};

TEST_F(SmazVseIDC, AnsweredYesEmptiesEveryTableAndNoKeepsThem) {
  // Both rounds share one database, so the refusal has to come first: "no" leaves 2 rows, then
  // "yes" leaves 0. In the opposite order the refusal would find the table already empty and the
  // count of 2 would fail.
  for (const bool ano : {false, true}) {
    SCOPED_TRACE(ano ? "yes" : "no");
    test::TScriptedUi ui;
    ui.ExpectYesNo("Budou smazána data všech LHC v IDC", ano);
    THlavniOkno okno;
    okno.Zobrazeni();
    std::vector<std::string> konce;
    okno.Deska().NastavVystup([&](const std::string& t, TZpusobTextu) { konce.push_back(t); });
    EXPECT_EQ(okno.Deska().Spust("ButSmazVse"), ano ? TDeska::TBeh::Provedeno : TDeska::TBeh::Selhalo);
    EXPECT_TRUE(ui.AllAnswered());
    ASSERT_EQ(konce.size(), 1u);
    // The success text is compared whole, the failure only by its beginning: rfind with position 0
    // can match nowhere but at the start, so whatever reason follows the sentence is left open.
    if (ano) EXPECT_EQ(konce[0], "Operace provedena");
    else EXPECT_EQ(konce[0].rfind("Operace neproběhla do konce.", 0), 0u) << konce[0];
    EXPECT_EQ(RadkuLHC(), ano ? 0 : 2);
  }
}

TEST_F(SmazVseIDC, ARefusedLoginWritesNothing) {
  sys::TIniFile ini(FProgram / "Databaze.ini");
  // NENI has no entry under Aliasy, where SetUp wrote only LHP. The command is then expected to
  // ask for a login, which the script refuses with nullopt.
  ini.WriteString("LHP", "Alias", "NENI");
  ini.Save();
  test::TScriptedUi ui;
  ui.ExpectLogin(std::nullopt);
  THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButSmazVse"), TDeska::TBeh::Selhalo);
  EXPECT_TRUE(ui.AllAnswered());
  // Must stop the test when no message came, since back() on an empty vector is undefined.
  ASSERT_FALSE(ui.Messages().empty());
  EXPECT_EQ(ui.Messages().back(), "V datbázi LHC nebudou tabulky otevřeny.");
  EXPECT_EQ(RadkuLHC(), 2);
}

// --- rows over VUZ 98 stores

class DeskaVyvojareSklady : public test_pruchody::TPruchodyTest {
 protected:
  // The base class goes first, and the decision types are on disk before the window is shown.
  // FKonce keeps each end text with its kind, so an empty FKonce proves that the board wrote none.
  void SetUp() override {
    TPruchodyTest::SetUp();
    test::WriteDecisionTypes(FSession, FProgram.Path());
    FOkno.Zobrazeni();
    FOkno.Deska().NastavVystup([this](const std::string& t, TZpusobTextu z) { FKonce.emplace_back(t, z); });
  }
  // Both hooks are reached through functions returning references and outlive the test. The
  // difference window's hook captures this fixture, so if it stayed set, a later test could call
  // into a destroyed object.
  void TearDown() override {
    ZobrazPorovnOdd() = nullptr;
    common::OknoRozdilu() = nullptr;
    TPruchodyTest::TearDown();
  }
  // What the difference table window was shown: the table's file, its two sources and its notes.
  struct TZobrazeneRozdily {
    fs::path Soubor;
    std::string Zdroj1, Zdroj2;
    bool Otevrena = false;
    std::vector<std::string> Poznamky;
  };
  // Answers a reference to the member, not a copy: a test takes it before starting the command and
  // sees the windows recorded later. Binding it to a value would leave the test with an empty
  // list.
  std::vector<TZobrazeneRozdily>& ZaznamenavejOknoRozdilu() {
    common::OknoRozdilu() = [this](db::TTable& t, const std::string& z1, const std::string& z2) {
      // The open state is noted before the walk through the rows, and everything is copied out
      // because the table is only lent to the hook by reference.
      TZobrazeneRozdily o{t.FilePath(), z1, z2, t.Active(), {}};
      for (t.First(); !t.Eof(); t.Next()) o.Poznamky.push_back(t.FieldByName("Poznamka").AsString());
      FOknaRozdilu.push_back(std::move(o));
    };
    return FOknaRozdilu;
  }

  // Constructed with the fixture, thus before SetUp writes the decision types; only Zobrazeni
  // comes after them.
  THlavniOkno FOkno;
  std::vector<TZobrazeneRozdily> FOknaRozdilu;
  std::vector<std::pair<std::string, TZpusobTextu>> FKonce;
  // Just a path; the folder gets its content only in tests that fill it through Sklad.
  fs::path FDruhy = FProgram / "LES" / "druhy";
};

TEST_F(DeskaVyvojareSklady, TheComparisonEndsWithRozdilyInTheDifferenceWindow) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  // Compartment 1 is the same in both stores and compartment 2 is only here, so the sole
  // difference lies in compartment 2.
  Sklad(FDruhy, {{1, {{"a", "1", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}});
  std::vector<TMrizkaKontroly> mrizky;
  FOkno.ZobrazMrizku = [&](const TMrizkaKontroly& m) { mrizky.push_back(m); };
  const std::vector<TZobrazeneRozdily>& zobrazene = ZaznamenavejOknoRozdilu();
  // Stands in for the person at the form: the command calls the hook with it, and the comparison
  // is started from inside that call.
  ZobrazPorovnOdd() = [](TFPorovnOdd& okno) { okno.ButPorovnClick(); };
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FDruhy.string());
  EXPECT_EQ(FOkno.Deska().Spust("ButSrovDat"), TDeska::TBeh::Provedeno);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(ui::LastStatus(), kKontrolaProvedena);
  EXPECT_TRUE(FKonce.empty()) << "the comparison writes its own end text";
  EXPECT_TRUE(mrizky.empty()) << "no grid window of the cross-check";
  ASSERT_EQ(zobrazene.size(), 1u);
  EXPECT_EQ(zobrazene[0].Soubor, sys::ProgramFolder() / "Rozdily.DB");
  EXPECT_EQ(zobrazene[0].Zdroj1, FZdroj.string());
  EXPECT_EQ(zobrazene[0].Zdroj2, FDruhy.string());
  EXPECT_TRUE(zobrazene[0].Otevrena);
  // The table shown holds the difference: compartment 2 is missing in the first source.
  bool chybi2 = false;
  // The space after the number matters: without it a note about compartment 20 or 21 would also
  // count as one about compartment 2.
  for (const std::string& p : zobrazene[0].Poznamky) chybi2 = chybi2 || p.find("Oddělení 2 ") != std::string::npos;
  EXPECT_TRUE(chybi2);
}

TEST_F(DeskaVyvojareSklady, ACancelledChoiceShowsNoTableAndSaysSo) {
  const std::vector<TZobrazeneRozdily>& zobrazene = ZaznamenavejOknoRozdilu();
  // The other button of the form. No folder answers are scripted, as the choice is left before
  // either source is asked for.
  ZobrazPorovnOdd() = [](TFPorovnOdd& okno) { okno.Button1Click(); };
  test::TScriptedUi ui;
  EXPECT_EQ(FOkno.Deska().Spust("ButSrovDat"), TDeska::TBeh::Selhalo);
  EXPECT_TRUE(zobrazene.empty());
  ASSERT_EQ(FKonce.size(), 1u);
  EXPECT_EQ(FKonce[0].first, std::string("Operace neproběhla do konce. ") + kKontrolaUkoncena);
}

// The choice closed by its frame (no button pressed): the comparison ended early, and the end text
// says that the command did not run through.
TEST_F(DeskaVyvojareSklady, AChoiceClosedByItsFrameSaysTheCommandDidNotRunThrough) {
  std::vector<TMrizkaKontroly> zobrazene;
  FOkno.ZobrazMrizku = [&](const TMrizkaKontroly& m) { zobrazene.push_back(m); };
  // Returns without touching the form, which is how closing by the frame looks to the command; the
  // outcome must equal that of the cancelling button.
  ZobrazPorovnOdd() = [](TFPorovnOdd&) {};
  test::TScriptedUi ui;
  EXPECT_EQ(FOkno.Deska().Spust("ButSrovDat"), TDeska::TBeh::Selhalo);
  EXPECT_TRUE(zobrazene.empty());
  ASSERT_EQ(FKonce.size(), 1u);
  EXPECT_EQ(FKonce[0].first, std::string("Operace neproběhla do konce. ") + kKontrolaUkoncena);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(DeskaVyvojareSklady, TextsFromAnotherSourceRunWithASecondUnitAndItsEndText) {
  // Makes the callback that Sklad applies to the stands it writes. The pointer is captured by
  // value and points to a literal, so it stays valid after the outer lambda returns.
  const auto text = [](const char* t) {
    return [t](model::TOddeleni&, model::TPorost& p) { p.SetPropertyStringByName("POR_TEXT_Vse", t); };
  };
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}}, text("stary"));
  Sklad(FDruhy, {{2, {{"a", "1", "11", {"1a"}}}}}, text("novy"));
  fs::create_directories(FCil);
  // The second unit is in the object model while the command runs and leaves it with the command.
  struct TSvet {
    // Tied to the scope so that the world is freed even when a failed assertion leaves the test
    // early.
    TSvet() { framework::CreateWorld(); }
    ~TSvet() { framework::FreeWorld(); }
  } svet;
  const int vModelu = framework::World()->GetObjectModel()->GetCount();
  test::TScriptedUi ui;
  // The source question is expected twice, so the order gives the answers their roles: first the
  // store to be supplemented, then the target, last the store the texts come from.
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectFolder(kOtazkaZdrojeV, FDruhy.string());
  EXPECT_EQ(FOkno.Deska().Spust("ButNactext"), TDeska::TBeh::Provedeno);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(framework::World()->GetObjectModel()->GetCount(), vModelu);
  ASSERT_EQ(FKonce.size(), 1u);
  EXPECT_EQ(FKonce[0], std::make_pair(std::string("Texty doplněny"), TZpusobTextu::C));
  std::vector<std::string> texty;
  ProOddeleni(FCil, [&](model::TOddeleni& o) {
    texty.push_back(std::to_string(o.GetODD()) + "=" +
                    o.GetIDilec(0)->GetIPorost(0)->GetPropertyStringByName("POR_TEXT_Vse"));
  });
  // Compartment 1 has no counterpart in the second source and is absent from the target;
  // compartment 2 is there with "novy" in place of "stary". One stand per compartment was written,
  // so reading index 0 covers them.
  EXPECT_EQ(texty, (std::vector<std::string>{"2=novy"}));
}

TEST_F(DeskaVyvojareSklady, TheSecondSourceInTheFirstsFolderFailsTheRow) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string());
  // The same folder is answered for both sources, and the row must fail with the reason inside its
  // end text.
  EXPECT_EQ(FOkno.Deska().Spust("ButNactext"), TDeska::TBeh::Selhalo);
  ASSERT_EQ(FKonce.size(), 1u);
  EXPECT_NE(FKonce[0].first.find(kZdrojRovnaSePorovnavanemu), std::string::npos) << FKonce[0].first;
}

TEST_F(DeskaVyvojareSklady, TheForeignTableNamedInTheSettingsIsLoadedAndEndsWithItsMessage) {
  const fs::path tabulka = FProgram / "vyvojar" / "SLOV.DBF";
  test::WriteTable(FSession, tabulka,
                   {{"DC", db::TFieldType::Long, 0}, {"CP", db::TFieldType::Alpha, 4}, {"PS", db::TFieldType::Alpha, 4},
                    {"ET", db::TFieldType::Alpha, 4}, {"DR1", db::TFieldType::Alpha, 4}, {"ZS1", db::TFieldType::Alpha, 4}},
                   0,
                   {{db::TValue{std::int64_t{4}}, db::TValue{std::string("a")}, db::TValue{std::string("1")},
                     db::TValue{std::string("1")}, db::TValue{std::string("SM")}, db::TValue{std::string("100")}}});
  {
    sys::TIniFile ini(FProgram / "xjq.ini");
    // With the path in the settings no file question is scripted; the next test leaves the entry
    // out and is asked for the file.
    ini.WriteString("TABULKY", "SlovenskePorosty", tabulka.string());
    ini.Save();
  }
  fs::create_directories(FCil);
  // The target starts as an empty set, so whatever is found in it afterwards came from the table's
  // single row.
  stores::vuz::ZalozPrazdnouSadu98(FSession, FCil, FCil.parent_path() / "ZUD");
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaCileV, FCil.string()).ExpectMessage("hotovo");
  EXPECT_EQ(FOkno.Deska().Spust("ButSlovensko"), TDeska::TBeh::Provedeno);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_TRUE(FKonce.empty()) << "the row writes no end text";
  // A multiset keeps duplicates, so loading the one row twice would show as two entries and fail.
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"4/a/a/1"}));
}

TEST_F(DeskaVyvojareSklady, WithoutTheForeignTableNothingRuns) {
  test::TScriptedUi ui;
  // nullopt is a file choice left without a file. The command then shows its own message, and the
  // board still writes one end text that says it did not run through.
  ui.ExpectFile("Vyhledej tabulku slovenských porostů.", std::nullopt)
      .ExpectMessage("Nebyla vybrána tabulka slovenských porostů.");
  EXPECT_EQ(FOkno.Deska().Spust("ButSlovensko"), TDeska::TBeh::Selhalo);
  EXPECT_TRUE(ui.AllAnswered());
  ASSERT_EQ(FKonce.size(), 1u);
  EXPECT_EQ(FKonce[0].first.rfind("Operace neproběhla do konce.", 0), 0u) << FKonce[0].first;
}

}  // namespace dozizi::app::obsluhyvyvojare_test
