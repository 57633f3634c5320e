// etaz.cpp — storey aggregates over the species and afdurureztion rows, the stand group's
// intervention areas and P0135 areas, the storey's afdurureztion areas, and the small proposals,
// cancellations and adjustments of a storey's interventions.
#include <cmath>
#include <string>

#include "common/species.h"
#include "common/texthelpers.h"
#include "common/yield.h"
#include "model/calc/vypocty_p.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace vypocty;

namespace {

// Calls f for each row in set order and does nothing when the storey has no set. The index runs
// forward, so f must not take rows out of the set: the next row would be skipped. ZrusZalesneni
// has its own backward loop for that.
template <class F>
void ProZalesneni(TEtaz& e, F&& f) {
  TLesniMnozina* mn = e.MnozinaKdyzJe(TSlotMN::Zalesneni);
  if (!mn) return;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* z = dynamic_cast<TZalesneni*>(mn->Get(i))) f(*z);
}

int PocetZalesneni(TEtaz& e) {
  int n = 0;
  ProZalesneni(e, [&](TZalesneni&) { ++n; });
  return n;
}

template <class F>
void ProEtaz(TPorostniSkupina& s, F&& f) {
  TLesniMnozina* mn = s.MnozinaKdyzJe(TSlotMN::Etaz);
  if (!mn) return;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* e = dynamic_cast<TEtaz*>(mn->Get(i))) f(*e);
}

void SetEtR(TEtaz* e, const char* n, double v) { e->NastavR(Slot(TEtaz::Rozlozeni(), n), v); }
void SetEtI(TEtaz* e, const char* n, std::int32_t v) { e->NastavI(Slot(TEtaz::Rozlozeni(), n), v); }
const std::string& EtS(const TEtaz& e, const char* n) { return e.HodS(Slot(TEtaz::Rozlozeni(), n)); }
void SetEtS(TEtaz& e, const char* n, const std::string& v) { e.NastavS(Slot(TEtaz::Rozlozeni(), n), v); }

// These slots are looked up once during static initialisation, so the row layout must be
// obtainable before main starts.
const int kZAL_P = TZalesneni::Rozlozeni().SlotPodleJmena("ZAL_P");
const int kZAL_DR_P = TZalesneni::Rozlozeni().SlotPodleJmena("ZAL_DR_P");
const int kZAL_DRUH = TZalesneni::Rozlozeni().SlotPodleJmena("ZAL_DRUH");

}  // namespace

// The comparison is strict, so the first of several equal rows wins. The result is null for a
// storey without species rows, and callers must rule that out before using it.
TDrevina* vypocty::DrevinaSMax(TEtaz& e, int slot) {
  TDrevina* max = nullptr;
  ProDrevinu(e, [&](TDrevina& d) {
    if (!max || d.HodI(slot) > max->HodI(slot)) max = &d;
  });
  return max;
}

double vypocty::PlochaSkupiny(const TEtaz* e) {
  const TPorostniSkupina* s = e ? e->OwnerPorostniSkupina() : nullptr;
  if (!s) return 0.0;
  const TRozlozeni& r = TLesniPlosnyPrvek::Rozlozeni();
  static const int kJako = r.SlotPodleJmena("PouzivatPlochuJakoVymeru");
  static const int kVymera = r.SlotPodleJmena("Vymera");
  // A nonzero PouzivatPlochuJakoVymeru selects the stored Vymera; otherwise the group's own area
  // is taken. Rounding comes after the choice, so both sources are treated alike.
  const double x = s->HodI(kJako) != 0 ? s->HodR(kVymera) : s->GetPlocha();
  return common::ZaokrouhliNaRad(-2, x);
}

// --- sums over the species rows

std::int32_t TEtaz::Suma(const char* properta) {
  // The sum is kept as a real number and rounded once at the end, so rows of 1.4 and 1.4 give 3,
  // not 2. A property name unknown to the class adds nothing.
  double s = 0;
  // The property is found once per class of the species rows.
  const framework::TMetaClass* trida = nullptr;
  const framework::TPropInfo* p = nullptr;
  ProDrevinu(*this, [&](TDrevina& d) {
    if (&d.GetClass() != trida) {
      trida = &d.GetClass();
      p = trida->FindProperty(properta);
    }
    if (!p) return;
    if (p->GetFloat) s += p->GetFloat(d);
    else if (p->GetOrd) s += static_cast<double>(p->GetOrd(d));
  });
  return Round(s);
}

// Integer division rounds up to the next ten years: ages 1 to 10 give 1, age 11 gives 2, and age 0
// gives 0.
std::int32_t TEtaz::GetVekovyStupen() { return (VEK(this) + 9) / 10; }

std::int32_t TEtaz::GetNejmensiTabulkovaZasoba() {
  // 9999 is the starting maximum and also the sign that nothing smaller was found, which is
  // reported as 0. A species with a table stock of 0 makes the whole result 0.
  std::int32_t m = 9999;
  ProDrevinu(*this, [&](TDrevina& d) {
    const std::int32_t t = d.Objem("ZAS_TAB_HA");
    if (t < m) m = t;
  });
  return m >= 9999 ? 0 : m;
}

double TEtaz::GetRedukovanaPlochaEtDleZasoby() {
  double s = 0;
  ProDrevinu(*this, [&](TDrevina& d) { s += RedukovanaPlochaDrDleZasoby(d); });
  return s;
}

double TEtaz::GetRedukovanaPlochaT0() {
  double s = 0;
  ProDrevinu(*this, [&](TDrevina& d) { s += RedukovanaPlochaDrevT0(d); });
  return s;
}

double TEtaz::GetPocitaneZakmeneniFlo() {
  const double ps = ETAZ_PS(this);
  // The early return keeps a missing or tiny area out of the division. Otherwise a reduced area of
  // 0.7 on a storey of 1.0 gives 7, on the same scale of tenths as ZAKM.
  if (ps < 0.005) return 0.0;
  return GetRedukovanaPlochaEtDleZasoby() / ps * 10.0;
}

std::int32_t TEtaz::GetMZDzeZales() {
  // A storey without rows returns 100 rather than 0, so it never looks short of melioration
  // species; with rows, only the shares of melioration species are added.
  if (PocetZalesneni(*this) == 0) return 100;
  std::int32_t s = 0;
  ProZalesneni(*this, [&](TZalesneni& z) {
    if (vypocty::ZAL_DRjeMelioracni(z)) s += z.HodI(kZAL_DR_P);
  });
  return s;
}

std::int32_t TEtaz::GetPROC_HS() {
  return common::TabulkovaHodnotaDleVekuATridy(VEK(this), EtI(this, "OBMYTI"), EtI(this, "OBN_DOBA"));
}

// The two variants differ only from 1000 upwards: for HS 1457 this one drops the thousands and
// gives 45, the next one gives 145. For 457 both give 45.
std::int32_t TEtaz::GetCIL_HSzHS() { return (EtI(this, "HS") % 1000) / 10; }
std::int32_t TEtaz::GetCIL_HSzHS_TVL() { return EtI(this, "HS") / 10; }


std::int32_t TEtaz::GetPRO_NALi() { return CeleCisloNeboNula(common::BezMezer(EtS(*this, "PRO_NAL"))); }
std::int32_t TEtaz::GetTV_NALi() { return CeleCisloNeboNula(common::BezMezer(EtS(*this, "TV_NAL"))); }

std::int32_t TEtaz::GetDruhVykonu() {
  // The order of the tests decides. A larger felling volume wins over any area; on equal volumes
  // the areas are compared. TV_P 1.0 with PRO_P 0.4 gives 11, while 0.4 with 0.4 gives 12.
  if (Suma("DR_TO") > Suma("DR_TV")) return 10;
  const double tv = EtR(this, "TV_P");
  const double pro = EtR(this, "PRO_P");
  if (tv - pro > 0.005) return 11;
  if (pro > 0.005) return 12;
  return 0;
}

// --- afdurureztion

double PlochaZalesneni(TZalesneniMN& mn) {
  double s = 0;
  for (int i = 0; i < mn.GetCount(); ++i)
    if (auto* z = dynamic_cast<TZalesneni*>(mn.Get(i))) s += z->HodR(kZAL_P);
  return s;
}

void SetPlochaZalesneni(TZalesneniMN& mn, double x) {
  TZalesneni* max = nullptr;
  double soucet = 0;
  const double celek = common::ZaokrouhliNa2(x);
  for (int i = 0; i < mn.GetCount(); ++i) {
    auto* z = dynamic_cast<TZalesneni*>(mn.Get(i));
    if (!z) continue;
    // The share is a percentage, so the product is already in hundredths of the area unit;
    // rounding it and dividing by 100 leaves two decimals.
    const double nova = Round(z->HodI(kZAL_DR_P) * celek) / 100.0;
    if (!common::ShodneNaMista(3, nova, z->HodR(kZAL_P))) z->SetBylEditovan(true);
    z->NastavR(kZAL_P, nova);
    soucet += nova;
    if (!max || z->HodI(kZAL_DR_P) > max->HodI(kZAL_DR_P)) max = z;
  }
  // The row with the largest share absorbs the rounding error, so the rows add up to the total. A
  // total of 0.10 with shares 33, 33 and 34 first gives 0.03 three times; the third row then
  // becomes 0.04.
  if (max) max->NastavR(kZAL_P, max->HodR(kZAL_P) + celek - soucet);
}

void ProcentaZalesneniDlePlochyZalesneni(TZalesneniMN& mn) {
  const double s = PlochaZalesneni(mn);
  // Without a real area there is nothing to divide by, and the shares stay as they are.
  if (s <= 0.001) return;
  TZalesneni* max = nullptr;
  std::int32_t soucet = 0;
  for (int i = 0; i < mn.GetCount(); ++i) {
    auto* z = dynamic_cast<TZalesneni*>(mn.Get(i));
    if (!z) continue;
    const std::int32_t p = Round(z->HodR(kZAL_P) / s * 100.0);
    z->NastavI(kZAL_DR_P, p);
    soucet += p;
    if (!max || p > max->HodI(kZAL_DR_P)) max = z;
  }
  // The shares are forced to total 100. Three equal areas give 33 each, and the first of them,
  // being the first maximum, becomes 34.
  if (max) max->NastavI(kZAL_DR_P, max->HodI(kZAL_DR_P) + 100 - soucet);
}

double TEtaz::GetZAL_P() {
  TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Zalesneni);
  return mn ? PlochaZalesneni(*static_cast<TZalesneniMN*>(mn)) : 0.0;
}

void TEtaz::SetZAL_P(double x) {
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Zalesneni)) SetPlochaZalesneni(*static_cast<TZalesneniMN*>(mn), x);
}

// A total entered for the storey takes precedence over the sum of the rows; at 0.001 or less it
// counts as not entered.
double TEtaz::GetZAL_P_VUZ() { return FZAL_P_VUZ > 0.001 ? FZAL_P_VUZ : GetZAL_P(); }

void TEtaz::SetZAL_P_VUZ(double x) {
  FZAL_P_VUZ = x;
  std::int32_t z = 0;
  {
    double s = 0;
    ProZalesneni(*this, [&](TZalesneni& r) { s += r.HodI(kZAL_DR_P); });
    z = Round(s);
  }
  // The entered total is kept in either case, but shares that total 0 or more than 100 cannot
  // divide it, so the row areas are not touched.
  if (z == 0 || z > 100) return;
  if (z == 100) {
    SetZAL_P(x);
    return;
  }
  // Shares below 100 leave part of the total unassigned on purpose, so no row absorbs a difference
  // here. With x of 2.0, a share of 30 gets 0.6.
  ProZalesneni(*this, [&](TZalesneni& r) {
    const double nova = Round(x * r.HodI(kZAL_DR_P)) / 100.0;
    if (!common::ShodneNaMista(3, nova, r.HodR(kZAL_P))) r.SetBylEditovan(true);
    r.NastavR(kZAL_P, nova);
  });
}

std::string TEtaz::GetZAL_DRUHcelkem() {
  const std::string& vlastni = GetZAL_DRUH();
  const std::string t = common::Trimmed(vlastni);
  // The storey's own code counts only as a positive number. For an empty text or 0 the first row's
  // code is used, and without rows the own value is returned unchanged.
  const bool kladneCislo = !t.empty() && common::JeCislo(t) && common::NaCeleCislo(t) > 0;
  if (!kladneCislo) {
    TZalesneni* prvni = nullptr;
    ProZalesneni(*this, [&](TZalesneni& z) {
      if (!prvni) prvni = &z;
    });
    if (prvni) return prvni->HodS(kZAL_DRUH);
  }
  return vlastni;
}

void TEtaz::SetZAL_DRUHvsem(const std::string& s) {
  SetZAL_DRUH(s);
  ProZalesneni(*this, [&](TZalesneni& z) {
    if (z.HodS(kZAL_DRUH) != s) z.SetBylEditovan(true);
    z.NastavS(kZAL_DRUH, s);
  });
}

void TEtaz::SetTO_P_ZAL(double x) {
  // The comparison needs the old TO_P, so it precedes the write. If the row sum and TO_P were both
  // 1.20, both move to x; if the rows held 0.80, only TO_P changes.
  if (common::ShodneNaMista(3, GetZAL_P(), EtR(this, "TO_P"))) SetZAL_P(x);
  SetEtR(this, "TO_P", x);
}

void TEtaz::upravProcentoZalesneni() {
  if (PocetZalesneni(*this) == 0) return;
  // Shares are completed to 100 only when the rows cover the entered total; a real difference in
  // area means that shares below 100 are meant.
  if (!common::ShodneNaMista(3, GetZAL_P_VUZ(), GetZAL_P())) return;
  TZalesneni* max = nullptr;
  std::int32_t s = 0;
  ProZalesneni(*this, [&](TZalesneni& z) {
    s += z.HodI(kZAL_DR_P);
    if (!max || z.HodI(kZAL_DR_P) > max->HodI(kZAL_DR_P)) max = &z;
  });
  // The row with the largest share takes the difference: 30, 30 and 35 total 95, so the 35 becomes
  // 40. The earlier row count ensures that there is such a row.
  max->NastavI(kZAL_DR_P, max->HodI(kZAL_DR_P) + 100 - s);
  max->SetBylEditovan(true);
}

void TEtaz::upravPlochuZalesneni() {
  if (PocetZalesneni(*this) == 0) return;
  std::int32_t p = 0;
  double s = 0;
  TZalesneni* max = nullptr;
  ProZalesneni(*this, [&](TZalesneni& z) {
    p += z.HodI(kZAL_DR_P);
    s += z.HodR(kZAL_P);
    if (!max || z.HodR(kZAL_P) > max->HodR(kZAL_P)) max = &z;
  });
  if (p != 100) return;
  // The counterpart for areas: with shares totalling exactly 100, the largest area absorbs the
  // difference. For a total of 2.00 and rows of 1.20 and 0.70, the larger becomes 1.30.
  const double nova = GetZAL_P_VUZ() - s + max->HodR(kZAL_P);
  if (nova != max->HodR(kZAL_P)) {
    max->NastavR(kZAL_P, nova);
    max->SetBylEditovan(true);
  }
}

// --- interventions: proposing and cancelling

void TEtaz::navrhniProrezavku1() {
  SetEtR(this, "PRO_P", ETAZ_PS(this));
  SetEtS(*this, "PRO_NAL", "1");
  SetEtI(this, "PRO_POC", 1);
}

void TEtaz::navrhniProbirku1() {
  // Thinning gets the area that felling leaves, so TO_P has to be set beforehand: a storey of 2.0
  // with TO_P 0.5 gets 1.5.
  SetEtR(this, "TV_P", ETAZ_PS(this) - EtR(this, "TO_P"));
  SetEtS(*this, "TV_NAL", "1");
  SetEtI(this, "TV_POC", 1);
}

void TEtaz::ZrusProrezavku() {
  SetBylEditovan(true);
  SetEtR(this, "PRO_P", 0);
  SetEtS(*this, "PRO_NAL", "");
  SetEtI(this, "PRO_POC", 0);
  for (const char* n : {"PRO_P", "PRO_POC", "PRO_NAL"}) ResetujBarvu(*this, n);
}

void TEtaz::SmazKubikyVProbirce() {
  SetBylEditovan(true);
  ProDrevinu(*this, [](TDrevina& d) {
    d.SetBylEditovan(true);
    d.SetObjem("DR_TV", 0);
    d.NastavI(DOZIZI_POLE(TDrevina, "N_ProcentoTV"), 0);
    d.SetObjem("N_ObjemHaTV", 0);
    // The colours are reset with the values because DoplnZpZdPodleBarev reads an aqua column as
    // the way the thinning was entered.
    for (const char* n : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"}) ResetujBarvu(d, n);
  });
}

void TEtaz::ZrusProbirku() {
  SetEtR(this, "TV_P", 0);
  SetEtS(*this, "TV_NAL", "");
  SetEtI(this, "TV_POC", 0);
  for (const char* n : {"TV_P", "TV_POC", "TV_NAL"}) ResetujBarvu(*this, n);
  // This call also marks the storey as edited, which is why that is not done here.
  SmazKubikyVProbirce();
}

void TEtaz::SmazKubikyVTezbe() {
  SetBylEditovan(true);
  ProDrevinu(*this, [](TDrevina& d) {
    d.SetBylEditovan(true);
    d.SetObjem("DR_TO", 0);
    ResetujBarvu(d, "DR_TO");
  });
}

void TEtaz::ZrusTezbu() {
  SetEtR(this, "TO_P", 0);
  for (const char* n : {"TO_NAL", "TO_DUVOD", "TO_ZPUSOB"}) SetEtS(*this, n, "");
  for (const char* n : {"TO_P_VUZ", "TO_ZPUSOB", "TO_NAL"}) ResetujBarvu(*this, n);
  SetBylEditovan(true);
  ProDrevinu(*this, [](TDrevina& d) {
    // Only a species that had a felling volume is marked as edited, whereas SmazKubikyVTezbe marks
    // every species row.
    if (d.HodI(DOZIZI_POLE(TDrevina, "DR_TO")) != 0) d.SetBylEditovan(true);
    d.NastavI(DOZIZI_POLE(TDrevina, "DR_TO"), 0);
    ResetujBarvu(d, "DR_TO");
  });
}

void TEtaz::ZrusZalesneni() {
  // The loop runs from the end so that a row leaving the set does not shift those still to be
  // visited.
  if (TLesniMnozina* mn = MnozinaKdyzJe(TSlotMN::Zalesneni))
    for (int i = mn->GetCount() - 1; i >= 0; --i)
      if (auto* z = dynamic_cast<TZalesneni*>(mn->Get(i))) PresunDoSmazZalesneni(z);
  // With the entered total at zero, GetZAL_P_VUZ falls back to the sum of the rows.
  FZAL_P_VUZ = 0;
  SetZAL_DRUH("-");
  ResetujBarvu(*this, "ZAL_P_VUZ");
  ResetujBarvu(*this, "ZAL_DRUH");
  SetBylEditovan(true);
}

namespace {
// Merges a P0135 code into a storey field: a value whose digits read 0 is ignored; a field reading 0
// takes it; otherwise it is taken when lepsi(new, old).
template <class L>
void SlucP0135(TEtaz& e, const char* pole, const std::string& stary, const std::string& s, L&& lepsi) {
  const std::int32_t nove = common::NaCeleCislo(s);
  if (nove == 0) return;
  const std::int32_t puvodni = common::NaCeleCislo(stary);
  if (puvodni == 0 || lepsi(nove, puvodni)) SetEtS(e, pole, common::BezMezer(s));
}
}  // namespace

void TEtaz::SetTO_NAL_P0135(const std::string& s) {
  // The lower code wins: after 3 a 1 replaces it, a later 2 does not.
  SlucP0135(*this, "TO_NAL", EtS(*this, "TO_NAL"), s, [](int a, int b) { return a < b; });
}

void TEtaz::SetTO_ZPUSOB_P0135(const std::string& s) {
  // Here the higher code wins, the opposite of TO_NAL. The old value comes through the getter,
  // which turns 0 into an empty text.
  SlucP0135(*this, "TO_ZPUSOB", GetTO_ZPUSOB(), s, [](int a, int b) { return a > b; });
}

std::string TEtaz::GetTO_ZPUSOB() {
  const std::string kod = common::BezMezer(EtS(*this, "TO_ZPUSOB"));
  return kod == "0" ? std::string() : kod;
}

// --- spreading a total stock

namespace {
void Rozpocti(TEtaz& e, std::int32_t hodnota, const char* dane, const char* odvozene, bool naHektar) {
  if (!e.MnozinaKdyzJe(TSlotMN::Drevina) || e.MnozinaKdyzJe(TSlotMN::Drevina)->GetCount() == 0) return;
  const double ps = ETAZ_PS(&e);
  // A storey without area has no stock per hectare to derive: it is left as it is.
  if (ps <= 0.001) return;
  // The direction depends on which figure was entered. On an area of 1.5, 300 per hectare gives a
  // total of 450, and a total of 450 gives 300 per hectare.
  auto odvod = [&](std::int32_t v) { return naHektar ? Round(v * ps) : Round(v / ps); };
  ProDrevinu(e, [&](TDrevina& d) {
    const std::int32_t v = Round(static_cast<double>(hodnota) * ZAST(d) / 100.0);
    d.SetObjem(dane, v);
    // The entered column becomes aqua and the derived one gets the plain colour, so that the entry
    // method can later be read from the colours.
    d.SetBarva(dane, clAqua);
    d.SetBarva(odvozene, clInfoBk);
    d.SetObjem(odvozene, odvod(v));
  });
  TDrevina* max = DrevinaSMax(e, DOZIZI_POLE(TDrevina, "ZAST"));
  // The species with the largest share takes what rounding left over: 100 spread over three shares
  // of 33 gives 99, and the first species goes from 33 to 34. Its derived figure is then computed
  // again.
  const std::int32_t v = max->Objem(dane) + hodnota - e.Suma(dane);
  max->SetObjem(dane, v);
  max->SetObjem(odvozene, odvod(v));
  if (v < 0) max->SetObjem(dane, 0);
}
}  // namespace

void TEtaz::SetEtaz_ZAS_CELKRozpocit(std::int32_t t) { Rozpocti(*this, t, "DR_ZAS_CEL", "DR_ZAS_HA", false); }
void TEtaz::SetEtaz_ZAS_HARozpocit(std::int32_t h) { Rozpocti(*this, h, "DR_ZAS_HA", "DR_ZAS_CEL", true); }

// --- adjustments of age, stocking and height

void TEtaz::UpravVek1() {
  const std::int32_t vek = VEK(this);
  if (vek <= 50) return;
  SetEtI(this, "VEK", vek - 30);
  ProDrevinu(*this, [&](TDrevina& d) {
    // The height is taken from the model for the lowered age and has to be set before the stocks
    // are recalculated below.
    d.NastavI(DOZIZI_POLE(TDrevina, "VYSKA"),
              Round(common::ModelovaHodnota(d.KodDrevinyProTabulky(), vek - 30, d.HodI(DOZIZI_POLE(TDrevina, "BON_A")))));
  });
  vypoctiZasoby_A_UberTezbuProZamot();
  // Felling is dropped when the new age is under 80: 100 becomes 70 and loses it, 120 becomes 90
  // and keeps it.
  if (vek - 30 < 80) ZrusTezbu();
}

void TEtaz::UpravZakm() {
  const std::int32_t zakm = ZAKM(this);
  // Values under 4 are left alone, so the reduction by 2 never brings the stocking below 2.
  if (zakm < 4) return;
  SetEtI(this, "ZAKM", zakm - 2);
  vypoctiZasoby_A_UberTezbuProZamot();
  if (VEK(this) < 80) ZrusTezbu();
}

void TEtaz::UpravVysky1() {
  ProDrevinu(*this, [&](TDrevina& d) {
    const int slot = DOZIZI_POLE(TDrevina, "VYSKA");
    const std::int32_t h = d.HodI(slot);
    // The bands are tested from the top so that only one reduction applies: 33 becomes 28, 32
    // becomes 28, 28 becomes 25, and 20 or less stays.
    if (h > 32) d.NastavI(slot, h - 5);
    else if (h > 28) d.NastavI(slot, h - 4);
    else if (h > 20) d.NastavI(slot, h - 3);
    double rozdil = 0;
    BON_AVypoctena(d, &rozdil);
    // The negated form also holds when the deviation is not a number, which a plain test for 2 or
    // more would miss.
    if (!(std::abs(rozdil) < 2)) UpravVek1();
    // The value is computed afresh because UpravVek1 may just have changed the age and height it
    // was based on.
    d.SetPropertyLongIntByName("BON_A", BON_AVypoctena(d, nullptr));
  });
  vypoctiZasoby_A_UberTezbuProZamot();
}

// --- stand group

double TPorostniSkupina::GetSkup_TO_P() {
  double s = 0;
  ProEtaz(*this, [&](TEtaz& e) { s += EtR(&e, "TO_P"); });
  return s;
}
double TPorostniSkupina::GetSkup_TV_P() {
  double s = 0;
  ProEtaz(*this, [&](TEtaz& e) { s += EtR(&e, "TV_P"); });
  return s;
}
double TPorostniSkupina::GetSkup_PRO_P() {
  double s = 0;
  ProEtaz(*this, [&](TEtaz& e) { s += EtR(&e, "PRO_P"); });
  return s;
}
double TPorostniSkupina::GetSkup_TV_PRO_P() { return GetSkup_TV_P() + GetSkup_PRO_P(); }

void TPorostniSkupina::SetSkup_TO_P(double x) {
  // A group without felling yet gets the whole area in its oldest storey; among storeys of equal
  // age the first is chosen.
  if (GetSkup_TO_P() <= 0.001) {
    TEtaz* nejstarsi = nullptr;
    ProEtaz(*this, [&](TEtaz& e) {
      if (!nejstarsi || VEK(&e) > VEK(nejstarsi)) nejstarsi = &e;
    });
    if (!nejstarsi) return;
    SetEtR(nejstarsi, "TO_P", x);
    nejstarsi->SetTO_P_ZAL(x);
    nejstarsi->DR_TOPodlePlochy();
    return;
  }
  TEtaz* cil = nullptr;
  ProEtaz(*this, [&](TEtaz& e) {
    if (EtR(&e, "TO_P") <= 0.001) return;
    // The first storey with felling is held back and written after the loop. Each further one is
    // reported and gets the full x at once, not a portion of it.
    if (!cil) {
      cil = &e;
      return;
    }
    ui::Ui().ShowMessage(" Ve skupině " + GetCeleOznaceni() +
                         " je mytní těžba ve více etážích. Bude načtena do všech etáží, kde je nenulová plocha TO.");
    SetEtR(&e, "TO_P", x);
    e.DR_TOPodlePlochy();
  });
  // Several storeys each at or below 0.001 ha: the value goes nowhere.
  if (!cil) return;
  cil->SetTO_P_ZAL(x);
  SetEtR(cil, "TO_P", x);
  cil->DR_TOPodlePlochy();
}

namespace {
// Finds the one storey whose area exceeds 0.001, or shows the fitting message and returns null.
// Null also comes without a message when only the sum passes the limit, as with two storeys of
// 0.0008, so callers must test the result.
TEtaz* JedinaSPlochou(TPorostniSkupina& s, const char* pole, const std::string& zadna, const std::string& vice,
                      double soucet) {
  if (soucet <= 0.001) {
    ui::Ui().ShowMessage(zadna);
    return nullptr;
  }
  TEtaz* cil = nullptr;
  bool dve = false;
  ProEtaz(s, [&](TEtaz& e) {
    if (EtR(&e, pole) <= 0.001) return;
    if (cil) dve = true;
    else cil = &e;
  });
  if (dve) {
    ui::Ui().ShowMessage(vice);
    return nullptr;
  }
  return cil;
}
}  // namespace

void TPorostniSkupina::SetSkup_TV_P(double x) {
  const std::string o = " Ve skupině " + GetCeleOznaceni();
  TEtaz* e = JedinaSPlochou(*this, "TV_P", o + " neni v Taxu předmýtní těžba. Ale v těžební mapě je.",
                            o + " je předmýtní těžba ve více etážích. To neumím načíst.", GetSkup_TV_P());
  if (!e) return;
  // The area is stored before the volumes are derived from it.
  SetEtR(e, "TV_P", x);
  e->DR_TVPodlePlochy();
}

void TPorostniSkupina::SetSkup_PRO_P(double x) {
  const std::string o = " Ve skupině " + GetCeleOznaceni();
  TEtaz* e = JedinaSPlochou(*this, "PRO_P", o + " neni v Taxu prořezávka. Ale v těžební mapě je.",
                            o + " je prořezávka ve více etážích. To neumím načíst.", GetSkup_PRO_P());
  if (e) SetEtR(e, "PRO_P", x);
}

void TPorostniSkupina::SetSkup_TV_PRO_P(double) {
  // The value is not stored: a combined area gives no way to divide it between the two
  // interventions.
  ui::Ui().ShowMessage(" Ve skupině " + GetCeleOznaceni() +
                       " je kombinovaný zásah prořezávka - probírka. To neumím načíst.");
}

void TPorostniSkupina::SetSkup_PomRek_DomVyst(double) {
  ui::Ui().ShowMessage(" Ve skupině " + GetCeleOznaceni() +
                       " je pomístná rekonstrukce nebo domýcení výstavků. To neumím načíst.");
}

namespace {
// The P0135 area that a hatching code addresses: its slot among the group's areas, −1 for none.
enum TPlochaP0135 { kZadna = -1, kTO, kTV, kPRO, kTVPRO, kPomRek };
TPlochaP0135 PlochaDleSrafy(std::int32_t k) {
  switch (k) {
    case 1: case 31002: case 31003: case 31005: case 31020: case 31030: case 31050: case 31051: case 31052:
    case 31053: case 31054: case 31102: case 31103: case 31105: case 31107: case 31112: case 31113: case 31114:
    case 31115: case 31202: case 31203: case 31205:
      return kTO;
    case 31006: case 31106: case 31109:
      return kTV;
    case 31004: case 31014: case 31041: case 31104: case 31110:
      return kPRO;
    case 31046:
      return kTVPRO;
    case 31108: case 31320: case 31330: case 31350:
      return kPomRek;
    default:
      // A code outside the lists has no area: reading gives 0 and writing is ignored.
      return kZadna;
  }
}
}  // namespace

double TPorostniSkupina::GetPl_Zasahu_P0135() {
  const TPlochaP0135 p = PlochaDleSrafy(HodI(DOZIZI_POLE(TPorostniSkupina, "SRAFA")));
  if (p == kZadna) return 0.0;
  if (p == kTO) return HodR(DOZIZI_POLE(TPorostniSkupina, "TO_P_P0135"));
  // Felling has a field of its own, so the array starts with the next kind: kTV is at index 0 and
  // kPomRek at 3. The order of the enum is therefore bound to the array layout.
  return FPlochyP0135[static_cast<std::size_t>(p - 1)];
}

void TPorostniSkupina::SetPl_Zasahu_P0135(double x) {
  const TPlochaP0135 p = PlochaDleSrafy(HodI(DOZIZI_POLE(TPorostniSkupina, "SRAFA")));
  if (p == kZadna) return;
  if (p == kTO) NastavR(DOZIZI_POLE(TPorostniSkupina, "TO_P_P0135"), x);
  else FPlochyP0135[static_cast<std::size_t>(p - 1)] = x;
}

// Adds to the area chosen by the current SRAFA, 0.5 and 0.3 giving 0.8. Nuluj_P0135 has to run
// before a new round of additions, or the old sums stay in.
void TPorostniSkupina::SetPripocti_Pl_P0135(double x) { SetPl_Zasahu_P0135(GetPl_Zasahu_P0135() + x); }

std::int32_t TPorostniSkupina::GetCelZakmZEtazi() {
  double s = 0;
  ProEtaz(*this, [&](TEtaz& e) { s += ZAKM(&e); });
  return Round(s);
}

double TPorostniSkupina::GetPSK_PzEtaz_PP() {
  double s = 0;
  ProEtaz(*this, [&](TEtaz& e) { s += ETAZ_PP(&e); });
  return s;
}

std::string TPorostniSkupina::GetPSKzEtaziProKont1() {
  std::string out;
  ProEtaz(*this, [&](TEtaz& e) {
    std::string o = e.GetETAZ();
    if (!o.empty() && o.back() == ' ') o.pop_back();
    // Each name is put in front, so the result runs against the set order: storeys 1 and 2 give
    // 2/1. At most one trailing blank is removed from each.
    out = out.empty() ? o : o + "/" + out;
  });
  return out;
}

std::string TPorostniSkupina::GetPSKzEtazi3() {
  std::string out;
  std::string pod = "ZZZ";
  for (;;) {
    std::string nej;
    bool nasel = false;
    ProEtaz(*this, [&](TEtaz& e) {
      const std::string& o = e.GetETAZ();
      // Each pass picks the greatest name below the previous one, so the order is descending
      // whatever the set order: 1, 3, 2 give 3/2/1. Equal names appear once, and names not above
      // three blanks are left out.
      if (o < pod && o > "   " && (!nasel || o > nej)) {
        nej = o;
        nasel = true;
      }
    });
    if (!nasel) break;
    out += out.empty() ? nej : "/" + nej;
    // The bound drops strictly with each pass, which is what ends the loop.
    pod = nej;
  }
  return out;
}

}  // namespace dozizi::model
