// Tests of the export of a store to an exchange-standard folder, over a store of generated compartments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "forestunit/exchange/exportstandard.h"
#include "forestunit/exchange/oddelenizdroje.h"
#include "forestunit/exchange/seznamyexportu.h"
#include "forestunit/exchange/ulozdostandardu.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/exchange_export_testutil.h"
#include "framework/output/textfiledevice.h"
#include "model/batch/opravy.h"
#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "support/processes.h"
#include "support/scripted_ui.h"

namespace dozizi::forestunit::exchange {
namespace {

namespace fs = std::filesystem;

using testutil::CtiCiselnik;
using testutil::CtiData;
using testutil::Radky;

const std::vector<std::string> kVsechnyPolozky = {
    "LHC_KOD", "LHC_NAZ", "ETAT_TO", "ODD", "DIL", "POR", "MAJ_KOD", "MAJ_DRUH", "PSK", "PSK_P", "KU_KOD",
    "PSK_TEXT", "ETAZ", "VEK", "ZAKM", "DR_ZKR", "ZAST", "VYSKA", "BZL", "BZL_P", "BZL_DRUH", "JP", "JP_P",
    "JP_DRUH", "OST", "OST_P", "PAR_CIS", "CP_P0"};

class ExchangeExport : public testutil::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    std::string ini;
    for (TDatovySoubor s : {TDatovySoubor::LHC, TDatovySoubor::PP, TDatovySoubor::BZL, TDatovySoubor::JP,
                            TDatovySoubor::OST, TDatovySoubor::CPP, TDatovySoubor::CPB, TDatovySoubor::CPJ})
      ini += testutil::Sekce(SekceSeznamuSouboru(s), kVsechnyPolozky);
    ZapisIni("vuz.ini", ini);
    ZapisIni("ZUR.INI", ini + testutil::Sekce("PolozkyStandardu_ExportDoStandardu", kVsechnyPolozky));
    ZapisExportniSeznam(Zud() / "ZUD.INI", kVsechnyPolozky);
    Tabulka("Cis_Posk.DB", {"KOD", "POPIS"}, {});   // an empty code list
    Tabulka("Cis_LeOb.db", {"KOD", "POPIS"}, {{"1 A", "Krušné hory"}});
    Tabulka("CisLeOb99.db", {"KOD", "POPIS"}, {{"2 B", "Podkrušnohorské pánve"}});
  }

  TParametryExportu Parametry(stores::TZdrojDat& zdroj, const std::string& ini = {}) {
    TParametryExportu p;
    p.Zdroj = &zdroj;
    p.LHC = &FLhc;
    p.Ciselnik = FCiselnik;
    p.AdrStandardIniFile = ini.empty() ? VuzIni() : ini;
    p.ZUDNazev = Zud().string();
    return p;
  }

  test::TGenerovanyZdroj Les(int stands, test::TObsahLesa* obsah = nullptr) {
    return test::GenerovanyLes(Data().string(), {.Stands = stands, .StandsPerCompartment = 4}, obsah);
  }

  // An earlier export (edition 1998) of six stands in the data folder's ISHUL.
  void ExportujPredem() {
    test::TScriptedUi ui;
    test::TGenerovanyZdroj zdroj = Les(6);
    ASSERT_TRUE(UlozDoStandardu98(Parametry(zdroj)).Provedeno);
  }

  static std::vector<std::string> Soubory(const fs::path& adresar) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(adresar)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Every file of the folder with its bytes.
  static std::vector<std::pair<std::string, std::string>> Obsah(const fs::path& adresar) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& s : Soubory(adresar)) out.emplace_back(s, test::ReadBytes(adresar / s));
    return out;
  }

  // The status texts that begin each data-file pass.
  static std::vector<std::string> PrvniTexty(const std::vector<std::string>& texty) {
    std::vector<std::string> out;
    std::string posledni;
    for (const std::string& t : texty) {
      const std::string zacatek = t.substr(0, t.find_last_not_of("0123456789") + 1);
      if (zacatek != posledni) out.push_back(zacatek);
      posledni = zacatek;
    }
    return out;
  }
};

TEST_F(ExchangeExport, StoreWithoutCompartments) {
  test::TScriptedUi ui;
  test::TGenerovanyZdroj zdroj(Data().string(), 0, [](model::TOddeleni&, int) {},
                               [](model::TLHC& lhc) { testutil::Hlavicka(lhc); });
  const TVysledekExportu v = UlozDoStandardu98(Parametry(zdroj));
  ASSERT_TRUE(v.Provedeno) << v.Zprava;
  const fs::path ishul = Data() / "ISHUL";
  EXPECT_EQ(v.Adresar, ishul);
  for (const char* soubor : {"BZL.FST", "JP.FST", "OST.FST", "PP.FST", "MAJ.FST"}) {
    const auto f = CtiData(ishul / soubor);
    EXPECT_EQ(f.PocetHlavicky, 0) << soubor;
    EXPECT_TRUE(f.Radky.empty()) << soubor;
  }
  EXPECT_EQ(CtiData(ishul / "MAJ.FST").Sloupce.size(), 12u);
  const auto lhc = CtiData(ishul / "LHC.FST");
  ASSERT_EQ(lhc.Radky.size(), 1u);
  EXPECT_EQ(lhc.Radky[0].at("LHC_KOD"), "4711");
  EXPECT_EQ(lhc.Radky[0].at("ETAT_TO"), "5000");
  const auto cis018 = CtiCiselnik(ishul / "cis_018.FST");
  EXPECT_EQ(cis018.Jmeno, "LHC");
  ASSERT_EQ(cis018.Radky.size(), 1u);
  EXPECT_EQ(cis018.Radky[0][0], "4711");
  EXPECT_EQ(PrevodPismena(cis018.Radky[0][1]), "Černá hora");
  // An empty code-list table and a missing one both give a list without rows.
  for (const char* soubor : {"cis_023.FST", "cis_024.FST"}) {
    const auto c = CtiCiselnik(ishul / soubor);
    EXPECT_TRUE(c.Radky.empty()) << soubor;
    EXPECT_EQ(Radky(ishul / soubor).back(), "0") << soubor;
  }
  // The catalogue: the year, ",", then every other FST file in name order with size and date.
  const auto katalog = Radky(ishul / "KATALOG.FST");
  ASSERT_GE(katalog.size(), 3u);
  EXPECT_EQ(katalog[0], "1999");
  EXPECT_EQ(katalog[1], ",");
  std::vector<std::string> jmena;
  for (const std::string& s : Soubory(ishul))
    if (s != "KATALOG.FST") jmena.push_back(s);
  std::sort(jmena.begin(), jmena.end(),
            [](const std::string& a, const std::string& b) { return sys::UpperAscii(a) < sys::UpperAscii(b); });
  ASSERT_EQ(katalog[2], std::to_string(jmena.size()));
  ASSERT_EQ(katalog.size(), 3 + jmena.size());
  const std::regex radek(R"(([^,]+),(\d+),(\d{1,2})\.(\d{1,2})\.(\d{4}))");
  for (std::size_t i = 0; i < jmena.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(katalog[3 + i], m, radek)) << katalog[3 + i];
    EXPECT_EQ(m[1], jmena[i]);
    EXPECT_EQ(std::stoull(m[2]), fs::file_size(ishul / jmena[i]));
  }
  EXPECT_EQ(jmena.front(), "BZL.FST");
  EXPECT_EQ(std::count(jmena.begin(), jmena.end(), "cis_056.FST"), 0);
  EXPECT_EQ(FLhc.GetOddeleniMN()->GetCount(), 0);
}

TEST_F(ExchangeExport, EditionsWriteTheirFilesInOrder) {
  struct TPripad {
    const TVydaniStandardu* Vydani;
    std::string Rok;
    std::vector<std::string> Pruchody;
    bool LHC;
    std::string LesniOblast;   // cis_016.FST's code
  };
  const std::vector<TPripad> pripady = {
      {&VydaniStandardu98(), "1999",
       {"exportuji do BZL.FST ", " Exportuji do JP.FST ", " Exportuji do OST.FST ", "exportuji do PP.FST "}, true,
       "1A"},
      {&VydaniStandardu99(), "2000",
       {"exportuji do BZL.FST ", " Exportuji do JP.FST ", " Exportuji do OST.FST ", "exportuji do PP.FST ",
        "exportuji do CPB.FST ", "exportuji do CPJ.FST ", "exportuji do CPP.FST "},
       true, "2B"},
      {&VydaniStandarduVuz97doIsHul98(), "1999",
       {"exportuji do BZL.FST ", " Exportuji do JP.FST ", "exportuji do PP.FST "}, true, "1A"},
      {&VydaniStandardu97(), ",", {"exportuji do BZL.FST ", " Exportuji do JP.FST ", "exportuji do PP.FST "}, false,
       "1 A"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Vydani->Nazev + " " + p.Vydani->JakBylNacten);
    fs::remove_all(Data() / "ISHUL");
    test::TScriptedUi ui;
    test::TObsahLesa obsah;
    test::TGenerovanyZdroj zdroj = Les(12, &obsah);
    const TVysledekExportu v = ExportujDoStandardu(*p.Vydani, Parametry(zdroj));
    ASSERT_TRUE(v.Provedeno) << v.Zprava;
    // One walk: each compartment is filed for MAJ.FST, then written to every data file in order.
    std::vector<std::string> kolo = {" Načítám majitele a katastry z oddělení "};
    kolo.insert(kolo.end(), p.Pruchody.begin(), p.Pruchody.end());
    std::vector<std::string> texty = PrvniTexty(ui.Statuses());
    // The walk's texts, and then the export's last phase.
    ASSERT_FALSE(texty.empty());
    EXPECT_EQ(texty.back(), kExportSeDokoncuje);
    texty.pop_back();
    std::vector<std::string> ocekavane;
    while (ocekavane.size() < texty.size()) ocekavane.insert(ocekavane.end(), kolo.begin(), kolo.end());
    EXPECT_EQ(texty, ocekavane);
    EXPECT_EQ(texty.size(), kolo.size() * static_cast<std::size_t>(obsah.Compartments));
    EXPECT_EQ(zdroj.PocetNacteni(), obsah.Compartments);   // the store is read once
    EXPECT_EQ(Radky(v.Adresar / "KATALOG.FST")[0], p.Rok);
    EXPECT_EQ(fs::exists(v.Adresar / "LHC.FST"), p.LHC);
    EXPECT_EQ(fs::exists(v.Adresar / "OST.FST"), p.Pruchody.size() == 4 || p.Pruchody.size() == 7);
    const auto oblasti = CtiCiselnik(v.Adresar / "cis_016.FST");
    ASSERT_EQ(oblasti.Radky.size(), 1u);
    EXPECT_EQ(oblasti.Radky[0][0], p.LesniOblast);
    const auto pp = CtiData(v.Adresar / "PP.FST");
    EXPECT_EQ(pp.PocetHlavicky, obsah.SpeciesRows);
    EXPECT_EQ(static_cast<int>(pp.Radky.size()), obsah.SpeciesRows);
    EXPECT_EQ(CtiData(v.Adresar / "BZL.FST").Radky.size(), static_cast<std::size_t>(obsah.NonForest));
    if (p.Pruchody.size() == 7) {
      // The parcel parts are filled: one per stand group, non-forest and other-use element.
      const auto cpp = CtiData(v.Adresar / "CPP.FST");
      EXPECT_EQ(static_cast<int>(cpp.Radky.size()), obsah.Groups);
      EXPECT_EQ(cpp.PocetHlavicky, obsah.Groups);
      EXPECT_EQ(static_cast<int>(CtiData(v.Adresar / "CPB.FST").Radky.size()), obsah.NonForest);
      EXPECT_EQ(static_cast<int>(CtiData(v.Adresar / "CPJ.FST").Radky.size()), obsah.OtherUse);
      EXPECT_EQ(CtiCiselnik(v.Adresar / "cis_054.FST").Jmeno, "MZD");
      EXPECT_TRUE(fs::exists(v.Adresar / "cis_056.FST"));
    }
  }
}

TEST_F(ExchangeExport, EveryValueReadsBack) {
  test::TScriptedUi ui;
  ui.ExpectMessage("V tabulce majetků nejsou majitelé 102, 205");
  Tabulka("Cis_SLT.db", {"KOD", "POPIS"}, {{"3S", "svěží@buková & doubrava"}, {"1X", "dubová"}});
  DoSlotu(common::tciselnik::ktb_Majetky, "majetky.db", {"MAJ_KOD", "MAJ_NAZ"}, {{"101", "Obec Horní Čermná"}});
  test::TObsahLesa obsah;
  test::TGenerovanyZdroj zdroj = Les(9, &obsah);
  const TVysledekExportu v = UlozDoStandardu99(Parametry(zdroj));
  ASSERT_TRUE(v.Provedeno) << v.Zprava;
  const auto pp = CtiData(v.Adresar / "PP.FST");
  ASSERT_EQ(static_cast<int>(pp.Radky.size()), obsah.SpeciesRows);
  EXPECT_EQ(pp.Sloupce.front(), "LHC_KOD");
  const testutil::TRadek& prvni = pp.Radky.front();
  EXPECT_EQ(prvni.at("LHC_KOD"), "123456");
  EXPECT_EQ(PrevodPismena(prvni.at("LHC_NAZ")), "Lesní celek Dozizi");
  EXPECT_EQ(prvni.at("ODD"), "1");
  EXPECT_EQ(prvni.at("MAJ_KOD"), "101");
  EXPECT_EQ(prvni.at("PSK_P"), "1.25");
  EXPECT_EQ(prvni.at("KU_KOD"), "600000");
  EXPECT_EQ(PrevodPismena(prvni.at("PSK_TEXT")), "Porostní skupina č. 1");
  EXPECT_EQ(prvni.at("DR_ZKR"), "SM");
  EXPECT_EQ(prvni.at("ZAST"), "100");
  const auto slt = CtiCiselnik(v.Adresar / "cis_024.FST");
  EXPECT_EQ(slt.Jmeno, "SLT");
  ASSERT_EQ(slt.Radky.size(), 2u);
  EXPECT_EQ(slt.Radky[0], (std::vector<std::string>{"3S", TextDoStandardu("svěží buková   doubrava")}));
  EXPECT_EQ(PrevodPismena(slt.Radky[0][1]), "svěží buková   doubrava");
  const auto ost = CtiData(v.Adresar / "OST.FST");
  ASSERT_EQ(static_cast<int>(ost.Radky.size()), obsah.Other);
  EXPECT_EQ(ost.Radky[0].at("OST_P"), "0.50");
  // MAJ.FST: one row per owner, kind and area; a name only for the owner the table holds.
  const auto maj = CtiData(v.Adresar / "MAJ.FST");
  ASSERT_FALSE(maj.Radky.empty());
  EXPECT_EQ(maj.PocetHlavicky, static_cast<int>(maj.Radky.size()));
  for (const auto& r : maj.Radky) {
    EXPECT_EQ(r.at("LHC_KOD"), "123456");
    EXPECT_EQ(PrevodPismena(r.at("MAJ_NAZ")), r.at("MAJ_KOD") == "101" ? "Obec Horní Čermná" : "");
    EXPECT_EQ(r.at("LV"), "0");
  }
  // Every file of the folder reads back whole: as many rows as its header says, none broken.
  for (const std::string& soubor : Soubory(v.Adresar)) {
    SCOPED_TRACE(soubor);
    if (soubor == "KATALOG.FST") continue;
    if (soubor.rfind("cis_", 0) == 0) {
      const auto c = CtiCiselnik(v.Adresar / soubor);
      EXPECT_TRUE(c.Platny);
      EXPECT_EQ(static_cast<int>(c.Radky.size()), c.PocetHlavicky);
    } else {
      const auto f = CtiData(v.Adresar / soubor);
      EXPECT_EQ(static_cast<int>(f.Radky.size()), f.PocetHlavicky);
    }
  }
  for (const std::string& l : Radky(v.Adresar / "MAJ.FST")) {
    if (l.rfind("123456@", 0) != 0) continue;
    EXPECT_EQ(l.substr(l.size() - 8), "@0@@@@@@");
  }
}

// The data files of an export hold the rows that the writers give, file after file over each
// compartment, when every value is asked of its element: the values of the unit, compartment,
// subcompartment and stand taken by one file and kept for the next stay those of their element, over
// several compartments and stands of different owners, with the stand's texts, categories and
// organisation levels among the columns.
TEST_F(ExchangeExport, EveryDataFileHoldsTheValuesOfItsOwnElements) {
  test::TScriptedUi ui;
  std::vector<std::string> polozky = kVsechnyPolozky;
  for (const char* p : {"SDR_POR", "MAJ_NAZ", "ORG_UROVEN", "KATEGORIE", "KAT_SPEC", "LES_OBL", "OLH", "POR_TEXT",
                        "LHP_OD", "LHC_IND", "PSK_P0", "KU_NAZ", "DRUH_POZ", "PAR_POD", "CP_CAST"})
    polozky.push_back(p);
  std::string ini;
  for (TDatovySoubor s : {TDatovySoubor::LHC, TDatovySoubor::PP, TDatovySoubor::BZL, TDatovySoubor::JP,
                          TDatovySoubor::OST, TDatovySoubor::CPP, TDatovySoubor::CPB, TDatovySoubor::CPJ})
    ini += testutil::Sekce(SekceSeznamuSouboru(s), polozky);
  ZapisIni("vuz.ini", ini);
  ZapisExportniSeznam(Zud() / "ZUD.INI", polozky);
  DoSlotu(common::tciselnik::ktb_Majetky, "majetky.db", {"MAJ_KOD", "MAJ_NAZ"},
          {{"101", "Obec Horní Čermná"}, {"102", "Lesy Dolní Čermné"}, {"205", "Město Žamberk"}});
  test::TObsahLesa obsah;
  test::TGenerovanyZdroj zdroj = Les(30, &obsah);
  ASSERT_GT(obsah.Compartments, 5);
  const TVysledekExportu v = UlozDoStandardu99(Parametry(zdroj));
  ASSERT_TRUE(v.Provedeno) << v.Zprava;

  // The same walk by hand, one writer after another over each compartment read anew.
  const TVydaniStandardu& vydani = VydaniStandardu99();
  TSeznamyExportu seznamy(VuzIni(), vydani.JakBylNacten, Zud().string());
  struct TSoubor {
    std::unique_ptr<TExportStandardPP_FST> W;
    framework::TTextFileDevice Radky;
  };
  std::vector<std::unique_ptr<TSoubor>> soubory;
  for (const TDatovySouborVydani& ds : vydani.DataSoubory) {
    auto z = std::make_unique<TSoubor>();
    switch (ds.Soubor) {
      case TDatovySoubor::PP: z->W = std::make_unique<TExportStandardPP_FST>(); break;
      case TDatovySoubor::BZL: z->W = std::make_unique<TExportStandardBZL_FST>(); break;
      case TDatovySoubor::JP: z->W = std::make_unique<TExportStandardJP_FST>(); break;
      case TDatovySoubor::OST: z->W = std::make_unique<TExportStandardOST_FST>(); break;
      case TDatovySoubor::CPP: z->W = std::make_unique<TExportStandardCPP_FST>(); break;
      case TDatovySoubor::CPB: z->W = std::make_unique<TExportStandardCPB_FST>(); break;
      case TDatovySoubor::CPJ: z->W = std::make_unique<TExportStandardCPJ_FST>(); break;
      case TDatovySoubor::LHC: FAIL() << "LHC.FST is no file of the walk";
    }
    z->W->PripravSoubor(seznamy.SeznamStandard(ds.Soubor), seznamy.SeznamExportStandard());
    z->Radky.SetFileName((Program() / (std::string(JmenoDatovehoSouboru(ds.Soubor)) + ".ocekavane")).string());
    z->W->SetDevice(&z->Radky);
    soubory.push_back(std::move(z));
  }
  ProjdiOddeleni(zdroj, FLhc, [&](model::TOddeleni& oddeleni) {
    bool castiDoplneny = false;
    for (const auto& z : soubory) {
      if (JeSouborCastiParcel(z->W->Soubor()) && !castiDoplneny) {
        model::batch::DoplnCastParcely(oddeleni);
        castiDoplneny = true;
      }
      z->W->SetInput(&oddeleni);
      z->W->DoIt();
      z->W->SetInput(nullptr);
    }
  });
  for (const auto& z : soubory) {
    const std::string jmeno = JmenoDatovehoSouboru(z->W->Soubor());
    SCOPED_TRACE(jmeno);
    z->W->SetDevice(nullptr);
    z->Radky.Close();
    const std::vector<std::string> ocekavane = Radky(Program() / (jmeno + ".ocekavane"));
    const std::vector<std::string> zapsane = Radky(v.Adresar / jmeno);
    ASSERT_GT(ocekavane.size(), 1u);
    const std::size_t hlavicka = 4 + z->W->Sloupce().size();
    ASSERT_EQ(zapsane.size(), hlavicka + ocekavane.size());
    EXPECT_EQ(zapsane[hlavicka - 1], std::to_string(ocekavane.size()));
    for (std::size_t i = 0; i < ocekavane.size(); ++i) EXPECT_EQ(zapsane[hlavicka + i], ocekavane[i]) << "row " << i;
  }
  // The owners differ from stand to stand, and each row names its stand's owner.
  const auto pp = CtiData(v.Adresar / "PP.FST");
  std::set<std::string> majitele;
  for (const testutil::TRadek& r : pp.Radky) majitele.insert(r.at("MAJ_KOD"));
  EXPECT_GT(majitele.size(), 1u);
}

// A file list whose section is missing is reported once; its file names no column and has no rows.
// Without the item list of a data file, or without the list of exported items, the export would write
// files without columns: it fails instead, naming the file and the section, writes nothing and keeps
// the folder of an earlier export as it was.
TEST_F(ExchangeExport, MissingItemListFailsAndKeepsTheEarlierExport) {
  const fs::path ishul = Data() / "ISHUL";
  ExportujPredem();
  if (HasFatalFailure()) return;
  const auto pred = Obsah(ishul);
  const auto vsechnySekce = [](std::optional<TDatovySoubor> bez, bool prazdna) {
    std::string ini;
    for (TDatovySoubor s : {TDatovySoubor::LHC, TDatovySoubor::PP, TDatovySoubor::BZL, TDatovySoubor::JP,
                            TDatovySoubor::OST, TDatovySoubor::CPP, TDatovySoubor::CPB, TDatovySoubor::CPJ}) {
      if (bez == s && !prazdna) continue;
      ini += testutil::Sekce(SekceSeznamuSouboru(s), bez == s ? std::vector<std::string>{} : kVsechnyPolozky);
    }
    return ini;
  };
  struct TPripad {
    const char* Nazev;
    std::optional<TDatovySoubor> Bez;   // the data file whose list is missing
    bool Prazdna;                       // the section is there, without items
    bool BezExportnihoSeznamu;
    std::vector<std::string> Zprava;
  };
  const TPripad pripady[] = {
      {"OST", TDatovySoubor::OST, false, false, {"OST.FST", "PolozkyStandarduOST_FST"}},
      {"PP", TDatovySoubor::PP, false, false, {"PP.FST", "PolozkyStandarduPP_FST", "vuz.ini"}},
      {"LHC prazdna", TDatovySoubor::LHC, true, false, {"LHC.FST", "PolozkyStandarduLHC_FST"}},
      {"exportni seznam", std::nullopt, false, true, {"PolozkyStandardu_ExportDoStandardu", "ZUD.INI"}},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    ZapisIni("vuz.ini", vsechnySekce(p.Bez, p.Prazdna));
    if (p.BezExportnihoSeznamu) test::WriteBytes(Zud() / "ZUD.INI", testutil::Sekce("JinaSekce", {"ODD"}));
    test::TScriptedUi ui;
    test::TGenerovanyZdroj zdroj = Les(10);
    const TVysledekExportu v = UlozDoStandardu98(Parametry(zdroj));
    EXPECT_FALSE(v.Provedeno);
    for (const std::string& cast : p.Zprava) EXPECT_NE(v.Zprava.find(cast), std::string::npos) << v.Zprava;
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();   // one failure, no boxes before it
    EXPECT_EQ(Obsah(ishul), pred);
    EXPECT_EQ(Soubory(Data()), std::vector<std::string>{"ISHUL"});
    ZapisExportniSeznam(Zud() / "ZUD.INI", kVsechnyPolozky);
  }
  // Every list back: the export is done.
  ZapisIni("vuz.ini", vsechnySekce(std::nullopt, false));
  test::TScriptedUi ui;
  test::TGenerovanyZdroj zdroj = Les(10);
  EXPECT_TRUE(UlozDoStandardu98(Parametry(zdroj)).Provedeno);
}

TEST_F(ExchangeExport, ZurIniWritesIsHulLcrWithoutOwners) {
  for (const std::string ini : {"ZUR.INI", "zur.ini"}) {
    SCOPED_TRACE(ini);
    test::TScriptedUi ui;
    test::TGenerovanyZdroj zdroj = Les(5);
    const TVysledekExportu v = UlozDoStandardu98(Parametry(zdroj, Program().string() + "\\" + ini));
    ASSERT_TRUE(v.Provedeno) << v.Zprava;
    EXPECT_EQ(v.Adresar, Data() / "ISHULLCR");
    EXPECT_FALSE(fs::exists(v.Adresar / "MAJ.FST"));
    EXPECT_FALSE(fs::exists(Data() / "ISHUL"));
    EXPECT_FALSE(CtiData(v.Adresar / "PP.FST").Radky.empty());
    fs::remove_all(v.Adresar);
  }
}

TEST_F(ExchangeExport, FilesOfAnEarlierExportStayAndAreCatalogued) {
  test::TScriptedUi ui;
  test::TGenerovanyZdroj zdroj = Les(6);
  ASSERT_TRUE(UlozDoStandardu99(Parametry(zdroj)).Provedeno);
  const fs::path ishul = Data() / "ISHUL";
  const std::string cpb = test::ReadBytes(ishul / "CPB.FST");
  const auto cas = fs::last_write_time(ishul / "CPB.FST");
  ASSERT_TRUE(UlozDoStandardu98(Parametry(zdroj)).Provedeno);
  EXPECT_EQ(test::ReadBytes(ishul / "CPB.FST"), cpb);
  EXPECT_EQ(fs::last_write_time(ishul / "CPB.FST"), cas);
  const auto katalog = Radky(ishul / "KATALOG.FST");
  EXPECT_EQ(katalog[0], "1999");
  EXPECT_EQ(std::count_if(katalog.begin(), katalog.end(), [](const std::string& l) { return l.rfind("CPB.FST,", 0) == 0; }), 1);
  EXPECT_EQ(Soubory(Data()), std::vector<std::string>{"ISHUL"});   // no temporary folder left
}

// What the export folder holds besides the export's files stays as it is: a pipe, a link to nothing, a
// loop of links, a link to a file elsewhere, a subfolder, a colleague's file with rights of its own, an
// FST file of another program (listed in the catalogue); the folder keeps its inode and rights. The
// export's own files are new, and no temporary file is left in the folder or beside it.
TEST_F(ExchangeExport, WhatTheFolderHoldsBesidesTheExportStaysAsItIs) {
  const fs::path ishul = Data() / "ISHUL";
  fs::create_directories(ishul / "moje");
  test::WriteBytes(ishul / "PP.FST", "stary");
  test::WriteBytes(ishul / "moje" / "poznamka.txt", "moje");
  test::WriteBytes(ishul / "kolega.txt", "kolegův soubor");
  fs::permissions(ishul / "kolega.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  test::WriteBytes(Data().parent_path() / "jinde.FST", "jinde");
  test::WriteBytes(ishul / "JINY.FST", "jiný program");
  ASSERT_EQ(::mkfifo((ishul / "roura").c_str(), 0600), 0);
  fs::create_symlink("nikam", ishul / "nikam.FST");
  fs::create_symlink("smycka2.FST", ishul / "smycka1.FST");
  fs::create_symlink("smycka1.FST", ishul / "smycka2.FST");
  fs::create_symlink(Data().parent_path() / "jinde.FST", ishul / "odkaz.FST");
  fs::permissions(ishul, fs::perms::set_gid | fs::perms::group_write, fs::perm_options::add);
  struct stat pred {};
  ASSERT_EQ(::stat(ishul.c_str(), &pred), 0);
  const auto cizi = [&] {
    std::vector<std::string> out;
    for (const char* n : {"roura", "nikam.FST", "smycka1.FST", "smycka2.FST", "odkaz.FST"}) {
      struct stat st {};
      ::lstat((ishul / n).c_str(), &st);
      out.push_back(std::string(n) + ":" + std::to_string(st.st_mode) + ":" + std::to_string(st.st_ino) +
                    (S_ISLNK(st.st_mode) ? ":" + fs::read_symlink(ishul / n).string() : std::string()));
    }
    struct stat st {};
    ::lstat((ishul / "kolega.txt").c_str(), &st);
    out.push_back("kolega:" + std::to_string(st.st_mode) + ":" + std::to_string(st.st_ino) + ":" +
                  test::ReadBytes(ishul / "kolega.txt"));
    out.push_back("moje:" + test::ReadBytes(ishul / "moje" / "poznamka.txt") + ":" + test::ReadBytes(ishul / "JINY.FST"));
    return out;
  };
  const std::vector<std::string> cizePred = cizi();
  for (const bool vydani2000 : {true, false}) {
    SCOPED_TRACE(vydani2000 ? "2000" : "1998");
    test::TScriptedUi ui;
    test::TGenerovanyZdroj zdroj = Les(3);
    const TVysledekExportu v = vydani2000 ? UlozDoStandardu99(Parametry(zdroj)) : UlozDoStandardu98(Parametry(zdroj));
    ASSERT_TRUE(v.Provedeno) << v.Zprava;
    EXPECT_EQ(cizi(), cizePred);
    struct stat po {};
    ASSERT_EQ(::stat(ishul.c_str(), &po), 0);
    EXPECT_EQ(po.st_ino, pred.st_ino);
    EXPECT_EQ(po.st_mode, pred.st_mode);
    EXPECT_EQ(CtiData(ishul / "LHC.FST").Radky.size(), 1u);
    const auto katalog = Radky(ishul / "KATALOG.FST");
    for (const char* n : {"JINY.FST,", "odkaz.FST,5,", "PP.FST,"})
      EXPECT_EQ(std::count_if(katalog.begin(), katalog.end(), [&](const std::string& l) { return l.rfind(n, 0) == 0; }), 1)
          << n;
    for (const std::string& n : Soubory(ishul)) EXPECT_NE(n[0], '~') << n;
    EXPECT_EQ(Soubory(Data()), std::vector<std::string>{"ISHUL"});
  }
}

// An export into folders it makes in a folder a group shares (group-writable, the set-group-id bit),
// by a user whose umask keeps everything to himself (077): the new folders and every file of the
// export are the shared folder's group's with the rights that folder gives (folders 2775, files 0664),
// so that the others of the group may export there again.
TEST_F(ExchangeExport, AnExportIntoNewFoldersOfAFolderAGroupSharesGivesThemTheGroupsRights) {
  const fs::path sdilena = Data().parent_path() / "sdilena";
  fs::create_directories(sdilena);
  ASSERT_EQ(::chmod(sdilena.c_str(), 02775), 0);
  struct stat slozka {};
  ASSERT_EQ(::stat(sdilena.c_str(), &slozka), 0);
  test::TScriptedUi ui;
  test::TGenerovanyZdroj zdroj = Les(3);
  TParametryExportu p = Parametry(zdroj);
  p.AdresarExportu = (sdilena / "LES" / "ISHUL").string();
  struct TUmask {
    mode_t Puvodni = ::umask(077);
    ~TUmask() { ::umask(Puvodni); }
  };
  std::optional<TUmask> umask(std::in_place);
  const TVysledekExportu v = UlozDoStandardu99(p);
  umask.reset();
  ASSERT_TRUE(v.Provedeno) << v.Zprava;
  EXPECT_FALSE(Soubory(sdilena / "LES" / "ISHUL").empty());
  std::string odchylky;
  for (const auto& e : fs::recursive_directory_iterator(sdilena)) {
    struct stat st {};
    ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
    const mode_t ma = S_ISDIR(st.st_mode) ? 02775 : 0664;
    char prava[16];
    std::snprintf(prava, sizeof prava, "%o", static_cast<unsigned>(st.st_mode & 07777));
    if (st.st_gid != slozka.st_gid || (st.st_mode & 07777) != ma)
      odchylky += fs::relative(e.path(), sdilena).string() + ": group " + std::to_string(st.st_gid) + ", rights " + prava + "\n";
  }
  EXPECT_EQ(odchylky, "");
}

// The store's ISHUL is a file (in another letter case too): both editions refuse it, naming it, and
// it stays as it was.
TEST_F(ExchangeExport, AnExportFolderThatIsAFileIsRefused) {
  for (const char* jmeno : {"ISHUL", "ishul"}) {
    SCOPED_TRACE(jmeno);
    test::WriteBytes(Data() / jmeno, "poznámka");
    for (const bool vydani2000 : {false, true}) {
      test::TScriptedUi ui;
      test::TGenerovanyZdroj zdroj = Les(3);
      const TVysledekExportu v = vydani2000 ? UlozDoStandardu99(Parametry(zdroj)) : UlozDoStandardu98(Parametry(zdroj));
      EXPECT_FALSE(v.Provedeno);
      EXPECT_EQ(v.Zprava, "\"" + (Data() / jmeno).string() + "\" je soubor, ne složka.");
      EXPECT_EQ(test::ReadBytes(Data() / jmeno), "poznámka");
    }
    fs::remove(Data() / jmeno);
  }
}

TEST_F(ExchangeExport, MissingAllowedCutCreatesNothing) {
  test::TScriptedUi ui;
  test::TGenerovanyZdroj zdroj(Data().string(), 3, [](model::TOddeleni& o, int i) { o.SetODD(i + 1); },
                               [](model::TLHC& lhc) { testutil::Hlavicka(lhc, "-1"); });
  TVysledekExportu v = UlozDoStandardu98(Parametry(zdroj));
  EXPECT_FALSE(v.Provedeno);
  EXPECT_EQ(v.Zprava, "Na datech \"" + Data().string() + "\" není zadana maximální těžba. Použij program Drumo.");
  EXPECT_TRUE(Soubory(Data()).empty());
  EXPECT_EQ(zdroj.PocetNacteni(), 0);
  // An earlier export stays as it was.
  fs::create_directories(Data() / "ISHUL");
  test::WriteBytes(Data() / "ISHUL" / "PP.FST", "stary");
  v = UlozDoStandardu99(Parametry(zdroj));
  EXPECT_FALSE(v.Provedeno);
  EXPECT_EQ(Soubory(Data() / "ISHUL"), std::vector<std::string>{"PP.FST"});
  EXPECT_EQ(test::ReadBytes(Data() / "ISHUL" / "PP.FST"), "stary");
}

TEST_F(ExchangeExport, StoppedExportLeavesTheOldFolderAsItWas) {
  const fs::path ishul = Data() / "ISHUL";
  {
    test::TScriptedUi ui;
    test::TGenerovanyZdroj zdroj = Les(8);
    ASSERT_TRUE(UlozDoStandardu98(Parametry(zdroj)).Provedeno);
  }
  const auto pred = Obsah(ishul);
  for (const std::string stop : {"exportuji do PP.FST 2", " Načítám majitele a katastry z oddělení 1",
                                 " Exportuji do JP.FST 1"}) {
    SCOPED_TRACE(stop);
    test::TScriptedUi ui;
    ui.StopAtStatus(stop);
    test::TGenerovanyZdroj zdroj = Les(20);
    const TVysledekExportu v = UlozDoStandardu99(Parametry(zdroj));
    EXPECT_FALSE(v.Provedeno);
    EXPECT_EQ(v.Zprava, kExportPrerusen);
    EXPECT_EQ(ui.Statuses().back(), stop);   // stopped at the next compartment
    EXPECT_EQ(Obsah(ishul), pred);
    EXPECT_EQ(Soubory(Data()), std::vector<std::string>{"ISHUL"});
    EXPECT_EQ(FLhc.GetOddeleniMN()->GetCount(), 0);
  }
  // A stop asked before the export begins (the command clears a request at its own start, never the
  // export) ends it before anything is made.
  test::TScriptedUi ui;
  fs::remove_all(ishul);
  ui::RequestStop();
  test::TGenerovanyZdroj zdroj = Les(3);
  const TVysledekExportu v = UlozDoStandardu98(Parametry(zdroj));
  EXPECT_FALSE(v.Provedeno);
  EXPECT_EQ(v.Zprava, kExportPrerusen);
  EXPECT_EQ(Soubory(Data()), std::vector<std::string>{});
}

// The programs whose temporary files an export folder holds ("~<file>.~<machine>.<pid>.…").
std::set<std::string> VlastniciDocasnych(const fs::path& ishul) {
  std::set<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ishul, ec)) {
    const std::string n = e.path().filename().string();
    const std::size_t znacka = n.find(".~");
    if (n[0] == '~' && znacka != std::string::npos) {
      const std::string vlastnik = n.substr(znacka + 2);
      const std::size_t tecka = vlastnik.find('.');
      out.insert(vlastnik.substr(0, vlastnik.find('.', tecka + 1)));
    }
  }
  return out;
}

// Two programs export their units into one folder at once: the folder ends as one complete export of a
// program that succeeded, never a mix, and no temporary file is left. Both have written files of
// their own under temporary names before either replaces the folder's files.
TEST_F(ExchangeExport, TwoProgramsExportingIntoOneFolder) {
  const fs::path ishul = Data() / "ISHUL";
  for (int kolo = 0; kolo < 4; ++kolo) {
    SCOPED_TRACE(kolo);
    test::TProcessBarrier oba(2);
    const std::vector<int> vysledky = test::RunInProcesses(2, [&](int i) {
      int prekryti = 0;
      test::TScriptedUi ui;
      ui.AtStatus("BZL.FST", [&] {   // the first data file: the working folder exists
        oba.Wait();
        prekryti = static_cast<int>(VlastniciDocasnych(Data() / "ISHUL").size());
        oba.Wait();   // neither goes on before both have looked
      });
      model::TLHC lhc;
      test::TGenerovanyZdroj zdroj = test::GenerovanyLes(Data().string(), {.Stands = 60, .LhcKod = 1000 + i});
      TParametryExportu p = Parametry(zdroj);
      p.LHC = &lhc;
      const TVysledekExportu v = i == 0 ? UlozDoStandardu99(p) : UlozDoStandardu98(p);
      if (prekryti != 2) return 10 + prekryti;   // the two exports did not overlap as claimed
      return v.Provedeno ? 0 : 1;
    });
    ASSERT_EQ(vysledky.size(), 2u);
    for (int r : vysledky) EXPECT_TRUE(r == 0 || r == 1) << r;
    ASSERT_TRUE(vysledky[0] == 0 || vysledky[1] == 0);
    EXPECT_EQ(Soubory(Data()), std::vector<std::string>{"ISHUL"});
    const auto lhc = CtiData(ishul / "LHC.FST");
    ASSERT_EQ(lhc.Radky.size(), 1u);
    const std::string kod = lhc.Radky[0].at("LHC_KOD");
    ASSERT_TRUE(kod == "1000" || kod == "1001") << kod;
    EXPECT_EQ(vysledky[kod == "1000" ? 0 : 1], 0);   // the folder is that of a program that succeeded
    EXPECT_EQ(CtiCiselnik(ishul / "cis_018.FST").Radky.at(0).at(0), kod);
    const auto pp = CtiData(ishul / "PP.FST");
    EXPECT_EQ(static_cast<int>(pp.Radky.size()), pp.PocetHlavicky);
    for (const auto& r : pp.Radky) ASSERT_EQ(r.at("LHC_KOD"), kod);
    EXPECT_EQ(Radky(ishul / "KATALOG.FST")[0], kod == "1000" ? "2000" : "1999");
    for (const std::string& n : Soubory(ishul)) EXPECT_NE(n[0], '~') << n;
  }
}

// A program killed in the middle of its export leaves its temporary files in the export folder, and
// nothing beside it; the next export removes them. Those of a running program, of another machine,
// and a temporary file of a table (not the export's) are left alone.
TEST_F(ExchangeExport, NextExportRemovesTemporaryFilesOfProgramsThatNoLongerRun) {
  const fs::path ishul = Data() / "ISHUL";
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    test::TScriptedUi ui;
    ui.AtStatus("BZL.FST", [] { ::raise(SIGKILL); });
    test::TGenerovanyZdroj zdroj = Les(8);
    UlozDoStandardu98(Parametry(zdroj));
    return 0;
  });
  ASSERT_EQ(kody, std::vector<int>{128 + SIGKILL});
  EXPECT_EQ(Soubory(Data()), std::vector<std::string>{"ISHUL"});
  const std::vector<std::string> zbyle = Soubory(ishul);
  ASSERT_FALSE(zbyle.empty());
  for (const std::string& n : zbyle) ASSERT_EQ(n[0], '~') << n;
  // "~<file>.~<machine>.<pid>.…" of the killed program
  const std::string& jmeno = zbyle.front();
  const std::string vlastnik = jmeno.substr(jmeno.find(".~") + 2);
  const std::string stroj = vlastnik.substr(0, vlastnik.find('.'));
  const std::string pid = vlastnik.substr(stroj.size() + 1, vlastnik.find('.', stroj.size() + 1) - stroj.size() - 1);
  const std::vector<std::string> cizi = {"~PP.FST.~" + stroj + ".1.0.0.0.tmp",                 // a running program
                                         "~PP.FST.~jiny_stroj." + pid + ".0.0.0.tmp",          // another machine
                                         "~ODDELENI.DB.~" + stroj + "." + pid + ".0.0.0.tmp",  // a table's
                                         "poznamka.txt"};
  for (const std::string& c : cizi) test::WriteBytes(ishul / c, "x");

  test::TScriptedUi ui;
  test::TGenerovanyZdroj zdroj = Les(3);
  const TVysledekExportu v = UlozDoStandardu98(Parametry(zdroj));
  ASSERT_TRUE(v.Provedeno) << v.Zprava;
  std::vector<std::string> zustaly;
  for (const std::string& n : Soubory(ishul))
    if (n[0] == '~' || n == "poznamka.txt") zustaly.push_back(n);
  std::vector<std::string> cekane = cizi;
  std::sort(cekane.begin(), cekane.end());
  EXPECT_EQ(zustaly, cekane);
  EXPECT_EQ(CtiData(ishul / "LHC.FST").Radky.size(), 1u);
}

}  // namespace
}  // namespace dozizi::forestunit::exchange

namespace dozizi::forestunit::exchange {
namespace {

// An export from a store whose folder the user may not write (a read-only share): the export is
// refused in Czech, naming the folder it could not make and what to do; the system's own words go to
// the log window; the store is left as it was.
TEST_F(ExchangeExport, AnExportFromAStoreTheUserMayNotWriteIsToldInCzech) {
  const fs::path vysledek = Data().parent_path() / "vysledek.txt";
  std::ofstream{vysledek};   // written by the export's user
  fs::permissions(vysledek, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({Data()}); !proc.empty()) GTEST_SKIP() << proc;
  fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    if (!test::ActAsUnprivilegedUser()) return 2;
    test::TScriptedUi ui;
    test::TGenerovanyZdroj zdroj = Les(3);
    const TVysledekExportu v = UlozDoStandardu98(Parametry(zdroj));
    std::string podrobnosti;
    for (const std::string& radek : ui.Logs())
      if (radek.rfind("Podrobnosti chyby: ", 0) == 0) podrobnosti = radek;
    std::ofstream(vysledek) << v.Zprava << "\n" << podrobnosti;
    return v.Provedeno ? 1 : 0;
  });
  fs::permissions(Data(), fs::perms::owner_all, fs::perm_options::add);
  ASSERT_EQ(kody, std::vector<int>{0});
  const std::string text = test::ReadBytes(vysledek);
  const std::string zprava = text.substr(0, text.find('\n'));
  EXPECT_EQ(zprava.rfind("Se souborem nebo adresářem \"" + Data().string() + "/", 0), 0u) << zprava;
  EXPECT_NE(zprava.find("nelze pracovat: chybí k tomu oprávnění. Ověřte, že do adresáře \"" + Data().string() +
                        "\" smíte zapisovat"),
            std::string::npos)
      << zprava;
  EXPECT_NE(text.find("\nPodrobnosti chyby: filesystem error"), std::string::npos) << text;
  EXPECT_TRUE(Soubory(Data()).empty());
  fs::remove(vysledek);
}

// Exports on a small disk of their own (a tmpfs) filled to several levels: with no room at all for a
// first export, and with room for none or part of the new files (measured in quarters of an earlier
// export's size). Each that is refused tells the full disk as the write sessions do (the export
// folder, or the store's folder when there is none yet), without the system's English words or a
// temporary file's name; the old folder stays byte for byte, and nothing is left in it or beside it.
// Skipped where no file system of the test's own can be mounted.
TEST_F(ExchangeExport, AnExportOnAFullDiskIsToldAsAFullDiskAndKeepsTheOldFolder) {
  const fs::path ishul = Data() / "ISHUL";
  const fs::path vysledek = Program() / "vysledek.txt";
  struct TPripad {
    const char* Nazev;
    bool Predchozi;    // an earlier export is there
    int Ctvrtin;       // room left: quarters of the earlier export's size
    bool Odmitnuto;    // refused for certain (else it may also go through)
  };
  for (const TPripad& c : {TPripad{"first export, no room", false, 0, true}, TPripad{"no room", true, 0, true},
                          TPripad{"a quarter", true, 1, true}, TPripad{"half", true, 2, false},
                          TPripad{"as much as the earlier export", true, 4, false},
                          TPripad{"twice the earlier export", true, 8, false}}) {
    SCOPED_TRACE(c.Nazev);
    std::ofstream{vysledek, std::ios::trunc};
    const auto kody = test::RunInProcesses(1, [&](int) {
      if (!test::MountSmallDisk(Data(), 4 * 1024 * 1024)) return 10;
      std::size_t velikost = 0;
      if (c.Predchozi) {
        test::TScriptedUi ui;
        test::TGenerovanyZdroj zdroj = Les(6);
        if (!UlozDoStandardu99(Parametry(zdroj)).Provedeno) return 11;
        for (const auto& e : fs::directory_iterator(ishul)) velikost += fs::file_size(e.path());
      }
      test::FillDisk(Data() / "vypln", velikost * static_cast<std::size_t>(c.Ctvrtin) / 4);
      const auto pred = c.Predchozi ? Obsah(ishul) : decltype(Obsah(ishul)){};
      test::TScriptedUi ui;
      test::TGenerovanyZdroj zdroj = Les(6);
      const TVysledekExportu v = UlozDoStandardu98(Parametry(zdroj));
      std::vector<std::string> zbyle = Soubory(Data());
      zbyle.erase(std::remove(zbyle.begin(), zbyle.end(), "vypln"), zbyle.end());
      std::ofstream out(vysledek);
      out << (v.Provedeno ? "provedeno" : "odmitnuto") << "\n" << v.Zprava << "\n";
      if (!v.Provedeno) out << (c.Predchozi && Obsah(ishul) != pred ? "zmeneno" : "beze zmeny") << "\n";
      for (const std::string& z : zbyle) out << z << ";";
      out << "\n" << ui.Messages().size();
      return 0;
    });
    if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    ASSERT_EQ(kody, std::vector<int>{0});
    const std::string text = test::ReadBytes(vysledek);
    if (!c.Odmitnuto && text.rfind("provedeno\n", 0) == 0) {
      EXPECT_EQ(text, "provedeno\n\nISHUL;\n0");
      continue;
    }
    const fs::path slozka = c.Predchozi ? ishul : Data();
    EXPECT_EQ(text, "odmitnuto\nDisk, na kterém je adresář \"" + slozka.string() +
                        "\", je plný. Uvolněte na něm místo a příkaz spusťte znovu.\nbeze zmeny\n" +
                        (c.Predchozi ? "ISHUL;" : "") + "\n0");
  }
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
