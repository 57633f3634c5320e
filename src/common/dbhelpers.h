// dbhelpers.h — two small dataset and database helpers.
#pragma once

namespace dozizi::db {
class TDataSet;
class TDatabase;
}  // namespace dozizi::db

namespace dozizi::common {

// True when the dataset is not open or has no records.
bool TabulkaJePrazdna(const db::TDataSet& dataSet);

// Makes the database read-only (every table opened through its name refuses posts, deletes and
// writes), opens it afresh (closed, then opened; an error in opening reaches the caller) and answers
// whether its folder is writable (LzeZapisovat). A folder that is not writable is marked read-only for
// the whole session, so that its tables refuse changes whatever name they are opened by.
bool OtevriDatabaziJenProCteni(db::TDatabase& database);

}  // namespace dozizi::common
