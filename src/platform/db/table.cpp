// table.cpp — tables over files: opening through the session's shared stores, writing back, creating.
#include "platform/db/table.h"

#include <system_error>

#include "platform/db/db_private.h"
#include "platform/db/dberror.h"
#include "platform/db/keyfields.h"
#include "platform/db/session.h"
#include "platform/db/tableformat.h"
#include "platform/db/tablelock.h"

namespace dozizi::db {

namespace fs = std::filesystem;

TTable::TTable(TSession& session) : FSession(session) {}

TTable::~TTable() {
  // Discards: writing is Close()'s job, where a failure can be reported.
  if (Store()) FSession.ReleaseStore(*Store(), FOpenedExclusive);
  // Comes after the release, because the release still needs Store() to name what is given back.
  DetachStore();
}

std::string TTable::DisplayName() const {
  return FTableName.empty() ? std::string("table") : "table \"" + FTableName + "\"";
}

void TTable::CheckClosed(const char* what) const {
  if (Active()) throw EDatabaseError(DisplayName() + ": cannot " + what + " while the table is open");
}

bool TTable::RefusesWrites() const {
  // The database is looked up by name on each call, so a change of its ReadOnly flag takes effect
  // on a table that is already open.
  if (const TDatabase* db = FSession.FindDatabase(FDatabaseName); db != nullptr && db->ReadOnly) return true;
  // Asked at every change: the folder is worked out only when some folder is read-only.
  if (Active() && FSession.AnyFolderReadOnly()) return FSession.IsFolderReadOnly(Store()->File.parent_path());
  return false;
}

void TTable::CheckMayWrite(const char* what) const {
  // RefusesWrites() asks about the folder only for an open table, so the last test covers a closed
  // one, whose path has to be resolved first.
  if (ReadOnlyTable || RefusesWrites() || (!Active() && FSession.IsFolderReadOnly(FilePath().parent_path())))
    throw EDatabaseError(DisplayName() + ": cannot " + what + ": the table is read-only");
}

void TTable::SetDatabaseName(std::string name) {
  CheckClosed("change the database");
  FDatabaseName = std::move(name);
}

void TTable::SetTableName(std::string name) {
  CheckClosed("change the table name");
  FTableName = std::move(name);
}

fs::path TTable::FilePath() const {
  // The last argument is true for DBase, which has the name taken as given instead of an extension
  // being looked for.
  return FSession.ResolveTablePath(FDatabaseName, FTableName, TableType != TTableType::Default);
}

TTableFormat& TTable::Format(const fs::path& file) const {
  return TableType == TTableType::DBase ? FSession.FormatOfExtension(".dbf", file) : FSession.FormatOf(file);
}

bool TTable::Exists() const {
  std::error_code ec;
  // With the error code passed in, a failing file system query answers false instead of throwing.
  return fs::exists(FilePath(), ec);
}

void TTable::Open() {
  if (Active()) return;
  Fire(BeforeOpen);
  const fs::path file = FilePath();
  auto store = FSession.AcquireStore(file, Exclusive, &Format(file));
  try {
    // From AcquireStore on, this table holds a share of the store. If attaching fails, the
    // destructor would find no attached store to give back, so the handler releases it here before
    // passing the error on.
    AttachStore(store, ReadOnlyTable);
  } catch (...) {
    FSession.ReleaseStore(*store, Exclusive);
    throw;
  }
  // Exclusive is a public field that may be changed while the table is open. The value used for
  // acquiring is kept so that the release matches it.
  FOpenedExclusive = Exclusive;
  Fire(AfterOpen);
}

void TTable::Close() {
  if (!Active()) return;
  // Settles a pending edit first, so that the row it posts is part of the flush below. An
  // exception here or in Flush() leaves before the release, which is what keeps the table open
  // with its changes.
  CheckBrowseMode();
  Fire(BeforeClose);
  if (!ReadOnly()) Store()->Flush();   // a read-only table has no changes of its own to write
  FSession.ReleaseStore(*Store(), FOpenedExclusive);
  FOpenedExclusive = false;
  DetachStore();
  Fire(AfterClose);
}

void TTable::CloseDiscarding() {
  if (!Active()) return;
  // Unlike Close(), this path fires neither BeforeClose nor AfterClose and has no flush that could
  // fail.
  if (State() != TDataSetState::Browse) Cancel();
  FSession.ReleaseStore(*Store(), FOpenedExclusive);
  FOpenedExclusive = false;
  DetachStore();
}

void TTable::DeleteAllRows() {
  CheckActive();
  CheckMayWrite("empty the table");
  CheckBrowseMode();
  TTableStore& store = *Store();
  bool any = false;
  for (std::size_t id = 0; id < store.Rows.size(); ++id) {
    if (!store.Rows.Live(id)) continue;
    store.Rows.Erase(id);
    // Only erased rows below SavedBoundary call for a whole save. With a boundary of 5, erasing
    // live rows 5 and 6 alone leaves `any` false, while erasing row 4 sets it.
    if (id < store.SavedBoundary) any = true;
  }
  if (any) store.NeedsWholeSave = true;
  store.NewGeneration();
}

void TTable::Flush() {
  CheckActive();
  // Asked only when there are changes, so flushing an unchanged read-only table does not throw.
  if (Store()->Dirty()) CheckMayWrite("write");
  Store()->Flush();
}

const fs::path& TTable::OpenFilePath() const {
  CheckActive();
  return Store()->File;
}

bool TTable::FlushRecords() {
  CheckActive();
  if (Store()->Dirty()) CheckMayWrite("write");
  return Store()->FlushRecords();
}

void TTable::CreateTable() {
  CheckClosed("create the table");
  CheckMayWrite("create the table");
  const fs::path file = FilePath();
  // The session's stores are searched by file, so this also catches the table being open through
  // another dataset. All checks come before the lock and the save, so a refused call leaves an
  // existing file as it was.
  if (FSession.FindStore(file)) throw EDatabaseError(DisplayName() + ": cannot create a table that is open");
  if (FieldDefs.empty()) throw EDatabaseError(DisplayName() + ": no field definitions to create the table from");
  // Zero is allowed and gives a table without a primary key. With 3 fields, 0 to 3 pass and 4
  // throws.
  if (PrimaryKeyFields < 0 || PrimaryKeyFields > static_cast<int>(FieldDefs.size()))
    throw EDatabaseError(DisplayName() + ": primary key of " + std::to_string(PrimaryKeyFields) + " fields");
  for (std::size_t i = 0; i < FieldDefs.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (FindFieldIndex({FieldDefs[j]}, FieldDefs[i].Name) == 0)
        throw EDatabaseError(DisplayName() + ": field \"" + FieldDefs[i].Name + "\" is defined twice");
  TTableImage image;
  image.Fields = FieldDefs;
  image.KeyFieldCount = PrimaryKeyFields;
  image.CodePage = FSession.DefaultCodePage;
  TTableLock lock(file, TLockMode::Exclusive);
  Format(file).Save(file, image);
}

// Takes one of three ways: through this table's own store when it is open, through the shared
// store when another dataset has the file open, or else directly on the file.
void TTable::EmptyTable() {
  CheckMayWrite("empty the table");
  if (Active()) {
    DeleteAllRows();
    Store()->Flush();
    return;
  }
  const fs::path file = FilePath();
  // The rows held in memory must be emptied along with the file, otherwise the dataset that has it
  // open would keep showing the old rows.
  if (auto store = FSession.FindStore(file)) {
    for (std::size_t id = 0; id < store->Rows.size(); ++id) store->Rows.Erase(id);
    store->NeedsWholeSave = true;
    store->NewGeneration();
    store->Flush();
    return;
  }
  TTableFormat& format = Format(file);
  // Held from the load to the save, so that both work on the same state of the file. The image is
  // loaded to keep the fields, key and other layout, and only its records are dropped.
  TTableLock lock(file, TLockMode::Exclusive);
  TTableImage image = format.Load(file, TLoadContext{FSession.Passwords(), FSession.DefaultCodePage});
  image.Records.clear();
  format.Save(file, image);
}

void TTable::DeleteTable() {
  CheckClosed("delete the table");
  CheckMayWrite("delete the table");
  const fs::path file = FilePath();
  if (FSession.FindStore(file)) throw EDatabaseError(DisplayName() + ": cannot delete a table that is open");
  TTableLock lock(file, TLockMode::Exclusive);
  Format(file).Remove(file);
}

// Answers how many leading fields `names` covers, or 0 when it is not an exact prefix of the table
// order. For fields A, B, C, "A;B" gives 2, while "B" and "A;C" give 0. An empty list gives 0 as
// well.
int LeadingKeyFields(const std::vector<TFieldDef>& fields, std::string_view names) {
  const std::vector<std::string> list = SplitNames(names);
  if (list.size() > fields.size()) return 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!sys::SameText(fields[i].Name, list[i])) return 0;
  return static_cast<int>(list.size());
}

void TTable::AddPrimaryIndex(const std::string& fields) {
  CheckActive();
  // Tests how the table was actually opened; setting Exclusive afterwards is not enough.
  if (!FOpenedExclusive) throw EDatabaseError(DisplayName() + ": adding an index needs exclusive use");
  CheckMayWrite("add an index");
  CheckBrowseMode();
  TTableStore& store = *Store();
  const std::vector<std::string> names = SplitNames(fields);
  // Position i of the list must be field i of the table, because the store keeps the key only as a
  // count of leading fields and could not express another order.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (i >= store.Fields.size() || FindFieldIndex({store.Fields[i]}, names[i]) != 0)
      throw EDatabaseError(DisplayName() + ": the primary index must consist of the leading fields in table order (\"" +
                           names[i] + "\")");
  const std::size_t k = names.size();
  std::vector<std::size_t> live;
  for (std::size_t id = 0; id < store.Rows.size(); ++id)
    if (store.Rows.Live(id)) live.push_back(id);
  // Compares every pair of live rows, so the time grows with the square of their number: 1,000
  // rows make up to 499,500 comparisons. Nothing in the store has changed yet, so a key violation
  // leaves the table as it was.
  for (std::size_t a = 0; a < live.size(); ++a)
    for (std::size_t b = a + 1; b < live.size(); ++b) {
      bool same = true;
      // Stops at the first differing key field. Text is compared in the table's own order, so
      // values which that order treats as equal count as duplicates.
      for (std::size_t f = 0; f < k && same; ++f)
        same = CompareValues(store.Rows.View(live[a], f), store.Rows.View(live[b], f), store.TextOrder) == 0;
      if (same) throw EKeyViolation(DisplayName() + ": key violation while adding the primary index");
    }
  const int previous = store.KeyFieldCount;
  // The new count has to be in the store before Flush(), which writes from it. The previous count
  // is kept so that a failed write does not leave the open table claiming a key it did not get.
  store.KeyFieldCount = static_cast<int>(k);
  store.NeedsWholeSave = true;
  store.NewGeneration();
  try {
    store.Flush();
  } catch (...) {
    store.KeyFieldCount = previous;
    store.NewGeneration();
    throw;
  }
}

}  // namespace dozizi::db
