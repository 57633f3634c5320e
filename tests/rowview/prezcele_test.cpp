// Tests of the row view: reaching the element of a column, the computed, header, management-record
// and bark-beetle columns.
#include <string>
#include <vector>

#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/radeklhevidence.h"
#include "rowview/sloupce.h"
#include "rowview_testutil.h"

namespace dozizi::rowview::test {
namespace {

// Reads and writes columns by name through one row view and checks the value together with its
// effect on the elements beneath: rows added, the row made current, a compartment renamed. Most
// tests first call Cesta to build a path from compartment to storey, then add species, damage or
// afforestation rows to the element under test. The management-record and bark-beetle tests lend
// Lhc a record list local to the test and take it back before the test ends. The bark-beetle year
// is static, so the test that sets it also returns it to zero.
TEST_F(TRowViewTest, GuardedReadsAtAStoreyWithoutSpeciesAddNothing) {
  model::TEtaz* e = Cesta();
  EXPECT_EQ(View.GetPropertyIntByName("ZAST"), 0);
  // With no species row the text reads as three blanks, the width of a stored code such as "SM ",
  // and not as an empty string.
  EXPECT_EQ(View.GetPropertyStringByName("DR_ZKR"), "   ");
  EXPECT_TRUE(View.GetPropertyBooleanByName("Jehlicnaty"));
  EXPECT_TRUE(View.GetPropertyBooleanByName("Jehlicnaty_ZAL"));
  EXPECT_EQ(View.GetPropertyIntByName("POSKOZ_D"), 0);
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 0);
  EXPECT_EQ(e->GetZalesneniMN()->GetCount(), 0);
  EXPECT_EQ(View.GetPropertyStringByName("ETAZ"), e->GetETAZ());

  View.SetPropertyIntByName("ZAST", 70);   // a write takes the create-when-missing path
  ASSERT_EQ(e->GetDrevinaMN()->GetCount(), 1);
  // The write had no row to land on, so it made one under this fixed name; the read below then
  // finds that same row.
  EXPECT_EQ(e->GetDrevinaMN()->Get(0)->GetName(), "DREV Vzdy");
  EXPECT_EQ(e->GetDrevinaMN()->Get(0)->GetPropertyIntByName("ZAST"), 70);
  EXPECT_EQ(View.GetPropertyIntByName("ZAST"), 70);
}

// ETAZ is read without a guard: reaching the storey creates it when the group has none. The read's
// result is dropped because only this side effect is under test. Compare the guarded species
// columns above, which leave the collection empty.
TEST_F(TRowViewTest, UnguardedReadAddsTheMissingStorey) {
  model::TEtaz* e = Cesta();
  model::TPorostniSkupina* s = e->OwnerPorostniSkupina();
  s->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  View.GetPropertyStringByName("ETAZ");
  EXPECT_EQ(s->GetEtazMN()->GetCount(), 1);
}

TEST_F(TRowViewTest, GuardedReadMakesTheLastSpeciesRowCurrent) {
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 40);
  model::TDrevina* posledni = Drevina(*e, "BK", 60);
  // With no current row the read has to choose one itself. It takes the last, BK with 60, and
  // leaves it current, so even a plain read can move the current row that later reads and commands
  // work on.
  e->GetDrevinaMN()->SetAktualniPrvek(nullptr);
  EXPECT_EQ(View.GetPropertyIntByName("ZAST"), 60);
  EXPECT_EQ(e->GetDrevinaMN()->GetAktualniPrvek(), posledni);
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 2);
}

// ODD and ODDEL both reach the compartment's number, and a write to either also renames the
// element, here from 12 to "ODD 12" and from 15 to "ODD 15". Code that keeps the old name for a
// lookup would miss the compartment afterwards.
TEST_F(TRowViewTest, WritingODDOrODDELRenamesTheCompartment) {
  Cesta(7);
  View.SetPropertyIntByName("ODD", 12);
  EXPECT_EQ(Lhc.GetOddeleni()->GetName(), "ODD 12");
  View.SetPropertyIntByName("ODDEL", 15);
  EXPECT_EQ(Lhc.GetOddeleni()->GetName(), "ODD 15");
  EXPECT_EQ(View.GetPropertyIntByName("oddel"), 15);
}

TEST_F(TRowViewTest, NewViewAndCaseOfNames) {
  TLHCPrezCele novy;
  EXPECT_EQ(novy.GetPropertyStringByName("ZkrUznDr"), "nil");
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 40);
  EXPECT_EQ(View.GetPropertyStringByName("zast"), "40");
  EXPECT_EQ(View.GetPropertyStringByName("ZAST"), "40");
  // An unknown column name reads as an empty text and does not throw, so a misspelt name looks the
  // same as an empty value.
  EXPECT_EQ(View.GetPropertyStringByName("NeniTakovySloupec"), "");
}

// --- data columns

TEST_F(TRowViewTest, OwnerNameInPiecesOf255CharactersAndOwnerColumns) {
  auto* cis = new model::TCiselRovez();
  cis->SetName("CiselRovez");
  Lhc.AddElement(cis);
  auto* maj = new model::Tmajetky();
  // The code list holds the code with a leading blank and the kind as text, while the stand below
  // holds "101" and the integer 2. The owner row must still be found, which the assertion on
  // MAJ_NAZ confirms before the pieces are checked.
  maj->SetPropertyStringByName("MAJ_KOD_C", " 101");
  maj->SetPropertyStringByName("MAJ_DRUH_C", "2");
  std::string jmeno;
  // 300 characters fill the first piece of 255 and leave 45 for the second. The third piece would
  // start at character 511, so it reads empty.
  for (int i = 0; i < 300; ++i) jmeno += (i < 255 ? "a" : "č");
  maj->SetPropertyStringByName("MAJ_NAZ_C", jmeno);
  maj->SetPropertyStringByName("LV_C", "LV 9");
  maj->SetPropertyStringByName("TEZB_VYP_C", "12");
  cis->GetmajetkyMN()->AddElement(maj);
  Cesta();
  model::TPorost* p = Lhc.PorostVzdy();
  p->SetPropertyStringByName("MAJ_KOD", "101");
  p->SetPropertyIntByName("MAJ_DRUH", 2);
  ASSERT_EQ(p->GetPropertyStringByName("MAJ_NAZ"), jmeno);
  EXPECT_EQ(View.GetPropertyStringByName("MAJ_NAZ1"), std::string(255, 'a'));
  std::string druhy;
  for (int i = 0; i < 45; ++i) druhy += "č";
  EXPECT_EQ(View.GetPropertyStringByName("MAJ_NAZ2"), druhy);   // characters 256 to 300
  EXPECT_EQ(View.GetPropertyStringByName("MAJ_NAZ3"), "");
  EXPECT_EQ(View.GetPropertyStringByName("LV_C"), "LV 9");
  EXPECT_EQ(View.GetPropertyIntByName("TEZB_VYP_C"), 12);
  p->SetPropertyStringByName("MAJ_KOD", "102");   // no owner row: empty values
  EXPECT_EQ(View.GetPropertyStringByName("LV_C"), "");
  EXPECT_EQ(View.GetPropertyIntByName("TEZB_VYP_C"), 0);
}

TEST_F(TRowViewTest, SpecialStatusExistenceMatchesTheWholeCode) {
  Cesta();
  model::TPorost* p = Lhc.PorostVzdy();
  // With only "50" stored, a search for the text "5" inside the codes would wrongly report status
  // 5. The false result for 5 beside the true one for 50 shows that whole codes are compared.
  p->GetZvlStMn()->SetNovyPrvek("50");
  p->GetZvlStMn()->GetAktualni()->SetZVL_STATUT("50");
  EXPECT_FALSE(View.GetPropertyBooleanByName("ExistujeZVL_ST_5"));
  EXPECT_TRUE(View.GetPropertyBooleanByName("ExistujeZVL_ST_50"));
  p->GetZvlStMn()->SetNovyPrvek("5");
  p->GetZvlStMn()->GetAktualni()->SetZVL_STATUT("5");
  EXPECT_TRUE(View.GetPropertyBooleanByName("ExistujeZVL_ST_5"));
  EXPECT_FALSE(View.GetPropertyBooleanByName("ExistujeZVL_ST_62"));
}

// Compartment 7, subcompartment b, stand 2, group 1, storey 3 is keyed ---7b213: the marks are stored
// padded (" 1 ", " 3 "), the key carries them trimmed.
TEST_F(TRowViewTest, StoreyKeyAndGroupDesignation) {
  Cesta(12345);
  EXPECT_EQ(View.GetPropertyStringByName("OddDilPorPskEtMinus"), "12345b213");   // a longer number stays whole
  // The first path is removed so that the second one starts from an empty list and the view
  // reaches compartment 7. Its number is filled with hyphens to four characters, while 12345 is
  // already longer and is not cut.
  Lhc.GetOddeleniMN()->FreeAll();
  Cesta(7);
  EXPECT_EQ(View.GetPropertyStringByName("OddDilPorPskEtMinus"), "---7b213");
}

TEST_F(TRowViewTest, AfforestationColoursWithoutRows) {
  model::TEtaz* e = Cesta();
  // Without rows the colour column gives -1, which keeps "no row" apart from the 0 of the column
  // below. Neither read may add an afforestation row.
  EXPECT_EQ(View.GetPropertyIntByName("ZAL_P_st_BAR"), -1);
  EXPECT_EQ(View.GetPropertyIntByName("AlesponJednoZAL_P_st_BAR"), 0);
  EXPECT_EQ(e->GetZalesneniMN()->GetCount(), 0);
}

TEST_F(TRowViewTest, NonForestSiteTypeIsTheElementsOwn) {
  model::TEtaz* e = Cesta();
  // The group gets a site type of its own so that a fallback to the group would show as "3K". The
  // non-forest element has none, and its column must stay empty.
  e->OwnerPorostniSkupina()->SetPropertyStringByName("SLT", "3K");
  model::TPorost* p = Lhc.PorostVzdy();
  p->GetBezlesiMN()->SetNovyPrvek("1");
  EXPECT_EQ(View.GetPropertyStringByName("SLT_BZL"), "");
}

TEST_F(TRowViewTest, DamageExtentsAtAStandWithoutGroupsAddNone) {
  Cesta();
  model::TPorost* p = Lhc.PorostVzdy();
  p->GetPorostniSkupinaMN()->SmazVsechnyPrvkyVMnozine();
  for (const char* n : {"POSKOZ_R26ZaEtaz", "POSKOZ_R26_17ZaEtaz", "POSKOZ_R26", "POSKOZ_RZaEtaz"}) {
    EXPECT_EQ(View.GetPropertyIntByName(n), 0) << n;
    // Checked after each column, so a failure names the column whose read added the group.
    EXPECT_EQ(p->GetPorostniSkupinaMN()->GetCount(), 0) << n;
  }
}

TEST_F(TRowViewTest, DamageExtentsOverTheStorey) {
  model::TEtaz* e = Cesta();
  model::TDrevina* a = Drevina(*e, "SM", 40);
  model::TDrevina* b = Drevina(*e, "BK", 60);
  Poskozeni(*a, 26, 50);
  Poskozeni(*b, 26, 50);
  // Each damage percentage is weighted by the share of its species: 50 % of 40 is 20, 50 % of 60
  // is 30, together 50.
  EXPECT_EQ(View.GetPropertyIntByName("POSKOZ_R26ZaEtaz"), 50);
  // 25 % on a share of 30: 7.5 → 8; on a share of 10: 2.5 → 2 (halves to even)
  model::TEtaz* e2 = e;
  e2->GetDrevinaMN()->SmazVsechnyPrvkyVMnozine();
  model::TDrevina* c = Drevina(*e2, "SM", 30);
  Poskozeni(*c, 26, 25);
  EXPECT_EQ(View.GetPropertyIntByName("POSKOZ_R26ZaEtaz"), 8);
  // Only the share changes; the damage row stays. The result 2 is what tells rounding to even from
  // rounding halves up, since 7.5 gives 8 under both.
  c->SetPropertyIntByName("ZAST", 10);
  EXPECT_EQ(View.GetPropertyIntByName("POSKOZ_R26ZaEtaz"), 2);
}

TEST_F(TRowViewTest, StoreyExtentOfAKindShowsOnItsFirstSpeciesRow) {
  model::TEtaz* e = Cesta();
  model::TDrevina* a = Drevina(*e, "SM", 50);
  model::TDrevina* b = Drevina(*e, "BK", 50);
  Poskozeni(*a, 3, 40);
  Poskozeni(*b, 3, 20);
  e->GetDrevinaMN()->SetAktualniPrvek(a);
  // 40 % of a share of 50 is 20 and 20 % of 50 is 10, so the storey has 30. The second species row
  // shows 0 for the same kind, and the rows of a storey therefore add up to its extent once.
  EXPECT_EQ(View.GetPropertyIntByName("POSKOZ_RZaEtaz"), 30);
  e->GetDrevinaMN()->SetAktualniPrvek(b);
  EXPECT_EQ(View.GetPropertyIntByName("POSKOZ_RZaEtaz"), 0);
}

// --- header, management records, bark beetle

TEST_F(TRowViewTest, HeaderColumnsCreateNothing) {
  // Cesta is not called here, so the counts at the end start from zero and any element created by
  // a header read would show. The one value written must come back under both column names.
  Lhc.SetPropertyStringByName("LHP_VUZ", "VUZ 1");
  EXPECT_EQ(View.GetPropertyStringByName("LHO_VUZ"), "VUZ 1");
  EXPECT_EQ(View.GetPropertyStringByName("LHP_VUZ"), "VUZ 1");
  EXPECT_EQ(View.GetPropertyStringByName("KAVR_KOD"), "0");
  int sloupcu = 0;
  for (const TSloupec& s : SloupceTabulky())
    if (s.Uroven == TUroven::Hlavicka) {
      View.GetPropertyStringByName(s.Jmeno);
      ++sloupcu;
    }
  // KAVR_KOD is a computed column outside the table, hence the one added to the count. A header
  // column added to or dropped from the table changes this number.
  EXPECT_EQ(sloupcu + 1, 37);   // with KAVR_KOD
  EXPECT_EQ(Lhc.GetCount(), 0) << "the header gained a child";
  EXPECT_EQ(Lhc.GetOddeleniMN()->GetCount(), 0);
}

TEST_F(TRowViewTest, BarkBeetleColumnsReadZeroWhileTheYearIsZero) {
  model::TRadekLHEvidenceMN evidence;
  Lhc.RadekLHEvidenceMN = &evidence;
  auto* r = new model::TRadekLHEvidence();
  // The record has a real year, month and amount, so the zeros below come from the view's year
  // being zero and not from missing data.
  r->FRok = 2020;
  r->FMesic = 3;
  r->FVykon = 700;   // wood added to the balance
  r->FMnozstvi = 50;
  evidence.AddElement(r);
  for (int m = 0; m <= 12; ++m) {
    EXPECT_EQ(View.GetPropertyIntByName("KonStavKurovce" + std::to_string(m)), 0);
    // Month 0 exists only for the closing balance; the increase and decrease columns start at
    // month 1.
    if (m == 0) continue;
    EXPECT_EQ(View.GetPropertyIntByName("PrirustekKurovce" + std::to_string(m)), 0);
    EXPECT_EQ(View.GetPropertyIntByName("UbytekKurovce" + std::to_string(m)), 0);
  }
  EXPECT_FALSE(View.HasPropertyByName("PrirustekKurovce0"));
  // The list is a local variable and Lhc outlives it, so the pointer must be cleared before the
  // test returns.
  Lhc.RadekLHEvidenceMN = nullptr;
}

TEST_F(TRowViewTest, StoreyWithoutCurrentRecordReadsANewEmptyOne) {
  model::TRadekLHEvidenceMN evidence;
  Lhc.RadekLHEvidenceMN = &evidence;
  model::TEtaz* e = Cesta();
  auto* r = new model::TRadekLHEvidence();
  // These five marks match the path built by Cesta, which makes the record belong to the storey;
  // the count of 1 below confirms it.
  r->FODD = 7;
  r->FDIL = "b";
  r->FPOR = "2";
  r->FPSK = "1";
  r->FETAZ = "3";
  r->FCisloDokladu = 44;
  r->FDruhUkonu = "X";
  evidence.AddElement(r);
  // With no current record the read does not fall back to the one holding 44. It adds an empty
  // record and reads that instead.
  evidence.SetAktualniPrvek(nullptr);
  model::TRadekLHEvidenceMN* mn = e->GetRadekLHEvidenceMN();
  ASSERT_EQ(mn->GetCount(), 1);
  EXPECT_EQ(View.GetPropertyIntByName("CisloDokladu"), 0);
  EXPECT_EQ(View.GetPropertyStringByName("DruhUkonu"), "");
  // Two columns were read but only one record was added: the second read found the one made by the
  // first.
  EXPECT_EQ(mn->GetCount(), 2);
  Lhc.RadekLHEvidenceMN = nullptr;
}

TEST_F(TRowViewTest, RecordColumnsWithoutTheUnitsRecordsReadEmpty) {
  model::TEtaz* e = Cesta();
  EXPECT_EQ(View.GetPropertyIntByName("CisloDokladu"), 0);
  EXPECT_EQ(View.GetPropertyIntByName("KonStavKurovce3"), 0);
  (void)e;
}

TEST_F(TRowViewTest, FurtherColumnGroupsCannotJoinAfterFirstUse) {
  (void)TLHCPrezCele::ClassInfo();
  // Asking for the class description completes the set of columns, and a later registration
  // throws. New groups must therefore register earlier, as podminky_test.cpp does from a static
  // initialiser.
  EXPECT_THROW(TLHCPrezCele::PridejSkupinuSloupcu([](framework::TClassBuilder<TLHCPrezCele>&) {}),
               std::logic_error);
}

}  // namespace
}  // namespace dozizi::rowview::test

namespace dozizi::rowview::test {
namespace {

using framework::TTypeKind;

// The computed columns: type and access.
TEST_F(TRowViewTest, ComputedColumnsHaveTheirTypeAndAccess) {
  struct TOcek { std::string Jmeno; TTypeKind Druh; bool Zapis; };
  std::vector<TOcek> ocek = {
      {"KAVR_KOD", TTypeKind::tkUString, false},          {"ZkrUznDr", TTypeKind::tkUString, false},
      {"KategorieVcetnePrekryvu", TTypeKind::tkUString, true}, {"MAJ_NAZ1", TTypeKind::tkUString, false},
      {"MAJ_NAZ3", TTypeKind::tkUString, false},          {"Vyberny_LES", TTypeKind::tkInteger, false},
      {"PSK_CELEOZNACENI", TTypeKind::tkUString, false},  {"OddDilPorPskEtMinus", TTypeKind::tkUString, false},
      {"ZAL_P_ETAZ", TTypeKind::tkFloat, true},           {"POSKOZ_RZaEtaz", TTypeKind::tkInteger, false},
      {"LES_URAD_nazev_C", TTypeKind::tkUString, false},  {"ZAS_CEL_C", TTypeKind::tkInteger, false},
      {"JinePoz_C", TTypeKind::tkFloat, false},           {"AlesponJednoZAL_P_st_BAR", TTypeKind::tkInteger, false},
      {"VYCETNI_ZAKLADNA_BAR", TTypeKind::tkInteger, false}};
  // The boolean columns have the kind tkEnumeration, not a kind of their own.
  for (int n = 1; n <= 62; ++n) ocek.push_back({"ExistujeZVL_ST_" + std::to_string(n), TTypeKind::tkEnumeration, false});
  for (int m = 0; m <= 12; ++m) ocek.push_back({"KonStavKurovce" + std::to_string(m), TTypeKind::tkInteger, false});
  for (int m = 1; m <= 12; ++m) {
    ocek.push_back({"PrirustekKurovce" + std::to_string(m), TTypeKind::tkInteger, false});
    ocek.push_back({"UbytekKurovce" + std::to_string(m), TTypeKind::tkInteger, false});
  }
  for (const TOcek& o : ocek) {
    const framework::TPropInfo* p = View.GetClass().FindProperty(o.Jmeno);
    ASSERT_NE(p, nullptr) << o.Jmeno;
    // Lookup ignores case, so the exact spelling of the registered name is compared separately.
    EXPECT_EQ(p->Name, o.Jmeno);
    EXPECT_EQ(p->Kind, o.Druh) << o.Jmeno;
    EXPECT_EQ(p->HasSetter(), o.Zapis) << o.Jmeno;
  }
}

TEST_F(TRowViewTest, GroupDesignationWithoutPrefixAndBlanks) {
  Cesta(12);
  const std::string celeDilce = Lhc.DilecVzdy()->GetCeleOznaceni();
  std::string ocekavano;
  // The first four characters are the prefix, cut before the blanks are dropped; the other order
  // would shift the cut.
  for (char c : (celeDilce + Lhc.PorostniSkupinaVzdy()->GetPSK()).substr(4))
    if (c != ' ') ocekavano += c;
  EXPECT_EQ(View.GetPropertyStringByName("PSK_CELEOZNACENI"), ocekavano);
  // The expected text is built from the model's own designations, so this literal start guards
  // against an error shared by both sides.
  EXPECT_EQ(ocekavano.substr(0, 3), "12b");
}

TEST_F(TRowViewTest, BarkBeetleColumnsReadTheMonthsOfTheYear) {
  model::TRadekLHEvidenceMN evidence;
  Lhc.RadekLHEvidenceMN = &evidence;
  auto* r = new model::TRadekLHEvidence();
  r->FRok = 2020;
  r->FMesic = 3;
  r->FVykon = 700;   // wood added to the balance
  r->FMnozstvi = 50;
  evidence.AddElement(r);
  // The year is static and applies to every view, not just to this one.
  TLHCPrezCele::RokKurovce = 2020;
  EXPECT_EQ(View.GetPropertyIntByName("PrirustekKurovce3"), 50);
  EXPECT_EQ(View.GetPropertyIntByName("KonStavKurovce2"), 0);
  // The 50 that arrived in March is carried through to December, because no later record reduces
  // it; February, before it, still reads 0.
  EXPECT_EQ(View.GetPropertyIntByName("KonStavKurovce12"), 50);
  model::TMesicKurovceMN* mesice = evidence.GetSoucetKurovce(2020);
  for (int m = 1; m <= 12; ++m) {
    model::TMesicKurovce* mk = mesice->getMesicKurovce(m);
    EXPECT_EQ(View.GetPropertyIntByName("KonStavKurovce" + std::to_string(m)), mk->fKonecnyStav) << m;
    EXPECT_EQ(View.GetPropertyIntByName("PrirustekKurovce" + std::to_string(m)), mk->fPrirustek) << m;
    EXPECT_EQ(View.GetPropertyIntByName("UbytekKurovce" + std::to_string(m)), mk->fUbytek) << m;
  }
  // Put back to zero because the test of the zero year relies on it and may run later in the same
  // process.
  TLHCPrezCele::RokKurovce = 0;
  Lhc.RadekLHEvidenceMN = nullptr;
}

}  // namespace
}  // namespace dozizi::rowview::test
