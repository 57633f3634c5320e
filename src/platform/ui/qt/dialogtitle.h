// dialogtitle.h — dialogs as wide as their titles.
//
// A window manager draws a dialog's title in the title bar beside the window's icon and buttons, and
// cuts what does not fit: a dialog sized by its contents alone ("LHC_KOD :" and one field) loses most of
// a longer title. Once kept, every dialog of the program (the seam's questions and message boxes, the
// file dialogs, the program's own dialogs) is made at least as wide as its title needs, where the
// screen has room, when it is shown and whenever its title or layout changes.
#pragma once

namespace dozizi::ui {

// Keeps (on) or stops keeping (off) every dialog of the application as wide as its title. Needs the
// QApplication; the program keeps it from its start.
void KeepDialogsAsWideAsTheirTitles(bool on = true);

}  // namespace dozizi::ui
