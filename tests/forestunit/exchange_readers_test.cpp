// Tests of the data-file and code-list readers of the exchange standard.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/standardformat.h"
#include "framework/stringlistelement.h"
#include "support/exchangefolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::exchange {
namespace {

using Data = TPrenasecZeStandarduData;

// Values of the carrier, in column order.
std::vector<std::string> Values(Data& r) {
  std::vector<std::string> out;
  auto* nosic = r.GetNosicHlavicka();
  for (int i = 0; i < nosic->GetCount(); ++i) out.push_back(nosic->GetString(i));
  return out;
}

// Every row up to the end: values of the rows callers keep.
std::vector<std::vector<std::string>> AllRows(Data& r) {
  std::vector<std::vector<std::string>> rows;
  while (!r.Konec()) {
    r.NactiRadek();
    if (r.Konec()) break;
    rows.push_back(Values(r));
  }
  return rows;
}

class ExchangeReaders : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const auto p = FFolder / name;
    test::WriteBytes(p, bytes);
    return p;
  }
  test::TTestFolder FFolder;
};

TEST_F(ExchangeReaders, HeaderIsReadAndColumnsAreBoundToSlots) {
  const auto p = Write("pp.fst", "@\r\n&\r\n3\r\ndr_zkr\r\nODD\r\nodd\r\n2\r\nSM@7@8\r\nBK@9@1\r\n");
  test::TScriptedUi ui;
  Data r(p);
  EXPECT_EQ(r.GetOddelovacPropert(), "@");
  EXPECT_EQ(r.GetOddelovacMeziNasobnymiHodnotami(), "&");
  EXPECT_EQ(r.GetPocetHodnotHlavicky(), 3);
  EXPECT_EQ(r.GetPocetDatovychRadku(), 2);
  EXPECT_EQ(r.GetNosicHlavicka()->GetNameAtIndex(0), "DR_ZKR");
  // A duplicate column name binds its first occurrence.
  EXPECT_EQ(r.GetPoradiHodnotyVListu(Data::kSlotODD), 1);
  EXPECT_EQ(r.GetPoradiHodnotyVListu(Data::kSlotDR_ZKR), 0);
  EXPECT_EQ(r.GetPoradiHodnotyVListu(Data::kSlotDIL), -1);
  EXPECT_EQ(r.GetPoradiHodnotyVListu(119), -1);
  r.NactiRadek();
  EXPECT_EQ(r.GetCisloOddeleni(), 7);
  EXPECT_EQ(r.GetStringPodleHodnotyVListu(Data::kSlotDR_ZKR), "SM");
  EXPECT_EQ(r.GetStringPodleHodnotyVListu(Data::kSlotDIL), "");
  r.NactiRadek();
  EXPECT_EQ(r.GetCisloOddeleni(), 9);
  EXPECT_FALSE(r.Konec());
  r.NactiRadek();
  EXPECT_TRUE(r.Konec());
  EXPECT_EQ(r.GetCisloOddeleni(), 32000);
  EXPECT_TRUE(r.Vady().empty());
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ExchangeReaders, WithoutOddEveryRowIsCompartmentZero) {
  const auto p = Write("BZL.FST", "@\r\n&\r\n2\r\nDIL\r\nBZL\r\n2\r\na@1\r\nb@2\r\n");
  Data r(p);
  for (int i = 0; i < 2; ++i) {
    r.NactiRadek();
    ASSERT_FALSE(r.Konec());
    EXPECT_EQ(r.GetCisloOddeleni(), 0);
  }
  r.NactiRadek();
  EXPECT_EQ(r.GetCisloOddeleni(), 32000);
}

TEST_F(ExchangeReaders, OddThatIsNotAWholeNumberIsZero) {
  const auto p = Write("PP.FST", "@\r\n&\r\n1\r\nODD\r\n4\r\n12a\r\n 5\r\n-3\r\n$10\r\n");
  Data r(p);
  std::vector<int> odd;
  while (!r.Konec()) {
    r.NactiRadek();
    if (!r.Konec()) odd.push_back(r.GetCisloOddeleni());
  }
  EXPECT_EQ(odd, (std::vector<int>{0, 5, -3, 0}));
}

TEST_F(ExchangeReaders, MissingFileIsAtItsEndAtOnce) {
  Data r(FFolder / "nic.fst");
  EXPECT_EQ(r.GetPocetHodnotHlavicky(), 0);
  EXPECT_EQ(r.GetPocetDatovychRadku(), -1);
  EXPECT_TRUE(r.Konec());
  EXPECT_EQ(r.GetCisloOddeleni(), 32000);
}

TEST_F(ExchangeReaders, FileNamesMatchWithoutRegardToCase) {
  Write("Pp.Fst", "@\r\n&\r\n1\r\nODD\r\n1\r\n3\r\n");
  Data r(FFolder / "PP.FST");
  r.NactiRadek();
  EXPECT_EQ(r.GetCisloOddeleni(), 3);
}

TEST_F(ExchangeReaders, LastRowWithoutLineEndIsPaddedAndDropped) {
  const auto p = Write("JP.FST", "@\r\n&\r\n2\r\nODD\r\nJP\r\n2\r\n1@5\r\n2@6");
  Data r(p);
  r.NactiRadek();
  EXPECT_EQ(Values(r), (std::vector<std::string>{"1", "5"}));
  r.NactiRadek();
  // The last value runs on in blanks up to 2000 characters; the reader is then at its end.
  EXPECT_EQ(r.GetNosicHlavicka()->GetString(1), "6" + std::string(1999, ' '));
  EXPECT_TRUE(r.Konec());
  EXPECT_TRUE(r.Vady().empty());   // a row past the end is dropped, not reported
}

TEST_F(ExchangeReaders, RowCountBoundsTheReading) {
  const std::string rows = "1@a\r\n2@b\r\n3@c\r\n";
  {
    // A count above the rows present: one row of blanks, then the end.
    Data r(Write("a.fst", "@\r\n&\r\n2\r\nODD\r\nX\r\n5\r\n" + rows));
    for (int i = 0; i < 3; ++i) r.NactiRadek();
    EXPECT_FALSE(r.Konec());
    r.NactiRadek();
    EXPECT_TRUE(r.Konec());
    EXPECT_EQ(r.GetNosicHlavicka()->GetString(0), std::string(2000, ' '));
  }
  {
    // One below: the rows beyond it are never read.
    Data r(Write("b.fst", "@\r\n&\r\n2\r\nODD\r\nX\r\n2\r\n" + rows));
    EXPECT_EQ(AllRows(r), (std::vector<std::vector<std::string>>{{"1", "a"}, {"2", "b"}}));
    EXPECT_EQ(Values(r), (std::vector<std::string>{"2", "b"}));   // the carrier keeps the last row
  }
  {
    // A count line without digits reads as 0 rows.
    Data r(Write("c.fst", "@\r\n&\r\n2\r\nODD\r\nX\r\nmnoho\r\n" + rows));
    EXPECT_EQ(r.GetPocetDatovychRadku(), 0);
    EXPECT_TRUE(AllRows(r).empty());
  }
}

TEST_F(ExchangeReaders, LineEndsInsideValuesAreDroppedAndShortRowsAreReported) {
  // Row 2 has one value too few: it takes its last value from the next line, which shifts row 3.
  const auto p = Write("PP.FST", "@\r\n&\r\n3\r\nODD\r\nA\r\nB\r\n4\r\n1@x@y\r\n2@x\r\n3@z@w\r\n4@q@r\r\n");
  test::TScriptedUi ui;
  ui.ExpectMessage("řádek 2");
  std::int64_t seekRadku2 = 0;
  {
    Data prvni(p);
    prvni.NactiRadek();
    prvni.NactiRadek();
    seekRadku2 = prvni.GetSeekRadku();
  }
  Data r(p);
  const auto rows = AllRows(r);
  ASSERT_EQ(rows.size(), 3u);   // the fourth row is past the end of the file
  EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "x3", "z"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"w4", "q", "r"}));
  ASSERT_EQ(r.Vady().size(), 2u);
  EXPECT_NE(r.Vady()[0].find("\"PP.FST\", řádek 2"), std::string::npos) << r.Vady()[0];
  EXPECT_NE(r.Vady()[0].find("méně hodnot"), std::string::npos) << r.Vady()[0];
  EXPECT_NE(r.Vady()[0].find("více hodnot"), std::string::npos) << r.Vady()[0];
  EXPECT_NE(r.Vady()[1].find("řádek 3"), std::string::npos) << r.Vady()[1];
  // Read again from row 2: the rows are not recorded twice.
  r.NastavPozici(seekRadku2);
  r.SetCisloNactenehoRadku(1);
  r.NactiRadek();
  EXPECT_EQ(Values(r), rows[1]);
  EXPECT_EQ(r.Vady().size(), 2u);
  r.OhlasVady();
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("PP.FST"), std::string::npos);
}

TEST_F(ExchangeReaders, ValueOverTwoThousandCharactersRunsIntoTheNextColumnAndIsReported) {
  const std::string dlouha(2500, 'x');
  const auto p = Write("PP.FST", "@\r\n&\r\n3\r\nODD\r\nPOR_TEXT\r\nB\r\n2\r\n1@" + dlouha + "\r\n2@t@u\r\n");
  Data r(p);
  r.NactiRadek();
  EXPECT_EQ(r.GetNosicHlavicka()->GetString(1), std::string(2000, 'x'));
  EXPECT_EQ(r.GetNosicHlavicka()->GetString(2), std::string(500, 'x'));
  r.NactiRadek();
  EXPECT_EQ(Values(r), (std::vector<std::string>{"2", "t", "u"}));
  ASSERT_EQ(r.Vady().size(), 1u);
  EXPECT_NE(r.Vady()[0].find("řádek 1"), std::string::npos);
  EXPECT_NE(r.Vady()[0].find("2000"), std::string::npos);
}

// A NUL byte anywhere in a value (no store's text can keep one) empties that value alone, or, in a free
// text (POR_TEXT), is read as a blank; each is reported with its file, row and column, and the reading
// goes on. The same value of a column again (the unit's columns repeat on every row) is named at its
// first row only.
TEST_F(ExchangeReaders, AValueWithANulByteIsReadEmptyOrAsABlankAndReportedWithItsPlace) {
  using namespace std::string_literals;
  const auto p = Write("PP.FST", "@\r\n&\r\n3\r\nODD\r\nPOR_TEXT\r\nB\r\n5\r\n"
                                 "1@ab\0cd@x\r\n"s        // in the middle of a value
                                 "2@t@\0\r\n"s            // the whole last value
                                 "3@\xA0\0@y\r\n"s        // after a non-ASCII letter
                                 "4@\0lesy@z\0\r\n"s      // two values of one row
                                 "5@ab\0cd@w\r\n"s);       // row 1's value again
  test::TScriptedUi ui;
  ui.ExpectRowMessage("nulový bajt", true);
  Data r(p);
  std::int64_t seekRadku1 = 0;
  r.NactiRadek();
  seekRadku1 = r.GetSeekRadku();
  std::vector<std::vector<std::string>> rows{Values(r)};
  for (auto& row : AllRows(r)) rows.push_back(row);
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"1", "ab cd", "x"}, {"2", "t", ""}, {"3", "\u00A0 ", "y"}, {"4", " lesy", ""}, {"5", "ab cd", "w"}}));
  const std::string kNul = ": hodnota obsahuje nulový bajt (NUL), zůstává prázdná.";
  const std::string kNulMezerou = ": hodnota obsahuje nulový bajt (NUL), ten je nahrazen mezerou.";
  const std::vector<std::string> kHlaseni = {
      "Soubor \"PP.FST\", řádek 1: Sloupec \"POR_TEXT\"" + kNulMezerou, "Soubor \"PP.FST\", řádek 2: Sloupec \"B\"" + kNul,
      "Soubor \"PP.FST\", řádek 3: Sloupec \"POR_TEXT\"" + kNulMezerou,
      "Soubor \"PP.FST\", řádek 4: Sloupec \"POR_TEXT\"" + kNulMezerou, "Soubor \"PP.FST\", řádek 4: Sloupec \"B\"" + kNul};
  EXPECT_EQ(ui.Logs(), kHlaseni);
  // Read again from row 1: the same values, not reported twice; no row was shifted.
  r.NastavPozici(seekRadku1);
  r.SetCisloNactenehoRadku(0);
  r.NactiRadek();
  EXPECT_EQ(Values(r), rows[0]);
  EXPECT_EQ(ui.Logs().size(), kHlaseni.size());
  EXPECT_TRUE(r.Vady().empty());

  // A code list's values by the same rule: its own text (a description) keeps a blank for the NUL and
  // the rest of the text, a code is emptied.
  const auto c = Write("cis_052.FST", test::ExchangeCodeListFile("ORG_UR1", {"lhc_kod", "KOD", "POPIS"},
                                                                 {{"1", "a", "Pole\0s"s}, {"1", "b\0"s, "Les"}}));
  TPrenasecZeStandarduCiselnik ciselnik(c);
  ciselnik.NactiRadek();
  EXPECT_EQ(ciselnik.GetNosicHlavicka()->GetString(1), "a");
  EXPECT_EQ(ciselnik.GetNosicHlavicka()->GetString(2), "Pole s");
  ciselnik.NactiRadek();
  EXPECT_EQ(ciselnik.GetNosicHlavicka()->GetString(1), "");
  EXPECT_EQ(ciselnik.GetNosicHlavicka()->GetString(2), "Les");
  ASSERT_EQ(ui.Logs().size(), kHlaseni.size() + 2);
  EXPECT_EQ(ui.Logs()[kHlaseni.size()], "Soubor \"cis_052.FST\", řádek 1: Sloupec \"POPIS\"" + kNulMezerou);
  EXPECT_EQ(ui.Logs().back(), "Soubor \"cis_052.FST\", řádek 2: Sloupec \"KOD\"" + kNul);
}

TEST_F(ExchangeReaders, ValuesAreWindows1250WithStoredLetterCodesKept) {
  const auto p = Write("PP.FST", "@\r\n&\r\n2\r\nODD\r\nPOR_TEXT\r\n1\r\n1@\x90\x9F \xB0\r\n");
  Data r(p);
  r.NactiRadek();
  const std::string value = r.GetNosicHlavicka()->GetString(1);
  EXPECT_EQ(value, "\u0090ź °");   // bytes 90, 9F, B0 as Windows-1250 reads them
  EXPECT_EQ(TextZeStandardu(value), "Éč °");   // B0 is Windows-1250 °, which the table leaves alone
}

// Every value of a row lands in its own column, read from Windows-1250 wherever the column stands,
// and the text read last (CtenyStr) is the bytes of the row's last value as the file has them: of the
// last column, or of ODD in index mode.
TEST_F(ExchangeReaders, EveryColumnIsDecodedAndTheTextReadLastIsTheLastValuesBytes) {
  struct TPripad {
    const char* Radek;   // the row after the header ODD, TEXT, KOD
    bool JenPoODD;
    std::vector<std::string> Hodnoty;
    std::string CtenyStr;
  };
  const std::vector<TPripad> pripady = {
      {"7@\xE7um@ab\r\n", false, {"7", "\u00E7um", "ab"}, "ab"},
      {"7@ab@\xE7um\r\n", false, {"7", "ab", "\u00E7um"}, "\xE7um"},
      {"\xE7@\xE6@\xE7" "a\xE7\r\n", false, {"\u00E7", "\u0107", "\u00E7a\u00E7"}, "\xE7" "a\xE7"},
      {"12@\xE7um@ab\r\n", true, {"12", "", ""}, "12"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Radek);
    Data r(Write("PP.FST", std::string("@\r\n&\r\n3\r\nODD\r\nTEXT\r\nKOD\r\n2\r\n") + p.Radek + p.Radek));
    r.SetcistJenPoODD(p.JenPoODD);
    for (int radek = 0; radek < 2; ++radek) {
      r.NactiRadek();
      EXPECT_EQ(Values(r), p.Hodnoty);
      EXPECT_EQ(r.GetCtenyStr(), p.CtenyStr);
    }
  }
}

// A column's value is the decoding of its own row's bytes, whatever the rows before held in that
// column: the same bytes again, other bytes, plain ASCII, nothing, or a carrier value a caller changed
// in between; in the middle of a row and as its last value, in rows with and without other non-ASCII
// values, and in a row read again after a seek back.
TEST_F(ExchangeReaders, RepeatedNonAsciiValuesReadAsTheirOwnBytes) {
  const std::vector<std::string> sloupec = {"\xE7um", "\xE7um", "ab", "\xE7um", "\xE6", "\xE7um", "", "\xE7um",
                                            "\xE7u", "\xE7um"};
  for (const bool uprostred : {true, false}) {
    for (const char* jine : {"cd", "\xE6" "d"}) {
      SCOPED_TRACE(std::string(uprostred ? "middle, " : "last, ") + jine);
      std::string telo;
      std::vector<std::vector<std::string>> cekane;
      for (std::size_t k = 0; k < sloupec.size(); ++k) {
        const std::string odd = std::to_string(k + 1);
        telo += uprostred ? odd + "@" + sloupec[k] + "@" + jine + "\r\n" : odd + "@" + jine + "@" + sloupec[k] + "\r\n";
        const std::string hodnota = BajtyNaText(sloupec[k]), druha = BajtyNaText(jine);
        cekane.push_back(uprostred ? std::vector<std::string>{odd, hodnota, druha}
                                   : std::vector<std::string>{odd, druha, hodnota});
      }
      Data r(Write("PP.FST", "@\r\n&\r\n3\r\nODD\r\nA\r\nB\r\n" + std::to_string(sloupec.size()) + "\r\n" + telo));
      std::int64_t seekTretiho = 0;
      for (std::size_t k = 0; k < sloupec.size(); ++k) {
        r.NactiRadek();
        ASSERT_EQ(Values(r), cekane[k]) << "row " << k + 1;
        if (k == 2) seekTretiho = r.GetSeekRadku();
        // A caller's change of the carrier does not outlive the next row, which has the same bytes.
        if (k == 0)
          for (int i : {1, 2}) r.GetNosicHlavicka()->PutString(i, "jiny");
      }
      r.NastavPozici(seekTretiho);
      r.SetCisloNactenehoRadku(2);
      for (std::size_t k = 2; k < sloupec.size(); ++k) {
        r.NactiRadek();
        ASSERT_EQ(Values(r), cekane[k]) << "row " << k + 1 << " again";
      }
    }
  }
}

TEST_F(ExchangeReaders, FileOfExactlyOneBlockEndsNormally) {
  std::string header = "@\r\n&\r\n2\r\nODD\r\nTEXT\r\n80\r\n";
  std::string body;
  for (int i = 1; i < 80; ++i) body += std::to_string(i) + "@" + std::string(990, 'a' + i % 26) + "\r\n";
  const std::size_t rest = Data::kVelikostBloku - header.size() - body.size() - std::string("80@\r\n").size();
  body += "80@" + std::string(rest, 'z') + "\r\n";
  ASSERT_EQ(header.size() + body.size(), static_cast<std::size_t>(Data::kVelikostBloku));
  for (const char* count : {"80", "81"}) {
    std::string h = header;
    h.replace(h.find("80\r\n"), 2, count);
    Data r(Write("ROVNO.FST", h + body));
    const auto rows = AllRows(r);
    ASSERT_EQ(rows.size(), 80u) << count;
    EXPECT_EQ(rows.back()[0], "80");
    EXPECT_EQ(rows.back()[1], std::string(rest, 'z'));
    EXPECT_TRUE(r.Konec());
  }
}

// A row is read the same whether it lies whole in the reader's block or runs across the end of one:
// rows of every shape (empty values, blanks, Windows-1250 letters in any column, long values, a line end
// inside a value, a row a value short that takes its last value from the next line) are written again
// and again, so that each shape meets the end of a block somewhere, and every row must read as its
// values.
TEST_F(ExchangeReaders, RowsReadTheSameWholeInABlockAndAcrossItsEnd) {
  struct TTvar {
    std::string Radek;   // the bytes after ODD and its separator, line ends included
    std::vector<std::string> Hodnoty;   // TEXT, KOD as read
  };
  const std::string dlouhy(700, 'd');
  const std::vector<TTvar> tvary = {
      {"ab@cd\r\n", {"ab", "cd"}},
      {"@\r\n", {"", ""}},
      {"  @ \r\n", {"  ", " "}},
      {"\xE7um@\xE6\r\n", {"\u00E7um", "\u0107"}},
      {dlouhy + "@\xE7" + dlouhy + "\r\n", {dlouhy, "\u00E7" + dlouhy}},
      {"a\rb@c\r\n", {"ab", "c"}},
      {"kratky\r\n@e\r\n", {"kratky", "e"}},
      {"x@" + dlouhy + "&" + dlouhy + "\r\n", {"x", dlouhy + "&" + dlouhy}},
  };
  std::string telo;
  std::vector<std::vector<std::string>> cekane;
  for (int kolo = 0; kolo < 100; ++kolo) {
    for (const TTvar& t : tvary) {
      const std::string odd = std::to_string(cekane.size() + 1);
      telo += odd + "@" + t.Radek;
      cekane.push_back({odd, t.Hodnoty[0], t.Hodnoty[1]});
    }
  }
  const std::string hlavicka = "@\r\n&\r\n3\r\nODD\r\nTEXT\r\nKOD\r\n" + std::to_string(cekane.size()) + "\r\n";
  ASSERT_GT(hlavicka.size() + telo.size(), 3u * Data::kVelikostBloku);
  test::TScriptedUi ui;
  Data r(Write("PP.FST", hlavicka + telo));
  const auto rows = AllRows(r);
  ASSERT_EQ(rows.size(), cekane.size());
  for (std::size_t k = 0; k < rows.size(); ++k) ASSERT_EQ(rows[k], cekane[k]) << "row " << k + 1;
  // The rows with a line end inside a value, and only those, are recorded.
  EXPECT_EQ(r.Vady().size(), 200u);
  EXPECT_EQ(r.GetCtenyStr(), cekane.back()[2]);
}

TEST_F(ExchangeReaders, IndexModeReadsUpToOddAndSeekGivesTheRowBack) {
  const auto folder = FFolder / "ishul";
  const auto sum = test::WriteExchangeFolder(folder, {.Stands = 150, .Edition = 1998, .StandsPerCompartment = 7});
  ASSERT_GT(std::filesystem::file_size(folder / "PP.FST"), 2u * Data::kVelikostBloku);

  // Every row read in order, as the reference.
  std::vector<std::vector<std::string>> rows;
  {
    Data r(folder / "PP.FST");
    rows = AllRows(r);
  }
  ASSERT_EQ(static_cast<int>(rows.size()), sum.PpRows);

  // The index pass: first row and offset of each compartment.
  Data r(folder / "PP.FST");
  const int odd = r.GetPoradiHodnotyVListu(Data::kSlotODD);
  ASSERT_GT(odd, 0);
  r.SetkonecJenDleRadku(true);
  r.SetcistJenPoODD(true);
  std::vector<std::pair<std::int64_t, int>> starts;   // offset, row number
  std::vector<std::int32_t> order;
  bool first = true;
  std::vector<std::string> before;
  while (!r.Konec()) {
    r.NactiRadek();
    if (r.Konec()) break;
    const auto now = Values(r);
    if (!first) {
      // Only the values up to ODD change.
      for (std::size_t i = odd + 1; i < now.size(); ++i) ASSERT_EQ(now[i], before[i]) << "column " << i;
    } else {
      first = false;
    }
    before = now;
    const std::int32_t c = r.GetCisloOddeleni();
    if (order.empty() || order.back() != c) {
      order.push_back(c);
      starts.emplace_back(r.GetSeekRadku(), r.GetCisloNactenehoRadku());
    }
  }
  EXPECT_EQ(order, sum.Odd);
  r.SetkonecJenDleRadku(false);
  r.SetcistJenPoODD(false);

  // Back to each compartment's first row, last compartment first.
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    r.NastavPozici(it->first);
    r.SetCisloNactenehoRadku(it->second - 1);
    r.NactiRadek();
    ASSERT_FALSE(r.Konec());
    EXPECT_EQ(Values(r), rows[static_cast<std::size_t>(it->second - 1)]) << "row " << it->second;
    EXPECT_EQ(r.GetSeekRadku(), it->first);
  }
}

TEST_F(ExchangeReaders, IndexModeOddAsLastColumnLeavesOnlyTheLineFeed) {
  Data r(Write("JP.FST", "@\r\n&\r\n2\r\nJP\r\nODD\r\n2\r\n1@4\r\n2@5\r\n"));
  r.SetcistJenPoODD(true);
  r.NactiRadek();
  EXPECT_EQ(r.GetCisloOddeleni(), 4);
  r.NactiRadek();
  EXPECT_EQ(r.GetCisloOddeleni(), 5);
  EXPECT_EQ(r.GetNosicHlavicka()->GetString(0), "2");
}

TEST_F(ExchangeReaders, HugeCountInIndexModeStopsAtTheEndOfTheFile) {
  for (const char* ending : {"\r\n", ""}) {
    Data r(Write("PP.FST", std::string("@\r\n&\r\n3\r\nODD\r\nA\r\nB\r\n2000000000\r\n1@a@b\r\n2@c@d") + ending));
    r.SetkonecJenDleRadku(true);
    r.SetcistJenPoODD(true);
    std::vector<int> odd;
    int reads = 0;
    while (!r.Konec() && reads < 100) {
      r.NactiRadek();
      ++reads;
      if (!r.Konec()) odd.push_back(r.GetCisloOddeleni());
    }
    // Both rows, the last one even without its line end, and then the end.
    EXPECT_EQ(odd, (std::vector<int>{1, 2})) << "ending " << (*ending ? "CR LF" : "none");
    EXPECT_TRUE(r.Konec());
  }
}

TEST_F(ExchangeReaders, HugeColumnCountStopsAtTheEndOfTheFile) {
  Data r(Write("PP.FST", "@\r\n&\r\n2000000000\r\nODD\r\nA\r\n"));
  EXPECT_LE(r.GetPocetHodnotHlavicky(), 3);
  EXPECT_TRUE(AllRows(r).empty());
}

// --- code lists

TEST_F(ExchangeReaders, CodeListReaderReadsHeaderAndRows) {
  const auto p = Write("cis_052.FST", test::ExchangeCodeListFile("ORG_UR1", {"lhc_kod", "KOD", "POPIS"},
                                                                 {{"1", "a", "Poles\xA1"}, {"1", "b", ""}}));
  TPrenasecZeStandarduCiselnik r(p);
  EXPECT_EQ(r.GetJmenoCiselniku(), "ORG_UR1");
  EXPECT_EQ(r.GetPocetHodnotHlavicky(), 3);
  EXPECT_EQ(r.GetPocetDatovychRadku(), 2);
  EXPECT_EQ(r.GetOddelovacPropert(), "@");
  EXPECT_EQ(r.GetNosicHlavicka()->GetNameAtIndex(0), "LHC_KOD");
  r.NactiRadek();
  EXPECT_EQ(TextZeStandardu(r.GetNosicHlavicka()->GetString(2)), "Polesí");
  r.NactiRadek();
  EXPECT_EQ(r.GetNosicHlavicka()->GetString(1), "b");
  EXPECT_EQ(r.GetNosicHlavicka()->GetString(2), "");
  EXPECT_FALSE(r.Konec());
  r.NactiRadek();
  EXPECT_TRUE(r.Konec());
}

TEST_F(ExchangeReaders, CodeListRowOfWrongLengthIsReported) {
  test::TScriptedUi ui;
  ui.ExpectMessage("Chybná délka řádku \"a\"").ExpectMessage("Chybná délka řádku \"2\"");
  const auto p = Write("cis_004.FST", "DRUH_POZ\r\n2\r\nKOD\r\nPOPIS\r\n@\r\n2\r\n1@a@c\r\n2@b\r\n");
  TPrenasecZeStandarduCiselnik r(p);
  r.NactiRadek();
  EXPECT_EQ(r.GetNosicHlavicka()->GetString(1), "a");
  r.NactiRadek();   // the rest of row 1 ("c") is now the first value
  EXPECT_EQ(r.GetNosicHlavicka()->GetString(0), "c");
  EXPECT_EQ(ui.Messages().size(), 2u);
}

TEST_F(ExchangeReaders, CodeListWithCountOfLettersIsInvalidAndAddsNothing) {
  for (const std::string& file : {std::string("HS\r\ndva\r\nKOD\r\nPOPIS\r\n@\r\n1\r\n1@a\r\n"),
                                  std::string("HS\r\n2\r\nKOD\r\nPOPIS\r\n@\r\njeden\r\n1@a\r\n")}) {
    test::TScriptedUi ui;
    ui.ExpectMessage("není číslo");
    const auto p = Write("cis_051.FST", file);
    std::unique_ptr<TPrenasecZeStandarduCiselnik> r;
    ASSERT_NO_THROW(r = std::make_unique<TPrenasecZeStandarduCiselnik>(p));
    EXPECT_FALSE(r->Platny());
    EXPECT_TRUE(r->Konec());
    EXPECT_EQ(r->GetNosicHlavicka()->GetCount(), 0);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].find("cis_051.FST"), std::string::npos);
  }
}

TEST_F(ExchangeReaders, CodeListEndsAtTheEndOfTheFile) {
  // A count above the rows present, and a last row without its line end: the row is kept and
  // the reader ends.
  TPrenasecZeStandarduCiselnik r(Write("cis_055.FST", "KATASTRY\r\n2\r\nKOD\r\nPOPIS\r\n@\r\n99999\r\n1@a\r\n2@b"));
  std::vector<std::string> kody;
  int reads = 0;
  while (!r.Konec() && reads++ < 10) {
    r.NactiRadek();
    if (!r.Konec()) kody.push_back(r.GetNosicHlavicka()->GetString(0));
  }
  EXPECT_EQ(kody, (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(r.Konec());
}

TEST_F(ExchangeReaders, MissingCodeListIsAtItsEnd) {
  TPrenasecZeStandarduCiselnik r(FFolder / "cis_099.FST");
  EXPECT_EQ(r.GetPocetDatovychRadku(), -1);
  EXPECT_TRUE(r.Konec());
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
