// dataset.h — a cursor over rows held in memory: fields, navigation, editing, key search, ranges,
// master–detail links, bookmarks and events. TTable (table.h) and TQuery (query.h) are datasets.
//
// A dataset shows the rows of its store in the order of its current index (a list of fields; by
// default the primary key, or file order for tables without one), restricted by its master link and
// its range. Several datasets may share one store (two TTables on the same file): a post, delete or
// query through one is seen by the others at their next move.
//
// Invariants:
//   (1) In Browse state the current row is the view's row at the cursor position, or none when the
//       view is empty. In Edit and Insert states fields read and write the edit buffer.
//   (2) A view is rebuilt lazily when its store changed or its master moved; a master that moved
//       cancels the detail's range and puts the detail on its first row.
//   (3) Events are copied before they are called: a handler may detach or replace itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/databaseerror.h"
#include "platform/db/value.h"
#include "platform/sys/text.h"

namespace dozizi::db {

class TDataSet;
class TPackedInts;
struct TTableStore;

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// One field of an open dataset. References stay valid while the dataset is open and across a close
// and reopen as long as the field still exists (handlers set on it survive).
class TField {
 public:
  TField(TDataSet& dataSet, int index, TFieldDef def) : FDataSet(&dataSet), FIndex(index), FDef(std::move(def)) {}

  const std::string& FieldName() const { return FDef.Name; }
  TFieldType DataType() const { return FDef.Type; }
  int Size() const { return FDef.Size; }   // declared width (characters of Alpha)
  int Decimals() const { return FDef.Decimals; }
  const TFieldDef& Def() const { return FDef; }
  int Index() const { return FIndex; }
  TDataSet& DataSet() const { return *FDataSet; }

  // The value of the current row (or of the edit buffer). NULL when the dataset is empty.
  const TValue& Value() const;
  bool IsNull() const { return db::IsNull(Value()); }
  // Conversions of the value; NULL gives "", 0, 0.0, false. AsString writes numbers with the program's
  // decimal separator, dates as d.m.yyyy, logicals as "True"/"False". AsInteger/AsFloat of a text parse
  // it and throw EDatabaseError when it is not a number; AsDate of a non-date throws.
  std::string AsString() const;
  int64_t AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  TDate AsDate() const;

  // Setters need Edit or Insert state (else EDatabaseError). The value is converted to the field's
  // type: texts are cut to the declared width, numbers given as text are parsed ('.' or the program's
  // decimal separator), integers out of the field's range and unconvertible values throw
  // EDatabaseError. OnChange runs after the value is stored.
  void SetValue(const TValue& value);
  // A text for a field narrower than the text: without its blanks after it, then also before it, where
  // that makes it fit (" 1" goes into a one-character field as "1"); one that does not fit even so is refused
  // (ETooLong, TDbFault::TooLong, naming the table, the field, the value and the width), so that no
  // other value than the one meant is stored. A whole-number field takes only a whole number's text
  // (or blanks: no value); any other is refused the same way, with width 0. A text that fits is set as
  // SetAsString sets it.
  void SetAsFittingText(std::string_view text);
  void SetAsString(std::string_view text);
  void SetAsInteger(int64_t value);
  void SetAsFloat(double value) { SetValue(TValue{value}); }
  void SetAsBoolean(bool value) { SetValue(TValue{value}); }
  void SetAsDate(TDate value) { SetValue(TValue{value}); }
  void Clear() { SetValue(TValue{}); }

  // Called after each change of the value through a setter; assign nullptr to detach.
  std::function<void(TField&)> OnChange;

 private:
  friend class TDataSet;
  TDataSet* FDataSet;   // owner, not owned
  int FIndex;
  TFieldDef FDef;
};

// A position that survives moves, posts of other rows and index changes; invalid once its row is
// deleted or the store is reloaded.
struct TBookmark {
  std::size_t Row = static_cast<std::size_t>(-1);
  const void* Store = nullptr;
  bool Valid() const { return Store != nullptr; }
};

using TDataSetEvent = std::function<void(TDataSet&)>;

class TDataSet {
 public:
  TDataSet();
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  // What the dataset is called in messages (the table's file name, "query").
  virtual std::string DisplayName() const = 0;

  TDataSetState State() const { return FState; }
  bool Active() const { return FState != TDataSetState::Inactive; }
  bool ReadOnly() const { return FReadOnly || RefusesWrites(); }

  // Fields of the open dataset, in order. FindField answers nullptr for a name it lacks; FieldByName
  // throws EDatabaseError. Names are compared without regard to case.
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField& Fields(int index) const;
  TField* FindField(std::string_view name) const;
  TField& FieldByName(std::string_view name) const;
  std::vector<TFieldDef> FieldDefList() const;
  int KeyFieldCount() const;
  // The number of this build of the fields: a new one each time they are built (each opening), never
  // given to another build of any dataset. The same number means the same fields, names and types.
  uint64_t FieldsBuild() const { return FFieldsSerial; }
  // The code page of the texts of the open data set (what its text fields can hold).
  sys::TCodePage TextCodePage() const;

  // Navigation (Browse state; a pending edit is posted first when modified, else cancelled).
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const;
  bool Bof() const;
  bool IsEmpty() const { return RecordCount() == 0; }
  // Rows visible through the master link and range.
  int RecordCount() const;
  // 0-based position of the current row in the view; -1 when empty.
  int RecNo() const;

  // Editing. Insert and Append start a new row (the master link's fields are filled in); Edit puts the
  // current row into the buffer, or inserts when the view is empty. Post stores the buffer: EKeyViolation
  // when a keyed table already holds its key (the dataset stays in Edit/Insert); the cursor then stands
  // on the posted row. Cancel drops the buffer. Delete removes the current row (in Insert state it
  // cancels); EDatabaseError on an empty view. Read-only datasets refuse all of these.
  void Insert();
  void Append() { Insert(); }
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  bool Modified() const { return FModified; }
  // In Edit state with no field set, on the row as this dataset's last post stored it, the store
  // unchanged since: posting the edit would store the row as it is (its post handlers aside).
  bool EditsRowAsPosted() const;

  TBookmark GetBookmark() const;
  bool BookmarkValid(const TBookmark& bookmark) const;
  // Throws EDatabaseError when the row is gone or outside the current view.
  void GotoBookmark(const TBookmark& bookmark);

  // The columns without which the file is no table of the kind it is read as: opening a file that
  // lacks one throws EDatabaseError (a missing field, naming it) and leaves the dataset closed, so a
  // table of other columns is never read as one whose values are empty.
  std::vector<std::string> RequiredFields;

  // The current index as field names separated by ';' ("" = primary key or file order). Unknown
  // names throw EDatabaseError. The cursor stays on its row.
  void SetIndexFieldNames(const std::string& names);
  const std::string& IndexFieldNames() const { return FIndexFieldNames; }
  // A named index: "" is the primary key; a Paradox single-field secondary index is named after its
  // field ("vazba"), so a field name selects that field. Other names throw EDatabaseError (secondary
  // index files are not read).
  void SetIndexName(const std::string& name);

  // Key search on the leading fields of the current index (fewer values than index fields search a
  // prefix; texts are cut to their field's width as stored values are). FindKey moves to the first
  // row with exactly that key and answers true, or stays and answers false. FindNearest moves to the
  // first row whose key is at or after the values (past the end: the last row, Eof set).
  bool FindKey(const std::vector<TValue>& values);
  void FindNearest(const std::vector<TValue>& values);

  // Moves to the first row of the view whose field reads as `text` (as AsString writes it), compared
  // exactly or with both upper-cased, and answers true; answers false and stays when no row does. Once
  // a few look-ups found the rows and the view unchanged, the field's texts are indexed, until they change.
  bool LocateText(const TField& field, const std::string& text, bool ignoreCase);

  // Frees the bytes that the table's rows kept on disk were read back into (recordlist.h), for a
  // reader that is done for a long while; later reads read them again. They are the table's, shared
  // by every dataset open on it. Nothing happens while the dataset is closed.
  void ReleaseReadBack();

  // Restricts the view to rows whose leading index fields lie between start and end (inclusive,
  // compared over as many fields as each list gives) and moves to the first row. CancelRange lifts it.
  void SetRange(const std::vector<TValue>& start, const std::vector<TValue>& end);
  void CancelRange();
  bool HasRange() const;

  // Master–detail link: the view shows only rows whose leading index fields equal the master's
  // current values of masterFields (';'-separated); an empty master shows nothing. nullptr unlinks.
  // The master must outlive the link or be destroyed first (it then unlinks its details).
  void SetMasterSource(TDataSet* master, const std::string& masterFields);
  TDataSet* MasterSource() const { return FMaster; }

  // Events; assign nullptr to detach. Before-events may throw to stop the operation.
  TDataSetEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetEvent BeforeInsert, AfterInsert, OnNewRecord;
  TDataSetEvent BeforeEdit, AfterEdit;
  TDataSetEvent BeforePost, AfterPost;
  TDataSetEvent BeforeCancel, AfterCancel;
  TDataSetEvent BeforeDelete, AfterDelete;
  TDataSetEvent AfterScroll;

 protected:
  // For subclasses: attach an open store (fields are built, cursor on the first row) and detach it.
  void AttachStore(std::shared_ptr<TTableStore> store, bool readOnly);
  void DetachStore();
  const std::shared_ptr<TTableStore>& Store() const { return FStore; }
  void CheckActive() const {
    if (!Active()) ThrowClosed();
  }
  void CheckBrowseMode();   // posts a modified edit, cancels an unmodified one
  // Called after a post or delete changed the store (TTable flushes when told to).
  virtual void StoreChanged() {}
  // True while the dataset must refuse every change besides its own read-only flag (a table of a
  // read-only database); asked at each change.
  virtual bool RefusesWrites() const { return false; }
  void Fire(const TDataSetEvent& event);

 private:
  friend class TField;
  [[noreturn]] void ThrowClosed() const;   // CheckActive's error, out of line: CheckActive is asked at every read
  const std::vector<int>& IndexFields() const;
  void EnsureView() const;
  void CheckView() const;
  void Moved() const;   // notes a change of this dataset (FMoved)
  bool ViewUnchanged() const;
  void RebuildView(std::optional<std::size_t> keepRow) const;
  const std::vector<int>& MasterFieldIndexes() const;
  // The master's row the link reads (its edit buffer while it edits), or nullptr when there is none.
  const TRecord* MasterRecord() const;
  bool MasterMoved() const;
  struct TMasterRowMark;
  TMasterRowMark MasterRowMark() const;   // of the master's decoded current row
  bool SameMasterRow() const;             // the master shows the row FViewMaster was taken from
  void TakeMasterValues() const;          // FViewMaster (and FViewMasterRow) from the master's row
  bool PassesFilter(std::size_t id) const;
  int CompareRows(std::size_t a, std::size_t b) const;
  int CompareKey(std::size_t id, const std::vector<TValue>& values) const;
  // The same over the index fields `idx`; `lead`, when given, holds the first index field's integers
  // by row id (TTableStore::IntKeys), compared in place of the row's value when the key's is an integer.
  int CompareKeyBy(const std::vector<int>& idx, const TPackedInts* lead, std::size_t id,
                   const std::vector<TValue>& values) const;
  std::vector<TValue> CutKey(const std::vector<TValue>& values) const;
  const TRecord* CurrentRow() const;
  void SetFieldValue(int index, const TValue& value);
  std::string FittingText(int index, std::string_view text) const;
  std::string WholeNumberText(int index, std::string_view text) const;
  void SetFieldInteger(int index, int64_t value);
  void SetFieldText(int index, std::string_view text);
  void MoveTo(std::size_t position);
  void CheckWritable() const;
  void CheckKeyViolation(bool inserting) const;
  const std::vector<int>& KeyFieldList() const;   // FKeyFields, made for the store's key
  std::string Where() const;
  // The facts of an error of this dataset: its file and table (of `store` when given, else of the
  // open store), and the field concerned.
  TDbErrorFacts ErrorFacts(TDbFault fault, std::string field = {}, const TTableStore* store = nullptr) const;

  std::shared_ptr<TTableStore> FStore;   // shared with the other datasets on the same file
  std::vector<std::unique_ptr<TField>> FFields;
  // Field positions by upper-cased name (the first field of each name), rebuilt whenever FFields is.
  std::unordered_map<std::string, int, sys::AsciiCaseHash, sys::AsciiCaseEqual> FFieldsByName;
  TDataSetState FState = TDataSetState::Inactive;
  bool FReadOnly = false;
  bool FModified = false;
  bool FBufferChanged = false;   // Edit: a field was set to a value other than the one it held
  uint64_t FEditGeneration = 0;  // the store's generation when the edit began
  TRecord FSpareRecord;          // no values: the storage of a row given up, for the next Insert
  TRecord FBuffer;
  std::size_t FEditRow = 0;
  bool FEditOfPosted = false;    // the edit began on the row of the last post, the store unchanged
  // The row this dataset posted last, its store and the store's generation right after the post.
  std::size_t FPostedRow = static_cast<std::size_t>(-1);
  uint64_t FPostedGeneration = 0;
  const TTableStore* FPostedStore = nullptr;
  // The current row decoded from the store (CurrentRow): row id, store and its generation.
  mutable TRecord FRowCopy;
  mutable std::size_t FRowCopyId = static_cast<std::size_t>(-1);
  mutable uint64_t FRowCopyGeneration = 0;
  mutable const TTableStore* FRowCopyStore = nullptr;

  std::string FIndexFieldNames;
  std::vector<int> FIndexFieldsOverride;   // resolved FIndexFieldNames, empty for the default
  mutable std::vector<int> FKeyIndex;      // the default: the store's key fields
  mutable std::vector<int> FKeyFields;     // the store's key fields, for the key check of a post

  struct TRange {
    std::vector<TValue> Start, End;
  };
  mutable std::optional<TRange> FRange;   // mutable: a master move cancels it (invariant 2)

  TDataSet* FMaster = nullptr;               // not owned
  std::vector<std::string> FMasterFields;
  // FMasterFields resolved to the master's field positions while its fields stay those of FFieldsSerial.
  mutable std::vector<int> FMasterFieldIndexes;
  mutable uint64_t FMasterFieldsSerial = 0;
  uint64_t FFieldsSerial = 0;                // counts the builds of FFields
  std::vector<TDataSet*> FDetails;           // not owned; unlinked when this dataset goes

  // The view (mutable: rebuilt lazily from const readers).
  mutable std::vector<uint32_t> FView;       // row ids in index order (a store keeps them below 2^32)
  mutable std::size_t FPos = 0;
  mutable bool FEof = true, FBof = true;
  mutable uint64_t FViewGeneration = 0;
  mutable std::optional<std::vector<TValue>> FViewMaster;
  // The master's row FViewMaster was taken from, when it was the master's decoded current row: while
  // the master shows that same row (same view, store, row and generation), its values are those.
  struct TMasterRowMark {
    const TTableStore* Store = nullptr;   // nil: not taken from a decoded row
    std::size_t Row = 0;
    uint64_t Generation = 0, ViewSerial = 0, FieldsSerial = 0;
    bool operator==(const TMasterRowMark&) const = default;
  };
  mutable TMasterRowMark FViewMasterRow;
  mutable bool FViewValid = false;
  mutable uint64_t FViewSerial = 0;          // counts rebuilds of the view
  // Where the last view ended in the sorted order: the next stretch looked for (the rows of the next
  // master row, read in key order) mostly begins there. Only a place to look first.
  mutable std::size_t FViewEndHint = 0;
  mutable uint64_t FUnchangedAt = 0;         // the count at which ViewUnchanged last found it so
  // The count of changes at this dataset's last change that its details can see: of its state, cursor,
  // edit buffer, view or fields (its store's changes are its generation). A detail keeps the master's
  // count its view was last checked against (FMasterSeen): while both stand as they were, and the
  // views up the chain are current, the master has not moved since.
  mutable uint64_t FMoved = 0;
  mutable uint64_t FMasterSeen = 0;

  struct TTextLookup;
  std::vector<std::unique_ptr<TTextLookup>> FTextLookups;   // by field and case, for LocateText
  // The key searches (FindKey, FindNearest): the first view position whose key is not below `key`,
  // compared over the copies of the view's keys once they are taken (TKeyLookup), else over the rows.
  std::size_t KeyLowerBound(const std::vector<TValue>& key, int& compared) const;
  struct TKeyLookup;
  mutable std::unique_ptr<TKeyLookup> FKeyLookup;
};

}  // namespace dozizi::db
