// vydanistandardu.h — the four editions of an export to the exchange standard, as data.
//
// One table per edition: where its source comes from, the code-list files in writing order (each with
// its list name, code-list class, column pairs and whether the unit's code goes first), where MAJ.FST
// stands among them, whether LHC.FST is written, the data files in order with their progress texts, and
// the catalogue's year line. The export driver (ulozdostandardu.h) is one routine over such a table.
//
//   edition                         source   files written                              catalogue
//   VydaniStandardu98               VUZ 98   1998 code lists, LHC, BZL, JP, OST, PP       "1999"
//   VydaniStandardu99               VUZ 98+  2000 code lists, LHC, BZL, JP, OST, PP,       "2000"
//                                            CPB, CPJ, CPP
//   VydaniStandarduVuz97doIsHul98   VUZ 97   1998 code lists, LHC, BZL, JP, PP             "1999"
//   VydaniStandardu97               VUZ 97   1997 code lists, BZL, JP, PP                  none
#pragma once

#include <string>
#include <vector>

#include "forestunit/exchange/exportstandard.h"
#include "forestunit/exchange/seznamyexportu.h"

namespace dozizi::common {
class TDatabaseClass;
class tciselnik;
}  // namespace dozizi::common

namespace dozizi::forestunit::exchange {

// The code-list class of the unit's code-list holder a file is written from.
using TTridaCiselniku = common::TDatabaseClass* (*)(common::tciselnik&);

struct TSloupecCiselniku {
  std::string Pole;     // field of the code-list table
  std::string Nadpis;   // heading written into the file
};

struct TCiselnikStandardu {
  std::string Soubor;                      // "cis_003.FST"
  std::string Jmeno;                       // the list's name, line 1 of the file
  TTridaCiselniku Trida = nullptr;         // nil: the unit's own list (cis_018.FST), written by the driver
  std::vector<TSloupecCiselniku> Sloupce;
  bool KodCelku = false;                   // the unit's code goes first (LHC_KOD)
};

struct TDatovySouborVydani {
  TDatovySoubor Soubor;
  std::string TextPrubehu;   // the progress text, followed by the compartment number
};

struct TVydaniStandardu {
  std::string Nazev;                          // for messages: "1998", "2000", "1997"
  std::string JakBylNacten;                   // the source as the item lists ask for it
  std::vector<TCiselnikStandardu> Ciselniky;  // in writing order
  int PoradiMajetku = 0;                      // MAJ.FST is written before Ciselniky[PoradiMajetku]
  bool ZapisLHC = true;
  std::vector<TDatovySouborVydani> DataSoubory;
  std::string RokKatalogu;                    // empty: the catalogue has no year line
};

// UlozDoStandardu98: VUZ 98 to the 1998 edition.
const TVydaniStandardu& VydaniStandardu98();
// UlozDoStandardu99: VUZ 98 and later to the 2000 edition.
const TVydaniStandardu& VydaniStandardu99();
// UlozDoStandarduVUz97doISHUL98: VUZ 97 to the 1998 edition (no OST.FST).
const TVydaniStandardu& VydaniStandarduVuz97doIsHul98();
// UlozDoStandardu: VUZ 97 to the 1997 edition.
const TVydaniStandardu& VydaniStandardu97();

}  // namespace dozizi::forestunit::exchange
