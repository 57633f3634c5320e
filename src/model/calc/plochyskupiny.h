// plochyskupiny.h — storey areas, shares and reduced areas of a stand group from the group's area, and
// the change flags that say which storey areas follow the group's area.
//
// A is the group's area as its getter gives it (two decimals). Round(x) goes to the nearest whole
// number, halves to the even neighbour.
#pragma once

namespace dozizi::model {

class TPorostniSkupina;
class TOddeleni;

// Storey areas and shares from the group's area; a storey with both hand-entered is reported and left.
void ETAZ_PSzPSK_P(TPorostniSkupina& s);
// Reduced storey areas by the DUZ rule: clearings and side-by-side storeys keep their area, the others
// share the rest by stocking × area; the largest takes the rounding difference. Marks the group edited.
void ETAZ_PPzPSK_PdleZUR(TPorostniSkupina& s);
// The storeys' change flags from the colours of their areas; the colours set to white.
void NastavZdaMenitPodleBarev(TPorostniSkupina& s);
void NastavBarvynaMenitVse(TPorostniSkupina& s);
void NastavZdaMenitPodleBarev(TOddeleni& o);
void NastavBarvynaMenitVse(TOddeleni& o);
// The change flags from the areas: a storey area equal to the group's follows it.
void nastavZdaMenitPlochy(TOddeleni& o);
// Each storey's felling area as a share of its group's area (0 for a group without area).
void doplnPodil_TO_P(TOddeleni& o);

}  // namespace dozizi::model
