// Tests of the query-column catalogue.
#include <fstream>
#include <memory>
#include <string>

#include "framework/rudloader.h"
#include "framework/rudsaver.h"
#include "rowview_testutil.h"
#include "support/testfolder.h"

namespace dozizi::rowview::test {
namespace {

using framework::TTypeKind;

// Each text is written by property name and read back as one of two values, so the getter gives
// "ANO" or "NE" and not the text that was set. Case and a leading blank don't matter: " ano" gives
// "ANO", while a lone blank or an empty text gives "NE".
TEST_F(TRowViewTest, ExportFlagIsANOOnlyForALeadingA) {
  TKolonkaDotazu k;
  for (const char* ano : {" ano", "A", "a", "ANO"}) {
    k.SetPropertyStringByName("Exportovat", ano);
    EXPECT_EQ(k.GetPropertyStringByName("Exportovat"), "ANO") << ano;
  }
  for (const char* ne : {"", "N", "yes", " ", "NE"}) {
    k.SetPropertyStringByName("Exportovat", ne);
    EXPECT_EQ(k.GetPropertyStringByName("Exportovat"), "NE") << ne;
  }
}

TEST_F(TRowViewTest, TypeKindNames) {
  TKolonkaDotazu k;
  k.TypeKind = TTypeKind::tkFloat;
  // The kind is set to tkFloat first so that a name that matches nothing can be told from one that
  // resets the kind.
  k.SetPropertyStringByName("TypeKind_nazev", "integer");   // case matters: unchanged
  EXPECT_EQ(k.TypeKind, TTypeKind::tkFloat);
  k.SetPropertyStringByName("TypeKind_nazev", "DynArray");
  EXPECT_EQ(static_cast<int>(k.TypeKind), 17);
  k.SetPropertyStringByName("TypeKind_nazev", "String");
  EXPECT_EQ(k.TypeKind, TTypeKind::tkString);
  // Two kinds share the name "String", but setting that name gives tkString, so a tkUString column
  // doesn't survive a round trip through its name.
  k.TypeKind = TTypeKind::tkUString;
  EXPECT_EQ(k.GetPropertyStringByName("TypeKind_nazev"), "String");
  // A kind without a name of its own still reads as a text, here "DivnyTyp", and not as an empty
  // one.
  k.TypeKind = TTypeKind::tkClassRef;
  EXPECT_EQ(k.GetPropertyStringByName("TypeKind_nazev"), "DivnyTyp");
  k.TypeKind = TTypeKind::tkEnumeration;
  EXPECT_EQ(k.GetPropertyStringByName("TypeKind_nazev"), "Enumeration");
}

TEST_F(TRowViewTest, StandardCatalogueReplacesTheContent) {
  TKolonkaDotazuMN mn;
  // This row is there to be dropped: if NovyDotaz appended to the list, the count would be 303 and
  // "Cizi" would stand first.
  mn.pridej("Cizi", "Porost", "ZAST > 1", TTypeKind::tkInteger, 3, "A");
  mn.NovyDotaz();
  ASSERT_EQ(mn.GetCount(), 302);
  auto* prvni = static_cast<TKolonkaDotazu*>(mn.Get(0));
  auto* posledni = static_cast<TKolonkaDotazu*>(mn.Get(301));
  EXPECT_EQ(prvni->Kolonka, "ODD");
  EXPECT_EQ(prvni->GetExportovat(), "ANO");
  EXPECT_EQ(prvni->DelkaFtString, 4);
  EXPECT_EQ(posledni->Kolonka, "LHO_DO");
  EXPECT_EQ(posledni->GetExportovat(), "NE");
  EXPECT_EQ(posledni->DelkaFtString, 15);
  // The four kind counts checked below add up to the whole catalogue, 156 + 117 + 27 + 2 = 302, so
  // a column that changes its kind upsets two of them.
  int ano = 0, texty = 0, cela = 0, realna = 0, vycty = 0;
  for (int i = 0; i < mn.GetCount(); ++i) {
    auto* k = static_cast<TKolonkaDotazu*>(mn.Get(i));
    EXPECT_TRUE(k->Podminka.empty());
    ano += k->GetExportovat() == "ANO";
    texty += k->TypeKind == TTypeKind::tkUString;
    cela += k->TypeKind == TTypeKind::tkInteger;
    realna += k->TypeKind == TTypeKind::tkFloat;
    vycty += k->TypeKind == TTypeKind::tkEnumeration;
    EXPECT_NE(k->TypeKind, TTypeKind::tkUnknown) << k->Kolonka;
  }
  EXPECT_EQ(ano, 4);
  EXPECT_EQ(texty, 156);
  EXPECT_EQ(cela, 117);
  EXPECT_EQ(realna, 27);
  EXPECT_EQ(vycty, 2);
  // A row from the middle pins the order too, which the totals and the two end rows would not
  // notice.
  EXPECT_EQ(static_cast<TKolonkaDotazu*>(mn.Get(236))->Kolonka, "POSKOZ_D");
  EXPECT_EQ(static_cast<TKolonkaDotazu*>(mn.Get(236))->Objekt, "Poskozeni");
}

TEST_F(TRowViewTest, CatalogueSurvivesAModelFile) {
  TKolonkaDotazuMN mn;
  mn.Nazev = "Moje";
  mn.NovyDotaz();
  framework::TSave saver;
  saver.SetInput(&mn);
  const std::string bytes = saver.WriteToBuffer();
  dozizi::test::TTestFolder folder;
  {
    // The inner block closes the stream, so the bytes are flushed before the loader opens the
    // file; binary mode keeps line ends untranslated.
    std::ofstream f(folder / "dotaz.rud", std::ios::binary);
    f << bytes;
  }
  framework::TLoad loader;
  loader.SetFileName((folder / "dotaz.rud").string());
  loader.DoIt();
  std::unique_ptr<framework::TElement> nacteno(loader.GetOutput());
  auto* kopie = dynamic_cast<TKolonkaDotazuMN*>(nacteno.get());
  ASSERT_NE(kopie, nullptr);
  EXPECT_EQ(kopie->Nazev, "Moje");
  // The loop reads the copy by index up to 301, so a wrong count has to stop the test here.
  ASSERT_EQ(kopie->GetCount(), 302);
  for (int i = 0; i < 302; ++i) {
    auto* a = static_cast<TKolonkaDotazu*>(mn.Get(i));
    auto* b = static_cast<TKolonkaDotazu*>(kopie->Get(i));
    EXPECT_EQ(b->Kolonka, a->Kolonka) << i;
    EXPECT_EQ(b->Objekt, a->Objekt) << i;
    EXPECT_EQ(b->DelkaFtString, a->DelkaFtString) << i;
    EXPECT_EQ(b->GetExportovat(), a->GetExportovat()) << i;
    // The 156 tkUString columns come back as tkString; the other kinds must return unchanged.
    EXPECT_EQ(b->TypeKind, a->TypeKind == TTypeKind::tkUString ? TTypeKind::tkString : a->TypeKind) << i;
  }
}

}  // namespace
}  // namespace dozizi::rowview::test
