// hsdlezud.h — a storey's management set (HS) derived from the ZUDWin lists of the unit's code-list
// holder, the intervention those lists plan for it, and the thinning proposal of the thinning rows.
//
// The derivation tallies the storey's species rows (or, without them, its afdurureztion rows): each
// row's share goes to the HS that its main species gives and, as a supporting share, to the HS that
// its supporting species gives. The tally grows with the number of distinct HS values; an HS of 0
// marks a slot that no HS has taken yet (a row whose look-up gave 0 leaves its share there for the
// next HS), −1 one whose look-up failed. The slot with the largest main share wins; below 50 % the
// main plus supporting share decides, then the main share, then the order.
//
// Rule rows and thinning rows may carry a condition text; it is evaluated by the installed condition
// evaluator (model/vyhodnocovacpodminek.h) on the unit's current row. A condition that is set while no
// evaluator is installed never holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dozizi::model {

class TEtaz;

// One slot of the tally.
struct TSlotHS {
  std::int32_t HS = 0;       // 0 empty, −1 a failed look-up
  std::int32_t Hlavni = 0;   // shares of the rows whose main species gave the HS
  std::int32_t Podpurne = 0; // shares of the rows whose supporting species gave it
};

// The answer of one derivation: the HS (0 when none) and the error text (empty when none).
struct TOdvozeniHS {
  std::int32_t HS = 0;
  std::string Chyba;
};

// The slot of the tally that wins (index), −1 for an empty tally.
int VitezSlotuHS(const std::vector<TSlotHS>& tabulka);
// Adds a share to the slot of hs: the first slot holding hs, else the first empty slot, else a new one.
void PricistDoSlotuHS(std::vector<TSlotHS>& tabulka, std::int32_t hs, std::int32_t podil, bool hlavni);

// The storey's HS by the current method (the older one while PocitatHSdleZUDWinPostaru is on). A
// failure is shown with the storey's designation, or stored into ChybaHSDleZUD when that reads
// "ZAPIS CHYBU". 0 when no HS can be found.
std::int32_t HSdleZUDWinNas(TEtaz& e);
// The same by the older method only.
std::int32_t HSdleZUDWinNasStary(TEtaz& e);
// The derivations without telling anyone: the HS and the error text.
TOdvozeniHS HSdleZUDWinNasNovy(TEtaz& e);
TOdvozeniHS HSdleZUDWinStaryHledej(TEtaz& e);

// "neni CiselRovez" without a code-list holder; else the intervention of the holder's management-set
// row for the storey's HS and age ("neni soubor" when no row has that HS).
std::string zasahDleZUD(TEtaz& e);
// A cleaning proposed when zasahDleZUD reads "p1".
void navrhniProrezavkuDleZUD1(TEtaz& e);
// The thinning proposal of the thinning rows by species and age.
void navrhniNavrhniTVpuvProEtaz(TEtaz& e);

// The four thinning proposals of the thinning rows: the whole proposal (the storey's thinning area
// too), the volumes only, the outlook percentage only, and the volumes keeping hand-entered species.
enum class TProbirkaZTabulek : std::uint8_t { Cela, JenKubiky, JenVyhledy, VynechModre };
// Whether the condition of thinning row i (its text given) holds on the current row; a caller that
// evaluates many rows parses each text once. Nil: the installed evaluator is asked each time.
using TPlatiRadekProbirky = std::function<bool(int, const std::string&)>;
void navrhniProbirkuZTabulek(TEtaz& e, TProbirkaZTabulek druh, const TPlatiRadekProbirky& plati);

}  // namespace dozizi::model
