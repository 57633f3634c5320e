// paradoxfield_test.cpp — record encodings that the round trips cannot pin down on their own:
// BCD rounding and limits, day numbers of the calendar's ends, the sortable byte order.
#include "platform/db/paradox_private.h"

#include <gtest/gtest.h>

#include <array>

namespace dozizi::db::paradox {
namespace {

struct TBcdCase {
  const char* Name;
  const char* Input;
  int Decimals;
  const char* Stored;   // what reads back; nullptr when the value must be refused
};

const TBcdCase kBcdCases[] = {
    {"Plain", "1.23", 2, "1.23"},
    {"Negative", "-1.23", 2, "-1.23"},
    {"RoundsHalfAwayFromZero", "2.345", 2, "2.35"},
    {"RoundsNegativeHalfAwayFromZero", "-2.345", 2, "-2.35"},
    {"RoundsDown", "2.344", 2, "2.34"},
    {"CarryIntoIntegerPart", "9.999", 2, "10"},
    {"TinyNegativeBecomesZero", "-0.004", 2, "0"},
    {"WholeNumberNoDecimals", "42", 0, "42"},
    {"FractionDroppedWithNoDecimals", "41.5", 0, "42"},
    {"ThirtyTwoDigits", "12345678901234567890123456789012", 0, "12345678901234567890123456789012"},
    {"AllDecimals", "0.12345678901234567890123456789012", 32, "0.12345678901234567890123456789012"},
    {"LeadingZerosAndPlus", "+007.50", 1, "7.5"},
    {"TooManyDigits", "123456789012345678901234567890123", 0, nullptr},
    {"IntegerPartTooLongForDecimals", "1234567890123456789012345678901", 2, nullptr},
    {"NotANumber", "12a", 2, nullptr},
    {"Empty", "", 2, nullptr},
    {"OnlySign", "-", 2, nullptr},
};

class ParadoxBcd : public ::testing::TestWithParam<TBcdCase> {};

TEST_P(ParadoxBcd, EncodesAndDecodes) {
  const auto& c = GetParam();
  std::array<uint8_t, 17> bytes{};
  const bool ok = EncodeBcd(c.Input, c.Decimals, bytes.data());
  ASSERT_EQ(ok, c.Stored != nullptr);
  if (!ok) return;
  EXPECT_EQ(bytes[0] & 0x3F, c.Decimals);
  EXPECT_EQ(DecodeBcd(bytes.data(), c.Decimals).Text, c.Stored);
}

INSTANTIATE_TEST_SUITE_P(Paradox, ParadoxBcd, ::testing::ValuesIn(kBcdCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ParadoxBcd, EncodedBytesSortLikeTheNumbers) {
  const char* ascending[] = {"-100.5", "-2", "-0.01", "0", "0.01", "3", "100.25"};
  std::array<uint8_t, 17> prev{}, cur{};
  ASSERT_TRUE(EncodeBcd(ascending[0], 2, prev.data()));
  for (std::size_t i = 1; i < std::size(ascending); ++i) {
    ASSERT_TRUE(EncodeBcd(ascending[i], 2, cur.data()));
    EXPECT_LT(prev, cur) << ascending[i - 1] << " < " << ascending[i];
    prev = cur;
  }
}

TEST(ParadoxDayNumber, MatchesTheFormatAtKnownDaysAndTheCalendarEnds) {
  EXPECT_EQ(DayNumber({1, 1, 1}), 1);
  EXPECT_EQ(DayNumber({2018, 1, 1}), 736695);
  EXPECT_EQ(DayNumber({1996, 5, 4}), 728783);
  EXPECT_EQ(DayNumber({100, 1, 1}), 36160);
  for (const TDate d : {TDate{1, 1, 1}, TDate{1600, 2, 29}, TDate{1900, 2, 28}, TDate{2000, 2, 29}, TDate{9999, 12, 31}})
    EXPECT_EQ(DateFromDayNumber(DayNumber(d)), d);
  EXPECT_FALSE(IsValidDate({1900, 2, 29}));
  EXPECT_FALSE(IsValidDate({0, 12, 31}));
  EXPECT_TRUE(IsValidDate({2000, 2, 29}));
}

TEST(ParadoxSortable, NumbersEncodeAsTheFormatShowsAndZeroIsNotNull) {
  uint8_t b[8];
  PutSortableDouble(b, 1.0);
  EXPECT_EQ((std::array<uint8_t, 8>{b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]}),
            (std::array<uint8_t, 8>{0xBF, 0xF0, 0, 0, 0, 0, 0, 0}));
  PutSortableDouble(b, -1.0);
  EXPECT_EQ(b[0], 0x40);
  EXPECT_EQ(b[1], 0x0F);
  PutSortableDouble(b, -0.0);   // stored as +0, which sorts above every negative number
  EXPECT_EQ(b[0], 0x80);
  EXPECT_FALSE(IsAllZero(b, 8));
  PutSortableInt(b, 2, 0);
  EXPECT_EQ(b[0], 0x80);
  PutSortableInt(b, 2, -1);
  EXPECT_EQ(GetSortableInt(b, 2), -1);
  PutSortableInt(b, 4, -2147483647);
  EXPECT_EQ(GetSortableInt(b, 4), -2147483647);
  EXPECT_FALSE(IsAllZero(b, 4));
}

}  // namespace
}  // namespace dozizi::db::paradox
