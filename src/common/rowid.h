// rowid.h — row IDs of the VUZ table sets and the small posting routines beside them.
//
// Every row of a VUZ table carries an ID unique within its table. The IDs come from the counter table
// ID.DB of the data set (fields "Tabulka", the table name, and "ID", the last ID given out), one row per
// table name. IDs are reserved in blocks: the counter is read from disk, raised by the block and written
// back under the counter table's exclusive lock (a lock file beside it, tablelock.h), so that two
// workstations on one data set never hand out the same ID, and a program gives out the IDs of its
// block without touching the file. A program's first reservation of a name starts past the highest ID
// the table holds, where the counter is behind it. The first block of a name in a program is a
// quarter of the IDs the counter has given out (a power of two, one ID for a new table), each next
// one twice the last, up to 16384, also after a commit. ZapisPosledniPouzitaID gives back what a
// program did not use; IDs a program reserved and never used are gaps, which are allowed (a deleted
// row leaves one too). A new row gets its ID before it is first posted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dozizi::db {
class TDataSet;
class TTable;
}  // namespace dozizi::db

namespace dozizi {

// Gives the current row of `target` the next ID of `tableName` from the counter table `counter` (opened
// when closed; the counter itself is always read from the file): the first ID of a name is 1, each call
// of one program gives one more (another program's calls meanwhile take the next block). The
// target row is posted with its ID and written to disk where the format writes rows one by one (dBase;
// a Paradox table is written at its Flush or Close); afterwards it is in Edit state again so that the
// caller can go on filling it. When the target then holds no rows, the message "Po přidání ID nejsou v
// tabulce \"<table> žádné řádky." is shown. Errors of the data layer reach the caller.
void PridelNoveID(db::TTable& counter, db::TTable& target, const std::string& tableName);

// The next ID of `tableName` from the counter table `counter`, handed out as PridelNoveID hands it out,
// for a caller that puts it into a row of `target` itself and posts that row with its other values.
int64_t DalsiNoveID(db::TTable& counter, const db::TTable& target, const std::string& tableName);

// The commit of the reservations made through `counter`'s file: for each table name, writes the last
// ID this program gave out back into the counter, where no other program has reserved IDs since ours
// (then the rest of ours stays a gap). Later calls of PridelNoveID start a new reservation, as large as
// the next block would have been.
void ZapisPosledniPouzitaID(db::TTable& counter);

// Posts `dataSet` when it is in Edit or Insert state; otherwise does nothing.
void PostujKdyzEdituje(db::TDataSet& dataSet);

// The text with the letters a–z upper-cased; every other character, accented letters included, kept.
std::string NaVelkaAscii(std::string_view text);

}  // namespace dozizi
