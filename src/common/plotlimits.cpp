// plotlimits.cpp — plot-number category limits.
#include "common/plotlimits.h"

#include <optional>

#include "common/texthelpers.h"
#include "platform/sys/inifile.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"

namespace dozizi::common {
namespace {

struct TLimits {
  std::int32_t Bezlesi = 0;
  std::int32_t Jine = 0;
  std::int32_t Ostatni = 0;
};

TLimits gLimits;
std::string gFolder;

// The plot number, or nullopt when the text is not a plain number (see JeKodBezlesi).
std::optional<std::int32_t> PlotNumber(std::string_view plot) {
  // The text must equal its trimmed form after passing through JenCisliceNeboNula. Otherwise there
  // is no number, and all three category tests answer false.
  if (JenCisliceNeboNula(plot) != Trimmed(plot)) return std::nullopt;
  return sys::ParseInteger(plot);
}

}  // namespace

// The limits change only here and in ResetPlotLimits, so a folder set by SetPlotLimitsFolder takes
// effect at the next call.
void NactiMezeKodu() {
  const sys::TIniFile ini(sys::NativePath(gFolder + "\\VADUVUZE.INI"));
  gLimits.Bezlesi = ini.ReadInteger("Global", "SpodniMezBezlesi", 100);
  gLimits.Jine = ini.ReadInteger("Global", "SpodniMezJine", 500);
  gLimits.Ostatni = ini.ReadInteger("Global", "SpodniMezOstatni", 900);
}

bool JeKodBezlesi(std::string_view plot) {
  const auto n = PlotNumber(plot);
  // The upper limit belongs to the next category: with 100, 500 and 900, plot 499 is non-forest
  // land and 500 is other land. While all limits are 0 this range is empty and no plot matches.
  return n && *n >= gLimits.Bezlesi && *n < gLimits.Jine;
}

bool JeKodJinePozemky(std::string_view plot) {
  const auto n = PlotNumber(plot);
  return n && *n >= gLimits.Jine && *n < gLimits.Ostatni;
}

bool JeKodOstatniPlochy(std::string_view plot) {
  const auto n = PlotNumber(plot);
  // No upper bound; while the limits are still 0, each plot number from 0 up counts as a remaining
  // area.
  return n && *n >= gLimits.Ostatni;
}

void SetPlotLimitsFolder(const std::string& folder) { gFolder = folder; }

void ResetPlotLimits() {
  gLimits = TLimits{};
  gFolder.clear();
}

}  // namespace dozizi::common
