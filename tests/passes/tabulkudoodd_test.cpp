// The table-to-model filler: the prescription read and normalised, its check against the model and the
// table, the constants pass and the fill from every row (sums over rows, levels without identifying
// lines), and the non-forest elements created for rows the compartment lacks.
#include "passes/tabulkudoodd.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/plotlimits.h"
#include "framework/textroutines.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "model/levels/vymenatext_testutil.h"
#include "model/lesnimnozina.h"
#include "model/levels/urovne.h"
#include "stores/store.h"
#include "support/generatedstore.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::plnic_test {

using model::test::PridejSkupinu;
using model::test::TStrom;

// Each test writes a prescription to an INI file and takes it through the same order of calls:
// nactiZIniFile, UpravPredpisNaplneniPolozek, then TabHodnot and LOdd set, JeVsechnoVPoradku, and
// only then the fill. Most rows are built in memory; the tests that create non-forest elements
// from rows read a real table.
class Plnic : public model::test::TUrovneTest {
 protected:
  // A prescription with the given lines of the filled-property and value-source sections.
  TTabulkuDoOdd Plnic1(const std::vector<std::string>& plnene, const std::vector<std::string>& naplneni) {
    // The name is the same for each call and opening the stream empties the file, so a test with
    // several prescriptions must have read one before it writes the next.
    const std::filesystem::path ini = FProgram / "P0110NAC.INI";
    std::ofstream f(ini);
    // The fixed sections tell how a row finds its element. PSK and BZL are both compared with the
    // column SKUPINA, so one column names either a stand group or a non-forest element. Storeys
    // and the levels under them, other land and other areas have no identifying line here, and
    // some tests rely on that.
    f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
         "5=BEZLESI=BZL\r\n"
         "[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n4=PSK=SKUPINA\r\n"
         "5=BZL=SKUPINA\r\n"
         "[plnenePolozkyVObjektech_P0110_skupina]\r\n";
    // Line i of this section goes with line i of the next one, so the two lists must be given in
    // the same order. The keys k0, k1 and so on just keep the lines apart.
    for (std::size_t i = 0; i < plnene.size(); ++i) f << "k" << i << "=" << plnene[i] << "\r\n";
    f << "[naplneniPolozek_P0110_skupina]\r\n";
    for (std::size_t i = 0; i < naplneni.size(); ++i) f << "k" << i << "=" << naplneni[i] << "\r\n";
    f.close();
    // Only the path and the section names are set here; the file itself is read when the test
    // calls nactiZIniFile.
    TTabulkuDoOdd t;
    t.cestaNaIniFile = ini.string();
    t.PolozkyVyberuSection = "PolozkyVyberu_P0110_skupina";
    t.podminkypolozekVyberuSection = "podminkypolozekVyberu_P0110_skupina";
    t.plnenePolozkyVObjektechSection = "plnenePolozkyVObjektech_P0110_skupina";
    t.naplneniPolozekSection = "naplneniPolozek_P0110_skupina";
    return t;
  }
  // The prescription's lines checked and the whole table of one row filled into the compartment.
  void NaplnRadkem(const std::string& plnena, const std::string& naplneni, std::vector<std::string> radek,
                   model::TOddeleni* odd) {
    TTabulkuDoOdd t = Plnic1({plnena}, {naplneni});
    test::TScriptedUi ui;
    // An ASSERT in a helper leaves the helper only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(t.nactiZIniFile());
    ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
    TRadkyTabulky r = Radky({std::move(radek)});
    // The filler keeps a pointer to the rows, so they have to live until the fill is done.
    t.TabHodnot = &r;
    t.LOdd = odd;
    ASSERT_TRUE(t.JeVsechnoVPoradku());
    // Only the pass over the rows runs here: no constants are set and no elements are created, so
    // the compartment must already hold whatever is to be filled.
    t.NaplnZCeleTabulky();
  }
  // Each row gives its six values in the order of these columns. No rows at all will do for the
  // checks, which need just the column names.
  static TRadkyTabulky Radky(const std::vector<std::vector<std::string>>& radky) {
    TRadkyTabulky r;
    r.Sloupce = {"ODDELENI", "DILEC", "POROST", "SKUPINA", "PLOCHA", "CISLO"};
    r.Radky = radky;
    // Set by hand, because no table is opened behind these rows.
    r.Otevrena = true;
    return r;
  }
  test::TTestFolder FProgram;
};

// The right side of a prescription line as it is written, and the method and value it has to be
// split into.
struct TZdrojHodnoty {
  const char* Radek;
  const char* Metoda;
  const char* Hodnota;
};

// The text before the colon is the method and the rest the value, both in upper case and without
// blanks, inside them too: "sum : plo cha" gives SUM and PLOCHA. A line without a colon means
// TAB_FIELD. Constants are put in upper case as well, so "ano" becomes "ANO".
TEST_F(Plnic, ValueSourcesAreNormalised) {
  const TZdrojHodnoty pripady[] = {{"tab_field: plocha", "TAB_FIELD", "PLOCHA"},
                                   {"CONST: ano", "CONST", "ANO"},
                                   {"PLOCHA", "TAB_FIELD", "PLOCHA"},
                                   {"sum : plo cha", "SUM", "PLOCHA"}};
  std::vector<std::string> plnene, naplneni;
  for (const auto& p : pripady) {
    // All four lines fill the same property, so the results can be told apart by their position
    // only.
    plnene.push_back("POROSTNISKUPINA=PSK_TEXT");
    naplneni.push_back(std::string("PSK_TEXT=") + p.Radek);
  }
  TTabulkuDoOdd t = Plnic1(plnene, naplneni);
  test::TScriptedUi ui;
  ASSERT_TRUE(t.nactiZIniFile());
  ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
  for (std::size_t i = 0; i < std::size(pripady); ++i) {
    SCOPED_TRACE(pripady[i].Radek);
    // The method and the value end up in two lists that run side by side, each in the Pravy of its
    // line.
    EXPECT_EQ(t.FPredpisZpusobuNaplneniPolozek[i].Pravy, pripady[i].Metoda);
    EXPECT_EQ(t.FPredpisnaplneniPolozek[i].Pravy, pripady[i].Hodnota);
  }
}

TEST_F(Plnic, InvalidMethodAndBadLinesAreRefused) {
  {
    // An unknown method is refused while the lines are being normalised, before any table has been
    // set.
    TTabulkuDoOdd t = Plnic1({"POROSTNISKUPINA=PSK_TEXT"}, {"PSK_TEXT=KONST: 1"});
    test::TScriptedUi ui;
    ui.ExpectMessage("před dvojtečkou nesmyslný údaj \"KONST\". Může být jen TAB_FIELD,CONST,SUM.");
    ASSERT_TRUE(t.nactiZIniFile());
    EXPECT_FALSE(t.UpravPredpisNaplneniPolozek());
  }
  {
    // SKUPINA is a column of the table and not a level of the model. Reading and normalising let
    // it through; the check against the model is what refuses it.
    TTabulkuDoOdd t = Plnic1({"SKUPINA=PSK_TEXT"}, {"PSK_TEXT=CONST:1"});
    test::TScriptedUi ui;
    ui.ExpectMessage("chybně levá strana \"SKUPINA\"");
    ASSERT_TRUE(t.nactiZIniFile());
    ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
    TRadkyTabulky r = Radky({});
    t.TabHodnot = &r;
    EXPECT_FALSE(t.JeVsechnoVPoradku());
  }
  {
    // VYMERA has no method, so it counts as a column name, and the check does not find it among
    // the table's columns.
    TTabulkuDoOdd t = Plnic1({"POROSTNISKUPINA=PSK_P"}, {"PSK_P=VYMERA"});
    test::TScriptedUi ui;
    ui.ExpectMessage("je polozka VYMERA, která není v tabulce");
    ASSERT_TRUE(t.nactiZIniFile());
    ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
    TRadkyTabulky r = Radky({});
    t.TabHodnot = &r;
    EXPECT_FALSE(t.JeVsechnoVPoradku());
  }
  {
    // A line changed after a check that passed is checked anew, its level and its property.
    TTabulkuDoOdd t = Plnic1({"POROSTNISKUPINA=PSK_P"}, {"PSK_P=SUM:PLOCHA"});
    test::TScriptedUi ui;
    ASSERT_TRUE(t.nactiZIniFile());
    ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
    TRadkyTabulky r = Radky({});
    t.TabHodnot = &r;
    ASSERT_TRUE(t.JeVsechnoVPoradku());
    // The lists are open to change from outside, so the check may not lean on an earlier verdict.
    // The table stays the same through all four checks, which leaves the changed line as the only
    // reason for each result.
    t.FPredpisplnenePolozkyVObjektech[0].Pravy = "NICTAKOVEHO";
    ui.ExpectMessage("je polozka \"NICTAKOVEHO\", která není žádnou lesnicku vlastostí prvku POROSTNISKUPINA");
    EXPECT_FALSE(t.JeVsechnoVPoradku());
    t.FPredpisplnenePolozkyVObjektech[0] = {"SKUPINA", "PSK_P"};
    ui.ExpectMessage("chybně levá strana \"SKUPINA\"");
    EXPECT_FALSE(t.JeVsechnoVPoradku());
    // With the first line back in place the check passes again, so a refusal leaves nothing
    // behind.
    t.FPredpisplnenePolozkyVObjektech[0] = {"POROSTNISKUPINA", "PSK_P"};
    EXPECT_TRUE(t.JeVsechnoVPoradku());
  }
}

TEST_F(Plnic, ConstantsThenRowsSumOverRowsOfOneIdentification) {
  TStrom t0;
  model::TPorostniSkupina* a = PridejSkupinu(*t0.por, "1a");
  model::TPorostniSkupina* b = PridejSkupinu(*t0.por, "2b");
  // A value of its own beforehand, so that the constant has something to overwrite.
  a->SetPropertyStringByName("PSK_TEXT", "x");
  TTabulkuDoOdd t = Plnic1({"POROSTNISKUPINA=PSK_P", "POROSTNISKUPINA=PSK_TEXT"}, {"PSK_P=SUM:PLOCHA", "PSK_TEXT=CONST: ano"});
  test::TScriptedUi ui;
  ASSERT_TRUE(t.nactiZIniFile());
  ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
  // The first two rows name the same stand group and add up, 1.25 + 2.5 = 3.75. The fourth has the
  // same marks but lies in compartment 2; were it counted, the sum would be 12.75.
  TRadkyTabulky r = Radky({{"1", "a", "1", "1a", "1.25", "1"}, {"1", "a", "1", "1a", "2.5", "2"},
                           {"1", "a", "1", "2b", "0.5", "3"}, {"2", "a", "1", "1a", "9", "4"}});
  t.TabHodnot = &r;
  t.LOdd = t0.odd;
  ASSERT_TRUE(t.JeVsechnoVPoradku());
  // The constants go in a pass of their own, before the rows. The empty marks with nacOddeleni
  // take the whole compartment.
  t.napln(TZpusobNaplneni::Konstantou, TKolikNacist::nacOddeleni, {}, {}, {});
  EXPECT_EQ(a->GetPropertyStringByName("PSK_TEXT"), "ANO");
  t.NaplnZCeleTabulky();
  // The property's text may carry either decimal separator, so it is read by a routine that takes
  // both.
  EXPECT_DOUBLE_EQ(framework::StrToFloatAnySep(a->GetPropertyStringByName("PSK_P")), 3.75);
  EXPECT_DOUBLE_EQ(framework::StrToFloatAnySep(b->GetPropertyStringByName("PSK_P")), 0.5);
}

TEST_F(Plnic, LevelWithoutIdentifyingLinesFillsEveryElementUnderAMatchingParent) {
  TStrom t0;
  model::TPorostniSkupina* s = PridejSkupinu(*t0.por, "1a");
  model::TEtaz* e1 = model::test::PridejEtaz(*s, "1");
  model::TEtaz* e2 = model::test::PridejEtaz(*s, "2");
  // This storey has the mark "1" just as e1 has; only its group, 2b, sets it apart from the row's
  // 1a.
  model::TEtaz* jina = model::test::PridejEtaz(*PridejSkupinu(*t0.por, "2b"), "1");
  // ETAZ has no identifying line: both storeys of the group the row names take the value.
  ASSERT_NO_FATAL_FAILURE(NaplnRadkem("ETAZ=VEK", "VEK=CISLO", {"1", "a", "1", "1a", "1", "7"}, t0.odd));
  EXPECT_EQ(e1->GetPropertyStringByName("VEK"), "7");
  EXPECT_EQ(e2->GetPropertyStringByName("VEK"), "7");
  // The row names another group, so the age here still reads "0", as in a storey nothing has
  // filled.
  EXPECT_EQ(jina->GetPropertyStringByName("VEK"), "0");
}

// A level below the stand group filled on its own (no line fills the levels above it): the walk goes
// down through the levels with nothing to fill to reach it, under the group the row names only.
TEST_F(Plnic, LevelBelowGroupsIsReachedThroughLevelsWithNothingToFill) {
  struct TPripad {
    const char* Plneny;   // LEVEL=PROPERTY
    const char* Vlastnost;
    int Uroven;   // 0 storey, 1 species, 2 damage
  };
  // The three cases go one level deeper each time: for POSKOZENI the walk must pass the storey and
  // the species, and neither has anything to fill.
  const TPripad pripady[] = {{"ETAZ=VEK", "VEK", 0}, {"DREVINA=VYSKA", "VYSKA", 1}, {"POSKOZENI=POSKOZ_R", "POSKOZ_R", 2}};
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Plneny);
    TStrom t0;
    // The first index is the group, 0 for 1a and 1 for 2b; the second is the level, in the order
    // of Uroven.
    framework::TOwnerEntity* prvky[2][3] = {};
    const char* const skupiny[] = {"1a", "2b"};
    for (int s = 0; s < 2; ++s) {
      model::TEtaz* e = model::test::PridejEtaz(*PridejSkupinu(*t0.por, skupiny[s]), "1");
      model::TDrevina* d = model::test::PridejDrevinu(*e, "SM");
      auto* q = new model::TPoskozeni();
      d->GetPoskozeniMN()->AddElement(q);
      prvky[s][0] = e;
      prvky[s][1] = d;
      prvky[s][2] = q;
    }
    // The row names the second group, so a walk that always took the first one would fill the
    // wrong element.
    ASSERT_NO_FATAL_FAILURE(NaplnRadkem(c.Plneny, std::string(c.Vlastnost) + "=CISLO", {"1", "a", "1", "2b", "1", "7"}, t0.odd));
    EXPECT_EQ(prvky[1][c.Uroven]->GetPropertyStringByName(c.Vlastnost), "7");
    EXPECT_EQ(prvky[0][c.Uroven]->GetPropertyStringByName(c.Vlastnost), "0");
  }
}

// Each non-forest level filled on its own reaches its own elements only, the other two kept as they were.
TEST_F(Plnic, EachNonForestLevelFillsItsOwnElementsOnly) {
  struct TPripad {
    const char* Plneny;
    int Kdo;   // 0 other land, 1 other areas
  };
  // The property filled is the element's own number, so a value that went to the wrong level would
  // replace 120, 501 or 901 with 7.
  const TPripad pripady[] = {{"JINYPOZEMEK=JP", 0}, {"OSTATNI=OST", 1}};
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Plneny);
    TStrom t0;
    auto* b = new model::TBezlesi();
    t0.por->GetBezlesiMN()->AddElement(b);
    b->SetBZL(120);
    auto* j = new model::TJinyPozemek();
    t0.por->GetJinyPozemekMN()->AddElement(j);
    j->SetJP(501);
    auto* o = new model::TOstatni();
    t0.por->GetOstatniMN()->AddElement(o);
    o->SetOST(901);
    // Takes what follows the equals sign: "JINYPOZEMEK=JP" gives "JP".
    const std::string vlastnost = std::string(c.Plneny).substr(std::string(c.Plneny).find('=') + 1);
    // The row's 1a matches none of the three elements. JP and OST are filled all the same, because
    // their levels have no identifying line and the stand above them matches.
    ASSERT_NO_FATAL_FAILURE(NaplnRadkem(c.Plneny, vlastnost + "=CISLO", {"1", "a", "1", "1a", "1", "7"}, t0.odd));
    EXPECT_EQ(b->GetBZL(), 120);
    EXPECT_EQ(j->GetJP(), c.Kdo == 0 ? 7 : 501);
    EXPECT_EQ(o->GetOST(), c.Kdo == 1 ? 7 : 901);
  }
}

TEST_F(Plnic, NonForestRowCreatesItsElementAndMissingStandAndSubcompartment) {
  TStrom t0;
  PridejSkupinu(*t0.por, "1a");
  const std::filesystem::path dbf = FProgram / "P0110.DBF";
  {
    // The block closes the table and ends its session before the rows are read through the path.
    db::TSession s;
    std::vector<db::TFieldDef> pole = {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                                       {"POROST", db::TFieldType::Alpha, 5},  {"SKUPINA", db::TFieldType::Alpha, 5},
                                       {"PLOCHA", db::TFieldType::Alpha, 10}, {"CISLO", db::TFieldType::Alpha, 5}};
    db::TTable tb(s);
    tb.SetTableName(dbf.string());
    tb.FieldDefs = pole;
    tb.CreateTable();
    tb.Open();
    const auto radek = [&](std::vector<std::string> v) {
      tb.Append();
      tb.Fields(0).SetAsInteger(std::stoi(v[0]));
      for (int i = 1; i < 6; ++i) tb.Fields(i).SetAsString(v[static_cast<std::size_t>(i)]);
      tb.Post();
    };
    // The first row names the group the stand already has, the second a new element in that same
    // stand, and the third an element whose subcompartment c and stand 2 do not exist yet.
    radek({"1", "a", "1", "1a", "1", "1"});
    radek({"1", "a", "1", "120", "0.5", "2"});
    radek({"1", "c", "2", "130", "0.2", "3"});
    tb.Close();
  }
  // The plot-number ranges at their defaults (100, 500, 900).
  common::SetPlotLimitsFolder(FProgram.Path().string());
  common::NactiMezeKodu();
  TTabulkuDoOdd t = Plnic1({"BEZLESI=BZL_VYUZ"}, {"BZL_VYUZ=CISLO"});
  test::TScriptedUi ui;
  ASSERT_TRUE(t.nactiZIniFile());
  ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
  TRadkyTabulky r = NactiRadkyOddeleni(dbf.string(), 1, {}, {}, {}, TKolikNacist::nacOddeleni);
  t.TabHodnot = &r;
  // Creating the elements reads the table again through this path, so the rows in TabHodnot are
  // not enough for it.
  t.cestaNaTabulku = dbf.string();
  t.LOdd = t0.odd;
  ASSERT_TRUE(t.JeVsechnoVPoradku());
  t.vytvorVOddBezlesiJineOstatni(TKolikNacist::nacOddeleni);
  // One element and not two: the row with 1a is no non-forest row and creates nothing here.
  ASSERT_EQ(t0.por->GetBezlesiMN()->GetCount(), 1);
  EXPECT_EQ(t0.por->GetBezlesiMN()->Get(0)->GetPropertyIntByName("BZL"), 120);
  model::TDilec* c = t0.odd->DilecJmenem("c");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->GetPorostMN()->GetCount(), 1);
  auto* p2 = static_cast<model::TPorost*>(c->GetPorostMN()->Get(0));
  EXPECT_EQ(p2->GetPOR(), "2");
  ASSERT_EQ(p2->GetBezlesiMN()->GetCount(), 1);
  EXPECT_EQ(p2->GetBezlesiMN()->Get(0)->GetPropertyIntByName("BZL"), 130);
  // Then the rows fill them.
  t.napln(TZpusobNaplneni::Konstantou, TKolikNacist::nacOddeleni, {}, {}, {});
  // The created elements hold just their numbers until this pass; the value "3" below is the CISLO
  // of the row with 130.
  t.NaplnZCeleTabulky();
  EXPECT_EQ(p2->GetBezlesiMN()->Get(0)->GetPropertyStringByName("BZL_VYUZ"), "3");
  // The limits are kept outside the fixture, so they are put back for the tests that follow.
  common::ResetPlotLimits();
}


// The non-forest land of a table whose rows cannot be read is not passed over: the load is refused
// naming the table, the compartment and the level, nothing is created, and the rows the load filled
// from are its own again.
TEST_F(Plnic, NonForestRowsThatCannotBeReadRefuseTheLoadNamingTableAndCompartment) {
  TStrom t0;
  PridejSkupinu(*t0.por, "1a");
  // The folder GIS is not created in this test, so the path leads to no table.
  const std::filesystem::path chybi = FProgram / "GIS" / "P0110.DBF";
  common::SetPlotLimitsFolder(FProgram.Path().string());
  common::NactiMezeKodu();
  TTabulkuDoOdd t = Plnic1({"BEZLESI=BZL_VYUZ"}, {"BZL_VYUZ=CISLO"});
  test::TScriptedUi ui;
  ASSERT_TRUE(t.nactiZIniFile());
  ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
  TRadkyTabulky r = Radky({{"1", "a", "1", "120", "0.5", "2"}});
  t.TabHodnot = &r;
  t.cestaNaTabulku = chybi.string();
  t.LOdd = t0.odd;
  // The check looks at the rows in memory and passes; the path first matters in the next step.
  ASSERT_TRUE(t.JeVsechnoVPoradku());
  try {
    t.vytvorVOddBezlesiJineOstatni(TKolikNacist::nacOddeleni);
    // Reached only if nothing was thrown, which must count as a failure.
    ADD_FAILURE() << "the load went on";
  } catch (const stores::EChybaZdroje& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(chybi.string()), std::string::npos) << text;
    EXPECT_NE(text.find("oddělení 1"), std::string::npos) << text;
    EXPECT_NE(text.find("BEZLESI"), std::string::npos) << text;
  }
  EXPECT_EQ(t0.por->GetBezlesiMN()->GetCount(), 0);
  EXPECT_EQ(t0.odd->GetDilecMN()->GetCount(), 1);
  // The creating step works with rows of its own, and the pointer has to come back even when it
  // ends with an exception.
  EXPECT_EQ(t.TabHodnot, &r);
  common::ResetPlotLimits();
}

// The fill of whole generated compartments from a table whose keys come in the forms a GIS writes:
// DILEC in upper case or padded, POROST padded, SKUPINA with a trailing blank, rows twice, rows of a
// stand and a subcompartment the compartment lacks, a row with a blank DILEC, new non-forest areas;
// the table is named in another case than its file. Every area afterwards, and the elements created,
// are those listed.
TEST_F(Plnic, GeneratedCompartmentsTakeTheirAreasFromRowsOfEveryKeyForm) {
  const std::filesystem::path gis = FProgram / "GIS";
  std::filesystem::create_directories(gis);
  {
    db::TSession s;
    db::TTable tb(s);
    tb.SetTableName((gis / "P0110.DBF").string());
    tb.FieldDefs = {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                    {"POROST", db::TFieldType::Alpha, 5},  {"SKUPINA", db::TFieldType::Alpha, 5},
                    {"PLOCHA", db::TFieldType::Number, 10}, {"CISLO", db::TFieldType::Long, 0}};
    tb.CreateTable();
    tb.Open();
    int cislo = 0;
    const auto radek = [&](int odd, const std::string& dil, const std::string& por, const std::string& sk, double p) {
      tb.Append();
      tb.FieldByName("ODDELENI").SetAsInteger(odd);
      tb.FieldByName("DILEC").SetAsString(dil);
      tb.FieldByName("POROST").SetAsString(por);
      tb.FieldByName("SKUPINA").SetAsString(sk);
      tb.FieldByName("PLOCHA").SetAsFloat(p);
      tb.FieldByName("CISLO").SetAsInteger(++cislo);
      tb.Post();
    };
    // Written in reverse, so that the read must order them.
    for (int s = 11; s >= 0; --s) {
      const int odd = 1 + s / 6;
      // Three forms of the same mark, "A", " a" and "a", which all have to find subcompartment a.
      const std::string dil = s % 3 == 0 ? "A" : s % 3 == 1 ? " a" : "a";
      const std::string por = (s % 2 ? " " : "") + std::to_string(s % 6 + 1);
      for (int g = 0; g < 1 + s % 2; ++g) {
        const std::string sk = std::to_string(g + 1) + (s % 4 == 2 ? " " : "");
        radek(odd, dil, por, sk, 1.25 + 0.25 * s);
        // A second row with the same keys, for s = 0, 5 and 10, in the same form as the first.
        if (s % 5 == 0) radek(odd, dil, por, sk, 0.5);
      }
      // A further row for group 1 that is written after group 2, so the rows of one group do not
      // lie next to each other in the file.
      if (s % 4 == 3) radek(odd, dil, por, "1", 0.05);
      if (s % 5 == 4) radek(odd, dil, por, "120", 0.3);
      // Stand 9 is not in the generated compartments. The row names a stand group and not
      // non-forest land, so nothing under that stand appears in the result.
      if (s % 6 == 1) radek(odd, "a", "9", "1", 0.7);
      // Neither d nor its stand exists, but 130 is a non-forest number, so both are created, and
      // the list ends with 2/d/1/B130.
      if (s == 7) radek(odd, "d", "1", "130", 0.1);
      // With a blank DILEC the row belongs to no subcompartment, and its CISLO, 10, turns up
      // nowhere in the result.
      if (s == 8) radek(odd, "", por, "1", 0.2);
    }
    tb.Close();
  }
  common::SetPlotLimitsFolder(FProgram.Path().string());
  common::NactiMezeKodu();
  TTabulkuDoOdd t = Plnic1({"POROSTNISKUPINA=PSK_P", "BEZLESI=BZL_P", "POROSTNISKUPINA=PSK_TEXT", "BEZLESI=BZL_VYUZ"},
                           {"PSK_P=SUM:PLOCHA", "BZL_P=SUM:PLOCHA", "PSK_TEXT=CISLO", "BZL_VYUZ=CISLO"});
  test::TScriptedUi ui;
  ASSERT_TRUE(t.nactiZIniFile());
  ASSERT_TRUE(t.UpravPredpisNaplneniPolozek());
  const std::string tabulka = (gis / "p0110.dbf").string();
  // Twelve stands, six to a compartment, match the numbers the rows above were written with.
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes("gen", {.Stands = 12, .StandsPerCompartment = 6});
  model::TLHC lhc;
  // A vector and not a set, so the order of the elements is checked too.
  std::vector<std::string> plochy;
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    model::TOddeleni* o = lhc.GetOddeleni();
    TRadkyTabulky r = NactiRadkyOddeleni(tabulka, o->GetODD(), {}, {}, {}, TKolikNacist::nacOddeleni);
    t.LOdd = o;
    t.TabHodnot = &r;
    t.cestaNaTabulku = tabulka;
    ASSERT_TRUE(t.JeVsechnoVPoradku());
    t.vytvorVOddBezlesiJineOstatni(TKolikNacist::nacOddeleni);
    // The rows read for this compartment are set once more, so that both passes below fill from
    // them.
    t.TabHodnot = &r;
    t.napln(TZpusobNaplneni::Konstantou, TKolikNacist::nacOddeleni, {}, {}, {});
    t.NaplnZCeleTabulky();
    for (int i = 0; i < o->GetDilecMN()->GetCount(); ++i) {
      auto* d = static_cast<model::TDilec*>(o->GetDilecMN()->Get(i));
      for (int j = 0; j < d->GetPorostMN()->GetCount(); ++j) {
        auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->Get(j));
        const std::string misto = std::to_string(o->GetODD()) + "/" + d->GetDIL() + "/" + p->GetPOR() + "/";
        for (int k = 0; k < p->GetPorostniSkupinaMN()->GetCount(); ++k) {
          auto* sk = static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->Get(k));
          plochy.push_back(misto + sk->GetPSK() + "=" + sk->GetPropertyStringByName("PSK_P") + " " +
                           sk->GetPropertyStringByName("PSK_TEXT"));
        }
        for (int k = 0; k < p->GetBezlesiMN()->GetCount(); ++k) {
          framework::TElement* b = p->GetBezlesiMN()->Get(k);
          plochy.push_back(misto + "B" + b->GetPropertyStringByName("BZL") + "=" + b->GetPropertyStringByName("BZL_P") +
                           " " + b->GetPropertyStringByName("BZL_VYUZ"));
        }
      }
    }
    // Emptied before the next load, so the forest holds one compartment at a time.
    lhc.GetOddeleniMN()->FreeAll();
  }
  common::ResetPlotLimits();
  // Areas come out whole because each row is rounded before it is added, halves to the even
  // number: in 1/a/6 the rows 2.5 and 0.5 count as 2 and 0 and give 2, not 3. The last number is
  // the CISLO of the last row that matched, 18 there after 17. B1 takes the same rows as group 1,
  // since both are compared with SKUPINA.
  const std::vector<std::string> cekane = {
      "1/a/1/ 1 =1 31", "1/a/2/ 1 =2 27", "1/a/2/ 2 =2 28", "1/a/3/ 1 =2 26",   "1/a/4/ 1 =2 25",
      "1/a/4/ 2 =2 24", "1/a/4/B1=2 25",  "1/a/5/ 1 =2 21", "1/a/5/B120=0 22", "1/a/6/ 1 =2 18",
      "1/a/6/ 2 =2 20", "2/a/1/ 1 =3 16", "2/a/2/ 1 =3 13", "2/a/2/ 2 =3 12",   "2/a/2/B1=3 13",
      "2/a/3/ 1 =3 9",  "2/a/4/ 1 =4 6",  "2/a/4/ 2 =4 7",  "2/a/4/B120=0 8",   "2/a/5/ 1 =4 5",
      "2/a/6/ 1 =4 3",  "2/a/6/ 2 =4 2",  "2/a/6/B1=4 3",   "2/d/1/B130=0 15"};
  EXPECT_EQ(plochy, cekane);
}

}  // namespace dozizi::app::plnic_test
