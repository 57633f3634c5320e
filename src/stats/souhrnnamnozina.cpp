// souhrnnamnozina.cpp — the summary set frame: the walk, the values by name and the table writer.
#include "stats/souhrnnamnozina.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <variant>
#include <vector>

#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "model/levels/urovne.h"
#include "platform/db/fileswap.h"
#include "platform/db/keyfields.h"
#include "platform/db/recordlist.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::stats {

namespace fs = std::filesystem;
using framework::TElement;
using framework::TMetaClass;
using model::TSlotMN;

const TMetaClass& TSouhrnnaMnozina::ClassInfo() {
  static const TMetaClass meta = framework::TClassBuilder<TSouhrnnaMnozina>("TSouhrnnaMnozina", "stats").Build();
  return meta;
}

void UkazStav(const std::string& text) { ui::Ui().ShowStatus(text); }

namespace {

thread_local TOznaceniOddeleni* gOznaceni = nullptr;

template <class E>
void UkazOznaceniPrvku(E& e) {
  if (TOznaceniOddeleni* o = TOznaceniOddeleni::Zive()) UkazStav(o->Text(e));
  else UkazStav(e.GetCeleOznaceni());
}

}  // namespace

TOznaceniOddeleni::TOznaceniOddeleni() : FPredchozi(gOznaceni) { gOznaceni = this; }
TOznaceniOddeleni::~TOznaceniOddeleni() { gOznaceni = FPredchozi; }
TOznaceniOddeleni* TOznaceniOddeleni::Zive() { return gOznaceni; }

std::string UrovenPorostu(model::TPorost& porost, int k) {
  static const char* const kUrovne[] = {"ORG_UROVEN1", "ORG_UROVEN2", "ORG_UROVEN3"};
  const char* jmeno = kUrovne[k - 1];
  if (TOznaceniOddeleni* o = TOznaceniOddeleni::Zive())
    return o->UrovenPorostu(porost, k, [&] { return CtiText(porost, jmeno); });
  return CtiText(porost, jmeno);
}

double Plocha(model::TLesniSlozenyPrvek& prvek, double (*spocti)(model::TLesniSlozenyPrvek&)) {
  if (TOznaceniOddeleni* o = TOznaceniOddeleni::Zive()) return o->Plocha(prvek, spocti);
  return spocti(prvek);
}

namespace {

model::TPorostniSkupina* NajdiSkupinu(model::TEtaz& etaz) { return etaz.OwnerPorostniSkupina(); }
model::TPorost* NajdiPorost(model::TLesniPlosnyPrvek& prvek) { return prvek.OwnerPorost(); }

}  // namespace

model::TPorostniSkupina* SkupinaEtaze(model::TEtaz& etaz) {
  if (TOznaceniOddeleni* o = TOznaceniOddeleni::Zive()) return o->Skupina(etaz, NajdiSkupinu);
  return NajdiSkupinu(etaz);
}

model::TPorost* PorostPrvku(model::TLesniPlosnyPrvek& prvek) {
  if (TOznaceniOddeleni* o = TOznaceniOddeleni::Zive()) return o->Porost(prvek, NajdiPorost);
  return NajdiPorost(prvek);
}

void UkazOznaceni(model::TPorostniSkupina& psk) { UkazOznaceniPrvku(psk); }
void UkazOznaceni(model::TEtaz& et) { UkazOznaceniPrvku(et); }

void OdkladatDoDocasneSlozky(db::TRecordList& seznam) {
  std::error_code ec;
  const std::filesystem::path docasna = std::filesystem::temp_directory_path(ec);
  if (!ec) seznam.SpillTo(docasna);
}

// --- values by name

namespace {

const framework::TPropInfo* NajdiVlastnost(const TMetaClass& trida, std::string_view properta) {
  const framework::TPropInfo* p = trida.FindProperty(properta);
  return p && p->HasGetter() ? p : nullptr;
}

// The sets read the same few properties of the same few classes row after row: the property found for
// a class and a name is kept (the classes never change once built), by the class and the place of the
// name's text, and answered again while the name is the same.
const framework::TPropInfo* Vlastnost(framework::TPersistent& e, std::string_view properta) {
  struct TNalezena {
    const TMetaClass* Trida = nullptr;
    std::string Jmeno;
    const framework::TPropInfo* Vlastnost = nullptr;
  };
  thread_local std::array<TNalezena, 1024> nalezene;
  const TMetaClass& trida = e.GetClass();
  const std::size_t h = (reinterpret_cast<std::uintptr_t>(&trida) >> 4) * 31u +
                        (reinterpret_cast<std::uintptr_t>(properta.data()) >> 2) + properta.size();
  TNalezena& n = nalezene[h % nalezene.size()];
  if (n.Trida != &trida || n.Jmeno != properta) {
    n.Trida = &trida;
    n.Jmeno.assign(properta);
    n.Vlastnost = NajdiVlastnost(trida, properta);
  }
  return n.Vlastnost;
}

}  // namespace

std::int32_t CtiCele(framework::TPersistent& e, std::string_view properta) {
  return CtiCele(e, Vlastnost(e, properta));
}

namespace {

// Which of the storey sums TOznaceniOddeleni keeps the property is (its position), or −1: found once by
// the storey class's own properties, so that a property of another class or name is never one.
int SumaEtaze(const framework::TPropInfo* p) {
  static const std::array<const framework::TPropInfo*, TOznaceniOddeleni::kSumyEtaze> sumy = [] {
    const TMetaClass& etaz = model::TEtaz::ClassInfo();
    return std::array<const framework::TPropInfo*, TOznaceniOddeleni::kSumyEtaze>{
        etaz.FindProperty("Etaz_ZAS_CELK"), etaz.FindProperty("Etaz_ZAS_HA"), etaz.FindProperty("Etaz_TV"),
        etaz.FindProperty("Etaz_TO")};
  }();
  for (std::size_t k = 0; k < sumy.size(); ++k)
    if (sumy[k] == p) return static_cast<int>(k);
  return -1;
}

std::int32_t SpoctiCele(framework::TPersistent& e, const framework::TPropInfo* p);

}  // namespace

std::int32_t CtiCele(framework::TPersistent& e, const framework::TPropInfo* p) {
  if (!p) return 0;
  if (TOznaceniOddeleni* o = TOznaceniOddeleni::Zive()) {
    const int k = SumaEtaze(p);
    if (k >= 0 && typeid(e) == typeid(model::TEtaz))
      return o->SumaEtaze(static_cast<model::TEtaz&>(e), static_cast<std::size_t>(k), [&] { return SpoctiCele(e, p); });
  }
  return SpoctiCele(e, p);
}

namespace {

std::int32_t SpoctiCele(framework::TPersistent& e, const framework::TPropInfo* p) {
  switch (p->Kind) {
    case framework::TTypeKind::tkFloat: {
      const double v = p->GetFloat(e);
      return static_cast<std::int32_t>(v);
    }
    case framework::TTypeKind::tkUString:
    case framework::TTypeKind::tkString:
    case framework::TTypeKind::tkLString:
    case framework::TTypeKind::tkWString: {
      try {
        return static_cast<std::int32_t>(std::stol(p->GetStr(e)));
      } catch (const std::exception&) {
        return 0;
      }
    }
    default:
      return p->GetOrd ? static_cast<std::int32_t>(p->GetOrd(e)) : 0;
  }
}

}  // namespace

double CtiRealne(framework::TPersistent& e, std::string_view properta) {
  return CtiRealne(e, Vlastnost(e, properta));
}

double CtiRealne(framework::TPersistent& e, const framework::TPropInfo* p) {
  if (!p) return 0;
  if (p->GetFloat) return p->GetFloat(e);
  if (p->GetOrd) return static_cast<double>(p->GetOrd(e));
  return 0;
}

std::string CtiText(framework::TPersistent& e, std::string_view properta) {
  return CtiText(e, Vlastnost(e, properta));
}

const framework::TPropInfo* VlastnostKeCteni(framework::TPersistent& e, std::string_view properta) {
  return Vlastnost(e, properta);
}

std::string CtiText(framework::TPersistent& e, const framework::TPropInfo* p) {
  if (!p) return {};
  if (p->GetStr) return p->GetStr(e);
  return framework::GetPropTextByIndex(&e, p->Index);
}

// --- the walk

namespace {

model::TLesniMnozina* Sada(model::TLesniPrvek& e, TSlotMN slot) { return e.MnozinaKdyzJe(slot); }

}  // namespace

int PocetEtazi(model::TPorostniSkupina& psk) {
  model::TLesniMnozina* mn = Sada(psk, TSlotMN::Etaz);
  return mn ? mn->GetCount() : 0;
}

int PocetDrevin(model::TEtaz& et) {
  model::TLesniMnozina* mn = Sada(et, TSlotMN::Drevina);
  return mn ? mn->GetCount() : 0;
}

// --- adding

void TSouhrnnaMnozina::PripoctiOddeleni() {
  if (!FProvadetVypocet || !inputOddeleni) return;
  PredPripoctenim();
  FPripocitava = true;
  try {
    Pripocti(*inputOddeleni);
  } catch (...) {
    FPripocitava = false;
    PoPripocteni();
    throw;
  }
  FPripocitava = false;
  PoPripocteni();
}

// --- rows by key

void TSouhrnnaMnozina::NajdiNeboVytvorRadek(const std::string& klic) {
  ZaradNove();
  // The steps of SetNovyNeboAktualniPrvek and SetNovyPrvek: the row of the name made current (none:
  // nil current, its key kept as the old one), else a new row of the name appended.
  FJmenoRadku.assign(FPredponaName).append(1, ' ').append(klic);
  framework::TElement* e = FindElementName(FJmenoRadku);
  SetAktualniPrvek(e);
  if (e) return;
  e = NovyPrvekTridy();
  e->SetName(FJmenoRadku);
  AddElement(e);
  if (!PrvekJeVMnozine(e)) {
    delete e;   // refused (cannot happen for an element of the set's class)
    return;
  }
  if (FAktualniPrvek != e) SetAktualniPrvek(e);
}

void TSouhrnnaMnozina::NovyRadekVzdy(const std::string& klic) {
  // Appending names a row that does not begin with the prefix "prefix name" (a row named nothing
  // answers its class's name, and is renamed after it).
  if (klic.empty() || klic.starts_with(FPredponaName)) {
    ZaradNove();
    SetNovyPrvekVzdy(klic);
    return;
  }
  FJmenoRadku.assign(FPredponaName).append(1, ' ').append(klic);
  // A row of a compartment the set adds while it holds no element may wait outside it (design note 6).
  if (FJenNove && FPripocitava && FOdkladat && !FPodleCisla && (!FNove.empty() || GetCount() == 0)) {
    if (FNove.empty()) FAktualniPredNovymi = FAktualniPrvek;
    std::unique_ptr<framework::TElement> e(NovyPrvekTridy());
    e->SetName(FJmenoRadku);
    FAktualniPrvek = e.get();
    FNove.push_back(std::move(e));
    return;
  }
  ZaradNove();
  SetNovyPrvekVzdy(FJmenoRadku);
}

void TSouhrnnaMnozina::ZaradNove() {
  if (FNove.empty()) return;
  // The steps of SetNovyPrvekVzdy after the row was made and named, from the current row before them.
  std::vector<std::unique_ptr<framework::TElement>> nove = std::move(FNove);
  FNove.clear();
  FAktualniPrvek = FAktualniPredNovymi;
  FAktualniPredNovymi = nullptr;
  for (std::unique_ptr<framework::TElement>& e : nove) {
    SetAktualniPrvek(e.get());
    AddElement(e.get());
    if (PrvekJeVMnozine(e.get())) {
      (void)e.release();
    } else {
      FAktualniPrvek = nullptr;   // refused (cannot happen for an element of the set's class)
    }
  }
}

bool TSouhrnnaMnozina::OdlozNove() {
  if (FNove.empty() || !FOdkladat || FPodleCisla || GetCount() != 0) return false;
  for (const std::unique_ptr<framework::TElement>& e : FNove) {
    if (!LzeOdlozit(*e, 0)) {
      // As a row in the set that the records cannot keep.
      ZaradNove();
      PrestanOdkladat();
      return true;
    }
  }
  long long aktualni = -1;
  for (std::size_t i = 0; i < FNove.size(); ++i)
    if (FNove[i].get() == FAktualniPrvek) aktualni = static_cast<long long>(i);
  if (FAktualniPrvek && aktualni < 0) return false;   // the set's own way decides
  // As PoPripocteni with the rows in the set: the records in order, the current one by its position,
  // and the key before it as appending the last row left it.
  const std::size_t pred = FRadky ? FRadky->size() : 0;
  for (const std::unique_ptr<framework::TElement>& e : FNove) Odloz(*e);
  ZapomenCteni();
  FAktualniRadek = aktualni < 0 ? -1 : static_cast<long long>(pred) + aktualni;
  const std::string stary = KlicZeJmena(FNove.back()->GetName());
  FAktualniPrvek = nullptr;
  FAktualniPredNovymi = nullptr;
  FNove.clear();
  model::TLesniMnozina::FreeAll();
  SetJmenoStarehoPrvku(stary);
  SetElementsOnDemand(FRadky && !FRadky->empty());
  return true;
}

// --- rows kept as records (design note 5)

TSouhrnnaMnozina::~TSouhrnnaMnozina() = default;

void TSouhrnnaMnozina::FreeAll() {
  FNove.clear();
  FAktualniPredNovymi = nullptr;
  FCislaOddeleni.clear();
  FKZapisu.reset();
  FPoradi.clear();
  ZapomenCteni();
  if (FRadky) FRadky->clear();
  SetElementsOnDemand(false);
  FOdkladat = FChceOdkladat && !FNelzeOdlozit;
  FAktualniRadek = -1;
  model::TLesniMnozina::FreeAll();
}

bool TSouhrnnaMnozina::LzeOdlozit(framework::TElement& radek, int vlastniku) {
  if (!FClass || &radek.GetClass() != FClass) return false;
  // A row of the class the pattern row was made of is a forest element as the pattern is.
  auto* prvek = FVzor ? static_cast<model::TObecnyLesniPrvek*>(&radek) : dynamic_cast<model::TObecnyLesniPrvek*>(&radek);
  if (!prvek || !radek.NoElements() || radek.GetOwnersCount() != vlastniku || prvek->GetVlastnostiMN()) return false;
  if (!FVzor) {
    // The values below the forest element that a record keeps: every property with a value and a
    // setter; one that can be written but not read back ends the records.
    FVzor.reset(dynamic_cast<model::TObecnyLesniPrvek*>(static_cast<framework::TElement*>(FClass->Create())));
    if (!FVzor) return false;
    const auto& props = FClass->Properties();
    for (std::size_t i = static_cast<std::size_t>(model::TObecnyLesniPrvek::ClassInfo().PropCount()); i < props.size(); ++i) {
      const framework::TPropInfo* p = props[i];
      if ((p->GetOrd && p->SetOrd) || (p->GetFloat && p->SetFloat) || (p->GetStr && p->SetStr)) FVlastnosti.push_back(p);
      else if (p->HasSetter()) return false;
    }
  }
  // What a row holds besides those values is as a new row has it.
  return prvek->historie == FVzor->historie && prvek->GetPuvodni_oznaceni() == FVzor->GetPuvodni_oznaceni() &&
         prvek->GetRId() == FVzor->GetRId() && prvek->GetVazba() == FVzor->GetVazba() &&
         prvek->GetBylEditovan() == FVzor->GetBylEditovan() && prvek->GetSelekt() == FVzor->GetSelekt() &&
         prvek->GetFFTypDatLHP() == FVzor->GetFFTypDatLHP();
}

void TSouhrnnaMnozina::Odloz(framework::TElement& radek) {
  if (!FRadky) {
    FRadky = std::make_unique<db::TRecordList>();
    OdkladatDoDocasneSlozky(*FRadky);
  }
  db::TRecordList& radky = *FRadky;
  radky.BeginRecord();
  radky.AppendText(radek.GetName());
  for (const framework::TPropInfo* p : FVlastnosti) {
    if (p->GetOrd && p->SetOrd) radky.AppendInt(p->GetOrd(radek));
    else if (p->GetFloat && p->SetFloat) radky.AppendFloat(p->GetFloat(radek));
    else radky.AppendText(p->GetStr(radek));
  }
  radky.EndRecord();
}

void TSouhrnnaMnozina::Nacti(std::size_t r, framework::TElement& e) {
  db::TRecord& z = FZaznam;
  FRadky->Get(r, z);
  e.SetName(std::get<std::string>(z[0]));
  for (std::size_t k = 0; k < FVlastnosti.size(); ++k) {
    const framework::TPropInfo* p = FVlastnosti[k];
    const db::TValue& v = z[k + 1];
    if (p->GetOrd && p->SetOrd) p->SetOrd(e, std::get<std::int64_t>(v));
    else if (p->GetFloat && p->SetFloat) p->SetFloat(e, std::get<double>(v));
    else p->SetStr(e, std::get<std::string>(v));
  }
  PoNacteni(r, e);
}

framework::TElement* TSouhrnnaMnozina::Obnov(std::size_t r) {
  std::unique_ptr<framework::TElement> e(NovyPrvekTridy());
  Nacti(r, *e);
  return e.release();
}

void TSouhrnnaMnozina::OdkladatRadky() {
  FChceOdkladat = true;
  FOdkladat = !FNelzeOdlozit;
}

void TSouhrnnaMnozina::OdkladatRadkyPodleCisla() {
  FPodleCisla = true;
  OdkladatRadky();
}

void TSouhrnnaMnozina::PredPripoctenim() {
  if (FPodleCisla && inputOddeleni) {
    // A number added before finds the rows of that compartment: the set makes its rows first.
    const std::int32_t cislo = inputOddeleni->GetODD();
    if (!JenSveRadky(cislo) || FCislaOddeleni.count(cislo)) (void)GetCount();
  }
  // The set holds no element while its rows are records: the compartment's rows are added to it.
  if (ElementsOnDemand()) SetElementsOnDemand(false);
}

void TSouhrnnaMnozina::PoPripocteni() {
  if (!FNove.empty() && OdlozNove()) return;
  ZaradNove();
  if (FPodleCisla && inputOddeleni) {
    // Every row of the compartment must be its own, or a later one could find it.
    const std::int32_t cislo = inputOddeleni->GetODD();
    FCislaOddeleni.insert(cislo);
    for (int i = 0; FOdkladat && i < GetCount(); ++i) {
      if (!JenSveRadky(cislo) || !RadekOddeleni(Get(i)->GetName(), cislo)) {
        PrestanOdkladat();
        break;
      }
    }
  }
  if (!FOdkladat) return;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    if (!LzeOdlozit(*Get(i))) {
      PrestanOdkladat();
      return;
    }
  }
  // The current row by its position among all the records: the set makes it current again.
  const std::size_t pred = FRadky ? FRadky->size() : 0;
  const int aktualni = FAktualniPrvek ? IndexOf(FAktualniPrvek) : -1;
  if (FAktualniPrvek && aktualni < 0) {   // a current element outside the set: left as it is
    PrestanOdkladat();
    return;
  }
  for (int i = 0; i < n; ++i) Odloz(*Get(i));
  ZapomenCteni();
  if (n > 0) FAktualniRadek = aktualni < 0 ? -1 : static_cast<long long>(pred) + aktualni;
  const std::string stary = GetJmenoStarehoPrvku();
  model::TLesniMnozina::FreeAll();
  SetJmenoStarehoPrvku(stary);
  SetElementsOnDemand(FRadky && !FRadky->empty());
}

void TSouhrnnaMnozina::PrestanOdkladat() {
  FOdkladat = false;
  FNelzeOdlozit = true;
  if (!FRadky || FRadky->empty()) return;
  std::vector<framework::TElement*> nove;
  for (int i = 0; i < GetCount(); ++i) nove.push_back(Get(i));
  for (int i = GetCount() - 1; i >= 0; --i) RemoveElementIndex(i);
  SetElementsOnDemand(true);
  (void)GetCount();   // the rows kept so far, made again
  for (framework::TElement* e : nove) {
    SetAktualniPrvek(e);
    AddElement(e);
  }
}

void TSouhrnnaMnozina::MakeElements() {
  FOdkladat = false;
  FKZapisu.reset();
  ZapomenCteni();
  if (!FRadky) return;
  const std::string stary = GetJmenoStarehoPrvku();
  framework::TElement* aktualni = nullptr;
  for (std::size_t p = 0; p < FRadky->size(); ++p) {
    const std::size_t r = Zaznam(p);
    framework::TElement* e = Obnov(r);
    SetAktualniPrvek(e);
    AddElement(e);
    PoObnoveni(r, *e);
    if (static_cast<long long>(r) == FAktualniRadek) aktualni = e;
  }
  FRadky->clear();
  FPoradi.clear();
  // The current row and the key before it as the last compartment (or the sort) left them.
  FAktualniPrvek = aktualni;
  SetJmenoStarehoPrvku(stary);
  FAktualniRadek = -1;
}

bool TSouhrnnaMnozina::PrevezmiZaznamy(TSouhrnnaMnozina& zdroj, const std::vector<int>& pozice) {
  if (!zdroj.FRadky || !zdroj.FVzor || pozice.empty() || FClass != zdroj.FClass || FRadky || GetCount() > 0) return false;
  FRadky = std::make_unique<db::TRecordList>();
  OdkladatDoDocasneSlozky(*FRadky);
  for (const int p : pozice) FRadky->AppendFrom(*zdroj.FRadky, zdroj.Zaznam(static_cast<std::size_t>(p)));
  FVlastnosti = zdroj.FVlastnosti;
  FVzor.reset(dynamic_cast<model::TObecnyLesniPrvek*>(static_cast<framework::TElement*>(FClass->Create())));
  FPoradi.clear();
  ZapomenCteni();
  FAktualniRadek = -1;
  SetElementsOnDemand(true);
  return true;
}

int TSouhrnnaMnozina::PoleTextuZaznamu(std::string_view properta) const {
  if (!FRadky || !FClass) return -1;
  const framework::TPropInfo* hledana = FClass->FindProperty(properta);
  for (std::size_t k = 0; hledana && k < FVlastnosti.size(); ++k) {
    const framework::TPropInfo* p = FVlastnosti[k];
    if (p != hledana) continue;
    // Odloz keeps as text what it reads neither as a whole number nor as a real one.
    if ((p->GetOrd && p->SetOrd) || (p->GetFloat && p->SetFloat)) return -1;
    return static_cast<int>(k + 1);   // after the row's name
  }
  return -1;
}

int TSouhrnnaMnozina::PocetRadkuKZapisu() {
  if (ElementsOnDemand() && FRadky) return static_cast<int>(FRadky->size());
  return GetCount();
}

framework::TElement* TSouhrnnaMnozina::RadekKZapisu(int i) {
  if (!ElementsOnDemand() || !FRadky) return Get(i);
  // One element outside the set takes each record in turn: every value a record keeps is written,
  // and the rest is as a new row has it.
  if (!FKZapisu) FKZapisu.reset(NovyPrvekTridy());
  Nacti(Zaznam(static_cast<std::size_t>(i)), *FKZapisu);
  return FKZapisu.get();
}

// --- reading the rows without making them

void TSouhrnnaMnozina::ZapomenCteni() {
  for (TCteny& c : FCtene) c.Pozice = -1;
}

int TSouhrnnaMnozina::PocetRadku() {
  if (ElementsOnDemand() && FRadky) return static_cast<int>(FRadky->size());   // the set holds no element
  return GetCount();
}

framework::TElement& TSouhrnnaMnozina::RadekKCteni(int i) {
  if (!ElementsOnDemand() || !FRadky) return *Get(i);
  TCteny& c = FCtene[static_cast<std::size_t>(i) % std::size(FCtene)];
  if (c.Pozice != i) {
    if (!c.Prvek) c.Prvek.reset(NovyPrvekTridy());
    Nacti(Zaznam(static_cast<std::size_t>(i)), *c.Prvek);
    c.Pozice = i;
  }
  return *c.Prvek;
}

std::unique_ptr<framework::TElement> TSouhrnnaMnozina::NovyRadekZeZaznamu(int i) {
  if (!ElementsOnDemand() || !FRadky) return nullptr;
  std::unique_ptr<framework::TElement> e(NovyPrvekTridy());
  Nacti(Zaznam(static_cast<std::size_t>(i)), *e);
  return e;
}

void TSouhrnnaMnozina::UvolniCteneZaznamy() {
  if (FRadky) FRadky->ReleaseReadBack();
}

void TSouhrnnaMnozina::SetridRadkyPodle(const std::string& properta, bool vzestupne) {
  // Elements, or a property the rows lack (whose message the sort of the elements shows): those sort.
  if (!ElementsOnDemand() || !FRadky || FRadky->empty() || !FVzor || !FVzor->HasPropertyByName(properta)) {
    setridPodlePropertyString(properta, vzestupne);
    return;
  }
  const std::size_t n = FRadky->size();
  std::unique_ptr<framework::TElement> e(NovyPrvekTridy());
  // The values one after another in one text.
  std::string hodnoty;
  std::vector<std::size_t> konce;
  konce.reserve(n);
  // Every row is of the set's class: the property is found once.
  const int vlastnost = framework::GetPropIndex(e.get(), properta);
  for (std::size_t p = 0; p < n; ++p) {
    Nacti(Zaznam(p), *e);
    const std::string h = vlastnost < 0 ? std::string() : framework::GetPropTextByIndex(e.get(), vlastnost);
    if (p == 0) hodnoty.reserve(n * (h.size() + 1));
    hodnoty += h;
    konce.push_back(hodnoty.size());
  }
  const std::vector<int> poradi = model::PoradiPodleTextu(hodnoty, konce);
  std::vector<std::uint32_t> zaznamy(n);
  // Descending, the elements go back from the last of the order to the first.
  for (std::size_t p = 0; p < n; ++p)
    zaznamy[vzestupne ? p : n - 1 - p] = static_cast<std::uint32_t>(Zaznam(static_cast<std::size_t>(poradi[p])));
  FPoradi = std::move(zaznamy);
  ZapomenCteni();
  // The elements put back in order leave the last one current, the key before it its own.
  FAktualniRadek = static_cast<long long>(FPoradi.back());
  Nacti(FPoradi.back(), *e);
  SetJmenoStarehoPrvku(KlicZeJmena(e->GetName()));
}


// --- writing the table

db::TDataSet& TZapisTabulky::NovyZaznam(const std::string& jmeno) {
  UkazStav("Vkládám " + jmeno);
  FTabulka.Insert();   // stores the record inserted before it
  ++FPocet;
  return FTabulka;
}

void TZapisTabulky::VlozRadek(TElement& radek) {
  db::TDataSet& t = NovyZaznam(radek.GetName());
  FSloupce.resize(FPopis.Pole.size());
  const TMetaClass& trida = radek.GetClass();
  for (std::size_t i = 0; i < FPopis.Pole.size(); ++i) {
    const TPoleTabulky& p = FPopis.Pole[i];
    if (p.Properta.empty()) continue;
    TSloupec& s = FSloupce[i];
    if (!s.Pole) s.Pole = &t.FieldByName(p.Jmeno);
    if (s.Trida != &trida) {
      s.Trida = &trida;
      s.Vlastnost = Vlastnost(radek, p.Properta);
    }
    db::TField& f = *s.Pole;
    switch (p.Typ) {
      case TTypPole::Text:
        f.SetAsString(CtiText(radek, s.Vlastnost));
        break;
      case TTypPole::Cele:
        f.SetAsInteger(CtiCele(radek, s.Vlastnost));
        break;
      case TTypPole::Realne:
        f.SetAsFloat(CtiRealne(radek, s.Vlastnost));
        break;
    }
  }
}

void TSouhrnnaMnozina::VlozRadky(TZapisTabulky& zapis) {
  const int n = PocetRadkuKZapisu();
  for (int i = 0; i < n; ++i) {
    TElement* radek = RadekKZapisu(i);
    if (radek && ZapsatRadek(*radek)) zapis.VlozRadek(*radek);
  }
}

namespace {

db::TFieldDef DefinicePole(const TPoleTabulky& p) {
  db::TFieldDef d;
  d.Name = p.Jmeno;
  switch (p.Typ) {
    case TTypPole::Text:
      d.Type = db::TFieldType::Alpha;
      d.Size = p.Velikost;
      break;
    case TTypPole::Cele:
      d.Type = db::TFieldType::Long;
      break;
    case TTypPole::Realne:
      d.Type = db::TFieldType::Number;
      break;
  }
  return d;
}

std::string MalymiPismeny(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The private folder the new table is built in (design note 3); removed with everything in it. Its
// files go unsynced: nobody reads them there, and the swap that puts them in place syncs each of them
// before its commit record.
class TDocasnaSlozka {
 public:
  explicit TDocasnaSlozka(const fs::path& cil) : FCesta(db::UniqueTempSibling(cil, ".dir")), FBezSynchronizace(FCesta) {
    fs::create_directory(FCesta);
  }
  ~TDocasnaSlozka() {
    std::error_code ec;
    fs::remove_all(FCesta, ec);
  }
  TDocasnaSlozka(const TDocasnaSlozka&) = delete;
  TDocasnaSlozka& operator=(const TDocasnaSlozka&) = delete;
  const fs::path& Cesta() const { return FCesta; }

 private:
  fs::path FCesta;
  sys::TUnsyncedFolder FBezSynchronizace;
};

// Puts the files of the table built in `slozka` in place of the target's files in one swap; the
// target's companions that the new table lacks (an index, memos) go.
void NahradTabulku(const fs::path& slozka, const fs::path& cil) {
  db::TFileSwap swap(cil);
  std::vector<std::pair<fs::path, fs::path>> presuny;
  std::vector<std::string> nove;   // names of the new files
  for (const fs::directory_entry& e : fs::directory_iterator(slozka)) {
    if (!e.is_regular_file()) continue;
    const std::string jmeno = e.path().filename().string();
    if (jmeno.ends_with(".lck")) continue;
    const fs::path tmp = swap.Add(cil.parent_path() / jmeno, e.path().extension().string());
    presuny.emplace_back(e.path(), tmp);
    nove.push_back(jmeno);
  }
  const std::string kmen = MalymiPismeny(cil.stem().string());
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(cil.parent_path(), ec)) {
    if (!e.is_regular_file()) continue;
    const std::string pripona = MalymiPismeny(e.path().extension().string());
    if (MalymiPismeny(e.path().stem().string()) != kmen) continue;
    if (pripona != ".db" && pripona != ".px" && pripona != ".mb") continue;
    // A companion the new table does not have, or one of its files under other letter case.
    const std::string jmeno = e.path().filename().string();
    bool nahrazen = false;
    for (const std::string& n : nove) nahrazen |= n == jmeno;
    if (!nahrazen) swap.Delete(e.path());
  }
  for (const auto& [z, na] : presuny) fs::rename(z, na);
  swap.Commit();
}

}  // namespace

void TSouhrnnaMnozina::DoTabulky(db::TTable& Tb) {
  if (!FProvadetVypocet) return;
  const TPopisTabulky& popis = PopisTabulky();
  UkazStav(popis.TextVytvoreni);
  PredZapisem();

  const fs::path cil = Tb.FilePath();
  TDocasnaSlozka slozka(cil);
  {
    db::TTable t(Tb.Session());
    t.SetTableName((slozka.Cesta() / cil.filename()).string());
    for (const TPoleTabulky& p : popis.Pole) t.FieldDefs.push_back(DefinicePole(p));
    // A key of the leading fields is made with the table, which is then written once less.
    const int klic = popis.Index.empty() ? 0 : db::LeadingKeyFields(t.FieldDefs, popis.Index);
    t.PrimaryKeyFields = klic;
    t.CreateTable();
    t.Exclusive = true;
    t.Open();
    if (!popis.Index.empty()) {
      if (!popis.TextIndexu.empty()) UkazStav(popis.TextIndexu);   // some sets add their index silently
      if (klic == 0) t.AddPrimaryIndex(popis.Index);   // the table says what is wrong with such an index
    } else if (popis.TextIndexuBezIndexu) {
      UkazStav(popis.TextIndexu);
    }
    UkazStav(popis.TextOtevreni);
    TZapisTabulky zapis(t, popis);
    VlozRadky(zapis);
    // The records read for the table wait for the reports: what was read of them leaves memory.
    if (FRadky) FRadky->ReleaseReadBack();
    UkazStav(popis.TextPredZavrenim);
    if (zapis.Pocet() > 0) t.Post();
    t.Close();
  }
  NahradTabulku(slozka.Cesta(), cil);
  UkazStav(popis.TextPoZavreni);
}

}  // namespace dozizi::stats
