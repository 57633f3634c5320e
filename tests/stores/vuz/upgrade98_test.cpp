// Opening a VUZ 98 set of an older layout: the upgrade to the current one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/levels/nastaveni.h"
#include "platform/db/databaseerror.h"
#include "platform/db/restructure.h"
#include "platform/db/tablelock.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

// Inserts one record through a table object of its own. The table is closed again before
// returning, so a module or a restructure that comes next finds no handle left open by this
// helper. Only the named fields are set; the folder and the file name are split from the path.
void Vloz(db::TSession& s, const fs::path& soubor, const std::vector<std::pair<const char*, db::TValue>>& hodnoty) {
  db::TTable t(s);
  t.SetDatabaseName(soubor.parent_path().string());
  t.SetTableName(soubor.filename().string());
  t.Open();
  t.Insert();
  for (const auto& [n, v] : hodnoty) t.FieldByName(n).SetValue(v);
  t.Post();
  t.Close();
}

// Compares names without regard to ASCII case and returns a pointer into the caller's vector, or
// nullptr when there is no such column. The pointer lives only as long as that vector: with a
// temporary from Pole() it must be used within the same statement, while a position computed by
// subtracting data() needs a named vector.
const db::TFieldDef* Najdi(const std::vector<db::TFieldDef>& pole, std::string_view jmeno) {
  for (const auto& f : pole)
    if (sys::SameTextAscii(f.Name, jmeno)) return &f;
  return nullptr;
}

// Fills a table file up to `celkem` fields with integer columns.
void Dopln(db::TSession& s, const fs::path& soubor, int celkem) {
  // Numbering starts at the present field count, so the list holds exactly the missing columns:
  // with 250 fields and a target of 255 it adds VYPLN250 to VYPLN254. A table already at the
  // target gives an empty list.
  std::vector<db::TAlteration> z;
  for (int i = static_cast<int>(Pole(s, soubor).size()); i < celkem; ++i)
    z.push_back({db::TAlteration::TKind::Add, {"VYPLN" + std::to_string(i), db::TFieldType::Long, 0, 0}});
  db::RestructureTable(s, soubor, z);
}

TEST(Upgrade98, Sada2011SeNemeni) {
  TProstredi p;
  p.Sada();
  // The folder states are taken before the module exists, so a write made while opening also shows
  // as a difference.
  const auto pred = Otisk(p.Data);
  const auto program = Otisk(p.Program.Path());   // no working copy of a table appears beside the program
  const auto zud = Otisk(p.Zud);
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_TRUE(m.VseOtevreno());
  // The tables of the set are closed before its folder is compared. Those of ZUD stay open, which
  // is why its lock file is taken out of the comparison below.
  m.ZavriSoubory1();
  EXPECT_EQ(Otisk(p.Data), pred);
  EXPECT_EQ(Otisk(p.Program.Path()), program);
  // The code lists of ZUD are still open: the folder's lock file is there meanwhile.
  auto zudBehem = Otisk(p.Zud);
  zudBehem.erase(db::kFolderLockFile);
  EXPECT_EQ(zudBehem, zud);
}

TEST(Upgrade98, StaraSadaDostaneSloupceJenJednou) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);
  // The texts go in while the columns still have their old layout, so the checks further down can
  // tell whether widening carried the data over. The accented letters also show that the text
  // encoding survives the move.
  Vloz(p.Session, p.Data / "BEZLESI.DB",
       {{"VAZBA", int64_t{1}}, {"BZL", int64_t{1}}, {"ID", int64_t{1}}, {"BZL_VYUZ", std::string("louka Žluťoučká")}});
  Vloz(p.Session, p.Data / "JINE_POZ.DB",
       {{"VAZBA", int64_t{1}}, {"JP", int64_t{2}}, {"ID", int64_t{1}}, {"JP_VYUZ", std::string("cesta")}});
  {
    // A reading module writes nothing of the set, and reads it in the current layout.
    const auto pred = Otisk(p.Data);
    {
      // The inner scope destroys the module before the folder is compared again, so closing it is
      // covered by the check as well.
      TOvr98 m(p.Session, TRezimOtevreni::Cteni);
      EXPECT_EQ(m.Tb_BZL.FieldByName("BZL_VYUZ").Size(), 70);
      for (const char* s : {"TXTNEPIS", "PocCasti", "CISLO_TEL", "LVS"}) EXPECT_TRUE(m.TB_SK.FindField(s)) << s;
      EXPECT_TRUE(m.TB_LHC.FindField("KU_DATUM"));
      ASSERT_TRUE(m.Tb_ZvlSt.Active());
      EXPECT_TRUE(m.Tb_ZvlSt.FindField("IZVL_STAT"));
    }
    EXPECT_EQ(Otisk(p.Data), pred);
  }
  {
    // The same set is now opened for writing, and Commit() brings the new layout into the data
    // folder. All later checks read the files there, not the module's tables.
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    m.Commit();
  }
  // The widened column is 70 wide and comes after every column the table had before the pass (the
  // protected-area groups added at the end of the pass follow it), with its texts kept.
  const auto bzl = Pole(p.Session, p.Data / "BEZLESI.DB");
  const auto puvodni = PoleTabulky(*NajdiTabulku98("BEZLESI.DB"), TRozlozeni::Vuz98);
  // The position is the distance from the start of bzl, so it has a meaning only for a column that
  // exists. The same number indexes the values of a row from Radky().
  const auto poradi = [&](std::string_view n) { return Najdi(bzl, n) - bzl.data(); };
  EXPECT_EQ(Najdi(bzl, "BZL_VYUZ")->Size, 70);
  // The table description gives the last column of the old layout; a greater position shows that
  // the widened column was appended and not changed in place.
  EXPECT_GT(poradi("BZL_VYUZ"), poradi(puvodni.back().Name));
  EXPECT_GT(poradi("BZL_VYUZ"), poradi("INV_CIS_br"));
  EXPECT_LT(poradi("BZL_VYUZ"), poradi("LVS"));
  EXPECT_FALSE(Najdi(bzl, "BZL_VYUZ_pom"));
  EXPECT_EQ(Radky(p.Session, p.Data / "BEZLESI.DB")[0][poradi("BZL_VYUZ")], "louka Žluťoučká");
  const auto jp = Pole(p.Session, p.Data / "JINE_POZ.DB");
  EXPECT_EQ(Radky(p.Session, p.Data / "JINE_POZ.DB")[0][Najdi(jp, "JP_VYUZ") - jp.data()], "cesta");
  // The temporary vector lives until the end of the full expression, so reading Size through the
  // returned pointer is still valid here.
  EXPECT_EQ(Najdi(Pole(p.Session, p.Data / "OST_POZ.DB"), "OST_VYUZ")->Size, 70);
  // The forest-type column: five wide in BEZLESI and PS, four in JINE_POZ.
  EXPECT_EQ(Najdi(bzl, "PLT")->Size, 5);
  EXPECT_EQ(Najdi(Pole(p.Session, p.Data / "PS.DB"), "PLT")->Size, 5);
  EXPECT_EQ(Najdi(Pole(p.Session, p.Data / "JINE_POZ.DB"), "PLT")->Size, 4);
  for (const char* s : {"TXTNEPIS", "PocCasti", "CISLO_TEL", "LVS"}) EXPECT_TRUE(Najdi(Pole(p.Session, p.Data / "PS.DB"), s)) << s;
  for (const char* s : {"TBH_P", "ProcentoTBH_br", "KVAL_HS", "EtVedle_BR"})
    EXPECT_TRUE(Najdi(Pole(p.Session, p.Data / "ETAZ.DB"), s)) << s;
  EXPECT_TRUE(Najdi(Pole(p.Session, p.Data / "LHC.DB"), "KU_DATUM"));
  EXPECT_TRUE(Najdi(Pole(p.Session, p.Data / "ZvlSt.DB"), "IZVL_STAT"));
  // Without the national-park variant nothing of it is added.
  EXPECT_FALSE(Najdi(Pole(p.Session, p.Data / "ETAZ.DB"), "STR_VRS"));
  EXPECT_FALSE(Najdi(Pole(p.Session, p.Data / "POROST.DB"), "ZONACE"));
  EXPECT_FALSE(Najdi(Pole(p.Session, p.Data / "PS.DB"), "MNG_REZIM"));

  // Each table of the set goes through the comparison, with VZud choosing between the ZUD folder
  // and the data folder.
  for (const TTabulka98& t : TabulkySady98()) SrovnejSPxlib(p.Session, (t.VZud ? p.Zud : p.Data) / t.Soubor);

  // A second pass adds nothing.
  const auto po = Otisk(p.Data);
  { TOvr98 m(p.Session, TRezimOtevreni::Cteni); }
  EXPECT_EQ(Otisk(p.Data), po);
  // Column lists are copied by value before the second writing pass, so they stay as the reference
  // after the files are opened again.
  std::map<std::string, std::vector<db::TFieldDef>> sloupce;
  for (const char* t : {"BEZLESI.DB", "JINE_POZ.DB", "PS.DB", "ETAZ.DB", "LHC.DB", "ZvlSt.DB"})
    sloupce[t] = Pole(p.Session, p.Data / t);
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    m.Commit();
  }
  // Only the names and their order are compared, not the bytes, so a commit that writes the files
  // anew with the same columns still passes.
  for (const auto& [t, pole] : sloupce) {
    const auto znovu = Pole(p.Session, p.Data / t);
    // A differing count ends the test here, because the loop below indexes both lists by the
    // length of the first.
    ASSERT_EQ(znovu.size(), pole.size()) << t;
    for (std::size_t i = 0; i < pole.size(); ++i) EXPECT_EQ(znovu[i].Name, pole[i].Name) << t;
  }
}

TEST(Upgrade98, NarodniPark) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);
  // The switch has to be in place before the module is constructed, since the columns it governs
  // are expected right after opening and commit.
  p.ZudIni("VerzeProNarodniPark=ANO\n");
  // Two records with different values, "B2" and "C", are needed: copying one value into the whole
  // column would then fail on one of them.
  Vloz(p.Session, p.Data / "ETAZ.DB",
       {{"VAZBA", int64_t{1}}, {"ETAZ", std::string("1")}, {"ID", int64_t{1}}, {"EKOL_HOD", std::string("B2")}});
  Vloz(p.Session, p.Data / "ETAZ.DB",
       {{"VAZBA", int64_t{1}}, {"ETAZ", std::string("2")}, {"ID", int64_t{2}}, {"EKOL_HOD", std::string("C")}});
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    m.Commit();
  }
  const auto etaz = Pole(p.Session, p.Data / "ETAZ.DB");
  // Stops the test when the column is missing, as the next line dereferences the pointer.
  ASSERT_TRUE(Najdi(etaz, "STR_VRS"));
  EXPECT_EQ(Najdi(etaz, "STR_VRS")->Size, 3);
  db::TTable t(p.Session);
  t.SetDatabaseName(p.Data.string());
  t.SetTableName("ETAZ.DB");
  t.Open();
  // The new column must be filled record by record from EKOL_HOD, so the first record reads "B2"
  // in both and the second "C" in both.
  for (t.First(); !t.Eof(); t.Next()) EXPECT_EQ(t.FieldByName("STR_VRS").AsString(), t.FieldByName("EKOL_HOD").AsString());
  t.Close();
  const auto por = Pole(p.Session, p.Data / "POROST.DB");
  EXPECT_TRUE(Najdi(por, "ZONACE"));
  EXPECT_TRUE(Najdi(por, "CISLO_ZONY"));
  EXPECT_TRUE(Najdi(Pole(p.Session, p.Data / "BEZLESI.DB"), "MNG_REZIM"));
  // The column belongs to some of the tables only: BEZLESI gets it, OST_POZ must not.
  EXPECT_FALSE(Najdi(Pole(p.Session, p.Data / "OST_POZ.DB"), "MNG_REZIM"));
  for (const char* t : {"ETAZ.DB", "POROST.DB", "BEZLESI.DB", "JINE_POZ.DB", "PS.DB"}) SrovnejSPxlib(p.Session, p.Data / t);
}

TEST(Upgrade98, NeopravitelnaEtazHlasiZnacku) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);
  // The temporary stream is closed at the end of this statement, so the damaged content is on disk
  // before the module opens it.
  std::ofstream(p.Data / "ETAZ.DB", std::ios::trunc) << "poskozena";
  TScriptedUi ui;
  // The opening stops on the table's own failure: no module is left half open for a later read to fail
  // on another table.
  try {
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    // Reached only when the constructor returns normally, which would mean the damage went
    // unnoticed.
    ADD_FAILURE() << "a damaged ETAZ.DB opened";
  } catch (const db::EDatabaseError& e) {
    // The text is upper-cased first, so the spelling of the file name in the error does not
    // matter.
    EXPECT_NE(sys::UpperAscii(e.what()).find("ETAZ.DB"), std::string::npos) << e.what();
  }
  EXPECT_NE(std::find(ui.Messages().begin(), ui.Messages().end(), "Nemohu otevřít tabulku ETAZ.DB. Chyba na BB5"),
            ui.Messages().end());
  // A table that cannot be opened must be left as it was, not replaced by an empty one.
  EXPECT_EQ(CtiSoubor(p.Data / "ETAZ.DB"), "poskozena");
}

TEST(Upgrade98, BarvyPoprvePridaPodruheNic) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  // The opening pass alone does not bring the colour columns, even when writing; they come with
  // the explicit call below.
  EXPECT_FALSE(m.TB_ODD.FindField("ODD_br"));
  m.PridejBarvy();
  for (db::TTable* t : {&m.TB_ODD, &m.TB_DL, &m.TB_Porost, &m.Tb_BZL, &m.Tb_OST, &m.Tb_jine, &m.TB_SK, &m.TB_ETAZ,
                        &m.TB_DR, &m.TB_NAVRH, &m.Tb_Poskoz, &m.TB_PREKRYV1, &m.Tb_ZvlSt, &m.TB_POR_POZN, &m.TB_PS_POZN}) {
    // The call must leave its tables open, and the field lookups below depend on that.
    ASSERT_TRUE(t->Active()) << t->TableName();
    // The expected columns come from the table description, so a colour column added there is
    // checked here with no change to the test.
    for (const TSloupec98& s : NajdiTabulku98(t->TableName())->Sloupce) {
      if (s.Vrstva == TVrstva::Barvy) {
        EXPECT_TRUE(t->FindField(s.JmenoSloupce())) << t->TableName() << " " << s.JmenoSloupce();
      }
    }
  }
  EXPECT_FALSE(m.TB_Porost.FindField("Vyb_Les"));   // school-forest columns only with their switch
  // Files are closed before each of the two states is taken, so both are compared under the same
  // conditions, and reopened in between because the call works on open tables.
  m.ZavriSoubory1();
  const auto po = Otisk(m.AdresarTabulek());
  m.OtevriSoubory1();
  m.PridejBarvy();
  m.ZavriSoubory1();
  EXPECT_EQ(Otisk(m.AdresarTabulek()), po);
}

// Once every colour column was found, a later call looks again when a table was opened anew since
// (on a file that may lack a column) or the switch of the school-forest columns changed.
TEST(Upgrade98, BarvyPoZmeneHledaZnovu) {
  // One case: a change made after the columns were found, and the table and column that must be
  // there after the next call. The change is a plain function pointer, so its lambda cannot
  // capture and gets everything through its parameters.
  struct TPripad {
    const char* Nazev;
    void (*Zmena)(TProstredi& p, TOvr98& m);
    db::TTable TOvr98::*Tabulka;
    const char* Sloupec;
  };
  const TPripad pripady[] = {
      {"tabulka otevrena znovu bez sloupce",
       [](TProstredi& p, TOvr98& m) {
         // The restructure works on the file, so the table is closed around it; reopening makes
         // the missing column visible to the module.
         m.TB_DR.Close();
         db::RestructureTable(p.Session, m.TB_DR.FilePath(), {{db::TAlteration::TKind::Drop, {"ZAST_br"}}});
         m.TB_DR.Open();
         // A failed ASSERT returns only from this lambda, and the calling test goes on.
         ASSERT_FALSE(m.TB_DR.FindField("ZAST_br"));
       },
       &TOvr98::TB_DR, "ZAST_br"},
      {"prepinac skolniho lesa", [](TProstredi&, TOvr98&) { model::NastaveniModelu().VerzeProROZEridid = true; },
       &TOvr98::TB_Porost, "Vyb_Les"},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    TProstredi p;
    p.Sada(TRozlozeni::Vuz98);
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    // The setting is shared by the whole process. It is put to a known value before the first call
    // and switched off again at the end of each case, so that neither the next case nor another
    // test inherits it.
    model::NastaveniModelu().VerzeProROZEridid = false;
    m.PridejBarvy();
    // The second call runs with the columns already present, which is the state from which the
    // change must bring about a new search.
    m.PridejBarvy();
    c.Zmena(p, m);
    m.PridejBarvy();
    EXPECT_TRUE((m.*c.Tabulka).FindField(c.Sloupec));
    model::NastaveniModelu().VerzeProROZEridid = false;
  }
}

TEST(Upgrade98, NepovedenaZmenaNechaSouborBeze) {
  TProstredi p;
  p.Sada();
  Dopln(p.Session, p.Data / "PS.DB", 255);   // no room for another column
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  // The bytes are read with the files closed, then the tables are opened again for the call under
  // test. The same closing precedes the second reading.
  m.ZavriSoubory1();
  const std::string pred = CtiSoubor(m.TB_SK.FilePath());
  m.OtevriSoubory1();
  EXPECT_THROW(m.PridejStareOzn(), db::EDatabaseError);
  m.ZavriSoubory1();
  EXPECT_EQ(CtiSoubor(m.TB_SK.FilePath()), pred);
}

TEST(Upgrade98, ZvlStSRadkySeNezalozujeZnovu) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);
  Vloz(p.Session, p.Data / "ZvlSt.DB",
       {{"VAZBA", 1.0}, {"ID", 1.0}, {"ZVL_STATUT", std::string("05")}});
  // Room for the opening pass's column but not for the colour column.
  Dopln(p.Session, p.Data / "ZvlSt.DB", 254);
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  EXPECT_THROW(m.PridejBarvy(), db::EDatabaseError);
  m.ZavriSoubory1();
  const auto radky = Radky(p.Session, m.Tb_ZvlSt.FilePath());
  // The record must be neither lost nor doubled by the failed change; the check also guards the
  // indexing below.
  ASSERT_EQ(radky.size(), 1u);
  EXPECT_EQ(radky[0][2], "05");
}

TEST(Upgrade98, RirovTestujeKazdySloupec) {
  TProstredi p;
  p.Sada();
  // One of the five columns exists beforehand. Its presence must not be taken as a sign that the
  // other four are there too.
  db::RestructureTable(p.Session, p.Data / "PS.DB",
                       {{db::TAlteration::TKind::Add, {"TYPMANAG", db::TFieldType::Alpha, 12, 0}}});
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  m.pridejRirovKdyzNeni();
  for (const char* s : {"FACE", "BOTANLOK", "ZOOLLOK", "StupPrir", "TYPMANAG"}) EXPECT_TRUE(m.TB_SK.FindField(s)) << s;
}

TEST(Upgrade98, CilBezPodilEtPrerusiPrikaz) {
  TProstredi p;
  p.Sada(TRozlozeni::Vuz98);
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  // Opening an old set adds columns for reading, yet that does not make it pass this check: the
  // command is still broken off, after a message to the user.
  EXPECT_THROW(m.OtestujZdaVUZ2011(), EPrikazPrerusen);
  EXPECT_EQ(ui.Messages().back(),
            "Data do kterých by se mělo ukládat nejsou kompatibilní s vuz2011. Dozizi se neprovede.");
  // A separate environment with the default layout shows the opposite outcome, so the check does
  // not simply refuse every set.
  TProstredi q;
  q.Sada();
  TOvr98 n(q.Session, TRezimOtevreni::Cteni);
  EXPECT_NO_THROW(n.OtestujZdaVUZ2011());
}

}  // namespace
}  // namespace dozizi::stores::vuz
