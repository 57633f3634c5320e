// pristup_p.h — private to the accessor files of the level classes and the codes: stored values by
// name, owners up the tree and a few shared text steps.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "model/levels/registrace_p.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {
class tciselnik;
}
namespace dozizi::model {
class TCiselRovez;
}

namespace dozizi::model::detail {

// The slot of a stored field of class T, looked up once per call site.
#define DOZIZI_SLOT(T, jmeno)                                   \
  ([]() -> int {                                                \
    static const int s = T::Rozlozeni().SlotPodleJmena(jmeno);  \
    return s;                                                   \
  }())

template <class T>
T& Jako(TLesniPrvek& e) {
  return static_cast<T&>(e);
}

// The members of a set that are of class T, in set order.
template <class T>
std::vector<T*> Prvky(TLesniMnozina* mn) {
  std::vector<T*> out;
  if (!mn) return out;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* t = dynamic_cast<T*>(mn->Get(i))) out.push_back(t);
  return out;
}

// The unit header above an element, nil outside a unit.
TLHC* LHCNad(TObecnyLesniPrvek& e);
TPorost* PorostNad(TLesniPrvek& e);
// The code-list model sets of the unit, nil outside one.
TCiselRovez* CiselRovez(TLesniPrvek& e);
// The look-up of a code in a table of the holder; "*zz1*" + code without a holder or table, and a
// failed open reads as a failed search ("i1*zz3*" + code).
std::string Hledej(common::tciselnik* c, int slot, const std::string& klic, const std::string& kod,
                   const std::string& vysledek);
// The same on the element's own holder.
std::string Hledej(TLesniPrvek& e, int slot, const std::string& klic, const std::string& kod, const std::string& vysledek);
// A name from the DUZ database; a database error reads as a failed search ("i1*zz3*" + code), so that
// a name never raises.
template <class F>
std::string ZDuz(F&& dotaz, const std::string& kod) {
  try {
    return dotaz();
  } catch (const std::exception&) {
    return "i1*zz3*" + kod;
  }
}
// A real property read through its published getter (a computed body wins over the stored value); 0
// when the class has no such real.
double Vypoctena(TLesniPrvek& e, const char* jmeno);
// Splits at a separator; a last empty part is not used.
std::vector<std::string> Rozdel(const std::string& text, const std::string& oddelovac);

// Bodies of the accessor files, by class name.
void TelaVymeny(const std::string& trida, std::vector<TTelo>& out);
void TelaPloch(const std::string& trida, std::vector<TTelo>& out);
void TelaKodu(const std::string& trida, std::vector<TTelo>& out);
void TelaPravidel(const std::string& trida, std::vector<TTelo>& out);
void TelaPlochSkupiny(const std::string& trida, std::vector<TTelo>& out);
void TelaOdvozeniHS(const std::string& trida, std::vector<TTelo>& out);
void TelaMnozin(const std::string& trida, std::vector<TTelo>& out);
void TelaTisku(const std::string& trida, std::vector<TTelo>& out);
void TelaDoplnene(const std::string& trida, std::vector<TTelo>& out);

}  // namespace dozizi::model::detail
