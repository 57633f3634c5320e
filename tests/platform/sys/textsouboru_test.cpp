// The one recognition of a text file: every encoding and line-end style an editor saves it in gives the
// file's bytes back in the format's form; what is no such text is refused with why.
#include "platform/sys/textsouboru.h"

#include <gtest/gtest.h>

#include <string>

#include "support/textvariants.h"

namespace dozizi::sys::textsouboru_test {

// A code list as the standard writes it, Windows-1250 with the stored letter codes (A0 "á", 9F "č",
// D8 "ě", 90 "É", unassigned in Windows-1250), CR LF line ends.
const std::string kCiselnik =
    "OLH\r\n2\r\nKOD\r\nJMENO\r\n@\r\n3\r\n1@Nov\xA0k\r\n2@D\xD8\x9F\xA1n\r\n3@\x90va\r\n";

TEST(TextSouboru, EveryEncodingAndLineEndGivesTheFileInTheFormatsForm) {
  for (const auto& [nazev, bajty] : test::VariantyTextu(kCiselnik)) {
    SCOPED_TRACE(nazev);
    const TRozpoznanyText t = RozpoznejText(bajty, TextNaBajty1250);
    EXPECT_EQ(t.Vada, "");
    EXPECT_EQ(t.Bajty, kCiselnik);
  }
  // The form itself, and ASCII alone, as they are.
  EXPECT_EQ(RozpoznejText(kCiselnik, TextNaBajty1250).Kodovani, TKodovaniTextu::KodovaStranka);
  EXPECT_EQ(RozpoznejText("a\r\nb", TextNaBajty1250).Bajty, "a\r\nb");
  EXPECT_EQ(KodovaniTextu(test::Cp1250NaUtf8(kCiselnik), TextNaBajty1250), TKodovaniTextu::Utf8);
  EXPECT_EQ(KodovaniTextu(test::Cp1250NaUtf16(kCiselnik, true), TextNaBajty1250), TKodovaniTextu::Utf16BE);
}

// A Ctrl+Z after the last line is the DOS end mark; anywhere else it is the text's, as a NUL is.
TEST(TextSouboru, OnlyTheEndMarkAfterTheLastLineIsLeftOut) {
  EXPECT_EQ(RozpoznejText("a\r\nb\r\n\x1A", TextNaBajty1250).Bajty, "a\r\nb\r\n");
  EXPECT_EQ(RozpoznejText("a\nb\n\x1A\n", TextNaBajty1250).Bajty, "a\r\nb\r\n");
  EXPECT_EQ(RozpoznejText("a\r\n\x1A" "b\r\n", TextNaBajty1250).Bajty, "a\r\n\x1A" "b\r\n");
  EXPECT_EQ(RozpoznejText("a\x1A" "b\r\n\x1A\x1A", TextNaBajty1250).Bajty, "a\x1A" "b\r\n\x1A\x1A");
  EXPECT_EQ(RozpoznejText(std::string("a\0b\r", 4), TextNaBajty1250).Bajty, std::string("a\0b\r\n", 5));
}

// UTF-16 cut in half or with a lone surrogate, a UTF-8 mark before bytes that are no UTF-8, and a
// character the code page lacks: refused with why, never read as other text.
TEST(TextSouboru, BytesThatAreNoneOfTheEncodingsAreRefusedWithWhy) {
  const std::string u16 = "\xFF\xFE" + test::Cp1250NaUtf16(kCiselnik, false);
  const TRozpoznanyText utnuty = RozpoznejText(u16.substr(0, u16.size() - 1), TextNaBajty1250);
  EXPECT_NE(utnuty.Vada.find("UTF-16 LE, ale má lichý počet bajtů"), std::string::npos) << utnuty.Vada;
  const TRozpoznanyText surogat = RozpoznejText(std::string("\xFE\xFF\x00" "a\xD8\x00\x00" "b", 8), TextNaBajty1250);
  EXPECT_NE(surogat.Vada.find("nejsou znak UTF-16"), std::string::npos) << surogat.Vada;
  const TRozpoznanyText neUtf8 = RozpoznejText("\xEF\xBB\xBF" "ab\xE8" "c\r\n", TextNaBajty1250);
  EXPECT_NE(neUtf8.Vada.find("bajt 5 není UTF-8"), std::string::npos) << neUtf8.Vada;
  const TRozpoznanyText znak = RozpoznejText("\xEF\xBB\xBF" "a\r\nb\n\xE6\xBC\xA2\r\n", TextNaBajty1250);
  EXPECT_NE(znak.Vada.find("řádek 3 má znak \"\xE6\xBC\xA2\" (U+6F22)"), std::string::npos) << znak.Vada;
  EXPECT_TRUE(znak.Bajty.empty());
  // Without a mark, such UTF-8 is the code page's text.
  EXPECT_EQ(RozpoznejText("a\xE6\xBC\xA2\r\n", TextNaBajty1250).Kodovani, TKodovaniTextu::KodovaStranka);
}

}  // namespace dozizi::sys::textsouboru_test
