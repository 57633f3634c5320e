// keyfields.h — the primary key that a list of field names makes of a table's leading fields.
#pragma once

#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace dozizi::db {

// The number of names in `names` (split by ';', blanks around a name ignored) when they are the
// leading fields of `fields` in their order, as a primary index must be (TTable::AddPrimaryIndex);
// 0 otherwise. A table made with that many key fields needs no index added afterwards.
int LeadingKeyFields(const std::vector<TFieldDef>& fields, std::string_view names);

}  // namespace dozizi::db
