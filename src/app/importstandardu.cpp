// importstandardu.cpp — the exchange-standard import drivers.
#include "app/importstandardu.h"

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

#include "common/species.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/importstandard.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/standardformat.h"
#include "forestunit/lesnicelek.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/zudwin.h"
#include "model/levels/urovne.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::exchange::TImportStandardPP_FST;
using forestunit::exchange::TPrenasecZeStandarduCiselnik;
using forestunit::exchange::TPrenasecZeStandarduData;

namespace {

using Data = TPrenasecZeStandarduData;

// The import stops: the text is shown and becomes the result's reason.
struct EImportZastaven {
  std::string Text;
};

// One data file of the folder: its reader, its importer, and the last compartment number met. What the
// file lacks or breaks off goes to the log window; the rows lost are counted.
struct TProud {
  std::unique_ptr<Data> Ctenar;
  TImportStandardPP_FST Imp;
  std::string Jmeno;
  std::int32_t Posledni = 0;
  int Vynechane = 0;   // rows of the file that could not be read

  TProud(const fs::path& adresar, const std::string& jmeno, forestunit::TLesniCelek& celek, const std::string& puvod)
      : Ctenar(std::make_unique<Data>(sys::FindNoCase(adresar / jmeno))), Jmeno(jmeno) {
    Imp.LesniCelek = &celek;
    Imp.SetOddelovac(Ctenar->GetOddelovacMeziNasobnymiHodnotami());
    Imp.SetJmenoTextFile(jmeno);
    Imp.SetPUVOD_DAT_PP(puvod);
    if (!Ctenar->Otevren())
      ui::Ui().Log("Soubor \"" + Jmeno + "\" ve složce \"" + adresar.string() + "\" není: nenačte se z něj nic.");
    else if (Ctenar->VelikostSouboru() == 0)
      ui::Ui().Log("Soubor \"" + Jmeno + "\" je prázdný (0 bajtů): nenačte se z něj nic.");
  }

  bool Ma() const { return !Ctenar->Konec(); }
  // The compartment number of the current row (32000 past the last row).
  std::int32_t Odd() const { return FOdd; }

  // Reads the next row. A compartment number lower than the one before stops the import: the files
  // are written in ascending order, and a row out of it would save a compartment a second time.
  void Dalsi() {
    Ctenar->NactiRadek();
    FOdd = 32000;
    if (Ctenar->RadekUtnut()) {
      ++Vynechane;
      ui::Ui().Log("Soubor \"" + Jmeno + "\", řádek " + std::to_string(Ctenar->GetCisloNactenehoRadku()) +
                   ": soubor končí uprostřed řádku, řádek je vynechán.");
    }
    if (Ctenar->Konec()) return;
    HlasNezname();
    // The number is converted as the importer's key pass converts it, so that the merge and the
    // compartment the row goes into never disagree; a number that is not one stops the import.
    const forestunit::exchange::TMistoHodnoty misto{Jmeno, Ctenar->GetCisloNactenehoRadku(), "ODD"};
    FOdd = forestunit::exchange::PrevodInt(Ctenar->GetStringPodleHodnotyVListu(Data::kSlotODD), misto);
    const std::int32_t odd = FOdd;
    if (odd < Posledni)
      throw EImportZastaven{"Soubor \"" + Jmeno + "\" není seřazen podle oddělení: řádek " +
                            std::to_string(Ctenar->GetCisloNactenehoRadku()) + " má oddělení " +
                            std::to_string(odd) + " po oddělení " + std::to_string(Posledni) + "."};
    Posledni = odd;
  }

  std::string Hodnota(int slot) const { return Ctenar->GetStringPodleHodnotyVListu(slot); }

 private:
  // A species code that the species list does not know is imported as it is; the user is told at its
  // first row.
  void HlasNezname() {
    const std::string dr = common::Trimmed(Hodnota(Data::kSlotDR_ZKR));
    if (dr.empty() || !common::NormalizujZkratkuDreviny(dr).empty() || !FNezname.insert(dr).second) return;
    ui::Ui().Log("Soubor \"" + Jmeno + "\", řádek " + std::to_string(Ctenar->GetCisloNactenehoRadku()) +
                 ": dřevina \"" + dr + "\" není v číselníku dřevin, načte se, jak je zapsána.");
  }

  std::int32_t FOdd = 32000;
  std::set<std::string> FNezname;   // unknown species codes told already
};

std::string Hodnoty(const TProud& p, std::initializer_list<int> sloty) {
  std::string s;
  for (int slot : sloty) {
    if (!s.empty()) s += ",";
    s += p.Hodnota(slot);
  }
  return s;
}

std::string RadekPP(const TProud& p) {
  return "\"" + Hodnoty(p, {Data::kSlotODD, Data::kSlotDIL, Data::kSlotPOR, Data::kSlotPSK, Data::kSlotETAZ,
                            Data::kSlotDR_ZKR}) + "\"";
}
std::string RadekBZL(const TProud& p) {
  return "\"" + Hodnoty(p, {Data::kSlotODD, Data::kSlotDIL, Data::kSlotPOR}) + ",Bezlesi \"" +
         p.Hodnota(Data::kSlotBZL) + "\"";
}
std::string RadekJP(const TProud& p) {
  return "\"" + Hodnoty(p, {Data::kSlotODD, Data::kSlotDIL, Data::kSlotPOR}) + ",JINY \"" +
         p.Hodnota(Data::kSlotJP) + "\"";
}

// Runs the rows of one stream while they belong to the unit's current compartment (the first row
// always: it makes its compartment current). Each row: the key pass, then the value pass.
void NactiOddeleniZProudu(forestunit::TLesniCelek& celek, TProud& p, const char* nastavuju, const char* nacitam,
                          std::string (*radek)(const TProud&)) {
  model::TLHC& lhc = *celek.GetLHC();
  bool prvni = true;
  while (p.Ma()) {
    if (!prvni) {
      model::TOddeleni* o = lhc.GetOddeleni();
      if (o == nullptr || p.Odd() != o->GetODD()) break;
    }
    prvni = false;
    // The user's Stop (clicked while a status text let the window's events run, or pressed in a
    // row's message box) ends the import before the next row.
    if (ui::StopRequested()) throw EImportZastaven{"Import byl zastaven."};
    // What the row reports is logged with its file and row.
    const ui::TRowPlace misto(p.Jmeno, p.Ctenar->GetCisloNactenehoRadku());
    celek.ZobrazStav(nastavuju + radek(p));
    p.Imp.SetInput(p.Ctenar.get());
    p.Imp.SetNastavuj(true);
    p.Imp.DoIt();
    celek.ZobrazStav(nacitam + radek(p));
    p.Imp.SetNastavuj(false);
    p.Imp.DoIt();
    p.Dalsi();
  }
}

// True when the gate of a stream is open: the current compartment, if it is not saved yet, is the
// stream's compartment.
bool BranaOtevrena(forestunit::TLesniCelek& celek, const TProud& p) {
  model::TOddeleni* o = celek.GetLHC()->GetOddeleni();
  if (o == nullptr || o->GetUlozeno()) return true;
  return o->GetODD() == p.Odd();
}

// True when the folder gave the list.
bool NactiSeznam(const fs::path& soubor, model::TLesniMnozina* sada) {
  if (sada == nullptr) return false;
  std::error_code ec;
  if (!fs::is_regular_file(soubor, ec)) return false;
  // A list given by the folder replaces what the set held (a second import in one run included).
  sada->FreeAll();
  forestunit::exchange::NactiMnozinuZCiselnikuStandardu(soubor, *sada);
  return true;
}

// The code-list file of the folder whose name line is `jmeno` (the forest managers are "OLH" in
// Cis_054.FST of the older editions and in Cis_056.FST of edition 2000, where Cis_054.FST is the MZD
// list); empty when none is.
fs::path SeznamDleJmena(const fs::path& adresar, const std::string& jmeno) {
  std::error_code ec;
  std::vector<fs::path> kandidati;
  for (fs::directory_iterator it(adresar, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.size() == 11 && sys::SameTextAscii(n.substr(0, 4), "cis_") && sys::SameTextAscii(n.substr(7), ".fst"))
      kandidati.push_back(it->path());
  }
  std::sort(kandidati.begin(), kandidati.end());
  for (const fs::path& p : kandidati) {
    TPrenasecZeStandarduCiselnik c(p);
    if (c.Platny() && c.GetJmenoCiselniku() == jmeno) return p;
  }
  return {};
}

// Loads the lists the folder gives; answers which they are, so that only those are written.
stores::TCiselnikyZapisu NactiCiselniky(const fs::path& adresar, model::TCiselRovez& c) {
  auto soubor = [&](const char* jmeno) { return sys::FindNoCase(adresar / jmeno); };
  stores::TCiselnikyZapisu dane;
  dane.HospodarskeSoubory = NactiSeznam(soubor("Cis_051.FST"), c.GetcisHsMN());
  const bool ur1 = NactiSeznam(soubor("Cis_052.FST"), c.GetOrgUr1MN());
  const bool ur2 = NactiSeznam(soubor("Cis_053.FST"), c.GetOrgUr2MN());
  dane.OrgUrovne = ur1 || ur2;
  const fs::path olh = SeznamDleJmena(adresar, "OLH");
  dane.LesniHospodari = !olh.empty() && NactiSeznam(olh, c.GetOLHMN());
  dane.Katastry = NactiSeznam(soubor("Cis_055.FST"), c.GetKatastryMN());
  // The soil-improving species (Cis_054.FST of edition 2000), a row per line as the folder gives it.
  const fs::path mzd = SeznamDleJmena(adresar, "MZD");
  dane.MeliorDreviny = !mzd.empty() && NactiSeznam(mzd, c.GetMZDHospSoubMN());
  const fs::path maj = soubor("Maj.FST");
  std::error_code ec;
  dane.Majetky = c.GetmajetkyMN() != nullptr && fs::is_regular_file(maj, ec);
  if (dane.Majetky) {
    c.GetmajetkyMN()->FreeAll();
    forestunit::exchange::NactiMajetkyZeStandardu(maj, *c.GetmajetkyMN());
  }
  return dane;
}

// What becomes of a compartment whose number the destination holds already: asked once per import; a
// question closed without an answer stops the import.
enum class TDrzene { Nahradit, Preskocit, Zastavit };

TDrzene ZeptejSeNaDrzene(std::int32_t odd, const std::string& umisteni) {
  const std::optional<std::string> stisknuto = ui::Ui().AskChoice(
      "Cílová data \"" + umisteni + "\" už obsahují oddělení " + std::to_string(odd) +
          ".\nCo udělat s odděleními, která cílová data už obsahují? Volba platí pro celý import.",
      {{"ButNahradit", "Nahradit uložená oddělení"},
       {"ButPreskocit", "Ponechat uložená, tato přeskočit"},
       {"ButZastavit", "Zastavit import (nic se nezapíše)"}},
      "Oddělení už existuje");
  if (stisknuto == "ButNahradit") return TDrzene::Nahradit;
  if (stisknuto == "ButPreskocit") return TDrzene::Preskocit;
  return TDrzene::Zastavit;
}

// The end text: "hotovo", and what was replaced, skipped and left out.
std::string KoncovyText(const TVysledekImportu& v) {
  std::string text = "hotovo";
  if (v.NahrazenaOddeleni > 0) text += "\nNahrazená oddělení: " + std::to_string(v.NahrazenaOddeleni) + ".";
  if (v.PreskocenaOddeleni > 0)
    text += "\nPřeskočená oddělení: " + std::to_string(v.PreskocenaOddeleni) + " (cílová data je už obsahovala).";
  if (v.VynechaneRadky > 0)
    text += "\nVynechané řádky: " + std::to_string(v.VynechaneRadky) + " (podrobnosti v okně Hlášení).";
  return text;
}

}  // namespace

TVysledekImportu PrenesZeStandarduDoZdroje(TEdiceImportu edice, forestunit::TLesniCelek& celek,
                                           stores::TZdrojDat& cil, const std::string& adresarText) {
  TVysledekImportu v;
  std::string adresar = adresarText;
  if (adresar == kVyberSiSam) adresar = forestunit::exchange::VyberAdresarStandardu();
  if (adresar == forestunit::exchange::kNicSeNevybralo) {
    v.Duvod = "Nebyl vybrán žádný adresář.";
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

  try {
    // The destination's own lists first, so that the unit holds them; only the lists the folder gives
    // replace them and are written.
    cil.NactiCiselniky(lhc);
    const stores::TCiselnikyZapisu dane = NactiCiselniky(slozka, ciselRovez);
    if (edice == TEdiceImportu::Standard98 && !cil.SmazVse(true)) {
      // The user kept the destination's data: the compartments are written on top of them.
    }
    cil.UlozCiselniky(lhc, dane);

    const std::string puvodOstatni = edice97 ? "IS 97" : "IS 98";
    TProud pp(slozka, "PP.FST", celek, edice97 ? "IS 97" : "");
    TProud bzl(slozka, "BZL.FST", celek, puvodOstatni);
    TProud jp(slozka, "JP.FST", celek, puvodOstatni);
    pp.Dalsi();
    bzl.Dalsi();
    jp.Dalsi();
    if (!edice97) {
      TProud hlavicka(slozka, "LHC.FST", celek, "IS 98");
      hlavicka.Dalsi();
      if (hlavicka.Ma()) hlavicka.Imp.ImportujRadek(*hlavicka.Ctenar);
      hlavicka.Imp.OhlasVady();
      v.VynechaneRadky += hlavicka.Vynechane;
    }

    bool prvni = true;
    std::optional<TDrzene> drzene;   // the answer for compartments the destination holds
    while (pp.Ma() || bzl.Ma() || jp.Ma()) {
      if (ui::StopRequested()) throw EImportZastaven{"Import byl zastaven."};
      if (pp.Ma() && (!bzl.Ma() || bzl.Odd() >= pp.Odd()) && (!jp.Ma() || jp.Odd() >= pp.Odd())) {
        celek.ZobrazStav("Z IS HÚL načítám oddělení " + std::to_string(pp.Odd()));
        NactiOddeleniZProudu(celek, pp, "Z IS HÚL nastavuju PP ", "Z IS HÚL načítám PP ", RadekPP);
      }
      if (bzl.Ma() && (!pp.Ma() || bzl.Odd() < pp.Odd()) && (!jp.Ma() || jp.Odd() >= bzl.Odd()) &&
          BranaOtevrena(celek, bzl))
        NactiOddeleniZProudu(celek, bzl, "Z IS HÚL nastavuju BZL", "Z IS HÚL načítám BZL", RadekBZL);
      if (jp.Ma() && (!pp.Ma() || jp.Odd() < pp.Odd()) && (!bzl.Ma() || jp.Odd() < bzl.Odd()) &&
          BranaOtevrena(celek, jp))
        NactiOddeleniZProudu(celek, jp, "Z IS HÚL nastavuju JINY POZ ", "Z IS HÚL načítám JINY POZ ", RadekJP);

      model::TOddeleni* o = lhc.GetOddeleni();
      if (o == nullptr || o->GetUlozeno()) continue;
      if (prvni) {
        cil.UlozHlavicku(lhc);
        prvni = false;
      }
      // A compartment is never in the destination twice: one the destination holds is replaced or
      // skipped as the user says once for the whole import, or the import stops with nothing written.
      const std::string cislo = std::to_string(o->GetODD());
      const bool drzeno = cil.MaOddeleni(cislo);
      if (drzeno) {
        if (!drzene) drzene = ZeptejSeNaDrzene(o->GetODD(), cil.Umisteni());
        if (*drzene == TDrzene::Zastavit)
          throw EImportZastaven{"Import byl zastaven: cílová data už obsahují oddělení " + cislo + "."};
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
      cil.PridejOddeleni(*o);
      o->SetUlozeno(true);
      ++v.UlozenaOddeleni;
      celek.ZobrazStav(ulozeno + cislo);
    }
    for (TProud* p : {&pp, &bzl, &jp}) {
      p->Imp.OhlasVady();
      v.VynechaneRadky += p->Vynechane;
    }
  } catch (const EImportZastaven& e) {
    cil.Rollback();
    v.UlozenaOddeleni = v.NahrazenaOddeleni = v.PreskocenaOddeleni = 0;
    v.Duvod = e.Text;
    ui::Ui().Log(e.Text);
    ui::Ui().ShowMessage(e.Text, ui::TMessageKind::Warning);
    return v;
  } catch (const std::exception& e) {
    cil.Rollback();
    v.UlozenaOddeleni = v.NahrazenaOddeleni = v.PreskocenaOddeleni = 0;
    v.Duvod = e.what();
    ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
    return v;
  }

  if (v.UlozenaOddeleni == 0 && v.PreskocenaOddeleni == 0) {
    // Nothing to import: not even the code lists or an emptied destination are kept.
    cil.Rollback();
    v.Duvod = "Adresář ISHÚL \"" + adresar + "\" neobsahuje žádná data.";
  } else {
    cil.Commit();
    v.Uspech = true;
  }
  ui::Ui().Log("Ze složky \"" + slozka.string() + "\" uloženo oddělení: " + std::to_string(v.UlozenaOddeleni) +
               (v.Uspech ? "." : ". " + v.Duvod));
  ui::Ui().ShowMessage(KoncovyText(v));
  return v;
}

}  // namespace dozizi::app
