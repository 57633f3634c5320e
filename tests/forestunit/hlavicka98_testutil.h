// hlavicka98_testutil.h — the header row the forest-unit tests give a VUZ 98 set.
#pragma once

#include "model/levels/urovne.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"

namespace dozizi::forestunit::testutil {

// Inserts the header row of unit 4711 ("Horní Lhota") into the module opened for writing and commits.
inline void ZapisHlavicku4711(stores::vuz::TOvr98& m) {
  model::TLHC lhc;
  lhc.SetPropertyStringByName("LHC_KOD", "4711");
  lhc.SetPropertyStringByName("LHC_NAZ", "Horní Lhota");
  m.TB_LHC.Insert();
  stores::vuz::UlozLHCdoDB98(lhc, m);
  m.Commit();
}

}  // namespace dozizi::forestunit::testutil
