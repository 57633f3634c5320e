// tablestore.cpp — the shared in-memory table (db_private.h) and the value helpers of the data layer.
#include "platform/db/db_private.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/db/dberror.h"
#include "platform/sys/compose.h"
#include "platform/sys/text.h"

namespace dozizi::db {

// ---- TStoreRows ----

void TStoreRows::Unorder() {
  if (!FInOrder) return;
  FSlots.resize(FList.size());
  for (std::size_t id = 0; id < FSlots.size(); ++id) FSlots[id] = static_cast<uint32_t>(id);
  FInOrder = false;
}

void TStoreRows::Set(std::size_t id, const TRecord& row) {
  if (FInOrder) {
    // A row added at the end, or the last row replaced (a row edited right after it was added, as
    // rows mostly are): the rows stay record for record in order.
    if (id == FList.size()) {
      FList.push_back(row);
      ++FLive;
      return;
    }
    if (id + 1 == FList.size()) {
      FList.pop_back();
      FList.push_back(row);
      return;
    }
    Unorder();
  }
  if (id > FSlots.size()) Resize(id);
  if (id == FSlots.size()) FSlots.push_back(kGone);
  if (FSlots[id] == kGone) ++FLive;
  // A row replaced while its record is the last (a row edited right after it was added, as rows
  // mostly are) leaves nothing behind: its old record goes first.
  if (FSlots[id] != kGone && FSlots[id] + std::size_t{1} == FList.size()) FList.pop_back();
  FSlots[id] = static_cast<uint32_t>(FList.size());
  FList.push_back(row);
  // Replaced and erased rows leave their bytes behind: they go once they outweigh the live rows.
  if (FList.size() - FLive > std::max<std::size_t>(FLive, 4096)) Compact();
}

void TStoreRows::Erase(std::size_t id) {
  if (!Live(id)) return;
  Unorder();
  FSlots[id] = kGone;
  --FLive;
}

void TStoreRows::Resize(std::size_t size) {
  if (size == this->size()) return;
  Unorder();
  for (std::size_t id = size; id < FSlots.size(); ++id)
    if (FSlots[id] != kGone) --FLive;
  FSlots.resize(size, kGone);
}

void TStoreRows::Clear() {
  FList.clear();
  FSlots.clear();
  FInOrder = true;
  FLive = 0;
}

void TStoreRows::Adopt(TRecordList&& rows) {
  FList = std::move(rows);
  FSlots.clear();
  FSlots.shrink_to_fit();
  FInOrder = true;
  FLive = FList.size();
}

void TStoreRows::Compact() {
  if (FInOrder) return;   // nothing left behind
  TRecordList list;
  if (!FList.SpillFolder().empty()) list.SpillTo(FList.SpillFolder());
  list.reserve(FLive);
  for (uint32_t& slot : FSlots) {
    if (slot == kGone) continue;
    list.AppendFrom(FList, slot);
    slot = static_cast<uint32_t>(list.size() - 1);
  }
  FList = std::move(list);
  if (FLive == FSlots.size()) {
    // No row id gone: each row's record is its id again.
    FSlots.clear();
    FSlots.shrink_to_fit();
    FInOrder = true;
  }
}

const TRecordList& TStoreRows::Packed() {
  if (FInOrder) return FList;
  bool inOrder = FList.size() == FLive;
  uint32_t next = 0;
  for (std::size_t id = 0; inOrder && id < FSlots.size(); ++id)
    if (FSlots[id] != kGone) inOrder = FSlots[id] == next++;
  if (!inOrder) Compact();
  return FList;
}

// ---- TTableStore ----

void TTableStore::Reset(TTableImage image) {
  Fields = std::move(image.Fields);
  KeyFieldCount = image.KeyFieldCount;
  CodePage = image.CodePage;
  TextOrder = image.TextOrder;
  Extra = std::move(image.Extra);
  Rows.Clear();
  for (std::size_t id = 0; id < image.Records.size(); ++id) {
    TRecord& r = image.Records[id];
    r.resize(Fields.size());
    Rows.Set(id, r);
  }
  SavedBoundary = Rows.size();
  SavedCount = Rows.size();
  Updated.clear();
  NeedsWholeSave = false;
  NewGeneration();
}

TTableImage TTableStore::Layout() const {
  TTableImage image;
  image.Fields = Fields;
  image.KeyFieldCount = KeyFieldCount;
  image.CodePage = CodePage;
  image.TextOrder = TextOrder;
  image.Extra = Extra;
  return image;
}

TTableImage TTableStore::Image() const {
  TTableImage image = Layout();
  image.Records.reserve(Rows.LiveCount());
  for (std::size_t id = 0; id < Rows.size(); ++id)
    if (Rows.Live(id)) image.Records.push_back(Rows.Get(id));
  return image;
}

void TTableStore::MarkChanged(std::size_t row) {
  if (row < SavedBoundary) Updated.insert(row);
}

namespace {

// Field `field` of `row`; NULL past its end, as a view past a record's end gives it.
const TValue& FieldOfRecord(const TRecord& row, std::size_t field) {
  static const TValue null{};
  return field < row.size() ? row[field] : null;
}

// Field k of `fields` of row `id`: from the copy `keys` of the fields' values when given, else from the row.
TValueView FieldOf(const std::vector<int>& fields, const TStoreRows& rows, const TStoreRows* keys, std::size_t id,
                   std::size_t k) {
  return keys != nullptr ? keys->View(id, k) : rows.View(id, static_cast<std::size_t>(fields[k]));
}

}  // namespace

int CompareRowsBy(const std::vector<int>& fields, const TStoreRows& rows, const TStoreRows* keys, std::size_t a,
                  std::size_t b, const TTextOrder& order) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const int c = CompareValues(FieldOf(fields, rows, keys, a, k), FieldOf(fields, rows, keys, b, k), order);
    if (c != 0) return c;
  }
  return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareRowTo(const std::vector<int>& fields, const TStoreRows& rows, const TStoreRows* keys, std::size_t a,
                 const TRecord& row, std::size_t id, const TTextOrder& order) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const int c = CompareValues(FieldOf(fields, rows, keys, a, k),
                                FieldOfRecord(row, static_cast<std::size_t>(fields[k])), order);
    if (c != 0) return c;
  }
  return a < id ? -1 : (a > id ? 1 : 0);
}

const TStoreRows* TTableStore::KeyCopy(const std::vector<int>& fields) const {
  for (const TSortedIndex& i : Indexes)
    if (i.Keyed && i.Generation == Generation && i.Fields == fields) return &i.Keys;
  return nullptr;
}

int TTableStore::CompareIds(const std::vector<int>& fields, std::size_t a, std::size_t b) const {
  return CompareRowsBy(fields, Rows, KeyCopy(fields), a, b, TextOrder);
}

int TTableStore::CompareIdTo(const std::vector<int>& fields, std::size_t a, const TRecord& row, std::size_t id) const {
  return CompareRowTo(fields, Rows, KeyCopy(fields), a, row, id, TextOrder);
}

void TTableStore::TSortedIndex::Spell() {
  if (!Own) return;
  Ids.resize(Count);
  for (std::size_t n = 0; n < Count; ++n) Ids[n] = static_cast<uint32_t>(n);
  Own = false;
  Count = 0;
}

TIdOrder TTableStore::SortedIds(const std::vector<int>& fields) const {
  TSortedIndex* index = nullptr;
  for (TSortedIndex& i : Indexes)
    if (i.Fields == fields) index = &i;
  if (index == nullptr) {
    index = &Indexes.emplace_back();
    index->Fields = fields;
  }
  if (index->Generation != Generation) {
    std::vector<uint32_t>& ids = index->Ids;
    ids.clear();
    // Every row live: the ids are 0 to the count, and a list is made only when they are out of order.
    const bool own = Rows.LiveCount() == Rows.size();
    index->Own = own;
    index->Count = own ? Rows.size() : 0;
    if (own) {
      ids.shrink_to_fit();
    } else {
      ids.reserve(Rows.LiveCount());
      for (std::size_t id = 0; id < Rows.size(); ++id)
        if (Rows.Live(id)) ids.push_back(static_cast<uint32_t>(id));
    }
    // A store whose rows lie on disk keeps a copy of the order's fields, read here row after row in
    // the order the rows lie; the order is then checked and sorted over the copy.
    index->Keys = TStoreRows();
    index->Keyed = false;
    if (Rows.Spills()) {
      TRecord key(fields.size());
      for (std::size_t id = 0; id < Rows.size(); ++id) {
        if (!Rows.Live(id)) continue;
        for (std::size_t k = 0; k < fields.size(); ++k) key[k] = Rows.View(id, static_cast<std::size_t>(fields[k])).ToValue();
        index->Keys.Set(id, key);
      }
      index->Keys.Resize(Rows.size());
      index->Keyed = true;
    }
    const TStoreRows* copy = index->Copy();
    const auto view = [&](std::size_t id, std::size_t k) { return FieldOf(fields, Rows, copy, id, k); };
    const TIdOrder order = index->Order();
    // Rows mostly stand in the order already (a table's file is in key order): that is seen on
    // neighbours, read in the order they lie, without a sort.
    bool inOrder = true;
    constexpr std::size_t kKeptKey = 3;
    if (fields.size() <= kKeptKey) {
      // A key field of a row read for the comparison with the row before is kept for the comparison
      // with the row after (a view of a row's value stays valid over the few reads until then): each
      // field is read about once, and only as far as the keys of neighbours agree. Keys of two rows
      // are kept, each the leading fields read so far. The ids ascend: equal keys are in order, as
      // CompareRowsBy's last resort, the ids, orders them.
      std::array<TValueView, kKeptKey> keys[2];
      std::size_t read[2] = {0, 0};
      for (std::size_t n = 1; n < order.size() && inOrder; ++n) {
        const std::size_t before = (n - 1) & 1, now = n & 1;
        read[now] = 0;
        int c = 0;
        for (std::size_t k = 0; k < fields.size() && c == 0; ++k) {
          if (read[before] <= k) {
            keys[before][k] = view(order[n - 1], k);
            read[before] = k + 1;
          }
          keys[now][k] = view(order[n], k);
          read[now] = k + 1;
          c = CompareValues(keys[before][k], keys[now][k], TextOrder);
        }
        inOrder = c <= 0;
      }
    } else {
      for (std::size_t n = 1; n < order.size() && inOrder; ++n)
        inOrder = CompareRowsBy(fields, Rows, copy, order[n - 1], order[n], TextOrder) < 0;
    }
    if (inOrder) {
      index->Generation = Generation;
      return index->Order();
    }
    index->Spell();
    // The key values are read once, row after row, and the sort compares those copies: the rows of a
    // table read from its file lie mostly on disk, where a comparison that read both rows would read
    // the file at scattered places about twenty times a row.
    const std::size_t width = fields.size();
    std::vector<TValue> keys(ids.size() * width);
    for (std::size_t n = 0; n < ids.size(); ++n)
      for (std::size_t k = 0; k < width; ++k)
        keys[n * width + k] = view(ids[n], k).ToValue();
    const auto less = [&](std::size_t a, std::size_t b) {
      for (std::size_t k = 0; k < width; ++k)
        if (const int c = CompareValues(keys[a * width + k], keys[b * width + k], TextOrder); c != 0) return c < 0;
      return ids[a] < ids[b];
    };
    std::vector<uint32_t> places(ids.size());
    for (std::size_t n = 0; n < places.size(); ++n) places[n] = static_cast<uint32_t>(n);
    std::sort(places.begin(), places.end(), less);
    for (uint32_t& place : places) place = ids[place];
    ids.swap(places);
    index->Generation = Generation;
  }
  return index->Order();
}

bool TTableStore::OrdersAsStored(std::size_t id, const TRecord& row, const std::vector<int>& fields) const {
  for (int f : fields) {
    const auto field = static_cast<std::size_t>(f);
    if (CompareValues(Rows.View(id, field), FieldOfRecord(row, field), TextOrder) != 0) return false;
  }
  return true;
}

void TTableStore::SetRow(std::size_t id, const TRecord& row) {
  // The orders current before the change (those of generation `before`) are kept current.
  const uint64_t before = Generation;
  // An order's comparisons read its copy of its fields where it keeps one, which holds the row's old
  // values until the row is stored and its new ones after.
  const auto less = [&](const TSortedIndex& i) {
    return [&](std::size_t a, std::size_t b) { return CompareRowsBy(i.Fields, Rows, i.Copy(), a, b, TextOrder) < 0; };
  };
  // A row edited without a change of an order's fields (as a pass changes the values of every row of a
  // table) keeps its place in that order: the order is not searched, which on a table whose rows lie on
  // disk would read the file at scattered places for every row.
  std::vector<const TSortedIndex*> kept;
  if (Rows.Live(id))
    for (const TSortedIndex& i : Indexes)
      if (OrdersAsStored(id, row, i.Fields)) kept.push_back(&i);
  const bool orderKept = Rows.Live(id) && kept.size() == Indexes.size();
  const auto isKept = [&](const TSortedIndex& i) { return std::find(kept.begin(), kept.end(), &i) != kept.end(); };
  for (TSortedIndex& i : Indexes) {
    if (i.Generation != before || !Rows.Live(id) || isKept(i)) continue;
    // Rows are mostly added and edited at the end of an order: the last place is tried first.
    if (i.Own && id + 1 == i.Count) {
      --i.Count;
      continue;
    }
    i.Spell();
    if (!i.Ids.empty() && i.Ids.back() == id) {
      i.Ids.pop_back();
      continue;
    }
    auto at = std::lower_bound(i.Ids.begin(), i.Ids.end(), id, less(i));
    if (at != i.Ids.end() && *at == id) i.Ids.erase(at);
  }
  Rows.Set(id, row);
  const uint64_t orders = OrderGeneration;
  NewGeneration();
  if (orderKept) OrderGeneration = orders;
  for (TSortedIndex& i : Indexes) {
    if (i.Generation != before) continue;
    if (i.Keyed) FollowKeys(i, id, row);
    if (isKept(i)) {
      i.Generation = Generation;
      continue;
    }
    // A row after the last of an order held as its count, and above it, keeps it so.
    if (i.Own && id == i.Count &&
        (i.Count == 0 || CompareRowTo(i.Fields, Rows, i.Copy(), i.Count - 1, row, id, TextOrder) < 0)) {
      ++i.Count;
      i.Generation = Generation;
      continue;
    }
    i.Spell();
    // An order grows by a quarter when full, not twice: it is kept for as long as the store.
    if (i.Ids.size() == i.Ids.capacity()) i.Ids.reserve(i.Ids.size() + i.Ids.size() / 4 + 16);
    // The row stored holds `row`'s values: its side of the comparison takes them as they are.
    if (i.Ids.empty() || CompareRowTo(i.Fields, Rows, i.Copy(), i.Ids.back(), row, id, TextOrder) < 0) {
      i.Ids.push_back(static_cast<uint32_t>(id));
    } else {
      i.Ids.insert(std::lower_bound(i.Ids.begin(), i.Ids.end(), id, less(i)), static_cast<uint32_t>(id));
    }
    i.Generation = Generation;
  }
  FollowIntKeys(before, id);
}

void TTableStore::FollowKeys(TSortedIndex& i, std::size_t id, const TRecord& row) {
  const auto value = [&](std::size_t k) -> const TValue& {
    return FieldOfRecord(row, static_cast<std::size_t>(i.Fields[k]));
  };
  // A row edited with its values in these fields as they were (as a pass edits every row) leaves the
  // copy as it is.
  bool same = i.Keys.Live(id);
  for (std::size_t k = 0; same && k < i.Fields.size(); ++k) same = i.Keys.Value(id, k) == value(k);
  if (same) return;
  TRecord key(i.Fields.size());
  for (std::size_t k = 0; k < key.size(); ++k) key[k] = value(k);
  i.Keys.Set(id, key);
  // The copy holds a record for every row id, as the rows do.
  if (i.Keys.size() != Rows.size()) {
    i.Keys = TStoreRows();
    i.Keyed = false;
  }
}

void TPackedInts::clear() {
  std::vector<TBlock>().swap(FBlocks);
  std::vector<uint8_t>().swap(FNarrow);
  std::vector<int32_t>().swap(FWide);
  FCount = 0;
}

void TPackedInts::Refill(std::size_t b, std::size_t i, int32_t v) {
  TBlock& t = FBlocks[b];
  const std::size_t from = b * kBlock, count = std::min(kBlock, FCount - from);
  int32_t block[kBlock];
  for (std::size_t k = 0; k < count; ++k) block[k] = from + k == i ? v : (*this)[from + k];
  const auto [least, most] = std::minmax_element(block, block + count);
  if (t.Wide == 0 && static_cast<int64_t>(*most) - *least <= 0xFF) {
    t.Base = *least;
    for (std::size_t k = 0; k < count; ++k) FNarrow[from + k] = static_cast<uint8_t>(static_cast<int64_t>(block[k]) - *least);
    return;
  }
  if (t.Wide == 0) {
    t.Wide = static_cast<uint32_t>(FWide.size() / kBlock + 1);
    FWide.resize(FWide.size() + kBlock, 0);
  }
  std::copy(block, block + count, FWide.begin() + static_cast<std::ptrdiff_t>((t.Wide - 1) * kBlock));
}

void TPackedInts::Set(std::size_t i, int32_t v) {
  TBlock& t = FBlocks[i / kBlock];
  if (t.Wide != 0) {
    FWide[(t.Wide - 1) * kBlock + i % kBlock] = v;
  } else if (v >= t.Base && static_cast<int64_t>(v) - t.Base <= 0xFF) {
    FNarrow[i] = static_cast<uint8_t>(static_cast<int64_t>(v) - t.Base);
  } else {
    Refill(i / kBlock, i, v);
  }
}

void TPackedInts::PushBack(int32_t v) {
  const std::size_t i = FCount++;
  if (i % kBlock == 0) {
    // A new block, held over its first value.
    FBlocks.push_back({v, 0});
    FNarrow.resize(FBlocks.size() * kBlock, 0);
    return;
  }
  Set(i, v);
}

void TTableStore::FollowIntKeys(uint64_t before, std::size_t id) {
  TIntColumn& c = IntKeys;
  if (!c.Taken || c.Generation != before || c.Values.empty()) return;   // dropped at the next question
  if (Rows.Live(id)) {
    const TValueView v = Rows.View(id, static_cast<std::size_t>(c.Field));
    const auto* i = std::get_if<int64_t>(&v.Small);
    if (i == nullptr || *i < INT32_MIN || *i > INT32_MAX) return;
    if (id < c.Values.size()) {
      c.Values.Set(id, static_cast<int32_t>(*i));
    } else {
      while (c.Values.size() < id) c.Values.PushBack(0);
      c.Values.PushBack(static_cast<int32_t>(*i));
    }
    while (c.Values.size() < Rows.size()) c.Values.PushBack(0);
  } else if (id < c.Values.size()) {
    c.Values.Set(id, 0);
  }
  c.Generation = Generation;
}

void TTableStore::EraseRow(std::size_t id) {
  const uint64_t before = Generation;
  for (TSortedIndex& i : Indexes) {
    if (i.Generation != before || !Rows.Live(id)) continue;
    if (i.Own && id + 1 == i.Count) {
      --i.Count;
      continue;
    }
    i.Spell();
    if (!i.Ids.empty() && i.Ids.back() == id) {
      i.Ids.pop_back();
    } else {
      auto at = std::lower_bound(i.Ids.begin(), i.Ids.end(), id, [&](std::size_t a, std::size_t b) {
        return CompareRowsBy(i.Fields, Rows, i.Copy(), a, b, TextOrder) < 0;
      });
      if (at != i.Ids.end() && *at == id) i.Ids.erase(at);
    }
  }
  Rows.Erase(id);
  NewGeneration();
  for (TSortedIndex& i : Indexes) {
    if (i.Generation != before) continue;
    if (i.Keyed) i.Keys.Erase(id);
    i.Generation = Generation;
  }
  FollowIntKeys(before, id);
}

void TTableStore::Load(const TLoadContext& context) {
  {
    TTableLock lock(File, TLockMode::Shared);
    TFileIdentity identity = TFileIdentity::Of(File);
    // The rows of a table of a file go to a temporary file beside it past a bound: a table being filled
    // or read whole holds about the same memory however long it grows.
    const std::filesystem::path folder = File.has_parent_path() ? File.parent_path() : std::filesystem::path(".");
    Rows.SpillTo(folder);
    TRecordList rows;
    rows.SpillTo(folder);
    Reset(Format->LoadPacked(File, context, rows));
    Rows.Adopt(std::move(rows));
    SavedBoundary = Rows.size();
    SavedCount = Rows.size();
    Identity = std::move(identity);
    LoadedGeneration = Generation;
  }
  PauseAtLockStep("read " + sys::UpperAscii(File.filename().string()));
}

void TTableStore::CheckUnchangedOnDisk() const {
  if (!Identity.Matches(File))
    throw EDatabaseError("Table \"" + File.string() +
                             "\" was changed or replaced by another program after this program read it; the changes "
                             "were not written, so that neither program's rows are lost",
                         TableFileFacts(TDbFault::Changed, File));
}

void TTableStore::Flush() {
  if (Format == nullptr || !Dirty()) return;
  TTableLock lock(File, TLockMode::Exclusive);
  CheckUnchangedOnDisk();
  if (NeedsWholeSave || !Format->WritesRecords() || !WriteRecords()) {
    SaveWhole();
    MarkSaved();
  }
}

void TTableStore::SaveWhole() {
  // The rows are written as they are held, packed: a whole save holds no second copy of the table.
  Format->SavePacked(File, Layout(), Rows.Packed());
}

bool TTableStore::FlushRecords() {
  if (Format == nullptr || !Dirty()) return true;
  if (NeedsWholeSave || !Format->WritesRecords()) return false;
  TTableLock lock(File, TLockMode::Exclusive);
  CheckUnchangedOnDisk();
  return WriteRecords();
}

bool TTableStore::WriteRecords() {
  // File positions of the saved rows are their ranks among live rows (no delete since the save).
  std::vector<std::pair<std::size_t, std::size_t>> ids;   // file position, row id
  std::size_t rank = 0;
  auto it = Updated.begin();
  for (std::size_t id = 0; id < SavedBoundary && it != Updated.end(); ++id) {
    if (!Rows.Live(id)) continue;
    if (id == *it) {
      ids.emplace_back(rank, id);
      ++it;
    }
    ++rank;
  }
  std::size_t pos = SavedCount;
  for (std::size_t id = SavedBoundary; id < Rows.size(); ++id)
    if (Rows.Live(id)) ids.emplace_back(pos++, id);
  std::vector<TRecord> records(ids.size());
  std::vector<TRecordChange> changes;
  changes.reserve(ids.size());
  for (std::size_t k = 0; k < ids.size(); ++k) {
    Rows.Get(ids[k].second, records[k]);
    changes.push_back({ids[k].first, &records[k]});
  }
  if (!Format->SaveChanges(File, Layout(), SavedCount, changes)) return false;
  MarkSaved();
  return true;
}

void TTableStore::MarkSaved() {
  SavedBoundary = Rows.size();
  SavedCount = Rows.LiveCount();
  Updated.clear();
  NeedsWholeSave = false;
  if (Format != nullptr) {
    // Under the lock the write was made in: whoever loaded the table before tells it changed, whatever
    // its file system's clock left of the file's times.
    TTableLock::CountWrite(File);
    Identity = TFileIdentity::Of(File);
  }
}

namespace {

bool AsNumber(const TValue& v, double& out) {
  if (const auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
  if (const auto* i = std::get_if<int64_t>(&v)) return out = static_cast<double>(*i), true;
  if (const auto* d = std::get_if<double>(&v)) return out = *d, true;
  if (const auto* c = std::get_if<TBcd>(&v)) return out = c->ToDouble(), true;
  return false;
}

bool ParseNumber(std::string_view text, double& out) {
  std::string t(text);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  std::size_t start = t.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  t = t.substr(start);
  for (char& c : t)
    if (c == ',' || c == sys::DecimalSeparator()) c = '.';
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  return end != t.c_str() && *end == '\0' && std::isfinite(out);
}

bool ParseDate(std::string_view text, TDate& out) {
  // d.m.yyyy (the program's form) or yyyy-mm-dd.
  int a = 0, b = 0, c = 0;
  char s1 = 0, s2 = 0;
  std::string t(text);
  if (std::sscanf(t.c_str(), "%d%c%d%c%d", &a, &s1, &b, &s2, &c) != 5) return false;
  if (s1 == '.' && s2 == '.') out = {c, b, a};
  else if (s1 == '-' && s2 == '-') out = {a, b, c};
  else return false;
  return out.Month >= 1 && out.Month <= 12 && out.Day >= 1 && out.Day <= 31;
}

}  // namespace

int TTextOrder::Compare(std::string_view a, std::string_view b) const {
  switch (Kind) {
    case TKind::Czech: return sys::CompareCzech(a, b);
    case TKind::CodePage: return sys::CompareInCodePage(a, b, CodePage);
    case TKind::NoCase: break;
  }
  const int c = sys::CompareText(a, b);
  if (c != 0) return c < 0 ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int CompareValues(const TValue& a, const TValue& b, const TTextOrder& order) {
  // Two integers (IDs and links, the most compared values) are compared at once.
  if (const auto* ia = std::get_if<int64_t>(&a))
    if (const auto* ib = std::get_if<int64_t>(&b)) return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
  const bool an = IsNull(a), bn = IsNull(b);
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  double x = 0, y = 0;
  if (AsNumber(a, x) && AsNumber(b, y)) {
    // Integers compare exactly (doubles lose precision beyond 2^53).
    const auto* ia = std::get_if<int64_t>(&a);
    const auto* ib = std::get_if<int64_t>(&b);
    if (ia != nullptr && ib != nullptr) return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
    const auto* ca = std::get_if<TBcd>(&a);
    const auto* cb = std::get_if<TBcd>(&b);
    if (ca != nullptr && cb != nullptr) return *ca < *cb ? -1 : (*cb < *ca ? 1 : 0);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  const auto* sa = std::get_if<std::string>(&a);
  const auto* sb = std::get_if<std::string>(&b);
  if (sa != nullptr && sb != nullptr) return order.Compare(*sa, *sb);
  if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
  // Both hold the same kind: one visit of a (a visit of the pair would compile every pair of kinds).
  auto cmp = [&b](const auto& l) -> int {
    using L = std::decay_t<decltype(l)>;
    if constexpr (!std::is_same_v<L, std::monostate>) {
      const L& r = *std::get_if<L>(&b);
      return l < r ? -1 : (r < l ? 1 : 0);
    } else {
      return 0;
    }
  };
  return std::visit(cmp, a);
}

std::string TypeName(TFieldType type) {
  switch (type) {
    case TFieldType::Alpha: return "Alpha";
    case TFieldType::Date: return "Date";
    case TFieldType::Short: return "Short";
    case TFieldType::Long: return "Long";
    case TFieldType::Money: return "Money";
    case TFieldType::Number: return "Number";
    case TFieldType::Logical: return "Logical";
    case TFieldType::Memo: return "Memo";
    case TFieldType::Blob: return "Blob";
    case TFieldType::FmtMemo: return "FmtMemo";
    case TFieldType::Ole: return "Ole";
    case TFieldType::Graphic: return "Graphic";
    case TFieldType::Time: return "Time";
    case TFieldType::Timestamp: return "Timestamp";
    case TFieldType::AutoInc: return "AutoInc";
    case TFieldType::Bcd: return "Bcd";
    case TFieldType::Bytes: return "Bytes";
  }
  return "?";
}

TValue CoerceValue(const TValue& value, const TFieldDef& def, const std::string& where) {
  return CoerceValue(value, def, [&where] { return where; });
}

TValue CoerceValue(const TValue& value, const TFieldDef& def, const std::function<std::string()>& where) {
  if (IsNull(value)) return value;
  auto refuse = [&]() -> TValue {
    throw EDatabaseError(where() + ": field \"" + def.Name + "\" (" + TypeName(def.Type) + ") cannot take this value");
  };
  double num = 0;
  const auto* text = std::get_if<std::string>(&value);
  switch (def.Type) {
    case TFieldType::Alpha:
    case TFieldType::Memo: {
      std::string s;
      if (text != nullptr) {
        // Letters written with their marks apart count as the letters they are stored as.
        s = sys::ComposeLetters(*text);
      } else if (const auto* i = std::get_if<int64_t>(&value)) {
        s = std::to_string(*i);
      } else if (const auto* d = std::get_if<double>(&value)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        s = buf;
      } else {
        return refuse();
      }
      if (def.Type == TFieldType::Alpha && def.Size > 0 && sys::Utf8Length(s) > static_cast<std::size_t>(def.Size))
        s = sys::Utf8Copy(s, 0, static_cast<std::size_t>(def.Size));
      return TValue{std::move(s)};
    }
    case TFieldType::Short:
    case TFieldType::Long:
    case TFieldType::AutoInc: {
      if (text != nullptr) {
        if (!ParseNumber(*text, num)) return refuse();
      } else if (!AsNumber(value, num)) {
        return refuse();
      }
      const double r = std::round(num);
      const double lo = def.Type == TFieldType::Short ? -32768.0 : -2147483648.0;
      const double hi = def.Type == TFieldType::Short ? 32767.0 : 2147483647.0;
      if (r < lo || r > hi)
        throw EDatabaseError(where() + ": value " + std::to_string(num) + " is out of range for field \"" + def.Name + "\"");
      return TValue{static_cast<int64_t>(r)};
    }
    case TFieldType::Number:
    case TFieldType::Money:
    case TFieldType::Bcd:
      if (def.Type == TFieldType::Bcd && std::holds_alternative<TBcd>(value)) return value;
      if (text != nullptr) {
        if (!ParseNumber(*text, num)) return refuse();
      } else if (!AsNumber(value, num)) {
        return refuse();
      }
      return TValue{num};
    case TFieldType::Logical:
      if (const auto* b = std::get_if<bool>(&value)) return TValue{*b};
      if (text != nullptr) {
        std::string u = sys::UpperAscii(*text);
        if (u == "TRUE" || u == "T" || u == "ANO" || u == "1") return TValue{true};
        if (u == "FALSE" || u == "F" || u == "NE" || u == "0") return TValue{false};
        return refuse();
      }
      if (AsNumber(value, num)) return TValue{num != 0};
      return refuse();
    case TFieldType::Date: {
      if (std::holds_alternative<TDate>(value)) return value;
      if (const auto* ts = std::get_if<TTimestamp>(&value)) return TValue{ts->Date};
      TDate d;
      if (text != nullptr && ParseDate(*text, d)) return TValue{d};
      return refuse();
    }
    case TFieldType::Time:
      if (std::holds_alternative<TTime>(value)) return value;
      return refuse();
    case TFieldType::Timestamp:
      if (std::holds_alternative<TTimestamp>(value)) return value;
      if (const auto* d = std::get_if<TDate>(&value)) return TValue{TTimestamp{*d, {}}};
      return refuse();
    case TFieldType::Blob:
    case TFieldType::FmtMemo:
    case TFieldType::Ole:
    case TFieldType::Graphic:
    case TFieldType::Bytes:
      if (std::holds_alternative<TBytes>(value)) return value;
      if (text != nullptr) return TValue{TBytes{*text}};
      return refuse();
  }
  return refuse();
}

namespace {

// Two integers or two floats compared as CompareValues compares them; false for other pairs.
bool CompareSameNumbers(const TValue& a, const TValue& b, int& result) {
  if (a.index() != b.index()) return false;
  if (const auto* ia = std::get_if<int64_t>(&a)) {
    const int64_t y = *std::get_if<int64_t>(&b);
    result = *ia < y ? -1 : (*ia > y ? 1 : 0);
    return true;
  }
  if (const auto* da = std::get_if<double>(&a)) {
    const double y = *std::get_if<double>(&b);
    result = *da < y ? -1 : (*da > y ? 1 : 0);
    return true;
  }
  return false;
}

}  // namespace

int CompareValues(const TValueView& a, const TValueView& b, const TTextOrder& order) {
  if (a.IsText() && b.IsText()) return order.Compare(a.Bytes, b.Bytes);
  if (int c = 0; a.Bytes.empty() && b.Bytes.empty() && CompareSameNumbers(a.Small, b.Small, c)) return c;
  return CompareValues(a.ToValue(), b.ToValue(), order);
}

int CompareValues(const TValueView& a, const TValue& b, const TTextOrder& order) {
  if (a.IsText())
    if (const auto* s = std::get_if<std::string>(&b)) return order.Compare(a.Bytes, *s);
  if (int c = 0; CompareSameNumbers(a.Small, b, c)) return c;
  return CompareValues(a.ToValue(), b, order);
}

int FindFieldIndex(const std::vector<TFieldDef>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (sys::SameText(fields[i].Name, name)) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> SplitNames(std::string_view list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    std::string piece(list.substr(start, end - start));
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    std::size_t b = piece.find_first_not_of(' ');
    if (b != std::string::npos) out.push_back(piece.substr(b));
    start = end + 1;
  }
  return out;
}

}  // namespace dozizi::db
