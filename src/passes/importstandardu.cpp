// importstandardu.cpp — the exchange-standard import drivers.
#include "passes/importstandardu.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/textychyb.h"
#include "common/species.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/importstandard.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/standardformat.h"
#include "forestunit/exchange/zdrojstandardu.h"
#include "forestunit/lesnicelek.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/zudwin.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "model/znameciselniky.h"
#include "passes/prevodyzdroju.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/zdroj98.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::exchange::TImportStandardPP_FST;
using forestunit::exchange::TPrenasecZeStandarduCiselnik;
using forestunit::exchange::TPrenasecZeStandarduData;

namespace {

using Data = TPrenasecZeStandarduData;

constexpr const char* kNebylVybranAdresar = "Nebyl vybrán žádný adresář.";

// The import stops: the text is shown and becomes the result's reason.
struct EImportZastaven {
  std::string Text;
};

// True when the folder gave the list (`soubor` is not empty).
bool NactiSeznam(const fs::path& soubor, model::TLesniMnozina* sada) {
  if (sada == nullptr || soubor.empty()) return false;
  // A list given by the folder replaces what the set held (a second import in one run included).
  sada->FreeAll();
  forestunit::exchange::NactiMnozinuZCiselnikuStandardu(soubor, *sada);
  return true;
}

// Loads the lists the folder gives; answers which they are, so that only those are written.
stores::TCiselnikyZapisu NactiCiselniky(const fs::path& adresar, model::TCiselRovez& c) {
  auto soubor = [&](const char* jmeno) { return forestunit::exchange::SouborSlozkyStandardu(adresar, jmeno); };
  stores::TCiselnikyZapisu dane;
  dane.HospodarskeSoubory = NactiSeznam(soubor("Cis_051.FST"), c.GetcisHsMN());
  const bool ur1 = NactiSeznam(soubor("Cis_052.FST"), c.GetOrgUr1MN());
  const bool ur2 = NactiSeznam(soubor("Cis_053.FST"), c.GetOrgUr2MN());
  dane.OrgUrovne = ur1 || ur2;
  dane.LesniHospodari = NactiSeznam(forestunit::exchange::SouborCiselnikuDleJmena(adresar, "OLH"), c.GetOLHMN());
  dane.Katastry = NactiSeznam(soubor("Cis_055.FST"), c.GetKatastryMN());
  // The soil-improving species (Cis_054.FST of edition 2000), a row per line as the folder gives it.
  dane.MeliorDreviny =
      NactiSeznam(forestunit::exchange::SouborCiselnikuDleJmena(adresar, "MZD"), c.GetMZDHospSoubMN());
  const fs::path maj = soubor("Maj.FST");
  dane.Majetky = c.GetmajetkyMN() != nullptr && !maj.empty();
  if (dane.Majetky) {
    c.GetmajetkyMN()->FreeAll();
    forestunit::exchange::NactiMajetkyZeStandardu(maj, *c.GetmajetkyMN());
  }
  return dane;
}

// What becomes of a compartment whose number the destination holds already: asked once per import; a
// question closed without an answer stops the import. Return keeps the stored compartments, so that
// nothing is overwritten unless the user says so.
enum class TDrzene { Nahradit, Preskocit, Zastavit };

TDrzene ZeptejSeNaDrzene(const std::string& oddeleni, const std::string& umisteni) {
  const ui::TQuestionKind druh(kOtazkaDrzenaOddeleni);
  const std::optional<std::string> stisknuto = ui::Ui().AskChoice(
      "Cílová data \"" + umisteni + "\" už obsahují oddělení " + oddeleni +
          ".\nCo udělat s odděleními, která cílová data už obsahují? Volba platí pro celý import.",
      {{"ButNahradit", "Nahradit uložená oddělení"},
       {"ButPreskocit", "Ponechat uložená, tato přeskočit", true},
       {"ButZastavit", "Zastavit import (nic se nezapíše)"}},
      "Oddělení už existuje");
  if (stisknuto == "ButNahradit") return TDrzene::Nahradit;
  if (stisknuto == "ButPreskocit") return TDrzene::Preskocit;
  return TDrzene::Zastavit;
}

// The folder's compartments that the destination holds, "3, 5", in the order of their numbers; `drzene`,
// the one met (empty before the import meets one), alone when none is found. A folder whose list of
// compartments cannot be read (a row whose number is no number, which the import itself reports where
// it meets it) gives the numbers of its other rows.
std::string DrzenaOddeleni(forestunit::exchange::TZdrojStandardu& zdroj, stores::TZdrojDat& cil,
                           const std::string& drzene) {
  std::vector<std::string> cisla;
  try {
    cisla = zdroj.SeznamCiselOddeleni();
  } catch (const forestunit::exchange::EChybaPrevoduStandardu&) {
    cisla = zdroj.CislaCitelnychOddeleni();
  }
  std::string seznam;
  for (const std::string& cislo : cisla)
    if (cil.MaOddeleni(cislo)) seznam += (seznam.empty() ? "" : ", ") + cislo;
  return seznam.empty() ? drzene : seznam;
}

}  // namespace

std::string PoctyImportu(const TVysledekImportu& v) {
  std::string text;
  if (v.NahrazenaOddeleni > 0) text += "\nNahrazená oddělení: " + std::to_string(v.NahrazenaOddeleni) + ".";
  if (v.PreskocenaOddeleni > 0)
    text += "\nPřeskočená oddělení: " + std::to_string(v.PreskocenaOddeleni) + " (cílová data je už obsahovala).";
  if (v.VynechaneRadky > 0)
    text += "\nVynechané řádky: " + std::to_string(v.VynechaneRadky) + " (podrobnosti " + ui::Ui().WhereLogIs() + ").";
  for (const forestunit::exchange::TNectenySoubor& n : v.NecteneSoubory)
    if (n.Radku > 0)
      text += "\nNenačtené řádky " + n.Jmeno + ": " + std::to_string(n.Radku) + " (podrobnosti " +
              ui::Ui().WhereLogIs() + ").";
  for (const std::string& radek : stores::vuz::RadkyNezapsanychVuz(v.Nezapsane))
    text += "\n" + radek + " (podrobnosti " + ui::Ui().WhereLogIs() + ").";
  if (v.ZastaveniPozde) text += std::string("\n") + kZastaveniPozde;
  return text;
}

namespace {

// The end text: "hotovo", what was replaced, skipped and left out, and the values read other than given.
std::string KoncovyText(const TVysledekImportu& v) {
  const std::string hodnoty = ui::VetaOhlasenychHodnot();
  return "hotovo" + PoctyImportu(v) + (hodnoty.empty() ? "" : "\n" + hodnoty);
}

// An import stopped half-way: the destination is rolled back and the user told why. A stop the user
// chose (Stop, closing the window, "Zastavit") is told by the board's end text in the status line, with
// no box to dismiss; a stop the folder forced (`box`) is told in a warning box too.
TVysledekImportu Zastaveno(stores::TZdrojDat& cil, TVysledekImportu v, const std::string& text, bool box) {
  cil.Rollback();
  v.UlozenaOddeleni = v.NahrazenaOddeleni = v.PreskocenaOddeleni = 0;
  v.Duvod = text;
  ui::Ui().Log(text);
  if (box) ui::Ui().ShowMessage(text, ui::TMessageKind::Warning);
  return v;
}

// A switch set for a scope and given its value back on every way out.
class TPrepinac {
 public:
  TPrepinac(bool& prepinac, bool hodnota) : FPrepinac(prepinac), FPuvodni(prepinac) { prepinac = hodnota; }
  ~TPrepinac() { FPrepinac = FPuvodni; }
  TPrepinac(const TPrepinac&) = delete;
  TPrepinac& operator=(const TPrepinac&) = delete;

 private:
  bool& FPrepinac;
  bool FPuvodni;
};

}  // namespace

std::optional<std::string> VyberAdresarImportu(std::string& duvod) {
  const std::string adresar = forestunit::exchange::VyberAdresarStandardu();
  if (adresar != forestunit::exchange::kNicSeNevybralo) return adresar;
  duvod = kNebylVybranAdresar;
  ui::Ui().ShowMessage(duvod);
  return std::nullopt;
}

TVysledekImportu PrenesZeStandarduDoZdroje(TEdiceImportu edice, forestunit::TLesniCelek& celek,
                                           stores::TZdrojDat& cil, const std::string& adresarText) {
  TVysledekImportu v;
  std::string adresar = adresarText;
  if (adresar == kVyberSiSam) {
    const std::optional<std::string> vybrany = VyberAdresarImportu(v.Duvod);
    if (!vybrany) return v;
    adresar = *vybrany;
  } else if (adresar == forestunit::exchange::kNicSeNevybralo) {
    v.Duvod = kNebylVybranAdresar;
    ui::Ui().ShowMessage(v.Duvod);
    return v;
  }
  const fs::path slozka = sys::NativePath(adresar);
  std::error_code ec;
  if (adresar.empty() || !fs::is_directory(slozka, ec)) {
    v.Duvod = "Adresář ISHÚL \"" + adresar + "\" neexistuje.";
    ui::Ui().ShowMessage(v.Duvod);
    return v;
  }

  model::TLHC& lhc = *celek.GetLHC();
  model::TCiselRovez& ciselRovez = *celek.CiselRovez();
  const bool edice97 = edice == TEdiceImportu::Standard97;
  const char* ulozeno = edice == TEdiceImportu::Standard2000 ? "Do ZUR oddeleni " : "Ulozeno oddeleni ";
  // An edition-2000 folder holds its volumes under bark. A VUZ 98 store says so on each species and
  // proposal row (STAV_ZPRAC): the unit takes the volumes with bark while the folder is read, and the
  // store keeps them under bark, as the folder gave them, with the remainder that gives the volumes
  // with bark back to every reader of the store.
  const bool podKurou =
      edice == TEdiceImportu::Standard2000 && dynamic_cast<stores::vuz::TZdrojVUZ98*>(&cil) != nullptr;

  try {
    // The folder as one export left it, until every file is read: no export swaps its files meanwhile,
    // and a swap a killed one left is settled first (or the folder refused).
    const forestunit::exchange::TCteniSlozkyStandardu cteni(slozka);
    // A damaged data file is refused before anything is asked or written.
    v.VynechaneRadky =
        forestunit::exchange::OverSouboryStandardu(slozka, edice97 ? forestunit::exchange::TRadaStandardu::Standard98
                                                                   : forestunit::exchange::TRadaStandardu::Standard99);
    v.NecteneSoubory = forestunit::exchange::OhlasNecteneSoubory(slozka);
    // Data the user kept at the emptying question, or compartments the destination holds, are appended
    // to: the destination's header stays, its compartments stay under it and a number it holds is found.
    // The questions come before anything is read from the destination or written into it, so that the
    // destination is let go of while the user answers them (ZeptejSeBezDrzeni).
    const bool pripojeni =
        edice == TEdiceImportu::Standard98 ? !cil.SmazVse(true) : PripojujeSeKOddelenim(cil);

    // The folder's compartments, merged from its three data files; the header from LHC.FST.
    forestunit::exchange::TZdrojStandardu zdroj(
        slozka.string(), edice97 ? forestunit::exchange::TRadaStandardu::Standard98
                                 : forestunit::exchange::TRadaStandardu::Standard99,
        [&celek](const std::string& text) { celek.ZobrazStav(text); });
    std::optional<TDrzene> drzene;   // the answer for compartments the destination holds
    std::string drzenaOddeleni;      // which they are
    if (pripojeni) {
      // Asked once for every compartment of the folder the destination holds, before anything is
      // written.
      drzenaOddeleni = DrzenaOddeleni(zdroj, cil, {});
      if (!drzenaOddeleni.empty())
        cil.ZeptejSeBezDrzeni([&] {
          drzene = ZeptejSeNaDrzene(drzenaOddeleni, cil.Umisteni());
          return drzene != TDrzene::Zastavit;
        });
      if (drzene == TDrzene::Zastavit)
        throw EImportZastaven{"Import byl zastaven: cílová data už obsahují oddělení " + drzenaOddeleni + "."};
    }

    // The destination's own lists first, so that the unit holds them; only the lists the folder gives
    // replace them and are written.
    cil.NactiCiselniky(lhc);
    stores::TCiselnikyZapisu dane = NactiCiselniky(slozka, ciselRovez);
    // The folder's codes are added to the destination's lists; only an import that replaces the
    // destination's data gives a code both hold the folder's contents (when no other store shares the
    // lists).
    dane.PrednostZapisovanych = !pripojeni;
    cil.UlozCiselniky(lhc, dane);

    zdroj.NaZacatekOddeleni();
    zdroj.NactiHlavicku(lhc);

    bool prvni = !pripojeni;
    for (;;) {
      if (ui::StopRequested()) throw EImportZastaven{"Import byl zastaven."};
      bool dalsi = false;
      {
        bool& odkorneno = model::NastaveniModelu().OdkorneneObjemy;
        const TPrepinac objemy(odkorneno, podKurou || odkorneno);
        dalsi = zdroj.NactiDalsiOddeleni(lhc);
      }
      if (!dalsi) break;
      model::TOddeleni* o = lhc.GetOddeleni();
      if (o == nullptr) continue;
      if (prvni) {
        cil.UlozHlavicku(lhc);
        prvni = false;
      }
      // A compartment is never in the destination twice: one the destination holds is replaced or
      // skipped as the user says once for the whole import, or the import stops with nothing written.
      const std::string cislo = std::to_string(o->GetODD());
      const bool drzeno = cil.MaOddeleni(cislo);
      if (drzeno) {
        // The question and a stop name every compartment of the folder the destination holds.
        if (!drzene) {
          drzenaOddeleni = DrzenaOddeleni(zdroj, cil, cislo);
          cil.ZeptejSeBezDrzeni([&] {
            drzene = ZeptejSeNaDrzene(drzenaOddeleni, cil.Umisteni());
            return drzene != TDrzene::Zastavit;
          });
        }
        if (*drzene == TDrzene::Zastavit)
          throw EImportZastaven{"Import byl zastaven: cílová data už obsahují oddělení " + drzenaOddeleni + "."};
        if (*drzene == TDrzene::Preskocit) {
          o->SetUlozeno(true);
          ++v.PreskocenaOddeleni;
          celek.ZobrazStav("Přeskočeno oddělení " + cislo);
          continue;
        }
      }
      celek.ZobrazStav("Z IS HÚL načítám pred vypoctenim Tab Zasob ");
      o->VypoctiVsechnyTabulkoveZasoby();
      celek.ZobrazStav("Z IS HÚL načítám pred ulozenim typ ulozeni=" + std::string(edice97 ? "97" : "98"));
      if (drzeno) {
        cil.SmazOddeleniDleCisla(cislo);
        ++v.NahrazenaOddeleni;
      }
      // The fellings a VUZ store has no place for (those of storeys without species, which it writes by
      // species rows, and every selection felling) and the storeys' values it has none for are named
      // and counted, never dropped unsaid.
      stores::vuz::OhlasNezapsaneVuz(*o, v.Nezapsane);
      {
        // The writer asks for the code lists row by row: each owner of the compartment finds them once.
        const model::TZnameCiselniky ciselniky;
        bool& odkorneno = model::NastaveniModelu().OdkorneneObjemy;
        bool& ukladatOdkornena = stores::vuz::NastaveniOvr98().UkladatOdkornenaData;
        const TPrepinac objemy(odkorneno, !podKurou && odkorneno);
        const TPrepinac doSkladu(ukladatOdkornena, podKurou || ukladatOdkornena);
        cil.PridejOddeleni(*o);
      }
      o->SetUlozeno(true);
      ++v.UlozenaOddeleni;
      celek.ZobrazStav(ulozeno + cislo);
    }
    zdroj.OhlasVady();
    // Until the commit starts a Stop ends the import with nothing written: a click still waiting in the
    // window (the last compartment was written since the last refresh) is run first.
    if (ui::StopBeforeFinishing()) throw EImportZastaven{"Import byl zastaven."};
  } catch (const forestunit::exchange::EZastavenoStandardu&) {
    return Zastaveno(cil, v, "Import byl zastaven.", false);
  } catch (const forestunit::exchange::EPoradiStandardu& e) {
    return Zastaveno(cil, v, e.what(), true);
  } catch (const forestunit::exchange::ESouborStandarduPoskozen& e) {
    return Zastaveno(cil, v, e.what(), true);
  } catch (const EImportZastaven& e) {
    return Zastaveno(cil, v, e.Text, false);
  } catch (const ui::EPrikazPrerusen& e) {
    return Zastaveno(cil, v, e.what(), false);   // a wait for another program's lock ended, a question refused
  } catch (const std::exception& e) {
    cil.Rollback();
    v.UlozenaOddeleni = v.NahrazenaOddeleni = v.PreskocenaOddeleni = 0;
    v.Duvod = common::OhlasChybu(e);
    return v;
  }

  std::optional<ui::TFinishingPhase> dokonceni;   // lives until the end text is shown
  if (v.UlozenaOddeleni == 0 && v.PreskocenaOddeleni == 0) {
    // Nothing to import: not even the code lists or an emptied destination are kept.
    cil.Rollback();
    v.Duvod = "Adresář ISHÚL \"" + adresar + "\" neobsahuje žádná data.";
    ui::Ui().ShowMessage(v.Duvod, ui::TMessageKind::Warning);
  } else {
    // From here on a Stop can only be told that it comes too late. The phase lasts until the end box.
    dokonceni.emplace(kImportSeDokoncuje, kZastaveniPozde);
    cil.Commit();
    v.Uspech = true;
  }
  ui::Ui().Log("Ze složky \"" + slozka.string() + "\" uloženo oddělení: " + std::to_string(v.UlozenaOddeleni) +
               (v.Uspech ? "." : ". " + v.Duvod));
  // An import that did not run through ends with the board's text of it, never with its own end box.
  if (v.Uspech) {
    // A Stop clicked at any moment while the finishing text stood is told: every click still waiting
    // (the refreshes between are few) runs now, just before the end text is written.
    ui::Ui().ProcessPendingEvents();
    v.ZastaveniPozde = ui::TakeLateStop();
    ui::Ui().ShowMessage(KoncovyText(v));
  }
  return v;
}

}  // namespace dozizi::app
