// pruchodyvyberu.h — the passes that copy only a chosen part of a VUZ 98 store into the destination or
// change values by a condition: the criteria selection with its dialog TS_UrOkr, the selections by
// government-regulation class and by species with the class dialog TFSPTirbekVyb, the fixed selection
// "Výběr pro Zolmeku", the split into one store per forest district, and the conditional edit with its
// dialog TFSP_PodmUpr.
//
// The dialogs are plain classes; their windows (app/ui/) only show them. The criteria are one table that
// the dialog and the pass share: the dialog's inputs are the table's rows, and the texts reach the
// model's selection (model/batch/vybery.h) as typed, which prepares and runs them in the table's order.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "passes/ramecpruchodu.h"
#include "model/batch/vybery.h"

namespace dozizi::db {
class TDataSet;
}

namespace dozizi::app {

// --- the criteria of TS_UrOkr

enum class TPripravaKriteria { JakNapsano, BezMezer, Cislo };
enum class TKdyAktivni {
  NeniHvezda,    // the text without blanks is neither "*" nor empty
  Vzdy,          // the filter always runs ("*" keeps everything)
  Zaskrtnuto     // the check box is ticked
};

struct TKriteriumDialogu {
  int Poradi;                   // the order in which the filters run
  const char* Ovladac;          // the control's name
  const char* Popisek;          // its label (the column header for the protection columns)
  TPripravaKriteria Priprava;
  TKdyAktivni Aktivni;
  const char* Filtr;            // the compartment's keep-only filter
  std::string model::batch::TKriteriaVyberu::*Text;   // nil for the check box
  std::vector<const char*> Polozky;                   // a combo box's items; empty for an edit field
};

// Every input of the dialog, in the order of the filters: 24 texts and the check box last.
const std::vector<TKriteriumDialogu>& KriteriaDialogu();
inline constexpr int kPocetTextuKriterii = 24;

// The criteria dialog ("Výběr porostů podle kritérií"): every text starts as "*".
class TS_UrOkr {
 public:
  TS_UrOkr();

  std::string Caption = "Výběr porostů podle kritérií";
  std::string Poznamka = "Pokud nechceš podle hodnoty vybírat ponech *";
  std::string OKBtn = "Vybrat";
  std::string CancelBtn = "Opustit";
  std::vector<std::string> Texty;   // one per text row of KriteriaDialogu(), in its order
  bool ChVybiratEVL_PO_Zvlst55_56 = false;
  bool vybrano = false;

  // The text of a control by its name; std::out_of_range for a name the dialog does not have.
  std::string& Text(const std::string& ovladac);

  void FormShow() { vybrano = false; }
  void OKBtnClick() { vybrano = true; }
  void CancelBtnClick() { vybrano = false; }

  // The texts as typed, for the pass.
  model::batch::TKriteriaVyberu Kriteria() const;
};

// The class dialog: four radio buttons, the first one selected; closing it always answers, as its one
// button does. Its caption says which selection asks (the classes of the government regulation, or
// the species after PrepisNaDreviny).
class TFSPTirbekVyb {
 public:
  TFSPTirbekVyb();
  std::string Caption = "Výběr dle vlád. nařízení MZD: zvolte třídu";
  std::vector<std::string> Polozky;   // "RadioGroup1"
  int ItemIndex = 0;
  // The captions of the species selection in place of the classes.
  void PrepisNaDreviny();
  // The choice as the pass takes it: 1 to 4.
  int Volba() const { return ItemIndex >= 1 && ItemIndex <= 3 ? ItemIndex + 1 : 1; }
};

// --- the selections; each refuses a destination that is the source folder and saves only compartments
// that still have a subcompartment.

// The criteria selection ("Výběry"). tbKURevir is needed only for a district criterion. A criterion its
// filter cannot read ends the pass before anything is opened.
TVysledekPruchodu ProvedVyberyKriterii(forestunit::TLesniCelek& celek, const model::batch::TKriteriaVyberu& k,
                                       db::TDataSet* tbKURevir);
// The selection by government-regulation class 1 to 4 ("Výběry dle vlád.naříz. MZD").
TVysledekPruchodu ProvedVyberDleVladNariz(forestunit::TLesniCelek& celek, int trida);
// The selection by species ("Výběry dle dřevin"): 1 and 2 by the share of conifers, 3 conifers only,
// 4 broadleaves only.
TVysledekPruchodu ProvedVyberDleDrevin(forestunit::TLesniCelek& celek, int volba);
// The fixed selection ("Výběr pro Zolmeku").
TVysledekPruchodu ProvedVyberProZolmeku(forestunit::TLesniCelek& celek);

// --- the split by district ("Rozeber po revírech")

// The folder name of a district's store: "rev_" and the district with every character that a folder
// name cannot safely hold (separators, control characters, ":*?\"<>|") replaced by "_"; being one name
// that starts with "rev_", it always lies beside the source.
std::string JmenoSkladuReviru(const std::string& revir);

struct TVysledekRozeberu {
  bool Uspech = false;
  std::string Duvod;
  std::vector<std::string> Reviry;                  // the districts, in the order first met
  std::vector<std::filesystem::path> Sklady;       // their stores, in the same order
  std::vector<std::string> Prejmenovane;            // districts whose folder name had to change
};

// One store per district beside the source folder, each with only the stands of its district. The first
// pass asks for the source; the others read the same folder without asking. The suite ini's DATA and
// MANAGER come back as they were however the split ends.
TVysledekRozeberu RozeberPoRevirech(forestunit::TLesniCelek& celek);

// --- the conditional edit

struct TTextyPodminky {
  std::string Podminka;      // EdPodm
  std::string Vlastnost;     // EdProperty
  std::string Hodnota;       // EdHodnot
  std::string Nahrazovany;   // EdNahrazovany
  std::string CimNahradit;   // EdCimNahradit
};

enum class TDruhUpravy { Nahrazeni, Podminka, Odmitnuto };

struct TPosouzeniPodminky {
  TDruhUpravy Druh = TDruhUpravy::Odmitnuto;
  std::string Text;   // the end text of a refusal
};

inline constexpr const char* kPodminkyNeprobehly = "Doplnění podmínek neproběhlo.";
inline constexpr const char* kNahrazeniSRameckem =
    "Doplnění podmínek neproběhlo. Pokud vyplníte políčko \"Nahrazovnaný text\" nesmí být vyplněno nic z rámečku "
    "\"Úprava podle podmímek\" .";
inline constexpr const char* kNevyplnenyUdaje = "Doplnění podmínek neproběhlo. Nebyly vyplněny všechny údaje.";
inline constexpr const char* kNahrazovanyJenMezery =
    "Doplnění podmínek neproběhlo. Nahrazovaný text je jen z mezer; mezery nahrazovat nelze.";
inline constexpr const char* kPodminkyUkonceny = "Z taxu98 do taxu98 podle podminek ukončeno.";

// Judges the five texts once, for the board and the pass alike: a text to replace with anything but
// blanks replaces text (refused when the condition frame is filled too); a text to replace of blanks only
// is refused; otherwise condition, property and value must be all filled or all empty.
TPosouzeniPodminky PosudTextyPodminky(const TTextyPodminky& t);

// The condition dialog ("Úpravy podle podmínky").
class TFSP_PodmUpr {
 public:
  std::string Caption = "Úpravy podle podmínky";
  TTextyPodminky Texty;
  bool provest = false;
  void FormShow() { provest = false; }
  void ButOKClick() { provest = true; }
  void ButStorClick() {}
};

// --- showing the dialogs

// Where the board's commands show the three dialogs: the Qt window installs one routine per dialog. A
// routine shows its dialog modally and answers when it is closed; the dialog object holds the answer.
struct TZobrazeniDialoguVyberu {
  std::function<void(TS_UrOkr&)> S_UrOkr;
  std::function<void(TFSPTirbekVyb&)> TirbekVyb;
  std::function<void(TFSP_PodmUpr&)> PodmUpr;
};
TZobrazeniDialoguVyberu& ZobrazeniDialoguVyberu();

// The criteria as typed, or nullopt when the dialog was left ("Opustit", closed) or none is installed.
std::optional<model::batch::TKriteriaVyberu> ZeptejSeNaKriteria();
// The class (or, with `dreviny`, the species choice) 1 to 4: closing the dialog always answers, and
// without an installed dialog the answer is the first item.
int ZeptejSeNaTridu(bool dreviny);
// The five texts, or nullopt when the dialog was not confirmed or none is installed. The texts come as
// typed; PosudTextyPodminky judges them.
std::optional<TTextyPodminky> ZeptejSeNaPodminku();

// The conditional edit ("Z taxu2000 do Taxu2000 (úpravy podle podmínky)"), in place when the user picks
// the source folder. Texts that PosudTextyPodminky refuses end it before anything is opened.
TVysledekPruchodu ProvedUpravyPodlePodminky(forestunit::TLesniCelek& celek, const TTextyPodminky& t);

}  // namespace dozizi::app
