// Owners, their stands, the three forest-manager lists edited as text, and owner transformations.
#include "model/codelists/majetky.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/sdileni.h"
#include "model_testutil.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::model::test {
namespace {

// Exercises owner records and their stand rows by writing properties or fields and reading them
// back, usually in another form. Most tests begin with a Tmajetky on the stack, filled with rows
// by Porost, or with a TmajetkyMN given owners made with new. Where an edit of a manager list can
// raise a message, a TScriptedUi holds the expected text while the edit runs. The base fixture
// rebuilds the class registry before each test.
class Majetky : public TModelTest {};

// The row is created here and handed to the owner's set, so callers use the returned pointer only
// for comparison and never delete it.
TMajPoPorostech* Porost(Tmajetky& m, int odd, const std::string& dil, const std::string& por,
                        const std::string& psk = {}) {
  auto* r = new TMajPoPorostech();
  r->FODD = odd;
  r->FDIL = dil;
  r->FPOR = por;
  r->SetPSK(psk);
  m.GetMajPoPorostechMN()->AddElement(r);
  return r;
}

TEST_F(Majetky, OwnerTexts) {
  Tmajetky m;
  EXPECT_EQ(m.GetPropertyStringByName("MAJ_KOD_C"), "99999");
  EXPECT_EQ(m.GetPropertyStringByName("MAJ_DRUH_C"), "0");
  m.SetPropertyStringByName("MAJ_KOD_C", "123");
  // The padded form fills up to 15 characters with zeros on the left: twelve zeros, then 123.
  EXPECT_EQ(m.GetPropertyStringByName("MAJ_KOD_C0"), "000000000000123");

  EXPECT_EQ(m.GetPropertyStringByName("PSC_txt_C"), "");   // neither text nor post code
  m.SetPropertyStringByName("PSC_txt_C", "110 00");
  EXPECT_EQ(m.FPSC, 11000);
  EXPECT_EQ(m.GetPropertyStringByName("PSC_C"), "11000");
  EXPECT_EQ(m.GetPropertyStringByName("PSC_txt_C"), "110 00");
  // Only the part before the @ makes the number: "602 00" becomes 60200, and the 2 of "Brno 2"
  // does not join it.
  m.SetPropertyStringByName("PSC_txt_C", "602 00@Brno 2");
  EXPECT_EQ(m.FPSC, 60200);
  // With the text cleared, the getter falls back on the number: 0 reads as empty, and 73911 reads
  // as plain digits without the space.
  m.SetPropertyStringByName("PSC_txt_C", "");
  m.FPSC = 0;
  EXPECT_EQ(m.GetPropertyStringByName("PSC_txt_C"), "");
  m.FPSC = 73911;
  EXPECT_EQ(m.GetPropertyStringByName("PSC_txt_C"), "73911");

  // The forest manager under both of its names.
  m.SetPropertyStringByName("OLH_C", "Novák");
  EXPECT_EQ(m.GetPropertyStringByName("ODB_SPR_C"), "Novák");

  // A long name is split at 254 characters; the second half appends.
  const std::string dlouhe(300, 'x');
  // The second write carries the remaining 46 of the 300 characters and has to follow the first,
  // because it extends what is already stored.
  m.SetPropertyStringByName("MAJ_NAZ_C", dlouhe.substr(0, 254));
  m.SetPropertyStringByName("MAJ_NAZ_C2", dlouhe.substr(254));
  EXPECT_EQ(m.GetPropertyStringByName("MAJ_NAZ_C"), dlouhe);
  EXPECT_EQ(m.GetPropertyStringByName("MAJ_NAZ_C1").size(), 254u);
  EXPECT_EQ(m.GetPropertyStringByName("MAJ_NAZ_C2"), dlouhe.substr(254));
  // The fifth decimal tells rounding from cutting off: 1.23456 must give 1.2346, not 1.2345.
  m.FLesniPoz = 1.23456;
  EXPECT_DOUBLE_EQ(m.GetLesniPoz_C(), 1.2346);
}

// The name's halves and its DBF form are views of one field: a model file keeps the name once, so a
// name of 255 characters or more does not come back with its end doubled.
TEST_F(Majetky, OwnersReadBackFromAModelFileUnchanged) {
  dozizi::test::TTestFolder slozka;
  TmajetkyMN mn;
  auto* m = new Tmajetky();
  mn.AddElement(m);
  // The split at 254 falls right after "Lesy" (250 + 4). If the file restored both the whole name
  // and its second half, " obce Horní Újezd" would appear twice.
  const std::string jmeno = std::string(250, 'x') + "Lesy obce Horní Újezd";
  m->FMAJ_NAZ = jmeno;
  m->FODB_SPR = "Novák";
  m->OLH1 = "Dvořák";
  m->SetPSC_txt_C("110 00");
  m->FMAJ_KOD = "123";
  const std::string cesta = (slozka / "Maj.RUD").string();
  ASSERT_TRUE(UlozDoSouboru(&mn, cesta, 0));
  // The pointer owns the whole set read back; mn2 and m2 only borrow from it and are valid as long
  // as zpet lives.
  std::unique_ptr<framework::TOwnerEntity> zpet(NactiPrvekZeSouboru(cesta, true));
  auto* mn2 = dynamic_cast<TmajetkyMN*>(zpet.get());
  ASSERT_NE(mn2, nullptr);
  ASSERT_EQ(mn2->GetCount(), 1);
  auto* m2 = static_cast<Tmajetky*>(mn2->Get(0));
  EXPECT_EQ(m2->FMAJ_NAZ, jmeno);
  EXPECT_EQ(m2->GetPropertyStringByName("OLH_C"), "Novák");
  EXPECT_EQ(m2->OLH1, "Dvořák");
  EXPECT_EQ(m2->GetPropertyStringByName("PSC_txt_C"), "110 00");
  EXPECT_EQ(m2->FPSC, 11000);
  EXPECT_EQ(m2->GetPropertyStringByName("MAJ_KOD_C0"), "000000000000123");
}

TEST_F(Majetky, NamePorostuListsTheStandsUpToAHundred) {
  Tmajetky m;
  // Each name is preceded by a space, and an owner without stands still gives a single space, not
  // an empty text.
  EXPECT_EQ(m.GetPropertyStringByName("NamePorostu"), " ");
  Porost(m, 12, "A", "b");
  Porost(m, 3, "B", "", "1a");
  EXPECT_EQ(m.GetPropertyStringByName("NamePorostu"), " 12Ab 3B1a");
  // Two rows plus 98 make 100, the largest count still listed; the 101st replaces the whole list
  // with the message.
  for (int i = 0; i < 98; ++i) Porost(m, 100 + i, "A", "1");
  EXPECT_NE(m.GetNamePorostu(), "příliš mnoho");
  Porost(m, 999, "A", "1");
  EXPECT_EQ(m.GetPropertyStringByName("NamePorostu"), "příliš mnoho");
  // A manager list that was never written reads as empty text, while one emptied by a move reads
  // as a single space.
  EXPECT_EQ(m.GetPropertyStringByName("NamePorostuOLH1"), "");
}

TEST_F(Majetky, ManagerListsTakeStandsAndMoveThemBetweenManagers) {
  Tmajetky m;
  TMajPoPorostech* skupina = Porost(m, 12, "A", "", "1a");
  TMajPoPorostech* porost = Porost(m, 12, "A", "b");
  Porost(m, 7, "C", "d");
  dozizi::test::TScriptedUi ui;
  m.SetPropertyStringByName("NamePorostuOLH2", "7Cd");
  // After the section letter, a digit starts a stand group and a small letter a stand: "12A1a"
  // finds the row with group 1a, "12Ab" the row with stand b.
  m.SetPropertyStringByName("NamePorostuOLH1", "12A1a 12Ab");
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(m.GetPropertyStringByName("NamePorostuOLH1"), " 12A1a 12Ab");
  EXPECT_TRUE(m.BMajPoPorostechOLHMN(1)->PrvekJeVMnozine(skupina));
  EXPECT_TRUE(m.BMajPoPorostechOLHMN(1)->PrvekJeVMnozine(porost));
  // The lists share the owner's rows.
  EXPECT_EQ(m.GetMajPoPorostechMN()->GetCount(), 3);
  // Moving 7Cd to the third manager takes it out of the second list.
  m.SetPropertyStringByName("NamePorostuOLH3", "7Cd");
  EXPECT_EQ(m.GetPropertyStringByName("NamePorostuOLH2"), " ");
  EXPECT_EQ(m.GetPropertyStringByName("NamePorostuOLH3"), " 7Cd");

  TmajetkyMN mn;
  // These values stay on m, which is never added to mn, so the look-ups below can only match
  // vlastnik.
  m.OLH1 = "O1";
  m.OLH2 = "O2";
  m.OLH3 = "O3";
  m.FODB_SPR = "OLH";
  m.FMAJ_DRUH = "1";
  m.FMAJ_KOD = "55";
  auto* vlastnik = new Tmajetky();
  vlastnik->FMAJ_DRUH = "1";
  vlastnik->FMAJ_KOD = "55";
  vlastnik->FODB_SPR = "OLH";
  vlastnik->OLH2 = "O2";
  mn.AddElement(vlastnik);
  auto* r = new TMajPoPorostech();
  r->FODD = 5;
  r->FDIL = "A";
  r->FPOR = "x";
  vlastnik->GetMajPoPorostechMN()->AddElement(r);
  vlastnik->SetNamePorostuOLH(2, "5Ax");
  // Kind and code match despite the extra spaces. Stand 5Ax is in the second list, so OLH2 is
  // returned; stand 6Ax is in no list and falls back to FODB_SPR; the unknown code 56 gives empty
  // text.
  EXPECT_EQ(mn.OLH_DLE_MAJ(" 1", "55 ", 5, "A", "x", ""), "O2");
  EXPECT_EQ(mn.OLH_DLE_MAJ("1", "55", 6, "A", "x", ""), "OLH");
  EXPECT_EQ(mn.OLH_DLE_MAJ("1", "56", 5, "A", "x", ""), "");
}

TEST_F(Majetky, OmittingAListedStandIsRefused) {
  Tmajetky m;
  Porost(m, 12, "A", "b");
  Porost(m, 12, "A", "c");
  m.SetNamePorostuOLH(1, "12Ab 12Ac");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("V porostech OLH nelze mazat, pokud chcete ubrat porost, zapište jej k novému OLH. Oddělujte mezerou.");
  // An edit must repeat the stands the list already holds. Leaving out 12Ac rejects the whole
  // edit, so both stay.
  m.SetNamePorostuOLH(1, "12Ab");
  EXPECT_EQ(m.GetNamePorostuOLH(1), " 12Ab 12Ac");
}

// Holds the faulty token and the inner part of its message; the test adds the common prefix and
// closing quote.
struct TToken {
  const char* token;
  const char* zprava;
};

// Lets GoogleTest show the token when a case fails, instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TToken& t) { return os << t.token; }

class ManagerTokens : public TModelTest, public ::testing::WithParamInterface<TToken> {};

// A refused token anywhere in the text leaves every list as it was, valid tokens before it too.
TEST_P(ManagerTokens, RefusedTokenAppliesNothing) {
  Tmajetky m;
  Porost(m, 12, "A", "b");
  Porost(m, 7, "C", "d");
  m.SetNamePorostuOLH(2, "12Ab");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage(std::string("Chyba při vkládání porostu u OLH1:\"") + GetParam().zprava + "\"");
  // Applying tokens one by one would show up here: 7Cd would create the first list, and 12Ab would
  // leave the second.
  m.SetNamePorostuOLH(1, std::string("7Cd 12Ab ") + GetParam().token);
  EXPECT_EQ(m.BMajPoPorostechOLHMN(1), nullptr);
  EXPECT_EQ(m.GetNamePorostuOLH(2), " 12Ab");
}

// Each row breaks one rule, from a missing department number to a malformed group. Case names
// count from 1, so Pravidlo1 is "A1".
INSTANTIATE_TEST_SUITE_P(
    Pravidla, ManagerTokens,
    ::testing::Values(
        TToken{"A1", "Jmeno porostu nebo porostni skupiny \"A1\" musí obsahovat císlo oddělení."},
        TToken{"12", "Jmeno porostu nebo porostni skupiny \"12\" musí obsahovat označení dílce."},
        TToken{"12a1", "Jmeno porostu nebo porostni skupiny \"12a1\" musí být označení dílce velkým písmenem."},
        TToken{"12A", "V \"12A\" musí být jméno porostu nebo porostni skupiny."},
        TToken{"12Ab3", "V \"12Ab3\" je jméno porostu \"b\" a zaroveň jméno por.skupiny \"\" Může být uvedeno buď "
                        "jedno nebo druhé."},
        TToken{"12A1234", "V \"12A1234\" je jméno porostní skupiny  \"1234\" uvedeno chybně. "}),
    [](const ::testing::TestParamInfo<TToken>& info) { return "Pravidlo" + std::to_string(info.index + 1); });

TEST_F(Majetky, StandOfAnotherOwnerIsReportedAndSkipped) {
  Tmajetky m;
  Porost(m, 12, "A", "b");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage(" Porost \"9Z1\" nepatří majiteli.");
  // Unlike a malformed token, a well-formed name the owner does not have is only reported: 9Z1 is
  // dropped and 12Ab is still listed.
  m.SetNamePorostuOLH(3, "9Z1 12Ab");
  EXPECT_EQ(m.GetNamePorostuOLH(3), " 12Ab");
}

TEST_F(Majetky, SameOwnerAddedTwiceMergesTheManagers) {
  TmajetkyMN mn;
  auto* a = new Tmajetky();
  a->FMAJ_DRUH = "2";
  a->FMAJ_KOD = "77";
  a->FODB_SPR = "A";
  mn.kdyzNeniMAJ_DRUH_MAJ_KODTakPridej(a);
  ASSERT_EQ(mn.GetCount(), 1);
  Tmajetky b;
  // Spaces around kind and code are ignored, so b counts as the owner already in the set.
  b.FMAJ_DRUH = " 2";
  b.FMAJ_KOD = "77 ";
  b.FODB_SPR = "B";
  // Two different managers, A and B, merge into the collective text. Further down, an empty
  // manager is filled from the incoming owner, and an empty incoming one changes nothing.
  mn.kdyzNeniMAJ_DRUH_MAJ_KODTakPridej(&b);
  EXPECT_EQ(mn.GetCount(), 1);
  EXPECT_EQ(a->GetPropertyStringByName("OLH_C"), "Více OLH");
  EXPECT_EQ(b.GetOwnersCount(), 0);   // stays with the caller
  a->FODB_SPR = "";
  mn.kdyzNeniMAJ_DRUH_MAJ_KODTakPridej(&b);
  EXPECT_EQ(a->FODB_SPR, "B");
  b.FODB_SPR = "";
  mn.kdyzNeniMAJ_DRUH_MAJ_KODTakPridej(&b);
  EXPECT_EQ(a->FODB_SPR, "B");
  EXPECT_EQ(mn.NajdiMAJ_DRUH_MAJ_KOD("2", "77"), a);
  EXPECT_EQ(mn.NajdiMAJ_DRUH_MAJ_KOD("2", "78"), nullptr);
}

TEST_F(Majetky, StandLookUps) {
  TmajetkyMN mn;
  auto* a = new Tmajetky();
  auto* b = new Tmajetky();
  mn.AddElement(a);
  mn.AddElement(b);
  Porost(*a, 3, "A", "1");
  TMajPoPorostech* rb = Porost(*b, 3, "A", "1");
  Tmajetky* majitel = nullptr;
  // Both owners hold 3A1 and the one added later is returned. A miss also resets majitel to null,
  // so no earlier owner lingers there.
  EXPECT_EQ(NajdiMajetekPorostu(mn, 3, "A", "1", "", majitel), rb);
  EXPECT_EQ(majitel, b);
  EXPECT_EQ(NajdiMajetekPorostu(mn, 3, "A", "2", "", majitel), nullptr);
  EXPECT_EQ(majitel, nullptr);

  TMajPoPorostechMN& p = *a->GetMajPoPorostechMN();
  auto* r = static_cast<TMajPoPorostech*>(p.Get(0));
  r->FMAJ_DRUH = 1;
  r->FMAJ_KOD = "9";
  r->FJP1 = 4;
  r->FKU_KOD = 600;
  // Passing -1 leaves that criterion out: the row with 4 and 600 is found without them and with
  // exact values, but not with 5 or 601.
  EXPECT_EQ(p.NajdiMAJ_DRUH_MAJ_KOD_ODD_DIL_POR_JP_KU_KOD(1, "9", 3, "A", "1", -1, -1), r);
  EXPECT_EQ(p.NajdiMAJ_DRUH_MAJ_KOD_ODD_DIL_POR_JP_KU_KOD(1, "9", 3, "A", "1", 4, 600), r);
  EXPECT_EQ(p.NajdiMAJ_DRUH_MAJ_KOD_ODD_DIL_POR_JP_KU_KOD(1, "9", 3, "A", "1", 5, -1), nullptr);
  EXPECT_EQ(p.NajdiMAJ_DRUH_MAJ_KOD_ODD_DIL_POR_JP_KU_KOD(1, "9", 3, "A", "1", -1, 601), nullptr);
  EXPECT_EQ(r->GetPropertyStringByName("ODD_DIL_PORtr"), "0003A1");
}

TEST_F(Majetky, TransformationsListThemselves) {
  TTransforDleMajiteleMN mn;
  auto* t = new TTransforDleMajitele();
  t->FODD = 12;
  t->FDIL = "A";
  t->FPOR = "1";
  t->FMAJ_DRUH = 3;
  t->FMAJ_KOD = "44";
  mn.AddElement(t);
  t->SetPropertyStringByName("Zmena_nazev", "BudeSmazan");
  EXPECT_EQ(t->FZmena, TTypZmeny::BudeSmazan1);
  // The department reads as 10012, that is 10000 + 12, whereas the listing below shows the plain
  // 12.
  EXPECT_EQ(t->GetPropertyStringByName("OddDilPor"), "10012A1");
  std::vector<std::string> radky;
  mn.vypisSeDoMema(radky);
  // The first line gives the count; the element lines after it are numbered from 0.
  EXPECT_EQ(radky, (std::vector<std::string>{"pocet TTransforDleMajiteleMN =1",
                                             "0.M_DR:3M_KD:44 por:\"12A1\" Zm:BudeSmazan"}));
}

}  // namespace
}  // namespace dozizi::model::test
