// kontrolaidc.h — the check tables of the species rows of one unit (TBKoIDC1, TBKonISH, NeniVIdc,
// NeniVIsh) and the merge that finds the rows only one side has.
//
// The tables are Paradox tables in the program's folder with the primary index "AAA" over
// ODD;DIL;POR;PSK;ETAZ;DR_ZKR;ID, created anew on each run. The merge walks both sides in that key order.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "stores/sql/udrzbaidc.h"

namespace dozizi::stores::sql {

// Creates (replacing) the check table `soubor` ("TBKoIDC1.DB") in the program's folder and writes the rows.
// The path of the table.
std::filesystem::path VytvorTabulkuKontroly(const std::string& soubor, const std::vector<TRadekKontroly>& radky);

// Reads a check table back in its key order.
std::vector<TRadekKontroly> CtiTabulkuKontroly(const std::filesystem::path& cesta);

// 3: equal (ID ignored); 1: the IDC row comes first (only IDC has it); 2: the source row comes first.
int PorovnejRadkyKontroly(const TRadekKontroly* zdroj, const TRadekKontroly* idc);

// The rows of the source that IDC lacks (first) and the rows of IDC that the source lacks (second).
std::pair<std::vector<TRadekKontroly>, std::vector<TRadekKontroly>> RozdilyKontroly(
    std::vector<TRadekKontroly> zdroj, std::vector<TRadekKontroly> idc);

}  // namespace dozizi::stores::sql
