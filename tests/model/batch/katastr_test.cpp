// katastr_test.cpp — cadastral codes converted by the conversion tables, the forest office from the
// linked municipality, and texts filled from a table keyed by the designation. The tables are written
// with our own Paradox writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/stringlistelement.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/opravy.h"
#include "model/codes/kody_testutil.h"
#include "model/levels/vymenatext.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::model::test {
namespace {

using dozizi::test::TScriptedUi;
using TRadekKu = std::vector<db::TValue>;

// The tables lie in a test folder and are opened through one session. The fixture keeps them until
// TearDown, since the batch functions receive references and pointers to open tables.
class Katastr : public TUrovneTest {
 protected:
  static db::TValue I(std::int64_t v) { return db::TValue{v}; }
  static db::TValue S(std::string v) { return db::TValue{std::move(v)}; }
  // A table of the fields given (the first klic of them the primary key), with its rows, left open.
  db::TTable& Tabulka(const std::string& soubor, const std::vector<db::TFieldDef>& pole, int klic,
                      const std::vector<TRadekKu>& radky) {
    auto t = std::make_unique<db::TTable>(FSession);
    t->SetTableName((FSlozka / soubor).string());
    // Fields and key must be set before CreateTable, which lays the table out from them; rows are
    // appended only after Open.
    t->FieldDefs = pole;
    t->PrimaryKeyFields = klic;
    t->CreateTable();
    t->Open();
    for (const TRadekKu& r : radky) {
      t->Append();
      // Values go in by position, so a row must list them in the order of pole; a shorter row
      // leaves the remaining fields unset.
      for (std::size_t i = 0; i < r.size(); ++i) t->Fields(static_cast<int>(i)).SetValue(r[i]);
      t->Post();
    }
    t->First();
    // The vector owns the table through a pointer, so the returned reference stays valid when
    // later tables make the vector grow.
    FTabulky.push_back(std::move(t));
    return *FTabulky.back();
  }
  static db::TFieldDef Long(const char* n) { return {n, db::TFieldType::Long, 0}; }
  static db::TFieldDef Alpha(const char* n, int w = 20) { return {n, db::TFieldType::Alpha, w}; }

  // The three linked tables of the forest office look-up, as the data module links them.
  struct TOrp {
    db::TTable* Win = nullptr;
    db::TTable* KU = nullptr;
    db::TTable* Obce = nullptr;
  };
  TOrp Tabulky96(const std::vector<TRadekKu>& win, const std::vector<TRadekKu>& ku, const std::vector<TRadekKu>& obce) {
    TOrp t;
    t.Win = &Tabulka("9_6_WIN.db", {Long("KATUZ"), Long("IDENTCIS")}, 1, win);
    t.KU = &Tabulka("KU.db", {Long("identcis"), Long("KODOB")}, 1, ku);
    t.Obce = &Tabulka("Obce.db", {Long("KODOB"), Long("CISORP")}, 1, obce);
    // The links chain the cursors: the current row of Win limits KU to its IDENTCIS, and the
    // current row of KU limits Obce to its KODOB. Finding a code in the first table is thus enough
    // to reach the office in the third.
    t.KU->SetMasterSource(t.Win, "IDENTCIS");
    t.Obce->SetMasterSource(t.KU, "KODOB");
    return t;
  }

  static TPorostniSkupina* Skupina(TStrom& t, std::int32_t ku) {
    TPorostniSkupina* s = PridejSkupinu(*t.por, std::to_string(t.por->GetPorostniSkupinaMN()->GetCount() + 1));
    NastavI(*s, "KU_KOD", ku);
    return s;
  }

  void TearDown() override {
    // Links are cut before any table is destroyed, because KU and Obce refer to their masters;
    // clearing the vector first could leave them pointing at freed tables.
    for (auto it = FTabulky.rbegin(); it != FTabulky.rend(); ++it) (*it)->SetMasterSource(nullptr, "");
    FTabulky.clear();
    TUrovneTest::TearDown();
  }

  // Declared first and so destroyed last: the session and the tables are gone before the folder
  // that holds their files.
  dozizi::test::TTestFolder FSlozka;
  db::TSession FSession;
  std::vector<std::unique_ptr<db::TTable>> FTabulky;
};

TEST_F(Katastr, OldCodesConvertedUnknownOnesKept) {
  db::TTable& tb = Tabulka("2001ku3q852.DB", {Long("N_KATUZ"), Long("KATUZ")}, 1,
                           {{I(600001), I(700001)}, {I(650000), I(750000)}});
  TStrom t;
  TPorostniSkupina* znamy = Skupina(t, 650000);
  TPorostniSkupina* neznamy = Skupina(t, 600002);   // lies between two rows
  TPorostniSkupina* nula = Skupina(t, 0);
  auto* bzl = new TBezlesi();
  t.por->GetBezlesiMN()->AddElement(bzl);
  NastavI(*bzl, "KU_KOD", 600001);
  bool vPoradku = true;
  batch::zmen9KUdle3q2002(*t.odd, tb, vPoradku);
  EXPECT_EQ(HodI(*znamy, "KU_KOD"), 750000);
  EXPECT_EQ(HodI(*bzl, "KU_KOD"), 700001);
  // A search for the nearest key would still land on a neighbouring row for 600002, so a hit has
  // to be compared with the code before it is used.
  EXPECT_EQ(HodI(*neznamy, "KU_KOD"), 600002);
  EXPECT_EQ(HodI(*nula, "KU_KOD"), 0);
  EXPECT_FALSE(vPoradku);

  TStrom vse;
  Skupina(vse, 600001);
  // The flag comes in false from the first run, so the function itself must set it to true when
  // the codes are found.
  batch::zmen9KUdle3q2002(*vse.odd, tb, vPoradku);
  EXPECT_TRUE(vPoradku);
}

TEST_F(Katastr, SixDigitCodeSetsOnlyTheOfficeNineDigitsAlsoTheCode) {
  // Traced through the links, 600100001 gives area 600100, municipality 500002 and office 2345;
  // 123456 maps to itself and leads through 500001 to 1234.
  TOrp tb = Tabulky96({{I(123456), I(123456)}, {I(600100001), I(600100)}},
                      {{I(123456), I(500001)}, {I(600100), I(500002)}}, {{I(500001), I(1234)}, {I(500002), I(2345)}});
  TStrom t;
  TPorostniSkupina* sest = Skupina(t, 123456);
  TPorostniSkupina* devet = Skupina(t, 600100001);
  bool vPoradku = false;
  batch::OpravKU9Na6aDoplnORP(*t.odd, *tb.Win, tb.KU, tb.Obce, vPoradku);
  EXPECT_TRUE(vPoradku);
  EXPECT_EQ(HodI(*sest, "KU_KOD"), 123456);
  // The field holds the office with 200000 added, so 1234 is stored as 201234, and GetLES_URAD
  // gives back the bare number.
  EXPECT_EQ(HodI(*sest, "LLES_URAD"), 201234);
  EXPECT_EQ(GetLES_URAD(*sest), 1234);
  EXPECT_EQ(HodI(*devet, "KU_KOD"), 600100);
  EXPECT_EQ(GetLES_URAD(*devet), 2345);
}

TEST_F(Katastr, OneUnknownOfTenClearsTheFlagAndTheOthersConvert) {
  std::vector<TRadekKu> win, ku, obce;
  for (int i = 0; i < 9; ++i) {
    // Row i links four numbers: for i = 3, code 600000004 leads to area 600003, municipality
    // 500003 and office 1003.
    win.push_back({I(600000001 + i), I(600000 + i)});
    ku.push_back({I(600000 + i), I(500000 + i)});
    obce.push_back({I(500000 + i), I(1000 + i)});
  }
  TOrp tb = Tabulky96(win, ku, obce);
  TStrom t;
  std::vector<TPorostniSkupina*> skupiny;
  for (int i = 0; i < 9; ++i) skupiny.push_back(Skupina(t, 600000001 + i));
  TPorostniSkupina* neznamy = Skupina(t, 600000100);
  // The preset office shows that a failed look-up leaves the field as it was and does not zero it.
  NastavI(*neznamy, "LLES_URAD", 7);
  bool vPoradku = true;
  batch::OpravKU9Na6aDoplnORP(*t.odd, *tb.Win, tb.KU, tb.Obce, vPoradku);
  EXPECT_FALSE(vPoradku);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(HodI(*skupiny[i], "KU_KOD"), 600000 + i);
    EXPECT_EQ(GetLES_URAD(*skupiny[i]), 1000 + i);
  }
  EXPECT_EQ(HodI(*neznamy, "KU_KOD"), 600000100);
  EXPECT_EQ(HodI(*neznamy, "LLES_URAD"), 7);
}

TEST_F(Katastr, OfficeOnlyFromAMunicipalityLinkedToTheArea) {
  // 777777 is in the conversion table but KU.db has no row for it: the municipality table's rows
  // belong to other areas and must not be used.
  TOrp tb = Tabulky96({{I(123456), I(123456)}, {I(777777), I(777777)}}, {{I(123456), I(500001)}},
                      {{I(500001), I(1234)}});
  TStrom t;
  TPorostniSkupina* znamy = Skupina(t, 123456);
  TPorostniSkupina* bezObce = Skupina(t, 777777);
  // This value would be overwritten if the look-up took whichever municipality row comes first
  // once the link from KU has turned up empty.
  NastavI(*bezObce, "LLES_URAD", 205555);
  bool vPoradku = true;
  batch::OpravKU9Na6aDoplnORP(*t.odd, *tb.Win, tb.KU, tb.Obce, vPoradku);
  EXPECT_EQ(GetLES_URAD(*znamy), 1234);
  EXPECT_EQ(HodI(*bezObce, "LLES_URAD"), 205555);
  EXPECT_FALSE(vPoradku);

  // Without the municipality table nothing can be linked: the office stays.
  TStrom u;
  TPorostniSkupina* s = Skupina(u, 123456);
  batch::OpravKU9Na6aDoplnORP(*u.odd, *tb.Win, tb.KU, nullptr, vPoradku);
  EXPECT_EQ(HodI(*s, "LLES_URAD"), 0);
  EXPECT_FALSE(vPoradku);
}

TEST_F(Katastr, StandTextsFoundByNearestKeyThenComparedExactly) {
  db::TTable& tb = Tabulka("Jurv.db", {Long("ODD"), Alpha("DIL"), Alpha("POR"), Alpha("POR_TEXT_string", 60)}, 3,
                           {{I(12), S("A"), S(" 1"), S("popis jedna")}});
  TStrom t;
  t.odd->SetODD(12);
  t.por->OwnerDilec()->SetDIL("A");
  // The part "a" differs from the table's "A" only in case, so the nearest search can land on that
  // row and the exact comparison has to reject it.
  TDilec* male = PridejDilec(*t.odd, "a");
  TPorost* jiny = PridejPorost(*male, "1");
  jiny->GetPOR_TEXT()->Lines = {"puvodni"};
  TScriptedUi ui;
  ui.ExpectMessage("nenašel jsem skupinu ");
  batch::DoplnTextyPOR(*t.odd, tb);
  EXPECT_EQ(t.por->GetPOR_TEXT_Vse(), "popis jedna");
  EXPECT_EQ(jiny->GetPOR_TEXT_Vse(), "puvodni");
  ASSERT_EQ(ui.Messages().size(), 1u);
  // The message must quote the key as 12, a capital A and the stand number padded to two
  // characters with a leading blank.
  EXPECT_NE(ui.Messages()[0].find("\"12\"A\" 1\""), std::string::npos) << ui.Messages()[0];
}

TEST_F(Katastr, GroupTextsFilledFromTheKeyedTable) {
  db::TTable& tb = Tabulka("JurvPsk.db",
                           {Long("ODD"), Alpha("DIL"), Alpha("POR"), Alpha("PSK"), Alpha("PSK_TEXT", 60)}, 4,
                           {{I(1), S("a"), S("1"), S(" 2 "), S("druha")}, {I(1), S("a"), S("1"), S(" 3 "), S("treti")}});
  TStrom t;
  TPorostniSkupina* dva = PridejSkupinu(*t.por, "2");
  TPorostniSkupina* tri = PridejSkupinu(*t.por, "3");
  // The groups are made as "2" and "3", but the PSK column holds them with a blank on each side,
  // so the fill has to match the padded form.
  batch::DoplnTextyPORiPSK(*t.odd, tb);
  EXPECT_EQ(dva->GetPSK_TEXT(), "druha");
  EXPECT_EQ(tri->GetPSK_TEXT(), "treti");
}

}  // namespace
}  // namespace dozizi::model::test


namespace dozizi::model::test {
namespace {

TEST_F(Katastr, ThinningOfInductiveStoreysFromTheKeyedTable) {
  db::TTable& tb = Tabulka("JurvTV.db",
                           {Long("ODD"), Alpha("DIL"), Alpha("PSK"), Alpha("ETAZ"), Alpha("DR_ZKR"), Long("N_ProcentoTV"),
                            Long("N_ObjemHaTV"), Long("DR_TV")},
                           5, {{I(1), S("a"), S(" 1 "), S(" 1 "), S("SM"), I(30), I(45), I(120)}});
  TStrom t;
  t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("21");   // inductive
  TDrevina* d = PridejDrevinu(*PridejEtaz(*PridejSkupinu(*t.por, "1"), "1"), "SM");
  // The table has no stand column, so the species row below has the same key (1, a, 1, 1, SM) as
  // the first one; only the category of its stand keeps the values from being written there.
  TPorost* deduktivni = PridejPorost(*t.por->OwnerDilec(), "2");
  TDrevina* jina = PridejDrevinu(*PridejEtaz(*PridejSkupinu(*deduktivni, "1"), "1"), "SM");
  batch::DoplnTVdleJurv(*t.odd, tb);
  EXPECT_EQ(HodI(*d, "N_ProcentoTV"), 30);
  EXPECT_EQ(d->GetPropertyStringByName("DR_TV"), "120");
  EXPECT_EQ(HodI(*jina, "N_ProcentoTV"), 0);
}

using KatastrCiselnik = TCiselnikTest;

TEST_F(KatastrCiselnik, OfficeFromTheCadastreCodeListZeroWhenMissing) {
  DoSlotu(common::tciselnik::ktb_Katastry, "Katastry.DB", {"Kod", "ORP"}, {{"700001", "1234"}});
  auto* bzl = new TBezlesi();
  FPor->GetBezlesiMN()->AddElement(bzl);
  NastavI(*FSkup, "KU_KOD", 700001);
  NastavI(*bzl, "KU_KOD", 799999);
  // A code missing from the list sets the office to 0 here, so this preset must go, unlike in the
  // table-driven fill above, which keeps it.
  NastavI(*bzl, "LLES_URAD", 205555);
  batch::DoplnORPzKU(*FOdd);
  EXPECT_EQ(GetLES_URAD(*FSkup), 1234);
  EXPECT_EQ(GetLES_URAD(*bzl), 0);
}

}  // namespace
}  // namespace dozizi::model::test
