// rowview_testutil.h — a fixture with the forest and row-view classes registered, and a small unit.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "model/vyhodnocovacpodminek.h"
#include "rowview/kolonkydotazu.h"
#include "rowview/kontroly.h"
#include "rowview/prezcele.h"

namespace dozizi::rowview::test {

// Gives each row-view test a freshly filled class registry, reset switches and a view pointing at
// the fixture's own unit, and clears the global state again afterwards. Cesta builds one path of
// levels in Lhc, and Drevina and Poskozeni hang rows on what it returns, so a test calls Cesta
// first and passes the storey on. The view reaches those rows only through Lhc.
class TRowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    model::RegisterForestClasses(reg);
    RegisterRowViewClasses(reg);
    model::ResetNastaveniModelu(true);
    ResetPrepinaceRadku();
    TLHCPrezCele::RokKurovce = 0;
    View.LHCpc = &Lhc;
  }
  void TearDown() override {
    model::NastavVyhodnocovacPodminek(nullptr);
    model::ResetNastaveniModelu(true);
    ResetPrepinaceRadku();
    framework::FreePendingMessages();
    framework::FreeRegisteredClasses();
  }

  // Compartment odd, subcompartment b, stand 2, group 1, storey 3; each made current.
  model::TEtaz* Cesta(int odd = 7) {
    // The order from compartment down to storey matters: SetNovyPrvek makes the new element
    // current, and GetAktualni on that level is the way to the next one. Each key is given twice,
    // once to the set and once to the element's own property.
    Lhc.GetOddeleniMN()->SetNovyPrvek(std::to_string(odd));
    model::TOddeleni* o = Lhc.GetOddeleni();
    o->SetODD(odd);
    o->GetDilecMN()->SetNovyPrvek("b");
    o->GetDilecMN()->GetAktualni()->SetDIL("b");
    o->GetDilecMN()->GetAktualni()->GetPorostMN()->SetNovyPrvek("2");
    model::TPorost* p = o->GetDilecMN()->GetAktualni()->GetPorostMN()->GetAktualni();
    p->SetPOR("2");
    p->GetPorostniSkupinaMN()->SetNovyPrvek("1");
    p->GetPorostniSkupinaMN()->GetAktualni()->SetPSK("1");
    p->GetPorostniSkupinaMN()->GetAktualni()->GetEtazMN()->SetNovyPrvek("3");
    model::TEtaz* e = p->GetPorostniSkupinaMN()->GetAktualni()->GetEtazMN()->GetAktualni();
    e->SetETAZ("3");
    return e;
  }
  static model::TDrevina* Drevina(model::TEtaz& e, const std::string& zkr, int zast) {
    e.GetDrevinaMN()->SetNovyPrvekVzdy(zkr);
    // The new row is taken as the last one, so after a second species has been added this returns
    // index 1.
    auto* d = static_cast<model::TDrevina*>(e.GetDrevinaMN()->Get(e.GetDrevinaMN()->GetCount() - 1));
    d->SetDR_ZKR(zkr);
    d->SetPropertyIntByName("ZAST", zast);
    return d;
  }
  static model::TPoskozeni* Poskozeni(model::TDrevina& d, int druh, int rozsah) {
    d.GetPoskozeniMN()->SetNovyPrvekVzdy(std::to_string(druh));
    auto* p = static_cast<model::TPoskozeni*>(d.GetPoskozeniMN()->Get(d.GetPoskozeniMN()->GetCount() - 1));
    p->SetPOSKOZ_D(druh);
    p->SetPropertyIntByName("POSKOZ_R", rozsah);
    return p;
  }

  // Declared before View, so it is built first and outlives the view that points at it.
  model::TLHC Lhc;
  TLHCPrezCele View;
};

}  // namespace dozizi::rowview::test
