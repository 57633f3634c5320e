// excelole.cpp — the current workbook and the routines on its worksheet "List1".
#include "reports/excelole.h"

#include <cmath>
#include <memory>
#include <system_error>
#include <vector>

#include "model/levels/urovne.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "rowview/prezcele.h"

namespace dozizi::reports {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<sheet::TSesit>& sesit() {
  static std::unique_ptr<sheet::TSesit> s;
  return s;
}

sheet::TSesit& list() {
  if (!sesit()) throw sheet::ESesit("Není otevřen žádný sešit.");
  return *sesit();
}

void over(long radek, long sloupec) {
  if (radek < 1 || sloupec < 1)
    throw sheet::ESesit("Buňka na řádku " + std::to_string(radek) + " a ve sloupci " + std::to_string(sloupec) +
                        " neexistuje.");
}

// Where the defined names a report addresses were found in the current workbook. A report writes line
// after line below one name and inserts its lines above another, so that a name is asked for once and
// then followed: a row inserted above row r leaves every name above r where it is, and the name the row
// was inserted at moves down by one when the workbook showed at the first such insert that it does (a
// name pointing into another sheet, or without a sheet, stays where it is). Deleting rows, and another
// workbook, forget all places.
struct TMistoJmena {
  std::string Jmeno;
  long Radek = 0;
  long Sloupec = 0;
  bool JdeSVlozenim = false;   // a row inserted at its own row moved it down by one
};

std::vector<TMistoJmena>& mistaJmen() {
  static std::vector<TMistoJmena> m;
  return m;
}

void zapomenMistaJmen() { mistaJmen().clear(); }

// The place of a name, looked up in the workbook when not known. Throws when the workbook lacks it.
TMistoJmena& mistoJmena(const std::string& jmeno) {
  for (TMistoJmena& m : mistaJmen())
    if (m.Jmeno == jmeno) return m;
  TMistoJmena m;
  m.Jmeno = jmeno;
  if (!list().PoziceJmena(jmeno, m.Radek, m.Sloupec)) throw sheet::ESesit("Sešit nemá pojmenovanou buňku " + jmeno + ".");
  return mistaJmen().emplace_back(std::move(m));
}

void poziceJmena(const std::string& jmeno, long& radek, long& sloupec) {
  const TMistoJmena& m = mistoJmena(jmeno);
  radek = m.Radek;
  sloupec = m.Sloupec;
}

}  // namespace

namespace {
fs::path gSlozkaSablon;   // empty: <program folder>/sablony
}  // namespace

void NastavSlozkuSablon(const fs::path& slozka) { gSlozkaSablon = slozka; }

fs::path CestaSablony(const std::string& jmeno) {
  const fs::path slozka = gSlozkaSablon.empty() ? sys::ProgramFolder() / "sablony" : gSlozkaSablon;
  return sys::FindNoCase(slozka / (jmeno + ".xltx"));
}

fs::path CestaVypoctu(const std::string& zdroj, const std::string& jmeno) {
  return sys::NativePath(zdroj) / "vypocty" / (jmeno + ".xlsx");
}

bool jePrirazen() { return sesit() != nullptr; }
sheet::TSesit* AktualniSesit() { return sesit().get(); }

void otevriSablonu(const fs::path& soubor, bool viditelne) {
  (void)viditelne;
  zapomenMistaJmen();
  sesit() = sheet::TSesit::Otevri(soubor);
}

void otevriSoubor(const fs::path& soubor) {
  zapomenMistaJmen();
  sesit() = sheet::TSesit::Otevri(soubor);
}

void zavriVsechnySesity() {
  zapomenMistaJmen();
  sesit().reset();
}

void ulozJako(const fs::path& cesta) {
  std::error_code ec;
  if (cesta.has_parent_path()) fs::create_directories(cesta.parent_path(), ec);
  list().Uloz(cesta);
}

bool ulozDoVypoctu(const std::string& zdroj, const std::string& jmeno) {
  const fs::path cesta = CestaVypoctu(zdroj, jmeno);
  try {
    ulozJako(cesta);
    return true;
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("Nepodařilo se uložení do souboru \"" + cesta.string() + "\"", ui::TMessageKind::Error);
    return false;
  }
}

void vyplnPojmenovaneBunky(model::TLHC* lhc, framework::TElement* uznanePorosty) {
  rowview::TLHCPrezCele pohled;
  pohled.LHCpc = lhc;
  pohled.UznanePorostyMNpc = uznanePorosty;
  sheet::TSesit& s = list();
  const int n = s.PocetJmen();
  for (int i = 1; i <= n; ++i) {
    const std::string jmeno = s.Jmeno(i);
    const std::size_t dvojite = jmeno.find("__");
    const std::string vlastnost = dvojite == std::string::npos ? jmeno : jmeno.substr(0, dvojite);
    if (vlastnost.empty()) continue;
    try {
      if (!pohled.HasPropertyByName(vlastnost)) continue;
      zapisDoJmena(jmeno, pohled.GetPropertyStringByName(vlastnost));
    } catch (const std::exception& e) {
      // One cell that cannot be filled leaves the others to be filled; the log says which.
      ui::Ui().Log("Buňku " + jmeno + " nelze vyplnit: " + e.what());
    }
  }
}

void zapisDoJmena(const std::string& jmeno, const std::string& text) { zapisTextOdJmena(jmeno, 0, 0, text); }

void zapisTextOdJmena(const std::string& jmeno, long radek, long sloupec, const std::string& text) {
  long r = 0;
  long c = 0;
  poziceJmena(jmeno, r, c);
  zapisText(r + radek, c + sloupec, text);
}

namespace {

// A number as its cell shows it: arithmetic noise (a value within 1e-9 of zero, such as an area left by
// a subtraction) is 0, and a value is rounded to the decimals of the cell's number format, so that a
// report holds the areas it shows.
double CisloBunky(long radek, long sloupec, double cislo) {
  if (std::fabs(cislo) < 1e-9) return 0;
  const int mista = list().DesetinnaMista(radek, sloupec);
  if (mista < 0 || mista > 15 || !std::isfinite(cislo)) return cislo;
  const double nasobek = std::pow(10.0, mista);
  const double zaokrouhleno = std::round(cislo * nasobek) / nasobek;
  return zaokrouhleno == 0 ? 0.0 : zaokrouhleno;   // never a negative zero
}

}  // namespace

void zapisCisloOdJmena(const std::string& jmeno, long radek, long sloupec, double cislo) {
  long r = 0;
  long c = 0;
  poziceJmena(jmeno, r, c);
  over(r + radek, c + sloupec);
  list().ZapisCislo(r + radek, c + sloupec, CisloBunky(r + radek, c + sloupec, cislo));
}

void vlozRadekNaJmeno(const std::string& jmeno) {
  const TMistoJmena puvodni = mistoJmena(jmeno);
  const long r = puvodni.Radek;
  try {
    list().VlozRadek(r);
  } catch (...) {
    zapomenMistaJmen();
    throw;
  }
  // Names above the new row stay; the others are asked for again, but the name inserted at, once it has
  // shown that it moves down with the row.
  std::vector<TMistoJmena>& mista = mistaJmen();
  std::erase_if(mista, [r](const TMistoJmena& m) { return m.Radek >= r; });
  if (puvodni.JdeSVlozenim) {
    mista.push_back({puvodni.Jmeno, r + 1, puvodni.Sloupec, true});
    return;
  }
  TMistoJmena& m = mistoJmena(jmeno);
  m.JdeSVlozenim = m.Radek == r + 1 && m.Sloupec == puvodni.Sloupec;
}

void zapisText(long radek, long sloupec, const std::string& text) {
  over(radek, sloupec);
  list().ZapisText(radek, sloupec, text);
}

void zapisCislo(long radek, long sloupec, bool vynechatNulu, double cislo) {
  if (vynechatNulu && std::fabs(cislo) < 0.00001) return;
  over(radek, sloupec);
  list().ZapisCislo(radek, sloupec, CisloBunky(radek, sloupec, cislo));
}

void zapisVzorec(long radek, long sloupec, const std::string& text) {
  over(radek, sloupec);
  list().ZapisVzorecR1C1(radek, sloupec, text);
}

void zapisVzorecCislo(long radek, long sloupec, double cislo) {
  over(radek, sloupec);
  list().ZapisCislo(radek, sloupec, CisloBunky(radek, sloupec, cislo));
}

void nastavPismo(long radek, long sloupec, long prvni, long delka, const std::string& pismo, double velikost,
                 const std::string& rezPisma) {
  over(radek, sloupec);
  list().NastavPismo(radek, sloupec, prvni, delka, pismo, velikost, rezPisma);
}

void podtrhniOdJmena(const std::string& jmeno, long radek, long sloupec, int vaha, long pocet) {
  long r = 0;
  long c = 0;
  poziceJmena(jmeno, r, c);
  podtrhni(r + radek, c + sloupec, vaha, pocet);
}

void podtrhni(long radek, long sloupec, int vaha, long pocet) {
  for (long k = 0; k < pocet; ++k) {
    over(radek, sloupec + k);
    list().SpodniOkraj(radek, sloupec + k, vaha);
  }
}

void smazRadkyListu(long prvni, long posledni, long& pocitadlo) {
  pocitadlo -= posledni - prvni + 1;
  over(prvni, 1);
  zapomenMistaJmen();
  list().SmazRadky(prvni, posledni);
}

void slucBunkyListu(long radek1, long sloupec1, long radek2, long sloupec2) {
  over(radek1, sloupec1);
  over(radek2, sloupec2);
  list().SlucBunky({radek1, sloupec1, radek2, sloupec2});
}

void kopirujVExceluZem(long srow1, long scol1, long srow2, long scol2, long drow, long dcol) {
  if (srow1 < 1 || scol1 < 1 || srow2 < srow1 || scol2 < scol1 || drow < 1 || dcol < 1) {
    ui::Ui().ShowMessage("  srow1=" + std::to_string(srow1) + "  scol1=" + std::to_string(scol1) + "  srow2=" +
                             std::to_string(srow2) + "  scol2=" + std::to_string(scol2) + "  drow=" +
                             std::to_string(drow) + "  dcol=" + std::to_string(dcol),
                         ui::TMessageKind::Error);
    return;
  }
  list().KopirujOblast({srow1, scol1, srow2, scol2}, drow, dcol);
}

void kopirujRadek(long zdroj, long cil) { kopirujVExceluZem(zdroj, 1, zdroj, 40, cil, 1); }

void pridejZalomeniStranky(long radek, long sloupec) {
  over(radek, sloupec);
  list().PridejZalomeni(radek);
}

double vyskaRadku(long prvni, long posledni) {
  double v = 0;
  for (long r = prvni; r <= posledni; ++r) v += list().VyskaRadku(r);
  return v;
}

void kopirujRadkyNa(long prvni, long posledni, long cil, bool kopirovat, double& vyska) {
  vyska += vyskaRadku(prvni, posledni);
  if (kopirovat) kopirujRadky(prvni, posledni, cil);
}

void kopirujRadky(long prvni, long posledni, long cil) {
  over(prvni, 1);
  over(cil, 1);
  list().KopirujRadky(prvni, posledni, cil);
}

}  // namespace dozizi::reports
