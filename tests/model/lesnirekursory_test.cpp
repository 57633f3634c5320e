// Forest walkers, the ini-backed ANO/NE lists, the current index of a table by a list, and the
// file and name counts. The storeys of the level classes are stood in for by a small test class that
// publishes the same property names (VEK, TV_P, PRO_P).
#include "model/lesnirekursory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "framework/stringlistelement.h"
#include "model_testutil.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/scripted_ui.h"
#include "support/separatorscope.h"
#include "support/testfolder.h"

namespace dozizi::model::test {

// A storey-like element: age and the tending areas.
class TTestEtazVek : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TTestEtazVek, TObecnyLesniPrvek)

 public:
  // Kept as text, so that a test can also give an age that is not a number.
  std::string FVEK;
  double FTV_P = 0, FPRO_P = 0;
};

const framework::TMetaClass& TTestEtazVek::ClassInfo() {
  using C = TTestEtazVek;
  // Built once, on the first call; each later call returns the same object, so its address can be
  // handed out as a pointer, as the tests do with the other classes.
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TTestEtazVek", "test")
                                                .String("VEK", &C::FVEK, &C::FVEK)
                                                .Float("TV_P", &C::FTV_P, &C::FTV_P)
                                                .Float("PRO_P", &C::FPRO_P, &C::FPRO_P)
                                                .Build();
  return meta;
}

namespace {

class Rekursory : public TModelTest {
 protected:
  dozizi::test::TTestFolder FSlozka;
};

TEST_F(Rekursory, CountsElementsAndEmptyElementsOfTheClass) {
  TTestMN mn("X");
  Pridej(mn, "1");
  TTestPrvek* plny = Pridej(mn, "2");
  // This child makes row 2 non-empty. Row 1 has none, so the count of empty elements below is 1
  // while the plain count is 2.
  plny->AddElement(new TObecnyLesniPrvek());
  TPocetHolin holiny;
  holiny.SetAClass(&TTestPrvek::ClassInfo());
  holiny.SetInput(&mn);
  holiny.DoIt();
  EXPECT_EQ(holiny.GetpocetElement(), 1);
  TPocetPrvku prvky;
  prvky.SetAClass(&TTestPrvek::ClassInfo());
  prvky.SetInput(&mn);
  prvky.DoIt();
  // Read by property name this time. Both rows count, with a child or without one.
  EXPECT_EQ(prvky.GetPropertyLongIntByName("pocetElement"), 2);
  // Descendants count, the base class counts them all (the set, the two rows and the inner element).
  TPocetPrvku vse;
  vse.SetAClass(&TObecnyLesniPrvek::ClassInfo());
  vse.SetInput(&mn);
  vse.DoIt();
  EXPECT_EQ(vse.GetpocetElement(), 4);
}

TEST_F(Rekursory, CountsMembershipsInEntitiesOfAClass) {
  TTestMN a("A");
  TTestPrvek* p = Pridej(a, "1");
  TTestMN b("B");
  b.AddElement(p);   // held by two sets
  TPocetPrvkuVEntite pocet;
  pocet.SetAClass(&TTestPrvek::ClassInfo());
  pocet.SetAEntiClass(&TTestMN::ClassInfo());
  // Only the first set is walked. The second one is reached through the owners of the shared row,
  // which gives 1 + 1 = 2.
  pocet.SetInput(&a);
  pocet.DoIt();
  EXPECT_EQ(pocet.GetpocetElement(), 2);
  // An owner of another class counts through its own owners of the class.
  TTestMN c("C");
  TTestPrvek* obal = Pridej(c, "9");
  auto* vnitrni = new TTestPrvek();
  obal->AddElement(vnitrni);
  TPocetPrvkuVEntite pres;
  pres.SetAClass(&TTestUroven::ClassInfo());
  pres.SetAEntiClass(&TTestMN::ClassInfo());
  auto* uroven = new TTestUroven();
  // The chain is now set c, obal, vnitrni, uroven: the direct owner is no set, and neither is that
  // owner's owner.
  vnitrni->AddElement(uroven);
  pres.SetInput(&c);
  pres.DoIt();
  EXPECT_EQ(pres.GetpocetElement(), 0);   // two levels up is not looked at
  auto* primo = new TTestUroven();
  obal->AddElement(primo);
  TPocetPrvkuVEntite znovu;
  znovu.SetAClass(&TTestUroven::ClassInfo());
  znovu.SetAEntiClass(&TTestMN::ClassInfo());
  // The deeper element is still in the subtree, so a result of 1 also shows that it keeps adding
  // nothing.
  znovu.SetInput(&c);
  znovu.DoIt();
  EXPECT_EQ(znovu.GetpocetElement(), 1);   // its owner's owner is the set
}

TEST_F(Rekursory, ValueListHoldsEachValueOnceNamedByItsText) {
  TTestMN mn("X");
  Pridej(mn, "1", "", 3);
  Pridej(mn, "2", "", 5);
  Pridej(mn, "3", "", 3);
  TVytvorSeznamPodleProperty tvurce;
  tvurce.FPropertaStr = "Cislo";
  // The test owns this list; the walker is only given a raw pointer to fill.
  auto seznam = std::make_unique<framework::TIntegerListElement>();
  tvurce.SetInput(&mn);
  tvurce.SetOutput(seznam.get());
  tvurce.DoIt();
  // The values are 3, 5 and 3 again: the repeated 3 makes no third entry.
  ASSERT_EQ(seznam->GetCount(), 2);
  EXPECT_EQ(seznam->GetInteger(0), 3);
  EXPECT_EQ(seznam->GetInteger(1), 5);
  EXPECT_EQ(seznam->Get(0)->GetName(), "3");
  EXPECT_EQ(seznam->Get(1)->GetName(), "5");
  // The element's own operation adds the list as its child.
  framework::TIntegerListElement* vlastni = mn.SeznamHodnotTypu("Cislo");
  EXPECT_EQ(vlastni->GetCount(), 2);
  // The set holds the list as a child here, so the test must not free it, unlike the one above.
  EXPECT_GE(mn.IndexOf(vlastni), 0);
}

TEST_F(Rekursory, SetSumAndJoinOverTheSubtree) {
  TTestMN mn("X");
  Pridej(mn, "1", "A");
  Pridej(mn, "2", "B");
  Pridej(mn, "3", "A");
  Pridej(mn, "4", "AB");
  // The second A is dropped, while AB stays as a value of its own although it begins with A.
  EXPECT_EQ(mn.SumRetezecPodleProperty("Hodnota", ","), "A,B,AB");
  TNastavHodnotuProperty nastav;
  nastav.FPropertaStr = "Hodnota";
  nastav.FHodnotaStr = "Z";
  nastav.SetInput(&mn);
  nastav.DoIt();
  // All four rows now hold Z, and equal values are joined once. A row that was missed would show
  // up as a further part.
  EXPECT_EQ(mn.SumRetezecPodleProperty("Hodnota", ","), "Z");
}

TEST_F(Rekursory, SumaPodlePropertyRoundsHalvesToEven) {
  dozizi::test::TSeparatorScope tecka('.');
  // The sums are 2.5, 3.5, 0.5 and -2.5, all exact in binary, so they are true halves. Rounding
  // away from zero would give 3, 4, 1 and -3 instead of 2, 4, 0 and -2.
  for (auto [a, b, vysledek] : {std::tuple{1.0, 1.5, 2}, {1.5, 2.0, 4}, {0.25, 0.25, 0}, {-1.0, -1.5, -2}}) {
    TTestMN mn("X");
    Pridej(mn, "1")->FReal = a;
    Pridej(mn, "2")->FReal = b;
    EXPECT_EQ(mn.SumaPodleProperty("Real"), vysledek) << a << "+" << b;
  }
}

TEST_F(Rekursory, YoungStoreyTendingSumStopsAboveForty) {
  dozizi::test::TSeparatorScope tecka('.');
  TTestMN mn("X");
  // Age 40 still counts and 41 does not: 0.5 + 0.25 from the second storey and 0.125 + 0 from the
  // third make 0.875. The first would add another 3.
  for (auto [vek, tv, pro] : {std::tuple{"41", 1.0, 2.0}, {"40", 0.5, 0.25}, {"3", 0.125, 0.0}}) {
    auto* e = new TTestEtazVek();
    e->FVEK = vek;
    e->FTV_P = tv;
    e->FPRO_P = pro;
    // The qualified call goes past the set's own AddElement, which refuses an element that is not
    // of the set's class, with a message.
    mn.framework::TOwnerEntity::AddElement(e);
  }
  TSumVychovaDo40LET suma;
  suma.SetInput(&mn);
  suma.DoIt();
  EXPECT_DOUBLE_EQ(suma.FSuma, 0.875);
  // An age that is not a number ends the walk with a conversion error.
  auto* spatny = new TTestEtazVek();
  spatny->FVEK = "x";
  mn.framework::TOwnerEntity::AddElement(spatny);
  // A new walker, so that the sum of the first walk plays no part in this one.
  TSumVychovaDo40LET znovu;
  znovu.SetInput(&mn);
  EXPECT_THROW(znovu.DoIt(), std::invalid_argument);
}

TEST_F(Rekursory, ClassRemovalFreesEveryElementOfTheClassInTheSubtree) {
  TTestMN mn("X");
  TTestPrvek* p = Pridej(mn, "1");
  p->AddElement(new TTestUroven());
  p->AddElement(new TObecnyLesniPrvek());
  Pridej(mn, "2");
  // Only the child of the given class goes, from one level below the set; its sibling stays in p,
  // so p still counts 1.
  mn.SmazEntityTridyRekursivne(TTestUroven::ClassInfo());
  EXPECT_EQ(mn.GetCount(), 2);
  EXPECT_EQ(p->GetCount(), 1);
  // This frees p together with what it holds, so p must not be used from here on.
  mn.SmazEntityTridyRekursivne(TTestPrvek::ClassInfo());
  EXPECT_EQ(mn.GetCount(), 0);
}

TEST_F(Rekursory, IniListAnswersAnoExactly) {
  const auto ini = FSlozka / "vuz.ini";
  // Each line is a number, then an item with its own answer after a second equals sign. The stream
  // is a temporary: it is closed at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(ini) << "[Polozky]\r\n1=DIL=ANO\r\n2=ODD=ano\r\n3=POR=NE\r\n";
  std::unique_ptr<TLesniStringListElement> seznam(NactiSeznamZIni(ini.string(), "Polozky"));
  ASSERT_NE(seznam->GetStringListElement(), nullptr);
  seznam->SetAktualniPolozka("dil");
  EXPECT_TRUE(seznam->GetAktualniJeVSeznamuAMaAno());
  EXPECT_EQ(seznam->GetAktualniPolozka(), "DIL");   // kept upper-cased
  seznam->SetAktualniPolozka("ODD");
  EXPECT_TRUE(seznam->GetAktualniJeVSeznamu());
  EXPECT_FALSE(seznam->GetAktualniJeVSeznamuAMaAno());   // "ano" is not "ANO"
  seznam->SetAktualniPolozka("KTG");
  EXPECT_FALSE(seznam->GetAktualniJeVSeznamu());
  EXPECT_FALSE(seznam->GetAktualniJeVSeznamuAMaAno());
  // An export item list below a forest element answers for it.
  TTestPrvek jednotka;
  seznam->SetName("SeznamExportStandard");
  // The unit becomes the owner of the list, hence release(): the smart pointer must not free it as
  // well. The list is not usable through seznam after this.
  jednotka.AddElement(seznam.release());
  auto* prvek = new TTestPrvek();
  jednotka.AddElement(prvek);
  // The element asked has no list itself; the one beside it, under their common owner, answers.
  // The item is matched in any letter case, and POR is listed but with NE.
  EXPECT_TRUE(prvek->ExportovatDoStandardu("Dil"));
  EXPECT_FALSE(prvek->ExportovatDoStandardu("POR"));
}

TEST_F(Rekursory, MissingIniFileOrSectionIsReported) {
  dozizi::test::TScriptedUi ui;
  const std::string cesta = (FSlozka / "neni.ini").string();
  // The whole text is compared, path included, so the expected message is put together from the
  // same path that is passed in.
  ui.ExpectMessage("Chybí soubor \"" + cesta + "\" nebo v něm sekce \"Polozky\".");
  std::unique_ptr<TLesniStringListElement> seznam(NactiSeznamZIni(cesta, "Polozky"));
  // A failed read still returns an object that the caller owns. It has no string list inside, and
  // asking it about an item gives false.
  ASSERT_NE(seznam, nullptr);
  EXPECT_EQ(seznam->GetStringListElement(), nullptr);
  seznam->SetAktualniPolozka("DIL");
  EXPECT_FALSE(seznam->GetAktualniJeVSeznamuAMaAno());
}

TEST_F(Rekursory, SelectedValuesAndMatchingNames) {
  framework::TStringListElement a;
  a.AddNameString(" index:1 ", "ODD");
  a.AddNameString("x", "POR");
  a.AddNameString("INDEX:1", "DIL");
  // The name matches without regard to letter case or outer blanks, so the first and third lines
  // are taken, in list order, and x is left out.
  EXPECT_EQ(StringVybranych(&a, "index:1", ";"), "ODD;DIL");
  EXPECT_EQ(StringVybranych(&a, "y", ";"), "");
  framework::TStringListElement b;
  b.AddNameString("x", "");
  b.AddNameString("INDEX:1", "");
  // Both names of b occur in a. The other spelling of index:1 in a does not raise the count to 3.
  EXPECT_EQ(PocetShodnychJmen(&a, &b, false), 2);
}

TEST_F(Rekursory, IndexLinesBuildTheCurrentIndex) {
  framework::TStringListElement seznam;
  // A blank after the colon and a capital letter still make this an index line; x does not, so POR
  // stays out of the index.
  seznam.AddNameString("Index: 1", "ODD");
  seznam.AddNameString("index:2", "DIL");
  seznam.AddNameString("x", "POR");
  EXPECT_EQ(PoleIndexu(&seznam), "ODD;DIL");

  // Declared before the table that refers to it, so it is destroyed after the table.
  db::TSession session;
  db::TTable t(session);
  t.SetDatabaseName(FSlozka.Path().string());
  t.SetTableName("PS");
  t.FieldDefs = {{"POR", db::TFieldType::Alpha, 3, 0}, {"ODD", db::TFieldType::Long, 0, 0},
                 {"DIL", db::TFieldType::Alpha, 3, 0}};
  t.CreateTable();
  t.Open();
  for (auto [por, odd, dil] : {std::tuple{"a", 2, "b"}, {"b", 1, "z"}, {"c", 2, "a"}, {"d", 1, "c"}}) {
    t.Append();
    t.FieldByName("POR").SetAsString(por);
    t.FieldByName("ODD").SetAsInteger(odd);
    t.FieldByName("DIL").SetAsString(dil);
    t.Post();
  }
  ASSERT_TRUE(VytvorIndexTabulky(t, &seznam, "OddDil"));
  EXPECT_EQ(t.IndexFieldNames(), "ODD;DIL");
  std::string poradi;
  for (t.First(); !t.Eof(); t.Next()) poradi += t.FieldByName("POR").AsString();
  // ODD orders first, then DIL within it: ODD 1 gives d (c) and b (z), ODD 2 gives c (a) and a
  // (b). The rows were added as a, b, c, d.
  EXPECT_EQ(poradi, "dbca");

  framework::TStringListElement spatny;
  // The table has no such field, so the index cannot be made: the user gets a message and the
  // caller gets false, not an exception.
  spatny.AddNameString("index:1", "NENI");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("V tabulce PS nelze vytvořit index \"NENI\"");
  EXPECT_FALSE(VytvorIndexTabulky(t, &spatny, "X"));
  t.Close();
}

TEST_F(Rekursory, CountsFilesByMask) {
  for (const char* f : {"a.RUD", "b.rud", "c.txt"}) std::ofstream(FSlozka / f) << "x";
  std::filesystem::create_directory(FSlozka / "d.rud");
  // The mask ignores letter case, and the folder d.rud counts like a file: a.RUD, b.rud and d.rud
  // make 3.
  EXPECT_EQ(PocetSouboru((FSlozka / "*.RUD").string()), 3);
  EXPECT_EQ(PocetSouboru((FSlozka / "?.txt").string()), 1);
  // A folder that does not exist gives 0 rather than an error.
  EXPECT_EQ(PocetSouboru((FSlozka / "neni" / "*.*").string()), 0);
}

}  // namespace
}  // namespace dozizi::model::test
