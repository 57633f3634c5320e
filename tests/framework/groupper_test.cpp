// groupper_test.cpp — filing elements into a tree of groups by their property values.
#include "framework/groupper.h"

#include <gtest/gtest.h>

#include <memory>

#include "classes_fixture.h"

namespace dozizi::framework {
namespace {

class TCompartment : public TOwnerEntity {
  DOZIZI_CLASS(TCompartment, TOwnerEntity)

 public:
  std::string FMajKod, FMajDruh, FKuKod;
};

// The names given here are the ones criterion lines and assignments use. Each property has the
// same member as its source and its target, so a compartment can be read for its key and, when it
// serves as a group, written to. The static is built once, which keeps its address usable for
// comparing classes.
const TMetaClass& TCompartment::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TCompartment>("TCompartment", "tests")
                                     .String("MAJ_KOD", &TCompartment::FMajKod, &TCompartment::FMajKod)
                                     .String("MAJ_DRUH", &TCompartment::FMajDruh, &TCompartment::FMajDruh)
                                     .String("KU_KOD", &TCompartment::FKuKod, &TCompartment::FKuKod)
                                     .Build();
  return meta;
}

// Makes one level of a criterion. Several names in one level are joined into a single key, while
// separate levels nest groups inside each other. The template parameter lets a test ask for
// TPropsAndClass, which can also name the group's class and socket.
template <class T = TPropertyList>
T* Level(std::initializer_list<const char*> names) {
  auto* level = new T();
  for (const char* name : names) level->AddNameString(name, "");
  return level;
}

class Groupper : public test::TRegisteredClasses {
 protected:
  void SetUp() override {
    TRegisteredClasses::SetUp();
    RegisterElementClass(TCompartment::ClassInfo());
  }
  // The new compartment goes into the holder at once, so it already has an owner when it is filed.
  // Its index there follows the order of creation, which lets tests compare with
  // compartments.Get(i).
  TCompartment* Compartment(const std::string& kod, const std::string& druh, const std::string& ku) {
    auto* c = new TCompartment();
    c->FMajKod = kod;
    c->FMajDruh = druh;
    c->FKuKod = ku;
    compartments.AddElement(c);
    return c;
  }
  // Files one element per call. Calls on the same groupper add to the same output tree, so later
  // elements can land in groups made by earlier ones.
  void File(TGroupper& groupper, TElement* e) {
    groupper.SetInput(e);
    groupper.DoIt();
  }
  TOwnerEntity compartments;   // holds the compartments for the whole test
  // Declared after the holder and therefore destroyed before it: the groups let go of the
  // compartments while these still have their other owner.
  std::unique_ptr<TElement> tree;
};

// Three one-name levels give three depths. Both compartments share "12" and then "3", so the
// second filing reuses those two groups and branches only at the last level, into "600001" and
// "600002".
TEST_F(Groupper, ThreeLevelsFileCompartmentsByOwnerKindAndArea) {
  TGroupper groupper;
  auto* criterion = new TOwnerEntity();
  criterion->AddElement(Level({"MAJ_KOD"}));
  criterion->AddElement(Level({"MAJ_DRUH"}));
  criterion->AddElement(Level({"KU_KOD"}));
  groupper.SetCriterion(criterion);
  File(groupper, Compartment("12", "3", "600001"));
  File(groupper, Compartment("12", "3", "600002"));
  tree.reset(groupper.GetOutput());
  auto* root = dynamic_cast<TEntity*>(tree.get());
  ASSERT_TRUE(root && root->GetCount() == 1);
  auto* owner = dynamic_cast<TEntity*>(root->Get(0));
  EXPECT_EQ(owner->GetName(), "12");
  EXPECT_EQ(&owner->GetClass(), &TNameEntity::ClassInfo());
  EXPECT_EQ(groupper.GetOwnerClass(), "TNameEntity");
  ASSERT_EQ(owner->GetCount(), 1);
  auto* kind = dynamic_cast<TEntity*>(owner->Get(0));
  EXPECT_EQ(kind->GetName(), "3");
  ASSERT_EQ(kind->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* area = dynamic_cast<TEntity*>(kind->Get(i));
    EXPECT_EQ(area->GetName(), i == 0 ? "600001" : "600002");
    ASSERT_EQ(area->GetCount(), 1);
    EXPECT_EQ(area->Get(0), compartments.Get(i));
  }
  EXPECT_EQ(compartments.Get(0)->GetOwnersCount(), 2);   // the group is one more owner
}

TEST_F(Groupper, EmptyKeysGoUnderThreeUnderscores) {
  TGroupper groupper;
  // Both names sit in one level, and with both values empty the key becomes a single "___", not
  // one placeholder per name.
  groupper.SetCriterion(Level({"MAJ_KOD", "KU_KOD"}));
  File(groupper, Compartment("", "", ""));
  tree.reset(groupper.GetOutput());
  auto* root = dynamic_cast<TEntity*>(tree.get());
  ASSERT_EQ(root->GetCount(), 1);
  EXPECT_EQ(root->Get(0)->GetName(), "___");
}

TEST_F(Groupper, DoItEmptyMakesGroupsAndAssignmentsButFilesNothing) {
  TGroupper groupper;
  groupper.SetCriterion(Level({"MAJ_KOD"}));
  // The assignments below write properties of the group, so the group needs a class that has them;
  // the default TNameEntity has no KU_KOD.
  groupper.SetOwnerClass("TCompartment");
  // The left side is the group's property, the right side the input's: the group's KU_KOD becomes
  // "2", the input's MAJ_DRUH, and not "1", the input's own KU_KOD.
  groupper.SetNextAssigment("KU_KOD=MAJ_DRUH");
  // Neznama is no property of the group's class; the group is still made and the assignment before
  // it still takes effect.
  groupper.SetNextAssigment("Neznama=MAJ_DRUH");
  groupper.SetDoItEmpty(true);
  File(groupper, Compartment("7", "2", "1"));
  tree.reset(groupper.GetOutput());
  auto* root = dynamic_cast<TEntity*>(tree.get());
  auto* group = dynamic_cast<TCompartment*>(root->Get(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->FKuKod, "2");
  EXPECT_EQ(group->GetCount(), 0);
}

TEST_F(Groupper, ANegatedLineNegatesTheValueInTheKey) {
  TGroupper groupper;
  // The leading minus belongs to the criterion line, not to the property name. "3,5" enters the
  // key as "-3,5" and "-3,5" as "3,5", so the two compartments land in different groups.
  auto* level = Level({"MAJ_KOD", "-MAJ_DRUH"});
  level->SetDelimiter("/");
  groupper.SetCriterion(level);
  File(groupper, Compartment("12", "3,5", ""));
  File(groupper, Compartment("12", "-3,5", ""));
  tree.reset(groupper.GetOutput());
  auto* root = dynamic_cast<TEntity*>(tree.get());
  ASSERT_EQ(root->GetCount(), 2);
  EXPECT_EQ(root->Get(0)->GetName(), "12/-3,5");
  EXPECT_EQ(root->Get(1)->GetName(), "12/3,5");
}

TEST_F(Groupper, ElementsGoIntoTheSocketOfTheirGroup) {
  TGroupper groupper;
  auto* level = Level<TPropsAndClass>({"MAJ_KOD"});
  level->SetOwnerClassName("TOwnerEntity");
  level->SetSocketClassName("TNameEntity");
  level->SetSocketName("Porosty");
  groupper.SetCriterion(level);
  File(groupper, Compartment("5", "", ""));
  File(groupper, Compartment("5", "", ""));
  tree.reset(groupper.GetOutput());
  auto* root = dynamic_cast<TEntity*>(tree.get());
  ASSERT_EQ(root->GetCount(), 1);
  auto* group = dynamic_cast<TEntity*>(root->Get(0));
  EXPECT_EQ(&group->GetClass(), &TOwnerEntity::ClassInfo());
  // The group holds one child, the socket, and both compartments are inside it: the second filing
  // finds the socket made by the first.
  ASSERT_EQ(group->GetCount(), 1);
  auto* socket = dynamic_cast<TEntity*>(group->Get(0));
  EXPECT_EQ(socket->GetName(), "Porosty");
  EXPECT_EQ(socket->GetCount(), 2);
}

TEST_F(Groupper, AGroupWithoutItsSocketGetsASecondGroupOfTheSameName) {
  TGroupper groupper;
  auto* level = Level<TPropsAndClass>({"MAJ_KOD"});
  level->SetSocketClassName("TNameEntity");
  level->SetSocketName("Porosty");
  groupper.SetCriterion(level);
  auto* output = new TOwnerEntity();
  auto* bare = new TOwnerEntity();
  bare->SetName("5");
  output->AddElement(bare);
  groupper.SetOutput(output);
  // The tree owns the output from here on, so it is freed even if an assertion ends the test
  // early.
  tree.reset(output);
  File(groupper, Compartment("5", "", ""));
  // The existing "5" matches by name but has no "Porosty" child, so it is left empty and a new "5"
  // is added after it.
  ASSERT_EQ(output->GetCount(), 2);
  EXPECT_EQ(output->Get(1)->GetName(), "5");
  EXPECT_EQ(bare->GetCount(), 0);
}

TEST_F(Groupper, NothingHappensWithoutInputOrCriterion) {
  TGroupper groupper;
  groupper.DoIt();
  EXPECT_EQ(groupper.GetOutput(), nullptr);
  // The first DoIt had neither input nor criterion; this one lacks just the criterion, and still
  // no output is created.
  groupper.SetInput(Compartment("1", "", ""));
  groupper.DoIt();
  EXPECT_EQ(groupper.GetOutput(), nullptr);
}

}  // namespace
}  // namespace dozizi::framework
