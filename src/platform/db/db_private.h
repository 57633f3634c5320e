// db_private.h — the shared in-memory table and value helpers of the data layer; included only by
// platform/db sources.
//
// A TTableStore is one table file held in memory. Every dataset open on the file shares it (the
// session hands out one store per file while any dataset holds it). Rows are addressed by a row id
// that never changes while the store lives: deleted rows leave an empty slot, so bookmarks and the
// cursors of other datasets stay valid.
//
// Write tracking: rows with id < SavedBoundary were in the file at the last load or save, in id order
// (their file position is their rank among live rows). Updated lists those changed since; rows at or
// above SavedBoundary are new. A delete, a reload or a layout change needs a whole save.
//
// Several programs: every write happens under the table's exclusive lock (tablelock.h) and only when
// the file on disk is still the one this store read or last wrote (Identity); otherwise the write is
// refused with EDatabaseError naming the table, nothing is written and the store keeps its changes.
#pragma once

#include <algorithm>
#include <any>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/tableformat.h"
#include "platform/db/tablelock.h"
#include "platform/db/value.h"

namespace dozizi::db {

// 32-bit integers by position, held in blocks of 64: a block whose values lie within 255 of its
// least keeps that one and a byte for each, any other block four bytes a value. The integer keys of a
// table (the parent's ID of each row, mostly near its neighbours') take about a byte a row.
class TPackedInts {
 public:
  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  // Gives back all memory; the list is empty.
  void clear();
  // `n` values, the i-th asked of `value(i)` in turn, which answers false to give up: the list is
  // then empty. Answers whether it was made.
  template <class F>
  bool Build(std::size_t n, F&& value);
  int32_t operator[](std::size_t i) const {
    const TBlock& b = FBlocks[i / kBlock];
    return b.Wide != 0 ? FWide[(b.Wide - 1) * kBlock + i % kBlock]
                       : static_cast<int32_t>(static_cast<int64_t>(b.Base) + FNarrow[i]);
  }
  // Value `i`, which is below size().
  void Set(std::size_t i, int32_t v);
  // One more value at the end, `v`.
  void PushBack(int32_t v);

 private:
  static constexpr std::size_t kBlock = 64;
  struct TBlock {
    int32_t Base = 0;
    uint32_t Wide = 0;   // 0: the values are Base and FNarrow's bytes; else 1 + the block's place in FWide
  };
  // Block `b`'s values (those below FCount) with `v` at `i` held again: as bytes over their least
  // when they lie close enough, else four bytes each.
  void Refill(std::size_t b, std::size_t i, int32_t v);
  std::vector<TBlock> FBlocks;
  std::vector<uint8_t> FNarrow;   // kBlock a block
  std::vector<int32_t> FWide;     // kBlock a block held four bytes a value
  std::size_t FCount = 0;
};

template <class F>
bool TPackedInts::Build(std::size_t n, F&& value) {
  clear();
  FBlocks.resize((n + kBlock - 1) / kBlock);
  FNarrow.resize(FBlocks.size() * kBlock);
  int32_t block[kBlock];
  for (std::size_t b = 0; b < FBlocks.size(); ++b) {
    const std::size_t from = b * kBlock, count = std::min(kBlock, n - from);
    int32_t least = 0, most = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if (!value(from + k, block[k])) {
        clear();
        return false;
      }
      least = k == 0 ? block[k] : std::min(least, block[k]);
      most = k == 0 ? block[k] : std::max(most, block[k]);
    }
    TBlock& t = FBlocks[b];
    if (static_cast<int64_t>(most) - least <= 0xFF) {
      t.Base = least;
      for (std::size_t k = 0; k < count; ++k) FNarrow[from + k] = static_cast<uint8_t>(static_cast<int64_t>(block[k]) - least);
    } else {
      t.Wide = static_cast<uint32_t>(FWide.size() / kBlock + 1);
      FWide.insert(FWide.end(), block, block + count);
      FWide.resize(FWide.size() + (kBlock - count), 0);
    }
  }
  FCount = n;
  return true;
}

// The rows of a store by row id, each packed into bytes (recordlist.h) and decoded when asked for:
// a table held open costs about as much memory as its file, or, for a table of a file, a bounded
// amount: its rows past 32 KB are kept in a temporary file beside the table and read back
// when asked for. A row id stays a row's id while the
// store lives; a deleted row leaves its id gone. Views and texts read from the rows are valid until
// the next change.
class TStoreRows {
 public:
  // Row ids in use, gone ones included.
  std::size_t size() const { return FInOrder ? FList.size() : FSlots.size(); }
  bool Live(std::size_t id) const { return FInOrder ? id < FList.size() : id < FSlots.size() && FSlots[id] != kGone; }
  std::size_t LiveCount() const { return FLive; }
  // Reading a live row: whole (into `out`, reusing its strings), or one value.
  TRecord Get(std::size_t id) const { return FList[Slot(id)]; }
  void Get(std::size_t id, TRecord& out) const { FList.Get(Slot(id), out); }
  TValue Value(std::size_t id, std::size_t field) const { return FList.Value(Slot(id), field); }
  TValueView View(std::size_t id, std::size_t field) const { return FList.View(Slot(id), field); }

  // Stores a row under `id` (id == size() appends, a gone id lives again); Erase makes a row gone.
  void Set(std::size_t id, const TRecord& row);
  void Erase(std::size_t id);
  // Drops the ids from `size` on (a smaller size), or adds gone ids up to it.
  void Resize(std::size_t size);
  void Clear();
  // Takes the rows of a list as ids 0, 1, ...
  void Adopt(TRecordList&& rows);
  // Keeps the rows on disk past a bound, in a temporary file in `folder` (recordlist.h).
  void SpillTo(const std::filesystem::path& folder) { FList.SpillTo(folder); }
  bool Spills() const { return !FList.SpillFolder().empty(); }
  // Frees the bytes of rows on disk read back so far (later reads read them again).
  void ReleaseReadBack() { FList.ReleaseReadBack(); }
  // The live rows in id order as one list (compacting them first when needed).
  const TRecordList& Packed();

 private:
  static constexpr uint32_t kGone = UINT32_MAX;
  std::size_t Slot(std::size_t id) const { return FInOrder ? id : FSlots[id]; }
  // Gives every row id its slot in FSlots (the rows are no longer record for record in order).
  void Unorder();
  void Compact();
  TRecordList FList;              // rows as stored; a replaced or erased row leaves its old bytes
  // Row id -> record of FList, or kGone; empty while FInOrder. Rows read from a file, and rows added
  // and replaced at the end, are record for record the rows in id order: then every row id is its
  // record's number, and no slot is held for it.
  std::vector<uint32_t> FSlots;
  bool FInOrder = true;
  std::size_t FLive = 0;
};

// Row ids in an order, as a store's sorted order hands them out: a list of them, or, for an order that
// is the ids' own (a table read from its file mostly stands in its key's order), the ids 0, 1, ... up to
// a count, held as the count alone. Valid, as a reference to the list would be, until the store changes.
class TIdOrder {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = uint32_t;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = uint32_t;
    const_iterator() = default;
    const_iterator(const uint32_t* ids, difference_type at) : FIds(ids), FAt(at) {}
    uint32_t operator*() const { return FIds != nullptr ? FIds[FAt] : static_cast<uint32_t>(FAt); }
    uint32_t operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { ++FAt; return *this; }
    const_iterator operator++(int) { const_iterator old = *this; ++FAt; return old; }
    const_iterator& operator--() { --FAt; return *this; }
    const_iterator operator--(int) { const_iterator old = *this; --FAt; return old; }
    const_iterator& operator+=(difference_type n) { FAt += n; return *this; }
    const_iterator& operator-=(difference_type n) { FAt -= n; return *this; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.FAt - b.FAt; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.FAt == b.FAt; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.FAt <=> b.FAt; }

   private:
    const uint32_t* FIds = nullptr;   // nullptr: the ids' own order
    difference_type FAt = 0;
  };
  TIdOrder(const std::vector<uint32_t>* ids, std::size_t count) : FIds(ids), FCount(ids != nullptr ? ids->size() : count) {}
  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  uint32_t operator[](std::size_t i) const { return FIds != nullptr ? (*FIds)[i] : static_cast<uint32_t>(i); }
  const_iterator begin() const { return {FIds != nullptr ? FIds->data() : nullptr, 0}; }
  const_iterator end() const { return {FIds != nullptr ? FIds->data() : nullptr, static_cast<std::ptrdiff_t>(FCount)}; }

 private:
  const std::vector<uint32_t>* FIds;
  std::size_t FCount;
};

// Notes a change for the views' checks (dataset.cpp): a view checked since the last note needs no new
// check. Every change of a store's generation is noted so.
void NoteViewChange();

struct TTableStore {
  std::filesystem::path File;        // empty for query results
  TTableFormat* Format = nullptr;    // owned by the session; nullptr: not backed by a file
  std::vector<TFieldDef> Fields;
  int KeyFieldCount = 0;
  sys::TCodePage CodePage = sys::TCodePage::Cp1250;
  TTextOrder TextOrder;              // the order of texts in keys, indexes and ranges
  std::any Extra;                    // the format's own facts (Paradox header), handed back on save
  TStoreRows Rows;                   // by row id
  TFileIdentity Identity;            // the file as read or last written by this store

  uint64_t Generation = 1;           // bumped (NewGeneration) by every change of rows or layout
  // Bumped with Generation by every change but an edit of a row that leaves the fields of every sorted
  // order comparing as they did (SetRow): the places of the rows in every order, and copies of their
  // values in those fields, hold across such edits.
  uint64_t OrderGeneration = 1;
  uint64_t LoadedGeneration = 0;     // Generation when the file was last read (Load); 0: never read
  void NewGeneration() {
    ++Generation;
    ++OrderGeneration;
    NoteViewChange();
  }
  std::size_t SavedBoundary = 0;
  std::size_t SavedCount = 0;        // live rows in the file after the last load or save
  std::set<std::size_t> Updated;
  bool NeedsWholeSave = false;
  bool Exclusive = false;
  int OpenCount = 0;

  // Live row ids sorted by the given fields, then by id; built on demand and shared by every dataset
  // with that index. A row change through SetRow keeps built orders current; any other change of
  // Rows must bump Generation, which makes them rebuild at their next use.
  struct TSortedIndex {
    std::vector<int> Fields;
    uint64_t Generation = 0;
    std::vector<uint32_t> Ids;       // row ids, which a store keeps below 2^32 (TStoreRows)
    // The order is the ids' own, 0 to Count - 1 (every one of them live), and Ids is empty: a table
    // read in its key's order, and rows added after it in that order, keep no list.
    bool Own = false;
    std::size_t Count = 0;
    TIdOrder Order() const { return Own ? TIdOrder(nullptr, Count) : TIdOrder(&Ids, 0); }
    // Makes the list of an order held as its count.
    void Spell();
    // For a store whose rows lie mostly on disk (TStoreRows::Spills): the values of Fields by row id,
    // record k of a row holding field Fields[k], so that the comparisons that keep the order current
    // (SetRow, EraseRow) and the key checks and searches of the views read these few bytes in memory
    // instead of rows at scattered places of the file. Taken as the order is built, which reads every
    // row's fields anyway, and kept current with it; Keyed is false while there is no copy.
    TStoreRows Keys;
    bool Keyed = false;
    const TStoreRows* Copy() const { return Keyed ? &Keys : nullptr; }
  };
  mutable std::deque<TSortedIndex> Indexes;   // deque: references stay valid as orders are added
  // The values of one integer field by row id, for the key searches of the views of a store that is
  // read and not changed (a detail table's view rebuilt at each move of its master): a search then
  // compares the field without decoding rows. Taken (every row read once) only once the views asked
  // for it often enough at one generation, and only while every live row holds a 32-bit integer
  // there; a row stored or erased through SetRow / EraseRow is followed in the copy (FollowIntKeys),
  // any other change of the rows drops it (dataset.cpp, IntColumn).
  struct TIntColumn {
    int Field = -1;
    uint64_t Generation = 0;
    int Asks = 0;                    // asked for at that generation and field, before it was taken
    bool Taken = false;
    TPackedInts Values;              // by row id (0 for a gone row); empty when unusable
  };
  mutable TIntColumn IntKeys;

  bool Dirty() const { return NeedsWholeSave || !Updated.empty() || Rows.size() > SavedBoundary; }
  TIdOrder SortedIds(const std::vector<int>& fields) const;
  // The copy of the values of `fields` by row id kept by the order on them (TSortedIndex::Keys), current
  // with the rows, or nullptr; record k of a row holds field fields[k]. Valid until the store changes.
  const TStoreRows* KeyCopy(const std::vector<int>& fields) const;
  // CompareRowsBy and CompareRowTo over the rows of this store, read from the copy of the fields'
  // values where an order keeps one.
  int CompareIds(const std::vector<int>& fields, std::size_t a, std::size_t b) const;
  int CompareIdTo(const std::vector<int>& fields, std::size_t a, const TRecord& row, std::size_t id) const;
  // Store a row (id == Rows.size() appends) or delete one and bump Generation, keeping the sorted
  // orders current. Write tracking is the caller's (MarkChanged, NeedsWholeSave).
  void SetRow(std::size_t id, const TRecord& row);
  // True when `row` holds in `fields` values that compare equal to those of live row `id`: stored
  // under `id`, it keeps its place in every order on those fields (and its key, for the key's fields).
  bool OrdersAsStored(std::size_t id, const TRecord& row, const std::vector<int>& fields) const;
  void EraseRow(std::size_t id);
  // After row `id` was stored or erased at generation `before`: a copy of IntKeys current then takes
  // the row's new value and stays current, or is dropped when the row no longer holds a 32-bit integer.
  void FollowIntKeys(uint64_t before, std::size_t id);
  void Reset(TTableImage image);     // replaces layout and rows; marks clean
  TTableImage Image() const;         // live rows in id order
  void MarkChanged(std::size_t row); // after an update of a row: remembered for the next flush
  void Flush();                      // writes pending changes; throws EDatabaseError, store stays dirty
  // Writes them only record by record; false (nothing written, nothing walked) when the format or the
  // pending changes do not allow it.
  bool FlushRecords();
  // After a save, under the lock it was made in: the file holds every live row; counts the write
  // (TTableLock::CountWrite) and takes the file's identity.
  void MarkSaved();
  void SaveWhole();                  // writes the whole table through Format from the rows themselves
  // Loads the file under the table's shared lock, taking its identity (Reset).
  void Load(const TLoadContext& context);
  TTableImage Layout() const;        // fields, key, code page, order and Extra without rows

 private:
  void CheckUnchangedOnDisk() const;
  bool WriteRecords();               // under the lock, after the check
  // Row `id`, stored now with the values `row`, in the copy of the fields' values that order `i` keeps.
  void FollowKeys(TSortedIndex& i, std::size_t id, const TRecord& row);
};

// Ordering of values: NULL first; numbers (logical, integer, float) by value; texts by `order`; other
// kinds by their own order.
int CompareValues(const TValue& a, const TValue& b, const TTextOrder& order = {});

// The value converted to a field's type (texts cut to the width); throws EDatabaseError naming `where`
// (the second form asks for the name only when it refuses a value).
TValue CoerceValue(const TValue& value, const TFieldDef& def, const std::string& where);
TValue CoerceValue(const TValue& value, const TFieldDef& def, const std::function<std::string()>& where);

// The same for values read in place; texts are compared where they lie.
int CompareValues(const TValueView& a, const TValueView& b, const TTextOrder& order);
int CompareValues(const TValueView& a, const TValue& b, const TTextOrder& order);

// Order of two live rows by the given fields, then by id; CompareRowTo the same for live row `a` and row
// `id` stored with the values `row`, taken as they are. The rows' values are read from `keys` when given:
// a copy of the fields' values by row id, record k of a row holding field fields[k]
// (TTableStore::TSortedIndex::Keys).
int CompareRowsBy(const std::vector<int>& fields, const TStoreRows& rows, const TStoreRows* keys, std::size_t a,
                  std::size_t b, const TTextOrder& order);
int CompareRowTo(const std::vector<int>& fields, const TStoreRows& rows, const TStoreRows* keys, std::size_t a,
                 const TRecord& row, std::size_t id, const TTextOrder& order);

// Index of a field by name without regard to case, or -1.
int FindFieldIndex(const std::vector<TFieldDef>& fields, std::string_view name);

// Splits "A;B; C" into trimmed names (empty pieces dropped).
std::vector<std::string> SplitNames(std::string_view list);

std::string TypeName(TFieldType type);

}  // namespace dozizi::db
