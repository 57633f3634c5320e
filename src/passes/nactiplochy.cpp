// nactiplochy.cpp — the area loads from P0110.
#include "passes/nactiplochy.h"

#include "passes/pruchodoprav.h"
#include "common/dotazf1.h"
#include "passes/tabulkudoodd.h"
#include "passes/topolnacti.h"
#include "forestunit/lesnicelek.h"
#include "framework/propaccess.h"
#include "model/levels/nastaveni.h"
#include "model/batch/ramec.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/ovr98.h"

namespace dozizi::app {

using model::batch::TKrok;

// Fills compartments from the GIS tables, areas from P0110 and fellings from P0135, in a pass that
// works in place. Both loads first read a prescription from an ini file into a TTabulkuDoOdd, then
// give ProvedPruchod98 an operation that searches the table for one compartment and lets the
// filler write the values into it. Whether the search may ask for a table is kept in two static
// flags, one for each load, handed out by reference; they outlast a load, so each load sets its
// own back to true at the start. The area load with corrections shares its code with the plain one
// and differs by a non-null memo.
bool& PtatSeNaTabulkuPloch() {
  static bool ptat = true;
  return ptat;
}

namespace {

TVysledekNacteniPloch Nacti(forestunit::TLesniCelek& celek, std::vector<std::string>* memo) {
  TVysledekNacteniPloch vysledek;
  PrepinaceTopolu().PtatSeNaChybejiciOddeleni = true;
  PtatSeNaTabulkuPloch() = true;

  // The prescription is read and checked before anything is asked or written.
  TTabulkuDoOdd plnic;
  plnic.cestaNaIniFile = (sys::FindNoCase(sys::ProgramFolder() / kPredpisPloch)).string();
  plnic.PolozkyVyberuSection = "PolozkyVyberu_P0110_skupina";
  plnic.podminkypolozekVyberuSection = "podminkypolozekVyberu_P0110_skupina";
  plnic.plnenePolozkyVObjektechSection = "plnenePolozkyVObjektech_P0110_skupina";
  plnic.naplneniPolozekSection = "naplneniPolozek_P0110_skupina";
  // The second call runs only when the ini file was read. A failure returns before the pass is
  // started, so the stores are not touched.
  if (!plnic.nactiZIniFile() || !plnic.UpravPredpisNaplneniPolozek()) {
    const std::string zprava = "V souboru " + plnic.cestaNaIniFile + " není v pořádku připojení na tabulku. ";
    ui::Ui().ShowMessage(zprava, ui::TMessageKind::Error);
    vysledek.Duvod = zprava;
    return vysledek;
  }
  const bool smazatListy = plnic.MaPolozkuNaplneni("PridejCislo_TEL");

  // A null memo means no corrections: the list stays empty and the operation below skips them.
  const std::vector<TKrok> opravy = memo ? model::batch::KrokyOpravSNactenim() : std::vector<TKrok>{};
  const std::vector<TKrok> krokyNacteni = model::batch::KrokyPruchodu(model::batch::TPruchod::NacteniPloch);
  TTabulkyOprav tabulky;
  tabulky.Memo = memo;

  TParametryPruchodu p;
  p.Dokonceni = kDokonceniNacteni;
  p.Zdroj = TPripravaZdroje::Celek;
  p.Cil = TPripravaCile::Kratka;
  p.SBarvami = true;
  p.VMiste = true;
  p.Ukladani = TUkladani::Vzdy;
  p.Kdy = TKdyOperace::NaCili;
  p.PoVyprazdneniCile = [](stores::vuz::TOvr98& cil, forestunit::TLesniCelek& c) {
    // The variants' stand-group columns: RIROV when the unit is one, the national park's when the
    // destination is opened as one.
    if (framework::GetPropTextByName(c.GetLHC(), "VerzeProRirov") == "True") cil.pridejRirovKdyzNeni();
    if (model::NastaveniModelu().VerzeProPark) cil.pridejSumavaPrirStan();
  };
  p.PoPripraveCile = [&](stores::vuz::TOvr98& zdroj, stores::vuz::TOvr98&, forestunit::TLesniCelek&) {
    if (!memo || !PriznakyOprav()[kPriznak2001KU3q]) return;
    db::TTable* tb = zdroj.TabulkaCiselniku("2001ku3q852.DB", false);
    if (tb && tb->Active()) {
      tabulky.Tb2001KU3q = tb;
    } else {
      // The missing table does not stop the load: its flag is switched off and the pass goes on.
      PriznakyOprav().Priznak[kPriznak2001KU3q] = false;
      ui::Ui().ShowMessage(kNelzeOtevrit2001);
    }
  };
  p.Operace = [&](model::TOddeleni& o, forestunit::TLesniCelek& c) {
    const int odd = o.GetODD();
    tTopolNacti hledani;
    const bool nalezeno = hledani.VyhledejP0110(odd, {}, {}, {}, PtatSeNaTabulkuPloch(), TKolikNacist::nacOddeleni);
    // Asking is off after a hit and on again after a miss. If compartments 1 and 3 are found and 2
    // is not, the searches for 1, 2 and 3 get true, false and true.
    PtatSeNaTabulkuPloch() = !nalezeno;
    if (!nalezeno) ui::Ui().ShowMessage("Oddělení \"" + std::to_string(odd) + "\" neni v P0110.");
    hledani.Q_P0110.First();
    // A table that was found but gave no rows counts as none, so the compartment takes the same
    // path as one not found, only without the message.
    const bool zTabulky = nalezeno && !hledani.Q_P0110.Eof();
    // The compartment's own steps run whether a table holds it or not; only the sheet numbers, which
    // the table adds again, are cleared just when there is a table to add them.
    for (const TKrok& k : krokyNacteni) {
      if (k.Poradi != 0) continue;
      // Steps tied to the criterion run only when the prescription holds PridejCislo_TEL and there
      // are rows to fill from; otherwise the existing numbers would be lost with nothing to
      // replace them.
      if (k.Druh == model::batch::TDruhKroku::KdyzKriterium && (!smazatListy || !zTabulky)) continue;
      model::batch::SpustKrok(o, k);
    }
    if (!zTabulky) {
      // Nothing to fill from: the areas go over as they were read.
      vysledek.BezPloch.push_back(odd);
      ui::Ui().Log("Oddělení " + std::to_string(odd) + " není v žádné tabulce P0110; uloženo beze změny ploch.");
    } else {
      // One filler serves the whole pass, so the compartment, the query and the folder have to be
      // set anew here before the check and the filling.
      plnic.LOdd = &o;
      plnic.TabHodnot = &hledani.Q_P0110;
      plnic.cestaNaTabulku = hledani.AdresarTopolu;
      if (!plnic.JeVsechnoVPoradku()) {
        const std::string zprava = "V souboru " + plnic.cestaNaIniFile + " není v pořádku připojení na tabulku " +
                                   plnic.cestaNaTabulku;
        ui::Ui().ShowMessage(zprava, ui::TMessageKind::Error);
        throw stores::EPrikazPrerusen(zprava);
      }
      plnic.vytvorVOddBezlesiJineOstatni(TKolikNacist::nacOddeleni);
      plnic.TabHodnot = &hledani.Q_P0110;
      plnic.napln(TZpusobNaplneni::Konstantou, TKolikNacist::nacOddeleni, {}, {}, {});
      plnic.NaplnZCeleTabulky();
      // The query ends with this call and the compartment belongs to the caller, while the filler
      // lives on; clearing both pointers keeps it from holding on to them.
      plnic.TabHodnot = nullptr;
      plnic.LOdd = nullptr;
    }
    // Corrections come last so that they see the areas already filled in; compartments without a
    // table get them too.
    if (memo) ProvedKrokyOprav(o, c, opravy, tabulky);
  };
  // Only the base part is assigned, so whatever the derived result type adds keeps the values
  // collected while the pass ran.
  static_cast<TVysledekPruchodu&>(vysledek) = ProvedPruchod98(celek, p);
  return vysledek;
}

}  // namespace

TVysledekNacteniPloch NactiPlochyZP0110(forestunit::TLesniCelek& celek) { return Nacti(celek, nullptr); }

bool& PtatSeNaTabulkuTezeb() {
  static bool ptat = true;
  return ptat;
}

// Checks its prescription before the pass, as the area load does, but has no branch for a
// compartment that was not found: JeVsechnoVPoradku alone decides whether filling goes on or the
// command is broken off by an exception.
TVysledekPruchodu NactiTezbyZP0135(forestunit::TLesniCelek& celek) {
  PtatSeNaTabulkuTezeb() = true;
  TTabulkuDoOdd plnic;
  plnic.cestaNaIniFile = (sys::FindNoCase(sys::ProgramFolder() / kPredpisTezeb)).string();
  plnic.PolozkyVyberuSection = "PolozkyVyberu_P0135_skupina";
  plnic.podminkypolozekVyberuSection = "podminkypolozekVyberu_P0135_skupina";
  plnic.plnenePolozkyVObjektechSection = "plnenePolozkyVObjektech_P0135_skupina";
  plnic.naplneniPolozekSection = "naplneniPolozek_P0135_skupina";
  if (!plnic.nactiZIniFile() || !plnic.UpravPredpisNaplneniPolozek()) {
    TVysledekPruchodu v;
    v.Duvod = "V souboru " + plnic.cestaNaIniFile + " není v pořádku připojení na tabulku. ";
    ui::Ui().ShowMessage(v.Duvod, ui::TMessageKind::Error);
    return v;
  }
  // Ukladani is not set here, unlike in the area load, so the default of TParametryPruchodu
  // applies.
  TParametryPruchodu p;
  p.Dokonceni = kDokonceniNacteni;
  p.Zdroj = TPripravaZdroje::Celek;
  p.Cil = TPripravaCile::Kratka;
  p.SBarvami = true;
  p.VMiste = true;
  p.Kdy = TKdyOperace::NaCili;
  p.PoPripraveCile = [](stores::vuz::TOvr98&, stores::vuz::TOvr98&, forestunit::TLesniCelek&) {
    // The felling-volume questions of the methods 4, 5 and 6 are asked again at their first occasion.
    for (char kod : {'4', '5', '6'}) common::ForgetAnswerForAll(std::string("model.KubikyTezby") + kod);
  };
  p.Operace = [&](model::TOddeleni& o, forestunit::TLesniCelek&) {
    // These steps run before the search, so they are applied to the compartment whether or not the
    // table holds it.
    for (const char* op : {"SmazID_TOaID_TV", "nastavZdaMenitPlochy", "Nuluj_P0135"})
      model::batch::SpustKrok(o, {model::batch::TPruchod::MapaTezeb, 0, "", op, model::batch::TDruhKroku::Vzdy, nullptr, nullptr});
    tTopolNacti hledani;
    // The flag is read for the call first and then overwritten with the opposite of the outcome: a
    // hit silences the question for the next compartment, a miss allows it again.
    PtatSeNaTabulkuTezeb() = !hledani.VyhledejP0135(o.GetODD(), PtatSeNaTabulkuTezeb());
    plnic.LOdd = &o;
    plnic.TabHodnot = &hledani.Q_P0135;
    plnic.cestaNaTabulku = hledani.AdresarTopolu;
    if (!plnic.JeVsechnoVPoradku()) {
      const std::string zprava =
          "V souboru " + plnic.cestaNaIniFile + " není v pořádku připojení na tabulku " + plnic.cestaNaTabulku;
      ui::Ui().ShowMessage(zprava, ui::TMessageKind::Error);
      throw stores::EPrikazPrerusen(zprava);
    }
    plnic.napln(TZpusobNaplneni::Konstantou, TKolikNacist::nacOddeleni, {}, {}, {});
    plnic.NaplnZCeleTabulky();
    plnic.TabHodnot = nullptr;
    plnic.LOdd = nullptr;
    // Has to stay behind both fillings, since the step works on the compartment as the table left
    // it.
    model::batch::SpustKrok(o, {model::batch::TPruchod::MapaTezeb, 0, "", "VlozPlochyZasahu_P0135",
                                model::batch::TDruhKroku::Vzdy, nullptr, nullptr});
  };
  return ProvedPruchod98(celek, p);
}

// The memo comes by reference, so its address is never null and the corrections are always part of
// this load.
TVysledekNacteniPloch NactiPlochySOpravami(forestunit::TLesniCelek& celek, std::vector<std::string>& memo) {
  return Nacti(celek, &memo);
}

}  // namespace dozizi::app
