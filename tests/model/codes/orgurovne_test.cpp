// orgurovne_test.cpp — organisation levels of a stand by position, their names, the forest manager and
// owner accessors and the compartment identifier of the IDC database.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/propaccess.h"
#include "model/codelists/ciselrovez.h"
#include "model/codes/kody.h"
#include "model/codes/kody_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

using OrgUrovne = TCiselnikTest;

TEST_F(OrgUrovne, LevelsByPosition) {
  // Writing the third level of an empty set fills the two before it with "0", so that the position
  // is kept.
  SetPropTextByName(FPor, "ORG_UROVEN3", "7");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN"), "0$0$7");
  // Only the digits are stored. The blank text written next changes nothing, and level 2 stays 12.
  SetPropTextByName(FPor, "ORG_UROVEN2", "A12");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN2"), "12");
  SetPropTextByName(FPor, "ORG_UROVEN2", "  ");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN"), "0$12$7");
  // The trailing "$" does not open a fourth level.
  SetPropTextByName(FPor, "ORG_UROVEN", "1$23$456$");
  EXPECT_EQ(FPor->GetOrg_UrovenMn()->GetCount(), 3);
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN2"), "23");
  // Empty text for the whole set removes the levels, unlike a blank for one level. A single level
  // then reads as "" and not "0".
  SetPropTextByName(FPor, "ORG_UROVEN", "");
  EXPECT_EQ(FPor->GetOrg_UrovenMn()->GetCount(), 0);
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN1"), "");
}

TEST_F(OrgUrovne, NamesFromTheCodeListSets) {
  // The holder of the code-list sets is named and put into the unit before any level name is asked
  // for.
  auto* cr = new TCiselRovez();
  cr->SetName("CiselRovez");
  FLhc.AddElement(cr);
  // The new element becomes the current one, which is how the next line gets at it to fill in its
  // name.
  cr->GetOrgUr1MN()->SetNovyPrvek("2");
  auto* r = static_cast<TKodPopis*>(cr->GetOrgUr1MN()->GetAktualniPrvek());
  r->FKod = "2";
  r->FPopis = "Závod Jih";
  SetPropTextByName(FPor, "ORG_UROVEN", "2$15$3");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN1_nazev"), "Závod Jih");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN2_nazev"), "*0");      // an empty level-2 list
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN3_nazev"), "*zz1*3");  // level 3 needs both lists

  // Storing a cadastre code also records it in the unit's list. The second write, under another
  // property name, brings the same code and must not add it again.
  SetPropTextByName(FSkup, "KU_KOD_xml", "612345");
  SetPropTextByName(FSkup, "KATUZE_KOD", "612345");
  EXPECT_EQ(GetPropTextByName(FSkup, "KU_KOD"), "612345");
  // Stops the test if the count is wrong, because the next line reads element 0.
  ASSERT_EQ(cr->GetKatastryMN()->GetCount(), 1);
  EXPECT_EQ(static_cast<TKodPopis*>(cr->GetKatastryMN()->Get(0))->FKod, "612345");

  EXPECT_EQ(GetPropTextByName(FSkup, "SCHU_Nazev"), "");
  SetPropTextByName(FSkup, "SCHU_KOD", "4");
  EXPECT_EQ(GetPropTextByName(FSkup, "SCHU_Nazev"), "*");   // no protected-area list
}

TEST_F(OrgUrovne, CompartmentIdentifierFromTheLevels) {
  SetPropTextByName(FPor, "ORG_UROVEN", "2$15$3");
  // The levels are packed in thousands: 2 * 1000000 + 15 * 1000 + 3 = 2015003.
  EXPECT_EQ(Id_z_Orgur(*FOdd), 2015003);
  // With this data origin the identifier is the first level alone, so the same stand gives 2.
  SetPropTextByName(&FLhc, "PUVOD_DAT", "LHP 160");
  EXPECT_EQ(Id_z_Orgur(*FOdd), 2);
  // Clears the origin, so that the 0 below comes from a compartment without stands and not from
  // that special case.
  SetPropTextByName(&FLhc, "PUVOD_DAT", "");
  TOddeleni prazdne;
  EXPECT_EQ(Id_z_Orgur(prazdne), 0);
}

TEST_F(OrgUrovne, ManagerAndOwner) {
  // The manager list is read from an opened table in its slot, with the licence in a column of its
  // own.
  DoSlotu(common::tciselnik::ktb_OLH, "OLH.DB", {"Kod", "POPIS", "OLH_LIC"}, {{"5", "Novák", "L-55"}});
  SetPropTextByName(FPor, "OLH_98", "5");
  EXPECT_EQ(GetPropTextByName(FPor, "OLH_LIC"), "L-55");
  EXPECT_EQ(GetPropTextByName(FPor, "OLH_nazev"), "Novák");
  SetPropTextByName(FPor, "OLH_98", "9");
  EXPECT_EQ(GetPropTextByName(FPor, "OLH_LIC"), "*zz2*9");
  // A land element outside any stand has nowhere to take the owner from and answers "0".
  TBezlesi samotne;
  EXPECT_EQ(GetPropTextByName(&samotne, "MAJ_KOD"), "0");
  EXPECT_EQ(GetPropTextByName(&samotne, "MAJ_DRUH"), "0");
  SetPropTextByName(FPor, "MAJ_KOD", "123");
  // The owner was set on the stand only; the group takes it over from there.
  EXPECT_EQ(GetPropTextByName(FSkup, "MAJ_KOD"), "123");
  EXPECT_EQ(GetPropTextByName(&FLhc, "KAVR_KOD"), "0");
}

// Levels that would give one identifier to two level sets (1, 1000, 0 and 2, 0, 0), or no 32-bit one.
struct TNevhodneUrovne {
  // Used as the test name, so it may hold only letters and digits, as GoogleTest demands.
  const char* Jmeno;
  const char* Urovne;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct.
// Failures then print the levels instead of raw bytes.
void PrintTo(const TNevhodneUrovne& u, std::ostream* os) { *os << u.Urovne; }
class OrgUrovneNevhodne : public TCiselnikTest, public ::testing::WithParamInterface<TNevhodneUrovne> {};

TEST_P(OrgUrovneNevhodne, CompartmentIdentifierIsRefusedWithAMessage) {
  // Must exist before the call below, since it collects the message that would otherwise go to the
  // user.
  dozizi::test::TScriptedUi ui;
  SetPropTextByName(FPor, "ORG_UROVEN", GetParam().Urovne);
  EXPECT_EQ(Id_z_Orgur(*FOdd), 0);
  EXPECT_EQ(ui.Messages().size(), 1u);
}

// Packing 1, 1000, 0 gives 2000000, the same as 2, 0, 0, and 1, 0, 1000 gives 1001000, the same as
// 1, 1, 0. Level 3000 gives 3000000000, and the last case 2147483648, one above the largest signed
// 32-bit number.
INSTANTIATE_TEST_SUITE_P(Id, OrgUrovneNevhodne,
                         ::testing::Values(TNevhodneUrovne{"Level2Is1000", "1$1000$0"},
                                           TNevhodneUrovne{"Level3Is1000", "1$0$1000"},
                                           TNevhodneUrovne{"Level1Overflows", "3000$0$0"},
                                           TNevhodneUrovne{"JustAbove32Bits", "2147$483$648"}),
                         [](const ::testing::TestParamInfo<TNevhodneUrovne>& i) { return std::string(i.param.Jmeno); });

// The counterpart of the last refused case: one less is the largest value that fits, and it must
// be accepted.
TEST_F(OrgUrovne, CompartmentIdentifierUpTo32Bits) {
  SetPropTextByName(FPor, "ORG_UROVEN", "2147$483$647");
  EXPECT_EQ(Id_z_Orgur(*FOdd), 2147483647);
}

}  // namespace
}  // namespace dozizi::model::test
