// The command line read into typed options, in process: every command's options, the conventions of
// the field's tools ("--" ends the options, "=" joins a value) and the lines refused before anything
// runs, each with the reason the user reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/prikazovyradek.h"
#include "support/testfolder.h"

namespace dozizi::app::rozborprikazu_test {

namespace fs = std::filesystem;
using TDruh = TPrikazovaRadka::TDruh;

// --- lines that run a command: the options typed

TEST(RozborPrikazu, EveryCommandsOptionsAreTyped) {
  {
    // Two ways of giving a value stand on one line: "--z" takes the next argument, "--do=" carries
    // its value after the equals sign. Both must end up as plain strings, "ishul" and "LES/data",
    // with no trace of the sign.
    const TPrikazovaRadka r = RozeberPrikazovouRadku({"import", "--z", "ishul", "--do=LES/data", "--prepsat", "--tise"});
    // A refused line ends the block here and prints its reason. Going on would let std::get throw
    // on a variant that holds some other command's options.
    ASSERT_EQ(r.Druh, TDruh::Prikaz) << r.Chyba;
    EXPECT_EQ(r.Prikaz, "import");
    const auto& v = std::get<TVolbyImportu>(r.Volby);
    EXPECT_EQ(v.Z, "ishul");
    EXPECT_EQ(v.Do, "LES/data");
    // The switch is turned into one value of an enumeration shared by several commands, so
    // "--prepsat" and "--pripojit" cannot both be in force.
    EXPECT_EQ(v.Data, TDataCile::Prepsat);
    EXPECT_TRUE(r.Tise);
    EXPECT_FALSE(r.Prubeh);
  }
  {
    const TPrikazovaRadka r = RozeberPrikazovouRadku({"export", "--z", "a", "--do", "b"});
    ASSERT_EQ(r.Druh, TDruh::Prikaz) << r.Chyba;
    // Without "--vydani" the edition is 2000, so a caller can tell a default from a typed value
    // only by looking at the arguments.
    EXPECT_EQ(std::get<TVolbyExportu>(r.Volby).Vydani, 2000);
    const TPrikazovaRadka s = RozeberPrikazovouRadku({"export", "--z", "a", "--do", "b", "--vydani", "1998"});
    ASSERT_EQ(s.Druh, TDruh::Prikaz) << s.Chyba;
    EXPECT_EQ(std::get<TVolbyExportu>(s.Volby).Vydani, 1998);
  }
  {
    // Record files in the order given, repeated options kept in order.
    const TPrikazovaRadka r = RozeberPrikazovouRadku(
        {"lhp160", "--z", "b.01v", "--tlh", "b.tlh", "--z", "a.01v", "--do", "LHP", "--pripojit", "--nastaveni", "home"});
    ASSERT_EQ(r.Druh, TDruh::Prikaz) << r.Chyba;
    const auto& v = std::get<TVolbyLHP160>(r.Volby);
    // The two "--z" values are gathered although "--tlh" stands between them. They are given as b,
    // then a, so a parser that sorted them would fail here.
    EXPECT_EQ(v.Z, (std::vector<std::string>{"b.01v", "a.01v"}));
    EXPECT_EQ(v.Tlh, std::vector<std::string>{"b.tlh"});
    EXPECT_EQ(v.Data, TDataCile::Pripojit);
    // The settings folder is a field of the line itself, as Tise is, and not of the command's own
    // options.
    EXPECT_EQ(r.Nastaveni, "home");
  }
  {
    const TPrikazovaRadka r = RozeberPrikazovouRadku({"vuz97", "--z", "T97", "--do", "V98", "--odkorneno", "ne"});
    ASSERT_EQ(r.Druh, TDruh::Prikaz) << r.Chyba;
    const auto& v = std::get<TVolbyVuz97>(r.Volby);
    // The value is dereferenced on the next line, and doing that to an empty optional is
    // undefined, so the test has to stop here when it is missing.
    ASSERT_TRUE(v.Odkorneno.has_value());
    EXPECT_FALSE(*v.Odkorneno);
    // With neither "--prepsat" nor "--pripojit" typed, the mode is Odmitnout; data already at the
    // target is replaced or extended only on request.
    EXPECT_EQ(v.Data, TDataCile::Odmitnout);
    const TPrikazovaRadka bez = RozeberPrikazovouRadku({"vuz97", "--z", "T97", "--do", "V98"});
    // Three states are kept apart: yes, no and not said. A plain bool would make a missing option
    // look like "ne".
    EXPECT_FALSE(std::get<TVolbyVuz97>(bez.Volby).Odkorneno.has_value());
  }
  {
    const TPrikazovaRadka r = RozeberPrikazovouRadku({"idc", "--z", "LES", "--do", "IDC", "--duz", "--prepsat"});
    ASSERT_EQ(r.Druh, TDruh::Prikaz) << r.Chyba;
    const auto& v = std::get<TVolbyIDC>(r.Volby);
    EXPECT_TRUE(v.Duz);
    EXPECT_EQ(v.Data, TDataCile::Prepsat);
  }
  {
    // Blanks around the numbers and the slash are accepted: " 123456 / 2 " gives Kod 123456 and Id
    // 2.
    const TPrikazovaRadka r = RozeberPrikazovouRadku({"z-idc", "--z", "IDC", "--lhc", " 123456 / 2 ", "--do", "ZPET"});
    ASSERT_EQ(r.Druh, TDruh::Prikaz) << r.Chyba;
    const auto& v = std::get<TVolbyZIDC>(r.Volby);
    EXPECT_EQ(v.Kod, 123456);
    ASSERT_TRUE(v.Id.has_value());
    EXPECT_EQ(*v.Id, 2);
    const TPrikazovaRadka kod = RozeberPrikazovouRadku({"z-idc", "--z", "IDC", "--lhc", "77", "--do", "ZPET"});
    ASSERT_EQ(kod.Druh, TDruh::Prikaz) << kod.Chyba;
    // "77" has no slash, so only Kod is set and Id stays empty rather than becoming 0. The same
    // form is refused once "--duz" is added, as the DuzBezId row below shows.
    EXPECT_FALSE(std::get<TVolbyZIDC>(kod.Volby).Id.has_value());
  }
  {
    // "--" ends the options: folders whose names start with "-".
    const TPrikazovaRadka r = RozeberPrikazovouRadku({"porovnej", "--csv", "r.csv", "--", "-a", "--b"});
    // Both names would be refused as options if "--" were left out; "--csv" is still read as one
    // because it stands before it.
    ASSERT_EQ(r.Druh, TDruh::Prikaz) << r.Chyba;
    const auto& v = std::get<TVolbyPorovnani>(r.Volby);
    EXPECT_EQ(v.A, "-a");
    EXPECT_EQ(v.B, "--b");
    EXPECT_EQ(v.Csv, std::optional<std::string>("r.csv"));
  }
  {
    const TPrikazovaRadka r = RozeberPrikazovouRadku({"souhrny", "--z", "LES", "--sestavy"});
    ASSERT_EQ(r.Druh, TDruh::Prikaz) << r.Chyba;
    // "--sestavy" may come without a value. At the end of the line it yields an optional that
    // holds an empty text, which differs from the option being absent.
    EXPECT_EQ(std::get<TVolbySouhrnu>(r.Volby).Sestavy, std::optional<std::string>(""));
    const TPrikazovaRadka s = RozeberPrikazovouRadku({"souhrny", "--sestavy", "sablony", "--z", "LES"});
    // Here a word that is no option follows "--sestavy" and is taken as its value, while the later
    // "--z" is still recognised.
    EXPECT_EQ(std::get<TVolbySouhrnu>(s.Volby).Sestavy, std::optional<std::string>("sablony"));
    const TPrikazovaRadka bez = RozeberPrikazovouRadku({"souhrny", "--z", "LES"});
    EXPECT_FALSE(std::get<TVolbySouhrnu>(bez.Volby).Sestavy.has_value());
  }
  // A value may start with one "-": it follows its option.
  const TPrikazovaRadka pomlcka = RozeberPrikazovouRadku({"import", "--z", "-ishul", "--do", "-a"});
  // Both values begin with a dash, so the line is accepted only if neither "-ishul" nor "-a" is
  // read as an option of its own.
  ASSERT_EQ(pomlcka.Druh, TDruh::Prikaz) << pomlcka.Chyba;
  EXPECT_EQ(std::get<TVolbyImportu>(pomlcka.Volby).Do, "-a");
}

// Help for the whole program, help for one command and the version are separate kinds, so the
// caller can choose the text from Druh alone.
TEST(RozborPrikazu, HelpListAndVersionAreToldApart) {
  EXPECT_EQ(RozeberPrikazovouRadku({"--help"}).Druh, TDruh::Napoveda);
  EXPECT_EQ(RozeberPrikazovouRadku({"prikazy"}).Druh, TDruh::Napoveda);
  EXPECT_EQ(RozeberPrikazovouRadku({"--verze"}).Druh, TDruh::Verze);
  // A command's help wins over what else is wrong on the line.
  const TPrikazovaRadka r = RozeberPrikazovouRadku({"z-idc", "--lhc", "abc", "-h"});
  // Taken by itself this line would fail twice: "abc" is no number, and "--z" and "--do" are
  // missing. The command's name is still filled in, so its own help can be shown.
  EXPECT_EQ(r.Druh, TDruh::NapovedaPrikazu) << r.Chyba;
  EXPECT_EQ(r.Prikaz, "z-idc");
  EXPECT_NE(PouzitiPrikazu("idc").find("--prepsat"), std::string::npos);
  // Both texts name every exit status.
  for (const std::string& t : {SeznamPrikazu(), PouzitiPrikazu("import")})
    for (const char* konec : {"0 provedeno", "1 neproběhlo", "2 chybná", "3 provedeno", "4 nic neprovedeno", "130 zastaveno"})
      EXPECT_NE(t.find(konec), std::string::npos) << konec << "\n" << t;
}

// --- lines refused: nothing runs, the reason names what is wrong

struct TChybnaRadka {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores; GoogleTest accepts nothing else.
  const char* Nazev;
  // The arguments without the program's name; an empty list is a call with nothing typed.
  std::vector<std::string> Args;
  const char* Prikaz;   // the command the refusal names ("" : none)
  // Matched as a substring, so the rest of the message can be reworded without touching the row.
  const char* Chyba;    // a part of the reason
};

class ChybnaRadka : public ::testing::TestWithParam<TChybnaRadka> {};

// Runs once for each row of the table below. The kind, the command and the reason are checked
// independently, so one run shows all that differs.
TEST_P(ChybnaRadka, IsRefusedNamingWhy) {
  const TChybnaRadka& p = GetParam();
  const TPrikazovaRadka r = RozeberPrikazovouRadku(p.Args);
  EXPECT_EQ(r.Druh, TDruh::Chyba);
  EXPECT_EQ(r.Prikaz, p.Prikaz);
  EXPECT_NE(r.Chyba.find(p.Chyba), std::string::npos) << r.Chyba;
}

// Options are known per command: "--prepsat" is valid for import yet unknown to export. After "--"
// the text "--do" is a folder name, which is why that row reports the option as missing. The rows
// for porovnej use folders that are never created, so "A/data" and "A/./data" have to be matched
// without relying on the disk.
INSTANTIATE_TEST_SUITE_P(
    Radky, ChybnaRadka,
    ::testing::Values(
        TChybnaRadka{"ZadnyPrikaz", {}, "", "chybí příkaz"},
        TChybnaRadka{"NeznamyPrikaz", {"importuj"}, "", "neznámý příkaz \"importuj\""},
        TChybnaRadka{"KodLHCNeniCislo", {"z-idc", "--z", "IDC", "--lhc", "abc", "--do", "X"}, "z-idc",
                     "--lhc je KOD nebo KOD/ID (celá čísla), ne \"abc\""},
        TChybnaRadka{"IdLHCNeniCislo", {"z-idc", "--z", "IDC", "--lhc", "12/x", "--do", "X"}, "z-idc", "ne \"12/x\""},
        TChybnaRadka{"PrazdneIdLHC", {"z-idc", "--z", "IDC", "--lhc", "12/", "--do", "X"}, "z-idc", "ne \"12/\""},
        TChybnaRadka{"DuzBezId", {"z-idc", "--z", "DUZ", "--lhc", "12", "--do", "X", "--duz"}, "z-idc",
                     "se zadává s LHC_ID: --lhc 12/ID"},
        TChybnaRadka{"PrazdnyCil", {"idc", "--z", "LES", "--do", ""}, "idc", "volba --do má prázdnou hodnotu"},
        TChybnaRadka{"PrazdnyZdrojRovnitkem", {"import", "--z=", "--do", "X"}, "import", "volba --z má prázdnou hodnotu"},
        TChybnaRadka{"PrazdnaSlozkaPorovnani", {"porovnej", "A", ""}, "porovnej", "prázdným textem"},
        TChybnaRadka{"JednaPomlckaBezKonceVoleb", {"porovnej", "-a", "B"}, "porovnej", "zadejte za \"--\""},
        TChybnaRadka{"VolbaZaKoncemVolebJeSlozka", {"import", "--z", "a", "--", "--do", "b"}, "import", "chybí volba --do"},
        TChybnaRadka{"DvakratStejnaSlozka", {"porovnej", "A/data", "A/./data"}, "porovnej", "jedna složka"},
        TChybnaRadka{"VydaniNeznam", {"export", "--z", "a", "--do", "b", "--vydani", "1997"}, "export",
                     "vydání standardu je 1998 nebo 2000"},
        TChybnaRadka{"OdkornenoAsi", {"vuz97", "--z", "a", "--do", "b", "--odkorneno", "asi"}, "vuz97",
                     "--odkorneno je ANO nebo NE"},
        TChybnaRadka{"PrepsatUExportu", {"export", "--z", "a", "--do", "b", "--prepsat"}, "export",
                     "neznámá volba \"--prepsat\""},
        TChybnaRadka{"PripojitUIdc", {"idc", "--z", "a", "--do", "b", "--pripojit"}, "idc",
                     "neznámá volba \"--pripojit\""},
        TChybnaRadka{"PrepinacSHodnotou", {"idc", "--z", "a", "--do", "b", "--duz=ano"}, "idc", "--duz nemá hodnotu"},
        TChybnaRadka{"PripojitIPrepsat", {"vuz97", "--z", "a", "--do", "b", "--pripojit", "--prepsat"}, "vuz97",
                     "se vylučují"}),
    [](const auto& info) { return std::string(info.param.Nazev); });

// Two names of one folder are one folder, however they are written.
TEST(RozborPrikazu, AComparisonOfAFolderWithItselfUnderAnotherNameIsRefused) {
  test::TTestFolder slozka;
  fs::create_directories(slozka / "A" / "data");
  // "odkaz" points to A, so odkaz/data and A/data are one folder although their texts differ. Only
  // following the link on the disk can show that, hence the real folders in this test.
  fs::create_symlink(slozka / "A", slozka / "odkaz");
  const TPrikazovaRadka r =
      RozeberPrikazovouRadku({"porovnej", (slozka / "A" / "data").string(), (slozka / "odkaz" / "data").string()});
  EXPECT_EQ(r.Druh, TDruh::Chyba);
  EXPECT_NE(r.Chyba.find("jedna složka"), std::string::npos) << r.Chyba;
  // The counterpart: both paths end in "data" but lie under different parents. It must be
  // accepted, which rules out a check that compares only the last name.
  fs::create_directories(slozka / "B" / "data");
  const TPrikazovaRadka s =
      RozeberPrikazovouRadku({"porovnej", (slozka / "A" / "data").string(), (slozka / "B" / "data").string()});
  EXPECT_EQ(s.Druh, TDruh::Prikaz) << s.Chyba;
}

}  // namespace dozizi::app::rozborprikazu_test
