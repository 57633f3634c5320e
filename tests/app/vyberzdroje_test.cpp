// Tests of the data-source picker's rules: the recent list and its file, the answers, a new folder and
// a new data source.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "framework/rovezmessage.h"
#include "model/levels/nastaveni.h"
#include "model/sdileni.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "rowview/stringgridmuj.h"
#include "app/vyberzdroje.h"
#include "rowview/rowview_testutil.h"
#include "stores/vuz/ovr98.h"
#include "common/textychyb.h"
#include "support/processes.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::rowview::test {
namespace {

namespace fs = std::filesystem;

// What a child process acting as another user saw: its messages with their kinds, written to a file
// (a child reports through files only) and read back by the test.
void ZapisZpravy(const fs::path& soubor, const dozizi::test::TScriptedUi& ui) {
  // Each message becomes one record: the kind as a number, a space, the text, then the byte 0x1E.
  // A kind of value 1 with the text "Ahoj" is written as "1 Ahoj" and the separator. Because the
  // separator is not a newline, a message of several lines stays one record. CtiZpravy relies on
  // this exact layout.
  std::ofstream out(soubor, std::ios::binary);
  // One index walks both lists, so the i-th kind has to belong to the i-th message.
  for (std::size_t i = 0; i < ui.Messages().size(); ++i)
    out << static_cast<int>(ui.MessageKinds()[i]) << ' ' << ui.Messages()[i] << '\x1e';
}
// Undoes ZapisZpravy. A file that cannot be opened gives an empty list, so a child that wrote
// nothing shows up as a wrong number of messages in the test.
std::vector<std::pair<dozizi::ui::TMessageKind, std::string>> CtiZpravy(const fs::path& soubor) {
  std::ifstream in(soubor, std::ios::binary);
  std::vector<std::pair<dozizi::ui::TMessageKind, std::string>> zpravy;
  // The kind is taken from the first character alone, so its numeric value has to stay within 0 to
  // 9; substr(2) then skips that digit and the space. An empty record would break this, but the
  // writer puts at least the digit and the space into each one.
  for (std::string z; std::getline(in, z, '\x1e');)
    zpravy.emplace_back(static_cast<dozizi::ui::TMessageKind>(z[0] - '0'), z.substr(2));
  return zpravy;
}

// A file that cannot be opened reads as an empty string, so a comparison with known non-empty
// content also catches a file that has disappeared.
std::string ObsahSouboru(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Every file below a folder with its size, to see that nothing changed.
std::vector<std::pair<std::string, std::uintmax_t>> SouboryPod(const fs::path& adresar) {
  // Sizes are compared, not bytes: a file rewritten with the same length looks unchanged here.
  // Where the content matters, the test reads it with ObsahSouboru as well.
  std::vector<std::pair<std::string, std::uintmax_t>> s;
  for (const auto& e : fs::recursive_directory_iterator(adresar)) {
    // Lock files may come and go while a test works, so they do not count as a change.
    if (e.path().extension() == ".lck") continue;
    // Folders are entered with size 0, so a newly made empty folder is noticed too.
    s.emplace_back(e.path().string(), e.is_regular_file() ? e.file_size() : 0);
  }
  // The iterator promises no order; sorting makes two snapshots comparable with ==.
  std::sort(s.begin(), s.end());
  return s;
}

// Common ground of the picker tests: a temporary program folder, in which the picker keeps
// ZdrojeAdr.RUD, and a database session to write tables with. The usual pattern is to store
// through one picker and to check through a fresh one made with true, so that what is checked has
// really gone through the file.
class TZdrojeTest : public TRowViewTest {
 protected:
  // The registry, the loading switch, the remembered answers and the store settings live outside
  // the fixture. They are put into a known state before each test, so the result does not depend
  // on which tests ran earlier.
  void SetUp() override {
    TRowViewTest::SetUp();
    RegisterSourceClasses(framework::EnsureRegisteredClasses());
    SetNacitatZdroje(true);
    common::ForgetAnswersForAll();
    stores::vuz::NastaveniOvr98() = {};
  }
  // The switch is global, so it is turned on again here even if a test ended early with it off.
  void TearDown() override {
    SetNacitatZdroje(true);
    TRowViewTest::TearDown();
  }
  // A folder holding LHC.DB with one row of that code and name.
  fs::path ZdrojSLhc(const std::string& jmeno, std::int64_t kod, const std::string& nazev) {
    const fs::path adresar = Program / "data" / jmeno;
    // An existing folder is accepted, so the same name may be given again.
    fs::create_directories(adresar);
    dozizi::test::WriteTable(Session, adresar / "LHC.DB",
                             {db::TFieldDef{"LHC_KOD", db::TFieldType::Long},
                              db::TFieldDef{"LHC_NAZ", db::TFieldType::Alpha, 30}},
                             1, {{db::TValue{kod}, db::TValue{nazev}}});
    return adresar;
  }
  // "Vybrat" on the folder in a picker loaded from the file.
  void Vyber(const fs::path& adresar) {
    // Each call makes its own picker, which loads the stored list, changes it and stores it, so
    // calls one after another add up in the file like separate showings of the dialog. Aktivace
    // goes first because it forgets an earlier choice.
    TVyberZdroje v(true);
    v.Aktivace();
    v.ZmenaAdresare(adresar.string());
    v.Vybrat();
  }
  // The index must exist and the entry must be a TZdroje, otherwise a null pointer is
  // dereferenced; that is why tests assert the count before they use it. The reference points into
  // the picker's own list, so writing through it changes that list in memory but not the file.
  static TZdroje& Zdroj(TVyberZdroje& v, int i) { return *dynamic_cast<TZdroje*>(v.ZdrojeMN().Get(i)); }

  dozizi::test::TTestFolder Program;
  db::TSession Session;
};

TEST_F(TZdrojeTest, ClassesAreRegisteredWithTheirProperties) {
  auto& reg = framework::EnsureRegisteredClasses();
  EXPECT_EQ(reg.FindClass("TZdroje").ClassName(), "TZdroje");
  // The lookup ignores letter case, and the name that comes back has the registered spelling.
  EXPECT_EQ(reg.FindClass("tzdrojemn").ClassName(), "TZdrojeMN");
  TZdrojeMN mn;
  EXPECT_EQ(mn.GetPredponaName(), "Zdroje");
  TZdroje z;
  z.MDateTime = 46000.5;   // 9 December 2025, noon
  EXPECT_EQ(z.GetPropertyStringByName("SDateTime"), "9.12.2025 12:00:00");
  // The sign is turned so that a later time gives a smaller number: 46000.5 becomes -46000.5,
  // which lies before -45999. Sorting by it in ascending order puts the newest entry first.
  EXPECT_DOUBLE_EQ(z.GetDateTimeJakoMinusFloat(), -46000.5);
}

TEST_F(TZdrojeTest, TheListWrittenAndReadBackKeepsEntriesOrderAndTimes) {
  const fs::path a = ZdrojSLhc("a", 4711, "Lesy Horní");
  const fs::path b = ZdrojSLhc("b", 815, "Újezd");
  // The clock is read before and after the two choices, so the stored times can be checked without
  // knowing them exactly.
  const double pred = framework::NowAsDateTime();
  Vyber(a);
  Vyber(b);
  const double po = framework::NowAsDateTime();
  ASSERT_TRUE(fs::exists(Program / "ZdrojeAdr.RUD"));

  TVyberZdroje v(true);
  // New entries go to the end, so the list has the order of the choices: a at index 0, b at index
  // 1.
  ASSERT_EQ(v.ZdrojeMN().GetCount(), 2);
  EXPECT_EQ(Zdroj(v, 0).ZDROJ_ADR, a.string());
  EXPECT_EQ(Zdroj(v, 0).LHC_KOD, 4711);
  EXPECT_EQ(Zdroj(v, 0).LHC_NAZ, "Lesy Horní");
  EXPECT_EQ(Zdroj(v, 1).ZDROJ_ADR, b.string());
  EXPECT_EQ(Zdroj(v, 1).LHC_KOD, 815);
  EXPECT_EQ(Zdroj(v, 1).LHC_NAZ, "Újezd");
  for (int i : {0, 1}) {
    // The times count days, so 1e-6 is about 0.09 seconds, a margin for rounding.
    EXPECT_GE(Zdroj(v, i).MDateTime, pred - 1e-6);
    EXPECT_LE(Zdroj(v, i).MDateTime, po + 1e-6);
  }
  // Equality is allowed, because both choices may fall into one tick of the clock.
  EXPECT_LE(Zdroj(v, 0).MDateTime, Zdroj(v, 1).MDateTime);

  // The exact times survive the file, not only their text.
  TVyberZdroje w(true);
  // The time is changed in memory, and the choice of b then writes the whole list. The fraction
  // .123456789 of a day is 2:57:46.67, so a file that kept whole seconds would fail the comparison
  // below. Entry 0 is changed because choosing b refreshes the time of entry 1.
  Zdroj(w, 0).MDateTime = 45123.123456789;
  w.ZmenaAdresare(b.string());
  w.Vybrat();
  TVyberZdroje x(true);
  EXPECT_DOUBLE_EQ(Zdroj(x, 0).MDateTime, 45123.123456789);
}

TEST_F(TZdrojeTest, ADamagedFileGivesAnEmptyListAndTheReadersMessage) {
  std::ofstream(Program / "ZdrojeAdr.RUD", std::ios::binary) << "RUD0 this is not a model file";
  // The scripted answers must be in place before the picker is made, because the constructor
  // already reads the file and reports the damage.
  dozizi::test::TScriptedUi ui;
  TVyberZdroje v(true);
  EXPECT_EQ(v.ZdrojeMN().GetCount(), 0);
  EXPECT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.MessageKinds(), std::vector<dozizi::ui::TMessageKind>{dozizi::ui::TMessageKind::Warning})
      << "the list is lost: no information icon";
}

// An entry whose time no date can show (a damaged or hand-made file) is listed with an empty time in
// the picker's grid, and it is still chosen by a click.
TEST_F(TZdrojeTest, AnEntryWithATimeBeyondAnyDateShowsNoTimeAndStaysUsable) {
  const fs::path a = ZdrojSLhc("a", 4711, "Lesy Horní");
  const fs::path b = ZdrojSLhc("b", 815, "Újezd");
  Vyber(a);
  {
    TVyberZdroje w(true);
    // The value is put in through one picker and stored when that picker chooses b, so the file
    // holds the impossible time at index 0 and an ordinary one at index 1.
    Zdroj(w, 0).MDateTime = 6.76759e+53;
    w.ZmenaAdresare(b.string());
    w.Vybrat();
  }
  TVyberZdroje v(true);
  ASSERT_EQ(v.ZdrojeMN().GetCount(), 2);
  ASSERT_EQ(Zdroj(v, 0).ZDROJ_ADR, a.string());
  // The number itself comes back from the file unchanged; it is the display that has to cope with
  // it.
  EXPECT_DOUBLE_EQ(Zdroj(v, 0).MDateTime, 6.76759e+53);
  TStringGridMuj grid;
  PripravGridZdroju(grid, v.ZdrojeMN());
  grid.MnozinuDoGriduAVlastnosti();
  const int cas = grid.ColDleProperty("SDateTime");
  ASSERT_GE(cas, 0);
  // One heading row and two entries, so entry 0 stands in grid row 1 and entry 1 in row 2.
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cells(grid.ColDleProperty("ZDROJ_ADR"), 1), a.string());
  EXPECT_EQ(grid.Cells(cas, 1), "");
  // The counterpart: an ordinary time in the same column is shown, so the blank above is due to
  // the value and not to an unfilled column.
  EXPECT_NE(grid.Cells(cas, 2), "");
  // The picker is first moved elsewhere, so that the click has a visible effect to check.
  v.ZmenaAdresare(Program.Path().string());
  EXPECT_TRUE(v.KlikNaZdroj(0));
  EXPECT_EQ(v.Adresar, a.string());
  EXPECT_EQ(v.Edit1, a.string());
}

TEST_F(TZdrojeTest, WithoutLoadingOrWithoutTheFileTheListIsEmptyAndNothingIsSaid) {
  Vyber(ZdrojSLhc("a", 1, "A"));
  dozizi::test::TScriptedUi ui;
  // The file exists at this point, so the empty list comes from the argument false. The file is
  // removed after that, to try the other reason with true.
  EXPECT_EQ(TVyberZdroje(false).ZdrojeMN().GetCount(), 0);
  fs::remove(Program / "ZdrojeAdr.RUD");
  EXPECT_EQ(TVyberZdroje(true).ZdrojeMN().GetCount(), 0);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(TZdrojeTest, AFolderWithoutLhcIsTheResultButTheListIsNotStored) {
  const fs::path prazdny = Program / "prazdny";
  fs::create_directories(prazdny);
  TVyberZdroje v(true);
  v.Aktivace();
  v.ZmenaAdresare(prazdny.string());
  v.Vybrat();
  EXPECT_EQ(v.Vysledek(false), prazdny.string());
  // The entry is added even without LHC.DB; what is left out is the writing of the file. The
  // choice and the storing are separate results of Vybrat.
  EXPECT_EQ(v.ZdrojeMN().GetCount(), 1) << "changed in memory";
  EXPECT_FALSE(fs::exists(Program / "ZdrojeAdr.RUD"));
}

TEST_F(TZdrojeTest, WhatIsTypedInTheTextBoxIsBothAnsweredAndRemembered) {
  // The folder list stands here before each case. It holds no LHC.DB, so choosing it leaves the
  // stored list empty.
  const fs::path jinde = Program / "jinde";
  fs::create_directories(jinde);
  const fs::path sklad = ZdrojSLhc("s2000", 620, "Typovany");
  std::ofstream(jinde / "a.01V") << "x";
  // One row is one press of "Vybrat": what was typed, which kind of question it was, and the state
  // expected afterwards.
  struct TPripad {
    const char* Popis;
    bool Soubor;
    std::string Napsano;
    bool Vybrano;          // the choice made
    std::string Odpoved;   // the answer; "" in a file question without a file
    std::string Slozka;    // the folder list afterwards
  };
  const TPripad pripady[] = {
      {"a store's folder, blanks around", false, "  " + sklad.string() + " ", true, sklad.string(), sklad.string()},
      {"nothing typed: the folder list's", false, "", true, jinde.string(), jinde.string()},
      {"a folder that is not there", false, (Program / "neni").string(), false, "NicSeNevybralo", jinde.string()},
      {"a file in a folder question", false, (jinde / "a.01V").string(), false, "NicSeNevybralo", jinde.string()},
      {"a file in a file question", true, (jinde / "a.01V").string(), true, (jinde / "a.01V").string(), jinde.string()},
      {"a folder in a file question is entered", true, sklad.string(), false, "NicSeNevybralo", sklad.string()},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Popis);
    // The store chosen in the first case would otherwise still be listed when the later cases
    // check for an empty list.
    fs::remove(Program / "ZdrojeAdr.RUD");
    dozizi::test::TScriptedUi ui;
    TVyberZdroje v(true);
    v.Aktivace();
    v.ZmenaAdresare(jinde.string());
    // The text is set after the folder, as typing would do it. When it is not empty it wins over
    // the folder list.
    v.Edit1 = p.Napsano;
    EXPECT_EQ(v.Vybrat(p.Soubor), p.Vybrano);
    EXPECT_EQ(v.Vysledek(p.Soubor), p.Odpoved);
    EXPECT_EQ(v.Adresar, p.Slozka);
    // The condition reads (chosen or folder changed) ? 0 : 1. A file typed in a folder question is
    // neither, so one message is due. A folder typed in a file question is not chosen either, but
    // the list moves into it, so nothing is said.
    EXPECT_EQ(ui.Messages().size(), p.Vybrano || p.Slozka != jinde.string() ? 0u : 1u) << "a text naming nothing is said";
    // Only the store is remembered, under the folder answered.
    TVyberZdroje ulozene(true);
    // Of the six cases, the first one alone meets this: a folder question answered with the store
    // that has LHC.DB.
    if (p.Vybrano && !p.Soubor && p.Odpoved == sklad.string()) {
      ASSERT_EQ(ulozene.ZdrojeMN().GetCount(), 1);
      EXPECT_EQ(Zdroj(ulozene, 0).ZDROJ_ADR, sklad.string());
      EXPECT_EQ(Zdroj(ulozene, 0).LHC_KOD, 620);
    } else {
      EXPECT_EQ(ulozene.ZdrojeMN().GetCount(), 0);
    }
  }
}

TEST_F(TZdrojeTest, ATableThatCannotBeReadIsReportedAndTheListIsNotStored) {
  const fs::path vadny = Program / "vadny";
  fs::create_directories(vadny);
  // Unlike a folder without LHC.DB, which is passed over in silence, a table that is there but
  // unreadable gives a message. In both cases the list file is not written.
  std::ofstream(vadny / "LHC.DB", std::ios::binary) << "not a table";
  dozizi::test::TScriptedUi ui;
  TVyberZdroje v(true);
  v.ZmenaAdresare(vadny.string());
  v.Vybrat();
  EXPECT_EQ(ui.Messages().size(), 1u);
  EXPECT_FALSE(fs::exists(Program / "ZdrojeAdr.RUD"));
  EXPECT_EQ(v.Vysledek(false), vadny.string()) << "the choice stands";
}

TEST_F(TZdrojeTest, ATenthFolderReplacesTheOldestAndAListedOneIsRefreshed) {
  std::vector<fs::path> slozky;
  // The codes follow the index, 100 for z0 up to 109 for z9, so a code tells which folder an entry
  // came from.
  for (int i = 0; i < 10; ++i) slozky.push_back(ZdrojSLhc("z" + std::to_string(i), 100 + i, "U" + std::to_string(i)));
  for (int i = 0; i < 9; ++i) Vyber(slozky[static_cast<std::size_t>(i)]);
  {
    // Make the fifth entry the oldest, and the first of two equally old ones.
    TVyberZdroje v(true);
    ASSERT_EQ(v.ZdrojeMN().GetCount(), 9);
    // The times become 46000 to 46008, then entries 4 and 6 are both set to 40000. These two tie
    // as the oldest, and the first of them has to give way.
    for (int i = 0; i < 9; ++i) Zdroj(v, i).MDateTime = 46000.0 + i;
    Zdroj(v, 4).MDateTime = 40000.0;
    Zdroj(v, 6).MDateTime = 40000.0;
    // The list is saved directly, because a choice through Vybrat would itself refresh or replace
    // an entry and spoil the prepared times.
    model::UlozDoSouboru(&v.ZdrojeMN(), CestaZdroju().string(), 0);
  }
  Vyber(slozky[9]);
  TVyberZdroje v(true);
  ASSERT_EQ(v.ZdrojeMN().GetCount(), 9);
  // The tenth folder takes over the place of the entry it replaces, so the other entries keep
  // their indexes and the count stays nine.
  EXPECT_EQ(Zdroj(v, 4).ZDROJ_ADR, slozky[9].string());
  EXPECT_EQ(Zdroj(v, 4).LHC_KOD, 109);
  EXPECT_EQ(Zdroj(v, 6).ZDROJ_ADR, slozky[6].string()) << "the later of two equally old entries stays";

  // The same folder in other letters and with blanks around it is the listed entry.
  dozizi::test::WriteTable(Session, slozky[2] / "LHC.DB",
                           {db::TFieldDef{"LHC_KOD", db::TFieldType::Long},
                            db::TFieldDef{"LHC_NAZ", db::TFieldType::Alpha, 30}},
                           1, {{db::TValue{std::int64_t{777}}, db::TValue{std::string("Nový")}}});
  TVyberZdroje w(true);
  // The folder was made as z2 and is typed as Z2 with blanks on both sides. Taken as a different
  // folder, it would push out the oldest entry instead of refreshing this one.
  w.Edit1 = "  " + slozky[2].parent_path().string() + "/Z2 ";
  w.Vybrat();
  TVyberZdroje x(true);
  ASSERT_EQ(x.ZdrojeMN().GetCount(), 9);
  // The code and the name are read from LHC.DB again at each choice, so the rewritten table turns
  // 102 into 777 at the same index.
  EXPECT_EQ(Zdroj(x, 2).LHC_KOD, 777);
  EXPECT_EQ(Zdroj(x, 2).LHC_NAZ, "Nový");
}

TEST_F(TZdrojeTest, RemovingARowChangesTheListOnlyUntilTheNextStoringChoice) {
  const fs::path a = ZdrojSLhc("a", 1, "A");
  const fs::path b = ZdrojSLhc("b", 2, "B");
  Vyber(a);
  Vyber(b);
  // The exact bytes are kept, because a rewritten file could still hold two entries and pass a
  // check of the count.
  const std::string ulozeny = ObsahSouboru(Program / "ZdrojeAdr.RUD");

  TVyberZdroje v(true);
  TStringGridMuj grid;
  // The grid is given the picker's own list and not a copy, so removing a row in the grid shortens
  // v.ZdrojeMN().
  grid.SetObLesMN(&v.ZdrojeMN());
  grid.NastavGrid();
  grid.MnozinuDoGriduAVlastnosti();
  // Row 0 is the heading, so row 1 is the first entry.
  grid.SetLRow(1);
  grid.SmazRadek();   // "Uber řádek" on the first entry
  EXPECT_EQ(v.ZdrojeMN().GetCount(), 1);
  EXPECT_EQ(ObsahSouboru(Program / "ZdrojeAdr.RUD"), ulozeny) << "the file is not touched";
  EXPECT_EQ(TVyberZdroje(true).ZdrojeMN().GetCount(), 2);

  // A choice that stores writes the list as it is in memory, so the removal of a reaches the file
  // together with the refreshed b.
  v.ZmenaAdresare(b.string());
  v.Vybrat();
  TVyberZdroje w(true);
  ASSERT_EQ(w.ZdrojeMN().GetCount(), 1);
  EXPECT_EQ(Zdroj(w, 0).ZDROJ_ADR, b.string());
}

TEST_F(TZdrojeTest, AnswersOfTheButtons) {
  const fs::path a = ZdrojSLhc("a", 1, "A");
  TVyberZdroje v(false);
  v.Aktivace();
  v.ZmenaAdresare(a.string());
  // Leaving the dialog gives the same answer to both kinds of question, although a folder is
  // selected.
  v.Opustit();
  EXPECT_EQ(v.Vysledek(false), "NicSeNevybralo");
  EXPECT_EQ(v.Vysledek(true), "NicSeNevybralo");
  v.Alias();
  EXPECT_EQ(v.Vysledek(false), "ALIAS") << "even with a folder selected";
  v.Aktivace();
  EXPECT_EQ(v.Vysledek(false), "NicSeNevybralo") << "a new showing forgets the earlier choice";
  // The flag is set by hand to reach Vysledek without the checks that Vybrat makes, here a file
  // question in which no file was picked.
  v.vybrano = true;
  EXPECT_EQ(v.Vysledek(true), "") << "a file question without a file";
  v.ZmenaSouboru((a / "LHC.DB").string());
  EXPECT_EQ(v.Vysledek(true), (a / "LHC.DB").string());
  // The same state answers both kinds of question: the picker keeps folder and file side by side,
  // and the argument decides which one is returned.
  EXPECT_EQ(v.Vysledek(false), a.string());
}

TEST_F(TZdrojeTest, AClickOnAnEntryMovesToItsFolderOrSaysItIsMissing) {
  const fs::path a = ZdrojSLhc("a", 1, "A");
  Vyber(a);
  TVyberZdroje v(true);
  // The second entry is made by hand, since a folder that does not exist could not get into the
  // list by choosing it.
  v.ZdrojeMN().SetNovyPrvekVzdy("x");
  Zdroj(v, 1).ZDROJ_ADR = "C:\\neni\\tady";
  v.ZmenaAdresare(Program.Path().string());
  EXPECT_TRUE(v.KlikNaZdroj(0));
  EXPECT_EQ(v.Adresar, a.string());
  EXPECT_EQ(v.Edit1, a.string());
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("neexistuje");
  EXPECT_FALSE(v.KlikNaZdroj(1));
  EXPECT_EQ(v.Adresar, a.string()) << "the folder list stays";
  // The text box takes the missing path even though the click fails, so the user sees which folder
  // was meant.
  EXPECT_EQ(v.Edit1, "C:\\neni\\tady");
}

// A list of recent sources that cannot be stored does not undo the choice: the user reads once which
// file and why, in Czech, with the warning icon. The settings folder the user may not write is tried
// in a child acting as an unprivileged user (root writes there anyway); a folder in the file's place
// refuses root too.
TEST_F(TZdrojeTest, AListThatCannotBeStoredIsToldOnceWithTheFileAndWhyAndTheChoiceStands) {
  const fs::path a = ZdrojSLhc("a", 1, "A");
  const fs::path b = ZdrojSLhc("b", 2, "B");
  const fs::path soubor = Program / "ZdrojeAdr.RUD";
  const std::string zacatek = "Seznam posledních zdrojů dat nelze uložit do souboru \"" + soubor.string() + "\": ";
  // The results go into "data", because the program folder itself loses its write permission below
  // and the child could not create a file there. The subfolder keeps its own permissions.
  const fs::path vysledek = Program / "data" / "vysledek";
  // Two stores chosen one after the other; the answers and what was said go to the file.
  const auto vyber = [&](const fs::path& zapis) {
    // One set of scripted answers spans both pickers, so a warning repeated at the second choice
    // would be counted.
    dozizi::test::TScriptedUi ui;
    std::string odpovedi;
    for (const fs::path& p : {a, b}) {
      TVyberZdroje v(true);
      v.Aktivace();
      v.ZmenaAdresare(p.string());
      v.Vybrat();
      odpovedi += v.Vysledek(false) + "\n";
    }
    ZapisZpravy(zapis, ui);
    // The answers are written apart from the messages, so each can be compared whole.
    std::ofstream(zapis.string() + ".odpovedi") << odpovedi;
  };
  const std::string ocekavane = a.string() + "\n" + b.string() + "\n";

  // The settings folder the user may not write.
  dozizi::test::GiveToUnprivilegedUser(Program.Path());
  if (const std::string proc = dozizi::test::WhyUnprivilegedUserCannotReach({Program.Path()}); !proc.empty())
    GTEST_SKIP() << proc;
  // Creating a file needs write permission on its folder, so taking it away stops the list file
  // from being created while the stores below stay readable.
  fs::permissions(Program.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::vector<int> kody = dozizi::test::RunInProcesses(1, [&](int) {
    // The code 2 marks a failed change of user. It makes the comparison with 0 below fail, so the
    // test cannot pass without having tried the case.
    if (!dozizi::test::ActAsUnprivilegedUser()) return 2;
    vyber(vysledek);
    return 0;
  });
  // Write permission is given back before the first assertion that may end the test, so the folder
  // can be cleaned up. The second half also needs it to create a folder here.
  fs::permissions(Program.Path(), fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(kody, std::vector<int>{0});
  EXPECT_EQ(ObsahSouboru(vysledek.string() + ".odpovedi"), ocekavane);
  auto zpravy = CtiZpravy(vysledek);
  ASSERT_EQ(zpravy.size(), 1u) << "once, not for every choice";
  EXPECT_EQ(zpravy[0].first, dozizi::ui::TMessageKind::Warning);
  EXPECT_EQ(zpravy[0].second, zacatek + "do adresáře \"" + Program.Path().string() +
                                  "\" nelze zapisovat, chybí k tomu oprávnění. Zvolený zdroj dat platí, v seznamu "
                                  "posledních zdrojů se však příště neobjeví.");
  EXPECT_FALSE(fs::exists(soubor));

  // A folder in the file's place.
  fs::create_directory(soubor);
  vyber(vysledek);
  EXPECT_EQ(ObsahSouboru(vysledek.string() + ".odpovedi"), ocekavane);
  zpravy = CtiZpravy(vysledek);
  ASSERT_EQ(zpravy.size(), 1u);
  EXPECT_EQ(zpravy[0].first, dozizi::ui::TMessageKind::Warning);
  // The beginning of the text is compared, as rfind from position 0 finds a match there or
  // nowhere. The reason that follows differs from the one above and is left open.
  EXPECT_EQ(zpravy[0].second.rfind(zacatek, 0), 0u) << zpravy[0].second;
  EXPECT_TRUE(fs::is_directory(soubor));
}

// The list file itself made immutable while its folder stays writable (the settings are saved there in
// the same run): the user reads the file and its own attribute as the reason, not a folder that could
// not be written; the choice stands and the file keeps what it held.
TEST_F(TZdrojeTest, AListFileHeldByItsOwnAttributeIsToldWithThatReasonNotTheFolders) {
  const fs::path a = ZdrojSLhc("a", 1, "A");
  const fs::path b = ZdrojSLhc("b", 2, "B");
  const fs::path soubor = Program / "ZdrojeAdr.RUD";
  // The file must exist before it can carry the attribute, and its content gives the later
  // comparison something to protect.
  Vyber(a);
  ASSERT_TRUE(fs::exists(soubor));
  const std::string obsahPred = ObsahSouboru(soubor.string());
  const dozizi::test::TImmutableFile nemenny(soubor);
  if (!nemenny.Made()) GTEST_SKIP() << "the file system keeps no immutable attribute here";
  dozizi::test::TScriptedUi ui;
  {
    // Saving another file in the same folder proves that the folder accepts writes, which leaves
    // the list file's own attribute as the reason.
    sys::TIniFile ini(Program / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + b.string());
    ini.Save();   // the folder takes files
  }
  TVyberZdroje v(true);
  v.Aktivace();
  v.ZmenaAdresare(b.string());
  v.Vybrat();
  EXPECT_EQ(v.Vysledek(false), b.string());
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.MessageKinds()[0], dozizi::ui::TMessageKind::Warning);
  EXPECT_EQ(ui.Messages()[0], "Seznam posledních zdrojů dat nelze uložit do souboru \"" + soubor.string() +
                                  "\": soubor má atribut „neměnný“ (i), který nedovolí ho přepsat; atribut zruší "
                                  "správce systému (chattr -i). Zvolený zdroj dat platí, v seznamu posledních "
                                  "zdrojů se však příště neobjeví.");
  EXPECT_EQ(ObsahSouboru(soubor.string()), obsahPred);
}

// A folder the user may not read is there: typed into the picker or clicked in the recent list, it is
// said to be unreadable for lack of permission; only a folder that is not there is called missing.
TEST_F(TZdrojeTest, AFolderTheUserMayNotReadIsSaidSoAndNotCalledMissing) {
  const fs::path zamceny = Program / "zamceny";
  // This folder exists, but its parent will refuse entry, so the user cannot even find out whether
  // it is there.
  const fs::path uvnitr = zamceny / "uvnitr";
  fs::create_directories(uvnitr);
  const fs::path vysledek = Program / "vysledek";
  dozizi::test::GiveToUnprivilegedUser(Program.Path());
  if (const std::string proc = dozizi::test::WhyUnprivilegedUserCannotReach({Program.Path()}); !proc.empty())
    GTEST_SKIP() << proc;
  // The permissions are taken away after the folder is handed over and before the child starts,
  // since the child could not prepare this state for itself.
  fs::permissions(zamceny, fs::perms::none);
  const std::vector<int> kody = dozizi::test::RunInProcesses(1, [&](int) {
    if (!dozizi::test::ActAsUnprivilegedUser()) return 2;
    dozizi::test::TScriptedUi ui;
    TVyberZdroje v(false);
    v.Aktivace();
    v.ZmenaAdresare(Program.Path().string());
    int vybrano = 0;
    // Three typed paths are tried in turn and a click on a list entry follows, which gives the
    // four messages expected below in that order.
    for (const fs::path& p : {uvnitr, zamceny, Program / "neni"}) {
      v.Edit1 = p.string();
      vybrano += v.Vybrat() ? 1 : 0;
    }
    v.ZdrojeMN().SetNovyPrvekVzdy("1");
    Zdroj(v, 0).ZDROJ_ADR = uvnitr.string();
    vybrano += v.KlikNaZdroj(0) ? 1 : 0;
    ZapisZpravy(vysledek, ui);
    // The exit code carries the number of accepted choices, so 0 means that all four attempts were
    // refused.
    return vybrano;
  });
  // The permissions are restored before the assertion, so that the temporary folder can be deleted
  // whatever the result.
  fs::permissions(zamceny, fs::perms::owner_all);
  ASSERT_EQ(kody, std::vector<int>{0}) << "nothing is chosen";
  // The message names the folder that refuses access. For the path inside it, this is the locked
  // parent and not the path that was typed.
  const std::string necitelny = "Adresář \"" + zamceny.string() +
                                "\" nelze číst: chybí k tomu oprávnění. Požádejte o oprávnění ke čtení, nebo zvolte "
                                "jiný adresář.";
  using K = dozizi::ui::TMessageKind;
  EXPECT_EQ(CtiZpravy(vysledek), (std::vector<std::pair<K, std::string>>{
                                     {K::Warning, necitelny},
                                     {K::Warning, necitelny},
                                     {K::Warning, "Adresář \"" + (Program / "neni").string() + "\" neexistuje."},
                                     {K::Warning, necitelny}}));
}

// The name typed for a new folder: only one plain name inside the current folder is taken.
struct TNazevCase {
  // The name becomes the end of the test's name, where GoogleTest accepts letters, digits and
  // underscores, so the typed text itself could not serve.
  const char* name;
  std::string Nazev;
};
class TNovyAdresarOdmitnut : public TZdrojeTest, public ::testing::WithParamInterface<TNazevCase> {};

TEST_P(TNovyAdresarOdmitnut, IsRefusedWithAMessageAndNothingIsMade) {
  // The current folder lies two levels down, so a folder wrongly made through ".." or "../x" would
  // still fall inside the program folder and show up in the comparison.
  const fs::path rodic = Program / "a" / "b";
  fs::create_directories(rodic);
  const auto pred = SouboryPod(Program.Path());
  dozizi::test::TScriptedUi ui;
  ui.ExpectText("Zadej název nového adresáře:", GetParam().Nazev).ExpectMessage("nelze použít");
  TVyberZdroje v(false);
  v.ZmenaAdresare(rodic.string());
  EXPECT_FALSE(v.NovyAdresar());
  // The flag marks a folder made in this showing, so a refused name must leave it off.
  EXPECT_FALSE(v.zmacknutNovAdr);
  EXPECT_EQ(v.Adresar, rodic.string());
  EXPECT_EQ(SouboryPod(Program.Path()), pred);
}

INSTANTIATE_TEST_SUITE_P(Picker, TNovyAdresarOdmitnut,
                         ::testing::Values(TNazevCase{"Parent", ".."}, TNazevCase{"ParentWithBlanks", "  ..  "},
                                           TNazevCase{"Dot", "."}, TNazevCase{"Slash", "a/b"},
                                           TNazevCase{"Backslash", "a\\b"}, TNazevCase{"UpAndAway", "../x"},
                                           TNazevCase{"Drive", "C:"}, TNazevCase{"DrivePath", "C:\\data"},
                                           TNazevCase{"Absolute", "/tmp/x"}, TNazevCase{"Empty", "   "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TZdrojeTest, ANewFolderIsMadeInTheCurrentOneAndEntered) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectText("Zadej název nového adresáře:", std::string(" zdroj 2 "));
  TVyberZdroje v(false);
  v.ZmenaAdresare(Program.Path().string());
  EXPECT_TRUE(v.NovyAdresar());
  // The blanks around the name are cut off and the one inside is kept: " zdroj 2 " makes "zdroj
  // 2".
  EXPECT_TRUE(fs::is_directory(Program / "zdroj 2"));
  EXPECT_TRUE(v.zmacknutNovAdr);
  EXPECT_EQ(v.Adresar, (Program / "zdroj 2").string());
  EXPECT_EQ(v.Edit1, (Program / "zdroj 2").string());
  EXPECT_TRUE(ui.AllAnswered());

  dozizi::test::TScriptedUi zruseno;
  zruseno.ExpectText("Zadej název nového adresáře:", std::nullopt);
  // No text stands for a cancelled question: nothing is made and no message is given.
  EXPECT_FALSE(v.NovyAdresar());
}

TEST_F(TZdrojeTest, ANewFolderBecomesADataSourceAtVybrat) {
  // The ZUD folder belongs beside the data folder, not in it. With it already there, founding the
  // source does not ask for one.
  fs::create_directories(Program / "LES" / "ZUD");
  dozizi::test::TScriptedUi ui;
  ui.ExpectText("Zadej název nového adresáře:", std::string("zdroj"));
  TVyberZdroje v(false);
  v.Aktivace();
  v.ZmenaAdresare((Program / "LES").string());
  // At this point there is just an empty folder, made and entered. Vybrat below founds the source
  // in it, which is why ODDELENI.DB is looked for afterwards.
  ASSERT_TRUE(v.NovyAdresar());
  v.Vybrat();
  EXPECT_EQ(v.Vysledek(false), (Program / "LES" / "zdroj").string());
  EXPECT_TRUE(fs::exists(Program / "LES" / "zdroj" / "ODDELENI.DB"));
  // The new source holds an empty LHC.DB: it is listed and stored.
  TVyberZdroje w(true);
  ASSERT_EQ(w.ZdrojeMN().GetCount(), 1);
  EXPECT_EQ(Zdroj(w, 0).ZDROJ_ADR, (Program / "LES" / "zdroj").string());
}

TEST_F(TZdrojeTest, ANewSourceWithoutOddeleniAsksNothingAndTheStoreOpensIt) {
  const fs::path data = Program / "LES" / "novy";
  fs::create_directories(data);
  fs::create_directories(Program / "LES" / "ZUD");
  {
    dozizi::test::TScriptedUi ui;   // any question fails the test
    EXPECT_TRUE(ZalozNovyZdroj(data.string()));
  }
  EXPECT_TRUE(fs::exists(data / "ODDELENI.DB"));
  EXPECT_TRUE(fs::exists(data / "LHC.DB"));
  dozizi::test::TScriptedUi ui;
  stores::vuz::TOvr98 modul(Session, stores::TRezimOtevreni::Cteni, data.string());
  // Both sides go through FindNoCase, so a difference in letter case between the two paths does
  // not matter.
  EXPECT_EQ(sys::FindNoCase(modul.AdresarZdroje()), sys::FindNoCase(data));
}

TEST_F(TZdrojeTest, AnExistingSourceIsKeptOnNoAndRemadeOnYes) {
  const fs::path data = Program / "LES" / "stary";
  fs::create_directories(data);
  fs::create_directories(Program / "LES" / "ZUD");
  // The name is in small letters on purpose: the old table has to be recognised whatever the case
  // of its name.
  std::ofstream(data / "oddeleni.db", std::ios::binary) << "old table";
  std::ofstream(data / "jine.txt") << "kept";
  const auto pred = SouboryPod(Program.Path());
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("Mám je přepsat ?", ui::TAnswer::No);
    EXPECT_FALSE(ZalozNovyZdroj(data.string()));
    // The snapshot covers the whole program folder by names and sizes, and the line below adds the
    // bytes of the old table.
    EXPECT_EQ(SouboryPod(Program.Path()), pred);
    EXPECT_EQ(ObsahSouboru(data / "oddeleni.db"), "old table");
  }
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("už obsahuje .DB soubory.", ui::TAnswer::Yes);
    EXPECT_TRUE(ZalozNovyZdroj(data.string()));
  }
  // The new table may be spelled in other letters than the old one, so it is looked up without
  // regard to case.
  EXPECT_NE(ObsahSouboru(sys::FindNoCase(data / "ODDELENI.DB")), "old table");
  EXPECT_EQ(ObsahSouboru(data / "jine.txt"), "kept");
  dozizi::test::TScriptedUi ui;
  stores::vuz::TOvr98 modul(Session, stores::TRezimOtevreni::Cteni, data.string());
  EXPECT_TRUE(fs::exists(sys::FindNoCase(data / "ODDELENI.DB")));
}

TEST_F(TZdrojeTest, AMissingZudFolderIsAskedForAndCopiedFrom) {
  const fs::path data = Program / "LES" / "novy";
  fs::create_directories(data);
  const fs::path vzor = Program / "vzorZUD";
  fs::create_directories(vzor);
  std::ofstream(vzor / "ZUD.INI") << "[ObecneParametry]\n";
  dozizi::test::TScriptedUi ui;
  // There is no LES/ZUD here, which is what leads to the question. The answer names a folder to
  // copy from, and its files end up in LES/ZUD beside the new source.
  ui.ExpectSource("U nově založeného zdroje chybí adresář ZUD. Vyhledej ZUD", vzor.string());
  EXPECT_TRUE(ZalozNovyZdroj(data.string()));
  ASSERT_EQ(ui.SourceQuestions().size(), 1u);
  const ui::TSourceQuestion& q = ui.SourceQuestions()[0];
  EXPECT_EQ(q.Mask, "*.*");
  EXPECT_FALSE(q.RecentGrid);
  EXPECT_FALSE(q.AliasButton);
  EXPECT_FALSE(q.NewFolderButton);
  EXPECT_EQ(q.Start, (Program / "PRAZDDATA" / "ZUD").string());
  EXPECT_EQ(ObsahSouboru(Program / "LES" / "ZUD" / "ZUD.INI"), "[ObecneParametry]\n");

  // Left without a choice: the ZUD folder is still made, with the store's own tables.
  const fs::path jiny = Program / "JINY" / "novy";
  fs::create_directories(jiny);
  dozizi::test::TScriptedUi ui2;
  ui2.ExpectSource("Vyhledej ZUD", "NicSeNevybralo");
  EXPECT_TRUE(ZalozNovyZdroj(jiny.string()));
  EXPECT_TRUE(fs::is_directory(Program / "JINY" / "ZUD"));
}

// The four questions ask the seam's data-source question with their options.
TEST_F(TZdrojeTest, TheFourQuestionsAskWithTheirOptions) {
  dozizi::test::TScriptedUi ui;
  // The answers are used up in the order of the calls below, and q[i] further down is the question
  // of the i-th call.
  ui.ExpectSource("Data", "/x")
      .ExpectSource("Hledej", "ALIAS")
      .ExpectSource("Soubor", "/x/a.ini")
      .ExpectSource("Soubor bez", "")
      .ExpectSource("Bez", "NicSeNevybralo")
      .ExpectSourceFiles("Soubory", {"/x/1.01V", "/x/1.03V"});
  EXPECT_EQ(VyberAdresarDat(true, "/start", "Data", TUkazstGrmZdr::ukazZdroje), "/x");
  EXPECT_EQ(VyhledejAdresar(false, "/s", "Hledej", TUkazstGrmZdr::neukazZdroje, true, "*.db"), "ALIAS");
  EXPECT_EQ(VyhledejSoubor("/s", "Soubor", "*.ini", TUkazstGrmZdr::ukazZdroje), "/x/a.ini");
  EXPECT_EQ(VyhledejSoubor("/s", "Soubor bez", "*.ini", TUkazstGrmZdr::neukazZdroje), "");
  // The call before this one turned loading off for its own question. Left off, the switch would
  // give later pickers an empty list.
  EXPECT_TRUE(NacitatZdroje()) << "VyhledejSoubor turns the switch back on";
  EXPECT_EQ(VyhledejAdresarBezTlacitek("/s", "Bez", "*.*", TUkazstGrmZdr::ukazZdroje), "NicSeNevybralo");
  EXPECT_EQ(VyhledejSoubory("/s", "Soubory", "*.*v"), (std::vector<std::string>{"/x/1.01V", "/x/1.03V"}));

  const auto& q = ui.SourceQuestions();
  ASSERT_EQ(q.size(), 6u);
  // The call passes no mask, so "*.DB" comes from VyberAdresarDat itself; its first argument true
  // shows as the button for a new folder.
  EXPECT_EQ(q[0].Mask, "*.DB");
  EXPECT_EQ(q[0].Start, "/start");
  EXPECT_TRUE(q[0].NewFolderButton);
  EXPECT_FALSE(q[0].AliasButton);
  EXPECT_FALSE(q[0].Soubor);
  EXPECT_TRUE(q[0].RecentGrid);
  EXPECT_TRUE(q[1].AliasButton);
  EXPECT_FALSE(q[1].RecentGrid);
  EXPECT_TRUE(q[1].LoadRecent) << "VyhledejAdresar loads the list even without the grid";
  EXPECT_TRUE(q[2].Soubor);
  EXPECT_TRUE(q[2].LoadRecent);
  EXPECT_EQ(q[2].Mask, "*.ini");
  EXPECT_FALSE(q[2].AliasButton);
  EXPECT_FALSE(q[2].NewFolderButton);
  EXPECT_FALSE(q[3].LoadRecent) << "VyhledejSoubor without the grid starts from an empty list";
  EXPECT_FALSE(q[4].Soubor);
  EXPECT_FALSE(q[4].AliasButton);
  EXPECT_FALSE(q[4].NewFolderButton);
  EXPECT_TRUE(q[5].Soubor);
  EXPECT_TRUE(q[5].MultiSelect);
  EXPECT_EQ(q[5].Mask, "*.*v");
  EXPECT_FALSE(q[5].NewFolderButton);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(q[static_cast<std::size_t>(i)].MultiSelect);
}

// Without an installed picker the plain folder and file questions answer.
class TProstyDotaz final : public ui::TUserInteraction {
 public:
  void ShowMessage(const std::string&, ui::TMessageKind, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  ui::TAnswer AskYesNoAll(const std::string&, const std::string&, bool) override { return ui::TAnswer::No; }
  std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  // Each folder or file question is logged with its arguments, so the test can check what was
  // asked and in which order, besides the answer.
  std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& start) override {
    Otazky.push_back("folder " + caption + " " + start);
    return Slozka;
  }
  std::optional<std::string> ChooseFile(const std::string& caption, const std::string& start,
                                        const std::vector<ui::TFileFilter>& filters, bool save) override {
    // The first filter's pattern is logged, and " save" is added for a question about saving. A
    // question for "Tabulka" in /s with "*.db" gives "file Tabulka /s *.db".
    Otazky.push_back("file " + caption + " " + start + " " + (filters.empty() ? "" : filters[0].Pattern) +
                     (save ? " save" : ""));
    return std::nullopt;
  }
  std::optional<ui::TLoginAnswer> AskLogin(const std::string&, const std::string&) override { return std::nullopt; }
  void ShowStatus(const std::string&) override {}
  void ProcessEvents() override {}
  std::vector<std::string> Otazky;
  // The folder given as the answer; the test empties it to act out a user who cancels.
  std::optional<std::string> Slozka = "/data/zdroj";
};

TEST_F(TZdrojeTest, WithoutAPickerThePlainQuestionsAnswer) {
  TProstyDotaz prosty;
  ui::Install(&prosty);
  EXPECT_EQ(VyberAdresarDat(false, "/s", "Vyhledej adresář dat taxu.", TUkazstGrmZdr::ukazZdroje), "/data/zdroj");
  // The plain question returns no file, and the caller gets the same "NicSeNevybralo" that a
  // cancelled picker gives.
  EXPECT_EQ(VyhledejSoubor("/s", "Tabulka", "*.db", TUkazstGrmZdr::neukazZdroje), "NicSeNevybralo");
  prosty.Slozka.reset();
  EXPECT_EQ(VyhledejAdresar(false, "/s", "Obecné", TUkazstGrmZdr::ukazZdroje, true, "*.*"), "NicSeNevybralo");
  EXPECT_TRUE(VyhledejSoubory("/s", "Věty", "*.*v").empty());
  // From here on the picker answers in place of the plain questions, although prosty is still
  // installed.
  ui::InstallSourcePicker([](const ui::TSourceQuestion& q) {
    if (q.MultiSelect) return std::vector<std::string>{"/a.01V", "/a.03V"};
    return std::vector<std::string>{"picked " + q.Caption};
  });
  EXPECT_EQ(VyhledejAdresar(false, "/s", "Obecné", TUkazstGrmZdr::ukazZdroje, true, "*.*"), "picked Obecné");
  EXPECT_EQ(VyhledejSoubory("/s", "Věty", "*.*v"), (std::vector<std::string>{"/a.01V", "/a.03V"}));
  // For several files, the single answer "NicSeNevybralo" has to turn into an empty list and must
  // not be passed on as a file name.
  ui::InstallSourcePicker([](const ui::TSourceQuestion&) { return std::vector<std::string>{"NicSeNevybralo"}; });
  EXPECT_TRUE(VyhledejSoubory("/s", "Věty", "*.*v").empty()) << "left without choosing";
  // Both are taken out before the end of the test: prosty is a local object installed by its
  // address, which would otherwise be left pointing to nothing.
  ui::InstallSourcePicker({});
  ui::Install(nullptr);
  // Four entries for seven questions: the three asked after a picker was installed did not reach
  // the plain ones.
  EXPECT_EQ(prosty.Otazky, (std::vector<std::string>{"folder Vyhledej adresář dat taxu. /s", "file Tabulka /s *.db",
                                                     "folder Obecné /s", "file Věty /s *.*v"}));
}

TEST_F(TZdrojeTest, TheStartFolderIsTakenWhenItExistsElseHome) {
  EXPECT_EQ(PocatecniAdresar(Program.Path().string()), Program.Path().string());
  // A start folder that does not exist must not come back as the answer, since the picker would
  // open on a path it cannot list.
  EXPECT_NE(PocatecniAdresar("C:\\neni"), "C:\\neni");
  const auto koreny = KorenyDisku();
  ASSERT_FALSE(koreny.empty());
  EXPECT_EQ(koreny[0], "/");
}

}  // namespace
}  // namespace dozizi::rowview::test
