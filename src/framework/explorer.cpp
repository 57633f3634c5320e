// explorer.cpp — the model browser tool and its window factory.
#include "framework/explorer.h"

#include "framework/rovezclasses.h"
#include "framework/world.h"

namespace dozizi::framework {
namespace {

// Built on the first call, so a factory can be installed even during another file's static
// initialisation. It starts empty, which Form() takes as "use the headless window".
TExplorerWindowFactory& Factory() {
  static TExplorerWindowFactory factory;
  return factory;
}

}  // namespace

// Affects windows created from now on; a tool that already holds its FForm keeps it.
void InstallExplorerWindowFactory(TExplorerWindowFactory factory) { Factory() = std::move(factory); }

// Position, size and Caption go through Form(), so even reading one of these properties creates
// the window.
const TMetaClass& TExplorer::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TExplorer>("TExplorer", "framework")
          .Boolean("Modal", &TExplorer::GetModal, &TExplorer::SetModal)
          .Integer("Left", &TExplorer::GetLeft, &TExplorer::SetLeft)
          .Integer("Top", &TExplorer::GetTop, &TExplorer::SetTop)
          .Integer("Width", &TExplorer::GetWidth, &TExplorer::SetWidth)
          .Integer("Height", &TExplorer::GetHeight, &TExplorer::SetHeight)
          .String("Caption", &TExplorer::GetCaption, &TExplorer::SetCaption)
          .Boolean("ShowOwners", &TExplorer::GetShowOwners, &TExplorer::SetShowOwners)
          .Boolean("DontShowList", &TExplorer::GetDontShowList, &TExplorer::SetDontShowList)
          .Build();
  return meta;
}

TExplorer::TExplorer() = default;

// Frees the window while the tool is still whole, since the factory was handed a reference to it.
TExplorer::~TExplorer() { FForm.reset(); }

TExplorerWindow& TExplorer::Form() {
  if (!FForm) {
    if (Factory()) FForm = Factory()(*this);
    // Also reached when the factory returns null, so FForm is set before it is dereferenced.
    if (!FForm) FForm = std::make_unique<THeadlessExplorerWindow>();
  }
  return *FForm;
}

TEntity* TExplorer::GetCorb() {
  if (FCorb == nullptr) {
    auto* corb = new TNameEntity();
    corb->SetName("Kýbl na odpadky");
    FCorb = corb;
    AddElement(FCorb);
  }
  return FCorb;
}

void TExplorer::SetCorb(TEntity* corb) { ExchangeField(FCorb, corb, THold::AddIfAbsent); }

void TExplorer::DoIt() {
  TTool::DoIt();
  if (GetInput() == nullptr) return;
  TExplorerWindow& form = Form();
  // The setters merely store both flags; they reach the window here, ahead of the root node that
  // SetModel adds.
  form.SetShowOwners(FShowOwners);
  form.SetDontShowList(FDontShowList);
  form.SetModel(GetInput());
  form.Show(FModal);
}

void TExplorer::PostCommand(int code, TElement* e) {
  TElement* receiver = nullptr;
  // The receiver stays null for 87 and also when there is no world; the message is posted either
  // way.
  if (code != 87) {
    if (TWorld* world = World()) receiver = world->GetMainTool();
  }
  PostMsg(code, receiver, false, e);
}

void RegisterExplorerClasses(TRovezClasses& reg) { reg.Add<TExplorer>(); }

}  // namespace dozizi::framework
