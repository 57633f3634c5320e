// vymenatext_testutil.h — a unit header with compartment 1, subcompartment a and stand 1.
#pragma once

#include "model/levels/urovne_testutil.h"

namespace dozizi::model::test {

struct TStrom {
  TLHC lhc;
  TOddeleni* odd = nullptr;
  TPorost* por = nullptr;
  TStrom() {
    lhc.GetOddeleniMN()->SetNovyPrvekVzdy("1");
    odd = lhc.GetOddeleniMN()->GetAktualni();
    odd->SetODD(1);
    por = PridejPorost(*PridejDilec(*odd, "a"), "1");
  }
};

}  // namespace dozizi::model::test
