// fu_dtb_les_test.cpp — the window "Seznam LHC" shown offscreen on an SQLite IDC database: it lists the
// units, follows the current unit, runs its maintenance buttons and the apostrophe search "VybČárka".
#include "stores/sql/ui/fu_dtb_les.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stores/sql/ui/oknoseznamu_support.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::stores::sql {
namespace {

// Gives every number bound in these tests the single type std::int64_t before it reaches TValue;
// on platforms where that type is long, long long would be a different type for overload choice.
db::TValue OknoCislo(long long v) { return db::TValue(static_cast<std::int64_t>(v)); }

// The units go in as 620, then 105, and are expected back as 105, then 620, so the test tells
// ordering by number from insertion order.
TEST(OknoSeznamLhc, ListsTheUnitsOfTheDatabaseAndFollowsTheCurrentOne) {
  test::TTestFolder folder;
  const db::TSqlAlias alias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()};
  {
    // The setup connection lives only in this block, so its object is destroyed before the window
    // opens the same file.
    db::TSqlDatabase d;
    d.Connect(alias);
    d.Execute("create table LHC (LHC_KOD integer not null, LHC_KOD_ID integer not null, LHC_NAZ varchar(40), "
              "primary key (LHC_KOD, LHC_KOD_ID))");
    d.Execute("insert into LHC values (?, ?, ?)", {OknoCislo(620), OknoCislo(1), db::TValue(std::string("Adamov"))});
    d.Execute("insert into LHC values (?, ?, ?)", {OknoCislo(105), OknoCislo(2), db::TValue(std::string("Křtiny"))});
  }
  ui_test::TOknoSeznamu oknoSeznamu(alias);
  auto& script = oknoSeznamu.script;
  auto& seznam = oknoSeznamu.seznam;
  auto& okno = oknoSeznamu.okno;

  EXPECT_EQ(okno.windowTitle().toStdString(), "Seznam LHC");
  ASSERT_EQ(okno.SU_LHC()->rowCount(), 2);
  // Finds the name column by its header, so the checks don't depend on the column order of the
  // grid. It gives -1 when the header is absent, and the assertion below then stops the test
  // before that value is used as an index.
  const int nazev = [&] {
    for (int c = 0; c < okno.SU_LHC()->columnCount(); ++c)
      if (okno.SU_LHC()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("LHC_NAZ")) return c;
    return -1;
  }();
  ASSERT_GE(nazev, 0);
  EXPECT_EQ(okno.SU_LHC()->index(0, nazev).data().toString().toStdString(), "Křtiny");
  EXPECT_EQ(okno.SU_LHC()->index(1, nazev).data().toString().toStdString(), "Adamov");
  EXPECT_EQ(okno.Edit1()->text().toStdString(), "Tabulka LHC nastavena.");

  // Moving in the grid moves the current unit; "Zobraz jen LHC" reads anew and keeps it.
  okno.GU_LHC()->setCurrentIndex(okno.SU_LHC()->index(1, 0));
  EXPECT_EQ(seznam.LHC_KOD(), 620);
  // Row 1 is unit 620. A new read that fell back to the first row would make 105 current, so both
  // the unit number and the grid row are checked afterwards.
  okno.Tlacitko(QStringLiteral("Zobraz jen LHC"))->click();
  EXPECT_EQ(seznam.LHC_KOD(), 620);
  EXPECT_EQ(okno.GU_LHC()->currentIndex().row(), 1);

  // The captions serve as lookup keys and are spelled exactly, including the double space and the
  // trailing space in the renumbering one.
  for (const char* text : {"VybČárka", "Zrus LHC", "Kopíruj LHC", "Přečísluj  LHC ", "LHC výběry"}) {
    QPushButton* b = okno.Tlacitko(QString::fromUtf8(text));
    ASSERT_NE(b, nullptr) << text;
    EXPECT_TRUE(b->isEnabled()) << text;
  }
  EXPECT_TRUE(script.Messages().empty());
}

// The three operations form a chain, each working on the unit the previous one left current: 620/1
// is copied to 700/0, that copy is renumbered to 701/5, and 701/5 is deleted. Their order
// therefore can't be changed without changing the expected numbers.
TEST(OknoSeznamLhc, OneClickDeletesCopiesOrRenumbersTheCurrentUnit) {
  test::TTestFolder folder;
  const db::TSqlAlias alias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()};
  {
    db::TSqlDatabase d;
    d.Connect(alias);
    dozizi::test::VytvorSchemaIDC(d);
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (105, 2, 'Křtiny'), (620, 1, 'Adamov')");
    // Only unit 620 has a stand, which makes the count at the end show what happened to the rows
    // belonging to the copy.
    d.Execute("insert into POROST (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR) values (620, 1, 1, 1, 'a', '1')");
  }
  ui_test::TOknoSeznamu oknoSeznamu(alias);
  auto& script = oknoSeznamu.script;
  auto& seznam = oknoSeznamu.seznam;
  auto& okno = oknoSeznamu.okno;
  okno.GU_LHC()->setCurrentIndex(okno.SU_LHC()->index(1, 0));
  ASSERT_EQ(seznam.LHC_KOD(), 620);

  // Answers are queued before the click, because the dialogs are answered while click() is still
  // running. The login is queued for the copy alone.
  script.ExpectLogin(ui::TLoginAnswer{"LHP", "LHP", ""});
  script.ExpectText("LHC_KOD :", "700").ExpectText("LHC_KOD_ID :", "0");
  okno.Tlacitko(QStringLiteral("Kopíruj LHC"))->click();
  EXPECT_EQ(seznam.Pocet(), 3u);
  EXPECT_EQ(seznam.LHC_KOD(), 700);
  EXPECT_EQ(okno.SU_LHC()->rowCount(), 3);

  script.ExpectText("LHC_KOD :", "701").ExpectText("LHC_KOD_ID :", "5");
  okno.Tlacitko(QString::fromUtf8("Přečísluj  LHC "))->click();
  EXPECT_EQ(seznam.LHC_KOD(), 701);
  EXPECT_EQ(seznam.LHC_KOD_ID(), 5);

  // The question shows the new number and ID, but the name still comes from 620, carried along by
  // the copy and the renumbering.
  script.ExpectYesNo("LHC_KOD:701 ID:5  Adamov", true);
  okno.Tlacitko(QStringLiteral("Zrus LHC"))->click();
  EXPECT_EQ(seznam.Pocet(), 2u);
  EXPECT_TRUE(script.AllAnswered());
  db::TSqlDatabase d;
  d.Connect(alias);
  // One stand in total and one under 620 together show that the copied stand went away with 701
  // and the source kept its own. A row left behind under 700 or 701 would make the total 2.
  EXPECT_EQ(d.Query("select count(*) as N from POROST").AsInteger(0, "N"), 1);
  EXPECT_EQ(d.Query("select count(*) as N from POROST where LHC_KOD=620").AsInteger(0, "N"), 1);
}

// "VybČárka" lists the stand groups with an apostrophe in their text on both sides of a block boundary
// in RichEdit1, shows the block being read in DBGrid1 in place of the unit list while it runs, and the
// next press puts the unit list back.
TEST(OknoSeznamLhc, TheApostropheSearchListsItsLinesAndShowsItsGridUntilTheNextPress) {
  test::TTestFolder folder;
  const db::TSqlAlias alias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()};
  {
    db::TSqlDatabase d;
    d.Connect(alias);
    dozizi::test::VytvorSchemaIDC(d);
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (100099, 0, 'Adamov'), (100100, 0, 'Křtiny')");
    // The texts are bound as parameters, so their apostrophes can't end an SQL literal. The four
    // marks are LHC_KOD, ODD, PSK and PSK_TEXT, in that order.
    const std::string sql = "insert into POROST_SKUP (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, PSK_TEXT) "
                            "values (?, 0, ?, 1, 'a', '1', ?, ?)";
    d.Execute(sql, {OknoCislo(100099), OknoCislo(4), db::TValue("2b"), db::TValue("u O'Brienů")});
    d.Execute(sql, {OknoCislo(100100), OknoCislo(7), db::TValue("1"), db::TValue("'Dub'")});
    // The counterexample: it lies in the same unit as a matching row but has no apostrophe, so
    // ODD=8 must not appear in the result.
    d.Execute(sql, {OknoCislo(100100), OknoCislo(8), db::TValue("1"), db::TValue("bez apostrofu")});
    // This unit has no row in LHC, yet its group must be found, so the search can't be limited to
    // the listed units.
    d.Execute(sql, {OknoCislo(1000000), OknoCislo(9), db::TValue("3"), db::TValue("Na 'Skále")});
  }
  ui_test::TOknoSeznamu oknoSeznamu(alias);
  auto& script = oknoSeznamu.script;
  auto& okno = oknoSeznamu.okno;
  // Text left from before, which the exact comparison after the search requires to be gone.
  okno.RichEdit1()->setPlainText(QStringLiteral("dřívější text"));

  QPushButton* vybCarka = okno.Tlacitko(QString::fromUtf8("VybČárka"));
  ASSERT_NE(vybCarka, nullptr);
  vybCarka->click();
  EXPECT_EQ(okno.RichEdit1()->toPlainText().toStdString(),
            "or( LHC_KOD=100099 and ODD=4 and DIL='a' and POR='1' and PSK='2b' )\n"
            "or( LHC_KOD=100100 and ODD=7 and DIL='a' and POR='1' and PSK='1' )\n"
            "or( LHC_KOD=1000000 and ODD=9 and DIL='a' and POR='1' and PSK='3' )");
  // isHidden() reads the widget's own hidden state.
  EXPECT_TRUE(okno.GU_LHC()->isHidden());
  EXPECT_FALSE(okno.DBGrid1()->isHidden());
  EXPECT_EQ(okno.DataSource1()->rowCount(), 1);   // the last block: 1000000-1000100
  EXPECT_EQ(okno.Edit1()->text().toStdString(), "LHC 1000000-1000100");
  // Edit1 keeps just the last range, so the passage through an earlier block is looked up among
  // the recorded statuses.
  EXPECT_NE(std::find(script.Statuses().begin(), script.Statuses().end(), "LHC 100100-100200"), script.Statuses().end());

  vybCarka->click();
  EXPECT_FALSE(okno.GU_LHC()->isHidden());
  EXPECT_TRUE(okno.DBGrid1()->isHidden());
  EXPECT_EQ(okno.DataSource1()->rowCount(), 0);
  // Two rows, since 1000000 was never a unit in LHC.
  EXPECT_EQ(okno.SU_LHC()->rowCount(), 2);
  // The second press switches the grids back but leaves the three found lines in place.
  EXPECT_EQ(okno.RichEdit1()->toPlainText().count(QStringLiteral("or(")), 3);
  EXPECT_TRUE(script.Messages().empty());
}

// The search and the selection editor on a database without the table or column they read: the box
// names the database file and what it lacks in Czech, the log window adds SQLite's own words, and no
// editor opens on a list it cannot read.
TEST(OknoSeznamLhc, WhatTheDatabaseLacksIsNamedInCzechWithItsFile) {
  test::TTestFolder folder;
  const std::string soubor = (folder / "idc.sqlite").string();
  const db::TSqlAlias alias{db::TSqlAlias::TKind::Sqlite, soubor};
  {
    db::TSqlDatabase d;
    d.Connect(alias);
    d.Execute("create table LHC (LHC_KOD integer not null, LHC_KOD_ID integer not null, LHC_NAZ varchar(40), "
              "primary key (LHC_KOD, LHC_KOD_ID))");
    d.Execute("insert into LHC values (620, 1, 'Adamov')");
    // POROST exists without ODD_ID and POROST_SKUP is not created at all, so the two cases below
    // meet different errors: a missing column and a missing table.
    d.Execute("create table POROST (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, DIL varchar(1), POR varchar(1))");
  }
  ui_test::TOknoSeznamu oknoSeznamu(alias);
  auto& script = oknoSeznamu.script;
  auto& okno = oknoSeznamu.okno;
  ASSERT_EQ(okno.SU_LHC()->rowCount(), 1);

  // One case: the label for the trace, the action, the whole expected message, and the part of
  // SQLite's wording expected in the log.
  struct TPripad {
    const char* Co;
    std::function<void()> Stisk;
    std::string Zprava, Slova;
  };
  const TPripad pripady[] = {
      {"VybČárka", [&] { okno.Tlacitko(QString::fromUtf8("VybČárka"))->click(); },
       "Databáze \"" + soubor + "\" nemá tabulku \"POROST_SKUP\".", "no such table: POROST_SKUP"},
      {"LHC výběry", [&] { EXPECT_EQ(okno.LHCVybery(), nullptr); },
       "Databáze \"" + soubor + "\": v tabulce \"POROST\" chybí sloupec \"ODD_ID\".", "no such column: ODD_ID"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Co);
    // The script keeps its messages and logs across both cases, so the sizes before the press mark
    // where the new entries begin.
    const std::size_t zprav = script.Messages().size(), radku = script.Logs().size();
    p.Stisk();
    // Must hold before back() is read, and shows that one press gives exactly one box.
    ASSERT_EQ(script.Messages().size(), zprav + 1);
    EXPECT_EQ(script.Messages().back(), p.Zprava);
    const std::vector<std::string> nove(script.Logs().begin() + static_cast<std::ptrdiff_t>(radku), script.Logs().end());
    ASSERT_EQ(nove.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this checks the prefix.
    EXPECT_EQ(nove[0].rfind("Podrobnosti chyby: ", 0), 0u) << nove[0];
    EXPECT_NE(nove[0].find(p.Slova), std::string::npos) << nove[0];
  }
}

}  // namespace
}  // namespace dozizi::stores::sql
