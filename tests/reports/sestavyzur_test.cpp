// sestavyzur_test.cpp — the DUZ report run over templates built in code and summary sets filled by hand.
#include "reports/sestavyzur.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <iostream>
#include <iomanip>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "forestunit/lesnicelek.h"
#include "model/levels/urovne.h"
#include "reports/excelole.h"
#include "support/generatedstore.h"
#include "rowview/rowview_testutil.h"
#include "stats/lesnitypy.h"
#include "stats/ochranaprirody.h"
#include "stats/orp.h"
#include "stats/pestebni.h"
#include "stats/plochykodu.h"
#include "stats/poskozeni.h"
#include "stats/seznametazi.h"
#include "stats/seznamyzasahu.h"
#include "stats/souhrnnamnozina.h"
#include "stats/souhrnyporostu.h"
#include "support/scripted_ui.h"
#include "support/sheettemplate.h"
#include "support/testfolder.h"

namespace dozizi::reports {
namespace {

namespace fs = std::filesystem;
using test::TSablonaListu;
using THodnoty = std::map<std::string, std::string>;

// Named-range templates: "Zacatek" at B5, "konec" at B30 below the rows of the lines. Pattern-row templates: every row 1 to 19 says
// in column 20 which pattern row it is, so a copied line shows its pattern.
void SablonaZUR(const fs::path& slozka, const TSestavaZUR& s) {
  // Each template carries its own name in A1, so a finished workbook shows which template it was
  // made from; the tests read back texts such as "Sestava LVS".
  TSablonaListu t;
  t.Text(1, 1, std::string("Sestava ") + s.Sablona);
  if (s.Rozlozeni == TRozlozeniZUR::Jmena) {
    // The signature text sits one row under "konec", so rows inserted above "konec" push it down:
    // with three inserted lines it moves from row 31 to row 34.
    t.Jmeno("Zacatek", "$B$5").Jmeno("konec", "$B$30").Text(31, 1, "podpis");
    // Reports 16 to 18 also get a named cell at A3. The run writes the list of unassigned
    // management sets there, as the felling-reason test reads back from row 3, column 1.
    if (s.Cislo >= 16 && s.Cislo <= 18) t.Jmeno("neuvedene_HS", "$A$3");
  } else {
    // Copying a pattern row takes its column 20 along, and deleting rows does not change the text.
    // A line standing on row 14 may therefore still say "vzor 11", which lets a test check the
    // pattern apart from the position.
    for (long p = 1; p <= 19; ++p) t.Text(p, 20, "vzor " + std::to_string(p));
  }
  t.Uloz(slozka / (std::string(s.Sablona) + ".xltx"));
}

// Fixture for a run over sets the test fills itself. SetUp writes a template for each report of
// SestavyZUR and connects Vstup to the map Sady; a test then adds sets with Sada, fills them with
// Radek, runs with Spust and opens the saved workbooks with Sestava.
class DuzReportRun : public rowview::test::TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    fs::create_directories(Dir / "sablony");
    for (const TSestavaZUR& s : SestavyZUR()) SablonaZUR(Dir / "sablony", s);
    Vstup.ZdrojNazev = (Dir / "zdroj").string();
    // The run asks for its sets by name through this callback. A name the test has not added gives
    // nullptr, which the run must take as a report that is not wanted. The pointer is borrowed:
    // Sady keeps the ownership.
    Vstup.Sada = [this](const std::string& jmeno) -> stats::TSouhrnnaMnozina* {
      auto it = Sady.find(jmeno);
      return it == Sady.end() ? nullptr : it->second.get();
    };
  }
  void TearDown() override {
    // Workbooks still open are closed before the sets and the base fixture go, so a test that
    // ended early on an ASSERT leaves none to the next one.
    zavriVsechnySesity();
    Sady.clear();
    TRowViewTest::TearDown();
  }

  // A switched-on set under the unit's property name.
  template <class S>
  S& Sada(const std::string& jmeno) {
    // Calling this again with the same name destroys the earlier set, and references to it or its
    // rows then dangle. The set lives on the heap, so the returned reference stays good while
    // other sets are added to the map.
    auto s = std::make_unique<S>();
    s->SetProvadetVypocet(true);
    // The reference is taken before the move, because the local pointer is null afterwards.
    S& out = *s;
    Sady[jmeno] = std::move(s);
    return out;
  }
  // A new row of the set with values written by property name.
  static framework::TElement& Radek(stats::TSouhrnnaMnozina& s, const THodnoty& hodnoty) {
    // The key comes from the number of rows so far, r0, r1 and so on, so repeated calls add new
    // rows instead of coming back to an old one.
    s.SetNovyNeboAktualniPrvek("r" + std::to_string(s.GetCount()));
    framework::TElement& e = *s.GetAktualniPrvek();
    // THodnoty is a std::map, so the properties are written in the alphabetical order of their
    // names and not in the order the test lists them.
    for (const auto& [k, v] : hodnoty) e.SetPropertyStringByName(k, v);
    return e;
  }

  // Runs the reports under a scripted UI without expectations and keeps the messages in Zpravy,
  // since the UI object is gone on return. Tests that expect a message or ask for a stop make
  // their own TScriptedUi and call the run directly.
  TVysledekSestavy Spust() {
    test::TScriptedUi ui;
    TVysledekSestavy v = VystupDoExceluProSestavyZUR(Vstup);
    Zpravy = ui.Messages();
    return v;
  }
  // Opens the workbook from disk, so the checks see what was really saved and not a state held in
  // memory.
  std::unique_ptr<sheet::TSesit> Sestava(const std::string& jmeno) {
    return sheet::TSesit::Otevri(CestaVypoctu(Vstup.ZdrojNazev, jmeno));
  }
  // Names of the saved workbooks without folder and extension, in the order in which the run
  // reported them; the tests compare that order too.
  std::vector<std::string> Jmena(const TVysledekSestavy& v) {
    std::vector<std::string> out;
    for (const fs::path& p : v.Soubory) out.push_back(p.stem().string());
    return out;
  }

  test::TTestFolder Dir;
  TVstupZUR Vstup;
  // Owner of the sets that Vstup.Sada hands out as plain pointers. An entry must stay in place for
  // as long as a run uses it.
  std::map<std::string, std::unique_ptr<stats::TSouhrnnaMnozina>> Sady;
  // Messages of the last Spust; each call replaces them. Runs started directly with
  // VystupDoExceluProSestavyZUR do not touch them.
  std::vector<std::string> Zpravy;
};

// The sets exist here but are switched off, which differs from a missing set. The run still counts
// as finished, and it must not even create the computation folder.
TEST_F(DuzReportRun, WithEverySwitchOffNothingIsWritten) {
  Sada<stats::TEtazeDleKtgHSMN>("LEtazeDleKtgHSMN").SetProvadetVypocet(false);
  Sada<stats::TPlochyLvsMN>("PlochyLvsMN").SetProvadetVypocet(false);
  const TVysledekSestavy v = Spust();
  EXPECT_TRUE(v.Hotovo);
  EXPECT_TRUE(v.Soubory.empty());
  EXPECT_FALSE(fs::exists(Dir / "zdroj" / "vypocty"));
  EXPECT_TRUE(Zpravy.empty());
}

// One set feeds two workbooks. The areas are distinct powers of two, so a storey put into the
// wrong category changes the sums in a way that tells which one it was: A is 1 + 2 + 16 = 19 and B
// is 4 + 8 = 12.
TEST_F(DuzReportRun, StoreySwitchWritesBothItsReportsSortedAndGrouped) {
  auto& s = Sada<stats::TEtazeDleKtgHSMN>("LEtazeDleKtgHSMN");
  // Out of order on purpose: the run sorts by category and management set.
  Radek(s, {{"NKtg", "B"}, {"NHS", "1"}, {"NOdd", "3"}, {"NDil", "a"}, {"NEtaz_PP1", "4"}});
  // Compartment 2 is added before compartment 1 of the same category and management set, so the
  // expected order 1, 2, 5 also shows that the compartment number takes part in the sort.
  Radek(s, {{"NKtg", "A"}, {"NHS", "1"}, {"NOdd", "2"}, {"NDil", "a"}, {"NEtaz_PP1", "2"}});
  Radek(s, {{"NKtg", "A"}, {"NHS", "1"}, {"NOdd", "1"}, {"NDil", "a"}, {"NEtaz_PP1", "1"}});
  Radek(s, {{"NKtg", "B"}, {"NHS", "1"}, {"NOdd", "4"}, {"NDil", "a"}, {"NEtaz_PP1", "8"}});
  Radek(s, {{"NKtg", "A"}, {"NHS", "1"}, {"NOdd", "5"}, {"NDil", "a"}, {"NEtaz_PP1", "16"}});
  const TVysledekSestavy v = Spust();
  EXPECT_TRUE(v.Hotovo) << v.Chyba;
  EXPECT_EQ(Jmena(v), (std::vector<std::string>{"SoubPoKtg", "EtKtgHS"}));
  std::vector<std::string> poradi;
  // The order is read from the set itself after the run: the reports sort the caller's set in
  // place and do not work on a sorted copy.
  for (int i = 0; i < s.GetCount(); ++i) poradi.push_back(s.Get(i)->GetPropertyStringByName("NOdd"));
  EXPECT_EQ(poradi, (std::vector<std::string>{"1", "2", "5", "3", "4"}));

  // Report 4: group lines at line n + 7 below Zacatek (row 5), numbered from 0, column 6 the sum.
  auto soub = Sestava("SoubPoKtg");
  // Group 0 stands at row 5 + 0 + 7 = 12 and group 1 at row 13. Columns count from "Zacatek" in
  // column B as well, so the sum in column 6 of the line is sheet column 2 + 6 = 8.
  EXPECT_EQ(soub->Text(12, 2), "0");
  EXPECT_EQ(soub->Text(12, 3), "Za kategorii");
  EXPECT_EQ(soub->Text(12, 4), "A");
  EXPECT_EQ(soub->Cislo(12, 8), 19.0);
  EXPECT_EQ(soub->Text(13, 2), "1");
  EXPECT_EQ(soub->Text(13, 4), "B");
  EXPECT_EQ(soub->Cislo(13, 8), 12.0);
  // There are two categories, so the row after the second group line must be empty.
  EXPECT_EQ(soub->Text(14, 2), "");

  // Report 5: three A storeys, their subtotal, two B storeys and theirs, each line after an inserted one.
  auto et = Sestava("EtKtgHS");
  std::vector<std::string> radky;
  // The range of twelve rows is wider than the seven expected lines, so a surplus line below them
  // would show up in the comparison too.
  for (long r = 6; r <= 5 + 12; ++r) {
    const std::string a = et->Text(r, 2), odd = et->Text(r, 6);
    // A subtotal is known by its text in column 2, a storey by a compartment in column 6, and rows
    // with neither are passed over. std::to_string prints six decimals, hence "19.000000" in the
    // expected texts.
    if (a == "Za kategorii:") radky.push_back("součet " + et->Text(r, 3) + " " + std::to_string(*et->Cislo(r, 11)));
    else if (!odd.empty()) radky.push_back(et->Text(r, 3) + odd);
  }
  EXPECT_EQ(radky, (std::vector<std::string>{"A1", "A2", "A5", "součet A 19.000000", "B3", "B4",
                                             "součet B 12.000000"}));
}

// Lines inserted above "konec" and written below "Zacatek" land where the names are as the rows move,
// also where a name does not move with the rows (no sheet in its reference) or lies below the other.
TEST_F(DuzReportRun, LinesOfANamedTemplateFollowItsNamesAsRowsAreInserted) {
  // In the first two cases "Zacatek" stays at row 5 and the lines follow from row 6. In the third
  // it lies below the insertions: three inserted rows move it from 40 to 43, so the lines end at
  // 44, 45 and 46. The signature goes from 31 to 34 in all three cases.
  struct {
    const char* Popis;
    const char* Zacatek;
    const char* Konec;
    std::vector<long> Radky;   // the rows of the three lines
    long Podpis;               // the row of the text below the lines
  } pripady[] = {
      {"both in the sheet", "List1!$B$5", "List1!$B$30", {6, 7, 8}, 34},
      {"the end without a sheet", "List1!$B$5", "$B$30", {6, 7, 8}, 34},
      {"the start below the end", "List1!$B$40", "List1!$B$30", {44, 45, 46}, 34},
  };
  auto& s = Sada<stats::TPorostyPoKategoriichMN>("PorostyPoKategoriichMN");
  // Category, compartment and area come from the same number, for example K2, 2 and 2.5, so that a
  // line can later be checked against its own category text.
  for (int i = 1; i <= 3; ++i)
    Radek(s, {{"NKategorie", "K" + std::to_string(i)}, {"NOdd", std::to_string(i)}, {"NPlocha", std::to_string(i) + ".5"}});
  // The three cases share one filled set; just the template changes, and each run replaces the
  // workbook of the case before.
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.Popis);
    TSablonaListu t;
    t.Text(1, 1, "Sestava porPoKtg").Text(31, 1, "podpis");
    t.JmenoOdkazu("Zacatek", p.Zacatek).JmenoOdkazu("konec", p.Konec);
    // Overwrites the template SetUp wrote under this name, so the run picks up the names of the
    // current case.
    t.Uloz(Dir / "sablony" / "porPoKtg.xltx");
    const TVysledekSestavy v = Spust();
    ASSERT_TRUE(v.Hotovo) << v.Chyba;
    auto sestava = Sestava("porPoKtg");
    std::vector<long> radky;
    long podpis = 0;
    // Sixty rows reach past the lowest expected line at row 46, so a line written too far down is
    // still found and makes the comparison fail.
    for (long r = 1; r <= 60; ++r) {
      const std::string b = sestava->Text(r, 2);
      if (!b.empty() && b[0] == 'K') {
        radky.push_back(r);
        // The digits after the K give back the number the row was made from: for K2 the
        // compartment must be 2 and the area 2 + 0.5. A line with values mixed from two rows would
        // not pass.
        EXPECT_EQ(sestava->Text(r, 3), b.substr(1)) << r;
        EXPECT_EQ(sestava->Cislo(r, 6), std::stod(b.substr(1)) + 0.5) << r;
      }
      if (sestava->Text(r, 1) == "podpis") podpis = r;
    }
    EXPECT_EQ(radky, p.Radky);
    EXPECT_EQ(podpis, p.Podpis);
  }
}

// A set that is switched on but has no rows differs from one that is off: its workbook is written
// with its total line. The care here is for divisions by a zero total, which must leave the cell
// empty and not end the run.
TEST_F(DuzReportRun, EmptySetsGiveTheirWorkbooksWithZeroTotalsAndEmptySharesWithoutAnError) {
  Sada<stats::TPlochyLvsMN>("PlochyLvsMN");
  Sada<stats::TPlochyTrofickychRadMN>("PlochyTrofickychRadMN");
  Sada<stats::TPlochyLesnichTypuLomnarMN>("PlochyLesnichTypuLomnarMN");
  Sada<stats::TPlochyAPocetJPRLMN>("PlochyAPocetJPRLMN");
  Sada<stats::TPlochyOLHMN>("PlochyOLHMN");
  Sada<stats::TPlochyLesnichTypuMN>("PlochyLesnichTypuMN");
  Sada<stats::TPlochyDR_ImiseMN>("PlochyDR_ImiseMN");
  const TVysledekSestavy v = Spust();
  EXPECT_TRUE(v.Hotovo) << v.Chyba;
  EXPECT_TRUE(Zpravy.empty());
  // No zone has elements: report 48 writes nothing.
  EXPECT_EQ(Jmena(v), (std::vector<std::string>{"HS_LT", "LVS", "Trof", "LT_LT", "PocJPRL", "SumOLH"}));
  // The total line lands on row 5 after the two pattern rows are deleted.
  auto lvs = Sestava("LVS");
  // The total itself is a true 0, while the share beside it has a zero divisor and stays empty.
  EXPECT_EQ(lvs->Cislo(5, 6), 0.0);
  EXPECT_EQ(lvs->Text(5, 7), "");
  auto trof = Sestava("Trof");
  EXPECT_EQ(trof->Text(5, 1), "Celkem:");
  // The mean areas of units with no count stay empty; the counts are written.
  auto poc = Sestava("PocJPRL");
  // Columns 2 to 5 hold a count in row 5 and the mean area for it in row 6. Zero counts are
  // written as "0", but a mean over zero units has no value, so the cell must hold no number at
  // all.
  for (long c = 2; c <= 5; ++c) {
    EXPECT_EQ(poc->Text(5, c), "0") << c;
    EXPECT_FALSE(poc->Cislo(6, c).has_value()) << c;
  }
  // Column 6 behaves differently from its neighbours: row 6 holds a number even for an empty set,
  // and the quotient in row 8 is the one left empty.
  EXPECT_EQ(poc->Cislo(6, 6), 0.0);
  EXPECT_FALSE(poc->Cislo(8, 6).has_value());
  auto hs = Sestava("HS_LT");
  // The total line of this report says 100 even over a zero area, unlike the empty share in LVS.
  EXPECT_EQ(hs->Text(4, 3), "100");
}

TEST_F(DuzReportRun, SharesLeaveACellEmptyOnlyWhereTheDivisorIsZero) {
  // The areas 3 and 1 add up to 4, so the shares are 3 / 4 = 0.75 and 1 / 4 = 0.25. These are
  // exact in binary; the share is written as a fraction and not as a percentage.
  auto& olh = Sada<stats::TPlochyOLHMN>("PlochyOLHMN");
  Radek(olh, {{"OLH_LIC", "A"}, {"OLH_ID", "1"}, {"PlochaPUPFL", "3"}});
  Radek(olh, {{"OLH_LIC", "B"}, {"OLH_ID", "2"}, {"PlochaPUPFL", "1"}});
  auto& jprl = Sada<stats::TPlochyAPocetJPRLMN>("PlochyAPocetJPRLMN");
  Radek(jprl, {});   // a row under another key stays out of the report
  // The rows of this set are found by fixed keys and not by position, so the keys are given here
  // directly instead of through Radek. Compartments have 4 units and 10 of area, which makes the
  // mean 10 / 4 = 2.5.
  jprl.SetNovyNeboAktualniPrvek("ODDELENI");
  jprl.GetAktualniPrvek()->SetPropertyStringByName("nPocet", "4");
  jprl.GetAktualniPrvek()->SetPropertyStringByName("nPlocha", "10");
  // This row gets a count but no area. The count 6 must still be written, although the quotient
  // that would divide by the number of storeys stays empty.
  jprl.SetNovyNeboAktualniPrvek("DREVINA");
  jprl.GetAktualniPrvek()->SetPropertyStringByName("nPocet", "6");
  const TVysledekSestavy v = Spust();
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  auto s = Sestava("SumOLH");
  // Lines from row 8, moved up by the three deleted pattern rows.
  EXPECT_EQ(s->Text(5, 1), "A");
  EXPECT_DOUBLE_EQ(*s->Cislo(5, 10), 0.75);
  EXPECT_DOUBLE_EQ(*s->Cislo(6, 10), 0.25);
  // Two lines at rows 5 and 6 put the total at row 7: 3 + 1 = 4.
  EXPECT_DOUBLE_EQ(*s->Cislo(7, 7), 4.0);
  auto p = Sestava("PocJPRL");
  EXPECT_DOUBLE_EQ(*p->Cislo(6, 2), 2.5);
  EXPECT_EQ(p->Text(8, 3), "6");
  EXPECT_FALSE(p->Cislo(8, 6).has_value());   // no storeys counted
}

// A workbook that cannot be saved costs just its own report. SoubPoKtg and EtKtgHS come from the
// same set, and the failure of the first must not hold back the second.
TEST_F(DuzReportRun, FailedSavesShowTheirMessageKeepTheOldFileAndTheRunGoesOn) {
  Radek(Sada<stats::TPorostyPoKategoriichMN>("PorostyPoKategoriichMN"), {{"NKategorie", "H"}, {"NOdd", "1"}});
  Radek(Sada<stats::TEtazeDleKtgHSMN>("LEtazeDleKtgHSMN"), {{"NKtg", "A"}, {"NHS", "1"}});
  Sada<stats::TPlochyLvsMN>("PlochyLvsMN");
  // Folders stand where reports 1 and 4 would be renamed to.
  fs::create_directories(Dir / "zdroj" / "vypocty" / "porPoKtg.xlsx" / "x");
  // A file cannot be renamed over a folder, and the subfolder x keeps the folder from being empty.
  // The computation folder itself stays writable, so the run gets past its check of the folder and
  // fails at the single report.
  fs::create_directories(Dir / "zdroj" / "vypocty" / "SoubPoKtg.xlsx" / "x");
  test::TScriptedUi ui;
  // The two messages are not the same text: the one for porPoKtg has two asterisks before the file
  // name and the one for SoubPoKtg has none.
  ui.ExpectMessage("Nepodařilo se uložení do souboru ** \"" + CestaVypoctu(Vstup.ZdrojNazev, "porPoKtg").string() + "\"");
  ui.ExpectMessage("Nepodařilo se uložení do souboru \"" + CestaVypoctu(Vstup.ZdrojNazev, "SoubPoKtg").string() + "\"");
  // The run is called directly because Spust would make its own scripted UI, without the two
  // expectations set above.
  const TVysledekSestavy v = VystupDoExceluProSestavyZUR(Vstup);
  EXPECT_FALSE(v.Hotovo);
  // The result lists the workbooks that were really saved, although Hotovo is false.
  EXPECT_EQ(Jmena(v), (std::vector<std::string>{"EtKtgHS", "LVS"}));
  EXPECT_TRUE(fs::is_directory(Dir / "zdroj" / "vypocty" / "porPoKtg.xlsx" / "x"));
}

// A computation folder nobody can write into: one message that names it and says why, and the run
// stops with that text before any report. A file where the folder should be binds root as well; a
// folder without write permission is tried only by a user the permissions bind.
TEST_F(DuzReportRun, AnUnwritableComputationFolderGivesOneMessageWithTheReasonAndStopsTheRun) {
  Radek(Sada<stats::TPorostyPoKategoriichMN>("PorostyPoKategoriichMN"), {{"NKategorie", "H"}, {"NOdd", "1"}});
  Radek(Sada<stats::TEtazeDleKtgHSMN>("LEtazeDleKtgHSMN"), {{"NKtg", "A"}, {"NHS", "1"}});
  Radek(Sada<stats::TPlochyLvsMN>("PlochyLvsMN"), {{"nLvs", "3"}, {"nPlocha", "2"}});
  // Two emission zones would give two workbooks from one set. Together with the other sets this
  // makes several saves that could each complain, while a single message is allowed.
  auto& im = Sada<stats::TPlochyDR_ImiseMN>("PlochyDR_ImiseMN");
  Radek(im, {{"nPAS_OHR", "A"}, {"nDR_ZKR", "SM"}, {"nPlocha2", "1.5"}});
  Radek(im, {{"nPAS_OHR", "B"}, {"nDR_ZKR", "BK"}, {"nPlocha2", "0.5"}});
  const fs::path vypocty = Dir / "zdroj" / "vypocty";
  // One way of making the folder unwritable. Priprav sets it up and Uklid undoes it; Uklid is
  // called just when Priprav returned true, so a Priprav that returns false must leave nothing
  // behind.
  struct TPripad {
    const char* Popis;
    std::function<bool()> Priprav;   // false: the case cannot be made here
    std::function<void()> Uklid;
  };
  const TPripad pripady[] = {
      {"a file in place of the folder",
       [&] {
         // Just the parent is created, so that the name of the computation folder is free for a
         // plain file.
         fs::create_directories(vypocty.parent_path());
         // The stream is a temporary, so the file is written and closed at the end of the
         // statement, before the run begins.
         std::ofstream(vypocty) << "není složka";
         return true;
       },
       [&] { fs::remove(vypocty); }},
      {"a folder without write permission",
       [&] {
         if (::geteuid() == 0) return false;   // root writes there anyway
         fs::create_directories(vypocty);
         // Reading and entering stay allowed and writing alone is denied, so the folder is seen to
         // exist and the failure comes from the attempt to write.
         fs::permissions(vypocty, fs::perms::owner_read | fs::perms::owner_exec);
         return true;
       },
       [&] {
         // The permissions have to come back first: without write permission on the folder its
         // entries could not be removed.
         fs::permissions(vypocty, fs::perms::owner_all);
         fs::remove_all(vypocty);
       }},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Popis);
    // A case that cannot be made for this user is passed over without failing the test.
    if (!p.Priprav()) continue;
    const TVysledekSestavy v = Spust();
    // The clean-up runs before the checks because a failed ASSERT leaves the test at once, and the
    // folder would then stay blocked for the next case and for the removal of the test folder.
    p.Uklid();
    EXPECT_FALSE(v.Hotovo);
    EXPECT_TRUE(v.Soubory.empty());
    // The count is asserted first, since the lines below read Zpravy[0].
    ASSERT_EQ(Zpravy.size(), 1u) << (Zpravy.empty() ? "" : Zpravy.back());
    const std::string zacatek = "Do složky \"" + vypocty.string() + "\" nelze uložit sestavy: ";
    // rfind with start position 0 matches at the beginning of the string alone, so this tests that
    // the message starts with the given text. What follows it is the reason, whose wording depends
    // on the system and is checked just for being there.
    ASSERT_EQ(Zpravy[0].rfind(zacatek, 0), 0u) << Zpravy[0];
    EXPECT_GT(Zpravy[0].size(), zacatek.size()) << "no reason given";
    EXPECT_EQ(v.Chyba, Zpravy[0]);
  }
}

// Report 8's lines of one district: other land computed by subtraction leaves arithmetic noise, which
// the detail and district lines write as 0; areas in columns with a number format are rounded to its
// decimals (two, and three for a format with a unit), the sums as well; a small value that is no noise
// stays in a column without decimals.
TEST_F(DuzReportRun, OrganisationLevelLinesWriteNoNoiseAndAreasRoundedToTheirColumns) {
  // This template has a single row between its names, row 6, and the number formats are set on it.
  // Columns 5 to 8 have two decimals, column 9 three, and columns 10 and 11 have no format.
  TSablonaListu t;
  t.Text(1, 1, "Sestava OddOrgUr").Jmeno("Zacatek", "$B$5").Jmeno("konec", "$B$7").Text(8, 1, "podpis");
  for (long c = 5; c <= 8; ++c) t.Styl(6, c, TSablonaListu::kStylDveMista);
  t.Styl(6, 9, TSablonaListu::kStylTriMista);
  t.Uloz(Dir / "sablony" / "OddOrgUr.xltx");
  auto& sada = Sada<stats::TOddeleniPoOrgUrovnichMN>("OddeleniPoOrgUrovnichMN");
  // None of these decimals is exact in binary, so the difference that would be 0 on paper leaves a
  // tiny remainder. It stands for other land worked out as a total minus its parts.
  const double ostatniA = 1.3 - 1.1 - 0.2;   // about -5.6e-17
  const double ostatniB = 0.7 - 0.4 - 0.3;
  // Guards the test itself: were the remainder exactly 0, the checks on column 10 would pass
  // without showing anything.
  ASSERT_NE(ostatniA, 0.0);
  struct TRadekOrg {
    int Odd;
    double Porostni, PUPFL, Ostatni, Celk;
  };
  // The two compartments lie in the same district, so they give two detail lines and one district
  // line. The total 1e-7 is small but real, and is the value that must not be taken for noise.
  for (const TRadekOrg& d : {TRadekOrg{1, 1.23456, 2.00049, ostatniA, 1e-7}, TRadekOrg{2, 2.00444, 1.0, ostatniB, 0.5}}) {
    // The areas go into the fields as doubles, so the remainder of the subtraction does not pass
    // through a text on its way into the set.
    auto& r = static_cast<stats::TOddeleniPoOrgUrovnich&>(
        Radek(sada, {{"NOdd", std::to_string(d.Odd)}, {"NORG_UROVEN1", "1"}, {"NORG_UROVEN2", "1"}}));
    r.FNPorostniPuda = d.Porostni;
    r.FNPlPUPFL = d.PUPFL;
    r.FNPlOstatni = d.Ostatni;
    r.FNPlCelk = d.Celk;
  }
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("OddOrgUr");
  // Rows 6 and 7 are the compartments, row 8 the district line; columns 5 (stand land), 9 (PUPFL),
  // 10 (other land), 11 (total).
  ASSERT_EQ(s->Text(8, 1), "Za revír:");
  struct TBunkaOrg {
    long Radek, Sloupec;
    double Hodnota;
  };
  // The district line rounds the sum of the unrounded areas: 1.23456 + 2.00444 = 3.239 gives 3.24,
  // while adding the rounded 1.23 and 2.00 would give 3.23. In column 9 the same rule turns
  // 2.00049 + 1.0 into 3.000.
  for (const TBunkaOrg& b : {TBunkaOrg{6, 5, 1.23}, TBunkaOrg{7, 5, 2.0}, TBunkaOrg{8, 5, 3.24}, TBunkaOrg{6, 9, 2.0},
                             TBunkaOrg{8, 9, 3.0}, TBunkaOrg{6, 10, 0.0}, TBunkaOrg{7, 10, 0.0}, TBunkaOrg{8, 10, 0.0},
                             TBunkaOrg{6, 11, 1e-7}}) {
    ASSERT_TRUE(s->Cislo(b.Radek, b.Sloupec).has_value()) << b.Radek << "," << b.Sloupec;
    // Exact equality is meant here: a rounded area has to be the very double that the decimal
    // constant gives, without a remainder in the last digits.
    EXPECT_EQ(*s->Cislo(b.Radek, b.Sloupec), b.Hodnota) << b.Radek << "," << b.Sloupec;
  }
  // A comparison of doubles takes -0 and 0 as equal, and the remainder is negative. The text shows
  // that the cell holds a plain 0 without a sign.
  EXPECT_EQ(s->Text(8, 10), "0");
  test::OverVLibreOffice(CestaVypoctu(Vstup.ZdrojNazev, "OddOrgUr"), {{6, 5, "1.23"}, {8, 5, "3.24"}, {8, 10, "0"}});
}

// The workbook of the first run is in place when the second one saves. The changed value shows
// that it was replaced, and the count of files shows that nothing was left beside it.
TEST_F(DuzReportRun, ASecondRunReplacesEveryReport) {
  auto& lvs = Sada<stats::TPlochyLvsMN>("PlochyLvsMN");
  Radek(lvs, {{"nLvs", "3"}, {"nPlocha", "2"}});
  ASSERT_TRUE(Spust().Hotovo);
  EXPECT_EQ(Sestava("LVS")->Text(5, 1), "3");
  // The row added by Radek is still the current one of the set, so changing it here changes the
  // single line of the report.
  lvs.GetAktualniPrvek()->SetPropertyStringByName("nLvs", "5");
  const TVysledekSestavy v = Spust();
  ASSERT_TRUE(v.Hotovo);
  EXPECT_EQ(Sestava("LVS")->Text(5, 1), "5");
  std::size_t souboru = 0;
  // Counts every regular file in the folder, so a temporary file left over from saving would make
  // the count 2.
  for (const auto& e : fs::directory_iterator(Dir / "zdroj" / "vypocty")) souboru += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(souboru, 1u);
}

// A missing template for this report is no failure: the run ends as finished, without a message,
// and the next report of the same kind is still written. This differs from a workbook that cannot
// be saved.
TEST_F(DuzReportRun, AMissingFellingReasonTemplateSkipsItsReportSilently) {
  fs::remove(Dir / "sablony" / "DUV_TEZBPod80.xltx");
  Radek(Sada<stats::TDuvodyTezbyPod80letMN>("LDuvodyTezbyPod80letMN"), {{"NOdd", "1"}});
  Radek(Sada<stats::TDuvodyTezbyVetsi1HaMN>("LDuvodyTezbyVetsi1HaMN"), {{"NOdd", "2"}, {"NDuvTxt", "vítr"}});
  // This list goes into the named cell at A3, with the words "Neuvedené HS: " put before it.
  Vstup.NeuvedeneHS = "01,02";
  const TVysledekSestavy v = Spust();
  EXPECT_TRUE(v.Hotovo) << v.Chyba;
  EXPECT_TRUE(Zpravy.empty());
  EXPECT_EQ(Jmena(v), (std::vector<std::string>{"DUV_TEZB1ha"}));
  auto s = Sestava("DUV_TEZB1ha");
  // One felling takes two rows here: the data line at row 5 and the reason under it at row 6.
  EXPECT_EQ(s->Text(5, 2), "2");
  EXPECT_EQ(s->Text(6, 2), "Důvod:vítr");
  EXPECT_EQ(s->Text(3, 1), "Neuvedené HS: 01,02");
}

// The rows of one set are divided among workbooks by zone. Letter case and surrounding spaces do
// not matter, so " b" and "B" meet in PlDrImiseB, and rows with an empty zone go to PlDrImise
// without a letter.
TEST_F(DuzReportRun, EmissionZonesGetAWorkbookEachOnlyWhenTheyHaveElements) {
  auto& im = Sada<stats::TPlochyDR_ImiseMN>("PlochyDR_ImiseMN");
  Radek(im, {{"nPAS_OHR", " b"}, {"nDR_ZKR", "SM"}, {"nPlocha2", "1.5"}, {"nZasoba2", "30"}, {"PlochaZaPasmo", "2"}});
  // The area lies exactly on the limit and not above it, so this species gets no line. Its
  // PlochaZaPasmo still counts for the zone, which gives 2 + 1 = 3 in the heading.
  Radek(im, {{"nPAS_OHR", "B"}, {"nDR_ZKR", "BK"}, {"nPlocha01", "0.0001"}, {"PlochaZaPasmo", "1"}});
  Radek(im, {{"nPAS_OHR", ""}, {"nDR_ZKR", "JD"}, {"nPlocha4b", "0.2"}});
  const TVysledekSestavy v = Spust();
  EXPECT_TRUE(v.Hotovo) << v.Chyba;
  // The workbook for the empty zone comes last, after the one with a letter.
  EXPECT_EQ(Jmena(v), (std::vector<std::string>{"PlDrImiseB", "PlDrImise"}));
  auto b = Sestava("PlDrImiseB");
  EXPECT_EQ(b->Text(3, 1), "Pásmo ohrožení: B");
  EXPECT_DOUBLE_EQ(*b->Cislo(3, 7), 3.0);
  // Lines from row 9, up by the two deleted pattern rows: SM only, BK has no area above 0.0001.
  EXPECT_EQ(b->Text(7, 1), "SM");
  // The area and the stock of the same age group stand side by side, in columns 6 and 7.
  EXPECT_DOUBLE_EQ(*b->Cislo(7, 6), 1.5);
  EXPECT_EQ(b->Text(7, 7), "30");
  // The row under SM must be empty: a line for BK would stand here.
  EXPECT_EQ(b->Text(8, 1), "");
  EXPECT_EQ(Sestava("PlDrImise")->Text(3, 1), "Pásmo ohrožení nevyplněno");
  // The unit's set still owns all three rows.
  EXPECT_EQ(im.GetCount(), 3);
}

TEST_F(DuzReportRun, IncrementsAreRoundedHalfToEvenBeforeTheyAreSummed) {
  // The values 2.5 and 3.5 tell the ways of rounding apart. Half to even gives 2 and 4, together
  // 6; rounding halves up would give 3 and 4, and the total 7.
  auto& p = Sada<stats::TPrirustyPoHS_ZvlSt_KtgMN>("PrirustyPoHS_ZvlSt_KtgMN");
  Radek(p, {{"NKtg", "A"}, {"NZvlSt", "0"}, {"NHS", "1"}, {"NCBP", "2.5"}});
  Radek(p, {{"NKtg", "A"}, {"NZvlSt", "0"}, {"NHS", "2"}, {"NCBP", "3.5"}});
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("Prirusty");
  EXPECT_EQ(s->Text(5, 5), "2");
  EXPECT_EQ(s->Text(6, 5), "4");
  // The category ends after its second line, so its subtotal stands at row 7, directly followed by
  // the total of the whole unit.
  EXPECT_EQ(s->Text(7, 2), "celkem za kategorii: A");
  EXPECT_EQ(s->Text(7, 5), "6");
  EXPECT_EQ(s->Text(8, 2), "celkem za LHC: ");
  EXPECT_EQ(s->Text(8, 5), "6");
}

// The rows are added with method 2 first, so the result also shows that the list is sorted by
// method. A group takes its line, its subtotal and one empty row, and the last group has no empty
// row after it.
TEST_F(DuzReportRun, MethodSubtotalsHaveAnEmptyLineAfterAllButTheLast) {
  auto& z = Sada<stats::TZpusobZjZasobMN>("LZpusobZjZasobMN");
  Radek(z, {{"NM_Z_ZASOBY", "2"}, {"NOdd", "2"}, {"NPSK_P", "1"}});
  Radek(z, {{"NM_Z_ZASOBY", "1"}, {"NOdd", "1"}, {"NPSK_P", "2"}});
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("ZpZZasob");
  // Group 1 fills rows 5 and 6, row 7 is the gap, and group 2 fills rows 8 and 9. Column 2 holds
  // the compartment number, which was chosen equal to the method.
  EXPECT_EQ(s->Text(5, 2), "1");
  EXPECT_EQ(s->Text(6, 1), "Součet za způsob zj.zás. 1");
  EXPECT_EQ(s->Text(7, 1), "");
  EXPECT_EQ(s->Text(7, 2), "");
  EXPECT_EQ(s->Text(8, 2), "2");
  EXPECT_EQ(s->Text(9, 1), "Součet za způsob zj.zás. 2");
  EXPECT_EQ(s->Text(10, 1), "");
}

// Tasks 1 and 2 share a district and task 3 has another administration and district. The change
// closes the page with its totals, sets a page break and repeats the header filled with the new
// numbers.
TEST_F(DuzReportRun, ATaskListStartsANewPageForANewDistrict) {
  auto& u = Sada<stats::TUkolyTVMN>("LUkolyTV");
  Radek(u, {{"NSprava", "1"}, {"NRevir", "1"}, {"NOdd", "1"}, {"NPlochaTezby", "1"}, {"NObjemTezby", "10"}});
  Radek(u, {{"NSprava", "1"}, {"NRevir", "1"}, {"NOdd", "2"}, {"NPlochaTezby", "2"}, {"NObjemTezby", "20"}});
  Radek(u, {{"NSprava", "2"}, {"NRevir", "3"}, {"NOdd", "3"}, {"NPlochaTezby", "4"}, {"NObjemTezby", "40"}});
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("ukTV");
  // The header of the first page, with the administration in column 3 and the district in column 6
  // of row 3, is filled from the first task.
  EXPECT_EQ(s->Text(3, 3), "1");
  EXPECT_EQ(s->Text(3, 6), "1");
  // Rows from 13, all moved up by the six deleted pattern rows: tasks at 7 and 10, then the page,
  // district and administration totals, the copied header of the new page and the third task.
  const std::vector<std::string> vzory{"vzor 7", "vzor 8", "vzor 9", "vzor 7", "vzor 8", "vzor 9", "vzor 11",
                                       "vzor 11", "vzor 11", "vzor 1", "vzor 2", "vzor 3", "vzor 4", "vzor 5",
                                       "vzor 6", "vzor 7", "vzor 8", "vzor 9", "vzor 11", "vzor 11", "vzor 11",
                                       "vzor 11"};
  // A task takes the three patterns 7 to 9. Rows 7 to 12 hold two tasks, 13 to 15 their totals, 16
  // to 21 the repeated header, 22 to 24 the third task and 25 to 28 the last totals, one more than
  // before because the whole unit is added.
  for (std::size_t i = 0; i < vzory.size(); ++i) EXPECT_EQ(s->Text(7 + static_cast<long>(i), 20), vzory[i]) << i;
  // The spaces after the number are part of the cell's text and have to match.
  EXPECT_EQ(s->Text(7, 1), "1   ");
  EXPECT_EQ(s->Text(14, 1), "celkem za revír : ");
  // The first district has the areas 1 + 2 = 3 and the volumes 10 + 20 = 30. The third task must
  // not have reached these sums yet.
  EXPECT_DOUBLE_EQ(*s->Cislo(14, 6), 3.0);
  EXPECT_EQ(s->Text(15, 1), "celkem za správu : ");
  EXPECT_EQ(s->Text(15, 7), "30");
  // The break is at the first row of the repeated header, so the totals of the old district stay
  // on the old page.
  EXPECT_EQ(s->Zalomeni(), (std::vector<long>{16}));
  // The repeated header starts at row 16, so its third row is 18, the counterpart of row 3 on the
  // first page.
  EXPECT_EQ(s->Text(18, 3), "2");
  EXPECT_EQ(s->Text(18, 6), "3");
  EXPECT_EQ(s->Text(28, 1), "celkem za celé LHC : ");
  // The total of the unit runs on over the page change: 3 + 4 = 7 for the area and 30 + 40 = 70
  // for the volume.
  EXPECT_DOUBLE_EQ(*s->Cislo(28, 6), 7.0);
  EXPECT_EQ(s->Text(28, 7), "70");
}

// With one task there is no change of district during the list, so the header has to be filled
// without one.
TEST_F(DuzReportRun, ASingleTaskStillShowsItsAdministrationAndDistrict) {
  Radek(Sada<stats::TUkolyTezbyMN>("LUkolyTezby"), {{"NSprava", "4"}, {"NRevir", "7"}, {"NText", "pozn."}});
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("ukolyTez");
  EXPECT_EQ(s->Text(3, 3), "4");
  EXPECT_EQ(s->Text(3, 6), "7");
  // The note belongs to the second row of the task, row 8, and not to its first row 7.
  EXPECT_EQ(s->Text(8, 1), "pozn.");
}

TEST_F(DuzReportRun, RegionsOfOneMunicipalityGetTheirOwnHeadingsAndSubtotals) {
  // All three rows belong to one municipality, and region 2 is added before region 1. A new
  // heading must therefore follow from the region alone, and the order in the sheet from the sort.
  auto& f = Sada<stats::TPlochyORP_FenKlasMN>("PlochyORP_FenKlasMN");
  Radek(f, {{"nORP", "5"}, {"nORP_Nazev", "Obec"}, {"nLES_OBL", "2"}, {"nLES_OBL_Nazev", "2"}, {"nDR_ZKR", "BK"},
            {"nPlochaA", "1"}});
  Radek(f, {{"nORP", "5"}, {"nORP_Nazev", "Obec"}, {"nLES_OBL", "1"}, {"nLES_OBL_Nazev", "1"}, {"nDR_ZKR", "SM"},
            {"nPlochaA", "2"}});
  Radek(f, {{"nORP", "5"}, {"nORP_Nazev", "Obec"}, {"nLES_OBL", "1"}, {"nLES_OBL_Nazev", "1"}, {"nDR_ZKR", "JD"},
            {"nPlochaA", "4"}});
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("OrpFenKl");
  // The text of a species row is replaced by the word "druh", while its pattern number is still
  // compared, so the check does not depend on which species of region 1 comes first.
  std::vector<std::string> radky;
  // Species of one region keep no order among themselves: the set is sorted by municipality and region.
  for (long r = 2; r <= 10; ++r)
    radky.push_back(s->Text(r, 20) + "|" + (s->Text(r, 20) == "vzor 6" ? std::string("druh") : s->Text(r, 1)));
  // The municipality heading stands once, above both regions. Each region then has its heading,
  // its species and a subtotal of its own.
  EXPECT_EQ(radky, (std::vector<std::string>{"vzor 2|ORP Obec", "vzor 4|", "vzor 7|Přírodní lesní oblast č. 1",
                                             "vzor 6|druh", "vzor 6|druh", "vzor 5|",
                                             "vzor 7|Přírodní lesní oblast č. 2", "vzor 6|druh", "vzor 5|"}));
  EXPECT_EQ(s->Text(9, 1), "BK");
  // The subtotals start afresh with the region: 2 + 4 = 6 for region 1 at row 7 and 1 for region 2
  // at row 10.
  EXPECT_DOUBLE_EQ(*s->Cislo(7, 6), 6.0);
  EXPECT_DOUBLE_EQ(*s->Cislo(10, 6), 1.0);
}

// A type whose area is too small gets no line, and a series left without types gets no heading.
// The first row checks both: series A must not appear, so the sheet begins with series B.
TEST_F(DuzReportRun, ForestTypesSkipTinyAreasAndHeadASeriesOnlyBeforeItsFirstType) {
  auto& lt = Sada<stats::TPlochyLesnichTypuLomnarMN>("PlochyLesnichTypuLomnarMN");
  // The percentages are taken from this total kept by the set and not from the sum of the rows.
  // The series has 5 of 10, thus 50, and type 1B has 2 of 10, thus 20.
  lt.SumaPlochy = 10;
  Radek(lt, {{"nLT", "1A"}, {"nEkologickaRada", "A"}, {"nPlocha", "0.0001"}});
  Radek(lt, {{"nLT", "1B"}, {"nEkologickaRada", "B"}, {"nPlocha", "2"}});
  Radek(lt, {{"nLT", "2B"}, {"nEkologickaRada", "B"}, {"nPlocha", "3"}});
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("LT_LT");
  EXPECT_EQ(s->Text(5, 1), "ekologická řada B");
  EXPECT_DOUBLE_EQ(*s->Cislo(5, 8), 5.0);
  EXPECT_DOUBLE_EQ(*s->Cislo(5, 9), 50.0);
  EXPECT_EQ(s->Text(6, 1), "1B");
  EXPECT_DOUBLE_EQ(*s->Cislo(6, 9), 20.0);
  EXPECT_EQ(s->Text(7, 1), "2B");
  EXPECT_EQ(s->Text(8, 1), "");
}

// The two rows differ just in the compartment, so one group is carried through the four levels of
// totals: administration, zone, area and kind.
TEST_F(DuzReportRun, NatureProtectionGroupsGetHeadingsAndTotalsInOrder) {
  auto& sk = Sada<stats::TSkupinyOchrPrirMN>("SkupinyOchrPrirMN");
  for (const char* odd : {"1", "2"})
    Radek(sk, {{"OchrPrir", "chko"}, {"SpecOchr", "12"}, {"Zona", "2"}, {"OchrJmeno", "12-Beskydy"},
               {"OrgUR1Och", "5"}, {"OrgUR1OchNazev", "Správa Frýdek"}, {"OddOch", odd}, {"porPuda", "1.5"},
               {"Bzl_Pl", "0.25"}, {"Ost_PL", "1"}});
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("SkOchrPrir");
  // Lines from row 20, moved up to row 6 by the fourteen deleted pattern rows.
  std::vector<std::string> radky;
  // A line is described by its pattern and its first two columns, because some lines put their
  // text in column 1 and others in column 2. The ninth row read must be blank and shows that the
  // totals end there.
  for (long r = 6; r <= 14; ++r) radky.push_back(s->Text(r, 20) + "|" + s->Text(r, 1) + "|" + s->Text(r, 2));
  // The kind is recognised although it was given in small letters, and the number before the dash
  // is dropped from the name: "12-Beskydy" with zone 2 becomes "Beskydy  2.zóna".
  EXPECT_EQ(radky, (std::vector<std::string>{"vzor 6||Chráněné krajinné oblasti (CHKO) ", "vzor 7|Beskydy  2.zóna|",
                                             "vzor 11||Správa Frýdek", "vzor 12||", "vzor 14|Celkem Správa Frýdek|",
                                             "vzor 14|Celkem Beskydy  2.zóna|", "vzor 17|Celkem za CHKO Beskydy|",
                                             "vzor 18|Celkem CHKO za LHC: |", "||"}));
  // The first compartment shares its row with the name of the administration; the second has a row
  // of its own without the name.
  EXPECT_EQ(s->Text(8, 3), "1");
  EXPECT_EQ(s->Text(9, 3), "2");
  // The four totals cover the same two compartments and must agree: stand land 2 × 1.5 = 3, with
  // non-stocked land 2 × (1.5 + 0.25) = 3.5, and the remaining areas 2 × 1 = 2.
  for (long r : {10L, 11L, 12L, 13L}) {
    EXPECT_DOUBLE_EQ(*s->Cislo(r, 5), 3.0) << r;
    EXPECT_DOUBLE_EQ(*s->Cislo(r, 8), 3.5) << r;
    EXPECT_DOUBLE_EQ(*s->Cislo(r, 9), 2.0) << r;
  }
}

// CHKO has two localities, so each gets a total before the total of the kind. PR has one, whose
// own total would repeat the total of the kind, so it is left out.
TEST_F(DuzReportRun, ProtectedAreasGetALocalityTotalOnlyWhenAKindHasMoreThanOne) {
  auto& pl = Sada<stats::TPlochyOchrPrirMN>("PlochyOchrPrirMN");
  // The shares refer to this area of the whole unit. With 100 the percentage equals the area,
  // which makes the rounding of column 8 easy to read.
  pl.plochaLHC = 100;
  Radek(pl, {{"OchrPrir", "CHKO"}, {"SpecOchr", "1"}, {"Zona", "1"}, {"OchrJmeno", "1-Jedna"}, {"porPuda", "1.23456"}});
  Radek(pl, {{"OchrPrir", "CHKO"}, {"SpecOchr", "2"}, {"Zona", "1"}, {"OchrJmeno", "2-Dva"}, {"porPuda", "1"},
             {"Bzl_Pl", "2"}, {"Jine_Pl", "4"}});
  // This area has no zone, so its line is the bare name without the zone text.
  Radek(pl, {{"OchrPrir", "PR"}, {"SpecOchr", "7"}, {"OchrJmeno", "7-Sedm"}, {"porPuda", "2"}});
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("OchrPrSum");
  std::vector<std::string> radky;
  for (long r = 5; r <= 14; ++r) radky.push_back(s->Text(r, 2));
  EXPECT_EQ(radky, (std::vector<std::string>{"Chráněné krajinné oblasti (CHKO)", "Jedna  1.zóna", "Celkem CHKO Jedna:",
                                             "Dva  1.zóna", "Celkem CHKO Dva:", "Celkem  za CHKO:",
                                             "Přírodní rezervace (PR)", "Sedm", "Celkem  za PR:", ""}));
  EXPECT_DOUBLE_EQ(*s->Cislo(6, 8), 1.23);
  // Areas are written unrounded: 1.23456 + 1 + 2 + 4 = 8.23456. Just the share in column 8 is
  // rounded to two decimals, which gives 8.23.
  EXPECT_DOUBLE_EQ(*s->Cislo(10, 6), 8.23456);
  // The sum in column 6 has to agree with the three parts as they stand in the sheet.
  EXPECT_DOUBLE_EQ(*s->Cislo(10, 6), *s->Cislo(10, 3) + *s->Cislo(10, 4) + *s->Cislo(10, 5));
  EXPECT_DOUBLE_EQ(*s->Cislo(10, 8), 8.23);
}

// A block has room for seven species, two columns each: species i of a block starts in column 2 +
// 2i, so D6 starts in column 14. The eighth species, D7, opens a second block in column 2.
TEST_F(DuzReportRun, EightPeeledSpeciesMakeTwoBlocks) {
  auto& l = Sada<stats::TPlochyDR_LoupaniMN>("PlochyDR_LoupaniMN");
  for (int i = 0; i < 8; ++i) {
    // The age class values are reached through the row's own class, hence the cast; on a reference
    // it throws if the set were to make rows of another class.
    auto& e = dynamic_cast<stats::TPlochyDR_Loupani&>(Radek(l, {{"nDR_ZKR", "D" + std::to_string(i)}}));
    // The pair depends on the species, 0.5 + i and 10i, so a value that landed under a wrong
    // species is noticed: D6 has 6.5 and 60, D7 has 7.5 and 70.
    e.VEK_ST(3) = {0.5 + i, 10 * i};
  }
  ASSERT_TRUE(Spust().Hotovo);
  auto s = Sestava("Loupani");
  // Blocks start at rows 9 and 36, five rows higher after the pattern rows 4 to 8 are deleted.
  EXPECT_EQ(s->Text(5, 2), "D0");
  EXPECT_EQ(s->Text(5, 14), "D6");
  EXPECT_EQ(s->Text(9, 1), "3.");
  EXPECT_DOUBLE_EQ(*s->Cislo(9, 14), 6.5);
  EXPECT_EQ(s->Text(9, 15), "60");
  // The second block lies 27 rows below the first, which takes the species names from row 5 to 32
  // and age class 3 from row 9 to 36.
  EXPECT_EQ(s->Text(32, 2), "D7");
  // The second block has one species, so the place of its next one stays empty.
  EXPECT_EQ(s->Text(32, 4), "");
  EXPECT_DOUBLE_EQ(*s->Cislo(36, 2), 7.5);
  EXPECT_EQ(s->Text(36, 3), "70");
}

TEST_F(DuzReportRun, AStopBetweenReportsKeepsTheWorkbooksSavedWhole) {
  Sada<stats::TPlochyLvsMN>("PlochyLvsMN");
  Sada<stats::TPlochyOLHMN>("PlochyOLHMN");
  test::TScriptedUi ui;
  // The stop asked for while report 37 is shown takes effect before the next report.
  ui.StopAtStatus("LVS");
  const TVysledekSestavy v = VystupDoExceluProSestavyZUR(Vstup);
  EXPECT_TRUE(v.Zastaveno);
  // The report during which the stop came is still completed and counted; the later one leaves no
  // file.
  EXPECT_EQ(Jmena(v), (std::vector<std::string>{"LVS"}));
  EXPECT_EQ(Sestava("LVS")->Text(1, 1), "Sestava LVS");
  EXPECT_FALSE(fs::exists(CestaVypoctu(Vstup.ZdrojNazev, "SumOLH")));
}


}  // namespace
}  // namespace dozizi::reports

namespace dozizi::reports {
namespace {

// Categories, levels and interventions on the generated storeys, so that the storey lists take rows.
void DoplnGenerovaneOddeleni(model::TOddeleni& o) {
  // The counter starts again for each compartment and runs on from the stands to the storeys. The
  // values depend on it alone, so the same generated unit gives the same workbooks, as the digests
  // below require.
  int n = 0;
  stats::ProPorosty(o, [&](model::TPorost& p) {
    // Every third stand gets two categories that overlap, the others a single one, so the lists by
    // category meet both forms.
    p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(n % 3 == 0 ? "10/32" : "10");
    p.SetPropertyStringByName("ORG_UROVEN1", std::to_string(1 + n % 3));
    p.SetPropertyStringByName("ORG_UROVEN2", std::to_string(1 + n % 7));
    ++n;
  });
  stats::ProEtaze(o, [&](model::TEtaz& e) {
    ++n;
    e.SetPropertyStringByName("HS", std::to_string(41 + n % 5));
    e.SetPropertyStringByName("M_Z_ZASOBY", std::to_string(n % 6));
    // The remainders by 2, 3 and 4 mix the interventions: a storey may have none, one or several.
    // For n = 12 the tending area is "0", while PRO_P is "0.25" and TO_P is "1.25".
    e.SetPropertyStringByName("TV_P", n % 2 ? "0.5" : "0");
    e.SetPropertyStringByName("TV_NAL", "1");
    e.SetPropertyStringByName("PRO_P", n % 3 ? "0" : "0.25");
    e.SetPropertyStringByName("TO_P", n % 4 ? "0" : "1.25");
  });
}

// What the test below expects, one "== workbook" line and its parts' lines per workbook. (The cells
// hold numbers of at most 15 significant digits: a quotient of HS_LT, LVS and Trof is 1.0989010989011.)
const char* const kOcekavaneDigesty = R"(== porPoKtg.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml 23342e58067e80b1
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 5773d2f46156d15d
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 12cf628a3c33ba86
== SkOchrPrir.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml a2434a139792423f
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 701822656d0e84e7
== OchrPrSum.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 5034b82830b87696
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml e30c87e863fdb54d
== SoubPoKtg.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml 514aa08807701ca1
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml a344d304396fa0b1
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 2f95e86406f22cbe
== EtKtgHS.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml a697df76db643c12
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml c845582f3c1fd981
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 5ab45a9c1b7336bc
== SoubPoRevirech.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml 38cc4c8442bb1020
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 5fdd6d29c4aa5858
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml c7ebe217652a0f3c
== HS_LT.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 145c46fa4c5d0b89
xl/styles.xml be5130cf97bba854
xl/sharedStrings.xml f2f3fb42626372ea
== OddOrgUr.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml 986dd7089ac9c1cf
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 6318ecf4bb4688f1
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 5da635f3e1bc4298
== Pror.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d4c636f4bfe37bca
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 8553b92fb9e5ee3f
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 37c8eddc26736a7d
== ProrNal.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b764c5847bb35c84
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 70a87a4ff95f9f47
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 2ceff576faf50ae0
== Do40.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml ea726c8eb03107b7
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 2f013a16434702ae
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml cfdef34f39a91c6f
== Do40Nal.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml ea726c8eb03107b7
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 708b51d05317c303
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml accb17521e746972
== Nad40.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml 9238102b18358f8e
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 200ff697529c58c2
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 1eeee01bad7c4bad
== Nad40Nal.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml 9238102b18358f8e
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 03b1606f2472513f
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml a2ca54d8320add70
== VEL_TEZB.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 975439c28a84fbba
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml c3ea7db75eb0d881
== DUV_TEZBVse.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml c913665529d2b21d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml b745d4b9e6a2a85b
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 21c55da2220e846d
== DUV_TEZBPod80.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml c913665529d2b21d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 1594dc172bbb878b
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 30f188d03d7a9d08
== DUV_TEZB1ha.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml c913665529d2b21d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 74b1b3822250748d
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 6fa7d2a23bda064b
== MytZakm6.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 0bb20b2661116134
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml db094c01ff17e855
== Hol_vxyz.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 08fc869239595654
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml fb1906049a7686cb
== ZpZZasob.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 2a48597ced96e9eb
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 7c8df953f16b91f1
== EtSt1.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 4366be66df66087f
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 875d209a3072ba27
== VicEtSt1a.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 7e6000d68165b95a
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 684c378197f11935
== VicEtSt2a.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml ba19d86a5d927260
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 684c378197f11935
== VicEtSt3a.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 01bbea2367c98bf9
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 684c378197f11935
== VicEtSt4a.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml bc68fccbaf957ef5
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 684c378197f11935
== VicEtStVse.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 867c83bbba3eda09
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml 684c378197f11935
== DrevHmot.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml fd2a9ea66d3135e8
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml bcd01554f5ce8603
== Prirusty.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml a3d2c2831ebd498a
xl/styles.xml ad43cc8e082d8662
xl/sharedStrings.xml d760f85b3dc88900
== SKubTezDr.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml d8471b2d815f2ee9
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml c2b4b9e206225e5c
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 17820b6ca319adcc
== ukTV.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml ec61b6b3d26cdd53
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 3de35be5bcc51396
== ukolyTez.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 70cab52509775f6f
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 66903132eee63779
== ukTVdo40.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml bd61a85219dfbeb2
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 9d2e071f82fd0d9f
== ukTVnad40.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 11a62e77e9c2ca57
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml ac086b2f14bedd65
== ukPror.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 1a7a1983c228fe5e
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 4074ac8efe91b477
== PLO.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 25570288c7ccb616
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 74a7df42fbf2ce99
== LVS.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml d72339247ffd6e4a
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 00ebf0a8d3b50e73
== Trof.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml c3d56137cfeb502e
xl/styles.xml be5130cf97bba854
xl/sharedStrings.xml 4eb1c5f58790b887
== LT_LT.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml f52eb58485d576be
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 3b6b3f8c86de12bd
== CilHSzLT.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml f289348b92ca6459
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml ab6be5e0a72b2db9
== CilHSzHS.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 900106aaf6e8135a
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml ab6be5e0a72b2db9
== plVek.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 8aaae876edbfbd84
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 9f5742f873b610de
== PocJPRL.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 9463c676cc640e99
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 0b1db53da1f44c66
== plZAL_DR.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 3bf8d7b35454df81
xl/styles.xml be5130cf97bba854
xl/sharedStrings.xml cec39e059c3e8d6a
== PlVychZAs.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 623771590b5cea44
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml a3ab50e0d04edd1c
== SkBzlJpOst.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 94554c69e2127aac
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 8825c54df8b8b4ca
== KatParKod.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 9cf3aed972ec78a2
xl/styles.xml be5130cf97bba854
xl/sharedStrings.xml 075fe262371608e3
== PlDrImise.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml af4662f0621ab977
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml a9cbd4c41fe675c3
== SumOLH.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml c79fefcbd1dbfb37
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml a7765bf28fd1bd14
== Loupani.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml 0b06ff5814a01e80
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml bb19f1d78495b15e
== VybLHPKvt.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml b2f3ce9aef96b10f
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml c4978106e355c536
== OrpFenKl.xlsx
[Content_Types].xml 6b502b47a10c9d88
_rels/.rels ca808f420e4c7306
xl/workbook.xml b9c2adfff74ed07d
xl/_rels/workbook.xml.rels 9113611c8eec859c
xl/worksheets/sheet1.xml bc3ce70477c3b137
xl/styles.xml abd68148d5d09c5e
xl/sharedStrings.xml 8be6d737c7468b07
)";

// Fixture for runs over a generated forest unit. The sets belong to a TLesniCelek made in the test
// and are filled by its own computation, so just the templates and the folder are prepared here.
class DuzReportRunOverAUnit : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Dir / "sablony");
    for (const TSestavaZUR& s : SestavyZUR()) SablonaZUR(Dir / "sablony", s);
  }
  test::TTestFolder Dir;
};

// Rows written by name into the sets the generated unit leaves empty (protected areas, peeling, rare
// lists), so that every report has lines.
void DoplnPrazdneSady(forestunit::TLesniCelek& celek) {
  // Texts, numbers and areas are kept apart because each kind gets its own form of value. The
  // lists are a union over the row classes: a name needs to exist in just some of them.
  static const char* const kTexty[] = {"OchrPrir", "OchrJmeno", "NKtg", "NKategorie", "nDR_ZKR", "Drev", "nLT",
                                       "nTrofickaRada", "nORP_Nazev", "nLES_OBL", "nLES_OBL_Nazev", "NDil", "NPor",
                                       "NPSK", "NEtaz", "NStareOzn", "NDuvTxt", "OrgUR1OchNazev"};
  // NVek and NVEK both stand here on purpose of the lookup by name: a row takes the spelling it
  // has, and the failure of the other one is swallowed below.
  static const char* const kCisla[] = {"SpecOchr", "Zona", "OddOch", "NOdd", "NHS", "NVek", "NVEK", "nORP", "NZAST",
                                       "NZAKM", "NZas_Celk", "NObjemTezby", "NProcentoTezby", "Vek_st",
                                       "Objem_TezSkut", "ObjemTezDleProc"};
  static const char* const kPlochy[] = {"porPuda", "Bzl_Pl", "Jine_Pl", "Ost_PL", "NPSK_P", "NEtaz_PP1", "NEtaz_PS1",
                                        "NPlochaTezby", "NPlochaDleProcenta", "NPlochaProb", "NHmotnatost", "nPlocha",
                                        "nPlochaA", "nPlochaB", "PrumTloustka", "PrumTloustkaSpoc"};
  for (const std::string& jmeno : SadySestavZUR()) {
    stats::TSouhrnnaMnozina* s = celek.SadaVypoctu(jmeno);
    // Fills a set up to two rows: an empty one gets two, a set with one row gets one more, and a
    // set with two or more stays as computed.
    for (int i = s->GetCount(); i < 2; ++i) {
      s->SetNovyNeboAktualniPrvek("doplneny" + std::to_string(i));
      framework::TElement& e = *s->GetAktualniPrvek();
      // Tries a property by name and drops the exception if the row has none of that name. This
      // lets one list of names serve all the sets, but a misspelt name in the lists also goes
      // unnoticed.
      auto pis = [&](const char* p, const std::string& v) {
        try {
          e.SetPropertyStringByName(p, v);
        } catch (const std::exception&) {   // a property the row class does not have
        }
      };
      // The row number ends the text, so the rows differ: T0 and T1, or CHKO0 and CHKO1 for
      // OchrPrir. The comparison goes through std::string because two char pointers would be
      // compared by address.
      for (const char* p : kTexty) pis(p, std::string(p == std::string("OchrPrir") ? "CHKO" : "T") + std::to_string(i));
      for (const char* p : kCisla) pis(p, std::to_string(i + 1));
      for (const char* p : kPlochy) pis(p, i ? "2.5" : "1.25");
      // The values by age class are not among the named properties above and are set directly. The
      // classes count from 1 to 17, and the last one gets 8.5 and 170.
      if (auto* l = dynamic_cast<stats::TPlochyDR_Loupani*>(&e))
        for (int st = 1; st <= 17; ++st) l->VEK_ST(st) = {0.5 * st, 10 * st};
    }
  }
}

TEST_F(DuzReportRunOverAUnit, EveryReportOfAFilledUnitIsWrittenAndOpensInLibreOffice) {
  // The sets live in the forest unit; only those of the reports are switched on.
  forestunit::TLesniCelek celek;
  // The computations have to be switched on before the first compartment is added, as a set that
  // is off does not take it in.
  ASSERT_TRUE(celek.ZapniVypocty(SadySestavZUR()));
  model::TLHC lhc;
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes((Dir / "les").string(), {.Stands = 60});
  // Reading starts from the first compartment; the loop then gets one compartment at a time in lhc
  // until the source has no more.
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    // The values must be in the compartment before it is added to the computation on the next
    // line; written later they would not reach the sets.
    DoplnGenerovaneOddeleni(*lhc.GetOddeleni());
    celek.PripoctiDoVypoctu(*lhc.GetOddeleni());
  }
  // Comes after the last compartment, so that just the sets still short of rows are filled up, and
  // before the run, so that no report is without lines.
  DoplnPrazdneSady(celek);
  for (const std::string& jmeno : SadySestavZUR()) EXPECT_GT(celek.SadaVypoctu(jmeno)->GetCount(), 0) << jmeno;
  TVstupZUR vstup;
  vstup.ZdrojNazev = (Dir / "zdroj").string();
  // The pointers lead into celek, which has to outlive the run and the checks below that read the
  // same sets.
  vstup.Sada = [&](const std::string& jmeno) { return celek.SadaVypoctu(jmeno); };
  TVysledekSestavy v;
  {
    test::TScriptedUi ui;
    v = VystupDoExceluProSestavyZUR(vstup);
  }
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  // One workbook per report but 48, which writes one per zone that has rows.
  std::size_t zon = 0;
  // Zone workbooks are known by the start of their name, because a letter of the zone may follow
  // it.
  for (const fs::path& p : v.Soubory) zon += p.stem().string().rfind("PlDrImise", 0) == 0 ? 1 : 0;
  EXPECT_GE(zon, 1u);
  EXPECT_EQ(v.Soubory.size(), 51 + zon);

  // Cells per report against the sets: (output, row, column, expected number).
  auto suma = [&](const char* sada, const char* p) { return celek.SadaVypoctu(sada)->Suma(p); };
  // The number of rows gives the place of a total line, since the reports checked this way write
  // one line per row.
  auto pocet = [&](const char* sada) { return static_cast<long>(celek.SadaVypoctu(sada)->GetCount()); };
  // One expected cell: the workbook without its extension, the place counted from 1, and the
  // number worked out from the set.
  struct TKontrola {
    std::string Vystup;
    long Radek, Sloupec;
    double Hodnota;
  };
  // The place follows from the layout. With names the lines begin at row 6, under "Zacatek", so
  // three rows fill 6 to 8 and the total is at 5 + 3 + 1 = 9. Where the pattern rows are deleted
  // the lines begin at row 5 and the total is at 5 + count.
  std::vector<TKontrola> kontroly{
      {"HS_LT", 4, 2, suma("PlochyLesnichTypuMN", "nPlocha")},
      {"Pror", 5 + pocet("LPlanovaneProrezavky") + 1, 7, suma("LPlanovaneProrezavky", "NPlochaProb")},
      {"Do40", 5 + pocet("LProbirkaDo40") + 1, 8, suma("LProbirkaDo40", "NPSK_P")},
      {"Nad40Nal", 5 + pocet("LProbirkaNad40Nal1") + 1, 7, suma("LProbirkaNad40Nal1", "NPlochaProb")},
      {"VicEtStVse", 5 + pocet("LViceEtazStupVseMN"), 8, suma("LViceEtazStupVseMN", "NPSK_P")},
      {"EtSt1", 5 + pocet("LEtazStup1MN"), 9, suma("LEtazStup1MN", "NEtaz_PS1")},
      {"PLO", 5 + pocet("PlochyPloMN"), 7, suma("PlochyPloMN", "nPlocha")},
      {"LVS", 5 + pocet("PlochyLvsMN"), 6, suma("PlochyLvsMN", "nPlocha")},
      {"Trof", 5 + pocet("PlochyTrofickychRadMN"), 8, suma("PlochyTrofickychRadMN", "nPlocha")},
      {"SumOLH", 5 + pocet("PlochyOLHMN"), 7, suma("PlochyOLHMN", "PlochaPUPFL")},
      {"plZAL_DR", 4 + pocet("PlochyZAl_DRUHMN"), 4, suma("PlochyZAl_DRUHMN", "nPlocha")},
      {"KatParKod", 5 + pocet("PlochyORP_KatParKodMN"), 2, suma("PlochyORP_KatParKodMN", "nPlocha11")},
      {"SkBzlJpOst", 5, 2, stats::CtiRealne(*celek.SadaVypoctu("PlochyORP_SK_BzlJpOstMN")->Get(0), "nPlochaSkup")},
      {"VybLHPKvt", 5, 5, stats::CtiRealne(*celek.SadaVypoctu("VybLHPKvetarMN")->Get(0), "nPSK_P")},
      {"porPoKtg", 6, 6, stats::CtiRealne(*celek.SadaVypoctu("PorostyPoKategoriichMN")->Get(0), "NPlocha")},
      {"PlVychZAs", 5, 5, stats::CtiRealne(*celek.SadaVypoctu("PlochyVychZasahMN")->prvekDleJmena("CELKEM"), "nPlocha")},
  };
  for (const TKontrola& k : kontroly) {
    auto s = sheet::TSesit::Otevri(CestaVypoctu(vstup.ZdrojNazev, k.Vystup));
    // Asserted before the value is read, because a wrong row usually shows as an empty cell and
    // the optional would have nothing to give.
    ASSERT_TRUE(s->Cislo(k.Radek, k.Sloupec).has_value()) << k.Vystup;
    // The cell went through a decimal text and the sum may have been added in another order, so
    // the last digits may differ.
    EXPECT_NEAR(*s->Cislo(k.Radek, k.Sloupec), k.Hodnota, 1e-9) << k.Vystup;
  }
  // Report 4's group lines add up to the storeys' areas, and the task list's unit line to the tasks'.
  {
    auto s = sheet::TSesit::Otevri(CestaVypoctu(vstup.ZdrojNazev, "SoubPoKtg"));
    double soucet = 0;
    // Group lines begin at row 12, as in the storey test above. Rows without a number in the
    // column count as 0.
    for (long r = 12; r <= s->PosledniRadek(); ++r) soucet += s->Cislo(r, 8).value_or(0);
    EXPECT_NEAR(soucet, suma("LEtazeDleKtgHSMN", "NEtaz_PP1"), 1e-6);
  }
  {
    auto s = sheet::TSesit::Otevri(CestaVypoctu(vstup.ZdrojNazev, "ukTV"));
    // The row of this total depends on the number of pages and districts, so it is searched by its
    // text. If the text is missing, r ends past the last row and the assertion below stops the
    // test before the cell is read.
    long r = 1;
    while (r <= s->PosledniRadek() && s->Text(r, 1) != "celkem za celé LHC : ") ++r;
    ASSERT_LE(r, s->PosledniRadek());
    EXPECT_NEAR(*s->Cislo(r, 6), suma("LUkolyTV", "NPlochaTezby"), 1e-6);
  }
  // LibreOffice opens every workbook and shows the header of its template.
  std::map<std::string, std::string> sablony;
  // Output and template names are separate fields of a report, so the header to expect is looked
  // up by output.
  for (const TSestavaZUR& s : SestavyZUR()) sablony[s.Vystup] = s.Sablona;
  for (const fs::path& p : v.Soubory) {
    const std::string vystup = p.stem().string();
    // Zone workbooks carry a letter that the table does not know, so their template is named
    // directly. For the others at() throws if a workbook came from no known report.
    const std::string sablona = vystup.rfind("PlDrImise", 0) == 0 ? std::string("PlDrImise") : sablony.at(vystup);
    test::OverVLibreOffice(p, {{1, 1, "Sestava " + sablona}});
  }
}


// Every part of a workbook package with the 64-bit FNV-1a digest of its bytes, in the order of the
// package: "part digest" lines. The parts hold no timestamps, so equal workbooks give equal lines.
std::string DigestyCasti(const fs::path& soubor) {
  std::ostringstream out;
  int chyba = 0;
  zip_t* z = zip_open(soubor.string().c_str(), ZIP_RDONLY, &chyba);
  // The error is returned as text, so it appears in the comparison as a difference that says what
  // went wrong.
  if (z == nullptr) return "cannot open " + soubor.string() + "\n";
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    // The size and the bytes are those of the unpacked part, so the digest does not depend on how
    // well the part was compressed.
    std::string obsah(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (f != nullptr && !obsah.empty()) zip_fread(f, obsah.data(), obsah.size());
    if (f != nullptr) zip_fclose(f);
    std::uint64_t h = 1469598103934665603ull;
    // The loop variable is unsigned so that bytes above 127, such as those of Czech letters in
    // UTF-8, enter as 128 to 255 without a sign. The multiplication wraps modulo 2 to the 64th,
    // which is defined for unsigned numbers.
    for (unsigned char c : obsah) h = (h ^ c) * 1099511628211ull;
    // The digest has sixteen digits with leading zeros, so lines stay comparable as text. The name
    // of the part comes first and shows which part differs.
    out << st.name << ' ' << std::hex << std::setw(16) << std::setfill('0') << h << std::dec << '\n';
  }
  zip_close(z);
  return out.str();
}

// The workbooks of a generated unit of 120 stands, written part by part as the run wrote them before
// the workbook layer was made to stream its sheets: a faster writer must give the same bytes.
TEST_F(DuzReportRunOverAUnit, TheWorkbooksOfAGeneratedUnitKeepEveryPartByteForByte) {
  // The expected digests depend on everything that goes into the workbooks: the templates of
  // SablonaZUR, the two filling functions, the generator and the number of stands. A change to one
  // of them changes the digests without a fault in the writer.
  forestunit::TLesniCelek celek;
  ASSERT_TRUE(celek.ZapniVypocty(SadySestavZUR()));
  model::TLHC lhc;
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes((Dir / "les").string(), {.Stands = 120});
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    DoplnGenerovaneOddeleni(*lhc.GetOddeleni());
    celek.PripoctiDoVypoctu(*lhc.GetOddeleni());
  }
  DoplnPrazdneSady(celek);
  TVstupZUR vstup;
  vstup.ZdrojNazev = (Dir / "zdroj").string();
  vstup.Sada = [&](const std::string& jmeno) { return celek.SadaVypoctu(jmeno); };
  TVysledekSestavy v;
  {
    test::TScriptedUi ui;
    v = VystupDoExceluProSestavyZUR(vstup);
  }
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  std::string digesty;
  // The workbooks are joined in the order the run reported them, so a changed order of reports
  // fails as well as a changed byte.
  for (const fs::path& p : v.Soubory) digesty += "== " + p.filename().string() + "\n" + DigestyCasti(p);
  EXPECT_EQ(digesty, kOcekavaneDigesty);
}

// A set keeping its rows as records is read and sorted by the reports from the records: every workbook
// is the one the same rows made into elements give, and the records are still records afterwards.
TEST_F(DuzReportRunOverAUnit, SetsKeepingRecordsWriteTheWorkbooksOfSetsKeepingElements) {
  // Runs the same unit once with rows made into elements and once with rows left as records, and
  // returns the digests by file name. The result goes out through a parameter because ASSERT needs
  // a function that returns nothing.
  auto spust = [&](bool prvky, const std::string& zdrojNazev, std::map<std::string, std::string>& digesty) {
    forestunit::TLesniCelek celek;
    ASSERT_TRUE(celek.ZapniVypocty(SadySestavZUR()));
    model::TLHC lhc;
    // The store and the output get names of their own in each run, so the second run finds nothing
    // of the first.
    test::TGenerovanyZdroj zdroj = test::GenerovanyLes((Dir / (zdrojNazev + "les")).string(), {.Stands = 120});
    zdroj.NaZacatekOddeleni();
    while (zdroj.NactiDalsiOddeleni(lhc)) {
      DoplnGenerovaneOddeleni(*lhc.GetOddeleni());
      celek.PripoctiDoVypoctu(*lhc.GetOddeleni());
    }
    // DoplnPrazdneSady is not called in this test: it asks GetCount of the sets, which would turn
    // the records into elements before the reports begin.
    std::vector<std::string> zaznamy;   // the sets whose rows are records when the reports begin
    for (const std::string& jmeno : SadySestavZUR()) {
      stats::TSouhrnnaMnozina* s = celek.SadaVypoctu(jmeno);
      // The state is noted before GetCount on the next line can change it. PocetRadku gives the
      // number of rows here without making elements; sets with fewer than two rows are left out of
      // the later check.
      if (s->ElementsOnDemand() && s->PocetRadku() > 1) zaznamy.push_back(jmeno);
      // The call is there for its side effect, which is what makes this the run over elements; the
      // comparison with 0 holds for any count.
      if (prvky) EXPECT_GE(s->GetCount(), 0);   // the rows made into elements
    }
    // Sorted and unsorted lists, task lists reading the next row, and the stand lists.
    for (const char* jmeno : {"LEtazeDleKtgHSMN", "LUkolyTV", "LZpusobZjZasobMN", "PorostyPoKategoriichMN"})
      EXPECT_NE(std::find(zaznamy.begin(), zaznamy.end(), jmeno), zaznamy.end()) << jmeno;
    TVstupZUR vstup;
    vstup.ZdrojNazev = (Dir / zdrojNazev).string();
    vstup.Sada = [&](const std::string& jmeno) { return celek.SadaVypoctu(jmeno); };
    TVysledekSestavy v;
    {
      test::TScriptedUi ui;
      v = VystupDoExceluProSestavyZUR(vstup);
    }
    ASSERT_TRUE(v.Hotovo) << v.Chyba;
    for (const fs::path& p : v.Soubory) digesty[p.filename().string()] = DigestyCasti(p);
    // Looks at the sets again after the run: those that were records must still be so in the
    // second run, and must have become elements in the first. A report that asked for elements
    // would show here even with the right workbook.
    for (const std::string& jmeno : zaznamy)
      EXPECT_EQ(celek.SadaVypoctu(jmeno)->ElementsOnDemand(), !prvky) << jmeno;
  };
  std::map<std::string, std::string> zPrvku, zeZaznamu;
  spust(true, "prvky", zPrvku);
  spust(false, "zaznamy", zeZaznamu);
  // Equal sizes are asserted first; together with the lookups below this means that both runs
  // wrote the same files.
  ASSERT_EQ(zPrvku.size(), zeZaznamu.size());
  // operator[] gives an empty text for a file the second run did not write, so a missing workbook
  // fails under its own name.
  for (const auto& [soubor, digest] : zPrvku) EXPECT_EQ(zeZaznamu[soubor], digest) << soubor;
}

}  // namespace
}  // namespace dozizi::reports
