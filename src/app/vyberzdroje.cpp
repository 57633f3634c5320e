// vyberzdroje.cpp — the recent data sources, the picker's rules and the making of a new data source.
#include "app/vyberzdroje.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "common/textychyb.h"
#include "common/dotazf1.h"
#include "common/fdotazzad.h"
#include "common/souborytabulek.h"
#include "common/texthelpers.h"
#include "framework/fileelement.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/sdileni.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "model/vlastnosti.h"
#include "rowview/stringgridmuj.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"

namespace dozizi::rowview {

namespace fs = std::filesystem;

namespace {

// A folder text (a Windows one too) as the path on disk, without trailing separators.
fs::path NaDisku(const std::string& text) {
  // Separators are cut only while more than one character is left: "/data/lhc//" becomes
  // "/data/lhc", but the root "/" survives.
  std::string t = common::Trimmed(text);
  while (t.size() > 1 && (t.back() == '\\' || t.back() == '/')) t.pop_back();
  return sys::FindNoCase(sys::NativePath(t));
}

bool JeAdresar(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// One plain folder name: not empty, not "." or "..", without a separator or a drive.
bool JeNazevAdresare(const std::string& nazev) {
  if (nazev.empty() || nazev == "." || nazev == "..") return false;
  return nazev.find_first_of("/\\:") == std::string::npos && nazev.find('\0') == std::string::npos;
}

// The folder can be entered: it is one and its listing can be read.
bool LzeVstoupit(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_directory(p, ec)) return false;
  fs::directory_iterator it(p, ec);
  return !ec;
}

}  // namespace

// ---- TZdroje, TZdrojeMN ----

std::string TZdroje::GetSDateTime() const { return framework::DateTimeToText(MDateTime); }

const framework::TMetaClass& TZdroje::ClassInfo() {
  using C = TZdroje;
  // Built on the first call and kept for the rest of the run. The two properties without a setter
  // are computed from MDateTime and marked Stored(false).
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TZdroje", "rowview")
      .Integer("LHC_KOD", &C::LHC_KOD, &C::LHC_KOD)
      .String("LHC_NAZ", &C::LHC_NAZ, &C::LHC_NAZ)
      .String("ZDROJ_ADR", &C::ZDROJ_ADR, &C::ZDROJ_ADR)
      .Float("MDateTime", &C::MDateTime, &C::MDateTime, "TDateTime")
      .String("SDateTime", &C::GetSDateTime, nullptr).Stored(false)
      .Float("DateTimeJakoMinusFloat", &C::GetDateTimeJakoMinusFloat, nullptr).Stored(false)
      .Build();
  return meta;
}

TZdrojeMN::TZdrojeMN() {
  FClass = &TZdroje::ClassInfo();
  FPredponaName = "Zdroje";
}

const framework::TMetaClass& TZdrojeMN::ClassInfo() {
  static const framework::TMetaClass meta = framework::TClassBuilder<TZdrojeMN>("TZdrojeMN", "rowview").Build();
  return meta;
}

void RegisterSourceClasses(framework::TRovezClasses& reg) {
  reg.Add<TZdroje>();
  reg.Add<TZdrojeMN>();
}

void PripravGridZdroju(TStringGridMuj& grid, TZdrojeMN& zdroje) {
  grid.Name = "StGrmZdroje";
  grid.NastavVzhledGridu();
  grid.MenitRowHeights = true;
  grid.FixedCols = 0;
  grid.ZobrazeniGridu = TZobrazeniGridu::vybranePole;
  grid.SetObLesMN(&zdroje);
  grid.NastavGrid();
  model::TVlastnostiSloupcuMN* sloupce = grid.VlastnostiSloupcuMN();
  if (!sloupce) return;
  struct TViditelny {
    const char* Properta;
    const char* Nadpis;
    int Sirka;
    model::TPoziceTisku Pozice;
  };
  static const TViditelny kViditelne[] = {
      {"LHC_KOD", "LHC_KOD", 35, model::TPoziceTisku::uprostred},
      {"LHC_NAZ", "LHC_NAZ", 140, model::TPoziceTisku::uprostred},
      {"ZDROJ_ADR", "Adresář zdroje dat LHC", 511, model::TPoziceTisku::naLevo},
      {"SDateTime", "Poslední přihlášení", 140, model::TPoziceTisku::uprostred},
  };
  for (int i = 0; i < sloupce->GetCount(); ++i) {
    model::TVlastnostiSloupcu* s = sloupce->Sloupec(i);
    // Hiding first and showing on a match keeps the raw MDateTime and DateTimeJakoMinusFloat out
    // of sight, like a property added later without a row in kViditelne.
    model::TVlastnostiSloupcu::Setviditelny(s, false);
    for (const TViditelny& v : kViditelne) {
      if (!s || model::TVlastnostiSloupcu::NazevProperty(s) != v.Properta) continue;
      model::TVlastnostiSloupcu::Setviditelny(s, true);
      model::TVlastnostiSloupcu::SetNadpis(s, v.Nadpis);
      model::TVlastnostiSloupcu::SetSirka(s, v.Sirka);
      s->PoziceTisku = v.Pozice;
    }
  }
  grid.PripravZobrazeniGridu();
  grid.Editing = true;
  // The columns keep the widths above, so that the folder stays in sight beside a long unit name.
  grid.PevneSirky = true;
}

fs::path CestaZdroju() { return sys::ProgramFolder() / "ZdrojeAdr.RUD"; }

// ---- TVyberZdroje ----

TVyberZdroje::TVyberZdroje(bool nacitat) {
  const fs::path cesta = sys::FindNoCase(CestaZdroju());
  std::error_code ec;
  if (nacitat && fs::exists(cesta, ec)) {
    // The object is held by its base class until the cast shows that it is a TZdrojeMN. Release
    // then comes before reset, leaving a single owner; an object of another class is reported and
    // freed here.
    std::unique_ptr<framework::TOwnerEntity> nacteny(model::NactiPrvekZeSouboru(cesta.string(), false));
    if (auto* mn = dynamic_cast<TZdrojeMN*>(nacteny.get())) {
      nacteny.release();
      FZdrojeMN.reset(mn);
    } else if (nacteny) {
      ui::Ui().ShowMessage("Soubor " + cesta.string() + " neobsahuje seznam zdrojů dat.", ui::TMessageKind::Warning);
    }
  }
  // From here on FZdrojeMN is not null, which ZdrojeMN, KlikNaZdroj and Vybrat rely on when they
  // dereference it unchecked.
  if (!FZdrojeMN) FZdrojeMN = std::make_unique<TZdrojeMN>();
}

TVyberZdroje::~TVyberZdroje() = default;

// Texts and selections keep what an earlier showing left. Clearing zmacknutNovAdr also stops
// Vybrat from founding a source for a folder made in that showing.
void TVyberZdroje::Aktivace() { vybrano = vybranAlias = zmacknutNovAdr = false; }

void TVyberZdroje::ZmenaAdresare(const std::string& adresar) {
  Adresar = adresar;
  Soubor.clear();
  Soubory.clear();
  Edit1 = adresar;
}

void TVyberZdroje::ZmenaSouboru(const std::string& soubor) {
  Soubor = soubor;
  Soubory.clear();
  if (!soubor.empty()) Soubory.push_back(soubor);
  Edit1 = soubor;
}

// True lets Vybrat go on to record the choice; false stops it, either after a message or because a
// file question merely moved to a folder.
bool TVyberZdroje::PrevezmiText(bool soubor) {
  const std::string text = common::Trimmed(Edit1);
  if (text.empty()) {
    // Nothing typed: the folder list's folder, or in a file question no file.
    if (!soubor) Edit1 = Adresar;
    return true;
  }
  const fs::path p = NaDisku(text);
  std::error_code ec;
  // Compares the objects on disk, not the texts, so another spelling or a symbolic link to the
  // same folder counts as the same. A path that does not exist gives false.
  const auto stejne = [&p](const std::string& jine) {
    std::error_code e;
    return !jine.empty() && fs::equivalent(p, NaDisku(jine), e);
  };
  if (JeAdresar(p) && common::NelzeCistAdresar(p)) {
    ui::Ui().ShowMessage(common::TextNecitelnehoAdresare(p), ui::TMessageKind::Warning);
    return false;
  }
  if (JeAdresar(p)) {
    // Retyping the current folder accepts it as it stands. In a file question this holds only
    // while no file is selected, and the answer is then ""; otherwise the code below drops the
    // selected file and chooses nothing.
    if (stejne(Adresar) && !(soubor && !Soubor.empty())) {
      Edit1 = Adresar;
      return true;
    }
    ZmenaAdresare(p.string());
    return !soubor;
  }
  if (soubor && fs::is_regular_file(p, ec)) {
    // A file already selected is left alone, because ZmenaSouboru would shrink a multiple
    // selection in Soubory to one file. For a new file the folder goes first, since ZmenaAdresare
    // clears Soubor.
    if (!stejne(Soubor)) {
      if (!stejne(p.parent_path().string())) ZmenaAdresare(p.parent_path().string());
      ZmenaSouboru(p.string());
    }
    Edit1 = Soubor;
    return true;
  }
  // A folder on the way that the user may not read hides what is there: it is not called missing.
  if (const fs::path necitelny = common::NecitelnyAdresar(p); !necitelny.empty()) {
    ui::Ui().ShowMessage(common::TextNecitelnehoAdresare(necitelny), ui::TMessageKind::Warning);
    return false;
  }
  ui::Ui().ShowMessage((soubor ? "Soubor ani adresář \"" : "Adresář \"") + text + "\" neexistuje.",
                       ui::TMessageKind::Warning);
  return false;
}

bool TVyberZdroje::KlikNaZdroj(int index) {
  if (index < 0 || index >= FZdrojeMN->GetCount()) return false;
  auto* z = dynamic_cast<TZdroje*>(FZdrojeMN->Get(index));
  if (!z) return false;
  // The text box changes before the folder is checked, so a missing folder leaves Edit1 naming the
  // entry while Adresar keeps the old folder. On success ZmenaAdresare replaces the text with the
  // path on disk.
  Edit1 = z->ZDROJ_ADR;
  const fs::path p = NaDisku(z->ZDROJ_ADR);
  if (!JeAdresar(p)) {
    if (const fs::path necitelny = common::NecitelnyAdresar(p); !necitelny.empty())
      ui::Ui().ShowMessage(common::TextNecitelnehoAdresare(necitelny), ui::TMessageKind::Warning);
    else
      ui::Ui().ShowMessage("Adresář " + z->ZDROJ_ADR + " neexistuje.", ui::TMessageKind::Warning);
    return false;
  }
  ZmenaAdresare(p.string());
  return true;
}

// Both flags are needed: Vysledek looks at vybranAlias only after it has found vybrano set.
void TVyberZdroje::Alias() {
  vybrano = true;
  vybranAlias = true;
}

void TVyberZdroje::Opustit() { vybrano = false; }

bool TVyberZdroje::NovyAdresar() {
  common::TFdotazZad dotaz;
  dotaz.Caption = "Vyhledání řetězce";
  dotaz.Label1 = "Zadej název nového adresáře:";
  dotaz.Edit2Visible = false;
  dotaz.CheckBox1Visible = false;
  dotaz.Edit1 = "zdroj";
  if (!dotaz.ShowModal()) return false;
  const std::string nazev = common::Trimmed(dotaz.Edit1);
  // Only a name inside the current folder: "..", a separator or a drive would make a folder elsewhere.
  if (!JeNazevAdresare(nazev)) {
    ui::Ui().ShowMessage("Název nového adresáře \"" + nazev +
                             "\" nelze použít: zadej jen jméno jednoho adresáře, bez lomítek, \"..\" a jednotky.",
                         ui::TMessageKind::Warning);
    return false;
  }
  const fs::path novy = NaDisku(Adresar) / nazev;
  std::error_code ec;
  sys::CreateSharedFolders(novy, ec);
  // The outcome is judged by entering the folder, not by ec, so a folder that existed already is
  // accepted too and marked to become a data source.
  if (!LzeVstoupit(novy)) return false;
  zmacknutNovAdr = true;
  ZmenaAdresare(novy.string());
  return true;
}

bool TVyberZdroje::Vybrat(bool soubor) {
  if (!PrevezmiText(soubor)) return false;
  // PrevezmiText has to run first, as it may replace Edit1. An error is shown and a refusal to
  // overwrite is passed over; in both cases the folder is still chosen below.
  if (zmacknutNovAdr) {
    try {
      ZalozNovyZdroj(Edit1);
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage(common::TextChyby(e), ui::TMessageKind::Error);
    }
  }
  vybrano = true;
  TZdrojeMN& mn = *FZdrojeMN;
  // A listed folder counts as the same whatever its letter case and surrounding blanks.
  TZdroje* z = dynamic_cast<TZdroje*>(mn.PrvekPodleHodnotyProperty("ZDROJ_ADR", Edit1));
  // A free place gets a new entry, which is then taken from the end of the list; with three
  // entries the argument is "4".
  if (!z && mn.GetCount() < kNejvicZdroju) {
    mn.SetNovyPrvekVzdy(std::to_string(mn.GetCount() + 1));
    z = dynamic_cast<TZdroje*>(mn.Get(mn.GetCount() - 1));
  } else if (!z) {
    // The list is full, so the oldest entry is reused. Times 45000.5 and 45010.25 compare as
    // -45000.5 and -45010.25; the first is larger, hence older. Equal times keep the earlier
    // position.
    for (int i = 0; i < mn.GetCount(); ++i) {
      auto* kandidat = dynamic_cast<TZdroje*>(mn.Get(i));
      if (kandidat && (!z || kandidat->GetDateTimeJakoMinusFloat() > z->GetDateTimeJakoMinusFloat())) z = kandidat;
    }
  }
  if (!z) return true;
  z->ZDROJ_ADR = Edit1;
  const fs::path lhc = sys::FindNoCase(NaDisku(Edit1) / "LHC.DB");
  std::error_code ec;
  if (Edit1.empty() || !fs::is_regular_file(lhc, ec)) return true;   // taken, but the list is not stored
  try {
    db::TSession session;
    for (const std::string& heslo : stores::vuz::NastaveniOvr98().HeslaTabulek) session.AddPassword(heslo);
    db::TTable tabulka(session);
    tabulka.SetTableName(lhc.string());
    tabulka.ReadOnlyTable = true;
    tabulka.Open();
    tabulka.First();
    if (!tabulka.Eof()) {
      if (db::TField* f = tabulka.FindField("LHC_KOD")) z->LHC_KOD = f->AsInteger();
      if (db::TField* f = tabulka.FindField("LHC_NAZ")) z->LHC_NAZ = f->AsString();
    }
    // Stamped after the reading, so a table that fails to open or read does not make its entry the
    // newest.
    z->MDateTime = framework::NowAsDateTime();
    tabulka.Close();
  } catch (const std::exception& e) {
    ui::Ui().ShowMessage(common::TextChyby(e), ui::TMessageKind::Error);
    return true;
  }
  // A list that cannot be stored does not undo the choice: the user reads once which file and why.
  std::error_code duvod;
  if (!model::UlozDoSouboruBezHlaseni(FZdrojeMN.get(), CestaZdroju().string(), 0, duvod)) {
    const fs::path soubor = CestaZdroju();
    common::OhlasNeulozeniJednou(soubor, "Seznam posledních zdrojů dat nelze uložit do souboru \"" + soubor.string() +
                                             "\": " + common::TextDuvoduZapisuSouboru(duvod, soubor) +
                                             ". Zvolený zdroj dat platí, v seznamu posledních zdrojů se však "
                                             "příště neobjeví.");
  }
  return true;
}

std::string TVyberZdroje::Vysledek(bool soubor) const {
  if (!vybrano) return ui::kNicSeNevybralo;
  if (vybranAlias) return ui::kVybranAlias;
  return soubor ? Soubor : Adresar;
}

std::vector<std::string> TVyberZdroje::VysledekVice() const {
  // ALIAS counts as nothing chosen here, unlike in Vysledek. A choice without files gives an empty
  // vector, distinct from the single text returned when nothing was chosen.
  if (!vybrano || vybranAlias) return {ui::kNicSeNevybralo};
  return Soubory;
}

// ---- the questions ----

std::string PocatecniAdresar(const std::string& start) {
  const fs::path p = NaDisku(start);
  if (!start.empty() && JeAdresar(p)) return p.string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && JeAdresar(home)) return home;
  return "/";
}

std::vector<std::string> KorenyDisku() {
  // The root is put in beforehand, so it is present even when no drive is found; the search below
  // keeps a drive reported as "/" from appearing twice.
  std::vector<std::string> koreny{"/"};
  framework::TLocalComputerElement pocitac;
  for (int i = 0; i < pocitac.GetCount(); ++i) {
    auto* disk = dynamic_cast<framework::TLogicalDriveElement*>(pocitac.Get(i));
    if (disk && std::find(koreny.begin(), koreny.end(), disk->GetRootName()) == koreny.end())
      koreny.push_back(disk->GetRootName());
  }
  return koreny;
}

bool ZalozNovyZdroj(const std::string& adresar) {
  const fs::path cil = NaDisku(adresar);
  std::error_code ec;
  if (fs::exists(sys::FindNoCase(cil / "oddeleni.db"), ec)) {
    common::TdotazF1 dotaz;
    dotaz.Caption = "Dotaz na přepsání zdroje";
    dotaz.Label2 = "Adresář " + adresar + " už obsahuje .DB soubory.";
    dotaz.Label3 = "Mám je přepsat ?";
    if (!dotaz.ShowModal()) return false;
  }
  // ZUD lies beside the source, not in it: for /data/zdroj it is /data/ZUD. Sources under one
  // parent share it, and the copying below is skipped once it exists.
  const fs::path zud = sys::FindNoCase(cil.parent_path() / "ZUD");
  if (!JeAdresar(zud)) {
    const std::string vzor = VyhledejAdresarBezTlacitek((sys::ProgramFolder() / "PRAZDDATA" / "ZUD").string(),
                                                        "U nově založeného zdroje chybí adresář ZUD. Vyhledej ZUD",
                                                        "*.*", TUkazstGrmZdr::neukazZdroje);
    // ZUD is created whatever the answer; a refusal, an empty answer or a folder that is not there
    // just means that nothing is copied into it.
    sys::CreateSharedFolders(zud);
    if (vzor != ui::kNicSeNevybralo && !vzor.empty() && JeAdresar(NaDisku(vzor)))
      common::ZkopirujObsahAdresare(NaDisku(vzor), zud);
  }
  // Both folders are in place before the store is called with them. An error thrown there leaves
  // this function and is shown by Vybrat.
  sys::CreateSharedFolders(cil);
  // The empty tables of the current layout, made by the VUZ 98 store: no template folder is needed.
  db::TSession session;
  stores::vuz::ZalozPrazdnouSadu98(session, cil, zud);
  return true;
}

}  // namespace dozizi::rowview
