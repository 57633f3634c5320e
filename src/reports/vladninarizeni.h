// vladninarizeni.h — the storey lists of the government regulation: the storeys kept by the
// protected-area selection (Zachov_HS) and, for each of the four conditions on the share of
// soil-improving and stabilising species (MZD), one workbook (MZD_Vornesa1 … 4) and one with all four
// (MZD_VornesaVse). Each storey row may be followed by the land parcels of its stand group, from a
// parcel table (P0333.dbf) the user picks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "reports/sestavy.h"

namespace dozizi::model {
class TLHC;
}

namespace dozizi::reports {

// The parcels of the parcel table by stand group (ODDELENI, DILEC, POROST, SKUPINA), each group's
// parcels ("PARCIS/PARPOD") in the order of PARCIS and PARPOD, repeated ones once. The table is read
// through the data layer; its values are compared, never put into a query text.
class TParcely {
 public:
  // Reads the table; throws db::EDatabaseError when it cannot be read or lacks one of the six columns.
  explicit TParcely(const std::filesystem::path& tabulka);
  // The parcels of a group; the group's designations are compared without blanks and letter case.
  const std::vector<std::string>& Skupiny(std::int32_t odd, const std::string& dil, const std::string& por,
                                          const std::string& psk) const;

 private:
  std::map<std::tuple<std::int32_t, std::string, std::string, std::string>, std::vector<std::string>> FParcely;
};

// Asks for the parcel table, then writes the six workbooks into <zdrojNazev>/vypocty; `stariPlanu` is
// added to every storey age and passed to the selections. A failure of the Zachov_HS list is shown and
// the MZD lists are still made; a failure of an MZD list is shown and ends the operation.
TVysledekSestavy VystupDoExceluProVladniNarizeni(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                 const std::string& zdrojNazev, std::int32_t stariPlanu);

}  // namespace dozizi::reports
