// The board's handlers of the dialog passes over real VUZ 98 stores: what each dialog answer makes the
// handler do (run the pass, refuse with which end text, run nothing), and that a pass which did not run
// through fails the command instead of writing its success text.
#include "app/obsluhypruchodu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/deska.h"
#include "app/klicejinak.h"
#include "app/obsluhyhodnot.h"
#include "passes/pruchodoprav.h"
#include "passes/pruchodyvyberu.h"
#include "model/batch/ramec.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"
#include "passes/pruchody_testutil.h"
#include "passes/pruchodyhodnot.h"
#include "passes/ramecpruchodu.h"
#include "support/dbasefile.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/programfolder.h"
#include "support/variantcolumns.h"

namespace dozizi::app::obsluhypruchodu_test {

namespace fs = std::filesystem;
using model::TOddeleni;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;
using test_pruchody::TOddeleniVzoru;

constexpr const char* kUkonceniPodminek = "Z taxu98 do taxu98 podle podminek ukončeno.";
constexpr const char* kUkonceniOprav = "Z taxu 2000 do taxu 2000 ukončeno.";
constexpr const char* kUkonceniVladNariz = "Z taxu98 do taxu98 výběr pro vládní nařízení ukončen.";

// Two compartments; in every stand the group "1a" holds beech only and the group "2a" spruce only.
const std::vector<TOddeleniVzoru> kDveSkupiny = {
    {1, {{"a", "1", "11", {"1a", "2a"}}, {"b", "1", "12", {"1a", "2a"}}}},
    {2, {{"a", "1", "11", {"1a", "2a"}}}},
};

class ObsluhyPruchodu : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    PriznakyOprav() = {};
    NastavObsluhyPruchodu(
        FDeska, [this]() -> forestunit::TLesniCelek& { return FCelek; },
        [this]() -> std::vector<std::string>& {
          FMemoZobrazeno = true;
          return FMemo;
        });
    FDeska.NastavVystup([this](const std::string& text, TZpusobTextu) { FKonce.push_back(text); });
  }
  void TearDown() override {
    ZobrazeniDialoguVyberu() = {};
    ZobrazeniDialoguOprav() = {};
    PriznakyOprav() = {};
    TPruchodyTest::TearDown();
  }

  // The store of kDveSkupiny with one storey a group and a species row of 100 %, the texts of every
  // stand "stary les" and the cadastral area of each group after its stand's district (11: 600001).
  void SkladDrevin() {
    Sklad(FZdroj, kDveSkupiny, [](TOddeleni&, model::TPorost& p) {
      p.SetPropertyStringByName("POR_TEXT_Vse", "stary les");
      for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) {
        auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i));
        s->SetPropertyStringByName("KU_KOD", p.GetPropertyStringByName("ORG_UROVEN2") == "11" ? "600001" : "600002");
        model::TEtaz* e = model::test::PridejEtaz(*s, "1");
        model::TDrevina* d = model::test::PridejDrevinu(*e, i == 0 ? "BK" : "SM");
        d->SetPropertyStringByName("ZAST", "100");
      }
    });
  }

  // Runs a row and answers its end text (the one written last).
  std::string Spust(const char* ovladac, TDeska::TBeh ocekavany) {
    const std::size_t pred = FKonce.size();
    EXPECT_EQ(FDeska.Spust(ovladac), ocekavany) << ovladac;
    if (FKonce.size() != pred + 1) {
      ADD_FAILURE() << ovladac << " wrote " << FKonce.size() - pred << " end texts";
      return {};
    }
    return FKonce.back();
  }

  TDeska FDeska;
  std::vector<std::string> FKonce;
  std::vector<std::string> FMemo;
  bool FMemoZobrazeno = false;
};

// --- the pass by condition

TEST_F(ObsluhyPruchodu, ConditionRowJudgesTheDialogBeforeAnythingIsOpened) {
  SkladDrevin();
  const std::multiset<std::string> pred = Obsah(FZdroj);
  struct TPripad {
    bool potvrzeno;
    TTextyPodminky t;
    const char* konec;
  } pripady[] = {
      {false, {"", "", "", "les", "bor"}, "Doplnění podmínek neproběhlo."},
      // The text to replace with anything of the condition frame.
      {true, {"HS=1", "", "", "les", "bor"}, kNahrazeniSRameckem},
      {true, {"", "", " 7", "les", "bor"}, kNahrazeniSRameckem},
      {true, {"", "ZAKM", "", "les", ""}, kNahrazeniSRameckem},
      // One or two of the three condition fields.
      {true, {"HS=1", "", "", "", ""}, kNevyplnenyUdaje},
      {true, {"HS=1", "ZAKM", "", "", ""}, kNevyplnenyUdaje},
      {true, {"", " ZAKM ", "7", "", ""}, kNevyplnenyUdaje},
      {true, {"HS=1", "  ", "7", "", ""}, kNevyplnenyUdaje},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(std::string(p.t.Podminka) + "|" + p.t.Vlastnost + "|" + p.t.Hodnota + "|" + p.t.Nahrazovany);
    ZobrazeniDialoguVyberu().PodmUpr = [&p](TFSP_PodmUpr& d) {
      d.Texty = p.t;
      if (p.potvrzeno) d.ButOKClick();
      else d.ButStorClick();
    };
    test::TScriptedUi ui;   // no folder is asked for
    EXPECT_EQ(Spust("Button18", TDeska::TBeh::Selhalo), p.konec);
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_FALSE(fs::exists(FCil));
  EXPECT_EQ(Obsah(FZdroj), pred);
}

TEST_F(ObsluhyPruchodu, ConditionRowWithOnlyTheTextToReplaceRunsThePass) {
  SkladDrevin();
  fs::create_directories(FCil);
  ZobrazeniDialoguVyberu().PodmUpr = [](TFSP_PodmUpr& d) {
    d.Texty = {" ", "", "  ", "les", "bor"};
    d.ButOKClick();
  };
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  EXPECT_EQ(Spust("Button18", TDeska::TBeh::Provedeno), kUkonceniPodminek);
  EXPECT_TRUE(ui.AllAnswered());
  std::multiset<std::string> texty;
  ProOddeleni(FCil, [&](TOddeleni& o) {
    model::batch::ProPorosty(o, [&](model::TPorost& p) { texty.insert(p.GetPropertyStringByName("POR_TEXT_Vse")); });
  });
  EXPECT_EQ(texty, (std::multiset<std::string>{"stary bor", "stary bor", "stary bor"}));
}

TEST_F(ObsluhyPruchodu, ConditionRowStoppedBeforeTheEndFailsAndLeavesTheDestinationEmpty) {
  SkladDrevin();
  fs::create_directories(FCil);
  ZobrazeniDialoguVyberu().PodmUpr = [](TFSP_PodmUpr& d) {
    d.Texty = {"", "", "", "les", "bor"};
    d.ButOKClick();
  };
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  ui.StopAtStatus("Ukládám po podmínkách oddělení 1");
  const std::string konec = Spust("Button18", TDeska::TBeh::Selhalo);
  EXPECT_EQ(konec.rfind("Operace neproběhla do konce.", 0), 0u) << konec;
  EXPECT_FALSE(fs::exists(FCil / "PS.DB"));
}

// --- the repair rows

TEST_F(ObsluhyPruchodu, RepairRowsCancelledWriteTheirTextAndRunNothing) {
  SkladDrevin();
  for (const bool nainstalovan : {true, false}) {
    if (nainstalovan) ZobrazeniDialoguOprav() = [](TFSpOpravy& d) { d.ButStornoClick(); };
    else ZobrazeniDialoguOprav() = {};
    for (const char* ovladac : {"Button15", "Button19"}) {
      SCOPED_TRACE(ovladac);
      test::TScriptedUi ui;   // neither a folder nor a table is asked for
      EXPECT_EQ(Spust(ovladac, TDeska::TBeh::Selhalo), kOpravyNeprovedeny);
      EXPECT_TRUE(ui.AllAnswered());
      EXPECT_TRUE(ui.Messages().empty());
    }
  }
  EXPECT_FALSE(FMemoZobrazeno);
  EXPECT_FALSE(fs::exists(FCil));
}

TEST_F(ObsluhyPruchodu, RepairRowConfirmedShowsTheMemoAndRunsThePassWithTheChosenSteps) {
  SkladDrevin();
  fs::create_directories(FCil);
  // "Uprav poč.obnovy na 1" ticked in the dialog.
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) {
    d.Klikni(0, true);
    d.ButOKClick();
  };
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  EXPECT_EQ(Spust("Button15", TDeska::TBeh::Provedeno), kUkonceniOprav);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_TRUE(FMemoZobrazeno);
  EXPECT_TRUE(PriznakyOprav()[0]);
  bool krok = false;
  for (const std::string& s : ui.Statuses()) krok = krok || s == "Upravuji POC_OBNOVY na 1 , oddělení 2";
  EXPECT_TRUE(krok);
  EXPECT_EQ(Obsah(FCil), Obsah(FZdroj));
}

TEST_F(ObsluhyPruchodu, AreaLoadWithRepairsWithoutItsPrescriptionFails) {
  // No P0110NAC.INI beside the program: the load ends before any folder is asked for.
  SkladDrevin();
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) { d.ButOKClick(); };
  test::TScriptedUi ui;
  ui.ExpectMessage("Chybí soubor").ExpectMessage("není v pořádku připojení na tabulku");
  const std::string konec = Spust("Button19", TDeska::TBeh::Selhalo);
  EXPECT_NE(konec.find("P0110NAC.INI"), std::string::npos) << konec;
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_TRUE(FMemoZobrazeno);
}

// --- the class and species selections

TEST_F(ObsluhyPruchodu, ClassDialogsClosedWithoutAChoiceRunWithChoiceOne) {
  SkladDrevin();
  std::vector<std::string> polozky;
  int zobrazeno = 0;
  ZobrazeniDialoguVyberu().TirbekVyb = [&](TFSPTirbekVyb& d) {
    ++zobrazeno;
    polozky = d.Polozky;   // closed without touching it
  };
  // Species, choice 1: only groups with a storey under 10 % of conifers stay (the beech groups).
  fs::create_directories(FCil);
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
    EXPECT_EQ(Spust("Button20", TDeska::TBeh::Provedeno), kUkonceniVladNariz);
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_EQ(zobrazeno, 1);
  EXPECT_EQ(polozky.at(0), "soucet zastoupení jehličnanů, DBC a AK <10");
  EXPECT_EQ(polozky.at(3), "vyber jen listnáče");
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"1/a/1/1a", "1/b/1/1a", "2/a/1/1a"}));

  // The third species choice picked: conifers only, so the spruce groups stay.
  ZobrazeniDialoguVyberu().TirbekVyb = [&](TFSPTirbekVyb& d) { d.ItemIndex = 2; };
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
        .ExpectFolder(kOtazkaCileV, FCil.string())
        .ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    EXPECT_EQ(Spust("Button20", TDeska::TBeh::Provedeno), kUkonceniVladNariz);
  }
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"1/a/1/2a", "1/b/1/2a", "2/a/1/2a"}));

  // Government-regulation classes: the design's captions, class I first; young storeys are none here, so
  // every group goes and nothing is saved.
  ZobrazeniDialoguVyberu().TirbekVyb = [&](TFSPTirbekVyb& d) { polozky = d.Polozky; };
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
        .ExpectFolder(kOtazkaCileV, FCil.string())
        .ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    EXPECT_EQ(Spust("Button6", TDeska::TBeh::Provedeno), kUkonceniVladNariz);
  }
  EXPECT_EQ(polozky.at(0), "Třída I. Navýšený podíl od 5 do15 %");
  EXPECT_TRUE(Obsah(FCil).empty());
}

TEST_F(ObsluhyPruchodu, RegulationClassDialogClosedSelectsClassOneAndAChosenClassItsOwn) {
  // Every group holds one young storey (20 years, stocking 10) of management set 431, whose MZD species
  // need 25 %: in "1a" beech 35 % beside spruce (10 % above the minimum: class I), in "2a" beech 45 % and
  // lime 44 % (the highest share counts 35 %; 54 % above the minimum: class IV).
  Sklad(FZdroj, kDveSkupiny, [](TOddeleni&, model::TPorost& p) {
    for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) {
      auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i));
      model::TEtaz* e = model::test::PridejEtaz(*s, "1");
      e->SetPropertyStringByName("HS", "431");
      e->SetPropertyStringByName("VEK", "20");
      e->SetPropertyStringByName("ZAKM", "10");
      const std::vector<std::pair<const char*, const char*>> dreviny =
          i == 0 ? std::vector<std::pair<const char*, const char*>>{{"SM", "65"}, {"BK", "35"}}
                 : std::vector<std::pair<const char*, const char*>>{{"BK", "45"}, {"LP", "44"}, {"SM", "11"}};
      for (const auto& [zkr, zast] : dreviny) model::test::PridejDrevinu(*e, zkr)->SetPropertyStringByName("ZAST", zast);
    }
  });
  fs::create_directories(FCil);
  for (const int polozka : {-1, 3}) {
    SCOPED_TRACE(polozka);
    ZobrazeniDialoguVyberu().TirbekVyb = [polozka](TFSPTirbekVyb& d) {
      if (polozka >= 0) d.ItemIndex = polozka;
    };
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
    if (polozka >= 0) ui.ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    EXPECT_EQ(Spust("Button6", TDeska::TBeh::Provedeno), kUkonceniVladNariz);
    EXPECT_TRUE(ui.AllAnswered());
    const char* skupina = polozka < 0 ? "1a" : "2a";
    std::multiset<std::string> cekano;
    for (const char* por : {"1/a/1/", "1/b/1/", "2/a/1/"}) cekano.insert(std::string(por) + skupina);
    EXPECT_EQ(Obsah(FCil), cekano);
  }
}

// --- the criteria selection

TEST_F(ObsluhyPruchodu, CriteriaRowLeftRunsNothing) {
  SkladDrevin();
  ZobrazeniDialoguVyberu().S_UrOkr = [](TS_UrOkr& d) { d.CancelBtnClick(); };
  test::TScriptedUi ui;
  EXPECT_EQ(Spust("Button13", TDeska::TBeh::Selhalo), TextNeprovedeni(TVysledekPrikazu::Selhal(kVyberyNeprovedeny)));
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_FALSE(fs::exists(FCil));
}

TEST_F(ObsluhyPruchodu, CriteriaRowReadsTheDistrictTableFromTheSettingsOrThePicker) {
  SkladDrevin();
  // The districts by cadastre, a dBase table of the developer's data.
  const fs::path tabulka = FProgram / "vyvojar" / "KURevir.dbf";
  fs::create_directories(tabulka.parent_path());
  {
    db::TSession s;
    db::TTable t(s);
    t.SetTableName(tabulka.string());
    t.FieldDefs = {{"KOD_KU", db::TFieldType::Alpha, 8, 0}, {"REVIR", db::TFieldType::Alpha, 4, 0}};
    t.CreateTable();
    t.Open();
    for (const auto& [ku, revir] : {std::pair{"600001", "R1"}, std::pair{"600002", "R2"}}) {
      t.Append();
      t.FieldByName("KOD_KU").SetAsString(ku);
      t.FieldByName("REVIR").SetAsString(revir);
      t.Post();
    }
    t.Close();
  }
  ZobrazeniDialoguVyberu().S_UrOkr = [](TS_UrOkr& d) {
    d.Text("Ed_KU_REVIR") = "R2";
    d.OKBtnClick();
  };
  // The picker cancelled: nothing runs.
  {
    test::TScriptedUi ui;
    ui.ExpectFile("Vyhledej tabulku revírů", std::nullopt).ExpectMessage("Nebyla vybrána tabulka revírů");
    EXPECT_EQ(FDeska.Spust("Button13"), TDeska::TBeh::Selhalo);
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_FALSE(fs::exists(FCil));
  // The table picked: only the groups of the district's cadastral area reach the destination; the
  // settings keep the table, so the next run asks for no table.
  fs::create_directories(FCil);
  for (int beh = 0; beh < 2; ++beh) {
    test::TScriptedUi ui;
    if (beh == 0) ui.ExpectFile("Vyhledej tabulku revírů", tabulka.string());
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
    if (beh == 1) ui.ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    EXPECT_EQ(Spust("Button13", TDeska::TBeh::Provedeno), "Z taxu98 do taxu98 nacteni P0110 ukončeno.");
    EXPECT_TRUE(ui.AllAnswered());
    EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"1/b/1/1a", "1/b/1/2a"}));
  }
}

// --- the rows without a dialog

TEST_F(ObsluhyPruchodu, FixedSelectionAndSplitRunToTheirEndTexts) {
  SkladDrevin();
  fs::create_directories(FCil);
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
    EXPECT_EQ(Spust("Button24", TDeska::TBeh::Provedeno), "Z taxu98 do taxu98 výběr pro Zolmeku ukončen.");
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_EQ(Obsah(FCil), Obsah(FZdroj));
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string());
    EXPECT_EQ(Spust("Button25", TDeska::TBeh::Provedeno), "Z taxu do taxu rozeber po revírech ukončeno.");
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_EQ(Obsah(FProgram / "LES" / "rev_12"), (std::multiset<std::string>{"1/b/1/1a", "1/b/1/2a"}));
  // The source folder refused as its own destination: the selection fails and says why.
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FZdroj.string());
    const std::string konec = Spust("Button24", TDeska::TBeh::Selhalo);
    EXPECT_EQ(konec.rfind("Operace neproběhla do konce.", 0), 0u) << konec;
  }
}

TEST_F(ObsluhyPruchodu, GisLoadsWithoutTheirPrescriptionsFail) {
  SkladDrevin();
  for (const char* ovladac : {"Button7", "Button12"}) {
    SCOPED_TRACE(ovladac);
    test::TScriptedUi ui;
    ui.ExpectMessage("Chybí soubor").ExpectMessage("není v pořádku připojení na tabulku");
    const std::string konec = Spust(ovladac, TDeska::TBeh::Selhalo);
    EXPECT_NE(konec.find(ovladac == std::string("Button7") ? "P0110NAC.INI" : "P0135NAC.INI"), std::string::npos)
        << konec;
    EXPECT_TRUE(ui.AllAnswered());
  }
}

// --- the customer variants' columns through the rows that rewrite a store

namespace v = test::variants;

// A store of a customer variant: the store of SkladDrevin with the variant's columns added and filled
// through the data layer, and the variant's switches in ZUD.INI.
using TTabulkaVarianty = v::TSloupceTabulky;

// The area load from a P0110 table another program wrote (byte by byte from the dBase layout, code
// page 852): each stand group takes its area (PLOCHA, N 6.2) and its note (POZN, a text column mapped
// onto the group's PSK_TEXT) as the table holds them: line breaks of each kind, a tab, leading blanks,
// Czech letters (an 852 field holds "é" and "č" composed), the longest text of the column, the ends of
// the area's range, a blank area. A NUL byte in a note is read as a blank, and an area filled with "*"
// or no number is read as empty (the group's area 0), each named with the table, the record, the
// column and the value; the load ends done.
TEST_F(ObsluhyPruchodu, AreaLoadTakesEveryValueOfAP0110TableAnotherProgramWroteOrNamesIt) {
  SkladDrevin();
  {
    std::ofstream f(FProgram / "P0110NAC.INI");
    f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
         "[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n4=PSK=SKUPINA\r\n"
         "[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n2=POROSTNISKUPINA=PSK_TEXT\r\n"
         "[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:PLOCHA\r\n2=PSK_TEXT=TAB_FIELD:POZN\r\n";
  }
  struct TPripad {
    std::string Pozn, Plocha;          // as a planner means them (UTF-8), the area as the table holds it
    std::string Text, PlochaSkladu;   // what the group holds after the load
    const char* Jmenovan;             // part of the line naming a value, or nullptr
  };
  std::string nejdelsi = "nejdelší ";
  while (sys::Utf8Length(nejdelsi) < 254) nejdelsi += "č";
  const std::vector<TPripad> pripady = {
      {"  a\r\nb černé", "999.99", "  a\r\nb černé", "999.99", nullptr},
      {"a\nb\tc", "-99.99", "a\nb\tc", "-99.99", nullptr},
      {"a\rb é", "", "a\rb é", "0", nullptr},
      {std::string("a\0b", 3), "******", "a b", "0", "Sloupec \"PLOCHA\": hodnota \"******\" je číslo, které se do sloupce"},
      {nejdelsi, "1,5", nejdelsi, "0", "Sloupec \"PLOCHA\": hodnota \"1,5\" není číslo"},
      {"é č", "1.1", "é č", "1.1", nullptr},
  };
  std::vector<std::vector<std::string>> radky;
  std::vector<std::string> klice;
  for (const TOddeleniVzoru& o : kDveSkupiny)
    for (const auto& p : o.Porosty)
      for (const std::string& psk : p.Skupiny) {
        const TPripad& c = pripady.at(radky.size());
        radky.push_back({std::to_string(o.Odd), p.Dil, p.Por, psk, c.Plocha, "1", sys::FromUtf8(c.Pozn, sys::TCodePage::Cp852)});
        klice.push_back(std::to_string(o.Odd) + "/" + p.Dil + "/" + p.Por + "/" + psk);
      }
  ASSERT_EQ(radky.size(), pripady.size());
  const fs::path t = FProgram / "GIS" / "P0110.DBF";
  fs::create_directories(t.parent_path());
  test::WriteDbaseTable(t,
                        {{"ODDELENI", 'N', 3}, {"DILEC", 'C', 5}, {"POROST", 'C', 5}, {"SKUPINA", 'C', 5},
                         {"PLOCHA", 'N', 6, 2}, {"CISLO", 'C', 5}, {"POZN", 'C', 254}},
                        radky, 0x64);
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectFile("Vyhledej P0110.DBF ve které je oddělení 1 .", t.string());
  // Done, the three values named counted in the end text.
  EXPECT_EQ(Spust("Button7", TDeska::TBeh::Provedeno),
            "Z taxu98 do taxu98 nacteni P0110 ukončeno. Hodnoty přečtené jinak, než jak jsou dány: 3 (podrobnosti v "
            "okně Hlášení). Hlášení k řádkům: 3, z toho zobrazeno 3; všechna jsou v okně Hlášení.");
  std::map<std::string, std::pair<std::string, std::string>> skupiny;
  ProOddeleni(FCil, [&](TOddeleni& o) {
    model::batch::ProPorosty(o, [&](model::TPorost& p) {
      for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) {
        auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i));
        skupiny[std::to_string(o.GetODD()) + "/" + p.OwnerDilec()->GetDIL() + "/" + p.GetPOR() + "/" + common::Trimmed(s->GetPSK())] = {
            s->GetPropertyStringByName("PSK_P"), s->GetPSK_TEXT()};
      }
    });
  });
  std::string log;
  for (const std::string& l : ui.Logs()) log += l + "\n";
  for (std::size_t i = 0; i < pripady.size(); ++i) {
    SCOPED_TRACE(klice[i]);
    ASSERT_EQ(skupiny.count(klice[i]), 1u) << ::testing::PrintToString(skupiny);
    EXPECT_EQ(skupiny[klice[i]].first, pripady[i].PlochaSkladu);
    EXPECT_EQ(skupiny[klice[i]].second, pripady[i].Text);
    if (pripady[i].Jmenovan)
      EXPECT_NE(log.find("Soubor \"" + t.string() + "\", řádek " + std::to_string(i + 1) + ": " + pripady[i].Jmenovan),
                std::string::npos) << log;
  }
  EXPECT_NE(log.find("Soubor \"" + t.string() + "\", řádek 4: Sloupec \"POZN\": hodnota \"a b\" obsahuje nulový bajt (NUL), "
                     "ten je nahrazen mezerou."),
            std::string::npos) << log;
}

class SloupceVariant : public ObsluhyPruchodu {
 protected:

  void ZudIni(const std::string& radky) {
    const fs::path zud = FProgram / "LES" / "ZUD";
    fs::create_directories(zud);
    std::ofstream f(zud / "zud.ini");
    f << "[ObecneParametry]\r\n" << radky;
  }
  void SkladVarianty(const fs::path& adresar, const std::vector<TTabulkaVarianty>& tabulky) {
    if (adresar == FZdroj) {
      SkladDrevin();
    } else {
      // Another store of the same unit: one compartment of other groups.
      Sklad(adresar, {{5, {{"c", "1", "11", {"3a"}}, {"c", "2", "11", {"4b"}}}}}, [](TOddeleni&, model::TPorost& p) {
        for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i)
          model::test::PridejEtaz(*static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i)), "1");
      });
    }
    for (const TTabulkaVarianty& t : tabulky) v::Dopln(FSession, adresar, t.Soubor, t.Sloupce);
  }
  // Every value of the variant's columns is in the store as the generator wrote it into the source.
  void OcekavejHodnoty(const fs::path& adresar, const std::vector<TTabulkaVarianty>& tabulky,
                       const std::map<std::string, std::map<std::string, std::string>>& ocekavane) {
    for (const TTabulkaVarianty& t : tabulky) {
      SCOPED_TRACE(t.Soubor);
      const auto precteno = v::Precti(FSession, adresar, t.Soubor, t.Sloupce);
      EXPECT_EQ(precteno, ocekavane.at(t.Soubor));
    }
  }
  std::map<std::string, std::map<std::string, std::string>> Ocekavane(const fs::path& adresar,
                                                                      const std::vector<TTabulkaVarianty>& tabulky) {
    std::map<std::string, std::map<std::string, std::string>> out;
    for (const TTabulkaVarianty& t : tabulky) {
      out[t.Soubor] = v::Ocekavane(FSession, adresar, t.Soubor, t.Sloupce);
      EXPECT_FALSE(out[t.Soubor].empty()) << t.Soubor;
    }
    return out;
  }

  // P0110NAC.INI and a P0110 table holding every group of SkladDrevin, each of 0.1 ha more than before
  // (1.1 ha).
  fs::path TabulkaPloch() {
    {
      std::ofstream f(FProgram / "P0110NAC.INI");
      f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
           "[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n4=PSK=SKUPINA\r\n"
           "[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n"
           "[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:PLOCHA\r\n";
    }
    std::vector<std::vector<db::TValue>> radky;
    for (const TOddeleniVzoru& o : kDveSkupiny)
      for (const auto& p : o.Porosty)
        for (const std::string& psk : p.Skupiny)
          radky.push_back({int64_t{o.Odd}, p.Dil, p.Por, psk, std::string("1.1"), std::string("1")});
    const fs::path t = FProgram / "GIS" / "P0110.DBF";
    test::WriteTable(FSession, t,
                     {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                      {"POROST", db::TFieldType::Alpha, 5}, {"SKUPINA", db::TFieldType::Alpha, 5},
                      {"PLOCHA", db::TFieldType::Alpha, 10}, {"CISLO", db::TFieldType::Alpha, 5}},
                     0, radky);
    return t;
  }
  // Every stand group's area.
  std::multiset<std::string> Plochy(const fs::path& adresar) {
    std::multiset<std::string> out;
    ProOddeleni(adresar, [&](TOddeleni& o) {
      model::batch::ProSkupiny(o, [&](model::TPorostniSkupina& s) { out.insert(s.GetPropertyStringByName("PSK_P")); });
    });
    return out;
  }

  // Runs a row in place on the source: both folders the source, the old data removed at the end.
  void SpustVMiste(const char* ovladac, const char* konec, const std::function<void(test::TScriptedUi&)>& dalsi = {}) {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FZdroj.string());
    if (dalsi) dalsi(ui);
    ui.ExpectChoice("Převedená data", std::string("ButBezZal"));
    EXPECT_EQ(Spust(ovladac, TDeska::TBeh::Provedeno), konec);
    EXPECT_TRUE(ui.AllAnswered());
  }
};

const std::vector<TTabulkaVarianty> kRirov = {{"PS.DB", v::kRirovPS}};
const std::vector<TTabulkaVarianty> kPark = {
    {"PS.DB", v::kParkPS}, {"POROST.DB", v::kParkPOROST}, {"ETAZ.DB", v::kParkETAZ}};

// The area load, in both of its rows, the repair pass with nothing ticked and the conditional edit with
// an empty condition, each in place on a store of a customer variant: every value of the variant's
// columns is there afterwards, row by row, and the areas of the load are loaded.
TEST_F(SloupceVariant, InPlaceRowsKeepEveryValueOfTheVariantColumns) {
  struct TVarianta {
    const char* Nazev;
    const char* Ini;
    const std::vector<TTabulkaVarianty>* Tabulky;
  };
  const TVarianta varianty[] = {
      {"RIROV", "VerzeProRIROV=ANO\r\n", &kRirov},
      {"RIROV and the regional management types", "VerzeProRIROV=ANO\r\nVerzeProRaridUvazevazi=ANO\r\n", &kRirov},
      {"the regional management types alone", "VerzeProRaridUvazevazi=ANO\r\n", &kRirov},
      {"national park", "VerzeProNarodniPark=ANO\r\n", &kPark},
  };
  const char* const radky[] = {"Button7", "Button19", "Button15", "Button18"};
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) { d.ButOKClick(); };   // nothing ticked
  ZobrazeniDialoguVyberu().PodmUpr = [](TFSP_PodmUpr& d) {
    d.Texty = {"", "", "", "", ""};
    d.ButOKClick();
  };
  for (const TVarianta& var : varianty) {
    for (const char* ovladac : radky) {
      SCOPED_TRACE(std::string(var.Nazev) + ", " + ovladac);
      fs::remove_all(FProgram / "LES");
      ZudIni(var.Ini);
      SkladVarianty(FZdroj, *var.Tabulky);
      const auto ocekavane = Ocekavane(FZdroj, *var.Tabulky);
      const bool plochy = ovladac == std::string("Button7") || ovladac == std::string("Button19");
      if (plochy) {
        const fs::path t = TabulkaPloch();
        SpustVMiste(ovladac, ovladac == std::string("Button7") ? "Z taxu98 do taxu98 nacteni P0110 ukončeno." : kUkonceniOprav,
                    [&t](test::TScriptedUi& ui) { ui.ExpectFile("Vyhledej P0110.DBF ve které je oddělení 1 .", t.string()); });
        EXPECT_EQ(Plochy(FZdroj), (std::multiset<std::string>{"1.1", "1.1", "1.1", "1.1", "1.1", "1.1"}));
      } else {
        SpustVMiste(ovladac, ovladac == std::string("Button15") ? kUkonceniOprav : kUkonceniPodminek);
      }
      EXPECT_EQ(Obsah(FZdroj).size(), 6u);
      OcekavejHodnoty(FZdroj, *var.Tabulky, ocekavane);
      EXPECT_FALSE(fs::exists(FProgram / "LES" / "zdroj(1)"));
    }
  }
}

// The repair pass with nothing ticked, in place, over a store another program wrote with a key of one
// parent written two ways (a subcompartment "A" beside "a" holding a stand, a stand "1 " beside "1",
// a stand group "1a" beside " 1a", a storey "1" beside " 1", a species "bk" beside "BK"): the store it
// writes holds one row for the key, never two, and every other row (counted by pxlib, table by table,
// against the store before the key was written otherwise); the row written otherwise is named and
// counted in the end text, a subcompartment read into the one it is with its stand.
TEST_F(SloupceVariant, APassInPlaceWritesOneRowForAKeyWrittenTwoWaysAndNamesIt) {
  using namespace klice_vuz;
  const TPripadKlice pripady[] = {
      {"DIL A beside a", "DILEC.DB", "DIL", ZmenVelikost, 0, TTvar::Kopie, "POROST.DB"},
      {"POR '1 ' beside 1", "POROST.DB", "POR", MezeraZa, 2, TTvar::Kopie, nullptr},
      {"PSK '1a' beside ' 1a'", "PS.DB", "PSK", BezMezer, 0, TTvar::Kopie, nullptr},
      {"ETAZ '1' beside ' 1'", "ETAZ.DB", "ETAZ", BezMezer, 0, TTvar::Kopie, nullptr},
      {"DR_ZKR case beside", "DREVINA.DB", "DR_ZKR", ZmenVelikost, 0, TTvar::Kopie, nullptr},
  };
  const auto radky = [](const fs::path& adresar) {
    std::map<std::string, std::size_t> out;
    for (const char* t : {"ODDELENI.DB", "DILEC.DB", "POROST.DB", "POR_POZN.DB", "PS.DB", "ETAZ.DB", "DREVINA.DB"})
      out[t] = test::paradox::ReadWithPxlib(sys::FindNoCase(adresar / t), sys::TCodePage::Cp1250, false).Records.size();
    return out;
  };
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) { d.ButOKClick(); };   // nothing ticked
  for (const TPripadKlice& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    fs::remove_all(FProgram / "LES");
    ZudIni("");
    SkladDrevin();
    const auto pred = radky(FZdroj);
    std::string puvodni, jiny;
    ASSERT_NO_FATAL_FAILURE(PisKlicJinak(FSession, FZdroj, c, puvodni, jiny));
    SCOPED_TRACE("'" + puvodni + "' -> '" + jiny + "'");
    const bool dilec = c.Pod != nullptr;
    // A subcompartment read into the one its key names is a value read otherwise; any other twin a row
    // left out.
    const std::string konec = std::string(kUkonceniOprav) +
                              (dilec ? " Hodnoty přečtené jinak, než jak jsou dány: 1 (podrobnosti v okně Hlášení)."
                                     : " Vynechané řádky zdroje: 1.") +
                              " Hlášení k řádkům: 1, z toho zobrazeno 1; všechna jsou v okně Hlášení.";
    SpustVMiste("Button15", konec.c_str());
    EXPECT_EQ(radky(FZdroj), pred);
  }
}

// The area load adds the variants' stand-group columns to the store it writes, also when the source
// lacks them: the RIROV unit's five, the park's PrirStan group.
TEST_F(SloupceVariant, AreaLoadAddsTheVariantsStandGroupColumns) {
  for (const char* ini : {"VerzeProRIROV=ANO\r\n", "VerzeProNarodniPark=ANO\r\n"}) {
    SCOPED_TRACE(ini);
    fs::remove_all(FProgram / "LES");
    ZudIni(ini);
    SkladDrevin();
    const fs::path t = TabulkaPloch();
    fs::create_directories(FCil);
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
        .ExpectFolder(kOtazkaCileV, FCil.string())
        .ExpectFile("Vyhledej P0110.DBF ve které je oddělení 1 .", t.string());
    EXPECT_EQ(Spust("Button7", TDeska::TBeh::Provedeno), "Z taxu98 do taxu98 nacteni P0110 ukončeno.");
    const std::string sloupce = std::string(ini).find("RIROV") != std::string::npos ? v::kRirovPS : v::kParkPSJenPridane;
    for (const auto& [oznaceni, radek] : v::Precti(FSession, FCil, "PS.DB", sloupce))
      EXPECT_EQ(radek.find("chybí"), std::string::npos) << oznaceni << ": " << radek;
  }
}

// A value pass into an existing store of the variant, answered "Ano" to the emptying question: the
// store keeps the variant's columns, and the source's values are in them.
TEST_F(SloupceVariant, ValuePassIntoAnEmptiedStoreKeepsItsColumnsAndFillsThem) {
  struct TVarianta {
    const char* Ini;
    const std::vector<TTabulkaVarianty>* Tabulky;
  };
  for (const TVarianta& var : {TVarianta{"VerzeProRIROV=ANO\r\n", &kRirov}, TVarianta{"VerzeProNarodniPark=ANO\r\n", &kPark}}) {
    SCOPED_TRACE(var.Ini);
    fs::remove_all(FProgram / "LES");
    ZudIni(var.Ini);
    SkladVarianty(FZdroj, *var.Tabulky);
    SkladVarianty(FCil, *var.Tabulky);
    const auto ocekavane = Ocekavane(FZdroj, *var.Tabulky);
    db::TTable ps(FSession);
    v::Otevri(ps, FCil, "PS.DB");
    const int sloupcuPred = ps.FieldCount();
    ps.Close();
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
        .ExpectFolder(kOtazkaCileV, FCil.string())
        .ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    const TVysledekPruchodu r = ProvedHodnotovyPruchod(FCelek, THodnotovyPruchod::KopieLT);
    ASSERT_TRUE(r.Uspech) << r.Duvod;
    EXPECT_TRUE(ui.AllAnswered());
    EXPECT_EQ(Obsah(FCil), Obsah(FZdroj));
    OcekavejHodnoty(FCil, *var.Tabulky, ocekavane);
    v::Otevri(ps, FCil, "PS.DB");
    EXPECT_GE(ps.FieldCount(), sloupcuPred);
    ps.Close();
  }
}

// Columns the row routines do not read (the park's PrirStan group, the park's columns without the park
// switch) go over row by row in place; a column the program does not know is named in a question
// before anything is written: "Ne" leaves the source as it was and nothing else behind, "Ano" runs the
// pass without it.
TEST_F(SloupceVariant, InPlacePassCarriesTheColumnsItDoesNotReadAndNamesThoseItDoesNotKnow) {
  const std::vector<TTabulkaVarianty> park = {{"PS.DB", std::string(v::kParkPS) + ", " + v::kParkPSJenPridane},
                                              {"POROST.DB", v::kParkPOROST},
                                              {"ETAZ.DB", v::kParkETAZ}};
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) { d.ButOKClick(); };
  for (const char* ini : {"VerzeProNarodniPark=ANO\r\n", ""}) {
    SCOPED_TRACE(*ini ? "park switch on" : "park switch off");
    fs::remove_all(FProgram / "LES");
    ZudIni(ini);
    SkladVarianty(FZdroj, park);
    const auto ocekavane = Ocekavane(FZdroj, park);
    SpustVMiste("Button15", kUkonceniOprav);
    OcekavejHodnoty(FZdroj, park, ocekavane);
  }

  const std::vector<TTabulkaVarianty> vlastni = {{"PS.DB", "MOJE A 8"}, {"ETAZ.DB", "TAKY I"}};
  fs::remove_all(FProgram / "LES");
  ZudIni("");
  SkladVarianty(FZdroj, vlastni);
  const auto pred = Ocekavane(FZdroj, vlastni);
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
        .ExpectFolder(kOtazkaCileV, FZdroj.string())
        .ExpectYesNo(std::string(kSloupceNeprevzate) + "\nPS.DB: MOJE\nETAZ.DB: TAKY", false);
    const std::string konec = Spust("Button15", TDeska::TBeh::Selhalo);
    EXPECT_EQ(konec.rfind("Operace neproběhla do konce.", 0), 0u) << konec;
    EXPECT_TRUE(ui.AllAnswered());
  }
  OcekavejHodnoty(FZdroj, vlastni, pred);
  std::set<std::string> jmena;
  for (const auto& e : fs::directory_iterator(FProgram / "LES")) jmena.insert(e.path().filename().string());
  EXPECT_EQ(jmena, (std::set<std::string>{"ZUD", "zdroj"}));
  SpustVMiste("Button15", kUkonceniOprav, [](test::TScriptedUi& ui) { ui.ExpectYesNo(kSloupceNeprevzate, true); });
  EXPECT_EQ(Obsah(FZdroj).size(), 6u);
  for (const auto& [oznaceni, radek] : v::Precti(FSession, FZdroj, "PS.DB", "MOJE A 8"))
    EXPECT_EQ(radek, "MOJE chybí;") << oznaceni;
}

// --- every optional column through the rows that rename, delete or refill rows

// A store with every optional column of the layouts and variants, filled through the data layer. The
// groups give each repair that renames or deletes something to do: "01" has a leading zero, "xxx" is a
// placeholder group, each storey's mark differs from its neighbours', and every stand's mark differs
// from its subcompartment's.
class VsechnySloupce : public SloupceVariant {
 protected:
  void SetUp() override {
    SloupceVariant::SetUp();
    NastavObsluhyHodnot(
        FDeska, [this]() -> forestunit::TLesniCelek& { return FCelek; },
        [this]() -> std::vector<std::string>& { return FMemo; });
  }

  void SkladVsech(const fs::path& adresar) {
    const std::vector<TOddeleniVzoru> vzor = {
        {1, {{"a", "1", "11", {"01", "2a", "xxx"}}, {"b", "2", "11", {"1a"}}}},
        {2, {{"a", "1", "12", {"1a", "2b"}}}},
    };
    Sklad(adresar, vzor, [](TOddeleni&, model::TPorost& p) {
      for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) {
        auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i));
        model::TEtaz* e = model::test::PridejEtaz(*s, std::to_string(i + 1));
        e->SetPropertyStringByName("ZAKM", "8");
        model::TDrevina* d = model::test::PridejDrevinu(*e, i % 2 == 0 ? "BK" : "SM");
        d->SetPropertyStringByName("ZAST", "100");
      }
    });
    for (const v::TSloupceTabulky& t : v::VsechnySloupce()) v::Dopln(FSession, adresar, t.Soubor, t.Sloupce);
  }

  // The rows' values of every optional column, table by table, as the data layer reads them (by the
  // rows' designations) and as pxlib reads them (the values of each row, whatever its designation).
  using TRadky = std::map<std::string, std::map<std::string, std::string>>;
  TRadky Radky(const fs::path& adresar) {
    TRadky out;
    for (const v::TSloupceTabulky& t : v::VsechnySloupce()) out[t.Soubor] = v::Precti(FSession, adresar, t.Soubor, t.Sloupce);
    return out;
  }
  static std::multiset<std::string> Hodnoty(const std::map<std::string, std::string>& radky) {
    std::multiset<std::string> out;
    for (const auto& [oznaceni, radek] : radky) out.insert(radek);
    return out;
  }
  static std::multiset<std::string> HodnotyPxlib(const fs::path& adresar, const v::TSloupceTabulky& t) {
    const auto tabulka =
        test::paradox::ReadWithPxlib(sys::FindNoCase(adresar / t.Soubor), sys::TCodePage::Cp1250, false);
    std::multiset<std::string> out;
    for (const db::TRecord& r : tabulka.Records) {
      std::string radek;
      for (const db::TFieldDef& d : v::Sloupce(t.Sloupce)) {
        std::size_t k = 0;
        while (k < tabulka.Fields.size() && !sys::SameTextAscii(tabulka.Fields[k].Name, d.Name)) ++k;
        if (k == tabulka.Fields.size()) {
          radek += d.Name + " chybí;";
          continue;
        }
        radek += d.Name + "=";
        if (const auto* text = std::get_if<std::string>(&r[k])) radek += *text;
        else if (const auto* cislo = std::get_if<std::int64_t>(&r[k])) radek += std::to_string(*cislo);
        radek += ";";
      }
      out.insert(radek);
    }
    return out;
  }
  // Every value of `pred` whose row does not begin with one of `smazane` is in the store, each row's
  // values together in one row, read by the data layer and by pxlib.
  void OcekavejHodnotyRadku(const fs::path& adresar, const TRadky& pred, const std::vector<std::string>& smazane = {}) {
    const TRadky po = Radky(adresar);
    for (const v::TSloupceTabulky& t : v::VsechnySloupce()) {
      SCOPED_TRACE(t.Soubor);
      std::map<std::string, std::string> zustava;
      for (const auto& [oznaceni, radek] : pred.at(t.Soubor)) {
        bool smazan = false;
        for (const std::string& s : smazane) smazan = smazan || oznaceni.rfind(s, 0) == 0;
        if (!smazan) zustava[oznaceni] = radek;
      }
      ASSERT_FALSE(zustava.empty());
      EXPECT_EQ(Hodnoty(po.at(t.Soubor)), Hodnoty(zustava));
      EXPECT_EQ(HodnotyPxlib(adresar, t), Hodnoty(zustava));
    }
  }
  std::set<std::string> Oznaceni(const TRadky& radky, const char* soubor) {
    std::set<std::string> out;
    for (const auto& [oznaceni, radek] : radky.at(soubor)) out.insert(oznaceni);
    return out;
  }
};

// Each repair that renames or deletes rows, ticked alone, in place: every row keeps the values of the
// row it was written from, in every optional column (those the row routines read and those they do
// not); the rows of a deleted group take theirs with them. No column is named as lost.
TEST_F(VsechnySloupce, RepairsThatRenameOrDeleteRowsKeepEachRowsValues) {
  struct TPripad {
    const char* Oprava;
    const char* Prejmenovano;   // a table whose designations the repair changes
    std::vector<std::string> Smazane;
  };
  const TPripad pripady[] = {
      {"Přejmenuj porosty dle dílců", "POROST.DB", {}},
      {"Přejmenuj dílce dle porostů", "POROST.DB", {}},
      {"Uber nuly v označení PSK", "PS.DB", {}},
      {"Označení PSK z etáží", "PS.DB", {}},
      {"Smaz skupiny XXX vv.", nullptr, {"1/a/1/xxx"}},
  };
  for (const TPripad& pripad : pripady) {
    SCOPED_TRACE(pripad.Oprava);
    fs::remove_all(FProgram / "LES");
    ZudIni("");
    SkladVsech(FZdroj);
    const TRadky pred = Radky(FZdroj);
    const std::string oprava = pripad.Oprava;
    ZobrazeniDialoguOprav() = [oprava](TFSpOpravy& d) {
      bool nalezeno = false;
      for (TFSpOpravy::TPolicko& p : d.Policka)
        if (p.Caption == oprava) {
          d.Klikni(p.Priznak, true);
          nalezeno = true;
        }
      EXPECT_TRUE(nalezeno) << oprava;
      d.ButOKClick();
    };
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FZdroj.string());
    ui.ExpectChoice("Převedená data", std::string("ButBezZal"));
    EXPECT_EQ(Spust("Button15", TDeska::TBeh::Provedeno), kUkonceniOprav);
    EXPECT_TRUE(ui.AllAnswered());
    EXPECT_TRUE(ui.DefaultNoQuestions().empty());
    OcekavejHodnotyRadku(FZdroj, pred, pripad.Smazane);
    if (pripad.Prejmenovano) EXPECT_NE(Oznaceni(Radky(FZdroj), pripad.Prejmenovano), Oznaceni(pred, pripad.Prejmenovano));
  }
}

// "Uprav probírky" into another store, with every optional column and no variant switch: into an
// existing store of the same kind emptied with "Ano", and into a new folder; the values of every
// optional column arrive, row by row, and the new store has every column.
TEST_F(VsechnySloupce, ValuePassCarriesEveryOptionalColumnIntoAnEmptiedOrANewStore) {
  for (const bool existujici : {true, false}) {
    SCOPED_TRACE(existujici ? "existing store" : "new folder");
    fs::remove_all(FProgram / "LES");
    ZudIni("");
    SkladVsech(FZdroj);
    if (existujici) SkladVsech(FCil);
    else fs::create_directories(FCil);
    const TRadky pred = Radky(FZdroj);
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
    if (existujici) ui.ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    EXPECT_EQ(Spust("ButUprProb", TDeska::TBeh::Provedeno).empty(), false);
    EXPECT_TRUE(ui.AllAnswered());
    EXPECT_EQ(Obsah(FCil), Obsah(FZdroj));
    EXPECT_EQ(Radky(FCil), pred);
    OcekavejHodnotyRadku(FCil, pred);
  }
}

// The question before an in-place pass names only columns whose values would be lost: the 2011 sets'
// stocking colour stays under its own name, an unknown column left blank or zero in every row, and an
// unknown table column with no row, are no loss. A filled unknown column is named alone, with "Ne" the
// default button.
TEST_F(VsechnySloupce, InPlaceQuestionNamesOnlyColumnsWhoseValuesWouldBeLost) {
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) { d.ButOKClick(); };
  ZudIni("");
  SkladVsech(FZdroj);
  const auto pridej = [this](const char* soubor, const db::TFieldDef& d, const std::string& hodnota) {
    const fs::path f = sys::FindNoCase(FZdroj / soubor);
    db::RestructureTable(FSession, f, {{db::TAlteration::TKind::Add, d}});
    db::TTable t(FSession);
    v::Otevri(t, FZdroj, soubor);
    for (t.First(); !t.Eof(); t.Next()) {
      t.Edit();
      t.FieldByName(d.Name).SetAsString(hodnota);
      t.Post();
    }
    t.Close();
  };
  pridej("LHC.DB", {"VAZBA", db::TFieldType::Long, 0, 0}, "0");
  pridej("POSKOZ.DB", {"ID", db::TFieldType::Long, 0, 0}, "");
  pridej("PS.DB", {"MOJE", db::TFieldType::Alpha, 8, 0}, " ");
  pridej("ETAZ.DB", {"TAKY", db::TFieldType::Long, 0, 0}, "0");
  const TRadky pred = Radky(FZdroj);
  SpustVMiste("Button15", kUkonceniOprav);
  OcekavejHodnotyRadku(FZdroj, pred);

  pridej("DREVINA.DB", {"VLASTNI", db::TFieldType::Alpha, 4, 0}, "ano");
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FZdroj.string())
      .ExpectYesNo(std::string(kSloupceNeprevzate) + "\nDREVINA.DB: VLASTNI\n\nPokračovat?", false);
  EXPECT_EQ(Spust("Button15", TDeska::TBeh::Selhalo).rfind("Operace neproběhla do konce.", 0), 0u);
  EXPECT_TRUE(ui.AllAnswered());
  ASSERT_EQ(ui.DefaultNoQuestions().size(), 1u);
  EXPECT_NE(ui.DefaultNoQuestions()[0].find("VLASTNI"), std::string::npos);
}

// A store in a folder whose name has a letter the suite ini's code page lacks: the in-place pass runs
// through, the ini stays byte for byte as it was, and the user is told once that the choice is not
// remembered.
TEST_F(VsechnySloupce, InPlacePassInAFolderTheSettingsCannotNameRunsThroughAndLeavesTheIni) {
  ZudIni("");
  SkladVsech(FZdroj);
  // Made under a plain name (the tests' own store writer names its folder in the ini), then renamed.
  const fs::path soren = FProgram / "LES" / "Søren";
  fs::rename(FZdroj, soren);
  FZdroj = soren;
  const TRadky pred = Radky(FZdroj);
  const std::string ini = test::ReadBytes(FProgram / "xjq.ini");
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) { d.ButOKClick(); };
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FZdroj.string());
  ui.ExpectChoice("Převedená data", std::string("ButBezZal"));
  EXPECT_EQ(Spust("Button15", TDeska::TBeh::Provedeno), kUkonceniOprav);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(test::ReadBytes(FProgram / "xjq.ini"), ini);
  int oznameni = 0;
  for (const std::string& m : ui.Messages()) oznameni += m.find("xjq.ini") != std::string::npos;
  EXPECT_EQ(oznameni, 1);
  OcekavejHodnotyRadku(FZdroj, pred);
  EXPECT_FALSE(fs::exists(FProgram / "LES" / "Søren(1)"));
}

// --- a value wider than the user's column

// The variants' columns of a store at once: the RIROV unit's, the national park's and those the park
// adds without reading them.
const std::vector<TTabulkaVarianty> kVsechnyVarianty = {
    {"PS.DB", std::string(v::kRirovPS) + ", " + v::kParkPS + ", " + v::kParkPSJenPridane},
    {"POROST.DB", v::kParkPOROST},
    {"ETAZ.DB", v::kParkETAZ}};

// A table of a store made anew with one text column `sirka` characters wide, as an older store of a
// planner has it, each row's value in it given by `hodnota` from the value the row held; every other
// column and row as it was.
void PrepisSloupec(db::TSession& session, const fs::path& adresar, const char* soubor, const char* sloupec, int sirka,
                   const std::function<std::string(const std::string&)>& hodnota) {
  std::vector<db::TFieldDef> pole;
  std::vector<std::vector<db::TValue>> radky;
  int klic = 0;
  {
    db::TTable t(session);
    v::Otevri(t, adresar, soubor);
    pole = t.FieldDefList();
    klic = t.KeyFieldCount();
    for (t.First(); !t.Eof(); t.Next()) {
      std::vector<db::TValue> r;
      for (int i = 0; i < t.FieldCount(); ++i) {
        const bool tento = sys::SameTextAscii(t.Fields(i).FieldName(), sloupec);
        r.push_back(tento ? db::TValue{hodnota(t.Fields(i).AsString())} : t.Fields(i).Value());
      }
      radky.push_back(std::move(r));
    }
    t.Close();
  }
  for (db::TFieldDef& d : pole)
    if (sys::SameTextAscii(d.Name, sloupec)) d.Size = sirka;
  const std::string kmen = fs::path(soubor).stem().string();
  for (const auto& e : fs::directory_iterator(adresar))
    if (sys::SameTextAscii(e.path().stem().string(), kmen)) fs::remove(e.path());
  test::WriteTable(session, adresar / soubor, pole, klic, radky);
}

// ETAZ.DB with its storey mark one character wide, each mark without its blanks.
void EtazJednimZnakem(db::TSession& session, const fs::path& adresar) {
  PrepisSloupec(session, adresar, "ETAZ.DB", "ETAZ", 1, [](const std::string& s) { return common::Trimmed(s); });
}

// The values of a text column as the store holds them, each read by the data layer and by pxlib:
// "data layer | pxlib" per row, and the width of the column.
std::multiset<std::string> HodnotySloupce(db::TSession& session, const fs::path& adresar, const char* soubor,
                                          const char* sloupec, int* sirka = nullptr) {
  std::multiset<std::string> out;
  std::vector<std::string> vrstva;
  {
    db::TTable t(session);
    v::Otevri(t, adresar, soubor);
    if (sirka) *sirka = t.FieldByName(sloupec).Size();
    for (t.First(); !t.Eof(); t.Next()) vrstva.push_back(t.FieldByName(sloupec).AsString());
    t.Close();
  }
  const auto px = test::paradox::ReadWithPxlib(sys::FindNoCase(adresar / soubor), sys::TCodePage::Cp1250, false);
  std::size_t i_sloupce = px.Fields.size();
  for (std::size_t i = 0; i < px.Fields.size(); ++i)
    if (sys::SameTextAscii(px.Fields[i].Name, sloupec)) i_sloupce = i;
  EXPECT_LT(i_sloupce, px.Fields.size());
  EXPECT_EQ(px.Records.size(), vrstva.size());
  for (std::size_t i = 0; i < px.Records.size() && i < vrstva.size() && i_sloupce < px.Fields.size(); ++i) {
    const auto* text = std::get_if<std::string>(&px.Records[i][i_sloupce]);
    out.insert(vrstva[i] + " | " + (text ? *text : std::string("NULL")));
  }
  return out;
}

// The storey marks of a store as it holds them (HodnotySloupce).
std::multiset<std::string> ZnackyEtazi(db::TSession& session, const fs::path& adresar, int* sirka = nullptr) {
  return HodnotySloupce(session, adresar, "ETAZ.DB", "ETAZ", sirka);
}

// Every file of a folder by name, with the size and a hash of its bytes.
std::map<std::string, std::string> Soubory(const fs::path& adresar) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(adresar)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    const std::string bajty(std::istreambuf_iterator<char>(f), {});
    out[e.path().filename().string()] =
        std::to_string(bajty.size()) + " " + std::to_string(std::hash<std::string>{}(bajty));
  }
  return out;
}

// A storey mark written into a store whose ETAZ column is one character wide, the store carrying every
// optional column: a value pass into it (emptied with "Ano") leaves each mark "1" as "1", never cut to a
// blank; a mark the column cannot hold ("12") refuses the pass with the table, column, row and value
// named, and the store keeps every byte it held.
TEST_F(SloupceVariant, AStoreyMarkGoesIntoAOneCharacterColumnAsItIsMeantOrTheRowIsRefused) {
  NastavObsluhyHodnot(FDeska, [this]() -> forestunit::TLesniCelek& { return FCelek; },
                      [this]() -> std::vector<std::string>& { return FMemo; });
  const std::string ini = "VerzeProRIROV=ANO\r\nVerzeProNarodniPark=ANO\r\n";
  const auto skladJednichEtazi = [&](const fs::path& adresar) {
    SkladVarianty(adresar, kVsechnyVarianty);
    EtazJednimZnakem(FSession, adresar);
  };
  const auto jednicky = [](std::size_t n) {
    std::multiset<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.insert("1 | 1");
    return out;
  };

  {
    SCOPED_TRACE("value pass into an emptied store");
    fs::remove_all(FProgram / "LES");
    ZudIni(ini);
    skladJednichEtazi(FZdroj);
    skladJednichEtazi(FCil);
    const std::size_t etazi = ZnackyEtazi(FSession, FZdroj).size();
    ASSERT_EQ(etazi, 6u);
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
        .ExpectFolder(kOtazkaCileV, FCil.string())
        .ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    EXPECT_EQ(Spust("ButUprProb", TDeska::TBeh::Provedeno), "Úprava probírek ukončena.");
    EXPECT_TRUE(ui.AllAnswered());
    EXPECT_EQ(Obsah(FCil), Obsah(FZdroj));
    int sirka = 0;
    EXPECT_EQ(ZnackyEtazi(FSession, FCil, &sirka), jednicky(etazi));
    EXPECT_EQ(sirka, 1) << "the user's layout";
  }
  {
    SCOPED_TRACE("a mark the column cannot hold");
    fs::remove_all(FProgram / "LES");
    ZudIni(ini);
    Sklad(FZdroj, {{7, {{"a", "1", "11", {"1a"}}}}}, [](TOddeleni&, model::TPorost& p) {
      auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(0));
      model::test::PridejEtaz(*s, "12");
    });
    for (const TTabulkaVarianty& t : kVsechnyVarianty) v::Dopln(FSession, FZdroj, t.Soubor, t.Sloupce);
    skladJednichEtazi(FCil);
    const auto pred = Soubory(FCil);
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
        .ExpectFolder(kOtazkaCileV, FCil.string())
        .ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    const std::string konec = Spust("ButUprProb", TDeska::TBeh::Selhalo);
    for (const std::string& cast : {std::string("Operace neproběhla do konce."), std::string("Hodnotu \"12\""),
                                    std::string("sloupce \"ETAZ\""), std::string("tabulky \"ETAZ.DB\""),
                                    std::string("řádek oddělení 7, dílec a, porost 1, skupina 1a, etáž 12:"), "(soubor \"" + (FCil / "ETAZ.DB").string() + "\")", std::string("šířku 1 znak")})
      EXPECT_NE(konec.find(cast), std::string::npos) << cast << " in: " << konec;
    EXPECT_EQ(Soubory(FCil), pred) << "nothing written";
  }
}

// Text columns into a store whose columns are narrower than Dozizi's own, filled by the row writers'
// lists (the park's columns), by a rule of their own (TER_TYP) and by the copy of the columns no writer
// reads (PrirStan), the value pass "Uprav probírky" writing into the store (emptied with "Ano"), each
// row of the source holding the value: a value that fits the column once its blanks are left out
// (those after it first) is written so, every row; one that does not fit even so refuses the pass with
// the table, the column, the row and the value named, and the store keeps every byte it held.
TEST_F(SloupceVariant, ATextWiderThanTheUsersColumnIsWrittenWithoutItsBlanksOrTheRowIsRefused) {
  NastavObsluhyHodnot(FDeska, [this]() -> forestunit::TLesniCelek& { return FCelek; },
                      [this]() -> std::vector<std::string>& { return FMemo; });
  struct TPripad {
    const char* Soubor;
    const char* Sloupec;
    int Sirka;              // of the destination's column
    std::string Hodnota;    // every row of the source
    std::string Zapsano;    // every row of the destination; empty: the pass is refused
    std::string Radek;      // the row a refusal names
  };
  const TPripad pripady[] = {
      {"PS.DB", "MNG_REZIM", 2, "  Žá", "Žá", ""},
      {"PS.DB", "MNG_REZIM", 2, "Žá  ", "Žá", ""},
      {"PS.DB", "MNG_REZIM", 2, "Žába", "", "oddělení 1, dílec a, porost 1, skupina 1a"},
      {"POROST.DB", "ZONACE", 2, " ů ", " ů", ""},
      {"POROST.DB", "ZONACE", 1, " ů ", "ů", ""},
      {"POROST.DB", "ZONACE", 1, "Zó1", "", "oddělení 1, dílec a, porost 1"},
      {"PS.DB", "TER_TYP", 2, "1234", "", "oddělení 1, dílec a, porost 1, skupina 1a"},
      {"PS.DB", "PrirStan", 4, "  Žluť", "Žluť", ""},
      {"PS.DB", "PrirStan", 4, "Žlutá", "", "ID 1 ve zdroji"},
      {"ETAZ.DB", "STR_VRS", 1, " ř ", "ř", ""},
      {"ETAZ.DB", "STR_VRS", 2, "řez", "", "oddělení 1, dílec a, porost 1, skupina 1a, etáž 1"},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(std::string(c.Soubor) + " " + c.Sloupec + " of " + std::to_string(c.Sirka) + ": \"" + c.Hodnota + "\"");
    fs::remove_all(FProgram / "LES");
    fs::remove_all(FZdroj);
    fs::remove_all(FCil);
    ZudIni("VerzeProRIROV=ANO\r\nVerzeProNarodniPark=ANO\r\n");
    SkladVarianty(FZdroj, kVsechnyVarianty);
    PrepisSloupec(FSession, FZdroj, c.Soubor, c.Sloupec, static_cast<int>(sys::Utf8Length(c.Hodnota)),
                  [&](const std::string&) { return c.Hodnota; });
    SkladVarianty(FCil, kVsechnyVarianty);
    PrepisSloupec(FSession, FCil, c.Soubor, c.Sloupec, c.Sirka, [](const std::string&) { return std::string(); });
    const std::size_t radku = HodnotySloupce(FSession, FZdroj, c.Soubor, c.Sloupec).size();
    ASSERT_GT(radku, 0u);
    const auto pred = Soubory(FCil);
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
        .ExpectFolder(kOtazkaCileV, FCil.string())
        .ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
    if (!c.Zapsano.empty()) {
      EXPECT_EQ(Spust("ButUprProb", TDeska::TBeh::Provedeno), "Úprava probírek ukončena.");
      int sirka = 0;
      const auto zapsane = HodnotySloupce(FSession, FCil, c.Soubor, c.Sloupec, &sirka);
      EXPECT_EQ(zapsane.size(), radku);
      EXPECT_EQ(zapsane.count(c.Zapsano + " | " + c.Zapsano), radku) << ::testing::PrintToString(zapsane);
      EXPECT_EQ(sirka, c.Sirka) << "the user's layout";
    } else {
      const std::string konec = Spust("ButUprProb", TDeska::TBeh::Selhalo);
      for (const std::string& cast :
           {std::string("Operace neproběhla do konce."), "Hodnotu \"" + c.Hodnota + "\"",
            "sloupce \"" + std::string(c.Sloupec) + "\"", "tabulky \"" + std::string(c.Soubor) + "\"",
            "řádek " + c.Radek + ":", "šířku " + std::to_string(c.Sirka) + (c.Sirka == 1 ? " znak" : " znaky")})
        EXPECT_NE(konec.find(cast), std::string::npos) << cast << " in: " << konec;
      EXPECT_EQ(Soubory(FCil), pred) << "nothing written";
    }
    EXPECT_TRUE(ui.AllAnswered());
  }
}

// The repair pass in place with nothing ticked on a store whose storey marks are held "1" in a column
// of one or of two characters, or " 1": each mark is held afterwards as it was, read by the data layer
// and by pxlib, the column in Dozizi's own layout.
TEST_F(SloupceVariant, InPlacePassWithNothingTickedLeavesEachStoreyMarkAsTheStoreHeldIt) {
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) { d.ButOKClick(); };   // nothing ticked
  struct TPripad {
    const char* Popis;
    int Sirka;
    bool BezMezer;
  };
  const TPripad pripady[] = {{"\"1\" in one character", 1, true},
                             {"\"1\" in two characters", 2, true},
                             {"\" 1\" in two characters", 2, false}};
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Popis);
    fs::remove_all(FProgram / "LES");
    fs::remove_all(FZdroj);
    ZudIni("VerzeProRIROV=ANO\r\nVerzeProNarodniPark=ANO\r\n");
    SkladVarianty(FZdroj, kVsechnyVarianty);
    PrepisSloupec(FSession, FZdroj, "ETAZ.DB", "ETAZ", c.Sirka,
                  [&](const std::string& s) { return c.BezMezer ? common::Trimmed(s) : s; });
    const auto drzene = ZnackyEtazi(FSession, FZdroj);
    ASSERT_EQ(drzene.size(), 6u);
    ASSERT_EQ(drzene.count(c.BezMezer ? "1 | 1" : " 1 |  1"), 6u) << ::testing::PrintToString(drzene);
    SpustVMiste("Button15", kUkonceniOprav);
    int sirka = 0;
    EXPECT_EQ(ZnackyEtazi(FSession, FZdroj, &sirka), drzene);
    EXPECT_EQ(sirka, 2) << "Dozizi's own layout";
  }
}

}  // namespace dozizi::app::obsluhypruchodu_test
