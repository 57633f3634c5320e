// importedstore.h — the input of the benchmarks of passes over a store: a generated exchange-standard
// folder (edition 2000, written as plain text by the test generator) imported through the program's
// import into the VUZ 98 store that the program folder's xjq.ini names.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "passes/importstandardu.h"
#include "forestunit/lesnicelek.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/zdroj98.h"
#include "support/exchangefolder.h"

namespace dozizi::bench {

// Writes the folder `ishul` of that many stands, naOddeleni a compartment, and imports it.
inline void ImportujGenerovanyStandard(const std::filesystem::path& ishul, int porostu, int naOddeleni) {
  test::WriteExchangeFolder(ishul, {.Stands = porostu, .Edition = 2000, .StandsPerCompartment = naOddeleni});
  forestunit::TLesniCelek celek;
  stores::vuz::NastaveniOvr98() = {};
  stores::vuz::TZdrojVUZ98 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
  const app::TVysledekImportu v =
      app::PrenesZeStandarduDoZdroje(app::TEdiceImportu::Standard2000, celek, cil, ishul.string());
  cil.Close();
  if (!v.Uspech) throw std::runtime_error(v.Duvod);
}

}  // namespace dozizi::bench
