// obsahzudini.h — the print settings of the sibling ZUD program, read from [Hosp_Kniha] of its ZUD.ini.
#pragma once

#include <cstdint>
#include <string>

#include "model/typdatlhp.h"

namespace dozizi::forestunit {

// levaPrava: the page layout.
enum class TLevaPrava : std::uint8_t {
  JednostrJakoLeve = 0, JenLeve = 1, JenPrave = 2, Oboustranne = 3, JednostrJakoPrave = 4
};

struct TObsahZUDIni {
  std::int32_t Strana1 = 0;
  std::int32_t Strana_Pozadovana_k_tisku = 0;
  std::int32_t PenWidth3 = 0;
  bool TisknoutMajitele = true;
  bool TisknoutNasobnost = true;
  bool mistoDilcePorost = false;
  bool dilecIPorost = true;
  TLevaPrava levaPrava = TLevaPrava::JednostrJakoLeve;
  bool tisknoutDruh_maj = true;
  bool tisknoutOdb_hosp = true;
  bool tisknoutPlDrZal = true;
  bool Zhustene = true;
  bool mistoRelSchw = true;
  bool vymeru = false;
  bool nasobneZasahy = true;
  // Read from Tisk_Nasobnost_Zasahu a second time: it always equals nasobneZasahy.
  bool t0vimisich = true;
  bool AniDilecAniPorost = true;
  bool tiskniEvidenciZUR = false;
  bool tiskniEvidenciObce = false;
  model::TJazyk jazyk = model::TJazyk::cesky;
};

// Reads the settings from the ini file (a missing file or key gives its default). Yes-texts begin with
// "A" or "T". Of the five layout keys the last that reads as yes wins, each earlier one that was yes
// as well shows a message naming all five; none that reads as yes gives one-sided as right pages. An
// unknown language shows its message and gives Czech.
TObsahZUDIni NactiObsahZUDIni(const std::string& iniSoubor);

}  // namespace dozizi::forestunit
