// bark.h — bark factors, the table of relative site classes and the growth-table values of a species.
//
// Three small pieces of mensuration resting on fixed numbers: the conversion of a timber volume
// between over bark and under bark (the literal factors 0.90909 for conifers and 0.86956 for
// broadleaves), a relative site class 1–9 read from a 25 × 16 table (siteclass_table.inc), and the
// current and mean increments read from a growth table. The growth table itself is a code-list table
// of the data layer; this file reads it only through TRustovaTabulka (rustovatabulkadb.h adapts a
// table of the data layer to it).
#pragma once

#include <optional>
#include <string_view>

namespace dozizi::common {

// True for the conifer groups SM, BO, MD, JD and DG.
bool JeJehlican(std::string_view zkratka);

// Volume under bark: × 0.90909 for a conifer, × 0.86956 otherwise; rounded (halves to even).
int SKurouNaBezKury(int objem, std::string_view zkratka);
// The same product, not rounded.
double SKurouNaBezKuryReal(std::string_view zkratka, double objem);
// Volume over bark: ÷ 0.90909 for a conifer, ÷ 0.86956 otherwise; rounded (halves to even).
int BezKuryNaSKurou(int objem, std::string_view zkratka);

// Relative site class 1–9 of a species at an age for an absolute site index, from the site class
// table; 0 when the site index falls outside the table (below 10 or above 41).
int RelativniBonitaDleTabulky(std::string_view zkratka, int vek, int bonita);

// Row 1–25, column 1–16 of the site class table (outside is the caller's error).
int TabulkaBonitHodnota(int radek, int sloupec);

// The fields of one growth-table row that the increments use, read as integers.
struct TRadekRustoveTabulky {
  int BEZNPRIR = 0;   // current increment
  int Z_HR_H = 0;     // merchantable production up to the age
  int CELKPROD = 0;   // total production up to the age
};

// A growth table as the increments read it. Its current index has four leading fields: the group
// name ("SM", "BO", "BK", "DB" or "XXX"), the absolute site index and two ages.
class TRustovaTabulka {
 public:
  virtual ~TRustovaTabulka() = default;
  // Opens the table when it is not open; throws the data layer's error when it cannot.
  virtual void Otevri() = 0;
  // The row a nearest-key search lands on: the first whose index key is equal to or greater than the
  // four values, in the order of the index fields, or the last row when none is; nullopt when the
  // table has no rows.
  virtual std::optional<TRadekRustoveTabulky> NajdiNejblizsi(std::string_view skupina, int bonita, int vek1,
                                                             int vek2) = 0;
};

// Current increment, mean merchantable increment and mean total production of a species.
struct THodnotyRustu {
  int beznyPrirust = 0;
  int prumernyPrirust = 0;
  int prumernaProdukce = 0;
};

// Reads the growth values of a species at an age for a rotation period and an absolute site index;
// with `bezKury` each value is converted to under bark. A search in an empty table gives 0 for the
// values it would have given.
THodnotyRustu HodnotyZRustoveTabulky(TRustovaTabulka& tabulka, std::string_view zkratka, int vek, int obmyti,
                                     int bonita, bool bezKury);

}  // namespace dozizi::common
