// zasoby.cpp — stock entry methods of species rows and the recomputation of their stocks, shares and
// the storey's stocking.
#include <cmath>
#include <algorithm>
#include <string>

#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "model/calc/vypocty_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace vypocty;

namespace {

// A row without an owning TPorost counts as not belonging to such a forest.
bool JeVyberovyLes(const TDrevina& d) {
  auto* p = static_cast<TPorost*>(d.OwnerTypu(TPorost::ClassInfo()));
  return p && p->HodS(DOZIZI_POLE(TPorost, "Vyb_Les")) == "A";
}

// These slots are resolved during static initialisation, so the TDrevina layout must be usable
// before main starts.
const int kPOCET_KMENU = TDrevina::Rozlozeni().SlotPodleJmena("POCET_KMENU");
const int kVYCETNI_ZAKLADNA = TDrevina::Rozlozeni().SlotPodleJmena("VYCETNI_ZAKLADNA");

// The plain setters, or the ones that store and mark the row edited only when the value changes.
struct TZapis {
  TDrevina& d;
  bool jenZmeny;
  void Objem(const char* pole, std::int32_t v) {
    if (jenZmeny && d.Objem(pole) == v) return;
    d.SetObjem(pole, v);
    if (jenZmeny) d.SetBylEditovan(true);
  }
  void Kmeny(std::int32_t v) {
    if (jenZmeny && d.HodI(kPOCET_KMENU) == v) return;
    d.NastavI(kPOCET_KMENU, v);
    if (jenZmeny) d.SetBylEditovan(true);
  }
  void Zakladna(double v) {
    // Exact comparison of doubles works here because the callers pass whole numbers from Round, or
    // 0.
    if (jenZmeny && d.HodR(kVYCETNI_ZAKLADNA) == v) return;
    d.NastavR(kVYCETNI_ZAKLADNA, v);
    if (jenZmeny) d.SetBylEditovan(true);
  }
};

// Basal area from the stock: the share of the table stock times the table basal area.
double ZakladnaZeZasoby(TDrevina& d, double mez) {
  // Reads both stocks back from the row, so ZAS_TAB_HA and DR_ZAS_HA must be stored before the
  // call. A stock of 240 against a table stock of 300 and a table basal area of 40 gives 32; a
  // table stock at or under the limit gives 0.
  const double tab = d.Objem("ZAS_TAB_HA");
  if (tab <= mez) return 0;
  return Round(d.Objem("DR_ZAS_HA") / tab * VYCETNI_ZAKLADNATabul(d));
}

// The stocks from the share and the tables (one evaluation of the growth model for the row).
void ZTabulek(TDrevina& d, TZapis& w) {
  const TEtaz* e = d.OwnerEtaz();
  const double tab = TabulkovaZasobaHa(d);
  // ZAKM is kept in tenths and ZAST in percent. With ZAKM 8, ZAST 50 and a table stock of 400 the
  // stock per hectare is 0.8 * 0.5 * 400 = 160.
  const double zakm = ZAKM(e) / 10.0;
  const double zast = ZAST(d) / 100.0;
  w.Objem("DR_ZAS_HA", Round(zakm * (zast * tab)));
  // Multiplies the unrounded product, not the stored DR_ZAS_HA: 160.4 on an area of 2.5 gives 401,
  // where the rounded 160 would give 400.
  w.Objem("DR_ZAS_CEL", Round(zakm * (zast * tab) * ETAZ_PS(e)));
  w.Kmeny(POCET_KMENUVypocteny(d));
  w.Zakladna(Round(zakm * VYCETNI_ZAKLADNATabul(d) * ZAST(d) / 100.0));
}

}  // namespace

// Finds which stock value the others are derived from. The forest flag outranks everything. Rows
// that track colours then ignore the stored code, and the last aqua value in the order of the
// tests wins; with no aqua value they read dleNevim. Other rows use the stored code.
TZpZadZas TDrevina::GetZpZadZasT() {
  if (JeVyberovyLes(*this)) return TZpZadZas::dleVyb_LesRizari;
  if (GetVlastnostiMN()) {
    TZpZadZas z = TZpZadZas::dleNevim;
    if (JeModra(*this, "ZAST")) z = TZpZadZas::dleZast;
    if (JeModra(*this, "DR_ZAS_HA")) z = TZpZadZas::dleVsHA;
    if (JeModra(*this, "DR_ZAS_CEL")) z = TZpZadZas::dleVsCel;
    if (JeModra(*this, "POCET_KMENU")) z = TZpZadZas::DleKmenu;
    if (JeModra(*this, "VYCETNI_ZAKLADNA")) z = TZpZadZas::DleKrZak;
    return z;
  }
  const std::int32_t n = common::NaCeleCislo(HodS(DOZIZI_POLE(TDrevina, "ZPZADZAS")));
  // Codes outside 0 to 5 read as dleNevim, which is what makes the "255" written by
  // upravZpZadZasDleM_Z_ZASOBY work.
  return n >= 0 && n <= 5 ? static_cast<TZpZadZas>(n) : TZpZadZas::dleNevim;
}

// Stores the plain ordinal, without the plus one that ZpZadTV uses. The getter reads it back only
// for rows decided neither by the forest flag nor by colours.
void TDrevina::SetZpZadZasT(TZpZadZas z) {
  NastavS(DOZIZI_POLE(TDrevina, "ZPZADZAS"), std::to_string(static_cast<int>(z)));
}

// Keeps the value the row's method names as the source and derives the rest from it, marking the
// row edited only on a real change.
void TDrevina::vypoctiZasoby() {
  TBezOdkorneni bez;
  TZapis w{*this, true};
  // The table stock comes first because the basal area steps below divide by it or multiply with
  // it.
  w.Objem("ZAS_TAB_HA", VypoctenaTabulkovaZasoba(*this));
  const TEtaz* e = OwnerEtaz();
  const double ps = ETAZ_PS(e);
  switch (GetZpZadZasT()) {
    case TZpZadZas::dleZast:
    case TZpZadZas::dleZastVolne:
      ZTabulek(*this, w);
      break;
    case TZpZadZas::dleVsHA:
      w.Objem("DR_ZAS_CEL", Round(Objem("DR_ZAS_HA") * ps));
      w.Kmeny(POCET_KMENUVypocteny(*this));
      w.Zakladna(ZakladnaZeZasoby(*this, 0.001));
      break;
    case TZpZadZas::dleVsCel:
      // Without a usable area the per-hectare stock and basal area keep their old values; the stem
      // count is still recomputed.
      if (ps > 0.00001) {
        w.Objem("DR_ZAS_HA", Round(Objem("DR_ZAS_CEL") / ps));
        w.Zakladna(ZakladnaZeZasoby(*this, 0.001));
      }
      w.Kmeny(POCET_KMENUVypocteny(*this));
      break;
    case TZpZadZas::DleKmenu:
      // The whole stock is volume per stem times stems: 0.45 * 800 = 360, which on an area of 2.0
      // gives 180 per hectare.
      w.Objem("DR_ZAS_CEL", Round(HMOT(*this) * HodI(kPOCET_KMENU)));
      if (ps > 0.00001) {
        w.Objem("DR_ZAS_HA", Round(Objem("DR_ZAS_CEL") / ps));
        w.Zakladna(ZakladnaZeZasoby(*this, 0.001));
      }
      break;
    case TZpZadZas::DleKrZak: {
      const double tab = VYCETNI_ZAKLADNATabul(*this);
      if (tab > 0.0001) {
        // The measured share of the table basal area is applied to the table stock: 24 of 40 with
        // a table stock of 300 gives 180 per hectare. A table value near zero leaves the row's
        // stocks as they were.
        w.Objem("DR_ZAS_HA", Round(HodR(kVYCETNI_ZAKLADNA) / tab * Objem("ZAS_TAB_HA")));
        w.Objem("DR_ZAS_CEL", Round(Objem("DR_ZAS_HA") * ps));
        w.Kmeny(POCET_KMENUVypocteny(*this));
      }
      break;
    }
    case TZpZadZas::dleVyb_LesRizari:
      // Only the per-hectare stock is derived here; without a usable area it takes over the whole
      // stock unchanged.
      w.Objem("DR_ZAS_HA", ps <= 0.00001 ? Objem("DR_ZAS_CEL") : Round(Objem("DR_ZAS_CEL") / ps));
      break;
    case TZpZadZas::dleNevim:
      break;
  }
}

// Replaces the whole stock with the sum of six stored volumes, so a row where they are all zero
// gets 0. The per-hectare stock is left for a later recomputation.
void TDrevina::Zasoba_z_TL_ST() {
  std::int32_t s = 0;
  for (const char* n : {"TL8_16", "TL16_24", "TL24_36", "TL36_52", "TL52_72", "TL72_plus"}) s += Objem(n);
  SetObjem("DR_ZAS_CEL", s);
}

// Values are stored one by one, so if a later calculation throws, those before it stay and the
// rest keep their old values. The user gets a message and the exception goes no further.
void TDrevina::VypocetPoImportu_z_XML() {
  try {
    NastavI(kPOCET_KMENU, POCET_KMENUVypocteny(*this));
    NastavR(kVYCETNI_ZAKLADNA, Round(ZAKM(OwnerEtaz()) / 10.0 * VYCETNI_ZAKLADNATabul(*this) * ZAST(*this) / 100.0));
    SetObjem("ZAS_TAB_HA", VypoctenaTabulkovaZasoba(*this));
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("U dreviny \"" + GetCeleOznaceni() +
                         "\" nemohu dopočítat tab. zásobu, poč.kmenů a kruhovou základnu.");
  }
}

void TEtaz::vypoctiZasoby() {
  ProDrevinu(*this, [](TDrevina& d) { d.vypoctiZasoby(); });
}

// Tells whether rows are driven by share, by direct values or by both. A row with dleNevim counts
// as direct, and a storey without rows reads as jenZast.
TZpZadZasEt TEtaz::ZpZadZasEt() {
  bool zast = false, primo = false;
  ProDrevinu(*this, [&](TDrevina& d) {
    const TZpZadZas z = d.GetZpZadZasT();
    if (z == TZpZadZas::dleZast || z == TZpZadZas::dleZastVolne) zast = true;
    else primo = true;
  });
  if (!primo) return TZpZadZasEt::jenZast;
  return zast ? TZpZadZasEt::ZastIPrimo : TZpZadZasEt::JenPrimo;
}

void TEtaz::upravZpZadZasDleM_Z_ZASOBY() {
  // The method by the storey's survey code; another code names no method (the rows read dleNevim).
  const char* zp = "255";
  switch (HodI(DOZIZI_POLE(TEtaz, "M_Z_ZASOBY"))) {
    case 1: zp = "2"; break;
    case 2: case 6: zp = "1"; break;
    case 3: zp = "4"; break;
    case 4: zp = "0"; break;
    case 5: zp = "3"; break;
    default: break;
  }
  // Only the stored code changes. Rows decided by the forest flag or by colours still answer
  // GetZpZadZasT from those.
  ProDrevinu(*this, [&](TDrevina& d) { d.NastavS(DOZIZI_POLE(TDrevina, "ZPZADZAS"), zp); });
}

// Picks the row that absorbs the rounding difference of the shares. A dleZastVolne row is
// preferred even when small, then a dleZast row, then any row; inside a group the largest share
// wins and the first of equals stays. Returns nil without rows.
TDrevina* TEtaz::drevinaVeKtereSeMuzeOpravovatZastoupeni() {
  TDrevina* volna = nullptr;
  TDrevina* zast = nullptr;
  TDrevina* vse = nullptr;
  auto vetsi = [](TDrevina* a, TDrevina& b) { return !a || ZAST(b) > ZAST(*a); };
  ProDrevinu(*this, [&](TDrevina& d) {
    const TZpZadZas z = d.GetZpZadZasT();
    if (z == TZpZadZas::dleZastVolne && vetsi(volna, d)) volna = &d;
    if (z == TZpZadZas::dleZast && vetsi(zast, d)) zast = &d;
    if (vetsi(vse, d)) vse = &d;
  });
  return volna ? volna : (zast ? zast : vse);
}

void TEtaz::vypoctiZasoby_A_UberTezbuProZamot() {
  ProDrevinu(*this, [](TDrevina& d) {
    // The old stock and felling must be read before ZTabulek overwrites the stock, since the
    // scaling below needs their ratio.
    const std::int32_t c0 = d.Objem("DR_ZAS_CEL");
    const std::int32_t t0 = d.Objem("DR_TO");
    TZapis w{d, false};
    ZTabulek(d, w);
    const std::int32_t c = d.Objem("DR_ZAS_CEL");
    const double k = c0 <= 0 ? 0.0 : static_cast<double>(c) / c0;
    // Fellings follow the stock: 200 growing to 250 gives k = 1.25, so 80 becomes 100. A row
    // felled completely takes the new stock itself, so rounding cannot leave a remainder. An old
    // stock of zero gives 0.
    d.SetObjem("DR_TO", t0 == c0 ? c : (c0 <= 0 ? 0 : Round(t0 * k)));
    d.SetObjem("DR_TV", c0 <= 0 ? 0 : Round(d.Objem("DR_TV") * k));
    d.SetObjem("N_ObjemHaTV", c0 <= 0 ? 0 : Round(d.Objem("N_ObjemHaTV") * k));
    // Rounding or odd stored values could push a volume below zero or over the new stock, so both
    // totals are held between 0 and that stock.
    for (const char* n : {"DR_TV", "DR_TO"}) d.SetObjem(n, std::max(0, std::min(d.Objem(n), c)));
  });
}

// Recomputes the storey for its current area in a fixed order: stocks by each row's method, then
// the stocking and shares that follow from them, and last the thinning and felling volumes.
void TEtaz::upravZasobyZakmZastDleetaz_PS() {
  TBezOdkorneni bez;
  const double ps = ETAZ_PS(this);
  // The divisions by ps further down rely on this early return.
  if (ps < 0.001) return;
  TZpZadZasEt zpEt = ZpZadZasEt();
  const std::int32_t mzz = HodI(DOZIZI_POLE(TEtaz, "M_Z_ZASOBY"));
  // A storey mixing both kinds of method is switched to the one its survey code names, unless that
  // code is 4, where the mixture is kept and balanced below.
  if (zpEt == TZpZadZasEt::ZastIPrimo && mzz != 4) {
    upravZpZadZasDleM_Z_ZASOBY();
    zpEt = TZpZadZasEt::JenPrimo;
  }
  ProDrevinu(*this, [&](TDrevina& d) {
    d.SetBylEditovan(true);
    TZapis w{d, false};
    // The dleVyb_LesRizari branch below does nothing, so the per-hectare stock of such rows is
    // derived here.
    if (JeVyberovyLes(d)) w.Objem("DR_ZAS_HA", Round(d.Objem("DR_ZAS_CEL") / ps));
    switch (d.GetZpZadZasT()) {
      case TZpZadZas::dleZast:
      case TZpZadZas::dleZastVolne:
        ZTabulek(d, w);
        break;
      case TZpZadZas::dleVsHA:
      // An unknown method is treated as a per-hectare entry here, while TDrevina::vypoctiZasoby
      // leaves those stocks alone.
      case TZpZadZas::dleNevim:
        w.Objem("DR_ZAS_CEL", Round(d.Objem("DR_ZAS_HA") * ps));
        w.Kmeny(POCET_KMENUVypocteny(d));
        w.Zakladna(ZakladnaZeZasoby(d, 0.0));
        break;
      case TZpZadZas::dleVsCel:
        w.Objem("DR_ZAS_HA", Round(d.Objem("DR_ZAS_CEL") / ps));
        w.Kmeny(POCET_KMENUVypocteny(d));
        w.Zakladna(ZakladnaZeZasoby(d, 0.0));
        break;
      case TZpZadZas::DleKmenu:
        w.Objem("DR_ZAS_CEL", Round(HMOT(d) * d.HodI(kPOCET_KMENU)));
        w.Objem("DR_ZAS_HA", Round(d.Objem("DR_ZAS_CEL") / ps));
        w.Zakladna(ZakladnaZeZasoby(d, 0.0));
        break;
      case TZpZadZas::DleKrZak: {
        const double tab = VYCETNI_ZAKLADNATabul(d);
        w.Objem("DR_ZAS_HA", tab <= 0 ? 0 : Round(d.Objem("ZAS_TAB_HA") * (d.HodR(kVYCETNI_ZAKLADNA) / tab)));
        w.Objem("DR_ZAS_CEL", Round(d.Objem("DR_ZAS_HA") * ps));
        w.Kmeny(POCET_KMENUVypocteny(d));
        break;
      }
      case TZpZadZas::dleVyb_LesRizari:
        break;
    }
  });
  // Taken after the loop because the reduced area has to reflect the stocks just stored.
  const double s = GetRedukovanaPlochaEtDleZasoby();
  auto doplnNejvetsi = [&] {
    TDrevina* max = DrevinaSMax(*this, DOZIZI_POLE(TDrevina, "ZAST"));
    // Shares rounded one by one may miss 100; the largest row takes the difference, so a sum of 98
    // turns its 60 into 62.
    if (max) SetZAST(*max, ZAST(*max) + 100 - Suma("ZAST"));
    return max;
  };
  if (zpEt == TZpZadZasEt::JenPrimo) {
    if (s >= 0.003) {
      // Stocking is the reduced area over the real one, in tenths: 1.6 on 2.0 gives 8. A row with
      // 0.4 of that 1.6 gets a share of 25.
      NastavI(DOZIZI_POLE(TEtaz, "ZAKM"), Round(s / ps * 10.0));
      ProDrevinu(*this, [&](TDrevina& d) { SetZAST(d, Round(RedukovanaPlochaDrDleZasoby(d) / s * 100.0)); });
    }
    doplnNejvetsi();
  } else if (zpEt == TZpZadZasEt::ZastIPrimo) {
    ProDrevinu(*this, [&](TDrevina& d) {
      const TZpZadZas z = d.GetZpZadZasT();
      if (z == TZpZadZas::dleZast || z == TZpZadZas::dleZastVolne) return;
      if (s <= 0.001)
        ui::Ui().ShowMessage("V etáži " + d.GetCeleOznaceni() +
                             " je zpusob zjištění zasob různý od 0, ale SumaZasoby =0");
      else SetZAST(d, Round(RedukovanaPlochaDrDleZasoby(d) / s * 100.0));
    });
    // The share-driven rows kept their shares while the others were recalculated, so the sum can
    // be off. The row that takes the difference gets its stocks from the tables again, to match
    // its new share.
    const std::int32_t soucet = Suma("ZAST");
    if (soucet != 100) {
      if (TDrevina* k = drevinaVeKtereSeMuzeOpravovatZastoupeni()) {
        SetZAST(*k, ZAST(*k) + 100 - soucet);
        TZapis w{*k, false};
        ZTabulek(*k, w);
      }
    }
  }
  // Both read the row stocks, so they have to run after the last stock change.
  DR_TVPodlePlochy();
  DR_TOPodlePlochy();
}

// Recalculates shares from the reduced areas and brings their sum to 100, asking first when the
// correction looks doubtful.
void TEtaz::VypoctiZastoupeni() {
  TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Drevina);
  if (!mn || mn->GetCount() == 0) return;
  if (mn->GetCount() == 1) {
    auto* d = dynamic_cast<TDrevina*>(mn->Get(0));
    if (d && common::Trimmed(d->GetDR_ZKR()).empty()) return;
  }
  const int kVolny = DOZIZI_POLE(TDrevina, "Volny");
  const double r = GetRedukovanaPlochaEtDleZasoby();
  ProDrevinu(*this, [&](TDrevina& d) {
    // Volny holds the old share during this method: it is the value restored on refusal and the
    // one compared at the end to find changed rows.
    d.NastavI(kVolny, ZAST(d));
    if (!JeModra(d, "ZAST") && r > 0.00001) SetZAST(d, Round(RedukovanaPlochaDrDleZasoby(d) / r * 100.0));
  });
  const std::int32_t soucet = Suma("ZAST");
  if (soucet != 100) {
    TDrevina* k = drevinaVeKtereSeMuzeOpravovatZastoupeni();
    const bool modra = JeModra(*k, "ZAST");
    const bool daleko = std::abs(soucet - 100) > 50;
    // A row with share 5 and a sum of 110 would end at -5.
    const bool zaporne = ZAST(*k) + 100 - soucet < 0;
    if (modra || daleko || zaporne) {
      common::TdotazF1 q;
      q.Caption = "Dotaz na změnu zastoupení.";
      // The tests overwrite one label, so when several reasons apply the user sees the last one.
      if (modra) q.Label1 = "U dřeviny " + k->GetDR_ZKR() + " se bude měnit zastoupení, přestože byla zadána ručně.";
      if (daleko) q.Label1 = "Součet zastoupení jednotlivých dřevin je roven " + std::to_string(soucet) + ", a měl by být 100";
      if (zaporne) q.Label1 = "Po přepočtu bude zastoupení dřeviny " + k->GetDR_ZKR() + " záporné.";
      q.Label2 = "Má se zastoupení přesto změnit?";
      if (!q.ShowModal()) {
        // Refusal puts back the shares of all rows, including those already recalculated, and
        // leaves before any row is marked edited.
        ProDrevinu(*this, [&](TDrevina& d) { SetZAST(d, d.HodI(kVolny)); });
        return;
      }
    }
    SetZAST(*k, ZAST(*k) + 100 - soucet);
    k->SetBylEditovan(true);
    // Yellow ends the hand-entered status, so the next run may compute this share like the others.
    if (modra) k->SetBarva("ZAST", clYellow);
  }
  // Rows whose share ended where it began are not marked edited.
  ProDrevinu(*this, [&](TDrevina& d) {
    if (ZAST(d) == d.HodI(kVolny)) return;
    d.SetBylEditovan(true);
    if (JeModra(d, "ZAST")) d.SetBarva("ZAST", clYellow);
  });
}

}  // namespace dozizi::model
