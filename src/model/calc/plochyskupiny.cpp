// plochyskupiny.cpp — storey areas, shares and reduced areas from the stand group's area.
#include "model/calc/plochyskupiny.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/batch/ramec.h"
#include "model/calc/pravidla.h"
#include "model/levels/pristup_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using detail::Prvky;

namespace {

double Na2(double x) { return std::nearbyint(x * 100) / 100; }
bool Modra(TLesniPrvek& e, const char* pole) { return BarvaJeAno(e.GetBarva(pole)); }
std::vector<TEtaz*> Etaze(TPorostniSkupina& s) { return Prvky<TEtaz>(s.MnozinaKdyzJe(TSlotMN::Etaz)); }

const char* const kPlochyEtaze[] = {"ETAZ_PS", "PRO_P", "TV_P_VUZ", "TO_P_VUZ", "ZAL_P_VUZ"};

}  // namespace

void ETAZ_PSzPSK_P(TPorostniSkupina& s) {
  const double a = s.GetPlocha();
  if (a <= 0) return;
  for (TEtaz* e : Etaze(s)) {
    const bool ps = Modra(*e, "ETAZ_PS");
    const bool podil = Modra(*e, "PODIL_ET");
    if (ps && podil) {
      ui::Ui().ShowMessage("U etáže " + e->GetCeleOznaceni() + " je modrá jak ETAZ_PS tak PODIL_ET. Nebude nic měměno.",
                           ui::TMessageKind::Warning);
    } else if (ps) {
      e->NastavI(DOZIZI_SLOT(TEtaz, "PODIL_ET"),
                 static_cast<std::int32_t>(std::nearbyint(e->HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PS")) / a * 100)));
    } else {
      e->NastavR(DOZIZI_SLOT(TEtaz, "ETAZ_PS"), std::nearbyint(e->HodI(DOZIZI_SLOT(TEtaz, "PODIL_ET")) * a) / 100);
    }
  }
}

void ETAZ_PPzPSK_PdleZUR(TPorostniSkupina& s) {
  const int sPS = DOZIZI_SLOT(TEtaz, "ETAZ_PS");
  const int sPP = DOZIZI_SLOT(TEtaz, "ETAZ_PP");
  const int sZakm = DOZIZI_SLOT(TEtaz, "ZAKM");
  const double a = s.GetPlocha();
  const std::vector<TEtaz*> etaze = Etaze(s);
  auto mimo = [](TEtaz& e) { return JeHolina(e) || e.HodS(DOZIZI_SLOT(TEtaz, "EtVedle")) == "A"; };
  double h = 0;
  double w = 0;
  for (TEtaz* e : etaze) {
    if (mimo(*e))
      h += e->HodR(sPS);
    else
      w += e->HodI(sZakm) * e->HodR(sPS);
  }
  double suma = 0;
  TEtaz* nejvetsi = nullptr;
  for (TEtaz* e : etaze) {
    const double ps = e->HodR(sPS);
    e->NastavR(sPP, (mimo(*e) || w < 0.001) ? ps : Na2(ps * (a - h) * e->HodI(sZakm) / w));
    suma += e->HodR(sPP);
    if (!nejvetsi || e->HodR(sPP) > nejvetsi->HodR(sPP)) nejvetsi = e;
  }
  if (nejvetsi) nejvetsi->NastavR(sPP, nejvetsi->HodR(sPP) + a - suma);
  s.NastavBylEditovan();
}

void NastavZdaMenitPodleBarev(TPorostniSkupina& s) {
  static const char* const kPriznaky[] = {"ETAZ_PSMenit", "PRO_PMenit", "TV_PMenit", "TO_PMenit", "PlochaZalesneniMenit"};
  for (TEtaz* e : Etaze(s))
    for (int i = 0; i < 5; ++i) {
      const int slot = TEtaz::Rozlozeni().SlotPodleJmena(kPriznaky[i]);
      if (slot >= 0) e->NastavI(slot, Modra(*e, kPlochyEtaze[i]) ? 0 : 1);
    }
}

void NastavBarvynaMenitVse(TPorostniSkupina& s) {
  for (TEtaz* e : Etaze(s))
    for (const char* pole : kPlochyEtaze) e->SetBarva(pole, clWhite);
}

void NastavZdaMenitPodleBarev(TOddeleni& o) {
  batch::ProSkupiny(o, [](TPorostniSkupina& s) { NastavZdaMenitPodleBarev(s); });
}

void NastavBarvynaMenitVse(TOddeleni& o) {
  batch::ProSkupiny(o, [](TPorostniSkupina& s) { NastavBarvynaMenitVse(s); });
}

void nastavZdaMenitPlochy(TOddeleni& o) {
  batch::ProSkupiny(o, [](TPorostniSkupina& s) {
    const double a = s.GetPlocha();
    for (TEtaz* e : Etaze(s)) {
      auto priznak = [&](const char* pole, bool v) {
        const int slot = TEtaz::Rozlozeni().SlotPodleJmena(pole);
        if (slot >= 0) e->NastavI(slot, v ? 1 : 0);
      };
      priznak("ETAZ_PSMenit", common::ShodneNaMista(2, e->HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PS")), a));
      priznak("PRO_PMenit", common::ShodneNaMista(2, e->HodR(DOZIZI_SLOT(TEtaz, "PRO_P")), a));
      priznak("TV_PMenit", common::ShodneNaMista(2, e->HodR(DOZIZI_SLOT(TEtaz, "TV_P")), a));
      const auto dreviny = Prvky<TDrevina>(e->MnozinaKdyzJe(TSlotMN::Drevina));
      const std::string zp =
          dreviny.empty() ? std::string() : common::Trimmed(dreviny.front()->HodS(DOZIZI_SLOT(TDrevina, "ZpZadTO")));
      priznak("TO_PMenit", zp == "1" || zp == "3");
      double zal = 0;
      for (auto* z : Prvky<TZalesneni>(e->MnozinaKdyzJe(TSlotMN::Zalesneni))) zal += z->HodR(DOZIZI_SLOT(TZalesneni, "ZAL_P"));
      priznak("PlochaZalesneniMenit", common::ShodneNaMista(4, zal, a));
    }
  });
}

void doplnPodil_TO_P(TOddeleni& o) {
  batch::ProSkupiny(o, [](TPorostniSkupina& s) {
    const double a = s.GetPlocha();
    for (TEtaz* e : Etaze(s))
      e->NastavR(DOZIZI_SLOT(TEtaz, "Podil_TO_P"), a <= 0.0001 ? 0 : e->HodR(DOZIZI_SLOT(TEtaz, "TO_P")) / a);
  });
}

}  // namespace dozizi::model
