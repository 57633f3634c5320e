// table.h — a table file opened as a dataset: open, close, flush, create, empty, delete.
//
// While open, the table's rows are held in memory (shared with other datasets on the same file).
// Posts and deletes change memory only; Flush() and Close() write the pending changes, record by
// record where the format allows it (dBase), else as one whole-table rewrite into a copy that replaces
// the file (Paradox); FlushRecords() writes only what can go record by record, for rules that flush
// after every post. Nothing is written by the destructor: a table that is destroyed open discards
// changes no other open dataset holds. Close() and Flush() throw when the write fails, and the table
// then stays open with its changes. They also refuse (EDatabaseError naming the table, nothing
// written) when another program changed or replaced the file since this program read or last wrote
// it: the other program's rows are never written over; the table must be read afresh.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace dozizi::db {

class TSession;
class TTableFormat;

class TTable : public TDataSet {
 public:
  explicit TTable(TSession& session);
  ~TTable() override;

  // Where the table is: a database name (TDatabase, alias or folder; empty = current directory) and a
  // table name or path. Changing them while open throws EDatabaseError.
  void SetDatabaseName(std::string name);
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetTableName(std::string name);
  const std::string& TableName() const { return FTableName; }
  // Open exclusively (no other dataset of the session may open the file meanwhile).
  bool Exclusive = false;
  // The file's format: Default by the name's extension (a name without one finds ".DB", then ".DBF");
  // DBase a dBase table whatever its name (the name taken as given), as a caller that told the file
  // by its header opens it. Set while closed.
  enum class TTableType { Default, DBase };
  TTableType TableType = TTableType::Default;
  // Open read-only: inserts, edits and deletes throw. A table of a read-only database (TDatabase::
  // ReadOnly) or of a folder the session marked read-only refuses them too, and every write.
  bool ReadOnlyTable = false;

  // Layout used by CreateTable: the fields and the number of leading fields forming the primary key.
  std::vector<TFieldDef> FieldDefs;
  int PrimaryKeyFields = 0;

  std::string DisplayName() const override;
  TSession& Session() const { return FSession; }
  // The resolved file (see TSession::ResolveTablePath).
  std::filesystem::path FilePath() const;
  // The file the open table was opened on, without looking at the disk again; EDatabaseError when closed.
  const std::filesystem::path& OpenFilePath() const;
  bool Exists() const;

  // Opens the file: EDatabaseError when it is missing, damaged, busy or of an unknown format. Events
  // BeforeOpen/AfterOpen; the cursor stands on the first row.
  void Open();
  // Posts a modified edit, writes pending changes and closes. Throws and stays open when that fails.
  void Close();
  // Closes without writing: an edit is cancelled and the changes no other open dataset holds are
  // dropped, as by the destructor.
  void CloseDiscarding();
  // Writes pending changes of the table (posted rows only): record by record where the format can,
  // else the whole table (Paradox, and any table after a delete).
  void Flush();
  // The cheap flush for after-post rules: writes the pending changes when that can be done record by
  // record and answers true; otherwise writes nothing and answers false, the changes waiting for
  // Flush() or Close(). A table is thus never rewritten whole for each posted row.
  bool FlushRecords();

  // Creates the file from FieldDefs and PrimaryKeyFields, replacing an existing table (its rows are
  // lost). The table must be closed and not open elsewhere. EDatabaseError on failure.
  void CreateTable();
  // Deletes every row (ignoring range and master link) and writes the empty table. Works open or closed.
  void EmptyTable();
  // Deletes every row of the open table (ignoring range and master link) in memory only: the next
  // Flush() or Close() writes the table whole, so that a table emptied and filled again replaces its
  // old rows in one step.
  void DeleteAllRows();
  // Deletes the table's files; the table must be closed and not open elsewhere.
  void DeleteTable();
  // Makes the leading `fields` (';'-separated, in table order) the primary key of the open table and
  // writes it. Needs Exclusive; EKeyViolation when rows share a key.
  void AddPrimaryIndex(const std::string& fields);

 protected:
  bool RefusesWrites() const override;

 private:
  void CheckClosed(const char* what) const;
  void CheckMayWrite(const char* what) const;
  // The format of the table's file by TableType.
  TTableFormat& Format(const std::filesystem::path& file) const;
  TSession& FSession;
  std::string FDatabaseName;
  std::string FTableName;
  bool FOpenedExclusive = false;
};

}  // namespace dozizi::db
