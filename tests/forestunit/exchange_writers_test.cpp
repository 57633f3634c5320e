// Tests of the exchange-standard writers, the export item lists and the element counts of a store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forestunit/exchange/exportstandard.h"
#include "forestunit/exchange/katastrypodlemajitelu.h"
#include "forestunit/exchange/seznamyexportu.h"
#include "framework/output/textfiledevice.h"
#include "model/obecnylesniprvek.h"
#include "support/scripted_ui.h"
#include "forestunit/exchange_export_testutil.h"

namespace dozizi::forestunit::exchange {
namespace {

namespace fs = std::filesystem;

using testutil::CtiCiselnik;
using testutil::CtiData;
using testutil::Radky;

// A list of items (names only) as the ini files give them.
model::TLesniStringListElement* Seznam(const std::vector<std::string>& jmena) {
  auto* seznam = new model::TLesniStringListElement();
  auto* polozky = new framework::TStringListElement();
  for (const std::string& j : jmena) polozky->AddNameString(j, "");
  seznam->SetStringListElement(polozky);
  return seznam;
}

class ExchangeWriters : public testutil::ExportTest {
 protected:
  // The fixture's compartment 7 (subcompartment a, stand 1 of owner 12, group 1 in cadastre 600011)
  // under a header with an allowed cut, and a storey 1 in the group.
  model::TEtaz* Oddeleni() {
    testutil::Hlavicka(FLhc);
    FPor->SetPropertyStringByName("MAJ_KOD", "12");
    FSkup->SetPropertyStringByName("KU_KOD", "600011");
    return model::test::PridejEtaz(*FSkup, "1");
  }

  // Writes the file of `w` for the compartment: rows into a body, then header and body, as the export
  // does; answers the file read back.
  testutil::TDataSoubor Zapis(TExportStandardPP_FST& w, const std::vector<std::string>& soubor,
                              const std::vector<std::string>& exportni, framework::TElement* vstup = nullptr) {
    std::unique_ptr<model::TLesniStringListElement> l(Seznam(soubor));
    FExportni.reset(Seznam(exportni));
    w.PripravSoubor(l.get(), FExportni.get());
    const auto telo = FSlozka / "telo.txt";
    {
      framework::TTextFileDevice d;
      d.SetFileName(telo.string());
      framework::TDeviceBinding vazba(w, &d);
      w.SetInput(vstup ? vstup : FOdd);
      w.DoIt();
      d.Close();
    }
    FTelo = Radky(telo);
    const auto cesta = FSlozka / "soubor.fst";
    framework::TTextFileDevice d;
    d.SetFileName(cesta.string());
    ZapisHlavickuDat(d, w.Sloupce(), w.PocetRadku());
    for (const std::string& r : FTelo) d.WriteLnText(BajtyNaText(r));
    d.Close();
    FHlavicka = Radky(cesta);
    return CtiData(cesta);
  }

  std::unique_ptr<model::TLesniStringListElement> FExportni;
  std::vector<std::string> FTelo;
  std::vector<std::string> FHlavicka;
};

TEST_F(ExchangeWriters, HeaderFollowsTheFileListAndTheRowsAgreeWithIt) {
  model::TEtaz* etaz = Oddeleni();
  model::test::PridejDrevinu(*etaz, "SM")->SetPropertyStringByName("ZAST", "70");
  model::test::PridejDrevinu(*etaz, "BK")->SetPropertyStringByName("ZAST", "30");
  TExportStandardPP_FST w;
  // Out of the writer's level order; KU_KOD spelled otherwise in the export list; POR missing from it.
  const auto f = Zapis(w, {"DR_ZKR", "KU_KOD", "ODD", "POR", "ZAST", "LHC_KOD", "DIL"},
                       {"ku_kod", "ODD", "ZAST", "DR_ZKR", "LHC_KOD", "DIL", "BZL"});
  EXPECT_EQ(f.Sloupce, (std::vector<std::string>{"DR_ZKR", "KU_KOD", "ODD", "ZAST", "LHC_KOD", "DIL"}));
  EXPECT_EQ(FHlavicka[3], "DR_ZKR");   // spelled as the file list spells it
  EXPECT_EQ(FHlavicka[4], "KU_KOD");
  ASSERT_EQ(f.Radky.size(), 2u);
  EXPECT_EQ(f.PocetHlavicky, 2);
  EXPECT_EQ(f.Radky[0], (testutil::TRadek{{"DR_ZKR", "SM"}, {"KU_KOD", "600011"}, {"ODD", "7"}, {"ZAST", "70"},
                                          {"LHC_KOD", "4711"}, {"DIL", "a"}}));
  EXPECT_EQ(f.Radky[1].at("DR_ZKR"), "BK");
  EXPECT_EQ(f.Radky[1].at("ZAST"), "30");
  // The export list now describes this file: its own names "ANO", the others "NE".
  framework::TStringListElement* ex = FExportni->GetStringListElement();
  EXPECT_EQ(ex->GetStringByName("ku_kod"), "ANO");
  EXPECT_EQ(ex->GetStringByName("BZL"), "NE");
  EXPECT_EQ(ex->GetStringElementByName("POR"), nullptr);   // never named, never marked
}

TEST_F(ExchangeWriters, StoreyRowsOfThePpFile) {
  model::TEtaz* etaz = Oddeleni();
  model::test::PridejDrevinu(*etaz, "SM")->SetPropertyStringByName("VYSKA", "21");
  model::TDrevina* jd = model::test::PridejDrevinu(*etaz, "JD");
  jd->SetPropertyStringByName("VYSKA", "17");
  jd->SetPropertyStringByName("ZAST", "100");
  etaz->PresunDoSmazDrevina(model::test::PridejDrevinu(*etaz, "BO"));   // deleted: never written
  model::TEtaz* bezDrevin = model::test::PridejEtaz(*FSkup, "2");
  bezDrevin->SetPropertyStringByName("VEK", "5");
  model::test::PridejEtaz(*FSkup, "3")->GetDrevinaMN();   // an empty species set
  TExportStandardPP_FST w;
  const std::vector<std::string> sloupce = {"ODD", "POR", "PSK", "ETAZ", "VEK", "DR_ZKR", "VYSKA", "ZAST"};
  const auto f = Zapis(w, sloupce, sloupce);
  ASSERT_EQ(f.Radky.size(), 4u);
  EXPECT_EQ(f.PocetHlavicky, 4);
  // Two species rows with equal leading parts.
  const std::string spolecne = "7@1@1@ 1 @";   // storey marks are held padded
  EXPECT_EQ(FTelo[0].substr(0, spolecne.size()), spolecne);
  EXPECT_EQ(FTelo[1].substr(0, spolecne.size()), spolecne);
  EXPECT_EQ(f.Radky[0].at("DR_ZKR"), "SM");
  EXPECT_EQ(f.Radky[1].at("DR_ZKR"), "JD");
  EXPECT_EQ(f.Radky[0].at("ZAST"), "1");   // a species row without a share is given 1 percent
  EXPECT_EQ(f.Radky[1].at("ZAST"), "99");
  // A storey without species, and one with an empty species set: one row each, empty species values.
  for (int i : {2, 3}) {
    EXPECT_EQ(f.Radky[static_cast<std::size_t>(i)].at("ETAZ"), " " + std::to_string(i) + " ");
    EXPECT_EQ(f.Radky[static_cast<std::size_t>(i)].at("DR_ZKR"), "");
    EXPECT_EQ(f.Radky[static_cast<std::size_t>(i)].at("VYSKA"), "0");
  }
  EXPECT_EQ(f.Radky[2].at("VEK"), "5");
  EXPECT_EQ(bezDrevin->GetDrevinaMN()->GetCount(), 0);   // the empty species row is freed again
}

// A device that keeps its lines as the text it is given.
class TRadkyTextu : public framework::TDevice {
 public:
  void WriteText(std::string_view text) override { FZacatek += text; }
  void WriteLnText(std::string_view text) override {
    Radky.push_back(FZacatek + std::string(text));
    FZacatek.clear();
  }
  std::vector<std::string> Radky;

 private:
  std::string FZacatek;
};

// A row is put together again only from its first changed value on: the values of a level before
// the species columns must follow their element, and a row goes to any device whole and in the form
// the device takes (a text file in its code page, another device as text).
TEST_F(ExchangeWriters, RowsFollowEveryChangedLevelOnAnyDevice) {
  model::TEtaz* etaz = Oddeleni();
  FPor->SetPropertyStringByName("SDR_POR", "Čáp");
  for (const char* d : {"SM", "BK"}) model::test::PridejDrevinu(*etaz, d)->SetPropertyStringByName("VYSKA", "21");
  model::TPorost* druhy = model::test::PridejPorost(*FOdd->GetDilec(), "2");
  druhy->SetPropertyStringByName("SDR_POR", "Řeka");
  model::TEtaz* etaz2 = model::test::PridejEtaz(*model::test::PridejSkupinu(*druhy, "1"), "1");
  model::test::PridejDrevinu(*etaz2, "SM")->SetPropertyStringByName("VYSKA", "21");   // as in the stand before
  model::test::PridejDrevinu(*etaz2, "BK")->SetPropertyStringByName("VYSKA", "17");
  // The subcompartment, stand and storey columns before the species columns, the unit's last.
  const std::vector<std::string> sloupce = {"DIL", "SDR_POR", "POR", "ETAZ", "DR_ZKR", "VYSKA", "LHC_NAZ"};
  const std::string jednotka = TextNaBajty(TextDoStandardu("Černá hora"));
  const std::vector<std::string> ocekavane = {
      TextNaBajty("a@Čáp@1@ 1 @SM@21@") + jednotka, TextNaBajty("a@Čáp@1@ 1 @BK@21@") + jednotka,
      TextNaBajty("a@Řeka@2@ 1 @SM@21@") + jednotka, TextNaBajty("a@Řeka@2@ 1 @BK@17@") + jednotka};
  TExportStandardPP_FST w;
  const auto f = Zapis(w, sloupce, sloupce);
  EXPECT_EQ(FTelo, ocekavane);
  ASSERT_EQ(f.Radky.size(), 4u);
  EXPECT_EQ(f.Radky[2].at("POR"), "2");

  // The same writer on a device of text, then on a file, then on text again from a storey on (the
  // values before the storey's kept from the row before): whole rows each time.
  const auto naText = [&](framework::TElement* vstup) {
    TRadkyTextu text;
    {
      framework::TDeviceBinding vazba(w, &text);
      w.SetInput(vstup);
      w.DoIt();
    }
    std::vector<std::string> bajty;
    for (const std::string& r : text.Radky) bajty.push_back(TextNaBajty(r));
    return bajty;
  };
  EXPECT_EQ(naText(FOdd), ocekavane);
  const auto cesta = FSlozka / "znovu.txt";
  {
    framework::TTextFileDevice d;
    d.SetFileName(cesta.string());
    framework::TDeviceBinding vazba(w, &d);
    w.SetInput(FOdd);
    w.DoIt();
    d.Close();
  }
  EXPECT_EQ(Radky(cesta), ocekavane);
  EXPECT_EQ(naText(etaz2), std::vector<std::string>(ocekavane.begin() + 2, ocekavane.end()));
  EXPECT_EQ(w.PocetRadku(), 14);
}

TEST_F(ExchangeWriters, LevelsWithoutExportedColumnsAddNothing) {
  model::test::PridejDrevinu(*Oddeleni(), "SM");
  TExportStandardPP_FST w;
  Zapis(w, {"ODD", "DR_ZKR"}, {"ODD", "DR_ZKR"});
  EXPECT_EQ(FTelo, (std::vector<std::string>{"7@SM"}));
  TExportStandardPP_FST zadny;
  const auto f = Zapis(zadny, {"ODD"}, {"POR"});
  EXPECT_TRUE(f.Sloupce.empty());
  EXPECT_TRUE(FTelo.empty());   // no columns, no rows
  EXPECT_EQ(f.PocetHlavicky, 0);
}

TEST_F(ExchangeWriters, SeparatorsNeverSplitARow) {
  model::TEtaz* etaz = Oddeleni();
  model::test::PridejDrevinu(*etaz, "SM");
  FPor->SetPropertyStringByName("SDR_POR", "A@B&C");
  FPor->SetPropertyStringByName("MAJ_KOD", "1@2");
  FPor->GetKategorie1Mn()->SetStringNasobnychPrvku("10&32", "&");
  FPor->GetKategorie1Mn()->SetStringNasobnychHodnot("KATEGORIE", "10&3@2", "&");
  FSkup->SetPropertyStringByName("PSK_TEXT", "Sever@jih & Čáp");
  TExportStandardPP_FST w;
  const std::vector<std::string> sloupce = {"SDR_POR", "MAJ_KOD", "KATEGORIE", "PSK_TEXT", "DR_ZKR"};
  const auto f = Zapis(w, sloupce, sloupce);
  ASSERT_EQ(f.Radky.size(), 1u);
  EXPECT_EQ(f.Radky[0].at("SDR_POR"), "A B C");
  EXPECT_EQ(f.Radky[0].at("MAJ_KOD"), "1 2");
  EXPECT_EQ(f.Radky[0].at("KATEGORIE"), "10&3 2");   // the joining "&" stays, the values lose theirs
  EXPECT_EQ(PrevodPismena(f.Radky[0].at("PSK_TEXT")), "Sever jih   Čáp");
  EXPECT_EQ(f.Radky[0].at("DR_ZKR"), "SM");
}

TEST_F(ExchangeWriters, NonForestOtherUseAndParcelFiles) {
  Oddeleni();
  auto* b = new model::TBezlesi();
  FPor->GetBezlesiMN()->AddElement(b);
  b->SetBZL(3);
  b->SetPropertyStringByName("VYUZITI", "cesta");
  auto* j = new model::TJinyPozemek();
  FPor->GetJinyPozemekMN()->AddElement(j);
  j->SetJP(4);
  j->SetPropertyStringByName("DRUH_POZ", "10");
  FSkup->GetCastParcely()->SetPropertyStringByName("PAR_CIS", "123");
  struct TPripad {
    TExportStandardPP_FST* W;
    std::vector<std::string> Sloupce;
    testutil::TRadek Ocekavany;
  };
  TExportStandardBZL_FST bzl;
  TExportStandardJP_FST jp;
  TExportStandardCPJ_FST cpj;
  TExportStandardCPP_FST cpp;
  TExportStandardCPB_FST cpb;
  const std::vector<TPripad> pripady = {
      {&bzl, {"POR", "BZL", "BZL_DRUH"}, {{"POR", "1"}, {"BZL", "3"}, {"BZL_DRUH", "cesta"}}},
      {&jp, {"JP", "DRUH_POZ"}, {{"JP", "4"}, {"DRUH_POZ", "10"}}},
      // CPJ.FST leaves the other-use DRUH_POZ out: its DRUH_POZ is the parcel part's (none here).
      {&cpj, {"JP", "DRUH_POZ"}, {}},
      {&cpp, {"PSK", "PAR_CIS"}, {{"PSK", "1"}, {"PAR_CIS", "123"}}},
      {&cpb, {"BZL", "PAR_CIS"}, {}},
  };
  for (const TPripad& p : pripady) {
    const auto f = Zapis(*p.W, p.Sloupce, p.Sloupce);
    SCOPED_TRACE(JmenoDatovehoSouboru(p.W->Soubor()));
    if (p.Ocekavany.empty()) {
      EXPECT_TRUE(f.Radky.empty());
    } else {
      ASSERT_EQ(f.Radky.size(), 1u);
      EXPECT_EQ(f.Radky[0], p.Ocekavany);
    }
  }
}

TEST_F(ExchangeWriters, UnitFileWritesTheHeaderRow) {
  testutil::Hlavicka(FLhc);
  FLhc.SetPropertyStringByName("MVYCH_DO40", "1234.5678");
  TExportStandardLHC_FST w;
  const auto f = Zapis(w, {"LHC_KOD", "LHC_NAZ", "ETAT_TO", "MVYCH_DO40", "ODD"},
                       {"LHC_KOD", "LHC_NAZ", "ETAT_TO", "MVYCH_DO40", "ODD"}, &FLhc);
  ASSERT_EQ(f.Radky.size(), 1u);
  EXPECT_EQ(PrevodPismena(f.Radky[0].at("LHC_NAZ")), "Černá hora");
  EXPECT_EQ(f.Radky[0].at("ETAT_TO"), "5000");
  EXPECT_EQ(f.Radky[0].at("MVYCH_DO40"), "1234.57");
  EXPECT_EQ(f.Radky[0].at("ODD"), "");   // a column the unit file has no level for is empty
}

// --- code-list writer

class ExchangeCodeListWriter : public testutil::ExportTest {
 protected:
  std::vector<std::string> Zapis(TExportStandardCis_FST& w, common::TDatabaseClass* trida) {
    const auto cesta = FSlozka / "cis.fst";
    framework::TTextFileDevice d;
    d.SetFileName(cesta.string());
    {
      framework::TDeviceBinding vazba(w, &d);
      w.SetInput(trida);
      w.DoIt();
    }
    d.Close();
    return Radky(cesta);
  }
};

TEST_F(ExchangeCodeListWriter, MissingFieldCountsWithAnEmptyHeadingAndEmptyValues) {
  Tabulka("Cis_Posk.DB", {"KOD", "POPIS"}, {{"1", "okus@zvěří"}, {"2", "loupání"}});
  TExportStandardCis_FST w;
  w.JmenoCiselniku = "SKODY";
  w.ExpLHC_KOD = "4711";
  w.GetExportovanePolozky()->AddNameString("KOD", "KOD");
  w.GetExportovanePolozky()->AddNameString("CHYBI", "NENI");
  w.GetExportovanePolozky()->AddNameString("POPIS", "Popis škody");
  const auto radky = Zapis(w, FCiselnik->Tb_PoskClass());
  EXPECT_EQ(radky, (std::vector<std::string>{"SKODY", "4", "LHC_KOD", "KOD", "", TextNaBajty(TextDoStandardu("Popis škody")),
                                             "@", "2", "4711@1@@" + TextNaBajty(TextDoStandardu("okus zvěří")),
                                             "4711@2@@" + TextNaBajty(TextDoStandardu("loupání"))}));
  // The file reads back: four columns, each row four values.
  const auto c = CtiCiselnik(FSlozka / "cis.fst");
  EXPECT_TRUE(c.Platny);
  ASSERT_EQ(c.Radky.size(), 2u);
  EXPECT_EQ(c.Radky[1], (std::vector<std::string>{"4711", "2", "", TextDoStandardu("loupání")}));
}

TEST_F(ExchangeCodeListWriter, OwnersListHasTheDataFileLayout) {
  DoSlotu(common::tciselnik::ktb_Majetky, "majetky.db", {"MAJ_KOD", "MAJ_NAZ"}, {{"12", "Obec"}});
  TExportStandardCis_FST w;
  w.JmenoCiselniku = "MAJETKY";
  w.GetExportovanePolozky()->AddNameString("MAJ_KOD", "MAJ_KOD");
  w.GetExportovanePolozky()->AddNameString("MAJ_NAZ", "MAJ_NAZ");
  const auto radky = Zapis(w, FCiselnik->Tb_MAjetkyClass());
  EXPECT_EQ(radky, (std::vector<std::string>{"@", "&", "2", "MAJ_KOD", "MAJ_NAZ", "1", "12@Obec"}));
  const auto f = CtiData(FSlozka / "cis.fst");
  ASSERT_EQ(f.Radky.size(), 1u);
  EXPECT_EQ(f.Radky[0].at("MAJ_NAZ"), "Obec");
}

TEST_F(ExchangeCodeListWriter, PropertyValuesOfTheClassKeepTheirListSeparator) {
  // The soil-improving species of a management set are joined with "&" by the class itself: a reader
  // splits them there again.
  DoSlotu(common::tciselnik::kTB_Mel_Drev, "mel_drev.db", {"CISLO_HS", "MZD", "Mel_DR1", "Mel_DR2", "LT"}, {{"21", "25", "BK", "JD", "3S "}});
  TExportStandardCis_FST w;
  w.JmenoCiselniku = "MZD";
  for (const char* pole : {"CISLO_HS", "MZD", "DR_ZKR"}) w.GetExportovanePolozky()->AddNameString(pole, pole);
  const auto radky = Zapis(w, FCiselnik->Tb_Mel_DrevClass());
  ASSERT_EQ(radky.size(), 8u);
  EXPECT_EQ(radky[4], "DR_ZKR");   // a property of the class names its column like a field
  EXPECT_EQ(radky[7], "21@25@BK&JD");
  const auto c = CtiCiselnik(FSlozka / "cis.fst");
  ASSERT_EQ(c.Radky.size(), 1u);
  EXPECT_EQ(c.Radky[0], (std::vector<std::string>{"21", "25", "BK&JD"}));
}

TEST_F(ExchangeCodeListWriter, ForestRegionCodesLoseBlanksOnlyInTheNamedList) {
  Tabulka("Cis_LeOb.db", {"KOD", "POPIS"}, {{"1 A", "Krušné hory"}});
  struct TPripad {
    std::string Jmeno;
    std::string Kod;
  };
  for (const TPripad& p : {TPripad{"LES_OBL", "1A"}, TPripad{"", "1 A"}, TPripad{"OBLASTI", "1 A"}}) {
    TExportStandardCis_FST w;
    w.JmenoCiselniku = p.Jmeno;
    w.GetExportovanePolozky()->AddNameString("KOD", "KOD");
    w.GetExportovanePolozky()->AddNameString("POPIS", "POPIS");
    Zapis(w, FCiselnik->Tb_LeOb98Class());
    const auto c = CtiCiselnik(FSlozka / "cis.fst");
    ASSERT_EQ(c.Radky.size(), 1u) << p.Jmeno;
    EXPECT_EQ(c.Radky[0][0], p.Kod) << p.Jmeno;
    EXPECT_EQ(PrevodPismena(c.Radky[0][1]), "Krušné hory");
  }
}

// --- item lists

class ExchangeItemLists : public testutil::ExportTest {};

TEST_F(ExchangeItemLists, ExportListComesFromUnivExpThenZurIniThenZudIni) {
  const std::string vuz = testutil::Sekce("PolozkyStandarduPP_FST", {"ODD", "DIL"});
  ZapisIni("vuz.ini", vuz);
  ZapisExportniSeznam(Program() / "ZUR.INI", {"ZUR"});
  ZapisExportniSeznam(Zud() / "ZUD.INI", {"ZUD"});
  struct TPripad {
    std::string Ini;
    bool Univ;
    std::string Polozka;
  };
  const std::vector<TPripad> pripady = {
      {VuzIni(), false, "ZUD"},
      {Program().string() + "\\ZUR.INI", false, "ZUR"},
      {Program().string() + "\\zur.ini", false, "ZUR"},   // the name decides, letter case ignored
      {Program().string() + "\\vuz.ini", true, "UNIV"},
      {Program().string() + "\\ZUR.INI", true, "UNIV"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Ini + (p.Univ ? " with UnivExp.ini" : ""));
    if (p.Univ) ZapisExportniSeznam(Program() / "UnivExp.ini", {"UNIV"});
    else fs::remove(Program() / "UnivExp.ini");
    TSeznamyExportu s(p.Ini, kNactenVuz98, Zud().string());
    model::TLesniStringListElement* ex = s.SeznamExportStandard();
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->GetName(), "SeznamExportStandard");
    ASSERT_EQ(ex->GetStringListElement()->GetCount(), 1);
    EXPECT_EQ(ex->GetStringListElement()->GetNameAtIndex(0), p.Polozka);
    EXPECT_EQ(s.SeznamExportStandard(), ex);   // read once
  }
}

TEST_F(ExchangeItemLists, ZurIniIsTheFileNameInAnyCase) {
  struct TPripad {
    const char* Cesta;
    bool Zur;
  };
  for (const TPripad& p : {TPripad{"C:\\DOZIZI\\ZUR.INI", true}, TPripad{"C:\\DOZIZI\\zur.ini", true},
                           TPripad{"/opt/dozizi/Zur.Ini", true}, TPripad{"ZUR.INI", true},
                           TPripad{"C:\\DOZIZI\\vuz.ini", false}, TPripad{"C:\\ZUR.INI\\vuz.ini", false},
                           TPripad{"C:\\DOZIZI\\ZUR.INI.bak", false}, TPripad{"C:\\DOZIZI\\XZUR.INI", false},
                           TPripad{"", false}})
    EXPECT_EQ(JeZurIni(p.Cesta), p.Zur) << p.Cesta;
}

TEST_F(ExchangeItemLists, FileListsAreReadOnlyForAVuzOrigin) {
  ZapisIni("vuz.ini", testutil::Sekce("PolozkyStandarduBZL_FST", {"ODD", "BZL"}));
  {
    TSeznamyExportu s(VuzIni(), kNactenVuz97, Zud().string());
    model::TLesniStringListElement* bzl = s.SeznamStandard(TDatovySoubor::BZL);
    ASSERT_NE(bzl, nullptr);
    EXPECT_EQ(bzl->GetName(), "SeznamStandardBZL_FST");
    EXPECT_EQ(bzl->GetStringListElement()->GetCount(), 2);
  }
  test::TScriptedUi ui;
  ui.ExpectMessage("Nevím jak byl načten lesní celek.");
  TSeznamyExportu jine(VuzIni(), "LHP160", Zud().string());
  EXPECT_EQ(jine.SeznamStandard(TDatovySoubor::BZL), nullptr);   // silently
  EXPECT_EQ(jine.SeznamStandard(TDatovySoubor::PP), nullptr);    // with the message
}

// --- counts

class ExchangeCounts : public testutil::ExportTest {};

TEST_F(ExchangeCounts, EmptyStoreCountsNothing) {
  test::TGenerovanyZdroj zdroj("prazdny", 0, [](model::TOddeleni&, int) {});
  for (auto pocet : {PocetDrevinAHolin, PocetSkupin, PocetBezlesi, PocetJinychPozemku, PocetOstatnich,
                     PocetCastParcelyVPsk, PocetCastParcelyVBzl, PocetCastParcelyVJp})
    EXPECT_EQ(pocet(zdroj, FLhc), 0);
}

TEST_F(ExchangeCounts, CountsFollowTheRowsOfTheirFiles) {
  test::TGenerovanyZdroj zdroj("maly", 2, [](model::TOddeleni& o, int i) {
    o.SetODD(i + 1);
    model::TPorost* p = model::test::PridejPorost(*model::test::PridejDilec(o, "a"), "1");
    model::TPorostniSkupina* s = model::test::PridejSkupinu(*p, "1");
    model::TEtaz* tri = model::test::PridejEtaz(*s, "1");
    for (const char* d : {"SM", "BK", "JD"}) model::test::PridejDrevinu(*tri, d);
    model::test::PridejEtaz(*s, "2")->GetDrevinaMN();   // an empty species set: one PP row
    auto* b = new model::TBezlesi();
    p->GetBezlesiMN()->AddElement(b);
    b->SetBZL(1);
  });
  EXPECT_EQ(PocetDrevinAHolin(zdroj, FLhc), 2 * (3 + 1));
  EXPECT_EQ(PocetSkupin(zdroj, FLhc), 2);
  EXPECT_EQ(PocetBezlesi(zdroj, FLhc), 2);
  // Parcel parts are filled first: one per group and per non-forest element, each counted where it is.
  EXPECT_EQ(PocetCastParcelyVPsk(zdroj, FLhc), 2);
  EXPECT_EQ(PocetCastParcelyVBzl(zdroj, FLhc), 2);
  EXPECT_EQ(PocetCastParcelyVJp(zdroj, FLhc), 0);
  EXPECT_EQ(FLhc.GetOddeleniMN()->GetCount(), 0);   // nothing left in memory after a pass
}

TEST_F(ExchangeCounts, ParcelPartUnderAGroupCountsOnlyForCpp) {
  test::TGenerovanyZdroj zdroj("parcely", 1, [](model::TOddeleni& o, int) {
    o.SetODD(1);
    model::TPorost* p = model::test::PridejPorost(*model::test::PridejDilec(o, "a"), "1");
    model::TPorostniSkupina* s = model::test::PridejSkupinu(*p, "1");
    s->GetCastParcely();
    s->GetCastParcelyMN()->SetNovyPrvekVzdy("2");
  });
  EXPECT_EQ(PocetCastParcelyVPsk(zdroj, FLhc), 2);
  EXPECT_EQ(PocetCastParcelyVBzl(zdroj, FLhc), 0);
}

TEST_F(ExchangeCounts, OwnersFileRowsSkipUnnamedKindsAndAreas) {
  TKatastryPodleMajitelu k;
  k.Zarad("12", "1", "600011");
  k.Zarad("12", "1", "600022");
  k.Zarad("12", "", "600033");    // kind "___": its areas give no row
  k.Zarad("12", "2", "");          // area "___": no row
  k.Zarad("", "1", "600044");      // owner "___" over named levels: a row
  k.Zarad("12", "1", "600011");   // met again
  EXPECT_EQ(PocetRadkuVMajFstProOsnovy(k), 3);
  ASSERT_EQ(k.Majitele.size(), 2u);
  EXPECT_EQ(k.Majitele[1].Jmeno, "___");
  ASSERT_EQ(k.Majitele[0].Druhy.size(), 3u);
  EXPECT_EQ(k.Majitele[0].Druhy[1].Jmeno, "___");
  EXPECT_EQ(k.Majitele[0].Druhy[1].Katastry, std::vector<std::string>{"600033"});
}

TEST_F(ExchangeCounts, CadastreGroupingKeepsOrderOfFirstMeeting) {
  test::TScriptedUi ui;
  test::TGenerovanyZdroj zdroj("katastry", 2, [](model::TOddeleni& o, int i) {
    o.SetODD(10 + i);
    model::TDilec* d = model::test::PridejDilec(o, "a");
    for (int s = 0; s < 3; ++s) {
      model::TPorost* p = model::test::PridejPorost(*d, std::to_string(s + 1));
      p->SetPropertyStringByName("MAJ_KOD", i == 0 ? "205" : "101");
      p->SetPropertyStringByName("MAJ_DRUH", std::to_string(1 + s % 2));
      model::test::PridejSkupinu(*p, "1")->SetPropertyStringByName("KU_KOD", std::to_string(600000 + 3 - s));
    }
  });
  const TKatastryPodleMajitelu k = ObnovKatastryPodleMajitelu(zdroj, FLhc);
  std::vector<std::string> majitele;
  for (const auto& m : k.Majitele)
    if (m.Jmeno != "___") majitele.push_back(m.Jmeno);
  EXPECT_EQ(majitele, (std::vector<std::string>{"205", "101"}));
  const auto& m205 = k.Majitele[0].Jmeno == "205" ? k.Majitele[0] : k.Majitele[1];
  ASSERT_GE(m205.Druhy.size(), 2u);
  EXPECT_EQ(m205.Druhy[0].Jmeno, "1");
  // Stands 1 and 3 of kind 1 lie in 600003 and 600001, in that order.
  std::vector<std::string> ku;
  for (const std::string& x : m205.Druhy[0].Katastry)
    if (x != "___") ku.push_back(x);
  EXPECT_EQ(ku, (std::vector<std::string>{"600003", "600001"}));
  EXPECT_EQ(ui.Statuses().back(), " Načítám majitele a katastry z oddělení 11");
}

// Stands that follow each other with the same owner, kind and area are filed once; a stand with other
// values between them does not hide the later ones, and a grouping emptied between two walks is filled
// again by the second walk.
TEST_F(ExchangeCounts, CadastreGroupingOfNeighboursWithSameValues) {
  model::TOddeleni o;
  o.SetODD(1);
  model::TDilec* d = model::test::PridejDilec(o, "a");
  const std::vector<std::string> kuPorostu = {"600001", "600001", "600002", "600001", "600003"};
  for (std::size_t s = 0; s < kuPorostu.size(); ++s) {
    model::TPorost* p = model::test::PridejPorost(*d, std::to_string(s + 1));
    p->SetPropertyStringByName("MAJ_KOD", "205");
    p->SetPropertyStringByName("MAJ_DRUH", "1");
    model::test::PridejSkupinu(*p, "1")->SetPropertyStringByName("KU_KOD", kuPorostu[s]);
  }
  const auto katastry205 = [](const TKatastryPodleMajitelu& k) {
    std::vector<std::string> ku;
    for (const auto& m : k.Majitele)
      for (const auto& druh : m.Druhy)
        if (m.Jmeno == "205" && druh.Jmeno == "1")
          for (const std::string& x : druh.Katastry)
            if (x != "___") ku.push_back(x);
    return ku;
  };
  TKatastryPodleMajitelu k;
  ZaradOddeleni(k, o);
  EXPECT_EQ(katastry205(k), (std::vector<std::string>{"600001", "600002", "600003"}));
  k.Majitele.clear();
  ZaradOddeleni(k, o);
  EXPECT_EQ(katastry205(k), (std::vector<std::string>{"600001", "600002", "600003"}));

  // An empty compartment files its own values alone: a second walk into the emptied grouping files
  // them again.
  model::TOddeleni bez;
  bez.SetODD(2);
  const auto skupiny = [](const TKatastryPodleMajitelu& g) {
    std::vector<std::string> out;
    for (const auto& m : g.Majitele)
      for (const auto& druh : m.Druhy)
        for (const std::string& x : druh.Katastry) out.push_back(m.Jmeno + "/" + druh.Jmeno + "/" + x);
    return out;
  };
  k.Majitele.clear();
  ZaradOddeleni(k, bez);
  const std::vector<std::string> prvni = skupiny(k);
  EXPECT_FALSE(prvni.empty());
  k.Majitele.clear();
  ZaradOddeleni(k, bez);
  EXPECT_EQ(skupiny(k), prvni);
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
