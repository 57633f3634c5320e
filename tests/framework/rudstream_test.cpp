// rudstream_test.cpp — the value encoding of model files: exact bytes and round trips.
#include "framework/rudstream.h"
#include "framework/framework_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace dozizi::framework {
namespace {

using testutil::Hex;

struct IntegerCase {
  const char* name;
  std::int32_t value;
  const char* bytes;
};

class RudInteger : public ::testing::TestWithParam<IntegerCase> {};

// The value picks the width: tag 02 with one byte for -128 to 127, 03 with two for -32768 to
// 32767, 04 with four beyond that. Bytes go lowest first: 40000 is 0x9C40 and becomes 40 9C 00 00.
// AtEnd shows that the reader left nothing behind.
TEST_P(RudInteger, WritesShortestFormAndReadsBack) {
  std::string buffer;
  TRudWriter(buffer).WriteInteger(GetParam().value);
  EXPECT_EQ(Hex(buffer), GetParam().bytes);
  TRudReader reader(buffer);
  EXPECT_EQ(reader.ReadInteger(), GetParam().value);
  EXPECT_TRUE(reader.AtEnd());
}

const IntegerCase kIntegers[] = {
    {"Zero", 0, "02 00"},
    {"MinusOne", -1, "02 FF"},
    {"Max8", 127, "02 7F"},
    {"Min8", -128, "02 80"},
    {"Above8", 128, "03 80 00"},
    {"Below8", -129, "03 7F FF"},
    {"Max16", 32767, "03 FF 7F"},
    {"Min16", -32768, "03 00 80"},
    {"Above16", 40000, "04 40 9C 00 00"},
    {"Min32", std::numeric_limits<std::int32_t>::min(), "04 00 00 00 80"},
};
INSTANTIATE_TEST_SUITE_P(Rud, RudInteger, ::testing::ValuesIn(kIntegers),
                         [](const auto& info) { return std::string(info.param.name); });

struct StringCase {
  const char* name;
  std::string text;
  std::string bytes;   // hex of the expected head (tag and length), or the whole value
  bool whole;
};

class RudString : public ::testing::TestWithParam<StringCase> {};

TEST_P(RudString, ChoosesFormAndReadsBack) {
  std::string buffer;
  TRudWriter(buffer).WriteString(GetParam().text);
  if (GetParam().whole)
    EXPECT_EQ(Hex(buffer), GetParam().bytes);
  else
    EXPECT_EQ(Hex(buffer).substr(0, GetParam().bytes.size()), GetParam().bytes);
  TRudReader reader(buffer);
  EXPECT_EQ(reader.ReadString(), GetParam().text);
  EXPECT_TRUE(reader.AtEnd());
}

// ASCII text of 1 to 255 characters takes tag 06 with a one-byte length, from 256 on 0C with a
// four-byte length. Other text takes UTF-8 (14, length in bytes) when that is shorter than two
// bytes per UTF-16 unit, else UTF-16 (12, length in units). "Plocha č." is 10 bytes against 18, so
// 14; "čř" is 4 against 4, so 12.
const StringCase kStrings[] = {
    {"Ascii", "abc", "06 03 61 62 63", true},
    {"Empty", "", "12 00 00 00 00", true},
    {"OnlyTwoByteLetters", "čř", "12 02 00 00 00 0D 01 59 01", true},
    {"CzechMixed", "Plocha č.", "14 0A 00 00 00 50 6C 6F 63 68 61 20 C4 8D 2E", true},
    {"LongAscii", std::string(300, 'x'), "0C 2C 01 00 00", false},
    {"Ascii255", std::string(255, 'y'), "06 FF", false},
    {"Ascii256", std::string(256, 'y'), "0C 00 01 00 00", false},
    {"OutsideBmp", "a\xF0\x9F\x8C\xB2", "14 05 00 00 00", false},   // 5 bytes < 2 * 3 units
    {"OnlyOutsideBmp", "\xF0\x9F\x8C\xB2", "12 02 00 00 00 3C D8 32 DF", true},
    {"Yellow", "Žluťoučký kůň", "14", false},
};
INSTANTIATE_TEST_SUITE_P(Rud, RudString, ::testing::ValuesIn(kStrings),
                         [](const auto& info) { return std::string(info.param.name); });

// In the cases above the writer uses tag 06 for ASCII alone, but the reader must also take bytes
// above 7F under it: E8 is č and 9E is ž.
TEST(TRudReader, DecodesAnsiStringsAsWindows1250) {
  const std::string data = std::string("\x06\x02\xE8\x9E", 4);   // "čž" in Windows-1250
  TRudReader reader(data);
  EXPECT_EQ(reader.ReadString(), "čž");
}

TEST(TRudReader, ReadsOneCharacterStringsAsCharacters) {
  std::string buffer;
  TRudWriter writer(buffer);
  writer.WriteString("ř");
  writer.WriteString("ab");
  TRudReader reader(buffer);
  // Characters are counted, not bytes: ř is two bytes in UTF-8 and still passes, while ab is
  // refused.
  EXPECT_EQ(reader.ReadChar(), "ř");
  EXPECT_THROW(reader.ReadChar(), EReadError);
}

TEST(TRudWriter, WritesOneAndAHalfAsExtended) {
  std::string buffer;
  TRudWriter(buffer).WriteFloat(1.5);
  // After tag 05 come ten bytes, lowest first: the 64-bit significand C000000000000000, whose top
  // bit is the explicit leading 1, then the exponent 3FFF, which is the bias 16383 for a power of
  // 0. That is 1.1 in binary, or 1.5.
  EXPECT_EQ(Hex(buffer), "05 00 00 00 00 00 00 00 C0 FF 3F");
}

class RudFloat : public ::testing::TestWithParam<double> {};

TEST_P(RudFloat, SurvivesExtendedRoundTrip) {
  std::string buffer;
  TRudWriter(buffer).WriteFloat(GetParam());
  TRudReader reader(buffer);
  const double back = reader.ReadFloat();
  // NaN is unequal to itself, so it gets its own check. For the rest the sign is compared apart,
  // because -0.0 == 0.0.
  if (std::isnan(GetParam())) {
    EXPECT_TRUE(std::isnan(back));
  } else {
    EXPECT_EQ(back, GetParam());
    EXPECT_EQ(std::signbit(back), std::signbit(GetParam()));
  }
}

INSTANTIATE_TEST_SUITE_P(Rud, RudFloat,
                         ::testing::Values(0.0, -0.0, 1.0, -2.5, 0.1, 123456.789, 1e300, -1e-300,
                                           std::numeric_limits<double>::denorm_min(),
                                           std::numeric_limits<double>::max(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN()),
                         [](const ::testing::TestParamInfo<double>& info) {
                           // "minus_2_5", "1e300", "minus_1e_minus_300", "inf", "nan"
                           char text[40];
                           std::snprintf(text, sizeof text, "%.9g", std::fabs(info.param));
                           // The text comes from fabs, so the sign is put back here; without it
                           // 0.0 and -0.0 would get the same test name, and names must differ.
                           std::string name = std::signbit(info.param) ? "minus_" : "";
                           // Test names take only letters, digits and underscores, so 1e+300
                           // becomes 1e300 and -2.5 ends as minus_2_5.
                           for (const char* c = text; *c != '\0'; ++c) {
                             if (*c == '.') name += '_';
                             else if (*c == '-') name += "_minus_";
                             else if (*c != '+') name += *c;
                           }
                           return name;
                         });

TEST(TRudReader, ReadsOtherNumberFormsAsFloats) {
  std::string data;
  TRudWriter writer(data);
  writer.WriteInteger(-7);
  data += '\x15';   // tag 21: IEEE double
  const double d = 2.25;
  data.append(reinterpret_cast<const char*>(&d), 8);
  data += '\x13';   // tag 19: int64
  const std::int64_t big = 5000000000;
  data.append(reinterpret_cast<const char*>(&big), 8);
  TRudReader reader(data);
  EXPECT_EQ(reader.ReadFloat(), -7.0);
  EXPECT_EQ(reader.ReadFloat(), 2.25);
  EXPECT_EQ(reader.ReadFloat(), 5000000000.0);
}

TEST(TRudReader, RefusesToReadPastTheEnd) {
  EXPECT_THROW(TRudReader(std::string_view("\x03\x01", 2)).ReadInteger(), EReadError);
  // The length claims 2147483647 bytes and two follow. The literal is split before ab because the
  // hex escape would take both letters as digits.
  EXPECT_THROW(TRudReader(std::string_view("\x0C\xFF\xFF\xFF\x7F" "ab", 7)).ReadString(), EReadError);
  // FFFFFFFF units: doubled in 32 bits this wraps to FFFFFFFE, and read as signed it is -1. The
  // length must be refused however it is held.
  EXPECT_THROW(TRudReader(std::string_view("\x12\xFF\xFF\xFF\xFF" "ab", 7)).ReadString(), EReadError);
  EXPECT_THROW(TRudReader(std::string_view()).ReadTag(), EReadError);
  EXPECT_THROW(TRudReader(std::string_view("\x06\x01", 2)).ReadInteger(), EReadError);   // wrong tag
}

}  // namespace
}  // namespace dozizi::framework
