// obsluhyprevodu.h — the board's handlers of the store conversions, the LHP 160 loads and the
// cadastre commands: each chooses its stores or files and runs its driver.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "passes/vysledekprikazu.h"

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::stores::sql {
class TSeznamLHC;
}

namespace dozizi::app {

class TDeska;

// The LHP 160 record files the user picks, several at once, in the data-source picker (caption
// "Vyhledej  soubor starých dat LHP.", mask "*.*v"), starting in the folder of xjq.ini [DATABASE]
// Stara_Veta_LHP, which then keeps the folder chosen: their full paths in the order of the file list.
// Empty when the user cancelled or selected none.
std::vector<std::string> VyberSouboryLHP160();

// The end text of an LHP 160 load whose counts (`v`'s own end text) follow the row's end text:
// "Operace z věty LHP 160 do taxu 98 provedena. Načteno souborů: 2, oddělení: 16."
TVysledekPrikazu SKoncovymTextemRadku(TVysledekPrikazu v, std::string_view ovladac);

// Installs the handlers of the rows "Z TAXU 97 do IDC", "Z věty LHP 160 do TAXU 97", "Z věty LHP 160 do
// IDC", "Z TAXU 97 do TAXU 98", "Z TAXU 98 do TAXU 97", "Z věty LHP 160 do TAXU 98" and the two cadastre
// rows, and "Z IDC do taxu98", whose unit the user picks in the IDC window `zobrazIDC` shows (without
// it the list's current unit). `celek` answers the working forest unit.
void NastavObsluhyPrevodu(TDeska& deska, std::function<forestunit::TLesniCelek&()> celek,
                          std::function<void(stores::sql::TSeznamLHC&)> zobrazIDC = {});

}  // namespace dozizi::app
