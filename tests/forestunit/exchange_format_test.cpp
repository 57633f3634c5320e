// Tests of the text conventions of exchange-standard files: bytes, letter codes and number forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/standardformat.h"
#include "support/separatorscope.h"
#include "support/textvariants.h"

namespace dozizi::forestunit::exchange {
namespace {

const std::string kVsechnaPismena = "ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěľňöřšťůž";

TEST(ExchangeFormat, EveryLetterIsStoredAsItsCodeAndComesBack) {
  const std::string bytes = TextNaBajty(TextDoStandardu(kVsechnaPismena));
  ASSERT_EQ(bytes.size(), 38u);
  for (int row = 1; row <= 38; ++row) {
    EXPECT_EQ(static_cast<unsigned char>(bytes[row - 1]), common::Latin2Byte(row)) << "row " << row;
  }
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x90);   // É: a byte Windows-1250 leaves unassigned
  EXPECT_EQ(TextZeStandardu(BajtyNaText(bytes)), kVsechnaPismena);
}

TEST(ExchangeFormat, OUmlautKeepsItsOwnCodesAndAForeign99IsByte99) {
  EXPECT_EQ(TextNaBajty(TextDoStandardu("Ö")), "\xE2");
  EXPECT_EQ(TextNaBajty(TextDoStandardu("ö")), "\x93");
  // A foreign file with code page 852's Ö (99) reads as the Windows-1250 character of byte 99.
  EXPECT_EQ(TextZeStandardu(BajtyNaText("\x99")), "™");
}

TEST(ExchangeFormat, EveryByteSurvivesDecodingAndEncoding) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(TextNaBajty(BajtyNaText(all)), all);
  EXPECT_EQ(TextNaBajty("Ω"), "?");
}

TEST(ExchangeFormat, SeparatorsInFreeTextBecomeBlanks) {
  EXPECT_EQ(TextDoStandardu("a@b&c"), "a b c");
}

TEST(ExchangeFormat, NumberFormsIgnoreTheDecimalSeparator) {
  for (char sep : {',', '.'}) {
    test::TSeparatorScope scope(sep);
    EXPECT_EQ(RealDoStandardu(12345.678), "12345.70") << sep;
    EXPECT_EQ(RealDoStandardu(0.005), "0.01") << sep;
    EXPECT_EQ(RealDoStandardu(-2.5), "-2.50") << sep;
    EXPECT_EQ(RealDoStandardu(12345678.9, 8), "12345679.00") << sep;
    EXPECT_EQ(CeleCisloDoStandardu(-12), "-12") << sep;
    EXPECT_DOUBLE_EQ(PrevodReal("1 234.5"), 1234.5) << sep;
    EXPECT_DOUBLE_EQ(PrevodReal("2,25"), 2.25) << sep;
  }
  EXPECT_NE(RealDoStandardu(1234567.0).find('E'), std::string::npos);
}

// An export asks for the same values again and again, with either count of significant digits and
// after the user changed the separator: each answer is the conversion's own, whatever was asked before
// (a value close to another, the other zero, the same value with other digits, more values than are kept).
TEST(ExchangeFormat, RealValuesAskedAgainReadAsTheConversionWritesThem) {
  std::vector<double> hodnoty = {0.0, -0.0, 1.5, 1.5000000000000002, 0.75, 12345678.9, 1234567.0, -2.5, 0.005};
  for (int i = 0; i < 600; ++i) hodnoty.push_back(i * 0.37);
  for (int kolo = 0; kolo < 2; ++kolo) {
    for (char sep : {',', '.'}) {
      test::TSeparatorScope scope(sep);
      for (double v : hodnoty) {
        for (int platnych : {6, 8}) {
          EXPECT_EQ(RealDoStandardu(v, platnych),
                    common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, platnych, 2, v))
              << v << " " << platnych << " " << sep;
        }
      }
    }
  }
}

// Whole and decimal numbers as the files write them, around the lengths and forms that are read at
// once, with either separator of the user.
TEST(ExchangeFormat, PlainNumbersOfTheImporterReadAlikeWithEitherSeparator) {
  const TMistoHodnoty misto{"PP.FST", 3, "VEK"};
  struct TCele {
    const char* Text;
    std::int32_t Cislo;
  };
  const TCele cela[] = {{"007", 7}, {" 4 5", 45}, {"", 0}, {"123456789", 123456789}, {"1234567890", 1234567890},
                        {"+12", 12}};
  struct TRealne {
    const char* Text;
    double Cislo;
  };
  const TRealne realna[] = {{"0", 0.0},
                            {"", 0.0},
                            {" 12 ", 12.0},
                            {"3.75", 3.75},
                            {"003.50", 3.5},
                            {"12.", 12.0},
                            {".5", 0.5},
                            {"1.2.3", 0.0},
                            {"123456789012.5", 123456789012.5},
                            {"1234567890123456", 1234567890123456.0},
                            {"-2.5", -2.5},
                            {"1e3", 1000.0}};
  for (char sep : {',', '.'}) {
    test::TSeparatorScope scope(sep);
    for (const TCele& c : cela) EXPECT_EQ(PrevodInt(c.Text, misto), c.Cislo) << sep << " \"" << c.Text << "\"";
    // Hexadecimal is no whole number of the standard: refused as "5x" is, never read as 16.
    for (const char* hex : {"0x10", "$10", "0X10"}) EXPECT_THROW(PrevodInt(hex, misto), EChybaPrevoduStandardu) << hex;
    for (const TRealne& r : realna)
      EXPECT_DOUBLE_EQ(PrevodReal(r.Text), r.Cislo) << sep << " \"" << r.Text << "\"";
  }
}

// A number written as the files write it reads as the nearest double to it, to the last bit, whatever
// the user's decimal separator: every place of the point in texts of up to fifteen characters.
TEST(ExchangeFormat, DecimalNumbersReadToTheLastBit) {
  std::vector<std::string> texty = {"0.1", "0.3", "1.15", "2.675", "0.000000000001", "99999999999999.9",
                                    "999999999999999", "123456789012.34", "0.0", "00000000000000.7"};
  std::uint64_t x = 88172645463325252u;
  for (int i = 0; i < 3000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    const std::size_t cislic = 1 + x % 14;
    std::string t = std::to_string(x);
    t = t.substr(0, std::min(cislic, t.size()));
    const std::size_t tecka = (x >> 20) % (t.size() + 1);
    if (tecka > 0 && tecka < t.size()) t.insert(tecka, ".");
    texty.push_back(t);
  }
  for (char sep : {',', '.'}) {
    test::TSeparatorScope scope(sep);
    for (const std::string& t : texty) {
      double cekane = 0;
      std::from_chars(t.data(), t.data() + t.size(), cekane);
      const double precteno = PrevodReal(t);
      ASSERT_EQ(std::memcmp(&precteno, &cekane, sizeof cekane), 0) << sep << " \"" << t << "\" " << precteno;
    }
  }
}

TEST(ExchangeFormat, ConversionsOfTheImporter) {
  const TMistoHodnoty misto{"PP.FST", 12, "TEZ_PROC"};
  EXPECT_EQ(PrevodInt(" 1 2 ", misto), 12);
  EXPECT_EQ(PrevodInt("   ", misto), 0);
  EXPECT_EQ(PrevodInt("-7", misto), -7);
  EXPECT_EQ(PrevodIntCislice("2a", misto), 2);
  EXPECT_EQ(PrevodIntCislice("", misto), 0);
  EXPECT_EQ(PrevodNum("-15 ha"), 15);
  EXPECT_EQ(PrevodNum("x"), 0);
  EXPECT_DOUBLE_EQ(PrevodReal("abc"), 0.0);
  const std::string ulozene = BajtyNaText("\x9F");   // č as stored
  EXPECT_EQ(PrevodPismena(ulozene), "č");
  EXPECT_EQ(PrevodText(ulozene), ulozene);
  try {
    PrevodInt("2a", misto);
    FAIL() << "2a is not a whole number";
  } catch (const EChybaPrevoduStandardu& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("PP.FST"), std::string::npos) << text;
    EXPECT_NE(text.find("řádek 12"), std::string::npos) << text;
    EXPECT_NE(text.find("TEZ_PROC"), std::string::npos) << text;
    EXPECT_NE(text.find("2a"), std::string::npos) << text;
  }
  EXPECT_THROW(PrevodIntCislice("99999999999", misto), EChybaPrevoduStandardu);
}

}  // namespace
}  // namespace dozizi::forestunit::exchange

namespace dozizi::forestunit::exchange {
namespace {

// A file of the standard saved again as UTF-8: one an editor showed in Windows-1250 ("ź" where the code
// of "č" is, the no-break space for "á") keeps its bytes; one typed in letters ("Děčín", "Žďár") has
// its letters stored as the standard stores them, "Ö" and "ö" as the table pairs them. Either reads
// back as the letters.
TEST(TextSouboruStandardu, AUnicodeFileIsStoredAsShownOrAsTypedInLetters) {
  const std::string ulozeny = "KU\r\n1\r\nNAZEV\r\n@\r\n2\r\nD\xD8\x9F\xA1n\r\n\xA6\xD4\xA0r \xE2z\r\n";
  const std::string zobrazeny = "KU\r\n1\r\nNAZEV\r\n@\r\n2\r\nDŘź\xCB\x87n\r\n¦Ô\xC2\xA0r âz\r\n";
  const std::string pismeny = "KU\r\n1\r\nNAZEV\r\n@\r\n2\r\nDěčín\r\nŽďár Öz\r\n";
  for (const std::string& text : {zobrazeny, pismeny, "\xEF\xBB\xBF" + pismeny}) {
    SCOPED_TRACE(text);
    const sys::TRozpoznanyText t = TextSouboruStandardu(text);
    EXPECT_EQ(t.Vada, "");
    EXPECT_EQ(t.Bajty, ulozeny);
  }
  EXPECT_EQ(TextZeStandardu(BajtyNaText(ulozeny)), "KU\r\n1\r\nNAZEV\r\n@\r\n2\r\nDěčín\r\nŽďár Öz\r\n");
}

// A code list in letters as editors and other programs save it (Windows-1250, ISO-8859-2, 852, UTF-8
// and UTF-16, every line end; by iconv): read as the standard stores it, the letters' codes being the
// 852 bytes of the letters (iconv's), and back as the same letters. The codes an editor showed in
// Windows-1250 and saved in Unicode, and the letters it showed in 852 ("Ô" for the code of "Ö"), are the
// stored codes too.
TEST(TextSouboruStandardu, AFileInEveryEncodingIsTheStandardsCodesDecidedForTheWholeFile) {
  const std::string pismena =
      "KU\r\n1\r\nNAZEV\r\n@\r\n3\r\nŽďár nad Sázavou\r\nPříliš žluťoučký kůň úpěl ďábelské ódy\r\n"
      "ĎÁBELSKÉ ÓDY: ŘEKA, ŠÍP, ČÁP, ĚTÁ, ÚL, ŮL, ÝVA, ŇADRA, ŤUK, ÍVA, ÉRA, ľud ĺ ŕ Ľ Ĺ Ŕ\r\n";
  const std::string kody = test::ZUtf8(pismena, "CP852");
  std::vector<std::pair<std::string, std::string>> varianty = test::KodovaniPismen(pismena);
  varianty.emplace_back("kódy zobrazené ve Windows-1250, UTF-8", test::Cp1250NaUtf8(kody));
  varianty.emplace_back("kódy zobrazené ve Windows-1250, UTF-16 LE", test::Cp1250NaUtf16(kody, false));
  for (const auto& [nazev, bajty] : varianty) {
    SCOPED_TRACE(nazev);
    const sys::TRozpoznanyText t = TextSouboruStandardu(bajty);
    EXPECT_EQ(t.Vada, "");
    EXPECT_EQ(t.Bajty, kody);
    EXPECT_EQ(TextZeStandardu(BajtyNaText(t.Bajty)), pismena);
  }
  const sys::TRozpoznanyText ukazany852 = TextSouboruStandardu("KU\r\n1\r\nNAZEV\r\n@\r\n1\r\nKněževes Ôbec\r\n");
  EXPECT_EQ(ukazany852.Vada, "");
  EXPECT_EQ(ukazany852.Bajty, test::ZUtf8("KU\r\n1\r\nNAZEV\r\n@\r\n1\r\nKněževes Ôbec\r\n", "CP852"));
  EXPECT_EQ(TextZeStandardu(BajtyNaText(ukazany852.Bajty)), "KU\r\n1\r\nNAZEV\r\n@\r\n1\r\nKněževes Öbec\r\n");
}

// One character never turns a file into codes or letters: a file typed in letters with a character
// whose byte is a letter's code ("–" that of "ľ", "…" that of "ů", "§" that of "ž") is refused naming
// it, as is a file with a character Windows-1250 lacks, or a row of another encoding among UTF-8 rows.
TEST(TextSouboruStandardu, AFileOneCharacterWouldTurnIsRefusedNamingIt) {
  const std::string hlavicka = "MAJ\r\n1\r\nJMENO\r\n@\r\n2\r\n";
  const std::string utf8Radek = "Lesy st\xC3\xA1tu, spr\xC3\xA1va \xC5\xBD\xC4\x8F\xC3\xA1r\r\n";
  struct TPripad {
    std::string Nazev, Bajty, Vada;
  };
  const std::vector<TPripad> pripady = {
      {"\"–\" v UTF-8", hlavicka + "Lesy Kněževes – obec\r\nZdeněk Taxační\r\n", "řádek 6 má znak \"–\" (U+2013)"},
      {"\"…\" v UTF-16", test::ZUtf8(hlavicka + "Lesy Knížky…\r\nŽďár\r\n", "UTF-16LE"), "má znak \"…\" (U+2026)"},
      {"\"§\" s BOM", "\xEF\xBB\xBF" + hlavicka + "§ 12 Lesní Žďár\r\nx\r\n", "má znak \"§\" (U+00A7)"},
      {"\"Ω\" v UTF-8", hlavicka + "Ωmega Žďár\r\nx\r\n", "má znak \"Ω\" (U+03A9)"},
      {"řádek Windows-1250 mezi UTF-8", hlavicka + utf8Radek + "Ji\xF8\xED\r\n", "je zčásti v UTF-8 (řádek 6) a zčásti v jiném kódování (řádek 7)"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    const sys::TRozpoznanyText t = TextSouboruStandardu(p.Bajty);
    EXPECT_NE(t.Vada.find(p.Vada), std::string::npos) << t.Vada;
    EXPECT_EQ(t.Bajty, "");
  }
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
