// lesniprvek.cpp — stored layouts, the level base TLesniPrvek and its child sets, level containment.
#include "model/levels/lesniprvek.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "model/levels/urovne.h"
#include "framework/rovezclasses.h"
#include "model/vlastnosti.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using framework::TElement;

// --- TRozlozeni

TRozlozeni::TRozlozeni(const TRozlozeni* predek, std::vector<TPole> pole) : FPredek(predek), FPole(std::move(pole)) {
  // Numbering continues where the base's layout ended, so a slot found in a base layout means the
  // same field in every layout built on it. After a base with two integers (slots 0 and 1), the
  // first own integer or Boolean gets slot 2. The base is held by pointer and must outlive this
  // layout.
  if (predek) {
    FCelych = predek->FCelych;
    FRealnych = predek->FRealnych;
    FTextu = predek->FTextu;
  }
  for (const TPole& p : FPole) {
    switch (p.Druh) {
      case TDruhPole::Cele:
      case TDruhPole::Logicke: FSlot.push_back(FCelych++); break;
      case TDruhPole::Realne: FSlot.push_back(FRealnych++); break;
      case TDruhPole::Text: FSlot.push_back(FTextu++); break;
    }
  }
  // Every name of every own field, the first field of a name kept (as the search in field order found it).
  for (std::size_t i = 0; i < FPole.size(); ++i)
    for (std::string& n : Jmena(FPole[i])) FPodleJmena.try_emplace(std::move(n), FSlot[i]);
}

// "Vymera|PSK_V|BZL_V" gives three names, and a text without a bar gives itself as the only one.
// An empty text still yields one empty name.
std::vector<std::string> TRozlozeni::Jmena(const TPole& p) {
  std::vector<std::string> out;
  std::string s = p.Jmena;
  std::size_t from = 0;
  for (;;) {
    const auto bar = s.find('|', from);
    out.push_back(s.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return out;
}

// Own names are tried before the base's, so a field that reuses a base name hides the base's field
// here. HodI, HodR and HodS do not check their slot, so −1 must be caught before it reaches them.
int TRozlozeni::SlotPodleJmena(const std::string& jmeno) const {
  if (auto it = FPodleJmena.find(jmeno); it != FPodleJmena.end()) return it->second;
  return FPredek ? FPredek->SlotPodleJmena(jmeno) : -1;
}

// --- level containment

bool JeUrovenVUrovni(TUrovenPlneni a, TUrovenPlneni b) {
  using U = TUrovenPlneni;
  // The range tests rely on the numeric order of TUrovenPlneni; moving or inserting an enumerator
  // changes the answers. Containment is strict: no level lies in itself. For poSkupinu the range
  // is 4 to 9, for PoEtaz and PoNavrh 6 to 9, so PoNavrh (5) is inside poSkupinu but not inside
  // PoEtaz.
  const int bi = static_cast<int>(b);
  switch (a) {
    case U::poOddeleni: return b != U::poOddeleni;
    case U::poDilec: return bi > static_cast<int>(U::poDilec);
    case U::poPorost: return bi > static_cast<int>(U::poPorost);
    case U::poSkupinu: return bi >= static_cast<int>(U::PoEtaz) && bi <= static_cast<int>(U::PoZalesneni);
    case U::PoEtaz:
    case U::PoNavrh: return bi >= static_cast<int>(U::PoDrevinu) && bi <= static_cast<int>(U::PoZalesneni);
    case U::PoDrevinu: return b == U::PoPoskoz;
    default: return false;
  }
}

bool JeUrovenVUrovniNeboStejna(TUrovenPlneni a, TUrovenPlneni b) { return a == b || JeUrovenVUrovni(a, b); }

EIndexMimoMnozinu::EIndexMimoMnozinu(const std::string& mnozina, int index, int pocet)
    : std::out_of_range("Index " + std::to_string(index) + " mimo množinu \"" + mnozina + "\" o " +
                        std::to_string(pocet) + " prvcích") {}

// --- TSadyPrvku

TLesniMnozina* TSadyPrvku::Najdi(TSlotMN slot) const {
  // The first entry of the slot wins, since Pridej does not look for duplicates.
  for (int i = 0; i < FPocet; ++i)
    if (SlotNa(i) == slot) return SadaNa(i);
  return nullptr;
}

bool TSadyPrvku::Obsahuje(const TElement* e) const {
  for (int i = 0; i < FPocet; ++i)
    if (static_cast<const TElement*>(SadaNa(i)) == e) return true;
  return false;
}

// Only overwrites an entry: from index 3 on, FDalsi must already hold it (index 3 is its item 0).
// Growing the list is left to Pridej.
void TSadyPrvku::Nastav(int i, TSlotMN slot, TLesniMnozina* mn) {
  if (i < kVMiste) {
    FSloty[i] = slot;
    FSady[i] = mn;
  } else {
    (*FDalsi)[static_cast<std::size_t>(i - kVMiste)] = {slot, mn};
  }
}

void TSadyPrvku::Pridej(TSlotMN slot, TLesniMnozina* mn) {
  if (FPocet < kVMiste) {
    Nastav(FPocet, slot, mn);
  } else {
    if (!FDalsi) FDalsi = std::make_unique<std::vector<std::pair<TSlotMN, TLesniMnozina*>>>();
    FDalsi->emplace_back(slot, mn);
  }
  ++FPocet;
}

// Compacts in place; the write position never passes the read position, so no unread entry is
// overwritten. With A, B, C in place and D in FDalsi, removing B moves C to 1 and D to 2, leaves
// FDalsi empty and sets the count to 3.
template <class P>
void TSadyPrvku::OdeberPodle(P&& pryc) {
  // The entries that stay move up in order.
  int zustava = 0;
  for (int i = 0; i < FPocet; ++i) {
    const TSlotMN slot = SlotNa(i);
    TLesniMnozina* mn = SadaNa(i);
    if (pryc(slot, mn)) continue;
    Nastav(zustava++, slot, mn);
  }
  if (FDalsi) FDalsi->resize(static_cast<std::size_t>(std::max(zustava - kVMiste, 0)));
  // Clears the in-place entries that were vacated. The bound is the old count, so FPocet may
  // change only afterwards.
  for (int i = zustava; i < kVMiste && i < FPocet; ++i) Nastav(i, TSlotMN{}, nullptr);
  FPocet = static_cast<std::uint8_t>(zustava);
}

void TSadyPrvku::OdeberSlot(TSlotMN slot) {
  OdeberPodle([slot](TSlotMN s, const TLesniMnozina*) { return s == slot; });
}

void TSadyPrvku::OdeberSadu(const TElement* e) {
  OdeberPodle([e](TSlotMN, const TLesniMnozina* m) { return static_cast<const TElement*>(m) == e; });
}

// Forgets the pointers only; no set is freed here.
void TSadyPrvku::Vycisti() {
  for (int i = 0; i < kVMiste; ++i) Nastav(i, TSlotMN{}, nullptr);
  FDalsi.reset();
  FPocet = 0;
}

// --- TLesniPrvek

const TRozlozeni& TLesniPrvek::Rozlozeni() {
  static const TRozlozeni r(nullptr, {{"KontrolaP0110", TDruhPole::Cele}, {"JeNactenCely", TDruhPole::Logicke}});
  return r;
}

TLesniPrvek::TLesniPrvek() : TLesniPrvek(Rozlozeni()) {}

// The layout is kept by pointer for the element's whole life, so it must be one that outlives the
// element, such as a static. It must also build on Rozlozeni(), because the JeNactenCely accessors
// use the slot from that layout for every class.
TLesniPrvek::TLesniPrvek(const TRozlozeni& rozlozeni) : TObecnyLesniPrvek(kNoveVytvoren), FRozlozeni(&rozlozeni) {
  // One block for the three arrays: reals first, texts, integers last (each size keeps the next
  // array aligned); every value starts zero or empty.
  const auto celych = static_cast<std::size_t>(std::max(rozlozeni.PocetCelych(), 0));
  const auto realnych = static_cast<std::size_t>(std::max(rozlozeni.PocetRealnych(), 0));
  const auto textu = static_cast<std::size_t>(std::max(rozlozeni.PocetTextu(), 0));
  static_assert(alignof(std::string) <= alignof(double) && sizeof(double) % alignof(std::string) == 0);
  static_assert(sizeof(std::string) % alignof(std::int32_t) == 0 && sizeof(double) % alignof(std::int32_t) == 0);
  // With the base layout alone this is 0 reals, 0 texts and 2 integers, 8 bytes in all; FR and FS
  // then stay null.
  const std::size_t bajtu = realnych * sizeof(double) + textu * sizeof(std::string) + celych * sizeof(std::int32_t);
  if (bajtu > 0) {
    auto* p = static_cast<std::byte*>(::operator new(bajtu));
    FBlok = p;
    if (realnych > 0) {
      std::uninitialized_value_construct_n(reinterpret_cast<double*>(p), realnych);
      FR = std::launder(reinterpret_cast<double*>(p));
      p += realnych * sizeof(double);
    }
    if (textu > 0) {
      std::uninitialized_value_construct_n(reinterpret_cast<std::string*>(p), textu);
      FS = std::launder(reinterpret_cast<std::string*>(p));
      p += textu * sizeof(std::string);
    }
    if (celych > 0) {
      std::uninitialized_value_construct_n(reinterpret_cast<std::int32_t*>(p), celych);
      FI = std::launder(reinterpret_cast<std::int32_t*>(p));
    }
  }
  FRId = -1;
  // Writes through FI, so it has to come after the block is set up.
  SetJeNactenCely(true);
}

TLesniPrvek::~TLesniPrvek() {
  FMnoziny.Vycisti();
  // The block is raw memory, so the texts must be destroyed by hand before it is released; reals
  // and integers need no destruction.
  if (FS) std::destroy_n(FS, static_cast<std::size_t>(FRozlozeni->PocetTextu()));
  ::operator delete(FBlok);
  FBlok = nullptr;
  FI = nullptr;
  FR = nullptr;
  FS = nullptr;
}

bool TLesniPrvek::GetJeNactenCely() const {
  static const int slot = Rozlozeni().SlotPodleJmena("JeNactenCely");
  return HodI(slot) != 0;
}

void TLesniPrvek::SetJeNactenCely(bool b) {
  static const int slot = Rozlozeni().SlotPodleJmena("JeNactenCely");
  NastavI(slot, b ? 1 : 0);
}

TLesniMnozina* TLesniPrvek::MnozinaKdyzJe(TSlotMN slot) const { return FMnoziny.Najdi(slot); }

void TLesniPrvek::ZalozMnozinu(TSlotMN slot, TLesniMnozina* mn, const char* jmeno) {
  mn->SetName(jmeno);
  framework::TOwnerEntity::AddElement(mn);   // the framework's append: the set is a plain child
  FMnoziny.Pridej(slot, mn);
}

// The set held before is neither freed nor detached, only dropped from the list. Mnozina casts
// whatever it finds in a slot without a check, so mn must be of the type that slot's getter
// returns.
void TLesniPrvek::NastavMnozinu(TSlotMN slot, TLesniMnozina* mn) {
  FMnoziny.OdeberSlot(slot);
  if (mn) FMnoziny.Pridej(slot, mn);
}

// Drops the entry of a set that has left the children. Without this MnozinaKdyzJe would go on
// returning the departed set; with it, the next getter call creates a new one.
void TLesniPrvek::Zapomen(const TElement* e) {
  if (FMnoziny.Prazdne() || !e) return;
  if (IndexOf(e) >= 0) return;   // still a child
  FMnoziny.OdeberSadu(e);
}

void TLesniPrvek::RemoveElement(TElement* e) {
  TObecnyLesniPrvek::RemoveElement(e);
  Zapomen(e);
}

void TLesniPrvek::RemoveElementIndex(int i) {
  // The child is fetched before the removal, because afterwards the index no longer leads to it.
  // An index out of range gives nil, which Zapomen ignores.
  TElement* e = (i >= 0 && i < GetCount()) ? Get(i) : nullptr;
  TObecnyLesniPrvek::RemoveElementIndex(i);
  Zapomen(e);
}

void TLesniPrvek::FreeElement(TElement* e) {
  // Asked before the element is freed; for a child that is not a listed set, the search in Zapomen
  // is skipped.
  const bool sada = FMnoziny.Obsahuje(e);
  TObecnyLesniPrvek::FreeElement(e);
  if (sada) Zapomen(e);
}

void TLesniPrvek::FreeElementIndex(int i) {
  TElement* e = (i >= 0 && i < GetCount()) ? Get(i) : nullptr;
  const bool sada = FMnoziny.Obsahuje(e);
  TObecnyLesniPrvek::FreeElementIndex(i);
  if (sada) Zapomen(e);
}

void TLesniPrvek::FreeAll() {
  // The list is emptied first, so no lookup can return a set while the base is freeing the
  // children.
  FMnoziny.Vycisti();
  TObecnyLesniPrvek::FreeAll();
}

TKategorie1MN* TLesniPrvek::GetKategorie1Mn() { return Mnozina<TKategorie1MN>(TSlotMN::Kategorie1, "Kategorie1Mn"); }
TKategorie1MN* TLesniPrvek::GetSmazanyKategorie1Mn() {
  return Mnozina<TKategorie1MN>(TSlotMN::SmazKategorie1, "SmazanyKategorie1Mn");
}
TZvlStMN* TLesniPrvek::GetZvlStMn() { return Mnozina<TZvlStMN>(TSlotMN::ZvlSt, "ZvlStMn"); }
TZvlStMN* TLesniPrvek::GetSmazanyZvlStMn() { return Mnozina<TZvlStMN>(TSlotMN::SmazZvlSt, "SmazanyZvlStMn"); }
TOrg_UrovenMN* TLesniPrvek::GetOrg_UrovenMn() { return Mnozina<TOrg_UrovenMN>(TSlotMN::OrgUroven, "Org_UrovenMn"); }
TOrg_UrovenMN* TLesniPrvek::GetSmazanyOrg_UrovenMn() {
  return Mnozina<TOrg_UrovenMN>(TSlotMN::SmazOrgUroven, "SmazanyOrg_UrovenMn");
}

// Looks the set up without creating it, so GetMaSmazany adds no empty twins to the element.
bool TLesniPrvek::TwinNeprazdny(TSlotMN slot) const {
  TLesniMnozina* mn = MnozinaKdyzJe(slot);
  return mn && mn->GetCount() > 0;
}

bool TLesniPrvek::GetMaSmazany() {
  return TwinNeprazdny(TSlotMN::SmazKategorie1) || TwinNeprazdny(TSlotMN::SmazZvlSt) ||
         TwinNeprazdny(TSlotMN::SmazOrgUroven);
}

// When this element is new, the child is freed and the twin stays untouched. Otherwise the child
// leaves the live set before it joins the twin. A nil child is ignored.
void TLesniPrvek::PresunDoSmaz(TSlotMN zive, TLesniMnozina* smazane, TElement* dite) {
  if (!dite) return;
  if (BylNoveVytvoren()) {
    // Freeing detaches the child from every set that holds it.
    if (TLesniMnozina* mn = MnozinaKdyzJe(zive); mn && mn->IndexOf(dite) >= 0) mn->FreeElement(dite);
    else delete dite;
    return;
  }
  if (TLesniMnozina* mn = MnozinaKdyzJe(zive)) mn->RemoveElement(dite);
  smazane->AddElement(dite);
}

// The count is read again on each pass, so source and target must be different sets. The cast to
// TObecnyLesniPrvek stands last because it also matches the level classes, which would then miss
// their own copy methods. Elements matching no cast are skipped, so the target may gain fewer
// elements than the source holds.
void TLesniPrvek::KopirujPrvky(TLesniMnozina* zdroj, TLesniMnozina* cil) {
  if (!zdroj) return;
  for (int i = 0; i < zdroj->GetCount(); ++i) {
    TElement* e = zdroj->Get(i);
    TElement* kopie = nullptr;
    if (auto* p = dynamic_cast<TOddeleni*>(e)) kopie = p->KopieOddeleni();
    else if (auto* d = dynamic_cast<TDilec*>(e)) kopie = d->KopieDilce();
    else if (auto* por = dynamic_cast<TPorost*>(e)) kopie = por->KopiePorostu();
    else if (auto* s = dynamic_cast<TPorostniSkupina*>(e)) kopie = s->KopiePorostniSkupiny();
    else if (auto* et = dynamic_cast<TEtaz*>(e)) kopie = et->KopieEtaze();
    else if (auto* dr = dynamic_cast<TDrevina*>(e)) kopie = dr->KopieDreviny();
    else if (auto* o = dynamic_cast<TObecnyLesniPrvek*>(e)) kopie = o->KopieElementu();
    if (kopie) cil->AddElement(kopie);
  }
}

void TLesniPrvek::VytvorVlastnosti(const char* const* jmena, int pocet, const char* const* dalsi,
                                   int pocetDalsich) {
  if (GetVlastnostiMN()) ui::Ui().ShowMessage("Pozor, Vlastnosti už jsou vytvořené");
  auto* mn = new TVlastnostiMN();
  SetVlastnostiMN(mn);
  framework::TOwnerEntity::AddElement(mn);
  mn->VytvorKompaktne(TSeznamSledovanych::ZJmen(jmena, pocet, dalsi, pocetDalsich));
}

// Returns nil when the raw copy is not a TLesniPrvek, after freeing it. The copy is not attached
// to any owner here; the caller has to place it, as KopirujPrvky does.
TObecnyLesniPrvek* TLesniPrvek::KopieElementu() {
  TVlastnostiMN* zdroj = GetVlastnostiMN();
  TElement* raw = framework::CreateElementCopy(this);
  auto* kopie = dynamic_cast<TLesniPrvek*>(raw);
  if (!kopie) {
    delete raw;
    return nullptr;
  }
  if (zdroj) {
    kopie->VlastnostiMNCreate();
    TVlastnostiMN* cil = kopie->GetVlastnostiMN();
    if (cil) cil->PrevezmiZnackyRadku(*zdroj);
  }
  // The copy must not pass for the source's stored record: it gets the RId of a freshly
  // constructed element, and the same kNoveVytvoren mark the constructor passes to its base.
  kopie->SetRId(-1);
  kopie->SetVazba(-1);
  kopie->SetPuvodni_oznaceni(kNoveVytvoren);
  return kopie;
}

// The set must not be nil. For three elements the valid indexes are 0 to 2; −1 and 3 both raise.
TElement* TLesniPrvek::PrvekNaIndexu(TLesniMnozina* mn, int i) {
  const int pocet = mn->GetCount();
  if (i < 0 || i >= pocet) throw EIndexMimoMnozinu(mn->GetName(), i, pocet);
  return mn->Get(i);
}

}  // namespace dozizi::model
