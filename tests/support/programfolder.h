// programfolder.h — what a test's program folder needs of the program's own code-list tables.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/db/value.h"

namespace dozizi::db {
class TSession;
}

namespace dozizi::test {

// Writes ciselnik\CisDokum.DB (decision types) into the program folder with one row, R / 6
// "Povolení těžby", so that a forest unit's code-list holder loads without a message.
void WriteDecisionTypes(db::TSession& session, const std::filesystem::path& programFolder);

// Writes the table file (its folder made when missing) with the given fields, the first keyFields of
// them the key, and the rows given (values in field order).
void WriteTable(db::TSession& session, const std::filesystem::path& file, std::vector<db::TFieldDef> fields,
                int keyFields, const std::vector<std::vector<db::TValue>>& rows);

}  // namespace dozizi::test
