// nastaveni.cpp — the module-wide switches of the forest model.
#include "model/levels/nastaveni.h"

#include "common/dotazf1.h"

namespace dozizi::model {

// Keeps the one settings object and puts it back to its start values. The object is built at the
// first call and handed out by reference, so a change made through one caller is seen by the
// others.
TNastaveniModelu& NastaveniModelu() {
  static TNastaveniModelu nastaveni;
  return nastaveni;
}

void ResetNastaveniModelu(bool vse) {
  TNastaveniModelu& n = NastaveniModelu();
  // Takes its values from the initialisers in the struct, so a start value is changed there.
  const TNastaveniModelu start;
  if (vse) {
    n = start;
  } else {
    // A new switch that start-up should reset needs its own line here; otherwise it changes only
    // with vse.
    n.OdkorneneObjemy = start.OdkorneneObjemy;
    n.PocitatHSdleZUDWinPostaru = start.PocitatHSdleZUDWinPostaru;
    n.triditKategoriePredHSdleKLMWIN = start.triditKategoriePredHSdleKLMWIN;
    n.CiselnikZvlStBezOchrPrir = start.CiselnikZvlStBezOchrPrir;
    n.DoplnovatKtgZvlOchrZeSamostTabulek = start.DoplnovatKtgZvlOchrZeSamostTabulek;
    n.VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt = start.VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt;
    n.DotazNaSireniPlochy = start.DotazNaSireniPlochy;
    n.OznamovatNulovouPlochu = start.OznamovatNulovouPlochu;
    n.NabizetZast100 = start.NabizetZast100;
  }
  common::ForgetAnswersForAll();
}

}  // namespace dozizi::model
