// Commands that meet a failing write. The data layer's switch (db::ArmFault) makes the n-th post of a
// dataset, or the n-th file the data layer writes, fail; each command runs once counting them, then
// once for each n (every k-th where there are many), each run in a child process of its own as a
// planner's run is: the command line's commands as the command line runs them, an in-place pass as
// the board's driver runs it. Every run ends done with every row the run without a failure writes, or refused
// ("Operace neproběhla do konce.", exit status 1) with the destination byte for byte as it was: never
// done with fewer rows. The destinations are read back by pxlib.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/prikazovyradek.h"
#include "common/slozkanastaveni.h"
#include "common/textychyb.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/faults.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"
#include "passes/ramecpruchodu.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

// The runs of each sweep, for each kind of failure (fewer under AddressSanitizer, which runs slower).
constexpr int kBehu = test::kUnderAddressSanitizer ? 3 : 12;

std::string Cti(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file below a folder with its bytes, the folder's lock file left out (it notes the programs that
// work there, not data).
std::map<std::string, std::string> Bajty(const fs::path& slozka) {
  std::map<std::string, std::string> obsah;
  for (const auto& p : fs::recursive_directory_iterator(slozka))
    if (p.is_regular_file() && p.path().filename() != "dozizi.lck")
      obsah[fs::relative(p.path(), slozka).string()] = Cti(p.path());
  return obsah;
}

// The rows of each table of a data folder as pxlib reads them, by upper-cased file name; the counter
// table left out (IDs not given back stay gaps).
std::map<std::string, std::size_t> RadkyTabulek(const fs::path& data) {
  std::map<std::string, std::size_t> r;
  for (const auto& p : fs::directory_iterator(data)) {
    const std::string jmeno = sys::UpperAscii(p.path().filename().string());
    if (p.path().extension() != ".DB" && p.path().extension() != ".db") continue;
    if (jmeno == "ID.DB") continue;
    r[jmeno] = test::paradox::ReadWithPxlib(p.path(), sys::TCodePage::Cp1250, false).Records.size();
  }
  return r;
}

struct TBeh {
  int Kod = -1;
  std::string Out, Err;
  std::int64_t Operaci = 0;   // posts or file writes the run made
  bool Selhala = false;       // the armed one came and failed
};

class ChybyZapisu : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  // `prikaz` run in a child process with the n-th operation of `druh` failing (0: none); it answers the
  // exit status, as the command line's does.
  TBeh SpustVProcesu(const std::function<int()>& prikaz, db::TFault druh, std::int64_t n) {
    const fs::path out = FHome / "~out.txt", err = FHome / "~err.txt", pocet = FHome / "~pocet.txt";
    const pid_t pid = test::StartProcess([&] {
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) return 99;
      db::ArmFault(druh, n);
      const int kod = prikaz();
      {
        std::ofstream(pocet) << db::FaultCount(druh) << ' ' << db::FaultFired(druh);
      }
      std::fflush(stdout);
      std::fflush(stderr);
      return kod;
    });
    TBeh b;
    EXPECT_GT(pid, 0);
    if (pid <= 0) return b;
    b.Kod = test::WaitForProcess(pid);
    b.Out = Cti(out);
    b.Err = Cti(err);
    std::ifstream(pocet) >> b.Operaci >> b.Selhala;
    fs::remove(pocet);
    return b;
  }

  // The command line `args`, so run.
  TBeh Spust(const std::vector<std::string>& args, db::TFault druh, std::int64_t n) {
    return SpustVProcesu(Prikaz(args), druh, n);
  }

  // Runs `prikaz` once without a failure into a copy of the destination's folder `les` (whose data
  // folder is `data`, relative to it), then, for each of the two kinds, for about `behu` values of n
  // spread evenly up to the operations that run made (the last one among them), from the destination
  // as it was.
  void Projdi(const std::function<int()>& prikaz, const fs::path& les, const fs::path& data, int behu) {
    const fs::path zaloha = FHome / "~zaloha";
    fs::remove_all(zaloha);
    fs::copy(les, zaloha, fs::copy_options::recursive);
    const auto obnov = [&] {
      fs::remove_all(les);
      fs::copy(zaloha, les, fs::copy_options::recursive);
    };
    const std::map<std::string, std::string> pred = Bajty(les);
    for (const db::TFault druh : {db::TFault::Post, db::TFault::FileWrite}) {
      SCOPED_TRACE(druh == db::TFault::Post ? "post" : "file write");
      const TBeh cely = SpustVProcesu(prikaz, druh, 0);
      ASSERT_EQ(cely.Kod, 0) << cely.Err;
      const std::map<std::string, std::size_t> vsechny = RadkyTabulek(les / data);
      ASSERT_GT(cely.Operaci, 0);
      const std::int64_t krok = std::max<std::int64_t>(1, cely.Operaci / behu);
      std::vector<std::int64_t> kde;
      for (std::int64_t n = 1; n <= cely.Operaci; n += krok) kde.push_back(n);
      if (kde.back() != cely.Operaci) kde.push_back(cely.Operaci);
      for (const std::int64_t n : kde) {
        SCOPED_TRACE("failing at " + std::to_string(n) + " of " + std::to_string(cely.Operaci));
        obnov();
        const TBeh b = SpustVProcesu(prikaz, druh, n);
        EXPECT_TRUE(b.Selhala);
        if (b.Kod == 0) {
          EXPECT_EQ(RadkyTabulek(les / data), vsechny) << "done with other rows than a run without a failure";
        } else {
          EXPECT_EQ(b.Kod, 1) << b.Err;
          EXPECT_NE(b.Err.find("Operace neproběhla do konce."), std::string::npos) << b.Err;
          EXPECT_TRUE(Bajty(les) == pred) << "a refused run changed the destination";
        }
      }
      obnov();
    }
  }

  test::TExchangeFolderSummary Slozka(const fs::path& slozka, int porostu, std::int32_t lhc) {
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = porostu;
    moznosti.Edition = 2000;
    moznosti.LhcKod = lhc;
    const test::TExchangeFolderSummary s = test::WriteExchangeFolder(slozka, moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
    return s;
  }

  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  // The command line `args`, run in this process, with the settings folder of the test.
  std::function<int()> Prikaz(const std::vector<std::string>& args) {
    std::vector<std::string> a = {"dozizi"};
    a.insert(a.end(), args.begin(), args.end());
    a.insert(a.end(), {"--nastaveni", FHome.Path().string()});
    return [a]() mutable {
      std::vector<char*> argv;
      for (std::string& x : a) argv.push_back(x.data());
      argv.push_back(nullptr);
      return SpustPrikazovyRadek(static_cast<int>(argv.size()) - 1, argv.data());
    };
  }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// An import into a store that holds another unit, replacing it.
TEST_F(ChybyZapisu, AnImportIntoAStoreWithDataEndsDoneWithEveryRowOrWritesNothing) {
  Slozka(FHome / "prvni", 8, 111);
  Slozka(FHome / "druha", 8, 222);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("LES/data")}, db::TFault::Post, 0).Kod, 0);
  Projdi(Prikaz({"import", "--z", Cesta("druha"), "--do", Cesta("LES/data"), "--prepsat"}), FHome / "LES", "data",
         kBehu);
}

// An import whose managers' table (OLH.DB of an older layout, without its manager columns) meets a full
// disk as it gets them: every write up to that one fails in its turn, and each run ends done with every
// row or refused with the store and its ZUD folder byte for byte; the run that fails at the widening says
// so and changes nothing.
TEST_F(ChybyZapisu, AnImportWhoseManagersTableCannotBeWidenedWritesNothing) {
  Slozka(FHome / "prvni", 4, 111);
  Slozka(FHome / "druha", 4, 222);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("LES/data")}, db::TFault::Post, 0).Kod, 0);
  {
    db::TTable t(FSession);
    t.SetDatabaseName((FHome / "LES" / "ZUD").string());
    t.SetTableName("OLH.DB");
    t.FieldDefs = {{"KOD", db::TFieldType::Long, 0, 0}, {"POPIS", db::TFieldType::Alpha, 40, 0}};
    t.CreateTable();
    t.Open();
    t.Insert();
    t.FieldByName("KOD").SetAsInteger(1);
    t.FieldByName("POPIS").SetAsString("Starý hospodář");
    t.Post();
    t.Close();
  }
  const auto prikaz = Prikaz({"import", "--z", Cesta("druha"), "--do", Cesta("LES/data"), "--prepsat"});
  const fs::path zaloha = FHome / "~zaloha";
  fs::copy(FHome / "LES", zaloha, fs::copy_options::recursive);
  const std::map<std::string, std::string> pred = Bajty(FHome / "LES");
  const TBeh cely = SpustVProcesu(prikaz, db::TFault::FileWrite, 0);
  ASSERT_EQ(cely.Kod, 0) << cely.Err;
  const std::map<std::string, std::size_t> vsechny = RadkyTabulek(FHome / "LES" / "data");
  bool rozsireni = false;
  for (std::int64_t n = 1; n <= cely.Operaci && !rozsireni; ++n) {
    SCOPED_TRACE("failing at " + std::to_string(n) + " of " + std::to_string(cely.Operaci));
    fs::remove_all(FHome / "LES");
    fs::copy(zaloha, FHome / "LES", fs::copy_options::recursive);
    const TBeh b = SpustVProcesu(prikaz, db::TFault::FileWrite, n);
    rozsireni = b.Err.find("Nelze rozšířit tabulku OLH") != std::string::npos;
    if (b.Kod == 0) {
      EXPECT_EQ(RadkyTabulek(FHome / "LES" / "data"), vsechny) << "done with other rows than a run without a failure";
    } else {
      EXPECT_EQ(b.Kod, 1) << b.Err;
      EXPECT_TRUE(Bajty(FHome / "LES") == pred) << "a refused run changed the store or its ZUD folder: " << b.Err;
    }
  }
  EXPECT_TRUE(rozsireni) << "no run failed at the widening of OLH.DB";
}

// A VUZ 97 store of the independent generator converted into a store that holds data.
TEST_F(ChybyZapisu, AVuz97ConversionEndsDoneWithEveryRowOrWritesNothing) {
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{2});
  Slozka(FHome / "prvni", 4, 111);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("LES/data")}, db::TFault::Post, 0).Kod, 0);
  Projdi(Prikaz({"vuz97", "--z", Cesta("T97/data"), "--do", Cesta("LES/data"), "--prepsat", "--odkorneno", "NE"}),
         FHome / "LES", "data", kBehu);
}

// LHP 160 record files loaded into a new store.
TEST_F(ChybyZapisu, AnLhp160LoadEndsDoneWithEveryRowOrWritesNothing) {
  test::TLhp160UnitOptions moznosti;
  moznosti.Stands = 8;
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  args.insert(args.end(), {"--do", Cesta("LHP/data")});
  Slozka(FHome / "prvni", 4, 111);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("LHP/data")}, db::TFault::Post, 0).Kod, 0);
  args.push_back("--prepsat");
  Projdi(Prikaz(args), FHome / "LHP", "data", kBehu);
}

// An in-place pass over a store (a plain copy of every compartment, the converted data under the
// store's name, no backup kept).
TEST_F(ChybyZapisu, AnInPlacePassEndsDoneWithEveryRowOrLeavesTheStoreAsItWas) {
  Slozka(FHome / "prvni", 8, 111);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("LES/data")}, db::TFault::Post, 0).Kod, 0);
  const std::string data = Cesta("LES/data");
  Projdi(
      [data] {
        test::TScriptedUi ui;
        ui.ExpectFolder("Vyhledej adresář dat taxu ze kterého budeš načítat.", data)
            .ExpectFolder("Vyhledej adresář dat taxu.", data)
            .ExpectChoice("Převedená data", std::string("ButBezZal"));
        db::TSession session;
        forestunit::TLesniCelek celek(session);
        celek.infoEdit = forestunit::TInfoEdit::StavovyText;
        TParametryPruchodu p;
        p.VMiste = true;
        p.Operace = [](model::TOddeleni&, forestunit::TLesniCelek&) {};
        try {
          const TVysledekPruchodu v = ProvedPruchod98(celek, p);
          if (v.Uspech) return 0;
          std::fprintf(stderr, "Operace neproběhla do konce. %s\n", v.Duvod.c_str());
        } catch (const std::exception& e) {
          std::fprintf(stderr, "Operace neproběhla do konce. %s\n", common::TextChyby(e).c_str());
        }
        return 1;
      },
      FHome / "LES", "data", kBehu);
}

}  // namespace
}  // namespace dozizi::app
