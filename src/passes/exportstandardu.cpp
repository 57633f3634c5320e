// exportstandardu.cpp — the set-up of the 1998 and 2000 exports (exportstandardu.h).
#include "passes/exportstandardu.h"

#include "forestunit/exchange/exportcelku.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/nastaveni.h"
#include "model/typdatlhp.h"
#include "platform/sys/program.h"

namespace dozizi::app {

namespace ex = forestunit::exchange;

// Prepares the unit and runs one of four export routines, picked by the edition and by whether the
// caller gave folders. The 1998 edition returns before the debarking switch and the data type are
// touched, so both belong to the 2000 edition alone.
ex::TVysledekExportu ExportujCelekDoStandardu(forestunit::TLesniCelek& celek, TEdiceExportu edice,
                                              const std::string& polozkyIni,
                                              const std::optional<TSlozkyExportu>& slozky) {
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  celek.SetAdrStandardIniFile((sys::ProgramFolder() / polozkyIni).string());
  if (edice == TEdiceExportu::Standard98)
    return slozky ? ex::UlozDoStandardu98ZeSlozky(celek, slozky->Zdroj, slozky->Cil) : ex::UlozDoStandardu98(celek);
  // The return expression is evaluated before this local is destroyed, so the switch is still on
  // while the export runs.
  struct TOdkorneneObjemy {
    TOdkorneneObjemy() { model::NastaveniModelu().OdkorneneObjemy = true; }
    ~TOdkorneneObjemy() { model::NastaveniModelu().OdkorneneObjemy = false; }
    TOdkorneneObjemy(const TOdkorneneObjemy&) = delete;
    TOdkorneneObjemy& operator=(const TOdkorneneObjemy&) = delete;
  } odkornene;
  celek.SetTypDatLHP(model::TTypDatLHP::vuz99);
  return slozky ? ex::UlozDoStandardu99ZeSlozky(celek, slozky->Zdroj, slozky->Cil) : ex::UlozDoStandardu99(celek);
}

}  // namespace dozizi::app
