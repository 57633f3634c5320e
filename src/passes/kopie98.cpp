// kopie98.cpp — the sorted copy and the copy with .tlh descriptions.
#include "passes/kopie98.h"

#include <string>

#include "forestunit/lesnicelek.h"
#include "model/batch/operace.h"
#include "model/batch/opravy.h"
#include "model/levels/popisyporostu.h"
#include "model/levels/urovne.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

// Describes two store-to-store copies as parameter sets and hands each to ProvedPruchod98, which
// does the pass itself. The sorted copy reads the header only and uses this function as its work
// on a compartment; the copy with descriptions also reads the code lists and colours and supplies
// a lambda instead. Both clear the thinning and felling row identifiers before any other change to
// the compartment.
void SrovnejOddeleni(model::TOddeleni& o, forestunit::TLesniCelek& celek) {
  const std::string odd = std::to_string(o.GetODD());
  model::batch::SmazID_TOaID_TV(o);
  celek.ZobrazStav("Srovnávám dřevin oddělení " + odd);
  model::batch::SrovnejDrevinyPodleZastoupeni(o);
  model::batch::SmazXXXvv(o);
  model::batch::OpravRovnase(o);
  celek.ZobrazStav("Mažu MZD oddělení " + odd);
  model::batch::SmazMZD(o);
}

TVysledekPruchodu PrenesVuz98doVuz98Srovnane(forestunit::TLesniCelek& celek) {
  TParametryPruchodu p;
  p.Zdroj = TPripravaZdroje::Hlavicka;
  p.Cil = TPripravaCile::Plna;
  p.VMiste = false;
  // Emptying the destination gives it the tables of its layout: the columns are added afterwards,
  // before the first compartment.
  p.PoPripraveCile = [](stores::vuz::TOvr98&, stores::vuz::TOvr98& cil, forestunit::TLesniCelek&) {
    cil.PridejStareOzn();
    cil.PridejCIL_HS();
  };
  p.Kdy = TKdyOperace::NaCili;
  p.Ukladani = TUkladani::Vzdy;
  p.Operace = &SrovnejOddeleni;
  return ProvedPruchod98(celek, p);
}

TVysledekPruchodu NactiTextyTLHdoVuz98(forestunit::TLesniCelek& celek, const model::TOwPopisTextMN& popisy,
                                       std::vector<bool>* vzate) {
  TParametryPruchodu p;
  p.Zdroj = TPripravaZdroje::HlavickaSCiselniky;
  p.Cil = TPripravaCile::Plna;
  p.SBarvami = true;
  p.VMiste = false;
  p.Kdy = TKdyOperace::NaZdroji;
  p.Ukladani = TUkladani::Vzdy;
  // The records are held by reference and the marks by pointer, so both must live until the pass
  // returns. One marks vector serves all compartments, so the marks add up over the whole copy.
  p.Operace = [&popisy, vzate](model::TOddeleni& o, forestunit::TLesniCelek&) {
    model::batch::SmazID_TOaID_TV(o);
    model::doplnTLHPopisyPorostu(o, popisy, vzate);
  };
  return ProvedPruchod98(celek, p);
}

}  // namespace dozizi::app
