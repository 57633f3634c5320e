// Row routines of the VUZ 98 store: the header, compartment to stand-group rows, area rows,
// categories and special statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include "framework/frameworkclasses.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/stringlistelement.h"
#include "common/ciselnik.h"
#include "model/barvy.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/rirovrsh.h"
#include "model/codelists/zudwin.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "platform/db/restructure.h"
#include "stores/store.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/sloupce98.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz::radky98_test {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;
using model::TLHC;
using B = TVcetneBarev;

// Exercises the row readers and writers in both directions: a test builds a data set with
// TProstredi, opens TOvr98 over its session and hands model elements to the Nacti and Uloz
// routines. These work on the current row of the module's tables, so the Insert, Edit, Post, First
// or PridejRadek call before them decides which row they touch. Upper rows are laid down before
// the rows beneath them, which is what ZapisCestu is for. Expected messages are registered on
// TScriptedUi ahead of the call that raises them. The code-list tests do the same with whole lists
// held in TCiselRovez.
class RadkyDB98 : public TTridyModeluTest {};

// A unit with one compartment 7, subcompartment a, stand 1.
struct TStrom {
  // Owner of the tree. The three pointers below are taken from it and are not freed here, so use
  // them only while the TStrom lives.
  TLHC lhc;
  model::TOddeleni* o;
  model::TDilec* d;
  model::TPorost* p;
  TStrom() {
    // The levels are made from the top down and the calls take no parent. Tests later ask lhc in
    // the same way for groups, areas and statuses, and those land under the stand made here: after
    // lhc.ZvlStVzdy() the status is found in p->GetZvlStMn().
    o = lhc.OddeleniVzdy();
    o->SetODD(7);
    d = lhc.DilecVzdy();
    d->SetDIL("a");
    p = lhc.PorostVzdy();
    p->SetPOR("1");
  }
};

// Posts a minimal header row. The code 111 is what later tests look for when they check that this
// row was read, or was left alone.
void HlavickaRadek(TOvr98& m) {
  m.TB_LHC.Insert();
  m.TB_LHC.FieldByName("ID").SetAsInteger(1);
  m.TB_LHC.FieldByName("LHC_KOD").SetAsInteger(111);
  m.TB_LHC.Post();
}

// Rows for compartment, subcompartment and stand, written from the tree.
void ZapisCestu(TOvr98& m, TStrom& s, B b) {
  // The header is added when the table has none, so a test that has already put in its own header
  // keeps it.
  if (m.TB_LHC.IsEmpty()) HlavickaRadek(m);
  m.PridejRadekOdd();
  UlozRadekODD_DB98(*s.o, m, b);
  m.PridejRadekDil();
  UlozRadekDIL_DB98(*s.d, m, b);
  // The stand row is left open for editing after the write. Callers rely on this: they set more
  // fields of TB_Porost straight away and call Post() themselves.
  m.PridejRadekPor();
  UlozRadekPOR_DB98(*s.p, m, b);
}

std::string T(model::TLesniPrvek& e, const char* n) { return CtiText(e, n); }

// Compares two elements property by property through their text, so one list can mix numbers and
// strings. Colours are compared on request, because a run without colours does not store them and
// the read element could not match.
void Porovnej(model::TLesniPrvek& a, model::TLesniPrvek& b, std::initializer_list<const char*> jmena, bool barvy) {
  for (const char* n : jmena) {
    SCOPED_TRACE(n);
    EXPECT_EQ(T(a, n), T(b, n));
    if (barvy) {
      EXPECT_EQ(a.GetBarva(n), b.GetBarva(n));
    }
  }
}

// Lets a helper take a table in either state: an open one is used as it is, with its cursor
// untouched.
db::TTable& Otevrena(db::TTable& t) {
  if (!t.Active()) t.Open();
  return t;
}

// Posts one row with the named columns; the columns not named are left unset. The table is opened
// if needed and stays open, so the caller closes it before another component needs the file.
void Radek(db::TTable& t, std::initializer_list<std::pair<const char*, db::TValue>> hodnoty) {
  Otevrena(t).Insert();
  for (const auto& [n, v] : hodnoty) t.FieldByName(n).SetValue(v);
  t.Post();
}

// Short forms for the cells of a Radek row. db::TValue is built from std::string or std::int64_t,
// so the literal is converted here and not at each use.
db::TValue Tx(const char* s) { return db::TValue{std::string(s)}; }
db::TValue Ci(std::int64_t v) { return db::TValue{v}; }

// --- header

TEST_F(RadkyDB98, PuvodDatPrazdnaNeboNulaJeVuz98) {
  // An empty origin and "0" both read as "VUZ 98", while a real origin such as "VUZ 97" passes
  // through. Each case gets its own data set, so no row is left over from the case before.
  struct {
    const char* ulozeno;
    const char* precteno;
  } pripady[] = {{"", "VUZ 98"}, {"0", "VUZ 98"}, {"VUZ 97", "VUZ 97"}};
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.ulozeno);
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    HlavickaRadek(m);
    m.TB_LHC.Edit();
    m.TB_LHC.FieldByName("Puv_Dat").SetAsString(c.ulozeno);
    m.TB_LHC.Post();
    TLHC lhc;
    NactiLHCzDB98(lhc, m);
    EXPECT_EQ(T(lhc, "PUVOD_DAT"), c.precteno);
    // The element goes back over the row it was read from, so a stored "0" becomes "VUZ 98" in the
    // table too. The empty result says that no column had to be left out.
    EXPECT_TRUE(UlozLHCdoDB98(lhc, m).empty());
    EXPECT_EQ(m.TB_LHC.FieldByName("Puv_Dat").AsString(), c.precteno);
  }
}

TEST_F(RadkyDB98, StaraHlavickaCteLhoNAOstatniNecha) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  // Preconditions: the test proves something only while this layout really lacks both columns.
  ASSERT_EQ(m.TB_LHC.FindField("LHO"), nullptr);
  ASSERT_EQ(m.TB_LHC.FindField("MVYCH_DO40"), nullptr);
  HlavickaRadek(m);
  TLHC lhc;
  // The element is filled before the reading, so that a property left alone can be told from one
  // reset to a default. LHO goes from "A" to "N" although it has no column, while the licence
  // texts and 5.5 must survive.
  PisText(lhc, "LHO", "A");
  PisText(lhc, "LHP_LIC", "lic");
  PisText(lhc, "LHP_Z_LIC", "zlic");
  PisReal(lhc, "MVYCH_DO40", 5.5);
  NactiLHCzDB98(lhc, m);
  EXPECT_EQ(T(lhc, "LHO"), "N");
  EXPECT_EQ(T(lhc, "LHP_LIC"), "lic");
  EXPECT_EQ(T(lhc, "LHP_Z_LIC"), "zlic");
  EXPECT_DOUBLE_EQ(CtiReal(lhc, "MVYCH_DO40"), 5.5);
  EXPECT_EQ(CtiCele(lhc, "LHC_KOD"), 111);
}

TEST_F(RadkyDB98, LhoJenANeboN) {
  struct {
    const char* ulozeno;
    // A lower-case "a" is raised to "A"; everything that is not that letter, blank and empty
    // included, reads as "N".
    const char* precteno;
  } pripady[] = {{"a", "A"}, {"A", "A"}, {"x", "N"}, {" ", "N"}, {"", "N"}};
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  HlavickaRadek(m);
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.ulozeno);
    // One header row is edited again for each case, while the TLHC below is new each time, so no
    // value can carry over from the previous reading.
    m.TB_LHC.Edit();
    m.TB_LHC.FieldByName("LHO").SetAsString(c.ulozeno);
    // Seven decimals go in and six come back: the last 7 rounds 12.123456 up to 12.123457.
    m.TB_LHC.FieldByName("MVYCH_DO40").SetAsFloat(12.1234567);
    m.TB_LHC.Post();
    TLHC lhc;
    NactiLHCzDB98(lhc, m);
    EXPECT_EQ(T(lhc, "LHO"), c.precteno);
    EXPECT_DOUBLE_EQ(CtiReal(lhc, "MVYCH_DO40"), 12.123457);
  }
}

TEST_F(RadkyDB98, PridaniLhoPonechaVlozenyRadek) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);
  TScriptedUi ui;
  ui.ExpectMessage("LHP_LIC");   // the older layout lacks the newer columns: reported once
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  HlavickaRadek(m);   // an earlier row that must stay as it is
  m.TB_LHC.Insert();   // the caller's new row, not posted
  m.TB_LHC.FieldByName("ID").SetAsInteger(2);
  TLHC lhc;
  PisCele(lhc, "RId", 2);
  PisCele(lhc, "LHC_KOD", 222);
  PisText(lhc, "LHO", "A");
  PisText(lhc, "LHC_NAZ", "Nový");
  const auto vynechane = UlozLHCdoDB98(lhc, m);
  // LHO is not among the columns left out although the old layout lacks it as well: the writer
  // adds that one to the table, and reports the other four by name.
  EXPECT_EQ(vynechane, (std::vector<std::string>{"LHP_LIC", "LHP_Z_LIC", "LHP_NEZDAR", "MVYCH_DO40"}));
  // Looked up after the write because the column did not exist before it. It was added while row 2
  // was still unposted, so the checks of r[1] below also show that the caller's pending values
  // came through the change of the table.
  db::TField* lho = m.TB_LHC.FindField("LHO");
  ASSERT_NE(lho, nullptr);
  EXPECT_EQ(lho->DataType(), db::TFieldType::Alpha);
  EXPECT_EQ(lho->Size(), 1);
  // The rows are read from the file itself below, so the module has to commit first.
  m.Commit();
  const auto r = Radky(p.Session, p.Data / "LHC.DB");
  ASSERT_EQ(r.size(), 2u);
  const auto pole = Pole(p.Session, p.Data / "LHC.DB");
  // Gives a column's position by name without regard to letter case. An unknown name gives
  // pole.size(), one past the last cell, so use it only for columns known to be in the table.
  auto sloupec = [&](const char* n) {
    for (std::size_t i = 0; i < pole.size(); ++i)
      if (sys::SameTextAscii(pole[i].Name, n)) return i;
    return pole.size();
  };
  EXPECT_EQ(r[0][sloupec("LHC_KOD")], "111");
  EXPECT_EQ(r[1][sloupec("LHC_KOD")], "222");
  EXPECT_EQ(r[1][sloupec("LHC_NAZ")], "Nový");
  EXPECT_EQ(r[1][sloupec("LHO")], "A");
  SrovnejSPxlib(p.Session, p.Data / "LHC.DB");
}

TEST_F(RadkyDB98, ChybejiciLhpLicSeVynechaAOstatniSeZapisi) {
  TProstredi p;
  p.Sada();
  {   // LHP_LIC dropped from an otherwise current table
    // The column is dropped before the module opens the table, so the module meets the reduced
    // layout from the start.
    db::RestructureTable(p.Session, sys::FindNoCase(p.Data / "LHC.DB"),
                         {{db::TAlteration::TKind::Drop, db::TFieldDef{"LHP_LIC", db::TFieldType::Alpha, 40, 0}}});
  }
  TScriptedUi ui;
  ui.ExpectMessage("LHP_LIC");
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  HlavickaRadek(m);
  TLHC lhc;
  // The values differ from column to column, so one that slipped into a neighbouring column after
  // the missing LHP_LIC would be noticed.
  PisCele(lhc, "LHC_MAX", 9);
  PisText(lhc, "LHP_Z_LIC", "z");
  PisReal(lhc, "MVYCH_DO40", 1.5);
  PisCele(lhc, "LHC_IND_TV", 4);
  PisCele(lhc, "LHC_KOD_ID", 77);
  PisText(lhc, "LHO", "A");
  // Only the missing column is named in the result. The expectations that follow show that the
  // columns after it in the list are still written.
  EXPECT_EQ(UlozLHCdoDB98(lhc, m), std::vector<std::string>{"LHP_LIC"});
  EXPECT_EQ(m.TB_LHC.FieldByName("LHC_MAX").AsInteger(), 9);
  EXPECT_EQ(m.TB_LHC.FieldByName("LHP_Z_LIC").AsString(), "z");
  EXPECT_DOUBLE_EQ(m.TB_LHC.FieldByName("MVYCH_DO40").AsFloat(), 1.5);
  EXPECT_EQ(m.TB_LHC.FieldByName("LHC_IND_TV").AsInteger(), 4);
  EXPECT_EQ(m.TB_LHC.FieldByName("LHC_KOD_ID").AsInteger(), 77);
  EXPECT_EQ(m.TB_LHC.FieldByName("LHO").AsString(), "A");
}

// --- upper rows

TEST_F(RadkyDB98, OrgUrovneNulaAZapornaSeNectouANezapisuji) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  ZapisCestu(m, s, B::BezBarvy1);
  // ZapisCestu left the stand row open, so the levels can be set without Edit(). None of -1, 0 and
  // -3 is a level, and the element read from this row must have an empty list.
  for (auto [n, v] : {std::pair{"ORG_UROVEN1", -1}, {"ORG_UROVEN2", 0}, {"ORG_UROVEN3", -3}})
    m.TB_Porost.FieldByName(n).SetAsInteger(v);
  m.TB_Porost.Post();
  TStrom c;
  NactiRadekPOR_DB98(*c.p, m, B::BezBarvy1);
  EXPECT_EQ(c.p->GetOrg_UrovenMn()->GetCount(), 0);
  // With an empty list the writer must not clear the level columns: -1 and -3 stay as they were
  // stored.
  UlozRadekPOR_DB98(*c.p, m, B::BezBarvy1);
  EXPECT_EQ(m.TB_Porost.FieldByName("ORG_UROVEN1").AsInteger(), -1);
  EXPECT_EQ(m.TB_Porost.FieldByName("ORG_UROVEN3").AsInteger(), -3);
  // 0, 5, 0: two levels, written back 0 and 5 with level 3 untouched.
  m.TB_Porost.FieldByName("ORG_UROVEN1").SetAsInteger(0);
  // The third level still holds -3 from above, so the row reads 0, 5, -3.
  m.TB_Porost.FieldByName("ORG_UROVEN2").SetAsInteger(5);
  m.TB_Porost.Post();
  TStrom d;
  NactiRadekPOR_DB98(*d.p, m, B::BezBarvy1);
  // The list reaches as far as the last positive level. The 0 before the 5 is kept as an element
  // of its own, otherwise 5 would move up to level 1 on the way back.
  ASSERT_EQ(d.p->GetOrg_UrovenMn()->GetCount(), 2);
  m.TB_Porost.Edit();
  // A value that differs from the element's 0, so the check below can tell a level written as 0
  // from one that was skipped.
  m.TB_Porost.FieldByName("ORG_UROVEN1").SetAsInteger(8);
  UlozRadekPOR_DB98(*d.p, m, B::BezBarvy1);
  EXPECT_EQ(m.TB_Porost.FieldByName("ORG_UROVEN1").AsInteger(), 0);
  EXPECT_EQ(m.TB_Porost.FieldByName("ORG_UROVEN2").AsInteger(), 5);
  EXPECT_EQ(m.TB_Porost.FieldByName("ORG_UROVEN3").AsInteger(), -3);
}

TEST_F(RadkyDB98, TerTypAKategorie) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  ZapisCestu(m, s, B::BezBarvy1);
  auto* psk = s.lhc.PorostniSkupinaVzdy();
  m.PridejRadekPS();
  // The stored text is trimmed and a lone zero counts as no type, so the property reads as empty.
  // Writing the empty property puts "0" back into the column.
  m.TB_SK.FieldByName("TER_TYP").SetAsString(" 0 ");
  m.TB_SK.Post();
  NactiRadekPSK_DB98(*psk, m, B::BezBarvy1);
  EXPECT_EQ(T(*psk, "TER_TYP"), "");
  UlozRadekPSK_DB98(*psk, m, B::BezBarvy1);
  EXPECT_EQ(m.TB_SK.FieldByName("TER_TYP").AsString(), "0");
  // Only the digits of the type are stored: "1a2" becomes "12".
  PisText(*psk, "TER_TYP", "1a2");
  UlozRadekPSK_DB98(*psk, m, B::BezBarvy1);
  EXPECT_EQ(m.TB_SK.FieldByName("TER_TYP").AsString(), "12");

  // The number column holds the category times ten plus one for the letter a: "10a" gives 100 + 1
  // = 101, "32" without a letter gives 320, and a stand with no category gives 0.
  for (auto [kod, cislo] : {std::pair{"10a", 101}, {"32", 320}, {"", 0}}) {
    SCOPED_TRACE(kod);
    // Drops the category of the previous case, so Get(0) below is the one made for this case and
    // the last case really has none.
    s.p->GetKategorie1Mn()->FreeAll();
    if (*kod) {
      s.p->GetKategorie1Mn()->SetNovyPrvek(kod);
      PisText(*static_cast<model::TLesniPrvek*>(s.p->GetKategorie1Mn()->Get(0)), "KATEGORIE", kod);
    }
    m.TB_Porost.Edit();
    UlozRadekPOR_DB98(*s.p, m, B::BezBarvy1);
    EXPECT_EQ(m.TB_Porost.FieldByName("KATEGORIE").AsInteger(), cislo);
  }
  // The letter's case makes no difference to the number.
  EXPECT_EQ(KategorieNaCislo("10A"), 101);
}

TEST_F(RadkyDB98, BezEvlKodSeOchranaNedotkne) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  // A small area table with LVS and LT but no protection group.
  db::TTable t(p.Session);
  t.SetDatabaseName(p.Data.string());
  t.SetTableName("MALA.DB");
  // PO_KOD is present on purpose while EVL_KOD is not. The two go together: without EVL_KOD the
  // reader and the writer must pass over PO_KOD as well, even though the column could be used.
  t.FieldDefs = {{"LVS", db::TFieldType::Long, 0, 0}, {"LT", db::TFieldType::Alpha, 5, 0},
                 {"PO_KOD", db::TFieldType::Long, 0, 0}};
  t.CreateTable();
  t.Open();
  t.Insert();
  t.FieldByName("LVS").SetAsInteger(3);
  t.FieldByName("PO_KOD").SetAsInteger(44);
  t.Post();
  TStrom s;
  auto* psk = s.lhc.PorostniSkupinaVzdy();
  // The element holds 9 and the row 44, so a copy in either direction would show. LVS is read all
  // the same, which proves that the row itself was reached.
  PisCele(*psk, "PO_KOD", 9);
  NactiKodyPlochy_DB98(*psk, m, t, B::BezBarvy1);
  EXPECT_EQ(CtiCele(*psk, "PO_KOD"), 9);
  EXPECT_EQ(CtiCele(*psk, "LVS"), 3);
  t.Edit();
  UlozKodyPlochy_DB98(*psk, m, t, B::BezBarvy1);
  t.Post();
  EXPECT_EQ(t.FieldByName("PO_KOD").AsInteger(), 44);
  // Other areas read LVS and never write it.
  auto* ost = s.lhc.OstatniVzdy();
  NactiKodyPlochy_DB98(*ost, m, t, B::BezBarvy1);
  EXPECT_EQ(CtiCele(*ost, "LVS"), 3);
  // The element now differs from the row, 8 against 3, so a write of LVS from this kind of area
  // would change the 3 checked below.
  PisCele(*ost, "LVS", 8);
  t.Edit();
  UlozKodyPlochy_DB98(*ost, m, t, B::VcetneBarvy1);   // no colour columns at all: nothing asked of them
  t.Post();
  EXPECT_EQ(t.FieldByName("LVS").AsInteger(), 3);
  t.Close();
}

TEST_F(RadkyDB98, LesniUradZOrpKatastru) {
  TProstredi p;
  p.Sada();
  {   // the cadastral areas with their ORP in the program's code lists
    std::filesystem::create_directories(p.Program / "CISELNIK");
    db::TTable t(p.Session);
    t.SetDatabaseName((p.Program / "CISELNIK").string());
    t.SetTableName("KuOrpKraj.DB");
    t.FieldDefs = {{"KU_KOD", db::TFieldType::Long, 0, 0}, {"ORP", db::TFieldType::Long, 0, 0}};
    t.CreateTable();
    // A single cadastral area is known to the list. The cases below with 99999 and 111111 depend
    // on those two having no row.
    Radek(t, {{"KU_KOD", db::TValue{std::int64_t{654321}}}, {"ORP", db::TValue{std::int64_t{1234}}}});
    t.Close();
  }
  struct {
    std::int64_t urad, ku, precteno;
  } pripady[] = {{150000, 654321, 201234}, {250000, 654321, 250000}, {150000, 99999, 150000}, {150000, 111111, 150000}};
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  // The reading of a group takes its look-up from the unit, so the component has to be added to
  // the tree before the first NactiRadekPSK_DB98 call. Nothing here deletes it.
  s.lhc.AddElement(new common::tciselnik(p.Session));
  ZapisCestu(m, s, B::BezBarvy1);
  m.PridejRadekPS();
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.urad);
    m.TB_SK.Edit();
    m.TB_SK.FieldByName("LES_URAD").SetAsInteger(c.urad);
    m.TB_SK.FieldByName("KU_KOD").SetAsInteger(c.ku);
    m.TB_SK.Post();
    auto* psk = s.lhc.PorostniSkupinaVzdy();
    NactiRadekPSK_DB98(*psk, m, B::BezBarvy1);
    EXPECT_EQ(CtiCele(*psk, "LLES_URAD"), c.precteno);
  }
}

// A look-up that fails on the way (a village table without its ORP column) leaves LES_URAD as read
// and never stops the reading.
TEST_F(RadkyDB98, LesniUradKdyzHledaniOrpSelze) {
  TProstredi p;
  p.Sada();
  const fs::path cis = p.Program / "CISELNIK";
  fs::create_directories(cis);
  // Creates a table in the code-list folder with a single row of two cells. The first field is the
  // primary key, so the order of the field definitions matters.
  const auto tabulka = [&](const char* soubor, std::vector<db::TFieldDef> pole, std::pair<const char*, db::TValue> a,
                           std::pair<const char*, db::TValue> b) {
    db::TTable t(p.Session);
    t.SetDatabaseName(cis.string());
    t.SetTableName(soubor);
    t.FieldDefs = std::move(pole);
    t.PrimaryKeyFields = 1;
    t.CreateTable();
    Radek(t, {a, b});
    t.Close();
  };
  // Area 654321 leads to village 500011, and that village is found in the next table, which has no
  // ORP column. The look-up therefore gets past its first step before it fails.
  tabulka("KU.DB", {{"KODKU6", db::TFieldType::Long, 0, 0}, {"KODOB", db::TFieldType::Alpha, 6, 0}},
          {"KODKU6", Ci(654321)}, {"KODOB", Tx("500011")});
  tabulka("Obce.db", {{"KODOB", db::TFieldType::Alpha, 6, 0}, {"NAZOB", db::TFieldType::Alpha, 40, 0}},
          {"KODOB", Tx("500011")}, {"NAZOB", Tx("Obec")});
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  auto* c = new common::tciselnik(p.Session);
  s.lhc.AddElement(c);
  // Shows that the failure is real. Without this check the 150000 expected at the end could just
  // as well mean that the area was not found.
  EXPECT_THROW(c->VypORP(654321), db::EDatabaseError);   // the look-up itself fails
  ZapisCestu(m, s, B::BezBarvy1);
  m.PridejRadekPS();
  m.TB_SK.FieldByName("LES_URAD").SetAsInteger(150000);
  m.TB_SK.FieldByName("KU_KOD").SetAsInteger(654321);
  m.TB_SK.Post();
  auto* psk = s.lhc.PorostniSkupinaVzdy();
  ASSERT_NO_THROW(NactiRadekPSK_DB98(*psk, m, B::BezBarvy1));
  EXPECT_EQ(CtiCele(*psk, "LLES_URAD"), 150000);
}

TEST_F(RadkyDB98, ZvlStatutZRadkuPorostu) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  ZapisCestu(m, s, B::BezBarvy1);
  m.TB_Porost.FieldByName("ZVL_STATUS").SetAsString("3");
  m.TB_Porost.Post();
  TStrom c;
  auto* z = c.lhc.ZvlStVzdy();
  // A status with another code is already in the list. The reading must reuse it: the count stays
  // at 1 and the same object changes from "9" to "3", the value in the stand row.
  z->SetZVL_STATUT("9");
  NactiRadekPOR_DB98(*c.p, m, B::BezBarvy1);
  ASSERT_EQ(c.p->GetZvlStMn()->GetCount(), 1);
  EXPECT_EQ(z->GetZVL_STATUT(), "3");
  // The status that was filled from the stand row carries this mark; the repeated reading below,
  // with more statuses in the list, must not set it.
  EXPECT_TRUE(framework::GetPropTextByName(z, "Z_Porostu") == "True");
  // A stand read again with two statuses already: the message, and nothing marked.
  c.lhc.ZvlStVzdy();
  c.p->GetZvlStMn()->SetNovyPrvekVzdy("X");
  ui.ExpectMessage("už jsou zvláštní statuty.");
  NactiRadekPOR_DB98(*c.p, m, B::BezBarvy1);
}

// Customer variants: the park and the regional switches bring their columns; the park's STP is
// written and never read.
TEST_F(RadkyDB98, SloupceVariant) {
  TProstredi p;
  p.Sada();
  // The switches go into the ini before the module is opened. The assertion after it makes sure
  // they have reached the shared model settings, since the rest of the test depends on them.
  p.ZudIni("VerzeProNarodniPark=ANO\nVerzeProROZEridid=ANO\n");
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  ASSERT_TRUE(model::NastaveniModelu().VerzeProPark);
  m.PridejBarvy();   // the write-back pass that brings the regional columns
  TStrom s;
  PisText(*s.p, "ZONACE", "B");
  PisCele(*s.p, "CISLO_ZONY", 3);
  PisText(*s.p, "Vyb_Les", "A");
  PisCele(*s.p, "BezPrir", 1);
  ZapisCestu(m, s, B::BezBarvy1);
  auto* psk = s.lhc.PorostniSkupinaVzdy();
  PisText(*psk, "PSK", "1a2");
  PisText(*psk, "DIL_PLO", "X");
  // An earlier group of the stand; the park columns are added while the caller stands on its new row.
  m.PridejRadek(TRadek98::PS, [](db::TTable& t) { t.FieldByName("PSK").SetAsString("0"); });
  m.TB_SK.Post();
  // The column must still be missing at this point. It is the writing of the group below that adds
  // it, while the new row is unposted and an earlier row already exists.
  ASSERT_EQ(m.TB_SK.FindField("DIL_PLO"), nullptr);
  m.PridejRadekPS();
  UlozRadekPSK_DB98(*psk, m, B::BezBarvy1);
  EXPECT_EQ(m.TB_SK.FieldByName("DIL_PLO").AsString(), "X");
  // The column is filled from the group's GetSTP(), so the comparison is with the getter and not
  // with a value set in the test.
  EXPECT_EQ(m.TB_SK.FieldByName("STP").AsString(), psk->GetSTP());
  m.TB_SK.Post();
  ASSERT_EQ(m.TB_SK.RecordCount(), 2);
  // Adding the column must not spill the new value into the older row: group "0" stays blank and
  // the group just written has "X".
  for (m.TB_SK.First(); !m.TB_SK.Eof(); m.TB_SK.Next())
    EXPECT_EQ(m.TB_SK.FieldByName("DIL_PLO").AsString(), m.TB_SK.FieldByName("PSK").AsString() == "0" ? "" : "X");
  // The reader takes the current row, and the loop above has run to the end, so the cursor is put
  // back on the group with "X".
  m.TB_SK.Last();
  TStrom c;
  NactiRadekPOR_DB98(*c.p, m, B::BezBarvy1);
  Porovnej(*s.p, *c.p, {"ZONACE", "CISLO_ZONY", "Vyb_Les", "BezPrir"}, false);
  auto* psk2 = c.lhc.PorostniSkupinaVzdy();
  NactiRadekPSK_DB98(*psk2, m, B::BezBarvy1);
  EXPECT_EQ(T(*psk2, "DIL_PLO"), "X");
  // Without the switches the same columns are left alone.
  model::NastaveniModelu().VerzeProPark = false;
  model::NastaveniModelu().VerzeProROZEridid = false;
  TStrom d;
  PisText(*d.p, "ZONACE", "keep");
  NactiRadekPOR_DB98(*d.p, m, B::BezBarvy1);
  EXPECT_EQ(T(*d.p, "ZONACE"), "keep");
}

// --- area rows, categories and special statuses

TEST_F(RadkyDB98, PlochyVlastnikZPorostuADruhPozemku) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  // The owner is set on the stand alone. The area element gets none of its own, so the 123 and 2
  // found in its row can only have come from the stand.
  PisText(*s.p, "MAJ_KOD", "123");
  PisCele(*s.p, "MAJ_DRUH", 2);
  ZapisCestu(m, s, B::BezBarvy1);
  auto* bzl = s.lhc.BezlesiVzdy();
  PisCele(*bzl, "BZL", 4);
  m.PridejRadekBezlesi();
  UlozRadekBZL_DB98(*bzl, m, B::BezBarvy1);
  EXPECT_EQ(m.Tb_BZL.FieldByName("MAJ_KOD").AsString(), "123");
  EXPECT_EQ(m.Tb_BZL.FieldByName("MAJ_DRUH").AsInteger(), 2);
  // An owner in the area's row that differs from the stand's. The reading must give the stand's
  // 123 and not this 999, and the later write must replace it.
  m.Tb_BZL.FieldByName("MAJ_KOD").SetAsString("999");
  // Read to six decimals this gives 1.234568, the value held in the element's slot. The write goes
  // through the getter, which rounds to hundredths, so 1.23 is what returns to the row.
  m.Tb_BZL.FieldByName("BZL_P").SetAsFloat(1.23456789);
  m.Tb_BZL.Post();
  TStrom c;
  PisText(*c.p, "MAJ_KOD", "123");
  PisCele(*c.p, "MAJ_DRUH", 2);
  // The stand of this second tree got its owner before the reading, because the area takes the
  // owner from the stand above it.
  auto* cteny = c.lhc.BezlesiVzdy();
  NactiRadekBZL_DB98(*cteny, m, B::BezBarvy1);
  EXPECT_EQ(T(*cteny, "MAJ_KODtransf"), "123");
  EXPECT_EQ(CtiCele(*cteny, "MAJ_DRUHtransf"), 2);
  // The stored area to 6 decimals (the area getter gives it to hundredths).
  EXPECT_DOUBLE_EQ(cteny->HodR(cteny->RozlozeniTridy().SlotPodleJmena("BZL_P")), 1.234568);
  EXPECT_EQ(CtiCele(*cteny, "BZL"), 4);
  m.Tb_BZL.Edit();
  UlozRadekBZL_DB98(*cteny, m, B::BezBarvy1);
  EXPECT_EQ(m.Tb_BZL.FieldByName("MAJ_KOD").AsString(), "123");
  EXPECT_DOUBLE_EQ(m.Tb_BZL.FieldByName("BZL_P").AsFloat(), 1.23);

  struct {
    bool jiny;
    const char* druh;
    const char* zapsano;
  } pripady[] = {{true, "A7", "7"}, {true, "AB", "0"}, {false, "A7", "A7"}};
  for (const auto& c2 : pripady) {
    SCOPED_TRACE(c2.druh);
    if (c2.jiny) {
      auto* jp = s.lhc.JinyPozemekVzdy();
      PisText(*jp, "DRUH_POZ_JP", c2.druh);
      m.PridejRadekJinyPozemek();
      UlozRadekJP_DB98(*jp, m, B::BezBarvy1);
      EXPECT_EQ(m.Tb_jine.FieldByName("DRUH_POZ").AsString(), c2.zapsano);
    } else {
      auto* ost = s.lhc.OstatniVzdy();
      PisText(*ost, "DRUH_POZ_OST", c2.druh);
      m.PridejRadekOstatni();
      UlozRadekOST_DB98(*ost, m, B::BezBarvy1);
      EXPECT_EQ(m.Tb_OST.FieldByName("DRUH_POZ").AsString(), c2.zapsano);
    }
  }
}

TEST_F(RadkyDB98, ZvlStatutIZvlStatAVytvoreniTabulky) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  ZapisCestu(m, s, B::BezBarvy1);
  // A set without ZvlSt.DB: the writer creates it.
  m.Tb_ZvlSt.Close();
  for (const char* f : {"ZvlSt.DB", "ZvlSt.PX"}) std::filesystem::remove(sys::FindNoCase(m.AdresarTabulek() / f));
  ASSERT_FALSE(std::filesystem::exists(sys::FindNoCase(m.AdresarTabulek() / "ZvlSt.DB")));
  auto* z = s.lhc.ZvlStVzdy();
  z->SetZVL_STATUT("05");
  // No PridejRadek call comes first, because there is no table to add a row to. The writer creates
  // it, opens it and leaves the new row current.
  UlozRadekZvlSt_DB98(*z, m, B::BezBarvy1);
  EXPECT_TRUE(m.Tb_ZvlSt.Active());
  EXPECT_EQ(m.Tb_ZvlSt.FieldByName("ZVL_STATUT").AsString(), "05");
  // The code is stored twice: as text with its leading zero, "05", and as the number 5.
  EXPECT_EQ(m.Tb_ZvlSt.FieldByName("IZVL_STAT").AsInteger(), 5);
  // After the write the element's original designation is the code just stored.
  EXPECT_EQ(z->GetPuvodni_oznaceni(), "05");
}

TEST_F(RadkyDB98, KategorieBereBarvuZPorostu) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  ZapisCestu(m, s, B::VcetneBarvy1);
  // The stand row stores colour 5 and the category row below stores 2. The values differ so that
  // the test can tell which of them the category ends up with.
  m.TB_Porost.FieldByName("KATEGORIE_br").SetAsInteger(5);
  m.TB_Porost.Post();
  m.PridejRadekPrekryv1();
  m.TB_PREKRYV1.FieldByName("KTG_STR").SetAsString("32");
  m.TB_PREKRYV1.FieldByName("Ktg_str_br").SetAsInteger(2);
  m.TB_PREKRYV1.Post();
  TStrom c;
  // The stand is read first, with colours, because the category reader has no colour switch of its
  // own and relies on what the stand already carries.
  NactiRadekPOR_DB98(*c.p, m, B::VcetneBarvy1);
  auto* k = c.lhc.KategorieVzdy();
  NactiRadekKTG_DB98(*k, m);
  EXPECT_EQ(k->GetKATEGORIE(), "32");
  EXPECT_EQ(k->GetBarva("KATEGORIE"), model::clAqua);
}

// A writer that fails reports it and leaves no row: colours asked of a table that has none.
TEST_F(RadkyDB98, ChybaZapisuPlochyDojdeKVolajicimuABezRadku) {
  TProstredi p;
  // The older layout has no colour columns, and PridejBarvy is deliberately not called. Asking for
  // colours must therefore fail in each of the three writers.
  p.Sada(TRozlozeni::Vuz98);
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  ZapisCestu(m, s, B::BezBarvy1);
  m.TB_Porost.Post();
  auto* bzl = s.lhc.BezlesiVzdy();
  // The row is already inserted when the writer throws. The writer has to cancel it, otherwise a
  // half-filled row would remain in the table; IsEmpty() checks this after each of the three
  // failures.
  m.PridejRadekBezlesi();
  EXPECT_THROW(UlozRadekBZL_DB98(*bzl, m, B::VcetneBarvy1), EChybaZdroje);
  EXPECT_TRUE(m.Tb_BZL.IsEmpty());
  auto* k = s.lhc.KategorieVzdy();
  m.PridejRadekPrekryv1();
  EXPECT_THROW(UlozRadekKTG_DB98(*k, m, B::VcetneBarvy1), EChybaZdroje);
  EXPECT_TRUE(m.TB_PREKRYV1.IsEmpty());
  auto* z = s.lhc.ZvlStVzdy();
  m.PridejRadekZvlSt();
  EXPECT_THROW(UlozRadekZvlSt_DB98(*z, m, B::VcetneBarvy1), EChybaZdroje);
  EXPECT_TRUE(m.Tb_ZvlSt.IsEmpty());
}

// --- round trips

struct TVolba {
  TRozlozeni Rozlozeni;
  B Barvy;
};
// Builds names such as "Vuz98SBarvami" from the two choices. GoogleTest accepts only letters,
// digits and underscores in a parameter name and needs the names to be unique, so a further choice
// must add its own text here.
std::string Jmeno(const TVolba& v) {
  return std::string(v.Rozlozeni == TRozlozeni::Vuz98 ? "Vuz98" : "Vuz2011") +
         (v.Barvy == B::VcetneBarvy1 ? "SBarvami" : "BezBarev");
}
// GoogleTest finds this overload through the namespace of TVolba and prints the readable name in
// failures instead of raw bytes.
void PrintTo(const TVolba& v, std::ostream* os) { *os << Jmeno(v); }
std::string JmenoVolby(const ::testing::TestParamInfo<TVolba>& i) { return Jmeno(i.param); }

class RadkyDB98Okruh : public RadkyDB98, public ::testing::WithParamInterface<TVolba> {};


// Fills one tree, writes it through a module that commits and goes out of scope, then opens the
// set again for reading and compares a second, fresh tree with the first. Nothing is shared
// between the halves except the files, so a match means that the values were really stored.
TEST_P(RadkyDB98Okruh, KazdyRadekSePrecteStejne) {
  const TVolba v = GetParam();
  const bool barvy = v.Barvy == B::VcetneBarvy1;
  TProstredi p;
  p.Sada(v.Rozlozeni);
  TStrom s;
  // Each element that is given a colour in this test has had this call first. Keep that order when
  // adding colours to another element.
  for (model::TLesniPrvek* e : std::initializer_list<model::TLesniPrvek*>{s.o, s.d, s.p}) e->VlastnostiMNCreateKdyzNejsou();
  PisText(*s.p, "MAJ_KOD", "55");
  PisCele(*s.p, "MAJ_DRUH", 3);
  PisText(*s.p, "PAS_OHR", "A");
  PisCele(*s.p, "KAT_SPEC", 4);
  PisText(*s.p, "SDR_POR", "N");
  PisText(*s.p, "OLH_98", "12");
  s.p->SetBarva("MAJ_KOD", model::clAqua);
  s.p->SetBarva("POR", model::clYellow);
  s.p->GetOrg_UrovenMn()->SetNovyPrvek("3");
  PisCele(*static_cast<model::TLesniPrvek*>(s.p->GetOrg_UrovenMn()->Get(0)), "ORG_UROVEN", 3);
  s.lhc.ZvlStVzdy()->SetZVL_STATUT("12");
  s.o->SetBarva("ODD", model::clWhite);
  auto* psk = s.lhc.PorostniSkupinaVzdy();
  psk->VlastnostiMNCreateKdyzNejsou();
  PisText(*psk, "PSK", "1");
  PisCele(*psk, "KU_KOD", 654321);
  PisCele(*psk, "PRIB_VZD", 7);
  PisText(*psk, "HOSP_TVAR", "V");
  PisText(*psk, "TER_TYP", "12");
  PisReal(*psk, "PSK_P", 2.34);
  // As a double 1.005 lies slightly below the decimal number, so plain rounding to hundredths
  // would give 1.00. The 1.01 expected after the reading requires rounding by the decimal value.
  PisReal(*psk, "PSK_P0", 1.005);
  PisReal(*psk, "PSK_V", 3.5);
  PisText(*psk, "DAN", "A");
  PisText(*psk, "LT", "1A2");
  // Several codes share one text, joined by "$", and must come back joined in the same way.
  PisText(*psk, "EVL_KOD", "CZ1$CZ2");
  PisCele(*psk, "PO_KOD", 5);
  // 301 characters that take 302 bytes in UTF-8, with the accented letter at the very end, so a
  // lost tail or a broken last character would show.
  PisText(*psk, "PSK_TEXT", std::string(300, 'x') + "č");
  psk->SetBarva("KU_KOD", model::clAqua);
  psk->SetBarva("PSK_P", model::clYellow);
  auto* bzl = s.lhc.BezlesiVzdy();
  bzl->VlastnostiMNCreateKdyzNejsou();
  PisCele(*bzl, "BZL", 2);
  PisReal(*bzl, "BZL_P", 0.5);
  PisText(*bzl, "BZL_VYUZ", "cesta");
  PisCele(*bzl, "KU_KOD", 111);
  bzl->SetBarva("BZL_VYUZ", model::clAqua);
  auto* jp = s.lhc.JinyPozemekVzdy();
  PisCele(*jp, "JP", 3);
  PisText(*jp, "JP_PUPFL", "A");
  PisText(*jp, "DRUH_POZ_JP", "7");
  auto* ost = s.lhc.OstatniVzdy();
  PisCele(*ost, "OST", 950);
  PisText(*ost, "OP_DRUH", "X");
  // Created before the stand row is written, because the stand's own KATEGORIE column is filled
  // from this list. That is where the 101 checked near the end comes from.
  auto* k = s.lhc.KategorieVzdy();
  PisText(*k, "KATEGORIE", "10a");
  k->VlastnostiMNCreateKdyzNejsou();
  k->SetBarva("KATEGORIE", model::clYellow);
  TLHC hlavicka;
  // Each number is seven times the length of its column's name: LHC_KOD gives 49 and ETAT gives
  // 28. Names of equal length share a value, so a swap between those two would not be noticed.
  for (const char* n : {"LHC_KOD", "ETAT_TO", "ETAT_TV", "ETAT", "ETAT_TVYB", "TEZ_PROC", "NOR_PAS", "LHC_PN_PRO",
                        "LHC_IND", "LHC_MAX", "LHC_IND_TO", "LHC_IND_TV"})
    PisCele(hlavicka, n, static_cast<std::int64_t>(std::string_view(n).size()) * 7);
  // Each text is the first four characters of the name and an accented letter, for example
  // "LHC_ř", which is short and still tests the character encoding.
  for (const char* n : {"LHC_NAZ", "LHP_OD", "LHP_DO", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_VUZ", "LHP_VUZ", "LHP_LIC", "LHP_Z_LIC"})
    PisText(hlavicka, n, std::string(n).substr(0, 4) + "ř");
  PisText(hlavicka, "PUVOD_DAT", "VUZ 97");
  PisText(hlavicka, "LHO", "A");
  PisReal(hlavicka, "MVYCH_DO40", 12.125);
  {
    TScriptedUi ui;
    // Only the older layout lacks the licence columns, so only there does the header raise the
    // message. It has to be expected before the module and the write.
    if (v.Rozlozeni == TRozlozeni::Vuz98) ui.ExpectMessage("LHP_LIC");
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    // The colour columns must exist before the first row with colours is written; on the older
    // layout a writer asked for colours without them throws.
    if (barvy) m.PridejBarvy();
    // The test's own header goes in first, so ZapisCestu finds the table filled and does not add
    // the row with code 111.
    m.TB_LHC.Insert();
    UlozLHCdoDB98(hlavicka, m);
    ZapisCestu(m, s, v.Barvy);
    m.PridejRadekPS();
    UlozRadekPSK_DB98(*psk, m, v.Barvy);
    m.PridejRadekBezlesi();
    UlozRadekBZL_DB98(*bzl, m, v.Barvy);
    m.PridejRadekJinyPozemek();
    UlozRadekJP_DB98(*jp, m, v.Barvy);
    m.PridejRadekOstatni();
    UlozRadekOST_DB98(*ost, m, v.Barvy);
    m.PridejRadekPrekryv1();
    UlozRadekKTG_DB98(*k, m, v.Barvy);
    m.PridejRadekZvlSt();
    // The status made through lhc is taken back from the stand's list, where it was attached.
    UlozRadekZvlSt_DB98(*static_cast<model::TZvlSt*>(s.p->GetZvlStMn()->Get(0)), m, v.Barvy);
    m.Commit();
  }
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  TLHC hlavicka2;
  NactiLHCzDB98(hlavicka2, m);
  {
    std::vector<const char*> sloupce = {"LHC_KOD", "ETAT_TO", "ETAT_TV", "ETAT", "ETAT_TVYB", "TEZ_PROC", "NOR_PAS",
                                        "LHC_PN_PRO", "LHC_IND", "LHC_MAX", "LHC_IND_TO", "LHC_IND_TV", "LHC_NAZ",
                                        "LHP_OD", "LHP_DO", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_VUZ", "LHP_VUZ", "PUVOD_DAT", "LHO"};
    // The VUZ 98 layout has no licence columns and no tending sum: the reader leaves those alone.
    if (v.Rozlozeni == TRozlozeni::Vuz2011)
      for (const char* n : {"LHP_LIC", "LHP_Z_LIC", "MVYCH_DO40"}) sloupce.push_back(n);
    for (const char* n : sloupce) EXPECT_EQ(T(hlavicka, n), T(hlavicka2, n)) << n;
  }
  TStrom c;
  // Starts at the first compartment. The subcompartment, stand and group are then read from the
  // current rows of their tables without being positioned here.
  m.TB_ODD.First();
  NactiRadekODD_DB98(*c.o, m, v.Barvy);
  NactiRadekDIL_DB98(*c.d, m, v.Barvy);
  // Empties the status list so that the status checked below can only come from the stored row.
  c.p->GetZvlStMn()->FreeAll();
  NactiRadekPOR_DB98(*c.p, m, v.Barvy);
  Porovnej(*s.o, *c.o, {"ODD"}, barvy);
  EXPECT_EQ(c.o->GetPuvodni_oznaceni(), "7");
  Porovnej(*s.d, *c.d, {"DIL"}, barvy);
  Porovnej(*s.p, *c.p, {"POR", "MAJ_KOD", "MAJ_DRUH", "PAS_OHR", "KAT_SPEC", "SDR_POR", "OLH_98", "ZVL_STATUT"}, barvy);
  EXPECT_EQ(c.p->GetHlavniZVL_STATUT(), "12");
  ASSERT_EQ(c.p->GetOrg_UrovenMn()->GetCount(), 1);
  EXPECT_EQ(static_cast<model::TOrg_Uroven*>(c.p->GetOrg_UrovenMn()->Get(0))->GetORG_UROVEN(), 3);
  auto* psk2 = c.lhc.PorostniSkupinaVzdy();
  // The group's text lies in a table of its own, which is set to its first row before the group is
  // read.
  m.TB_PS_POZN.First();
  NactiRadekPSK_DB98(*psk2, m, v.Barvy);
  Porovnej(*psk, *psk2, {"PSK", "KU_KOD", "PRIB_VZD", "HOSP_TVAR", "TER_TYP", "PSK_V", "DAN", "LT", "EVL_KOD", "PO_KOD",
                         "PSK_TEXT"},
           barvy);
  // These two areas are compared as numbers and left out of the list above: PSK_P0 comes back
  // rounded as 1.01, so it would not equal the 1.005 in the source element.
  EXPECT_DOUBLE_EQ(CtiReal(*psk2, "PSK_P"), 2.34);
  EXPECT_DOUBLE_EQ(CtiReal(*psk2, "PSK_P0"), 1.01);
  auto* bzl2 = c.lhc.BezlesiVzdy();
  NactiRadekBZL_DB98(*bzl2, m, v.Barvy);
  Porovnej(*bzl, *bzl2, {"BZL", "BZL_P", "BZL_VYUZ", "KU_KOD"}, barvy);
  auto* jp2 = c.lhc.JinyPozemekVzdy();
  NactiRadekJP_DB98(*jp2, m, v.Barvy);
  Porovnej(*jp, *jp2, {"JP", "JP_PUPFL", "DRUH_POZ_JP"}, barvy);
  auto* ost2 = c.lhc.OstatniVzdy();
  NactiRadekOST_DB98(*ost2, m, v.Barvy);
  Porovnej(*ost, *ost2, {"OST", "OP_DRUH"}, barvy);
  auto* k2 = c.lhc.KategorieVzdy();
  NactiRadekKTG_DB98(*k2, m);
  EXPECT_EQ(k2->GetKATEGORIE(), "10a");
  if (barvy) {
    EXPECT_EQ(k2->GetBarva("KATEGORIE"), model::clYellow);
  }
  EXPECT_EQ(m.TB_Porost.FieldByName("KATEGORIE").AsInteger(), 101);
  auto* z2 = c.lhc.ZvlStVzdy();
  NactiRadekZvlSt_DB98(*z2, m, v.Barvy);
  EXPECT_EQ(z2->GetZVL_STATUT(), "12");
  for (const char* f : {"LHC.DB", "ODDELENI.DB", "DILEC.DB", "POROST.DB", "PS.DB", "PS_POZN.DB", "POR_POZN.DB",
                        "BEZLESI.DB", "JINE_POZ.DB", "OST_POZ.DB", "PREKRYV.DB", "ZvlSt.DB"})
    SrovnejSPxlib(p.Session, p.Data / f);
}

// Both layouts with and without colours, four runs in all. The generated names let a single
// combination be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Vrstvy, RadkyDB98Okruh,
                         ::testing::Values(TVolba{TRozlozeni::Vuz98, B::BezBarvy1},
                                           TVolba{TRozlozeni::Vuz98, B::VcetneBarvy1},
                                           TVolba{TRozlozeni::Vuz2011, B::BezBarvy1},
                                           TVolba{TRozlozeni::Vuz2011, B::VcetneBarvy1}),
                         JmenoVolby);

// --- code lists


TEST_F(RadkyDB98, CiselnikyNacteni) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);   // TAB_HS without SEST_DTO
  ASSERT_TRUE(std::filesystem::exists(sys::FindNoCase(p.Zud / "TAB_HS.DB")));
  {
    db::TTable hs(p.Session);
    hs.SetDatabaseName(p.Zud.string());
    hs.SetTableName("TAB_HS.DB");
    hs.Open();
    // Precondition: with the column present, the default checked further down would not be tested.
    ASSERT_EQ(hs.FindField("SEST_DTO"), nullptr);
    Radek(hs, {{"Cislo_HS", Ci(13)}, {"NAZEV_HS", Tx("první")}});
    Radek(hs, {{"Cislo_HS", Ci(25)}, {"NAZEV_HS", Tx("druhý")}});
    hs.Close();
    // An old thinning table of five-year classes.
    db::TTable pr(p.Session);
    pr.SetDatabaseName(p.Zud.string());
    pr.SetTableName("probir.DB");
    // The older form of the table, with a column for each class from 6-10 to 96-100, nineteen in
    // all.
    pr.FieldDefs = {{"DREVINA", db::TFieldType::Alpha, 10, 0}, {"PODMINKA", db::TFieldType::Alpha, 40, 0}};
    for (const char* n : {"Proc06_10", "Proc11_15", "Proc16_20", "Proc21_25", "Proc26_30", "Proc31_35", "Proc36_40",
                          "Proc41_45", "Proc46_50", "Proc51_55", "Proc56_60", "Proc61_65", "Proc66_70", "Proc71_75",
                          "Proc76_80", "Proc81_85", "Proc86_90", "Proc91_95", "Proc96_100"})
      pr.FieldDefs.push_back({n, db::TFieldType::Long, 0, 0});
    pr.CreateTable();
    // Each percentage equals the lower bound of its class, so the position in FProcTV can be
    // worked out as (bound - 6) / 5: 6 goes to index 0, 51 to index 9 and 96 to index 18.
    Radek(pr, {{"DREVINA", Tx("SM")}, {"Proc06_10", Ci(6)}, {"Proc51_55", Ci(51)}, {"Proc96_100", Ci(96)}});
    pr.Close();
  }
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  {
    db::TTable schu(p.Session);
    schu.SetDatabaseName(m.JmenoDatabazeZUD());
    schu.SetTableName("CisSCHU.db");
    Radek(schu, {{"SCHU_KOD", Ci(5)}, {"SCHU_NAZEV", Tx("Louka")}});
    schu.Close();
  }
  model::TCiselRovez c;
  NactiCiselnikyDB98(c, m);
  ASSERT_EQ(c.GetcisHsMN()->GetCount(), 2);
  // A table without SEST_DTO reads as if "A" stood in every row.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(static_cast<model::TCisHs*>(c.GetcisHsMN()->Get(i))->FJdeDoSestavDTO, "A");
  // A reading module reads the table as it is: it gets no column.
  EXPECT_EQ(Otevrena(m.Tb_HS).FindField("SEST_DTO"), nullptr);
  model::TCisSCHUMN* schu = c.GetCisSCHUMN();
  // One entry is the row added above; the reader appends another with code 0 for land without any
  // SCHU, and that one must come last.
  ASSERT_GE(schu->GetCount(), 2);
  auto* posledni = static_cast<model::TCisSCHU*>(schu->Get(schu->GetCount() - 1));
  EXPECT_EQ(posledni->FSCHU_KOD, 0);
  EXPECT_EQ(posledni->FSCHU_NAZEV, "Není SCHU");
  const std::string jmeno = posledni->GetName();
  // Only the end of the name is compared, because the name may carry more text in front of it.
  EXPECT_EQ(jmeno.substr(jmeno.size() - std::string("0 - Není SCHU").size()), "0 - Není SCHU");
  ASSERT_EQ(c.GetProbirkaKLMMN()->GetCount(), 1);
  auto* pr = static_cast<model::TProbirkaZUD*>(c.GetProbirkaKLMMN()->Get(0));
  EXPECT_EQ(pr->FProcTV[0], 6);
  EXPECT_EQ(pr->FProcTV[9], 51);
  EXPECT_EQ(pr->FProcTV[18], 96);
}

// A thinning table that is there but cut, or of other columns, stops the reading of the code lists
// naming it: it is never read as a table without thinning percentages.
TEST_F(RadkyDB98, CiselnikyProbirUtnutaNeboJinychSloupcu) {
  for (const bool utnuta : {true, false}) {
    SCOPED_TRACE(utnuta ? "utnutá" : "jiných sloupců");
    TProstredi p;
    p.Sada();
    {
      db::TTable pr(p.Session);
      pr.SetDatabaseName(p.Zud.string());
      pr.SetTableName("probir.DB");
      pr.FieldDefs = {{"DREVINA", db::TFieldType::Alpha, 10, 0}};
      // The table to be cut gets the full set of columns, so its only defect is the missing end.
      // The other one is whole but has nothing besides the species column.
      if (utnuta) {
        pr.FieldDefs.push_back({"PODMINKA", db::TFieldType::Alpha, 40, 0});
        for (int i = 1; i <= 19; ++i) pr.FieldDefs.push_back({"ProcTV" + std::to_string(i), db::TFieldType::Long, 0, 0});
      }
      pr.CreateTable();
      // Sixty rows, whose two text columns alone take 3000 bytes, leave the file with data to
      // spare once 1536 bytes are cut from its end.
      for (int i = 0; i < 60; ++i) Radek(pr, {{"DREVINA", Tx(("D" + std::to_string(i)).c_str())}});
      pr.Close();
    }
    const fs::path soubor = sys::FindNoCase(p.Zud / "probir.DB");
    // The file is shortened after the table is closed and before the module opens it.
    if (utnuta) fs::resize_file(soubor, fs::file_size(soubor) - 1536);
    TScriptedUi ui;
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    model::TCiselRovez c;
    try {
      NactiCiselnikyDB98(c, m);
      ADD_FAILURE() << "probir.DB was read";
    } catch (const std::exception& e) {
      // It is not enough that the reading fails: the message has to name the table, so that the
      // user knows which file is damaged.
      EXPECT_NE(std::string(e.what()).find("probir.DB"), std::string::npos) << e.what();
    }
  }
}

// The soil-improving species expanded to one row per species and forest type; the national-park
// stand types loaded from RirovRSH; an ORGUR3 that cannot be read stops the module, naming it.
TEST_F(RadkyDB98, CiselnikyMelDrevRirovAVadneOrgur3) {
  TProstredi p;
  p.Sada();
  {
    db::TTable mel(p.Session);
    mel.SetDatabaseName(p.Zud.string());
    mel.SetTableName("MEL_DREV.DB");
    // Two species and two forest types expand to 2 x 2 = 4 rows. The blank species between them is
    // skipped, the double blank counts as one separator and the closing X is not taken as a forest
    // type.
    Radek(mel, {{"Cislo_HS", Ci(13)}, {"MZD", Ci(20)}, {"Mel_dr1", Tx("JD")}, {"Mel_dr2", Tx("  ")},
                {"Mel_dr3", Tx("BK")}, {"LT", Tx("1A2  3B4 X")}});
    mel.Close();
    db::TTable rsh(p.Session);
    rsh.SetDatabaseName(p.Zud.string());
    rsh.SetTableName("RirovRSH.DB");
    rsh.FieldDefs = {{"TVL", db::TFieldType::Long, 0, 0}};
    for (int i = 1; i <= 3; ++i) rsh.FieldDefs.push_back({"MNG" + std::to_string(i), db::TFieldType::Long, 0, 0});
    for (int i = 1; i <= 4; ++i) {
      rsh.FieldDefs.push_back({"HL_DR" + std::to_string(i), db::TFieldType::Alpha, 3, 0});
      rsh.FieldDefs.push_back({"ZAST_DR" + std::to_string(i), db::TFieldType::Long, 0, 0});
    }
    for (int i = 1; i <= 7; ++i) rsh.FieldDefs.push_back({"V_DR" + std::to_string(i), db::TFieldType::Alpha, 3, 0});
    for (int i = 1; i <= 10; ++i) rsh.FieldDefs.push_back({"SLT_LT" + std::to_string(i), db::TFieldType::Alpha, 3, 0});
    rsh.CreateTable();
    Radek(rsh, {{"TVL", Ci(5)}, {"MNG1", Ci(2)}, {"HL_DR1", Tx("SM")}, {"ZAST_DR1", Ci(60)}, {"SLT_LT1", Tx("6K")}});
    // This row has no MNG value, and its second forest type is the one searched for below, so the
    // search must look past SLT_LT1.
    Radek(rsh, {{"TVL", Ci(7)}, {"HL_DR1", Tx("BK")}, {"SLT_LT1", Tx("5A")}, {"SLT_LT2", Tx("5B")}});
    rsh.Close();
    db::TTable org1(p.Session);
    org1.SetDatabaseName(p.Zud.string());
    org1.SetTableName("ORGUR1.DB");
    Radek(org1, {{"KOD", Ci(1)}, {"POPIS", Tx("Správa")}});
    org1.Close();
  }
  TScriptedUi ui;
  // A damaged ORGUR3 stops the module, naming it: it is never read as a list without rows.
  std::ofstream(p.Zud / "ORGUR3.DB", std::ios::trunc) << "poskozena";
  try {
    // The module opens ORGUR3 in its constructor, so that is where the exception is expected; no
    // code list has been read yet.
    TOvr98 poskozeny(p.Session, TRezimOtevreni::Cteni);
    ADD_FAILURE() << "a damaged ORGUR3.DB was opened";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("ORGUR3.DB"), std::string::npos) << e.what();
  }
  fs::remove(p.Zud / "ORGUR3.DB");   // a missing one leaves its list empty
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  model::TCiselRovez c;
  ASSERT_NO_THROW(NactiCiselnikyDB98(c, m));
  EXPECT_EQ(c.GetOrgUr3MN()->GetCount(), 0);
  ASSERT_EQ(c.GetOrgUr1MN()->GetCount(), 1);
  EXPECT_EQ(static_cast<model::TOrgUr*>(c.GetOrgUr1MN()->Get(0))->FPopis, "Správa");

  std::vector<std::string> mzd;
  for (int i = 0; i < c.GetMZDHospSoubMN()->GetCount(); ++i) {
    auto* r = static_cast<model::TMZDHospSoub*>(c.GetMZDHospSoubMN()->Get(i));
    EXPECT_EQ(r->FCISLO_HS, 13);
    EXPECT_EQ(r->FMZD, 20);
    mzd.push_back(r->FDR_ZKR + "/" + r->FLT_SLT);
  }
  // Sorted so that the test does not depend on the order in which the rows are expanded.
  std::sort(mzd.begin(), mzd.end());
  EXPECT_EQ(mzd, (std::vector<std::string>{"BK/1A2", "BK/3B4", "JD/1A2", "JD/3B4"}));

  model::TRirovRSHMN* rsh = c.GetRirovRSHMN();
  ASSERT_EQ(rsh->GetCount(), 2);
  auto* r = static_cast<model::TRirovRSH*>(rsh->Get(0));
  EXPECT_EQ(r->TVL, 5);
  EXPECT_EQ(r->MNG[0], 2);
  EXPECT_EQ(r->HL_DR[0], "SM");
  EXPECT_EQ(r->ZAST_DR[0], 60);
  // All three arguments have to fit: the row of type 5 with "6K" is found for 2 and not for 3. The
  // row of type 7, which has no MNG value, is found with 0.
  EXPECT_EQ(rsh->NajdiVhodnyRadek(5, "6K", 2), r);
  EXPECT_EQ(rsh->NajdiVhodnyRadek(5, "6K", 3), nullptr);
  EXPECT_EQ(rsh->NajdiVhodnyRadek(7, "5B", 0), rsh->Get(1));
}

TEST_F(RadkyDB98, CiselnikyZapisAZpet) {
  TProstredi p;
  p.Sada();
  model::TCiselRovez c;
  // The codes include one with letters, so they cannot serve as the table's number column. The
  // rows are numbered 0, 1, 2 in order and the codes go to a column of their own.
  const char* kody[] = {"12345678", "ABC", "777"};
  for (int i = 0; i < 3; ++i) {
    auto* o = new model::TOLH();
    o->FKOD = kody[i];
    o->FJMENO = "Hajný " + std::to_string(i);
    c.GetOLHMN()->AddElement(o);
  }
  auto* u = new model::TOrgUr();
  u->FKod = "4";
  // A description of blanks only is stored as "-". The writer changes it in the element as well,
  // which is checked on u after the write.
  u->FPopis = "   ";
  c.GetOrgUr1MN()->AddElement(u);
  // Owner 500 of kind 1 in two cadastral areas, and another owner of that code (kind 2), also twice:
  // the kind-2 owner is reported once, the repeats of the one written not at all.
  for (const char* druh : {"1", "2", "1", "2"}) {
    auto* mj = new model::Tmajetky();
    mj->FMAJ_KOD = "500";
    mj->FMAJ_DRUH = druh;
    mj->FMAJ_NAZ = std::string("Vlastník ") + druh;
    c.GetmajetkyMN()->AddElement(mj);
  }
  for (const char* nazev : {"les", "znovu"}) {   // the same number twice: the second cannot be written
    auto* hs = new model::TCisHs();
    hs->FCISLO_HS = 41;
    hs->FNAZEV_HS = nazev;
    hs->FJdeDoSestavDTO = "N";
    c.GetcisHsMN()->AddElement(hs);
  }
  // MZD rows with their lists joined by "&" or "$" (the unit's rows) or by blanks (an exchange folder's). A row whose management set and first species are written already, and
  // one of eleven species, cannot be written.
  const struct {
    int Hs, Mzd;
    const char* Dreviny;
    const char* Lt;
  } mzd[] = {{41, 20, "BK&JD", "3S&4K"}, {41, 15, "DB SM", "1A"}, {41, 10, "BK", "5A"},
             {43, 5, "A&B&C&D&E&F&G&H&I&J&K", "2B"}, {45, 25, "LP", ""}};
  for (const auto& r : mzd) {
    auto* e = new model::TMZDHospSoub();
    e->FCISLO_HS = r.Hs;
    e->FMZD = r.Mzd;
    e->FDR_ZKR = r.Dreviny;
    e->FLT_SLT = r.Lt;
    c.GetMZDHospSoubMN()->AddElement(e);
  }
  {
    TScriptedUi ui;
    // Rows that cannot be written do not stop the others. Each list collects its failures into one
    // message, and the messages come in the order in which the lists are written.
    ui.ExpectMessage("TAB_HS nepodařilo zapsat: 41");
    ui.ExpectMessage("nebyli zapsáni: 2/500 Vlastník 2");
    ui.ExpectMessage("MEL_DREV nepodařilo zapsat: 41 BK 5A, 43 A&B&C&D&E&F&G&H&I&J&K 2B");
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    UlozCiselnikyDoDB98(c, m);
    m.Commit();
    const auto& zpravy = ui.Messages();
    ASSERT_GE(zpravy.size(), 2u);
    // The owners' message is the last but one, and the one about MEL_DREV follows it.
    const std::string& zprava = zpravy[zpravy.size() - 2];
    ASSERT_NE(zprava.find("nebyli zapsáni: "), std::string::npos);
    // Compares everything from this phrase to the end of the message, so a second mention of the
    // owner of kind 2, or of the repeated owner of kind 1, would fail here.
    EXPECT_EQ(zprava.substr(zprava.find("nebyli zapsáni: ")), "nebyli zapsáni: 2/500 Vlastník 2");
    EXPECT_EQ(zpravy.back().substr(zpravy.back().find("zapsat: ")), "zapsat: 41 BK 5A, 43 A&B&C&D&E&F&G&H&I&J&K 2B");
  }
  EXPECT_EQ(u->FPopis, "-");
  const auto olh = Radky(p.Session, p.Zud / "OLH.DB");
  ASSERT_EQ(olh.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(olh[static_cast<std::size_t>(i)][0], std::to_string(i));
    EXPECT_EQ(olh[static_cast<std::size_t>(i)][3], kody[i]);
  }
  const auto org = Radky(p.Session, p.Zud / "ORGUR1.DB");
  ASSERT_EQ(org.size(), 1u);
  EXPECT_EQ(org[0][1], "-");
  const auto maj = Radky(p.Session, p.Zud / "MAJETKY.DB");
  ASSERT_EQ(maj.size(), 1u);
  EXPECT_EQ(maj[0][1], "1");
  const auto hs = Radky(p.Session, p.Zud / "TAB_HS.DB");
  ASSERT_EQ(hs.size(), 1u);
  EXPECT_EQ(hs[0][1], "les");
  const auto mel = Radky(p.Session, p.Zud / "MEL_DREV.DB");
  ASSERT_EQ(mel.size(), 3u);   // Cislo_HS, Mel_dr1 .. Mel_dr10, MZD, LT
  // The joined lists are taken apart into columns: "BK&JD" fills Mel_dr1 and Mel_dr2, and "3S&4K"
  // is stored with blanks and a closing X as "3S 4K X". An empty list of types stays empty and
  // gets no X, as the row for 45 shows.
  EXPECT_EQ((std::vector<std::string>{mel[0][0], mel[0][1], mel[0][2], mel[0][3], mel[0][11], mel[0][12]}),
            (std::vector<std::string>{"41", "BK", "JD", "", "20", "3S 4K X"}));
  EXPECT_EQ((std::vector<std::string>{mel[1][0], mel[1][1], mel[1][2], mel[1][11], mel[1][12]}),
            (std::vector<std::string>{"41", "DB", "SM", "15", "1A X"}));
  EXPECT_EQ((std::vector<std::string>{mel[2][0], mel[2][1], mel[2][11], mel[2][12]}),
            (std::vector<std::string>{"45", "LP", "25", ""}));
  for (const char* f : {"OLH.DB", "ORGUR1.DB", "MAJETKY.DB", "TAB_HS.DB", "MEL_DREV.DB"})
    SrovnejSPxlib(p.Session, p.Zud / f);
  // Read back, the managers keep their own codes and the MZD rows expand as the store's own do.
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  model::TCiselRovez zpet;
  NactiCiselnikyDB98(zpet, m);
  ASSERT_EQ(zpet.GetOLHMN()->GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<model::TOLH*>(zpet.GetOLHMN()->Get(i))->FKOD, kody[i]);
  std::vector<std::string> rozvinute;
  for (int i = 0; i < zpet.GetMZDHospSoubMN()->GetCount(); ++i) {
    auto* r = static_cast<model::TMZDHospSoub*>(zpet.GetMZDHospSoubMN()->Get(i));
    rozvinute.push_back(std::to_string(r->FCISLO_HS) + "/" + std::to_string(r->FMZD) + "/" + r->FDR_ZKR + "/" +
                        r->FLT_SLT);
  }
  std::sort(rozvinute.begin(), rozvinute.end());
  // The closing X is not read back as a type. The row for 45 has no forest type and still gives
  // one row with an empty type, so its species is not lost.
  EXPECT_EQ(rozvinute, (std::vector<std::string>{"41/15/DB/1A", "41/15/SM/1A", "41/20/BK/3S", "41/20/BK/4K",
                                                 "41/20/JD/3S", "41/20/JD/4K", "45/25/LP/"}));
}

TEST_F(RadkyDB98, OlhKteraNejdeRozsiritZastaviZapisANechaRadky) {
  TProstredi p;
  p.Sada();
  // OLH of an old layout: no ICO_RC, one manager.
  {
    db::TTable t(p.Session);
    t.SetDatabaseName(p.Zud.string());
    t.SetTableName("OLH.DB");
    t.FieldDefs = {{"KOD", db::TFieldType::Long, 0, 0}, {"POPIS", db::TFieldType::Alpha, 40, 0}};
    t.Exclusive = true;
    t.CreateTable();
    Radek(t, {{"KOD", Ci(1)}, {"POPIS", Tx("Starý")}});
    t.Close();
  }
  model::TCiselRovez c;
  auto* o = new model::TOLH();
  o->FKOD = "9";
  c.GetOLHMN()->AddElement(o);
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  // Another program holds OLH.DB: it cannot be changed now. The managers cannot be written, so the
  // write of the code lists stops, saying so, and the session writes nothing.
  m.Tb_OLH.Close();
  // The module's own component was closed just above because an exclusive open needs the file to
  // itself.
  db::TTable drzi(p.Session);
  drzi.SetDatabaseName(m.AdresarZUD().string());
  drzi.SetTableName("OLH.DB");
  drzi.Exclusive = true;
  drzi.Open();
  try {
    UlozCiselnikyDoDB98(c, m);
    ADD_FAILURE() << "the managers were left unwritten";
  } catch (const EChybaZdroje& e) {
    // The zero position makes rfind test the beginning of the message; the rest may vary.
    EXPECT_EQ(std::string(e.what()).rfind("Nelze rozšířit tabulku OLH", 0), 0u) << e.what();
  }
  // The lock is given up before the rollback and before the file is read again. The old row must
  // still be there, in the old two-column layout.
  drzi.Close();
  m.Rollback();
  const auto olh = Radky(p.Session, p.Zud / "OLH.DB");
  ASSERT_EQ(olh.size(), 1u);
  EXPECT_EQ(olh[0][1], "Starý");
}

TEST_F(RadkyDB98, CiselnikDostaneTabulkyModulu) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  // Declared after the module, so it is destroyed first, while the tables it points to still
  // exist.
  common::tciselnik c(p.Session);
  NastavCiselnik98(c, m);
  // The addresses are compared: the look-up works on the module's own components and not on
  // copies, so the two share cursor and state.
  EXPECT_EQ(c.Tb_HS(), &m.Tb_HS);
  EXPECT_EQ(c.tb_Majetky(), &m.tb_Majetky);
  EXPECT_EQ(c.tb_Katastry(), &m.tb_Katastry);
  EXPECT_EQ(c.tb_OLH(), &m.Tb_OLH);
  EXPECT_EQ(c.Tb_OrgUr1(), &m.TB_ORGUR1);
  EXPECT_EQ(c.Tb_OrgUr2(), &m.TB_ORGUR2);
  EXPECT_EQ(c.Tb_OrgUr3(), &m.TB_ORGUR3);
  EXPECT_EQ(c.TB_Mel_Drev(), &m.Tb_MelDrev);
  // These four are not plain members of the module. They are opened for the look-up when it is set
  // up and must lie in the module's code-list database.
  for (db::TTable* t : {c.TB_PorKtg(), c.TB_PorZvl(), c.TB_PorEVL(), c.TB_PorNP()}) {
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Active()) << t->TableName();
    EXPECT_EQ(t->DatabaseName(), m.JmenoDatabazeZUD());
  }
  EXPECT_EQ(c.TB_PorKtg(), m.TabulkaCiselniku("PorKtg.DB", true));   // one component per table
}

// The stand text in rows of 255 characters (not bytes); rows of a longer earlier text go.
TEST_F(RadkyDB98, TextPorostuPoZnacich) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  TStrom s;
  ZapisCestu(m, s, B::BezBarvy1);
  // The letter takes two bytes in UTF-8, so splitting by bytes would cut the rows at about half
  // the expected length.
  auto text = [](std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += "č";
    return t;
  };
  struct {
    std::size_t delka;
    std::vector<std::size_t> radky;
  } pripady[] = {{600, {255, 255, 90}}, {255, {255}}, {256, {255, 1}}, {510, {255, 255}}, {0, {0}}};
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.delka);
    s.p->GetPOR_TEXT()->Lines = {text(c.delka)};
    m.TB_Porost.Edit();
    UlozRadekPOR_DB98(*s.p, m, B::BezBarvy1);
    // The last row of the text is posted here, before the walk through the table begins.
    m.TB_POR_POZN.Post();
    std::vector<std::size_t> radky;
    for (m.TB_POR_POZN.First(); !m.TB_POR_POZN.Eof(); m.TB_POR_POZN.Next())
      radky.push_back(sys::Utf8Decode(m.TB_POR_POZN.FieldByName("Poznamka").AsString()).size());
    EXPECT_EQ(radky, c.radky);
  }
}

// --- the loader's text routines

// --- property access of the row routines

// The row routines write a property by its kind straight through its setter: each writable property of
// the level classes ends as the property's own Write leaves it, whatever its kind.
TEST_F(RadkyDB98, ZapisVlastnostiJakoZapisTridy) {
  // The text of each property in the order of the class's list, so the same index means the same
  // property for any two elements of one class.
  const auto texty = [](model::TLesniPrvek& e) {
    std::vector<std::string> v;
    for (const framework::TPropInfo* p : e.GetClass().Properties()) v.push_back(framework::GetPropText(e, *p));
    return v;
  };
  struct TZapis {
    // One way of writing, paired with the value that the property's own Write must be given to
    // reach the same end.
    const char* Jak;
    std::function<void(model::TLesniPrvek&, const framework::TPropInfo&)> Radky;
    framework::TPropValue Hodnota;
  };
  framework::TPropValue cele, text, realne;
  // The value is filled in as ordinal, real and text, because one value is offered to properties
  // of different kinds.
  cele.Ord = 37;
  cele.Float = 37;
  cele.Str = "37";
  text.Str = "2";
  realne.Float = 2.5;
  realne.Ord = 3;   // what the real's rounding gives an ordinal
  realne.Str = framework::FloatToText(2.5);
  const TZapis zapisy[] = {
      {"cele", [](model::TLesniPrvek& e, const framework::TPropInfo& p) { PisCele(e, p, 37); }, cele},
      {"text", [](model::TLesniPrvek& e, const framework::TPropInfo& p) { PisText(e, p, "2"); }, text},
      {"realne", [](model::TLesniPrvek& e, const framework::TPropInfo& p) { PisReal(e, p, 2.5); }, realne},
  };
  int zapsano = 0;
  for (const auto& tvorba : std::initializer_list<std::function<model::TLesniPrvek*()>>{
           [] { return new model::TPorostniSkupina(); }, [] { return new model::TEtaz(); },
           [] { return new model::TDrevina(); }, [] { return new model::TPorost(); }}) {
    // Serves only to list the properties and to supply names for the trace; the writes go to fresh
    // elements.
    const std::unique_ptr<model::TLesniPrvek> vzor(tvorba());
    for (const framework::TPropInfo* p : vzor->GetClass().Properties()) {
      if (!p->HasSetter()) continue;
      const bool primo = p->Kind == framework::TTypeKind::tkFloat || p->Kind == framework::TTypeKind::tkString ||
                         framework::IsOrdinalKind(p->Kind);
      if (!primo) continue;
      for (const TZapis& z : zapisy) {
        // PisText of a kind without text slot goes by the property's text, as before.
        if (std::string_view(z.Jak) == "text" && p->Kind != framework::TTypeKind::tkString) continue;
        SCOPED_TRACE(vzor->ClassName() + "." + p->Name + " " + z.Jak);
        // A new pair for each property and each way of writing, so the side effects of one setter
        // cannot reach the next comparison.
        const std::unique_ptr<model::TLesniPrvek> a(tvorba()), b(tvorba());
        bool chybaA = false, chybaB = false;
        try {
          z.Radky(*a, *p);
        } catch (const std::exception&) {
          chybaA = true;
        }
        try {
          p->Write(*b, z.Hodnota);
        } catch (const std::exception&) {
          chybaB = true;
        }
        // A setter may refuse a value. That is allowed, as long as both ways refuse it; the
        // properties are compared afterwards in either case.
        EXPECT_EQ(chybaA, chybaB);
        // Properties that tell two elements apart anyway (their handles) are left out.
        const std::unique_ptr<model::TLesniPrvek> c(tvorba()), d(tvorba());
        // Two untouched elements serve as a control: a property whose text differs even between
        // them is skipped. All the others are compared, not just the one written, so side effects
        // of the setter have to match too.
        const std::vector<std::string> ta = texty(*a), tb = texty(*b), tc = texty(*c), td = texty(*d);
        for (std::size_t i = 0; i < ta.size(); ++i)
          if (tc[i] == td[i]) EXPECT_EQ(ta[i], tb[i]) << vzor->GetClass().Properties()[i]->Name;
        ++zapsano;
      }
    }
  }
  // Guards against filters that let nothing through, in which case the loops would pass without
  // having tested anything.
  EXPECT_GT(zapsano, 100);
}

// One column list read into elements of two classes in turn, where the property of the entry's name is
// another one in each class: each element gets the column's value through its own class's property.
TEST_F(RadkyDB98, JedenSeznamProPrvkyDvouTrid) {
  using TTvorba = std::function<model::TLesniPrvek*()>;
  // The pair of classes is searched for rather than named, so the test goes on working when
  // properties are moved between classes. The chosen factories are kept as pointers into this
  // list, which must therefore outlive them.
  const std::vector<TTvorba> tridy = {
      [] { return new model::TEtaz(); },      [] { return new model::TDrevina(); },
      [] { return new model::TPorost(); },    [] { return new model::TPorostniSkupina(); },
      [] { return new model::TDilec(); },     [] { return new model::TBezlesi(); },
      [] { return new model::TJinyPozemek(); }, [] { return new model::TOstatni(); },
      [] { return new model::TKategorie1(); }, [] { return new model::TZvlSt(); }};
  std::string jmeno;
  const TTvorba* tvorbaA = nullptr;
  const TTvorba* tvorbaB = nullptr;
  for (std::size_t i = 0; i < tridy.size() && jmeno.empty(); ++i) {
    for (std::size_t j = i + 1; j < tridy.size() && jmeno.empty(); ++j) {
      const std::unique_ptr<model::TLesniPrvek> a(tridy[i]()), b(tridy[j]());
      for (const framework::TPropInfo* pa : a->GetClass().Properties()) {
        // A property inherited from a common base would be the same TPropInfo in both classes. The
        // test needs two different ones under one name, hence the comparison of pointers.
        const framework::TPropInfo* pb = b->GetClass().FindProperty(pa->Name);
        if (pb && pb != pa && pa->Kind == framework::TTypeKind::tkUString && pb->Kind == pa->Kind && pa->SetStr &&
            pb->SetStr && pa->GetStr && pb->GetStr) {
          // A stored text: what is set is read back.
          pa->SetStr(*a, "Q");
          pb->SetStr(*b, "Q");
          // Setters that alter the text are of no use here, since the final check expects exactly
          // "Q".
          if (pa->GetStr(*a) != "Q" || pb->GetStr(*b) != "Q") continue;
          jmeno = pa->Name;
          tvorbaA = &tridy[i];
          tvorbaB = &tridy[j];
          break;
        }
      }
    }
  }
  ASSERT_FALSE(jmeno.empty());
  SCOPED_TRACE(jmeno);
  // The list keeps a pointer into jmeno, so the string must not change or go away while the list
  // is in use.
  const TSeznamSloupcu seznam = {{.Sloupec = "HOSP_TVAR", .Hodnota = THodnota::Text, .Vlastnost = jmeno.c_str()}};
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  // The upper rows are needed first so that the group's row has something to belong to.
  m.PridejRadek(TRadek98::Odd, [](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(1); });
  m.PridejRadek(TRadek98::Dil, [](db::TTable& t) { t.FieldByName("DIL").SetAsString("a"); });
  m.PridejRadek(TRadek98::Por, [](db::TTable& t) { t.FieldByName("POR").SetAsString("1"); });
  m.PridejRadek(TRadek98::PS, [](db::TTable& t) { t.FieldByName("HOSP_TVAR").SetAsString("Q"); });
  m.TB_SK.Post();
  ASSERT_EQ(m.TB_SK.FieldByName("HOSP_TVAR").AsString(), "Q");
  TKontext k{m, m.TB_SK, false};
  const std::unique_ptr<model::TLesniPrvek> a1((*tvorbaA)()), b1((*tvorbaB)()), a2((*tvorbaA)());
  // First class, second class, then the first again, all with one list. A property remembered from
  // the first element would be the wrong one for the second, and one remembered from the second
  // would be wrong for the third.
  for (model::TLesniPrvek* e : {a1.get(), b1.get(), a2.get()}) CtiRadek(*e, k, seznam, TCast::Data);
  for (model::TLesniPrvek* e : {a1.get(), b1.get(), a2.get()})
    EXPECT_EQ(CtiText(*e, jmeno.c_str()), "Q") << e->ClassName();
}

TEST(Ciselniky98, NahradMezeryANahradZnak) {
  struct {
    const char* text;
    const char* vysledek;
  } pripady[] = {{"  1A2  3B4   5C6 ", "1A2$3B4$5C6"}, {"", ""}, {"X", "X"}, {"a b", "a$b"}};
  for (const auto& c : pripady) EXPECT_EQ(NahradMezery(c.text, "$"), c.vysledek) << c.text;
  // Here each character is replaced on its own, so two commas in a row give "$$" and nothing is
  // merged.
  EXPECT_EQ(NahradZnak(',', "1A2,3B4,,X", "$"), "1A2$3B4$$X");
}

TEST(Ciselniky98, LtMelDrev) {
  struct {
    const char* lt;
    const char* vysledek;
  } pripady[] = {{"1A2 3B4", "1A2$3B4"},   {"1A2   3B4", "1A2$3B4"}, {"1A2,3B4", "1A2$3B4"},
                 {" 1A2, 3B4 ", "1A2$3B4"}, {"1A2 3B4 X", "1A2$3B4"}, {"1A2,X", "1A2"},
                 {"X", "X"},               {"", ""}};
  for (const auto& c : pripady) EXPECT_EQ(LT_SLTzMelDrev(c.lt), c.vysledek) << "[" << c.lt << "]";
}

}  // namespace
}  // namespace dozizi::stores::vuz::radky98_test
