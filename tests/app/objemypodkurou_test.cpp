// Volumes under bark on the command line, as planners run it: an edition-2000 folder holds its volumes
// under bark. Imported into a VUZ 98 store, exported again in edition 2000 (twice round), exported in
// edition 1998 and summed into the summary tables, every volume is the folder's under bark and with
// bark where the edition or table holds volumes with bark. The expected volumes with bark are computed
// here from the bark factors (0.90909 for conifers, 0.86956 for broadleaves, rounded half to even).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "common/slozkanastaveni.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/exchange_export_testutil.h"
#include "platform/db/session.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
using forestunit::exchange::testutil::CtiData;
using forestunit::exchange::testutil::TDataSoubor;

// The volume with bark of a volume under bark of the species.
int SKurou(int bezKury, const std::string& druh) {
  const bool jehlican = druh == "SM" || druh == "JD" || druh == "BO";
  return static_cast<int>(std::nearbyint(bezKury / (jehlican ? 0.90909 : 0.86956)));
}

// A part of a storey's designation as the folder and the tables may write it: without blanks, lower case.
std::string Klic(const std::string& s) { return sys::Lower(common::BezMezer(s)); }

const char* const kObjemy[] = {"DR_ZAS_CEL", "DR_ZAS_HA", "DR_TV", "DR_TO"};

class ObjemyPodKurou : public ::testing::Test {
 protected:
  void SetUp() override {
    common::DoplnSlozkuNastaveni(FSession, FHome.Path());
    test::WriteExchangeFolder(FSlozka, {.Stands = 30, .Edition = 2000, .StandsPerCompartment = 6, .VariedVolumes = true});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FSlozka, forestunit::exchange::VydaniStandardu99());
    fs::create_directories(FHome / "LES" / "ZUD");
    test::WriteExportItemLists(FSlozka, FHome / "vuz.ini", FHome / "LES" / "ZUD" / "ZUD.INI");
    FVstup = CtiData(FSlozka / "PP.FST");
  }

  void Spust(const std::vector<std::string>& args) {
    const test::TProgramRun b = test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), args);
    ASSERT_EQ(b.Exit, 0) << args.front() << "\n" << b.Out << b.Err;
  }
  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  // The data file's volumes row for row against the folder's: unchanged, or with bark.
  void SrovnejObjemy(const fs::path& soubor, bool sKurou) {
    SCOPED_TRACE(soubor.string());
    const TDataSoubor d = CtiData(soubor);
    ASSERT_EQ(d.Radky.size(), FVstup.Radky.size());
    int nenulovych = 0;
    for (std::size_t r = 0; r < d.Radky.size(); ++r) {
      const std::string druh = FVstup.Radky[r].at("DR_ZKR");
      ASSERT_EQ(d.Radky[r].at("DR_ZKR"), druh);
      for (const char* sloupec : kObjemy) {
        const int puvodni = std::stoi(FVstup.Radky[r].at(sloupec));
        nenulovych += puvodni != 0;
        const int cekano = sKurou ? SKurou(puvodni, druh) : puvodni;
        EXPECT_EQ(d.Radky[r].at(sloupec), std::to_string(cekano)) << "row " << r + 1 << " " << druh << " " << sloupec;
      }
    }
    EXPECT_GT(nenulovych, 100);
  }

  test::TTestFolder FHome;
  db::TSession FSession;
  fs::path FSlozka = FHome / "ishul2000";
  TDataSoubor FVstup;
};

TEST_F(ObjemyPodKurou, TwoRoundTripsThroughTheStoreGiveTheFoldersVolumesBack) {
  Spust({"import", "--z", FSlozka.string(), "--do", Cesta("LES/data")});
  if (HasFatalFailure()) return;

  // The store keeps the folder's volumes as they were given, and says on every species row that they
  // are under bark (a remainder that is not 0).
  const auto drevina = test::paradox::ReadWithPxlib(sys::FindNoCase(FHome / "LES" / "data" / "DREVINA.DB"),
                                                   sys::TCodePage::Cp1250, false);
  ASSERT_EQ(drevina.Records.size(), FVstup.Radky.size());
  int stav = -1, celkem = -1;
  for (std::size_t i = 0; i < drevina.Fields.size(); ++i) {
    if (sys::SameTextAscii(drevina.Fields[i].Name, "STAV_ZPRAC")) stav = static_cast<int>(i);
    if (sys::SameTextAscii(drevina.Fields[i].Name, "DR_ZAS_CELK")) celkem = static_cast<int>(i);
  }
  ASSERT_GE(stav, 0);
  ASSERT_GE(celkem, 0);
  std::multiset<std::int64_t> ulozene, dane;
  for (const auto& zaznam : drevina.Records) {
    const auto* text = std::get_if<std::string>(&zaznam[static_cast<std::size_t>(stav)]);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(common::NaCeleCislo(*text), 0) << *text;
    ulozene.insert(std::get<std::int64_t>(zaznam[static_cast<std::size_t>(celkem)]));
  }
  for (const auto& r : FVstup.Radky) dane.insert(std::stoi(r.at("DR_ZAS_CEL")));
  EXPECT_EQ(ulozene, dane);

  Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("export1"), "--vydani", "2000"});
  if (HasFatalFailure()) return;
  SrovnejObjemy(FHome / "export1" / "PP.FST", false);

  Spust({"import", "--z", Cesta("export1"), "--do", Cesta("LES2/data")});
  if (HasFatalFailure()) return;
  Spust({"export", "--z", Cesta("LES2/data"), "--do", Cesta("export2"), "--vydani", "2000"});
  if (HasFatalFailure()) return;
  SrovnejObjemy(FHome / "export2" / "PP.FST", false);
}

TEST_F(ObjemyPodKurou, AnEdition1998ExportAndTheSummaryTablesHoldTheVolumesWithBark) {
  Spust({"import", "--z", FSlozka.string(), "--do", Cesta("LES/data")});
  if (HasFatalFailure()) return;
  Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("export98"), "--vydani", "1998"});
  if (HasFatalFailure()) return;
  SrovnejObjemy(FHome / "export98" / "PP.FST", true);

  Spust({"souhrny", "--z", Cesta("LES/data")});
  if (HasFatalFailure()) return;
  // The thinning tasks: each storey with thinning volumes, its stock and thinning volume with bark.
  std::map<std::tuple<std::string, std::string, std::string, std::string, std::string>, std::pair<int, int>> cekano;
  for (const auto& r : FVstup.Radky) {
    auto& c = cekano[{Klic(r.at("ODD")), Klic(r.at("DIL")), Klic(r.at("POR")), Klic(r.at("PSK")), Klic(r.at("ETAZ"))}];
    c.first += SKurou(std::stoi(r.at("DR_ZAS_CEL")), r.at("DR_ZKR"));
    c.second += SKurou(std::stoi(r.at("DR_TV")), r.at("DR_ZKR"));
  }
  const fs::path vypocty = FHome / "LES" / "data" / "vypocty";
  const auto ukoly = test::paradox::ReadWithPxlib(sys::FindNoCase(vypocty / "UkTV.db"), sys::TCodePage::Cp1250, false);
  std::map<std::string, std::size_t> sloupec;
  for (std::size_t i = 0; i < ukoly.Fields.size(); ++i) sloupec[sys::UpperAscii(ukoly.Fields[i].Name)] = i;
  const auto text = [&](const db::TRecord& z, const char* jmeno) {
    const db::TValue& v = z.at(sloupec.at(jmeno));
    if (const auto* s = std::get_if<std::string>(&v)) return common::Trimmed(*s);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(static_cast<std::int64_t>(*d));
    return std::string();
  };
  ASSERT_GT(ukoly.Records.size(), 3u);
  for (const db::TRecord& z : ukoly.Records) {
    const auto klic = std::make_tuple(Klic(text(z, "ODD")), Klic(text(z, "DIL")), Klic(text(z, "POR")),
                                      Klic(text(z, "PSK")), Klic(text(z, "ETAZ")));
    const auto it = cekano.find(klic);
    ASSERT_NE(it, cekano.end()) << text(z, "ODD") << text(z, "DIL") << text(z, "POR") << " [" << text(z, "PSK") << "] ["
                                << text(z, "ETAZ") << "] first of the folder: " << std::get<3>(cekano.begin()->first) << "|"
                                << std::get<4>(cekano.begin()->first);
    EXPECT_EQ(text(z, "ZAS_CEL"), std::to_string(it->second.first)) << text(z, "ODD") << " " << text(z, "PSK");
    EXPECT_EQ(text(z, "OBJEM_TEZ"), std::to_string(it->second.second)) << text(z, "ODD") << " " << text(z, "PSK");
  }
  // The increments are those with bark, as the table says of each row.
  const auto prirusty = test::paradox::ReadWithPxlib(sys::FindNoCase(vypocty / "Prirusty.db"), sys::TCodePage::Cp1250, false);
  ASSERT_FALSE(prirusty.Records.empty());
  std::size_t bezKury = prirusty.Fields.size();
  for (std::size_t i = 0; i < prirusty.Fields.size(); ++i)
    if (sys::SameTextAscii(prirusty.Fields[i].Name, "Bez_Kury")) bezKury = i;
  ASSERT_LT(bezKury, prirusty.Fields.size());
  for (const db::TRecord& z : prirusty.Records) EXPECT_EQ(std::get<std::string>(z[bezKury]), "NE");
}

}  // namespace
}  // namespace dozizi::app
