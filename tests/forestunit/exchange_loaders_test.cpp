// Tests of the loaders that fill code-list sets and owners from exchange-standard files.
#include <gtest/gtest.h>

#include <string>

#include "forestunit/exchange/prenasecciselnik.h"
#include "framework/classinfo.h"
#include "model/lesnimnozina.h"
#include "model/obecnylesniprvek.h"
#include "support/exchangefolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::exchange {
namespace {

// A management set row as the code-list sets hold it (the columns the loaders fill).
class TTestHS : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TTestHS, model::TObecnyLesniPrvek)

 public:
  std::int32_t FCISLO_HS = 0;
  std::string FNAZEV_HS;
  std::int32_t FOBMYTI = 0;
};

class TTestHSMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TTestHSMN, model::TLesniMnozina)

 public:
  TTestHSMN() {
    SetFClass(&TTestHS::ClassInfo());
    SetPredponaName("HS");
  }
};

// An owner row: the loader fills the properties with the suffix "_C".
class TTestMajetek : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TTestMajetek, model::TObecnyLesniPrvek)

 public:
  std::string FMAJ_KOD;
  std::string FMAJ_NAZ;
  std::string FKU_KOD;
};

class TTestMajetkyMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TTestMajetkyMN, model::TLesniMnozina)

 public:
  TTestMajetkyMN() {
    SetFClass(&TTestMajetek::ClassInfo());
    SetPredponaName("MAJ");
  }
};

}  // namespace

const framework::TMetaClass& TTestHS::ClassInfo() {
  using C = TTestHS;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TTestHS", "forestunit_test")
                                                .Integer("CISLO_HS", &C::FCISLO_HS, &C::FCISLO_HS)
                                                .String("NAZEV_HS", &C::FNAZEV_HS, &C::FNAZEV_HS)
                                                .Integer("OBMYTI", &C::FOBMYTI, &C::FOBMYTI)
                                                .Build();
  return meta;
}
const framework::TMetaClass& TTestHSMN::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TTestHSMN>("TTestHSMN", "forestunit_test").Build();
  return meta;
}
const framework::TMetaClass& TTestMajetek::ClassInfo() {
  using C = TTestMajetek;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TTestMajetek", "forestunit_test")
                                                .String("MAJ_KOD_C", &C::FMAJ_KOD, &C::FMAJ_KOD)
                                                .String("MAJ_NAZ_C", &C::FMAJ_NAZ, &C::FMAJ_NAZ)
                                                .String("KU_KOD", &C::FKU_KOD, &C::FKU_KOD)
                                                .Build();
  return meta;
}
const framework::TMetaClass& TTestMajetkyMN::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TTestMajetkyMN>("TTestMajetkyMN", "forestunit_test").Build();
  return meta;
}

namespace {

class ExchangeLoaders : public ::testing::Test {
 protected:
  test::TTestFolder FFolder;
};

TEST_F(ExchangeLoaders, Cis051FillsTheManagementSetsWithLettersDecoded) {
  const auto folder = FFolder / "ishul";
  test::WriteExchangeFolder(folder, {.Stands = 5, .Edition = 2000});
  TTestHSMN mn;
  NactiMnozinuZCiselnikuStandardu(folder / "Cis_051.FST", mn);   // the name as the importer spells it
  ASSERT_EQ(mn.GetCount(), 5);
  auto* prvni = dynamic_cast<TTestHS*>(mn.Get(0));
  ASSERT_NE(prvni, nullptr);
  EXPECT_EQ(prvni->GetName(), "HS 1");   // named after the row number
  EXPECT_EQ(prvni->FCISLO_HS, 21);
  EXPECT_EQ(prvni->FNAZEV_HS, "Kyselá stanoviště 21");
  EXPECT_EQ(prvni->FOBMYTI, 100);
  EXPECT_EQ(dynamic_cast<TTestHS*>(mn.Get(4))->FCISLO_HS, 25);
}

TEST_F(ExchangeLoaders, MajFstFillsOwnerCodesAndNames) {
  const auto folder = FFolder / "ishul";
  const auto sum = test::WriteExchangeFolder(folder, {.Stands = 20, .Edition = 1998});
  TTestMajetkyMN mn;
  NactiMajetkyZeStandardu(folder / "Maj.FST", mn);
  ASSERT_EQ(mn.GetCount(), sum.MajRows);
  auto* prvni = dynamic_cast<TTestMajetek*>(mn.Get(0));
  ASSERT_NE(prvni, nullptr);
  EXPECT_EQ(prvni->FMAJ_KOD, "101");
  EXPECT_EQ(prvni->FMAJ_NAZ, "Obec Horní Čermná");
  EXPECT_EQ(prvni->FKU_KOD, "");   // only X_C properties are filled
}

TEST_F(ExchangeLoaders, InvalidCodeListAddsNothing) {
  test::TScriptedUi ui;
  ui.ExpectMessage("cis_051.FST");
  const auto p = FFolder / "cis_051.FST";
  test::WriteBytes(p, "HS\r\n2\r\nCISLO_HS\r\nNAZEV_HS\r\n@\r\nXX\r\n21@a\r\n");
  TTestHSMN mn;
  EXPECT_NO_THROW(NactiMnozinuZCiselnikuStandardu(p, mn));
  EXPECT_EQ(mn.GetCount(), 0);
}

TEST_F(ExchangeLoaders, TargetMayTakeRowsThroughACallback) {
  // Any target: here one that counts rows and skips them.
  struct TPocitadlo : TCilCiselniku {
    std::vector<std::string> Jmena;
    framework::TElement* NovyPrvek(const std::string& jmeno) override {
      Jmena.push_back(jmeno);
      return nullptr;
    }
  } cil;
  const auto folder = FFolder / "ishul";
  test::WriteExchangeFolder(folder, {.Stands = 3, .Edition = 1998});
  NactiMnozinuZCiselnikuStandardu(folder / "cis_055.FST", cil);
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
    ui.ExpectFolder("IS HÚL", std::nullopt);
    EXPECT_EQ(VyberAdresarStandardu(), "NicSeNevybralo");
  }
  EXPECT_NE(test::ReadBytes(FFolder / "xjq.ini").find("IS_HUL=" + folder.string()), std::string::npos);
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
