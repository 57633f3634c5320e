// plochyskupiny.h — storey areas, shares and reduced areas of a stand group from the group's area, and
// the change flags that say which storey areas follow the group's area.
//
// A is the group's area as its getter gives it (two decimals). Round(x) goes to the nearest whole
// number, halves to the even neighbour.
#pragma once

#include <cstdint>

namespace dozizi::model {

class TPorostniSkupina;
class TLesniPlosnyPrvek;
class TOddeleni;

// --- carrying a change of the group's area down
// The change from StaraPlocha to the current area into every storey: storey area and share, the
// intervention areas that follow the group (their change flags), the felling area through its
// accessor, the afdurureztion area and the area felled without a clear-cut. A group of old area 0 is
// told about (while the zero-area switch is on) and nothing changes.
void PlochyEtazizPSK_P(TPorostniSkupina& s);
// PlochyEtazizPSK_P, the stocks of every storey from its area, then the reduced areas.
void upravPodlePSK_P(TPorostniSkupina& s);
// The same without the stocks.
void upravPodlePSK_PBezZasob(TPorostniSkupina& s);
// A new area (ignored at 0.001 ha or less): remembered old area, change flags from colours, propagation.
void SetPSK_P_VUZ(TPorostniSkupina& s, double plocha);
// A new area-quality code: the area from Vymera (code 0 or 1) or Plocha0; a group propagates the change,
// with or without stocks, and keeps its area when the new one is below 0.001 ha.
void SetKVAL_Vypocet(TLesniPlosnyPrvek& p, std::int32_t kval);
void SetPSK_KVAL_BezVypoctu(TPorostniSkupina& s, std::int32_t kval);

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
