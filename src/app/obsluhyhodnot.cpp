// obsluhyhodnot.cpp — the board's handlers of the value passes, division changes and table loads.
#include "app/obsluhyhodnot.h"

#include <optional>

#include "passes/evidenceduz.h"
#include "passes/hodnotyztabulky.h"
#include "passes/pruchodyhodnot.h"
#include "passes/ramecpruchodu.h"
#include "app/tabulkyvyvojare.h"
#include "passes/zmenarozdeleni.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {

using forestunit::TLesniCelek;

constexpr const char* kTabulkaNevybrana = "Tabulka nebyla vybrána, příkaz nebyl proveden.";

TLesniCelek& NaStavovyRadek(TLesniCelek& c) {
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  return c;
}

TVysledekPrikazu Odmitnuto(const std::string& duvod) {
  ui::Ui().ShowMessage(duvod, ui::TMessageKind::Warning);
  return TVysledekPrikazu::Selhal(duvod);
}

// What a table pass needs of its developer table: the columns it reads and the index it seeks on.
struct TPotrebaTabulky {
  TTabulkaVyvojare Tabulka;
  std::vector<const char*> Sloupce;
  const char* Index;   // "" when the pass reads the rows in file order
};

// The pass run over the developer table it needs, opened read-only for the length of the pass. A table
// the user does not pick, or one without a column the pass reads, ends the command before any store
// is opened.
TVysledekPrikazu STabulkou(TLesniCelek& c, const TPotrebaTabulky& potreba, THodnotovyPruchod pruchod,
                           std::vector<std::string>* memo = nullptr) {
  const std::optional<std::filesystem::path> cesta = TabulkaVyvojare(potreba.Tabulka);
  if (!cesta) return Odmitnuto(kTabulkaNevybrana);
  db::TTable t(c.Session());
  t.SetTableName(cesta->string());
  t.ReadOnlyTable = true;
  t.Open();
  for (const char* sloupec : potreba.Sloupce)
    if (t.FindField(sloupec) == nullptr)
      return Odmitnuto("V tabulce \"" + cesta->string() + "\" chybí sloupec " + sloupec + ".");
  if (*potreba.Index != '\0') t.SetIndexFieldNames(potreba.Index);
  TVstupHodnot vstup;
  vstup.Tabulka = &t;
  vstup.Memo = memo;
  const TVysledekPruchodu v = ProvedHodnotovyPruchod(c, pruchod, vstup);
  t.Close();
  return VysledekPrikazu(v);
}

}  // namespace

void NastavObsluhyHodnot(TDeska& deska, std::function<TLesniCelek&()> celek,
                         std::function<std::vector<std::string>&()> memo1) {
  using HP = THodnotovyPruchod;
  const auto pruchod = [&deska, celek](const char* ovladac, HP p) {
    deska.Nastav(ovladac, [celek, p] { return VysledekPrikazu(ProvedHodnotovyPruchod(NaStavovyRadek(celek()), p)); });
  };
  pruchod("ButDoplnProbir", HP::ModeloveProbirky);
  pruchod("ButDopMZD", HP::DoplnMZD);
  pruchod("Button14", HP::NacteniHS);
  pruchod("ButDalsiLT", HP::KopieLT);
  pruchod("ButDopMZDSpec", HP::MZDSpecialne);
  pruchod("ButUprProb", HP::UpravProbirky);
  deska.Nastav("Button23", [celek] { return VysledekPrikazu(ProvedPostarseni(NaStavovyRadek(celek()))); });

  const auto zmena = [&deska, celek](const char* ovladac, TZmenaRozdeleni druh) {
    deska.Nastav(ovladac,
                 [celek, druh] { return VysledekPrikazu(ProvedZmenuRozdeleni(NaStavovyRadek(celek()), druh)); });
  };
  zmena("Button11", TZmenaRozdeleni::Skupiny);
  zmena("Button10", TZmenaRozdeleni::Porosty);
  zmena("poipwoeriqwoe1Click", TZmenaRozdeleni::PorostySeStarymOznacenim);

  deska.Nastav("ButNactTab", [celek] { return VysledekPrikazu(NactiHodnotyZTabulky(NaStavovyRadek(celek()))); });
  deska.Nastav("ButNacEvid", [celek] { return VysledekPrikazu(NactiEvidenciDUZ(NaStavovyRadek(celek()))); });

  deska.Nastav("Button16", [celek] {
    return STabulkou(NaStavovyRadek(celek()),
                     {TTabulkaVyvojare::TextyPorostu, {"ODD", "DIL", "POR", "POR_TEXT_string"}, "ODD;DIL;POR"},
                     HP::TextyDleTabulky);
  });
  deska.Nastav("Button26", [celek] {
    return STabulkou(NaStavovyRadek(celek()), {TTabulkaVyvojare::OLHDleKatastru, {"KU_KOD", "OLH"}, ""},
                     HP::OLHdleKU);
  });
  deska.Nastav("Button27", [celek, memo1] {
    // The memo is shown before anything is asked: the stands the fill cannot place are listed there.
    std::vector<std::string>* memo = memo1 ? &memo1() : nullptr;
    return STabulkou(NaStavovyRadek(celek()),
                     {TTabulkaVyvojare::MAJ_KODDleKatastru, {"KU_KOD", "CISLO_TEL", "MAJ_KOD"}, "KU_KOD;CISLO_TEL"},
                     HP::MAJ_KODdleKU, memo);
  });
}

}  // namespace dozizi::app
