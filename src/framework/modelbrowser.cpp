// modelbrowser.cpp — tree, detail list and status text of the model browser.
#include "framework/modelbrowser.h"

#include "framework/entity.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/specialentities.h"
#include "framework/world.h"

namespace dozizi::framework {
namespace {

// Builds the tree, detail list and status text from live model elements. Nodes and rows keep
// handles, so a node's element is looked up again when it is needed and may come back null.
// SetModel and Expand hand nodes to Decorate, which sets their images and leaves one placeholder
// child, while Select writes the status text and has RefillList produce the rows. FShowOwners
// decides whether owners or elements are read, and FSelected has to leave a subtree before its
// nodes are freed.
TElement* FromHandle(std::int64_t handle) {
  return handle == 0 ? nullptr : dynamic_cast<TElement*>(HandleObject(handle));
}

// The owners a node of e lists in owners mode: an envelope its one owner, other elements their owners.
std::vector<TElement*> OwnersOf(TElement* e) {
  std::vector<TElement*> owners;
  if (auto* envelope = dynamic_cast<TEnvelopeEntity*>(e)) {
    if (envelope->GetOwner() != nullptr) owners.push_back(envelope->GetOwner());
    return owners;
  }
  // Null owners are skipped, so the result can be shorter than GetOwnersCount.
  for (int i = 0; i < e->GetOwnersCount(); ++i) {
    if (TElement* o = e->GetOwnerEntity(i)) owners.push_back(o);
  }
  return owners;
}

std::vector<TElement*> ElementsOf(TElement* e) {
  std::vector<TElement*> elements;
  auto* entity = dynamic_cast<TEntity*>(e);
  // An element that is no TEntity, or an entity without an element list, is a leaf: the empty
  // result means no expander in the tree.
  if (entity == nullptr || entity->Elements() == nullptr) return elements;
  for (TElement* child : entity->Elements()->Items()) {
    if (child != nullptr) elements.push_back(child);
  }
  return elements;
}

int OwnerCount(TElement* e) {
  if (auto* envelope = dynamic_cast<TEnvelopeEntity*>(e)) return envelope->GetOwner() != nullptr ? 1 : 0;
  return e->GetOwnersCount();
}

}  // namespace

TBrowserNode::TBrowserNode(TElement* element, TBrowserNode* parent)
    : FHandle(ObjectHandle(element)), FParent(parent), FText(element != nullptr ? element->GetName() : std::string()) {}

TElement* TBrowserNode::Element() const { return FromHandle(FHandle); }

TModelBrowser::TModelBrowser() : FColumns{"Name", "Count", "Owners"} {}
TModelBrowser::~TModelBrowser() = default;

// Null without a world, without a class, or when the model found is not a TRegisterClassModel;
// callers then keep the image index they have, -1 at first.
TRegisterClassModel* TModelBrowser::ClassModel(const TMetaClass* cls) {
  TWorld* world = World();
  if (world == nullptr || cls == nullptr) return nullptr;
  return dynamic_cast<TRegisterClassModel*>(world->GetSystemRegister()->GetClassModels()->GetItemForClass(cls));
}

// Resets a node to its collapsed state, freeing the whole subtree below it. A node whose element
// is gone ends up with no children.
void TModelBrowser::Decorate(TBrowserNode& node) {
  node.FChildren.clear();
  node.FExpanded = false;
  TElement* e = node.Element();
  if (e == nullptr) return;
  if (TRegisterClassModel* model = ClassModel(&e->GetClass())) {
    node.FImageIndex = model->GetImageIndex();
    node.FSelectedIndex = model->GetImageSelectedIndex();
  }
  const std::vector<TElement*> below = FShowOwners ? OwnersOf(e) : ElementsOf(e);
  // The placeholder already stands for the first element below but is not decorated itself;
  // decorating it here would recurse down the whole model.
  if (!below.empty()) node.FChildren.push_back(std::make_unique<TBrowserNode>(below.front(), &node));
}

TBrowserNode* TModelBrowser::AddChild(TBrowserNode& parent, TElement* e) {
  // Nodes live on the heap, so parent pointers and returned nodes stay valid when the vector
  // grows.
  parent.FChildren.push_back(std::make_unique<TBrowserNode>(e, &parent));
  TBrowserNode* child = parent.FChildren.back().get();
  Decorate(*child);
  return child;
}

TBrowserNode* TModelBrowser::SetModel(TElement* e) {
  FRoots.push_back(std::make_unique<TBrowserNode>(e, nullptr));
  TBrowserNode* root = FRoots.back().get();
  Decorate(*root);
  Select(root);
  return root;
}

// With A, B and C below, the placeholder for A gets its images and its own placeholder, then B and
// C are added, giving three children.
void TModelBrowser::Expand(TBrowserNode& node) {
  TElement* e = node.Element();
  if (e == nullptr) return;
  const std::vector<TElement*> below = FShowOwners ? OwnersOf(e) : ElementsOf(e);
  node.FExpanded = true;
  if (below.empty() || node.FChildren.empty()) return;
  // The placeholder stays as the first child; the rest is added once.
  node.FChildren.resize(1);
  Decorate(*node.FChildren.front());
  for (std::size_t i = 1; i < below.size(); ++i) AddChild(node, below[i]);
}

void TModelBrowser::Collapse(TBrowserNode& node) {
  // Climbs from the selection towards the root; meeting a child of node proves that the selection
  // lies below it. This must happen before Decorate frees those children. Status text and rows
  // stay as they were, since Select is not called.
  for (TBrowserNode* s = FSelected; s != nullptr; s = s->Parent()) {
    if (s->Parent() == &node) {
      FSelected = &node;   // the selected node is about to go
      break;
    }
  }
  Decorate(node);
}

void TModelBrowser::SetDontShowList(bool b) {
  if (b == FDontShowList) return;
  FDontShowList = b;
  if (!b) RefillList();
}

void TModelBrowser::Select(TBrowserNode* node) {
  FSelected = node;
  TElement* e = node != nullptr ? node->Element() : nullptr;
  if (e == nullptr) {
    FStatusText.clear();
    FItems.clear();
    return;
  }
  FStatusText = e->GetName() + " (" + e->ClassName() + ")" +
                (GetRegisteredClass(e->ClassName()) != nullptr ? " R+" : " R-");
  if (!FDontShowList) RefillList();
}

void TModelBrowser::RefillList() {
  FItems.clear();
  TElement* e = FSelected != nullptr ? FSelected->Element() : nullptr;
  if (e == nullptr) return;
  if (FShowOwners) {
    FColumns = {"Name", "Count", "Owners"};
    // Makes the next refill in elements mode rebuild its columns, even for an unchanged sub-class;
    // otherwise the owner captions would remain.
    FColumnsBuilt = false;
    for (TElement* owner : OwnersOf(e)) {
      TBrowserListItem item;
      item.Caption = owner->GetName();
      item.Handle = ObjectHandle(owner);
      if (TRegisterClassModel* model = ClassModel(&owner->GetClass())) item.ImageIndex = model->GetImageIndex();
      auto* entity = dynamic_cast<TEntity*>(owner);
      item.Columns = {std::to_string(entity != nullptr ? entity->GetCount() : 0), std::to_string(OwnerCount(owner))};
      FItems.push_back(std::move(item));
    }
    return;
  }
  TRegisterClassModel* model = ClassModel(&e->GetClass());
  const TMetaClass* subClass = model != nullptr ? GetRegisteredClass(model->GetSubClass()) : nullptr;
  // FListSubClass starts as null, which is also the value for "no sub-class", so the flag is
  // needed to tell the first build apart.
  if (!FColumnsBuilt || subClass != FListSubClass) {
    FColumnsBuilt = true;
    FListSubClass = subClass;
    FColumns = {"Name"};
    FListProperties.clear();
    if (TRegisterClassModel* subModel = ClassModel(subClass)) {
      TOwnerEntity* props = subModel->GetPropertyModels();
      for (int i = 0; i < props->GetCount(); ++i) {
        auto* p = dynamic_cast<TRegisterPropertyModel*>(props->Get(i));
        if (p == nullptr) continue;
        // Both lists grow together: property i belongs to column i + 1, because column 0 is
        // "Name".
        FListProperties.push_back(p->GetName());
        FColumns.push_back(p->GetAlias());
      }
    }
  }
  for (TElement* child : ElementsOf(e)) {
    TBrowserListItem item;
    item.Caption = child->GetName();
    item.Handle = ObjectHandle(child);
    if (TRegisterClassModel* m = ClassModel(&child->GetClass())) item.ImageIndex = m->GetImageIndex();
    for (const std::string& p : FListProperties) item.Columns.push_back(child->GetPropertyStringByName(p));
    FItems.push_back(std::move(item));
  }
}

}  // namespace dozizi::framework
