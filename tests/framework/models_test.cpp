// models_test.cpp — inheritance trees, model property lists, links and tools built from models.
#include "framework/models.h"

#include <gtest/gtest.h>

#include "classes_fixture.h"
#include "framework/propaccess.h"
#include "framework/tool.h"

namespace dozizi::framework {
namespace {

// A tool with a value and a tool slot, built from models in the tests below.
class TModelledTool : public TTechnology {
  DOZIZI_CLASS(TModelledTool, TTechnology)

 public:
  std::string FText;
  int FNumber = 0;
  TTool* FHelper = nullptr;
  TTool* GetHelper() const { return FHelper; }
  void SetHelper(TTool* t) { FHelper = t; }
};

// Models address these properties by name. Values travel as text, so "41" ends up as 41 in
// FNumber, and Helper accepts a tool, which lets a built tool be attached to its parent's slot.
const TMetaClass& TModelledTool::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TModelledTool>("TModelledTool", "tests")
                                     .String("Text", &TModelledTool::FText, &TModelledTool::FText)
                                     .Integer("Number", &TModelledTool::FNumber, &TModelledTool::FNumber)
                                     .Object<TTool>("Helper", &TModelledTool::GetHelper, &TModelledTool::SetHelper)
                                     .Build();
  return meta;
}

class Models : public test::TRegisteredClasses {
 protected:
  void SetUp() override {
    TRegisteredClasses::SetUp();
    // A model stores its tool's class as a name, so TModelledTool has to be registered before
    // CreateSelfByModel can find it.
    RegisterElementClass(TModelledTool::ClassInfo());
  }
};

// TEntity at the top, TNameEntity below it, TOwnerEntity below that.
TEST_F(Models, AnInheritanceTreeOrdersModelsByInheritance) {
  TInheritanceModelEntity root;
  root.SetNewClassName("TEntity");
  // TOwnerEntity is added before its base TNameEntity on purpose. It first has to hang under
  // TEntity and then move below TNameEntity when that one arrives.
  root.SetNewClassName("TOwnerEntity");
  root.SetNewClassName("TNameEntity");
  ASSERT_EQ(root.GetItems()->GetCount(), 1);
  auto* entity = dynamic_cast<TInheritanceModel*>(root.GetItem(0));
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->GetName(), "TEntity");
  ASSERT_EQ(entity->GetItems()->GetCount(), 1);
  auto* named = dynamic_cast<TInheritanceModel*>(entity->GetItem(0));
  EXPECT_EQ(named->GetElementClassName(), "TNameEntity");
  ASSERT_EQ(named->GetItems()->GetCount(), 1);
  EXPECT_EQ(static_cast<TInheritanceModel*>(named->GetItem(0))->GetElementClassName(), "TOwnerEntity");
  EXPECT_EQ(root.GetItems()->GetName(), "ITEMS");

  // TSortedEntity is not in the tree, so the search settles on its nearest ancestor there,
  // TOwnerEntity, and that counts as success. TElement has no ancestor in the tree, which gives
  // error 1 and no actual item.
  root.SetFindClassName("TSortedEntity");
  EXPECT_EQ(root.GetActualClassName(), "TOwnerEntity");
  EXPECT_FALSE(root.GetIsError());
  root.SetFindClassName("TElement");
  EXPECT_EQ(root.GetError(), 1);
  EXPECT_EQ(root.GetActualItem(), nullptr);

  root.SetFindClassName("TNameEntity");
  // Deletes whatever the last search made the actual item, so the search must come first. The
  // items below it go too, and with no actual item left the error is 3.
  root.SetDeleteActualItem(true);
  EXPECT_EQ(root.GetError(), 3);
  EXPECT_EQ(entity->GetItems()->GetCount(), 0);   // TNameEntity and TOwnerEntity below it are gone
  // With both lower classes gone, the same search now falls back to TEntity.
  root.SetFindClassName("TOwnerEntity");
  EXPECT_EQ(root.GetActualClassName(), "TEntity");
}

TEST_F(Models, AnUnregisteredNameSetsErrorTwo) {
  TInheritanceModelEntity root;
  root.SetNewClassName("TNoSuchClass");
  EXPECT_EQ(root.GetError(), 2);
  EXPECT_EQ(root.GetActualItem(), nullptr);
  // This getter changes state: without an actual item it answers "NIL" and turns error 2 into 3.
  // Error 2 therefore has to be checked before the name is read.
  EXPECT_EQ(root.GetActualClassName(), "NIL");
  EXPECT_EQ(root.GetError(), 3);
  // Setting the actual class replaces an existing item. With none to replace, even a registered
  // name leaves error 3 in place.
  root.SetActualClassName("TEntity");
  EXPECT_EQ(root.GetError(), 3);
}

TEST_F(Models, ReplacingTheActualClassRebuildsItsPlace) {
  TInheritanceModelEntity root;
  root.SetNewClassName("TEntity");
  root.SetActualClassName("TOwnerEntity");
  EXPECT_EQ(root.GetError(), 0);
  EXPECT_EQ(root.GetActualClassName(), "TOwnerEntity");
  // The count stays at 1, which shows that TEntity was replaced and not joined by a second item.
  EXPECT_EQ(root.GetItems()->GetCount(), 1);
  // A name that is not registered is ignored, and the item class stays as it was.
  root.SetItemClassName("TNoSuchClass");
  EXPECT_EQ(root.GetItemClassName(), "TInheritanceModel");
}

TEST_F(Models, AModelPropertyListAnswersEveryNameWithAPropertyModel) {
  TModelProperties list;
  // Reading an unknown name adds a property model to the list and answers that model's handle as
  // decimal text, not a property value. A mere read can therefore grow the list.
  const std::string handle = list.GetPropertyStringByName("Barva");
  ASSERT_EQ(list.GetCount(), 1);
  auto* model = dynamic_cast<TPropertyModel*>(list.Get(0));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(handle, std::to_string(ObjectHandle(model)));
  // Names match regardless of case, so "barva" finds the model made for "Barva" and sets its value
  // instead of adding a second one.
  list.SetPropertyStringByName("barva", "2");
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(model->GetValue(), "2");
}

TEST_F(Models, NamedPartsAppearOnFirstReadOnly) {
  TToolModel model;
  // These questions must not create the parts they ask about; the count of 0 afterwards proves it.
  // The parts come into being with the SetNew calls below.
  EXPECT_TRUE(model.GetNoModelProperties());
  EXPECT_TRUE(model.GetNoModelTools());
  EXPECT_EQ(model.GetCount(), 0);
  model.SetNewPropertyName("Text");
  model.SetNewToolName("Pomocník");
  model.SetNewImage("obr.bmp");
  EXPECT_FALSE(model.GetNoModelProperties());
  EXPECT_EQ(model.GetLastPropertyModel()->GetName(), "Text");
  EXPECT_EQ(model.GetLastTool()->GetName(), "Pomocník");
  EXPECT_FALSE(model.GetNoImages());
  EXPECT_NE(model.FindElementName("properties"), nullptr);
}

TEST_F(Models, ATechnologyBuildsItsToolsFromItsModel) {
  auto* model = new TToolModel();
  model->SetName("Hlavní");
  model->SetElementClassName("TModelledTool");
  model->SetNewToolName("Pomocník");
  TToolModel* helperModel = model->GetLastTool();
  helperModel->SetElementClassName("TModelledTool");
  // Names the parent's property that receives the built tool; this is how tool.FHelper gets its
  // value.
  helperModel->SetAttachToPropertyName("Helper");
  helperModel->SetNewPropertyName("Text");
  helperModel->GetLastPropertyModel()->SetValue("ahoj");
  model->SetNewToolName("Neznámý");
  // An unknown class skips this one tool and posts a message, while its sibling is still built.
  // That is why one tool is expected from two models.
  model->GetLastTool()->SetElementClassName("TNoSuchTool");

  TModelledTool tool;
  tool.SetName("Hlavní");
  // The model has to be attached before CreateSelfByModel, which otherwise just posts a warning.
  tool.SetSelfModel(model);
  tool.CreateSelfByModel();
  ASSERT_EQ(tool.GetTools()->GetCount(), 1);
  auto* helper = dynamic_cast<TModelledTool*>(tool.GetTool(0));
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetName(), "Pomocník");
  EXPECT_EQ(helper->FText, "ahoj");
  EXPECT_EQ(tool.FHelper, helper);
  EXPECT_EQ(helper->GetSelfModel(), helperModel);
  EXPECT_EQ(PostedTexts(8), std::vector<std::string>{"Unknown class: TNoSuchTool"});

  helper->FText = "nazdar";
  // Works in the opposite direction to building: the present property values go back into the
  // models. Called on the parent, it reaches the helper's model too.
  tool.UpdateModel();
  EXPECT_EQ(helperModel->GetLastPropertyModel()->GetValue(), "nazdar");
}

TEST_F(Models, AToolWithoutAModelWarns) {
  TTool tool;
  tool.SetName("Bez");
  tool.CreateSelfByModel();
  EXPECT_EQ(PostedTexts(8), std::vector<std::string>{"Tool: Bez class: TTool Has no model!"});
}

TEST_F(Models, AClassThatIsNoToolBuildsNothing) {
  TTechnology technology;
  TToolModel model;
  // The class exists but does not derive from TTool, so the result is nullptr with a message
  // different from the one for an unknown class.
  model.SetElementClassName("TOwnerEntity");
  EXPECT_EQ(technology.CreateToolByModel(&model), nullptr);
  EXPECT_EQ(PostedTexts(8), std::vector<std::string>{"Class: TOwnerEntity is not a Tool"});
}

TEST_F(Models, LinksCarryAPropertyValueBetweenInstances) {
  // Two tools built from models; the target's Number property model links to the source's.
  TModelledTool source, target;
  source.SetName("Zdroj");
  target.SetName("Cil");
  auto* sourceModel = new TToolModel();
  sourceModel->SetName("Zdroj");
  sourceModel->SetElementClassName("TModelledTool");
  sourceModel->SetNewPropertyName("Number");
  source.SetSelfModel(sourceModel);
  sourceModel->GetLastPropertyModel()->SetValue("41");
  // The source is built first: its model value "41" has to be in place before the target is built
  // and follows its link.
  source.CreateSelfByModel();
  EXPECT_EQ(source.FNumber, 41);

  auto* targetModel = new TToolModel();
  targetModel->SetName("Cil");
  targetModel->SetElementClassName("TModelledTool");
  targetModel->SetNewPropertyName("Number");
  TPropertyModel* number = targetModel->GetLastPropertyModel();
  number->SetLinkOnly(true);
  // The target's own property model has no value, so a 41 in target.FNumber can come only through
  // this link.
  number->SetNewSourceLink(sourceModel->GetLastPropertyModel());
  target.SetSelfModel(targetModel);
  target.CreateSelfByModel();
  // A source link carries the value of its element (the source's property model) to the property
  // model that holds it; LinkOnly keeps the target's own model value from being set first.
  EXPECT_EQ(target.FNumber, 41);
  EXPECT_EQ(number->GetLinks()->GetCount(), 1);
}

}  // namespace
}  // namespace dozizi::framework
