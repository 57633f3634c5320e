// Conversions between two stores and the loads of older generations: what reaches the destination,
// the refusal of numbers it holds, the write session on every way out, the IDC codes, the debarked-
// volumes switch, and LHP 160 files (two files, a folder with a dot, description files).
#include "passes/prevodyzdroju.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/deska.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "framework/stringlistelement.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/reads.h"
#include "platform/ui/interaction.h"
#include "platform/db/session.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/zdroj97.h"
#include "support/generatedstore.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/sqlstores.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

// A destination that records what a driver does with it; it holds compartment numbers only, and
// what was written counts only after Commit.
class TPrevodCil final : public stores::TZdrojDat {
 public:
  std::set<std::string> Drzena;            // committed numbers
  std::vector<std::string> Zapsana;        // numbers written in the session, in order
  std::vector<bool> SPopisem;              // per written compartment: a stand text was there
  std::vector<std::string> Historie;       // every number written, in order, over sessions
  std::vector<std::string> PrvniRadkyTextu;   // per written stand: "5a: " and the first line of its text
  int Dreviny = 0;                         // species rows written in the session
  int Vyprazdneni = 0, Hlavicky = 0, Commity = 0, Rollbacky = 0;
  int ChybaPri = -1;                       // the write of this index (from 0) fails
  bool Ukoncit = false;                    // the emptying question is answered "ukončit"

  std::string Umisteni() const override { return "cil"; }
  stores::TRezimOtevreni Rezim() const override { return stores::TRezimOtevreni::Zapis; }
  void NactiHlavicku(model::TLHC&) override {}
  void UlozHlavicku(model::TLHC&) override { ++Hlavicky; }
  void NactiCiselniky(model::TLHC&) override {}
  void UlozCiselniky(model::TLHC&, const stores::TCiselnikyZapisu&) override {}
  void NaZacatekOddeleni() override {}
  bool NactiDalsiOddeleni(model::TLHC&) override { return false; }
  bool NactiOddeleniDleCisla(model::TLHC&, std::string_view) override { return false; }
  std::vector<std::string> SeznamCiselOddeleni() override { return {Drzena.begin(), Drzena.end()}; }
  void PridejOddeleni(model::TOddeleni& o) override {
    if (static_cast<int>(Zapsana.size()) == ChybaPri) throw stores::EChybaZdroje("zápis selhal");
    Zapsana.push_back(std::to_string(o.GetODD()));
    Historie.push_back(Zapsana.back());
    bool text = false;
    for (int i = 0; i < o.GetDilecMN()->GetCount(); ++i)
      for (int j = 0; j < o.GetIDilec(i)->GetPorostMN()->GetCount(); ++j) {
        const auto& radky = o.GetIDilec(i)->GetIPorost(j)->GetPOR_TEXT()->Lines;
        if (!radky.empty()) text = true;
        PrvniRadkyTextu.push_back(Zapsana.back() + o.GetIDilec(i)->GetDIL() + ": " + (radky.empty() ? "" : radky.front()));
        model::TPorost* por = o.GetIDilec(i)->GetIPorost(j);
        for (int g = 0; g < por->GetPorostniSkupinaMN()->GetCount(); ++g)
          for (int e = 0; e < por->GetIPorostniSkupina(g)->GetEtazMN()->GetCount(); ++e)
            Dreviny += por->GetIPorostniSkupina(g)->GetIEtaz(e)->GetDrevinaMN()->GetCount();
      }
    SPopisem.push_back(text);
  }
  bool UlozZnovuOddeleni(model::TOddeleni&) override { return false; }
  bool SmazOddeleni(model::TOddeleni&) override { return false; }
  bool MaOddeleni(std::string_view c) override {
    const std::string s(c);
    return Drzena.count(s) > 0 || std::find(Zapsana.begin(), Zapsana.end(), s) != Zapsana.end();
  }
  bool SmazOddeleniDleCisla(std::string_view) override { return false; }
  bool SmazVse(bool) override {
    if (Ukoncit) throw ui::EPrikazPrerusen("ukončeno");
    ++Vyprazdneni;
    Vyprazdnena = true;
    return true;
  }
  void Commit() override {
    ++Commity;
    if (Vyprazdnena) Drzena.clear();
    Drzena.insert(Zapsana.begin(), Zapsana.end());
    Zapsana.clear();
  }
  void Rollback() override {
    ++Rollbacky;
    Dreviny = 0;
    Zapsana.clear();
    Vyprazdnena = false;
  }
  void Close() override {}

 private:
  bool Vyprazdnena = false;
};

// A source of compartments 1 … n; `priCteni` runs as each one is built.
test::TGenerovanyZdroj PrevodZdroj(int n, std::function<void()> priCteni = {}) {
  return test::TGenerovanyZdroj("zdroj", n, [priCteni](model::TOddeleni& o, int i) {
    o.SetODD(i + 1);
    if (priCteni) priCteni();
  });
}

TEST(PrevodyZdroju, Vuz98IntoVuz97AppendsAndRefusesNumbersTheDestinationHolds) {
  test::TScriptedUi ui;
  forestunit::TLesniCelek celek;
  TPrevodCil cil;
  cil.Drzena = {"2", "4", "9"};
  auto zdroj = PrevodZdroj(5);
  const TVysledekPrikazu v = PrenesVuz98doVuz97(celek, zdroj, cil);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(cil.Vyprazdneni, 0);
  EXPECT_EQ(cil.Commity, 1);
  EXPECT_EQ(cil.Drzena, (std::set<std::string>{"1", "2", "3", "4", "5", "9"}));
  ASSERT_TRUE(v.KoncovyText.has_value());
  EXPECT_NE(v.KoncovyText->find("Převedeno oddělení: 3."), std::string::npos) << *v.KoncovyText;
  EXPECT_NE(v.KoncovyText->find("2, 4"), std::string::npos) << *v.KoncovyText;

  // A second run writes nothing twice.
  auto znovu = PrevodZdroj(5);
  const TVysledekPrikazu v2 = PrenesVuz98doVuz97(celek, znovu, cil);
  EXPECT_TRUE(v2.Uspech);
  EXPECT_EQ(cil.Drzena.size(), 6u);
}

TEST(PrevodyZdroju, ANumberTheSourceHoldsTwiceIsNamedAsTheSourcesNotTheDestinations) {
  test::TScriptedUi ui;
  forestunit::TLesniCelek celek;
  TPrevodCil cil;
  cil.Drzena = {"4"};
  // Compartments 1, 2, 2, 4, 2.
  test::TGenerovanyZdroj zdroj("zdroj", 5, [](model::TOddeleni& o, int i) { o.SetODD(i == 0 ? 1 : i == 3 ? 4 : 2); });
  const TVysledekPrikazu v = PrenesVuz98doVuz97(celek, zdroj, cil);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(cil.Drzena, (std::set<std::string>{"1", "2", "4"}));
  ASSERT_TRUE(v.KoncovyText.has_value());
  EXPECT_EQ(*v.KoncovyText, "Převedeno oddělení: 2. Cíl už obsahoval oddělení 4, ta nebyla převedena. Ve zdroji " +
                                zdroj.Umisteni() + " je vícekrát oddělení 2, převedeno bylo jen první.");
}

TEST(PrevodyZdroju, AFailedOrStoppedConversionLeavesTheDestinationAsItWas) {
  {
    test::TScriptedUi ui;
    ui.ExpectMessage("zápis selhal");
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    cil.Drzena = {"7"};
    cil.ChybaPri = 2;
    auto zdroj = PrevodZdroj(5);
    const TVysledekPrikazu v = PrenesVuz98doVuz97(celek, zdroj, cil);
    EXPECT_FALSE(v.Uspech);
    EXPECT_EQ(TextNeprovedeni(v).empty(), false);
    EXPECT_EQ(cil.Commity, 0);
    EXPECT_EQ(cil.Rollbacky, 1);
    EXPECT_EQ(cil.Drzena, (std::set<std::string>{"7"}));
  }
  {
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    int cteno = 0;
    auto zdroj = PrevodZdroj(5, [&cteno] {
      if (++cteno == 2) ui::RequestStop();
    });
    const TVysledekPrikazu v = PrenesVuz98doVuz97(celek, zdroj, cil);
    ui::ClearStopRequest();
    EXPECT_FALSE(v.Uspech);
    EXPECT_EQ(cil.Commity, 0);
    EXPECT_TRUE(cil.Drzena.empty());
  }
  {
    // "ukončit" in the emptying question: no error box, nothing read, nothing written.
    test::TScriptedUi ui;
    ui.ExpectYesNo(kOtazkaKura97, false);
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    cil.Drzena = {"3"};
    cil.Ukoncit = true;
    int cteno = 0;
    auto zdroj = PrevodZdroj(5, [&cteno] { ++cteno; });
    const TVysledekPrikazu v = PrenesVuz97doVuz98(celek, zdroj, cil);
    EXPECT_FALSE(v.Uspech);
    EXPECT_EQ(cteno, 0);
    EXPECT_EQ(cil.Commity, 0);
    EXPECT_EQ(cil.Drzena, (std::set<std::string>{"3"}));
  }
}

TEST(PrevodyZdroju, IdcCodesAreWholeNumbersOrTheCommandIsRefused) {
  struct TPripad {
    const char* Text;
    bool Cislo;
    std::int64_t Kod;
  };
  const TPripad pripady[] = {{"123", true, 123},   {" 45 ", true, 45},    {"+7", true, 7},
                             {"-3", true, -3},     {"", false, 0},        {"12a", false, 0},
                             {"1)or(1=1", false, 0}, {"1 2", false, 0},   {"99999999999999999999", false, 0}};
  for (const TPripad& p : pripady) {
    std::int64_t kod = -99;
    EXPECT_EQ(KodLHCzTextu(p.Text, kod), p.Cislo) << p.Text;
    if (p.Cislo) {
      EXPECT_EQ(kod, p.Kod) << p.Text;
    }
  }

  // A code that is not a number never reaches the database, and the destination is not touched.
  test::TScriptedUi ui;
  ui.ExpectMessage("není číslo");
  forestunit::TLesniCelek celek;
  TPrevodCil cil;
  cil.Drzena = {"1"};
  db::TSqlDatabase databaze;
  const TVysledekPrikazu v = PrenesIDCdoVuz98(celek, &databaze, "1)or(1=1", "1", cil);
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(cil.Vyprazdneni, 0);
  EXPECT_EQ(cil.Drzena, (std::set<std::string>{"1"}));
}

TEST(PrevodyZdroju, WithoutAConnectedIdcDatabaseNothingRunsAndTheCommandFails) {
  test::TScriptedUi ui;
  forestunit::TLesniCelek celek;
  TPrevodCil cil;
  db::TSqlDatabase nepripojena;
  const TVysledekPrikazu v = PrenesIDCdoVuz98(celek, &nepripojena, "12", "1", cil);
  EXPECT_FALSE(v.Uspech);
  EXPECT_FALSE(TextNeprovedeni(v).empty());
  EXPECT_EQ(cil.Vyprazdneni, 0);
  EXPECT_EQ(cil.Hlavicky, 0);

  // A refused login of VUZ 97 into IDC writes nothing and says so.
  ui.ExpectMessage("V datbázi LHC nebudou tabulky otevřeny.");
  int cteno = 0;
  auto zdroj = PrevodZdroj(3, [&cteno] { ++cteno; });
  const TVysledekPrikazu v2 = PrenesVuz97doIDC(celek, zdroj, nullptr);
  EXPECT_FALSE(v2.Uspech);
  EXPECT_EQ(cteno, 0);
}

TEST(PrevodyZdroju, TheVuz97ConversionRestoresTheDebarkedVolumesSwitchOnEveryWayOut) {
  for (const bool selze : {false, true}) {
    model::NastaveniModelu().OdkorneneObjemy = false;
    test::TScriptedUi ui;
    ui.ExpectYesNo(kOtazkaKura97, true);
    if (selze) ui.ExpectMessage("zápis selhal");
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    cil.ChybaPri = selze ? 1 : -1;
    std::vector<bool> priCteni;
    auto zdroj = PrevodZdroj(3, [&priCteni] { priCteni.push_back(model::NastaveniModelu().OdkorneneObjemy); });
    const TVysledekPrikazu v = PrenesVuz97doVuz98(celek, zdroj, cil);
    EXPECT_EQ(v.Uspech, !selze);
    ASSERT_FALSE(priCteni.empty());
    for (bool b : priCteni) EXPECT_TRUE(b) << "the answer holds while the compartments are read";
    EXPECT_FALSE(model::NastaveniModelu().OdkorneneObjemy) << (selze ? "failed" : "ran through");
    EXPECT_EQ(cil.Vyprazdneni, 1);
  }
}

// Two LHP 160 files of one unit in a folder whose name has a dot.
struct TDvaSouboryLHP {
  test::TTestFolder Koren;
  fs::path Slozka;
  test::TLhp160UnitSummary Obsah;
  std::vector<std::string> Soubory;

  TDvaSouboryLHP() : Slozka(Koren.Path() / "plan.2004") {
    fs::create_directories(Slozka);
    test::TLhp160UnitOptions o;
    o.Stands = 12;
    o.StandsPerCompartment = 4;
    Obsah = test::WriteLhp160Unit(Slozka, o);
    for (const std::string& s : Obsah.Files) Soubory.push_back((Slozka / s).string());
  }
  std::set<std::string> Oddeleni() const {
    std::set<std::string> s;
    for (auto c : Obsah.Compartments) s.insert(std::to_string(c));
    return s;
  }
};

TEST(PrevodyZdroju, TwoLhp160FilesIntoVuz98EmptyOnceWriteTheHeaderForEachAndKeepBoth) {
  TDvaSouboryLHP lhp;
  ASSERT_EQ(lhp.Soubory.size(), 2u);
  struct TPripad {
    TCilLHP160 Druh;
    int Vyprazdneni, Hlavicky;
  };
  for (const TPripad& p : {TPripad{TCilLHP160::Vuz98, 1, 2}, TPripad{TCilLHP160::Vuz97, 1, 2},
                           TPripad{TCilLHP160::IDC, 0, 1}}) {
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    cil.Drzena = {"500"};
    const TVysledekPrikazu v = NactiLHP160(celek, lhp.Soubory, p.Druh, cil);
    ASSERT_TRUE(v.Uspech) << v.Duvod;
    EXPECT_EQ(v.KoncovyText, "Načteno souborů: 2, oddělení: " + std::to_string(lhp.Oddeleni().size()) + ".");
    EXPECT_EQ(cil.Vyprazdneni, p.Vyprazdneni);
    EXPECT_EQ(cil.Hlavicky, p.Hlavicky);
    std::set<std::string> cekam = lhp.Oddeleni();
    if (p.Druh == TCilLHP160::IDC) cekam.insert("500");   // the IDC unit is not emptied
    EXPECT_EQ(cil.Drzena, cekam);
    // The program's list of units is missing: the user is told once for the load, not once a file.
    EXPECT_EQ(std::count(ui.Messages().begin(), ui.Messages().end(),
                         "Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"),
              1);
  }
}

TEST(PrevodyZdroju, Lhp160DescriptionFilesAreFoundBesideTheRecordsInAFolderWithADot) {
  TDvaSouboryLHP lhp;
  ASSERT_FALSE(lhp.Obsah.DescriptionFiles.empty());
  test::TScriptedUi ui;
  forestunit::TLesniCelek celek;
  TPrevodCil cil;
  const TVysledekPrikazu v = NactiLHP160(celek, {lhp.Soubory.front()}, TCilLHP160::Vuz98, cil);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  ASSERT_FALSE(cil.SPopisem.empty());
  for (bool b : cil.SPopisem) EXPECT_TRUE(b);

  // Without the description file the stands have no text.
  for (const std::string& s : lhp.Obsah.DescriptionFiles) fs::remove(lhp.Slozka / s);
  TPrevodCil bez;
  ASSERT_TRUE(NactiLHP160(celek, {lhp.Soubory.front()}, TCilLHP160::Vuz98, bez).Uspech);
  ASSERT_FALSE(bez.SPopisem.empty());
  for (bool b : bez.SPopisem) EXPECT_FALSE(b);
}

// A damaged second file: a line of garbage after its first 1,000 bytes, inside a compartment. The line
// is reported with its file and line number, makes no compartment (nor splits the one it interrupts)
// and takes no description record; the end text counts it.
TEST(PrevodyZdroju, ALineOfGarbageInAnLhp160FileIsReportedAndMakesNoCompartment) {
  test::TTestFolder koren;
  const fs::path slozka = koren / "plan";
  test::TLhp160UnitOptions o;
  o.Stands = 40;
  o.StandsPerCompartment = 4;
  const test::TLhp160UnitSummary obsah = test::WriteLhp160Unit(slozka, o);
  ASSERT_EQ(obsah.Files.size(), 2u);
  ASSERT_EQ(obsah.Compartments.size(), 10u);
  const fs::path druhy = slozka / obsah.Files[1];
  std::string text;
  {
    std::ifstream f(druhy, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(f), {});
  }
  const std::size_t za = text.find("\r\n", 1000) + 2;
  ASSERT_LT(za, text.size());
  const long radek = static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(za), '\n')) + 1;
  text.insert(za, std::string("\x7F\xFE\x01#&! nesmysl \xA4\xB5 ") + std::string(90, '\xDB') + "\r\n");
  std::ofstream(druhy, std::ios::binary | std::ios::trunc) << text;

  test::TScriptedUi ui;
  forestunit::TLesniCelek celek;
  TPrevodCil cil;
  std::vector<std::string> soubory;
  for (const std::string& s : obsah.Files) soubory.push_back((slozka / s).string());
  const TVysledekPrikazu v = NactiLHP160(celek, soubory, TCilLHP160::Vuz98, cil);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  ASSERT_EQ(ui.RowMessages().size(), 1u);
  EXPECT_NE(ui.RowMessages()[0].find("není číslo"), std::string::npos) << ui.RowMessages()[0];
  EXPECT_EQ(v.KoncovyText,
            "Načteno souborů: 2, oddělení: 10. Vynechané řádky s číslem oddělení, které není číslo: 1.");
  std::vector<std::string> cekam;
  for (const std::int32_t c : obsah.Compartments) cekam.push_back(std::to_string(c));
  EXPECT_EQ(cil.Historie, cekam) << "no compartment 0, none written twice";
  const std::string misto = "Soubor \"" + druhy.string() + "\", řádek " + std::to_string(radek) + ": ";
  EXPECT_EQ(std::count_if(ui.Logs().begin(), ui.Logs().end(),
                          [&](const std::string& l) { return l.rfind(misto + "Číslo oddělení", 0) == 0; }),
            1)
      << testing::PrintToString(ui.Logs());
  // Every stand has the description of its own subcompartment: the garbage took no record.
  ASSERT_FALSE(cil.PrvniRadkyTextu.empty());
  for (const std::string& r : cil.PrvniRadkyTextu) {
    const std::string oznaceni = r.substr(0, r.find(':'));
    EXPECT_EQ(r, oznaceni + ": Popis porostu: Smrková tyčovina " + oznaceni);
  }
}

// A file of another kind given as a record file (an SQLite database, random bytes, an exchange-standard
// data file, a file of a few records among many lines of another kind), or a record file whose
// description file is of another kind: the load is refused, naming the file, before the destination is
// emptied or written.
TEST(PrevodyZdroju, AnLhp160FileOfAnotherKindOrOneWithADescriptionFileOfAnotherKindIsRefusedFirst) {
  TDvaSouboryLHP lhp;
  const fs::path sqlite = lhp.Koren / "jina.01V";
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, sqlite.string()});
    test::VytvorSchemaIDC(d);
    test::TJednotkaIDC jednotka;
    jednotka.Oddeleni = {{53, 1, 3}, {259, 2, 2}, {7, 3, 4}};
    test::ZapisJednotkuIDC(d, jednotka);
  }
  std::string nahodne(8192, '\0');
  std::uint32_t x = 115;
  for (char& c : nahodne) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  test::WriteBytes(lhp.Koren / "nahodne.01V", nahodne);
  test::WriteBytes(lhp.Koren / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK"}, {{"1", "a", "1", "1"}}));
  std::string malo = test::Lhp160Line({{7, "  9"}, {8, "a"}, {18, " 40"}}) + "\r\n";
  for (int i = 0; i < 3; ++i) malo += std::string(170, 'x') + "\r\n";
  test::WriteBytes(lhp.Koren / "malo.01V", malo);
  fs::create_directories(lhp.Koren / "jiny");
  fs::copy(lhp.Soubory.front(), lhp.Koren / "jiny" / fs::path(lhp.Soubory.front()).filename());
  const std::string popis = forestunit::lhp160::TUnivStareLHP::JmenoPopisu(
      (lhp.Koren / "jiny" / fs::path(lhp.Soubory.front()).filename()).string());
  test::WriteBytes(popis, test::ReadBytes(lhp.Soubory.back()));
  const std::vector<std::pair<std::string, std::string>> pripady = {
      {(lhp.Koren / "jina.01V").string(), "nemá"},
      {(lhp.Koren / "nahodne.01V").string(), "nemá"},
      {(lhp.Koren / "PP.FST").string(), "nemá žádnou větu LHP 160"},
      {(lhp.Koren / "malo.01V").string(), "(vět 1, jiných řádků 3)"},
      {(lhp.Koren / "jiny" / fs::path(lhp.Soubory.front()).filename()).string(), "není soubor popisů porostů .tlh"},
  };
  for (const auto& [soubor, duvod] : pripady) {
    SCOPED_TRACE(soubor);
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    cil.Drzena = {"500"};
    const TVysledekPrikazu v = NactiLHP160(celek, {lhp.Soubory.front(), soubor}, TCilLHP160::Vuz98, cil);
    EXPECT_FALSE(v.Uspech);
    EXPECT_NE(v.Duvod.find(duvod), std::string::npos) << v.Duvod;
    EXPECT_EQ(cil.Vyprazdneni, 0);
    EXPECT_EQ(cil.Hlavicky, 0);
    EXPECT_EQ(cil.Commity, 0);
    EXPECT_EQ(cil.Historie, std::vector<std::string>{});
    EXPECT_EQ(cil.Drzena, std::set<std::string>{"500"});
  }
}

// A last line cut inside (81 of 160 characters), a line of 100 characters in the middle, and a
// description file that ends inside a record: the cut lines make no species row, each is named with its
// file and line, the subcompartment left without its description and the cut description record are
// named, and the end text counts them as rows left out.
TEST(PrevodyZdroju, CutLinesAndCutDescriptionsOfAnLhp160LoadAreLeftOutNamedAndCounted) {
  TDvaSouboryLHP lhp;
  int cele = 0;
  {
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    ASSERT_TRUE(NactiLHP160(celek, lhp.Soubory, TCilLHP160::Vuz98, cil).Uspech);
    cele = cil.Dreviny;
  }
  const fs::path prvni = lhp.Soubory.front(), druhy = lhp.Soubory.back();
  std::string b = test::ReadBytes(prvni);
  const std::size_t stred = b.find("\r\n", b.size() / 2) + 2;
  test::WriteBytes(prvni, b.substr(0, stred) + b.substr(stred, 100) + "\r\n" + b.substr(stred));
  b = test::ReadBytes(druhy);
  const std::size_t posledni = b.rfind("\r\n", b.size() - 3) + 2;
  // The record cut off carries a species row unless its age (D18, characters 41 to 43) is 0.
  const int ztracenych = std::stoi(b.substr(posledni + 40, 3)) > 0 ? 1 : 0;
  test::WriteBytes(druhy, b.substr(0, posledni + 81));
  const fs::path popisy = lhp.Slozka / lhp.Obsah.DescriptionFiles.front();
  b = test::ReadBytes(popisy);
  test::WriteBytes(popisy, b.substr(0, b.size() - 400));
  test::TScriptedUi ui;
  forestunit::TLesniCelek celek;
  TPrevodCil cil;
  const TVysledekPrikazu v = NactiLHP160(celek, lhp.Soubory, TCilLHP160::Vuz98, cil);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.VynechaneRadky, 4);
  EXPECT_NE(v.KoncovyText->find("Vynechané neúplné řádky (kratší než věta LHP 160): 2."), std::string::npos) << *v.KoncovyText;
  EXPECT_NE(v.KoncovyText->find("Dílce bez popisu ze souboru popisů: 1."), std::string::npos) << *v.KoncovyText;
  EXPECT_NE(v.KoncovyText->find("Vynechané záznamy popisů dílců: 1."), std::string::npos) << *v.KoncovyText;
  EXPECT_EQ(cil.Dreviny, cele - ztracenych) << "the record cut at the file's end makes no species row";
  int neuplnych = 0, bezPopisu = 0, utnutychPopisu = 0;
  for (const std::string& l : ui.Logs()) {
    neuplnych += l.find(" znaků ze 160 věty LHP 160: je neúplný (utnutý); řádek je vynechán.") != std::string::npos;
    bezPopisu += l.find("zůstává bez popisu.") != std::string::npos;
    utnutychPopisu += l.find("Soubor končí uprostřed záznamu (401 z 801 bajtů); záznam je vynechán.") != std::string::npos;
  }
  EXPECT_EQ(neuplnych, 2);
  EXPECT_EQ(bezPopisu, 1);
  EXPECT_EQ(utnutychPopisu, 1);
}

// Every opening and read of the record files and their description files fails in turn (the switch for
// a failing disk): each load ends refused, naming the file, with nothing written.
TEST(PrevodyZdroju, EveryOpeningOrReadOfAnLhp160LoadThatFailsEndsItWithNothingWritten) {
  TDvaSouboryLHP lhp;
  struct TVypnuti {
    ~TVypnuti() { sys::ClearReadFault(); }
  } vypnuti;
  std::int64_t operaci = 0;
  {
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    sys::SetReadFault(0);
    ASSERT_TRUE(NactiLHP160(celek, lhp.Soubory, TCilLHP160::Vuz98, cil).Uspech);
    operaci = sys::ReadOperationCount();
  }
  ASSERT_GT(operaci, 8);
  for (std::int64_t n = 1; n <= operaci; ++n) {
    SCOPED_TRACE("operace " + std::to_string(n) + " z " + std::to_string(operaci));
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek;
    TPrevodCil cil;
    cil.Drzena = {"500"};
    sys::SetReadFault(n);
    const TVysledekPrikazu v = NactiLHP160(celek, lhp.Soubory, TCilLHP160::Vuz98, cil);
    sys::ClearReadFault();
    ASSERT_TRUE(sys::ReadFaultFired());
    EXPECT_FALSE(v.Uspech);
    EXPECT_NE(v.Duvod.find(" nelze číst"), std::string::npos) << v.Duvod;
    EXPECT_EQ(cil.Commity, 0);
    EXPECT_EQ(cil.Drzena, std::set<std::string>{"500"});
  }
}

TEST(PrevodyZdroju, AMissingLhp160FileEndsTheLoadAndTheFilesBeforeItStayLoaded) {
  TDvaSouboryLHP lhp;
  test::TScriptedUi ui;
  const std::string chybi = (lhp.Slozka / "123.05V").string();
  forestunit::TLesniCelek celek;
  TPrevodCil cil;
  cil.Drzena = {"500"};
  const TVysledekPrikazu v = NactiLHP160(celek, {lhp.Soubory[0], chybi, lhp.Soubory[1]}, TCilLHP160::Vuz98, cil);
  EXPECT_FALSE(v.Uspech);
  ASSERT_FALSE(ui.Messages().empty());
  EXPECT_EQ(ui.Messages().back(), "Soubor \"" + chybi + "\"starého LHP byl špatně vybrán.");
  EXPECT_EQ(ui.MessageKinds().back(), dozizi::ui::TMessageKind::Error) << "the load ends: no information icon";
  // The first file emptied the store and is in it; the file after the missing one is not read.
  EXPECT_EQ(cil.Vyprazdneni, 1);
  std::set<std::string> prvni;
  for (const test::TLhp160Record& r : lhp.Obsah.Records)
    if (r.Part == lhp.Obsah.Records.front().Part) prvni.insert(std::to_string(r.N(7)));
  ASSERT_FALSE(prvni.empty());
  ASSERT_LT(prvni.size(), lhp.Oddeleni().size());
  EXPECT_EQ(cil.Drzena, prvni);
  EXPECT_EQ(cil.Commity, 1) << "what was loaded is kept";
  EXPECT_NE(v.Duvod.find("Načteno souborů: 1, oddělení: " + std::to_string(prvni.size()) + "."), std::string::npos)
      << v.Duvod;
}

}  // namespace
}  // namespace dozizi::app

namespace dozizi::app {
namespace {

// An empty VUZ 97 store "LES/d97" (its ZUD folder beside it) in a program folder of its own.
struct TPrazdnySklad97 {
  test::TTestFolder Program;
  db::TSession Session;
  fs::path Data = Program.Path() / "LES" / "d97";

  TPrazdnySklad97() {
    const fs::path zud = Program.Path() / "LES" / "ZUD";
    fs::create_directories(Data);
    fs::create_directories(zud);
    stores::vuz::ZalozPrazdnouSadu97(Session, Data, zud);
  }
};

// Real VUZ 97 store: a second conversion appends what is new and refuses what the store holds.
TEST(PrevodyZdroju, Vuz97StoreWithDataTakesOnlyTheNewNumbers) {
  TPrazdnySklad97 sklad;
  db::TSession& session = sklad.Session;
  const fs::path& data = sklad.Data;
  const auto preved = [&](int stands) {
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek(session);
    auto zdroj = test::GenerovanyLes("zdroj", {.Stands = stands, .StandsPerCompartment = 4});
    stores::vuz::TZdrojVUZ97 cil(session, stores::TRezimOtevreni::Zapis, data.string());
    const TVysledekPrikazu v = PrenesVuz98doVuz97(celek, zdroj, cil);
    cil.Close();
    return v;
  };
  ASSERT_TRUE(preved(8).Uspech);   // compartments 1 and 2
  const TVysledekPrikazu v = preved(16);   // 1 to 4
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  ASSERT_TRUE(v.KoncovyText.has_value());
  EXPECT_NE(v.KoncovyText->find("Převedeno oddělení: 2."), std::string::npos) << *v.KoncovyText;
  stores::vuz::TZdrojVUZ97 cteni(session, stores::TRezimOtevreni::Cteni, data.string());
  std::vector<std::string> cisla = cteni.SeznamCiselOddeleni();
  std::sort(cisla.begin(), cisla.end());
  EXPECT_EQ(cisla, (std::vector<std::string>{"1", "2", "3", "4"}));
  cteni.Close();
}

// A VUZ 97 store has no column for the old-form values of storeys and damages either: an LHP 160 load
// into one names each it keeps nowhere, as a load into VUZ 98 does, and counts it in its end text.
TEST(PrevodyZdroju, AnLhp160LoadIntoVuz97NamesTheOldFormValuesTheStoreKeepsNowhere) {
  TPrazdnySklad97 sklad;
  db::TSession& session = sklad.Session;
  const fs::path& data = sklad.Data;
  // Compartment 1: a felling method and an urgency without a felling, lost; compartment 2: the terrain
  // type as the group's and an urgency of its thinning, kept.
  const std::vector<std::string> vety = {test::Lhp160LineOver({{7, "  1"}, {37, "2"}, {46, "2"}}),
                                         test::Lhp160LineOver({{7, "  2"}, {38, "15"}, {42, "0015"}, {46, "1"}})};
  const fs::path soubor = test::WriteLhp160RecordsBothWays(sklad.Program.Path() / "vety", vety)[0];
  test::TScriptedUi ui;
  forestunit::TLesniCelek celek(session);
  stores::vuz::TZdrojVUZ97 cil(session, stores::TRezimOtevreni::Zapis, data.string());
  const TVysledekPrikazu v = NactiLHP160(celek, {soubor.string()}, TCilLHP160::Vuz97, cil);
  cil.Close();
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  ASSERT_TRUE(v.KoncovyText.has_value());
  EXPECT_NE(v.KoncovyText->find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: 2"), std::string::npos)
      << *v.KoncovyText;
  std::vector<std::string> jmenovane;
  for (const std::string& l : ui.Logs())
    if (l.find("se do skladu VUZ nezapíše, ten pro něj nemá místo") != std::string::npos) jmenovane.push_back(l);
  ASSERT_EQ(jmenovane.size(), 2u);
  EXPECT_NE(jmenovane[0].find("oddělení 1,"), std::string::npos) << jmenovane[0];
  EXPECT_NE(jmenovane[0].find("údaj ZP_TEZ_ST 2 "), std::string::npos) << jmenovane[0];
  EXPECT_NE(jmenovane[1].find("údaj NALEH_ST 2 "), std::string::npos) << jmenovane[1];
}

}  // namespace
}  // namespace dozizi::app
