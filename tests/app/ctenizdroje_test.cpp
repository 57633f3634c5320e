// A command that only reads a store, from outside: the built program run on stores of an older layout
// (a store without the special statuses' table ZvlSt.DB, tables without the columns later layouts
// added, a VUZ 97 store without its organisation levels), as stores made by other programs and older
// versions come. Whether it ends 0 or is refused, the source is byte for byte as it was, every file
// with its modification time, and no file is added to it; what it reads is what a store of the current
// layout gives, its missing table empty and its missing columns empty in every row.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/processes.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app::ctenizdroje_test {

namespace fs = std::filesystem;

// Every file below a folder by its path relative to the folder (the subfolder `mimo` left out): its
// bytes and its modification time to the nanosecond.
std::map<std::string, std::string> Snimek(const fs::path& koren, const std::string& mimo = {}) {
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(koren); it != fs::recursive_directory_iterator(); ++it) {
    const std::string jmeno = fs::relative(it->path(), koren).string();
    if (!mimo.empty() && it->is_directory() && jmeno == mimo) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    struct stat st {};
    ::stat(it->path().c_str(), &st);
    out[jmeno] = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
                 test::ReadBytes(it->path());
  }
  return out;
}

// The columns the layouts added to the tables of a VUZ 98 store after its first one, which a store of
// an older version lacks (each table's own, by file name).
const std::map<std::string, std::vector<std::string>>& SloupceNovychVerzi() {
  static const std::map<std::string, std::vector<std::string>> s = {
      {"LHC.DB", {"LHC_KOD_ID", "KU_DATUM", "LHC_IND_TV", "LHC_IND_TO"}},
      {"PS.DB", {"CISLO_TEL", "TXTNEPIS", "TXTNEPIS_br", "PocCasti"}},
      {"POROST.DB", {"LES_PODOBL", "LES_PODOBL_br"}},
      {"ETAZ.DB", {"KVAL_HS", "KVAL_HS_BR", "EtVedle", "EtVedle_BR"}},
      {"DREVINA.DB", {"GEN_PUVOD", "GEN_PUVOD_OBLAST", "RS_KLON", "GEN_PUVOD_br", "GEN_PUVOD_OBLAST_br", "RS_KLON_br"}},
      {"BEZLESI.DB", {"CISLO_TEL", "INV_CIS", "INV_CIS_br"}},
  };
  return s;
}

// The columns of a table emptied in every row (the store the older one reads as), or taken out of it
// (the older store itself). Through the data layer: the Paradox layer is not what is tested here.
void VyprazdniSloupce(db::TSession& session, const fs::path& tabulka, const std::vector<std::string>& sloupce) {
  db::TTable t(session);
  t.SetDatabaseName(tabulka.parent_path().string());
  t.SetTableName(sys::FindNoCase(tabulka).filename().string());
  t.Open();
  for (t.First(); !t.Eof(); t.Next()) {
    t.Edit();
    for (const std::string& s : sloupce) t.FieldByName(s).SetValue(db::TValue{});
    t.Post();
  }
  t.Close();
}
void OdeberSloupce(db::TSession& session, const fs::path& tabulka, const std::vector<std::string>& sloupce) {
  std::vector<db::TAlteration> zmeny;
  for (const std::string& s : sloupce) zmeny.push_back({db::TAlteration::TKind::Drop, {s, db::TFieldType::Alpha, 0, 0}});
  db::RestructureTable(session, sys::FindNoCase(tabulka), zmeny);
}
// The table's files (the table, its index and every companion of its name) removed.
void OdeberTabulku(const fs::path& adresar, const std::string& kmen) {
  std::vector<fs::path> soubory;
  for (const auto& e : fs::directory_iterator(adresar))
    if (sys::UpperAscii(e.path().stem().string()) == sys::UpperAscii(kmen)) soubory.push_back(e.path());
  ASSERT_FALSE(soubory.empty()) << adresar / kmen;
  for (const fs::path& p : soubory) fs::remove(p);
}
void VyprazdniTabulku(db::TSession& session, const fs::path& tabulka) {
  db::TTable t(session);
  t.SetDatabaseName(tabulka.parent_path().string());
  t.SetTableName(sys::FindNoCase(tabulka).filename().string());
  t.EmptyTable();
}

class CteniZdroje : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  test::TProgramRun Spust(std::vector<std::string> args) {
    args.insert(args.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), args);
  }
  std::string Cesta(const std::string& relativni) const { return (FHome / relativni).string(); }

  // A store of the current layout (data and ZUD below `jmeno`), imported from an exchange folder.
  void Sklad(const std::string& jmeno) {
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = 12;
    moznosti.Edition = 2000;
    test::WriteExchangeFolder(FHome / "ishul", moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FHome / "ishul",
                                            forestunit::exchange::VydaniStandardu99());
    const test::TProgramRun i = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta(jmeno + "/data")});
    ASSERT_EQ(i.Exit, 0) << i.Err;
  }
  void Kopie(const std::string& z, const std::string& kam) {
    fs::copy(FHome / z, FHome / kam, fs::copy_options::recursive);
  }
  void VytvorIdc(const std::string& jmeno) {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta(jmeno)});
    test::VytvorSchemaIDC(d);
  }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// A store of an older layout: the ZvlSt table missing, or the columns of the later layouts missing.
// Beside it the same store in the current layout with that table and those columns empty: what the
// older store reads as. Every reading command leaves the older store as it was, and reads it as that
// one: the same export, no difference in a comparison, a database and summaries made from it.
struct TStarsiSklad {
  const char* Jmeno;
  bool BezZvlSt;
  bool BezNovychSloupcu;
};

TEST_F(CteniZdroje, AReadingCommandLeavesAStoreOfAnOlderLayoutAsItWasAndReadsItAsTheCurrentOne) {
  Sklad("LES");
  const TStarsiSklad pripady[] = {
      {"BezZvlSt", true, false},
      {"StarsiSloupce", false, true},
  };
  for (const TStarsiSklad& p : pripady) {
    SCOPED_TRACE(p.Jmeno);
    const std::string vzor = std::string("VZOR_") + p.Jmeno, stary = std::string("STARY_") + p.Jmeno;
    Kopie("LES", vzor);
    Kopie("LES", stary);
    if (p.BezZvlSt) {
      VyprazdniTabulku(FSession, FHome / vzor / "data" / "ZvlSt.DB");
      OdeberTabulku(FHome / stary / "data", "ZvlSt");
    }
    if (p.BezNovychSloupcu)
      for (const auto& [tabulka, sloupce] : SloupceNovychVerzi()) {
        VyprazdniSloupce(FSession, FHome / vzor / "data" / tabulka, sloupce);
        OdeberSloupce(FSession, FHome / stary / "data" / tabulka, sloupce);
      }
    VytvorIdc(stary + ".sqlite");
    const auto pred = Snimek(FHome / stary);

    const test::TProgramRun ev = Spust({"export", "--z", Cesta(vzor + "/data"), "--do", Cesta(vzor + "_vymena")});
    ASSERT_EQ(ev.Exit, 0) << ev.Err;
    const test::TProgramRun e = Spust({"export", "--z", Cesta(stary + "/data"), "--do", Cesta(stary + "_vymena")});
    EXPECT_EQ(e.Exit, 0) << e.Err;
    EXPECT_EQ(test::FolderChanges(test::FolderContents(FHome / (vzor + "_vymena")),
                                  test::FolderContents(FHome / (stary + "_vymena"))),
              std::vector<std::string>{});
    EXPECT_EQ(test::FolderChanges(pred, Snimek(FHome / stary)), std::vector<std::string>{}) << "export";

    const test::TProgramRun c = Spust({"porovnej", Cesta(vzor + "/data"), Cesta(stary + "/data")});
    EXPECT_EQ(c.Exit, 0) << c.Err;
    EXPECT_EQ(c.Out, "Žádné rozdíly\n");
    EXPECT_EQ(test::FolderChanges(pred, Snimek(FHome / stary)), std::vector<std::string>{}) << "porovnej";

    const test::TProgramRun i = Spust({"idc", "--z", Cesta(stary + "/data"), "--do", Cesta(stary + ".sqlite")});
    EXPECT_EQ(i.Exit, 0) << i.Err;
    EXPECT_EQ(test::FolderChanges(pred, Snimek(FHome / stary)), std::vector<std::string>{}) << "idc";

    // The summaries are written into the store's vypocty folder, their destination.
    const test::TProgramRun s = Spust({"souhrny", "--z", Cesta(stary + "/data")});
    EXPECT_EQ(s.Exit, 0) << s.Err;
    EXPECT_EQ(test::FolderChanges(pred, Snimek(FHome / stary, "data/vypocty")), std::vector<std::string>{})
        << "souhrny";
  }
}

// A store that lacks a column no layout adds besides the later layouts' columns: the export is
// refused naming the table, and the store (its header table above all) is as it was.
TEST_F(CteniZdroje, ARefusedExportOfAStoreOfAnOlderLayoutLeavesItAsItWas) {
  Sklad("LES");
  std::vector<std::string> sloupce = SloupceNovychVerzi().at("LHC.DB");
  sloupce.push_back("Puv_Dat");
  OdeberSloupce(FSession, FHome / "LES" / "data" / "LHC.DB", sloupce);
  OdeberTabulku(FHome / "LES" / "data", "ZvlSt");
  VytvorIdc("idc.sqlite");
  const auto pred = Snimek(FHome / "LES");
  for (const std::vector<std::string>& prikaz :
       {std::vector<std::string>{"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")},
        std::vector<std::string>{"idc", "--z", Cesta("LES/data"), "--do", Cesta("idc.sqlite")}}) {
    SCOPED_TRACE(prikaz[0]);
    const test::TProgramRun e = Spust(prikaz);
    EXPECT_EQ(e.Exit, 1) << e.Err;
    EXPECT_NE(sys::UpperAscii(e.Err).find("LHC"), std::string::npos) << e.Err;
    EXPECT_EQ(test::FolderChanges(pred, Snimek(FHome / "LES")), std::vector<std::string>{});
  }
  EXPECT_FALSE(fs::exists(FHome / "vymena"));
}

// A VUZ 97 store without its organisation levels (ORGUR1.DB, ORGUR2.DB in its ZUD folder): the
// conversion reads it, refused (a destination that holds data) or done, and makes nothing there.
TEST_F(CteniZdroje, TheVuz97ConversionLeavesItsSourceAsItWas) {
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{3});
  OdeberTabulku(FHome / "T97" / "ZUD", "ORGUR1");
  OdeberTabulku(FHome / "T97" / "ZUD", "ORGUR2");
  const auto pred = Snimek(FHome / "T97");
  const test::TProgramRun s =
      Spust({"vuz97", "--z", Cesta("T97/data"), "--do", Cesta("V98/data"), "--odkorneno", "NE"});
  EXPECT_EQ(s.Exit, 0) << s.Err;
  EXPECT_EQ(test::FolderChanges(pred, Snimek(FHome / "T97")), std::vector<std::string>{}) << "done";
  const test::TProgramRun r =
      Spust({"vuz97", "--z", Cesta("T97/data"), "--do", Cesta("V98/data"), "--odkorneno", "NE"});
  EXPECT_EQ(r.Exit, 4) << r.Err;   // the destination holds the compartments
  EXPECT_EQ(test::FolderChanges(pred, Snimek(FHome / "T97")), std::vector<std::string>{}) << "refused";
}

}  // namespace dozizi::app::ctenizdroje_test
