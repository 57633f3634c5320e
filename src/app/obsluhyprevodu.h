// obsluhyprevodu.h — the board's handlers of the store conversions, the LHP 160 loads and the
// cadastre commands: each chooses its stores or files and runs its driver.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::stores::sql {
class TSeznamLHC;
}

namespace dozizi::app {

class TDeska;

// The LHP 160 record file the user picks (caption "Vyhledej  soubor starých dat LHP.", mask "*.*v"),
// starting in the folder of xjq.ini [DATABASE] Stara_Veta_LHP, which then keeps the folder chosen.
// Empty when the user cancelled.
std::vector<std::string> VyberSouboryLHP160();

// The destination of a conversion into VUZ 98: a new store, its folder asked for (a new one allowed).
void NastavCil98();

// Installs the handlers of the rows "Z TAXU 97 do IDC", "Z věty LHP 160 do TAXU 97", "Z věty LHP 160 do
// IDC", "Z TAXU 97 do TAXU 98", "Z TAXU 98 do TAXU 97", "Z věty LHP 160 do TAXU 98" and the two cadastre
// rows, and "Z IDC do taxu98", whose unit the user picks in the IDC window `zobrazIDC` shows (without
// it the list's current unit). `celek` answers the working forest unit.
void NastavObsluhyPrevodu(TDeska& deska, std::function<forestunit::TLesniCelek&()> celek,
                          std::function<void(stores::sql::TSeznamLHC&)> zobrazIDC = {});

}  // namespace dozizi::app
