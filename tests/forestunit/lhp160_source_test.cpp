// LHP 160 record source: fields cut by character from short and long lines, the file-name split, the
// description records following the records (also in a folder with "." in its name), a source that
// cannot be opened, and a dBase source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forestunit/forestunitclasses.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "framework/rovezclasses.h"
#include "model/levels/popisyporostu.h"
#include "platform/sys/inifile.h"
#include "platform/db/session.h"
#include "support/lhp160unit.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::lhp160 {
namespace {

namespace fs = std::filesystem;

void ZapisLhpSoubor(const fs::path& p, const std::string& bajty) { std::ofstream(p, std::ios::binary) << bajty; }

TEST(Lhp160Zdroj, FieldsAreCutByCharacterAndALineThatIsNoWholeRecordIsPassedOverNamed) {
  test::TTestFolder slozka;
  // A full record: every field its own letter or digit pattern, the unit code digits; D9 with a Czech
  // letter (Windows-1250 "Č").
  std::map<int, std::string> pole;
  for (int n = 1; n <= 65; ++n) pole[n] = std::string(1, static_cast<char>('A' + n % 26)) + "1234";
  pole[2] = "1";
  pole[3] = "23";
  pole[4] = "4 ";
  pole[5] = "6";
  pole[7] = "123";        // the compartment number
  pole[9] = "\xC8\x31";   // "Č1"
  const std::string plny = test::Lhp160Line(pole);
  ZapisLhpSoubor(slozka / "7.01V", plny + "\r\n");
  {
    TUnivStareLHP z;
    z.SetSoubor_LHP((slozka / "7.01V").string());
    z.Open();
    ASSERT_FALSE(z.Eof1());
    const std::map<int, std::string> ocekavane = {{1, "B1234"}, {2, "1"},     {4, "4 "},     {7, "123"}, {8, "I"},
                                                  {9, "Č1"},    {17, "R123"}, {32, "G1234"}, {65, "N"}};
    for (const auto& [n, text] : ocekavane) EXPECT_EQ(z.D(n), text) << "D" << n;
    z.Next();
    EXPECT_TRUE(z.Eof1());
    EXPECT_EQ(z.D(1), "B1234") << "the last record stays current at the end";
  }
  // Cut in the middle of D10, cut after D7, one character short, one too long, two records on one line
  // (a line end lost), a control character, a unit code and a subcompartment of other forms, and a last
  // line of 81 characters without its line end: each line is no record, named with why and passed over,
  // also when the source is read again, and never cut to fit; the records around it are read, whatever
  // ends their lines (CR LF, LF, CR).
  const std::string dalsi = test::Lhp160Line({{7, "  5"}, {8, "b"}});
  std::string ridici = dalsi;
  ridici[40] = '\t';
  std::string kod = dalsi;
  kod[7] = 'X';
  std::string dil = dalsi;
  dil[16] = '#';
  ZapisLhpSoubor(slozka / "7.01V", plny.substr(0, 20) + "\r\n" + dalsi + "\n" + plny.substr(0, 16) + "\r" +
                                       plny.substr(0, 159) + "\r\n" + plny + "ZZZZZZ\r\n" + dalsi + dalsi + "\n" +
                                       ridici + "\r" + kod + "\r\n" + dil + "\n" + dalsi + "\r\n" + plny.substr(0, 81));
  test::TScriptedUi ui;
  TUnivStareLHP z;
  z.SetSoubor_LHP((slozka / "7.01V").string());
  z.Open();
  std::vector<std::string> cisla;
  for (int kolo = 0; kolo < 2; ++kolo) {
    z.First();
    for (; !z.Eof1(); z.Next()) cisla.push_back(z.D(7) + z.D(8));
  }
  EXPECT_EQ(cisla, (std::vector<std::string>{"  5b", "  5b", "  5b", "  5b"}));
  EXPECT_EQ(z.PocetNeuplnychRadku(), 4u);
  EXPECT_EQ(z.PocetRadkuJinehoTvaru(), 5u);
  EXPECT_EQ(z.PocetVynechanychRadku(), 0u);
  const std::string misto = "Soubor \"" + (slozka / "7.01V").string() + "\", řádek ";
  const auto kratky = [&](int radek, int znaku) {
    return misto + std::to_string(radek) + ": Řádek má jen " + std::to_string(znaku) +
           " znaků ze 160 věty LHP 160: je neúplný (utnutý); řádek je vynechán.";
  };
  const auto dlouhy = [&](int radek, int znaku) {
    return misto + std::to_string(radek) + ": Řádek má " + std::to_string(znaku) +
           " znaků, věta LHP 160 jich má 160: není to jedna celá věta (chybí konec řádku, nebo je za větou něco "
           "navíc); řádek je vynechán.";
  };
  EXPECT_EQ(ui.Logs(), (std::vector<std::string>{
                           kratky(1, 20), kratky(3, 16), kratky(4, 159), dlouhy(5, 166), dlouhy(6, 320),
                           misto + "7: Řádek má na 41. znaku řídicí znak (kód 9): není to věta LHP 160; řádek je vynechán.",
                           misto + "8: Kód LHC na 6. až 11. znaku \"  X   \" nejsou číslice: není to věta LHP 160; řádek je "
                                   "vynechán.",
                           misto + "9: Dílec na 17. znaku \"#\" není písmeno: není to věta LHP 160; řádek je vynechán.",
                           kratky(11, 81)}));
}

// A line whose compartment number (D7) is no number is no record: it is reported once with the file
// and its line number, even when the source is rewound, and the records around it are read as if it
// were not there. A source of nothing but such lines is at its end at once.
TEST(Lhp160Zdroj, ALineWhoseCompartmentNumberIsNoNumberIsReportedAndPassedOver) {
  test::TTestFolder slozka;
  const fs::path soubor = slozka / "7.01V";
  ZapisLhpSoubor(soubor, test::Lhp160Line({{7, " 42"}, {8, "a"}}) + "\r\n" + test::Lhp160Line({{7, "x42"}}) + "\r\n\r\n" +
                             "AB\r\n" + test::Lhp160Line({{7, "  5"}, {8, "b"}}) + "\r\n");
  test::TScriptedUi ui;
  TUnivStareLHP z;
  z.SetSoubor_LHP(soubor.string());
  z.Open();
  z.First();
  std::vector<std::string> cisla;
  for (; !z.Eof1(); z.Next()) cisla.push_back(z.D(7) + z.D(8));
  EXPECT_EQ(cisla, (std::vector<std::string>{" 42a", "  5b"}));
  EXPECT_EQ(z.D(7), "  5") << "the last record stays current";
  EXPECT_EQ(z.PocetVynechanychRadku(), 2u);
  const std::vector<std::string> cekam = {
      "Soubor \"" + soubor.string() + "\", řádek 2: Číslo oddělení \"x42\" není číslo; řádek je vynechán.",
      "Soubor \"" + soubor.string() + "\", řádek 4: Číslo oddělení \"\" není číslo; řádek je vynechán."};
  EXPECT_EQ(ui.Logs(), cekam);

  ZapisLhpSoubor(soubor, "AB\r\n" + test::Lhp160Line({{7, "12A"}}) + "\r\n");
  TUnivStareLHP jen;
  jen.SetSoubor_LHP(soubor.string());
  jen.Open();
  EXPECT_TRUE(jen.Eof1());
  EXPECT_EQ(jen.D(7), "");
  EXPECT_EQ(jen.PocetVynechanychRadku(), 2u);
}

// A NUL byte in a record's field: no text of the old plans holds one, so the line is no record; it is
// named once with the file and the line (also when the source is read again) and the other records are
// read.
TEST(Lhp160Zdroj, ALineWithANulByteIsNoRecordAndIsNamed) {
  using namespace std::string_literals;
  test::TTestFolder slozka;
  const fs::path soubor = slozka / "7.01V";
  ZapisLhpSoubor(soubor, test::Lhp160Line({{7, " 42"}, {8, "a"}, {9, "x\0"s}, {12, "\0\0"s}}) + "\r\n" +
                             test::Lhp160Line({{7, "  5"}, {8, "b"}, {9, "ok"}}) + "\r\n");
  test::TScriptedUi ui;
  TUnivStareLHP z;
  z.SetSoubor_LHP(soubor.string());
  z.Open();
  std::vector<std::string> pole;
  for (int kolo = 0; kolo < 2; ++kolo) {
    z.First();
    for (; !z.Eof1(); z.Next()) pole.push_back(z.D(7) + "|" + z.D(8) + "|" + z.D(9));
  }
  EXPECT_EQ(pole, (std::vector<std::string>{"  5|b|ok", "  5|b|ok"}));
  EXPECT_EQ(ui.Logs(), (std::vector<std::string>{"Soubor \"" + soubor.string() +
                                                 "\", řádek 1: Řádek má na 19. znaku řídicí znak (kód 0): není to věta "
                                                 "LHP 160; řádek je vynechán."}));
}

TEST(Lhp160Zdroj, FieldsArePublishedByName) {
  test::TTestFolder slozka;
  ZapisLhpSoubor(slozka / "7.01V", test::Lhp160Line({{7, " 42"}, {23, "BK "}, {65, "Z"}}) + "\r\n");
  framework::TRovezClasses reg;
  RegisterForestUnitClasses(reg);
  const framework::TMetaClass* cls = reg.GetClass("TUnivStareLHP");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<framework::TPersistent> o(cls->Create());
  auto* z = dynamic_cast<TUnivStareLHP*>(o.get());
  ASSERT_NE(z, nullptr);
  z->SetPropertyStringByName("Soubor_LHP", (slozka / "7.01V").string());
  z->Open();
  EXPECT_EQ(z->GetPropertyStringByName("D7"), " 42");
  EXPECT_EQ(z->GetPropertyStringByName("D23"), "BK ");
  EXPECT_EQ(z->GetPropertyStringByName("D65"), "Z");
  // Writing a field changes nothing.
  z->SetPropertyStringByName("D7", "999");
  EXPECT_EQ(z->D(7), " 42");
  EXPECT_FALSE(z->GetPropertyBooleanByName("Eof1"));
}

TEST(Lhp160Zdroj, FileNameSplitsIntoUnitCodeAndPart) {
  struct TPripad {
    const char* Jmeno;
    bool Ok;
    std::int32_t Kod;
    std::int32_t Cast;
  };
  const TPripad pripady[] = {
      {"12345.01V", true, 12345, 1}, {"ABC.01V", false, 0, 0},   {"123.XV", false, 0, 0},
      {"123.03v", true, 123, 3},     {"123", false, 0, 0},       {"123.V", false, 0, 0},
      {"/data/a.b/77.12V", true, 77, 12},
  };
  for (const TPripad& p : pripady) {
    std::int32_t kod = -5, cast = -5;
    EXPECT_EQ(RozlozJmenoSouboruLHP(p.Jmeno, kod, cast), p.Ok) << p.Jmeno;
    if (p.Ok) {
      EXPECT_EQ(kod, p.Kod) << p.Jmeno;
      EXPECT_EQ(cast, p.Cast) << p.Jmeno;
    }
  }
}

// Records of subcompartments 5a, 5a, 5b, 5a, 6a and a description file that names them in another
// order: each subcompartment takes the description record that names it (5a coming back takes its own
// again).
void OverPopisy(const fs::path& slozka) {
  fs::create_directories(slozka);
  std::string vety;
  for (const char* oznaceni : {"  5a", "  5a", "  5b", "  5a", "  6a"})
    vety += test::Lhp160Line({{7, std::string(oznaceni).substr(0, 3)}, {8, std::string(oznaceni).substr(3)}}) + "\r\n";
  ZapisLhpSoubor(slozka / "44.02V", vety);
  std::string popisy;
  for (const auto& [dilec, prvni] : {std::pair<const char*, const char*>{"  6a", "jedna"}, {"  5b", "dv\xEC"},
                                     {"005a", "t\xF8i"}})
    popisy += test::Lhp160Description({std::string("        ") + dilec, prvni, "", "", "", "", "", "", ""});
  ZapisLhpSoubor(slozka / "4402.tlh", popisy);
  test::TScriptedUi ui;
  TUnivStareLHP z;
  z.SetSoubor_LHP((slozka / "44.02V").string());
  z.Open();
  EXPECT_TRUE(z.PopisFileExistuje());
  std::vector<std::string> videne;
  for (; !z.Eof1(); z.Next()) videne.push_back(z.SPopis().Slot(2));
  EXPECT_EQ(videne, (std::vector<std::string>{"tři", "tři", "dvě", "tři", "jedna"}));
  EXPECT_EQ(z.PocetChybejicichPopisu(), 0u);
  EXPECT_EQ(z.PocetVynechanychPopisu(), 0u);
  EXPECT_EQ(ui.Logs(), std::vector<std::string>{});
}

TEST(Lhp160Zdroj, DescriptionRecordsGoToTheSubcompartmentTheyNameAlsoInAFolderWithADot) {
  test::TTestFolder slozka;
  OverPopisy(slozka / "obyc");
  // The description file's name is taken from the file name, not from the first "." of the path.
  OverPopisy(slozka / "plan.2004" / "lhc.stare");
  EXPECT_EQ(TUnivStareLHP::JmenoPopisu("/data/plan.2004/44.02V"), "/data/plan.2004/4402.tlh");
}

TEST(Lhp160Zdroj, ASourceThatCannotBeOpenedIsAtItsEnd) {
  test::TTestFolder slozka;
  test::TScriptedUi ui;
  // Each opening, also the rewind's, says so.
  ui.ExpectMessage("Nemohu otevřít soubor LHP160 ").ExpectMessage("Nemohu otevřít soubor LHP160 ");
  TUnivStareLHP z;
  z.SetSoubor_LHP((slozka / "chybi.01V").string());
  z.Open();
  EXPECT_TRUE(z.Eof1());
  EXPECT_EQ(z.D(7), "");
  z.Next();
  z.First();
  EXPECT_TRUE(z.Eof1());
}

// A description file that lacks the record of a subcompartment, holds one of another kind, a second one
// of a subcompartment, one of a subcompartment the records do not have, and a last one cut: each
// subcompartment without its record gets none (never another's) and is named with the line of its first
// record, and when the walk reaches the end each record no subcompartment took is named with its
// number; both are counted, once also when the source is read again.
TEST(Lhp160Zdroj, ASubcompartmentNoDescriptionNamesAndADescriptionNoSubcompartmentTookAreNamed) {
  test::TTestFolder slozka;
  std::string vety;
  for (const char* c : {"  1", "  2", "  3", "  4"}) vety += test::Lhp160Line({{7, c}, {8, "a"}}) + "\r\n";
  ZapisLhpSoubor(slozka / "9.01V", vety);
  const auto popis = [](const char* dilec, const char* text) {
    return test::Lhp160Description({std::string("        ") + dilec, text, "", "", "", "", "", "", ""});
  };
  std::string jiny = popis("  2a", "jiny");
  jiny[89 * 3] = static_cast<char>(120);   // a length above 88
  ZapisLhpSoubor(slozka / "901.tlh", popis("  1a", "prvni") + jiny + popis("  4a", "ctvrty") + popis("  1a", "znovu") +
                                          popis(" 77a", "cizi") + popis("  3a", "treti").substr(0, 400));
  test::TScriptedUi ui;
  TUnivStareLHP z;
  z.SetSoubor_LHP((slozka / "9.01V").string());
  z.Open();
  std::vector<std::string> popisy;
  for (int kolo = 0; kolo < 2; ++kolo) {
    z.First();
    for (; !z.Eof1(); z.Next()) popisy.push_back(z.SPopis().Slot(2));
  }
  EXPECT_EQ(popisy, (std::vector<std::string>{"prvni", "", "", "ctvrty", "prvni", "", "", "ctvrty"}));
  EXPECT_EQ(z.PocetChybejicichPopisu(), 2u);
  EXPECT_EQ(z.PocetVynechanychPopisu(), 4u);
  const std::string soubor = "Soubor \"" + (slozka / "9.01V").string() + "\", řádek ";
  const std::string tlh = (slozka / "901.tlh").string();
  const std::string zaznam = "Soubor \"" + tlh + "\", řádek ";
  const auto bez = [&](int radek, const char* dilec) {
    return soubor + std::to_string(radek) + ": Soubor popisů \"" + tlh + "\" nemá popis dílce " + dilec + "; dílec " +
           dilec + " zůstává bez popisu.";
  };
  EXPECT_EQ(ui.Logs(), (std::vector<std::string>{
                           bez(2, "2a"), bez(3, "3a"),
                           zaznam + "2: Záznam není popis dílce (délky řádků do 88 znaků bez řídicích znaků, číslo "
                                    "oddělení na znacích 9 až 11): je vynechán.",
                           zaznam + "4: Záznam popisuje dílec 1a jako už záznam 1; záznam je vynechán.",
                           zaznam + "5: Záznam popisuje dílec 77a, který soubor vět \"" + (slozka / "9.01V").string() +
                               "\" nemá; záznam je vynechán.",
                           zaznam + "6: Soubor končí uprostřed záznamu (400 z 801 bajtů); záznam je vynechán."}));
}

TEST(Lhp160Zdroj, FirstRewindsAndEmptyLinesAndCtrlZHoldNoRecord) {
  test::TTestFolder slozka;
  ZapisLhpSoubor(slozka / "9.01V", test::Lhp160Line({{7, "  1"}}) + "\r\n\r\n" + test::Lhp160Line({{7, "  2"}}) +
                                        "\r\n\x1A\r\n");
  TUnivStareLHP z;
  z.SetSoubor_LHP((slozka / "9.01V").string());
  z.Open();
  std::vector<int> cisla;
  for (; !z.Eof1(); z.Next()) cisla.push_back(z.Cislo(7));
  EXPECT_EQ(cisla, (std::vector<int>{1, 2}));
  z.First();
  ASSERT_FALSE(z.Eof1());
  EXPECT_EQ(z.Cislo(7), 1);
}

// A dBase source gives the fields of its rows by name, a line break in a value among them; a row that is
// no record (its compartment number no number, a unit code of letters, a subcompartment that is no
// letter) is named once with its row and passed over, as a line of a text source is, also when the
// first row is one.
TEST(Lhp160Zdroj, ADbaseTableGivesItsFieldsD1ToD65AndPassesOverRowsThatAreNoRecords) {
  test::TTestFolder slozka;
  db::TSession session;
  std::vector<db::TFieldDef> pole;
  for (int n = 1; n <= 65; ++n) pole.push_back({"D" + std::to_string(n), db::TFieldType::Alpha, 10});
  const auto radek = [](const std::string& odd, std::map<int, std::string> jine = {}) {
    std::vector<db::TValue> r;
    const std::map<int, std::string> klic = {{2, "1"}, {3, "23"}, {4, "4"}, {5, "6"}, {7, odd}, {8, "a"}};
    for (int n = 1; n <= 65; ++n) {
      const auto k = jine.count(n) ? jine.find(n) : klic.find(n);
      r.push_back(db::TValue{k != klic.end() && k != jine.end() ? k->second : "h" + std::to_string(n)});
    }
    return r;
  };
  test::WriteTable(session, slozka / "STARA.DBF", pole, 0,
                   {radek("x"), radek("3"), radek("3", {{20, "a\r\nb"}}), radek(" 4 ", {{3, "AB"}}),
                    radek("4", {{8, "#"}}), radek("4"), radek("")});
  test::TScriptedUi ui;
  TUnivStareLHP z(&session);
  z.SetSoubor_LHP((slozka / "STARA.DBF").string());
  z.Open();
  ASSERT_FALSE(z.Eof1());
  EXPECT_FALSE(z.PopisFileExistuje());
  EXPECT_EQ(z.D(65), "h65");
  EXPECT_EQ(z.Cislo(7), 3);
  z.Next();
  ASSERT_FALSE(z.Eof1());
  EXPECT_EQ(z.Cislo(7), 3);
  EXPECT_EQ(z.D(20), "a\r\nb");
  z.Next();
  ASSERT_FALSE(z.Eof1());
  EXPECT_EQ(z.Cislo(7), 4);
  z.Next();
  EXPECT_TRUE(z.Eof1());
  z.First();
  EXPECT_EQ(z.Cislo(7), 3);
  EXPECT_EQ(z.PocetNactenych(), 1);
  EXPECT_EQ(z.PocetVynechanychRadku(), 2u);
  EXPECT_EQ(z.PocetRadkuJinehoTvaru(), 2u);
  const std::string misto = "Soubor \"" + (slozka / "STARA.DBF").string() + "\", řádek ";
  EXPECT_EQ(ui.Logs(), (std::vector<std::string>{
                           misto + "1: Číslo oddělení \"x\" není číslo; řádek je vynechán.",
                           misto + "4: Kód LHC v polích D2 až D5 \"1AB46\" nejsou číslice: není to věta LHP 160; "
                                   "řádek je vynechán.",
                           misto + "5: Dílec v poli D8 \"#\" není písmeno: není to věta LHP 160; řádek je vynechán.",
                           misto + "7: Číslo oddělení \"\" není číslo; řádek je vynechán."}));
  const TObsahZdrojeLHP obsah = ObsahZdrojeLHP((slozka / "STARA.DBF").string(), &session);
  EXPECT_EQ(obsah.Druh, TDruhZdrojeLHP::ZadnaVeta);
  EXPECT_EQ(obsah.Vet, 3);
  EXPECT_EQ(obsah.Jinych, 4);
}

TEST(Lhp160Zdroj, DescriptionFilesArePickedFromTheFolderKeptInTheSuiteIni) {
  test::TTestFolder program;
  fs::create_directories(program / "popisy");
  {
    sys::TIniFile ini(program / "xjq.ini");
    ini.WriteString("DATABASE", "Popisy_TLH", (program / "popisy").string());
    ini.Save();
  }
  ZapisLhpSoubor(program / "popisy" / "12301.tlh",
                 test::Lhp160Description({"        005a", "jedna", "", "", "", "", "", "", ""}) +
                     test::Lhp160Description({"        012b", "dva", "", "", "", "", "", "", ""}));
  {
    // Cancelled: nothing read, the ini as it was.
    test::TScriptedUi ui;
    ui.ExpectFile("Vyhledej a označ(vymodři) soubory textů v popisu porostů - TLH .", std::nullopt);
    EXPECT_FALSE(NactiPopisyTLH({}).has_value());
  }
  fs::create_directories(program / "jinde");
  fs::copy_file(program / "popisy" / "12301.tlh", program / "jinde" / "12301.tlh");
  test::TScriptedUi ui;
  ui.ExpectFile("popisu porostů - TLH", (program / "jinde" / "12301.tlh").string());
  std::vector<std::string> stav;
  const std::optional<TPopisyTLH> popisy = NactiPopisyTLH([&](const std::string& t) { stav.push_back(t); });
  ASSERT_TRUE(popisy.has_value());
  ASSERT_EQ(popisy->Popisy.Prvky().size(), 2u);
  EXPECT_EQ(popisy->Popisy.Prvky()[1].GetODD(), 12);
  EXPECT_EQ(popisy->Popisy.Prvky()[1].GetPORDIL(), "b");
  EXPECT_EQ(popisy->Vynechane, 0u);
  EXPECT_EQ(stav, (std::vector<std::string>{"        005a", "        012b"}));
  EXPECT_EQ(sys::TIniFile(program / "xjq.ini").ReadString("DATABASE", "Popisy_TLH"), (program / "jinde").string());
}

TEST(Lhp160Zdroj, SeveralDescriptionFilesChosenTogetherAreReadFileAfterFile) {
  test::TTestFolder program;
  const fs::path popisy = program / "popisy";
  fs::create_directories(popisy);
  ZapisLhpSoubor(popisy / "12301.tlh", test::Lhp160Description({"        005a", "jedna", "", "", "", "", "", "", ""}));
  ZapisLhpSoubor(popisy / "12303.tlh", test::Lhp160Description({"        012b", "dva", "", "", "", "", "", "", ""}) +
                                           test::Lhp160Description({"        013a", "tri", "", "", "", "", "", "", ""}));
  test::TScriptedUi ui;
  ui.ExpectSourceFiles("popisu porostů - TLH", {(popisy / "12301.tlh").string(), (popisy / "12303.tlh").string()});
  std::vector<std::string> stav;
  const std::optional<TPopisyTLH> nactene = NactiPopisyTLH([&](const std::string& t) { stav.push_back(t); });
  ASSERT_TRUE(nactene.has_value());
  EXPECT_EQ(stav, (std::vector<std::string>{"        005a", "        012b", "        013a"}));
  ASSERT_EQ(ui.SourceQuestions().size(), 1u);
  EXPECT_TRUE(ui.SourceQuestions()[0].MultiSelect);
  EXPECT_EQ(ui.SourceQuestions()[0].Mask, "*.tlh");
  EXPECT_EQ(sys::TIniFile(program / "xjq.ini").ReadString("DATABASE", "Popisy_TLH"), popisy.string());
}

// A description file of another kind among those picked (a record file, an exchange-standard file,
// random bytes) is refused, naming it, before any file is taken; in a description file, a record that is
// no description record (a length above 88, no compartment number) and a last record cut by the end of
// its file are named with the file and their number and passed over, counted.
TEST(Lhp160Zdroj, DescriptionFilesOfAnotherKindAreRefusedAndRecordsLeftOutAreNamed) {
  test::TTestFolder program;
  const fs::path popisy = program / "popisy";
  fs::create_directories(popisy);
  const std::string prvni = test::Lhp160Description({"        005a", "jedna", "", "", "", "", "", "", ""});
  const std::string druhy = test::Lhp160Description({"        012b", "dva", "", "", "", "", "", "", ""});
  std::string bezCisla = test::Lhp160Description({"        abcd", "tri", "", "", "", "", "", "", ""});
  ZapisLhpSoubor(popisy / "dobre.tlh", prvni + druhy);
  std::string vety;
  for (int i = 0; i < 12; ++i) vety += test::Lhp160Line({{7, " 12"}, {8, "a"}, {23, "SM"}}) + "\r\n";
  ZapisLhpSoubor(popisy / "vety.tlh", vety);
  ZapisLhpSoubor(popisy / "pp.tlh", "@\r\n&\r\n2\r\nODD\r\nDIL\r\n1\r\n1@a\r\n" + std::string(1800, ' '));
  std::string nahodne(4005, '\0');
  std::uint32_t x = 115;
  for (char& c : nahodne) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  ZapisLhpSoubor(popisy / "nahodne.tlh", nahodne);
  for (const char* jiny : {"vety.tlh", "pp.tlh", "nahodne.tlh"}) {
    SCOPED_TRACE(jiny);
    test::TScriptedUi ui;
    ui.ExpectSourceFiles("popisu porostů - TLH", {(popisy / "dobre.tlh").string(), (popisy / jiny).string()});
    try {
      NactiPopisyTLH({});
      ADD_FAILURE() << "taken";
    } catch (const ESouborLHPOdmitnut& e) {
      EXPECT_NE(std::string(e.what()).find("Soubor \"" + (popisy / jiny).string() + "\" není soubor popisů porostů .tlh"),
                std::string::npos)
          << e.what();
    }
  }
  ZapisLhpSoubor(popisy / "vadne.tlh", prvni + bezCisla + druhy + druhy.substr(0, 300));
  test::TScriptedUi ui;
  ui.ExpectSourceFiles("popisu porostů - TLH", {(popisy / "vadne.tlh").string()});
  const std::optional<TPopisyTLH> nactene = NactiPopisyTLH({});
  ASSERT_TRUE(nactene.has_value());
  ASSERT_EQ(nactene->Popisy.Prvky().size(), 2u);
  EXPECT_EQ(nactene->Popisy.Prvky()[1].GetODD(), 12);
  EXPECT_EQ(nactene->Vynechane, 2u);
  const std::string misto = "Soubor \"" + (popisy / "vadne.tlh").string() + "\", řádek ";
  ASSERT_EQ(ui.Logs().size(), 2u) << testing::PrintToString(ui.Logs());
  EXPECT_EQ(ui.Logs()[0].rfind(misto + "2: Záznam není popis dílce", 0), 0u) << ui.Logs()[0];
  EXPECT_EQ(ui.Logs()[1].rfind(misto + "4: Nešel načíst popis file", 0), 0u) << ui.Logs()[1];
  EXPECT_NE(ui.Logs()[1].find("soubor končí uprostřed záznamu (300 z 801 bajtů)"), std::string::npos) << ui.Logs()[1];
}

}  // namespace
}  // namespace dozizi::forestunit::lhp160
