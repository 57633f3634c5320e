// oddelenilhp.h — LHP 160 records turned into the forest data model: the unit header from the first
// record and the program's list of units, and whole compartments from consecutive records.
//
// A compartment is built from the record that is current onwards until the compartment number
// changes: its subcompartments (by D8), their stands (consecutive records of one owner fill one stand;
// a record of an owner met before in the subcompartment goes back into that owner's stand), stand
// groups and storeys (by D16), species rows (one per record), damage and afforestation rows. On return
// the source stands on the first record of the next compartment or at its end. Subcompartments and
// species are told apart by the one rule of a key (common::KlicOznaceni): a record of subcompartment
// "a" after those of "A", or after those of another subcompartment, is read into the subcompartment it
// is (its owner into that owner's stand), and named with its file and line. A record that cannot be
// placed (a stand group twice in a stand) is named with its file and line, counted
// (TUnivStareLHP::PocetNezarazenychVet) and skipped, so that a compartment is always read to its end; a
// species a storey has already (written so or otherwise), a second afforestation of one species and a
// second damage of one kind are named and left out, the rest of the record read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dozizi::db {
class TSession;
}
namespace dozizi::model {
class TLHC;
class TOddeleni;
}  // namespace dozizi::model

namespace dozizi::forestunit::lhp160 {

class TUnivStareLHP;

// Receives the progress texts of the building (nil: none are made).
using TStavLHP = std::function<void(const std::string&)>;

// The species abbreviation of an old two-digit species code of the afforestation fields: three
// characters, a two-letter abbreviation ending in a blank ("SM "); three blanks for a code without one.
std::string ZkratkaStarehoKoduDreviny(std::int32_t kod);

// Fills the unit header from the current record: LHC_KOD from D2 … D5, LHC_NAZ "Ze staré věty :" with
// the code, two blanks and D1, LHP_OD today's date, LHP_DO empty, PUVOD_DAT "LHP 160"; then LHP_OD,
// LHP_DO and LHC_NAZ from the unit's row of ciselnik\SEZLHC00.DB in the program's folder when it has
// one ("Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC" when the table cannot be read).
// A load of several files passes `ohlaseno`, false at its start: the message comes once per load, not
// once per file.
void NactiLHCzVetyLHP(model::TLHC& lhc, TUnivStareLHP& zdroj, db::TSession& session, bool* ohlaseno = nullptr);

// Today's date as the header's date text (d.m.yyyy).
std::string DnesniDatumText();

// Adds a new compartment to the header's compartment set (which frees the one held) and builds it from
// the current record on. The caller checks first that the source is not at its end.
model::TOddeleni& NactiOddeleni_LHP(model::TLHC& lhc, TUnivStareLHP& zdroj, const TStavLHP& stav);

}  // namespace dozizi::forestunit::lhp160
