// query_test.cpp — local SQL over dBase and in-memory tables: the SELECT shapes the stores use, bound
// values, UPDATE written back, ALTER TABLE as a restructure on a copy.
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "memoryformat.h"
#include "platform/db/dbasetable.h"
#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TValue I(int64_t v) { return TValue{v}; }
TValue S(std::string v) { return TValue{std::move(v)}; }
TValue N(double v) { return TValue{v}; }

class QueryTest : public ::testing::Test {
 protected:
  QueryTest() {
    // A GIS area table (P0110): compartment, subcompartment, stand, group list, area.
    TTableImage image;
    image.Fields = {{"ODDELENI", TFieldType::Long, 4, 0},
                    {"DILEC", TFieldType::Alpha, 1, 0},
                    {"POROST", TFieldType::Alpha, 1, 0},
                    {"SKUPINA", TFieldType::Alpha, 20, 0},
                    {"PLOCHA", TFieldType::Number, 10, 2}};
    image.Records = {{I(5), S("a"), S("1"), S("2,3"), N(1.5)},
                     {I(5), S("a"), S("1"), S("1"), N(2.25)},
                     {I(5), S("b"), S("2"), S("4"), N(4)},
                     {I(6), S("a"), S("1"), S("5"), N(10)},
                     {I(5), S("b"), {}, S("6"), N(0.25)}};
    TDbaseFormat().Save(Folder / "P0110.DBF", image);
    auto mem = std::make_unique<test::TMemoryFormat>();
    Mem = mem.get();
    Session.RegisterFormat(".mem", std::move(mem));
  }

  std::string Path() const { return (Folder / "P0110.DBF").string(); }

  std::vector<std::string> Values(TQuery& q, const std::string& field) {
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName(field).AsString());
    return out;
  }

  test::TTestFolder Folder;
  TSession Session;
  test::TMemoryFormat* Mem = nullptr;
};

// ---- SELECT shapes ---------------------------------------------------------------------------------------------

struct SelectCase {
  const char* name;
  std::vector<std::string> sql;   // "%P" stands for the table's path
  std::vector<std::pair<std::string, TValue>> params;
  std::string column;
  std::vector<std::string> expected;
};

class SelectShapes : public QueryTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectShapes, GiveTheExpectedRows) {
  const SelectCase& c = GetParam();
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  for (std::string line : c.sql) {
    if (auto p = line.find("%P"); p != std::string::npos) line.replace(p, 2, Path());
    q.SQL.push_back(line);
  }
  for (const auto& [name, value] : c.params) q.SetParam(name, value);
  q.Open();
  EXPECT_EQ(Values(q, c.column), c.expected);
}

const SelectCase kSelectCases[] = {
    {"StarFromQuotedPathWithBoundValues",
     {"select * from '%P'", "where ODDELENI=:odd and DILEC=:dil", "order by SKUPINA"},
     {{"odd", I(5)}, {"DIL", S("a")}},
     "SKUPINA",
     {"1", "2,3"}},
    {"ColumnListByTableName", {"SELECT DILEC, POROST FROM p0110 WHERE ODDELENI = 6"}, {}, "dilec", {"a"}},
    {"Distinct", {"SELECT DISTINCT DILEC FROM P0110.DBF ORDER BY DILEC"}, {}, "DILEC", {"a", "b"}},
    {"SumWithAliasGrouped",
     {"select DILEC, SUM(PLOCHA) as CELKEM from \"%P\" where ODDELENI = :o group by DILEC order by DILEC"},
     {{"o", I(5)}},
     "CELKEM",
     {"3.75", "4.25"}},
    {"ComparisonsJoinedByAnd", {"select SKUPINA from P0110 where PLOCHA >= 2 and PLOCHA < 5 order by PLOCHA"}, {}, "SKUPINA",
     {"1", "4"}},
    {"NumberRunningIntoAWord", {"select SKUPINA from '%P' where ODDELENI=6and POROST='1'"}, {}, "SKUPINA", {"5"}},
    {"NullIsNotEqualToAnything", {"select SKUPINA from P0110 where POROST = :p"}, {{"p", TValue{}}}, "SKUPINA", {}},
    {"BoundTextNeverChangesTheStatement", {"select SKUPINA from P0110 where DILEC = :d"}, {{"d", S("x' OR '1'='1")}},
     "SKUPINA", {}},
};
INSTANTIATE_TEST_SUITE_P(LocalSql, SelectShapes, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, ResultFieldsKeepTheirKindsAndAreReadOnly) {
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"select ODDELENI, DILEC, PLOCHA, count(*) as N from P0110 group by ODDELENI, DILEC, PLOCHA"};
  q.Open();
  EXPECT_EQ(q.FieldByName("ODDELENI").DataType(), TFieldType::Long);
  EXPECT_EQ(q.FieldByName("DILEC").DataType(), TFieldType::Alpha);
  EXPECT_EQ(q.FieldByName("DILEC").Size(), 1);
  EXPECT_EQ(q.FieldByName("PLOCHA").DataType(), TFieldType::Number);
  EXPECT_EQ(q.FieldByName("N").DataType(), TFieldType::Long);
  EXPECT_EQ(q.RecordCount(), 5);
  EXPECT_THROW(q.Edit(), EDatabaseError);
}

TEST_F(QueryTest, BadStatementsAreErrors) {
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"select * from NOTHERE.DBF"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  q.SQL = {"select nonsense from P0110"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  q.SQL = {"update P0110 set DILEC = 'x'"};
  EXPECT_THROW(q.Open(), EDatabaseError);   // not a SELECT
  q.SQL = {"select * from P0110 where DILEC = :missing"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  q.SQL = {"select * from P0110; delete from P0110"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  EXPECT_FALSE(q.Active());
}

// ---- UPDATE ------------------------------------------------------------------------------------------------------

TEST_F(QueryTest, UpdateSetColumnToColumnIsWrittenAndSeenByOpenTables) {
  TTable open(Session);
  open.SetTableName(Path());
  open.Open();
  TQuery q(Session);
  q.SQL = {"UPDATE '" + Path() + "' SET SKUPINA = DILEC where ODDELENI = :o"};
  q.SetParam("o", I(6));
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 1);
  open.Last();
  open.Prior();
  EXPECT_EQ(open.FieldByName("SKUPINA").AsString(), "a");   // the open table sees it
  const TTableImage onDisk = TDbaseFormat().Load(Path(), {});
  EXPECT_EQ(onDisk.Records[3][3], S("a"));
  EXPECT_EQ(onDisk.Records[0][3], S("2,3"));
}

TEST_F(QueryTest, UpdateThatDuplicatesAKeyChangesNothing) {
  TTableImage image;
  image.Fields = {{"ID", TFieldType::Long, 0, 0}, {"X", TFieldType::Long, 0, 0}};
  image.KeyFieldCount = 1;
  image.Records = {{I(1), I(10)}, {I(2), I(20)}};
  Mem->Put(Folder / "K.mem", image);
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"update K.mem set ID = 1"};
  EXPECT_THROW(q.ExecSQL(), EKeyViolation);
  EXPECT_EQ(Mem->Get(Folder / "K.mem").Records[1][0], I(2));
  q.SQL = {"delete from K.mem where X > :x"};
  q.SetParam("x", I(15));
  q.ExecSQL();
  EXPECT_EQ(Mem->Get(Folder / "K.mem").Records.size(), 1u);
}

TEST_F(QueryTest, FailedWriteOfAnUpdateLeavesRowsAndFileAsTheyWere) {
  TTableImage image;
  image.Fields = {{"X", TFieldType::Long, 0, 0}};
  image.Records = {{I(1)}, {I(2)}};
  Mem->Put(Folder / "U.mem", image);
  TTable open(Session);
  open.SetDatabaseName(Folder.Path().string());
  open.SetTableName("u.mem");
  open.Open();
  Mem->FailSaves = true;
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"update U.mem set X = X + 10"};
  EXPECT_THROW(q.ExecSQL(), EDatabaseError);
  open.First();
  EXPECT_EQ(open.FieldByName("X").AsInteger(), 1);
  EXPECT_EQ(Mem->Get(Folder / "U.mem").Records[0][0], I(1));
}

// ---- ALTER TABLE ---------------------------------------------------------------------------------------------------

TEST_F(QueryTest, AlterTableAddsAndDropsColumnsOfADbaseTable) {
  TQuery q(Session);
  q.SQL = {"ALTER TABLE '" + Path() + "' ADD ORP INTEGER"};
  q.ExecSQL();
  q.SQL = {"ALTER TABLE '" + Path() + "'", "ADD ZONACE CHAR(3),", "ADD column CISLO_ZONY INTEGER, drop column SKUPINA"};
  q.ExecSQL();
  const TTableImage t = TDbaseFormat().Load(Path(), {});
  std::vector<std::string> names;
  for (const auto& f : t.Fields) names.push_back(f.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"ODDELENI", "DILEC", "POROST", "PLOCHA", "ORP", "ZONACE", "CISLO_ZONY"}));
  EXPECT_EQ(t.Fields[5].Size, 3);
  ASSERT_EQ(t.Records.size(), 5u);
  EXPECT_EQ(t.Records[2][3], N(4));
  EXPECT_TRUE(IsNull(t.Records[2][4]));
}

TEST_F(QueryTest, WideningThroughAnAuxiliaryColumnKeepsTheTexts) {
  // The six statements that widen a land-use column on a copy; the column ends up last and 70 wide.
  TTableImage image;
  image.Fields = {{"ID", TFieldType::Long, 0, 0}, {"BZL_VYUZ", TFieldType::Alpha, 40, 0}, {"BZL", TFieldType::Short, 0, 0}};
  image.Records = {{I(1), S("louka u potoka"), I(3)}, {I(2), {}, I(4)}};
  Mem->Put(Folder / "BEZLESI.mem", image);
  const std::string copy = "'" + (Folder / "bezlesi.MEM").string() + "'";
  TQuery q(Session);
  for (const std::string& statement :
       {"ALTER TABLE " + copy + " add BZL_VYUZ_pom char(70)", "UPDATE " + copy + " SET BZL_VYUZ_pom = BZL_VYUZ",
        "ALTER TABLE " + copy + " drop column BZL_VYUZ", "ALTER TABLE " + copy + " add column BZL_VYUZ char(70)",
        "UPDATE " + copy + " SET BZL_VYUZ = BZL_VYUZ_pom", "ALTER TABLE " + copy + " drop column BZL_VYUZ_pom"}) {
    q.SQL = {statement};
    q.ExecSQL();
  }
  const TTableImage& t = Mem->Get(Folder / "BEZLESI.mem");
  ASSERT_EQ(t.Fields.size(), 3u);
  EXPECT_EQ(t.Fields[2].Name, "BZL_VYUZ");
  EXPECT_EQ(t.Fields[2].Size, 70);
  EXPECT_EQ(t.Records[0][2], S("louka u potoka"));
  EXPECT_TRUE(IsNull(t.Records[1][2]));
  EXPECT_EQ(t.Records[1][1], I(4));
}

TEST_F(QueryTest, AReadOnlyDatabaseAnswersQueriesButRefusesUpdatesAndAlters) {
  TDatabase data(Session, "GIS");
  data.Params = {"PATH=" + Folder.Path().string()};
  data.ReadOnly = true;
  const std::string before = ReadBytes(Path());
  TQuery q(Session);
  q.DatabaseName = "GIS";
  q.SQL = {"SELECT PLOCHA FROM P0110 WHERE ODDELENI = 6"};
  q.Open();
  EXPECT_EQ(Values(q, "PLOCHA"), std::vector<std::string>{"10"});
  q.Close();
  for (const std::string& sql : {std::string("UPDATE P0110 SET SKUPINA = DILEC"), std::string("DELETE FROM P0110"),
                                 std::string("ALTER TABLE P0110 ADD ORP INTEGER")}) {
    q.SQL = {sql};
    EXPECT_THROW(q.ExecSQL(), EDatabaseError) << sql;
  }
  EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(QueryTest, FailedAlterLeavesTheTableAsItWas) {
  const std::string before = ReadBytes(Path());
  TQuery q(Session);
  for (const std::string& tail : {std::string(" ADD ORP INTEGER, DROP NOTHERE"), std::string(" ADD DILEC CHAR(2)"),
                                  std::string(" DROP COLUMN"), std::string(" ADD X WHATEVER"),
                                  std::string(" ADD MUCH_TOO_LONG_NAME INTEGER")}) {
    q.SQL = {"ALTER TABLE '" + Path() + "'" + tail};
    EXPECT_THROW(q.ExecSQL(), EDatabaseError) << tail;
    EXPECT_EQ(ReadBytes(Path()), before) << tail;
  }
  for (const auto& entry : fs::directory_iterator(Folder.Path()))
    EXPECT_TRUE(entry.path().filename() == "P0110.DBF" || entry.path().filename() == "P0110.DBF.lck")
        << "left behind: " << entry.path();
}

TEST_F(QueryTest, AlterOfAnOpenTableIsRefused) {
  TTable open(Session);
  open.SetTableName(Path());
  open.Open();
  TQuery q(Session);
  q.SQL = {"ALTER TABLE '" + Path() + "' ADD ORP INTEGER"};
  EXPECT_THROW(q.ExecSQL(), EDatabaseError);
  open.Close();
  q.ExecSQL();
  open.Open();
  EXPECT_NE(open.FindField("orp"), nullptr);
}

TEST_F(QueryTest, RestructureWhoseSaveFailsKeepsTheOriginal) {
  TTableImage image;
  image.Fields = {{"A", TFieldType::Long, 0, 0}};
  image.Records = {{I(1)}};
  Mem->Put(Folder / "R.mem", image);
  Mem->FailSaves = true;
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"ALTER TABLE R.mem ADD B INTEGER"};
  EXPECT_THROW(q.ExecSQL(), EDatabaseError);
  EXPECT_EQ(Mem->Get(Folder / "R.mem").Fields.size(), 1u);
}

}  // namespace
}  // namespace dozizi::db
