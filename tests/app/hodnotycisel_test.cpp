// Numbers at the ends of their range on the routes of the command line, run as planners run the
// program: every numeric column an exchange folder gives a store, at the ends of what the standard's
// number forms and the store's columns hold and one step beyond, imported and exported again; every
// value comes back as given (a real to the two decimals the standard writes), or is named with its
// file, column and row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

// An exchange data file as its lines give it: the column names and the rows' values.
struct TSouborVymeny {
  std::vector<std::string> Hlava;   // the separator lines, the column count
  std::vector<std::string> Sloupce;
  std::vector<std::vector<std::string>> Radky;

  std::size_t Index(const std::string& sloupec) const {
    return static_cast<std::size_t>(std::find(Sloupce.begin(), Sloupce.end(), sloupec) - Sloupce.begin());
  }
};

TSouborVymeny CtiSouborVymeny(const fs::path& soubor) {
  const std::string bajty = test::ReadBytes(soubor);
  std::vector<std::string> radky;
  for (std::size_t od = 0, konec; od < bajty.size(); od = konec + 2) {
    konec = bajty.find("\r\n", od);
    if (konec == std::string::npos) konec = bajty.size();
    radky.push_back(bajty.substr(od, konec - od));
  }
  TSouborVymeny s;
  if (radky.size() < 4) return s;
  s.Hlava.assign(radky.begin(), radky.begin() + 3);
  const std::size_t sloupcu = std::stoul(radky[2]);
  s.Sloupce.assign(radky.begin() + 3, radky.begin() + 3 + static_cast<std::ptrdiff_t>(sloupcu));
  for (std::size_t i = 4 + sloupcu; i < radky.size(); ++i) {
    std::vector<std::string> hodnoty;
    for (std::size_t od = 0;;) {
      const std::size_t konec = radky[i].find('@', od);
      hodnoty.push_back(radky[i].substr(od, konec == std::string::npos ? std::string::npos : konec - od));
      if (konec == std::string::npos) break;
      od = konec + 1;
    }
    s.Radky.push_back(std::move(hodnoty));
  }
  return s;
}

void PisSouborVymeny(const fs::path& soubor, const TSouborVymeny& s) {
  std::string out;
  for (const std::string& r : s.Hlava) out += r + "\r\n";
  for (const std::string& r : s.Sloupce) out += r + "\r\n";
  out += std::to_string(s.Radky.size()) + "\r\n";
  for (const auto& r : s.Radky) {
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "@" : "") + r[i];
    out += "\r\n";
  }
  test::WriteBytes(soubor, out);
}

// The stand a row belongs to, as ODD, DIL and POR name it.
std::string PorostRadku(const TSouborVymeny& s, const std::vector<std::string>& radek) {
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
// 32 bits the store's columns hold; digits alone where the importer reads nothing else, and a minus
// sign such a column has no place for.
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

  test::TTestFolder FHome;
  db::TSession FSession;
};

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
  const fs::path slozka = FHome / "ishul";
  test::WriteExchangeFolder(slozka, {.Stands = 220, .Edition = 2000});
  test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
  std::map<std::string, TSouborVymeny> soubory;
  for (const char* s : {"PP.FST", "BZL.FST", "JP.FST"}) soubory[s] = CtiSouborVymeny(slozka / s);
  // The stands of each file in the order of its rows, each taken by one case at most.
  std::map<std::string, std::vector<std::string>> porosty;
  for (const auto& [jmeno, s] : soubory)
    for (const auto& r : s.Radky)
      if (porosty[jmeno].empty() || porosty[jmeno].back() != PorostRadku(s, r)) porosty[jmeno].push_back(PorostRadku(s, r));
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
  for (const auto& [jmeno, s] : soubory) PisSouborVymeny(slozka / jmeno, s);

  const fs::path data = FHome / "LES" / "data";
  const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
  // A felling area below nought has no place in the store: values left out, counted in the end text.
  ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
  EXPECT_NE(b.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: "), std::string::npos) << b.Out;
  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", data.string(), "--do", vymena.string(), "--vydani", "2000"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  const std::string err = b.Err + e.Err;
  std::map<std::string, TSouborVymeny> zpet;
  for (const char* s : {"PP.FST", "BZL.FST", "JP.FST"}) zpet[s] = CtiSouborVymeny(vymena / s);
  for (const TPripadCisla& p : pripady) {
    const TSloupecVymeny& c = *p.Sloupec;
    SCOPED_TRACE(std::string(c.Soubor) + " " + c.Sloupec + " " + p.Hodnota + ", porost " + p.Porost);
    const TSouborVymeny& s = zpet[c.Soubor];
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

}  // namespace
}  // namespace dozizi::app
