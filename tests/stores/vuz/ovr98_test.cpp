// The VUZ 98 data module: folders, switches, ZUD tables, write sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "common/textychyb.h"
#include "model/codelists/ciselrovez.h"
#include "stores/vuz/radky98.h"
#include "platform/db/databaseerror.h"
#include "platform/sys/files.h"
#include "support/exchangefolder.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

TEST(Ovr98Modul, ManagerNeSeNeptaAPonechaPath) {
  TProstredi p("NE");
  p.Sada();
  {
    // The ini text keeps its lower-case prefix: the folder is still found.
    sys::TIniFile ini(p.Program / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "path=" + p.Data.string());
    ini.Save();
  }
  const std::string pred = CtiSoubor(p.Program / "xjq.ini");
  TScriptedUi ui;   // any question fails the test
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_EQ(m.AdresarZdroje(), p.Data);
  EXPECT_EQ(m.AdresarZUD(), p.Zud);
  EXPECT_EQ(CtiSoubor(p.Program / "xjq.ini"), pred);
  EXPECT_TRUE(m.VseOtevreno());
}

TEST(Ovr98Modul, MalymiPismenyNeboBezKliceSePta) {
  for (const char* manager : {"ne", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(manager ? manager : "(bez klíče)");
    TProstredi p(manager);
    p.Sada();
    TScriptedUi ui;
    ui.ExpectFolder("Vyhledej adresář dat taxu.", p.Data.string());
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    EXPECT_EQ(sys::TIniFile(p.Program / "xjq.ini").ReadString("DATABASE", "DATA"), "PATH=" + p.Data.string());
  }
}

TEST(Ovr98Modul, ZrusenaOtazkaNicNemeni) {
  TProstredi p("ANO");
  p.Sada();
  NastaveniOvr98().HeslaTabulek = {"Tajne-heslo-1"};
  const std::string pred = CtiSoubor(p.Program / "xjq.ini");
  TScriptedUi ui;
  ui.ExpectFolder("Vyhledej adresář dat taxu.", std::nullopt);
  ui.ExpectMessage("Neúspěšné otevření souboru s údaji.");
  try {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    FAIL() << "the command must be aborted";
  } catch (const EPrikazPrerusen& e) {
    EXPECT_EQ(std::string(e.what()).find("Tajne"), std::string::npos);
  }
  EXPECT_EQ(CtiSoubor(p.Program / "xjq.ini"), pred);
  EXPECT_EQ(Slozky(p.Les), 2);   // data and ZUD: no working folder left
  for (const std::string& z : ui.Messages()) EXPECT_EQ(z.find("Tajne"), std::string::npos);
}

TEST(Ovr98Modul, HeslaJsouNastaveniSVychozimiHodnotami) {
  EXPECT_EQ(TNastaveniOvr98{}.HeslaTabulek, (std::vector<std::string>{"81K7R40", "qx"}));
  TProstredi p;
  p.Sada();
  NastaveniOvr98().HeslaTabulek = {"jine"};
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_EQ(p.Session.Passwords(), std::vector<std::string>{"jine"});
}

TEST(Ovr98Modul, ZudZeSourozenceDatovehoAdresare) {
  TProstredi p;
  p.Sada();
  // A Windows path text from the ini: backslashes, the ZUD folder beside the data folder.
  sys::TIniFile ini(p.Program / "xjq.ini");
  ini.WriteString("DATABASE", "DATA", "PATH=" + p.Program.Path().string() + "\\LES\\zdroj");
  ini.Save();
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_EQ(m.AdresarZdroje(), p.Data);
  EXPECT_EQ(m.AdresarZUD(), p.Zud);
}

TEST(Ovr98Modul, PrepinaceZudIni) {
  struct TPripad {
    const char* Ini;
    model::TZpusobVyplneniPovinnehoMZD Mzd;
  };
  for (const TPripad& c : {TPripad{"ZpusobVyplneniPovinnehoMZD=DLEBRONDY\n", model::TZpusobVyplneniPovinnehoMZD::normalne},
                           {"ZpusobVyplneniPovinnehoMZD=dleBrondy\n", model::TZpusobVyplneniPovinnehoMZD::dleBrondy},
                           {"", model::TZpusobVyplneniPovinnehoMZD::dleTamviky2011}}) {
    SCOPED_TRACE(c.Ini);
    TProstredi p;
    p.ZudIni(c.Ini);
    model::TNastaveniModelu z;
    NactiZudIni(p.Zud, z);
    EXPECT_EQ(z.ZpusobVyplneniPovinnehoMZD, c.Mzd);
  }
  // Without zud.ini every switch takes its default.
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_TRUE(model::NastaveniModelu().PocitatHSdleZUDWinPostaru);
  EXPECT_FALSE(model::NastaveniModelu().CelOddZahrn);
  EXPECT_TRUE(model::NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek);
  EXPECT_EQ(model::NastaveniModelu().Katastr6mist9Mist, "dleDat");
  // No ZVL_STBzOchr.DB in the program's CISELNIK folder: the switch is off.
  EXPECT_FALSE(model::NastaveniModelu().CiselnikZvlStBezOchrPrir);
  // An empty value is off even where the default is on; "a no" with blanks and any case is on.
  model::TNastaveniModelu z;
  p.ZudIni("PocitatHSdleZUDWinPostaru=\nVerzeProNarodniPark= a no \n");
  NactiZudIni(p.Zud, z);
  EXPECT_FALSE(z.PocitatHSdleZUDWinPostaru);
  EXPECT_TRUE(z.VerzeProPark);
}

TEST(Ovr98Modul, DvaModulyVedleSebe) {
  TProstredi p;
  p.Sada();
  TOvr98 a(p.Session, TRezimOtevreni::Cteni);
  TOvr98 b(p.Session, TRezimOtevreni::Cteni);
  EXPECT_NE(a.JmenoDatabazeDat(), b.JmenoDatabazeDat());
  EXPECT_NE(a.JmenoDatabazeZUD(), b.JmenoDatabazeZUD());
  EXPECT_NE(a.JmenoDatabazeCiselniku(), b.JmenoDatabazeCiselniku());
  EXPECT_TRUE(a.TB_ODD.Active());
  EXPECT_TRUE(b.TB_ODD.Active());
}

TEST(Ovr98Modul, PrejmenovaniDatabaziPresouvaTabulkyAObsazeneJmenoOdmitne) {
  TProstredi p;
  p.Sada();
  TOvr98 a(p.Session, TRezimOtevreni::Cteni);
  TOvr98 b(p.Session, TRezimOtevreni::Cteni);
  const std::string stare = a.JmenoDatabazeDat();
  a.PrepniDatabaziTabulek(TOvr98::TDatabazeModulu::Data, "Bp_txP");
  a.PrepniDatabaziTabulek(TOvr98::TDatabazeModulu::Zud, "Bp_KLMP");
  EXPECT_EQ(a.JmenoDatabazeDat(), "Bp_txP");
  EXPECT_EQ(a.TB_ODD.DatabaseName(), "Bp_txP");
  EXPECT_TRUE(a.TB_ODD.Active());
  EXPECT_EQ(a.Tb_OLH.DatabaseName(), "Bp_KLMP");
  EXPECT_TRUE(a.Tb_OLH.Active());
  EXPECT_EQ(p.Session.FindDatabase(stare), nullptr);
  // A name the other module holds is refused, and nothing of b changes.
  const std::string jmenoB = b.JmenoDatabazeDat();
  EXPECT_THROW(b.PrepniDatabaziTabulek(TOvr98::TDatabazeModulu::Data, "Bp_txP"), db::EDatabaseError);
  EXPECT_EQ(b.JmenoDatabazeDat(), jmenoB);
  EXPECT_EQ(b.TB_ODD.DatabaseName(), jmenoB);
  EXPECT_TRUE(b.TB_ODD.Active());
}

// Missing ZUD tables: a reading module makes none, and reads the organisation levels as empty; a write
// session makes them (ORGUR2 offered in the table window), and takes them away again when it ends
// without its commit, the ZUD folder as it was. A damaged table is refused, naming it, by either.
TEST(Ovr98Modul, TabulkyZudVznikajiJenVZapisuAZmiziSNimKdyzNeprobehne) {
  TProstredi p;
  p.Sada();
  const std::vector<std::string> chybi = {"ORGUR2.DB", "PorPP.DB", "PorKtg.DB", "PorZvl.DB", "PorNP.DB", "CisSCHU.DB"};
  for (const std::string& t : chybi) fs::remove(p.Zud / t);
  const auto pred = dozizi::test::FolderContents(p.Les);
  {
    TScriptedUi ui;
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    EXPECT_FALSE(m.TB_ORGUR2.Active());
    model::TCiselRovez c;
    NactiCiselnikyDB98(c, m);
    EXPECT_EQ(c.GetOrgUr2MN()->GetCount(), 0);
  }
  EXPECT_TRUE(dozizi::test::FolderContents(p.Les) == pred) << "a reading module changed the store";
  {
    TScriptedUi ui;
    ui.ExpectTable("Zapiš čiselník revírů", std::nullopt);   // left without "OK": the table stays empty
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_TRUE(m.TB_ORGUR2.Active());
    for (const std::string& t : chybi) EXPECT_TRUE(fs::exists(sys::FindNoCase(p.Zud / t))) << t;
    m.Rollback();
  }
  EXPECT_TRUE(dozizi::test::FolderContents(p.Les) == pred) << "a session rolled back left tables it made";
  {
    TScriptedUi ui;
    ui.ExpectTable("Zapiš čiselník revírů", std::nullopt);
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    m.Commit();
  }
  for (const std::string& t : chybi) EXPECT_TRUE(fs::exists(sys::FindNoCase(p.Zud / t))) << t;

  for (const char* poskozena : {"ORGUR1.DB", "PorPO.DB"}) {
    SCOPED_TRACE(poskozena);
    TProstredi q;
    q.Sada();
    std::ofstream(q.Zud / poskozena, std::ios::trunc) << "poskozena tabulka";
    for (const TRezimOtevreni rezim : {TRezimOtevreni::Cteni, TRezimOtevreni::Zapis}) {
      const auto predQ = dozizi::test::FolderContents(q.Les);
      TScriptedUi ui;
      try {
        TOvr98 m(q.Session, rezim);
        ADD_FAILURE() << "a damaged table was taken";
      } catch (const std::exception& e) {
        EXPECT_NE(common::TextChyby(e).find(poskozena), std::string::npos) << common::TextChyby(e);
      }
      EXPECT_TRUE(dozizi::test::FolderContents(q.Les) == predQ);
    }
  }
}

// A store without its ZUD folder: read, it is refused naming the folder, and no folder is made.
TEST(Ovr98Modul, ZdrojBezZudSeCtenimOdmitneAZudNevznikne) {
  TProstredi p;
  p.Sada();
  fs::remove_all(p.Zud);
  const auto pred = dozizi::test::FolderContents(p.Les);
  TScriptedUi ui;
  try {
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    ADD_FAILURE() << "a store without its ZUD folder was read";
  } catch (const std::exception& e) {
    EXPECT_NE(common::TextChyby(e).find(p.Zud.string()), std::string::npos) << common::TextChyby(e);
  }
  EXPECT_FALSE(fs::exists(p.Zud));
  EXPECT_TRUE(dozizi::test::FolderContents(p.Les) == pred);
}

// Both organisation-level tables missing: each is created and offered in the table window, and the rows
// typed are in the file. A code typed twice in the keyed ORGUR1 is named and the window comes again with
// what was typed, until the rows can be written.
TEST(Ovr98Modul, ChybejiciOrgurSeZaloziAZapiseSeDoNejCoUzivatelNapsal) {
  TProstredi p;
  p.Sada();
  for (const char* t : {"ORGUR1.DB", "ORGUR1.PX", "ORGUR2.DB", "ORGUR2.PX"}) fs::remove(p.Zud / t);
  const ui::TTableRows dvakrat = {{"7", "Správa Sever"}, {"7", "Správa Jih"}};
  TScriptedUi ui;
  ui.ExpectTable("Zapiš čiselník správ( lesních závodů ).", dvakrat)
      .ExpectMessage("Řádek 2: hodnota \"7\" ve sloupci \"KOD\" už je v řádku 1.")
      .ExpectTable("Zapiš čiselník správ( lesních závodů ).", ui::TTableRows{{"7", "Správa Sever"}, {"8", "Správa Jih"}})
      .ExpectTable("Zapiš čiselník revírů", ui::TTableRows{{"31", "Revír Les"}});
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_TRUE(m.TB_ORGUR1.Active());
    EXPECT_TRUE(m.TB_ORGUR2.Active());
    m.Commit();
  }
  ASSERT_EQ(ui.TableQuestions().size(), 3u);
  EXPECT_TRUE(ui.TableQuestions()[0].Rows.empty());
  EXPECT_EQ(ui.TableQuestions()[1].Rows, dvakrat);
  EXPECT_TRUE(ui.TableQuestions()[0].Columns.at(0).Unique);
  for (const char* t : {"ORGUR1.DB", "ORGUR2.DB"}) SrovnejSPxlib(p.Session, p.Zud / t);
  EXPECT_EQ(Radky(p.Session, p.Zud / "ORGUR1.DB"),
            (std::vector<std::vector<std::string>>{{"7", "Správa Sever"}, {"8", "Správa Jih"}}));
  EXPECT_EQ(Radky(p.Session, p.Zud / "ORGUR2.DB"), (std::vector<std::vector<std::string>>{{"31", "Revír Les"}}));
  // The next opening finds them and asks nothing.
  TScriptedUi znovu;
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_EQ(m.TB_ORGUR1.RecordCount(), 2);
}

TEST(Ovr98Modul, Orgur3SeHledaVZud) {
  TProstredi p;
  p.Sada();
  fs::copy_file(p.Zud / "ORGUR1.DB", p.Zud / "ORGUR3.DB");
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_TRUE(m.TB_ORGUR3.Active());   // no ORGUR3 in the program's ciselnik folder is needed
}

// --- write sessions -------------------------------------------------------------------------------

TEST(Ovr98Zapis, NovyZdrojVznikaAzPriCommit) {
  TProstredi p;
  fs::remove_all(p.Data);
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_NE(m.AdresarTabulek(), p.Data);
    EXPECT_EQ(m.AdresarTabulek().parent_path(), p.Les);
    m.PridejRadekOdd();
    m.TB_ODD.FieldByName("ODD").SetAsInteger(7);
    m.TB_ODD.Post();
    EXPECT_TRUE(fs::is_empty(p.Data));
    m.Commit();
  }
  const auto radky = Radky(p.Session, p.Data / "ODDELENI.DB");
  ASSERT_EQ(radky.size(), 1u);
  EXPECT_EQ(radky[0][1], "7");
  // Only the data folder and ZUD remain beside each other.
  EXPECT_EQ(Slozky(p.Les), 2);
}

// A store the module creates gets the export list of the exchange-standard exports in its ZUD folder;
// a ZUD.INI that is there (the user's options, in any letter case) stays as it is, and an existing
// store gets none.
TEST(Ovr98Zapis, NovyZdrojDostaneZudIniSExportnimSeznamemCiziZustane) {
  {
    TProstredi p;
    fs::remove_all(p.Data);
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    std::vector<std::string> polozky;
    for (const auto& [klic, hodnota] :
         sys::TIniFile(p.Zud / "ZUD.INI").ReadSectionValues("PolozkyStandardu_ExportDoStandardu"))
      polozky.push_back(hodnota);
    for (const char* polozka : {"LHC_KOD", "ODD", "POR_TEXT", "PSK_TEXT", "DR_ZKR", "BZL_DRUH", "JP_DRUH", "OST_VYUZ",
                                "PAR_CIS", "ZAL_DR_P"})
      EXPECT_EQ(std::count(polozky.begin(), polozky.end(), polozka), 1) << polozka;
  }
  {
    TProstredi p;
    fs::remove_all(p.Data);
    p.ZudIni("probirky_Z_Tabulky=ANO\n");
    const std::string uzivatel = CtiSoubor(p.Zud / "zud.ini");
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_EQ(CtiSoubor(p.Zud / "zud.ini"), uzivatel);
    EXPECT_FALSE(fs::exists(p.Zud / "ZUD.INI"));
  }
  {
    TProstredi p;
    p.Sada();
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_FALSE(fs::exists(p.Zud / "ZUD.INI"));
  }
}

TEST(Ovr98Zapis, RollbackNechaCilBezZmeny) {
  TProstredi p;
  p.Sada();
  const auto pred = Otisk(p.Data);
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    m.PridejRadekOdd();
    m.TB_ODD.FieldByName("ODD").SetAsInteger(3);
    m.TB_ODD.Post();
    m.Rollback();
  }
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    m.PridejRadekOdd();
    // destroyed without Commit
  }
  EXPECT_EQ(Otisk(p.Data), pred);
  EXPECT_EQ(Slozky(p.Les), 2);
}

TEST(Ovr98Zapis, CilZmenenyJinymProgramemSeNeprepise) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  m.PridejRadekOdd();
  m.TB_ODD.Post();
  // Another program writes into the target meanwhile.
  const fs::path data = p.Data;
  const auto kody = dozizi::test::RunInProcesses(1, [&](int) {
    db::TSession s;
    db::TTable t(s);
    t.SetDatabaseName(data.string());
    t.SetTableName("ODDELENI.DB");
    t.Open();
    t.Insert();
    t.FieldByName("ODD").SetAsInteger(99);
    t.FieldByName("ID").SetAsInteger(500);
    t.Post();
    t.Close();
    return 0;
  });
  ASSERT_EQ(kody, std::vector<int>{0});
  EXPECT_THROW(m.Commit(), EChybaZdroje);
  m.Rollback();
  const auto radky = Radky(p.Session, p.Data / "ODDELENI.DB");
  ASSERT_EQ(radky.size(), 1u);   // the other program's row is kept
  EXPECT_EQ(radky[0][1], "99");
}

TEST(Ovr98Zapis, TabulkyZudSeVraciPriRollbackuAZahazujiPriCommit) {
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "Commit" : "Rollback");
    TProstredi p;
    p.Sada();
    fs::create_directories(p.Zud);
    std::ofstream(p.Zud / "KATEGPOR.DB") << "puvodni";
    std::ofstream(p.Zud / "KATEGPOR.PX") << "index";
    {
      TOvr98 m(p.Session, TRezimOtevreni::Zapis);
      m.ChranTabulkuZUD("KATEGPOR.DB");
      m.ChranTabulkuZUD("kategpor.db");   // kept once
      std::ofstream(p.Zud / "KATEGPOR.DB", std::ios::trunc) << "prepsana";
      std::ofstream(p.Zud / "KATEGPOR.MB") << "nova";
      if (commit) m.Commit();
      // without Commit the destructor rolls back
    }
    EXPECT_EQ(CtiSoubor(p.Zud / "KATEGPOR.DB"), commit ? "prepsana" : "puvodni");
    EXPECT_EQ(CtiSoubor(p.Zud / "KATEGPOR.PX"), "index");
    EXPECT_EQ(fs::exists(p.Zud / "KATEGPOR.MB"), commit);
    EXPECT_EQ(Slozky(p.Les), 2);   // no copies left
  }
}

// The window's side of a commit: what the store and its ZUD folder held each time the command let the
// window run its events.
class TUdalostiPriCommitu final : public ui::TUserInteraction {
 public:
  std::function<void()> PriUdalostech;
  void ShowMessage(const std::string&, ui::TMessageKind, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  ui::TAnswer AskYesNoAll(const std::string&, const std::string&, bool) override { return ui::TAnswer::Cancel; }
  std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseFile(const std::string&, const std::string&, const std::vector<ui::TFileFilter>&,
                                        bool) override {
    return std::nullopt;
  }
  std::optional<ui::TLoginAnswer> AskLogin(const std::string&, const std::string&) override { return std::nullopt; }
  void ShowStatus(const std::string&) override {}
  void ProcessEvents() override {
    if (PriUdalostech) PriUdalostech();
  }
};

// A commit takes the disk's time over the code lists it writes and over every file of the store it
// syncs: the window runs its events after the code lists are written and before the store is swapped
// in, so that a Stop clicked then is told at once, not when the command has ended.
TEST(Ovr98Zapis, TheWindowRunsItsEventsWhileTheCodeListsAreWrittenAndTheStoreIsSynced) {
  TProstredi p;
  p.Sada();
  const bool synchronizovat = sys::SyncToDiskEnabled();
  sys::SetSyncToDiskEnabled(true);
  TUdalostiPriCommitu okno;
  TScriptedUi ui;
  ui.ForwardStatusTo(&okno);
  int poCiselnicich = 0;   // event runs that found the new code list and the store not yet swapped in
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    m.PridejRadekOdd();
    m.TB_ODD.FieldByName("ODD").SetAsInteger(7);
    m.TB_ODD.Post();
    m.TB_ORGUR1.Insert();
    m.TB_ORGUR1.FieldByName("KOD").SetAsInteger(77);
    m.TB_ORGUR1.Post();
    okno.PriUdalostech = [&] {
      db::TSession s;
      const bool ciselnik = Radky(s, p.Zud / "ORGUR1.DB").size() == 1;
      const bool vymeneno = fs::exists(p.Data / "ODDELENI.DB") && Radky(s, p.Data / "ODDELENI.DB").size() == 1;
      if (ciselnik && !vymeneno) ++poCiselnicich;
    };
    m.Commit();
    okno.PriUdalostech = nullptr;
  }
  sys::SetSyncToDiskEnabled(synchronizovat);
  EXPECT_GT(poCiselnicich, 0);
  EXPECT_EQ(Radky(p.Session, p.Data / "ODDELENI.DB").size(), 1u);
}

// Two programs that write one store at once: the second to open it waits for the first one's hold of
// the store's ZUD folder until the first has committed, then reads the store the first left and
// commits too: the store holds both compartments.
TEST(Ovr98Zapis, DvaProgramySoucasneUloziObaPoSobe) {
  TProstredi p;
  p.Sada();
  const auto kody = dozizi::test::RunInProcesses(2, [&](int i) {
    db::TSession s;
    TOvr98 m(s, TRezimOtevreni::Zapis);
    m.PridejRadek(TRadek98::Odd, [i](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(10 + i); });
    m.TB_ODD.Post();
    try {
      m.Commit();
      return 0;
    } catch (const EChybaZdroje&) {
      m.Rollback();
      return 1;
    }
  });
  EXPECT_EQ(kody, (std::vector<int>{0, 0}));
  const auto radky = Radky(p.Session, p.Data / "ODDELENI.DB");
  ASSERT_EQ(radky.size(), 2u);
  std::set<std::string> odd;
  for (const auto& r : radky) odd.insert(r[1]);
  EXPECT_EQ(odd, (std::set<std::string>{"10", "11"}));
  // Neither working folder is left.
  EXPECT_EQ(Slozky(p.Les), 2);
}

// The columns an older layout's code lists lack are added by a write session, never by a reading
// module; a damaged OLH is refused by either, naming it.
TEST(Ovr98Modul, CiselnikyZudDostanouSveSloupceJenVZapisuAVadnaOlhSeOdmitne) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);   // KATASTRY without ORP, TAB_HS without ODVOZ_TEZ and SEST_DTO
  const auto pred = dozizi::test::FolderContents(p.Zud);
  {
    dozizi::test::TScriptedUi ui;
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    EXPECT_FALSE(m.tb_Katastry.FindField("ORP"));
    EXPECT_FALSE(m.Tb_HS.FindField("ODVOZ_TEZ"));
    model::TCiselRovez c;
    NactiCiselnikyDB98(c, m);
  }
  EXPECT_TRUE(dozizi::test::FolderContents(p.Zud) == pred) << "a reading module changed the ZUD folder";
  {
    dozizi::test::TScriptedUi ui;
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_TRUE(m.tb_Katastry.FindField("ORP"));
    EXPECT_TRUE(m.Tb_HS.FindField("ODVOZ_TEZ"));
    EXPECT_TRUE(m.Tb_HS.FindField("SEST_DTO"));
    EXPECT_TRUE(m.Tb_MelDrev.Active());
    m.Rollback();
  }
  EXPECT_TRUE(dozizi::test::FolderContents(p.Zud) == pred) << "a session rolled back kept the columns it added";

  std::ofstream(p.Zud / "OLH.DB", std::ios::trunc) << "poskozena";
  for (const TRezimOtevreni rezim : {TRezimOtevreni::Cteni, TRezimOtevreni::Zapis}) {
    dozizi::test::TScriptedUi ui;
    try {
      TOvr98 m(p.Session, rezim);
      ADD_FAILURE() << "a damaged OLH was taken";
    } catch (const std::exception& e) {
      EXPECT_EQ(common::TextChyby(e).rfind("Nelze otevřít tabulku OLH", 0), 0u) << common::TextChyby(e);
    }
    EXPECT_EQ(CtiSoubor(p.Zud / "OLH.DB"), "poskozena");
  }
}

}  // namespace
}  // namespace dozizi::stores::vuz
