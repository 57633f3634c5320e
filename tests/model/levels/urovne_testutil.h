// urovne_testutil.h — a fixture with the forest classes registered and the model switches at their
// start values, and small builders of a compartment tree.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"

namespace dozizi::model::test {

class TUrovneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    RegisterForestClasses(reg);
    ResetNastaveniModelu(true);
  }
  void TearDown() override {
    ResetNastaveniModelu(true);
    framework::FreePendingMessages();
    framework::FreeRegisteredClasses();
  }
};

// A child created through its set and keyed by its setter (as the store readers do).
inline TDilec* PridejDilec(TOddeleni& o, const std::string& dil) {
  o.GetDilecMN()->SetNovyPrvekVzdy(dil);
  auto* d = o.GetDilecMN()->GetAktualni();
  d->SetDIL(dil);
  return d;
}
inline TPorost* PridejPorost(TDilec& d, const std::string& por) {
  d.GetPorostMN()->SetNovyPrvekVzdy(por);
  auto* p = d.GetPorostMN()->GetAktualni();
  p->SetPOR(por);
  return p;
}
inline TPorostniSkupina* PridejSkupinu(TPorost& p, const std::string& psk) {
  auto* s = new TPorostniSkupina();
  p.GetPorostniSkupinaMN()->AddElement(s);
  s->SetPSK(psk);
  return s;
}
inline TEtaz* PridejEtaz(TPorostniSkupina& s, const std::string& etaz) {
  auto* e = new TEtaz();
  s.GetEtazMN()->AddElement(e);
  e->SetETAZ(etaz);
  return e;
}
inline TDrevina* PridejDrevinu(TEtaz& e, const std::string& zkr) {
  auto* d = new TDrevina();
  e.GetDrevinaMN()->AddElement(d);
  d->SetDR_ZKR(zkr);
  return d;
}

}  // namespace dozizi::model::test
