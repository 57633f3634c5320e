// LHP 160 records as a read-only store: the sequence of record files, the index, the walk to the end,
// reads by number, refused writes, and a generated unit walked end to end with every value traced to
// the field it came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/lhp160/oddelenilhp.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "forestunit/lhp160/zdrojlhp160.h"
#include "framework/entity.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne.h"
#include "support/lhp160unit.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::lhp160 {
namespace {

namespace fs = std::filesystem;

// Makes one record line from pairs of field number and text, closed by a carriage return and line
// feed. Two calls with the same odd give two records of one compartment, which the store must
// join.
std::string UlozisteVeta(int odd, const char* dil = "a") {
  // Field 7 holds the compartment number right-aligned to three characters: 7 gives "  7" and 12
  // gives " 12". The padding is 3 minus the number of digits in unsigned arithmetic, so odd may
  // have at most three digits.
  return test::Lhp160Line({{2, "0"}, {3, "00"}, {4, "12"}, {5, "3"}, {7, std::string(3 - std::to_string(odd).size(), ' ') + std::to_string(odd)},
                           {8, dil}, {10, "105"}, {16, "  1"}, {17, "0100"}, {18, "050"}, {23, "SM "}}) +
         "\r\n";
}
// Writes one record per number in the given order, so a repeated number makes a compartment of
// several records. An empty list gives an empty file.
void UlozisteSoubor(const fs::path& p, const std::vector<int>& oddeleni) {
  std::string t;
  for (int o : oddeleni) t += UlozisteVeta(o);
  // Binary mode keeps the line ends exactly as built on each platform. The temporary stream closes
  // at the end of this statement, so the file is complete before a store opens it.
  std::ofstream(p, std::ios::binary) << t;
}

// Every element below e with its class, name and stored values, one line each (sets without
// elements, which the model makes on first look, left out).
void UlozisteOtisk(framework::TElement* e, const std::string& odsazeni, std::string& out) {
  // Prints the element's own line and then calls itself for its children, two spaces deeper, so
  // two trees give equal text only if their shape, order and printed values agree.
  out += odsazeni + e->ClassName() + " " + e->GetName() + ":";
  if (auto* l = dynamic_cast<model::TLesniPrvek*>(e)) {
    // Goes from the layout of the element's own class up through its predecessors until there is
    // none, so inherited fields are printed too, after the class's own ones. The slot must be
    // asked of the layout that holds the field.
    for (const model::TRozlozeni* r = &l->RozlozeniTridy(); r; r = r->Predek()) {
      for (int i = 0; i < static_cast<int>(r->Pole().size()); ++i) {
        const model::TPole& p = r->Pole()[static_cast<std::size_t>(i)];
        out += std::string(" ") + p.Jmena + "=";
        switch (p.Druh) {
          // std::to_string writes six decimals, so two real values that differ by less than that
          // print alike.
          case model::TDruhPole::Realne: out += std::to_string(l->HodR(r->Slot(i))); break;
          case model::TDruhPole::Text: out += l->HodS(r->Slot(i)); break;
          default: out += std::to_string(l->HodI(r->Slot(i))); break;
        }
      }
    }
  }
  out += "\n";
  // The description lines of a stand are printed from their own text element, one output line for
  // each, so that a difference can be placed.
  if (auto* p = dynamic_cast<model::TPorost*>(e))
    for (const std::string& r : p->GetPOR_TEXT()->Lines) out += odsazeni + " text " + r + "\n";
  if (auto* ent = dynamic_cast<framework::TEntity*>(e))
    for (int i = 0; i < ent->GetCount(); ++i) {
      framework::TElement* dite = ent->Get(i);
      // One of the two compared trees may have been asked for a set the other never was. Skipping
      // sets with no members keeps that from counting as a difference.
      if (auto* mn = dynamic_cast<model::TLesniMnozina*>(dite); mn && mn->GetCount() == 0) continue;
      UlozisteOtisk(dite, odsazeni + "  ", out);
    }
}

// Walks the store from its start to its end and returns the compartment numbers in the order met.
// If soubory is given, it gets the current file after each read, so both lists have the same
// length.
std::vector<int> UlozistePrujezd(TZdrojLHP160& z, std::vector<std::string>* soubory = nullptr) {
  model::TLHC lhc;
  std::vector<int> cisla;
  // Without this the walk would go on from wherever an earlier one stopped, and a second call on
  // the same store would return nothing.
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) {
    cisla.push_back(lhc.GetOddeleni()->GetODD());
    if (soubory) soubory->push_back(z.AktualniSoubor());
  }
  return cisla;
}

TEST(Lhp160Uloziste, TheFilesOfTheUnitFollowInTheOrderOfTheirNumbersToTheEnd) {
  test::TTestFolder slozka;
  // File 03 is written before file 01, so the expected order can come only from the numbers in the
  // names, not from the order of creation.
  UlozisteSoubor(slozka / "123.03V", {7, 8});
  // Two neighbouring records carry the number 2, yet the walk must give compartment 2 once.
  UlozisteSoubor(slozka / "123.01V", {1, 2, 2, 4});
  // Not of the unit, or not counting.
  UlozisteSoubor(slozka / "124.02V", {50});
  UlozisteSoubor(slozka / "ABC.01V", {51});
  UlozisteSoubor(slozka / "123.XV", {52});
  TZdrojLHP160 z(slozka.Path().string(), 123);
  // The bounds come from the files present. Number 2 lies between them without a file, and the
  // walk has to step over that gap.
  EXPECT_EQ(z.MinCisloPolesi160(), 1);
  EXPECT_EQ(z.maxCisloPolesi160(), 3);
  std::vector<std::string> soubory;
  EXPECT_EQ(UlozistePrujezd(z, &soubory), (std::vector<int>{1, 2, 4, 7, 8}));
  // One name per compartment and not per record: the four records of 123.01V make three
  // compartments, so its name stands three times.
  EXPECT_EQ(soubory, (std::vector<std::string>{"123.01V", "123.01V", "123.01V", "123.03V", "123.03V"}));
  EXPECT_TRUE(z.souborLHPJePosledni());
  EXPECT_TRUE(z.KonecOddeleni());
  EXPECT_EQ(z.DalsiSouborLHP160(), "");
  // After the end the walk stays at its end; a new start walks again.
  model::TLHC lhc;
  EXPECT_FALSE(z.NactiDalsiOddeleni(lhc));
  z.NaZacatekOddeleni();
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  // After the first compartment the walk is still in 123.01V, so a next file exists, and it is
  // 123.03V because number 02 has none.
  EXPECT_FALSE(z.souborLHPJePosledni());
  EXPECT_FALSE(z.KonecOddeleni());
  EXPECT_EQ(z.DalsiSouborLHP160(), "123.03V");
  // The plain list gives the numbers without padding, while the two lists below keep the three
  // characters of the record field as their key and pair it with the number of the file that holds
  // the compartment.
  EXPECT_EQ(z.SeznamCiselOddeleni(), (std::vector<std::string>{"1", "2", "4", "7", "8"}));
  EXPECT_EQ(z.SeznamLHP160(), (std::map<std::string, std::int32_t>{{"  1", 1}, {"  2", 1}, {"  4", 1}, {"  7", 3}, {"  8", 3}}));
  EXPECT_EQ(z.PolozkySeznamuLHP160(), (std::vector<std::string>{"  1=01", "  2=01", "  4=01", "  7=03", "  8=03"}));
}

TEST(Lhp160Uloziste, TheHeaderComesFromTheFirstFileWithARecord) {
  test::TTestFolder slozka;
  // The first file holds only an empty line, so it exists but has no record. Both the header and
  // the walk have to pass on to 123.02V.
  std::ofstream(slozka / "123.01V", std::ios::binary) << "\r\n";
  UlozisteSoubor(slozka / "123.02V", {3});
  TZdrojLHP160 z(slozka.Path().string(), 123);
  model::TLHC lhc;
  test::TScriptedUi ui;   // no list of units in the program's folder: its message is recorded
  z.NactiHlavicku(lhc);
  EXPECT_EQ(lhc.GetLHC_KOD(), 123);
  EXPECT_EQ(UlozistePrujezd(z), (std::vector<int>{3}));
}

TEST(Lhp160Uloziste, AFolderWithoutFilesOfTheUnitIsEmpty) {
  test::TTestFolder slozka;
  UlozisteSoubor(slozka / "124.01V", {1});
  TZdrojLHP160 z(slozka.Path().string(), 123);
  // With no file found the lowest number, 1000, is above the highest, -1, so a loop from one to
  // the other runs no times.
  EXPECT_EQ(z.MinCisloPolesi160(), 1000);
  EXPECT_EQ(z.maxCisloPolesi160(), -1);
  EXPECT_TRUE(UlozistePrujezd(z).empty());
  EXPECT_TRUE(z.KonecOddeleni());
  EXPECT_TRUE(z.SeznamCiselOddeleni().empty());
  model::TLHC lhc;
  z.NactiHlavicku(lhc);
  // The code stays 0 although the store was opened for 123: it is filled from a record, not from
  // the number passed to the constructor.
  EXPECT_EQ(lhc.GetLHC_KOD(), 0);
  EXPECT_FALSE(z.NactiOddeleniDleCisla(lhc, "1"));
  // The walk is at its end here, but no file is the last one because there is none. The two
  // questions have different answers in an empty folder.
  EXPECT_FALSE(z.souborLHPJePosledni());
}

TEST(Lhp160Uloziste, ReadsByNumberLeaveTheWalkWhereItWas) {
  test::TTestFolder slozka;
  UlozisteSoubor(slozka / "123.01V", {1, 2});
  UlozisteSoubor(slozka / "123.02V", {5, 6});
  TZdrojLHP160 z(slozka.Path().string(), 123);
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  // One step puts the walk in the middle of the first file, so a read by number that moved it
  // would show in the rest of the walk below.
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  EXPECT_EQ(lhc.GetOddeleni()->GetODD(), 1);
  // Spaces around the number are ignored. Compartment 6 lies in the second file, ahead of the
  // walk, and it replaces compartment 1 in the same lhc.
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, " 6 "));
  EXPECT_EQ(lhc.GetOddeleni()->GetODD(), 6);
  EXPECT_FALSE(z.NactiOddeleniDleCisla(lhc, "3"));
  EXPECT_TRUE(z.MaOddeleni("5"));
  EXPECT_FALSE(z.MaOddeleni("3"));
  {
    test::TScriptedUi ui;
    // Text that is no number is reported to the user and then gives false, unlike the absent
    // number 3 above, for which no message is scripted.
    ui.ExpectMessage("není číslo");
    EXPECT_FALSE(z.NactiOddeleniDleCisla(lhc, "x1"));
  }
  std::vector<int> dale;
  while (z.NactiDalsiOddeleni(lhc)) dale.push_back(lhc.GetOddeleni()->GetODD());
  // The walk goes on with 2, the one after the last compartment it gave itself, although 6 was
  // read in between.
  EXPECT_EQ(dale, (std::vector<int>{2, 5, 6}));
}

TEST(Lhp160Uloziste, WritesAreRefusedAndAStopEndsTheWalk) {
  test::TTestFolder slozka;
  UlozisteSoubor(slozka / "123.01V", {1, 2});
  // Opened through the function that returns the general store type, so the refusals below are
  // seen as a caller that knows only stores::TZdrojDat sees them.
  std::unique_ptr<stores::TZdrojDat> z = OtevriZdrojLHP160(slozka.Path().string(), 123);
  EXPECT_EQ(z->Rezim(), stores::TRezimOtevreni::Cteni);
  model::TLHC lhc;
  model::TOddeleni odd;
  EXPECT_THROW(z->UlozHlavicku(lhc), stores::EChybaZdroje);
  EXPECT_THROW(z->UlozCiselniky(lhc, {}), stores::EChybaZdroje);
  EXPECT_THROW(z->PridejOddeleni(odd), stores::EChybaZdroje);
  EXPECT_THROW(z->UlozZnovuOddeleni(odd), stores::EChybaZdroje);
  EXPECT_THROW(z->SmazOddeleni(odd), stores::EChybaZdroje);
  EXPECT_THROW(z->SmazOddeleniDleCisla("1"), stores::EChybaZdroje);
  EXPECT_THROW(z->SmazVse(false), stores::EChybaZdroje);
  // Nothing in the folder changed.
  std::set<std::string> soubory;
  for (const auto& e : fs::directory_iterator(slozka.Path())) soubory.insert(e.path().filename().string());
  EXPECT_EQ(soubory, (std::set<std::string>{"123.01V"}));
  z->NaZacatekOddeleni();
  ASSERT_TRUE(z->NactiDalsiOddeleni(lhc));
  // The stop request is state shared by the whole program. The next read sees it and throws
  // instead of returning false, so a stopped walk cannot be taken for a finished one.
  ui::RequestStop();
  EXPECT_THROW(z->NactiDalsiOddeleni(lhc), stores::EPrikazPrerusen);
  // The request stays set until it is cleared. Left in place it would stop the read below and
  // reach into later tests.
  ui::ClearStopRequest();
  // The stopped read used nothing up: the walk continues with compartment 2 and does not skip it.
  EXPECT_TRUE(z->NactiDalsiOddeleni(lhc));
  EXPECT_EQ(lhc.GetOddeleni()->GetODD(), 2);
}

TEST(Lhp160Uloziste, AMapBlockOfACompartmentGivesItsStandTable) {
  test::TTestFolder slozka;
  UlozisteSoubor(slozka / "123.01V", {1, 12});
  TZdrojLHP160 z(slozka.Path().string(), 123);
  std::vector<std::string> dotazy;
  std::vector<std::string> tabulky;
  // The first function answers which map block folder a compartment has, with empty text for none.
  // The second is called with the built compartment and the table path only when there is a
  // folder, so compartment 1 is asked about but gets no table.
  z.SetBlokMapy(
      [&](const std::string& odd) {
        dotazy.push_back(odd);
        return odd == " 12" ? std::string("M:\\bloky\\B7") : std::string();
      },
      [&](model::TOddeleni& o, const std::string& tabulka) { tabulky.push_back(std::to_string(o.GetODD()) + " " + tabulka); });
  UlozistePrujezd(z);
  // The question carries the number in its three-character form, so a function that compares with
  // "12" without the leading space would find nothing.
  EXPECT_EQ(dotazy, (std::vector<std::string>{"  1", " 12"}));
  EXPECT_EQ(tabulky, (std::vector<std::string>{"12 M:\\bloky\\B7\\DET.BLK\\P0110.DBF"}));
}

// --- a generated unit end to end

std::string UlozisteZkratka(std::int64_t kod) {
  // Tree codes used for afforestation rows, with the abbreviation the model is expected to show.
  // Code 7 has an empty one. A code absent here makes at() throw, so a new code in the generated
  // records needs an entry.
  const std::map<std::int64_t, std::string> k = {{1, "SM"}, {7, ""}, {10, "JD"}, {20, "BO"}, {50, "BK"}};
  return k.at(kod);
}
// The property comes as text and may have a decimal comma, which is turned into a point before the
// text is read as a number.
double UlozisteReal(framework::TElement& e, const char* jmeno) {
  return common::NaReal(common::CarkaNaTecku(e.GetPropertyStringByName(jmeno)));
}
// Returns the first member of type T that fits the condition, or null, which the callers must
// check. Further fitting members go unnoticed here; surplus ones show up in the counts at the end
// of UlozisteOverOddeleni.
template <class T, class F>
T* UlozisteNajdi(model::TLesniMnozina* mn, F shoda) {
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* e = dynamic_cast<T*>(mn->Get(i)); e && shoda(*e)) return e;
  return nullptr;
}

// Checks one built compartment against the records written for it.
void UlozisteOverOddeleni(model::TOddeleni& o, const std::vector<const test::TLhp160Record*>& vety,
                          const test::TLhp160UnitSummary& sum) {
  const int odd = o.GetODD();
  // The sets gather the distinct paths found in the records, such as "a", "a/B" and "a/B/1". Their
  // sizes are the counts of parts, stands and groups the model must have.
  std::set<std::string> dilce, porosty, skupiny;
  std::map<std::string, const test::TLhp160Record*> prvniVeSkupine, prvniVPorostu;
  std::map<std::string, double> pro, tv, to;
  int drevin = 0;
  for (const test::TLhp160Record* r : vety) {
    const std::string dil = r->T(8);
    const std::string por(1, r->StandLetter);
    const std::string psk = std::to_string(r->Group);
    const std::string cesta = dil + "/" + por + "/" + psk;
    dilce.insert(dil);
    porosty.insert(dil + "/" + por);
    skupiny.insert(cesta);
    // emplace leaves an existing entry alone, so the first record of each group stays. Storing
    // with [] would keep the last one and break the comparisons further down.
    prvniVeSkupine.emplace(cesta, r);
    prvniVPorostu.emplace(dil + "/" + por, r);
    // The areas are whole hundredths in the record, so 125 stands for 1.25. They are summed before
    // bare records are skipped, so those count as well.
    pro[cesta] += r->N(47) / 100.0;
    tv[cesta] += r->N(42) / 100.0;
    to[cesta] += r->N(39) / 100.0;
    SCOPED_TRACE("record " + std::to_string(odd) + "/" + cesta + " " + r->T(23));
    model::TDilec* d = UlozisteNajdi<model::TDilec>(o.GetDilecMN(), [&](model::TDilec& x) { return x.GetDIL() == dil; });
    // ASSERT_ leaves only this function, which must therefore return void. The calling test goes
    // on with its next step.
    ASSERT_TRUE(d);
    model::TPorost* p = UlozisteNajdi<model::TPorost>(d->GetPorostMN(), [&](model::TPorost& x) { return x.GetPOR() == por; });
    ASSERT_TRUE(p);
    // Fields 10 and 31 are packed together: 105 and 12 give the code "5" followed by "1200", so
    // "51200", and the kind 105 / 100 = 1. The check runs for each record, so the records of one
    // stand must agree in both fields.
    EXPECT_EQ(p->GetPropertyStringByName("MAJ_KOD"), std::to_string(r->N(10) % 100) + std::to_string(r->N(31) * 100));
    EXPECT_EQ(p->GetPropertyIntByName("MAJ_DRUH"), r->N(10) / 100);
    model::TPorostniSkupina* s = UlozisteNajdi<model::TPorostniSkupina>(
        p->GetPorostniSkupinaMN(), [&](model::TPorostniSkupina& x) { return common::BezMezer(x.GetPSK()) == psk; });
    ASSERT_TRUE(s);
    // Records are compared with the first storey only. The second pass below asserts that a group
    // has exactly one.
    model::TEtaz* et = s->GetIEtaz(0);
    // Afforestation rows by their old codes.
    static constexpr int kZalesneni[3][3] = {{48, 49, 50}, {51, 52, 53}, {54, 55, 56}};
    // Each triple holds the fields for tree code, kind and area in hundredths. A zero code means
    // the record has no such row.
    for (const auto& t : kZalesneni) {
      if (r->N(t[0]) == 0) continue;
      const std::string zkr = UlozisteZkratka(r->N(t[0]));
      model::TZalesneni* z = UlozisteNajdi<model::TZalesneni>(
          et->GetZalesneniMN(), [&](model::TZalesneni& x) { return common::Trimmed(x.GetZAL_DR()) == zkr; });
      ASSERT_TRUE(z) << zkr;
      EXPECT_DOUBLE_EQ(UlozisteReal(*z, "ZAL_P"), r->N(t[2]) / 100.0);
      EXPECT_EQ(z->GetPropertyStringByName("ZAL_DRUH"), r->T(t[1]));
    }
    // A bare record has no tree species to compare. Its stand, group and afforestation rows were
    // checked above, and it must not raise the species count.
    if (r->Bare) continue;
    ++drevin;
    const std::string zkr = common::Trimmed(r->T(23));
    model::TDrevina* dr = UlozisteNajdi<model::TDrevina>(
        et->GetDrevinaMN(), [&](model::TDrevina& x) { return common::Trimmed(x.GetDR_ZKR()) == zkr; });
    ASSERT_TRUE(dr);
    // Whole numbers taken over unscaled, each property with the field it comes from. Field 28
    // serves twice: as a number for BON_A here and as text for GEN_KLAS below.
    const std::pair<const char*, int> cela[] = {{"ZAST", 24},      {"VYSKA", 26},  {"TLOUSTKA", 27}, {"BON_A", 28},
                                                {"ZAS_TAB_HA", 30}, {"DR_ZAS_CEL", 32}, {"DR_TO", 40},  {"N_ProcentoTV", 43},
                                                {"DR_TV", 44}};
    for (const auto& [jmeno, pole] : cela) EXPECT_EQ(dr->GetPropertyIntByName(jmeno), r->N(pole)) << jmeno;
    // The genetic class as stored (reading the property classifies it).
    EXPECT_EQ(dr->HodS(model::TDrevina::Rozlozeni().SlotPodleJmena("GEN_KLAS")), r->T(28));
    EXPECT_EQ(dr->GetPropertyStringByName("DR_KVAL"), r->T(45));
    EXPECT_EQ(dr->GetPropertyStringByName("IMISE"), r->T(61));
    EXPECT_DOUBLE_EQ(dr->HodR(model::TDrevina::Rozlozeni().SlotPodleJmena("PLOCHA_DREVINY")), r->N(25) / 100.0);
    // Each damage named by its code as the record writes it ("POSK 09"), as every other code.
    std::vector<std::tuple<std::string, int, int>> poskozeni;
    for (int i = 0; i < dr->GetPoskozeniMN()->GetCount(); ++i)
      poskozeni.push_back({dr->GetIPoskozeni(i)->GetName(), dr->GetIPoskozeni(i)->GetPOSKOZ_D(),
                           dr->GetIPoskozeni(i)->GetPropertyIntByName("POSKOZ_R")});
    std::vector<std::tuple<std::string, int, int>> ocekavane;
    for (const auto& [druh, stupen] : {std::pair{33, 34}, {35, 36}})
      if (r->N(druh))
        ocekavane.push_back({"POSK " + r->T(druh), static_cast<int>(r->N(druh)), static_cast<int>(r->N(stupen) * 10)});
    // Order matters in this comparison: the damage of fields 33 and 34 comes before that of 35 and
    // 36. The degree is stored times ten, so 3 becomes 30, and a zero code adds no damage.
    EXPECT_EQ(poskozeni, ocekavane);
  }
  // Storeys and groups from the first record of each group; the areas of interventions summed.
  int pocetSkupin = 0, pocetPorostu = 0, pocetDrevin = 0;
  // The first pass found a model element for each record. This one goes the other way and asks for
  // a record behind each stand and group, so elements that no record explains are caught.
  for (int i = 0; i < o.GetDilecMN()->GetCount(); ++i) {
    model::TDilec& d = *o.GetIDilec(i);
    for (int j = 0; j < d.GetPorostMN()->GetCount(); ++j) {
      model::TPorost& p = *d.GetIPorost(j);
      ++pocetPorostu;
      const std::string klicPorostu = d.GetDIL() + "/" + p.GetPOR();
      ASSERT_TRUE(prvniVPorostu.count(klicPorostu)) << klicPorostu;
      const test::TLhp160Record& rp = *prvniVPorostu.at(klicPorostu);
      EXPECT_EQ(p.GetPropertyStringByName("KATEG_ST"), rp.T(9));
      EXPECT_EQ(p.GetPropertyStringByName("PAS_OHR"), rp.T(14));
      // The descriptions are keyed by compartment and part, so the stands of one part are expected
      // to share the same text.
      const std::array<std::string, 8>& popis = sum.Descriptions.at({odd, d.GetDIL()});
      const std::string m(22, ' ');
      EXPECT_EQ(p.GetPOR_TEXT()->Lines,
                (std::vector<std::string>{"Popis porostu: " + popis[0], m + popis[1], m + popis[2], "Zdravotní stav: " + popis[3],
                                          "Plán hosp.opatření: " + popis[4], m + popis[5], "Perspektivní záměr: " + popis[6],
                                          m + popis[7]}));
      for (int k = 0; k < p.GetPorostniSkupinaMN()->GetCount(); ++k) {
        model::TPorostniSkupina& s = *p.GetIPorostniSkupina(k);
        ++pocetSkupin;
        const std::string cesta = klicPorostu + "/" + common::BezMezer(s.GetPSK());
        SCOPED_TRACE("group " + std::to_string(odd) + "/" + cesta);
        ASSERT_TRUE(prvniVeSkupine.count(cesta));
        const test::TLhp160Record& r = *prvniVeSkupine.at(cesta);
        EXPECT_EQ(s.GetPropertyStringByName("LT"), r.T(21));
        EXPECT_EQ(s.GetPropertyStringByName("SLT"), r.T(21).substr(0, 2));
        EXPECT_EQ(s.GetPropertyIntByName("PRIB_VZD"), r.N(60));
        EXPECT_EQ(s.GetPropertyStringByName("TER_TYP"), r.T(38));
        EXPECT_DOUBLE_EQ(UlozisteReal(s, "PSK_P"), r.N(17) / 100.0);
        ASSERT_EQ(s.GetEtazMN()->GetCount(), 1);
        model::TEtaz& et = *s.GetIEtaz(0);
        EXPECT_EQ(et.GetPropertyIntByName("VEK"), r.N(18));
        // Two fields make one number: 451 in field 19 and 1 in field 59 give 1451.
        EXPECT_EQ(et.GetPropertyIntByName("HS"), r.N(19) + 1000 * r.N(59));
        // Field 20 packs two values: 11030 gives 110 here and 30 in the next check.
        EXPECT_EQ(et.GetPropertyIntByName("OBMYTI"), r.N(20) / 100);
        EXPECT_EQ(et.GetPropertyIntByName("OBN_DOBA"), r.N(20) % 100);
        EXPECT_EQ(et.GetPropertyIntByName("ZAKM"), r.N(22));
        EXPECT_EQ(et.GetPropertyIntByName("ZP_TEZ_ST"), r.N(37));
        EXPECT_EQ(et.GetPropertyIntByName("NALEH_ST"), r.N(46));
        EXPECT_EQ(et.GetPropertyIntByName("M_Z_ZASOBY"), r.N(62));
        EXPECT_DOUBLE_EQ(UlozisteReal(et, "ETAZ_PS"), r.N(17) / 100.0);
        // The sums were added up from several decimal fractions, so they are compared with a small
        // tolerance, while values from a single field are compared more strictly.
        EXPECT_NEAR(UlozisteReal(et, "PRO_P"), pro.at(cesta), 1e-9);
        EXPECT_NEAR(UlozisteReal(et, "TV_P"), tv.at(cesta), 1e-9);
        EXPECT_NEAR(UlozisteReal(et, "TO_P"), to.at(cesta), 1e-9);
        pocetDrevin += et.GetDrevinaMN()->GetCount();
      }
    }
  }
  EXPECT_EQ(o.GetDilecMN()->GetCount(), static_cast<int>(dilce.size()));
  EXPECT_EQ(pocetPorostu, static_cast<int>(porosty.size()));
  EXPECT_EQ(pocetSkupin, static_cast<int>(skupiny.size()));
  EXPECT_EQ(pocetDrevin, drevin);
}

TEST(Lhp160Uloziste, AGeneratedUnitIsWalkedOnceInOrderAndEachCompartmentEqualsTheOneReadByNumber) {
  test::TTestFolder slozka;
  test::TLhp160UnitOptions moznosti;
  // 37 stands at 5 to a compartment do not divide evenly: 7 times 5 leaves 2, so the unit also has
  // a remainder to deal with.
  moznosti.Stands = 37;
  moznosti.StandsPerCompartment = 5;
  moznosti.LhcKod = 4711;
  moznosti.OldFormStoreys = true;
  const test::TLhp160UnitSummary sum = test::WriteLhp160Unit(slozka / "plan.1998", moznosti);
  // The generated file numbers leave out 02, so this walk also has to cross a gap. The assertion
  // stops the test early if the generator's naming changes.
  ASSERT_EQ(sum.Files, (std::vector<std::string>{"4711.01V", "4711.03V"}));
  // The map holds pointers into sum.Records, so sum must stay alive and unchanged while the walk
  // is checked.
  std::map<int, std::vector<const test::TLhp160Record*>> vetyOddeleni;
  for (const test::TLhp160Record& r : sum.Records) vetyOddeleni[static_cast<int>(r.N(7))].push_back(&r);

  TZdrojLHP160 z((slozka / "plan.1998").string(), 4711);
  model::TLHC hlavicka;
  {
    test::TScriptedUi ui;   // no list of units in the program's folder: its message is recorded
    z.NactiHlavicku(hlavicka);
  }
  EXPECT_EQ(hlavicka.GetLHC_KOD(), 4711);
  EXPECT_EQ(hlavicka.GetLHC_NAZ(), "Ze staré věty :004711  LHPXY");

  std::vector<std::string> ocekavanySeznam;
  for (std::int32_t o : sum.Compartments) ocekavanySeznam.push_back(std::to_string(o));
  EXPECT_EQ(z.SeznamCiselOddeleni(), ocekavanySeznam);

  model::TLHC lhc;
  // Reads by number go into a unit of their own. With lhc they would replace the compartment that
  // o refers to before the two are compared.
  model::TLHC lhcDleCisla;
  std::vector<std::int32_t> prosle;
  int standu = 0;
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) {
    model::TOddeleni& o = *lhc.GetOddeleni();
    prosle.push_back(o.GetODD());
    SCOPED_TRACE("compartment " + std::to_string(o.GetODD()));
    UlozisteOverOddeleni(o, vetyOddeleni.at(o.GetODD()), sum);
    // The same compartment read by number, in the middle of the walk, looked at the same way, then
    // compared whole.
    ASSERT_TRUE(z.NactiOddeleniDleCisla(lhcDleCisla, std::to_string(o.GetODD())));
    // Reading properties can change stored values and create sets, so both compartments get the
    // same checks before they are printed. Printing one unchecked could show differences the store
    // did not make.
    UlozisteOverOddeleni(*lhcDleCisla.GetOddeleni(), vetyOddeleni.at(o.GetODD()), sum);
    std::string walk, dleCisla;
    UlozisteOtisk(&o, "", walk);
    UlozisteOtisk(lhcDleCisla.GetOddeleni(), "", dleCisla);
    if (walk != dleCisla) {
      // The first line that differs.
      std::istringstream a(walk), b(dleCisla);
      std::string ra, rb;
      // Counts the equal lines before the difference, so the reported number starts at 0 for the
      // first line.
      int radek = 0;
      while (std::getline(a, ra) && std::getline(b, rb) && ra == rb) ++radek;
      ADD_FAILURE() << "line " << radek << ": walk \"" << ra << "\" by number \"" << rb << "\"";
    }
    for (int i = 0; i < o.GetDilecMN()->GetCount(); ++i) standu += o.GetIDilec(i)->GetPorostMN()->GetCount();
  }
  // Equal lists mean that no compartment was left out, given twice or given out of order, even
  // with the reads by number in between.
  EXPECT_EQ(prosle, sum.Compartments);
  EXPECT_EQ(standu, sum.Stands);
}

}  // namespace
}  // namespace dozizi::forestunit::lhp160
