// plochyskupiny.cpp — storey areas, shares and reduced areas from the stand group's area.
#include "model/calc/plochyskupiny.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/batch/ramec.h"
#include "model/calc/pravidla.h"
#include "model/levels/pristup_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using detail::Prvky;
using detail::TTelo;

namespace {

// Rounds to two decimals through nearbyint, so under the default rounding mode a half goes to the
// even neighbour: 0.125 becomes 12.5, then 12, then 0.12.
double Na2(double x) { return std::nearbyint(x * 100) / 100; }
bool Modra(TLesniPrvek& e, const char* pole) { return BarvaJeAno(e.GetBarva(pole)); }
std::vector<TEtaz*> Etaze(TPorostniSkupina& s) { return Prvky<TEtaz>(s.MnozinaKdyzJe(TSlotMN::Etaz)); }

// The order is shared with kPriznaky in NastavZdaMenitPodleBarev, which pairs a colour here with a
// flag there by index; a field added or moved in one list must be added or moved in the other.
const char* const kPlochyEtaze[] = {"ETAZ_PS", "PRO_P", "TV_P_VUZ", "TO_P_VUZ", "ZAL_P_VUZ"};

}  // namespace

// The caller must have stored the old area in StaraPlocha, set the new one and settled the change
// flags. StaraPlocha is left as it is, so a second call would scale the following areas once more.
void PlochyEtazizPSK_P(TPorostniSkupina& s) {
  const double stara = s.HodR(DOZIZI_SLOT(TLesniPlosnyPrvek, "StaraPlocha"));
  if (stara < 0.001) {
    if (NastaveniModelu().OznamovatNulovouPlochu) {
      common::TdotazF1 d;
      d.Caption = "Oznámení nulové plochy.";
      d.Label1 = "U skupiny " + s.GetCeleOznaceni() + " je plocha skupiny rovna 0. Pravděpodobně chyba v P0110.";
      d.Label2 = "Má se tento fakt oznamovat i u dalších porostních skupin ?";
      NastaveniModelu().OznamovatNulovouPlochu = d.ShowModal();
    }
    return;
  }
  const int sPS = DOZIZI_SLOT(TEtaz, "ETAZ_PS");
  const int sPodil = DOZIZI_SLOT(TEtaz, "PODIL_ET");
  const int sZpZadTO = DOZIZI_SLOT(TDrevina, "ZpZadTO");
  const std::vector<TEtaz*> etaze = Etaze(s);
  for (TEtaz* e : etaze) {
    batch::Bezpecne(*e, [&] {
      const double a = s.GetPlocha();
      // 1. storey area and share
      if (etaze.size() == 1) {
        if (!Modra(*e, "ETAZ_PS")) e->NastavR(sPS, a);
      } else if (Modra(*e, "ETAZ_PS")) {
        // When both are blue the area wins: the share loses its blue and is recomputed, 1.50 of
        // 4.00 ha giving 37.5, rounded to 38.
        if (Modra(*e, "PODIL_ET")) e->SetBarva("PODIL_ET", clYellow);
        if (a > 0) e->NastavI(sPodil, static_cast<std::int32_t>(std::nearbyint(e->HodR(sPS) / a * 100)));
      } else {
        // The share is a whole percentage, so rounding area times share and dividing by 100 leaves
        // two decimals: 2.50 × 33 = 82.5 goes to 82, thus 0.82.
        e->NastavR(sPS, std::nearbyint(a * e->HodI(sPodil)) / 100);
      }
      // 2. cleaning and thinning areas that follow the group
      for (const auto& [pole, priznak] : {std::pair{"PRO_P", "PRO_PMenit"}, std::pair{"TV_P", "TV_PMenit"}}) {
        const int slot = TEtaz::Rozlozeni().SlotPodleJmena(pole);
        if (e->HodI(TEtaz::Rozlozeni().SlotPodleJmena(priznak))) e->NastavR(slot, Na2(s.GetPlocha() * (e->HodR(slot) / stara)));
      }
      // 3. and 4. felling volumes entered by hand, and a hand-entered felling area over following volumes
      const auto dreviny = Prvky<TDrevina>(e->MnozinaKdyzJe(TSlotMN::Drevina));
      bool trojka = false;
      for (TDrevina* d : dreviny) {
        // This comes before the test for "3", so a row whose felling volume was entered by hand no
        // longer counts as one that follows the area.
        if (Modra(*d, "DR_TO")) d->NastavS(sZpZadTO, "2");
        trojka = trojka || common::Trimmed(d->HodS(sZpZadTO)) == "3";
      }
      const int sToMenit = DOZIZI_SLOT(TEtaz, "TO_PMenit");
      // A blue felling area contradicts rows marked "3". The answer decides which side gives way,
      // and it is applied to every species row of the storey, not just to those with "3".
      if (Modra(*e, "TO_P_VUZ") && trojka) {
        const bool zmenit = common::AskYesNoForAll(
            kOdpovedZmenaTezPlochy,
            "V etáži " + e->GetCeleOznaceni() + " je plocha TO modrá, ale zpZadTO je 3.\nMá se plocha to změnit?",
            "Dotaz na změnu těž.plochy.");
        if (zmenit) e->SetBarva("TO_P_VUZ", clYellow);
        for (TDrevina* d : dreviny) {
          d->NastavS(sZpZadTO, zmenit ? "3" : "2");
          if (!zmenit) d->SetBarva("DR_TO", clAqua);
        }
        e->NastavI(sToMenit, zmenit ? 1 : 0);
      }
      // 5. the felling area by its share of the group
      const double t0 = e->HodR(DOZIZI_SLOT(TEtaz, "TO_P"));
      if (e->HodI(sToMenit)) {
        const int sPodilTO = DOZIZI_SLOT(TEtaz, "Podil_TO_P");
        // A missing share is derived from the old felling and group areas. Once stored it is
        // reused, so repeated changes start from the share and not from an area already rounded.
        if (e->HodR(sPodilTO) < 0.0001) e->NastavR(sPodilTO, t0 / stara);
        e->SetTO_P_VUZ(Na2(s.GetPlocha() * e->HodR(sPodilTO)));
      }
      // 6. the afdurureztion area follows the felling area or the group's area
      if (e->HodI(DOZIZI_SLOT(TEtaz, "PlochaZalesneniMenit"))) {
        double z = e->GetZAL_P();
        // An area equal to the old felling area t0 to four places follows it: with both at 0.50
        // and the felling area now 0.75, it becomes 0.75. TO_P is read again because step 5 may
        // have changed it.
        if (common::ShodneNaMista(4, z, t0) && z > 0.004) {
          if (t0 > 0.004) z = Na2(z / t0 * e->HodR(DOZIZI_SLOT(TEtaz, "TO_P")));
        } else if (common::ShodneNaMista(4, z, stara)) {
          z = s.GetPlocha();
        }
        e->SetZAL_P_VUZ(z);
      }
      // 7. the area felled without a clear-cut
      if (!Modra(*e, "TBH_P_VUZ")) {
        const int sTBH = DOZIZI_SLOT(TEtaz, "TBH_P");
        e->NastavR(sTBH, Na2(s.GetPlocha() * (e->HodR(sTBH) / stara)));
      }
    });
  }
}

void upravPodlePSK_PBezZasob(TPorostniSkupina& s) {
  PlochyEtazizPSK_P(s);
  ETAZ_PPzPSK_PdleZUR(s);
}

void upravPodlePSK_P(TPorostniSkupina& s) {
  PlochyEtazizPSK_P(s);
  for (TEtaz* e : Etaze(s)) batch::Bezpecne(*e, [e] { e->upravZasobyZakmZastDleetaz_PS(); });
  // The reduced areas weigh the storeys by ETAZ_PS and ZAKM, so they come last. They are computed
  // even when PlochyEtazizPSK_P turned back at a zero old area.
  ETAZ_PPzPSK_PdleZUR(s);
}

void SetPSK_P_VUZ(TPorostniSkupina& s, double plocha) {
  if (plocha <= 0.001) return;
  // The old area has to be saved before SetPlocha replaces it, and the flags settled before the
  // propagation reads them.
  s.NastavR(DOZIZI_SLOT(TLesniPlosnyPrvek, "StaraPlocha"), s.GetPlocha());
  s.SetPlocha(plocha);
  NastavZdaMenitPodleBarev(s);
  upravPodlePSK_P(s);
}

namespace {

// The new area-quality code and the area it selects; answers the area before.
double NovaKvalita(TLesniPlosnyPrvek& p, std::int32_t kval) {
  const double a = p.GetPlocha();
  p.NastavI(DOZIZI_SLOT(TLesniPlosnyPrvek, "KVAL_P"), kval);
  p.NastavR(DOZIZI_SLOT(TLesniPlosnyPrvek, "StaraPlocha"), a);
  const double zdroj = (kval == 0 || kval == 1) ? p.HodR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Vymera"))
                                                : p.HodR(DOZIZI_SLOT(TLesniPlosnyPrvek, "Plocha0"));
  p.SetPlocha(common::ZaokrouhliNaRad(-2, zdroj));
  return a;
}

// The change flags are not rebuilt from the colours on this path, so the propagation works with
// the flags the storeys already hold.
void KvalitaSkupiny(TPorostniSkupina& s, std::int32_t kval, void (*uprav)(TPorostniSkupina&)) {
  const double a = NovaKvalita(s, kval);
  if (s.GetPlocha() < 0.001) {
    // Putting the old area back skips the propagation, while the new KVAL_P stays stored. If the
    // old area was about zero too, the new one remains.
    if (a > 0.001) s.SetPlocha(a);
  } else {
    uprav(s);
  }
}

}  // namespace

void SetKVAL_Vypocet(TLesniPlosnyPrvek& p, std::int32_t kval) {
  if (auto* s = dynamic_cast<TPorostniSkupina*>(&p))
    KvalitaSkupiny(*s, kval, &upravPodlePSK_P);
  else
    NovaKvalita(p, kval);
}

void SetPSK_KVAL_BezVypoctu(TPorostniSkupina& s, std::int32_t kval) { KvalitaSkupiny(s, kval, &upravPodlePSK_PBezZasob); }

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
    // With a = 10, 2 ha outside the split and two storeys of 5 ha at stocking 9 and 6, w is 75 and
    // the remaining 8 ha divide into 4.80 and 3.20. Without any weight the storeys keep their
    // area, which also avoids dividing by zero.
    e->NastavR(sPP, (mimo(*e) || w < 0.001) ? ps : Na2(ps * (a - h) * e->HodI(sZakm) / w));
    suma += e->HodR(sPP);
    if (!nejvetsi || e->HodR(sPP) > nejvetsi->HodR(sPP)) nejvetsi = e;
  }
  // Makes the reduced areas add up to the group's: three equal storeys on 1.00 ha get 0.33 each,
  // and the first of them is raised to 0.34. Ties go to the first storey because the search above
  // uses a strict comparison.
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

// The flags are not written here; NastavZdaMenitPodleBarev has to run afterwards to derive them
// from the new colours.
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

// The comparison is with the group's current area, so this must run before that area changes;
// afterwards a storey that covered the whole old group would no longer match.
void nastavZdaMenitPlochy(TOddeleni& o) {
  batch::ProSkupiny(o, [](TPorostniSkupina& s) {
    const double a = s.GetPlocha();
    for (TEtaz* e : Etaze(s)) {
      // The flag's slot, found once for the class.
      auto priznak = [&](int slot, bool v) {
        if (slot >= 0) e->NastavI(slot, v ? 1 : 0);
      };
      priznak(DOZIZI_SLOT(TEtaz, "ETAZ_PSMenit"), common::ShodneNaMista(2, e->HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PS")), a));
      priznak(DOZIZI_SLOT(TEtaz, "PRO_PMenit"), common::ShodneNaMista(2, e->HodR(DOZIZI_SLOT(TEtaz, "PRO_P")), a));
      priznak(DOZIZI_SLOT(TEtaz, "TV_PMenit"), common::ShodneNaMista(2, e->HodR(DOZIZI_SLOT(TEtaz, "TV_P")), a));
      const auto dreviny = Prvky<TDrevina>(e->MnozinaKdyzJe(TSlotMN::Drevina));
      const std::string zp =
          dreviny.empty() ? std::string() : common::Trimmed(dreviny.front()->HodS(DOZIZI_SLOT(TDrevina, "ZpZadTO")));
      // Only the first species row decides, and a storey without species gets 0.
      priznak(DOZIZI_SLOT(TEtaz, "TO_PMenit"), zp == "1" || zp == "3");
      double zal = 0;
      for (auto* z : Prvky<TZalesneni>(e->MnozinaKdyzJe(TSlotMN::Zalesneni))) zal += z->HodR(DOZIZI_SLOT(TZalesneni, "ZAL_P"));
      priznak(DOZIZI_SLOT(TEtaz, "PlochaZalesneniMenit"), common::ShodneNaMista(4, zal, a));
    }
  });
}

// Must run while the two areas still belong together: 0.50 of 2.00 stores 0.25, from which
// PlochyEtazizPSK_P later makes 0.75 for a group of 3.00.
void doplnPodil_TO_P(TOddeleni& o) {
  batch::ProSkupiny(o, [](TPorostniSkupina& s) {
    const double a = s.GetPlocha();
    for (TEtaz* e : Etaze(s))
      e->NastavR(DOZIZI_SLOT(TEtaz, "Podil_TO_P"), a <= 0.0001 ? 0 : e->HodR(DOZIZI_SLOT(TEtaz, "TO_P")) / a);
  });
}

namespace detail {

// Offers the calculations above as named properties by class name. The casts to the class are
// unchecked, so an entry must only be applied to an element of the class it was listed for.
void TelaPlochSkupiny(const std::string& trida, std::vector<TTelo>& out) {
  auto kval = [](TLesniPrvek& e, std::int64_t v) { SetKVAL_Vypocet(static_cast<TLesniPlosnyPrvek&>(e), static_cast<std::int32_t>(v)); };
  if (trida == "TPorostniSkupina") {
    out.push_back({.Jmeno = "PSK_P_VUZ", .CtiR = [](TLesniPrvek& e) { return static_cast<TPorostniSkupina&>(e).GetPlocha(); },
                   .PisR = [](TLesniPrvek& e, double v) { SetPSK_P_VUZ(static_cast<TPorostniSkupina&>(e), v); }});
    out.push_back({.Jmeno = "PSK_KVAL_Vypocet", .PisI = kval});
    out.push_back({.Jmeno = "PSK_KVAL_BezVypoctu", .PisI = [](TLesniPrvek& e, std::int64_t v) {
                     SetPSK_KVAL_BezVypoctu(static_cast<TPorostniSkupina&>(e), static_cast<std::int32_t>(v));
                   }});
  }
  if (trida == "TBezlesi") out.push_back({.Jmeno = "BZL_KVAL_Vypocet", .PisI = kval});
  if (trida == "TJinyPozemek") out.push_back({.Jmeno = "JP_KVAL_Vypocet", .PisI = kval});
  if (trida == "TOstatni") out.push_back({.Jmeno = "OST_KVAL_Vypocet", .PisI = kval});
}

}  // namespace detail

}  // namespace dozizi::model
