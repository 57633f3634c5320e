// The VUZ 98 table set behind the store interface.
#include <gtest/gtest.h>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "stores/vuz/sloupce98.h"
#include "stores/vuz/zdroj98.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

class ZdrojVUZ98 : public TTridyModeluTest {};

// A header with its code-list sets as the forest unit holds them.
struct THlavicka {
  model::TLHC lhc;
  model::TCiselRovez* sady = new model::TCiselRovez();
  THlavicka() {
    sady->SetName("CiselRovez");
    lhc.AddElement(sady);
  }
};

// The header and the code lists written through the interface reach the store only at Commit, and
// read back the same through a second store.
TEST_F(ZdrojVUZ98, HlavickaACiselnikyTamAZpet) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    EXPECT_EQ(z.Rezim(), TRezimOtevreni::Zapis);
    EXPECT_EQ(z.Umisteni(), p.Data.string());
    THlavicka h;
    PisCele(h.lhc, "LHC_KOD", 4321);
    PisText(h.lhc, "LHC_NAZ", "Žďár");
    PisText(h.lhc, "PUVOD_DAT", "VUZ 98");
    PisText(h.lhc, "LHO", "A");
    auto* hs = new model::TCisHs();
    hs->FCISLO_HS = 13;
    hs->FNAZEV_HS = "smrkový";
    h.sady->GetcisHsMN()->AddElement(hs);
    z.UlozHlavicku(h.lhc);   // into the empty LHC.DB
    z.UlozCiselniky(h.lhc, {});
    EXPECT_TRUE(Radky(p.Session, p.Data / "LHC.DB").empty());
    z.Commit();
    EXPECT_THROW(z.Modul(), EChybaZdroje);   // the store is closed by Commit
  }
  SrovnejSPxlib(p.Session, p.Data / "LHC.DB");
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  THlavicka h;
  z.NactiHlavicku(h.lhc);
  EXPECT_EQ(h.lhc.GetLHC_KOD(), 4321);
  EXPECT_EQ(h.lhc.GetLHC_NAZ(), "Žďár");
  EXPECT_EQ(CtiText(h.lhc, "LHO"), "A");
  z.NactiCiselniky(h.lhc);
  ASSERT_EQ(h.sady->GetcisHsMN()->GetCount(), 1);
  EXPECT_EQ(static_cast<model::TCisHs*>(h.sady->GetcisHsMN()->Get(0))->FNAZEV_HS, "smrkový");
  // A second header write rewrites the one row.
  z.Close();
  {
    TZdrojVUZ98 w(p.Session, TRezimOtevreni::Zapis);
    PisCele(h.lhc, "LHC_KOD", 99);
    w.UlozHlavicku(h.lhc);
    w.Commit();
  }
  const auto lhc = Radky(p.Session, p.Data / "LHC.DB");
  ASSERT_EQ(lhc.size(), 1u);
  EXPECT_EQ(lhc[0][1], "99");
  // Code lists left out of a write keep what the store holds, byte for byte.
  const std::string hsPred = CtiSoubor(p.Zud / "TAB_HS.DB");
  {
    TZdrojVUZ98 w(p.Session, TRezimOtevreni::Zapis);
    h.sady->GetcisHsMN()->FreeAll();
    TCiselnikyZapisu bezHs;
    bezHs.HospodarskeSoubory = false;
    w.UlozCiselniky(h.lhc, bezHs);
    w.Commit();
  }
  EXPECT_EQ(CtiSoubor(p.Zud / "TAB_HS.DB"), hsPred);
}

// What a store cannot do is refused with EChybaZdroje and changes nothing: writing into a store opened
// for reading, reading a header that is not there, code lists without sets, anything after Close.
TEST_F(ZdrojVUZ98, NepovoleneVolaniSeOdmitne) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  const auto pred = Otisk(p.Data);
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
  THlavicka h;
  model::TOddeleni* o = h.lhc.OddeleniVzdy();
  EXPECT_THROW(z.NactiHlavicku(h.lhc), EChybaZdroje);   // LHC.DB is empty
  EXPECT_THROW(z.UlozHlavicku(h.lhc), EChybaZdroje);
  EXPECT_THROW(z.UlozCiselniky(h.lhc, {}), EChybaZdroje);
  EXPECT_THROW(z.SmazVse(false), EChybaZdroje);
  EXPECT_THROW(z.PridejOddeleni(*o), EChybaZdroje);
  EXPECT_THROW(z.UlozZnovuOddeleni(*o), EChybaZdroje);
  EXPECT_THROW(z.SmazOddeleni(*o), EChybaZdroje);
  EXPECT_THROW(z.Commit(), EChybaZdroje);
  model::TLHC bezSad;
  EXPECT_THROW(z.NactiCiselniky(bezSad), EChybaZdroje);
  // An empty store has no compartment to walk.
  z.NaZacatekOddeleni();
  EXPECT_FALSE(z.NactiDalsiOddeleni(h.lhc));
  z.Close();
  z.Close();   // a second Close does nothing
  EXPECT_THROW(z.NaZacatekOddeleni(), EChybaZdroje);
  EXPECT_EQ(Otisk(p.Data), pred);
}

// A write session that ends without Commit (Rollback, Close or the destructor) leaves the store as it
// was; SmazVse and SmazOddeleni reach the store only at Commit.
TEST_F(ZdrojVUZ98, ZapisBezCommituNicNezmeni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    for (int odd : {1, 2}) {
      m.PridejRadek(TRadek98::Odd, [odd](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
      m.TB_ODD.Post();
    }
    m.Commit();
  }
  const auto pred = Otisk(p.Data);
  for (int zpusob = 0; zpusob < 3; ++zpusob) {
    SCOPED_TRACE(zpusob);
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    EXPECT_TRUE(z.SmazVse(false));
    if (zpusob == 0) z.Rollback();
    if (zpusob == 1) z.Close();
  }
  EXPECT_EQ(Otisk(p.Data), pred);
  EXPECT_EQ(Slozky(p.Les), 2);
  // A compartment found by its store links is deleted; one that is not there answers false.
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    model::TLHC lhc;
    model::TOddeleni* o = lhc.OddeleniVzdy();
    o->SetODD(2);
    o->SetPuvodni_oznaceni("2");
    o->SetVazba(0);
    o->SetRId(2);
    EXPECT_TRUE(z.SmazOddeleni(*o));
    EXPECT_FALSE(z.SmazOddeleni(*o));
    z.Commit();
  }
  const auto radky = Radky(p.Session, p.Data / "ODDELENI.DB");
  ASSERT_EQ(radky.size(), 1u);
  EXPECT_EQ(radky[0][1], "1");
}

}  // namespace
}  // namespace dozizi::stores::vuz
