// programfolder.cpp — the program's code-list tables in a test's program folder.
#include "support/programfolder.h"

#include "platform/db/table.h"

namespace dozizi::test {

// Builds real tables on disk for tests through db::TTable. Both functions make the folder first,
// set the name and field definitions, call CreateTable, and only then open the table, add each row
// as an Append and Post pair, and close it. They share nothing but the caller's session.
void WriteDecisionTypes(db::TSession& session, const std::filesystem::path& programFolder) {
  std::filesystem::create_directories(programFolder / "ciselnik");
  db::TTable t(session);
  t.SetDatabaseName((programFolder / "ciselnik").string());
  t.SetTableName("CisDokum.DB");
  t.FieldDefs = {{"Typ_Dokum", db::TFieldType::Alpha, 2, 0}, {"Kod", db::TFieldType::Alpha, 5, 0},
                 {"Popis", db::TFieldType::Alpha, 40, 0}};
  t.CreateTable();
  t.Open();
  t.Append();
  t.FieldByName("Typ_Dokum").SetAsString("R");
  t.FieldByName("Kod").SetAsString("6");
  t.FieldByName("Popis").SetAsString("Povolení těžby");
  t.Post();
  t.Close();
}

void WriteTable(db::TSession& session, const std::filesystem::path& file, std::vector<db::TFieldDef> fields,
                int keyFields, const std::vector<std::vector<db::TValue>>& rows) {
  std::filesystem::create_directories(file.parent_path());
  db::TTable t(session);
  t.SetTableName(file.string());
  t.FieldDefs = std::move(fields);
  // Set before CreateTable, as the field definitions are, because the table is created from them.
  t.PrimaryKeyFields = keyFields;
  t.CreateTable();
  t.Open();
  for (const auto& row : rows) {
    t.Append();
    // Values go in by position, so a row must not hold more values than there are fields.
    for (std::size_t i = 0; i < row.size(); ++i) t.Fields(static_cast<int>(i)).SetValue(row[i]);
    t.Post();
  }
  t.Close();
}

}  // namespace dozizi::test
