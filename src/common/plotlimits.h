// plotlimits.h — plot-number ranges of non-forest land, other land and remaining areas.
//
// Three module-wide lower limits divide the plot numbers: [non-forest, other land) is non-forest land,
// [other land, remaining) other land, and from the remaining-areas limit on remaining areas. All three
// are 0 until NactiMezeKodu first runs. They are read from VADUVUZE.INI [Global] in the limits folder
// (SpodniMezBezlesi 100, SpodniMezJine 500, SpodniMezOstatni 900 when missing or not integers). The
// limits folder is empty by default, so the file read is "\VADUVUZE.INI": the file in the root folder.
#pragma once

#include <string>
#include <string_view>

namespace dozizi::common {

void NactiMezeKodu();
bool JeKodBezlesi(std::string_view plot);
bool JeKodJinePozemky(std::string_view plot);
bool JeKodOstatniPlochy(std::string_view plot);

// The folder text before "\VADUVUZE.INI" (empty: the root folder); for tests and installations that
// keep the file elsewhere.
void SetPlotLimitsFolder(const std::string& folder);
// Back to the state before the first NactiMezeKodu: all three limits 0, the folder empty.
void ResetPlotLimits();

}  // namespace dozizi::common
