// The registry of forest units: identifi.ini read and written, new auxiliary folders, similarity of
// items, and the read-only scan of the configured root folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "forestunit/forestunitclasses.h"
#include "forestunit/hlavicka98_testutil.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/seznamcelku.h"
#include "framework/frameworkclasses.h"
#include "framework/output/outputclasses.h"
#include "framework/output/rectangle.h"
#include "framework/rovezclasses.h"
#include "model/levels/nastaveni.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

namespace fs = std::filesystem;

// The bytes come back unchanged, since binary mode leaves CR LF pairs and zero bytes alone. A file
// that cannot be opened gives an empty string, not an error, so compare with a text known to be
// non-empty.
std::string ObsahSouboruRegistru(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The parent folder is made first because an output stream does not create folders. An existing
// file is replaced, and the text is written by its length, so a zero byte inside it is kept.
void ZapisSouborRegistru(const fs::path& p, const std::string& obsah) {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << obsah;
}

// The registry under test works on a temporary program folder. Members are destroyed in reverse
// order, so FRegistr and its items go while the session, the folder and the scripted user still
// exist.
class SeznamCelku : public ::testing::Test {
 protected:
  // The settings, remembered answers and the stop request live outside the fixture, so what an
  // earlier test left there has to be cleared before the registry is used. The members are already
  // built when this body runs, so FProgram has its path.
  SeznamCelku() {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    ui::ClearStopRequest();
    framework::RegisterFrameworkClasses(framework::EnsureRegisteredClasses());
    // The folders named code_number.pom are created and looked for below this folder, which is why
    // the tests can prepare and check them through FProgram.
    FRegistr.AdresarPomDatu = FProgram.Path().string();
  }
  ~SeznamCelku() override {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
  }

  dozizi::test::TScriptedUi FUi;
  dozizi::test::TTestFolder FProgram;
  db::TSession FSession;
  TpolozkaSeznamuCelkuMN FRegistr;
};

// With 123_1.pom and 123_2.pom taken, the save for code 123 has to settle on 123_3.pom, store that
// folder in the item and write identifi.ini into it.
TEST_F(SeznamCelku, NewAuxiliaryFolderTakesTheSmallestFreeNumber) {
  fs::create_directories(FProgram / "123_1.pom");
  fs::create_directories(FProgram / "123_2.pom");
  TpolozkaSeznamuCelku* p = FRegistr.NovaPolozka();
  p->LHC_KOD_Sc = 123;
  p->UlozDoPomDatVcetneAdresare();
  EXPECT_TRUE(fs::is_directory(FProgram / "123_3.pom"));
  EXPECT_EQ(sys::NativePath(p->AdresarPomDat_SC).filename().string(), "123_3.pom");
  EXPECT_TRUE(fs::exists(FProgram / "123_3.pom" / "identifi.ini"));
  // The shared folder defaults to the auxiliary folder.
  EXPECT_EQ(p->AdresarSpolecnychPomDat_SC, p->AdresarPomDat_SC);
  EXPECT_TRUE(FUi.Messages().empty());
}

TEST_F(SeznamCelku, IdentifiIniReadWithDefaultsColoursAndRastersAndWrittenBack) {
  // \xED and \xE1 are single-byte Czech letters, which the reader has to turn into the text
  // encoding of this source. A hex escape takes in every hex digit after it, so these two rely on
  // the blank and the backslash that follow. The second colour has its "$" already, the first does
  // not.
  ZapisSouborRegistru(FProgram / "77_1.pom" / "identifi.ini",
                      "[LHC_pomocnych_Souboru]\r\nLHC_KOD=LHC 77\r\nLHC_NAZ=Doln\xED Les\r\nAdresarMapy=C:\\mapy\r\n"
                      "Barva_tisku_v_sep_HK=modr\xE1\r\nNasobneRastry=ano\r\nAdresarRastru0=C:\\r0\r\n"
                      "BarvaRastru0=FF0000\r\nVrstvaRastru0=1\r\nAdresarRastru1=C:\\r1\r\nBarvaRastru1=$00FF00\r\n"
                      "Zavazna_vychova_do_40=NETISKNOUT\r\nRamcove_Smernice=nevim\r\nViditelny=ne\r\n");
  // The text says Viditelny=ne; the argument true loads the item all the same and makes it
  // visible.
  FRegistr.NactizAdresaruPomDat(true);
  ASSERT_EQ(FRegistr.GetCount(), 1);
  auto* p = dynamic_cast<TpolozkaSeznamuCelku*>(FRegistr.Get(0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->LHC_KOD_Sc, 77);
  EXPECT_EQ(p->LHC_NAZ_Sc, "Dolní Les");
  EXPECT_EQ(p->TypMapyLHP_St_SC, "Topol");   // a map folder without a map type
  // The value "modrá" of the file does not become a colour of its own here: the item gets
  // 0xFFFFFF, and the save further down writes that as "bílá".
  EXPECT_EQ(p->Color_SC, 0xFFFFFFu);
  EXPECT_TRUE(p->NasobneRastry_SC);
  EXPECT_TRUE(p->Viditelny);                 // made visible by the argument
  // No line of the text above gives a scale, so 5000 is the default.
  EXPECT_EQ(p->VirtualScale_SC, 5000);
  // NETISKNOUT is read as Ne, while a word the reader does not know, "nevim", gives RozhodniSeSam.
  // That value is written back as "podle dat", so the unknown word does not survive a save.
  EXPECT_EQ(p->VychDo40_SC, TAnoNeRozhodniSeSam::Ne);
  EXPECT_EQ(p->RamcSmern_SC, TAnoNeRozhodniSeSam::RozhodniSeSam);
  ASSERT_NE(p->AdresarRastruMN, nullptr);
  ASSERT_EQ(p->AdresarRastruMN->GetCount(), 2);
  // A colour without "$" gets one on reading (FF0000 becomes $FF0000), and one that has it stays
  // as it is.
  EXPECT_EQ(static_cast<TAdresarRastru*>(p->AdresarRastruMN->Get(0))->GetBarvaRastru(), "$FF0000");
  EXPECT_EQ(static_cast<TAdresarRastru*>(p->AdresarRastruMN->Get(1))->GetBarvaRastru(), "$00FF00");

  // This save picks no new folder: the item goes back into 77_1.pom, from which it was read.
  p->UlozDoPomDat();
  const sys::TIniFile ini(FProgram / "77_1.pom" / "identifi.ini");
  EXPECT_EQ(ini.ReadString("LHC_pomocnych_Souboru", "Barva_tisku_v_sep_HK"), "bílá");
  EXPECT_EQ(ini.ReadString("LHC_pomocnych_Souboru", "Ramcove_Smernice"), "podle dat");
  EXPECT_EQ(ini.ReadString("LHC_pomocnych_Souboru", "BarvaRastru0"), "$FF0000");
  // The default "chybi" would come back if the key were absent. The save therefore writes one more
  // entry, number 2, after the two rasters 0 and 1.
  EXPECT_EQ(ini.ReadString("LHC_pomocnych_Souboru", "AdresarRastru2", "chybi"), "");
  const std::vector<std::string> klice = ini.ReadSection("LHC_pomocnych_Souboru");
  // The size is asserted first because front() of an empty vector is undefined. The first key was
  // not in the text read at all, so the order of the written section comes from the save and not
  // from the old file.
  ASSERT_GE(klice.size(), 3u);
  EXPECT_EQ(klice.front(), "AdresarSpolecnychPomDat");

  // Without the argument an invisible item is dropped.
  p->Viditelny = false;
  // The invisible state has to be on disk before the reload, which works from the files. The
  // reload also drops the item already loaded, so p must not be used after it.
  p->UlozDoPomDat();
  FRegistr.NactizAdresaruPomDat(false);
  EXPECT_EQ(FRegistr.GetCount(), 0);
}

// The changes to a and b add up from step to step, so the order of the checks matters: each one
// shows which difference decides while the earlier ones still stand.
TEST_F(SeznamCelku, SimilarityDegrees) {
  TpolozkaSeznamuCelku a, b;
  for (TpolozkaSeznamuCelku* p : {&a, &b}) {
    p->LHC_KOD_Sc = 5;
    p->LHC_NAZ_Sc = "Les";
    p->TypDatLHP_St_SC = "Vuz98";
    p->adresarObecnychDat_Sc = "C:\\data";
    p->LHP_OD_Sc = "2020";
    p->LHP_DO_Sc = "2029";
  }
  using P = TPodobnostPolozkyCelku;
  EXPECT_EQ(TpolozkaSeznamuCelkuMN::Podobnost(a, b), P::Shodna);
  b.LHC_KOD_ID_Sc = 9;
  EXPECT_EQ(TpolozkaSeznamuCelkuMN::Podobnost(a, b), P::LisiSeLHC_KOD_ID);
  // Both the ID and the start year differ now, yet the equal folder and type decide the result, as
  // the type is not an Oracle one.
  b.LHP_OD_Sc = "2021";
  EXPECT_EQ(TpolozkaSeznamuCelkuMN::Podobnost(a, b), P::ShodnyAdresarATypANeniOracle);
  // Both items change their type together, so it still agrees. For OraIDC the equal folder no
  // longer decides and the differing LHP_OD comes through.
  a.TypDatLHP_St_SC = b.TypDatLHP_St_SC = "OraIDC";
  EXPECT_EQ(TpolozkaSeznamuCelkuMN::Podobnost(a, b), P::lisiSeLHP_OD_DO);
  // Code and name now differ as well, and the equal folder and type do not save the pair from
  // counting as wholly different.
  b.LHC_KOD_Sc = 6;
  b.LHC_NAZ_Sc = "Jiný";
  EXPECT_EQ(TpolozkaSeznamuCelkuMN::Podobnost(a, b), P::LisiSeUplne);
}

// A scan over a tree with a VUZ 98 store whose Paradox lock files exist and an exchange folder: the
// lock files and the suite ini stay byte for byte, and only the kinds taken become items.
TEST_F(SeznamCelku, ScanIsReadOnlyAndTakesOnlyTheListedKinds) {
  test::WriteDecisionTypes(FSession, FProgram.Path());
  const fs::path koren = FProgram / "disk";
  const fs::path vuz = koren / "lhp" / "vuz";
  fs::create_directories(vuz);
  stores::vuz::ZalozPrazdnouSadu98(FSession, vuz, koren / "lhp" / "ZUD", stores::vuz::TRozlozeni::Vuz2011);
  {
    // The inner block closes the store opened for writing before the lock files are planted and
    // the scan begins.
    stores::vuz::TOvr98 m(FSession, stores::TRezimOtevreni::Zapis, vuz.string());
    testutil::ZapisHlavicku4711(m);
  }
  const fs::path standard = koren / "ishul";
  fs::create_directories(standard);
  // This folder gives the scan something it must pass over: the ini below lists Vuz98 as the one
  // format to take.
  test::WriteBytes(standard / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                                               {{"1", "A", "1", "1", "1", "SM"}}));
  // The length 12 is needed: ten characters of text, then the bytes 0 and 1. Without it the string
  // would end at the zero byte and the comparison after the scan would miss the tail.
  ZapisSouborRegistru(vuz / "PDOXUSRS.LCK", std::string("cizi zamek\0\1", 12));
  ZapisSouborRegistru(vuz / "PARADOX.LCK", "jiny uzivatel");
  // The root folder and the format are given as keys with nothing after the equals sign. DATA and
  // DATA_OBECNE point elsewhere, so the item found below koren comes from the searched root.
  const std::string ini = "[DATABASE]\r\nDATA=PATH=C:\\jinde\r\nDATA_OBECNE=C:\\jinde\r\nMANAGER=ANO\r\n"
                          "[ProhledavaneDisky]\r\n" + koren.string() + "=\r\n[NacitaneFormaty]\r\nVuz98=\r\n";
  ZapisSouborRegistru(FProgram / "xjq.ini", ini);
  const std::string zamek1 = ObsahSouboruRegistru(vuz / "PDOXUSRS.LCK");

  FRegistr.nactiZPocitace();

  EXPECT_EQ(ObsahSouboruRegistru(FProgram / "xjq.ini"), ini);
  EXPECT_EQ(ObsahSouboruRegistru(vuz / "PDOXUSRS.LCK"), zamek1);
  EXPECT_EQ(ObsahSouboruRegistru(vuz / "PARADOX.LCK"), "jiny uzivatel");
  // One item for two data folders: the store in vuz was taken and the exchange folder in ishul was
  // not.
  ASSERT_EQ(FRegistr.GetCount(), 1);
  auto* p = dynamic_cast<TpolozkaSeznamuCelku*>(FRegistr.Get(0));
  EXPECT_EQ(p->TypDatLHP_St_SC, "Vuz98");
  EXPECT_EQ(p->LHC_KOD_Sc, 4711);
  EXPECT_EQ(fs::path(p->adresarObecnychDat_Sc).filename().string(), "vuz");
  EXPECT_TRUE(p->Viditelny);
}

// A unit with a registry item keeps its list files in the item's folder.
TEST_F(SeznamCelku, UnitTakesItsFoldersFromItsItem) {
  TpolozkaSeznamuCelku* p = FRegistr.NovaPolozka();
  p->AdresarPomDat_SC = "C:\\pom\\1_1.pom";
  TLesniCelek u(FSession);
  // The unit gets a folder of its own first, so that the checks show the item's folder winning
  // over it.
  u.SetAdresarPomDat_SC("jinde");
  u.PolozkaSeznamuCelkuOdkudPochazi = p;
  EXPECT_EQ(u.GetAdresarPomDat_SC(), "C:\\pom\\1_1.pom");
  // The item has no shared folder yet, so its auxiliary folder stands in; once the item is given
  // one, that is returned instead.
  EXPECT_EQ(u.GetAdresarSpolecnychPomDat_SC(), "C:\\pom\\1_1.pom");
  p->AdresarSpolecnychPomDat_SC = "C:\\spolecne";
  EXPECT_EQ(u.GetAdresarSpolecnychPomDat_SC(), "C:\\spolecne");
}

// A rectangle of the map folder with the given extent, added to the item's rectangles.
TObdelniky* PridejObdelnikPolozce(TpolozkaSeznamuCelku& p, const std::string& mapy, double minX, double minY,
                                   double maxX, double maxY) {
  // The set is made with the item's first rectangle and must be both stored in ObdelnikyMN and
  // added as an element, so that the item holds it. Later calls for the same item reuse it.
  if (p.ObdelnikyMN == nullptr) {
    p.ObdelnikyMN = new TObdelnikyMN();
    p.AddElement(p.ObdelnikyMN);
  }
  auto* o = new TObdelniky();
  o->AdresarMapy1 = mapy;
  p.ObdelnikyMN->AddElement(o);
  // The extent is kept in the entity RecEnti() returns, so the four limits are set there. The
  // returned rectangle stays held by the item's set; the caller must not delete it.
  framework::TRectEntity* r = o->RecEnti();
  r->SetMinX(minX);
  r->SetMinY(minY);
  r->SetMaxX(maxX);
  r->SetMaxY(maxY);
  return o;
}

// The map folders of a rectangle set, in order.
std::vector<std::string> MapyObdelniku(TObdelnikyMN& mn) {
  std::vector<std::string> out;
  // The cast is unchecked, so the set may hold nothing but TObdelniky elements.
  for (int i = 0; i < mn.GetCount(); ++i) out.push_back(static_cast<TObdelniky*>(mn.Get(i))->AdresarMapy1);
  return out;
}

// The rectangles are written to Obdelni.Rud of the shared folder with the item and read back with it.
TEST_F(SeznamCelku, MapRectanglesAreWrittenWithTheItemAndReadBack) {
  // The fixture registers the framework classes alone; the forest-unit and output classes are
  // added here for the rectangles that go to the file and come back.
  RegisterForestUnitClasses(framework::EnsureRegisteredClasses());
  framework::RegisterOutputClasses(framework::EnsureRegisteredClasses());
  TpolozkaSeznamuCelku* p = FRegistr.NovaPolozka();
  p->LHC_KOD_Sc = 55;
  // 100.5 and 400.25 are exact in binary, so a difference after reading would come from the file
  // format and not from rounding.
  PridejObdelnikPolozce(*p, "C:\\Mapy\\Blok1", 100.5, 200, 300, 400.25);
  PridejObdelnikPolozce(*p, "C:\\Mapy\\Blok2", -10, -20, 10, 20);
  p->UlozDoPomDatVcetneAdresare();
  ASSERT_TRUE(fs::exists(FProgram / "55_1.pom" / "Obdelni.Rud"));
  // An item whose shared folder has no rectangle file has none.
  fs::create_directories(FProgram / "56_1.pom");
  ZapisSouborRegistru(FProgram / "56_1.pom" / "identifi.ini", "[LHC_pomocnych_Souboru]\r\nLHC_KOD=56\r\n");

  // The count is 2 (codes 55 and 56), not 3: the reload replaces the item made in memory, so p is
  // not used from here on.
  FRegistr.NactizAdresaruPomDat(true);
  ASSERT_EQ(FRegistr.GetCount(), 2);
  TpolozkaSeznamuCelku* nacteny = nullptr;
  TpolozkaSeznamuCelku* bez = nullptr;
  // The items are told apart by their code, so the test does not depend on the order in which the
  // folders are found. If neither had the code 55, nacteny would stay null and the assertion below
  // would stop the test.
  for (int i = 0; i < 2; ++i) {
    auto* q = static_cast<TpolozkaSeznamuCelku*>(FRegistr.Get(i));
    (q->LHC_KOD_Sc == 55 ? nacteny : bez) = q;
  }
  ASSERT_NE(nacteny, nullptr);
  ASSERT_NE(bez, nullptr);
  EXPECT_EQ(bez->ObdelnikyMN, nullptr);
  ASSERT_NE(nacteny->ObdelnikyMN, nullptr);
  ASSERT_EQ(MapyObdelniku(*nacteny->ObdelnikyMN), (std::vector<std::string>{"C:\\Mapy\\Blok1", "C:\\Mapy\\Blok2"}));
  auto* o = static_cast<TObdelniky*>(nacteny->ObdelnikyMN->Get(0));
  EXPECT_DOUBLE_EQ(o->RecEnti()->GetMinX(), 100.5);
  EXPECT_DOUBLE_EQ(o->RecEnti()->GetMaxY(), 400.25);
  // The link from a rectangle to its item has to be in place again after reading.
  EXPECT_EQ(o->OwnerpolozkaSeznamuCelku(), nacteny);
  EXPECT_FALSE(o->JePrazdny());
  // The folder test looks for a rectangle's folder inside the given one, letter case ignored.
  EXPECT_TRUE(nacteny->ObdelnikyMN->AdresarJeVObdelnikach("c:\\mapy\\blok2\\P0110.DBF"));
  EXPECT_FALSE(nacteny->ObdelnikyMN->AdresarJeVObdelnikach("C:\\Mapy\\Blok3"));
  EXPECT_TRUE(FUi.Messages().empty());
}

// Overlapping rectangles over every item: touching counts, empty rectangles never overlap, and with
// the switch only items with continuous display count.
TEST_F(SeznamCelku, OverlappingRectanglesOfTheItems) {
  // Along both axes A1 covers 0 to 10, A2 20 to 30 and B1 5 to 25, so B1 crosses both rectangles
  // of the other item. Item a has continuous display, b has not.
  TpolozkaSeznamuCelku* a = FRegistr.NovaPolozka();
  a->SouvisleZobrazeni_SC = true;
  PridejObdelnikPolozce(*a, "A1", 0, 0, 10, 10);
  PridejObdelnikPolozce(*a, "A2", 20, 20, 30, 30);
  TpolozkaSeznamuCelku* b = FRegistr.NovaPolozka();
  b->SouvisleZobrazeni_SC = false;
  PridejObdelnikPolozce(*b, "B1", 5, 5, 25, 25);
  auto* prazdny = new TObdelniky();   // never given an extent
  prazdny->AdresarMapy1 = "B2";
  b->ObdelnikyMN->AddElement(prazdny);
  FRegistr.NovaPolozka();   // an item without rectangles

  // The expected folders are listed in the order of the items and, within an item, in the order
  // its rectangles were added.
  struct TPripad {
    double minX, minY, maxX, maxY;
    bool souvisle;
    std::vector<std::string> ocekavane;
  };
  // In the row 26 to 40, B1 drops out because it ends at 25, while A2 reaches 30. The two rows
  // from -100 to 100 differ in the switch alone, which removes B1. B2 is in no row, not even the
  // widest, as it has no extent. The last row lies beyond everything and expects an empty set, not
  // a null one.
  const TPripad pripady[] = {
      {1, 1, 2, 2, false, {"A1"}},
      {10, 10, 12, 12, false, {"A1", "B1"}},           // touching the corner of A1
      {11, 11, 19, 19, false, {"B1"}},                 // between A1 and A2
      {-100, -100, 100, 100, false, {"A1", "A2", "B1"}},
      {-100, -100, 100, 100, true, {"A1", "A2"}},
      {26, 26, 40, 40, false, {"A2"}},
      {50, 50, 60, 60, false, {}},
  };
  for (const TPripad& c : pripady) {
    // The rectangle searched with belongs to no item; its extent is all the search needs.
    TObdelniky hledany;
    framework::TRectEntity* r = hledany.RecEnti();
    r->SetMinX(c.minX);
    r->SetMinY(c.minY);
    r->SetMaxX(c.maxX);
    r->SetMaxY(c.maxY);
    std::unique_ptr<TObdelnikyMN> v = FRegistr.PrekryvajiciSeObdelniky(&hledany, c.souvisle);
    ASSERT_NE(v, nullptr);
    // Every row is checked by this same line, so the extent is printed to tell which one failed.
    EXPECT_EQ(MapyObdelniku(*v), c.ocekavane) << c.minX << "," << c.minY << "," << c.maxX << "," << c.maxY;
  }
  // An empty or missing rectangle overlaps nothing.
  TObdelniky nic;
  EXPECT_TRUE(nic.JePrazdny());
  // Both calls are dereferenced at once: a set is returned even for an empty or null rectangle.
  EXPECT_EQ(FRegistr.PrekryvajiciSeObdelniky(&nic, false)->GetCount(), 0);
  EXPECT_EQ(FRegistr.PrekryvajiciSeObdelniky(nullptr, false)->GetCount(), 0);
  // The result set only refers to the rectangles: they stay with their items after it is gone.
  {
    // A rectangle held by an item finds itself too: A1 is in its own result, next to B1, which
    // starts at 5 inside it. A2 starts at 20 and is out.
    std::unique_ptr<TObdelnikyMN> v = FRegistr.PrekryvajiciSeObdelniky(
        static_cast<TObdelniky*>(a->ObdelnikyMN->Get(0)), false);
    EXPECT_EQ(MapyObdelniku(*v), (std::vector<std::string>{"A1", "B1"}));
  }
  EXPECT_EQ(MapyObdelniku(*a->ObdelnikyMN), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(MapyObdelniku(*b->ObdelnikyMN), (std::vector<std::string>{"B1", "B2"}));
}

}  // namespace
}  // namespace dozizi::forestunit
