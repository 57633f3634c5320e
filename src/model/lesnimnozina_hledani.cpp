// lesnimnozina_hledani.cpp — look-ups by property value, binary searches in sorted sets, sorting.
//
// Comparison rules: loose equality (a–z upper-cased, trimmed of blanks and control characters),
// exact equality, ordinal order (byte order of the UTF-8 texts, which is the order of their
// characters), plain order (diacritics removed with WinNaAscii, trimmed, then ordinal), and signed
// 32-bit integer order. Property values are read by name.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "model/lesnimnozina.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using framework::TElement;

namespace {

std::string Volne(const std::string& s) { return common::Trimmed(sys::UpperAscii(s)); }
std::string Prosty(const std::string& s) { return common::Trimmed(common::WinNaAscii(s)); }

// The nearest-element index by its fixed probe sequence: the last index whose value is not greater
// than the sought one on a sorted set; 0 when all are greater; −1 for an empty set.
template <class F>
int NejblizsiIndex(int n, F&& neniVetsi) {
  if (n <= 0) return -1;
  int step = n;
  int result = 0;
  while (step > 1) {
    step = (step + 1) / 2;
    if (result + step > n - 1) result = n - step - 1;
    const int probe = result + step;
    if (neniVetsi(probe)) result = probe;
  }
  return result;
}

// The text of a property for the scans that report a failing read: a text property is read through
// its getter, whose failure is thrown (the text access by name would answer an error text instead).
std::string CtiText(TElement& e, const std::string& properta) {
  const framework::TPropInfo* p = e.GetClass().FindProperty(properta);
  if (p && p->GetStr && p->Kind == framework::TTypeKind::tkUString) return p->GetStr(e);
  return e.GetPropertyStringByName(properta);
}

}  // namespace

// Reads values of the elements of a set by one property.
class TMnozinaHledani {
 public:
  TMnozinaHledani(TLesniMnozina& mn, std::string properta) : FMn(mn), FProperta(std::move(properta)) {}
  std::string Text(int i) { return FMn.Get(i)->GetPropertyStringByName(FProperta); }
  std::int32_t Cislo(int i) { return FMn.Get(i)->GetPropertyLongIntByName(FProperta); }
  int Pocet() { return FMn.GetCount(); }

 private:
  TLesniMnozina& FMn;
  std::string FProperta;
};

// --- linear searches

namespace {

// The last element whose property, without blanks around it, equals the value (the current element
// first); `vypisuj` shows each compared value.
TElement* PrvekPodleHodnoty(TLesniMnozina& mn, TElement* aktualni, const std::string& pole,
                            const std::string& hodnota, bool vypisuj) {
  const std::string hledana = Volne(hodnota);
  if (aktualni) {
    try {
      if (Volne(CtiText(*aktualni, pole)) == hledana) return aktualni;
    } catch (const std::exception&) {
      // only the shortcut is skipped
    }
  }
  TElement* found = nullptr;
  try {
    for (int i = 0; i < mn.GetCount(); ++i) {
      TElement* e = mn.Get(i);
      if (!e) continue;
      const std::string v = Volne(CtiText(*e, pole));
      if (vypisuj) ui::Ui().ShowMessage(v + (v == hledana ? "=" : "<>") + hledana);
      if (v == hledana) found = e;
    }
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("chyba PrvekPodleHodnotyProperty \"" + pole + "\" \"" + hodnota + "\"");
  }
  return found;
}

}  // namespace

TElement* TLesniMnozina::PrvekPodleHodnotyProperty(const std::string& poleKtereZname,
                                                   const std::string& hodnotaPoleKtereZname) {
  return PrvekPodleHodnoty(*this, FAktualniPrvek, poleKtereZname, hodnotaPoleKtereZname, false);
}

TElement* TLesniMnozina::PrvekPodleHodnotyPropertyKontrolneVypisuj(const std::string& poleKtereZname,
                                                                   const std::string& hodnotaPoleKtereZname) {
  return PrvekPodleHodnoty(*this, FAktualniPrvek, poleKtereZname, hodnotaPoleKtereZname, true);
}

TElement* TLesniMnozina::PrvekPodleHodnotyPropertyOdZadu(const std::string& poleKtereZname,
                                                         const std::string& hodnotaPoleKtereZname) {
  const std::string hledana = Volne(hodnotaPoleKtereZname);
  for (int i = 0; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (e && Volne(e->GetPropertyStringByName(poleKtereZname)) == hledana) return e;
  }
  return nullptr;
}

int TLesniMnozina::PocetPrvkuPodleHodnotyProperty(const std::string& poleKtereZname,
                                                  const std::string& hodnotaPoleKtereZname) {
  const std::string hledana = Volne(hodnotaPoleKtereZname);
  int n = 0;
  for (int i = 0; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (e && Volne(e->GetPropertyStringByName(poleKtereZname)) == hledana) ++n;
  }
  return n;
}

bool TLesniMnozina::HodnotaPropertyExistuje(const std::string& poleKtereZname,
                                            const std::string& hodnotaPoleKtereZname) {
  return PrvekPodleHodnotyProperty(poleKtereZname, hodnotaPoleKtereZname) != nullptr;
}

void TLesniMnozina::VsechnyPrvkyPodlePropertyString(const std::string& sProperta, const std::string& hlHodnota,
                                                    TLesniMnozina* rr) {
  if (!rr) return;
  const std::string hledana = Volne(hlHodnota);
  std::vector<TElement*> shody;
  for (int i = 0; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (e && Volne(e->GetPropertyStringByName(sProperta)) == hledana) shody.push_back(e);
  }
  for (TElement* e : shody) rr->AddElement(e);
}

TElement* TLesniMnozina::NajdiSubstrVProperte(const std::string& poleKtereZname, const std::string& hledSubstr,
                                              TElement* aktPrvek) {
  const std::string hledany = sys::UpperAscii(hledSubstr);
  const int start = aktPrvek ? IndexOf(aktPrvek) + 1 : 0;   // not in the set: −1 + 1 = the first
  for (int i = start; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (e && sys::UpperAscii(e->GetPropertyStringByName(poleKtereZname)).find(hledany) != std::string::npos) return e;
  }
  return nullptr;
}

TElement* TLesniMnozina::NajdiSubstrVPropertach(const std::string& poleKtereZname1, const std::string& hledSubstr1,
                                                const std::string& poleKtereZname2, const std::string& hledSubstr2,
                                                TElement* aktPrvek) {
  const std::string h1 = sys::UpperAscii(hledSubstr1);
  const std::string h2 = sys::UpperAscii(hledSubstr2);
  const int start = aktPrvek ? IndexOf(aktPrvek) + 1 : 0;
  for (int i = start; i < GetCount(); ++i) {
    TElement* e = Get(i);
    if (e && sys::UpperAscii(e->GetPropertyStringByName(poleKtereZname1)).find(h1) != std::string::npos &&
        sys::UpperAscii(e->GetPropertyStringByName(poleKtereZname2)).find(h2) != std::string::npos)
      return e;
  }
  return nullptr;
}

// --- binary searches

int TLesniMnozina::GetNejblizsiPoradiIPodleSetridenePropertyString(const std::string& sProperta,
                                                                   const std::string& hlHodnota) {
  TMnozinaHledani h(*this, sProperta);
  const std::string hledana = Prosty(hlHodnota);
  return NejblizsiIndex(h.Pocet(), [&](int i) { return Prosty(h.Text(i)) <= hledana; });
}

TElement* TLesniMnozina::GetNejblizsiPrvekPodleSetridenePropertyString(const std::string& sProperta,
                                                                       const std::string& hlHodnota) {
  const int i = GetNejblizsiPoradiIPodleSetridenePropertyString(sProperta, hlHodnota);
  return i < 0 ? nullptr : Get(i);
}

int TLesniMnozina::GetIndexNejblizsihoPrvkuPodleSetridenePropertyString(const std::string& sProperta,
                                                                        const std::string& hlHodnota) {
  if (FAktualniPrvek && FAktualniPrvek->GetPropertyStringByName(sProperta) == hlHodnota)
    return GetPoradiAktualnihoPrvku();
  TMnozinaHledani h(*this, sProperta);
  return NejblizsiIndex(h.Pocet(), [&](int i) { return h.Text(i) <= hlHodnota; });
}

TElement* TLesniMnozina::GetNejblizsiPrvekPodleSetridenePropertyLongInt(const std::string& sProperta,
                                                                        std::int32_t hlHodnota) {
  const int i = GetIndexNejblizsihoPrvkuPodleSetridenePropertyLongInt(sProperta, hlHodnota);
  return i < 0 ? nullptr : Get(i);
}

int TLesniMnozina::GetIndexNejblizsihoPrvkuPodleSetridenePropertyLongInt(const std::string& sProperta,
                                                                         std::int32_t hlHodnota) {
  TMnozinaHledani h(*this, sProperta);
  return NejblizsiIndex(h.Pocet(), [&](int i) { return h.Cislo(i) <= hlHodnota; });
}

void TLesniMnozina::VsechnyPrvkyPodleSetridenePropertyString(const std::string& sProperta,
                                                             const std::string& hlHodnota, TLesniMnozina* rr) {
  if (!rr) return;
  int p = GetNejblizsiPoradiIPodleSetridenePropertyString(sProperta, hlHodnota);
  if (p < 0) return;
  TMnozinaHledani h(*this, sProperta);
  const std::string hledana = common::Trimmed(hlHodnota);
  auto rovna = [&](int i) { return common::Trimmed(h.Text(i)) == hledana; };
  while (p > 0 && rovna(p)) --p;
  std::vector<TElement*> shody;
  do {
    if (rovna(p)) shody.push_back(Get(p));
    ++p;
  } while (p < h.Pocet() && rovna(p));
  for (TElement* e : shody) rr->AddElement(e);
}

namespace {

// First index and count of a run of equal values in a sorted set (both variants).
template <class V>
void PrvniIndexAPocet(int n, int nejblizsi, const std::function<V(int)>& hodnota, const V& hledana,
                      int& indexPrvniho, int& pocet) {
  indexPrvniho = 0;
  pocet = 0;
  if (n == 0) return;
  int i = nejblizsi;
  if (hodnota(i) == hledana) {
    while (i > 0 && hodnota(i) == hledana) --i;
    if (!(hodnota(i) == hledana)) ++i;
    indexPrvniho = i;
    while (i < n && hodnota(i) == hledana) {
      ++pocet;
      ++i;
    }
  } else if (hodnota(i) < hledana) {
    while (i < n - 1 && hodnota(i) < hledana) ++i;
    indexPrvniho = hodnota(i) < hledana ? i + 1 : i;
  } else {
    while (i > 0 && hledana < hodnota(i)) --i;
    indexPrvniho = hodnota(i) < hledana ? i + 1 : i;
  }
}

}  // namespace

void TLesniMnozina::PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyLongInt(const std::string& sProperta,
                                                                              std::int32_t hlHodnota,
                                                                              int& indexPrvniho, int& pocet) {
  TMnozinaHledani h(*this, sProperta);
  const int n = h.Pocet();
  const int nejblizsi = n > 0 ? GetIndexNejblizsihoPrvkuPodleSetridenePropertyLongInt(sProperta, hlHodnota) : -1;
  PrvniIndexAPocet<std::int32_t>(n, nejblizsi, [&](int i) { return h.Cislo(i); }, hlHodnota, indexPrvniho, pocet);
}

void TLesniMnozina::PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyString(const std::string& sProperta,
                                                                             const std::string& hlHodnota,
                                                                             int& indexPrvniho, int& pocet) {
  TMnozinaHledani h(*this, sProperta);
  const int n = h.Pocet();
  const int nejblizsi = NejblizsiIndex(n, [&](int i) { return h.Text(i) <= hlHodnota; });
  PrvniIndexAPocet<std::string>(n, nejblizsi, [&](int i) { return h.Text(i); }, hlHodnota, indexPrvniho, pocet);
}

int TLesniMnozina::GetNejblizsiPredchazejiciIndexHledaneHodnoty(const std::string& sProperta,
                                                                const std::string& hlHodnota, int index) {
  if (index < 0) return index;
  TMnozinaHledani h(*this, sProperta);
  for (int i = std::min(index, h.Pocet() - 1); i >= 0; --i)
    if (h.Text(i) == hlHodnota) return i;
  for (int i = index + 1; i < h.Pocet(); ++i)
    if (h.Text(i) == hlHodnota) return i;
  return 0;
}

bool TLesniMnozina::ExistujePredchazejiciIndexHledaneHodnoty(const std::string& sProperta,
                                                             const std::string& hlHodnota, int index) {
  TMnozinaHledani h(*this, sProperta);
  for (int i = std::min(index, h.Pocet()) - 1; i >= 0; --i)
    if (h.Text(i) == hlHodnota) return true;
  return false;
}

// --- sorting

namespace {

bool ChybiProperta(TLesniMnozina& mn, const std::string& properta) {
  if (mn.Get(0)->HasPropertyByName(properta)) return false;
  ui::Ui().ShowMessage("V prvcích množiny " + mn.GetName() + " není properta \"" + properta + "\"");
  return true;
}

// Adds the elements to `mn` in their order, or reversed.
void PridejVPoradi(TLesniMnozina& mn, const std::vector<TElement*>& prvky, bool vzestupne) {
  if (vzestupne) {
    for (TElement* e : prvky) mn.AddElement(e);
  } else {
    for (auto it = prvky.rbegin(); it != prvky.rend(); ++it) mn.AddElement(*it);
  }
}

// Puts the elements of `docasna` back into `mn` in order (or reversed) and frees `docasna`'s list
// without freeing the elements.
void VratZpet(TLesniMnozina& mn, framework::TEntity& docasna, bool vzestupne) {
  const int n = docasna.GetCount();
  std::vector<TElement*> poradi;
  poradi.reserve(n);
  for (int i = 0; i < n; ++i) poradi.push_back(docasna.Get(i));
  for (int i = n - 1; i >= 0; --i) docasna.RemoveElementIndex(i);
  PridejVPoradi(mn, poradi, vzestupne);
}

// The sorted order of n values given in set order, as indexes: each value from the last to the first
// is placed by binary search over its search form among those placed, a value equal in that form
// before the first only when it is smaller itself. hodnota(i) and hledana(i) give value i and its
// search form.
template <class FHodnota, class FHledana>
std::vector<int> PoradiVlozenim(int n, FHodnota&& hodnota, FHledana&& hledana) {
  std::vector<int> poradi;   // indexes into the values, in sorted order
  poradi.reserve(static_cast<std::size_t>(n));
  for (int i = n - 1; i >= 0; --i) {
    decltype(auto) k = hledana(i);
    const int d = NejblizsiIndex(static_cast<int>(poradi.size()), [&](int j) {
      return hledana(poradi[static_cast<std::size_t>(j)]) <= k;
    });
    int pozice;
    if (d > 0) pozice = d + 1;
    else if (d < 0) pozice = 0;   // the first element placed
    else pozice = hodnota(i) < hodnota(poradi[0]) ? 0 : 1;
    poradi.insert(poradi.begin() + pozice, i);
  }
  return poradi;
}

template <class T>
std::vector<int> PoradiVlozenim(const std::vector<T>& hodnoty, const std::vector<T>& hledane) {
  return PoradiVlozenim(
      static_cast<int>(hodnoty.size()), [&](int i) -> const T& { return hodnoty[static_cast<std::size_t>(i)]; },
      [&](int i) -> const T& { return hledane[static_cast<std::size_t>(i)]; });
}

// Sorts the set by binary insertion (PoradiVlozenim), each element's value read once beforehand, so a
// set of n elements costs n reads and n log n comparisons; the elements then go back in the order
// found (reversed when descending), exactly as the old insertion into a temporary set left them.
template <class T, class FHodnota, class FHledany>
void SetridVlozenim(TLesniMnozina& mn, const std::string& sProperty, bool vzestupne, FHodnota hodnota,
                    FHledany hledany) {
  if (mn.GetCount() == 0 || ChybiProperta(mn, sProperty)) return;
  const int n = mn.GetCount();
  std::vector<T> hodnoty, hledane;
  std::vector<TElement*> prvky;
  hodnoty.reserve(static_cast<std::size_t>(n));
  hledane.reserve(static_cast<std::size_t>(n));
  prvky.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TElement* e = mn.Get(i);
    hodnoty.push_back(hodnota(e));
    hledane.push_back(hledany(hodnoty.back()));
    prvky.push_back(e);
  }
  std::vector<TElement*> setridene;
  setridene.reserve(prvky.size());
  for (int j : PoradiVlozenim(hodnoty, hledane)) setridene.push_back(prvky[static_cast<std::size_t>(j)]);
  for (int i = n - 1; i >= 0; --i) mn.RemoveElementIndex(i);
  PridejVPoradi(mn, setridene, vzestupne);
}

}  // namespace

std::vector<int> PoradiPodleTextu(std::string_view texty, const std::vector<std::size_t>& konce) {
  const int n = static_cast<int>(konce.size());
  auto hodnota = [&](int i) {
    const std::size_t od = i > 0 ? konce[static_cast<std::size_t>(i) - 1] : 0;
    return std::string_view(texty.data() + od, konce[static_cast<std::size_t>(i)] - od);
  };
  // The search form of most values is the value itself: only the others are kept, each by its index.
  constexpr std::uint32_t kSama = static_cast<std::uint32_t>(-1);
  std::vector<std::uint32_t> jina(static_cast<std::size_t>(n), kSama);
  std::vector<std::string> jine;
  for (int i = 0; i < n; ++i) {
    const std::string_view h = hodnota(i);
    std::string p = Prosty(std::string(h));
    if (p == h) continue;
    jina[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(jine.size());
    jine.push_back(std::move(p));
  }
  return PoradiVlozenim(n, hodnota, [&](int i) {
    const std::uint32_t j = jina[static_cast<std::size_t>(i)];
    return j == kSama ? hodnota(i) : std::string_view(jine[j]);
  });
}

void TLesniMnozina::setridPodlePropertyString(const std::string& sProperty, bool vzestupne) {
  SetridVlozenim<std::string>(
      *this, sProperty, vzestupne, [&](TElement* e) { return e->GetPropertyStringByName(sProperty); },
      [](const std::string& h) { return Prosty(h); });
}

void TLesniMnozina::setridPodlePropertyLongInt(const std::string& sProperty, bool vzestupne) {
  SetridVlozenim<std::int32_t>(
      *this, sProperty, vzestupne, [&](TElement* e) { return e->GetPropertyLongIntByName(sProperty); },
      [](std::int32_t h) { return h; });
}

void TLesniMnozina::setridPodlePropertyLongIntPuvodni(const std::string& sProperty, bool vzestupne) {
  if (GetCount() == 0 || ChybiProperta(*this, sProperty)) return;
  framework::TOwnerEntity docasna;
  while (GetCount() > 0) {
    std::int32_t max = -2147483647;
    int best = 0;   // an element never above the start value still leaves the set
    for (int i = 0; i < GetCount(); ++i) {
      const std::int32_t v = Get(i)->GetPropertyLongIntByName(sProperty);
      if (v > max) {
        max = v;
        best = i;
      }
    }
    TElement* e = Get(best);
    docasna.AddElement(e);
    RemoveElementIndex(best);
  }
  VratZpet(*this, docasna, !vzestupne);
}

void TLesniMnozina::setridPodlePropertyStringPuvodni(const std::string& sProperty, bool vzestupne) {
  if (GetCount() == 0 || ChybiProperta(*this, sProperty)) return;
  framework::TOwnerEntity docasna;
  while (GetCount() > 0) {
    std::string max = "   ";
    int best = 0;
    for (int i = 0; i < GetCount(); ++i) {
      const std::string v = Prosty(Get(i)->GetPropertyStringByName(sProperty));
      if (v > max) {
        max = v;
        best = i;
      }
    }
    TElement* e = Get(best);
    docasna.AddElement(e);
    RemoveElementIndex(best);
  }
  VratZpet(*this, docasna, !vzestupne);
}

void TLesniMnozina::nastavNeboVytvorAktualDleProperty(const std::string& vProperta,
                                                      const std::string& hodnotaProperty) {
  if (FAktualniPrvek && FAktualniPrvek->GetPropertyStringByName(vProperta) == hodnotaProperty) return;
  const int i = GetIndexNejblizsihoPrvkuPodleSetridenePropertyString(vProperta, hodnotaProperty);
  if (i < 0 || Get(i)->GetPropertyStringByName(vProperta) != hodnotaProperty) {
    TElement* e = NovyPrvekTridy();
    SetAktualniPrvek(e);
    AddElement(e);
    if (!PrvekJeVMnozine(e)) {
      FAktualniPrvek = nullptr;
      delete e;
    }
    return;
  }
  SetAktualniPrvek(Get(i));
}

}  // namespace dozizi::model
