// vlastnosti.cpp — tracked-property rows and sets, grid column descriptions.
#include "model/vlastnosti.h"

#include <map>
#include <utility>

#include "platform/sys/text.h"

namespace dozizi::model {

using framework::TMetaClass;

// --- TVlastnosti

const TMetaClass& TVlastnosti::ClassInfo() {
  using C = TVlastnosti;
  // The colour is published twice: barva_cis goes through a getter, has no setter and is not
  // stored, while UklBarva reads and writes the field itself.
  static const TMetaClass meta = framework::TClassBuilder<C>("TVlastnosti", "model")
                                     .Integer("barva_cis", &C::GetBarva_cis, nullptr).Stored(false)
                                     .Integer("UklBarva", &C::barva, &C::barva)
                                     .Build();
  return meta;
}

// An unchanged name returns early, so no renaming is announced; the announcement follows the base
// call because the row must already carry its new name.
void TVlastnosti::SetName(const std::string& name) {
  if (name == FName) return;
  TOwnerEntity::SetName(name);
  OznamPrejmenovani(*this);
}

// --- TSeznamSledovanych

TSeznamSledovanych::TSeznamSledovanych(const std::vector<std::string>& nazvy, bool posledniAktualni) {
  FNazvy.reserve(nazvy.size());
  FPoradi.reserve(nazvy.size());
  for (const std::string& n : nazvy) {
    // A name listed already leaves no row current (as creating an existing key does).
    const bool novy = FPoradi.try_emplace(KlicJmena(n), Pocet()).second;
    // Only a new name is appended, which keeps the positions in FPoradi equal to the indexes in
    // FNazvy. For "Sirka", "Vyska", "sirka" the positions are 0 and 1, the third is refused and
    // FAktualni ends at -1.
    if (novy) FNazvy.push_back(n);
    FAktualni = novy ? Pocet() - 1 : -1;
  }
  if (!posledniAktualni) FAktualni = -1;
}

int TSeznamSledovanych::Poradi(std::string_view nazev) const {
  // Stored keys are upper-cased; an ASCII name is matched by folding, any other one upper-cased first.
  auto it = sys::IsAscii(nazev) ? FPoradi.find(nazev) : FPoradi.find(std::string_view(sys::Upper(nazev)));
  return it == FPoradi.end() ? -1 : it->second;
}

// One list for each class, built on first request and kept until the program ends. Sets hold bare
// pointers to these lists and compare them by address, so an entry must not be dropped or rebuilt.
const TSeznamSledovanych& TSeznamSledovanych::PodleTridy(const TMetaClass& cls) {
  static std::unordered_map<const TMetaClass*, std::unique_ptr<TSeznamSledovanych>> seznamy;
  auto& slot = seznamy[&cls];
  if (!slot) {
    // The properties up to LastIndex come from the entity base and are not tracked: if it stood at
    // 4, the list would begin with property 5.
    static const int lastIndex = framework::TEntity::ClassInfo().PropertyIndex("LastIndex");
    std::vector<std::string> nazvy;
    const auto& props = cls.Properties();
    for (int i = lastIndex + 1; i < static_cast<int>(props.size()); ++i) nazvy.push_back(props[i]->Name);
    slot = std::make_unique<TSeznamSledovanych>(nazvy, true);
  }
  return *slot;
}

const TSeznamSledovanych& TSeznamSledovanych::ZJmen(const char* const* jmena, int pocet, const char* const* dalsi,
                                                     int pocetDalsich) {
  static std::map<std::pair<const char* const*, const char* const*>, std::unique_ptr<TSeznamSledovanych>> seznamy;
  // The key is the addresses of the two arrays, not their contents or lengths. The arrays must
  // therefore outlive the map, and the same pair must come with the same counts, as a later call
  // gets the list built first.
  auto& slot = seznamy[{jmena, dalsi}];
  if (!slot) {
    std::vector<std::string> nazvy(jmena, jmena + pocet);
    if (dalsi) nazvy.insert(nazvy.end(), dalsi, dalsi + pocetDalsich);
    slot = std::make_unique<TSeznamSledovanych>(nazvy, dalsi != nullptr);
  }
  return *slot;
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

TVlastnostiMN::~TVlastnostiMN() {
  ZahodKompaktni();   // the rows are not made only to be freed
  FZivot.reset();
}

// Compact form: in place of row objects the set keeps a pointer to the shared name list and one
// TZnacky for each name, at the same index. MakeElements turns this into real rows; until then
// FSeznam is not null, and that is what the other methods test.
void TVlastnostiMN::VytvorKompaktne(const TSeznamSledovanych& seznam) {
  FSeznam = &seznam;
  FZnacky.assign(static_cast<std::size_t>(seznam.Pocet()), TZnacky{});
  FAktualniPozice = seznam.Aktualni();
  // Rows appended one by one leave the last one as the row current before.
  FStaraPozice = seznam.Pocet() > 0 ? seznam.Pocet() - 1 : -2;
  FAktualniPrvek = nullptr;
  SetElementsOnDemand(true);
}

// Returns the set to row form without making any rows; marks not copied beforehand are lost.
void TVlastnostiMN::ZahodKompaktni() {
  SetElementsOnDemand(false);
  FSeznam = nullptr;
  FZnacky.clear();
  FZnacky.shrink_to_fit();
  FAktualniPozice = -1;
  FStaraPozice = -2;
}

void TVlastnostiMN::MakeElements() {
  if (!FSeznam) return;
  const TSeznamSledovanych* seznam = FSeznam;
  // The compact state is moved to locals because ZahodKompaktni wipes it. It has to be wiped
  // before rows are counted or added: with FSeznam null, a nested call of this method returns at
  // once.
  std::vector<TZnacky> znacky = std::move(FZnacky);
  const int aktualni = FAktualniPozice;
  const int stara = FStaraPozice;
  const std::string staryNazev = FJmenoStarehoPrvku;
  ZahodKompaktni();
  // Rows that were added before the set became compact stay first (there are none in practice).
  const int od = GetCount();
  Rezervuj(od + seznam->Pocet());
  for (int i = 0; i < seznam->Pocet(); ++i) {
    // Each new row becomes the current one, so the loop disturbs both the current element and the
    // old name; they are restored after it.
    SetNovyPrvekVzdy(seznam->Nazev(i));
    if (auto* row = dynamic_cast<TVlastnosti*>(FAktualniPrvek)) {
      row->barva = znacky[static_cast<std::size_t>(i)].barva;
      row->chyba = znacky[static_cast<std::size_t>(i)].chyba;
    }
  }
  // A position of 0 or more names the row that was current before, -1 means there was none, and -2
  // that nothing was recorded, so the name held before the conversion is put back.
  FJmenoStarehoPrvku = stara >= 0 ? seznam->Nazev(stara) : (stara == -1 ? "PrvekNeni" : staryNazev);
  // Positions count from the start of the list, rows from the start of the set: with 2 earlier
  // rows, position 3 is element 5.
  FAktualniPrvek = aktualni >= 0 ? Get(od + aktualni) : nullptr;
}

// The compact state goes first, so that rows are not created just to be freed.
void TVlastnostiMN::FreeAll() {
  ZahodKompaktni();
  TLesniMnozina::FreeAll();
}

int TVlastnostiMN::Pozice(const std::string& properta) { return NaPozici(FSeznam->Poradi(properta)); }

// A lookup also moves the current row. From position 2, asking for an unknown name leaves
// FStaraPozice 2 and FAktualniPozice -1.
int TVlastnostiMN::NaPozici(int pozice) {
  FStaraPozice = FAktualniPozice;
  FAktualniPozice = pozice;
  return pozice;
}

// Makes the named row current as a side effect; the callers here allow for null. The static_cast
// relies on the set holding only TVlastnosti rows.
TVlastnosti* TVlastnostiMN::Radek(const std::string& properta) {
  SetJmenoAktualnihoPrvku(properta);
  return static_cast<TVlastnosti*>(FAktualniPrvek);
}

// An unknown name gives cl3DLight in both forms, and even this read changes which row is current.
TColor TVlastnostiMN::Barva(const std::string& properta) {
  if (FSeznam) return BarvaNaPozici(FSeznam->Poradi(properta));
  TVlastnosti* row = Radek(properta);
  return row ? row->barva : cl3DLight;
}

void TVlastnostiMN::SetBarva(const std::string& properta, TColor barva) {
  if (FSeznam) {
    SetBarvaNaPozici(FSeznam->Poradi(properta), barva);
    return;
  }
  if (TVlastnosti* row = Radek(properta)) row->barva = barva;
}

// For the compact form only: pozice must be -1 or a position in FSeznam, as it indexes FZnacky
// directly.
TColor TVlastnostiMN::BarvaNaPozici(int pozice) {
  NaPozici(pozice);
  return pozice < 0 ? cl3DLight : FZnacky[static_cast<std::size_t>(pozice)].barva;
}

void TVlastnostiMN::SetBarvaNaPozici(int pozice, TColor barva) {
  NaPozici(pozice);
  if (pozice >= 0) FZnacky[static_cast<std::size_t>(pozice)].barva = barva;
}

std::int32_t TVlastnostiMN::Chyba(const std::string& properta) {
  if (FSeznam) {
    const int i = Pozice(properta);
    return i < 0 ? 0 : FZnacky[static_cast<std::size_t>(i)].chyba;
  }
  TVlastnosti* row = Radek(properta);
  return row ? row->chyba : 0;
}

void TVlastnostiMN::SetChyba(const std::string& properta, std::int32_t chyba) {
  if (FSeznam) {
    if (const int i = Pozice(properta); i >= 0) FZnacky[static_cast<std::size_t>(i)].chyba = chyba;
    return;
  }
  if (TVlastnosti* row = Radek(properta)) row->chyba = chyba;
}

bool TVlastnostiMN::MaModrou() {
  bool modra = false;
  if (FSeznam) {
    // Reads the marks directly instead of through Pozice, so the current row stays where it was.
    for (const TZnacky& z : FZnacky)
      if (BarvaJeAno(z.barva)) modra = true;
    return modra;
  }
  for (int i = 0; i < GetCount(); ++i)
    if (auto* row = dynamic_cast<TVlastnosti*>(Get(i)); row && BarvaJeAno(row->barva)) modra = true;
  return modra;
}

// Marks can be copied by index only when both sets use the very same list object; otherwise
// nothing is changed and false tells the caller to match by name. Without chyby only the colours
// are taken and the chyba values here stay.
bool TVlastnostiMN::PrevezmiZnacky(const TVlastnostiMN& zdroj, bool chyby) {
  if (!FSeznam || FSeznam != zdroj.FSeznam) return false;
  if (chyby) {
    FZnacky = zdroj.FZnacky;
  } else {
    for (std::size_t i = 0; i < FZnacky.size(); ++i) FZnacky[i].barva = zdroj.FZnacky[i].barva;
  }
  return true;
}

// Tries the copy by index first and falls back to matching names. The fallback walks the source's
// rows, which is why zdroj is not const.
void TVlastnostiMN::PrevezmiZnackyRadku(TVlastnostiMN& zdroj) {
  if (PrevezmiZnacky(zdroj, true)) return;
  for (int i = 0; i < zdroj.GetCount(); ++i) {
    auto* z = dynamic_cast<TVlastnosti*>(zdroj.Get(i));
    if (!z) continue;
    if (FSeznam) {
      // A compact target takes the marks by name without making its rows or moving its current
      // position; names it does not list are skipped.
      const int p = FSeznam->Poradi(zdroj.KlicZeJmena(z->GetName()));
      if (p >= 0) FZnacky[static_cast<std::size_t>(p)] = TZnacky{z->barva, z->chyba};
      continue;
    }
    // The row at the same index is tried first, as sets built alike agree there; only a differing
    // name costs a search.
    auto* c = i < GetCount() ? dynamic_cast<TVlastnosti*>(Get(i)) : nullptr;
    if (!c || c->GetName() != z->GetName()) c = dynamic_cast<TVlastnosti*>(prvekDleJmena(zdroj.KlicZeJmena(z->GetName())));
    if (c) {
      c->barva = z->barva;
      c->chyba = z->chyba;
    }
  }
}

void TVlastnostiMN::AktualniNaPrvni() {
  if (FSeznam) {
    // Position 0 must exist before it can become current; an empty set keeps its positions.
    if (FZnacky.empty()) return;
    FStaraPozice = FAktualniPozice;
    FAktualniPozice = 0;
    return;
  }
  if (GetCount() > 0) SetAktualniPrvek(Get(0));
}

// Resets colours only; the chyba values stay, and so does the current row in the compact form.
void TVlastnostiMN::dejVsechyBarvyBile() {
  if (FSeznam) {
    for (TZnacky& z : FZnacky) z.barva = clInfoBk;
    return;
  }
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

// Makes one visible column, 80 wide, for each property after LastIndex. The grid index counts from
// 0 while the property index is the one in the whole class: with LastIndex at 4 the first column
// gets 0 and 5. The caller owns the returned set.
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

// Numbers the visible columns without gaps and gives hidden ones -1: visible, hidden, visible
// becomes 0, -1, 1 with pocetViditelnychPolozek 2. Call it again after visibility or order
// changes, since the indexes are not kept up by themselves here.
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
