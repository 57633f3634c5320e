// databaseerror.h — the root of the data layer's exceptions.
//
// Every failure of platform/db (Paradox, dBase, SQL, tables and cursors) is thrown as an EDatabaseError
// or a class derived from it, so that a command can catch the data layer's errors in one place. The
// message is complete on its own (it names the file, table, record and field where they are known);
// derived classes add the same facts as members for callers that react to them.
#pragma once

#include <stdexcept>
#include <string>

namespace dozizi::db {

class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace dozizi::db
