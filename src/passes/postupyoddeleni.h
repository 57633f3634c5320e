// postupyoddeleni.h — procedures that walk one compartment held in memory and change it: owner kind and
// owner code from tables, forest manager by cadastre, the list of forest districts of a store, and the
// thinning proposals of the repair pass. None of them reads or writes a store itself.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace dozizi::db {
class TDataSet;
}
namespace dozizi::model {
class TOddeleni;
}

namespace dozizi::app {

// The forest districts (ORG_UROVEN2) met in a store, each once, in the order first met. The list
// grows as far as the store needs.
struct TVybReviry {
  int pocetRevir = 0;
  std::vector<std::string> Reviry;
};
void VycistiSeznamReviru(TVybReviry& r);
void DoplnSeznamReviru(model::TOddeleni& o, TVybReviry& r);

// MAJ_DRUH of every stand from the owners' table by its MAJ_KOD (an owner not found is reported).
void DoplnMAJ_DRUHdleTabulky(model::TOddeleni& o);
// OLH_98 of every stand: the OLH of the first row of the table (fields KU_KOD, OLH) whose KU_KOD is the
// stand group's; with several groups the last one decides.
void DoplnOLHDleKatastru(model::TOddeleni& o, db::TDataSet& tabulka);
// MAJ_KOD of every stand from the table indexed on KU_KOD and CISLO_TEL, by each stand group's cadastre
// and land-register sheets; a group the table lacks adds a line to memo and leaves the owner code.
void DoplnMAJ_KODdleKatastruALV(model::TOddeleni& o, db::TDataSet& tabulka, std::vector<std::string>& memo);

// --- thinning proposals
void NavrhniModeloveProbirky(model::TOddeleni& o);
void NavrhniProbirkyDeduktivnichBezTezby(model::TOddeleni& o);
void DoplnKubikyDoProbirek(model::TOddeleni& o);
void DoplnKubikyDoProbirekBezModrych(model::TOddeleni& o);
void PrepoctiKubikyTVvDeduktivnich(model::TOddeleni& o);
void PrepoctiKubikyTVvDeduktivnichBezPP(model::TOddeleni& o);
// As PrepoctiKubikyTVvDeduktivnich, only in the compartments of the list VybranaOddeleniProProbirky();
// false (and nothing changed) for a compartment outside it, so that the caller can say so.
bool PrepoctiKubikyTVvDedukVybranychOdd(model::TOddeleni& o);

// The compartments whose thinnings PrepoctiKubikyTVvDedukVybranychOdd recomputes: the setting
// [Opravy] OddeleniProPrepocetProbirek of xjq.ini (numbers separated by commas or blanks) when it is
// there, else the built-in list of 86 compartments. An xjq.ini that cannot be read, or a word of the
// setting that is no compartment number, stops the command (ui::EPrikazPrerusen with the reason).
std::set<int> VybranaOddeleniProProbirky();
const char* VychoziOddeleniProProbirky();

}  // namespace dozizi::app
