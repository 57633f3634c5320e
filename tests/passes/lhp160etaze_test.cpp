// LHP 160 record files of a folder with a "." in its name into VUZ 98, the stand groups of each
// subcompartment merged as a GIS table P0110 lists them: one search for the table, for the first
// compartment; the table tried serves all compartments, also when the first one is not in it.
#include "passes/lhp160etaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "passes/prevodyzdroju.h"
#include "passes/topolnacti.h"
#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "stores/store.h"
#include "support/lhp160unit.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::lhp160etaze_test {

namespace fs = std::filesystem;

// A destination that keeps, per compartment written, each stand's groups with their storey counts:
// "odd/dil/por" -> "psk:storeys;...".
class TCilEtazi final : public stores::TZdrojDat {
 public:
  std::map<std::string, std::string> Porosty;
  int Vyprazdneni = 0, Hlavicky = 0, Commity = 0;

  std::string Umisteni() const override { return "cíl"; }
  stores::TRezimOtevreni Rezim() const override { return stores::TRezimOtevreni::Zapis; }
  void NactiHlavicku(model::TLHC&) override {}
  void UlozHlavicku(model::TLHC&) override { ++Hlavicky; }
  void NactiCiselniky(model::TLHC&) override {}
  void UlozCiselniky(model::TLHC&, const stores::TCiselnikyZapisu&) override {}
  void NaZacatekOddeleni() override {}
  bool NactiDalsiOddeleni(model::TLHC&) override { return false; }
  bool NactiOddeleniDleCisla(model::TLHC&, std::string_view) override { return false; }
  std::vector<std::string> SeznamCiselOddeleni() override { return {}; }
  void PridejOddeleni(model::TOddeleni& o) override {
    for (int i = 0; i < o.GetDilecMN()->GetCount(); ++i) {
      model::TDilec* d = o.GetIDilec(i);
      for (int j = 0; j < d->GetPorostMN()->GetCount(); ++j) {
        model::TPorost* p = d->GetIPorost(j);
        std::string skupiny;
        for (int k = 0; k < p->GetPorostniSkupinaMN()->GetCount(); ++k) {
          auto* s = static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->Get(k));
          skupiny += common::BezMezer(s->GetPSK()) + ":" + std::to_string(s->GetEtazMN()->GetCount()) + ";";
        }
        Porosty[std::to_string(o.GetODD()) + "/" + d->GetDIL() + "/" + p->GetPOR()] = skupiny;
      }
    }
  }
  bool UlozZnovuOddeleni(model::TOddeleni&) override { return false; }
  bool SmazOddeleni(model::TOddeleni&) override { return false; }
  bool MaOddeleni(std::string_view) override { return false; }
  bool SmazOddeleniDleCisla(std::string_view) override { return false; }
  bool SmazVse(bool) override {
    ++Vyprazdneni;
    return true;
  }
  void Commit() override { ++Commity; }
  void Rollback() override { Porosty.clear(); }
  void Close() override {}
};

class LHP160aEtaze : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepinaceTopolu() = {};
    common::ForgetAnswersForAll();
    fs::create_directories(FSlozka);
    test::TLhp160UnitOptions o;
    o.Stands = 12;
    o.StandsPerCompartment = 4;
    FObsah = test::WriteLhp160Unit(FSlozka, o);
    for (const std::string& s : FObsah.Files) FSoubory.push_back((FSlozka / s).string());
  }
  void TearDown() override {
    PrepinaceTopolu() = {};
    common::ForgetAnswersForAll();
  }
  // A P0110 table whose rows name, for a compartment and subcompartment, the groups merged.
  fs::path P0110(const std::vector<std::pair<int, std::string>>& sloucene) {
    std::vector<db::TFieldDef> pole = {{"ODDELENI", db::TFieldType::Long, 0}};
    for (const char* s : {"DILEC", "POROST", "SKUPINA", "PLOCHA", "CISLO"}) pole.push_back({s, db::TFieldType::Alpha, 20});
    std::vector<std::vector<db::TValue>> radky;
    for (const auto& [odd, dil] : sloucene)
      radky.push_back({db::TValue{static_cast<std::int64_t>(odd)}, db::TValue{dil}, db::TValue{std::string("1")},
                       db::TValue{std::string("1/3")}, db::TValue{std::string("2.5")}, db::TValue{std::string("7")}});
    const fs::path cesta = FProgram / "gis.2004" / "P0110.DBF";
    test::WriteTable(FSession, cesta, pole, 0, radky);
    return cesta;
  }
  // The stands as the plain load builds them.
  std::map<std::string, std::string> BezSlouceni() {
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek;
    TCilEtazi cil;
    EXPECT_TRUE(NactiLHP160(celek, FSoubory, TCilLHP160::Vuz98, cil).Uspech);
    return cil.Porosty;
  }
  // The stand `a` of a subcompartment with its two groups merged into one, which holds the storeys of
  // both: "?:n+m;" (the merged group's mark is composed from its storeys).
  static std::string Slouceny(const std::string& skupiny) {
    const std::size_t a = skupiny.find(':'), b = skupiny.find(';'), c = skupiny.find(':', b), d = skupiny.find(';', c);
    return "?:" +
           std::to_string(std::stoi(skupiny.substr(a + 1, b - a - 1)) + std::stoi(skupiny.substr(c + 1, d - c - 1))) +
           ";";
  }
  // The stands written, the mark of each merged group ("?" in `cekam`) left out of the comparison.
  static void PorovnejPorosty(const std::map<std::string, std::string>& porosty,
                              const std::map<std::string, std::string>& cekam) {
    std::map<std::string, std::string> videno = porosty;
    for (const auto& [porost, skupiny] : cekam)
      if (skupiny.rfind("?:", 0) == 0 && videno.count(porost)) {
        std::string& v = videno[porost];
        const std::size_t dvojtecka = v.find(':');
        if (dvojtecka != std::string::npos && v.find(';') == v.size() - 1) v = "?" + v.substr(dvojtecka);
      }
    EXPECT_EQ(videno, cekam);
  }

  test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FSlozka = FProgram / "plan.2004";
  test::TLhp160UnitSummary FObsah;
  std::vector<std::string> FSoubory;
};

TEST_F(LHP160aEtaze, GroupsAreMergedAsTheTableOfTheFirstCompartmentLists) {
  ASSERT_EQ(FObsah.Compartments, (std::vector<std::int32_t>{2, 5, 8}));
  ASSERT_EQ(FSoubory.size(), 2u);
  const std::map<std::string, std::string> pred = BezSlouceni();
  ASSERT_EQ(pred.at("2/a/a").substr(0, 2), "1:");
  ASSERT_EQ(std::count(pred.at("2/a/a").begin(), pred.at("2/a/a").end(), ';'), 2) << pred.at("2/a/a");
  const fs::path tabulka = P0110({{2, "a"}, {8, "b"}});
  test::TScriptedUi ui;
  ui.ExpectFile("Vyhledej P0110.DBF ve které je oddělení 2 .", tabulka.string());
  forestunit::TLesniCelek celek;
  TCilEtazi cil;
  const TVysledekPrikazu v = PrenesLHP160aEtazedoVuz98(celek, FSoubory, cil);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(ui.AllAnswered()) << "one search for all compartments of both files";
  EXPECT_EQ(cil.Vyprazdneni, 1);
  EXPECT_EQ(cil.Hlavicky, 2);
  std::map<std::string, std::string> cekam = pred;
  cekam["2/a/a"] = Slouceny(pred.at("2/a/a"));
  cekam["8/b/a"] = Slouceny(pred.at("8/b/a"));
  PorovnejPorosty(cil.Porosty, cekam);
}

TEST_F(LHP160aEtaze, AFirstCompartmentMissingInTheTableStillLeavesItTheSourceOfTheOthers) {
  const std::map<std::string, std::string> pred = BezSlouceni();
  const fs::path tabulka = P0110({{8, "a"}});
  test::TScriptedUi ui;
  // The unit list is missing (said once for the load, not for each file's header); the first
  // compartment is not in the table.
  ui.ExpectMessage("z číselníku LHC")
      .ExpectFile("Vyhledej P0110.DBF ve které je oddělení 2 .", tabulka.string())
      .ExpectMessage("Oddělení \"2\" neni v P0110.");
  forestunit::TLesniCelek celek;
  TCilEtazi cil;
  const TVysledekPrikazu v = PrenesLHP160aEtazedoVuz98(celek, FSoubory, cil);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  std::map<std::string, std::string> cekam = pred;
  cekam["8/a/a"] = Slouceny(pred.at("8/a/a"));
  EXPECT_EQ(std::count(ui.Messages().begin(), ui.Messages().end(),
                       "Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"),
            1);
  PorovnejPorosty(cil.Porosty, cekam);
}

}  // namespace dozizi::app::lhp160etaze_test
