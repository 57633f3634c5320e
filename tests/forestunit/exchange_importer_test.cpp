// Tests of the exchange-standard importer and the owner walkers beside it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/exchange/importstandard.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/standardformat.h"
#include "framework/rudsaver.h"
#include "framework/stringlistelement.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne.h"
#include "support/exchangefolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::exchange {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A forest unit stand-in: an element of a store kind holding the header.
class ExchangeImporter : public ::testing::Test {
 protected:
  ExchangeImporter() {
    FLHC = new model::TLHCMoje();
    FCelek.AddElement(FLHC);
    FCelek.SetTypDatLHP(model::TTypDatLHP::isHul2000);
  }

  // Writes the file and imports all its rows with one importer, both passes per row.
  void Importuj(const std::string& soubor, const std::vector<std::string>& sloupce, const Rows& radky) {
    const auto cesta = FFolder / soubor;
    test::WriteBytes(cesta, test::ExchangeDataFile(sloupce, radky));
    TPrenasecZeStandarduData ctenar(cesta);
    TImportStandardPP_FST imp;
    imp.LesniCelek = &FCelek;
    imp.SetJmenoTextFile(soubor);
    imp.SetPUVOD_DAT_PP("IS 98");
    for (;;) {
      ctenar.NactiRadek();
      if (ctenar.Konec()) break;
      imp.ImportujRadek(ctenar);
    }
    imp.OhlasVady();
  }

  model::TOddeleni* Odd() { return FLHC->GetOddeleni(); }

  test::TTestFolder FFolder;
  test::TScriptedUi FUi;
  model::TObecnyLesniPrvek FCelek;
  model::TLHC* FLHC = nullptr;
};

const std::vector<std::string> kPp = {"ODD", "DIL", "POR", "POR_TEXT", "PSK", "ETAZ", "ZAL_DRUH", "ZAL_P",
                                      "DR_ZKR", "ZAST"};

TEST_F(ExchangeImporter, KeyPassAddsASpeciesRowForEveryRowAndTakesTheStandTextOnce) {
  Importuj("PP.FST", kPp,
           {{"7", "a", "1", "Prvn\xA1 text", "1", "1", "", "", "SM", "60"},
            {"7", "a", "1", "Druh\xEC text", "1", "1", "", "", "SM", "40"},
            {"7", "a", "1", "T\xFD" "et\xA1 text", "1", "1", "", "", "BK", "0"}});
  ASSERT_NE(Odd(), nullptr);
  EXPECT_EQ(Odd()->GetODD(), 7);
  ASSERT_EQ(Odd()->GetDilecMN()->GetCount(), 1);
  model::TPorost* p = Odd()->GetDilec()->GetPorost();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetPOR(), "1");
  EXPECT_EQ(p->GetPOR_TEXT()->Lines, std::vector<std::string>{"První text"});
  ASSERT_EQ(p->GetPorostniSkupinaMN()->GetCount(), 1);
  model::TEtaz* et = p->GetPorostniSkupina()->GetEtaz();
  ASSERT_NE(et, nullptr);
  ASSERT_EQ(et->GetDrevinaMN()->GetCount(), 3);   // two SM rows, then BK
  EXPECT_EQ(et->GetIDrevina(0)->GetDR_ZKR(), et->GetIDrevina(1)->GetDR_ZKR());
  EXPECT_EQ(et->GetIDrevina(0)->GetName(), et->GetIDrevina(1)->GetName());
  EXPECT_NE(et->GetIDrevina(2)->GetDR_ZKR(), et->GetIDrevina(0)->GetDR_ZKR());
  EXPECT_EQ(et->GetIDrevina(0)->GetPropertyStringByName("ZAST"), "60");
  EXPECT_EQ(et->GetIDrevina(1)->GetPropertyStringByName("ZAST"), "40");
  EXPECT_EQ(FLHC->GetPropertyStringByName("PUVOD_DAT"), "");   // no LHC_KOD column
}

// The same field name at different levels (areas and the quality of the site of a stand group, of
// non-forest and of other land) is each level's own field: every value lands in the element of its row.
TEST_F(ExchangeImporter, AreasOfEachLevelLandInTheirOwnFields) {
  Importuj("PP.FST", {"ODD", "DIL", "POR", "PSK", "PSK_P0", "PSK_V", "KVAL_P", "ETAZ", "ETAZ_PS", "DR_ZKR", "ZAST"},
           {{"7", "a", "1", "1", "1.25", "2.5", "2", "1", "0.75", "SM", "60"}});
  Importuj("BZL.FST", {"ODD", "DIL", "POR", "BZL", "BZL_P0", "BZL_V", "BZL_P", "KVAL_P"},
           {{"7", "a", "1", "3", "0.4", "0.6", "0.35", "3"}});
  Importuj("JP.FST", {"ODD", "DIL", "POR", "JP", "JP_P0", "JP_V", "JP_P", "KVAL_P"},
           {{"7", "a", "1", "2", "0.2", "0.9", "0.15", "4"}});
  model::TPorost* p = Odd()->GetDilec()->GetPorost();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetBezlesiMN()->GetCount(), 1);
  ASSERT_EQ(p->GetJinyPozemekMN()->GetCount(), 1);
  model::TPorostniSkupina* g = p->GetPorostniSkupina();
  auto* b = static_cast<model::TLesniPrvek*>(p->GetBezlesiMN()->Get(0));
  auto* j = static_cast<model::TLesniPrvek*>(p->GetJinyPozemekMN()->Get(0));
  const struct {
    model::TLesniPrvek* Prvek;
    const char* Pole;
    double Hodnota;
  } pripady[] = {{g, "Plocha0", 1.25}, {g, "Vymera", 2.5},  {b, "Plocha0", 0.4}, {b, "Vymera", 0.6},
                 {b, "Plocha", 0.35},  {j, "Plocha0", 0.2}, {j, "Vymera", 0.9},  {j, "Plocha", 0.15}};
  for (const auto& c : pripady)
    EXPECT_DOUBLE_EQ(c.Prvek->HodR(c.Prvek->RozlozeniTridy().SlotPodleJmena(c.Pole)), c.Hodnota)
        << c.Prvek->GetName() << " " << c.Pole;
  // The quality of the site by the file: of the stand group, the non-forest and the other land.
  EXPECT_EQ(g->GetPropertyIntByName("KVAL_P"), 2);
  EXPECT_EQ(b->GetPropertyIntByName("KVAL_P"), 3);
  EXPECT_EQ(j->GetPropertyIntByName("KVAL_P"), 4);
}

TEST_F(ExchangeImporter, EmptySpeciesKeySkipsTheSpeciesColumnsOfTheRow) {
  Importuj("PP.FST", kPp,
           {{"7", "a", "1", "", "1", "1", "", "", "SM", "60"}, {"7", "a", "1", "", "1", "1", "", "", "", "99"}});
  model::TEtaz* et = Odd()->GetDilec()->GetPorost()->GetPorostniSkupina()->GetEtaz();
  ASSERT_EQ(et->GetDrevinaMN()->GetCount(), 1);
  EXPECT_EQ(et->GetIDrevina(0)->GetPropertyStringByName("ZAST"), "60");
}

TEST_F(ExchangeImporter, JpRowWithoutStandDesignationGivesStandDashInSubcompartmentDash) {
  Importuj("JP.FST", {"ODD", "DIL", "POR", "JP", "JP_P", "JP_VYUZ"}, {{"12", "", "", "3", "0.25", "Louka"}});
  ASSERT_NE(Odd(), nullptr);
  model::TDilec* d = Odd()->GetDilec();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetDIL(), "-");
  EXPECT_EQ(d->GetName(), "DIL -");
  model::TPorost* p = d->GetPorost();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetPOR(), "-");
  ASSERT_EQ(p->GetJinyPozemekMN()->GetCount(), 1);
  model::TJinyPozemek* jp = p->GetJinyPozemek();
  EXPECT_EQ(jp->GetJP(), 3);
  EXPECT_DOUBLE_EQ(jp->GetPlocha(), 0.25);
  EXPECT_EQ(jp->GetPropertyStringByName("JP_VYUZ"), "Louka");
}

struct TZalPCase {
  const char* Nazev;
  const char* ZalP;
  bool Zapisuje;
};

class ExchangeImporterZalP : public ExchangeImporter, public ::testing::WithParamInterface<TZalPCase> {};

TEST_P(ExchangeImporterZalP, AreaAboveOneThousandthOnlyIsWritten) {
  // ZAL_DR first, so the storey has its afdurureztion rows when ZAL_P acts.
  Importuj("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "ZAL_DR", "ZAL_P"},
           {{"3", "a", "1", "1", "1", "SM", GetParam().ZalP}});
  model::TEtaz* et = Odd()->GetDilec()->GetPorost()->GetPorostniSkupina()->GetEtaz();
  ASSERT_EQ(et->GetZalesneniMN()->GetCount(), 1);
  const double plocha = std::stod(et->GetIZalesneni(0)->GetPropertyStringByName("ZAL_P"));
  if (GetParam().Zapisuje) EXPECT_DOUBLE_EQ(plocha, 0.5);
  else EXPECT_DOUBLE_EQ(plocha, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeImporterZalP,
                         ::testing::Values(TZalPCase{"Zero", "0", false}, TZalPCase{"OneThousandth", "0.001", false},
                                           TZalPCase{"Blank", " ", false}, TZalPCase{"Half", "0.5", true}),
                         [](const auto& info) { return std::string(info.param.Nazev); });

TEST_F(ExchangeImporter, ZalPZeroCreatesNoAfdurureztionRow) {
  Importuj("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "ZAL_P"},
           {{"3", "a", "1", "1", "1", "0"}, {"3", "a", "1", "1", "1", "0.001"}});
  model::TEtaz* et = Odd()->GetDilec()->GetPorost()->GetPorostniSkupina()->GetEtaz();
  EXPECT_EQ(et->GetZalesneniMN()->GetCount(), 0);
}

struct TMajCase {
  const char* Nazev;
  model::TTypDatLHP Druh;
  const char* Soubor;
  bool Meni;
};

class ExchangeImporterMajitel : public ExchangeImporter, public ::testing::WithParamInterface<TMajCase> {};

TEST_P(ExchangeImporterMajitel, OwnerOfJpCountsOnlyForEdition1998) {
  FCelek.SetTypDatLHP(GetParam().Druh);
  const std::string soubor = GetParam().Soubor;
  const std::string klic = soubor == "JP.FST" ? "JP" : "BZL";
  Importuj(soubor, {"ODD", "DIL", "POR", "MAJ_KOD", "MAJ_DRUH", klic}, {{"4", "a", "1", " 10 1", "2", "1"}});
  model::TPorost* p = Odd()->GetDilec()->GetPorost();
  if (GetParam().Meni) {
    EXPECT_EQ(p->GetPropertyStringByName("MAJ_KOD"), "101");
    EXPECT_EQ(p->GetPropertyStringByName("MAJ_DRUH"), "2");
  } else {
    EXPECT_EQ(p->GetPropertyStringByName("MAJ_KOD"), "");
    EXPECT_EQ(p->GetPropertyStringByName("MAJ_DRUH"), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeImporterMajitel,
    ::testing::Values(TMajCase{"Jp1998", model::TTypDatLHP::IsHul98, "JP.FST", true},
                      TMajCase{"Jp1999", model::TTypDatLHP::IsHul99a, "JP.FST", false},
                      TMajCase{"Jp2000", model::TTypDatLHP::isHul2000, "JP.FST", false},
                      TMajCase{"Bzl2000", model::TTypDatLHP::isHul2000, "BZL.FST", true}),
    [](const auto& info) { return std::string(info.param.Nazev); });

TEST_F(ExchangeImporter, OddOfAHeldCompartmentThatIsNotCurrentMakesItCurrent) {
  model::TOddeleniMN* mn = FLHC->GetOddeleniMN();
  mn->SetNovyPrvek("7");
  auto* drzene = mn->GetAktualni();
  ASSERT_NE(drzene, nullptr);
  drzene->SetODD(7);
  drzene->GetDilecMN()->SetNovyPrvek("a");
  mn->SetAktualniPrvek(nullptr);   // held, not current
  Importuj("PP.FST", {"ODD", "DIL"}, {{"7", "b"}});
  ASSERT_EQ(mn->GetCount(), 1);
  EXPECT_EQ(mn->GetAktualni(), drzene);   // the same compartment, with its subcompartment kept
  EXPECT_EQ(drzene->GetODD(), 7);
  EXPECT_EQ(drzene->GetDilecMN()->GetCount(), 2);
  EXPECT_NE(drzene->DilecJmenem("a"), nullptr);
  EXPECT_NE(drzene->DilecJmenem("b"), nullptr);
}

TEST_F(ExchangeImporter, OddKeepsTheDriversCompartmentWhenAskedNotToCreateOne) {
  model::TOddeleniMN* mn = FLHC->GetOddeleniMN();
  mn->SetNovyPrvek("5");
  auto* drivera = mn->GetAktualni();
  test::WriteBytes(FFolder / "PP.FST", test::ExchangeDataFile({"ODD", "DIL"}, {{"6", "a"}}));
  TPrenasecZeStandarduData ctenar(FFolder / "PP.FST");
  TImportStandardPP_FST imp;
  imp.LesniCelek = &FCelek;
  imp.SetJmenoTextFile("PP.FST");
  imp.SetNevytvaretNoveOddeleni(true);
  ctenar.NactiRadek();
  imp.ImportujRadek(ctenar);
  ASSERT_EQ(mn->GetCount(), 1);
  EXPECT_EQ(mn->GetAktualni(), drivera);
  EXPECT_EQ(drivera->GetODD(), 6);   // the assignment goes to the current compartment
  EXPECT_NE(drivera->DilecJmenem("a"), nullptr);
}

TEST_F(ExchangeImporter, AnotherOddReplacesTheHeldCompartment) {
  Importuj("PP.FST", {"ODD", "DIL"}, {{"7", "a"}, {"8", "a"}});
  ASSERT_EQ(FLHC->GetOddeleniMN()->GetCount(), 1);
  EXPECT_EQ(Odd()->GetODD(), 8);
}

// One importer walks readers whose columns stand in different orders, row by row in turn: every value
// still lands in its own column (the importer remembers the columns by their place in the row).
// The unit's text columns repeat on every row of a file; a row that names another text is taken as it
// is, also when the text before it comes back.
TEST_F(ExchangeImporter, UnitTextsFollowEveryRowThatChangesThem) {
  struct TRadek {
    std::string Nazev, Vuz, ZVuz;
  };
  const std::vector<TRadek> radky = {{"Lesní úřad Písek", "ÚHÚL Brandýs", "Žďár"},
                                     {"Lesní úřad Písek", "ÚHÚL Frýdek", "Žďár"},
                                     {"Lesy Tábor", "ÚHÚL Frýdek", ""},
                                     {"Lesní úřad Písek", "ÚHÚL Brandýs", "Žďár"}};
  Rows bajty;
  for (const TRadek& r : radky)
    bajty.push_back({TextNaBajty(TextDoStandardu(r.Nazev)), TextNaBajty(TextDoStandardu(r.Vuz)),
                     TextNaBajty(TextDoStandardu(r.ZVuz)), "7", "a", "1"});
  test::WriteBytes(FFolder / "PP.FST",
                   test::ExchangeDataFile({"LHC_NAZ", "LHP_VUZ", "LHP_Z_VUZ", "ODD", "DIL", "POR"}, bajty));
  TPrenasecZeStandarduData ctenar(FFolder / "PP.FST");
  TImportStandardPP_FST imp;
  imp.LesniCelek = &FCelek;
  imp.SetJmenoTextFile("PP.FST");
  for (const TRadek& r : radky) {
    ctenar.NactiRadek();
    ASSERT_FALSE(ctenar.Konec());
    imp.ImportujRadek(ctenar);
    EXPECT_EQ((std::vector<std::string>{FLHC->GetLHC_NAZ(), FLHC->GetPropertyStringByName("LHP_VUZ"),
                                        FLHC->GetPropertyStringByName("LHP_Z_VUZ")}),
              (std::vector<std::string>{r.Nazev, r.Vuz, r.ZVuz}))
        << ctenar.GetCisloNactenehoRadku();
  }
}

// A stand group's designation repeats on every row of the group; a row of another group goes to that
// group, also when the group before it comes back.
TEST_F(ExchangeImporter, SpeciesRowsGoToTheGroupTheirRowNames) {
  Importuj("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
           {{"7", "a", "1", "1", "1", "SM"},
            {"7", "a", "1", "1", "1", "BO"},
            {"7", "a", "1", "2", "1", "BK"},
            {"7", "a", "1", "1", "1", "DB"},
            {"7", "a", "1", "2", "1", "JD"}});
  model::TPorostniSkupinaMN* skupiny = Odd()->GetDilec()->GetPorost()->GetPorostniSkupinaMN();
  ASSERT_EQ(skupiny->GetCount(), 2);
  std::vector<std::vector<std::string>> dreviny;
  for (int i = 0; i < skupiny->GetCount(); ++i) {
    auto* g = static_cast<model::TPorostniSkupina*>(skupiny->Get(i));
    model::TEtaz* et = g->GetEtaz();
    std::vector<std::string> zkratky = {common::Trimmed(g->GetPSK())};
    for (int j = 0; j < et->GetDrevinaMN()->GetCount(); ++j) zkratky.push_back(common::Trimmed(et->GetIDrevina(j)->GetDR_ZKR()));
    dreviny.push_back(zkratky);
  }
  EXPECT_EQ(dreviny, (std::vector<std::vector<std::string>>{{"1", "SM", "BO", "DB"}, {"2", "BK", "JD"}}));
}

TEST_F(ExchangeImporter, OneImporterOverReadersOfDifferentColumnOrders) {
  const std::vector<std::string> a = {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAST", "VYSKA"};
  const std::vector<std::string> b = {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "VYSKA", "ZAST", "TLOUSTKA"};
  test::WriteBytes(FFolder / "A.FST", test::ExchangeDataFile(a, {{"7", "a", "1", "1", "1", "SM", "60", "25"},
                                                                  {"7", "a", "1", "1", "1", "BO", "10", "18"}}));
  test::WriteBytes(FFolder / "B.FST", test::ExchangeDataFile(b, {{"7", "a", "1", "1", "1", "BK", "22", "30", "34"}}));
  TPrenasecZeStandarduData ca(FFolder / "A.FST");
  TPrenasecZeStandarduData cb(FFolder / "B.FST");
  TImportStandardPP_FST imp;
  imp.LesniCelek = &FCelek;
  imp.SetJmenoTextFile("PP.FST");
  for (TPrenasecZeStandarduData* c : {&ca, &cb, &ca}) {
    c->NactiRadek();
    ASSERT_FALSE(c->Konec());
    imp.ImportujRadek(*c);
  }
  model::TEtaz* et = Odd()->GetDilec()->GetPorost()->GetPorostniSkupina()->GetEtaz();
  ASSERT_EQ(et->GetDrevinaMN()->GetCount(), 3);
  const std::vector<std::vector<std::string>> cekane = {{"60", "25", "0"}, {"30", "22", "34"}, {"10", "18", "0"}};
  for (int i = 0; i < 3; ++i) {
    model::TDrevina* d = et->GetIDrevina(i);
    EXPECT_EQ((std::vector<std::string>{d->GetPropertyStringByName("ZAST"), d->GetPropertyStringByName("VYSKA"),
                                        d->GetPropertyStringByName("TLOUSTKA")}),
              cekane[static_cast<std::size_t>(i)])
        << d->GetDR_ZKR();
  }
}

TEST_F(ExchangeImporter, ConversionErrorNamesFileRowAndColumn) {
  const std::vector<std::string> sloupce = {"LHC_KOD", "ODD", "DIL", "POR", "PSK", "KVAL_P", "TEZ_PROC"};
  test::WriteBytes(FFolder / "PP.FST", test::ExchangeDataFile(sloupce, {{"12a34", "1", "a", "1", "1", "2a", "5"},
                                                                        {"1234", "1", "a", "1", "1", "3", "2a"}}));
  TPrenasecZeStandarduData ctenar(FFolder / "PP.FST");
  TImportStandardPP_FST imp;
  imp.LesniCelek = &FCelek;
  imp.SetJmenoTextFile("PP.FST");
  imp.SetPUVOD_DAT_PP("IS 2000");
  ctenar.NactiRadek();
  imp.ImportujRadek(ctenar);
  EXPECT_EQ(FLHC->GetLHC_KOD(), 1234);   // num keeps the digits
  EXPECT_EQ(FLHC->GetPropertyStringByName("PUVOD_DAT"), "IS 2000");
  EXPECT_EQ(FLHC->GetPropertyStringByName("TEZ_PROC"), "5");
  EXPECT_EQ(Odd()->GetDilec()->GetPorost()->GetPorostniSkupina()->GetPropertyStringByName("KVAL_P"), "2");
  ctenar.NactiRadek();
  try {
    imp.ImportujRadek(ctenar);
    FAIL() << "no conversion error";
  } catch (const EChybaPrevoduStandardu& e) {
    EXPECT_EQ(e.Misto().Soubor, "PP.FST");
    EXPECT_EQ(e.Misto().Radek, 2);
    EXPECT_EQ(e.Misto().Sloupec, "TEZ_PROC");
    EXPECT_NE(std::string(e.what()).find("\"2a\""), std::string::npos);
  }
}

// The unit's columns repeat on every row of a file; every row leaves the header's fields as its own
// write would, whatever changed them since the row before: the field itself, the data origin the
// importer writes beside the unit's code, or the unit served. A date that is no day is a text like the
// others: kept as written on every row.
TEST_F(ExchangeImporter, UnitColumnsRepeatedOnEveryRowEndAsTheRowWritesThem) {
  const std::vector<std::string> sloupce = {"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO", "ETAT", "TEZ_PROC", "LHP_LIC",
                                            "ODD"};
  const std::vector<std::string> radek = {"1234", "Lesn\xA1 \x9F\xA0st", "01.01.2015", "31.2.2024", "6600", "12",
                                          "L-1", "1"};
  const std::map<std::string, std::string> cekane = {
      {"LHC_KOD", "1234"}, {"LHC_NAZ", "Lesní část"}, {"LHP_OD", "01.01.2015"}, {"LHP_DO", "31.2.2024"},
      {"ETAT", "6600"},    {"TEZ_PROC", "12"},        {"LHP_LIC", "L-1"}};
  struct TZmena {
    const char* Nazev;
    void (*Proved)(model::TLHC& lhc, TImportStandardPP_FST& imp, model::TObecnyLesniPrvek& druhyCelek);
    const char* Puvod;   // PUVOD_DAT after the row
  };
  const std::vector<TZmena> zmeny = {
      {"nothing", [](model::TLHC&, TImportStandardPP_FST&, model::TObecnyLesniPrvek&) {}, "IS 98"},
      {"every field",
       [](model::TLHC& lhc, TImportStandardPP_FST&, model::TObecnyLesniPrvek&) {
         for (const char* pole : {"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO", "ETAT", "TEZ_PROC", "LHP_LIC", "PUVOD_DAT"})
           lhc.SetPropertyStringByName(pole, "7");
       },
       "IS 98"},
      {"data origin",
       [](model::TLHC&, TImportStandardPP_FST& imp, model::TObecnyLesniPrvek&) { imp.SetPUVOD_DAT_PP("IS 97"); },
       "IS 97"},
      {"unit served",
       [](model::TLHC&, TImportStandardPP_FST& imp, model::TObecnyLesniPrvek& druhy) { imp.LesniCelek = &druhy; },
       "IS 98"},
  };
  test::WriteBytes(FFolder / "PP.FST", test::ExchangeDataFile(sloupce, {radek, radek, radek}));
  for (const TZmena& z : zmeny) {
    SCOPED_TRACE(z.Nazev);
    const std::size_t zprav = FUi.Messages().size();
    model::TObecnyLesniPrvek celek, druhyCelek;
    auto* lhc = new model::TLHCMoje();
    celek.AddElement(lhc);
    auto* druhe = new model::TLHCMoje();
    druhyCelek.AddElement(druhe);
    TPrenasecZeStandarduData ctenar(FFolder / "PP.FST");
    TImportStandardPP_FST imp;
    imp.LesniCelek = &celek;
    imp.SetJmenoTextFile("PP.FST");
    imp.SetPUVOD_DAT_PP("IS 98");
    for (int r = 1; r <= 3; ++r) {
      ctenar.NactiRadek();
      imp.ImportujRadek(ctenar);
      model::TLHC& cil = imp.LesniCelek == &celek ? *lhc : *druhe;
      for (const auto& [pole, hodnota] : cekane)
        EXPECT_EQ(cil.GetPropertyStringByName(pole), hodnota) << pole << ", row " << r;
      EXPECT_EQ(cil.GetPropertyStringByName("PUVOD_DAT"), r == 1 ? "IS 98" : z.Puvod) << "row " << r;
      if (r == 1) z.Proved(*lhc, imp, druhyCelek);
    }
    // Nothing is said of it.
    EXPECT_EQ(FUi.Messages().size(), zprav);
  }
}

TEST_F(ExchangeImporter, MalformedRowsAreReportedAtTheEndOfTheImport) {
  FUi.ExpectMessage("PP.FST");
  // The first row lacks its last value and takes it from the next line.
  test::WriteBytes(FFolder / "PP.FST", "@\r\n&\r\n3\r\nODD\r\nDIL\r\nPOR\r\n2\r\n1@a\r\n1@a@2\r\n");
  TPrenasecZeStandarduData ctenar(FFolder / "PP.FST");
  TImportStandardPP_FST imp;
  imp.LesniCelek = &FCelek;
  imp.SetJmenoTextFile("PP.FST");
  for (;;) {
    ctenar.NactiRadek();
    if (ctenar.Konec()) break;
    imp.ImportujRadek(ctenar);
  }
  EXPECT_TRUE(FUi.Messages().empty());   // nothing during the rows
  imp.OhlasVady();
  EXPECT_TRUE(FUi.AllAnswered());
  imp.OhlasVady();                       // each reader once
}

TEST_F(ExchangeImporter, StoreyTextIsAppendedInEveryRowOfTheGroup) {
  Importuj("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "ETAZ_TEXT"},
           {{"5", "a", "1", "1", "1", "Mlad\xA0"}, {"5", "a", "1", "1", "2", "Star\xA0"}});
  EXPECT_EQ(Odd()->GetDilec()->GetPorost()->GetPorostniSkupina()->GetPSK_TEXT(), " ETÁŽ: Mladá ETÁŽ: Stará");
}

TEST_F(ExchangeImporter, MultiValuedColumnsFillTheirSets) {
  Importuj("PP.FST",
           {"ODD", "DIL", "POR", "KATEGORIE", "ORG_UROVEN", "PSK", "PSK_TEXT", "ETAZ_TEXT", "ETAZ", "DR_ZKR",
            "POSKOZ_D"},
           {{"5", "a", "1", "10a&32a", "1&2", "1", "Svah", "Mlad\xA0", "1", "SM", "3&7"},
            {"5", "a", "1", "10a&32a", "1&2", "1", "Svah", "Star\xA0", "2", "BK", ""}});
  model::TPorost* p = Odd()->GetDilec()->GetPorost();
  model::TKategorie1MN* kat = p->GetKategorie1Mn();
  ASSERT_EQ(kat->GetCount(), 2);
  EXPECT_EQ(kat->Get(0)->GetPropertyStringByName("KATEGORIE"), "10a");
  EXPECT_EQ(kat->Get(1)->GetPropertyStringByName("KATEGORIE"), "32a");
  ASSERT_EQ(p->GetOrg_UrovenMn()->GetCount(), 2);
  EXPECT_EQ(p->GetOrg_UrovenMn()->Get(1)->GetPropertyStringByName("ORG_UROVEN"), "2");
  model::TPorostniSkupina* g = p->GetPorostniSkupina();
  // Each row's PSK_TEXT sets the text again before its ETAZ_TEXT is appended.
  EXPECT_EQ(g->GetPSK_TEXT(), "Svah ETÁŽ: Stará");
  model::TDrevina* d = g->GetIEtaz(0)->GetDrevina();
  ASSERT_EQ(d->GetPoskozeniMN()->GetCount(), 2);
  EXPECT_EQ(d->GetIPoskozeni(1)->GetPOSKOZ_D(), 7);
}

// The stand's multi-value columns repeat on every row of the stand; where a row names other parts than
// the row before (more, fewer, other, or the same again after a change), the sets end as setting every
// row's text in turn leaves them.
TEST_F(ExchangeImporter, MultiValuedStandColumnsEndAsEveryRowSetThem) {
  struct TPripad {
    std::vector<std::string> Kategorie;
    std::vector<std::string> Urovne;
  };
  const std::vector<TPripad> pripady = {
      {{"10a", "10a", "10a&32a"}, {"1", "1", "1&2"}},
      {{"10a&32a", "10a&32a", "32a"}, {"1&2", "1&2", "2"}},
      {{"10a&32a", "32a", "10a&32a"}, {"1&2", "2", "1&2"}},
      {{"10a&32a", "32a&10a", "32a&10a"}, {"1&2", "2&1", "2&1"}},
      {{"10a", "32a", "10a", "10a"}, {"1", "01", "1", "1"}},
      {{"10a&&32a", "10a&32a", "10a&&32a"}, {"1&&2", "1&2", "1&&2"}},
  };
  for (std::size_t c = 0; c < pripady.size(); ++c) {
    const TPripad& pr = pripady[c];
    SCOPED_TRACE("case " + std::to_string(c));
    Rows radky;
    model::TKategorie1MN ocekavaneKategorie;
    model::TOrg_UrovenMN ocekavaneUrovne;
    for (std::size_t r = 0; r < pr.Kategorie.size(); ++r) {
      const std::string odd = std::to_string(20 + c);
      radky.push_back({odd, "a", "1", pr.Kategorie[r], pr.Urovne[r], "1", "1", r % 2 ? "SM" : "BK"});
      ocekavaneKategorie.SetStringNasobnychPrvku(pr.Kategorie[r], "&");
      ocekavaneKategorie.SetStringNasobnychHodnot("KATEGORIE", pr.Kategorie[r], "&");
      ocekavaneUrovne.SetStringNasobnychPrvku(pr.Urovne[r], "&");
      ocekavaneUrovne.SetStringNasobnychHodnot("ORG_UROVEN", pr.Urovne[r], "&");
    }
    Importuj("PP.FST", {"ODD", "DIL", "POR", "KATEGORIE", "ORG_UROVEN", "PSK", "ETAZ", "DR_ZKR"}, radky);
    model::TPorost* p = FLHC->GetOddeleniMN()->GetAktualni()->GetDilec()->GetPorost();
    ASSERT_NE(p, nullptr);
    auto stejne = [](model::TLesniMnozina& mn, model::TLesniMnozina& ocekavana, const std::string& pole) {
      ASSERT_EQ(mn.GetCount(), ocekavana.GetCount());
      for (int i = 0; i < mn.GetCount(); ++i) {
        EXPECT_EQ(mn.Get(i)->GetName(), ocekavana.Get(i)->GetName()) << i;
        EXPECT_EQ(mn.Get(i)->GetPropertyStringByName(pole), ocekavana.Get(i)->GetPropertyStringByName(pole)) << i;
      }
    };
    stejne(*p->GetKategorie1Mn(), ocekavaneKategorie, "KATEGORIE");
    stejne(*p->GetOrg_UrovenMn(), ocekavaneUrovne, "ORG_UROVEN");
  }
}

// The owners of a compartment: one row per stand group, non-forest and other-use element.
TEST_F(ExchangeImporter, OwnerWalkersCollectAndMoveOwners) {
  FCelek.SetTypDatLHP(model::TTypDatLHP::IsHul98);
  Importuj("PP.FST", {"ODD", "DIL", "POR", "MAJ_KOD", "MAJ_DRUH", "PSK"},
           {{"9", "a", "1", "101", "1", "1"}, {"9", "a", "1", "101", "1", "2"}});
  Importuj("BZL.FST", {"ODD", "DIL", "POR", "MAJ_KOD", "MAJ_DRUH", "BZL"},
           {{"9", "a", "1", "101", "1", "4"}, {"9", "a", "2", "203", "2", "5"}});
  model::TOddeleni* odd = Odd();
  ASSERT_EQ(odd->GetDilec()->GetPorostMN()->GetCount(), 2);
  model::TPorost* druhy = odd->GetDilec()->GetIPorost(1);
  EXPECT_EQ(druhy->GetPropertyStringByName("MAJ_KOD"), "203");
  // The stand without groups takes the owner its first non-forest element reads; the stand with
  // groups keeps its own.
  // (What a non-forest element reads as its owner is the model's rule; the walker copies what it reads.)
  druhy->SetPropertyStringByName("MAJ_KOD", "999");
  const std::string kodBzl = druhy->GetIBezlesi(0)->GetPropertyStringByName("MAJ_KOD");
  const std::string druhBzl = druhy->GetIBezlesi(0)->GetPropertyStringByName("MAJ_DRUH");
  const bool jiny = kodBzl != "999" || druhBzl != druhy->GetPropertyStringByName("MAJ_DRUH");
  TPresunMajiteleZBezlesiDoPorostu presun;
  presun.SetInput(odd);
  presun.DoIt();
  EXPECT_EQ(presun.BylaProvedenaZmenaMajitele, jiny);
  EXPECT_EQ(druhy->GetPropertyStringByName("MAJ_KOD"), kodBzl);
  EXPECT_EQ(druhy->GetPropertyStringByName("MAJ_DRUH"), druhBzl);
  EXPECT_EQ(odd->GetDilec()->GetIPorost(0)->GetPropertyStringByName("MAJ_KOD"), "101");
  druhy->SetPropertyStringByName("MAJ_KOD", "203");
  druhy->SetPropertyStringByName("MAJ_DRUH", "2");

  model::TmajetkyMN majetky;
  TVyberMajiteleOr vyber;
  vyber.MajetkyMN = &majetky;
  vyber.SetInput(odd);
  vyber.DoIt();
  vyber.DoIt();   // a second walk adds nothing
  ASSERT_EQ(majetky.GetCount(), 2);
  auto* prvni = dynamic_cast<model::Tmajetky*>(majetky.NajdiMAJ_DRUH_MAJ_KOD("1", "101"));
  ASSERT_NE(prvni, nullptr);
  EXPECT_EQ(prvni->GetPropertyStringByName("MAJ_KOD_C"), "101");
  model::TMajPoPorostechMN* radky = prvni->GetMajPoPorostechMN();
  ASSERT_EQ(radky->GetCount(), 3);   // two groups and the non-forest element 4
  auto* r = static_cast<model::TMajPoPorostech*>(radky->Get(2));
  EXPECT_EQ(r->FODD, 9);
  EXPECT_EQ(r->FDIL, "a");
  EXPECT_EQ(r->FPOR, "1");
  EXPECT_EQ(r->FJP1, 4);
  EXPECT_TRUE(r->FJeCely);
  model::TPorost* prvniPorost = odd->GetDilec()->GetIPorost(0);
  EXPECT_EQ(static_cast<model::TMajPoPorostech*>(radky->Get(0))->FPSKVsechny,
            "," + prvniPorost->GetIPorostniSkupina(0)->GetPSK() + "," + prvniPorost->GetIPorostniSkupina(1)->GetPSK() +
                ",4,");
  EXPECT_EQ(static_cast<model::TMajPoPorostech*>(radky->Get(0))->FPSK, "1");   // blanks removed

  // By stand groups (LHP 160 data): one row per group only.
  model::TmajetkyMN poSkupinach;
  TVyberMajiteleOr vyberPoSkupinach;
  vyberPoSkupinach.NacitatPoSkupinach1 = true;
  vyberPoSkupinach.MajetkyMN = &poSkupinach;
  vyberPoSkupinach.SetInput(odd);
  vyberPoSkupinach.DoIt();
  auto* poSk = dynamic_cast<model::Tmajetky*>(poSkupinach.NajdiMAJ_DRUH_MAJ_KOD("1", "101"));
  ASSERT_NE(poSk, nullptr);
  ASSERT_EQ(poSk->GetMajPoPorostechMN()->GetCount(), 2);
  EXPECT_FALSE(static_cast<model::TMajPoPorostech*>(poSk->GetMajPoPorostechMN()->Get(1))->FJeCely);
}

TEST_F(ExchangeImporter, KeepOnlyTheLandOfOneOwner) {
  Importuj("PP.FST", {"ODD", "DIL", "POR", "PSK"}, {{"9", "a", "1", "1"}, {"9", "a", "1", "2"}, {"9", "b", "1", "1"}});
  Importuj("BZL.FST", {"ODD", "DIL", "POR", "BZL"}, {{"9", "a", "2", "4"}});
  model::TOddeleni* odd = Odd();
  model::TDilec* a = odd->DilecJmenem("a");
  ASSERT_NE(a, nullptr);
  auto vlastnik = [](framework::TElement* e, const char* kod, const char* druh) {
    e->SetPropertyStringByName("MAJ_KODtransf", kod);
    e->SetPropertyStringByName("MAJ_DRUHtransf", druh);
  };
  vlastnik(a->GetIPorost(0)->GetIPorostniSkupina(0), " 1 01", "1");   // kept: blanks do not count
  vlastnik(a->GetIPorost(0)->GetIPorostniSkupina(1), "101", "2");     // other kind
  vlastnik(a->GetIPorost(1)->GetIBezlesi(0), "203", "1");             // other code
  vlastnik(odd->DilecJmenem("b")->GetIPorost(0)->GetIPorostniSkupina(0), "203", "1");
  PonechJenPrvkyMajitele(1, "101", odd);
  ASSERT_EQ(odd->GetDilecMN()->GetCount(), 1);   // "b" left without stands
  ASSERT_EQ(a->GetPorostMN()->GetCount(), 1);    // the stand of the non-forest element is gone
  ASSERT_EQ(a->GetIPorost(0)->GetPorostniSkupinaMN()->GetCount(), 1);
  EXPECT_EQ(a->GetIPorost(0)->GetIPorostniSkupina(0)->GetPropertyStringByName("MAJ_DRUHtransf"), "1");
}

// A generated folder imported compartment by compartment: the three data files are merged by
// compartment number and each compartment is counted while the header holds it.
class ExchangeImporterFolder : public ExchangeImporter, public ::testing::WithParamInterface<int> {};

TEST_P(ExchangeImporterFolder, GeneratedFolderImportsToTheGeneratorsCounts) {
  const auto folder = FFolder / "ishul";
  const auto sum = test::WriteExchangeFolder(folder, {.Stands = 60, .Edition = GetParam(), .StandsPerCompartment = 7});
  FCelek.SetTypDatLHP(GetParam() == 1998 ? model::TTypDatLHP::IsHul98 : model::TTypDatLHP::isHul2000);

  struct TSoubor {
    std::unique_ptr<TPrenasecZeStandarduData> Ctenar;
    TImportStandardPP_FST Imp;
    bool Ceka = false;   // a row of the next compartment is read and waits
  };
  std::map<std::string, TSoubor> soubory;
  for (const char* jmeno : {"LHC.FST", "PP.FST", "BZL.FST", "JP.FST"}) {
    TSoubor& s = soubory[jmeno];
    s.Ctenar = std::make_unique<TPrenasecZeStandarduData>(folder / jmeno);
    s.Imp.LesniCelek = &FCelek;
    s.Imp.SetJmenoTextFile(jmeno);
    s.Imp.SetPUVOD_DAT_PP("IS 98");
  }
  TSoubor& lhc = soubory["LHC.FST"];
  lhc.Ctenar->NactiRadek();
  lhc.Imp.ImportujRadek(*lhc.Ctenar);
  EXPECT_EQ(FLHC->GetLHC_KOD(), 123456);
  EXPECT_EQ(FLHC->GetLHC_NAZ(), "Lesní úřad Písek");
  // Every allowed cut of the unit, the total included.
  for (const auto& [sloupec, hodnota] : std::vector<std::pair<const char*, int>>{
           {"ETAT_TV", 1200}, {"ETAT_TO", 5400}, {"ETAT", 6600}, {"ETAT_TVYB", 0}})
    EXPECT_EQ(FLHC->GetPropertyLongIntByName(sloupec), hodnota) << sloupec;

  int oddeleni = 0, porosty = 0, skupiny = 0, etaze = 0, dreviny = 0, bezlesi = 0, jine = 0;
  for (std::int32_t odd : sum.Odd) {
    for (const char* jmeno : {"PP.FST", "BZL.FST", "JP.FST"}) {
      TSoubor& s = soubory[jmeno];
      for (;;) {
        if (!s.Ceka) s.Ctenar->NactiRadek();
        s.Ceka = false;
        if (s.Ctenar->Konec()) break;
        if (s.Ctenar->GetCisloOddeleni() != odd) {
          s.Ceka = true;
          break;
        }
        s.Imp.ImportujRadek(*s.Ctenar);
      }
    }
    model::TOddeleni* o = Odd();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetODD(), odd);
    ++oddeleni;
    for (int d = 0; d < o->GetDilecMN()->GetCount(); ++d) {
      model::TDilec* dilec = o->GetIDilec(d);
      for (int p = 0; p < dilec->GetPorostMN()->GetCount(); ++p) {
        model::TPorost* por = dilec->GetIPorost(p);
        ++porosty;
        bezlesi += por->GetBezlesiMN()->GetCount();
        jine += por->GetJinyPozemekMN()->GetCount();
        for (int g = 0; g < por->GetPorostniSkupinaMN()->GetCount(); ++g) {
          model::TPorostniSkupina* sk = por->GetIPorostniSkupina(g);
          ++skupiny;
          EXPECT_EQ(sk->GetPropertyStringByName("KVAL_P"), "2");
          for (int e = 0; e < sk->GetEtazMN()->GetCount(); ++e) {
            ++etaze;
            dreviny += sk->GetIEtaz(e)->GetDrevinaMN()->GetCount();
          }
        }
      }
    }
    EXPECT_EQ(FLHC->GetOddeleniMN()->GetCount(), 1);
  }
  for (auto& [jmeno, s] : soubory) s.Imp.OhlasVady();
  EXPECT_EQ(oddeleni, sum.Compartments);
  EXPECT_EQ(porosty, sum.Stands);
  EXPECT_EQ(skupiny, sum.Groups);
  EXPECT_EQ(etaze, sum.Storeys);
  EXPECT_EQ(dreviny, sum.PpRows);
  EXPECT_EQ(bezlesi, sum.BzlRows);
  EXPECT_EQ(jine, sum.JpRows);
  EXPECT_TRUE(FUi.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Editions, ExchangeImporterFolder, ::testing::Values(1998, 2000),
                         [](const auto& info) { return "Edition" + std::to_string(info.param); });

// The importer's passes act on a reader's row from the key and value columns of its carrier, found once
// for the reader's header; the recursor's walk of the reader is the general way. Each case imports the
// data files of a folder, merged by compartment, into units side by side: by the walk, by the passes,
// and by the passes with the readers declared the importer's own. Every compartment must save to the
// same model bytes whichever way it was read.
namespace importer_walk {

enum class TCesta { Walk, Passes, OwnReaders };

struct TSoubor {
  std::unique_ptr<TPrenasecZeStandarduData> Ctenar;
  TImportStandardPP_FST Imp;
  bool Ceka = false;
};

// A change of a reader's carrier between rows, as something else holding the reader could make it.
using TZmena = void (*)(TPrenasecZeStandarduData&, int radek);

void Radek(TSoubor& s, TCesta cesta) {
  if (cesta != TCesta::Walk) {
    s.Imp.ImportujRadek(*s.Ctenar);
    return;
  }
  s.Imp.SetOddelovac(s.Ctenar->GetOddelovacMeziNasobnymiHodnotami());
  s.Imp.SetInput(s.Ctenar.get());
  s.Imp.SetNastavuj(true);
  s.Imp.DoIt();
  s.Imp.PruchodHodnot();   // without notes of a key pass: a walk of its own
}

// The saved compartments of the folder's data files imported one way.
std::vector<std::string> Oddeleni(const std::filesystem::path& slozka, const std::vector<std::string>& soubory,
                                  model::TTypDatLHP typ, TCesta cesta, TZmena zmena) {
  model::TObecnyLesniPrvek celek;
  auto* lhc = new model::TLHCMoje();
  celek.AddElement(lhc);
  celek.SetTypDatLHP(typ);
  std::map<std::string, TSoubor> cteni;
  for (const std::string& jmeno : soubory) {
    TSoubor& s = cteni[jmeno];
    s.Ctenar = std::make_unique<TPrenasecZeStandarduData>(slozka / jmeno);
    s.Imp.LesniCelek = &celek;
    s.Imp.SetJmenoTextFile(jmeno);
    s.Imp.SetPUVOD_DAT_PP("IS 98");
    s.Imp.SetCtenariVlastni(cesta == TCesta::OwnReaders);
  }
  std::vector<std::string> ulozena;
  for (;;) {
    // The lowest compartment number any file is at next.
    std::int32_t odd = 32000;
    for (auto& [jmeno, s] : cteni) {
      if (!s.Ceka) s.Ctenar->NactiRadek();
      s.Ceka = !s.Ctenar->Konec();
      if (s.Ceka && jmeno != "LHC.FST") odd = std::min(odd, s.Ctenar->GetCisloOddeleni());
    }
    if (auto it = cteni.find("LHC.FST"); it != cteni.end() && it->second.Ceka) {
      Radek(it->second, cesta);
      it->second.Ceka = false;
      continue;
    }
    if (odd == 32000) break;
    for (const std::string& jmeno : soubory) {
      TSoubor& s = cteni[jmeno];
      while (s.Ceka && s.Ctenar->GetCisloOddeleni() == odd) {
        if (zmena) zmena(*s.Ctenar, s.Ctenar->GetCisloNactenehoRadku());
        Radek(s, cesta);
        s.Ctenar->NactiRadek();
        s.Ceka = !s.Ctenar->Konec();
      }
    }
    framework::TSave saver;
    saver.SetInput(lhc->GetOddeleni());
    ulozena.push_back(saver.WriteToBuffer());
  }
  for (auto& [jmeno, s] : cteni) s.Imp.OhlasVady();
  return ulozena;
}

// The compartments of two imports alike, each told by its place alone (the saved bytes say little).
void StejnaOddeleni(const std::vector<std::string>& a, const std::vector<std::string>& b, const char* jak) {
  ASSERT_EQ(a.size(), b.size()) << jak;
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i] == b[i]) << jak << ": compartment " << i + 1;
}

}  // namespace importer_walk

TEST_F(ExchangeImporter, PassesEndEveryRowAsTheWalkOfTheReader) {
  using namespace importer_walk;
  struct TPripad {
    const char* Nazev;
    int Vydani;                // a generated folder of that edition; 0: the PP.FST below
    int NaOddeleni;
    TZmena Zmena;
  };
  // Columns in any case, one the importer does not know, one twice, ETAZ missing; rows with Windows-1250
  // letters, a row a value short (it takes the next line's), an empty row of values.
  const std::vector<std::string> sloupce = {"odd", "Dil", "POR", "NEZNAMY", "PSK", "psk", "DR_ZKR", "ZAST",
                                            "PSK_TEXT", "POR_TEXT", "MAJ_KOD"};
  const Rows radky = {{"1", "a", "1", "x", "1", "2", "SM", "60", "Sv\xA0h", "Prvn\xA1", "101"},
                      {"1", "a", "1", "x", "1", "2", "BK", "40", "Sv\xA0h", "Prvn\xA1", "101"},
                      {"1", "a", "2", "", "2", "", "JD", "30\r\n", "", "", ""},
                      {"2", "b", "1", "y", "1", "1", "SM", "100", "\x9F\x8A", "Druh\xEC", "203"},
                      {"2", "b", "1", "y", "3", "1", "DB", "5", "\x9F\x8A", "Druh\xEC", "203"}};
  const std::vector<TPripad> pripady = {
      {"edition 2000, real shape", 2000, 0, nullptr},
      {"edition 1998", 1998, 7, nullptr},
      {"edition 1997", 1997, 5, nullptr},
      {"columns optional and missing", 0, 0, nullptr},
      // Something else holding the reader renames an entry, then makes another one a different value.
      {"carrier renamed", 0, 0,
       [](TPrenasecZeStandarduData& c, int radek) {
         if (radek == 2) c.GetNosicHlavicka()->PutName(7, "VYSKA");
         if (radek == 4) c.GetNosicHlavicka()->PutName(2, "NEZNAMY2");
       }},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    const auto slozka = FFolder / p.Nazev;
    std::vector<std::string> soubory = {"PP.FST"};
    model::TTypDatLHP typ = model::TTypDatLHP::isHul2000;
    if (p.Vydani != 0) {
      test::WriteExchangeFolder(slozka, {.Stands = 60, .Edition = p.Vydani, .StandsPerCompartment = p.NaOddeleni});
      soubory = {"LHC.FST", "PP.FST", "BZL.FST", "JP.FST"};
      if (p.Vydani == 1997) soubory.erase(soubory.begin());
      if (p.Vydani != 2000) typ = model::TTypDatLHP::IsHul98;
    } else {
      std::filesystem::create_directories(slozka);
      test::WriteBytes(slozka / "PP.FST", test::ExchangeDataFile(sloupce, radky, 4));
    }
    const auto pruchodem = Oddeleni(slozka, soubory, typ, TCesta::Walk, p.Zmena);
    ASSERT_FALSE(pruchodem.empty());
    StejnaOddeleni(Oddeleni(slozka, soubory, typ, TCesta::Passes, p.Zmena), pruchodem, "passes");
    if (p.Zmena == nullptr)
      StejnaOddeleni(Oddeleni(slozka, soubory, typ, TCesta::OwnReaders, nullptr), pruchodem, "own readers");
    // A change of the carrier that the walk follows is one the case is about.
    else
      EXPECT_NE(Oddeleni(slozka, soubory, typ, TCesta::Walk, nullptr), pruchodem);
  }
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
