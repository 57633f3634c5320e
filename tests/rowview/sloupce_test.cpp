// Every table column: its target exists on its level class with the column's type, the view's
// property has the column's type and access, it reads by name on a small unit, and a read-write
// column writes back through the target's setter.
#include <cctype>
#include <set>
#include <string>

#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "model/radeklhevidence.h"
#include "rowview/sloupce.h"
#include "rowview_testutil.h"

namespace dozizi::rowview::test {
namespace {

using framework::TTypeKind;

// Checks the column table against the classes it describes, then runs every column on a small
// unit. The parameterised tests take one TSloupec each: the first compares published property
// data, with DruhTypu turning the column's type into the expected kind, and the second reads the
// column and, if it is writable, writes it and compares view and element. The remaining tests look
// at the whole set, for names that clash and for reads that disturb the current row.
TTypeKind DruhTypu(TTypSloupce t) {
  switch (t) {
    case TTypSloupce::Cele: return TTypeKind::tkInteger;
    case TTypSloupce::Text: return TTypeKind::tkUString;
    case TTypSloupce::Realne: return TTypeKind::tkFloat;
    case TTypSloupce::Logicke: return TTypeKind::tkEnumeration;
  }
  return TTypeKind::tkUnknown;
}

class TSloupecTest : public TRowViewTest, public ::testing::WithParamInterface<TSloupec> {};

TEST_P(TSloupecTest, ReachesItsTargetWithItsTypeAndAccess) {
  const TSloupec& s = GetParam();
  const framework::TMetaClass* trida = &MetaUrovne(s.Uroven);
  const framework::TPropInfo* cil = trida->FindProperty(s.Cil);
  ASSERT_NE(cil, nullptr) << trida->ClassName() << "." << s.Cil;
  // Finding the property is not enough here, because the exact spelling is also pinned by
  // comparing its own name with the table's.
  EXPECT_EQ(cil->Name, s.Cil) << "the target's name, case included";
  EXPECT_EQ(cil->Kind, DruhTypu(s.Typ)) << "target " << trida->ClassName() << "." << s.Cil;
  EXPECT_TRUE(cil->HasGetter());
  // Only a read-write column demands a setter on its target. The target of a read-only column may
  // have one or not.
  if (s.Pristup == TPristup::CteniZapis) {
    EXPECT_TRUE(cil->HasSetter());
  }

  const framework::TPropInfo* p = TLHCPrezCele::ClassInfo().FindProperty(s.Jmeno);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Name, s.Jmeno);
  EXPECT_EQ(p->Kind, DruhTypu(s.Typ));
  EXPECT_TRUE(p->HasGetter());
  // An equality, so it fails both ways: a read-only column that the view lets be written, and a
  // read-write column that it does not.
  EXPECT_EQ(p->HasSetter(), s.Pristup == TPristup::CteniZapis);
}

TEST_P(TSloupecTest, ReadsByNameAndWritesThroughTheTarget) {
  const TSloupec& s = GetParam();
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 40);
  model::TRadekLHEvidenceMN evidence;
  Lhc.RadekLHEvidenceMN = &evidence;
  // Read before the branch on access, so read-only columns are exercised too.
  const std::string text = View.GetPropertyStringByName(s.Jmeno);
  if (s.Typ == TTypSloupce::Logicke) {
    EXPECT_TRUE(text == "True" || text == "False") << text;
  }
  if (s.Pristup != TPristup::CteniZapis) return;
  // One value per type that its text form can hold, such as "2.5" for a real column and "True" for
  // a logical one.
  std::string nova;
  switch (s.Typ) {
    case TTypSloupce::Cele: nova = "3"; break;
    case TTypSloupce::Realne: nova = "2.5"; break;
    case TTypSloupce::Logicke: nova = "True"; break;
    case TTypSloupce::Text: nova = "1"; break;
  }
  // The text written is not itself asserted. The check below compares the view with the element,
  // so a setter may store the value in another form as long as both read the same.
  View.SetPropertyStringByName(s.Jmeno, nova);
  // Picks the current element of the column's level. Each branch is cast to TPersistent because
  // the conditional needs one common type, and the last branch takes whatever level the earlier
  // ones did not name.
  auto* prvek = dynamic_cast<framework::TElement*>(
      s.Uroven == TUroven::Drevina ? static_cast<framework::TPersistent*>(Lhc.DrevinaVzdy())
      : s.Uroven == TUroven::Etaz  ? static_cast<framework::TPersistent*>(Lhc.EtazVzdy())
      : s.Uroven == TUroven::PorostniSkupina ? static_cast<framework::TPersistent*>(Lhc.PorostniSkupinaVzdy())
      : s.Uroven == TUroven::Porost ? static_cast<framework::TPersistent*>(Lhc.PorostVzdy())
      : s.Uroven == TUroven::Dilec ? static_cast<framework::TPersistent*>(Lhc.DilecVzdy())
      : s.Uroven == TUroven::Oddeleni ? static_cast<framework::TPersistent*>(Lhc.OddeleniVzdy())
      : s.Uroven == TUroven::Bezlesi ? static_cast<framework::TPersistent*>(Lhc.BezlesiVzdy())
                                      : static_cast<framework::TPersistent*>(Lhc.JinyPozemekVzdy()));
  ASSERT_NE(prvek, nullptr);
  // The view reads what the element's own property reads after the write.
  EXPECT_EQ(View.GetPropertyStringByName(s.Jmeno), prvek->GetPropertyStringByName(s.Cil));
  Lhc.RadekLHEvidenceMN = nullptr;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique. A
// column "A.B" at index 4 becomes "A_B_4", and the index keeps two names apart that become equal
// after the replacement.
std::string JmenoSloupce(const ::testing::TestParamInfo<TSloupec>& info) {
  std::string n = info.param.Jmeno;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Tabulka, TSloupecTest, ::testing::ValuesIn(SloupceTabulky()), JmenoSloupce);

TEST(SloupceTabulky, NamesAreUniqueIgnoringCase) {
  std::set<std::string> videno;
  for (const TSloupec& s : SloupceTabulky()) {
    // Names are compared in upper case, so "Zast" and "ZAST" would collide and the second insert
    // would report false.
    std::string k = s.Jmeno;
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(videno.insert(k).second) << s.Jmeno;
  }
}

}  // namespace
}  // namespace dozizi::rowview::test

namespace dozizi::rowview::test {
namespace {

// Every published column, table-driven or computed, reads by name on a unit with one row of every
// level, and the view stays on the same row.
TEST_F(TRowViewTest, EveryColumnReadsOnAFullRow) {
  model::TEtaz* e = Cesta();
  model::TDrevina* d = Drevina(*e, "SM", 40);
  Poskozeni(*d, 26, 10);
  e->GetZalesneniMN()->SetNovyPrvek("SM");
  model::TPorost* p = Lhc.PorostVzdy();
  p->GetBezlesiMN()->SetNovyPrvek("1");
  p->GetJinyPozemekMN()->SetNovyPrvek("1");
  p->GetOstatniMN()->SetNovyPrvek("1");
  p->GetKategorie1Mn()->SetNovyPrvek("10");
  p->GetZvlStMn()->SetNovyPrvek("5");
  model::TRadekLHEvidenceMN evidence;
  Lhc.RadekLHEvidenceMN = &evidence;
  const int pocet = View.GetClass().PropCount();
  // Guards the loop below, which would pass without checking anything if the property list were
  // empty.
  EXPECT_GT(pocet, 500);
  for (const auto* prop : View.GetClass().Properties()) {
    // Properties without a getter, such as the computation commands, cannot be read and are
    // skipped.
    if (!prop->HasGetter()) continue;
    EXPECT_NO_THROW(View.GetPropertyStringByName(prop->Name)) << prop->Name;
  }
  EXPECT_EQ(Lhc.DrevinaVzdy(), d);
  // Reading hundreds of columns must not add a species row as a side effect, so the count is still
  // the one made above.
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 1);
  View.SetPropertyStringByName("ZAL_P_ETAZ", "0.5");   // written through the storey's ZAL_P
  View.SetPropertyStringByName("KategorieVcetnePrekryvu", "10/32");
  EXPECT_EQ(View.GetPropertyStringByName("KategorieVcetnePrekryvu"), "10/32");
  // The view's number follows the stand's text: 0 before Vyb_Les is set and 1 once it is "A".
  EXPECT_EQ(View.GetPropertyIntByName("Vyberny_LES"), 0);
  p->SetPropertyStringByName("Vyb_Les", "A");
  EXPECT_EQ(View.GetPropertyIntByName("Vyberny_LES"), 1);
  // Detached because the evidence is a local that ends before Lhc does.
  Lhc.RadekLHEvidenceMN = nullptr;
}

}  // namespace
}  // namespace dozizi::rowview::test
