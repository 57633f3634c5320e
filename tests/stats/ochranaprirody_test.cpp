// Tests of the protected-area totals and groups.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "model/levels/urovne.h"
#include "stats/ochranaprirody.h"
#include "stats_testutil.h"
#include "support/generatedstore.h"

namespace dozizi::stats::test {
namespace {

// Totals and groups whose look-up cannot make a row.
class TOchrPrirSChybouMN : public TPlochyOchrPrirMN {
 protected:
  TPlochyOchrPrir* NovyRadek() override { throw std::runtime_error("no memory"); }
};
class TSkupinyOchrPrirSChybouMN : public TSkupinyOchrPrirMN {
 protected:
  TSkupinyOchrPrir* NovyRadek() override { throw std::runtime_error("no memory"); }
};

class TOchranaPrirodyTest : public TStatsTest {
 protected:
  static model::TBezlesi& Bezlesi(model::TPorost& p, int cislo, double plocha) {
    auto* b = new model::TBezlesi();
    p.GetBezlesiMN()->AddElement(b);
    b->SetBZL(cislo);
    b->SetPlocha(plocha);
    return *b;
  }
  static void Evl(model::TLesniPlosnyPrvek& e, int kod) {
    auto* n = new model::TNasobny_LongInt();
    e.GetEVL_KODmn()->AddElement(n);
    n->SetCISLO_LongInt(kod);
  }
  static void Chko(model::TLesniPlosnyPrvek& e, int kod, int zona) {
    Nastav(e, "CHKO_KOD", std::to_string(kod));
    Nastav(e, "CHKO_Z_KOD", std::to_string(zona));
  }
};

TEST_F(TOchranaPrirodyTest, EachProtectionOfAnElementGetsItsArea) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  auto& s1 = Skupina(p, "1", 2.0);
  Chko(s1, 7, 2);
  Nastav(s1, "PO_KOD", "31");
  Evl(s1, 5);
  Evl(s1, 6);
  auto& s2 = Skupina(p, "2", 1.0);
  Chko(s2, 7, 1);
  Chko(Bezlesi(p, 1, 0.5), 7, 2);
  TPlochyOchrPrirMN mn;
  EXPECT_FALSE(mn.GetProvadetVypocet());
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 5);
  auto radek = [&](const std::string& druh, int kod, int zona) -> TPlochyOchrPrir& {
    for (int i = 0; i < mn.GetCount(); ++i) {
      auto& r = RadekNa<TPlochyOchrPrir>(mn, i);
      if (r.OchrPrir == druh && r.SpecOchr == kod && r.Zona == zona) return r;
    }
    throw std::runtime_error("no row " + druh);
  };
  EXPECT_DOUBLE_EQ(radek("CHKO", 7, 2).porPuda, 2.0);
  EXPECT_DOUBLE_EQ(radek("CHKO", 7, 2).Bzl_Pl, 0.5);
  EXPECT_DOUBLE_EQ(radek("CHKO", 7, 1).porPuda, 1.0);
  EXPECT_DOUBLE_EQ(radek("PO", 31, 0).porPuda, 2.0);
  EXPECT_DOUBLE_EQ(radek("EVL", 5, 0).porPuda, 2.0);
  EXPECT_DOUBLE_EQ(radek("EVL", 6, 0).porPuda, 2.0);
  EXPECT_EQ(RadekNa<TPlochyOchrPrir>(mn, 0).OchrPrir, "EVL");   // the enumeration's order
  EXPECT_EQ(RadekNa<TPlochyOchrPrir>(mn, 0).GetName(), "PlOchrPrir ");
  EXPECT_DOUBLE_EQ(mn.plochaLHC, 3.5);
  EXPECT_EQ(radek("CHKO", 7, 2).GetOchrPrir_SpecOchr_Zona(), "-CHKO---------72");

  auto vyber = mn.vyberPodleOchrPrir(" chko ");
  ASSERT_EQ(vyber->GetCount(), 2);
  EXPECT_EQ(RadekNa<TPlochyOchrPrir>(*vyber, 0).Zona, 1);
  vyber.reset();
  EXPECT_EQ(mn.GetCount(), 5);   // the selection shared the rows

  const auto px = Zapis(mn, "PlOchrPrir.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"OchrPrir", "SpecOchr", "OchrJmeno", "Zona", "porPuda", "Bzl_Pl",
                                                 "Jine_Pl", "Ost_PL"}));
  ASSERT_EQ(px.Records.size(), 5u);
  // Descending by kind (filled on the left with "-"), code and zone.
  EXPECT_EQ(Txt(px.Records[0][0]), "CHKO");
  EXPECT_EQ(Num(px.Records[0][3]), 2);
  EXPECT_EQ(Txt(px.Records[2][0]), "EVL");
  EXPECT_EQ(Num(px.Records[2][1]), 6);
  EXPECT_EQ(Txt(px.Records[4][0]), "PO");
  EXPECT_EQ(Num(px.Records[4][1]), 31);
}

TEST_F(TOchranaPrirodyTest, SpecialStatusesOfTheStandCountForEachElementAndWithoutDigitsUnderZero) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  p.GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("11/X");
  Skupina(p, "1", 1.0);
  Skupina(p, "2", 2.0);
  Bezlesi(p, 1, 0.25);
  TPlochyOchrPrirMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 2);
  EXPECT_EQ(RadekNa<TPlochyOchrPrir>(mn, 0).SpecOchr, 11);
  EXPECT_EQ(RadekNa<TPlochyOchrPrir>(mn, 1).SpecOchr, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(RadekNa<TPlochyOchrPrir>(mn, i).OchrPrir, "ZvlSt");
    EXPECT_DOUBLE_EQ(RadekNa<TPlochyOchrPrir>(mn, i).porPuda, 3.0);
    EXPECT_DOUBLE_EQ(RadekNa<TPlochyOchrPrir>(mn, i).Bzl_Pl, 0.25);
  }
}

TEST_F(TOchranaPrirodyTest, CompartmentWithoutProtectionStillAddsToTheUnitArea) {
  model::TOddeleni& o = Oddeleni();
  Skupina(Porost(o), "1", 4.0);
  TPlochyOchrPrirMN mn;
  Pripocti(mn, o);
  Pripocti(mn, o);
  EXPECT_EQ(mn.GetCount(), 0);
  EXPECT_DOUBLE_EQ(mn.plochaLHC, 8.0);
}

TEST_F(TOchranaPrirodyTest, AFailedLookUpSkipsTheElementAndIsReported) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  Chko(Skupina(p, "1", 1.0), 7, 1);
  Chko(Skupina(p, "2", 1.0), 7, 1);
  ui->ExpectRowMessage("najdiNeboVytvorPrvekOchr chyba č.:10", true);
  TOchrPrirSChybouMN mn;
  Pripocti(mn, o);
  EXPECT_EQ(mn.GetCount(), 0);
  EXPECT_DOUBLE_EQ(mn.plochaLHC, 2.0);
  ASSERT_EQ(ui->RowMessages().size(), 1u);   // the second failure only goes to the log

  TSkupinyOchrPrirSChybouMN sk;
  Pripocti(sk, o);
  EXPECT_EQ(sk.GetCount(), 0);
}

TEST_F(TOchranaPrirodyTest, GroupsStayWithinTheirCompartmentAndListTheUnitsTheyCover) {
  // Compartment 7: subcompartment a (2 groups), b (stand 1 with 2 groups and a non-forest area,
  // stand 2 with 1 group), c (stand 1 with 4 groups). The protection covers all of a, stand b1 and
  // groups 1 and 3 of c1.
  model::TOddeleni& o = Oddeleni(7);
  auto pridej = [&](model::TPorost& p, const std::string& psk, bool chraneno) {
    auto& s = Skupina(p, psk, 1.0);
    if (chraneno) Chko(s, 4, 1);
  };
  model::TPorost& a1 = Porost(o, "a", "1");
  pridej(a1, "1", true);
  pridej(a1, "2", true);
  model::TPorost& b1 = Porost(o, "b", "1");
  pridej(b1, "1", true);
  pridej(b1, "2", true);
  Chko(Bezlesi(b1, 3, 0.5), 4, 1);
  pridej(Porost(o, "b", "2"), "1", false);
  model::TPorost& c1 = Porost(o, "c", "1");
  for (int g = 1; g <= 4; ++g) pridej(c1, std::to_string(g), g == 1 || g == 3);
  TSkupinyOchrPrirMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 1);
  auto& r = RadekNa<TSkupinyOchrPrir>(mn, 0);
  EXPECT_EQ(r.ZkrDilPorPSK, "a,b1,c1(1,3)");
  EXPECT_DOUBLE_EQ(r.porPuda, 6.0);
  EXPECT_DOUBLE_EQ(r.Bzl_Pl, 0.5);
  EXPECT_EQ(r.OddOch, 7);
  EXPECT_EQ(r.DilPorPskMN->GetCount(), 7);

  // The same protection over a whole second compartment: a row of its own.
  model::TOddeleni& o8 = Oddeleni(8);
  model::TPorost& p8 = Porost(o8, "a", "1");
  pridej(p8, "1", true);
  Chko(Bezlesi(p8, 1, 0.25), 4, 1);
  Pripocti(mn, o8);
  ASSERT_EQ(mn.GetCount(), 2);
  EXPECT_EQ(mn.IPrvnihoRadkuODD, 1);
  EXPECT_EQ(RadekNa<TSkupinyOchrPrir>(mn, 1).ZkrDilPorPSK, "Celé odd.8");
  EXPECT_EQ(RadekNa<TSkupinyOchrPrir>(mn, 0).ZkrDilPorPSK, "a,b1,c1(1,3)");

  EXPECT_TRUE(mn.ZmenaOrgUr(0));
  EXPECT_TRUE(mn.ZmenaOchrLokality(2));
  EXPECT_FALSE(mn.ZmenaOchrLokalityCiZony(1));
  EXPECT_FALSE(mn.ZmenaOrgUr(1));

  const auto px = Zapis(mn, "SkOchrPrir.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"OchrPrir", "SpecOchr", "OchrJmeno", "Zona", "OrgUr1", "OrgUr2",
                                                 "OrgUr3", "OrU1Naz", "OrU2Naz", "OrU3Naz", "ODD", "DilPorPsk",
                                                 "porPuda", "Bzl_Pl", "Jine_Pl", "Ost_PL"}));
  ASSERT_EQ(px.Records.size(), 2u);
  EXPECT_EQ(Num(px.Records[0][10]), 8);   // descending: compartment 8 first
  EXPECT_EQ(Txt(px.Records[0][11]), "Celé odd.8");
  EXPECT_EQ(Txt(px.Records[1][11]), "a,b1,c1(1,3)");
}

TEST_F(TOchranaPrirodyTest, UnitsOfEarlierCompartmentsComeBackInTheirOrderAfterTheyLeaveTheRows) {
  // Compartment 7: 3,000 protected groups in one row, far more units than the list keeps in memory.
  model::TOddeleni& o = Oddeleni(7);
  std::vector<TSkupinyOchrPrirMN::TJednotka> cekane;
  for (int d = 0; d < 20; ++d) {
    const std::string dil(1, static_cast<char>('a' + d));
    for (int s = 1; s <= 5; ++s) {
      model::TPorost& p = Porost(o, dil, std::to_string(s));
      for (int g = 1; g <= 30; ++g) {
        auto& sk = Skupina(p, std::to_string(g), 1.0);
        Chko(sk, 4, 1);
        cekane.push_back({dil, std::to_string(s), sk.GetPSK()});
      }
    }
  }
  TSkupinyOchrPrirMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 1);
  TSkupinyOchrPrir* r7 = &RadekNa<TSkupinyOchrPrir>(mn, 0);
  EXPECT_EQ(mn.JednotkySkupiny(*r7), cekane);
  const std::string zkratka = r7->ZkrDilPorPSK;
  EXPECT_EQ(zkratka, "Celé odd.7");

  // The next compartment sends them to the set's list; its own stay with its row.
  model::TOddeleni& o8 = Oddeleni(8);
  auto& s83 = Skupina(Porost(o8, "b", "2"), "3", 1.0);
  Chko(s83, 4, 1);
  Skupina(Porost(o8, "b", "2"), "4", 1.0);
  Pripocti(mn, o8);
  ASSERT_EQ(mn.GetCount(), 2);
  EXPECT_EQ(r7->DilPorPskMN->GetCount(), 0);
  EXPECT_EQ(mn.JednotkySkupiny(*r7), cekane);
  EXPECT_EQ(r7->ZkrDilPorPSK, zkratka);
  auto& r8 = RadekNa<TSkupinyOchrPrir>(mn, 1);
  EXPECT_EQ(mn.JednotkySkupiny(r8), (std::vector<TSkupinyOchrPrirMN::TJednotka>{{"b", "2", s83.GetPSK()}}));
  EXPECT_EQ(r8.ZkrDilPorPSK, "b2(3)");

  // Written, the rows are sorted (compartment 8 first) and keep their units; so do the selections.
  const auto px = Zapis(mn, "SkOchrPrir.db");
  ASSERT_EQ(px.Records.size(), 2u);
  EXPECT_EQ(Txt(px.Records[1][11]), "Celé odd.7");
  EXPECT_EQ(&RadekNa<TSkupinyOchrPrir>(mn, 1), r7);
  EXPECT_EQ(mn.JednotkySkupiny(*r7), cekane);
  std::unique_ptr<TSkupinyOchrPrirMN> chko = mn.vyberPodleOchrPrir("CHKO");
  ASSERT_EQ(chko->GetCount(), 2);
  EXPECT_EQ(chko->JednotkySkupiny(*r7), cekane);
}

TEST_F(TOchranaPrirodyTest, GroupsSortAsTheSetsOwnSortDoesTiesIncluded) {
  // Rows of few distinct keys, many of them equal (the same values made again for a later
  // compartment start), some differing only in blanks the sort's comparison leaves out.
  TSkupinyOchrPrirMN mn;
  mn.SetProvadetVypocet(true);
  const char* const urovne[] = {"1", " 1", "2", "10", "1 "};
  unsigned x = 7;
  for (int i = 0; i < 300; ++i) {
    x = x * 1103515245u + 12345u;
    if (i % 17 == 0) mn.IPrvnihoRadkuODD = mn.GetCount();
    auto* r = mn.najdiNeboVytvorPrvekOchr(i % 5 == 0 ? "EVL" : "CHKO", static_cast<int>(x >> 28) % 3, "", static_cast<int>(x >> 24) % 2,
                                          urovne[(x >> 20) % 5], "", "", static_cast<int>(x >> 16) % 4, "", "", "");
    ASSERT_NE(r, nullptr);
    r->ZkrDilPorPSK = std::to_string(i);
  }
  ASSERT_GT(mn.GetCount(), 60);
  auto poradi = [](TSkupinyOchrPrirMN& m) {
    std::vector<const framework::TElement*> v;
    for (int i = 0; i < m.GetCount(); ++i) v.push_back(m.Get(i));
    return v;
  };
  // Ascending within a kind, as the selection sorts it.
  {
    TSkupinyOchrPrirMN cekana;
    for (int i = 0; i < mn.GetCount(); ++i)
      if (RadekNa<TSkupinyOchrPrir>(mn, i).OchrPrir == "CHKO") cekana.AddElement(mn.Get(i));
    cekana.setridPodlePropertyString("OchrPrir_SpecOchr_Zona_Orgur_ODD", true);
    std::unique_ptr<TSkupinyOchrPrirMN> vyber = mn.vyberPodleOchrPrir("CHKO");
    EXPECT_EQ(poradi(*vyber), poradi(cekana));
  }
  // Descending, as the table is written.
  TSkupinyOchrPrirMN cekana;
  for (int i = 0; i < mn.GetCount(); ++i) cekana.AddElement(mn.Get(i));
  cekana.setridPodlePropertyString("OchrPrir_SpecOchr_Zona_Orgur_ODD", false);
  const auto px = Zapis(mn, "SkOchrPrir.db");
  EXPECT_EQ(poradi(mn), poradi(cekana));
  ASSERT_EQ(px.Records.size(), static_cast<std::size_t>(mn.GetCount()));
  for (int i = 0; i < mn.GetCount(); ++i) EXPECT_EQ(Txt(px.Records[static_cast<std::size_t>(i)][11]), RadekNa<TSkupinyOchrPrir>(cekana, i).ZkrDilPorPSK);
}

// The groups of the compartments added wait as records until the set is read. Over a generated unit
// with protections (sites and zones that span compartments under the same organisation levels,
// groups covering whole compartments, whole stands and parts of stands), each compartment freed once
// added as a unit's pass does: the rows read without making them, the table, the rows made again
// (right after the last compartment, its rows holding their units again, and after the table) and
// a compartment added after that equal those of a set that kept its rows as elements throughout
// (its list read after every compartment), units and short lists included.
TEST_F(TOchranaPrirodyTest, GroupsKeptAsRecordsReadAndWriteAsTheGroupsThemselves) {
  dozizi::test::TGenerovanyZdroj les = dozizi::test::GenerovanyLes(
      folder->Path().string(), {.Stands = 120, .StandsPerCompartment = 10, .Ochrana = true});
  model::TLHC lhc;
  les.NactiHlavicku(lhc);
  TSkupinyOchrPrirMN zaznamy, obnovene, prvky, prvkyZnovu;
  les.NaZacatekOddeleni();
  int oddeleni = 0;
  while (les.NactiDalsiOddeleni(lhc)) {
    for (TSouhrnnaMnozina* mn : std::initializer_list<TSouhrnnaMnozina*>{&zaznamy, &obnovene, &prvky, &prvkyZnovu})
      Pripocti(*mn, *lhc.GetOddeleni());
    ASSERT_GT(prvky.GetCount(), 0);
    ASSERT_GT(prvkyZnovu.GetCount(), 0);
    EXPECT_TRUE(zaznamy.ElementsOnDemand());
    EXPECT_EQ(zaznamy.IPrvnihoRadkuODD, prvky.IPrvnihoRadkuODD);
    lhc.GetOddeleniMN()->FreeAll();
    ++oddeleni;
  }
  ASSERT_EQ(oddeleni, 12);
  // The data holds what could leak: a site, zone and levels with rows in several compartments, and
  // groups that cover parts of stands.
  std::map<std::tuple<std::string, std::int32_t, std::int32_t, std::string, std::string>, std::set<std::int32_t>> lokality;
  int casti = 0;
  for (int i = 0; i < prvky.GetCount(); ++i) {
    auto& r = RadekNa<TSkupinyOchrPrir>(prvky, i);
    lokality[{r.OchrPrir, r.SpecOchr, r.Zona, r.OrgUR1Och, r.OrgUR2Och}].insert(r.OddOch);
    casti += r.ZkrDilPorPSK.find('(') != std::string::npos;
  }
  std::size_t nejvic = 0;
  for (const auto& [k, cisla] : lokality) nejvic = std::max(nejvic, cisla.size());
  EXPECT_GE(nejvic, 3u);
  EXPECT_GT(casti, 0);

  // Every published value, the units and the units the row holds itself.
  auto stejne = [&](TSkupinyOchrPrirMN& mn, framework::TElement& a, TSkupinyOchrPrirMN& vzor, framework::TElement& b, int i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(&a.GetClass(), &b.GetClass());
    EXPECT_EQ(a.GetName(), b.GetName());
    // The row's own values (the element base's are its place in the set: owners, walk mark).
    const auto& vlastnosti = a.GetClass().Properties();
    for (std::size_t k = static_cast<std::size_t>(model::TObecnyLesniPrvek::ClassInfo().PropCount()); k < vlastnosti.size(); ++k) {
      const framework::TPropInfo* v = vlastnosti[k];
      if (!v->HasGetter() || v->PropClass) continue;
      const framework::TPropValue va = v->Read(a), vb = v->Read(b);
      EXPECT_EQ(va.Ord, vb.Ord) << v->Name;
      EXPECT_EQ(va.Float, vb.Float) << v->Name;
      EXPECT_EQ(va.Str, vb.Str) << v->Name;
    }
    auto& ra = dynamic_cast<TSkupinyOchrPrir&>(a);
    auto& rb = dynamic_cast<TSkupinyOchrPrir&>(b);
    EXPECT_EQ(mn.JednotkySkupiny(ra), vzor.JednotkySkupiny(rb));
    EXPECT_FALSE(mn.JednotkySkupiny(ra).empty());
  };
  auto ctene = [&](TSkupinyOchrPrirMN& mn) {
    ASSERT_TRUE(mn.ElementsOnDemand());
    ASSERT_EQ(mn.PocetRadku(), prvky.GetCount());
    for (int i = 0; i < mn.PocetRadku(); ++i) stejne(mn, mn.RadekKCteni(i), prvky, *prvky.Get(i), i);
    EXPECT_TRUE(mn.ElementsOnDemand());
  };
  auto obnov = [&](TSkupinyOchrPrirMN& mn, TSkupinyOchrPrirMN& vzor) {
    ASSERT_EQ(mn.GetCount(), vzor.GetCount());
    EXPECT_FALSE(mn.ElementsOnDemand());
    for (int i = 0; i < mn.GetCount(); ++i) {
      stejne(mn, *mn.Get(i), vzor, *vzor.Get(i), i);
      EXPECT_EQ(RadekNa<TSkupinyOchrPrir>(mn, i).DilPorPskMN->GetCount(), RadekNa<TSkupinyOchrPrir>(vzor, i).DilPorPskMN->GetCount()) << i;
      EXPECT_EQ(mn.Get(i)->GetOwnersCount(), vzor.Get(i)->GetOwnersCount());
    }
    ASSERT_NE(mn.GetAktualniPrvek(), nullptr);
    EXPECT_EQ(mn.IndexOf(mn.GetAktualniPrvek()), vzor.IndexOf(vzor.GetAktualniPrvek()));
    EXPECT_EQ(mn.GetJmenoStarehoPrvku(), vzor.GetJmenoStarehoPrvku());
    EXPECT_EQ(mn.IPrvnihoRadkuODD, vzor.IPrvnihoRadkuODD);
  };
  {
    SCOPED_TRACE("read after the compartments");
    ctene(zaznamy);
  }
  // Made again right after the last compartment: its rows hold their units as the elements do.
  obnovene.GetCount();
  obnov(obnovene, prvky);
  int drzi = 0;
  for (int i = 0; i < obnovene.GetCount(); ++i) drzi += RadekNa<TSkupinyOchrPrir>(obnovene, i).DilPorPskMN->GetCount();
  EXPECT_GT(drzi, 0);

  // The table first, before anything makes the rows: written from the records, sorted descending.
  const auto t = Zapis(zaznamy, "SkOchrPrir1.db");
  const auto tPrvky = Zapis(prvky, "SkOchrPrir2.db");
  EXPECT_TRUE(zaznamy.ElementsOnDemand());
  ASSERT_EQ(t.Records.size(), static_cast<std::size_t>(prvky.GetCount()));
  EXPECT_EQ(t.Records, tPrvky.Records);
  {
    SCOPED_TRACE("read after the table");
    ctene(zaznamy);
  }
  // A selection of a kind leaves the rows records and holds rows equal to those of the elements', in
  // their order, with the same changes of site, zone and level.
  for (const char* druh : {"CHKO", " po ", "EVL", "NPR"}) {
    SCOPED_TRACE(druh);
    std::unique_ptr<TSkupinyOchrPrirMN> vyber = zaznamy.vyberPodleOchrPrir(druh), vzor = prvky.vyberPodleOchrPrir(druh);
    EXPECT_TRUE(zaznamy.ElementsOnDemand());
    ASSERT_EQ(vyber->GetCount(), vzor->GetCount());
    ASSERT_GT(vyber->GetCount(), 0);
    for (int i = 0; i < vyber->GetCount(); ++i) {
      stejne(*vyber, *vyber->Get(i), *vzor, *vzor->Get(i), i);
      EXPECT_EQ(vyber->ZmenaOchrLokality(i), vzor->ZmenaOchrLokality(i)) << i;
      EXPECT_EQ(vyber->ZmenaOchrLokalityCiZony(i), vzor->ZmenaOchrLokalityCiZony(i)) << i;
      EXPECT_EQ(vyber->ZmenaOrgUr(i), vzor->ZmenaOrgUr(i)) << i;
    }
  }
  ctene(zaznamy);
  obnov(zaznamy, prvky);
  EXPECT_EQ(Zapis(zaznamy, "SkOchrPrir3.db").Records, t.Records);
  std::unique_ptr<TSkupinyOchrPrirMN> chko = zaznamy.vyberPodleOchrPrir("CHKO"), chkoPrvky = prvky.vyberPodleOchrPrir("CHKO");
  ASSERT_EQ(chko->GetCount(), chkoPrvky->GetCount());
  ASSERT_GT(chko->GetCount(), 0);
  for (int i = 0; i < chko->GetCount(); ++i) EXPECT_EQ(chko->Get(i)->GetPropertyStringByName("ZkrDilPorPSK"), chkoPrvky->Get(i)->GetPropertyStringByName("ZkrDilPorPSK")) << i;

  // A compartment added after the rows were made again (its number once more): the units held again
  // go to the list, the new rows get theirs.
  les.NaZacatekOddeleni();
  ASSERT_TRUE(les.NactiDalsiOddeleni(lhc));
  Pripocti(obnovene, *lhc.GetOddeleni());
  Pripocti(prvkyZnovu, *lhc.GetOddeleni());
  lhc.GetOddeleniMN()->FreeAll();
  obnov(obnovene, prvkyZnovu);
  EXPECT_EQ(Zapis(obnovene, "SkOchrPrir4.db").Records, Zapis(prvkyZnovu, "SkOchrPrir5.db").Records);
  obnov(obnovene, prvkyZnovu);
}

// A selection of a kind made while the set keeps its rows as records is read in order, as report 2
// reads it, without making its rows: the rows read and the changes of site, zone and level are those
// of the selection of a set that kept its rows as elements.
TEST_F(TOchranaPrirodyTest, ASelectionOfGroupsKeptAsRecordsIsReadWithoutMakingItsRows) {
  dozizi::test::TGenerovanyZdroj les = dozizi::test::GenerovanyLes(
      folder->Path().string(), {.Stands = 90, .StandsPerCompartment = 3, .Ochrana = true});
  model::TLHC lhc;
  les.NactiHlavicku(lhc);
  TSkupinyOchrPrirMN zaznamy, prvky;
  les.NaZacatekOddeleni();
  while (les.NactiDalsiOddeleni(lhc)) {
    Pripocti(zaznamy, *lhc.GetOddeleni());
    Pripocti(prvky, *lhc.GetOddeleni());
    ASSERT_GT(prvky.GetCount(), 0);   // read after every compartment: the rows stay elements
    lhc.GetOddeleniMN()->FreeAll();
  }
  ASSERT_TRUE(zaznamy.ElementsOnDemand());
  int radku = 0;
  for (const char* druh : {"CHKO", " po ", "EVL", "NPR"}) {
    SCOPED_TRACE(druh);
    std::unique_ptr<TSkupinyOchrPrirMN> vyber = zaznamy.vyberPodleOchrPrir(druh), vzor = prvky.vyberPodleOchrPrir(druh);
    ASSERT_EQ(vyber->PocetRadku(), vzor->GetCount());
    for (int i = 0; i < vyber->PocetRadku(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(vyber->ZmenaOchrLokalityCiZony(i), vzor->ZmenaOchrLokalityCiZony(i));
      EXPECT_EQ(vyber->ZmenaOrgUr(i + 1), vzor->ZmenaOrgUr(i + 1));
      framework::TElement& a = vyber->RadekKCteni(i);
      framework::TElement& b = *vzor->Get(i);
      EXPECT_EQ(a.GetName(), b.GetName());
      for (const char* v : {"OchrJmeno", "Zona", "OrgUROchNazvy", "OddOch", "ZkrDilPorPSK", "porPuda", "Bzl_Pl", "Ost_PL"})
        EXPECT_EQ(a.GetPropertyStringByName(v), b.GetPropertyStringByName(v)) << v;
      ++radku;
    }
    EXPECT_TRUE(vyber->ElementsOnDemand() || vyber->PocetRadku() == 0);
    EXPECT_TRUE(zaznamy.ElementsOnDemand());
  }
  EXPECT_GT(radku, 0);
}

TEST_F(TOchranaPrirodyTest, OrganisationalLevelChangesAreToldApartFromSiteChanges) {
  TSkupinyOchrPrirMN mn;
  mn.SetProvadetVypocet(true);
  auto* a = mn.najdiNeboVytvorPrvekOchr("CHKO", 4, "", 1, "1", "2", "3", 7, "", "", "");
  auto* b = mn.najdiNeboVytvorPrvekOchr("CHKO", 4, "", 1, "1", "2", "4", 7, "", "", "");
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(mn.najdiNeboVytvorPrvekOchr("CHKO", 4, "jiné jméno", 1, "1", "2", "4", 7, "x", "", ""), b);
  EXPECT_FALSE(mn.ZmenaOchrLokalityCiZony(1));
  EXPECT_TRUE(mn.ZmenaOrgUr(1));
  a->OrgUR1OchNazev = "Polesí";
  a->OrgUR2OchNazev = "*zz2*5";
  a->OrgUR3OchNazev = "Úsek";
  EXPECT_EQ(a->GetOrgUROchNazvy(), "Polesí,Úsek");
  EXPECT_EQ(a->GetOchrPrir_SpecOchr_Zona_Orgur_ODD(), "-CHKO---------41----1----2----3---7");
}

}  // namespace
}  // namespace dozizi::stats::test
