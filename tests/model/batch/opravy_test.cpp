// opravy_test.cpp — designation and text repairs, site, terrain, region, tax and owner codes, special
// statuses, national-park codes, categories and parcel parts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/opravy.h"
#include "model/codes/kody.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using dozizi::test::TScriptedUi;

// Feeds small trees with faulty or incomplete codes to the repair operations and checks both what
// they change and what they must leave alone. Values are written straight into the properties, a
// batch function walks the compartment, and the same objects are read back. Cases that need
// different input build a fresh tree in each round, so nothing carries over. Where a hand-entered
// value matters, its property is coloured clAqua first, and some operations take a flag that
// decides whether such values may be overwritten. Messages of the operations are caught by a
// TScriptedUi that has to exist before the call.
class Opravy : public TUrovneTest {};

// One case of the parameterised test. Nazev becomes part of the test's name, so it must be unique
// and made of letters and digits only.
struct TPsk {
  const char* Nazev;
  const char* Stara;
  const char* Nova;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TPsk;
// without it a failing case would be printed as raw bytes.
void PrintTo(const TPsk& p, std::ostream* os) { *os << p.Nazev << " \"" << p.Stara << "\""; }

class UberNuly : public Opravy, public ::testing::WithParamInterface<TPsk> {};

TEST_P(UberNuly, GroupDesignation) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "x");
  // The designation is overwritten after the group exists, so the operation meets the raw text,
  // for example "01". The expected results are padded to three characters, except that an empty
  // designation stays empty.
  NastavS(*s, "PSK", GetParam().Stara);
  batch::UberNulyVPSK(*t.odd);
  EXPECT_EQ(s->GetPSK(), GetParam().Nova);
}

INSTANTIATE_TEST_SUITE_P(Skupiny, UberNuly,
                         ::testing::Values(TPsk{"LeadingZeroDigit", "01", " 1 "}, TPsk{"LeadingZeroLetter", "0a", " a "},
                                           TPsk{"TrailingZero", "10", "10 "}, TPsk{"Empty", "", ""}),
                         [](const ::testing::TestParamInfo<TPsk>& i) { return std::string(i.param.Nazev); });

TEST_F(Opravy, StoreyMarksLoseALeadingZero) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  TEtaz* a = PridejEtaz(*s, "1");
  TEtaz* b = PridejEtaz(*s, "2");
  NastavS(*a, "ETAZ", "01");
  // A lone zero is the whole mark and not a leading zero, so it is padded to " 0 " and not
  // removed.
  NastavS(*b, "ETAZ", "0");
  batch::UberNulyVPSK(*t.odd);
  EXPECT_EQ(a->GetETAZ(), " 1 ");
  EXPECT_EQ(b->GetETAZ(), " 0 ");
}

TEST_F(Opravy, ExistingDesignationRefusedAndTheWalkGoesOn) {
  TStrom t;
  TPorostniSkupina* jedna = PridejSkupinu(*t.por, "1");
  TPorostniSkupina* nula = PridejSkupinu(*t.por, "x");
  TPorostniSkupina* dalsi = PridejSkupinu(*t.por, "y");
  // Without its zero this becomes " 1 ", which the first group already bears, so the change must
  // be refused and "01" kept.
  NastavS(*nula, "PSK", "01");
  NastavS(*dalsi, "PSK", "02");
  TScriptedUi ui;
  batch::UberNulyVPSK(*t.odd);
  EXPECT_EQ(jedna->GetPSK(), " 1 ");
  EXPECT_EQ(nula->GetPSK(), "01");   // " 1 " exists already
  EXPECT_EQ(dalsi->GetPSK(), " 2 ");
  // The element's name is renewed together with the designation: "SKUP " followed by " 2 ", hence
  // the two spaces.
  EXPECT_EQ(dalsi->GetName(), "SKUP  2 ");
  // Exactly one message means that the refusal is reported once and that the group after it was
  // handled without complaint.
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("už existuje"), std::string::npos);
}

TEST_F(Opravy, GroupDesignatedByItsStoreys) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "9");
  TEtaz* a = PridejEtaz(*s, "1");
  TEtaz* b = PridejEtaz(*s, "2");
  NastavS(*a, "ETAZ", "01");
  NastavS(*b, "ETAZ", "02");
  batch::Uber0vOznPSK(*t.odd);
  // The storeys are joined from the last to the first, each without its leading zero, and the
  // former "9" disappears.
  EXPECT_EQ(s->GetPSK(), " 2 / 1 ");
}

TEST_F(Opravy, PlaceholderGroupsAndStoreysFreed) {
  TStrom t;
  std::vector<TPorostniSkupina*> skupiny;
  // The first three designations mark placeholder groups that must go, whatever the case of the
  // letters. "XX" and "V" are too short to count and must survive.
  for (const char* psk : {"xxx", "XXX", "v v", "XX", "V"}) {
    TPorostniSkupina* s = PridejSkupinu(*t.por, std::to_string(skupiny.size() + 1));
    NastavS(*s, "PSK", psk);
    skupiny.push_back(s);
  }
  // The storeys hang on the fourth group because that one survives. Two x's are enough for a
  // storey, whereas "X X" with a space is kept.
  for (const char* etaz : {"xx", "Xxx", "X X"}) NastavS(*PridejEtaz(*skupiny[3], "1"), "ETAZ", etaz);
  batch::SmazXXXvv(*t.odd);
  TPorostniSkupinaMN* mn = t.por->GetPorostniSkupinaMN();
  ASSERT_EQ(mn->GetCount(), 2);
  // After the call only the pointers at 3 and 4 may be followed; the groups behind the first three
  // have been removed.
  EXPECT_EQ(mn->Get(0), skupiny[3]);
  EXPECT_EQ(mn->Get(1), skupiny[4]);
  ASSERT_EQ(skupiny[3]->GetEtazMN()->GetCount(), 1);
  EXPECT_EQ(skupiny[3]->GetIEtaz(0)->GetETAZ(), "X X");
}

TEST_F(Opravy, EqualsSignsRemoved) {
  TStrom t;
  t.por->SetPOR("A");
  t.por->GetPOR_TEXT()->Lines = {"x=y"};
  TPorostniSkupina* s = PridejSkupinu(*t.por, "2");
  // Dropping the sign leaves "1a", which is then padded on the left to " 1a", while the free texts
  // below just lose their signs.
  NastavS(*s, "PSK", "1=a");
  NastavS(*s, "PSK_TEXT", "a=b=c");
  batch::OpravRovnase(*t.odd);
  // The stand's letter holds no equals sign, yet it reads back in lower case, so the operation
  // also normalises designations.
  EXPECT_EQ(t.por->GetPOR(), "a");
  EXPECT_EQ(t.por->GetPOR_TEXT_Vse(), "xy");
  EXPECT_EQ(s->GetPSK(), " 1a");
  EXPECT_EQ(s->GetPSK_TEXT(), "abc");
}

TEST_F(Opravy, StandsRenamedAfterTheirSubcompartment) {
  TStrom t;
  t.por->OwnerDilec()->SetDIL("B");
  // A subcompartment without a letter has nothing to pass on, so its stand must keep "7" instead
  // of ending up with an empty designation.
  TDilec* prazdny = PridejDilec(*t.odd, "");
  TPorost* p = PridejPorost(*prazdny, "7");
  batch::PorostyDleDilcu(*t.odd);
  EXPECT_EQ(t.por->GetPOR(), "b");
  EXPECT_EQ(t.por->GetName(), "POR b");
  EXPECT_EQ(p->GetPOR(), "7");
}

TEST_F(Opravy, CustomerCleaning) {
  TStrom t;
  t.por->SetPOR("C");
  TEtaz* e = PridejEtaz(*PridejSkupinu(*t.por, "1"), "1");
  TDrevina* bor = PridejDrevinu(*e, "SM");
  // Only the exact code "BOR" is rewritten, to "BO "; the four-character "BOR " in the next row
  // must come through unchanged.
  NastavS(*bor, "DR_ZKR", "BOR");
  TDrevina* borMezera = PridejDrevinu(*e, "SM");
  NastavS(*borMezera, "DR_ZKR", "BOR ");
  TDrevina* nuly = PridejDrevinu(*e, "SM");
  // Rows coded with zeros or question marks are deleted, which is why two of the four species rows
  // remain.
  NastavS(*nuly, "DR_ZKR", "000");
  TDrevina* otazniky = PridejDrevinu(*e, "SM");
  NastavS(*otazniky, "DR_ZKR", "???");
  auto* zal = new TZalesneni();
  e->GetZalesneniMN()->AddElement(zal);
  NastavS(*zal, "ZAL_DR", "BOR");
  NastavR(*zal, "ZAL_P", 0.2);
  auto* prazdne = new TZalesneni();
  e->GetZalesneniMN()->AddElement(prazdne);
  // A reforestation row with no species and an area of 0.0009 counts as empty and is removed,
  // while the row with 0.2 stays and has its species code corrected.
  NastavR(*prazdne, "ZAL_P", 0.0009);
  batch::OpravZedover(*t.odd);
  // The subcompartment's letter is raised to upper case, while the stand's letter is lowered.
  EXPECT_EQ(static_cast<TDilec*>(t.odd->GetDilecMN()->Get(0))->GetDIL(), "A");
  EXPECT_EQ(t.por->GetPOR(), "c");
  ASSERT_EQ(e->GetDrevinaMN()->GetCount(), 2);
  EXPECT_EQ(bor->GetDR_ZKR(), "BO ");
  EXPECT_EQ(borMezera->GetDR_ZKR(), "BOR ");
  ASSERT_EQ(e->GetZalesneniMN()->GetCount(), 1);
  EXPECT_EQ(zal->GetZAL_DR(), "BO ");
}

TEST_F(Opravy, CustomerCleaningLeavesSeveralSubcompartments) {
  TStrom t;
  PridejDilec(*t.odd, "b");
  TScriptedUi ui;
  // The expected text is registered before the call. With two subcompartments the cleaning only
  // reports this and changes neither letter.
  ui.ExpectMessage("je více dílců");
  batch::OpravZedover(*t.odd);
  EXPECT_EQ(static_cast<TDilec*>(t.odd->GetDilecMN()->Get(0))->GetDIL(), "a");
  EXPECT_EQ(static_cast<TDilec*>(t.odd->GetDilecMN()->Get(1))->GetDIL(), "b");
}

TEST_F(Opravy, DistrictToOneDigit) {
  // The last character is kept if it is a digit, so "12" gives "2" and "A3" gives "3"; a code
  // without a digit gives "0".
  for (const auto& [z, na] : std::vector<std::pair<std::string, std::string>>{{"12", "2"}, {"A3", "3"}, {"x", "0"}}) {
    TStrom t;
    SetORG_UROVENk(*t.por, 3, z);
    batch::UpravORG_UROVEN3NaJednoMisto(*t.odd);
    EXPECT_EQ(GetORG_UROVENk(*t.por, 3), na) << z;
  }
}

struct TTer {
  const char* LT;
  const char* Bylo;
  const char* Bude;
};

TEST_F(Opravy, TerrainTypeFromTheForestType) {
  // The letter in second place decides: K, G and A give 11, 21 and 31. A letter without a rule (N,
  // or a lower-case k) leaves the old value, but a type too short to have a letter clears it.
  for (const TTer& c : {TTer{"3K1", "", "11"}, TTer{"6G2", "", "21"}, TTer{"5A1", "", "31"}, TTer{"4N2", "99", "99"},
                        TTer{"3", "99", ""}, TTer{"3k1", "99", "99"}}) {
    TStrom t;
    TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
    NastavS(*s, "LT", c.LT);
    NastavS(*s, "TER_TYP", c.Bylo);
    batch::DoplnTer_typDleLT(*t.odd);
    EXPECT_EQ(HodS(*s, "TER_TYP"), c.Bude) << c.LT;
  }
}

TEST_F(Opravy, TerrainGroupByVersion) {
  struct TC {
    const char* Ter;
    bool Verze;
    const char* Bude;
  };
  // "puv" is a marker for an untouched value. It survives an empty terrain type and the type 99,
  // whereas type 16 without the version flag clears the group. Type 23 shows that the flag can
  // also change the result, from D to F.
  for (const TC& c : {TC{"16", false, ""}, TC{"16", true, "L"}, TC{"", false, "puv"}, TC{"", true, "puv"},
                      TC{"12", false, "A"}, TC{"23", false, "D"}, TC{"23", true, "F"}, TC{"45", true, "L"},
                      TC{"99", true, "puv"}}) {
    TStrom t;
    TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
    NastavS(*s, "TER_TYP", c.Ter);
    NastavS(*s, "Terenni_skupina", "puv");
    batch::DoplnTskZTerTyp(*t.odd, c.Verze);
    EXPECT_EQ(HodS(*s, "Terenni_skupina"), c.Bude) << c.Ter << " " << c.Verze;
  }
}

TEST_F(Opravy, RegionTenByCompartmentNumber) {
  // 275 and 276 are neighbours with different outcomes, which pins the edge of the list of
  // compartments moved to region 10.
  for (const std::int32_t odd : {276, 705, 275, 840}) {
    TStrom t;
    t.odd->SetODD(odd);
    NastavS(*t.por, "LES_OBL", "3");
    batch::opravLesniOblastDleOddeleni(*t.odd);
    const bool deset = odd == 705 || odd == 275;
    EXPECT_EQ(common::Trimmed(t.por->GetPropertyStringByName("LES_OBL")), deset ? "10" : "3") << odd;
  }
}

TEST_F(Opravy, TaxFlagByCategoryAndZone) {
  struct TC {
    const char* Kat;
    const char* Pasmo;
    const char* Dan;
  };
  // "N" needs both category 10 and zone C; the second and third case each change one of the two
  // and get "A".
  for (const TC& c : {TC{"10", "C", "N"}, TC{"10", "a", "A"}, TC{"21", "C", "A"}}) {
    TStrom t;
    t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(c.Kat);
    NastavS(*t.por, "PAS_OHR", c.Pasmo);
    TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
    batch::DoplnDanDleKat(*t.odd);
    EXPECT_EQ(HodS(*s, "DAN"), c.Dan) << c.Kat << c.Pasmo;
  }
}

TEST_F(Opravy, OwnerCodeCutToNine) {
  TStrom t;
  // Ten characters lose the last one, while the nine characters in the other stand sit exactly on
  // the limit and stay whole.
  NastavS(*t.por, "MAJ_KOD", "1234567890");
  TPorost* devet = PridejPorost(*t.por->OwnerDilec(), "b");
  NastavS(*devet, "MAJ_KOD", "123456789");
  batch::MajitelNa9Mist(*t.odd);
  EXPECT_EQ(HodS(*t.por, "MAJ_KOD"), "123456789");
  EXPECT_EQ(HodS(*devet, "MAJ_KOD"), "123456789");
}

TEST_F(Opravy, HandEnteredStatusKeptWithItsColour) {
  TStrom t;
  TZvlStMN* mn = t.por->GetZvlStMn();
  mn->SetNovaZvlStVcetnePrekryvu("55/7");
  auto* rucni = static_cast<TZvlSt*>(mn->Get(0));
  // The properties have to exist on each status before a colour can be set on one of them.
  for (int i = 0; i < mn->GetCount(); ++i) static_cast<TZvlSt*>(mn->Get(i))->VlastnostiMNCreateKdyzNejsou();
  rucni->SetBarva("ZVL_STATUT", clAqua);
  // The blue 55 is in the new list too, so it must not be added twice; the uncoloured 7 is dropped
  // and 56 comes in.
  batch::DoplnZvlSTBezSmazaniModrych(*t.por, "55/56");
  EXPECT_EQ(mn->GetZvlStVcetnePrekryvu(), "55/56");
  // Comparing the pointers shows that the hand-entered element itself was kept, not deleted and
  // built again with the same value.
  EXPECT_EQ(mn->Get(0), rucni);
  EXPECT_TRUE(BarvaJeAno(rucni->GetBarva("ZVL_STATUT")));
}

TEST_F(Opravy, NationalParkCodesFromStatuses) {
  TStrom t;
  // Both statuses count together: "2/4" leads to the codes 42 and 3 in the stand's group.
  t.por->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("2/4");
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  auto* ost = new TOstatni();
  t.por->GetOstatniMN()->AddElement(ost);
  TPorost* bez = PridejPorost(*t.por->OwnerDilec(), "b");
  bez->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("21");
  TPorostniSkupina* jina = PridejSkupinu(*bez, "1");
  NastavI(*jina, "NP_KOD", 7);
  NastavI(*jina, "NP_Z_KOD", 1);
  batch::DoplnOchranuProSumavu(*t.odd);
  EXPECT_EQ(HodI(*s, "NP_KOD"), 42);
  EXPECT_EQ(HodI(*s, "NP_Z_KOD"), 3);
  // The stand's other area gets no code, although it lies in the same stand as the group.
  EXPECT_EQ(HodI(*ost, "NP_KOD"), 0);
  // A stand without the statuses 1 to 4 keeps its codes, whatever came before it.
  EXPECT_EQ(HodI(*jina, "NP_KOD"), 7);
  EXPECT_EQ(HodI(*jina, "NP_Z_KOD"), 1);
}

TEST_F(Opravy, CategoryTenOnlyWhereNone) {
  TStrom t;
  t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("02");
  // A stand with no category at all is the only one to be filled; the existing "02" must not be
  // joined or replaced by 10.
  TPorost* bez = PridejPorost(*t.por->OwnerDilec(), "b");
  batch::Dopln10kdeNeniKategorie(*t.odd);
  EXPECT_EQ(t.por->GetKategorie1Mn()->GetKategorieVcetnePrekryvu(), "02");
  EXPECT_EQ(bez->GetKategorie1Mn()->GetKategorieVcetnePrekryvu(), "10");
}

TEST_F(Opravy, ParcelPartMadeCurrentOrCreated) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  TCastParcelyMN* casti = s->GetCastParcelyMN();
  casti->SetNovyPrvekVzdy("p1");
  casti->SetNovyPrvekVzdy("p2");
  // Clearing the current part forces the operation to choose one. It must take the first of the
  // two and must not add a third.
  casti->SetAktualniPrvek(nullptr);
  auto* bzl = new TBezlesi();
  t.por->GetBezlesiMN()->AddElement(bzl);
  auto* ost = new TOstatni();
  t.por->GetOstatniMN()->AddElement(ost);
  batch::DoplnCastParcely(*t.odd);
  EXPECT_EQ(casti->GetCount(), 2);
  EXPECT_EQ(casti->GetAktualniPrvek(), casti->Get(0));
  ASSERT_EQ(bzl->GetCastParcelyMN()->GetCount(), 1);
  EXPECT_EQ(bzl->GetCastParcelyMN()->Get(0)->GetName(), "CParc Vzdy");
  // Asked through MnozinaKdyzJe, a null shows that the operation did not even create a collection
  // for this kind of area.
  EXPECT_EQ(ost->MnozinaKdyzJe(TSlotMN::CastParcely), nullptr);
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

TEST_F(Opravy, SiteTypeOfNonForestAreasFromTheForestType) {
  for (const bool menitModre : {false, true}) {
    TStrom t;
    auto* bzl = new TBezlesi();
    t.por->GetBezlesiMN()->AddElement(bzl);
    auto* modre = new TJinyPozemek();
    t.por->GetJinyPozemekMN()->AddElement(modre);
    auto* ost = new TOstatni();
    t.por->GetOstatniMN()->AddElement(ost);
    TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
    // The site type and the forest type disagree on purpose: a rewritten value reads "4K", the
    // first two characters of "4K1", and an untouched one still reads "5S".
    for (TLesniPlosnyPrvek* e : std::vector<TLesniPlosnyPrvek*>{bzl, modre, ost, s}) {
      NastavS(*e, "SLT", "5S");
      NastavS(*e, "LT", "4K1");
    }
    modre->VlastnostiMNCreateKdyzNejsou();
    // The colour is kept under the area's own column name SLT_JP, while the value is read and
    // written as SLT.
    modre->SetBarva("SLT_JP", clAqua);
    batch::DoplnSLTDoBZLJP(*t.odd, menitModre);
    EXPECT_EQ(HodS(*bzl, "SLT"), "4K");
    // A blue value gives way only when the caller allows it; the uncoloured one above changes in
    // both rounds.
    EXPECT_EQ(HodS(*modre, "SLT"), menitModre ? "4K" : "5S");
    EXPECT_EQ(HodS(*ost, "SLT"), "5S");
    EXPECT_EQ(HodS(*s, "SLT"), "5S");
  }
}

TEST_F(Opravy, StepsOfTheRepairPassRunTheNewOperations) {
  // The step carries no version argument of its own and takes it from these shared settings; with
  // false, type 23 would give "D" instead of "F".
  NastaveniModelu().VerzeProROZEridid = true;
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  NastavS(*s, "TER_TYP", "23");
  // Only the steps with this operation name are run, so the result cannot come from another step
  // of the same pass.
  for (const batch::TKrok& k : batch::KrokyPruchodu(batch::TPruchod::Oprava))
    if (std::string(k.Operace) == "DoplnTskZTerTyp") batch::SpustKrok(*t.odd, k);
  EXPECT_EQ(HodS(*s, "Terenni_skupina"), "F");   // the school version from the model settings
  // These names are looked up as text, so renaming an operation without its registration would
  // show up here; the operations themselves are not run.
  for (const char* jmeno : {"UberNulyVPSK", "OpravZedover", "DoplnSLTDoBZLJP", "DoplnOchranuProSumavu", "DoplnORPdleKU6",
                            "DoplnStareOznDoPSK_text", "doplnDilceKPorostum", "smazCisloTel"})
    EXPECT_TRUE(batch::OperaceExistuje(jmeno)) << jmeno;
}

TEST_F(Opravy, TargetSetFromTheLastStorey) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  TPorostniSkupina* bez = PridejSkupinu(*t.por, "2");
  // A group without storeys has no management set to take, so its 77 must outlast both operations.
  NastavI(*bez, "CIL_HS", 77);
  NastavI(*PridejEtaz(*s, "1"), "HS", 245);
  NastavI(*PridejEtaz(*s, "2"), "HS", 1131);
  batch::VypCIL_HSzHS_TVL(*t.odd);
  // The last storey decides, and its set loses the final digit: 1131 becomes 113, while 245 of the
  // first storey is ignored.
  EXPECT_EQ(HodI(*s, "CIL_HS"), 113);
  EXPECT_EQ(HodI(*bez, "CIL_HS"), 77);
  batch::DoplnCIL_HSzHS(*t.odd);
  EXPECT_EQ(HodI(*s, "CIL_HS"), s->GetIEtaz(1)->GetCIL_HSzHS());
  EXPECT_EQ(HodI(*bez, "CIL_HS"), 77);
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

TEST_F(Opravy, VegetationZoneFromForestOrSiteType) {
  for (const bool menitModre : {false, true}) {
    TStrom t;
    TPorostniSkupina* zLT = PridejSkupinu(*t.por, "1");
    NastavS(*zLT, "LT", "5A1");
    TPorostniSkupina* zSLT = PridejSkupinu(*t.por, "2");
    NastavS(*zSLT, "SLT", "3K");
    TPorostniSkupina* pismeno = PridejSkupinu(*t.por, "3");
    NastavS(*pismeno, "LT", "X1");
    // The old 6 is no protection: a forest type that starts with a letter still has its zone
    // replaced.
    NastavI(*pismeno, "LVS", 6);
    auto* bzl = new TBezlesi();
    t.por->GetBezlesiMN()->AddElement(bzl);
    NastavS(*bzl, "LT", "7B");
    NastavI(*bzl, "LVS", 2);
    bzl->VlastnostiMNCreateKdyzNejsou();
    // The zone is made blue under its column name LVS_BZL, so the 7 from "7B" replaces the 2 only
    // in the round that may change blue values.
    bzl->SetBarva("LVS_BZL", clAqua);
    auto* ost = new TOstatni();
    t.por->GetOstatniMN()->AddElement(ost);
    NastavS(*ost, "LT", "8C");
    batch::DoplnLVS(*t.odd, menitModre);
    EXPECT_EQ(HodI(*zLT, "LVS"), 5);
    EXPECT_EQ(HodI(*zSLT, "LVS"), 3);
    // No digit in its forest type: the stand's prevailing zone, that of the first group (equal areas).
    EXPECT_EQ(HodI(*pismeno, "LVS"), 5);
    EXPECT_EQ(HodI(*bzl, "LVS"), menitModre ? 7 : 2);
    // Areas of this kind are passed over, even though the forest type "8C" starts with a usable
    // digit.
    EXPECT_EQ(HodI(*ost, "LVS"), 0);
  }
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

TEST_F(Opravy, HexadecimalCzechLettersDecodedInTexts) {
  TStrom t;
  t.por->SetPOR("B");
  // Two characters that form the hexadecimal code of a Czech letter become that letter: E7 turns
  // into "š" here, and 9F into "č" in the group's text.
  t.por->GetPOR_TEXT()->Lines = {"lE7ta"};
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  NastavS(*s, "PSK_TEXT", "9Fist");
  batch::OpravVokmilu1(*t.odd);
  EXPECT_EQ(t.por->GetPOR(), "b");
  EXPECT_EQ(t.por->GetPOR_TEXT_Vse(), "lšta");
  EXPECT_EQ(s->GetPSK_TEXT(), "čist");
}

}  // namespace
}  // namespace dozizi::model::test
