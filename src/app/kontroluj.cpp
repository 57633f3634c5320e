// kontroluj.cpp — the main window's cross-check of species rows against the IDC database: the choice
// of the source, the check itself (forestunit/kontrolazdroje.h) and the two grid windows.
#include <system_error>

#include "app/hlavniokno.h"
#include "app/obsluhyprevodu.h"
#include "common/forazur.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/kontrolazdroje.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "stores/sql/seznamlhc.h"

namespace dozizi::app {

namespace fs = std::filesystem;

std::string TitulekNeniVIdc(int druhKontroly) {
  return druhKontroly == forestunit::kKontrolaLHP160 ? "Zobrazené řádky jsou ve starém LHP, ale nejsou v IDC"
                                                     : "Zobrazené řádky jsou v IS HÚL, ale nejsou v IDC";
}

std::string TitulekNeniVIsh(int druhKontroly) {
  return druhKontroly == forestunit::kKontrolaLHP160 ? "Zobrazené řádky jsou v IDC, ale nejsou ve starém LHP"
                                                     : "Zobrazené řádky jsou v IDC, ale nejsou v IS HÚL";
}

TVysledekPrikazu THlavniOkno::Kontroluj(int druhKontroly) {
  using forestunit::kKontrolaLHP160;
  std::string lhcKod;
  std::optional<std::vector<stores::sql::TRadekKontroly>> radky;
  if (druhKontroly == kKontrolaLHP160) {
    const std::vector<std::string> soubory = VyberSouboryLHP160();
    if (soubory.empty()) return TVysledekPrikazu::Selhal("Nebyl vybrán soubor starých dat LHP.");
    radky = forestunit::RadkyKontrolyLHP160(soubory, lhcKod);
  } else {
    const std::string adresar = forestunit::exchange::VyberAdresarStandardu();
    std::error_code ec;
    const fs::path slozka = sys::FindNoCase(sys::NativePath(adresar));
    if (adresar == ui::kNicSeNevybralo || !fs::is_directory(slozka, ec))
      return TVysledekPrikazu::Selhal("Adresář IS HÚL nebyl vybrán.");
    radky = forestunit::RadkyKontrolyZeStandardu(sys::FindNoCase(slozka / "PP.FST"), lhcKod);
  }
  // The readers have told the user which file and row stopped them.
  if (!radky) return TVysledekPrikazu::Selhal("Zdroj kontroly nebyl načten.");

  // A connection of the check's own, not the working unit's; it only reads, and closing it rolls back.
  db::TSqlConnections spojeni;
  stores::sql::TSeznamLHC seznam(spojeni, LoadSqlAliases());
  if (!seznam.OtevriLHC()) return TVysledekPrikazu::Selhal("Databáze LHC nebude otevřena.");
  const auto vysledek = forestunit::KontrolujIDC(druhKontroly, *radky, lhcKod, "", *seznam.LHP_DATABASE());
  seznam.ZavriTabulky();
  if (!vysledek) return TVysledekPrikazu::Selhal("LHC nebylo v IDC nalezeno.");

  ui::Ui().ShowStatus("Připravuje se kontrolní okno 1.");
  if (ZobrazMrizku) ZobrazMrizku({vysledek->NeniVIdc, TitulekNeniVIdc(druhKontroly), true, 170, 170});
  ui::Ui().ShowStatus("Připravuje se kontrolní okno 2.");
  if (ZobrazMrizku) ZobrazMrizku({vysledek->NeniVIsh, TitulekNeniVIsh(druhKontroly), false, 0, 0});
  return {};
}

}  // namespace dozizi::app
