// sestavy.cpp — the shared frame of the report operations.
#include "reports/sestavy.h"

#include <algorithm>

#include "common/texthelpers.h"
#include "framework/entity.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "reports/excelole.h"

namespace dozizi::reports {

// The body fills the result by reference, so files it recorded before throwing stay in the answer.
// Hotovo is set only after beh returns normally.
TVysledekSestavy SpustSestavu(const std::string& nazev, const std::function<void(TVysledekSestavy&)>& beh) {
  TVysledekSestavy vysledek;
  try {
    beh(vysledek);
    vysledek.Hotovo = true;
  } catch (const ui::EPrikazPrerusen& e) {
    // A stop keeps its text in Chyba but opens no message; its handler stands ahead of the general
    // one, which shows what it catches as an error.
    vysledek.Zastaveno = true;
    vysledek.Chyba = e.what();
  } catch (const std::exception& e) {
    vysledek.Chyba = e.what();
    ui::Ui().ShowMessage("Sestava " + nazev + " nebyla dokončena: " + vysledek.Chyba, ui::TMessageKind::Error);
  }
  zavriVsechnySesity();
  return vysledek;
}

void KontrolaZastaveni() {
  if (ui::StopRequested()) throw ui::EPrikazPrerusen("Sestava byla zastavena.");
}

std::string Hodnota(framework::TElement& prvek, const std::string& vlastnost) {
  return prvek.GetPropertyStringByName(vlastnost);
}

long CeleCislo(framework::TElement& prvek, const std::string& vlastnost) {
  return prvek.GetPropertyLongIntByName(vlastnost);
}

// Read as text, with a comma turned into a dot before the conversion: "12,5" is parsed as "12.5".
double Realne(framework::TElement& prvek, const std::string& vlastnost) {
  return common::NaReal(common::CarkaNaTecku(prvek.GetPropertyStringByName(vlastnost)));
}

// Null, or an element that is not a TEntity, gives an empty vector. Null entries are skipped, so a
// position here may differ from the index in the set.
std::vector<framework::TElement*> Prvky(framework::TElement* mnozina) {
  std::vector<framework::TElement*> out;
  auto* m = dynamic_cast<framework::TEntity*>(mnozina);
  if (m == nullptr) return out;
  const int n = m->GetCount();
  for (int i = 0; i < n; ++i)
    if (framework::TElement* e = m->Get(i)) out.push_back(e);
  return out;
}

std::string PlochaText(double plocha) {
  std::string s = common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, 6, 2, plocha);
  std::replace(s.begin(), s.end(), '.', sys::DecimalSeparator());
  return s;
}

}  // namespace dozizi::reports
