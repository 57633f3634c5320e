/*
 * Drives a reader that walks one text line by a position counted from 1. Tests load a line,
 * through the constructor or NovyString, take values from it in order and compare them. Most also
 * check DosloKChybe, the flag for a failed read. It matters because a failed read returns 0, 0.0
 * or false, which a good read can return too.
 */
#include "framework/ctiradekclass.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cmath>
#include <string>

namespace dozizi::framework::ctiradekclass_test {

TEST(TCtiRadekClass, DejLongIntReadsIntegersUntilTheLineEnds) {
  TCtiRadekClass r("1, 2 3");
  EXPECT_EQ(r.DejLongInt(), 1);
  EXPECT_EQ(r.DejLongInt(), 2);
  EXPECT_EQ(r.DejLongInt(), 3);
  EXPECT_FALSE(r.DosloKChybe());
  EXPECT_EQ(r.DejLongInt(), 0);
  EXPECT_TRUE(r.DosloKChybe());
}

struct IntRunCase {
  // Used as the suffix of the generated test name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* line;
  std::vector<std::int32_t> values;   // read before the flag is set
};
class DejLongIntRuns : public ::testing::TestWithParam<IntRunCase> {};
TEST_P(DejLongIntRuns, SignsOnlyStartARun) {
  TCtiRadekClass r(GetParam().line);
  std::vector<std::int32_t> got;
  for (int i = 0; i < 10; ++i) {
    const std::int32_t v = r.DejLongInt();
    // The flag is tested before the value is stored, so the 0 of the failed read never enters the
    // list. The limit of ten keeps a reader that never raises the flag from looping forever.
    if (r.DosloKChybe()) break;
    got.push_back(v);
  }
  EXPECT_EQ(got, GetParam().values);
  EXPECT_TRUE(r.DosloKChybe());
}
// In "5-3" the minus ends the 5 and starts -3. In "--5" the first sign starts a run that has no
// digit after it, so nothing is read. 99999999999 does not fit 32 bits and raises the flag.
const IntRunCase kIntRuns[] = {
    {"letters_between", "a12b-3", {12, -3}},
    {"minus_after_digit", "5-3", {5, -3}},
    {"double_sign", "--5", {}},
    {"too_big", "99999999999", {}},
};
INSTANTIATE_TEST_SUITE_P(LineReader, DejLongIntRuns, ::testing::ValuesIn(kIntRuns),
                         [](const auto& info) { return std::string(info.param.name); });

struct EncodedCase {
  const char* name;
  const char* text;
  double value;
  bool error;
};
class DejDekodovanyRealCases : public ::testing::TestWithParam<EncodedCase> {};
TEST_P(DejDekodovanyRealCases, DecodesFourCharacters) {
  TCtiRadekClass r(GetParam().text);
  EXPECT_DOUBLE_EQ(r.DejDekodovanyReal(), GetParam().value);
  EXPECT_EQ(r.DosloKChybe(), GetParam().error);
  if (!GetParam().error) {
    // Four characters taken from position 1 leave the position on 5, ready for a number that
    // follows without a separator.
    EXPECT_EQ(r.Ukazovatko(), 5);
  }
}
const EncodedCase kEncoded[] = {
    {"zero", "????", 0.0, false},
    {"smallest_step", "???A", 0.2, false},
    {"largest", "~~~~", 1677721.5, false},
    {"mixed", "?@??", 409.6, false},
    {"below_range", "??" "?!", 0.0, true},
    {"above_range", "??\x7F?", 0.0, true},
    {"too_short", "??", 0.0, true},
};
INSTANTIATE_TEST_SUITE_P(LineReader, DejDekodovanyRealCases, ::testing::ValuesIn(kEncoded),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TCtiRadekClass, EncodedNumbersFollowOneAnother) {
  TCtiRadekClass r("???A~~~~");
  EXPECT_DOUBLE_EQ(r.DejDekodovanyReal(), 0.2);
  EXPECT_DOUBLE_EQ(r.DejDekodovanyReal(), 1677721.5);
  EXPECT_FALSE(r.DosloKChybe());
}

TEST(TCtiRadekClass, DejStringMeziApostrofyUndoublesApostrophes) {
  TCtiRadekClass r("x 'it''s' y");
  EXPECT_EQ(r.DejStringMeziApostrofy(), "it's");
  EXPECT_EQ(r.AktualniZnak(), U' ');
  // The closing apostrophe is character 9, so the reader rests just behind it.
  EXPECT_EQ(r.Ukazovatko(), 10);
  r.PreskocMezery();
  EXPECT_EQ(r.DejChar(), U'y');
}

TEST(TCtiRadekClass, DejParametrStrReadsQuotedAndPlainParameters) {
  TCtiRadekClass r("'a b' cd ef");
  bool quoted = false;
  EXPECT_EQ(r.DejParametrStr(quoted), "a b");
  EXPECT_TRUE(quoted);
  r.PreskocMezery();
  EXPECT_EQ(r.DejParametrStr(quoted), "cd");
  EXPECT_FALSE(quoted);
}

TEST(TCtiRadekClass, DejCharAtPosition254ReturnsTheCharacterAndSetsTheFlag) {
  // The 253 spaces put x at position 254 and y at 255, so y is in the line yet is not delivered.
  TCtiRadekClass r(std::string(253, ' ') + "xy");
  r.JdiNa(254);
  EXPECT_EQ(r.DejChar(), U'x');
  EXPECT_TRUE(r.DosloKChybe());
  EXPECT_EQ(r.DejChar(), 0u);   // nothing more once the flag is set
}

TEST(TCtiRadekClass, StepsStopAtTheLimits) {
  TCtiRadekClass r("ab");
  r.StepVl();
  EXPECT_EQ(r.Ukazovatko(), 0);
  EXPECT_EQ(r.AktualniZnak(), 0u);
  r.StepVl();
  EXPECT_TRUE(r.DosloKChybe());
  r.NovyString("ab");
  r.JdiNa(254);
  r.StepVp();
  EXPECT_TRUE(r.DosloKChybe());
}

TEST(TCtiRadekClass, DejBooleanReadsTheFirstBooleanLetter) {
  TCtiRadekClass r("  ne");
  EXPECT_FALSE(r.DejBoolean());
  // x is skipped and a decides; the n after it would have meant false.
  r.NovyString("xano");
  EXPECT_TRUE(r.DejBoolean());
  r.NovyString("TRUE 0");
  EXPECT_TRUE(r.DejBoolean());
  EXPECT_FALSE(r.DejBoolean());
  r.NovyString("xyz");
  EXPECT_FALSE(r.DejBoolean());
  EXPECT_TRUE(r.DosloKChybe());
}

TEST(TCtiRadekClass, DejRealReadsPointNumbersAtSixBytePrecision) {
  // 12.5 and -0.25 are exact in binary, so lower precision does not change them.
  TCtiRadekClass r("v=12.5; -0.25 x");
  EXPECT_DOUBLE_EQ(r.DejReal(), 12.5);
  EXPECT_DOUBLE_EQ(r.DejReal(), -0.25);
  EXPECT_FALSE(r.DosloKChybe());
  EXPECT_EQ(r.DejReal(), 0.0);
  EXPECT_TRUE(r.DosloKChybe());
  // 0.1 is not exact in 40 bits: the 6-byte value differs from the double but within 2^-40 relative.
  r.NovyString("0.1");
  const double v = r.DejReal();
  EXPECT_NE(v, 0.1);
  EXPECT_NEAR(v, 0.1, 0.1 * std::ldexp(1.0, -40));
  r.NovyString("0.1");
  EXPECT_EQ(r.DejExtended(), 0.1);
  r.NovyString("1.2.3");
  r.DejExtended();
  EXPECT_TRUE(r.DosloKChybe());
}

TEST(TCtiRadekClass, StringReadersStopAtTheirCharacter) {
  TCtiRadekClass r("abc;def,ghi");
  EXPECT_EQ(r.DejStringPoZnak(U';'), "abc");
  EXPECT_EQ(r.AktualniZnak(), U';');
  // The readers stop on the delimiter without taking it, so the caller must step over it before
  // the next read.
  r.JdiZaZnak(U';');
  EXPECT_EQ(r.DejStringPoMnozinu(MakeCharSet(",")), "def");
  r.StepVp();
  EXPECT_EQ(r.DejString(10), "ghi");
  EXPECT_TRUE(r.KonecRadku());
  EXPECT_FALSE(r.DosloKChybe());
  EXPECT_EQ(r.DejStringPos(1, 3), "");
}

// A count near the integer maximum gives the rest of the line and leaves the position beyond its end,
// without a signed overflow (the sanitizer build stops on one).
TEST(TCtiRadekClass, DejStringWithAHugeCountGivesTheRestAndStaysBeyondTheEnd) {
  // From position 3, INT32_MAX - 3 gives a sum of exactly INT32_MAX; the two larger counts would
  // overflow it.
  for (std::int32_t n : {INT32_MAX, INT32_MAX - 1, INT32_MAX - 3}) {
    TCtiRadekClass r("abcdef");
    r.JdiNa(3);
    EXPECT_EQ(r.DejString(n), "cdef") << n;
    EXPECT_TRUE(r.KonecRadku()) << n;
    EXPECT_GT(r.Ukazovatko(), 6) << n;
    EXPECT_EQ(r.DejString(1), "") << n;
    EXPECT_FALSE(r.DosloKChybe()) << n;
  }
}

TEST(TCtiRadekClass, CountsCzechLettersAsOneCharacter) {
  TCtiRadekClass r("žluť 12");
  // The four letters take six bytes in UTF-8; counting bytes would stop after "žlu".
  EXPECT_EQ(r.DejString(4), "žluť");
  EXPECT_EQ(r.DejLongInt(), 12);
}

}  // namespace dozizi::framework::ctiradekclass_test
