// The search for the GIS area table of a compartment: the remembered folder, the picker, the column
// and compartment checks with their questions, the two module-wide switches, and marks with quotes.
#include "passes/topolnacti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/dotazf1.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::topol_test {

namespace fs = std::filesystem;

class Topol : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepinaceTopolu() = {};
    common::ForgetAnswersForAll();
  }
  void TearDown() override {
    PrepinaceTopolu() = {};
    common::ForgetAnswersForAll();
  }
  // A GIS table with the given columns (texts, ODDELENI a number) and rows.
  fs::path Tabulka(const std::string& slozka, const std::string& soubor, const std::vector<std::string>& sloupce,
                   const std::vector<std::vector<std::string>>& radky) {
    std::vector<db::TFieldDef> pole;
    for (const std::string& s : sloupce)
      pole.push_back(s == "ODDELENI" ? db::TFieldDef{s, db::TFieldType::Long, 0} : db::TFieldDef{s, db::TFieldType::Alpha, 20});
    std::vector<std::vector<db::TValue>> hodnoty;
    for (const auto& r : radky) {
      std::vector<db::TValue> h;
      for (std::size_t i = 0; i < r.size(); ++i)
        h.push_back(sloupce[i] == "ODDELENI" ? db::TValue{static_cast<int64_t>(std::stoi(r[i]))} : db::TValue{r[i]});
      hodnoty.push_back(h);
    }
    const fs::path cesta = FProgram / slozka / soubor;
    test::WriteTable(FSession, cesta, pole, 0, hodnoty);
    return cesta;
  }
  void Zapamatuj(const fs::path& tabulka) {
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "TOPOL", tabulka.string());
    ini.Save();
  }
  std::string Zapamatovano() { return sys::TIniFile(FProgram / "xjq.ini").ReadString("DATABASE", "TOPOL", "<chybí>"); }

  test::TTestFolder FProgram;
  db::TSession FSession;
};

const std::vector<std::string> kSloupce = {"ODDELENI", "DILEC", "POROST", "SKUPINA", "PLOCHA", "CISLO"};

TEST_F(Topol, GoodTableInTheRememberedFolderNeedsNoWindowAndComesOrdered) {
  const fs::path t = Tabulka("gis", "P0110.DBF", kSloupce,
                             {{"12", "b", "1", "1a", "2.5", "3"}, {"12", "a", "2", "1a", "1.0", "2"},
                              {"13", "a", "1", "1a", "9", "9"}, {"12", "a", "1", "2b", "0.5", "1"}});
  Zapamatuj(t);
  test::TScriptedUi ui;   // any window would fail the test
  tTopolNacti n;
  ASSERT_TRUE(n.VyhledejP0110(12, "", "", "", false, TKolikNacist::nacOddeleni));
  EXPECT_EQ(fs::path(n.AdresarTopolu).parent_path(), t.parent_path());
  std::vector<std::string> cisla;
  for (n.Q_P0110.First(); !n.Q_P0110.Eof(); n.Q_P0110.Next()) cisla.push_back(n.Q_P0110.Hodnota("cislo"));
  EXPECT_EQ(cisla, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(Topol, AreaColumnMayBeVymeraAndAMissingNumberColumnIsTheCode4Question) {
  const fs::path vymera = Tabulka("v", "P0110.DBF", {"ODDELENI", "DILEC", "POROST", "SKUPINA", "VYMERA", "CISLO"},
                                  {{"5", "a", "1", "1a", "1", "1"}});
  const fs::path bez = Tabulka("b", "P0110.DBF", {"ODDELENI", "DILEC", "POROST", "SKUPINA"}, {{"5", "a", "1", "1a"}});
  {
    Zapamatuj(vymera);
    test::TScriptedUi ui;
    tTopolNacti n;
    EXPECT_TRUE(n.VyhledejP0110(5, "", "", "", false, TKolikNacist::nacOddeleni));
  }
  Zapamatuj(bez);
  test::TScriptedUi ui;
  ui.ExpectYesNoAll("chybí kolonka číslo plochy. \nVyhledat jinou tabulku výměr?", ui::TAnswer::No);
  tTopolNacti n;
  EXPECT_FALSE(n.VyhledejP0110(5, "", "", "", false, TKolikNacist::nacOddeleni));
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_TRUE(n.AdresarTopolu.empty());
}

TEST_F(Topol, MissingCompartmentIsAcceptedSilentlyWhileNotAsked) {
  const fs::path t = Tabulka("gis", "P0110.DBF", kSloupce, {{"1", "a", "1", "1a", "1", "1"}});
  Zapamatuj(t);
  test::TScriptedUi ui;
  tTopolNacti n;
  n.AdresarTopolu = "předchozí";
  EXPECT_TRUE(n.VyhledejP0110(2, "", "", "", false, TKolikNacist::nacOddeleni));
  EXPECT_EQ(n.AdresarTopolu, "předchozí");
  n.Q_P0110.First();
  EXPECT_TRUE(n.Q_P0110.Eof());
  EXPECT_EQ(fs::path(Zapamatovano()).parent_path(), t.parent_path());

  // Asked: "Ne všem" accepts it and switches the question off for the later compartments.
  PrepinaceTopolu().PtatSeNaChybejiciOddeleni = true;
  ui.ExpectYesNoAll("není oddělení 3 .", ui::TAnswer::NoToAll);
  tTopolNacti n2;
  EXPECT_TRUE(n2.VyhledejP0110(3, "", "", "", false, TKolikNacist::nacOddeleni));
  EXPECT_FALSE(PrepinaceTopolu().PtatSeNaChybejiciOddeleni);
  tTopolNacti n3;
  EXPECT_TRUE(n3.VyhledejP0110(4, "", "", "", false, TKolikNacist::nacOddeleni));
  EXPECT_TRUE(ui.AllAnswered());
}

TEST_F(Topol, NoToAllForP0135EndsThisAndEveryLaterSearch) {
  const fs::path t = Tabulka("gis", "P0135.DBF", kSloupce, {{"1", "a", "1", "1a", "1", "1"}});
  Zapamatuj(t);
  test::TScriptedUi ui;
  ui.ExpectFile("Vyhledej P0135.DBF ve které je oddělení 9 .", t.string())
      .ExpectYesNoAll("není oddělení 9 .", ui::TAnswer::NoToAll);
  tTopolNacti n;
  EXPECT_FALSE(n.VyhledejP0135(9, true));
  EXPECT_TRUE(PrepinaceTopolu().NeVsemP0135);
  // No picker and no question any more, even when asked to show the picker.
  tTopolNacti n2;
  EXPECT_FALSE(n2.VyhledejP0135(8, true));
  // A table that holds the compartment still succeeds outright.
  tTopolNacti n3;
  EXPECT_TRUE(n3.VyhledejP0135(1, true));
  EXPECT_TRUE(ui.AllAnswered());
}

// Each part of a compartment the search can ask for comes ordered by DILEC, POROST and SKUPINA without
// the blanks around them, the rows of one key in table order.
TEST_F(Topol, EveryPartOfACompartmentComesOrderedWithRowsOfOneKeyInTableOrder) {
  const fs::path t = Tabulka("gis", "P0110.DBF", kSloupce,
                             {{"5", "b", "1", "1", "1", "1"}, {"5", "a", "2", "1", "1", "2"}, {"5", "a", "1", "2", "1", "3"},
                              {"5", " a", "1", "1", "1", "4"}, {"6", "a", "1", "1", "1", "9"}, {"5", "a", "1", "1 ", "1", "5"},
                              {"5", "a", "1", "1", "1", "6"}});
  struct TPripad {
    TKolikNacist Kolik;
    const char* Dil;
    const char* Por;
    const char* Psk;
    std::vector<std::string> Cisla;
  };
  const TPripad pripady[] = {{TKolikNacist::nacOddeleni, "", "", "", {"4", "5", "6", "3", "2", "1"}},
                             {TKolikNacist::nacDilec, "a", "", "", {"4", "5", "6", "3", "2"}},
                             {TKolikNacist::nacPorost, "a", "1", "", {"4", "5", "6", "3"}},
                             {TKolikNacist::NacSkupinu, "a", "1", " 1", {"4", "5", "6"}},
                             {TKolikNacist::NacSkupinu, "b", "1", "2", {}}};
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(std::string(c.Dil) + "/" + c.Por + "/" + c.Psk);
    TRadkyTabulky r = NactiRadkyOddeleni(t.string(), 5, c.Dil, c.Por, c.Psk, c.Kolik);
    std::vector<std::string> cisla;
    for (r.First(); !r.Eof(); r.Next()) cisla.push_back(r.Hodnota("CISLO"));
    EXPECT_EQ(cisla, c.Cisla);
  }
}

// Every value of every row comes back whole from a table kept between searches: texts of any length
// (up to a full dBase column of Czech letters), empty ones, compartments given in no order, numbered 0
// or below, and one with many rows.
TEST_F(Topol, EveryValueOfEveryCompartmentComesBackWhole) {
  const std::vector<db::TFieldDef> pole = {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                                           {"POROST", db::TFieldType::Alpha, 5},  {"SKUPINA", db::TFieldType::Alpha, 5},
                                           {"POPIS", db::TFieldType::Alpha, 254}, {"CISLO", db::TFieldType::Alpha, 8}};
  std::string cesky;
  for (int i = 0; i < 254; ++i) cesky += i % 2 ? "ř" : "Ž";
  const std::vector<std::string> popisy = {"", "x", std::string(127, 'a'), std::string(128, 'b'), std::string(254, 'c'), cesky,
                                           "mezery  uvnitř"};
  const int oddeleni[] = {7, -3, 0, 7, 120, 7, -3};
  std::vector<std::vector<db::TValue>> radky;
  // The rows a search should give, by compartment: in table order, then ordered by the marks below.
  std::map<int, std::vector<std::vector<std::string>>> cekane;
  for (int i = 0; i < 400; ++i) {
    const int odd = i < 300 ? oddeleni[i % 7] : 55;   // the last hundred rows all in one compartment
    const std::string dil = i % 3 == 1 ? "b" : "a";
    const std::string por = std::to_string(1 + i % 4), sk = std::to_string(i % 2);
    const std::string& popis = popisy[static_cast<std::size_t>(i) % popisy.size()];
    radky.push_back({int64_t{odd}, dil, por, sk, popis, std::to_string(i)});
    cekane[odd].push_back({std::to_string(odd), dil, por, sk, popis, std::to_string(i)});
  }
  for (auto& [odd, r] : cekane)
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
      return std::tie(a[1], a[2], a[3]) < std::tie(b[1], b[2], b[3]);
    });
  const fs::path t = FProgram / "gis" / "P0110.DBF";
  test::WriteTable(FSession, t, pole, 0, radky);
  for (const int odd : {7, -3, 0, 120, 55, 8}) {
    SCOPED_TRACE(odd);
    TRadkyTabulky r = NactiRadkyOddeleni(t.string(), odd, {}, {}, {}, TKolikNacist::nacOddeleni);
    EXPECT_EQ(r.Sloupce, (std::vector<std::string>{"ODDELENI", "DILEC", "POROST", "SKUPINA", "POPIS", "CISLO"}));
    std::vector<std::vector<std::string>> precteno;
    for (r.First(); !r.Eof(); r.Next()) {
      std::vector<std::string> hodnoty;
      for (int i = 0; i < 6; ++i) hodnoty.push_back(r.HodnotaNa(i));
      precteno.push_back(hodnoty);
    }
    EXPECT_EQ(precteno, cekane[odd]);
  }
  // A part of a compartment picks its rows in that order.
  TRadkyTabulky r = NactiRadkyOddeleni(t.string(), 55, "a", "2", "1", TKolikNacist::NacSkupinu);
  std::vector<std::string> cisla;
  for (r.First(); !r.Eof(); r.Next()) cisla.push_back(r.Hodnota("CISLO"));
  std::vector<std::string> cekanaCisla;
  for (const auto& c : cekane[55])
    if (c[1] == "a" && c[2] == "2" && c[3] == "1") cekanaCisla.push_back(c[5]);
  EXPECT_FALSE(cekanaCisla.empty());
  EXPECT_EQ(cisla, cekanaCisla);
}

TEST_F(Topol, MarksWithQuotesFindTheirRows) {
  const fs::path t = Tabulka("gis", "P0110.DBF", kSloupce,
                             {{"7", "a'b", "1", "1 a", "1", "1"}, {"7", "a'b", "1", "2a", "1", "2"}, {"7", "a", "1", "1a", "1", "3"}});
  Zapamatuj(t);
  test::TScriptedUi ui;
  tTopolNacti n;
  ASSERT_TRUE(n.VyhledejP0110(7, "a'b", "", "", false, TKolikNacist::nacDilec));
  int pocet = 0;
  for (n.Q_P0110.First(); !n.Q_P0110.Eof(); n.Q_P0110.Next()) ++pocet;
  EXPECT_EQ(pocet, 2);
  tTopolNacti n2;
  ASSERT_TRUE(n2.VyhledejP0110(7, "a'b", "1", "2 a", false, TKolikNacist::NacSkupinu));
  n2.Q_P0110.First();
  EXPECT_EQ(n2.Q_P0110.Hodnota("CISLO"), "2");
}

// A dBase file without a language-driver byte, written byte by byte: text fields only.
void ZapisSurovouDbf(const fs::path& soubor, const std::vector<std::pair<std::string, int>>& pole,
                     const std::vector<std::vector<std::string>>& radky) {
  std::string hlava(32, '\0');
  hlava[0] = 0x03;
  const std::size_t delkaHlavy = 32 + 32 * pole.size() + 1;
  std::size_t delkaZaznamu = 1;
  for (const auto& p : pole) delkaZaznamu += static_cast<std::size_t>(p.second);
  hlava[4] = static_cast<char>(radky.size());
  hlava[8] = static_cast<char>(delkaHlavy & 0xFF);
  hlava[9] = static_cast<char>(delkaHlavy >> 8);
  hlava[10] = static_cast<char>(delkaZaznamu & 0xFF);
  hlava[11] = static_cast<char>(delkaZaznamu >> 8);
  std::string obsah = hlava;
  for (const auto& p : pole) {
    std::string d(32, '\0');
    d.replace(0, p.first.size(), p.first);
    d[11] = 'C';
    d[16] = static_cast<char>(p.second);
    obsah += d;
  }
  obsah += '\x0D';
  for (const auto& r : radky) {
    obsah += ' ';
    for (std::size_t i = 0; i < pole.size(); ++i) {
      std::string h = r[i];
      h.resize(static_cast<std::size_t>(pole[i].second), ' ');
      obsah += h;
    }
  }
  obsah += '\x1A';
  fs::create_directories(soubor.parent_path());
  std::ofstream(soubor, std::ios::binary) << obsah;
}

// Czech text in code page 852 in a table that does not say so: read as 852, so "šíře" is found.
TEST_F(Topol, Cp852TextOfATableWithoutItsCodePageIsTranslated) {
  const std::string sire852 = "\xE7\xA1\xFD" "e";   // š í ř e in code page 852
  const fs::path t = FProgram / "gis" / "P0110.DBF";
  ZapisSurovouDbf(t, {{"ODDELENI", 5}, {"DILEC", 10}, {"POROST", 5}, {"SKUPINA", 5}, {"PLOCHA", 8}, {"CISLO", 5}},
                  {{"4", "a", "1", "1a", "1", "1"}, {"4", sire852, "1", "1a", "2", "2"}});
  Zapamatuj(t);
  test::TScriptedUi ui;
  tTopolNacti n;
  ASSERT_TRUE(n.VyhledejP0110(4, "šíře", "", "", false, TKolikNacist::nacDilec));
  n.Q_P0110.First();
  ASSERT_FALSE(n.Q_P0110.Eof());
  EXPECT_EQ(n.Q_P0110.Hodnota("DILEC"), "šíře");
  EXPECT_EQ(n.Q_P0110.Hodnota("CISLO"), "2");
}


// A table asked for by a name in another case than its file's: a second read finds the same file
// without searching again, and once the folder's files change (the table replaced by one of a third
// spelling, then by one of the exact name, then that one renamed) the read follows them.
TEST_F(Topol, TableNamedInAnotherCaseFollowsTheFilesOfItsFolder) {
  const fs::path velke = Tabulka("gis", "P0110.DBF", kSloupce, {{"12", "a", "1", "1a", "2.5", "1"}});
  const fs::path slozka = velke.parent_path();
  const std::string hledana = (slozka / "p0110.dbf").string();
  const auto cisla = [&] {
    std::vector<std::string> c;
    TRadkyTabulky r = NactiRadkyOddeleni(hledana, 12, {}, {}, {}, TKolikNacist::nacOddeleni);
    for (r.First(); !r.Eof(); r.Next()) c.push_back(r.Hodnota("CISLO"));
    return c;
  };
  EXPECT_EQ(cisla(), std::vector<std::string>{"1"});
  EXPECT_EQ(cisla(), std::vector<std::string>{"1"});
  fs::remove(velke);
  Tabulka("gis", "p0110.DBF", kSloupce, {{"12", "a", "1", "1a", "2.5", "2"}, {"12", "b", "1", "1a", "2.5", "3"}});
  EXPECT_EQ(cisla(), (std::vector<std::string>{"2", "3"}));
  fs::remove(slozka / "p0110.DBF");
  Tabulka("gis", "p0110.dbf", kSloupce, {{"12", "c", "1", "1a", "2.5", "4"}});
  EXPECT_EQ(cisla(), std::vector<std::string>{"4"});
  fs::rename(slozka / "p0110.dbf", slozka / "P0110.DBF");
  EXPECT_EQ(cisla(), std::vector<std::string>{"4"});
  fs::remove(slozka / "P0110.DBF");
  EXPECT_THROW(cisla(), std::exception);
}

// Column names and identifying values are equal with blanks removed and letters in upper case, Czech
// letters included; a text is never equal to one that goes on after it ends, whatever the rest holds.
TEST(StejneBezMezerTopolu, BlanksAndCaseIgnoredCzechLettersFolded) {
  struct TPripad {
    const char* A;
    const char* B;
    bool Stejne;
  };
  const TPripad pripady[] = {
      {"PSK_P", " psk_p ", true},     {"", "   ", true},           {"a b c", "ABC", true},
      {"ab", "abc", false},           {"abc", "ab", false},         {"x", "y", false},
      {"Žlutá", "žLUTÁ", true},       {" ž 1 ", "Ž1", true},        {"ab", "abč", false},
      {"abč", "ab", false},           {"č", "Ď", false},            {"Ačx", "Bčx", false},
      {"ab č", "AB Č", true},         {"čab", "ČAC", false},        {"abč", "ABČ  ", true},
  };
  for (const TPripad& p : pripady) {
    EXPECT_EQ(StejneBezMezer(p.A, p.B), p.Stejne) << '"' << p.A << "\" vs \"" << p.B << '"';
    EXPECT_EQ(StejneBezMezer(p.B, p.A), p.Stejne) << '"' << p.B << "\" vs \"" << p.A << '"';
  }
}

}  // namespace dozizi::app::topol_test
