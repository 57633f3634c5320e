// zamekidc_test.cpp — an IDC write session on a database that another program keeps locked: it waits and
// asks instead of failing at once, and stops on the user's word with nothing of its own written; the
// failures of a session name the statement but never the values it binds; a walk reads each compartment
// whole while another program rewrites it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/textychyb.h"
#include "platform/db/tablelock.h"
#include "stores/sql/sqlstores_support.h"
#include "stores/sql/zdrojidc.h"
#include "support/processes.h"

namespace dozizi::stores::sql::test {
namespace {

class ZamekIdc : public TSqlZdrojTest {
 protected:
  void SetUp() override {
    TSqlZdrojTest::SetUp();
    FLimitPred = db::LockWaitLimit();
    db::SetLockWaitLimit(std::chrono::milliseconds(100));
  }
  void TearDown() override {
    db::SetLockWaitLimit(FLimitPred);
    TSqlZdrojTest::TearDown();
  }

  // The header and compartments 1, 2 and 3, written in one session.
  void ZapisTriOddeleni() {
    model::TLHC lhc;
    SqlHlavicka(lhc);
    TZdrojIDC w(db, TRezimOtevreni::Zapis, 4711, 1);
    w.UlozHlavicku(lhc);
    for (int odd : {1, 2, 3}) w.PridejOddeleni(*SqlOddeleni(lhc, odd));
    w.Commit();
  }

  // A walk over the unit while another program runs `prikazy` in one transaction of its own, once the
  // walk has read compartment 1 and before it reads compartment 2: each compartment as `popis` gives it.
  std::vector<std::string> PruchodSPrepsanim(const std::vector<std::string>& prikazy,
                                             const std::function<std::string(model::TOddeleni&)>& popis) {
    dozizi::test::TProcessBarrier met(2);
    const pid_t jiny = dozizi::test::StartProcess([this, &met, &prikazy] {
      met.Wait();   // the walk has read compartment 1
      db::TSqlDatabase d;
      d.Connect(alias);
      d.Execute("BEGIN IMMEDIATE");
      for (const std::string& sql : prikazy) d.Execute(sql);
      d.Execute("COMMIT");
      met.Wait();   // rewritten
      return 0;
    });
    EXPECT_GT(jiny, 0);
    if (jiny <= 0) return {};
    TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
    model::TLHC lhc;
    std::vector<std::string> prectene;
    while (z.NactiDalsiOddeleni(lhc)) {
      prectene.push_back(std::to_string(lhc.GetOddeleni()->GetODD()) + ": " + popis(*lhc.GetOddeleni()));
      lhc.GetOddeleniMN()->FreeAll();
      if (prectene.size() == 1) {
        met.Wait();
        met.Wait();
      }
    }
    EXPECT_EQ(dozizi::test::WaitForProcess(jiny), 0);
    return prectene;
  }

 private:
  std::chrono::milliseconds FLimitPred{0};
};

// Another program holds the database's write lock (BEGIN IMMEDIATE and a row of its own) until the
// test lets it go. The session takes the write lock as it begins, before it reads anything: it waits
// past the limit, is asked (naming the database file), waits on once, and is stopped the second time;
// nothing of it is written, the other program's row is, and a later session writes without a question.
TEST_F(ZamekIdc, AWriteSessionWaitsForAnotherProgramsWriteLockAndStopsOnTheUsersWord) {
  dozizi::test::TProcessBarrier met(2);
  const pid_t jiny = dozizi::test::StartProcess([this, &met] {
    db::TSqlDatabase d;
    d.Connect(alias);
    d.Execute("BEGIN IMMEDIATE");
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (?, ?, ?)", {Cislo(900), Cislo(1), Txt("Cizí")});
    met.Wait();   // held
    met.Wait();   // our session has ended
    d.Execute("COMMIT");
    return 0;
  });
  ASSERT_GT(jiny, 0);
  met.Wait();
  {
    dozizi::test::TScriptedUi script;
    script.ExpectChoice("drží zamčenou pro zápis jiný program", "Cekat").ExpectChoice(alias.Target, "Ukoncit");
    model::TLHC lhc;
    SqlHlavicka(lhc);
    model::TOddeleni* o = SqlOddeleni(lhc);
    try {
      TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
      z.UlozHlavicku(lhc);
      z.PridejOddeleni(*o);
      z.Commit();
      ADD_FAILURE() << "the session wrote while another program held the lock";
    } catch (const EPrikazPrerusen& e) {
      EXPECT_NE(std::string(e.what()).find(alias.Target), std::string::npos) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_TRUE(script.AllAnswered());
    ASSERT_EQ(script.Choices().size(), 2u);
    EXPECT_EQ(script.Choices()[0].at(0).Caption, "Čekat dál");
    EXPECT_EQ(script.Choices()[0].at(1).Caption, "Ukončit příkaz");
  }
  met.Wait();
  EXPECT_EQ(dozizi::test::WaitForProcess(jiny), 0);
  EXPECT_EQ(Pocet("LHC"), 1);
  EXPECT_EQ(Radky("select LHC_NAZ from LHC").AsString(0, "LHC_NAZ"), "Cizí");
  EXPECT_EQ(Pocet("POROST"), 0);

  dozizi::test::TScriptedUi script;
  model::TLHC lhc;
  SqlHlavicka(lhc);
  model::TOddeleni* o = SqlOddeleni(lhc);
  TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
  z.UlozHlavicku(lhc);
  z.PridejOddeleni(*o);
  z.Commit();
  EXPECT_EQ(Pocet("LHC"), 2);
  EXPECT_GT(Pocet("POROST"), 0);
  EXPECT_TRUE(script.Choices().empty());
}

// Another program rewrites compartment 2 (its stand's text and its categories, which are of equal order)
// while the walk stands between compartments 1 and 2: compartment 2 is read whole as it was or whole as it
// became, never the stand of one state with the categories of the other.
TEST_F(ZamekIdc, AWalkReadsACompartmentWholeWhileAnotherProgramRewritesIt) {
  dozizi::test::TScriptedUi script;
  ZapisTriOddeleni();
  db.Execute("update PREKRYV set KATEG_URC = 0 where ODD = 2");
  // each compartment: its stand's text and its categories, sorted
  const std::vector<std::string> prectene = PruchodSPrepsanim(
      {"update POROST set POR_TEXT = 'Přepsaný' where ODD = 2",
       "update PREKRYV set KATEGORIE = KATEGORIE || 'p' where ODD = 2"},
      [](model::TOddeleni& o) {
        model::TPorost* p = o.GetIDilec(0)->GetIPorost(0);
        std::vector<std::string> kategorie;
        for (int i = 0; i < p->GetKategorie1Mn()->GetCount(); ++i)
          kategorie.push_back(dynamic_cast<model::TKategorie1*>(p->GetKategorie1Mn()->Get(i))->GetKATEGORIE());
        std::sort(kategorie.begin(), kategorie.end());
        std::string s = p->GetPOR_TEXT()->Lines.at(0);
        for (const std::string& k : kategorie) s += " " + k;
        return s;
      });
  ASSERT_EQ(prectene.size(), 3u);
  EXPECT_EQ(prectene[0], "1: Porost u O'Brienovy cesty 10a 32");
  EXPECT_TRUE(prectene[1] == "2: Porost u O'Brienovy cesty 10a 32" || prectene[1] == "2: Přepsaný 10ap 32p") << prectene[1];
  EXPECT_EQ(prectene[2], "3: Porost u O'Brienovy cesty 10a 32");
}

// The same with a species stored twice under one storey, one row after the other (a table without its
// key, as another program may keep it), which asks for its damages twice: compartment 2 is read whole as it was or whole as it
// became, never the stand's text of one state with the damages of the other.
TEST_F(ZamekIdc, ACompartmentWhoseSpeciesIsStoredTwiceIsReadWholeWhileAnotherProgramRewritesIt) {
  dozizi::test::TScriptedUi script;
  ZapisTriOddeleni();
  for (const char* sql : {"create table KOPIE as select * from DREVINA", "drop table DREVINA",
                          "create table DREVINA as select * from KOPIE", "drop table KOPIE",
                          "delete from DREVINA where ODD = 2 and DR_ZKR <> 'SM'",
                          "create table KOPIE as select * from DREVINA where ODD = 2 and DR_ZKR = 'SM'",
                          "update KOPIE set DR_ID = DR_ID + 10", "insert into DREVINA select * from KOPIE",
                          "drop table KOPIE"})
    db.Execute(sql);
  // each compartment: its stand's text and the extents of its damages
  const std::vector<std::string> prectene = PruchodSPrepsanim(
      {"update POROST set POR_TEXT = 'Přepsaný' where ODD = 2", "update SKODY set POSKOZ_R = POSKOZ_R - 1 where ODD = 2"},
      [](model::TOddeleni& o) {
        model::TPorost* p = o.GetIDilec(0)->GetIPorost(0);
        model::TEtaz* e = p->GetIPorostniSkupina(0)->GetIEtaz(0);
        std::string s = p->GetPOR_TEXT()->Lines.at(0);
        for (int i = 0; i < e->GetDrevinaMN()->GetCount(); ++i)
          for (int k = 0; k < e->GetIDrevina(i)->GetPoskozeniMN()->GetCount(); ++k)
            s += " " + e->GetIDrevina(i)->GetIPoskozeni(k)->GetPropertyStringByName("POSKOZ_R");
        return s;
      });
  ASSERT_EQ(prectene.size(), 3u);
  EXPECT_EQ(prectene[0], "1: Porost u O'Brienovy cesty 99 20");
  // The species stored twice is one species with its damages once (its second row is reported).
  EXPECT_TRUE(prectene[1] == "2: Porost u O'Brienovy cesty 99 20" || prectene[1] == "2: Přepsaný 98 19") << prectene[1];
  EXPECT_EQ(prectene[2], "3: Porost u O'Brienovy cesty 99 20");
}

// A row the database refuses fails the session with a text (what the message box and the status line
// show) that names the compartment and the statement, but none of the values bound to it.
TEST_F(ZamekIdc, ARefusedRowIsReportedWithoutTheValuesItBinds) {
  dozizi::test::TScriptedUi script;
  for (int pokus = 0; pokus < 2; ++pokus) {
    model::TLHC lhc;
    SqlHlavicka(lhc);
    model::TOddeleni* o = SqlOddeleni(lhc);
    TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
    if (pokus == 0) {
      z.PridejOddeleni(*o);
      z.Commit();
      continue;
    }
    try {
      z.PridejOddeleni(*o);   // compartment 7 again: its stand's key is taken
      ADD_FAILURE() << "a repeated stand was written";
    } catch (const EChybaZdroje& e) {
      std::string text = e.what();
      // The database's path names the test's folder, whose name holds the process number.
      const std::string slozka = folder.Path().string();
      for (std::size_t i; (i = text.find(slozka)) != std::string::npos;) text.erase(i, slozka.size());
      EXPECT_NE(text.find("oddělení 7"), std::string::npos) << text;
      // The table in the program's words; the statement only in the details for the log.
      EXPECT_NE(text.find("tabulky \"POROST\" nelze zapsat řádek"), std::string::npos) << text;
      EXPECT_EQ(text.find("INSERT"), std::string::npos) << text;
      EXPECT_NE(common::PodrobnostiChyby(e).find("INSERT INTO POROST"), std::string::npos) << text;
      EXPECT_EQ(text.find("O'Brienovy"), std::string::npos) << text;   // the stand's text
      EXPECT_EQ(text.find("4711"), std::string::npos) << text;         // the unit's code
    }
    z.Rollback();
  }
}

}  // namespace
}  // namespace dozizi::stores::sql::test
