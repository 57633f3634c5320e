// vysledekprikazu.h — what a command of the board reports back: success, or the reason it did not run
// through, and an end text of its own. The drivers the board's handlers call answer it, so they need
// not know the board.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace dozizi::app {

// What a command reports back to the board.
struct TVysledekPrikazu {
  bool Uspech = true;
  // Why the command did not run through (a missing folder, a cancelled dialog, a refused export).
  std::string Duvod;
  // An end text the handler chose itself (the dialog commands' other outcomes); replaces the row's.
  std::optional<std::string> KoncovyText;
  // Rows of the source that could not be read and were left out (the end text counts them), apart
  // from rows a command passes over on purpose.
  int VynechaneRadky = 0;
  // The command wrote nothing because its destination holds data (a unit, compartments) that nothing
  // it was told lets it replace or add to.
  bool CilDrziData = false;

  static TVysledekPrikazu Selhal(std::string duvod) { return {false, std::move(duvod), std::nullopt, 0, false}; }
  // Nothing written because of the data the destination holds.
  static TVysledekPrikazu CilDrzi(std::string duvod) { return {false, std::move(duvod), std::nullopt, 0, true}; }
};

// The texts of a command's last phase (ui::TFinishingPhase), by what the command writes: the status line
// from its commit on, and what its end box adds when a Stop or the window's closing came then.
struct TDokonceniPrikazu {
  const char* Text;
  const char* Pozde;
};
inline constexpr TDokonceniPrikazu kDokonceniPrevodu{
    "Převod se dokončuje: data se zapisují, zastavit ho už nelze.",
    "Zastavení přišlo až při zápisu dat: převod byl dokončen a data jsou zapsána."};
inline constexpr TDokonceniPrikazu kDokonceniNacteni{
    "Načítání se dokončuje: data se zapisují, zastavit ho už nelze.",
    "Zastavení přišlo až při zápisu dat: načítání bylo dokončeno a data jsou zapsána."};
inline constexpr TDokonceniPrikazu kDokonceniPruchodu{
    "Příkaz se dokončuje: data se zapisují, zastavit ho už nelze.",
    "Zastavení přišlo až při zápisu dat: příkaz byl dokončen a data jsou zapsána."};

}  // namespace dozizi::app
