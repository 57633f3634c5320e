// otazkyzdroje.cpp — the data-source picker's questions (otazkyzdroje.h).
#include "common/otazkyzdroje.h"

#include "platform/ui/interaction.h"

namespace dozizi::common {

namespace {

// Read when a question is built, not when the picker is shown.
bool gNacitatZdroje = true;

ui::TSourceQuestion Otazka(const std::string& start, const std::string& titulek, const std::string& maska,
                           TUkazstGrmZdr zdroje) {
  // Fields not set here keep the defaults of TSourceQuestion; the callers add the buttons and the
  // file or multiple-selection flags afterwards.
  ui::TSourceQuestion q;
  q.Caption = titulek;
  q.Start = start;
  q.Mask = maska;
  q.RecentGrid = zdroje != TUkazstGrmZdr::neukazZdroje;
  // Apart from `zdroje`: neukazZdroje hides the grid but does not by itself stop the list from
  // being loaded. Only VyhledejSoubor ties the two together.
  q.LoadRecent = NacitatZdroje();
  return q;
}

}  // namespace

bool NacitatZdroje() { return gNacitatZdroje; }
void SetNacitatZdroje(bool b) { gNacitatZdroje = b; }

std::string VyberAdresarDat(bool novyAdresar, const std::string& start, const std::string& titulek,
                            TUkazstGrmZdr zdroje) {
  return VyhledejAdresar(novyAdresar, start, titulek, zdroje, false, "*.DB");
}

std::string VyhledejAdresar(bool novyAdresar, const std::string& start, const std::string& titulek,
                            TUkazstGrmZdr zdroje, bool alias, const std::string& maska) {
  ui::TSourceQuestion q = Otazka(start, titulek, maska, zdroje);
  q.AliasButton = alias;
  q.NewFolderButton = novyAdresar;
  return ui::Ui().ChooseSource(q);
}

std::string VyhledejSoubor(const std::string& start, const std::string& titulek, const std::string& maska,
                           TUkazstGrmZdr zdroje) {
  // Must come before Otazka, which copies the switch into the question.
  SetNacitatZdroje(zdroje == TUkazstGrmZdr::ukazZdroje);
  ui::TSourceQuestion q = Otazka(start, titulek, maska, zdroje);
  q.Soubor = true;
  // The question already holds its copy, so the switch goes back on before the picker opens, and
  // questions built while it is open load their lists as usual. It ends as true whatever it was
  // before the call.
  SetNacitatZdroje(true);
  return ui::Ui().ChooseSource(q);
}

std::string VyhledejAdresarBezTlacitek(const std::string& start, const std::string& titulek,
                                       const std::string& maska, TUkazstGrmZdr zdroje) {
  // Neither button flag is set, so both stay at the defaults of TSourceQuestion.
  return ui::Ui().ChooseSource(Otazka(start, titulek, maska, zdroje));
}

std::vector<std::string> VyhledejSoubory(const std::string& start, const std::string& titulek,
                                         const std::string& maska) {
  ui::TSourceQuestion q = Otazka(start, titulek, maska, TUkazstGrmZdr::ukazZdroje);
  q.Soubor = true;
  q.MultiSelect = true;
  return ui::Ui().ChooseSourceFiles(q);
}

}  // namespace dozizi::common
