// The one recognition of a text file: every encoding and line-end style an editor saves it in gives the
// file's bytes back in the format's form; what is no such text is refused with why.
#include "platform/sys/textsouboru.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/textvariants.h"

namespace dozizi::sys::textsouboru_test {

// A list in Windows-1250 (E1 "á", EC "ě", E8 "č", ED "í", C9 "É"), CR LF line ends.
const std::string kCiselnik =
    "OLH\r\n2\r\nKOD\r\nJMENO\r\n@\r\n3\r\n1@Nov\xE1k\r\n2@D\xEC\xE8\xEDn\r\n3@\xC9va\r\n";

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
  EXPECT_EQ(KodovaniTextu(test::Cp1250NaUtf8(kCiselnik)), TKodovaniTextu::Utf8);
  EXPECT_EQ(KodovaniTextu(test::Cp1250NaUtf16(kCiselnik, true)), TKodovaniTextu::Utf16BE);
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
  // Without a mark, such UTF-8 is UTF-8 as well, and refused as with one.
  const TRozpoznanyText bezZnacky = RozpoznejText("a\r\n\xCE\xA9\r\n", TextNaBajty1250);
  EXPECT_NE(bezZnacky.Vada.find("UTF-8 a jeho řádek 2 má znak \"Ω\" (U+03A9)"), std::string::npos) << bezZnacky.Vada;
  // A character beyond a European text's without a letter: the bytes of the format's code page.
  EXPECT_EQ(RozpoznejText("a\r\n\xE6\xBC\xA2\r\n", TextNaBajty1250).Stranka, &StrankaCp1250());
}

// Letters of every part of the tables, as planners and their programs write them.
const std::string kPismena =
    "Příliš žluťoučký kůň úpěl ďábelské ódy\r\n"
    "ŽLUŤOUČKÝ KŮŇ, ĎÁBELSKÉ ÓDY: ŘEKA, ŠÍP, ČÁP, ĚTÁ, ÚL, ÝVA, ŇADRA, ŤUK, ÍVA, ÉRA\r\n"
    "ľud ĺ ŕ Ľ Ĺ Ŕ kôň mäso\r\n"
    "Lesy státu, správa Žďár - 25 °C\r\n";

// A file of letters in each code page, in UTF-8 and UTF-16, with each line end, is read as its letters:
// the form given is, letter by letter, what iconv writes of the text in Windows-1250.
TEST(TextSouboru, AFileInEveryEncodingIsReadAsItsLettersByTheWholeFile) {
  const std::string vzor = test::ZUtf8(kPismena, "CP1250");
  for (const auto& [nazev, bajty] : test::KodovaniPismen(kPismena)) {
    SCOPED_TRACE(nazev);
    const TRozpoznanyText t = RozpoznejText(bajty, CteniTextu1250());
    EXPECT_EQ(t.Vada, "");
    EXPECT_EQ(t.Bajty, vzor);
  }
  // A short row of a record file, in code page 852, ISO-8859-2 and Windows-1250.
  for (const char* stranka : {"CP852", "ISO-8859-2", "CP1250"}) {
    SCOPED_TRACE(stranka);
    const TRozpoznanyText t = RozpoznejText(test::ZUtf8("Lesy státu, správa Žďár", stranka), CteniTextu1250(), false);
    EXPECT_EQ(t.Vada, "");
    EXPECT_EQ(t.Bajty, test::ZUtf8("Lesy státu, správa Žďár", "CP1250"));
  }
  // Letters of 852 that make a whole UTF-8 sequence by chance ("Šťá" E6 9C A0 is U+671A).
  const TRozpoznanyText nahodou = RozpoznejText(test::ZUtf8("Šťáva\r\n", "CP852"), CteniTextu1250());
  EXPECT_EQ(nahodou.Vada, "");
  EXPECT_EQ(nahodou.Bajty, test::ZUtf8("Šťáva\r\n", "CP1250"));
  // Kamenický, from its table: "Žďár" 92 83 A0 72, "ě" 88.
  const TRozpoznanyText kamenicky = RozpoznejText("\x92\x83\xA0r n\x88kde", CteniTextu1250());
  EXPECT_EQ(kamenicky.Vada, "");
  EXPECT_EQ(kamenicky.Bajty, "\x8E\xEF\xE1r n\xECkde");
}

// What no page tells for sure, a file UTF-8 in part, and a character the target cannot keep: refused
// with why, never read as other letters.
TEST(TextSouboru, AFileItsLettersDoNotTellOrThatIsUtf8InPartIsRefused) {
  struct TPripad {
    const char* Nazev;
    std::string Bajty;
    const char* Vada;
  };
  const std::string utf8 = "Lesy st\xC3\xA1tu\r\n";
  const std::vector<TPripad> pripady = {
      {"jen \"č\" CP852, v Kamenickém \"ť\"", "ka\x9Fka\r\n", "nelze říci, v jaké je kódové stránce: řádek 1, bajt 9F"},
      {"řádek Windows-1250 mezi řádky UTF-8", utf8 + "Ji\xF8\xED\r\n" + utf8, "je zčásti v UTF-8 (řádek 1) a zčásti v jiném kódování (řádek 2)"},
      {"řádek UTF-8 mezi řádky Windows-1250", "Ji\xF8\xED\r\n" + utf8, "je zčásti v UTF-8 (řádek 2) a zčásti v jiném kódování (řádek 1)"},
      {"UTF-8 bez BOM se znakem \"Ω\"", utf8 + "\xCE\xA9\r\n", "UTF-8 a jeho řádek 2 má znak \"Ω\" (U+03A9)"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    const TRozpoznanyText t = RozpoznejText(p.Bajty, CteniTextu1250());
    EXPECT_NE(t.Vada.find(p.Vada), std::string::npos) << t.Vada;
    EXPECT_EQ(t.Bajty, "");
  }
}

}  // namespace dozizi::sys::textsouboru_test
