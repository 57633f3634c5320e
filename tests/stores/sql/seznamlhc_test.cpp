// seznamlhc_test.cpp — the unit list of the IDC database on an SQLite file: its order, the login, the
// current unit after a new read and after nastavQuLHC, and closing that never commits.
#include "stores/sql/seznamlhc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::stores::sql {
namespace {

db::TValue SeznamCislo(long long v) { return db::TValue(static_cast<std::int64_t>(v)); }

// The header table of the IDC database as the writer fills it, keyed on code and serial number.
void VytvorLHC(db::TSqlDatabase& d) {
  d.Execute(
      "create table LHC (LHC_KOD integer not null, LHC_KOD_ID integer not null, LHP_OD integer, LHP_DO integer, "
      "LHC_NAZ varchar(40), KAVR_KOD integer, ETAT_TO numeric(12,2), ETAT_TC numeric(12,2), NAHRANO date, "
      "PUVOD_DAT varchar(1), primary key (LHC_KOD, LHC_KOD_ID))");
}

class SeznamLhc : public ::testing::Test {
 protected:
  void SetUp() override {
    alias = db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()};
    aliasy.Set("LHP", alias);
    db::TSqlDatabase d;
    d.Connect(alias);
    VytvorLHC(d);
    // Inserted out of order: the list orders them.
    const std::vector<std::pair<long long, long long>> klice = {{620, 2}, {105, 1}, {620, 1}, {310, 1}, {620, 3}};
    for (const auto& [kod, id] : klice) {
      d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (?, ?, ?)",
                {SeznamCislo(kod), SeznamCislo(id), db::TValue("Celek " + std::to_string(kod))});
    }
  }

  long long PocetRadku() {
    db::TSqlDatabase d;
    d.Connect(alias);
    return d.Query("select count(*) as N from LHC").AsInteger(0, "N");
  }

  test::TTestFolder folder;
  db::TSqlAlias alias;
  db::TSqlAliases aliasy;
  db::TSqlConnections spojeni;
};

std::vector<std::pair<long long, long long>> Klice(const TSeznamLHC& s) {
  std::vector<std::pair<long long, long long>> out;
  for (std::size_t i = 0; i < s.Pocet(); ++i)
    out.emplace_back(s.QuLHC().AsInteger(i, "LHC_KOD"), s.QuLHC().AsInteger(i, "LHC_KOD_ID"));
  return out;
}

TEST_F(SeznamLhc, ListsTheUnitsByCodeAndSerialNumberWithTheirStatusTexts) {
  test::TScriptedUi script;
  TSeznamLHC seznam(spojeni, aliasy);
  ASSERT_TRUE(seznam.OtevriLHC());
  const std::vector<std::pair<long long, long long>> ocekavane = {{105, 1}, {310, 1}, {620, 1}, {620, 2}, {620, 3}};
  EXPECT_EQ(Klice(seznam), ocekavane);
  EXPECT_EQ(seznam.QuLHC().AsString(1, "LHC_NAZ"), "Celek 310");
  EXPECT_EQ(seznam.LHC_KOD(), 105);
  EXPECT_TRUE(script.Messages().empty());
  const std::vector<std::string> stavy = {"Přihašení do databáze", "Otvírám tabulku QuLHC", "Tabulka LHC nastavena."};
  EXPECT_EQ(script.Statuses(), stavy);
  EXPECT_TRUE(seznam.LHP_DATABASE()->InTransaction());
}

TEST_F(SeznamLhc, AConnectionOpenAlreadyAsksForNoLoginAndTheCurrentUnitStaysAfterANewRead) {
  auto d = std::make_unique<db::TSqlDatabase>();
  d->Connect(alias);
  spojeni.Adopt(TSeznamLHC::kJmenoSpojeni, std::move(d));
  // An unknown alias: a login would fail and ask the form, which the script does not expect.
  test::TScriptedUi script;
  TSeznamLHC seznam(spojeni, db::TSqlAliases{});
  ASSERT_TRUE(seznam.OtevriLHC());
  seznam.NastavAktualni(3);
  ASSERT_EQ(seznam.LHC_KOD_ID(), 2);
  // A unit added before the current one moves it down the list; the same unit stays current.
  seznam.LHP_DATABASE()->Execute("insert into LHC (LHC_KOD, LHC_KOD_ID) values (?, ?)",
                                 {SeznamCislo(200), SeznamCislo(1)});
  ASSERT_TRUE(seznam.OtevriLHC());
  EXPECT_EQ(*seznam.Aktualni(), 4u);
  EXPECT_EQ(seznam.LHC_KOD(), 620);
  EXPECT_EQ(seznam.LHC_KOD_ID(), 2);
  EXPECT_TRUE(script.AllAnswered());
}

TEST_F(SeznamLhc, AFailedLoginEndsWithTheMessageAndNoList) {
  test::TScriptedUi script;
  script.ExpectLogin(std::nullopt);   // the form, cancelled
  TSeznamLHC seznam(spojeni, db::TSqlAliases{});
  EXPECT_FALSE(seznam.OtevriLHC());
  ASSERT_FALSE(script.Messages().empty());
  EXPECT_NE(script.Messages().back().find("Databáze LHC nebude otevřena."), std::string::npos);
  EXPECT_FALSE(seznam.Otevreny());
  EXPECT_FALSE(seznam.Aktualni().has_value());
  EXPECT_EQ(seznam.LHC_KOD(), 0);
  EXPECT_EQ(spojeni.Find(TSeznamLHC::kJmenoSpojeni), nullptr);
  EXPECT_TRUE(script.AllAnswered());
}

TEST_F(SeznamLhc, NastavQuLhcFindsTheFirstUnitNotBelowTheKeyAndStopsAtTheEnd) {
  test::TScriptedUi script;
  TSeznamLHC seznam(spojeni, aliasy);
  struct TPripad {
    long long Kod, Id;
    std::pair<long long, long long> Ocekavany;
  };
  const std::vector<TPripad> pripady = {
      {620, 2, {620, 2}},   // present
      {310, 1, {310, 1}},
      {0, 0, {105, 1}},     // below the first
      {400, 1, {620, 1}},   // between codes: the next code's first unit
      {620, 0, {620, 1}},
      {999, 1, {620, 3}},   // code beyond the last unit: the end of the list
      {620, 9, {620, 3}},   // serial number beyond the last of its code: the end as well
  };
  for (const auto& p : pripady) {
    seznam.nastavQuLHC(p.Kod, p.Id);
    EXPECT_EQ(std::make_pair(seznam.LHC_KOD(), seznam.LHC_KOD_ID()), p.Ocekavany) << p.Kod << "/" << p.Id;
  }
}

TEST_F(SeznamLhc, ClosingOrFreeingTheListNeverCommits) {
  test::TScriptedUi script;
  {
    TSeznamLHC seznam(spojeni, aliasy);
    ASSERT_TRUE(seznam.OtevriLHC());
    seznam.LHP_DATABASE()->Execute("insert into LHC (LHC_KOD, LHC_KOD_ID) values (?, ?)",
                                   {SeznamCislo(700), SeznamCislo(1)});
    seznam.ZavriTabulky();
    EXPECT_EQ(spojeni.Find(TSeznamLHC::kJmenoSpojeni), nullptr);
  }
  EXPECT_EQ(PocetRadku(), 5);
  {
    TSeznamLHC seznam(spojeni, aliasy);
    ASSERT_TRUE(seznam.OtevriLHC());
    seznam.LHP_DATABASE()->Execute("delete from LHC");
  }   // freed with the transaction open
  EXPECT_EQ(PocetRadku(), 5);
  EXPECT_EQ(spojeni.Find(TSeznamLHC::kJmenoSpojeni), nullptr);
  // What a command commits itself stays.
  {
    TSeznamLHC seznam(spojeni, aliasy);
    ASSERT_TRUE(seznam.OtevriLHC());
    seznam.LHP_DATABASE()->Execute("insert into LHC (LHC_KOD, LHC_KOD_ID) values (?, ?)",
                                   {SeznamCislo(700), SeznamCislo(1)});
    seznam.LHP_DATABASE()->Commit();
  }
  EXPECT_EQ(PocetRadku(), 6);
}

}  // namespace
}  // namespace dozizi::stores::sql
