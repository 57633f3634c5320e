// dbhelpers.h — two small dataset and database helpers.
#pragma once

namespace dozizi::db {
class TDataSet;
class TDatabase;
}  // namespace dozizi::db

namespace dozizi::common {

// True when the dataset is not open or has no records.
bool TabulkaJePrazdna(const db::TDataSet& dataSet);

// Opens the database afresh (closed, then opened; an error in opening reaches the caller) and answers
// whether its folder is writable (LzeZapisovat). Our data layer has no engine-wide read-only marker
// for a folder, so a read-only folder is only reported, not marked.
bool OtevriDatabaziJenProCteni(db::TDatabase& database);

}  // namespace dozizi::common
