// LHP 160 compartment builder: stands by owner (an owner met again goes back into its stand), a
// storey of age 0, the storey and species values, a subcompartment met again (read into it), a record
// that cannot be placed (a stand group twice in a stand), the old species codes and the unit header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/lhp160/oddelenilhp.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "support/lhp160unit.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::lhp160 {
namespace {

namespace fs = std::filesystem;

// A record of compartment 5 with the given fields over a few defaults (owner 105/012, group 1, age 40).
std::string StavbaVeta(std::map<int, std::string> pole) {
  // Texts are padded the way the record holds them, for example "  5" for the compartment and "SM
  // " for the species.
  const std::map<int, std::string> zaklad = {{1, "STARY"}, {2, "0"}, {3, "00"}, {4, "12"}, {5, "3"}, {7, "  5"},
                                            {8, "a"},     {10, "105"}, {31, "012"}, {16, "  1"}, {17, "0200"},
                                            {18, "040"},  {23, "SM "}};
  // emplace adds a default just where the number is not there yet, so the fields given by the
  // caller win.
  for (const auto& [n, t] : zaklad) pole.emplace(n, t);
  return test::Lhp160Line(pole) + "\r\n";
}

// Opens the records as a source in a fresh folder file.
struct TStavbaZdroj {
  // The source reads from a file, so the records are written out first. The temporary stream is
  // closed by the end of its statement, before Open.
  TStavbaZdroj(const fs::path& slozka, const std::string& vety) {
    std::ofstream(slozka / "123.01V", std::ios::binary) << vety;
    Z.SetSoubor_LHP((slozka / "123.01V").string());
    Z.Open();
  }
  // Open from construction on; tests pass it to the builder and afterwards look at where it has
  // stopped.
  TUnivStareLHP Z;
};

// The comparison is exact, so "a" and "A" are different names here. Returns null when there is
// none, which the tests dereferencing the result rely on not happening.
model::TDilec* StavbaDilec(model::TOddeleni& o, const std::string& dil) {
  for (int i = 0; i < o.GetDilecMN()->GetCount(); ++i)
    if (o.GetIDilec(i)->GetDIL() == dil) return o.GetIDilec(i);
  return nullptr;
}
// Stands are looked up by their letter and not by index, so a test does not depend on their order
// within the subcompartment.
model::TPorost* StavbaPorost(model::TDilec& d, const std::string& por) {
  for (int i = 0; i < d.GetPorostMN()->GetCount(); ++i)
    if (d.GetIPorost(i)->GetPOR() == por) return d.GetIPorost(i);
  return nullptr;
}
// Group names in stored order with blanks removed: field 16 holds "  1" and the list gives "1".
std::vector<std::string> StavbaSkupiny(model::TPorost& p) {
  std::vector<std::string> v;
  for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) v.push_back(common::BezMezer(p.GetIPorostniSkupina(i)->GetPSK()));
  return v;
}
// Property texts may carry a decimal comma, so it becomes a point before the conversion: "0,5"
// gives 0.5.
double StavbaReal(framework::TElement& e, const char* jmeno) {
  return common::NaReal(common::CarkaNaTecku(e.GetPropertyStringByName(jmeno)));
}

TEST(Lhp160Stavba, RecordsAlternatingBetweenTwoOwnersFillStandsAAndB) {
  test::TTestFolder slozka;
  // Owner 105/012 has group 1 twice (SM, BK), owner 207/003 has group 2, then the first owner
  // returns with group 3. The last record is of compartment 6 and ends the build.
  TStavbaZdroj z(slozka.Path(), StavbaVeta({{16, "  1"}}) + StavbaVeta({{16, "  1"}, {23, "BK "}}) +
                                    StavbaVeta({{10, "207"}, {31, "003"}, {16, "  2"}}) +
                                    StavbaVeta({{16, "  3"}}) + StavbaVeta({{7, "  6"}}));
  model::TLHC lhc;
  model::TOddeleni& o = NactiOddeleni_LHP(lhc, z.Z, {});
  EXPECT_EQ(o.GetODD(), 5);
  ASSERT_EQ(o.GetDilecMN()->GetCount(), 1);
  model::TDilec& d = *StavbaDilec(o, "a");
  ASSERT_EQ(d.GetPorostMN()->GetCount(), 2);
  model::TPorost* a = StavbaPorost(d, "a");
  model::TPorost* b = StavbaPorost(d, "b");
  ASSERT_TRUE(a && b);
  // Group 3 came after another owner's record and still landed in the first owner's stand; a
  // builder that opened a stand at every change of owner would make three.
  EXPECT_EQ(StavbaSkupiny(*a), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(StavbaSkupiny(*b), (std::vector<std::string>{"2"}));
  // Owner code: D10 without its hundreds, then D31 × 100; the kind from the hundreds.
  EXPECT_EQ(a->GetPropertyStringByName("MAJ_KOD"), "51200");
  EXPECT_EQ(a->GetPropertyIntByName("MAJ_DRUH"), 1);
  // The parts are joined as text and not added by place: 207 gives "7", 003 × 100 gives "300",
  // together "7300". For the first owner "5" and "1200" give "51200".
  EXPECT_EQ(b->GetPropertyStringByName("MAJ_KOD"), "7300");
  EXPECT_EQ(b->GetPropertyIntByName("MAJ_DRUH"), 2);
  // The two records of group 1 are two species rows of its storey.
  model::TEtaz* et = a->GetIPorostniSkupina(0)->GetIEtaz(0);
  EXPECT_EQ(et->GetDrevinaMN()->GetCount(), 2);
  // The source stands on the first record of the next compartment.
  ASSERT_FALSE(z.Z.Eof1());
  EXPECT_EQ(z.Z.Cislo(7), 6);
}

TEST(Lhp160Stavba, AStoreyOfAgeZeroGetsNoSpeciesButCleaningAndAfforestation) {
  test::TTestFolder slozka;
  // Both records fall into one storey. Field 47 is the cleaning area in hundredths of a hectare,
  // fields 48 and 50 a species code with its area, 51 and 53 a second such pair.
  TStavbaZdroj z(slozka.Path(),
                 StavbaVeta({{18, "000"}, {47, "0030"}, {46, "3"}, {48, "01"}, {49, "1"}, {50, "0040"}, {51, "50"}, {52, "2"}, {53, "0010"}}) +
                     StavbaVeta({{18, "000"}, {47, "0020"}, {46, "3"}, {48, "07"}, {49, "1"}, {50, "0010"}}));
  model::TLHC lhc;
  model::TOddeleni& o = NactiOddeleni_LHP(lhc, z.Z, {});
  EXPECT_TRUE(z.Z.Eof1());
  model::TEtaz& et = *StavbaPorost(*StavbaDilec(o, "a"), "a")->GetIPorostniSkupina(0)->GetIEtaz(0);
  // None, although both records carry the default species SM in field 23.
  EXPECT_EQ(et.GetDrevinaMN()->GetCount(), 0);
  // The areas of the two records add up: 0.30 + 0.20.
  EXPECT_DOUBLE_EQ(StavbaReal(et, "PRO_P"), 0.5);
  // Urgency 3 becomes 1 with two interventions.
  EXPECT_EQ(common::Trimmed(et.GetPropertyStringByName("PRO_NAL")), "1");
  EXPECT_EQ(et.GetPropertyIntByName("PRO_POC"), 2);
  // Two rows from the first record and one from the second, whose second pair is not given.
  ASSERT_EQ(et.GetZalesneniMN()->GetCount(), 3);
  // Collected by species, so the check does not depend on the order of the rows. It works because
  // the three abbreviations differ.
  std::map<std::string, double> plochy;
  for (int i = 0; i < 3; ++i) plochy[common::Trimmed(et.GetIZalesneni(i)->GetZAL_DR())] = StavbaReal(*et.GetIZalesneni(i), "ZAL_P");
  // Code 7 has no abbreviation.
  EXPECT_EQ(plochy, (std::map<std::string, double>{{"SM", 0.4}, {"BK", 0.1}, {"", 0.1}}));
}

TEST(Lhp160Stavba, StoreyAndSpeciesValuesComeFromTheirFields) {
  test::TTestFolder slozka;
  // A single record with a value in nearly every field, so that a value read from the wrong
  // position shows up below.
  TStavbaZdroj z(slozka.Path(),
                 StavbaVeta({{6, "11"},   {64, "22"},    {9, "10"},    {13, "4"},    {14, "7"},    {17, "0250"},
                             {19, "123"}, {59, "1"},     {20, "10010"}, {21, "3K4"}, {22, "08"},   {24, "070"},
                             {25, "0175"}, {26, "27"},   {27, "31"},    {28, "24"},  {30, "0412"}, {32, "00777"},
                             {33, "03"},  {34, "02"},    {35, "11"},    {36, "04"},  {37, "2"},    {38, "16"},
                             {39, "0050"}, {40, "00120"}, {42, "0030"}, {43, "15"},  {44, "0044"}, {45, "B1"},
                             {46, "3"},   {60, "07"},    {61, "2"},     {62, "5"}}));
  model::TLHC lhc;
  model::TOddeleni& o = NactiOddeleni_LHP(lhc, z.Z, {});
  model::TPorost& p = *StavbaPorost(*StavbaDilec(o, "a"), "a");
  EXPECT_EQ(p.GetPropertyStringByName("PAS_OHR"), "7");
  EXPECT_EQ(p.GetPropertyStringByName("KATEG_ST"), "10");
  EXPECT_EQ(p.GetPropertyStringByName("TER_SK_POR_ST"), "4");
  // Fields 6 and 64 become two separate rows, in that order.
  ASSERT_EQ(p.GetOrg_UrovenMn()->GetCount(), 2);
  EXPECT_EQ(p.GetOrg_UrovenMn()->Get(0)->GetPropertyIntByName("ORG_UROVEN"), 11);
  EXPECT_EQ(p.GetOrg_UrovenMn()->Get(1)->GetPropertyIntByName("ORG_UROVEN"), 22);
  model::TPorostniSkupina& s = *p.GetIPorostniSkupina(0);
  EXPECT_EQ(s.GetPropertyStringByName("LT"), "3K4");
  // The first two characters of the type 3K4.
  EXPECT_EQ(s.GetPropertyStringByName("SLT"), "3K");
  EXPECT_EQ(s.GetPropertyIntByName("PRIB_VZD"), 7);
  // Field 17 counts hundredths of a hectare: 0250 is 2.50. The storey area ETAZ_PS below has the
  // same value.
  EXPECT_DOUBLE_EQ(StavbaReal(s, "PSK_P"), 2.5);
  model::TEtaz& et = *s.GetIEtaz(0);
  // Field 59 stands in front of field 19: 1 and 123 give 1123.
  EXPECT_EQ(et.GetPropertyIntByName("HS"), 1123);
  // Field 20 holds two numbers in one text: 10010 splits into 100 here and 10 for OBN_DOBA.
  EXPECT_EQ(et.GetPropertyIntByName("OBMYTI"), 100);
  EXPECT_EQ(et.GetPropertyIntByName("OBN_DOBA"), 10);
  EXPECT_EQ(et.GetPropertyIntByName("ZAKM"), 8);
  EXPECT_EQ(et.GetPropertyIntByName("TER_TYP_ST"), 16);
  EXPECT_EQ(et.GetPropertyIntByName("M_Z_ZASOBY"), 5);
  EXPECT_DOUBLE_EQ(StavbaReal(et, "ETAZ_PS"), 2.5);
  EXPECT_DOUBLE_EQ(StavbaReal(et, "TV_P"), 0.3);
  // Field 46 holds 3, which is split in two: urgency 1 here and two interventions in TV_POC.
  EXPECT_EQ(common::Trimmed(et.GetPropertyStringByName("TV_NAL")), "1");
  EXPECT_EQ(et.GetPropertyIntByName("TV_POC"), 2);
  EXPECT_DOUBLE_EQ(StavbaReal(et, "TO_P"), 0.5);
  EXPECT_EQ(common::Trimmed(et.GetPropertyStringByName("TO_NAL")), "3");
  model::TDrevina& d = *et.GetIDrevina(0);
  EXPECT_EQ(common::Trimmed(d.GetDR_ZKR()), "SM");
  EXPECT_EQ(d.GetPropertyIntByName("ZAST"), 70);
  EXPECT_EQ(d.GetPropertyIntByName("VYSKA"), 27);
  EXPECT_EQ(d.GetPropertyIntByName("TLOUSTKA"), 31);
  EXPECT_EQ(d.GetPropertyIntByName("DR_ZAS_CEL"), 777);
  // 777 m³ on 2.50 ha: 310.8 → 311 per hectare; thinning 15 % of it: 46.65 → 47.
  EXPECT_EQ(d.GetPropertyIntByName("DR_ZAS_HA"), 311);
  // The 15 % is field 43, applied to the stock per hectare. DR_TV below is read from field 44 and
  // not computed.
  EXPECT_EQ(d.GetPropertyIntByName("N_ObjemHaTV"), 47);
  EXPECT_EQ(d.GetPropertyIntByName("DR_TV"), 44);
  EXPECT_EQ(d.GetPropertyIntByName("DR_TO"), 120);
  // The species area as stored (reading the property computes it from the shares).
  EXPECT_DOUBLE_EQ(d.HodR(model::TDrevina::Rozlozeni().SlotPodleJmena("PLOCHA_DREVINY")), 1.75);
  EXPECT_EQ(d.GetPropertyStringByName("DR_KVAL"), "B1");
  // Two pairs of fields, 33 with 34 and 35 with 36, make two damage rows. The extent is multiplied
  // by ten: 02 gives 20 and 04 gives 40.
  ASSERT_EQ(d.GetPoskozeniMN()->GetCount(), 2);
  EXPECT_EQ(d.GetIPoskozeni(0)->GetPOSKOZ_D(), 3);
  EXPECT_EQ(d.GetIPoskozeni(0)->GetPropertyIntByName("POSKOZ_R"), 20);
  EXPECT_EQ(d.GetIPoskozeni(1)->GetPOSKOZ_D(), 11);
  EXPECT_EQ(d.GetIPoskozeni(1)->GetPropertyIntByName("POSKOZ_R"), 40);
}

// Records of subcompartment "a" after those of "b" go into "a", each named; one of a second owner makes
// that owner's stand there, and a record of the first owner goes back into its stand.
TEST(Lhp160Stavba, ASubcompartmentMetAgainTakesItsRecordsIntoItsOwnersStandsAndNamesThem) {
  test::TTestFolder slozka;
  // In order: a group 1, b group 1, a group 2, a group 3 of another owner, "A" group 4, and a
  // record of compartment 6 that ends the build.
  TStavbaZdroj z(slozka.Path(), StavbaVeta({}) + StavbaVeta({{8, "b"}}) + StavbaVeta({{16, "  2"}}) +
                                    StavbaVeta({{16, "  3"}, {10, "207"}}) + StavbaVeta({{16, "  4"}, {8, "A"}}) +
                                    StavbaVeta({{7, "  6"}}));
  test::TScriptedUi ui;
  // One message for each record that returns to "a". The last differs because the record writes
  // the name as "A"; the plain b record brings none.
  ui.ExpectRowMessage("je dílec \"a\" načtený už z vět před větami jiného dílce; věta se načte do něj.", false)
      .ExpectRowMessage("je dílec \"a\" načtený už z vět před větami jiného dílce; věta se načte do něj.", false)
      .ExpectRowMessage("je dílec \"a\" zapsaný jinak, načtený už z vět před větami jiného dílce; věta se načte do něj.",
                        false);
  model::TLHC lhc;
  model::TOddeleni& o = NactiOddeleni_LHP(lhc, z.Z, {});
  // "A" was taken for "a" and made no third subcompartment.
  EXPECT_EQ(o.GetDilecMN()->GetCount(), 2);
  model::TDilec& a = *StavbaDilec(o, "a");
  EXPECT_EQ(a.GetPorostMN()->GetCount(), 2);
  EXPECT_EQ(StavbaSkupiny(*StavbaPorost(a, "a")), (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_EQ(StavbaSkupiny(*StavbaPorost(a, "b")), (std::vector<std::string>{"3"}));
  // Stand letters start again in every subcompartment, so the first owner's stand in "b" is also
  // called "a".
  EXPECT_EQ(StavbaSkupiny(*StavbaPorost(*StavbaDilec(o, "b"), "a")), (std::vector<std::string>{"1"}));
  ASSERT_FALSE(z.Z.Eof1());
  EXPECT_EQ(z.Z.Cislo(7), 6);
}

TEST(Lhp160Stavba, AStandGroupTwiceInAStandSkipsTheRecord) {
  test::TTestFolder slozka;
  // Group 1 comes back for the first owner after a record of the second. Directly following
  // records of one group would be species rows of its storey; after an interruption the group
  // counts as a duplicate.
  TStavbaZdroj z(slozka.Path(), StavbaVeta({}) + StavbaVeta({{10, "207"}, {16, "  2"}}) + StavbaVeta({{23, "BK "}}) +
                                    StavbaVeta({{16, "  4"}}));
  test::TScriptedUi ui;
  ui.ExpectRowMessage("vyskytuje se duplicitní označení porostní skupiny.", false);
  model::TLHC lhc;
  model::TOddeleni& o = NactiOddeleni_LHP(lhc, z.Z, {});
  EXPECT_TRUE(z.Z.Eof1());
  model::TPorost& a = *StavbaPorost(*StavbaDilec(o, "a"), "a");
  // Group 4 after the skipped record is still read, so one bad record does not end the
  // compartment.
  EXPECT_EQ(StavbaSkupiny(a), (std::vector<std::string>{"1", "4"}));
  // Just the SM row: the BK of the skipped record was not added to the existing group.
  EXPECT_EQ(a.GetIPorostniSkupina(0)->GetIEtaz(0)->GetDrevinaMN()->GetCount(), 1);
}

TEST(Lhp160Stavba, DescriptionLinesGoIntoTheStandText) {
  test::TTestFolder slozka;
  // The description file lies beside the record file and is found without being named to the
  // builder. Its first line, the compartment and subcompartment, ties the text to the stand; the
  // escapes are single-byte Czech letters.
  std::ofstream(slozka / "12301.tlh", std::ios::binary)
      << test::Lhp160Description({"          5a", "Smrkov\xE1", "dva", "t\xF8i", "zdravo", "pl\xE1n", "sedm", "z\xE1m\xECr", "dev\xECt"});
  TStavbaZdroj z(slozka.Path(), StavbaVeta({}));
  model::TLHC lhc;
  model::TOddeleni& o = NactiOddeleni_LHP(lhc, z.Z, {});
  const std::vector<std::string>& radky = StavbaPorost(*StavbaDilec(o, "a"), "a")->GetPOR_TEXT()->Lines;
  // Continuation lines are indented by a fixed 22 blanks, whatever the length of the heading above
  // them.
  const std::string mezery(22, ' ');
  // The eight text lines are dealt out by position: three to the description, one to the health
  // state, two to the plan and two to the outlook. The key line is left out.
  EXPECT_EQ(radky, (std::vector<std::string>{"Popis porostu: Smrková", mezery + "dva", mezery + "tři",
                                              "Zdravotní stav: zdravo", "Plán hosp.opatření: plán", mezery + "sedm",
                                              "Perspektivní záměr: záměr", mezery + "devět"}));
}

TEST(Lhp160Stavba, OldSpeciesCodes) {
  // Results are three characters wide, padded with blanks. Codes without an abbreviation (7, 96)
  // and numbers off the scale (0, 100, -3) give three blanks, so callers need no range check.
  const std::map<int, std::string> pripady = {{1, "SM "}, {2, "SMP"}, {7, "   "}, {18, "DG "}, {50, "BK "},
                                              {96, "   "}, {99, "SOU"}, {0, "   "}, {100, "   "}, {-3, "   "}};
  for (const auto& [kod, zkratka] : pripady) EXPECT_EQ(ZkratkaStarehoKoduDreviny(kod), zkratka) << kod;
}

TEST(Lhp160Stavba, HeaderFromTheFirstRecordAndTheProgramsListOfUnits) {
  test::TTestFolder slozka;
  db::TSession session;
  // The unit code is put together from fields 2 to 5: 0, 01, 23 and 4 give 001234, read as the
  // number 1234.
  TStavbaZdroj z(slozka.Path(), StavbaVeta({{1, "BRDY "}, {2, "0"}, {3, "01"}, {4, "23"}, {5, "4"}}));
  {
    // Without ciselnik\SEZLHC00.DB: the name from the record, today's date.
    test::TScriptedUi ui;
    // A missing list is reported but does not stop the load; the header is then filled from the
    // record alone.
    ui.ExpectMessage("Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC");
    model::TLHC lhc;
    NactiLHCzVetyLHP(lhc, z.Z, session);
    EXPECT_EQ(lhc.GetLHC_KOD(), 1234);
    // The code keeps its leading zeros and the name its padding, as they stand in the record.
    EXPECT_EQ(lhc.GetLHC_NAZ(), "Ze staré věty :001234  BRDY ");
    EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), DnesniDatumText());
    EXPECT_EQ(lhc.GetPropertyStringByName("LHP_DO"), "");
    EXPECT_EQ(lhc.GetPropertyStringByName("PUVOD_DAT"), "LHP 160");
  }
  // A list without the unit keeps those values; a list with it gives its dates and name.
  const std::vector<db::TFieldDef> pole = {{"LHC_KOD", db::TFieldType::Alpha, 6}, {"A", db::TFieldType::Alpha, 1},
                                           {"LHC_NAZ", db::TFieldType::Alpha, 30}, {"LHP_OD", db::TFieldType::Alpha, 10},
                                           {"LHP_DO", db::TFieldType::Alpha, 10}};
  // The dates are the same in every row and lie in the past, so they cannot be confused with
  // today's date used when no row matches.
  auto radek = [](const char* kod, const char* a, const char* nazev) {
    return std::vector<db::TValue>{std::string(kod), std::string(a), std::string(nazev), std::string("1.1.1995"),
                                   std::string("31.12.2004")};
  };
  // The list now exists but holds another unit, so the values from the record must stay.
  test::WriteTable(session, slozka / "ciselnik" / "SEZLHC00.DB", pole, 2, {radek("999", "", "Jiný")});
  {
    model::TLHC lhc;
    NactiLHCzVetyLHP(lhc, z.Z, session);
    EXPECT_EQ(lhc.GetLHC_NAZ(), "Ze staré věty :001234  BRDY ");
    EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), DnesniDatumText());
  }
  // Two rows share the code 1234 and differ in column A. The row with A empty is the one wanted,
  // although the other is written first.
  test::WriteTable(session, slozka / "ciselnik" / "SEZLHC00.DB", pole, 2,
                   {radek("1234", "B", "Jen část"), radek("1234", "", "Brdy"), radek("999", "", "Jiný")});
  model::TLHC lhc;
  NactiLHCzVetyLHP(lhc, z.Z, session);
  // "Jen část" here would mean that the row was chosen by its code alone.
  EXPECT_EQ(lhc.GetLHC_NAZ(), "Brdy");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), "1.1.1995");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_DO"), "31.12.2004");
}

}  // namespace
}  // namespace dozizi::forestunit::lhp160
