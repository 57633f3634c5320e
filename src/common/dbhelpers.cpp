// dbhelpers.cpp — dataset and database helpers.
#include "common/dbhelpers.h"

#include "common/systemhelpers.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace dozizi::common {

bool TabulkaJePrazdna(const db::TDataSet& dataSet) { return !dataSet.Active() || dataSet.IsEmpty(); }

bool OtevriDatabaziJenProCteni(db::TDatabase& database) {
  database.Close();
  database.Open();
  return LzeZapisovat(database.Directory().string());
}

}  // namespace dozizi::common
