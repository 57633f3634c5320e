// rowid.h — row IDs of the VUZ table sets and the small posting routines beside them.
//
// Every row of a VUZ table carries an ID unique within its table. The IDs come from the counter table
// ID.DB of the data set (fields "Tabulka", the table name, and "ID", the last ID given out), one row per
// table name. The counter is read, increased and written back under an exclusive lock on the counter
// table's file, so that two workstations on one data set never hand out the same ID, and a new row gets
// its ID before it is first posted.
#pragma once

#include <string>
#include <string_view>

namespace dozizi::db {
class TDataSet;
class TTable;
}  // namespace dozizi::db

namespace dozizi {

// Gives the current row of `target` the next ID of `tableName` from the counter table `counter` (opened
// when closed): the first ID of a name is 1, each call gives one more, deleted rows leave gaps. The
// target row is posted with its ID and written to disk; afterwards it is in Edit state again so that the
// caller can go on filling it. When the target then holds no rows, the message "Po přidání ID nejsou v
// tabulce \"<table> žádné řádky." is shown. Errors of the data layer reach the caller.
void PridelNoveID(db::TTable& counter, db::TTable& target, const std::string& tableName);

// Posts `dataSet` when it is in Edit or Insert state; otherwise does nothing.
void PostujKdyzEdituje(db::TDataSet& dataSet);

// The text with the letters a–z upper-cased; every other character, accented letters included, kept.
std::string NaVelkaAscii(std::string_view text);

}  // namespace dozizi
