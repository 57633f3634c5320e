// The VUZ 97 data module: folders, the ZUD folder, the land tables' columns, ORGUR tables, passwords,
// proposal views, table rules and deleting.
#include <gtest/gtest.h>

#include "common/rowid.h"
#include "common/texthelpers.h"
#include "platform/db/databaseerror.h"
#include "stores/vuz/sloupce98.h"
#include "support/scripted_ui.h"
#include "vuz97_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

// Four Manager values are tried, and the exact upper-case "NE" is the one that takes the folder
// from the ini without asking. "ne", "Ne" and a missing key each lead to the folder question. For
// "NE" no question is scripted, so one that came would fail the case.
TEST(Ovr97Modul, ManagerPresneNEJedinyNeptaSe) {
  struct TPripad {
    const char* Manager;
    bool Pta;
  };
  for (const TPripad& c : {TPripad{"NE", false}, {"ne", true}, {"Ne", true}, {nullptr, true}}) {
    SCOPED_TRACE(c.Manager ? c.Manager : "(bez klíče)");
    TProstredi97 p(c.Manager);
    p.Sada97();
    // The answer has to be a different folder from the one in the ini. If both were p.Data, the
    // checks below could not tell an answered question from one that was skipped.
    const fs::path jinam = p.Les / "jinam";
    fs::create_directories(jinam);
    ZalozPrazdnouSadu97(p.Session, jinam, {});
    TScriptedUi ui;
    if (c.Pta) ui.ExpectFolder("Vyhledej adresář dat taxu97.", jinam.string());
    TOvr m(p.Session, TRezimOtevreni::Cteni);
    EXPECT_EQ(m.AdresarZdroje(), c.Pta ? jinam : p.Data);
    // The chosen folder is also written back: after "ne" the ini reads PATH= with jinam, after
    // "NE" it still names p.Data.
    EXPECT_EQ(sys::TIniFile(p.Program / "xjq.ini").ReadString("DATABASE", "DATA"),
              "PATH=" + (c.Pta ? jinam : p.Data).string());
  }
}

TEST(Ovr97Modul, ZrusenaOtazkaPrerusiPrikazANemeniIni) {
  TProstredi97 p("ANO");
  p.Sada97();
  // A recognisable password, so that the catch below can search the exception's text for "Tajne"
  // and show that the abort does not give it away.
  NastaveniOvr().HeslaTabulek = {"Tajne-heslo-97"};
  const std::string pred = CtiSoubor(p.Program / "xjq.ini");
  TScriptedUi ui;
  // nullopt is the user cancelling the question. The message scripted next must follow it, and
  // only then does the constructor throw EPrikazPrerusen.
  ui.ExpectFolder("Vyhledej adresář dat taxu97.", std::nullopt);
  ui.ExpectMessage("Neuspěšné otevření souboru s údaji.");
  try {
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    FAIL() << "the command must be aborted";
  } catch (const EPrikazPrerusen& e) {
    EXPECT_EQ(std::string(e.what()).find("Tajne"), std::string::npos);
  }
  EXPECT_EQ(CtiSoubor(p.Program / "xjq.ini"), pred);
  EXPECT_EQ(Slozky(p.Les), 2);   // data and ZUD: no working folder left
}

// The ZUD folder is derived from the text of the path, so a trailing backslash matters.
// "...\LES\zdroj" gives the ZUD folder beside the data folder, "...\LES\zdroj\" gives ZUD inside
// it. The data folder is the same in both cases, and the lower-case "path=" prefix is accepted
// too.
TEST(Ovr97Modul, ZudZCestyDat) {
  struct TPripad {
    std::string Text;
    fs::path Data, Zud;
  };
  TProstredi97 p;
  const std::string les = p.Program.Path().string() + "\\LES";
  for (const TPripad& c : {TPripad{"PATH=" + les + "\\zdroj", p.Data, p.Zud},
                           {"path=" + les + "\\zdroj\\", p.Data, p.Data / "ZUD"}}) {
    SCOPED_TRACE(c.Text);
    sys::TIniFile ini(p.Program / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", c.Text);
    // The module reads the file itself, so the changed value has to be on disk before the module
    // is constructed.
    ini.Save();
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_EQ(m.AdresarZdroje(), c.Data);
    EXPECT_EQ(m.AdresarZUD(), c.Zud);
    EXPECT_TRUE(fs::exists(c.Zud / "ORGUR1.DB"));
    m.Rollback();
  }
}

// The configured list replaces the default one: after opening, the session holds exactly "jine97",
// and "qx" is not kept beside it.
TEST(Ovr97Modul, HesloJeNastaveniSeStejnouVychoziHodnotou) {
  EXPECT_EQ(TNastaveniOvr{}.HeslaTabulek, std::vector<std::string>{"qx"});
  TProstredi97 p;
  p.Sada97();
  NastaveniOvr().HeslaTabulek = {"jine97"};
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_EQ(p.Session.Passwords(), std::vector<std::string>{"jine97"});
}

TEST(Ovr97Modul, AdresarCiselnikuZNastaveniAChybejiciSeHlasi) {
  TProstredi97 p;
  p.Sada97();
  {
    TScriptedUi ui;
    TOvr m(p.Session, TRezimOtevreni::Cteni);
    EXPECT_EQ(m.AdresarCiselniku(), p.Program / "CISELNIK");
    EXPECT_TRUE(ui.Messages().empty());
  }
  // A code list folder that does not exist is reported but does not stop the opening. The
  // constructor returns, and TabulkaCiselniku still hands back a table object, which is simply not
  // active.
  NastaveniOvr().AdresarCiselniku = p.Les / "nikde";
  TScriptedUi ui;
  ui.ExpectMessage("nikde");
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_EQ(m.TabulkaCiselniku("CIS_DREV.DB", false)->Active(), false);
}

TEST(Ovr97Modul, StaraSadaDostaneVyuzitiAKategoriiJednou) {
  TProstredi97 p;
  p.Sada97(TRozlozeni::Vuz98);
  // This fixes the starting point for the indexes used at the end: with 16 columns before, the two
  // added ones must be numbers 16 and 17.
  ASSERT_EQ(Pole(p.Session, p.Data / "JINE_POZ.DB").size(), 16u);
  // One opening reports four missing columns: one for bezlesí, two for jiné and one for ostatní.
  // The same script serves the reading and the writing module, because the reading one leaves the
  // files as they were and the writing one therefore finds the same gaps.
  const auto zpravy = [](TScriptedUi& ui) {
    ui.ExpectMessage("V tabulce bezlesí vyplňte kolonku Vyuziti. Použijte program Opravy.");
    ui.ExpectMessage("V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy.");
    ui.ExpectMessage("V tabulce jiné vyplňte kolonku Katgorie. Použijte program Opravy.");
    ui.ExpectMessage("V tabulce ostatní vyplňte kolonku Vyuziti. Použijte program Opravy.");
  };
  // A reading module reads the tables with the columns and writes nothing of the set.
  const auto puvodni = Otisk(p.Data);
  {
    TScriptedUi ui;
    zpravy(ui);
    TOvr m(p.Session, TRezimOtevreni::Cteni);
    // All four messages have come by the end of the constructor. The count is taken again after
    // OtevriSoubory1 to show that opening the files a second time does not repeat them.
    EXPECT_EQ(ui.Messages().size(), 4u);
    EXPECT_TRUE(m.Tb_jine.FindField("Kategorie"));
    EXPECT_TRUE(m.Tb_BZL.FindField("Vyuziti"));
    m.OtevriSoubory1();
    EXPECT_EQ(ui.Messages().size(), 4u);
  }
  EXPECT_EQ(Otisk(p.Data), puvodni);
  // A write session adds them to the set.
  {
    TScriptedUi ui;
    zpravy(ui);
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_EQ(ui.Messages().size(), 4u);
    // The fingerprint is of the session's own table folder, taken when the columns are already
    // there. A second OtevriSoubory1 that added them again or rewrote a table would change it.
    const auto pred = Otisk(m.AdresarTabulek());
    m.OtevriSoubory1();
    EXPECT_EQ(ui.Messages().size(), 4u);
    EXPECT_EQ(Otisk(m.AdresarTabulek()), pred);
    m.Commit();
  }
  const auto pole = Pole(p.Session, p.Data / "JINE_POZ.DB");
  ASSERT_EQ(pole.size(), 18u);
  EXPECT_EQ(pole[16].Name, "Vyuziti");
  EXPECT_EQ(pole[16].Type, db::TFieldType::Alpha);
  EXPECT_EQ(pole[16].Size, 2);
  EXPECT_EQ(pole[17].Name, "Kategorie");
  EXPECT_EQ(pole[17].Size, 14);
  SrovnejSPxlib(p.Session, p.Data / "JINE_POZ.DB");
  SrovnejSPxlib(p.Session, p.Data / "BEZLESI.DB");
  // Upgraded once: the next module has nothing to add.
  TScriptedUi ui;
  ui.ExpectMessage("nic");   // any message would fail the order
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  EXPECT_TRUE(ui.Messages().empty());
  // Uses up the scripted "nic", so that the script ends with nothing outstanding. Had the module
  // shown a message of its own, that one would have met the expectation first.
  ui.ShowMessage("nic", ui::TMessageKind::Information, {});
}

TEST(Ovr97Modul, NecitelneBezlesiSeHlasiANemeni) {
  TProstredi97 p;
  p.Sada97(TRozlozeni::Vuz98);
  {
    // The stream is a temporary, closed at the end of this statement, so the damaged content is on
    // disk before it is read back and before the module opens it.
    std::ofstream(p.Data / "BEZLESI.DB", std::ios::binary | std::ios::trunc) << "poškozená tabulka";
  }
  const auto pred = CtiSoubor(p.Data / "BEZLESI.DB");
  TScriptedUi ui;
  // Damage is not treated like a missing column: the opening fails with EChybaZdroje, shows no
  // message and leaves the bytes of the file alone.
  EXPECT_THROW(TOvr(p.Session, TRezimOtevreni::Cteni), EChybaZdroje);
  EXPECT_EQ(CtiSoubor(p.Data / "BEZLESI.DB"), pred);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST(Ovr97Modul, ChybejiciOrgurSeZalozi) {
  TProstredi97 p;
  p.Sada97();
  fs::remove(p.Zud / "ORGUR1.DB");
  TScriptedUi ui;
  {
    // A reading module leaves it missing, its list empty, and asks nothing.
    TOvr m(p.Session, TRezimOtevreni::Cteni);
    EXPECT_FALSE(m.TB_ORGUR1.Active());
  }
  EXPECT_FALSE(fs::exists(p.Zud / "ORGUR1.DB"));
  EXPECT_TRUE(ui.TableQuestions().empty());
  // Three rows are typed and two are stored. The blank row is dropped, " 12 " becomes the number
  // 12, and "Správa Jih " loses its trailing blank.
  ui.ExpectTable("Zapiš čiselník správ( lesních závodů ).",
                 ui::TTableRows{{"7", "Správa Sever"}, {"", ""}, {" 12 ", "Správa Jih "}});
  {
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    EXPECT_TRUE(m.TB_ORGUR1.Active());
    EXPECT_EQ(m.TB_ORGUR1.RecordCount(), 2);
    m.Commit();
  }
  ASSERT_EQ(ui.TableQuestions().size(), 1u);
  const ui::TTableQuestion& q = ui.TableQuestions()[0];
  EXPECT_EQ(q.Caption, "Tabulka");
  ASSERT_EQ(q.Columns.size(), 2u);
  EXPECT_TRUE(q.Columns[0].Integer && q.Columns[0].Required);
  EXPECT_FALSE(q.Columns[0].Unique) << "the VUZ 97 table has no key";
  EXPECT_EQ(q.Columns[1].Width, 20);
  // The typed rows are in the file, as an independent reader reads it.
  SrovnejSPxlib(p.Session, p.Zud / "ORGUR1.DB");
  EXPECT_EQ(Radky(p.Session, p.Zud / "ORGUR1.DB"),
            (std::vector<std::vector<std::string>>{{"7", "Správa Sever"}, {"12", "Správa Jih"}}));
  const auto pole = Pole(p.Session, p.Zud / "ORGUR1.DB");
  ASSERT_EQ(pole.size(), 2u);
  EXPECT_EQ(pole[0].Name, "KOD");
  EXPECT_EQ(pole[0].Type, db::TFieldType::Long);
  EXPECT_EQ(pole[1].Name, "POPIS");
  EXPECT_EQ(pole[1].Size, 20);
}

// A store with one header, one compartment, subcompartment, stand, group and storey, written through
// the module's own insert operations.
void ZalozStrom97(TOvr& m, std::int64_t odd) {
  // The header is made only in an empty store. A caller that has just inserted another header can
  // therefore call this again and get a second tree without a second row of ID 1.
  if (m.TB_LHC.IsEmpty()) {
    m.TB_LHC.Insert();
    m.TB_LHC.FieldByName("ID").SetAsInteger(1);
    m.TB_LHC.Post();
  }
  // The rows go in from the top level down, since each belongs under the one added before it.
  // Afterwards TB_ETAZ stands on the new storey, and callers rely on that when they read its ID
  // for a proposal's Vazba.
  m.PridejRadek(TRadek97::Odd, [&](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
  m.PridejRadek(TRadek97::Dil, [](db::TTable& t) { t.FieldByName("DIL").SetAsString("a"); });
  m.PridejRadek(TRadek97::Por, [](db::TTable& t) { t.FieldByName("POR").SetAsString("1"); });
  m.PridejRadek(TRadek97::Prekryv, [](db::TTable& t) { t.FieldByName("Ktg_str").SetAsString("10a"); });
  m.PridejRadek(TRadek97::PS, [](db::TTable& t) { t.FieldByName("PSK").SetAsString("1"); });
  m.PridejRadek(TRadek97::Etaz, [](db::TTable& t) { t.FieldByName("ETAZ").SetAsString("1"); });
  m.PridejRadek(TRadek97::Drev, [](db::TTable& t) { t.FieldByName("DR_ZKR").SetAsString("SM"); });
  m.PridejRadek(TRadek97::JinyPozemek, [](db::TTable& t) { t.FieldByName("JP").SetAsInteger(3); });
  // No further insertion follows this row, so it is posted here if it is still being edited.
  PostujKdyzEdituje(m.Tb_jine);
}

// The kinds of the proposals left in the file, in the order Radky returns them. N_Druh_vykonu is
// taken as the second column, and std::stoll throws on an empty value, so each row must have a
// kind.
std::vector<std::int64_t> Druhy97(db::TSession& s, const fs::path& navrh) {
  std::vector<std::int64_t> v;
  for (const auto& r : Radky(s, navrh)) v.push_back(std::stoll(r[1]));
  return v;
}

// An afdurureztion row tells how it was entered: a share typed in its view makes ZpZadTV "1", an area
// "2"; the area's rounding before the post is no entry, and a writer that sets ZpZadTV after both keeps
// its own value.
TEST(Ovr97Modul, ZalesneniPamatujeJakByloZadano) {
  TProstredi97 p;
  p.Sada97();
  TOvr m(p.Session, TRezimOtevreni::Zapis);
  ZalozStrom97(m, 1);
  // The proposal is inserted straight into the table and tied to the storey by Vazba. Kind 3 is
  // what brings it into TB_ZAL once NastavRozsahyNavrhu has set the views.
  m.Tb_navrh1.Insert();
  m.Tb_navrh1.FieldByName("Vazba").SetAsInteger(m.TB_ETAZ.FieldByName("ID").AsInteger());
  m.Tb_navrh1.FieldByName("N_Druh_vykonu").SetAsInteger(3);
  m.Tb_navrh1.FieldByName("ID").SetAsInteger(77);
  m.Tb_navrh1.FieldByName("N_Zkratka_dreviny").SetAsString("SM");
  m.Tb_navrh1.Post();
  m.NastavRozsahyNavrhu();
  ASSERT_EQ(m.TB_ZAL.RecordCount(), 1);
  db::TTable& z = m.TB_ZAL;
  const auto zpusob = [&] { return common::Trimmed(z.FieldByName("ZpZadTV").AsString()); };
  z.First();
  z.Edit();
  z.FieldByName("N_Procento").SetAsInteger(40);
  EXPECT_EQ(zpusob(), "1");
  z.FieldByName("N_Plocha").SetAsFloat(0.125);
  EXPECT_EQ(zpusob(), "2");
  // The post rounds N_Plocha from 0.125 to 0.12. If that change counted as an entry, it would turn
  // ZpZadTV back to "2", so the "1" read after the post shows that it does not.
  z.FieldByName("ZpZadTV").SetAsString("1");   // the writer's own value, set last
  z.Post();
  z.First();
  EXPECT_DOUBLE_EQ(z.FieldByName("N_Plocha").AsFloat(), 0.12);
  EXPECT_EQ(zpusob(), "1");
}

TEST(Ovr97Modul, NavrhyNadDevetSetTisicJsouVidetASmazouSe) {
  TProstredi97 p;
  p.Sada97();
  TOvr m(p.Session, TRezimOtevreni::Zapis);
  ZalozStrom97(m, 1);
  // IDs far beyond 900000, as a long-lived ID.DB gives them.
  for (auto [druh, id] : {std::pair{11, 950000}, {10, 2000001}, {12, 900001}, {3, 1234567}, {9, 5}}) {
    m.Tb_navrh1.Insert();
    m.Tb_navrh1.FieldByName("Vazba").SetAsInteger(m.TB_ETAZ.FieldByName("ID").AsInteger());
    m.Tb_navrh1.FieldByName("N_Druh_vykonu").SetAsInteger(druh);
    m.Tb_navrh1.FieldByName("ID").SetAsInteger(id);
    m.Tb_navrh1.FieldByName("N_Zkratka_dreviny").SetAsString("SM");
    m.Tb_navrh1.Post();
  }
  m.NastavRozsahyNavrhu();
  for (db::TTable* v : {&m.TB_NAVRH, &m.TB_TEZOB, &m.TB_Pror, &m.TB_ZAL}) EXPECT_EQ(v->RecordCount(), 1);
  EXPECT_TRUE(m.HL_NAVRH.FindText("SM", true));
  EXPECT_EQ(m.TB_NAVRH.FieldByName("ID").AsInteger(), 950000);
  // Each call empties one view's kind of proposal. A row hidden from its view by a high ID would
  // survive here and show up in the final list beside 9.
  m.SmazTV();
  m.SmazTO();
  m.SmazPror();
  m.SmazZal();
  m.Commit();
  EXPECT_EQ(Druhy97(p.Session, p.Data / "NAVRH.DB"), std::vector<std::int64_t>{9});
}

TEST(Ovr97Modul, SmazVseBereOddeleniVsechHlavicekANechavaPrekryvANavrhyMimoPohledy) {
  TProstredi97 p;
  p.Sada97();
  {
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    ZalozStrom97(m, 1);
    // Of these four kinds only 11 is covered by a view, so SmazVse must take it and leave 8, 9 and
    // 13.
    for (int druh : {8, 9, 11, 13}) {
      m.PridejRadek(TRadek97::Navrh, [&](db::TTable& t) { t.FieldByName("N_Druh_vykonu").SetAsInteger(druh); });
    }
    PostujKdyzEdituje(m.Tb_navrh1);
    // A second header with its own compartment.
    m.TB_LHC.Insert();
    m.TB_LHC.FieldByName("ID").SetAsInteger(2);
    m.TB_LHC.Post();
    // TB_LHC is no longer empty, so the helper adds no header and builds the second tree under the
    // one just posted.
    ZalozStrom97(m, 2);
    m.Commit();
  }
  // Without this check the empty tables below would prove nothing, because they might have been
  // empty before the deletion too.
  ASSERT_EQ(Radky(p.Session, p.Data / "ODDELENI.DB").size(), 2u);
  TOvr m(p.Session, TRezimOtevreni::Zapis);
  m.SmazVse();
  m.Commit();
  for (const char* t : {"ODDELENI.DB", "DILEC.DB", "POROST.DB", "PS.DB", "ETAZ.DB", "DREVINA.DB", "JINE_POZ.DB"}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(Radky(p.Session, p.Data / t).empty());
  }
  // One PREKRYV row came from each of the two trees, and both stay although the stands they were
  // made under are gone.
  EXPECT_EQ(Radky(p.Session, p.Data / "PREKRYV.DB").size(), 2u);
  EXPECT_EQ(Druhy97(p.Session, p.Data / "NAVRH.DB"), (std::vector<std::int64_t>{8, 9, 13}));
  EXPECT_EQ(Radky(p.Session, p.Data / "LHC.DB").size(), 2u);
}

TEST(Ovr97Modul, HospodarskySouborPrinasiHodnotyZTabHs) {
  TProstredi97 p;
  p.Sada97();
  // The row has to be in TAB_HS before the module opens. CISLO_HS is the value matched against the
  // storey's HS, and POD_MEL_DR is the column that ends up in MZD.
  PridejRadekSouboru(p.Session, p.Zud / "TAB_HS.DB",
                     {{"CISLO_HS", db::TValue{std::int64_t{45}}}, {"OBMYTI", db::TValue{110.0}},
                      {"OBN_DOBA", db::TValue{30.0}}, {"POC_OBNOVY", db::TValue{2.0}}, {"POD_MEL_DR", db::TValue{25.0}}});
  TOvr m(p.Session, TRezimOtevreni::Zapis);
  ZalozStrom97(m, 1);
  db::TTable& e = m.TB_ETAZ;
  EditujKdyzNeni(e);
  // Setting HS copies the values at once, while the row is still being edited: 45 finds the row
  // above and gives 110, 30, 2 and 25 before any post.
  e.FieldByName("HS").SetAsInteger(45);
  EXPECT_EQ(e.FieldByName("OBMYTI").AsInteger(), 110);
  EXPECT_EQ(e.FieldByName("OBN_DOBA").AsInteger(), 30);
  EXPECT_EQ(e.FieldByName("POC_OBNOVY").AsInteger(), 2);
  EXPECT_EQ(e.FieldByName("MZD").AsInteger(), 25);
  // What is written afterwards wins.
  e.FieldByName("OBMYTI").SetAsInteger(90);
  // The post rounds the area from 0.125 to 0.12 but does not fetch the TAB_HS values again, so
  // OBMYTI stays 90 and does not return to 110.
  e.FieldByName("ETAZ_PP").SetAsFloat(0.125);
  e.Post();
  EXPECT_EQ(e.FieldByName("OBMYTI").AsInteger(), 90);
  EXPECT_DOUBLE_EQ(e.FieldByName("ETAZ_PP").AsFloat(), 0.12);
}

}  // namespace
}  // namespace dozizi::stores::vuz
