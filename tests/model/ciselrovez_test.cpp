// The code-list holder: decision types from a Paradox table, the five ZUDWin model files (load,
// both save forms, generations), the look-ups of the holder and the cadastral nearest-key look-ups.
#include "model/codelists/ciselrovez.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "model/codelists/majetky.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/rirovrsh.h"
#include "model/codelists/zudwin.h"
#include "model_testutil.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::model::test {
namespace {

namespace fs = std::filesystem;
using db::TFieldDef;
using db::TFieldType;
using db::TValue;

class CiselRovez : public TModelTest {
 protected:
  // A Paradox table in the test folder with the rows given as texts (numbers for Long fields).
  void Tabulka(const std::string& jmeno, const std::vector<TFieldDef>& pole, int klice,
               const std::vector<std::vector<std::string>>& radky) {
    // Field positions follow the order of pole, so each text in a row belongs to the definition at
    // the same index. A row shorter than pole leaves its last fields unset. A row longer than pole
    // would ask for a field that was not defined.
    db::TTable t(FSession);
    t.SetDatabaseName(FSlozka.Path().string());
    t.SetTableName(jmeno);
    t.FieldDefs = pole;
    t.PrimaryKeyFields = klice;
    t.CreateTable();
    t.Open();
    for (const auto& r : radky) {
      t.Append();
      for (std::size_t i = 0; i < r.size(); ++i) t.Fields(static_cast<int>(i)).SetAsString(r[i]);
      t.Post();
    }
    // Closed here so that a test can open the same table again, through Otevri or by handing its
    // path to a loader.
    t.Close();
  }
  // The caller owns the table, which comes back already open. It works on the fixture's session,
  // so it must be gone before the fixture is; a local variable in the test body meets this.
  std::unique_ptr<db::TTable> Otevri(const std::string& jmeno) {
    auto t = std::make_unique<db::TTable>(FSession);
    t->SetDatabaseName(FSlozka.Path().string());
    t->SetTableName(jmeno);
    t->Open();
    return t;
  }

  // Members are destroyed in reverse order, so the session goes before the folder in which its
  // tables were created. Keep this order of declaration. Google Test builds a new fixture for each
  // test, so no test sees the tables or files of another.
  dozizi::test::TTestFolder FSlozka;
  db::TSession FSession;
};

TEST_F(CiselRovez, CreatesItsSetsEmptyWithTheirNamesAsChildren) {
  TCiselRovez c;
  EXPECT_EQ(c.GetCount(), 16);
  EXPECT_EQ(c.GetOrgUr2MN()->GetName(), "OrgUr2MN");
  EXPECT_EQ(c.GetCisSCHUMN()->GetName(), "CisSCHUMN");
  EXPECT_EQ(c.GetKatastryMN()->GetName(), "katastryMN");
  EXPECT_EQ(c.GetcisHsMN()->GetPredponaName(), "CiHS");
  EXPECT_EQ(c.GetMZDHospSoubMN()->GetPredponaName(), "MzdHS");
  EXPECT_TRUE(c.GetDrKtgKLMMN()->GetKTGaZvlStDohromady());
  // The field behind the Boolean getter is a number: a fresh set holds 3, and that reads as true.
  EXPECT_EQ(c.GetDrKtgKLMMN()->FiKTGaZvlStDohromady, 3);
  // Not every getter gives a set on a fresh holder, so callers must be ready for nil.
  EXPECT_EQ(c.GetLOraZUR(), nullptr);
  // The elements of the unit reach the holder through their owners.
  TTestPrvek jednotka;
  auto* holder = new TCiselRovez();
  holder->SetName("CiselRovez");
  jednotka.AddElement(holder);
  // This element is a sibling of the holder and does not contain it, so its look-up has to go
  // through the unit they share.
  auto* prvek = new TTestPrvek();
  jednotka.AddElement(prvek);
  EXPECT_EQ(jednotka.GetciselRovezOwnEnt(), holder);
  EXPECT_EQ(prvek->GetciselRovezOwnEnt(), holder);
}

TEST_F(CiselRovez, DecisionTypesRepeatedKeyYieldsOneElementAndMissingPopisGivesEmptyDescriptions) {
  // With klice 0 the table has no primary key and accepts the R/6 pair twice. Dropping the
  // repeated row is therefore the work of the loader, not of the database.
  Tabulka("CisDokum", {{"Typ_Dokum", TFieldType::Alpha, 2, 0}, {"Kod", TFieldType::Alpha, 5, 0},
                       {"Popis", TFieldType::Alpha, 40, 0}},
          0, {{"R", "6", "Povolení těžby"}, {"R", "6", "Druhý řádek"}, {"P", " 1 3", "Výjimka"}});
  Tabulka("BezPopisu", {{"Typ_Dokum", TFieldType::Alpha, 2, 0}, {"Kod", TFieldType::Alpha, 5, 0}}, 0,
          {{"O", "3"}});
  TCiselRovez c;
  c.zTabulkyTypRozhodnutiMN((FSlozka / "CisDokum.DB").string(), FSession);
  TTypRozhodnutiMN* mn = c.GetTypRozhodnutiMN();
  // Three rows give two elements, because type and code together decide what counts as the same
  // decision type. The assertion stops the test here if the count is wrong, since the next lines
  // index the set.
  ASSERT_EQ(mn->GetCount(), 2);
  auto* r6 = dynamic_cast<TTypRozhodnuti*>(mn->Get(0));
  EXPECT_EQ(r6->GetName(), "TypRozh R-6");
  EXPECT_EQ(r6->FPopis, "Povolení těžby");   // the second row changed nothing
  // The spaces inside the code are dropped when type and code are joined: "P" and " 1 3" give
  // "P13".
  EXPECT_EQ(mn->Get(1)->GetPropertyStringByName("JedinecnyTyp"), "P13");

  TCiselRovez bez;
  bez.zTabulkyTypRozhodnutiMN((FSlozka / "BezPopisu.DB").string(), FSession);
  ASSERT_EQ(bez.GetTypRozhodnutiMN()->GetCount(), 1);
  EXPECT_EQ(bez.GetTypRozhodnutiMN()->Get(0)->GetPropertyStringByName("Popis"), "");
  EXPECT_EQ(bez.GetTypRozhodnutiMN()->Get(0)->GetPropertyStringByName("JedinecnyTyp"), "O3");
}

TEST_F(CiselRovez, DecisionTypeTableThatCannotBeOpenedIsReportedWithItsStep) {
  dozizi::test::TScriptedUi ui;
  // The expected message has to be set before the load that raises it. Pkod is empty here, as the
  // table does not exist and no row could be read.
  ui.ExpectMessage("Problémy v tabulce \"" + (FSlozka / "Neni.DB").string() + "\". Volejte horkou linku. Pkod= Krok=2");
  TCiselRovez c;
  c.zTabulkyTypRozhodnutiMN((FSlozka / "Neni.DB").string(), FSession);
  EXPECT_EQ(c.GetTypRozhodnutiMN()->GetCount(), 0);
}

// The five ZUDWin lists with a row each, values in every kind of property.
void NaplnZUDWin(TCiselRovez& c) {
  // SetNovyPrvek makes the new element the current one, and GetAktualniPrvek then hands it out for
  // filling. The same pair of calls repeats for each list, and each static_cast relies on that
  // list holding just the one element type.
  c.GetHospSoubKLMMN()->SetNovyPrvek("1");
  auto* hs = static_cast<THospSoubZUD*>(c.GetHospSoubKLMMN()->GetAktualniPrvek());
  hs->FCisRad1 = 7;
  hs->SetSlHospSoub(0, "013");
  // Index 0 and a high index are both filled, and this text has spaces around it, so the round
  // trip covers more than the simple case.
  hs->SetSlHospSoub(35, " 523 ");
  c.GetLesTypKLMMN()->SetNovyPrvek("1");
  auto* lt = static_cast<TLesTypZUD*>(c.GetLesTypKLMMN()->GetAktualniPrvek());
  lt->SetSlLesTyp(3, "5S1");
  lt->SetSlLesTyp(4, "Čš");
  // The opposite of the value a fresh set starts with. Had true been used, a load that ignored the
  // flag would still compare equal.
  c.GetDrKtgKLMMN()->SetKTGaZvlStDohromady(false);
  c.GetDrKtgKLMMN()->SetNovyPrvek("1");
  auto* dk = static_cast<TDrKtgZUD*>(c.GetDrKtgKLMMN()->GetAktualniPrvek());
  dk->FCisRadku = 7;
  dk->FKtg_ZvlSt = "10a,32";
  dk->SetEVLklm("12/3");
  dk->SetPOklm("V");
  dk->FZkrDrev = "SM,BK";
  dk->FSpecPodminka = "ZAST>30";
  c.GetSpecPodHSKLMMN()->SetNovyPrvek("1");
  auto* sp = static_cast<TSpecPodHSKLM*>(c.GetSpecPodHSKLMMN()->GetAktualniPrvek());
  sp->FUrciHS = "525";
  sp->FZastoupHS = 40;
  c.GetcisHsMN()->SetNovyPrvek("523");
  auto* ch = static_cast<TCisHs*>(c.GetcisHsMN()->GetAktualniPrvek());
  // The key passed to SetNovyPrvek is text; the number is a field of its own and is set
  // separately, before the tests look up 523.
  ch->FCISLO_HS = 523;
  ch->FOBMYTI = 110;
  ch->FOBN_DOBA = 20;
  ch->SetJdeDoSestavDTO("ne");
}

// Every stored property of every element of the set, as text.
std::vector<std::string> Hodnoty(TLesniMnozina* mn) {
  std::vector<std::string> out;
  // A nil set gives an empty list, so two nil sets compare equal. Callers that need the set to
  // exist must check that themselves.
  if (!mn) return out;
  for (const auto* p : mn->GetClass().Properties())
    if (p->Kind != framework::TTypeKind::tkClass && p->HasGetter() && p->HasSetter() && p->IsStoredOn(*mn))
      out.push_back(p->Name + "=" + mn->GetPropertyStringByName(p->Name));
  for (int i = 0; i < mn->GetCount(); ++i) {
    framework::TElement* e = mn->Get(i);
    // The class name goes into the list too, so an element of another type does not pass as equal
    // merely because its values match. The order of the elements counts as well.
    out.push_back(e->ClassName());
    for (const auto* p : e->GetClass().Properties())
      if (p->Kind != framework::TTypeKind::tkClass && p->HasGetter() && p->HasSetter() && p->IsStoredOn(*e))
        out.push_back(p->Name + "=" + e->GetPropertyStringByName(p->Name));
  }
  return out;
}

TEST_F(CiselRovez, FiveListsWrittenAndReadBackAreEqualInBothSaveForms) {
  TCiselRovez c;
  NaplnZUDWin(c);
  for (bool form2015 : {false, true}) {
    SCOPED_TRACE(form2015 ? "without end element" : "with end element");
    // Each form gets its own folder, so the second save does not meet the files of the first and
    // the sizes can be compared at the end.
    const fs::path slozka = FSlozka / (form2015 ? "b" : "a");
    fs::create_directory(slozka);
    ASSERT_TRUE(form2015 ? c.ulozSeDoVelmuCIS2015(slozka.string()) : c.ulozSeDoVelmuCIS(slozka.string()));
    for (const char* f : {"HsZUD.RUD", "LTKLM.RUD", "DrKtgZUD.RUD", "SpecPKLM.RUD", "CisHsZUD.RUD"})
      EXPECT_TRUE(fs::exists(slozka / f)) << f;
    TCiselRovez zpet;
    zpet.nactiSeZVelmu(slozka.string(), true);
    EXPECT_EQ(Hodnoty(zpet.GetHospSoubKLMMN()), Hodnoty(c.GetHospSoubKLMMN()));
    EXPECT_EQ(Hodnoty(zpet.GetLesTypKLMMN()), Hodnoty(c.GetLesTypKLMMN()));
    EXPECT_EQ(Hodnoty(zpet.GetDrKtgKLMMN()), Hodnoty(c.GetDrKtgKLMMN()));
    EXPECT_EQ(Hodnoty(zpet.GetSpecPodHSKLMMN()), Hodnoty(c.GetSpecPodHSKLMMN()));
    EXPECT_EQ(Hodnoty(zpet.GetcisHsMN()), Hodnoty(c.GetcisHsMN()));
    EXPECT_FALSE(zpet.GetDrKtgKLMMN()->GetKTGaZvlStDohromady());
    EXPECT_EQ(zpet.zasahDleZUD(523, 10), c.zasahDleZUD(523, 10));
    // The loaded sets are the holder's children.
    EXPECT_GE(zpet.IndexOf(zpet.GetcisHsMN()), 0);
  }
  // The form without the end element must be shorter for the same data. This shows that the two
  // calls really wrote different forms, which equal values after loading would not reveal.
  EXPECT_LT(fs::file_size(FSlozka / "b" / "HsZUD.RUD"), fs::file_size(FSlozka / "a" / "HsZUD.RUD"));
}

TEST_F(CiselRovez, SavesKeepTwoBackupGenerations) {
  TCiselRovez c;
  NaplnZUDWin(c);
  // Four saves are needed to prove the limit: the first has nothing to back up, the second can
  // leave generation 1, the third generation 2, and only the fourth could leave a generation 3.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(c.ulozSeDoVelmuCIS(FSlozka.Path().string()));
  EXPECT_TRUE(fs::exists(FSlozka / "CisHsZUD1.RUD"));
  EXPECT_TRUE(fs::exists(FSlozka / "CisHsZUD2.RUD"));
  EXPECT_FALSE(fs::exists(FSlozka / "CisHsZUD3.RUD"));
}

TEST_F(CiselRovez, FolderWithOnlyHsZUDLeavesTheOtherFourSetsNil) {
  TCiselRovez c;
  NaplnZUDWin(c);
  const fs::path vse = FSlozka / "vse";
  const fs::path jen = FSlozka / "jen";
  fs::create_directory(vse);
  fs::create_directory(jen);
  ASSERT_TRUE(c.ulozSeDoVelmuCIS(vse.string()));
  fs::copy_file(vse / "HsZUD.RUD", jen / "HsZUD.RUD");
  TCiselRovez zpet;
  const int deti = zpet.GetCount();
  zpet.nactiSeZVelmu(jen.string(), false);
  ASSERT_NE(zpet.GetHospSoubKLMMN(), nullptr);
  EXPECT_EQ(zpet.GetHospSoubKLMMN()->GetCount(), 1);
  EXPECT_EQ(zpet.GetLesTypKLMMN(), nullptr);
  EXPECT_EQ(zpet.GetDrKtgKLMMN(), nullptr);
  EXPECT_EQ(zpet.GetSpecPodHSKLMMN(), nullptr);
  EXPECT_EQ(zpet.GetcisHsMN(), nullptr);
  // A set whose file is missing is taken out of the children as well as set to nil. The set from
  // HsZUD.RUD replaces the former one, so the count falls by four.
  EXPECT_EQ(zpet.GetCount(), deti - 4);
  EXPECT_EQ(zpet.zasahDleZUD(523, 50), "neni soubor");
  // Saving a holder with nil sets writes what it has.
  EXPECT_TRUE(zpet.ulozSeDoVelmuCIS(jen.string()));
}

TEST_F(CiselRovez, MissingFilesAreReportedOnlyWhenAsked) {
  {
    // The inner block ends this scripted UI before the next one is made, so the messages of the
    // silent load and the reporting load stay apart.
    dozizi::test::TScriptedUi ui;
    TCiselRovez c;
    c.nactiSeZVelmu(FSlozka.Path().string(), false);
    EXPECT_TRUE(ui.Messages().empty());
  }
  dozizi::test::TScriptedUi ui;
  TCiselRovez c;
  c.nactiSeZVelmu(FSlozka.Path().string(), true);
  // Each missing file is named by its path on this system, with its own separator.
  std::vector<std::string> ocekavane;
  for (const char* f : {"HsZUD.RUD", "LTKLM.RUD", "DrKtgZUD.RUD", "SpecPKLM.RUD", "CisHsZUD.RUD"})
    ocekavane.push_back("Soubor \"" + (FSlozka.Path() / f).string() + "\" neexistuje.");
  EXPECT_EQ(ui.Messages(), ocekavane);
}

TEST_F(CiselRovez, ZasahDleZUDOfAnAbsentManagementSetIsNeniSoubor) {
  TCiselRovez c;
  EXPECT_EQ(c.zasahDleZUD(523, 50), "neni soubor");
  c.GetcisHsMN()->SetNovyPrvek("523");
  auto* hs = static_cast<TCisHs*>(c.GetcisHsMN()->GetAktualniPrvek());
  hs->FCISLO_HS = 523;
  hs->FPOC_PROR = 10;
  hs->FPOC_PROB = 30;
  hs->FPOC_MYTKLID = 80;   // no regeneration period: no intervention percentage
  // An unknown number in a filled set gets the same answer as an empty set.
  EXPECT_EQ(c.zasahDleZUD(524, 50), "neni soubor");
  // With the limits 10, 30 and 80, the value 5 lies before the first and gives "o", 20 falls
  // between 10 and 30, 30 already belongs to the next band, and 90 is past the last.
  EXPECT_EQ(c.zasahDleZUD(523, 5), "o");
  EXPECT_EQ(c.zasahDleZUD(523, 20), "p1");
  EXPECT_EQ(c.zasahDleZUD(523, 30), "v10");
  EXPECT_EQ(c.zasahDleZUD(523, 90), "o");
  hs->FOBMYTI = 110;
  hs->FOBN_DOBA = 20;
  // The value is above 80, which gave "o" before; with the two fields now set, the answer starts
  // with 't'. Only the first character is checked.
  EXPECT_EQ(c.zasahDleZUD(523, 110).front(), 't');
}

TEST_F(CiselRovez, SpojSCiselVelmoemSharesTheOtherHoldersElements) {
  auto jiny = std::make_unique<TCiselRovez>();
  NaplnZUDWin(*jiny);
  TCiselRovez c;
  c.SpojSCiselVelmoem(jiny.get());
  ASSERT_EQ(c.GetcisHsMN()->GetCount(), 1);
  framework::TElement* hs = c.GetcisHsMN()->Get(0);
  EXPECT_EQ(hs, jiny->GetcisHsMN()->Get(0));
  jiny.reset();   // the element stays with its other owner
  EXPECT_EQ(c.GetcisHsMN()->GetCount(), 1);
  EXPECT_EQ(c.zasahDleZUD(523, 5), "o");
}

TEST_F(CiselRovez, SetmajetkyMNKeepsTheOldSetAsAChild) {
  TCiselRovez c;
  TmajetkyMN* stary = c.GetmajetkyMN();
  const int deti = c.GetCount();
  // Setting the set that is already there must not add it as a child a second time.
  c.SetmajetkyMN(stary);
  EXPECT_EQ(c.GetCount(), deti);
  auto* novy = new TmajetkyMN();
  c.SetmajetkyMN(novy);
  EXPECT_EQ(c.GetmajetkyMN(), novy);
  EXPECT_EQ(c.GetCount(), deti + 1);
  EXPECT_GE(c.IndexOf(stary), 0);
}

TEST_F(CiselRovez, CadastralLookUpsUseTheNearestKey) {
  Tabulka("KATASTR", {{"KATUZ", TFieldType::Long, 0, 0}, {"IDENTCIS", TFieldType::Long, 0, 0}}, 1,
          {{"100", "11"}, {"300", "33"}});
  Tabulka("OBCE", {{"CISORP", TFieldType::Long, 0, 0}}, 0, {{"5"}});
  Tabulka("NOVE", {{"N_KATUZ", TFieldType::Long, 0, 0}, {"KATUZ", TFieldType::Long, 0, 0}}, 1,
          {{"7", "700"}, {"9", "900"}});
  auto kat = Otevri("KATASTR");
  auto obce = Otevri("OBCE");
  // The starting values differ from the expected results, so an output that the call leaves
  // untouched makes the test fail.
  bool nalezen = true;
  std::int32_t obec = -1, ident = -1;
  NajdiKatastr(200, *kat, obce.get(), nalezen, obec, ident);
  EXPECT_FALSE(nalezen);
  EXPECT_EQ(ident, 33);   // the row where the search stopped
  // 200005 is 200 * 1000 + 5, the searched number and the CISORP of the single OBCE row. It is
  // filled even though the cadastral key was not found.
  EXPECT_EQ(obec, 200005);
  NajdiKatastr(100, *kat, nullptr, nalezen, obec, ident);
  EXPECT_TRUE(nalezen);
  EXPECT_EQ(ident, 11);
  // Without the OBCE table the result is reset to 0 and does not keep the 200005 of the call
  // before.
  EXPECT_EQ(obec, 0);
  // A number past the last key stops on the last row, 300, so ident is again 33. Callers have to
  // look at nalezen before using ident.
  NajdiKatastr(999, *kat, nullptr, nalezen, obec, ident);
  EXPECT_FALSE(nalezen);
  EXPECT_EQ(ident, 33);

  auto nove = Otevri("NOVE");
  EXPECT_EQ(NajdiKATUZdleN_KATUZ(9, *nove), 900);
  // Here a miss gives -1 and not the value of a neighbouring row, both between two keys (8) and
  // past the last one (10).
  EXPECT_EQ(NajdiKATUZdleN_KATUZ(8, *nove), -1);
  EXPECT_EQ(NajdiKATUZdleN_KATUZ(10, *nove), -1);
}

TEST_F(CiselRovez, NationalParkRowsLoadFromTheirTable) {
  std::vector<TFieldDef> pole = {{"TVL", TFieldType::Long, 0, 0}};
  for (int i = 1; i <= 3; ++i) pole.push_back({"MNG" + std::to_string(i), TFieldType::Alpha, 4, 0});
  for (int i = 1; i <= 4; ++i) pole.push_back({"HL_DR" + std::to_string(i), TFieldType::Alpha, 5, 0});
  for (int i = 1; i <= 4; ++i) pole.push_back({"ZAST_DR" + std::to_string(i), TFieldType::Alpha, 4, 0});
  for (int i = 1; i <= 7; ++i) pole.push_back({"V_DR" + std::to_string(i), TFieldType::Alpha, 5, 0});
  for (int i = 1; i <= 10; ++i) pole.push_back({"SLT_LT" + std::to_string(i), TFieldType::Alpha, 5, 0});
  std::vector<std::string> radek(pole.size());
  // Positions follow the order in which pole was built: TVL is 0, MNG starts at 1, HL_DR at 4,
  // ZAST_DR at 8, V_DR at 12 and SLT_LT at 19, 29 fields in all. A change to one of the loops
  // above moves the later indexes.
  radek[0] = "4";
  radek[1] = "x2";   // the digits only
  radek[4] = "BKxyz";
  radek[8] = "80 %";
  radek[12] = "JVA";
  radek[19] = "5S1";
  Tabulka("RirovRSH", pole, 0, {radek, std::vector<std::string>(pole.size(), "")});
  TCiselRovez c;
  auto t = Otevri("RirovRSH");
  c.GetRirovRSHMN()->Nactise(*t);
  // Nactise closes the table it was given, so a caller who wants to read on must open it again.
  EXPECT_FALSE(t->Active());
  // The second row is blank in every field and still becomes an element.
  ASSERT_EQ(c.GetRirovRSHMN()->GetCount(), 2);
  auto* r = static_cast<TRirovRSH*>(c.GetRirovRSHMN()->Get(0));
  EXPECT_EQ(r->TVL, 4);
  EXPECT_EQ(r->MNG[0], 2);
  // Only the first three characters of "BKxyz" are kept.
  EXPECT_EQ(r->HL_DR[0], "BKx");
  EXPECT_EQ(r->ZAST_DR[0], 80);
  EXPECT_EQ(r->V_DR[0], "JVA");
  EXPECT_EQ(r->SLT_LT[0], "5S1");
  // 4 and 2 equal this row's TVL and MNG[0], while "5S" is only the beginning of its "5S1", so the
  // look-up does not need the full text.
  EXPECT_EQ(c.GetRirovRSHMN()->NajdiVhodnyRadek(4, "5S", 2), r);
}

TEST_F(CiselRovez, SelectableTextListsRoundTripAndStartEmptyWithoutFiles) {
  TPoznNmdDto p;
  p.GetVybNMD_MN()->SetNovyPrvek("1");
  static_cast<TVybText*>(p.GetVybNMD_MN()->GetAktualniPrvek())->FVybTxt = "nálet";
  ASSERT_TRUE(p.ulozSeDoVelmu(FSlozka.Path().string()));
  TPoznNmdDto zpet;
  zpet.nactiSeZVelmu(FSlozka.Path().string());
  ASSERT_EQ(zpet.GetVybNMD_MN()->GetCount(), 1);
  EXPECT_EQ(zpet.GetVybNMD_MN()->Get(0)->GetPropertyStringByName("VybTxt"), "nálet");
  EXPECT_EQ(zpet.GetCount(), 3);
  TPoznNmdDto prazdny;
  prazdny.nactiSeZVelmu((FSlozka / "neni").string());
  ASSERT_NE(prazdny.GetVybPozn_MN(), nullptr);
  // A missing folder gives empty sets here, not nil ones as in the load of TCiselRovez, and the
  // count of three children stays.
  EXPECT_EQ(prazdny.GetVybPozn_MN()->GetCount(), 0);
  EXPECT_EQ(prazdny.GetCount(), 3);
}

}  // namespace
}  // namespace dozizi::model::test
