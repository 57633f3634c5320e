// prepocty.cpp — storey areas, shares, stocking and stocks brought back into line with the stand
// group's area.
//
// A storey whose area equals its group's at 3 decimals is skipped by the recomputations that test it.
// A storey of area 0 in a group with an area, or any storey of a group of area 0, is left unchanged by
// the formulas that would divide by that area.
#include <cmath>
#include <functional>
#include <vector>

#include "common/texthelpers.h"
#include "framework/output/doublerect.h"
#include "model/barvy.h"
#include "model/batch/operace.h"
#include "model/batch/ramec.h"
#include "model/calc/plochyskupiny.h"
#include "model/calc/pravidla.h"
#include "model/calc/prepoctyetaze.h"
#include "model/levels/pristup_p.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {

std::int32_t Kolo(double x) { return framework::RoundToInt32(x); }
double PS(TEtaz& e) { return e.HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PS")); }

// The stocks as their accessors read and write them (under the debarked-volumes switch).
void NastavZasobu(TDrevina& d, const char* pole, std::int32_t v) { d.SetObjem(pole, v); }
std::int32_t Zasoba(TDrevina& d, const char* pole) { return d.Objem(pole); }

// Storeys whose area differs from the group's at 3 decimals, with the group's area.
void ProNestejne(TOddeleni& o, const std::function<void(TEtaz&, double)>& f) {
  ProEtaze(o, [&](TEtaz& e) {
    TPorostniSkupina* s = e.OwnerPorostniSkupina();
    if (!s) return;
    const double a = s->GetPlocha();
    if (!common::ShodneNaMista(3, PS(e), a)) f(e, a);
  });
}

std::vector<TDrevina*> Dreviny(TEtaz& e) { return Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina)); }

}  // namespace

void prepoctiETAZ_PPzPSK_PdleZUR(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) { ETAZ_PPzPSK_PdleZUR(s); });
}

void prepoctiDR_ZAS_HA(TOddeleni& o) {
  ProNestejne(o, [](TEtaz& e, double) {
    if (PS(e) == 0) return;
    for (TDrevina* d : Dreviny(e)) NastavZasobu(*d, "DR_ZAS_HA", Kolo(Zasoba(*d, "DR_ZAS_CEL") / PS(e)));
  });
}

void prepoctiDR_ZAS_CEL(TOddeleni& o) {
  ProNestejne(o, [](TEtaz& e, double) {
    for (TDrevina* d : Dreviny(e)) NastavZasobu(*d, "DR_ZAS_CEL", Kolo(Zasoba(*d, "DR_ZAS_HA") * PS(e)));
  });
}

void prepoctiPodil_EtAEtaz_PS(TOddeleni& o) {
  ProNestejne(o, [](TEtaz& e, double a) {
    if (a <= 0) return;
    if (!BarvaJeAno(e.GetBarva("PODIL_ET")))
      e.NastavI(DOZIZI_SLOT(TEtaz, "PODIL_ET"), Kolo(PS(e) / a * 100));
    else if (!BarvaJeAno(e.GetBarva("ETAZ_PS")))
      e.NastavR(DOZIZI_SLOT(TEtaz, "ETAZ_PS"), std::nearbyint(a * e.HodI(DOZIZI_SLOT(TEtaz, "PODIL_ET"))) / 100);
  });
}

void UJednoEtPSKDejPodil100aPlochuEtRovnouPSK_P(TOddeleni& o) {
  ProSkupiny(o, [](TPorostniSkupina& s) {
    TEtazMN* mn = s.GetEtazMN();
    if (mn->GetCount() != 1) return;
    auto* e = static_cast<TEtaz*>(mn->Get(0));
    e->NastavI(DOZIZI_SLOT(TEtaz, "PODIL_ET"), 100);
    e->NastavR(DOZIZI_SLOT(TEtaz, "ETAZ_PS"), s.GetPlocha());
  });
}

namespace {

// A group's storeys recomputed one by one, then the group's reduced areas.
void PoSkupinach(TOddeleni& o, const std::function<void(TEtaz&, double)>& f) {
  ProSkupiny(o, [&](TPorostniSkupina& s) {
    const double a = s.GetPlocha();
    ProPrvky(s.GetEtazMN(), [&](framework::TElement& x) {
      auto& e = static_cast<TEtaz&>(x);
      if (!common::ShodneNaMista(3, PS(e), a) && a > 0 && PS(e) > 0) f(e, a);
    });
    ETAZ_PPzPSK_PdleZUR(s);
  });
}

}  // namespace

void prepoctiPodil_ET_parcPl_ZakmNaPS_ET(TOddeleni& o) {
  PoSkupinach(o, [](TEtaz& e, double a) {
    const int sZakm = DOZIZI_SLOT(TEtaz, "ZAKM");
    e.NastavI(DOZIZI_SLOT(TEtaz, "PODIL_ET"), Kolo(PS(e) / a * 100));
    e.NastavI(sZakm, Kolo(a * e.HodI(sZakm) / PS(e)));
    double celkem = 0;
    for (TDrevina* d : Dreviny(e)) {
      celkem += Zasoba(*d, "DR_ZAS_CEL");
      NastavZasobu(*d, "DR_ZAS_HA", Kolo(Zasoba(*d, "DR_ZAS_CEL") / PS(e)));
    }
    if (Kolo(celkem) == 0 && e.HodI(sZakm) > 10) e.NastavI(sZakm, 10);
  });
}

void prepoctiPodil_ET_parcPl_ZAS_CEL_NaPS_ET(TOddeleni& o) {
  PoSkupinach(o, [](TEtaz& e, double a) {
    e.NastavI(DOZIZI_SLOT(TEtaz, "PODIL_ET"), Kolo(PS(e) / a * 100));
    for (TDrevina* d : Dreviny(e)) NastavZasobu(*d, "DR_ZAS_CEL", Kolo(Zasoba(*d, "DR_ZAS_HA") * PS(e)));
  });
}

void ZasobyZeZastAZakm(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) { model::ZasobyZeZastAZakm(e); });
}

void OpravBonity(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) { model::OpravBonity(e); });
}

void DoplnPocitaneZakmeneniIntVsude(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) { DoplnPocitaneZakmeneniInt(e); });
}

void SrovnejDR_ZAS_HAaN_ObjemHaTVDreviny(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) { SrovnejDR_ZAS_HAaN_ObjemHaTV(e); });
}

void NastavPlochyNa1Ha(TOddeleni& o) {
  NastavBarvynaMenitVse(o);
  NastavZdaMenitPodleBarev(o);
  ProSkupiny(o, [](TPorostniSkupina& s) {
    s.NastavR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Vymera"), 1.0);
    s.NastavR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Plocha0"), 1.0);
    SetKVAL_Vypocet(s, 1);
  });
}

}  // namespace dozizi::model::batch
