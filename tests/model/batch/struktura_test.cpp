// struktura_test.cpp — subcompartments from stands, empty rows, texts, and the non-forest areas,
// other land and other areas of a compartment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/stringlistelement.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/struktura.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using dozizi::test::TScriptedUi;

// The helpers attach each new element to its set first and fill it afterwards. The tests hold only
// plain pointers and never delete them.
class Struktura : public TUrovneTest {
 protected:
  // Plocha and Vymera are two separate areas of one element. Tests that depend on the difference
  // set them separately.
  static TBezlesi* Bzl(TPorost& p, std::int32_t kod = 1, std::int32_t ku = 0, double plocha = 0, double vymera = 0) {
    auto* e = new TBezlesi();
    p.GetBezlesiMN()->AddElement(e);
    e->SetBZL(kod);
    NastavI(*e, "KU_KOD", ku);
    e->SetPlocha(plocha);
    NastavR(*e, "Vymera", vymera);
    return e;
  }
  static TJinyPozemek* Jp(TPorost& p) {
    auto* e = new TJinyPozemek();
    p.GetJinyPozemekMN()->AddElement(e);
    return e;
  }
  static TOstatni* Ost(TPorost& p, double vymera = 0) {
    auto* e = new TOstatni();
    p.GetOstatniMN()->AddElement(e);
    NastavR(*e, "Vymera", vymera);
    return e;
  }
};

TEST_F(Struktura, TextReplacedInOnePassWithoutRescan) {
  TStrom t;
  t.por->GetPOR_TEXT()->Lines = {"aab"};
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  NastavS(*s, "PSK_TEXT", "aab aab");
  // Replacing "ab" by "b" in "aab" gives "ab", which contains the searched text again. A second
  // look at the result would shorten it to "b", so the expected "ab" proves that replaced text is
  // not searched again.
  batch::NahrazeniTextu(*t.odd, "ab", "b");
  EXPECT_EQ(t.por->GetPOR_TEXT_Vse(), "ab");
  EXPECT_EQ(s->GetPSK_TEXT(), "ab ab");
  batch::NahrazeniTextu(*t.odd, "", "x");
  EXPECT_EQ(s->GetPSK_TEXT(), "ab ab");
}

TEST_F(Struktura, FormerDesignationWrittenOnceAndReplaced) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  NastavS(*s, "PSK_TEXT", "  poznámka ");
  NastavS(*s, "StareOzn", "12b");
  batch::DoplnStareOznDoPSK_text(*t.odd);
  const std::string jednou = s->GetPSK_TEXT();
  // The note loses its outer blanks, then one blank and the mark with its closing semicolon
  // follow.
  EXPECT_EQ(jednou, "poznámka Pův.ozn:12b;");
  // The second run finds the mark of the first and replaces it, so repeating the pass does not
  // lengthen the note.
  batch::DoplnStareOznDoPSK_text(*t.odd);
  EXPECT_EQ(s->GetPSK_TEXT(), jednou);
  // With a blank former designation the old mark is still removed but no new one is written. The
  // blank before the mark stays, hence "a ".
  NastavS(*s, "StareOzn", " ");
  NastavS(*s, "PSK_TEXT", "a Pův.ozn:1 b");   // no ";": the whole rest goes
  batch::DoplnStareOznDoPSK_text(*t.odd);
  EXPECT_EQ(s->GetPSK_TEXT(), "a ");
}

TEST_F(Struktura, StandsBecomeSubcompartments) {
  TStrom t;
  t.por->SetPOR("1a");
  // Both stands begin in the same subcompartment, so one has to become two.
  TPorost* druhy = PridejPorost(*t.por->OwnerDilec(), "b");
  PridejSkupinu(*t.por, "1");
  batch::vytvorDilceDlePorostu(*t.odd);
  TDilecMN* dilce = t.odd->GetDilecMN();
  ASSERT_EQ(dilce->GetCount(), 2);
  auto* d1 = static_cast<TDilec*>(dilce->Get(0));
  auto* d2 = static_cast<TDilec*>(dilce->Get(1));
  // The designation of the stand is taken over in capitals: "1a" becomes "1A".
  EXPECT_EQ(d1->GetDIL(), "1A");
  EXPECT_EQ(d2->GetDIL(), "B");
  EXPECT_TRUE(d1->BylNoveVytvoren());
  ASSERT_EQ(d1->GetPorostMN()->GetCount(), 1);
  // The stands are moved, not copied: the same objects turn up under the new subcompartments, and
  // their groups come with them.
  EXPECT_EQ(d1->GetPorostMN()->Get(0), t.por);
  EXPECT_EQ(d2->GetPorostMN()->Get(0), druhy);
  EXPECT_EQ(t.por->OwnerDilec(), d1);
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 1);
}

TEST_F(Struktura, SeveralSubcompartments) {
  TStrom t;
  TDilec* prvni = t.por->OwnerDilec();
  prvni->SetDIL("1");
  TDilec* druhy = PridejDilec(*t.odd, "2");
  {
    TScriptedUi ui;
    // With more than one subcompartment the operation only reports this and leaves the set as it
    // was.
    ui.ExpectMessage("V oddeleni 1 je vice dilcu");
    batch::vytvorDilceDlePorostu(*t.odd);
    EXPECT_EQ(t.odd->GetDilecMN()->GetCount(), 2);
    EXPECT_EQ(t.odd->GetDilecMN()->Get(0), prvni);
  }
  batch::doplnDilceKPorostum(*t.odd);
  TDilecMN* dilce = t.odd->GetDilecMN();
  ASSERT_EQ(dilce->GetCount(), 2);
  // The second subcompartment is the same object as before and has moved to the front. The one
  // designated "1" now comes after it.
  EXPECT_EQ(dilce->Get(0), druhy);
  EXPECT_EQ(static_cast<TDilec*>(dilce->Get(1))->GetDIL(), "1");   // stand "1" of subcompartment 1
}

TEST_F(Struktura, EmptyRowsOnlyWhereASetIsEmpty) {
  TStrom t;
  TEtaz* e = PridejEtaz(*PridejSkupinu(*t.por, "1"), "1");
  PridejDrevinu(*e, "SM");
  Bzl(*t.por);
  // Sets that already hold a row, here the non-forest areas and the species, keep their single
  // one. Each empty set gets exactly one row, down to the damage rows below a species.
  batch::DoplnDrevineRadkyDoHolin(*t.odd);
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 1);
  ASSERT_EQ(t.por->GetJinyPozemekMN()->GetCount(), 1);
  EXPECT_EQ(HodS(*static_cast<TJinyPozemek*>(t.por->GetJinyPozemekMN()->Get(0)), "JP_DRUH"), "DJ");
  EXPECT_EQ(t.por->GetOstatniMN()->GetCount(), 1);
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 1);
  EXPECT_EQ(e->GetZalesneniMN()->GetCount(), 1);
  // The added row also becomes the current one of its set.
  EXPECT_EQ(e->GetZalesneniMN()->GetAktualniPrvek(), e->GetZalesneniMN()->Get(0));
  EXPECT_EQ(e->GetIDrevina(0)->GetPoskozeniMN()->GetCount(), 1);
}

TEST_F(Struktura, CountsMergesAndRemovals) {
  TStrom t;
  Bzl(*t.por);
  Bzl(*t.por, 2);
  Jp(*t.por);
  for (int i = 0; i < 5; ++i) Ost(*t.por);
  // Two non-forest areas and one piece of other land make 3. The five other areas are not counted,
  // although the removal below takes them as well.
  EXPECT_EQ(batch::pocetBeslesiaJP(*t.odd), 3);
  batch::SmazBezlesiJPaOst(*t.odd);
  EXPECT_EQ(t.por->pocetSkupBzlJpOst(), 0);
}

TEST_F(Struktura, MergedNonForestAreasKeepTheFirst) {
  TStrom t;
  TBezlesi* a = Bzl(*t.por, 12, 100, 0.25, 0.25);
  Bzl(*t.por, 12, 100, 0.10, 0.10);
  TBezlesi* c = Bzl(*t.por, 12, 200, 0.30, 0.30);
  // Rows are merged when both BZL and KU_KOD agree. The first two share 12 and 100, so both areas
  // add up to 0.25 + 0.10 = 0.35 in the first object. The third differs in KU_KOD and stays
  // separate.
  batch::SectiBezlesiaJP(*t.odd);
  TBezlesiMN* mn = t.por->GetBezlesiMN();
  ASSERT_EQ(mn->GetCount(), 2);
  EXPECT_EQ(mn->Get(0), a);
  EXPECT_EQ(mn->Get(1), c);
  EXPECT_NEAR(a->GetPlocha(), 0.35, 1e-9);
  EXPECT_NEAR(HodR(*a, "Vymera"), 0.35, 1e-9);
  EXPECT_NEAR(c->GetPlocha(), 0.30, 1e-9);
}

TEST_F(Struktura, GreyAreasFreedOnlyWithAnOwnerKindAndAnArea) {
  // With MAJ_DRUH 0 nothing is freed. With 3 the areas with a Vymera of 0.5 and 2.0 go, while
  // 0.001 is too small to count as an area and its row stays. Plocha is 0 in both non-forest rows,
  // so it cannot be what decides.
  for (const std::int32_t druh : {0, 3}) {
    TStrom t;
    NastavI(*t.por, "MAJ_DRUH", druh);
    Bzl(*t.por, 1, 0, 0, 0.5);
    Bzl(*t.por, 2, 0, 0, 0.001);
    Ost(*t.por, 2.0);
    batch::SmazSedaBezlesiJPaOst(*t.odd);
    EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), druh == 0 ? 2 : 1);
    EXPECT_EQ(t.por->GetOstatniMN()->GetCount(), druh == 0 ? 1 : 0);
  }
}

TEST_F(Struktura, StandsWithOnlyOtherAreasAndEmptySubcompartmentsFreed) {
  TStrom t;
  Ost(*t.por);
  Ost(*t.por);
  TDilec* druhy = PridejDilec(*t.odd, "b");
  TPorost* sBzl = PridejPorost(*druhy, "1");
  Bzl(*sBzl);
  TPorost* jenOst = PridejPorost(*druhy, "2");
  Ost(*jenOst);
  // The first subcompartment loses its only stand and is freed with it. The second loses stand "2"
  // but keeps the one with a non-forest area, so it remains.
  batch::smazDilceaPorostzKdeJsouJenOstatni(*t.odd);
  ASSERT_EQ(t.odd->GetDilecMN()->GetCount(), 1);
  EXPECT_EQ(t.odd->GetDilecMN()->Get(0), druhy);
  ASSERT_EQ(druhy->GetPorostMN()->GetCount(), 1);
  EXPECT_EQ(druhy->GetPorostMN()->Get(0), sBzl);
}

TEST_F(Struktura, LargestPrintRowCountShown) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  NastavI(*s, "NP_KOD", 1);
  NastavI(*s, "NP_Z_KOD", 3);
  TOstatni* o = Ost(*t.por);
  for (const char* pole : {"PO_KOD", "PP_KOD", "PR_KOD", "SCHU_KOD"}) NastavI(*o, pole, 1);   // not counted
  TScriptedUi ui;
  // The two codes of the group give 2 rows. The message holds the compartment number and that
  // maximum, which is also the return value.
  ui.ExpectMessage("ODD 1   2");
  EXPECT_EQ(batch::maxOCHR_PRIR_pocet_RadkuProTisk(*t.odd), 2);
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

TEST_F(Struktura, SheetNumbersClearedInEveryAreaElement) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  TBezlesi* b = Bzl(*t.por);
  for (TLesniPrvek* e : std::vector<TLesniPrvek*>{s, b}) e->SetPropertyStringByName("CISLO_TEL_Lom", "12/15");
  // Makes sure the text was really stored; otherwise the check after the clearing would pass
  // without proving anything.
  ASSERT_EQ(s->GetPropertyStringByName("CISLO_TEL_Lom"), "12/15");
  batch::smazCisloTel(*t.odd);
  EXPECT_EQ(s->GetPropertyStringByName("CISLO_TEL_Lom"), "");
  EXPECT_EQ(b->GetPropertyStringByName("CISLO_TEL_Lom"), "");
}

}  // namespace
}  // namespace dozizi::model::test
