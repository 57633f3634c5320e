// planpece.h — the plan of care of a forest unit: one block of rows per stand group with its storeys
// and species, paged for printing, in one of four layouts.
//
// The template's worksheet "List1" carries the pieces the report copies: row 4 the column header
// (repeated at the top of every further page), row 5 a stand-group row, row 6 a storey or species row.
// Rows 1–3 and 5–9 are deleted at the end; data rows start at row 10. Compartments are read one at a
// time from the store.
#pragma once

#include <string>

#include "reports/sestavy.h"

namespace dozizi::model {
class TLHC;
}

namespace dozizi::reports {

enum class TRozvrzeniPlanuPece {
  SVykonyAObjemy,   // layout A with interventions and volumes: PlanPece2 → PlanPece, 31 rows a page
  JenProbirky,      // layout A without them: PlanPece → PlanPece
  DleVyhlasky,      // layout B: PlanPeceVyhl → PlanPeceVyhl, 45 rows a page
  DleVyhlasky11,    // layout B11 (with land rows): PlanPeceVyh11 → PlanPeceVyh11, 45 rows a page
};

// Makes the report of the layout from the compartments of `zdroj` into <zdrojNazev>/vypocty.
// A VUZ 97 store is refused with "Pro Vuz97-Paradox nelze provést".
TVysledekSestavy VystupPlanuPece(model::TLHC& lhc, stores::TZdrojDat& zdroj, const std::string& zdrojNazev,
                                 TRozvrzeniPlanuPece rozvrzeni);

TVysledekSestavy VystupDoExceluProPlanPeceProbirkyTezbyZalesneni(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                                const std::string& zdrojNazev);
TVysledekSestavy VystupDoExceluProPlanPeceJenProbirky(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                      const std::string& zdrojNazev);
TVysledekSestavy VystupDoExceluProPlanPeceDleVyhl(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                  const std::string& zdrojNazev);
TVysledekSestavy VystupDoExceluProPlanPeceDleVyhl11(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                    const std::string& zdrojNazev);

// The urgency of a storey as layout A writes it: TO_NAL, then PRO_NAL, then TV_NAL, each taken when
// it is neither empty nor "0" without blanks, a later one over an earlier one.
std::string NalehavostPlanuPece(const std::string& toNal, const std::string& proNal, const std::string& tvNal);

}  // namespace dozizi::reports
