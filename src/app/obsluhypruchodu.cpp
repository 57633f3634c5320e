// obsluhypruchodu.cpp — the board's handlers of the dialog passes, the GIS loads and the selections.
#include "app/obsluhypruchodu.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "common/textychyb.h"
#include "app/deska.h"
#include "passes/nactiplochy.h"
#include "passes/pruchodoprav.h"
#include "passes/pruchodyvyberu.h"
#include "passes/ramecpruchodu.h"
#include "app/tabulkyvyvojare.h"
#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {

// A failed command whose end text the handler names itself.
TVysledekPrikazu Neprovedeno(const std::string& duvod, const std::string& koncovyText) {
  // The end text is set after Selhal has built the failure, so it replaces whatever stood there;
  // reason and end text may differ, as they do for Button15.
  TVysledekPrikazu v = TVysledekPrikazu::Selhal(duvod);
  v.KoncovyText = koncovyText;
  return v;
}

// Hands back the caller's own unit, not a copy, so the switch to status text stays on it after the
// pass.
forestunit::TLesniCelek& SeStavem(const std::function<forestunit::TLesniCelek&()>& celek) {
  forestunit::TLesniCelek& c = celek();
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  return c;
}

// Whether the criteria selection filters by district: the text without blanks is neither "*" nor empty.
bool VybiraDleReviru(const model::batch::TKriteriaVyberu& k) {
  // Blanks go first, so " * " counts as "*" and no district table is asked for, while "12" leads
  // to one.
  const std::string s = common::BezMezer(k.KURevir);
  return !s.empty() && s != "*";
}

// Asks for the criteria, then for the district table if they need it, and runs the pass last;
// leaving either question ends the command with nothing selected. Without a district criterion the
// pass gets a null table.
TVysledekPrikazu VyberyKriterii(forestunit::TLesniCelek& c) {
  const std::optional<model::batch::TKriteriaVyberu> k = ZeptejSeNaKriteria();
  if (!k) return TVysledekPrikazu::Selhal(kVyberyNeprovedeny);
  if (!VybiraDleReviru(*k)) return VysledekPrikazu(ProvedVyberyKriterii(c, *k, nullptr));
  // The districts by cadastre are read only for a district criterion.
  const std::optional<std::filesystem::path> cesta = TabulkaVyvojare(TTabulkaVyvojare::ReviryDleKatastru);
  if (!cesta) {
    const std::string duvod = "Nebyla vybrána tabulka revírů podle katastrů; výběr nebyl proveden.";
    ui::Ui().ShowMessage(duvod, ui::TMessageKind::Warning);
    return TVysledekPrikazu::Selhal(duvod);
  }
  // Declared before the table built on it, so that it is destroyed after the table on every way
  // out.
  db::TSession session;
  db::TTable tbKURevir(session);
  tbKURevir.SetTableName(cesta->string());
  tbKURevir.ReadOnlyTable = true;
  // Only the opening is guarded: an exception from the pass itself goes on to the caller and is
  // not reported as a table that cannot be opened.
  try {
    tbKURevir.Open();
  } catch (const std::exception& e) {
    const std::string duvod = "Tabulku revírů \"" + cesta->string() + "\" nelze otevřít: " + common::TextChyby(e);
    ui::Ui().ShowMessage(duvod, ui::TMessageKind::Warning);
    return TVysledekPrikazu::Selhal(duvod);
  }
  TVysledekPrikazu v = VysledekPrikazu(ProvedVyberyKriterii(c, *k, &tbKURevir));
  tbKURevir.Close();
  return v;
}

TVysledekPrikazu UpravyPodlePodminky(forestunit::TLesniCelek& c) {
  const std::optional<TTextyPodminky> t = ZeptejSeNaPodminku();
  if (!t) return Neprovedeno(kPodminkyNeprobehly, kPodminkyNeprobehly);
  // The texts are judged before the pass starts, so a refused condition never reaches it; the
  // refusal's text serves as both reason and end text. Any other verdict passes on the texts as
  // entered.
  const TPosouzeniPodminky posouzeni = PosudTextyPodminky(*t);
  if (posouzeni.Druh == TDruhUpravy::Odmitnuto) return Neprovedeno(posouzeni.Text, posouzeni.Text);
  return VysledekPrikazu(ProvedUpravyPodlePodminky(c, *t));
}

}  // namespace

std::function<void(TFSpOpravy&)>& ZobrazeniDialoguOprav() {
  // Created empty on the first call and shared from then on; callers get a reference, so assigning
  // through it installs the display.
  static std::function<void(TFSpOpravy&)> zobrazeni;
  return zobrazeni;
}

bool ZeptejSeNaOpravy() {
  const std::function<void(TFSpOpravy&)>& z = ZobrazeniDialoguOprav();
  // With no display installed the answer is the same as a refusal, so the corrections do not run
  // unasked.
  if (!z) return false;
  TFSpOpravy dialog;
  // The dialog is prepared before it is shown, and its result is read as soon as the display
  // returns. The display must therefore wait for the user and keep no reference to this local
  // object.
  dialog.FormShow();
  z(dialog);
  return dialog.vysledek;
}

// The handlers keep their own copies of `celek` and `memo1` and call them when a command runs, not
// here, so each run works on the unit current at that time.
void NastavObsluhyPruchodu(TDeska& deska, std::function<forestunit::TLesniCelek&()> celek,
                           std::function<std::vector<std::string>&()> memo1) {
  deska.Nastav("Button7", [celek] { return VysledekPrikazu(NactiPlochyZP0110(SeStavem(celek))); });
  deska.Nastav("Button12", [celek] { return VysledekPrikazu(NactiTezbyZP0135(SeStavem(celek))); });
  deska.Nastav("Button13", [celek] { return VyberyKriterii(SeStavem(celek)); });
  deska.Nastav("Button15", [celek, memo1] {
    if (!ZeptejSeNaOpravy()) return Neprovedeno("Úpravy nebyly spuštěny.", kOpravyNeprovedeny);
    // Called only for its effect, after the dialog is accepted; the lines it answers are not used
    // here.
    if (memo1) memo1();
    return VysledekPrikazu(ProvedOpravy(SeStavem(celek)));
  });
  deska.Nastav("Button18", [celek] { return UpravyPodlePodminky(SeStavem(celek)); });
  deska.Nastav("Button19", [celek, memo1] {
    if (!ZeptejSeNaOpravy()) return Neprovedeno("Úpravy nebyly spuštěny.", kOpravyNeprovedeny);
    std::vector<std::string> bezOkna;
    // Bound by reference, so the load writes straight into the window's lines; without a window
    // they go to the local list and are dropped when the handler ends.
    std::vector<std::string>& memo = memo1 ? memo1() : bezOkna;
    return VysledekPrikazu(NactiPlochySOpravami(SeStavem(celek), memo));
  });
  // The class dialog has no cancel: closing it runs the pass with the choice it shows.
  deska.Nastav("Button6", [celek] {
    const int trida = ZeptejSeNaTridu(false);
    return VysledekPrikazu(ProvedVyberDleVladNariz(SeStavem(celek), trida));
  });
  deska.Nastav("Button20", [celek] {
    const int volba = ZeptejSeNaTridu(true);
    return VysledekPrikazu(ProvedVyberDleDrevin(SeStavem(celek), volba));
  });
  deska.Nastav("Button24", [celek] { return VysledekPrikazu(ProvedVyberProZolmeku(SeStavem(celek))); });
  deska.Nastav("Button25", [celek] {
    const TVysledekRozeberu v = RozeberPoRevirech(SeStavem(celek));
    // This pass has a result type of its own, so its success and reason are carried over by hand.
    if (!v.Uspech) return TVysledekPrikazu::Selhal(v.Duvod);
    return TVysledekPrikazu{};
  });
}

}  // namespace dozizi::app
