// restructure.h — changing a table's columns (add, drop, widen) on a copy that replaces the table
// only when every change succeeded.
//
// The table is read whole, the changes are applied in memory one after another, and the result is
// written through the table's format, whose save goes to sibling temporary files renamed over the
// table at the end (tableformat.h, invariant 1). When any step fails, the table's files are the old
// ones. ALTER TABLE statements of local SQL (query.h) come here.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace dozizi::db {

class TSession;

struct TAlteration {
  enum class TKind { Add, Drop, Widen };
  TKind Kind = TKind::Add;
  TFieldDef Field;   // Add: the new field (appended last, values empty); Drop: Name; Widen: Name and
                     // the new Size of an Alpha field (not smaller than the old one)
};

// Applies the alterations in order to the table file. Throws EDatabaseError, with the file unchanged,
// when the table is open in the session, when a field to add exists or one to drop or widen does not,
// when a key field would be dropped, when a width would shrink, or when the format refuses the result.
void RestructureTable(TSession& session, const std::filesystem::path& file, const std::vector<TAlteration>& changes);

}  // namespace dozizi::db
