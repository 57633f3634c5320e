// vypocty.cpp — the summary sets of a forest unit: made on first read, fed by a walk of a VUZ source one
// compartment at a time, switched on by name and freed again.
#include <string>
#include <type_traits>

#include "forestunit/lesnicelek.h"
#include "model/levels/urovne.h"
#include "model/znameciselniky.h"
#include "platform/ui/interaction.h"
#include "stats/lesnitypy.h"
#include "stats/ochranaprirody.h"
#include "stats/orp.h"
#include "stats/pestebni.h"
#include "stats/plochykodu.h"
#include "stats/poskozeni.h"
#include "stats/seznametazi.h"
#include "stats/seznamyzasahu.h"
#include "stats/souhrnnamnozina.h"
#include "stats/souhrnyporostu.h"
#include "stats/uznaneporosty.h"
#include "stats/vekovestupne.h"
#include "stats/vyblhp.h"
#include "stores/store.h"

namespace dozizi::forestunit {

namespace {

// A set made by a property read: switched off, named after the property, of the kind asked for.
template <class S>
S* NovaSadaVypoctu(const char* vlastnost, int druh) {
  auto* s = new S();
  s->SetName(vlastnost);
  if constexpr (std::is_same_v<S, stats::TProbirkyVEtazichMN>)
    s->SetTypProbirkyVEtazich(static_cast<stats::TTypProbirkyVEtazich>(druh));
  return s;
}

// Each property read through a plain function, so that the walk and the reads by name share one list.
#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav)                  \
  stats::TSouhrnnaMnozina* Cti_##vlastnost(TLesniCelek& c) { return c.vlastnost(); }
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA

struct TSadaVypoctu {
  const char* Vlastnost;
  stats::TSouhrnnaMnozina* (*Cti)(TLesniCelek&);
  const char* Text;   // the tail of the progress text; nil: the previous set's text stands
};

const TSadaVypoctu kSadyVypoctu[] = {
#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav) {#vlastnost, &Cti_##vlastnost, text},
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA
};

// The harvest-reason sets outlive smazVypocty.
bool PrezijeSmazani(std::string_view vlastnost) {
  return vlastnost == "LDuvodyTezbyVsechnyMN" || vlastnost == "LDuvodyTezbyPod80letMN" ||
         vlastnost == "LDuvodyTezbyVetsi1HaMN";
}

}  // namespace

#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav)  \
  stats::trida* TLesniCelek::vlastnost() {                     \
    if (!pole) {                                               \
      pole = NovaSadaVypoctu<stats::trida>(#vlastnost, druh);  \
      AddElement(pole);                                        \
    }                                                          \
    return pole;                                               \
  }
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA

stats::TUznanePorostyMN* TLesniCelek::UznanePorostyMN() {
  if (!FUznanePorostyMN) {
    FUznanePorostyMN = new stats::TUznanePorostyMN();
    FUznanePorostyMN->SetName("UznanePorostyMN");
    AddElement(FUznanePorostyMN);
  }
  return FUznanePorostyMN;
}

void TLesniCelek::ZapomenSadu(const framework::TElement* e) {
#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav) \
  if (e == pole) pole = nullptr;
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA
  if (e == FUznanePorostyMN) FUznanePorostyMN = nullptr;
}

stats::TSouhrnnaMnozina* TLesniCelek::SadaVypoctu(std::string_view vlastnost) {
  for (const TSadaVypoctu& s : kSadyVypoctu)
    if (vlastnost == s.Vlastnost) return s.Cti(*this);
  return nullptr;
}

const std::vector<std::string>& TLesniCelek::JmenaSadVypoctu() {
  static const std::vector<std::string> jmena = [] {
    std::vector<std::string> v;
    for (const TSadaVypoctu& s : kSadyVypoctu) v.emplace_back(s.Vlastnost);
    return v;
  }();
  return jmena;
}

bool TLesniCelek::ZapniVypocty(const std::vector<std::string>& vlastnosti, bool zapnout) {
  bool vse = true;
  for (const std::string& v : vlastnosti) {
    if (v == "UznanePorostyMN") {
      UznanePorostyMN()->SetProvadetVypocet(zapnout);
    } else if (stats::TSouhrnnaMnozina* s = SadaVypoctu(v)) {
      s->SetProvadetVypocet(zapnout);
    } else {
      vse = false;
    }
  }
  return vse;
}

template <class F>
void TLesniCelek::ProjdiZdrojVypoctu(F&& pripocti) {
  // A walk of its own: the store is opened afresh and the header is read through the unit's module.
  ZavriZdrojPruchodu();
  stores::TZdrojDat* zdroj = ZdrojPruchodu();
  if (zdroj == nullptr) return;
  nactiSE();
  model::TLHC& lhc = *GetLHC();
  zdroj->NaZacatekOddeleni();
  // Each read replaces the compartment the header held; a failure leaves the current one held.
  while (zdroj->NactiDalsiOddeleni(lhc)) {
    if (ui::StopRequested()) throw ui::EPrikazPrerusen("Příkaz ukončen uživatelem.");
    if (lhc.GetOddeleni() != nullptr) pripocti();
  }
  lhc.GetOddeleniMN()->FreeAll();
  ZavriZdrojPruchodu();
}

// How the unit was loaded; a unit detected on a VUZ store but not read yet counts as loaded from it.
std::string TLesniCelek::JakBudeNacten() {
  if (!FJakBylNacten.empty()) return FJakBylNacten;
  switch (GetTypDatLHP()) {
    case model::TTypDatLHP::vuz97: return kNactenVuz97;
    case model::TTypDatLHP::vuz98: return kNactenVuz98;
    default: return {};
  }
}

void TLesniCelek::ProvedVypocty() {
  const std::string jak = JakBudeNacten();
  if (jak != kNactenVuz97 && jak != kNactenVuz98) return;
  ProjdiZdrojVypoctu([this] { PripoctiOddeleniDoVypoctu(); });
}

void TLesniCelek::PripoctiOddeleniDoVypoctu() {
  if (model::TOddeleni* odd = GetLHC()->GetOddeleni()) PripoctiDoVypoctu(*odd);
}

void TLesniCelek::PripoctiDoVypoctu(model::TOddeleni& odd) {
  // The sets ask for code lists row by row: each owner of the compartment finds them once.
  const model::TZnameCiselniky ciselniky;
  // The sets show the same stand groups and storeys as progress: each designation is made once.
  const stats::TOznaceniOddeleni oznaceni;
  // Each set's progress text is the compartment's text and the set's tail, made in one room.
  std::string stav = "Zpracovávám oddělení " + std::to_string(odd.GetODD());
  const std::size_t delkaCisla = stav.size();
  for (const TSadaVypoctu& s : kSadyVypoctu) {
    if (s.Text != nullptr) {
      stav.resize(delkaCisla);
      stav.append(s.Text);
      ZobrazStav(stav);
    }
    stats::TSouhrnnaMnozina* sada = s.Cti(*this);
    sada->inputOddeleni = &odd;
    sada->PripoctiOddeleni();
    sada->inputOddeleni = nullptr;
  }
}

void TLesniCelek::provedVypoctyProUznanePorosty(bool TiskAB) {
  if (JakBudeNacten() != kNactenVuz98) return;
  ProjdiZdrojVypoctu([this, TiskAB] { PripoctiOddeleniDoUznanychPorostu(TiskAB); });
}

void TLesniCelek::ProvedVypoctyAUznanePorosty(bool TiskAB) {
  const std::string jak = JakBudeNacten();
  if (jak != kNactenVuz97 && jak != kNactenVuz98) return;
  const bool uznane = jak == kNactenVuz98;
  // The approved stands come after the other sets: they read what a fresh read of the compartment
  // holds, for the sets read the compartment without changing it.
  ProjdiZdrojVypoctu([this, uznane, TiskAB] {
    PripoctiOddeleniDoVypoctu();
    if (uznane) PripoctiOddeleniDoUznanychPorostu(TiskAB);
  });
}

void TLesniCelek::PripoctiOddeleniDoUznanychPorostu(bool TiskAB) {
  model::TOddeleni* odd = GetLHC()->GetOddeleni();
  if (odd == nullptr) return;
  ZobrazStav("Zpracovávám oddělení " + std::to_string(odd->GetODD()) + " do uznanych porostu ");
  const model::TZnameCiselniky ciselniky;
  stats::TUznanePorostyMN* sada = UznanePorostyMN();
  sada->SetTiskAB(TiskAB);
  sada->inputOddeleni = odd;
  sada->PripoctiOddeleni();
  sada->inputOddeleni = nullptr;
}

void TLesniCelek::smazVypocty() {
  // Only the sets that exist: a property read would make one. Freeing an own element clears its field.
#define DOZIZI_SADA(vlastnost, trida, pole, druh, text, stav) \
  if (pole != nullptr && !PrezijeSmazani(#vlastnost)) FreeElement(pole);
#include "forestunit/sadyvypoctu.inc"
#undef DOZIZI_SADA
}

}  // namespace dozizi::forestunit
