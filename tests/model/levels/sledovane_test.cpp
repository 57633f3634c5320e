// Tests of the compact tracked-property sets: a set kept as marks over its class's name list answers,
// copies, saves and walks exactly as the same set made of rows does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/elementpath.h"
#include "framework/rudloader.h"
#include "framework/rudsaver.h"
#include "model/levels/urovne_testutil.h"
#include "model/vlastnosti.h"
#include "platform/sys/text.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::TElement;

struct TTridaSledovani {
  const char* Nazev;
  std::function<TObecnyLesniPrvek*()> Vytvor;
};

const TTridaSledovani kTridy[] = {
    {"TDilec", [] { return new TDilec(); }},
    {"TPorost", [] { return new TPorost(); }},
    {"TPorostniSkupina", [] { return new TPorostniSkupina(); }},
    {"TBezlesi", [] { return new TBezlesi(); }},
    {"TJinyPozemek", [] { return new TJinyPozemek(); }},
    {"TOstatni", [] { return new TOstatni(); }},
    {"TEtaz", [] { return new TEtaz(); }},
    {"TDrevina", [] { return new TDrevina(); }},
    {"TZalesneni", [] { return new TZalesneni(); }},
    {"TPoskozeni", [] { return new TPoskozeni(); }},
    {"TKategorie1", [] { return new TKategorie1(); }},
    {"TZvlSt", [] { return new TZvlSt(); }},
    {"TOddeleni", [] { return new TOddeleni(); }},   // the general rule: every property after LastIndex
    {"TLHC", [] { return new TLHC(); }},
    {"TMajitel", [] { return new TMajitel(); }},
};

class SledovaneVlastnosti : public TUrovneTest, public ::testing::WithParamInterface<TTridaSledovani> {
 protected:
  // The tracked names of the element's set, read from its rows (which this makes).
  static std::vector<std::string> NazvyRadku(TVlastnostiMN& mn) {
    std::vector<std::string> out;
    for (int i = 0; i < mn.GetCount(); ++i) out.push_back(mn.Get(i)->GetName().substr(5));
    return out;
  }
  // The same changes on any element: colours and marks by names in other letter cases, an untracked
  // name, and a last read that leaves the row current.
  static void Zmen(TObecnyLesniPrvek& e, const std::vector<std::string>& nazvy) {
    e.SetBarva(nazvy.back(), clYellow);
    e.SetBarva(sys::LowerAscii(nazvy.front()), clAqua);
    e.SetChyba(nazvy[nazvy.size() / 2], 7);
    e.SetBarva("NENI_SLEDOVANA", clAqua);
    e.SetChyba("NENI_SLEDOVANA", 3);
    if (nazvy.size() > 2) e.SetBarva(nazvy[1], clWhite);
    (void)e.GetBarva(nazvy[nazvy.size() / 2]);
  }
  // Every mark of the names (and of an untracked one) equal on both elements.
  static void StejneZnacky(TObecnyLesniPrvek& a, TObecnyLesniPrvek& b, const std::vector<std::string>& nazvy) {
    for (const std::string& n : nazvy) {
      EXPECT_EQ(a.GetBarva(n), b.GetBarva(n)) << n;
      EXPECT_EQ(a.GetChyba(n), b.GetChyba(n)) << n;
    }
    EXPECT_EQ(a.GetBarva("NENI_SLEDOVANA"), cl3DLight);
    EXPECT_EQ(b.GetBarva("NENI_SLEDOVANA"), cl3DLight);
  }
};

TEST_P(SledovaneVlastnosti, CompactSetBehavesAsItsRows) {
  std::unique_ptr<TObecnyLesniPrvek> kompaktni(GetParam().Vytvor());
  std::unique_ptr<TObecnyLesniPrvek> radky(GetParam().Vytvor());
  kompaktni->VlastnostiMNCreate();
  radky->VlastnostiMNCreate();
  TVlastnostiMN* mnR = radky->GetVlastnostiMN();
  const std::vector<std::string> nazvy = NazvyRadku(*mnR);   // rows made before any change
  ASSERT_FALSE(nazvy.empty());
  TVlastnostiMN* mnK = kompaktni->GetVlastnostiMN();
  ASSERT_TRUE(mnK->JeKompaktni());
  ASSERT_FALSE(mnR->JeKompaktni());

  Zmen(*kompaktni, nazvy);
  Zmen(*radky, nazvy);
  EXPECT_TRUE(mnK->JeKompaktni()) << "colour access made the rows";
  StejneZnacky(*kompaktni, *radky, nazvy);
  EXPECT_TRUE(kompaktni->MaModrouBarvu());

  // Copies of either form carry the same marks (a level copy takes the error marks too).
  std::unique_ptr<TObecnyLesniPrvek> kopieK(kompaktni->KopieElementu());
  std::unique_ptr<TObecnyLesniPrvek> kopieR(radky->KopieElementu());
  ASSERT_TRUE(kopieK && kopieR);
  StejneZnacky(*kopieK, *kopieR, nazvy);
  EXPECT_EQ(kopieK->GetBarva(nazvy.front()), clAqua);
  EXPECT_TRUE(kopieK->GetVlastnostiMN()->JeKompaktni());

  // A set materialised after compact changes: the same rows, colours, codes, marks and current row.
  (void)kompaktni->GetBarva(nazvy[nazvy.size() / 2]);
  (void)radky->GetBarva(nazvy[nazvy.size() / 2]);
  ASSERT_EQ(mnK->GetCount(), mnR->GetCount());
  EXPECT_FALSE(mnK->JeKompaktni());
  for (int i = 0; i < mnR->GetCount(); ++i) {
    TElement* k = mnK->Get(i);
    TElement* r = mnR->Get(i);
    EXPECT_EQ(k->GetName(), r->GetName());
    EXPECT_EQ(k->GetPropertyLongIntByName("UklBarva"), r->GetPropertyLongIntByName("UklBarva")) << r->GetName();
    EXPECT_EQ(k->GetPropertyLongIntByName("barva_cis"), r->GetPropertyLongIntByName("barva_cis")) << r->GetName();
    EXPECT_EQ(static_cast<TVlastnosti*>(k)->chyba, static_cast<TVlastnosti*>(r)->chyba) << r->GetName();
  }
  EXPECT_EQ(mnK->GetJmenoAktualnihoPrvku(), mnR->GetJmenoAktualnihoPrvku());
  EXPECT_EQ(mnK->GetJmenoStarehoPrvku(), mnR->GetJmenoStarehoPrvku());   // stored in model files too
  EXPECT_EQ(mnK->prvekDleJmena(sys::LowerAscii(nazvy.front())), mnK->Get(0));

  // Changes through the rows reach the element's colour access.
  mnK->Get(0)->SetPropertyLongIntByName("UklBarva", static_cast<std::int32_t>(clWhite));
  EXPECT_EQ(kompaktni->GetBarva(nazvy.front()), clWhite);
  kompaktni->smazModrouBarvu();
  EXPECT_EQ(kompaktni->GetBarva(nazvy.back()), clInfoBk);
  EXPECT_FALSE(kompaktni->MaModrouBarvu());

  // A copy of a set with rows into a compact one takes the marks name by name.
  kompaktni->SetBarva(nazvy.back(), clAqua);
  std::unique_ptr<TObecnyLesniPrvek> kopieZRadku(kompaktni->KopieElementu());
  EXPECT_TRUE(kopieZRadku->GetVlastnostiMN()->JeKompaktni());
  kompaktni->SetBarva(nazvy.back(), clYellow);
  EXPECT_EQ(kopieZRadku->GetBarva(nazvy.back()), clAqua);
  if (nazvy.size() > 1) {
    EXPECT_EQ(kopieZRadku->GetBarva(nazvy.front()), clInfoBk);
  }
}

TEST_P(SledovaneVlastnosti, ModelFileKeepsTheColours) {
  std::unique_ptr<TObecnyLesniPrvek> prvek(GetParam().Vytvor());
  prvek->VlastnostiMNCreate();
  const TSeznamSledovanych* seznam = prvek->GetVlastnostiMN()->Seznam();
  ASSERT_NE(seznam, nullptr);
  const std::string prvni = seznam->Nazev(0);
  const std::string posledni = seznam->Nazev(seznam->Pocet() - 1);
  prvek->SetBarva(posledni, clYellow);
  prvek->SetBarva(prvni, clAqua);

  framework::TSave saver;
  saver.SetInput(prvek.get());
  const std::string bajty = saver.WriteToBuffer();
  EXPECT_EQ(prvek->GetBarva(prvni), clAqua);   // the save made the rows; the marks stay

  framework::TStreamLoader loader;
  loader.LoadRud(bajty, "sledovane.rud");
  std::unique_ptr<TElement> nacteny(loader.GetOutput());
  auto* zpet = dynamic_cast<TObecnyLesniPrvek*>(nacteny.get());
  ASSERT_NE(zpet, nullptr);
  TVlastnostiMN* mn = zpet->GetVlastnostiMN();
  ASSERT_NE(mn, nullptr);
  EXPECT_EQ(mn->GetCount(), seznam->Pocet());
  EXPECT_EQ(zpet->GetBarva(prvni), clAqua);
  EXPECT_EQ(zpet->GetBarva(posledni), seznam->Pocet() > 1 ? clYellow : clAqua);
  if (seznam->Pocet() > 2) {
    EXPECT_EQ(zpet->GetBarva(seznam->Nazev(1)), clInfoBk);
  }
}

INSTANTIATE_TEST_SUITE_P(Urovne, SledovaneVlastnosti, ::testing::ValuesIn(kTridy),
                         [](const ::testing::TestParamInfo<TTridaSledovani>& info) {
                           return std::string(info.param.Nazev);
                         });

TEST_F(TUrovneTest, CompactSetsShareTheirClassListAndStayCompactOnWalks) {
  TPorostniSkupina a;
  TPorostniSkupina b;
  a.VlastnostiMNCreate();
  b.VlastnostiMNCreate();
  EXPECT_EQ(a.GetVlastnostiMN()->Seznam(), b.GetVlastnostiMN()->Seznam());
  TEtaz* etaz = PridejEtaz(a, "1");
  etaz->VlastnostiMNCreate();
  a.SetPuvodni_oznaceni("1a");   // read from a store: the walks below go down to every element
  etaz->SetPuvodni_oznaceni("1");
  // Walks of the forest elements below look for no rows.
  EXPECT_FALSE(a.BylEditovanNeboNoveVytvorenRekurz());
  EXPECT_FALSE(a.GetMaSmazanyRekurz());
  a.NastavNebylEditovanVytvorRekurz();
  etaz->SetBarva("VEK", clAqua);
  a.nastavAktualniNaPrvni();
  EXPECT_TRUE(a.GetVlastnostiMN()->JeKompaktni());
  EXPECT_TRUE(etaz->GetVlastnostiMN()->JeKompaktni());
  EXPECT_EQ(a.GetVlastnostiMN()->Seznam()->Pocet(), 40);
  EXPECT_EQ(etaz->GetVlastnostiMN()->GetJmenoAktualnihoPrvku(), "ETAZ");   // the first row, once made
  // A compact set told to append the protection names has them already: nothing added twice.
  TOstatni ost;
  ost.VlastnostiMNCreate();
  ost.SetBarva("MNG_REZIM", clAqua);
  ost.DoplnVlastnostiMN();
  EXPECT_EQ(ost.GetVlastnostiMN()->GetCount(), 26);
  EXPECT_EQ(ost.GetBarva("mng_rezim"), clAqua);
}

TEST_F(TUrovneTest, ElementPathsReachTheRowsOfACompactSet) {
  TDrevina dr;
  dr.VlastnostiMNCreate();
  dr.SetBarva("zast", clAqua);
  EXPECT_EQ(framework::ExecuteCommandLine(dr, "FINDELEMENTBYNAME(TVlastnostiMN).FINDELEMENTBYNAME(VLAS ZAST).barva_cis"),
            "5");
  EXPECT_EQ(framework::ExecuteCommandLine(dr, "FINDELEMENTBYNAME(TVlastnostiMN).Count"), "24");
  // Appending to a compact set through the set's own operations makes its rows first.
  TDrevina dr2;
  dr2.VlastnostiMNCreate();
  dr2.SetBarva("DR_ZKR", clYellow);
  dr2.GetVlastnostiMN()->SetNovyPrvek("NOVA");
  EXPECT_EQ(dr2.GetVlastnostiMN()->GetCount(), 25);
  EXPECT_EQ(dr2.GetVlastnostiMN()->Get(24)->GetName(), "VLAS NOVA");
  EXPECT_EQ(dr2.GetBarva("DR_ZKR"), clYellow);
  EXPECT_EQ(dr2.GetBarva("NOVA"), clInfoBk);
}

}  // namespace
}  // namespace dozizi::model::test
