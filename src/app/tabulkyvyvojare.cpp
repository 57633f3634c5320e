// tabulkyvyvojare.cpp — where the developer's lookup tables are found.
#include "app/tabulkyvyvojare.h"

#include <system_error>

#include "common/systemhelpers.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSekce = "TABULKY";

struct TPopisTabulky {
  const char* Klic;
  const char* Titulek;
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// new table left out here; a value outside the enum gives two empty strings, not null pointers.
TPopisTabulky Popis(TTabulkaVyvojare t) {
  switch (t) {
    case TTabulkaVyvojare::ReviryDleKatastru:
      return {"ReviryDleKatastru", "Vyhledej tabulku revírů podle katastrů (KU_KOD)."};
    case TTabulkaVyvojare::TextyPorostu:
      return {"TextyPorostu", "Vyhledej tabulku textů porostů."};
    case TTabulkaVyvojare::OLHDleKatastru:
      return {"OLHDleKatastru", "Vyhledej tabulku OLH podle katastrů (KU_KOD)."};
    case TTabulkaVyvojare::MAJ_KODDleKatastru:
      return {"MAJ_KODDleKatastru", "Vyhledej tabulku MAJ_KOD podle katastrů a listů vlastnictví."};
    case TTabulkaVyvojare::SlovenskePorosty:
      return {"SlovenskePorosty", "Vyhledej tabulku slovenských porostů."};
  }
  return {"", ""};
}

}  // namespace

const char* KlicTabulkyVyvojare(TTabulkaVyvojare t) { return Popis(t).Klic; }
const char* TitulekTabulkyVyvojare(TTabulkaVyvojare t) { return Popis(t).Titulek; }

// The settings are tried first and the picker second; the picker's answer is written under the
// same key, so the next call for that table finds it without asking.
std::optional<fs::path> TabulkaVyvojare(TTabulkaVyvojare t) {
  const TPopisTabulky popis = Popis(t);
  const fs::path soubIni = sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  std::string ulozena;
  {
    // The block closes this reader before the picker opens; the answer is written later through a
    // fresh TIniFile, so nothing read here is held while the user chooses.
    sys::TIniFile ini(soubIni);
    ulozena = ini.ReadString(kSekce, popis.Klic);
  }
  std::error_code ec;
  if (!ulozena.empty()) {
    const fs::path cesta = sys::FindNoCase(sys::NativePath(ulozena));
    // With the error code given, an unreachable path counts as no file instead of throwing, and
    // the picker follows.
    if (fs::is_regular_file(cesta, ec)) return cesta;
  }
  const std::optional<std::string> vybrana = ui::Ui().ChooseFile(
      popis.Titulek, ulozena.empty() ? std::string() : fs::path(ulozena).parent_path().string(),
      {{"Tabulky DB, DBF", "*.DBF;*.DB"}}, false);
  // Cancelling leaves xjq.ini as it was, a stale path included.
  if (!vybrana) return std::nullopt;
  const fs::path cesta = sys::FindNoCase(sys::NativePath(*vybrana));
  {
    sys::TIniFile ini(soubIni);
    ini.WriteString(kSekce, popis.Klic, cesta.string());
    common::UlozNastaveni(ini);
  }
  return cesta;
}

}  // namespace dozizi::app
