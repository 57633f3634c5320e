// databaseclass.cpp — a data set presented as an entity of row elements.
#include "common/databaseclass.h"

#include <algorithm>
#include <exception>

#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "platform/db/databaseerror.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"

namespace dozizi::common {

using framework::TElement;

namespace {

// The data size of a field as the classic data-set layer counts it.
int DataSize(const db::TFieldDef& def) {
  using db::TFieldType;
  // The sizes GetRecordSize adds up. An Alpha field counts one more than its declared size, so a
  // 10-character field gives 11; a Bytes field counts exactly its declared size.
  switch (def.Type) {
    case TFieldType::Alpha: return def.Size + 1;
    case TFieldType::Short: return 2;
    case TFieldType::Long:
    case TFieldType::AutoInc:
    case TFieldType::Date:
    case TFieldType::Time: return 4;
    case TFieldType::Number:
    case TFieldType::Money:
    case TFieldType::Timestamp: return 8;
    case TFieldType::Logical: return 2;
    case TFieldType::Bcd: return 34;
    case TFieldType::Bytes: return def.Size;
    default: return 0;   // blobs and memos keep their data outside the record
  }
}

int ClassicTypeNumber(db::TFieldType type) {
  using db::TFieldType;
  // These numbers are handed out by GetPropertyTypeI, so they must not be renumbered to follow the
  // enum; 4 and 13 are left unassigned. The switch has no default, and a value outside it falls
  // through to 0, the same answer as for a bad field index.
  switch (type) {
    case TFieldType::Alpha: return 1;
    case TFieldType::Short: return 2;
    case TFieldType::Long: return 3;
    case TFieldType::Logical: return 5;
    case TFieldType::Number: return 6;
    case TFieldType::Money: return 7;
    case TFieldType::Bcd: return 8;
    case TFieldType::Date: return 9;
    case TFieldType::Time: return 10;
    case TFieldType::Timestamp: return 11;
    case TFieldType::Bytes: return 12;
    case TFieldType::AutoInc: return 14;
    case TFieldType::Blob: return 15;
    case TFieldType::Memo: return 16;
    case TFieldType::Graphic: return 17;
    case TFieldType::FmtMemo: return 18;
    case TFieldType::Ole: return 19;
  }
  return 0;
}

// Moves the cursor by delta rows (negative: backwards).
void MoveBy(db::TDataSet& ds, int delta) {
  // Only one of the two loops runs, and a delta of 0 leaves the cursor alone.
  for (; delta > 0; --delta) ds.Next();
  for (; delta < 0; ++delta) ds.Prior();
}

std::vector<std::string> SplitFields(const std::string& names) {
  std::vector<std::string> out;
  std::size_t from = 0;
  // Empty parts are dropped: "A;;B" gives A and B, "A;" gives A alone, and an empty text gives an
  // empty list. The test is <= because a trailing semicolon puts from exactly at the end of the
  // text, which substr still accepts.
  while (from <= names.size()) {
    const std::size_t semi = names.find(';', from);
    const std::string part = names.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    if (!part.empty()) out.push_back(part);
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  return out;
}

}  // namespace

const framework::TMetaClass& TDatabaseClass::ClassInfo() {
  // Built once, on the first call. PropertyCount and RecordSize have no setter and are not stored,
  // because they are worked out from the open data set.
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TDatabaseClass>("TDatabaseClass", "common")
          .String("DataSourcePath", &TDatabaseClass::GetDataSourcePath, &TDatabaseClass::SetDataSourcePath)
          .String("DataSource", &TDatabaseClass::GetDataSource, &TDatabaseClass::SetDataSource)
          .String("AdressField", &TDatabaseClass::GetAdressField, &TDatabaseClass::SetAdressField)
          .Enum("DataSourceType", "TDSType", {"dstTable", "dstSQL", "dstSQLdef", "dstQBE", "dstText"},
                &TDatabaseClass::GetDataSourceType, &TDatabaseClass::SetDataSourceType)
          .String("NameField", &TDatabaseClass::GetNameField, &TDatabaseClass::SetNameField)
          .Integer("PropertyCount", &TDatabaseClass::GetPropertyCount, nullptr).Stored(false)
          .Integer("RecordSize", &TDatabaseClass::GetRecordSize, nullptr).Stored(false)
          .Build();
  return meta;
}

TDatabaseClass::TDatabaseClass() = default;

TDatabaseClass::~TDatabaseClass() {
  // The back links are cut first. Elements that still have owners outlive the class and then
  // answer empty values instead of calling into it, and the delete below does not come back
  // through Forget. The current element is deleted here only when nobody owns it.
  for (TVirtualElement* e : FHandedOut) e->FElementClass = nullptr;
  FHandedOut.clear();
  if (FVirtualElement != nullptr && FVirtualElement->NoOwners()) delete FVirtualElement;
  FVirtualElement = nullptr;
}

// Called when an element dies or moves to another class. Clearing FVirtualElement as well keeps
// RowElement from reusing an element that is gone.
void TDatabaseClass::Forget(TVirtualElement* element) {
  std::erase(FHandedOut, element);
  if (FVirtualElement == element) FVirtualElement = nullptr;
}

// Every operation that needs data goes through here first, so the data set opens on first use and
// later calls find it active. Opening errors do not leave this method: the answer is false and the
// exception is kept in FPrepareFailure, which the next attempt clears.
bool TDatabaseClass::PrepareDataSet() {
  if (FSession == nullptr) return false;
  FPrepareFailure = nullptr;
  try {
    switch (FDSType) {
      case TDSType::dstTable:
      case TDSType::dstText:
        if (!MyTable) MyTable = std::make_unique<db::TTable>(*FSession);
        if (!MyTable->Active()) {
          MyTable->SetDatabaseName(FDataSourcePath);
          MyTable->SetTableName(FDataSource);
          MyTable->Open();
          FMyDataSource = MyTable.get();
          // A freshly opened data set stands on its first row, and Get counts its relative moves
          // from LastIndex.
          LastIndex = 0;
        }
        // Checked on every call, so a changed index name takes effect on a table that is already
        // open; the comparison avoids setting the same index again.
        if (MyTable->IndexFieldNames() != FDSIndexName) MyTable->SetIndexFieldNames(FDSIndexName);
        return true;
      case TDSType::dstSQL:
      case TDSType::dstSQLdef:
        if (!MyQuery) MyQuery = std::make_unique<db::TQuery>(*FSession);
        if (!MyQuery->Active()) {
          MyQuery->DatabaseName = FDataSourcePath;
          MyQuery->SQL = FSQL;
          // Parameters reach the query only here, just before it opens. A value given to
          // SetDSParam while the query is active waits for the next opening.
          MyQuery->ClearParams();
          for (const auto& [name, value] : FParams) MyQuery->SetParam(name, value);
          MyQuery->Open();
          FMyDataSource = MyQuery.get();
          LastIndex = 0;
        }
        return true;
      case TDSType::dstQBE:
        return false;
    }
  } catch (const std::exception&) {
    // The data set stays closed; the next operation tries again.
    FPrepareFailure = std::current_exception();
  }
  return false;
}

void TDatabaseClass::SetDSParam(const std::string& name, db::TValue value) {
  // A name already in the list, as SameText compares, has its value replaced, so the list holds
  // one entry per name.
  for (auto& [n, v] : FParams) {
    if (sys::SameText(n, name)) {
      v = std::move(value);
      return;
    }
  }
  FParams.emplace_back(name, std::move(value));
}

int TDatabaseClass::GetPropertyCount() { return PrepareDataSet() ? FMyDataSource->FieldCount() : 0; }

int TDatabaseClass::GetRecordSize() {
  if (!PrepareDataSet()) return 0;
  // For example, an Alpha field of 10, a Long and a Number give 11 + 4 + 8 = 23.
  int size = 0;
  for (int i = 0; i < FMyDataSource->FieldCount(); ++i) size += DataSize(FMyDataSource->Fields(i).Def());
  return size;
}

// Reports on an already open table and does not open one. The empty name stands for the primary
// key and comes first; after it comes the index currently set, if there is one.
std::vector<std::string> TDatabaseClass::DSIndexNames() const {
  std::vector<std::string> names;
  if (FDSType != TDSType::dstTable || !MyTable || !MyTable->Active()) return names;
  if (MyTable->KeyFieldCount() > 0) names.emplace_back();
  if (!MyTable->IndexFieldNames().empty()) names.push_back(MyTable->IndexFieldNames());
  return names;
}

int TDatabaseClass::GetCount() { return PrepareDataSet() ? FMyDataSource->RecordCount() : 0; }

// Counting may have to open the data set, which is why the const is cast away.
bool TDatabaseClass::NoElements() const { return const_cast<TDatabaseClass*>(this)->GetCount() < 1; }

int TDatabaseClass::MarkAndSize() {
  // The base call is made for its marking and its result is dropped. The size is the rows times
  // the record size: 200 rows of 23 give 4600.
  TElement::MarkAndSize();
  return GetCount() * GetRecordSize();
}

int TDatabaseClass::AddressFieldCount() const {
  // A closing semicolon adds no field: "KOD" and "KOD;" both give 1, "A;B" gives 2, and an empty
  // text gives 0.
  return static_cast<int>(std::count(FAdresField.begin(), FAdresField.end(), ';')) +
         ((FAdresField.empty() || FAdresField.back() == ';') ? 0 : 1);
}

// Parts are numbered from 1. From "12;B;" part 2 is "B", while part 3 and anything beyond it are
// empty, so a short key reads as one with empty parts.
std::string TDatabaseClass::KeyPart(const std::string& text, int n) {
  std::size_t from = 0;
  for (int i = 1; i < n; ++i) {
    const std::size_t semi = text.find(';', from);
    if (semi == std::string::npos) return {};
    from = semi + 1;
  }
  const std::size_t semi = text.find(';', from);
  return text.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
}

std::string TDatabaseClass::AddressOfCurrentRow() {
  std::string address;
  const int n = AddressFieldCount();
  // Each value is closed by a semicolon, the last one too, so a row with the keys 12 and B has the
  // address "12;B;". KeyPart takes it apart again.
  for (int i = 1; i <= n; ++i) address += FMyDataSource->FieldByName(KeyPart(FAdresField, i)).AsString() + ";";
  return address;
}

// Expects the data set to be prepared and the cursor to stand on the wanted row.
TElement* TDatabaseClass::RowElement() {
  const std::string address = AddressOfCurrentRow();
  std::string name;
  if (!FNameField.empty()) {
    if (db::TField* f = FMyDataSource->FindField(FNameField)) name = f->AsString();
  }
  // As long as nobody owns the last element handed out, it is refilled for the new row, so a walk
  // over a long table allocates just one. A caller that wants to keep a row must therefore own its
  // element before asking for the next one.
  if (FVirtualElement != nullptr && FVirtualElement->NoOwners()) {
    FVirtualElement->SetName(name);
    FVirtualElement->SetElementAdress(address);
    return FVirtualElement;
  }
  // The previous element belongs to its owners now and is never changed by the class again.
  auto* e = new TVirtualElement();
  e->SetName(name);
  e->SetElementAdress(address);
  e->SetElementClass(this);
  FVirtualElement = e;
  return e;
}

TElement* TDatabaseClass::Get(int index) {
  if (!PrepareDataSet()) return nullptr;
  db::TDataSet& ds = *FMyDataSource;
  // The index counts from 0, so the last valid one is RecordCount() - 1.
  if (index < 0 || index >= ds.RecordCount()) return nullptr;
  if (index == 0) {
    ds.First();
  } else if (index == LastIndex + 1) {
    ds.Next();
  } else {
    // With LastIndex 4, Get(2) steps back two rows and Get(4) does not move. The step is relative:
    // it presumes that the cursor still stands where the previous Get left it.
    MoveBy(ds, index - LastIndex);
  }
  LastIndex = index;
  return RowElement();
}

TElement* TDatabaseClass::FindElementName(const std::string& name) {
  if (!PrepareDataSet()) return nullptr;
  db::TDataSet& ds = *FMyDataSource;
  const int count = ds.RecordCount();
  if (count < 1) return nullptr;
  // The field is fetched once; its text is read anew after each Next and belongs to the row the
  // cursor is then on.
  const db::TField& key = ds.FieldByName(FAdresField);
  const std::string wanted = sys::Upper(name);
  for (int i = 0; i < count; ++i) {
    if (sys::Upper(key.AsString()) == wanted) return RowElement();
    ds.Next();
    if (ds.Eof()) break;   // the cursor stays on the last row, which was examined
  }
  return nullptr;
}

// Compares part by part, so "12;B" and "12;B;" match the same row. With no address fields there is
// nothing to compare and every key matches.
bool TDatabaseClass::CurrentRowMatches(const std::string& key, bool ignoreCase) {
  const int n = AddressFieldCount();
  for (int i = 1; i <= n; ++i) {
    std::string value = FMyDataSource->FieldByName(KeyPart(FAdresField, i)).AsString();
    std::string part = KeyPart(key, i);
    if (ignoreCase) {
      value = sys::Upper(value);
      part = sys::Upper(part);
    }
    if (value != part) return false;
  }
  return true;
}

// Elements are recognised by their address text, without regard to case, not by pointer; anything
// but a row element gives -1. On a hit the cursor stays on the matching row, and _Destroy depends
// on that.
int TDatabaseClass::IndexOf(const TElement* element) {
  const auto* row = dynamic_cast<const TVirtualElement*>(element);
  if (row == nullptr || AddressFieldCount() == 0 || !PrepareDataSet()) return -1;
  db::TDataSet& ds = *FMyDataSource;
  const int count = ds.RecordCount();
  for (int i = 1; i <= count; ++i) {
    if (CurrentRowMatches(row->GetElementAdress(), true)) return i;
    ds.Next();
    if (ds.Eof()) break;
  }
  return -1;
}

bool TDatabaseClass::KeyedLookupPossible() {
  if (FDSType != TDSType::dstTable || FMyDataSource != MyTable.get() || !MyTable) return false;
  std::vector<std::string> index = SplitFields(MyTable->IndexFieldNames());
  // With no index set the table runs in primary key order, and the key of a Paradox table is made
  // of its first fields.
  if (index.empty()) {
    for (int i = 0; i < MyTable->KeyFieldCount(); ++i) index.push_back(MyTable->Fields(i).FieldName());
  }
  const int n = AddressFieldCount();
  // The index may have more fields than the address but not fewer: "A;B;C" serves the address
  // fields "A;B", while "B;A" does not.
  if (n == 0 || static_cast<int>(index.size()) < n) return false;
  // Only an index that begins with the key fields finds a row by its address; any other is scanned.
  for (int i = 0; i < n; ++i) {
    if (!sys::SameText(index[static_cast<std::size_t>(i)], KeyPart(FAdresField, i + 1))) return false;
  }
  return true;
}

// Puts the cursor on the row with this address, trying the current row, then the index, then a
// scan. The wrap flag matters only to the scan: without it the scan runs from the current row to
// the end, with it the scan goes on from the top.
bool TDatabaseClass::LocateKey(const std::string& key, bool wrap) {
  db::TDataSet& ds = *FMyDataSource;
  // The current row answers when it has the key: a walk's row then reads its own values even where
  // several rows share an address, and the walk goes on from where it was.
  if (!ds.IsEmpty() && CurrentRowMatches(key, false)) return true;
  if (KeyedLookupPossible()) {
    std::vector<db::TValue> values;
    const int n = AddressFieldCount();
    for (int i = 1; i <= n; ++i) {
      const std::string part = KeyPart(key, i);
      // An empty part is looked up as an empty value, not as an empty text.
      values.push_back(part.empty() ? db::TValue{} : db::TValue{part});
    }
    try {
      return ds.FindKey(values);
    } catch (const db::EDatabaseError&) {
      return false;   // a key part the field cannot take (letters for a number) names no row
    }
  }
  const int count = ds.RecordCount();
  // The row count bounds the scan, so wrapping cannot loop for ever. With 5 rows and the cursor on
  // the fourth, the order is 4, 5, 1, 2, 3.
  for (int i = 0; i < count; ++i) {
    if (CurrentRowMatches(key, false)) return true;
    ds.Next();
    if (ds.Eof()) {
      if (!wrap) break;
      ds.First();
    }
  }
  return false;
}

std::string TDatabaseClass::GetPropertyValueI(int index, const std::string& key) {
  if (!PrepareDataSet()) return {};
  // Without address fields the value is read from whatever row is current. A row or field that is
  // not found gives an empty text, the same as an empty field.
  if (AddressFieldCount() > 0 && !LocateKey(key, false)) return {};
  if (index < 0 || index >= FMyDataSource->FieldCount()) return {};
  return FMyDataSource->Fields(index).AsString();
}

std::string TDatabaseClass::GetPropertyValueN(const std::string& name, const std::string& key) {
  if (!PrepareDataSet()) return {};
  if (AddressFieldCount() > 0 && !LocateKey(key, true)) return {};
  const db::TField* f = FMyDataSource->FindField(name);
  return f != nullptr ? f->AsString() : std::string();
}

// Shared by both setters: an index of 0 or more picks the field by position, a negative one by
// name. Only a data set of type dstTable can be written.
bool TDatabaseClass::SetValue(int index, const std::string& name, const std::string& key, const std::string& value) {
  if (FDSType != TDSType::dstTable || !PrepareDataSet()) return false;
  try {
    if (!LocateKey(key, false)) return false;
    db::TField* f = index >= 0 ? (index < MyTable->FieldCount() ? &MyTable->Fields(index) : nullptr)
                               : MyTable->FindField(name);
    if (f == nullptr) return false;
    // Post must follow Edit for the change to reach the table, and Flush then writes it out at
    // once.
    MyTable->Edit();
    f->SetAsString(value);
    MyTable->Post();
    MyTable->Flush();
    return true;
  } catch (const db::EDatabaseError&) {
    // A failed Post leaves the table in edit state; Cancel drops the half-made change so that
    // later moves start from browsing.
    if (MyTable->State() != db::TDataSetState::Browse) MyTable->Cancel();
    return false;
  }
}

bool TDatabaseClass::SetPropertyValueI(int index, const std::string& key, const std::string& value) {
  // The index is checked here because SetValue would take a negative one as a request to search by
  // name.
  return index >= 0 && SetValue(index, {}, key, value);
}

bool TDatabaseClass::SetPropertyValueN(const std::string& name, const std::string& key, const std::string& value) {
  return SetValue(-1, name, key, value);
}

TElement* TDatabaseClass::_Create() {
  if (FDSType != TDSType::dstTable || !PrepareDataSet()) return nullptr;
  try {
    // The row is appended without any values being set, so a table that refuses such a row makes
    // _Create answer nullptr, with the append cancelled.
    MyTable->Append();
    MyTable->Post();
    MyTable->Flush();
  } catch (const db::EDatabaseError&) {
    if (MyTable->State() != db::TDataSetState::Browse) MyTable->Cancel();
    return nullptr;
  }
  // An element that has owners is left to them and a new one is made, as in RowElement.
  if (FVirtualElement == nullptr || !FVirtualElement->NoOwners()) {
    auto* e = new TVirtualElement();
    e->SetElementClass(this);
    FVirtualElement = e;
  }
  FVirtualElement->SetName({});
  // The empty address matches the new row while its key fields are blank, so values can be set
  // through it.
  FVirtualElement->SetElementAdress({});
  return FVirtualElement;
}

bool TDatabaseClass::_Destroy(TElement* element) {
  if (FDSType != TDSType::dstTable) return false;
  try {
    // This also opens the table when needed, and it leaves the cursor on the row that Delete then
    // removes.
    if (IndexOf(element) < 0) return false;
    MyTable->Delete();
    MyTable->Flush();
    return true;
  } catch (const db::EDatabaseError&) {
    return false;
  }
}

bool TDatabaseClass::HasField(const std::string& name) {
  return PrepareDataSet() && FMyDataSource->FindField(name) != nullptr;
}

std::string TDatabaseClass::GetPropertyName(int index) {
  if (!PrepareDataSet() || index < 0 || index >= FMyDataSource->FieldCount()) return {};
  return FMyDataSource->Fields(index).FieldName();
}

int TDatabaseClass::GetPropertyIndex(const std::string& name) {
  if (!PrepareDataSet()) return -1;
  const db::TField* f = FMyDataSource->FindField(name);
  // -1 stands for a missing field as well as for a data set that does not open.
  return f != nullptr ? f->Index() : -1;
}

int TDatabaseClass::GetPropertyTypeI(int index) {
  if (!PrepareDataSet() || index < 0 || index >= FMyDataSource->FieldCount()) return 0;
  return ClassicTypeNumber(FMyDataSource->Fields(index).DataType());
}

int TDatabaseClass::GetPropertySizeI(int index) {
  if (!PrepareDataSet() || index < 0 || index >= FMyDataSource->FieldCount()) return 0;
  // This is the field's own size, not the count from DataSize that GetRecordSize uses.
  return FMyDataSource->Fields(index).Size();
}

bool TDatabaseClass::GetPropertyRequiredI(int) { return false; }

// --- TVirtualElement

const framework::TMetaClass& TVirtualElement::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TVirtualElement>("TVirtualElement", "common")
          .String("ElementAdress", &TVirtualElement::GetElementAdress, &TVirtualElement::SetElementAdress)
          .Integer("PropertyCount", &TVirtualElement::GetPropertyCount, nullptr).Stored(false)
          .Build();
  return meta;
}

TVirtualElement::~TVirtualElement() {
  // Without this the class would keep a pointer to a dead element in its list and write to it in
  // its own destructor.
  if (FElementClass != nullptr) FElementClass->Forget(this);
}

void TVirtualElement::SetElementClass(TDatabaseClass* cls) {
  if (cls == FElementClass) return;
  // The old class is left before the new one is joined, so an element is listed by one class at a
  // time.
  if (FElementClass != nullptr) FElementClass->Forget(this);
  FElementClass = cls;
  if (cls != nullptr) cls->FHandedOut.push_back(this);
}

int TVirtualElement::GetPropertyCount() const {
  return FElementClass != nullptr ? FElementClass->GetPropertyCount() : 0;
}

std::string TVirtualElement::GetClassName() const {
  return FElementClass != nullptr ? FElementClass->GetName() : std::string();
}

int TVirtualElement::GetSize() { return FElementClass != nullptr ? FElementClass->GetRecordSize() : 0; }

std::string TVirtualElement::GetPropertyStringByName(const std::string& name) {
  if (FElementClass == nullptr) return {};
  // A field of the table takes precedence over a property of the element with the same name; other
  // names go to the base class. An element whose class is gone answers an empty text for both.
  if (FElementClass->HasField(name)) return FElementClass->GetPropertyValueN(name, FElementAdress);
  return TOwnerElement::GetPropertyStringByName(name);
}

std::string TVirtualElement::GetPropertyStringByIndex(int index) {
  // The element holds no values of its own: each read finds its row again by the address and may
  // move the class's cursor.
  return FElementClass != nullptr ? FElementClass->GetPropertyValueI(index, FElementAdress) : std::string();
}

std::string TVirtualElement::GetPropertyName(int index) const {
  return FElementClass != nullptr ? FElementClass->GetPropertyName(index) : std::string();
}

int TVirtualElement::GetPropertyTypeI(int index) const {
  return FElementClass != nullptr ? FElementClass->GetPropertyTypeI(index) : 0;
}

// Only the data set class is registered; row elements are made by the class itself, in RowElement
// and _Create.
void RegisterDatabaseClasses(framework::TRovezClasses& reg) { reg.Add<TDatabaseClass>(); }

}  // namespace dozizi::common
