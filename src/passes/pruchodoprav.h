// pruchodoprav.h — the repair pass over a VUZ 98 store and its options: the program-wide repair flags, the
// boxes of the dialog "Typy úprav" (TFSpOpravy, whose window is in app/ui/) and the pipeline of chosen
// repairs run on every compartment.
//
// The steps, their flags, captions and progress texts are the batch frame's step table
// (model/batch/ramec.h); the dialog, the pass and the tests all read it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "passes/ramecpruchodu.h"
#include "model/batch/ramec.h"

namespace dozizi::db {
class TDataSet;
}

namespace dozizi::app {

// The repair flags, 0..85, and the stocking cut's flag after them: all off when the program starts,
// never reset by the program; the dialog and the passes share them.
struct TPriznakyOprav {
  std::array<bool, model::batch::kPocetPriznakuOprav + 1> Priznak{};
  bool operator[](int i) const { return i >= 0 && i < static_cast<int>(Priznak.size()) && Priznak[i]; }
};
TPriznakyOprav& PriznakyOprav();

inline constexpr int kPriznakORP = 31;        // "Doplň pouze ORP"
inline constexpr int kPriznakKUaORP = 30;     // "Doplň 6-ti míst. KÚ a ORP"
inline constexpr int kPriznak2001KU3q = 33;   // "Změň 9 míst KU dle 2001 KU3q "

inline constexpr const char* kVypinamORP =
    "Tato úprava provádí i doplňování ORP. Vypínám proto samostatnou úpravu \"Doplň pouze ORP\" ";
inline constexpr const char* kVypinamKUaORP =
    "Předpokládám, že požadujete pouze doplňování ORP. Vypínám proto samostatnou úpravu \"Doplň 6-ti míst. KU a "
    "ORP\" ";
inline constexpr const char* kNelzeOtevrit2001 =
    "Nelze otevřít tabulku 2001ku3q852.DB. Nebude změněno 9 míst KU dle 2001 KU3q.";

// The options behind the dialog "Typy úprav": one box per flag (in the order of the steps, caption of
// its first step) and the box "Ukládat odkorněná data", which switches the VUZ 98 writer's storing of
// debarked volumes. A box shows the real state of its flag when the dialog opens, a click stores it at
// once, and closing the dialog by any way stores every box again.
class TFSpOpravy {
 public:
  struct TPolicko {
    int Priznak;           // kUlozOdkor for "Ukládat odkorněná data"
    std::string Caption;
    bool Checked = false;
  };
  static constexpr int kUlozOdkor = -2;

  std::string Caption = "Typy úprav";
  std::vector<TPolicko> Policka;
  bool vysledek = false;

  TFSpOpravy();
  void FormShow();
  // A click that leaves the box ticked or unticked; the mutual exclusion of "Doplň pouze ORP" and
  // "Doplň 6-ti míst. KÚ a ORP" is told through the message box.
  void Klikni(int priznak, bool zaskrtnuto);
  void FormClose();
  void ButOKClick();
  void ButStornoClick();
  TPolicko* Policko(int priznak);
};

// The repair pass ("Z taxu2000 do Taxu2000  (vyčištění a provedení úprav)") in the frame of
// ProvedPruchod98, in place when the user picks the source folder.
TVysledekPruchodu ProvedOpravy(forestunit::TLesniCelek& celek);

// Runs the chosen repair steps (in the given order) on one compartment: progress texts, the pass's own
// steps and the operations of the step table. Tables the steps need are given by the pass.
struct TTabulkyOprav {
  db::TDataSet* Tb2001KU3q = nullptr;
  db::TDataSet* Tb9_6Win = nullptr;
  db::TDataSet* TbKU = nullptr;
  db::TDataSet* TbObce = nullptr;
  std::vector<std::string>* Memo = nullptr;   // the tally lines of the area load
};
void ProvedKrokyOprav(model::TOddeleni& o, forestunit::TLesniCelek& celek, const std::vector<model::batch::TKrok>& kroky,
                      const TTabulkyOprav& tabulky);

}  // namespace dozizi::app
