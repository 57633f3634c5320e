// radky98.h — the row routines of a VUZ 98–2011 table set: each moves one row between a table of the
// data module and one element of the forest model, by property name.
//
// Every table's columns are written once as data (radky98.cpp): the column, how its value is read and
// written, the property behind it, the colour column paired with it and whether the column is
// optional or gated by a customer-variant switch. One reader and one writer walk that data; the few
// rules that are not plain copies plug in as small functions. Optional columns are looked up once per
// opening of a table.
//
// Readers take the row the table stands on; writers write the row the caller inserted (TOvr98's row
// insertion) or positioned and put in edit state, and end with the row posted, saved and in edit state
// again. A failure reaches the caller; a writer that fails leaves no half-written row behind (the
// inserted row is cancelled, an edited row keeps its stored values).
#pragma once

#include <string>
#include <vector>

#include "model/levels/urovnefwd.h"
#include "stores/store.h"

namespace dozizi::db {
class TTable;
}

namespace dozizi::model {
class TCiselRovez;
}

namespace dozizi::common {
class tciselnik;
}

namespace dozizi::stores::vuz {

class TOvr98;

// The colour switch of every row routine: colour columns read and written, or left alone.
enum class TVcetneBarev { VcetneBarvy1, BezBarvy1 };

// The header row (LHC.DB). The writer adds LHO when the table lacks it, keeping the row the caller
// inserted or stands on; it writes every column the table has and answers (and reports once) the
// columns it had to skip.
void NactiLHCzDB98(model::TLHC& lhc, TOvr98& m);
std::vector<std::string> UlozLHCdoDB98(model::TLHC& lhc, TOvr98& m);

// Compartment, subcompartment, stand and stand-group rows.
void NactiRadekODD_DB98(model::TOddeleni& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekODD_DB98(model::TOddeleni& e, TOvr98& m, TVcetneBarev barvy);
void NactiRadekDIL_DB98(model::TDilec& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekDIL_DB98(model::TDilec& e, TOvr98& m, TVcetneBarev barvy);
void NactiRadekPOR_DB98(model::TPorost& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekPOR_DB98(model::TPorost& e, TOvr98& m, TVcetneBarev barvy);
void NactiRadekPSK_DB98(model::TPorostniSkupina& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekPSK_DB98(model::TPorostniSkupina& e, TOvr98& m, TVcetneBarev barvy);
// The code columns shared by the area tables (PS, BEZLESI, JINE_POZ, OST_POZ), on the given table.
void NactiKodyPlochy_DB98(model::TLesniPlosnyPrvek& e, TOvr98& m, db::TTable& t, TVcetneBarev barvy);
void UlozKodyPlochy_DB98(model::TLesniPlosnyPrvek& e, TOvr98& m, db::TTable& t, TVcetneBarev barvy);

// Non-forest land, other land, other areas, categories and special statuses.
void NactiRadekBZL_DB98(model::TBezlesi& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekBZL_DB98(model::TBezlesi& e, TOvr98& m, TVcetneBarev barvy);
void NactiRadekJP_DB98(model::TJinyPozemek& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekJP_DB98(model::TJinyPozemek& e, TOvr98& m, TVcetneBarev barvy);
void NactiRadekOST_DB98(model::TOstatni& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekOST_DB98(model::TOstatni& e, TOvr98& m, TVcetneBarev barvy);
void NactiRadekKTG_DB98(model::TKategorie1& e, TOvr98& m);
void UlozRadekKTG_DB98(model::TKategorie1& e, TOvr98& m, TVcetneBarev barvy);
void NactiRadekZvlSt_DB98(model::TZvlSt& e, TOvr98& m, TVcetneBarev barvy);
void UlozRadekZvlSt_DB98(model::TZvlSt& e, TOvr98& m, TVcetneBarev barvy);

// The main category code as a number: its first two characters × 10, plus for a three-character code
// the place of its third letter in the alphabet, either case ("10a" 101, "32" 320); 0 for none.
int KategorieNaCislo(const std::string& kod);

// Lends the module's code-list tables to the holder's slots (the holder refers to them only).
void NastavCiselnik98(common::tciselnik& ciselnik, TOvr98& m);

// Loads the ZUD folder's code lists into the sets (managers and management sets only into empty
// lists; the other lists are appended to). The tables it opens are closed again.
void NactiCiselnikyDB98(model::TCiselRovez& c, TOvr98& m);
// Rewrites TAB_HS, ORGUR1–3, KATASTRY, OLH and MAJETKY from the sets. Rows that cannot be written
// (management sets that fail, owners whose code is written already, managers when OLH cannot be
// widened) are reported once per table, and the rest is written.
void UlozCiselnikyDoDB98(model::TCiselRovez& c, TOvr98& m, const TCiselnikyZapisu& ktere = {});

// The forest types of a MEL_DREV row's LT joined by "$": each run of blanks and each comma one "$",
// and a last entry X dropped with its "$" (an X alone stays).
std::string LT_SLTzMelDrev(const std::string& lt);

// The text trimmed, runs of blanks made one, and every blank replaced by `nahrada`.
std::string NahradMezery(const std::string& text, const std::string& nahrada);
// The text with every occurrence of the character replaced by `nahrada`.
std::string NahradZnak(char znak, const std::string& text, const std::string& nahrada);

}  // namespace dozizi::stores::vuz
