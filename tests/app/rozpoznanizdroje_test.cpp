// A VUZ store is recognised by what its kind is, never by the layout our own writer makes, from
// outside (the built program as a process): stores laid out by another program from the column tables
// of the row routines, in every release from VUZ 98 to VUZ 2011, read through every reading command; a
// VUZ 97 table of another kind is refused naming it before anything is written; and the rows a VUZ 97
// store's reader leaves out are named and counted in the end text (status 3), a quiet run's too.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/prikazovyradek.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"
#include "support/vuz98store.h"

namespace dozizi::app::rozpoznanizdroje_test {

namespace fs = std::filesystem;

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

class RozpoznaniZdroje : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  test::TProgramRun Spust(std::vector<std::string> args) {
    args.insert(args.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), args);
  }
  std::string Cesta(const std::string& relativni) const { return (FHome / relativni).string(); }

  // A store of the current layout (data and ZUD below `jmeno`), imported from an exchange folder, and
  // the IDC database `jmeno`.sqlite made from it.
  void Sklad(const std::string& jmeno) {
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = 12;
    moznosti.Edition = 2000;
    test::WriteExchangeFolder(FHome / "ishul", moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FHome / "ishul",
                                            forestunit::exchange::VydaniStandardu99());
    const test::TProgramRun i = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta(jmeno + "/data")});
    ASSERT_EQ(i.Exit, 0) << i.Err;
    VytvorIdc(jmeno + ".sqlite");
    const test::TProgramRun d = Spust({"idc", "--z", Cesta(jmeno + "/data"), "--do", Cesta(jmeno + ".sqlite")});
    ASSERT_EQ(d.Exit, 0) << d.Err;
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

// A store of each release laid out from the row routines' column tables (without the columns no
// routine reads: PS.MAJ_KOD and PS.OLH, ETAZ.HOSP_ZP and ETAZ.EKOL_HOD, NAVRH.Druh, BEZLESI.DRUH_POZ;
// the older releases without the columns and the special-status table the later ones added): every
// reading command reads it, as it reads the store it was filled from, and a conversion writes into it.
TEST_F(RozpoznaniZdroje, AStoreLaidOutByTheRoutinesColumnsReadsInEveryRelease) {
  ASSERT_NO_FATAL_FAILURE(Sklad("LES"));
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
TEST_F(RozpoznaniZdroje, AVuz97TableOfAnotherKindIsRefusedBeforeAnythingIsWritten) {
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

// A VUZ 97 store with rows its reader leaves out: a second remaining-area row of one number under one
// stand (in every compartment), a second category of one mark, a non-forest row of number 0. The
// conversion, quiet or not, names each on standard error, counts them in its end text and ends 3; the
// destination holds every other row.
TEST_F(RozpoznaniZdroje, RowsAVuz97ReaderLeavesOutAreNamedAndCountedQuietOrNot) {
  const test::TVuz97StoreSummary s =
      test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{3});
  const fs::path data = FHome / "T97" / "data";
  const int ostatnich = Zdvoj(data, "OST_POZ.DB", 0, {});
  const int kategorii = Zdvoj(data, "PREKRYV.DB", 1, {});
  const int bezlesi = Zdvoj(data, "BEZLESI.DB", 1, {{"BZL", db::TValue{0.0}}});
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
    EXPECT_EQ(RadkuS(b.Err, "duplicitní označení kategorie"), kategorii) << b.Err;
    EXPECT_EQ(RadkuS(b.Err, "chybné označení bezlesi"), bezlesi) << b.Err;
    const auto radky = RadkyTabulek(FHome / cil);
    EXPECT_EQ(radky.at("OST_POZ.DB"), static_cast<std::size_t>(s.Rows.at("OST_POZ.DB")));
    EXPECT_EQ(radky.at("BEZLESI.DB"), static_cast<std::size_t>(s.Rows.at("BEZLESI.DB")));
  }
}

// The same of a VUZ 98 store whose stands hold a second category of one mark: every command that reads
// it (an export, the conversion into IDC, the summaries), quiet, names each on standard error, counts
// them in its end text and ends 3.
TEST_F(RozpoznaniZdroje, RowsAVuz98ReaderLeavesOutAreNamedAndCountedByEveryReadingCommand) {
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

}  // namespace dozizi::app::rozpoznanizdroje_test
