// Numbers at the ends of their range on the routes of the command line, run as planners run the
// program: every numeric column an exchange folder gives a store, at the ends of what the standard's
// number forms and the store's columns hold and one step beyond, imported and exported again; the real
// columns of the IDC and DUZ databases at the ends of what a double holds, read into a store by z-idc
// and written into a new database by idc; the numeric columns of a VUZ 97 store at the ends of their
// kinds, converted by vuz97; the digit fields of LHP 160 records full, loaded by lhp160. Every value
// comes back as given (a real to the decimals the route keeps of it), or is named with its file or
// table, column and row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/jednotkasql.h"
#include "common/slozkanastaveni.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "support/codelisttables.h"
#include "support/dbasefile.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

// The stand a row belongs to, as ODD, DIL and POR name it.
std::string PorostRadku(const test::TSouborVymeny& s, const std::vector<std::string>& radek) {
  return radek.at(s.Index("ODD")) + "/" + radek.at(s.Index("DIL")) + "/" + radek.at(s.Index("POR"));
}

// How the standard's importer reads a column (its conversions): a real; a whole number with its sign;
// the digits of the value alone.
enum class TDruhCisla { Real, Cele, Cislice };

struct TSloupecVymeny {
  const char* Soubor;
  const char* Sloupec;
  TDruhCisla Druh;
};

// The numeric columns the importer gives a store's stand groups, storeys, species rows and land, as the
// standard names them, with their conversions. The stocks (DR_ZAS_HA, DR_ZAS_CEL) go out as volumes
// under bark, and the table stock and the relative site class (DR_ZAS_TAB, BON_R) as the export computes
// them: no value of theirs comes back as given.
const TSloupecVymeny kCiselneSloupce[] = {
    {"PP.FST", "PSK_P0", TDruhCisla::Real},     {"PP.FST", "PSK_V", TDruhCisla::Real},        {"PP.FST", "PSK_P", TDruhCisla::Real},
    {"PP.FST", "ETAZ_PS", TDruhCisla::Real},    {"PP.FST", "ETAZ_PP", TDruhCisla::Real},      {"PP.FST", "PRO_P", TDruhCisla::Real},
    {"PP.FST", "TV_P", TDruhCisla::Real},       {"PP.FST", "TO_P", TDruhCisla::Real},         {"BZL.FST", "BZL_P0", TDruhCisla::Real},
    {"BZL.FST", "BZL_P", TDruhCisla::Real},     {"BZL.FST", "BZL_V", TDruhCisla::Real},       {"JP.FST", "JP_P0", TDruhCisla::Real},
    {"JP.FST", "JP_P", TDruhCisla::Real},       {"JP.FST", "JP_V", TDruhCisla::Real},         {"PP.FST", "PRIB_VZD", TDruhCisla::Cele},
    {"PP.FST", "HOSP_ZP", TDruhCisla::Cele},    {"PP.FST", "HS", TDruhCisla::Cele},           {"PP.FST", "OBMYTI", TDruhCisla::Cele},
    {"PP.FST", "OBN_DOBA", TDruhCisla::Cele},   {"PP.FST", "POC_OBNOVY", TDruhCisla::Cele},   {"PP.FST", "VEK", TDruhCisla::Cele},
    {"PP.FST", "ZAKM", TDruhCisla::Cele},       {"PP.FST", "M_Z_ZASOBY", TDruhCisla::Cele},
    {"PP.FST", "BON_A", TDruhCisla::Cele},      {"PP.FST", "KAT_SPEC", TDruhCisla::Cele},     {"PP.FST", "KVAL_P", TDruhCisla::Cislice},
    {"PP.FST", "PRO_POC", TDruhCisla::Cislice}, {"PP.FST", "TV_POC", TDruhCisla::Cislice},    {"PP.FST", "ZAST", TDruhCisla::Cislice},
    {"PP.FST", "VYSKA", TDruhCisla::Cislice},   {"PP.FST", "TLOUSTKA", TDruhCisla::Cislice},  {"PP.FST", "PROC_SOUS", TDruhCisla::Cislice},
    {"PP.FST", "DR_TV", TDruhCisla::Cislice},   {"PP.FST", "DR_TO", TDruhCisla::Cislice},     {"BZL.FST", "KVAL_P", TDruhCisla::Cislice},
    {"JP.FST", "KVAL_P", TDruhCisla::Cislice},
};

// The values a case gives a column: the ends of what the number forms hold and one step beyond. A real
// is written with two decimals after it is rounded to six significant digits: its finest decimal, the
// largest number of six digits either sign, a third decimal, more digits than six, a number the
// standard writes with an exponent and the largest a store's real holds. A whole number at the ends of
// 32 bits the store's columns hold; where the importer reads digits alone, nine digits, the end of 16
// bits (what a VUZ 97 store holds) and a minus sign such a column has no place for.
std::vector<std::string> HodnotyNaKrajich(TDruhCisla druh) {
  switch (druh) {
    case TDruhCisla::Real:
      return {"0.01", "-0.01", "9999.99", "-9999.99", "0.005", "1234.567", "123456.78", "-1234567", "1E15", "1.5E308"};
    case TDruhCisla::Cele:
      return {"2147483647", "-2147483647", "0"};
    case TDruhCisla::Cislice:
      return {"999999999", "32767", "0", "-5"};
  }
  return {};
}

// The unit's columns, which every row of every data file repeats, each with one value: whole numbers
// at the ends of 32 bits, a minus and too many digits where the importer reads digits alone (the
// allowed cuts), and a real of more digits than the eight the standard writes of it.
const std::pair<const char*, const char*> kHlavicka[] = {
    {"TEZ_PROC", "2147483647"}, {"NOR_PAS", "-2147483647"}, {"LHC_MAX", "0"},  {"ETAT", "2147483647"},
    {"ETAT_TV", "-5"},          {"ETAT_TO", "99999999999"}, {"MVYCH_DO40", "123456789.12"},
};

struct TPripadCisla {
  const TSloupecVymeny* Sloupec;
  std::string Hodnota;
  std::string Porost;   // the stand whose rows carry it
};

class HodnotyCisel : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  test::TProgramRun Spust(const std::vector<std::string>& args) {
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), args);
  }

  // An exchange folder "ishul" of `porostu` stands (edition 2000) beside the program's code lists: its
  // PP.FST, BZL.FST and JP.FST, and the stands of each of them in the order of its rows.
  struct TSlozkaPorostu {
    fs::path Slozka;
    std::map<std::string, test::TSouborVymeny> Soubory;
    std::map<std::string, std::vector<std::string>> Porosty;
  };
  TSlozkaPorostu SlozkaPorostu(int porostu) {
    TSlozkaPorostu out{FHome / "ishul", {}, {}};
    test::WriteExchangeFolder(out.Slozka, {.Stands = porostu, .Edition = 2000});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), out.Slozka, forestunit::exchange::VydaniStandardu99());
    for (const char* s : {"PP.FST", "BZL.FST", "JP.FST"}) out.Soubory[s] = test::CtiSouborVymeny(out.Slozka / s);
    for (const auto& [jmeno, s] : out.Soubory)
      for (const auto& r : s.Radky)
        if (out.Porosty[jmeno].empty() || out.Porosty[jmeno].back() != PorostRadku(s, r))
          out.Porosty[jmeno].push_back(PorostRadku(s, r));
    return out;
  }

  // An exchange folder of `porostu` stands whose PP.FST gives each case's column (`Sloupec`) its value
  // (`Hodnota`) in every row of a stand of its own (the case's `Porost` is set to it), imported into a
  // new store, which is exported again (edition 2000): the import's run and the PP.FST of the export.
  // The import ends 3 (some value of the cases is named, counted in the end text under `soucet`), the
  // export 0; a run that does not is a failure of the test, and the PP.FST given back is empty.
  template <class T>
  std::pair<test::TProgramRun, test::TSouborVymeny> TamAZpet(std::vector<T>& pripady, int porostu,
                                                             const std::string& soucet = "Hodnoty přečtené jinak, než jak jsou dány: ") {
    const fs::path slozka = FHome / "ishul";
    test::WriteExchangeFolder(slozka, {.Stands = porostu, .Edition = 2000});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
    test::TSouborVymeny pp = test::CtiSouborVymeny(slozka / "PP.FST");
    std::vector<std::string> porosty;
    for (const auto& r : pp.Radky)
      if (porosty.empty() || porosty.back() != PorostRadku(pp, r)) porosty.push_back(PorostRadku(pp, r));
    std::pair<test::TProgramRun, test::TSouborVymeny> out;
    if (pripady.size() > porosty.size()) {
      ADD_FAILURE() << "fewer stands than cases";
      return out;
    }
    for (std::size_t k = 0; k < pripady.size(); ++k) {
      pripady[k].Porost = porosty[k];
      const std::size_t i = pp.Index(pripady[k].Sloupec);
      if (i >= pp.Sloupce.size()) {
        ADD_FAILURE() << "PP.FST without " << pripady[k].Sloupec;
        return out;
      }
      for (auto& r : pp.Radky)
        if (PorostRadku(pp, r) == porosty[k]) r.at(i) = pripady[k].Hodnota;
      // The columns a case gives beside its own (the rows a column of several values belongs to).
      if constexpr (requires { pripady[k].Dalsi; })
        for (const auto& [sloupec, hodnota] : pripady[k].Dalsi) {
          const std::size_t j = pp.Index(sloupec);
          if (j >= pp.Sloupce.size()) {
            ADD_FAILURE() << "PP.FST without " << sloupec;
            return out;
          }
          for (auto& r : pp.Radky)
            if (PorostRadku(pp, r) == porosty[k]) r.at(j) = hodnota;
        }
    }
    test::PisSouborVymeny(slozka / "PP.FST", pp);
    const fs::path data = FHome / "LES" / "data";
    out.first = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    EXPECT_EQ(out.first.Exit, 3) << out.first.Out << out.first.Err;
    EXPECT_NE(out.first.Out.find(soucet), std::string::npos) << out.first.Out;
    if (out.first.Exit != 3) return out;
    const fs::path vymena = FHome / "vymena";
    const test::TProgramRun e = Spust({"export", "--z", data.string(), "--do", vymena.string(), "--vydani", "2000"});
    EXPECT_EQ(e.Exit, 0) << e.Out << e.Err;
    if (e.Exit == 0) out.second = test::CtiSouborVymeny(vymena / "PP.FST");
    return out;
  }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// The values of a column in the rows of a stand of an exported PP.FST are `cislo`, and there is one at
// least; `prazdne`: rows that leave the column empty (a species column in a row without species) are
// passed over.
void ZpetJako(const test::TSouborVymeny& zpet, const std::string& sloupec, const std::string& porost, double cislo,
              bool prazdne = false) {
  const std::size_t i = zpet.Index(sloupec);
  ASSERT_LT(i, zpet.Sloupce.size());
  bool nalezen = false;
  for (const auto& r : zpet.Radky) {
    if (PorostRadku(zpet, r) != porost || (prazdne && r.at(i).empty())) continue;
    nalezen = true;
    EXPECT_NEAR(std::stod(r.at(i)), cislo, 1e-9) << r.at(i);
  }
  EXPECT_TRUE(nalezen);
}

// The lines of stderr that name a column's value: the column, a row, and the value as given.
bool NazvanaVChybach(const std::string& err, const std::string& soubor, const std::string& sloupec, const std::string& hodnota) {
  for (std::size_t od = 0; od < err.size();) {
    std::size_t konec = err.find('\n', od);
    if (konec == std::string::npos) konec = err.size();
    const std::string radek = err.substr(od, konec - od);
    od = konec + 1;
    // By the file and its row, or by the store's row of the stand.
    const bool misto = (radek.find(soubor) != std::string::npos && radek.find("sloupec " + sloupec) != std::string::npos &&
                        radek.find("řádek ") != std::string::npos) ||
                       (radek.find(" " + sloupec + " ") != std::string::npos && radek.find("porost ") != std::string::npos);
    if (misto && radek.find(hodnota) != std::string::npos) return true;
  }
  return false;
}

// Each numeric column of an exchange folder (its stand groups, storeys, species rows, non-forest and
// other-use land) carries each of its values in every row of one stand of its own; the folder is
// imported into a new store and exported again. Every value comes back as given (a real as the two
// decimals the standard writes of it), or the import or the export names it with its file, column and
// row.
TEST_F(HodnotyCisel, NumbersOfAnExchangeFolderAtTheEndsOfTheirRangeComeBackOrAreNamed) {
  // The stands of each file in the order of its rows, each taken by one case at most.
  TSlozkaPorostu vychozi = SlozkaPorostu(220);
  const fs::path& slozka = vychozi.Slozka;
  std::map<std::string, test::TSouborVymeny>& soubory = vychozi.Soubory;
  std::map<std::string, std::vector<std::string>>& porosty = vychozi.Porosty;
  std::vector<TPripadCisla> pripady;
  std::map<std::string, std::size_t> dalsi;
  for (const TSloupecVymeny& c : kCiselneSloupce)
    for (const std::string& h : HodnotyNaKrajich(c.Druh)) {
      // A height or a diameter of five digits and more is beyond the volume tables: the stock computed
      // from it leaves what a store's column holds, and the import stops, naming that stock.
      if (h.size() >= 5 && (std::string_view(c.Sloupec) == "VYSKA" || std::string_view(c.Sloupec) == "TLOUSTKA")) continue;
      const std::size_t k = dalsi[c.Soubor]++;
      ASSERT_LT(k, porosty[c.Soubor].size()) << c.Soubor;
      pripady.push_back({&c, h, porosty[c.Soubor][k]});
    }
  for (const TPripadCisla& p : pripady) {
    ASSERT_LT(soubory[p.Sloupec->Soubor].Index(p.Sloupec->Sloupec), soubory[p.Sloupec->Soubor].Sloupce.size());
    // A stand's own column stands in the rows of its land too, and each row gives it.
    const bool porostu = std::string_view(p.Sloupec->Sloupec) == "KAT_SPEC";
    for (auto& [jmeno, s] : soubory) {
      const std::size_t i = s.Index(p.Sloupec->Sloupec);
      if ((jmeno == p.Sloupec->Soubor || porostu) && i < s.Sloupce.size())
        for (auto& r : s.Radky)
          if (PorostRadku(s, r) == p.Porost) r.at(i) = p.Hodnota;
    }
  }
  soubory["LHC.FST"] = test::CtiSouborVymeny(slozka / "LHC.FST");
  for (auto& [jmeno, s] : soubory)
    for (const auto& [sloupec, hodnota] : kHlavicka)
      if (const std::size_t i = s.Index(sloupec); i < s.Sloupce.size())
        for (auto& r : s.Radky) r.at(i) = hodnota;
  for (const auto& [jmeno, s] : soubory) test::PisSouborVymeny(slozka / jmeno, s);

  const fs::path data = FHome / "LES" / "data";
  const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
  // A felling area below nought has no place in the store: values left out, counted in the end text.
  ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
  EXPECT_NE(b.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: "), std::string::npos) << b.Out;
  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", data.string(), "--do", vymena.string(), "--vydani", "2000"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  const std::string err = b.Err + e.Err;
  std::map<std::string, test::TSouborVymeny> zpet;
  for (const char* s : {"PP.FST", "BZL.FST", "JP.FST", "LHC.FST"}) zpet[s] = test::CtiSouborVymeny(vymena / s);
  for (const auto& sloupecAHodnota : kHlavicka) {
    const char* const sloupec = sloupecAHodnota.first;
    const std::string dana = sloupecAHodnota.second;
    SCOPED_TRACE(std::string("LHC.FST ") + sloupec + " " + dana);
    const test::TSouborVymeny& s = zpet["LHC.FST"];
    ASSERT_EQ(s.Radky.size(), 1u);
    const std::string h = s.Radky[0].at(s.Index(sloupec));
    const bool jakoDana = std::string_view(sloupec) == "MVYCH_DO40" ? std::abs(std::stod(h) - std::stod(dana)) <= 0.005 : h == dana;
    // Named by the import in the file that gave it first, or by the export in the file it writes.
    const char* const soubory[] = {"LHC.FST", "PP.FST", "BZL.FST", "JP.FST"};
    if (!jakoDana)
      EXPECT_TRUE(std::any_of(std::begin(soubory), std::end(soubory),
                              [&](const char* f) { return NazvanaVChybach(err, f, sloupec, dana); }))
          << h << "\n" << err;
  }
  for (const TPripadCisla& p : pripady) {
    const TSloupecVymeny& c = *p.Sloupec;
    SCOPED_TRACE(std::string(c.Soubor) + " " + c.Sloupec + " " + p.Hodnota + ", porost " + p.Porost);
    const test::TSouborVymeny& s = zpet[c.Soubor];
    const std::size_t i = s.Index(c.Sloupec);
    ASSERT_LT(i, s.Sloupce.size());
    std::vector<std::string> hodnoty;
    for (const auto& r : s.Radky)
      if (PorostRadku(s, r) == p.Porost) hodnoty.push_back(r.at(i));
    ASSERT_FALSE(hodnoty.empty());
    bool jakoDana = true;
    for (const std::string& h : hodnoty) {
      if (c.Druh == TDruhCisla::Real) {
        const double dana = std::stod(p.Hodnota), vracena = std::stod(h);
        // The two decimals the standard writes of the value: half a hundredth off at most.
        jakoDana &= std::abs(vracena - dana) <= 0.005 + std::abs(dana) * 1e-15;
      } else {
        jakoDana &= h == p.Hodnota;
      }
    }
    if (!jakoDana)
      EXPECT_TRUE(NazvanaVChybach(err, c.Soubor, c.Sloupec, p.Hodnota)) << ::testing::PrintToString(hodnoty) << "\n" << err;
  }
}

// The code and text columns the importer gives a store's groups, storeys, species rows and land, as the
// standard names them, with the texts each is given: by default none, one with blanks around it, either
// letter case, a blank inside, a sign and the separator of several values. Not among them: the columns
// the export derives (SLT, LES_OBL, ODVOZ_TEZ) and the owner, which names a row of another file. An empty
// genetic class (GEN_KLAS) comes back as the class the storey's age derives ("C" above the species' age
// limit), which is what an empty one means; a class given otherwise than A, B, S or D is named.
const std::vector<std::string> kTextyKodu = {"", " 1 ", "a", "A", "1 2", "-1", "a&b"};
struct TKodovySloupec {
  const char* Soubor;
  const char* Sloupec;
  std::vector<std::string> Hodnoty = kTextyKodu;
};
const TKodovySloupec kKodoveSloupce[] = {
    {"PP.FST", "LT"},         {"PP.FST", "TER_TYP"},     {"PP.FST", "HOSP_TV"},  {"PP.FST", "PRO_NAL"},
    {"PP.FST", "TV_NAL"},     {"PP.FST", "DR_PUVOD"},    {"PP.FST", "VYB_STR"},  {"PP.FST", "DR_KVAL"},
    {"BZL.FST", "BZL_VYUZ"},  {"BZL.FST", "BZL_DRUH"},   {"JP.FST", "JP_PUPFL"}, {"JP.FST", "JP_VYUZ"},
    {"JP.FST", "JP_DRUH"},    {"JP.FST", "DRUH_POZ"},
    {"PP.FST", "MZD"},
    {"PP.FST", "TO_NAL"},     {"PP.FST", "TO_DUVOD"},    {"PP.FST", "TO_ZPUSOB"},
    {"PP.FST", "IMISE"},
    {"PP.FST", "ZVL_STATUT", {"", "a", "A", "1 2", "a&b", " 1 ", "-1"}},
    {"PP.FST", "PAS_OHR"}, {"PP.FST", "DAN"},
    {"PP.FST", "GEN_KLAS", {"", " 1 ", "a", "A", "b", " B ", "c", "C", "x", "-1", "a&b"}},
};

// Each numeric column of an exchange folder left empty or given a number with blanks around it, a plus
// sign or a leading nought, and each code or text column left empty or given a code with blanks around
// it, in either letter case, with a blank inside, a sign and the multi-value separator, each in every
// row of one stand of its own; the folder is imported into a new store and exported again. Every value
// comes back as given (a number as the number its text gives, an empty one as 0, as the standard reads
// it; a code without the blanks at its ends), or the import or the export names it with its file,
// column and row.
TEST_F(HodnotyCisel, TextsOfAnExchangeFolderComeBackOrAreNamed) {
  TSlozkaPorostu vychozi = SlozkaPorostu(420);
  const fs::path& slozka = vychozi.Slozka;
  std::map<std::string, test::TSouborVymeny>& soubory = vychozi.Soubory;
  std::map<std::string, std::vector<std::string>>& porosty = vychozi.Porosty;
  struct TPripad {
    std::string Soubor, Sloupec, Hodnota, Porost;
    std::optional<TDruhCisla> Druh;   // none: a code
  };
  std::vector<TPripad> pripady;
  std::map<std::string, std::size_t> dalsi;
  const auto pridej = [&](const std::string& soubor, const std::string& sloupec, const std::string& h,
                          std::optional<TDruhCisla> druh) {
    const std::size_t k = dalsi[soubor]++;
    ASSERT_LT(k, porosty[soubor].size()) << soubor;
    pripady.push_back({soubor, sloupec, h, porosty[soubor][k], druh});
  };
  for (const TSloupecVymeny& c : kCiselneSloupce)
    for (const char* h : {"", " 15 ", "+15", "015"}) pridej(c.Soubor, c.Sloupec, h, c.Druh);
  // An absolute site index (BON_A) of 1 to 9, which the species row takes as a relative one.
  pridej("PP.FST", "BON_A", "5", TDruhCisla::Cele);
  for (const TKodovySloupec& c : kKodoveSloupce)
    for (const std::string& h : c.Hodnoty) pridej(c.Soubor, c.Sloupec, h, std::nullopt);
  ASSERT_FALSE(HasFailure());
  // A code wider than the store's column refuses the import, naming the value and the column, and
  // nothing is written: such a case is named so, taken out, and the folder imported again without it.
  const fs::path data = FHome / "LES" / "data";
  test::TProgramRun b;
  for (int kolo = 0;; ++kolo) {
    ASSERT_LT(kolo, 40) << b.Err;
    std::map<std::string, test::TSouborVymeny> upravene = soubory;
    for (const TPripad& p : pripady) {
      test::TSouborVymeny& s = upravene[p.Soubor];
      const std::size_t i = s.Index(p.Sloupec);
      ASSERT_LT(i, s.Sloupce.size()) << p.Soubor << " " << p.Sloupec;
      for (auto& r : s.Radky)
        if (PorostRadku(s, r) == p.Porost) r.at(i) = p.Hodnota;
      // A stand's own column stands in the rows of its land too, and each row gives it.
      if (p.Sloupec == "KAT_SPEC" || p.Sloupec == "PAS_OHR" || p.Sloupec == "ZVL_STATUT")
        for (auto& [jmeno, f] : upravene)
          if (const std::size_t j = f.Index(p.Sloupec); j < f.Sloupce.size())
            for (auto& r : f.Radky)
              if (PorostRadku(f, r) == p.Porost) r.at(j) = p.Hodnota;
    }
    for (const auto& [jmeno, s] : upravene) test::PisSouborVymeny(slozka / jmeno, s);
    fs::remove_all(data.parent_path());
    b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    if (b.Exit != 1) break;
    // Named by the value (a code the store keeps in capitals, in capitals) and the stand.
    const std::string hodnotu = "Hodnotu \"", radek = "\" tabulky ", misto = "řádek ";
    const std::size_t od = b.Err.find(hodnotu), konec = b.Err.find("\" nelze zapsat do sloupce \"", od);
    ASSERT_NE(konec, std::string::npos) << b.Out << b.Err;
    const std::string nazvana = b.Err.substr(od + hodnotu.size(), konec - od - hodnotu.size());
    const std::size_t kde = b.Err.find(misto, b.Err.find(radek, konec)) + misto.size();
    const auto siroka = std::find_if(pripady.begin(), pripady.end(), [&](const TPripad& p) {
      const std::size_t a = p.Porost.find('/'), z = p.Porost.rfind('/');
      const std::string porost = "oddělení " + p.Porost.substr(0, a) + ", dílec " + p.Porost.substr(a + 1, z - a - 1) +
                                 ", porost " + p.Porost.substr(z + 1);
      return sys::SameTextAscii(p.Hodnota, nazvana) && b.Err.compare(kde, porost.size(), porost) == 0 &&
             std::string_view(",:").find(b.Err[kde + porost.size()]) != std::string_view::npos;
    });
    ASSERT_NE(siroka, pripady.end()) << b.Out << b.Err;
    pripady.erase(siroka);
  }
  ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
  EXPECT_NE(b.Out.find("Hodnoty přečtené jinak, než jak jsou dány: "), std::string::npos) << b.Out;
  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", data.string(), "--do", vymena.string(), "--vydani", "2000"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  const std::string err = b.Err + e.Err;
  std::map<std::string, test::TSouborVymeny> zpet;
  for (const char* s : {"PP.FST", "BZL.FST", "JP.FST"}) zpet[s] = test::CtiSouborVymeny(vymena / s);
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Soubor + " " + p.Sloupec + " \"" + p.Hodnota + "\", porost " + p.Porost);
    const test::TSouborVymeny& s = zpet[p.Soubor];
    const std::size_t i = s.Index(p.Sloupec);
    ASSERT_LT(i, s.Sloupce.size());
    const std::string dana = common::Trimmed(p.Hodnota);
    bool jakoDana = true, radek = false;
    std::set<std::string> vracene;
    for (const auto& r : s.Radky) {
      if (PorostRadku(s, r) != p.Porost) continue;
      radek = true;
      const std::string h = r.at(i);
      vracene.insert(h);
      if (!p.Druh) {
        jakoDana &= common::Trimmed(h) == dana || (p.Sloupec == "GEN_KLAS" && dana.empty() && h == "C");
        continue;
      }
      // A species column in a row without a species is empty whatever was given.
      if (h.empty()) continue;
      const double cislo = dana.empty() ? 0.0 : std::stod(dana);
      jakoDana &= std::abs(std::stod(h) - cislo) <= (*p.Druh == TDruhCisla::Real ? 0.005 : 0.0);
    }
    ASSERT_TRUE(radek);
    // The separator of values in a value is named by the export as a character, not with the value.
    if (!jakoDana)
      EXPECT_TRUE(NazvanaVChybach(err, p.Soubor, p.Sloupec, p.Hodnota.empty() ? "\"\"" : p.Hodnota) ||
                  (p.Hodnota.find('&') != std::string::npos && NazvanaVChybach(err, p.Soubor, p.Sloupec, "znak \"&\"")))
          << "came back as " << ::testing::PrintToString(vracene);
  }
}

// A stand's own column, which the rows of its stand groups in PP.FST and of its land in BZL.FST and JP.FST
// repeat, given differently by two rows of the stand (a land row after the stand's PP.FST rows, or one
// PP.FST row after another). The import takes each row's value, as it reads the rows, so the stand keeps
// the last (its text, POR_TEXT, the first; its categories and organisation levels the parts of each
// row over the ones before); each row that gives another value than the row before it is named with its
// file, column and row, both values and the file and row of the one before, and what the stand keeps,
// counted, and the import ends with status 3. The export writes the value the stand kept. The same value
// written with blanks around it is no other value.
TEST_F(HodnotyCisel, AStandColumnItsRowsGiveDifferentlyIsNamedWithBothValues) {
  TSlozkaPorostu vychozi = SlozkaPorostu(80);
  std::map<std::string, test::TSouborVymeny>& soubory = vychozi.Soubory;
  struct TPripad {
    std::string Sloupec, Soubor;   // the file of the later row: BZL.FST, JP.FST, or PP.FST for a stand's other PP rows
    std::string Prvni, Dalsi;      // the value of the stand's PP.FST row (its first one) and of the later rows
    std::string Zpet;              // what the export writes; "" where the later value is the same value
    std::string Porost = {};
  };
  std::vector<TPripad> pripady = {
      {"KAT_SPEC", "BZL.FST", "3", "5", "5"},
      {"KAT_SPEC", "JP.FST", "3", "", "0"},
      {"KAT_SPEC", "PP.FST", "3", "4", "4"},
      {"KAT_SPEC", "BZL.FST", " 3", "3", ""},
      {"PAS_OHR", "JP.FST", "A", "B", "B"},
      {"ZVL_STATUT", "BZL.FST", "1", "2", "2"},
      {"SDR_POR", "JP.FST", "0", "1", "1"},
      {"OLH", "BZL.FST", "12345678", "87654321", "87654321"},
      {"MAJ_DRUH", "BZL.FST", "1", "2", "2"},
      {"POR_TEXT", "BZL.FST", "Porost A", "Porost B", "Porost A"},
      // A stand's categories and organisation levels: the later row's values take the stand's first
      // ones, one each, and those after them stay (two categories, then one: the stand holds the later
      // one and the second before); a row without any leaves them as they were.
      {"KATEGORIE", "BZL.FST", "10a", "32a", "32a"},
      {"KATEGORIE", "PP.FST", "10a&32a", "21b", "21b&32a"},
      {"KATEGORIE", "JP.FST", "10a&32a", "10a", "10a&32a"},
      {"KATEGORIE", "BZL.FST", "10a", "", "10a"},
      {"ORG_UROVEN", "PP.FST", "1", "3", "3"},
      {"ORG_UROVEN", "BZL.FST", "1&2", "", "1&2"},
      {"ORG_UROVEN", "JP.FST", "1&2", "3", "3&2"},
      {"ORG_UROVEN", "BZL.FST", "1&2", "1&2", ""},
  };
  // Each case in a stand of its own that has rows in the case's file and no land rows in another (and a
  // second PP.FST row where the later row is one of them).
  std::set<std::string> obsazene;
  const auto radku = [&](const std::string& soubor, const std::string& por) {
    int n = 0;
    for (const auto& r : soubory[soubor].Radky) n += PorostRadku(soubory[soubor], r) == por;
    return n;
  };
  for (TPripad& p : pripady) {
    for (const std::string& por : vychozi.Porosty[p.Soubor]) {
      const int radkuPP = radku("PP.FST", por), radkuPudy = radku("BZL.FST", por) + radku("JP.FST", por);
      if (obsazene.count(por) || radkuPP == 0 || (p.Soubor == "PP.FST" ? radkuPP < 2 || radkuPudy > 0
                                                                         : radkuPudy != radku(p.Soubor, por)))
        continue;
      p.Porost = por;
      obsazene.insert(por);
      break;
    }
    ASSERT_FALSE(p.Porost.empty()) << p.Sloupec << " " << p.Soubor;
    // Every row of the stand gives the first value, but the later rows of the case's file.
    for (auto& [jmeno, f] : soubory) {
      const std::size_t i = f.Index(p.Sloupec);
      ASSERT_LT(i, f.Sloupce.size()) << jmeno << " " << p.Sloupec;
      bool prvniRadek = true;
      for (auto& r : f.Radky) {
        if (PorostRadku(f, r) != p.Porost) continue;
        r.at(i) = jmeno == p.Soubor && !(jmeno == "PP.FST" && prvniRadek) ? p.Dalsi : p.Prvni;
        prvniRadek = false;
      }
    }
  }
  for (const auto& [jmeno, f] : soubory) test::PisSouborVymeny(vychozi.Slozka / jmeno, f);
  const fs::path data = FHome / "LES" / "data";
  const test::TProgramRun b = Spust({"import", "--z", vychozi.Slozka.string(), "--do", data.string()});
  ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
  EXPECT_NE(b.Out.find("Hodnoty přečtené jinak, než jak jsou dány: "), std::string::npos) << b.Out;
  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", data.string(), "--do", vymena.string(), "--vydani", "2000"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  const test::TSouborVymeny zpet = test::CtiSouborVymeny(vymena / "PP.FST");
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Sloupec + " \"" + p.Prvni + "\", " + p.Soubor + " \"" + p.Dalsi + "\", porost " + p.Porost);
    const std::string jina = "\"" + p.Dalsi + "\" se liší od hodnoty \"" + p.Prvni + "\", kterou porost dostal ze souboru PP.FST";
    if (p.Zpet.empty()) {
      EXPECT_FALSE(NazvanaVChybach(b.Err, p.Soubor, p.Sloupec, jina)) << b.Err;
      continue;
    }
    const std::string kept = p.Zpet != p.Prvni ? "; převzato je \"" + p.Zpet + "\"." : "; zůstává \"" + p.Zpet + "\".";
    EXPECT_TRUE(NazvanaVChybach(b.Err, p.Soubor, p.Sloupec, jina)) << b.Err;
    EXPECT_TRUE(NazvanaVChybach(b.Err, p.Soubor, p.Sloupec, kept)) << b.Err;
    const std::size_t i = zpet.Index(p.Sloupec);
    ASSERT_LT(i, zpet.Sloupce.size());
    int radku = 0;
    for (const auto& r : zpet.Radky)
      if (PorostRadku(zpet, r) == p.Porost) {
        ++radku;
        EXPECT_EQ(common::Trimmed(r.at(i)), p.Zpet);
      }
    EXPECT_GT(radku, 0);
  }
}

// A whole number of PP.FST one beyond 32 bits (the importer's reading of a whole number): the import
// stops in Czech, naming the file, the row, the column and the value as a number out of range (not as
// no number), and nothing is written.
TEST_F(HodnotyCisel, AWholeNumberBeyondThirtyTwoBitsStopsTheImportNamedAsSuch) {
  const std::pair<const char*, const char*> pripady[] = {{"VEK", "2147483648"}, {"ZAKM", "-2147483649"}};
  for (const auto& [sloupec, hodnota] : pripady) {
    SCOPED_TRACE(std::string(sloupec) + " " + hodnota);
    const fs::path slozka = FHome / ("ishul" + std::string(sloupec));
    test::WriteExchangeFolder(slozka, {.Stands = 3, .Edition = 2000});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
    test::TSouborVymeny pp = test::CtiSouborVymeny(slozka / "PP.FST");
    pp.Radky.at(1).at(pp.Index(sloupec)) = hodnota;
    test::PisSouborVymeny(slozka / "PP.FST", pp);
    const fs::path data = FHome / ("LES" + std::string(sloupec)) / "data";
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    EXPECT_EQ(b.Exit, 1) << b.Out << b.Err;
    EXPECT_NE(b.Err.find("Soubor \"PP.FST\", řádek 2, sloupec \"" + std::string(sloupec) + "\": hodnota \"" + hodnota +
                         "\" je celé číslo mimo rozsah, který import čte (od -2147483648 do 2147483647)."),
              std::string::npos) << b.Err;
    EXPECT_EQ(b.Err.find("není celé číslo"), std::string::npos) << b.Err;
    EXPECT_FALSE(fs::exists(data / "ETAZ.DB"));
  }
}

// A whole number of PP.FST written in hexadecimal ("0x1A", "$1A", "0X1a", "0x7FFFFFFF"), in each column
// the importer reads as a whole number with its sign, and a compartment "0x1": the import refuses it as
// it refuses "5x" and "5,0", naming the file, the row, the column and the value as no whole number, and
// nothing is written. No column takes 26.
TEST_F(HodnotyCisel, AHexadecimalWholeNumberStopsTheImportNamedAsNoWholeNumber) {
  std::vector<std::pair<std::string, std::string>> pripady = {{"VEK", "0x1A"}, {"VEK", "$1A"}, {"VEK", "0X1a"},
                                                              {"ZAKM", "0x7FFFFFFF"}, {"ODD", "0x1"}};
  for (const TSloupecVymeny& c : kCiselneSloupce)
    if (c.Druh == TDruhCisla::Cele && std::string_view(c.Soubor) == "PP.FST" && std::string_view(c.Sloupec) != "VEK")
      pripady.emplace_back(c.Sloupec, "0x1A");
  for (const auto& [sloupec, hodnota] : pripady) {
    SCOPED_TRACE(sloupec + " " + hodnota);
    const fs::path slozka = FHome / ("ishul-hex-" + sloupec);
    fs::remove_all(slozka);
    test::WriteExchangeFolder(slozka, {.Stands = 3, .Edition = 2000});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
    test::TSouborVymeny pp = test::CtiSouborVymeny(slozka / "PP.FST");
    ASSERT_LT(pp.Index(sloupec), pp.Sloupce.size());
    pp.Radky.at(1).at(pp.Index(sloupec)) = hodnota;
    test::PisSouborVymeny(slozka / "PP.FST", pp);
    const fs::path data = FHome / ("LES-hex-" + sloupec) / "data";
    fs::remove_all(data.parent_path());
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    EXPECT_EQ(b.Exit, 1) << b.Out << b.Err;
    EXPECT_NE(b.Err.find("Soubor \"PP.FST\", řádek 2, sloupec \"" + sloupec + "\": hodnota \"" + hodnota +
                         "\" není celé číslo."),
              std::string::npos) << b.Err;
    EXPECT_FALSE(fs::exists(data / "ETAZ.DB"));
  }
}

// A stand's forest manager (OLH of PP.FST) is a code the store keeps as a whole number: the import keeps
// one with a sign as given and refuses any other text ("7x", "a", more than the store's column holds),
// naming the value and the column, instead of reading it digit by digit; nothing is written then.
TEST_F(HodnotyCisel, AStandsForestManagerOfAnExchangeFolderIsKeptAsGivenOrRefused) {
  for (const std::string olh : {"-5", "7x", "99999999999", "a"}) {
    SCOPED_TRACE(olh);
    const fs::path slozka = FHome / ("ishul-olh" + olh);
    test::WriteExchangeFolder(slozka, {.Stands = 3, .Edition = 2000});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
    // Every row of a stand carries its manager: the rows of its groups and of its land.
    for (const char* jmeno : {"PP.FST", "BZL.FST", "JP.FST"}) {
      test::TSouborVymeny f = test::CtiSouborVymeny(slozka / jmeno);
      ASSERT_LT(f.Index("OLH"), f.Sloupce.size()) << jmeno;
      for (auto& r : f.Radky) r.at(f.Index("OLH")) = olh;
      test::PisSouborVymeny(slozka / jmeno, f);
    }
    const fs::path data = FHome / ("LES-olh" + olh) / "data";
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    if (olh == "-5") {
      ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
      const auto t = test::paradox::ReadWithPxlib(sys::FindNoCase(data / "POROST.DB"), sys::TCodePage::Cp1250, false);
      std::size_t i = t.Fields.size();
      for (std::size_t k = 0; k < t.Fields.size(); ++k)
        if (sys::SameTextAscii(t.Fields[k].Name, "OLH")) i = k;
      ASSERT_LT(i, t.Fields.size());
      ASSERT_FALSE(t.Records.empty());
      for (const db::TRecord& r : t.Records) EXPECT_EQ(db::TSqlResult::AsFloat(r[i]), -5);
      continue;
    }
    EXPECT_EQ(b.Exit, 1) << b.Out << b.Err;
    EXPECT_NE(b.Err.find("Hodnotu \"" + olh + "\" nelze zapsat do sloupce \"OLH\""), std::string::npos) << b.Err;
    EXPECT_FALSE(fs::exists(data / "POROST.DB") &&
                 !test::paradox::ReadWithPxlib(sys::FindNoCase(data / "POROST.DB"), sys::TCodePage::Cp1250, false).Records.empty());
  }
}

// The texts that are no real number in the real columns of PP.FST ("NaN", "Inf", a word, hexadecimal,
// one beyond the largest real either sign), each in every row of a stand of its own: the import reads
// the rest of the unit, names each value with its file, column and row, counts them in its end text and
// ends with status 3; no such value becomes 0.00 without a word. A real given with a comma, a sign, an
// exponent or blanks around it comes back as given through an export.
TEST_F(HodnotyCisel, ATextThatIsNoRealOfAnExchangeFolderIsNamedNeverReadAsNought) {
  struct TPripad {
    std::string Sloupec, Hodnota, Porost;
    double Zpet;   // what comes back, for a value read as given
    bool Nazvan;
  };
  std::vector<TPripad> pripady;
  for (const char* sloupec : {"PSK_P", "ETAZ_PP", "ETAZ_PS", "PRO_P", "TV_P"}) {
    for (const char* h : {"NaN", "Inf", "abc", "0x1A", "1e309", "-1e309"}) pripady.push_back({sloupec, h, {}, 0, true});
    for (const auto& [h, zpet] : {std::pair{"1,5", 1.5}, {" 2.25 ", 2.25}, {"+3.5", 3.5}, {"1.5E1", 15.0}})
      pripady.push_back({sloupec, h, {}, zpet, false});
  }
  const auto [b, zpet] = TamAZpet(pripady, 60);
  ASSERT_FALSE(zpet.Sloupce.empty());
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Sloupec + " \"" + p.Hodnota + "\", porost " + p.Porost);
    if (p.Nazvan) {
      EXPECT_TRUE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec, "\"" + p.Hodnota + "\" ")) << b.Err;
      continue;
    }
    EXPECT_FALSE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec, "\"" + p.Hodnota + "\" ")) << b.Err;
    ZpetJako(zpet, p.Sloupec, p.Porost, p.Zpet);
  }
}

// Numbers of an exchange folder with blanks inside them, in a whole-number column read with its sign
// (VEK), a real column (PSK_P), columns read as digits alone (ZAST, DR_TV), the afforestation area
// (ZAL_P) and columns of several numbers joined by the separator (the afforestation shares ZAL_DR_P, the
// damages POSKOZ_D and their degrees POSKOZ_R, with a blank inside one of their values), each in the
// rows of a stand of its own: the import takes the number the characters give joined, as the standard
// reads it, and names each such value with its file, column and row and the number taken, counts it and
// ends with status 3, the export gives that number back. Blanks around a number are no part of it: such
// a value comes back unnamed.
TEST_F(HodnotyCisel, ABlankInsideANumberOfAnExchangeFolderIsNamedWithTheNumberTaken) {
  using TSloupce = std::vector<std::pair<std::string, std::string>>;
  struct TPripad {
    std::string Sloupec, Hodnota;
    double Zpet;
    std::string Prevzato;   // the number taken, as the line names it; "" for a value not named
    std::string Porost = {};
    std::string Cast = {};      // the value named, where the column holds several: one of them
    TSloupce Dalsi = {};        // the columns of the rows the value belongs to
    std::string ZpetText = {};  // what the export writes, where the column holds several values
  };
  const TSloupce zalesneni = {{"ZAL_DRUH", "1"}, {"ZAL_DR", "SM"}, {"ZAL_DR_P", "100"}};
  const TSloupce zalesneniDvou = {{"ZAL_DRUH", "1"}, {"ZAL_DR", "SM&BK"}, {"ZAL_P", "1.5"}};
  std::vector<TPripad> pripady = {
      {"VEK", "1 6", 16, "16"},        {"VEK", "- 5", -5, "-5"},       {"VEK", "12 34", 1234, "1234"},
      {"VEK", " 16 ", 16, ""},         {"VEK", "-5", -5, ""},          {"PSK_P", "12 3", 123, "123"},
      {"PSK_P", "1 2.5", 12.5, "12.5"}, {"PSK_P", " 2.25 ", 2.25, ""},  {"ZAST", "5 0", 50, "50"},
      {"ZAST", " 50 ", 50, ""},        {"DR_TV", "1 2", 12, "12"},     {"DR_TV", "12 ", 12, ""},
      {.Sloupec = "ZAL_P", .Hodnota = "12 3", .Zpet = 123, .Prevzato = "123", .Dalsi = zalesneni},
      {.Sloupec = "ZAL_P", .Hodnota = "1 .5", .Zpet = 1.5, .Prevzato = "1.5", .Dalsi = zalesneni},
      {.Sloupec = "ZAL_P", .Hodnota = " 1.5 ", .Zpet = 1.5, .Prevzato = "", .Dalsi = zalesneni},
      {.Sloupec = "ZAL_DR_P", .Hodnota = "6 0&40", .Zpet = 60, .Prevzato = "60", .Cast = "6 0", .Dalsi = zalesneniDvou,
       .ZpetText = "60&40"},
      {.Sloupec = "ZAL_DR_P", .Hodnota = "60 &40", .Zpet = 60, .Prevzato = "", .Dalsi = zalesneniDvou, .ZpetText = "60&40"},
      {.Sloupec = "POSKOZ_D", .Hodnota = "3&1 7", .Zpet = 3, .Prevzato = "17", .Cast = "1 7", .Dalsi = {{"POSKOZ_R", "1&2"}},
       .ZpetText = "3&17"},
      {.Sloupec = "POSKOZ_D", .Hodnota = "3 &7", .Zpet = 3, .Prevzato = "", .Dalsi = {{"POSKOZ_R", "1&2"}}, .ZpetText = "3&7"},
      {.Sloupec = "POSKOZ_R", .Hodnota = "1 2&2", .Zpet = 12, .Prevzato = "12", .Cast = "1 2", .Dalsi = {{"POSKOZ_D", "3&7"}},
       .ZpetText = "12&2"},
      {.Sloupec = "POSKOZ_R", .Hodnota = "1& 2 ", .Zpet = 1, .Prevzato = "", .Dalsi = {{"POSKOZ_D", "3&7"}}, .ZpetText = "1&2"},
  };
  const auto [b, zpet] = TamAZpet(pripady, 30);
  ASSERT_FALSE(zpet.Sloupce.empty());
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Sloupec + " \"" + p.Hodnota + "\", porost " + p.Porost);
    const std::string hodnota = "\"" + (p.Cast.empty() ? p.Hodnota : p.Cast) + "\" ";
    if (p.Prevzato.empty()) {
      EXPECT_FALSE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec, hodnota)) << b.Err;
    } else {
      EXPECT_TRUE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec,
                                  hodnota + "má mezeru uvnitř čísla, jeho znaky jsou spojeny; převzato je " + p.Prevzato + "."))
          << b.Err;
    }
    if (p.ZpetText.empty()) {
      ZpetJako(zpet, p.Sloupec, p.Porost, p.Zpet, true);
      continue;
    }
    // Each row of the stand that gives the column (a species row, for the damages) writes it as given.
    const std::size_t i = zpet.Index(p.Sloupec);
    ASSERT_LT(i, zpet.Sloupce.size());
    int radku = 0;
    for (const auto& r : zpet.Radky)
      if (PorostRadku(zpet, r) == p.Porost && !r.at(i).empty()) {
        ++radku;
        EXPECT_EQ(r.at(i), p.ZpetText);
      }
    EXPECT_GT(radku, 0);
  }
}

// An afforestation area the importer takes no afforestation from: several areas joined by the separator
// (the column holds one), an area below nought and one of a thousandth of a hectare or less. Each is named
// with its file, column and row, counted, and the import ends with status 3; the export gives no area.
TEST_F(HodnotyCisel, AnAfforestationAreaTheImportTakesNothingFromIsNamed) {
  struct TPripad {
    std::string Sloupec, Hodnota, Proc;   // what the line says of the value
    std::string Porost = {};
    std::vector<std::pair<std::string, std::string>> Dalsi = {};
  };
  const std::vector<std::pair<std::string, std::string>> zalesneni = {{"ZAL_DRUH", "1"}, {"ZAL_DR", "SM&BK"}, {"ZAL_DR_P", "60&40"}};
  std::vector<TPripad> pripady = {
      {"ZAL_P", "0.3&0.2", "není číslo, sloupec drží reálné číslo; zůstává prázdná (0).", {}, zalesneni},
      {"ZAL_P", "-1.5", "není plocha zalesnění větší než 0,001 ha; zůstává prázdná.", {}, zalesneni},
      {"ZAL_P", "0.001", "není plocha zalesnění větší než 0,001 ha; zůstává prázdná.", {}, zalesneni},
  };
  const auto [b, zpet] = TamAZpet(pripady, 10);
  ASSERT_FALSE(zpet.Sloupce.empty());
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Hodnota + ", porost " + p.Porost);
    EXPECT_TRUE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec, "\"" + p.Hodnota + "\" " + p.Proc)) << b.Err;
    ZpetJako(zpet, p.Sloupec, p.Porost, 0, true);
  }
}

// An afforestation whose kind a VUZ store cannot keep as one: the store tells a storey's proposals apart
// by their kind of work, which an afforestation row takes from the digits of its kind, and keeps kinds 0
// to 7 as afforestation. A kind whose digits give a cleaning (12), a thinning (11) or a main felling (10)
// comes back as that proposal with the row's area; one that gives no kind of work (8) does not come back.
// Each is named with its row, its kind and where its area goes, counted, and the import ends with status
// 3. A kind of afforestation comes back as given and is not named.
TEST_F(HodnotyCisel, AnAfforestationKindTheStoreReadsAsAnotherProposalIsNamedWithWhereItsAreaGoes) {
  struct TPripad {
    std::string Sloupec, Hodnota;
    const char* Kam;   // the column the area comes back in, "" for none, nullptr for an afforestation
    std::string Porost = {};
    std::vector<std::pair<std::string, std::string>> Dalsi = {};
  };
  const std::vector<std::pair<std::string, std::string>> z = {{"ZAL_DR", "SM"}, {"ZAL_P", "1.5"}, {"ZAL_DR_P", "100"}};
  std::vector<TPripad> pripady = {
      {"ZAL_DRUH", "1 2", "PRO_P", {}, z}, {"ZAL_DRUH", " 1 2 ", "PRO_P", {}, z}, {"ZAL_DRUH", "12", "PRO_P", {}, z},
      {"ZAL_DRUH", "11", "TV_P", {}, z},   {"ZAL_DRUH", "10", "TO_P", {}, z},     {"ZAL_DRUH", "8", "", {}, z},
      {"ZAL_DRUH", "7", nullptr, {}, z},   {"ZAL_DRUH", "0", nullptr, {}, z},
  };
  const auto [b, zpet] = TamAZpet(pripady, 20, "Nezapsané údaje etáží, pro které sklad VUZ nemá místo: ");
  ASSERT_FALSE(zpet.Sloupce.empty());
  for (const TPripad& p : pripady) {
    SCOPED_TRACE("\"" + p.Hodnota + "\", porost " + p.Porost);
    const std::string dana = "ZAL_DRUH \"" + p.Hodnota + "\" ";
    if (!p.Kam) {
      EXPECT_FALSE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec, dana)) << b.Err;
      ZpetJako(zpet, "ZAL_DRUH", p.Porost, std::stod(p.Hodnota), true);
      ZpetJako(zpet, "ZAL_P", p.Porost, 1.5, true);
      continue;
    }
    const std::string kam = *p.Kam ? " " + std::string(p.Kam) + ", ne jako zalesnění." : "plocha ZAL_P 1.50 se zpět nepřečte";
    EXPECT_TRUE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec, dana)) << b.Err;
    EXPECT_TRUE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec, "plocha ZAL_P 1.50 ")) << b.Err;
    EXPECT_TRUE(NazvanaVChybach(b.Err, "PP.FST", p.Sloupec, kam)) << b.Err;
    // The area, where the store reads it back, in that column of each row of the stand.
    for (const auto& r : zpet.Radky)
      if (PorostRadku(zpet, r) == p.Porost) EXPECT_EQ(r.at(zpet.Index("ZAL_DRUH")), "");
    if (*p.Kam) ZpetJako(zpet, p.Kam, p.Porost, 1.5);
  }
}

// --- reals of the IDC and DUZ databases

// A real column the IDC and DUZ databases share with a store, in the table of each. The databases'
// writers write each to two decimals.
struct TRealSql {
  const char* TabulkaIdc;
  const char* TabulkaDuz;
  const char* Sloupec;
};

const TRealSql kRealySql[] = {
    {"POROST_SKUP", "T_PSK", "PSK_P0"}, {"POROST_SKUP", "T_PSK", "PSK_V"}, {"POROST_SKUP", "T_PSK", "PSK_P"},
    {"ETAZ", "T_ETAZ", "ETAZ_PS"},      {"ETAZ", "T_ETAZ", "ETAZ_PP"},     {"ETAZ", "T_ETAZ", "PRO_P"},
    {"BEZLESI", "T_BZL", "BZL_P0"},     {"BEZLESI", "T_BZL", "BZL_V"},     {"BEZLESI", "T_BZL", "BZL_P"},
    {"JINE_POZ", "T_JP", "JP_P0"},      {"JINE_POZ", "T_JP", "JP_V"},      {"JINE_POZ", "T_JP", "JP_P"},
};

// The reals stand p (from 1) carries in every column of kRealySql: the largest finite double either
// sign, the smallest normal one, a subnormal one, minus nought, the finest hundredth, more decimals
// than a store keeps, a number of sixteen digits, and an infinity, which no store keeps (a store's
// stand is one character: nine stands).
const double kRealyNaKrajich[] = {std::numeric_limits<double>::max(),       -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),       std::numeric_limits<double>::denorm_min(),
                                  -0.0,                                     0.01,
                                  123456.7891234,                           1e15,
                                  std::numeric_limits<double>::infinity()};

// The whole-number columns the databases share with a store (but the age, stocking and share, which
// the free-text routes carry): each stand p carries in each of them the p-th of kCelaNaKrajich. Not
// among them: a group's quality code KVAL_P, which IDC keeps empty when it is 0 or less, and the
// relative site class BON_R, which the writers compute.
const TRealSql kCelaSql[] = {
    {"POROST_SKUP", "T_PSK", "PRIB_VZD"}, {"ETAZ", "T_ETAZ", "HS"},          {"ETAZ", "T_ETAZ", "OBMYTI"},
    {"ETAZ", "T_ETAZ", "OBN_DOBA"},       {"ETAZ", "T_ETAZ", "TV_POC"},      {"ETAZ", "T_ETAZ", "PRO_POC"},
    {"DREVINA", "T_DREVIN", "BON_A"},
};
// The ends of 16 and 32 bits and one step beyond each, and nought.
const std::int64_t kCelaNaKrajich[] = {32767, -32768, 32768, -32769, 2147483647, -2147483648LL, 2147483648LL, -2147483649LL, 0};

// A route through the databases: IDC or DUZ, the database file named as such or reached through an
// alias of Databaze.ini by ODBC (the driver for SQLite).
struct TCestaCisel {
  const char* Nazev;
  bool Duz;
  bool Odbc = false;
};

void PrintTo(const TCestaCisel& c, std::ostream* os) { *os << c.Nazev; }

class CislaSql : public JednotkaSql, public ::testing::WithParamInterface<TCestaCisel> {
 protected:
  std::string Cil(const fs::path& soubor, const std::string& alias) { return JednotkaSql::Cil(soubor, alias, GetParam().Odbc); }
};

// The value of a column in the row of stand p: nullopt when the row holds none (NULL).
std::optional<double> RealDatabaze(const fs::path& soubor, const std::string& tabulka, const std::string& sloupec, int p) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  const db::TSqlResult r = d.Query("select " + sloupec + " from " + tabulka + " where POR = '" + std::to_string(p) + "'");
  if (r.Rows.size() != 1) return std::nullopt;
  const db::TValue& v = r.Rows[0].at(0);
  if (const auto* x = std::get_if<double>(&v)) return *x;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return std::nullopt;
}

// Whether a line of stderr names the column in stand p's row (as the databases or a store name it).
bool RealPojmenovany(const std::string& err, const char* sloupec, int p) {
  for (std::size_t od = 0; od < err.size();) {
    std::size_t konec = err.find('\n', od);
    if (konec == std::string::npos) konec = err.size();
    const std::string radek = err.substr(od, konec - od);
    od = konec + 1;
    if (radek.find("Podrobnosti chyby:") != std::string::npos || radek.find(sloupec) == std::string::npos) continue;
    const std::string por = std::to_string(p);
    if (radek.find("POR \"" + por + "\"") != std::string::npos || radek.find("porost " + por + ",") != std::string::npos ||
        radek.find("porost " + por + ":") != std::string::npos)
      return true;
  }
  return false;
}

// A unit whose stands carry those reals and whole numbers, read by z-idc into a store and written by
// idc into a new database of the same kind: every real comes back to two decimals and every whole
// number as given, or stderr names it with its column and row; no command ends in a failure.
TEST_P(CislaSql, RealsAndWholeNumbersAtTheEndsOfTheirRangeComeBackOrAreNamed) {
  const bool duz = GetParam().Duz;
  constexpr int porostu = static_cast<int>(std::size(kRealyNaKrajich));
  static_assert(std::size(kCelaNaKrajich) == std::size(kRealyNaKrajich));
  const auto uprav = [duz](db::TSqlDatabase& d) {
    for (const TRealSql& s : kRealySql)
      for (int p = 1; p <= porostu; ++p)
        d.Execute(std::string("update ") + (duz ? s.TabulkaDuz : s.TabulkaIdc) + " set " + s.Sloupec + " = ? where POR = ?",
                  {db::TValue(kRealyNaKrajich[p - 1]), db::TValue(std::to_string(p))});
    for (const TRealSql& s : kCelaSql)
      for (int p = 1; p <= porostu; ++p)
        d.Execute(std::string("update ") + (duz ? s.TabulkaDuz : s.TabulkaIdc) + " set " + s.Sloupec + " = ? where POR = ?",
                  {db::TValue(kCelaNaKrajich[p - 1]), db::TValue(std::to_string(p))});
  };
  const fs::path zdroj = JednotkaSPozemky(duz, porostu, uprav);
  ASSERT_FALSE(HasFailure());
  const fs::path sklad = FHome / "LES" / "data";
  const test::TProgramRun z = Spust(ZIdc(Cil(zdroj, "ZDROJ"), sklad, duz));
  ASSERT_TRUE(z.Exit == 0 || z.Exit == 3) << z.Out << z.Err;
  const fs::path cil = Databaze("cil.sqlite", duz);
  std::vector<std::string> zpet{"idc", "--z", sklad.string(), "--do", Cil(cil, "CIL")};
  if (duz) zpet.push_back("--duz");
  const test::TProgramRun c = Spust(zpet);
  ASSERT_TRUE(c.Exit == 0 || c.Exit == 3) << c.Out << c.Err;
  const std::string err = z.Err + c.Err;
  for (const TRealSql& s : kRealySql)
    for (int p = 1; p <= porostu; ++p) {
      const double dany = kRealyNaKrajich[p - 1];
      SCOPED_TRACE(std::string(s.Sloupec) + ", porost " + std::to_string(p) + ": " + ::testing::PrintToString(dany));
      const std::optional<double> zpatky = RealDatabaze(cil, duz ? s.TabulkaDuz : s.TabulkaIdc, s.Sloupec, p);
      // The value to two decimals: a number of more digits than a double's keeps them as it is.
      const double naDesetinne = std::abs(dany) < 1e15 ? std::round(dany * 100) / 100 : dany;
      const bool jakoDany = zpatky && std::abs(*zpatky - naDesetinne) <= std::abs(naDesetinne) * 1e-15;
      if (!jakoDany)
        EXPECT_TRUE(RealPojmenovany(err, s.Sloupec, p)) << (zpatky ? ::testing::PrintToString(*zpatky) : "NULL") << "\n" << err;
    }
  for (const TRealSql& s : kCelaSql)
    for (int p = 1; p <= porostu; ++p) {
      const std::int64_t dane = kCelaNaKrajich[p - 1];
      SCOPED_TRACE(std::string(s.Sloupec) + ", porost " + std::to_string(p) + ": " + std::to_string(dane));
      const std::optional<double> zpatky = RealDatabaze(cil, duz ? s.TabulkaDuz : s.TabulkaIdc, s.Sloupec, p);
      if (!zpatky || *zpatky != static_cast<double>(dane))
        EXPECT_TRUE(RealPojmenovany(err, s.Sloupec, p)) << (zpatky ? ::testing::PrintToString(*zpatky) : "NULL") << "\n" << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Cesty, CislaSql,
                         ::testing::Values(TCestaCisel{"Idc", false}, TCestaCisel{"Duz", true}, TCestaCisel{"IdcOdbc", false, true},
                                           TCestaCisel{"DuzOdbc", true, true}),
                         [](const ::testing::TestParamInfo<TCestaCisel>& i) { return std::string(i.param.Nazev); });

// A text in an integer column of an IDC database (its columns declared without types, so that each
// text stays the text given), read by z-idc by the file and by ODBC: a sign and digits with blanks
// around them is taken exactly; hexadecimal, an exponent, a comma, letters or one digit beyond the
// column's 32 bits are named with the table, column and row, counted in the end text (the command
// ends 3) and left empty. What was taken comes back through idc as the number.
class CelaSqlTexty : public JednotkaSql, public ::testing::WithParamInterface<bool> {};

TEST_P(CelaSqlTexty, ATextInAnIntegerColumnIsTakenExactlyOrNamedAndCounted) {
  const bool odbc = GetParam();
  struct TPripad {
    const char* Text;
    std::optional<std::int64_t> Cislo;   // nullopt: named
    const char* Proc = "není celé číslo";
  };
  const std::vector<TPripad> pripady = {
      {"-5", -5},          {" 12 ", 12},        {"2147483647", 2147483647},
      {"7x", std::nullopt}, {"0x1A", std::nullopt}, {"1e3", std::nullopt}, {"1,0", std::nullopt},
      {"99999999999", std::nullopt, "je celé číslo mimo rozsah sloupce"},
      {"2147483648", std::nullopt, "je celé číslo mimo rozsah sloupce"},
  };
  // A store's stand is one character: nine stands.
  const int porostu = static_cast<int>(pripady.size());
  ASSERT_LE(porostu, 9);
  const fs::path zdroj = FHome / "texty.sqlite";
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, zdroj.string()});
    test::VytvorSchemaIDC(d, test::TTypySloupcu::Zadne);
    for (int t = 0; t < 10; ++t) d.Execute("insert into TER_TYPY (TER_TYP) values (?)", {db::TValue(std::int64_t{t})});
    test::TJednotkaIDC j;
    j.Oddeleni = {{1, 1, porostu}};
    test::ZapisJednotkuIDC(d, j);
    for (int p = 1; p <= porostu; ++p)
      d.Execute("update ETAZ set OBMYTI = ? where POR = ?",
                {db::TValue(std::string(pripady[static_cast<std::size_t>(p - 1)].Text)), db::TValue(std::to_string(p))});
    ASSERT_EQ(d.Query("select count(*) as N from ETAZ where typeof(OBMYTI) = 'text'").AsInteger(0, "N"), porostu);
  }
  const fs::path sklad = FHome / "LES" / "data";
  const test::TProgramRun z = Spust(ZIdc(Cil(zdroj, "ZDROJ", odbc), sklad, false));
  ASSERT_EQ(z.Exit, 3) << z.Out << z.Err;
  int nazvanych = 0;
  for (const TPripad& c : pripady) nazvanych += c.Cislo ? 0 : 1;
  EXPECT_NE(z.Out.find("Hodnoty přečtené jinak, než jak jsou dány: " + std::to_string(nazvanych) + " "), std::string::npos)
      << z.Out;
  const fs::path cil = Databaze("cil.sqlite", false);
  const test::TProgramRun c = Spust({"idc", "--z", sklad.string(), "--do", Cil(cil, "CIL", odbc)});
  ASSERT_EQ(c.Exit, 0) << c.Out << c.Err;
  for (int p = 1; p <= porostu; ++p) {
    const TPripad& pr = pripady[static_cast<std::size_t>(p - 1)];
    SCOPED_TRACE(std::string("\"") + pr.Text + "\", porost " + std::to_string(p));
    // The line that names the value: the table, the column, the row and the value with the reason.
    const std::string hledany = std::string("hodnota \"") + pr.Text + "\" " + pr.Proc;
    bool nazvana = false;
    for (std::size_t od = 0; od < z.Err.size();) {
      std::size_t konec = z.Err.find('\n', od);
      if (konec == std::string::npos) konec = z.Err.size();
      const std::string radek = z.Err.substr(od, konec - od);
      od = konec + 1;
      nazvana = nazvana || (radek.find("Tabulka ETAZ, sloupec OBMYTI, řádek ") != std::string::npos &&
                            radek.find("POR \"" + std::to_string(p) + "\"") != std::string::npos &&
                            radek.find(hledany) != std::string::npos);
    }
    EXPECT_EQ(nazvana, !pr.Cislo) << z.Err;
    const std::optional<double> zpet = RealDatabaze(cil, "ETAZ", "OBMYTI", p);
    if (pr.Cislo) EXPECT_EQ(zpet, std::optional<double>(static_cast<double>(*pr.Cislo)));
  }
}

INSTANTIATE_TEST_SUITE_P(Cesty, CelaSqlTexty, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "Odbc" : "Soubor"); });

// --- numbers of a VUZ 97 store

// A numeric column of a VUZ 97 store, its kind there (S a 16-bit integer, F a real), and the column of
// a VUZ 98 store that the conversion writes it into (of the same table name).
struct TCislo97 {
  const char* Tabulka;
  const char* Sloupec;
  char Druh;
  std::vector<const char*> Sloupce98;   // the first the store has
};

const TCislo97 kCisla97[] = {
    {"ETAZ.DB", "VEK", 'S', {"VEK"}},           {"ETAZ.DB", "ZAKM", 'S', {"ZAKM_ET", "ZAKM"}},
    {"ETAZ.DB", "OBMYTI", 'S', {"OBMYTI"}},     {"ETAZ.DB", "OBN_DOBA", 'S', {"OBN_DOBA"}},
    {"ETAZ.DB", "POC_OBNOVY", 'S', {"POC_OBNOVY"}}, {"ETAZ.DB", "ETAZ_PP", 'F', {"ETAZ_PP"}},
    {"DREVINA.DB", "ZAST", 'S', {"ZAST"}},      {"DREVINA.DB", "BON_A", 'S', {"BON_A"}},
    {"DREVINA.DB", "PROC_SOUS", 'S', {"PROC_SOUS"}}, {"DREVINA.DB", "VYCETNI_ZAKLADNA", 'F', {"VYCETNI_ZAKLADNA"}},
    {"PS.DB", "PRIB_VZD", 'S', {"PRIB_VZD"}},   {"PS.DB", "PSK_V", 'F', {"PSK_V"}},
    {"DREVINA.DB", "VYSKA", 'S', {"VYSKA"}},    {"DREVINA.DB", "TLOUSTKA", 'S', {"TLOUSTKA"}},
    {"BEZLESI.DB", "BZL_V", 'F', {"BZL_V"}},
};

// Every row of a VUZ 97 store holds in each column of kCisla97 the top of its kind (a 16-bit integer
// 32767, the largest finite real), then, in a second store, the bottom (-32767, the most negative
// real); vuz97 converts each into a new VUZ 98 store. Every row of the new store holds the value as
// given, or stderr names the column and its row.
TEST_F(HodnotyCisel, NumbersOfAVuz97StoreAtTheEndsOfTheirKindsComeBackOrAreNamed) {
  for (const bool horni : {true, false}) {
    SCOPED_TRACE(horni ? "horní konec" : "dolní konec");
    const std::string jmeno = horni ? "H97" : "D97";
    const fs::path data97 = FHome / jmeno / "data";
    test::WriteVuz97Store(FSession, data97, FHome / jmeno / "ZUD", test::TVuz97StoreOptions{2});
    const auto hodnota = [horni](char druh) {
      return druh == 'S' ? db::TValue(std::int64_t{horni ? 32767 : -32767})
                         : db::TValue(horni ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max());
    };
    for (const TCislo97& c : kCisla97) {
      db::TTable t(FSession);
      t.SetTableName(sys::FindNoCase(data97 / c.Tabulka).string());
      t.Open();
      for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        t.FieldByName(c.Sloupec).SetValue(hodnota(c.Druh));
        t.Post();
      }
      t.Close();
    }
    const fs::path data98 = FHome / ("LES" + jmeno) / "data";
    const test::TProgramRun b =
        Spust({"vuz97", "--z", data97.string(), "--do", data98.string(), "--odkorneno", "NE"});
    ASSERT_TRUE(b.Exit == 0 || b.Exit == 3) << b.Out << b.Err;
    for (const TCislo97& c : kCisla97) {
      SCOPED_TRACE(std::string(c.Tabulka) + " " + c.Sloupec);
      const auto t = test::paradox::ReadWithPxlib(sys::FindNoCase(data98 / c.Tabulka), sys::TCodePage::Cp1250, false);
      std::size_t i = t.Fields.size();
      for (const char* s98 : c.Sloupce98)
        for (std::size_t k = 0; i == t.Fields.size() && k < t.Fields.size(); ++k)
          if (sys::SameTextAscii(t.Fields[k].Name, s98)) i = k;
      ASSERT_LT(i, t.Fields.size());
      ASSERT_FALSE(t.Records.empty());
      const db::TValue dana = hodnota(c.Druh);
      for (const db::TRecord& r : t.Records) {
        const db::TValue& v = r[i];
        bool jakoDana = false;
        if (const auto* x = std::get_if<double>(&v)) jakoDana = *x == db::TSqlResult::AsFloat(dana);
        else if (const auto* n = std::get_if<std::int64_t>(&v)) jakoDana = static_cast<double>(*n) == db::TSqlResult::AsFloat(dana);
        if (!jakoDana) {
          const std::string sloupec = t.Fields[i].Name;
          EXPECT_NE(b.Err.find(sloupec), std::string::npos)
              << ::testing::PrintToString(db::TSqlResult::AsString(v)) << "\n" << b.Err;
          break;
        }
      }
    }
  }
}

// --- digit fields of LHP 160 records

// The lengths of the 65 fields of a record, in their order.
constexpr int kDelkyPoli[65] = {5, 1, 2, 2, 1, 2, 3, 1, 2, 3, 2, 2, 1, 1, 5, 3, 4, 3, 3, 5, 3, 2, 3,
                                3, 4, 2, 2, 2, 1, 4, 3, 5, 2, 2, 2, 2, 1, 2, 4, 5, 3, 4, 2, 4, 2, 1,
                                4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 2, 1, 2, 1, 1, 2, 2, 1};

// A digit field filled with nines, and the column of a store's table that keeps what it gives: the
// number the nines make, divided by `Delitel` (areas in hundredths of a hectare).
struct TPoleLhp {
  int Pole;
  const char* Tabulka;
  const char* Sloupec;
  double Delitel;
};

const TPoleLhp kPoleLhp[] = {
    {17, "PS.DB", "PSK_P0", 100},   {17, "PS.DB", "PSK_V", 100},     {60, "PS.DB", "PRIB_VZD", 1},
    {18, "ETAZ.DB", "VEK", 1},      {22, "ETAZ.DB", "ZAKM_ET", 1},   {17, "ETAZ.DB", "ETAZ_PP", 100},
    {24, "DREVINA.DB", "ZAST", 1},  {26, "DREVINA.DB", "VYSKA", 1},    {27, "DREVINA.DB", "TLOUSTKA", 1},
    {30, "DREVINA.DB", "ZAS_TAB_HA", 1}, {32, "DREVINA.DB", "DR_ZAS_CELK", 1},
};
// The species area of D25 is not among them: the store keeps the one computed over the storey.

// A unit whose every record (but those of a bare area, whose age stays 0) holds nines in each digit
// field of kPoleLhp, and the rotation and regeneration period of D20 at their largest (999 and 99),
// loaded by lhp160 into a new store: every row of the store keeps the number of nines the field
// holds, or stderr names it.
TEST_F(HodnotyCisel, FullDigitFieldsOfLhp160RecordsComeIntoTheStoreAsGiven) {
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", {.Stands = 6});
  int zacatky[65] = {};
  for (int i = 1; i < 65; ++i) zacatky[i] = zacatky[i - 1] + kDelkyPoli[i - 1];
  std::vector<int> pole = {20};
  for (const TPoleLhp& p : kPoleLhp) pole.push_back(p.Pole);
  for (const std::string& f : lhp.Files) {
    const fs::path soubor = FHome / "vety" / f;
    std::string bajty = test::ReadBytes(soubor);
    for (std::size_t od = 0; od + 160 <= bajty.size(); od = bajty.find("\r\n", od) + 2) {
      const bool holina = bajty.compare(od + static_cast<std::size_t>(zacatky[17]), 3, "  0") == 0 ||
                          bajty.compare(od + static_cast<std::size_t>(zacatky[17]), 3, "000") == 0;
      for (const int n : pole)
        if (!(holina && n == 18))
          bajty.replace(od + static_cast<std::size_t>(zacatky[n - 1]), static_cast<std::size_t>(kDelkyPoli[n - 1]),
                        static_cast<std::size_t>(kDelkyPoli[n - 1]), '9');
    }
    test::WriteBytes(soubor, bajty);
  }
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  const fs::path data = FHome / "LHP" / "data";
  args.insert(args.end(), {"--do", data.string()});
  const test::TProgramRun b = Spust(args);
  ASSERT_TRUE(b.Exit == 0 || b.Exit == 3) << b.Out << b.Err;
  std::vector<TPoleLhp> sloupce(std::begin(kPoleLhp), std::end(kPoleLhp));
  sloupce.push_back({20, "ETAZ.DB", "OBMYTI", 1});
  sloupce.push_back({20, "ETAZ.DB", "OBN_DOBA", 1});
  for (const TPoleLhp& p : sloupce) {
    SCOPED_TRACE(std::string(p.Tabulka) + " " + p.Sloupec);
    const auto t = test::paradox::ReadWithPxlib(sys::FindNoCase(data / p.Tabulka), sys::TCodePage::Cp1250, false);
    std::size_t i = 0, vek = t.Fields.size();
    for (std::size_t k = 0; k < t.Fields.size(); ++k) {
      if (sys::SameTextAscii(t.Fields[k].Name, p.Sloupec)) i = k;
      if (sys::SameTextAscii(t.Fields[k].Name, "VEK")) vek = k;
    }
    ASSERT_TRUE(sys::SameTextAscii(t.Fields.at(i).Name, p.Sloupec));
    double dana = std::pow(10.0, kDelkyPoli[p.Pole - 1]) - 1;
    if (std::string_view(p.Sloupec) == "OBMYTI") dana = 999;
    if (std::string_view(p.Sloupec) == "OBN_DOBA") dana = 99;
    dana /= p.Delitel;
    int radku = 0;
    for (const db::TRecord& r : t.Records) {
      // A bare area's storey keeps its age 0.
      if (vek < t.Fields.size() && db::TSqlResult::AsFloat(r[vek]) == 0) continue;
      ++radku;
      const double v = db::TSqlResult::AsFloat(r[i]);
      if (std::abs(v - dana) > 1e-9)
        EXPECT_NE(b.Err.find(p.Sloupec), std::string::npos) << v << " for " << dana << "\n" << b.Err;
    }
    EXPECT_GT(radku, 0);
  }
}

// Digit fields of LHP 160 records holding more than digits (a minus sign, a letter, a letter O for a
// nought) or a blank inside their digits (a share "5 0", an area "12 3", an age "1 6"), each in a record
// of its own, given as a record file and as a dBase table of text fields another program wrote from the
// same records: lhp160 reads the unit from either, names each value with its file, its line and its
// field and the number taken, counts them in its end text and ends with status 3; no such value loses
// its sign or its letters, nor are its digits joined, without a word. Blanks that pad a field at either
// end are the record's form: such a value is not named.
TEST_F(HodnotyCisel, AnLhp160DigitFieldWithOtherCharactersOrABlankInsideIsNamed) {
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", {.Stands = 40});
  constexpr const char* kJine = "nese vedle číslic i jiné znaky, sloupec drží jen číslice; převzato je ";
  constexpr const char* kMezera = "má mezeru uvnitř čísla, jeho znaky jsou spojeny; převzato je ";
  struct TPripad {
    int Pole;
    const char* Text;
    std::string Jmenovan;   // how the value is named, "" for not at all
  };
  // The main felling's area, an age, a height, a share and a stand group's area.
  const TPripad pripady[] = {
      {39, "-100", kJine + std::string("100.")}, {18, "-5 ", kJine + std::string("5.")},
      {18, "1a0", kJine + std::string("10.")},   {26, "1O", kJine + std::string("1.")},
      {24, "-50", kJine + std::string("50.")},   {17, "-123", kJine + std::string("123.")},
      {24, "5 0", kMezera + std::string("50.")}, {17, "12 3", kMezera + std::string("123.")},
      {18, "1 6", kMezera + std::string("16.")}, {18, " 16", ""},
      {17, "123 ", ""},                          {24, " 7 ", ""},
  };
  const fs::path soubor = FHome / "vety" / lhp.Files.at(0);
  std::string bajty = test::ReadBytes(soubor);
  std::vector<std::string> radky;
  for (std::size_t od = 0; od < bajty.size();) {
    std::size_t konec = bajty.find("\r\n", od);
    if (konec == std::string::npos) konec = bajty.size();
    radky.push_back(bajty.substr(od, konec - od));
    od = konec + 2;
  }
  // Each case in a record with species that begins its storey, where every field of a case is read
  // (the first file's records come first in the summary).
  std::vector<std::size_t> radkyPripadu;
  for (std::size_t k = 0, i = 0; i < std::size(pripady) && k < radky.size() && k < lhp.Records.size(); ++k) {
    std::vector<std::string> pole = test::Lhp160Fields(radky[k]);
    const std::vector<std::string> predchozi = k > 0 ? test::Lhp160Fields(radky[k - 1]) : std::vector<std::string>(65);
    const bool novaEtaz = pole[6] != predchozi[6] || pole[7] != predchozi[7] || pole[15] != predchozi[15];
    if (lhp.Records[k].Bare || !novaEtaz) continue;
    std::map<int, std::string> texty;
    for (int n = 1; n <= 65; ++n) texty[n] = pole.at(static_cast<std::size_t>(n - 1));
    texty[pripady[i].Pole] = pripady[i].Text;
    radky[k] = test::Lhp160Line(texty);
    radkyPripadu.push_back(k);
    ++i;
  }
  ASSERT_EQ(radkyPripadu.size(), std::size(pripady));
  std::string nove;
  for (const std::string& r : radky) nove += r + "\r\n";
  test::WriteBytes(soubor, nove);
  // The same records as a dBase table of text fields of the records' widths (code page 852).
  const fs::path dbf = FHome / "dbf" / "VETY.DBF";
  {
    std::vector<std::vector<std::string>> bunky;
    for (const std::string& r : radky) {
      std::vector<std::string> pole = test::Lhp160Fields(r);
      for (std::string& p : pole) p = sys::FromUtf8(sys::ToUtf8(p, sys::TCodePage::Cp1250), sys::TCodePage::Cp852);
      bunky.push_back(std::move(pole));
    }
    std::vector<test::TDbfColumn> sloupce;
    for (int n = 1; n <= 65; ++n) sloupce.push_back({"D" + std::to_string(n), 'C', kDelkyPoli[n - 1]});
    fs::create_directories(dbf.parent_path());
    test::WriteDbaseTable(dbf, sloupce, bunky, 0x64);
  }
  struct TZdroj {
    std::vector<std::string> Soubory;
    fs::path Jmenovany;   // the file the lines name
    bool DBase;
  };
  std::vector<std::string> vetyArgs;
  for (const std::string& f : lhp.Files) vetyArgs.push_back((FHome / "vety" / f).string());
  for (const TZdroj& z : {TZdroj{vetyArgs, soubor, false}, TZdroj{{dbf.string()}, dbf, true}}) {
    SCOPED_TRACE(z.Jmenovany.string());
    std::vector<std::string> args = {"lhp160"};
    for (const std::string& f : z.Soubory) args.insert(args.end(), {"--z", f});
    const fs::path data = FHome / (z.DBase ? "DBF" : "LHP") / "data";
    args.insert(args.end(), {"--do", data.string()});
    const test::TProgramRun b = Spust(args);
    ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
    EXPECT_NE(b.Out.find("Hodnoty přečtené jinak, než jak jsou dány: "), std::string::npos) << b.Out;
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
      const TPripad& p = pripady[i];
      SCOPED_TRACE("D" + std::to_string(p.Pole) + " \"" + p.Text + "\"");
      // The record holds the field padded to its width; a text field of dBase without its blanks on the right.
      std::string pole = p.Text;
      pole.resize(static_cast<std::size_t>(kDelkyPoli[p.Pole - 1]), ' ');
      if (z.DBase) pole.erase(pole.find_last_not_of(' ') + 1);
      const std::string radek = "Soubor \"" + z.Jmenovany.string() + "\", řádek " + std::to_string(radkyPripadu[i] + 1) +
                                ": pole D" + std::to_string(p.Pole) + ", hodnota \"" + pole + "\" ";
      if (p.Jmenovan.empty()) EXPECT_EQ(b.Err.find(radek), std::string::npos) << b.Err;
      else EXPECT_NE(b.Err.find(radek + p.Jmenovan), std::string::npos) << radek << "\n" << b.Err;
    }
  }
}

// A blank inside a number of an LHP 160 unit given as a dBase table whose number fields another program
// wrote as numbers (N): a share "5 0", a stand group's area "12 3" and an age "1 6" are taken with their
// characters joined, as the same records in a record file and in text fields are, each named with the
// table, its record, the field and the number taken, and counted; the load ends with status 3 and the
// store holds what the record file gives it. A number without a blank inside is not named.
TEST_F(HodnotyCisel, AnLhp160DbaseNumberFieldWithABlankInsideIsTakenAsTheRecordFileGivesIt) {
  struct TPripad {
    int Pole;
    const char* Text;
    const char* Prevzato;   // "" for not named
  };
  const TPripad pripady[] = {{24, "5 0", "50"}, {17, "12 3", "123"}, {18, "1 6", "16"}, {24, " 60", ""}, {17, "0345", ""}};
  std::vector<std::string> vety;
  for (std::size_t i = 0; i < std::size(pripady); ++i) {
    std::string odd = std::to_string(i + 1);
    odd.insert(0, 3 - odd.size(), ' ');
    vety.push_back(test::Lhp160LineOver({{7, odd}, {pripady[i].Pole, pripady[i].Text}}));
  }
  const std::array<fs::path, 2> soubory =
      test::WriteLhp160RecordsBothWays(FHome / "vety", vety, {{17, 'N'}, {18, 'N'}, {24, 'N'}, {25, 'N'}, {32, 'N'}});
  const fs::path& dbf = soubory[1];
  std::map<std::string, std::vector<std::map<std::string, std::string>>> sklady[2];
  int k = 0;
  for (const fs::path& zdroj : soubory) {
    SCOPED_TRACE(zdroj.string());
    const bool dbase = zdroj == dbf;
    const fs::path data = FHome / (dbase ? "DBF" : "VETY") / "data";
    const test::TProgramRun b = Spust({"lhp160", "--z", zdroj.string(), "--do", data.string()});
    ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
    EXPECT_NE(b.Out.find("Hodnoty přečtené jinak, než jak jsou dány: 3 "), std::string::npos) << b.Out;
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
      const TPripad& p = pripady[i];
      SCOPED_TRACE("D" + std::to_string(p.Pole) + " \"" + p.Text + "\"");
      const std::string pole = "D" + std::to_string(p.Pole);
      std::string hodnota = p.Text;
      if (dbase) hodnota = hodnota.substr(hodnota.find_first_not_of(' '));
      const std::string radek = "Soubor \"" + zdroj.string() + "\", řádek " + std::to_string(i + 1) + ": " +
                                (dbase ? "Sloupec \"" + pole + "\": hodnota" : "pole " + pole + ", hodnota") + " \"" +
                                hodnota + "\" ";
      if (*p.Prevzato == 0) EXPECT_EQ(b.Err.find(radek), std::string::npos) << b.Err;
      else
        EXPECT_NE(b.Err.find(radek + "má mezeru uvnitř čísla, jeho znaky jsou spojeny; převzato je " + p.Prevzato + "."),
                  std::string::npos)
            << radek << "\n" << b.Err;
    }
    for (const char* tabulka : {"PS.DB", "ETAZ.DB", "DREVINA.DB"})
      sklady[k][tabulka] = test::paradox::RowsByName(sys::FindNoCase(data / tabulka));
    ++k;
  }
  for (const char* tabulka : {"PS.DB", "ETAZ.DB", "DREVINA.DB"}) EXPECT_EQ(sklady[0][tabulka], sklady[1][tabulka]) << tabulka;
  const auto ma = [&](const char* tabulka, const char* sloupec, const std::string& hodnota) {
    const auto& r = sklady[1][tabulka];
    return std::any_of(r.begin(), r.end(), [&](const auto& radek) { return radek.at(sloupec) == hodnota; });
  };
  EXPECT_TRUE(ma("DREVINA.DB", "ZAST", "50"));
  EXPECT_TRUE(ma("ETAZ.DB", "VEK", "16"));
}

}  // namespace
}  // namespace dozizi::app
