#include "framework/output/czechcodepage.h"

#include <gtest/gtest.h>

#include "platform/sys/text.h"

namespace dozizi::framework::czechcodepage_test {

namespace {

struct DetectCase {
  const char* name;
  std::string bytes;
  int code;
  bool is1250;
  bool is852;
};

class DetectCzechCodePageCases : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectCzechCodePageCases, JudgesByTheAccentedLetters) {
  EXPECT_EQ(DetectCzechCodePage(GetParam().bytes), GetParam().code);
  EXPECT_EQ(IsCp1250CzechText(GetParam().bytes), GetParam().is1250);
  EXPECT_EQ(IsCp852CzechText(GetParam().bytes), GetParam().is852);
}

const DetectCase kCases[] = {
    {"empty", "", kCodePageAscii, true, true},
    {"ascii", "Lesni celek 123", kCodePageAscii, true, true},
    {"byte_80_not_looked_at", "\x80", kCodePageAscii, true, true},
    // čeština: E8 is in the 1250 and 852 tables, 9A only in 1250.
    {"cestina_1250", "\xE8" "e\x9Atina", kCodePage1250, true, false},
    // čeština in 852: 9F is in the 852 and Kamenický tables, E7 only in 852.
    {"cestina_852", "\x9F" "e\xE7tina", kCodePage852, false, true},
    // čeština in Kamenický: 87 is only a Kamenický letter.
    {"cestina_kamenicky", "\x87" "e\xA8tina", kCodePageKamenicky, false, false},
    {"e9_is_e_acute_or_u_acute", "\xE9", kCodePageUndecided, true, true},
    {"b0_in_no_table", "\xB0", kCodePageUndecided, false, false},
    // The decision is made at the first deciding byte; a later contradicting byte is not read.
    {"decided_before_contradiction", "\x9A\xB0", kCodePage1250, false, false},
    // Žluťoučký kůň in 1250 and in 852.
    {"sentence_1250", "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2", kCodePage1250, true, false},
    {"sentence_852", "\xA6lu\x9Cou\x9Fk\xEC k\x85\xE5", kCodePage852, false, true},
};
INSTANTIATE_TEST_SUITE_P(CzechCodePage, DetectCzechCodePageCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(Cp852CzechToCp1250, TranslatesTableBytesOnceAndCopiesTheRest) {
  std::string out = "stale";
  Cp852CzechToCp1250("\xE2\x9C", out);
  EXPECT_EQ(out, "\xD6\x9D");
  Cp852CzechToCp1250("", out);
  EXPECT_EQ(out, "");
  // 852 "Žluťoučký kůň" comes out as the 1250 bytes of the same words.
  Cp852CzechToCp1250("\xA6lu\x9Cou\x9Fk\xEC k\x85\xE5 \xB0", out);
  EXPECT_EQ(sys::ToUtf8(out.substr(0, 13), sys::TCodePage::Cp1250), "Žluťoučký kůň");
  EXPECT_EQ(out.back(), '\xB0');
  // E8 is Ŕ in 852 and turns into 1250 C0; the C0 is not translated again.
  Cp852CzechToCp1250("\xE8", out);
  EXPECT_EQ(out, "\xC0");
}

TEST(Cp852CzechToCp1250, AgreesWithTheCodePageTablesForEveryLetterButOCircumflex) {
  // Every 852 letter of the table, read as code page 852, is the letter its 1250 byte stands for,
  // except row 22: 852 E2 is Ô, stored for Ö.
  const std::string letters852 =
      "\xB5\x90\xD6\x91\xE0\xE8\xE9\xED\xA0\x82\xA1\x92\xA2\xEA\xA3\xEC\xAC\xD2\xB7\x95\xD5\xFC\xE6"
      "\x9B\xDE\xA6\x9F\xD4\xD8\xE5\x94\xFD\xE7\x9C\x85\xA7\x96";
  std::string out;
  Cp852CzechToCp1250(letters852, out);
  EXPECT_EQ(sys::ToUtf8(out, sys::TCodePage::Cp1250), sys::ToUtf8(letters852, sys::TCodePage::Cp852));
  Cp852CzechToCp1250("\xE2", out);
  EXPECT_EQ(sys::ToUtf8(out, sys::TCodePage::Cp1250), "Ö");
}

}  // namespace dozizi::framework::czechcodepage_test
