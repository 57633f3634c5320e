// session.cpp — passwords, aliases, databases, table files and the shared in-memory tables.
#include "platform/db/session.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include "platform/db/db_private.h"
#include "platform/db/dbasetable.h"
#include "platform/db/dberror.h"
#include "platform/db/tablelock.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"

namespace dozizi::db {

namespace fs = std::filesystem;

namespace {

// Turns database and table names into paths, and paths into formats and in-memory stores shared by
// the datasets that open the same file. A table name goes through ResolveTablePath, which asks
// DatabaseFolder for the folder; the file then goes to AcquireStore, which hands out a store
// already held or loads one, and ReleaseStore lowers the open count again. The session refers to
// stores weakly, so their holders keep them alive. Databases enter and remove themselves in their
// session's list, so the session must outlive them.
std::string Trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// The value of KEY in "KEY=value" lines, keys compared without regard to case.
std::optional<std::string> ParamValue(const std::vector<std::string>& params, std::string_view key) {
  // The first matching line wins. The split is at the first '=', so a value may itself contain
  // one: "PATH=a=b" gives "a=b".
  for (const std::string& p : params) {
    std::size_t eq = p.find('=');
    if (eq != std::string::npos && sys::SameTextAscii(Trimmed(std::string_view(p).substr(0, eq)), key))
      return Trimmed(std::string_view(p).substr(eq + 1));
  }
  return std::nullopt;
}

// The path on disk without regard to letter case; a file that does not exist yet keeps its name but
// lies in its folder as found on disk.
fs::path MatchCase(const fs::path& path) {
  fs::path found = sys::FindNoCase(path);
  std::error_code ec;
  if (fs::exists(found, ec) || !path.has_parent_path()) return found;
  return sys::FindNoCase(path.parent_path()) / path.filename();
}

// Spellings of one path that resolve to the same place give the same key, for stores and read-only
// folders alike. When the path cannot be resolved, the key is made from it as given.
std::string StoreKey(const fs::path& file) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(file, ec);
  return (ec ? file : p).lexically_normal().string();
}

}  // namespace

// ---- TSession ---------------------------------------------------------------------------------------

namespace {

// Counts the changes of any session's databases (one registered, renamed or gone, a session made or
// gone): the database found last for a name stays the answer while the count stands. Tables ask for
// their database at every change of a row, by the same few names.
std::atomic<uint64_t> gDatabaseChanges{1};
void NoteDatabaseChange() { gDatabaseChanges.fetch_add(1, std::memory_order_relaxed); }

// One entry per thread, so lookups need no lock. Its count starts at 0 and the global one at 1, so
// a fresh entry never matches. A null Found is an answer too: no such database.
struct TLastDatabase {
  const TSession* Session = nullptr;
  uint64_t Changes = 0;
  std::string Name;
  TDatabase* Found = nullptr;
};
thread_local TLastDatabase tLastDatabase;

}  // namespace

// The count must rise here because a new session may get the address of a destroyed one, and the
// cached entry compares sessions by address.
TSession::TSession() {
  NoteDatabaseChange();
  RegisterFormat(".dbf", std::make_unique<TDbaseFormat>());
  RegisterFormat(".db", MakeParadoxFormat());
}

TSession::~TSession() { NoteDatabaseChange(); }

void TSession::AddPassword(const std::string& password) {
  // A password already there is not added twice, and the order of adding is kept.
  if (std::find(FPasswords.begin(), FPasswords.end(), password) == FPasswords.end()) FPasswords.push_back(password);
}

void TSession::RemovePassword(std::string_view password) {
  FPasswords.erase(std::remove(FPasswords.begin(), FPasswords.end(), password), FPasswords.end());
}

void TSession::SetNetFileDir(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw EDatabaseError("Network control folder \"" + folder.string() + "\" does not exist");
  FNetFileDir = folder;
}

void TSession::LoadAliases(const fs::path& iniFile) {
  const fs::path file = iniFile.empty() ? sys::ProgramFolder() / "Databaze.ini" : iniFile;
  // Collected apart first, so that a file that fails to read leaves the session's aliases as they
  // were.
  std::map<std::string, std::vector<std::string>> read;
  try {
    sys::TIniFile ini(file);
    for (const auto& [name, value] : ini.ReadSectionValues("Aliasy")) {
      // A value "PATH:/data" becomes the parameter "PATH=/data"; one without that prefix is kept
      // whole behind "SQL=".
      if (value.size() > 5 && sys::SameTextAscii(value.substr(0, 5), "PATH:"))
        read[name] = {"PATH=" + value.substr(5)};
      else
        read[name] = {"SQL=" + value};
    }
  } catch (const sys::EIniFileError& e) {
    throw EDatabaseError(e.what());
  }
  for (auto& [name, params] : read) AddAlias(name, std::move(params));
}

void TSession::AddAlias(const std::string& name, std::vector<std::string> params) {
  // Stored in upper case, as the lookups expect; an alias of the same name is replaced.
  FAliases[sys::UpperAscii(name)] = std::move(params);
}

bool TSession::IsAlias(std::string_view name) const { return FAliases.count(sys::UpperAscii(name)) > 0; }

std::vector<std::string> TSession::AliasParams(std::string_view name) const {
  auto it = FAliases.find(sys::UpperAscii(name));
  if (it == FAliases.end()) throw EDatabaseError("Unknown database alias \"" + std::string(name) + "\"");
  return it->second;
}

std::vector<std::string> TSession::AliasNames() const {
  std::vector<std::string> names;
  for (const auto& [name, params] : FAliases) names.push_back(name);
  return names;
}

TDatabase* TSession::FindDatabase(std::string_view name) const {
  TLastDatabase& last = tLastDatabase;
  const uint64_t changes = gDatabaseChanges.load(std::memory_order_relaxed);
  // The cached name must match exactly, although the search below ignores case: another spelling
  // only costs a new search.
  if (last.Session == this && last.Changes == changes && last.Name == name) return last.Found;
  TDatabase* found = nullptr;
  for (TDatabase* db : FDatabases)
    if (sys::SameTextAscii(db->DatabaseName(), name)) {
      found = db;
      break;
    }
  last.Session = this;
  last.Changes = changes;
  last.Name.assign(name);
  last.Found = found;
  return found;
}

fs::path TSession::DatabaseFolder(std::string_view databaseName) const {
  // The order decides which meaning of a name wins: an empty name is the current folder, then
  // comes a registered database, then an alias, and last the name taken as a folder path.
  if (Trimmed(databaseName).empty()) return fs::current_path();
  if (TDatabase* db = FindDatabase(databaseName)) return db->Directory();
  if (IsAlias(databaseName)) {
    auto path = ParamValue(AliasParams(databaseName), "PATH");
    if (!path || path->empty()) throw EDatabaseError("Alias \"" + std::string(databaseName) + "\" has no PATH");
    return MatchCase(sys::NativePath(*path));
  }
  fs::path folder = MatchCase(sys::NativePath(databaseName));
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return folder;
  throw EDatabaseError("Unknown database \"" + std::string(databaseName) + "\"");
}

fs::path TSession::ResolveTablePath(std::string_view databaseName, std::string_view tableName, bool jakJeDana) const {
  fs::path name = sys::NativePath(Trimmed(tableName));
  if (name.empty()) throw EDatabaseError("No table name given");
  fs::path file = name.is_absolute() ? name : DatabaseFolder(databaseName) / name;
  // With jakJeDana set, or with an extension given, the name is taken as it stands and no
  // extension is tried.
  if (jakJeDana || file.has_extension()) return MatchCase(file);
  // "orders" is looked for as orders.DB, then as orders.DBF, so the .DB file wins when both exist.
  for (const char* ext : {".DB", ".DBF"}) {
    fs::path candidate = MatchCase(fs::path(file.string() + ext));
    std::error_code ec;
    if (fs::exists(candidate, ec)) return candidate;
  }
  // Neither exists: the caller still gets a path, with .DB as the default.
  return MatchCase(fs::path(file.string() + ".DB"));
}

void TSession::RegisterFormat(const std::string& extension, std::unique_ptr<TTableFormat> format) {
  FFormats[sys::LowerAscii(extension)] = std::move(format);
}

TTableFormat& TSession::FormatOf(const fs::path& file) const { return FormatOfExtension(file.extension().string(), file); }

TTableFormat& TSession::FormatOfExtension(const std::string& extension, const fs::path& file) const {
  auto it = FFormats.find(sys::LowerAscii(extension));
  if (it == FFormats.end() || !it->second)
    throw EDatabaseError("Table \"" + file.string() + "\" has a file type that cannot be opened");
  return *it->second;
}

std::shared_ptr<TTableStore> TSession::FindStore(const fs::path& file) const {
  auto it = FStores.find(StoreKey(file));
  // The entry may outlive its store; lock() then gives null, which counts as not open.
  if (it == FStores.end()) return nullptr;
  std::shared_ptr<TTableStore> store = it->second.lock();
  // A store that only a TKeepStores keeps is no dataset's.
  return store && store->OpenCount > 0 ? store : nullptr;
}

namespace {

// Whether a store no dataset holds stands for its file as a reading of it now would: nothing changed it
// since it was read, and the file is the one it read. The stamp is taken under the table's shared lock,
// and the step is the reading's.
bool StillAsRead(const TTableStore& store) {
  // The checks in memory come first, so that a store with changes is turned down without locking
  // or touching the file.
  if (store.Format == nullptr || store.Generation != store.LoadedGeneration || store.Dirty()) return false;
  {
    TTableLock lock(store.File, TLockMode::Shared);
    if (!store.Identity.Matches(store.File)) return false;
  }
  PauseAtLockStep("read " + sys::UpperAscii(store.File.filename().string()));
  return true;
}

}  // namespace

std::shared_ptr<TTableStore> TSession::AcquireStore(const fs::path& file, bool exclusive) {
  return AcquireStore(file, exclusive, nullptr);
}

std::shared_ptr<TTableStore> TSession::AcquireStore(const fs::path& file, bool exclusive, TTableFormat* dany) {
  const std::string key = StoreKey(file);
  // A key not seen before gets an empty entry here, whose lock() gives null like that of a store
  // already gone.
  std::shared_ptr<TTableStore> kept = FStores[key].lock();
  if (kept && kept->OpenCount == 0 && !StillAsRead(*kept)) {
    // Kept, but no longer what the file holds: read anew.
    kept.reset();
    FStores.erase(key);
  }
  if (auto store = std::move(kept)) {
    // An exclusive store refuses everyone, and an exclusive request is refused while others have
    // the table open. A store kept with an open count of 0 can be taken either way.
    if (store->Exclusive || (exclusive && store->OpenCount > 0))
      throw EDatabaseError("Table \"" + file.string() + "\" is busy: it is open " +
                               (store->Exclusive ? "exclusively" : "") + " by another dataset",
                           TableFileFacts(TDbFault::Busy, file));
    ++store->OpenCount;
    // Past the check above, this can become true only for a store nobody else has open.
    store->Exclusive = exclusive;
    return store;
  }
  TTableFormat& format = dany != nullptr ? *dany : FormatOf(file);
  std::error_code ec;
  if (!fs::exists(file, ec))
    throw EDatabaseError("Table \"" + file.string() + "\" does not exist",
                         TableFileFacts(TDbFault::MissingTable, file));
  TLoadContext context{FPasswords, DefaultCodePage};
  auto store = std::make_shared<TTableStore>();
  store->File = file;
  store->Format = &format;
  store->Load(context);
  store->OpenCount = 1;
  store->Exclusive = exclusive;
  // Entered only after the load succeeded, so a load that throws leaves no half-read store for
  // others to find.
  FStores[key] = store;
  return store;
}

void TSession::ReleaseStore(TTableStore& store, bool exclusive) {
  if (store.OpenCount > 0) --store.OpenCount;
  // An exclusive holder was the only one, so its release opens the table to others. The store
  // itself goes when its last shared_ptr does.
  if (exclusive) store.Exclusive = false;
}

// Holds the stores alive at this moment, not those loaded later. The open counts are not raised,
// so to FindStore a kept store without datasets is still closed.
TSession::TKeepStores::TKeepStores(TSession& session) {
  for (const auto& [key, store] : session.FStores)
    if (std::shared_ptr<TTableStore> held = store.lock()) FKept.push_back(std::move(held));
}

void TSession::MarkFolderReadOnly(const fs::path& folder) {
  const std::string key = StoreKey(folder);
  if (!IsFolderReadOnly(folder)) FReadOnlyFolders.push_back(key);
}

bool TSession::IsFolderReadOnly(const fs::path& folder) const {
  // Spares the path lookup on disk that StoreKey makes when no folder is marked.
  if (FReadOnlyFolders.empty()) return false;
  return std::find(FReadOnlyFolders.begin(), FReadOnlyFolders.end(), StoreKey(folder)) != FReadOnlyFolders.end();
}

// ---- TDatabase -------------------------------------------------------------------------------------

TDatabase::TDatabase(TSession& session, std::string databaseName) : FSession(session), FName(std::move(databaseName)) {
  // Thrown before the database enters the list: the destructor does not run for a constructor that
  // throws, so the entry would stay behind.
  if (FSession.FindDatabase(FName) != nullptr) throw EDatabaseError("Duplicate database name \"" + FName + "\"");
  FSession.FDatabases.push_back(this);
  // Needed after the entry is made: the check above has just cached "not found" for this very
  // name, and the next FindDatabase would repeat it.
  NoteDatabaseChange();
}

TDatabase::~TDatabase() {
  auto& list = FSession.FDatabases;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  NoteDatabaseChange();
}

void TDatabase::SetDatabaseName(std::string name) {
  TDatabase* other = FSession.FindDatabase(name);
  // Finding itself is allowed, so a name can change in letter case only.
  if (other != nullptr && other != this) throw EDatabaseError("Duplicate database name \"" + name + "\"");
  Close();
  FName = std::move(name);
  // The count rises after the new name is set, since the lookup above cached an answer that held
  // for the old one.
  NoteDatabaseChange();
}

void TDatabase::Open() {
  fs::path folder = Directory();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    TDbErrorFacts facts;
    facts.Fault = TDbFault::MissingFolder;
    facts.File = folder;
    facts.Database = FName;
    throw EDatabaseError("Database \"" + FName + "\": folder \"" + folder.string() + "\" does not exist", facts);
  }
  // Reached only when the folder exists; Directory throws before that when no PATH can be found.
  FConnected = true;
}

fs::path TDatabase::Directory() const {
  // The database's own PATH goes before the alias's; a missing or empty one falls through to the
  // alias, and an unknown alias throws in AliasParams.
  if (auto path = ParamValue(Params, "PATH"); path && !path->empty()) return MatchCase(sys::NativePath(*path));
  if (!AliasName.empty()) {
    auto path = ParamValue(FSession.AliasParams(AliasName), "PATH");
    if (path && !path->empty()) return MatchCase(sys::NativePath(*path));
  }
  throw EDatabaseError("Database \"" + FName + "\" has no PATH");
}

}  // namespace dozizi::db
