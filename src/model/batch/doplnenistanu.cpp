// doplnenistanu.cpp — the compartment forms of the stand fills: site codes from the forest type, the
// forest type of non-forest and other-land areas, protection codes and remarks from the side tables,
// zero and cancelled protection codes, and the categories and special statuses of each stand.
#include <optional>
#include <string>

#include "common/ciselnik.h"
#include "model/barvy.h"
#include "model/batch/opravy.h"
#include "model/batch/ramec.h"
#include "model/codes/doplneni.h"
#include "model/codes/tabulky_p.h"
#include "model/levels/nastaveni.h"
#include "model/levels/pristup_p.h"
#include "model/levels/urovne.h"

namespace dozizi::model::batch {

using detail::Prvky;

namespace {

using Cis = common::tciselnik;

// A stand's categories (kategorie) or special statuses as one "/"-joined text from the source the unit's
// switch names: the separate per-stand tables (over every level with CelOddZahrn), else KATEGPOR.
// Nothing when that table is not at hand: the stand then keeps what it has.
std::optional<std::string> HodnotyStanuZTabulek(TPorost& p, bool kategorie) {
  const TNastaveniModelu& n = NastaveniModelu();
  const bool samostatne = n.DoplnovatKtgZvlOchrZeSamostTabulek;
  const int slot = samostatne ? (kategorie ? Cis::kTB_PorKtg : Cis::kTB_PorZvl) : Cis::kTb_PorKtg1;
  if (detail::OtevrenaTabulka(p.GetCiselnik(), slot) == nullptr) return std::nullopt;
  if (samostatne) return kategorie ? KTGDlePor(p, n.CelOddZahrn) : ZVLDlePor(p, n.CelOddZahrn);
  return kategorie ? GetKategorieVcetnePrekryvu_zTabulkyPorostu(p) : GetZvlStVcetnePrekryvu_zTabulkyPorostu(p);
}

// Runs f with the stand's special statuses from the side tables, when they are at hand.
void ProStatutyStanu(TOddeleni& o, void (*f)(TPorost&, const std::string&)) {
  ProPorosty(o, [f](TPorost& p) {
    if (const std::optional<std::string> z = HodnotyStanuZTabulek(p, false)) f(p, *z);
  });
}

}  // namespace

// --- site codes from the forest type

void DoplnCIL_HSzLT(TOddeleni& o) { ProPorosty(o, [](TPorost& p) { model::DoplnCIL_HSzLT(p); }); }

void DoplnPLTzLT(TOddeleni& o) { ProPorosty(o, [](TPorost& p) { model::DoplnPLTzLT(p); }); }

void DoplnPLTzLTAbyVyhovelMirbe(TOddeleni& o) { ProPorosty(o, [](TPorost& p) { model::DoplnPLTzLTAbyVyhovelMirbe(p); }); }

void DoplnLTDoBZLJP(TOddeleni& o, bool menitModre) {
  ProPorosty(o, [&o, menitModre](TPorost& p) {
    for (TSlotMN slot : {TSlotMN::Bezlesi, TSlotMN::JinyPozemek})
      for (TLesniPlosnyPrvek* e : Prvky<TLesniPlosnyPrvek>(p.MnozinaKdyzJe(slot))) {
        // These classes track the colour of their forest type under the name of their kind.
        if (!menitModre && BarvaJeAno(e->GetBarva(slot == TSlotMN::Bezlesi ? "LT_BZL" : "LT_JP"))) continue;
        if (!e->HodS(DOZIZI_SLOT(TLesniPlosnyPrvek, "LT")).empty()) continue;
        std::string lt = Prevladajici_LT(p);
        if (lt.empty()) lt = Prevladajici_LT(o);
        if (!lt.empty()) e->SetPropertyStringByName("LT", lt);
      }
  });
}

// --- protection codes and remarks

void DoplnOchrPrir(TOddeleni& o) { ProPorosty(o, [](TPorost& p) { model::DoplnOchrPrir(p); }); }

void DoplnOchrPrirJenBzlJineOst(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) { model::DoplnOchrPrirJenBzlJineOst(p); });
}

void DoplnOchrPrirText(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    model::DoplnOchrPrirText(p);
    DoplnZVLDlePorText(p, false);
    DoplnKTGDlePorText(p, false);
  });
}

void DoplnPoznamkuDleKategPor(TOddeleni& o) { ProPorosty(o, [](TPorost& p) { model::DoplnPoznamkuDleKategPor(p); }); }

void SmazNulyVNasOchrPrir(TOddeleni& o) { ProPorosty(o, [](TPorost& p) { model::SmazNulyVNasOchrPrir(p); }); }

void SmazZruseneStatutyOchPrir(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) { model::SmazZruseneStatutyOchPrir(p); });
}

// --- categories and special statuses

void DoplnKateg(TOddeleni& o) {
  ProPorosty(o, [](TPorost& p) {
    if (const std::optional<std::string> k = HodnotyStanuZTabulek(p, true))
      p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(*k);
  });
}

void DoplnZvlST(TOddeleni& o) {
  ProStatutyStanu(o, [](TPorost& p, const std::string& z) { p.GetZvlStMn()->SetNovaZvlStVcetnePrekryvu(z); });
}

void DoplnZvlSTBezSmazaniModrych(TOddeleni& o) {
  ProStatutyStanu(o, [](TPorost& p, const std::string& z) { DoplnZvlSTBezSmazaniModrych(p, z); });
}

void DoplnZvlSTBezSmazaniVsech(TOddeleni& o) {
  ProStatutyStanu(o, [](TPorost& p, const std::string& z) { p.GetZvlStMn()->SetZvlStVcetnePrekryvuBezMazani(z); });
}

}  // namespace dozizi::model::batch
