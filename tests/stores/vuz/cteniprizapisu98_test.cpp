// Programs sharing one VUZ 98 store: a program that opens the store to read it while another commits a
// write session reads every table from one commit.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <set>

#include "model/levels/urovne.h"
#include "platform/db/tablelock.h"
#include "stores/vuz/zdroj98.h"
#include "support/generatedstore.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;

class CteniPriZapisu98 : public TTridyModeluTest {};

// Every stand group's PRIB_VZD and every species row's VYSKA of the store := `generace`, written in
// the session of the module (the rows keep their IDs).
void ZapisGeneraci(TOvr98& m, int generace) {
  for (const auto& [soubor, sloupec] : {std::pair{"PS.DB", "PRIB_VZD"}, {"DREVINA.DB", "VYSKA"}}) {
    db::TTable t(m.Session());
    t.SetDatabaseName(m.AdresarTabulek().string());
    t.SetTableName(soubor);
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
      t.Edit();
      t.FieldByName(sloupec).SetAsInteger(generace);
      t.Post();
    }
    t.Close();
  }
}

// What a read of compartment 1 found: the number of groups and of species rows, and the values of
// their PRIB_VZD and VYSKA.
struct TPrecteno {
  int Skupin = 0, Drevin = 0;
  std::set<std::string> Hodnoty;
};

// `adresar`: the store's folder as given; empty, the settings' path.
TPrecteno PrectiOddeleni(db::TSession& s, const std::string& adresar = {}) {
  TZdrojVUZ98 z(s, TRezimOtevreni::Cteni, TVcetneBarev::VcetneBarvy1, adresar);
  model::TLHC lhc;
  TPrecteno r;
  if (!z.NactiOddeleniDleCisla(lhc, "1")) return r;
  std::function<void(framework::TEntity&)> projdi = [&](framework::TEntity& e) {
    if (e.ElementsOnDemand() || !e.Elements()) return;
    for (framework::TElement* dite : e.Elements()->Items()) {
      if (auto* sk = dynamic_cast<model::TPorostniSkupina*>(dite)) {
        ++r.Skupin;
        r.Hodnoty.insert("PRIB_VZD=" + sk->GetPropertyStringByName("PRIB_VZD"));
      } else if (auto* dr = dynamic_cast<model::TDrevina*>(dite)) {
        ++r.Drevin;
        r.Hodnoty.insert("VYSKA=" + dr->GetPropertyStringByName("VYSKA"));
      }
      if (auto* ent = dynamic_cast<framework::TEntity*>(dite)) projdi(*ent);
    }
  };
  projdi(*lhc.GetOddeleni());
  return r;
}


// How the two programs name the store: both by the settings' path, or one of them through a symbolic
// link to the store's folder (beside it, so that both have the same ZUD) and the other by the folder.
struct TJmenaZdroje {
  const char* Nazev;
  bool ZapisPresOdkaz;
  bool CteniPresOdkaz;
};

class CteniPriZapisu98Jmena : public CteniPriZapisu98, public ::testing::WithParamInterface<TJmenaZdroje> {};

// A reader opens the store and is stopped after reading the stand groups' table, before the species'
// table; a writer of generation 2 starts meanwhile. The writer must wait for the reader (it is stopped
// where it meets the reader's hold of the store's code lists, as it opens), and the reader reads
// generation 1 throughout, every group and species row included; once the reader is done the writer
// goes on and commits. A store reached through a
// link is locked as the folder it leads to: the two programs exclude each other however they name it.
TEST_P(CteniPriZapisu98Jmena, CteniBehemCommituCteVseZJednohoCommitu) {
  TProstredi p;
  p.Sada();
  const fs::path odkaz = p.Les / "odkaz";
  fs::create_directory_symlink(p.Data, odkaz);
  const std::string zapisDo = GetParam().ZapisPresOdkaz ? odkaz.string() : std::string();
  const std::string cteniZ = GetParam().CteniPresOdkaz ? odkaz.string() : std::string();
  dozizi::test::TScriptedUi ui;
  dozizi::test::TObsahLesa obsah;
  dozizi::test::TGenerovanyZdroj les =
      dozizi::test::GenerovanyLes("les", {.Stands = 4, .StandsPerCompartment = 4}, &obsah);
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    model::TLHC lhc;
    les.NactiHlavicku(lhc);
    z.UlozHlavicku(lhc);
    les.NaZacatekOddeleni();
    while (les.NactiDalsiOddeleni(lhc)) z.PridejOddeleni(*lhc.GetOddeleni());
    z.Commit();
  }
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    ZapisGeneraci(z.Modul(), 1);
    z.Commit();
  }
  const fs::path krokZapisu = p.Program / "krok-zapisu.txt", krokCteni = p.Program / "krok-cteni.txt",
                 precteno = p.Program / "precteno.txt";

  const pid_t cteni = dozizi::test::StartProcess([&] {
    // The module reads its tables twice as it opens: the second reading is what it keeps.
    db::ArmPauseAtLockStep("read PS.DB", krokCteni, 2);
    db::TSession s;
    const TPrecteno r = PrectiOddeleni(s, cteniZ);
    std::ofstream out(precteno);
    out << r.Skupin << " " << r.Drevin;
    for (const std::string& h : r.Hodnoty) out << " " << h;
    return 0;
  });
  ASSERT_GT(cteni, 0);
  ASSERT_TRUE(dozizi::test::WaitUntilStopped(cteni));
  EXPECT_EQ(CtiSoubor(krokCteni), "read PS.DB");

  const pid_t zapis = dozizi::test::StartProcess([&] {
    db::ArmPauseAtLockStep("wait for a table", krokZapisu);
    db::TSession s;
    TZdrojVUZ98 z(s, TRezimOtevreni::Zapis, TVcetneBarev::VcetneBarvy1, zapisDo);
    ZapisGeneraci(z.Modul(), 2);
    z.Commit();
    return 0;
  });
  ASSERT_GT(zapis, 0);
  const bool zapisCeka = dozizi::test::WaitUntilStopped(zapis);   // false: it committed and ended
  EXPECT_TRUE(zapisCeka) << "the write session went on while a reader was reading the store";
  ::kill(cteni, SIGCONT);
  EXPECT_EQ(dozizi::test::WaitForProcess(cteni), 0);
  if (zapisCeka) {
    EXPECT_EQ(CtiSoubor(krokZapisu), "wait for a table");
    ::kill(zapis, SIGCONT);
    EXPECT_EQ(dozizi::test::WaitForProcess(zapis), 0);
  }

  const std::string ocekavano = std::to_string(obsah.Groups) + " " + std::to_string(obsah.SpeciesRows) + " PRIB_VZD=1 VYSKA=1";
  EXPECT_EQ(CtiSoubor(precteno), ocekavano);
  // The commit came after the reader: the store holds generation 2, in its own folder, and the link
  // still leads there.
  db::TSession s;
  const TPrecteno po = PrectiOddeleni(s);
  EXPECT_EQ(po.Hodnoty, (std::set<std::string>{"PRIB_VZD=2", "VYSKA=2"}));
  EXPECT_EQ(po.Skupin, obsah.Groups);
  EXPECT_TRUE(fs::is_symlink(odkaz));
  EXPECT_EQ(fs::read_symlink(odkaz), p.Data);
  for (const fs::path& f : {krokZapisu, krokCteni, precteno}) fs::remove(f);
}

const TJmenaZdroje kJmenaZdroje[] = {
    {"Nastaveni", false, false},
    {"ZapisPresOdkaz", true, false},
    {"CteniPresOdkaz", false, true},
};

INSTANTIATE_TEST_SUITE_P(Zdroj, CteniPriZapisu98Jmena, ::testing::ValuesIn(kJmenaZdroje),
                         [](const auto& info) { return std::string(info.param.Nazev); });

}  // namespace
}  // namespace dozizi::stores::vuz
