// A command that only reads a store, from outside: the built program run on stores of an older layout
// (a store without the special statuses' table ZvlSt.DB, tables without the columns later layouts
// added, a VUZ 97 store without its organisation levels), as stores made by other programs and older
// versions come. Whether it ends 0 or is refused, the source is byte for byte as it was, every file
// with its modification time, and no file is added to it; what it reads is what a store of the current
// layout gives, its missing table empty and its missing columns empty in every row. A store is known
// by what its kind is, never by the layout our own writer makes: stores another program laid out from
// the routines' column tables read in every release from VUZ 98 to VUZ 2011; a VUZ 97 table of another
// kind is refused naming it before anything is written; and the rows a store's reader leaves out are
// named and counted in the end text (status 3), a quiet run's too.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/klicejinak.h"
#include "app/prikazovyradek.h"
#include "common/slozkanastaveni.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "model/levels/urovne.h"
#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/zdroj98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"
#include "support/vuz98store.h"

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

// The rows of every table of a folder as pxlib, a reader that is not ours, counts them.
std::map<std::string, std::size_t> RadkyTabulek(const fs::path& slozka) {
  std::map<std::string, std::size_t> out;
  for (const auto& e : fs::directory_iterator(slozka))
    if (e.is_regular_file() && sys::UpperAscii(e.path().extension().string()) == ".DB")
      out[sys::UpperAscii(e.path().filename().string())] =
          test::paradox::ReadWithPxlib(e.path(), sys::TCodePage::Cp1250, false).Records.size();
  return out;
}

// How many lines of `text` hold `co`.
int RadkuS(const std::string& text, const std::string& co) {
  int n = 0;
  for (std::size_t od = 0; (od = text.find(co, od)) != std::string::npos; od += co.size()) ++n;
  return n;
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

  // Copies the first rows of the table of `data` (`kolik`, 0: all) with new IDs, `zmena` applied to
  // each copy: rows of designations the table holds already. Returns how many it copied.
  int Zdvoj(const fs::path& data, const char* soubor, int kolik, const std::map<std::string, db::TValue>& zmena) {
    db::TTable t(FSession);
    t.SetDatabaseName(data.string());
    t.SetTableName(sys::FindNoCase(data / soubor).filename().string());
    t.Open();
    std::vector<db::TRecord> radky;
    for (t.First(); !t.Eof() && (kolik == 0 || static_cast<int>(radky.size()) < kolik); t.Next()) {
      db::TRecord r;
      for (int i = 0; i < t.FieldCount(); ++i) r.push_back(t.Fields(i).Value());
      radky.push_back(r);
    }
    int id = 90000;
    for (const db::TRecord& r : radky) {
      t.Insert();
      for (int i = 0; i < t.FieldCount(); ++i) t.Fields(i).SetValue(r[static_cast<std::size_t>(i)]);
      t.FieldByName("ID").SetAsInteger(++id);
      for (const auto& [sloupec, hodnota] : zmena) t.FieldByName(sloupec).SetValue(hodnota);
      t.Post();
    }
    t.Close();
    return static_cast<int>(radky.size());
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

// A store of each release laid out from the row routines' column tables (without the columns no
// routine reads: PS.MAJ_KOD and PS.OLH, ETAZ.HOSP_ZP and ETAZ.EKOL_HOD, NAVRH.Druh, BEZLESI.DRUH_POZ;
// the older releases without the columns and the special-status table the later ones added): every
// reading command reads it, as it reads the store it was filled from, and a conversion writes into it.
TEST_F(CteniZdroje, AStoreLaidOutByTheRoutinesColumnsReadsInEveryRelease) {
  ASSERT_NO_FATAL_FAILURE(Sklad("LES"));
  VytvorIdc("LES.sqlite");
  const test::TProgramRun d = Spust({"idc", "--z", Cesta("LES/data"), "--do", Cesta("LES.sqlite")});
  ASSERT_EQ(d.Exit, 0) << d.Err;
  const test::TProgramRun v = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("LES_vymena")});
  ASSERT_EQ(v.Exit, 0) << v.Err;
  const std::string ppVzor = test::ReadBytes(FHome / "LES_vymena" / "PP.FST");
  for (const test::TVydaniVuz98 vydani : test::VsechnaVydaniVuz98()) {
    const std::string jmeno = "V" + std::to_string(static_cast<int>(vydani));
    SCOPED_TRACE(test::NazevVydani(vydani));
    test::WriteVuz98Store(FSession, FHome / "LES" / "data", FHome / jmeno / "data", vydani);
    fs::copy(FHome / "LES" / "ZUD", FHome / jmeno / "ZUD", fs::copy_options::recursive);
    const auto radky = RadkyTabulek(FHome / jmeno / "data");
    ASSERT_GT(radky.at("ETAZ.DB"), 10u);
    fs::copy(FHome / jmeno, FHome / (jmeno + "_kopie"), fs::copy_options::recursive);
    VytvorIdc(jmeno + ".sqlite");

    const test::TProgramRun e = Spust({"export", "--z", Cesta(jmeno + "/data"), "--do", Cesta(jmeno + "_vymena")});
    EXPECT_EQ(e.Exit, 0) << e.Err;
    if (e.Exit == 0) {
      // Every stand group of the store is exported (one line each, the heading lines aside).
      const std::string pp = test::ReadBytes(FHome / (jmeno + "_vymena") / "PP.FST");
      EXPECT_EQ(RadkuS(pp, "\r\n"), RadkuS(ppVzor, "\r\n"));
    }
    const test::TProgramRun c = Spust({"porovnej", Cesta(jmeno + "/data"), Cesta(jmeno + "_kopie/data")});
    EXPECT_EQ(c.Exit, 0) << c.Err;
    EXPECT_EQ(c.Out, "Žádné rozdíly\n");
    const test::TProgramRun i = Spust({"idc", "--z", Cesta(jmeno + "/data"), "--do", Cesta(jmeno + ".sqlite")});
    EXPECT_EQ(i.Exit, 0) << i.Err;
    const test::TProgramRun s = Spust({"souhrny", "--z", Cesta(jmeno + "/data")});
    EXPECT_EQ(s.Exit, 0) << s.Err;
    EXPECT_EQ(RadkyTabulek(FHome / jmeno / "data").at("ETAZ.DB"), radky.at("ETAZ.DB")) << "a reading command wrote";
    // Last, as it writes the store: the unit again from the IDC database, replacing it.
    const test::TProgramRun z = Spust({"z-idc", "--z", Cesta("LES.sqlite"), "--lhc", "123456", "--do",
                                       Cesta(jmeno + "/data"), "--prepsat"});
    EXPECT_EQ(z.Exit, 0) << z.Err;
    if (z.Exit == 0) EXPECT_EQ(RadkyTabulek(FHome / jmeno / "data").at("ETAZ.DB"), radky.at("ETAZ.DB"));
  }
}

// A VUZ 97 store whose table is replaced by a table of another kind: one of other columns whose rows
// join nothing (VAZBA beyond every ID), and another table of the store. The conversion into a VUZ 98
// store that holds a unit (--prepsat) is refused naming the file and the column it lacks, and the
// destination is as it was; none reads the table as empty.
TEST_F(CteniZdroje, AVuz97TableOfAnotherKindIsRefusedBeforeAnythingIsWritten) {
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{6});
  const std::vector<std::string> prevod = {"vuz97", "--z", Cesta("T97/data"), "--odkorneno", "NE", "--prepsat",
                                           "--do", Cesta("V98/data")};
  const test::TProgramRun prvni = Spust(prevod);
  ASSERT_EQ(prvni.Exit, 0) << prvni.Err;
  const fs::path data = FHome / "T97" / "data";
  {
    // The table of other columns, laid out as a planner's own table beside the store would be.
    db::TTable t(FSession);
    fs::create_directories(FHome / "jina");
    t.SetDatabaseName((FHome / "jina").string());
    t.SetTableName("JINA.DB");
    t.FieldDefs = {{"VAZBA", db::TFieldType::Number, 0, 0}, {"ID", db::TFieldType::Number, 0, 0},
                   {"TEXT_JINY", db::TFieldType::Alpha, 20, 0}};
    t.PrimaryKeyFields = 2;
    t.CreateTable();
    t.Open();
    for (int i = 1; i <= 40; ++i) {
      t.Insert();
      t.FieldByName("VAZBA").SetAsFloat(900000 + i);
      t.FieldByName("ID").SetAsFloat(i);
      t.FieldByName("TEXT_JINY").SetAsString("řádek " + std::to_string(i));
      t.Post();
    }
    t.Close();
  }
  const fs::path jina = FHome / "jina" / "JINA.DB";
  struct TZamena {
    const char* Tabulka;
    fs::path Jina;
  };
  std::vector<TZamena> zameny;
  for (const char* t : {"NAVRH.DB", "ETAZ.DB", "DREVINA.DB", "POSKOZ.DB", "PS.DB", "PS_POZN.DB", "POROST.DB",
                        "POR_POZN.DB", "PREKRYV.DB", "BEZLESI.DB", "JINE_POZ.DB", "OST_POZ.DB", "DILEC.DB",
                        "ODDELENI.DB", "LHC.DB", "ID.DB"})
    zameny.push_back({t, jina});
  for (const auto& [t, j] : std::vector<std::pair<const char*, const char*>>{
           {"NAVRH.DB", "POSKOZ.DB"}, {"ETAZ.DB", "DREVINA.DB"}, {"PS.DB", "POROST.DB"}, {"POSKOZ.DB", "NAVRH.DB"},
           {"JINE_POZ.DB", "OST_POZ.DB"}, {"OST_POZ.DB", "BEZLESI.DB"}, {"PREKRYV.DB", "POR_POZN.DB"},
           {"DILEC.DB", "ODDELENI.DB"}})
    zameny.push_back({t, sys::FindNoCase(data / j)});
  for (const TZamena& z : zameny) {
    SCOPED_TRACE(std::string(z.Tabulka) + " nahrazená tabulkou " + z.Jina.filename().string());
    const fs::path t = sys::FindNoCase(data / z.Tabulka);
    const std::string bajty = test::ReadBytes(t);
    test::WriteBytes(t, test::ReadBytes(z.Jina));
    const auto pred = test::FolderContents(FHome / "V98");
    const test::TProgramRun b = Spust(prevod);
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
    EXPECT_NE(b.Err.find(t.string() + "\") chybí sloupec"), std::string::npos) << b.Err;
    EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(FHome / "V98")), std::vector<std::string>{});
    test::WriteBytes(t, bajty);
  }
}

// A VUZ 97 store another program laid out without the columns no routine reads (the stand group's
// owner and manager, the storey's HOSP_ZP, the stand's Ktg_str, the proposals' Druh, the header's
// fellings) converts as the store with them does, row for row.
TEST_F(CteniZdroje, AVuz97StoreWithoutTheColumnsNoRoutineReadsConverts) {
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{4});
  Kopie("T97", "U97");
  const fs::path data = FHome / "U97" / "data";
  OdeberSloupce(FSession, data / "PS.DB", {"MAJ_KOD", "OLH"});
  OdeberSloupce(FSession, data / "ETAZ.DB", {"HOSP_ZP"});
  OdeberSloupce(FSession, data / "POROST.DB", {"Ktg_str"});
  OdeberSloupce(FSession, data / "NAVRH.DB", {"Druh"});
  OdeberSloupce(FSession, data / "LHC.DB", {"ETAT_TO", "ETAT_TV", "ETAT"});
  const test::TProgramRun a = Spust({"vuz97", "--z", Cesta("T97/data"), "--odkorneno", "NE", "--do", Cesta("A/data")});
  ASSERT_EQ(a.Exit, 0) << a.Err;
  const test::TProgramRun b = Spust({"vuz97", "--z", Cesta("U97/data"), "--odkorneno", "NE", "--do", Cesta("B/data")});
  EXPECT_EQ(b.Exit, 0) << b.Err;
  if (b.Exit == 0) EXPECT_EQ(RadkyTabulek(FHome / "B" / "data"), RadkyTabulek(FHome / "A" / "data"));
}

// A VUZ 97 store with rows its reader leaves out: a second remaining-area row of one number under one
// stand (in every compartment), a second category of one mark (and the stand's categories after it,
// which the reader does not read past it), a non-forest row of number 0. The
// conversion, quiet or not, names each on standard error, counts them in its end text and ends 3; the
// destination holds every other row.
TEST_F(CteniZdroje, RowsAVuz97ReaderLeavesOutAreNamedAndCountedQuietOrNot) {
  const test::TVuz97StoreSummary s =
      test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{3});
  const fs::path data = FHome / "T97" / "data";
  const int ostatnich = Zdvoj(data, "OST_POZ.DB", 0, {});
  const int bezlesi = Zdvoj(data, "BEZLESI.DB", 1, {{"BZL", db::TValue{0.0}}});
  // Every stand gets its first category again ahead of all (ID 0): its own first row is then the second
  // of its mark, and the rows after it are not read either; every category row of the store is left
  // out, each named, and the copies are read in their place.
  int porostu = 0;
  {
    db::TTable t(FSession);
    t.SetDatabaseName(data.string());
    t.SetTableName("PREKRYV.DB");
    t.Open();
    std::map<std::string, db::TRecord> prvni;
    for (t.First(); !t.Eof(); t.Next()) {
      db::TRecord r;
      for (int i = 0; i < t.FieldCount(); ++i) r.push_back(t.Fields(i).Value());
      prvni.emplace(t.FieldByName("VAZBA").AsString(), r);
    }
    for (const auto& [vazba, r] : prvni) {
      t.Insert();
      for (int i = 0; i < t.FieldCount(); ++i) t.Fields(i).SetValue(r[static_cast<std::size_t>(i)]);
      t.FieldByName("ID").SetAsInteger(0);
      t.Post();
    }
    porostu = static_cast<int>(prvni.size());
    t.Close();
  }
  const int kategorii = s.Rows.at("PREKRYV.DB");
  ASSERT_GT(kategorii, porostu);
  ASSERT_EQ(ostatnich, s.Compartments);
  const int vynechanych = ostatnich + kategorii + bezlesi;
  for (const bool tise : {true, false}) {
    SCOPED_TRACE(tise ? "--tise" : "bez --tise");
    const std::string cil = tise ? "TISE/data" : "NAHLAS/data";
    std::vector<std::string> prevod = {"vuz97", "--z", Cesta("T97/data"), "--odkorneno", "NE", "--do", Cesta(cil)};
    if (tise) prevod.push_back("--tise");
    const test::TProgramRun b = Spust(prevod);
    EXPECT_EQ(b.Exit, kKonecVynechaneRadky) << b.Out << b.Err;
    EXPECT_NE(b.Out.find("Vynechané řádky zdroje: " + std::to_string(vynechanych)), std::string::npos) << b.Out;
    EXPECT_EQ(RadkuS(b.Err, "duplicitní označení ostatní plochy"), ostatnich) << b.Err;
    EXPECT_EQ(RadkuS(b.Err, "duplicitní označení kategorie"), porostu) << b.Err;
    EXPECT_EQ(RadkuS(b.Err, "čtení kategorií porostu skončilo"), kategorii - porostu) << b.Err;
    EXPECT_EQ(RadkuS(b.Err, "chybné označení bezlesi"), bezlesi) << b.Err;
    const auto radky = RadkyTabulek(FHome / cil);
    EXPECT_EQ(radky.at("OST_POZ.DB"), static_cast<std::size_t>(s.Rows.at("OST_POZ.DB")));
    EXPECT_EQ(radky.at("BEZLESI.DB"), static_cast<std::size_t>(s.Rows.at("BEZLESI.DB")));
    EXPECT_EQ(radky.at("PREKRYV.DB"), static_cast<std::size_t>(porostu));
  }
}

// The same of a VUZ 98 store whose stands hold a second category of one mark: every command that reads
// it (an export, the conversion into IDC, the summaries), quiet, names each on standard error, counts
// them in its end text and ends 3.
TEST_F(CteniZdroje, RowsAVuz98ReaderLeavesOutAreNamedAndCountedByEveryReadingCommand) {
  ASSERT_NO_FATAL_FAILURE(Sklad("LES"));
  const int kategorii = Zdvoj(FHome / "LES" / "data", "PREKRYV.DB", 3, {});
  ASSERT_EQ(kategorii, 3);
  VytvorIdc("CIL.sqlite");
  for (const std::vector<std::string>& prikaz :
       {std::vector<std::string>{"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena"), "--tise"},
        std::vector<std::string>{"idc", "--z", Cesta("LES/data"), "--do", Cesta("CIL.sqlite"), "--tise"},
        std::vector<std::string>{"souhrny", "--z", Cesta("LES/data"), "--tise"}}) {
    SCOPED_TRACE(prikaz[0]);
    const test::TProgramRun b = Spust(prikaz);
    EXPECT_EQ(b.Exit, kKonecVynechaneRadky) << b.Out << b.Err;
    EXPECT_NE(b.Out.find("Vynechané řádky zdroje: " + std::to_string(kategorii) + "."), std::string::npos) << b.Out;
    EXPECT_EQ(RadkuS(b.Err, "duplicitní označení kategorie"), kategorii) << b.Err;
  }
}

// The data files of an exchange folder with the subcompartment and stand `z` (DIL, POR) of compartment 1
// written as `na` in every row that holds them, and the number of rows changed.
int PrepisStanoviste(const fs::path& slozka, std::pair<std::string, std::string> z, std::pair<std::string, std::string> na) {
  int zmeneno = 0;
  for (const auto& f : fs::directory_iterator(slozka)) {
    if (f.path().extension() != ".FST" || f.path().filename().string().starts_with("cis")) continue;
    test::TSouborVymeny s = test::CtiSouborVymeny(f.path());
    if (s.Hlava.empty() || s.Hlava[0] != "@") continue;
    const std::size_t odd = s.Index("ODD"), dil = s.Index("DIL"), por = s.Index("POR");
    if (std::max({odd, dil, por}) >= s.Sloupce.size()) continue;
    for (std::vector<std::string>& h : s.Radky) {
      if (h.size() <= std::max({odd, dil, por}) || common::Trimmed(h[odd]) != "1" || h[dil] != z.first ||
          h[por] != z.second)
        continue;
      h[dil] = na.first;
      h[por] = na.second;
      ++zmeneno;
    }
    test::PisSouborVymeny(f.path(), s);
  }
  return zmeneno;
}

// The stands of compartment 1 of a VUZ 98 store, as "DIL/POR" of each.
std::vector<std::string> PorostyOddeleni1(db::TSession& session, const fs::path& data) {
  stores::vuz::NastaveniOvr98() = {};
  stores::vuz::TZdrojVUZ98 z(session, stores::TRezimOtevreni::Cteni, stores::vuz::TVcetneBarev::VcetneBarvy1, data.string());
  model::TLHC lhc;
  z.NactiHlavicku(lhc);
  z.NaZacatekOddeleni();
  std::vector<std::string> out;
  while (z.NactiDalsiOddeleni(lhc)) {
    model::TOddeleniMN* mn = lhc.GetOddeleniMN();
    auto* o = dynamic_cast<model::TOddeleni*>(mn->Get(mn->GetCount() - 1));
    if (!o || o->GetODD() != 1) continue;
    for (int i = 0; i < o->GetDilecMN()->GetCount(); ++i) {
      auto* d = dynamic_cast<model::TDilec*>(o->GetDilecMN()->Get(i));
      for (int j = 0; d && j < d->GetPorostMN()->GetCount(); ++j)
        if (auto* p = dynamic_cast<model::TPorost*>(d->GetPorostMN()->Get(j))) out.push_back(d->GetDIL() + "/" + p->GetPOR());
    }
  }
  z.Close();
  return out;
}

// An exchange folder whose PP.FST (and the other data files) give a stand as "1 " beside "1", or a
// subcompartment as "A" beside "a": the import reads the rows into the one stand or subcompartment the
// rule of a key makes of them, naming each row so written (file, row, column) and counting it (status
// 3); the store holds no two stands of one key and no stand is doubled.
TEST_F(CteniZdroje, AStandOrSubcompartmentWrittenAnotherWayIsImportedIntoTheOneItIsAndNamed) {
  struct TPripad {
    const char* Nazev;
    std::pair<std::string, std::string> Z, Na;
    std::vector<std::string> Porosty;   // the stands of compartment 1 in the store
  };
  const TPripad pripady[] = {
      {"stand '1 ' beside '1'", {"a", "2"}, {"a", "1 "}, {"a/1", "a/3", "b/1", "b/2", "b/3", "c/1", "c/2"}},
      {"subcompartment 'A' beside 'a'", {"b", "1"}, {"A", "1"}, {"a/1", "a/2", "a/3", "b/2", "b/3", "c/1", "c/2"}},
  };
  int n = 0;
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    const std::string jmeno = "klic" + std::to_string(++n);
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = 8;
    moznosti.Edition = 2000;
    test::WriteExchangeFolder(FHome / jmeno, moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FHome / jmeno, forestunit::exchange::VydaniStandardu99());
    ASSERT_GT(PrepisStanoviste(FHome / jmeno, c.Z, c.Na), 0);
    const test::TProgramRun i = Spust({"import", "--z", Cesta(jmeno), "--do", Cesta(jmeno + "_sklad/data")});
    EXPECT_EQ(i.Exit, kKonecVynechaneRadky) << i.Err;
    EXPECT_NE(i.Err.find("zapsaný jinak"), std::string::npos) << i.Err;
    EXPECT_EQ(PorostyOddeleni1(FSession, FHome / (jmeno + "_sklad") / "data"), c.Porosty);
  }
}


// The rows of every table of an SQLite database.
std::map<std::string, std::size_t> RadkyDatabaze(const fs::path& soubor) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  std::map<std::string, std::size_t> out;
  for (const db::TRecord& r : d.Query("select name from sqlite_master where type = 'table'").Rows) {
    const std::string t = db::TSqlResult::AsString(r.at(0));
    out[t] = d.Query("select * from \"" + t + "\"").Rows.size();
  }
  return out;
}

// The data lines of every file of an exchange folder.
std::map<std::string, int> RadkyVymeny(const fs::path& slozka) {
  std::map<std::string, int> out;
  for (const auto& f : fs::directory_iterator(slozka))
    if (f.is_regular_file()) out[f.path().filename().string()] = RadkuS(test::ReadBytes(f.path()), "\n");
  return out;
}

// A VUZ 98 store another program wrote, whose rows under one parent hold one key written two ways
// (a subcompartment "A" beside "a", a stand "1 " beside "1", a stand group "1" beside " 1 ", a storey
// "1" beside " 1", a species "sm" beside "SM", a category "10A" beside "10a" or "10a "), or a key
// written otherwise alone. By the one rule of a key such a row is the row it repeats: a subcompartment
// row, which holds nothing but its key, is read into the one it is, with its stands; any other is a
// repeated row, left out with what lies under it. Either way the export and the conversion into IDC
// name it with its table and count it (status 3), and write what the store holds without it: every
// table the same rows as from the store without the row, and never two rows of one key. A key written
// otherwise alone is read as it stands and ends 0. The store itself is left as it was.
TEST_F(CteniZdroje, AKeyAnotherProgramWroteAnotherWayIsOneRowOrNamedOnEveryReadingRoute) {
  using namespace klice_vuz;
  ASSERT_NO_FATAL_FAILURE(Sklad("LES"));
  VytvorIdc("LES.sqlite");
  ASSERT_EQ(Spust({"idc", "--z", Cesta("LES/data"), "--do", Cesta("LES.sqlite")}).Exit, 0);
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("LES_vymena")}).Exit, 0);
  const auto radkyIdc = RadkyDatabaze(FHome / "LES.sqlite");
  const auto vymena = test::FolderContents(FHome / "LES_vymena");
  const auto radkyVymeny = RadkyVymeny(FHome / "LES_vymena");

  const TPripadKlice pripady[] = {
      {"DIL A beside a", "DILEC.DB", "DIL", ZmenVelikost, 0, TTvar::Kopie, "POROST.DB"},
      {"DIL 'a ' beside a", "DILEC.DB", "DIL", MezeraZa, 2, TTvar::Kopie, "POROST.DB"},
      {"POR '1 ' beside 1", "POROST.DB", "POR", MezeraZa, 2, TTvar::Kopie, nullptr},
      {"POR '1' beside ' 1'", "POROST.DB", "POR", BezMezer, 2, TTvar::Kopie, nullptr, MezeraPred},
      {"PSK '1' beside ' 1 '", "PS.DB", "PSK", BezMezer, 0, TTvar::Kopie, nullptr},
      {"PSK ' 1 ' beside ' 1'", "PS.DB", "PSK", MezeryKolem, 0, TTvar::Kopie, nullptr, MezeraPred},
      {"PSK '1 ' beside ' 1 '", "PS.DB", "PSK", MezeraZa, 0, TTvar::Kopie, nullptr},
      {"ETAZ '1' beside ' 1'", "ETAZ.DB", "ETAZ", BezMezer, 0, TTvar::Kopie, nullptr},
      {"DR_ZKR sm beside SM", "DREVINA.DB", "DR_ZKR", ZmenVelikost, 0, TTvar::Kopie, nullptr},
      {"KTG_STR case beside", "PREKRYV.DB", "KTG_STR", ZmenVelikost, 0, TTvar::Kopie, nullptr},
      {"KTG_STR blank beside", "PREKRYV.DB", "KTG_STR", MezeraZa, 0, TTvar::Kopie, nullptr},
      {"DIL A alone", "DILEC.DB", "DIL", ZmenVelikost, 0, TTvar::Sama, nullptr},
      {"POR '1 ' alone", "POROST.DB", "POR", MezeraZa, 2, TTvar::Sama, nullptr},
      {"PSK '1' alone", "PS.DB", "PSK", BezMezer, 0, TTvar::Sama, nullptr},
      {"ETAZ '1' alone", "ETAZ.DB", "ETAZ", BezMezer, 0, TTvar::Sama, nullptr},
      {"DR_ZKR sm alone", "DREVINA.DB", "DR_ZKR", ZmenVelikost, 0, TTvar::Sama, nullptr},
      {"KTG_STR case alone", "PREKRYV.DB", "KTG_STR", ZmenVelikost, 0, TTvar::Sama, nullptr},
  };
  int n = 0;
  for (const TPripadKlice& c : pripady) {
    const std::string jmeno = "K" + std::to_string(++n);
    SCOPED_TRACE(std::string(c.Nazev) + " (" + jmeno + ")");
    Kopie("LES", jmeno);
    const fs::path data = FHome / jmeno / "data";
    std::string puvodni, jiny;
    ASSERT_NO_FATAL_FAILURE(PisKlicJinak(FSession, data, c, puvodni, jiny));
    SCOPED_TRACE("'" + puvodni + "' -> '" + jiny + "'");
    const auto pred = Snimek(FHome / jmeno);
    const bool kopie = c.Tvar == TTvar::Kopie;
    const int konec = kopie ? kKonecVynechaneRadky : kKonecHotovo;

    VytvorIdc(jmeno + ".sqlite");
    const test::TProgramRun i = Spust({"idc", "--z", data.string(), "--do", Cesta(jmeno + ".sqlite"), "--tise"});
    EXPECT_EQ(i.Exit, konec) << i.Out << i.Err;
    EXPECT_EQ(RadkyDatabaze(FHome / (jmeno + ".sqlite")), radkyIdc);
    const test::TProgramRun e = Spust({"export", "--z", data.string(), "--do", Cesta(jmeno + "_vymena"), "--tise"});
    EXPECT_EQ(e.Exit, konec) << e.Out << e.Err;
    EXPECT_EQ(RadkyVymeny(FHome / (jmeno + "_vymena")), radkyVymeny);
    if (kopie) {
      // The row is named with its table, and counted.
      for (const test::TProgramRun* b : {&i, &e}) {
        EXPECT_EQ(RadkuS(b->Err, "zapsan"), 1) << b->Err;
        EXPECT_NE(b->Err.find(c.Tabulka), std::string::npos) << b->Err;
        EXPECT_TRUE(b->Out.find("Vynechané řádky zdroje: 1") != std::string::npos ||
                    b->Out.find("Hodnoty přečtené jinak, než jak jsou dány: 1") != std::string::npos)
            << b->Out;
      }
      // The same exchange files as the store without the row gives.
      if (!c.Drzeny)
        EXPECT_EQ(test::FolderChanges(vymena, test::FolderContents(FHome / (jmeno + "_vymena"))), std::vector<std::string>{});
    }
    EXPECT_EQ(test::FolderChanges(pred, Snimek(FHome / jmeno)), std::vector<std::string>{});
  }
}

// The same of a VUZ 97 store through its conversion into a VUZ 98 store: a row whose key another row
// of its parent holds written otherwise is named with its table and counted (status 3), a
// subcompartment read into the one it is with its stands, any other left out; every table of the new
// store holds the rows the store without that row gives, never two rows of one key. A key written
// otherwise alone converts as it stands.
TEST_F(CteniZdroje, AKeyAnotherProgramWroteAnotherWayInAVuz97StoreIsOneRowOrNamedByItsConversion) {
  using namespace klice_vuz;
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{3});
  const auto prevod = [&](const std::string& z, const std::string& kam) {
    return Spust({"vuz97", "--z", Cesta(z + "/data"), "--odkorneno", "NE", "--do", Cesta(kam + "/data"), "--tise"});
  };
  ASSERT_EQ(prevod("T97", "V98").Exit, 0);
  const auto radky = RadkyTabulek(FHome / "V98" / "data");
  const TPripadKlice pripady[] = {
      {"DIL A beside a", "DILEC.DB", "DIL", ZmenVelikost, 0, TTvar::Kopie, "POROST.DB"},
      {"DIL 'a ' beside a", "DILEC.DB", "DIL", MezeraZa, 2, TTvar::Kopie, "POROST.DB"},
      {"POR '1 ' beside 1", "POROST.DB", "POR", MezeraZa, 2, TTvar::Kopie, nullptr},
      {"PSK '1' beside ' 1 '", "PS.DB", "PSK", BezMezer, 0, TTvar::Kopie, nullptr},
      {"ETAZ '1' beside ' 1 '", "ETAZ.DB", "ETAZ", BezMezer, 0, TTvar::Kopie, nullptr},
      {"DR_ZKR case beside", "DREVINA.DB", "DR_ZKR", ZmenVelikost, 0, TTvar::Kopie, nullptr},
      {"Ktg_str case beside", "PREKRYV.DB", "Ktg_str", ZmenVelikost, 0, TTvar::Kopie, nullptr},
      {"Ktg_str blank beside", "PREKRYV.DB", "Ktg_str", MezeraZa, 0, TTvar::Kopie, nullptr},
      {"DIL A alone", "DILEC.DB", "DIL", ZmenVelikost, 0, TTvar::Sama, nullptr},
      {"POR '1 ' alone", "POROST.DB", "POR", MezeraZa, 2, TTvar::Sama, nullptr},
      {"PSK '1' alone", "PS.DB", "PSK", BezMezer, 0, TTvar::Sama, nullptr},
      {"ETAZ '1' alone", "ETAZ.DB", "ETAZ", BezMezer, 0, TTvar::Sama, nullptr},
      {"DR_ZKR case alone", "DREVINA.DB", "DR_ZKR", ZmenVelikost, 0, TTvar::Sama, nullptr},
      {"Ktg_str case alone", "PREKRYV.DB", "Ktg_str", ZmenVelikost, 0, TTvar::Sama, nullptr},
  };
  int n = 0;
  for (const TPripadKlice& c : pripady) {
    const std::string jmeno = "K" + std::to_string(++n);
    SCOPED_TRACE(std::string(c.Nazev) + " (" + jmeno + ")");
    Kopie("T97", jmeno);
    std::string puvodni, jiny;
    ASSERT_NO_FATAL_FAILURE(PisKlicJinak(FSession, FHome / jmeno / "data", c, puvodni, jiny));
    SCOPED_TRACE("'" + puvodni + "' -> '" + jiny + "'");
    const bool kopie = c.Tvar == TTvar::Kopie;
    const test::TProgramRun b = prevod(jmeno, jmeno + "_98");
    EXPECT_EQ(b.Exit, kopie ? kKonecVynechaneRadky : kKonecHotovo) << b.Out << b.Err;
    EXPECT_EQ(RadkyTabulek(FHome / (jmeno + "_98") / "data"), radky);
    if (kopie) {
      EXPECT_EQ(RadkuS(b.Err, "zapsan"), 1) << b.Err;
      EXPECT_NE(b.Err.find(c.Tabulka), std::string::npos) << b.Err;
    }
  }
}

// A VUZ 98 store, and a VUZ 97 store, whose species rows another program gave genetic classes
// (GEN_KLAS) the species row reads otherwise: a small letter ("b", "d", read in capitals) and a letter
// other than A, B, S or D ("x", read as the storey's age derives a class), beside a class read as given
// ("A") and an empty one, which means the class the age derives. The export and the conversion into IDC
// of the VUZ 98 store, and the conversion of the VUZ 97 store, name each class read otherwise with its
// table, column, row and value, count it and end with status 3.
TEST_F(CteniZdroje, AGeneticClassAnotherProgramWroteThatTheSpeciesRowReadsOtherwiseIsNamedOnEveryStoreRoute) {
  const std::vector<std::pair<std::string, bool>> tridy = {{"b", true}, {"A", false}, {"x", true}, {"", false}, {"d", true}};
  const int jmenovanych = 3;
  const auto pis = [&](const fs::path& data) {
    db::TTable t(FSession);
    t.SetDatabaseName(data.string());
    t.SetTableName(sys::FindNoCase(data / "DREVINA.DB").filename().string());
    t.Open();
    std::size_t i = 0;
    for (t.First(); !t.Eof() && i < tridy.size(); t.Next(), ++i) {
      t.Edit();
      t.FieldByName("GEN_KLAS").SetAsString(tridy[i].first);
      t.Post();
    }
    t.Close();
    ASSERT_EQ(i, tridy.size());
  };
  const auto ocekavej = [&](const test::TProgramRun& b) {
    EXPECT_EQ(b.Exit, 3) << b.Out << b.Err;
    EXPECT_NE(b.Out.find("Hodnoty přečtené jinak, než jak jsou dány: " + std::to_string(jmenovanych) + " "), std::string::npos)
        << b.Out;
    EXPECT_EQ(RadkuS(b.Err, "Tabulka DREVINA.DB, sloupec GEN_KLAS, "), jmenovanych) << b.Err;
    for (const auto& [trida, jmenovana] : tridy)
      if (jmenovana) EXPECT_EQ(RadkuS(b.Err, ": hodnota \"" + trida + "\" "), 1) << trida << "\n" << b.Err;
  };
  ASSERT_NO_FATAL_FAILURE(Sklad("LES"));
  ASSERT_NO_FATAL_FAILURE(pis(FHome / "LES" / "data"));
  VytvorIdc("LES.sqlite");
  {
    SCOPED_TRACE("idc");
    ocekavej(Spust({"idc", "--z", Cesta("LES/data"), "--do", Cesta("LES.sqlite"), "--tise"}));
  }
  {
    SCOPED_TRACE("export");
    ocekavej(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("LES_vymena"), "--tise"}));
  }
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{3});
  ASSERT_NO_FATAL_FAILURE(pis(FHome / "T97" / "data"));
  SCOPED_TRACE("vuz97");
  ocekavej(Spust({"vuz97", "--z", Cesta("T97/data"), "--odkorneno", "NE", "--do", Cesta("V98/data"), "--tise"}));
}

// A VUZ 98 store whose storeys another program gave an MZD (ETAZ.MZD, a text column) that is no whole
// number ("a", "1x"), a whole number with a blank inside ("1 2"), −1 (the storey's mark of no MZD) or a
// plain one ("5"), in every row. The export and the conversion into a DUZ database take each as the
// exchange import takes the same text: no whole number and −1 as no MZD, "1 2" as 12, each named with its
// table, column, row and value and counted (status 3); "5" is written as given without a word.
TEST_F(CteniZdroje, AStoreysMzdThatIsNoPlainWholeNumberIsTakenAsTheImportTakesItAndNamed) {
  struct TPripad {
    const char* Dane;
    const char* Zapsane;      // in PP.FST
    const char* ZapsaneDuz;   // in T_ETAZ, which keeps no MZD as −1
    bool Jmenovane;
  };
  const TPripad pripady[] = {{"a", "", "-1", true},
                             {"1x", "", "-1", true},
                             {"1 2", "12", "12", true},
                             {"-1", "", "-1", true},
                             {"5", "5", "5", false}};
  ASSERT_NO_FATAL_FAILURE(Sklad("LES"));
  int n = 0;
  for (const TPripad& p : pripady) {
    const std::string jmeno = "M" + std::to_string(++n);
    SCOPED_TRACE(std::string("MZD \"") + p.Dane + "\" (" + jmeno + ")");
    test::WriteVuz98Store(FSession, FHome / "LES" / "data", FHome / jmeno / "data", test::TVydaniVuz98::Vuz98);
    fs::copy(FHome / "LES" / "ZUD", FHome / jmeno / "ZUD", fs::copy_options::recursive);
    int etazi = 0;
    {
      db::TTable t(FSession);
      t.SetDatabaseName((FHome / jmeno / "data").string());
      t.SetTableName(sys::FindNoCase(FHome / jmeno / "data" / "ETAZ.DB").filename().string());
      t.Open();
      for (t.First(); !t.Eof(); t.Next(), ++etazi) {
        t.Edit();
        t.FieldByName("MZD").SetAsString(p.Dane);
        t.Post();
      }
      t.Close();
    }
    ASSERT_GT(etazi, 0);
    const auto ocekavej = [&](const test::TProgramRun& b) {
      EXPECT_EQ(RadkuS(b.Err, "Tabulka ETAZ.DB, sloupec MZD, "), p.Jmenovane ? etazi : 0) << b.Err;
      if (!p.Jmenovane) {
        EXPECT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
        return;
      }
      EXPECT_EQ(b.Exit, 3) << b.Out << b.Err;
      EXPECT_EQ(RadkuS(b.Err, ": hodnota \"" + std::string(p.Dane) + "\" "), etazi) << b.Err;
      EXPECT_NE(b.Out.find("Hodnoty přečtené jinak, než jak jsou dány: " + std::to_string(etazi) + " "), std::string::npos)
          << b.Out;
    };
    {
      SCOPED_TRACE("export");
      const test::TProgramRun e = Spust({"export", "--z", Cesta(jmeno + "/data"), "--do", Cesta(jmeno + "_vymena")});
      ocekavej(e);
      const test::TSouborVymeny pp = test::CtiSouborVymeny(FHome / (jmeno + "_vymena") / "PP.FST");
      const std::size_t etaz = pp.Index("ETAZ"), mzd = pp.Index("MZD");
      ASSERT_LT(mzd, pp.Sloupce.size());
      int radku = 0;
      for (const auto& r : pp.Radky)
        if (!common::Trimmed(r.at(etaz)).empty()) {
          ++radku;
          EXPECT_EQ(common::Trimmed(r.at(mzd)), p.Zapsane);
        }
      EXPECT_GE(radku, etazi);
    }
    {
      SCOPED_TRACE("idc --duz");
      {
        db::TSqlDatabase d;
        d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta(jmeno + ".sqlite")});
        test::VytvorDatabazi(d, true);
      }
      ocekavej(Spust({"idc", "--z", Cesta(jmeno + "/data"), "--do", Cesta(jmeno + ".sqlite"), "--duz"}));
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta(jmeno + ".sqlite")});
      const db::TSqlResult r = d.Query("select MZD from T_ETAZ");
      EXPECT_EQ(static_cast<int>(r.Rows.size()), etazi);
      for (std::size_t i = 0; i < r.Rows.size(); ++i)
        EXPECT_EQ(std::holds_alternative<std::monostate>(r.Value(i, "MZD")) ? "NULL" : r.AsString(i, "MZD"), p.ZapsaneDuz);
    }
  }
}

// Records of one compartment of an LHP 160 unit that give a subcompartment or a species another way
// ("A" then "a", "SM" beside "sm "), a subcompartment or a stand group met again after another one, and
// a stand group written "01" then " 1" (one group by the records' own form), loaded by lhp160 from a
// record file and from the same records as a dBase table: a record whose subcompartment the one rule of
// a key makes one read before is read into it, a record the loader cannot join (a stand group met again,
// a species the storey has) is left out or its species left out; each is named with the file and its
// line and counted, and the load ends with status 3. The store never holds two rows of one key: its
// rows are counted table by table.
TEST_F(CteniZdroje, AnLhp160SubcompartmentOrSpeciesWrittenAnotherWayIsOneRowOrNamed) {
  struct TVeta {
    const char* Dil;
    const char* Psk;
    const char* Drevina;
  };
  struct TPripad {
    const char* Nazev;
    std::vector<TVeta> Vety;
    std::size_t Dilcu, Skupin, Drevin;
    std::multimap<int, std::string> Jmenovane;   // line → what its line says after the place
    std::string Konec;                      // a count of the end text, "" for a load that ends as done
  };
  const std::string kVynechane = "Vynechané věty dílce nebo porostní skupiny, které už byly načteny z jiných vět: ";
  const TPripad pripady[] = {
      {"subcompartment 'A' then 'a'",
       {{"A", "  1", "SM "}, {"A", "  2", "SM "}, {"a", "  3", "SM "}, {"a", "  3", "BK "}},
       1, 3, 4,
       {{3, "pole D8, hodnota \"a\" je dílec \"A\" zapsaný jinak; věta se načte do něj."},
        {4, "pole D8, hodnota \"a\" je dílec \"A\" zapsaný jinak; věta se načte do něj."}},
       "Hodnoty přečtené jinak, než jak jsou dány: 2 "},
      {"subcompartment 'a' after 'b'",
       {{"a", "  1", "SM "}, {"b", "  1", "SM "}, {"a", "  2", "SM "}},
       2, 3, 3,
       {{3, "pole D8, hodnota \"a\" je dílec \"a\" načtený už z vět před větami jiného dílce; věta se načte do něj."}},
       "Hodnoty přečtené jinak, než jak jsou dány: 1 "},
      {"subcompartment 'A' after 'a' and 'b', its group 1 again",
       {{"a", "  1", "SM "}, {"b", "  1", "SM "}, {"A", "  2", "SM "}, {"A", "  1", "BK "}},
       2, 3, 3,
       {{3, "pole D8, hodnota \"A\" je dílec \"a\" zapsaný jinak, načtený už z vět před větami jiného dílce; věta se "
            "načte do něj."},
        {4, "Porost: ODD 5aa vyskytuje se duplicitní označení porostní skupiny.  1; věta je vynechána."}},
       kVynechane + "1."},
      {"species 'SM' beside 'sm '",
       {{"a", "  1", "SM "}, {"a", "  1", "sm "}, {"a", "  1", "BK "}},
       1, 1, 2,
       {{2, "pole D23, hodnota \"sm \" je dřevina \"SM\", kterou etáž už má z dřívější věty"}},
       "Hodnoty přečtené jinak, než jak jsou dány: 1 "},
      {"species 'SM' twice",
       {{"a", "  1", "SM "}, {"a", "  1", "SM "}},
       1, 1, 1,
       {{2, "pole D23, hodnota \"SM \" je dřevina \"SM\", kterou etáž už má z dřívější věty"}},
       "Hodnoty přečtené jinak, než jak jsou dány: 1 "},
      {"group '1' met again after '2'",
       {{"a", "  1", "SM "}, {"a", "  2", "SM "}, {"a", "  1", "BK "}},
       1, 2, 2,
       {{3, "Porost: ODD 5aa vyskytuje se duplicitní označení porostní skupiny.  1; věta je vynechána."}},
       kVynechane + "1."},
      {"group '01' then ' 1'", {{"a", "01 ", "SM "}, {"a", "  1", "BK "}}, 1, 1, 2, {}, ""},
  };
  int n = 0;
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    const std::string jmeno = "lhp" + std::to_string(++n);
    std::vector<std::string> vety;
    for (const TVeta& v : c.Vety) vety.push_back(test::Lhp160LineOver({{8, v.Dil}, {16, v.Psk}, {23, v.Drevina}}));
    const std::array<fs::path, 2> soubory = test::WriteLhp160RecordsBothWays(FHome / jmeno, vety);
    for (const fs::path& soubor : soubory) {
      SCOPED_TRACE(soubor.string());
      const bool dbase = soubor == soubory[1];
      const std::string cesta = soubor.string();
      const std::string data = Cesta(jmeno + (dbase ? "_dbf" : "_vety") + "/data");
      const test::TProgramRun b = Spust({"lhp160", "--z", cesta, "--do", data});
      EXPECT_EQ(b.Exit, c.Konec.empty() ? 0 : kKonecVynechaneRadky) << b.Out << b.Err;
      if (!c.Konec.empty()) EXPECT_NE(b.Out.find(c.Konec), std::string::npos) << b.Out;
      const std::string misto = "Soubor \"" + cesta + "\", řádek ";
      std::size_t mist = 0;
      for (std::size_t od = 0; (od = b.Err.find(misto, od)) != std::string::npos; od += misto.size()) ++mist;
      EXPECT_EQ(mist, c.Jmenovane.size()) << b.Err;
      for (const auto& [radek, co] : c.Jmenovane) {
        std::string ocekavany = misto + std::to_string(radek) + ": " + co;
        // A text field of dBase keeps no blanks on its right.
        if (dbase) {
          const std::size_t mezera = ocekavany.find(" \" je dřevina");
          if (mezera != std::string::npos) ocekavany.erase(mezera, 1);
        }
        EXPECT_NE(b.Err.find(ocekavany), std::string::npos) << ocekavany << "\n" << b.Err;
      }
      const fs::path d(data);
      EXPECT_EQ(test::paradox::RowsByName(sys::FindNoCase(d / "ODDELENI.DB")).size(), 1u);
      EXPECT_EQ(test::paradox::RowsByName(sys::FindNoCase(d / "DILEC.DB")).size(), c.Dilcu);
      EXPECT_EQ(test::paradox::RowsByName(sys::FindNoCase(d / "POROST.DB")).size(), c.Dilcu);
      EXPECT_EQ(test::paradox::RowsByName(sys::FindNoCase(d / "PS.DB")).size(), c.Skupin);
      EXPECT_EQ(test::paradox::RowsByName(sys::FindNoCase(d / "ETAZ.DB")).size(), c.Skupin);
      EXPECT_EQ(test::paradox::RowsByName(sys::FindNoCase(d / "DREVINA.DB")).size(), c.Drevin);
    }
  }
}

}  // namespace dozizi::app::ctenizdroje_test
