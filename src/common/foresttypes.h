// foresttypes.h — the target management sets, site-type groups and forest types that the summaries
// use to name and group their rows.
//
// Constant tables in table order (foresttype_tables.inc): 28 target management sets, 180 site-type
// groups with their ecological series, and 227 forest types of the areas-by-forest-type summary (every
// site-type group plus 47 slope and waterlogged variants, grouped into eight series of their own).
// Callers iterate over all rows; there is no look-up.
#pragma once

#include <span>
#include <string_view>

namespace dozizi::common {

struct radekTabulkaCilHS {
  std::string_view kCilHS;        // two-digit code
  std::string_view kNazevCilHS;   // name
};

struct radekTabulkaSLT {
  std::string_view kLT;               // code: vegetation-tier digit, edaphic-category letter(s)
  std::string_view kNazevLT;          // name
  std::string_view kEkologickaRada;   // ecological series
};

// Target management sets, "00" first and "79" last.
std::span<const radekTabulkaCilHS> TabulkaCilHS();

// Site-type groups (SLT) with their names and ecological series.
std::span<const radekTabulkaSLT> TabulkaSLT();

// Forest types of the areas-by-forest-type summary.
std::span<const radekTabulkaSLT> TabulkaLTPlochy();

}  // namespace dozizi::common
