// explorer.h — TExplorer, the tool that opens the model browser on its input element.
//
// The browser window is created on first use through the installed factory: the program installs the
// Qt window (framework/ui/f_explorerform.h, InstallQtExplorerWindows); until then, and in tests of
// the framework, a headless window keeps its values and the browser contents (modelbrowser.h) only.
// The window lives on after DoIt returns; the tool owns it.
//
// The browser's menu commands post framework messages (rovezmessage.h) to the world's main tool with
// the selected element as data: 33 "Zobraz", 63 "Vlastnosti", 39 "Prohlížej model odtud",
// 40 "Prohlížej &vlastníky", 27 "Load", 26 "Save", and 87 "OIL" with no receiver.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/modelbrowser.h"
#include "framework/tool.h"

namespace dozizi::framework {

class TExplorer;

class TExplorerWindow {
 public:
  virtual ~TExplorerWindow() = default;

  virtual TModelBrowser& Browser() = 0;
  // Adds a root node for e and selects it (the view follows).
  virtual void SetModel(TElement* e) = 0;
  virtual void SetShowOwners(bool b) = 0;
  virtual void SetDontShowList(bool b) = 0;
  virtual void Show(bool modal) = 0;
  virtual int Left() const = 0;
  virtual void SetLeft(int v) = 0;
  virtual int Top() const = 0;
  virtual void SetTop(int v) = 0;
  virtual int Width() const = 0;
  virtual void SetWidth(int v) = 0;
  virtual int Height() const = 0;
  virtual void SetHeight(int v) = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

// A window that keeps its values and the browser contents and shows nothing.
class THeadlessExplorerWindow final : public TExplorerWindow {
 public:
  TModelBrowser& Browser() override { return FBrowser; }
  void SetModel(TElement* e) override { FBrowser.SetModel(e); }
  void SetShowOwners(bool b) override { FBrowser.SetShowOwners(b); }
  void SetDontShowList(bool b) override { FBrowser.SetDontShowList(b); }
  void Show(bool) override { FVisible = true; }
  bool Visible() const { return FVisible; }
  int Left() const override { return FLeft; }
  void SetLeft(int v) override { FLeft = v; }
  int Top() const override { return FTop; }
  void SetTop(int v) override { FTop = v; }
  int Width() const override { return FWidth; }
  void SetWidth(int v) override { FWidth = v; }
  int Height() const override { return FHeight; }
  void SetHeight(int v) override { FHeight = v; }
  std::string Caption() const override { return FCaption; }
  void SetCaption(const std::string& caption) override { FCaption = caption; }

 private:
  TModelBrowser FBrowser;
  bool FVisible = false;
  int FLeft = 0, FTop = 0, FWidth = 494, FHeight = 368;
  std::string FCaption = "Prohlížeč modelu";
};

using TExplorerWindowFactory = std::function<std::unique_ptr<TExplorerWindow>(TExplorer&)>;
// Installs the factory of browser windows (an empty one restores the headless window).
void InstallExplorerWindowFactory(TExplorerWindowFactory factory);

class TExplorer : public TTool {
  DOZIZI_CLASS(TExplorer, TTool)

 public:
  TExplorer();
  ~TExplorer() override;

  // The window, created on first use.
  TExplorerWindow& Form();
  bool HasForm() const { return static_cast<bool>(FForm); }
  bool GetModal() const { return FModal; }
  void SetModal(bool b) { FModal = b; }
  int GetLeft() { return Form().Left(); }
  void SetLeft(int v) { Form().SetLeft(v); }
  int GetTop() { return Form().Top(); }
  void SetTop(int v) { Form().SetTop(v); }
  int GetWidth() { return Form().Width(); }
  void SetWidth(int v) { Form().SetWidth(v); }
  int GetHeight() { return Form().Height(); }
  void SetHeight(int v) { Form().SetHeight(v); }
  std::string GetCaption() { return Form().Caption(); }
  void SetCaption(const std::string& s) { Form().SetCaption(s); }
  bool GetShowOwners() const { return FShowOwners; }
  void SetShowOwners(bool b) { FShowOwners = b; }
  bool GetDontShowList() const { return FDontShowList; }
  void SetDontShowList(bool b) { FDontShowList = b; }
  // The trash entity "Kýbl na odpadky", created on first read; writing frees the previous one.
  TEntity* GetCorb();
  void SetCorb(TEntity* corb);
  TTool* GetMasterTool() const { return FMasterTool; }
  void SetMasterTool(TTool* t) { FMasterTool = t; }

  // Nothing without Input; else shows Input in the window (modally when Modal).
  void DoIt() override;
  // Posts a menu command about e (codes above) to the world's main tool (87: to no receiver).
  void PostCommand(int code, TElement* e);

 private:
  std::unique_ptr<TExplorerWindow> FForm;
  TEntity* FCorb = nullptr;   // one of the tool's elements
  bool FModal = false;
  TTool* FMasterTool = nullptr;   // not owned
  bool FShowOwners = false;
  bool FDontShowList = false;
};

// Registers TExplorer.
void RegisterExplorerClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
