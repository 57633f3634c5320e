// seznamyetazi_test.cpp — storey list rows, the multi-storey and age-degree lists, the species volume,
// stock method, clearing and under-stocked storey lists, and the key check before a table is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <string>
#include <vector>

#include "common/volumetables.h"
#include "model/calc/pravidla.h"
#include "platform/db/dberror.h"
#include "seznamy_testutil.h"
#include "stats/seznametazi.h"

namespace dozizi::stats::test_seznamy {

using V = std::vector<std::string>;

// Drives the storey list sets with hand-built compartments: each test stores a few fields, feeds
// the compartment through Pripocti and compares the rows with expectations kept beside the input
// cases. A row's name is the list's label, a blank and a key, so comparing JmenaRadku checks both
// which rows were taken and their order. Several tests go on to DoTabulky and read the file back
// with pxlib, which checks columns and stored values. The last two tests pass hand-made records
// straight to the key check. The fixture resets the class registry, model switches and row
// messages around each test, so message counts do not carry over.
class SeznamyEtazi : public TSeznamyTest {};

// --- rows

TEST_F(SeznamyEtazi, StoreyKeyPadsTheCompartmentAndKeepsLongerNumbersWhole) {
  // The key is the compartment number filled with dashes to three places, then the other four
  // parts joined without separators: 7, a, 1, 2, 1 gives --7a121. A four-digit number is not cut,
  // and an empty DIL takes no place, as in -56111.
  struct TPripad {
    std::int32_t odd;
    const char *dil, *por, *psk, *etaz, *klic;
  } pripady[] = {
      {7, "a", "1", "2", "1", "--7a121"},
      {5, "b", "3", "1", "02", "--5b3102"},
      {1234, "a", "1", "2", "1", "1234a121"},
      {56, "", "1", "1", "1", "-56111"},
  };
  for (const TPripad& p : pripady) {
    // A fresh compartment and a fresh set for each case, so exactly one row is expected every
    // time.
    TOddeleniTestu o(p.odd);
    model::TEtaz& e = o.Etaz(p.dil, p.por, p.psk, p.etaz, 5);
    EXPECT_EQ(TSeznamEtaziMN::KlicEtaze(e), p.klic);
    TEtazStup1MN mn;
    Pripocti(mn, o.Odd);
    ASSERT_EQ(mn.GetCount(), 1);
    EXPECT_EQ(Radek(mn, 0).GetName(), std::string("VicEtSt1 ") + p.klic);
    auto& r = static_cast<TSeznEtazi&>(Radek(mn, 0));
    EXPECT_EQ(r.GetPropertyIntByName("NOdd"), p.odd);
    EXPECT_EQ(r.GetPropertyStringByName("NDil"), p.dil);
    EXPECT_EQ(r.GetPropertyStringByName("NPor"), p.por);
    EXPECT_EQ(r.GetPropertyStringByName("NPSK"), p.psk);
    EXPECT_EQ(r.GetPropertyStringByName("NEtaz"), p.etaz);
  }
}

// While the sets are fed a compartment (a TOznaceniOddeleni lives), each storey's designation is made
// once and kept: every storey keeps its own (two storeys of one group too), and the compartment fed
// again after its storeys were renamed gives the rows the new designations.
TEST_F(SeznamyEtazi, StoreyDesignationsKeptWhileACompartmentIsFedFollowEachStorey) {
  struct TPripad {
    const char *dil, *por, *psk, *etaz, *novaEtaz, *klic, *novyKlic;
  } pripady[] = {
      {"a", "1", "2", "1", "3", "--7a121", "--7a123"},
      {"a", "1", "2", "2", "4", "--7a122", "--7a124"},   // the same group as the one above
      {"b", "3", "1", "02", "01", "--7b3102", "--7b3101"},
      {"", "1", "1", "1", "2", "--7111", "--7112"},
  };
  TOddeleniTestu o(7);
  // These pointers outlive the later additions because the helper allocates every storey
  // separately with new; they are used again for the renaming.
  std::vector<model::TEtaz*> etaze;
  for (const TPripad& p : pripady) etaze.push_back(&o.Etaz(p.dil, p.por, p.psk, p.etaz, 5));
  auto prikrmeni = [&](bool prejmenovane) {
    SCOPED_TRACE(prejmenovane ? "renamed" : "as made");
    // The scope of this object matters: it ends with each call of the lambda, so designations kept
    // during the first feeding cannot answer for the renamed storeys in the second.
    const TOznaceniOddeleni oznaceni;
    for (int kolo = 0; kolo < 2; ++kolo) {   // the second question is answered from what was kept
      for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const TPripad& p = pripady[i];
        const TOznaceniEtaze z = OznaceniEtaze(*etaze[i]);
        EXPECT_EQ(z.Odd, 7) << i;
        EXPECT_EQ(z.Dil, p.dil) << i;
        EXPECT_EQ(z.Por, p.por) << i;
        EXPECT_EQ(z.Psk, p.psk) << i;
        EXPECT_EQ(z.Etaz, prejmenovane ? p.novaEtaz : p.etaz) << i;
      }
    }
    TEtazStup1MN mn;
    Pripocti(mn, o.Odd);
    V jmena;
    // The cases are listed in the order the compartment is walked, so the expected names can be
    // built straight from the table.
    for (const TPripad& p : pripady) jmena.push_back(std::string("VicEtSt1 ") + (prejmenovane ? p.novyKlic : p.klic));
    EXPECT_EQ(JmenaRadku(mn), jmena);
  };
  prikrmeni(false);
  // Renaming happens between the two calls, when no TOznaceniOddeleni of this test is alive.
  for (std::size_t i = 0; i < std::size(pripady); ++i) NastavS(*etaze[i], "ETAZ", pripady[i].novaEtaz);
  prikrmeni(true);
}

TEST_F(SeznamyEtazi, EqualDesignationsGiveTwoRowsAndCompartmentsKeepWalkOrder) {
  // Fed as 7, 3, 12 and with DIL b before a in compartment 3, so any sorting by number or
  // designation would change the expected order.
  TOddeleniTestu o7(7), o3(3), o12(12);
  // Two storeys of one designation in two groups of one key.
  o7.Etaz(o7.NovaSkupina("a", "1", "2"), "1", 5);
  // NovaSkupina is needed here: Skupina would find the first group "2" and put both storeys into
  // it.
  o7.Etaz(o7.NovaSkupina("a", "1", "2"), "1", 6);
  o3.Etaz("b", "2", "1", "1", 7);
  o3.Etaz("a", "1", "1", "1", 8);
  o12.Etaz("a", "1", "1", "2", 9);
  TEtazStup1MN mn;
  for (TOddeleniTestu* o : {&o7, &o3, &o12}) Pripocti(mn, o->Odd);
  EXPECT_EQ(JmenaRadku(mn), (V{"VicEtSt1 --7a121", "VicEtSt1 --7a121", "VicEtSt1 --3b211", "VicEtSt1 --3a111",
                               "VicEtSt1 -12a112"}));
  // The ages 5 to 9 serve as tags. The first two rows have equal names, and only the age shows
  // that they are two different storeys in walk order.
  std::vector<std::int64_t> veky;
  for (int i = 0; i < mn.GetCount(); ++i) veky.push_back(Radek(mn, i).GetPropertyIntByName("NVek"));
  EXPECT_EQ(veky, (std::vector<std::int64_t>{5, 6, 7, 8, 9}));
}

TEST_F(SeznamyEtazi, SwitchOffAddsNothingAndWritesNothing) {
  TOddeleniTestu o(7);
  o.Etaz("a", "1", "2", "1", 5);
  TEtazStup1MN mn;
  // The input is set by hand because Pripocti would turn the switch on.
  mn.inputOddeleni = &o.Odd;
  mn.PripoctiOddeleni();
  EXPECT_EQ(mn.GetCount(), 0);
  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName((Slozka / "EtSt1.db").string());
  mn.DoTabulky(tb);
  // With the switch off DoTabulky returns without creating the file or showing a status.
  EXPECT_FALSE(std::filesystem::exists(Slozka / "EtSt1.db"));
  EXPECT_TRUE(Ui.Statuses().empty());
}

// --- degree lists

struct TStupne {
  TEtazStup1MN s1;
  TViceEtazStup1aMN v1;
  TViceEtazStup2aMN v2;
  TViceEtazStup3aMN v3;
  TViceEtazStup4aMN v4;
  TViceEtazStupVseMN vse;
  // The order here fixes the order of the results in Etaze, so expected lists must follow it: s1,
  // v1 to v4, vse.
  std::vector<TViceEtazStupMN*> Vse() { return {&s1, &v1, &v2, &v3, &v4, &vse}; }
  void Pridej(model::TOddeleni& odd) {
    for (TViceEtazStupMN* mn : Vse()) Pripocti(*mn, odd);
  }
  // The storeys (NEtaz) of each list.
  std::vector<V> Etaze() {
    std::vector<V> out;
    for (TViceEtazStupMN* mn : Vse()) {
      V v;
      for (int i = 0; i < mn->GetCount(); ++i) v.push_back(Radek(*mn, i).GetPropertyStringByName("NEtaz"));
      out.push_back(v);
    }
    return out;
  }
};

TEST_F(SeznamyEtazi, DegreeListsTakeStoreysByDegreeAndByTheirGroup) {
  TOddeleniTestu o(7);
  // A group of one storey of age 5, a group of storeys of ages 5 and 60, one of 0 and 11, one of 10, 25, 35, 45.
  o.Etaz("a", "1", "1", "S", 5);
  // Groups 2, 3 and 4 have several storeys and group 1 has one; that difference alone keeps S out
  // of v1 although its age equals that of A.
  o.Etaz("a", "1", "2", "A", 5);
  o.Etaz("a", "1", "2", "B", 60);
  o.Etaz("a", "1", "3", "N", 0);
  o.Etaz("a", "1", "3", "J", 11);
  o.Etaz("a", "1", "4", "K", 10);
  o.Etaz("a", "1", "4", "L", 25);
  o.Etaz("a", "1", "4", "M", 35);
  o.Etaz("a", "1", "4", "P", 45);
  TStupne st;
  st.Pridej(o.Odd);
  // Ages 5 and 10 fall in the first degree, 11 in the second, 25 in the third, 35 in the fourth. N
  // of age 0 and P of age 45 reach no degree list, but vse takes them, as it takes every storey of
  // a group with more than one. Only s1 also takes the lone storey S.
  EXPECT_EQ(st.Etaze(), (std::vector<V>{{"S", "A", "K"},
                                        {"A", "K"},
                                        {"J"},
                                        {"L"},
                                        {"M"},
                                        {"A", "B", "N", "J", "K", "L", "M", "P"}}));
}

TEST_F(SeznamyEtazi, DegreeListsFillTheirFieldsAndWriteOneLayout) {
  TOddeleniTestu o(7);
  // The area has to be given on this first call; Skupina ignores it when the group already exists.
  model::TPorostniSkupina& s = o.Skupina("a", "1", "2", 2.5);
  NastavS(s, "StareOzn", "7a1/2");
  model::TEtaz& a = TOddeleniTestu::Etaz(s, "1", 5);
  NastavR(a, "ETAZ_PS", 1.25);
  // The second storey makes this a group of several storeys, without which vse would stay empty.
  TOddeleniTestu::Etaz(s, "2", 60);
  TStupne st;
  st.Pridej(o.Odd);
  framework::TElement& r1 = Radek(st.s1, 0);
  EXPECT_EQ(r1.GetPropertyIntByName("NVek"), 5);
  // The old designation is set on the group, yet the s1 row leaves it empty; the vse row below
  // carries it but leaves the age at 0, even for the storey of age 60.
  EXPECT_EQ(r1.GetPropertyStringByName("NStareOzn"), "");
  EXPECT_EQ(r1.GetPropertyStringByName("NPSK_P"), "2.5");
  EXPECT_EQ(r1.GetPropertyStringByName("NEtaz_PS1"), "1.25");
  framework::TElement& rv = Radek(st.vse, 1);
  EXPECT_EQ(rv.GetPropertyIntByName("NVek"), 0);
  EXPECT_EQ(rv.GetPropertyStringByName("NStareOzn"), "7a1/2");

  const auto t1 = ZapisACti(st.s1, Slozka / "EtSt1.db");
  const auto tv = ZapisACti(st.vse, Slozka / "VicEtStVse.db");
  const V sloupce = {"ODD", "DIL", "POR", "PSK", "ETAZ", "ID", "PSK_P", "ETAZ_PS", "STARE_OZN"};
  EXPECT_EQ(Jmena(t1), sloupce);
  EXPECT_EQ(Jmena(tv), sloupce);
  ASSERT_EQ(t1.Records.size(), 1u);
  // An empty text may come back from the table as null or as an empty string, so both are
  // accepted.
  EXPECT_TRUE(db::IsNull(t1.Records[0][8]) || std::get<std::string>(t1.Records[0][8]).empty());
  ASSERT_EQ(tv.Records.size(), 2u);
  // ID counts the rows from 0, so the second record holds 1.
  EXPECT_EQ(std::get<std::int64_t>(tv.Records[1][5]), 1);
  EXPECT_EQ(std::get<std::string>(tv.Records[1][4]), "2");
  EXPECT_EQ(std::get<std::string>(tv.Records[1][8]), "7a1/2");
  // Every degree list shows the texts of one label.
  EXPECT_NE(std::find(Ui.Statuses().begin(), Ui.Statuses().end(), "Tvořím VicEtSt1.db "), Ui.Statuses().end());
  // The status text uses the shared label, not the name of the file being written, which here was
  // VicEtStVse.db.
  EXPECT_EQ(std::find(Ui.Statuses().begin(), Ui.Statuses().end(), "Tvořím VicEtStVse.db "), Ui.Statuses().end());
}

// --- species volume, stock method, clearing, under-stocked storeys

TEST_F(SeznamyEtazi, SpeciesVolumeListTakesRowsOverFiveHundredths) {
  // HMOT is the stem volume of the row's diameter and height in the program's volume tables (volume
  // × 100 at the grid points), to 0.01 m³: 0.05 at diameter 10, 0.06 at diameter 12.
  auto zapis = [&](const std::string& soubor, const std::string& text) {
    // Binary mode keeps the CRLF line ends exactly as given. The stream is a temporary, closed at
    // the end of its statement, so the files are complete before they are loaded.
    std::filesystem::create_directories(Slozka / "ObjULT");
    std::ofstream(Slozka / "ObjULT" / soubor, std::ios::binary) << text;
  };
  // BO is sent to the SM table and BK is not listed, which gives one species with a borrowed
  // volume and one with none.
  zapis("ULT_Dreviny.txt", "SM=SM\r\nBO=SM\r\n");
  zapis("HT_VV.txt", "x\t10\t15\r\nSM\t500\t600\r\n");
  // Rows are diameters and columns heights: diameter 12 at height 10 reads 6, which is 0.06 m³.
  zapis("HT_SM.txt", "d\t10\t15\r\n10\t5\t8\r\n12\t6\t9\r\n");
  common::NactiObjemoveTabulky();
  struct TZpet {
    ::dozizi::test::TTestFolder& slozka;
    // The loaded tables outlive the test body, so the destructor empties the species file and
    // loads again. A destructor does this even when an ASSERT leaves the test early.
    ~TZpet() {
      std::ofstream(slozka / "ObjULT" / "ULT_Dreviny.txt", std::ios::binary) << "";
      common::NactiObjemoveTabulky();
    }
  } zpet{Slozka};

  TOddeleniTestu o(7);
  model::TEtaz& e = o.Etaz("a", "1", "2", "1", 60);
  struct TPripad {
    const char* zkr;
    std::int32_t tloustka;
    // The limit is strict: SM at diameter 10 has exactly 0.05 and is left out, while BO and SM at
    // diameter 12 have 0.06 and are taken. BK has no volume.
    bool bere;
  } pripady[] = {{"SM", 10, false}, {"BO", 12, true}, {"BK", 12, false}, {"SM", 12, true}};
  V cekane;
  for (const TPripad& p : pripady) {
    model::TDrevina& d = TOddeleniTestu::Drevina(e, p.zkr, 25);
    NastavI(d, "TLOUSTKA", p.tloustka);
    NastavI(d, "VYSKA", 10);
    if (p.bere) cekane.push_back(std::string("DrevHmotn --7a121") + p.zkr);
  }
  // Confirms the volumes on both sides of the limit first, so a failure in the tables is not
  // mistaken for one in the list.
  ASSERT_EQ(e.GetIDrevina(0)->GetPropertyStringByName("HMOT"), "0.05");
  ASSERT_EQ(e.GetIDrevina(1)->GetPropertyStringByName("HMOT"), "0.06");
  TSeznDrevinHmotnMN mn;
  Pripocti(mn, o.Odd);
  EXPECT_EQ(JmenaRadku(mn), cekane);
  ASSERT_FALSE(cekane.empty());
  // Row 0 is BO, the second species of the storey, because the first was left out.
  EXPECT_EQ(Radek(mn, 0).GetPropertyStringByName("NDR_ZKR"), "BO");
  EXPECT_EQ(Radek(mn, 0).GetPropertyIntByName("NZAST"), 25);
  EXPECT_EQ(Radek(mn, 0).GetPropertyStringByName("NHmotnatost"), "0.06");
  EXPECT_EQ(Radek(mn, 0).GetPropertyStringByName("NEtaz"), "1");
  const auto t = ZapisACti(mn, Slozka / "DrevHmot.db");
  EXPECT_EQ(Jmena(t), (V{"ODD", "DIL", "POR", "PSK", "ETAZ", "ID", "DR_ZKR", "ZAST", "Hmotnat"}));
  ASSERT_EQ(t.Records.size(), 2u);
  EXPECT_EQ(std::get<std::string>(t.Records[1][6]), "SM");
  EXPECT_EQ(std::get<std::int64_t>(t.Records[1][5]), 1);
}

TEST_F(SeznamyEtazi, StockMethodListSkipsZeroAndFour) {
  TOddeleniTestu o(7);
  V cekane;
  int i = 0;
  // Each method gets a storey in its own group, numbered 1 to 7, so the group number in the key
  // tells which method was taken.
  for (std::int32_t m : {0, 1, 2, 3, 4, 5, 9}) {
    model::TEtaz& e = o.Etaz("a", "1", std::to_string(++i), "1");
    NastavI(e, "M_Z_ZASOBY", m);
    if (m != 0 && m != 4) cekane.push_back("ZpZZasob --7a1" + std::to_string(i) + "1");
  }
  TZpusobZjZasobMN mn;
  Pripocti(mn, o.Odd);
  EXPECT_EQ(JmenaRadku(mn), cekane);
  EXPECT_EQ(Radek(mn, 0).GetPropertyIntByName("NM_Z_ZASOBY"), 1);
  // Row 3 is method 5 in group 6, as 0 and 4 were skipped. The sort key is the method in two
  // digits, the compartment in four, then DIL, POR, PSK and also the storey: 05, 0007, a, 1, 6, 1.
  EXPECT_EQ(Radek(mn, 3).GetPropertyStringByName("M_Z_ZASOBYOddDilPorPSK"), "050007a161");
}

TEST_F(SeznamyEtazi, ClearingNeedsLowerCaseIndexAgeZeroAndNoSpecies) {
  struct TPripad {
    const char* etaz;
    std::int32_t vek;
    bool drevina;
    // The first three cases are taken. Each of the others breaks one condition: an upper-case
    // letter, age 1, a species row, or no letter at all.
    bool bere;
  } pripady[] = {{"1v", 0, false, true},  {"1x", 0, false, true}, {"2z", 0, false, true}, {"1V", 0, false, false},
                 {"1v", 1, false, false}, {"1v", 0, true, false}, {"1", 0, false, false}};
  TOddeleniTestu o(7);
  V cekane;
  int i = 0;
  for (const TPripad& p : pripady) {
    model::TEtaz& e = o.Etaz("a", "1", std::to_string(++i), p.etaz, p.vek);
    NastavR(e, "ETAZ_PP", 0.5);
    if (p.drevina) TOddeleniTestu::Drevina(e, "SM");
    if (p.bere) cekane.push_back("Hol_vxyz --7a1" + std::to_string(i) + p.etaz);
  }
  THoliny_vxyzMN mn;
  Pripocti(mn, o.Odd);
  EXPECT_EQ(JmenaRadku(mn), cekane);
  EXPECT_EQ(Radek(mn, 0).GetPropertyStringByName("NEtaz_PP1"), "0.5");
}

TEST_F(SeznamyEtazi, UnderStockedListTestsStockingMzdAndAge) {
  struct TPripad {
    std::int32_t zakm, vek;
    double toP;   // a felling area over 0.004 ha makes MZD required
    // Both limits are tested at their edge: stocking 6 is taken and 7 is not, age 21 is taken and
    // 20 is not. The last case fails only because MZD is not required.
    bool bere;
  } pripady[] = {{6, 21, 0.5, true}, {7, 21, 0.5, false}, {6, 20, 0.5, false}, {0, 30, 0.5, true}, {6, 30, 0.0, false}};
  TOddeleniTestu o(7);
  V cekane;
  int i = 0;
  for (const TPripad& p : pripady) {
    model::TEtaz& e = o.Etaz("a", "1", std::to_string(++i), "1", p.vek);
    NastavI(e, "ZAKM", p.zakm);
    NastavR(e, "TO_P", p.toP);
    NastavI(e, "HS", 51);
    // Checks that in these cases the felling area alone decides MZD, so each refusal has the
    // intended cause.
    ASSERT_EQ(model::MusiBytMZD(e), p.toP > 0) << i;
    if (p.bere) cekane.push_back("MytZakm6 --7a1" + std::to_string(i) + "1");
  }
  TMytEtZakm6MN mn;
  Pripocti(mn, o.Odd);
  EXPECT_EQ(JmenaRadku(mn), cekane);
  framework::TElement& r = Radek(mn, 0);
  EXPECT_EQ(r.GetPropertyIntByName("NHS"), 51);
  EXPECT_EQ(r.GetPropertyIntByName("NZAKM"), 6);
  EXPECT_EQ(r.GetPropertyStringByName("NPlochaTezby"), "0.5");
  // HS and the compartment are each filled with zeros to four digits, 0051 and 0007, so that text
  // order follows number order.
  EXPECT_EQ(r.GetPropertyStringByName("HSODDDILPOR").substr(0, 8), "00510007");
  EXPECT_EQ(r.GetPropertyStringByName("HSODDDILPOR"), "00510007a111");
}

// --- the key check before writing

TEST_F(SeznamyEtazi, RepeatedDesignationsAreReportedAndTheEarlierTableStays) {
  TOddeleniTestu o(7);
  // Two groups share one designation, so their storeys get the same key; method 2 lets both
  // through the list's own filter.
  for (int i = 0; i < 2; ++i) NastavI(TOddeleniTestu::Etaz(o.NovaSkupina("a", "1", "2"), "1"), "M_Z_ZASOBY", 2);
  NastavI(o.Etaz("a", "1", "3", "1"), "M_Z_ZASOBY", 2);
  // The earlier table: written from a set without the repeated storey.
  TOddeleniTestu jen(9);
  NastavI(jen.Etaz("b", "1", "1", "1"), "M_Z_ZASOBY", 3);
  TZpusobZjZasobMN drivejsi;
  Pripocti(drivejsi, jen.Odd);
  const std::filesystem::path soubor = Slozka / "ZpZZasob.db";
  ASSERT_EQ(ZapisACti(drivejsi, soubor).Records.size(), 1u);
  const auto velikost = std::filesystem::file_size(soubor);

  TZpusobZjZasobMN mn;
  Pripocti(mn, o.Odd);
  // All three rows are accepted when added; the repetition is refused only on writing.
  ASSERT_EQ(mn.GetCount(), 3);
  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName(soubor.string());
  // The check has to fail before the existing file is touched, since the assertions below expect
  // its record and size unchanged.
  EXPECT_THROW(mn.DoTabulky(tb), db::EKeyViolation);
  // The repeated row is named with the row it repeats; the others are not reported.
  EXPECT_EQ(ui::RowMessageCount(), 1);
  ASSERT_FALSE(Ui.Logs().empty());
  EXPECT_NE(Ui.Logs().back().find("ZpZZasob --7a121"), std::string::npos) << Ui.Logs().back();
  const auto stara = ::dozizi::test::paradox::ReadWithPxlib(soubor, sys::TCodePage::Cp1250, false);
  ASSERT_EQ(stara.Records.size(), 1u);
  // Compartment 9 occurs only in the earlier table, so finding it proves that the old content
  // survived.
  EXPECT_EQ(std::get<std::int64_t>(stara.Records[0][1]), 9);
  EXPECT_EQ(std::filesystem::file_size(soubor), velikost);
  // Nothing of the refused table is left beside it: only the table's own files.
  for (const auto& e : std::filesystem::directory_iterator(Slozka.Path()))
    EXPECT_TRUE(sys::UpperAscii(e.path().filename().string()).starts_with("ZPZZASOB.")) << e.path();
}

TEST_F(SeznamyEtazi, KeysCompareAsTheTableHoldsThem) {
  // The key is the first three fields, and the hand-made records hold just those three values in
  // field order.
  TPopisTabulky popis = detail::PopisSeznamu("X", detail::PoleOznaceni(), "ODD;DIL;POR");
  // DIL is one character wide: "ab" and "ac" are one key in the table; letter case and blanks count.
  std::vector<TZaznam> jine = {{"1", {detail::Cele(1), detail::Text("a"), detail::Text("1")}},
                               {"2", {detail::Cele(1), detail::Text("A"), detail::Text("1")}},
                               {"3", {detail::Cele(1), detail::Text("a"), detail::Text(" 1")}},
                               {"4", {detail::Cele(2), detail::Text("a"), detail::Text("1")}}};
  EXPECT_NO_THROW(KontrolujKlice(popis, jine, "X.db"));
  std::vector<TZaznam> stejne = {{"1", {detail::Cele(1), detail::Text("ab"), detail::Text("1")}},
                                 {"2", {detail::Cele(1), detail::Text("ac"), detail::Text("1")}}};
  EXPECT_THROW(KontrolujKlice(popis, stejne, "X.db"), db::EKeyViolation);
}

// Only records of one key hash are compared whole: with every hash equal (each record against all the
// others) and with the hashes of their keys, the same rows are reported, each with the first row of
// its key, in row order; equal hashes of different keys are no duplicates.
TEST_F(SeznamyEtazi, KeysOfOneHashAreComparedWholeAndReportedAsWithoutHashes) {
  TPopisTabulky popis = detail::PopisSeznamu("X", detail::PoleOznaceni(), "ODD;DIL;POR");
  auto zaznam = [](const char* text, int odd, const char* dil) {
    return TZaznam{text, {detail::Cele(odd), detail::Text(dil), detail::Text("1")}};
  };
  // With DIL cut to one character, r2 and r5 repeat r0, and r4 repeats r1. r3 differs by letter
  // case. r5 must be reported against r0, the first row of the key, and not against r2.
  const std::vector<TZaznam> zaznamy = {zaznam("r0", 1, "a"), zaznam("r1", 2, "a"), zaznam("r2", 1, "ab"),
                                        zaznam("r3", 2, "A"), zaznam("r4", 2, "a"),  zaznam("r5", 1, "a")};
  const std::vector<std::size_t> pole = {0, 1, 2};
  // The key check gets its keys from this callback, so the cut to the column width is made here.
  auto klic = [&](std::size_t r) {
    std::vector<db::TValue> k;
    for (std::size_t i : pole) {
      const db::TValue& v = zaznamy[r].Hodnoty[i];
      const auto* s = std::get_if<std::string>(&v);
      k.push_back(s && i == 1 ? db::TValue{s->substr(0, 1)} : v);   // DIL is one character wide
    }
    return k;
  };
  auto text = [&](std::size_t r) { return zaznamy[r].Text; };
  std::vector<std::uint64_t> vlastni;
  // Hashes are taken from the cut keys. Hashing the full "ab" would part r2 from r0, and the two
  // would never be compared.
  for (std::size_t r = 0; r < zaznamy.size(); ++r) vlastni.push_back(HashKlice(klic(r)));
  const std::vector<std::uint64_t> stejne(zaznamy.size(), 7u);
  std::vector<std::string> prvni;
  // The cast gives both pointers one type; without it the braced list would mix const and
  // non-const pointers and its type could not be deduced.
  for (const std::vector<std::uint64_t>* hashe : {&stejne, static_cast<const std::vector<std::uint64_t>*>(&vlastni)}) {
    // The log keeps growing over both passes, so only the entries after this mark belong to the
    // current one.
    const std::size_t pred = Ui.Logs().size();
    EXPECT_THROW(KontrolujKlicePodleHashu(*hashe, klic, text, "X.db"), db::EKeyViolation);
    std::vector<std::string> hlaseni(Ui.Logs().begin() + static_cast<std::ptrdiff_t>(pred), Ui.Logs().end());
    ASSERT_EQ(hlaseni.size(), 3u);
    // The message shows the key as cut, "a", although r2 was given "ab".
    EXPECT_NE(hlaseni[0].find("\"r2\" má stejný klíč (1;\"a\";\"1\") jako řádek \"r0\""), std::string::npos) << hlaseni[0];
    EXPECT_NE(hlaseni[1].find("\"r4\" má stejný klíč (2;\"a\";\"1\") jako řádek \"r1\""), std::string::npos) << hlaseni[1];
    EXPECT_NE(hlaseni[2].find("\"r5\" má stejný klíč (1;\"a\";\"1\") jako řádek \"r0\""), std::string::npos) << hlaseni[2];
    // The first pass stores its messages and the second must repeat them exactly, so the choice of
    // hashes cannot influence the report.
    if (prvni.empty()) prvni = hlaseni;
    else EXPECT_EQ(hlaseni, prvni);
  }
  // Different keys of one hash.
  const std::vector<TZaznam> jine = {zaznam("s0", 1, "a"), zaznam("s1", 2, "a"), zaznam("s2", 1, "b")};
  auto klicJine = [&](std::size_t r) { return std::vector<db::TValue>(jine[r].Hodnoty); };
  EXPECT_NO_THROW(KontrolujKlicePodleHashu(std::vector<std::uint64_t>(jine.size(), 7u), klicJine,
                                           [&](std::size_t r) { return jine[r].Text; }, "X.db"));
  // The two zeros compare equal but differ in their bits. If their hashes differed, equal keys
  // would never meet in a comparison and the duplicate would be missed.
  EXPECT_EQ(HashKlice({detail::Realne(0.0)}), HashKlice({detail::Realne(-0.0)}));
}

}  // namespace dozizi::stats::test_seznamy
