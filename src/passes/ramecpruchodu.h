// ramecpruchodu.h — the pass over a VUZ 98 store: every compartment of a source store read, changed
// in memory and written into a destination store, one compartment at a time.
//
// ProvedPruchod98 is the one routine every pass of the board runs; a pass differs only in the
// parameters below. The source and the destination are two VUZ 98 data modules open side by side,
// "Ovr98A" with the databases "Bp_txP", "Bp_CisP", "Bp_KLMP" and "Ovr98B" with "Bp_txV", "Bp_CisV",
// "Bp_KLMV"; the forest unit is switched between them for every compartment without releasing either.
// The destination is a write session: nothing reaches it before the last compartment was saved, and
// a pass that fails or is stopped leaves it as it was.
//
// When the user names the source itself as the destination, a pass that offers it works in place: it
// writes into a new empty store beside the source ("<source>(n)") and then asks what becomes of the
// old data (TFDotNaZal). The new store gets every column of the source's tables that the program
// knows; the values of those the row routines do not read go over once every compartment is written,
// each row from the source row it was written from (a row the pass renamed keeps them, a row it
// removed takes them with it). A filled column the program does not know is named in a question
// ("Ne" its default) before anything is written, and "Ne" ends the pass with the source as it was.
// Another destination gets the values of the columns it shares with the source the same way, and a
// destination the pass starts in a folder without a store gets the source's columns. The folder moves of
// the answer are checked one by one; the old data are removed only once the converted data stand
// under the source's name, and a move that fails puts back what was moved.
//
// The suite ini's [DATABASE] DATA, DataNacist and MANAGER and the three switches of the data module go
// through one scope object: an aborted pass leaves them as they were before it, a pass that ran
// through keeps the folders the user chose (and DATA pointing at data that exist). A folder the ini
// cannot hold is told once and kept for the rest of the run; the in-place temporary folder is handed
// to its module directly and never written into the ini.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "passes/vysledekprikazu.h"

namespace dozizi::forestunit {
class TLesniCelek;
}
namespace dozizi::model {
class TOddeleni;
}
namespace dozizi::stores::vuz {
class TOvr98;
}
namespace dozizi::stores::vuz {
class TOvr98;
}

namespace dozizi::app {

// How the source is prepared after its module was created.
enum class TPripravaZdroje {
  Hlavicka,              // the unit header, and the unit's code-list holder bound to the source
  HlavickaSCiselniky,    // as Hlavicka, then the ZUD folder's model sets and the source's code lists
  HlavickaSHsZUD,        // as Hlavicka, then the ZUD folder's model sets when HsZUD.RUD is there
  Celek,                 // TLesniCelek::NactiSe_DB98, then the plot-number limits of the ZUD folder
};

// How the destination is prepared: emptied (with its question) and given the header; the full way
// also opens every table with the schema upgrade first.
enum class TPripravaCile { Plna, Kratka };

// Whether the operation runs while the source module is current or after the switch to the destination.
enum class TKdyOperace { NaCili, NaZdroji };

// Which compartments are saved: every one, only one that still has a subcompartment, or none (the
// operation writes into the destination itself, the unit's current module then).
enum class TUkladani { Vzdy, JenSDilcem, Nikdy };

struct TParametryPruchodu {
  TPripravaZdroje Zdroj = TPripravaZdroje::Hlavicka;
  TPripravaCile Cil = TPripravaCile::Plna;
  // VcetneBarev := VcetneBarvy1 before anything is read; otherwise the unit's setting holds.
  bool SBarvami = false;
  // The destination must have the 2011 layout (otherwise the pass stops before it is emptied).
  bool JenVuz2011 = false;
  // The in-place variant is offered when the destination is the source.
  bool VMiste = false;
  // The pass's own work on each compartment (none: a plain copy).
  std::function<void(model::TOddeleni&, forestunit::TLesniCelek&)> Operace;
  TKdyOperace Kdy = TKdyOperace::NaCili;
  TUkladani Ukladani = TUkladani::Vzdy;
  // Progress texts, each followed by the compartment number. Without TextUkladani, the header
  // variants show "Ukládám oddělení " and the unit variant nothing.
  // After the destination was prepared and named, before the first compartment (the source module is
  // the unit's current one).
  std::function<void(stores::vuz::TOvr98& zdroj, stores::vuz::TOvr98& cil, forestunit::TLesniCelek&)> PoPripraveCile;
  // Between emptying the destination and writing the header into it.
  std::function<void(stores::vuz::TOvr98& cil, forestunit::TLesniCelek&)> PoVyprazdneniCile;
  std::string TextNacteno = "Z taxu 98 načteno oddělení ";
  std::optional<std::string> TextUkladani;
  // Runs once when the source is prepared, before the destination is opened (an extra walk over the
  // source, say); the main loop then starts again at the first compartment.
  std::function<void(stores::vuz::TOvr98&, forestunit::TLesniCelek&)> PredPruchodem;
  // Once the destination's folder is chosen and its question answered, before it is opened and while
  // the source is let go of: a pass asks here what else it needs from the person (another store's
  // folder, say).
  std::function<void()> PoVolbeAdresaru;
  // When set, the source is read from this folder and not asked for.
  std::filesystem::path AdresarZdroje;
  // When set, the destination is the folder it answers (asked once the source is prepared), not asked
  // for; a folder without a store gets an empty one.
  std::function<std::filesystem::path()> AdresarCile;
  // The texts of the pass's last phase, from the destination's commit on.
  TDokonceniPrikazu Dokonceni = kDokonceniPruchodu;
};

struct TVysledekPruchodu {
  bool Uspech = false;
  int Ulozeno = 0;           // compartments saved into the destination
  std::string Duvod;         // why the pass did not run through
  std::string Odpoved;       // in place: the backup answer ("BEZZAL", "ZAL1", "ZALX")
};

// The board's result of a pass: a pass that did not run through fails the command with its reason.
TVysledekPrikazu VysledekPrikazu(const TVysledekPruchodu& v);

// The table file a pass reads, remembered under xjq.ini [DATABASE] `klic` (a DB or DBF table), asked in
// the data-source picker (mask "*.DBF;*.DB"): the question starts in the folder of the file chosen last,
// or, when there is none or it is gone, at "C:\" (the home folder here); the file chosen is stored
// back. Nullopt when the picker was left without a file.
std::optional<std::filesystem::path> VyberSouborTabulkyPruchodu(const char* klic, const std::string& titulek);

inline constexpr const char* kZdrojRovnaSeCili =
    "Zdrojový adresář musí být různý od adresáře do kterého se bude ukládat.";
// The head of the in-place question on the source's columns that the pass cannot carry over (each
// table with its columns follows on a line of its own).
inline constexpr const char* kSloupceNeprevzate =
    "Tyto sloupce zdroje průchod nepřevezme, v převedených datech nebudou nebo zůstanou prázdné:";

// Runs the pass. Once the source is prepared it is let go of (TModulVuz::PustZud), and the question
// whether to empty the destination is asked about a store read apart and let go of: while a person
// chooses the destination or answers, neither store nor their ZUD folder is held. A source or a
// destination that another program changed meanwhile is refused (TextZmenyZdrojeBehemDotazu,
// TextZmenyBehemDotazu), nothing written. A cancelled folder question, "ukončit" in the emptying
// question, a destination without the 2011 layout (when required) or a stop request end it with a
// failure and the ini and the switches as they were; other errors reach the caller after the same
// clean-up.
TVysledekPruchodu ProvedPruchod98(forestunit::TLesniCelek& celek, const TParametryPruchodu& p);

// The backup question of the in-place variant (caption "Dotaz na zálohování"). The buttons are
// filled from the two folders; odpoved is "ZALX" until a button is pressed, so closing the window
// answers "ZALX".
class TFDotNaZal {
 public:
  struct TTlacitko {
    std::string Caption;
    bool Visible = true;
  };

  TFDotNaZal(const std::filesystem::path& zdroj, const std::filesystem::path& docasny);

  std::string Caption = "Dotaz na zálohování";
  std::string Label1 = "Převedená data jsou v adresáři:";
  std::string Label2;
  TTlacitko ButBezZal, ButZal1, ButZalX;
  std::string odpoved = "ZALX";

  // The temporary folder's path up to its last "(", followed by "(1)".
  const std::filesystem::path& PrvniKopie() const { return FPrvniKopie; }

  void ShowModal();

 private:
  std::filesystem::path FPrvniKopie;
};

// Carries out the backup answer: afterwards the converted data of `docasny` stand under `zdroj`, and
// with "ZAL1" or "ZALX" the old data under the first-copy name or the temporary folder's name. Every
// move is checked; on a failure the moves made are put back, the message names what failed and where
// both data sets are, and the answer is false. Old data are removed only after the last move; a folder
// that cannot be removed is reported and left (the answer is still true).
bool ProvedZalohu(const std::filesystem::path& zdroj, const std::filesystem::path& docasny,
                  const std::string& odpoved, std::string& zprava);

// How the backup step renames a folder: false (with the reason) when it did not happen; a target that
// exists is never replaced. Tests put a failing one in its place.
using TPresunAdresare = bool (*)(const std::filesystem::path& z, const std::filesystem::path& na,
                                 std::string& duvod);
TPresunAdresare& PresunAdresare();

}  // namespace dozizi::app
