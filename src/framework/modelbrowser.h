// modelbrowser.h — the contents of the model browser: a lazily expanded element tree, the detail list
// of the selected element and its status text, kept without any window.
//
// The browser window (framework/ui/f_explorerform.h) shows what this class computes and forwards the
// user's actions to it; tests drive it directly. Two modes: elements (each entity's elements below it)
// and owners (each element's owners below it). A node that was never expanded holds one placeholder
// child, so that it shows an expander; expanding fills in the rest, collapsing goes back to the
// placeholder. Class models of the system register (world.h) give nodes their images and the list
// its property columns.
//
// Nodes and list items refer to elements by handle (propaccess.h): nothing here owns or frees a model
// element, and an element freed meanwhile reads as nil instead of dangling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dozizi::framework {

class TElement;
class TRegisterClassModel;
class TMetaClass;

class TBrowserNode {
 public:
  TBrowserNode(TElement* element, TBrowserNode* parent);

  TElement* Element() const;   // nil once the element is gone
  TBrowserNode* Parent() const { return FParent; }
  const std::string& Text() const { return FText; }   // the element's Name when the node was made
  int ImageIndex() const { return FImageIndex; }
  int SelectedIndex() const { return FSelectedIndex; }
  bool Expanded() const { return FExpanded; }
  int ChildCount() const { return static_cast<int>(FChildren.size()); }
  TBrowserNode* Child(int i) const { return FChildren.at(static_cast<std::size_t>(i)).get(); }

 private:
  friend class TModelBrowser;
  std::int64_t FHandle = 0;
  TBrowserNode* FParent = nullptr;
  std::string FText;
  int FImageIndex = -1;
  int FSelectedIndex = -1;
  bool FExpanded = false;
  std::vector<std::unique_ptr<TBrowserNode>> FChildren;
};

// One row of the detail list.
struct TBrowserListItem {
  std::string Caption;
  std::int64_t Handle = 0;              // of the element the row stands for
  int ImageIndex = -1;
  std::vector<std::string> Columns;     // the texts of the columns after the first
};

class TModelBrowser {
 public:
  TModelBrowser();
  ~TModelBrowser();

  bool ShowOwners() const { return FShowOwners; }
  void SetShowOwners(bool b) { FShowOwners = b; }
  bool DontShowList() const { return FDontShowList; }
  // Turning the list back on refills it for the selected node.
  void SetDontShowList(bool b);

  // Adds a root node for e (decorated) and selects it; answers the node.
  TBrowserNode* SetModel(TElement* e);
  int RootCount() const { return static_cast<int>(FRoots.size()); }
  TBrowserNode* Root(int i) const { return FRoots.at(static_cast<std::size_t>(i)).get(); }

  // Fills the node's children (elements or owners); collapsing leaves one placeholder child again.
  void Expand(TBrowserNode& node);
  void Collapse(TBrowserNode& node);

  // Selection change: the status text and, unless DontShowList, the detail list.
  void Select(TBrowserNode* node);
  TBrowserNode* Selected() const { return FSelected; }
  const std::string& StatusText() const { return FStatusText; }

  // Column captions of the detail list ("Name" first) and its rows.
  const std::vector<std::string>& Columns() const { return FColumns; }
  const std::vector<TBrowserListItem>& Items() const { return FItems; }
  // The property names behind the columns after "Name" (elements mode).
  const std::vector<std::string>& ListProperties() const { return FListProperties; }

 private:
  void Decorate(TBrowserNode& node);
  TBrowserNode* AddChild(TBrowserNode& parent, TElement* e);
  void RefillList();
  TRegisterClassModel* ClassModel(const TMetaClass* cls);

  bool FShowOwners = false;
  bool FDontShowList = false;
  std::vector<std::unique_ptr<TBrowserNode>> FRoots;
  TBrowserNode* FSelected = nullptr;
  std::string FStatusText;
  std::vector<std::string> FColumns;
  std::vector<std::string> FListProperties;
  std::vector<TBrowserListItem> FItems;
  const TMetaClass* FListSubClass = nullptr;   // the sub-class the columns were built for
  bool FColumnsBuilt = false;
};

}  // namespace dozizi::framework
