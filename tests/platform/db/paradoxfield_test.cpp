// paradoxfield_test.cpp — record encodings that the round trips cannot pin down on their own:
// BCD rounding and limits, day numbers of the calendar's ends, the sortable byte order.
#include "platform/db/paradox_private.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <string>
#include <string_view>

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

// Stored BCD bytes as the format describes them: byte 0, then 32 nibbles written as hex digits,
// `tail` preceded by as many `pad` nibbles as make 32.
std::array<uint8_t, 17> StoredBcd(uint8_t first, char pad, std::string_view tail) {
  const std::string nibbles = std::string(32 - tail.size(), pad) + std::string(tail);
  std::array<uint8_t, 17> b{};
  b[0] = first;
  for (int i = 0; i < 32; ++i) {
    const char c = nibbles[i];
    const int v = c <= '9' ? c - '0' : c - 'A' + 10;
    b[1 + i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? v << 4 : v);
  }
  return b;
}

TEST(ParadoxBcd, DecodesStoredBytesNoEncoderWrites) {
  struct {
    const char* Name;
    uint8_t First;
    char Pad;
    const char* Tail;
    const char* Text;   // empty: a damaged value
  } cases[] = {
      {"FormatExample", 0xC2, '0', "123", "1.23"},
      {"FormatExampleNegative", 0x42, 'F', "EDC", "-1.23"},
      {"ZeroWithDecimals", 0xC2, '0', "", "0"},
      {"NegativeZero", 0x42, 'F', "", "0"},
      {"OddCountOfLeadingZeros", 0xC1, '0', "12345", "1234.5"},
      {"TrailingZerosOfTheFraction", 0xC4, '0', "75000", "7.5"},
      {"NegativeWithWholeZeroBytes", 0x42, 'F', "666AF", "-999.5"},
      {"EveryDigitAFraction", 0xE0, '0', "50000000000000000000000000000000", "0.5"},
      {"ThirtyTwoIntegerDigits", 0xC0, '0', "98765432109876543210987654321098", "98765432109876543210987654321098"},
      // The genuine quirk of the format notes: the digits before the first nibble above 9 are kept.
      {"GarbageEndsTheFraction", 0xE0, '0', "1229999999999999980B00E00000BF4A", "0.122999999999999998"},
      {"GarbageInTheIntegerPart", 0xC2, '0', "1A00", ""},
      {"DecimalsAbove32", 0xFF, '0', "00000000000000000000000000000001", "0.00000000000000000000000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_LE(std::string_view(c.Tail).size(), 32u);
    EXPECT_EQ(DecodeBcd(StoredBcd(c.First, c.Pad, c.Tail).data(), c.First & 0x3F).Text, c.Text);
  }
}

// UTF-8 of one byte of a code page as the system's converter gives it; a byte it leaves undefined
// reads as the character that writes back as that byte (the C1 control of the same value below A0,
// U+F7A0..U+F7FF above).
std::string IconvByte(const char* codePage, uint8_t byte) {
  iconv_t cd = iconv_open("UTF-8", codePage);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << codePage;
  char in = static_cast<char>(byte);
  char buf[8];
  char* src = &in;
  char* dst = buf;
  std::size_t srcLeft = 1, dstLeft = sizeof buf;
  const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (ok) return std::string(buf, dst);
  const char32_t c = byte < 0xA0 ? char32_t{byte} : char32_t{0xF700} + byte;
  return c < 0x800 ? std::string{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}
                   : std::string{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                                 static_cast<char>(0x80 | (c & 0x3F))};
}

// Every byte decodes as the system's converter reads it, wherever in a text it stands: after ASCII
// runs of every length up to two words, among other bytes, and into a buffer that held a longer text.
TEST(ParadoxCodec, DecodesEveryByteAsIconvDoesAnywhereInAText) {
  const std::pair<int, const char*> pages[] = {{1250, "CP1250"}, {852, "CP852"}, {1252, "CP1252"}, {1251, "CP1251"}};
  for (const auto& [codePage, name] : pages) {
    SCOPED_TRACE(name);
    const TCodec codec(codePage, "", "T.DB");
    std::string bytes, expected;
    for (int b = 1; b < 0x100; ++b) {
      bytes.push_back(static_cast<char>(b));
      expected += IconvByte(name, static_cast<uint8_t>(b));
    }
    std::string out(5000, 'z');   // a longer text decoded before
    for (std::size_t ascii = 0; ascii <= 17; ++ascii) {
      const std::string prefix(ascii, 'a');
      codec.DecodeInto(prefix + bytes + "tail", out);
      ASSERT_EQ(out, prefix + expected + "tail") << ascii << " ASCII bytes before";
      EXPECT_EQ(codec.Decode(prefix + "\xE8"), prefix + IconvByte(name, 0xE8));
    }
    codec.DecodeInto("plain ASCII text", out);
    EXPECT_EQ(out, "plain ASCII text");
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
