// Row operations of the VUZ 98 data module.
#include <gtest/gtest.h>

#include "common/rowid.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "platform/db/databaseerror.h"
#include "platform/db/restructure.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/sloupce98.h"
#include "platform/sys/paths.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

int64_t Id(db::TTable& t) { return t.FieldByName("ID").AsInteger(); }

// One compartment with a subcompartment, a stand, a group, a storey, a species with a damage and a
// thinning proposal.
void Oddeleni(TOvr98& m, int odd) {
  m.PridejRadek(TRadek98::Odd, [&](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
  m.PridejRadek(TRadek98::Dil, [](db::TTable& t) { t.FieldByName("DIL").SetAsString("a"); });
  m.PridejRadek(TRadek98::Por, [](db::TTable& t) { t.FieldByName("POR").SetAsString("1"); });
  m.PridejRadek(TRadek98::PS, [](db::TTable& t) { t.FieldByName("PSK").SetAsString("1"); });
  m.PridejRadek(TRadek98::Bezlesi, [](db::TTable& t) { t.FieldByName("BZL").SetAsInteger(1); });
  m.PridejRadek(TRadek98::Etaz, [](db::TTable& t) { t.FieldByName("ETAZ").SetAsString("1"); });
  m.PridejRadek(TRadek98::Drev, [](db::TTable& t) { t.FieldByName("DR_ZKR").SetAsString("SM"); });
  m.PridejRadek(TRadek98::Posk, [](db::TTable& t) { t.FieldByName("DRUH_POSKOZENI").SetAsInteger(3); });
  m.PridejRadek(TRadek98::NavrhTV, [](db::TTable& t) { t.FieldByName("N_Zkratka_dreviny").SetAsString("SM"); });
  for (TRadek98 d : {TRadek98::Odd, TRadek98::Dil, TRadek98::Por, TRadek98::PS, TRadek98::Bezlesi, TRadek98::Etaz,
                     TRadek98::Drev, TRadek98::Posk, TRadek98::NavrhTV})
    m.TabulkaRadku(d).Post();
}

TEST(Radky98, CitacZacinaNaJednaAPokracujePoSmazVse) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  m.PridejRadekOdd();
  EXPECT_EQ(Id(m.TB_ODD), 1);
  EXPECT_EQ(m.TB_ODD.State(), db::TDataSetState::Edit);   // left for the column writers
  m.PridejRadekOdd();
  EXPECT_EQ(Id(m.TB_ODD), 2);
  m.TB_ODD.Post();
  // Two compartments numbered 0: asks; "Ano" empties.
  ui.ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
  EXPECT_TRUE(m.SmazVse(true));
  EXPECT_TRUE(m.TB_ODD.IsEmpty());
  m.PridejRadekOdd();
  EXPECT_EQ(Id(m.TB_ODD), 3);
  m.Commit();
}

TEST(Radky98, ZvlStatutPocitaJakoZvlStat) {
  TProstredi p;
  p.Sada();
  {
    db::TTable id(p.Session);
    id.SetDatabaseName(p.Data.string());
    id.SetTableName("ID.DB");
    id.Open();
    id.Insert();
    id.FieldByName("Tabulka").SetAsString("ZVL_STAT");
    id.FieldByName("ID").SetAsInteger(41);
    id.Post();
    id.Close();
  }
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  m.PridejRadekZvlSt();
  EXPECT_EQ(Id(m.Tb_ZvlSt), 42);
  m.Commit();
  bool nalezen = false;
  for (const auto& r : Radky(p.Session, p.Data / "ID.DB"))
    if (r[0] == "ZVL_STAT") {
      nalezen = true;
      EXPECT_EQ(r[1], "42");
    }
  EXPECT_TRUE(nalezen);
}

// Emptying keeps every table's columns, those of a customer variant and the user's own among them, and
// an older set gets the current layout's columns besides; ID.DB keeps counting.
TEST(Radky98, SmazVseZachovaSloupceTabulek) {
  for (const TRozlozeni r : {TRozlozeni::Vuz2011, TRozlozeni::Vuz98}) {
    SCOPED_TRACE(r == TRozlozeni::Vuz98 ? "VUZ 98" : "VUZ 2011");
    TProstredi p;
    p.Sada(r);
    db::RestructureTable(p.Session, p.Data / "PS.DB",
                         {{db::TAlteration::TKind::Add, {"FACE", db::TFieldType::Alpha, 1, 0}},
                          {db::TAlteration::TKind::Add, {"TYPMANAG", db::TFieldType::Alpha, 12, 0}},
                          {db::TAlteration::TKind::Add, {"MOJE", db::TFieldType::Long, 0, 0}}});
    db::RestructureTable(p.Session, p.Data / "ETAZ.DB", {{db::TAlteration::TKind::Add, {"TL_TR", db::TFieldType::Alpha, 5, 0}}});
    const auto sloupce = [&p](const char* soubor) {
      db::TTable t(p.Session);
      t.SetDatabaseName(p.Data.string());
      t.SetTableName(soubor);
      t.Open();
      std::set<std::string> s;
      for (const db::TFieldDef& d : t.FieldDefList()) s.insert(d.Name + "/" + std::to_string(d.Size));
      return s;
    };
    std::map<std::string, std::set<std::string>> pred;
    for (const TTabulka98& t : TabulkySady98())
      if (!t.VZud) pred[t.Soubor] = sloupce(t.Soubor);
    TScriptedUi ui;
    {
      TOvr98 m(p.Session, TRezimOtevreni::Zapis);
      Oddeleni(m, 4);
      ui.ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes);
      EXPECT_TRUE(m.SmazVse(true));
      for (db::TTable* t : {&m.TB_ODD, &m.TB_DL, &m.TB_Porost, &m.TB_SK, &m.Tb_BZL, &m.TB_ETAZ, &m.TB_DR, &m.Tb_Poskoz,
                            &m.TB_NAVRH})
        EXPECT_TRUE(t->IsEmpty()) << t->TableName();
      m.PridejRadekOdd();
      EXPECT_EQ(Id(m.TB_ODD), 2);
      m.TB_ODD.Post();
      m.Commit();
    }
    EXPECT_TRUE(ui.AllAnswered());
    for (const TTabulka98& t : TabulkySady98()) {
      if (t.VZud) continue;
      SCOPED_TRACE(t.Soubor);
      const std::set<std::string> po = sloupce(t.Soubor);
      for (const std::string& s : pred[t.Soubor])
        if (s.rfind("BZL_VYUZ/", 0) != 0 && s.rfind("JP_VYUZ/", 0) != 0 && s.rfind("OST_VYUZ/", 0) != 0)
          EXPECT_TRUE(po.count(s)) << s;
      for (const db::TFieldDef& d : PoleTabulky(t, TRozlozeni::Vuz2011))
        EXPECT_TRUE(std::any_of(po.begin(), po.end(), [&d](const std::string& s) {
          return sys::SameTextAscii(s.substr(0, s.find('/')), d.Name);
        })) << d.Name;
    }
  }
}

TEST(Radky98, SmazVseBezOtazkyJenProOddeleniNula) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;   // no question may come
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 0);
  EXPECT_TRUE(m.SmazVse(true));
  for (db::TTable* t : {&m.TB_ODD, &m.TB_DL, &m.TB_Porost, &m.TB_SK, &m.TB_ETAZ, &m.TB_DR, &m.Tb_Poskoz})
    EXPECT_TRUE(t->IsEmpty()) << t->TableName();
}

TEST(Radky98, SmazVseOdpovedi) {
  struct TPripad {
    const char* Nazev;
    ui::TAnswer Odpoved;
    bool Prerusen, Smazano;
  };
  for (const TPripad& c : {TPripad{"Ne", ui::TAnswer::No, false, false},
                           {"ukončit", ui::TAnswer::YesToAll, true, false},
                           {"zavřeno", ui::TAnswer::Cancel, false, false}}) {
    SCOPED_TRACE(c.Nazev);
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    Oddeleni(m, 5);
    ui.ExpectYesNoAll("Data obsahují 1 různých oddělení.", c.Odpoved);
    if (c.Prerusen) {
      EXPECT_THROW(m.SmazVse(true), EPrikazPrerusen);
      EXPECT_FALSE(m.TB_ODD.Active());   // posted and closed
      m.OtevriSoubory1();
    } else {
      EXPECT_FALSE(m.SmazVse(true));
    }
    EXPECT_EQ(m.TB_ODD.RecordCount(), 1);
  }
}

TEST(Radky98, ChybnyZapisovacNenechaPrazdnyRadek) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  EXPECT_THROW(m.PridejRadek(TRadek98::Odd,
                             [](db::TTable& t) {
                               t.FieldByName("ODD").SetAsInteger(4);
                               t.FieldByName("NENI_TAKOVY_SLOUPEC").SetAsInteger(1);
                             }),
               db::EDatabaseError);
  EXPECT_TRUE(m.TB_ODD.IsEmpty());
  EXPECT_EQ(m.TB_ODD.State(), db::TDataSetState::Browse);
}

TEST(Radky98, ZvlStVznikneKdyzChybi) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  m.Tb_ZvlSt.Close();
  fs::remove(m.AdresarTabulek() / "ZvlSt.DB");
  m.PridejRadek(TRadek98::ZvlSt, [](db::TTable& t) { t.FieldByName("ZVL_STATUT").SetAsString("05"); });
  m.Tb_ZvlSt.Post();
  EXPECT_EQ(m.Tb_ZvlSt.RecordCount(), 1);
  EXPECT_EQ(m.Tb_ZvlSt.FieldByName("VAZBA").AsInteger(), Id(m.TB_Porost));
}

TEST(Radky98, OpakovanyDruhPoskozeni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  ui.ExpectMessage("U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh poškozeni. Ruším poslední řádek.");
  m.PridejRadek(TRadek98::Posk, [](db::TTable& t) { t.FieldByName("DRUH_POSKOZENI").SetAsInteger(3); });
  EXPECT_EQ(m.Tb_Poskoz.RecordCount(), 1);
}

TEST(Radky98, KaskadaSmazeOddeleniSeVsimPodNim) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  Oddeleni(m, 2);
  ASSERT_TRUE(m.NastavRadek(m.TB_ODD, {db::TValue{}, db::TValue{int64_t{1}}}) ||
              m.NastavRadek(m.TB_ODD, {db::TValue{int64_t{0}}, db::TValue{int64_t{1}}}));
  m.SmazOddeleni();
  m.ZavriSoubory1();
  const fs::path d = m.AdresarTabulek();
  EXPECT_EQ(Radky(p.Session, d / "ODDELENI.DB").size(), 1u);
  for (const char* t : {"DILEC.DB", "POROST.DB", "PS.DB", "ETAZ.DB", "DREVINA.DB", "POSKOZ.DB", "NAVRH.DB", "BEZLESI.DB"})
    EXPECT_EQ(Radky(p.Session, d / t).size(), 1u) << t;
  m.OtevriSoubory1();
}

TEST(Radky98, PravidlaPredUlozenim) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  m.PridejRadek(TRadek98::PS, [](db::TTable& t) {
    t.FieldByName("PSK").SetAsString("  ");
    t.FieldByName("PSK_P").SetAsFloat(1.23456);
  });
  m.TB_SK.Post();
  EXPECT_EQ(m.TB_SK.FieldByName("PSK").AsString(), "vv");
  EXPECT_DOUBLE_EQ(m.TB_SK.FieldByName("PSK_P").AsFloat(), 1.23);
  m.PridejRadek(TRadek98::Etaz, [](db::TTable& t) { t.FieldByName("ETAZ_PP").SetAsFloat(0.125); });
  m.TB_ETAZ.Post();
  EXPECT_DOUBLE_EQ(m.TB_ETAZ.FieldByName("ETAZ_PP").AsFloat(), 0.12);   // halves to even
}

TEST(Radky98, NovyRadekProbirkyMaVychoziHodnoty) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);   // storey of age 0 (no VEK), species SM
  for (const int vek : {40, 41}) {
    m.TB_ETAZ.Edit();
    m.TB_ETAZ.FieldByName("VEK").SetAsInteger(vek);
    m.TB_ETAZ.Post();
    m.PridejNavrhTV();
    EXPECT_EQ(m.TB_NAVRH.FieldByName("N_Nalehavost").AsInteger(), vek <= 40 ? 1 : 2);
    EXPECT_EQ(m.TB_NAVRH.FieldByName("N_Zkratka_dreviny").AsString(), "SM");
    EXPECT_EQ(m.TB_NAVRH.FieldByName("Pocet_Zasahu").AsInteger(), 1);
    EXPECT_EQ(m.TB_NAVRH.FieldByName("VAZBA").AsInteger(), Id(m.TB_ETAZ));
    EXPECT_GT(Id(m.TB_NAVRH), 0);
    m.TB_NAVRH.Post();
  }
}

// A species posted into a storey whose thinning proposals cover fewer species gets its thinning row;
// a storey without main-felling proposals gets none. The rule can be held off for a scope.
TEST(Radky98, DrevinaPoUlozeniDoplniNavrhy) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);   // species SM with its thinning row
  ASSERT_TRUE(m.PravidloPripojeno(TPravidlo98::DrevinaPoUlozeni));
  m.PridejRadek(TRadek98::Drev, [](db::TTable& t) { t.FieldByName("DR_ZKR").SetAsString("BK"); });
  m.TB_DR.Post();
  dozizi::PostujKdyzEdituje(m.TB_NAVRH);
  ASSERT_EQ(m.TB_NAVRH.RecordCount(), 2);
  EXPECT_TRUE(m.nastavTezVychObj("BK"));
  EXPECT_EQ(m.TB_NAVRH.FieldByName("VAZBA").AsInteger(), Id(m.TB_ETAZ));
  EXPECT_GT(Id(m.TB_NAVRH), 0);
  EXPECT_EQ(m.TB_TEZOB.RecordCount(), 0);
  {
    const TBezPravidel bez(m, {TPravidlo98::DrevinaPoUlozeni, TPravidlo98::TezbaPoVlozeni});
    EXPECT_FALSE(m.PravidloPripojeno(TPravidlo98::DrevinaPoUlozeni));
    m.PridejRadek(TRadek98::Drev, [](db::TTable& t) { t.FieldByName("DR_ZKR").SetAsString("JD"); });
    m.TB_DR.Post();
  }
  EXPECT_EQ(m.TB_NAVRH.RecordCount(), 2);
  EXPECT_TRUE(m.PravidloPripojeno(TPravidlo98::DrevinaPoUlozeni));
  // A rule that was off stays off after the scope.
  EXPECT_FALSE(m.PravidloPripojeno(TPravidlo98::TezbaPoVlozeni));
}

// The main-felling defaults are off until attached; then a new row takes the storey, the species,
// urgency 2 whatever the age, and the percentage entry.
TEST(Radky98, TezbaPoVlozeniAzPoPripojeni) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);   // storey of age 0
  EXPECT_FALSE(m.PravidloPripojeno(TPravidlo98::TezbaPoVlozeni));
  m.PridejNavrhTO();
  EXPECT_EQ(m.TB_TEZOB.FieldByName("N_Zkratka_dreviny").AsString(), "");
  m.TB_TEZOB.Post();
  m.PripojPravidlo(TPravidlo98::TezbaPoVlozeni);
  m.PridejNavrhTO();
  EXPECT_EQ(m.TB_TEZOB.FieldByName("N_Zkratka_dreviny").AsString(), "SM");
  EXPECT_EQ(m.TB_TEZOB.FieldByName("N_Nalehavost").AsInteger(), 2);
  EXPECT_EQ(m.TB_TEZOB.FieldByName("ZpZadTV").AsInteger(), 1);
  EXPECT_EQ(m.TB_TEZOB.FieldByName("Pocet_Zasahu").AsInteger(), 1);
  EXPECT_EQ(m.TB_TEZOB.FieldByName("N_Druh_vykonu").AsInteger(), 10);
  EXPECT_EQ(m.TB_TEZOB.FieldByName("VAZBA").AsInteger(), Id(m.TB_ETAZ));
  m.TB_TEZOB.Post();
  m.OdpojPravidlo(TPravidlo98::TezbaPoVlozeni);
  m.PridejNavrhTO();
  EXPECT_EQ(m.TB_TEZOB.FieldByName("N_Zkratka_dreviny").AsString(), "");
}

// An afdurureztion row posted through its view: the area to hundredths; planting kinds 1 to 5 with a
// species the growth models do not know, and any other kind, keep the row as it was.
TEST(Radky98, ZalesneniPredUlozenim) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  m.PridejRadek(TRadek98::Navrh, [](db::TTable& t) {
    t.FieldByName("N_Druh_vykonu").SetAsInteger(3);
    t.FieldByName("N_Zkratka_dreviny").SetAsString("SM");
    t.FieldByName("N_Plocha").SetAsFloat(1);
  });
  m.Tb_navrh1.Post();
  m.nastavSetrange1();
  ASSERT_EQ(m.TB_ZAL.RecordCount(), 1);
  struct {
    int druh;
    const char* drevina;
    double plocha;
    const char* zprava;   // nullptr: no message
    double ulozeno;
    const char* ulozenaDrevina;
  } pripady[] = {
      {3, "BK", 0.125, nullptr, 0.12, "BK"},                                   // halves to even
      {3, "QQQ", 5, "Chybně zales.dřevina 1a1 1 \"QQQ\"", 0.12, "BK"},        // unknown species
      {4, "", 2.505, nullptr, 2.5, ""},                                        // no species yet
      {6, "SM", 7, nullptr, 2.5, ""},                                          // not a planting kind
      {0, "SM", 7, nullptr, 2.5, ""},
  };
  for (const auto& c : pripady) {
    SCOPED_TRACE(std::to_string(c.druh) + " " + c.drevina);
    const std::size_t zprav = ui.Messages().size();
    dozizi::PostujKdyzEdituje(m.TB_ZAL);
    m.TB_ZAL.First();
    m.TB_ZAL.Edit();
    m.TB_ZAL.FieldByName("N_Druh_vykonu").SetAsInteger(c.druh);
    m.TB_ZAL.FieldByName("N_Zkratka_dreviny").SetAsString(c.drevina);
    m.TB_ZAL.FieldByName("N_Plocha").SetAsFloat(c.plocha);
    m.TB_ZAL.Post();
    if (c.zprava) {
      ASSERT_EQ(ui.Messages().size(), zprav + 1);
      EXPECT_EQ(ui.Messages().back(), c.zprava);
    } else {
      EXPECT_EQ(ui.Messages().size(), zprav);
    }
    EXPECT_DOUBLE_EQ(m.TB_ZAL.FieldByName("N_Plocha").AsFloat(), c.ulozeno);
    EXPECT_EQ(m.TB_ZAL.FieldByName("N_Zkratka_dreviny").AsString(), c.ulozenaDrevina);
    EXPECT_NE(m.TB_ZAL.FieldByName("N_Druh_vykonu").AsInteger(), 6);
  }
}

TEST(Radky98, HledaniOddeleniANavrhu) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 12);
  m.PridejRadek(TRadek98::NavrhTV, [](db::TTable& t) { t.FieldByName("N_Zkratka_dreviny").SetAsString("BK"); });
  m.TB_NAVRH.Post();
  const int64_t idBk = Id(m.TB_NAVRH);
  Oddeleni(m, 3);
  EXPECT_TRUE(m.nastavOddeleni_dleCisla(" 12 "));
  EXPECT_EQ(m.TB_ODD.FieldByName("ODD").AsInteger(), 12);
  EXPECT_FALSE(m.nastavOddeleni_dleCisla("4"));
  ui.ExpectMessage("\"1x\" není číslo");
  EXPECT_FALSE(m.nastavOddeleni_dleCisla("1x"));
  // The storey of compartment 12 again: its thinning rows are found by species and by ID.
  ASSERT_TRUE(m.nastavOddeleni_dleCisla("12"));
  m.TB_ETAZ.First();
  m.nastavSetrange1();
  EXPECT_TRUE(m.nastavTezVychObj(" BK"));
  EXPECT_EQ(Id(m.TB_NAVRH), idBk);
  EXPECT_TRUE(m.nastavTezVychObjID(idBk));
  EXPECT_FALSE(m.nastavTezObnObj("BK"));
  EXPECT_FALSE(m.nastavTezVychObj("JD"));
}

// A thinning row is found by its species code, both codes trimmed of blanks and control characters
// at their ends, in ASCII and in Czech alike; nothing else is trimmed or folded.
TEST(Radky98, NavrhDrevinySeHledaPodleOrezanehoKodu) {
  struct TPripad {
    const char* Ulozeny;   // nullptr: the row has no code
    const char* Hledany;
    bool Najde;
  };
  const TPripad pripady[] = {
      {" BK\t", "BK", true},  {"BK", " BK ", true},   {"BŘ ", "\tBŘ", true},   {"BŘ", "BR", false},
      {"B K", "BK", false},    {"BK", "BKX", false},   {"bk", "BK", false},      {nullptr, "  ", true},
      {nullptr, "BK", false},  {"\x01" "DB", "DB", true},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(std::string(c.Ulozeny ? c.Ulozeny : "(žádný)") + " / " + c.Hledany);
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    Oddeleni(m, 12);   // its storey has a thinning row of SM
    m.PridejRadek(TRadek98::NavrhTV, [&](db::TTable& t) {
      if (c.Ulozeny) t.FieldByName("N_Zkratka_dreviny").SetAsString(c.Ulozeny);
      else t.FieldByName("N_Zkratka_dreviny").Clear();
    });
    m.TB_NAVRH.Post();
    const int64_t id = Id(m.TB_NAVRH);
    m.TB_ETAZ.First();
    m.nastavSetrange1();
    EXPECT_EQ(m.nastavTezVychObj(c.Hledany), c.Najde);
    if (c.Najde) EXPECT_EQ(Id(m.TB_NAVRH), id);
  }
}

// The proposal views after a re-range: ranged on the current storey, in browse state, on their first
// row, whatever happened to them since the last re-range on the same storey (moved, run past the end,
// rows put in or taken out through another dataset of the same file, the storey changed, reopened).
TEST(Radky98, PohledyNavrhuPoPrerozsahuStojiNaPrvnimRadkuEtaze) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);   // storey 1 with a thinning row SM
  const int64_t etaz1 = Id(m.TB_ETAZ);
  for (const char* dr : {"BK", "JD"}) {
    m.PridejRadek(TRadek98::NavrhTV, [&](db::TTable& t) { t.FieldByName("N_Zkratka_dreviny").SetAsString(dr); });
    m.TB_NAVRH.Post();
  }
  // A cleaning row: a view of one row.
  m.PridejRadek(TRadek98::Navrh, [](db::TTable& t) {
    t.FieldByName("N_Druh_vykonu").SetAsInteger(12);
    t.FieldByName("N_Zkratka_dreviny").SetAsString("000");
  });
  m.Tb_navrh1.Post();
  const auto prvni = [](db::TTable& v) {
    return v.State() == db::TDataSetState::Browse && v.HasRange() && !v.IsEmpty() && v.RecNo() == 0 && v.Bof() &&
           !v.Eof();
  };
  const auto drevina = [](db::TTable& v) { return v.FieldByName("N_Zkratka_dreviny").AsString(); };

  m.nastavSetrange1();
  ASSERT_EQ(m.TB_NAVRH.RecordCount(), 3);
  EXPECT_TRUE(prvni(m.TB_NAVRH));
  EXPECT_EQ(drevina(m.TB_NAVRH), "SM");
  ASSERT_EQ(m.TB_Pror.RecordCount(), 1);

  // Moved, and run past the end of a view of one row.
  m.TB_NAVRH.Last();
  m.TB_Pror.Next();
  ASSERT_TRUE(m.TB_Pror.Eof());
  m.nastavSetrange1();
  EXPECT_TRUE(prvni(m.TB_NAVRH));
  EXPECT_EQ(drevina(m.TB_NAVRH), "SM");
  EXPECT_TRUE(prvni(m.TB_Pror));

  // A row put before the first one through another dataset of the file (a lower ID), and one taken
  // out of the thinning view by a changed kind.
  m.nastavSetrange1();
  dozizi::PostujKdyzEdituje(m.Tb_navrh1);
  m.Tb_navrh1.Insert();
  m.Tb_navrh1.FieldByName("N_Druh_vykonu").SetAsInteger(11);
  m.Tb_navrh1.FieldByName("ID").SetAsInteger(0);
  m.Tb_navrh1.FieldByName("N_Zkratka_dreviny").SetAsString("DB");
  m.Tb_navrh1.Post();
  for (m.Tb_navrh1.First(); drevina(m.Tb_navrh1) != "BK"; m.Tb_navrh1.Next()) ASSERT_FALSE(m.Tb_navrh1.Eof());
  m.Tb_navrh1.Edit();
  m.Tb_navrh1.FieldByName("N_Druh_vykonu").SetAsInteger(10);
  m.Tb_navrh1.Post();
  m.nastavSetrange1();
  ASSERT_EQ(m.TB_NAVRH.RecordCount(), 3);   // DB, SM, JD
  EXPECT_TRUE(prvni(m.TB_NAVRH));
  EXPECT_EQ(drevina(m.TB_NAVRH), "DB");
  ASSERT_EQ(m.TB_TEZOB.RecordCount(), 1);
  EXPECT_EQ(drevina(m.TB_TEZOB), "BK");

  // A second storey: the views show its rows alone, and those of the first once it is current again.
  m.PridejRadek(TRadek98::Etaz, [](db::TTable& t) { t.FieldByName("ETAZ").SetAsString("2"); });
  m.TB_ETAZ.Post();
  ASSERT_NE(Id(m.TB_ETAZ), etaz1);
  EXPECT_TRUE(m.TB_NAVRH.IsEmpty());
  EXPECT_TRUE(m.TB_Pror.IsEmpty());
  m.PridejRadek(TRadek98::NavrhTV, [](db::TTable& t) { t.FieldByName("N_Zkratka_dreviny").SetAsString("LP"); });
  m.TB_NAVRH.Post();
  m.nastavSetrange1();
  ASSERT_EQ(m.TB_NAVRH.RecordCount(), 1);
  EXPECT_EQ(drevina(m.TB_NAVRH), "LP");
  m.TB_ETAZ.First();
  ASSERT_EQ(Id(m.TB_ETAZ), etaz1);
  EXPECT_EQ(m.TB_NAVRH.RecordCount(), 3);
  EXPECT_TRUE(prvni(m.TB_NAVRH));
  EXPECT_EQ(drevina(m.TB_NAVRH), "DB");
  EXPECT_EQ(m.TB_Pror.RecordCount(), 1);

  // Reopened: ranged again on the current storey.
  m.TB_NAVRH.Close();
  m.TB_NAVRH.Open();
  EXPECT_EQ(m.TB_NAVRH.RecordCount(), 3);
  EXPECT_TRUE(prvni(m.TB_NAVRH));
  m.TB_NAVRH.CancelRange();
  m.nastavSetrange1();
  EXPECT_EQ(m.TB_NAVRH.RecordCount(), 3);
  EXPECT_TRUE(prvni(m.TB_NAVRH));
}

// A new row ends the row being edited first: written values are posted, and a table's rules before
// posting run on a row that was put in edit state without a change.
TEST(Radky98, NovyRadekUkonciEditovanyRadek) {
  TProstredi p;
  p.Sada();
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  // A stand group stored without its mark (as another program may leave it), put in edit state
  // unchanged: the mark rule runs when the next group is added.
  m.PridejRadek(TRadek98::PS, [](db::TTable& t) { t.FieldByName("PSK").SetAsString("2"); });
  {
    const db::TDataSetEvent pravidlo = m.TB_SK.BeforePost;
    m.TB_SK.BeforePost = nullptr;
    m.TB_SK.Edit();
    m.TB_SK.FieldByName("PSK").SetAsString("");
    m.TB_SK.Post();
    m.TB_SK.BeforePost = pravidlo;
  }
  const int64_t bezZnacky = Id(m.TB_SK);
  m.TB_SK.Edit();
  ASSERT_FALSE(m.TB_SK.Modified());
  m.PridejRadek(TRadek98::PS, [](db::TTable& t) { t.FieldByName("PSK").SetAsString("3"); });
  m.TB_SK.Post();
  EXPECT_TRUE(m.NastavRadek(m.TB_SK, {db::TValue{Id(m.TB_Porost)}, db::TValue{std::string("vv")}, db::TValue{bezZnacky}}));
  EXPECT_EQ(Id(m.TB_SK), bezZnacky);

  // A subcompartment row with a written value that was not posted yet keeps it.
  m.TB_DL.Edit();
  m.TB_DL.FieldByName("DIL").SetAsString("b");
  m.PridejRadek(TRadek98::Dil, [](db::TTable& t) { t.FieldByName("DIL").SetAsString("c"); });
  m.TB_DL.Post();
  std::vector<std::string> dilce;
  for (m.TB_DL.First(); !m.TB_DL.Eof(); m.TB_DL.Next()) dilce.push_back(m.TB_DL.FieldByName("DIL").AsString());
  EXPECT_EQ(dilce, (std::vector<std::string>{"b", "c"}));
}

// Every table the store writes is read back the same by an independent Paradox reader.
TEST(Radky98, TabulkyCteIPxlib) {
  TProstredi p;
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    Oddeleni(m, 1);
    Oddeleni(m, 2);
    m.Commit();
  }
  for (const TTabulka98& t : TabulkySady98()) SrovnejSPxlib(p.Session, (t.VZud ? p.Zud : p.Data) / t.Soubor);
}

class SmazaniDB98 : public TTridyModeluTest {};

// Store links as the reader leaves them: the key the element had, its row's ID and its parent's.
template <class E>
E* Nacteny(E* e, const char* klic, int32_t rid, int32_t vazba) {
  e->SetPuvodni_oznaceni(klic);
  e->SetRId(rid);
  e->SetVazba(vazba);
  return e;
}

// The model of the rows Oddeleni(m, 1) writes: every element with ID 1 under its parent's ID 1 (the
// compartment under the empty header, VAZBA 0).
struct TStromSady {
  model::TLHC lhc;
  model::TOddeleni* o;
  model::TDilec* d;
  model::TPorost* p;
  model::TPorostniSkupina* s;
  model::TBezlesi* bzl;
  model::TEtaz* e;
  model::TDrevina* sm;
  model::TPoskozeni* posk;
  TStromSady() {
    o = lhc.OddeleniVzdy();
    o->SetODD(1);
    Nacteny(o, "1", 1, 0);
    d = Nacteny(lhc.DilecVzdy(), "a", 1, 1);
    p = Nacteny(lhc.PorostVzdy(), "1", 1, 1);
    s = Nacteny(lhc.PorostniSkupinaVzdy(), "1", 1, 1);
    bzl = Nacteny(lhc.BezlesiVzdy(), "1", 1, 1);
    e = Nacteny(lhc.EtazVzdy(), "1", 1, 1);
    sm = Nacteny(lhc.DrevinaVzdy(), "SM", 1, 1);
    PisCele(*sm, "Id_TV", 1);
    posk = Nacteny(lhc.PoskozeniVzdy(), "3", -1, 1);
  }
  // A new element of the set, current in it, with the links given.
  template <class E>
  E* Novy(model::TLesniMnozina* mn, const char* klic, int32_t rid, int32_t vazba) {
    mn->SetNovyPrvek(klic);
    return Nacteny(static_cast<E*>(mn->GetAktualniPrvek()), klic, rid, vazba);
  }
};

int Pocet(model::TLesniPrvek& e, model::TSlotMN slot) {
  model::TLesniMnozina* mn = e.MnozinaKdyzJe(slot);
  return mn ? mn->GetCount() : 0;
}

// The rows of the elements deleted in the model go, found by their IDs: of two species rows "SM" (the
// second of standing dead wood only, "SMs" in the model) the deleted one goes, not the first of that
// code. The deleted sets are emptied.
TEST_F(SmazaniDB98, SmazPresunDoSmazOddeleniMazeRadkySmazanychPrvku) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  {
    const TBezPravidel bez(m, {TPravidlo98::DrevinaPoUlozeni});
    m.PridejRadek(TRadek98::Drev, [](db::TTable& t) {
      t.FieldByName("DR_ZKR").SetAsString("SM");
      t.FieldByName("PROC_SOUS").SetAsInteger(100);
    });
    m.TB_DR.Post();
    m.PridejRadek(TRadek98::NavrhTV, [](db::TTable& t) { t.FieldByName("N_Zkratka_dreviny").SetAsString("SM"); });
    m.TB_NAVRH.Post();
  }
  m.TB_ODD.First();
  m.PridejRadek(TRadek98::Dil, [](db::TTable& t) { t.FieldByName("DIL").SetAsString("b"); });
  m.TB_DL.Post();

  TStromSady s;
  auto* sms = s.Novy<model::TDrevina>(s.e->GetDrevinaMN(), "SMs", 2, 1);
  sms->SetPuvodni_oznaceni("SM");
  PisCele(*sms, "Id_TV", 2);
  auto* jd = s.Novy<model::TDrevina>(s.e->GetDrevinaMN(), "JD", -1, 1);   // never had a row
  s.e->PresunDoSmazDrevina(sms);
  s.e->PresunDoSmazDrevina(jd);
  s.sm->PresunDoSmazPoskozeni(s.posk);
  s.p->PresunDoSmazBezlesi(s.bzl);
  auto* b = s.Novy<model::TDilec>(s.o->GetDilecMN(), "b", 2, 1);
  s.o->PresunDoSmazDilec(b);

  EXPECT_TRUE(m.SmazPresunDoSmazOddeleni(*s.o));
  for (auto [prvek, slot] : {std::pair<model::TLesniPrvek*, model::TSlotMN>{s.o, model::TSlotMN::SmazDilec},
                             {s.e, model::TSlotMN::SmazDrevina}, {s.sm, model::TSlotMN::SmazPoskozeni},
                             {s.p, model::TSlotMN::SmazBezlesi}})
    EXPECT_EQ(Pocet(*prvek, slot), 0);
  m.ZavriSoubory1();
  const fs::path d = m.AdresarTabulek();
  EXPECT_EQ(Radky(p.Session, d / "DILEC.DB").size(), 1u);
  const auto dreviny = Radky(p.Session, d / "DREVINA.DB");
  ASSERT_EQ(dreviny.size(), 1u);
  EXPECT_EQ(dreviny[0][1], "1");   // the live species row, ID 1
  const auto navrhy = Radky(p.Session, d / "NAVRH.DB");
  ASSERT_EQ(navrhy.size(), 1u);
  EXPECT_EQ(navrhy[0][2], "1");
  EXPECT_TRUE(Radky(p.Session, d / "POSKOZ.DB").empty());
  EXPECT_TRUE(Radky(p.Session, d / "BEZLESI.DB").empty());
  m.OtevriSoubory1();
  // Nothing deleted: true at once, even for a compartment the store does not hold.
  TStromSady cizi;
  cizi.o->SetRId(55);
  EXPECT_TRUE(m.SmazPresunDoSmazOddeleni(*cizi.o));
  // Something deleted in a compartment that is not found: false.
  cizi.e->PresunDoSmazDrevina(cizi.sm);
  EXPECT_FALSE(m.SmazPresunDoSmazOddeleni(*cizi.o));
}

// A deleted element that is not in the store: a subcompartment always fails; the other levels fail
// only when the element had a row (RId not -1); damages and afdurureztions never fail.
TEST_F(SmazaniDB98, SmazPresunDoSmazOddeleniNenalezenePrvky) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  using Pridej = void (*)(TStromSady&, int32_t rid);
  struct {
    const char* uroven;
    Pridej pridej;
    bool sRadkem, bezRadku;
  } pripady[] = {
      {"dilec", [](TStromSady& s, int32_t r) { s.o->PresunDoSmazDilec(s.Novy<model::TDilec>(s.o->GetDilecMN(), "x", r, 1)); },
       false, false},
      {"porost", [](TStromSady& s, int32_t r) { s.d->PresunDoSmazPorost(s.Novy<model::TPorost>(s.d->GetPorostMN(), "9", r, 1)); },
       false, true},
      {"skupina",
       [](TStromSady& s, int32_t r) {
         s.p->PresunDoSmazPorostniSkupinu(s.Novy<model::TPorostniSkupina>(s.p->GetPorostniSkupinaMN(), "9", r, 1));
       },
       false, true},
      {"bezlesi", [](TStromSady& s, int32_t r) { s.p->PresunDoSmazBezlesi(s.Novy<model::TBezlesi>(s.p->GetBezlesiMN(), "9", r, 1)); },
       false, true},
      {"jiny pozemek",
       [](TStromSady& s, int32_t r) {
         s.p->PresunDoSmazJinyPozemek(s.Novy<model::TJinyPozemek>(s.p->GetJinyPozemekMN(), "9", r, 1));
       },
       false, true},
      {"ostatni", [](TStromSady& s, int32_t r) { s.p->PresunDoSmazOstatni(s.Novy<model::TOstatni>(s.p->GetOstatniMN(), "9", r, 1)); },
       false, true},
      {"kategorie",
       [](TStromSady& s, int32_t r) {
         s.p->PresunDoSmazKategorie1(s.Novy<model::TKategorie1>(s.p->GetKategorie1Mn(), "10a", r, 1));
       },
       false, true},
      {"zvlastni status", [](TStromSady& s, int32_t r) { s.p->PresunDoSmazZvlSt(s.Novy<model::TZvlSt>(s.p->GetZvlStMn(), "05", r, 1)); },
       false, true},
      {"etaz", [](TStromSady& s, int32_t r) { s.s->PresunDoSmazEtaz(s.Novy<model::TEtaz>(s.s->GetEtazMN(), "9", r, 1)); }, false,
       true},
      {"drevina",
       [](TStromSady& s, int32_t r) { s.e->PresunDoSmazDrevina(s.Novy<model::TDrevina>(s.e->GetDrevinaMN(), "JD", r, 1)); },
       false, true},
      {"poskozeni",
       [](TStromSady& s, int32_t r) {
         s.sm->PresunDoSmazPoskozeni(s.Novy<model::TPoskozeni>(s.sm->GetPoskozeniMN(), "7", r, 1));
       },
       true, true},
      {"zalesneni",
       [](TStromSady& s, int32_t r) {
         s.e->PresunDoSmazZalesneni(s.Novy<model::TZalesneni>(s.e->GetZalesneniMN(), "3", r, 1));
       },
       true, true},
  };
  for (const auto& c : pripady) {
    for (const int32_t rid : {9, -1}) {
      SCOPED_TRACE(std::string(c.uroven) + " RId " + std::to_string(rid));
      TStromSady s;
      c.pridej(s, rid);
      EXPECT_EQ(m.SmazPresunDoSmazOddeleni(*s.o), rid == -1 ? c.bezRadku : c.sRadkem);
    }
  }
  // Nothing was deleted meanwhile.
  m.ZavriSoubory1();
  for (const char* t : {"ODDELENI.DB", "DILEC.DB", "POROST.DB", "PS.DB", "BEZLESI.DB", "ETAZ.DB", "DREVINA.DB", "POSKOZ.DB", "NAVRH.DB"})
    EXPECT_EQ(Radky(p.Session, m.AdresarTabulek() / t).size(), 1u) << t;
  m.OtevriSoubory1();
}

// Deleting a special status rewrites the stand row (its first status), so the stand becomes edited; a
// live element that is not found is reported and passed over.
TEST_F(SmazaniDB98, SmazaniZvlStOznaciPorostANenalezenyDilecSeHlasi) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  m.TB_Porost.First();
  m.PridejRadek(TRadek98::ZvlSt, [](db::TTable& t) { t.FieldByName("ZVL_STATUT").SetAsString("05"); });
  m.Tb_ZvlSt.Post();
  const int32_t idZvl = static_cast<int32_t>(Id(m.Tb_ZvlSt));
  TStromSady s;
  auto* zvl = s.Novy<model::TZvlSt>(s.p->GetZvlStMn(), "05", idZvl, 1);
  s.p->PresunDoSmazZvlSt(zvl);
  EXPECT_TRUE(m.SmazPresunDoSmazOddeleni(*s.o));
  EXPECT_TRUE(s.p->GetBylEditovan());
  EXPECT_TRUE(m.Tb_ZvlSt.IsEmpty());

  TStromSady jiny;
  jiny.d->SetRId(42);   // its row is not found
  jiny.e->PresunDoSmazDrevina(jiny.sm);
  ui.ExpectMessage("Nemužu nastavit dilec ");
  EXPECT_TRUE(m.SmazPresunDoSmazOddeleni(*jiny.o));
  EXPECT_EQ(Pocet(*jiny.e, model::TSlotMN::SmazDrevina), 1);   // kept for a later try
  EXPECT_EQ(m.TB_DR.RecordCount(), 1);
}

// Positioning on an element's row compares the whole key: a stored key is not found by a longer one
// that starts like it, nor a compartment by a designation that is not a number.
TEST_F(SmazaniDB98, NastaveniNaRadekPrvku) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  Oddeleni(m, 1);
  TStromSady s;
  EXPECT_TRUE(m.nastavOddeleniObj(*s.o));
  EXPECT_TRUE(m.nastavDilecObj(*s.d));
  EXPECT_TRUE(m.nastavPorostObj(*s.p));
  EXPECT_TRUE(m.nastavSkupinuObj(*s.s));
  EXPECT_TRUE(m.nastavBezlesiObj(*s.bzl));
  EXPECT_TRUE(m.nastavEtazObj(*s.e));
  EXPECT_TRUE(m.nastavDrevinuObj(*s.sm));
  EXPECT_TRUE(m.nastavPoskozeniObj(*s.posk));
  s.d->SetPuvodni_oznaceni("ab");
  EXPECT_FALSE(m.nastavDilecObj(*s.d));
  s.o->SetPuvodni_oznaceni("1x");
  EXPECT_FALSE(m.nastavOddeleniObj(*s.o));
  s.o->SetPuvodni_oznaceni("1");
  s.o->SetVazba(3);
  EXPECT_FALSE(m.nastavOddeleniObj(*s.o));
  // A compartment found by its links is deleted with everything below it.
  s.o->SetVazba(0);
  EXPECT_TRUE(m.SmazOddeleniDleObjektu(*s.o));
  EXPECT_TRUE(m.TB_ODD.IsEmpty());
  EXPECT_FALSE(m.SmazOddeleniDleObjektu(*s.o));
}

}  // namespace
}  // namespace dozizi::stores::vuz
