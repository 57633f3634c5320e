// sqlstores.h — the IDC and DUZ databases as SQLite schemas for tests: every table the drivers write or
// read, with the columns of their INSERT lines (and the further columns the readers take), keyed on the
// identifying columns of each level, so a repeated key is refused as the real databases refuse it.
#pragma once

#include "platform/db/sqldatabase.h"

namespace dozizi::test {

// The IDC tables (LHC, MAJETEK, POROST … PARC_PL_JP) and the code list TER_TYPY.
void VytvorSchemaIDC(db::TSqlDatabase& d);
// The DUZ tables (T_LHC without the schema ZUR, T_ODD … T_JP).
void VytvorSchemaDUZ(db::TSqlDatabase& d);

}  // namespace dozizi::test
