// hlavniokno.cpp — the main window's logic.
#include "app/hlavniokno.h"

#include "app/importstandardu.h"
#include "common/designations.h"
#include "common/systemhelpers.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/lesnicelek.h"
#include "framework/entity.h"
#include "framework/explorer.h"
#include "framework/world.h"
#include "model/levels/nastaveni.h"
#include "model/typdatlhp.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"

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

THlavniOkno::~THlavniOkno() {
  UvolniRetez();
  FProhlizec.reset();
  FLesniCelek.reset();
}

void THlavniOkno::Zobrazeni() {
  FLesniCelek = std::make_unique<forestunit::TLesniCelek>();
  FLesniCelek->infoEdit = forestunit::TInfoEdit::StavovyText;
  if (framework::TWorld* svet = framework::World()) svet->GetObjectModel()->AddElement(FLesniCelek.get());
}

void THlavniOkno::FreeACreateCelek() {
  // The browser shows the unit: it goes first.
  FProhlizec.reset();
  FLesniCelek.reset();   // leaves the object model as it is freed
  Zobrazeni();
}

void THlavniOkno::zobrazCelek() {
  if (framework::World() == nullptr) framework::CreateWorld();
  FProhlizec = std::make_unique<framework::TExplorer>();
  FProhlizec->SetInput(FLesniCelek.get());
  FProhlizec->DoIt();
}

TVysledekPrikazu THlavniOkno::Import(int edice) {
  forestunit::TLesniCelek& celek = *FLesniCelek;
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  // The destination: a VUZ 98 store that takes its folder from [DATABASE] DATA, asks for it unless
  // MANAGER is "NE", and offers to create a new folder.
  stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
  n.RezimNacitani = false;
  n.NeptatSeNaAdresar = false;
  n.PovolitNovyAdresar = true;
  stores::vuz::TZdrojVUZ98 cil(celek.Session(), stores::TRezimOtevreni::Zapis, celek.VcetneBarev);
  celek.SetJakBylNacten("Vuz98-Paradox");
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(
      edice == 2000 ? TEdiceImportu::Standard2000 : TEdiceImportu::Standard98, celek, cil, kVyberSiSam);
  cil.Close();
  if (!v.Uspech) return TVysledekPrikazu::Selhal(v.Duvod);
  return {};
}

TVysledekPrikazu THlavniOkno::Import97() {
  forestunit::TLesniCelek& celek = *FLesniCelek;
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  // The destination: the VUZ 97 store of [DATABASE] DATA, asked for unless MANAGER is "NE".
  stores::vuz::TZdrojVUZ97 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
  celek.SetJakBylNacten(forestunit::kNactenVuz97);
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard97, celek, cil, kVyberSiSam);
  cil.Close();
  if (!v.Uspech) return TVysledekPrikazu::Selhal(v.Duvod);
  return {};
}

TVysledekPrikazu THlavniOkno::Export97(int edice) {
  struct TNovyCelek {
    THlavniOkno& Okno;
    ~TNovyCelek() { Okno.FreeACreateCelek(); }
  } novyCelek{*this};
  forestunit::TLesniCelek& celek = *FLesniCelek;
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  celek.SetAdrStandardIniFile((sys::ProgramFolder() / "vuz.ini").string());
  celek.SetTypDatLHP(model::TTypDatLHP::vuz97);
  const forestunit::exchange::TVysledekExportu v = edice == 1997
                                                       ? forestunit::exchange::UlozDoStandardu(celek)
                                                       : forestunit::exchange::UlozDoStandarduVUz97doISHUL98(celek);
  if (!v.Provedeno) {
    if (!v.Zprava.empty()) ui::Ui().ShowMessage(v.Zprava, ui::TMessageKind::Warning);
    return TVysledekPrikazu::Selhal(v.Zprava);
  }
  return {};
}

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

TVysledekPrikazu THlavniOkno::Export(const char* polozkyIni, int edice) {
  // Whatever happens, the next command starts with a fresh unit (nothing of the exported one stays).
  struct TNovyCelek {
    THlavniOkno& Okno;
    ~TNovyCelek() { Okno.FreeACreateCelek(); }
  } novyCelek{*this};
  forestunit::TLesniCelek& celek = *FLesniCelek;
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  const std::filesystem::path ini = sys::ProgramFolder() / polozkyIni;
  if (std::string(polozkyIni) == "ZUR.INI") {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sys::FindNoCase(ini), ec)) {
      const std::string text = "Standard 98 pro DUZ nelze exportovat. Chybí soubor \"" + ini.string() + "\"";
      ui::Ui().ShowMessage(text);
      TVysledekPrikazu v = TVysledekPrikazu::Selhal(text);
      v.KoncovyText = text;
      return v;
    }
  }
  celek.SetAdrStandardIniFile(ini.string());
  forestunit::exchange::TVysledekExportu v;
  if (edice == 2000) {
    // The 2000 edition exports debarked volumes from a store of kind vuz99; the switch is off again on
    // every way out, so no later command inherits it.
    struct TOdkorneneObjemy {
      TOdkorneneObjemy() { model::NastaveniModelu().OdkorneneObjemy = true; }
      ~TOdkorneneObjemy() { model::NastaveniModelu().OdkorneneObjemy = false; }
    } odkornene;
    celek.SetTypDatLHP(model::TTypDatLHP::vuz99);
    v = forestunit::exchange::UlozDoStandardu99(celek);
  } else {
    v = forestunit::exchange::UlozDoStandardu98(celek);
  }
  if (!v.Provedeno) {
    if (!v.Zprava.empty()) ui::Ui().ShowMessage(v.Zprava, ui::TMessageKind::Warning);
    return TVysledekPrikazu::Selhal(v.Zprava);
  }
  return {};
}

void THlavniOkno::NastavObsluhy() {
  FDeska.Nastav("Button4", [] {
    for (const char* oznaceni : {"2", "2/3", "2a", "2z"}) ui::Ui().ShowMessage(common::DalsiPismeno(oznaceni));
    return TVysledekPrikazu{};
  });
  FDeska.Nastav("Button2", [this] {
    zobrazCelek();
    return TVysledekPrikazu{};
  });
  FDeska.Nastav("ButISdo98", [this] { return Import(1998); });
  FDeska.Nastav("ButImp2000", [this] { return Import(2000); });
  FDeska.Nastav("ButExp98", [this] { return Export("vuz.ini", 1998); });
  FDeska.Nastav("Button8", [this] { return Export("ZUR.INI", 1998); });
  FDeska.Nastav("ButExp2000", [this] { return Export("vuz.ini", 2000); });
  FDeska.Nastav("ButPrenasec", [this] { return Import97(); });
  FDeska.Nastav("ButExport", [this] { return Export97(1997); });
  FDeska.Nastav("ButExp9798", [this] { return Export97(1998); });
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
