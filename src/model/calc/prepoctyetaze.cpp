// prepoctyetaze.cpp — one storey's stocks and site indexes recomputed, and the felling-map values of a
// stand group taken over.
#include "model/calc/prepoctyetaze.h"

#include <string>

#include "common/texthelpers.h"
#include "framework/propaccess.h"
#include "model/barvy.h"
#include "model/calc/vypocty_p.h"

namespace dozizi::model {

using namespace vypocty;

// Works only where M_Z_ZASOBY is 4; any other setting leaves the storey untouched. A table stock
// of 300 with share 50 and stocking 8 gives 300 × 0.5 × 0.8 = 120 per hectare, and 300 in total on
// an area of 2.5.
void ZasobyZeZastAZakm(TEtaz& e) {
  if (EtI(&e, "M_Z_ZASOBY") != 4) return;
  const double plocha = PlochaSkupiny(&e);
  ProDrevinu(e, [&](TDrevina& d) {
    if (!JeModra(d, "ZAS_TAB_HA")) d.SetObjem("ZAS_TAB_HA", VypoctenaTabulkovaZasoba(d));
    const double ha = d.Objem("ZAS_TAB_HA") * ZAST(d) / 100.0 * ZAKM(&e) / 10.0;
    d.SetObjem("DR_ZAS_HA", Round(ha));
    // The total comes from the unrounded hectare value, so the rounding of DR_ZAS_HA is not
    // multiplied by the area.
    d.SetObjem("DR_ZAS_CEL", Round(ha * plocha));
  });
}

// Storeys aged 35 or less keep their indexes. The colour is tested after the new index is written,
// and only a row still blue then turns yellow.
void OpravBonity(TEtaz& e) {
  if (VEK(&e) <= 35) return;
  ProDrevinu(e, [](TDrevina& d) {
    const std::int32_t b = BON_AVypoctena(d, nullptr);
    if (b == d.HodI(DOZIZI_POLE(TDrevina, "BON_A"))) return;
    SetBON_A(d, b);
    if (JeModra(d, "BON_A")) d.SetBarva("BON_A", clYellow);
  });
}

void DoplnPocitaneZakmeneniInt(TEtaz& e) { e.NastavI(DOZIZI_POLE(TEtaz, "ZAKM"), Round(e.GetPocitaneZakmeneniFlo())); }

// With ZPZADZAS 1 or 4 the hectare stock reads back as itself and the total follows from it; with
// 2 or 3 the total stands and the hectare stock follows from it where the storey has an area.
void SrovnejDR_ZAS_HAaN_ObjemHaTV(TEtaz& e) {
  ProDrevinu(e, [](TDrevina& d) {
    auto kontrolni = [&](const char* jmeno) {
      return common::NaCeleCislo(framework::GetPropTextByName(&d, jmeno));
    };
    d.SetObjem("DR_ZAS_HA", kontrolni("KontrolniDR_ZAS_HADleETAZ_PS"));
    d.SetObjem("N_ObjemHaTV", kontrolni("KontrolniN_ObjemHaTV"));
    d.SetObjem("DR_ZAS_CEL", kontrolni("KontrolniDR_ZAS_CEL"));
  });
}

namespace {

// x × p rounded to a whole number, divided by 100.
double Procentem(double x, double p) { return Round(x * p) / 100.0; }
// Compares at three decimals: 1.2341 and 1.2344 both become 1234 and count as equal.
bool RuzneNa3(double a, double b) { return Round(a * 1000) != Round(b * 1000); }

}  // namespace

void VlozPlochyZasahu_P0135(TPorostniSkupina& s) {
  const int sProc = DOZIZI_POLE(TPorostniSkupina, "Proc_P0135");
  double p = s.HodR(sProc);
  // A share below 0.001 counts as not given; 100 is stored in the group as well as used here.
  if (p < 0.001) {
    s.NastavR(sProc, 100);
    p = 100;
  }
  const double to = s.HodR(DOZIZI_POLE(TPorostniSkupina, "TO_P_P0135"));
  if (to > 0.001) s.SetSkup_TO_P(Procentem(to, p));
  // The map's thinning, cleaning and combined areas, written only where they differ.
  const double tv = s.FPlochyP0135[0];
  if (tv > 0.001 && RuzneNa3(s.GetSkup_TV_P(), tv)) s.SetSkup_TV_P(Procentem(tv, p));
  const double pro = s.FPlochyP0135[1];
  if (pro > 0.001 && RuzneNa3(s.GetSkup_PRO_P(), pro)) s.SetSkup_PRO_P(Procentem(pro, p));
  const double tvPro = s.FPlochyP0135[2];
  if (tvPro > 0.001 && RuzneNa3(s.GetSkup_TV_PRO_P(), tvPro)) s.SetSkup_TV_PRO_P(Procentem(tvPro, p));
  const double rek = s.FPlochyP0135[3];
  if (rek > 0.001) s.SetSkup_PomRek_DomVyst(Procentem(rek, p));
}

// DR_TO is scaled in place, so each call works on the result of the one before: 200 at 50 percent
// gives 100, then 50.
void vlozKubikyTO_P0135(TPorostniSkupina& s) {
  bool& odkorneni = NastaveniModelu().OdkorneneObjemy;
  const bool bylo = odkorneni;
  // The switch belongs to the shared model settings and is off while DR_TO is read and written. A
  // return added before the restoring line would leave it off for later volume reads.
  odkorneni = false;
  const int sProc = DOZIZI_POLE(TPorostniSkupina, "ProcTO_P0135");
  double q = s.HodR(sProc);
  if (q < 0.001) {
    s.NastavR(sProc, 100);
    q = 100;
  }
  if (TLesniMnozina* mn = s.MnozinaKdyzJe(TSlotMN::Etaz))
    for (int i = 0; i < mn->GetCount(); ++i)
      if (auto* e = dynamic_cast<TEtaz*>(mn->Get(i)))
        ProDrevinu(*e, [q](TDrevina& d) { d.SetObjem("DR_TO", Round(d.Objem("DR_TO") * q / 100.0)); });
  odkorneni = bylo;
}

}  // namespace dozizi::model
