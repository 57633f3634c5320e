// sqlstores_support.h — what the IDC and DUZ store tests share: the model's classes registered, a
// program folder (for the SQL log), an SQLite database with both schemas, and a compartment built with
// a value for every column the writers fill.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/stringlistelement.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/sqldatabase.h"
#include "stores/sql/sqlhodnoty.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::stores::sql::test {

// A statement a driver ran, with its bound values.
struct TZaznamSQL {
  std::string Sql;
  db::TSqlParams Hodnoty;
  // Without a line break find returns npos, and substr then gives the whole statement.
  std::string PrvniRadek() const { return Sql.substr(0, Sql.find('\n')); }
};

// Base fixture giving each test fresh class registrations, default model settings and an SQLite
// file holding both schemas. Tests write through db and check through Pocet and Radky, which open
// connections of their own.
class TSqlZdrojTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registrations left by an earlier test in the same process are dropped before the framework
    // and forest classes are registered again.
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    model::RegisterForestClasses(reg);
    model::ResetNastaveniModelu(true);
    // The database is a file, not an in-memory one, because Pocet and Radky connect a second time
    // and must see the same data.
    alias = db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder / "sql.sqlite").string()};
    db.Connect(alias);
    dozizi::test::VytvorSchemaIDC(db);
    dozizi::test::VytvorSchemaDUZ(db);
  }
  void TearDown() override {
    // The settings are reset here as well as in SetUp, so a test that changes them does not affect
    // later tests that use another fixture.
    model::ResetNastaveniModelu(true);
    framework::FreePendingMessages();
    framework::FreeRegisteredClasses();
  }

  // Gives a driver a callback that appends a copy of each reported statement and its values to
  // zaznamy, in the order reported. It captures this, so it must not be called after the fixture
  // is gone.
  TSledovaniSQL Zaznamy() {
    return [this](const std::string& sql, const db::TSqlParams& h) { zaznamy.push_back({sql, h}); };
  }
  // The statements whose first line begins with `zacatek`.
  std::vector<TZaznamSQL> Prikazy(const std::string& zacatek) const {
    // Returns copies in the order they ran. An empty prefix matches every statement, and the
    // comparison is case-sensitive.
    std::vector<TZaznamSQL> out;
    for (const auto& z : zaznamy)
      if (z.Sql.rfind(zacatek, 0) == 0) out.push_back(z);
    return out;
  }
  // Counts through a separate connection, so rows written by db in a transaction still open are
  // not included. The table name is joined into the SQL text and must be a plain identifier.
  long long Pocet(const std::string& tabulka) {
    db::TSqlDatabase d;
    d.Connect(alias);
    return d.Query("select count(*) as N from " + tabulka).AsInteger(0, "N");
  }
  // Like Pocet, this shows committed data. The result is returned by value and outlives the local
  // connection.
  db::TSqlResult Radky(const std::string& sql) {
    db::TSqlDatabase d;
    d.Connect(alias);
    return d.Query(sql);
  }

  // Declared first and therefore destroyed last: the connection in db is gone before the folder's
  // destructor runs.
  dozizi::test::TTestFolder folder;
  db::TSqlAlias alias;
  // The member has the same name as the namespace; db:: still means the namespace, because lookup
  // before :: ignores objects.
  db::TSqlDatabase db;
  std::vector<TZaznamSQL> zaznamy;
};

inline db::TValue Cislo(std::int64_t v) { return db::TValue(v); }
inline db::TValue Txt(const std::string& v) { return db::TValue(v); }

// --- builders of a compartment tree

inline model::TDilec* SqlDilec(model::TOddeleni& o, const std::string& dil) {
  // The new element is fetched back as the current one, so nothing may move the current element
  // between these two calls.
  o.GetDilecMN()->SetNovyPrvekVzdy(dil);
  auto* d = o.GetDilecMN()->GetAktualni();
  d->SetDIL(dil);
  return d;
}
inline model::TPorost* SqlPorost(model::TDilec& d, const std::string& por, const std::string& majKod) {
  d.GetPorostMN()->SetNovyPrvekVzdy(por);
  auto* p = d.GetPorostMN()->GetAktualni();
  p->SetPOR(por);
  // The owner code is a parameter so that stands can share an owner or differ; the owner kind is
  // fixed at "2".
  p->SetPropertyStringByName("MAJ_KOD", majKod);
  p->SetPropertyStringByName("MAJ_DRUH", "2");
  return p;
}
// Adds the levels in the order given, without sorting, each number serving both as element name
// and as ORG_UROVEN.
inline void SqlOrgUrovne(model::TPorost& p, std::initializer_list<int> urovne) {
  for (int u : urovne) {
    p.GetOrg_UrovenMn()->SetNovyPrvek(std::to_string(u));
    p.GetOrg_UrovenMn()->GetAktualni()->SetPropertyStringByName("ORG_UROVEN", std::to_string(u));
  }
}
// Attaches the new group to the stand before setting its code. The builders never delete what they
// create; the returned pointer is for filling in further values.
inline model::TPorostniSkupina* SqlSkupina(model::TPorost& p, const std::string& psk) {
  auto* s = new model::TPorostniSkupina();
  p.GetPorostniSkupinaMN()->AddElement(s);
  s->SetPSK(psk);
  return s;
}
inline model::TEtaz* SqlEtaz(model::TPorostniSkupina& s, const std::string& etaz) {
  auto* e = new model::TEtaz();
  s.GetEtazMN()->AddElement(e);
  e->SetETAZ(etaz);
  return e;
}
inline model::TDrevina* SqlDrevina(model::TEtaz& e, const std::string& zkr) {
  auto* d = new model::TDrevina();
  e.GetDrevinaMN()->AddElement(d);
  d->SetDR_ZKR(zkr);
  return d;
}
// The kind goes through its own setter, while extent and degree are set by property name and so
// have to be turned into text.
inline model::TPoskozeni* SqlSkoda(model::TDrevina& d, int druh, int rozsah, int stupen) {
  auto* s = new model::TPoskozeni();
  d.GetPoskozeniMN()->AddElement(s);
  s->SetPOSKOZ_D(druh);
  s->SetPropertyStringByName("POSKOZ_R", std::to_string(rozsah));
  s->SetPropertyStringByName("POSKOZ_ST", std::to_string(stupen));
  return s;
}

// A unit header and one compartment 7 with: stand "1" of owner 101 (levels 5, 12, 3; a text with an
// apostrophe; no SDR_POR) holding two categories, a group "1" (KVAL_P 0, blank terrain type) with
// storey "1" (species SM with two damages, BK; one afforestation row), a non-forest land with KVAL_P 0,
// an other land and an "other" element; stand "2" of the same owner with one level and a group "2"
// whose terrain type 7 is not in TER_TYPY.
inline void SqlHlavicka(model::TLHC& lhc) {
  lhc.SetPropertyStringByName("LHC_KOD", "4711");
  lhc.SetPropertyStringByName("LHC_KOD_ID", "1");
  // The apostrophe would end a quoted SQL literal early, so the name reaches the database intact
  // only if it is bound or escaped.
  lhc.SetPropertyStringByName("LHC_NAZ", "Lesy U Nováků's");
  lhc.SetPropertyStringByName("LHP_OD", "01.01.2015");
  lhc.SetPropertyStringByName("LHP_DO", "31.12.2024");
  lhc.SetPropertyStringByName("ETAT_TO", "10");
  lhc.SetPropertyStringByName("ETAT_TV", "25");
  lhc.SetPropertyStringByName("PUVOD_DAT", "X");
}

// Builds the whole compartment under lhc and returns it already attached. Another odd gives a
// second compartment with the same contents.
inline model::TOddeleni* SqlOddeleni(model::TLHC& lhc, int odd = 7) {
  auto* o = new model::TOddeleni();
  lhc.GetOddeleniMN()->AddElement(o);
  o->SetODD(odd);
  model::TDilec* d = SqlDilec(*o, "a");
  model::TPorost* p = SqlPorost(*d, "1", "101");
  // Deliberately unsorted, and numeric order (3, 5, 12) differs from text order (12, 3, 5), so a
  // test can tell which one a writer uses.
  SqlOrgUrovne(*p, {5, 12, 3});
  p->SetPropertyStringByName("LES_OBL", "30");
  p->SetPropertyStringByName("PAS_OHR", "2");
  p->SetPropertyStringByName("OLH_98", "17");
  p->SetPropertyStringByName("HIST_ROZD", "R");
  p->SetPropertyStringByName("HIST_LHC", "4000");
  // Day and month have no leading zeros here, unlike the header dates, so both spellings are
  // covered.
  p->SetPropertyStringByName("HIST_LHPOD", "1.1.2005");
  p->SetPropertyStringByName("KATEG_ST", "K");
  p->SetPropertyStringByName("DRUH_UZIV_ST", "3");
  p->SetPropertyStringByName("TER_SK_POR_ST", "T");
  p->GetPOR_TEXT()->Lines = {"Porost u O'Brienovy cesty"};
  for (const char* k : {"10a", "32"}) {
    p->GetKategorie1Mn()->SetNovyPrvek(k);
    p->GetKategorie1Mn()->GetAktualni()->SetPropertyStringByName("KATEGORIE", k);
  }
  model::TPorostniSkupina* s = SqlSkupina(*p, "1");
  s->SetPropertyStringByName("KVAL_P", "0");
  s->SetPropertyStringByName("LLES_URAD", "4");
  s->SetPropertyStringByName("SLT", "3S");
  // A single blank, not an empty string: a check for emptiness alone would let it through as a
  // value.
  s->SetPropertyStringByName("TER_TYP", " ");
  // PSK_P0, PSK_V and Plocha get different numbers, so a value written to the wrong column shows
  // up.
  s->SetPropertyStringByName("PSK_P0", "2.5");
  s->SetPropertyStringByName("PSK_V", "2.456");
  s->SetPropertyStringByName("Plocha", "2.4");
  s->SetPropertyStringByName("LT", "3S1");
  s->SetPropertyStringByName("PRIB_VZD", "2");
  s->SetPropertyStringByName("HOSP_ZP", "1");
  s->SetPropertyStringByName("PSK_TEXT", "Skupina s 'uvozovkou'");
  s->SetPropertyStringByName("KU_KOD", "600123");
  model::TEtaz* e = SqlEtaz(*s, "1");
  // Each pair is a property name and its text. Several values are edge cases: " 1 " and " 2 "
  // carry blanks, "1,5" has a comma, TVYB_P is "0" and TVYB_NAL is empty.
  for (auto [v, h] : std::vector<std::pair<const char*, const char*>>{
           {"HOSP_TV", "M"}, {"ETAZ_PS", "2.4"}, {"ETAZ_PP", "2.4"}, {"VEK", "85"}, {"ZAKM", "9"}, {"HS", "25"},
           {"OBMYTI", "110"}, {"OBN_DOBA", "30"}, {"POC_OBNOVY", "2"}, {"MZD", "15"}, {"M_Z_ZASOBY", "1"},
           {"PRO_P", "0.5"}, {"PRO_NAL", " 1 "}, {"PRO_POC", "2"}, {"TV_P", "1.25"}, {"TV_NAL", "2"},
           {"TV_POC", "1"}, {"TO_P", "0.7"}, {"TO_DUVOD", "1,5"}, {"TO_NAL", "3"}, {"TO_ZPUSOB", "4"},
           {"TVYB_P", "0"}, {"TVYB_NAL", ""}, {"M_TEZ_PROC", "10"}, {"ODVOZ_TEZ", " 2 "}, {"ZP_TEZ_ST", "1"},
           {"TER_TYP_ST", "2"}, {"NALEH_ST", "3"}})
    e->SetPropertyStringByName(v, h);
  // The two species share the storey 70 to 30, adding up to 100. VYB_STR is a letter for SM and a
  // digit for BK.
  model::TDrevina* sm = SqlDrevina(*e, "SM");
  for (auto [v, h] : std::vector<std::pair<const char*, const char*>>{
           {"ZAST", "70"}, {"VYSKA", "28"}, {"TLOUSTKA", "32"}, {"BON_R", "2"}, {"BON_A", "28"}, {"DR_PUVOD", "A"},
           {"IMISE", "1"}, {"GEN_KLAS", "B"}, {"VYB_STR", "V"}, {"DR_KVAL", "2"}, {"PROC_SOUS", "5"}})
    sm->SetPropertyStringByName(v, h);
  SqlSkoda(*sm, 3, 150, 2);
  SqlSkoda(*sm, 4, 20, 4);   // kind equal to degree
  model::TDrevina* bk = SqlDrevina(*e, "BK");
  bk->SetPropertyStringByName("ZAST", "30");
  bk->SetPropertyStringByName("VYB_STR", "2");
  auto* z = new model::TZalesneni();
  e->GetZalesneniMN()->AddElement(z);
  z->SetZAL_DR("SM");
  z->SetPropertyStringByName("ZAL_DR_P", "60");
  auto* b = new model::TBezlesi();
  p->GetBezlesiMN()->AddElement(b);
  b->SetBZL(2);
  // KVAL_P is zero here as it is on the group, so both kinds of land exercise that case.
  b->SetPropertyStringByName("KVAL_P", "0");
  b->SetPropertyStringByName("KU_KOD", "600123");
  b->SetPropertyStringByName("Plocha", "0.31");
  b->SetPropertyStringByName("VYUZITI", "C");
  b->SetPropertyStringByName("BZL_VYUZ", "cesta k O'Brienovi");
  auto* j = new model::TJinyPozemek();
  p->GetJinyPozemekMN()->AddElement(j);
  j->SetJP(1);
  j->SetPropertyStringByName("KU_KOD", "600123");
  j->SetPropertyStringByName("Plocha", "0.2");
  j->SetPropertyStringByName("VYUZITI", "L");
  j->SetPropertyStringByName("DRUH_POZ", "2");
  auto* x = new model::TOstatni();
  p->GetOstatniMN()->AddElement(x);
  // This element gets just a number and an area; its other properties keep what the constructor
  // gave them.
  x->SetOST(1);
  x->SetPropertyStringByName("Plocha", "0.1");

  // Same subcompartment and same owner as the first stand, so owner 101 occurs twice and a writer
  // that stores owners has to cope with the repeat.
  model::TPorost* p2 = SqlPorost(*d, "2", "101");
  SqlOrgUrovne(*p2, {5});
  // The first stand leaves SDR_POR unset, so one compartment covers both the filled and the
  // missing value.
  p2->SetPropertyStringByName("SDR_POR", "A");
  model::TPorostniSkupina* s2 = SqlSkupina(*p2, "2");
  s2->SetPropertyStringByName("TER_TYP", "7");
  s2->SetPropertyStringByName("KVAL_P", "3");
  // The storey gets nothing but its designation and one species at 100, in contrast to the fully
  // filled storey above.
  SqlDrevina(*SqlEtaz(*s2, "1"), "BO")->SetPropertyStringByName("ZAST", "100");
  return o;
}

}  // namespace dozizi::stores::sql::test
