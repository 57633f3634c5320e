// session.h — the database session: table passwords, the network control folder, database aliases,
// named databases, the table formats and the tables held in memory.
//
// One session serves the whole program (the application creates it and passes it on; there is no
// global one). It must outlive every TDatabase, TTable and TQuery made on it. A table file open through
// several datasets is held once (TTableStore, shared); exclusive opens are checked here, within this
// session only — other processes are not locked out.
//
// Aliases come from the settings file "Databaze.ini" beside the program (LoadAliases), section
// [Aliasy], which also lists the SQL aliases (sqldatabase.h); a folder alias reads
//     DB_ZUD98=PATH:C:\LES\ZUD
// and the SQL ones (SQLITE:, ODBC:) are known by name but have no folder.
// A table's database name is, in this order: a TDatabase of that name, an alias, or a folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/tableformat.h"

namespace dozizi::db {

class TDatabase;
class TLocalSql;
class TQuery;
struct TTableStore;

class TSession {
 public:
  // Registers the built-in formats: dBase (.dbf) and Paradox (.db).
  TSession();
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Passwords tried when a protected table opens. Adding one twice keeps one copy.
  void AddPassword(const std::string& password);
  void RemovePassword(std::string_view password);
  void RemoveAllPasswords() { FPasswords.clear(); }
  const std::vector<std::string>& Passwords() const { return FPasswords; }

  // The network control folder (where the original engine kept its lock file). Throws EDatabaseError
  // when the folder does not exist; the previous setting is kept then.
  void SetNetFileDir(const std::filesystem::path& folder);
  const std::filesystem::path& NetFileDir() const { return FNetFileDir; }

  // Reads aliases from an ini file; without an argument, "Databaze.ini" in the program's folder. A
  // missing file gives no aliases and no error; an unreadable one throws EDatabaseError.
  // Aliases already defined with the same names are replaced.
  void LoadAliases(const std::filesystem::path& iniFile = {});
  void AddAlias(const std::string& name, std::vector<std::string> params);   // params "KEY=value"
  bool IsAlias(std::string_view name) const;
  // The alias's parameters; EDatabaseError when there is no such alias.
  std::vector<std::string> AliasParams(std::string_view name) const;
  std::vector<std::string> AliasNames() const;

  // Databases register themselves here (TDatabase's constructor); names are unique without regard to case.
  TDatabase* FindDatabase(std::string_view name) const;

  // The folder that a table's database name stands for (see the file comment); an empty name is the
  // current directory. EDatabaseError for a name that is none of these.
  std::filesystem::path DatabaseFolder(std::string_view databaseName) const;

  // The file of a table named by name (with or without extension, any letter case) or by path within a
  // database folder. Backslashes count as separators. A name without extension finds an existing
  // ".DB", then ".DBF" file, else names a new ".DB" file. The returned path exists unless the table
  // does not.
  // With `jakJeDana` the name is the file's name as given: no extension is looked for or added (a table
  // whose format its caller knows, TTable::TableType).
  std::filesystem::path ResolveTablePath(std::string_view databaseName, std::string_view tableName,
                                         bool jakJeDana = false) const;

  // Formats by extension (".dbf"; without regard to case). A later registration replaces an earlier.
  void RegisterFormat(const std::string& extension, std::unique_ptr<TTableFormat> format);
  // The format of a file; EDatabaseError for an unknown extension.
  TTableFormat& FormatOf(const std::filesystem::path& file) const;
  // The format registered for `extension` (".dbf"), whatever the file's own name; EDatabaseError when none is.
  TTableFormat& FormatOfExtension(const std::string& extension, const std::filesystem::path& file) const;

  // Folders whose tables every dataset of the session opens read-only (a shared folder that this
  // program cannot write). Folders are compared as the session normalises table files.
  void MarkFolderReadOnly(const std::filesystem::path& folder);
  bool IsFolderReadOnly(const std::filesystem::path& folder) const;
  bool AnyFolderReadOnly() const { return !FReadOnlyFolders.empty(); }

  // Code page assumed for dBase tables that name none.
  sys::TCodePage DefaultCodePage = sys::TCodePage::Cp1250;

  // For datasets and queries of the data layer: the in-memory table of a file, loaded on first use and
  // shared while held. Throws EDatabaseError when the file cannot be loaded, or when `exclusive` is
  // asked for a table already open, or any open is asked for a table open exclusively.
  std::shared_ptr<TTableStore> AcquireStore(const std::filesystem::path& file, bool exclusive);
  // The same in a format given (nil: the file's by its extension).
  std::shared_ptr<TTableStore> AcquireStore(const std::filesystem::path& file, bool exclusive, TTableFormat* format);
  // The store of a file when some dataset holds it, else nullptr.
  std::shared_ptr<TTableStore> FindStore(const std::filesystem::path& file) const;
  void ReleaseStore(TTableStore& store, bool exclusive);

  // While one lives, the in-memory tables of the files open when it was made stay in memory as their
  // datasets let them go: a table closed and opened again takes its store back instead of reading its
  // file anew, when nothing has changed the store since it was read and the file is still the one it
  // read (its stamp, taken under the table's shared lock as a reading takes it); otherwise the file is
  // read as always. For a module that closes its tables and opens them again at once (to rename their
  // database, or to open them as it opened them before). A store that no dataset holds is no dataset's:
  // FindStore does not answer it.
  class TKeepStores {
   public:
    explicit TKeepStores(TSession& session);
    ~TKeepStores() = default;
    TKeepStores(const TKeepStores&) = delete;
    TKeepStores& operator=(const TKeepStores&) = delete;

   private:
    std::vector<std::shared_ptr<TTableStore>> FKept;
  };

 private:
  friend class TDatabase;
  friend class TQuery;
  std::vector<std::string> FPasswords;
  std::filesystem::path FNetFileDir;
  std::map<std::string, std::vector<std::string>> FAliases;   // key: upper-cased name
  std::vector<TDatabase*> FDatabases;                           // not owned
  std::map<std::string, std::unique_ptr<TTableFormat>> FFormats;
  std::map<std::string, std::weak_ptr<TTableStore>> FStores;   // key: normalised path
  std::vector<std::string> FReadOnlyFolders;                    // normalised paths
  // Local SQL's database of the tables that statements named, kept between statements (query.cpp);
  // made by the first statement.
  std::shared_ptr<TLocalSql> FLocalSql;
};

// A named database: a folder given by a "PATH=" parameter or by an alias. Registers its name with the
// session on construction (EDatabaseError when the name is taken) and unregisters when destroyed.
class TDatabase {
 public:
  TDatabase(TSession& session, std::string databaseName);
  ~TDatabase();
  TDatabase(const TDatabase&) = delete;
  TDatabase& operator=(const TDatabase&) = delete;

  const std::string& DatabaseName() const { return FName; }
  TSession& Session() const { return FSession; }
  // Renames the database (closed first); EDatabaseError when another database has the name.
  void SetDatabaseName(std::string name);

  std::string AliasName;               // used when Params hold no PATH
  std::vector<std::string> Params;     // "PATH=C:\data" and the like; the keys ignore case
  // A read-only database: every table opened through its name refuses Insert, Edit, Post, Delete,
  // Flush of changes, CreateTable, EmptyTable, DeleteTable and AddPrimaryIndex (EDatabaseError),
  // including tables already open when it is set.
  bool ReadOnly = false;

  // Connecting checks that the folder exists (EDatabaseError otherwise).
  void Open();
  void Close() { FConnected = false; }
  bool Connected() const { return FConnected; }

  // The database's folder: its PATH parameter, else its alias's PATH; EDatabaseError when neither.
  std::filesystem::path Directory() const;

 private:
  TSession& FSession;
  std::string FName;
  bool FConnected = false;
};

}  // namespace dozizi::db
