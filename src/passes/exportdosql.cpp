// exportdosql.cpp — the start of the export of a VUZ 98 store to SQL.
#include "passes/exportdosql.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/ciselnik.h"
#include "forestunit/lesnicelek.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/urovne.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"

namespace dozizi::app {

// Switches the store settings to loading with the folder question on, opens a VUZ 98 module for
// reading and hands it to the unit, then fills the unit's header and code lists through that
// module. An interrupted command comes back as a failed result; other exceptions pass on to the
// caller.
TVysledekPrikazu ExportDoSQL(forestunit::TLesniCelek& celek) {
  stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
  n.RezimNacitani = true;
  n.NeptatSeNaAdresar = false;
  try {
    auto modul = std::make_unique<stores::vuz::TOvr98>(celek.Session(), stores::TRezimOtevreni::Cteni);
    // The reference is taken before release() empties the pointer, because the reads below still
    // work with the module.
    stores::vuz::TOvr98& m = *modul;
    celek.SetLOvr98(modul.release());
    stores::vuz::NactiLHCzDB98(*celek.GetLHC(), m);
    stores::vuz::NastavCiselnik98(*celek.Ciselnik(), m);
    const std::string zud = celek.GetZUDNazev();
    std::error_code ec;
    if (std::filesystem::exists(sys::FindNoCase(std::filesystem::path(zud) / "HsZUD.RUD"), ec))
      celek.CiselRovez()->nactiSeZVelmu(zud, true);
  } catch (const ui::EPrikazPrerusen& e) {
    return TVysledekPrikazu::Selhal(e.what());
  }
  return {};
}

}  // namespace dozizi::app
