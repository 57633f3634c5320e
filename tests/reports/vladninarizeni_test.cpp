// vladninarizeni_test.cpp — the government-regulation report over compartments built in memory, with a
// parcel table written through shapelib.
#include "reports/vladninarizeni.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>

#include "model/levels/urovne.h"
#include "model/levels/urovne_testutil.h"
#include "reports/excelole.h"
#include "rowview/rowview_testutil.h"
#include "support/generatedstore.h"
#include "support/scripted_ui.h"
#include "support/sheettemplate.h"
#include "support/testfolder.h"

namespace dozizi::reports {
namespace {

namespace fs = std::filesystem;
using test::TSablonaListu;

// One record of the parcel table; the members stand in the order of the columns that zapisParcely
// creates.
struct TRadekParcel {
  int Odd;
  const char* Dil;
  const char* Por;
  const char* Psk;
  int Parcis;
  int Parpod;
};

void zapisParcely(const fs::path& soubor, const std::vector<TRadekParcel>& radky) {
  DBFHandle h = DBFCreateEx(soubor.string().c_str(), nullptr);
  // An ASSERT leaves only this helper, which therefore has to return void; the calling test runs
  // on after it.
  ASSERT_NE(h, nullptr);
  // The order of these calls fixes the column numbers 0 to 5 used for writing below, so a new
  // column belongs at the end or the numbers must be changed too.
  DBFAddField(h, "ODDELENI", FTInteger, 4, 0);
  DBFAddField(h, "DILEC", FTString, 2, 0);
  DBFAddField(h, "POROST", FTString, 3, 0);
  DBFAddField(h, "SKUPINA", FTString, 4, 0);
  DBFAddField(h, "PARCIS", FTInteger, 6, 0);
  DBFAddField(h, "PARPOD", FTInteger, 3, 0);
  int i = 0;
  for (const TRadekParcel& r : radky) {
    DBFWriteIntegerAttribute(h, i, 0, r.Odd);
    DBFWriteStringAttribute(h, i, 1, r.Dil);
    DBFWriteStringAttribute(h, i, 2, r.Por);
    DBFWriteStringAttribute(h, i, 3, r.Psk);
    DBFWriteIntegerAttribute(h, i, 4, r.Parcis);
    DBFWriteIntegerAttribute(h, i, 5, r.Parpod);
    ++i;
  }
  // Closing completes the file on disk, so it must come before the report opens the table.
  DBFClose(h);
}

// A storey: its age, management set, area share and species with their shares.
struct TEtazNarizeni {
  int Vek;
  int Hs;
  double EtazPP;
  std::vector<std::pair<std::string, int>> Dreviny;
};
// A stand group to be built in the store. Its storeys are numbered from 1 in the order of Etaze,
// so the first one listed is the storey that gets the parcels.
struct TSkupinaNarizeni {
  std::string Psk;
  bool ChranenaOblast;   // a protected-area code: the group can stay in the Zachov_HS list
  std::vector<TEtazNarizeni> Etaze;
};

class Regulation : public rowview::test::TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    fs::create_directories(Dir / "sablony");
    TSablonaListu t;
    // The headings stand in row 4 and the lists start in row 5, the first row the tests read. One
    // sheet layout serves both templates.
    t.Text(4, 1, "ODD").Text(4, 7, "parcely");
    t.Uloz(Dir / "sablony" / "Zachov_HS.xltx");
    t.Uloz(Dir / "sablony" / "MZD_Vornesa.xltx");
  }
  void TearDown() override {
    zavriVsechnySesity();
    Lhc.GetOddeleniMN()->FreeAll();
    TRowViewTest::TearDown();
  }
  std::string Zdroj() const { return (Dir / "zdroj").string(); }

  // Compartment 5, subcompartment a, stand 1 with the groups given.
  static test::TGenerovanyZdroj Zdroj(std::vector<TSkupinaNarizeni> skupiny) {
    // The source keeps this builder after the function has returned, so the groups are captured by
    // copy; a reference to the parameter would dangle.
    return test::TGenerovanyZdroj("pamet", 1, [skupiny](model::TOddeleni& o, int) {
      using namespace model::test;
      o.SetODD(5);
      model::TPorost* porost = PridejPorost(*PridejDilec(o, "a"), "1");
      for (const TSkupinaNarizeni& sn : skupiny) {
        model::TPorostniSkupina* s = PridejSkupinu(*porost, sn.Psk);
        // Each group has area 2, against which the storey areas are chosen: 1.5 in zachovana is
        // over half of it, 2.0 in mzd is the whole.
        s->SetPropertyStringByName("Plocha", "2");
        s->SetPropertyStringByName("KU_KOD", "600001");
        if (sn.ChranenaOblast) s->SetPropertyStringByName("PO_KOD", "7");
        int cislo = 0;
        for (const TEtazNarizeni& en : sn.Etaze) {
          model::TEtaz* e = PridejEtaz(*s, std::to_string(++cislo));
          e->SetPropertyStringByName("VEK", std::to_string(en.Vek));
          e->SetPropertyStringByName("HS", std::to_string(en.Hs));
          e->SetPropertyStringByName("ETAZ_PP", std::to_string(en.EtazPP));
          e->SetPropertyStringByName("ZAKM", "9");
          for (const auto& [zkr, zast] : en.Dreviny) PridejDrevinu(*e, zkr)->SetPropertyStringByName("ZAST", std::to_string(zast));
        }
      }
    });
  }
  TVysledekSestavy Spust(std::vector<TSkupinaNarizeni> skupiny, std::optional<std::string> parcely, int stari = 10) {
    test::TGenerovanyZdroj zdroj = Zdroj(std::move(skupiny));
    // stari is added to the age of each listed storey: with the default 10 a storey aged 35
    // appears as 45.
    return VystupDoExceluProVladniNarizeni(Lhc, zdroj, Zdroj(), stari);
  }
  std::unique_ptr<sheet::TSesit> Vystup(const std::string& jmeno) {
    // Opens the saved workbook again, so the tests check what reached the disk.
    return sheet::TSesit::Otevri(CestaVypoctu(Zdroj(), jmeno));
  }
  test::TTestFolder Dir;
};

// A storey kept by the protected-area selection: a regeneration set, over half the group, old enough.
TEtazNarizeni zachovana(int vek) { return {vek, 25, 1.5, {{"SM", 100}}}; }
// A storey of a group selected by MZD condition k: JR (the MZD species of set 21) at 10·k percent.
TEtazNarizeni mzd(int k) { return {10, 21, 2.0, {{"SM", 100 - 10 * k}, {"JR", 10 * k}}}; }

TEST_F(Regulation, AgesGetThePlanAgeAndParcelsFollowTheFirstStoreyOfTheirGroupOnly) {
  // Parcel 12/1 comes twice and after 12/2, yet the list must show 12/1 and then 12/2, once each.
  // The last record differs from group 1 only in compartment 6, so 99/9 would appear if the
  // compartment were left out of the match.
  zapisParcely(Dir / "P0333.dbf", {{5, "a", "1", "1", 12, 2}, {5, "a", "1", "1", 12, 1}, {5, "a", "1", "1", 12, 1},
                                   {5, "a", "1", "2", 30, 0}, {6, "a", "1", "1", 99, 9}});
  test::TScriptedUi ui;
  ui.ExpectFile("Vyber tabulku P0333.dbf pro doplnění parcel", (Dir / "P0333.dbf").string());
  // Group 3 would pass by its storey, aged 70 with the same set and area as the others; only the
  // missing protected-area code keeps it out.
  const TVysledekSestavy v = Spust({{"1", true, {zachovana(35), zachovana(50)}}, {"2", true, {zachovana(60)}}, {"3", false, {zachovana(70)}}},
                                   (Dir / "P0333.dbf").string());
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  // The parcel table is asked in the data-source picker: its caption, every file, from drive C.
  ASSERT_EQ(ui.SourceQuestions().size(), 1u);
  EXPECT_TRUE(ui.SourceQuestions()[0].Soubor);
  EXPECT_EQ(ui.SourceQuestions()[0].Mask, "*.*");
  EXPECT_EQ(ui.SourceQuestions()[0].Start, "C:\\");
  // Zachov_HS, MZD_Vornesa1 to MZD_Vornesa4 and MZD_VornesaVse: the MZD workbooks are counted
  // although no storey here contains JR.
  EXPECT_EQ(v.Soubory.size(), 6u);
  auto s = Vystup("Zachov_HS");
  // Group 1: first storey with 12/1, a row of its own for 12/2, then the second storey without parcels.
  EXPECT_EQ(s->Cislo(5, 1), 5.0);
  EXPECT_EQ(s->Text(5, 4), " 1 ");   // the group designation as the model keeps it
  EXPECT_EQ(s->Cislo(5, 11), 45.0);   // 35 + the plan's age 10
  EXPECT_EQ(s->Text(5, 7), "12/1");
  EXPECT_EQ(s->Text(6, 7), "12/2");
  // The extra row for 12/2 carries the parcel alone, without the compartment, and pushes the
  // second storey down to row 7.
  EXPECT_EQ(s->Text(6, 1), "");
  EXPECT_EQ(s->Cislo(7, 11), 60.0);
  EXPECT_EQ(s->Text(7, 7), "");
  // Group 2 with its one parcel; group 3 has no protected area and is left out.
  EXPECT_EQ(s->Text(8, 4), " 2 ");
  EXPECT_EQ(s->Text(8, 7), "30/0");
  EXPECT_EQ(s->Text(9, 1), "");
  test::OverVLibreOffice(CestaVypoctu(Zdroj(), "Zachov_HS"),
                         {{5, 11, "45"}, {5, 7, "12/1"}, {6, 7, "12/2"}, {7, 11, "60"}, {8, 7, "30/0"}, {9, 4, ""}});
}

TEST_F(Regulation, TheCombinedMZDWorkbookHoldsConditionsOneToFourInOrderWithoutGaps) {
  test::TScriptedUi ui;
  // No file is picked. The report says that parcel numbers will be missing and still finishes, so
  // Hotovo stays true.
  ui.ExpectFile("Vyber tabulku P0333.dbf", std::nullopt);
  ui.ExpectMessage("Tabulka \"\" neexistuje.  Čísla parcel nebudou doplněna");
  // Groups in the store in the order 3, 1, 4, 2 of their condition.
  const TVysledekSestavy v = Spust({{"c3", false, {mzd(3)}}, {"c1", false, {mzd(1)}}, {"c4", false, {mzd(4)}}, {"c2", false, {mzd(2)}}},
                                   std::nullopt);
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  for (int k = 1; k <= 4; ++k) {
    auto s = Vystup("MZD_Vornesa" + std::to_string(k));
    // The designation is padded to three characters: "1" in the test above is kept as " 1 ", "c1"
    // as "c1 ".
    EXPECT_EQ(s->Text(5, 4), "c" + std::to_string(k) + " ") << k;
    // Row 6 is empty because the conditions exclude one another: the group with 30 percent of JR
    // is in list 3 and not in lists 1 and 2 as well.
    EXPECT_EQ(s->Text(6, 4), "") << k;
    EXPECT_EQ(s->Cislo(5, 10), 20.0);   // age 10 + 10
    // Column 14 holds the share of JR and column 18 that of SM, named in column 13; for k = 3 they
    // are 30 and 70.
    EXPECT_EQ(s->Cislo(5, 14), 10.0 * k);
    EXPECT_EQ(s->Text(5, 13), "SM");
    EXPECT_EQ(s->Cislo(5, 18), 100.0 - 10 * k);
  }
  auto vse = Vystup("MZD_VornesaVse");
  // The groups fill rows 5 to 8 by condition, not by their order in the store, and row 9 below
  // must be empty.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(vse->Text(4 + k, 4), "c" + std::to_string(k) + " ");
  EXPECT_EQ(vse->Text(9, 4), "");
  test::OverVLibreOffice(CestaVypoctu(Zdroj(), "MZD_VornesaVse"),
                         {{5, 4, "c1 "}, {6, 4, "c2 "}, {7, 4, "c3 "}, {8, 4, "c4 "}, {8, 14, "40"}, {5, 5, "2" + std::string(1, sys::DecimalSeparator()) + "00"}});
}

TEST_F(Regulation, APSKWithAnApostropheFindsItsParcels) {
  // The second record differs only in the apostrophe, so 8/1 would turn up in row 6 if the
  // apostrophe were dropped from the comparison.
  zapisParcely(Dir / "P0333.dbf", {{5, "a", "1", "1'", 7, 3}, {5, "a", "1", "1", 8, 1}});
  test::TScriptedUi ui;
  ui.ExpectFile("Vyber tabulku P0333.dbf", (Dir / "P0333.dbf").string());
  const TVysledekSestavy v = Spust({{"1'", true, {zachovana(35)}}}, std::nullopt);
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  auto s = Vystup("Zachov_HS");
  EXPECT_EQ(s->Text(5, 7), "7/3");
  EXPECT_EQ(s->Text(6, 7), "");
}

TEST_F(Regulation, AFailedListIsShownAndTheMZDListsAreStillMade) {
  // SetUp has already saved both templates; removing this one makes just the first list fail.
  fs::remove(Dir / "sablony" / "Zachov_HS.xltx");
  test::TScriptedUi ui;
  // A path is picked here but no such file exists, so the message names that path. This alone does
  // not stop the lists.
  ui.ExpectFile("Vyber tabulku P0333.dbf", (Dir / "chybi.dbf").string());
  ui.ExpectMessage("Tabulka \"" + (Dir / "chybi.dbf").string() + "\" neexistuje.");
  ui.ExpectMessage("Sestava Zachov_HS nebyla dokončena");
  const TVysledekSestavy v = Spust({{"c1", false, {mzd(1)}}}, std::nullopt);
  EXPECT_FALSE(v.Hotovo);
  // Five of the six workbooks remain, since only Zachov_HS is lost; Hotovo is false because of
  // that one.
  EXPECT_EQ(v.Soubory.size(), 5u);
  EXPECT_TRUE(fs::exists(CestaVypoctu(Zdroj(), "MZD_VornesaVse")));
}

TEST(RegulationParcels, ATableWithoutAColumnIsRefused) {
  test::TTestFolder dir;
  DBFHandle h = DBFCreateEx((dir / "p.dbf").string().c_str(), nullptr);
  // ODDELENI is the only column, so the other five that zapisParcely writes are missing, and the
  // constructor itself must throw before any parcel is looked up.
  DBFAddField(h, "ODDELENI", FTInteger, 4, 0);
  DBFClose(h);
  EXPECT_ANY_THROW(TParcely(dir / "p.dbf"));
}

}  // namespace
}  // namespace dozizi::reports
