// dbhelpers.cpp — dataset and database helpers.
#include "common/dbhelpers.h"

#include <filesystem>

#include "common/systemhelpers.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace dozizi::common {

bool TabulkaJePrazdna(const db::TDataSet& dataSet) { return !dataSet.Active() || dataSet.IsEmpty(); }

bool OtevriDatabaziJenProCteni(db::TDatabase& database) {
  database.ReadOnly = true;
  database.Close();
  database.Open();
  // The test file goes into the folder itself, not beside it.
  const std::filesystem::path folder = database.Directory();
  const bool writable = LzeZapisovat((folder / "").string());
  if (!writable) database.Session().MarkFolderReadOnly(folder);
  return writable;
}

}  // namespace dozizi::common
