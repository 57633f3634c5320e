// Tests of the loaders that fill code-list sets and owners from exchange-standard files.
#include <gtest/gtest.h>

#include <string>

#include "forestunit/exchange/prenasecciselnik.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/zudwin.h"
#include "support/exchangefolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::exchange {
namespace {

// Loads exchange-standard files into code-list sets and owner sets, then compares the elements
// with known values. Most tests write a sample folder, pass one file of it to a loader together
// with an empty target, and read the target back by index. The loader reports rows to the target
// through NovyPrvek, so a target need not be a set. The last test covers the folder choice that is
// kept between calls.
class ExchangeLoaders : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so files and the ini written by one test
  // are not shared through this member.
  test::TTestFolder FFolder;
};

TEST_F(ExchangeLoaders, Cis051FillsTheManagementSetsWithLettersDecoded) {
  const auto folder = FFolder / "ishul";
  test::WriteExchangeFolder(folder, {.Stands = 5, .Edition = 2000});
  model::TCisHsMN mn;
  NactiMnozinuZCiselnikuStandardu(folder / "Cis_051.FST", mn);   // the name as the importer spells it
  // ASSERT rather than EXPECT: a wrong count ends the test here, before Get(0) and Get(4) rely on
  // five elements.
  ASSERT_EQ(mn.GetCount(), 5);
  auto* prvni = dynamic_cast<model::TCisHs*>(mn.Get(0));
  ASSERT_NE(prvni, nullptr);
  EXPECT_EQ(prvni->GetName(), "CiHS 1");   // named after the row number
  EXPECT_EQ(prvni->FCISLO_HS, 21);
  EXPECT_EQ(prvni->FNAZEV_HS, "Kyselá stanoviště 21");
  EXPECT_EQ(prvni->FOBMYTI, 100);
  EXPECT_EQ(prvni->FOBN_DOBA, 30);
  // Rows keep file order: the first holds 21, so the fifth, at index 4, holds 25.
  EXPECT_EQ(dynamic_cast<model::TCisHs*>(mn.Get(4))->FCISLO_HS, 25);
}

TEST_F(ExchangeLoaders, UnitCodeListsFillTheirSets) {
  const auto folder = FFolder / "ishul";
  test::WriteExchangeFolder(folder, {.Stands = 5, .Edition = 1998});
  model::TOrgUrMN org1, org2;
  model::TOLHMN olh;
  model::TKodPopisMN katastry;
  NactiMnozinuZCiselnikuStandardu(folder / "Cis_052.FST", org1);
  NactiMnozinuZCiselnikuStandardu(folder / "Cis_053.FST", org2);
  NactiMnozinuZCiselnikuStandardu(folder / "Cis_054.FST", olh);
  NactiMnozinuZCiselnikuStandardu(folder / "Cis_055.FST", katastry);
  ASSERT_EQ(org1.GetCount(), 1);
  EXPECT_EQ(org1.Get(0)->GetPropertyStringByName("POPIS"), "Polesí Sever");
  ASSERT_EQ(org2.GetCount(), 1);
  EXPECT_EQ(org2.Get(0)->GetPropertyStringByName("POPIS"), "Šumava");
  ASSERT_EQ(olh.GetCount(), 1);
  auto* spravce = dynamic_cast<model::TOLH*>(olh.Get(0));
  ASSERT_NE(spravce, nullptr);
  EXPECT_EQ(spravce->FKOD, "12345678");
  EXPECT_EQ(spravce->FJMENO, "Ing. Karel Černý");
  ASSERT_EQ(katastry.GetCount(), 3);
  // Index 1 is the second of three rows, which shows that code and description come from the same
  // row.
  auto* ku = dynamic_cast<model::TKodPopis*>(katastry.Get(1));
  ASSERT_NE(ku, nullptr);
  EXPECT_EQ(ku->FKod, "600024");
  EXPECT_EQ(ku->FPopis, "Dolní Lhota");
}

TEST_F(ExchangeLoaders, MajFstFillsOwnerCodesAndNames) {
  const auto folder = FFolder / "ishul";
  const auto sum = test::WriteExchangeFolder(folder, {.Stands = 20, .Edition = 1998});
  model::TmajetkyMN mn;
  NactiMajetkyZeStandardu(folder / "Maj.FST", mn);
  ASSERT_EQ(mn.GetCount(), sum.MajRows);
  auto* prvni = dynamic_cast<model::Tmajetky*>(mn.Get(0));
  ASSERT_NE(prvni, nullptr);
  EXPECT_EQ(prvni->GetPropertyStringByName("MAJ_KOD_C"), "101");
  EXPECT_EQ(prvni->GetPropertyStringByName("MAJ_NAZ_C"), "Obec Horní Čermná");
}

TEST_F(ExchangeLoaders, InvalidCodeListAddsNothing) {
  test::TScriptedUi ui;
  ui.ExpectMessage("cis_051.FST");
  const auto p = FFolder / "cis_051.FST";
  // The header is sound up to the row count, where "XX" is not a number. The row 21@a after it
  // must therefore not be added.
  test::WriteBytes(p, "HS\r\n2\r\nCISLO_HS\r\nNAZEV_HS\r\n@\r\nXX\r\n21@a\r\n");
  model::TCisHsMN mn;
  EXPECT_NO_THROW(NactiMnozinuZCiselnikuStandardu(p, mn));
  EXPECT_EQ(mn.GetCount(), 0);
}

TEST_F(ExchangeLoaders, TargetMayTakeRowsThroughACallback) {
  // Any target: here one that counts rows and skips them.
  struct TPocitadlo : TCilCiselniku {
    std::vector<std::string> Jmena;
    framework::TElement* NovyPrvek(const std::string& jmeno) override {
      Jmena.push_back(jmeno);
      // Null means no element for this row; the loader must carry on with the next one.
      return nullptr;
    }
  } cil;
  const auto folder = FFolder / "ishul";
  test::WriteExchangeFolder(folder, {.Stands = 3, .Edition = 1998});
  NactiMnozinuZCiselnikuStandardu(folder / "cis_055.FST", cil);
  // The three names follow the rows of this list, not Stands: it also gives three with Stands = 5
  // above.
  EXPECT_EQ(cil.Jmena, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ExchangeLoaders, FolderIsAskedFromTheRememberedOneAndRemembered) {
  const auto folder = FFolder / "ishul";
  std::filesystem::create_directories(folder);
  {
    test::TScriptedUi ui;
    ui.ExpectFolder("Vyhledej adresář IS HÚL .", folder.string());
    EXPECT_EQ(VyberAdresarStandardu(), folder.string());
  }
  {
    test::TScriptedUi ui;
    // No folder is picked this time, so the call returns its fixed text instead of a path.
    ui.ExpectFolder("IS HÚL", std::nullopt);
    EXPECT_EQ(VyberAdresarStandardu(), "NicSeNevybralo");
  }
  // Checked after the cancelled choice, so it also proves that cancelling leaves the remembered
  // folder in place.
  EXPECT_NE(test::ReadBytes(FFolder / "xjq.ini").find("IS_HUL=" + folder.string()), std::string::npos);
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
