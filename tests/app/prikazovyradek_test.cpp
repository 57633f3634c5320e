// The command line, run as planners run it: the built program started as a process on folders the test
// generators wrote, its exit status, standard output and standard error read back, and the stores it
// wrote (or was to leave alone) read independently of it.
#include "app/prikazovyradek.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/bark.h"
#include "common/slozkanastaveni.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/inifile.h"
#include "platform/sys/text.h"
#include "reports/sestavyzur.h"
#include "reports/ulozvypocty.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/zdroj98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/sqlstores.h"
#include "support/sheettemplate.h"
#include "support/vuz97store.h"
#include "support/testfolder.h"

namespace dozizi::app::prikazovyradek_test {

namespace fs = std::filesystem;

// The signal test imports a unit of this size (a tenth under AddressSanitizer, as the board's road).
constexpr int kVelkyCelek = test::kUnderAddressSanitizer ? 500 : 5000;

constexpr const char* kNeprobehla = "Operace neproběhla do konce.";

struct TBehProgramu {
  int Kod = -1;
  std::string Out, Err;
};

std::string CtiSoubor(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Starts the program with these arguments; its standard error goes to `err` (a file or a pipe's end),
// its standard output to the file `out`.
pid_t StartProgramu(const fs::path& home, const std::vector<std::string>& args, const fs::path& out, int errFd,
                    const std::string& errSoubor) {
  return test::StartProgram(DOZIZI_PROGRAM, home, args, out, errFd, errSoubor);
}

int CekejNaKonec(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Ended by a signal: told apart from an exit status of its own (130).
  return WIFSIGNALED(status) ? 256 + WTERMSIG(status) : -1;
}

std::map<std::string, std::string> ObsahSlozky(const fs::path& slozka) { return test::FolderContents(slozka); }

// The compartment numbers of a VUZ 98 store, read through the store.
std::set<std::string> OddeleniSkladu(const fs::path& data) {
  stores::vuz::NastaveniOvr98() = {};
  db::TSession session;
  stores::vuz::TZdrojVUZ98 z(session, stores::TRezimOtevreni::Cteni, stores::vuz::TVcetneBarev::VcetneBarvy1,
                             data.string());
  std::set<std::string> out;
  for (const std::string& c : z.SeznamCiselOddeleni()) out.insert(std::to_string(std::stoi(c)));
  z.Close();
  return out;
}

std::set<std::string> OddeleniSlozky(const test::TExchangeFolderSummary& s) {
  std::set<std::string> out;
  for (const std::int32_t o : s.Odd) out.insert(std::to_string(o));
  return out;
}

// Changes the age (VEK) of the first storey of PP.FST in every species row of that storey.
void ZmenVekPrvniEtaze(const fs::path& pp, const std::string& vek) {
  std::istringstream in(CtiSoubor(pp));
  std::vector<std::string> radky;
  for (std::string r; std::getline(in, r);) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    radky.push_back(r);
  }
  const int sloupcu = std::stoi(radky.at(2));
  const std::vector<std::string> jmena(radky.begin() + 3, radky.begin() + 3 + sloupcu);
  const auto sloupec = [&](const char* jmeno) {
    return static_cast<int>(std::find(jmena.begin(), jmena.end(), jmeno) - jmena.begin());
  };
  const auto hodnoty = [](const std::string& r) {
    std::vector<std::string> h;
    std::string::size_type z = 0;
    for (std::string::size_type at; (at = r.find('@', z)) != std::string::npos; z = at + 1) h.push_back(r.substr(z, at - z));
    h.push_back(r.substr(z));
    return h;
  };
  std::vector<int> klic;
  for (const char* k : {"ODD", "DIL", "POR", "PSK", "ETAZ"})
    if (sloupec(k) < sloupcu) klic.push_back(sloupec(k));
  const int iVek = sloupec("VEK");
  ASSERT_LT(iVek, sloupcu);
  const std::size_t prvni = 4 + static_cast<std::size_t>(sloupcu);
  const std::vector<std::string> vzor = hodnoty(radky.at(prvni));
  std::string out;
  for (std::size_t i = 0; i < radky.size(); ++i) {
    std::string r = radky[i];
    if (i >= prvni && !r.empty()) {
      std::vector<std::string> h = hodnoty(r);
      bool stejna = true;
      for (int k : klic) stejna = stejna && h.at(k) == vzor.at(k);
      if (stejna) {
        h.at(iVek) = vek;
        r.clear();
        for (std::size_t j = 0; j < h.size(); ++j) r += (j ? "@" : "") + h[j];
      }
    }
    out += r + "\r\n";
  }
  test::WriteBytes(pp, out);
}

// The rows of a VUZ 98 store from its compartments down to its species, read with pxlib: each row named
// by the designations of its level and of the levels above it ("7/a/1/ 1 / 2 /SM"), with the values of
// the columns given.
std::multiset<std::string> StromSkladu(const fs::path& data) {
  struct TUroven {
    const char* Soubor;
    const char* Klic;
    std::vector<const char*> Sloupce;
  };
  const std::vector<TUroven> urovne = {{"ODDELENI.DB", "ODD", {}},
                                       {"DILEC.DB", "DIL", {}},
                                       {"POROST.DB", "POR", {"MAJ_KOD"}},
                                       {"PS.DB", "PSK", {"PSK_P", "KU_KOD"}},
                                       {"ETAZ.DB", "ETAZ", {"VEK", "ETAZ_PP", "HS"}},
                                       {"DREVINA.DB", "DR_ZKR", {"ZAST", "DR_ZAS_CELK", "VYSKA"}}};
  const auto text = [](const db::TValue& v) -> std::string {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    return db::IsNull(v) ? "null" : "?";
  };
  std::multiset<std::string> out;
  std::map<std::int64_t, std::string> nad;   // the rows of the level above by their ID
  for (std::size_t u = 0; u < urovne.size(); ++u) {
    const test::paradox::TPxlibResult px =
        test::paradox::ReadWithPxlib(sys::FindNoCase(data / urovne[u].Soubor), sys::TCodePage::Cp1250, false);
    const auto sloupec = [&](const char* jmeno) {
      for (std::size_t i = 0; i < px.Fields.size(); ++i)
        if (sys::Upper(px.Fields[i].Name) == jmeno) return i;
      ADD_FAILURE() << urovne[u].Soubor << " has no column " << jmeno;
      return std::size_t{0};
    };
    std::map<std::int64_t, std::string> tyto;
    for (const db::TRecord& r : px.Records) {
      std::string jmeno = text(r[sloupec(urovne[u].Klic)]);
      if (u > 0) {
        const auto rodic = nad.find(std::get<std::int64_t>(r[sloupec("VAZBA")]));
        jmeno = (rodic == nad.end() ? std::string("(no parent)") : rodic->second) + "/" + jmeno;
      }
      std::string radek = jmeno;
      for (const char* s : urovne[u].Sloupce) {
        std::string hodnota = text(r[sloupec(s)]);
        // The total stock with bark, as every reader of the store takes it: a row holding it under bark
        // says so by the remainder in STAV_ZPRAC, which gives the volume with bark back.
        if (std::string_view(s) == "DR_ZAS_CELK")
          if (const auto* stav = std::get_if<std::string>(&r[sloupec("STAV_ZPRAC")]); stav && common::NaCeleCislo(*stav) != 0)
            hodnota = std::to_string(common::BezKuryNaSKurou(static_cast<int>(std::get<std::int64_t>(r[sloupec(s)])),
                                                             text(r[sloupec("DR_ZKR")])) -
                                     common::NaCeleCislo(*stav) + 5);
        radek += std::string(" ") + s + "=" + hodnota;
      }
      out.insert(radek);
      tyto[std::get<std::int64_t>(r[sloupec("ID")])] = jmeno;
    }
    nad = std::move(tyto);
  }
  return out;
}

class PrikazovyRadek : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  // An exchange folder of the generators, with the program's code lists its data name.
  test::TExchangeFolderSummary Slozka(const fs::path& slozka, int porostu, int vydani = 2000) {
    return test::WriteExchangeFolderWithCodeLists(FSession, FHome.Path(), slozka, porostu, vydani);
  }

  TBehProgramu Spust(const std::vector<std::string>& args) {
    TBehProgramu b;
    const fs::path out = FHome / "~stdout.txt", err = FHome / "~stderr.txt";
    const pid_t pid = StartProgramu(FHome.Path(), args, out, -1, err.string());
    EXPECT_GT(pid, 0);
    if (pid <= 0) return b;
    b.Kod = CekejNaKonec(pid);
    b.Out = CtiSoubor(out);
    b.Err = CtiSoubor(err);
    return b;
  }

  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// --- a wrong command line

struct TSpatnyPrikaz {
  const char* Nazev;
  std::vector<std::string> Args;
  const char* Chyba;     // a part of the first line on standard error
  const char* Pouziti;   // a part of the usage that follows it
};

class SpatnyPrikaz : public PrikazovyRadek, public ::testing::WithParamInterface<TSpatnyPrikaz> {};

TEST_P(SpatnyPrikaz, EndsWithStatusTwoAndTheCommandsUsageWithoutRunning) {
  const TSpatnyPrikaz& p = GetParam();
  const TBehProgramu b = Spust(p.Args);
  EXPECT_EQ(b.Kod, kKonecSpatnyPrikaz) << b.Err;
  EXPECT_NE(b.Err.find(p.Chyba), std::string::npos) << b.Err;
  EXPECT_NE(b.Err.find(p.Pouziti), std::string::npos) << b.Err;
  EXPECT_TRUE(b.Out.empty()) << b.Out;
  EXPECT_FALSE(fs::exists(FHome / "LES")) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(
    Prikazy, SpatnyPrikaz,
    ::testing::Values(
        TSpatnyPrikaz{"NeznamyPrikaz", {"importuj", "--z", "a"}, "neznámý příkaz \"importuj\"", "Příkazy:"},
        TSpatnyPrikaz{"NeznamaVolba", {"import", "--z", "a", "--do", "LES/data", "--smazat"},
                      "neznámá volba \"--smazat\"", "Použití: dozizi import"},
        TSpatnyPrikaz{"ChybiCil", {"export", "--z", "LES/data"}, "chybí volba --do", "Použití: dozizi export"},
        TSpatnyPrikaz{"VolbaBezHodnoty", {"import", "--do", "LES/data", "--z"}, "volba --z potřebuje hodnotu",
                      "Použití: dozizi import"},
        TSpatnyPrikaz{"PripojitIPrepsat", {"import", "--z", "a", "--do", "LES/data", "--pripojit", "--prepsat"},
                      "se vylučují", "--pripojit | --prepsat"},
        TSpatnyPrikaz{"NeznameVydani", {"export", "--z", "LES/data", "--do", "x", "--vydani", "1997"},
                      "vydání standardu je 1998 nebo 2000", "--vydani 1998|2000"},
        TSpatnyPrikaz{"JednaSlozkaPorovnani", {"porovnej", "LES/data"}, "potřebuje 2 složky",
                      "Použití: dozizi porovnej"},
        TSpatnyPrikaz{"DvakratCil", {"import", "--z", "a", "--do", "LES/data", "--do", "LES/jina"},
                      "volba --do je zadána víckrát", "Použití: dozizi import"},
        TSpatnyPrikaz{"KodLHCNeniCislo", {"z-idc", "--z", "idc.sqlite", "--lhc", "abc", "--do", "LES/data"},
                      "--lhc je KOD nebo KOD/ID", "Použití: dozizi z-idc"},
        TSpatnyPrikaz{"PrazdnyCil", {"import", "--z", "a", "--do", ""}, "volba --do má prázdnou hodnotu",
                      "Použití: dozizi import"},
        TSpatnyPrikaz{"PorovnaniSlozkySeSebou", {"porovnej", "LES/data", "LES/data/"}, "jedna složka",
                      "Použití: dozizi porovnej"}),
    [](const auto& info) { return std::string(info.param.Nazev); });

TEST_F(PrikazovyRadek, HelpListsTheCommandsAndTheVersionNamesTheProgram) {
  for (const char* napoveda : {"--help", "prikazy"}) {
    const TBehProgramu b = Spust({napoveda});
    EXPECT_EQ(b.Kod, kKonecHotovo) << napoveda;
    for (const char* prikaz : {"import", "export", "lhp160", "vuz97", "idc", "z-idc", "porovnej", "souhrny"})
      EXPECT_NE(b.Out.find(std::string("  ") + prikaz + " "), std::string::npos) << prikaz << "\n" << b.Out;
  }
  const TBehProgramu u = Spust({"import", "--help"});
  EXPECT_EQ(u.Kod, kKonecHotovo);
  EXPECT_NE(u.Out.find("dozizi import --z SLOZKA_ISHUL --do SLOZKA_VUZ98 [--pripojit | --prepsat]"), std::string::npos)
      << u.Out;
  const TBehProgramu v = Spust({"--verze"});
  EXPECT_EQ(v.Kod, kKonecHotovo);
  EXPECT_EQ(v.Out.rfind("Dozizi ", 0), 0u) << v.Out;
  // Help that cannot be written (standard output on a full device) is no success.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"import", "--help"}}) {
    const pid_t pid = StartProgramu(FHome.Path(), args, "/dev/full", -1, (FHome / "~stderr.txt").string());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(CekejNaKonec(pid), kKonecNeprobehl) << args.front();
    EXPECT_NE(CtiSoubor(FHome / "~stderr.txt").find("nelze zapsat"), std::string::npos) << args.front();
  }
}

// --- the conversions

TEST_F(PrikazovyRadek, ImportExportAndTheImportOfTheExportKeepEveryCompartment) {
  const test::TExchangeFolderSummary s = Slozka(FHome / "ishul", 60);
  const TBehProgramu imp = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")});
  ASSERT_EQ(imp.Kod, kKonecHotovo) << imp.Err;
  // The rows of OST.FST, which the import does not read, are counted in the end text.
  // The rows of OST.FST, which the import does not read, are counted in the end text, and the text
  // sends the reader to standard error, not to a window.
  EXPECT_EQ(imp.Out.rfind("Import ze standardu 2000 proveden. Nenačtené řádky OST.FST: ", 0), 0u) << imp.Out;
  EXPECT_NE(imp.Out.find(" (podrobnosti ve výpisu na standardním chybovém výstupu).\n"), std::string::npos) << imp.Out;
  EXPECT_EQ(imp.Out.find("Hlášení"), std::string::npos) << imp.Out;
  EXPECT_EQ(OddeleniSkladu(FHome / "LES" / "data"), OddeleniSlozky(s));

  const TBehProgramu exp = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")});
  ASSERT_EQ(exp.Kod, kKonecHotovo) << exp.Err;
  EXPECT_EQ(exp.Out, "Standard 2000 exportován\n");
  for (const char* soubor : {"PP.FST", "LHC.FST", "KATALOG.FST", "MAJ.FST"})
    EXPECT_TRUE(fs::is_regular_file(FHome / "vymena" / soubor)) << soubor;
  // The export goes into the folder named only: the store's own export folder is not made.
  EXPECT_FALSE(fs::exists(FHome / "LES" / "data" / "ISHUL"));

  const TBehProgramu znovu = Spust({"import", "--z", Cesta("vymena"), "--do", Cesta("ZNOVU/data")});
  ASSERT_EQ(znovu.Kod, kKonecHotovo) << znovu.Err;
  EXPECT_EQ(OddeleniSkladu(FHome / "ZNOVU" / "data"), OddeleniSlozky(s));

  // Edition 1998 is detected from its folder and imported by the 1998 driver.
  const test::TExchangeFolderSummary s98 = Slozka(FHome / "ishul98", 30, 1998);
  const TBehProgramu imp98 = Spust({"import", "--z", Cesta("ishul98"), "--do", Cesta("LES98/data")});
  ASSERT_EQ(imp98.Kod, kKonecHotovo) << imp98.Err;
  EXPECT_EQ(imp98.Out.rfind("Operace provedena. Nenačtené řádky OST.FST: ", 0), 0u) << imp98.Out;
  EXPECT_EQ(OddeleniSkladu(FHome / "LES98" / "data"), OddeleniSlozky(s98));
}

// The loads of the older generations: LHP 160 record files in the order given, with description files
// from another folder, and a VUZ 97 store, whose question on bark only its option answers.
TEST_F(PrikazovyRadek, Lhp160AndVuz97LoadEveryCompartmentAndTheBarkQuestionNeedsItsOption) {
  test::TLhp160UnitOptions moznosti;
  moznosti.Stands = 16;
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
  fs::create_directories(FHome / "popisy");
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  for (const std::string& f : lhp.DescriptionFiles) {
    fs::rename(FHome / "vety" / f, FHome / "popisy" / f);
    args.insert(args.end(), {"--tlh", (FHome / "popisy" / f).string()});
  }
  args.insert(args.end(), {"--do", Cesta("LHP/data")});
  const TBehProgramu l = Spust(args);
  ASSERT_EQ(l.Kod, kKonecHotovo) << l.Err;
  EXPECT_EQ(l.Out.rfind("Operace z věty LHP 160 do taxu 98 provedena. Načteno souborů: 2", 0), 0u) << l.Out;
  std::set<std::string> oddeleni;
  for (const std::int32_t o : lhp.Compartments) oddeleni.insert(std::to_string(o));
  EXPECT_EQ(OddeleniSkladu(FHome / "LHP" / "data"), oddeleni);

  const test::TVuz97StoreSummary v97 =
      test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{6});
  const TBehProgramu bez = Spust({"vuz97", "--z", Cesta("T97/data"), "--do", Cesta("V98/data")});
  EXPECT_EQ(bez.Kod, kKonecNeprobehl);
  EXPECT_NE(bez.Err.find(std::string(kNeprobehla) + " Příkaz z příkazové řádky se nikoho neptá"), std::string::npos)
      << bez.Err;
  EXPECT_NE(bez.Err.find("Jsou data taxu97 odkorněná?"), std::string::npos) << bez.Err;
  const TBehProgramu s = Spust({"vuz97", "--z", Cesta("T97/data"), "--do", Cesta("V98/data"), "--odkorneno", "NE"});
  ASSERT_EQ(s.Kod, kKonecHotovo) << s.Err;
  EXPECT_EQ(s.Out, "Operace provedena\n");
  EXPECT_EQ(static_cast<int>(OddeleniSkladu(FHome / "V98" / "data").size()), v97.Compartments);
}

// A store into an IDC database file (an SQLite file named instead of an alias) and the unit back from
// it, found by its code alone.
TEST_F(PrikazovyRadek, AStoreGoesIntoAnIdcDatabaseFileAndComesBackFromIt) {
  const test::TExchangeFolderSummary s = Slozka(FHome / "ishul", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("idc.sqlite")});
    test::VytvorSchemaIDC(d);
  }
  const TBehProgramu tam = Spust({"idc", "--z", Cesta("LES/data"), "--do", Cesta("idc.sqlite")});
  ASSERT_EQ(tam.Kod, kKonecHotovo) << tam.Err;
  EXPECT_EQ(tam.Out.rfind("Operace provedena", 0), 0u) << tam.Out;
  const TBehProgramu zpet = Spust({"z-idc", "--z", Cesta("idc.sqlite"), "--lhc", "123456", "--do", Cesta("ZPET/data")});
  ASSERT_EQ(zpet.Kod, kKonecHotovo) << zpet.Err;
  EXPECT_EQ(OddeleniSkladu(FHome / "ZPET" / "data"), OddeleniSlozky(s));
  // A unit the database does not hold is named.
  const TBehProgramu neni = Spust({"z-idc", "--z", Cesta("idc.sqlite"), "--lhc", "999", "--do", Cesta("NENI/data")});
  EXPECT_EQ(neni.Kod, kKonecNeprobehl);
  EXPECT_NE(neni.Err.find(std::string(kNeprobehla) + " V databázi není LHC 999."), std::string::npos) << neni.Err;
}

// A store into a DUZ database file and the unit back from it: its groups of one, two and three storeys
// come back under their own designations (those their storeys give are longer than a group's
// designation is kept in), everything down to the species as it was.
TEST_F(PrikazovyRadek, AStoreGoesIntoADuzDatabaseFileAndComesBackAsItWas) {
  test::TExchangeFolderOptions moznosti;
  moznosti.Stands = 24;
  moznosti.Edition = 2000;
  moznosti.MostStoreysPerGroup = 3;
  test::WriteExchangeFolder(FHome / "ishul", moznosti);
  test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FHome / "ishul",
                                          forestunit::exchange::VydaniStandardu99());
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  const std::multiset<std::string> pred = StromSkladu(FHome / "LES" / "data");
  ASSERT_TRUE(std::any_of(pred.begin(), pred.end(), [](const std::string& r) { return r.find("/ 3 ") != std::string::npos; }))
      << "the store holds three-storey groups";
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("duz.sqlite")});
    test::VytvorSchemaDUZ(d);
  }
  const TBehProgramu tam = Spust({"idc", "--z", Cesta("LES/data"), "--do", Cesta("duz.sqlite"), "--duz"});
  ASSERT_EQ(tam.Kod, kKonecHotovo) << tam.Err;
  std::string id;
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("duz.sqlite")});
    const db::TSqlResult r = d.Query("select LHC_ID from T_LHC where LHC_KOD = 123456");
    ASSERT_EQ(r.Rows.size(), 1u);
    id = r.AsString(0, "LHC_ID");
  }
  const TBehProgramu zpet =
      Spust({"z-idc", "--z", Cesta("duz.sqlite"), "--lhc", "123456/" + id, "--do", Cesta("ZPET/data"), "--duz"});
  ASSERT_EQ(zpet.Kod, kKonecHotovo) << zpet.Err;
  EXPECT_EQ(zpet.Out.rfind("Operace provedena", 0), 0u) << zpet.Out;
  EXPECT_EQ(StromSkladu(FHome / "ZPET" / "data"), pred);
}

// An IDC unit of another program, its tables without keys and their columns without types: a stand row
// and a species row stored twice, the compartment numbers stored as texts ('259' and '53'). The unit
// comes into VUZ 98 as the same unit stored plainly does, each row once, and the end text counts the
// two rows stored twice.
TEST_F(PrikazovyRadek, AnIdcUnitWithRowsStoredTwiceAndNumbersStoredAsTextsComesWhole) {
  test::TJednotkaIDC jednotka;
  jednotka.Kod = 163700;
  jednotka.Oddeleni = {{53, 1, 3}, {259, 2, 2}};
  for (const char* soubor : {"cista.sqlite", "cizi.sqlite"}) {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta(soubor)});
    const bool cizi = std::string(soubor) == "cizi.sqlite";
    test::VytvorSchemaIDC(d, cizi ? test::TTypySloupcu::Zadne : test::TTypySloupcu::Deklarovane,
                          cizi ? test::TKliceTabulek::Zadne : test::TKliceTabulek::Primarni);
    test::ZapisJednotkuIDC(d, jednotka);
    if (!cizi) continue;
    d.Execute("insert into POROST select * from POROST where ODD = 53 and POR = '2'");
    d.Execute("insert into DREVINA select * from DREVINA where ODD = 259 and POR = '1'");
    for (const char* t : {"POROST", "POROST_SKUP", "ETAZ", "DREVINA"})
      d.Execute(std::string("update ") + t + " set ODD = cast(ODD as text)");
  }
  const TBehProgramu cista = Spust({"z-idc", "--z", Cesta("cista.sqlite"), "--lhc", "163700", "--do", Cesta("CISTA/data")});
  ASSERT_EQ(cista.Kod, kKonecHotovo) << cista.Err;
  const TBehProgramu cizi = Spust({"z-idc", "--z", Cesta("cizi.sqlite"), "--lhc", "163700", "--do", Cesta("CIZI/data")});
  ASSERT_EQ(cizi.Kod, kKonecHotovo) << cizi.Err;
  EXPECT_NE((cizi.Out + cizi.Err).find("Hlášení k řádkům: 2"), std::string::npos) << cizi.Out << cizi.Err;
  const std::multiset<std::string> cekane = StromSkladu(FHome / "CISTA" / "data");
  EXPECT_EQ(std::count_if(cekane.begin(), cekane.end(), [](const std::string& r) { return r.find(" ZAST=") != std::string::npos; }),
            5);
  EXPECT_EQ(StromSkladu(FHome / "CIZI" / "data"), cekane);
}

// The number of rows of each of the database's tables the unit fills.
std::map<std::string, long long> RadkyDatabaze(const std::string& soubor, const std::vector<std::string>& tabulky) {
  db::TSqlDatabase d;
  d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, soubor});
  std::map<std::string, long long> radky;
  for (const std::string& t : tabulky) {
    const db::TSqlResult r = d.Query("select count(*) as N from " + t);
    radky[t] = r.AsInteger(0, "N");
  }
  return radky;
}

// A unit sent into a database that holds it already: without --prepsat the command refuses, naming
// the database's question, and the database keeps every row it had; with it the unit is replaced, not
// doubled. The same for DUZ, and the unit comes back from DUZ whole.
TEST_F(PrikazovyRadek, AUnitSentIntoADatabaseAgainIsReplacedOnlyWithPrepsat) {
  const test::TExchangeFolderSummary s = Slozka(FHome / "ishul", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  struct TDruh {
    const char* Jmeno;
    std::vector<std::string> Volby;
    std::vector<std::string> Tabulky;
    const char* Otazka;
  };
  for (const TDruh& druh : {TDruh{"idc", {}, {"LHC", "POROST", "ETAZ", "DREVINA"}, "Databáze IDC obsahuje data LHC_KOD"},
                            TDruh{"duz", {"--duz"}, {"T_LHC", "T_POR", "T_ETAZ", "T_DREVIN"}, "Databáze DUZ obsahuje data LHC_KOD"}}) {
    SCOPED_TRACE(druh.Jmeno);
    const std::string soubor = Cesta(druh.Jmeno) + ".sqlite";
    {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, soubor});
      if (druh.Volby.empty()) test::VytvorSchemaIDC(d);
      else test::VytvorSchemaDUZ(d);
    }
    std::vector<std::string> tam = {"idc", "--z", Cesta("LES/data"), "--do", soubor};
    tam.insert(tam.end(), druh.Volby.begin(), druh.Volby.end());
    const TBehProgramu prvni = Spust(tam);
    ASSERT_EQ(prvni.Kod, kKonecHotovo) << prvni.Err;
    const auto jednou = RadkyDatabaze(soubor, druh.Tabulky);
    for (const auto& [t, n] : jednou) EXPECT_GT(n, 0) << t;

    const TBehProgramu znovu = Spust(tam);
    EXPECT_EQ(znovu.Kod, kKonecCilDrziData) << znovu.Err;
    EXPECT_NE(znovu.Err.find(std::string(kNeprobehla) + " Příkaz z příkazové řádky se nikoho neptá"), std::string::npos)
        << znovu.Err;
    EXPECT_NE(znovu.Err.find(druh.Otazka), std::string::npos) << znovu.Err;
    EXPECT_TRUE(znovu.Out.empty()) << znovu.Out;
    EXPECT_EQ(RadkyDatabaze(soubor, druh.Tabulky), jednou);

    tam.push_back("--prepsat");
    const TBehProgramu prepsat = Spust(tam);
    ASSERT_EQ(prepsat.Kod, kKonecHotovo) << prepsat.Err;
    EXPECT_EQ(RadkyDatabaze(soubor, druh.Tabulky), jednou);

    // And back into a store: every compartment; a DUZ key the database does not hold is refused.
    std::string lhcId;
    if (!druh.Volby.empty()) {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, soubor});
      lhcId = "/" + d.Query("select LHC_ID from T_LHC").AsString(0, "LHC_ID");
      std::vector<std::string> jinam = {"z-idc", "--z", soubor, "--lhc", "123456/999", "--do", Cesta("NENI/data"), "--duz"};
      const TBehProgramu neni = Spust(jinam);
      EXPECT_EQ(neni.Kod, kKonecNeprobehl) << neni.Err;
      EXPECT_NE(neni.Err.find("V databázi DUZ není LHC_KOD 123456, LHC_ID 999"), std::string::npos) << neni.Err;
      EXPECT_FALSE(fs::exists(FHome / "NENI" / "data" / "ODD.DB")) << "nothing written";
    }
    std::vector<std::string> zpet = {"z-idc", "--z", soubor, "--lhc", "123456" + lhcId,
                                     "--do", Cesta("ZPET") + "_" + druh.Jmeno + "/data"};
    zpet.insert(zpet.end(), druh.Volby.begin(), druh.Volby.end());
    const TBehProgramu z = Spust(zpet);
    ASSERT_EQ(z.Kod, kKonecHotovo) << z.Err;
    EXPECT_EQ(OddeleniSkladu(Cesta("ZPET") + "_" + druh.Jmeno + "/data"), OddeleniSlozky(s));
  }
}

// A destination that holds data is left byte for byte as it was, unless an option says what to do with
// its data: --pripojit meets the compartments it holds (the question of what to do with them is not
// answered by any option: refused, naming it), --prepsat replaces them.
TEST_F(PrikazovyRadek, ADestinationWithDataIsRefusedUnlessAnOptionSaysWhatToDo) {
  const test::TExchangeFolderSummary prvni = Slozka(FHome / "prvni", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  const test::TExchangeFolderSummary druha = Slozka(FHome / "druha", 40);
  const auto pred = ObsahSlozky(FHome / "LES");
  ASSERT_FALSE(pred.empty());

  const TBehProgramu bez = Spust({"import", "--z", Cesta("druha"), "--do", Cesta("LES/data")});
  EXPECT_EQ(bez.Kod, kKonecCilDrziData);
  EXPECT_NE(bez.Err.find(std::string(kNeprobehla) + " Cílová data \"" + Cesta("LES/data") + "\" už obsahují"),
            std::string::npos)
      << bez.Err;
  EXPECT_NE(bez.Err.find("--prepsat"), std::string::npos) << bez.Err;
  EXPECT_TRUE(bez.Out.empty());
  EXPECT_EQ(test::FolderChanges(pred, ObsahSlozky(FHome / "LES")), std::vector<std::string>{});

  const TBehProgramu pripojit = Spust({"import", "--z", Cesta("druha"), "--do", Cesta("LES/data"), "--pripojit"});
  EXPECT_EQ(pripojit.Kod, kKonecCilDrziData);
  EXPECT_NE(pripojit.Err.find("neodpovídají na otázku: Oddělení už existuje"), std::string::npos) << pripojit.Err;
  EXPECT_EQ(test::FolderChanges(pred, ObsahSlozky(FHome / "LES")), std::vector<std::string>{});

  const TBehProgramu prepsat = Spust({"import", "--z", Cesta("druha"), "--do", Cesta("LES/data"), "--prepsat"});
  ASSERT_EQ(prepsat.Kod, kKonecHotovo) << prepsat.Err;
  EXPECT_EQ(OddeleniSkladu(FHome / "LES" / "data"), OddeleniSlozky(druha));
  EXPECT_NE(OddeleniSlozky(prvni), OddeleniSlozky(druha));
}

// --- failures: status 1, the status line's text and the reason on standard error

TEST_F(PrikazovyRadek, AMissingSourceADamagedTableAndARefusedLoginEndWithTheirCzechReason) {
  {
    const TBehProgramu b = Spust({"import", "--z", Cesta("neni"), "--do", Cesta("LES/data")});
    EXPECT_EQ(b.Kod, kKonecNeprobehl);
    const std::size_t radek = b.Err.rfind(kNeprobehla);
    ASSERT_NE(radek, std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find(Cesta("neni"), radek), std::string::npos) << b.Err;
    EXPECT_TRUE(b.Out.empty());
  }
  Slozka(FHome / "ishul", 16);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  {
    // The stand table cut short: the export names the table.
    fs::path por;
    for (const auto& e : fs::directory_iterator(FHome / "LES" / "data"))
      if (sys::UpperAscii(e.path().filename().string()) == "POROST.DB") por = e.path();
    ASSERT_FALSE(por.empty());
    const std::string bajty = CtiSoubor(por);
    test::WriteBytes(por, bajty.substr(0, bajty.size() / 2 + 7));
    const TBehProgramu b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")});
    EXPECT_EQ(b.Kod, kKonecNeprobehl);
    const std::size_t radek = b.Err.rfind(kNeprobehla);
    ASSERT_NE(radek, std::string::npos) << b.Err;
    EXPECT_NE(sys::UpperAscii(b.Err.substr(radek)).find("POROST.DB"), std::string::npos) << b.Err;
    EXPECT_FALSE(fs::exists(FHome / "vymena"));
  }
  {
    sys::TIniFile ini(FHome / "Databaze.ini");
    ini.WriteString("Aliasy", "ZADNY", "ODBC:DSN=Dozizi_zadny_takovy_zdroj");
    ini.Save();
    const TBehProgramu b = Spust({"idc", "--z", Cesta("LES/data"), "--do", "ZADNY"});
    EXPECT_EQ(b.Kod, kKonecNeprobehl);
    EXPECT_NE(b.Err.find(std::string(kNeprobehla) + " V datbázi LHC nebudou tabulky otevřeny."), std::string::npos)
        << b.Err;
    EXPECT_NE(b.Err.find("Databázi nelze připojit."), std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find("Data source name not found"), std::string::npos) << b.Err;
  }
}

// A file given where a folder is due: each command names the file as a file, not as a missing folder,
// and writes nothing.
TEST_F(PrikazovyRadek, AFileGivenForAFolderIsToldAsAFile) {
  Slozka(FHome / "ishul", 4);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  test::WriteBytes(FHome / "soubor.txt", "nic\n");
  const std::string soubor = Cesta("soubor.txt");
  const std::vector<std::vector<std::string>> pripady = {
      {"import", "--z", soubor, "--do", Cesta("NOVY/data")},
      {"import", "--z", Cesta("ishul"), "--do", soubor},
      {"vuz97", "--z", soubor, "--do", Cesta("NOVY/data"), "--odkorneno", "NE"},
      {"vuz97", "--z", Cesta("ishul"), "--do", soubor, "--odkorneno", "NE"},
      {"export", "--z", soubor, "--do", Cesta("vymena")},
  };
  // The folder's files but the program's own standard output and error.
  const auto soubory = [this] {
    auto obsah = ObsahSlozky(FHome.Path());
    obsah.erase("~stdout.txt");
    obsah.erase("~stderr.txt");
    return obsah;
  };
  for (const auto& args : pripady) {
    const auto pred = soubory();
    const TBehProgramu b = Spust(args);
    const std::string prikaz = args[0] + " " + args[2] + " " + args[4];
    EXPECT_EQ(b.Kod, kKonecNeprobehl) << prikaz;
    EXPECT_NE(b.Err.find(std::string(kNeprobehla) + " \"" + soubor + "\" je soubor, ne složka."), std::string::npos)
        << prikaz << "\n" << b.Err;
    EXPECT_EQ(b.Err.find("neexistuje"), std::string::npos) << prikaz << "\n" << b.Err;
    EXPECT_EQ(test::FolderChanges(pred, soubory()), std::vector<std::string>{}) << prikaz;
  }
}

// A source folder the user may not read (tried as an unprivileged user: root reads it anyway) is told
// as a folder that cannot be read, with the system's reason, not as a folder without data.
TEST_F(PrikazovyRadek, ASourceFolderThatCannotBeReadIsToldSo) {
  Slozka(FHome / "ishul", 4);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  const std::vector<std::pair<std::string, std::vector<std::string>>> pripady = {
      {Cesta("ishul"), {"import", "--z", Cesta("ishul"), "--do", Cesta("NOVY/data")}},
      {Cesta("LES/data"), {"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")}},
  };
  test::GiveToUnprivilegedUser(FHome.Path());
  // The user runs a copy of the program where the build folder is closed to it (a checkout in a folder
  // only root may enter).
  const fs::path program = test::ProgramForUnprivilegedUser(DOZIZI_PROGRAM);
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({program, FHome.Path()}); !proc.empty())
    GTEST_SKIP() << proc;
  const fs::perms cteni = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const auto& [slozka, args] : pripady) {
    fs::permissions(slozka, cteni, fs::perm_options::remove);
    const fs::path vysledek = FHome / "vysledek.txt";
    const std::vector<std::string>& argumenty = args;
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
      if (!test::ActAsUnprivilegedUser()) return 2;
      const test::TProgramRun r = test::RunProgram(program.string(), FHome.Path(), argumenty);
      std::ofstream out(vysledek, std::ios::binary | std::ios::trunc);
      out << r.Exit << '\n' << r.Err;
      return 0;
    });
    fs::permissions(slozka, cteni, fs::perm_options::add);
    ASSERT_EQ(kody, std::vector<int>{0}) << args[0];
    const std::string text = CtiSoubor(vysledek);
    EXPECT_EQ(text.substr(0, text.find('\n')), std::to_string(kKonecNeprobehl)) << text;
    EXPECT_NE(text.find(std::string(kNeprobehla) + " Složku \"" + slozka + "\" nelze číst: přístup odepřen."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("neobsahuje"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(FHome / "NOVY")) << args[0];
    EXPECT_FALSE(fs::exists(FHome / "vymena")) << args[0];
  }
}

// A data file cut short: the export names that file as a damaged table in Czech, not a table read
// before it, and writes no exchange folder.
TEST_F(PrikazovyRadek, ATableCutShortIsNamedAsDamagedByTheExport) {
  Slozka(FHome / "ishul", 16);
  for (const std::string tabulka : {"ETAZ.DB", "POROST.DB"}) {
    const std::string data = tabulka + "/data";
    ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta(data.c_str())}).Kod, kKonecHotovo);
    fs::path soubor;
    for (const auto& e : fs::directory_iterator(FHome / tabulka / "data"))
      if (sys::UpperAscii(e.path().filename().string()) == tabulka) soubor = e.path();
    ASSERT_FALSE(soubor.empty()) << tabulka;
    const std::string bajty = CtiSoubor(soubor);
    test::WriteBytes(soubor, bajty.substr(0, bajty.size() / 2 + 7));
    const TBehProgramu b = Spust({"export", "--z", Cesta(data.c_str()), "--do", Cesta("vymena")});
    EXPECT_EQ(b.Kod, kKonecNeprobehl) << tabulka;
    const std::size_t radek = b.Err.rfind(kNeprobehla);
    ASSERT_NE(radek, std::string::npos) << b.Err;
    const std::string duvod = b.Err.substr(radek);
    EXPECT_NE(sys::UpperAscii(duvod).find(tabulka), std::string::npos) << b.Err;
    EXPECT_NE(duvod.find("je poškozená"), std::string::npos) << b.Err;
    EXPECT_EQ(sys::UpperAscii(duvod).find("LHC.DB"), std::string::npos) << b.Err;
    EXPECT_EQ(duvod.find("closed"), std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find("Podrobnosti chyby: "), std::string::npos) << b.Err;
    EXPECT_FALSE(fs::exists(FHome / "vymena")) << tabulka;
  }
}

// --- exit status: rows left out, an error shown on the way

// A line of garbage inside the second record file: the load writes every compartment, counts the line
// in its end text and ends with the status of rows left out, so that a script can tell this unit
// from one read whole.
TEST_F(PrikazovyRadek, AnLhp160LineThatCannotBeReadEndsWithItsOwnStatus) {
  test::TLhp160UnitOptions moznosti;
  moznosti.Stands = 40;
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
  ASSERT_EQ(lhp.Files.size(), 2u);
  const fs::path druhy = FHome / "vety" / lhp.Files[1];
  std::string text = CtiSoubor(druhy);
  const std::size_t za = text.find("\r\n", 1000) + 2;
  ASSERT_LT(za, text.size());
  text.insert(za, std::string("\x7F\xFE#&! nesmysl ") + std::string(100, '\xDB') + "\r\n");
  test::WriteBytes(druhy, text);
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  args.insert(args.end(), {"--do", Cesta("LHP/data")});
  const TBehProgramu b = Spust(args);
  EXPECT_EQ(b.Kod, kKonecVynechaneRadky) << b.Err;
  EXPECT_NE(b.Out.find("Vynechané řádky s číslem oddělení, které není číslo: 1."), std::string::npos) << b.Out;
  std::set<std::string> oddeleni;
  for (const std::int32_t o : lhp.Compartments) oddeleni.insert(std::to_string(o));
  EXPECT_EQ(OddeleniSkladu(FHome / "LHP" / "data"), oddeleni);

  // The same files whole: done.
  test::WriteLhp160Unit(FHome / "cele", moznosti);
  std::vector<std::string> cele = {"lhp160"};
  for (const std::string& f : lhp.Files) cele.insert(cele.end(), {"--z", (FHome / "cele" / f).string()});
  cele.insert(cele.end(), {"--do", Cesta("CELE/data")});
  const TBehProgramu c = Spust(cele);
  EXPECT_EQ(c.Kod, kKonecHotovo) << c.Err;
  EXPECT_EQ(c.Out.find("Vynechané"), std::string::npos) << c.Out;
}

// A store whose ZUD folder holds an organisation-level table that does not open: the store is refused
// as it opens, naming the table. The command did not do all it was to: status 1 and the box's text as
// the reason on standard error, never "exportován" on standard output.
TEST_F(PrikazovyRadek, AnErrorShownDuringTheCommandEndsItWithStatusOne) {
  Slozka(FHome / "ishul", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  fs::path orgur;
  for (const auto& e : fs::directory_iterator(FHome / "LES" / "ZUD"))
    if (sys::UpperAscii(e.path().filename().string()) == "ORGUR1.DB") orgur = e.path();
  ASSERT_FALSE(orgur.empty());
  test::WriteBytes(orgur, std::string(40, '\x5A'));
  const TBehProgramu b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")});
  EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
  EXPECT_TRUE(b.Out.empty()) << b.Out;
  const std::size_t konec = b.Err.rfind(kNeprobehla);
  ASSERT_NE(konec, std::string::npos) << b.Err;
  EXPECT_NE(sys::UpperAscii(b.Err.substr(konec)).find("ORGUR1.DB"), std::string::npos) << b.Err;
}

// --- the comparison

TEST_F(PrikazovyRadek, ComparisonSaysNoDifferencesOrListsTheStoreysChangedAge) {
  Slozka(FHome / "ishul", 24);
  fs::copy(FHome / "ishul", FHome / "zmenena");
  ZmenVekPrvniEtaze(FHome / "zmenena" / "PP.FST", "117");
  for (const char* cil : {"A/data", "B/data"})
    ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta(cil)}).Kod, kKonecHotovo) << cil;
  ASSERT_EQ(Spust({"import", "--z", Cesta("zmenena"), "--do", Cesta("C/data")}).Kod, kKonecHotovo);

  const TBehProgramu stejne = Spust({"porovnej", Cesta("A/data"), Cesta("B/data")});
  ASSERT_EQ(stejne.Kod, kKonecHotovo) << stejne.Err;
  EXPECT_EQ(stejne.Out, "Žádné rozdíly\n");

  const TBehProgramu ruzne = Spust({"porovnej", Cesta("A/data"), Cesta("C/data"), "--csv", Cesta("rozdily.csv")});
  ASSERT_EQ(ruzne.Kod, kKonecHotovo) << ruzne.Err;
  std::vector<std::string> radky;
  std::istringstream in(ruzne.Out);
  for (std::string r; std::getline(in, r);) radky.push_back(r);
  ASSERT_GE(radky.size(), 2u) << ruzne.Out;
  std::vector<std::string> vekove;
  for (std::size_t i = 1; i < radky.size(); ++i)
    if (radky[i].find("\tVEK\t") != std::string::npos) vekove.push_back(radky[i]);
  ASSERT_EQ(vekove.size(), 1u) << ruzne.Out;
  EXPECT_NE(vekove[0].find("\t117"), std::string::npos) << vekove[0];
  // Every row has the header's columns; the file holds the same rows.
  const auto sloupcu = [](const std::string& r) { return std::count(r.begin(), r.end(), '\t'); };
  for (const std::string& r : radky) EXPECT_EQ(sloupcu(r), sloupcu(radky[0])) << r;
  const std::string csv = CtiSoubor(FHome / "rozdily.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(radky.size())) << csv;
}

// --- the summary sets

TEST_F(PrikazovyRadek, SummariesWriteEverySetsTableAndNameMissingReportTemplates) {
  Slozka(FHome / "ishul", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  const TBehProgramu b = Spust({"souhrny", "--z", Cesta("LES/data")});
  ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
  std::set<std::string> ocekavane, zapsane;
  for (const reports::TTabulkaVypoctu& t : reports::TabulkyVypoctu()) ocekavane.insert(sys::UpperAscii(t.Soubor));
  for (const auto& e : fs::directory_iterator(FHome / "LES" / "data" / "vypocty"))
    if (sys::UpperAscii(e.path().extension().string()) == ".DB") zapsane.insert(sys::UpperAscii(e.path().filename().string()));
  EXPECT_EQ(zapsane, ocekavane);
  EXPECT_NE(b.Out.find(std::to_string(ocekavane.size())), std::string::npos) << b.Out;

  // Report templates missing: named, and nothing computed or written.
  const auto pred = ObsahSlozky(FHome / "LES");
  const TBehProgramu s = Spust({"souhrny", "--z", Cesta("LES/data"), "--sestavy", Cesta("sablony")});
  EXPECT_EQ(s.Kod, kKonecNeprobehl);
  EXPECT_NE(s.Err.find("chybí šablony sestav"), std::string::npos) << s.Err;
  EXPECT_NE(s.Err.find(".xltx"), std::string::npos) << s.Err;
  EXPECT_EQ(test::FolderChanges(pred, ObsahSlozky(FHome / "LES")), std::vector<std::string>{});

  // With the templates in the folder named, the report run writes its workbooks beside the tables.
  fs::create_directories(FHome / "sablony");
  for (const reports::TSestavaZUR& r : reports::SestavyZUR())
    test::WriteDuzReportTemplate(FHome / "sablony", r.Sablona, r.Rozlozeni == reports::TRozlozeniZUR::Jmena,
                                 r.Cislo >= 16 && r.Cislo <= 18);
  const TBehProgramu r = Spust({"souhrny", "--z", Cesta("LES/data"), "--sestavy", Cesta("sablony")});
  ASSERT_EQ(r.Kod, kKonecHotovo) << r.Err;
  int sesitu = 0;
  for (const auto& e : fs::directory_iterator(FHome / "LES" / "data" / "vypocty"))
    sesitu += e.path().extension() == ".xlsx" ? 1 : 0;
  EXPECT_GE(sesitu, 20);
  EXPECT_NE(r.Out.find("Sestavy DUZ: " + std::to_string(sesitu) + "."), std::string::npos) << r.Out;
}

// --- what a command that does not run through leaves

// The compartment rows of a store's ODDELENI.DB, read by pxlib.
std::size_t RadkyOddeleniPxlib(const fs::path& data) {
  return test::paradox::ReadWithPxlib(sys::FindNoCase(data / "ODDELENI.DB"), sys::TCodePage::Cp1250, false)
      .Records.size();
}

// The names in a folder (files and folders, below it too), relative to it.
std::set<std::string> JmenaVeSlozce(const fs::path& slozka) {
  std::set<std::string> jmena;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(slozka, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    jmena.insert(fs::relative(it->path(), slozka).string());
  return jmena;
}

// An exchange folder whose PP.FST the import must refuse: cut inside a row, cut after a row before the
// rows its header gives, and a last row without its line end.
struct TUtnutiPP {
  const char* Nazev;
  std::string (*Utni)(const std::string& bajty);
};

const TUtnutiPP kUtnutiPP[] = {
    {"UprostredRadku",
     [](const std::string& b) {
       // The middle of the file, moved off a line end.
       std::size_t kde = b.size() / 2;
       while (b[kde - 1] == '\r' || b[kde - 1] == '\n' || b[kde] == '\r') ++kde;
       return b.substr(0, kde);
     }},
    {"PoRadku", [](const std::string& b) { return b.substr(0, b.find("\r\n", b.size() / 2) + 2); }},
    {"BezKonceRadku", [](const std::string& b) { return b.substr(0, b.size() - 2); }},
};

class UtnutySoubor : public PrikazovyRadek, public ::testing::WithParamInterface<TUtnutiPP> {};

// The import refuses the folder naming the cut file: status 1, the reason on standard error (with
// --tise too), nothing on standard output; a store that held a unit is byte for byte as it was, and a
// destination that was not there is not made.
TEST_P(UtnutySoubor, IsRefusedNamingTheFileAndTheDestinationStaysAsItWas) {
  const test::TExchangeFolderSummary maly = Slozka(FHome / "maly", 16);
  ASSERT_EQ(Spust({"import", "--z", Cesta("maly"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  const auto pred = ObsahSlozky(FHome / "LES");
  Slozka(FHome / "ishul", 60);
  const fs::path pp = FHome / "ishul" / "PP.FST";
  test::WriteBytes(pp, GetParam().Utni(CtiSoubor(pp)));

  for (const bool prepsat : {true, false}) {
    SCOPED_TRACE(prepsat ? "--prepsat" : "--pripojit");
    const TBehProgramu b = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"),
                                  prepsat ? "--prepsat" : "--pripojit", "--tise"});
    EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
    const std::size_t radek = b.Err.rfind(kNeprobehla);
    ASSERT_NE(radek, std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find("Soubor \"" + pp.string() + "\" je poškozený", radek), std::string::npos) << b.Err;
    EXPECT_TRUE(b.Out.empty()) << b.Out;
    EXPECT_EQ(test::FolderChanges(pred, ObsahSlozky(FHome / "LES")), std::vector<std::string>{});
  }
  EXPECT_EQ(RadkyOddeleniPxlib(FHome / "LES" / "data"), OddeleniSlozky(maly).size());

  const TBehProgramu novy = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("NOVY/data")});
  EXPECT_EQ(novy.Kod, kKonecNeprobehl) << novy.Err;
  EXPECT_NE(novy.Err.find("Soubor \"" + pp.string() + "\" je poškozený"), std::string::npos) << novy.Err;
  EXPECT_FALSE(fs::exists(FHome / "NOVY"));
}

INSTANTIATE_TEST_SUITE_P(Pripady, UtnutySoubor, ::testing::ValuesIn(kUtnutiPP),
                         [](const auto& info) { return std::string(info.param.Nazev); });

// A file with no LHP 160 record given to lhp160 --prepsat (an exchange file, the unit's description
// file, an empty file; alone or after a good record file) is refused before the store is emptied: the
// store keeps its compartments byte for byte, and no file of the load is loaded.
TEST_F(PrikazovyRadek, Lhp160RefusesAFileWithoutRecordsBeforeTheStoreIsEmptied) {
  const test::TExchangeFolderSummary s = Slozka(FHome / "ishul", 40);
  ASSERT_EQ(OddeleniSlozky(s).size(), 5u);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  const auto pred = ObsahSlozky(FHome / "LES");
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", test::TLhp160UnitOptions{});
  ASSERT_FALSE(lhp.DescriptionFiles.empty());
  test::WriteBytes(FHome / "prazdny.01V", "");
  const std::string vety = (FHome / "vety" / lhp.Files.at(0)).string();
  const std::string pp = Cesta("ishul/PP.FST");
  const std::string tlh = (FHome / "vety" / lhp.DescriptionFiles.at(0)).string();
  const std::string prazdny = Cesta("prazdny.01V");
  const std::vector<std::pair<std::vector<std::string>, std::string>> pripady = {
      {{pp}, pp}, {{tlh}, tlh}, {{prazdny}, prazdny}, {{vety, pp}, pp}};
  for (const auto& [soubory, spatny] : pripady) {
    SCOPED_TRACE(spatny);
    std::vector<std::string> args = {"lhp160"};
    for (const std::string& f : soubory) args.insert(args.end(), {"--z", f});
    args.insert(args.end(), {"--do", Cesta("LES/data"), "--prepsat"});
    const TBehProgramu b = Spust(args);
    EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
    const std::size_t radek = b.Err.rfind(kNeprobehla);
    ASSERT_NE(radek, std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find("Soubor \"" + spatny + "\" nemá žádnou větu LHP 160", radek), std::string::npos) << b.Err;
    EXPECT_TRUE(b.Out.empty()) << b.Out;
    EXPECT_EQ(test::FolderChanges(pred, ObsahSlozky(FHome / "LES")), std::vector<std::string>{});
    EXPECT_EQ(RadkyOddeleniPxlib(FHome / "LES" / "data"), 5u);
  }
}

// A command that ends without its result takes away the folders it made for its destination (the data
// folder, those above it, the ZUD folder beside it), and only those: a folder that was there stays as it
// was. An empty folder, a folder whose data files cannot be read, a VUZ 97 conversion without the answer
// on bark, a record file that holds no record.
struct TNedokoncenyPrikaz {
  const char* Nazev;
  std::vector<std::string> (*Args)(const fs::path& home);
};

const TNedokoncenyPrikaz kNedokoncene[] = {
    {"ImportPrazdneSlozky",
     [](const fs::path& h) {
       fs::create_directories(h / "prazdna");
       return std::vector<std::string>{"import", "--z", (h / "prazdna").string()};
     }},
    {"ImportNecitelneSlozky",
     [](const fs::path& h) {
       // The data files are folders: nothing of them can be read.
       for (const char* f : {"PP.FST", "BZL.FST", "JP.FST", "LHC.FST"}) fs::create_directories(h / "necitelna" / f);
       return std::vector<std::string>{"import", "--z", (h / "necitelna").string()};
     }},
    {"Vuz97BezOdpovediNaKuru",
     [](const fs::path& h) {
       db::TSession session;
       test::WriteVuz97Store(session, h / "T97" / "data", h / "T97" / "ZUD", test::TVuz97StoreOptions{3});
       return std::vector<std::string>{"vuz97", "--z", (h / "T97" / "data").string()};
     }},
    {"Lhp160BezVety",
     [](const fs::path& h) {
       test::WriteBytes(h / "neni_lhp.01V", "@\r\n&\r\n1\r\nODD\r\n1\r\n1\r\n");
       return std::vector<std::string>{"lhp160", "--z", (h / "neni_lhp.01V").string()};
     }},
};

class NedokoncenyPrikaz : public PrikazovyRadek, public ::testing::WithParamInterface<TNedokoncenyPrikaz> {};

TEST_P(NedokoncenyPrikaz, RemovesTheFoldersItMadeAndOnlyThose) {
  std::vector<std::string> zaklad = GetParam().Args(FHome.Path());
  // A destination folder with the folder above it new; one whose folder above was there (with a file of
  // the user's); one that was there itself, empty.
  fs::create_directories(FHome / "BYL");
  test::WriteBytes(FHome / "BYL" / "poznamka.txt", "moje");
  fs::create_directories(FHome / "BYL2" / "data");
  const auto byl = JmenaVeSlozce(FHome / "BYL"), byl2 = JmenaVeSlozce(FHome / "BYL2");
  for (const char* cil : {"NOVY/hlubsi/data", "BYL/data", "BYL2/data"}) {
    SCOPED_TRACE(cil);
    std::vector<std::string> args = zaklad;
    args.insert(args.end(), {"--do", Cesta(cil)});
    const TBehProgramu b = Spust(args);
    EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
    EXPECT_NE(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
  }
  EXPECT_FALSE(fs::exists(FHome / "NOVY"));
  EXPECT_EQ(JmenaVeSlozce(FHome / "BYL"), byl);
  EXPECT_EQ(CtiSoubor(FHome / "BYL" / "poznamka.txt"), "moje");
  EXPECT_EQ(JmenaVeSlozce(FHome / "BYL2"), byl2);
  EXPECT_TRUE(fs::is_directory(FHome / "BYL2" / "data"));
}

INSTANTIATE_TEST_SUITE_P(Prikazy, NedokoncenyPrikaz, ::testing::ValuesIn(kNedokoncene),
                         [](const auto& info) { return std::string(info.param.Nazev); });

// An import into a new folder on a disk that fills up ends with status 1, says the disk is full, and
// leaves the disk as it was: no data folder, no ZUD folder, no working folder. The disk is a small
// tmpfs the test mounts; where none can be mounted (no root rights) the case is skipped.
TEST_F(PrikazovyRadek, AnImportOntoAFullDiskLeavesNoFolderBehind) {
  const fs::path disk = FHome / "disk";
  fs::create_directories(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1200k") != 0)
    GTEST_SKIP() << "No small tmpfs can be mounted here (" << std::strerror(errno)
                 << "), so the full-disk case is not tried.";
  struct TOdpojeni {
    fs::path Disk;
    ~TOdpojeni() { ::umount2(Disk.c_str(), MNT_DETACH); }
  } odpojeni{disk};
  Slozka(FHome / "ishul", 400);
  const TBehProgramu b = Spust({"import", "--z", Cesta("ishul"), "--do", (disk / "LES" / "data").string()});
  EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
  EXPECT_NE(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
  EXPECT_NE(b.Err.find("plný"), std::string::npos) << b.Err;
  EXPECT_EQ(JmenaVeSlozce(disk), std::set<std::string>{});
}

// The files of an edition-2000 folder that the import does not read, OST.FST and the parcel parts
// CPP.FST, CPB.FST and CPJ.FST (three parts a stand group here), are each named on standard error (the
// log window's lines) with their rows, and counted in the end text; the import runs through.
TEST_F(PrikazovyRadek, TheFilesTheImportDoesNotReadAreNamedWithTheirRows) {
  test::TExchangeFolderOptions moznosti;
  moznosti.Stands = 30;
  moznosti.Edition = 2000;
  moznosti.ParcelPartsPerGroup = 3;
  const test::TExchangeFolderSummary s = test::WriteExchangeFolder(FHome / "ishul", moznosti);
  test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FHome / "ishul",
                                          forestunit::exchange::VydaniStandardu99());
  ASSERT_GT(s.CppRows, 2 * s.Groups);
  const TBehProgramu b = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")});
  ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
  EXPECT_EQ(OddeleniSkladu(FHome / "LES" / "data"), OddeleniSlozky(s));
  for (const auto& [soubor, radku] : std::vector<std::pair<std::string, int>>{
           {"OST.FST", s.OstRows}, {"CPP.FST", s.CppRows}, {"CPB.FST", s.CpbRows}, {"CPJ.FST", s.CpjRows}}) {
    SCOPED_TRACE(soubor);
    ASSERT_GT(radku, 0);
    EXPECT_NE(b.Err.find("Soubor \"" + Cesta("ishul") + "/" + soubor + "\" (řádků: " + std::to_string(radku) +
                         ") tento import nečte"),
              std::string::npos)
        << b.Err;
    EXPECT_NE((b.Out + b.Err).find("Nenačtené řádky " + soubor + ": " + std::to_string(radku) + " "),
              std::string::npos)
        << b.Out << b.Err;
  }
}

// --- a stop

// The stop signals: Ctrl+C, a kill, and a closed terminal (or session).
struct TSignalZastaveni {
  const char* Nazev;
  int Signal;
};
constexpr TSignalZastaveni kSignalyZastaveni[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
// strace where it can trace a program here ("" where it is missing or ptrace is not allowed).
std::string StraceKdeJde(const fs::path& home) {
  for (const char* kde : {"/usr/bin/strace", "/bin/strace"})
    if (fs::exists(kde) && test::RunProgram(kde, home, {"-qq", "-o", "/dev/null", "/bin/true"}).Exit == 0) return kde;
  return {};
}

class ZastaveniSignalem : public PrikazovyRadek, public ::testing::WithParamInterface<TSignalZastaveni> {
 protected:
  // Runs the program with `args` under strace with its options `volby` (which send the signals) and
  // waits for it to end: its exit status (256 + the signal that ended it), standard output and error.
  // LeakSanitizer cannot run under a tracer: the sanitizer build's program would end by abort. A program
  // that hangs is killed (with its tracer) after five minutes.
  TBehProgramu SpustPodStrace(const std::string& strace, const std::vector<std::string>& volby,
                              const std::vector<std::string>& args) {
    const fs::path out = FHome / "~stdout.txt", err = FHome / "~stderr.txt";
    std::vector<std::string> a = {"-s", "KILL", "300", strace, "-qq", "-o", "/dev/null"};
    const std::vector<std::string> prostredi = test::StraceWithoutLeakCheck();
    a.insert(a.end(), prostredi.begin(), prostredi.end());
    a.insert(a.end(), volby.begin(), volby.end());
    a.push_back(DOZIZI_PROGRAM);
    a.insert(a.end(), args.begin(), args.end());
    const pid_t pid = test::StartProgram("/usr/bin/timeout", FHome.Path(), a, out, -1, err);
    TBehProgramu b;
    if (pid <= 0) return b;
    b.Kod = CekejNaKonec(pid);
    b.Out = CtiSoubor(out);
    b.Err = CtiSoubor(err);
    return b;
  }
};

// A stop signal while a large import writes its compartments: the program stops it as the Stop button
// does, ends with 130 and the destination, which held a unit before, is as it was, without a working
// folder of the import beside it. The signal is sent only once the program has shown its first progress
// (its progress lines, --prubeh: the driver runs, its destination open), long before its last phase,
// which a stop can no longer end.
TEST_P(ZastaveniSignalem, DuringALargeImportEndsWith130AndLeavesTheDestination) {
  Slozka(FHome / "maly", 16);
  ASSERT_EQ(Spust({"import", "--z", Cesta("maly"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  Slozka(FHome / "velky", kVelkyCelek);
  const auto pred = ObsahSlozky(FHome / "LES");

  int roura[2];
  ASSERT_EQ(pipe(roura), 0);
  const pid_t pid = StartProgramu(
      FHome.Path(), {"import", "--z", Cesta("velky"), "--do", Cesta("LES/data"), "--prepsat", "--prubeh"},
      FHome / "~stdout.txt", roura[1], {});
  close(roura[1]);
  ASSERT_GT(pid, 0);
  std::string err;
  bool ukladaOddeleni = false;
  char buf[4096];
  while (!ukladaOddeleni) {
    const ssize_t n = read(roura[0], buf, sizeof buf);
    if (n <= 0) break;
    err.append(buf, static_cast<std::size_t>(n));
    ukladaOddeleni = err.find("Průběh: ") != std::string::npos;
  }
  ASSERT_TRUE(ukladaOddeleni) << err;
  ASSERT_EQ(err.find("Import se dokončuje"), std::string::npos) << "the first progress came too late:\n" << err;
  ASSERT_EQ(kill(pid, GetParam().Signal), 0);
  for (ssize_t n; (n = read(roura[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<std::size_t>(n));
  close(roura[0]);
  EXPECT_EQ(CekejNaKonec(pid), kKonecZastaven) << err;
  EXPECT_NE(err.find(kNeprobehla), std::string::npos) << err;
  EXPECT_EQ(err.find("Import se dokončuje"), std::string::npos) << err;
  EXPECT_TRUE(CtiSoubor(FHome / "~stdout.txt").empty());
  EXPECT_EQ(test::FolderChanges(pred, ObsahSlozky(FHome / "LES")), std::vector<std::string>{});
  std::vector<std::string> vedle;   // no working folder of the import beside the store
  for (const auto& e : fs::directory_iterator(FHome / "LES")) vedle.push_back(e.path().filename().string());
  std::sort(vedle.begin(), vedle.end());
  EXPECT_EQ(vedle, (std::vector<std::string>{"ZUD", "data"}));
}

// A stop signal in the program's first moments, while the dynamic loader is still loading its
// libraries (the moment forced by a tracer: the signal comes at the loader's first look for a
// library, before any line of the program runs), stops the command as a later one does: 130, not the
// end the system gives a program (128 + the signal), and nothing touched: an import's destination as
// it was, an export's folder neither made nor filled.
TEST_P(ZastaveniSignalem, InTheProgramsFirstMomentsEndsWith130AndLeavesTheDestination) {
  const std::string strace = StraceKdeJde(FHome.Path());
  if (strace.empty()) GTEST_SKIP() << "strace is missing (scripts/install-deps installs it) or cannot trace here";
  Slozka(FHome / "maly", 16);
  ASSERT_EQ(Spust({"import", "--z", Cesta("maly"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  const auto pred = ObsahSlozky(FHome / "LES");
  for (const auto& [prikaz, zastaven] :
       {std::pair{std::vector<std::string>{"import", "--z", Cesta("maly"), "--do", Cesta("LES/data"), "--prepsat"}, "zastaven"},
        std::pair{std::vector<std::string>{"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")}, "přerušen"}}) {
    SCOPED_TRACE(prikaz[0]);
    const TBehProgramu b = SpustPodStrace(
        strace, {"-e", "trace=openat", "-e", std::string("inject=openat:signal=") + GetParam().Nazev + ":when=1"},
        prikaz);
    EXPECT_EQ(b.Kod, kKonecZastaven) << b.Err;
    EXPECT_NE(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find(zastaven), std::string::npos) << b.Err;
    EXPECT_TRUE(b.Out.empty()) << b.Out;
    EXPECT_EQ(test::FolderChanges(pred, ObsahSlozky(FHome / "LES")), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(FHome / "vymena"));
  }
}

INSTANTIATE_TEST_SUITE_P(Signaly, ZastaveniSignalem, ::testing::ValuesIn(kSignalyZastaveni),
                         [](const auto& i) { return std::string(i.param.Nazev); });

// The same stop signal twice, the second after the program has taken the first (as GNU timeout sends it
// to the command and then to its process group): one stop. The signals come from a tracer at the
// import's making of its destination's folders, one at each (the folder above, then the destination
// itself), so the second comes only once the first was taken, whatever the machine's load. The import
// ends 130 as for one signal, never by the signal itself, and takes away the folders it made.
// (A tracer's SIGINT comes as the terminal's Ctrl+C does, and a second Ctrl+C ends the program at once:
// the signals a program sends are SIGTERM and SIGHUP here.)
class ZastaveniOpakovanymSignalem : public ZastaveniSignalem {};
TEST_P(ZastaveniOpakovanymSignalem, TheSameSignalTwiceIsOneStop) {
  const std::string strace = StraceKdeJde(FHome.Path());
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace a program here";
  Slozka(FHome / "maly", 16);
  const fs::path les = FHome / "LES", data = les / "data";
  const TBehProgramu b = SpustPodStrace(strace,
                                        {"-P", les.string(), "-P", data.string(), "-e", "trace=mkdir,mkdirat", "-e",
                                         std::string("inject=mkdir,mkdirat:signal=") + GetParam().Nazev},
                                        {"import", "--z", Cesta("maly"), "--do", data.string()});
  EXPECT_EQ(b.Kod, kKonecZastaven) << b.Err;
  EXPECT_NE(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
  EXPECT_TRUE(b.Out.empty());
  EXPECT_FALSE(fs::exists(les)) << b.Err;
}
INSTANTIATE_TEST_SUITE_P(Signaly, ZastaveniOpakovanymSignalem,
                         ::testing::Values(kSignalyZastaveni[1], kSignalyZastaveni[2]),
                         [](const auto& i) { return std::string(i.param.Nazev); });

// A stop signal the program was started to ignore (a script's background job ignores SIGINT, nohup
// SIGHUP) stays ignored: sent while a large import writes its compartments, it changes nothing, and the
// import runs through.
TEST_P(ZastaveniSignalem, ASignalTheCallerIgnoredStaysIgnored) {
  Slozka(FHome / "velky", kVelkyCelek);
  int roura[2];
  ASSERT_EQ(pipe(roura), 0);
  struct sigaction ignorovat {}, puvodni {};
  ignorovat.sa_handler = SIG_IGN;
  sigemptyset(&ignorovat.sa_mask);
  ASSERT_EQ(sigaction(GetParam().Signal, &ignorovat, &puvodni), 0);
  const pid_t pid = StartProgramu(FHome.Path(), {"import", "--z", Cesta("velky"), "--do", Cesta("LES/data"), "--prubeh"},
                                  FHome / "~stdout.txt", roura[1], {});
  sigaction(GetParam().Signal, &puvodni, nullptr);
  close(roura[1]);
  ASSERT_GT(pid, 0);
  std::string err;
  char buf[4096];
  while (err.find("Průběh: ") == std::string::npos) {
    const ssize_t n = read(roura[0], buf, sizeof buf);
    if (n <= 0) break;
    err.append(buf, static_cast<std::size_t>(n));
  }
  ASSERT_NE(err.find("Průběh: "), std::string::npos) << err;
  ASSERT_EQ(kill(pid, GetParam().Signal), 0);
  for (ssize_t n; (n = read(roura[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<std::size_t>(n));
  close(roura[0]);
  EXPECT_EQ(CekejNaKonec(pid), kKonecHotovo) << err;
  EXPECT_EQ(err.find(kNeprobehla), std::string::npos) << err;
  EXPECT_EQ(err.find("Zastavení"), std::string::npos) << err;
}

// The launcher copied alone, without the program beside it, ends 1 naming the missing program and the
// reason in Czech, never the system's own words.
TEST_F(PrikazovyRadek, TheLauncherWithoutItsProgramTellsWhyInCzech) {
  const fs::path slozka = FHome / "jen-spoustec";
  fs::create_directories(slozka);
  fs::copy_file(DOZIZI_PROGRAM, slozka / "dozizi");
  const test::TProgramRun r = test::RunProgram((slozka / "dozizi").string(), FHome.Path(), {"--verze"});
  EXPECT_EQ(r.Exit, 1) << r.Err;
  EXPECT_NE(r.Err.find("dozizi: program \"" + (slozka / "dozizi-program").string() +
                       "\" nelze spustit: soubor nebo adresář neexistuje."),
            std::string::npos)
      << r.Err;
  EXPECT_EQ(r.Err.find(std::strerror(ENOENT)), std::string::npos) << r.Err;
}

// An export whose old file cannot be replaced (a file with the immutable attribute: the system refuses
// to rename it or over it, root included) tells the file and the system's reason in Czech: never the
// system's own words, which only the log's "Podrobnosti chyby" line gives, nor the folder's catalogue
// called a table.
TEST_F(PrikazovyRadek, AnExportWhoseOldFileCannotBeReplacedTellsTheReasonInCzech) {
  Slozka(FHome / "ishul", 16);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Kod, kKonecHotovo);
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")}).Kod, kKonecHotovo);
  const fs::path pp = FHome / "vymena" / "PP.FST";
  const test::TImmutableFile neMenny(pp);
  if (!neMenny.Made()) GTEST_SKIP() << "the file system or the user cannot make a file immutable";
  const TBehProgramu b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")});
  EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
  EXPECT_NE(b.Err.find("\"" + pp.string() + "\" nelze zapsat: operace není povolena."), std::string::npos) << b.Err;
  // The system's and the data layer's words are in the log's detail line only.
  std::istringstream radky(b.Err);
  for (std::string radek; std::getline(radky, radek);) {
    if (radek.rfind("Podrobnosti chyby: ", 0) == 0) continue;
    EXPECT_EQ(radek.find(std::strerror(EPERM)), std::string::npos) << radek;
    EXPECT_EQ(radek.find("Table"), std::string::npos) << radek;
  }
}

}  // namespace dozizi::app::prikazovyradek_test
