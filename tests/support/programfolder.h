// programfolder.h — what a test's program folder needs of the program's own code-list tables.
#pragma once

#include <filesystem>

namespace dozizi::db {
class TSession;
}

namespace dozizi::test {

// Writes ciselnik\CisDokum.DB (decision types) into the program folder with one row, R / 6
// "Povolení těžby", so that a forest unit's code-list holder loads without a message.
void WriteDecisionTypes(db::TSession& session, const std::filesystem::path& programFolder);

}  // namespace dozizi::test
