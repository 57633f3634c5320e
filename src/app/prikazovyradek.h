// prikazovyradek.h — the program's command line: the conversions, the comparison and the summary sets
// run without a window, for scripts and for many units at once.
//
//   dozizi import   --z SLOZKA_ISHUL --do SLOZKA_VUZ98 [--pripojit | --prepsat]
//   dozizi export   --z SLOZKA_VUZ98 --do SLOZKA_ISHUL [--vydani 1998|2000]
//   dozizi lhp160   --z SOUBOR [--z SOUBOR …] [--tlh SOUBOR …] --do SLOZKA_VUZ98 [--pripojit | --prepsat]
//   dozizi vuz97    --z SLOZKA_VUZ97 --do SLOZKA_VUZ98 [--pripojit | --prepsat] [--odkorneno ANO|NE]
//   dozizi idc      --z SLOZKA_VUZ98 --do DATABAZE [--duz] [--prepsat]
//   dozizi z-idc    --z DATABAZE --lhc KOD[/ID] --do SLOZKA_VUZ98 [--duz] [--pripojit | --prepsat]
//   dozizi porovnej SLOZKA_VUZ98 SLOZKA_VUZ98 [--csv SOUBOR]
//   dozizi souhrny  --z SLOZKA_VUZ98 [--sestavy [SLOZKA_SABLON]]
//   dozizi prikazy | --help | --verze
// and with every command --nastaveni SLOZKA (the settings folder, else DOZIZI_HOME), --tise, --prubeh.
// "--" ends the options: what follows is an argument even when it starts with "-".
//
// A command runs the drivers the board's buttons run, with their texts, inside one command scope, on
// the command line's seam (interakceprikazu.h): the options answer the questions, anything else is
// refused. A destination that holds data is refused unless --pripojit (append: "Ne" at the emptying
// question) or --prepsat (emptied first: "Ano") says what to do with them. SIGINT, SIGTERM and SIGHUP
// stop the command as the Stop button does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dozizi::app {

// Exit status.
inline constexpr int kKonecHotovo = 0;           // done; the end text on standard output
inline constexpr int kKonecNeprobehl = 1;        // did not run through, or an error was shown on the way
inline constexpr int kKonecSpatnyPrikaz = 2;     // a wrong command line (the usage on standard error)
inline constexpr int kKonecVynechaneRadky = 3;   // done, but rows of the source could not be read
inline constexpr int kKonecCilDrziData = 4;      // nothing done: the destination holds data no option replaces
inline constexpr int kKonecZastaven = 130;       // stopped by SIGINT, SIGTERM or SIGHUP

// What becomes of the data a destination holds.
enum class TDataCile { Odmitnout, Pripojit, Prepsat };

// The options of each command, checked and typed. Paths are as given.
struct TVolbyImportu {
  std::string Z, Do;
  TDataCile Data = TDataCile::Odmitnout;
};
struct TVolbyExportu {
  std::string Z, Do;
  int Vydani = 2000;
};
struct TVolbyLHP160 {
  std::vector<std::string> Z, Tlh;
  std::string Do;
  TDataCile Data = TDataCile::Odmitnout;
};
struct TVolbyVuz97 {
  std::string Z, Do;
  TDataCile Data = TDataCile::Odmitnout;
  std::optional<bool> Odkorneno;
};
struct TVolbyIDC {
  std::string Z, Do;
  bool Duz = false;
  TDataCile Data = TDataCile::Odmitnout;   // Prepsat: the unit the database holds is replaced
};
struct TVolbyZIDC {
  std::string Z, Do;
  std::int64_t Kod = 0;
  std::optional<std::int64_t> Id;
  bool Duz = false;
  TDataCile Data = TDataCile::Odmitnout;
};
struct TVolbyPorovnani {
  std::string A, B;
  std::optional<std::string> Csv;
};
struct TVolbySouhrnu {
  std::string Z;
  std::optional<std::string> Sestavy;   // "" : the templates of the settings folder
};
using TVolbyPrikazu = std::variant<std::monostate, TVolbyImportu, TVolbyExportu, TVolbyLHP160, TVolbyVuz97,
                                   TVolbyIDC, TVolbyZIDC, TVolbyPorovnani, TVolbySouhrnu>;

// A command line read.
struct TPrikazovaRadka {
  enum class TDruh {
    Prikaz,           // run Prikaz with Volby
    NapovedaPrikazu,  // PRIKAZ --help: the command's usage
    Napoveda,         // --help, prikazy: the list of commands
    Verze,            // --verze
    Chyba,            // a wrong command line: Chyba says why (Prikaz, when known, names the command)
  };
  TDruh Druh = TDruh::Chyba;
  std::string Prikaz;
  TVolbyPrikazu Volby;
  std::string Nastaveni;   // --nastaveni, "" without it
  bool Tise = false, Prubeh = false;
  std::string Chyba;
};

// Reads the arguments after the program's name. Nothing is run and nothing is touched.
TPrikazovaRadka RozeberPrikazovouRadku(const std::vector<std::string>& args);

// The usage of a command ("" for an unknown one) and the list of commands, as --help writes them.
std::string PouzitiPrikazu(const std::string& prikaz);
std::string SeznamPrikazu();

// The first thing the program does. With a command (`prikaz`): SIGINT, SIGTERM and SIGHUP from now on stop
// it as the Stop button does (a signal the program was started to ignore stays ignored; the same signal
// sent again is the same stop; a second Ctrl+C at the terminal ends the program at once, as the system
// would). Then the signals the launcher (spoustec.cpp) kept
// waiting while the program loaded come: a signal sent in the program's first moments stops the command.
void PrevezmiSignaly(bool prikaz);

// Runs the command argv[1] names (argc > 1): parses the options, installs the command line's seam,
// starts the program's modules, runs the command and ends them. Answers the exit status.
int SpustPrikazovyRadek(int argc, char** argv);

// The environment variable through which the launcher tells the program which of the three signals
// were blocked already when it was started ("2 15", say; empty: none): those stay blocked.
inline constexpr const char* kPromennaBlokovanychSignalu = "DOZIZI_BLOKOVANE_SIGNALY";

}  // namespace dozizi::app
