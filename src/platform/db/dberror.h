// dberror.h — the exceptions of the table layer beyond EDatabaseError (databaseerror.h).
#pragma once

#include "platform/db/databaseerror.h"

namespace dozizi::db {

// A post, a primary index or a write would give two records with the same primary key.
class EKeyViolation : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

}  // namespace dozizi::db
