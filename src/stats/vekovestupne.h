// vekovestupne.h — storey areas by age degree (1 to 30) and by rotation and regeneration period, and
// the normal areas and ratios that the second spreads over the first.
#pragma once

#include <cstdint>
#include <string>

#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

class TPlochyVEK_ST : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyVEK_ST, model::TObecnyLesniPrvek)
 public:
  std::int32_t nVEK_ST = 0;
  double nPlocha = 0;
  double NormalniPlocha = 0;
  double PodilKNormalite = 0;
};

// Holds the rows of the degrees 1 to 30 from its creation (row q at position q), 17 after the fold.
class TPlochyVEK_STMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyVEK_STMN, TSouhrnnaMnozina)
 public:
  static constexpr int kPocetStupnu = 30;
  static constexpr int kStupenSouhrnny = 17;   // after the fold it stands for the degrees 17 and above
  TPlochyVEK_STMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyObmytObnDoba : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyObmytObnDoba, model::TObecnyLesniPrvek)
 public:
  std::int32_t nObmyti = 0, nObnDoba = 0;
  double nPlocha = 0;
  std::int32_t GetObmytObnDoba() const { return nObmyti * 1000 + nObnDoba; }
};

class TPlochyObmytObnDobaMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyObmytObnDobaMN, TSouhrnnaMnozina)
 public:
  TPlochyObmytObnDobaMN();
  const TPopisTabulky& PopisTabulky() const override;
  // Fills the normal areas and ratios of the age-degree rows from this set's rotations and folds the
  // degrees 18 to 30 into degree 17 (whatever either switch says). It works on the rows the age-degree
  // set holds: after a fold, the normal area of the degrees above the last row goes to the last row,
  // so that a second run gives what the first gave.
  void DoplnNormalituDoPlochyVEK_ST(TPlochyVEK_STMN& VPlochyVEK_STmn);

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  // Sorts the rows by rotation, then regeneration period.
  void PredZapisem() override;
};

}  // namespace dozizi::stats
