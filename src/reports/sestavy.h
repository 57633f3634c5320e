// sestavy.h — what the spreadsheet reports share: their result, the frame that turns a failure into a
// message, and the reading of model values as the reports write them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dozizi::framework {
class TElement;
}
namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::reports {

// What a report operation did: Hotovo when every workbook it makes was saved; the workbooks saved, in
// order; the failure shown to the user (empty when none) and whether the user stopped it.
struct TVysledekSestavy {
  bool Hotovo = false;
  bool Zastaveno = false;
  std::vector<std::filesystem::path> Soubory;
  std::string Chyba;
};

// Runs one report: a failure is shown through the seam as "Sestava <nazev> nebyla dokončena: <why>"
// and returned; a stop request ends it quietly (Zastaveno). The current workbook is closed afterwards.
TVysledekSestavy SpustSestavu(const std::string& nazev, const std::function<void(TVysledekSestavy&)>& beh);

// Throws ui::EPrikazPrerusen when the user asked to stop.
void KontrolaZastaveni();

// Model values by property name.
std::string Hodnota(framework::TElement& prvek, const std::string& vlastnost);
long CeleCislo(framework::TElement& prvek, const std::string& vlastnost);
double Realne(framework::TElement& prvek, const std::string& vlastnost);
// Elements of a set of the model, in set order.
std::vector<framework::TElement*> Prvky(framework::TElement* mnozina);

// An area as the reports write it: fixed-point with 2 decimals and at most 6 significant digits, with
// the program's decimal separator.
std::string PlochaText(double plocha);

}  // namespace dozizi::reports
