// The comparison of two sources: the property choice and Porovnavat.ini, the element walk of one pair of
// compartments, the compartment walk (empty sides included), and whole runs over real VUZ 98 stores with
// their rows read back from Rozdily.DB.
#include "passes/porovnanizdroju.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "passes/textyzjinychdat.h"
#include "platform/db/table.h"
#include "pruchody_testutil.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/testfolder.h"

namespace dozizi::app::porovnanizdroju_test {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TOddeleni;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;
using test_pruchody::TOddeleniVzoru;

// One row of Rozdily.DB, the location fields that matter here joined as "Odd/Dil/Por/Skup/Etaz".
struct TRadekRozdilu {
  // Misto has four slashes whatever the level, so a row of a subcompartment reads "3/c///" and one
  // of a stand "3/a/2//".
  std::string Poznamka, Misto, Vlastnost, Hodnota1, Hodnota2;
};

// Reads through a table object of its own, in the table's order, which the tests compare as the
// order of the walk. A table still open for writing on the same file is closed first by Rozdily().
std::vector<TRadekRozdilu> CtiRozdily(db::TSession& s, const fs::path& soubor) {
  db::TTable t(s);
  t.SetTableName(soubor.string());
  t.Open();
  // The check does not stop the reading: gtest's ASSERT macros need a function returning void, and
  // this one returns the rows.
  EXPECT_EQ(t.FieldCount(), 17);
  std::vector<TRadekRozdilu> radky;
  for (t.First(); !t.Eof(); t.Next()) {
    const auto f = [&t](const char* pole) { return t.FieldByName(pole).AsString(); };
    radky.push_back({f("Poznamka"), f("Odd") + "/" + f("Dil") + "/" + f("Por") + "/" + f("Skup") + "/" + f("Etaz"),
                     f("Vlastnost"), f("Hodnota1"), f("Hodnota2")});
  }
  t.Close();
  return radky;
}

// A property row has an empty note and gives an empty string here, so comparing the whole list
// also shows that no property row slipped in.
std::vector<std::string> Poznamky(const std::vector<TRadekRozdilu>& radky) {
  std::vector<std::string> p;
  for (const TRadekRozdilu& r : radky) p.push_back(r.Poznamka);
  return p;
}

// Two kinds of tests share this fixture. Some build compartments with Oddeleni() and compare them
// into Tabulka(); others lay out stores with Sklad() and run SrovnejNaDesce() or
// SrovnejDvaZdroje(), which make the table themselves. Both read the outcome back from the same
// file with Rozdily().
class PorovnaniZdroju : public test_pruchody::TPruchodyTest {
 protected:
  // A compartment built in memory: "dil/por/psk/etaz" paths.
  std::unique_ptr<TOddeleni> Oddeleni(int odd, const std::vector<std::vector<std::string>>& cesty) {
    // A path needs at least its first two parts. {"a", "1", "1a", "1", "2"} is one group "1a" with
    // the storeys "1" and "2", as all parts from the fourth on are storeys of the same group.
    auto o = std::make_unique<TOddeleni>();
    o->SetODD(odd);
    for (const auto& c : cesty) {
      // Subcompartments and stands are looked up first, so several paths can share them: {"a",
      // "1"} and {"a", "2"} give one subcompartment with two stands. A group is added for each
      // path without a lookup, so a path must not repeat one.
      auto* d = static_cast<model::TDilec*>(o->GetDilecMN()->FindElementName("DIL " + c[0]));
      if (!d) d = model::test::PridejDilec(*o, c[0]);
      auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->FindElementName("POR " + c[1]));
      if (!p) p = model::test::PridejPorost(*d, c[1]);
      // A path of two parts ends here and leaves the stand without groups.
      if (c.size() < 3) continue;
      auto* s = model::test::PridejSkupinu(*p, c[2]);
      for (std::size_t i = 3; i < c.size(); ++i) model::test::PridejEtaz(*s, c[i]);
    }
    return o;
  }
  // The table is made on the first call and the same object is given back afterwards, even once
  // Rozdily() has closed it. A test that compares a second time must reset FTabulka first, which
  // makes the next call create the table anew.
  db::TTable& Tabulka() {
    if (!FTabulka) {
      FTabulka = std::make_unique<db::TTable>(FSession);
      FTabulka->SetTableName((FProgram / kSouborRozdilu).string());
      VytvorTabulkuRozdilu(*FTabulka);
    }
    return *FTabulka;
  }
  std::vector<TRadekRozdilu> Rozdily() {
    // Closed before the file is read through a second table object. After a whole run FTabulka is
    // null, and the file which that run made is read as it is.
    if (FTabulka && FTabulka->Active()) FTabulka->Close();
    return CtiRozdily(FSession, FProgram / kSouborRozdilu);
  }
  // Stores A (FZdroj) and B (FDruhy) whose stands differ in SDR_POR ("b" against "B") and in LES_OBL,
  // which Porovnavat.ini leaves out of the comparison; B has a stand more in compartment 3. With
  // `stejny`, a third store of A's content there.
  void SkladyLisiciSe(const fs::path& stejny = {}) {
    // Gives back a callback for Sklad() that sets both properties on a stand. It captures bare
    // pointers, which is enough for the string literals passed here but not for the text of a
    // temporary string.
    const auto texty = [](const char* sdr, const char* oblast) {
      return [sdr, oblast](TOddeleni&, model::TPorost& p) {
        p.SetPropertyStringByName("SDR_POR", sdr);
        p.SetPropertyStringByName("LES_OBL", oblast);
      };
    };
    const std::vector<TOddeleniVzoru> a{{1, {{"a", "1", "11", {"1a"}}}}, {3, {{"a", "1", "11", {"1a"}}}}};
    Sklad(FZdroj, a, texty("b", "33"));
    if (!stejny.empty()) Sklad(stejny, a, texty("b", "33"));
    // Compartment 3 also has "12" where A has "11"; the tests using these stores expect no row for
    // that.
    Sklad(FDruhy, {{1, {{"a", "1", "11", {"1a"}}}}, {3, {{"a", "1", "12", {"1a"}}, {"a", "2", "11", {}}}}},
          texty("B", "34"));
    // The window here is never compared with: closing it saves the choice to Porovnavat.ini, and
    // the run under test picks it up from there. The order matters, as FormShow loads the ticks
    // and would overwrite one set before it.
    TFPorovnOdd okno;
    okno.FormShow();
    okno.SetChecked(*okno.CheckBox("PORLES_OBL"), false);
    okno.FormClose();
  }
  // The board's comparison: the choice in its window, the differences in the program folder's table.
  bool SrovnejNaDesce(std::string& adrA, std::string& adrB) {
    // Empty addresses are asked for and filled with the folders answered; addresses already filled
    // are used without a question.
    return SrovnejDvaZdroje(FCelek, TVyberVlastnosti::Oknem, TTabulkaRozdilu::VeSlozceProgramu, adrA, adrB).Dobehlo;
  }
  // Stays null in the tests of whole runs, where the comparison creates and closes its own table.
  std::unique_ptr<db::TTable> FTabulka;
  fs::path FDruhy = FProgram / "LES" / "druhy";
};

TEST_F(PorovnaniZdroju, ChoiceIsBuiltFromTheRegistryPerLevel) {
  TFPorovnOdd okno;
  const TPorovnavanaPropertaMN& etaz = okno.Uroven(TUrovenPorovnani::Etaz);
  ASSERT_TRUE(etaz.Nalezena);
  EXPECT_EQ(etaz.NazevProIni, "Etaz");
  // Looks for the exact property name among those offered at a level, ticked or not.
  const auto ma = [](const TPorovnavanaPropertaMN& mn, const std::string& j) {
    for (const auto& p : mn.Properties)
      if (p.PorProperta == j) return true;
    return false;
  };
  EXPECT_TRUE(ma(etaz, "ZAKM"));
  EXPECT_TRUE(ma(okno.Uroven(TUrovenPorovnani::Porost), "SDR_POR"));
  // These names must not be offered at all, so no setting can bring them into a comparison. The
  // test of generated compartments checks the effect: a changed Plocha gives no row there.
  for (const auto& mn : {okno.Uroven(TUrovenPorovnani::Etaz), okno.Uroven(TUrovenPorovnani::Porost)})
    for (const char* nikdy : {"ID", "Name", "RId", "Vazba", "Plocha", "Vymera", "Plocha0"})
      EXPECT_FALSE(ma(mn, nikdy)) << mn.NazevProIni << " " << nikdy;
  // A box per property, named by prefix and property, below its level's label.
  const TFPorovnOdd::TCheckBoxPorovn* box = okno.CheckBox("ETAZZAKM");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Caption, "ZAKM");
  EXPECT_EQ(box->Left, 370);
  EXPECT_EQ(box->Width, 125);
  EXPECT_GE(box->Top, 23);
  ASSERT_FALSE(okno.Labely().empty());
  EXPECT_EQ(okno.Labely().front().Name, "LabLHC");
  EXPECT_EQ(okno.Labely().front().Top, 5);
}

TEST_F(PorovnaniZdroju, LevelWithoutItsClassGetsItsMessageAndNoBoxes) {
  framework::TRovezClasses prazdny;
  test::TScriptedUi ui;
  // The messages come while the window is being built from the empty registry, so the scripted UI
  // has to exist before it.
  TFPorovnOdd okno(&prazdny);
  EXPECT_FALSE(okno.Uroven(TUrovenPorovnani::Zalesneni).Nalezena);
  EXPECT_TRUE(okno.CheckBoxy().empty());
  // Stops the test here when the count is wrong, since the lines below index up to the ninth
  // message.
  ASSERT_EQ(ui.Messages().size(), 14u);
  EXPECT_EQ(ui.Messages()[0], "Nenalezen typ TLHCMoje");
  // Compared to the letter: this text has two spaces before the class name and a full stop, which
  // the first message has not.
  EXPECT_EQ(ui.Messages()[8], "Nenalezen typ  TZalesneni.");
}

TEST_F(PorovnaniZdroju, IniKeepsTheChoiceAndAMissingKeyIsANO) {
  {
    // The first window lives in a block of its own, so that the later one can take its ticks from
    // nothing but the file.
    TFPorovnOdd okno;
    okno.FormShow();
    // A box name joins a prefix and the property, while the file uses the level's name as section:
    // ETAZZAKM is the key ZAKM in [Etaz], PORSDR_POR the key SDR_POR in [Porost].
    okno.SetChecked(*okno.CheckBox("ETAZZAKM"), false);
    okno.ButUlozClick();
  }
  sys::TIniFile ini(FProgram / kSouborPorovnavat);
  EXPECT_EQ(ini.ReadString("Etaz", "ZAKM"), "NE");
  EXPECT_EQ(ini.ReadString("Porost", "SDR_POR"), "ANO");
  // Hand edits: lower-case ano is ANO, any other text NE, a deleted key ANO.
  ini.WriteString("Porost", "SDR_POR", "ano");
  ini.WriteString("Dilec", "DIL", "A");
  ini.DeleteKey("Etaz", "ETAZ");
  // The edits have to be in the file before the next window's FormShow reads it.
  ini.Save();
  TFPorovnOdd okno;
  okno.FormShow();
  EXPECT_FALSE(okno.Checked(*okno.CheckBox("ETAZZAKM")));
  EXPECT_TRUE(okno.Checked(*okno.CheckBox("PORSDR_POR")));
  EXPECT_FALSE(okno.Checked(*okno.CheckBox("DILDIL")));
  EXPECT_TRUE(okno.Checked(*okno.CheckBox("ETAZETAZ")));
  // Ticks the boxes the file had switched off too; DILDIL was NE a moment ago.
  okno.ButZapVseClick();
  EXPECT_TRUE(okno.Checked(*okno.CheckBox("DILDIL")));
  okno.ButVypVseClick();
  for (const auto& b : okno.CheckBoxy()) EXPECT_FALSE(okno.Checked(b)) << b.Name;
}

TEST_F(PorovnaniZdroju, GroupMissingInBIsOneNoteRowWithoutItsStoreys) {
  TFPorovnOdd vyber;
  // A has the group "1a" with two storeys and the group "2"; B has just "2". The missing group
  // gives one row, and its storeys "1" and "2" give none of their own.
  auto a = Oddeleni(3, {{"a", "1", "1a", "1", "2"}, {"a", "1", "2"}});
  auto b = Oddeleni(3, {{"a", "1", "2"}});
  // The compartments go in as A, B but the names as B, A: the first name is put in the notes on
  // what A has and B lacks, the second in the notes on what B has and A lacks. Swapping them would
  // blame the wrong source.
  PorovnejOddeleni(*a, *b, &Tabulka(), "/les/B", "/les/A", vyber);
  const auto radky = Rozdily();
  ASSERT_EQ(radky.size(), 1u);
  EXPECT_EQ(radky[0].Misto, "3/a/1/ 1a/") << "the group's mark as its set keeps it";
  const std::string konec = " ve zdroji /les/B chybí.";
  // Guards the subtraction below: with a shorter note the unsigned difference would wrap round and
  // substr would throw.
  ASSERT_GE(radky[0].Poznamka.size(), konec.size());
  EXPECT_EQ(radky[0].Poznamka.substr(radky[0].Poznamka.size() - konec.size()), konec);
  EXPECT_EQ(radky[0].Vlastnost, "");
}

TEST_F(PorovnaniZdroju, ElementsOnOneSideOnlyNoteTheSideThatLacksThem) {
  TFPorovnOdd vyber;
  auto a = Oddeleni(3, {{"a", "1"}, {"b", "1"}});
  auto b = Oddeleni(3, {{"a", "1"}, {"a", "2"}, {"c", "1"}});
  PorovnejOddeleni(*a, *b, &Tabulka(), "/les/B", "/les/A", vyber);
  const auto radky = Rozdily();
  // At each level B's extras first, then A's elements in order, each matched one walked at once.
  ASSERT_EQ(radky.size(), 3u);
  // The walk step by step: subcompartment c is B's extra and comes first; then a is matched and
  // walked at once, which finds B's extra stand 2; last comes b, which B lacks. The stands under c
  // and b get no rows of their own.
  EXPECT_EQ(radky[0].Misto, "3/c///");
  EXPECT_EQ(radky[0].Poznamka.rfind("Dílec ", 0), 0u) << radky[0].Poznamka;
  EXPECT_NE(radky[0].Poznamka.find(" ve zdroji /les/A chybí."), std::string::npos);
  EXPECT_EQ(radky[1].Misto, "3/a/2//");
  EXPECT_NE(radky[1].Poznamka.find(" ve zdroji /les/A chybí."), std::string::npos);
  EXPECT_EQ(radky[2].Misto, "3/b///");
  EXPECT_NE(radky[2].Poznamka.find(" ve zdroji /les/B chybí."), std::string::npos);
}

TEST_F(PorovnaniZdroju, TextsDifferingInCaseGiveARowAndAnUntickedPropertyNone) {
  TFPorovnOdd vyber;
  auto a = Oddeleni(3, {{"a", "1", "1a", "1"}});
  auto b = Oddeleni(3, {{"a", "1", "1a", "1"}});
  // The first storey of the first group of the first stand, which is the whole content of both
  // compartments here.
  const auto etaz = [](TOddeleni& o) {
    auto* d = static_cast<model::TDilec*>(o.GetDilecMN()->Get(0));
    auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->Get(0));
    return static_cast<model::TEtaz*>(static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->Get(0))
                                          ->GetEtazMN()
                                          ->Get(0));
  };
  static_cast<model::TPorost*>(static_cast<model::TDilec*>(a->GetDilecMN()->Get(0))->GetPorostMN()->Get(0))
      ->SetPropertyStringByName("SDR_POR", "a");
  static_cast<model::TPorost*>(static_cast<model::TDilec*>(b->GetDilecMN()->Get(0))->GetPorostMN()->Get(0))
      ->SetPropertyStringByName("SDR_POR", "A");
  etaz(*a)->SetPropertyStringByName("ZAKM", "7");
  etaz(*b)->SetPropertyStringByName("ZAKM", "8");
  PorovnejOddeleni(*a, *b, &Tabulka(), "/les/B", "/les/A", vyber);
  auto radky = Rozdily();
  ASSERT_EQ(radky.size(), 2u);
  // The stand's own properties come before those of the storeys below it. The place of a storey
  // row keeps the padding of the marks: group "1a" is stored as " 1a" and storey "1" as " 1 ".
  EXPECT_EQ(radky[0].Misto, "3/a/1//");
  EXPECT_EQ(radky[0].Vlastnost, "SDR_POR");
  EXPECT_EQ(radky[0].Hodnota1, "a");
  EXPECT_EQ(radky[0].Hodnota2, "A");
  EXPECT_EQ(radky[1].Misto, "3/a/1/ 1a/ 1 ");
  EXPECT_EQ(radky[1].Vlastnost, "ZAKM");
  EXPECT_EQ(radky[0].Poznamka, "");

  // The comparison asks the window object it is given, so the change works at once, without saving
  // Porovnavat.ini.
  vyber.SetChecked(*vyber.CheckBox("ETAZZAKM"), false);
  // Rozdily() has closed the table. Dropping the object makes Tabulka() create the file anew, so
  // the row count below holds the second comparison alone.
  FTabulka.reset();
  PorovnejOddeleni(*a, *b, &Tabulka(), "/les/B", "/les/A", vyber);
  radky = Rozdily();
  ASSERT_EQ(radky.size(), 1u);
  EXPECT_EQ(radky[0].Vlastnost, "SDR_POR");
}

// The compartment walk over plain sequences: which compartment is missing where, in which order, and
// that it ends on every shape, empty sides included.
TEST_F(PorovnaniZdroju, CompartmentWalkEndsOnEveryShape) {
  struct TPripad {
    std::vector<int> A, B;
    std::vector<std::string> Poznamky;
    int Paru;
  };
  const auto chybi = [](int odd, const char* ve) {
    return "Oddělení " + std::to_string(odd) + " ve zdroji " + ve + " zcela chybí.";
  };
  // The numbers ascend on both sides, as the walk pairs them by order. For {1, 7} and {1, 5}: 1 is
  // paired; 5 is less than 7, so A lacks 5 while its 7 waits; B is then at its end, so B lacks 7.
  const std::vector<TPripad> pripady{
      {{1, 7}, {1, 5}, {chybi(5, "A"), chybi(7, "B")}, 1},
      {{}, {1, 2}, {chybi(1, "A"), chybi(2, "A")}, 0},
      {{4, 9}, {}, {chybi(4, "B"), chybi(9, "B")}, 0},
      {{}, {}, {}, 0},
      {{5}, {1, 2, 3}, {chybi(1, "A"), chybi(2, "A"), chybi(3, "A"), chybi(5, "B")}, 0},
      {{1, 2, 3}, {3}, {chybi(1, "B"), chybi(2, "B")}, 1},
      {{2, 4}, {1, 2, 3, 4, 8}, {chybi(1, "A"), chybi(3, "A"), chybi(8, "A")}, 2},
  };
  TFPorovnOdd vyber;
  for (const TPripad& p : pripady) {
    // Owns the compartments handed out as bare pointers, so they outlive the walk. Growth of the
    // vector moves the owners, not the compartments.
    std::vector<std::unique_ptr<TOddeleni>> drzene;
    const auto rada = [&drzene, this](const std::vector<int>& cisla) {
      // The position is shared, so that copies of the reader go on from the same place instead of
      // starting over.
      auto i = std::make_shared<std::size_t>(0);
      return TDalsiOddeleni([&drzene, i, cisla, this](bool) -> TOddeleni* {
        // A null pointer marks the end of a sequence. Asking again after the end gives null again,
        // and an empty sequence gives it on the first call.
        if (*i >= cisla.size()) return nullptr;
        drzene.push_back(Oddeleni(cisla[(*i)++], {{"a", "1"}}));
        return drzene.back().get();
      });
    };
    // A new table for each case, or the rows of the case before would be counted in.
    FTabulka.reset();
    ASSERT_TRUE(PorovnejRadyOddeleni(rada(p.A), rada(p.B), &Tabulka(), "A", "B", vyber));
    // Compartments with the same number are built alike, each with the one stand a/1, so a pair
    // adds no row and just the notes on missing compartments remain.
    EXPECT_EQ(Poznamky(Rozdily()), p.Poznamky) << "A " << p.A.size() << ", B " << p.B.size();
    // An entry is added for each compartment handed out, so the count falls short if the walk
    // stops before the end of either side.
    EXPECT_EQ(drzene.size(), p.A.size() + p.B.size()) << "every compartment read once";
  }
}

TEST_F(PorovnaniZdroju, ClosingTheChoiceWithoutPorovnejComparesNothing) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  test::TScriptedUi ui;
  // Stands in for the user at the window: the hook gets the window and presses its button. It
  // outlives the test's own variables, so it is set back to null after the run.
  ZobrazPorovnOdd() = [](TFPorovnOdd& okno) { okno.Button1Click(); };
  std::string adrA, adrB;
  // No folder answers are scripted, because the choice of properties comes before the questions
  // for the two folders and the run ends there.
  EXPECT_FALSE(SrovnejNaDesce(adrA, adrB));
  ZobrazPorovnOdd() = nullptr;
  EXPECT_TRUE(ui.AllAnswered());
  ASSERT_FALSE(ui.Statuses().empty());
  EXPECT_EQ(ui.Statuses().back(), kKontrolaUkoncena);
  EXPECT_TRUE(Rozdily().empty()) << "Rozdily.DB is made anew, empty";
  EXPECT_TRUE(fs::exists(FProgram / kSouborPorovnavat)) << "the choice is saved on closing";
}

TEST_F(PorovnaniZdroju, StoreWithoutCompartmentsAgainstOneWithTwo) {
  Sklad(FZdroj, {});
  Sklad(FDruhy, {{1, {{"a", "1", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}});
  // An empty file with a table's extension, present in B's folder alone. It gives the note on the
  // missing table, which stands before the notes on compartments.
  std::ofstream(FDruhy / "navic.db") << "";
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FDruhy.string());
  ZobrazPorovnOdd() = [](TFPorovnOdd& okno) { okno.ButPorovnClick(); };
  std::string adrA, adrB;
  EXPECT_TRUE(SrovnejNaDesce(adrA, adrB));
  ZobrazPorovnOdd() = nullptr;
  EXPECT_TRUE(ui.AllAnswered());
  // The addresses were passed in empty and come back holding the folders answered.
  EXPECT_EQ(fs::path(adrA), FZdroj);
  EXPECT_EQ(fs::path(adrB), FDruhy);
  EXPECT_EQ(ui.Statuses().back(), kKontrolaProvedena);
  EXPECT_EQ(Poznamky(Rozdily()),
            (std::vector<std::string>{"Tabulka \"navic.db\" chybí v adresáři " + FZdroj.string(),
                                      "Oddělení 1 ve zdroji " + FZdroj.string() + " zcela chybí.",
                                      "Oddělení 2 ve zdroji " + FZdroj.string() + " zcela chybí."}));
  EXPECT_EQ(FCelek.FFOvr98(), nullptr);
}

TEST_F(PorovnaniZdroju, StoresDifferingInOneStandAndOneUntickedProperty) {
  SkladyLisiciSe();
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FDruhy.string());
  // Checks inside the run's own window that the choice saved by SkladyLisiciSe() was loaded, and
  // then starts the comparison.
  ZobrazPorovnOdd() = [](TFPorovnOdd& okno) {
    EXPECT_FALSE(okno.Checked(*okno.CheckBox("PORLES_OBL")));
    okno.ButPorovnClick();
  };
  std::string adrA, adrB;
  EXPECT_TRUE(SrovnejNaDesce(adrA, adrB));
  ZobrazPorovnOdd() = nullptr;
  const auto radky = Rozdily();
  std::vector<std::string> vlastnosti;
  // Property rows and note rows are gathered apart, so this test says nothing of their order among
  // each other; the test of the board and the command line below does.
  for (const TRadekRozdilu& r : radky)
    if (!r.Vlastnost.empty()) vlastnosti.push_back(r.Misto + " " + r.Vlastnost + "=" + r.Hodnota1 + "|" + r.Hodnota2);
  // LES_OBL differs as well, 33 against 34, but gives no row because it is unticked. Stand 2 of
  // compartment 3 has no partner in A and appears among the notes only.
  EXPECT_EQ(vlastnosti, (std::vector<std::string>{"1/a/1// SDR_POR=b|B", "3/a/1// SDR_POR=b|B"}));
  std::vector<std::string> poznamky;
  for (const TRadekRozdilu& r : radky)
    if (r.Vlastnost.empty()) poznamky.push_back(r.Misto);
  EXPECT_EQ(poznamky, (std::vector<std::string>{"3/a/2//"}));
}

TEST_F(PorovnaniZdroju, EqualFoldersGiveTheMessageAndNoRows) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  test::TScriptedUi ui;
  // The same folder is answered for both sources, which is what brings the message.
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FZdroj.string());
  ZobrazPorovnOdd() = [](TFPorovnOdd& okno) { okno.ButPorovnClick(); };
  std::string adrA, adrB;
  SrovnejNaDesce(adrA, adrB);
  ZobrazPorovnOdd() = nullptr;
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_NE(std::find(ui.Messages().begin(), ui.Messages().end(), kZdrojRovnaSePorovnavanemu), ui.Messages().end());
  EXPECT_TRUE(Rozdily().empty());
}

// The comparison of the board and of the command line, with each way of choosing the properties and
// each place of the table: the board's table is the program folder's Rozdily.DB and holds the rows
// given back; the other is made in the system's temporary folder and gone when the comparison ends,
// and the program folder gets none. Every combination gives the same rows, and the same status text:
// differences, or none for two stores of the same content.
TEST_F(PorovnaniZdroju, BoardAndCommandLineComparisonsGiveTheSameRowsEachInItsPlace) {
  const fs::path stejny = FProgram / "LES" / "stejny";
  SkladyLisiciSe(stejny);
  // The system's temporary folder of this test alone, to see what a comparison leaves there.
  const fs::path docasna = FProgram / "tmp";
  fs::create_directories(docasna);
  const char* predtim = std::getenv("TMPDIR");
  // The text is copied before setenv changes the variable, as the pointer from getenv may then no
  // longer show the old value. Afterwards that pointer serves just to tell whether the variable
  // was set.
  const std::string puvodniTmp = predtim ? predtim : "";
  ::setenv("TMPDIR", docasna.c_str(), 1);
  // Restores TMPDIR in its destructor, so also when a failed ASSERT leaves the test early; a
  // variable that was not set before is removed again.
  struct TObnovTmp {
    const char* Predtim;
    std::string Puvodni;
    ~TObnovTmp() { Predtim ? ::setenv("TMPDIR", Puvodni.c_str(), 1) : ::unsetenv("TMPDIR"); }
  } obnov{predtim, puvodniTmp};
  ZobrazPorovnOdd() = [](TFPorovnOdd& okno) { okno.ButPorovnClick(); };

  // In compartment 3 the note on B's extra stand 2 comes before the property row of the matched
  // stand 1. "Porost" is the start of that note, cut to six characters below.
  const std::vector<std::string> rozdily{"1/a/1// SDR_POR=b|B", "3/a/2// Porost", "3/a/1// SDR_POR=b|B"};
  for (const fs::path& druhy : {FDruhy, stejny}) {
    // The rows of the first combination, against which the others are measured; started afresh for
    // each second store.
    std::vector<std::vector<std::string>> prvni;
    for (const TVyberVlastnosti vyber : {TVyberVlastnosti::Oknem, TVyberVlastnosti::ZNastaveni}) {
      for (const TTabulkaRozdilu tabulka : {TTabulkaRozdilu::VeSlozceProgramu, TTabulkaRozdilu::Stranou}) {
        SCOPED_TRACE(druhy.filename().string() + (vyber == TVyberVlastnosti::Oknem ? " window" : " settings") +
                     (tabulka == TTabulkaRozdilu::Stranou ? " apart" : " program folder"));
        // Removes the table of the combination before, so that finding one later proves that this
        // run made it.
        fs::remove(FProgram / kSouborRozdilu);
        test::TScriptedUi ui;
        // Where the table is while the walk runs: the files of the temporary folder, and the program
        // folder's table.
        std::vector<std::string> vDocasne;
        bool veSlozceProgramu = false;
        // Looks at the folders in the middle of the run, since the table set apart is gone by the
        // time the comparison returns. The status may come more than once and collect a name
        // repeatedly, which the search below tolerates.
        ui.AtStatus("načteno oddělení", [&] {
          for (const auto& e : fs::recursive_directory_iterator(docasna))
            if (e.is_regular_file()) vDocasne.push_back(e.path().filename().string());
          veSlozceProgramu = fs::exists(FProgram / kSouborRozdilu);
        });
        // Both addresses are filled in beforehand, so no folder question is scripted.
        std::string adrA = FZdroj.string(), adrB = druhy.string();
        const TRozdilyZdroju r = SrovnejDvaZdroje(FCelek, vyber, tabulka, adrA, adrB);
        ASSERT_TRUE(r.Dobehlo);
        EXPECT_EQ(ui.Statuses().back(), druhy == stejny ? kKontrolaBezRozdilu : kKontrolaProvedena);
        // The rows as the property and note columns show them, in the table's order.
        std::vector<std::string> radky;
        for (const auto& radek : r.Radky) {
          ASSERT_EQ(radek.size(), r.Hlavicka.size());
          // Values are looked up by the names in the header, so the check does not depend on the
          // order of the columns.
          std::map<std::string, std::string> pole;
          for (std::size_t i = 0; i < radek.size(); ++i) pole[r.Hlavicka[i]] = radek[i];
          const std::string misto = pole["Odd"] + "/" + pole["Dil"] + "/" + pole["Por"] + "/" + pole["Skup"] + "/" + pole["Etaz"];
          radky.push_back(misto + " " + (pole["Vlastnost"].empty() ? pole["Poznamka"].substr(0, 6)
                                                                     : pole["Vlastnost"] + "=" + pole["Hodnota1"] + "|" + pole["Hodnota2"]));
        }
        EXPECT_EQ(radky, druhy == stejny ? std::vector<std::string>{} : rozdily);
        // Taken from the first pass of both inner loops. For stores of the same content it stays
        // empty, and the comparison below then demands no rows.
        if (prvni.empty() && vyber == TVyberVlastnosti::Oknem && tabulka == TTabulkaRozdilu::VeSlozceProgramu)
          prvni = r.Radky;
        EXPECT_EQ(r.Radky, prvni) << "every column of every row as the first comparison's";
        EXPECT_EQ(veSlozceProgramu, tabulka == TTabulkaRozdilu::VeSlozceProgramu);
        if (tabulka == TTabulkaRozdilu::Stranou)
          EXPECT_NE(std::find(vDocasne.begin(), vDocasne.end(), kSouborRozdilu), vDocasne.end());
        else
          EXPECT_TRUE(vDocasne.empty());
        if (tabulka == TTabulkaRozdilu::VeSlozceProgramu) {
          ASSERT_TRUE(fs::exists(FProgram / kSouborRozdilu));
          EXPECT_EQ(CtiRozdily(FSession, FProgram / kSouborRozdilu).size(), r.Radky.size());
        } else {
          EXPECT_FALSE(fs::exists(FProgram / kSouborRozdilu));
        }
        EXPECT_TRUE(fs::is_empty(docasna)) << "nothing of the comparison is left in the temporary folder";
        EXPECT_EQ(FCelek.FFOvr98(), nullptr);
      }
    }
  }
  ZobrazPorovnOdd() = nullptr;
}


// Generated compartments of many stands, groups, storeys and species, the second changed on every level:
// each property row names its place, property and both texts, each note row the element the other
// side lacks, in the walk's order.
TEST_F(PorovnaniZdroju, GeneratedCompartmentsDifferingOnEveryLevelGiveTheseRows) {
  // Both sources are generated with the same options, and twelve stands at twelve per compartment
  // put them all into the one compartment read from each. The differences are then those made
  // below.
  test::TGenerovanyZdroj zdrojA = test::GenerovanyLes("a", {.Stands = 12, .StandsPerCompartment = 12, .Ochrana = true});
  test::TGenerovanyZdroj zdrojB = test::GenerovanyLes("b", {.Stands = 12, .StandsPerCompartment = 12, .Ochrana = true});
  model::TLHC lhcA, lhcB;
  zdrojA.NaZacatekOddeleni();
  zdrojB.NaZacatekOddeleni();
  ASSERT_TRUE(zdrojA.NactiDalsiOddeleni(lhcA));
  ASSERT_TRUE(zdrojB.NactiDalsiOddeleni(lhcB));
  TOddeleni& b = *lhcB.GetOddeleni();
  auto* dilec = static_cast<model::TDilec*>(b.GetDilecMN()->Get(0));
  // These helpers look elements up by position, counted from 0, at each call: porost(3) is stand
  // 4, and skupina(1, 1) the second group of stand 2.
  const auto porost = [&](int i) { return static_cast<model::TPorost*>(dilec->GetPorostMN()->Get(i)); };
  const auto skupina = [&](int i, int g) {
    return static_cast<model::TPorostniSkupina*>(porost(i)->GetPorostniSkupinaMN()->Get(g));
  };
  const auto etaz = [&](int i, int g, int e) { return static_cast<model::TEtaz*>(skupina(i, g)->GetEtazMN()->Get(e)); };
  porost(0)->SetPropertyStringByName("MAJ_KOD", "999");
  skupina(1, 1)->SetPropertyStringByName("SLT", "5K");
  skupina(2, 0)->SetPropertyStringByName("Plocha", "9.5");   // never compared
  // One change, two rows: with VEK at 77, GEN_KLAS of the same storey differs too, empty in A and
  // "C" in B.
  etaz(3, 0, 0)->SetPropertyStringByName("VEK", "77");
  // A species has no part of its own in the joined place, so its row shows the place of its
  // storey, "1/a/5/ 1 / 1 ".
  etaz(4, 0, 0)->GetDrevinaMN()->Get(0)->SetPropertyStringByName("ZAST", "55");
  porost(3)->GetBezlesiMN()->Get(0)->SetPropertyStringByName("VYUZITI", "sklad");
  // Removing stand 10 shifts the positions after it. The lines below use positions 6 and 7, which
  // stay as they were.
  dilec->GetPorostMN()->FreeElement(porost(9));
  model::test::PridejSkupinu(*porost(6), "7");
  etaz(7, 0, 0)->GetDrevinaMN()->FreeElement(etaz(7, 0, 0)->GetDrevinaMN()->Get(0));
  PorovnejOddeleni(*lhcA.GetOddeleni(), b, &Tabulka(), "B", "A", TFPorovnOdd());
  std::vector<std::string> radky;
  for (const TRadekRozdilu& r : Rozdily())
    radky.push_back(r.Misto + " " + (r.Vlastnost.empty() ? r.Poznamka : r.Vlastnost + "=" + r.Hodnota1 + "|" + r.Hodnota2));
  // Within a stand its own level comes first and the groups follow: stand 4 gives VYUZITI before
  // VEK. The note on the stand missing in B comes last, after the rows of the matched stands
  // before it.
  EXPECT_EQ(radky, (std::vector<std::string>{"1/a/1// MAJ_KOD=101|999",
                                             "1/a/2/ 2 / SLT=3S|5K",
                                             "1/a/4// VYUZITI=NC|sklad",
                                             "1/a/4/ 1 / 1  VEK=50|77",
                                             "1/a/4/ 1 / 1  GEN_KLAS=|C",
                                             "1/a/5/ 1 / 1  ZAST=90|55",
                                             "1/a/7/ 7 / Porost: ODD 1a7 Skup:  7  ve zdroji A chybí.",
                                             "1/a/8/ 1 / 1  Porost: ODD 1a8 Skup:  1  Etáž:  1  Drev: JD  ve zdroji B chybí.",
                                             "1/a/1// Porost: ODD 1a10 ve zdroji B chybí."}));
}

// The differences into a CSV file that cannot be written there: the reason names the file and says
// why in the user's words (never the system's English), and nothing is written.
TEST(PorovnaniZdrojuCSV, AFileThatCannotBeWrittenIsToldWhyInCzech) {
  test::TTestFolder slozka;
  fs::create_directories(slozka / "adresar");
  TRozdilyZdroju rozdily;
  rozdily.Dobehlo = true;
  rozdily.Hlavicka = {"Poznamka", "Odd"};
  // A finished comparison with a proper header and row, so that the place of the file is the one
  // thing that can stop the writing.
  rozdily.Radky = {{"Oddělení 1 ve zdroji B zcela chybí.", "1"}};
  struct TPripad {
    const char* Nazev;
    fs::path Soubor;
    std::string Duvod;
  };
  for (const TPripad& c :
       {TPripad{"a folder in the file's place", slozka / "adresar", "na místě souboru je adresář"},
        TPripad{"a folder that is not there", slozka / "neni" / "r.csv",
                "adresář \"" + (slozka / "neni").string() + "\" neexistuje"}}) {
    SCOPED_TRACE(c.Nazev);
    EXPECT_EQ(ZapisRozdilyCSV(c.Soubor, rozdily), "Soubor \"" + c.Soubor.string() + "\" nelze zapsat: " + c.Duvod + ".");
  }
  // The folder "adresar" made above does not count in these contents, so an empty map means that
  // no file was left behind.
  EXPECT_EQ(test::FolderContents(slozka.Path()), (std::map<std::string, std::string>{}));
}

}  // namespace dozizi::app::porovnanizdroju_test
