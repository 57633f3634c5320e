// vyblhcid_test.cpp — the dialog "Zadej LHC" and the key choice of the imports into IDC and DUZ: texts
// that are not integers, pairs the database holds, and Storno that asks the database nothing.
#include "stores/sql/vyblhcid.h"

#include <gtest/gtest.h>

#include "stores/sql/sqlstores_support.h"

namespace dozizi::stores::sql::test {
namespace {

// The dialog is driven by queued answers, LHC_KOD first and LHC_KOD_ID second; a refusal gives a
// message and then asks for both again. TFVybLHCID judges only the text, while VyberNovyKlicIDC
// and VyberNovyKlicDUZ also look the key up in the database. An empty result means that the user
// cancelled.
class VybLhcId : public TSqlZdrojTest {
 protected:
  void SetUp() override {
    TSqlZdrojTest::SetUp();
    db.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID) values (4711, 1)");
    // Identifier 5 belongs to code 900 here, so 4711/5 can clash by the identifier alone.
    db.Execute("insert into T_LHC (LHC_KOD, LHC_ID) values (900, 5)");
  }
};

TEST_F(VybLhcId, ATextThatIsNotAnIntegerIsRefusedAndAskedAgain) {
  struct TPripad {
    const char* Kod;
    const char* Id;
  };
  // Each case spoils one field and leaves the other valid, so either field is enough for a
  // refusal.
  for (const TPripad& p : {TPripad{"12a", "1"}, TPripad{"4711", ""}, TPripad{"1' or '1'='1", "1"}, TPripad{"1.5", "2"}}) {
    SCOPED_TRACE(std::string(p.Kod) + "/" + p.Id);
    dozizi::test::TScriptedUi script;
    script.ExpectText("LHC_KOD :", p.Kod).ExpectText("LHC_KOD_ID :", p.Id);
    script.ExpectMessage("Zadání není v pořádku.");
    // Blanks around a number are accepted: " 4712 " gives 4712 and "3 " gives 3.
    script.ExpectText("LHC_KOD :", " 4712 ").ExpectText("LHC_KOD_ID :", "3 ");
    const auto k = TFVybLHCID("4711", "1");
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->LHC_KOD, 4712);
    EXPECT_EQ(k->LHC_KOD_ID, 3);
    EXPECT_TRUE(script.AllAnswered());
  }
}

TEST_F(VybLhcId, AnExistingPairGivesTheMessageAndTheDialogAgain) {
  dozizi::test::TScriptedUi script;
  script.ExpectText("LHC_KOD :", "4711").ExpectText("LHC_KOD_ID :", "1");
  script.ExpectMessage("Nelze zkopírovat. LHC_KOD \"4711\", LHC_KOD_ID \"1\" již existuje. Zadej znovu.");
  // The same code with another identifier passes, since only the pair must be new.
  script.ExpectText("LHC_KOD :", "4711").ExpectText("LHC_KOD_ID :", "2");
  const auto k = VyberNovyKlicIDC(db, 4711, 1, TDialektSQL::Sqlite);
  ASSERT_TRUE(k.has_value());
  EXPECT_EQ(k->LHC_KOD_ID, 2);
  EXPECT_TRUE(script.AllAnswered());
}

TEST_F(VybLhcId, DuzRefusesAnIdentifierHeldUnderAnyCode) {
  dozizi::test::TScriptedUi script;
  script.ExpectText("LHC_KOD :", "4711").ExpectText("LHC_KOD_ID :", "5");
  script.ExpectMessage("Nelze zkopírovat. LHC_KOD \"4711\", LHC_KOD_ID \"5\" již existuje. Zadej znovu.");
  // For DUZ a free identifier is enough; 6 is held by no row.
  script.ExpectText("LHC_KOD :", "4711").ExpectText("LHC_KOD_ID :", "6");
  const auto k = VyberNovyKlicDUZ(db, 4711, 1, TDialektSQL::Sqlite);
  ASSERT_TRUE(k.has_value());
  EXPECT_EQ(k->LHC_KOD, 4711);
  EXPECT_EQ(k->LHC_KOD_ID, 6);
}

TEST_F(VybLhcId, StornoWritesAndAsksTheDatabaseNothing) {
  // A database that is not connected: any query would fail the choice.
  db::TSqlDatabase odpojena;
  // Pass 0 cancels at the first field, so the second is never asked for; pass 1 cancels at the
  // second.
  for (int kde = 0; kde < 2; ++kde) {
    dozizi::test::TScriptedUi script;
    if (kde == 0) {
      script.ExpectText("LHC_KOD :", std::nullopt);
    } else {
      script.ExpectText("LHC_KOD :", "12").ExpectText("LHC_KOD_ID :", std::nullopt);
    }
    EXPECT_FALSE(VyberNovyKlicIDC(odpojena, 1, 1, TDialektSQL::Sqlite).has_value());
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_TRUE(script.AllAnswered());
  }
  dozizi::test::TScriptedUi script;
  script.ExpectText("LHC_KOD :", std::nullopt);
  EXPECT_FALSE(VyberNovyKlicDUZ(odpojena, 1, 1, TDialektSQL::Sqlite).has_value());
}

}  // namespace
}  // namespace dozizi::stores::sql::test
