// Several programs at once on the stores of one parent folder, as planners share them over a network:
// write sessions and readers on one store, imports and exports on two others that share the ZUD folder
// with it, and programs killed at random moments in the middle of their work. Whatever the mix, every
// table keeps its rows and IDs, a compartment is read from one commit, an export never finds the owners
// empty, and once the programs have ended and one more has worked in each store nothing is left behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/zaznamuzivatele.h"
#include "common/textychyb.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/exchange_export_testutil.h"
#include "forestunit/lesnicelek.h"
#include "framework/propaccess.h"
#include "model/levels/urovne.h"
#include "passes/importstandardu.h"
#include "platform/db/fileswap.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/db/tablelock.h"
#include "platform/sys/inifile.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/programfolder.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
namespace ex = forestunit::exchange;
using Clock = std::chrono::steady_clock;

// A user who says yes to emptying a store, replaces compartments, waits for whatever another program
// holds and cancels every other question; what the program tells it goes to a file of its own.
class TTrpelivyUzivatel final : public TZapisujiciUzivatel {
 public:
  using TZapisujiciUzivatel::TZapisujiciUzivatel;

  bool AskYesNo(const std::string& q, const std::string&) override {
    Zapis("otazka", q);
    return true;
  }
  ui::TAnswer AskYesNoAll(const std::string& q, const std::string&, bool) override {
    Zapis("otazka", q);
    return ui::TAnswer::Yes;
  }
  void Log(const std::string& line) override { Zapis("log", line); }
  std::optional<std::string> AskChoice(const std::string& text, const std::vector<ui::TChoiceButton>& buttons,
                                       const std::string&) override {
    Zapis("volba", text);
    for (const char* jmeno : {"Cekat", "ButNahradit"})
      for (const auto& b : buttons)
        if (b.Name == jmeno) return b.Name;
    return std::nullopt;
  }
  std::string ChooseSource(const ui::TSourceQuestion& q) override {
    Zapis("zdroj", q.Caption);
    return ui::kNicSeNevybralo;
  }
};

// What a program of the mix did, one line a result, read by the test afterwards.
void Vysledek(const fs::path& soubor, const std::string& radek) { std::ofstream(soubor, std::ios::app) << radek << "\n"; }

std::vector<std::string> Vysledky(const fs::path& soubor) {
  std::vector<std::string> out;
  std::ifstream f(soubor);
  for (std::string r; std::getline(f, r);) out.push_back(r);
  return out;
}

long Pocet(const std::vector<std::string>& radky, const std::string& co) {
  return std::count(radky.begin(), radky.end(), co);
}

// The rows of a table file as pxlib reads them.
std::vector<db::TRecord> RadkyPxlib(const fs::path& soubor) {
  return test::paradox::ReadWithPxlib(sys::FindNoCase(soubor), sys::TCodePage::Cp1250, false).Records;
}

// A whole number or a text of a row read by pxlib, as text; empty for NULL.
std::string Text(const db::TValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

int SloupecPxlib(const fs::path& soubor, const std::string& jmeno) {
  const auto px = test::paradox::ReadWithPxlib(sys::FindNoCase(soubor), sys::TCodePage::Cp1250, false);
  for (std::size_t i = 0; i < px.Fields.size(); ++i)
    if (sys::SameTextAscii(px.Fields[i].Name, jmeno)) return static_cast<int>(i);
  return -1;
}

// Every column `sloupec` of a table's rows set to `hodnota` (in a write session of the module): the
// table's link to its master table is let go of for it, so that every row is seen.
void Nastav(db::TTable& t, const char* sloupec, const std::function<int(int)>& hodnota) {
  t.SetMasterSource(nullptr, {});
  for (t.First(); !t.Eof(); t.Next()) {
    t.Edit();
    db::TField& f = t.FieldByName(sloupec);
    f.SetAsInteger(hodnota(f.IsNull() ? 0 : f.AsInteger()));
    t.Post();
  }
}

// The stores: A with write sessions and readers, B and C with imports and exports; all three beside
// one ZUD folder, as the stores of one parent folder are.
class Soubeh : public ::testing::Test {
 protected:
  void SetUp() override {
    stores::vuz::NastaveniOvr98() = {};
    ui::ClearStopRequest();
    fs::create_directories(FZud);
    test::WriteDecisionTypes(FSession, FProgram.Path());
    test::WriteExchangeFolder(FVstup, {.Stands = 18, .Edition = 1998, .StandsPerCompartment = 3});
    test::WriteProgramCodeListsAndCadastres(FSession, FProgram.Path(), FVstup, ex::VydaniStandardu98());
    test::WriteExportItemLists(FVstup, FProgram / "vuz.ini", FZud / "ZUD.INI");
    for (const char* s : {"A", "B", "C"}) {
      fs::create_directories(FLes / s);
      stores::vuz::ZalozPrazdnouSadu98(FSession, FLes / s, FZud);
      ASSERT_TRUE(Importuj(FSession, FLes / s, FVstup)) << s;
    }
    // Store A: every species height and every stand group's increment 10, so that a compartment read
    // from one commit has them all equal.
    {
      TTrpelivyUzivatel u(FProgram / "nastaveni.txt");
      stores::vuz::TOvr98 m(FSession, stores::TRezimOtevreni::Zapis, (FLes / "A").string());
      Nastav(m.TB_DR, "VYSKA", [](int) { return 10; });
      Nastav(m.TB_SK, "PRIB_VZD", [](int) { return 10; });
      m.Commit();
    }
  }
  void TearDown() override {
    stores::vuz::NastaveniOvr98() = {};
    db::SetLockWaitLimit(std::chrono::seconds(20));
  }

  // An import of the folder into the store (emptied first); true when it went through.
  static bool Importuj(db::TSession& session, const fs::path& data, const fs::path& vstup) {
    forestunit::TLesniCelek celek(session);
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::vuz::TZdrojVUZ98 cil(celek.Session(), stores::TRezimOtevreni::Zapis, stores::vuz::TVcetneBarev::VcetneBarvy1,
                                 data.string());
    const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, celek, cil, vstup.string());
    cil.Close();
    return v.Uspech;
  }

  // One commit on store A: every height and increment one more. True when it was committed, false when
  // refused because another program committed first.
  static bool Prepis(db::TSession& session, const fs::path& data) {
    stores::vuz::TOvr98 m(session, stores::TRezimOtevreni::Zapis, data.string());
    Nastav(m.TB_DR, "VYSKA", [](int v) { return v + 1; });
    Nastav(m.TB_SK, "PRIB_VZD", [](int v) { return v + 1; });
    try {
      m.Commit();
      return true;
    } catch (const stores::EChybaZdroje&) {
      m.Rollback();
      return false;
    }
  }

  // Reads every compartment of store A: "ok", or what was found mixed.
  static std::string Precti(db::TSession& session, const fs::path& data, int oddeleni) {
    stores::vuz::TZdrojVUZ98 z(session, stores::TRezimOtevreni::Cteni, stores::vuz::TVcetneBarev::VcetneBarvy1,
                               data.string());
    model::TLHC lhc;
    z.NaZacatekOddeleni();
    int precteno = 0;
    while (z.NactiDalsiOddeleni(lhc)) {
      ++precteno;
      model::TOddeleni* o = lhc.GetOddeleni();
      std::set<std::string> hodnoty;
      for (int d = 0; d < o->GetDilecMN()->GetCount(); ++d) {
        model::TDilec* dilec = o->GetIDilec(d);
        for (int p = 0; p < dilec->GetPorostMN()->GetCount(); ++p) {
          model::TPorost* por = dilec->GetIPorost(p);
          for (int g = 0; g < por->GetPorostniSkupinaMN()->GetCount(); ++g) {
            model::TPorostniSkupina* sk = por->GetIPorostniSkupina(g);
            hodnoty.insert(framework::GetPropTextByName(sk, "PRIB_VZD"));
            for (int e = 0; e < sk->GetEtazMN()->GetCount(); ++e) {
              model::TEtaz* etaz = sk->GetIEtaz(e);
              for (int r = 0; r < etaz->GetDrevinaMN()->GetCount(); ++r)
                hodnoty.insert(framework::GetPropTextByName(etaz->GetIDrevina(r), "VYSKA"));
            }
          }
        }
      }
      if (hodnoty.size() != 1) {
        std::string s = "oddělení " + std::to_string(o->GetODD()) + " smíšené:";
        for (const std::string& h : hodnoty) s += " " + h;
        return s;
      }
    }
    z.Close();
    return precteno == oddeleni ? "ok" : "přečteno oddělení " + std::to_string(precteno);
  }

  // An export of the store through the forest unit, as the board makes it, from a program folder of
  // the program's own (its suite ini names the store): the number of owner rows of MAJ.FST, −1 when
  // the export failed (`proc` says why).
  static int Exportuj(db::TSession& session, const fs::path& program, const fs::path& data,
                      std::string* proc = nullptr) {
    const fs::path predtim = sys::ProgramFolder();
    sys::SetProgramFolder(program);
    struct TZpet {
      fs::path Slozka;
      ~TZpet() { sys::SetProgramFolder(Slozka); }
    } zpet{predtim};
    sys::TIniFile ini(program / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + data.string());
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();
    forestunit::TLesniCelek celek(session);
    celek.SetAdrStandardIniFile(program.string() + "\\vuz.ini");
    const ex::TVysledekExportu v = ex::UlozDoStandardu98(celek);
    if (!v.Provedeno) {
      ui::Ui().Log("export: " + v.Zprava);
      if (proc) *proc = v.Zprava;
      return -1;
    }
    // The export is a folder of the store: read under the store's lock, as whatever is in a store is
    // (a commit of another program moves the store's folders with the store).
    const db::TTableLock zamek(data, db::TLockMode::Shared);
    const int n = static_cast<int>(ex::testutil::CtiData(v.Adresar / "MAJ.FST").Radky.size());
    // An export without owners tells what else it wrote, for the test's report.
    if (n == 0 && proc)
      *proc = "PP.FST " + std::to_string(ex::testutil::CtiData(v.Adresar / "PP.FST").Radky.size()) + " řádků";
    return n;
  }

  // The program folder of one program of the mix: a copy of the test's.
  fs::path VlastniProgram(int i) const {
    const fs::path p = FProgram / ("program" + std::to_string(i));
    fs::create_directories(p);
    for (const auto& e : fs::directory_iterator(FProgram.Path()))
      if (e.is_regular_file() || e.path().filename() == "ciselnik")
        fs::copy(e.path(), p / e.path().filename(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return p;
  }

  test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FLes = FProgram / "LES";
  fs::path FZud = FLes / "ZUD";
  fs::path FVstup = FProgram / "vstup";
};

// Files that a program leaves only while it works: lock files, commit records, temporary files.
std::vector<std::string> Zbytky(const fs::path& slozka) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(slozka)) {
    const std::string jmeno = e.path().filename().string();
    if (jmeno == db::kFolderLockFile || sys::SameTextAscii(e.path().extension().string(), ".commit") ||
        jmeno.rfind('~', 0) == 0 || jmeno.find(".~") != std::string::npos)
      out.push_back(fs::relative(e.path(), slozka).string());
  }
  return out;
}

TEST_F(Soubeh, WritersReadersImportsAndExportsOnStoresOfOneParentFolder) {
  const auto radkyA = [&](const char* t) { return RadkyPxlib(FLes / "A" / t).size(); };
  const std::map<std::string, std::size_t> tabulkyStore = {
      {"ODDELENI.DB", radkyA("ODDELENI.DB")}, {"POROST.DB", radkyA("POROST.DB")}, {"PS.DB", radkyA("PS.DB")},
      {"ETAZ.DB", radkyA("ETAZ.DB")},         {"DREVINA.DB", radkyA("DREVINA.DB")}};
  const int oddeleni = static_cast<int>(tabulkyStore.at("ODDELENI.DB"));
  ASSERT_EQ(oddeleni, 6);
  std::map<std::string, std::size_t> tabulkyZud;
  for (const char* t : {"MAJETKY.DB", "KATASTRY.DB", "OLH.DB"}) {
    tabulkyZud[t] = RadkyPxlib(FZud / t).size();
    ASSERT_GT(tabulkyZud[t], 0u) << t;
  }
  int majitelu = 0;
  {
    TTrpelivyUzivatel u(FProgram / "export.txt");
    majitelu = Exportuj(FSession, VlastniProgram(99), FLes / "B");
  }
  ASSERT_GT(majitelu, 0) << test::ReadBytes(FProgram / "export.txt");

  // The mix: 0–1 write sessions on A, 2–3 readers of A, 4–5 imports into B and C, 6–7 exports of B and
  // C; 8–10 programs killed at random moments (write sessions on A, imports into B and C), ended by 11.
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  const auto trvani = std::chrono::seconds(5);
  const fs::path vysledky = FProgram / "vysledky";
  fs::create_directories(vysledky);
  std::vector<fs::path> programy;
  for (int i = 0; i < 11; ++i) programy.push_back(VlastniProgram(i));

  auto prace = [&](int i, Clock::time_point konec) -> int {
    sys::SetProgramFolder(programy[i]);
    db::SetLockWaitLimit(std::chrono::seconds(60));
    TTrpelivyUzivatel u(vysledky / ("zaznam" + std::to_string(i) + ".txt"));
    const fs::path soubor = vysledky / ("vysledky" + std::to_string(i) + ".txt");
    std::mt19937 nahoda(seed + i);
    db::TSession session;
    int chyb = 0;
    // Each program works at least until the run's end and until it has done its work twice (so that
    // the overlap the test claims happens however slow the machine), and at most 40 times; the ones to
    // be killed work on until they are.
    int hotovo = 0;
    int pokusu = 0;
    const auto zapis = [&](const std::string& vysledek, bool uspech) {
      Vysledek(soubor, vysledek);
      hotovo += uspech;
    };
    do {
      ++pokusu;
      try {
        switch (i) {
          case 0: case 1: case 8:
            if (Prepis(session, FLes / "A")) zapis("zapsano", true);
            else zapis("odmitnuto", false);
            break;
          case 2: case 3: {
            const std::string r = Precti(session, FLes / "A", oddeleni);
            zapis(r, r == "ok");
            chyb += r != "ok";
            break;
          }
          case 4: case 5: case 9: case 10: {
            const char* cil = (nahoda() % 2) ? "B" : "C";
            // An import refused because another program changed a table it reads (the data layer's
            // error) is a refusal, as the board reports it.
            std::string r;
            try {
              r = Importuj(session, FLes / cil, FVstup) ? "importovano" : "neimportovano";
            } catch (const std::exception& e) {
              r = std::string("odmitnuto ") + e.what();
            }
            zapis(r, r == "importovano");
            break;
          }
          case 6: case 7: {
            std::string proc;
            const char* zdroj = (nahoda() % 2) ? "B" : "C";
            const int n = Exportuj(session, programy[i], FLes / zdroj, &proc);
            zapis(n == majitelu ? "exportovano"
                  : n < 0      ? "neexportovano: " + proc
                               : std::string(zdroj) + ": majitelu " + std::to_string(n) + " " + proc,
                  n == majitelu);
            chyb += n >= 0 && n != majitelu;
            break;
          }
        }
      } catch (const std::exception& e) {
        Vysledek(soubor, std::string("vyjimka ") + e.what());
        ++chyb;
      }
    } while ((Clock::now() < konec || hotovo < 2) && (pokusu < 40 || i >= 8));
    return chyb == 0 ? 0 : 1;
  };

  const Clock::time_point konec = Clock::now() + trvani;
  std::vector<pid_t> obeti;
  for (int i = 8; i < 11; ++i) obeti.push_back(test::StartProcess([&, i] { return prace(i, konec + std::chrono::minutes(1)); }));
  const std::vector<int> kody = test::RunInProcesses(9, [&](int i) {
    if (i < 8) return prace(i, konec);
    // The killer: each victim at a random moment of the run.
    std::mt19937 nahoda(seed);
    std::vector<int> kdy;
    for (std::size_t v = 0; v < obeti.size(); ++v) kdy.push_back(200 + static_cast<int>(nahoda() % 4000));
    std::sort(kdy.begin(), kdy.end());
    const Clock::time_point start = Clock::now();
    for (std::size_t v = 0; v < obeti.size(); ++v) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(kdy[v]));
      ::kill(obeti[v], SIGKILL);
    }
    return 0;
  });
  for (pid_t p : obeti) EXPECT_EQ(test::WaitForProcess(p), 128 + SIGKILL);

  ASSERT_EQ(kody.size(), 9u);
  std::map<int, std::vector<std::string>> co;
  for (int i = 0; i < 11; ++i) co[i] = Vysledky(vysledky / ("vysledky" + std::to_string(i) + ".txt"));
  for (int i = 0; i < 9; ++i) {
    std::string vse;
    for (const std::string& r : co[i]) vse += "\n  " + r;
    EXPECT_EQ(kody[i], 0) << "program " << i << ":" << vse;
  }
  // The overlap claimed: both writers and both readers worked more than once, imports and exports both
  // went through.
  for (int i : {2, 3}) EXPECT_GE(co[i].size(), 2u) << i;
  EXPECT_GE(Pocet(co[0], "zapsano") + Pocet(co[1], "zapsano"), 2);
  EXPECT_GE(Pocet(co[4], "importovano") + Pocet(co[5], "importovano"), 1);
  EXPECT_GE(Pocet(co[6], "exportovano") + Pocet(co[7], "exportovano"), 1);

  // One more program works in each store, as the next user would: it settles what the killed ones left.
  db::SetLockWaitLimit(std::chrono::seconds(60));
  {
    TTrpelivyUzivatel u(FProgram / "posledni.txt");
    ASSERT_TRUE(Prepis(FSession, FLes / "A"));
    for (const char* s : {"B", "C"}) ASSERT_TRUE(Importuj(FSession, FLes / s, FVstup)) << s;
  }

  // Store A: its rows, every ID once in each table, and every height and increment one value, which
  // counts each commit that went through (a program killed while it committed may have committed).
  const long zapsano = Pocet(co[0], "zapsano") + Pocet(co[1], "zapsano") + Pocet(co[8], "zapsano") + 1;
  for (const char* s : {"A", "B", "C"}) {
    SCOPED_TRACE(s);
    for (const auto& [t, n] : tabulkyStore) {
      const auto radky = RadkyPxlib(FLes / s / t);
      EXPECT_EQ(radky.size(), n) << t;
      const int id = SloupecPxlib(FLes / s / t, "ID");
      ASSERT_GE(id, 0) << t;
      std::set<std::string> ids;
      for (const auto& r : radky) EXPECT_TRUE(ids.insert(Text(r[id])).second) << t << " ID " << Text(r[id]);
    }
  }
  std::set<std::string> hodnoty;
  for (const auto& [t, sloupec] : {std::pair{"DREVINA.DB", "VYSKA"}, std::pair{"PS.DB", "PRIB_VZD"}}) {
    const int k = SloupecPxlib(FLes / "A" / t, sloupec);
    for (const auto& r : RadkyPxlib(FLes / "A" / t)) hodnoty.insert(Text(r[k]));
  }
  ASSERT_EQ(hodnoty.size(), 1u) << *hodnoty.begin() << " .. " << *hodnoty.rbegin();
  const long hodnota = std::stol(*hodnoty.begin());
  EXPECT_GE(hodnota, 10 + zapsano);
  EXPECT_LE(hodnota, 10 + zapsano + 1);   // the killed writer's commit
  for (const auto& [t, n] : tabulkyZud) EXPECT_EQ(RadkyPxlib(FZud / t).size(), n) << t;

  // Nothing left behind: the parent folder holds the three stores and ZUD, no store folder holds
  // anything of a program that worked in it.
  std::set<std::string> slozky;
  for (const auto& e : fs::directory_iterator(FLes)) slozky.insert(e.path().filename().string());
  EXPECT_EQ(slozky, (std::set<std::string>{"A", "B", "C", "ZUD"}));
  EXPECT_EQ(Zbytky(FLes), std::vector<std::string>{});
}

// The user's Stop while an import writes its store: the program is held by the data layer's pause hook
// once the commit of the store has begun (its subfolders moved into the new store), the Stop comes (a
// signal whose handler presses the button, as a click would) and the program goes on. The Stop came
// too late: the import runs through, the store holds every compartment of the folder, the end text
// says the data are written, and no stop request is left for the next command.
TEST(StopImportu, AStopInTheImportsWritePhaseComesTooLateAndEverythingIsWritten) {
  test::TTestFolder program;
  db::TSession session;
  stores::vuz::NastaveniOvr98() = {};
  ui::ClearStopRequest();
  const fs::path les = program / "LES";
  const fs::path zud = les / "ZUD";
  const fs::path data = les / "A";
  const fs::path vstup = program / "vstup";
  fs::create_directories(zud);
  fs::create_directories(data);
  test::WriteDecisionTypes(session, program.Path());
  test::WriteExchangeFolder(vstup, {.Stands = 18, .Edition = 1998, .StandsPerCompartment = 3});
  test::WriteProgramCodeListsAndCadastres(session, program.Path(), vstup, ex::VydaniStandardu98());
  stores::vuz::ZalozPrazdnouSadu98(session, data, zud);
  const fs::path krok = program / "krok.txt";
  const fs::path zaznam = program / "zaznam.txt";

  const pid_t dite = test::StartProcess([&]() -> int {
    ::signal(SIGUSR1, [](int) { ui::RequestStop(); });
    db::ArmPauseAtLockStep("move the subfolders", krok);
    TTrpelivyUzivatel u(zaznam);
    db::TSession s;
    forestunit::TLesniCelek celek(s);
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::vuz::TZdrojVUZ98 cil(celek.Session(), stores::TRezimOtevreni::Zapis,
                                 stores::vuz::TVcetneBarev::VcetneBarvy1, data.string());
    const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard98, celek, cil, vstup.string());
    cil.Close();
    Vysledek(zaznam, std::string("vysledek: ") + (v.Uspech ? "uspech" : "neuspech") +
                         (v.ZastaveniPozde ? ", zastaveni pozde" : "") + (ui::StopRequested() ? ", zastaveno" : ""));
    return 0;
  });
  ASSERT_GT(dite, 0);
  ASSERT_TRUE(test::WaitUntilStopped(dite));
  {
    std::ifstream f(krok);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "move the subfolders");
  }
  ::kill(dite, SIGUSR1);   // pending until the program goes on
  ::kill(dite, SIGCONT);
  ASSERT_EQ(test::WaitForProcess(dite), 0);

  const std::vector<std::string> radky = Vysledky(zaznam);
  EXPECT_EQ(Pocet(radky, "vysledek: uspech, zastaveni pozde"), 1) << testing::PrintToString(radky);
  EXPECT_EQ(Pocet(radky, kZastaveniPozde), 1) << "the end text, after \"hotovo\": " << testing::PrintToString(radky);
  stores::vuz::TZdrojVUZ98 z(session, stores::TRezimOtevreni::Cteni, stores::vuz::TVcetneBarev::VcetneBarvy1,
                             data.string());
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  int oddeleni = 0;
  while (z.NactiDalsiOddeleni(lhc)) ++oddeleni;
  EXPECT_EQ(oddeleni, 6);
  stores::vuz::NastaveniOvr98() = {};
}

// What another copy reads of a store's export folder, as the mix's exports read it (under the store's
// shared lock, the owners and then the stands): "<catalogue's inode> <owner rows> <stand rows>", or what
// it found missing.
std::string CtiExport(const fs::path& data) {
  const db::TTableLock zamek(data, db::TLockMode::Shared);
  const fs::path ishul = data / "ISHUL";
  struct stat st {};
  if (::stat(ishul.c_str(), &st) != 0) return "ISHUL chybí";
  if (::stat((ishul / "KATALOG.FST").c_str(), &st) != 0) return "KATALOG.FST chybí";
  if (!fs::exists(ishul / "MAJ.FST")) return "MAJ.FST chybí";
  const std::size_t majitelu = ex::testutil::CtiData(ishul / "MAJ.FST").Radky.size();
  if (!fs::exists(ishul / "PP.FST")) return "PP.FST chybí";
  const std::size_t porostu = ex::testutil::CtiData(ishul / "PP.FST").Radky.size();
  return std::to_string(st.st_ino) + " " + std::to_string(majitelu) + " " + std::to_string(porostu);
}

// Two copies export one store while a third reads its export folder. The first export is stopped just
// before its files take the old ones' places, and the second has come to the export folder meanwhile:
// the reader finds the old export whole, the second export waits for the first's swap before it starts,
// and once each export has ended the reader finds its export whole in the folder. The second export is
// held again just before its own swap until the reader has read the first's export, so that each
// export is read while it stands.
TEST_F(Soubeh, ExportFolderIsOldOrNewWhileTwoCopiesExportOneStore) {
  const fs::path b = FLes / "B";
  int majitelu = 0;
  {
    TTrpelivyUzivatel u(FProgram / "export.txt");
    majitelu = Exportuj(FSession, VlastniProgram(99), b);
  }
  ASSERT_GT(majitelu, 0) << test::ReadBytes(FProgram / "export.txt");
  const auto precti = [&] {
    const fs::path vysledek = FProgram / "precteno.txt";
    fs::remove(vysledek);
    const auto kody = test::RunInProcesses(1, [&](int) {
      Vysledek(vysledek, CtiExport(b));
      return 0;
    });
    EXPECT_EQ(kody, std::vector<int>{0});
    const auto radky = Vysledky(vysledek);
    return radky.empty() ? std::string("nic") : radky.front();
  };
  const std::string puvodni = precti();
  const std::string obsah = puvodni.substr(puvodni.find(' '));
  ASSERT_EQ(obsah.substr(0, std::to_string(majitelu).size() + 1), " " + std::to_string(majitelu)) << puvodni;

  const fs::path krok1 = FProgram / "krok1.txt", krok2 = FProgram / "krok2.txt";
  const fs::path program1 = VlastniProgram(1), program2 = VlastniProgram(2);
  const auto export_ = [&](const fs::path& program, const std::vector<std::string>& kroky, const fs::path& zprava) {
    return test::StartProcess([&, program, kroky, zprava] {
      db::SetLockWaitLimit(std::chrono::seconds(120));
      TTrpelivyUzivatel u(program / "zaznam.txt");
      db::TSession session;
      db::ArmPauseAtLockSteps(kroky, zprava);
      return Exportuj(session, program, b) == majitelu ? 0 : 1;
    });
  };
  const pid_t prvni = export_(program1, {"swap the export in"}, krok1);
  ASSERT_TRUE(test::WaitUntilStopped(prvni));
  ASSERT_EQ(test::ReadBytes(krok1), "swap the export in");
  // The second export finds the export folder held by the first.
  const pid_t druhy = export_(program2, {"wait for a table", "swap the export in"}, krok2);
  ASSERT_TRUE(test::WaitUntilStopped(druhy));
  ASSERT_EQ(test::ReadBytes(krok2), "wait for a table");
  ::kill(druhy, SIGCONT);

  EXPECT_EQ(precti(), puvodni) << "the old folder, whole, while the first export is about to replace it";
  ::kill(prvni, SIGCONT);
  EXPECT_EQ(test::WaitForProcess(prvni), 0) << test::ReadBytes(program1 / "zaznam.txt");
  // The second export has written its files; it is held before it swaps.
  ASSERT_TRUE(test::WaitUntilStopped(druhy)) << test::ReadBytes(program2 / "zaznam.txt");
  ASSERT_EQ(test::ReadBytes(krok2), "swap the export in");
  const std::string poPrvnim = precti();
  EXPECT_NE(poPrvnim, puvodni);
  EXPECT_EQ(poPrvnim.substr(poPrvnim.find(' ')), obsah) << poPrvnim;
  ::kill(druhy, SIGCONT);
  EXPECT_EQ(test::WaitForProcess(druhy), 0) << test::ReadBytes(program2 / "zaznam.txt");
  const std::string poDruhem = precti();
  EXPECT_NE(poDruhem, poPrvnim);
  EXPECT_EQ(poDruhem.substr(poDruhem.find(' ')), obsah) << poDruhem;
  // Nothing of either export is left beside the export folder.
  std::vector<std::string> vedle;
  for (const auto& e : fs::directory_iterator(b))
    if (e.is_directory()) vedle.push_back(e.path().filename().string());
  EXPECT_EQ(vedle, std::vector<std::string>{"ISHUL"});
}

// Which of two imports a store's ZUD table or compartments come from: "A", "B", or what was found.
std::string Puvod(const fs::path& soubor, const std::function<std::string(const std::vector<db::TRecord>&)>& urci) {
  return urci(RadkyPxlib(soubor));
}

// Two exchange folders imported by turns into store B, the only store of its ZUD folder (so that each
// import, which empties the store, gives the codes both folders hold its own contents), each import
// killed at one step of its writes (of the ZUD tables, of the store's tables, of its commit's folder
// swap): at a step of each kind of each table's write, until an import ends unkilled. After each kill the
// next write session on the store runs: the owners, cadastral areas, forest managers and organisation
// levels of ZUD and the store's compartments are then all those of the import before the killed one or
// all those of the killed one, and nothing is left beside them.
TEST_F(Soubeh, KilledImportLeavesZudAndStoreOfOneImport) {
  // Folder A: 3 stands in one compartment, one owner; folder B: 6 stands in 2 compartments, two
  // owners, and names of its own of the first owner, the forest manager, a cadastral area, the levels
  // and a management set.
  const fs::path vstupA = FProgram / "vstupA", vstupB = FProgram / "vstupB";
  test::WriteExchangeFolder(vstupA, {.Stands = 3, .Edition = 1998, .StandsPerCompartment = 3});
  test::WriteExchangeFolder(vstupB, {.Stands = 6, .Edition = 1998, .StandsPerCompartment = 3});
  for (const auto& [soubor, z, na] : {std::tuple{"cis_054.FST", "Karel", "Pavel"},
                                      std::tuple{"cis_055.FST", "Lhota", "Lhotka"},
                                      std::tuple{"cis_052.FST", "Sever", "Jih"},
                                      std::tuple{"cis_053.FST", "umava", "ierra"},
                                      std::tuple{"cis_051.FST", "Kysel", "Bohat"},
                                      std::tuple{"MAJ.FST", "Obec Horn", "Obec Doln"}}) {
    std::string text = test::ReadBytes(vstupB / soubor);
    ASSERT_NE(text.find(z), std::string::npos) << soubor;
    for (std::size_t od = text.find(z); od != std::string::npos; od = text.find(z, od + 1))
      text.replace(od, std::string(z).size(), na);
    test::WriteBytes(vstupB / soubor, text);
  }
  const fs::path b = FProgram / "SAM" / "B";
  const fs::path zudB = b.parent_path() / "ZUD";
  fs::create_directories(b);
  stores::vuz::ZalozPrazdnouSadu98(FSession, b, zudB);
  const auto obsahuje = [](const std::vector<db::TRecord>& radky, const std::string& co) {
    for (const auto& r : radky)
      for (const auto& v : r)
        if (Text(v).find(co) != std::string::npos) return true;
    return false;
  };
  const auto podle = [&](const char* a, const char* bb) {
    return [&, a, bb](const std::vector<db::TRecord>& r) -> std::string {
      const bool jeA = obsahuje(r, a), jeB = obsahuje(r, bb);
      return jeA == jeB ? "? (" + std::to_string(r.size()) + " řádků)" : jeA ? "A" : "B";
    };
  };
  const auto pocty = [](std::size_t a, std::size_t bb) {
    return [a, bb](const std::vector<db::TRecord>& r) -> std::string {
      return r.size() == a ? "A" : r.size() == bb ? "B" : "? (" + std::to_string(r.size()) + " řádků)";
    };
  };
  // What each table holds, as "MAJETKY A, …, ODDELENI B".
  const auto stav = [&] {
    return "MAJETKY " + Puvod(zudB / "MAJETKY.DB", podle("Obec Horní", "Obec Dolní")) + ", KATASTRY " +
           Puvod(zudB / "KATASTRY.DB", podle("Lhota", "Lhotka")) + ", OLH " + Puvod(zudB / "OLH.DB", podle("Karel", "Pavel")) +
           ", ORGUR1 " + Puvod(zudB / "ORGUR1.DB", podle("Sever", "Jih")) + ", ODDELENI " +
           Puvod(b / "ODDELENI.DB", pocty(1, 2));
  };
  const auto jednoho = [](const char* z) {
    return std::string("MAJETKY ") + z + ", KATASTRY " + z + ", OLH " + z + ", ORGUR1 " + z + ", ODDELENI " + z;
  };
  const auto importuj = [&](const fs::path& vstup) {
    TTrpelivyUzivatel u(FProgram / "import.txt");
    return Importuj(FSession, b, vstup);
  };
  ASSERT_TRUE(importuj(vstupB));
  ASSERT_EQ(stav(), jednoho("B")) << test::ReadBytes(FProgram / "import.txt");
  ASSERT_TRUE(importuj(vstupA));
  ASSERT_EQ(stav(), jednoho("A"));

  const fs::path krok = FProgram / "krok.txt";
  std::string drzi = "A";
  // The session that runs after a killed one: a write session on the store, ended unsaved.
  const auto dalsiRelace = [&] {
    TTrpelivyUzivatel u(FProgram / "dalsi.txt");
    db::TSession session;
    stores::vuz::TOvr98 m(session, stores::TRezimOtevreni::Zapis, b.string());
    m.Rollback();
  };
  // The ZUD table a step of the data layer's writes is one of ("rename ORGUR1.DB", "write
  // ~ORGUR1.DB.~…tmp": "ORGUR1"); empty for a step of a store table or of no table.
  std::vector<std::string> souboryZud;
  for (const auto& e : fs::directory_iterator(zudB)) souboryZud.push_back(e.path().filename().string());
  const auto tabulkaZud = [&](const std::string& nazev) {
    for (const std::string& z : souboryZud)
      for (std::size_t od = nazev.find(z); od != std::string::npos; od = nazev.find(z, od + 1))
        if (od > 0 && (nazev[od - 1] == ' ' || nazev[od - 1] == '~')) return fs::path(z).stem().string();
    return std::string();
  };
  // The steps of the import's writes, as an unkilled import of the other folder lists them (its own
  // import then goes back): the store's tables (into its working folder, which no other program reads)
  // come before the ZUD tables.
  const fs::path seznamKroku = FProgram / "kroky.txt";
  {
    const pid_t relace = test::StartProcess([&] {
      TTrpelivyUzivatel u(FProgram / "seznam.txt");
      db::TSession session;
      db::RecordCommitSteps(seznamKroku);
      return Importuj(session, b, vstupB) ? 0 : 1;
    });
    ASSERT_EQ(test::WaitForProcess(relace), 0) << test::ReadBytes(FProgram / "seznam.txt");
    ASSERT_EQ(stav(), jednoho("B"));
    ASSERT_TRUE(importuj(vstupA));
    ASSERT_EQ(stav(), jednoho("A"));
  }
  const std::vector<std::string> seznam = Vysledky(seznamKroku);
  // A step's kind: its name with the table's name as % and a temporary file's own part as …
  // ("write ~%.DB.~….tmp").
  const auto druh = [](const std::string& nazev) {
    std::string out;
    std::istringstream slova(nazev);
    for (std::string slovo; slova >> slovo;) {
      if (const std::size_t tecka = slovo.find('.'); tecka != std::string::npos) {
        if (const std::size_t vlastni = slovo.find(".~"); vlastni != std::string::npos && slovo.rfind('.') > vlastni + 1)
          slovo.replace(vlastni + 2, slovo.rfind('.') - vlastni - 2, "…");
        const std::size_t vlnka = slovo.rfind('~', tecka);
        const std::size_t od = vlnka == std::string::npos ? 0 : vlnka + 1;
        slovo.replace(od, tecka - od, "%");
      }
      out += (out.empty() ? "" : " ") + slovo;
    }
    return out;
  };
  // The table each step belongs to (a ZUD table, or "store" for the store's tables together; a step
  // naming no file, as a commit's sync of its folder, belongs to the table of the step before it) and
  // the steps of each table, in order; the ZUD tables in the order the import writes them (each in a
  // commit of its own).
  std::vector<std::string> tabulkaKroku;
  std::map<std::string, std::vector<int>> krokyTabulky;
  std::vector<std::string> poradiZud;
  for (const std::string& nazev : seznam) {
    std::string t = tabulkaKroku.empty() ? "store" : tabulkaKroku.back();
    if (nazev.find('.') != std::string::npos) t = tabulkaZud(nazev).empty() ? "store" : tabulkaZud(nazev);
    if (t != "store" && std::find(poradiZud.begin(), poradiZud.end(), t) == poradiZud.end()) poradiZud.push_back(t);
    tabulkaKroku.push_back(t);
    krokyTabulky[t].push_back(static_cast<int>(tabulkaKroku.size()));
  }
  ASSERT_FALSE(poradiZud.empty()) << "no step of a ZUD table listed";
  // The import is killed at the first step of each kind of the first ZUD table's write, at one step of
  // each later ZUD table's write (a step further on in each), and at steps spread over the store's
  // tables' writes; then it runs unkilled. Every kind of a ZUD table's step is met, every ZUD table's
  // write and the store's.
  std::set<int> kdyMnozina;
  std::set<std::string> druhyPrvni;
  for (const int k : krokyTabulky[poradiZud.front()])
    if (druhyPrvni.insert(druh(seznam[static_cast<std::size_t>(k) - 1])).second) kdyMnozina.insert(k);
  for (std::size_t t = 1; t < poradiZud.size(); ++t) {
    std::vector<int> jeji;   // the steps that name one of its files
    for (const int k : krokyTabulky[poradiZud[t]])
      if (seznam[static_cast<std::size_t>(k) - 1].find('.') != std::string::npos) jeji.push_back(k);
    kdyMnozina.insert(jeji[t * jeji.size() / poradiZud.size()]);
  }
  const std::vector<int>& store = krokyTabulky["store"];
  constexpr std::size_t kKrokuStore = test::kUnderAddressSanitizer ? 3 : 6;
  for (std::size_t j = 0; j < kKrokuStore && !store.empty(); ++j)
    kdyMnozina.insert(store[j * (store.size() - 1) / (kKrokuStore - 1)]);
  std::vector<int> kdy(kdyMnozina.begin(), kdyMnozina.end());
  kdy.push_back(0);
  std::set<std::string> druhyZud;
  for (std::size_t k = 0; k < seznam.size(); ++k)
    if (tabulkaKroku[k] != "store") druhyZud.insert(druh(seznam[k]));
  EXPECT_TRUE(std::includes(druhyPrvni.begin(), druhyPrvni.end(), druhyZud.begin(), druhyZud.end()))
      << "a kind of step that the first ZUD table's write does not take";
  std::set<std::string> kroky, vysledky, tabulky, zabitoPri;
  std::string prvniZud;
  for (const int i : kdy) {
    const bool zabit = i > 0;
    const std::string pred = drzi;
    const std::string cil = pred == "A" ? "B" : "A";
    fs::remove(krok);
    const pid_t relace = test::StartProcess([&] {
      TTrpelivyUzivatel u(FProgram / "zabity.txt");
      db::TSession session;
      db::ArmKillAtCommitStep(i, krok);
      return Importuj(session, b, cil == "A" ? vstupA : vstupB) ? 0 : 1;
    });
    const int kod = test::WaitForProcess(relace);
    std::string nazev = "(the import ended)";
    if (!zabit) {
      ASSERT_EQ(kod, 0) << test::ReadBytes(FProgram / "zabity.txt");
    } else {
      ASSERT_EQ(kod, 128 + SIGKILL) << "step " << i << ": " << test::ReadBytes(FProgram / "zabity.txt");
      nazev = test::ReadBytes(krok);
      kroky.insert(nazev);
      // Every import takes the same steps: the one killed at is the one listed.
      EXPECT_EQ(druh(nazev), druh(seznam[static_cast<std::size_t>(i) - 1])) << "step " << i;
      zabitoPri.insert(druh(nazev));
    }
    SCOPED_TRACE("killed at step " + std::to_string(i) + " \"" + nazev + "\"");
    dalsiRelace();
    const std::string ted = stav();
    ASSERT_TRUE(ted == jednoho("A") || ted == jednoho("B")) << ted;
    drzi = ted == jednoho("A") ? "A" : "B";
    // Killed, the import leaves everything as before it (its store was not swapped in yet).
    EXPECT_EQ(drzi, zabit ? pred : cil);
    vysledky.insert(drzi == pred ? "before" : "after");
    EXPECT_EQ(Zbytky(b.parent_path()), std::vector<std::string>{});
    const std::string zud = tabulkaZud(nazev);
    if (!zud.empty()) tabulky.insert(zud);
    if (prvniZud.empty()) prvniZud = zud;
  }
  EXPECT_TRUE(std::includes(zabitoPri.begin(), zabitoPri.end(), druhyZud.begin(), druhyZud.end()));
  ASSERT_FALSE(prvniZud.empty()) << "no step of a ZUD table met";
  EXPECT_EQ(vysledky, (std::set<std::string>{"before", "after"}));
  // Each ZUD table was written at steps the import died at; the first one's files were written, kept
  // under second names and renamed there.
  EXPECT_EQ(tabulky, (std::set<std::string>{"KATASTRY", "MAJETKY", "OLH", "ORGUR1", "ORGUR2", "TAB_HS"}));
  for (const std::string& co : {"write ~%.DB.~", "rename %.DB", "rename %.PX", "link %.DB", "link %.PX", "write ~%.DB.commit"}) {
    std::string k = co;
    k.replace(k.find('%'), 1, prvniZud);
    bool je = false;
    for (const std::string& n : kroky) je = je || n.rfind(k, 0) == 0;
    EXPECT_TRUE(je) << k;
  }

  // Paused at the steps of the commit's folder swap and killed there.
  for (const std::string s : {"copy the store", "move the subfolders", "swap the store in", "remove the old store"}) {
    SCOPED_TRACE(s);
    const std::string pred = drzi;
    const std::string cil = pred == "A" ? "B" : "A";
    fs::remove(krok);
    const pid_t relace = test::StartProcess([&] {
      TTrpelivyUzivatel u(FProgram / "zabity.txt");
      db::TSession session;
      db::ArmPauseAtLockStep(s, krok);
      return Importuj(session, b, cil == "A" ? vstupA : vstupB) ? 0 : 1;
    });
    ASSERT_TRUE(test::WaitUntilStopped(relace));
    ASSERT_EQ(test::ReadBytes(krok), s);
    ::kill(relace, SIGKILL);
    ASSERT_EQ(test::WaitForProcess(relace), 128 + SIGKILL);
    dalsiRelace();
    const std::string ted = stav();
    ASSERT_TRUE(ted == jednoho("A") || ted == jednoho("B")) << ted;
    drzi = ted == jednoho("A") ? "A" : "B";
    // Once the store is swapped in, the import is done; before, nothing of it stays.
    const bool ulozeno = s == "swap the store in" || s == "remove the old store";
    EXPECT_EQ(drzi, ulozeno ? cil : pred);
    EXPECT_EQ(Zbytky(b.parent_path()), std::vector<std::string>{});
  }
}

// Every file of a folder (recursively) with its contents, as "name: bytes".
std::map<std::string, std::string> ObsahPlnehoDisku(const fs::path& slozka) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(slozka))
    out[fs::relative(e.path(), slozka).string()] = e.is_regular_file() ? test::ReadBytes(e.path()) : "(adresář)";
  return out;
}

// An import into a store, and a write session of it, on a small disk of their own that is full (no
// room to copy the store, none at all, none for the import's writes), and an import into a store beside
// which its working folder may not be made: each is refused, the user reads in Czech that the disk
// holding the store is full (or that the folder may not be written) and what to do, without a
// temporary file or working folder and without the system's English words (which go to the log
// window), and the store and its ZUD folder are left byte for byte, with nothing beside them.
TEST_F(Soubeh, FullDiskIsToldAsAFullDiskNamingTheStore) {
  const fs::path disk = FProgram / "maly";
  fs::create_directories(disk);
  const fs::path les = disk / "LES";
  std::size_t velikostB = 0;
  for (const auto& e : fs::directory_iterator(FLes / "B")) velikostB += fs::file_size(e.path());
  const std::string plny =
      "Disk, na kterém je adresář \"" + (les / "B").string() + "\", je plný. Uvolněte na něm místo a příkaz spusťte znovu.";
  const std::string bezPrava = "Se souborem nebo adresářem \"" + (les / "B").string() +
                               "\" nelze pracovat: chybí k tomu oprávnění. Ověřte, že do adresáře \"" + les.string() +
                               "\" smíte zapisovat";
  struct TPripad {
    const char* Nazev;
    std::size_t Volno;   // bytes left free on the disk
    bool Import;         // else a write session that changes heights
    bool BezPrava;       // the folder holding the store may not be written
    const std::string& Text;
  };
  for (const TPripad& c : {TPripad{"no room for the copy of the store", velikostB / 2, true, false, plny},
                          TPripad{"no room at all", 0, true, false, plny},
                          TPripad{"no room for the import's writes", velikostB + 64 * 1024, true, false, plny},
                          TPripad{"no room for a write session", velikostB / 2, false, false, plny},
                          TPripad{"working folder without the right", 1024 * 1024, true, true, bezPrava}}) {
    SCOPED_TRACE(c.Nazev);
    if (c.BezPrava)   // the last case
      if (const std::string proc = test::WhyUnprivilegedUserCannotReach({FProgram.Path()}); !proc.empty())
        GTEST_SKIP() << proc;
    const fs::path zaznam = FProgram / "plny.txt", vysledek = FProgram / "vysledek.txt";
    for (const fs::path& f : {zaznam, vysledek}) {
      std::ofstream{f, std::ios::trunc};   // written by the user the child acts as, too
      fs::permissions(f, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
    }
    const auto kody = test::RunInProcesses(1, [&](int) {
      if (!test::MountSmallDisk(disk, 4 * 1024 * 1024)) return 10;
      fs::create_directories(les);
      fs::copy(FLes / "B", les / "B", fs::copy_options::recursive);
      fs::copy(FZud, les / "ZUD", fs::copy_options::recursive);
      test::FillDisk(disk / "vypln", c.Volno);
      if (c.BezPrava) {
        fs::permissions(les / "B", fs::perms::all, fs::perm_options::add);
        for (const auto& e : fs::directory_iterator(les / "B")) fs::permissions(e.path(), fs::perms::all, fs::perm_options::add);
        fs::permissions(les, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (!test::ActAsUnprivilegedUser()) return 11;
      }
      const auto pred = ObsahPlnehoDisku(les);
      TTrpelivyUzivatel u(zaznam);
      db::TSession session;
      bool provedeno = false;
      try {
        if (c.Import) {
          provedeno = Importuj(session, les / "B", FVstup);
        } else {
          stores::vuz::TOvr98 m(session, stores::TRezimOtevreni::Zapis, (les / "B").string());
          Nastav(m.TB_DR, "VYSKA", [](int v) { return v + 1; });
          m.Commit();
          provedeno = true;
        }
      } catch (const std::exception& e) {
        // As the board tells a failure of a command.
        Vysledek(zaznam, "zprava: " + common::ZaznamenejChybu(e));
      }
      std::ofstream(vysledek) << (provedeno ? "provedeno" : "odmitnuto") << "\n"
                              << (ObsahPlnehoDisku(les) == pred ? "beze zmeny" : "zmeneno") << "\n"
                              << Zbytky(les).size();
      return 0;
    });
    if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    if (kody == std::vector<int>{11}) GTEST_SKIP() << "cannot act as a user without rights";
    ASSERT_EQ(kody, std::vector<int>{0});
    EXPECT_EQ(test::ReadBytes(vysledek), "odmitnuto\nbeze zmeny\n0");
    // What the user read: the messages. The log window has the system's words.
    bool receno = false, podrobnosti = false;
    const std::vector<std::string> radky = Vysledky(zaznam);
    for (const std::string& r : radky) {
      if (r.rfind("log: Podrobnosti chyby: ", 0) == 0) podrobnosti = true;
      if (r.rfind("zprava: ", 0) != 0) continue;
      receno = receno || r.find(c.Text) != std::string::npos;
      for (const char* nesmi : {".~", "/~", "No space", "Input/output", "Permission", "filesystem error", ".tmp"})
        EXPECT_EQ(r.find(nesmi), std::string::npos) << r;
    }
    std::string vse;
    for (const std::string& r : radky) vse += "\n  " + r;
    EXPECT_TRUE(receno) << vse;
    EXPECT_TRUE(podrobnosti) << vse;
  }
}

}  // namespace
}  // namespace dozizi::app
