// The forest unit's owners: one owner's compartments, the owners list over a walked store, and the
// owner transformations (duplicates, applying them, their list file).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/seznamcelku.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "model/modelclasses.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "stores/vuz/ovr98.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

namespace fs = std::filesystem;
using model::TTypZmeny;

// An owner with its stands (ODD, DIL, POR) added to the set.
model::Tmajetky* PridejMajiteleTestu(model::TmajetkyMN& mn, const std::string& druh, const std::string& kod,
                                     const std::vector<std::vector<std::string>>& porosty) {
  // The set takes the new owner through AddElement and nothing here deletes it. The returned
  // pointer serves only to reach the owner while the set lives.
  auto* m = new model::Tmajetky();
  m->FMAJ_DRUH = druh;
  m->FMAJ_KOD = kod;
  mn.AddElement(m);
  for (const auto& p : porosty) {
    // A new row is added even when the same stand is already there, which lets a test give an
    // owner the same stand twice. The row just added is then the current one and is filled through
    // that.
    m->GetMajPoPorostechMN()->SetNovyPrvekVzdy(p[0] + p[1] + p[2]);
    auto* r = static_cast<model::TMajPoPorostech*>(m->GetMajPoPorostechMN()->GetAktualniPrvek());
    r->FMAJ_DRUH = common::NaCeleCislo(druh);
    r->FMAJ_KOD = kod;
    r->FODD = common::NaCeleCislo(p[0]);
    r->FDIL = p[1];
    r->FPOR = p[2];
  }
  return m;
}

// The stands of each owner as "kod:ODD,DIL,POR ...".
std::string StavMajitelu(model::TmajetkyMN& mn) {
  // Owners and stands are written in the order the sets hold them, so comparing this text checks
  // the order as well as the content. An owner without stands gives just its code and a colon.
  std::string s;
  for (int i = 0; i < mn.GetCount(); ++i) {
    auto* m = static_cast<model::Tmajetky*>(mn.Get(i));
    s += (i ? " | " : "") + m->FMAJ_KOD + ":";
    for (int j = 0; j < m->GetMajPoPorostechMN()->GetCount(); ++j) {
      auto* r = static_cast<model::TMajPoPorostech*>(m->GetMajPoPorostechMN()->Get(j));
      s += " " + std::to_string(r->FODD) + "," + r->FDIL + "," + r->FPOR;
    }
  }
  return s;
}

void PridejTransformaciTestu(model::TTransforDleMajiteleMN& mn, int odd, const std::string& dil,
                             const std::string& por, const std::string& psk, int druh, const std::string& kod,
                             TTypZmeny zmena) {
  // The name joins stand, group and owner code, so two transformations of one stand to different
  // owners have different names. The fields must be filled before the next one is added, because
  // they are reached through the current element.
  mn.SetNovyPrvekVzdy(std::to_string(odd) + dil + por + psk + kod);
  auto* t = static_cast<model::TTransforDleMajitele*>(mn.GetAktualniPrvek());
  t->FODD = odd;
  t->FDIL = dil;
  t->FPOR = por;
  t->FPSK = psk;
  t->FMAJ_DRUH = druh;
  t->FMAJ_KOD = kod;
  t->FZmena = zmena;
}

class MajiteleCelku : public ::testing::Test {
 protected:
  MajiteleCelku() {
    // Settings, remembered answers and the stop request are shared by the whole test program, so
    // they are put back to a known state before the unit is built.
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    ui::ClearStopRequest();
    // The classes are registered before the unit is made and its data read, so that elements can
    // be created by class.
    framework::RegisterFrameworkClasses(framework::EnsureRegisteredClasses());
    model::RegisterModelClasses(framework::EnsureRegisteredClasses());
    test::WriteDecisionTypes(FSession, FProgram.Path());
    fs::create_directories(FStandard);
    // The store of these tests has three stands: 1,A,1 and 2,B,1 belong to owner (1, 12) and 1,A,2
    // belongs to owner (2, 17). Compartment 1 is thus shared by two owners, which the tests on an
    // owner's own land rely on.
    test::WriteBytes(FStandard / "PP.FST",
                     test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "MAJ_DRUH", "MAJ_KOD"},
                                            {{"1", "A", "1", "1", "1", "SM", "1", "12"},
                                             {"1", "A", "2", "1", "1", "SM", "2", "17"},
                                             {"2", "B", "1", "1", "1", "SM", "1", "12"}}));
    FCelek = std::make_unique<TLesniCelek>(FSession);
    // Opens the exchange folder written above, so the file must exist by now. EXPECT_ is used
    // because ASSERT_ contains a return with a value that a constructor does not allow.
    EXPECT_TRUE(FCelek->NajdiTypDatLHP(false, FStandard.string(), false, false, false));
  }
  // Puts the shared settings back once more, so that a test outside this fixture does not inherit
  // what was changed here.
  ~MajiteleCelku() override {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
  }
  // The unit's owners set, new and empty.
  model::TmajetkyMN& NovySeznamMajitelu() {
    // Hands the set to the unit's code lists and returns a reference to it, so a test fills the
    // very set the unit works with.
    auto* mn = new model::TmajetkyMN();
    FCelek->CiselRovez()->SetmajetkyMN(mn);
    return *mn;
  }

  // The order of these members matters. FUi is there before anything can show a message, FStandard
  // is built from FProgram, and FCelek uses FSession, so it is declared last and destroyed first.
  dozizi::test::TScriptedUi FUi;
  dozizi::test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FStandard = FProgram / "ishul";
  std::unique_ptr<TLesniCelek> FCelek;
};

TEST_F(MajiteleCelku, OneOwnersCompartmentsKeyedByKindAndCode) {
  // The table has a single row, owner (2, 17) with compartment 1. The stands themselves still come
  // from the exchange folder, where that compartment also has a stand of owner 12.
  test::WriteTable(FSession, FProgram / "sep" / "SEPMAJ.DB",
                   {{"MAJ_DRUH", db::TFieldType::Alpha, 4}, {"MAJ_KOD", db::TFieldType::Alpha, 10},
                    {"ODD", db::TFieldType::Alpha, 5}},
                   0, {{std::string("2"), std::string("17"), std::string("1")}});
  db::TTable t(FSession);
  t.SetTableName((FProgram / "sep" / "SEPMAJ.DB").string());
  t.Open();
  FCelek->NactiMajitele(t);
  model::TMajitelMN* mn = FCelek->GetLHC()->GetMajitelMN();
  ASSERT_EQ(mn->GetCount(), 1);
  EXPECT_EQ(mn->GetJmenoAktualnihoPrvku(), "100017");
  model::TMajitel* m = FCelek->GetLHC()->GetMajitel();
  ASSERT_EQ(m->GetOddeleniMN()->GetCount(), 1);
  EXPECT_EQ(m->GetOddeleni()->GetODD(), 1);
  // Only stand 2 of compartment 1 belongs to owner (2, 17).
  ASSERT_EQ(m->GetOddeleni()->GetDilecMN()->GetCount(), 1);
  ASSERT_EQ(m->GetOddeleni()->GetIDilec(0)->GetPorostMN()->GetCount(), 1);
  EXPECT_EQ(m->GetOddeleni()->GetIDilec(0)->GetIPorost(0)->GetPOR(), "2");
  EXPECT_TRUE(FUi.Messages().empty());
}

TEST_F(MajiteleCelku, OneOwnerRowLoadsEachOfItsCompartmentsOnceWithOnlyItsLand) {
  // A null owner is allowed: it gives one message and no failure. The message count at the end of
  // the test is still 1, so the proper load below adds none.
  FCelek->NactiJednohoMajiteleOr(nullptr, false, nullptr);
  ASSERT_EQ(FUi.Messages().size(), 1u);
  EXPECT_EQ(FUi.Messages().front(), "Pozor nulové majetky");

  model::TmajetkyMN& majetky = NovySeznamMajitelu();
  // Three rows but only two compartments, as stand 1,A,1 is given twice.
  model::Tmajetky* m = PridejMajiteleTestu(majetky, "1", "12", {{"1", "A", "1"}, {"1", "A", "1"}, {"2", "B", "1"}});
  m->FMAJ_NAZ = "Obec Lhota";
  std::vector<std::string> memo;
  FCelek->NactiJednohoMajiteleOr(m, true, &memo);
  model::TMajitel* majitel = FCelek->GetLHC()->GetMajitel();
  ASSERT_NE(majitel, nullptr);
  // The owner's name in the set joins kind and code with an asterisk: kind 1 and code 12 give
  // "1*12".
  EXPECT_EQ(FCelek->GetLHC()->GetMajitelMN()->GetJmenoAktualnihoPrvku(), "1*12");
  EXPECT_EQ(majitel->GetPropertyStringByName("bJmePrijm"), "Obec Lhota");
  // The loaded owner points back to the very row it was made from, not to a copy, so that row must
  // live as long as the link is used.
  EXPECT_EQ(majitel->GetMajetky(), m);
  ASSERT_EQ(majitel->GetOddeleniMN()->GetCount(), 2);
  // Compartment 1 keeps only the stand of owner 12 (stand 2 belongs to owner 17).
  auto* prvni = static_cast<model::TOddeleni*>(majitel->GetOddeleniMN()->Get(0));
  ASSERT_EQ(prvni->GetDilecMN()->GetCount(), 1);
  EXPECT_EQ(prvni->GetIDilec(0)->GetPorostMN()->GetCount(), 1);
  // The memo shows how the repeat is handled: compartment 1 is looked for once per row, so twice,
  // but loaded only the first time.
  EXPECT_EQ(std::count(memo.begin(), memo.end(), "nact 1"), 1);
  EXPECT_EQ(std::count(memo.begin(), memo.end(), "hleda 1"), 2);
  EXPECT_EQ(FUi.Messages().size(), 1u);
}

TEST_F(MajiteleCelku, OwnersListOfAnExchangeFolderHasNoOwnerTableStep) {
  // An exchange folder has no owner table of its own, so the folder name is empty and the owners
  // have to be gathered from the stands met on the walk.
  EXPECT_EQ(FCelek->AdresarTabulky_TBSepMaj(), "");
  NovySeznamMajitelu();
  FCelek->NactiSeznamMajitelu();
  model::TmajetkyMN* mn = FCelek->CiselRovez()->GetmajetkyMN();
  ASSERT_NE(mn, nullptr);
  // The list records the property it is sorted by, and the text compared below has the owners in
  // that order.
  EXPECT_EQ(mn->FTridenoPodle, "MAJ_KOD");
  // Owners (1, 12) with two stands and (2, 17) with one, sorted by code.
  EXPECT_EQ(StavMajitelu(*mn), "12: 1,A,1 2,B,1 | 17: 1,A,2");
  EXPECT_TRUE(FUi.Messages().empty());
  // The sequence is at its end after the walk.
  EXPECT_TRUE(FCelek->KonecOddeleni());
}

// Stands the owners list holds already are not added again, whether they came with the list or from
// an earlier walk; stands the store lacks stay.
TEST_F(MajiteleCelku, OwnersListAddsEachStandOnceOverAListThatHoldsStandsAlready) {
  model::TmajetkyMN& mn = NovySeznamMajitelu();
  // One stand is also in the store and must not be doubled. The other, 9,Z,9, is not in the store
  // and must survive the load.
  PridejMajiteleTestu(mn, "1", "12", {{"1", "A", "1"}, {"9", "Z", "9"}});
  FCelek->NactiSeznamMajitelu();
  // The set is asked for again after each load, so the test does not depend on mn still being the
  // one in use.
  model::TmajetkyMN* prvni = FCelek->CiselRovez()->GetmajetkyMN();
  ASSERT_NE(prvni, nullptr);
  // Stands found on the walk go behind those already held, so 2,B,1 follows 9,Z,9, and owner 17 is
  // new.
  EXPECT_EQ(StavMajitelu(*prvni), "12: 1,A,1 9,Z,9 2,B,1 | 17: 1,A,2");
  // A second load over its own result must change nothing.
  FCelek->NactiSeznamMajitelu();
  model::TmajetkyMN* druhy = FCelek->CiselRovez()->GetmajetkyMN();
  ASSERT_NE(druhy, nullptr);
  EXPECT_EQ(StavMajitelu(*druhy), "12: 1,A,1 9,Z,9 2,B,1 | 17: 1,A,2");
}

TEST_F(MajiteleCelku, DuplicateTransformationsKeepTheOneNamingTheCurrentOwner) {
  model::TmajetkyMN& majetky = NovySeznamMajitelu();
  // Owner 12 holds stand 5,A,1 and owner 13 holds none. This decides which of the two competing
  // transformations stays.
  PridejMajiteleTestu(majetky, "1", "12", {{"5", "A", "1"}});
  PridejMajiteleTestu(majetky, "1", "13", {});
  model::TTransforDleMajiteleMN& mn = *FCelek->TransforDleMajiteleMN();
  // The first two name the same stand but differ in group and owner, so duplicates are judged by
  // the stand and not by the group. The third is the only one for its stand and stays although it
  // names 13.
  PridejTransformaciTestu(mn, 5, "A", "1", "1", 1, "13", TTypZmeny::bylNoveZaveden);
  PridejTransformaciTestu(mn, 5, "A", "1", "2", 1, "12", TTypZmeny::bylNoveZaveden);
  PridejTransformaciTestu(mn, 6, "A", "1", "1", 1, "13", TTypZmeny::bylNoveZaveden);
  FCelek->vyhazZTransformceStejne();
  ASSERT_EQ(mn.GetCount(), 2);
  auto* zbyla = static_cast<model::TTransforDleMajitele*>(mn.Get(0));
  // The second one added is kept, because 12 holds the stand now. Neither the order of adding nor
  // the lower group number decides.
  EXPECT_EQ(zbyla->FMAJ_KOD, "12");
  EXPECT_EQ(zbyla->FPSK, "2");
  EXPECT_EQ(static_cast<model::TTransforDleMajitele*>(mn.Get(1))->FODD, 6);
}

TEST_F(MajiteleCelku, TransformationsMoveStandsBetweenOwners) {
  model::TmajetkyMN& majetky = NovySeznamMajitelu();
  PridejMajiteleTestu(majetky, "1", "12", {{"5", "A", "1"}, {"5", "A", "2"}});
  PridejMajiteleTestu(majetky, "1", "13", {{"7", "B", "1"}});
  model::TTransforDleMajiteleMN& mn = *FCelek->TransforDleMajiteleMN();
  // The stand leaves owner 12, who holds it, and goes to owner 13, whom the transformation names.
  PridejTransformaciTestu(mn, 5, "A", "1", "", 1, "13", TTypZmeny::bylNoveZaveden);
  // A stand without an owner is only added to the target owner (the message names it).
  PridejTransformaciTestu(mn, 9, "C", "3", "", 1, "12", TTypZmeny::bylNoveZaveden);
  // This kind of change takes the stand away from the named owner and gives it to no one, so 7,B,1
  // is gone from the result.
  PridejTransformaciTestu(mn, 7, "B", "1", "", 1, "13", TTypZmeny::BudeSmazan1);
  std::vector<model::Tmajetky*> ovlivnene;
  // Starts as false, so the true expected below must have been set by the call.
  bool vysledek = false;
  std::vector<std::string> memo;
  FCelek->opravPorMajitelePodlePorTransformace(ovlivnene, vysledek, &memo);
  EXPECT_TRUE(vysledek);
  EXPECT_EQ(StavMajitelu(majetky), "12: 5,A,2 9,C,3 | 13: 5,A,1");
  // Owners 12 and 13 are each touched by two of the transformations, yet each is reported once.
  EXPECT_EQ(ovlivnene.size(), 2u);
  ASSERT_EQ(FUi.Messages().size(), 1u);
  // Only the stand that had no owner before is announced. The ordinary move and the removal give
  // no message.
  EXPECT_EQ(FUi.Messages().front(), "Porost 9,C,3 v seznamu majitelů.");
  ASSERT_EQ(memo.size(), 1u);
}

// An owner missing from the list: every transformation is checked first and nothing changes.
TEST_F(MajiteleCelku, ATransformationToAMissingOwnerChangesNothing) {
  model::TmajetkyMN& majetky = NovySeznamMajitelu();
  PridejMajiteleTestu(majetky, "1", "12", {{"5", "A", "1"}});
  PridejMajiteleTestu(majetky, "1", "13", {{"7", "B", "1"}});
  const std::string pred = StavMajitelu(majetky);
  // The missing owner is tried with both kinds of change, since adding a stand and removing one
  // each have to look the owner up.
  for (TTypZmeny chybna : {TTypZmeny::bylNoveZaveden, TTypZmeny::BudeSmazan1}) {
    SCOPED_TRACE(static_cast<int>(chybna));
    // A scripted user interface for each round, so the message count below covers that round
    // alone.
    dozizi::test::TScriptedUi ui;
    model::TTransforDleMajiteleMN& mn = *FCelek->TransforDleMajiteleMN();
    // The set belongs to the unit and keeps its content between rounds, so it is emptied first.
    mn.SmazVsechnyPrvkyVMnozine();
    // Two valid changes stand before the faulty one. If they were applied while the list is being
    // checked, 5,A,1 would have moved and 7,B,1 would be gone before owner 99 is missed.
    PridejTransformaciTestu(mn, 5, "A", "1", "", 1, "13", TTypZmeny::bylNoveZaveden);
    PridejTransformaciTestu(mn, 7, "B", "1", "", 1, "13", TTypZmeny::BudeSmazan1);
    PridejTransformaciTestu(mn, 5, "A", "1", "", 1, "99", chybna);
    std::vector<model::Tmajetky*> ovlivnene;
    // Starts as true, so the failure has to be written by the call. The null memo passed next
    // means that no notes are wanted.
    bool vysledek = true;
    FCelek->opravPorMajitelePodlePorTransformace(ovlivnene, vysledek, nullptr);
    EXPECT_FALSE(vysledek);
    EXPECT_EQ(StavMajitelu(majetky), pred);
    EXPECT_TRUE(ovlivnene.empty());
    ASSERT_EQ(ui.Messages().size(), 1u);
    // The expected text is searched for within the message, so the message may say more, for
    // instance about the stand.
    EXPECT_NE(ui.Messages().front().find("Pozor majetek 99 se nepodařilo nalézt v seznamu majitelů"),
              std::string::npos);
  }
}

TEST_F(MajiteleCelku, TransformationsWrittenToTheirListFileReadBackEqual) {
  TpolozkaSeznamuCelkuMN registr;
  TpolozkaSeznamuCelku* polozka = registr.NovaPolozka();
  // The item has two folders, its own and a common one. The list file is expected in the common
  // one, which is created first.
  polozka->AdresarPomDat_SC = (FProgram / "1_1.pom").string();
  polozka->AdresarSpolecnychPomDat_SC = (FProgram / "spolecne").string();
  fs::create_directories(FProgram / "spolecne");
  FCelek->PolozkaSeznamuCelkuOdkudPochazi = polozka;
  model::TTransforDleMajiteleMN& mn = *FCelek->TransforDleMajiteleMN();
  // No list file exists yet, so the first request gives an empty set and not a null pointer or an
  // error.
  EXPECT_EQ(mn.GetCount(), 0);
  // The two entries differ in kind of change and owner, and one has an empty group, so a column
  // that is lost, shifted or mixed up on the way through the file shows.
  PridejTransformaciTestu(mn, 5, "A", "1", "1a", 1, "12", TTypZmeny::bylNoveZaveden);
  PridejTransformaciTestu(mn, 12, "B", "3", "", 2, "17", TTypZmeny::BudeSmazan1);
  ASSERT_TRUE(FCelek->UlozTransforDleMajitele());
  EXPECT_TRUE(fs::exists(FProgram / "spolecne" / "TransMaj.RUD"));

  // A second unit with the same item starts without transformations in memory. Asking it for the
  // set is enough to have them read from the file.
  TLesniCelek druhy(FSession);
  druhy.PolozkaSeznamuCelkuOdkudPochazi = polozka;
  model::TTransforDleMajiteleMN& nactene = *druhy.TransforDleMajiteleMN();
  ASSERT_EQ(nactene.GetCount(), 2);
  // The entries are compared by position, so the file must keep their order too.
  for (int i = 0; i < 2; ++i) {
    auto* a = static_cast<model::TTransforDleMajitele*>(mn.Get(i));
    auto* b = static_cast<model::TTransforDleMajitele*>(nactene.Get(i));
    EXPECT_EQ(b->GetceleOzn(), a->GetceleOzn());
    EXPECT_EQ(b->FMAJ_DRUH, a->FMAJ_DRUH);
    EXPECT_EQ(b->FMAJ_KOD, a->FMAJ_KOD);
    EXPECT_EQ(b->FPSK, a->FPSK);
    EXPECT_EQ(b->FZmena, a->FZmena);
  }
  EXPECT_TRUE(FUi.Messages().empty());
}

// --- owners completed from a picked table by an ini of column mappings

class NavratMajitelu : public MajiteleCelku {
 protected:
  // The base fixture has run by now, so the unit is open and its owners set can be replaced.
  NavratMajitelu() {
    model::TmajetkyMN& mn = NovySeznamMajitelu();
    // Not in the order of the key property: the look-up must not depend on it. The ini's lists hold
    // "table column=owner property" as the value of numbered keys, as the program's other ini lists do.
    F17 = PridejMajiteleTestu(mn, "2", "17", {});
    F12 = PridejMajiteleTestu(mn, "1", "12", {});
    F120 = PridejMajiteleTestu(mn, "1", "120", {});
    // The key column tests the match: " 12 " must find owner 12 despite the spaces, and "120" must
    // go to owner 120 and not to 12, whose code it begins with.
    test::WriteTable(FSession, FTabulka,
                     {{"VLAST", db::TFieldType::Alpha, 10}, {"NAZEV", db::TFieldType::Alpha, 40},
                      {"OBEC", db::TFieldType::Alpha, 40}},
                     0,
                     {{std::string(" 12 "), std::string("Novák Jan"), std::string("Horní Lhota")},
                      {std::string("V17"), std::string("Cizí"), std::string("Jinde")},       // digits 17, text not
                      {std::string("99"), std::string("Nikdo"), std::string("Nikde")},        // no owner 99
                      {std::string("120"), std::string("Lesy obce"), std::string("Dolní Lhota")}});
    // The first section names the column that finds the owner, the second the columns to copy. The
    // table has no column CHYBI. An output stream makes no folders, so this comes after the table
    // has been written to the same one.
    std::ofstream(FIni, std::ios::binary)
        << "[Z_tabulky_do_Majetku_indexy]\r\n1=VLAST=MAJ_KOD_C\r\n"
           "[Z_tabulky_do_Majetku_Hodnoty]\r\n1=NAZEV=MAJ_NAZ_C\r\n2=OBEC=AdrObec_C\r\n3=CHYBI=LV_C\r\n";
  }
  fs::path FTabulka = FProgram / "navraty" / "VRAT.DB";
  fs::path FIni = FProgram / "navraty" / "navrat.ini";
  // These pointers belong to the owners set and are used only to reach the three owners directly.
  model::Tmajetky* F12 = nullptr;
  model::Tmajetky* F17 = nullptr;
  model::Tmajetky* F120 = nullptr;
};

TEST_F(NavratMajitelu, MappedColumnsGoToTheOwnerWhoseKeyMatchesTheRow) {
  // Set beforehand, so the test can tell a value left alone from one that was cleared.
  F17->FLV = "LV 5";
  // The dialogs are scripted in the order they come: the table, the ini, then the closing message.
  // AllAnswered shows that none of them was left out.
  FUi.ExpectFile("Vyber tabulku DB,DBF", FTabulka.string())
      .ExpectFile("Vyber soubor .INI pro nacteni tabulky", FIni.string())
      .ExpectMessage("Načtení do majetků provedeno.");
  FCelek->NactiZTabulky_Navrat();
  EXPECT_TRUE(FUi.AllAnswered());
  EXPECT_EQ(F12->GetPropertyStringByName("MAJ_NAZ_C"), "Novák Jan");
  EXPECT_EQ(F12->GetPropertyStringByName("AdrObec_C"), "Horní Lhota");
  EXPECT_EQ(F120->GetPropertyStringByName("MAJ_NAZ_C"), "Lesy obce");
  EXPECT_EQ(F120->GetPropertyStringByName("AdrObec_C"), "Dolní Lhota");
  // "V17" has the digits of owner 17 but not its text: that owner keeps what it had.
  EXPECT_EQ(F17->GetPropertyStringByName("MAJ_NAZ_C"), "");
  EXPECT_EQ(F17->GetPropertyStringByName("AdrObec_C"), "");
  EXPECT_EQ(F17->GetPropertyStringByName("LV_C"), "LV 5");
  // A mapped column the table lacks changes nothing.
  EXPECT_EQ(F12->GetPropertyStringByName("LV_C"), "");
}

TEST_F(NavratMajitelu, ATableThatDoesNotOpenStopsBeforeTheIni) {
  const std::string chybi = (FProgram / "navraty" / "CHYBI.DB").string();
  // Only the table is picked and only its error is scripted, so the ini is never asked for. The
  // message has the full path in it and is built from the same text.
  FUi.ExpectFile("Vyber tabulku DB,DBF", chybi).ExpectMessage("Tabulka \"" + chybi + "\"nejde otevřít.");
  FCelek->NactiZTabulky_Navrat();
  EXPECT_TRUE(FUi.AllAnswered());
  EXPECT_EQ(F12->GetPropertyStringByName("MAJ_NAZ_C"), "");
}

TEST_F(NavratMajitelu, AnIniWithoutTheSectionsIsReportedAndNothingIsReportedDone) {
  // Opening the stream empties the ini written by the constructor. The new one has a valid
  // mapping, but under a section name that is not looked for.
  std::ofstream(FIni, std::ios::binary) << "[Jina]\r\n1=VLAST=MAJ_KOD_C\r\n";
  FUi.ExpectFile("Vyber tabulku DB,DBF", FTabulka.string())
      .ExpectFile("Vyber soubor .INI pro nacteni tabulky", FIni.string())
      .ExpectMessage("Z_tabulky_do_Majetku_indexy")
      .ExpectMessage("Z_tabulky_do_Majetku_Hodnoty");
  // Both missing sections are reported in one run, the key columns first, so the first one does
  // not hide the second. The closing message is not in the script.
  FCelek->NactiZTabulky_Navrat();
  EXPECT_TRUE(FUi.AllAnswered());
  EXPECT_EQ(F12->GetPropertyStringByName("MAJ_NAZ_C"), "");
}

}  // namespace
}  // namespace dozizi::forestunit
