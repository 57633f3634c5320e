// lhp160etaze.cpp — the LHP 160 load with the stand groups from P0110.
#include "passes/lhp160etaze.h"

#include <optional>

#include "passes/prevodyzdroju.h"
#include "passes/topolnacti.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/mnoziny.h"
#include "model/levels/urovne.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/oddeleni98.h"

namespace dozizi::app {

// Runs the plain LHP 160 load with a callback that merges the stand groups of a compartment by the
// lists read from the area table. The callback searches for the table at its first call and keeps
// the path in a local variable it holds by reference, which is sound because the load finishes
// before this function returns.
TVysledekPrikazu PrenesLHP160aEtazedoVuz98(forestunit::TLesniCelek& celek, const std::vector<std::string>& soubory,
                                           stores::TZdrojDat& cil98) {
  // The table of the stand groups, once it was searched for.
  std::optional<std::string> tabulka;
  const auto popisy = [&tabulka](model::TOddeleni& o, const forestunit::lhp160::TUnivStareLHP&) {
    if (!tabulka) {
      tTopolNacti hledani;
      const bool nalezeno = hledani.VyhledejP0110(o.GetODD(), {}, {}, {}, true, TKolikNacist::nacOddeleni);
      hledani.Q_P0110.First();
      if (!nalezeno || hledani.Q_P0110.Eof())
        ui::Ui().ShowMessage("Oddělení \"" + std::to_string(o.GetODD()) + "\" neni v P0110.");
      // The path is copied out because the search object ends with this block. Even an empty path
      // fills the optional, so the search is not repeated and the groups stay unmerged.
      tabulka = hledani.topAdr;
      ui::Ui().Log("Porostní skupiny se slučují podle tabulky \"" + *tabulka + "\".");
    }
    if (tabulka->empty()) return;
    stores::vuz::NactiPopisyZTabulkyLHP(
        sys::FindNoCase(sys::NativePath(*tabulka)), o,
        [](model::TDilec& d, const std::string& seznam) { model::SlucSkupinyDleSeznamu(d, seznam, false); });
  };
  return NactiLHP160(celek, soubory, TCilLHP160::Vuz98, cil98, popisy);
}

}  // namespace dozizi::app
