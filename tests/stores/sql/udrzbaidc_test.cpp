// udrzbaidc_test.cpp — maintenance of whole IDC units on the SQLite schema: copying a unit with its
// commits and the removal of an unfinished copy, deleting, renumbering and emptying in one transaction,
// the row copier's bound values, and the check tables of species rows with their merge.
#include "stores/sql/udrzbaidc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/inifile.h"
#include "stores/sql/kontrolaidc.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::stores::sql {
namespace {

db::TValue UdrzbaCislo(std::int64_t v) { return db::TValue(v); }

class UdrzbaIdc : public ::testing::Test {
 protected:
  void SetUp() override {
    alias = db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()};
    db.Connect(alias);
    dozizi::test::VytvorSchemaIDC(db);
    ui::ClearStopRequest();
  }
  void TearDown() override { ui::ClearStopRequest(); }

  // Unit `kod`/`id` written by plain statements: `porostu` stands in compartment 1..n, the first stand with
  // a group, two storeys (storey 1 with SM and BK, storey 2 without species), a damage, an afforestation
  // row, a cadastral row, non-forest and other land and a parcel of other land.
  void Jednotka(std::int64_t kod, std::int64_t id, int porostu = 1) {
    const db::TSqlParams k = {UdrzbaCislo(kod), UdrzbaCislo(id)};
    auto s = [&](const std::string& sql, db::TSqlParams dalsi = {}) {
      db::TSqlParams h = k;
      h.insert(h.end(), dalsi.begin(), dalsi.end());
      db.Execute(sql, h);
    };
    db.StartTransaction();
    s("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (?,?,?)", {db::TValue("Lesy U Nováků's")});
    s("insert into MAJETEK (LHC_KOD, LHC_KOD_ID, MAJ_KOD, MAJ_NAZ) values (?,?,101,'Obec')");
    for (int i = 1; i <= porostu; ++i)
      s("insert into POROST (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, POR_TEXT) values (?,?,?,7,'a','1',?)",
        {UdrzbaCislo(i), db::TValue("porost '" + std::to_string(i) + "'")});
    const std::string por = "LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR";
    s("insert into PREKRYV (" + por + ", KATEGORIE) values (?,?,1,7,'a','1','10a')");
    s("insert into POROST_SKUP (" + por + ", PSK) values (?,?,1,7,'a','1','1 a')");
    s("insert into PS_V_KU (" + por + ", PSK, KU_KOD) values (?,?,1,7,'a','1','1 a',600)");
    s("insert into ETAZ (" + por + ", PSK, ETAZ) values (?,?,1,7,'a','1','1 a','1')");
    s("insert into ETAZ (" + por + ", PSK, ETAZ) values (?,?,1,7,'a','1','1 a','2')");
    s("insert into DREVINA (" + por + ", PSK, ETAZ, DR_ZKR) values (?,?,1,7,'a','1','1 a','1','SM')");
    s("insert into DREVINA (" + por + ", PSK, ETAZ, DR_ZKR) values (?,?,1,7,'a','1','1 a','1','BK')");
    s("insert into SKODY (" + por + ", PSK, ETAZ, DR_ZKR, POSKOZ_D) values (?,?,1,7,'a','1','1 a','1','SM',3)");
    s("insert into DREV_ZALES (" + por + ", PSK, ETAZ, ZAL_DR) values (?,?,1,7,'a','1','1 a','1','DB')");
    s("insert into BEZLESI (" + por + ", BZL, BZL_ID) values (?,?,1,7,'a','1',1,1)");
    s("insert into JINE_POZ (" + por + ", JP, JP_ID, MAJ_KOD) values (?,?,1,7,'a','1',1,1,101)");
    s("insert into PARC_PL_JP (" + por + ", JP, JP_ID, MAJ_KOD, PAR_CIS) values (?,?,1,7,'a','1',1,1,101,55)");
    db.Commit();
  }

  static const std::vector<std::string>& VsechnyTabulky() {
    static const std::vector<std::string> t = {"LHC",     "MAJETEK",    "POROST",  "PREKRYV",    "POROST_SKUP",
                                               "PS_V_KU", "ETAZ",       "DREVINA", "SKODY",      "DREV_ZALES",
                                               "BEZLESI", "JINE_POZ",   "PARC_PL_JP"};
    return t;
  }
  // Rows of the unit in a table, read through a connection of its own (what is committed).
  long long RadkuJednotky(const std::string& tabulka, std::int64_t kod, std::int64_t id) {
    db::TSqlDatabase d;
    d.Connect(alias);
    return d.Query("select count(*) as N from " + tabulka + " where LHC_KOD=? and LHC_KOD_ID=?",
                   {UdrzbaCislo(kod), UdrzbaCislo(id)})
        .AsInteger(0, "N");
  }
  std::vector<long long> Otisk(std::int64_t kod, std::int64_t id) {
    std::vector<long long> out;
    for (const auto& t : VsechnyTabulky()) out.push_back(RadkuJednotky(t, kod, id));
    return out;
  }

  dozizi::test::TTestFolder folder;
  db::TSqlAlias alias;
  db::TSqlDatabase db;
};

TEST_F(UdrzbaIdc, TheKeyDialogsRefuseATextThatIsNoNumberAndAPairThatExists) {
  Jednotka(4711, 1);
  Jednotka(4711, 2);
  {
    // Copy: "12a" refused, then an existing pair refused with the typed values, then cancelled.
    test::TScriptedUi script;
    script.ExpectText("LHC_KOD :", "12a").ExpectText("LHC_KOD_ID :", "1").ExpectMessage("Zadání není v pořádku.");
    script.ExpectText("LHC_KOD :", "4711").ExpectText("LHC_KOD_ID :", "2");
    script.ExpectMessage("Nelze zkopírovat. LHC_KOD \"4711\", LHC_KOD_ID \"2\" již existuje. Zadej znovu.");
    script.ExpectText("LHC_KOD :", std::nullopt);
    db::TSqlDatabase nova;
    nova.Connect(alias);
    EXPECT_FALSE(KopirujLHC(db, nova, 4711, 1, nullptr));
    EXPECT_TRUE(script.AllAnswered());
  }
  {
    test::TScriptedUi script;
    script.ExpectText("LHC_KOD :", "12a").ExpectText("LHC_KOD_ID :", "1").ExpectMessage("Zadání není v pořádku.");
    script.ExpectText("LHC_KOD :", "4711").ExpectText("LHC_KOD_ID :", "2");
    script.ExpectMessage("Nelze přejmenovat. LHC_KOD \"4711\", LHC_KOD_ID \"2\" již existuje. Zadej znovu.");
    script.ExpectText("LHC_KOD :", "4711").ExpectText("LHC_KOD_ID :", "3");
    const auto novy = PrecislujLHC(db, 4711, 1);
    ASSERT_TRUE(novy);
    EXPECT_EQ(novy->LHC_KOD_ID, 3);
    EXPECT_TRUE(script.AllAnswered());
  }
  // Renumbered whole, PARC_PL_JP left as it was; the unit beside it untouched.
  for (const auto& t : VsechnyTabulky()) {
    EXPECT_EQ(RadkuJednotky(t, 4711, 1), t == "PARC_PL_JP" ? 1 : 0) << t;
    EXPECT_EQ(RadkuJednotky(t, 4711, 3), t == "PARC_PL_JP" ? 0 : 1 + (t == "ETAZ" || t == "DREVINA")) << t;
    EXPECT_EQ(RadkuJednotky(t, 4711, 2), 1 + (t == "ETAZ" || t == "DREVINA")) << t;
  }
}

TEST_F(UdrzbaIdc, ACopyCommitsEveryHundredRowsAndCopiesNoParcels) {
  Jednotka(4711, 1, 250);
  db::TSqlDatabase nova;
  nova.Connect(alias);
  test::TScriptedUi script;
  script.ExpectText("LHC_KOD :", "5000").ExpectText("LHC_KOD_ID :", "0");
  // What another connection sees in the middle of the copy is what was committed.
  std::vector<long long> videno;
  script.AtStatus("Kopiruju tabulku POROST 150", [&] { videno.push_back(RadkuJednotky("POROST", 5000, 0)); });
  script.AtStatus("Kopiruju tabulku POROST 201", [&] { videno.push_back(RadkuJednotky("POROST", 5000, 0)); });
  script.AtStatus("Kopíruju tabulku BEZLESI", [&] { videno.push_back(RadkuJednotky("POROST", 5000, 0)); });
  TLogKopieIDC log;
  const auto novy = KopirujLHC(db, nova, 4711, 1, &log);
  ASSERT_TRUE(novy);
  EXPECT_EQ(videno, (std::vector<long long>{100, 200, 250}));
  const std::vector<std::string> ocekavane = {"V tabulce POROST začínám kopírovat.", "V tabulce POROST 100 proveden commit",
                                              "V tabulce POROST 200 proveden commit",
                                              "V tabulce POROST jsem všechno zkopíroval."};
  std::vector<std::string> porost;
  for (const auto& l : log)
    if (l.find("POROST ") != std::string::npos) porost.push_back(l);
  EXPECT_EQ(porost, ocekavane);
  for (const auto& t : VsechnyTabulky()) {
    EXPECT_EQ(RadkuJednotky(t, 5000, 0), t == "PARC_PL_JP" ? 0 : RadkuJednotky(t, 4711, 1)) << t;
  }
  // The apostrophes of the texts are plain data.
  db::TSqlDatabase d;
  d.Connect(alias);
  EXPECT_EQ(d.Query("select LHC_NAZ from LHC where LHC_KOD=5000").AsString(0, "LHC_NAZ"), "Lesy U Nováků's");
  EXPECT_EQ(d.Query("select POR_TEXT from POROST where LHC_KOD=5000 and ODD=17").AsString(0, "POR_TEXT"), "porost '17'");
}

TEST_F(UdrzbaIdc, ACopyThatIsRefusedOrStoppedLeavesNoRowOfTheNewUnit) {
  Jednotka(4711, 1, 250);
  db.Execute(
      "create trigger odmitni before insert on POROST when new.LHC_KOD = 5000 and new.ODD = 150 "
      "begin select raise(abort, 'refused'); end");
  const auto pred = Otisk(4711, 1);
  {
    db::TSqlDatabase nova;
    nova.Connect(alias);
    test::TScriptedUi script;
    script.ExpectText("LHC_KOD :", "5000").ExpectText("LHC_KOD_ID :", "0");
    script.ExpectRowMessage("Řádek 150 tabulky POROST", false);
    TLogKopieIDC log;
    EXPECT_FALSE(KopirujLHC(db, nova, 4711, 1, &log));
    // The refused statement with its placeholders and the table, in the copy's log and the log window;
    // none of the row's values (its code, compartment, text).
    std::string prikaz = "INSERT into POROST VALUES (";
    for (std::size_t i = 0; i < db.Query("select * from POROST limit 1").Columns.size(); ++i) prikaz += i ? ",?" : "?";
    prikaz += ")";
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Nelze provést '" + prikaz + "' v tabulce POROST");
    std::vector<std::string> okno;
    for (const std::string& l : script.Logs())
      if (l.find("Nelze provést") != std::string::npos) okno.push_back(l);
    ASSERT_EQ(okno.size(), 1u);
    EXPECT_EQ(okno[0].rfind("Nelze provést '" + prikaz + "' v tabulce POROST: ", 0), 0u) << okno[0];
    for (const char* hodnota : {"[", "5000", "150", "porost '"}) EXPECT_EQ(log.back().find(hodnota), std::string::npos);
    // (The window's line adds the database's reason, which names the database file.)
    for (const char* hodnota : {"[", "porost '"}) EXPECT_EQ(okno[0].find(hodnota), std::string::npos) << okno[0];
    EXPECT_EQ(Otisk(5000, 0), std::vector<long long>(VsechnyTabulky().size(), 0));
  }
  {
    db::TSqlDatabase nova;
    nova.Connect(alias);
    test::TScriptedUi script;
    script.ExpectText("LHC_KOD :", "6000").ExpectText("LHC_KOD_ID :", "0");
    script.StopAtStatus("Kopiruju tabulku POROST 120");
    EXPECT_FALSE(KopirujLHC(db, nova, 4711, 1, nullptr));
    EXPECT_EQ(Otisk(6000, 0), std::vector<long long>(VsechnyTabulky().size(), 0));
  }
  EXPECT_EQ(Otisk(4711, 1), pred);
}

TEST_F(UdrzbaIdc, DeletingAUnitAsksAndRemovesAllOrNothing) {
  Jednotka(4711, 1);
  Jednotka(4711, 2);
  const auto pred = Otisk(4711, 1);
  {
    test::TScriptedUi script;
    script.ExpectYesNo("LHC_KOD:4711 ID:1  Lesy U Nováků's", false);
    EXPECT_FALSE(ZrusLHC(db, 4711, 1, "Lesy U Nováků's"));
    EXPECT_EQ(Otisk(4711, 1), pred);
  }
  db.Execute("create trigger nemaz before delete on DREVINA begin select raise(abort, 'locked'); end");
  {
    test::TScriptedUi script;
    script.ExpectYesNo("bude nenávratně smazán", true);
    script.ExpectMessage("Změny nebyly provedeny");
    EXPECT_FALSE(ZrusLHC(db, 4711, 1, "Lesy U Nováků's"));
    EXPECT_EQ(Otisk(4711, 1), pred);
    EXPECT_FALSE(db.InTransaction());
  }
  db.Execute("drop trigger nemaz");
  {
    test::TScriptedUi script;
    script.ExpectYesNo("bude nenávratně smazán", true).StopAtStatus("v tabulce  POROST_SKUP");
    EXPECT_FALSE(ZrusLHC(db, 4711, 1, "Lesy U Nováků's"));
    EXPECT_EQ(Otisk(4711, 1), pred);
  }
  ui::ClearStopRequest();
  {
    test::TScriptedUi script;
    script.ExpectYesNo("bude nenávratně smazán", true);
    EXPECT_TRUE(ZrusLHC(db, 4711, 1, "Lesy U Nováků's"));
    // Every row of the unit and its LHC row go; parcels of other land are no data table of a unit.
    for (std::size_t i = 0; i < VsechnyTabulky().size(); ++i)
      EXPECT_EQ(Otisk(4711, 1)[i], VsechnyTabulky()[i] == "PARC_PL_JP" ? 1 : 0) << VsechnyTabulky()[i];
    EXPECT_EQ(Otisk(4711, 2), pred);
  }
}

// What the database said when it refused a statement reaches the log window as "Podrobnosti chyby: …"
// (the box names the database and the table in Czech); the values bound to the statement appear in
// neither.
TEST_F(UdrzbaIdc, ARefusalLogsTheDatabasesOwnWordsButNoBoundValue) {
  const std::string soubor = (folder / "idc.sqlite").string();
  struct TPripad {
    const char* Co;
    std::string Priprava;                 // what makes the database refuse
    std::function<void(test::TScriptedUi&)> Krok;
    std::vector<std::string> Zpravy;      // the boxes, whole
    std::string Slova;                    // the database's words, in each detail line
  };
  // The unit copied as 5000/0, into the same database through a connection of its own.
  const auto kopiruj = [this](test::TScriptedUi& s) {
    s.ExpectText("LHC_KOD :", "5000").ExpectText("LHC_KOD_ID :", "0");
    db::TSqlDatabase nova;
    nova.Connect(alias);
    EXPECT_FALSE(KopirujLHC(db, nova, 4711, 1, nullptr));
  };
  const std::string nemaPrekryv = "Databáze \"" + soubor + "\" nemá tabulku \"PREKRYV\".";
  const TPripad pripady[] = {
      {"deleting a unit", "create trigger nemaz before delete on DREVINA begin select raise(abort, 'DREVINA locked'); end",
       [this](test::TScriptedUi& s) {
         s.ExpectYesNo("bude nenávratně smazán", true);
         EXPECT_FALSE(ZrusLHC(db, 4711, 1, "Lesy U Nováků's"));
       },
       {"Změny nebyly provedeny: Databáze \"" + soubor + "\" odmítla příkaz nad tabulkou \"DREVINA\": brání mu "
        "pravidlo databáze (spoušť, kontrola nebo cizí klíč)."},
       "DREVINA locked"},
      {"emptying everything", "create trigger nemaz before delete on ETAZ begin select raise(abort, 'ETAZ locked'); end",
       [this](test::TScriptedUi& s) {
         s.ExpectYesNo("Mám to opravdu učinit ?", true);
         EXPECT_FALSE(VyprazdniTabulkyIDC(db));
       },
       {"Změny nebyly provedeny: Databáze \"" + soubor + "\" odmítla příkaz nad tabulkou \"ETAZ\": brání mu "
        "pravidlo databáze (spoušť, kontrola nebo cizí klíč)."},
       "ETAZ locked"},
      {"copying a row", "create trigger nevkladej before insert on POROST begin select raise(abort, 'POROST locked'); end",
       kopiruj,
       {"Řádek 1 tabulky POROST databáze odmítla, nebyl zkopírován."},
       "POROST locked"},
      // Last, as the table stays dropped: the copy fails at a table the database lacks, and so does the removal of what it copied.
      {"copying a unit", "drop table PREKRYV",
       kopiruj,
       {"Kopírování LHC selhalo: " + nemaPrekryv, "Nedokončenou kopii LHC 5000/0 se nepodařilo odstranit: " + nemaPrekryv},
       "no such table: PREKRYV"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Co);
    for (const auto& t : VsechnyTabulky()) db.Execute("delete from " + t);   // the unit anew for each case
    Jednotka(4711, 1);
    db.Execute(p.Priprava);
    {
      test::TScriptedUi script;
      p.Krok(script);
      EXPECT_TRUE(script.AllAnswered());
      EXPECT_EQ(script.Messages(), p.Zpravy);
      std::vector<std::string> podrobnosti;
      for (const std::string& radek : script.Logs())
        if (radek.rfind("Podrobnosti chyby: ", 0) == 0) podrobnosti.push_back(radek);
      EXPECT_EQ(podrobnosti.size(), p.Zpravy.size());
      for (const std::string& radek : podrobnosti) {
        EXPECT_NE(radek.find(p.Slova), std::string::npos) << radek;
        for (const char* hodnota : {"4711", "5000", "Nováků", "porost '1'"})
          EXPECT_EQ(radek.find(hodnota), std::string::npos) << radek;
      }
    }
    db.Execute("drop trigger if exists nemaz");
    db.Execute("drop trigger if exists nevkladej");
  }
}

TEST_F(UdrzbaIdc, EmptyingEverythingAsksAndEmptiesTheHeaderAndCadastralRowsToo) {
  Jednotka(4711, 1);
  Jednotka(620, 3);
  {
    test::TScriptedUi script;
    script.ExpectYesNo("Mám to opravdu učinit ?", false);
    EXPECT_FALSE(VyprazdniTabulkyIDC(db));
    EXPECT_EQ(RadkuJednotky("LHC", 620, 3), 1);
  }
  test::TScriptedUi script;
  script.ExpectYesNo("Mám to opravdu učinit ?", true);
  EXPECT_TRUE(VyprazdniTabulkyIDC(db));
  for (const auto& t : VsechnyTabulky()) {
    db::TSqlDatabase d;
    d.Connect(alias);
    EXPECT_EQ(d.Query("select count(*) as N from " + t).AsInteger(0, "N"), 0) << t;
  }
}

TEST_F(UdrzbaIdc, TheRowCopierBindsEachColumnByItsTypeABooleanAsANumber) {
  db.Execute("create table PRIZNAK (LHC_KOD integer, LHC_KOD_ID integer, ODD_ID integer, HOTOVO integer, TEXT varchar(20))");
  db::TSqlResult zdroj;
  zdroj.Columns = {{"LHC_KOD", db::TFieldType::Long}, {"LHC_KOD_ID", db::TFieldType::Long},
                   {"ODD_ID", db::TFieldType::Long},  {"HOTOVO", db::TFieldType::Logical},
                   {"TEXT", db::TFieldType::Alpha}};
  zdroj.Rows = {{UdrzbaCislo(1), UdrzbaCislo(1), UdrzbaCislo(7), db::TValue(true), db::TValue("it's")},
                {UdrzbaCislo(1), UdrzbaCislo(1), UdrzbaCislo(7), db::TValue(false), db::TValue{}}};
  test::TScriptedUi script;
  EXPECT_TRUE(KopirujRadekIDC(db, "PRIZNAK", zdroj, 0, 9, 2, "", nullptr));
  EXPECT_TRUE(KopirujRadekIDC(db, "PRIZNAK", zdroj, 1, 9, 2, " 12 ", nullptr));
  const auto r = db.Query("select LHC_KOD, LHC_KOD_ID, ODD_ID, typeof(HOTOVO) as T, HOTOVO, TEXT from PRIZNAK order by HOTOVO desc");
  ASSERT_EQ(r.Rows.size(), 2u);
  EXPECT_EQ(r.AsInteger(0, "LHC_KOD"), 9);
  EXPECT_EQ(r.AsInteger(0, "LHC_KOD_ID"), 2);
  EXPECT_EQ(r.AsInteger(0, "ODD_ID"), 7);
  EXPECT_EQ(r.AsString(0, "T"), "integer");
  EXPECT_EQ(r.AsInteger(0, "HOTOVO"), 1);
  EXPECT_EQ(r.AsInteger(1, "HOTOVO"), 0);
  EXPECT_EQ(r.AsString(0, "TEXT"), "it's");
  EXPECT_EQ(r.AsInteger(1, "ODD_ID"), 12);
}

TEST_F(UdrzbaIdc, TheCheckTableHoldsEachSpeciesAndAStoreyWithoutSpeciesOnce) {
  Jednotka(4711, 1);
  Jednotka(4711, 2);
  test::TScriptedUi script;
  const auto radky = RadkyKontrolyIDC(db, 4711, 1);
  const std::vector<TRadekKontroly> ocekavane = {{1, "a", "1", "1a", "1", "BK", 1},
                                                 {1, "a", "1", "1a", "1", "SM", 2},
                                                 {1, "a", "1", "1a", "2", "", 3}};
  EXPECT_EQ(radky, ocekavane);
  const auto cesta = VytvorTabulkuKontroly("TBKoIDC1.DB", radky);
  EXPECT_EQ(cesta, folder.Path() / "TBKoIDC1.DB");
  EXPECT_EQ(CtiTabulkuKontroly(cesta), ocekavane);
  // Created anew on each run.
  VytvorTabulkuKontroly("TBKoIDC1.DB", {ocekavane[2]});
  EXPECT_EQ(CtiTabulkuKontroly(cesta), std::vector<TRadekKontroly>{ocekavane[2]});
}

TEST_F(UdrzbaIdc, TheReturnTableIsStoredInTheSuiteIniAsTheChosenFolderWithNavratDbf) {
  const auto data = folder / "navraty";
  std::filesystem::create_directories(data);
  {
    test::TScriptedUi script;
    script.ExpectFile("Vyhledej databázi návraty .", std::nullopt);
    EXPECT_EQ(VyhledejDatabaziNavratu(), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "xjq.ini"));
    // The data-source picker's file question, from drive C, for Navrat.DBF.
    ASSERT_EQ(script.SourceQuestions().size(), 1u);
    EXPECT_TRUE(script.SourceQuestions()[0].Soubor);
    EXPECT_EQ(script.SourceQuestions()[0].Mask, "Navrat.DBF");
    EXPECT_EQ(script.SourceQuestions()[0].Start, "C:\\");
  }
  test::TScriptedUi script;
  script.ExpectFile("Vyhledej databázi návraty .", (data / "NAVRAT.DBF").string());
  const std::string cesta = VyhledejDatabaziNavratu();
  EXPECT_EQ(cesta, (data / "navrat.DBF").string());
  sys::TIniFile ini(folder / "xjq.ini");
  EXPECT_EQ(ini.ReadString("DATABASE", "NAVRAT"), cesta);
}

// "VybČárka" finds the stand groups of serial number 0 whose text holds an apostrophe in every block of
// codes, on both sides of a block boundary and in the last block, and nothing outside the range, of
// another serial number or without an apostrophe.
TEST_F(UdrzbaIdc, TheApostropheSearchScansEveryBlockAndListsEachGroupWithAnApostrophe) {
  struct TSkupina {
    std::int64_t Kod, Id, Odd;
    const char* Dil;
    const char* Por;
    const char* Psk;
    const char* Text;
  };
  const std::vector<TSkupina> skupiny = {
      {99999, 0, 1, "a", "1", "1a", "pod 'skalou'"},        // below the range
      {100000, 0, 3, "b", "2", "2b", "bez apostrofu"},       // no apostrophe
      {100099, 0, 12, "c", "4", "1b1", "O'Brienův porost"},  // last code of the first block
      {100100, 0, 5, "a", "1", "3a", "u 'Dubu'"},            // first code of the second block
      {100100, 1, 5, "a", "1", "3a", "u 'Dubu'"},            // another serial number
      {100100, 0, 6, "d", "7", "1", ""},                     // no text
      {555555, 0, 1, "a", "1", "1a2", "Na 'Skále"},
      {1000099, 0, 2, "a", "3", "4", "'"},                   // the last block
      {1000100, 0, 2, "a", "3", "4", "za 'rozsahem'"},       // past the range
  };
  for (const auto& s : skupiny)
    db.Execute("insert into POROST_SKUP (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, PSK_P, PSK_TEXT) "
               "values (?,?,?,1,?,?,?,1.5,?)",
               {UdrzbaCislo(s.Kod), UdrzbaCislo(s.Id), UdrzbaCislo(s.Odd), db::TValue(s.Dil), db::TValue(s.Por),
                db::TValue(s.Psk), db::TValue(s.Text)});
  test::TScriptedUi script;
  std::vector<long long> bloky;
  std::vector<std::string> prubezne;
  const std::vector<std::string> radky = VybCarka(
      db, [&](const db::TSqlResult& r) { bloky.push_back(static_cast<long long>(r.Rows.size())); },
      [&](const std::string& r) { prubezne.push_back(r); });
  const std::vector<std::string> ocekavane = {
      "or( LHC_KOD=100099 and ODD=12 and DIL='c' and POR='4' and PSK='1b1' )",
      "or( LHC_KOD=100100 and ODD=5 and DIL='a' and POR='1' and PSK='3a' )",
      "or( LHC_KOD=555555 and ODD=1 and DIL='a' and POR='1' and PSK='1a2' )",
      "or( LHC_KOD=1000099 and ODD=2 and DIL='a' and POR='3' and PSK='4' )",
  };
  EXPECT_EQ(radky, ocekavane);
  EXPECT_EQ(prubezne, ocekavane);
  // 9001 blocks of 100 codes, 100000-100100 … 1000000-1000100, each announced before it is read.
  ASSERT_EQ(bloky.size(), 9001u);
  EXPECT_EQ(bloky.front(), 2);   // 100000 and 100099
  EXPECT_EQ(bloky[1], 2);        // 100100 twice (serial number 0)
  EXPECT_EQ(bloky.back(), 1);
  const auto& stavy = script.Statuses();
  ASSERT_EQ(stavy.size(), 9001u);
  EXPECT_EQ(stavy.front(), "LHC 100000-100100");
  EXPECT_EQ(stavy[1], "LHC 100100-100200");
  EXPECT_EQ(stavy.back(), "LHC 1000000-1000100");
}

TEST(KontrolaIdc, TheMergeKeepsOnlyTheRowsOneSideLacks) {
  test::TScriptedUi script;
  using R = TRadekKontroly;
  struct Pripad {
    const char* Nazev;
    std::vector<R> Zdroj, Idc, NeniVIdc, NeniVIsh;
  };
  const std::vector<Pripad> pripady = {
      {"same rows, other IDs", {{1, "a", "1", "1a", "1", "SM", 1}, {2, "b", "1", "1", "2", "", 2}},
       {{1, "a", "1", "1a", "1", "SM", 7}, {2, "b", "1", "1", "2", "", 9}}, {}, {}},
      {"a storey without species matches an empty DR_ZKR only", {{1, "a", "1", "1a", "2", "", 1}},
       {{1, "a", "1", "1a", "2", "BK", 1}}, {{1, "a", "1", "1a", "2", "", 1}}, {{1, "a", "1", "1a", "2", "BK", 1}}},
      {"two rows on one side against one", {{1, "a", "1", "1a", "1", "SM", 1}, {1, "a", "1", "1a", "1", "SM", 2}},
       {{1, "a", "1", "1a", "1", "SM", 5}}, {{1, "a", "1", "1a", "1", "SM", 2}}, {}},
      {"compartments compare as numbers", {{10, "a", "1", "1", "1", "SM", 1}}, {{9, "a", "1", "1", "1", "SM", 1}},
       {{10, "a", "1", "1", "1", "SM", 1}}, {{9, "a", "1", "1", "1", "SM", 1}}},
      {"either side empty", {}, {{3, "a", "1", "1", "1", "DB", 4}}, {}, {{3, "a", "1", "1", "1", "DB", 4}}},
  };
  for (const auto& p : pripady) {
    const auto [neniVIdc, neniVIsh] = RozdilyKontroly(p.Zdroj, p.Idc);
    EXPECT_EQ(neniVIdc, p.NeniVIdc) << p.Nazev;
    EXPECT_EQ(neniVIsh, p.NeniVIsh) << p.Nazev;
  }
}

}  // namespace
}  // namespace dozizi::stores::sql
