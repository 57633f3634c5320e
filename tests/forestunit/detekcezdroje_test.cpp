// Store detection: the kind a folder holds, the unit code it shows, what the suite ini keeps, the
// quick header items and the VUZ 97 store opened by folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "common/dotazf1.h"
#include "forestunit/hlavicka98_testutil.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/schema98.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

namespace fs = std::filesystem;
using model::TTypDatLHP;

// Every file below the folder with its bytes.
std::map<std::string, std::string> ObsahSlozkyDetekce(const fs::path& slozka) {
  // The key is the path relative to the folder, so two snapshots of the same folder can be
  // compared entry by entry.
  std::map<std::string, std::string> obsah;
  for (const auto& e : fs::recursive_directory_iterator(slozka))
    if (e.is_regular_file()) obsah[fs::relative(e.path(), slozka).string()] = test::ReadBytes(e.path());
  return obsah;
}

// A program folder whose xjq.ini has DATA, DATA_OBECNE and MANAGER "ANO" pointing elsewhere.
class DetekceZdroje : public ::testing::Test {
 protected:
  DetekceZdroje() {
    // These settings and remembered answers belong to the whole process, so they are cleared
    // before anything is opened; otherwise a case would depend on the one that ran before it.
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    sys::TIniFile ini(FProgram / "xjq.ini");
    // DATA carries the prefix PATH= while DATA_OBECNE is a bare path. Both point away from
    // FSlozka, so finding FSlozka in them later proves that detection wrote it.
    ini.WriteString("DATABASE", "DATA", "PATH=" + (FProgram / "jinde").string());
    ini.WriteString("DATABASE", "DATA_OBECNE", (FProgram / "obecne").string());
    ini.WriteString("DATABASE", "MANAGER", "ANO");
    ini.Save();
    test::WriteDecisionTypes(FSession, FProgram.Path());
    fs::create_directories(FSlozka);
  }
  // Puts the process-wide settings back for test classes that do not reset them themselves.
  ~DetekceZdroje() override {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
  }

  // Opens the ini anew on each call, so the value comes from the disk and not from an object kept
  // in memory. The default "-" tells a missing key from an empty one.
  std::string Ini(const char* klic) const {
    return sys::TIniFile(FProgram / "xjq.ini").ReadString("DATABASE", klic, "-");
  }
  // A VUZ 98 set whose header row holds LHC_KOD 4711.
  void Sada98(stores::vuz::TRozlozeni rozlozeni = stores::vuz::TRozlozeni::Vuz2011) {
    stores::vuz::ZalozPrazdnouSadu98(FSession, FSlozka, FZud, rozlozeni);
    // The module is local, so it is destroyed when this method returns, before detection opens the
    // same tables.
    stores::vuz::TOvr98 m(FSession, stores::TRezimOtevreni::Zapis, FSlozka.string());
    forestunit::testutil::ZapisHlavicku4711(m);
  }

  // The order matters: FSlozka and FZud are built from FProgram, and FSession, declared last, is
  // destroyed before the folder with its tables goes.
  dozizi::test::TTestFolder FProgram;
  fs::path FSlozka = FProgram / "LES" / "zdroj.2024";
  fs::path FZud = FProgram / "LES" / "ZUD";
  db::TSession FSession;
};

TEST_F(DetekceZdroje, Vuz98SetGivesItsKindCodeAndFolderWithoutTouchingManager) {
  Sada98();
  dozizi::test::TScriptedUi ui;   // no question expected
  TLesniCelek u(FSession);
  // The path is passed with a trailing backslash, and the checks below expect it without one, both
  // in the unit and in the ini.
  EXPECT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string() + "\\", false, true, false));
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::vuz98);
  EXPECT_EQ(u.TypDatLHP_nazev(), "Vuz98");
  EXPECT_EQ(u.GetLHC()->GetLHC_KOD(), 4711);
  EXPECT_EQ(u.GetadresarObecnychDatLHP(), FSlozka.string());
  EXPECT_EQ(Ini("DATA_OBECNE"), FSlozka.string());
  EXPECT_EQ(Ini("DATA"), "PATH=" + FSlozka.string());
  EXPECT_EQ(Ini("MANAGER"), "ANO");
  // The unit's module opens the detected folder without asking, whatever DATA says meanwhile.
  {
    // Points DATA elsewhere again after the detection, so a module that read the ini would open
    // the wrong folder.
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + (FProgram / "jinde").string());
    ini.Save();
  }
  EXPECT_EQ(u.LOvr98().AdresarZdroje(), FSlozka);
  EXPECT_EQ(u.GetFLOvr98SManagerem().AdresarZdroje(), FSlozka);
  // A module of another unit still asks, as MANAGER says.
  ui.ExpectFolder("Vyhledej adresář dat taxu.", std::nullopt);
  // The script answers the folder question with a cancel, and the message must follow it. The call
  // then ends with EPrikazPrerusen, so the caller gets no module. Both expectations have to be set
  // before the call.
  ui.ExpectMessage("Neúspěšné otevření souboru s údaji.");
  TLesniCelek jiny(FSession);
  EXPECT_THROW(jiny.GetFLOvr98SManagerem(), stores::EPrikazPrerusen);
}

TEST_F(DetekceZdroje, Vuz97SetIsTheOneWithoutLhcPnProAndItsCodeIsTheDigitsOfTheFirstRow) {
  // Creates the whole empty set first; the LHC.DB written next then takes the place of its header
  // table.
  stores::vuz::ZalozPrazdnouSadu97(FSession, FSlozka, FZud);
  // The header with the columns a VUZ 97 LHC.DB has, its code written as a text.
  test::WriteTable(FSession, FSlozka / "LHC.DB",
                   {{"ID", db::TFieldType::Number, 0}, {"LHC_KOD", db::TFieldType::Alpha, 10},
                    {"LHC_NAZ", db::TFieldType::Alpha, 40}, {"LHP_OD", db::TFieldType::Alpha, 10},
                    {"LHP_DO", db::TFieldType::Alpha, 10}, {"Puv_Dat", db::TFieldType::Alpha, 10}},
                   0,
                   {{1.0, std::string(" 0512x"), std::string("Lhota"), std::string(), std::string(), std::string()},
                    {2.0, std::string("999"), std::string("Jiná"), std::string(), std::string(), std::string()}});
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  // A VUZ 97 ETAZ.DB has no PODIL_ET: the set is taken only where older data are allowed.
  EXPECT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string(), true, false, true));
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::vuz97);
  // The text " 0512x" is reduced to its digits and read as a number, which drops the leading zero.
  // The second row with 999 is not considered.
  EXPECT_EQ(u.GetLHC()->GetLHC_KOD(), 512);
  EXPECT_EQ(Ini("DATA"), "PATH=" + FSlozka.string());
  // The VUZ 97 store by folder: opened without asking and without the ini.
  const std::string data = Ini("DATA");
  // DATA is noted just before this call, so the comparison below shows that opening by folder
  // leaves the ini alone.
  u.vytvor_OVR_dle_adresare(FSlozka.string());
  // ASSERT and not EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(u.FFOvr(), nullptr);
  EXPECT_EQ(u.FFOvr()->AdresarZdroje(), FSlozka);
  EXPECT_EQ(Ini("DATA"), data);
  EXPECT_EQ(Ini("MANAGER"), "ANO");
}

TEST_F(DetekceZdroje, ReadOnlyVuzFolderWithAnotherProgramsLocksIsDetectedAndLeftAsItWas) {
  Sada98();
  // The length is given because the content ends in zero bytes, at which the plain constructor
  // would stop: ten letters and two zeros make 12.
  test::WriteBytes(FSlozka / "PDOXUSRS.LCK", std::string("cizi zamek\0\0", 12));
  test::WriteBytes(FSlozka / "PARADOX.LCK", std::string("cizi\0", 5));
  test::WriteBytes(FSlozka / "LHC.DB.lck", std::string("jiny program\n"));
  // Taken after the foreign lock files are written and before the folder is locked, so they belong
  // to the expected state.
  const auto pred = ObsahSlozkyDetekce(FSlozka);
  // Only the folder loses its write permission. On POSIX systems that blocks creating and deleting
  // entries, while existing files can still be written, which is why their bytes are compared too.
  fs::permissions(FSlozka, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  EXPECT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string(), true, false, false));
  // Given back before the checks, since the test folder could not be removed without it.
  fs::permissions(FSlozka, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::vuz98);
  const auto po = ObsahSlozkyDetekce(FSlozka);
  std::vector<std::string> zmenene;
  // This pass finds new and changed files, the next one those that vanished. Comparing the list
  // with an empty one prints the names when the case fails.
  for (const auto& [jmeno, obsah] : po)
    if (!pred.contains(jmeno) || pred.at(jmeno) != obsah) zmenene.push_back(jmeno);
  for (const auto& [jmeno, obsah] : pred)
    if (!po.contains(jmeno)) zmenene.push_back(jmeno);
  EXPECT_EQ(zmenene, std::vector<std::string>{});
}

TEST_F(DetekceZdroje, DataOlderThan2011AreRefusedUnlessAllowedAndTheProgramRunsOn) {
  Sada98(stores::vuz::TRozlozeni::Vuz98);
  // The ini as bytes, so a rewrite that keeps the same values but changes the layout is noticed as
  // well.
  const std::string iniPred = test::ReadBytes(FProgram / "xjq.ini");
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("Data nejsou kompatibilní s vuz2011.");
    TLesniCelek u(FSession);
    // Presets a kind, so the NeniLHP expected below shows that a refusal clears an earlier result
    // and does not just leave it.
    u.SetTypDatLHP(TTypDatLHP::vuz98);
    EXPECT_FALSE(u.NajdiTypDatLHP(false, FSlozka.string(), true, false, false));
    EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::NeniLHP);
    EXPECT_EQ(ui.Messages().size(), 1U);
    EXPECT_EQ(test::ReadBytes(FProgram / "xjq.ini"), iniPred);
  }
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  // The same call as the refused one except for the last argument, which is what allows older
  // data. Nothing is scripted here, so no message is expected.
  EXPECT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string(), true, false, true));
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::vuz98);
}

TEST_F(DetekceZdroje, Lhp160FilesGiveTheFirstCodeAndOneMessageNamingTheOther) {
  // Only 123.01V and 124.02V count; the other two lack digits in the name or before the V. The
  // order in which a folder lists its files is not defined, so 123 must not depend on it.
  for (const char* jmeno : {"123.01V", "124.02V", "ABC.01V", "123.XV"}) test::WriteBytes(FSlozka / jmeno, "x\r\n");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("V adresáři " + FSlozka.string() + "jsou data lhc č.123 i lhc č.124. Načítám pouze lhc č.123 .");
  TLesniCelek u(FSession);
  EXPECT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string(), false, false, false));
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::LHP160);
  EXPECT_EQ(u.GetLHC()->GetLHC_KOD(), 123);
  EXPECT_EQ(ui.Messages().size(), 1U);
  EXPECT_EQ(Ini("DATA_OBECNE"), FSlozka.string());
  // DATA keeps its old path: this kind is no VUZ store, so only DATA_OBECNE follows the detected
  // folder.
  EXPECT_EQ(Ini("DATA"), "PATH=" + (FProgram / "jinde").string());
}

TEST_F(DetekceZdroje, NamesThatOnlyLookLikeRecordFilesDoNotCountAndWriteNothing) {
  // Each name breaks the pattern of digits, dot, digits and V in one place: letters in front, no
  // digit after the dot, no dot, or nothing between the dot and the V.
  for (const char* jmeno : {"ABC.01V", "123.XV", "123V", "123.V"}) test::WriteBytes(FSlozka / jmeno, "x\r\n");
  const std::string iniPred = test::ReadBytes(FProgram / "xjq.ini");
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  EXPECT_FALSE(u.NajdiTypDatLHP(false, FSlozka.string(), false, false, false));
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::NeniLHP);
  EXPECT_EQ(u.TypDatLHP_nazev(), "NeniLHP");
  EXPECT_EQ(test::ReadBytes(FProgram / "xjq.ini"), iniPred);
}

TEST_F(DetekceZdroje, AliasAndTheFolderPicker) {
  {
    // A cancelled picker counts as nothing found: the result is false and the ini stays byte for
    // byte the same.
    dozizi::test::TScriptedUi ui;
    ui.ExpectFolder("Obecné hledání", std::nullopt);
    const std::string iniPred = test::ReadBytes(FProgram / "xjq.ini");
    TLesniCelek u(FSession);
    EXPECT_FALSE(u.NajdiTypDatLHP(true, "", false, false, false));
    EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::NeniLHP);
    EXPECT_EQ(test::ReadBytes(FProgram / "xjq.ini"), iniPred);
  }
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectFolder("Obecné hledání", std::string("ALIAS"));
    TLesniCelek u(FSession);
    // An empty source opens the picker here even with the first argument false. The name it
    // returns is no folder but an alias, which is stored in DATA_OBECNE unchanged.
    EXPECT_TRUE(u.NajdiTypDatLHP(false, "", false, false, false));
    EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::OraIDC);
    EXPECT_EQ(u.TypDatLHP_nazev(), "OraIDC");
    EXPECT_EQ(Ini("DATA_OBECNE"), "ALIAS");
  }
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  EXPECT_TRUE(u.NajdiTypDatLHP(false, " ZUR-Oracle ", false, false, false));
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::OraZUR);
  // The kind is recognised despite the blanks around the alias, yet it has no display name, so an
  // empty name does not mean that nothing was detected.
  EXPECT_EQ(u.TypDatLHP_nazev(), "");
}

struct TPripadStandardu {
  // Whether JP.FST gets a POR column.
  bool SPor;
  const char* Katalog;   // nullptr: no KATALOG.FST
  TTypDatLHP Ocekavany;
};

TEST_F(DetekceZdroje, ExchangeFolderKindsByThePorColumnAndTheCatalogueYear) {
  // Without POR the kind is IsHul98, whatever the catalogue says. With POR, the year 2000 gives
  // isHul2000, and another year or no catalogue gives IsHul99a. Blanks around the year do not
  // matter.
  const TPripadStandardu pripady[] = {
      {false, "2000\r\n", TTypDatLHP::IsHul98},
      {true, " 2000 \r\n", TTypDatLHP::isHul2000},
      {true, "1999\r\n", TTypDatLHP::IsHul99a},
      {true, nullptr, TTypDatLHP::IsHul99a},
  };
  for (const TPripadStandardu& p : pripady) {
    SCOPED_TRACE(p.Katalog ? p.Katalog : "bez katalogu");
    // Emptied for each case, because the last one needs KATALOG.FST to be absent and the previous
    // one wrote it.
    fs::remove_all(FSlozka);
    fs::create_directories(FSlozka);
    test::WriteBytes(FSlozka / "PP.FST", test::ExchangeDataFile({"LHC_KOD", "ODD"}, {{"1", "1"}}));
    std::vector<std::string> sloupce = {"LHC_KOD", "ODD", "DIL"};
    if (p.SPor) sloupce.push_back("POR");
    // JP.FST has a header and no rows, so the presence of the column alone has to decide.
    test::WriteBytes(FSlozka / "JP.FST", test::ExchangeDataFile(sloupce, {}));
    if (p.Katalog) test::WriteBytes(FSlozka / "KATALOG.FST", p.Katalog);
    dozizi::test::TScriptedUi ui;
    TLesniCelek u(FSession);
    EXPECT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string(), false, false, false));
    EXPECT_EQ(u.GetTypDatLHP(), p.Ocekavany);
    EXPECT_EQ(u.GetAdresarStandardu(), FSlozka.string());
  }
}

// The folder holds both stores. The kind ends as vuz98, but the exchange folder found earlier
// stays recorded, so GetAdresarStandardu may be filled even when the kind is no exchange format.
TEST_F(DetekceZdroje, TheVuzProbeComesLastAndWinsOverAnExchangeFolder) {
  Sada98();
  test::WriteBytes(FSlozka / "PP.FST", test::ExchangeDataFile({"LHC_KOD", "ODD"}, {{"1", "1"}}));
  test::WriteBytes(FSlozka / "JP.FST", test::ExchangeDataFile({"LHC_KOD", "ODD"}, {}));
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  EXPECT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string(), false, false, false));
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::vuz98);
  EXPECT_EQ(u.GetAdresarStandardu(), FSlozka.string());
}

TEST_F(DetekceZdroje, AVuzFolderWithoutItsTablesIsNoVuzStore) {
  // One file with a matching name but no table content; the name alone must not be enough, and the
  // ini must stay untouched.
  test::WriteBytes(FSlozka / "OST_POZ.DB", "not a table");
  const std::string iniPred = test::ReadBytes(FProgram / "xjq.ini");
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  EXPECT_FALSE(u.NajdiTypDatLHP(false, FSlozka.string(), false, false, false));
  EXPECT_EQ(u.GetTypDatLHP(), TTypDatLHP::NeniLHP);
  EXPECT_EQ(test::ReadBytes(FProgram / "xjq.ini"), iniPred);
}

TEST_F(DetekceZdroje, QuickHeaderItemsPassOverAnLhcFileWithoutRows) {
  // A header without rows, so the items have to come from another file. PP.FST and JP.FST carry
  // different codes, 0815 and 7, which shows that PP.FST is used, and its first row only.
  test::WriteBytes(FSlozka / "LHC.FST", test::ExchangeDataFile({"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO"}, {}));
  // "Lhota u Kč" with the stored letter code of č (9F).
  test::WriteBytes(FSlozka / "PP.FST",
                   test::ExchangeDataFile({"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO", "ODD"},
                                          {{"0815", "Lhota u K\x9f", "2011", "2020", "1"}, {"9", "Jin\xA0", "1", "2", "2"}}));
  test::WriteBytes(FSlozka / "JP.FST", test::ExchangeDataFile({"LHC_KOD", "LHC_NAZ", "ODD"}, {{"7", "JP", "1"}}));
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  ASSERT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string(), false, false, false));
  ASSERT_EQ(u.GetTypDatLHP(), TTypDatLHP::IsHul98);
  u.NactiRychlePolozkyLHC();
  model::TLHC& lhc = *u.GetLHC();
  EXPECT_EQ(lhc.GetLHC_KOD(), 815);
  EXPECT_EQ(lhc.GetLHC_NAZ(), "Lhota u Kč");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), "2011");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_DO"), "2020");
}

TEST_F(DetekceZdroje, QuickHeaderItemsOfAVuzStoreAndOfAMissingTable) {
  Sada98();
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  ASSERT_TRUE(u.NajdiTypDatLHP(false, FSlozka.string(), false, false, false));
  // Detection has already read the code, so it is overwritten first; the 4711 below can then only
  // come from the quick read.
  u.GetLHC()->SetPropertyStringByName("LHC_KOD", "1");
  u.NactiRychlePolozkyLHC();
  EXPECT_EQ(u.GetLHC()->GetLHC_KOD(), 4711);
  EXPECT_EQ(u.GetLHC()->GetLHC_NAZ(), "Horní Lhota");
  fs::remove(FSlozka / "LHC.DB");
  // With LHC.DB gone the same call has nothing to read. The value 1 surviving shows that a failed
  // read leaves the unit's items as they were.
  u.GetLHC()->SetPropertyStringByName("LHC_KOD", "1");
  u.NactiRychlePolozkyLHC();   // swallowed
  EXPECT_EQ(u.GetLHC()->GetLHC_KOD(), 1);
}

// One unit is switched through the kinds, so the name must follow the current kind and not one
// kept from before. IsHul99a is shown as IsHul99, and vuz99 has no name.
TEST_F(DetekceZdroje, KindNames) {
  const std::pair<TTypDatLHP, const char*> pripady[] = {
      {TTypDatLHP::LHP160, "LHP160"}, {TTypDatLHP::vuz97, "Vuz97"},       {TTypDatLHP::IsHul98, "IsHul98"},
      {TTypDatLHP::IsHul99a, "IsHul99"}, {TTypDatLHP::isHul2000, "IsHul2000"}, {TTypDatLHP::vuz99, ""},
  };
  TLesniCelek u(FSession);
  for (const auto& [typ, nazev] : pripady) {
    u.SetTypDatLHP(typ);
    EXPECT_EQ(u.TypDatLHP_nazev(), nazev);
  }
}

}  // namespace
}  // namespace dozizi::forestunit
