// query_test.cpp — local SQL over dBase and in-memory tables: the SELECT shapes the stores use, bound
// values, UPDATE written back, ALTER TABLE as a restructure on a copy.
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <functional>
#include <random>

#include "memoryformat.h"
#include "platform/db/dbasetable.h"
#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::db::query_test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file unchanged, so that two calls can be compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sets a file's time back by an hour, as tables stand when the stores run: a file changed within the
// last seconds is loaded again by every statement, however it looks.
void WrittenAnHourAgo(const fs::path& file) {
  // Counts back from the file's own time rather than from the present, so a second call takes off
  // another hour.
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
}

// Waits until the clock that stamps files has moved past the file's last change, so that a change made
// after this gets a time of its own (file times come from a clock that ticks every few milliseconds).
void WaitForTheNextFileClockTick(const fs::path& file) {
  struct stat st {};
  // A failed ASSERT only returns from the function it stands in, which must return void for that
  // reason. The calling test would run on with the failure recorded.
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  for (;;) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // Only a strictly later time will do. With a change stamped 10 s 500 ns, a clock at 10 s 500
    // ns still waits and one at 10 s 501 ns returns. The change time (ctim) is compared because,
    // unlike the modification time, a program cannot set it back.
    if (now.tv_sec > st.st_ctim.tv_sec || (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec > st.st_ctim.tv_nsec)) return;
    ::usleep(1000);
  }
}

// C linkage ties this to the C library's own variable, although it is declared inside a namespace.
extern "C" char** environ;

// Runs this test binary again as another program doing `action` on `table` (see OtherProgram below)
// and answers its exit status.
int RunOtherProgram(const std::string& action, const fs::path& table) {
  // On Linux this link names the running executable, so the child is the same build whatever the
  // working directory.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  // The other program is a disabled test, which an ordinary run skips, so it takes the first flag
  // to run it at all. The filter keeps the child from running the whole suite, and with it the
  // test that started the child.
  std::vector<std::string> args = {self, "--gtest_also_run_disabled_tests",
                                   "--gtest_filter=QueryOtherProgram.DISABLED_ChangesATable"};
  // The action and the table travel as environment variables beside the inherited ones. They are
  // put in the child's list only, so this process's own environment stays as it is.
  std::vector<std::string> env = {"DOZIZI_OTHER_ACTION=" + action, "DOZIZI_OTHER_TABLE=" + table.string()};
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  // These hold bare pointers into the strings of args and env. They may be taken only once both
  // vectors are complete, because a growing vector moves its strings and leaves earlier pointers
  // dangling.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  // Both lists must end in a null pointer, which is how posix_spawn finds their length.
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  // Sends the child's standard output to /dev/null, so that its test report does not mix with this
  // one. Its standard error still comes through.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  // posix_spawn returns its error number directly instead of setting errno. An exit status lies
  // between 0 and 255, so -1 cannot be mistaken for one.
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status and counts as -1. The test program exits with 0
  // only when its test passed, so callers compare with 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// These three fix the kind of value that a TValue holds: I(4) is a 64-bit integer and N(4) a
// double. An empty TValue{} stands for null.
TValue I(int64_t v) { return TValue{v}; }
TValue S(std::string v) { return TValue{std::move(v)}; }
TValue N(double v) { return TValue{v}; }

// GoogleTest builds a new fixture for each test, so each one starts with its own folder, its own
// session and a freshly written P0110.DBF. Changes made by one test cannot reach another.
class QueryTest : public ::testing::Test {
 protected:
  QueryTest() {
    // A GIS area table (P0110): compartment, subcompartment, stand, group list, area.
    TTableImage image;
    // Name, kind, width and decimals of each column. The order counts as well, since tests read
    // stored records by column number: 3 is SKUPINA and 4 is PLOCHA.
    image.Fields = {{"ODDELENI", TFieldType::Long, 4, 0},
                    {"DILEC", TFieldType::Alpha, 1, 0},
                    {"POROST", TFieldType::Alpha, 1, 0},
                    {"SKUPINA", TFieldType::Alpha, 20, 0},
                    {"PLOCHA", TFieldType::Number, 10, 2}};
    // Tests rely on the order and content of these rows. Record 3 is the only one of compartment
    // 6, the other four belong to compartment 5, and the last has a null POROST. A changed area
    // also changes the expected sums.
    image.Records = {{I(5), S("a"), S("1"), S("2,3"), N(1.5)},
                     {I(5), S("a"), S("1"), S("1"), N(2.25)},
                     {I(5), S("b"), S("2"), S("4"), N(4)},
                     {I(6), S("a"), S("1"), S("5"), N(10)},
                     {I(5), S("b"), {}, S("6"), N(0.25)}};
    TDbaseFormat().Save(Folder / "P0110.DBF", image);
    // The plain pointer is taken before the format is moved into the session, which owns it from
    // then on. Mem is therefore usable only while Session lives. Through it tests put tables in
    // place, count loads and make saves fail.
    auto mem = std::make_unique<test::TMemoryFormat>();
    Mem = mem.get();
    Session.RegisterFormat(".mem", std::move(mem));
  }

  std::string Path() const { return (Folder / "P0110.DBF").string(); }

  // K.mem in the memory format: ID (the key) and X, the rows (1, 10) and (2, 20). Returns its image.
  TTableImage PutKeyTable() {
    TTableImage image;
    image.Fields = {{"ID", TFieldType::Long, 0, 0}, {"X", TFieldType::Long, 0, 0}};
    // The first field alone is the key, so two rows with the same ID are a key violation.
    image.KeyFieldCount = 1;
    image.Records = {{I(1), I(10)}, {I(2), I(20)}};
    Mem->Put(Folder / "K.mem", image);
    return image;
  }

  // Collects one column from the first row to the last as text, so numbers are compared in their
  // printed form, such as "3.75". It starts with First, so the cursor may stand anywhere before
  // the call; afterwards it stands at the end.
  std::vector<std::string> Values(TQuery& q, const std::string& field) {
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName(field).AsString());
    return out;
  }

  // Members are destroyed in reverse order, so the session goes before the folder that holds its
  // tables.
  test::TTestFolder Folder;
  TSession Session;
  test::TMemoryFormat* Mem = nullptr;
};

// ---- SELECT shapes ---------------------------------------------------------------------------------------------

struct SelectCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the list.
  const char* name;
  std::vector<std::string> sql;   // "%P" stands for the table's path
  // Names are given without the colon and in either case: the first case binds :dil as "DIL".
  std::vector<std::pair<std::string, TValue>> params;
  std::string column;
  std::vector<std::string> expected;
};

class SelectShapes : public QueryTest, public ::testing::WithParamInterface<SelectCase> {};

// Builds the statement line by line, binds the values, then compares one column of the result,
// including the order of its rows.
TEST_P(SelectShapes, GiveTheExpectedRows) {
  const SelectCase& c = GetParam();
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  // The line is a copy, because the path is put into it while the shared case stays unchanged.
  // Only the first "%P" of a line is replaced.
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
// Names each test after its case, so a failure shows for instance "Distinct" instead of a number.
INSTANTIATE_TEST_SUITE_P(LocalSql, SelectShapes, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same shapes one after another in one session, twice: later ones run on the table loaded by the
// first and on the indexes that the ones before made.
TEST_F(QueryTest, SelectShapesGiveTheSameRowsOnTheSessionsLoadedTable) {
  // Without this the file would count as just changed and be loaded for each statement, and the
  // shared table and its indexes would go untested.
  WrittenAnHourAgo(Path());
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  for (int round = 0; round < 2; ++round)
    for (const SelectCase& c : kSelectCases) {
      // The query is reused, so lines appended without clearing would extend the statement before.
      q.SQL.clear();
      for (std::string line : c.sql) {
        if (auto p = line.find("%P"); p != std::string::npos) line.replace(p, 2, Path());
        q.SQL.push_back(line);
      }
      // Values of the previous case must not stay bound, or a parameter that this case forgot to
      // set could go unnoticed.
      q.ClearParams();
      for (const auto& [name, value] : c.params) q.SetParam(name, value);
      // The query is still open from the case before, so Open must run the new statement and not
      // keep the old rows.
      q.Open();
      EXPECT_EQ(Values(q, c.column), c.expected) << c.name << " in round " << round;
    }
}

TEST_F(QueryTest, ResultFieldsKeepTheirKindsAndAreReadOnly) {
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  // The five rows differ in at least one of the three grouping columns, so each is a group of its
  // own and the result has five rows. N has no table column behind it, so its kind must come from
  // the expression.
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
  // Open has to throw for each of these statements: a missing table, an unknown column, a
  // statement that gives no rows, a parameter without a value, and two statements in one text. One
  // query object takes them all, so an error must not spoil it for the next.
  q.SQL = {"select * from NOTHERE.DBF"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  q.SQL = {"select nonsense from P0110"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  q.SQL = {"update P0110 set DILEC = 'x'"};
  EXPECT_THROW(q.Open(), EDatabaseError);   // not a SELECT
  // An unbound parameter is an error and does not count as null, which would quietly give an empty
  // result.
  q.SQL = {"select * from P0110 where DILEC = :missing"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  q.SQL = {"select * from P0110; delete from P0110"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  EXPECT_FALSE(q.Active());
}

// ---- UPDATE ------------------------------------------------------------------------------------------------------

TEST_F(QueryTest, UpdateSetColumnToColumnIsWrittenAndSeenByOpenTables) {
  // Opened before the UPDATE, so that the change has to reach a table which already holds its
  // rows.
  TTable open(Session);
  open.SetTableName(Path());
  open.Open();
  TQuery q(Session);
  q.SQL = {"UPDATE '" + Path() + "' SET SKUPINA = DILEC where ODDELENI = :o"};
  q.SetParam("o", I(6));
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 1);
  // From the last of five rows one step back leads to record 3, the row of compartment 6.
  open.Last();
  open.Prior();
  EXPECT_EQ(open.FieldByName("SKUPINA").AsString(), "a");   // the open table sees it
  // Loads the file through a format object of its own, past the session, so this shows what was
  // really written. Record 0 belongs to compartment 5 and must have kept its text.
  const TTableImage onDisk = TDbaseFormat().Load(Path(), {});
  EXPECT_EQ(onDisk.Records[3][3], S("a"));
  EXPECT_EQ(onDisk.Records[0][3], S("2,3"));
}

TEST_F(QueryTest, UpdateThatDuplicatesAKeyChangesNothing) {
  TTableImage image = PutKeyTable();
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  // Without a WHERE both rows would get ID 1. The second row collides with the first, and the
  // statement must be undone as a whole.
  q.SQL = {"update K.mem set ID = 1"};
  EXPECT_THROW(q.ExecSQL(), EKeyViolation);
  EXPECT_EQ(Mem->Get(Folder / "K.mem").Records[1][0], I(2));
  // Only the row (2, 20) has an X above 15, so one row stays. It also shows that the session still
  // works after the failed statement.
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
  // Lower case on purpose: the table was put in place as U.mem and must be found all the same.
  open.SetTableName("u.mem");
  open.Open();
  // Set only after the table is in place and open, so that it is the UPDATE's own write that
  // fails. By then the new values 11 and 12 have been worked out, and both the open table and the
  // stored one must still show 1.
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
  // The lines form one statement with three changes separated by commas. The word COLUMN may be
  // left out, and keywords may be in either case.
  q.SQL = {"ALTER TABLE '" + Path() + "'", "ADD ZONACE CHAR(3),", "ADD column CISLO_ZONY INTEGER, drop column SKUPINA"};
  q.ExecSQL();
  const TTableImage t = TDbaseFormat().Load(Path(), {});
  std::vector<std::string> names;
  for (const auto& f : t.Fields) names.push_back(f.Name);
  // New columns go to the end in the order they were added. Dropping SKUPINA moves PLOCHA from
  // position 4 to 3, and the checks below use the new positions.
  EXPECT_EQ(names, (std::vector<std::string>{"ODDELENI", "DILEC", "POROST", "PLOCHA", "ORP", "ZONACE", "CISLO_ZONY"}));
  EXPECT_EQ(t.Fields[5].Size, 3);
  ASSERT_EQ(t.Records.size(), 5u);
  // The value must have moved along with its column, and a column added to existing rows starts
  // out null.
  EXPECT_EQ(t.Records[2][3], N(4));
  EXPECT_TRUE(IsNull(t.Records[2][4]));
}

TEST_F(QueryTest, WideningThroughAnAuxiliaryColumnKeepsTheTexts) {
  // The six statements that widen a land-use column on a copy; the column ends up last and 70 wide.
  TTableImage image;
  image.Fields = {{"ID", TFieldType::Long, 0, 0}, {"BZL_VYUZ", TFieldType::Alpha, 40, 0}, {"BZL", TFieldType::Short, 0, 0}};
  image.Records = {{I(1), S("louka u potoka"), I(3)}, {I(2), {}, I(4)}};
  Mem->Put(Folder / "BEZLESI.mem", image);
  // Written in another case than the stored BEZLESI.mem, so each statement must find the table
  // regardless of case.
  const std::string copy = "'" + (Folder / "bezlesi.MEM").string() + "'";
  TQuery q(Session);
  // The order matters: the texts must be in the auxiliary column before the narrow one is dropped,
  // and back in the wide one before the auxiliary one goes. The columns run from ID, BZL_VYUZ, BZL
  // over ID, BZL, BZL_VYUZ_pom, BZL_VYUZ to ID, BZL, BZL_VYUZ.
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
  // A null must come through both copies as null and not as an empty text.
  EXPECT_TRUE(IsNull(t.Records[1][2]));
  EXPECT_EQ(t.Records[1][1], I(4));
}

TEST_F(QueryTest, AReadOnlyDatabaseAnswersQueriesButRefusesUpdatesAndAlters) {
  // Gives the folder the name GIS within the session. The query uses that name instead of the
  // path, and so comes under the database's ReadOnly setting.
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
  // Compares bytes and not rows, so a change to the file's header would show as well.
  EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(QueryTest, FailedAlterLeavesTheTableAsItWas) {
  const std::string before = ReadBytes(Path());
  TQuery q(Session);
  // In order: a valid ADD followed by a DROP of a missing column, a column that already exists, a
  // missing column name, an unknown type, and a name longer than the ten characters dBase allows.
  // The first shows that a statement is carried out whole or not at all.
  for (const std::string& tail : {std::string(" ADD ORP INTEGER, DROP NOTHERE"), std::string(" ADD DILEC CHAR(2)"),
                                  std::string(" DROP COLUMN"), std::string(" ADD X WHATEVER"),
                                  std::string(" ADD MUCH_TOO_LONG_NAME INTEGER")}) {
    q.SQL = {"ALTER TABLE '" + Path() + "'" + tail};
    EXPECT_THROW(q.ExecSQL(), EDatabaseError) << tail;
    EXPECT_EQ(ReadBytes(Path()), before) << tail;
  }
  // A restructure works on a copy, so a failed one must also clear that copy away. Only the table
  // and its lock file may remain.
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
  // The same query runs again unchanged, so it was the open table that stood in the way and the
  // refusal left nothing behind.
  q.ExecSQL();
  open.Open();
  EXPECT_NE(open.FindField("orp"), nullptr);
}

TEST_F(QueryTest, RestructureWhoseSaveFailsKeepsTheOriginal) {
  TTableImage image;
  image.Fields = {{"A", TFieldType::Long, 0, 0}};
  image.Records = {{I(1)}};
  Mem->Put(Folder / "R.mem", image);
  // Set after Put, so the original is stored and only the save of the restructured table fails.
  // That table must still have its single column.
  Mem->FailSaves = true;
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"ALTER TABLE R.mem ADD B INTEGER"};
  EXPECT_THROW(q.ExecSQL(), EDatabaseError);
  EXPECT_EQ(Mem->Get(Folder / "R.mem").Fields.size(), 1u);
}

// ---- the session's loaded tables ------------------------------------------------------------------------------

// The other program of the tests below: changes the dBase table P0110 in its own session.
//   "edit-in-place": sets SKUPINA of compartment 6 to "7" (one record rewritten in place), then puts
//                    the file's time back, as a file system with a coarse clock would leave it;
//   "rewrite":      writes the whole table anew with one more row of compartment 6.
TEST(QueryOtherProgram, DISABLED_ChangesATable) {
  // Runs in the child process without the fixture; the two variables set by RunOtherProgram are
  // all it knows. Started by hand without them, it fails before it touches a table.
  const char* action = std::getenv("DOZIZI_OTHER_ACTION");
  const char* table = std::getenv("DOZIZI_OTHER_TABLE");
  ASSERT_TRUE(action != nullptr && table != nullptr);
  // Taken before the table is opened, as the time to put back after the edit.
  const auto before = fs::last_write_time(table);
  TSession session;
  if (std::string(action) == "edit-in-place") {
    TTable t(session);
    t.SetTableName(table);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
      if (t.FieldByName("ODDELENI").AsInteger() == 6) {
        t.Edit();
        t.FieldByName("SKUPINA").SetAsString("7");
        t.Post();
      }
    t.Close();
    // Must come after Close, since a later write would stamp the file anew. Size and modification
    // time are then as before, but the file's change time has moved on, because setting a time
    // counts as a change.
    fs::last_write_time(table, before);
  } else {
    // Any action other than "edit-in-place" ends up here. The added row gives compartment 6 a
    // second group, "8", beside "5".
    TTableImage image = TDbaseFormat().Load(table, {});
    image.Records.push_back({I(6), S("c"), S("1"), S("8"), N(3)});
    TDbaseFormat().Save(table, image);
  }
}

TEST_F(QueryTest, TableChangedByAnotherProgramIsLoadedAgain) {
  // Kept so that the second action starts from the same rows as the first and not from what the
  // first left.
  const TTableImage original = TDbaseFormat().Load(Path(), {});
  for (const std::string action : {"edit-in-place", "rewrite"}) {
    TDbaseFormat().Save(Path(), original);
    WrittenAnHourAgo(Path());
    // A new session for each action, so nothing loaded in the round before can answer.
    TSession session;
    TQuery q(session);
    q.DatabaseName = Folder.Path().string();
    q.SQL = {"select SKUPINA from P0110 where ODDELENI = 6 order by SKUPINA"};
    q.Open();
    ASSERT_EQ(Values(q, "SKUPINA"), std::vector<std::string>{"5"});
    q.Open();
    ASSERT_EQ(Values(q, "SKUPINA"), std::vector<std::string>{"5"});   // from the loaded table
    // Without the wait, the child's change could get the same change time as the file already has,
    // and the edit in place would then leave nothing in the file's size or times to tell it by.
    WaitForTheNextFileClockTick(Path());
    ASSERT_EQ(RunOtherProgram(action, Path()), 0) << action;
    q.Open();
    // The edit replaces "5" by "7", while the rewrite keeps "5" and adds "8".
    if (action == "edit-in-place") EXPECT_EQ(Values(q, "SKUPINA"), std::vector<std::string>{"7"});
    else EXPECT_EQ(Values(q, "SKUPINA"), (std::vector<std::string>{"5", "8"}));
  }
}

TEST_F(QueryTest, UnchangedTableIsLoadedOnceAndAChangedOneAgain) {
  TTableImage image = PutKeyTable();
  // A file changed a moment ago would be loaded by each statement, and the count of one load below
  // would not hold.
  WrittenAnHourAgo(Folder / "K.mem");
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"select X from K.mem where ID = :id"};
  // Three runs with only the bound value changed give 10, 20 and 10 from a single load.
  for (int id : {1, 2, 1}) {
    q.SetParam("id", I(id));
    q.Open();
    EXPECT_EQ(Values(q, "X"), std::vector<std::string>{std::to_string(id * 10)});
  }
  EXPECT_EQ(Mem->Loads, 1);
  image.Records[0][1] = I(11);
  Mem->Put(Folder / "K.mem", image);   // same size on disk, a new time
  q.SetParam("id", I(1));
  q.Open();
  EXPECT_EQ(Values(q, "X"), std::vector<std::string>{"11"});
  EXPECT_EQ(Mem->Loads, 2);
}

// A table this session has just written (no time has passed since) is loaded by the write and then
// serves every later statement: nothing tells it apart from the file.
TEST_F(QueryTest, TableJustWrittenByTheSessionIsNotLoadedAgainByEveryStatement) {
  TTableImage image;
  image.Fields = {{"ODDELENI", TFieldType::Long, 0, 0}, {"DILEC", TFieldType::Alpha, 1, 0}, {"X", TFieldType::Long, 0, 0}};
  // Ten compartments with three subcompartments each make 30 rows, with X equal to the compartment
  // number.
  for (int odd = 1; odd <= 10; ++odd)
    for (const char* dil : {"a", "b", "c"}) image.Records.push_back({I(odd), S(dil), I(odd)});
  Mem->Put(Folder / "POR.mem", image);
  TQuery update(Session), select(Session);
  update.DatabaseName = select.DatabaseName = Folder.Path().string();
  update.SQL = {"update POR.mem set X = X * 100 where DILEC = 'b'"};
  update.ExecSQL();
  // The UPDATE itself needs the one load. The file's time is deliberately not set back here, since
  // the test is about a file written just now.
  EXPECT_EQ(Mem->Loads, 1);
  select.SQL = {"select X from POR.mem where ODDELENI = :odd order by DILEC"};
  for (int odd = 1; odd <= 10; ++odd) {
    select.SetParam("odd", I(odd));
    select.Open();
    // Only subcompartment b was multiplied, so compartment 3 gives 3, 300, 3 in the order of
    // DILEC.
    EXPECT_EQ(Values(select, "X"), (std::vector<std::string>{std::to_string(odd), std::to_string(odd * 100), std::to_string(odd)}));
  }
  EXPECT_EQ(Mem->Loads, 1);
}

// Another program of ours writes a table that this session has loaded, and its file looks as it did
// (same inode, size and times: a file-system clock that did not move on). The count of writes in the
// folder's lock file tells the change: the next statement loads the table again.
TEST_F(QueryTest, TableRewrittenUnseenByTheFilesTimesIsLoadedAgainByItsWriteCount) {
  TTableImage image = PutKeyTable();
  WrittenAnHourAgo(Folder / "K.mem");
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"select X from K.mem where ID = 1"};
  q.Open();
  EXPECT_EQ(Values(q, "X"), std::vector<std::string>{"10"});
  struct stat before {};
  ASSERT_EQ(::stat((Folder / "K.mem").c_str(), &before), 0);

  // With this off in both formats, saves change the stored tables but leave the files on disk
  // alone.
  Mem->TouchFileOnSave = false;
  TSession other;   // the other program: a session of its own on the same format
  auto otherFormat = std::make_unique<test::TMemoryFormat>();
  otherFormat->TouchFileOnSave = false;
  // The second format starts with a copy of the first one's tables, so both sessions begin with
  // the same rows.
  otherFormat->Tables = Mem->Tables;
  // Taken before the format is moved into the other session, to fetch the changed tables from it
  // later.
  test::TMemoryFormat* written = otherFormat.get();
  other.RegisterFormat(".mem", std::move(otherFormat));
  TTable t(other);
  t.SetTableName((Folder / "K.mem").string());
  t.Open();
  // Open leaves the table on its first row, so this edits the row (1, 10).
  t.Edit();
  t.FieldByName("X").SetAsInteger(11);
  t.Post();
  t.Close();
  Mem->Tables = written->Tables;   // the one table on disk both formats stand for
  struct stat after {};
  ASSERT_EQ(::stat((Folder / "K.mem").c_str(), &after), 0);
  // If the file did look different, the reload could be due to that and the test would prove
  // nothing about the write count. These checks therefore end the test.
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  ASSERT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);

  // Counted from here, so the loads made before do not matter: the changed table must cost exactly
  // one more.
  const int loads = Mem->Loads;
  q.Open();
  EXPECT_EQ(Values(q, "X"), std::vector<std::string>{"11"});
  EXPECT_EQ(Mem->Loads, loads + 1);
}

TEST_F(QueryTest, LoadedTableFollowsPostsDeletesAndClosesOfTheSessionsTables) {
  WrittenAnHourAgo(Path());
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  q.SQL = {"select count(*) as N, sum(PLOCHA) as P from P0110 where ODDELENI = 5"};
  // Runs the statement anew at each call, so each count shows what a statement sees at that
  // moment.
  auto count = [&] {
    q.Open();
    return q.FieldByName("N").AsInteger();
  };
  EXPECT_EQ(count(), 4);
  TTable t(Session);
  t.SetTableName(Path());
  t.Open();
  t.Append();
  t.FieldByName("ODDELENI").SetAsInteger(5);
  t.FieldByName("PLOCHA").SetAsFloat(1);
  t.Post();
  EXPECT_EQ(count(), 5);   // posted, not yet written
  // Moves the first row from compartment 5 to 7, so the count falls from 5 to 4. Deleting the last
  // row, also of compartment 5, then makes it 3.
  t.First();
  t.Edit();
  t.FieldByName("ODDELENI").SetAsInteger(7);
  t.Post();
  EXPECT_EQ(count(), 4);
  t.Last();
  t.Delete();
  EXPECT_EQ(count(), 3);
  t.Close();
  EXPECT_EQ(count(), 3);   // as written
  t.Open();
  t.Append();
  t.FieldByName("ODDELENI").SetAsInteger(5);
  t.Post();
  // The row is already posted, so Cancel has no edit left to undo. The row stays and the count
  // rises from 3 to 4.
  t.Cancel();
  t.Close();
  EXPECT_EQ(count(), 4);
}

// With the table closed, and held open by a TTable (the session's copy of it is then kept in line with
// the rows rather than loaded again).
class LocalSqlChanges : public QueryTest, public ::testing::WithParamInterface<bool> {};

// Runs a chain of statements on one table and checks after each that a second query sees the
// outcome. The steps build on one another, so one put in between changes the expected rows of
// those after it.
TEST_P(LocalSqlChanges, AreSeenByTheNextStatementsAndTheFile) {
  TTableImage image;
  image.Fields = {{"ID", TFieldType::Long, 0, 0}, {"NAZEV", TFieldType::Alpha, 3, 0}};
  image.KeyFieldCount = 1;
  image.Records = {{I(1), S("a")}, {I(2), S("b")}, {I(3), S("c")}};
  Mem->Put(Folder / "K.mem", image);
  WrittenAnHourAgo(Folder / "K.mem");
  TTable open(Session);
  if (GetParam()) {
    open.SetTableName((Folder / "K.mem").string());
    open.Open();
    open.First();
    open.Delete();   // row ids and positions in the file now differ
    open.Flush();
  }
  // Row 1 is deleted when the table is held open, so the update uses row 3 there.
  const std::string first = GetParam() ? "3" : "1";
  TQuery q(Session), sel(Session);
  q.DatabaseName = sel.DatabaseName = Folder.Path().string();
  sel.SQL = {"select ID, NAZEV from K.mem where NAZEV = :n order by ID"};
  auto ids = [&](const std::string& name) {
    sel.SetParam("n", S(name));
    sel.Open();
    return Values(sel, "ID");
  };
  // Reads the stored table straight from the format, with each row as ID and text joined, such as
  // "4d". std::get throws on a null, so the rows must have both values.
  auto onDisk = [&] {
    std::vector<std::string> rows;
    for (const TRecord& r : Mem->Get(Folder / "K.mem").Records)
      rows.push_back(std::to_string(std::get<int64_t>(r[0])) + std::get<std::string>(r[1]));
    return rows;
  };
  EXPECT_EQ(ids("b"), std::vector<std::string>{"2"});
  q.SQL = {"update K.mem set NAZEV = 'bbbbb' where ID = " + first};   // cut to the field's width
  q.ExecSQL();
  EXPECT_EQ(ids("bbb"), std::vector<std::string>{first});
  q.SQL = {"insert into K.mem (ID, NAZEV) values (4, 'b')"};
  q.ExecSQL();
  EXPECT_EQ(ids("b"), (std::vector<std::string>{"2", "4"}));
  q.SQL = {"update K.mem set NAZEV = 'd' where ID = 4"};
  q.ExecSQL();
  EXPECT_EQ(ids("d"), std::vector<std::string>{"4"});
  EXPECT_EQ(onDisk().back(), "4d");
  // Row 3 exists in both variants, so the new ID collides and row 4 must keep its ID and its text.
  q.SQL = {"update K.mem set ID = 3 where ID = 4"};
  EXPECT_THROW(q.ExecSQL(), EKeyViolation);
  EXPECT_EQ(ids("d"), std::vector<std::string>{"4"});   // the failed statement left nothing behind
  // Rows that a REPLACE removes to make room go from the file too.
  q.SQL = {"insert or replace into K.mem (ID, NAZEV) values (2, 'z')"};
  q.ExecSQL();
  // Row 2 held "b" and was its last holder, since row 4 has been "d" since the update above. The
  // search for "b" must now come back empty.
  EXPECT_EQ(ids("z"), std::vector<std::string>{"2"});
  EXPECT_EQ(ids("b"), std::vector<std::string>{});
  q.SQL = {"insert or replace into K.mem (ID, NAZEV) values (4, 'z')"};
  q.ExecSQL();
  EXPECT_EQ(ids("z"), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(ids("d"), std::vector<std::string>{});
  // Held open, the table lost row 1 at the start and row 3 was changed to "bbb"; closed, row 1 was
  // changed and row 3 kept its "c".
  const std::vector<std::string> kept = GetParam() ? std::vector<std::string>{"2z", "3bbb", "4z"}
                                                   : std::vector<std::string>{"1bbb", "2z", "3c", "4z"};
  std::vector<std::string> rows = onDisk();
  // A replaced row may come back at another place in the file, so the rows are compared without
  // regard to their order.
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, kept);
  q.SQL = {"delete from K.mem"};
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), GetParam() ? 3 : 4);
  EXPECT_EQ(ids("b"), std::vector<std::string>{});
  EXPECT_TRUE(onDisk().empty());
  q.SQL = {"create table X as select * from K.mem"};   // runs, but keeps nothing
  q.ExecSQL();
  sel.SQL = {"select * from K.mem"};
  sel.Open();
  EXPECT_EQ(sel.RecordCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(LocalSql, LocalSqlChanges, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "TableHeldOpen" : "TableClosed"); });

TEST_F(QueryTest, AlteredTableShowsItsNewColumns) {
  TQuery q(Session);
  // Run once before the ALTER, so that the session has already loaded the table with its old
  // columns. The same query must afterwards work out its star anew.
  q.SQL = {"select * from '" + Path() + "' where ODDELENI = 6"};
  q.Open();
  q.Close();
  TQuery alter(Session);
  alter.SQL = {"ALTER TABLE '" + Path() + "' ADD ORP INTEGER, DROP SKUPINA"};
  alter.ExecSQL();
  q.Open();
  EXPECT_NE(q.FindField("ORP"), nullptr);
  EXPECT_EQ(q.FindField("SKUPINA"), nullptr);
}

TEST_F(QueryTest, TableOpenExclusivelyIsBusyForStatements) {
  TTable t(Session);
  t.SetTableName(Path());
  // Has to be set before Open. The statement is refused although it comes from the same session,
  // and goes through once the table is closed.
  t.Exclusive = true;
  t.Open();
  TQuery q(Session);
  q.SQL = {"select * from '" + Path() + "'"};
  EXPECT_THROW(q.Open(), EDatabaseError);
  t.Close();
  q.Open();
  EXPECT_EQ(q.RecordCount(), 5);
}

// Indexes made for one statement serve the next ones: the rows and their order must be what a plain
// walk over the table gives. Checked against such a walk on a table with many repeated values.
TEST_F(QueryTest, IndexesDoNotChangeResultsOrTheirOrder) {
  TTableImage stands, species;
  stands.Fields = {{"ID", TFieldType::Long, 0, 0},
                   {"ODDELENI", TFieldType::Short, 0, 0},
                   {"DILEC", TFieldType::Alpha, 1, 0},
                   {"ZNAK", TFieldType::Alpha, 2, 0}};
  species.Fields = {{"VAZBA", TFieldType::Long, 0, 0}, {"DR", TFieldType::Alpha, 2, 0}};
  // A fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    const int odd = static_cast<int>(random() % 40);
    // IDs run down from 3000 to 1 while the file is walked forward, so rows returned in key order
    // instead of file order would be noticed. About a third of the rows have a null ZNAK.
    stands.Records.push_back({I(3000 - i), I(odd), S(std::string(1, static_cast<char>('a' + random() % 5))),
                              random() % 3 == 0 ? TValue{} : S(random() % 2 ? "x" : "Xy")});
    // One stand in three gets a species row and none gets two, so the join cannot return a stand
    // twice.
    if (i % 3 == 0) species.Records.push_back({I(3000 - i), S(random() % 2 ? "SM" : "BK")});
  }
  Mem->Put(Folder / "PS.mem", stands);
  Mem->Put(Folder / "DR.mem", species);
  WrittenAnHourAgo(Folder / "PS.mem");
  WrittenAnHourAgo(Folder / "DR.mem");

  struct TShape {
    std::string Sql;
    // The IDs a walk over the table in file order gives, for compartment `o`, subcompartment `d`.
    std::function<std::vector<int64_t>(int64_t o, const std::string& d)> Walk;
  };
  // The plain walk to compare with: it tests each row in file order and keeps the IDs that pass.
  // They are sorted only for the shape that has an ORDER BY.
  auto walk = [&](auto pass, bool sortById) {
    std::vector<int64_t> ids;
    for (const TRecord& r : stands.Records)
      if (pass(r)) ids.push_back(std::get<int64_t>(r[0]));
    if (sortById) std::sort(ids.begin(), ids.end());
    return ids;
  };
  // A stand without a species row gives an empty optional, which differs from "SM", just as the
  // inner join leaves such a stand out.
  auto speciesOf = [&](const TValue& id) {
    for (const TRecord& r : species.Records)
      if (r[0] == id) return std::optional<std::string>(std::get<std::string>(r[1]));
    return std::optional<std::string>();
  };
  const std::vector<TShape> shapes = {
      {"select ID from PS.mem where ODDELENI = :o",
       [&](int64_t o, const std::string&) { return walk([&](const TRecord& r) { return r[1] == I(o); }, false); }},
      {"select ID from PS.mem where DILEC = :d and ODDELENI = :o",
       [&](int64_t o, const std::string& d) {
         return walk([&](const TRecord& r) { return r[1] == I(o) && r[2] == S(d); }, false);
       }},
      {"select ID from PS.mem where ODDELENI >= :o and ODDELENI < :o + 3",
       [&](int64_t o, const std::string&) {
         return walk([&](const TRecord& r) { return std::get<int64_t>(r[1]) >= o && std::get<int64_t>(r[1]) < o + 3; }, false);
       }},
      {"select ID from PS.mem where ZNAK = 'x' and DILEC <> :d order by ID",
       [&](int64_t, const std::string& d) {
         return walk([&](const TRecord& r) { return r[3] == S("x") && r[2] != S(d); }, true);
       }},
      {"select P.ID from PS.mem P join DR.mem D on D.VAZBA = P.ID where D.DR = 'SM' and P.ODDELENI = :o",
       [&](int64_t o, const std::string&) {
         return walk([&](const TRecord& r) { return r[1] == I(o) && speciesOf(r[0]) == std::optional<std::string>("SM"); },
                     false);
       }},
  };
  // Every shape once for each compartment, so that each finds the indexes of the shapes before it.
  TQuery q(Session);
  q.DatabaseName = Folder.Path().string();
  for (int round = 0; round < 2; ++round)
    for (const TShape& shape : shapes)
      for (int64_t o = 0; o < 40; o += 13) {
        // The compartments 0, 13, 26 and 39 go with the letters a, d, b and e.
        const std::string d(1, static_cast<char>('a' + o % 5));
        q.SQL = {shape.Sql};
        // Both values are bound for all shapes, although some name only one of them.
        q.SetParam("o", I(o));
        q.SetParam("d", S(d));
        q.Open();
        std::vector<int64_t> got;
        for (q.First(); !q.Eof(); q.Next()) got.push_back(q.FieldByName("ID").AsInteger());
        // Compares whole lists, so a missing row, a repeated one or a different order each fails.
        EXPECT_EQ(got, shape.Walk(o, d)) << shape.Sql << " for " << o << ", " << d;
      }
}

}  // namespace
}  // namespace dozizi::db::query_test
