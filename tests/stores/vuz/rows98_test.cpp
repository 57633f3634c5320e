// Row operations of the VUZ 98 data module.
#include <gtest/gtest.h>

#include "platform/db/databaseerror.h"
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

}  // namespace
}  // namespace dozizi::stores::vuz

namespace dozizi::stores::vuz {
namespace {

using namespace test;

db::TValue I(int64_t v) { return db::TValue{v}; }
db::TValue S(const char* v) { return db::TValue{std::string(v)}; }
TSmazanyRadek R(TRadek98 druh, std::vector<db::TValue> klic, int32_t rid) {
  TSmazanyRadek r;
  r.Druh = druh;
  r.Klic = std::move(klic);
  r.RId = rid;
  return r;
}

TEST(Radky98, SmazPresunDoSmazOddeleni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  // Compartment 1 (ID 1) with subcompartment a (ID 1): stand 1 (ID 1), group (ID 1), storey (ID 1),
  // species SM (ID 1) with damage kind 3 and thinning row (ID 1); then subcompartment b (ID 2).
  Oddeleni(m, 1);
  m.PridejRadek(TRadek98::Drev, [](db::TTable& t) { t.FieldByName("DR_ZKR").SetAsString("BK"); });
  m.TB_DR.Post();
  m.PridejRadek(TRadek98::NavrhTV, [](db::TTable& t) { t.FieldByName("N_Zkratka_dreviny").SetAsString("BK"); });
  m.TB_NAVRH.Post();
  m.TB_ODD.First();
  m.PridejRadek(TRadek98::Dil, [](db::TTable& t) { t.FieldByName("DIL").SetAsString("b"); });
  m.TB_DL.Post();

  TUzelSmazani odd{TRadek98::Odd, {I(0), I(1), I(1)}, "1", {}, {}};
  // Deleted: subcompartment b; below subcompartment a → stand 1 → group → storey: species BK (ID 2,
  // thinning row ID 2) and a new species that never had a row.
  odd.Smazane.push_back(R(TRadek98::Dil, {I(1), S("b"), I(2)}, 2));
  TUzelSmazani etaz{TRadek98::Etaz, {I(1), S("1"), I(1)}, "etaz 1", {}, {}};
  etaz.Smazane.push_back({TRadek98::Drev, {I(1), I(2)}, 2, "BK", 2, 0});
  etaz.Smazane.push_back({TRadek98::Drev, {I(1), I(99)}, -1, "JD", 0, 0});
  TUzelSmazani ps{TRadek98::PS, {I(1), S("1"), I(1)}, "psk 1", {}, {etaz}};
  TUzelSmazani por{TRadek98::Por, {I(1), S("1"), I(1)}, "por 1", {}, {ps}};
  odd.Zive.push_back({TRadek98::Dil, {I(1), S("a"), I(1)}, "dil a", {}, {por}});
  EXPECT_TRUE(m.SmazPresunDoSmazOddeleni(odd));
  m.ZavriSoubory1();
  const fs::path d = m.AdresarTabulek();
  EXPECT_EQ(Radky(p.Session, d / "DILEC.DB").size(), 1u);
  const auto dreviny = Radky(p.Session, d / "DREVINA.DB");
  ASSERT_EQ(dreviny.size(), 1u);
  EXPECT_EQ(dreviny[0][2], "SM");
  EXPECT_EQ(Radky(p.Session, d / "NAVRH.DB").size(), 1u);
  EXPECT_EQ(Radky(p.Session, d / "POSKOZ.DB").size(), 1u);
  m.OtevriSoubory1();

  // A deleted subcompartment that cannot be found makes it false, whatever its RId; nothing deleted
  // at all is true at once.
  TUzelSmazani jine{TRadek98::Odd, {I(0), I(1), I(1)}, "1", {R(TRadek98::Dil, {I(1), S("x"), I(7)}, -1)}, {}};
  EXPECT_FALSE(m.SmazPresunDoSmazOddeleni(jine));
  EXPECT_TRUE(m.SmazPresunDoSmazOddeleni(TUzelSmazani{TRadek98::Odd, {I(0), I(5), I(5)}, "5", {}, {}}));
  // A deleted stand group that had a row but is gone makes it false.
  TUzelSmazani skupina{TRadek98::Odd, {I(0), I(1), I(1)}, "1", {}, {}};
  skupina.Zive.push_back({TRadek98::Dil, {I(1), S("a"), I(1)}, "dil a", {}, {}});
  skupina.Zive[0].Zive.push_back({TRadek98::Por, {I(1), S("1"), I(1)}, "por 1", {R(TRadek98::PS, {I(1), S("9"), I(9)}, 9)}, {}});
  EXPECT_FALSE(m.SmazPresunDoSmazOddeleni(skupina));
  skupina.Zive[0].Zive[0].Smazane[0].RId = -1;
  EXPECT_TRUE(m.SmazPresunDoSmazOddeleni(skupina));
}

}  // namespace
}  // namespace dozizi::stores::vuz
