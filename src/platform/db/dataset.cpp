// dataset.cpp — cursors over in-memory stores: views, navigation, editing, key search and events.
#include "platform/db/dataset.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <unordered_map>

#include "platform/db/db_private.h"
#include "platform/db/dberror.h"
#include "platform/db/faults.h"
#include "platform/sys/compose.h"
#include "platform/sys/text.h"

namespace dozizi::db {

namespace {
const TValue kNull{};

// Counts the changes of any dataset's cursor, state, buffer, view or link. A view found unchanged at
// the current count is unchanged still: nothing it depends on has moved since. Each dataset keeps the
// count of its own last change too (FMoved), so that a detail finds its master chain unmoved without
// asking it again when only other datasets moved.
std::atomic<uint64_t> gChanges{1};
uint64_t NoteChange() { return gChanges.fetch_add(1, std::memory_order_relaxed) + 1; }
uint64_t Changes() { return gChanges.load(std::memory_order_relaxed); }

// Notes a change of a dataset (its FMoved) when a changing operation starts and when it ends (also by
// an exception).
struct TChanging {
  explicit TChanging(uint64_t& moved) : FMoved(moved) { FMoved = NoteChange(); }
  ~TChanging() { FMoved = NoteChange(); }
  TChanging(const TChanging&) = delete;
  TChanging& operator=(const TChanging&) = delete;
  uint64_t& FMoved;
};

// Each build of any dataset's fields gets a number of its own (FFieldsSerial): a dataset made where
// another was, or its fields built again, never has the number of what stood there before.
std::atomic<uint64_t> gFieldBuilds{0};

// Fields found by name, by dataset and build of its fields, in a few slots chosen by the name: the row
// writers ask the same datasets for the same few names over and over. A name found is found again by
// its bytes (compared exactly; other spellings have slots of their own).
struct TFieldLookup {
  const TDataSet* DataSet = nullptr;
  uint64_t Serial = 0;
  TField* Field = nullptr;
  uint8_t Length = 0;
  char Name[31];
};
constexpr std::size_t kFieldLookups = 512;
thread_local std::array<TFieldLookup, kFieldLookups> tFieldLookups;

TFieldLookup& FieldLookupSlot(const TDataSet* ds, std::string_view name) {
  uint64_t h = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(ds)) * 0x9E3779B97F4A7C15ull;
  for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
  return tFieldLookups[(h >> 32) % kFieldLookups];
}

// The same value to the last bit (a double by its bits: 0 and -0 are stored apart).
bool SameStoredValue(const TValue& a, const TValue& b) {
  const auto* x = std::get_if<double>(&a);
  const auto* y = std::get_if<double>(&b);
  if (x != nullptr && y != nullptr) return std::memcmp(x, y, sizeof(double)) == 0;
  return a == b;
}

// A value that the field holds as it is, so that CoerceValue would give the same value back: NULL, a
// whole number within an integer field's range, a number for a number field, a text that a text field
// holds uncut (the row writers set most fields so, field by field). Inlined: it is asked for each value
// a row writer sets.
[[gnu::always_inline]] inline bool HoldsAsItIs(int64_t i, const TFieldDef& def) {
  switch (def.Type) {
    case TFieldType::Short: return i >= -32768 && i <= 32767;
    case TFieldType::Long:
    case TFieldType::AutoInc: return i >= -2147483648LL && i <= 2147483647LL;
    default: return false;
  }
}

// A text of `bytes` bytes: one of no more bytes than the field's size has no more characters either.
[[gnu::always_inline]] inline bool HoldsTextAsItIs(std::size_t bytes, const TFieldDef& def) {
  return def.Type == TFieldType::Memo ||
         (def.Type == TFieldType::Alpha && (def.Size <= 0 || bytes <= static_cast<std::size_t>(def.Size)));
}

[[gnu::always_inline]] inline bool HoldsAsItIs(const TValue& value, const TFieldDef& def) {
  if (IsNull(value)) return true;
  if (const auto* i = std::get_if<int64_t>(&value)) return HoldsAsItIs(*i, def);
  if (std::holds_alternative<double>(value)) return def.Type == TFieldType::Number || def.Type == TFieldType::Money;
  if (const auto* text = std::get_if<std::string>(&value)) return HoldsTextAsItIs(text->size(), def);
  return false;
}

bool SameValues(const std::vector<TValue>& a, const std::vector<TValue>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (CompareValues(a[i], b[i]) != 0 || a[i].index() != b[i].index()) return false;
  return true;
}

std::string FormatFloat(double d) {
  // What "%.15g" prints, without the cost of printf.
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == '.') c = sys::DecimalSeparator();
  return s;
}

// A value as TField::AsString writes it.
std::string ValueText(const TValue& v) {
  struct {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return FormatFloat(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const TDate& d) const {
      return std::to_string(d.Day) + "." + std::to_string(d.Month) + "." + std::to_string(d.Year);
    }
    std::string operator()(const TTime& t) const {
      char buf[32];
      const int s = t.Milliseconds / 1000;
      std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
      return buf;
    }
    std::string operator()(const TTimestamp& ts) const { return (*this)(ts.Date) + " " + (*this)(ts.Time); }
    std::string operator()(const TBytes& b) const { return b.Data; }
    std::string operator()(const TBcd& b) const {
      std::string s = b.Text;
      for (char& c : s)
        if (c == '.') c = sys::DecimalSeparator();
      return s;
    }
  } visitor;
  return std::visit(visitor, v);
}
// The integers of `field` by row id (TTableStore::IntKeys), or nullptr while they are not taken or
// some live row holds another value there. They are taken at the kAsksBeforeTaking-th question at one
// generation of the store: a store changed between the views' searches (a table being filled) never
// pays for reading every row.
const TPackedInts* IntColumn(const TTableStore& store, int field) {
  constexpr int kAsksBeforeTaking = 64;
  TTableStore::TIntColumn& c = store.IntKeys;
  if (c.Field != field || c.Generation != store.Generation) {
    c.Values.clear();
    c.Field = field;
    c.Generation = store.Generation;
    c.Asks = 0;
    c.Taken = false;
  }
  if (!c.Taken) {
    if (++c.Asks < kAsksBeforeTaking) return nullptr;
    c.Taken = true;
    const TStoreRows& rows = store.Rows;
    c.Values.Build(rows.size(), [&](std::size_t id, int32_t& out) {
      out = 0;
      if (!rows.Live(id)) return true;
      const TValueView v = rows.View(id, static_cast<std::size_t>(field));
      const auto* i = std::get_if<int64_t>(&v.Small);
      if (i == nullptr || *i < INT32_MIN || *i > INT32_MAX) return false;
      out = static_cast<int32_t>(*i);
      return true;
    });
  }
  return c.Values.empty() ? nullptr : &c.Values;
}

}  // namespace

void NoteViewChange() { NoteChange(); }

// The first view position of each text of one field, for LocateText. It is built only once a few
// look-ups have found the rows unchanged: a table that changes between look-ups is walked, as building
// the index would cost more than the walk it saves.
struct TDataSet::TTextLookup {
  static constexpr int kWalksBeforeIndex = 3;
  int Field = -1;
  bool IgnoreCase = false;
  // The state of the view that the index or the walk count belongs to.
  char Separator = 0;                  // the decimal separator numbers were written with
  const TTableStore* Store = nullptr;
  uint64_t Generation = 0;
  uint64_t ViewSerial = 0;
  int Walks = 0;                       // look-ups walked in that state
  bool Built = false;
  std::unordered_map<std::string, std::size_t> First;
};

// The key values of the view's rows in view order, for the key searches of a table whose rows lie
// mostly on disk: a search halves over these copies and reads only the row it finds, where it read a
// row at a scattered place of the file at every halving step. They are taken (every row read once, in
// file order) only once enough searches found the view unchanged to pay for that read; any change of
// the rows or of the view drops them, but edits that leave the rows' places in every order (and the
// values in those fields) as they were.
struct TDataSet::TKeyLookup {
  static constexpr std::size_t kShortestView = 512;   // shorter views are searched over their rows
  // The state of the view that the copies or the search count belong to.
  const TTableStore* Store = nullptr;
  uint64_t Generation = 0;    // the store's OrderGeneration
  uint64_t ViewSerial = 0;
  std::size_t Searches = 0;   // searches over the rows in that state
  bool Built = false;
  TRecordList Keys;           // record n: the index fields of the view's row n
};

// ---- TField ----------------------------------------------------------------------------------

const TValue& TField::Value() const {
  const TDataSet& ds = *FDataSet;
  ds.CheckActive();
  if (ds.FState == TDataSetState::Edit || ds.FState == TDataSetState::Insert) return ds.FBuffer[FIndex];
  const TRecord* row = ds.CurrentRow();
  return row != nullptr ? (*row)[FIndex] : kNull;
}

std::string TField::AsString() const { return ValueText(Value()); }

int64_t TField::AsInteger() const {
  const TValue& v = Value();
  if (db::IsNull(v)) return 0;
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return std::llround(*d);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* c = std::get_if<TBcd>(&v)) return std::llround(c->ToDouble());
  TValue n = CoerceValue(v, TFieldDef{FDef.Name, TFieldType::Number}, [this] { return FDataSet->DisplayName(); });
  return std::llround(std::get<double>(n));
}

double TField::AsFloat() const {
  const TValue& v = Value();
  if (db::IsNull(v)) return 0;
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* c = std::get_if<TBcd>(&v)) return c->ToDouble();
  const TFieldDef as{FDef.Name, TFieldType::Number};
  return std::get<double>(CoerceValue(v, as, [this] { return FDataSet->DisplayName(); }));
}

bool TField::AsBoolean() const {
  const TValue& v = Value();
  if (db::IsNull(v)) return false;
  const TFieldDef as{FDef.Name, TFieldType::Logical};
  return std::get<bool>(CoerceValue(v, as, [this] { return FDataSet->DisplayName(); }));
}

TDate TField::AsDate() const {
  const TValue& v = Value();
  if (db::IsNull(v)) return {};
  const TFieldDef as{FDef.Name, TFieldType::Date};
  return std::get<TDate>(CoerceValue(v, as, [this] { return FDataSet->DisplayName(); }));
}

namespace {

// Writes `v` over a slot that holds NULL or a value of v's kind; true when the slot's value changed
// (a real number: its bits).
template <class T>
[[gnu::always_inline]] inline bool SetInPlace(TValue& slot, const T& v) {
  if (T* s = std::get_if<T>(&slot)) {
    if constexpr (std::is_same_v<T, double>) {
      if (std::memcmp(s, &v, sizeof(double)) == 0) return false;
    } else {
      if (*s == v) return false;
    }
    *s = v;
    return true;
  }
  slot.template emplace<T>(v);
  return true;
}

// Writes `value` into `slot` as a field of `def` holds it; true when the slot's value changed. A number
// or text that the field holds as it is, set over NULL or a value of its own kind (the row writers set
// most fields so), goes in place: no copy of it is made and a text reuses the room of the one it
// replaces.
template <class Name>
bool StoreFieldValue(TValue& slot, const TValue& value, const TFieldDef& def, Name name) {
  if (!HoldsAsItIs(value, def)) {
    TValue stored = CoerceValue(value, def, name);
    const bool changed = !SameStoredValue(slot, stored);
    slot = std::move(stored);
    return changed;
  }
  if (slot.index() == value.index() || IsNull(slot)) {
    if (const auto* i = std::get_if<int64_t>(&value)) return SetInPlace(slot, *i);
    if (const auto* x = std::get_if<double>(&value)) return SetInPlace(slot, *x);
    if (const auto* text = std::get_if<std::string>(&value)) return SetInPlace(slot, *text);
  }
  const bool changed = !SameStoredValue(slot, value);
  slot = value;
  return changed;
}

}  // namespace

void TField::SetValue(const TValue& value) { FDataSet->SetFieldValue(FIndex, value); }

void TField::SetAsInteger(int64_t value) { FDataSet->SetFieldInteger(FIndex, value); }

void TField::SetAsFittingText(std::string_view text) {
  // A letter written with its mark apart is the one letter the table stores, and counts as one.
  std::string slozene;
  text = sys::ComposedLetters(text, slozene);
  // No more bytes than the width is no more characters either: the characters are counted only then.
  const auto width = static_cast<std::size_t>(FDef.Size);
  if (FDef.Type == TFieldType::Alpha && FDef.Size > 0 && text.size() > width && sys::Utf8Length(text) > width) {
    SetAsString(FDataSet->FittingText(FIndex, text));
    return;
  }
  if (FDef.Type == TFieldType::Short || FDef.Type == TFieldType::Long || FDef.Type == TFieldType::AutoInc) {
    SetAsString(FDataSet->WholeNumberText(FIndex, text));
    return;
  }
  SetAsString(text);
}

void TField::SetAsString(std::string_view text) {
  // An empty text is NULL, as the formats store it.
  if (text.empty()) SetValue(TValue{});
  else FDataSet->SetFieldText(FIndex, text);
}

// ---- TDataSet: fields and state -----------------------------------------------------------------

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
  const TChanging changing(FMoved);
  if (FMaster != nullptr) {
    auto& d = FMaster->FDetails;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
  }
  for (TDataSet* detail : FDetails) {
    detail->FMaster = nullptr;
    detail->FViewValid = false;
  }
}

void TDataSet::ThrowClosed() const { throw EDatabaseError(DisplayName() + ": the dataset is closed"); }

void TDataSet::CheckWritable() const {
  CheckActive();
  if (ReadOnly()) throw EDatabaseError(DisplayName() + ": the dataset is read-only", ErrorFacts(TDbFault::ReadOnly));
}

std::string TDataSet::Where() const { return DisplayName(); }

TDbErrorFacts TDataSet::ErrorFacts(TDbFault fault, std::string field, const TTableStore* store) const {
  TDbErrorFacts f;
  f.Fault = fault;
  f.Field = std::move(field);
  if (store == nullptr) store = FStore.get();
  if (store != nullptr && !store->File.empty()) {
    f.File = store->File;
    f.Table = store->File.filename().string();
  } else {
    f.Table = DisplayName();
  }
  return f;
}

void TDataSet::Fire(const TDataSetEvent& event) {
  if (!event) return;
  Moved();   // the handler sees this dataset as it is now
  TDataSetEvent copy = event;   // invariant 3
  copy(*this);
}

TField& TDataSet::Fields(int index) const {
  CheckActive();
  if (index < 0 || index >= FieldCount())
    throw EDatabaseError(DisplayName() + ": field index " + std::to_string(index) + " out of range");
  return *FFields[static_cast<std::size_t>(index)];
}

TField* TDataSet::FindField(std::string_view name) const {
  CheckActive();
  TFieldLookup* slot = nullptr;
  if (name.size() <= sizeof(TFieldLookup::Name)) {
    slot = &FieldLookupSlot(this, name);
    if (slot->DataSet == this && slot->Serial == FFieldsSerial && slot->Length == name.size() &&
        std::memcmp(slot->Name, name.data(), name.size()) == 0)
      return slot->Field;
  }
  // Keys are upper-cased: an ASCII name is matched by folding, any other one upper-cased first.
  auto it = sys::IsAscii(name) ? FFieldsByName.find(name) : FFieldsByName.find(std::string_view(sys::Upper(name)));
  TField* field = it == FFieldsByName.end() ? nullptr : FFields[static_cast<std::size_t>(it->second)].get();
  if (slot != nullptr) {
    slot->DataSet = this;
    slot->Serial = FFieldsSerial;
    slot->Field = field;
    slot->Length = static_cast<uint8_t>(name.size());
    std::memcpy(slot->Name, name.data(), name.size());
  }
  return field;
}

TField& TDataSet::FieldByName(std::string_view name) const {
  TField* f = FindField(name);
  if (f == nullptr) throw EDatabaseError(DisplayName() + ": field \"" + std::string(name) + "\" not found",
                         ErrorFacts(TDbFault::MissingField, std::string(name)));
  return *f;
}

std::vector<TFieldDef> TDataSet::FieldDefList() const {
  CheckActive();
  return FStore->Fields;
}

int TDataSet::KeyFieldCount() const {
  CheckActive();
  return FStore->KeyFieldCount;
}

sys::TCodePage TDataSet::TextCodePage() const {
  CheckActive();
  return FStore->CodePage;
}

void TDataSet::AttachStore(std::shared_ptr<TTableStore> store, bool readOnly) {
  const TChanging changing(FMoved);
  // Resolve the index before anything changes, so that a bad index leaves the dataset closed.
  std::vector<int> index;
  for (const std::string& name : SplitNames(FIndexFieldNames)) {
    int i = FindFieldIndex(store->Fields, name);
    if (i < 0)
      throw EDatabaseError(DisplayName() + ": index field \"" + name + "\" not found",
                           ErrorFacts(TDbFault::MissingIndex, name, store.get()));
    index.push_back(i);
  }
  for (const std::string& name : RequiredFields)
    if (FindFieldIndex(store->Fields, name) < 0)
      throw EDatabaseError(DisplayName() + ": field \"" + name + "\" not found",
                           ErrorFacts(TDbFault::MissingField, name, store.get()));
  // A field of the same name (the last one, should there be two) is kept with its handlers.
  std::unordered_map<std::string, std::size_t, sys::AsciiCaseHash, sys::AsciiCaseEqual> oldByName;
  for (std::size_t i = 0; i < FFields.size(); ++i) oldByName[sys::Upper(FFields[i]->FieldName())] = i;
  std::vector<std::unique_ptr<TField>> fields;
  for (std::size_t i = 0; i < store->Fields.size(); ++i) {
    const TFieldDef& def = store->Fields[i];
    std::unique_ptr<TField> field;
    if (auto it = oldByName.find(std::string_view(sys::Upper(def.Name))); it != oldByName.end())
      field = std::move(FFields[it->second]);
    if (field) {
      field->FIndex = static_cast<int>(i);
      field->FDef = def;
    } else {
      field = std::make_unique<TField>(*this, static_cast<int>(i), def);
    }
    fields.push_back(std::move(field));
  }
  FFields = std::move(fields);
  FFieldsSerial = gFieldBuilds.fetch_add(1, std::memory_order_relaxed) + 1;
  FFieldsByName.clear();
  for (const auto& f : FFields) FFieldsByName.try_emplace(sys::Upper(f->FieldName()), f->Index());
  FStore = std::move(store);
  FRowCopyStore = nullptr;   // a new store may stand where an old one stood
  FPostedStore = nullptr;
  FIndexFieldsOverride = std::move(index);
  FReadOnly = readOnly;
  FState = TDataSetState::Browse;
  FModified = false;
  FRange.reset();
  FViewValid = false;
  FPos = 0;
}

void TDataSet::ReleaseReadBack() {
  if (FStore) FStore->Rows.ReleaseReadBack();
}

void TDataSet::DetachStore() {
  const TChanging changing(FMoved);
  FStore.reset();
  FRowCopyStore = nullptr;
  FPostedStore = nullptr;
  FState = TDataSetState::Inactive;
  FBuffer.clear();
  FView.clear();
  FViewValid = false;
  FRange.reset();
  FModified = false;
  FKeyLookup.reset();
}

void TDataSet::CheckBrowseMode() {
  const TChanging changing(FMoved);
  CheckActive();
  if (FState == TDataSetState::Edit || FState == TDataSetState::Insert) {
    if (FModified) Post();
    else Cancel();
  }
}

// ---- views ----------------------------------------------------------------------------------------

const std::vector<int>& TDataSet::IndexFields() const {
  if (!FIndexFieldsOverride.empty()) return FIndexFieldsOverride;
  if (FKeyIndex.size() != static_cast<std::size_t>(FStore->KeyFieldCount)) {
    FKeyIndex.clear();
    for (int i = 0; i < FStore->KeyFieldCount; ++i) FKeyIndex.push_back(i);
  }
  return FKeyIndex;
}

const std::vector<int>& TDataSet::MasterFieldIndexes() const {
  if (FMasterFieldsSerial != FMaster->FFieldsSerial || FMasterFieldIndexes.size() != FMasterFields.size()) {
    std::vector<int> idx;
    for (const std::string& name : FMasterFields) idx.push_back(FMaster->FieldByName(name).Index());
    FMasterFieldIndexes = std::move(idx);
    FMasterFieldsSerial = FMaster->FFieldsSerial;
  }
  return FMasterFieldIndexes;
}

const TRecord* TDataSet::MasterRecord() const {
  if (FMaster == nullptr || !FMaster->Active()) return nullptr;
  if (FMaster->State() == TDataSetState::Edit || FMaster->State() == TDataSetState::Insert) return &FMaster->FBuffer;
  return FMaster->CurrentRow();
}

// Whether the master's values differ from those the view was built for (FViewMaster).
bool TDataSet::MasterMoved() const {
  const TRecord* row = MasterRecord();
  if (row == nullptr) return FViewMaster.has_value();
  if (!FViewMaster) return true;
  if (row == &FMaster->FRowCopy && SameMasterRow()) return false;
  const std::vector<int>& idx = MasterFieldIndexes();
  if (idx.size() != FViewMaster->size()) return true;
  for (std::size_t k = 0; k < idx.size(); ++k) {
    const TValue& v = (*row)[static_cast<std::size_t>(idx[k])];
    const TValue& w = (*FViewMaster)[k];
    if (CompareValues(v, w) != 0 || v.index() != w.index()) return true;
  }
  return false;
}

TDataSet::TMasterRowMark TDataSet::MasterRowMark() const {
  const TDataSet& m = *FMaster;
  return {m.FRowCopyStore, m.FRowCopyId, m.FRowCopyGeneration, m.FViewSerial, m.FFieldsSerial};
}

bool TDataSet::SameMasterRow() const {
  return FViewMasterRow.Store != nullptr && MasterRowMark() == FViewMasterRow;
}

void TDataSet::TakeMasterValues() const {
  FViewMasterRow = {};
  const TRecord* row = MasterRecord();
  if (row == nullptr) {
    FViewMaster.reset();
    return;
  }
  const std::vector<int>& fields = MasterFieldIndexes();
  if (!FViewMaster) FViewMaster.emplace();
  std::vector<TValue>& values = *FViewMaster;
  values.resize(fields.size());
  for (std::size_t k = 0; k < fields.size(); ++k) values[k] = (*row)[static_cast<std::size_t>(fields[k])];
  if (row == &FMaster->FRowCopy) FViewMasterRow = MasterRowMark();
}

bool TDataSet::PassesFilter(std::size_t id) const {
  const std::vector<int>& idx = IndexFields();
  if (FMaster != nullptr) {
    if (!FViewMaster) return false;
    const std::size_t m = std::min(FViewMaster->size(), idx.size());
    for (std::size_t k = 0; k < m; ++k)
      if (CompareValues(FStore->Rows.View(id, static_cast<std::size_t>(idx[k])), (*FViewMaster)[k], FStore->TextOrder) != 0)
        return false;
  }
  if (FRange) {
    if (CompareKey(id, FRange->Start) < 0) return false;
    if (CompareKey(id, FRange->End) > 0) return false;
  }
  return true;
}

int TDataSet::CompareKey(std::size_t id, const std::vector<TValue>& values) const {
  return CompareKeyBy(IndexFields(), nullptr, id, values);
}

int TDataSet::CompareKeyBy(const std::vector<int>& idx, const TPackedInts* lead, std::size_t id,
                           const std::vector<TValue>& values) const {
  const std::size_t n = std::min(values.size(), idx.size());
  std::size_t k = 0;
  if (lead != nullptr && n > 0) {
    // Two integers compare as CompareValues compares them.
    if (const auto* v = std::get_if<int64_t>(&values[0])) {
      const int64_t a = (*lead)[id];
      if (a != *v) return a < *v ? -1 : 1;
      k = 1;
    }
  }
  for (; k < n; ++k) {
    int c = CompareValues(FStore->Rows.View(id, static_cast<std::size_t>(idx[k])), values[k], FStore->TextOrder);
    if (c != 0) return c;
  }
  return 0;
}

int TDataSet::CompareRows(std::size_t a, std::size_t b) const {
  return FStore->CompareIds(IndexFields(), a, b);
}

namespace {

// Key values cut to the index fields `idx` of `fields` (CutKey) into `out`, which keeps its room.
void CutKeyInto(const TDataSet& ds, const std::vector<int>& idx, const std::vector<TFieldDef>& fields,
                const std::vector<TValue>& values, std::vector<TValue>& out) {
  if (values.size() > idx.size())
    throw EDatabaseError(ds.DisplayName() + ": " + std::to_string(values.size()) + " key values for an index of " +
                         std::to_string(idx.size()) + " fields");
  out.clear();
  out.reserve(values.size());
  for (std::size_t k = 0; k < values.size(); ++k) {
    const TFieldDef& def = fields[static_cast<std::size_t>(idx[k])];
    // A key value the field holds as it is (a range on IDs mostly) is taken without coercing it.
    if (HoldsAsItIs(values[k], def)) out.push_back(values[k]);
    else out.push_back(CoerceValue(values[k], def, [&ds] { return ds.DisplayName(); }));
  }
}

}  // namespace

std::vector<TValue> TDataSet::CutKey(const std::vector<TValue>& values) const {
  std::vector<TValue> out;
  CutKeyInto(*this, IndexFields(), FStore->Fields, values, out);
  return out;
}

void TDataSet::RebuildView(std::optional<std::size_t> keepRow) const {
  Moved();
  ++FViewSerial;
  TakeMasterValues();
  FView.clear();
  const auto& rows = FStore->Rows;
  const std::vector<int>& idx = IndexFields();
  if (idx.empty()) {
    for (std::size_t id = 0; id < rows.size(); ++id)
      if (rows.Live(id) && PassesFilter(id)) FView.push_back(static_cast<uint32_t>(id));
  } else if (FMaster == nullptr || FViewMaster) {
    // The master link and the range both bound leading index fields: the rows they let through are
    // one stretch of the sorted order.
    const TIdOrder sorted = FStore->SortedIds(idx);
    auto lo = sorted.begin(), hi = sorted.end();
    // A bound whose first value is an integer may be compared over the store's copy of that field.
    const std::vector<TValue>* bound = FMaster != nullptr ? &*FViewMaster : FRange ? &FRange->Start : nullptr;
    const TPackedInts* lead = bound != nullptr && !bound->empty() && std::holds_alternative<int64_t>(bound->front())
                              ? IntColumn(*FStore, idx.front())
                              : nullptr;
    auto compare = [this, &idx, lead](std::size_t id, const std::vector<TValue>& key) {
      return CompareKeyBy(idx, lead, id, key);
    };
    auto below = [&](std::size_t id, const std::vector<TValue>& key) { return compare(id, key) < 0; };
    auto above = [&](const std::vector<TValue>& key, std::size_t id) { return compare(id, key) > 0; };
    // Rows are mostly added at the end of the order, and a new parent's rows (a range or a link on
    // its new ID) lie past the last row: the last row is tried before the halving.
    using TIt = TIdOrder::const_iterator;
    // The first row from `from` on for which `vor` no longer holds (it holds for a leading stretch and
    // for the row before `from`, not for the last row): sought in steps doubling forwards, then by
    // halving the last step.
    auto gallop = [](TIt from, TIt last, const auto& vor) {
      std::ptrdiff_t step = 1;
      while (last - from > step && vor(*(from + step - 1))) {
        from += step;
        step *= 2;
      }
      return std::partition_point(from, std::min(last, from + step), vor);
    };
    // A stretch read after the one before it begins where that one ended: the place `hint` is tried
    // next, and from a row below the key the bound is sought in steps doubling forwards, so that the
    // rows of the next master row are found in a few comparisons instead of halving the whole table.
    auto lowerBound = [&](TIt first, TIt last, const std::vector<TValue>& key, TIt hint) {
      if (first == last) return last;
      if (compare(*(last - 1), key) < 0) return last;
      if (hint < first || hint >= last) return std::lower_bound(first, last, key, below);
      if (compare(*hint, key) >= 0) {
        if (hint == first || compare(*(hint - 1), key) < 0) return hint;
        return std::lower_bound(first, hint, key, below);
      }
      // *hint is below the key, and so is every row before it; the last row is not.
      return gallop(hint + 1, last, [&](std::size_t id) { return below(id, key); });
    };
    auto upperBound = [&](TIt first, TIt last, const std::vector<TValue>& key) {
      if (first == last) return last;
      if (compare(*(last - 1), key) <= 0) return last;
      // The stretch of the key starts at `first` and is mostly short: doubling steps from there.
      return gallop(first, last, [&](std::size_t id) { return !above(key, id); });
    };
    const TIt hint = sorted.begin() + static_cast<std::ptrdiff_t>(std::min(FViewEndHint, sorted.size()));
    if (FMaster != nullptr) {
      // The master's values bound the leading index fields; those past the index are no bound.
      std::optional<std::vector<TValue>> cut;
      if (FViewMaster->size() > idx.size())
        cut.emplace(FViewMaster->begin(), FViewMaster->begin() + static_cast<std::ptrdiff_t>(idx.size()));
      const std::vector<TValue>& prefix = cut ? *cut : *FViewMaster;
      lo = lowerBound(lo, hi, prefix, hint);
      hi = upperBound(lo, hi, prefix);
    }
    if (FRange) {
      lo = lowerBound(lo, hi, FRange->Start, FMaster != nullptr ? lo : hint);
      hi = std::max(lo, upperBound(lo, hi, FRange->End));
    }
    FView.assign(lo, hi);
    FViewEndHint = static_cast<std::size_t>(hi - sorted.begin());
  }
  // A view narrowed from a much longer one (a range set on a table just opened, whose first view
  // showed every row) gives back what it no longer needs instead of keeping the whole table's room
  // while it stays open.
  if (FView.capacity() > 4096 && FView.capacity() / 4 > FView.size()) FView.shrink_to_fit();
  FViewGeneration = FStore->Generation;
  FViewValid = true;
  if (keepRow) {
    // The view is in index order with ties in id order (file order: id order): a live row is found
    // by halving. A row gone leaves the position as it was.
    if (rows.Live(*keepRow)) {
      auto it = idx.empty() ? std::lower_bound(FView.begin(), FView.end(), *keepRow)
                            : std::lower_bound(FView.begin(), FView.end(), *keepRow,
                                               [this](std::size_t a, std::size_t b) { return CompareRows(a, b) < 0; });
      if (it != FView.end() && *it == *keepRow) FPos = static_cast<std::size_t>(it - FView.begin());
    }
  } else {
    FPos = 0;
    FBof = true;
  }
  if (FView.empty()) {
    FPos = 0;
    FEof = FBof = true;
  } else if (FPos >= FView.size()) {
    FPos = FView.size() - 1;
  }
}

void TDataSet::Moved() const { FMoved = NoteChange(); }

bool TDataSet::ViewUnchanged() const {
  const uint64_t now = Changes();
  // What the walk below reads changes only with a note (a store's generation too): found unchanged
  // at this count, it is unchanged still.
  if (FUnchangedAt == now) return true;
  // Each view of the chain current with its store, and each link's master unmoved since its detail
  // was last checked against it: a view changes only by its own operations, which rebuild it or mark
  // it invalid, or by its store or its master, and no master up the chain has moved.
  for (const TDataSet* d = this; d != nullptr; d = d->FMaster) {
    if (!d->FStore || !d->FViewValid || d->FViewGeneration != d->FStore->Generation) return false;
    if (d->FMaster != nullptr && d->FMasterSeen != d->FMaster->FMoved) return false;
  }
  FUnchangedAt = now;
  return true;
}

void TDataSet::EnsureView() const {
  if (!FStore) return;
  if (ViewUnchanged()) return;
  CheckView();
  // The check read the master as it stands now (asking it first to bring its own view up to date).
  if (FMaster != nullptr) FMasterSeen = FMaster->FMoved;
}

void TDataSet::CheckView() const {
  if (FMaster != nullptr && FViewValid) {
    if (MasterMoved()) {
      FRange.reset();   // invariant 2
      RebuildView(std::nullopt);
      FEof = FView.empty();
      return;
    }
  }
  if (FViewValid && FViewGeneration == FStore->Generation) return;
  std::optional<std::size_t> keep;
  if (FViewValid && FPos < FView.size()) keep = FView[FPos];
  const bool first = !FViewValid;
  RebuildView(first ? std::nullopt : keep);
  if (first) FEof = FView.empty();
}

const TRecord* TDataSet::CurrentRow() const {
  EnsureView();
  if (FView.empty()) return nullptr;
  // The row is decoded once and read from the copy until the cursor moves or the store changes.
  const std::size_t id = FView[FPos];
  if (FRowCopyId != id || FRowCopyGeneration != FStore->Generation || FRowCopyStore != FStore.get()) {
    FStore->Rows.Get(id, FRowCopy);
    FRowCopyId = id;
    FRowCopyGeneration = FStore->Generation;
    FRowCopyStore = FStore.get();
  }
  return &FRowCopy;
}

// ---- navigation -------------------------------------------------------------------------------------

void TDataSet::MoveTo(std::size_t position) {
  const TChanging changing(FMoved);
  FPos = position;
  FEof = FBof = false;
  Fire(AfterScroll);
}

void TDataSet::First() {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  EnsureView();
  FPos = 0;
  FBof = true;
  FEof = FView.empty();
  Fire(AfterScroll);
}

void TDataSet::Last() {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  EnsureView();
  FPos = FView.empty() ? 0 : FView.size() - 1;
  FEof = true;
  FBof = FView.empty();
  Fire(AfterScroll);
}

void TDataSet::Next() {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  EnsureView();
  if (FPos + 1 < FView.size()) {
    ++FPos;
    FBof = false;
    FEof = false;
    Fire(AfterScroll);
  } else {
    FEof = true;
  }
}

void TDataSet::Prior() {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  EnsureView();
  if (FPos > 0 && !FView.empty()) {
    --FPos;
    FEof = false;
    FBof = false;
    Fire(AfterScroll);
  } else {
    FBof = true;
  }
}

bool TDataSet::Eof() const {
  CheckActive();
  EnsureView();
  return FEof || FView.empty();
}

bool TDataSet::Bof() const {
  CheckActive();
  EnsureView();
  return FBof || FView.empty();
}

int TDataSet::RecordCount() const {
  CheckActive();
  EnsureView();
  return static_cast<int>(FView.size());
}

int TDataSet::RecNo() const {
  CheckActive();
  EnsureView();
  return FView.empty() ? -1 : static_cast<int>(FPos);
}

// ---- editing ------------------------------------------------------------------------------------------

// The text the field takes for `text` without cutting it: the text itself when it fits, else the text
// without the blanks after it, then also without those before it, when that fits; otherwise refused
// (TField::SetAsFittingText).
std::string TDataSet::FittingText(int index, std::string_view text) const {
  const TField& field = *FFields[static_cast<std::size_t>(index)];
  const TFieldDef& def = field.Def();
  const auto width = static_cast<std::size_t>(def.Size);
  if (sys::Utf8Length(text) <= width) return std::string(text);
  // The blanks after it first, as a cut would drop them (" 1 " into two characters stays " 1").
  std::string_view core = text;
  while (!core.empty() && core.back() == ' ') core.remove_suffix(1);
  if (sys::Utf8Length(core) <= width) return std::string(core);
  while (!core.empty() && core.front() == ' ') core.remove_prefix(1);
  if (sys::Utf8Length(core) <= width) return std::string(core);
  TDbErrorFacts f = ErrorFacts(TDbFault::TooLong, field.FieldName());
  f.Value = std::string(core);
  f.Width = def.Size;
  throw ETooLong(DisplayName() + ": field \"" + field.FieldName() + "\" (" + std::to_string(def.Size) +
                     " characters) cannot hold \"" + std::string(text) + "\" whole",
                 std::move(f));
}

// A text for a whole-number field: digits with an optional sign, blanks around them allowed, or
// blanks alone (no value), given back as the digits with a minus sign where there is one (empty for
// no value). Any other text would be stored as another value ("1,5" as 2) or not at all: it is refused
// as a text too long is (ETooLong, TDbFault::TooLong, with no width).
std::string TDataSet::WholeNumberText(int index, std::string_view text) const {
  std::string_view core = text;
  while (!core.empty() && core.front() == ' ') core.remove_prefix(1);
  while (!core.empty() && core.back() == ' ') core.remove_suffix(1);
  std::string_view digits = core;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  bool whole = core.empty() || !digits.empty();
  for (const char c : digits) whole = whole && c >= '0' && c <= '9';
  const TField& field = *FFields[static_cast<std::size_t>(index)];
  if (whole && !core.empty()) {
    // A whole number beyond what the field holds is refused naming the range, as a writer refuses it.
    const std::int64_t limit = field.DataType() == TFieldType::Short ? 32767 : 2147483647;
    std::string_view significant = digits;
    while (significant.size() > 1 && significant.front() == '0') significant.remove_prefix(1);
    const bool beyond = significant.size() > 10 || std::stoll(std::string(significant)) > limit;
    if (beyond && field.DataType() != TFieldType::AutoInc) {
      TDbErrorFacts f = ErrorFacts(TDbFault::OutOfRange, field.FieldName());
      f.Value = std::string(core);
      f.Width = static_cast<int>(limit);
      throw EDatabaseError(DisplayName() + ": whole-number field \"" + field.FieldName() + "\" cannot hold \"" +
                               std::string(text) + "\"",
                           std::move(f));
    }
  }
  if (whole) return core.empty() ? std::string() : (core.front() == '-' ? "-" : "") + std::string(digits);
  TDbErrorFacts f = ErrorFacts(TDbFault::TooLong, field.FieldName());
  f.Value = std::string(core);
  f.Width = 0;
  throw ETooLong(DisplayName() + ": whole-number field \"" + field.FieldName() + "\" cannot hold \"" +
                     std::string(text) + "\" as it is",
                 std::move(f));
}

void TDataSet::SetFieldValue(int index, const TValue& value) {
  CheckActive();
  if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
    throw EDatabaseError(DisplayName() + ": not in edit or insert mode (field \"" +
                         FFields[static_cast<std::size_t>(index)]->FieldName() + "\")");
  TField& field = *FFields[static_cast<std::size_t>(index)];
  // A change handler may look at the dataset while the value goes in: the change is noted before and
  // after. Without one nothing can, and one note after it serves as the two around it.
  std::optional<TChanging> changing;
  if (field.OnChange) changing.emplace(FMoved);
  if (StoreFieldValue(FBuffer[static_cast<std::size_t>(index)], value, field.Def(), [this] { return DisplayName(); }))
    FBufferChanged = true;
  FModified = true;
  if (field.OnChange) {
    auto handler = field.OnChange;   // invariant 3
    handler(field);
  } else {
    Moved();
  }
}

// SetFieldValue of a whole number. One the field holds as it is, set over NULL or a number of a field
// without a change handler (the row writers set most fields so), goes in place without a value built
// for it; anything else goes the general way.
void TDataSet::SetFieldInteger(int index, int64_t value) {
  if (Active() && (FState == TDataSetState::Edit || FState == TDataSetState::Insert)) {
    const TField& field = *FFields[static_cast<std::size_t>(index)];
    TValue& slot = FBuffer[static_cast<std::size_t>(index)];
    if (!field.OnChange && (IsNull(slot) || std::holds_alternative<int64_t>(slot)) && HoldsAsItIs(value, field.Def())) {
      if (SetInPlace(slot, value)) FBufferChanged = true;
      FModified = true;
      Moved();
      return;
    }
  }
  SetFieldValue(index, TValue{value});
}

// SetFieldValue of a text, as SetFieldInteger of a number: one the field holds as it is, set over NULL
// or a text, goes in place, reusing the room of the text it replaces.
void TDataSet::SetFieldText(int index, std::string_view text) {
  std::string slozene;
  text = sys::ComposedLetters(text, slozene);
  if (Active() && (FState == TDataSetState::Edit || FState == TDataSetState::Insert)) {
    const TField& field = *FFields[static_cast<std::size_t>(index)];
    TValue& slot = FBuffer[static_cast<std::size_t>(index)];
    if (!field.OnChange && (IsNull(slot) || std::holds_alternative<std::string>(slot)) &&
        HoldsTextAsItIs(text.size(), field.Def())) {
      if (auto* s = std::get_if<std::string>(&slot)) {
        if (*s != text) {
          s->assign(text);
          FBufferChanged = true;
        }
      } else {
        slot.emplace<std::string>(text);
        FBufferChanged = true;
      }
      FModified = true;
      Moved();
      return;
    }
  }
  SetFieldValue(index, TValue{std::string(text)});
}

void TDataSet::Insert() {
  const TChanging changing(FMoved);
  CheckWritable();
  CheckBrowseMode();
  Fire(BeforeInsert);
  // The storage of a row given up before serves again (a post leaves one).
  TRecord buffer = std::move(FSpareRecord);
  // Each value starts NULL, made in its place (a copy of a NULL value would be made through its kind).
  buffer.clear();
  buffer.reserve(FStore->Fields.size());
  for (std::size_t f = FStore->Fields.size(); f > 0; --f) buffer.emplace_back();
  if (FMaster != nullptr) {
    EnsureView();
    if (FViewMaster) {
      const std::vector<int>& idx = IndexFields();
      const std::size_t m = std::min(FViewMaster->size(), idx.size());
      for (std::size_t k = 0; k < m; ++k) {
        const auto f = static_cast<std::size_t>(idx[k]);
        buffer[f] = CoerceValue((*FViewMaster)[k], FStore->Fields[f], [this] { return DisplayName(); });
      }
    }
  }
  FBuffer = std::move(buffer);
  FState = TDataSetState::Insert;
  Fire(OnNewRecord);
  FModified = false;
  Fire(AfterInsert);
}

void TDataSet::Edit() {
  const TChanging changing(FMoved);
  CheckWritable();
  if (FState == TDataSetState::Edit || FState == TDataSetState::Insert) return;
  EnsureView();
  if (FView.empty()) {
    Insert();
    return;
  }
  Fire(BeforeEdit);
  EnsureView();
  if (FView.empty()) {
    Insert();
    return;
  }
  FEditRow = FView[FPos];
  if (FRowCopyId == FEditRow && FRowCopyGeneration == FStore->Generation && FRowCopyStore == FStore.get()) {
    // The row decoded already becomes the buffer (a post makes it the decoded row again).
    std::swap(FBuffer, FRowCopy);
    FRowCopyStore = nullptr;
  } else {
    FStore->Rows.Get(FEditRow, FBuffer);
  }
  FState = TDataSetState::Edit;
  FModified = false;
  FBufferChanged = false;
  FEditGeneration = FStore->Generation;
  FEditOfPosted = FEditRow == FPostedRow && FPostedStore == FStore.get() && FPostedGeneration == FEditGeneration;
  Fire(AfterEdit);
}

bool TDataSet::EditsRowAsPosted() const {
  return FState == TDataSetState::Edit && FEditOfPosted && !FModified && FStore && FEditGeneration == FStore->Generation;
}

const std::vector<int>& TDataSet::KeyFieldList() const {
  const auto k = static_cast<std::size_t>(FStore->KeyFieldCount);
  if (FKeyFields.size() != k) {
    FKeyFields.resize(k);
    for (std::size_t f = 0; f < k; ++f) FKeyFields[f] = static_cast<int>(f);
  }
  return FKeyFields;
}

// Throws EKeyViolation when another row of a keyed store holds the buffer's key.
void TDataSet::CheckKeyViolation(bool inserting) const {
  const TTableStore& store = *FStore;
  const auto k = static_cast<std::size_t>(store.KeyFieldCount);
  // The key is the leading fields of the buffer, compared where they stand.
  const TRecord& key = FBuffer;
  // Files store an empty text as NULL: the two are the same key.
  auto stored = [](const TValue& v) -> const TValue& {
    const auto* s = std::get_if<std::string>(&v);
    return s != nullptr && s->empty() ? kNull : v;
  };
  auto storedView = [](TValueView v) {
    if (v.IsText() && v.Bytes.empty()) v.Kind = 0;
    return v;
  };
  const TIdOrder sorted = store.SortedIds(KeyFieldList());
  // The key's values of the rows are read from the copy the key's order keeps where it keeps one
  // (field f of the key is field f of the copy, as of the rows).
  const TStoreRows& keys = [&]() -> const TStoreRows& {
    const TStoreRows* copy = store.KeyCopy(KeyFieldList());
    return copy != nullptr ? *copy : store.Rows;
  }();
  auto compare = [&](std::size_t id) {
    for (std::size_t f = 0; f < k; ++f)
      if (int c = CompareValues(storedView(keys.View(id, f)), stored(key[f]), store.TextOrder); c != 0) return c;
    return 0;
  };
  // Keys mostly come in rising order: a key above every other row's (the edited row left aside when
  // it stands last) is no violation, and needs no search.
  std::size_t others = sorted.size();
  if (!inserting && others > 0 && sorted[others - 1] == FEditRow) --others;
  auto it = others == 0 || compare(sorted[others - 1]) < 0
                ? sorted.end()
                : std::lower_bound(sorted.begin(), sorted.end(), 0, [&](std::size_t id, int) { return compare(id) < 0; });
  for (; it != sorted.end() && compare(*it) == 0; ++it) {
    if (!inserting && *it == FEditRow) continue;
    std::string names;
    for (std::size_t f = 0; f < k; ++f) names += (f > 0 ? ", " : "") + store.Fields[f].Name;
    throw EKeyViolation(DisplayName() + ": key violation (a record with the same " + names + " exists)",
                        ErrorFacts(TDbFault::KeyViolation, names));
  }
}

void TDataSet::Post() {
  const TChanging changing(FMoved);
  CheckActive();
  if (FState != TDataSetState::Edit && FState != TDataSetState::Insert) return;
  Fire(BeforePost);
  // A handler may have posted (and perhaps edited again) on its own.
  if (FState != TDataSetState::Edit && FState != TDataSetState::Insert) return;
  if (FaultHere(TFault::Post))
    throw EDatabaseError(DisplayName() + ": the record cannot be posted (a test's fault)", ErrorFacts(TDbFault::Other));

  TTableStore& store = *FStore;
  const bool inserting = FState == TDataSetState::Insert;
  if (!inserting && !store.Rows.Live(FEditRow))
    throw EDatabaseError(DisplayName() + ": the record being edited was deleted");
  // An edit whose fields were at most set to the values they held (by the caller or by BeforePost),
  // of a store that nothing changed since, holds the stored row as it is: its values passed this
  // check when they were stored or came from the file, its key is the row's own, and storing it again
  // would store the same bytes. Only the row's write is remembered, as for any post.
  const bool unchanged = !inserting && !FBufferChanged && FEditGeneration == store.Generation;
  if (!unchanged) {
    // A value the file cannot hold is refused now, naming its field, not when the table is written.
    if (store.Format != nullptr) store.Format->CheckRecord(store.File, store.Fields, store.CodePage, store.Extra, FBuffer);
    // A row edited with its key as stored keeps its own key, which no other row holds: nothing to
    // search for.
    if (store.KeyFieldCount > 0 && (inserting || !store.OrdersAsStored(FEditRow, FBuffer, KeyFieldList())))
      CheckKeyViolation(inserting);
  }
  // Keep the view up to date without a rebuild when it was current before the change.
  EnsureView();
  const bool fresh = FViewValid && FViewGeneration == store.Generation;
  // The edited row under the cursor, its index fields as stored: it keeps its place in the view
  // should it still pass the filter, and the view is not searched for it.
  const bool inPlace = fresh && !inserting && FPos < FView.size() && FView[FPos] == FEditRow &&
                       (unchanged || store.OrdersAsStored(FEditRow, FBuffer, IndexFields()));
  std::size_t id = FEditRow;
  if (inserting) {
    id = store.Rows.size();
    store.SetRow(id, FBuffer);
  } else {
    if (!unchanged) store.SetRow(id, FBuffer);
    store.MarkChanged(id);
  }
  // The posted row is the current one: the buffer serves as its decoded copy.
  FSpareRecord = std::move(FRowCopy);
  FSpareRecord.clear();
  FRowCopy = std::move(FBuffer);
  FRowCopyId = id;
  FRowCopyGeneration = store.Generation;
  FRowCopyStore = &store;
  FBuffer.clear();
  FState = TDataSetState::Browse;
  FModified = false;
  if (inPlace && PassesFilter(id)) {
    FViewGeneration = store.Generation;
  } else if (fresh) {
    if (!inserting) {
      // The edited row is usually still under the cursor; look further only when it is not.
      auto it = FPos < FView.size() && FView[FPos] == id ? FView.begin() + static_cast<std::ptrdiff_t>(FPos)
                                                         : std::find(FView.begin(), FView.end(), id);
      if (it != FView.end()) FView.erase(it);
    }
    if (PassesFilter(id)) {
      // Rows are mostly added at the end of the order: the last place is tried first. A row stored now
      // holds the values at hand, which its side of the comparison takes as they are.
      const auto last = [&] {
        return unchanged ? CompareRows(FView.back(), id)
                         : store.CompareIdTo(IndexFields(), FView.back(), FRowCopy, id);
      };
      auto pos = FView.empty() || last() < 0
                     ? FView.end()
                     : std::lower_bound(FView.begin(), FView.end(), id,
                                        [this](std::size_t a, std::size_t b) { return CompareRows(a, b) < 0; });
      auto inserted = FView.insert(pos, static_cast<uint32_t>(id));
      FPos = static_cast<std::size_t>(inserted - FView.begin());
    } else if (FPos >= FView.size() && !FView.empty()) {
      FPos = FView.size() - 1;
    }
    FViewGeneration = store.Generation;
  } else {
    RebuildView(id);
  }
  FEof = FBof = FView.empty();
  FPostedRow = id;
  FPostedGeneration = store.Generation;
  FPostedStore = &store;
  Moved();
  StoreChanged();
  Fire(AfterPost);
}

void TDataSet::Cancel() {
  const TChanging changing(FMoved);
  CheckActive();
  if (FState != TDataSetState::Edit && FState != TDataSetState::Insert) return;
  Fire(BeforeCancel);
  if (FState == TDataSetState::Edit && !FModified && FStore && FEditGeneration == FStore->Generation &&
      FStore->Rows.Live(FEditRow)) {
    // An edit that set no field holds the row as the store decoded it, and the store has not changed
    // since: the buffer serves as the row's decoded copy, so that reading the row again decodes nothing.
    // The copy it replaces becomes the spare row storage unless the spare has more room already (an
    // edit begun on the decoded row leaves the copy without storage).
    if (FRowCopy.capacity() > FSpareRecord.capacity()) {
      FSpareRecord = std::move(FRowCopy);
      FSpareRecord.clear();
    }
    FRowCopy = std::move(FBuffer);
    FRowCopyId = FEditRow;
    FRowCopyGeneration = FStore->Generation;
    FRowCopyStore = FStore.get();
  }
  FState = TDataSetState::Browse;
  FBuffer.clear();
  FModified = false;
  Fire(AfterCancel);
}

void TDataSet::Delete() {
  const TChanging changing(FMoved);
  CheckWritable();
  if (FState == TDataSetState::Insert) {
    Cancel();
    return;
  }
  if (FState == TDataSetState::Edit) {
    FState = TDataSetState::Browse;
    FBuffer.clear();
    FModified = false;
  }
  EnsureView();
  if (FView.empty()) throw EDatabaseError(DisplayName() + ": cannot delete from an empty dataset");
  Fire(BeforeDelete);
  EnsureView();
  if (FView.empty()) return;
  TTableStore& store = *FStore;
  const bool fresh = FViewGeneration == store.Generation;
  const std::size_t id = FView[FPos];
  store.EraseRow(id);
  if (id < store.SavedBoundary) store.NeedsWholeSave = true;
  if (fresh) {
    FView.erase(FView.begin() + static_cast<std::ptrdiff_t>(FPos));
    FViewGeneration = store.Generation;
  } else {
    RebuildView(std::nullopt);
  }
  if (FPos >= FView.size()) FPos = FView.empty() ? 0 : FView.size() - 1;
  FEof = FBof = FView.empty();
  Moved();
  StoreChanged();
  Fire(AfterDelete);
}

// ---- bookmarks, index, key search, ranges, master --------------------------------------------------------

TBookmark TDataSet::GetBookmark() const {
  CheckActive();
  EnsureView();
  if (FView.empty()) return {};
  return {FView[FPos], FStore.get()};
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
  if (!Active() || bookmark.Store != FStore.get()) return false;
  return FStore->Rows.Live(bookmark.Row);
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  if (!BookmarkValid(bookmark)) throw EDatabaseError(DisplayName() + ": the bookmarked record no longer exists");
  EnsureView();
  auto it = std::find(FView.begin(), FView.end(), bookmark.Row);
  if (it == FView.end()) throw EDatabaseError(DisplayName() + ": the bookmarked record is outside the current view");
  MoveTo(static_cast<std::size_t>(it - FView.begin()));
}

void TDataSet::SetIndexFieldNames(const std::string& names) {
  const TChanging changing(FMoved);
  if (!Active()) {
    FIndexFieldNames = names;
    return;
  }
  CheckBrowseMode();
  std::vector<int> index;
  for (const std::string& name : SplitNames(names)) {
    int i = FindFieldIndex(FStore->Fields, name);
    if (i < 0)
      throw EDatabaseError(DisplayName() + ": index field \"" + name + "\" not found",
                           ErrorFacts(TDbFault::MissingIndex, name));
    index.push_back(i);
  }
  EnsureView();
  std::optional<std::size_t> keep;
  if (!FView.empty()) keep = FView[FPos];
  FIndexFieldNames = names;
  FIndexFieldsOverride = std::move(index);
  FRange.reset();
  RebuildView(keep);
}

void TDataSet::SetIndexName(const std::string& name) {
  if (name.find(';') != std::string::npos || (Active() && !name.empty() && FindFieldIndex(FStore->Fields, name) < 0))
    throw EDatabaseError(DisplayName() + ": index \"" + name + "\" not found", ErrorFacts(TDbFault::MissingIndex, name));
  SetIndexFieldNames(name);
}

std::size_t TDataSet::KeyLowerBound(const std::vector<TValue>& key, int& compared) const {
  const std::vector<int>& idx = IndexFields();
  const TRecordList* keys = nullptr;
  if (!idx.empty() && FView.size() >= TKeyLookup::kShortestView && FStore->Rows.Spills()) {
    if (!FKeyLookup) FKeyLookup = std::make_unique<TKeyLookup>();
    TKeyLookup& l = *FKeyLookup;
    if (l.Store != FStore.get() || l.Generation != FStore->OrderGeneration || l.ViewSerial != FViewSerial ||
        (l.Built && l.Keys.size() != FView.size())) {
      l.Store = FStore.get();
      l.Generation = FStore->OrderGeneration;
      l.ViewSerial = FViewSerial;
      l.Searches = 0;
      l.Built = false;
      l.Keys = TRecordList();
    }
    // Reading every row once costs about as many reads of the file, and as much time, as a hundred
    // searches of a view of 100,000 rows.
    if (!l.Built && ++l.Searches > 16 + FView.size() / 1024) {
      // Read in file order (row id order), then put in view order.
      constexpr uint32_t kNotShown = UINT32_MAX;
      std::vector<uint32_t> place(FStore->Rows.size(), kNotShown);   // by row id: its place in the view
      for (std::size_t pos = 0; pos < FView.size(); ++pos) place[FView[pos]] = static_cast<uint32_t>(pos);
      TRecordList read;
      uint32_t readCount = 0;
      for (std::size_t id = 0; id < place.size(); ++id) {
        if (place[id] == kNotShown) continue;
        read.BeginRecord();
        for (const int f : idx) read.Append(FStore->Rows.View(id, static_cast<std::size_t>(f)).ToValue());
        read.EndRecord();
        place[id] = readCount++;   // from now on: its record in `read`
      }
      for (const std::size_t id : FView) l.Keys.AppendFrom(read, place[id]);
      l.Built = true;
    }
    if (l.Built) keys = &l.Keys;
  }
  const std::size_t width = std::min(key.size(), idx.size());
  auto compareAt = [&](std::size_t pos) {
    if (keys == nullptr) return CompareKey(FView[pos], key);
    for (std::size_t k = 0; k < width; ++k)
      if (const int c = CompareValues(keys->View(pos, k), key[k], FStore->TextOrder); c != 0) return c;
    return 0;
  };
  // Halving as std::lower_bound does.
  std::size_t first = 0;
  std::size_t count = FView.size();
  while (count > 0) {
    const std::size_t half = count / 2;
    if (compareAt(first + half) < 0) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  compared = first < FView.size() ? compareAt(first) : 1;
  return first;
}

bool TDataSet::FindKey(const std::vector<TValue>& values) {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  const std::vector<TValue> key = CutKey(values);
  EnsureView();
  int compared = 0;
  const std::size_t pos = KeyLowerBound(key, compared);
  if (pos == FView.size() || compared != 0) return false;
  MoveTo(pos);
  return true;
}

void TDataSet::FindNearest(const std::vector<TValue>& values) {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  const std::vector<TValue> key = CutKey(values);
  EnsureView();
  if (FView.empty()) return;
  int compared = 0;
  const std::size_t pos = KeyLowerBound(key, compared);
  if (pos == FView.size()) {
    MoveTo(FView.size() - 1);
    FEof = true;
    return;
  }
  MoveTo(pos);
}

bool TDataSet::LocateText(const TField& field, const std::string& text, bool ignoreCase) {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  EnsureView();
  const int f = field.Index();
  TTextLookup* lookup = nullptr;
  for (auto& l : FTextLookups)
    if (l->Field == f && l->IgnoreCase == ignoreCase) lookup = l.get();
  if (lookup == nullptr) {
    FTextLookups.push_back(std::make_unique<TTextLookup>());
    lookup = FTextLookups.back().get();
    lookup->Field = f;
    lookup->IgnoreCase = ignoreCase;
  }
  if (lookup->Store != FStore.get() || lookup->Generation != FStore->Generation || lookup->ViewSerial != FViewSerial ||
      lookup->Separator != sys::DecimalSeparator()) {
    lookup->Store = FStore.get();
    lookup->Generation = FStore->Generation;
    lookup->ViewSerial = FViewSerial;
    lookup->Separator = sys::DecimalSeparator();
    lookup->Walks = 0;
    lookup->Built = false;
    lookup->First.clear();
  }
  auto textAt = [&](std::size_t pos) {
    const TValue v = FStore->Rows.Value(FView[pos], static_cast<std::size_t>(f));
    return ignoreCase ? sys::Upper(ValueText(v)) : ValueText(v);
  };
  const std::string wanted = ignoreCase ? sys::Upper(text) : text;
  if (!lookup->Built && lookup->Walks < TTextLookup::kWalksBeforeIndex) {
    ++lookup->Walks;
    for (std::size_t pos = 0; pos < FView.size(); ++pos)
      if (textAt(pos) == wanted) {
        MoveTo(pos);
        return true;
      }
    return false;
  }
  if (!lookup->Built) {
    for (std::size_t pos = 0; pos < FView.size(); ++pos) lookup->First.emplace(textAt(pos), pos);
    lookup->Built = true;
  }
  auto it = lookup->First.find(wanted);
  if (it == lookup->First.end()) return false;
  MoveTo(it->second);
  return true;
}

void TDataSet::SetRange(const std::vector<TValue>& start, const std::vector<TValue>& end) {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  // The bounds are cut into the vectors of a range given up before (by any dataset of the thread), and
  // the range they replace gives its vectors up in turn: a view ranged anew row after row (on each
  // storey a reader comes to) takes no new room for its bounds.
  thread_local TRange spare;
  CutKeyInto(*this, IndexFields(), FStore->Fields, start, spare.Start);
  CutKeyInto(*this, IndexFields(), FStore->Fields, end, spare.End);
  EnsureView();
  if (FRange && SameValues(FRange->Start, spare.Start) && SameValues(FRange->End, spare.End)) {
    // The view is current and already holds just these rows.
    FPos = 0;
    FBof = true;
    FEof = FView.empty();
    return;
  }
  if (FRange) std::swap(*FRange, spare);
  else FRange = std::move(spare);
  RebuildView(std::nullopt);
  FEof = FView.empty();
}

bool TDataSet::HasRange() const {
  EnsureView();
  return FRange.has_value();
}

void TDataSet::CancelRange() {
  const TChanging changing(FMoved);
  CheckBrowseMode();
  EnsureView();
  if (!FRange) return;   // the current view shows every row already
  std::optional<std::size_t> keep;
  if (!FView.empty()) keep = FView[FPos];
  FRange.reset();
  RebuildView(keep);
}

void TDataSet::SetMasterSource(TDataSet* master, const std::string& masterFields) {
  const TChanging changing(FMoved);
  if (master == this) throw EDatabaseError(DisplayName() + ": a dataset cannot be its own master");
  if (FMaster != nullptr) {
    auto& d = FMaster->FDetails;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
  }
  FMaster = master;
  FMasterFields = master != nullptr ? SplitNames(masterFields) : std::vector<std::string>{};
  FMasterFieldIndexes.clear();
  FMasterFieldsSerial = 0;
  if (master != nullptr) master->FDetails.push_back(this);
  FViewValid = false;
}

}  // namespace dozizi::db
