#include "common/latin2table.h"

#include <gtest/gtest.h>

#include "platform/sys/text.h"

namespace dozizi::common::latin2table_test {

namespace {

const char* const kWinLetters = "ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěľňöřšťůž";
const unsigned char kLatin2Bytes[38] = {0xB5, 0x90, 0xD6, 0x91, 0xE0, 0xE8, 0xE9, 0xED, 0xA0, 0x82,
                                        0xA1, 0x92, 0xA2, 0xEA, 0xA3, 0xEC, 0xAC, 0xD2, 0xB7, 0x95,
                                        0xD5, 0xE2, 0xFC, 0xE6, 0x9B, 0xDE, 0xA6, 0x9F, 0xD4, 0xD8,
                                        0x96, 0xE5, 0x93, 0xFD, 0xE7, 0x9C, 0x85, 0xA7};

// What a Windows-1250 file holding these bytes reads as (byte 90 has no character there).
std::string AsCp1250(const std::string& bytes) {
  std::string out;
  for (char b : bytes) {
    if (static_cast<unsigned char>(b) == 0x90) {
      sys::Utf8Append(out, U'\u0090');
    } else {
      out += sys::ToUtf8(std::string(1, b), sys::TCodePage::Cp1250);
    }
  }
  return out;
}

}  // namespace

TEST(Latin2Table, WinNaLatin2GivesTheStoredBytesOfEveryLetter) {
  const std::string bytes(reinterpret_cast<const char*>(kLatin2Bytes), 38);
  EXPECT_EQ(WinNaLatin2(kWinLetters), AsCp1250(bytes));
  for (int row = 1; row <= 38; ++row) EXPECT_EQ(Latin2Byte(row), kLatin2Bytes[row - 1]) << row;
}

TEST(Latin2Table, OUmlautsAreStoredUnderTheCodesOfOCircumflex) {
  EXPECT_EQ(Latin2Byte(22), 0xE2);
  EXPECT_EQ(Latin2Byte(33), 0x93);
  EXPECT_EQ(WinNaLatin2("Ö"), AsCp1250("\xE2"));
  EXPECT_EQ(Latin2NaWin(AsCp1250("\xE2\x93")), "Öö");
}

TEST(Latin2Table, Latin2NaWinReversesWinNaLatin2) {
  const std::string text = std::string("Příliš žluťoučký kůň úpěl ďábelské ódy ") + kWinLetters;
  EXPECT_EQ(Latin2NaWin(WinNaLatin2(text)), text);
}

TEST(Latin2Table, LettersAmongAsciiTextAndBrokenBytesKeepTheirPlaces) {
  // Letters between ASCII characters, at the ends and side by side.
  EXPECT_EQ(Latin2NaWin(AsCp1250("\xE2") + "b c" + AsCp1250("\x93") + "d" + AsCp1250("\xE2\x93")), "Öb cödÖö");
  // A multi-byte sequence cut short by an ASCII character or by the end, and a stray continuation
  // byte, each read as one replacement character; the ASCII around them stays.
  const std::string nahrada = "\xEF\xBF\xBD";
  EXPECT_EQ(Latin2NaWin("x\xC3" "A\xC3"), "x" + nahrada + "A" + nahrada);
  EXPECT_EQ(Latin2NaWin("\x80" "a"), nahrada + "a");
  EXPECT_EQ(WinNaLatin2Rozs("@\xC3&Š"), " " + nahrada + " " + AsCp1250("\xE6"));
}

TEST(Latin2Table, ExtendedFormTurnsAtAndAmpersandIntoSpaces) {
  EXPECT_EQ(WinNaLatin2Rozs("Š@&"), AsCp1250("\xE6") + "  ");
  EXPECT_EQ(WinNaLatin2("Š@&"), AsCp1250("\xE6") + "@&");
}

TEST(Latin2Table, WinNaAsciiDropsDiacritics) {
  EXPECT_EQ(WinNaAscii("Žluťoučký kůň ÖÄ"), "Zlutoucky kun OÄ");
  EXPECT_EQ(WinNaAscii(""), "");
}

TEST(Latin2Table, DbfFormsReadBackFirstMatchWins) {
  EXPECT_EQ(DbfTextNaWin("Ĺ"), "Á");   // rows 1 and 4
  EXPECT_EQ(DbfTextNaWin("ĺ"), "ĺ");   // rows 12 and 25
  EXPECT_EQ(DbfTextNaWin("ŕ"), "ŕ");   // rows 14 and 18
  EXPECT_EQ(DbfTextNaWin("€ż˘"), "řšŠ");
}

TEST(Latin2Table, DekodujHexCestinuReadsUpperCasePairsOnly) {
  EXPECT_EQ(DekodujHexCestinu("ZE7ED"), "ZšED");
  EXPECT_EQ(DekodujHexCestinu("e7A0"), "e7á");
  EXPECT_EQ(DekodujHexCestinu("9F"), "č");
  EXPECT_EQ(DekodujHexCestinu("žA"), "žA");
  EXPECT_EQ(DekodujHexCestinu("1E7"), "1š");
}

}  // namespace dozizi::common::latin2table_test
