// thinning.cpp — the thinning species table and the thinning percentage of a species in a storey.
//
// Tables in thinning_tables.inc: 82 species rows (the position is data: the admixture rule of a
// species is read by position) and 5 × 4 × 9 percentages.
#include "common/thinning.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "common/mensuration_private.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {

namespace {

#include "common/thinning_tables.inc"

// Turns a species abbreviation, stocking, age and share into a thinning percentage. The normalised
// abbreviation is searched for in the species table; the row found gives the group, the group
// picks one of five percentage tables, and two neighbouring age columns are interpolated before
// the admixture rule and the cap apply. Positions passed between the functions count from 1, and
// one past the last row means not found, so it must be checked before indexing.
static_assert(std::size(kDrevinyProbirky) == kPocetDrevinProbirky);

// The table number for a species group, site index and forest-type letter; 0 when none applies.
int CisloTabulky(TSkupinaDreviny skupina, int bonita, char pismenoLT) {
  switch (skupina) {
    case kSkupinaBO:
    case kSkupinaMD:
      return 3;
    case kSkupinaDB:
    case kSkupinaAK:
      return 5;
    case kSkupinaBK:
    case kSkupinaJS:
    case kSkupinaBR:
    case kSkupinaOL:
    case kSkupinaTP:
    case kSkupinaHB:
      return 4;
    case kSkupinaSM:
    case kSkupinaJD:
    case kSkupinaDG:
      // A known site index decides alone: 24 gives table 2, 23 gives table 1. The forest-type
      // letter counts only when the index is 0.
      if (bonita != 0) return bonita >= 24 ? 2 : 1;
      switch (pismenoLT) {
        case 'B': case 'D': case 'G': case 'H': case 'L': case 'O':
        case 'P': case 'Q': case 'R': case 'S': case 'T': case 'V':
          return 2;
        default:
          return 1;
      }
    default:
      return 0;
  }
}

}  // namespace

const TDrevinaProbirky& DrevinaProbirkyNaPozici(int pozice) {
  assert(pozice >= 1 && pozice <= kPocetDrevinProbirky);
  return kDrevinyProbirky[pozice - 1];
}

int ProcentoProbirkyTabulka(int tabulka, int zakmeneni, int sloupec) {
  if (zakmeneni < 7 || tabulka < 1 || tabulka > 5) return 0;
  zakmeneni = std::min(zakmeneni, 10);
  sloupec = std::clamp(sloupec, 1, 9);
  return kProcentaProbirek[tabulka - 1][zakmeneni - 7][sloupec - 1];
}

void UpravZkratkuDreviny(std::string& zkratka) {
  zkratka = sys::Upper(zkratka);
  // Counts characters, not bytes, so a letter with a diacritic counts once.
  const std::size_t delka = sys::Utf8Length(zkratka);
  if (delka == 2) {
    zkratka.push_back(' ');
  } else if (delka < 3) {
    ui::Ui().ShowMessage("Chybné zadání dřeviny", ui::TMessageKind::Error);
  }
}

int DrevinaIndexVTabulce(std::string_view zkratka) {
  std::string kod(zkratka);
  UpravZkratkuDreviny(kod);
  for (int i = 0; i < kPocetDrevinProbirky; ++i) {
    // The match is exact and needs the padded form: "sm" is compared as "SM ".
    if (kDrevinyProbirky[i].zkratka == kod) return i + 1;
  }
  return kPocetDrevinProbirky + 1;
}

TSkupinaDreviny SkupinaDrevinyProbirky(std::string_view zkratka) {
  const int pozice = DrevinaIndexVTabulce(zkratka);
  return pozice <= kPocetDrevinProbirky ? kDrevinyProbirky[pozice - 1].skupina : kSkupinaXXX;
}

int ProcentoTVzTabulky(std::string_view zkratka, int zakmeneni, int vek, bool zasetrovat, char pismenoLT,
                       int bonita, int podilOstatnich, int podil) {
  // One normalisation serves both the group and the admixture rule (one message at most).
  const int pozice = DrevinaIndexVTabulce(zkratka);
  const TDrevinaProbirky* drevina = pozice <= kPocetDrevinProbirky ? &kDrevinyProbirky[pozice - 1] : nullptr;
  const TSkupinaDreviny skupina = drevina ? drevina->skupina : kSkupinaXXX;
  const int tabulka = CisloTabulky(skupina, bonita, pismenoLT);

  int procento = 99;
  if (tabulka != 0) {
    // Column j stands for age 10 * (j + 1) and w for the years past it: age 47 gives j = 3 and w =
    // 7, so column 3 weighs 3 and column 4 weighs 7.
    int j = vek / 10 - 1;
    int w = vek % 10;
    // From age 110 the whole weight falls on column 10, which the lookup reads as 9, so the
    // percentage stays that of age 100.
    if (j > 9) {
      j = 9;
      w = 10;
    }
    if (j < 1) {
      j = 1;
      w = 0;
    }
    const int z = std::min(zakmeneni, 10);
    const int soucet = ProcentoProbirkyTabulka(tabulka, z, j) * (10 - w) + ProcentoProbirkyTabulka(tabulka, z, j + 1) * w;
    procento = mensuration_detail::RoundHalfEven(soucet / 10.0);
  }

  // The 99 of a listed species without a percentage table is corrected too. Integer division drops
  // the remainder: 20 / 3 gives 6.
  if (procento > 0 && podil < 25 && podilOstatnich > 75 && drevina) {
    switch (drevina->primes) {
      case TPrimes::Deleno3:
        if (zasetrovat) procento /= 3;
        break;
      case TPrimes::Deleno2:
        if (zasetrovat) procento /= 2;
        break;
      case TPrimes::Krat2:
        procento *= 2;
        break;
      case TPrimes::Zadna:
        break;
    }
  }
  // Doubling can pass the limit: 60 becomes 120 and is returned as 100.
  return std::min(procento, 100);
}

}  // namespace dozizi::common
