// prikazy_p.h — small helpers shared by the row view's command, check and computation sources.
#pragma once

#include <cmath>
#include <cstdint>

#include "framework/classinfo.h"
#include "framework/element.h"
#include "model/barvy.h"
#include "model/levels/urovne.h"
#include "model/obecnylesniprvek.h"

namespace dozizi::rowview {
enum class TUroven : std::uint8_t;
}

namespace dozizi::rowview::detail {

// The element of the level on the create-when-missing path (the header itself for header columns);
// management records need the unit's record set, and without it there is none. The row view's data
// columns and its commands reach their elements through it.
framework::TElement* PrvekVzdy(model::TLHC& h, TUroven u);

template <class T>
T& Jako(framework::TElement& p) {
  return static_cast<T&>(p);
}
inline model::TObecnyLesniPrvek& L(framework::TElement& e) { return static_cast<model::TObecnyLesniPrvek&>(e); }

// Nearest integer, an exact half to the even one.
inline std::int64_t Rnd(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

// A number property by name: floats as they are, ordinals widened; 0 for no such property.
inline double Real(framework::TElement& e, const char* jmeno) {
  const framework::TPropInfo* p = e.ClassType().FindProperty(jmeno);
  if (!p) return 0.0;
  if (p->GetFloat) return p->GetFloat(e);
  return p->GetOrd ? static_cast<double>(p->GetOrd(e)) : 0.0;
}
inline void NastavReal(framework::TElement& e, const char* jmeno, double x) {
  const framework::TPropInfo* p = e.ClassType().FindProperty(jmeno);
  if (p && p->SetFloat) p->SetFloat(e, x);
}
inline std::int64_t Cele(framework::TElement& e, const char* jmeno) { return e.GetPropertyIntByName(jmeno); }
inline void NastavCele(framework::TElement& e, const char* jmeno, std::int64_t v) {
  e.SetPropertyIntByName(jmeno, static_cast<int>(v));
}
inline std::int64_t Ord(framework::TElement& e, const char* jmeno) {
  const framework::TPropInfo* p = e.ClassType().FindProperty(jmeno);
  return p && p->GetOrd ? p->GetOrd(e) : 0;
}

// The cell was entered by hand (aqua).
inline bool Rucne(framework::TElement& e, const char* bunka) { return model::BarvaJeAno(L(e).GetBarva(bunka)); }
inline void Obarvi(framework::TElement& e, const char* bunka, model::TColor barva) {
  L(e).VlastnostiMNCreateKdyzNejsou();
  L(e).SetBarva(bunka, barva);
}

inline bool EtazMaDreviny(model::TLHC& h) { return h.EtazVzdy()->GetDrevinaMN()->GetCount() > 0; }
inline bool EtazMaZalesneni(model::TLHC& h) { return h.EtazVzdy()->GetZalesneniMN()->GetCount() > 0; }

}  // namespace dozizi::rowview::detail
