// The forest unit: own elements, the VUZ 98 module it holds, source names, the header load, the
// write-back of a compartment and the code lists wanted for the cadastres.
#include "forestunit/lesnicelek.h"
#include "framework/stringlistelement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "common/forazur.h"
#include "common/dotazf1.h"
#include "forestunit/forestunitclasses.h"
#include "forestunit/hlavicka98_testutil.h"
#include "stores/sql/seznamlhc.h"
#include "framework/classinfo.h"
#include "framework/element.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/zudwin.h"
#include "model/lesnimnozina.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky97.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema98.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

namespace fs = std::filesystem;
using model::TTypDatLHP;
using stores::TRezimOtevreni;
using stores::vuz::TOvr98;
using stores::vuz::TVcetneBarev;

// An element that tells when it is freed.
class TCidlo : public framework::TElement {
  // The macro has to declare the ClassInfo that is defined below the class, since that
  // out-of-class definition would not compile without it.
  DOZIZI_CLASS(TCidlo, framework::TElement)

 public:
  // The sensor borrows the caller's flag and does not own it. Without a flag the destructor
  // reports nothing.
  explicit TCidlo(bool* uvolnen = nullptr) : FUvolnen(uvolnen) {}
  ~TCidlo() override {
    // The mark is left outside the element, so a test can read it after the element's own memory
    // is gone.
    if (FUvolnen) *FUvolnen = true;
  }

 private:
  // Not owned. The bool must outlive the sensor, which is why the tests declare it ahead of the
  // element that ends up freeing the sensor.
  bool* FUvolnen;
};

const framework::TMetaClass& TCidlo::ClassInfo() {
  // The function-local static is built on the first call, and later calls return a reference to
  // that same object.
  static const framework::TMetaClass meta = framework::TClassBuilder<TCidlo>("TCidlo", "test").Build();
  return meta;
}

// A program folder with xjq.ini naming an empty VUZ 98 store (MANAGER as given), the decision-type
// table of the program's code lists, and the module-wide settings reset.
class LesniCelek : public ::testing::Test {
 protected:
  // Prepares settings, ini file and code list table, but no store. FData is named in the ini here
  // and does not have to exist until a test calls Sada().
  explicit LesniCelek(const char* manager = "NE") {
    // These settings live outside the fixture and would carry over from an earlier test in the
    // same process, so they are reset before the test body as well as in the destructor.
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + FData.string());
    ini.WriteString("DATABASE", "MANAGER", manager);
    // Without Save the values would stay in this object; the unit looks the settings up in the
    // file on its own.
    ini.Save();
    // Supplies the single decision type that
    // CodeListHoldersAreNamedOwnElementsAndLoadTheDecisionTypes later counts.
    test::WriteDecisionTypes(FSession, FProgram.Path());
  }
  // Runs also when an ASSERT leaves the test early, so changed settings do not reach the next
  // test.
  ~LesniCelek() override {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
  }

  // Kept out of the constructor so that tests which need no store run without one; a test that
  // opens a module has to call this first.
  void Sada() {
    fs::create_directories(FData);
    stores::vuz::ZalozPrazdnouSadu98(FSession, FData, FZud);
  }
  // A store whose header row holds LHC_KOD 4711.
  void SadaSHlavickou() {
    // The tables must exist before the module below can open them for writing.
    Sada();
    // The module is a local, so it is closed on return and the test can open its own on the same
    // folder.
    TOvr98 m(FSession, TRezimOtevreni::Zapis);
    forestunit::testutil::ZapisHlavicku4711(m);
  }

  // The order of these members matters: FData and FZud are computed from FProgram and must follow
  // it. Destruction runs in reverse, so the session goes before the folder that holds its tables.
  dozizi::test::TTestFolder FProgram;
  fs::path FData = FProgram / "LES" / "zdroj";
  fs::path FZud = FProgram / "LES" / "ZUD";
  db::TSession FSession;
};

// --- own elements

TEST_F(LesniCelek, HeaderReadTwiceIsOneOwnElementFreedWithTheUnit) {
  // Declared before the unit, because the sensor's destructor writes to it while the unit is being
  // freed.
  bool uvolnen = false;
  auto u = std::make_unique<TLesniCelek>(FSession);
  model::TLHC* lhc = u->GetLHC();
  // The getter makes the header on its first call and returns the same one afterwards; a second
  // header would show as a count of 2.
  EXPECT_EQ(u->GetLHC(), lhc);
  EXPECT_EQ(u->GetCount(), 1);
  EXPECT_EQ(u->IndexOf(lhc), 0);
  EXPECT_EQ(u->GetLHCOwnEnt(), lhc);   // elements below the unit find it
  // The header takes the sensor over as its child. Freeing the unit must free the header, and the
  // header its children, for the flag to turn true.
  lhc->AddElement(new TCidlo(&uvolnen));
  u.reset();
  EXPECT_TRUE(uvolnen);
}

// The unit keeps a pointer to its own elements besides the element list. When the framework frees
// one through the list, that pointer has to be forgotten, or the next getter would return freed
// memory.
TEST_F(LesniCelek, OwnElementFreedByTheFrameworkIsMadeAnew) {
  TLesniCelek u(FSession);
  bool uvolnen = false;
  model::TLHC* lhc = u.GetLHC();
  lhc->AddElement(new TCidlo(&uvolnen));
  // From here on lhc points to freed memory and must not be used; the checks below go through the
  // flag and through novy.
  u.FreeElement(lhc);
  EXPECT_TRUE(uvolnen);
  model::TLHC* novy = u.GetLHC();
  ASSERT_NE(novy, nullptr);
  // The replacement takes index 0 again. Its address is not compared with the old one, because an
  // allocator may hand the same address out twice.
  EXPECT_EQ(u.IndexOf(novy), 0);
  EXPECT_EQ(u.GetCount(), 1);
  // The same through the index and through FreeAll.
  u.FreeElementIndex(0);
  EXPECT_EQ(u.GetCount(), 0);
  // Called for its effect: it makes the holder, so that FreeAll has an element to free. The count
  // runs 0, 1, 0 and then 1 again.
  u.Ciselnik();
  u.FreeAll();
  EXPECT_EQ(u.GetCount(), 0);
  EXPECT_NE(u.Ciselnik(), nullptr);
  EXPECT_EQ(u.GetCount(), 1);
}

// Checks that each code list getter gives back the holder it made, and that the lookup from below
// the unit ends at the same objects.
TEST_F(LesniCelek, CodeListHoldersAreNamedOwnElementsAndLoadTheDecisionTypes) {
  TLesniCelek u(FSession);
  model::TCiselRovez* c = u.CiselRovez();
  EXPECT_EQ(c->GetName(), "CiselRovez");
  EXPECT_EQ(u.CiselRovez(), c);
  EXPECT_EQ(u.CiselRovezOwnEnt(), c);
  // The one entry is the row written by WriteDecisionTypes in the fixture, so the holder comes
  // filled without a separate load call.
  EXPECT_EQ(c->GetTypRozhodnutiMN()->GetPocetPrvku(), 1);
  EXPECT_EQ(u.PoznNmdDto()->GetName(), "PoznNmdDto");
  common::tciselnik* h = u.Ciselnik();
  EXPECT_EQ(u.Ciselnik(), h);
  // Three holders by now: CiselRovez, PoznNmdDto and Ciselnik. Repeated getter calls added none,
  // and the header is not made until the next statement.
  EXPECT_EQ(u.GetCount(), 3);
  // A level below the unit reaches the unit's holders.
  model::TOddeleni* odd = u.GetLHC()->OddeleniVzdy();
  EXPECT_EQ(odd->GetCiselnik(), h);
  EXPECT_EQ(odd->GetciselRovezOwnEnt(), c);
}

// The importer's classes are registered at start; the unit itself is not (nothing makes it by class
// name), and unnamed it answers to its class name.
TEST_F(LesniCelek, ImporterClassesAreRegisteredButNotTheUnit) {
  // A registry of its own, so the result does not depend on what other code has registered
  // elsewhere.
  framework::TRovezClasses reg;
  RegisterForestUnitClasses(reg);
  EXPECT_EQ(reg.GetClass("TLesniCelek"), nullptr);
  TLesniCelek celek(FSession);
  EXPECT_EQ(celek.GetName(), "TLesniCelek");
  EXPECT_EQ(celek.VcetneBarev, TVcetneBarev::BezBarvy1);
  // The same text comes back as long as the unit has no module to name a source;
  // SourceNamesWithoutAModule relies on it too.
  EXPECT_EQ(celek.GetPropertyStringByName("ZdrojNazev"), "Pěkná blbost");
  // The class name is streamed into the failure text, since the loop would otherwise not tell
  // which registration is absent.
  for (const char* n : {"TImportStandardPP_FST", "TVyberMajiteleOr", "TPresunMajiteleZBezlesiDoPorostu",
                        "TPrenasecZeStandarduData", "TPrenasecZeStandarduCiselnik"})
    EXPECT_NE(reg.GetClass(n), nullptr) << n;
}

// A text shown while no field is bound is dropped and not kept for later: of the two texts sent,
// the list holds just the second.
TEST_F(LesniCelek, StatusTextsReachTheStatusFieldOnlyWhenOneIsBound) {
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  u.ZobrazStav("bez pole");   // a new unit has no status field
  u.infoEdit = TInfoEdit::StavovyText;
  u.ZobrazStav("Načítám oddělení 7");
  EXPECT_EQ(ui.Statuses(), std::vector<std::string>{"Načítám oddělení 7"});
}

// --- the VUZ 98 module

TEST_F(LesniCelek, HandingOverAModuleFreesTheHeldOneButNotItself) {
  // Both modules below open this one store, so they differ by their database names and not by
  // their data.
  Sada();
  auto* a = new TOvr98(FSession, TRezimOtevreni::Cteni);
  auto* b = new TOvr98(FSession, TRezimOtevreni::Cteni);
  // The names are copied while both modules live. Later the session is asked for a database of
  // that name, which shows whether a module was freed without touching its pointer.
  const std::string jmenoA = a->JmenoDatabazeDat(), jmenoB = b->JmenoDatabazeDat();
  TLesniCelek u(FSession);
  u.SetLOvr98(a);
  EXPECT_EQ(u.GetJakBylNacten(), "Vuz98-Paradox");
  // A plain "free the old, keep the new" would destroy the module being handed over, hence the
  // need for the identity check in the setter.
  u.SetLOvr98(a);   // the same module again: nothing is freed
  EXPECT_EQ(u.FFOvr98(), a);
  EXPECT_NE(FSession.FindDatabase(jmenoA), nullptr);
  EXPECT_EQ(&u.LOvr98(), a);
  u.SetLOvr98(b);
  // The unit owned the first module, so replacing it closes its database; the pointer a is
  // dangling from here on.
  EXPECT_EQ(FSession.FindDatabase(jmenoA), nullptr);
  EXPECT_EQ(u.FFOvr98(), b);
  u.SetLOvr98(nullptr);   // nil frees the held module
  EXPECT_EQ(FSession.FindDatabase(jmenoB), nullptr);
  EXPECT_EQ(u.FFOvr98(), nullptr);
}

// The code list holder points at tables that belong to the module. Were those pointers kept after
// the module is freed, the next reader would use freed tables.
TEST_F(LesniCelek, FreeingTheModuleEmptiesTheHolderSlotsItLent) {
  SadaSHlavickou();
  TLesniCelek u(FSession);
  u.SetLOvr98(new TOvr98(FSession, TRezimOtevreni::Cteni));
  // Loading the header is what lends the module's tables to the holder.
  u.NactiSe_DB98();
  // The reference stays valid through SetLOvr98(nullptr), because the holder belongs to the unit
  // and not to the module.
  common::tciselnik& c = *u.Ciselnik();
  // Checked with ASSERT, as the null checks below would prove nothing had the slots been empty
  // from the start.
  ASSERT_EQ(c.Tb_HS(), &u.FFOvr98()->Tb_HS);
  ASSERT_NE(c.TB_PorKtg(), nullptr);
  u.SetLOvr98(nullptr);
  EXPECT_EQ(c.Tb_HS(), nullptr);
  EXPECT_EQ(c.tb_Majetky(), nullptr);
  EXPECT_EQ(c.TB_PorKtg(), nullptr);
  EXPECT_EQ(c.tb_PLT_LT(), nullptr);
}

// With MANAGER set to ANO the two ways to the module differ: LOvr98 takes the folder from the ini
// quietly, GetFLOvr98SManagerem asks for it.
TEST_F(LesniCelek, LazyModuleNeverAsksButTheManagerVariantDoes) {
  Sada();
  {
    // Overwrites the fixture's default NE. The inner block ends the use of the ini object before a
    // module reads the settings.
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "MANAGER", "ANO");
    ini.Save();
  }
  {
    dozizi::test::TScriptedUi ui;   // any question fails the test
    TLesniCelek u(FSession);
    TOvr98& m = u.LOvr98();
    // The second call returns the module made by the first and does not open another.
    EXPECT_EQ(&u.LOvr98(), &m);
    EXPECT_EQ(m.AdresarZdroje(), FData);
    EXPECT_EQ(u.GetJakBylNacten(), "Vuz98-Paradox");
  }
  {
    dozizi::test::TScriptedUi ui;
    // The question must be scripted before the call that raises it. The answer is the folder from
    // the ini, so both variants end in the same place.
    ui.ExpectFolder("Vyhledej adresář dat taxu.", FData.string());
    // A new unit holds no module yet; one that already had its module could return it without
    // asking.
    TLesniCelek u(FSession);
    EXPECT_EQ(u.GetFLOvr98SManagerem().AdresarZdroje(), FData);
  }
}

// --- names and folders

struct TPripadIshulu {
  // The whole file name decides, with case ignored: zur.ini counts as ZUR.INI, while MYZUR.INI
  // does not although it ends the same way. An empty path is a valid case as well.
  const char* Ini;
  const char* Adresar;
  // The last folder name alone; the loop joins it to Adresar.
  const char* Ocekavany;
};

TEST_F(LesniCelek, AdresarIshuluFollowsTheExportIni) {
  // Backslash and slash paths both occur, so the file name has to be cut off correctly for either
  // separator.
  const TPripadIshulu pripady[] = {
      {"C:\\LHP\\ZUR.INI", "D:\\A", "ISHULLCR"}, {"C:\\LHP\\vuz.ini", "D:\\A", "ISHUL"},
      {"c:\\lhp\\zur.ini", "D:\\A", "ISHULLCR"}, {"C:\\LHP\\MYZUR.INI", "D:\\A", "ISHUL"},
      {"", "D:\\A", "ISHUL"},                     {"/data/lhp/ZUR.INI", "/data/a", "ISHULLCR"},
  };
  // One unit serves all rows, so the folder must follow the setters at each read; a value kept
  // from the first row would fail on the second.
  TLesniCelek u(FSession);
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.Ini);
    u.SetAdrStandardIniFile(p.Ini);
    u.SetAdresarStandardu(p.Adresar);
    // The expected path is put together at run time with NativePath, so the comparison does not
    // depend on how the platform writes separators.
    EXPECT_EQ(u.GetAdresarIshulu(), (sys::NativePath(p.Adresar) / p.Ocekavany).string());
    EXPECT_EQ(u.GetPropertyStringByName("AdresarIshulu"), u.GetAdresarIshulu());
  }
}

TEST_F(LesniCelek, SourceNamesWithoutAModule) {
  TLesniCelek u(FSession);
  // Even a name that stands for a real store kind, such as Vuz98-Paradox, gives no source while no
  // module is held.
  for (const char* jak : {"", "Vuz98-Paradox", "Vuz97-Paradox", "LHP160"}) {
    SCOPED_TRACE(jak);
    u.SetJakBylNacten(jak);
    EXPECT_EQ(u.GetZdrojNazev(), "Pěkná blbost");
    EXPECT_EQ(u.GetZUDNazev(), "");
  }
  EXPECT_EQ(u.FFOvr98(), nullptr);   // naming the source never creates a module
}

TEST_F(LesniCelek, StareOddeleniReadsTheRememberedCompartment) {
  TLesniCelek u(FSession);
  EXPECT_EQ(u.GetstareOddeleni(), -1);   // no header yet
  // Asking must not make the header as a side effect, so the unit is still empty after the
  // question.
  EXPECT_EQ(u.GetCount(), 0);
  // The compartment is remembered as text. "12" gives 12; text that is no number and empty text
  // give -1, the same answer as a unit without a header.
  for (const auto& [text, cislo] : std::vector<std::pair<std::string, int>>{{"12", 12}, {"abc", -1}, {"", -1}}) {
    SCOPED_TRACE(text);
    u.GetLHC()->GetOddeleniMN()->SetJmenoStarehoPrvku(text);
    EXPECT_EQ(u.GetstareOddeleni(), cislo);
  }
}

// --- loading the header

TEST_F(LesniCelek, NactiSeDB98NamesTheFolderAndReadsTheHeader) {
  SadaSHlavickou();
  // An ofstream does not create folders; without this the ini would silently not be written.
  fs::create_directories(FZud);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the load.
  std::ofstream(FZud / "zud.ini") << "[ObecneParametry]\nVerzeProRIROV=ano\nZpusobVyplneniPovinnehoMZD=dleBrondy\n";
  TLesniCelek u(FSession);
  // The kind selects which store nactiSE reads. No module is handed over, so the one found
  // afterwards was made by the load itself.
  u.SetTypDatLHP(TTypDatLHP::vuz98);
  // No question or message is scripted, so the load is expected to run without asking anything.
  dozizi::test::TScriptedUi ui;
  u.nactiSE();
  ASSERT_NE(u.FFOvr98(), nullptr);
  EXPECT_EQ(u.GetJakBylNacten(), "Vuz98-Paradox");
  EXPECT_EQ(u.GetZdrojNazev(), FData.string());
  EXPECT_EQ(u.GetAdresarStandardu(), FData.string());
  EXPECT_EQ(u.GetZUDNazev(), FZud.string());
  model::TLHC& lhc = *u.GetLHC();
  EXPECT_EQ(lhc.GetLHC_KOD(), 4711);
  EXPECT_EQ(lhc.GetLHC_NAZ(), "Horní Lhota");
  // "ano" in the ini becomes the property text "True"; VerzeProPark1 is not in the ini and reads
  // "False".
  EXPECT_EQ(lhc.GetPropertyStringByName("VerzeProRirov"), "True");
  EXPECT_EQ(lhc.GetPropertyStringByName("VerzeProPark1"), "False");
  // The ini value is matched by its text, here dleBrondy, to the enumeration value of the same
  // name.
  EXPECT_EQ(lhc.ZpusobVyplneniPovinnehoMZD, model::TZpusobVyplneniPovinnehoMZD::dleBrondy);
  EXPECT_EQ(u.Ciselnik()->Tb_HS(), &u.FFOvr98()->Tb_HS);
}

TEST_F(LesniCelek, UlozSeWritesTheHeaderBackIntoAVuz98Store) {
  SadaSHlavickou();
  dozizi::test::TScriptedUi ui;
  {
    TLesniCelek u(FSession);
    // Opened for writing, as the header goes back into the same module. The unit frees it; the
    // local pointer serves just the Commit.
    auto* modul = new TOvr98(FSession, TRezimOtevreni::Zapis);
    u.SetLOvr98(modul);
    u.SetTypDatLHP(TTypDatLHP::vuz98);
    u.nactiSE();
    u.GetLHC()->SetPropertyStringByName("LHC_NAZ", "Dolní Lhota");
    u.ulozSe();
    // Must come before the block ends, because the unit then frees the module and the pointer is
    // no longer valid.
    modul->Commit();
  }
  // A new read-only module and a separate header object make sure the name is read from the store
  // and not from what the unit had in memory.
  TOvr98 m(FSession, TRezimOtevreni::Cteni);
  model::TLHC lhc;
  // The loader is given no row number, so the table is placed on its row first.
  m.TB_LHC.First();
  stores::vuz::NactiLHCzDB98(lhc, m);
  EXPECT_EQ(lhc.GetLHC_NAZ(), "Dolní Lhota");
  // The code was not edited, so its old value shows that writing back one changed property leaves
  // the others as loaded.
  EXPECT_EQ(lhc.GetLHC_KOD(), 4711);
}

// For these kinds both load and save leave the unit untouched: no module, no source name and not
// even a header element.
TEST_F(LesniCelek, NactiSeOnOtherKindsDoesNothing) {
  for (TTypDatLHP druh : {TTypDatLHP::OraIDC, TTypDatLHP::OraZUR, TTypDatLHP::NeniLHP, TTypDatLHP::vuz99}) {
    SCOPED_TRACE(static_cast<int>(druh));
    dozizi::test::TScriptedUi ui;
    // A fresh unit for every kind keeps anything made for one kind from hiding in the count of the
    // next.
    TLesniCelek u(FSession);
    u.SetTypDatLHP(druh);
    u.nactiSE();
    u.ulozSe();
    EXPECT_EQ(u.FFOvr98(), nullptr);
    EXPECT_EQ(u.GetJakBylNacten(), "");
    EXPECT_EQ(u.GetCount(), 0);
  }
}

TEST_F(LesniCelek, NactiSeLHP160ClearsTheCustomerVariants) {
  TLesniCelek u(FSession);
  // The variant is switched on first; otherwise "False" after the load could be just the initial
  // value.
  u.GetLHC()->SetPropertyStringByName("VerzeProCesSvyc", "True");
  u.SetTypDatLHP(TTypDatLHP::LHP160);
  u.nactiSE();
  EXPECT_EQ(u.GetJakBylNacten(), "LHP160");
  EXPECT_EQ(u.GetLHC()->GetPropertyStringByName("VerzeProCesSvyc"), "False");
}

// --- write-back through the compartment routines of the store

struct TZaznam {
  // Calls counted per fake: delete before a save, save, delete by object.
  int Smaz = 0, Uloz = 0, SmazDleObjektu = 0;
  // What the fakes answer. OdpovedSmaz serves both delete fakes.
  bool OdpovedSmaz = true, OdpovedUloz = true;
  // Kept for comparing addresses after the call; the record owns neither the compartment nor the
  // module.
  model::TOddeleni* Oddeleni = nullptr;
  TOvr98* Modul = nullptr;
  // Starts as BezBarvy1, so finding VcetneBarvy1 later proves that the unit passed its own setting
  // on.
  TVcetneBarev Barvy = TVcetneBarev::BezBarvy1;
};
// At namespace scope because the fakes are lambdas that capture nothing and still need a place to
// write to.
TZaznam g_zaznam;

// Fake routines of the store, and the real ones put back afterwards.
class NahradniRutiny {
 public:
  // The routine table is shared by the whole process, so a copy is taken before any entry is
  // replaced.
  NahradniRutiny() : FPuvodni(RutinyOddeleniDB98()) {
    // Clears the record left by a previous case. Answers must therefore be set after this object
    // is made, or they would be lost here.
    g_zaznam = {};
    RutinyOddeleniDB98().SmazPresunDoSmazOddeleni = [](model::TOddeleni& o, TOvr98& m) {
      ++g_zaznam.Smaz;
      g_zaznam.Oddeleni = &o;
      g_zaznam.Modul = &m;
      return g_zaznam.OdpovedSmaz;
    };
    RutinyOddeleniDB98().UlozZnovuOddeleni_DB98 = [](model::TOddeleni& o, TOvr98& m, TVcetneBarev b) {
      ++g_zaznam.Uloz;
      // Also guards the order: the pointer is filled by the delete fake, so a save without a
      // delete before it compares against null and fails.
      EXPECT_EQ(&o, g_zaznam.Oddeleni);
      EXPECT_EQ(&m, g_zaznam.Modul);
      g_zaznam.Barvy = b;
      return g_zaznam.OdpovedUloz;
    };
    RutinyOddeleniDB98().SmazOddeleniDleObjektu = [](model::TOddeleni& o, TOvr98& m) {
      ++g_zaznam.SmazDleObjektu;
      g_zaznam.Oddeleni = &o;
      g_zaznam.Modul = &m;
      return g_zaznam.OdpovedSmaz;
    };
  }
  // Being a destructor, it puts the real routines back even when an ASSERT ends the test early.
  ~NahradniRutiny() { RutinyOddeleniDB98() = FPuvodni; }

 private:
  // A copy and not a reference, since the table itself is overwritten.
  TRutinyOddeleniDB98 FPuvodni;
};

TEST_F(LesniCelek, UlozZnovuOddeleniWritesOnlyAfterTheDeletedRowsAreGone) {
  Sada();
  struct TPripad {
    TTypDatLHP Druh;
    bool SmazUspeje, UlozUspeje;
    int Smaz, Uloz;
    bool Vysledek;
  };
  // The columns are kind, the two answers, the expected calls and the result. In the third row the
  // delete fails, so no save follows and the result is false; in the last two the kind alone stops
  // both calls.
  const TPripad pripady[] = {
      {TTypDatLHP::vuz98, true, true, 1, 1, true},
      {TTypDatLHP::vuz98, true, false, 1, 1, false},
      {TTypDatLHP::vuz98, false, true, 1, 0, false},
      {TTypDatLHP::IsHul98, true, true, 0, 0, false},
      {TTypDatLHP::vuz99, true, true, 0, 0, false},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(std::to_string(static_cast<int>(p.Druh)) + " " + std::to_string(p.SmazUspeje));
    // Made anew for each row, so the counters start from 0 and the answers set next are not wiped.
    NahradniRutiny rutiny;
    g_zaznam.OdpovedSmaz = p.SmazUspeje;
    g_zaznam.OdpovedUloz = p.UlozUspeje;
    TLesniCelek u(FSession);
    auto* modul = new TOvr98(FSession, TRezimOtevreni::Cteni);
    u.SetLOvr98(modul);
    u.SetTypDatLHP(p.Druh);
    u.VcetneBarev = TVcetneBarev::VcetneBarvy1;
    model::TOddeleni* odd = u.GetLHC()->OddeleniVzdy();
    EXPECT_EQ(u.UlozZnovuOddeleni(*odd), p.Vysledek);
    EXPECT_EQ(g_zaznam.Smaz, p.Smaz);
    EXPECT_EQ(g_zaznam.Uloz, p.Uloz);
    // Without a delete call the recorded pointers are null, so there is nothing to compare.
    if (p.Smaz) {
      EXPECT_EQ(g_zaznam.Oddeleni, odd);
      EXPECT_EQ(g_zaznam.Modul, modul);
    }
    if (p.Uloz) {
      EXPECT_EQ(g_zaznam.Barvy, TVcetneBarev::VcetneBarvy1);
    }
  }
}

// The store's answer is passed through unchanged, which is why it runs with both true and false.
TEST_F(LesniCelek, SmazOddDleObjektuAnswersTheStore) {
  Sada();
  for (bool odpoved : {true, false}) {
    NahradniRutiny rutiny;
    g_zaznam.OdpovedSmaz = odpoved;
    TLesniCelek u(FSession);
    u.SetLOvr98(new TOvr98(FSession, TRezimOtevreni::Cteni));
    model::TOddeleni* odd = u.GetLHC()->OddeleniVzdy();
    EXPECT_FALSE(u.SmazODD_dleObjektu(*odd));   // kind not vuz98: the store is not asked
    EXPECT_EQ(g_zaznam.SmazDleObjektu, 0);
    u.SetTypDatLHP(TTypDatLHP::vuz98);
    EXPECT_EQ(u.SmazODD_dleObjektu(*odd), odpoved);
    // One call in total: the refused attempt above did not reach the store, the second did.
    EXPECT_EQ(g_zaznam.SmazDleObjektu, 1);
  }
}

// A unit of kind vuz97 loads its header from its VUZ 97 module, writes it back, and saves and deletes
// compartments in that store; the holder's slots lent by the module are emptied before it is freed.
TEST_F(LesniCelek, AVuz97UnitServesItsVuz97Store) {
  fs::create_directories(FData);
  stores::vuz::ZalozPrazdnouSadu97(FSession, FData, FZud);
  stores::vuz::NastaveniOvr() = {};
  dozizi::test::TScriptedUi ui;
  TLesniCelek u(FSession);
  u.SetTypDatLHP(TTypDatLHP::vuz97);
  // Asking for the VUZ 97 module creates it and also sets the source name, before any header is
  // loaded.
  stores::vuz::TOvr& m = u.LOvr();
  EXPECT_EQ(u.GetJakBylNacten(), kNactenVuz97);
  EXPECT_EQ(u.GetZdrojNazev(), FData.string());
  EXPECT_EQ(u.GetZUDNazev(), FZud.string());
  // The new store gets its header row through the unit's own module, so nactiSE finds it there.
  m.TB_LHC.Insert();
  m.TB_LHC.FieldByName("ID").SetAsInteger(1);
  m.TB_LHC.FieldByName("LHC_KOD").SetAsInteger(4321);
  m.TB_LHC.FieldByName("Puv_Dat").SetAsString("0");
  m.TB_LHC.Post();
  u.nactiSE();
  EXPECT_EQ(u.GetLHC()->GetLHC_KOD(), 4321);
  // Stored as "0" in Puv_Dat above, read back as the text "VUZ 97": the loader translates the
  // code.
  EXPECT_EQ(framework::GetPropTextByName(u.GetLHC(), "PUVOD_DAT"), "VUZ 97");
  EXPECT_EQ(u.Ciselnik()->Tb_HS(), &m.Tb_HS);
  framework::SetPropTextByName(u.GetLHC(), "LHC_NAZ", "Horní les");
  u.ulozSe();
  // Read through the same open table, so this shows that ulozSe wrote the row, not that another
  // reader would see it.
  EXPECT_EQ(m.TB_LHC.FieldByName("LHC_NAZ").AsString(), "Horní les");

  model::TOddeleni* odd = u.GetLHC()->OddeleniVzdy();
  odd->SetODD(12);
  EXPECT_TRUE(u.UlozZnovuOddeleni(*odd));
  EXPECT_TRUE(u.UlozZnovuOddeleni(*odd));   // replaces its rows, adds none
  EXPECT_EQ(m.TB_ODD.RecordCount(), 1);
  // The first delete finds the row and answers true. The second finds none and answers false, so
  // the result tells whether anything was deleted.
  EXPECT_TRUE(u.SmazODD_dleObjektu(*odd));
  EXPECT_FALSE(u.SmazODD_dleObjektu(*odd));
  EXPECT_EQ(m.TB_ODD.RecordCount(), 0);
  // Frees the module while the holder lives on; m is dangling after this.
  u.SetLOvr(nullptr);
  EXPECT_EQ(u.Ciselnik()->Tb_HS(), nullptr);
}

TEST_F(LesniCelek, WriteBackWithoutStoreRoutinesWritesNothing) {
  TRutinyOddeleniDB98 puvodni = RutinyOddeleniDB98();
  // Emptied entries stand for a program in which no store routines were set. The kind is vuz98, so
  // the missing routines are what makes both calls answer false.
  RutinyOddeleniDB98() = {};
  TLesniCelek u(FSession);
  u.SetTypDatLHP(TTypDatLHP::vuz98);
  model::TOddeleni* odd = u.GetLHC()->OddeleniVzdy();
  EXPECT_FALSE(u.UlozZnovuOddeleni(*odd));
  EXPECT_FALSE(u.SmazODD_dleObjektu(*odd));
  // No module was created either, so the store is not opened when there is nothing to call.
  EXPECT_EQ(u.FFOvr98(), nullptr);
  // Restored by hand, which is enough here because EXPECT failures do not leave the test.
  RutinyOddeleniDB98() = puvodni;
}

// Runs with the routines the program has set and not with the fakes, so the whole way is covered:
// load, edit, delete of the old rows, save, read back.
TEST_F(LesniCelek, UlozZnovuOddeleniOnAVuz98UnitSavesAnEditedCompartmentThatReadsBackAsEdited) {
  Sada();
  // One value for write, load, save and read back, so that all four steps handle the same set of
  // data.
  const auto barvy = TVcetneBarev::VcetneBarvy1;
  {
    // A generated compartment written into the store.
    test::TGenerovanyZdroj les = test::GenerovanyLes("les", {.Stands = 3, .StandsPerCompartment = 3});
    model::TLHC lhc;
    les.NaZacatekOddeleni();
    ASSERT_TRUE(les.NactiDalsiOddeleni(lhc));
    TOvr98 zapis(FSession, TRezimOtevreni::Zapis);
    stores::vuz::UlozOddeleni_DB98(*lhc.GetOddeleni(), zapis, barvy);
    zapis.Commit();
  }
  // Declared outside the block, since it is all that remains of the edited compartment when the
  // store is read again.
  std::string cislo;
  {
    TLesniCelek u(FSession);
    auto* modul = new TOvr98(FSession, TRezimOtevreni::Zapis);
    u.SetLOvr98(modul);
    u.SetTypDatLHP(TTypDatLHP::vuz98);
    u.VcetneBarev = barvy;
    modul->TB_ODD.First();
    // The loaded compartment belongs to the test and not to the unit. It is declared after the
    // unit, so it is freed before the unit and its module.
    std::unique_ptr<model::TOddeleni> odd(stores::vuz::NactiOddeleni_DB98(*modul, barvy));
    ASSERT_NE(odd, nullptr);
    cislo = std::to_string(odd->GetODD());
    model::TPorost* por = odd->GetIDilec(0)->GetIPorost(0);
    // Edits by name, as a pass makes them; the pass marks what it edited.
    por->SetPropertyStringByName("MAJ_KOD", "4711");
    por->SetBylEditovan(true);
    model::TPorostniSkupina* skupina = por->GetIPorostniSkupina(0);
    skupina->SetPropertyStringByName("PRIB_VZD", "37");
    skupina->SetBylEditovan(true);
    // The unit deletes the compartment's stored rows first and writes the edited object in their
    // place.
    EXPECT_TRUE(u.UlozZnovuOddeleni(*odd));
    modul->Commit();
  }
  TOvr98 cteni(FSession, TRezimOtevreni::Cteni);
  // Found by its number through a new module, so the values below come from the committed tables.
  std::unique_ptr<model::TOddeleni> zpet(stores::vuz::NactiOddeleniDB98DleCisla(cislo, cteni, barvy));
  ASSERT_NE(zpet, nullptr);
  model::TPorost* por = zpet->GetIDilec(0)->GetIPorost(0);
  EXPECT_EQ(por->GetPropertyStringByName("MAJ_KOD"), "4711");
  EXPECT_EQ(por->GetIPorostniSkupina(0)->GetPropertyStringByName("PRIB_VZD"), "37");
}

// --- code lists for the cadastres

TEST_F(LesniCelek, CadastreCodeListsFillOnlyEmptySetsFromTheExchangeFolder) {
  const fs::path ishul = FProgram / "ishul";
  dozizi::test::WriteExchangeFolder(ishul, {.Stands = 5, .Edition = 1998});
  // The lookup ignores case because the name on disk may be written differently. Taking the file
  // away leaves the second organisation set without a source.
  fs::remove(sys::FindNoCase(ishul / "Cis_053.FST"));
  TLesniCelek u(FSession);
  u.SetTypDatLHP(TTypDatLHP::IsHul99a);
  u.SetAdresarStandardu(ishul.string());
  model::TCiselRovez& c = *u.CiselRovez();
  c.GetOrgUr1MN()->SetNovyPrvek("drive");   // a set filled before stays as it is
  u.NactiCiselRovezKvuliKatastru(false);
  EXPECT_EQ(c.GetcisHsMN()->GetPocetPrvku(), 5);
  // Still the one entry put in by hand: a set that is not empty is skipped, even though the folder
  // has data for it.
  ASSERT_EQ(c.GetOrgUr1MN()->GetPocetPrvku(), 1);
  EXPECT_EQ(c.GetOrgUr1MN()->GetJmenoAktualnihoPrvku(), "drive");
  EXPECT_EQ(c.GetOrgUr2MN()->GetPocetPrvku(), 0);   // its file is missing
  EXPECT_EQ(c.GetOLHMN()->GetPocetPrvku(), 1);
  EXPECT_EQ(c.GetKatastryMN()->GetPocetPrvku(), 3);
  // A second call adds nothing: every set with a file is filled now.
  u.NactiCiselRovezKvuliKatastru(false);
  EXPECT_EQ(c.GetcisHsMN()->GetPocetPrvku(), 5);
  EXPECT_EQ(c.GetKatastryMN()->GetPocetPrvku(), 3);
}

TEST_F(LesniCelek, CadastreCodeListsOnOtherKindsDoNothing) {
  const fs::path ishul = FProgram / "ishul";
  // The folder is complete, so the empty sets below are due to the kind and not to missing files.
  dozizi::test::WriteExchangeFolder(ishul, {.Stands = 5, .Edition = 1998});
  for (TTypDatLHP druh : {TTypDatLHP::OraIDC, TTypDatLHP::LHP160, TTypDatLHP::NeniLHP, TTypDatLHP::vuz97}) {
    SCOPED_TRACE(static_cast<int>(druh));
    TLesniCelek u(FSession);
    u.SetTypDatLHP(druh);
    u.SetAdresarStandardu(ishul.string());
    u.NactiCiselRovezKvuliKatastru(false);
    EXPECT_EQ(u.CiselRovez()->GetcisHsMN()->GetPocetPrvku(), 0);
    EXPECT_EQ(u.CiselRovez()->GetKatastryMN()->GetPocetPrvku(), 0);
  }
}

TEST_F(LesniCelek, CadastreCodeListsOfAVuz98StoreComeFromItsZudFolder) {
  Sada();
  TLesniCelek u(FSession);
  u.SetLOvr98(new TOvr98(FSession, TRezimOtevreni::Cteni));
  // For this kind the lists come from the store's ZUD folder, and no exchange folder is set.
  u.SetTypDatLHP(TTypDatLHP::vuz98);
  dozizi::test::TScriptedUi ui;   // the model files are missing: quiet without hlasitKdyzNeni
  u.NactiCiselRovezKvuliKatastru(false);
  // The ZUD folder has no model files: their sets are gone; the store's code lists then make the
  // management sets again (its TAB_HS is empty).
  EXPECT_EQ(u.CiselRovez()->GetHospSoubKLMMN(), nullptr);
  // The pointer has to be checked before its count is read, because a set can be gone altogether,
  // as the one above is.
  ASSERT_NE(u.CiselRovez()->GetcisHsMN(), nullptr);
  EXPECT_EQ(u.CiselRovez()->GetcisHsMN()->GetPocetPrvku(), 0);
}

TEST_F(LesniCelek, OracleCodeListsGoThroughTheUnitsDuzForm) {
  TLesniCelek u(FSession);
  // Set before the load, as the form takes the unit's id from the header; it turns up below as
  // VLHC_ID.
  u.GetLHC()->SetPropertyStringByName("LHC_KOD_ID", "77");
  u.NactiCiselRovezZOraclu();
  ASSERT_NE(u.FFOraZUR(), nullptr);
  // FFOraZUR returns the held form and LOraZUR would make one if needed; here both give the form
  // that the load made and handed to the code list holder.
  EXPECT_EQ(&u.LOraZUR(), u.FFOraZUR());
  EXPECT_EQ(u.CiselRovez()->GetLOraZUR(), u.FFOraZUR());
  EXPECT_EQ(u.FFOraZUR()->VLHC_ID, "77");
}

TEST_F(LesniCelek, TheIdcUnitListIsTheUnitsOwnAndFreeingItCommitsNothing) {
  {
    // This connection lives in its own block, so it is closed before the unit's list opens the
    // same file.
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (FProgram / "idc.sqlite").string()});
    d.Execute("create table LHC (LHC_KOD integer not null, LHC_KOD_ID integer not null, LHC_NAZ varchar(40), "
              "primary key (LHC_KOD, LHC_KOD_ID))");
    d.Execute("insert into LHC values (105, 1, 'Křtiny')");
  }
  sys::TIniFile ini(FProgram / kDatabaseSettingsFile);
  // The alias gives a bare file name; the database it must lead to lies in the program folder.
  ini.WriteString("Aliasy", "LHP", "SQLITE:idc.sqlite");
  ini.Save();
  test::TScriptedUi ui;
  {
    TLesniCelek u(FSession);
    // The plain getter does not make the list; LU_DTB_LES does on its first call.
    EXPECT_EQ(u.FLU_DTB_LES(), nullptr);
    stores::sql::TSeznamLHC& seznam = u.LU_DTB_LES();
    EXPECT_EQ(&u.LU_DTB_LES(), &seznam);
    ASSERT_TRUE(seznam.OtevriLHC());
    EXPECT_EQ(seznam.LHC_KOD(), 105);
    // Deletes the single row inside the list's open transaction and leaves it uncommitted.
    seznam.LHP_DATABASE()->Execute("delete from LHC");
    // A fresh list after freeing: the first one's open transaction went with it.
    u.UvolniLU_DTB_LES();
    EXPECT_EQ(u.FLU_DTB_LES(), nullptr);
    ASSERT_TRUE(u.LU_DTB_LES().OtevriLHC());
    // The row is back, so freeing the first list rolled its delete back. A commit would give 0
    // here.
    EXPECT_EQ(u.LU_DTB_LES().Pocet(), 1u);
    u.LU_DTB_LES().LHP_DATABASE()->Execute("delete from LHC");
  }   // the unit frees its list with the transaction open
  // Counted through an independent connection: the second delete was dropped together with the
  // unit.
  db::TSqlDatabase d;
  d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (FProgram / "idc.sqlite").string()});
  EXPECT_EQ(d.Query("select count(*) as N from LHC").AsInteger(0, "N"), 1);
  EXPECT_TRUE(ui.Messages().empty());
}

// --- the return-table connection

// A unit read from a VUZ 98 store, so that it has a ZUD folder; zud.ini there holds `zud`.
std::unique_ptr<TLesniCelek> CelekSeZudIni(db::TSession& session, const fs::path& zudSlozka, const std::string& zud) {
  // Needs a store with a header row, so callers run SadaSHlavickou first. The folder comes before
  // the ini, and the ini before the load.
  fs::create_directories(zudSlozka);
  // Binary mode keeps the \r\n line ends as given on any platform.
  std::ofstream(zudSlozka / "zud.ini", std::ios::binary) << zud;
  auto u = std::make_unique<TLesniCelek>(session);
  u->SetTypDatLHP(TTypDatLHP::vuz98);
  u->nactiSE();
  return u;
}

void ZapisTabulkuNavratu(db::TSession& session, const fs::path& slozka) {
  // One row with two columns. VLAST is the column the first mapping uses as index, VSECI the one
  // it maps to an owner field.
  test::WriteTable(session, slozka / "navrat.DBF",
                   {{"VLAST", db::TFieldType::Alpha, 10}, {"VSECI", db::TFieldType::Alpha, 40}}, 0,
                   {{std::string("12"), std::string("Novák")}});
}

TEST_F(LesniCelek, ReturnTableConnectionAsksAgainUntilTheTableOpensAndReadsTheMappings) {
  SadaSHlavickou();
  dozizi::test::TScriptedUi ui;
  // Two sections with numbered lines. "index:" names the index column, and the other lines pair a
  // source column with a target field.
  std::unique_ptr<TLesniCelek> u = CelekSeZudIni(
      FSession, FZud,
      "[Pripojeni_Navratu]\r\n1=index:=VLAST\r\n2=VSECI=MAJ_NAZ_C\r\n[Pripojeni_CiselnikuMajitele]\r\n1=KOD=MAJ_KOD_C\r\n");
  // Exists but holds no table, so the first answer leads to the error message and to a second
  // question.
  const fs::path prazdna = FProgram / "prazdna";
  const fs::path navraty = FProgram / "navraty";
  fs::create_directories(prazdna);
  ZapisTabulkuNavratu(FSession, navraty);
  // The script is checked in order: folder without a table, message, folder with the table. A
  // connection that gave up after the first failure would leave the last answer unused.
  ui.ExpectFile("Vyhledej databázi návraty", prazdna.string())
      .ExpectMessage("Nelze otevřít tabulku ")
      .ExpectFile("Vyhledej databázi návraty", navraty.string());
  u->VytvorPristupKMajiteli("nic", "nic");
  EXPECT_TRUE(ui.AllAnswered());
  TPripojeniMajitele* p = u->PripojeniMajitele();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->Navraty, nullptr);
  EXPECT_EQ(fs::path(p->Navraty->TableName()).filename().string(), "navrat.DBF");
  EXPECT_EQ(p->Navraty->IndexFieldNames(), "VLAST");
  ASSERT_NE(p->PredpisPripojeniKolonekNavratu, nullptr);
  // From 2=VSECI=MAJ_NAZ_C the column name becomes the key and the owner field the value, the line
  // number being left out.
  EXPECT_EQ(p->PredpisPripojeniKolonekNavratu->GetStringListElement()->GetStringByName("VSECI"), "MAJ_NAZ_C");
  ASSERT_NE(p->PredpisPripojeniKolonekCiselnikuMajitele, nullptr);
  ASSERT_NE(p->PredpisPripojeniKolonekCiselnikuMajitele->GetStringListElement(), nullptr);
  EXPECT_EQ(p->PredpisPripojeniKolonekCiselnikuMajitele->GetStringListElement()->GetStringByName("KOD"), "MAJ_KOD_C");
}

TEST_F(LesniCelek, ReturnTableConnectionIsDroppedWhenCancelledOrTheIndexIsRefused) {
  SadaSHlavickou();
  dozizi::test::TScriptedUi ui;
  std::unique_ptr<TLesniCelek> u =
      CelekSeZudIni(FSession, FZud, "[Pripojeni_Navratu]\r\n1=index:=NENI\r\n[Pripojeni_CiselnikuMajitele]\r\n1=KOD=X\r\n");
  const fs::path navraty = FProgram / "navraty";
  ZapisTabulkuNavratu(FSession, navraty);
  // A column the table lacks: the index is refused and no connection stays.
  ui.ExpectFile("Vyhledej databázi návraty", navraty.string()).ExpectMessage("NENI");
  u->VytvorPristupKMajiteli("", "");
  EXPECT_TRUE(ui.AllAnswered());
  // A refused index is final: unlike a table that does not open, it brings no second question.
  EXPECT_EQ(u->PripojeniMajitele(), nullptr);
  // A cancelled question leaves none either.
  ui.ExpectFile("Vyhledej databázi návraty", std::nullopt);
  // nullopt stands for a cancelled dialog. It ends the loop of questions, which would otherwise go
  // on until a table opens.
  u->VytvorPristupKMajiteli("", "");
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(u->PripojeniMajitele(), nullptr);
}

}  // namespace
}  // namespace dozizi::forestunit
