// Tests of the calculations that read the unit's code lists: the melioration species and minimum share
// of a storey, the numeric species code and the region number of the main category; and the tending
// total of a subtree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/volumetables.h"
#include "model/barvy.h"

#include "model/codes/kody_testutil.h"
#include "support/scripted_ui.h"
#include "support/separatorscope.h"

namespace dozizi::model::test {
namespace {

using dozizi::test::TScriptedUi;

const std::vector<std::string> kMelPole = {"Cislo_HS", "Mel_DR1", "mel_dr2", "LT", "MZD"};

class TCiselnikyVypoctuTest : public TCiselnikTest {
 protected:
  void SetUp() override {
    TCiselnikTest::SetUp();
    FEtaz = PridejEtaz(*FSkup, "1");
    FSm = PridejDrevinu(*FEtaz, "SM");
    FSm->SetPropertyStringByName("ZAST", "100");
  }
  void Melioracni(const std::vector<TRadek>& radky) {
    DoSlotu(common::tciselnik::kTB_Mel_Drev, "MEL_DREV.DB", kMelPole, radky);
  }
  void Porost(const std::string& lt, const std::string& hs) {
    FSkup->SetPropertyStringByName("LT", lt);
    FEtaz->SetPropertyStringByName("HS", hs);
  }
  bool JeMelioracni(const std::string& drevina) {
    if (!FZal) {
      FZal = new TZalesneni();
      FEtaz->GetZalesneniMN()->AddElement(FZal);
    }
    FZal->SetZAL_DR(drevina);
    return FZal->GetPropertyStringByName("ZAL_DRjeMelioracni") == "True";
  }

  TEtaz* FEtaz = nullptr;
  TDrevina* FSm = nullptr;
  TZalesneni* FZal = nullptr;
};

// The older form: rows by management set, searched by the forest type, then its first two characters and
// a blank, then rows for any type; only the first pass that finds rows counts.
TEST_F(TCiselnikyVypoctuTest, MeliorationTableByForestTypeInThreePasses) {
  Melioracni({{"245", "bk", "JD", "5S1 5B1", "30"},
              {"245", "lp", "", "5K ", "20"},
              {"245", "KL", "", "X", "15"},
              {"245", " h b", "", "", "25"},
              {"300", "DG", "", "5S1", "40"}});
  struct TPripad {
    const char* lt;
    const char* hs;
    const char* drevina;
    bool melioracni;
  };
  const TPripad pripady[] = {
      {"5S1", "245", "BK", true},    // pass (a); table codes upper-cased
      {"5S1", "245", "JD", true},    // the second species column, matched whatever its letter case
      {"5S1", "245", " J D", true},  // blanks of the row removed
      {"5S1", "245", "LP", false},   // pass (a) found rows: the later passes are not read
      {"5S1", "245", "KL", false},
      {"5K1", "245", "LP", true},    // pass (b): "5K " in the row's LT
      {"5K1", "245", "BK", false},
      {"7A1", "245", "KL", true},    // pass (c): LT "X" or empty
      {"7A1", "245", "HB", true},
      {"7A1", "245", "LP", false},
      {"5S1", "300", "DG", true},    // another management set
      {"5S1", "999", "BK", false},   // no row of the set
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(std::string(p.lt) + " HS " + p.hs + " " + p.drevina);
    Porost(p.lt, p.hs);
    EXPECT_EQ(JeMelioracni(p.drevina), p.melioracni);
  }
  Porost("5S1", "245");
  EXPECT_EQ(FEtaz->GetPropertyStringByName("VsechnyMZDr"), "BK,JD,KL,HB");   // passes (a) and (c)
  EXPECT_EQ(FEtaz->GetPropertyLongIntByName("MZDDleHS"), 30);
  Porost("5K1", "245");
  EXPECT_EQ(FEtaz->GetPropertyStringByName("VsechnyMZDr"), "LP,KL,HB");
  EXPECT_EQ(FEtaz->GetPropertyLongIntByName("MZDDleHS"), 20);
  Porost("7A1", "245");
  EXPECT_EQ(FEtaz->GetPropertyLongIntByName("MZDDleHS"), 25);   // the last row of the pass
  Porost("7A1", "999");
  EXPECT_EQ(FEtaz->GetPropertyStringByName("VsechnyMZDr"), "");
  EXPECT_EQ(FEtaz->GetPropertyLongIntByName("MZDDleHS"), 0);
}

// The newer form has no rows in the management-set range: the decree rule answers, by the forest type
// and the dominant species.
TEST_F(TCiselnikyVypoctuTest, NewerMeliorationTableFallsBackToTheDecreeRule) {
  Melioracni({{"20000", "DG", "", "", "40"}});
  Porost("5S1", "0");
  EXPECT_TRUE(JeMelioracni("TR"));    // the decree's row for spruce lists TR
  EXPECT_TRUE(JeMelioracni("lp"));
  EXPECT_FALSE(JeMelioracni("DG"));   // the table's row is not read
  EXPECT_EQ(FEtaz->GetPropertyLongIntByName("MZDDleHS"), 25);
  // A storey without species and afdurureztion, in management set 0: no minimum.
  TEtaz* prazdna = PridejEtaz(*FSkup, "2");
  EXPECT_EQ(prazdna->GetPropertyLongIntByName("MZDDleHS"), 0);
  prazdna->SetPropertyStringByName("HS", "245");
  EXPECT_EQ(prazdna->GetPropertyLongIntByName("MZDDleHS"), 25);   // the decree's row for the forest type
  FSkup->SetPropertyStringByName("LT", "9X1");
  EXPECT_EQ(prazdna->GetPropertyLongIntByName("MZDDleHS"), -1);   // no decree row fits
}

// A row in the minimum-share range but not in the species range: the species test keeps the decree rule
// while the minimum share reads the table.
TEST_F(TCiselnikyVypoctuTest, RangesOfTheTwoFormsDiffer) {
  Melioracni({{"5000", "DG", "", "", "40"}});
  Porost("5S1", "5000");
  EXPECT_FALSE(JeMelioracni("DG"));
  EXPECT_TRUE(JeMelioracni("TR"));
  EXPECT_EQ(FEtaz->GetPropertyLongIntByName("MZDDleHS"), 40);
  EXPECT_EQ(FEtaz->GetPropertyStringByName("VsechnyMZDr"), "DG");
  FEtaz->SetPropertyStringByName("HS", "245");
  EXPECT_EQ(FEtaz->GetPropertyLongIntByName("MZDDleHS"), 0);
}

TEST_F(TCiselnikyVypoctuTest, MzdShareOfTheAfforestationReadsTheTable) {
  Melioracni({{"245", "BK", "", "5S1", "30"}});
  Porost("5S1", "245");
  const char* dr[] = {"BK", "SM", "JD"};
  const char* p[] = {"30", "50", "20"};
  for (int i = 0; i < 3; ++i) {
    auto* z = new TZalesneni();
    FEtaz->GetZalesneniMN()->AddElement(z);
    z->SetZAL_DR(dr[i]);
    z->SetPropertyStringByName("ZAL_DR_P", p[i]);
  }
  EXPECT_EQ(FEtaz->GetPropertyLongIntByName("MZDzeZales"), 30);   // JD is a decree species, not the table's
}

TEST_F(TCiselnikyVypoctuTest, NumericSpeciesCode) {
  Tabulka("CIS_DREV.DB", {"CKOD", "NKOD"}, {{"SM", "21"}, {"BK", " 3 0"}, {"XX", "abc"}, {"SOJ", "98"}});
  struct TPripad {
    const char* kod;
    const char* sous;
    std::int64_t nkod;
  };
  const TPripad pripady[] = {{"SM", "0", 21},  {"BK", "0", 30},   // blanks removed
                             {"bk", "0", 30},                     // found whatever the case
                             {"XX", "0", -1},  {"ZZ", "0", -1},    // not a number; not in the list
                             {"SM", "100", 98}};                  // dead wood looked up as SOJ
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(std::string(p.kod) + " " + p.sous);
    TDrevina* d = PridejDrevinu(*FEtaz, p.kod);
    d->SetPropertyStringByName("PROC_SOUS", p.sous);
    EXPECT_EQ(d->GetPropertyLongIntByName("DR_KOD"), p.nkod);
  }
}

TEST_F(TCiselnikyVypoctuTest, NumericSpeciesCodeWhenTheListFailsToOpen) {
  auto t = std::make_unique<db::TTable>(FSession);
  t->SetTableName((FSlozka / "ciselnik" / "NENI.DB").string());
  FCiselnik->NastavTabulku(common::tciselnik::ktb_DrevCis, t.get());
  TScriptedUi ui;
  ui.ExpectMessage("Dřevina: ");
  EXPECT_EQ(FSm->GetPropertyLongIntByName("DR_KOD"), 1);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0], "Dřevina: " + FSm->GetCeleOznaceni() + " není v pořádku.");
  FCiselnik->NastavTabulku(common::tciselnik::ktb_DrevCis, nullptr);
}

TEST_F(TCiselnikyVypoctuTest, RegionNumberOfTheMainCategory) {
  TKategorie1MN* k = FPor->GetKategorie1Mn();
  EXPECT_EQ(k->GetPropertyLongIntByName("KATEGORIEint"), 0);
  struct TPripad {
    const char* kategorie;
    std::int64_t cislo;
  };
  // A lower-case letter counts as its capital ("10a" is 101, not the place of "a" in the code table).
  const TPripad pripady[] = {{"32B", 322}, {"10a", 101}, {"21", 210}, {"10z", 126}, {"31c/32a", 313}, {"3", 30}};
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.kategorie);
    k->SetNovaKategorieVcetnePrekryvu(p.kategorie);
    EXPECT_EQ(k->GetPropertyLongIntByName("KATEGORIEint"), p.cislo);
  }
}

TEST_F(TCiselnikyVypoctuTest, TendingUpToFortyYears) {
  FEtaz->SetPropertyStringByName("VEK", "40");
  FEtaz->SetPropertyStringByName("TV_P", "0.5");
  FEtaz->SetPropertyStringByName("PRO_P", "0.25");
  TEtaz* stara = PridejEtaz(*FSkup, "2");
  stara->SetPropertyStringByName("VEK", "41");
  stara->SetPropertyStringByName("TV_P", "1");
  TPorostniSkupina* druha = PridejSkupinu(*FPor, "2");
  TEtaz* mlada = PridejEtaz(*druha, "1");
  mlada->SetPropertyStringByName("VEK", "0");
  mlada->SetPropertyStringByName("PRO_P", "0.125");
  EXPECT_DOUBLE_EQ(FPor->VychovaDo40let(), 0.875);
  EXPECT_DOUBLE_EQ(FLhc.VychovaDo40let(), 0.875);
}

// --- increments from the growth table of the code lists

class TPrirustkyTest : public TCiselnikyVypoctuTest {
 protected:
  // The growth table with its four-field key (group, site index, the two ages).
  void RustovaTabulka(double bezny, double zasoba, double produkce) {
    db::TTable t(FSession);
    t.SetTableName((FSlozka / "ciselnik" / "RustTab.DB").string());
    t.FieldDefs = {db::TFieldDef{"DREVINA", db::TFieldType::Alpha, 3}, db::TFieldDef{"BONITA", db::TFieldType::Short},
                   db::TFieldDef{"VEK", db::TFieldType::Short},        db::TFieldDef{"VEK2", db::TFieldType::Short},
                   db::TFieldDef{"BEZNPRIR", db::TFieldType::Number},  db::TFieldDef{"Z_HR_H", db::TFieldType::Number},
                   db::TFieldDef{"CELKPROD", db::TFieldType::Number}};
    t.PrimaryKeyFields = 4;
    std::filesystem::create_directories(FSlozka / "ciselnik");
    t.CreateTable();
    t.Open();
    auto radek = [&](int a1, int a2, double bp, double z, double c) {
      t.Append();
      t.FieldByName("DREVINA").SetAsString("SM");
      t.FieldByName("BONITA").SetAsInteger(30);
      t.FieldByName("VEK").SetAsInteger(a1);
      t.FieldByName("VEK2").SetAsInteger(a2);
      t.FieldByName("BEZNPRIR").SetAsFloat(bp);
      t.FieldByName("Z_HR_H").SetAsFloat(z);
      t.FieldByName("CELKPROD").SetAsFloat(c);
      t.Post();
    };
    radek(80, 85, bezny, 0, 0);
    radek(80, 100, 0, zasoba, produkce);
    t.Close();
  }
  // Spruce of age 87 in a rotation of 100 on site index 30; reduced area ZAKM 8 × 2 ha × 50 % = 0.8 ha.
  void Smrk() {
    FEtaz->SetPropertyStringByName("VEK", "87");
    FEtaz->SetPropertyStringByName("OBMYTI", "100");
    FEtaz->SetPropertyStringByName("ZAKM", "8");
    FEtaz->SetPropertyStringByName("ETAZ_PP", "2");
    FSm->SetPropertyStringByName("BON_A", "30");
    FSm->SetPropertyStringByName("ZAST", "50");
    FSm->SetPropertyStringByName("DR_ZAS_CEL", "400");
  }
};

TEST_F(TPrirustkyTest, IncrementsFromTheTableAndTheReducedArea) {
  RustovaTabulka(11.4, 650, 1010);
  Smrk();
  struct TPripad {
    const char* jmeno;
    std::int64_t hodnota;
  };
  const TPripad pripady[] = {{"BeznyPrirTab", 11}, {"BeznyPrirSkut", 9},   // 11 × 0.8 = 8.8
                             {"DR_CBP", 9},        {"PMPTab", 6},          // 650 / 100 = 6.5 → 6
                             {"PMPSkut", 5},       {"DR_PMP", 5},          // 4.8
                             {"CPPTab", 10},       {"CPPSkut", 8},  {"DR_CPP", 8}};
  for (const TPripad& p : pripady) EXPECT_EQ(FSm->GetPropertyLongIntByName(p.jmeno), p.hodnota) << p.jmeno;
  EXPECT_DOUBLE_EQ(std::stod(FSm->GetPropertyStringByName("RedukovanaPlocha")), 0.8);
  // No stock, no actual current increment; the table values stay.
  FSm->SetPropertyStringByName("DR_ZAS_CEL", "0");
  EXPECT_EQ(FSm->GetPropertyLongIntByName("BeznyPrirSkut"), 0);
  EXPECT_EQ(FSm->GetPropertyLongIntByName("BeznyPrirTab"), 11);
}

TEST_F(TPrirustkyTest, CurrentIncrementOf1000Reads999AfterTheMessage) {
  RustovaTabulka(1250, 650, 1010);
  Smrk();
  EXPECT_EQ(FSm->GetPropertyLongIntByName("BeznyPrirSkut"), 1000);   // 1250 × 0.8
  TScriptedUi ui;
  ui.ExpectMessage("příliš velký CBP.");
  EXPECT_EQ(FSm->GetPropertyLongIntByName("DR_CBP"), 999);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0], "Ve dřevině " + FSm->GetCeleOznaceni() + " příliš velký CBP.");
}

// --- single-tree volume from the program's volume tables

class TObjemoveTabulkyTest : public TCiselnikyVypoctuTest {
 protected:
  void SetUp() override {
    TCiselnikyVypoctuTest::SetUp();
    Zapis("ULT_Dreviny.txt", "SM=SM\r\n");
    Zapis("HT_VV.txt", "x\t10\t15\t20\t25\t30\r\nSM\t\t900\t1200\t1500\t1800\r\n");
    Zapis("HT_SM.txt",
          "d\t10\t15\t20\t25\t30\r\n"
          "20\t\t22\t30\t37\t\r\n"
          "24\t22\t32\t43\t54\t64\r\n"
          "28\t30\t44\t58\t73\t88\r\n");
    common::NactiObjemoveTabulky();
  }
  void TearDown() override {
    // Later tests find no volume tables again.
    Zapis("ULT_Dreviny.txt", "");
    {
      TScriptedUi ui;
      common::NactiObjemoveTabulky();
    }
    TCiselnikyVypoctuTest::TearDown();
  }
  void Zapis(const std::string& soubor, const std::string& text) {
    std::filesystem::create_directories(FSlozka / "ObjULT");
    std::ofstream(FSlozka / "ObjULT" / soubor, std::ios::binary) << text;
  }
};

TEST_F(TObjemoveTabulkyTest, TreeVolumeUnderTheSwitch) {
  FSm->SetPropertyStringByName("TLOUSTKA", "24");
  FSm->SetPropertyStringByName("VYSKA", "20");
  EXPECT_NEAR(std::stod(FSm->GetPropertyStringByName("HMOT")), 0.43, 1e-9);
  EXPECT_EQ(FSm->GetPropertyStringByName("HMOT_XML"), "0.43");
  NastaveniModelu().OdkorneneObjemy = true;
  EXPECT_NEAR(std::stod(FSm->GetPropertyStringByName("HMOT")), 0.43 * 0.90909, 1e-6);
  {
    dozizi::test::TSeparatorScope s(',');   // the exchange text keeps the point
    EXPECT_EQ(FSm->GetPropertyStringByName("HMOT_XML"), "0.39");
  }
  NastaveniModelu().OdkorneneObjemy = false;
  FSm->SetPropertyStringByName("TLOUSTKA", "26");   // between the rows: interpolated, to 0.01 m³
  const double h = std::stod(FSm->GetPropertyStringByName("HMOT"));
  EXPECT_GT(h, 0.43);
  EXPECT_LT(h, 0.58);
  EXPECT_NEAR(h * 100, std::round(h * 100), 1e-9);
}

class TKmenyTest : public TObjemoveTabulkyTest, public ::testing::WithParamInterface<bool> {};

// A row given by its stem count: the total stock is the tree volume times the stems, per hectare by the
// storey area.
TEST_P(TKmenyTest, StockFromTheStemCount) {
  const bool barvy = GetParam();
  FEtaz->SetPropertyStringByName("ETAZ_PS", "0.5");
  FSm->SetPropertyStringByName("TLOUSTKA", "24");
  FSm->SetPropertyStringByName("VYSKA", "20");
  if (barvy) {
    FSm->VlastnostiMNCreate();
    FSm->SetBarva("POCET_KMENU", clAqua);
  } else {
    FSm->SetPropertyStringByName("ZPZADZAS", "3");
  }
  FSm->SetPropertyStringByName("POCET_KMENU", "1000");
  ASSERT_EQ(FSm->GetZpZadZasT(), TZpZadZas::DleKmenu);
  FSm->vypoctiZasoby();
  EXPECT_EQ(FSm->GetPropertyLongIntByName("DR_ZAS_CEL"), 430);
  EXPECT_EQ(FSm->GetPropertyLongIntByName("DR_ZAS_HA"), 860);
  EXPECT_EQ(FSm->GetPropertyLongIntByName("POCET_KMENU"), 1000);
}

INSTANTIATE_TEST_SUITE_P(Barvy, TKmenyTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? std::string("SBarvami") : std::string("BezBarev"); });

}  // namespace
}  // namespace dozizi::model::test
