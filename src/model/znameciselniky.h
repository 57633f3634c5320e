// znameciselniky.h — the code lists of a subtree found once per element while a calculation walks it.
#pragma once

#include <unordered_map>

#include "model/typdatlhp.h"

namespace dozizi::common {
class tciselnik;
}
namespace dozizi::framework {
class TOwnerEntity;
}

namespace dozizi::model {

class TObecnyLesniPrvek;

// While one lives (on this thread), GetCiselnik keeps what it finds for each forest element it asks,
// GetciselRovezOwnEnt the holder of the code-list sets it finds (none too), and GetTypDatLHP the kind
// of data it finds (none too), so that the rows of one storey, stand or
// compartment find them through the owner asked already instead of walking up to the unit every time.
// For walks that add, remove or move no element and no code list, and set no kind of data, while it
// lives (the calculations of a compartment). Nested ones share the first.
class TZnameCiselniky {
 public:
  TZnameCiselniky();
  ~TZnameCiselniky();
  TZnameCiselniky(const TZnameCiselniky&) = delete;
  TZnameCiselniky& operator=(const TZnameCiselniky&) = delete;

 private:
  std::unordered_map<const TObecnyLesniPrvek*, common::tciselnik*> FNalezene;
  std::unordered_map<const TObecnyLesniPrvek*, TTypDatLHP> FTypyDat;
  std::unordered_map<const TObecnyLesniPrvek*, framework::TOwnerEntity*> FRovezy;
  bool FPlati = false;   // this one is the scope in use
};

}  // namespace dozizi::model
