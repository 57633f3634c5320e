// deska.h — the command board of the main window: its buttons as one table, and the runner that
// starts a button's command and writes the command's end text into the status line.
//
// The window builds its buttons from RadkyDesky() and nothing else. A row whose command has no handler
// installed (its driver is not part of the program yet) stands in its place, disabled. A hidden row is
// never made visible, though its handler may be complete.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "passes/vysledekprikazu.h"

namespace dozizi::app {

// How a command writes its end text: (a) set and repaint, (b) the status routine that also lets
// pending window events run, (c) set without repainting; Zadny: the command writes none.
enum class TZpusobTextu { Zadny, A, B, C };

// The button's font: the form's, or one of the design's others.
enum class TPismoDesky { Formular, SmallFonts9, SmallFonts, Tucne, Tucne12, TucneCervene };

struct TRadekDesky {
  int Cislo;                // 1..63, in the order the window declares its buttons
  const char* Ovladac;      // the control's name ("ButISdo98")
  const char* Titulek;      // the caption, exactly as the design has it
  int X, Y, Sirka, Vyska;   // place in pixels
  TPismoDesky Pismo;
  bool Zobrazen;            // hidden buttons are never shown
  const char* Rutina;       // what the handler runs ("" when the button has no handler)
  const char* KoncovyText;  // the end text after success ("" when none or the driver's own)
  TZpusobTextu Zpusob;
};

std::span<const TRadekDesky> RadkyDesky();
// The window's handlers that no control fires ("ButNovRozdClick", "poipwoeriqwoe1Click"): rows of their
// own with number 0, no place and never shown. The board installs and runs them by name like a button's;
// the window builds no control for them.
std::span<const TRadekDesky> ObsluhyBezOvladace();

// The shown buttons as the window lays them out: rows from top to bottom, each row's buttons from left
// to right. A button joins a row when its top lies above the bottom of the row's first button (the
// board's buttons of one line differ by a few pixels); hidden rows are left out.
std::vector<std::vector<const TRadekDesky*>> RadyDesky();
// The row of a control or of a handler without one; nil for a name the board does not have.
const TRadekDesky* RadekDesky(std::string_view ovladac);

using TObsluhaPrikazu = std::function<TVysledekPrikazu()>;

// The end text of a command that did not run through.
std::string TextNeprovedeni(const TVysledekPrikazu& v);

class TDeska {
 public:
  enum class TBeh {
    Provedeno,    // the command ran and its end text was written
    Selhalo,      // it ran and failed: the failure's end text was written
    Odmitnuto,    // another command is running: nothing started
    Nepovoleno,   // no handler is installed for the row
  };

  // Installs the handler of a row (replacing one installed before); an unknown control is a
  // programming error and raises std::invalid_argument.
  void Nastav(std::string_view ovladac, TObsluhaPrikazu obsluha);
  bool JePovolen(std::string_view ovladac) const;

  // Runs the row's command inside a command scope. The status line is emptied as the command starts.
  // While it runs, a second Spust (from events the command lets run) is refused. Whatever the handler
  // raises becomes a failure: the text is shown and the failure's end text written.
  TBeh Spust(std::string_view ovladac);

  // Where end texts go; the user-interaction seam's status text unless replaced (tests).
  void NastavVystup(std::function<void(const std::string&, TZpusobTextu)> vystup);

 private:
  void Zapis(const std::string& text, TZpusobTextu zpusob);

  std::vector<TObsluhaPrikazu> FObsluhy =
      std::vector<TObsluhaPrikazu>(RadkyDesky().size() + ObsluhyBezOvladace().size());
  std::function<void(const std::string&, TZpusobTextu)> FVystup;
};

}  // namespace dozizi::app
