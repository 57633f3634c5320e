// vypocty.cpp — computation commands of the row view. A value entered by hand (aqua) is the source;
// the values computed from it go back to the default colour.
#include "rowview/vypocty.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/systemhelpers.h"
#include "framework/classinfo.h"
#include "model/barvy.h"
#include "model/calc/plochyskupiny.h"
#include "model/levels/urovne.h"
#include "rowview/kontroly.h"
#include "rowview/prezcele.h"
#include "rowview/prikazy_p.h"
#include "rowview/sloupce.h"

namespace dozizi::rowview {

using framework::TElement;
using model::TLHC;

namespace {

using namespace detail;

// Puts a cell back to clInfoBk, so that a computed value no longer counts as a source entered by
// hand.
void Vychozi(TElement& e, const char* bunka) { Obarvi(e, bunka, model::clInfoBk); }

// --- storey area and share

void DoplnEtaz_PS(TLHC& h, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  const double plocha = h.PorostniSkupinaVzdy()->GetPlocha();
  // An unchanged area returns before the write, so repeating the command does not mark the storey
  // as edited.
  if (Real(e, "ETAZ_PS") == plocha) return;
  NastavReal(e, "ETAZ_PS", plocha);
  e.SetBylEditovan(true);
}
// Shared end of both conversions between share and area. The storey's own stock and stocking
// follow the new ETAZ_PS first, then the partial areas of the whole group are worked out again.
void PoZmeneEtaz_PS(TLHC& h, model::TEtaz& e) {
  e.upravZasobyZakmZastDleetaz_PS();
  model::ETAZ_PPzPSK_PdleZUR(*h.PorostniSkupinaVzdy());
}
// Acts only when the share was typed in. Percent times area is already in hundredths, so rounding
// the product and dividing by 100 leaves two decimals: a share of 40 in a group of 2.55 gives 102,
// stored as 1.02.
void DoplnEtaz_PSDlePODIL_ET(TLHC& h, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  if (!Rucne(e, "PODIL_ET")) return;
  // An area typed earlier is about to be overwritten. It turns yellow, not the default colour, and
  // the opposite command then no longer takes it as its source.
  if (Rucne(e, "ETAZ_PS")) Obarvi(e, "ETAZ_PS", model::clYellow);
  const double plocha = e.OwnerPorostniSkupina()->GetPlocha();
  NastavReal(e, "ETAZ_PS", static_cast<double>(Rnd(Cele(e, "PODIL_ET") * plocha)) / 100.0);
  PoZmeneEtaz_PS(h, e);
}
// The inverse of DoplnEtaz_PSDlePODIL_ET, driven by a typed area: 1.02 of 2.55 gives a share of
// 40.
void DoplnPODIL_ETdleETAZ_PS(TLHC& h, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  if (!Rucne(e, "ETAZ_PS")) return;
  const double plocha = e.OwnerPorostniSkupina()->GetPlocha();
  // Must come before the division below; the share and its colour stay as they were.
  if (plocha == 0.0) {
    common::ZpravaSPipnutim("Plocha porostní skupiny je nulová, podíl etáže nelze z plochy etáže vypočítat.");
    return;
  }
  if (Rucne(e, "PODIL_ET")) Obarvi(e, "PODIL_ET", model::clYellow);
  NastavCele(e, "PODIL_ET", Rnd(Real(e, "ETAZ_PS") / plocha * 100.0));
  PoZmeneEtaz_PS(h, e);
}
void VypoctiParcialniPlochy(TLHC&, TElement& p) { model::ETAZ_PPzPSK_PdleZUR(Jako<model::TPorostniSkupina>(p)); }

// --- afforestation

void SpoctiZAL_P(TLHC& h, TElement& p) {
  model::TEtaz* e = h.EtazkdyzJe();
  if (!e) return;
  const double vuz = Real(*e, "ZAL_P_VUZ");
  // The product is in hundredths of the area unit: 30 percent of 1.5 gives 45, written below as
  // 0.45.
  const std::int64_t c = Rnd(Cele(p, "ZAL_DR_P") * vuz);
  // Compared as whole hundredths, so a tiny difference in the stored double does not count as a
  // change and mark the row as edited.
  if (Rnd(Real(p, "ZAL_P") * 100.0) == c) return;
  NastavReal(p, "ZAL_P", static_cast<double>(c) / 100.0);
  L(p).SetBylEditovan(true);
}
// The inverse of SpoctiZAL_P: 0.45 of 1.5 gives 30 percent. A zero storey area is reported and
// leaves the percentage alone.
void DopoctiZAL_DR_P(TLHC& h, TElement& p) {
  const double vuz = Real(*h.EtazVzdy(), "ZAL_P_VUZ");
  if (vuz == 0.0) {
    common::ZpravaSPipnutim("Plocha zalesnění etáže je nulová, procento dřeviny zalesnění nelze vypočítat.");
    return;
  }
  const std::int64_t c = Rnd(Real(p, "ZAL_P") / vuz * 100.0);
  if (Cele(p, "ZAL_DR_P") == c) return;
  L(p).SetBylEditovan(true);
  NastavCele(p, "ZAL_DR_P", c);
}
void UpravPlochyZalesneni(TLHC&, TElement& p) { Jako<model::TEtaz>(p).upravPlochuZalesneni(); }
void UpravProcentaZalesneni(TLHC&, TElement& p) { Jako<model::TEtaz>(p).upravProcentoZalesneni(); }

// --- growing stock, share, stocking

void VypoctiZasobyDreviny(model::TDrevina& d) {
  // Used by both the single-row command and the whole-storey one, so a species gets the same three
  // steps in the same order either way.
  d.vypoctiZasoby();
  d.dopoctiTO();
  d.vypoctiTVDleZpZadTV();
}
void VypoctiZasoby(TLHC&, TElement& p) { VypoctiZasobyDreviny(Jako<model::TDrevina>(p)); }
void Zasoba_z_TL_ST(TLHC&, TElement& p) {
  auto& d = Jako<model::TDrevina>(p);
  // The stock is worked out again after this step, but TO and TV are not, unlike in
  // VypoctiZasobyDreviny.
  d.Zasoba_z_TL_ST();
  d.vypoctiZasoby();
}

// Finds a check by its exact name. An unknown name throws, so a caller never has to test for a
// missing entry.
const TKontrola& Kontrola(const char* jmeno) {
  for (const TKontrola& k : KontrolyTabulky())
    if (std::string(k.Jmeno) == jmeno) return k;
  throw std::logic_error(std::string("row view: no check ") + jmeno);
}
const TPrikaz& Hlaseni(const char* jmeno) {
  for (const TPrikaz& p : HlaseniTabulky())
    if (std::string(p.Jmeno) == jmeno) return p;
  throw std::logic_error(std::string("row view: no command ") + jmeno);
}

void VypoctiVsechnyZasobyvEtazi(TLHC& h, TElement& p) {
  // Looked up once and kept for later runs; a wrong name shows up as an exception when the command
  // is first run.
  static const TKontrola& konflikt = Kontrola("KonfliktBarevVZasobach");
  static const TPrikaz& ozviSe = Hlaseni("OzviSeNaKonfliktBarev");
  model::TDrevinaMN* mn = Jako<model::TEtaz>(p).GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i) {
    auto* d = static_cast<model::TDrevina*>(mn->Get(i));
    // The check and the message below get only h, not the species, so the row has to be made
    // current before them. The last row stays current after the loop.
    mn->SetAktualniPrvek(d);
    // Zero means no conflict. A row in conflict is reported and its stock is not computed, and the
    // loop goes on to the next one.
    if (CtiKontrolu(konflikt, h) == 0) VypoctiZasobyDreviny(*d);
    else ProvedPrikaz(ozviSe, h);
  }
}

// Rows whose `zdroj` cell was entered by hand take their share from their reduced area.
void DopoctiPo(TElement& p, const char* zdroj) {
  // The cells that may compete as the source of a row's share. All but zdroj go back to the
  // default colour, including ZAST, which has just been computed.
  static const char* const kBunky[] = {"ZAST", "DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA"};
  model::TDrevinaMN* mn = Jako<model::TEtaz>(p).GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i) {
    TElement& d = *mn->Get(i);
    if (!Rucne(d, zdroj)) continue;
    NastavCele(d, "ZAST", Cele(d, "ZastoupenizRedukPl"));
    for (const char* b : kBunky)
      if (std::string(b) != zdroj) Vychozi(d, b);
  }
}
void DopoctiPoDR_ZAS_CEL(TLHC&, TElement& p) { DopoctiPo(p, "DR_ZAS_CEL"); }
void DopoctiPoDR_ZAS_HA(TLHC&, TElement& p) { DopoctiPo(p, "DR_ZAS_HA"); }
void DopoctiPoPOCET_KMENU(TLHC&, TElement& p) { DopoctiPo(p, "POCET_KMENU"); }
void DopoctiPoVYCETNI_ZAKLADNA(TLHC&, TElement& p) { DopoctiPo(p, "VYCETNI_ZAKLADNA"); }

void VypoctiZastoupeni(TLHC&, TElement& p) { Jako<model::TEtaz>(p).VypoctiZastoupeni(); }

// Replaces ZAKM by the computed value only after three tests: Vyb_Les is not "A", the two values
// differ, and the stock derived from ZAST and ZAKM does not already equal Etaz_ZAS_CELK.
void VypoctiZakmeneni(TLHC& h, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  if (h.PorostVzdy()->GetPropertyStringByName("Vyb_Les") == "A") return;
  const std::int64_t pocitane = Cele(e, "PocitaneZakmeneniInt");
  if (Cele(e, "ZAKM") == pocitane) return;
  if (Cele(e, "EtazZAS_CELzeZASTaZAKM") == Cele(e, "Etaz_ZAS_CELK")) return;
  NastavCele(e, "ZAKM", pocitane);
  e.SetBylEditovan(true);
  // The number has already been replaced here; the cell's colour is what still tells that the old
  // one was typed in.
  if (Rucne(e, "ZAKM")) {
    common::ZpravaSPipnutim("Zakmenění bylo zadáno ručně, ale neodpovídá vypočítanému, bude změněno.");
    Obarvi(e, "ZAKM", model::clYellow);
  }
  model::ETAZ_PPzPSK_PdleZUR(*h.PorostniSkupinaVzdy());
}

// --- thinning and felling volumes

void DopoctiTV(TLHC&, TElement& p) {
  model::TDrevinaMN* mn = Jako<model::TEtaz>(p).GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i) static_cast<model::TDrevina*>(mn->Get(i))->vypoctiTVDleZpZadTV();
}
// Takes the typed volume per hectare as the source. With TV_P 1.5, 40 per hectare gives DR_TV 60,
// and against a DR_ZAS_HA of 200 it gives 20 percent.
void DopoctiDRTV_Proc(TLHC&, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  const double tvP = Real(e, "TV_P");
  model::TDrevinaMN* mn = e.GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i) {
    TElement& d = *mn->Get(i);
    if (!Rucne(d, "N_ObjemHaTV")) continue;
    const double ha = static_cast<double>(Cele(d, "N_ObjemHaTV"));
    NastavCele(d, "DR_TV", Rnd(ha * tvP));
    const double zasHa = static_cast<double>(Cele(d, "DR_ZAS_HA"));
    // A row without stock gets 0 percent instead of a division by zero.
    NastavCele(d, "N_ProcentoTV", zasHa > 0 ? Rnd(ha / zasHa * 100.0) : 0);
    Vychozi(d, "N_ProcentoTV");
    Vychozi(d, "DR_TV");
  }
}
// The opposite direction, from a typed DR_TV: 60 over a TV_P of 1.5 gives 40 per hectare. The
// percentage is taken from the total DR_ZAS_CEL, because DR_TV is a total too: 60 of 300 is 20.
void DopoctiTVHa_Proc(TLHC&, TElement& p) {
  auto& e = Jako<model::TEtaz>(p);
  const double tvP = Real(e, "TV_P");
  model::TDrevinaMN* mn = e.GetDrevinaMN();
  for (int i = 0; i < mn->GetCount(); ++i) {
    TElement& d = *mn->Get(i);
    if (!Rucne(d, "DR_TV")) continue;
    const double tv = static_cast<double>(Cele(d, "DR_TV"));
    // An area of 0.001 or less counts as none and gives 0, which avoids a huge quotient.
    NastavCele(d, "N_ObjemHaTV", tvP > 0.001 ? Rnd(tv / tvP) : 0);
    const double zasCel = static_cast<double>(Cele(d, "DR_ZAS_CEL"));
    NastavCele(d, "N_ProcentoTV", zasCel > 0 ? Rnd(tv / zasCel * 100.0) : 0);
    Vychozi(d, "N_ProcentoTV");
    Vychozi(d, "N_ObjemHaTV");
  }
}
void vypoctiDR_TOPoTBH(TLHC&, TElement& p) { Jako<model::TEtaz>(p).DoplnDR_TOPoTBH(); }

using C = TCestaPrikazu;
using U = TUroven;

// The level in each entry must match the class its function casts p to. The order here is also the
// order in which PridejSkupinuVypoctu registers the commands.
const std::vector<TPrikaz> kVypocty = {
    {"DoplnEtaz_PS", U::Etaz, C::Vytvorit, DoplnEtaz_PS},
    {"DoplnEtaz_PSDlePODIL_ET", U::Etaz, C::Vytvorit, DoplnEtaz_PSDlePODIL_ET},
    {"DoplnPODIL_ETdleETAZ_PS", U::Etaz, C::Vytvorit, DoplnPODIL_ETdleETAZ_PS},
    {"VypoctiParcialniPlochy", U::PorostniSkupina, C::Vytvorit, VypoctiParcialniPlochy},
    {"SpoctiZAL_P", U::Zalesneni, C::KdyzJe, SpoctiZAL_P},
    {"DopoctiZAL_DR_P", U::Zalesneni, C::Vytvorit, DopoctiZAL_DR_P, nullptr, EtazMaZalesneni},
    {"UpravPlochyZalesneni", U::Etaz, C::KdyzJe, UpravPlochyZalesneni},
    {"UpravProcentaZalesneni", U::Etaz, C::KdyzJe, UpravProcentaZalesneni},
    {"VypoctiZasoby", U::Drevina, C::Prvni, VypoctiZasoby, nullptr, EtazMaDreviny},
    {"Zasoba_z_TL_ST", U::Drevina, C::Prvni, Zasoba_z_TL_ST, nullptr, EtazMaDreviny},
    {"VypoctiVsechnyZasobyvEtazi", U::Etaz, C::Vytvorit, VypoctiVsechnyZasobyvEtazi},
    {"DopoctiPoDR_ZAS_CEL", U::Etaz, C::KdyzJe, DopoctiPoDR_ZAS_CEL},
    {"DopoctiPoDR_ZAS_HA", U::Etaz, C::KdyzJe, DopoctiPoDR_ZAS_HA},
    {"DopoctiPoPOCET_KMENU", U::Etaz, C::KdyzJe, DopoctiPoPOCET_KMENU},
    {"DopoctiPoVYCETNI_ZAKLADNA", U::Etaz, C::KdyzJe, DopoctiPoVYCETNI_ZAKLADNA},
    {"VypoctiZastoupeni", U::Etaz, C::Vytvorit, VypoctiZastoupeni},
    {"VypoctiZakmeneni", U::Etaz, C::Vytvorit, VypoctiZakmeneni},
    {"VypoctiBonA", U::Drevina, C::Vytvorit, VypoctiBonA},
    {"DopoctiTV", U::Etaz, C::KdyzJe, DopoctiTV},
    {"DopoctiDRTV_Proc", U::Etaz, C::KdyzJe, DopoctiDRTV_Proc},
    {"DopoctiTVHa_Proc", U::Etaz, C::KdyzJe, DopoctiTVHa_Proc},
    {"vypoctiDR_TOPoTBH", U::Etaz, C::Vytvorit, vypoctiDR_TOPoTBH},
};

}  // namespace

const std::vector<TPrikaz>& VypoctyTabulky() { return kVypocty; }

// Makes each command a Boolean property of the row view that has no getter. Assigning it runs the
// command whatever value is given, and does nothing while LHCpc is null.
void PridejSkupinuVypoctu() {
  // Keeps a second call from adding the same group of columns again.
  static bool pridano = false;
  if (pridano) return;
  pridano = true;
  TLHCPrezCele::PridejSkupinuSloupcu([](framework::TClassBuilder<TLHCPrezCele>& b) {
    for (const TPrikaz& p : kVypocty) {
      // The setter keeps this pointer long after the loop, which works because kVypocty is a
      // constant that lasts as long as the program.
      const TPrikaz* prikaz = &p;
      b.Boolean(p.Jmeno, nullptr, [prikaz](TLHCPrezCele& v, bool) {
        if (v.LHCpc) ProvedPrikaz(*prikaz, *v.LHCpc);
      });
    }
  });
}

}  // namespace dozizi::rowview
