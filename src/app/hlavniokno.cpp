// hlavniokno.cpp — the main window's logic.
#include "app/hlavniokno.h"

#include "common/designations.h"
#include "common/systemhelpers.h"
#include "framework/entity.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {

// Names the entities of the developer test chain: "Retez0" .. "Retez16".
constexpr const char* kSlovoRetezu = "Retez";

}  // namespace

std::string TitulekHlavnihoOkna() { return "Dozizi 20" + common::CisloVerzeDvemaZnaky(); }

std::string TextVerze() { return "Verze:" + common::VerzeProgramu(); }

THlavniOkno::THlavniOkno()
    : FTitulek(TitulekHlavnihoOkna()), FLFileVersion(TextVerze()), FLPopisVerze(common::PopisVerze()) {
  NastavObsluhy();
}

THlavniOkno::~THlavniOkno() { UvolniRetez(); }

void THlavniOkno::VytvorRetez() {
  UvolniRetez();
  auto* hlava = new framework::TOwnerEntity();
  hlava->SetName(std::string(kSlovoRetezu) + "0");
  framework::TOwnerEntity* predchozi = hlava;
  for (int i = 1; i <= 16; ++i) {
    auto* e = new framework::TOwnerEntity();
    e->SetName(kSlovoRetezu + std::to_string(i));
    predchozi->AddElement(e);
    predchozi = e;
  }
  FRetez1 = hlava;
}

void THlavniOkno::UvolniRetez() {
  delete FRetez1;
  FRetez1 = nullptr;
}

void THlavniOkno::NastavObsluhy() {
  FDeska.Nastav("Button4", [] {
    for (const char* oznaceni : {"2", "2/3", "2a", "2z"}) ui::Ui().ShowMessage(common::DalsiPismeno(oznaceni));
    return TVysledekPrikazu{};
  });
  FDeska.Nastav("ButRetez", [this] {
    VytvorRetez();
    return TVysledekPrikazu{};
  });
  FDeska.Nastav("ButRetezFree", [this] {
    UvolniRetez();
    return TVysledekPrikazu{};
  });
}

}  // namespace dozizi::app
