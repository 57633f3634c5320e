// model_testutil.cpp — the test classes of model_testutil.h.
#include "model_testutil.h"

#include <stdexcept>

#include "model/vlastnosti.h"

namespace dozizi::model::test {

// Supplies the test classes with property descriptions, registers them and fills sets with
// elements. Each ClassInfo builds its description on the first call and then returns the same
// object. SelhatPriCteni is shared by all elements and the fixture does not reset it, so a test
// that sets it must clear it again.
bool TTestPrvek::SelhatPriCteni = false;

std::string TTestPrvek::GetHodnota() const {
  if (SelhatPriCteni) throw std::runtime_error("hodnotu nelze přečíst");
  return FHodnota;
}

const framework::TMetaClass& TTestPrvek::ClassInfo() {
  using C = TTestPrvek;
  // Hodnota is read through the getter but written straight to the field, so the failure switch
  // affects reading only.
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TTestPrvek", "model_test")
                                                .String("Hodnota", &C::GetHodnota, &C::FHodnota)
                                                .Integer("Cislo", &C::FCislo, &C::FCislo)
                                                .Float("Real", &C::FReal, &C::FReal)
                                                .Build();
  return meta;
}

const framework::TMetaClass& TTestUroven::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TTestUroven>("TTestUroven", "model_test").Build();
  return meta;
}

void TTestUroven::VlastnostiMNCreate() {
  auto* mn = new TVlastnostiMN();
  SetVlastnostiMN(mn);
  AddElement(mn);
  // Real is not added here, which leaves it untracked.
  mn->SetNovyPrvek("Hodnota");
  mn->SetNovyPrvek("Cislo");
}

const framework::TMetaClass& TTestMN::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TTestMN>("TTestMN", "model_test").Build();
  return meta;
}

TTestMN::TTestMN() { FClass = &TTestPrvek::ClassInfo(); }

void RegisterTestClasses(framework::TRovezClasses& reg) {
  reg.Add<TTestPrvek>();
  reg.Add<TTestUroven>();
  reg.Add<TTestMN>();
}

TTestPrvek* Pridej(TLesniMnozina& mn, const std::string& klic, const std::string& hodnota, std::int32_t cislo) {
  auto* e = new TTestPrvek();
  // The name is set before the element joins the set; prefix "P" and key "1" give "P 1".
  e->SetName(mn.GetPredponaName() + " " + klic);
  e->FHodnota = hodnota;
  e->FCislo = cislo;
  mn.AddElement(e);
  return e;
}

}  // namespace dozizi::model::test
