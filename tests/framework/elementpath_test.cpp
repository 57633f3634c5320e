// elementpath_test.cpp — element paths in their text, list and element forms, and their errors.
#include "framework/elementpath.h"

#include <gtest/gtest.h>

#include "classes_fixture.h"
#include "framework/entity.h"
#include "framework/propaccess.h"
#include "framework/world.h"

namespace dozizi::framework {
namespace {

// The world's object model holds ABC, DEF and GHI; a plain named element stands apart.
class ElementPath : public test::TRegisteredClasses {
 protected:
  void SetUp() override {
    // The base fixture is set up before the world is built, and TearDown undoes the two in reverse
    // order.
    TRegisteredClasses::SetUp();
    world = &CreateWorld();
    for (const char* name : {"ABC", "DEF", "GHI"}) {
      auto* e = new TOwnerEntity();
      e->SetName(name);
      // The object model takes the new element over; nothing in the tests deletes it. The leaf is
      // a fixture member and so is never added to the model.
      world->GetObjectModel()->AddElement(e);
    }
    leaf.SetName("leaf");
  }
  void TearDown() override {
    FreeWorld();
    TRegisteredClasses::TearDown();
  }
  TEntity& Model() { return *world->GetObjectModel(); }
  // Gives the text of an EPathError, or "no error" when the call returns normally, which matches
  // none of the expected messages, so a case that fails to throw shows up in the comparison.
  // Exceptions of unrelated types pass through and fail the test.
  static std::string ErrorOf(auto&& call) {
    try {
      call();
    } catch (const EPathError& e) {
      return e.what();
    }
    return "no error";
  }

  TWorld* world = nullptr;
  TOwnerElement leaf;
};

TEST_F(ElementPath, APropertyNameReadsItsTextIgnoringCase) {
  EXPECT_EQ(ExecuteCommandLine(leaf, "Name"), "leaf");
  EXPECT_EQ(ExecuteCommandLine(leaf, " name "), "leaf");
  // An unknown property gives empty text, not an error.
  EXPECT_EQ(ExecuteCommandLine(leaf, "NoSuchProperty"), "");
}

TEST_F(ElementPath, StepsThroughClassTypedPropertiesAndSearches) {
  EXPECT_EQ(ExecuteCommandLine(*world, "ObjectModel.Name"), "Object model");
  TElement* abc = Model().Get(0);
  EXPECT_EQ(ExecuteCommandLine(Model(), "FINDELEMENTBYNAME(abc).ID"), std::to_string(abc->GetID()));
  EXPECT_EQ(ExecuteCommandLine(*world, "ObjectModel.FindElementByName(def).Name"), "DEF");
  // All three elements are of this class; the search answers the first in list order, which is
  // ABC.
  EXPECT_EQ(ExecuteCommandLine(*world, "ObjectModel.FINDELEMENTBYCLASS(TOwnerEntity).Name"), "ABC");
}

TEST_F(ElementPath, TheElementFormEndsAtASearchOrAClassTypedProperty) {
  EXPECT_EQ(ExecuteCommandLineToElement(Model(), "FINDELEMENTBYNAME(abc)"), Model().Get(0));
  EXPECT_EQ(ExecuteCommandLineToElement(*world, "ObjectModel"), &Model());
  // A search without a match gives nullptr in this form, while the text form raises an error for
  // it, as the NotFoundByName case shows.
  EXPECT_EQ(ExecuteCommandLineToElement(Model(), "FINDELEMENTBYNAME(xyz)"), nullptr);
  EXPECT_EQ(ExecuteCommandLineToElement(*world, ""), nullptr);
}

TEST_F(ElementPath, TheListFormGivesOneLinePerElementInOrder) {
  EXPECT_EQ(ExecuteCommandLineToList(*world, "ObjectModel.ELEMENT.Name"),
            (std::vector<std::string>{"ABC", "DEF", "GHI"}));
  // Without ELEMENT the list form still works and gives a single line for the starting element.
  EXPECT_EQ(ExecuteCommandLineToList(leaf, "Name"), (std::vector<std::string>{"leaf"}));
}

struct PathErrorCase {
  const char* name;
  const char* path;
  int form;   // 0 text, 1 list, 2 element; evaluated on the object model (or the leaf when onLeaf)
  bool onLeaf;
  const char* message;
};

// Joins the world fixture with the parameter interface, so each error case runs against a freshly
// built world.
class ElementPathError : public ElementPath, public ::testing::WithParamInterface<PathErrorCase> {};

TEST_P(ElementPathError, ReportsTheCzechMessage) {
  const PathErrorCase& c = GetParam();
  // The casts bring both operands to the common base, so the conditional yields one reference
  // type.
  TElement& self = c.onLeaf ? static_cast<TElement&>(leaf) : static_cast<TElement&>(Model());
  const std::string message = ErrorOf([&] {
    if (c.form == 0) ExecuteCommandLine(self, c.path);
    if (c.form == 1) ExecuteCommandLineToList(self, c.path);
    if (c.form == 2) ExecuteCommandLineToElement(self, c.path);
  });
  EXPECT_EQ(message, c.message);
}

// Positions count from 1. FINDELEMENTBYNAME has 17 letters, so in "FINDELEMENTBYNAME(abc)" the
// closing parenthesis is character 22, and a missing full stop is reported there and not at 23. In
// the unclosed case character 22 is the full stop standing where the parenthesis should be.
// FINDFIRST is reported as an object not found, although ABC exists. The leaf has no owner, so the
// last message ends with an empty name and its trailing space must stay.
const PathErrorCase kPathErrors[] = {
    {"NotFoundByName", "FINDELEMENTBYNAME(abx).ID", 0, false, "Chyba ... nenalezl jsem objekt abx"},
    {"NoFullStopAfterSearch", "FINDELEMENTBYNAME(abc)", 0, false,
     "Chyba syntaxe. .. na pozici 22 očekávám \".\""},
    {"NoClosingParenthesis", "FINDELEMENTBYNAME(abc.Name", 0, false,
     "Chyba syntaxe. .. na pozici 22 očekávám \")\""},
    {"SearchOnANonEntity", "FINDELEMENTBYNAME(x).Name", 0, true,
     "Objekt na pozici 17 není Entita ... nelze prohledávat"},
    {"UnknownFunctionFindsNothing", "FINDFIRST(abc).Name", 0, false, "Chyba ... nenalezl jsem objekt abc"},
    {"ListJunkAfterProperty", "ELEMENT.Name.X", 1, false, "Chybné zakončení příkazu: ."},
    {"ListOnANonEntity", "ELEMENT.Name", 1, true, "Poslední objekt není Entita - nelze vytvořit seznam !"},
    {"StepThroughNil", "Owner.Name", 0, true, "Chyba ... nenalezl jsem objekt "},
};

INSTANTIATE_TEST_SUITE_P(Paths, ElementPathError, ::testing::ValuesIn(kPathErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementPath, AnUnregisteredClassInASearchPassesEClassNotFound) {
  // A class name that is not registered surfaces as EClassNotFound and not as one of the Czech
  // path messages, so code that evaluates paths has to expect both kinds of exception.
  EXPECT_THROW(ExecuteCommandLine(Model(), "FINDELEMENTBYCLASS(TNoSuchClass).Name"), EClassNotFound);
}

}  // namespace
}  // namespace dozizi::framework
