// A Paradox table of a store cut short, run through the commands as planners run them (the built
// program as a process): in its header, at a block boundary, inside a row, inside its last block, and
// past its last record (where only the unused end of the last block is missing, as genuine tables lack
// it at times). Every run either ends 0 with every row of the whole table, or, where a row is missing,
// 1 naming the table as damaged with the destination byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/prikazovyradek.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app::utnutatabulka_test {

namespace fs = std::filesystem;

// Where a table file is cut, and whether every record is still in what is left.
struct TRez {
  std::string Kde;
  std::size_t Delka = 0;
  bool ZaZaznamy = false;   // past the last record: the table must read whole
};

uint32_t Slovo16(const std::string& b, std::size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}

// The cuts of a table file of our writer (blocks full but the last, in file order): the header, block
// boundaries, the first and the last row, the last block's unused end, and the issue's last 1,024 and
// 1,536 bytes.
std::vector<TRez> Rezy(const std::string& b) {
  const std::size_t hlavicka = Slovo16(b, 2), blok = static_cast<uint8_t>(b[5]) * std::size_t{1024}, zaznam = Slovo16(b, 0);
  const std::size_t zaznamu = Slovo16(b, 6) | static_cast<std::size_t>(Slovo16(b, 8)) << 16, bloku = Slovo16(b, 0x0A);
  const std::size_t doBloku = (blok - 6) / zaznam;
  const std::size_t posledniBlok = hlavicka + (bloku - 1) * blok;
  const std::size_t konecZaznamu = posledniBlok + 6 + (zaznamu - (bloku - 1) * doBloku) * zaznam;
  std::vector<TRez> r = {
      {"v hlavičce", 40},
      {"na konci hlavičky", hlavicka - 1},
      {"za hlavičkou", hlavicka},
      {"v hlavičce bloku 1", hlavicka + 3},
      {"v prvním řádku", hlavicka + 6 + zaznam / 2},
      {"v posledním řádku", konecZaznamu - zaznam / 2},
      {"před koncem posledního řádku", konecZaznamu - 1},
      {"za posledním řádkem", konecZaznamu},
      {"bez posledního bajtu", b.size() - 1},
  };
  if (bloku > 1) {
    r.push_back({"za blokem 1", hlavicka + blok});
    r.push_back({"před posledním blokem", posledniBlok});
    r.push_back({"v hlavičce posledního bloku", posledniBlok + 2});
  }
  for (const std::size_t bez : {std::size_t{1024}, std::size_t{1536}})
    if (b.size() > bez + hlavicka) r.push_back({"bez posledních " + std::to_string(bez) + " bajtů", b.size() - bez});
  for (TRez& rez : r) rez.ZaZaznamy = rez.Delka >= konecZaznamu;
  r.erase(std::remove_if(r.begin(), r.end(), [&](const TRez& x) { return x.Delka >= b.size(); }), r.end());
  return r;
}

// The rows of every table of a folder (below it too) as pxlib, a reader that is not ours, counts them.
std::map<std::string, std::size_t> RadkyTabulek(const fs::path& slozka) {
  std::map<std::string, std::size_t> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(slozka, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && sys::UpperAscii(it->path().extension().string()) == ".DB")
      out[fs::relative(it->path(), slozka).string()] =
          test::paradox::ReadWithPxlib(it->path(), sys::TCodePage::Cp1250, false).Records.size();
  return out;
}

class UtnutaTabulka : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  test::TProgramRun Spust(const std::vector<std::string>& args) { return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), args); }
  std::string Cesta(const std::string& relativni) const { return (FHome / relativni).string(); }

  fs::path Tabulka(const fs::path& slozka, const std::string& jmeno) const { return sys::FindNoCase(slozka / jmeno); }

  // For each cut of the table: the table cut so, `prikaz` run, and its end checked: a cut past the last
  // record ends 0 and `cele` finds every row; any other ends 1, naming the table's file as damaged,
  // with the folder `cil` byte for byte as it was. The table is whole again afterwards.
  //
  // Under AddressSanitizer only the first table of a test is cut at every place, the others at
  // `rezuUDalsich` places spread over them.
  void KazdyRez(const fs::path& tabulka, const std::vector<std::string>& prikaz, const fs::path& cil,
                const std::function<void()>& cele, std::size_t rezuUDalsich = 5) {
    const std::string bajty = test::ReadBytes(tabulka);
    const std::vector<TRez> rezy = Rezy(bajty);
    for (const TRez& rez : FRezanych++ == 0 ? rezy : test::SweepCases(rezy, rezuUDalsich)) {
      SCOPED_TRACE(tabulka.filename().string() + " uříznutá " + rez.Kde + " (" + std::to_string(rez.Delka) + " z " +
                   std::to_string(bajty.size()) + " bajtů)");
      test::WriteBytes(tabulka, bajty.substr(0, rez.Delka));
      const auto pred = test::FolderContents(cil);
      const test::TProgramRun b = Spust(prikaz);
      if (rez.ZaZaznamy) {
        EXPECT_EQ(b.Exit, kKonecHotovo) << b.Err;
        if (b.Exit == kKonecHotovo) cele();
      } else {
        EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
        EXPECT_NE(b.Err.find(tabulka.string() + "\") je poškozená"), std::string::npos) << b.Err;
        EXPECT_TRUE(test::FolderContents(cil) == pred) << "the destination changed";
      }
      test::WriteBytes(tabulka, bajty);
    }
  }

  // A VUZ 98 store LES/data imported from a generated exchange folder of `porostu` stands; with
  // `zvlStatut`, every stand has the special status "1" (a row of ZvlSt.DB each).
  void Uloziste(int porostu, bool zvlStatut = false) {
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = porostu;
    test::WriteExchangeFolder(FHome / "ishul", moznosti);
    // A stand's column stands in the rows of its land too, and each row gives it.
    if (zvlStatut)
      for (const char* soubor : {"PP.FST", "BZL.FST", "JP.FST"}) NastavSloupec(FHome / "ishul" / soubor, "ZVL_STATUT", "1");
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FHome / "ishul", forestunit::exchange::VydaniStandardu99());
    ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  }

  // Gives the column of every row of an exchange data file the value (the file written as the
  // standard lays it out: separator lines, column count, names, row count, rows joined by "@").
  static void NastavSloupec(const fs::path& soubor, const std::string& sloupec, const std::string& hodnota) {
    std::vector<std::string> radky;
    const std::string bajty = test::ReadBytes(soubor);
    for (std::size_t od = 0; od < bajty.size();) {
      const std::size_t konec = bajty.find("\r\n", od);
      radky.push_back(bajty.substr(od, konec - od));
      od = konec + 2;
    }
    const std::size_t sloupcu = std::stoul(radky.at(2));
    const std::size_t kde = static_cast<std::size_t>(
        std::find(radky.begin() + 3, radky.begin() + 3 + static_cast<std::ptrdiff_t>(sloupcu), sloupec) - radky.begin() - 3);
    ASSERT_LT(kde, sloupcu) << sloupec;
    std::string vysledek;
    for (std::size_t i = 0; i < radky.size(); ++i) {
      std::string r = radky[i];
      if (i > 3 + sloupcu) {
        std::size_t zacatek = 0;
        for (std::size_t k = 0; k < kde; ++k) zacatek = r.find('@', zacatek) + 1;
        const std::size_t konec = r.find('@', zacatek);
        r.replace(zacatek, (konec == std::string::npos ? r.size() : konec) - zacatek, hodnota);
      }
      vysledek += r + "\r\n";
    }
    test::WriteBytes(soubor, vysledek);
  }

  // The files of an export folder but its catalogue (which dates them).
  static std::map<std::string, std::string> Vymena(const fs::path& slozka) {
    std::map<std::string, std::string> obsah = test::FolderContents(slozka);
    obsah.erase("KATALOG.FST");
    return obsah;
  }

  test::TTestFolder FHome;
  db::TSession FSession;
  int FRezanych = 0;   // tables cut so far
};

// The content that stands for a folder in a table's place, and random bytes (the same each run).
const std::string kSlozka = std::string("\0složka", 8);
std::string NahodneBajty(std::size_t n) {
  std::mt19937 g(122);
  std::string b(n, '\0');
  for (char& c : b) c = static_cast<char>(g() & 0xFF);
  return b;
}
// Puts `obsah` in place of the file (kSlozka: a folder); `zpet` the file's bytes again.
void Nahrad(const fs::path& soubor, const std::string& obsah) {
  fs::remove_all(soubor);
  if (obsah == kSlozka) fs::create_directory(soubor);
  else test::WriteBytes(soubor, obsah);
}

// A VUZ 97 store converted into a VUZ 98 store that holds a unit (--prepsat): a cut species table (the
// issue's 177 records in 5 blocks), storey table or unit header.
TEST_F(UtnutaTabulka, Vuz97BereCeleTabulkyNeboNicNezmeni) {
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{8});
  const std::vector<std::string> prevod = {"vuz97", "--z", Cesta("T97/data"), "--odkorneno", "NE", "--prepsat", "--do"};
  auto doSlozky = [&](const std::string& cil) {
    std::vector<std::string> a = prevod;
    a.push_back(Cesta(cil));
    return a;
  };
  ASSERT_EQ(Spust(doSlozky("VZOR/data")).Exit, kKonecHotovo);
  const auto vzor = RadkyTabulek(FHome / "VZOR" / "data");
  ASSERT_EQ(Spust(doSlozky("V98/data")).Exit, kKonecHotovo);
  for (const char* jmeno : {"DREVINA.DB", "ETAZ.DB", "LHC.DB"})
    KazdyRez(Tabulka(FHome / "T97" / "data", jmeno), doSlozky("V98/data"), FHome / "V98",
             [&] { EXPECT_EQ(RadkyTabulek(FHome / "V98" / "data"), vzor); });
}

// A VUZ 98 store exported into a folder that holds an export of it: a cut storey table, species table
// or unit header.
TEST_F(UtnutaTabulka, ExportBereCeleTabulkyNeboNicNezmeni) {
  ASSERT_NO_FATAL_FAILURE(Uloziste(40));
  const std::vector<std::string> vyvoz = {"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")};
  const test::TProgramRun cely = Spust(vyvoz);
  ASSERT_EQ(cely.Exit, kKonecHotovo) << cely.Err;
  const std::string pp = test::ReadBytes(FHome / "vymena" / "PP.FST");
  for (const char* jmeno : {"ETAZ.DB", "DREVINA.DB", "LHC.DB"})
    KazdyRez(Tabulka(FHome / "LES" / "data", jmeno), vyvoz, FHome / "vymena",
             [&] { EXPECT_TRUE(test::ReadBytes(FHome / "vymena" / "PP.FST") == pp) << "PP.FST differs"; });
}

// The summary tables of a store whose storey table is cut, beside the tables of a run on the whole
// store: the store (vypocty with it) stays as it was.
TEST_F(UtnutaTabulka, SouhrnyZCeleTabulkyNeboNicNezmeni) {
  ASSERT_NO_FATAL_FAILURE(Uloziste(24));
  const std::vector<std::string> souhrny = {"souhrny", "--z", Cesta("LES/data")};
  ASSERT_EQ(Spust(souhrny).Exit, kKonecHotovo);
  const auto vzor = RadkyTabulek(FHome / "LES" / "data" / "vypocty");
  ASSERT_FALSE(vzor.empty());
  KazdyRez(Tabulka(FHome / "LES" / "data", "ETAZ.DB"), souhrny, FHome / "LES",
           [&] { EXPECT_EQ(RadkyTabulek(FHome / "LES" / "data" / "vypocty"), vzor); });
}

// An export whose code lists or tables are cut or of other columns: the settings' cadastral list
// KU6.DB (which names the areas), the store's optional ORGUR3.DB, cut at every place; the owners'
// table, the settings' species list and the cadastral list replaced by a table of other columns. Each
// export that cannot read one stops naming it, the export folder as it was; none writes the names or
// headings empty.
TEST_F(UtnutaTabulka, ExportZastaviCiselnikJinychSloupcuNeboUtnuty) {
  ASSERT_NO_FATAL_FAILURE(Uloziste(24));
  const fs::path zud = FHome / "LES" / "ZUD", ciselnik = FHome / "ciselnik";
  fs::copy_file(Tabulka(zud, "ORGUR1.DB"), zud / "ORGUR3.DB");
  const std::vector<std::string> vyvoz = {"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")};
  ASSERT_EQ(Spust(vyvoz).Exit, kKonecHotovo);
  const auto vzor = Vymena(FHome / "vymena");
  const auto cele = [&] { EXPECT_TRUE(Vymena(FHome / "vymena") == vzor) << "the export differs"; };
  for (const fs::path& t : {Tabulka(ciselnik, "KU6.DB"), zud / "ORGUR3.DB"}) KazdyRez(t, vyvoz, FHome / "vymena", cele);

  struct TJine {
    fs::path Tabulka;
    fs::path Jina;
    const char* Sloupec;
  };
  const std::vector<TJine> jine = {
      {Tabulka(zud, "MAJETKY.DB"), Tabulka(zud, "KATASTRY.DB"), "MAJ_KOD"},
      {Tabulka(ciselnik, "CIS_DREV.DB"), Tabulka(ciselnik, "KU6.DB"), "NKOD"},
      {Tabulka(ciselnik, "KU6.DB"), Tabulka(ciselnik, "CIS_DREV.DB"), "Kod"},
  };
  for (const TJine& j : jine) {
    SCOPED_TRACE(j.Tabulka.string() + " nahrazená tabulkou " + j.Jina.filename().string());
    const std::string bajty = test::ReadBytes(j.Tabulka);
    test::WriteBytes(j.Tabulka, test::ReadBytes(j.Jina));
    const auto pred = test::FolderContents(FHome / "vymena");
    const test::TProgramRun b = Spust(vyvoz);
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
    EXPECT_NE(b.Err.find(j.Tabulka.string()), std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find(std::string("chybí sloupec \"") + j.Sloupec + "\""), std::string::npos) << b.Err;
    EXPECT_TRUE(test::FolderContents(FHome / "vymena") == pred) << "the export folder changed";
    test::WriteBytes(j.Tabulka, bajty);
  }
}

// A comparison of a store with its copy whose special-status table ZvlSt.DB is cut: every cut that
// loses a row ends 1 naming the table (no difference is listed), a cut past the last record finds no
// differences.
TEST_F(UtnutaTabulka, PorovnaniUtnuteTabulkyNepocitaRozdily) {
  ASSERT_NO_FATAL_FAILURE(Uloziste(16, true));
  fs::copy(FHome / "LES", FHome / "B", fs::copy_options::recursive);
  const std::vector<std::string> porovnani = {"porovnej", Cesta("LES/data"), Cesta("B/data")};
  const test::TProgramRun cela = Spust(porovnani);
  ASSERT_EQ(cela.Exit, kKonecHotovo) << cela.Err;
  ASSERT_NE(cela.Out.find("Žádné rozdíly"), std::string::npos) << cela.Out;
  const fs::path zvlSt = Tabulka(FHome / "B" / "data", "ZvlSt.DB");
  ASSERT_GT(RadkyTabulek(FHome / "B" / "data").at(zvlSt.filename().string()), 8u);
  KazdyRez(zvlSt, porovnani, FHome / "B", [&] {});
  for (const TRez& rez : Rezy(test::ReadBytes(zvlSt))) {
    if (rez.ZaZaznamy) continue;
    const std::string bajty = test::ReadBytes(zvlSt);
    test::WriteBytes(zvlSt, bajty.substr(0, rez.Delka));
    const test::TProgramRun b = Spust(porovnani);
    EXPECT_EQ(b.Out.find("Oddělení"), std::string::npos) << rez.Kde << ": differences listed\n" << b.Out;
    test::WriteBytes(zvlSt, bajty);
    break;
  }
}

// The tables and code lists an export and a comparison read, each replaced by every other kind of file
// the project knows (a Paradox table of another kind, an exchange data file, an LHP 160-like text, an
// empty file, a folder, random bytes): every run ends 0 with its whole result (the export's files as
// those of the whole store, no differences) or 1 with the export folder or the compared store as it
// was. Under AddressSanitizer each table runs its share of the cases.
TEST_F(UtnutaTabulka, TabulkaJinehoDruhuKonciPodlePravidla) {
  ASSERT_NO_FATAL_FAILURE(Uloziste(16, true));
  fs::copy(FHome / "LES", FHome / "B", fs::copy_options::recursive);
  const std::vector<std::string> vyvoz = {"export", "--z", Cesta("B/data"), "--do", Cesta("vymena")};
  const std::vector<std::string> porovnani = {"porovnej", Cesta("LES/data"), Cesta("B/data")};
  ASSERT_EQ(Spust(vyvoz).Exit, kKonecHotovo);
  const auto vzor = Vymena(FHome / "vymena");
  const fs::path data = FHome / "B" / "data", zud = FHome / "B" / "ZUD", ciselnik = FHome / "ciselnik";
  std::vector<std::pair<std::string, std::string>> druhy = {
      {"tabulka ETAZ.DB", test::ReadBytes(Tabulka(data, "ETAZ.DB"))},
      {"soubor PP.FST", test::ReadBytes(FHome / "ishul" / "PP.FST")},
      {"soubor MAJ.FST", test::ReadBytes(FHome / "ishul" / "MAJ.FST")},
      {"číselník cis_051.FST", test::ReadBytes(FHome / "ishul" / "cis_051.FST")},
      {"věty o 160 znacích", std::string(40 * 162, ' ')},
      {"prázdný soubor", std::string()},
      {"složka", kSlozka},
      {"náhodné bajty", NahodneBajty(4096)},
  };
  const std::vector<fs::path> tabulky = {Tabulka(data, "ZvlSt.DB"),     Tabulka(data, "DREVINA.DB"),
                                         Tabulka(zud, "MAJETKY.DB"),    Tabulka(zud, "KATASTRY.DB"),
                                         Tabulka(zud, "TAB_HS.DB"),     Tabulka(ciselnik, "CIS_DREV.DB"),
                                         Tabulka(ciselnik, "KU6.DB")};
  for (std::size_t i = 0; i < tabulky.size(); ++i) {
    const fs::path& t = tabulky[i];
    const std::string bajty = test::ReadBytes(t);
    for (const auto& [nazev, obsah] : test::SweepShare(druhy, i, 4)) {
      if (obsah == bajty) continue;
      SCOPED_TRACE(t.string() + " nahrazená: " + nazev);
      Nahrad(t, obsah);
      const auto predVymenou = test::FolderContents(FHome / "vymena");
      const test::TProgramRun e = Spust(vyvoz);
      if (e.Exit == kKonecHotovo) {
        EXPECT_TRUE(Vymena(FHome / "vymena") == vzor) << "an export ended 0 without every row\n" << e.Err;
      } else {
        EXPECT_EQ(e.Exit, kKonecNeprobehl) << e.Out << e.Err;
        EXPECT_TRUE(test::FolderContents(FHome / "vymena") == predVymenou) << "the export folder changed";
      }
      const auto predB = test::FolderContents(FHome / "B");
      const test::TProgramRun p = Spust(porovnani);
      if (p.Exit == kKonecHotovo) {
        EXPECT_NE(p.Out.find("Žádné rozdíly"), std::string::npos) << "differences that are none\n" << p.Out;
      } else {
        EXPECT_EQ(p.Exit, kKonecNeprobehl) << p.Out << p.Err;
        EXPECT_EQ(test::FolderChanges(predB, test::FolderContents(FHome / "B")), std::vector<std::string>{});
      }
      Nahrad(t, bajty);
    }
  }
}

}  // namespace dozizi::app::utnutatabulka_test
