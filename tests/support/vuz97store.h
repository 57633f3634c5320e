// vuz97store.h — a synthetic VUZ 97 table set, for tests of the VUZ 97 reader and writer.
//
// The tables are made here from their layouts written as plain text ("VAZBA F, ODD S, ID F": N a float,
// S a short, I a long, A n a text of n characters), and filled row by row through the data layer,
// without the program's VUZ 97 module, its schema or its writer, so that the store is tested against an
// independent producer. Every table's primary key is its VAZBA, its mark (when it has one) and its ID.
//
// The rows are those a consistent store holds: the thinning and main-felling rows of a storey carry the
// storey's urgency (and the reason, for main felling) in each row and its area in the first row only;
// the land rows carry the owner of their stand; a stand's KATEGORIE is the number of its first category
// ("10a" gives 101); a species row's area is its share of the storey's reduced area, and it records no
// current increment (DR_CBP 0); marks of stand groups and storeys are stored normalised (" 1 ", " 2b").
// Besides, every row fills the columns the program does
// not read (PS.MAJ_KOD, PS.OLH, ETAZ.HOSP_ZP, POROST.Ktg_str, NAVRH.Druh and the proposal columns a
// kind does not use), so that a write-back that loses them shows.
//
// A unit of N compartments (numbers 1 … N), each with two subcompartments "a" and "b"; "a" has two
// stands "1" and "2", "b" one. Every stand has one or two note rows, one or two categories (PREKRYV),
// one or two stand groups (one group note each) with one or two storeys, each storey one to three
// species rows (the emission codes taken in turn from the code list), damages, thinning, main-felling
// and cleaning rows and afforestation rows. Every 3rd stand has a non-forest row; every compartment an
// other-land and a remaining-area row of its first stand's owner.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dozizi::db {
class TSession;
}

namespace dozizi::test {

struct TVuz97StoreOptions {
  int Compartments = 10;
  std::int32_t LhcKod = 4711;
  // The width of LHC.DB's plan dates LHP_OD and LHP_DO (older stores keep years in narrow ones); the
  // header holds the plan's years there, or nothing where a year does not fit.
  int PlanDateWidth = 10;
  // The ZUD folder's management sets (TAB_HS) and cadastral areas (KATASTRY) too, in the layout of
  // VUZ 97 (which a store of VUZ 98 beside them widens), a row each.
  bool ZudCodeLists = false;
};

struct TVuz97StoreSummary {
  int Compartments = 0;
  int Stands = 0;
  int Groups = 0;
  int Storeys = 0;
  int SpeciesRows = 0;
  // Rows written, by table file name (upper case).
  std::map<std::string, int> Rows;
};

// The emission damage codes of the code list, as a VUZ store holds them.
const std::vector<std::string>& Vuz97EmissionCodes();

// Creates the data tables and ID.DB in `data` and the unit's code-list tables in `zud` (ORGUR1 and
// ORGUR2 empty; TAB_HS and KATASTRY with ZudCodeLists), replacing tables that exist, and fills the data
// tables.
TVuz97StoreSummary WriteVuz97Store(db::TSession& session, const std::filesystem::path& data,
                                   const std::filesystem::path& zud, const TVuz97StoreOptions& options);

}  // namespace dozizi::test
