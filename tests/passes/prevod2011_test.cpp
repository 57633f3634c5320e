// The VUZ 2010 to VUZ 2011 conversions over real VUZ 98 stores: the first look and its warnings, the
// recomputed storeys in the destination, the second look, and a destination of the older layout.
#include "passes/prevod2011.h"

#include "app/deska.h"
#include "app/hlavniokno.h"
#include "app/testsql.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "model/barvy.h"
#include "model/batch/ramec.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "pruchody_testutil.h"

namespace dozizi::app::prevod2011_test {

namespace fs = std::filesystem;
using model::TOddeleni;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;
using stores::vuz::TOvr98;

// One storey "1" of its own stand group, as the older store holds it.
struct TEtaz2010 {
  // PskP is the area of the group and EtazPS the part of it the storey covers, both in hectares
  // and kept as the text written to the store. A storey is partial when EtazPS is the smaller of
  // the two: "2" and "1" make a share of 50 %, while "1.5" and "1.5" make a storey over its whole
  // group.
  const char* PskP;
  const char* EtazPS;
  // In tenths, for the older layout measured against the whole group's area and not the storey's
  // own.
  int Zakm;
  bool Modra = false;      // stocking entered by hand
  bool SDrevinou = true;   // one spruce row
};

// Each test writes its older store with Sklad2010, scripts the answers, runs the conversion and
// reads the result back through EtazeCile. The order matters: the script has to be in place before
// the conversion asks its first question.
class Prevod2011 : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    // Remembered answers outlive a single test, so they are dropped here; one left over could
    // answer a warning that a test expects to be asked.
    common::ForgetAnswersForAll();
  }

  // Compartment 1, stand a/1, groups "1a", "2a", ... one for each storey given.
  void Sklad2010(const std::vector<TEtaz2010>& etaze) {
    std::vector<std::string> skupiny;
    // The number comes from the position in the list, so group names never repeat and EtazeCile
    // can use them as keys.
    for (std::size_t i = 0; i < etaze.size(); ++i) skupiny.push_back(std::to_string(i + 1) + "a");
    // A store of the older layout (ETAZ.DB with ZAKM, without PODIL_ET and ZAKM_ET).
    fs::create_directories(FZdroj);
    stores::vuz::ZalozPrazdnouSadu98(FSession, FZdroj, FZdroj.parent_path() / "ZUD", stores::vuz::TRozlozeni::Vuz98);
    Ini("DATA", "PATH=" + FZdroj.string());
    Ini("MANAGER", "NE");
    // These settings are shared by whatever opens a VUZ 98 store, so they return to their defaults
    // before this one is opened.
    stores::vuz::NastaveniOvr98() = {};
    {
      // The block ends the writing store's life before the settings below change and before a
      // conversion opens the same folder.
      TOvr98 m(FSession, stores::TRezimOtevreni::Zapis);
      model::TLHC lhc;
      lhc.SetPropertyStringByName("LHC_KOD", "4711");
      // The header needs a new record to be saved into, so the insert comes before the save.
      m.TB_LHC.Insert();
      stores::vuz::UlozLHCdoDB98(lhc, m);
      lhc.GetOddeleniMN()->SetNovyPrvekVzdy("1");
      TOddeleni* odd = lhc.GetOddeleniMN()->GetAktualni();
      odd->SetODD(1);
      model::TPorost* p = model::test::PridejPorost(*model::test::PridejDilec(*odd, "a"), "1");
      p->SetPropertyStringByName("ORG_UROVEN2", "11");
      for (std::size_t i = 0; i < etaze.size(); ++i) {
        model::TPorostniSkupina* s = model::test::PridejSkupinu(*p, skupiny[i]);
        s->SetPropertyStringByName("PSK_P", etaze[i].PskP);
        model::TEtaz* e = model::test::PridejEtaz(*s, "1");
        e->SetPropertyStringByName("ETAZ_PS", etaze[i].EtazPS);
        e->SetPropertyStringByName("ZAKM", std::to_string(etaze[i].Zakm));
        // The colour set on the next line is kept with the storey's properties, so these must
        // exist first.
        e->VlastnostiMNCreateKdyzNejsou();
        e->SetBarva("ZAKM", etaze[i].Modra ? model::clAqua : model::clYellow);
        if (etaze[i].SDrevinou) model::test::PridejDrevinu(*e, "SM")->SetPropertyStringByName("ZAST", "100");
      }
      // Colours are saved along with the values, because the second look tells a stocking entered
      // by hand by its blue colour.
      stores::vuz::UlozOddeleni_DB98(*odd, m, stores::vuz::TVcetneBarev::VcetneBarvy1);
      m.Commit();
    }
    // The configured path now points away from the store just written, so a conversion finds it
    // only through the folder answered to the source question.
    Ini("DATA", "PATH=" + (FProgram / "jinde").string());
    Ini("MANAGER", "ANO");
  }

  // Each storey of the destination as "group: ZAKM / PODIL_ET".
  std::map<std::string, std::string> EtazeCile() {
    // Only one storey is written per group, so keying on the group's name without its blanks loses
    // none.
    std::map<std::string, std::string> vysledek;
    ProOddeleni(FCil, [&](TOddeleni& o) {
      model::batch::ProEtaze(o, [&](model::TEtaz& e) {
        vysledek[common::BezMezer(e.OwnerPorostniSkupina()->GetPSK())] =
            e.GetPropertyStringByName("ZAKM") + " / " + e.GetPropertyStringByName("PODIL_ET");
      });
    });
    return vysledek;
  }
};

TEST_F(Prevod2011, AStoreWithoutPartialStoreysConvertsWithoutAWarning) {
  // The stocking of 8 is above 7, yet brings no warning, since both storeys cover their whole
  // groups and neither counts as partial.
  Sklad2010({{"1.5", "1.5", 8}, {"2", "2", 3}});
  fs::create_directories(FCil);
  std::vector<std::pair<std::string, int>> zobrazeno;
  test::TScriptedUi ui;   // no question
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPrevodu2011 v = Prevod2010na2011(
      FCelek, TPrevod2011::Zakmeneni,
      [&](const std::shared_ptr<TZobrMemo>& m, int dx, int dy) { zobrazeno.emplace_back(m->Titulek, dx * 100 + dy); });
  ASSERT_TRUE(v.Pruchod.Uspech) << v.Pruchod.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_TRUE(v.PrvniLog->Radky.empty());
  ASSERT_TRUE(v.DruhyLog);
  EXPECT_TRUE(v.DruhyLog->Radky.empty());
  // The offset is packed as dx * 100 + dy: the first log sits at 0, 0 and the second at 10, 30,
  // which gives 1030.
  EXPECT_EQ(zobrazeno, (std::vector<std::pair<std::string, int>>{{kTitulekPrvnihoLogu, 0}, {kTitulekDruhehoLogu, 1030}}));
  // Storeys over their whole group keep their stocking.
  EXPECT_EQ(EtazeCile(), (std::map<std::string, std::string>{{"1a", "8 / 100"}, {"2a", "3 / 100"}}));
}

TEST_F(Prevod2011, ManyHighStockingsWarnAndNoEndsThePassBeforeTheDestinationIsAsked) {
  // Four storeys are partial. Three of them exceed 7 (8, 9 and 8), the fourth has 6, and the last
  // storey fills its 1 ha group and is left out of the counts.
  Sklad2010({{"2", "1", 8}, {"2", "0.5", 9}, {"3", "1", 8}, {"2", "1", 6}, {"1", "1", 2}});
  test::TScriptedUi ui;   // the destination is never asked for
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectYesNoAll("neobvykle často vyskytuje zakmenění větší než 7", ui::TAnswer::No);
  const TVysledekPrevodu2011 v = Prevod2010na2011(FCelek, TPrevod2011::Zakmeneni);
  EXPECT_FALSE(v.Pruchod.Uspech);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(v.NadSedm, 3);
  EXPECT_EQ(v.Pod, 1);
  EXPECT_EQ(v.Ostatni, 4);
  // The second look reads the destination, which a declined warning never reaches, so there is no
  // second log.
  EXPECT_FALSE(v.DruhyLog);
  ASSERT_EQ(v.PrvniLog->Radky.size(), 4u);   // the storey over its whole group is not partial
  EXPECT_EQ(v.PrvniLog->Titulek, "Etáže, ve kterých došlo ke změnám.");
  // Row 1 belongs to the second storey given, whose 0.5 ha and stocking of 9 are printed with two
  // decimals.
  const std::string& r = v.PrvniLog->Radky[1];
  EXPECT_NE(r.find("   PSK_P= 2.00   Etaz_PS= 0.50   zakm= 9.00"), std::string::npos) << r;
  // The test does not create the folder, so this also shows that the declined conversion left none
  // behind.
  EXPECT_FALSE(fs::exists(FCil));
}

TEST_F(Prevod2011, PartialGroupsOfOneHectareWarnSeparately) {
  // Low stockings, but every partial storey lies in a group of 1 ha: the second warning only.
  Sklad2010({{"1", "0.5", 4}, {"1", "0.3", 5}});
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectYesNoAll("skupiny s plochou 1 ha", ui::TAnswer::No);
  const TVysledekPrevodu2011 v = Prevod2010na2011(FCelek, TPrevod2011::Zakmeneni);
  EXPECT_FALSE(v.Pruchod.Uspech);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(v.Skupiny1ha, 2);
}

TEST_F(Prevod2011, StockingMovesOntoTheStoreysShare) {
  // Neither warning is due: no partial storey is above 7, and their groups have 2 and 4 ha, not 1.
  Sklad2010({{"2", "1", 4}, {"4", "1", 2}, {"1.5", "1.5", 7}});
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPrevodu2011 v = Prevod2010na2011(FCelek, TPrevod2011::Zakmeneni);
  ASSERT_TRUE(v.Pruchod.Uspech) << v.Pruchod.Duvod;
  // 4 tenths over 2 ha are 8 over the storey's 1 ha, its share 50 %; 2 over 4 ha are 8 at 25 %.
  EXPECT_EQ(EtazeCile(), (std::map<std::string, std::string>{{"1a", "8 / 50"}, {"2a", "8 / 25"}, {"3a", "7 / 100"}}));
  // The third storey keeps its 7 at 100 % and is therefore missing from the log of changes.
  ASSERT_EQ(v.PrvniLog->Radky.size(), 2u);
}

TEST_F(Prevod2011, SecondLookListsStockingNotByHandAndStockingOver13) {
  // The first storey is blue and can be listed only for its 14, the second only for its colour.
  // The third is not blue either, but has no species row and is passed over. None is below 5, so
  // no warning interrupts the run.
  Sklad2010({{"2", "1", 14, true}, {"2", "1", 6}, {"2", "1", 6, false, false}});
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPrevodu2011 v = Prevod2010na2011(FCelek, TPrevod2011::Zasoby);
  ASSERT_TRUE(v.Pruchod.Uspech) << v.Pruchod.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  // The second variant keeps the stocking and gives the share.
  EXPECT_EQ(EtazeCile(), (std::map<std::string, std::string>{{"1a", "14 / 50"}, {"2a", "6 / 50"}, {"3a", "6 / 50"}}));
  ASSERT_TRUE(v.DruhyLog);
  EXPECT_EQ(v.DruhyLog->Titulek, "Etáže, které je potřeba prohlédnout, případně upravit ručně.");
  ASSERT_EQ(v.DruhyLog->Radky.size(), 2u);
  EXPECT_NE(v.DruhyLog->Radky[0].find("   ZAKM=14.00   Etaz_ZAS_CELK="), std::string::npos) << v.DruhyLog->Radky[0];
  EXPECT_NE(v.DruhyLog->Radky[1].find("   PSK_P= 2.00   Etaz_PS= 1.00   zakmenění není modré."), std::string::npos)
      << v.DruhyLog->Radky[1];
  // The first log of the second variant has no stocking.
  ASSERT_EQ(v.PrvniLog->Radky.size(), 3u);
  // The search is case-sensitive and looks for the lower-case label that the first variant writes
  // into its rows.
  EXPECT_EQ(v.PrvniLog->Radky[0].find("zakm="), std::string::npos);
}

TEST_F(Prevod2011, ManyLowStockingsWarnTheSecondVariant) {
  // Two of the three partial storeys, 4 and 3, lie below 5, which is enough for this variant's
  // warning. The 9 raises no question here.
  Sklad2010({{"2", "1", 4}, {"2", "1", 3}, {"2", "1", 9}});
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectYesNoAll("neobvykle často vyskytuje zakmenění menší než 5", ui::TAnswer::No);
  EXPECT_FALSE(Prevod2010na2011(FCelek, TPrevod2011::Zasoby).Pruchod.Uspech);
  EXPECT_TRUE(ui.AllAnswered());
}

TEST_F(Prevod2011, ADestinationWithoutThe2011LayoutAbortsTheCommandOnly) {
  Sklad2010({{"2", "1", 4}});
  fs::create_directories(FCil);
  // The destination gets the same older layout as the source, so it has no columns for the
  // storey's share.
  stores::vuz::ZalozPrazdnouSadu98(FSession, FCil, FCil.parent_path() / "ZUD", stores::vuz::TRozlozeni::Vuz98);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPrevodu2011 v = Prevod2010na2011(FCelek, TPrevod2011::Zakmeneni);
  EXPECT_FALSE(v.Pruchod.Uspech);
  EXPECT_NE(v.Pruchod.Duvod.find("nejsou kompatibilní s vuz2011"), std::string::npos) << v.Pruchod.Duvod;
  // The refusal comes before any compartment is written.
  EXPECT_TRUE(Obsah(FCil).empty());
  // The program goes on: the next conversion into a proper store runs.
  const fs::path cil2 = FProgram / "LES" / "cil2";
  fs::create_directories(cil2);
  test::TScriptedUi ui2;
  ui2.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, cil2.string());
  // The same source is converted again, so the aborted run must have left it readable and closed.
  EXPECT_TRUE(Prevod2010na2011(FCelek, TPrevod2011::Zakmeneni).Pruchod.Uspech);
}

TEST_F(Prevod2011, TheBoardRowsRunTheConversionsAndSayWhenTheyDidNot) {
  // One store serves both rows: 4 and 3 make the second variant warn, while a single 9 out of
  // three is too few for the first variant's warning about stockings above 7.
  Sklad2010({{"2", "1", 4}, {"2", "1", 3}, {"2", "1", 9}});
  THlavniOkno okno;
  okno.Zobrazeni();
  for (const char* ovladac : {"Button21", "Button22", "ButSQL"}) EXPECT_TRUE(okno.Deska().JePovolen(ovladac)) << ovladac;
  std::vector<std::string> logy;
  okno.ZobrazLogPruchodu = [&](const std::shared_ptr<TZobrMemo>& m, int, int) { logy.push_back(m->Titulek); };
  {
    // The second variant on low stockings, declined: the row's end text is not written.
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectYesNoAll("menší než 5", ui::TAnswer::No);
    EXPECT_EQ(okno.Deska().Spust("Button22"), TDeska::TBeh::Selhalo);
    EXPECT_NE(ui::LastStatus(), RadekDesky("Button22")->KoncovyText);
    EXPECT_TRUE(ui.AllAnswered());
  }
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  EXPECT_EQ(okno.Deska().Spust("Button21"), TDeska::TBeh::Provedeno);
  EXPECT_EQ(ui::LastStatus(), RadekDesky("Button21")->KoncovyText);
  // The declined run accounts for the first title, since its first log is shown even though the
  // conversion stops. The other two come from the run that finished.
  EXPECT_EQ(logy, (std::vector<std::string>{kTitulekPrvnihoLogu, kTitulekPrvnihoLogu, kTitulekDruhehoLogu}));
  // 4 tenths over 2 ha become 8 over the storey's 1 ha, at a share of 50 %.
  EXPECT_EQ(EtazeCile().at("1a"), "8 / 50");
}

TEST_F(Prevod2011, TheSqlRowShowsTheTestWindowThenOpensTheSourceForTheExport) {
  Sklad2010({{"2", "2", 4}});
  THlavniOkno okno;
  okno.Zobrazeni();
  int oken = 0;
  okno.ZobrazOknoSQL = [&](TTestSQL& t) {
    ++oken;
    // The window is handed over before any database is connected.
    EXPECT_FALSE(t.Pripojeno());
  };
  {
    test::TScriptedUi ui;
    // No folder is chosen, so the row fails and its closing text must not appear in the status.
    ui.ExpectFolder(kOtazkaZdrojeV, std::nullopt);
    EXPECT_EQ(okno.Deska().Spust("ButSQL"), TDeska::TBeh::Selhalo);
    EXPECT_NE(ui::LastStatus(), "Export do SQL ukončen.");
  }
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string());
  EXPECT_EQ(okno.Deska().Spust("ButSQL"), TDeska::TBeh::Provedeno);
  EXPECT_EQ(ui::LastStatus(), "Export do SQL ukončen.");
  // The ZUD folder holds no HsZUD.RUD: its lists are not read, and nothing says they are missing.
  EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  // The window comes before the source question, so it was shown in the abandoned run as well as
  // in the finished one.
  EXPECT_EQ(oken, 2);
  // The source stays open in the main window's forest unit after the row has ended, with its
  // header already loaded.
  ASSERT_NE(okno.LesniCelek()->FFOvr98(), nullptr);
  EXPECT_EQ(okno.LesniCelek()->GetLHC()->GetPropertyStringByName("LHC_KOD"), "4711");
}

}  // namespace dozizi::app::prevod2011_test
