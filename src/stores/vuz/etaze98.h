// etaze98.h — the row routines below a stand group of a VUZ 98–2011 table set: storeys (ETAZ.DB with
// the storey's cleaning, thinning and main-felling values of NAVRH.DB), afdurureztion rows, species
// (DREVINA.DB with the species' thinning and main-felling rows) and their damages (POSKOZ.DB).
//
// The readers take the rows the tables and the proposal views stand on (the caller re-ranges the views
// on the storey first, TOvr98::nastavSetrange1); the writers write the row the caller inserted or
// positioned and end with it posted, saved and in edit state again.
#pragma once

#include <map>
#include <string>

#include "stores/vuz/radky98.h"

namespace dozizi::model {
class TEtaz;
class TZalesneni;
class TDrevina;
class TPoskozeni;
}  // namespace dozizi::model

namespace dozizi::stores::vuz {

// The storey row and the first rows of its cleaning, thinning and main-felling views. The first storey
// of a set without PODIL_ET decides the set is of the older layout when the module allows it
// (TOvr98::MoznoNacitatData2010aStarsi); otherwise the incompatibility message is shown and the
// command is stopped with EPrikazPrerusen.
void NactiRadekETAZ_DB98(model::TEtaz* e, TOvr98& m, TVcetneBarev barvy);
// The storey row; then its cleaning proposal is written or removed, and its empty thinning and
// main-felling proposals are removed.
void UlozRadekETAZ_DB98(model::TEtaz* e, TOvr98& m, TVcetneBarev barvy);

// An afdurureztion row of the view TB_ZAL (read) or of Tb_navrh1 (written).
void NactiRadekZAL_DB98(model::TZalesneni* e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekZAL_DB98(model::TZalesneni* e, TOvr98& m, TVcetneBarev barvy);

// A species row with its thinning and main-felling rows. Reading restores volumes stored debarked;
// writing stores them debarked while NastaveniOvr98().UkladatOdkornenaData is on. Both leave the
// model's debarked-volumes switch as they found it.
void NactiRadekDREV_DB98(model::TDrevina& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekDREV_DB98(model::TDrevina& e, TOvr98& m, TVcetneBarev barvy);

// While one lives, the species rows of `m` read (NactiRadekDREV_DB98) find how many species rows of
// their storey hold their code from one count of the storey's codes, made at the first question,
// instead of walking the species table for each row. The caller reads in it the species rows of one
// storey, writes none, and does not move the storey table.
class TKodyDrevinEtaze {
 public:
  explicit TKodyDrevinEtaze(TOvr98& m);
  ~TKodyDrevinEtaze();
  TKodyDrevinEtaze(const TKodyDrevinEtaze&) = delete;
  TKodyDrevinEtaze& operator=(const TKodyDrevinEtaze&) = delete;

  // The one living for `m`, or nil.
  static TKodyDrevinEtaze* Pro(const TOvr98& m);
  // How many rows of the species table hold `kod` in DR_ZKR.
  int Pocet(const std::string& kod);

 private:
  TOvr98& FM;
  TKodyDrevinEtaze* FPredchozi;
  bool FSpocteno = false;
  std::map<std::string, int> FPocty;
};

// A damage row of Tb_Poskoz. A damage read has RId 0.
void NactiRadekPOSKOZ_DB98(model::TPoskozeni& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekPOSKOZ_DB98(model::TPoskozeni& e, TOvr98& m, TVcetneBarev barvy);

// The remainder the writer keeps in STAV_ZPRAC for a volume with bark stored debarked: reading gives
// BezKuryNaSKurou(stored) − remainder + 5 back, which is the volume exactly.
int ZbytekOdkorneni(int objemSKurou, const std::string& kod);

}  // namespace dozizi::stores::vuz
