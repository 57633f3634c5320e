// barvy.cpp — colour codes and the two colour tests.
#include "model/barvy.h"

#include "platform/ui/interaction.h"

namespace dozizi::model {

namespace {
// Translates tracked-value colours to stored codes and back, and answers the two questions asked
// of a colour, all by plain switches without state. The mappings undo each other only for the five
// tracked colours; both tests send any other colour here, so the warning comes up on each such
// call.
void DivnaBarva() { ui::Ui().ShowMessage("To je ale divná barva políčka.", ui::TMessageKind::Warning); }
}  // namespace

int BarvaNaKod(TColor barva) {
  switch (barva) {
    case clYellow: return 2;
    case clAqua: return 5;
    case clWhite: return 1;
    case clInfoBk: return 0;
    default: return -1;
  }
}

// An unlisted code does not survive a round trip: 7 becomes black, which BarvaNaKod turns into −1.
TColor KodNaBarvu(int kod) {
  switch (kod) {
    case 0: return clInfoBk;
    case 1: return clWhite;
    case 2: return clYellow;
    case 5: return clAqua;
    case -1: return cl3DLight;
    default: return clBlack;
  }
}

bool BarvaJeAno(TColor barva) {
  switch (barva) {
    case clAqua: return true;
    case clYellow:
    case clWhite:
    case cl3DLight:
    case clInfoBk: return false;
    default: DivnaBarva(); return false;
  }
}

// Not the negation of BarvaJeAno: cl3DLight answers false in both.
bool BarvaDovolujeVypocet(TColor barva) {
  switch (barva) {
    case clYellow:
    case clWhite:
    case clInfoBk: return true;
    case clAqua:
    case cl3DLight: return false;
    default: DivnaBarva(); return false;
  }
}

}  // namespace dozizi::model
