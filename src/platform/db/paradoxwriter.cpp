// paradoxwriter.cpp — writes a whole Paradox table (.DB, .PX, .MB) into sibling files and swaps them in.
#include "platform/db/paradox_private.h"

namespace dozizi::db {

void WriteParadoxTable(const std::filesystem::path& dbFile, const TParadoxTable&, const TParadoxWriteOptions&) {
  throw EParadoxError({dbFile}, "writing Paradox tables is not available yet");
}

}  // namespace dozizi::db
