// odkorneni.cpp — stocks inflated by bark repaired from the control stocks, the stored stocks
// classified against them, the fixed reductions of zone II.C of the national park, and the stocking
// cut of old stands of management set 451.
#include <cstdlib>
#include <string>

#include "common/bark.h"
#include "common/texthelpers.h"
#include "framework/output/doublerect.h"
#include "model/batch/opravyhodnot.h"
#include "model/batch/ramec.h"
#include "model/levels/pristup_p.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {

std::int32_t KontrolniHa(TDrevina& d) { return d.GetPropertyLongIntByName("KontrolniDR_ZAS_HADleETAZ_PS"); }
std::int32_t KontrolniCel(TDrevina& d) { return d.GetPropertyLongIntByName("KontrolniDR_ZAS_CEL"); }

// The stored stock lies in the bark band (above 1.05 and below 1.3 times the control stock).
bool VPasmuKury(std::int32_t zasoba, std::int32_t kontrolni) {
  // Rejecting a control stock of zero or less also keeps the division below valid. Both limits are
  // exclusive: against a control of 100, stocks from 106 to 129 lie in the band.
  if (kontrolni <= 0.0001) return false;
  const double pomer = static_cast<double>(zasoba) / kontrolni;
  return pomer > 1.05 && pomer < 1.3;
}

// One stock against its control value, added to the counter of its case.
void Zarad(std::int32_t d, std::int32_t k, const std::string& kod, std::int32_t& nahoru, std::int32_t& dolu,
           std::int32_t& odkor, std::int32_t& prikor, std::int32_t& spravne) {
  // The counters sum the stocks themselves, not the differences. A stock below its control is
  // compared with the control converted to the value without bark, and a gap of 0 or 1 counts as
  // odkor. If a control of 100 converts to 90, a stock of 91 goes to odkor and 95 to dolu. Stocks
  // above the control work the same way with the opposite conversion.
  if (d == k) spravne += d;
  else if (d < k) (std::abs(d - common::SKurouNaBezKury(k, kod)) < 2 ? odkor : dolu) += d;
  else (std::abs(d - common::BezKuryNaSKurou(k, kod)) < 2 ? prikor : nahoru) += d;
}

}  // namespace

// Decides for a storey as a whole: either all its species take the control stocks or none does.
// The first loop only gathers evidence, the second writes.
void OpravOdkorneni(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    const auto dreviny = Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina));
    std::int32_t s = 0;
    for (auto* d : dreviny) {
      const std::int32_t zast = d->HodI(DOZIZI_SLOT(TDrevina, "ZAST"));
      // The share is added once for the hectare stock and once for the total, so a species inside
      // the band with both counts twice. One with ZAST 41 then reaches 82 and passes the limit of
      // 80 alone.
      if (VPasmuKury(d->Objem("DR_ZAS_HA"), KontrolniHa(*d))) s += zast;
      if (VPasmuKury(d->Objem("DR_ZAS_CEL"), KontrolniCel(*d))) s += zast;
    }
    if (s <= 80) return;
    for (auto* d : dreviny) {
      // Both control values are read before either stock is written, so neither can be affected by
      // the first write. Species outside the band are overwritten too.
      const std::int32_t ha = KontrolniHa(*d);
      const std::int32_t cel = KontrolniCel(*d);
      d->SetObjem("DR_ZAS_HA", ha);
      d->SetObjem("DR_ZAS_CEL", cel);
    }
  });
}

// The counters are cleared first, so v describes this compartment alone; a caller that wants a sum
// over several must add them up itself.
void Odkorneni(TOddeleni& o, TOdkorneni& v) {
  v = TOdkorneni{};
  ProDreviny(o, [&](TDrevina& d) {
    const std::string kod = d.KodDrevinyProTabulky();
    // The five counters share one type, so the compiler will not notice two of them swapped. The
    // order is up, down, odkor, prikor, correct.
    Zarad(d.Objem("DR_ZAS_HA"), KontrolniHa(d), kod, v.chybneZAS_HAnahoru, v.chybneZAS_HAdolu, v.odkorZAS_HA,
          v.prikorZAS_HA, v.spravneZAS_HA);
    Zarad(d.Objem("DR_ZAS_CEL"), KontrolniCel(d), kod, v.chybneZAS_CELnahoru, v.chybneZAS_CELdolu, v.odkorZAS_CEL,
          v.prikorZAS_CEL, v.spravneZAS_CEL);
  });
}

std::string OdkorneniRadekLogu(std::int32_t odd, const TOdkorneni& v) {
  // The order of this array is the order in the log line, which begins with the compartment
  // number, as in "12  nahoHa=0  doluHa=0".
  const std::pair<const char*, std::int32_t> casti[] = {
      {"  nahoHa=", v.chybneZAS_HAnahoru}, {"  doluHa=", v.chybneZAS_HAdolu},   {"  odkoHa=", v.odkorZAS_HA},
      {"  prikHa=", v.prikorZAS_HA},       {"  sprHa=", v.spravneZAS_HA},       {"  nahoCEL=", v.chybneZAS_CELnahoru},
      {"  doluCEL=", v.chybneZAS_CELdolu}, {"  odkoCEL=", v.odkorZAS_CEL},      {"  prikCEL=", v.prikorZAS_CEL},
      {"  sprCEL=", v.spravneZAS_CEL}};
  std::string out = std::to_string(odd);
  for (const auto& [popis, hodnota] : casti) out += popis + std::to_string(hodnota);
  return out;
}

void OdkorniPokudJePrikornnene(TOddeleni&) {}

namespace {

// Stock per hectare and total stock of four species multiplied by their factors; others unchanged.
void UberZasoby(TOddeleni& o, double sm, double jd, double bo, double bk) {
  ProDreviny(o, [=](TDrevina& d) {
    const std::string kod = common::BezMezer(d.GetDR_ZKR());
    // Blanks are removed first, so a padded "SM " still matches. Zero stands for a species that is
    // not listed, so a factor of 0 passed in would leave the stock alone instead of clearing it.
    const double f = kod == "SM" ? sm : kod == "JD" ? jd : kod == "BO" ? bo : kod == "BK" ? bk : 0.0;
    if (f == 0.0) return;
    // Both stocks are scaled and rounded separately from their present values. A second run
    // reduces them again: with 0.6, 100 becomes 60 and then 36.
    d.SetObjem("DR_ZAS_HA", framework::RoundToInt32(d.Objem("DR_ZAS_HA") * f));
    d.SetObjem("DR_ZAS_CEL", framework::RoundToInt32(d.Objem("DR_ZAS_CEL") * f));
  });
}

}  // namespace

void UberZasobyvZone2AB(TOddeleni& o) { UberZasoby(o, 0.6, 0.1, 0.4, 0.2); }
void UberZasobyvZone2C(TOddeleni& o) { UberZasoby(o, 0.8, 0.1, 0.4, 0.3); }

// Applies to storeys older than 80 in set 451; an age of exactly 80 is left out. Each run takes
// off one more unit of ZAKM.
void SnizZakmProBruxu(TOddeleni& o) {
  ProEtaze(o, [](TEtaz& e) {
    if (e.HodI(DOZIZI_SLOT(TEtaz, "VEK")) <= 80 || e.HodI(DOZIZI_SLOT(TEtaz, "HS")) != 451) return;
    const int kZAKM = DOZIZI_SLOT(TEtaz, "ZAKM");
    // The lowered ZAKM is stored before anything else is read, so the computed properties below
    // are asked for after the change and the basal area uses the new number.
    e.NastavI(kZAKM, e.HodI(kZAKM) - 1);
    const double zakm = e.HodI(kZAKM);
    for (auto* d : Prvky<TDrevina>(e.MnozinaKdyzJe(TSlotMN::Drevina))) {
      d->SetObjem("DR_ZAS_HA", d->GetPropertyLongIntByName("VypoctenaDR_ZAS_HAzTabulek"));
      d->SetObjem("DR_ZAS_CEL", d->GetPropertyLongIntByName("VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS"));
      d->NastavI(DOZIZI_SLOT(TDrevina, "POCET_KMENU"), d->GetPropertyLongIntByName("POCET_KMENUVypocteny"));
      const double tab = detail::Vypoctena(*d, "VYCETNI_ZAKLADNATabul");
      // ZAKM counts in tenths and ZAST in percent, hence the two divisors. ZAKM 8, a table value
      // of 30 and ZAST 50 give 0.8 * 30 * 0.5 = 12. The result is rounded to a whole number
      // although the slot holds a real.
      d->NastavR(DOZIZI_SLOT(TDrevina, "VYCETNI_ZAKLADNA"),
                 framework::RoundToInt32(zakm / 10.0 * tab * d->HodI(DOZIZI_SLOT(TDrevina, "ZAST")) / 100.0));
    }
  });
}

}  // namespace dozizi::model::batch
