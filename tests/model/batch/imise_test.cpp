// imise_test.cpp — the imission rule tables and the four fills by threat zone, species and age.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/batch/batch_testutil.h"
#include "model/batch/opravyhodnot.h"

namespace dozizi::model::test {
namespace {

using batch::TPravidloImisi;

// The zone belongs to the stand, the age to the storey and the degree to the species row, so a
// fill has to combine three levels to find the rule for one row.
class Imise : public TUrovneTest {
 protected:
  // A species row of the storey in a stand of the zone; its degree as given.
  TDrevina* Radek(TStromSCiselniky& t, const std::string& pasmo, const std::string& kod, std::int32_t vek,
                  const std::string& stupen) {
    // The zone is written to the one stand of the tree, so a later call also changes the zone of
    // the rows made before it.
    NastavS(*t.por, "PAS_OHR", pasmo);
    // The raised counter gives each row a group of its own, beginning with "1"; googletest makes a
    // new fixture object for each test, so the numbering restarts.
    TEtaz* e = t.Etaz(std::to_string(++FSkupina), "01");
    NastavI(*e, "VEK", vek);
    TDrevina* d = PridejDrevinu(*e, kod);
    NastavS(*d, "IMISE", stupen);
    return d;
  }
  int FSkupina = 0;
};

TEST(ImiseTabulky, SizesAndRowsOfTheFourRuleSets) {
  const int ocekavane[] = {24, 19, 7, 7};
  for (int v = 0; v < 4; ++v) {
    int n = 0;
    ASSERT_NE(batch::PravidlaImisi(v, n), nullptr);
    EXPECT_EQ(n, ocekavane[v]) << v;
  }
  int n = 0;
  // An index past the last set must give a null pointer and a count of 0, so a loop up to n never
  // touches the null table.
  EXPECT_EQ(batch::PravidlaImisi(4, n), nullptr);
  EXPECT_EQ(n, 0);
  const TPravidloImisi* r = batch::PravidlaImisi(0, n);
  EXPECT_EQ(r[1].Pasma, "C");
  EXPECT_EQ(r[1].Dreviny, "SM");
  EXPECT_EQ(r[1].VekOd, 21);
  EXPECT_EQ(r[1].VekDo, 80);
  EXPECT_EQ(r[1].Stupen, "0/1");
  EXPECT_EQ(r[23].Pasma, "B");
  EXPECT_EQ(r[23].VekOd, 121);
  EXPECT_EQ(r[23].Stupen, "2");
  r = batch::PravidlaImisi(1, n);
  EXPECT_EQ(r[n - 1].Dreviny, "KOS");   // the species line comes last
  EXPECT_EQ(r[n - 1].Pasma, "");
  EXPECT_EQ(r[13].Stupen, "3a");
  r = batch::PravidlaImisi(3, n);
  EXPECT_EQ(r[2].VekOd, 141);
  EXPECT_EQ(r[2].Stupen, "2");
}

struct TPripadImise {
  const char* name;
  int varianta;
  const char* pasmo;
  const char* kod;
  std::int32_t vek;
  const char* pred;
  const char* po;   // the degree as read afterwards
};

class ImiseVyplne : public Imise, public ::testing::WithParamInterface<TPripadImise> {};

TEST_P(ImiseVyplne, DegreeAfterTheFill) {
  const TPripadImise& p = GetParam();
  TStromSCiselniky t;
  TDrevina* d = Radek(t, p.pasmo, p.kod, p.vek, p.pred);
  switch (p.varianta) {
    case 0: batch::DoplnImisRirov(*t.odd); break;
    case 1: batch::DoplnImisRirov1(*t.odd); break;
    case 2: batch::DoplnImisRirov2(*t.odd); break;
    default: batch::DoplnImisRirov3(*t.odd); break;
  }
  // This reads the property text, not the stored field. An emptied degree can come back as "0", as
  // the zone E case of variant 2 expects, while HodS in the test below sees the empty string.
  EXPECT_EQ(d->GetPropertyStringByName("IMISE"), p.po);
}

// Ages sit on the edges of the rules: with variant 0, spruce in zone C gets 0/1 at 80, 1 at 81 and
// 2 at 121. The zone " c " shows that blanks and case do not matter. Variants 0 and 1 raise a
// lower degree, while variant 2 leaves a recorded 2 alone but treats 0 as open. The name member
// becomes the test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Zones, ImiseVyplne,
    ::testing::Values(
        TPripadImise{"SpruceZoneCAt100Keeps1", 0, "C", "SM", 100, "1", "1"},
        TPripadImise{"SpruceZoneCAt121Gets2", 0, "C", "SM", 121, "1", "2"},
        TPripadImise{"SpruceZoneCAt80FromNothing", 0, " c ", "SM", 80, "", "0/1"},
        TPripadImise{"SpruceZoneCAt81", 0, "C", "SM", 81, "0/1", "1"},
        TPripadImise{"HigherDegreeIsNotLowered", 0, "B", "SM", 30, "2", "2"},
        TPripadImise{"SmxIsNotSpruce", 0, "C", "SMX", 121, "1", "1"},
        TPripadImise{"ZoneEUntouched", 1, "E", "SM", 121, "1", "1"},
        TPripadImise{"KosZoneAAt20", 1, "A", "KOS", 20, "", "0/1"},
        TPripadImise{"KosZoneAAt31", 1, "A", "KOS", 31, "", "1"},
        TPripadImise{"BeechZoneAAt101", 1, "A", "BK", 101, "", "2"},
        TPripadImise{"ConiferZoneBAt141", 1, "B", "JD", 141, "0/1", "3b"},
        TPripadImise{"AnySpeciesZoneBGetsTheBase", 1, "B", "JS", 5, "", "0/1"},
        TPripadImise{"ZoneDBroadleafAt100", 1, "D", "DB", 100, "", "0"},
        TPripadImise{"FillSkipsARecordedDegree", 2, "C", "SM", 70, "2", "2"},
        TPripadImise{"FillSpruceZoneCAt50", 2, "C", "SM", 50, "", "0/1"},
        TPripadImise{"FillOakZoneCAt121", 2, "C", "DBZ", 121, "0", "2"},
        TPripadImise{"FillZoneEStoresEmpty", 2, "E", "SM", 70, "0", "0"},
        TPripadImise{"ThirdFillSpruceZoneCAt91", 3, "C", "SM", 91, "", "1"},
        TPripadImise{"ThirdFillOakZoneDAt71", 3, "D", "DB", 71, "", "0/1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Imise, FillOfZoneEStoresAnEmptyDegree) {
  TStromSCiselniky t;
  TDrevina* d = Radek(t, "E", "SM", 70, "0");
  batch::DoplnImisRirov3(*t.odd);
  EXPECT_EQ(HodS(*d, "IMISE"), "");
  // This row moves the shared stand from zone E to C before the next fill. Its degree 0 counts as
  // open, so 95 years gives 1.
  d = Radek(t, "C", "SM", 95, "0");
  batch::DoplnImisRirov2(*t.odd);
  EXPECT_EQ(HodS(*d, "IMISE"), "1");
}

}  // namespace
}  // namespace dozizi::model::test
