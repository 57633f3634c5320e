// Management records: keys, the annual report by stand, the bark-beetle months.
#include "model/radeklhevidence.h"

#include <gtest/gtest.h>

#include "model_testutil.h"

namespace dozizi::model::test {
namespace {

// Fills one set of management records and checks what is computed from it: row keys, the annual
// report by stand, the monthly bark-beetle balance and the choice of the current row. Radek makes
// a row with workable defaults and adds it to FMn, and each test then changes the fields it cares
// about and asks the set. Report columns and rows meet through the same stand key, so its padding
// and trimming are tested apart from the sums. Rows go in before a report is requested, and its
// column 0 holds the totals.
class LHEvidence : public TModelTest {
 protected:
  TRadekLHEvidence* Radek(std::int32_t vykon, std::int32_t podvykon, double plocha, double mnozstvi,
                          std::int32_t rok = 2015, std::int32_t mesic = 5, std::int32_t den = 1,
                          const std::string& maj = "1", const std::string& psk = "1a") {
    auto* r = new TRadekLHEvidence();
    r->FODD = 12;
    r->FDIL = "a";
    r->FPOR = "1";
    r->FPSK = psk;
    r->FETAZ = "1";
    r->FVykon = vykon;
    r->FPodVykon = podvykon;
    r->FPlocha = plocha;
    r->FMnozstvi = mnozstvi;
    r->FRok = rok;
    r->FMesic = mesic;
    r->FDen = den;
    r->FMAJ_KOD = maj;
    // The name is the count before adding, so rows are called "0", "1" and so on and stay distinct
    // within the set.
    r->SetName(std::to_string(FMn.GetCount()));
    FMn.AddElement(r);
    return r;
  }
  TRadekLHEvidenceMN FMn;
};

TEST_F(LHEvidence, RowKeysAndTexts) {
  TRadekLHEvidence* r = Radek(111, 5, 0, 3.5, 2015, 4, 2);
  r->FETAZ.clear();
  r->FPSK = "1A/2";
  // With the storey empty, the value comes from the group mark: the part before the slash, in
  // lower case.
  EXPECT_EQ(r->GetETAZ(), " 1a");   // one designation part: blank, then the two characters
  // The compartment is padded to four places, with minus signs in this key and blanks in the next
  // one.
  EXPECT_EQ(r->GetOddDilPorPskEtMinus().substr(0, 4), "--12");
  EXPECT_EQ(r->GetOddDilPorPskEt().substr(0, 4), "  12");
  // Zero-padded pieces keep text order equal to number order: 0111, 005, 02015, 004, 002 for
  // activity, sub-activity, year, month and day.
  EXPECT_EQ(r->GetVykPodvykDat(), "011100502015004002");
  EXPECT_EQ(r->GetRokMesicVykon(), "020150040111");
  // The code is the activity times 1000 plus the sub-activity: 111 * 1000 + 5 = 111005.
  EXPECT_EQ(r->GetKod(), 111005);
  EXPECT_EQ(r->GetPropertyLongIntByName("Kod"), 111005);
  EXPECT_EQ(r->GetSrafa(), "*");   // the set has no activity list
  EXPECT_EQ(r->GetNazevCinnosti(), "*zz1*111005");
  // A row outside any set answers an empty text, while a row in a set without an activity list
  // answers "*".
  TRadekLHEvidence sam;
  EXPECT_EQ(sam.GetSrafa(), "");
  // The published order of the column vocabulary.
  const auto& props = TRadekLHEvidence::ClassInfo().Properties();
  const int odd = TRadekLHEvidence::ClassInfo().PropertyIndex("ODD");
  // Positions are counted from ODD, so a property inserted among the next seven, or one added
  // after Srafa, breaks this check.
  EXPECT_EQ(props[odd + 7]->Name, "CisloDokladu");
  EXPECT_EQ(props.back()->Name, "Srafa");
}

// The key of a record row is built from its marks trimmed, however they were stored, so that it meets
// the key of its storey (compartment 7, b, 2, 1, 3 is "---7b213").
TEST_F(LHEvidence, RowKeyFromTrimmedMarks) {
  struct Case {
    std::int32_t odd;
    const char *dil, *por, *psk, *etaz, *klic;
  };
  const Case cases[] = {
      {7, "b", "2", "1", "3", "---7b213"},
      {7, " b", "2 ", " 1 ", " 3 ", "---7b213"},
      {7, "b", "2", "1", "", "---7b211"},   // no storey: the group's first part
      {12345, "b", "2", "1", "3", "12345b213"},
  };
  // Four places are a minimum and not a limit: 7 becomes "---7", while 12345 keeps its five
  // digits.
  for (const Case& c : cases) {
    TRadekLHEvidence* r = Radek(111, 5, 0, 3.5);
    // The marks are changed after the row has joined the set, so the key must reflect the fields
    // as they are when it is asked for.
    r->FODD = c.odd;
    r->FDIL = c.dil;
    r->FPOR = c.por;
    r->FPSK = c.psk;
    r->FETAZ = c.etaz;
    EXPECT_EQ(r->GetOddDilPorPskEtMinus(), c.klic) << c.psk << "|" << c.etaz;
  }
  // A report column builds its key by the same rule, here from marks with stray blanks; if the two
  // differed, a row would not find its column.
  TSloupecRocniVykaz sloupec;
  sloupec.fOdd = 7;
  sloupec.fDIL = "b";
  sloupec.fPOR = "2";
  sloupec.fPSK = " 1 ";
  sloupec.fEtaz = " 3 ";
  EXPECT_EQ(sloupec.GetOddDilPorPskEtMinus(), "---7b213");
}

struct PravidloCase {
  const char* name;
  std::int32_t vykon, podvykon;
  const char* jeMZD;
  double plocha, mnozstvi;
  // expected column values
  double nelesni, holina, zalesneni, mzd, prorezavky, probirky;
  // Volumes are expected as whole numbers, with halves going to the even neighbour: 12.5 gives 12,
  // 13.5 gives 14, 2.5 gives 2 and 3.5 gives 4.
  std::int32_t pu, mu, mn, kurovec;
};

// One record may feed several columns or none. Activity 11/20 with "ANO" counts in both planting
// columns, 111/5 in both mn and kurovec, while 11/51 goes to the non-forest column alone despite
// its "ANO".
constexpr PravidloCase kPravidla[] = {
    {"zalesneni_MZD", 11, 20, "ANO", 0.5, 0, 0, 0, 0.5, 0.5, 0, 0, 0, 0, 0, 0},
    {"zalesneni_bez_MZD", 11, 20, "NE", 0.5, 0, 0, 0, 0.5, 0, 0, 0, 0, 0, 0, 0},
    {"zalesneni_nelesnich_pud", 11, 51, "ANO", 0.5, 0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"vznik_holiny", 10, 0, "", 0.25, 0, 0, 0.25, 0, 0, 0, 0, 0, 0, 0, 0},
    {"prorezavky", 25, 1, "", 1.5, 0, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, 0},
    {"probirky_do_40", 111, 2, "", 0.7, 12.5, 0, 0, 0, 0, 0, 0.7, 12, 0, 0, 0},
    {"predmytni_uprava", 111, 1, "", 0, 13.5, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0},
    {"mytni_uprava", 111, 16, "", 0, 2.5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0},
    {"kurovec", 111, 5, "", 0, 3.5, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4},
    {"mytni_nahodila", 111, 11, "", 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0},
    {"jiny_vykon", 700, 0, "", 1, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The fixture already derives from a GoogleTest class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second test base.
class RocniVykaz : public LHEvidence, public ::testing::WithParamInterface<PravidloCase> {};

TEST_P(RocniVykaz, EachRuleFeedsItsColumnsAndTheTotals) {
  const PravidloCase& c = GetParam();
  Radek(c.vykon, c.podvykon, c.plocha, c.mnozstvi)->FJeMZD = c.jeMZD;
  TSloupecRocniVykazMN* vykaz = FMn.GetRocniVykaz(2015, "");
  // Activity 700 feeds no column of this report, so no column is made for its stand and just the
  // totals remain.
  const bool maSloupec = c.vykon != 700;
  ASSERT_EQ(vykaz->GetCount(), maSloupec ? 2 : 1);
  for (int i = 0; i < vykaz->GetCount(); ++i) {   // the stand's column and the totals column agree
    TSloupecRocniVykaz* s = vykaz->Sloupec(i);
    EXPECT_DOUBLE_EQ(s->fZalesneniNelesnichPud, c.nelesni);
    EXPECT_DOUBLE_EQ(s->fVznikHoliny, c.holina);
    EXPECT_DOUBLE_EQ(s->fZalesneni, c.zalesneni);
    EXPECT_DOUBLE_EQ(s->fZalesneniMZD, c.mzd);
    EXPECT_DOUBLE_EQ(s->fProrezavky, c.prorezavky);
    EXPECT_DOUBLE_EQ(s->fProbirky40, c.probirky);
    EXPECT_EQ(s->fPU, c.pu);
    EXPECT_EQ(s->fMU, c.mu);
    EXPECT_EQ(s->fMN, c.mn);
    EXPECT_EQ(s->fKurovec, c.kurovec);
    EXPECT_EQ(s->fPN, 0);
  }
  if (maSloupec) {
    EXPECT_EQ(vykaz->Sloupec(1)->fOdd, 12);
    EXPECT_EQ(vykaz->Sloupec(1)->GetOddDilPorPskEtMinus(), FMn.Radek(0)->GetOddDilPorPskEtMinus());
    // Compartment 0 marks the totals column, which stands for no single stand.
    EXPECT_EQ(vykaz->Sloupec(0)->fOdd, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Model, RocniVykaz, ::testing::ValuesIn(kPravidla),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LHEvidence, TwoRowsOfOneStoreyShareAColumn) {
  Radek(111, 1, 0, 12.4);
  Radek(111, 5, 0, 3.5);
  // This row has the same stand key as the others, so the year alone must keep its 99 out of the
  // sums.
  Radek(111, 1, 0, 99, 2014);   // another year
  TSloupecRocniVykazMN* vykaz = FMn.GetRocniVykaz(2015, "");
  ASSERT_EQ(vykaz->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    TSloupecRocniVykaz* s = vykaz->Sloupec(i);
    EXPECT_EQ(s->fPU, 12);
    EXPECT_EQ(s->fMN, 4);
    EXPECT_EQ(s->fKurovec, 4);
    // The total is 12 + 4. The 4 in fKurovec is already part of fMN and is not added again, which
    // would give 20.
    EXPECT_EQ(s->GetTezbaCelkem(), 16);
  }
}

// The report is computed for a year and an owner code: asking for another owner gives that owner's
// figures, not the ones computed before.
TEST_F(LHEvidence, AnnualReportIsCachedByYearAndOwner) {
  Radek(111, 1, 0, 10, 2015, 5, 1, "1");
  Radek(111, 1, 0, 30, 2015, 5, 1, "12");
  TSloupecRocniVykazMN* vsichni = FMn.GetRocniVykaz(2015, "");
  // An empty owner code takes the rows of both owners, 10 + 30. Each report is read before the
  // next is requested, so nothing relies on an earlier one surviving.
  EXPECT_EQ(vsichni->Sloupec(0)->fPU, 40);
  TSloupecRocniVykazMN* majitel12 = FMn.GetRocniVykaz(2015, "12");
  EXPECT_EQ(majitel12->Sloupec(0)->fPU, 30);
  // Owner codes are compared whole: "1" is also the beginning of "12", and a prefix match would
  // give 40 here.
  EXPECT_EQ(FMn.GetRocniVykaz(2015, "1")->Sloupec(0)->fPU, 10);
  EXPECT_EQ(FMn.GetRocniVykaz(2016, "1")->GetCount(), 1);   // only the totals column
  EXPECT_EQ(FMn.GetRocniVykaz(2016, "1")->VypoctenoZaRok, 2016);
}

TEST_F(LHEvidence, BarkBeetleMonthsCarryTheBalance) {
  Radek(700, 0, 0, 20, 2015, 3, 16);   // counts in April
  Radek(111, 5, 0, 5, 2015, 4, 2);
  Radek(700, 0, 0, 10, 2014, 6, 1);    // previous year: the start of the year
  Radek(111, 5, 0, 2, 2015, 12, 20);   // 20 December stays in December
  Radek(111, 5, 0, 7, 2016, 1, 1);     // later years are ignored
  TMesicKurovceMN* mesice = FMn.GetSoucetKurovce(2015);
  // Entry 0 holds the state at the start of the year and entries 1 to 12 the months, so a month
  // number is used directly as the index.
  ASSERT_EQ(mesice->GetCount(), 13);
  EXPECT_EQ(mesice->getMesicKurovce(0)->fKonecnyStav, 10);
  EXPECT_EQ(mesice->getMesicKurovce(4)->fPrirustek, 20);
  EXPECT_EQ(mesice->getMesicKurovce(4)->fUbytek, 5);
  EXPECT_EQ(mesice->getMesicKurovce(3)->fPrirustek, 0);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(mesice->getMesicKurovce(m)->fKonecnyStav, 10) << m;
  // Months without records carry the balance on. The 10 from the previous year plus 20 minus 5 in
  // April gives 25, which stands until December takes 2 and leaves 23.
  for (int m = 4; m <= 11; ++m) EXPECT_EQ(mesice->getMesicKurovce(m)->fKonecnyStav, 25) << m;
  EXPECT_EQ(mesice->getMesicKurovce(12)->fUbytek, 2);
  EXPECT_EQ(mesice->getMesicKurovce(12)->fKonecnyStav, 23);
  EXPECT_EQ(mesice->getMesicKurovce(13), nullptr);
}

TEST_F(LHEvidence, CurrentRowByKeyOrTheBlankRow) {
  Radek(10, 0, 1, 0);
  TRadekLHEvidence* druhy = Radek(10, 0, 1, 0, 2015, 5, 1, "1", "2b");
  // The set is put in order by the same key that the look-up below uses.
  FMn.setridPodlePropertyString("OddDilPorPskEtMinus", true);
  FMn.nastavAktualDleOddDilPorPskEtMinus(druhy->GetOddDilPorPskEtMinus());
  EXPECT_EQ(FMn.GetAktualniPrvek(), druhy);
  // A key that no row has must not leave the former row current; the set's blank row takes its
  // place.
  FMn.nastavAktualDleOddDilPorPskEtMinus("--99xxx");
  EXPECT_EQ(FMn.GetAktualniPrvek(), FMn.GetPrazdny());
}

}  // namespace
}  // namespace dozizi::model::test
