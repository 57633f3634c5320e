#include "platform/sys/text.h"

#include "platform/sys/compose.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace dozizi::sys::text_test {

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
  // ASCII before, between and after other letters; ÿ grows to two bytes when upper-cased.
  EXPECT_EQ(Upper("porost 12a/b"), "POROST 12A/B");
  EXPECT_EQ(Upper("dil ÿ, kůň z"), "DIL Ÿ, KŮŇ Z");
  EXPECT_EQ(Upper(""), "");
  EXPECT_TRUE(SameText("Dílec", "DÍLEC"));
  EXPECT_TRUE(SameText("Porost_1", "POROST_1"));
  EXPECT_TRUE(SameText("", ""));
  EXPECT_FALSE(SameText("Dilec", "DÍLEC"));
  EXPECT_FALSE(SameText("Porost", "Porosty"));
  EXPECT_FALSE(SameTextAscii("POROST", "POROSU"));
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

TEST(CodePagesMissing, CharactersTheTargetLacksBecomeQuestionMarksOrAreRefused) {
  EXPECT_EQ(FromUtf8("Ř€", TCodePage::Cp437), "??");
  std::string out;
  char32_t missing = 0;
  EXPECT_FALSE(FromUtf8Exact("aŘb€", TCodePage::Cp437, out, missing));
  EXPECT_EQ(missing, U'Ř');
  EXPECT_TRUE(FromUtf8Exact("Řeka", TCodePage::Cp1250, out, missing));
  EXPECT_EQ(out, "\xD8" "eka");
}

// A character the code page lacks is written as a person types it on that code page's keyboard; what
// the code page has stays, and each replaced character is named once in the order met.
TEST(CodePagesNearest, LackingCharactersBecomeTheNearestOnesTheCodePageHas) {
  struct TCase {
    const char* Text;
    TCodePage Page;
    const char* Nearest;
  };
  const TCase cases[] = {
      {"Ďáblova rokle – strmý svah", TCodePage::Cp852, "Ďáblova rokle - strmý svah"},
      {"Ďáblova rokle – strmý svah", TCodePage::Cp1250, "Ďáblova rokle – strmý svah"},
      {"a—b‐c−d", TCodePage::Cp852, "a-b-c-d"},
      {"„Na Skále“ ‚x‘ ’y’", TCodePage::Cp852, "\"Na Skále\" 'x' 'y'"},
      {"konec…", TCodePage::Cp852, "konec..."},
      {"5\u00A0ha", TCodePage::Cp852, "5\u00A0ha"},
      {"5\u2009ha\u200B", TCodePage::Cp852, "5 ha"},
      {"Øresund, Straße, Œuvre", TCodePage::Cp1250, "Oresund, Straße, OEuvre"},
      {"Øresund", TCodePage::Cp437, "Oresund"},
      {"20 € ™", TCodePage::Cp852, "20 EUR (TM)"},
      {"中", TCodePage::Cp1250, "?"},
      {"žluťoučký kůň", TCodePage::Cp437, "zlutoucky kun"},
      {"plain ASCII", TCodePage::Cp852, "plain ASCII"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string n = NearestInCodePage(c.Text, c.Page);
    EXPECT_EQ(n, c.Nearest);
    std::string out;
    char32_t missing = 0;
    EXPECT_TRUE(FromUtf8Exact(n, c.Page, out, missing));
  }
  std::u32string nahrazene;
  EXPECT_EQ(NearestInCodePage("– „x“ – …", TCodePage::Cp852, &nahrazene), "- \"x\" - ...");
  EXPECT_EQ(nahrazene, U"–„“…");
}

// A letter written with its mark apart, as some editors write Czech letters ("e" U+0301, "c" U+030C),
// is stored as the code page's letter, never as the letter and "?": in every code page that holds the
// letter, through every conversion into a code page; ToUtf8 gives the composed letter back. A mark no
// letter of the code pages takes stays as it was before.
TEST(CodePages, ALetterWithItsMarkApartIsStoredAsTheCodePagesLetter) {
  // Each composed letter of Latin-1 and Latin Extended-A, written as its letter and mark.
  int slozenych = 0;
  for (char32_t z = 0xC0; z < 0x180; ++z) {
    const std::string zlozeny = Utf8Encode(std::u32string(1, z));
    for (TCodePage page : {TCodePage::Cp1250, TCodePage::Cp852, TCodePage::Cp437, TCodePage::Cp1252}) {
      std::string bajt;
      char32_t chybi = 0;
      if (!FromUtf8Exact(zlozeny, page, bajt, chybi)) continue;
      // The letter apart from its mark, as NFD gives it, is the test's table below.
      for (const auto& [pismeno, znamenko] : std::initializer_list<std::pair<char, char32_t>>{
               {'a', 0x301}, {'e', 0x301}, {'i', 0x301}, {'o', 0x301}, {'u', 0x301}, {'y', 0x301},
               {'E', 0x301}, {'c', 0x30C}, {'C', 0x30C}, {'e', 0x30C}, {'r', 0x30C}, {'s', 0x30C},
               {'z', 0x30C}, {'n', 0x30C}, {'d', 0x30C}, {'t', 0x30C}, {'u', 0x30A}, {'o', 0x308},
               {'u', 0x308}, {'a', 0x308}, {'o', 0x302}, {'l', 0x301}, {'l', 0x30C}, {'A', 0x30A}}) {
        const std::string rozlozeny = std::string(1, pismeno) + Utf8Encode(std::u32string(1, znamenko));
        if (ComposeLetters(rozlozeny) != zlozeny) continue;
        SCOPED_TRACE(zlozeny + " / code page " + std::to_string(static_cast<int>(page)));
        std::string out;
        char32_t missing = 0;
        EXPECT_TRUE(FromUtf8Exact("x" + rozlozeny + "x", page, out, missing));
        EXPECT_EQ(out, "x" + bajt + "x");
        EXPECT_EQ(FromUtf8(rozlozeny, page), bajt);
        EXPECT_EQ(NearestInCodePage(rozlozeny, page), zlozeny);
        EXPECT_EQ(ToUtf8(out, page), "x" + zlozeny + "x");
        ++slozenych;
      }
    }
  }
  EXPECT_GE(slozenych, 40);
  EXPECT_EQ(ComposeLetters("e\u0301 c\u030C \u010Dern\u00FD"), "\u00E9 \u010D \u010Dern\u00FD");
  EXPECT_EQ(ComposeLetters("x\u0301"), "x\u0301");
  EXPECT_EQ(ComposeLetters("\u0301e"), "\u0301e");
  EXPECT_FALSE(HoldsCombiningMark("čer\u00E9"));
  EXPECT_TRUE(HoldsCombiningMark("e\u030C"));
}

// The near forms the replacement promises hold beyond Latin-1 and Latin Extended-A, in every code
// page: letters of Latin Extended-B and Latin Extended Additional by the letter they decompose into (or
// the letter their name is built on), letters of two, full-width forms, every dash and every space of
// Unicode. None of these characters is in any of the five code pages.
TEST(CodePagesNearest, LettersDashesAndSpacesBeyondLatin1HaveTheirNearForms) {
  struct TCase {
    const char* Text;
    const char* Nearest;
  };
  const TCase cases[] = {
      {"Timișoara", "Timisoara"},   {"Constanța", "Constanta"}, {"ǎǐǒǔ ǍǏǑǓ", "aiou AIOU"},
      {"ǧǩȟǰ", "gkhj"},             {"ȧȯȩ ǻ ǖ", "aoe a u"},      {"ƀ ɇ ɉ ƶ ȼ", "b e j z c"},
      {"ḁḃṡẻỳ Ḁ", "absey A"},       {"ǆ ǉ Ǳ ǲ", "dz lj DZ Dz"}, {"ẞ", "SS"},
      {"a\uFF0Db", "a-b"},          {"\uFF21\uFF42\uFF11", "Ab1"}, {"a\u2E3Ab\uFE58c\u2E17d", "a-b-c-d"},
      {"5\u2000ha\u2001x\u1680y", "5 ha x y"},
  };
  for (TCodePage page : {TCodePage::Cp1250, TCodePage::Cp852, TCodePage::Cp437, TCodePage::Cp850, TCodePage::Cp1252}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Text) + " / code page " + std::to_string(static_cast<int>(page)));
      EXPECT_EQ(NearestInCodePage(c.Text, page), c.Nearest);
    }
  }
  // A letter with no letter near (ezh, schwa) stays "?", and is named.
  std::u32string nahrazene;
  EXPECT_EQ(NearestInCodePage("ʒƏ", TCodePage::Cp1250, &nahrazene), "??");
  EXPECT_EQ(nahrazene, U"ʒƏ");
}

// Every byte of every code page reads as one character and writes back as the same byte; the bytes
// Windows leaves unassigned are the C1 characters of the same value.
TEST(CodePagesRoundTrip, EveryByteComesBackUnchanged) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (TCodePage page : {TCodePage::Cp1250, TCodePage::Cp852, TCodePage::Cp437, TCodePage::Cp850, TCodePage::Cp1252}) {
    const std::string text = ToUtf8(all, page);
    EXPECT_EQ(Utf8Length(text), all.size());
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos);
    std::string back;
    char32_t missing = 0;
    EXPECT_TRUE(FromUtf8Exact(text, page, back, missing));
    EXPECT_EQ(back, all);
  }
  EXPECT_EQ(ToUtf8("\x81\x83\x88\x90\x98", TCodePage::Cp1250), "\u0081\u0083\u0088\u0090\u0098");
  EXPECT_EQ(FromUtf8("\u0090", TCodePage::Cp1250), "\x90");
  EXPECT_EQ(ToUtf8("\x81\x8D\x8F\x90\x9D", TCodePage::Cp1252), "\u0081\u008D\u008F\u0090\u009D");
}

// A letter outside ASCII at any place among runs of ASCII, at the start, inside and at the end of the
// text, converts as the letter alone does; the ASCII around it stays as it is.
TEST(CodePagesRoundTrip, ALetterAmongAsciiAtAnyPlace) {
  for (std::size_t pred = 0; pred < 20; ++pred) {
    for (std::size_t za : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{17}}) {
      SCOPED_TRACE(std::to_string(pred) + " " + std::to_string(za));
      const std::string a(pred, 'a'), b(za, 'b');
      std::string out;
      char32_t missing = 0;
      EXPECT_TRUE(FromUtf8Exact(a + "Ř" + b + "ž" + a, TCodePage::Cp1250, out, missing));
      EXPECT_EQ(out, a + "\xD8" + b + "\x9E" + a);
      EXPECT_EQ(ToUtf8(out, TCodePage::Cp1250), a + "Ř" + b + "ž" + a);
      EXPECT_FALSE(FromUtf8Exact(a + "Ř" + b, TCodePage::Cp437, out, missing));
      EXPECT_EQ(out, a + "?" + b);
    }
  }
}

// The assigned bytes agree with the system's converter (iconv) for every code page.
TEST(CodePagesRoundTrip, AssignedBytesAgreeWithIconv) {
  const std::pair<TCodePage, const char*> pages[] = {{TCodePage::Cp1250, "CP1250"}, {TCodePage::Cp852, "CP852"},
                                                     {TCodePage::Cp437, "CP437"},   {TCodePage::Cp850, "CP850"},
                                                     {TCodePage::Cp1252, "CP1252"}};
  for (const auto& [page, name] : pages) {
    iconv_t cd = iconv_open("UTF-8", name);
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
    for (int b = 0x80; b < 0x100; ++b) {
      char in = static_cast<char>(b);
      char buf[8];
      char* src = &in;
      char* dst = buf;
      std::size_t srcLeft = 1, dstLeft = sizeof buf;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
        EXPECT_EQ(ToUtf8(std::string(1, in), page), Utf8Encode(std::u32string(1, static_cast<char32_t>(b))))
            << name << " byte " << b;
      } else {
        EXPECT_EQ(ToUtf8(std::string(1, in), page), std::string(buf, dst)) << name << " byte " << b;
      }
    }
    iconv_close(cd);
  }
}

TEST(TextOrder, CzechAlphabet) {
  // Primary by letters (c-hacek after c, ch after h, z-hacek after z), then accents, then case.
  const std::vector<std::string> sorted = {"1", "Abc", "ábc", "cz", "čáp", "Čáp", "Habr", "hz", "Chrast",
                                           "CHRAST", "chz", "i", "rz", "řa", "sz", "šb", "Ťuk", "tv", "zz", "Žluť"};
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(CompareCzech(sorted[i], sorted[i]), 0);
    for (std::size_t j = i + 1; j < sorted.size(); ++j) {
      EXPECT_LT(CompareCzech(sorted[i], sorted[j]), 0) << sorted[i] << " < " << sorted[j];
      EXPECT_GT(CompareCzech(sorted[j], sorted[i]), 0) << sorted[j] << " > " << sorted[i];
    }
  }
  EXPECT_LT(CompareCzech("dub", "ďub"), 0);     // accents second
  EXPECT_LT(CompareCzech("Dub", "ďub"), 0);     // an accent outranks letter case
  EXPECT_LT(CompareCzech("a", "ab"), 0);
}

// The order of UTF-16 code units, checked against the texts written out as UTF-16 by hand: random texts
// from the ranges where UTF-16 and code-point order part (below the surrogates, U+E000–U+FFFF, beyond
// U+FFFF) and Czech letters, many of them sharing a prefix.
TEST(TextOrder, Utf16CodeUnits) {
  auto utf16 = [](const std::u32string& s) {
    std::u16string out;
    for (char32_t c : s) {
      if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
      } else {
        out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      }
    }
    return out;
  };
  const char32_t alphabet[] = {U'a', U'Z', U'č', U'Ž', 0xD7FF, 0xE000, 0xF900, 0xFB01, 0xFFFD, 0xFFFF,
                               0x10000, 0x1F600, 0x1F601, 0x10FFFF};
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const std::u32string prefix = U"ab";
  for (int round = 0; round < 3000; ++round) {
    std::u32string x = next(2) ? prefix : U"", y = next(2) ? prefix : U"";
    for (std::uint32_t k = next(4); k > 0; --k) x.push_back(alphabet[next(std::size(alphabet))]);
    for (std::uint32_t k = next(4); k > 0; --k) y.push_back(alphabet[next(std::size(alphabet))]);
    const int expected = utf16(x).compare(utf16(y));
    const int got = CompareUtf16(Utf8Encode(x), Utf8Encode(y));
    EXPECT_EQ((expected > 0) - (expected < 0), got) << Utf8Encode(x) << " : " << Utf8Encode(y);
  }
  EXPECT_LT(CompareUtf16("😀", "ﬁ"), 0);
  EXPECT_GT(CompareUtf16("\xEE\x80\x80", "\xF4\x8F\xBF\xBF"), 0);   // U+E000 after U+10FFFF
  // Invalid bytes still give a total order: equal only when the bytes are.
  EXPECT_NE(CompareUtf16("a\xFF", "a\xFE"), 0);
  EXPECT_EQ(CompareUtf16("a\xFF", "a\xFE"), -CompareUtf16("a\xFE", "a\xFF"));
  EXPECT_EQ(CompareUtf16("a\xFF", "a\xFF"), 0);
}

TEST(TextOrder, CodePageBytes) {
  // Windows-1250: Š (8A) < Ž (8E) < č (E8); ASCII before them.
  EXPECT_LT(CompareInCodePage("Z", "Š", TCodePage::Cp1250), 0);
  EXPECT_LT(CompareInCodePage("Š", "Ž", TCodePage::Cp1250), 0);
  EXPECT_LT(CompareInCodePage("Ž", "č", TCodePage::Cp1250), 0);
  // Code page 852: č (9F) < á (A0).
  EXPECT_LT(CompareInCodePage("č", "á", TCodePage::Cp852), 0);
  EXPECT_GT(CompareInCodePage("č", "á", TCodePage::Cp1250), 0);
  EXPECT_EQ(CompareInCodePage("čáp", "čáp", TCodePage::Cp1250), 0);
}

TEST(DecimalSeparator, IsASettingOfTheProgram) {
  const char before = DecimalSeparator();
  SetDecimalSeparator(',');
  EXPECT_EQ(DecimalSeparator(), ',');
  SetDecimalSeparator('.');
  EXPECT_EQ(DecimalSeparator(), '.');
  SetDecimalSeparator(before);
}

// A planner's Czech locale taken for the whole process, as Qt takes it when the window starts: the
// user's comma stays the program's separator, and the C library reads and writes numbers with a point
// again, so that a value of a data file is not read as 1234 for "1234.50". Skipped where the machine
// has no Czech locale.
TEST(DecimalSeparator, AUsersLocaleWithADecimalCommaLeavesTheCLibrarysNumbersWithAPoint) {
  const char before = DecimalSeparator();
  const std::string numbers = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr && std::setlocale(LC_ALL, "cs_CZ.utf8") == nullptr)
    GTEST_SKIP() << "no Czech locale (cs_CZ.UTF-8) on this machine";
  ASSERT_EQ(std::strtod("1234.50", nullptr), 1234.0) << "the Czech locale reads a decimal comma";
  KeepUserSeparatorAndCNumbers();
  EXPECT_EQ(DecimalSeparator(), ',');
  EXPECT_EQ(std::strtod("1234.50", nullptr), 1234.5);
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 0.12);
  EXPECT_STREQ(text, "0.12");
  std::setlocale(LC_ALL, "C");
  std::setlocale(LC_NUMERIC, numbers.c_str());
  SetDecimalSeparator(before);
}

}  // namespace dozizi::sys::text_test
