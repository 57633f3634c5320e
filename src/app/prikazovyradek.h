// prikazovyradek.h — the program's command line: the conversions, the comparison and the summary sets
// run without a window, for scripts and for many units at once.
//
//   dozizi import   --z SLOZKA_ISHUL --do SLOZKA_VUZ98 [--pripojit | --prepsat]
//   dozizi export   --z SLOZKA_VUZ98 --do SLOZKA_ISHUL [--vydani 1998|2000]
//   dozizi lhp160   --z SOUBOR [--z SOUBOR …] [--tlh SOUBOR …] --do SLOZKA_VUZ98 [--pripojit | --prepsat]
//   dozizi vuz97    --z SLOZKA_VUZ97 --do SLOZKA_VUZ98 [--pripojit | --prepsat] [--odkorneno ANO|NE]
//   dozizi idc      --z SLOZKA_VUZ98 --do DATABAZE [--duz]
//   dozizi z-idc    --z DATABAZE --lhc KOD[/ID] --do SLOZKA_VUZ98 [--duz] [--pripojit | --prepsat]
//   dozizi porovnej SLOZKA_VUZ98 SLOZKA_VUZ98 [--csv SOUBOR]
//   dozizi souhrny  --z SLOZKA_VUZ98 [--sestavy [SLOZKA_SABLON]]
//   dozizi prikazy | --help | --verze
// and with every command --nastaveni SLOZKA (the settings folder, else DOZIZI_HOME), --tise, --prubeh.
//
// A command runs the drivers the board's buttons run, with their texts, inside one command scope, on
// the command line's seam (interakceprikazu.h): the options answer the questions, anything else is
// refused. A destination that holds data is refused unless --pripojit (append: "Ne" at the emptying
// question) or --prepsat (emptied first: "Ano") says what to do with them. SIGINT and SIGTERM stop the
// command as the Stop button does.
//
// Exit status: 0 done (the end text on standard output; porovnej: the differences as tab-separated
// rows, or "Žádné rozdíly"); 1 the command did not run through ("Operace neproběhla do konce." and the
// reason on standard error); 2 a wrong command line (the command's usage on standard error); 130 the
// command was stopped by a signal.
#pragma once

namespace dozizi::app {

inline constexpr int kKonecHotovo = 0;
inline constexpr int kKonecNeprobehl = 1;
inline constexpr int kKonecSpatnyPrikaz = 2;
inline constexpr int kKonecZastaven = 130;

// Runs the command argv[1] names (argc > 1): parses the options, installs the command line's seam,
// starts the program's modules, runs the command and ends them. Answers the exit status.
int SpustPrikazovyRadek(int argc, char** argv);

}  // namespace dozizi::app
