// databaseclass_test.cpp — tables and queries as entities of row elements, on small fixture tables.
#include "common/databaseclass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/programfolder.h"
#include "support/testfolder.h"

namespace dozizi::common {
namespace {

using db::TFieldDef;
using db::TFieldType;
using framework::TElement;
using framework::TOwnerEntity;

db::TValue Cislo(std::int64_t v) { return db::TValue{v}; }
db::TValue Text(const char* v) { return db::TValue{std::string(v)}; }

// One fixture row, with its members in the order of the table's columns.
struct TRow {
  int Kod;
  const char* Nazev;
};

// The tests share one pattern: MakeTable writes and closes a file, MakeClass describes it to a
// TDatabaseClass, and the first question to the class opens it. The class has one dataset with one
// cursor, so many expectations depend on the calls made before them.
class DatabaseClass : public ::testing::Test {
 protected:
  // A table KOD (short), NAZEV (text 20); keyed by KOD when keyFields is 1.
  void MakeTable(const std::string& name, const std::vector<TRow>& rows, int keyFields = 1) {
    db::TTable t(FSession);
    t.SetDatabaseName(FFolder.Path().string());
    t.SetTableName(name);
    // The fields and the key must be set before CreateTable, which builds the file from them. With
    // 0 key fields the table has no index, which the scanning tests need.
    t.FieldDefs = {TFieldDef{"KOD", TFieldType::Short}, TFieldDef{"NAZEV", TFieldType::Alpha, 20}};
    t.PrimaryKeyFields = keyFields;
    t.CreateTable();
    t.Open();
    for (const TRow& r : rows) {
      t.Append();
      t.FieldByName("KOD").SetAsInteger(r.Kod);
      t.FieldByName("NAZEV").SetAsString(r.Nazev);
      t.Post();
    }
    t.Close();
  }

  // Only settings are made here and nothing is opened, so a class may be made before its table
  // exists. The one key serves both as the address of a row and as its name.
  std::unique_ptr<TDatabaseClass> MakeClass(const std::string& table, const std::string& key = "KOD") {
    auto c = std::make_unique<TDatabaseClass>();
    c->SetSession(&FSession);
    c->SetName("KODY");
    c->SetDataSourcePath(FFolder.Path().string());
    c->SetDataSource(table);
    c->SetAdressField(key);
    c->SetNameField(key);
    return c;
  }

  // Looks through the class's own dataset and does not move it, so a test can check where the last
  // call left the shared cursor.
  static int CurrentKod(TDatabaseClass& c) { return static_cast<int>(c.DSData()->FieldByName("KOD").AsInteger()); }

  test::TTestFolder FFolder;
  db::TSession FSession;
  // KOD is the index plus one, so Get(4) has to stand on KOD 5.
  const std::vector<TRow> FSeven{{1, "jedna"}, {2, "dva"}, {3, "tři"}, {4, "čtyři"}, {5, "pět"}, {6, "šest"},
                                 {7, "sedm"}};
};

TEST_F(DatabaseClass, EmptyTableHasNoRows) {
  MakeTable("Prazdna.db", {});
  auto c = MakeClass("Prazdna.db");
  EXPECT_EQ(c->GetCount(), 0);
  EXPECT_TRUE(c->NoElements());
  EXPECT_EQ(c->FindElementName("1"), nullptr);
  EXPECT_EQ(c->Get(0), nullptr);
}

TEST_F(DatabaseClass, RowElementCarriesAddressAndName) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("kody");   // any letter case, no extension
  EXPECT_EQ(c->GetCount(), 7);
  EXPECT_EQ(c->GetPropertyCount(), 2);
  // The Short takes 2 bytes, and the text of 20 characters takes 21.
  EXPECT_EQ(c->GetRecordSize(), 2 + 21);
  auto* e = dynamic_cast<TVirtualElement*>(c->Get(4));
  ASSERT_NE(e, nullptr);
  // In an address each key value is closed by a semicolon; the name is the bare value.
  EXPECT_EQ(e->GetElementAdress(), "5;");
  EXPECT_EQ(e->GetName(), "5");
  // This is the name given to the class with SetName, not the C++ type of the row.
  EXPECT_EQ(e->GetClassName(), "KODY");
  EXPECT_EQ(e->GetElementClass(), c.get());
}

TEST_F(DatabaseClass, WalkReusesOneElementUntilAnOwnerTakesIt) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db");
  TElement* first = c->Get(0);
  // The same object is refilled for each row, so a pointer from Get describes that row only until
  // the next Get.
  EXPECT_EQ(c->Get(1), first);
  EXPECT_EQ(c->Get(2), first);
  EXPECT_EQ(first->GetName(), "3");

  TOwnerEntity owner;
  // Adding the element to an owner is what takes it from the class. The next Get must then make a
  // new element instead of overwriting this one.
  owner.AddElement(first);
  TElement* next = c->Get(3);
  EXPECT_NE(next, first);
  EXPECT_EQ(next->GetName(), "4");
  EXPECT_EQ(first->GetName(), "3");   // the taken element keeps its last row
  EXPECT_EQ(static_cast<TVirtualElement*>(first)->GetElementAdress(), "3;");
}

TEST_F(DatabaseClass, GetMovesRelativelyFromTheLastIndex) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db");
  c->Get(2);
  EXPECT_EQ(CurrentKod(*c), 3);
  c->Get(5);   // three rows on
  EXPECT_EQ(CurrentKod(*c), 6);
  c->Get(1);   // four rows back
  EXPECT_EQ(CurrentKod(*c), 2);
  // Somebody else moves the cursor: the next step is relative to where it stands now.
  c->DSData()->Next();
  // The step is 2 - 1 = 1 row from the last index asked for. The cursor had already been moved on
  // to KOD 3, so it lands on KOD 4 and not on row 2.
  c->Get(2);
  EXPECT_EQ(CurrentKod(*c), 4);
  c->Get(0);   // always the first row
  EXPECT_EQ(CurrentKod(*c), 1);
  EXPECT_EQ(c->Get(7), nullptr);   // past the rows: nothing, the cursor stays
  EXPECT_EQ(CurrentKod(*c), 1);
}

TEST_F(DatabaseClass, SearchesStartAtTheCurrentRow) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db");
  TElement* three = c->FindElementName("3");
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->GetName(), "3");
  TOwnerEntity owner;
  // The owner keeps this element on KOD 3; otherwise the later searches could refill it and
  // IndexOf would compare against another row.
  owner.AddElement(three);

  c->DSData()->Last();
  EXPECT_EQ(c->FindElementName("3"), nullptr);   // rows before the cursor are not seen
  EXPECT_EQ(c->IndexOf(three), -1);
  // The current row itself takes part in the search: the cursor stands on the last row, and "7" is
  // still found.
  ASSERT_NE(c->FindElementName("7"), nullptr);

  c->DSData()->First();
  c->DSData()->Next();
  // The cursor starts on KOD 2, which counts as 1, so KOD 3 is 2. A successful search leaves the
  // cursor on the row it found.
  EXPECT_EQ(c->IndexOf(three), 2);   // counted from the starting row, beginning at 1
  EXPECT_EQ(CurrentKod(*c), 3);
}

TEST_F(DatabaseClass, FindElementNameIgnoresCase) {
  db::TTable t(FSession);
  t.SetDatabaseName(FFolder.Path().string());
  t.SetTableName("Zkratky.db");
  t.FieldDefs = {TFieldDef{"KOD", TFieldType::Alpha, 4}};
  t.PrimaryKeyFields = 1;
  t.CreateTable();
  t.Open();
  for (const char* k : {"ab", "Čd", "xy"}) {
    t.Append();
    t.FieldByName("KOD").SetAsString(k);
    t.Post();
  }
  t.Close();
  auto c = MakeClass("Zkratky.db");
  // Letter case must be ignored beyond ASCII too: "čD" has to match the stored "Čd".
  TElement* e = c->FindElementName("čD");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetName(), "Čd");
  // The search runs onward from the current row, so the cursor goes back to the top before looking
  // for a row that may stand earlier.
  c->DSData()->First();
  EXPECT_NE(c->FindElementName("AB"), nullptr);
}

TEST_F(DatabaseClass, FindElementNameWithSeveralKeyFieldsIsTheCallersError) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db", "KOD;NAZEV");
  EXPECT_THROW(c->FindElementName("1"), db::EDatabaseError);
}

TEST_F(DatabaseClass, RowElementReadsFieldsByNameAndFallsBackToItsOwnProperties) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db");
  TElement* e = c->Get(3);
  EXPECT_EQ(e->GetPropertyStringByName("nazev"), "čtyři");
  // The table has no field of this name, so the element answers from its own published property.
  EXPECT_EQ(e->GetPropertyStringByName("ElementAdress"), "4;");
  EXPECT_EQ(e->GetPropertyStringByName("Name"), "4");
  // A keyed table finds the row by key wherever the cursor is.
  c->DSData()->First();
  EXPECT_EQ(e->GetPropertyStringByName("NAZEV"), "čtyři");
  auto* v = static_cast<TVirtualElement*>(e);
  EXPECT_EQ(v->GetPropertyStringByIndex(1), "čtyři");
  EXPECT_EQ(v->GetPropertyName(1), "NAZEV");
  EXPECT_EQ(v->GetPropertyTypeI(0), 2);   // smallint
  EXPECT_EQ(v->GetPropertyTypeI(1), 1);   // string
  EXPECT_EQ(c->GetPropertyIndex("nazev"), 1);
  EXPECT_EQ(c->GetPropertyIndex("CHYBI"), -1);
  // The size of a property is the declared length of the field, 20, not the 21 bytes that it adds
  // to the record size.
  EXPECT_EQ(c->GetPropertySizeI(1), 20);
}

TEST_F(DatabaseClass, ClassWithoutKeyFieldsAnswersFromTheRowAWalkStandsOn) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db", "");
  c->SetNameField("NAZEV");
  // With no key there is no address by which to find the row again, so values come from wherever
  // the cursor stands and must be read before the next move. The indexes mix single steps with
  // longer ones.
  for (int i : {0, 1, 4, 6}) {
    TElement* e = c->Get(i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetPropertyStringByName("NAZEV"), FSeven[static_cast<std::size_t>(i)].Nazev);
    EXPECT_EQ(static_cast<TVirtualElement*>(e)->GetPropertyStringByIndex(0), std::to_string(i + 1));
  }
}

TEST_F(DatabaseClass, UnindexedTableIsScannedByNameWithWrapButByIndexWithout) {
  MakeTable("Volna.db", FSeven, 0);
  auto c = MakeClass("Volna.db");
  c->Get(4);   // cursor on KOD 5
  // The scan starts at KOD 5, reaches the end and goes on from the top until it finds KOD 2.
  EXPECT_EQ(c->GetPropertyValueN("NAZEV", "2;"), "dva");
  EXPECT_EQ(CurrentKod(*c), 2);
  c->Get(0);   // relative moves: back to the first row, then on to KOD 5
  c->Get(4);
  EXPECT_EQ(CurrentKod(*c), 5);
  // The same address and starting row as above, but reading by field index stops at the last row
  // and answers an empty text.
  EXPECT_EQ(c->GetPropertyValueI(1, "2;"), "");
  EXPECT_EQ(c->GetPropertyValueI(1, "7;"), "sedm");   // the failed scan left the cursor on the last row
}

TEST_F(DatabaseClass, KeyNotLeadingTheIndexIsFoundByScanning) {
  // Keyed by ODD and KOD; the class is keyed by KOD alone.
  test::WriteTable(FSession, FFolder.Path() / "Dvoj.db",
                 {TFieldDef{"ODD", TFieldType::Short}, TFieldDef{"KOD", TFieldType::Short},
                  TFieldDef{"NAZEV", TFieldType::Alpha, 10}},
                 2, {{Cislo(1), Cislo(7), Text("a")}, {Cislo(2), Cislo(3), Text("b")}});
  auto c = MakeClass("Dvoj.db");
  EXPECT_EQ(c->GetPropertyValueN("NAZEV", "3;"), "b");
  EXPECT_EQ(c->GetPropertyValueN("NAZEV", "7;"), "a");
}

TEST_F(DatabaseClass, WalkOverRowsSharingAnAddressReadsEachRow) {
  // Keyed by HS and species, the class by HS alone: a management set has several rows.
  test::WriteTable(FSession, FFolder.Path() / "Mel.db",
                 {TFieldDef{"HS", TFieldType::Short}, TFieldDef{"DR", TFieldType::Alpha, 3},
                  TFieldDef{"MZD", TFieldType::Short}},
                 2,
                 {{Cislo(21), Text("BK"), Cislo(20)},
                  {Cislo(21), Text("DB"), Cislo(15)},
                  {Cislo(21), Text("JD"), Cislo(5)},
                  {Cislo(23), Text("BK"), Cislo(30)}});
  auto c = MakeClass("Mel.db", "HS");
  ASSERT_EQ(c->GetCount(), 4);
  std::vector<std::string> precteno;
  for (int i = 0; i < c->GetCount(); ++i) {
    // Three rows share the address "21;". Seeking by address for each value would return BK 20
    // three times, so the row under the cursor has to be used while its address matches.
    TElement* e = c->Get(i);
    ASSERT_NE(e, nullptr);
    precteno.push_back(e->GetPropertyStringByName("HS") + " " + e->GetPropertyStringByName("DR") + " " +
                       e->GetPropertyStringByName("MZD"));
  }
  EXPECT_EQ(precteno, (std::vector<std::string>{"21 BK 20", "21 DB 15", "21 JD 5", "23 BK 30"}));
  // From another row the address still finds its first row.
  c->Get(3);
  EXPECT_EQ(c->GetPropertyValueN("DR", "21;"), "BK");
}

TEST_F(DatabaseClass, WritesCreatesAndDeletesRowsOnDisk) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db");
  EXPECT_TRUE(c->SetPropertyValueN("nazev", "2;", "DVĚ"));
  EXPECT_TRUE(c->SetPropertyValueI(1, "3;", "TŘI"));
  EXPECT_FALSE(c->SetPropertyValueN("NAZEV", "99;", "x"));
  EXPECT_FALSE(c->SetPropertyValueN("CHYBI", "2;", "x"));

  // The row with KOD 7. The owner takes the element, so it outlives its row and can be handed to
  // _Destroy a second time.
  TElement* row = c->Get(6);
  TOwnerEntity owner;
  owner.AddElement(row);
  // Moves the cursor away, so that _Destroy has to find the row by the element's address and
  // cannot just delete the current one.
  c->DSData()->First();
  EXPECT_TRUE(c->_Destroy(row));
  EXPECT_FALSE(c->_Destroy(row));   // gone now

  // The new row is appended empty. Its key has no value yet, so the address is empty as well.
  auto* created = dynamic_cast<TVirtualElement*>(c->_Create());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetElementAdress(), "");

  // A second dataset reads the table independently of the class, so the checks see what was really
  // written.
  db::TTable check(FSession);
  check.SetDatabaseName(FFolder.Path().string());
  check.SetTableName("Kody.db");
  check.ReadOnlyTable = true;
  check.Open();
  EXPECT_EQ(check.RecordCount(), 7);   // one deleted, one empty appended
  ASSERT_TRUE(check.FindKey({db::TValue{int64_t{2}}}));
  EXPECT_EQ(check.FieldByName("NAZEV").AsString(), "DVĚ");
  ASSERT_TRUE(check.FindKey({db::TValue{int64_t{3}}}));
  EXPECT_EQ(check.FieldByName("NAZEV").AsString(), "TŘI");
  EXPECT_FALSE(check.FindKey({db::TValue{int64_t{7}}}));
}

TEST_F(DatabaseClass, MissingTableAnswersNothingAndIsTriedAgain) {
  auto c = MakeClass("Pozdeji.db");
  EXPECT_EQ(c->GetCount(), 0);
  EXPECT_EQ(c->Get(0), nullptr);
  EXPECT_EQ(c->IndexOf(nullptr), -1);
  EXPECT_EQ(c->GetPropertyValueN("NAZEV", "1;"), "");
  EXPECT_EQ(c->GetPropertyIndex("NAZEV"), -1);
  EXPECT_EQ(c->GetRecordSize(), 0);
  MakeTable("Pozdeji.db", FSeven);
  // The same object succeeds once the file exists: a failed opening is not remembered, and each
  // question tries again.
  EXPECT_EQ(c->GetCount(), 7);
}

TEST_F(DatabaseClass, WithoutSessionOrOfKindQbeNothingOpens) {
  MakeTable("Kody.db", FSeven);
  auto qbe = MakeClass("Kody.db");
  qbe->SetDataSourceType(TDSType::dstQBE);
  EXPECT_EQ(qbe->GetCount(), 0);
  EXPECT_FALSE(qbe->PrepareDataSet());
  auto lone = MakeClass("Kody.db");
  lone->SetSession(nullptr);
  EXPECT_EQ(lone->GetCount(), 0);
}

TEST_F(DatabaseClass, QueryRowsAreElementsToo) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass({});
  c->SetDataSourceType(TDSType::dstSQL);
  // The statement is given line by line, and the lines must stay separate words when put together.
  // It selects KOD 5, 6 and 7, so index 1 is 6.
  c->SetDSSQL({"SELECT KOD, NAZEV FROM Kody", "WHERE KOD > 4 ORDER BY KOD"});
  EXPECT_EQ(c->GetCount(), 3);
  EXPECT_EQ(c->Get(1)->GetName(), "6");
  EXPECT_EQ(c->Get(2)->GetPropertyStringByName("NAZEV"), "sedm");
  EXPECT_EQ(c->_Create(), nullptr);   // queries take no rows
}

TEST_F(DatabaseClass, QueryCodesAreBoundNotPasted) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass({});
  c->SetDataSourceType(TDSType::dstSQLdef);
  c->SetDSSQL({"SELECT KOD FROM Kody WHERE NAZEV = :nazev"});
  // Pasted between quotes, this value would end the text early and make the condition true for all
  // seven rows. Bound as a parameter, it is only a name that no row has, hence the count of 0.
  c->SetDSParam("nazev", db::TValue{std::string("x' OR '1'='1")});
  EXPECT_EQ(c->GetCount(), 0);
  auto d = MakeClass({});
  d->SetDataSourceType(TDSType::dstSQL);
  d->SetDSSQL({"SELECT KOD FROM Kody WHERE NAZEV = :nazev"});
  d->SetDSParam("NAZEV", db::TValue{std::string("x")});
  // Parameter names ignore letter case, so this sets the same parameter again and does not add a
  // second one.
  d->SetDSParam("nazev", db::TValue{std::string("šest")});   // replaces the value
  EXPECT_EQ(d->GetCount(), 1);
  EXPECT_EQ(d->Get(0)->GetName(), "6");
}

TEST_F(DatabaseClass, WholeSizeIsRowsTimesRecordSize) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db");
  EXPECT_EQ(c->GetWholeSize(), 7 * (2 + 21));
  EXPECT_EQ(framework::GetPropTextByName(c.get(), "RecordSize"), "23");
}

TEST_F(DatabaseClass, ElementFreedByItsOwnerIsForgotten) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db");
  {
    TOwnerEntity owner;
    // The class must drop its pointer when the owner frees the element; otherwise the next Get
    // would refill freed memory.
    owner.AddElement(c->Get(0));
  }   // the owner frees the element it took
  TElement* again = c->Get(1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetName(), "2");
}

TEST_F(DatabaseClass, TakenElementOutlivesItsClass) {
  MakeTable("Kody.db", FSeven);
  auto c = MakeClass("Kody.db");
  TOwnerEntity owner;
  owner.AddElement(c->Get(2));
  c->Get(3);   // a second, untaken element: freed with the class
  // The class goes while the owner still holds a row. The element must lose its link to the class
  // and answer empty texts from then on, keeping only the address it had copied.
  c.reset();
  auto* kept = static_cast<TVirtualElement*>(owner.Get(0));
  EXPECT_EQ(kept->GetElementClass(), nullptr);
  EXPECT_EQ(kept->GetClassName(), "");
  EXPECT_EQ(kept->GetPropertyStringByName("NAZEV"), "");
  EXPECT_EQ(kept->GetElementAdress(), "3;");
}

TEST_F(DatabaseClass, KeyPartsOfAddresses) {
  // Parts are counted from 1. The closing semicolon may be missing, and a part beyond the last one
  // is empty.
  EXPECT_EQ(TDatabaseClass::KeyPart("5;", 1), "5");
  EXPECT_EQ(TDatabaseClass::KeyPart("a;b;", 2), "b");
  EXPECT_EQ(TDatabaseClass::KeyPart("a;b;", 3), "");
  EXPECT_EQ(TDatabaseClass::KeyPart("abc", 1), "abc");
  TDatabaseClass c;
  EXPECT_EQ(c.AddressFieldCount(), 0);
  c.SetAdressField("ODD;DIL");
  EXPECT_EQ(c.AddressFieldCount(), 2);
  c.SetAdressField("ODD;DIL;");
  // A semicolon at the end closes the last field and does not start a third, empty one.
  EXPECT_EQ(c.AddressFieldCount(), 2);
}

TEST(DatabaseClassRegistry, ClassIsRegisteredByName) {
  framework::TRovezClasses reg;
  RegisterDatabaseClasses(reg);
  // Class names are found whatever their letter case. An instance made this way has no session, so
  // it must answer a count of 0 and not fail.
  const framework::TMetaClass* cls = reg.GetClass("tdatabaseclass");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<framework::TPersistent> made(cls->Create());
  auto* dc = dynamic_cast<TDatabaseClass*>(made.get());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->GetCount(), 0);   // no session yet
  EXPECT_EQ(reg.GetClass("TVirtualElement"), nullptr);
}

}  // namespace
}  // namespace dozizi::common
