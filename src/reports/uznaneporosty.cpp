// uznaneporosty.cpp — the approved-stand filters and forms.
#include "reports/uznaneporosty.h"

#include <vector>

#include "common/texthelpers.h"
#include "framework/entity.h"
#include "framework/propaccess.h"
#include "model/levels/urovne.h"
#include "platform/sys/text.h"
#include "reports/excelole.h"
#include "stats/uznaneporosty.h"
#include "stores/store.h"
#include "stores/vuz/zdroj97.h"

namespace dozizi::reports {

namespace {

using framework::TElement;

// One column of a form. The offset is added to the column of Zacatek, so a negative one lands to
// its left (-1 in posudek10), and an offset missing from a list, such as 2 in posudek, is a column
// the row writing leaves alone. The property is read from the row by name, so a renamed property
// must be renamed here too.
struct TSloupec {
  long Posun;   // from the column of the cell named Zacatek
  const char* Vlastnost;
};

// The template name also names the report run and the saved workbook, so two forms of one list
// must not share it.
struct TFormular {
  const char* Sablona;
  const char* Konec;   // the name of the end cell
  std::vector<TSloupec> Sloupce;
};

// UznPor23 and UznPor25 both copy this list, so a change here alters both forms. It has to stay
// above kForm2014, because namespace-level objects of one source are initialised in the order of
// their definition.
const std::vector<TSloupec> kUznPor23 = {{0, "poradoveCisloPorostu"}, {1, "Drevina"},   {2, "oblastProvenience"},
                                         {3, "vyskovePasmo"},         {4, "PuvodPorostu"}, {5, "vek"},
                                         {6, "Oddeleni"},             {7, "Dilec"},      {8, "Porost"},
                                         {9, "PorostniSkupina"},      {10, "Zakm"},      {11, "Zast"},
                                         {12, "PlochaSkupiny"},       {13, "PlochaDreviny"}, {14, "FenotypTrida"},
                                         {15, "Poznamka"}};

// The forms are made in the order listed, and the first one also loads the header data that the
// later ones reuse.
const std::vector<TFormular> kForm2014 = {
    {"UznPor23", "konec", kUznPor23},
    {"UznPor25", "konec", kUznPor23},
    {"UznPor27b", "konec",
     {{0, "poradoveCisloPorostu"}, {1, "oblastProvenience"}, {2, "vyskovePasmo"}, {3, "Oddeleni"}, {4, "Dilec"},
      {5, "Porost"}, {6, "PorostniSkupina"}}},
};

const std::vector<TFormular> kForm2004 = {
    {"posudek", "konec",
     {{0, "Drevina"}, {1, "StareOznaceniPorSkupiny"}, {3, "poradoveCisloPorostu"}, {4, "NoveOznaceniPorSkupiny"},
      {5, "oblastProvenience"}, {6, "vyskovePasmo"}, {7, "PopisBonVekZakmZast"}, {8, "PlochaSkupiny"},
      {9, "PlochaDreviny"}, {10, "FenotypTrida"}, {11, "PuvodPorostu"}, {12, "OchranLhuta"}, {13, "NavrhOmezMytTez"},
      {14, "Poznamka"}}},
    {"uznani_identif", "Konec",
     {{0, "oblastProvenience"}, {1, "vyskovePasmo"}, {2, "PuvodPorostu"}, {3, "vek"}, {5, "NoveOznaceniPorSkupiny"},
      {6, "PlochaSkupiny"}, {7, "PlochaDreviny"}, {8, "FenotypTrida"}}},
    {"uznani_selekt", "Konec",
     {{0, "EvidCisloUznaneJednotky"}, {1, "poradoveCisloPorostu"}, {2, "NoveOznaceniPorSkupiny"},
      {3, "oblastProvenience"}, {4, "vyskovePasmo"}, {5, "PopisBonVekZakmZast"}, {6, "PlochaSkupiny"},
      {7, "PlochaDreviny"}, {8, "FenotypTrida"}, {9, "PuvodPorostu"}, {10, "OchranLhuta"}, {11, "NavrhOmezMytTez"},
      {12, "Poznamka"}}},
    {"posudek_vilmut", "konec",
     {{0, "Drevina"}, {1, "StareOznaceniPorSkupiny"}, {3, "poradoveCisloPorostu"}, {4, "NoveOznaceniPorSkupiny"},
      {5, "oblastProvenience"}, {6, "vyskovePasmo"}, {7, "bonita"}, {8, "vek"}, {9, "Zakm"}, {10, "PopisZast"},
      {11, "PlochaSkupiny"}, {12, "PlochaDreviny"}, {13, "FenotypTrida"}, {14, "PuvodPorostu"}, {15, "OchranLhuta"},
      {16, "NavrhOmezMytTez"}, {17, "Poznamka"}}},
};

// Here the designation of the stand group is split over four columns (Oddeleni, Dilec, Porost,
// PorostniSkupina), where kForm2004 writes one joined text.
const std::vector<TFormular> kForm2010 = {
    {"posudek10", "konec",
     {{-1, "poradoveCisloPorostu"}, {0, "Drevina"}, {1, "StareOznaceniPorSkupiny"}, {2, "Oddeleni"}, {3, "Dilec"},
      {4, "Porost"}, {5, "PorostniSkupina"}, {7, "oblastProvenience"}, {8, "vyskovePasmo"}, {9, "bonita"}, {10, "vek"},
      {11, "Zakm"}, {12, "Zast"}, {13, "PlochaSkupiny"}, {14, "PlochaDreviny"}, {15, "FenotypTrida"},
      {16, "PuvodPorostu"}, {17, "Poznamka"}, {18, "OchranLhuta"}, {19, "NavrhOmezMytTez"}}},
    {"uznani_identif10", "Konec",
     {{-1, "Drevina"}, {0, "oblastProvenience"}, {1, "vyskovePasmo"}, {2, "PuvodPorostu"}, {3, "vek"}, {5, "Oddeleni"},
      {6, "Dilec"}, {7, "Porost"}, {8, "PorostniSkupina"}, {10, "PlochaSkupiny"}, {11, "PlochaDreviny"},
      {12, "FenotypTrida"}}},
};

// A value as the forms write it: integers in decimal, reals with 2 decimals, texts as they are.
std::string hodnotaRadku(TElement& radek, const std::string& vlastnost) {
  // The kind has to be known before reading, since a real needs its fixed two decimals. A name
  // without an index skips the check and goes to the plain text read.
  const int i = framework::GetPropIndex(&radek, vlastnost);
  if (i >= 0 && framework::GetPropKindByIndex(&radek, i) == framework::TTypeKind::tkFloat)
    return PlochaText(Realne(radek, vlastnost));
  return radek.GetPropertyStringByName(vlastnost);
}

// Gives 0 for a set that does not publish Kraj, the same value VyberKrajZUznPor takes as no
// narrowing.
std::int32_t krajSady(framework::TEntity& sada) {
  return sada.HasPropertyByName("Kraj") ? sada.GetPropertyIntByName("Kraj") : 0;
}

// Frees, from the last row to the first, the rows for which `pryc` holds.
void vyrad(framework::TEntity& sada, const std::function<bool(TElement&)>& pryc) {
  // Counting down keeps the indexes still to be visited valid: when row 3 of 0 to 4 is freed, only
  // row 4, already tested, can move, and row 2 is next. An empty slot is left in place.
  for (int i = sada.GetCount() - 1; i >= 0; --i)
    if (TElement* e = sada.Get(i); e != nullptr && pryc(*e)) sada.FreeElementIndex(i);
}

// Decides whether the header is read from a VUZ 97 source; for other sources both values act
// alike.
enum class TNacteniHlavicky { VzdyKromeVuz97, Vzdy };

// The common run behind the three public reports. Each form is its own SpustSestavu call, whose
// result is merged into the total: files are appended, the first error text is kept, and Hotovo
// stays true only if every form finished. A form that fails without a stop does not prevent the
// next ones; a stop ends the loop.
TVysledekSestavy vystup(model::TLHC& lhc, stores::TZdrojDat& zdroj, const std::string& zdrojNazev,
                        framework::TEntity& sada, const std::vector<TFormular>& formulare, TNacteniHlavicky hlavicka,
                        bool zapisKraj) {
  TVysledekSestavy celkem;
  celkem.Hotovo = true;
  // Captured by reference, so it carries over between forms: only the first run closes the open
  // workbooks and loads the header and a compartment.
  bool zacatek = true;
  for (const TFormular& f : formulare) {
    const TVysledekSestavy v = SpustSestavu(f.Sablona, [&](TVysledekSestavy& vysledek) {
      if (zacatek) {
        zacatek = false;
        zavriVsechnySesity();
        otevriSablonu(CestaSablony(f.Sablona), true);
        ulozDoVypoctu(zdrojNazev, "zzz");
        // The header and the first compartment give the named cells their values.
        const bool vuz97 = dynamic_cast<stores::vuz::TZdrojVUZ97*>(&zdroj) != nullptr;
        if (hlavicka == TNacteniHlavicky::Vzdy || !vuz97) zdroj.NactiHlavicku(lhc);
        // One compartment is enough, as it only supplies values for the named cells; the list rows
        // come from the set.
        zdroj.NaZacatekOddeleni();
        zdroj.NactiDalsiOddeleni(lhc);
      } else {
        otevriSoubor(CestaSablony(f.Sablona));
        ulozDoVypoctu(zdrojNazev, "zzz");
      }
      const int n = sada.GetCount();
      // Counted from 1 because i is also the row offset from Zacatek: the set's element 0 goes to
      // offset 1, just below the named cell.
      for (int i = 1; i <= n; ++i) {
        TElement* radek = sada.Get(i - 1);
        // A row is inserted before each write, which pushes the end cell down, so a list of any
        // length fits between the two named cells.
        vlozRadekNaJmeno(f.Konec);
        // Tested only after the insertion: an empty slot leaves a blank row, and the offsets of
        // the following rows still match their inserted rows.
        if (radek == nullptr) continue;
        for (const TSloupec& s : f.Sloupce)
          zapisTextOdJmena("Zacatek", i, s.Posun, hodnotaRadku(*radek, s.Vlastnost));
        KontrolaZastaveni();
      }
      vyplnPojmenovaneBunky(&lhc, &sada);
      // Offsets 0 and 0 address the named cell itself.
      if (zapisKraj) zapisTextOdJmena("kraj", 0, 0, std::to_string(krajSady(sada)));
      const std::filesystem::path cesta = CestaVypoctu(zdrojNazev, f.Sablona);
      ulozJako(cesta);
      // Recorded after the save, so a form that throws earlier adds no file to the result.
      vysledek.Soubory.push_back(cesta);
    });
    celkem.Soubory.insert(celkem.Soubory.end(), v.Soubory.begin(), v.Soubory.end());
    if (!v.Chyba.empty() && celkem.Chyba.empty()) celkem.Chyba = v.Chyba;
    celkem.Hotovo = celkem.Hotovo && v.Hotovo;
    if (v.Zastaveno) {
      celkem.Zastaveno = true;
      break;
    }
  }
  // Reached after a stop as well, so the compartment loaded for the header does not stay in the
  // model.
  lhc.GetOddeleniMN()->FreeAll();
  return celkem;
}

}  // namespace

// The region is stored in the set even when it is 0, because the forms later print it from there
// through krajSady. The narrowing is lasting: rows freed for one region are not brought back by a
// later call with another.
void VyberKrajZUznPor(stats::TUznanePorostyMN& uznanePorosty, std::int32_t kraj) {
  if (uznanePorosty.HasPropertyByName("Kraj")) uznanePorosty.SetPropertyIntByName("Kraj", kraj);
  if (kraj == 0) return;
  vyrad(uznanePorosty, [kraj](TElement& e) { return e.GetPropertyIntByName("Kraj") != kraj; });
}

void VyberDrevinuZUznPor(stats::TUznanePorostyMN& uznanePorosty, const std::string& drevina) {
  // Both sides of the comparison get the same treatment, so " sm " finds rows holding "SM". An
  // entry of blanks alone becomes empty and keeps all rows.
  const std::string hledana = sys::Upper(common::BezMezer(drevina));
  if (hledana.empty() || hledana == "*") return;
  vyrad(uznanePorosty, [&hledana](TElement& e) {
    return sys::Upper(common::BezMezer(e.GetPropertyStringByName("Drevina"))) != hledana;
  });
}

// Leaves out the header read for a VUZ 97 source and writes the region into the cell kraj.
TVysledekSestavy VystupDoExceluProUznanePorosty_29_2004sbPlZn2014(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                                  const std::string& zdrojNazev,
                                                                  stats::TUznanePorostyMN& uznanePorosty) {
  return vystup(lhc, zdroj, zdrojNazev, uznanePorosty, kForm2014, TNacteniHlavicky::VzdyKromeVuz97, true);
}

TVysledekSestavy VystupDoExceluProUznanePorosty_29_2004sb(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                          const std::string& zdrojNazev,
                                                          stats::TUznanePorostyMN& uznanePorosty) {
  return vystup(lhc, zdroj, zdrojNazev, uznanePorosty, kForm2004, TNacteniHlavicky::Vzdy, true);
}

// Unlike the two reports above, this one passes false for the region, so the separate write into
// the cell kraj is skipped.
TVysledekSestavy VystupDoExceluProUznanePorosty_44_2010sb(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                          const std::string& zdrojNazev,
                                                          stats::TUznanePorostyMN& uznanePorosty) {
  return vystup(lhc, zdroj, zdrojNazev, uznanePorosty, kForm2010, TNacteniHlavicky::Vzdy, false);
}

}  // namespace dozizi::reports
