// f_explorerform.h — the model browser window: element tree, detail list, status line, watch window.
//
// What the window shows is computed by its TModelBrowser (modelbrowser.h); the window maps tree items
// to browser nodes, forwards expansions, collapses and selection changes, and shows the results. The
// menu commands go to the TExplorer that created the window (explorer.h). The watch window is an
// independent top-level window deleted when it is closed; the browser only keeps a guarded pointer.
#pragma once

#include <QPointer>
#include <QWidget>

#include "framework/explorer.h"
#include "framework/ui/f_watchform.h"

class QMenu;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dozizi::framework {

class TExplorerForm final : public QWidget, public TExplorerWindow {
 public:
  explicit TExplorerForm(TExplorer* tool, QWidget* parent = nullptr);
  ~TExplorerForm() override;

  // --- TExplorerWindow
  TModelBrowser& Browser() override { return FBrowser; }
  void SetModel(TElement* e) override;
  void SetShowOwners(bool b) override { FBrowser.SetShowOwners(b); }
  void SetDontShowList(bool b) override;
  void Show(bool modal) override;
  int Left() const override { return x(); }
  void SetLeft(int v) override { move(v, y()); }
  int Top() const override { return y(); }
  void SetTop(int v) override { move(x(), v); }
  int Width() const override { return width(); }
  void SetWidth(int v) override { resize(v, height()); }
  int Height() const override { return height(); }
  void SetHeight(int v) override { resize(width(), v); }
  std::string Caption() const override { return windowTitle().toStdString(); }
  void SetCaption(const std::string& caption) override { setWindowTitle(QString::fromStdString(caption)); }

  QTreeWidget* TreeView() const { return FTreeView; }
  QTreeWidget* ListView() const { return FListView; }
  QStatusBar* StatusBar() const { return FStatusBar; }
  QMenu* PopupMenu() const { return FPopupMenu; }
  // The watch window, nil while none is open.
  TWatchForm* W() const { return FW.data(); }
  // Opens the watch window on the selected element, or closes the open one (the b_W button).
  void ToggleWatch();
  // The browser node a tree item stands for.
  static TBrowserNode* NodeOf(const QTreeWidgetItem* item);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QTreeWidgetItem* MakeItem(TBrowserNode& node);
  void FillChildren(QTreeWidgetItem* item);
  void OnSelect(QTreeWidgetItem* item);
  void FillList();
  void LoadImages();
  QIcon Image(int index) const;
  void PostCommand(int code);

  TExplorer* FTool;   // not owned; nil for a window without a tool
  TModelBrowser FBrowser;
  QTreeWidget* FTreeView;
  QTreeWidget* FListView;
  QStatusBar* FStatusBar;
  QMenu* FPopupMenu;
  QToolButton* FBitBtn1;
  QToolButton* Fb_W;
  QPointer<TWatchForm> FW;
  QList<QIcon> FImages;
  bool FFilling = false;
};

// Makes TExplorer windows Qt windows (called by the program at start).
void InstallQtExplorerWindows();

}  // namespace dozizi::framework
