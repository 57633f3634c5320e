// vekovestupne.cpp — storey areas by age degree and by rotation, and the normal age-class areas.
#include "stats/vekovestupne.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/classinfo.h"
#include "model/codelists/zudwin.h"
#include "model/levels/urovne.h"

namespace dozizi::stats {

using framework::TClassBuilder;
using framework::TMetaClass;

// The fold at the end of DoplnNormalituDoPlochyVEK_ST takes the rows 18 to 30 by position, so a
// change of either constant stops the build here.
static_assert(TPlochyVEK_STMN::kPocetStupnu == 30 && TPlochyVEK_STMN::kStupenSouhrnny == 17);

const TMetaClass& TPlochyVEK_ST::ClassInfo() {
  using C = TPlochyVEK_ST;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyVEK_ST", "stats")
                                     .Integer("nVEK_ST", &C::nVEK_ST, &C::nVEK_ST)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Float("NormalniPlocha", &C::NormalniPlocha, &C::NormalniPlocha)
                                     .Float("PodilKNormalite", &C::PodilKNormalite, &C::PodilKNormalite)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyVEK_STMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyVEK_STMN>("TPlochyVEK_STMN", "stats").Build();
  return meta;
}

// The rows are made in the order of the degrees, so degree q stands at index q - 1.
// DoplnNormalituDoPlochyVEK_ST relies on that and does not look at nVEK_ST. A degree without
// storeys keeps its row with area 0.
TPlochyVEK_STMN::TPlochyVEK_STMN() {
  FClass = &TPlochyVEK_ST::ClassInfo();
  FPredponaName = "VEK_ST";
  Rezervuj(kPocetStupnu);
  for (int d = 1; d <= kPocetStupnu; ++d) Radek<TPlochyVEK_ST>(std::to_string(d)).nVEK_ST = d;
  SetAktualniPrvek(nullptr);
}

const TPopisTabulky& TPlochyVEK_STMN::PopisTabulky() const {
  // The last text of each entry is a property name registered in ClassInfo above, so the two lists
  // have to change together.
  static const TPopisTabulky popis{{{"VEK_ST", TTypPole::Cele, 0, "nVEK_ST"},
                                    {"PLOCHA", TTypPole::Realne, 0, "nPlocha"},
                                    {"NORPLOCH", TTypPole::Realne, 0, "NormalniPlocha"},
                                    {"PODKNOR", TTypPole::Realne, 0, "PodilKNormalite"}},
                                   "VEK_ST", false,
                                   "Tvořím PlVek.db ", "Indexuju PlVek.db ", "Otvírám PlVek.db ",
                                   "Pred close PlVek.db ", "Za close PlVek.db "};
  return popis;
}

void TPlochyVEK_STMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& et) {
    UkazOznaceni(et);
    std::int32_t d = CtiCele(et, DOZIZI_VLASTNOST("VekovyStupen"));
    // Storeys without a positive degree are left out of the areas. Those above 30 go to the last
    // row, so degree 34 is counted as 30.
    if (d <= 0) return;
    d = std::min(d, kPocetStupnu);
    auto& r = Radek<TPlochyVEK_ST>(std::to_string(d));
    r.nVEK_ST = d;
    r.nPlocha += CtiRealne(et, DOZIZI_VLASTNOST("ETAZ_PP"));
  });
}

// --- rotation and regeneration period

const TMetaClass& TPlochyObmytObnDoba::ClassInfo() {
  using C = TPlochyObmytObnDoba;
  static const TMetaClass meta = TClassBuilder<C>("TPlochyObmytObnDoba", "stats")
                                     .Integer("nObmyti", &C::nObmyti, &C::nObmyti)
                                     .Integer("nObnDoba", &C::nObnDoba, &C::nObnDoba)
                                     .Float("nPlocha", &C::nPlocha, &C::nPlocha)
                                     .Integer("ObmytObnDoba", &C::GetObmytObnDoba, nullptr)
                                     .Build();
  return meta;
}

const TMetaClass& TPlochyObmytObnDobaMN::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlochyObmytObnDobaMN>("TPlochyObmytObnDobaMN", "stats").Build();
  return meta;
}

TPlochyObmytObnDobaMN::TPlochyObmytObnDobaMN() {
  FClass = &TPlochyObmytObnDoba::ClassInfo();
  FPredponaName = "ObmytObnD";
}

const TPopisTabulky& TPlochyObmytObnDobaMN::PopisTabulky() const {
  static const TPopisTabulky popis{{{"OBMYTI", TTypPole::Cele, 0, "nObmyti"},
                                    {"OBN_DOBA", TTypPole::Cele, 0, "nObnDoba"},
                                    {"PLOCHA", TTypPole::Realne, 0, "nPlocha"}},
                                   "", true,
                                   "Tvořím ObmObnD.db ", "Indexuju ObmObnD.db ", "Otvírám ObmObnD.db ",
                                   "Pred close ObmObnD.db ", "Za close ObmObnD.db "};
  return popis;
}

void TPlochyObmytObnDobaMN::Pripocti(model::TOddeleni& odd) {
  ProEtaze(odd, [&](model::TEtaz& et) {
    UkazOznaceni(et);
    const std::int32_t obmyti = CtiCele(et, DOZIZI_VLASTNOST("OBMYTI"));
    const std::int32_t obnDoba = CtiCele(et, DOZIZI_VLASTNOST("OBN_DOBA"));
    // The underscore keeps the pairs apart: 12 with 0 and 1 with 20 would otherwise both give
    // "120". Zero values are not skipped, so a storey with neither value set goes to the row
    // "0_0".
    auto& r = Radek<TPlochyObmytObnDoba>(std::to_string(obmyti) + "_" + std::to_string(obnDoba));
    r.nObmyti = obmyti;
    r.nObnDoba = obnDoba;
    r.nPlocha += CtiRealne(et, DOZIZI_VLASTNOST("ETAZ_PP"));
  });
}

// The property is computed as nObmyti * 1000 + nObnDoba: 120 with 30 gives 120030, between 110040
// and 120040. The order holds while the regeneration period stays below 1000.
void TPlochyObmytObnDobaMN::PredZapisem() { setridPodlePropertyLongInt("ObmytObnDoba", true); }

void TPlochyObmytObnDobaMN::DoplnNormalituDoPlochyVEK_ST(TPlochyVEK_STMN& A) {
  constexpr int N = TPlochyVEK_STMN::kPocetStupnu;
  std::vector<TPlochyVEK_ST*> radky;
  for (int i = 0; i < A.GetCount(); ++i)
    if (auto* r = dynamic_cast<TPlochyVEK_ST*>(A.Get(i))) radky.push_back(r);
  // With no rows, radekStupne would index position -1.
  if (radky.empty()) return;
  const int pocet = static_cast<int>(radky.size());
  // The row that degree q (from 1) adds to: its own, or the last row for the degrees above it.
  auto radekStupne = [&](int q) { return radky[static_cast<std::size_t>(std::min(q, pocet) - 1)]; };

  // The normal areas are summed up below, so a repeated run has to start from zero.
  for (TPlochyVEK_ST* r : radky) r->NormalniPlocha = 0;
  for (int i = 0; i < GetCount(); ++i) {
    auto* R = dynamic_cast<TPlochyObmytObnDoba*>(Get(i));
    if (!R) continue;
    std::array<double, N + 1> s{};
    double S = 0;
    for (int q = 1; q <= N; ++q) {
      // The first argument is the middle of the ten-year degree: 5 for degree 1, 165 for degree
      // 17, 295 for degree 30.
      s[q] = model::ProcentoPoZasazich(10 * q - 5, R->nObmyti, R->nObnDoba);
      S += s[q];
    }
    // There is nothing to divide by, so the area of this rotation enters no normal area.
    if (S <= 0) continue;
    // Each degree gets the share s[q] / S of the rotation's area, so the shares add up to nPlocha.
    // With ten degrees at 100 and one at 50, S is 1050, and an area of 210 gives 20 to each of the
    // ten and 10 to the last.
    for (int q = 1; q <= N; ++q) radekStupne(q)->NormalniPlocha += s[q] / S * 100 * R->nPlocha / 100;
  }
  // An actual area of 30 against a normal area of 20 gives 1.5. A normal area of practically zero
  // gives 0 instead of a division by zero.
  auto podil = [](TPlochyVEK_ST& r) { r.PodilKNormalite = r.NormalniPlocha <= 0.0001 ? 0 : r.nPlocha / r.NormalniPlocha; };
  for (TPlochyVEK_ST* r : radky) podil(*r);

  constexpr int k17 = TPlochyVEK_STMN::kStupenSouhrnny;
  // The set is already folded: nPlocha of the last row holds the higher degrees from the earlier
  // run, and radekStupne has just sent their normal areas there too.
  if (pocet <= k17) return;
  TPlochyVEK_ST& r17 = *radky[k17 - 1];
  // The pointers in radky were taken beforehand, so removing rows from the set does not disturb
  // this loop. Each row is read before it is freed and not touched afterwards.
  for (int q = pocet; q > k17; --q) {
    TPlochyVEK_ST* r = radky[static_cast<std::size_t>(q - 1)];
    r17.nPlocha += r->nPlocha;
    r17.NormalniPlocha += r->NormalniPlocha;
    A.FreeElement(r);
  }
  // Ratios cannot be added, so this one is taken again from the sums: 10 / 5 and 2 / 5 fold into
  // 12 / 10 = 1.2.
  podil(r17);
}

}  // namespace dozizi::stats
