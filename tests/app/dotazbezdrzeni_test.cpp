// A command asks its questions about what its destination holds with nothing of the destination held,
// seen from outside: the command runs as the board runs it in a child process of the test, whose user
// leaves the question open (the process stops itself there), and meanwhile the built program works on
// stores beside the destination (one ZUD folder), or on the destination itself, and on the database
// another conversion writes.
//  - while the emptying question of an import, or its question what to do with the compartments the
//    destination holds, is open, an export of a store beside it and an import into a new store beside it
//    are done (no wait for the ZUD folder), and the import answered afterwards is done too;
//  - another import that replaces the destination while the question is open is done; the import
//    answered afterwards writes nothing, says so, and leaves the destination as the other one left it;
//  - the same for the emptying question of a conversion of a store into an IDC database (an SQLite
//    file): a conversion of another unit into the database is done meanwhile, and a unit changed by plain
//    SQL meanwhile is left as it was changed;
//  - so is the question on the compartments held of an import whose folder's list of compartments cannot
//    be read (a row whose number is no number): asked before anything is written, an import into a new
//    store beside the destination is done meanwhile, and the import ends as it ends without the wait;
//  - the emptying question of the load of a Slovak table comes before the load writes anything (its code
//    lists among them): an import into a new store beside its destination is done meanwhile, and the
//    load answered afterwards leaves what a load without the wait leaves;
//  - nor is the conversion's source held while it waits: an import into a new store beside a VUZ
//    source, and a write by the SQLite library into an IDC source database, are done meanwhile; a source
//    changed meanwhile ends the conversion with nothing written;
//  - a pass of the board asks for its destination's folder and whether to empty it with neither its
//    source nor its destination held; a source or destination changed meanwhile ends it with nothing
//    written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/prikazovyradek.h"
#include "app/stavslozek.h"
#include "app/zaznamuzivatele.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/lesnicelek.h"
#include "passes/cilvuz98.h"
#include "passes/importstandardu.h"
#include "passes/kopie98.h"
#include "passes/prevodydatabaze.h"
#include "passes/prevodyzdroju.h"
#include "passes/ramecpruchodu.h"
#include "passes/slovensko.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/tablelock.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/programfolder.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app::dotazbezdrzeni_test {

namespace fs = std::filesystem;

constexpr const char* kZmena = "změnil během dotazu jiný program: nic nebylo zapsáno";

// The user of the child process: at the question `zastavitU` (the kind of a yes/no question, or the
// name of the first button of a question with buttons) the process stops itself, as a user who thinks
// the question over; once it goes on, the question is answered as every other one: yes/no questions of
// the emptying kind by `vymazat`, questions with buttons by `volba`, a wait for another program's lock
// by waiting. What it is told goes to a file.
class TUzivatelNadOtazkou final : public TZapisujiciUzivatel {
 public:
  TUzivatelNadOtazkou(fs::path zaznam, std::string zastavitU, ui::TAnswer vymazat, std::string volba)
      : TZapisujiciUzivatel(std::move(zaznam)), FZastavitU(std::move(zastavitU)), FVymazat(vymazat),
        FVolba(std::move(volba)) {}

  std::map<std::string, std::string> Slozky;   // the picker's caption and the folder it answers

  bool AskYesNo(const std::string& q, const std::string&) override {
    Zapis("otazka", q);
    return false;
  }
  ui::TAnswer AskYesNoAll(const std::string& q, const std::string&, bool) override { return Vymazat(q); }
  ui::TAnswer AskYesNoNamed(const std::string& q, const std::string&, const std::string&, const std::string&) override {
    return Vymazat(q);
  }
  // The data-source picker answers the folder given for its caption (and may be where it stops).
  std::string ChooseSource(const ui::TSourceQuestion& q) override {
    Zapis("zdroj", q.Caption);
    const auto slozka = Slozky.find(q.Caption);
    if (slozka == Slozky.end()) return ui::kNicSeNevybralo;
    Zastav(q.Caption);
    return slozka->second;
  }
  std::optional<std::string> AskChoice(const std::string& text, const std::vector<ui::TChoiceButton>& buttons,
                                       const std::string&) override {
    Zapis("volba", text);
    if (buttons.empty()) return std::nullopt;
    for (const auto& b : buttons)
      if (b.Name == "Cekat") return b.Name;
    Zastav(buttons.front().Name);
    return FVolba;
  }

 private:
  ui::TAnswer Vymazat(const std::string& q) {
    Zapis("otazka", q);
    const std::string druh(ui::CurrentQuestionKind());
    if (druh != stores::kOtazkaVymazatZdroj) return ui::TAnswer::Cancel;
    Zastav(druh);
    return FVymazat;
  }
  void Zastav(const std::string& otazka) {
    if (otazka != FZastavitU) return;
    Zapis("zastaveno", otazka);
    ::raise(SIGSTOP);
  }
  std::string FZastavitU;
  ui::TAnswer FVymazat;
  std::string FVolba;
};

using stavslozek::Rozdil;
using stavslozek::Stav;


std::string Text(bool uspech, const std::string& duvod) { return uspech ? "uspech" : "neuspech: " + duvod; }

class DotazBezDrzeni : public ::testing::Test {
 protected:
  // The units u1 (compartments 1 to 4) and u2 in the stores N/A and N/B beside N/ZUD, and u3
  // (compartments 1 to 3, of the unit of u1), to be imported into N/A; N kept as "vzor".
  void SetUp() override {
    common::DoplnSlozkuNastaveni(FSession, FHome.Path());
    Slozka("u1", 8, 111111);
    Slozka("u2", 6, 222222);
    Slozka("u3", 6, 111111);
    ASSERT_EQ(Spust({"import", "--z", Cesta("u1"), "--do", Cesta("N/A")}).Exit, 0);
    ASSERT_EQ(Spust({"import", "--z", Cesta("u2"), "--do", Cesta("N/B")}).Exit, 0);
    fs::copy(FHome / "N", FHome / "vzor", fs::copy_options::recursive);
  }

  void Slozka(const char* jmeno, int porostu, std::int32_t kod) {
    test::TExchangeFolderOptions m;
    m.Edition = 1998;
    m.Stands = porostu;
    m.StandsPerCompartment = 2;
    m.LhcKod = kod;
    test::WriteExchangeFolder(FHome / jmeno, m);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FHome / jmeno,
                                            forestunit::exchange::VydaniStandardu98());
  }

  // A fresh copy of "vzor" as N, and no record of a child before.
  void Znovu() {
    fs::remove_all(FHome / "N");
    fs::remove_all(FHome / "out");
    fs::remove(Zaznam());
    fs::copy(FHome / "vzor", FHome / "N", fs::copy_options::recursive);
  }

  test::TProgramRun Spust(const std::vector<std::string>& args) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), a);
  }

  // `prace` in a child process as the board runs it, with the user TUzivatelNadOtazkou; its result
  // ("uspech", or "neuspech: " and the reason) is the last line of Zaznam().
  pid_t Dite(const std::string& zastavitU, ui::TAnswer vymazat, const std::string& volba,
             const std::function<std::string(forestunit::TLesniCelek&)>& prace,
             const std::map<std::string, std::string>& slozky = {}) {
    return test::StartProcess([this, zastavitU, vymazat, volba, prace, slozky] {
      sys::SetProgramFolder(FHome.Path());
      TUzivatelNadOtazkou u(Zaznam(), zastavitU, vymazat, volba);
      u.Slozky = slozky;
      db::TSession s;
      forestunit::TLesniCelek celek(s);
      celek.infoEdit = forestunit::TInfoEdit::StavovyText;
      const std::string vysledek = prace(celek);
      std::ofstream(Zaznam(), std::ios::app) << vysledek << "\n";
      return 0;
    });
  }
  // A new IDC database (an SQLite file) that holds N/A's unit.
  void DatabazeSJednotkouA(const fs::path& databaze) {
    fs::remove(databaze);
    {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze.string()});
      test::VytvorSchemaIDC(d);
    }
    ASSERT_EQ(Spust({"idc", "--z", Cesta("N/A"), "--do", databaze.string()}).Exit, 0);
  }
  // The conversion of N/A into the database as the board runs it, stopped at its emptying question
  // (answered "Ano").
  pid_t DitePrevoduADoDatabaze(const fs::path& databaze) {
    return Dite(std::string(stores::kOtazkaVymazatZdroj), ui::TAnswer::Yes, "",
        [this, databaze](forestunit::TLesniCelek& celek) {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze.string()});
      stores::vuz::TZdrojVUZ98 zdroj(celek.Session(), stores::TRezimOtevreni::Cteni, celek.VcetneBarev, Cesta("N/A"));
      celek.SetJakBylNacten("Vuz98-Paradox");
      const TVysledekPrikazu v =
          PrenesVuz98doDatabaze(celek, zdroj, d, TDatabazeLHC::IDC, stores::sql::TDialektSQL::Sqlite);
      zdroj.Close();
      return Text(v.Uspech, v.Duvod);
    });
  }
  // The child stopped at its question.
  void CekejNaOtazku(pid_t dite) {
    ASSERT_GT(dite, 0);
    int konec = -1;
    ASSERT_TRUE(test::WaitUntilStopped(dite, &konec)) << konec << "\n" << test::ReadBytes(Zaznam());
  }
  // The stopped child goes on to its end: its result.
  std::string Dokonceni(pid_t dite) {
    EXPECT_EQ(::kill(dite, SIGCONT), 0);
    EXPECT_EQ(test::WaitForProcess(dite), 0) << test::ReadBytes(Zaznam());
    return Vysledek();
  }
  // An import of u2 into `cil` while the child waits at its question ends done; then the child goes on
  // (Dokonceni).
  std::string DokonceniPoImportu(pid_t dite, const std::string& cil) {
    const test::TProgramRun i = Spust({"import", "--z", Cesta("u2"), "--do", Cesta(cil)});
    EXPECT_EQ(i.Exit, kKonecHotovo) << i.Err;
    return Dokonceni(dite);
  }
  // The child found changed what it asked about: it wrote nothing and said so.
  void OcekavejOdmitnuti(const std::string& vysledek) const {
    EXPECT_NE(vysledek.find(kZmena), std::string::npos) << test::ReadBytes(Zaznam());
    EXPECT_EQ(vysledek.rfind("neuspech: ", 0), 0u) << vysledek;
  }
  fs::path Zaznam() const { return FHome / "dite.txt"; }
  std::string Vysledek() const {
    std::ifstream f(Zaznam());
    std::string radek, posledni;
    while (std::getline(f, radek)) posledni = radek;
    return posledni;
  }

  std::string Cesta(const std::string& relativni) const { return (FHome / relativni).string(); }

  test::TTestFolder FHome;
  db::TSession FSession;
};


// The import of u3 into N/A, stopped at the emptying question (answered "Ano") or at the question what
// to do with the compartments N/A holds (the data kept at the emptying question, then "Nahradit"). While
// it stands, an export of N/B and an import into the new store N/C are done. Then either the import is
// answered and done, or another import replaces N/A first and the answered import writes
// nothing, says so, and N is as the other import left it.
TEST_F(DotazBezDrzeni, WhileAnImportsQuestionIsOpenItsZudFolderAndStoreAreFree) {
  struct TPripad {
    const char* Jmeno;
    std::string ZastavitU;
    ui::TAnswer Vymazat;
    std::size_t Oddeleni;   // N/A holds them once the import is done
  };
  const TPripad pripady[] = {
      {"the emptying question", std::string(stores::kOtazkaVymazatZdroj), ui::TAnswer::Yes, 3},
      {"the question on the compartments held", "ButNahradit", ui::TAnswer::No, 4},
  };
  for (const TPripad& p : pripady) {
    for (const bool zmena : {false, true}) {
      SCOPED_TRACE(std::string(p.Jmeno) + (zmena ? ", the destination replaced meanwhile" : ""));
      Znovu();
      const pid_t dite = Dite(p.ZastavitU, p.Vymazat, "ButNahradit", [&](forestunit::TLesniCelek& celek) {
        TCilVuz98 cil(celek, Cesta("N/A"));
        const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, celek, cil.Zdroj(), Cesta("u3"));
        cil.Close();
        return Text(v.Uspech, v.Duvod);
      });
      ASSERT_NO_FATAL_FAILURE(CekejNaOtazku(dite));
      const test::TProgramRun e = Spust({"export", "--z", Cesta("N/B"), "--do", Cesta("out/E")});
      EXPECT_EQ(e.Exit, kKonecHotovo) << e.Err;
      const test::TProgramRun i = Spust({"import", "--z", Cesta("u2"), "--do", Cesta("N/C")});
      EXPECT_EQ(i.Exit, kKonecHotovo) << i.Err;
      std::map<std::string, std::string> poZmene;
      if (zmena) {
        const test::TProgramRun z = Spust({"import", "--z", Cesta("u2"), "--do", Cesta("N/A"), "--prepsat"});
        EXPECT_EQ(z.Exit, kKonecHotovo) << z.Err;
        poZmene = Stav(FHome / "N");
      }
      const std::string vysledek = Dokonceni(dite);
      if (!zmena) {
        EXPECT_EQ(vysledek, "uspech") << test::ReadBytes(Zaznam());
        // N/A holds u3's compartments 1 to 3, alone or with u1's compartment 4.
        const auto oddeleni = test::paradox::RowsByName(FHome / "N" / "A" / "ODDELENI.DB");
        EXPECT_EQ(oddeleni.size(), p.Oddeleni);
      } else {
        OcekavejOdmitnuti(vysledek);
        const auto po = Stav(FHome / "N");
        EXPECT_TRUE(po == poZmene) << Rozdil(poZmene, po);
      }
    }
  }
}

// The conversion of N/A into an IDC database (an SQLite file) that holds its unit, stopped at the
// emptying question (answered "Ano"). While it stands, the conversion of N/B into the database is done.
// Then either the conversion is answered and done, or a row of its unit is deleted by plain SQL first
// and the answered conversion writes nothing, says so, and the database is as the SQL left it.
TEST_F(DotazBezDrzeni, WhileAConversionsQuestionIsOpenTheDatabaseIsFree) {
  const fs::path databaze = FHome / "idc.sqlite";
  // The unit as it was, a row taken away meanwhile, and a value changed in place meanwhile.
  for (const char* zmena :
       {static_cast<const char*>(nullptr), "delete from POROST where rowid = (select min(rowid) from POROST where LHC_KOD = 111111)",
        "update ETAZ set VEK = VEK + 1 where rowid = (select min(rowid) from ETAZ where LHC_KOD = 111111)"}) {
    SCOPED_TRACE(zmena ? zmena : "the unit as it was");
    Znovu();
    ASSERT_NO_FATAL_FAILURE(DatabazeSJednotkouA(databaze));
    const pid_t dite = DitePrevoduADoDatabaze(databaze);
    ASSERT_NO_FATAL_FAILURE(CekejNaOtazku(dite));
    const test::TProgramRun b = Spust({"idc", "--z", Cesta("N/B"), "--do", databaze.string()});
    EXPECT_EQ(b.Exit, kKonecHotovo) << b.Err;
    std::string poZmene;
    if (zmena) {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze.string()});
      ASSERT_EQ(d.Execute(zmena), 1);
      poZmene = test::RadkySqlite(databaze);
    }
    const std::string vysledek = Dokonceni(dite);
    if (!zmena) {
      EXPECT_EQ(vysledek, "uspech") << test::ReadBytes(Zaznam());
    } else {
      OcekavejOdmitnuti(vysledek);
      EXPECT_EQ(test::RadkySqlite(databaze), poZmene);
    }
    // Both units are in the database.
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze.string()});
    EXPECT_EQ(d.Query("select LHC_KOD from LHC order by LHC_KOD").Rows.size(), 2u);
  }
}

// A write by the SQLite library itself, as another program makes it, that waits for no lock (a database
// another connection holds answers SQLITE_BUSY at once): its answer, and the rows it changed in `zmeneno`.
int ZapisSqlite(const fs::path& soubor, const std::string& sql, int* zmeneno) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(soubor.c_str(), &db);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  *zmeneno = rc == SQLITE_OK ? sqlite3_changes(db) : 0;
  sqlite3_close(db);
  return rc;
}

// The conversion of N/A into an IDC database that holds its unit, stopped at the emptying question
// (answered "Ano"): meanwhile an import into the new store N/C beside N/A is done. Then either the
// conversion is answered and done, or N/A is replaced first (by another import) and the answered
// conversion writes nothing, says so, and the database is as it was.
TEST_F(DotazBezDrzeni, WhileAConversionsQuestionIsOpenItsVuzSourceIsFree) {
  const fs::path databaze = FHome / "idc.sqlite";
  for (const bool zmena : {false, true}) {
    SCOPED_TRACE(zmena ? "the source replaced meanwhile" : "the source as it was");
    Znovu();
    ASSERT_NO_FATAL_FAILURE(DatabazeSJednotkouA(databaze));
    const std::string pred = test::RadkySqlite(databaze);
    const pid_t dite = DitePrevoduADoDatabaze(databaze);
    ASSERT_NO_FATAL_FAILURE(CekejNaOtazku(dite));
    const test::TProgramRun i = Spust({"import", "--z", Cesta("u2"), "--do", Cesta("N/C")});
    EXPECT_EQ(i.Exit, kKonecHotovo) << i.Err;
    if (zmena) {
      const test::TProgramRun z = Spust({"import", "--z", Cesta("u3"), "--do", Cesta("N/A"), "--prepsat"});
      EXPECT_EQ(z.Exit, kKonecHotovo) << z.Err;
    }
    const std::string vysledek = Dokonceni(dite);
    if (!zmena) {
      EXPECT_EQ(vysledek, "uspech") << test::ReadBytes(Zaznam());
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze.string()});
      EXPECT_EQ(d.Query("select ODD from POROST where LHC_KOD = 111111").Rows.size(), 8u);
    } else {
      OcekavejOdmitnuti(vysledek);
      EXPECT_EQ(test::RadkySqlite(databaze), pred);
    }
  }
}

// The conversion of a VUZ 97 store (T97/data beside T97/ZUD) into N/A as the board runs it, stopped at
// the emptying question of N/A (answered "Ano"): meanwhile an import into the new store T97/C beside the
// source is done. The conversion answered afterwards is done.
TEST_F(DotazBezDrzeni, WhileAVuz97ConversionsQuestionIsOpenItsSourcesZudFolderIsFree) {
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{3});
  Znovu();
  const pid_t dite = Dite(std::string(stores::kOtazkaVymazatZdroj), ui::TAnswer::Yes, "",
      [&](forestunit::TLesniCelek& celek) {
    stores::vuz::TZdrojVUZ97 zdroj(celek.Session(), stores::TRezimOtevreni::Cteni, Cesta("T97/data"));
    TCilVuz98 cil(celek, Cesta("N/A"));
    const TVysledekPrikazu v = PrenesVuz97doVuz98(celek, zdroj, cil.Zdroj(), false);
    cil.Close();
    zdroj.Close();
    return Text(v.Uspech, v.Duvod);
  });
  ASSERT_NO_FATAL_FAILURE(CekejNaOtazku(dite));
  EXPECT_EQ(DokonceniPoImportu(dite, "T97/C"), "uspech") << test::ReadBytes(Zaznam());
  EXPECT_EQ(test::paradox::RowsByName(FHome / "N" / "A" / "ODDELENI.DB").size(), 3u);
}

// The conversion of the unit of N/B from an IDC database (an SQLite file, read in one snapshot) into
// N/A, stopped at the emptying question of N/A (answered "Ano"): meanwhile the SQLite library writes into
// the database at once, without waiting. Then either a row of another unit was changed and the
// conversion is answered and done, or a row of its own unit was, and the answered conversion writes
// nothing, says so, and N is as it was.
TEST_F(DotazBezDrzeni, WhileAConversionsQuestionIsOpenItsSourceDatabaseIsFree) {
  const fs::path databaze = FHome / "idc.sqlite";
  for (const std::int32_t menenyKod : {111111, 222222}) {
    const bool zmena = menenyKod == 222222;
    SCOPED_TRACE(zmena ? "the source's unit changed meanwhile" : "another unit changed meanwhile");
    Znovu();
    ASSERT_NO_FATAL_FAILURE(DatabazeSJednotkouA(databaze));
    ASSERT_EQ(Spust({"idc", "--z", Cesta("N/B"), "--do", databaze.string()}).Exit, 0);
    std::int64_t id = 0;
    {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze.string()});
      std::string duvod;
      const std::optional<std::int64_t> jediny = JedinyKlicIDC(d, 222222, duvod);
      ASSERT_TRUE(jediny) << duvod;
      id = *jediny;
    }
    const auto pred = Stav(FHome / "N");
    const pid_t dite = Dite(std::string(stores::kOtazkaVymazatZdroj), ui::TAnswer::Yes, "",
        [&](forestunit::TLesniCelek& celek) {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze.string()});
      TCilVuz98 cil(celek, Cesta("N/A"));
      const TVysledekPrikazu v = PrenesDatabazidoVuz98(celek, d, TDatabazeLHC::IDC, 222222, id, cil.Zdroj(),
                                                       stores::sql::TDialektSQL::Sqlite);
      cil.Close();
      return Text(v.Uspech, v.Duvod);
    });
    ASSERT_NO_FATAL_FAILURE(CekejNaOtazku(dite));
    int zmeneno = 0;
    EXPECT_EQ(ZapisSqlite(databaze,
                          "update ETAZ set VEK = VEK + 1 where rowid = (select min(rowid) from ETAZ where LHC_KOD = " +
                              std::to_string(menenyKod) + ")",
                          &zmeneno),
              SQLITE_OK);
    EXPECT_EQ(zmeneno, 1);
    const std::string vysledek = Dokonceni(dite);
    if (!zmena) {
      EXPECT_EQ(vysledek, "uspech") << test::ReadBytes(Zaznam());
      // N/A holds u2's compartments 1 to 3 alone.
      EXPECT_EQ(test::paradox::RowsByName(FHome / "N" / "A" / "ODDELENI.DB").size(), 3u);
    } else {
      OcekavejOdmitnuti(vysledek);
      const auto po = Stav(FHome / "N");
      EXPECT_TRUE(po == pred) << Rozdil(pred, po);
    }
  }
}

// The import of u3 into N/A, whose PP.FST's last row has a compartment number that is no number, so that
// the folder's list of compartments cannot be read: stopped at its question what to do with the
// compartments N/A holds (the data kept at the emptying question, then "Nahradit"). Meanwhile an import
// into the new store N/C is done. The import answered afterwards ends as it ends, and leaves N as it
// leaves it, followed by that import, one after the other.
TEST_F(DotazBezDrzeni, WhileAnImportAsksAboutHeldCompartmentsOfAFolderWithoutAListItsDestinationIsFree) {
  fs::copy(FHome / "u3", FHome / "u3v", fs::copy_options::recursive);
  {
    const fs::path pp = FHome / "u3v" / "PP.FST";
    std::vector<std::string> radky;
    {
      std::ifstream f(pp, std::ios::binary);
      std::string r;
      while (std::getline(f, r)) radky.push_back(r);
    }
    // "@", "&", the number of columns, their names, the number of rows, the rows.
    ASSERT_GT(radky.size(), 3u);
    const std::size_t sloupcu = std::stoul(radky[2]);
    std::size_t odd = sloupcu;
    for (std::size_t i = 0; i < sloupcu; ++i)
      if (radky[3 + i] == "ODD\r") odd = i;
    ASSERT_LT(odd, sloupcu);
    std::string& posledni = radky.back();
    std::size_t od = 0;
    for (std::size_t i = 0; i < odd; ++i) od = posledni.find('@', od) + 1;
    const std::size_t konec = posledni.find('@', od);
    posledni.replace(od, konec - od, "3x");
    std::ofstream f(pp, std::ios::binary | std::ios::trunc);
    for (const std::string& r : radky) f << r << "\n";
  }
  const auto importuj = [&](const std::string& zastavitU) {
    return Dite(zastavitU, ui::TAnswer::No, "ButNahradit", [&](forestunit::TLesniCelek& celek) {
      TCilVuz98 cil(celek, Cesta("N/A"));
      const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, celek, cil.Zdroj(), Cesta("u3v"));
      cil.Close();
      return Text(v.Uspech, v.Duvod);
    });
  };
  // One after the other.
  Znovu();
  std::string postupneVysledek;
  {
    const pid_t dite = importuj("");
    ASSERT_GT(dite, 0);
    ASSERT_EQ(test::WaitForProcess(dite), 0) << test::ReadBytes(Zaznam());
    postupneVysledek = Vysledek();
    ASSERT_EQ(Spust({"import", "--z", Cesta("u2"), "--do", Cesta("N/C")}).Exit, kKonecHotovo);
  }
  const auto postupne = Stav(FHome / "N");
  // The import while the question is open.
  Znovu();
  const pid_t dite = importuj("ButNahradit");
  ASSERT_NO_FATAL_FAILURE(CekejNaOtazku(dite));
  EXPECT_EQ(DokonceniPoImportu(dite, "N/C"), postupneVysledek) << test::ReadBytes(Zaznam());
  // The question named every compartment of the folder's readable rows that N/A holds.
  EXPECT_NE(test::ReadBytes(Zaznam()).find("už obsahují oddělení 1, 2, 3."), std::string::npos)
      << test::ReadBytes(Zaznam());
  const auto po = Stav(FHome / "N");
  EXPECT_TRUE(po == postupne) << Rozdil(postupne, po);
}

// The load of a Slovak table into N/A, stopped at its emptying question (answered "Ano"): meanwhile an
// import into the new store N/C beside N/A is done. The load answered afterwards leaves N as the load
// followed by that import leaves it, one after the other.
TEST_F(DotazBezDrzeni, WhileTheSlovakLoadsQuestionIsOpenItsDestinationIsFree) {
  const fs::path tabulka = FHome / "slov" / "SLOV.DBF";
  test::WriteDecisionTypes(FSession, FHome.Path());
  {
    const std::vector<db::TFieldDef> pole = {{"DC", db::TFieldType::Long, 0},  {"CP", db::TFieldType::Alpha, 16},
                                             {"PS", db::TFieldType::Alpha, 16}, {"ET", db::TFieldType::Alpha, 16},
                                             {"DR1", db::TFieldType::Alpha, 16}, {"ZS1", db::TFieldType::Alpha, 16}};
    test::WriteTable(FSession, tabulka, pole, 0,
                     {{db::TValue{std::int64_t{5}}, db::TValue{std::string("a")}, db::TValue{std::string("1")},
                       db::TValue{std::string("1")}, db::TValue{std::string("SM")}, db::TValue{std::string("100")}},
                      {db::TValue{std::int64_t{9}}, db::TValue{std::string("b")}, db::TValue{std::string("2")},
                       db::TValue{std::string("1")}, db::TValue{std::string("BK")}, db::TValue{std::string("100")}}});
  }
  const auto nacti = [&](const std::string& zastavitU) {
    return Dite(zastavitU, ui::TAnswer::Yes, "", [&](forestunit::TLesniCelek& celek) {
      TCilVuz98 cil(celek, Cesta("N/A"));
      const TVysledekPrikazu v = NactiSlovensko(celek, tabulka, cil.Zdroj());
      cil.Close();
      return Text(v.Uspech, v.Duvod);
    });
  };
  // One after the other.
  Znovu();
  {
    const pid_t dite = nacti("");
    ASSERT_GT(dite, 0);
    ASSERT_EQ(test::WaitForProcess(dite), 0) << test::ReadBytes(Zaznam());
    ASSERT_EQ(Vysledek(), "uspech") << test::ReadBytes(Zaznam());
    ASSERT_EQ(Spust({"import", "--z", Cesta("u2"), "--do", Cesta("N/C")}).Exit, kKonecHotovo);
  }
  const auto postupne = Stav(FHome / "N");
  // The import while the question is open.
  Znovu();
  const pid_t dite = nacti(std::string(stores::kOtazkaVymazatZdroj));
  ASSERT_NO_FATAL_FAILURE(CekejNaOtazku(dite));
  EXPECT_EQ(DokonceniPoImportu(dite, "N/C"), "uspech") << test::ReadBytes(Zaznam());
  const auto po = Stav(FHome / "N");
  EXPECT_TRUE(po == postupne) << Rozdil(postupne, po);
  EXPECT_EQ(test::paradox::RowsByName(FHome / "N" / "A" / "ODDELENI.DB").size(), 2u);
}

// The sorted copy of N/A into N/B (a pass of the board), stopped where it asks for the destination's
// folder or whether to empty it. While it stands, an export of its source and of its destination and an
// import into the new store N/C beside them (one ZUD folder) are done. Answered, the pass is done and
// N/B holds what the pass gives run alone; when another import replaced N/A while the folder was chosen,
// or N/B after the person was asked about it, the pass writes nothing, says so, and N is as that import
// left it.
TEST_F(DotazBezDrzeni, WhileAPassAsksAboutItsDestinationNeitherStoreIsHeld) {
  constexpr const char* kSlozkaZdroje = "Vyhledej adresář dat taxu ze kterého budeš načítat.";
  constexpr const char* kSlozkaCile = "Vyhledej adresář dat taxu.";
  const std::map<std::string, std::string> slozky = {{kSlozkaZdroje, Cesta("N/A")}, {kSlozkaCile, Cesta("N/B")}};
  const auto pruchod = [](forestunit::TLesniCelek& celek) {
    try {
      const TVysledekPruchodu v = PrenesVuz98doVuz98Srovnane(celek);
      return Text(v.Uspech, v.Duvod);
    } catch (const std::exception& e) {
      return Text(false, e.what());
    }
  };
  // The pass run alone.
  Znovu();
  {
    const pid_t dite = Dite("", ui::TAnswer::Yes, "", pruchod, slozky);
    ASSERT_GT(dite, 0);
    ASSERT_EQ(test::WaitForProcess(dite), 0) << test::ReadBytes(Zaznam());
    ASSERT_EQ(Vysledek(), "uspech") << test::ReadBytes(Zaznam());
  }
  const auto samotny = Stav(FHome / "N" / "B");

  struct TPripad {
    const char* Jmeno;
    std::string ZastavitU;
    const char* Zmena;   // the store another import replaces meanwhile, or none
  };
  const TPripad pripady[] = {
      {"the destination's folder", kSlozkaCile, nullptr},
      {"the destination's folder, the source replaced meanwhile", kSlozkaCile, "N/A"},
      {"the emptying question", std::string(stores::kOtazkaVymazatZdroj), nullptr},
      {"the emptying question, the destination replaced meanwhile", std::string(stores::kOtazkaVymazatZdroj), "N/B"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Jmeno);
    Znovu();
    const pid_t dite = Dite(p.ZastavitU, ui::TAnswer::Yes, "", pruchod, slozky);
    ASSERT_NO_FATAL_FAILURE(CekejNaOtazku(dite));
    for (const char* zdroj : {"N/A", "N/B"}) {
      const test::TProgramRun e = Spust({"export", "--z", Cesta(zdroj), "--do", Cesta(std::string("out/") + zdroj)});
      EXPECT_EQ(e.Exit, kKonecHotovo) << zdroj << ": " << e.Err;
    }
    const test::TProgramRun i = Spust({"import", "--z", Cesta("u2"), "--do", Cesta("N/C")});
    EXPECT_EQ(i.Exit, kKonecHotovo) << i.Err;
    std::map<std::string, std::string> poZmene;
    if (p.Zmena) {
      const test::TProgramRun z = Spust({"import", "--z", Cesta("u3"), "--do", Cesta(p.Zmena), "--prepsat"});
      EXPECT_EQ(z.Exit, kKonecHotovo) << z.Err;
      poZmene = Stav(FHome / "N");
    }
    const std::string vysledek = Dokonceni(dite);
    if (p.Zmena) {
      EXPECT_NE(vysledek.find(std::string(p.Zmena) == "N/A" ? "Zdrojová data" : "Cílová data"), std::string::npos);
      OcekavejOdmitnuti(vysledek);
      const auto po = Stav(FHome / "N");
      EXPECT_TRUE(po == poZmene) << Rozdil(poZmene, po);
    } else {
      EXPECT_EQ(vysledek, "uspech") << test::ReadBytes(Zaznam());
      const auto po = Stav(FHome / "N" / "B");
      EXPECT_TRUE(po == samotny) << Rozdil(samotny, po);
    }
  }
}

}  // namespace dozizi::app::dotazbezdrzeni_test
