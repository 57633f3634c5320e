// obsluhyvyvojare.h — the board's handlers of the IDC emptying, the .tlh descriptions, the LHP 160 load
// with stand groups from P0110, the comparison of two sources, the texts from another source, the
// foreign stand table, and the sorted copy that no control starts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/deska.h"

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::app {

// Installs the handlers of the rows "Smazat vše v IDC" (hidden), "Načtení  textu popisu porostů ze
// souborů TLH", "Z věty LHP 160 do TAXU 98 (etáže z P0110)", "Zjištění odlišností údajů ve dvou téměř
// stejných zdrojích." (which ends by showing Rozdily.DB in the difference table window, with both
// folders), "Načti texty z jiných dat" and "Načti Slovensko". `celek` answers the working forest unit.
void NastavObsluhyVyvojare(TDeska& deska, std::function<forestunit::TLesniCelek&()> celek);

// The sorted copy of a VUZ 98 store, which no control of the board starts: runs as a board command
// does (one command at a time, the stop request cleared) and writes its end text "Z taxu98 do taxu98
// ukončeno." or, when it did not run through, the failure's text.
TVysledekPrikazu ButNovRozdClick(forestunit::TLesniCelek& celek);

}  // namespace dozizi::app
