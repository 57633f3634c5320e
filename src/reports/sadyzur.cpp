// sadyzur.cpp — the summary sets of a forest unit by set property name.
#include "reports/sadyzur.h"

#include "stats/lesnitypy.h"
#include "stats/ochranaprirody.h"
#include "stats/orp.h"
#include "stats/pestebni.h"
#include "stats/plochykodu.h"
#include "stats/poskozeni.h"
#include "stats/seznametazi.h"
#include "stats/seznamyzasahu.h"
#include "stats/souhrnnamnozina.h"
#include "stats/souhrnyporostu.h"
#include "stats/uznaneporosty.h"
#include "stats/vekovestupne.h"
#include "stats/vyblhp.h"

namespace dozizi::reports {

namespace {

// Keeps one summary set of each kind in a map under a fixed text name, so that callers can pick a
// set by name and feed compartments to the chosen ones together. The constructor creates all the
// sets at once, and the map owns them. ZapniVse, or the flag of a set obtained from Sada, decides
// which sets calculate; Pripocti then passes one compartment to each set switched on. The flags
// must therefore be set before the first compartment is added, or a set misses the earlier ones.
template <class S>
void Pridej(std::map<std::string, std::unique_ptr<stats::TSouhrnnaMnozina>>& sady, const char* jmeno) {
  sady[jmeno] = std::make_unique<S>();
}

}  // namespace

// The names are lookup keys and do not always follow the class: TUkolyTVMN is stored as
// "LUkolyTV", TPlochyPLOMN as "PlochyPloMN". Changing one makes Sada answer nullptr for the old
// name. A name used twice would replace, and destroy, the earlier set.
TSadyZUR::TSadyZUR() {
  using namespace stats;
  Pridej<TPorostyPoKategoriichMN>(FSady, "PorostyPoKategoriichMN");
  Pridej<TSkupinyOchrPrirMN>(FSady, "SkupinyOchrPrirMN");
  Pridej<TPlochyOchrPrirMN>(FSady, "PlochyOchrPrirMN");
  Pridej<TEtazeDleKtgHSMN>(FSady, "LEtazeDleKtgHSMN");
  Pridej<TEtazeDleReviruHSMN>(FSady, "LEtazeDleReviruHSMN");
  Pridej<TPlochyLesnichTypuMN>(FSady, "PlochyLesnichTypuMN");
  Pridej<TOddeleniPoOrgUrovnichMN>(FSady, "OddeleniPoOrgUrovnichMN");
  // The position in this array is the numeric value of TTypProbirkyVEtazich, so the order must
  // follow that enumeration: index 3 pairs "LProbirkaDo40Nal1" with the type of value 3.
  static const char* const kProbirky[] = {"LPlanovaneProrezavky", "LPlanovaneProrezavkyNal1", "LProbirkaDo40",
                                          "LProbirkaDo40Nal1",    "LProbirkaNad40",           "LProbirkaNad40Nal1"};
  for (int t = 0; t < 6; ++t) {
    // One class serves six names, so each object gets its type here before the map takes it over;
    // Pridej would create it without one.
    auto s = std::make_unique<TProbirkyVEtazichMN>();
    s->SetTypProbirkyVEtazich(static_cast<TTypProbirkyVEtazich>(t));
    FSady[kProbirky[t]] = std::move(s);
  }
  Pridej<TVelkeTezbyMN>(FSady, "LVelkeTezbyMN");
  Pridej<TDuvodyTezbyVsechnyMN>(FSady, "LDuvodyTezbyVsechnyMN");
  Pridej<TDuvodyTezbyPod80letMN>(FSady, "LDuvodyTezbyPod80letMN");
  Pridej<TDuvodyTezbyVetsi1HaMN>(FSady, "LDuvodyTezbyVetsi1HaMN");
  Pridej<TMytEtZakm6MN>(FSady, "LMytEtZakm6MN");
  Pridej<THoliny_vxyzMN>(FSady, "LHoliny_vxyzMN");
  Pridej<TZpusobZjZasobMN>(FSady, "LZpusobZjZasobMN");
  Pridej<TEtazStup1MN>(FSady, "LEtazStup1MN");
  Pridej<TViceEtazStup1aMN>(FSady, "LViceEtazStup1aMN");
  Pridej<TViceEtazStup2aMN>(FSady, "LViceEtazStup2aMN");
  Pridej<TViceEtazStup3aMN>(FSady, "LViceEtazStup3aMN");
  Pridej<TViceEtazStup4aMN>(FSady, "LViceEtazStup4aMN");
  Pridej<TViceEtazStupVseMN>(FSady, "LViceEtazStupVseMN");
  Pridej<TSeznDrevinHmotnMN>(FSady, "LSeznDrevinHmotnMN");
  Pridej<TPrirustyPoHS_ZvlSt_KtgMN>(FSady, "PrirustyPoHS_ZvlSt_KtgMN");
  Pridej<TKubikyTezbyDleDrevinMN>(FSady, "LKubikyTezbyDleDrevin");
  Pridej<TUkolyTVMN>(FSady, "LUkolyTV");
  Pridej<TUkolyTezbyMN>(FSady, "LUkolyTezby");
  Pridej<TUkolyTVDo40MN>(FSady, "LUkolyTVDo40");
  Pridej<TUkolyTVNad40MN>(FSady, "LUkolyTVNad40");
  Pridej<TUkolyProrezMN>(FSady, "LUkolyProrez");
  Pridej<TPlochyPLOMN>(FSady, "PlochyPloMN");
  Pridej<TPlochyLvsMN>(FSady, "PlochyLvsMN");
  Pridej<TPlochyTrofickychRadMN>(FSady, "PlochyTrofickychRadMN");
  Pridej<TPlochyLesnichTypuLomnarMN>(FSady, "PlochyLesnichTypuLomnarMN");
  Pridej<TPlochyCilHSzLTMN>(FSady, "PlochyCilHSzLTMN");
  Pridej<TPlochyCilHSzHSMN>(FSady, "PlochyCilHSzHSMN");
  Pridej<TPlochyVEK_STMN>(FSady, "PlochyVEK_STMN");
  Pridej<TPlochyAPocetJPRLMN>(FSady, "PlochyAPocetJPRLMN");
  Pridej<TPlochyZAl_DRUHMN>(FSady, "PlochyZAl_DRUHMN");
  Pridej<TPlochyVychZasahMN>(FSady, "PlochyVychZasahMN");
  Pridej<TPlochyORP_SK_BzlJpOstMN>(FSady, "PlochyORP_SK_BzlJpOstMN");
  Pridej<TPlochyORP_KatParKodMN>(FSady, "PlochyORP_KatParKodMN");
  Pridej<TPlochyDR_ImiseMN>(FSady, "PlochyDR_ImiseMN");
  Pridej<TPlochyOLHMN>(FSady, "PlochyOLHMN");
  Pridej<TPlochyDR_LoupaniMN>(FSady, "PlochyDR_LoupaniMN");
  Pridej<TVybLHPKvetarMN>(FSady, "VybLHPKvetarMN");
  Pridej<TPlochyORP_FenKlasMN>(FSady, "PlochyORP_FenKlasMN");
}

TSadyZUR::~TSadyZUR() = default;

// The map keeps ownership, so the pointer is valid only as long as this object lives. An unknown
// name gives nullptr and adds no entry.
stats::TSouhrnnaMnozina* TSadyZUR::Sada(const std::string& vlastnost) const {
  auto it = FSady.find(vlastnost);
  return it == FSady.end() ? nullptr : it->second.get();
}

// To calculate a single set, switch all off here and then switch that one on through Sada.
void TSadyZUR::ZapniVse(bool zapnout) {
  for (auto& [jmeno, s] : FSady) s->SetProvadetVypocet(zapnout);
}

// Sets run in the alphabetical order of their names, not in the order the constructor adds them.
void TSadyZUR::Pripocti(model::TOddeleni& odd) {
  for (auto& [jmeno, s] : FSady) {
    if (!s->GetProvadetVypocet()) continue;
    s->inputOddeleni = &odd;
    s->PripoctiOddeleni();
    // The compartment is only lent for the call; clearing the pointer keeps the set from holding
    // one that the caller may free or reload.
    s->inputOddeleni = nullptr;
  }
}

}  // namespace dozizi::reports
