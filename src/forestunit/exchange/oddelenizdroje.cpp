// oddelenizdroje.cpp — the compartment walk of the export passes (oddelenizdroje.h).
#include "forestunit/exchange/oddelenizdroje.h"

#include "model/levels/urovne.h"
#include "stores/store.h"

namespace dozizi::forestunit::exchange {

void ProjdiOddeleni(stores::TZdrojDat& zdroj, model::TLHC& lhc, const std::function<void(model::TOddeleni&)>& krok) {
  // Its destructor frees the set on every way out, so a pointer to a compartment kept by krok
  // dangles once the walk ends.
  struct TUvolni {
    model::TLHC& Lhc;
    ~TUvolni() { Lhc.GetOddeleniMN()->FreeAll(); }
  } uvolni{lhc};
  // An earlier pass may have stopped part way, so each walk rewinds first.
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    // With no current compartment after a read, krok is skipped and the walk goes on.
    if (model::TOddeleni* oddeleni = lhc.GetOddeleni()) krok(*oddeleni);
  }
}

}  // namespace dozizi::forestunit::exchange
