// seznamyzasahu_test.cpp — large fellings and felling reasons, storeys by category or district,
// thinnings by storey and the task lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/calc/pravidla.h"
#include "seznamy_testutil.h"
#include "stats/seznamyzasahu.h"

namespace dozizi::stats::test_seznamy {

using V = std::vector<std::string>;

class SeznamyZasahu : public TSeznamyTest {};

// The felling percentage of a storey comes from the table of intervention shares by age against the
// rotation and by regeneration period: at the rotation age, 40 % for a period of 40 years, 50 % for
// 30 years, 0 % without a period.
void ProcentoTezby(model::TEtaz& e, std::int32_t procento) {
  NastavI(e, "VEK", 100);
  NastavI(e, "OBMYTI", 100);
  NastavI(e, "OBN_DOBA", procento == 40 ? 40 : procento == 50 ? 30 : 0);
  ASSERT_EQ(e.GetPROC_HS(), procento);
}

std::vector<std::int64_t> Cela(model::TLesniMnozina& mn, const char* properta) {
  std::vector<std::int64_t> out;
  for (int i = 0; i < mn.GetCount(); ++i) out.push_back(Radek(mn, i).GetPropertyIntByName(properta));
  return out;
}
std::vector<std::string> Texty(model::TLesniMnozina& mn, const char* properta) {
  std::vector<std::string> out;
  for (int i = 0; i < mn.GetCount(); ++i) out.push_back(Radek(mn, i).GetPropertyStringByName(properta));
  return out;
}

// --- large fellings

TEST_F(SeznamyZasahu, LargeFellingsWarnOfGroupsWithoutAreaAndSkipThem) {
  TOddeleniTestu o(7);
  model::TPorostniSkupina& nula = o.Skupina("a", "1", "1", 0.003);
  for (const char* et : {"1", "2", "3"}) ProcentoTezby(TOddeleniTestu::Etaz(nula, et), 50);
  ProcentoTezby(TOddeleniTestu::Etaz(o.Skupina("a", "1", "2", 0.004), "1"), 50);
  TVelkeTezbyMN mn;
  Pripocti(mn, o.Odd);
  EXPECT_EQ(mn.GetCount(), 0);
  EXPECT_EQ(ui::RowMessageCount(), 3);
  ASSERT_EQ(Ui.Logs().size(), 3u);
  EXPECT_NE(Ui.Logs()[2].find("Pozor plocha PSK rovna nule.   "), std::string::npos) << Ui.Logs()[2];
}

TEST_F(SeznamyZasahu, LargeFellingsTakeHalfTheGroupByPercentOrByArea) {
  TOddeleniTestu o(7);
  struct TPripad {
    double skupina;
    std::int32_t procento;
    double toP;
    bool bere;
  } pripady[] = {{5.0, 40, 2.49, false}, {5.0, 40, 2.5, true}, {5.0, 50, 0.0, true},
                 {3.999, 50, 3.0, false}, {4.0, 50, 0.0, true}};
  V cekane;
  int i = 0;
  for (const TPripad& p : pripady) {
    model::TEtaz& e = TOddeleniTestu::Etaz(o.Skupina("a", "1", std::to_string(++i), p.skupina), "1");
    ProcentoTezby(e, p.procento);
    NastavR(e, "TO_P", p.toP);
    if (p.bere) cekane.push_back("VEL_TEZB --7a1" + std::to_string(i) + "1");
  }
  TVelkeTezbyMN mn;
  Pripocti(mn, o.Odd);
  ASSERT_EQ(JmenaRadku(mn), cekane);
  framework::TElement& r = Radek(mn, 0);
  EXPECT_EQ(r.GetPropertyIntByName("NVEK"), 100);
  EXPECT_EQ(r.GetPropertyIntByName("NProcentoTezby"), 40);
  EXPECT_EQ(r.GetPropertyStringByName("NPlochaDleProcenta"), "2");
  EXPECT_EQ(r.GetPropertyStringByName("NPlochaTezby"), "2.5");
  EXPECT_EQ(r.GetPropertyStringByName("NPSK_P"), "5");
  EXPECT_EQ(Radek(mn, 1).GetPropertyStringByName("NPlochaDleProcenta"), "2.5");

  const auto t = ZapisACti(mn, Slozka / "VEL_TEZB.db");
  EXPECT_EQ(Jmena(t), (V{"ODD", "DIL", "POR", "PSK", "ETAZ", "ID", "VEK", "PROC_TEZ", "PL_PROC", "PL_TEZBY", "OBJ_TEZBY"}));
  ASSERT_EQ(t.Records.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(std::get<double>(t.Records[k][5]), static_cast<double>(k));
}

// --- felling reasons

TEST_F(SeznamyZasahu, ReasonListsTestAgeFellingAndArea) {
  struct TPripad {
    std::int32_t vek;
    double toP;
    const char* duvod;
    bool vse, pod80, nad1ha;
  } pripady[] = {
      {79, 0.001, "", false, false, false},  {79, 0.0011, "", true, true, false}, {80, 5.0, "", true, false, true},
      {100, 1.001, "", false, false, false}, {100, 1.0011, "", true, false, true}, {100, 0.5, "3", true, false, false},
  };
  TOddeleniTestu o(7);
  V vse, pod80, nad1ha;
  int i = 0;
  for (const TPripad& p : pripady) {
    model::TEtaz& e = o.Etaz("a", "1", std::to_string(++i), "1", p.vek);
    NastavR(e, "TO_P", p.toP);
    NastavS(e, "TO_DUVOD", p.duvod);
    ASSERT_TRUE(e.GetPropertyBooleanByName("HS_JdeDoSestavDTO"));
    const std::string klic = "--7a1" + std::to_string(i) + "1";
    if (p.vse) vse.push_back("DUV_TEZBvse " + klic);
    if (p.pod80) pod80.push_back("DUV_TEZBpod80 " + klic);
    if (p.nad1ha) nad1ha.push_back("DUV_TEZB1ha " + klic);
  }
  TDuvodyTezbyVsechnyMN mnVse;
  TDuvodyTezbyPod80letMN mnPod80;
  TDuvodyTezbyVetsi1HaMN mn1ha;
  for (TSouhrnnaMnozina* mn : std::initializer_list<TSouhrnnaMnozina*>{&mnVse, &mnPod80, &mn1ha}) Pripocti(*mn, o.Odd);
  EXPECT_EQ(JmenaRadku(mnVse), vse);
  EXPECT_EQ(JmenaRadku(mnPod80), pod80);
  EXPECT_EQ(JmenaRadku(mn1ha), nad1ha);
  // The row's own age; the base age of the storey rows stays 0.
  EXPECT_EQ(Cela(mnVse, "NVEK"), (std::vector<std::int64_t>{79, 80, 100, 100}));
  EXPECT_EQ(Texty(mnVse, "NDUVOD").back(), "3");
  auto& r = static_cast<TDuvodyTezby&>(Radek(mnVse, 0));
  EXPECT_EQ(r.TSeznEtazi::FNVEK, 0);
  EXPECT_EQ(r.GetPropertyStringByName("NPlochaTezby"), "0.0011");

  const auto tVse = ZapisACti(mnVse, Slozka / "DUV_TEZBVse.db");
  const auto tPod80 = ZapisACti(mnPod80, Slozka / "DUV_TEZBPod80.db");
  const V bezId = {"KRAJ", "ODD", "DIL", "POR", "PSK", "ETAZ", "VEK", "HS", "PL_TEZBY", "OBJ_TEZBY", "DUVOD", "DUVTXT"};
  V sId = bezId;
  sId.insert(sId.begin() + 6, "ID");
  EXPECT_EQ(Jmena(tVse), sId);
  EXPECT_EQ(Jmena(tPod80), bezId);
  EXPECT_EQ(tVse.Records.size(), 4u);
}

// --- storeys by category or district

TEST_F(SeznamyZasahu, CategoryAndDistrictListsTakeEveryStorey) {
  TOddeleniTestu o(7);
  model::TPorost& p = o.Porost("a", "1");
  p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10/32");
  p.SetPropertyStringByName("ORG_UROVEN1", "5");
  p.SetPropertyStringByName("ORG_UROVEN2", "12");
  ASSERT_EQ(p.GetPropertyStringByName("ORG_UROVEN2"), "12");
  model::TEtaz& e = o.Etaz("a", "1", "2", "1", 60);
  NastavI(e, "HS", 51);
  NastavR(e, "ETAZ_PP", 0.75);
  o.Etaz("a", "1", "2", "2", 0);   // no species, age 0
  o.Etaz("b", "1", "1", "1", 30);  // a stand without categories and levels
  TEtazeDleKtgHSMN ktg;
  TEtazeDleReviruHSMN revir;
  Pripocti(ktg, o.Odd);
  Pripocti(revir, o.Odd);
  EXPECT_EQ(JmenaRadku(ktg), (V{"EtKtgHS --7a121", "EtKtgHS --7a122", "EtKtgHS --7b111"}));
  EXPECT_EQ(revir.GetCount(), 3);
  EXPECT_EQ(Texty(ktg, "NKtg"), (V{"10/32", "10/32", ""}));
  EXPECT_EQ(Texty(revir, "NSprava"), (V{"5", "5", ""}));
  EXPECT_EQ(Texty(revir, "NRevir"), (V{"12", "12", ""}));
  EXPECT_EQ(Radek(ktg, 0).GetPropertyIntByName("NHS"), 51);
  EXPECT_EQ(Radek(ktg, 0).GetPropertyStringByName("NEtaz_PP1"), "0.75");
  EXPECT_EQ(Radek(ktg, 0).GetPropertyStringByName("NhsNktg"), "10/32  510007a121");
  EXPECT_EQ(Radek(revir, 0).GetPropertyStringByName("NhsNRevir"), "  5 12  510007a121");

  const auto t = ZapisACti(revir, Slozka / "EtRevirHS.db");
  EXPECT_EQ(Jmena(t), (V{"REVIR", "HS", "ODD", "DIL", "POR", "PSK", "ETAZ", "ETAZ_PP"}));
  ASSERT_EQ(t.Records.size(), 3u);
  std::vector<std::string> revirTexty;
  for (const auto& z : t.Records) revirTexty.push_back(db::IsNull(z[0]) ? "" : std::get<std::string>(z[0]));
  EXPECT_NE(std::find(revirTexty.begin(), revirTexty.end(), "5 12"), revirTexty.end());
}

// While the sets are fed a compartment (a TOznaceniOddeleni lives), a stand's levels are read once and
// kept: each stand keeps its own, each level its own code, and the compartment fed again after its
// levels changed gives the rows the new codes.
TEST_F(SeznamyZasahu, StandLevelsKeptWhileACompartmentIsFedFollowEachStandAndLevel) {
  struct TPripad {
    const char *por, *uroven1, *uroven2, *nova1, *nova2;
  } pripady[] = {{"1", "5", "12", "7", "14"}, {"2", "6", "13", "6", "15"}, {"3", "", "", "8", ""}};
  TOddeleniTestu o(7);
  std::vector<model::TPorost*> porosty;
  for (const TPripad& p : pripady) {
    porosty.push_back(&o.Porost("a", p.por));
    o.Etaz("a", p.por, "1", "1", 30);
    o.Etaz("a", p.por, "1", "2", 40);
  }
  auto prikrmeni = [&](bool zmenene) {
    SCOPED_TRACE(zmenene ? "changed" : "as made");
    V sprava, revir;
    for (const TPripad& p : pripady) {
      for (int etaz = 0; etaz < 2; ++etaz) {
        sprava.push_back(zmenene ? p.nova1 : p.uroven1);
        revir.push_back(zmenene ? p.nova2 : p.uroven2);
      }
    }
    const TOznaceniOddeleni oznaceni;
    for (int kolo = 0; kolo < 2; ++kolo) {   // the second question is answered from what was kept
      for (std::size_t i = 0; i < std::size(pripady); ++i) {
        EXPECT_EQ(UrovenPorostu(*porosty[i], 1), zmenene ? pripady[i].nova1 : pripady[i].uroven1) << i;
        EXPECT_EQ(UrovenPorostu(*porosty[i], 2), zmenene ? pripady[i].nova2 : pripady[i].uroven2) << i;
        EXPECT_EQ(UrovenPorostu(*porosty[i], 3), "") << i;
      }
    }
    TEtazeDleReviruHSMN mn;
    Pripocti(mn, o.Odd);
    EXPECT_EQ(Texty(mn, "NSprava"), sprava);
    EXPECT_EQ(Texty(mn, "NRevir"), revir);
  };
  auto nastav = [&](bool zmenene) {
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
      porosty[i]->SetPropertyStringByName("ORG_UROVEN1", zmenene ? pripady[i].nova1 : pripady[i].uroven1);
      porosty[i]->SetPropertyStringByName("ORG_UROVEN2", zmenene ? pripady[i].nova2 : pripady[i].uroven2);
    }
  };
  nastav(false);
  prikrmeni(false);
  nastav(true);
  prikrmeni(true);
}

// While the sets are fed a compartment (a TOznaceniOddeleni lives), a storey's sums over its species
// rows are computed once and kept: each storey keeps its own, each sum its own, and the compartment fed
// again after its species changed reads the new sums.
TEST_F(SeznamyZasahu, StoreySumsKeptWhileACompartmentIsFedFollowEachStoreyAndSum) {
  struct TPripad {
    const char* etaz;
    std::int32_t to, tv, noveTo, noveTv;
  } pripady[] = {{"1", 30, 5, 12, 40}, {"2", 7, 0, 9, 3}, {"3", 0, 18, 0, 0}};
  const char* const sumy[] = {"Etaz_ZAS_CELK", "Etaz_ZAS_HA", "Etaz_TV", "Etaz_TO"};
  TOddeleniTestu o(7);
  std::vector<model::TEtaz*> etaze;
  std::vector<model::TDrevina*> prvni;
  for (const TPripad& p : pripady) {
    model::TEtaz& e = o.Etaz("a", "1", "1", p.etaz, 60);
    etaze.push_back(&e);
    prvni.push_back(&TOddeleniTestu::Drevina(e, "SM", 60));
    model::TDrevina& druha = TOddeleniTestu::Drevina(e, "BK", 40);
    NastavI(druha, "DR_TO", 2);
    NastavI(druha, "DR_TV", 1);
  }
  auto prikrmeni = [&](bool zmenene) {
    SCOPED_TRACE(zmenene ? "changed" : "as made");
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
      NastavI(*prvni[i], "DR_TO", zmenene ? pripady[i].noveTo : pripady[i].to);
      NastavI(*prvni[i], "DR_TV", zmenene ? pripady[i].noveTv : pripady[i].tv);
    }
    std::vector<std::vector<std::int64_t>> ocekavane;   // as the model computes them
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
      ocekavane.emplace_back();
      for (const char* s : sumy) ocekavane.back().push_back(etaze[i]->GetPropertyIntByName(s));
      EXPECT_EQ(ocekavane.back()[2], (zmenene ? pripady[i].noveTv : pripady[i].tv) + 1) << i;
      EXPECT_EQ(ocekavane.back()[3], (zmenene ? pripady[i].noveTo : pripady[i].to) + 2) << i;
    }
    const TOznaceniOddeleni oznaceni;
    for (int kolo = 0; kolo < 2; ++kolo) {   // the second question is answered from what was kept
      for (std::size_t i = 0; i < std::size(pripady); ++i)
        for (std::size_t k = 0; k < std::size(sumy); ++k)
          EXPECT_EQ(CtiCele(*etaze[i], sumy[k]), ocekavane[i][k]) << i << " " << sumy[k];
    }
    // A species row read by the same names is no storey: its own values.
    EXPECT_EQ(CtiCele(*prvni[0], "DR_TO"), zmenene ? pripady[0].noveTo : pripady[0].to);
  };
  prikrmeni(false);
  prikrmeni(true);
}

TEST_F(SeznamyZasahu, CategoryKeyOfOneCategory) {
  TEtazeDleKtgHS r;
  r.FNKtg = "10";
  r.FNHS = 51;
  r.FNOdd = 7;
  r.FNDil = "a";
  r.FNPor = "1";
  r.FNPSK = "2";
  r.FNEtaz = "1";
  EXPECT_EQ(r.GetNhsNktg(), "10   510007a121");
}

// --- thinnings by storey

TEST_F(SeznamyZasahu, ThinningListsByKind) {
  using T = TTypProbirkyVEtazich;
  struct TEtazTestu {
    double proP;
    std::int32_t proPoc;
    const char* proNal;
    double tvP;
    std::int32_t tvPoc;
    const char* tvNal;
    std::int32_t vek;
  } etaze[] = {
      {0.005, 0, "1", 0, 0, "", 10},      // 1: no cleaning
      {0, 1, " 1", 0, 0, "", 10},         // 2: cleaning of area 0, urgency 1
      {0.5, 0, "01", 0, 0, "", 10},       // 3: cleaning, urgency not 1
      {0.5, 0, "2", 0.3, 0, " 1", 40},    // 4: cleaning; thinning up to 40, urgency 1
      {0, 0, "", 0.3, 0, "01", 41},       // 5: thinning over 40
      {0, 0, "", 0, 1, "1", 80},          // 6: thinning over 40 by its number, urgency 1
  };
  TOddeleniTestu o(7);
  int i = 0;
  for (const TEtazTestu& p : etaze) {
    model::TEtaz& e = o.Etaz("a", "1", std::to_string(++i), "1", p.vek);
    NastavR(e, "PRO_P", p.proP);
    NastavI(e, "PRO_POC", p.proPoc);
    NastavS(e, "PRO_NAL", p.proNal);
    NastavR(e, "TV_P", p.tvP);
    NastavI(e, "TV_POC", p.tvPoc);
    NastavS(e, "TV_NAL", p.tvNal);
  }
  const std::vector<std::pair<T, V>> cekane = {
      {T::PlanovaneProrezavky, {"2", "3", "4"}}, {T::PlanovaneProrezavkyNal1, {"2"}},
      {T::ProbirkaDo40, {"4"}},                  {T::ProbirkaDo40Nal1, {"4"}},
      {T::ProbirkaNad40, {"5", "6"}},            {T::ProbirkaNad40Nal1, {"6"}}};
  for (const auto& [typ, psk] : cekane) {
    TProbirkyVEtazichMN mn;
    mn.SetTypProbirkyVEtazich(typ);
    Pripocti(mn, o.Odd);
    EXPECT_EQ(Texty(mn, "NPSK"), psk) << TProbirkyVEtazichMN::Popisek(typ);
  }
  TProbirkyVEtazichMN pror;
  Pripocti(pror, o.Odd);
  EXPECT_EQ(Texty(pror, "NPlochaProb"), (V{"0", "0.5", "0.5"}));
  EXPECT_EQ(pror.GetAktualniPrvek()->GetName(), "ProbVEt --7a141");
}

TEST_F(SeznamyZasahu, ThinningTableNamesItsKindThroughout) {
  TOddeleniTestu o(7);
  model::TEtaz& e = o.Etaz("a", "1", "1", "1", 60);
  NastavR(e, "TV_P", 0.3);
  NastavS(e, "TV_NAL", "1");
  TProbirkyVEtazichMN mn;
  mn.SetTypProbirkyVEtazich(TTypProbirkyVEtazich::ProbirkaNad40Nal1);
  Pripocti(mn, o.Odd);
  const auto t = ZapisACti(mn, Slozka / "Nad40Nal.db");
  EXPECT_EQ(Jmena(t), (V{"ODD", "DIL", "POR", "PSK", "ETAZ", "PLOPROB", "PLOPSK"}));
  EXPECT_EQ(Ui.Statuses(), (V{"Tvořím Nad40Nal.db ", "Indexuju Nad40Nal.db ", "Otvírám Nad40Nal.db ",
                              "Vkládám ProbVEt --7a111", "Pred close Nad40Nal.db ", "Za close Nad40Nal.db "}));
}

// --- task lists

TEST_F(SeznamyZasahu, TaskRowsOfThinningCleaningAndFelling) {
  TOddeleniTestu o(7);
  model::TPorost& p = o.Porost("a", "1");
  // The model keeps a level as a number: the letter of a district code is gone when it is written.
  p.SetPropertyStringByName("ORG_UROVEN1", "S5");
  p.SetPropertyStringByName("ORG_UROVEN2", " 12 ");
  ASSERT_EQ(p.GetPropertyStringByName("ORG_UROVEN1"), "5");
  model::TEtaz& obe = o.Etaz("a", "1", "1", "1", 30);   // a cleaning and a thinning planned twice
  NastavR(obe, "PRO_P", 0.2);
  NastavI(obe, "PRO_POC", 1);
  NastavS(obe, "PRO_NAL", "2");
  NastavR(obe, "TV_P", 0.5);
  NastavI(obe, "TV_POC", 2);
  NastavS(obe, "TV_NAL", "1");
  model::TEtaz& malo = o.Etaz("a", "1", "2", "1", 50);   // TV_P 0.001 without volume: no task
  NastavR(malo, "TV_P", 0.001);
  model::TEtaz& objem = o.Etaz("a", "1", "3", "1", 50);   // volume without area: a task of area 0
  NastavI(TOddeleniTestu::Drevina(objem, "SM"), "DR_TV", 5);
  model::TEtaz& mlada = o.Etaz("b", "1", "1", "1", 0);   // age 0: never a felling task
  NastavR(mlada, "TO_P", 0.5);
  model::TEtaz& jedna = o.Etaz("b", "1", "2", "1", 1);   // age 1, MZD required by its felling area
  NastavR(jedna, "TO_P", 0.5);
  ASSERT_TRUE(model::MusiBytMZD(jedna));

  TUkolyTVMN tv;
  TUkolyTVDo40MN do40;
  TUkolyTVNad40MN nad40;
  TUkolyProrezMN pror;
  TUkolyTezbyMN tez;
  for (TSouhrnnaMnozina* mn : std::initializer_list<TSouhrnnaMnozina*>{&tv, &do40, &nad40, &pror, &tez}) Pripocti(*mn, o.Odd);

  EXPECT_EQ(JmenaRadku(tv), (V{"UkolyTV --5--12---7a111", "UkolyTV --5--12---7a111", "UkolyTV --5--12---7a131"}));
  EXPECT_EQ(Texty(tv, "NTypZasahu"), (V{"Prořezavka", "Těž.vych.", "Těž.vych."}));
  EXPECT_EQ(Texty(tv, "NPlochaTezby"), (V{"0.2", "1", "0"}));
  EXPECT_EQ(Cela(tv, "NNasobnost"), (std::vector<std::int64_t>{1, 2, 0}));
  EXPECT_EQ(Cela(tv, "NObjemTezby"), (std::vector<std::int64_t>{0, 0, 5}));
  EXPECT_EQ(Cela(tv, "NNalehavost"), (std::vector<std::int64_t>{2, 1, 0}));
  EXPECT_EQ(Cela(tv, "NSprava"), (std::vector<std::int64_t>{5, 5, 5}));
  EXPECT_EQ(Cela(tv, "NRevir"), (std::vector<std::int64_t>{12, 12, 12}));
  EXPECT_EQ(Cela(tv, "NVEK"), (std::vector<std::int64_t>{30, 30, 50}));
  EXPECT_EQ(Radek(tv, 0).GetPropertyStringByName("NSpravaRevir"), "0000500120007a11");
  EXPECT_EQ(Texty(do40, "NPSK"), (V{"1"}));
  EXPECT_EQ(Texty(nad40, "NPSK"), (V{"3"}));
  EXPECT_EQ(Texty(pror, "NPlochaTezby"), (V{"0.2"}));
  EXPECT_EQ(JmenaRadku(tez), (V{"UkolyTez ----------7b121"}));
  EXPECT_EQ(Cela(tez, "NNasobnost"), (std::vector<std::int64_t>{1}));

  const auto t = ZapisACti(tv, Slozka / "UkTV.db");
  EXPECT_EQ(Jmena(t), (V{"SPRAVA", "REVIR", "ODD", "DIL", "POR", "PSK", "ETAZ", "ID", "VEK", "PSK_P", "ZAS_CEL",
                         "PROC_HS", "PLOCHA_TEZ", "OBJEM_TEZ", "NALEHAVOST", "NASOBNOST", "ZASAH"}));
  ASSERT_EQ(t.Records.size(), 3u);
  EXPECT_EQ(std::get<std::string>(t.Records[0][16]), "Prořezavka");
  const auto tt = ZapisACti(tez, Slozka / "UkolyTez.db");
  EXPECT_EQ(Jmena(tt).back(), "TEXT");
  EXPECT_NE(std::find(Ui.Statuses().begin(), Ui.Statuses().end(), "Tvořím ukolyTez.db "), Ui.Statuses().end());
}

TEST_F(SeznamyZasahu, EmptyDistrictGivesZero) {
  TOddeleniTestu o(7);
  model::TEtaz& e = o.Etaz("a", "1", "1", "1", 20);
  NastavR(e, "PRO_P", 0.4);
  TUkolyProrezMN mn;
  Pripocti(mn, o.Odd);
  ASSERT_EQ(mn.GetCount(), 1);
  EXPECT_EQ(Radek(mn, 0).GetPropertyIntByName("NSprava"), 0);
  EXPECT_EQ(Radek(mn, 0).GetName(), "UkolyPror ----------7a111");
}

// --- rows of compartments already added

// The rows of the compartments a list has taken wait as records until the list is read; the table
// written from them and the rows made again equal those of a list that kept its rows as elements
// throughout (its list read after the first compartment). Enough rows that the records go to disk,
// texts with diacritics, the reason rows' own age beside the base age.
TEST_F(SeznamyZasahu, RowsKeptAsRecordsReadAndWriteAsTheRowsThemselves) {
  std::vector<std::unique_ptr<TOddeleniTestu>> oddeleni;
  for (int c = 1; c <= 3; ++c) {
    oddeleni.push_back(std::make_unique<TOddeleniTestu>(c));
    TOddeleniTestu& o = *oddeleni.back();
    for (int i = 1; i <= 40; ++i) {
      model::TEtaz& e = o.Etaz("a", "1", std::to_string(i), "1", 30 + i);
      NastavR(e, "PRO_P", 0.2);
      NastavI(e, "PRO_POC", 1);
      NastavS(e, "PRO_NAL", "2");
      NastavR(e, "TV_P", 0.5 + i / 100.0);
      NastavI(e, "TV_POC", 2);
      NastavS(e, "TV_NAL", "1");
      NastavR(e, "TO_P", 0.01 * i);
    }
  }
  TUkolyTVMN ukoly, ukolyPrvky;
  TDuvodyTezbyVsechnyMN duvody, duvodyPrvky;
  for (auto& o : oddeleni) {
    for (TSouhrnnaMnozina* mn : std::initializer_list<TSouhrnnaMnozina*>{&ukoly, &ukolyPrvky, &duvody, &duvodyPrvky})
      Pripocti(*mn, o->Odd);
    ASSERT_GT(ukolyPrvky.GetCount(), 0);
    ASSERT_GT(duvodyPrvky.GetCount(), 0);
  }
  struct TPar {
    TSeznamEtaziMN& zaznamy;
    TSeznamEtaziMN& prvky;
    const char* soubor;
  } pary[] = {{ukoly, ukolyPrvky, "UkTV"}, {duvody, duvodyPrvky, "DUV_TEZBVse"}};
  for (const TPar& p : pary) {
    SCOPED_TRACE(p.soubor);
    // The table first, before anything reads the list.
    const auto t = ZapisACti(p.zaznamy, Slozka / (std::string(p.soubor) + "1.db"));
    const auto tPrvky = ZapisACti(p.prvky, Slozka / (std::string(p.soubor) + "2.db"));
    ASSERT_EQ(t.Records.size(), tPrvky.Records.size());
    EXPECT_GE(t.Records.size(), 120u);
    EXPECT_EQ(t.Records, tPrvky.Records);
    EXPECT_EQ(p.zaznamy.GetJmenoStarehoPrvku(), p.prvky.GetJmenoStarehoPrvku());
    ASSERT_EQ(JmenaRadku(p.zaznamy), JmenaRadku(p.prvky));
    ASSERT_NE(p.zaznamy.GetAktualniPrvek(), nullptr);
    EXPECT_EQ(p.zaznamy.GetAktualniPrvek(), p.zaznamy.Get(p.zaznamy.GetCount() - 1));
    EXPECT_EQ(p.zaznamy.GetJmenoStarehoPrvku(), p.prvky.GetJmenoStarehoPrvku());
    for (int i = 0; i < p.zaznamy.GetCount(); ++i) {
      framework::TElement& a = Radek(p.zaznamy, i);
      framework::TElement& b = Radek(p.prvky, i);
      ASSERT_EQ(&a.GetClass(), &b.GetClass());
      EXPECT_EQ(a.GetOwnersCount(), 1);
      for (const framework::TPropInfo* v : a.GetClass().Properties()) {
        if (!v->HasGetter() || v->PropClass) continue;
        const framework::TPropValue va = v->Read(a), vb = v->Read(b);
        EXPECT_EQ(va.Ord, vb.Ord) << i << " " << v->Name;
        EXPECT_EQ(va.Float, vb.Float) << i << " " << v->Name;
        EXPECT_EQ(va.Str, vb.Str) << i << " " << v->Name;
      }
    }
    // A second table after the rows are made again is the same.
    const auto znovu = ZapisACti(p.zaznamy, Slozka / (std::string(p.soubor) + "3.db"));
    EXPECT_EQ(znovu.Records, t.Records);
  }
  EXPECT_EQ(static_cast<TDuvodyTezby&>(Radek(duvody, 0)).TSeznEtazi::FNVEK, 0);
  EXPECT_EQ(Cela(duvody, "NVEK"), Cela(duvodyPrvky, "NVEK"));
  const V typy = Texty(ukoly, "NTypZasahu");
  EXPECT_EQ(typy, Texty(ukolyPrvky, "NTypZasahu"));
  EXPECT_NE(std::find(typy.begin(), typy.end(), "Prořezavka"), typy.end());
}

// Rows kept as records sorted for the reports stay records and are read, written and made again in
// the order, with the current row and the key before it, that sorting the same rows as elements
// gives: ties (equal ages in every compartment) included, and rows of a compartment added after the
// sort placed after the sorted ones.
TEST_F(SeznamyZasahu, RowsKeptAsRecordsSortLikeTheRowsThemselves) {
  std::vector<std::unique_ptr<TOddeleniTestu>> oddeleni;
  for (int c = 1; c <= 3; ++c) {
    oddeleni.push_back(std::make_unique<TOddeleniTestu>(c));
    TOddeleniTestu& o = *oddeleni.back();
    for (int i = 1; i <= 40; ++i) {
      model::TEtaz& e = o.Etaz("a", "1", std::to_string(i), "1", 30 + (i * 7) % 13);
      NastavR(e, "TV_P", 0.5 + i / 100.0);
      NastavI(e, "TV_POC", 2);
      NastavS(e, "TV_NAL", i % 2 ? "1" : "2");
    }
  }
  TUkolyTVMN zaznamy, prvky;
  auto pripocti = [&](TOddeleniTestu& o) {
    Pripocti(zaznamy, o.Odd);
    Pripocti(prvky, o.Odd);
    ASSERT_GT(prvky.GetCount(), 0);
  };
  auto ctene = [](TSouhrnnaMnozina& mn) {
    V jmena;
    for (int i = 0; i < mn.PocetRadku(); ++i) jmena.push_back(mn.RadekKCteni(i).GetName() + " " + CtiText(mn.RadekKCteni(i), "NVEK"));
    return jmena;
  };
  pripocti(*oddeleni[0]);
  pripocti(*oddeleni[1]);
  const V puvodni = ctene(prvky);
  zaznamy.SetridRadkyPodle("NVEK");
  prvky.SetridRadkyPodle("NVEK");
  EXPECT_TRUE(zaznamy.ElementsOnDemand());
  EXPECT_EQ(zaznamy.GetJmenoStarehoPrvku(), prvky.GetJmenoStarehoPrvku());
  const V serazene = ctene(prvky);
  ASSERT_EQ(serazene.size(), 80u);
  EXPECT_NE(serazene, puvodni);
  EXPECT_EQ(ctene(zaznamy), serazene);
  EXPECT_TRUE(zaznamy.ElementsOnDemand());
  // Sorted again after the third compartment: the order of the order.
  pripocti(*oddeleni[2]);
  EXPECT_EQ(ctene(zaznamy), ctene(prvky));
  zaznamy.SetridRadkyPodle("NTypZasahu");
  prvky.SetridRadkyPodle("NTypZasahu");
  pripocti(*oddeleni[0]);
  EXPECT_EQ(ctene(zaznamy), ctene(prvky));
  const auto t = ZapisACti(zaznamy, Slozka / "UkTV1.db");
  const auto tPrvky = ZapisACti(prvky, Slozka / "UkTV2.db");
  EXPECT_EQ(t.Records, tPrvky.Records);
  EXPECT_TRUE(zaznamy.ElementsOnDemand());
  EXPECT_EQ(JmenaRadku(zaznamy), JmenaRadku(prvky));
  ASSERT_NE(zaznamy.GetAktualniPrvek(), nullptr);
  EXPECT_EQ(zaznamy.IndexOf(zaznamy.GetAktualniPrvek()), prvky.IndexOf(prvky.GetAktualniPrvek()));
  EXPECT_EQ(zaznamy.GetJmenoStarehoPrvku(), prvky.GetJmenoStarehoPrvku());
}

}  // namespace dozizi::stats::test_seznamy
