// f_explorerform.cpp — the model browser window.
#include "framework/ui/f_explorerform.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPixmap>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/pathroutines.h"
#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "framework/world.h"
#include "platform/sys/paths.h"

namespace dozizi::framework {
namespace {

// Presents a TModelBrowser as a window with an element tree, a detail list and a status line. Tree
// items carry the address of their browser node under kNodeRole, so an expansion or collapse is
// applied to the node first and the items below are then rebuilt from it. Selection changes run
// through OnSelect, which passes the element to the watch window, then updates the browser, the
// status line and the list. FFilling mutes OnSelect while items are being replaced.
constexpr int kNodeRole = Qt::UserRole + 1;

}  // namespace

TExplorerForm::TExplorerForm(TExplorer* tool, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      FTool(tool),
      FTreeView(new QTreeWidget(this)),
      FListView(new QTreeWidget(this)),
      FStatusBar(new QStatusBar(this)),
      FPopupMenu(new QMenu(this)),
      FBitBtn1(new QToolButton(this)),
      Fb_W(new QToolButton(this)) {
  setWindowTitle("Prohlížeč modelu");
  resize(494, 368);
  // Icons are loaded once, here. If no world exists yet, FImages stays empty and the items are
  // shown without icons.
  LoadImages();

  auto* toolBar = new QToolBar(this);
  toolBar->setFixedHeight(36);
  FBitBtn1->setText("Detail");
  FBitBtn1->setToolTip("Zapne / Vypne zobrazení druhého okna (toho s detaily)");
  connect(FBitBtn1, &QToolButton::clicked, this, [this] { SetDontShowList(!FBrowser.DontShowList()); });
  Fb_W->setText("W");
  Fb_W->setToolTip("Zobrazí separátní okénko pro sledování vlastností vybraného elementu");
  connect(Fb_W, &QToolButton::clicked, this, [this] { ToggleWatch(); });
  toolBar->addWidget(FBitBtn1);
  toolBar->addWidget(Fb_W);
  auto* views = new QActionGroup(this);
  const char* hints[] = {"Obsah pravého okna zobrazí jako ikony", "Obsah pravého okna zobrazí jako seznam",
                         "Obsah pravého okna zobrazí jako seznam s vlastnostmi"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = toolBar->addAction(QString::number(i + 1));
    a->setToolTip(QString::fromUtf8(hints[i]));
    a->setCheckable(true);
    a->setChecked(i == 0);
    // An action group is exclusive by default, so checking one button unchecks another. That other
    // button also emits toggled, with on false, which the handler ignores.
    views->addAction(a);
    // Icons and list show names only; the report view adds the property columns.
    connect(a, &QAction::toggled, this, [this, i](bool on) {
      if (on) FListView->setHeaderHidden(i != 2);
    });
  }
  // The first button was checked before its toggled signal was connected, so the initial state of
  // the header has to be set by hand.
  FListView->setHeaderHidden(true);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(FTreeView);
  splitter->addWidget(FListView);
  // The two sizes add up to the initial window width: 233 for the tree and 494 - 233 = 261 for the
  // list.
  splitter->setSizes({233, 494 - 233});
  FTreeView->setHeaderHidden(true);
  FTreeView->setIndentation(23);
  FTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  FListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FListView->setRootIsDecorated(false);
  FListView->setHeaderLabels({"Name", "Count", "Owners"});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar);
  layout->addWidget(splitter, 1);
  layout->addWidget(FStatusBar);

  const struct {
    const char* text;
    int code;
  } commands[] = {{"Zobraz", 33}, {"Vlastnosti", 63}, {"Prohlížej model odtud", 39}, {"Prohlížej &vlastníky", 40},
                  {nullptr, 0},   {"OIL", 87},        {"Load", 27},                  {"Save", 26}};
  for (const auto& c : commands) {
    if (c.text == nullptr) {
      FPopupMenu->addSeparator();
      continue;
    }
    // The menu outlives the local commands array, so the lambda captures a copy of the number and
    // not the loop reference.
    const int code = c.code;
    FPopupMenu->addAction(QString::fromUtf8(c.text), this, [this, code] { PostCommand(code); });
  }
  connect(FTreeView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { FPopupMenu->popup(FTreeView->viewport()->mapToGlobal(p)); });

  // The node must be expanded before FillChildren runs, because FillChildren copies whatever
  // children the node has at that moment. The collapse handler below keeps the same order.
  connect(FTreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (TBrowserNode* node = NodeOf(item)) {
      FBrowser.Expand(*node);
      FillChildren(item);
    }
  });
  connect(FTreeView, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (TBrowserNode* node = NodeOf(item)) {
      FBrowser.Collapse(*node);
      FillChildren(item);
    }
  });
  connect(FTreeView, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelect(current); });
}

TExplorerForm::~TExplorerForm() {
  // The watch window is created without a parent, so Qt's parent-child cleanup would not delete
  // it. FW is already null if that window was closed earlier.
  if (FW) delete FW.data();
}

// Returns null for a null item and for an item without stored data. Pass only tree items: list
// rows keep their Handle under the same role, and it would be cast to a node pointer here.
TBrowserNode* TExplorerForm::NodeOf(const QTreeWidgetItem* item) {
  return item != nullptr ? reinterpret_cast<TBrowserNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

void TExplorerForm::LoadImages() {
  TWorld* world = World();
  if (world == nullptr) return;
  TStringListElement* images = world->GetSystemRegister()->GetImages();
  for (int i = 0; i < images->GetCount(); ++i) {
    const std::string name = images->GetString(i);
    const std::string path = IsRelativePath(name) ? ExeFolder() + name : name;
    QPixmap pixmap(QString::fromStdString(sys::FindNoCase(sys::NativePath(path)).string()));
    if (!pixmap.isNull()) pixmap.setMask(pixmap.createMaskFromColor(Qt::gray));
    // A picture that fails to load still adds an empty icon. This keeps position i in FImages
    // equal to string i of the register; skipping one would shift all later icons.
    FImages.push_back(QIcon(pixmap));
  }
}

// An index outside the loaded images, such as -1, gives an empty icon.
QIcon TExplorerForm::Image(int index) const {
  return index >= 0 && index < FImages.size() ? FImages[index] : QIcon();
}

// Builds the item and, by recursion, items for all present descendants of the node. The caller
// must insert the result into the tree or a parent item, which then owns it. The item holds a bare
// node address, so it must not be used after the node is gone.
QTreeWidgetItem* TExplorerForm::MakeItem(TBrowserNode& node) {
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(node.Text())});
  item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
  item->setIcon(0, Image(node.ImageIndex()));
  item->setChildIndicatorPolicy(node.ChildCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                      : QTreeWidgetItem::DontShowIndicator);
  for (int i = 0; i < node.ChildCount(); ++i) item->addChild(MakeItem(*node.Child(i)));
  return item;
}

// Rebuilds the items below item from its node (the node's children may have been replaced).
void TExplorerForm::FillChildren(QTreeWidgetItem* item) {
  TBrowserNode* node = NodeOf(item);
  if (node == nullptr) return;
  // Restoring the old value, not plain false, lets a nested call leave the flag set for the outer
  // one.
  const bool wasFilling = FFilling;
  FFilling = true;
  FTreeView->setUpdatesEnabled(false);
  // Walks up from the current item to see whether it lies below item. For a current item C under B
  // under item, C fails the test and B passes it. If item itself is current the answer is false,
  // since its own selection survives the rebuild.
  const bool selectedBelow = [&] {
    for (QTreeWidgetItem* c = FTreeView->currentItem(); c != nullptr; c = c->parent()) {
      if (c->parent() == item) return true;
    }
    return false;
  }();
  // The selection moves up before the children go, so that the tree does not pick a new current
  // item by itself while the selected one is removed.
  if (selectedBelow) FTreeView->setCurrentItem(item);
  // takeChildren hands the detached items to the caller, so they are deleted here. Their nodes may
  // already be gone, so the stored addresses must not be followed.
  qDeleteAll(item->takeChildren());
  for (int i = 0; i < node->ChildCount(); ++i) item->addChild(MakeItem(*node->Child(i)));
  FTreeView->setUpdatesEnabled(true);
  FFilling = wasFilling;
  // OnSelect ignored the change made above while FFilling was set, so the new selection is
  // reported here, after the flag is restored.
  if (selectedBelow) OnSelect(item);
}

void TExplorerForm::SetModel(TElement* e) {
  TBrowserNode* root = FBrowser.SetModel(e);
  QTreeWidgetItem* item = MakeItem(*root);
  FTreeView->addTopLevelItem(item);
  FTreeView->setCurrentItem(item);
  OnSelect(item);
}

// With no item, node and element are both null and are passed on as null.
void TExplorerForm::OnSelect(QTreeWidgetItem* item) {
  if (FFilling) return;
  TBrowserNode* node = NodeOf(item);
  TElement* e = node != nullptr ? node->Element() : nullptr;
  if (FW) {
    FW->List().SetActiveElement(e);
    FW->Run();
  }
  // The browser must take the new node first, because StatusText and the columns and rows used by
  // FillList are read back from it.
  FBrowser.Select(node);
  FStatusBar->showMessage(QString::fromStdString(FBrowser.StatusText()));
  if (!FBrowser.DontShowList()) FillList();
}

void TExplorerForm::FillList() {
  FListView->setUpdatesEnabled(false);
  FListView->clear();
  QStringList captions;
  for (const std::string& c : FBrowser.Columns()) captions << QString::fromStdString(c);
  FListView->setColumnCount(static_cast<int>(captions.size()));
  FListView->setHeaderLabels(captions);
  for (const TBrowserListItem& row : FBrowser.Items()) {
    // Caption fills column 0, so the first entry of row.Columns appears under the second heading.
    QStringList texts{QString::fromStdString(row.Caption)};
    for (const std::string& c : row.Columns) texts << QString::fromStdString(c);
    auto* item = new QTreeWidgetItem(texts);
    item->setIcon(0, Image(row.ImageIndex));
    item->setData(0, kNodeRole, QVariant::fromValue(static_cast<qlonglong>(row.Handle)));
    FListView->addTopLevelItem(item);
  }
  FListView->setUpdatesEnabled(true);
}

void TExplorerForm::SetDontShowList(bool b) {
  FBrowser.SetDontShowList(b);
  FListView->setVisible(!b);
  // OnSelect skips FillList while the list is hidden, so the rows may belong to an earlier
  // selection and are rebuilt on showing.
  if (!b) FillList();
}

void TExplorerForm::Show(bool modal) {
  setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  show();
}

void TExplorerForm::ToggleWatch() {
  if (FW) {
    delete FW.data();
    return;
  }
  FW = new TWatchForm();
  // Closing the window deletes it, which also resets FW to null, so the next ToggleWatch opens a
  // new window.
  FW->setAttribute(Qt::WA_DeleteOnClose);
  TBrowserNode* node = NodeOf(FTreeView->currentItem());
  FW->List().SetActiveElement(node != nullptr ? node->Element() : nullptr);
  FW->show();
}

// Without a tool the command is dropped; without a selected item it is posted with a null element.
void TExplorerForm::PostCommand(int code) {
  TBrowserNode* node = NodeOf(FTreeView->currentItem());
  if (FTool != nullptr) FTool->PostCommand(code, node != nullptr ? node->Element() : nullptr);
}

// The tool is notified before the watch window is deleted. Accepting the event only hides this
// window, as it is not set to delete itself on close, so the object lives on until its owner
// destroys it.
void TExplorerForm::closeEvent(QCloseEvent* event) {
  if (FTool != nullptr) FTool->PostMsg(2, FTool, false, nullptr);
  if (FW) delete FW.data();
  event->accept();
}

void InstallQtExplorerWindows() {
  // The form gets no Qt parent here; the unique_ptr hands its ownership to the caller of the
  // factory.
  InstallExplorerWindowFactory([](TExplorer& tool) { return std::make_unique<TExplorerForm>(&tool); });
}

}  // namespace dozizi::framework
