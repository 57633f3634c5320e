// ramecpruchodu.cpp — the pass frame over two VUZ 98 modules, its in-place variant and the backup
// question.
#include "passes/ramecpruchodu.h"

#include <array>
#include <map>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "common/otazkyzdroje.h"
#include "common/plotlimits.h"
#include "common/souborytabulek.h"
#include "common/systemhelpers.h"
#include "common/textychyb.h"
#include "forestunit/lesnicelek.h"
#include "model/codelists/ciselrovez.h"
#include "model/lesnimnozina.h"
#include "model/levels/urovne.h"
#include "model/znameciselniky.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/files.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"
#include "stores/vuz/modul.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema98.h"

namespace dozizi::app {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using stores::EPrikazPrerusen;
using stores::TRezimOtevreni;
using stores::vuz::TOvr98;

namespace {

constexpr const char* kZastaveno = "Příkaz byl zastaven uživatelem.";

fs::path SouborIni() { return sys::FindNoCase(sys::ProgramFolder() / "xjq.ini"); }

// The suite ini's hand-off keys and the data module's switches for the length of one pass. The switches
// always go back to what they were; the keys go back unless the pass ran through (Dokonceno), in which
// case DATA and DataNacist keep the folders the pass left there and only MANAGER goes back.
class TPredaniSady {
 public:
  TPredaniSady() : FPrepinace(stores::vuz::NastaveniOvr98()) {
    const sys::TIniFile ini(SouborIni());
    for (TKlic& k : FKlice) {
      k.Byl = ini.ValueExists("DATABASE", k.Klic);
      k.Hodnota = ini.ReadString("DATABASE", k.Klic);
    }
  }
  ~TPredaniSady() {
    stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
    n.RezimNacitani = FPrepinace.RezimNacitani;
    n.NeptatSeNaAdresar = FPrepinace.NeptatSeNaAdresar;
    n.PovolitNovyAdresar = FPrepinace.PovolitNovyAdresar;
    try {
      sys::TIniFile ini(SouborIni());
      for (const TKlic& k : FKlice) {
        if (FDokonceno && std::string_view(k.Klic) != "MANAGER") continue;
        if (k.Byl && (!ini.ValueExists("DATABASE", k.Klic) || ini.ReadString("DATABASE", k.Klic) != k.Hodnota))
          ini.WriteString("DATABASE", k.Klic, k.Hodnota);
        if (!k.Byl && ini.ValueExists("DATABASE", k.Klic)) ini.DeleteKey("DATABASE", k.Klic);
      }
      if (ini.Modified()) ini.Save();
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage("Nelze obnovit nastavení v \"" + SouborIni().string() + "\": " + common::ZaznamenejChybu(e),
                           ui::TMessageKind::Error);
    }
  }
  TPredaniSady(const TPredaniSady&) = delete;
  TPredaniSady& operator=(const TPredaniSady&) = delete;

  void Prepinace(bool cteni, bool neptat, bool novy) {
    stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
    n.RezimNacitani = cteni;
    n.NeptatSeNaAdresar = neptat;
    n.PovolitNovyAdresar = novy;
  }
  void Neptat() { stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true; }
  // A folder the file cannot hold (a letter outside its code page, a file the user may not write) is
  // told once and held for the rest of the run; the pass goes on with it.
  void Zapis(const char* klic, const std::string& hodnota) {
    sys::TIniFile ini(SouborIni());
    common::ZapamatujVNastaveni(ini, "DATABASE", klic, hodnota);
  }
  void Dokonceno() { FDokonceno = true; }

 private:
  struct TKlic {
    const char* Klic;
    bool Byl = false;
    std::string Hodnota;
  };
  std::array<TKlic, 3> FKlice{{{"DATA", false, {}}, {"DataNacist", false, {}}, {"MANAGER", false, {}}}};
  stores::vuz::TNastaveniOvr98 FPrepinace;
  bool FDokonceno = false;
};

// The pass's two modules. At most one is lent to the unit as its current module; the other is held
// here. Switching takes the lent one back first, so a switch never frees a module. Both are freed
// through the unit (which first unbinds its code-list holder from them) when the pass ends, however it
// ends; a destination not committed by then is rolled back.
class TModulyPruchodu {
 public:
  enum TKtery { Zdroj = 0, Cil = 1 };

  explicit TModulyPruchodu(TLesniCelek& celek) : FCelek(celek) {}
  ~TModulyPruchodu() {
    for (TKtery k : {Cil, Zdroj}) {
      try {
        Uvolni(k);
      } catch (...) {
        // the module has reported its own failure; the other one is freed all the same
      }
    }
  }
  TModulyPruchodu(const TModulyPruchodu&) = delete;
  TModulyPruchodu& operator=(const TModulyPruchodu&) = delete;

  // Creates the module (it decides its folder as the switches say, unless `adresar` names it) and
  // makes it the unit's current one.
  TOvr98& Vytvor(TKtery k, TRezimOtevreni rezim, const fs::path& adresar = {}) {
    Uvolni(k);
    auto modul = std::make_unique<TOvr98>(FCelek.Session(), rezim, adresar.string());
    FUkazatel[k] = modul.get();
    FDrzene[k] = std::move(modul);
    Zapujc(k);
    return *FUkazatel[k];
  }
  // The unit's current module := k (the one lent before comes back here).
  void Zapujc(TKtery k) {
    Vezmi();
    FCelek.SetLOvr98(FDrzene[k].release());
    FZapujceny = k;
  }
  // The unit holds no module of the pass.
  void Vezmi() {
    if (FZapujceny < 0) return;
    const int k = FZapujceny;
    FZapujceny = -1;
    // An operation that replaced the unit's module freed ours with it.
    if (FCelek.FFOvr98() == FUkazatel[k]) FDrzene[k] = FCelek.OdeberLOvr98();
    else FUkazatel[k] = nullptr;
  }
  void Uvolni(TKtery k) {
    if (FZapujceny == k) Vezmi();
    if (!FDrzene[k]) return;
    FUkazatel[k] = nullptr;
    FCelek.SetLOvr98(FDrzene[k].release());
    FCelek.SetLOvr98(nullptr);
  }
  TOvr98& Modul(TKtery k) {
    if (!FUkazatel[k]) throw stores::EChybaZdroje("Modul dat taxu 98 byl během průchodu uvolněn.");
    return *FUkazatel[k];
  }
  // The rows both modules read back from disk are let go (what is read later is read again).
  void UvolniPrectene() {
    for (TOvr98* m : FUkazatel)
      if (m) m->UvolniPrectene();
  }

 private:
  TLesniCelek& FCelek;
  std::unique_ptr<TOvr98> FDrzene[2];
  TOvr98* FUkazatel[2] = {nullptr, nullptr};
  int FZapujceny = -1;
};

bool StejnyAdresar(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::weakly_canonical(a, ec).lexically_normal() == fs::weakly_canonical(b, ec).lexically_normal();
}

void PojmenujModul(TOvr98& m, const char* jmeno, const char* data, const char* ciselniky, const char* zud) {
  m.Name = jmeno;
  m.PrepniDatabaziTabulek(TOvr98::TDatabazeModulu::Data, data);
  m.PrepniDatabaziTabulek(TOvr98::TDatabazeModulu::Ciselniky, ciselniky);
  m.PrepniDatabaziTabulek(TOvr98::TDatabazeModulu::Zud, zud);
}

void PripravZdroj(TLesniCelek& celek, TOvr98& zdroj, TPripravaZdroje priprava) {
  if (priprava == TPripravaZdroje::Celek) {
    celek.NactiSe_DB98();
    common::SetPlotLimitsFolder(celek.GetZUDNazev());
    common::NactiMezeKodu();
    return;
  }
  stores::vuz::NactiLHCzDB98(*celek.GetLHC(), zdroj);
  stores::vuz::NastavCiselnik98(*celek.Ciselnik(), zdroj);
  const std::string zud = celek.GetZUDNazev();
  if (priprava == TPripravaZdroje::HlavickaSCiselniky) {
    celek.CiselRovez()->nactiSeZVelmu(zud, true);
    stores::vuz::NactiCiselnikyDB98(*celek.CiselRovez(), zdroj);
  } else if (priprava == TPripravaZdroje::HlavickaSHsZUD) {
    std::error_code ec;
    if (fs::exists(sys::FindNoCase(fs::path(zud) / "HsZUD.RUD"), ec)) celek.CiselRovez()->nactiSeZVelmu(zud, true);
  }
}

// What the person answered about the destination, and what its folder held as they answered.
struct TOdpovedCile {
  bool Dotazano = false;     // asked: the destination opened for writing must still be as it was then
  bool Vyprazdnit = true;    // "Ne" keeps its data: the pass writes over them
  bool ZeptatSDrzenim = false;   // the store could not be read apart: it is asked once opened, as before
  fs::path Slozka;
  std::map<std::string, std::string> Otisk;
};

// The destination's question, asked with nothing of it held: a store in the folder is read by a module
// of its own (its layout, the compartments it holds, its files), that module is let go of, and only
// then is the person asked whether to empty it. A destination without the layout the pass needs is
// refused before anyone is asked. A store that a module cannot read apart (one a write session would
// first repair) is asked about once it is opened for writing.
TOdpovedCile ZeptejSeNaCil(db::TSession& session, const std::string& cesta, const TParametryPruchodu& p) {
  TOdpovedCile o;
  std::error_code ec;
  if (!fs::exists(sys::FindNoCase(TOvr98::SlozkaDat(cesta) / "ODDELENI.DB"), ec)) return o;
  bool vuz2011 = true;
  int oddeleni = 0;
  try {
    TOvr98 m(session, TRezimOtevreni::Cteni, cesta);
    if (p.JenVuz2011) vuz2011 = m.JeVUZ2011();
    oddeleni = m.OddeleniKDotazuNaVymazani();
    o.Slozka = m.AdresarZdroje();
    o.Otisk = m.OtiskNaZacatku();
  } catch (const std::exception&) {
    // A Stop is no std::exception: it goes on to the command.
    o.ZeptatSDrzenim = true;
    return o;
  }
  if (!vuz2011) {
    ui::Ui().ShowMessage(stores::vuz::kNeniVuz2011, ui::TMessageKind::Error);
    throw EPrikazPrerusen(stores::vuz::kNeniVuz2011);
  }
  if (oddeleni == 0) return o;
  o.Dotazano = true;
  const stores::vuz::TSouhlas souhlas = stores::vuz::SouhlasSVymazanim(o.Slozka.string(), oddeleni);
  if (souhlas == stores::vuz::TSouhlas::Ukoncit) throw EPrikazPrerusen("Příkaz ukončen uživatelem.");
  o.Vyprazdnit = souhlas == stores::vuz::TSouhlas::Ano;
  return o;
}

void PripravCil(TLesniCelek& celek, TOvr98& cil, const TParametryPruchodu& p, const TOdpovedCile& odpoved) {
  if (odpoved.Dotazano && cil.OtiskNaZacatku() != odpoved.Otisk)
    throw stores::EChybaZdroje(stores::TextZmenyBehemDotazu(odpoved.Slozka.string()));
  if (odpoved.ZeptatSDrzenim) cil.SmazVse(true);
  else if (odpoved.Vyprazdnit) cil.SmazVse(false);
  if (p.Cil == TPripravaCile::Plna || !cil.TB_LHC.Active()) cil.OtevriSoubory1();
  if (p.PoVyprazdneniCile) p.PoVyprazdneniCile(cil, celek);
  cil.TB_LHC.Edit();
  stores::vuz::UlozLHCdoDB98(*celek.GetLHC(), cil);
}

std::string Uvozeno(const fs::path& p) { return "\"" + p.string() + "\""; }

}  // namespace

TPresunAdresare& PresunAdresare() {
  static TPresunAdresare presun = [](const fs::path& z, const fs::path& na, std::string& duvod) {
    std::error_code ec;
    if (fs::exists(na, ec) || fs::is_symlink(na, ec)) {
      duvod = "cíl již existuje";
      return false;
    }
    fs::rename(z, na, ec);
    if (ec) duvod = sys::DuvodSystemu(ec);
    return !ec;
  };
  return presun;
}

// --- the backup question

TFDotNaZal::TFDotNaZal(const fs::path& zdroj, const fs::path& docasny) {
  const std::string t = docasny.string();
  const std::size_t zavorka = t.rfind('(');
  FPrvniKopie = fs::path((zavorka == std::string::npos ? t : t.substr(0, zavorka)) + "(1)");
  Label2 = Uvozeno(zdroj);
  ButBezZal.Caption = "Původní zdroj smazat";
  if (docasny != FPrvniKopie) {
    ButZal1.Caption = "Původním zdrojem přemazat " + Uvozeno(FPrvniKopie);
    ButZalX.Caption = "Původní zdroj ponechat v " + Uvozeno(docasny);
  } else {
    ButZal1.Caption = "Původní zdroj ponechat v " + Uvozeno(FPrvniKopie);
    ButZalX.Visible = false;
  }
}

void TFDotNaZal::ShowModal() {
  std::vector<ui::TChoiceButton> tlacitka;
  for (const auto& [jmeno, b] : {std::pair{"ButBezZal", &ButBezZal}, {"ButZal1", &ButZal1}, {"ButZalX", &ButZalX}})
    if (b->Visible) tlacitka.push_back({jmeno, b->Caption});
  const std::optional<std::string> stisknuto = ui::Ui().AskChoice(Label1 + "\n" + Label2, tlacitka, Caption);
  if (!stisknuto) return;
  if (*stisknuto == "ButBezZal") odpoved = "BEZZAL";
  else if (*stisknuto == "ButZal1") odpoved = "ZAL1";
  else if (*stisknuto == "ButZalX") odpoved = "ZALX";
}

bool ProvedZalohu(const fs::path& zdroj, const fs::path& docasny, const std::string& odpoved, std::string& zprava) {
  const fs::path prvni = TFDotNaZal(zdroj, docasny).PrvniKopie();
  std::error_code ec;
  // A free name beside a folder for the data that change places.
  const auto volne = [&ec](const fs::path& zaklad) {
    return fs::exists(zaklad, ec) ? common::PrvniVolnyNazevAdresare(zaklad) : zaklad;
  };
  fs::path odlozene = volne(fs::path(zdroj.string() + "FF"));
  std::vector<std::pair<fs::path, fs::path>> presuny;
  fs::path smazat;   // old data removed once every move is done
  if (odpoved == "BEZZAL") {
    presuny = {{zdroj, odlozene}, {docasny, zdroj}};
    smazat = odlozene;
  } else if (odpoved == "ZAL1" && docasny != prvni) {
    odlozene = volne(fs::path(prvni.string() + "FF"));
    presuny = {{prvni, odlozene}, {zdroj, prvni}, {docasny, zdroj}};
    smazat = odlozene;
  } else if (odpoved == "ZAL1") {
    presuny = {{zdroj, odlozene}, {prvni, zdroj}, {odlozene, prvni}};
  } else {
    presuny = {{zdroj, odlozene}, {docasny, zdroj}, {odlozene, docasny}};
  }

  for (std::size_t i = 0; i < presuny.size(); ++i) {
    std::string duvod;
    if (PresunAdresare()(presuny[i].first, presuny[i].second, duvod)) continue;
    zprava = "Adresář " + Uvozeno(presuny[i].first) + " nelze přesunout na " + Uvozeno(presuny[i].second) +
             ": " + duvod + ".";
    // Back the way it came, the last move first.
    bool vraceno = true;
    for (std::size_t j = i; j-- > 0;) {
      std::string duvodZpet;
      if (!PresunAdresare()(presuny[j].second, presuny[j].first, duvodZpet)) {
        vraceno = false;
        zprava += " Adresář " + Uvozeno(presuny[j].second) + " nelze vrátit na " + Uvozeno(presuny[j].first) +
                  ": " + duvodZpet + ".";
      }
    }
    if (vraceno)
      zprava += " Původní data zůstala v " + Uvozeno(zdroj) + ", převedená data v " + Uvozeno(docasny) + ".";
    return false;
  }

  if (!smazat.empty()) {
    try {
      common::SmazObsahAdresare(smazat);
      fs::remove(smazat);
    } catch (const std::exception& e) {
      zprava = "Adresář " + Uvozeno(smazat) + " s původními daty nelze odstranit: " + common::ZaznamenejChybu(e);
    }
  }
  return true;
}

// --- the frame

std::optional<fs::path> VyberSouborTabulkyPruchodu(const char* klic, const std::string& titulek) {
  const fs::path ini = sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  const std::string ulozeny = sys::TIniFile(ini).ReadString("DATABASE", klic, "");
  std::string start = fs::path(ulozeny).parent_path().string();
  std::error_code ec;
  if (start.empty() || !fs::is_directory(start, ec)) start = "C:\\";
  const std::string vyber =
      common::VyhledejSoubor(start, titulek, "*.DBF;*.DB", common::TUkazstGrmZdr::ukazZdroje);
  if (vyber.empty() || vyber == ui::kNicSeNevybralo) return std::nullopt;
  const fs::path plna = fs::absolute(vyber, ec);
  sys::TIniFile zapis(ini);
  zapis.WriteString("DATABASE", klic, plna.string());
  common::UlozNastaveni(zapis);
  return plna;
}

TVysledekPrikazu VysledekPrikazu(const TVysledekPruchodu& v) {
  if (!v.Uspech) return TVysledekPrikazu::Selhal(v.Duvod);
  return {};
}

TVysledekPruchodu ProvedPruchod98(TLesniCelek& celek, const TParametryPruchodu& p) {
  TVysledekPruchodu v;
  const forestunit::TRutinyOddeleniDB98& rutiny = forestunit::RutinyOddeleniDB98();
  if (!rutiny.NactiOddeleni_DB98 || !rutiny.UlozOddeleni_DB98) {
    v.Duvod = "Čtení a ukládání oddělení taxu 98 nejsou v programu k dispozici.";
    return v;
  }

  TPredaniSady predani;
  fs::path adrZdroje, docasny;
  bool docasnyJeNas = false;   // the temporary folder holds nothing but what this pass wrote
  const auto smazDocasny = [&] {
    if (!docasnyJeNas) return;
    std::error_code ec;
    fs::remove_all(docasny, ec);
    docasnyJeNas = false;
  };
  try {
    {
      TModulyPruchodu moduly(celek);
      if (p.SBarvami) celek.VcetneBarev = stores::vuz::TVcetneBarev::VcetneBarvy1;

      // The source.
      predani.Prepinace(true, false, false);
      if (!p.AdresarZdroje.empty()) {
        predani.Zapis("DataNacist", "PATH=" + p.AdresarZdroje.string());
        predani.Neptat();
      }
      TOvr98& zdroj = moduly.Vytvor(TModulyPruchodu::Zdroj, TRezimOtevreni::Cteni);
      PripravZdroj(celek, zdroj, p.Zdroj);
      // Nothing of the source or of its ZUD folder is held while a person answers what the pass asks
      // about the source, chooses the destination or answers about it: it is taken again before the
      // destination is opened.
      zdroj.PustZud();
      if (p.PredPruchodem) p.PredPruchodem(zdroj, celek);
      PojmenujModul(zdroj, "Ovr98A", "Bp_txP", "Bp_CisP", "Bp_KLMP");
      adrZdroje = zdroj.AdresarZdroje();

      // The destination: its folder chosen, and its question answered, before it is opened.
      predani.Prepinace(false, false, true);
      bool novyCil = false;   // the frame made the destination's store in a folder that had none
      bool vMiste = false;
      std::string cestaCile;
      if (p.AdresarCile) {
        const fs::path adrCile = p.AdresarCile();
        std::error_code ec;
        stores::vuz::VratOdlozenyZdroj(adrCile);
        sys::CreateSharedFolders(adrCile);
        if (!fs::exists(sys::FindNoCase(adrCile / "ODDELENI.DB"), ec)) {
          stores::vuz::ZalozPrazdnouSadu98(celek.Session(), adrCile, adrCile.parent_path() / "ZUD");
          novyCil = true;
        }
        predani.Zapis("DATA", "PATH=" + adrCile.string());
        cestaCile = adrCile.string();
      } else {
        cestaCile = TOvr98::ZvolAdresar();
        vMiste = StejnyAdresar(TOvr98::SlozkaDat(cestaCile), adrZdroje);
      }
      if (vMiste && !p.VMiste) {
        ui::Ui().ShowMessage(kZdrojRovnaSeCili, ui::TMessageKind::Warning);
        v.Duvod = kZdrojRovnaSeCili;
        return v;
      }
      const TOdpovedCile odpoved = vMiste || novyCil ? TOdpovedCile{} : ZeptejSeNaCil(celek.Session(), cestaCile, p);
      if (p.PoVolbeAdresaru) p.PoVolbeAdresaru();
      // The source is held again, as it was when the person was asked.
      zdroj.VezmiZud();
      moduly.Vezmi();
      TOvr98* cil = nullptr;
      if (vMiste) {
        // In place: the destination is a new empty store beside the source.
        // A name another program took meanwhile for a pass of its own is passed over: the folder is
        // this pass's alone, and so is what it takes away.
        do {
          docasny = common::PrvniVolnyNazevAdresare(adrZdroje);
        } while (!fs::create_directory(docasny));
        sys::ShareWithFolder(docasny, docasny.parent_path());
        docasnyJeNas = true;
        stores::vuz::ZalozPrazdnouSadu98(celek.Session(), docasny, docasny.parent_path() / "ZUD");
        // The temporary folder is the program's own business: the module is given it, the suite ini
        // never names it.
        cil = &moduly.Vytvor(TModulyPruchodu::Cil, TRezimOtevreni::Zapis, docasny);
        const std::vector<std::string> neprevzate = cil->PrevezmiSloupce(zdroj);
        if (!neprevzate.empty()) {
          std::string seznam;
          for (const std::string& s : neprevzate) seznam += "\n" + s;
          // Asked with nothing held: the new store's session ends with nothing written (its folder
          // stays the empty store it was made as), the source is let go of, and both are taken again
          // once the person answered.
          moduly.Uvolni(TModulyPruchodu::Cil);
          zdroj.PustZud();
          if (!ui::Ui().AskYesNoDefaultNo(kSloupceNeprevzate + seznam + "\n\nPokračovat?"))
            throw EPrikazPrerusen(kSloupceNeprevzate + seznam);
          zdroj.VezmiZud();
          cil = &moduly.Vytvor(TModulyPruchodu::Cil, TRezimOtevreni::Zapis, docasny);
          cil->PrevezmiSloupce(zdroj);
        }
        cil->ZavriSoubory1();
      } else {
        cil = &moduly.Vytvor(TModulyPruchodu::Cil, TRezimOtevreni::Zapis, cestaCile);
        // Another store: a new one gets the source's columns, an existing one keeps its own; in both the
        // columns they share are filled from the source's rows.
        cil->PrevezmiSloupce(zdroj, novyCil || cil->NovaSada());
      }
      if (p.JenVuz2011) cil->OtestujZdaVUZ2011();
      PripravCil(celek, *cil, p, odpoved);
      PojmenujModul(*cil, "Ovr98B", "Bp_txV", "Bp_CisV", "Bp_KLMV");
      if (p.PoPripraveCile) {
        moduly.Zapujc(TModulyPruchodu::Zdroj);
        p.PoPripraveCile(moduly.Modul(TModulyPruchodu::Zdroj), moduly.Modul(TModulyPruchodu::Cil), celek);
      }

      // Compartment by compartment.
      const std::optional<std::string> textUkladani =
          p.TextUkladani ? p.TextUkladani
                         : (p.Zdroj == TPripravaZdroje::Celek ? std::nullopt
                                                             : std::optional<std::string>("Ukládám oddělení "));
      moduly.Zapujc(TModulyPruchodu::Zdroj);
      zdroj.TB_ODD.First();
      model::TLHC& lhc = *celek.GetLHC();
      while (!zdroj.TB_ODD.Eof()) {
        if (ui::StopRequested()) throw EPrikazPrerusen(kZastaveno);
        // The header holds one compartment at a time: the one saved last is let go before the next is
        // read, so that the next one is built in the memory it leaves instead of beside it.
        lhc.GetOddeleniMN()->FreeAll();
        model::TOddeleni* odd = rutiny.NactiOddeleni_DB98(zdroj, celek.VcetneBarev);
        if (!odd) break;
        lhc.GetOddeleniMN()->AddElement(odd);   // the header's set now owns it
        celek.ZobrazStav(p.TextNacteno + std::to_string(odd->GetODD()));
        if (p.Operace && p.Kdy == TKdyOperace::NaZdroji) p.Operace(*odd, celek);
        moduly.Zapujc(TModulyPruchodu::Cil);
        if (p.Operace && p.Kdy == TKdyOperace::NaCili) p.Operace(*odd, celek);
        if (textUkladani) celek.ZobrazStav(*textUkladani + std::to_string(odd->GetODD()));
        if (p.Ukladani == TUkladani::Vzdy ||
            (p.Ukladani == TUkladani::JenSDilcem && odd->GetDilecMN()->GetPocetPrvku() > 0)) {
          // The writer asks for the code lists row by row: each owner of the compartment finds them once.
          const model::TZnameCiselniky ciselniky;
          rutiny.UlozOddeleni_DB98(*odd, moduly.Modul(TModulyPruchodu::Cil), celek.VcetneBarev);
          ++v.Ulozeno;
        }
        moduly.Zapujc(TModulyPruchodu::Zdroj);
      }
      moduly.Vezmi();
      moduly.Modul(TModulyPruchodu::Cil).PrevezmiNenesene(moduly.Modul(TModulyPruchodu::Zdroj));
      // The commit writes every table: the memory the pass read back serves it instead.
      moduly.UvolniPrectene();
      // Up to the commit a Stop (a click still waiting in the window included) leaves the destination
      // as it was; from the commit on it comes too late, and the command's end tells it.
      if (ui::StopBeforeFinishing()) throw EPrikazPrerusen(kZastaveno);
      const ui::TFinishingPhase dokonceni(p.Dokonceni.Text, p.Dokonceni.Pozde);
      moduly.Modul(TModulyPruchodu::Cil).Commit();
    }

    v.Uspech = true;
    if (!docasny.empty()) {
      docasnyJeNas = false;   // it holds the converted data now
      predani.Zapis("DATA", "PATH=" + adrZdroje.string());
      TFDotNaZal dotaz(adrZdroje, docasny);
      dotaz.ShowModal();
      v.Odpoved = dotaz.odpoved;
      std::string zprava;
      const bool presunuto = ProvedZalohu(adrZdroje, docasny, dotaz.odpoved, zprava);
      if (!zprava.empty()) ui::Ui().ShowMessage(zprava, ui::TMessageKind::Error);
      if (!presunuto) {
        v.Uspech = false;
        v.Duvod = zprava;
        // DATA names data that exist: the source when it is back in place, else whichever set is there.
        std::error_code ec;
        if (!fs::is_directory(adrZdroje, ec) && fs::is_directory(docasny, ec))
          predani.Zapis("DATA", "PATH=" + docasny.string());
      }
    }
    predani.Dokonceno();
  } catch (const EPrikazPrerusen& e) {
    smazDocasny();
    v = {};
    v.Duvod = e.what();
  } catch (...) {
    smazDocasny();
    throw;
  }
  return v;
}

}  // namespace dozizi::app
