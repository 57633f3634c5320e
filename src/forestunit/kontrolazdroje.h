// kontrolazdroje.h — the species rows of a forest unit read from an exchange-standard PP.FST or from
// LHP 160 record files, for the cross-check against the unit's rows in the IDC database.
//
// Each row is one species of a storey, or a storey without species (DR_ZKR empty), numbered by its place
// in its file. A value that must be a number and is not (an ODD of PP.FST, a D18 of LHP 160) ends the
// reading with a message that names the file and the row.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "stores/sql/kontrolaidc.h"

namespace dozizi::db {
class TSqlDatabase;
}

namespace dozizi::forestunit {

// The rows of PP.FST; `lhcKod` gets the LHC_KOD of the last row read. nullopt when reading ended on a fault.
std::optional<std::vector<stores::sql::TRadekKontroly>> RadkyKontrolyZeStandardu(const std::filesystem::path& ppFst,
                                                                                 std::string& lhcKod);

// The rows of the LHP 160 files in their order (the row number starts at 1 in each file); `lhcKod` gets
// D2 … D5 of the first record of the first file. nullopt when a file is missing or holds a fault.
std::optional<std::vector<stores::sql::TRadekKontroly>> RadkyKontrolyLHP160(const std::vector<std::string>& soubory,
                                                                            std::string& lhcKod);


// Kinds of the cross-check: the exchange standard and LHP 160.
constexpr int kKontrolaStandard = 197;
constexpr int kKontrolaLHP160 = 96;

struct TVysledekKontrolyIDC {
  std::filesystem::path NeniVIdc;   // rows of the source that IDC lacks
  std::filesystem::path NeniVIsh;   // rows of IDC that the source lacks
};

// The check tables TBKonISH (the source's rows), TBKoIDC1 (the IDC unit's rows), NeniVIdc and NeniVIsh
// in the program's folder, made anew. The IDC unit is the first at or after code `lhcKod` with serial
// number 0; the exchange-standard check wants exactly that unit, the LHP 160 check any of that code.
// nullopt when the unit is not found (the message says which was found instead).
std::optional<TVysledekKontrolyIDC> KontrolujIDC(int druh, const std::vector<stores::sql::TRadekKontroly>& zdroj,
                                                 const std::string& lhcKod, const std::string& lhpOd,
                                                 db::TSqlDatabase& idc);

}  // namespace dozizi::forestunit
