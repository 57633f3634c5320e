// databaseclass.h — a data set (table or query) presented as an entity whose elements are its rows.
//
// TDatabaseClass lets framework code that knows only entities, elements and properties by name (walkers,
// interpreters, the code-list exporters) step through a table row by row and read a row's columns as if
// they were properties of an element. A row is a TVirtualElement: a light element knowing its class and
// the address (key) of its row. To keep walks cheap the class hands out one and the same element for
// successive rows and makes a new one only after an owner has taken the previous one.
//
// Cursor semantics that callers rely on (keep them):
//   (1) Get(i) moves relatively: 0 goes to the first row, LastIndex + 1 one row on, anything else by
//       i − LastIndex rows. It is right only while nobody else moves the class's cursor between calls;
//       after Get(i) the current record of DSData() is row i.
//   (2) FindElementName, IndexOf and the scanning property look-ups start at the CURRENT row and step
//       forward; they do not go to the first row first. IndexOf counts rows from there, beginning at 1.
//   (3) GetPropertyValueN wraps to the first row when its scan reaches the end; GetPropertyValueI does
//       not.
//
// The data set is opened on first use and stays open; a data set that cannot be opened makes every
// operation answer its value for nothing (0, nil, −1, empty, false) and is tried again next time.
// Texts of rows are the data layer's AsString texts. The class does not own the elements it has handed
// out once an owner has taken them; it frees the last one only when nobody took it.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/entity.h"
#include "platform/db/value.h"

namespace dozizi::db {
class TDataSet;
class TQuery;
class TSession;
class TTable;
}  // namespace dozizi::db

namespace dozizi::common {

class TVirtualElement;

// The kind of data set. The numbers are stored in model files: never renumber.
enum class TDSType : int {
  dstTable = 0,    // a table of the data layer (Paradox, dBase)
  dstSQL = 1,      // a local SQL query (TQuery)
  dstSQLdef = 2,   // handled exactly like dstSQL
  dstQBE = 3,      // declared only: never opens
  dstText = 4,     // a text table; opened like a table, so it opens only where the session knows the
                   // file's format (the data layer has no text-table driver)
};

class TDatabaseClass : public framework::TOwnerEntity {
  DOZIZI_CLASS(TDatabaseClass, framework::TOwnerEntity)

 public:
  TDatabaseClass();
  // Frees the row element nobody took and tells the taken ones that their class is gone.
  ~TDatabaseClass() override;

  // The session the data set opens in (not owned; it must outlive the class). Without one the data set
  // cannot be prepared.
  db::TSession* GetSession() const { return FSession; }
  void SetSession(db::TSession* session) { FSession = session; }

  // Configuration. Setting these stores the value only: a data set already open keeps its settings
  // (only the index is re-applied at the next preparation).
  const std::string& GetDataSourcePath() const { return FDataSourcePath; }
  void SetDataSourcePath(const std::string& path) { FDataSourcePath = path; }
  const std::string& GetDataSource() const { return FDataSource; }
  void SetDataSource(const std::string& name) { FDataSource = name; }
  // Key field names separated by ";" (usually one).
  const std::string& GetAdressField() const { return FAdresField; }
  void SetAdressField(const std::string& fields) { FAdresField = fields; }
  const std::string& GetNameField() const { return FNameField; }
  void SetNameField(const std::string& field) { FNameField = field; }
  // The index the table uses, as its field names separated by ";" (a single-field secondary index is
  // named after its field); empty: the primary index.
  const std::string& GetDSIndexName() const { return FDSIndexName; }
  void SetDSIndexName(const std::string& name) { FDSIndexName = name; }
  TDSType GetDataSourceType() const { return FDSType; }
  void SetDataSourceType(TDSType type) { FDSType = type; }
  // The SQL text of the query kinds (setting copies the lines).
  const std::vector<std::string>& GetDSSQL() const { return FSQL; }
  void SetDSSQL(const std::vector<std::string>& lines) { FSQL = lines; }
  // A value bound to the parameter :name of the SQL text when the query opens (codes never become
  // part of the text). Like the text, it takes effect at the next opening of a closed query.
  void SetDSParam(const std::string& name, db::TValue value);
  void ClearDSParams() { FParams.clear(); }

  // The prepared data set (the table or the query); nullptr before a successful preparation.
  db::TDataSet* DSData() const { return FMyDataSource; }
  // The row index of the last Get (relative moves start from it).
  int GetLastIndex() const { return LastIndex; }

  // Opens the data set when it is not open (see the file comment); false when it cannot be used. Never
  // throws; the failure of the last preparation that failed is kept (null when it did not fail).
  bool PrepareDataSet();
  std::exception_ptr PrepareFailure() const { return FPrepareFailure; }

  // Number of fields of the data set; 0 when it cannot be prepared.
  int GetPropertyCount();
  // Sum of the data sizes of all fields (text: width + 1, short 2, long 4, number 8, date 4, ...);
  // 0 when the data set cannot be prepared.
  int GetRecordSize();
  // The index names of an already prepared table ("" for the primary index); empty for other kinds or
  // a table not yet prepared.
  std::vector<std::string> DSIndexNames() const;

  // --- the entity over the rows
  int GetCount() override;
  bool NoElements() const override;
  // Positions the cursor on row index (invariant 1) and answers the row element; nil when the data set
  // cannot be prepared or index is outside the rows (the cursor then does not move).
  framework::TElement* Get(int index) override;
  // The row whose key field equals name ignoring case (invariant 2); nil when none or empty. A key
  // field list that is not one existing field throws the data layer's EDatabaseError.
  framework::TElement* FindElementName(const std::string& name) override;
  // Position of a row element counted from the current row, beginning at 1 (invariant 2); −1 when not
  // found, for elements that are not rows and for a class without key fields.
  int IndexOf(const framework::TElement* element) override;
  // Rows are never freed through the class.
  void FreeAll() override {}
  // Number of rows × RecordSize (the walk's whole size).
  int MarkAndSize() override;

  // --- fields
  std::string GetPropertyName(int index);           // "" outside the fields
  int GetPropertyIndex(const std::string& name);    // −1 when there is no such field
  // The field's type in the classic numbering: 0 unknown, 1 string, 2 smallint, 3 integer, 5 boolean,
  // 6 float, 7 currency, 8 BCD, 9 date, 10 time, 11 date-time, 12 bytes, 14 autoinc, 15 blob,
  // 16 memo, 17 graphic, 18 formatted memo, 19 OLE.
  int GetPropertyTypeI(int index);
  int GetPropertySizeI(int index);
  bool GetPropertyRequiredI(int index);   // the data layer keeps no required flag: false

  // The text of a field in the row whose address is key. A table whose current index begins with the
  // key fields is searched by key; anything else is scanned (invariants 2 and 3, exact comparison).
  // Empty when the row is not found or the data set cannot be prepared. A class without key fields has
  // no addresses: it answers from the current row (the row Get has just positioned).
  std::string GetPropertyValueI(int index, const std::string& key);
  std::string GetPropertyValueN(const std::string& name, const std::string& key);
  // Writes value into a field of the row whose address is key and writes the table (tables only).
  // False when the row is not found or the data layer refuses the write (its error is not passed on).
  bool SetPropertyValueI(int index, const std::string& key, const std::string& value);
  bool SetPropertyValueN(const std::string& name, const std::string& key, const std::string& value);

  // Appends an empty row to the table and writes it; answers its row element (empty name and address).
  // nil for kinds other than dstTable or when the table cannot be prepared or written.
  framework::TElement* _Create();
  // Deletes the row of element (found as IndexOf finds it) and writes the table; false when not found,
  // for kinds other than dstTable, or when the data layer refuses.
  bool _Destroy(framework::TElement* element);

  // True when the prepared data set has a field of that name (case ignored).
  bool HasField(const std::string& name);
  // The number of key fields of AdressField and key part n (1-based) of a ";"-separated text.
  int AddressFieldCount() const;
  static std::string KeyPart(const std::string& text, int n);

 private:
  friend class TVirtualElement;
  void Forget(TVirtualElement* element);   // a handed-out element is being destroyed
  framework::TElement* RowElement();        // the element of the current row
  std::string AddressOfCurrentRow();
  bool CurrentRowMatches(const std::string& key, bool ignoreCase);
  // Positions the cursor on the row of key; false when not found.
  bool LocateKey(const std::string& key, bool wrap);
  bool KeyedLookupPossible();
  bool SetValue(int index, const std::string& name, const std::string& key, const std::string& value);

  db::TSession* FSession = nullptr;   // not owned
  std::unique_ptr<db::TTable> MyTable;
  std::unique_ptr<db::TQuery> MyQuery;
  db::TDataSet* FMyDataSource = nullptr;   // MyTable or MyQuery once prepared
  std::exception_ptr FPrepareFailure;
  std::string FDataSourcePath;
  std::string FDataSource;
  std::string FAdresField;
  std::string FDSIndexName;
  TDSType FDSType = TDSType::dstTable;
  std::vector<std::string> FSQL;
  std::vector<std::pair<std::string, db::TValue>> FParams;
  TVirtualElement* FVirtualElement = nullptr;   // owned while it has no owner
  std::vector<TVirtualElement*> FHandedOut;     // every live element made by this class (not owned)
  std::string FNameField;
  int LastIndex = 0;
};

// One row of a TDatabaseClass: its class and the address of its row.
class TVirtualElement : public framework::TOwnerElement {
  DOZIZI_CLASS(TVirtualElement, framework::TOwnerElement)

 public:
  TVirtualElement() = default;
  ~TVirtualElement() override;   // its class forgets it

  TDatabaseClass* GetElementClass() const { return FElementClass; }
  void SetElementClass(TDatabaseClass* cls);
  const std::string& GetElementAdress() const { return FElementAdress; }
  void SetElementAdress(const std::string& address) { FElementAdress = address; }
  int GetPropertyCount() const;    // the class's field count; 0 without a class
  std::string GetClassName() const;   // the name of its class element; "" without a class

  int GetSize() override;   // the class's RecordSize; 0 without a class
  // A field of the class's data set (any case) reads that field of this row; any other name reads the
  // element's own property. "" without a class.
  std::string GetPropertyStringByName(const std::string& name) override;
  std::string GetPropertyStringByIndex(int index);
  std::string GetPropertyName(int index) const;
  int GetPropertyTypeI(int index) const;

 private:
  friend class TDatabaseClass;
  TDatabaseClass* FElementClass = nullptr;   // not owned
  std::string FElementAdress;
};

}  // namespace dozizi::common

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::common {

// Registers TDatabaseClass (its rows' class is not registered).
void RegisterDatabaseClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::common
