// pruchodyhodnot.cpp — the value passes in the frame of ProvedPruchod98.
#include "passes/pruchodyhodnot.h"

#include <stdexcept>

#include "passes/postupyoddeleni.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/batch/operace.h"
#include "model/batch/opravy.h"
#include "model/batch/opravyhodnot.h"
#include "model/levels/urovne.h"
#include "platform/db/dataset.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

using forestunit::TLesniCelek;
using model::TOddeleni;
using TZ = TPripravaZdroje;
using TC = TPripravaCile;
using TK = TKdyOperace;
using HP = THodnotovyPruchod;

// Describes ten value passes as rows of one table and runs any of them through the common VUZ 98
// frame. ProvedHodnotovyPruchod finds the row, refuses missing input, copies the row's variants
// into the frame's parameters and picks the operation for each compartment in a switch.
// ProvedPostarseni only asks for the years and then takes the same path. A new pass therefore
// needs an enum value, a row here and a case in the switch.
const std::vector<TDefiniceHodnotovehoPruchodu>& HodnotovePruchody() {
  static const std::vector<TDefiniceHodnotovehoPruchodu> tabulka = {
      {HP::DoplnMZD, "Doplň % MZD ", TZ::Hlavicka, TC::Plna, false, TK::NaCili, false},
      {HP::MZDSpecialne, "MZD spec", TZ::Hlavicka, TC::Plna, true, TK::NaCili, false},
      {HP::UpravProbirky, "Uprav probírky", TZ::Hlavicka, TC::Plna, true, TK::NaCili, false},
      {HP::NacteniHS, "Z taxu2000 do Taxu2000  ( načtení HS )", TZ::HlavickaSHsZUD, TC::Plna, false, TK::NaCili, false},
      {HP::ModeloveProbirky, "Doplň modelové probírky", TZ::Celek, TC::Kratka, false, TK::NaZdroji, false},
      {HP::OLHdleKU, "Doplň OLH dle KU_KOD", TZ::Celek, TC::Kratka, true, TK::NaZdroji, true},
      {HP::MAJ_KODdleKU, "Doplň MAJ_KOD dle KU_KOD", TZ::Celek, TC::Kratka, true, TK::NaZdroji, true},
      {HP::Postarseni, "Posun věk, výšky a zasoby", TZ::Celek, TC::Kratka, false, TK::NaZdroji, false},
      {HP::KopieLT, "Načti další LT", TZ::Celek, TC::Kratka, false, TK::NaZdroji, false},
      {HP::TextyDleTabulky, "TV dle Jurvy", TZ::Celek, TC::Kratka, false, TK::NaZdroji, true},
  };
  return tabulka;
}

// The returned reference stays valid until the program ends, as the table is static. A value
// without a row throws instead of running with wrong variants.
const TDefiniceHodnotovehoPruchodu& HodnotovyPruchod(THodnotovyPruchod p) {
  for (const TDefiniceHodnotovehoPruchodu& d : HodnotovePruchody())
    if (d.Pruchod == p) return d;
  throw std::logic_error("neznámý průchod");
}

namespace {

// Shows the reason as a warning and also returns it in Duvod, so the caller gets a result although
// the frame was never entered.
TVysledekPruchodu Nespusteno(const std::string& duvod) {
  ui::Ui().ShowMessage(duvod, ui::TMessageKind::Warning);
  TVysledekPruchodu v;
  v.Duvod = duvod;
  return v;
}

}  // namespace

TVysledekPruchodu ProvedHodnotovyPruchod(TLesniCelek& celek, THodnotovyPruchod pruchod, const TVstupHodnot& vstup) {
  const TDefiniceHodnotovehoPruchodu& d = HodnotovyPruchod(pruchod);
  // Null is tested before Active(). The operations below dereference the table without a check, so
  // a pass that uses it must have Tabulka set to true in its row.
  if (d.Tabulka && (!vstup.Tabulka || !vstup.Tabulka->Active())) return Nespusteno(kChybiTabulka);
  if (pruchod == HP::Postarseni && vstup.Roky <= 0) return Nespusteno(kPostarseniNula);

  TParametryPruchodu p;
  p.Zdroj = d.Zdroj;
  p.Cil = d.Cil;
  p.SBarvami = d.SBarvami;
  p.Kdy = d.Kdy;
  // Copied out so that the operations capture plain values and not the vstup reference. The table
  // and memo they point to must still outlive the pass.
  db::TDataSet* tabulka = vstup.Tabulka;
  std::vector<std::string>* memo = vstup.Memo;
  const int roky = vstup.Roky;
  switch (pruchod) {
    case HP::DoplnMZD: p.Operace = [](TOddeleni& o, TLesniCelek&) { model::batch::DoplnMZDKdeNeni(o); }; break;
    case HP::MZDSpecialne: p.Operace = [](TOddeleni& o, TLesniCelek&) { model::batch::DoplnMZDSpecialne(o); }; break;
    case HP::UpravProbirky: p.Operace = [](TOddeleni& o, TLesniCelek&) { model::batch::UberProbirky(o); }; break;
    case HP::NacteniHS:
      // The four operations work on the same compartment in turn, so each sees what the one before
      // left; the MZD are removed before the last one runs.
      p.Operace = [](TOddeleni& o, TLesniCelek& c) {
        const std::string odd = std::to_string(o.GetODD());
        c.ZobrazStav("Srovnávám dřevin oddělení " + odd);
        model::batch::SrovnejDrevinyPodleZastoupeni(o);
        model::batch::SmazXXXvv(o);
        c.ZobrazStav("Mažu MZD oddělení " + odd);
        model::batch::SmazMZD(o);
        c.ZobrazStav("UpravHSdleZUDWin " + odd);
        model::batch::UpravHSdleZUDWin(o);
      };
      break;
    case HP::ModeloveProbirky: p.Operace = [](TOddeleni& o, TLesniCelek&) { NavrhniModeloveProbirky(o); }; break;
    case HP::OLHdleKU:
      p.Operace = [tabulka](TOddeleni& o, TLesniCelek&) { DoplnOLHDleKatastru(o, *tabulka); };
      break;
    case HP::MAJ_KODdleKU:
      p.Operace = [tabulka, memo](TOddeleni& o, TLesniCelek&) {
        // Takes the lines when the caller gave no memo, since the operation needs a vector to
        // write to; they are dropped after each compartment.
        std::vector<std::string> radky;
        DoplnMAJ_KODdleKatastruALV(o, *tabulka, memo ? *memo : radky);
      };
      break;
    case HP::Postarseni:
      p.Operace = [roky](TOddeleni& o, TLesniCelek&) { model::batch::PostarsiDynStat(o, roky); };
      break;
    // No operation is set, so the frame only copies the store.
    case HP::KopieLT: break;
    case HP::TextyDleTabulky:
      p.Operace = [tabulka](TOddeleni& o, TLesniCelek&) { model::batch::DoplnTextyPOR(o, *tabulka); };
      break;
  }
  return ProvedPruchod98(celek, p);
}

TVysledekPruchodu ProvedPostarseni(TLesniCelek& celek) {
  const std::optional<std::string> odpoved = ui::Ui().AskText(kOtazkaPostarseni, "10");
  // Cancelling returns its reason quietly, without the warning that refused input gets.
  if (!odpoved) {
    TVysledekPruchodu v;
    v.Duvod = "Postaršení zrušeno.";
    return v;
  }
  TVstupHodnot vstup;
  // Only the digits count, so "12 let" gives 12, "-5" gives 5 and "2,5" gives 25. A result of 0 is
  // refused by the check in ProvedHodnotovyPruchod.
  vstup.Roky = common::NaCeleCislo(common::JenCislice(*odpoved));
  return ProvedHodnotovyPruchod(celek, HP::Postarseni, vstup);
}

}  // namespace dozizi::app
