// zasobybarvy.cpp — stock entry methods and the colours that mark hand-entered stocks, the stock
// reduction for zone II.A/B of the national park, coppice oak, and stocks by the TVL table.
#include <array>
#include <iterator>
#include <string>

#include "common/bark.h"
#include "common/texthelpers.h"
#include "common/yield.h"
#include "framework/output/doublerect.h"
#include "model/barvy.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/ramec.h"
#include "model/levels/pristup_p.h"
#include "model/vlastnosti.h"
#include "platform/db/dataset.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {

bool Modra(TLesniPrvek& e, const std::string& n) { return BarvaJeAno(e.GetBarva(n)); }
double EtR(TEtaz& e, int slot) { return e.HodR(slot); }

// The stock columns whose colour tells how the stock was entered; the names are made once, not for each
// species they are looked up in.
const std::string kZasoby[] = {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "VYCETNI_ZAKLADNA", "POCET_KMENU"};
constexpr std::size_t kPocetZasob = std::size(kZasoby);

// The positions of the stock columns in a tracked-name list (Poradi), found once for the list asked
// about last: the species rows of a unit share their class's list.
const std::array<int, kPocetZasob>& PoziceZasob(const TSeznamSledovanych& l) {
  static const TSeznamSledovanych* seznam = nullptr;
  static std::array<int, kPocetZasob> pozice{};
  if (seznam != &l) {
    for (std::size_t i = 0; i < kPocetZasob; ++i) pozice[i] = l.Poradi(kZasoby[i]);
    seznam = &l;
  }
  return pozice;
}

}  // namespace

void DoplnPodleZjistZasob(TOddeleni& o) {
  ProDreviny(o, [](TDrevina& d) {
    const char* kod = nullptr;
    const char* modra = nullptr;
    switch (d.OwnerEtaz()->HodI(DOZIZI_SLOT(TEtaz, "M_Z_ZASOBY"))) {
      case 1: kod = "2"; modra = "DR_ZAS_CEL"; break;
      case 2: kod = "1"; modra = "DR_ZAS_HA"; break;
      case 3: kod = "4"; modra = "VYCETNI_ZAKLADNA"; break;
      case 5: kod = "3"; modra = "POCET_KMENU"; break;
      default: return;
    }
    d.NastavS(DOZIZI_SLOT(TDrevina, "ZPZADZAS"), kod);
    // SetBarva of each stock column, the set and the columns' positions in its list found once.
    TVlastnostiMN* mn = d.GetVlastnostiMN();
    if (!mn) return;
    const TSeznamSledovanych* l = mn->Seznam();
    for (std::size_t i = 0; i < kPocetZasob; ++i) {
      const TColor barva = kZasoby[i] == modra ? clAqua : clInfoBk;
      if (l) mn->SetBarvaNaPozici(PoziceZasob(*l)[i], barva);
      else mn->SetBarva(kZasoby[i], barva);
    }
  });
}

void DoplnZpZdPodleBarev(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    const auto dreviny = Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina));
    if (!dreviny.empty() && Modra(e, "TO_P_VUZ")) dreviny.front()->NastavS(DOZIZI_SLOT(TDrevina, "ZpZadTO"), "2");
    for (auto* z : Prvky<TZalesneni>(e.MnozinaKdyzJe(TSlotMN::Zalesneni))) {
      const int k = DOZIZI_SLOT(TZalesneni, "ZpZadZal");
      if (Modra(*z, "ZAL_DR_P")) z->NastavI(k, 1);
      if (Modra(*z, "ZAL_P_st")) z->NastavI(k, 2);
    }
    for (auto* d : dreviny) {
      if (Modra(*d, "DR_ZAS_HA")) d->SetZpZadZasT(TZpZadZas::dleVsHA);
      if (Modra(*d, "DR_ZAS_CEL")) d->SetZpZadZasT(TZpZadZas::dleVsCel);
      if (Modra(*d, "POCET_KMENU")) d->SetZpZadZasT(TZpZadZas::DleKmenu);
      if (Modra(*d, "VYCETNI_ZAKLADNA")) d->SetZpZadZasT(TZpZadZas::DleKrZak);
      if (Modra(*d, "ZAST")) d->SetZpZadZasT(TZpZadZas::dleZast);
      if (Modra(*d, "N_ProcentoTV")) d->SetZpZadTVT(TZpZadTV::TVDleProc);
      if (Modra(*d, "N_ObjemHaTV")) d->SetZpZadTVT(TZpZadTV::TVDleHA);
      if (Modra(*d, "DR_TV")) d->SetZpZadTVT(TZpZadTV::TVDleCEL);
    }
  });
}

void DoplnBarvy(TOddeleni& o) {
  bool konflikt = false;
  DoplnBarvy(o, konflikt);
}

void DoplnBarvy(TOddeleni& o, bool& konfliktVBarvach) {
  konfliktVBarvach = false;
  ProEtaze(o, [](TEtaz& e) {
    const double a = PlochaPSK(e.OwnerPorostniSkupina());
    const auto dreviny = Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina));
    if (!e.MaModrouBarvu()) {
      const double to = EtR(e, DOZIZI_SLOT(TEtaz, "TO_P"));
      const double pro = EtR(e, DOZIZI_SLOT(TEtaz, "PRO_P"));
      const double ps = EtR(e, DOZIZI_SLOT(TEtaz, "ETAZ_PS"));
      if (!dreviny.empty() && dreviny.front()->HodS(DOZIZI_SLOT(TDrevina, "ZpZadTO")) == "2")
        e.SetBarva("TO_P_VUZ", clAqua);
      if (to == ps || a == to) e.SetBarva("TO_P_VUZ", clInfoBk);
      e.SetBarva("PRO_P", (pro == ps || a == pro || pro < 0.001) ? clInfoBk : clAqua);
      e.SetBarva("ETAZ_PS", a != ps ? clAqua : clInfoBk);
      if (e.MaModrouBarvu()) e.SetBylEditovan(true);
    }
    for (auto* z : Prvky<TZalesneni>(e.MnozinaKdyzJe(TSlotMN::Zalesneni))) {
      if (z->MaModrouBarvu()) continue;
      const std::int32_t zp = z->HodI(DOZIZI_SLOT(TZalesneni, "ZpZadZal"));
      if (zp == 1) z->SetBarva("ZAL_DR_P", clAqua);
      if (zp == 2) z->SetBarva("ZAL_P_st", clAqua);
      if (z->MaModrouBarvu()) z->SetBylEditovan(true);
    }
    for (auto* d : dreviny) {
      // A row without colours has none to set. A row with colours reads its entry method from them
      // (GetZpZadZasT): with none of the stock columns aqua that is no method named by a column, so
      // the share is the one marked as entered by hand.
      TVlastnostiMN* mn = d->GetVlastnostiMN();
      if (!mn) continue;
      // GetBarva and SetBarva of the stock columns, by their positions in a compact set's list.
      const TSeznamSledovanych* l = mn->Seznam();
      bool modra = false;
      for (std::size_t i = 0; i < kPocetZasob && !modra; ++i)
        modra = BarvaJeAno(l ? mn->BarvaNaPozici(PoziceZasob(*l)[i]) : mn->Barva(kZasoby[i]));
      if (modra) continue;
      if (l) mn->SetBarvaNaPozici(PoziceZasob(*l)[0], clAqua);   // ZAST
      else mn->SetBarva(kZasoby[0], clAqua);
    }
  });
}

void ZasobyZTabulkoveZasoby(TDrevina& d, double plocha) {
  TEtaz* e = d.OwnerEtaz();
  const double ha = d.Objem("ZAS_TAB_HA") * d.HodI(DOZIZI_SLOT(TDrevina, "ZAST")) / 100.0 *
                    (e ? e->HodI(DOZIZI_SLOT(TEtaz, "ZAKM")) : 0) / 10.0;
  d.SetObjem("DR_ZAS_HA", framework::RoundToInt32(ha));
  d.SetObjem("DR_ZAS_CEL", framework::RoundToInt32(ha * plocha));
}

void DoplnVymlDub(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    if (e.HodS(DOZIZI_SLOT(TEtaz, "HOSP_TV")) != "N") return;
    for (auto* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina))) {
      const std::string kod = common::BezMezer(d->GetDR_ZKR());
      if (kod != "DB" && kod != "DBZ") continue;
      d->SetObjem("ZAS_TAB_HA", common::TabulkaDleVekuAVysky(e.HodI(DOZIZI_SLOT(TEtaz, "VEK")),
                                                             d->HodI(DOZIZI_SLOT(TDrevina, "VYSKA"))));
      ZasobyZTabulkoveZasoby(*d, e.HodR(DOZIZI_SLOT(TEtaz, "ETAZ_PS")));
    }
  });
}

void VypZasobaDleTVL(TOddeleni& o, db::TDataSet& VTB_ZasTVL) {
  ProSkupiny(o, [&](TPorostniSkupina& s) {
    TLesniMnozina* etaze = s.MnozinaKdyzJe(TSlotMN::Etaz);
    if (!etaze || etaze->GetCount() == 0) return;
    const std::string tvl = common::BezMezer(s.GetTVL());
    std::int32_t zasoba = -1;
    for (VTB_ZasTVL.First(); !VTB_ZasTVL.Eof(); VTB_ZasTVL.Next()) {
      if (common::BezMezer(VTB_ZasTVL.FieldByName("TVL").AsString()) != tvl) continue;
      const std::string z = common::BezMezer(VTB_ZasTVL.FieldByName("ZASOBA").AsString());
      if (common::JeCislo(z)) zasoba = common::NaCeleCislo(z);
      break;
    }
    // Over bark by the conifer factor, whatever the species.
    s.NastavI(DOZIZI_SLOT(TPorostniSkupina, "PRIB_VZD"), framework::RoundToInt32(zasoba / 0.90909));
  });
}

}  // namespace dozizi::model::batch
