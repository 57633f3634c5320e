// yield.cpp — the MZD table, intervention percentages, coppice-oak table stock and the volume
// functions of the species groups.
//
// Tables in yield_tables.inc: 89 MZD rows, 8 × 6 intervention percentages, 9 × 8 coppice-oak stocks
// and 13 stand-volume polynomials. The single-tree volume functions are fitted formulas written out
// below, one per species group; their coefficients are data and are kept exactly as fitted (the oak
// under-bark constant 3.1315926 beside π' = 3.1415926 included).
#include "common/yield.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "common/mensuration_private.h"
#include "common/species.h"
#include "platform/sys/text.h"

namespace dozizi::common {

namespace {

using mensuration_detail::Mocnina;
using mensuration_detail::Polynom;
using mensuration_detail::RoundHalfEven;

// Stand volume per hectare of one species group as a polynomial of height, highest power first.
// With maStrop set, the polynomial is taken at `strop` and each further metre adds `sklon`: with
// strop 30 and sklon 12, a height of 33 m gives the value at 30 m plus 36. Without maStrop the
// other two fields are not read.
struct TPolynomZasoby {
  double a[6];        // a5 … a0
  bool maStrop;       // above `strop` metres the volume grows linearly
  double strop;
  double sklon;
};

#include "common/yield_tables.inc"

static_assert(std::size(kTabulkaMZD) == kPocetRadkuMZD);
// TabulkoveObjemy uses the species group 0–12 directly as the index, so the rows must stay in the
// order of the groups.
static_assert(std::size(kPolynomyZasoby) == 13);

constexpr double kPi = 3.1415926;   // the volume functions were fitted with this value

// An empty `co` counts as not found, whereas find alone would report it in every text; without
// this an empty main species would make every MZD row a variant.
bool Obsahuje(std::string_view text, std::string_view co) {
  return !co.empty() && text.find(co) != std::string_view::npos;
}

// Single-tree volumes over (vKor) and under bark (vBezKor) of a species group 0–12.
void ObjemyStromu(TSkupinaDreviny skupina, double d, double h, double& vKor, double& vBezKor) {
  switch (skupina) {
    case kSkupinaSM:
      vKor = 4.01384e-05 * Mocnina(d + 1, 1.821816) * Mocnina(h, 1.132062);
      vBezKor = vKor - 0.00928540767 * Mocnina(d + 1, -1.02037409) * Mocnina(h, 0.896100664);
      break;
    case kSkupinaBO:
      vKor = 3.034274e-05 * Mocnina(d + 1, 2.0752378 - 0.0124923 * std::log10(d + 1)) * Mocnina(h, 0.9610277);
      vBezKor = vKor - 0.071975247126 * Mocnina(d + 1, -2.12448503) * Mocnina(h, 1.37259082);
      break;
    case kSkupinaMD:
      vKor = (5.219852e-05 * Mocnina(d, 1.734207) + 0.000297247) * Mocnina(h, 1.159614);
      vBezKor = vKor - 0.01667506 * Mocnina(h, 1.083725) * Mocnina(d + 1, -1.440381);
      break;
    case kSkupinaJD:
    case kSkupinaDG:
      vKor = 4.48581e-05 * Mocnina(d + 1, 1.8401) * Mocnina(h, 1.10613);
      vBezKor = vKor - 0.0299553985 * Mocnina(d + 1, -1.30154794) * Mocnina(h, 0.739959);
      break;
    case kSkupinaDB: {
      const double d2 = d * d, d3 = d2 * d, h2 = h * h;
      // F1 is a form factor on the cylinder π'·d²·h/40000, with d in cm and h in m: 20 cm and 20 m
      // give a cylinder of about 0.628 m³. F2 and F3 below stay separate because each is
      // multiplied by its own constant.
      const double F1 = 0.462072828 + 0.431461468 / d + 0.74623908 / d2 - 0.906163094 / d3 + 0.000995857017 * h -
                        6.72924823e-06 * d * h - 9.81844892e-07 * d2 * h + 7.7539933e-09 * d3 * h;
      const double F2 = 0.446734203 + 5.98292446 / h - 2.08602528 / h2 - 14.9126481 / d + 0.0869829035 * h / d +
                        0.00105976318 * h2 / d;
      const double F3 = -26.8673666 / d2 + 16.7799101 * h / d2 - 0.221473958 * h2 / d2 + 223.051911 / d3 -
                        53.892038 * h / d3 - 1.01188892 * h2 / d3;
      vKor = kPi * d2 * h / 40000 * F1;
      vBezKor = d2 * h / 40000 * (3.1315926 * F2 + kPi * F3);
      break;
    }
    case kSkupinaBK: {
      const double d2 = d * d, d3 = d2 * d;
      const double F4 = 0.676631311 - 0.0142524815 * d + 0.000291806808 * d2 - 2.11296852e-06 * d3 -
                        0.00312671449 * h + 0.000266625592 * d * h - 5.91398197e-06 * d2 * h +
                        4.18813634e-08 * d3 * h;
      const double F5 = 0.564707688 - 2.32565273 / d + 39.259493 / d2 - 233.762065 / d3 - 0.00141540405 * h -
                        1.82856747e-06 * d * h + 6.20653033e-07 * d2 * h - 4.76942633e-09 * d3 * h;
      vKor = kPi * d2 * h / 40000 * F4;
      vBezKor = kPi * d2 * h / 40000 * F5;
      break;
    }
    case kSkupinaJS: {
      const double x = d + 0.8;
      vKor = 3.09165768e-05 * Mocnina(x, 2) * h + 2.3670006e-07 * Mocnina(x, 2) * Mocnina(h, 2) -
             1.70369517e-07 * Mocnina(x, 3) * h;
      // The cubic term outgrows the others on very thick stems (at 20 m height, from about 209
      // cm); the small positive floor keeps vKor usable as a divisor in the callers.
      if (vKor <= 0) vKor = 1e-05;
      const double y = d - 1, v = h - 2;
      vBezKor = 4.54715242e-05 * Mocnina(y, 2) * v - 0.0002 - 3.93837738e-08 * Mocnina(y, 2) * Mocnina(v, 2) -
                7.78230466e-08 * Mocnina(y, 3) * v;
      break;
    }
    case kSkupinaBR:
      vKor = (64.34456 * std::exp(-20.41107 * Mocnina(d + 8, -0.2318491)) - 0.00023) * Mocnina(h, 1.315372);
      // Below 4.5 m the under-bark term has no real power: the tree has no under-bark volume there.
      vBezKor = (31152.38 * std::exp(-23.18602 * Mocnina(d + 5.5, -0.1425706)) - 0.00115) * Mocnina(h - 4.5, 1.08471);
      break;
    case kSkupinaOL:
      vKor = 2.9878649e-05 * Mocnina(d + 1, 2.25569529 - 0.064301769 * std::log(d + 1)) *
             Mocnina(h, 0.771934004 + 0.063258505 * std::log(h));
      // Below 0.011 the base of the fractional power would be negative. A vKor of 0.111 gives
      // about 0.1025 under bark.
      vBezKor = vKor < 0.011 ? 0 : 1.00849912 * Mocnina(vKor - 0.011, 0.9928);
      break;
    case kSkupinaTP:
      vKor = 2.3284e-05 * Mocnina(d + 1, 1.8703 - 0.0068 * std::log(d + 1)) * Mocnina(h, 1.1769 + 0.0346 * std::log(h));
      vBezKor = vKor < 0.01 ? 0 : 1.066333 * Mocnina(vKor - 0.01, 1.027266);
      break;
    case kSkupinaHB:
    case kSkupinaAK: {
      // Both groups share the formulas, but for kSkupinaHB the diameter enters enlarged by a
      // third: 30 cm counts as 40.
      const double D = skupina == kSkupinaHB ? d / 3 * 4 : d;
      vKor = (0.691360261 * std::exp(-39.274379004076737945 * Mocnina(D + 12, -0.62254676)) - 0.0002) *
             Mocnina(h, 1.229);
      vBezKor = (1948936330 * std::exp(-34.444916539252052035 * Mocnina(D + 6, -0.09480205)) - 0.0025) * (h - 3);
      break;
    }
    default:
      vKor = 0;
      vBezKor = 0;
      break;
  }
}

}  // namespace

// Rows count from 1, so row 1 is element 0. The assert vanishes in a build with NDEBUG, and the
// caller must keep the range itself.
strlt_MZD RadekTabulkyMZD(int i) {
  assert(i >= 1 && i <= kPocetRadkuMZD);
  return kTabulkaMZD[i - 1];
}

// One pass over the table remembers up to four rows: matched by the exact type or by its group,
// and in each case a variant naming the main species or a base row with a blank hdr. Rows whose
// hdr names something else are passed over, and of several matches of one kind the last wins.
TPredpisMZD MZDProLT(std::string_view LT, std::string_view hlavniDrevina) {
  const std::string t = mensuration_detail::WithoutSpaces(LT);
  // The group key is the first two characters and a comma: 3K5 gives "3K,", which does not match
  // inside an entry such as "3K1,".
  const std::string s = sys::Utf8Length(t) == 3 ? sys::Utf8Copy(t, 0, 2) + "," : std::string("xx");
  int presnaZakladni = 0, presnaVarianta = 0, skupinaZakladni = 0, skupinaVarianta = 0;
  for (int i = 1; i <= kPocetRadkuMZD; ++i) {
    const strlt_MZD& r = kTabulkaMZD[i - 1];
    const bool varianta = Obsahuje(r.hdr, hlavniDrevina);
    const bool zakladni = !varianta && mensuration_detail::WithoutSpaces(r.hdr).empty();
    if (Obsahuje(r.LT, t)) {
      if (zakladni) presnaZakladni = i;
      if (varianta) presnaVarianta = i;
    }
    if (Obsahuje(r.LT, s)) {
      if (zakladni) skupinaZakladni = i;
      if (varianta) skupinaVarianta = i;
    }
  }
  // An exact type goes before its group, and within each the variant before the base row, so an
  // exact base row beats a group variant. Zero can mean "not found" because rows count from 1.
  for (int radek : {presnaVarianta, presnaZakladni, skupinaVarianta, skupinaZakladni}) {
    if (radek != 0) {
      const strlt_MZD& r = kTabulkaMZD[radek - 1];
      return {std::string(r.Dr), static_cast<int>(r.p)};
    }
  }
  return {};
}

bool JeMZDProLT(std::string_view drevina, std::string_view LT, std::string_view hlavniDrevina) {
  // The commas on both sides keep a short abbreviation from matching inside a longer one. The list
  // must therefore be in upper case, with a comma before its first entry and after its last.
  const std::string hledana = "," + sys::Upper(mensuration_detail::WithoutSpaces(drevina)) + ",";
  return Obsahuje(MZDProLT(LT, hlavniDrevina).dreviny, hledana);
}

int TabulkovaHodnotaDleVekuATridy(int vek, int obmyti, int obnovniDoba) {
  const int j = RoundHalfEven(obnovniDoba / 10.0);
  if (j < 1 || j > 6) return 0;
  // The row is the age relative to obmyti in steps of ten years: 100 against 110 gives 39 / 10,
  // row 3. Row 0 takes differences up to −40 and row 7 those from 21; the wider type keeps the
  // subtraction from overflowing.
  const int d = static_cast<int>(std::clamp((static_cast<long long>(vek) - obmyti + 49) / 10, 0LL, 7LL));
  return kProcentoZasahu[d][j - 1];
}

namespace {

// Coppice-oak stock for age 20–80 and height 8–22 (row e + 1 exists up to 22 m: the 24 m row).
int ZasobaDubu(int vek, int vyska) {
  // Age 47 and height 13 give column 2 with 7 tenths, and row 2 with one half step. At age 80
  // column c + 1 is still read, with weight 0, so the table needs its eighth column.
  const int c = (vek - 20) / 10, x = vek % 10;
  const int e = (vyska - 8) / 2, r = vyska % 2;
  auto radek = [&](int ee) {
    const int* t = kZasobaDubuVystavku[ee];
    // Each row is rounded before the heights are interpolated; rounding only once at the end could
    // change the result by one.
    return t[c] + RoundHalfEven((t[c + 1] - t[c]) * x / 10.0);
  };
  const int prvni = radek(e), druha = radek(e + 1);
  return prvni + RoundHalfEven((druha - prvni) * r / 2.0);
}

}  // namespace

int TabulkaDleVekuAVysky(int vek, int vyska) {
  vek = std::clamp(vek, 20, 80);
  if (vyska < 8) return 0;
  if (vyska <= 22) return ZasobaDubu(vek, vyska);
  // Above 22 m the growth from 20 to 22 m is continued in a straight line: at 26 m, twice that
  // growth is added to the stock at 22 m.
  const int a = ZasobaDubu(vek, 20), b = ZasobaDubu(vek, 22);
  return b + RoundHalfEven((b - a) * static_cast<double>(vyska - 22) / 2.0);
}

TTabulkoveObjemy TabulkoveObjemy(std::string_view zkratka, double d, double h) {
  TTabulkoveObjemy o;
  // The negated test also turns away NaN. A tree of 10 cm and 4 m passes, one of 8 cm and 5 m does
  // not.
  if (!((d >= 6 && h >= 6) || (d >= 10 && h >= 4))) return o;
  const TSkupinaDreviny skupina = SkupinaDreviny(zkratka);
  // Later groups have no volume formula, and this bound also guards the index into
  // kPolynomyZasoby.
  if (skupina > kSkupinaDG) return o;
  // A tree of 14 cm and 4.3 m is computed as 10 cm and 5 m, which keeps the under-bark power above
  // its 4.5 m limit. The stock polynomial below uses the changed height too.
  if (skupina == kSkupinaBR && RoundHalfEven(h) <= 4 && RoundHalfEven(d) >= 12) {
    h = 5;
    d = 10;
  }
  ObjemyStromu(skupina, d, h, o.vKor, o.vBezKor);

  const TPolynomZasoby& p = kPolynomyZasoby[skupina];
  if (p.maStrop && h > p.strop) {
    o.zasobaHa = Polynom(p.a, p.strop) + p.sklon * (h - p.strop);
  } else {
    o.zasobaHa = Polynom(p.a, h);
  }
  // The stock is reduced in the ratio of the single-tree volumes: 300 with 0.45 under bark and 0.5
  // over bark gives 270. The formulas subtract fitted terms and can fall below zero, hence the
  // limits that follow.
  o.zasobaHaBezKor = o.vKor != 0 ? o.zasobaHa * o.vBezKor / o.vKor : 0;
  if (skupina == kSkupinaSM && o.zasobaHaBezKor < 5) o.zasobaHaBezKor = 0;
  if (o.vBezKor < 0) o.vBezKor = 0;
  if (o.zasobaHaBezKor < 0) o.zasobaHaBezKor = 0;
  return o;
}

double ZakladnaZTabulek(std::string_view zkratka, double d, double h) {
  const TTabulkoveObjemy o = TabulkoveObjemy(zkratka, d, h);
  if (o.vBezKor <= 0.0001 || o.vKor == 0) return 0;
  // Stock divided by the volume of one tree gives stems per hectare, and the first factor is the
  // basal area of one stem in m². For 20 cm, a stock of 300 and a vKor of 0.3, that is 1000 stems
  // of 0.0314 m², about 31.4 m² per hectare.
  return 3.14159 * d * d / 40000 * o.zasobaHa / o.vKor;
}

}  // namespace dozizi::common
