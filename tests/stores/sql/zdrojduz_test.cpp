// zdrojduz_test.cpp — the DUZ store on an SQLite database: the INSERT lines word for word and the
// bound values of each form, the fixed values of the species rows, the forest manager, the session
// that leaves the database as it was, and the reader: storeys found by their designation as stored,
// the group's derived designation, the plan period and renewal count, and a number without a T_ODD row.
#include "stores/sql/zdrojduz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "model/levels/urovne.h"
#include "stores/sql/sqlstores_support.h"

namespace dozizi::stores::sql::test {
namespace {

// A sample forest unit is built in memory and written through TZdrojDUZ, and the tests then look
// at the recorded statements, at the stored rows and at the model read back. A write session takes
// the header and whole compartments and keeps them only if Commit is reached. A read session fills
// the model either compartment by compartment or by a given number. Some tests insert rows by hand
// instead, to give the reader data that the writer would not produce in that form.
class ZdrojDuz : public TSqlZdrojTest {
 protected:
  // Writes the sample header and one compartment, number 7, under LHC_ID 3 and commits them.
  // Recording starts before the header is stored, so its INSERT is among the recorded statements.
  void ZapisVzorekDUZ() {
    model::TLHC lhc;
    SqlHlavicka(lhc);
    model::TOddeleni* o = SqlOddeleni(lhc);
    // T_ZVS gets a row only for a stand whose special status is not blank; without this value the
    // check of its INSERT line would find no statement.
    o->GetIDilec(0)->GetIPorost(0)->SetPropertyStringByName("ZVL_STATUT", "2");
    TZdrojDUZ z(db, TRezimOtevreni::Zapis, 4711, 3);
    z.NastavSledovani(Zaznamy());
    z.UlozHlavicku(lhc);
    z.PridejOddeleni(*o);
    z.Commit();
  }
  // Row counts of all the tables the writer fills, as a map, so that two states of the database
  // can be compared in one expectation.
  std::map<std::string, long long> PoctyDUZ() {
    std::map<std::string, long long> out;
    for (const char* t : {"T_LHC", "T_ODD", "T_DIL", "T_POR", "T_KATEG", "T_ZVS", "T_PSK", "T_ETAZ", "T_DREVIN",
                          "T_POSKOZ", "T_ZAL_DR", "T_BZL", "T_JP"})
      out[t] = Pocet(t);
    return out;
  }
};

TEST_F(ZdrojDuz, EveryInsertLineIsWrittenWordForWord) {
  dozizi::test::TScriptedUi script;
  ZapisVzorekDUZ();
  const std::vector<std::pair<std::string, std::string>> radky = {
      {"ZUR.T_LHC", "INSERT INTO ZUR.T_LHC (LHC_KOD,LHC_ID,LHP_OD,LHP_DO,LHC_NAZ)"},
      {"T_ODD", "INSERT INTO T_ODD (LHC_ID,ODD)"},
      {"T_DIL", "INSERT INTO T_DIL (LHC_ID,ODD,DIL)"},
      {"T_POR", "INSERT INTO T_POR (LHC_ID,ODD,DIL,POR,MAJ_KOD,ORG_UR1,ORG_UR2,ORG_UR3,PAS_OHR,LES_OBL,SDR_POR,OLH,"
                "POR_TEXT )"},
      {"T_KATEG", "INSERT INTO T_KATEG (LHC_ID, ODD, DIL, POR, MAJ_KOD,PORADI,KATEGORIE,KAT_SPEC)"},
      {"T_ZVS", "INSERT INTO T_ZVS (LHC_ID, ODD, DIL, POR, MAJ_KOD, ZVL_STATUT)"},
      {"T_PSK", "INSERT INTO T_PSK (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,PSK_P0,PSK_V,PSK_P,KVAL_P,LES_URAD,SLT,LT,TER_TYP,"
                "PRIB_VZD,HOSP_ZP,PSK_TEXT,KU_KOD)"},
      {"T_ETAZ", "INSERT INTO T_ETAZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,ETAZ_PS,ETAZ_PP,HS,OBMYTI,OBN_DOBA,POC_OBNOVY,"
                 "MZD,VEK,ZAKM,HOSP_TV,M_Z_ZASOBY,PRO_P,PRO_NAL,PRO_POC,TV_P,TV_NAL,TV_POC,TO_P,TO_NAL,TO_DUVOD,"
                 "TO_ZPUSOB,TVYB_P,TVYB_NAL,ZAL_DRUH,ZAL_P,M_TEZ_PROC,ODVOZ_TEZ)"},
      {"T_DREVIN", "INSERT INTO T_DREVIN (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,DR_PUVOD,ZDR_REP,ZAST,"
                   "VYSKA,TLOUSTKA,BON_R,BON_A,GEN_KLAS,VYB_STR,DR_ZAS_HA,DR_ZAS_CEL,DR_CBP,DR_CPP,DR_PMP,HMOT,IMISE,"
                   "DR_KVAL,DR_TV,DR_TO,DR_TVYB,DR_ZAS_TAB,HK)"},
      {"T_POSKOZ", "INSERT INTO T_POSKOZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,POSKOZ_D,POSKOZ_R)"},
      {"T_ZAL_DR", "INSERT INTO T_ZAL_DR (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,ZAL_DR,ZAL_DR_P)"},
      {"T_BZL", "INSERT INTO T_BZL (LHC_ID,ODD,DIL,POR,MAJ_KOD,BZL,KU_KOD,LES_URAD,BZL_P0,BZL_V,BZL_P,KVAL_P,BZL_VYUZ,"
                "BZL_DRUH)"},
      {"T_JP", "INSERT INTO T_JP (LHC_ID,ODD,DIL,POR,MAJ_KOD,JP,KU_KOD,LES_URAD,JP_P0,JP_V,JP_P,KVAL_P,JP_VYUZ,JP_DRUH)"},
  };
  for (const auto& [tabulka, radek] : radky) {
    const auto prikazy = Prikazy("INSERT INTO " + tabulka + " ");
    // Without a recorded statement the loop below would pass without checking anything.
    ASSERT_FALSE(prikazy.empty()) << tabulka;
    for (const auto& p : prikazy) {
      EXPECT_EQ(p.PrvniRadek(), radek);
      // Takes the text after the first line break. If there were none, npos + 1 wraps to 0, the
      // whole statement would be taken and the VALUES check would fail.
      const std::string hodnoty = p.Sql.substr(p.Sql.find('\n') + 1);
      ASSERT_EQ(hodnoty.rfind("VALUES      (", 0), 0u) << hodnoty;
      // No quote may appear in the values, so texts are bound and never spliced into the
      // statement, not even those with an apostrophe of their own.
      EXPECT_EQ(hodnoty.find('\''), std::string::npos) << tabulka;
      // There must be as many placeholders as bound values, or the values would shift against
      // their columns.
      EXPECT_EQ(static_cast<std::size_t>(std::count(hodnoty.begin(), hodnoty.end(), '?')), p.Hodnoty.size()) << tabulka;
    }
    // The header's INSERT names its table with the prefix "ZUR.", but the count uses the bare
    // name: "ZUR.T_LHC" loses 4 characters and becomes "T_LHC".
    const std::string jmeno = tabulka.rfind("ZUR.", 0) == 0 ? tabulka.substr(4) : tabulka;
    EXPECT_EQ(Pocet(jmeno), static_cast<long long>(prikazy.size())) << tabulka;
  }
}

TEST_F(ZdrojDuz, EachValueFormBindsItsValue) {
  dozizi::test::TScriptedUi script;
  ZapisVzorekDUZ();
  const db::TSqlResult lhc = Radky("select * from T_LHC");
  // The apostrophe arrives in the column unchanged because the name is bound.
  EXPECT_EQ(lhc.AsString(0, "LHC_NAZ"), "Lesy U Nováků's");
  // LHC_ID is the second number given to the store, 3, not the code 4711.
  EXPECT_EQ(lhc.AsInteger(0, "LHC_ID"), 3);
  EXPECT_EQ(DatumZeSloupce(lhc.Value(0, "LHP_DO")), "31.12.2024");
  const db::TSqlResult por = Radky("select * from T_POR order by POR");
  EXPECT_EQ(por.AsInteger(0, "OLH"), 17);   // the stand's forest manager, not a constant
  EXPECT_EQ(por.AsInteger(0, "ORG_UR2"), 12);
  // A level that the second stand lacks is stored as null, whereas the first stand has 12.
  EXPECT_TRUE(db::IsNull(por.Value(1, "ORG_UR2")));
  EXPECT_EQ(por.AsString(0, "POR_TEXT"), "Porost u O'Brienovy cesty");
  const db::TSqlResult psk = Radky("select * from T_PSK order by PSK");
  EXPECT_TRUE(db::IsNull(psk.Value(0, "KVAL_P")));
  EXPECT_EQ(psk.AsInteger(0, "LES_URAD"), 4);
  EXPECT_EQ(psk.AsInteger(0, "TER_TYP"), 0);   // blank: 0
  EXPECT_EQ(psk.AsInteger(1, "TER_TYP"), 7);
  EXPECT_EQ(psk.AsInteger(0, "KU_KOD"), 600123);
  const db::TSqlResult et = Radky("select * from T_ETAZ order by PSK");
  EXPECT_DOUBLE_EQ(et.AsFloat(0, "TO_DUVOD"), 1.5);
  EXPECT_TRUE(db::IsNull(et.Value(0, "TVYB_NAL")));
  EXPECT_EQ(et.AsInteger(0, "POC_OBNOVY"), 2);
  EXPECT_EQ(et.AsInteger(0, "MZD"), 15);
  // Every species row: ZDR_REP '', HK 0, null in DR_CBP, DR_CPP and DR_PMP.
  const db::TSqlResult dr = Radky("select * from T_DREVIN");
  // Fixes the number of species rows, so the loop below cannot pass on an empty table.
  ASSERT_EQ(dr.Rows.size(), 3u);
  for (std::size_t i = 0; i < dr.Rows.size(); ++i) {
    // An empty string is expected here, which is not the same as null.
    EXPECT_EQ(dr.Value(i, "ZDR_REP"), db::TValue(std::string()));
    EXPECT_EQ(dr.AsInteger(i, "HK"), 0);
    // Checked apart from the value, so that a null read as 0 could not pass for a stored 0.
    EXPECT_FALSE(db::IsNull(dr.Value(i, "HK")));
    for (const char* s : {"DR_CBP", "DR_CPP", "DR_PMP"}) EXPECT_TRUE(db::IsNull(dr.Value(i, s))) << s;
  }
  const db::TSqlResult sk = Radky("select * from T_POSKOZ order by POSKOZ_D");
  EXPECT_EQ(sk.AsInteger(0, "POSKOZ_R"), 99);   // 150 capped
  EXPECT_EQ(sk.AsInteger(0, "PROC_SOUS"), 5);
  EXPECT_EQ(Radky("select ZVL_STATUT from T_ZVS").AsInteger(0, "ZVL_STATUT"), 2);
}

TEST_F(ZdrojDuz, NoLevelsWriteNullAndABlankSpecialStatusWritesNoRow) {
  dozizi::test::TScriptedUi script;
  model::TLHC lhc;
  SqlHlavicka(lhc);
  model::TOddeleni* o = SqlOddeleni(lhc);
  model::TPorost* p = o->GetIDilec(0)->GetIPorost(0);
  // Removes the stand's organisational levels, from which the three ORG_UR columns are filled.
  p->GetOrg_UrovenMn()->FreeAll();
  // A single space counts as blank, just like no text at all.
  p->SetPropertyStringByName("ZVL_STATUT", " ");
  TZdrojDUZ z(db, TRezimOtevreni::Zapis, 4711, 3);
  // No header is stored first; the compartment can be written without it.
  z.PridejOddeleni(*o);
  z.Commit();
  const db::TSqlResult por = Radky("select * from T_POR where POR = '1'");
  for (const char* s : {"ORG_UR1", "ORG_UR2", "ORG_UR3"}) EXPECT_TRUE(db::IsNull(por.Value(0, s))) << s;
  EXPECT_EQ(Pocet("T_ZVS"), 0);
}

TEST_F(ZdrojDuz, ARefusedRowAFailureAndAStopLeaveEveryTableAsItWas) {
  dozizi::test::TScriptedUi script;
  ZapisVzorekDUZ();
  // The state after one committed compartment, which each of the three failures below has to leave
  // untouched.
  const auto pred = PoctyDUZ();
  {
    model::TLHC lhc;
    SqlHlavicka(lhc);
    // The session lives in a block of its own, so it has ended without Commit before the rows are
    // counted.
    TZdrojDUZ z(db, TRezimOtevreni::Zapis, 4711, 3);
    EXPECT_THROW(z.PridejOddeleni(*SqlOddeleni(lhc, 7)), EChybaZdroje);   // T_ODD 7 is there
  }
  EXPECT_EQ(PoctyDUZ(), pred);
  {
    model::TLHC lhc;
    SqlHlavicka(lhc);
    model::TOddeleni* o = SqlOddeleni(lhc, 8);
    // Only the second stand loses its MAJ_KOD; the first is good, and still nothing of the
    // compartment may remain.
    o->GetIDilec(0)->GetIPorost(1)->SetPropertyStringByName("MAJ_KOD", "");
    TZdrojDUZ z(db, TRezimOtevreni::Zapis, 4711, 3);
    EXPECT_THROW(z.PridejOddeleni(*o), EChybaZdroje);
  }
  EXPECT_EQ(PoctyDUZ(), pred);
  {
    model::TLHC lhc;
    SqlHlavicka(lhc);
    TZdrojDUZ z(db, TRezimOtevreni::Zapis, 4711, 3);
    z.PridejOddeleni(*SqlOddeleni(lhc, 8));
    // The stop comes after compartment 8 was accepted but before Commit. Compartment 9 is then
    // refused with EPrikazPrerusen, and 8 has to disappear with it.
    ui::RequestStop();
    EXPECT_THROW(z.PridejOddeleni(*SqlOddeleni(lhc, 9)), EPrikazPrerusen);
    // The request is shared program state that outlives the block, and left set it would stop
    // later work too. EXPECT_THROW does not end the test on failure, so this line is reached
    // either way.
    ui::ClearStopRequest();
  }
  EXPECT_EQ(PoctyDUZ(), pred);
}

TEST_F(ZdrojDuz, TheReaderGivesBackWhatTheWriterWrote) {
  dozizi::test::TScriptedUi script;
  ZapisVzorekDUZ();
  TZdrojDUZ z(db, TRezimOtevreni::Cteni, 4711, 3);
  model::TLHC lhc;
  z.NactiHlavicku(lhc);
  // The stored LHC_ID comes back in the model as LHC_KOD_ID.
  EXPECT_EQ(lhc.GetPropertyStringByName("LHC_KOD_ID"), "3");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_OD"), "01.01.2015");
  EXPECT_EQ(lhc.GetPropertyStringByName("LHP_DO"), "31.12.2024");
  EXPECT_EQ(z.SeznamCiselOddeleni(), (std::vector<std::string>{"7"}));
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  model::TPorost* p = lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0);
  // The OLH column is read into the property OLH_98.
  EXPECT_EQ(p->GetPropertyStringByName("OLH_98"), "17");
  EXPECT_EQ(p->GetPropertyStringByName("ZVL_STATUT"), "2");
  EXPECT_EQ(p->GetKategorie1Mn()->GetCount(), 2);
  model::TEtaz* e = p->GetIPorostniSkupina(0)->GetIEtaz(0);
  EXPECT_EQ(e->GetPropertyStringByName("POC_OBNOVY"), "2");
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 2);
  EXPECT_EQ(e->GetIDrevina(0)->GetPoskozeniMN()->GetCount(), 2);
  EXPECT_EQ(e->GetZalesneniMN()->GetCount(), 1);
  EXPECT_EQ(p->GetBezlesiMN()->GetCount(), 1);
  EXPECT_EQ(p->GetJinyPozemekMN()->GetCount(), 1);
  // The unit holds a single compartment, so the second call finds nothing more and returns false.
  EXPECT_FALSE(z.NactiDalsiOddeleni(lhc));
}

TEST_F(ZdrojDuz, StoreyRowsAreFoundByTheDesignationAsStoredAndTheGroupTakesTheDerivedOne) {
  dozizi::test::TScriptedUi script;
  // The stand's key, from LHC_ID to MAJ_KOD, shared by all rows from T_POR down.
  const std::string k = "3, 5, 'a', '1', 101";
  db.Execute("insert into T_ODD values (3, 5)");
  db.Execute("insert into T_DIL values (3, 5, 'a')");
  db.Execute("insert into T_POR (LHC_ID, ODD, DIL, POR, MAJ_KOD, OLH) values (" + k + ", 17)");
  db.Execute("insert into T_PSK (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, PSK_P) values (" + k + ", 'X9', 1.5)");
  // The storey is stored as '01' and its group as 'X9', both differing from what the model makes
  // of them; the species, damage and afforestation rows carry the same stored spelling.
  db.Execute("insert into T_ETAZ (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, VEK) values (" + k + ", 'X9', '01', 40)");
  db.Execute("insert into T_DREVIN (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, DR_ZKR, PROC_SOUS, ZAST) values (" + k +
             ", 'X9', '01', 'SM', 0, 100)");
  db.Execute("insert into T_POSKOZ (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, DR_ZKR, PROC_SOUS, POSKOZ_D, POSKOZ_R) "
             "values (" + k + ", 'X9', '01', 'SM', 0, 3, 20)");
  db.Execute("insert into T_ZAL_DR (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, ZAL_DR, ZAL_DR_P) values (" + k +
             ", 'X9', '01', 'BK', 100)");
  TZdrojDUZ z(db, TRezimOtevreni::Cteni, 4711, 3);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "5"));
  // Named by its number, as the designations of everything below it tell.
  EXPECT_EQ(lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0)->GetCeleOznaceni(), "Porost: ODD 5a1");
  model::TPorostniSkupina* s = lhc.GetOddeleni()->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0);
  model::TEtaz* e = s->GetIEtaz(0);
  // The spelling from the database is kept beside the normalised one, because the rows below the
  // storey are looked up by it. A search by the normalised designation would miss '01' and the
  // three counts below would be 0.
  EXPECT_EQ(e->GetPropertyStringByName("ETAZ_nactene"), "01");
  EXPECT_NE(e->GetETAZ(), "01");   // normalised
  ASSERT_EQ(e->GetDrevinaMN()->GetCount(), 1);
  EXPECT_EQ(e->GetIDrevina(0)->GetPoskozeniMN()->GetCount(), 1);
  EXPECT_EQ(e->GetZalesneniMN()->GetCount(), 1);
  EXPECT_EQ(s->GetPropertyStringByName("PSK_Nactene"), "X9");
  // The group keeps the designation the database holds, not the one its storey would give.
  model::TPorostniSkupina ulozena;
  // The expected value goes through SetPSK as well, so both sides have had the same treatment and
  // the comparison does not depend on how it rewrites "X9".
  ulozena.SetPSK("X9");
  EXPECT_EQ(s->GetPSK(), ulozena.GetPSK());
  // A number without a T_ODD row gives no compartment (T_DIL rows of it notwithstanding).
  db.Execute("insert into T_DIL values (3, 6, 'a')");
  // The T_DIL row alone is not enough: without its number in T_ODD the compartment is neither read
  // nor reported as present.
  EXPECT_FALSE(z.NactiOddeleniDleCisla(lhc, "6"));
  EXPECT_FALSE(z.MaOddeleni("6"));
  EXPECT_TRUE(z.MaOddeleni("5"));
}

// A storey's afforestation area and kind read from DUZ and written into DUZ again come back as they
// were: without species to plant (the area kept as the storey's own), with species whose shares add up
// to 100 % and to less (the area shared out whole), and a kind without digits.
TEST_F(ZdrojDuz, AStoreysAfforestationComesBackAsItWas) {
  dozizi::test::TScriptedUi script;
  db.Execute("insert into T_ODD values (3, 5)");
  db.Execute("insert into T_DIL values (3, 5, 'a')");
  const struct {
    const char* Por;
    const char* Druh;
    double Plocha;
    std::vector<std::pair<const char*, int>> Dreviny;
  } etaze[] = {{"1", "3", 1.25, {}}, {"2", "P", 0.5, {{"BK", 60}, {"DB", 40}}}, {"3", "1", 1.25, {{"BK", 30}, {"DB", 40}}}};
  // Each case gets a stand of its own, numbered 1 to 3, with the same group and storey
  // designations, so all three travel in one compartment.
  for (const auto& e : etaze) {
    const std::string k = std::string("3, 5, 'a', '") + e.Por + "', 101, '1', '1'";
    db.Execute(std::string("insert into T_POR (LHC_ID, ODD, DIL, POR, MAJ_KOD, OLH) values (3, 5, 'a', '") + e.Por +
               "', 101, 17)");
    db.Execute(std::string("insert into T_PSK (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, PSK_P) values (3, 5, 'a', '") +
               e.Por + "', 101, '1', 1.5)");
    db.Execute("insert into T_ETAZ (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, VEK, ZAL_DRUH, ZAL_P) values (" + k +
                   ", 40, ?, ?)",
               {db::TValue(std::string(e.Druh)), db::TValue(e.Plocha)});
    // The first case has no species, so its storey gets no T_ZAL_DR row and the area has nothing
    // to be divided among.
    for (const auto& [dr, podil] : e.Dreviny)
      db.Execute("insert into T_ZAL_DR (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, ZAL_DR, ZAL_DR_P) values (" + k +
                     ", ?, ?)",
                 {db::TValue(std::string(dr)), db::TValue(std::int64_t{podil})});
  }
  model::TLHC lhc;
  {
    // The reader is closed at the end of this block, before the tables are emptied; the model it
    // filled lives on in lhc.
    TZdrojDUZ z(db, TRezimOtevreni::Cteni, 4711, 3);
    ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "5"));
  }
  db.Execute("delete from T_ETAZ");
  TZdrojDUZ z(db, TRezimOtevreni::Zapis, 4711, 3);
  // The old rows must go before the compartment is written again, since a number already present
  // in T_ODD is refused.
  for (const char* t : {"T_ODD", "T_DIL", "T_POR", "T_PSK", "T_ZAL_DR"}) db.Execute(std::string("delete from ") + t);
  z.PridejOddeleni(*lhc.GetOddeleni());
  z.Commit();
  // Ordered by stand number, so row i belongs to case i of the table above.
  const db::TSqlResult r = db.Query("select POR, ZAL_DRUH, ZAL_P from T_ETAZ order by POR");
  ASSERT_EQ(r.Rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(etaze[i].Por);
    EXPECT_EQ(r.AsString(i, "ZAL_DRUH"), etaze[i].Druh);
    // The comparison is exact: 1.25 and 0.5 have exact binary forms, so any loss in sharing out
    // the area and adding it up again would show. In the third case the shares make only 30 + 40 =
    // 70, yet the full 1.25 must return, not 70 % of it, 0.875.
    EXPECT_EQ(r.AsFloat(i, "ZAL_P"), etaze[i].Plocha);
  }
}

}  // namespace
}  // namespace dozizi::stores::sql::test
