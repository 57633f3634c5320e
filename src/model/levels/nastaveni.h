// nastaveni.h — the module-wide switches of the forest model, in one object.
//
// The VUZ data module fills them from ZUD.INI when it starts; the writers and two commands turn the
// debarked volumes on. Remembered answers to questions live in the for-all store (common/dotazf1.h)
// under the keys below, so forgetting the answers there resets them too. Tests call
// ResetNastaveniModelu() to start from the start values.
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::model {

enum class TZpusobVyplneniPovinnehoMZD : std::uint8_t { normalne, dleBrondy, dleTamviky2011 };

struct TNastaveniModelu {
  bool OdkorneneObjemy = false;                    // every volume accessor deducts bark
  bool PocitatHSdleZUDWinPostaru = true;
  bool triditKategoriePredHSdleKLMWIN = false;
  bool CiselnikZvlStBezOchrPrir = true;
  bool DoplnovatKtgZvlOchrZeSamostTabulek = true;
  bool VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt = false;
  bool DotazNaSireniPlochy = true;                 // the area-propagation question is asked
  // Carrying a group's area down: a group of old area 0 is told (the answer "Ne" stops the notices).
  bool OznamovatNulovouPlochu = true;
  // A species row added for data entry is offered the share the storey lacks (off until the row view
  // turns it on for the run).
  bool NabizetZast100 = false;
  // Not reset at start-up: off until the VUZ data module reads them.
  bool ODVOZ_TEZzHS = false;
  bool probirky_Z_Tabulky = false;
  bool ZasetrovatHodnotnePrimesy = false;
  bool CelOddZahrn = false;
  bool VerzeProPark = false;
  bool VerzeProROZEridid = false;
  bool VerzeProRirov = false;
  bool VerzeProCesSvyc = false;
  TZpusobVyplneniPovinnehoMZD ZpusobVyplneniPovinnehoMZD = TZpusobVyplneniPovinnehoMZD::dleTamviky2011;
  // The cadastre-code mode of ZUD.INI; empty before the VUZ data module has started.
  std::string Katastr6mist9Mist;
};

// Keys of the remembered answers in the for-all store.
inline constexpr const char* kOdpovedSireniPlochy = "model.SireniPlochy";
inline constexpr const char* kOdpovedZmenaOchrany = "model.ZmenaOchrany";
// Carrying a group's area down: whether a hand-entered felling area of a storey whose felling volume
// follows the area is to change.
inline constexpr const char* kOdpovedZmenaTezPlochy = "model.ZmenaTezPlochy";

TNastaveniModelu& NastaveniModelu();
// Start values of the switches reset at start-up (the four ZUD.INI-only switches and the cadastre
// mode are left alone unless vse is true) and the remembered answers forgotten.
void ResetNastaveniModelu(bool vse = false);

}  // namespace dozizi::model
