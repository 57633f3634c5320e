// oknoprogramu_qt.h — the program run with its window: the Qt application, the seam's Qt dialogs, the
// start-up, the main window with its hidden log window, the event loop until the main window closes,
// and the end.
#pragma once

#include <functional>

namespace dozizi::app {

class TFDozizi_hl;

// How the run ends once the main window has closed and the program's own objects are freed (the
// stores, sessions and locks they hold let go).
enum class TKonecBehu {
  // Qt goes too (the windows, fonts, plug-ins, the display connection) and the exit code is returned:
  // for callers that go on in the same process.
  Uklidit,
  // The standard streams are flushed and the process ends there with the exit code: what is left only
  // holds memory and the display connection, which the system frees at once. For the program's main().
  UkoncitProces,
};

// Runs the program with its window on the display Qt finds and returns its exit code (or, with
// TKonecBehu::UkoncitProces, ends the process with it). `poZobrazeni`, when given, is called once with
// the main window shown, before the event loop runs (the benchmark of the window's route drives the
// window from there, as a user would).
int SpustSOknem(int& argc, char** argv, const std::function<void(TFDozizi_hl&)>& poZobrazeni = {},
                TKonecBehu konec = TKonecBehu::Uklidit);

}  // namespace dozizi::app
