// zdrojidc_test.cpp — the IDC store on an SQLite database: the INSERT lines word for word and the
// bound value of each form, the owner and terrain-type look-ups, the session that leaves the database
// as it was on a refused row, a failure or a stop, and the reader: compartment boundaries, the lowest
// ODD_ID, organisation levels, repeated land rows, the cadastral area and the dry-tree share.
#include "stores/sql/zdrojidc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>

#include "common/textychyb.h"
#include "model/levels/urovne.h"
#include "platform/ui/interaction.h"
#include "stores/sql/sqlstores_support.h"

namespace dozizi::stores::sql::test {
namespace {

// Tests the store from both sides. The first fixture builds a sample model in memory, sends it
// through a write session and then looks at the recorded statements and, with plain SQL, at the
// tables. The derived reader fixture goes the other way: it inserts rows with plain SQL and reads
// them through a session opened for reading, so a mistake in the writer cannot cover one in the
// reader. Rows of a write session last only after Commit; Rollback, or freeing the session without
// Commit, takes them back. The data lie under the header key 4711, 1, which the sessions and the
// hand-written rows must share.
class ZdrojIdc : public TSqlZdrojTest {
 protected:
  // Writes the header and compartment 7 in one session and commits it.
  void ZapisVzorek() {
    // The header and the compartment are built before the session opens and outlive it, since the
    // calls below take them by reference.
    model::TLHC lhc;
    SqlHlavicka(lhc);
    model::TOddeleni* o = SqlOddeleni(lhc);
    TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
    // Tracing is switched on before the first write, so the header's INSERT is recorded as well.
    // Tests that look at statements depend on this.
    z.NastavSledovani(Zaznamy());
    z.UlozHlavicku(lhc);
    z.PridejOddeleni(*o);
    z.Commit();
  }
  // Gives the row count of each table listed here, keyed by its name. Tests take it before and
  // after an action and compare the two maps, so a single leftover row in one table is enough to
  // fail them. A table left out of the list is not watched.
  std::map<std::string, long long> Pocty() {
    std::map<std::string, long long> out;
    for (const char* t : {"LHC", "MAJETEK", "POROST", "PREKRYV", "POROST_SKUP", "PS_V_KU", "ETAZ", "DREVINA", "SKODY",
                          "DREV_ZALES", "BEZLESI", "JINE_POZ"})
      out[t] = Pocet(t);
    return out;
  }
};

// Writes the sample once, then compares the first line of the recorded statements with a fixed
// text per table. The sample must fill each table listed, otherwise the test stops at the empty
// list.
TEST_F(ZdrojIdc, EveryInsertLineIsWrittenWordForWord) {
  // Put in directly through the database, before tracing starts, so it is not among the recorded
  // statements.
  db.Execute("insert into TER_TYPY (TER_TYP) values (0)");
  dozizi::test::TScriptedUi script;
  ZapisVzorek();
  // The uneven spaces inside these texts belong to the expected value, because the comparison is
  // exact. Tidying them here breaks the test.
  const std::vector<std::pair<std::string, std::string>> radky = {
      {"LHC", "INSERT INTO LHC (LHC_KOD,LHC_KOD_ID,LHP_OD,LHP_DO,LHC_NAZ,KAVR_KOD,ETAT_TO,ETAT_TC,NAHRANO,PUVOD_DAT)"},
      {"MAJETEK", "INSERT INTO MAJETEK (LHC_KOD,LHC_KOD_ID,MAJ_KOD,MAJ_DRUH,MAJ_NAZ)"},
      {"POROST", "INSERT INTO POROST (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,MAJ_KOD,LES_OBL,PAS_OHR,OLH,OR_UR1_KOD,"
                 "OR_UR2_KOD,OR_UR3_KOD,HIST_ROZD,SDR_POR,POR_TEXT,HIST_LHC,HIST_LHPOD,KATEG_ST,DRUH_UZIV_ST,"
                 "TER_SK_POR_ST)"},
      {"PREKRYV", "INSERT INTO PREKRYV (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, KATEG_URC, KATEGORIE)"},
      {"PS_V_KU", "INSERT INTO PS_V_KU ( LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, KU_KOD)"},
      {"POROST_SKUP", "INSERT INTO POROST_SKUP (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK,KVAL_P,LES_URAD,"
                      "SLT,TER_TYP,PSK_P0,PSK_V,PSK_P,LT,PRIB_VZD,PSK_TEXT)"},
      {"ETAZ", "INSERT INTO ETAZ (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ,    HOSP_TV,ETAZ_PS,"
               "ETAZ_PP,VEK,ZAKM,HS,OBMYTI,OBN_DOBA,PRO_P,PRO_NAL,PRO_POC,TV_P,TV_NAL,TV_POC,TO_P,TO_DUVOD,TO_NAL,"
               "TVYB_P,TVYB_NAL,ZP_TEZ_ST,TER_TYP_ST,NALEH_ST)"},
      {"DREVINA", "INSERT INTO DREVINA (LHC_KOD,LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ, DR_ZKR, DR_ID, DR_PUVOD, "
                  "IMISE, GEN_KLAS, VYB_STR, ZAST, VYSKA, TLOUSTKA,BON_R, BON_A, DR_ZAS_HA, DR_ZAS_CEL, DR_KVAL, "
                  "DR_TV, DR_TO, PODIL_TN, OBJ_SOUSI, PROC_SOUSI)"},
      {"SKODY", "INSERT INTO SKODY (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ, DR_ZKR, DR_ID, "
                "POSKOZ_D, POSKOZ_R, POSKOZ_ST)"},
      {"DREV_ZALES", "INSERT INTO DREV_ZALES (LHC_KOD,      LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, "
                     "ETAZ,ZAL_ID,ZAL_DR,ZAL_DRUH,ZAL_P,ZAL_DR_P)"},
      {"BEZLESI", "INSERT INTO BEZLESI (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,BZL,BZL_ID,KVAL_P,KU_KOD,BZL_P0,BZL_V,"
                  "BZL_P,BZL_DRUH,BZL_VYUZ)"},
      {"JINE_POZ", "INSERT INTO JINE_POZ (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,JP,JP_ID,KU_KOD,MAJ_KOD,KVAL_P,"
                   "DRUH_POZ,LES_URAD,JP_P0,JP_V,JP_P,JP_DRUH,JP_VYUZ)"},
  };
  for (const auto& [tabulka, radek] : radky) {
    // The space after the table name matters: without it the search for POROST would also match
    // POROST_SKUP.
    const auto prikazy = Prikazy("INSERT INTO " + tabulka + " ");
    // Without this stop a table with no recorded statement would run through the inner loop zero
    // times and pass unchecked.
    ASSERT_FALSE(prikazy.empty()) << tabulka;
    for (const auto& p : prikazy) {
      EXPECT_EQ(p.PrvniRadek(), radek);
      // The VALUES line holds one placeholder per value (the owner's fixed name stays a literal).
      const std::string hodnoty = p.Sql.substr(p.Sql.find('\n') + 1);
      // rfind with position 0 looks only at the start of the text, so this means "begins with".
      ASSERT_EQ(hodnoty.rfind("VALUES      (", 0), 0u) << hodnoty;
      // The first apostrophe in the line must be the one that opens the fixed owner name; for the
      // other tables there must be none, which shows that texts are bound and not pasted into the
      // SQL.
      EXPECT_EQ(hodnoty.find('\''), tabulka == "MAJETEK" ? hodnoty.find("'nevyplněn'") : std::string::npos);
      EXPECT_EQ(static_cast<std::size_t>(std::count(hodnoty.begin(), hodnoty.end(), '?')), p.Hodnoty.size()) << tabulka;
    }
    // The tables start empty, so equal numbers mean that each recorded INSERT left exactly one
    // row.
    EXPECT_EQ(Pocet(tabulka), static_cast<long long>(prikazy.size())) << tabulka;
  }
  // No statement of OST or PARC_PL_JP.
  EXPECT_TRUE(Prikazy("INSERT INTO PARC_PL_JP").empty());
  EXPECT_EQ(Pocet("JINE_POZ"), 1);
}

// Reads the sample back with plain SQL and checks one or more columns for each way a value is
// converted on its way from the model to a bound parameter.
TEST_F(ZdrojIdc, EachValueFormBindsItsValue) {
  db.Execute("insert into TER_TYPY (TER_TYP) values (0)");
  dozizi::test::TScriptedUi script;
  ZapisVzorek();
  const db::TSqlResult lhc = Radky("select * from LHC");
  ASSERT_EQ(lhc.Rows.size(), 1u);
  EXPECT_EQ(lhc.AsString(0, "LHC_NAZ"), "Lesy U Nováků's");   // esc: the apostrophe kept
  EXPECT_EQ(lhc.AsInteger(0, "ETAT_TC"), 35);
  EXPECT_EQ(DatumZeSloupce(lhc.Value(0, "LHP_OD")), "01.01.2015");
  // NAHRANO is expected to hold the day of writing, so the expected text is made from the local
  // clock. tm_mon counts from 0 and tm_year from 1900, hence the + 1 and + 1900.
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char dnes[16];
  std::snprintf(dnes, sizeof dnes, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  EXPECT_EQ(DatumZeSloupceSql(lhc.Value(0, "NAHRANO")), std::optional<std::string>(dnes));

  // The order by POR fixes which stand is row 0 and which is row 1; the checks below rely on it.
  const db::TSqlResult por = Radky("select * from POROST order by POR");
  ASSERT_EQ(por.Rows.size(), 2u);
  EXPECT_EQ(por.AsInteger(0, "MAJ_KOD"), 101);
  EXPECT_EQ(por.AsString(0, "POR_TEXT"), "Porost u O'Brienovy cesty");
  EXPECT_EQ(por.AsString(0, "OLH"), "17");
  // Each level after the first takes three digits: 5 * 1000000 + 12 * 1000 + 3 = 5012003.
  EXPECT_EQ(por.AsInteger(0, "ODD_ID"), 5012003);   // levels 5, 12, 3 of the first stand
  // The second stand has only level 5, yet carries the same number: the identifier belongs to the
  // compartment and is not worked out again for each stand.
  EXPECT_EQ(por.AsInteger(1, "ODD_ID"), 5012003);
  EXPECT_EQ(DatumZeSloupce(por.Value(0, "HIST_LHPOD")), "01.01.2005");
  // One organisation level: the other two null.
  EXPECT_EQ(por.AsInteger(1, "OR_UR1_KOD"), 5);
  EXPECT_TRUE(db::IsNull(por.Value(1, "OR_UR2_KOD")));
  EXPECT_TRUE(db::IsNull(por.Value(1, "OR_UR3_KOD")));

  const db::TSqlResult psk = Radky("select * from POROST_SKUP order by PSK");
  EXPECT_TRUE(db::IsNull(psk.Value(0, "KVAL_P")));    // 0 gives null in the group
  EXPECT_EQ(psk.AsInteger(1, "KVAL_P"), 3);
  EXPECT_DOUBLE_EQ(psk.AsFloat(0, "PSK_V"), 2.46);   // two decimals
  EXPECT_EQ(psk.AsString(0, "PSK_TEXT"), "Skupina s 'uvozovkou'");
  const db::TSqlResult et = Radky("select * from ETAZ order by PSK");
  EXPECT_EQ(et.AsString(0, "PRO_NAL"), "1");          // trim
  EXPECT_DOUBLE_EQ(et.AsFloat(0, "TO_DUVOD"), 1.5);  // num: "," read as "."
  // Null and an empty text are both accepted here; the test does not fix which of them a blank
  // value becomes.
  EXPECT_TRUE(db::IsNull(et.Value(0, "TVYB_NAL")) || et.AsString(0, "TVYB_NAL").empty());
  const db::TSqlResult bzl = Radky("select * from BEZLESI");
  // Null is tested apart from the number, so the result does not hang on what AsInteger gives for
  // a null. The same zero turns into null in POROST_SKUP above, so the two conversions must not be
  // merged.
  EXPECT_FALSE(db::IsNull(bzl.Value(0, "KVAL_P")));  // 0 stays 0 in non-forest land
  EXPECT_EQ(bzl.AsInteger(0, "KVAL_P"), 0);
  EXPECT_EQ(bzl.AsString(0, "BZL_VYUZ"), "cesta k O'Brienovi");
  const db::TSqlResult dr = Radky("select * from DREVINA order by DR_ID");
  EXPECT_EQ(dr.AsInteger(0, "VYB_STR"), 99);   // "V"
  EXPECT_EQ(dr.AsInteger(0, "PROC_SOUSI"), 5);
  EXPECT_EQ(dr.AsInteger(0, "PODIL_TN"), 0);
}

// Follows the two look-ups made while writing: whether the owner already has a row, and whether
// the terrain type is known. The order is taken from the recorded statements, since the tables do
// not show which row came first.
TEST_F(ZdrojIdc, OwnerRowBeforeTheFirstStandOfAnOwnerAndTerrainTypeAsFound) {
  db.Execute("insert into TER_TYPY (TER_TYP) values (0)");
  dozizi::test::TScriptedUi script;
  ZapisVzorek();
  // One MAJETEK row for the two stands of owner 101, inserted before the first POROST row.
  const db::TSqlResult maj = Radky("select * from MAJETEK");
  ASSERT_EQ(maj.Rows.size(), 1u);
  EXPECT_EQ(maj.AsString(0, "MAJ_NAZ"), "nevyplněn");
  EXPECT_EQ(maj.AsInteger(0, "MAJ_DRUH"), 2);
  std::vector<std::string> poradi;
  // "INSERT INTO " is 12 characters long, so substr(12, 7) cuts out the table name: "MAJETEK", or
  // "POROST " with its space. That space also keeps POROST_SKUP out of the list.
  for (const auto& z : zaznamy)
    if (z.Sql.rfind("INSERT INTO MAJETEK", 0) == 0 || z.Sql.rfind("INSERT INTO POROST ", 0) == 0) poradi.push_back(z.Sql.substr(12, 7));
  EXPECT_EQ(poradi, (std::vector<std::string>{"MAJETEK", "POROST ", "POROST "}));
  // The blank terrain type is looked up as 0 (found), type 7 is not in TER_TYPY: null.
  const db::TSqlResult psk = Radky("select PSK, TER_TYP from POROST_SKUP order by PSK");
  // Row 0 is the group with the blank type. Its 0 exists in TER_TYPY only because the test
  // inserted it at the start.
  EXPECT_EQ(psk.AsInteger(0, "TER_TYP"), 0);
  EXPECT_FALSE(db::IsNull(psk.Value(0, "TER_TYP")));
  EXPECT_TRUE(db::IsNull(psk.Value(1, "TER_TYP")));
  // An owner present already gets no row in a second unit session either.
  zaznamy.clear();
  {
    model::TLHC lhc;
    SqlHlavicka(lhc);
    TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
    z.NastavSledovani(Zaznamy());
    // Compartment 8 instead of 7, because the stand keys of 7 are already taken and would be
    // refused.
    z.PridejOddeleni(*SqlOddeleni(lhc, 8));
    z.Commit();
  }
  EXPECT_TRUE(Prikazy("INSERT INTO MAJETEK").empty());
  EXPECT_EQ(Pocet("MAJETEK"), 1);
}

// The writer corrects the model it is given as well as the rows it sends. The pointers are taken
// before writing and read afterwards, so the changes have to be made on these same objects.
TEST_F(ZdrojIdc, TheModelTakesTheWritersChanges) {
  dozizi::test::TScriptedUi script;
  model::TLHC lhc;
  SqlHlavicka(lhc);
  model::TOddeleni* o = SqlOddeleni(lhc);
  auto* p1 = o->GetIDilec(0)->GetIPorost(0);
  auto* sm = p1->GetIPorostniSkupina(0)->GetIEtaz(0)->GetIDrevina(0);
  SqlSkoda(*sm, 3, 10, 1);   // a kind repeated within the species
  TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
  z.PridejOddeleni(*o);
  z.Commit();
  EXPECT_EQ(p1->GetPropertyStringByName("SDR_POR"), "N");   // empty SDR_POR
  EXPECT_EQ(o->GetIDilec(0)->GetIPorost(1)->GetPropertyStringByName("SDR_POR"), "A");
  // Of the two damages of kind 3 only the first is left, with its 150 cut to 99; the added one
  // with 10 is gone from the model, not just from the table.
  ASSERT_EQ(sm->GetPoskozeniMN()->GetCount(), 2);
  EXPECT_EQ(sm->GetIPoskozeni(0)->GetPropertyStringByName("POSKOZ_R"), "99");   // 150 capped
  // Damages: kind 3 (150 → 99) and kind 4 whose kind equals its degree (written as 98).
  const db::TSqlResult sk = Radky("select POSKOZ_D, POSKOZ_R from SKODY order by POSKOZ_D");
  ASSERT_EQ(sk.Rows.size(), 2u);
  EXPECT_EQ(sk.AsInteger(0, "POSKOZ_D"), 3);
  EXPECT_EQ(sk.AsInteger(0, "POSKOZ_R"), 99);
  EXPECT_EQ(sk.AsInteger(1, "POSKOZ_D"), 98);
  // The replacement kind 98 is used for the row only. Anyone comparing model and table after a
  // write must expect 4 on one side and 98 on the other.
  EXPECT_EQ(sm->GetIPoskozeni(1)->GetPOSKOZ_D(), 4);   // the model keeps its kind
}

// Runs the same clash twice. With 98 taken, the damage moves on to 99 and the write succeeds; with
// 98 and 99 both taken, there is no further kind to try and the whole call throws.
TEST_F(ZdrojIdc, ARefusedFirstDamageAttemptIsTriedWithKind99AndOnlyASecondRefusalFails) {
  dozizi::test::TScriptedUi script;
  model::TLHC lhc;
  SqlHlavicka(lhc);
  model::TOddeleni* o = SqlOddeleni(lhc);
  auto* sm = o->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0)->GetIDrevina(0);
  // Clears the damages that come with the sample, so that the kinds and their order are exactly
  // those added below.
  sm->GetPoskozeniMN()->FreeAll();
  SqlSkoda(*sm, 98, 5, 1);   // takes the key 98 first ...
  SqlSkoda(*sm, 6, 5, 6);    // ... so this one (kind = degree) is refused as 98 and written as 99
  {
    TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
    z.PridejOddeleni(*o);
    z.Commit();
  }
  const db::TSqlResult sk = Radky("select POSKOZ_D from SKODY order by POSKOZ_D");
  std::vector<long long> druhy;
  for (std::size_t i = 0; i < sk.Rows.size(); ++i) druhy.push_back(sk.AsInteger(i, "POSKOZ_D"));
  EXPECT_EQ(druhy, (std::vector<long long>{98, 99}));
  EXPECT_FALSE(std::filesystem::exists(folder / "ChybyORA.TXT"));   // the first refusal leaves no trace

  // A second refusal fails the command and is logged.
  model::TLHC lhc2;
  SqlHlavicka(lhc2);
  // Number 9 keeps the stand keys clear of compartment 7, committed above, so the refusal can come
  // only from the damages.
  model::TOddeleni* o2 = SqlOddeleni(lhc2, 9);
  auto* sm2 = o2->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0)->GetIDrevina(0);
  sm2->GetPoskozeniMN()->FreeAll();
  SqlSkoda(*sm2, 98, 5, 1);
  SqlSkoda(*sm2, 99, 5, 1);
  // Kind 6 equals degree 6, so it is tried as 98, then as 99; the two damages before it hold both
  // keys.
  SqlSkoda(*sm2, 6, 5, 6);
  // The state to return to already contains the committed compartment 7, so the counts compared
  // are not simply zeros.
  const auto pred = Pocty();
  TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
  EXPECT_THROW(z.PridejOddeleni(*o2), EChybaZdroje);
  // The exception does not end the session. Rows of compartment 9 sent before the refused damage
  // are taken back only here.
  z.Rollback();
  EXPECT_EQ(Pocty(), pred);
  ASSERT_TRUE(std::filesystem::exists(folder / "ChybyORA.TXT"));
}

// Runs three ways of breaking off a write against a database that already holds compartment 7.
// None of the cases calls Commit or Rollback, so the counts can match again only if freeing the
// session undoes its work.
TEST_F(ZdrojIdc, ARefusedRowAFailureAndAStopLeaveEveryTableAsItWas) {
  dozizi::test::TScriptedUi script;
  ZapisVzorek();
  const auto pred = Pocty();
  // One case: a name for the failure output and the action to run on an open write session.
  struct TPripad {
    const char* Nazev;
    std::function<void(TZdrojIDC&, model::TLHC&)> Akce;
  };
  const std::vector<TPripad> pripady = {
      {"refused row", [](TZdrojIDC& z, model::TLHC& lhc) {
         // Compartment 7 again: its first stand row is refused (the key is taken), and the failure
         // names the compartment and the statement.
         try {
           z.PridejOddeleni(*SqlOddeleni(lhc, 7));
           ADD_FAILURE() << "a refused row was let through";
         } catch (const EChybaZdroje& e) {
           const std::string text = e.what();
           EXPECT_NE(text.find("oddělení 7"), std::string::npos) << text;
           // The table in the program's words; the statement only in the details for the log.
           EXPECT_NE(text.find("tabulky \"POROST\" nelze zapsat řádek"), std::string::npos) << text;
           // The message meant for the user must stay free of SQL, while the details for the log
           // must contain it. The two checks belong together: moving the statement from one text
           // to the other fails one of them.
           EXPECT_EQ(text.find("INSERT"), std::string::npos) << text;
           EXPECT_NE(common::PodrobnostiChyby(e).find("INSERT INTO POROST"), std::string::npos) << text;
         }
       }},
      {"failure", [](TZdrojIDC& z, model::TLHC& lhc) {
         model::TOddeleni* o = SqlOddeleni(lhc, 8);
         // The blank owner is put on the second stand, so that a correct first stand goes before
         // it and the failure can come in the middle of the compartment.
         o->GetIDilec(0)->GetIPorost(1)->SetPropertyStringByName("MAJ_KOD", " ");
         try {
           z.PridejOddeleni(*o);
           ADD_FAILURE() << "a stand without an owner code was written";
         } catch (const EChybaZdroje& e) {
           EXPECT_NE(std::string(e.what()).find("MAJ_KOD"), std::string::npos) << e.what();
         }
       }},
      {"stop", [](TZdrojIDC& z, model::TLHC& lhc) {
         // Compartment 8 goes through without an error before the stop is requested. Its rows must
         // disappear too, since the unit undone is the session and not the single compartment.
         z.PridejOddeleni(*SqlOddeleni(lhc, 8));
         ui::RequestStop();
         // The stop has its own exception type, which lets a caller tell a cancelled command from
         // a failed one.
         EXPECT_THROW(z.PridejOddeleni(*SqlOddeleni(lhc, 9)), EPrikazPrerusen);
       }},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    model::TLHC lhc;
    SqlHlavicka(lhc);
    {
      TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
      p.Akce(z, lhc);
    }   // freed without Commit
    // The request is made through a free function and not on the session, so it outlives z. Left
    // standing, it could stop a write in a later test.
    ui::ClearStopRequest();
    EXPECT_EQ(Pocty(), pred);
  }
}

// Shows the limit of the identifier: levels that cannot be packed are refused with a message,
// while having no levels at all is allowed.
TEST_F(ZdrojIdc, LevelsThatGiveNoIdentifierRefuseTheCompartment) {
  dozizi::test::TScriptedUi script;
  script.ExpectMessage("nedávají identifikátor oddělení");
  model::TLHC lhc;
  SqlHlavicka(lhc);
  model::TOddeleni* o = SqlOddeleni(lhc);
  model::TPorost* p = o->GetIDilec(0)->GetIPorost(0);
  p->GetOrg_UrovenMn()->FreeAll();
  // 1000 does not fit in three digits. Added up as for 5012003 it would give 5000000 + 1000000 + 3
  // = 6000003, the same number as levels 6, 0, 3.
  SqlOrgUrovne(*p, {5, 1000, 3});
  TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
  EXPECT_THROW(z.PridejOddeleni(*o), EChybaZdroje);
  // z lives on to the end of the test, so its session is ended by hand before z2 starts one on the
  // same database; SQLite does not nest transactions begun on one connection.
  z.Rollback();
  EXPECT_EQ(Pocet("POROST"), 0);
  // Without levels the identifier 0 is the compartment's own.
  model::TOddeleni* bez = SqlOddeleni(lhc, 8);
  // The levels are removed from both stands, so nothing is left in the compartment from which a
  // number could be made.
  bez->GetIDilec(0)->GetIPorost(0)->GetOrg_UrovenMn()->FreeAll();
  bez->GetIDilec(0)->GetIPorost(1)->GetOrg_UrovenMn()->FreeAll();
  TZdrojIDC z2(db, TRezimOtevreni::Zapis, 4711, 1);
  z2.PridejOddeleni(*bez);
  z2.Commit();
  EXPECT_EQ(Radky("select distinct ODD_ID from POROST").AsInteger(0, "ODD_ID"), 0);
}

TEST_F(ZdrojIdc, AKeyWithAnApostropheIsWrittenAndReadBack) {
  dozizi::test::TScriptedUi script;
  model::TLHC lhc;
  SqlHlavicka(lhc);
  model::TOddeleni* o = SqlOddeleni(lhc);
  // The subcompartment code is part of the key in the tables below it, so one apostrophe here
  // tests the INSERTs and the reader's look-ups alike.
  o->GetIDilec(0)->SetDIL("b'");
  {
    TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
    z.PridejOddeleni(*o);
    z.Commit();
  }
  TZdrojIDC cteni(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC nova;
  ASSERT_TRUE(cteni.NactiOddeleniDleCisla(nova, "7"));
  model::TOddeleni* n = nova.GetOddeleni();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetIDilec(0)->GetDIL(), "b'");
  // Reaching the two species means that the key with the apostrophe found its rows on each step
  // down: stand, group, storey and species.
  EXPECT_EQ(n->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0)->GetDrevinaMN()->GetCount(), 2);
}

// A compartment deleted (as one saved anew is) takes every row the reader reads under it and leaves the
// rows that hang under no row of it, named, and the owners, which no reader reads.
TEST_F(ZdrojIdc, ADeletedCompartmentLeavesTheRowsUnderNothingAndTheOwners) {
  dozizi::test::TScriptedUi script;
  ZapisVzorek();
  // Makes a storey row without a parent: one real row is copied, its group changed to '99', which
  // no POROST_SKUP row has, and put back. Copying with select * saves naming the columns.
  db.Execute("create temp table KOPIE as select * from ETAZ where ODD = 7 limit 1");
  db.Execute("update KOPIE set PSK = '99'");
  db.Execute("insert into ETAZ select * from KOPIE");
  // The name differs from the 'nevyplněn' the writer puts in, so the check at the end proves that
  // the old row stayed and was not deleted and written anew.
  db.Execute("update MAJETEK set MAJ_NAZ = 'Obec Lhota'");
  // Without rows to delete, the zero counts below would prove nothing.
  ASSERT_GT(Pocet("POROST"), 0);
  // Sets the message counter to zero, so the single message expected later can come only from the
  // deletion.
  ui::ResetRowMessages();
  {
    TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
    EXPECT_TRUE(z.SmazOddeleniDleCisla("7"));
    z.Commit();
  }
  // ETAZ is missing from this list on purpose: the parentless row must survive there, and the two
  // queries after the loop check that it is the only one.
  for (const char* t : {"POROST", "PREKRYV", "POROST_SKUP", "PS_V_KU", "DREVINA", "SKODY", "DREV_ZALES", "BEZLESI", "JINE_POZ"})
    EXPECT_EQ(Pocet(t), 0) << t;
  EXPECT_EQ(db.Query("select PSK from ETAZ").Rows.size(), 1u);
  EXPECT_EQ(db.Query("select PSK from ETAZ where PSK = '99'").Rows.size(), 1u);
  EXPECT_EQ(db.Query("select MAJ_NAZ from MAJETEK where MAJ_NAZ = 'Obec Lhota'").Rows.size(), 1u);
  EXPECT_EQ(ui::RowMessageCount(), 1);
  ASSERT_FALSE(script.Logs().empty());
  EXPECT_NE(script.Logs().back().find("Tabulka ETAZ,"), std::string::npos) << script.Logs().back();
  EXPECT_NE(script.Logs().back().find("nemá nadřazený řádek v tabulce POROST_SKUP"), std::string::npos);
}

// --- reader

class ZdrojIdcCteni : public ZdrojIdc {
 protected:
  // Inserts one stand row straight into the table, with owner 101 and first level 1. The other two
  // levels default to 2 and 3; pass an empty TValue to store null. No header row is made, so a
  // test that reads the header must insert its own.
  void Porost(std::int64_t odd, std::int64_t oddId, const std::string& dil, const std::string& por,
              db::TValue ur2 = Cislo(2), db::TValue ur3 = Cislo(3)) {
    db.Execute("insert into POROST (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, MAJ_KOD, OLH, OR_UR1_KOD, OR_UR2_KOD, "
               "OR_UR3_KOD, POR_TEXT) values (4711, 1, ?, ?, ?, ?, 101, '17', 1, ?, ?, 'text')",
               {Cislo(odd), Cislo(oddId), Txt(dil), Txt(por), ur2, ur3});
  }
  // Turns a stand result into pairs of compartment number and number of stands. The rows of one
  // compartment must lie next to each other in the result.
  std::vector<std::pair<int, int>> Oddeleni(TZdrojIDC& z, const db::TSqlResult& r) {
    std::vector<std::pair<int, int>> out;
    std::size_t radek = 0;
    while (radek < r.Rows.size()) {
      // The call moves radek past the rows it has used, and the loop has no other step, so it ends
      // only because of that. The returned compartment belongs to the caller, hence the
      // unique_ptr.
      std::unique_ptr<model::TOddeleni> o(z.NactiOddeleniZIDC(r, radek));
      int porostu = 0;
      for (int i = 0; i < o->GetDilecMN()->GetCount(); ++i) porostu += o->GetIDilec(i)->GetPorostMN()->GetCount();
      out.emplace_back(o->GetODD(), porostu);
    }
    return out;
  }
};

// Compartments 0 and 1 share ODD_ID 0, and 5 and 6 share ODD_ID 7, so a boundary drawn on ODD_ID
// alone would join them. Number 0 with identifier 0 also shows that zero is not taken for "no
// compartment yet".
TEST_F(ZdrojIdcCteni, StandRowsOfTwoCompartmentsGiveTwoCompartmentsAndANumberZeroStaysItsOwn) {
  dozizi::test::TScriptedUi script;
  Porost(0, 0, "a", "1");
  Porost(1, 0, "a", "1");
  Porost(5, 7, "a", "1");
  Porost(5, 7, "b", "1");
  Porost(6, 7, "a", "1");
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  const db::TSqlResult r = db.Query("select * from POROST order by ODD, ODD_ID, DIL, POR");
  // Five rows give four compartments: only the two rows 5/7, with subcompartments a and b, belong
  // together.
  EXPECT_EQ(Oddeleni(z, r), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {5, 2}, {6, 1}}));
  // The walk gives the same compartments.
  std::vector<int> cisla;
  model::TLHC lhc;
  while (z.NactiDalsiOddeleni(lhc)) {
    cisla.push_back(lhc.GetOddeleni()->GetODD());
    // Empties the header's list after each step, so that GetOddeleni in the next round does not
    // meet the previous compartment.
    lhc.GetOddeleniMN()->FreeAll();
  }
  EXPECT_EQ(cisla, (std::vector<int>{0, 1, 5, 6}));
  EXPECT_EQ(z.SeznamCiselOddeleni(), (std::vector<std::string>{"0", "1", "5", "6"}));
}

// The rows with identifier 9 are inserted first and there are more of them, so neither insertion
// order nor row count can lead to the expected 7.
TEST_F(ZdrojIdcCteni, ANumberPresentTwiceReadsTheLowerOddIdOnly) {
  dozizi::test::TScriptedUi script;
  Porost(5, 9, "a", "1");
  Porost(5, 9, "a", "2");
  Porost(5, 7, "c", "1");
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "5"));
  model::TOddeleni* o = lhc.GetOddeleni();
  EXPECT_EQ(o->GetRId(), 7);
  ASSERT_EQ(o->GetDilecMN()->GetCount(), 1);
  EXPECT_EQ(o->GetIDilec(0)->GetDIL(), "c");
  // A number that is not in the table gives false and no exception.
  EXPECT_FALSE(z.NactiOddeleniDleCisla(lhc, "6"));
}

// The first row has null in levels two and three, the second has all three filled; both lie in
// subcompartment a.
TEST_F(ZdrojIdcCteni, NullLevelsGiveThreeLevelsAndTwoRowsOfOneDilGiveOneSubcompartment) {
  dozizi::test::TScriptedUi script;
  Porost(5, 1, "a", "1", db::TValue{}, db::TValue{});
  Porost(5, 1, "a", "2");
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "5"));
  model::TOddeleni* o = lhc.GetOddeleni();
  ASSERT_EQ(o->GetDilecMN()->GetCount(), 1);
  model::TDilec* d = o->GetIDilec(0);
  ASSERT_EQ(d->GetPorostMN()->GetCount(), 2);
  model::TOrg_UrovenMN* org = d->GetIPorost(0)->GetOrg_UrovenMn();
  ASSERT_EQ(org->GetCount(), 3);
  std::vector<int> urovne;
  for (int i = 0; i < 3; ++i) urovne.push_back(static_cast<model::TOrg_Uroven*>(org->Get(i))->GetORG_UROVEN());
  // Null levels are not skipped: they are read as 0, and the list keeps its three places.
  EXPECT_EQ(urovne, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(d->GetIPorost(0)->GetPropertyStringByName("OLH_98"), "17");
}

// Fills one stand by hand down to a species and reads it back. The repeated land rows differ only
// in BZL_ID or JP_ID within their key, so a reader that told them apart by BZL or JP alone would
// lose one.
TEST_F(ZdrojIdcCteni, RepeatedLandRowsStayApartAndTheGroupTakesItsCadastralAreaAndDryShare) {
  dozizi::test::TScriptedUi script;
  Porost(5, 1, "a", "1");
  // The common start of the key for compartment 5, identifier 1, subcompartment a, stand 1. It
  // must match the row made by Porost above, or the rows below would hang under no stand.
  const std::string k = "4711, 1, 5, 1, 'a', '1'";
  db.Execute("insert into BEZLESI (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, BZL, BZL_ID, BZL_P, BZL_DRUH) values (" + k +
             ", 2, 0, 0.3, 'C')");
  db.Execute("insert into BEZLESI (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, BZL, BZL_ID, BZL_P, BZL_DRUH) values (" + k +
             ", 2, 1, 0.4, 'D')");
  db.Execute("insert into JINE_POZ (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, JP, JP_ID, MAJ_KOD) values (" + k +
             ", 1, 0, 101)");
  db.Execute("insert into JINE_POZ (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, JP, JP_ID, MAJ_KOD) values (" + k +
             ", 1, 1, 101)");
  db.Execute("insert into POROST_SKUP (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, PSK_P) values (" + k + ", '1', 2.5)");
  // The cadastral area is not a column of the group's own INSERT; the reader has to fetch it from
  // this table by the group's key.
  db.Execute("insert into PS_V_KU (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, KU_KOD) values (" + k + ", '1', 600777)");
  db.Execute("insert into ETAZ (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ, VEK) values (" + k + ", '1', '1', 40)");
  db.Execute("insert into DREVINA (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ, DR_ZKR, DR_ID, ZAST, "
             "OBJ_SOUSI, PROC_SOUSI) values (" + k + ", '1', '1', 'SM', 0, 100, 12, 15)");
  db.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ, ETAT_TO, ETAT_TC) values (4711, 1, 'Celek', 10, 35)");
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC lhc;
  z.NactiHlavicku(lhc);
  // No such column is inserted: the value is the difference ETAT_TC - ETAT_TO = 35 - 10 = 25.
  EXPECT_EQ(lhc.GetPropertyStringByName("ETAT_TV"), "25");
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "5"));
  model::TPorost* p = lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0);
  ASSERT_EQ(p->GetBezlesiMN()->GetCount(), 2);
  EXPECT_EQ(p->GetIBezlesi(0)->GetPropertyStringByName("VYUZITI"), "C");
  EXPECT_EQ(p->GetIBezlesi(1)->GetPropertyStringByName("VYUZITI"), "D");
  EXPECT_EQ(p->GetIBezlesi(1)->GetBZL(), 2);
  EXPECT_EQ(p->GetJinyPozemekMN()->GetCount(), 2);
  model::TPorostniSkupina* s = p->GetIPorostniSkupina(0);
  EXPECT_EQ(s->GetPropertyStringByName("KU_KOD"), "600777");
  // The neighbouring column OBJ_SOUSI holds 12, so the expected 15 shows that the right one of the
  // two was read.
  EXPECT_EQ(s->GetIEtaz(0)->GetIDrevina(0)->GetPropertyStringByName("PROC_SOUS"), "15");
}

// Starts from empty tables and ends the session by its destructor alone. Besides the rows, the
// transaction itself must be closed, or the connection would stay blocked for the next session.
TEST_F(ZdrojIdc, AWriteSessionFreedWithoutCommitLeavesNothing) {
  dozizi::test::TScriptedUi script;
  {
    model::TLHC lhc;
    SqlHlavicka(lhc);
    TZdrojIDC z(db, TRezimOtevreni::Zapis, 4711, 1);
    z.UlozHlavicku(lhc);
    z.PridejOddeleni(*SqlOddeleni(lhc));
  }
  EXPECT_EQ(Pocet("LHC"), 0);
  EXPECT_EQ(Pocet("POROST"), 0);
  EXPECT_FALSE(db.InTransaction());
}

// Checks the status texts and their order for two stands, one with rows in the lower tables and
// one with none.
TEST_F(ZdrojIdcCteni, TheStatusNamesEveryRowReadByTheFullDesignationOfWhatItMade) {
  dozizi::test::TScriptedUi script;
  Porost(5, 1, "a", "1");
  Porost(5, 1, "b", "2");
  const std::string k = "4711, 1, 5, 1, 'a', '1'";
  db.Execute("insert into PREKRYV (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, KATEG_URC, KATEGORIE) values (" + k +
             ", 0, '21')");
  db.Execute("insert into BEZLESI (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, BZL, BZL_ID, BZL_DRUH) values (" + k +
             ", 3, 0, 'C')");
  db.Execute("insert into JINE_POZ (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, JP, JP_ID, MAJ_KOD) values (" + k +
             ", 4, 0, 101)");
  // Two groups with two storeys each give four storey texts, enough to show that each group's
  // storeys are reported before the group itself.
  for (const char* psk : {"1", "2"}) {
    db.Execute("insert into POROST_SKUP (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK) values (" + k + ", ?)",
               {Txt(psk)});
    for (const char* etaz : {"1", "2"})
      db.Execute("insert into ETAZ (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ) values (" + k + ", ?, ?)",
                 {Txt(psk), Txt(etaz)});
  }
  TZdrojIDC z(db, TRezimOtevreni::Cteni, 4711, 1);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "5"));
  std::vector<std::string> nactene;
  // Keeps only the reading messages; the prefix covers the endings načten, načtena, načteno and
  // načteny.
  for (const std::string& s : script.Statuses())
    if (s.rfind("načt", 0) == 0) nactene.push_back(s);
  // The texts are the designations the elements have while they are read (the stand before its own row is
  // read has no number yet; the compartment takes its longer name only once it is whole).
  EXPECT_EQ(nactene, (std::vector<std::string>{
                         "načten porost Porost: 5a",
                         "načteny polozky porostu Porost: 5a1",
                         "načtena etáž Porost: 5a1 Skup:  1  Etáž:  1 ",
                         "načtena etáž Porost: 5a1 Skup:  1  Etáž:  2 ",
                         "načtena porostní skupina Porost: 5a1 Skup:  1 ",
                         "načtena etáž Porost: 5a1 Skup:  2  Etáž:  1 ",
                         "načtena etáž Porost: 5a1 Skup:  2  Etáž:  2 ",
                         "načtena porostní skupina Porost: 5a1 Skup:  2 ",
                         "načtena kategorie 5a1 Ktg: 21",
                         "načteno bezlesí 5a1 Bezlesí: 3",
                         "načten jiný pozemek 5a1 JinPoz: 4",
                         "načten porost Porost: 5b",
                         "načteny polozky porostu Porost: 5b2",
                     }));
}

}  // namespace
}  // namespace dozizi::stores::sql::test
