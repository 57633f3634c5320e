// prevod2011.h — the VUZ 2010 to VUZ 2011 stocking conversion: a store written in the older way
// (stocking and partial areas of a storey against the whole stand group) copied into a store of the
// 2011 layout, where they are kept against the storey's own share of the group (ETAZ_PS).
//
// Two variants: (1) the stocking is moved onto the storey's share, (2) the total stocks are (for data
// that were entered by the 2011 method into an older store). Before anything is written the source is
// looked at: its partial storeys go to a first log, and when they look like data for the other
// variant the user is asked whether to go on. The storeys worth a second look after the conversion go
// to a second log. A destination without the 2011 layout ends the command, nothing written.
#pragma once

#include <functional>
#include <memory>

#include "passes/ramecpruchodu.h"
#include "passes/zobrmemo.h"

namespace dozizi::app {

enum class TPrevod2011 {
  Zakmeneni = 1,   // "Z taxu 2010 do taxu 2011(zakm_et)"
  Zasoby = 2,      // "... Pokud se do taxu 2010 ukládalo podle metodiky  2011"
};

// Shows a log window (modeless) shifted by the given pixels from its design position.
using TZobrazeniLogu = std::function<void(const std::shared_ptr<TZobrMemo>&, int posunX, int posunY)>;

inline constexpr const char* kTitulekPrvnihoLogu = "Etáže, ve kterých došlo ke změnám.";
inline constexpr const char* kTitulekDruhehoLogu = "Etáže, které je potřeba prohlédnout, případně upravit ručně.";
inline constexpr const char* kPrevod2011Zamitnut = "Převod z taxu 2010 do taxu 2011 nebyl proveden.";

struct TVysledekPrevodu2011 {
  TVysledekPruchodu Pruchod;
  // Partial storeys of the first look: stocking above 7, below 7 (variant 1) or 5 (variant 2); variant
  // 1 only: in groups of 1 ha, in other groups.
  int NadSedm = 0, Pod = 0, Skupiny1ha = 0, Ostatni = 0;
  std::shared_ptr<TZobrMemo> PrvniLog, DruhyLog;   // the second only when the conversion ran through
};

TVysledekPrevodu2011 Prevod2010na2011(forestunit::TLesniCelek& celek, TPrevod2011 druh,
                                      const TZobrazeniLogu& zobraz = {});

}  // namespace dozizi::app
