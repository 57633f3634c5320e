// recordlist_test.cpp — packed records give back exactly the values they were given, also when the
// list keeps them on disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/recordlist.h"
#include "support/processes.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

struct TValueCase {
  const char* Name;
  TValue Value;
};

const TValueCase kValueCases[] = {
    {"Null", TValue{}},
    {"False", TValue{false}},
    {"True", TValue{true}},
    {"IntMin", TValue{std::numeric_limits<int64_t>::min()}},
    {"IntMax", TValue{std::numeric_limits<int64_t>::max()}},
    {"IntZero", TValue{int64_t{0}}},
    {"FloatNegativeZero", TValue{-0.0}},
    {"FloatInfinity", TValue{-std::numeric_limits<double>::infinity()}},
    {"FloatTiny", TValue{std::numeric_limits<double>::denorm_min()}},
    {"EmptyText", TValue{std::string()}},
    {"TextWithNulBytes", TValue{std::string("a\0b\0", 4)}},
    {"CzechText", TValue{std::string("Žluťoučký kůň úpěl ďábelské ódy")}},
    {"LongMemo", TValue{std::string(3 << 20, 'm') + "konec"}},   // larger than a chunk of the list
    {"Date", TValue{TDate{2024, 2, 29}}},
    {"DateOutOfRange", TValue{TDate{-40000, 13, 0}}},
    {"Time", TValue{TTime{86399999}}},
    {"Timestamp", TValue{TTimestamp{TDate{1899, 12, 30}, TTime{1}}}},
    {"EmptyBytes", TValue{TBytes{}}},
    {"BytesWithZeros", TValue{TBytes{std::string("\0\x01\xff\0", 4)}}},
    {"Bcd", TValue{TBcd{"-0.122999999999999998"}}},
};

class RecordListValue : public ::testing::TestWithParam<TValueCase> {};

// Each kind between neighbours of other kinds, so that a wrong payload length shows in the next value.
TEST_P(RecordListValue, ComesBackWithItsKindAndEveryByte) {
  const TValue& v = GetParam().Value;
  const TRecord rec = {TValue{int64_t{7}}, v, TValue{std::string("za")}, v, TValue{}};
  TRecordList list;
  list.push_back({TValue{1.5}});
  list.push_back(rec);
  list.push_back({v});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1], rec);
  EXPECT_EQ(list[1][1].index(), v.index());
  EXPECT_EQ(list[2], TRecord{v});
  EXPECT_EQ(list[0], TRecord{TValue{1.5}});
  for (std::size_t f = 0; f < rec.size(); ++f) EXPECT_EQ(list.Value(1, f), rec[f]) << "field " << f;
  const auto* text = std::get_if<std::string>(&v);
  EXPECT_EQ(list.TextAt(1, 3), text != nullptr ? std::string_view(*text) : std::string_view());
  EXPECT_EQ(list.TextAt(1, 2), "za");
}

// Appends `v` through the append of its own kind.
void AppendOfItsKind(TRecordList& list, const TValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) {
    list.AppendBool(*b);
  } else if (const auto* i = std::get_if<int64_t>(&v)) {
    list.AppendInt(*i);
  } else if (const auto* d = std::get_if<double>(&v)) {
    list.AppendFloat(*d);
  } else if (const auto* t = std::get_if<std::string>(&v)) {
    list.AppendText(*t);
  } else if (const auto* date = std::get_if<TDate>(&v)) {
    list.AppendDate(*date);
  } else if (const auto* time = std::get_if<TTime>(&v)) {
    list.AppendTime(*time);
  } else if (const auto* ts = std::get_if<TTimestamp>(&v)) {
    list.AppendTimestamp(*ts);
  } else if (const auto* bcd = std::get_if<TBcd>(&v)) {
    list.AppendBcd(bcd->Text);
  } else if (IsNull(v)) {
    list.AppendNull();
  } else {
    list.Append(v);
  }
}

// The appends of one kind each keep the value as a whole record does, between the same neighbours.
TEST_P(RecordListValue, ComesBackTheSameThroughTheAppendOfItsKind) {
  const TValue& v = GetParam().Value;
  const TRecord rec = {TValue{int64_t{-7}}, v, TValue{std::string("za")}, v, TValue{TDate{2001, 2, 3}}, TValue{}};
  TRecordList list;
  list.push_back(rec);
  list.BeginRecord();
  for (const TValue& value : rec) AppendOfItsKind(list, value);
  list.EndRecord();
  list.push_back({TValue{false}});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1], rec);
  EXPECT_EQ(list[1][1].index(), v.index());
  for (std::size_t f = 0; f < rec.size(); ++f) EXPECT_EQ(list.View(1, f).ToValue(), rec[f]) << "field " << f;
  EXPECT_EQ(list[2], TRecord{TValue{false}});
  TRecordList copied;
  copied.AppendFrom(list, 1);
  EXPECT_EQ(copied[0], rec);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordListValue, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<TValueCase>& info) { return std::string(info.param.Name); });

TEST(RecordList, KeepsNullAndEmptyApart) {
  const TRecordList list{{TValue{}, TValue{std::string()}, TValue{TBytes{}}, TValue{TBcd{}}}};
  const TRecord back = list[0];
  EXPECT_TRUE(IsNull(back[0]));
  EXPECT_TRUE(std::holds_alternative<std::string>(back[1]));
  EXPECT_TRUE(std::holds_alternative<TBytes>(back[2]));
  EXPECT_TRUE(std::holds_alternative<TBcd>(back[3]));
  EXPECT_TRUE(IsNull(list.Value(0, 4)));   // past the end of the record
}

TEST(RecordList, KeepsTheBitsOfANotANumber) {
  const double nan = -std::numeric_limits<double>::quiet_NaN();
  const TRecordList list{{TValue{nan}}};
  const double back = std::get<double>(list[0][0]);
  EXPECT_TRUE(std::isnan(back));
  EXPECT_TRUE(std::signbit(back));
}

// Enough records for several chunks, some larger than a chunk, of differing lengths (none empty of
// fields too), appended value by value and record by record; removing the last and appending again.
TEST(RecordList, ManyRecordsAcrossChunksComeBackInOrder) {
  std::vector<TRecord> want;
  TRecordList list;
  for (int i = 0; i < 20000; ++i) {
    TRecord r(static_cast<std::size_t>(i % 5));
    for (int f = 0; f < i % 5; ++f) r[f] = int64_t{i * 10 + f};
    if (i % 7 == 0) r.emplace_back(std::string(static_cast<std::size_t>(i % 3000), 'a' + i % 26));
    if (i % 4999 == 0) r.emplace_back(std::string((1 << 20) + 3, 'x'));
    if (i % 3 == 0) r.emplace_back();
    want.push_back(r);
    if (i % 2 == 0) {
      list.push_back(r);
    } else {
      list.BeginRecord();
      for (const TValue& v : r) {
        if (const auto* s = std::get_if<std::string>(&v))
          list.AppendText(*s);
        else if (IsNull(v))
          list.AppendNull();
        else
          list.Append(v);
      }
      list.EndRecord();
    }
  }
  list.pop_back();
  list.push_back(want.back());
  EXPECT_TRUE(list == want);
  EXPECT_EQ(list.ToVector(), want);
  std::size_t r = 0;
  for (const TRecord& rec : list) ASSERT_EQ(rec, want[r++]) << "record " << r - 1;
  EXPECT_EQ(r, want.size());
  EXPECT_EQ(list.FieldCount(4), 4u);
  EXPECT_EQ(list.at(19999), want[19999]);
  EXPECT_THROW((void)list.at(20000), std::out_of_range);

  const TRecordList copy = list;
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(copy.size(), want.size());
  EXPECT_FALSE(copy == list);
  list.push_back({TValue{true}});
  EXPECT_EQ(list[0], TRecord{TValue{true}});
}

// A record appended value by value is packed byte for byte as the whole record is: records whose
// bytes cross the growth of the row being appended (integers of the longest packed form, a text
// longer than the room held, many short values), each followed by a shorter one that must not take
// over a byte of the longer one before it, and again after the list was cleared.
TEST(RecordList, RecordsAppendedValueByValuePackAsWholeRecords) {
  const int64_t kLongest = std::numeric_limits<int64_t>::min();   // ten bytes packed
  struct TRowCase {
    const char* Name;
    TRecord Record;
  };
  std::vector<TRowCase> cases = {
      {"NoValues", {}},
      {"OneNull", {TValue{}}},
      {"LongestIntegersPastTheRoom", TRecord(60, TValue{kLongest})},
      {"TextLongerThanTheRoom", {TValue{int64_t{-1}}, TValue{std::string(5000, 'z') + "č"}, TValue{}}},
      {"LongMemoAfterNumbers", {TValue{2.5}, TValue{TDate{2000, 1, 1}}, TValue{std::string((1 << 20) + 1, 'm')}}},
      {"ManyShortValues", {}},
      {"BcdAndTimestamp", {TValue{TBcd{"-12.5"}}, TValue{TTimestamp{TDate{1999, 12, 31}, TTime{5}}}, TValue{TTime{0}}}},
  };
  for (int i = 0; i < 400; ++i) cases[5].Record.push_back(i % 3 == 0 ? TValue{} : TValue{int64_t{i - 200}});
  for (const bool cleared : {false, true}) {
    TRecordList appended, whole;
    if (cleared) {
      appended.BeginRecord();
      for (int i = 0; i < 100; ++i) appended.AppendText("předtím");
      appended.EndRecord();
      appended.clear();
    }
    std::vector<TRecord> want;
    for (const TRowCase& c : cases) {
      for (const TRecord& r : {c.Record, TRecord{TValue{int64_t{3}}}}) {
        appended.BeginRecord();
        for (const TValue& v : r) AppendOfItsKind(appended, v);
        appended.EndRecord();
        whole.push_back(r);
        want.push_back(r);
      }
    }
    ASSERT_EQ(appended.size(), want.size());
    for (std::size_t r = 0; r < want.size(); ++r) {
      const char* name = cases[r / 2].Name;
      EXPECT_EQ(appended[r], want[r]) << name << (r % 2 ? " (the shorter after it)" : "") << (cleared ? ", cleared" : "");
      EXPECT_EQ(appended.FieldCount(r), want[r].size()) << name;
    }
    EXPECT_EQ(appended.BytesInMemory(), whole.BytesInMemory()) << (cleared ? "cleared" : "new");
  }
}

// Records taken off the end, past a block of the index and a chunk, make room for others; those
// before them stay as they were. Also for a list that keeps its records on disk.
TEST(RecordList, RecordsTakenOffTheEndMakeRoomForOthers) {
  test::TTestFolder folder;
  for (const bool onDisk : {false, true}) {
    TRecordList list;
    if (onDisk) list.SpillTo(folder.Path());
    std::vector<TRecord> want;
    for (int i = 0; i < 12000; ++i) {
      want.push_back({TValue{int64_t{i}}, TValue{std::string(static_cast<std::size_t>(i % 50), 'x')}});
      list.push_back(want.back());
    }
    for (int i = 0; i < 7000; ++i) {
      list.pop_back();
      want.pop_back();
    }
    for (int i = 0; i < 3000; ++i) {
      want.push_back({TValue{std::string("nový ") + std::to_string(i)}});
      list.push_back(want.back());
      if (i % 3 == 0) {
        list.pop_back();
        list.push_back({TValue{i * 1.5}});
        want.back() = {TValue{i * 1.5}};
      }
    }
    ASSERT_EQ(list.size(), want.size()) << (onDisk ? "on disk" : "in memory");
    for (std::size_t r = 0; r < want.size(); ++r) ASSERT_EQ(list[r], want[r]) << "record " << r << (onDisk ? " on disk" : " in memory");
  }
}

// ---- Lists that keep their records on disk ----

// Record i of a storey-like table: a key, a Czech text of varying length, a number, a NULL, and every
// 997th record a memo longer than a chunk of the list.
TRecord SpilledRowsRecord(int i) {
  TRecord r{TValue{int64_t{i}}, TValue{"dřevina č. " + std::string(static_cast<std::size_t>(i % 40), 'a' + i % 26)},
            TValue{i * 0.5}, TValue{}};
  if (i % 997 == 0) r.emplace_back(std::string((std::size_t{70} << 10) + static_cast<std::size_t>(i), 'm'));
  return r;
}

// Every way of reading a record gives back record i, forwards, backwards and out of order; two views
// of two records read one after the other are both still valid.
void ExpectSpilledRowsBack(const TRecordList& list, int count) {
  ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
  TRecord got;
  for (int i = 0; i < count; ++i) {
    list.Get(static_cast<std::size_t>(i), got);
    ASSERT_EQ(got, SpilledRowsRecord(i)) << "record " << i;
  }
  for (int i = count - 1; i >= 0; --i) ASSERT_EQ(list[static_cast<std::size_t>(i)], SpilledRowsRecord(i)) << "record " << i;
  for (int step = 0, i = 0; step < 2000; ++step, i = (i + 7919) % count) {
    const auto r = static_cast<std::size_t>(i);
    const int j = (i * 31 + 17) % count;
    const TValueView a = list.View(r, 1);
    const std::string_view b = list.TextAt(static_cast<std::size_t>(j), 1);
    ASSERT_EQ(a.Bytes, std::get<std::string>(SpilledRowsRecord(i)[1])) << "record " << i;
    ASSERT_EQ(b, std::get<std::string>(SpilledRowsRecord(j)[1])) << "record " << j;
    ASSERT_EQ(list.Value(r, 2), SpilledRowsRecord(i)[2]) << "record " << i;
    ASSERT_EQ(list.FieldCount(r), SpilledRowsRecord(i).size()) << "record " << i;
  }
}

TEST(RecordListOnDisk, HoldsABoundedPartInMemoryAndGivesEveryRecordBack) {
  test::TTestFolder folder;
  TRecordList list;
  list.SpillTo(folder.Path());
  constexpr int kCount = 60000;   // about 8 MB packed
  std::size_t most = 0;
  for (int i = 0; i < kCount; ++i) {
    if (i % 2 == 0) {
      list.push_back(SpilledRowsRecord(i));
    } else {
      list.BeginRecord();
      for (const TValue& v : SpilledRowsRecord(i)) list.Append(v);
      list.EndRecord();
    }
    if (i % 5 == 0) most = std::max(most, list.BytesInMemory());
  }
  // What a list holds in memory is bounded by the size of its chunks, not by its length; a memo
  // longer than a chunk has one of its own while it is the last.
  EXPECT_LT(most, std::size_t{320} << 10);
  ExpectSpilledRowsBack(list, kCount);
  // The file leaves no name behind in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  // What was read back let go of, the records are read again, scattered reads included.
  list.ReleaseReadBack();
  ExpectSpilledRowsBack(list, kCount);
  list.ReleaseReadBack();

  list.pop_back();
  list.push_back(SpilledRowsRecord(kCount - 1));
  ExpectSpilledRowsBack(list, kCount);
}

// A text handed out for a record on disk still reads as the record's while seven more records are
// read, however they are read: in order, back and forth between two or three places, or at places
// far apart, and after a list read in order turns to reading at scattered places.
TEST(RecordListOnDisk, ATextHandedOutStaysWhileSevenMoreRecordsAreRead) {
  test::TTestFolder folder;
  TRecordList list;
  list.SpillTo(folder.Path());
  constexpr int kCount = 20000;
  for (int i = 0; i < kCount; ++i) list.push_back(SpilledRowsRecord(i));
  struct TPattern {
    const char* Name;
    int (*Next)(int step);
  };
  const TPattern patterns[] = {
      {"in order", [](int step) { return 5000 + step; }},
      {"between two places", [](int step) { return step % 2 ? 3000 + step / 2 : 15000 + step / 2; }},
      {"between three places", [](int step) { return (step % 3) * 6000 + step / 3; }},
      {"far apart", [](int step) { return (step * 7919) % kCount; }},
      {"in order, then far apart", [](int step) { return step < 600 ? 9000 + step : (step * 4099) % kCount; }},
      {"in order with a jump every eighth read", [](int step) { return step % 8 == 7 ? (step * 13) % kCount : 1000 + step; }},
  };
  for (const TPattern& pattern : patterns) {
    SCOPED_TRACE(pattern.Name);
    list.ReleaseReadBack();
    std::vector<std::pair<int, std::string_view>> handed;   // the last eight texts handed out
    for (int step = 0; step < 1200; ++step) {
      const int r = pattern.Next(step);
      handed.emplace_back(r, list.TextAt(static_cast<std::size_t>(r), 1));
      if (handed.size() > 8) handed.erase(handed.begin());
      for (const auto& [record, text] : handed)
        ASSERT_EQ(text, std::get<std::string>(SpilledRowsRecord(record)[1])) << "record " << record << " at step " << step;
    }
  }
}

TEST(RecordListOnDisk, CopiesReadTheSameRecordsAndGrowApart) {
  test::TTestFolder folder;
  TRecordList list;
  list.SpillTo(folder.Path());
  for (int i = 0; i < 20000; ++i) list.push_back(SpilledRowsRecord(i));
  TRecordList copy = list;
  for (int i = 20000; i < 30000; ++i) list.push_back(SpilledRowsRecord(i));
  for (int i = 20000; i < 25000; ++i) copy.push_back(SpilledRowsRecord(i));
  ExpectSpilledRowsBack(list, 30000);
  ExpectSpilledRowsBack(copy, 25000);
  list.clear();
  EXPECT_TRUE(list.empty());
  ExpectSpilledRowsBack(copy, 25000);
  // A cleared list goes on keeping its records on disk.
  for (int i = 0; i < 20000; ++i) list.push_back(SpilledRowsRecord(i));
  EXPECT_LT(list.BytesInMemory(), std::size_t{320} << 10);
  ExpectSpilledRowsBack(list, 20000);
}

// A folder the file cannot be made in: the system's temporary folder serves.
TEST(RecordListOnDisk, AFolderWithoutRoomForTheFileGivesWayToTheTemporaryFolder) {
  test::TTestFolder folder;
  TRecordList list;
  list.SpillTo(folder / "no such folder");
  for (int i = 0; i < 20000; ++i) list.push_back(SpilledRowsRecord(i));
  EXPECT_LT(list.BytesInMemory(), std::size_t{320} << 10);
  ExpectSpilledRowsBack(list, 20000);
}

// The file cannot grow past a bound (as on a full disk): the records that do not fit stay in memory,
// and none is lost.
TEST(RecordListOnDisk, AFileThatCannotGrowKeepsTheRestInMemory) {
  test::TTestFolder folder;
  const pid_t child = test::StartProcess([&folder] {
    std::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails with EFBIG instead of ending the process
    rlimit limit{std::size_t{1} << 20, std::size_t{1} << 20};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    TRecordList list;
    list.SpillTo(folder.Path());
    for (int i = 0; i < 30000; ++i) list.push_back(SpilledRowsRecord(i));
    if (list.BytesInMemory() < (std::size_t{2} << 20)) return 3;   // most of them could not go to disk
    TRecord got;
    for (int i = 0; i < 30000; ++i) {
      list.Get(static_cast<std::size_t>(i), got);
      if (got != SpilledRowsRecord(i)) return 4;
    }
    return 0;
  });
  ASSERT_GT(child, 0);
  EXPECT_EQ(test::WaitForProcess(child), 0);
}

// A process made by fork that goes on filling a list it inherited writes a file of its own: the
// parent's records written meanwhile at the same places of the file it had do not overwrite them.
TEST(RecordListOnDisk, AForkedProcessWritesAFileOfItsOwn) {
  test::TTestFolder folder;
  TRecordList list;
  list.SpillTo(folder.Path());
  for (int i = 0; i < 20000; ++i) list.push_back(SpilledRowsRecord(i));
  const pid_t child = test::StartProcess([&list] {
    for (int i = 20000; i < 30000; ++i) list.push_back(SpilledRowsRecord(i));
    ::raise(SIGSTOP);   // the parent writes its own records meanwhile
    TRecord got;
    for (int i = 0; i < 30000; ++i) {
      list.Get(static_cast<std::size_t>(i), got);
      if (got != SpilledRowsRecord(i)) return 5;
    }
    return 0;
  });
  ASSERT_GT(child, 0);
  ASSERT_TRUE(test::WaitUntilStopped(child));
  for (int i = 20000; i < 30000; ++i) list.push_back({TValue{std::string("rodič")}, TValue{int64_t{i}}, TValue{std::string(200, 'p')}});
  ::kill(child, SIGCONT);
  EXPECT_EQ(test::WaitForProcess(child), 0);
  for (int i = 20000; i < 30000; ++i) ASSERT_EQ(list.Value(static_cast<std::size_t>(i), 1), TValue{int64_t{i}});
}

}  // namespace
}  // namespace dozizi::db
