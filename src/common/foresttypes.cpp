// foresttypes.cpp — the target management sets, site-type groups and forest types of the summaries.
#include "common/foresttypes.h"

namespace dozizi::common {

namespace {
#include "common/foresttype_tables.inc"
}  // namespace

std::span<const radekTabulkaCilHS> TabulkaCilHS() { return kTabulkaCilHS; }
std::span<const radekTabulkaSLT> TabulkaSLT() { return kTabulkaSLT; }
std::span<const radekTabulkaSLT> TabulkaLTPlochy() { return kTabulkaLT; }

}  // namespace dozizi::common
