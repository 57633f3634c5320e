// unitshape.h — where the stands of a generated unit lie when it takes the shape of a real unit.
//
// A real unit has many small compartments: each of one to three subcompartments of one or two stands,
// about three stands a compartment. Compartment c (from 0) has 1 + c % 3 subcompartments; its
// subcompartment d (from 0) has 1 + (c + d) % 2 stands. Over six compartments that is 18 stands. The
// last compartment of a unit ends where its stands run out.
//
// A unit of larger compartments has subcompartments of one to three stands (1 + (c + d) % 3), the
// subcompartments as above: about four stands a compartment, 24 over six compartments.
#pragma once

#include <vector>

namespace dozizi::test {

// The place of one stand: compartment, subcompartment and stand within the subcompartment, each from 0.
struct TMistoPorostu {
  int Oddeleni = 0;
  int Dilec = 0;
  int Porost = 0;
};

inline int DilcuVeSkutecnemOddeleni(int oddeleni) { return 1 + oddeleni % 3; }
// `nejvicePorostu`: the most stands a subcompartment has (2 in the first shape, 3 in the larger one).
inline int PorostuVeSkutecnemDilci(int oddeleni, int dilec, int nejvicePorostu = 2) {
  return 1 + (oddeleni + dilec) % nejvicePorostu;
}

// The places of `porostu` stands in the order a unit walks them.
inline std::vector<TMistoPorostu> SkutecneRozmisteni(int porostu, int nejvicePorostuDilce = 2) {
  std::vector<TMistoPorostu> mista;
  mista.reserve(porostu > 0 ? static_cast<std::size_t>(porostu) : 0);
  for (int c = 0; static_cast<int>(mista.size()) < porostu; ++c)
    for (int d = 0; d < DilcuVeSkutecnemOddeleni(c) && static_cast<int>(mista.size()) < porostu; ++d)
      for (int p = 0; p < PorostuVeSkutecnemDilci(c, d, nejvicePorostuDilce) && static_cast<int>(mista.size()) < porostu; ++p)
        mista.push_back({c, d, p});
  return mista;
}

}  // namespace dozizi::test
