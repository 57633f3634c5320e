// hlavniokno.cpp — the main window's logic.
#include "app/hlavniokno.h"

#include "passes/cilvuz98.h"
#include "passes/importstandardu.h"
#include "passes/kopie98.h"
#include "passes/prevodydatabaze.h"
#include "app/obsluhyhodnot.h"
#include "app/obsluhyprevodu.h"
#include "app/obsluhypruchodu.h"
#include "app/obsluhyvyvojare.h"
#include "passes/ramecpruchodu.h"
#include "app/testsql.h"
#include "passes/exportdosql.h"
#include "passes/exportstandardu.h"
#include "common/designations.h"
#include "common/systemhelpers.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/kontrolazdroje.h"
#include "forestunit/lesnicelek.h"
#include "framework/entity.h"
#include "framework/explorer.h"
#include "framework/world.h"
#include "model/levels/urovne.h"
#include "model/typdatlhp.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "common/forazur.h"
#include "common/texthelpers.h"
#include "stores/sql/seznamlhc.h"
#include "stores/sql/vyblhcid.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"
#include "stores/vuz/zdroj97.h"

namespace dozizi::app {

namespace {

// Names the entities of the developer test chain: "Retez0" .. "Retez16".
constexpr const char* kSlovoRetezu = "Retez";

// The walk of a unit detected as an IDC or DUZ database reads through the unit's own connection (its
// IDC list or DUZ form, which the unit frees) under the header's LHC_KOD and LHC_KOD_ID; no store when
// the database does not connect.
std::unique_ptr<stores::TZdrojDat> OtevriIDCCelku(forestunit::TLesniCelek& celek) {
  stores::sql::TSeznamLHC& seznam = celek.LU_DTB_LES();
  if (!seznam.Pripoj() || seznam.LHP_DATABASE() == nullptr) return nullptr;
  model::TLHC& lhc = *celek.GetLHC();
  return std::make_unique<stores::sql::TZdrojIDC>(
      *seznam.LHP_DATABASE(), stores::TRezimOtevreni::Cteni, lhc.GetLHC_KOD(),
      common::NaCeleCislo(lhc.GetPropertyStringByName("LHC_KOD_ID")),
      stores::sql::DialektDatabaze(*seznam.LHP_DATABASE()));
}

std::unique_ptr<stores::TZdrojDat> OtevriDUZCelku(forestunit::TLesniCelek& celek) {
  TFOraZUR& zur = celek.LOraZUR();
  if (!zur.Connect(LoadSqlAliases()) || zur.ZUR_Database() == nullptr) return nullptr;
  model::TLHC& lhc = *celek.GetLHC();
  return std::make_unique<stores::sql::TZdrojDUZ>(
      *zur.ZUR_Database(), stores::TRezimOtevreni::Cteni, lhc.GetLHC_KOD(),
      common::NaCeleCislo(lhc.GetPropertyStringByName("LHC_KOD_ID")),
      stores::sql::DialektDatabaze(*zur.ZUR_Database()));
}

// "1 řádek", "3 řádky", "5 řádků".
std::string PocetRadku(std::size_t n) {
  const char* slovo = n == 1 ? "řádek" : n >= 2 && n <= 4 ? "řádky" : "řádků";
  return std::to_string(n) + " " + slovo;
}

// The memo's caption after a command that showed it: the command, whether it ran through, and the lines
// it wrote (the memo keeps the lines of earlier commands above them).
std::string PopisVypisu(const std::string& titulek, bool dobehl, std::size_t zapsano, std::size_t celkem) {
  std::string prikaz;
  for (const char z : titulek) {
    if (z == ' ' && (prikaz.empty() || prikaz.back() == ' ')) continue;
    prikaz += z;
  }
  while (!prikaz.empty() && prikaz.back() == ' ') prikaz.pop_back();
  std::string t = "Výpis úprav dat";
  if (!prikaz.empty()) t += " – příkaz \"" + prikaz + "\"";
  if (!dobehl) t += " (neproběhl do konce)";
  t += zapsano == 0 ? ": do výpisu nezapsal žádný řádek" : ": zapsal do výpisu " + PocetRadku(zapsano);
  if (celkem > zapsano) t += "; výpis obsahuje i " + PocetRadku(celkem - zapsano) + " dřívějších příkazů";
  return t + ".";
}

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

TDeska::TBeh THlavniOkno::Spust(std::string_view ovladac) {
  // A click while a command runs is refused by the board and leaves that command's memo alone.
  if (ui::IsCommandRunning()) return FDeska.Spust(ovladac);
  FMemo1Prikazem = false;
  const bool zobrazeno = Memo1Zobrazeno;
  const std::size_t pred = Memo1.size();
  const TDeska::TBeh beh = FDeska.Spust(ovladac);
  if (!FMemo1Prikazem) return beh;
  FMemo1Prikazem = false;
  const std::size_t zapsano = Memo1.size() > pred ? Memo1.size() - pred : 0;
  const bool dobehl = beh == TDeska::TBeh::Provedeno;
  if (!dobehl && zapsano == 0) {
    // It failed before it wrote anything: the memo has nothing to say of it.
    Memo1Zobrazeno = zobrazeno;
    return beh;
  }
  const TRadekDesky* radek = RadekDesky(ovladac);
  FPopisMemo1 = PopisVypisu(radek != nullptr ? radek->Titulek : "", dobehl, zapsano, Memo1.size());
  return beh;
}

std::string THlavniOkno::PopisMemo1() const {
  if (!FPopisMemo1.empty()) return FPopisMemo1;
  return Memo1.empty() ? "Výpis úprav dat je prázdný." : "Výpis úprav dat: " + PocetRadku(Memo1.size()) + ".";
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
  // The folder first: the destination and its ZUD folder are held only while the import works on them,
  // never while a question waits for the user.
  std::string duvod;
  const std::optional<std::string> adresar = VyberAdresarImportu(duvod);
  if (!adresar) return TVysledekPrikazu::Selhal(duvod);
  // The destination: a VUZ 98 store that takes its folder from [DATABASE] DATA, asks for it unless
  // MANAGER is "NE", and offers to create a new folder.
  TCilVuz98 cil(celek);
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(
      edice == 2000 ? TEdiceImportu::Standard2000 : TEdiceImportu::Standard98, celek, cil.Zdroj(), *adresar);
  cil.Close();
  if (!v.Uspech) return TVysledekPrikazu::Selhal(v.Duvod);
  return {};
}

TVysledekPrikazu THlavniOkno::Import97() {
  forestunit::TLesniCelek& celek = *FLesniCelek;
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  // The folder before the destination is opened, as the other imports ask it.
  std::string duvod;
  const std::optional<std::string> adresar = VyberAdresarImportu(duvod);
  if (!adresar) return TVysledekPrikazu::Selhal(duvod);
  // The destination: the VUZ 97 store of [DATABASE] DATA, asked for unless MANAGER is "NE".
  stores::vuz::TZdrojVUZ97 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
  celek.SetJakBylNacten(forestunit::kNactenVuz97);
  const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard97, celek, cil, *adresar);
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
    if (!v.Zprava.empty() && !v.Ohlaseno) ui::Ui().ShowMessage(v.Zprava, ui::TMessageKind::Warning);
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
  if (std::string(polozkyIni) == "ZUR.INI") {
    const std::filesystem::path ini = sys::ProgramFolder() / polozkyIni;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sys::FindNoCase(ini), ec)) {
      const std::string text = "Standard 98 pro DUZ nelze exportovat. Chybí soubor \"" + ini.string() + "\"";
      ui::Ui().ShowMessage(text);
      TVysledekPrikazu v = TVysledekPrikazu::Selhal(text);
      v.KoncovyText = text;
      return v;
    }
  }
  const forestunit::exchange::TVysledekExportu v = ExportujCelekDoStandardu(
      celek, edice == 2000 ? TEdiceExportu::Standard2000 : TEdiceExportu::Standard98, polozkyIni);
  if (!v.Provedeno) {
    if (!v.Zprava.empty() && !v.Ohlaseno) ui::Ui().ShowMessage(v.Zprava, ui::TMessageKind::Warning);
    return TVysledekPrikazu::Selhal(v.Zprava);
  }
  return {};
}

TVysledekPrikazu THlavniOkno::ImportDoIDC(int edice) {
  forestunit::TLesniCelek& celek = *FLesniCelek;
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  common::ZobrazStav(kPrihlaseniIDC);
  stores::sql::TSeznamLHC& seznam = celek.LU_DTB_LES();
  if (!seznam.Pripoj()) {
    celek.UvolniLU_DTB_LES();
    return PrihlaseniOdmitnuto(TDatabazeLHC::IDC);
  }
  common::ZobrazStav(kDatabazeOtevrena);
  db::TSqlDatabase& d = *seznam.LHP_DATABASE();
  const stores::sql::TDialektSQL dialekt = stores::sql::DialektDatabaze(d);
  TVysledekImportu v;
  {
    // A 1998 folder goes in under a key the user gives; a 1997 folder under the unit's own.
    std::optional<stores::sql::TKlicLHC> klic;
    if (edice != 1997) {
      model::TLHC& lhc = *celek.GetLHC();
      klic = stores::sql::VyberNovyKlicIDC(d, lhc.GetLHC_KOD(),
                                           common::NaCeleCislo(lhc.GetPropertyStringByName("LHC_KOD_ID")), dialekt);
      if (!klic) {
        celek.UvolniLU_DTB_LES();
        return TVysledekPrikazu::Selhal("Nebylo zadáno LHC.");
      }
    }
    stores::sql::TZdrojIDC cil(d, stores::TRezimOtevreni::Zapis, klic ? klic->LHC_KOD : 0, klic ? klic->LHC_KOD_ID : 0,
                               dialekt);
    cil.NastavKlicZHlavicky(!klic);
    v = PrenesZeStandarduDoZdroje(edice == 1997 ? TEdiceImportu::Standard97 : TEdiceImportu::Standard98, celek, cil,
                                  kVyberSiSam);
    cil.Close();
  }
  celek.UvolniLU_DTB_LES();
  if (!v.Uspech) return TVysledekPrikazu::Selhal(v.Duvod);
  return {};
}

TVysledekPrikazu THlavniOkno::ImportDoDUZ() {
  forestunit::TLesniCelek& celek = *FLesniCelek;
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  common::ZobrazStav(kPrihlaseniIDC);
  TFOraZUR& zur = celek.LOraZUR();
  auto uvolni = [&celek] { celek.UvolniLOraZUR(); };
  if (!zur.Connect(LoadSqlAliases()) || zur.ZUR_Database() == nullptr) {
    uvolni();
    return PrihlaseniOdmitnuto(TDatabazeLHC::DUZ);
  }
  common::ZobrazStav(kDatabazeOtevrena);
  db::TSqlDatabase& d = *zur.ZUR_Database();
  const stores::sql::TDialektSQL dialekt = stores::sql::DialektDatabaze(d);
  TVysledekImportu v;
  {
    model::TLHC& lhc = *celek.GetLHC();
    const auto klic = stores::sql::VyberNovyKlicDUZ(
        d, lhc.GetLHC_KOD(), common::NaCeleCislo(lhc.GetPropertyStringByName("LHC_KOD_ID")), dialekt);
    if (!klic) {
      uvolni();
      return TVysledekPrikazu::Selhal("Nebylo zadáno LHC.");
    }
    stores::sql::TZdrojDUZ cil(d, stores::TRezimOtevreni::Zapis, klic->LHC_KOD, klic->LHC_KOD_ID, dialekt);
    v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, celek, cil, kVyberSiSam);
    cil.Close();
  }
  uvolni();
  if (!v.Uspech) return TVysledekPrikazu::Selhal(v.Duvod);
  return {};
}

TVysledekPrikazu THlavniOkno::ZobrazDataIDC() {
  forestunit::TLesniCelek& celek = *FLesniCelek;
  if (ZobrazOknoIDC) ZobrazOknoIDC(celek.LU_DTB_LES());
  celek.UvolniLU_DTB_LES();
  return {};
}

TVysledekPrikazu THlavniOkno::Prevod2011(TPrevod2011 druh) {
  const TVysledekPrevodu2011 v = Prevod2010na2011(*FLesniCelek, druh, ZobrazLogPruchodu);
  if (!v.Pruchod.Uspech) return TVysledekPrikazu::Selhal(v.Pruchod.Duvod);
  return {};
}

TVysledekPrikazu THlavniOkno::TestSQL() {
  {
    TTestSQL test;
    if (ZobrazOknoSQL) ZobrazOknoSQL(test);
  }
  return ExportDoSQL(*FLesniCelek);
}

void THlavniOkno::NastavObsluhy() {
  // The memo under the board, made visible by the command that asks for its lines.
  const auto memo1 = [this]() -> std::vector<std::string>& {
    Memo1Zobrazeno = true;
    FMemo1Prikazem = true;
    return Memo1;
  };
  forestunit::OtviraceZdroju().IDC = &OtevriIDCCelku;
  forestunit::OtviraceZdroju().DUZ = &OtevriDUZCelku;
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
  FDeska.Nastav("ButZobrKAVR", [this] { return ZobrazDataIDC(); });
  FDeska.Nastav("ButzISdoKavr", [this] { return ImportDoIDC(1997); });
  FDeska.Nastav("Button9", [this] { return ImportDoIDC(1998); });
  FDeska.Nastav("ButIsDoIIdcZur", [this] { return ImportDoDUZ(); });
  // The cross-check rows are hidden; their handlers are complete.
  FDeska.Nastav("ButKont", [this] { return Kontroluj(forestunit::kKontrolaStandard); });
  FDeska.Nastav("Button5", [this] { return Kontroluj(forestunit::kKontrolaLHP160); });
  FDeska.Nastav("ButRetez", [this] {
    VytvorRetez();
    return TVysledekPrikazu{};
  });
  FDeska.Nastav("ButRetezFree", [this] {
    UvolniRetez();
    return TVysledekPrikazu{};
  });
  // Store conversions, LHP 160 loads and the cadastre rows.
  NastavObsluhyPrevodu(
      FDeska, [this]() -> forestunit::TLesniCelek& { return *FLesniCelek; },
      [this](stores::sql::TSeznamLHC& seznam) {
        if (ZobrazOknoIDC) ZobrazOknoIDC(seznam);
      });
  // The passes with a dialog, the GIS loads and the selections.
  NastavObsluhyPruchodu(
      FDeska, [this]() -> forestunit::TLesniCelek& { return *FLesniCelek; },
      memo1);
  // The IDC emptying, the copies, the comparison and the developer loads.
  NastavObsluhyVyvojare(FDeska, [this]() -> forestunit::TLesniCelek& { return *FLesniCelek; });
  // The 2010 to 2011 conversions and the SQL test window.
  FDeska.Nastav("Button21", [this] { return Prevod2011(TPrevod2011::Zakmeneni); });
  FDeska.Nastav("Button22", [this] { return Prevod2011(TPrevod2011::Zasoby); });
  FDeska.Nastav("ButSQL", [this] { return TestSQL(); });
  // Value passes, division changes and the table loads.
  NastavObsluhyHodnot(
      FDeska, [this]() -> forestunit::TLesniCelek& { return *FLesniCelek; },
      memo1);
  // The sorted copy, a handler that no control fires: the board runs it as it runs a button's.
  FDeska.Nastav("ButNovRozdClick", [this] {
    FLesniCelek->infoEdit = forestunit::TInfoEdit::StavovyText;
    return VysledekPrikazu(PrenesVuz98doVuz98Srovnane(*FLesniCelek));
  });
}

}  // namespace dozizi::app
