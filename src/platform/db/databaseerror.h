// databaseerror.h — the root of the data layer's exceptions.
//
// Every failure of platform/db (Paradox, dBase, SQL, tables and cursors) is thrown as an EDatabaseError
// or a class derived from it, so that a command can catch the data layer's errors in one place. The
// message is complete on its own (it names the file, table, record and field where they are known) and
// is meant for the log; the same facts are carried as members (Facts()), from which the program words
// the text the user reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace dozizi::db {

// What went wrong, as far as the user needs to know it.
enum class TDbFault {
  Other,          // anything else: the file, table or database is named where known
  MissingTable,   // the table's file is not there
  MissingFolder,  // the folder of a database is not there
  MissingField,   // the table has no column of the name asked for
  MissingIndex,   // the table has no index (or index column) of the name asked for
  Damaged,        // the file is not a readable table or database
  Password,       // the table is protected by a password the program does not know
  KeyViolation,   // a record with the same primary key is there already
  Refused,        // a database refused a row by a rule of its own (a trigger, a check, a foreign key, a
                  // column that takes no NULL: Field)
  Busy,           // another dataset or program holds the table
  ReadOnly,       // the table or its folder may not be written
  CannotWrite,    // the file cannot be created or written (a full disk, a folder without the right); an
                  // SQL database that cannot grow (SystemError ENOSPC)
  CannotConnect,  // the database cannot be reached or refused the login
  Changed,        // another program changed or replaced the table's file since this program read it
  CannotLock,     // the table cannot be locked: its folder's lock file cannot be made, written or locked
  ForeignLock,    // something other than a plain file (a link, a folder) has the name of the folder's lock file
  TooLong,        // a text wider than its field, which the field would hold only cut (Value, Width)
  NotInCodePage,  // a text with a character its table's code page lacks (Value, Character)
  OutOfRange,     // a whole number outside what its field holds (Value; Width: the greatest magnitude held)
  SwapInDoubt,    // an interrupted replacement of the table's files left a commit record that cannot be
                  // read: which files hold is unknown, the old and the new ones are all kept (File: the record)
};

// Where and what. Empty members (Record -1) are not known.
struct TDbErrorFacts {
  TDbFault Fault = TDbFault::Other;
  std::filesystem::path File;   // the table's file, or the database's file or folder
  std::string Table;            // the table as the program names it ("ETAZ.DB", an SQL table "LHC")
  std::string Field;            // the column (or index) concerned
  std::string Database;         // the database's name or alias
  int64_t Record = -1;          // 0-based record number
  int SystemError = 0;          // the system's error number (errno) of a refused write, 0 when none
  std::string Value;            // the value concerned (a text too long for its field)
  int Width = 0;                // the field's width in characters (TooLong)
  std::string Row;              // the row as the user finds it (a stand's designation), when a caller knows it
  std::string Character;        // the character the table's code page lacks (NotInCodePage)
};

// The facts of a fault of a table file: the file, and the table named by the file's name.
inline TDbErrorFacts TableFileFacts(TDbFault fault, const std::filesystem::path& file) {
  TDbErrorFacts f;
  f.Fault = fault;
  f.File = file;
  f.Table = file.filename().string();
  return f;
}

class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
  EDatabaseError(const std::string& message, TDbErrorFacts facts)
      : std::runtime_error(message), FFacts(std::move(facts)) {}
  const TDbErrorFacts& Facts() const { return FFacts; }

 private:
  TDbErrorFacts FFacts;
};

// A text wider than its field, where the dataset's texts must fit (TDbFault::TooLong): never swallowed
// by a writer that goes on without one row, since the store must then be written not at all.
class ETooLong : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

}  // namespace dozizi::db
