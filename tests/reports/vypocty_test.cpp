// vypocty_test.cpp — the summary sets of a forest unit fed from a VUZ 98 store and written as tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "forestunit/lesnicelek.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/program.h"
#include "reports/excelole.h"
#include "reports/sestavyzur.h"
#include "reports/ulozvypocty.h"
#include "model/levels/lesnitridy.h"
#include "stats/seznamyzasahu.h"
#include "stats/souhrnnamnozina.h"
#include "stats/uznaneporosty.h"
#include "stats/vekovestupne.h"
#include "stores/store.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/sheettemplate.h"
#include "support/testfolder.h"

namespace dozizi::reports::vypocty_test {
namespace {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;

const char* const kDuvodyTezbyVypoctu[] = {"LDuvodyTezbyVsechnyMN", "LDuvodyTezbyPod80letMN",
                                           "LDuvodyTezbyVetsi1HaMN"};

// Harvest with a reason and a rotation on every storey of a generated compartment, so that the
// harvest-reason sets and the rotation set have rows.
void DoplnOddeleniProVypocty(model::TOddeleni& o) {
  stats::ProEtaze(o, [](model::TEtaz& e) {
    for (const auto& [pole, hodnota] : {std::pair{"TO_DUVOD", "3"}, {"TO_P", "1.5"}, {"OBMYTI", "100"}, {"OBN_DOBA", "20"}, {"ETAZ_PP", "0.8"}}) {
      try {
        e.SetPropertyStringByName(pole, hodnota);
      } catch (const std::exception&) {   // a field the storey does not have itself
      }
    }
  });
}

// A program folder with a VUZ 98 store of a generated unit of 40 stands in 5 compartments.
class VypoctyCelku : public ::testing::Test {
 protected:
  virtual test::TGenerovanyLes Les() const { return {.Stands = 40, .StandsPerCompartment = 8}; }
  // What each generated compartment gets before it is stored.
  virtual void Dopln(model::TOddeleni& o) const { DoplnOddeleniProVypocty(o); }
  void SetUp() override {
    Puvodni = sys::ProgramFolder();
    sys::SetProgramFolder(Dir.Path());
    test::WriteDecisionTypes(Session, Dir.Path());
    Data = Dir.Path() / "LES" / "data";
    fs::create_directories(Data);
    stores::vuz::ZalozPrazdnouSadu98(Session, Data, Dir.Path() / "LES" / "ZUD", stores::vuz::TRozlozeni::Vuz2011);
    test::TGenerovanyZdroj les = test::GenerovanyLes(Data.string(), Les());
    stores::vuz::TZdrojVUZ98 zdroj(Session, stores::TRezimOtevreni::Zapis, stores::vuz::TVcetneBarev::BezBarvy1,
                                   Data.string());
    model::TLHC lhc;
    les.NactiHlavicku(lhc);
    zdroj.UlozHlavicku(lhc);
    les.NaZacatekOddeleni();
    while (les.NactiDalsiOddeleni(lhc)) {
      Dopln(*lhc.GetOddeleni());
      zdroj.PridejOddeleni(*lhc.GetOddeleni());
      lhc.GetOddeleniMN()->FreeAll();
    }
    zdroj.Commit();
    zdroj.Close();
  }
  void TearDown() override { sys::SetProgramFolder(Puvodni); }

  std::unique_ptr<TLesniCelek> Celek(const fs::path& slozka) {
    auto u = std::make_unique<TLesniCelek>(Session);
    EXPECT_TRUE(u->NajdiTypDatLHP(false, slozka.string(), false, true, true));
    return u;
  }

  // The rows of a table file, read through the data layer.
  std::vector<std::map<std::string, double>> Radky(const fs::path& cesta, const std::vector<std::string>& pole) {
    std::vector<std::map<std::string, double>> radky;
    db::TTable t(Session);
    t.SetTableName(cesta.string());
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
      std::map<std::string, double> r;
      for (const std::string& p : pole) r[p] = t.FieldByName(p).AsFloat();
      radky.push_back(std::move(r));
    }
    t.Close();
    return radky;
  }

  test::TTestFolder Dir;
  fs::path Puvodni;
  fs::path Data;
  db::TSession Session;
};

TEST(SadyVypoctuCelku, EachPropertyMakesItsSetOnceSwitchedOffAndOfItsKind) {
  TLesniCelek u;
  const std::pair<stats::TProbirkyVEtazichMN* (TLesniCelek::*)(), stats::TTypProbirkyVEtazich> druhy[] = {
      {&TLesniCelek::LPlanovaneProrezavky, stats::TTypProbirkyVEtazich::PlanovaneProrezavky},
      {&TLesniCelek::LPlanovaneProrezavkyNal1, stats::TTypProbirkyVEtazich::PlanovaneProrezavkyNal1},
      {&TLesniCelek::LProbirkaDo40, stats::TTypProbirkyVEtazich::ProbirkaDo40},
      {&TLesniCelek::LProbirkaDo40Nal1, stats::TTypProbirkyVEtazich::ProbirkaDo40Nal1},
      {&TLesniCelek::LProbirkaNad40, stats::TTypProbirkyVEtazich::ProbirkaNad40},
      {&TLesniCelek::LProbirkaNad40Nal1, stats::TTypProbirkyVEtazich::ProbirkaNad40Nal1}};
  for (const auto& [vlastnost, druh] : druhy) {
    stats::TProbirkyVEtazichMN* a = (u.*vlastnost)();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((u.*vlastnost)(), a);
    EXPECT_EQ(a->GetTypProbirkyVEtazich(), druh);
    EXPECT_FALSE(a->GetProvadetVypocet());
    EXPECT_GE(u.IndexOf(a), 0);
  }
  // By name: the same set as the property; a name that is no set gives none and switches nothing.
  EXPECT_EQ(u.SadaVypoctu("LProbirkaNad40Nal1"), u.LProbirkaNad40Nal1());
  EXPECT_EQ(u.SadaVypoctu("LEtazeDleKtgHSMN"), u.LEtazeDleKtgHSMN());
  EXPECT_EQ(u.SadaVypoctu("Neni"), nullptr);
  EXPECT_FALSE(u.ZapniVypocty({"LEtazeDleKtgHSMN", "Neni", "UznanePorostyMN"}));
  EXPECT_TRUE(u.LEtazeDleKtgHSMN()->GetProvadetVypocet());
  EXPECT_TRUE(u.UznanePorostyMN()->GetProvadetVypocet());
  EXPECT_FALSE(u.LEtazStup1MN()->GetProvadetVypocet());
  // Freed by the unit's owner protocol, a set is made anew by the next read.
  stats::TSouhrnnaMnozina* stara = u.PlochyVEK_STMN();
  u.FreeElement(stara);
  EXPECT_GE(u.IndexOf(u.PlochyVEK_STMN()), 0);
  EXPECT_EQ(u.JmenaSadVypoctu().size(), 53u);
}

TEST_F(VypoctyCelku, AUnitFromAnExchangeFolderChangesNoSet) {
  const fs::path slozka = Dir.Path() / "standard";
  test::WriteExchangeFolder(slozka, {.Stands = 12, .Edition = 1998});
  test::TScriptedUi ui;
  auto u = Celek(slozka);
  ASSERT_TRUE(u->ZapniVypocty(TLesniCelek::JmenaSadVypoctu()));
  // Some sets hold rows from their creation (the age degrees, the code areas).
  std::map<std::string, int> predem;
  for (const std::string& s : TLesniCelek::JmenaSadVypoctu()) predem[s] = u->SadaVypoctu(s)->GetCount();
  u->ProvedVypocty();
  u->provedVypoctyProUznanePorosty(true);
  for (const std::string& s : TLesniCelek::JmenaSadVypoctu()) EXPECT_EQ(u->SadaVypoctu(s)->GetCount(), predem[s]) << s;
  EXPECT_EQ(u->UznanePorostyMN()->GetCount(), 0);
  // The unit is a real one: its own walk reads compartments.
  EXPECT_TRUE(u->nactiPrvniOddeleni());
}

// The sets show the storeys and stand groups of each compartment by their whole designations, as the
// elements of that compartment have them (the compartments, freed one after another, take each
// other's memory): the progress texts are those of a walk of the store by hand.
TEST_F(VypoctyCelku, TheProgressNamesTheElementsOfEachCompartmentAsTheyAre) {
  std::vector<std::string> ocekavane;
  {
    stores::vuz::TZdrojVUZ98 zdroj(Session, stores::TRezimOtevreni::Cteni, stores::vuz::TVcetneBarev::BezBarvy1,
                                   Data.string());
    model::TLHC lhc;
    zdroj.NactiHlavicku(lhc);
    zdroj.NaZacatekOddeleni();
    while (zdroj.NactiDalsiOddeleni(lhc)) {
      model::TOddeleni& o = *lhc.GetOddeleni();
      // In the order of the sets: the target sets by storeys, then the vegetation zones by groups.
      stats::ProEtaze(o, [&](model::TEtaz& e) { ocekavane.push_back(e.GetCeleOznaceni()); });
      stats::ProSkupiny(o, [&](model::TPorostniSkupina& s) { ocekavane.push_back(s.GetCeleOznaceni()); });
    }
    zdroj.Close();
  }
  ASSERT_GT(ocekavane.size(), 10u);
  test::TScriptedUi ui;
  auto u = Celek(Data);
  ASSERT_TRUE(u->ZapniVypocty({"PlochyCilHSzHSMN", "PlochyLvsMN"}));
  u->ProvedVypocty();
  std::vector<std::string> ukazane;
  for (const std::string& s : ui.Statuses())
    if (s.rfind("Porost: ", 0) == 0) ukazane.push_back(s);
  EXPECT_EQ(ukazane, ocekavane);
}

TEST_F(VypoctyCelku, CalculationClearAndCalculationAgainKeepsTheHarvestReasonsTwice) {
  test::TScriptedUi ui;
  auto u = Celek(Data);
  ASSERT_EQ(u->JakBudeNacten(), forestunit::kNactenVuz98);
  ASSERT_TRUE(u->ZapniVypocty(TLesniCelek::JmenaSadVypoctu()));
  u->ProvedVypocty();
  EXPECT_EQ(u->GetLHC()->GetOddeleni(), nullptr);   // nothing held after the walk
  std::map<std::string, int> poPrvnim;
  for (const char* s : kDuvodyTezbyVypoctu) {
    poPrvnim[s] = u->SadaVypoctu(s)->GetCount();
    EXPECT_GT(poPrvnim[s], 0) << s;
  }
  stats::TSouhrnnaMnozina* etaze = u->LEtazeDleKtgHSMN();
  ASSERT_GT(etaze->GetCount(), 0);

  u->smazVypocty();
  EXPECT_LT(u->IndexOf(etaze), 0);
  u->ProvedVypocty();
  for (const char* s : kDuvodyTezbyVypoctu) EXPECT_EQ(u->SadaVypoctu(s)->GetCount(), 2 * poPrvnim[s]) << s;
  // The others are new and switched off: they hold what a new set holds.
  TLesniCelek novy;
  for (const std::string& s : TLesniCelek::JmenaSadVypoctu()) {
    if (std::find(std::begin(kDuvodyTezbyVypoctu), std::end(kDuvodyTezbyVypoctu), s) != std::end(kDuvodyTezbyVypoctu))
      continue;
    EXPECT_FALSE(u->SadaVypoctu(s)->GetProvadetVypocet()) << s;
    EXPECT_EQ(u->SadaVypoctu(s)->GetCount(), novy.SadaVypoctu(s)->GetCount()) << s;
  }
}

TEST_F(VypoctyCelku, TablesOfTheUnitHoldItsSetsAndTheAgeDegreesHoldTheNormalAreas) {
  test::TScriptedUi ui;
  auto u = Celek(Data);
  const fs::path vypocty = Data / "vypocty";
  // Every set off: the folder is made and no table is written.
  reports::UlozVypocty(*u);
  ASSERT_TRUE(fs::is_directory(vypocty));
  EXPECT_TRUE(fs::is_empty(vypocty));

  ASSERT_TRUE(u->ZapniVypocty(reports::SadyTabulek(reports::DruhZdrojeVypoctu(*u))));
  u->ProvedVypocty();
  reports::UlozVypocty(*u);
  reports::UlozVypocty(*u);   // a second run replaces the first
  std::vector<std::string> tabulky;
  for (const auto& e : fs::directory_iterator(vypocty))
    if (e.path().extension() == ".db") tabulky.push_back(e.path().filename().string());
  std::sort(tabulky.begin(), tabulky.end());
  std::vector<std::string> ocekavane;
  for (const reports::TTabulkaVypoctu& t : reports::TabulkyVypoctu()) ocekavane.emplace_back(t.Soubor);
  std::sort(ocekavane.begin(), ocekavane.end());
  EXPECT_EQ(tabulky, ocekavane);
  EXPECT_FALSE(fs::exists(Data / "vypocty.~zapis"));

  // The normal areas spread each rotation row's area over the age degrees: their total is the area of
  // the rotation table, and the fill ran before the age-degree table was written.
  double rotace = 0;
  for (const auto& r : Radky(vypocty / "ObmObnD.db", {"PLOCHA"})) rotace += r.at("PLOCHA");
  double normalni = 0;
  for (const auto& r : Radky(vypocty / "plVek.db", {"NORPLOCH"})) normalni += r.at("NORPLOCH");
  EXPECT_GT(rotace, 0);
  EXPECT_NEAR(normalni, rotace, 0.01);
}

// The report run loads the unit's first compartment: the named cells of a compartment column show it,
// each of the names of one column, beside the header's cells.
TEST_F(VypoctyCelku, NamedCellsOfTheDuzReportsShowTheFirstCompartment) {
  test::TScriptedUi ui;
  fs::create_directories(Dir.Path() / "sablony");
  test::TSablonaListu sablona;
  sablona.Text(1, 1, "Oddělení po organizačních úrovních")
      .Jmeno("Zacatek", "$B$5")
      .Jmeno("konec", "$B$30")
      .Jmeno("ODD", "$D$2")
      .Jmeno("ODD__2", "$F$3")
      .Jmeno("LHC_KOD", "$B$2");
  sablona.Uloz(Dir.Path() / "sablony" / "OddOrgUr.xltx");

  auto u = Celek(Data);
  ASSERT_TRUE(u->ZapniVypocty({"OddeleniPoOrgUrovnichMN"}));
  u->ProvedVypocty();
  const reports::TVysledekSestavy v = reports::VystupDoExceluProSestavyZUR(*u);
  ASSERT_TRUE(v.Hotovo) << v.Chyba;

  // The first compartment of the store is the lowest number the generator made.
  model::TLHC lhc;
  test::TGenerovanyZdroj les = test::GenerovanyLes(Data.string(), {.Stands = 40, .StandsPerCompartment = 8});
  les.NactiHlavicku(lhc);
  const std::string kod = lhc.GetPropertyStringByName("LHC_KOD");
  int prvni = -1;
  les.NaZacatekOddeleni();
  while (les.NactiDalsiOddeleni(lhc)) {
    const int odd = lhc.GetOddeleni()->GetODD();
    if (prvni < 0 || odd < prvni) prvni = odd;
    lhc.GetOddeleniMN()->FreeAll();
  }
  ASSERT_GT(prvni, 0);
  const fs::path cesta = reports::CestaVypoctu(u->GetZdrojNazev(), "OddOrgUr");
  auto s = sheet::TSesit::Otevri(cesta);
  EXPECT_EQ(s->Text(2, 4), std::to_string(prvni));
  EXPECT_EQ(s->Text(3, 6), std::to_string(prvni));
  EXPECT_EQ(s->Text(2, 2), kod);
  test::OverVLibreOffice(cesta, {{2, 4, std::to_string(prvni)}, {3, 6, std::to_string(prvni)}, {2, 2, kod}});
}

// Every file of a folder with its bytes (a folder shows its own files), but the data layer's locks.
std::map<std::string, std::string> ObsahSlozky(const fs::path& slozka) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(slozka)) {
    if (e.path().extension() == ".lck" || !e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    out[fs::relative(e.path(), slozka).string()] = std::string(std::istreambuf_iterator<char>(f), {});
  }
  return out;
}

// A table of the last run that cannot be replaced (a folder stands in its place, which binds root as
// well as a read-only file binds others) fails the save, and every file of vypocty is as it was.
TEST_F(VypoctyCelku, ATableThatCannotBeReplacedLeavesEveryFileAsItWas) {
  test::TScriptedUi ui;
  auto u = Celek(Data);
  const fs::path vypocty = Data / "vypocty";
  ASSERT_TRUE(u->ZapniVypocty(reports::SadyTabulek(reports::DruhZdrojeVypoctu(*u))));
  u->ProvedVypocty();
  // The store loses its last compartment: the tables of a new calculation differ from these. (Written
  // before the tables are saved: a write of the store keeps no subfolder of its folder.)
  {
    stores::vuz::TZdrojVUZ98 zdroj(Session, stores::TRezimOtevreni::Zapis, stores::vuz::TVcetneBarev::BezBarvy1,
                                   Data.string());
    const std::vector<std::string> cisla = zdroj.SeznamCiselOddeleni();
    ASSERT_GT(cisla.size(), 1u);
    ASSERT_TRUE(zdroj.SmazOddeleniDleCisla(cisla.back()));
    zdroj.Commit();
    zdroj.Close();
  }
  reports::UlozVypocty(*u);
  for (const char* t : {"PLO.db", "EtSt1.db"}) {
    fs::remove(vypocty / t);
    fs::create_directories(vypocty / t / "obsah");
    std::ofstream(vypocty / t / "obsah" / "soubor.txt") << "zůstane";
  }
  std::ofstream(vypocty / "OddOrgUr.xlsx") << "zpráva";
  const std::map<std::string, std::string> pred = ObsahSlozky(vypocty);
  ASSERT_GT(pred.size(), 53u);   // the tables with their index and memo files

  u = Celek(Data);
  ASSERT_TRUE(u->ZapniVypocty(reports::SadyTabulek(reports::DruhZdrojeVypoctu(*u))));
  u->ProvedVypocty();
  EXPECT_THROW(reports::UlozVypocty(*u), stores::EChybaZdroje);
  EXPECT_EQ(ObsahSlozky(vypocty), pred);
  EXPECT_FALSE(fs::exists(Data / "vypocty.~zapis"));
}

// The same with nature protection on the elements and organisation levels on the stands: 130 stands
// in 15 compartments (nine stands each, so that every stand's mark fits the store's one-character
// column).
class VypoctyCelkuSOchranou : public VypoctyCelku {
 protected:
  test::TGenerovanyLes Les() const override { return {.Stands = 130, .StandsPerCompartment = 9, .Ochrana = true}; }
};

// FNV-1a over a table's field definitions and its rows in the order of the file: for each value its
// type, whether it is empty, its text and, for a number, the bits of its double.
class TOtisk {
 public:
  void Pridej(const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      H ^= b[i];
      H *= 1099511628211ull;
    }
  }
  void Pridej(const std::string& s) {
    Pridej(s.data(), s.size());
    Pridej("\x1f", 1);
  }
  std::uint64_t H = 14695981039346656037ull;
};

std::uint64_t OtiskTabulky(db::TSession& session, const fs::path& cesta) {
  TOtisk o;
  db::TTable t(session);
  t.SetTableName(cesta.string());
  t.Open();
  for (const db::TFieldDef& d : t.FieldDefList())
    o.Pridej(d.Name + ":" + static_cast<char>(d.Type) + std::to_string(d.Size) + "." + std::to_string(d.Decimals));
  for (t.First(); !t.Eof(); t.Next())
    for (int i = 0; i < t.FieldCount(); ++i) {
      const db::TField& f = t.Fields(i);
      o.Pridej(f.IsNull() ? "~" : f.AsString());
      if (!f.IsNull() && (f.DataType() == db::TFieldType::Number || f.DataType() == db::TFieldType::Money)) {
        const double v = f.AsFloat();
        o.Pridej(&v, sizeof v);
      }
    }
  t.Close();
  return o.H;
}

// Every table written from the unit with protections holds, field for field and row for row, what the
// sets wrote before they were made to keep fewer rows in memory and to find them faster.
TEST_F(VypoctyCelkuSOchranou, EveryTableHoldsExactlyWhatItHeldBefore) {
  test::TScriptedUi ui;
  auto u = Celek(Data);
  ASSERT_TRUE(u->ZapniVypocty(reports::SadyTabulek(reports::DruhZdrojeVypoctu(*u))));
  u->ProvedVypocty();
  reports::UlozVypocty(*u);
  const fs::path vypocty = Data / "vypocty";

  // The protected-area groups hold whole compartments, whole stands and parts of stands.
  db::TTable t(Session);
  t.SetTableName((vypocty / "SkOchrPrir.db").string());
  t.Open();
  int radku = 0, celych = 0, casti = 0;
  for (t.First(); !t.Eof(); t.Next()) {
    const std::string jednotky = t.FieldByName("DilPorPsk").AsString();
    ++radku;
    if (jednotky.starts_with("Celé odd.")) ++celych;
    if (jednotky.find('(') != std::string::npos) ++casti;
  }
  t.Close();
  EXPECT_GT(radku, 100);
  EXPECT_GT(celych, 0);
  EXPECT_GT(casti, 0);

  std::map<std::string, std::uint64_t> otisky;
  for (const auto& e : fs::directory_iterator(vypocty))
    if (e.path().extension() == ".db") otisky[e.path().filename().string()] = OtiskTabulky(Session, e.path());
  // Taken from the tables the sets wrote before the store's writers refused a mark wider than its
  // column (the sets themselves unchanged since they were made to keep fewer rows in memory and to find
  // them faster); the files' headers differ from run to run, so their fields and rows are compared.
  const std::map<std::string, std::uint64_t> ocekavane = {
      {"CHS_LT.db", 0xb68ce0b3b581133eull},
      {"CilHSzHS.db", 0x5829f5eb050f0e39ull},
      {"CilHSzLT.db", 0x5829f5eb050f0e39ull},
      {"DUV_TEZB1ha.db", 0xcf6579111e817e73ull},
      {"DUV_TEZBPod80.db", 0x696aba19a317c0f5ull},
      {"DUV_TEZBVse.db", 0xcf6579111e817e73ull},
      {"Do40.db", 0x2f8fa4b749e28267ull},
      {"Do40Nal.db", 0x2f8fa4b749e28267ull},
      {"DrevHmot.db", 0xe30291be5beffacdull},
      {"EtKtgHS.db", 0xceb35e88e3a0a29aull},
      {"EtRevirHS.db", 0x94602986325cc141ull},
      {"EtSt1.db", 0xecee596847449a3aull},
      {"Hol_vxyz.db", 0xaca2662e6df42f14ull},
      {"KatParKod.db", 0x1a7de0b03eacbfe3ull},
      {"KubTezDr.db", 0x8fd8259bb881364aull},
      {"LT_LT.db", 0x6be4fe57b48429feull},
      {"Loupani.db", 0x55723f968cb9a5daull},
      {"Lvs.db", 0xa389746225a5b2d8ull},
      {"MytZakm6.db", 0x73a021da67e51ad8ull},
      {"Nad40.db", 0x2f8fa4b749e28267ull},
      {"Nad40Nal.db", 0x2f8fa4b749e28267ull},
      {"ORPFenKl.db", 0x4fa94bc1e6884361ull},
      {"ObmObnD.db", 0x32a66c9c2dc9c992ull},
      {"OddOrgUr.db", 0x16eda2ba7a474082ull},
      {"PLO.db", 0xf52547efec9beffeull},
      {"PlDrImise.db", 0x8a68e15e227d083aull},
      {"PlOchrPrir.db", 0x14da82caaf41f174ull},
      {"PlVychZas.db", 0x342558357a230516ull},
      {"PlochyOLH.db", 0x38b46ec5e84bcd78ull},
      {"PocJPRL.db", 0xb4c787aa7128ffbcull},
      {"PorKtgBzJ.db", 0x5edbfe95479e442eull},
      {"PorPoKtg.db", 0x6dcb3f8129594c30ull},
      {"Prirusty.db", 0xb61c8e7a780c7e9eull},
      {"Pror.db", 0x2f8fa4b749e28267ull},
      {"ProrNal.db", 0x2f8fa4b749e28267ull},
      {"SkBzlJpOst.db", 0x62ed692f691eba17ull},
      {"SkOchrPrir.db", 0x63c4ebd814bb3168ull},
      {"TROF.db", 0xc43ce11674b3f0a5ull},
      {"UkDo40.db", 0xd5558ec9d7cd6998ull},
      {"UkNad40.db", 0xd5558ec9d7cd6998ull},
      {"UkPror.db", 0xd5558ec9d7cd6998ull},
      {"UkTV.db", 0x7ccac8a285dcf2dcull},
      {"UkolyTez.db", 0xb7f99372b4a6b475ull},
      {"VEL_TEZB.db", 0xf0d7a3b28309344eull},
      {"VicEtSt1a.db", 0xecee596847449a3aull},
      {"VicEtSt2a.db", 0x70abcfc11443b7a6ull},
      {"VicEtSt3a.db", 0x3547a5fca7da1970ull},
      {"VicEtSt4a.db", 0x89b49badebb6613full},
      {"VicEtStVse.db", 0x680c074c34b5d19aull},
      {"VybLHPKvt.db", 0xfd138085f56ab4b9ull},
      {"ZpZZasob.db", 0x2842aecdaa1e5201ull},
      {"plVek.db", 0x4091014a30873a54ull},
      {"plZAl_DR.db", 0xf0ad8b6cdbf108c4ull},
  };
  EXPECT_EQ(otisky, ocekavane);
}

// A unit of the real shape with protections whose species rows carry every genetic class, with and
// without selected trees, so that the approved-stand set takes rows either way it is asked.
class VypoctyCelkuSUznanymiPorosty : public VypoctyCelku {
 protected:
  test::TGenerovanyLes Les() const override {
    return {.Stands = 60, .StandsPerCompartment = 0, .TextyPorostu = true, .Ochrana = true};
  }
  void Dopln(model::TOddeleni& o) const override {
    DoplnOddeleniProVypocty(o);
    int n = 0;
    stats::ProEtaze(o, [&](model::TEtaz& e) {
      stats::ProDreviny(e, [&](model::TDrevina& d) {
        static const char* const kTridy[] = {"A", "B", "C", ""};
        d.SetPropertyStringByName("GEN_KLAS", kTridy[n % 4]);
        d.SetPropertyStringByName("VYB_STR", n % 3 == 0 ? "1" : "");
        ++n;
      });
    });
  }
};

// Every value of the approved-stand rows, one text a row.
std::vector<std::string> UznaneRadky(stats::TUznanePorostyMN& mn) {
  std::vector<std::string> radky;
  for (int i = 0; i < mn.GetCount(); ++i) {
    const auto& r = dynamic_cast<const stats::TUznanePorosty&>(*mn.Get(i));
    std::string t = r.GetName();
    for (const std::string& v : {r.FDrevina, r.FoblastProvenience, r.FvyskovePasmo, r.FNoveOznaceniPorSkupiny,
                                 r.FDilec, r.FPorost, r.FPorostniSkupina, r.FStareOznaceniPorSkupiny,
                                 r.FFenotypTrida, r.FEvidCisloUznaneJednotky, r.FPopisBonVekZakmZast, r.FPopisZast,
                                 r.FOchranLhuta, r.FPoznamka})
      t += "|" + v;
    for (const std::int32_t v : {r.Fvek, r.Fbonita, r.FZakm, r.FZast, r.FporadoveCisloPorostu, r.FOddeleni,
                                 r.FPuvodPorostu, r.FNavrhOmezMytTez, r.FKraj})
      t += "|" + std::to_string(v);
    for (const double v : {r.FPlochaSkupiny, r.FPlochaDreviny}) t += "|" + std::to_string(v);
    radky.push_back(std::move(t));
  }
  return radky;
}

// One walk that feeds the sets and then the approved stands leaves every set, and every table written
// from them, as the walk of the sets followed by the walk of the approved stands does.
TEST_F(VypoctyCelkuSUznanymiPorosty, OneWalkForTheSetsAndTheApprovedStandsEndsAsTwoWalks) {
  test::TScriptedUi ui;
  for (const bool tiskAB : {true, false}) {
    SCOPED_TRACE(tiskAB ? "classes A and B" : "class C");
    std::map<std::string, std::uint64_t> otisky[2];
    std::vector<std::string> uznane[2];
    for (int jednou = 0; jednou < 2; ++jednou) {
      auto u = Celek(Data);
      std::vector<std::string> sady = TLesniCelek::JmenaSadVypoctu();
      sady.emplace_back("UznanePorostyMN");
      ASSERT_TRUE(u->ZapniVypocty(sady));
      if (jednou == 1) {
        u->ProvedVypoctyAUznanePorosty(tiskAB);
      } else {
        u->ProvedVypocty();
        u->provedVypoctyProUznanePorosty(tiskAB);
      }
      EXPECT_EQ(u->GetLHC()->GetOddeleni(), nullptr);   // nothing held after the walk
      uznane[jednou] = UznaneRadky(*u->UznanePorostyMN());
      for (const fs::path& p : reports::UlozVypocty(*u))
        if (p.extension() == ".db") otisky[jednou][p.filename().string()] = OtiskTabulky(Session, p);
    }
    EXPECT_GT(uznane[0].size(), 10u);
    EXPECT_EQ(uznane[1], uznane[0]);
    EXPECT_GT(otisky[0].size(), 40u);
    EXPECT_EQ(otisky[1], otisky[0]);
  }
}

}  // namespace
}  // namespace dozizi::reports::vypocty_test
