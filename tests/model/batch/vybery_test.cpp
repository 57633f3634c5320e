// vybery_test.cpp — the keep-only filters of the selection passes, the clean-up after them, the stand
// counts and the selection pass on one compartment.
#include "model/batch/vybery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "batch_testutil.h"
#include "common/texthelpers.h"
#include "model/batch/ramec.h"
#include "model/codelists/ciselrovez.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::model::test {
namespace {

using namespace batch;

// Adds no state of its own; it gives the tests a suite name and whatever TUrovneTest sets up. A
// test builds its own TStrom, hangs elements on it, runs a filter and compares what stays. Filters
// free what they drop, so a pointer from a Pridej helper may be used afterwards only if its
// element was kept.
class Vybery : public TUrovneTest {};

// The keys of a set's members without blanks, in set order.
std::vector<std::string> Klice(TLesniMnozina* mn) {
  std::vector<std::string> out;
  for (int i = 0; i < mn->GetCount(); ++i) {
    framework::TElement* e = mn->Get(i);
    // The first cast that fits decides which key is read. An element of none of these types adds
    // nothing, so the list can come out shorter than the set. Non-group area elements give GetOzn
    // as it stands, while the other keys lose their blanks, so expected values need no padding.
    if (auto* s = dynamic_cast<TPorostniSkupina*>(e)) out.push_back(common::BezMezer(s->GetPSK()));
    else if (auto* p = dynamic_cast<TPorost*>(e)) out.push_back(common::BezMezer(p->GetPOR()));
    else if (auto* d = dynamic_cast<TDilec*>(e)) out.push_back(common::BezMezer(d->GetDIL()));
    else if (auto* n = dynamic_cast<TLesniPlosnyNeporostniPrvek*>(e)) out.push_back(n->GetOzn());
    else if (auto* et = dynamic_cast<TEtaz*>(e)) out.push_back(common::BezMezer(et->GetETAZ()));
    else if (auto* dr = dynamic_cast<TDrevina*>(e)) out.push_back(common::BezMezer(dr->GetDR_ZKR()));
  }
  return out;
}
using K = std::vector<std::string>;

// The element goes into the stand's set first and gets its number afterwards. The returned pointer
// serves for setting further properties; the tests never delete it, because the tree holds the
// element.
TBezlesi* PridejBzl(TPorost& p, int cislo) {
  auto* b = new TBezlesi();
  p.GetBezlesiMN()->AddElement(b);
  b->SetBZL(cislo);
  return b;
}
TJinyPozemek* PridejJp(TPorost& p, int cislo) {
  auto* j = new TJinyPozemek();
  p.GetJinyPozemekMN()->AddElement(j);
  j->SetJP(cislo);
  return j;
}
TOstatni* PridejOst(TPorost& p, int cislo) {
  auto* o = new TOstatni();
  p.GetOstatniMN()->AddElement(o);
  o->SetOST(cislo);
  return o;
}
// Tests that need a storey but not a particular management set pass 0 for hs.
TEtaz* EtazHS(TPorostniSkupina& s, const std::string& etaz, std::int32_t hs) {
  TEtaz* e = PridejEtaz(s, etaz);
  NastavI(*e, "HS", hs);
  return e;
}
// The shares given to one storey add up to 100 in these tests, so zast can be read directly as a
// percentage.
void Drevina(TEtaz& e, const std::string& zkr, std::int32_t zast) { NastavI(*PridejDrevinu(e, zkr), "ZAST", zast); }

// Every area element of a stand, counted.
int PlosnychPrvku(TPorost& p) {
  // A group counts as one whatever storeys it has, so a filter that drops just storeys does not
  // change this sum.
  return p.GetPorostniSkupinaMN()->GetCount() + p.GetBezlesiMN()->GetCount() + p.GetJinyPozemekMN()->GetCount() +
         p.GetOstatniMN()->GetCount();
}

// --- office, cadastre, owner and region

TEST_F(Vybery, OwnerCodeAndKindCriteria) {
  TStrom t;
  TDilec* d = t.por->OwnerDilec();
  struct TPripad {
    const char* por;
    const char* majKod;
    std::int32_t majDruh;
  };
  // Stand 1 comes with the tree and has neither code nor kind. Kind 7 leaves stands 2 and 4, so
  // the code filter then decides between 12345 and 1234. The shorter code goes, which shows that
  // the whole code is compared and not its beginning. The blank in "12 345" is dropped before the
  // comparison.
  for (const TPripad& c : {TPripad{"2", "12345", 7}, {"3", " 123 45", 3}, {"4", "1234", 7}, {"5", "123456", 1}}) {
    TPorost* p = PridejPorost(*d, c.por);
    NastavS(*p, "MAJ_KOD", c.majKod);
    NastavI(*p, "MAJ_DRUH", c.majDruh);
  }
  // No digit in the criterion: nothing happens.
  smazDleMAJ_KOD(*t.odd, " * ");
  smazDleMaj_Druh(*t.odd, "*");
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"1", "2", "3", "4", "5"}));
  smazDleMaj_Druh(*t.odd, "7");
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"2", "4"}));
  smazDleMAJ_KOD(*t.odd, "12 345");
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"2"}));
  EXPECT_EQ(d->GetSmazanyPorostMN()->GetCount(), 0);   // freed, never moved to the deleted twin
}

// An empty criterion differs from an asterisk here: it is compared like any other value and
// matches elements whose sheet number is empty. Group 1 with "12/15" and the BZL with "7" go,
// while group 2 and the OST, which were never given a number, stay.
TEST_F(Vybery, EmptySheetCriterionKeepsOnlyElementsWithoutASheetNumber) {
  TStrom t;
  TPorostniSkupina* s1 = PridejSkupinu(*t.por, "1");
  PridejSkupinu(*t.por, "2");
  TBezlesi* b = PridejBzl(*t.por, 1);
  PridejOst(*t.por, 1);
  s1->SetPropertyStringByName("CISLO_TEL_Lom", "12/15");
  b->SetPropertyStringByName("CISLO_TEL_Lom", "7");
  smazDleCislo_TEL(*t.odd, " * ");
  EXPECT_EQ(PlosnychPrvku(*t.por), 4);
  smazDleCislo_TEL(*t.odd, "");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"2"}));
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 0);
  EXPECT_EQ(t.por->GetOstatniMN()->GetCount(), 1);
}

// The criterion "12 / 15" becomes "12/15" and matches group 1. Group 2 has "12", which is just the
// part before the slash, and goes, so the whole sheet number has to agree.
TEST_F(Vybery, SheetCriterionComparesWithoutBlanks) {
  TStrom t;
  PridejSkupinu(*t.por, "1")->SetPropertyStringByName("CISLO_TEL_Lom", "12/15");
  PridejSkupinu(*t.por, "2")->SetPropertyStringByName("CISLO_TEL_Lom", "12");
  smazDleCislo_TEL(*t.odd, "12 / 15");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
}

// Gives the tests a real DBF table in a temporary folder. A test calls Tabulka first to create and
// open the table and then Radek once for a row; the filter under test gets the open table.
class VyberyTabulka : public Vybery {
 protected:
  // A second call in one test replaces the table object, and the previous one is destroyed by the
  // assignment before the new file is created. Its file stays in the folder, so a second table
  // gets another soubor name.
  void Tabulka(const std::vector<db::TFieldDef>& pole, const char* soubor = "tabulka.dbf") {
    table = std::make_unique<db::TTable>(session);
    table->SetDatabaseName(folder.Path().string());
    table->SetTableName(soubor);
    // The column definitions have to be in place before CreateTable, which builds the file from
    // them, and the table can be opened only once that file exists.
    table->FieldDefs = pole;
    table->CreateTable();
    table->Open();
  }
  // Values go in as text whatever the column type, so the same helper fills the numeric KOD_KU
  // column too. The row is written by Post; until then it is just an appended row being edited.
  void Radek(const std::vector<std::pair<const char*, std::string>>& hodnoty) {
    table->Append();
    for (const auto& [pole, h] : hodnoty) table->FieldByName(pole).SetAsString(h);
    table->Post();
  }
  // The order of these members matters: they are destroyed from the last to the first, so the
  // table goes before the session it was built on, and the folder with the file goes last.
  dozizi::test::TTestFolder folder;
  db::TSession session;
  std::unique_ptr<db::TTable> table;
};

// An element stays when its KU_KOD is listed with district 3. Group 1 (612345) and the BZL
// (600002) pass. Group 2 has 600001, which belongs to district 4, and group 3 and the JP have
// 699999, which no row lists, so these three go.
TEST_F(VyberyTabulka, DistrictByCadastreKeepsOnlyListedAreasOfTheDistrict) {
  Tabulka({{"KOD_KU", db::TFieldType::Alpha, 8, 0}, {"REVIR", db::TFieldType::Alpha, 4, 0}});
  Radek({{"KOD_KU", "612345"}, {"REVIR", "3"}});
  Radek({{"KOD_KU", "600001"}, {"REVIR", "4"}});
  Radek({{"KOD_KU", "600002"}, {"REVIR", "3"}});
  TStrom t;
  NastavI(*PridejSkupinu(*t.por, "1"), "KU_KOD", 612345);
  NastavI(*PridejSkupinu(*t.por, "2"), "KU_KOD", 600001);
  NastavI(*PridejSkupinu(*t.por, "3"), "KU_KOD", 699999);   // not in the table
  NastavI(*PridejBzl(*t.por, 1), "KU_KOD", 600002);
  NastavI(*PridejJp(*t.por, 1), "KU_KOD", 699999);
  // The copy has to be taken before the first filter, which frees elements of the original.
  // KopieOddeleni returns a raw pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  smazJineKURevir(*t.odd, *table, "3");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 1);
  EXPECT_EQ(t.por->GetJinyPozemekMN()->GetCount(), 0);
  // The district is compared exactly: "03" is another district.
  smazJineKURevir(*kopie, *table, "03");
  EXPECT_EQ(kopie->pocetSkupBzlJpOst(), 0);
}

// The cadastral code must be found whether KOD_KU is a text or a number column. Group 2 carries
// 61234, the first five digits of the listed 612345, and has to go, so a match on the beginning of
// the code would fail here.
TEST_F(VyberyTabulka, DistrictTableWithANumericCadastralColumn) {
  Tabulka({{"KOD_KU", db::TFieldType::Number, 8, 0}, {"REVIR", db::TFieldType::Alpha, 4, 0}});
  Radek({{"KOD_KU", "612345"}, {"REVIR", "3"}});
  TStrom t;
  NastavI(*PridejSkupinu(*t.por, "1"), "KU_KOD", 612345);
  NastavI(*PridejSkupinu(*t.por, "2"), "KU_KOD", 61234);
  smazJineKURevir(*t.odd, *table, "3");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
}

TEST_F(VyberyTabulka, DistrictTableWithoutItsColumnsIsReportedAndChangesNothing) {
  Tabulka({{"KOD", db::TFieldType::Alpha, 8, 0}});
  Radek({{"KOD", "1"}});
  TStrom t;
  PridejSkupinu(*t.por, "1");
  // The scripted UI has to exist before the filter runs, because it collects the message that is
  // counted below. One message is expected for the whole call, and the group must survive although
  // its code could not be looked up.
  dozizi::test::TScriptedUi ui;
  smazJineKURevir(*t.odd, *table, "3");
  EXPECT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 1);
}

// ChybneKriterium returns an empty text when the criteria can be used. A district needs a table
// that has both KOD_KU and REVIR: no table or one without these columns gives a text, while a
// table with the columns passes even with no rows. With an asterisk the table is not needed at
// all.
TEST_F(VyberyTabulka, DistrictCriterionNeedsItsTableBeforeThePass) {
  TKriteriaVyberu k;
  k.KURevir = " 3";
  EXPECT_NE(ChybneKriterium(k), "");
  Tabulka({{"KOD", db::TFieldType::Alpha, 8, 0}});
  EXPECT_NE(ChybneKriterium(k, table.get()), "");
  Tabulka({{"KOD_KU", db::TFieldType::Alpha, 8, 0}, {"REVIR", db::TFieldType::Alpha, 4, 0}}, "revir.dbf");
  EXPECT_EQ(ChybneKriterium(k, table.get()), "");
  k.KURevir = " * ";
  EXPECT_EQ(ChybneKriterium(k), "");
}

// A row is matched by its DILEC, POROST and SKUPINA, and the SKUPINA column also names other area
// elements: "7" keeps BZL 7. Group 2 and BZL 5 have no row and go. For the kept group the N
// columns are joined into StareOzn, so "12", "b" and "3" give "12b3".
TEST_F(VyberyTabulka, QueryRowKeepsTheGroupAndGivesItsOldDesignation) {
  Tabulka({{"DILEC", db::TFieldType::Alpha, 4, 0},     {"POROST", db::TFieldType::Alpha, 4, 0},
           {"SKUPINA", db::TFieldType::Alpha, 4, 0},   {"NODDELENI", db::TFieldType::Alpha, 6, 0},
           {"NDILEC", db::TFieldType::Alpha, 4, 0},    {"NPOROST", db::TFieldType::Alpha, 4, 0}});
  Radek({{"DILEC", "a"}, {"POROST", "1"}, {"SKUPINA", " 1 "}, {"NODDELENI", "12"}, {"NDILEC", "b"}, {"NPOROST", "3"}});
  Radek({{"DILEC", "a"}, {"POROST", "1"}, {"SKUPINA", "7"}, {"NODDELENI", "1"}, {"NDILEC", "a"}, {"NPOROST", "1"}});
  TStrom t;
  TPorostniSkupina* s1 = PridejSkupinu(*t.por, "1");
  PridejSkupinu(*t.por, "2");
  PridejBzl(*t.por, 7);
  PridejBzl(*t.por, 5);
  smazCoNejsouVQuery(*t.odd, *table);
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
  EXPECT_EQ(HodS(*s1, "StareOzn"), "12b3");
  EXPECT_EQ(Klice(t.por->GetBezlesiMN()), (K{"7"}));
}

// For the region both an asterisk and an empty text leave everything in place, unlike the sheet
// number, where an empty text is a value to match. The cadastre filter takes a plain number and
// has no such "select nothing" form in this test.
TEST_F(Vybery, RegionAndOfficeAndCadastreCriteria) {
  TStrom t;
  TPorostniSkupina* s1 = PridejSkupinu(*t.por, "1");
  TPorostniSkupina* s2 = PridejSkupinu(*t.por, "2");
  NastavI(*s1, "KU_KOD", 612345);
  NastavI(*s2, "KU_KOD", 612346);
  smazDleKraje(*t.odd, " * ");
  smazDleKraje(*t.odd, "");
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 2);
  smazJineKatastry(*t.odd, 612346);
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"2"}));
  // Without code lists every region reads "*++", so a real region keeps nothing.
  smazDleKraje(*t.odd, "CZ 020");
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 0);
}

// Stands are kept by the total area of their owner, looked up by MAJ_KOD in the summed set. The
// areas 3.0001 and 3.0002 lie on the two sides of the limit: the first does not yet count as above
// 3 ha, the second does.
TEST_F(Vybery, StandsOfSmallOrLargeOwners) {
  TStrom t;
  TDilec* d = t.por->OwnerDilec();
  NastavS(*t.por, "MAJ_KOD", "1");
  NastavR(*PridejSkupinu(*t.por, "1"), "Plocha", 3.0001);
  TPorost* p2 = PridejPorost(*d, "2");
  NastavS(*p2, "MAJ_KOD", "2");
  NastavR(*PridejSkupinu(*p2, "1"), "Plocha", 3.0002);
  TPorost* p3 = PridejPorost(*d, "3");
  NastavS(*p3, "MAJ_KOD", "3");   // not summed: its owner is unknown
  TKodPlochaMN plochy;
  DoplnPlochyMajitelu(*t.odd, plochy);
  // Taking owner 3 out of the sums makes the lookup for stand 3 fail. Such a stand is reported and
  // kept, whichever side of the limit is asked for.
  plochy.FreeElement(plochy.prvekDleJmena("3"));
  ASSERT_EQ(plochy.GetCount(), 2);

  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  dozizi::test::TScriptedUi ui;
  smazDlePlochyMajitelu(*t.odd, "Nad3ha", &plochy);
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"2", "3"}));
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0], p3->GetCeleOznaceni() + " nenalezen majitel");
  // Stand 2 goes because 3.0002 is above the limit. Stand 3 stays again, as its owner still cannot
  // be found.
  smazDlePlochyMajitelu(*t.odd, "Pod3ha", &plochy);
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"3"}));
  // Neither an asterisk nor an unknown word selects anything, so the copy keeps its three stands.
  smazDlePlochyMajitelu(*kopie, "*", &plochy);
  smazDlePlochyMajitelu(*kopie, "jinak", &plochy);
  EXPECT_EQ(kopie->GetIDilec(0)->GetPorostMN()->GetCount(), 3);
}

// The storeyless group 2 stands between two groups with storeys in both stands. It must be kept,
// and the walk must still reach group 3 behind it: a filter that stopped at group 2 would leave
// the wrong group 3 in place.
TEST_F(Vybery, InductiveOrDeductiveKeepsAGroupWithoutStoreysAndGoesOn) {
  TStrom t;
  t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("21a");   // its storeys compute inductively
  PridejEtaz(*PridejSkupinu(*t.por, "1"), "1");
  PridejSkupinu(*t.por, "2");   // no storey
  PridejEtaz(*PridejSkupinu(*t.por, "3"), "1");
  PridejBzl(*t.por, 1);
  TPorost* p2 = PridejPorost(*t.por->OwnerDilec(), "2");   // deductive
  PridejEtaz(*PridejSkupinu(*p2, "1"), "1");
  PridejSkupinu(*p2, "2");
  PridejEtaz(*PridejSkupinu(*p2, "3"), "1");
  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  smazvybIndDedukt(*t.odd, "jinak");
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount() + p2->GetPorostniSkupinaMN()->GetCount(), 6);
  // Stand 2 computes deductively, so its groups 1 and 3 go and the storeyless one stays. Stand 1
  // keeps its groups and also its BZL. The copy is filtered the opposite way below, and there
  // stand 1 is the one reduced to group 2.
  smazvybIndDedukt(*t.odd, "induktivní");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1", "2", "3"}));
  EXPECT_EQ(Klice(p2->GetPorostniSkupinaMN()), (K{"2"}));
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 1);
  smazvybIndDedukt(*kopie, "deduktivní");
  EXPECT_EQ(Klice(kopie->GetIDilec(0)->GetIPorost(0)->GetPorostniSkupinaMN()), (K{"2"}));
  EXPECT_EQ(Klice(kopie->GetIDilec(0)->GetIPorost(1)->GetPorostniSkupinaMN()), (K{"1", "2", "3"}));
}

// --- EVL filter

struct TEvlPripad {
  const char* nazev;
  std::int32_t hs;
  std::int32_t vek;
  std::int32_t pocObnovy;
  double etazPP;
  bool zustava;
};

class VyberyEvl : public Vybery, public ::testing::WithParamInterface<TEvlPripad> {};

// The single storey of group 1 decides about the whole group, since a group left without storeys
// is dropped as well. Group 2, the BZL and the JP are there to be cleared in every case, even when
// group 1 stays.
TEST_P(VyberyEvl, StoreyStaysOnlyWhenDueAndLargeEnough) {
  const TEvlPripad& c = GetParam();
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  s->SetPropertyStringByName("EVL_KOD", "5");
  NastavR(*s, "Plocha", 2.0);
  TEtaz* e = EtazHS(*s, "1", c.hs);
  NastavI(*e, "VEK", c.vek);
  NastavI(*e, "POC_OBNOVY", c.pocObnovy);
  NastavR(*e, "ETAZ_PP", c.etazPP);
  PridejSkupinu(*t.por, "2");   // neither EVL, bird area nor status 55/56
  PridejBzl(*t.por, 1);
  PridejJp(*t.por, 1);
  Smaz_PonechJenEVL_PO_Zvlst55_56(*t.odd, 0);
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), c.zustava ? K{"1"} : K{});
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount() + t.por->GetJinyPozemekMN()->GetCount(), 0);
}

// The cases come in pairs around a limit. Management set 245 passes and 241 does not. With
// POC_OBNOVY 90 an age of 90 passes and 89 does not. Half of the group's 2.0 is 1.0, and a storey
// of 0.999 still passes while 0.998 does not, so the comparison allows a small difference.
INSTANTIATE_TEST_SUITE_P(
    Pripady, VyberyEvl,
    ::testing::Values(TEvlPripad{"hs245", 245, 100, 90, 2.0, true}, TEvlPripad{"hs241", 241, 100, 90, 2.0, false},
                      TEvlPripad{"vekPrávěDosahuje", 245, 90, 90, 2.0, true},
                      TEvlPripad{"mladší", 245, 89, 90, 2.0, false},
                      TEvlPripad{"polovinaPlochy", 249, 100, 90, 0.999, true},
                      TEvlPripad{"menšíNežPolovina", 249, 100, 90, 0.998, false}),
    [](const ::testing::TestParamInfo<TEvlPripad>& i) {
      // GoogleTest accepts only ASCII letters, digits and underscores in these names, so the bytes
      // of accented letters are left out: "mladší" becomes "mlad". Case names must still differ
      // after that. The cast is needed because isalnum is undefined for a negative char, which
      // such bytes can be.
      std::string n;
      for (char ch : std::string(i.param.nazev))
        if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
      return n;
    });

// No EVL_KOD is set here. The first stand's group passes through its PO_KOD, the second stand's
// group through status 56 of the stand. VEK and POC_OBNOVY are left unset in both storeys, and
// they still count as due.
TEST_F(Vybery, BirdAreaOrStatusKeepsTheGroup) {
  TStrom t;
  TPorostniSkupina* po = PridejSkupinu(*t.por, "1");
  NastavI(*po, "PO_KOD", 7);
  NastavR(*po, "Plocha", 1.0);
  TEtaz* e = EtazHS(*po, "1", 245);
  NastavR(*e, "ETAZ_PP", 1.0);
  TPorost* p2 = PridejPorost(*t.por->OwnerDilec(), "2");
  p2->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("56");
  TPorostniSkupina* s2 = PridejSkupinu(*p2, "1");
  NastavR(*s2, "Plocha", 1.0);
  NastavR(*EtazHS(*s2, "1", 245), "ETAZ_PP", 1.0);
  PridejSkupinu(*p2, "2");   // kept by the status, but without storeys it goes
  Smaz_PonechJenEVL_PO_Zvlst55_56(*t.odd, 0);
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
  EXPECT_EQ(Klice(p2->GetPorostniSkupinaMN()), (K{"1"}));
}

// --- protection, category, management set and level

TEST_F(Vybery, CategoriesAndSpecialStatuses) {
  TStrom t;
  TDilec* d = t.por->OwnerDilec();
  t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10/32");
  t.por->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("7/55");
  TPorost* p2 = PridejPorost(*d, "2");
  p2->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10");
  p2->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("7");
  TPorost* p3 = PridejPorost(*d, "3");
  p3->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("32/10");
  p3->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("55");
  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  smazJineKategorie(*t.odd, " * ");
  smazJineZVL_STATUT(*t.odd, "*");
  smazJineZVL_STATUTbezPrekryvu(*t.odd, "*");
  EXPECT_EQ(d->GetPorostMN()->GetCount(), 3);
  // Here the single statuses are compared, so stand 1 passes by the 55 in "7/55" and stand 3 by
  // its sole status. Stand 2 has just 7 and goes.
  smazJineZVL_STATUTbezPrekryvu(*t.odd, "55");
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"1", "3"}));
  // Categories are compared as one joined text including their order, so "32/10" of stand 3 does
  // not match. Blanks inside the criterion do not matter, as the copy shows below with "10/ 32".
  smazJineKategorie(*t.odd, "10/32");
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"1"}));

  TDilec* dk = kopie->GetIDilec(0);
  smazJineKategorie(*kopie, "10/ 32");
  EXPECT_EQ(Klice(dk->GetPorostMN()), (K{"1"}));
  // Taken from the already filtered tree, so it holds just stand 1 with the statuses "7/55".
  std::unique_ptr<TOddeleni> kopie2(t.odd->KopieOddeleni());
  smazJineZVL_STATUT(*kopie2, "55");   // all statuses joined: "7/55" is not "55"
  EXPECT_EQ(kopie2->GetIDilec(0)->GetPorostMN()->GetCount(), 0);
}

// ORG_UROVEN holds the levels separated by a dollar sign. A second level of "3" matches "1$3" and
// "2$3" but neither "1$13", whose level is 13, nor "1", which has no second level. The next call
// narrows by the first level and drops "2$3".
TEST_F(Vybery, OrganisationLevelsCompareExactly) {
  TStrom t;
  TDilec* d = t.por->OwnerDilec();
  t.por->SetPropertyStringByName("ORG_UROVEN", "1$3");
  PridejPorost(*d, "2")->SetPropertyStringByName("ORG_UROVEN", "1$13");
  PridejPorost(*d, "3")->SetPropertyStringByName("ORG_UROVEN", "1");
  PridejPorost(*d, "4")->SetPropertyStringByName("ORG_UROVEN", "2$3");
  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  SmazJineORG_UROVne(*t.odd, "*", "3", "*");
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"1", "4"}));
  SmazJineORG_UROVne(*t.odd, "1", "3", "*");
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"1"}));
  SmazJineORG_UROVne(*kopie, " * ", " 3", "*");   // no blanks removed: nothing matches " 3" or " * "
  EXPECT_EQ(kopie->GetIDilec(0)->GetPorostMN()->GetCount(), 0);
}

// The digits are taken out of the criterion, so "HS 451" means 451. Storey 2 of group 1 goes
// because it has 411, and group 2 loses its sole storey and goes with it. The BZL, JP and OST
// carry no storeys and are cleared too, which takes the count from 5 to 1.
TEST_F(Vybery, ManagementSetKeepsItsStoreysAndClearsTheOtherAreas) {
  TStrom t;
  TPorostniSkupina* s1 = PridejSkupinu(*t.por, "1");
  EtazHS(*s1, "1", 451);
  EtazHS(*s1, "2", 411);
  TPorostniSkupina* s2 = PridejSkupinu(*t.por, "2");
  EtazHS(*s2, "1", 411);
  PridejBzl(*t.por, 1);
  PridejJp(*t.por, 1);
  PridejOst(*t.por, 1);
  SmazPodleHS(*t.odd, "*");   // no digit: nothing
  EXPECT_EQ(PlosnychPrvku(*t.por), 5);
  SmazPodleHS(*t.odd, "HS 451");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
  EXPECT_EQ(Klice(s1->GetEtazMN()), (K{"1"}));
  EXPECT_EQ(PlosnychPrvku(*t.por), 1);
}

TEST_F(Vybery, TargetSetAndSecondCharacterOfTheGroup) {
  TStrom t;
  // These five designations share the target set 45, so the first filter removes just "3a" and the
  // OST. They differ in the second character, which the second filter reads.
  for (const char* psk : {"1a", "2a", "1", "1b", "a"}) NastavI(*PridejSkupinu(*t.por, psk), "CIL_HS", 45);
  NastavI(*PridejSkupinu(*t.por, "3a"), "CIL_HS", 25);
  PridejOst(*t.por, 1);
  SmazPodleCil_HS(*t.odd, "cíl 45");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1a", "2a", "1", "1b", "a"}));
  EXPECT_EQ(t.por->GetOstatniMN()->GetCount(), 0);
  // Blanks around the criterion are dropped. "1a" and "2a" have an "a" in second place; "1" has no
  // second character, "1b" has another one, and "a" has the letter in first place, so these three
  // go.
  SmazPodleDruhehoZnakuVPsk(*t.odd, " a ");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1a", "2a"}));
}

// The conifer shares of groups 1 to 3 are 5, 10 and 30 + 30 = 60. Condition 1 accepts 5 but not
// 10, and condition 2 accepts 60 but not 10, so group 2 fails both. A group without storeys has no
// share and goes under either condition.
TEST_F(Vybery, ShareOfConifersByCondition) {
  TStrom t;
  TEtaz* e1 = EtazHS(*PridejSkupinu(*t.por, "1"), "1", 0);
  Drevina(*e1, "SM", 5);
  Drevina(*e1, "BK", 95);
  TEtaz* e2 = EtazHS(*PridejSkupinu(*t.por, "2"), "1", 0);
  Drevina(*e2, "SM", 10);
  Drevina(*e2, "BK", 90);
  TEtaz* e3 = EtazHS(*PridejSkupinu(*t.por, "3"), "1", 0);   // DBC and AK count with the conifers
  Drevina(*e3, "DBC", 30);
  Drevina(*e3, "AK", 30);
  Drevina(*e3, "BK", 40);
  PridejSkupinu(*t.por, "4");   // no storey
  PridejBzl(*t.por, 1);
  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  SmazPodleMZDDleDrevin(*t.odd, 1);
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 0);
  TPorost* pk = kopie->GetIDilec(0)->GetIPorost(0);
  SmazPodleMZDDleDrevin(*kopie, 2);
  EXPECT_EQ(Klice(pk->GetPorostniSkupinaMN()), (K{"3"}));
}

// Removal runs from the bottom up: species rows of the wrong kind go first, then storeys left
// without species, then groups left without storeys. With 3, storey 1 loses BK and stays by SM,
// storey 2 loses its sole species and goes, and group 2 goes with its emptied storey.
TEST_F(Vybery, ConifersOnlyThinsSpeciesThenStoreysThenGroups) {
  TStrom t;
  TPorostniSkupina* s1 = PridejSkupinu(*t.por, "1");
  TEtaz* e1 = EtazHS(*s1, "1", 0);
  Drevina(*e1, "SM", 60);
  Drevina(*e1, "BK", 40);
  Drevina(*EtazHS(*s1, "2", 0), "BK", 100);
  EtazHS(*s1, "3", 0);   // no species: freed as well
  Drevina(*EtazHS(*PridejSkupinu(*t.por, "2"), "1", 0), "BK", 100);
  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  VyberJenJehicnanyNeboJenListnace(*t.odd, 3);
  // These two are ASSERTs because the lines after them read s1 and e1, which would be dangling
  // pointers if the filter had freed them.
  ASSERT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
  ASSERT_EQ(Klice(s1->GetEtazMN()), (K{"1"}));
  EXPECT_EQ(Klice(e1->GetDrevinaMN()), (K{"SM"}));
  // With 4 the broadleaves stay: storeys 1 and 2 both have BK, and so does group 2. Storey 3 has
  // no species at all and is dropped under either choice.
  VyberJenJehicnanyNeboJenListnace(*kopie, 4);
  TPorost* pk = kopie->GetIDilec(0)->GetIPorost(0);
  EXPECT_EQ(Klice(pk->GetPorostniSkupinaMN()), (K{"1", "2"}));
  EXPECT_EQ(Klice(pk->GetIPorostniSkupina(0)->GetEtazMN()), (K{"1", "2"}));
}

TEST_F(Vybery, ZeroMeasuredAreaAndTheFixedSelection) {
  TStrom t;
  NastavR(*PridejSkupinu(*t.por, "1"), "Vymera", 0);
  NastavR(*PridejSkupinu(*t.por, "2"), "Vymera", 0.0001);
  // Measured areas are compared with a small tolerance: 0.000009 counts as zero and goes like
  // group 1, while 0.0001 is an area and stays. Group 2 and the OST with 0.5 make up the two
  // elements expected below.
  NastavR(*PridejSkupinu(*t.por, "3"), "Vymera", 0.000009);
  NastavR(*PridejBzl(*t.por, 1), "Vymera", 0);
  NastavR(*PridejOst(*t.por, 1), "Vymera", 0.5);
  SmazPskBzlJpOstSNulovouVymerou(*t.odd);
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"2"}));
  EXPECT_EQ(PlosnychPrvku(*t.por), 2);

  TPorost* p2 = PridejPorost(*t.por->OwnerDilec(), "2");
  NastavI(*PridejSkupinu(*p2, "1"), "PR_KOD", 1895);
  NastavI(*PridejSkupinu(*p2, "2"), "CHKO_KOD", 64);
  NastavI(*PridejSkupinu(*p2, "3"), "CHKO_KOD", 65);
  TPorost* p3 = PridejPorost(*t.por->OwnerDilec(), "3");
  p3->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("21");
  PridejSkupinu(*p3, "1");
  PridejBzl(*p3, 1);
  // This filter has no criterion argument and removes what matches instead of keeping it. Groups
  // with PR_KOD 1895 or CHKO_KOD 64 go and CHKO_KOD 65 stays. Status 21 belongs to the whole
  // stand, so stand 3 loses its BZL as well as its group.
  SmazProZolmeku(*t.odd);
  EXPECT_EQ(Klice(p2->GetPorostniSkupinaMN()), (K{"3"}));
  EXPECT_EQ(PlosnychPrvku(*p3), 0);
  EXPECT_EQ(PlosnychPrvku(*t.por), 2);
}

// EVL_KOD can hold several codes separated by a dollar sign, and a criterion has to equal one of
// them: "12" is found in "5$12" but not in "5$120". The kind is read without regard to blanks and
// letter case, as " evl " shows.
TEST_F(Vybery, ProtectionKindCodeAndZone) {
  TStrom t;
  TPorostniSkupina* s1 = PridejSkupinu(*t.por, "1");
  s1->SetPropertyStringByName("EVL_KOD", "5$12");
  TPorostniSkupina* s2 = PridejSkupinu(*t.por, "2");
  s2->SetPropertyStringByName("EVL_KOD", "5$120");
  TPorostniSkupina* s3 = PridejSkupinu(*t.por, "3");
  NastavI(*s3, "CHKO_KOD", 4);
  NastavI(*s3, "CHKO_Z_KOD", 2);
  TPorostniSkupina* s4 = PridejSkupinu(*t.por, "4");
  NastavI(*s4, "CHKO_KOD", 4);
  NastavI(*s4, "CHKO_Z_KOD", 3);
  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  std::unique_ptr<TOddeleni> kopie2(t.odd->KopieOddeleni());
  // An asterisk or an empty kind switches the filter off even though a code or zone is given, so
  // the four groups remain.
  smazJinouOchrPrir(*t.odd, "*", "12");
  smazJinouZonu(*t.odd, "", "2");
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 4);
  smazJinouOchrPrir(*t.odd, " evl ", "12");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));

  TPorost* pk = kopie->GetIDilec(0)->GetIPorost(0);
  // An asterisk as the code means any code of the given kind, not "no filter": groups 1 and 2 have
  // no CHKO_KOD and go. The zone filter then tells apart groups 3 and 4, which share the code 4.
  smazJinouOchrPrir(*kopie, "chko", "*");
  EXPECT_EQ(Klice(pk->GetPorostniSkupinaMN()), (K{"3", "4"}));
  smazJinouZonu(*kopie, "CHKO", " 2");
  EXPECT_EQ(Klice(pk->GetPorostniSkupinaMN()), (K{"3"}));
  TPorost* pk2 = kopie2->GetIDilec(0)->GetIPorost(0);
  smazJinouZonu(*kopie2, "NP", "*");
  EXPECT_EQ(pk2->GetPorostniSkupinaMN()->GetCount(), 4);
  smazJinouZonu(*kopie2, "PO", "0");   // any kind but CHKO and NP has zone 0
  EXPECT_EQ(pk2->GetPorostniSkupinaMN()->GetCount(), 4);
}

// Blanks are removed on both sides, so the stored " 1 2" equals the criterion " 12 ". An empty
// criterion is a value here too and keeps stand 4, the one that was never given an OLH_98.
TEST_F(Vybery, ForestManagerCriterion) {
  TStrom t;
  TDilec* d = t.por->OwnerDilec();
  NastavS(*t.por, "OLH_98", "12");
  NastavS(*PridejPorost(*d, "2"), "OLH_98", " 1 2");
  NastavS(*PridejPorost(*d, "3"), "OLH_98", "13");
  PridejPorost(*d, "4");
  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  smazJineOLH(*t.odd, "*");
  EXPECT_EQ(d->GetPorostMN()->GetCount(), 4);
  smazJineOLH(*t.odd, " 12 ");
  EXPECT_EQ(Klice(d->GetPorostMN()), (K{"1", "2"}));
  smazJineOLH(*kopie, "");
  EXPECT_EQ(Klice(kopie->GetIDilec(0)->GetPorostMN()), (K{"4"}));
}

// --- whole-number criteria

TEST_F(Vybery, WholeNumberCriteriaAreCheckedBeforeTheWalk) {
  TStrom t;
  TPorostniSkupina* s1 = PridejSkupinu(*t.por, "1");
  NastavI(*s1, "KAT_PAR_KOD", 12);
  NastavI(*s1, "Uzivatel", 3);
  TPorostniSkupina* s2 = PridejSkupinu(*t.por, "2");
  NastavI(*s2, "KAT_PAR_KOD", 13);
  NastavI(*s2, "Uzivatel", 4);
  PridejBzl(*t.por, 1);
  {
    dozizi::test::TScriptedUi ui;
    smazJineKAT_PAR_KOD(*t.odd, "1 2x");
    smazJineUzivatel(*t.odd, "3.5");
    EXPECT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(PlosnychPrvku(*t.por), 3);
  }
  smazJineUzivatel(*t.odd, " 4 ");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"2"}));
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 1);   // the user filter leaves the other areas
  smazJineKAT_PAR_KOD(*t.odd, "1 3");
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"2"}));
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 0);   // its KAT_PAR_KOD is 0
}

// Blank-padded, empty and negative values are acceptable. The returned text quotes the bad value
// or names the criterion, so the user can see what to correct.
TEST_F(Vybery, CheckOfAllCriteriaNamesTheFirstBadOne) {
  TKriteriaVyberu k;
  EXPECT_EQ(ChybneKriterium(k), "");
  k.KAT_PAR_KOD = " 12 ";
  k.Uzivatel = "";
  EXPECT_EQ(ChybneKriterium(k), "");
  k.Uzivatel = "-7";
  EXPECT_EQ(ChybneKriterium(k), "");
  k.Uzivatel = "7a";
  EXPECT_NE(ChybneKriterium(k).find("\"7a\""), std::string::npos);
  // Uzivatel still holds "7a" at this point, so two criteria are bad. The text names KAT_PAR_KOD,
  // which shows that it is checked first.
  k.KAT_PAR_KOD = "1,5";
  EXPECT_NE(ChybneKriterium(k).find("KAT_PAR_KOD"), std::string::npos);
  k.KAT_PAR_KOD = "99999999999";   // beyond a whole number of 32 bits
  EXPECT_NE(ChybneKriterium(k), "");
}

// --- clean-up, counts and the pass

TEST_F(Vybery, StandCounts) {
  TStrom t;
  PridejSkupinu(*t.por, "1");
  PridejSkupinu(*t.por, "2");
  PridejBzl(*t.por, 1);
  for (int i = 1; i <= 3; ++i) PridejJp(*t.por, i);
  PridejOst(*t.por, 1);
  // The first count is 2 groups + 1 BZL + 3 JP + 1 OST = 7; the second is the largest single
  // count, the three JP. A stand with no elements gives 0 for both.
  EXPECT_EQ(t.por->GetPropertyLongIntByName("PocetSkupinBezlaJPaOst"), 7);
  EXPECT_EQ(t.por->GetPropertyLongIntByName("NejvyssiPocetzBzlJPOst"), 3);
  TPorost* p2 = PridejPorost(*t.por->OwnerDilec(), "2");
  EXPECT_EQ(p2->GetPropertyLongIntByName("PocetSkupinBezlaJPaOst"), 0);
  EXPECT_EQ(p2->GetPropertyLongIntByName("NejvyssiPocetzBzlJPOst"), 0);
}

// One OST is enough to keep stand 1 and with it subcompartment a. Stands have to be cleaned before
// subcompartments: b has two stands at first and becomes empty only when both have gone.
// Subcompartment c never had any. What goes is freed, so the set of deleted subcompartments stays
// empty.
TEST_F(Vybery, CleanUpFreesEmptyStandsAndSubcompartments) {
  TStrom t;
  PridejOst(*t.por, 1);
  PridejPorost(*t.por->OwnerDilec(), "2");
  TDilec* b = PridejDilec(*t.odd, "b");
  PridejPorost(*b, "1");
  PridejPorost(*b, "2");
  PridejDilec(*t.odd, "c");
  smazPrazdnePorostyaDilce(*t.odd);
  EXPECT_EQ(Klice(t.odd->GetDilecMN()), (K{"a"}));
  EXPECT_EQ(Klice(t.odd->GetIDilec(0)->GetPorostMN()), (K{"1"}));
  EXPECT_EQ(t.odd->GetSmazanyDilecMN()->GetCount(), 0);
}

// The filter is a plain function pointer, so entries can be the filter itself or a lambda without
// captures. Filters with further arguments are wrapped in such a lambda to fit the signature.
struct THvezdaPripad {
  const char* nazev;
  void (*filtr)(TOddeleni&, const std::string&);
};

class VyberyHvezda : public Vybery, public ::testing::WithParamInterface<THvezdaPripad> {};

// An asterisk between blanks selects nothing: every area element and storey stays.
TEST_P(VyberyHvezda, AsteriskBetweenBlanksSelectsNothing) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1a");
  EtazHS(*s, "1", 411);
  PridejBzl(*t.por, 1);
  PridejJp(*t.por, 1);
  PridejOst(*t.por, 1);
  // The tree has one element of each of the four area kinds, so a filter that cleared any of them
  // by mistake would lower the count of 4. The storey is checked separately because that sum does
  // not see it.
  GetParam().filtr(*t.odd, " * ");
  EXPECT_EQ(PlosnychPrvku(*t.por), 4);
  EXPECT_EQ(s->GetEtazMN()->GetCount(), 1);
  EXPECT_EQ(t.odd->GetIDilec(0)->GetPorostMN()->GetCount(), 1);
}

// SmazJineORG_UROVne ignores the text it is handed and gets bare asterisks, because it does not
// remove blanks and " * " would match nothing there. A new filter with an asterisk criterion needs
// an entry here to be covered.
INSTANTIATE_TEST_SUITE_P(
    Filtry, VyberyHvezda,
    ::testing::Values(
        THvezdaPripad{"smazDleKraje", &smazDleKraje}, THvezdaPripad{"smazDleMaj_Druh", &smazDleMaj_Druh},
        THvezdaPripad{"smazDleMAJ_KOD", &smazDleMAJ_KOD}, THvezdaPripad{"smazDleCislo_TEL", &smazDleCislo_TEL},
        THvezdaPripad{"smazJineKAT_PAR_KOD", &smazJineKAT_PAR_KOD}, THvezdaPripad{"smazJineUzivatel", &smazJineUzivatel},
        THvezdaPripad{"SmazPodleDruhehoZnakuVPsk", &SmazPodleDruhehoZnakuVPsk},
        THvezdaPripad{"SmazPodleCil_HS", &SmazPodleCil_HS}, THvezdaPripad{"SmazPodleHS", &SmazPodleHS},
        THvezdaPripad{"smazJineOLH", &smazJineOLH}, THvezdaPripad{"smazJineKategorie", &smazJineKategorie},
        THvezdaPripad{"smazJineZVL_STATUT", &smazJineZVL_STATUT},
        THvezdaPripad{"smazJineZVL_STATUTbezPrekryvu", &smazJineZVL_STATUTbezPrekryvu},
        THvezdaPripad{"smazJinouOchrPrir", [](TOddeleni& o, const std::string& k) { smazJinouOchrPrir(o, k, "1"); }},
        THvezdaPripad{"smazJinouZonu", [](TOddeleni& o, const std::string& k) { smazJinouZonu(o, k, "1"); }},
        THvezdaPripad{"smazDlePlochyMajitelu",
                      [](TOddeleni& o, const std::string& k) {
                        TKodPlochaMN plochy;
                        smazDlePlochyMajitelu(o, k, &plochy);
                      }},
        THvezdaPripad{"SmazJineORG_UROVne", [](TOddeleni& o, const std::string&) { SmazJineORG_UROVne(o, "*", "*", "*"); }},
        THvezdaPripad{"VyberyOddeleni",
                      [](TOddeleni& o, const std::string& k) {
                        // The whole pass is run with these criteria set to the blank-padded
                        // asterisk. Both pointers may be null then, because a switched-off
                        // criterion does not need its table or owner areas.
                        TKriteriaVyberu vse;
                        vse.KURevir = vse.LES_URAD = vse.IndDedukt = vse.KU_KOD = vse.Majitele3ha = vse.HS = k;
                        vse.Cil_HS = vse.DruhyZnak = vse.Kraj = vse.Maj_Druh = vse.MAJ_KOD = vse.Cislo_TEL = k;
                        vse.OrgUroven1 = vse.OrgUroven2 = vse.OrgUroven3 = vse.OLH = vse.Kategorie = k;
                        vse.ZVL_STATUT = vse.ZVL_STATUTbezPrekryvu = vse.KAT_PAR_KOD = vse.Uzivatel = k;
                        vse.OchrPrir = vse.SpecOchr = vse.Zona = k;
                        VyberyOddeleni(o, vse, nullptr, nullptr);
                      }}),
    [](const ::testing::TestParamInfo<THvezdaPripad>& i) { return std::string(i.param.nazev); });

// Stand a/1 is the one expected to remain, with group 1 alone. Stand a/2 has the right management
// set but owner 102. Stand b/1 has owner 101 but its sole storey is 411, so its group goes, and
// the clean-up then removes the empty stand and the empty subcompartment b.
TEST_F(Vybery, SelectionPassRunsTheFiltersThenTheCleanUp) {
  TStrom t;
  TDilec* a = t.por->OwnerDilec();
  NastavS(*t.por, "MAJ_KOD", "101");
  EtazHS(*PridejSkupinu(*t.por, "1"), "1", 451);
  EtazHS(*PridejSkupinu(*t.por, "2"), "1", 411);
  PridejBzl(*t.por, 1);
  TPorost* p2 = PridejPorost(*a, "2");
  NastavS(*p2, "MAJ_KOD", "102");
  EtazHS(*PridejSkupinu(*p2, "1"), "1", 451);
  TDilec* b = PridejDilec(*t.odd, "b");
  TPorost* p3 = PridejPorost(*b, "1");
  NastavS(*p3, "MAJ_KOD", "101");
  EtazHS(*PridejSkupinu(*p3, "1"), "1", 411);

  std::unique_ptr<TOddeleni> kopie(t.odd->KopieOddeleni());
  // Default criteria select nothing, so the copy keeps as many area elements as the original,
  // which must still be unfiltered at this point.
  VyberyOddeleni(*kopie, TKriteriaVyberu{}, nullptr, nullptr);
  EXPECT_EQ(kopie->pocetSkupBzlJpOst(), t.odd->pocetSkupBzlJpOst());

  TKriteriaVyberu k;
  k.HS = "451";
  k.MAJ_KOD = "1 01";
  EXPECT_FALSE(PotrebujePlochyMajitelu(k));
  VyberyOddeleni(*t.odd, k, nullptr, nullptr);
  EXPECT_EQ(Klice(t.odd->GetDilecMN()), (K{"a"}));
  EXPECT_EQ(Klice(a->GetPorostMN()), (K{"1"}));
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"1"}));
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 0);
  // The owner areas have to be summed beforehand only when this criterion is in use; management
  // set and owner code alone do not ask for them. The text is recognised with blanks in it.
  k.Majitele3ha = "Nad 3 ha";
  EXPECT_TRUE(PotrebujePlochyMajitelu(k));
}

// --- the keep-only walk under it

TEST_F(Vybery, KeepOnlyWalkOnlyDetachesAnElementThatAnotherSetHolds) {
  TStrom t;
  TPorostniSkupina* s1 = PridejSkupinu(*t.por, "1");
  PridejSkupinu(*t.por, "2");
  TPorostniSkupina* s3 = PridejSkupinu(*t.por, "3");
  TPorostniSkupinaMN druha;
  druha.AddElement(s1);
  // The callback answers whether an element is to go, not whether it stays: it is true for
  // everything but s3, and s3 is what remains. Group 2 is held by this set alone and is freed,
  // while s1 is just taken out because druha holds it too.
  PonechJen(t.por->GetPorostniSkupinaMN(), [&](framework::TElement& e) { return &e != s3; });
  EXPECT_EQ(Klice(t.por->GetPorostniSkupinaMN()), (K{"3"}));
  ASSERT_EQ(druha.GetCount(), 1);
  EXPECT_EQ(druha.Get(0), s1);   // still alive in the other set
  // Besides the list itself, the set keeps a current element and a lookup by name. Neither may
  // still lead to a removed element, and the lookup must still find the one that stayed.
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetAktualni() == s1, false);
  EXPECT_NE(t.por->GetPorostniSkupinaMN()->prvekDleJmena(s3->GetPSK()), nullptr);
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->prvekDleJmena("2"), nullptr);
}

}  // namespace
}  // namespace dozizi::model::test
