#include "platform/sys/text.h"

#include <gtest/gtest.h>

using namespace dozizi::sys;

TEST(Utf8, CountsCopiesAndFindsByCharacters) {
  const std::string s = "Žluťoučký kůň";
  EXPECT_EQ(Utf8Length(s), 13u);
  EXPECT_EQ(Utf8Copy(s, 0, 5), "Žluťo");
  EXPECT_EQ(Utf8Copy(s, 10), "kůň");
  EXPECT_EQ(Utf8Copy(s, 20, 3), "");
  EXPECT_EQ(Utf8Find(s, "kůň"), 10u);
  EXPECT_EQ(Utf8Find(s, "ou", 4), 4u);
  EXPECT_EQ(Utf8Find(s, "ou", 5), std::string::npos);
  EXPECT_EQ(Utf8Find(s, "xyz"), std::string::npos);
  EXPECT_EQ(Utf8Encode(Utf8Decode(s)), s);
}

TEST(Utf8, InvalidBytesCountAsOneCharacterEach) {
  const std::string bad = "a\xC3\x28" "b\xFF";
  EXPECT_EQ(Utf8Length(bad), 5u);
  EXPECT_EQ(Upper(bad), "A\xC3\x28" "B\xFF");
}

TEST(LetterCase, CoversEveryCzechAndSlovakLetter) {
  const std::string lower = "aáäbcčdďeéěfghiíjklĺľmnňoóôpqrŕřsštťuúůvwxyýzž";
  const std::string upper = "AÁÄBCČDĎEÉĚFGHIÍJKLĹĽMNŇOÓÔPQRŔŘSŠTŤUÚŮVWXYÝZŽ";
  EXPECT_EQ(Upper(lower), upper);
  EXPECT_EQ(Lower(upper), lower);
  EXPECT_TRUE(SameText("Dílec", "DÍLEC"));
  EXPECT_FALSE(SameTextAscii("Dílec", "DÍLEC"));
  EXPECT_TRUE(SameTextAscii("Porost", "POROST"));
  EXPECT_EQ(UpperAscii("dílec"), "DíLEC");
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_EQ(CompareText("čáp", "ČÁP"), 0);
}

struct CodePageCase {
  const char* name;
  TCodePage page;
  std::string bytes;
  std::string text;
};

class CodePages : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePages, ConvertBothWays) {
  EXPECT_EQ(ToUtf8(GetParam().bytes, GetParam().page), GetParam().text);
  EXPECT_EQ(FromUtf8(GetParam().text, GetParam().page), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Text, CodePages,
    ::testing::Values(CodePageCase{"Cp1250", TCodePage::Cp1250, "\x8A\x9A\x8E\x9E\xE8\xF8\xEC\xF9", "ŠšŽžčřěů"},
                      CodePageCase{"Cp852", TCodePage::Cp852, "\xE6\xE7\xA6\xA7\x9F\xFD\xD8\x85", "ŠšŽžčřěů"},
                      CodePageCase{"Cp437", TCodePage::Cp437, "\x80\x81\xE1", "Çüß"},
                      CodePageCase{"Cp1252", TCodePage::Cp1252, "\x80\xE9", "€é"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePagesMissing, CharactersTheTargetLacksBecomeQuestionMarks) {
  EXPECT_EQ(FromUtf8("Ř€", TCodePage::Cp437), "??");
  EXPECT_EQ(ToUtf8("\x81", TCodePage::Cp1250), "\xEF\xBF\xBD");
}

TEST(DecimalSeparator, IsASettingOfTheProgram) {
  const char before = DecimalSeparator();
  SetDecimalSeparator(',');
  EXPECT_EQ(DecimalSeparator(), ',');
  SetDecimalSeparator('.');
  EXPECT_EQ(DecimalSeparator(), '.');
  SetDecimalSeparator(before);
}
