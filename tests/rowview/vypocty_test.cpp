// Tests of the row view's computation commands.
#include <string>

#include "framework/classinfo.h"
#include "model/barvy.h"
#include "rowview/vypocty.h"
#include "rowview_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::rowview::test {
namespace {

// Runs the view's computations on small storeys and checks both the values and the marks they
// leave. Prikaz starts a computation by writing True to its property, and the result is then read
// from the element itself. Rucne colours a cell clAqua, the mark of a value entered by hand, which
// Barva reports as 5. Several commands act only on cells so marked, so a test sets the value,
// marks it, runs the command and looks at value, colour and the edited flag.
class TVypoctyTest : public TRowViewTest {
 protected:
  void Prikaz(const std::string& jmeno) { View.SetPropertyBooleanByName(jmeno, true); }
  static void Rucne(model::TObecnyLesniPrvek& e, const char* bunka) {
    e.VlastnostiMNCreateKdyzNejsou();
    e.SetBarva(bunka, model::clAqua);
  }
  static int Barva(model::TObecnyLesniPrvek& e, const char* bunka) { return model::BarvaNaKod(e.GetBarva(bunka)); }
  static double Realne(framework::TElement& e, const char* jmeno) {
    // The lookup result is used directly, so the name must be a published real property of the
    // element's class.
    return e.ClassType().FindProperty(jmeno)->GetFloat(e);
  }
  static void NastavRealne(framework::TElement& e, const char* jmeno, double x) {
    e.ClassType().FindProperty(jmeno)->SetFloat(e, x);
  }
  model::TZalesneni* Zalesneni(model::TEtaz& e, const std::string& zkr, int podil) {
    e.GetZalesneniMN()->SetNovyPrvekVzdy(zkr);
    // Relies on SetNovyPrvekVzdy making the new row current, whereas the fixture's Drevina takes
    // the last row.
    auto* z = static_cast<model::TZalesneni*>(e.GetZalesneniMN()->GetAktualniPrvek());
    z->SetZAL_DR(zkr);
    z->SetPropertyIntByName("ZAL_DR_P", podil);
    return z;
  }
};

TEST_F(TVypoctyTest, EveryComputationIsAWriteOnlyCommand) {
  const framework::TMetaClass& meta = TLHCPrezCele::ClassInfo();
  for (const TPrikaz& p : VypoctyTabulky()) {
    SCOPED_TRACE(p.Jmeno);
    const framework::TPropInfo* info = meta.FindProperty(p.Jmeno);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TypeName, "Boolean");
    // No getter but a setter: a command can be started by a write and has no state to read.
    EXPECT_FALSE(info->GetOrd);
    EXPECT_TRUE(info->SetOrd);
  }
}

TEST_F(TVypoctyTest, StoreyAreaFromItsShareOnlyWhenTheShareWasEnteredByHand) {
  model::TEtaz* e = Cesta();
  e->OwnerPorostniSkupina()->SetPlocha(2.35);
  e->SetPropertyIntByName("PODIL_ET", 35);
  // A start value far from the computed one, so that an unwanted write would show.
  NastavRealne(*e, "ETAZ_PS", 1.5);
  Prikaz("DoplnEtaz_PSDlePODIL_ET");
  EXPECT_DOUBLE_EQ(Realne(*e, "ETAZ_PS"), 1.5) << "share not entered by hand";
  Rucne(*e, "PODIL_ET");
  Rucne(*e, "ETAZ_PS");
  Prikaz("DoplnEtaz_PSDlePODIL_ET");
  // 35 % of 2.35 ha is 0.8225 ha, or 82.25 hundredths. The area is rounded to whole hundredths,
  // hence 0.82.
  EXPECT_DOUBLE_EQ(Realne(*e, "ETAZ_PS"), 0.82);   // rnd(82.25) = 82
  // The target loses its hand mark: the code goes from 5 to 2.
  EXPECT_EQ(Barva(*e, "ETAZ_PS"), 2);
}

TEST_F(TVypoctyTest, ShareFromAreaAndAfforestationShareWithADivisorOfZeroChangeNothingAndSayWhy) {
  model::TEtaz* e = Cesta();
  // The group's area is the divisor of the storey's share, so zero makes the share impossible to
  // compute.
  e->OwnerPorostniSkupina()->SetPlocha(0.0);
  e->SetPropertyIntByName("PODIL_ET", 40);
  NastavRealne(*e, "ETAZ_PS", 0.5);
  Rucne(*e, "ETAZ_PS");
  Rucne(*e, "PODIL_ET");
  model::TZalesneni* z = Zalesneni(*e, "BK", 30);
  NastavRealne(*z, "ZAL_P", 0.0);   // no afforestation area of the storey, no area of the rows
  e->FZAL_P_VUZ = 0;
  z->SetBylEditovan(false);
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("Plocha porostní skupiny je nulová").ExpectMessage("Plocha zalesnění etáže je nulová");
    Prikaz("DoplnPODIL_ETdleETAZ_PS");
    Prikaz("DopoctiZAL_DR_P");
  }
  // The share, its hand mark, the afforestation share and the edited flag all stay as they were
  // set before the commands.
  EXPECT_EQ(e->GetPropertyIntByName("PODIL_ET"), 40);
  EXPECT_EQ(Barva(*e, "PODIL_ET"), 5);
  EXPECT_EQ(z->GetPropertyIntByName("ZAL_DR_P"), 30);
  EXPECT_FALSE(z->GetBylEditovan());

  // with divisors the values are computed
  e->OwnerPorostniSkupina()->SetPlocha(2.0);
  e->FZAL_P_VUZ = 1.6;
  NastavRealne(*z, "ZAL_P", 0.4);
  // 0.5 ha of a 2.0 ha group gives 25 %, replacing the 40 entered before.
  Prikaz("DoplnPODIL_ETdleETAZ_PS");
  EXPECT_EQ(e->GetPropertyIntByName("PODIL_ET"), 25);
  EXPECT_EQ(Barva(*e, "PODIL_ET"), 2);
  // 0.4 ha of the storey's 1.6 ha gives 25 %, replacing 30, and this time the row is flagged as
  // edited.
  Prikaz("DopoctiZAL_DR_P");
  EXPECT_EQ(z->GetPropertyIntByName("ZAL_DR_P"), 25);
  EXPECT_TRUE(z->GetBylEditovan());
}

TEST_F(TVypoctyTest, AfforestationAreaFromItsShare) {
  model::TEtaz* e = Cesta();
  e->FZAL_P_VUZ = 1.25;
  model::TZalesneni* z = Zalesneni(*e, "BK", 50);
  z->SetBylEditovan(false);
  Prikaz("SpoctiZAL_P");
  // 50 % of 1.25 ha is 62.5 hundredths. The half goes to the even neighbour, 62, and not up to 63.
  EXPECT_DOUBLE_EQ(Realne(*z, "ZAL_P"), 0.62);   // rnd(62.5) = 62
  EXPECT_TRUE(z->GetBylEditovan());
  // The flag is cleared and the command repeated: it arrives at the same 0.62, so the row must not
  // be flagged again.
  z->SetBylEditovan(false);
  Prikaz("SpoctiZAL_P");
  EXPECT_FALSE(z->GetBylEditovan()) << "unchanged";
}

TEST_F(TVypoctyTest, ThinningPerHectareWithoutAreaIsZeroAndThePercentStillComputed) {
  model::TEtaz* e = Cesta();
  NastavRealne(*e, "TV_P", 0.0);
  model::TDrevina* d = Drevina(*e, "SM", 100);
  d->SetPropertyIntByName("DR_ZAS_CEL", 400);
  d->SetPropertyIntByName("DR_TV", 30);
  d->SetPropertyIntByName("N_ObjemHaTV", 17);
  Rucne(*d, "DR_TV");
  Rucne(*d, "N_ObjemHaTV");
  model::TDrevina* jina = Drevina(*e, "BK", 0);
  jina->SetPropertyIntByName("N_ObjemHaTV", 9);
  Prikaz("DopoctiTVHa_Proc");
  // The storey's thinning area is zero, so the volume per hectare becomes 0 instead of keeping 17
  // or dividing by zero.
  EXPECT_EQ(d->GetPropertyIntByName("N_ObjemHaTV"), 0);
  // 30 of 400 is 7.5 %. The even neighbour is 8 here, which agrees with 62.5 giving 62 above.
  EXPECT_EQ(d->GetPropertyIntByName("N_ProcentoTV"), 8);   // rnd(7.5) = 8
  EXPECT_EQ(Barva(*d, "N_ObjemHaTV"), 0);
  EXPECT_EQ(jina->GetPropertyIntByName("N_ObjemHaTV"), 9) << "a row not entered by hand stays";
}

TEST_F(TVypoctyTest, ShareFromStockOnlyOnRowsEnteredByHand) {
  model::TEtaz* e = Cesta();
  model::TDrevina* rucni = Drevina(*e, "SM", 13);
  model::TDrevina* jiny = Drevina(*e, "BK", 17);
  rucni->SetPropertyIntByName("DR_ZAS_HA", 250);
  jiny->SetPropertyIntByName("DR_ZAS_HA", 150);
  Rucne(*rucni, "DR_ZAS_HA");
  Rucne(*rucni, "ZAST");
  Rucne(*jiny, "ZAST");
  // Read before the command, because the command overwrites the share.
  const int ocekavany = rucni->GetPropertyIntByName("ZastoupenizRedukPl");
  Prikaz("DopoctiPoDR_ZAS_HA");
  EXPECT_EQ(rucni->GetPropertyIntByName("ZAST"), ocekavany);
  EXPECT_EQ(Barva(*rucni, "ZAST"), 0);
  // The stock the share was computed from keeps its hand mark; only the computed cell loses it.
  EXPECT_EQ(Barva(*rucni, "DR_ZAS_HA"), 5);
  // This row's share is marked but its stock is not, so the share stays at 17.
  EXPECT_EQ(jiny->GetPropertyIntByName("ZAST"), 17);
  EXPECT_EQ(Barva(*jiny, "ZAST"), 5);
}

TEST_F(TVypoctyTest, StockingInASelectionForestAndAnUnchangedSiteIndexChangeNothing) {
  model::TEtaz* e = Cesta();
  // "A" turns the stand into a selection forest, where the stocking of 3 must survive the command
  // even though the species has age and stock.
  Lhc.PorostVzdy()->SetPropertyStringByName("Vyb_Les", "A");
  e->SetPropertyIntByName("VEK", 60);
  model::TDrevina* d = Drevina(*e, "SM", 100);
  d->SetPropertyIntByName("DR_ZAS_CEL", 900);
  e->SetPropertyIntByName("ZAKM", 3);
  e->SetBylEditovan(false);
  Prikaz("VypoctiZakmeneni");
  EXPECT_EQ(e->GetPropertyIntByName("ZAKM"), 3);
  EXPECT_FALSE(e->GetBylEditovan());

  d->SetPropertyIntByName("VYSKA", 20);
  const int b = d->GetPropertyIntByName("BON_AVypoctena");
  // The stored index is set to what the command would compute, so there is no difference to write
  // and no edit to flag.
  d->SetPropertyIntByName("BON_A", b);
  d->SetBylEditovan(false);
  Prikaz("VypoctiBonA");
  EXPECT_FALSE(d->GetBylEditovan());
  // Moved off by 4, the index is put back to b, and the change is flagged.
  d->SetPropertyIntByName("BON_A", b + 4);
  Prikaz("VypoctiBonA");
  EXPECT_EQ(d->GetPropertyIntByName("BON_A"), b);
  EXPECT_TRUE(d->GetBylEditovan());
}

TEST_F(TVypoctyTest, AllStocksOfTheStoreySkipAConflictAndLeaveTheLastRowCurrent) {
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 60);
  model::TDrevina* konflikt = Drevina(*e, "BK", 40);
  Rucne(*konflikt, "ZAST");
  Rucne(*konflikt, "DR_ZAS_CEL");
  Rucne(*konflikt, "VYCETNI_ZAKLADNA");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Zásoba u dřeviny " + konflikt->GetDR_ZKR() + " je zadána dvěma konfliktními způsoby.");
  // Starts on the first row, so that ending on the last one shows the command walked through the
  // rows.
  e->GetDrevinaMN()->SetAktualniPrvek(e->GetDrevinaMN()->Get(0));
  Prikaz("VypoctiVsechnyZasobyvEtazi");
  EXPECT_EQ(e->GetDrevinaMN()->GetAktualniPrvek(), konflikt);
}

}  // namespace
}  // namespace dozizi::rowview::test
