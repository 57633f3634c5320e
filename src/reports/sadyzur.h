// sadyzur.h — the summary sets of a forest unit under the names of the unit's set properties, as the
// DUZ report run asks for them.
//
// One instance of each set class that a DUZ report shows, switches off after creation. Pripocti adds a
// compartment to every switched-on set, so that a caller can fill the sets it wants in one walk of the
// unit and then hand Sada to the report run.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace dozizi::model {
class TOddeleni;
}
namespace dozizi::stats {
class TSouhrnnaMnozina;
}

namespace dozizi::reports {

class TSadyZUR {
 public:
  TSadyZUR();
  ~TSadyZUR();
  TSadyZUR(const TSadyZUR&) = delete;
  TSadyZUR& operator=(const TSadyZUR&) = delete;

  // The set of a unit property ("LEtazeDleKtgHSMN"); nil for a name the unit does not have.
  stats::TSouhrnnaMnozina* Sada(const std::string& vlastnost) const;
  // Every set's switch.
  void ZapniVse(bool zapnout);
  // Adds the compartment to every switched-on set.
  void Pripocti(model::TOddeleni& odd);
  const std::map<std::string, std::unique_ptr<stats::TSouhrnnaMnozina>>& Vse() const { return FSady; }

 private:
  std::map<std::string, std::unique_ptr<stats::TSouhrnnaMnozina>> FSady;
};

}  // namespace dozizi::reports
