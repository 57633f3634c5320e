// obecnylesniprvek.cpp — the forest element base: change marks, context look-ups, store kind,
// tracked-property access, copy, and the small list routines of the same unit.
#include "model/obecnylesniprvek.h"

#include <exception>
#include <unordered_map>

#include "common/ciselnik.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/stringlistelement.h"
#include "model/lesnimnozina.h"
#include "model/vlastnosti.h"
#include "model/znameciselniky.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using framework::TElement;
using framework::TEntity;
using framework::TMetaClass;
using framework::TOwnerEntity;

namespace {

// Forest-element owners in owner-list order.
template <class F>
void ProLesniVlastniky(const TObecnyLesniPrvek& e, F&& f) {
  // The callback returns true to go on and false to stop. Empty owner slots and owners that are no
  // forest elements are passed over without calling it, so a callback needs no nil test.
  const int n = e.GetOwnersCount();
  for (int i = 0; i < n; ++i) {
    // By the metaclass chain: these walks run for every value written or read, and a dynamic_cast
    // costs several times more.
    TEntity* owner = e.GetOwnerEntity(i);
    if (owner && owner->InheritsFrom(TObecnyLesniPrvek::ClassInfo())) {
      if (!f(*static_cast<TObecnyLesniPrvek*>(owner))) return;
    }
  }
}

// The forest-element children, in order (a snapshot: the callback may change the list).
std::vector<TObecnyLesniPrvek*> LesniDeti(TEntity& e) {
  std::vector<TObecnyLesniPrvek*> out;
  // Elements still kept compactly (a tracked-property set's rows) are no forest elements: nothing to
  // make only to find none.
  if (e.ElementsOnDemand() || !e.Elements()) return out;
  // A nil child fails the cast like a foreign one, so callers get usable pointers only.
  for (TElement* child : e.Elements()->Items())
    if (auto* p = dynamic_cast<TObecnyLesniPrvek*>(child)) out.push_back(p);
  return out;
}

}  // namespace

// Built on the first call and shared afterwards. Entries with a nullptr setter are read-only
// answers worked out by their getter, and Stored(false) marks them as such. BylEditovan is read
// straight from its field but written through SetBylEditovan, so a write by name takes the same
// path as one in code.
const TMetaClass& TObecnyLesniPrvek::ClassInfo() {
  using C = TObecnyLesniPrvek;
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TObecnyLesniPrvek", "model")
          .String("Puvodni_oznaceni", &C::FPuvodni_oznaceni, &C::FPuvodni_oznaceni)
          .Integer("RId", &C::FRId, &C::FRId)
          .Integer("Vazba", &C::FVazba, &C::FVazba)
          .Boolean("BylNoveVytvoren", &C::BylNoveVytvoren, nullptr).Stored(false)
          .Boolean("BylEditovan", &C::FBylEditovan, &C::SetBylEditovan)
          .Boolean("BylEditovanNeboNoveVytvorenRekurz", &C::BylEditovanNeboNoveVytvorenRekurz, nullptr).Stored(false)
          .Boolean("MaSmazany", &C::GetMaSmazany, nullptr).Stored(false)
          .Boolean("MaSmazanyRekurz", &C::GetMaSmazanyRekurz, nullptr).Stored(false)
          .Object<common::tciselnik>("Ciselnik", &C::GetCiselnik, nullptr).Stored(false)
          .Object<TOwnerEntity>("ciselRovezOwnEnt", &C::GetciselRovezOwnEnt, nullptr).Stored(false)
          .Object<TOwnerEntity>("LHCOwnEnt", &C::GetLHCOwnEnt, nullptr).Stored(false)
          .Integer("LHC_KODOwnEnt", &C::GetLHC_KODOwnEnt, nullptr).Stored(false)
          .Object<TLesniStringListElement>("SeznamExportStandard", &C::GetSeznamExportStandard, nullptr).Stored(false)
          .Build();
  return meta;
}

TObecnyLesniPrvek::TObecnyLesniPrvek() = default;

namespace {
// The found code lists of the scope in use on this thread (nil without one).
thread_local std::unordered_map<const TObecnyLesniPrvek*, common::tciselnik*>* tNalezeneCiselniky = nullptr;
// The kinds of data found in that scope.
thread_local std::unordered_map<const TObecnyLesniPrvek*, TTypDatLHP>* tNalezeneTypyDat = nullptr;
// The holders of the code-list sets found in that scope.
thread_local std::unordered_map<const TObecnyLesniPrvek*, framework::TOwnerEntity*>* tNalezeneRovezy = nullptr;

// An element that goes is forgotten, so that one made later at its address asks afresh.
void ZapomenCiselnik(const TObecnyLesniPrvek* e) {
  // The maps are keyed by address alone, so an entry that outlived its element would answer for
  // whatever is allocated there next. Each pointer is tested because elements are also destroyed
  // while no scope is open.
  if (tNalezeneCiselniky != nullptr) tNalezeneCiselniky->erase(e);
  if (tNalezeneTypyDat != nullptr) tNalezeneTypyDat->erase(e);
  if (tNalezeneRovezy != nullptr) tNalezeneRovezy->erase(e);
}
}  // namespace

// Opens a scope in which the look-ups of this thread keep their answers. Only the outermost object
// lends its maps: a nested one finds the pointer set and returns before FPlati is set, so its own
// maps stay unused. Answers are not renewed within the scope, so owners and code lists should not
// be rearranged while it is open.
TZnameCiselniky::TZnameCiselniky() {
  if (tNalezeneCiselniky != nullptr) return;
  tNalezeneCiselniky = &FNalezene;
  tNalezeneTypyDat = &FTypyDat;
  tNalezeneRovezy = &FRovezy;
  FPlati = true;
}

// A nested scope must leave the outer one working, hence the FPlati test. The thread pointers lead
// into members of this object and have to be cleared before those go; as they are thread-local,
// the object must end on the thread that made it.
TZnameCiselniky::~TZnameCiselniky() {
  if (!FPlati) return;
  tNalezeneCiselniky = nullptr;
  tNalezeneTypyDat = nullptr;
  tNalezeneRovezy = nullptr;
}

// The cached answers go first, then the tracked-property set. Asking through GetVlastnostiMN also
// finds a set that came with a loaded file and was never asked for, and passes over one already
// freed. Both fields are cleared before the freeing, so neither refers to a dead set.
TObecnyLesniPrvek::~TObecnyLesniPrvek() {
  ZapomenCiselnik(this);
  if (TVlastnostiMN* mn = GetVlastnostiMN()) {
    FVlastnostiMN = nullptr;
    FVlastnostiZije.reset();
    FreeElement(mn);
  }
}

std::string TObecnyLesniPrvek::GetName() const { return TOwnerEntity::GetName(); }

void TObecnyLesniPrvek::SetName(const std::string& name) {
  // Setting the same name again ends here, so no rename is announced. Otherwise the announcement
  // comes after the change, and whoever receives it reads the new name.
  if (name == FName) return;
  TOwnerEntity::SetName(name);
  OznamPrejmenovani(*this);
}

bool TObecnyLesniPrvek::BylEditovanNeboNoveVytvorenRekurz() {
  // The element's own marks are asked before its children, and the walk ends at the first hit;
  // only an unchanged tree is walked whole.
  if (FBylEditovan || BylNoveVytvoren()) return true;
  for (TObecnyLesniPrvek* child : LesniDeti(*this))
    if (child->BylEditovanNeboNoveVytvorenRekurz()) return true;
  return false;
}

// Clears the edited mark alone. An element that counts as newly made still does so afterwards, and
// BylEditovanNeboNoveVytvorenRekurz goes on answering true for it and for those above it.
void TObecnyLesniPrvek::NastavNebylEditovanVytvorRekurz() {
  if (FBylEditovan) SetBylEditovan(false);
  for (TObecnyLesniPrvek* child : LesniDeti(*this)) child->NastavNebylEditovanVytvorRekurz();
}

bool TObecnyLesniPrvek::GetMaSmazany() { return false; }

bool TObecnyLesniPrvek::GetMaSmazanyRekurz() {
  // Asked before anything else: a new element answers false for its whole subtree, even when
  // something below it reports a deletion.
  if (BylNoveVytvoren()) return false;
  if (GetMaSmazany()) return true;
  for (TObecnyLesniPrvek* child : LesniDeti(*this))
    if (child->GetMaSmazanyRekurz()) return true;
  return false;
}

namespace {
// The last child that is a code-list holder, else the first answer of the forest-element owners.
common::tciselnik* NajdiCiselnik(TObecnyLesniPrvek& e) {
  if (const auto* list = e.Elements()) {
    // Counted from the end, so of two code lists under one element the one added later is used.
    for (int i = list->Count() - 1; i >= 0; --i)
      if (TElement* c = list->Get(i); c && c->InheritsFrom(common::tciselnik::ClassInfo()))
        return static_cast<common::tciselnik*>(c);
  }
  common::tciselnik* found = nullptr;
  // Each owner is asked through its own GetCiselnik, which looks at its children and then at its
  // owners, so the search climbs level by level. With owners A and B, where A finds nothing and B
  // finds a list, B's list is returned; had A found one, B would not be asked.
  ProLesniVlastniky(e, [&](TObecnyLesniPrvek& owner) {
    found = owner.GetCiselnik();
    return found == nullptr;
  });
  return found;
}
}  // namespace

common::tciselnik* TObecnyLesniPrvek::GetCiselnik() {
  if (tNalezeneCiselniky == nullptr) return NajdiCiselnik(*this);
  // The test is for the entry and not for its value: nil is kept too, so an element without a code
  // list does not repeat the climb within the scope.
  if (const auto it = tNalezeneCiselniky->find(this); it != tNalezeneCiselniky->end()) return it->second;
  // Through the owners, which answer (and are kept) on the way.
  common::tciselnik* c = NajdiCiselnik(*this);
  // The search above may have added entries for the owners, so the map is addressed afresh here
  // and no iterator is carried across it.
  tNalezeneCiselniky->emplace(this, c);
  return c;
}

namespace {
// The last child named "CiselRovez", else the first answer of the forest-element owners.
framework::TOwnerEntity* NajdiCiselRovez(TObecnyLesniPrvek& e) {
  if (const auto* list = e.Elements()) {
    for (int i = list->Count() - 1; i >= 0; --i) {
      TElement* child = list->Get(i);
      // The name is compared exactly, letter case included. A child with the right name that is no
      // owner entity does not end the search; the loop goes on to the earlier children.
      if (child && child->GetName() == "CiselRovez") {
        if (auto* o = dynamic_cast<TOwnerEntity*>(child)) return o;
      }
    }
  }
  TOwnerEntity* found = nullptr;
  ProLesniVlastniky(e, [&](TObecnyLesniPrvek& owner) {
    found = owner.GetciselRovezOwnEnt();
    return found == nullptr;
  });
  return found;
}
}  // namespace

framework::TOwnerEntity* TObecnyLesniPrvek::GetciselRovezOwnEnt() {
  // Works as GetCiselnik does, with a map of its own: without a scope the tree is searched at
  // every call, within one the first answer stands, nil included.
  if (tNalezeneRovezy == nullptr) return NajdiCiselRovez(*this);
  if (const auto it = tNalezeneRovezy->find(this); it != tNalezeneRovezy->end()) return it->second;
  // Through the owners, which answer (and are kept) on the way.
  framework::TOwnerEntity* o = NajdiCiselRovez(*this);
  tNalezeneRovezy->emplace(this, o);
  return o;
}

// Children first, from the last to the first, then the owners. No scope keeps this answer, so each
// call searches again.
framework::TOwnerEntity* TObecnyLesniPrvek::GetLHCOwnEnt() {
  if (const auto* list = Elements()) {
    for (int i = list->Count() - 1; i >= 0; --i) {
      TElement* child = list->Get(i);
      if (child && child->GetName() == "TLHC") {
        if (auto* o = dynamic_cast<TOwnerEntity*>(child)) return o;
      }
    }
  }
  TOwnerEntity* found = nullptr;   // the last owner asked decides
  ProLesniVlastniky(*this, [&](TObecnyLesniPrvek& owner) {
    found = owner.GetLHCOwnEnt();
    // Returning true keeps the walk going through all forest owners, each answer replacing the one
    // before. With owners answering X and then nil, the result is nil.
    return true;
  });
  return found;
}

std::int32_t TObecnyLesniPrvek::GetLHC_KODOwnEnt() {
  TOwnerEntity* lhc = GetLHCOwnEnt();
  // -1 tells "no unit found" from a code that was read. The code is fetched by property name
  // because the unit is known here only as an owner entity.
  if (!lhc) return -1;
  return lhc->GetPropertyLongIntByName("LHC_KOD");
}

TLesniStringListElement* TObecnyLesniPrvek::GetSeznamExportStandard() {
  // A list held by the element itself goes before those of its owners. The cast also drops a child
  // of that name but another class, and a missing one.
  if (auto* own = dynamic_cast<TLesniStringListElement*>(FindElementName("SeznamExportStandard"))) return own;
  TLesniStringListElement* found = nullptr;
  ProLesniVlastniky(*this, [&](TObecnyLesniPrvek& owner) {
    found = owner.GetSeznamExportStandard();
    // As in GetLHCOwnEnt, all forest owners are asked and the last answer stands.
    return true;
  });
  return found;
}

// Returns the nearest owner of the class, or nil. The element itself is not tested, only what is
// above it.
TElement* TObecnyLesniPrvek::OwnerTypu(const TMetaClass& cls) const {
  const int n = GetOwnersCount();
  // An element held by one owner (nearly every one): that owner is looked at once for both questions.
  if (n == 1) {
    TEntity* owner = GetOwnerEntity(0);
    if (!owner) {
      // Told once more, as the look through the forest owners below would tell it.
      GetOwnerEntity(0);
      return nullptr;
    }
    // Its class record asked once for both questions.
    const TMetaClass& trida = owner->GetClass();
    if (trida.InheritsFrom(cls)) return owner;
    // The climb continues through forest elements only; an owner of another kind that is not of
    // the wanted class ends it.
    if (!trida.InheritsFrom(TObecnyLesniPrvek::ClassInfo())) return nullptr;
    return static_cast<TObecnyLesniPrvek*>(owner)->OwnerTypu(cls);
  }
  // All direct owners are tested before any of them is climbed. If the second owner is of the
  // wanted class and the first only has such an owner above it, the second is returned.
  for (int i = 0; i < n; ++i) {
    TElement* owner = GetOwnerEntity(i);
    if (owner && owner->InheritsFrom(cls)) return owner;
  }
  TElement* found = nullptr;
  ProLesniVlastniky(*this, [&](TObecnyLesniPrvek& owner) {
    found = owner.OwnerTypu(cls);
    return found == nullptr;
  });
  return found;
}

TElement* OwnerTypu(const TObecnyLesniPrvek* prvek, const TMetaClass& cls) {
  if (!prvek) {
    ui::Ui().ShowMessage("cau");
    return nullptr;
  }
  return prvek->OwnerTypu(cls);
}

TLesniMnozina* TObecnyLesniPrvek::OwnerLesniMnozina() const {
  // The cast needs no check of its own: OwnerTypu returns either an element whose class inherits
  // from TLesniMnozina or nil, and nil stays nil.
  return static_cast<TLesniMnozina*>(OwnerTypu(TLesniMnozina::ClassInfo()));
}

TElement* TObecnyLesniPrvek::prvniPrvekTypu(const TMetaClass& cls) {
  // Direct children go before deeper ones; after that each forest child is searched to its full
  // depth before the next. A match under the first child therefore wins over a shallower one under
  // the second.
  if (TElement* own = FindElementClass(cls)) return own;
  for (TObecnyLesniPrvek* child : LesniDeti(*this))
    if (TElement* found = child->prvniPrvekTypu(cls)) return found;
  return nullptr;
}

TTypDatLHP TObecnyLesniPrvek::GetTypDatLHP() {
  // The element's own kind goes before the scope's map, so a kind set on it after an empty answer
  // was kept still takes effect.
  if (FTypDatLHP != TTypDatLHP::NeniLHP) return FTypDatLHP;
  if (tNalezeneTypyDat != nullptr)
    if (const auto it = tNalezeneTypyDat->find(this); it != tNalezeneTypyDat->end()) return it->second;
  TTypDatLHP found = TTypDatLHP::NeniLHP;
  // First only the fields of the direct owners are read, without climbing. The recursive pass
  // below runs when none of them holds a kind, so a kind held by the second owner wins over one
  // that the first would find higher up.
  ProLesniVlastniky(*this, [&](TObecnyLesniPrvek& owner) {
    found = owner.FTypDatLHP;
    return found == TTypDatLHP::NeniLHP;
  });
  if (found == TTypDatLHP::NeniLHP) {
    ProLesniVlastniky(*this, [&](TObecnyLesniPrvek& owner) {
      found = owner.GetTypDatLHP();
      return found == TTypDatLHP::NeniLHP;
    });
  }
  // NeniLHP is not written to the field, since it means "not known yet" at the top of this method;
  // such an element asks again once the scope is over.
  if (found != TTypDatLHP::NeniLHP) FTypDatLHP = found;   // kept: later changes above are not followed
  if (tNalezeneTypyDat != nullptr) tNalezeneTypyDat->emplace(this, found);
  return found;
}

void TObecnyLesniPrvek::SmazEntityTridy(const TMetaClass& cls) {
  // Looks at direct children only, from the end, so that a removal does not shift those still to
  // be visited. Freeing one element may take others with it, hence the second test of the count:
  // if freeing index 4 leaves three children, index 3 is skipped and the loop goes on at 2.
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (i >= GetCount()) continue;
    TElement* e = Get(i);
    if (e && e->InheritsFrom(cls)) FreeElementIndex(i);
  }
}

void TObecnyLesniPrvek::VsechnoSmaz() {
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (i >= GetCount()) continue;
    TElement* e = Get(i);
    // The child empties itself before it is freed, so a subtree goes from the bottom up.
    if (auto* p = dynamic_cast<TObecnyLesniPrvek*>(e)) p->VsechnoSmaz();
    // Emptying the child may have changed this list as well. The index is freed only if it still
    // holds the same element; otherwise a neighbour that moved into its place would be freed.
    if (i < GetCount() && Get(i) == e) FreeElementIndex(i);
  }
}

void TObecnyLesniPrvek::nastavAktualniNaPrvni() {
  if (auto* vl = dynamic_cast<TVlastnostiMN*>(this); vl && vl->JeKompaktni()) {
    vl->AktualniNaPrvni();   // no rows made for it
    return;
  }
  // An empty set keeps its current element as it is, since there is no first one to point to. The
  // recursion below then does the same for the sets further down.
  if (auto* mn = dynamic_cast<TLesniMnozina*>(this); mn && mn->GetCount() > 0) mn->SetAktualniPrvek(mn->Get(0));
  for (TObecnyLesniPrvek* child : LesniDeti(*this)) child->nastavAktualniNaPrvni();
}

// --- tracked properties

int TObecnyLesniPrvek::IndexLastIndex() {
  // Looked up once by name. LastIndex serves as the border between the framework's own properties
  // and those of the model classes, and KopieElementu starts right behind it.
  static const int index = TEntity::ClassInfo().PropertyIndex("LastIndex");
  return index;
}

TVlastnostiMN* TObecnyLesniPrvek::GetVlastnostiMN() {
  if (FVlastnostiMN) {
    // The set is a child and may be freed through the child list without this element being told.
    // The weak pointer expires with the set, so the raw pointer is used only while it lives.
    if (!FVlastnostiZije.expired()) return FVlastnostiMN;
    FVlastnostiMN = nullptr;   // freed meanwhile
  }
  // A loaded model file holds the set as a child named after its class.
  if (const auto* list = Elements()) {
    for (TElement* child : list->Items()) {
      auto* mn = child && child->InheritsFrom(TVlastnostiMN::ClassInfo()) ? static_cast<TVlastnostiMN*>(child)
                                                                           : nullptr;
      if (mn && sys::SameText(mn->GetName(), "TVlastnostiMN")) {
        // Remembered with its life mark, so later calls skip the walk through the children. When
        // no set is found nothing is remembered, and the next call looks again.
        SetVlastnostiMN(mn);
        break;
      }
    }
  }
  return FVlastnostiMN;
}

void TObecnyLesniPrvek::SetVlastnostiMN(TVlastnostiMN* mn) {
  FVlastnostiMN = mn;
  // Pointer and life mark have to change together, as GetVlastnostiMN trusts the pointer only by
  // the mark. A nil set gets an empty mark, which counts as expired.
  FVlastnostiZije = mn ? mn->Zivot() : std::weak_ptr<int>();
}

void TObecnyLesniPrvek::VlastnostiMNCreate() {
  if (GetVlastnostiMN()) ui::Ui().ShowMessage("Pozor, Vlastnosti už jsou vytvořené");
  auto* mn = new TVlastnostiMN();
  SetVlastnostiMN(mn);
  // The framework's append: a typed set's own AddElement accepts its row class only.
  TOwnerEntity::AddElement(mn);
  // Filled from the list of tracked properties of the actual class, not of this base. Sets made
  // from one class list can hand over their marks whole, which KopieElementu uses.
  mn->VytvorKompaktne(TSeznamSledovanych::PodleTridy(GetClass()));
}

void TObecnyLesniPrvek::VlastnostiMNCreateKdyzNejsou() {
  // Asking first keeps an existing set, with its colours and errors, and avoids the message of
  // VlastnostiMNCreate.
  if (!GetVlastnostiMN()) VlastnostiMNCreate();
}

// Reading works without a tracked-property set and gives cl3DLight, as GetChyba gives 0. The
// setters do nothing in that case: a colour or an error is kept only once the set has been
// created.
TColor TObecnyLesniPrvek::GetBarva(const std::string& properta) {
  TVlastnostiMN* mn = GetVlastnostiMN();
  return mn ? mn->Barva(properta) : cl3DLight;
}

void TObecnyLesniPrvek::SetBarva(const std::string& properta, TColor barva) {
  if (TVlastnostiMN* mn = GetVlastnostiMN()) mn->SetBarva(properta, barva);
}

std::int32_t TObecnyLesniPrvek::GetChyba(const std::string& properta) {
  TVlastnostiMN* mn = GetVlastnostiMN();
  return mn ? mn->Chyba(properta) : 0;
}

void TObecnyLesniPrvek::SetChyba(const std::string& properta, std::int32_t chyba) {
  if (TVlastnostiMN* mn = GetVlastnostiMN()) mn->SetChyba(properta, chyba);
}

bool TObecnyLesniPrvek::MaModrouBarvu() {
  TVlastnostiMN* mn = GetVlastnostiMN();
  return mn && mn->MaModrou();
}

void TObecnyLesniPrvek::smazModrouBarvu() { TVlastnostiMN::dejVsechyBarvyBile(GetVlastnostiMN()); }

// Returns a new element that the caller has to place or free, or nil when the framework's copy is
// no forest element; that copy is deleted here, as nobody else would hold it.
TObecnyLesniPrvek* TObecnyLesniPrvek::KopieElementu() {
  TElement* raw = framework::CreateElementCopy(this);
  auto* copy = dynamic_cast<TObecnyLesniPrvek*>(raw);
  if (!copy) {
    delete raw;
    return nullptr;
  }
  // An element without tracked properties gives a copy without them, so copying does not create
  // sets that were not there.
  if (TVlastnostiMN* zdroj = GetVlastnostiMN()) {
    copy->VlastnostiMNCreate();
    TVlastnostiMN* cil = copy->GetVlastnostiMN();
    // Both compact from one class list: the colours are taken whole; else property by property.
    if (!cil || !cil->PrevezmiZnacky(*zdroj, false)) {
      // The properties up to and including LastIndex are left out: with LastIndex at 7 the loop
      // starts at 8. This path carries the colours only, not the error values.
      const auto& props = GetClass().Properties();
      for (int i = IndexLastIndex() + 1; i < static_cast<int>(props.size()); ++i)
        copy->SetBarva(props[i]->Name, GetBarva(props[i]->Name));
    }
  }
  // Done last, so that the copy does not keep the row number, the link and the original mark of
  // its source.
  copy->SetRId(-1);
  copy->SetVazba(-1);
  copy->SetPuvodni_oznaceni(kNoveVytvoren);
  return copy;
}

// Takes over name and value pairs from the list. Names without a matching property are skipped
// silently, values that a property refuses are reported, and the rest is still loaded.
void TObecnyLesniPrvek::NactiProperty(framework::TStringListElement* aElement) {
  if (!aElement) return;
  const bool maOznaceni = HasPropertyByName("CeleOznaceni");
  for (int i = 0; i < aElement->GetCount(); ++i) {
    const std::string nazev = aElement->GetNameAtIndex(i);
    const std::string hodnota = aElement->GetString(i);
    std::string properta;
    // The exchange form goes before the plain one: for "LHC_KOD" a property "LHC_KOD_XML" is tried
    // first, and "LHC_KOD" is written only if the class has no such property.
    if (HasPropertyByName(nazev + "_XML")) properta = nazev + "_XML";
    else if (HasPropertyByName(nazev)) properta = nazev;
    else continue;
    try {
      SetPropertyStringByName(properta, hodnota);
    } catch (const std::exception&) {
      // The mark is read at the moment of the failure, so it shows what the earlier entries have
      // set so far. Classes without CeleOznaceni are reported by their name.
      const std::string kdo = maOznaceni ? " prvku označení \"" + GetPropertyStringByName("CeleOznaceni") + "\""
                                         : " prvku jménem \"" + GetName() + "\"";
      ui::ReportRowMessage("NactiProperty",
                           "Do vlastnosti \"" + properta + "\"" + kdo + " nejde načíst hodnota \"" + hodnota + "\".");
    }
  }
}

// --- TLesniStringListElement

const TMetaClass& TLesniStringListElement::ClassInfo() {
  using C = TLesniStringListElement;
  // Two of the entries work as a pair for callers by name: AktualniPolozka is set first, then one
  // of the AktualniJeVSeznamu answers is read for that item.
  static const TMetaClass meta =
      framework::TClassBuilder<C>("TLesniStringListElement", "model")
          .Object<framework::TStringListElement>("StringListElement", &C::GetStringListElement,
                                                 &C::SetStringListElement)
          .String("AktualniPolozka", &C::FAktualniPolozka, &C::FAktualniPolozka)
          .Boolean("AktualniJeVSeznamu", &C::GetAktualniJeVSeznamu, nullptr).Stored(false)
          .Boolean("AktualniJeVSeznamuAMaAno", &C::GetAktualniJeVSeznamuAMaAno, nullptr).Stored(false)
          .Build();
  return meta;
}

void TLesniStringListElement::SetStringListElement(framework::TStringListElement* list) {
  FStringListElement = list;
  // The list also becomes a child, but only once, so setting the same list again does not add it
  // twice. A replaced list stays among the children, and nil only clears the pointer.
  if (list && IndexOf(list) < 0) AddElement(list);
}

bool TLesniStringListElement::GetAktualniJeVSeznamu() {
  if (!FStringListElement) return false;
  for (int i = 0; i < FStringListElement->GetCount(); ++i)
    if (sys::SameText(FStringListElement->GetNameAtIndex(i), FAktualniPolozka)) return true;
  return false;
}

bool TLesniStringListElement::GetAktualniJeVSeznamuAMaAno() {
  // Reading this property changes the element: the current item stays in upper case afterwards,
  // even when there is no list.
  FAktualniPolozka = sys::Upper(FAktualniPolozka);
  if (!FStringListElement) return false;
  const std::string& wanted = FAktualniPolozka;
  // One entry with the value "ANO" is enough when a name occurs repeatedly. For the item "abc",
  // the entries Abc=NE and ABC=ANO give true; the value itself must be exactly "ANO".
  for (int i = 0; i < FStringListElement->GetCount(); ++i)
    if (sys::Upper(FStringListElement->GetNameAtIndex(i)) == wanted && FStringListElement->GetString(i) == "ANO")
      return true;
  return false;
}

// --- module routines

void PridejJednou(std::vector<std::string>& seznam, const std::string& text) {
  // An exact comparison with every entry, so the order of first appearance is kept; the cost grows
  // with the length of the list.
  for (const std::string& s : seznam)
    if (s == text) return;
  seznam.push_back(text);
}

void PridejNazevHodnotu(std::vector<std::string>& seznam, const std::string& nazev, const std::string& hodnota) {
  // Short names are filled with blanks on the left to three characters, counted as characters and
  // not bytes: "5" becomes "  5". The comparison below uses the padded form, so "5" and "  5" are
  // one name.
  std::string name = nazev;
  while (sys::Utf8Length(name) < 3) name.insert(0, " ");
  for (const std::string& s : seznam) {
    const auto eq = s.find('=');
    // Only the part ahead of the first "=" is compared, and the first value stays: after "  5=a",
    // adding "5" with "b" changes nothing. The name itself must hold no "=", or its entry would
    // not be recognised again.
    if ((eq == std::string::npos ? s : s.substr(0, eq)) == name) return;
  }
  seznam.push_back(name + "=" + hodnota);
}

framework::TStringListElement* SeznamNaPrvek(const std::vector<std::string>* seznam) {
  // No list gives nil, while an empty list gives an element without entries. The new element
  // belongs to the caller.
  if (!seznam) return nullptr;
  auto* list = new framework::TStringListElement();
  for (const std::string& line : *seznam) list->AddNameString(line, line);
  return list;
}

void JmenaVelkymiRekurz(framework::TEntity* entita) {
  if (!entita) return;
  // The entity passed in keeps its name; only what lies below it is renamed, at every depth.
  // Children that are no entities are renamed too but not entered.
  for (int i = 0; i < entita->GetCount(); ++i) {
    TElement* e = entita->Get(i);
    if (!e) continue;
    e->SetName(sys::Upper(e->GetName()));
    if (auto* sub = dynamic_cast<TEntity*>(e)) JmenaVelkymiRekurz(sub);
  }
}

}  // namespace dozizi::model
