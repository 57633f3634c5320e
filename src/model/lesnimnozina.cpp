// lesnimnozina.cpp — the typed set: adding, the key index, creating by key, the current element,
// counting, values over the set and multi-value texts.
#include "model/lesnimnozina.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "common/keditnumbers.h"
#include "common/texthelpers.h"
#include "framework/propaccess.h"
#include "model/sdileni.h"
#include "model/vlastnosti.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using framework::TElement;
using framework::TMetaClass;

namespace {

// Element classes of the model report renames to their sets (lesnimnozina.h, design note 1).
bool HlasiPrejmenovani(const TElement* e) {
  // A forest element by its class record first (a member is added for every row read): the record
  // names the class's bases, so it answers yes only where the cast would.
  if (e != nullptr && e->InheritsFrom(TObecnyLesniPrvek::ClassInfo())) return true;
  return dynamic_cast<const TObecnyLesniPrvek*>(e) || dynamic_cast<const TVlastnosti*>(e) ||
         dynamic_cast<const TVlastnostiSloupcu*>(e);
}

// Names a set without its index by name compares in look-ups before it makes the index: a set that is
// searched more than that is searched through the index from then on (design note 1).
constexpr int kPorovnaniBezIndexu = 32;

// A member's name as GetName answers it, without a copy where the element keeps it as it is.
std::string_view JmenoClena(const TElement& e, std::string& kopie) {
  if (const std::string* vlastni = e.NameRef()) return *vlastni;
  kopie = e.GetName();
  return kopie;
}

// A number text in the user's format; anything else is a conversion error.
double NaCisloVeFormatu(const std::string& text) {
  if (auto v = sys::ParseDecimal(text, sys::DecimalSeparator())) return *v;
  throw std::invalid_argument("'" + text + "' is not a valid floating point value");
}

}  // namespace

const TMetaClass& TLesniMnozina::ClassInfo() {
  using C = TLesniMnozina;
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TLesniMnozina", "model")
          .Integer("PoradiAktualnihoPrvku", &C::GetPoradiAktualnihoPrvku, nullptr).Stored(false)
          .String("JmenoAktualnihoPrvku", &C::GetJmenoAktualnihoPrvku, &C::SetJmenoAktualnihoPrvku)
          .String("JmenoStarehoPrvku", &C::FJmenoStarehoPrvku, &C::FJmenoStarehoPrvku)
          // A link to an element outside the set would come back from a model file as an orphan.
          .Object<TElement>("AktualniPrvek", &C::GetAktualniPrvek, &C::SetAktualniPrvek)
          .StoredIf(&C::AktualniPrvekJeVMnozine)
          .Object<TElement>("AktualniPrvekVzdy", &C::GetAktualniPrvekVzdy, nullptr).Stored(false)
          .Object<TElement>("AktualniPrvekVzdyN", &C::GetAktualniPrvekVzdyN, nullptr).Stored(false)
          .Object<TElement>("AktualniPrvekKdyzJe", &C::GetAktualniPrvekKdyzJe, nullptr).Stored(false)
          .String("NovyPrvek", nullptr, &C::SetNovyPrvek).Stored(false)
          .String("NovyPrvekVzdy", nullptr, &C::SetNovyPrvekVzdy).Stored(false)
          .String("NovyNeboAktualniPrvek", nullptr, &C::SetNovyNeboAktualniPrvek).Stored(false)
          .Integer("PocetPrvku", &C::GetPocetPrvku, nullptr).Stored(false)
          .Boolean("NechavatJenJedenPrvek", &C::FNechavatJenJedenPrvek, &C::FNechavatJenJedenPrvek)
          .String("PredponaName", &C::FPredponaName, &C::FPredponaName)
          .String("AdresaVelmu", &C::FAdresaVelmu, &C::FAdresaVelmu)
          .Boolean("KontrolovatSdileni", &C::FKontrolovatSdileni, &C::FKontrolovatSdileni)
          .Boolean("PouzeCteni", &C::FPouzeCteni, &C::SetPouzeCteni)
          .Build();
  return meta;
}

TLesniMnozina::TLesniMnozina() { historie = "h"; }

TLesniMnozina::~TLesniMnozina() {
  delete fPrazdny;
  fPrazdny = nullptr;
  FreeAll();   // while the index still exists
}

// --- the key index

std::string KlicJmena(std::string_view jmeno) { return sys::IsAscii(jmeno) ? sys::UpperAscii(jmeno) : sys::Upper(jmeno); }

const std::string* TLesniMnozina::PridejKlic(std::string&& klic, TElement* e) {
  auto [it, inserted] = FPodleJmena.try_emplace(std::move(klic));
  if (inserted || !it->second.Prvni) it->second.Prvni = e;
  else it->second.Dalsi.push_back(e);
  return &it->first;
}

void TLesniMnozina::OdeberKlic(const std::string* klic, TElement* e) {
  auto it = FPodleJmena.find(*klic);
  if (it == FPodleJmena.end()) return;
  TSeJmenem& s = it->second;
  if (s.Prvni == e) {
    if (s.Dalsi.empty()) {
      FPodleJmena.erase(it);
      return;
    }
    s.Prvni = s.Dalsi.back();
    s.Dalsi.pop_back();
  } else {
    s.Dalsi.erase(std::remove(s.Dalsi.begin(), s.Dalsi.end(), e), s.Dalsi.end());
  }
}

TLesniMnozina::TClen* TLesniMnozina::TClenove::Najdi(const TElement* e) {
  if (FVMape) {
    auto it = FMapa.find(e);
    return it == FMapa.end() ? nullptr : &it->second;
  }
  for (auto& [prvek, clen] : FPar)
    if (prvek == e) return &clen;
  return nullptr;
}

bool TLesniMnozina::TClenove::Obsahuje(const TElement* e) const {
  if (FVMape) return FMapa.count(e) > 0;
  for (const auto& par : FPar)
    if (par.first == e) return true;
  return false;
}

std::pair<TLesniMnozina::TClen*, bool> TLesniMnozina::TClenove::Pridej(const TElement* e) {
  if (TClen* c = Najdi(e)) return {c, false};
  if (!FVMape && FPar.size() >= kPar) DoMapy();
  if (FVMape) return {&FMapa.try_emplace(e).first->second, true};
  // Room for the few members most sets hold; a set that grows past them grows its list once more.
  if (FPar.capacity() == 0) FPar.reserve(kPar / 2);
  FPar.emplace_back(e, TClen{});
  return {&FPar.back().second, true};
}

void TLesniMnozina::TClenove::Odeber(const TElement* e) {
  if (FVMape) {
    FMapa.erase(e);
    return;
  }
  for (std::size_t i = 0; i < FPar.size(); ++i) {
    if (FPar[i].first != e) continue;
    FPar[i] = FPar.back();
    FPar.pop_back();
    return;
  }
}

void TLesniMnozina::TClenove::Rezervuj(std::size_t pocet) {
  if (pocet <= kPar) return;
  if (!FVMape) DoMapy();
  FMapa.reserve(pocet);
}

void TLesniMnozina::TClenove::Vycisti() {
  FPar.clear();
  FMapa.clear();
  FVMape = false;
}

void TLesniMnozina::TClenove::DoMapy() {
  FMapa.reserve(FPar.size() * 2);
  for (const auto& [prvek, clen] : FPar) FMapa.emplace(prvek, clen);
  FPar.clear();
  FVMape = true;
}

void TLesniMnozina::Rezervuj(int pocet) {
  if (pocet <= 0) return;
  FClenove.Rezervuj(static_cast<std::size_t>(pocet));
  if (!FClenove.VMape()) return;   // a few members: no index by name
  FPodleJmena.reserve(static_cast<std::size_t>(pocet));
  if (!FIndexJmen) PostavIndexJmen();
}

void TLesniMnozina::PostavIndexJmen() {
  FIndexJmen = true;
  if (!FElements) return;
  std::string kopie;
  for (TElement* e : FElements->Items()) {
    if (!e) continue;
    TClen* clen = FClenove.Najdi(e);
    if (!clen || clen->Klic) continue;   // not a member, or indexed at its first place already
    clen->Klic = PridejKlic(KlicJmena(JmenoClena(*e, kopie)), e);
  }
}

void TLesniMnozina::Zaindexuj(TElement* e) {
  auto [clen, novy] = FClenove.Pridej(e);
  ++clen->Pocet;
  if (!novy) return;
  if (!HlasiPrejmenovani(e)) ++FNehlasiPrejmenovani;
  if (FIndexJmen) {
    std::string kopie;
    clen->Klic = PridejKlic(KlicJmena(JmenoClena(*e, kopie)), e);
  } else if (FClenove.VMape()) {
    PostavIndexJmen();   // the set has grown past a few members (e among them)
  }
}

void TLesniMnozina::Odindexuj(TElement* e) {
  TClen* clen = FClenove.Najdi(e);
  if (!clen) return;
  if (--clen->Pocet > 0) return;
  if (clen->Klic) OdeberKlic(clen->Klic, e);
  FClenove.Odeber(e);
  if (!HlasiPrejmenovani(e)) --FNehlasiPrejmenovani;
}

void TLesniMnozina::PrvekOdesel(TElement* e) {
  Odindexuj(e);
  if (e == FAktualniPrvek && !FClenove.Obsahuje(e)) FAktualniPrvek = nullptr;
}

void TLesniMnozina::Preindexuj(TElement* e) {
  if (!FIndexJmen) return;   // a look-up reads the names as they are
  TClen* clen = FClenove.Najdi(e);
  if (!clen || !clen->Klic) return;
  std::string kopie;
  std::string klic = KlicJmena(JmenoClena(*e, kopie));
  if (klic == *clen->Klic) return;
  // Alone under its old key, the element's entry moves to the new key as it is; under a new key that
  // other members hold already, it joins them after them, as when it is indexed anew.
  auto stary = FPodleJmena.find(*clen->Klic);
  if (stary != FPodleJmena.end() && stary->second.Prvni == e && stary->second.Dalsi.empty()) {
    auto uzel = FPodleJmena.extract(stary);
    uzel.key() = std::move(klic);
    auto vlozen = FPodleJmena.insert(std::move(uzel));
    if (vlozen.inserted) {
      clen->Klic = &vlozen.position->first;
      return;
    }
    clen->Klic = PridejKlic(std::string(vlozen.position->first), e);
    return;
  }
  OdeberKlic(clen->Klic, e);
  clen->Klic = PridejKlic(std::move(klic), e);
}

void OznamPrejmenovani(TElement& e) {
  const int n = e.GetOwnersCount();
  for (int i = 0; i < n; ++i) {
    // A set by its class record (the record names the class's bases, so it answers yes only where the
    // cast would).
    framework::TEntity* drzitel = e.GetOwnerEntity(i);
    if (drzitel && drzitel->InheritsFrom(TLesniMnozina::ClassInfo())) static_cast<TLesniMnozina*>(drzitel)->Preindexuj(&e);
  }
}

std::optional<std::string> KlicJinakZapsany(TLesniMnozina& mn, const std::string& klic, common::TUrovenKlice uroven) {
  // An element is named by the set's prefix and its key ("POR 1").
  const std::string hledany = common::KlicOznaceni(uroven, klic);
  const std::string predpona = mn.GetPredponaName().empty() ? std::string() : mn.GetPredponaName() + " ";
  for (int i = 0; i < mn.GetCount(); ++i) {
    TElement* e = mn.Get(i);
    if (!e) continue;
    const std::string jmeno = e->GetName();
    std::string jehoKlic = jmeno.starts_with(predpona) ? jmeno.substr(predpona.size()) : jmeno;
    if (jehoKlic != klic && common::KlicOznaceni(uroven, jehoKlic) == hledany) {
      mn.SetJmenoAktualnihoPrvku(jehoKlic);
      return jehoKlic;
    }
  }
  return std::nullopt;
}

TElement* TLesniMnozina::FindElementName(const std::string& name) {
  MakeElementsIfDue();   // the key index covers made elements only
  if (FNehlasiPrejmenovani > 0) return TObecnyLesniPrvek::FindElementName(name);
  if (!FIndexJmen) {
    if (FPorovnanoBezIndexu < kPorovnaniBezIndexu) {
      FPorovnanoBezIndexu += FElements ? FElements->Count() : 0;
      return NajdiPodleKliceVPoradi(name);
    }
    PostavIndexJmen();
  }
  // Keys are upper-cased: an ASCII name is found as it is (the map folds ASCII case), any other one by
  // its key.
  auto named = sys::IsAscii(name) ? FPodleJmena.find(std::string_view(name)) : FPodleJmena.find(KlicJmena(name));
  if (named == FPodleJmena.end()) return nullptr;
  const TSeJmenem& s = named->second;
  if (s.Dalsi.empty()) return s.Prvni;
  // Several members share the name: the first in set order answers.
  TElement* first = s.Prvni;
  int firstIndex = IndexOf(first);
  for (TElement* e : s.Dalsi) {
    const int i = IndexOf(e);
    if (i >= 0 && (firstIndex < 0 || i < firstIndex)) {
      first = e;
      firstIndex = i;
    }
  }
  return first;
}

TElement* TLesniMnozina::NajdiPodleKliceVPoradi(const std::string& name) {
  if (!FElements) return nullptr;
  // The same comparison as the index makes: the name (its key when it is not plain ASCII) against the
  // member's key, ASCII letters folded; a plain ASCII name is its key folded so.
  std::string klicJmena;
  std::string_view hledany = name;
  if (!sys::IsAscii(name)) {
    klicJmena = KlicJmena(name);
    hledany = klicJmena;
  }
  std::string kopie;
  std::string klicClena;
  for (TElement* e : FElements->Items()) {
    if (!e) continue;
    const std::string_view jmeno = JmenoClena(*e, kopie);
    if (sys::IsAscii(jmeno)) {
      if (sys::SameTextAscii(hledany, jmeno)) return e;
      continue;
    }
    klicClena = KlicJmena(jmeno);
    if (sys::SameTextAscii(hledany, klicClena)) return e;
  }
  return nullptr;
}

// --- framework entity operations

void TLesniMnozina::AddElementBezPravidel(TElement* e) {
  TObecnyLesniPrvek::AddElement(e);
  Zaindexuj(e);
}

void TLesniMnozina::AddElement(TElement* e) {
  if (!e) return;
  if (FClass && !e->InheritsFrom(*FClass)) {
    ui::Ui().ShowMessage("Prvek \"" + e->GetName() + "\" neni typem pro mnozinu \"" + GetName() + "\"");
    return;
  }
  // The old key kept here would be replaced by the one kept when the element becomes current below,
  // unless freeing the other elements may look at it.
  if (FNechavatJenJedenPrvek)
    SetAktualniPrvek(e);
  else
    FAktualniPrvek = e;
  {
    std::string kopie;
    const std::string_view jmeno = JmenoClena(*e, kopie);
    // A name beginning with the bytes of a prefix of ASCII characters begins with its characters.
    const bool sPredponou = (sys::IsAscii(FPredponaName) && jmeno.starts_with(FPredponaName)) ||
                            sys::Utf8Copy(jmeno, 0, sys::Utf8Length(FPredponaName)) == FPredponaName;
    if (!sPredponou) e->SetName(JmenoSKlicem(jmeno));
  }
  if (FNechavatJenJedenPrvek) {
    // The element itself stays: freeing the element being added would leave nothing to append.
    const TMetaClass& cls = FClass ? *FClass : TElement::ClassInfo();
    for (int i = GetCount() - 1; i >= 0; --i) {
      if (i >= GetCount()) continue;
      TElement* other = Get(i);
      if (other && other != e && other->InheritsFrom(cls)) FreeElementIndex(i);
    }
  }
  AddElementBezPravidel(e);
  SetAktualniPrvek(e);
}

void TLesniMnozina::InsertElement(int i, TElement* e) {
  if (!e) return;
  const int before = GetCount();
  TObecnyLesniPrvek::InsertElement(i, e);
  if (GetCount() > before) Zaindexuj(e);
}

void TLesniMnozina::RemoveElement(TElement* e) {
  if (!e) return;
  const int before = GetCount();
  TObecnyLesniPrvek::RemoveElement(e);
  if (GetCount() < before) PrvekOdesel(e);
}

void TLesniMnozina::RemoveElementIndex(int i) {
  if (i < 0 || i >= GetCount()) return;
  TElement* e = Get(i);
  TObecnyLesniPrvek::RemoveElementIndex(i);
  if (e) PrvekOdesel(e);
}

void TLesniMnozina::FreeElement(TElement* e) {
  if (!e || IndexOf(e) < 0) return;
  // Leaves the index before it may be freed: nothing keeps a pointer to a freed element.
  PrvekOdesel(e);
  TObecnyLesniPrvek::FreeElement(e);
}

void TLesniMnozina::FreeElementIndex(int i) {
  if (i < 0 || i >= GetCount()) return;
  if (TElement* e = Get(i)) PrvekOdesel(e);
  TObecnyLesniPrvek::FreeElementIndex(i);
}

void TLesniMnozina::UvolniPodle(const std::function<bool(TElement&)>& pryc) {
  MakeElementsIfDue();
  if (!FElements) return;
  std::unordered_set<const TElement*> ven;
  const int n = FElements->Count();
  for (int i = 0; i < n && i < FElements->Count(); ++i) {
    TElement* e = FElements->Get(i);
    if (e && pryc(*e)) ven.insert(e);
  }
  if (ven.empty()) return;
  // Each leaving member lets go of the set before the list is rebuilt, and is freed only afterwards,
  // as a single free does it.
  std::vector<TElement*> zustava;
  std::vector<TElement*> uvolnit;
  zustava.reserve(static_cast<std::size_t>(FElements->Count()));
  for (TElement* e : FElements->Items()) {
    if (!e || !ven.count(e)) {
      zustava.push_back(e);
      continue;
    }
    PrvekOdesel(e);
    const bool lzeUvolnit = e->IsPossibleToFree();
    e->RemoveOwner(this);
    if (lzeUvolnit) uvolnit.push_back(e);
  }
  FElements->Clear();
  for (TElement* e : zustava) FElements->Add(e);
  for (TElement* e : uvolnit) delete e;
}

void TLesniMnozina::FreeAll() {
  FClenove.Vycisti();
  FPodleJmena.clear();
  FIndexJmen = false;
  FPorovnanoBezIndexu = 0;
  FNehlasiPrejmenovani = 0;
  FAktualniPrvek = nullptr;
  TObecnyLesniPrvek::FreeAll();
}

void TLesniMnozina::Put(int i, TElement* e) {
  TElement* old = (i >= 0 && i < GetCount()) ? Get(i) : nullptr;
  TObecnyLesniPrvek::Put(i, e);
  if (old) PrvekOdesel(old);
  if (e) Zaindexuj(e);
}

void TLesniMnozina::pripojLesniMnozinu(TLesniMnozina* lesMN) {
  if (!lesMN) return;
  const int n = lesMN->GetCount();
  for (int i = 0; i < n; ++i) AddElement(lesMN->Get(i));
}

// --- creating by key

TElement* TLesniMnozina::NovyPrvekTridy() const {
  const TMetaClass& cls = FClass ? *FClass : TObecnyLesniPrvek::ClassInfo();
  return static_cast<TElement*>(cls.Create());
}

std::string TLesniMnozina::KlicZeJmena(const std::string& jmeno) const {
  std::string klic;
  KlicZeJmenaDo(jmeno, klic);
  return klic;
}

void TLesniMnozina::KlicZeJmenaDo(std::string_view jmeno, std::string& klic) const {
  // A prefix and a blank of ASCII characters are as many bytes as characters (asked at every change
  // of the current element).
  const std::size_t n = FPredponaName.size() + 1;
  if (sys::IsAscii(FPredponaName) && sys::IsAscii(jmeno.substr(0, n))) {
    if (jmeno.size() > n) klic.assign(jmeno.substr(n));
    else klic.clear();
    return;
  }
  klic = sys::Utf8Copy(jmeno, sys::Utf8Length(FPredponaName) + 1);
}

std::string TLesniMnozina::JmenoSKlicem(std::string_view klic) const {
  // Made in one allocation by the one routine every naming by key shares.
  std::string jmeno;
  jmeno.reserve(FPredponaName.size() + 1 + klic.size());
  jmeno.append(FPredponaName).append(1, ' ').append(klic);
  return jmeno;
}

void TLesniMnozina::SetNovyPrvek(const std::string& klic) {
  const std::string jmeno = JmenoSKlicem(klic);
  if (FindElementName(jmeno)) {
    SetAktualniPrvek(nullptr);
    return;
  }
  PridejNovyPrvek(jmeno, klic);
}

void TLesniMnozina::PridejNovyPrvek(const std::string& jmeno, std::string_view klic) {
  TElement* e = NovyPrvekTridy();
  e->SetName(jmeno);
  // A new element of FClass named by the prefix and the key is added as AddElement adds it, without
  // the steps that cannot change anything for it: its class is the set's, its name begins with the
  // prefix, and as the current element its key is the key it was made by (a prefix of ASCII
  // characters is as many bytes as characters).
  const std::string* vlastni = e->NameRef();
  if (!FNechavatJenJedenPrvek && vlastni && *vlastni == jmeno && sys::IsAscii(FPredponaName) &&
      (!FClass || e->InheritsFrom(*FClass))) {
    FAktualniPrvek = e;
    AddElementBezPravidel(e);
    FJmenoStarehoPrvku.assign(klic);
    FAktualniPrvek = e;
    return;
  }
  AddElement(e);
  if (!PrvekJeVMnozine(e)) {
    delete e;   // refused (cannot happen for an element of FClass)
    return;
  }
  // Adding made the element current as its last step, keeping the key it has as the old key: making it
  // current again would keep that same key.
  if (FAktualniPrvek != e) SetAktualniPrvek(e);
}

void TLesniMnozina::SetNovyPrvekVzdy(const std::string& text) {
  TElement* e = NovyPrvekTridy();
  SetAktualniPrvek(e);
  e->SetName(text);
  AddElement(e);
  if (!PrvekJeVMnozine(e)) {
    FAktualniPrvek = nullptr;
    delete e;
  }
}

void TLesniMnozina::SetJmenoAktualnihoPrvku(const std::string& klic) {
  SetAktualniPrvek(FindElementName(JmenoSKlicem(klic)));
}

void TLesniMnozina::SetNovyNeboAktualniPrvek(const std::string& klic) {
  // The steps of SetJmenoAktualnihoPrvku and SetNovyPrvek with the name made and looked up once.
  const std::string jmeno = JmenoSKlicem(klic);
  TElement* e = FindElementName(jmeno);
  SetAktualniPrvek(e);
  if (!e) PridejNovyPrvek(jmeno, klic);
}

void TLesniMnozina::NovyNeboAktualniPoKrocich(const std::string& klic) {
  SetJmenoAktualnihoPrvku(klic);
  if (!FAktualniPrvek) SetNovyPrvek(klic);
}

// --- current element

void TLesniMnozina::SetAktualniPrvek(TElement* e) {
  JmenoAktualnihoPrvkuDo(FJmenoStarehoPrvku);   // into the old key's own room
  FAktualniPrvek = e;
}

std::string TLesniMnozina::GetJmenoAktualnihoPrvku() {
  std::string jmeno;
  JmenoAktualnihoPrvkuDo(jmeno);
  return jmeno;
}

void TLesniMnozina::JmenoAktualnihoPrvkuDo(std::string& jmeno) {
  MakeElementsIfDue();
  if (!FAktualniPrvek || !AktualniPrvekJeVMnozine()) {
    jmeno = "PrvekNeni";
    return;
  }
  std::string kopie;
  KlicZeJmenaDo(JmenoClena(*FAktualniPrvek, kopie), jmeno);
}

int TLesniMnozina::GetPoradiAktualnihoPrvku() {
  MakeElementsIfDue();
  if (!FAktualniPrvek) return 0;
  return IndexOf(FAktualniPrvek);
}

TElement* TLesniMnozina::GetAktualniPrvekVzdy() {
  MakeElementsIfDue();
  if (!FAktualniPrvek) SetNovyNeboAktualniPrvek("Vzdy");
  return FAktualniPrvek;
}

TElement* TLesniMnozina::GetAktualniPrvekVzdyN() {
  MakeElementsIfDue();
  if (!FAktualniPrvek) {
    if (GetCount() == 0) return GetAktualniPrvekVzdy();
    FAktualniPrvek = Get(0);
  }
  return FAktualniPrvek;
}

TElement* TLesniMnozina::GetAktualniPrvekKdyzJe() {
  MakeElementsIfDue();
  if (GetCount() == 0) {
    FAktualniPrvek = nullptr;
    return nullptr;
  }
  if (!FAktualniPrvek) FAktualniPrvek = Get(GetCount() - 1);
  return FAktualniPrvek;
}

void TLesniMnozina::IncAktualniPrvek() {
  MakeElementsIfDue();
  const int n = GetCount();
  if (n == 0) return;
  const int i = FAktualniPrvek ? IndexOf(FAktualniPrvek) : -1;
  if (i + 1 < n) SetAktualniPrvek(Get(i + 1));
}

void TLesniMnozina::DecAktualniPrvek() {
  MakeElementsIfDue();
  if (GetCount() == 0 || !FAktualniPrvek) return;
  const int i = IndexOf(FAktualniPrvek);
  if (i > 0) SetAktualniPrvek(Get(i - 1));
}

bool TLesniMnozina::PrvekJeVMnozine(const TElement* e) const { return e && FClenove.Obsahuje(e); }

TElement* TLesniMnozina::prvekDleJmena(const std::string& klic) {
  return FindElementName(JmenoSKlicem(klic));
}

TElement* TLesniMnozina::GetPrazdny() {
  if (!fPrazdny) fPrazdny = NovyPrvekTridy();
  return fPrazdny;
}

// --- counting and clearing

int TLesniMnozina::GetPocetPrvku() {
  if (!FClass) return GetCount();
  return GetClassCount(*FClass);
}

int TLesniMnozina::SelektPocet() {
  int n = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (auto* p = dynamic_cast<TObecnyLesniPrvek*>(Get(i)); p && p->GetSelekt()) ++n;
  return n;
}

void TLesniMnozina::SmazVsechnyPrvkyVMnozine() {
  while (GetCount() > 0) FreeElementIndex(GetCount() - 1);
  FAktualniPrvek = nullptr;
}

void TLesniMnozina::OdpojVsechnyPrvkyVMnozine() {
  for (int i = GetCount() - 1; i >= 0; --i) RemoveElementIndex(i);
  FAktualniPrvek = nullptr;
}

// --- values over the set

void TLesniMnozina::VyplnHromadneHodnotu(const std::string& properta, const std::string& aStr) {
  for (int i = 0; i < GetCount(); ++i)
    if (TElement* e = Get(i)) e->SetPropertyStringByName(properta, aStr);
}

double TLesniMnozina::Suma(const std::string& properta) {
  double sum = 0;
  for (int i = 0; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (e && e->HasPropertyByName(properta)) sum += NaCisloVeFormatu(e->GetPropertyStringByName(properta));
  }
  return sum;
}

TElement* TLesniMnozina::MaxPrvek(const std::string& properta) {
  double max = -1e21;
  TElement* best = nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (!e) continue;
    const double v = NaCisloVeFormatu(e->GetPropertyStringByName(properta));
    if (v > max) {
      max = v;
      best = e;
    }
  }
  return best;
}

std::string TLesniMnozina::ZaSebouStr(const std::string& properta, const std::string& oddelovac) {
  std::string out;
  bool appended = false;
  // The property is found once per class of the members (a forest element gives its properties by
  // name as the framework does; any other element is asked by name).
  const TMetaClass* trida = nullptr;
  const framework::TPropInfo* vlastnost = nullptr;
  bool lesni = false;
  for (int i = 0; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (!e) continue;
    if (&e->GetClass() != trida) {
      trida = &e->GetClass();
      lesni = trida->InheritsFrom(TObecnyLesniPrvek::ClassInfo());
      vlastnost = lesni ? trida->FindProperty(properta) : nullptr;
    }
    if (lesni ? !vlastnost : !e->HasPropertyByName(properta)) continue;
    const std::string v = lesni ? framework::GetPropText(*e, *vlastnost) : e->GetPropertyStringByName(properta);
    if (v.find_first_not_of(' ') == std::string::npos) continue;
    out += v + oddelovac;
    appended = true;
  }
  if (appended) out.resize(out.size() - oddelovac.size());
  return out;
}

std::string TLesniMnozina::ZaSebouStrFlo(const std::string& properta, const std::string& oddelovac, int desMista,
                                         int delka) {
  std::string out;
  bool appended = false;
  for (int i = 0; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (!e || !e->HasPropertyByName(properta)) continue;
    const double v = NaCisloVeFormatu(e->GetPropertyStringByName(properta));
    // Fixed notation: `delka` significant digits, `desMista` places, the user's separator.
    out += common::FormatFixedPrecision(v, delka, desMista) + oddelovac;
    appended = true;
  }
  if (appended) out.resize(out.size() - oddelovac.size());
  return out;
}

std::string TLesniMnozina::jakoPodleCiselniku(const std::string& poleKtereZname,
                                              const std::string& hodnotaPoleKtereZname,
                                              const std::string& poleKtereHledameVCiselniku) {
  if (GetCount() == 0) return "*0";
  std::string out = "*";
  const std::string wanted = common::Trimmed(sys::UpperAscii(hodnotaPoleKtereZname));
  for (int i = 0; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (e && common::Trimmed(sys::UpperAscii(e->GetPropertyStringByName(poleKtereZname))) == wanted)
      out = e->GetPropertyStringByName(poleKtereHledameVCiselniku);
  }
  return out;
}

// --- multi-value texts

std::vector<std::string_view> CastiNasobnychHodnot(std::string_view text, const std::string& oddelovac) {
  std::vector<std::string_view> casti;
  for (std::string_view rest = text;;) {
    const std::size_t at = oddelovac.empty() ? std::string_view::npos : rest.find(oddelovac);
    if (at == std::string_view::npos) {
      if (!rest.empty()) casti.push_back(rest);
      return casti;
    }
    casti.push_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
}

void TLesniMnozina::SetStringNasobnychHodnot(const std::string& properta, const std::string& aStr,
                                             const std::string& oddelovac) {
  if (aStr.empty()) return;
  const bool jmeno = sys::SameTextAscii(properta, "NAME");
  // The parts are views of one copy of the text (the text given may be a value that the loop below
  // changes).
  const std::string text = aStr;
  // The property is found once per class of the members (a forest element sets its properties by name
  // as the framework does; any other element is asked by name).
  const TMetaClass* trida = nullptr;
  const framework::TPropInfo* vlastnost = nullptr;
  bool lesni = false;
  auto nastavVlastnost = [&](TElement& e, const std::string& value) {
    if (&e.GetClass() != trida) {
      trida = &e.GetClass();
      lesni = trida->InheritsFrom(TObecnyLesniPrvek::ClassInfo());
      vlastnost = lesni ? trida->FindProperty(properta) : nullptr;
    }
    if (!lesni) e.SetPropertyStringByName(properta, value);
    else if (vlastnost) framework::SetPropText(e, *vlastnost, value);
  };
  std::string value;   // the text of a part, made in one buffer part after part
  const std::vector<std::string_view> casti = CastiNasobnychHodnot(text, oddelovac);
  for (std::size_t i = 0; i < casti.size(); ++i) {
    const std::string_view cast = casti[i];
    const int index = static_cast<int>(i);
    if (index >= GetCount()) {
      TElement* e = NovyPrvekTridy();
      AddElement(e);
      if (!PrvekJeVMnozine(e)) {
        delete e;
        return;
      }
    }
    TElement* e = Get(index);
    value.clear();
    if (jmeno) {
      value += FPredponaName;
      value += ' ';
    }
    value += cast;
    if (jmeno) e->SetName(value);
    else nastavVlastnost(*e, value);
  }
}

void TLesniMnozina::SetStringNasobnychPrvku(const std::string& aStr, const std::string& oddelovac) {
  SetStringNasobnychHodnot("NAME", aStr, oddelovac);
}

}  // namespace dozizi::model
