// obsluhypruchodu.h — the board's handlers of the passes over a VUZ 98 store that ask first or load from
// the GIS tables: the area and felling loads, the repair pass and the area load with repairs (dialog
// "Typy úprav"), the criteria selection (dialog "S_UrOkr" with the table of districts by cadastre), the
// pass by condition (dialog "FSP_PodmUpr"), the selections by class and by species (dialog
// "FSPTirbekVyb"), the fixed selection and the split by district.
//
// Every handler answers a failed result when its pass did not run through, so the board never writes a
// success text for it; a cancelled dialog runs nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::app {

class TDeska;
class TFSpOpravy;

// Where the two repair rows show the dialog "Typy úprav": the Qt window installs a routine that shows it
// modally and returns when it is closed; the dialog object holds the answer (vysledek).
std::function<void(TFSpOpravy&)>& ZobrazeniDialoguOprav();
// True when the dialog was closed by "Spustit úpravy"; false when it was cancelled or none is installed.
bool ZeptejSeNaOpravy();

// The end texts of the repair rows' other outcome, and of a criteria dialog that was left.
inline constexpr const char* kOpravyNeprovedeny = "Z taxu 2000 do taxu 2000 nebylo provedeno.";
inline constexpr const char* kVyberyNeprovedeny = "Dialog výběrů byl opuštěn.";

// Installs the handlers of the rows "Z vuz2000 do vuz2000 - načtení ploch", "… - načtení těžeb",
// "Výběry", "Z taxu2000 do Taxu2000  (vyčištění a provedení úprav)", "Z taxu2000 do Taxu2000 (úpravy podle
// podmínky)", "Načtení ploch a provedení úprav", "Výběry dle vlád.naříz. MZD", "Výběry dle dřevin",
// "Výběr pro Zolmeku" and "Rozeber po revírech". `celek` answers the working forest unit; `memo1` makes
// the main window's memo visible and answers its lines (the repair rows write into it).
void NastavObsluhyPruchodu(TDeska& deska, std::function<forestunit::TLesniCelek&()> celek,
                           std::function<std::vector<std::string>&()> memo1);

}  // namespace dozizi::app
