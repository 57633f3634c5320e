// kurzor.cpp — the forest unit's hierarchical cursor: stepping the current element of a chosen level of
// the loaded compartment, moving up when a level is exhausted and on to the next compartment when the
// compartment is; and the simpler steps through stands, subcompartments and compartments by the list.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/urovne.h"
#include "model/radeklhevidence.h"

namespace dozizi::forestunit {

namespace {

using model::TUrovenPlneni;

// The current element of a set as its class; nil for a missing set or without a current element.
template <typename T>
T* AktualniKurzoru(model::TLesniMnozina* mn) {
  return mn ? dynamic_cast<T*>(mn->GetAktualniPrvek()) : nullptr;
}

// The level stepped when the set of `uroven` is at its last element.
TUrovenPlneni NadrazenaUroven(TUrovenPlneni uroven) {
  switch (uroven) {
    case TUrovenPlneni::poDilec: return TUrovenPlneni::poOddeleni;
    case TUrovenPlneni::poPorost: return TUrovenPlneni::poDilec;
    case TUrovenPlneni::poSkupinu: return TUrovenPlneni::poPorost;
    case TUrovenPlneni::PoEtaz:
    case TUrovenPlneni::PoNavrh: return TUrovenPlneni::poSkupinu;
    case TUrovenPlneni::PoDrevinu:
    case TUrovenPlneni::PoEvidenci:
    case TUrovenPlneni::PoZalesneni: return TUrovenPlneni::PoEtaz;
    case TUrovenPlneni::PoPoskoz: return TUrovenPlneni::PoDrevinu;
    default: return TUrovenPlneni::poPorost;   // other land, other elements, non-forest, categories
  }
}

// The set whose current element a step of the level moves, reached through the current elements of
// the loaded compartment; nil when an element on the way is missing.
model::TLesniMnozina* MnozinaUrovne(model::TLHC& lhc, TUrovenPlneni uroven) {
  model::TOddeleni* odd = lhc.GetOddeleni();
  if (odd == nullptr) return nullptr;
  if (uroven == TUrovenPlneni::poDilec) return odd->GetDilecMN();
  auto* dil = AktualniKurzoru<model::TDilec>(odd->GetDilecMN());
  if (dil == nullptr) return nullptr;
  if (uroven == TUrovenPlneni::poPorost) return dil->GetPorostMN();
  auto* por = AktualniKurzoru<model::TPorost>(dil->GetPorostMN());
  if (por == nullptr) return nullptr;
  switch (uroven) {
    case TUrovenPlneni::poSkupinu: return por->GetPorostniSkupinaMN();
    case TUrovenPlneni::PoJine: return por->GetJinyPozemekMN();
    case TUrovenPlneni::PoOstatni: return por->GetOstatniMN();
    case TUrovenPlneni::PoBezlesi: return por->GetBezlesiMN();
    case TUrovenPlneni::poKategorii1: return por->GetKategorie1Mn();
    default: break;
  }
  auto* sk = AktualniKurzoru<model::TPorostniSkupina>(por->GetPorostniSkupinaMN());
  if (sk == nullptr) return nullptr;
  if (uroven == TUrovenPlneni::PoEtaz || uroven == TUrovenPlneni::PoNavrh) return sk->GetEtazMN();
  auto* et = AktualniKurzoru<model::TEtaz>(sk->GetEtazMN());
  if (et == nullptr) return nullptr;
  switch (uroven) {
    case TUrovenPlneni::PoDrevinu: return et->GetDrevinaMN();
    case TUrovenPlneni::PoEvidenci: return et->GetRadekLHEvidenceMN();
    case TUrovenPlneni::PoZalesneni: return et->GetZalesneniMN();
    default: break;
  }
  auto* dr = AktualniKurzoru<model::TDrevina>(et->GetDrevinaMN());
  if (dr == nullptr) return nullptr;
  return dr->GetPoskozeniMN();   // PoPoskoz
}

// Whether the set can move its current element one on (it is not at its last element).
bool MuzePosunout(model::TLesniMnozina* mn) {
  return mn != nullptr && mn->GetPoradiAktualnihoPrvku() < mn->GetPocetPrvku() - 1;
}

}  // namespace

void TLesniCelek::nastavNaDalsiPodleUrovne1(std::uint8_t UrovenNastaveni, bool& VkonecOddeleni) {
  VkonecOddeleni = false;
  if (UrovenNastaveni > static_cast<std::uint8_t>(TUrovenPlneni::poKategorii1)) return;
  auto uroven = static_cast<TUrovenPlneni>(UrovenNastaveni);
  // Each level has a parent above it, so the climb ends at the compartment level at the latest.
  while (uroven != TUrovenPlneni::poOddeleni) {
    model::TLesniMnozina* mn = MnozinaUrovne(*GetLHC(), uroven);
    if (MuzePosunout(mn)) {
      mn->IncAktualniPrvek();
      return;
    }
    uroven = NadrazenaUroven(uroven);
  }
  if (KonecOddeleni()) {
    VkonecOddeleni = true;
    return;
  }
  nactiOddeleni(true);
}

bool TLesniCelek::NastavDalsiOddeleniCel() {
  model::TOddeleni* odd = GetLHC()->GetOddeleni();
  if (odd == nullptr) return false;
  const std::vector<std::string>* seznam = SeznamOddeleni();
  if (seznam == nullptr) return false;
  const std::string cislo = common::DoplnZleva(std::to_string(odd->GetODD()), 3, U' ');
  const auto it = std::find(seznam->begin(), seznam->end(), cislo);
  // A compartment not in the list stands before its first entry.
  const auto dalsi = it == seznam->end() ? seznam->begin() : std::next(it);
  if (dalsi == seznam->end()) return false;
  std::unique_ptr<model::TOddeleni> nove = OddeleniDleCislaBezTransformace(common::NaCeleCislo(common::Trimmed(*dalsi)));
  if (nove) {
    model::TOddeleni* o = nove.release();
    GetLHC()->GetOddeleniMN()->AddElement(o);
    o->nastavAktualniNaPrvni();
  }
  return true;
}

bool TLesniCelek::NastavDalsiDilecCel() {
  model::TOddeleni* odd = GetLHC()->GetOddeleni();
  if (odd == nullptr) return false;
  model::TDilecMN* mn = odd->GetDilecMN();
  if (!MuzePosunout(mn)) return NastavDalsiOddeleniCel();
  mn->IncAktualniPrvek();
  return true;
}

bool TLesniCelek::NastavDalsiPorostCel() {
  model::TOddeleni* odd = GetLHC()->GetOddeleni();
  if (odd == nullptr) return false;
  auto* dil = AktualniKurzoru<model::TDilec>(odd->GetDilecMN());
  if (dil == nullptr) return false;
  model::TPorostMN* mn = dil->GetPorostMN();
  if (!MuzePosunout(mn)) return NastavDalsiDilecCel();
  mn->IncAktualniPrvek();
  return true;
}

}  // namespace dozizi::forestunit
