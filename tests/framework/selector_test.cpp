// selector_test.cpp — selectors over element trees and over a folder tree of files.
#include "framework/selector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/fileelement.h"
#include "support/testfolder.h"

namespace dozizi::framework::selector_test {
namespace {

// Keeps the order and the repeats of the output list, so the comparisons below check walk order
// and duplicates as well as the matches.
std::vector<std::string> Names(TSelector& selector) {
  std::vector<std::string> names;
  TOwnerEntity* out = selector.GetSelectedElements();
  for (int i = 0; i < out->GetCount(); ++i) names.push_back(out->Get(i)->GetName());
  return names;
}

// Root R holds P (holding its child X and Y) and Q; P and X and Q match "Name STARTSTEXT 'hit'".
class SelectorTree : public ::testing::Test {
 protected:
  SelectorTree() {
    root.SetName("R");
    auto* p = Add(root, "hitP");
    Add(*p, "hitX");
    Add(*p, "Y");
    Add(root, "hitQ");
  }
  // The returned pointer serves only for adding children; the owner holds the element. root is a
  // fixture member and so outlives the selectors declared inside the tests.
  static TOwnerEntity* Add(TOwnerEntity& owner, const std::string& name) {
    auto* e = new TOwnerEntity();
    e->SetName(name);
    owner.AddElement(e);
    return e;
  }
  TOwnerEntity root;
};

TEST_F(SelectorTree, AllSelectorFindsEveryMatchInWalkOrder) {
  TAllSelector s;
  s.SetCondition("Name STARTSTEXT 'hit'");
  s.SetInput(&root);
  s.DoIt();
  // A parent is tested before its children, and its subtree before the next sibling: hitP, then
  // hitX below it, then hitQ.
  EXPECT_EQ(Names(s), (std::vector<std::string>{"hitP", "hitX", "hitQ"}));
}

TEST_F(SelectorTree, FirstSelectorSkipsBelowAMatchButNotItsSiblings) {
  TFirstSelector s;
  s.SetCondition("Name STARTSTEXT 'hit'");
  s.SetInput(&root);
  s.DoIt();
  // hitX matches too but lies below hitP, where the walk no longer goes; hitQ is beside hitP and
  // is still tested.
  EXPECT_EQ(Names(s), (std::vector<std::string>{"hitP", "hitQ"}));
}

TEST_F(SelectorTree, AbsFirstSelectorFindsOnlyTheFirstMatch) {
  TAbsFirstSelector s;
  s.SetCondition("Name STARTSTEXT 'hit'");
  s.SetInput(&root);
  s.DoIt();
  EXPECT_EQ(Names(s), (std::vector<std::string>{"hitP"}));
}

TEST_F(SelectorTree, LevelSelectorWithOnlyLevelTestsOnlyThatLevel) {
  TLevelSelector s;
  s.SetCondition("Name <> ''");
  // Levels count from the input as 1, so 2 means the children of R. hitX on level 3 and R itself
  // stay out.
  s.SetMaxlevel(2);
  s.SetOnlyLevel(true);
  s.SetInput(&root);
  s.DoIt();
  EXPECT_EQ(Names(s), (std::vector<std::string>{"hitP", "hitQ"}));
}

TEST_F(SelectorTree, LevelSelectorDownToMaxLevel) {
  TLevelSelector s;
  s.SetCondition("Name STARTSTEXT 'hit'");
  s.SetMaxlevel(3);
  s.SetInput(&root);
  s.DoIt();
  EXPECT_EQ(Names(s), (std::vector<std::string>{"hitP", "hitX", "hitQ"}));
}

TEST_F(SelectorTree, LevelSelectorWithMaxLevelZeroTestsOnlyTheInput) {
  TLevelSelector s;
  s.SetCondition("Name = 'R'");
  s.SetInput(&root);
  s.DoIt();
  EXPECT_TRUE(Names(s).empty());   // the input has no owner, so it is never selected
}

TEST_F(SelectorTree, FreeStandingInputIsSelectedOnlyByAllSelector) {
  {
    TAllSelector all;
    all.SetCondition("Name = 'R'");
    all.SetInput(&root);
    all.DoIt();
    EXPECT_EQ(Names(all), (std::vector<std::string>{"R"}));
  }
  // Freeing the selector let go of the input instead of freeing it (the fixture frees it).
  EXPECT_EQ(root.GetOwnersCount(), 0);
  // This selector and the next leave out an input without an owner although the condition holds
  // for it; TAllSelector listed it above.
  TFirstSelector first;
  first.SetCondition("Name = 'R'");
  first.SetInput(&root);
  first.DoIt();
  EXPECT_TRUE(Names(first).empty());
  TAbsFirstSelector absFirst;
  absFirst.SetCondition("Name = 'R'");
  absFirst.SetInput(&root);
  absFirst.DoIt();
  EXPECT_TRUE(Names(absFirst).empty());
}

TEST_F(SelectorTree, RunningTwiceListsEachMatchTwice) {
  TAllSelector s;
  s.SetCondition("Name = 'hitQ'");
  s.SetInput(&root);
  s.DoIt();
  // DoIt adds to the output list without emptying it, and the list takes the same element twice.
  s.DoIt();
  EXPECT_EQ(Names(s), (std::vector<std::string>{"hitQ", "hitQ"}));
}

TEST_F(SelectorTree, BlankConditionRaisesBeforeWalking) {
  TAllSelector s;
  s.SetCondition("   ");
  s.SetInput(&root);
  // The error is caught by hand to compare its text and position. The output list must still be
  // readable after the throw, and without entries.
  try {
    s.DoIt();
    FAIL() << "no error";
  } catch (const SyntaxExcept& e) {
    EXPECT_STREQ(e.what(), "Ocekavam indentifikator");
    EXPECT_EQ(e.Pos(), 1);
  }
  EXPECT_TRUE(Names(s).empty());
}

TEST_F(SelectorTree, SyntaxErrorOfConditionPassesOut) {
  TAllSelector s;
  s.SetCondition("Name =");
  s.SetInput(&root);
  // SetCondition accepts the incomplete text; the missing right side is reported only when DoIt
  // runs.
  EXPECT_THROW(s.DoIt(), SyntaxExcept);
}

TEST_F(SelectorTree, SelectedElementsAreSharedNotCopied) {
  TElement* q = root.Get(1);
  {
    TAllSelector s;
    s.SetCondition("Name = 'hitQ'");
    s.SetInput(&root);
    s.DoIt();
    EXPECT_EQ(s.GetSelectedElements()->Get(0), q);
    // One owner is root, the other the output list. When the selector is destroyed its share goes,
    // and the count is back at 1.
    EXPECT_EQ(q->GetOwnersCount(), 2);
    EXPECT_EQ(s.GetSelectedElements()->GetName(), "Selected elements");
  }
  EXPECT_EQ(q->GetOwnersCount(), 1);
}

// ---- over a folder tree ----

void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

TEST(TAllSelector, FindsForestUnitFilesInFolderTreeInWalkOrder) {
  dozizi::test::TTestFolder dir;
  std::filesystem::create_directories(dir / "a" / "b");
  std::filesystem::create_directories(dir / "c");
  Touch(dir / "LHC.DB");
  Touch(dir / "a" / "PP.FST");
  Touch(dir / "a" / "lhc.db");   // "=" is case-sensitive: not found
  Touch(dir / "a" / "b" / "LHC.DB");
  Touch(dir / "c" / "PP.FST");
  Touch(dir / "c" / "x.txt");

  TDirectoryElement root;
  root.SetFileName(dir.Path().string());
  // Locals are destroyed in reverse order: the selector first, then the root whose elements it
  // lists, and the folder last.
  TAllSelector s;
  s.SetCondition("(Name='LHC.DB') or (Name='PP.FST')");
  s.SetInput(&root);
  s.DoIt();
  std::vector<std::string> found;
  TOwnerEntity* out = s.GetSelectedElements();
  for (int i = 0; i < out->GetCount(); ++i) {
    auto* file = dynamic_cast<TFileElement*>(out->Get(i));
    ASSERT_NE(file, nullptr);
    found.push_back(std::filesystem::relative(file->GetFileName(), dir.Path()).generic_string());
  }
  // Inside a folder the subfolders come before the files: a/b/LHC.DB precedes a/PP.FST, and the
  // LHC.DB at the top comes last.
  EXPECT_EQ(found, (std::vector<std::string>{"a/b/LHC.DB", "a/PP.FST", "c/PP.FST", "LHC.DB"}));
}

TEST(TAllSelector, FolderConditionOnAttributes) {
  dozizi::test::TTestFolder dir;
  std::filesystem::create_directories(dir / "data" / "sub");
  Touch(dir / "data" / "P0110.DBF");
  TDirectoryElement root;
  root.SetFileName(dir.Path().string());
  TAllSelector s;
  // data is a folder but has another name, and P0110.DBF is not a folder. sub passes because
  // UpperName is compared in capitals, while GetName keeps the lower case.
  s.SetCondition("AttrDirectory AND (UpperName = 'SUB')");
  s.SetInput(&root);
  s.DoIt();
  ASSERT_EQ(s.GetSelectedElements()->GetCount(), 1);
  EXPECT_EQ(s.GetSelectedElements()->Get(0)->GetName(), "sub");
}

}  // namespace
}  // namespace dozizi::framework::selector_test
