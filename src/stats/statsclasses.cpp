// statsclasses.cpp — registration of the summary set and row classes with the class registry.
#include "framework/rovezclasses.h"
#include "stats/lesnitypy.h"
#include "stats/ochranaprirody.h"
#include "stats/orp.h"
#include "stats/pestebni.h"
#include "stats/plochykodu.h"
#include "stats/poskozeni.h"
#include "stats/seznametazi.h"
#include "stats/souhrnnamnozina.h"
#include "stats/vekovestupne.h"
#include "stats/vyblhp.h"

namespace dozizi::stats {

void RegisterStatsClasses(framework::TRovezClasses& reg) {
  reg.Add<TSouhrnnaMnozina>();
  // Areas by codes, forest types, age degrees and planning figures.
  reg.Add<TPlochyLvs>();
  reg.Add<TPlochyLvsMN>();
  reg.Add<TPlochyPLO>();
  reg.Add<TPlochyPLOMN>();
  reg.Add<TPlochyLesnichTypu>();
  reg.Add<TPlochyLesnichTypuMN>();
  reg.Add<TPlochyCilHS>();
  reg.Add<TPlochyCilHSpMN>();
  reg.Add<TPlochyCilHSzLTMN>();
  reg.Add<TPlochyCilHSzHSMN>();
  reg.Add<TPlochyLesnichTypuLomnar>();
  reg.Add<TPlochyLesnichTypuLomnarMN>();
  reg.Add<TPlochyTrofickychRad>();
  reg.Add<TPlochyTrofickychRadMN>();
  reg.Add<TPlochyVEK_ST>();
  reg.Add<TPlochyVEK_STMN>();
  reg.Add<TPlochyObmytObnDoba>();
  reg.Add<TPlochyObmytObnDobaMN>();
  reg.Add<TPlochyZAl_DRUH>();
  reg.Add<TPlochyZAl_DRUHMN>();
  reg.Add<TPlochyVychZasah>();
  reg.Add<TPlochyVychZasahMN>();
  reg.Add<TPlochyAPocetJPRL>();
  reg.Add<TPlochyAPocetJPRLMN>();
  // Municipalities and managers, damage, the plan data list and protected areas.
  reg.Add<TPlochyORP_FenKlas>();
  reg.Add<TPlochyORP_FenKlasMN>();
  reg.Add<TPlochyORP_KatParKod>();
  reg.Add<TPlochyORP_KatParKodMN>();
  reg.Add<TPlochyORP_SK_BzlJpOst>();
  reg.Add<TPlochyORP_SK_BzlJpOstMN>();
  reg.Add<TPlochyOLH>();
  reg.Add<TPlochyOLHMN>();
  reg.Add<TPlochyDR_Loupani>();
  reg.Add<TPlochyDR_LoupaniMN>();
  reg.Add<TPlochyDR_IMISE>();
  reg.Add<TPlochyDR_ImiseMN>();
  reg.Add<TVybLHPKvetar>();
  reg.Add<TVybLHPKvetarMN>();
  reg.Add<TPlochyOchrPrir>();
  reg.Add<TPlochyOchrPrirMN>();
  reg.Add<TDilPorPSK>();
  reg.Add<TDilPorPskMN>();
  reg.Add<TSkupinyOchrPrir>();
  reg.Add<TSkupinyOchrPrirMN>();
  // The storey lists, area lists, increments, approved stands and harvest volumes.
  RegistrujSeznamy(reg);
}

}  // namespace dozizi::stats
