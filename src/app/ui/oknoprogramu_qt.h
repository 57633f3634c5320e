// oknoprogramu_qt.h — the program run with its window: the Qt application, the seam's Qt dialogs, the
// start-up, the main window with its hidden log window, the event loop until the main window closes,
// and the end.
#pragma once

#include <functional>

namespace dozizi::app {

class TFDozizi_hl;

// Runs the program with its window on the display Qt finds and returns its exit code. `poZobrazeni`,
// when given, is called once with the main window shown, before the event loop runs (the benchmark of
// the window's route drives the window from there, as a user would).
int SpustSOknem(int& argc, char** argv, const std::function<void(TFDozizi_hl&)>& poZobrazeni = {});

}  // namespace dozizi::app
