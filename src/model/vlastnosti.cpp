// vlastnosti.cpp — tracked-property rows and sets, grid column descriptions.
#include "model/vlastnosti.h"

namespace dozizi::model {

using framework::TMetaClass;

// --- TVlastnosti

const TMetaClass& TVlastnosti::ClassInfo() {
  using C = TVlastnosti;
  static const TMetaClass meta = framework::TClassBuilder<C>("TVlastnosti", "model")
                                     .Integer("barva_cis", &C::GetBarva_cis, nullptr).Stored(false)
                                     .Integer("UklBarva", &C::barva, &C::barva)
                                     .Build();
  return meta;
}

void TVlastnosti::SetName(const std::string& name) {
  if (name == FName) return;
  TOwnerEntity::SetName(name);
  OznamPrejmenovani(*this);
}

// --- TVlastnostiMN

const TMetaClass& TVlastnostiMN::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TVlastnostiMN>("TVlastnostiMN", "model").Build();
  return meta;
}

TVlastnostiMN::TVlastnostiMN() {
  FClass = &TVlastnosti::ClassInfo();
  FPredponaName = "VLAS";
}

TVlastnostiMN::~TVlastnostiMN() { FZivot.reset(); }

TVlastnosti* TVlastnostiMN::Radek(const std::string& properta) {
  SetJmenoAktualnihoPrvku(properta);
  return static_cast<TVlastnosti*>(FAktualniPrvek);
}

void TVlastnostiMN::dejVsechyBarvyBile() {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* row = dynamic_cast<TVlastnosti*>(Get(i))) row->barva = clInfoBk;
}

void TVlastnostiMN::dejVsechyBarvyBile(TVlastnostiMN* mn) {
  if (mn) mn->dejVsechyBarvyBile();
}

// --- TVlastnostiSloupcu

const TMetaClass& TVlastnostiSloupcu::ClassInfo() {
  static const TMetaClass meta =
      framework::TClassBuilder<TVlastnostiSloupcu>("TVlastnostiSloupcu", "model").Build();
  return meta;
}

void TVlastnostiSloupcu::SetName(const std::string& name) {
  if (name == FName) return;
  TOwnerEntity::SetName(name);
  OznamPrejmenovani(*this);
}

// --- TVlastnostiSloupcuMN

const TMetaClass& TVlastnostiSloupcuMN::ClassInfo() {
  static const TMetaClass meta =
      framework::TClassBuilder<TVlastnostiSloupcuMN>("TVlastnostiSloupcuMN", "model").Build();
  return meta;
}

TVlastnostiSloupcuMN::TVlastnostiSloupcuMN() {
  FClass = &TVlastnostiSloupcu::ClassInfo();
  FPredponaName = "SLOUP";
}

TVlastnostiSloupcuMN* TVlastnostiSloupcuMN::CreatePodle(const TMetaClass& cls) {
  auto* mn = new TVlastnostiSloupcuMN();
  // A temporary instance, as the class's registered constructor makes it (its properties are those
  // of the class; nothing of the instance is read).
  std::unique_ptr<framework::TPersistent> instance(cls.CanCreate() ? cls.Create() : nullptr);
  const auto& props = cls.Properties();
  const int from = framework::TEntity::ClassInfo().PropertyIndex("LastIndex") + 1;
  int grid = 0;
  for (int i = from; i < static_cast<int>(props.size()); ++i) {
    const std::string& name = props[i]->Name;
    mn->SetNovyPrvekVzdy(name);
    auto* s = static_cast<TVlastnostiSloupcu*>(mn->GetAktualniPrvek());
    TVlastnostiSloupcu::SetNadpis(s, name);
    TVlastnostiSloupcu::SetNazevProperty(s, name);
    TVlastnostiSloupcu::SetIndexVGridu(s, grid++);
    TVlastnostiSloupcu::SetIndexPropertyVElementu(s, i);
    TVlastnostiSloupcu::SetSirka(s, 80);
    TVlastnostiSloupcu::Setviditelny(s, true);
    if (s) s->PoziceTisku = TPoziceTisku::naLevo;
  }
  return mn;
}

TVlastnostiSloupcu* TVlastnostiSloupcuMN::Sloupec(int i) {
  if (i < 0 || i >= GetCount()) return nullptr;
  return dynamic_cast<TVlastnostiSloupcu*>(Get(i));
}

void TVlastnostiSloupcuMN::IndexujSe() {
  pocetViditelnychPolozek = 0;
  for (int i = 0; i < GetCount(); ++i) {
    TVlastnostiSloupcu* s = Sloupec(i);
    if (TVlastnostiSloupcu::viditelny(s)) {
      TVlastnostiSloupcu::SetIndexVGridu(s, pocetViditelnychPolozek++);
    } else {
      TVlastnostiSloupcu::SetIndexVGridu(s, -1);
    }
  }
}

}  // namespace dozizi::model
