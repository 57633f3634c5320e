// radky97.h — the VUZ 97 reader and writer: the header row, whole compartments, the row routines of
// each table and the unit's code lists.
//
// Every table's columns are written once as data (radky97.cpp) and walked by the one reader and writer
// of the VUZ rows (sloupce98.h); the rules that are not plain copies plug in as small functions. The
// readers follow the master–detail links of the data module (TOvr): the rows below a row are a key
// range on VAZBA, so reading costs in proportion to the rows read. All routines take the module and
// never open or close data tables.
#pragma once

#include <string_view>

#include "model/levels/urovnefwd.h"
#include "stores/store.h"

namespace dozizi::model {
class TCiselRovez;
}  // namespace dozizi::model

namespace dozizi::common {
class tciselnik;
}

namespace dozizi::stores::vuz {

class TOvr;

// The header: the current LHC.DB row. Reading an origin that is empty or "0" gives "VUZ 97"; a table
// without ETAT_TO or ETAT_TV reads both as −1, and writing stops silently at the first of ETAT_TO,
// ETAT_TV, ETAT that the table lacks. The writer edits the current row (inserts into an empty table).
void NactiLHCzVuz97(model::TLHC& lhc, TOvr& m);
void UlozLHCdoVuz97(model::TLHC& lhc, TOvr& m);

// The compartment on which ODDELENI stands, with every row under it; the caller owns it. Repeated
// marks are reported and skipped (a repeated species code is merged into one species, reported).
// Other land and remaining area, kept under the compartment, go to the first stand of their owner
// (MAJ_KOD and MAJ_DRUH), else to the first stand. `sPoleStavu`: progress texts go to the status field.
model::TOddeleni* NactiOddeleni_db(TOvr& m, bool sPoleStavu = true);
// The compartment of that number (compared as text, exactly) under the header row; nullptr when none.
model::TOddeleni* NactiOddeleniVuz97DleCisla(std::string_view cislo, TOvr& m);
// Writes the compartment with everything under it as new rows under the current header row; the
// elements take their rows' ID and VAZBA. The DREVINA and proposal-view rules are held off meanwhile
// (attached again however it ends). A stop request ends it with EPrikazPrerusen.
void UlozOddeleni_db(model::TOddeleni& oddeleni, TOvr& m);

// Sets ODDELENI on the compartment of that number under the header row (the table's range cancelled);
// false when the store does not hold it.
bool NajdiOddeleni97(TOvr& m, std::int64_t odd);
// Deletes the compartment on which ODDELENI stands with every row under it, the category rows of its
// stands included.
void SmazAktualniOddeleni97(TOvr& m);
// Finds the compartment of that number under the header row and deletes it with every row under it;
// false when the store does not hold it.
bool SmazOddeleniVuz97(model::TOddeleni& oddeleni, TOvr& m);
// Replaces the stored compartment of that number (deleted first when there is one) by the compartment.
// A row written for an element whose row it replaces keeps the values of the columns the model does
// not carry (the owner and manager of a stand group, the management method of a storey, the category
// text of a stand, the proposal columns a kind of proposal does not use); rows are matched by the
// marks of the row and of the rows above it.
bool UlozZnovuOddeleniVuz97(model::TOddeleni& oddeleni, TOvr& m);

// The row routines (each on the current row of its table; writers after the matching insert).
void NactiRadekODD_97(model::TOddeleni& e, TOvr& m);
void UlozRadekODD_97(model::TOddeleni& e, TOvr& m);
void NactiRadekDIL_97(model::TDilec& e, TOvr& m);
void UlozRadekDIL_97(model::TDilec& e, TOvr& m);
// The stand writer also writes the stand's POR_POZN rows (one empty row for a stand without text).
void NactiRadekPOR_97(model::TPorost& e, TOvr& m);
void UlozRadekPOR_97(model::TPorost& e, TOvr& m);
void NactiRadekKTG_97(model::TKategorie1& e, TOvr& m);
void UlozRadekKTG_97(model::TKategorie1& e, TOvr& m);
// The stand-group routines take and write the group's PS_POZN text.
void NactiRadekPSK_97(model::TPorostniSkupina& e, TOvr& m);
void UlozRadekPSK_97(model::TPorostniSkupina& e, TOvr& m);
// The storey routines take the cleaning, thinning and main-felling values from the first rows of the
// views (the caller ranges them on the storey) and write the cleaning row.
void NactiRadekETAZ_97(model::TEtaz& e, TOvr& m);
void UlozRadekETAZ_97(model::TEtaz& e, TOvr& m);
// The species routines take and write the species' thinning and main-felling rows; the storey's areas
// go into the first row of each kind written for the storey (`prvniTV`, `prvniTO` are cleared then).
void NactiRadekDREV_97(model::TDrevina& e, TOvr& m);
void UlozRadekDREV_97(model::TDrevina& e, TOvr& m, bool& prvniTV, bool& prvniTO);
void NactiRadekPOSKOZ_97(model::TPoskozeni& e, TOvr& m);
void UlozRadekPOSKOZ_97(model::TPoskozeni& e, TOvr& m);
void NactiRadekZAL_97(model::TZalesneni& e, TOvr& m);
void UlozRadekZAL_97(model::TZalesneni& e, TOvr& m);
// The land rows: a failure is reported with the element's designation; a writer that fails removes
// its row.
void NactiRadekBZL_97(model::TBezlesi& e, TOvr& m);
void UlozRadekBZL_97(model::TBezlesi& e, TOvr& m);
void NactiRadekJP_97(model::TJinyPozemek& e, TOvr& m);
void UlozRadekJP_97(model::TJinyPozemek& e, TOvr& m);
void NactiRadekOST_97(model::TOstatni& e, TOvr& m);
void UlozRadekOST_97(model::TOstatni& e, TOvr& m);

// Lends the module's code-list tables to the holder's slots.
void NastavCiselnik97(common::tciselnik& ciselnik, TOvr& m);
// Loads the ZUD folder's code lists into the sets.
void NactiCiselnikyVuz97(model::TCiselRovez& c, TOvr& m);
// Rewrites TAB_HS, ORGUR1, ORGUR2, KATASTRY and OLH from the sets and adds the owners whose MAJ_KOD the
// table lacks. Each table is kept by the write session first, so a failed command leaves them as they
// were.
void UlozCiselnikyDoVuz97(model::TCiselRovez& c, TOvr& m, const TCiselnikyZapisu& ktere = {});

}  // namespace dozizi::stores::vuz
