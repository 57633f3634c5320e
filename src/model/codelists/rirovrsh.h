// rirovrsh.h — national-park stand-type rows (the ZUD folder's RirovRSH.DB) and the presence flags
// that the national-park ranking of a stand group keeps in them.
//
// The fields are working data, not published properties: these rows are never written to a model
// file. Species texts hold at most three characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/lesnimnozina.h"

namespace dozizi::db {
class TTable;
}

namespace dozizi::model {

class TRirovRSH : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TRirovRSH, TObecnyLesniPrvek)

 public:
  // Marks main species vHl_DR present when vZAST reaches more than 74.9 % (and 49.9 %) of its target
  // share. A main species without a target share (0) is marked neither way.
  void ZaradDoHL_DR(const std::string& vHl_DR, double vZAST);
  bool JeV_DR(const std::string& vV_DR) const;
  bool VsechnyHlDrBylyPritomny75() const;
  bool VsechnyHlDrBylyPritomny50() const;
  void VynulujJePritomnaVeSK();
  std::int32_t ZASTdleHl_DR(const std::string& vHl_DR) const;
  std::int32_t SumZASTHl_DR() const;

  // Index 0 holds the first item (TVL rows number their columns from 1).
  std::int32_t TVL = 0;
  std::array<std::string, 10> SLT_LT;
  std::array<std::int32_t, 3> MNG{};
  std::array<std::string, 4> HL_DR;
  std::array<std::int32_t, 4> ZAST_DR{};
  std::array<bool, 4> JePritomnaVeSK50{};
  std::array<bool, 4> JePritomnaVeSK75{};
  std::array<std::string, 7> V_DR;
};

class TRirovRSHMN : public TLesniMnozina {
  DOZIZI_CLASS(TRirovRSHMN, TLesniMnozina)

 public:
  TRirovRSHMN();
  // Opens the table, appends one row per table row in table order, closes it.
  void Nactise(db::TTable& table1);
  // The last row of that stand type whose variants (when any is set) include vMNG and one of whose
  // forest types begins with the first two characters of vLT (all of vLT when shorter); nil when none.
  TRirovRSH* NajdiVhodnyRadek(std::int32_t vTVL, const std::string& vLT, std::int32_t vMNG);
};

}  // namespace dozizi::model
