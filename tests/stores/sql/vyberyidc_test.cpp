// vyberyidc_test.cpp — the selection editor of the IDC database on the SQLite schema: one editor per
// unit, the target view inside the editor's transaction, copies with the ODD_ID choice, refusals that
// change nothing, deletions of forest land and the end-of-transaction question.
#include "stores/sql/vyberyidc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::stores::sql {
namespace {

// Each test works on a fresh SQLite file holding two committed units, 4711/1 as the source and
// 620/1 as the target. An editor opened on one of them keeps a transaction of its own: a test
// picks a level with Vyber, if need be a row with NastavRadek, then copies, moves or deletes, and
// Zavri ends the transaction as the scripted answer says. Answers have to be queued before the
// call that asks for them. Uncommitted work is counted through the editor's connection and
// committed work through a separate one, and comparing the two shows what has really been written.
class VyberyIdc : public ::testing::Test {
 protected:
  void SetUp() override {
    alias = db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()};
    aliasy.Set("LHP", alias);
    db::TSqlDatabase d;
    d.Connect(alias);
    dozizi::test::VytvorSchemaIDC(d);
    d.StartTransaction();
    // The key columns shared by the tables below the unit; each insert appends its own deeper
    // columns, so the values must keep this order.
    const std::string por = "LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR";
    // The doubled quote stores the name as Zdroj's, the same text that Editor passes on, so titles
    // are tried with an apostrophe in them.
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (4711, 1, 'Zdroj''s')");
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (620, 1, 'Cíl')");
    // Source: stand 1a1 with a group "1 a" (a storey, a species with a damage, afforestation, a cadastral
    // row) and a category; stand 1a2 with non-forest land only.
    d.Execute("insert into POROST (" + por + ") values (4711,1,1,7,'a','1')");
    d.Execute("insert into POROST (" + por + ") values (4711,1,1,7,'a','2')");
    d.Execute("insert into PREKRYV (" + por + ", KATEGORIE) values (4711,1,1,7,'a','1','10a')");
    d.Execute("insert into POROST_SKUP (" + por + ", PSK) values (4711,1,1,7,'a','1','1 a')");
    d.Execute("insert into PS_V_KU (" + por + ", PSK, KU_KOD) values (4711,1,1,7,'a','1','1 a',600)");
    d.Execute("insert into ETAZ (" + por + ", PSK, ETAZ) values (4711,1,1,7,'a','1','1 a','1')");
    d.Execute("insert into DREVINA (" + por + ", PSK, ETAZ, DR_ZKR) values (4711,1,1,7,'a','1','1 a','1','SM')");
    d.Execute("insert into SKODY (" + por + ", PSK, ETAZ, DR_ZKR, POSKOZ_D) values (4711,1,1,7,'a','1','1 a','1','SM',3)");
    d.Execute("insert into DREV_ZALES (" + por + ", PSK, ETAZ, ZAL_DR) values (4711,1,1,7,'a','1','1 a','1','DB')");
    d.Execute("insert into BEZLESI (" + por + ", BZL, BZL_ID) values (4711,1,1,7,'a','2',1,1)");
    // Target: compartment 1 under two identifiers.
    d.Execute("insert into POROST (" + por + ") values (620,1,1,9,'b','1')");
    // Identifier 4 is stored after 9 and under the later DIL, so the order "4, 9" expected in the
    // copy question comes neither from insertion nor from DIL.
    d.Execute("insert into POROST (" + por + ") values (620,1,1,4,'c','1')");
    // The editors use other connections, so the rows must be committed before any of them opens.
    d.Commit();
  }

  // Gives an empty pointer when opening is refused, so tests assert the result before they use it.
  std::unique_ptr<TVyberyIDC> Editor(std::int64_t kod = 4711, std::int64_t id = 1) {
    return TVyberyIDC::Otevri(spojeni, aliasy, TDatabaseLogin{"LHP", "LHP", ""}, kod, id, "Zdroj's");
  }
  // Committed rows of unit 620/1 in a table.
  long long VCili(const std::string& tabulka) {
    // A connection of its own does not see what an editor has not committed yet; that is the
    // difference from Uvnitr.
    db::TSqlDatabase d;
    d.Connect(alias);
    return d.Query("select count(*) as N from " + tabulka + " where LHC_KOD=620 and LHC_KOD_ID=1").AsInteger(0, "N");
  }
  // Runs on the editor's own connection, so uncommitted rows count too. The argument is whatever
  // follows "from" and may carry a where clause.
  long long Uvnitr(TVyberyIDC& e, const std::string& sql) {
    return e.Databaze().Query("select count(*) as N from " + sql).AsInteger(0, "N");
  }
  // Finds the first row of the current selection with the given value. A missing value is a
  // non-fatal failure: the test is marked failed but goes on with row 0.
  static std::size_t Radek(const TVyberyIDC& e, const std::string& sloupec, const std::string& hodnota) {
    for (std::size_t i = 0; i < e.QuVyber().Rows.size(); ++i)
      if (e.QuVyber().AsString(i, sloupec) == hodnota) return i;
    ADD_FAILURE() << hodnota;
    return 0;
  }
  void Cil(TVyberyIDC& e) { e.NastavCil(TKlicLHC{620, 1}, "Cíl"); }

  // Declared first and therefore destroyed last, after the connections that use the database file
  // in it.
  dozizi::test::TTestFolder folder;
  db::TSqlAlias alias;
  db::TSqlAliases aliasy;
  // Shared by all editors of a test; a second editor for the same unit can be noticed because the
  // first one's connection is registered here under a name built from the unit's key.
  db::TSqlConnections spojeni;
};

TEST_F(VyberyIdc, ASecondEditorForOneUnitIsRefusedAndTheFirstStaysAsItWas) {
  test::TScriptedUi script;
  auto prvni = Editor();
  ASSERT_TRUE(prvni);
  EXPECT_EQ(prvni->Titulek(), "Výběry 4711-1 Zdroj's");
  EXPECT_TRUE(prvni->Databaze().InTransaction());
  // An uncommitted mark on both source stands. If the refused second opening rolled back or
  // replaced this transaction, the count of 2 below would drop to 0.
  prvni->Databaze().Execute("update POROST set POR_TEXT='x' where LHC_KOD=4711");
  script.ExpectMessage("Nelze připojit databázi. Pravděpodobně se snažíš otevří podruhé stejný LHC.");
  EXPECT_FALSE(Editor());
  EXPECT_TRUE(script.AllAnswered());
  EXPECT_EQ(spojeni.Find(TVyberyIDC::JmenoSpojeni(4711, 1)), &prvni->Databaze());
  EXPECT_TRUE(prvni->Databaze().InTransaction());
  EXPECT_EQ(Uvnitr(*prvni, "POROST where POR_TEXT='x'"), 2);
  // Another unit has an editor of its own.
  EXPECT_TRUE(Editor(620, 1));
}

TEST_F(VyberyIdc, AStandGroupCopiedWithoutItsStandBringsTheStandFirstAndTheTargetViewSeesIt) {
  test::TScriptedUi script;
  auto e = Editor();
  ASSERT_TRUE(e);
  Cil(*e);
  // Selects stand groups. The source has just one, so no row has to be set before copying.
  e->Vyber(TStavVyberu::vybranoPSK);
  ASSERT_EQ(e->QuVyber().Rows.size(), 1u);
  // Compartment 1 exists in the target under 4 and 9: both offered, the lower one filled in; kept.
  script.ExpectText("Byla nalezena oddělění : 1 s níže uvedenými  ID: 4, 9", "4");
  EXPECT_TRUE(e->Kopiruj());
  EXPECT_EQ(e->LODD_ID(), "4");
  // Exactly one row is expected in each table under the full target key 620/1/1/4. POROST is
  // narrowed to stand 'a' 1, because the seeded stand 'c' 1 lies under identifier 4 as well.
  for (const char* t : {"POROST where DIL='a' and POR='1'", "POROST_SKUP where PSK='1 a'", "PS_V_KU where KU_KOD=600",
                        "ETAZ where ETAZ='1'", "DREVINA where DR_ZKR='SM'", "SKODY where POSKOZ_D=3",
                        "DREV_ZALES where ZAL_DR='DB'"})
    EXPECT_EQ(Uvnitr(*e, std::string(t) + " and LHC_KOD=620 and LHC_KOD_ID=1 and ODD=1 and ODD_ID=4"), 1) << t;
  // Only the stand group's stand, no category, no non-forest land of another stand.
  EXPECT_EQ(Uvnitr(*e, "PREKRYV where LHC_KOD=620"), 0);
  EXPECT_EQ(Uvnitr(*e, "BEZLESI where LHC_KOD=620"), 0);
  // The target view works inside the editor's transaction: it lists the copied group, while VCili,
  // reading from outside, still counts none.
  auto kontrola = e->OtevriCil();
  ASSERT_TRUE(kontrola);
  EXPECT_EQ(kontrola->Titulek(), "Kontrola 620-1 Cíl");
  EXPECT_EQ(kontrola->QuVyber().Rows.size(), 2u);   // (1, 4) and (1, 9)
  kontrola->Vyber(TStavVyberu::vybranoPSK);
  EXPECT_EQ(kontrola->QuVyber().Rows.size(), 1u);
  EXPECT_EQ(VCili("POROST_SKUP"), 0);   // nothing committed yet
  // Closing asks; "NE" takes the copy back.
  script.ExpectChoice("Ukončení transakce", "NE");
  // True says that the editor was closed, not that anything was saved; the counts below show the
  // rollback, with just the two seeded target stands left.
  EXPECT_TRUE(e->Zavri());
  EXPECT_EQ(Uvnitr(*e, "POROST_SKUP where LHC_KOD=620"), 0);
  EXPECT_EQ(Uvnitr(*e, "POROST where LHC_KOD=620"), 2);
  EXPECT_TRUE(script.AllAnswered());
}

TEST_F(VyberyIdc, ClosingWithNothingChangedCommitsSilentlyAndTheAnswerCanKeepTheTransactionOpen) {
  {
    test::TScriptedUi script;   // any question fails the test
    auto e = Editor();
    ASSERT_TRUE(e);
    // A statement run straight on the connection is not counted as a change made by the editor, so
    // Zavri asks nothing, yet it still commits it.
    e->Databaze().Execute("update LHC set LHC_NAZ='Nový' where LHC_KOD=4711");
    EXPECT_TRUE(e->Zavri());
  }
  db::TSqlDatabase d;
  d.Connect(alias);
  EXPECT_EQ(d.Query("select LHC_NAZ from LHC where LHC_KOD=4711").AsString(0, "LHC_NAZ"), "Nový");

  test::TScriptedUi script;
  auto e = Editor();
  ASSERT_TRUE(e);
  Cil(*e);
  e->Vyber(TStavVyberu::vybranoBZL);
  // The answer is 9 instead of the lower identifier 4, so the final count under ODD_ID 9 proves
  // that the typed choice is followed.
  script.ExpectText("Byla nalezena oddělění", "9");
  EXPECT_TRUE(e->Kopiruj());
  // "Pokračovat" returns to the editor with the transaction and the copy as they were.
  script.ExpectChoice("Ukončení transakce", "POKRACOVAT");
  // False means the editor stays open, so the same copy can be committed by the next Zavri.
  EXPECT_FALSE(e->Zavri());
  EXPECT_TRUE(e->Databaze().InTransaction());
  EXPECT_TRUE(e->MaCil());
  script.ExpectChoice("Ukončení transakce", "ANO");
  EXPECT_TRUE(e->Zavri());
  EXPECT_EQ(VCili("BEZLESI"), 1);
  EXPECT_EQ(VCili("POROST"), 3);   // the stand of the non-forest land came with it, under ODD_ID 9
  // This connection was opened before the copy; it finds the stand now because the transaction has
  // been committed.
  EXPECT_EQ(d.Query("select count(*) as N from POROST where LHC_KOD=620 and ODD_ID=9 and DIL='a'").AsInteger(0, "N"), 1);
  EXPECT_TRUE(script.AllAnswered());
}

TEST_F(VyberyIdc, AnExistingStandIsNotCopiedAndAMoveWhoseCopyWasRefusedDeletesNothing) {
  test::TScriptedUi script;
  auto e = Editor();
  ASSERT_TRUE(e);
  Cil(*e);
  e->Vyber(TStavVyberu::vybranoPOR);
  // Two stands are listed, and only stand 1 has a group, so the row is looked up by value instead
  // of relying on its position.
  e->NastavRadek(Radek(*e, "POR", "1"));
  script.ExpectText("Byla nalezena oddělění", "4");
  EXPECT_TRUE(e->Kopiruj());
  // Taken after the successful copy, so it holds the two seeded stands and the new one; the
  // refused copy must leave it at that.
  const long long vCili = Uvnitr(*e, "POROST where LHC_KOD=620");
  script.ExpectMessage("Nelze kopírovat, porost už existuje.");
  EXPECT_FALSE(e->Kopiruj());
  EXPECT_EQ(Uvnitr(*e, "POROST where LHC_KOD=620"), vCili);
  script.ExpectMessage("Nelze kopírovat, porost už existuje.");
  script.ExpectMessage("zdroj nebyl smazán");
  // A move copies first and deletes the source only if the copy succeeded, hence two messages: the
  // copy's refusal, then the note that the source stays. No identifier question is queued for
  // either repeat.
  EXPECT_FALSE(e->Presun());
  EXPECT_EQ(Uvnitr(*e, "POROST where LHC_KOD=4711"), 2);
  EXPECT_EQ(Uvnitr(*e, "POROST_SKUP where LHC_KOD=4711"), 1);
  EXPECT_FALSE(e->Mazano());
  EXPECT_TRUE(script.AllAnswered());
}

TEST_F(VyberyIdc, ARowTheDatabaseRefusesIsReportedAndNotWrittenUnderAnotherCompartment) {
  test::TScriptedUi script;
  auto e = Editor();
  ASSERT_TRUE(e);
  // A temp trigger exists only for the connection that creates it, so it has to go through the
  // editor's. It refuses storeys of unit 620 alone, and abort undoes just the failing insert,
  // leaving the transaction open.
  e->Databaze().Execute(
      "create temp trigger odmitni_etaz before insert on ETAZ when new.LHC_KOD = 620 begin select raise(abort, 'no'); end");
  Cil(*e);
  e->Vyber(TStavVyberu::vybranoPSK);
  script.ExpectText("Byla nalezena oddělění", "4");
  script.ExpectRowMessage("tabulky ETAZ", false);
  EXPECT_FALSE(e->Kopiruj());
  EXPECT_EQ(Uvnitr(*e, "ETAZ where LHC_KOD=620"), 0);
  // No stand may end up under the identifier -1 when a row fails.
  EXPECT_EQ(Uvnitr(*e, "POROST where ODD_ID=-1"), 0);
  ASSERT_FALSE(e->Log().empty());
  EXPECT_NE(e->Log().back().find("Nelze provést 'INSERT into ETAZ"), std::string::npos);
  // A move with a failed row deletes nothing either.
  for (const char* t : {"POROST_SKUP", "PS_V_KU", "DREV_ZALES", "DREVINA", "SKODY"})
    e->Databaze().Execute(std::string("delete from ") + t + " where LHC_KOD=620");
  // With the other copied rows cleared above, the move meets the same refused storey again; the
  // copied stand was left in place.
  script.ExpectRowMessage("tabulky ETAZ", false);
  script.ExpectMessage("zdroj nebyl smazán");
  EXPECT_FALSE(e->Presun());
  EXPECT_EQ(Uvnitr(*e, "POROST_SKUP where LHC_KOD=4711"), 1);
}

TEST_F(VyberyIdc, DeletingForestLandAsksAboutTheEmptyStandAndLeavesNonForestLandAlone) {
  test::TScriptedUi script;
  auto e = Editor();
  ASSERT_TRUE(e);
  e->Vyber(TStavVyberu::vybranoBZL);
  script.ExpectMessage("Bezlesí není porostní půda.");
  // Non-forest land is refused with a message; the row stays and Mazano remains false, so this
  // attempt alone would not count as a deletion.
  e->Smaz(true);
  EXPECT_EQ(Uvnitr(*e, "BEZLESI"), 1);
  EXPECT_FALSE(e->Mazano());
  e->Vyber(TStavVyberu::vybranoPOR);
  e->NastavRadek(Radek(*e, "POR", "1"));
  // The group was all that stand 1a1 held, so deleting it leaves the stand empty and raises the
  // question. Answering yes removes the stand too, which takes POROST from 2 rows to 1.
  script.ExpectYesNo("Porost  1a1  neobsahuje žádnou POROST_SKUP,BEZLESI ani JINY_POZ.", true);
  e->Smaz(true);
  EXPECT_TRUE(e->Mazano());
  for (const char* t : {"POROST_SKUP", "PS_V_KU", "ETAZ", "DREVINA", "SKODY", "DREV_ZALES", "PREKRYV"})
    EXPECT_EQ(Uvnitr(*e, std::string(t) + " where LHC_KOD=4711"), 0) << t;
  EXPECT_EQ(Uvnitr(*e, "POROST where LHC_KOD=4711"), 1);   // stand 1a2 with its non-forest land stays
  EXPECT_EQ(Uvnitr(*e, "BEZLESI where LHC_KOD=4711"), 1);
  // A deletion makes the end of the transaction ask.
  script.ExpectChoice("Ukončení transakce", "NE");
  EXPECT_TRUE(e->Zavri());
  // "NE" rolls the deletion back, so the group is there again.
  EXPECT_EQ(Uvnitr(*e, "POROST_SKUP where LHC_KOD=4711"), 1);
  EXPECT_TRUE(script.AllAnswered());
}

}  // namespace
}  // namespace dozizi::stores::sql
