// katastrypodlemajitelu.h — the owners of a unit with their kinds of ownership and cadastral areas, for
// MAJ.FST.
//
// ObnovKatastryPodleMajitelu walks every compartment of the store and files every entity of each
// compartment's tree (every element that holds elements: sets, levels, rows) under three levels of
// names: its MAJ_KOD text, inside it its MAJ_DRUH text, inside that its KU_KOD text, each "___" when
// the element has no such value. A name is found again without regard to letter case, and every group
// stands where its name was first met (compartments in store order, each depth first). Only the names
// are kept, never the elements, so the grouping's memory grows with the number of owners and areas and
// not with the size of the store. The forest unit keeps the result as its KatastryPodleMajitelu.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dozizi::model {
class TLHC;
class TOddeleni;
}
namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::forestunit::exchange {

// The name of a group of elements that lack the value.
inline constexpr const char* kBezHodnoty = "___";

struct TKatastryPodleMajitelu {
  struct TDruh {
    std::string Jmeno;                   // MAJ_DRUH
    std::vector<std::string> Katastry;   // KU_KOD
  };
  struct TMajitel {
    std::string Jmeno;                   // MAJ_KOD
    std::vector<TDruh> Druhy;
  };
  std::vector<TMajitel> Majitele;

  // Files one element's three values (empty values become "___").
  void Zarad(const std::string& kod, const std::string& druh, const std::string& katastr);
};

// Files every entity of one compartment's tree, for a caller that walks the store itself.
void ZaradOddeleni(TKatastryPodleMajitelu& katastry, model::TOddeleni& oddeleni);

// The status text shown for each compartment while the grouping is built (the compartment number follows).
inline constexpr const char* kTextKatastru = " Načítám majitele a katastry z oddělení ";

// Builds the grouping by one pass over the store, with the status text " Načítám majitele a katastry z
// oddělení " and the compartment number for each compartment; `poTextu`, when given, is called after
// each text (the export checks its stop request there and may throw).
TKatastryPodleMajitelu ObnovKatastryPodleMajitelu(stores::TZdrojDat& zdroj, model::TLHC& lhc,
                                                  const std::function<void()>& poTextu = {});

// The rows of MAJ.FST: for every owner, every kind not named "___", every area not named "___".
std::int32_t PocetRadkuVMajFstProOsnovy(const TKatastryPodleMajitelu& katastry);

}  // namespace dozizi::forestunit::exchange
