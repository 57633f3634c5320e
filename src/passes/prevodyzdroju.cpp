// prevodyzdroju.cpp — conversions between two stores and the loads of older generations.
#include "passes/prevodyzdroju.h"

#include "passes/prevodydatabaze.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "common/textychyb.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/lhp160/oddelenilhp.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/sql/zdrojidc.h"
#include "stores/sql/zdrojsql.h"
#include "stores/store.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"

namespace dozizi::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrevodZastaven = "Převod byl zastaven uživatelem.";
constexpr const char* kIdcNepripojena = "Databáze IDC není připojena, nic nebylo převedeno.";

// Thrown inside a conversion when it is to end with its destination rolled back.
struct EPrevodUkoncen {
  std::string Text;
};

// Writes one compartment held by the header into the destination, unless the destination holds its
// number already.
// `dane`: what the source gives as given that a VUZ store keeps otherwise or not at all.
bool ZapisOddeleni(forestunit::TLesniCelek& celek, model::TOddeleni& o, stores::TZdrojDat& cil,
                   TVysledekPrevodu& v, stores::vuz::TDaneHodnotyVuz dane = {}) {
  const std::string cislo = std::to_string(o.GetODD());
  if (v.Zapsana.count(cislo) > 0) {
    // Written by this command: the source holds the number once more.
    if (std::find(v.VicekratVeZdroji.begin(), v.VicekratVeZdroji.end(), cislo) == v.VicekratVeZdroji.end())
      v.VicekratVeZdroji.push_back(cislo);
    ui::Ui().Log("Oddělení " + cislo + " je ve zdroji vícekrát, převedeno bylo jen první.");
    celek.ZobrazStav("Odmítnuto oddělení " + cislo);
    return false;
  }
  if (cil.MaOddeleni(cislo)) {
    v.Odmitnuta.push_back(cislo);
    ui::Ui().Log("Oddělení " + cislo + " už v \"" + cil.Umisteni() + "\" je, nebylo převedeno.");
    celek.ZobrazStav("Odmítnuto oddělení " + cislo);
    return false;
  }
  // A VUZ store has no place for some fellings: each is named and counted, never dropped unsaid.
  if (dynamic_cast<stores::vuz::TZdrojVUZ98*>(&cil) != nullptr)
    stores::vuz::OhlasNezapsaneVuz(o, v.Nezapsane, dane);
  else if (dynamic_cast<stores::vuz::TZdrojVUZ97*>(&cil) != nullptr)
    stores::vuz::OhlasNezapsaneVuz97(o, v.Nezapsane, dane);
  cil.PridejOddeleni(o);
  o.SetUlozeno(true);
  ++v.Ulozeno;
  v.Zapsana.insert(cislo);
  return true;
}

// Runs a conversion's writes as one session on the destination: committed when `zapis` runs through,
// rolled back (nothing counted as saved) when it throws; the reason is kept in `v.Duvod`. A Stop up to the
// commit (a click still waiting in the window included) ends it so; from the commit on it comes too
// late, and the command's end tells it (`dokonceni`).
void ZapisVSezeni(stores::TZdrojDat& cil, TVysledekPrevodu& v, const TDokonceniPrikazu& dokonceni,
                  const std::function<void()>& zapis) {
  try {
    zapis();
    if (ui::StopBeforeFinishing()) throw EPrevodUkoncen{kPrevodZastaven};
    const ui::TFinishingPhase faze(dokonceni.Text, dokonceni.Pozde);
    // A commit that fails (rows it still posts, files it writes) fails the conversion as a write does.
    cil.Commit();
    v.ZmeneneHodnoty = cil.PocetZmenenychHodnot();
    v.Uspech = true;
  } catch (const EPrevodUkoncen& e) {
    v.Duvod = e.Text;
  } catch (const ui::EPrikazPrerusen& e) {
    // The user ended it (a question answered "ukončit"): already said, no error box.
    v.Duvod = e.what();
  } catch (const std::exception& e) {
    v.Duvod = common::OhlasChybu(e);
  }
  if (!v.Uspech) {
    cil.Rollback();
    v.Ulozeno = 0;
    v.Odmitnuta.clear();
    v.Zapsana.clear();
    v.VicekratVeZdroji.clear();
    v.Nezapsane = {};
  }
}

// The debarked-volumes switch as it was when the scope began, restored when it ends.
class TObnovaOdkorneni {
 public:
  TObnovaOdkorneni() : FPuvodni(model::NastaveniModelu().OdkorneneObjemy) {}
  ~TObnovaOdkorneni() { model::NastaveniModelu().OdkorneneObjemy = FPuvodni; }
  TObnovaOdkorneni(const TObnovaOdkorneni&) = delete;
  TObnovaOdkorneni& operator=(const TObnovaOdkorneni&) = delete;

 private:
  bool FPuvodni;
};

std::string Uvozovky(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

TVysledekPrevodu PrenesZdrojDoZdroje(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj,
                                     stores::TZdrojDat& cil, const TParametryPrevodu& p) {
  TVysledekPrevodu v;
  v.Zdroj = zdroj.Umisteni();
  model::TLHC& lhc = *celek.GetLHC();
  ZapisVSezeni(cil, v, kDokonceniPrevodu, [&] {
    zdroj.NactiHlavicku(lhc);
    // Data kept at the emptying question, or a destination never emptied that holds compartments, are
    // appended to: the destination's header stays. A conversion that must replace them ends instead.
    // While the user answers, the source is let go of too (and found unchanged afterwards).
    bool pripojeni = false;
    if (p.Vyprazdnit) {
      const stores::TCtenyBehemDotazu cteny(cil, zdroj);
      pripojeni = !cil.SmazVse(true);
    } else {
      pripojeni = PripojujeSeKOddelenim(cil);
    }
    if (pripojeni && p.Vyprazdnit && !p.DataCileZustala.empty()) throw EPrevodUkoncen{p.DataCileZustala};
    if (p.ZapsatHlavicku && !pripojeni) cil.UlozHlavicku(lhc);
    zdroj.NaZacatekOddeleni();
    const stores::vuz::TDaneHodnotyVuz dane = dynamic_cast<stores::sql::TZdrojSql*>(&zdroj) != nullptr
                                                  ? stores::vuz::TDaneHodnotyVuz::ZDatabaze()
                                                  : stores::vuz::TDaneHodnotyVuz{};
    for (;;) {
      if (ui::StopRequested()) throw EPrevodUkoncen{kPrevodZastaven};
      if (!zdroj.NactiDalsiOddeleni(lhc)) break;
      model::TOddeleni* o = lhc.GetOddeleni();
      if (o == nullptr) continue;
      celek.ZobrazStav(p.TextNacteno + std::to_string(o->GetODD()));
      if (p.Operace) p.Operace(*o);
      ZapisOddeleni(celek, *o, cil, v, dane);
    }
  });
  return v;
}

bool PripojujeSeKOddelenim(stores::TZdrojDat& cil) { return !cil.SeznamCiselOddeleni().empty(); }

TVysledekPrikazu VysledekPrikazu(const TVysledekPrevodu& v) {
  if (!v.Uspech) return TVysledekPrikazu::Selhal(v.Duvod);
  TVysledekPrikazu r;
  r.VynechaneRadky = v.Nezapsane.Celkem() + v.ZmeneneHodnoty;
  std::string tezby;
  for (const std::string& radek : stores::vuz::RadkyNezapsanychVuz(v.Nezapsane)) tezby += " " + radek + ".";
  if (v.ZmeneneHodnoty > 0)
    tezby += " Hodnoty, které sloupce cíle neudrží (zkrácené nebo vynechané): " + std::to_string(v.ZmeneneHodnoty) + ".";
  if (v.Odmitnuta.empty() && v.VicekratVeZdroji.empty()) {
    if (!tezby.empty()) r.KoncovyText = "Převedeno oddělení: " + std::to_string(v.Ulozeno) + "." + tezby;
    return r;
  }
  const auto seznam = [](const std::vector<std::string>& cisla) {
    std::string s;
    for (const std::string& c : cisla) s += (s.empty() ? "" : ", ") + c;
    return s;
  };
  std::string text = "Převedeno oddělení: " + std::to_string(v.Ulozeno) + ".";
  if (!v.Odmitnuta.empty()) text += " Cíl už obsahoval oddělení " + seznam(v.Odmitnuta) + ", ta nebyla převedena.";
  if (!v.VicekratVeZdroji.empty())
    text += " Ve zdroji" + (v.Zdroj.empty() ? std::string() : " " + v.Zdroj) + " je vícekrát oddělení " +
            seznam(v.VicekratVeZdroji) +
            (v.VicekratVeZdroji.size() > 1 ? ", převedeno bylo vždy jen první." : ", převedeno bylo jen první.");
  r.KoncovyText = text + tezby;
  return r;
}

TVysledekPrikazu PrenesVuz98doVuz97(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj98,
                                    stores::TZdrojDat& cil97) {
  TParametryPrevodu p;
  p.TextNacteno = "Z taxu 98 načteno oddělení ";
  return VysledekPrikazu(PrenesZdrojDoZdroje(celek, zdroj98, cil97, p));
}

TVysledekPrikazu PrenesVuz97doIDC(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj97,
                                  db::TSqlDatabase* idc, stores::sql::TDialektSQL dialekt) {
  if (idc == nullptr || !idc->Connected()) {
    return PrihlaseniOdmitnuto(TDatabazeLHC::IDC);
  }
  stores::sql::TZdrojIDC cil(*idc, stores::TRezimOtevreni::Zapis, 0, 0, dialekt);
  cil.NastavKlicZHlavicky(true);
  TParametryPrevodu p;
  p.TextNacteno = "Z taxu 97 načteno oddělení ";
  return VysledekPrikazu(PrenesZdrojDoZdroje(celek, zdroj97, cil, p));
}

bool KodLHCzTextu(std::string_view text, std::int64_t& kod) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  std::int64_t n = 0;
  const auto [konec, chyba] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (chyba != std::errc{} || konec != text.data() + text.size()) return false;
  kod = n;
  return true;
}

TVysledekPrikazu PrenesIDCdoVuz98(forestunit::TLesniCelek& celek, db::TSqlDatabase* idc,
                                  const std::string& lhcKod, const std::string& lhcKodId,
                                  stores::TZdrojDat& cil98, stores::sql::TDialektSQL dialekt) {
  celek.ZobrazStav("Před nastavením vazeb");
  std::int64_t kod = 0, kodId = 0;
  if (!KodLHCzTextu(lhcKod, kod) || !KodLHCzTextu(lhcKodId, kodId)) {
    const std::string duvod = "Kód LHC \"" + lhcKod + "\" / \"" + lhcKodId + "\" není číslo.";
    ui::Ui().ShowMessage(duvod, ui::TMessageKind::Error);
    cil98.Rollback();
    return TVysledekPrikazu::Selhal(duvod);
  }
  if (idc == nullptr || !idc->Connected()) {
    cil98.Rollback();
    return TVysledekPrikazu::Selhal(kIdcNepripojena);
  }
  // The unit is read as one moment of the database (within the caller's snapshot, when it began one).
  const TSnimekDatabaze snimek(*idc);
  stores::sql::TZdrojIDC zdroj(*idc, stores::TRezimOtevreni::Cteni, kod, kodId, dialekt);
  TParametryPrevodu p;
  p.TextNacteno = "Z IDC načteno oddělení ";
  p.Vyprazdnit = true;
  TVysledekPrevodu v = PrenesZdrojDoZdroje(celek, zdroj, cil98, p);
  // A number the unit holds under several identifiers: the reader read the first and left out the others.
  for (const stores::sql::TZdrojIDC::TOddeleniVicekrat& d : zdroj.OddeleniVicekrat()) {
    std::string id;
    for (std::size_t i = 0; i < d.ODD_ID.size(); ++i)
      id += (i == 0 ? "" : i + 1 == d.ODD_ID.size() ? " a " : ", ") + std::to_string(d.ODD_ID[i]);
    v.VicekratVeZdroji.push_back(std::to_string(d.ODD) + " (ODD_ID " + id + ")");
  }
  return VysledekPrikazu(v);
}

bool ZeptejSeNaKuru97() {
  const ui::TQuestionKind druh(kDruhOtazkyKura97);
  return ui::Ui().AskYesNo(kOtazkaKura97, kDotazKura97);
}

TVysledekPrikazu PrenesVuz97doVuz98(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj97,
                                    stores::TZdrojDat& cil98, std::optional<bool> odkorneno) {
  // Whatever way the command ends, later exports see the switch as it was before it.
  TObnovaOdkorneni obnova;
  model::NastaveniModelu().OdkorneneObjemy = odkorneno ? *odkorneno : ZeptejSeNaKuru97();
  TParametryPrevodu p;
  p.TextNacteno = "Z taxu 97 načteno oddělení ";
  p.Vyprazdnit = true;
  return VysledekPrikazu(PrenesZdrojDoZdroje(celek, zdroj97, cil98, p));
}

TVysledekPrikazu NactiLHP160(forestunit::TLesniCelek& celek, const std::vector<std::string>& soubory,
                             TCilLHP160 druh, stores::TZdrojDat& cil,
                             const std::function<void(model::TOddeleni&, const forestunit::lhp160::TUnivStareLHP&)>& popisy) {
  TVysledekPrevodu v;
  if (soubory.empty()) {
    cil.Rollback();
    return TVysledekPrikazu::Selhal("Nebyl vybrán žádný soubor.");
  }
  // A file that holds no record (another kind of file chosen), or cannot be read, is refused before
  // the destination is emptied or written, and so is its description file; a file that is not there
  // is told when its turn comes.
  const auto odmitni = [&cil](const std::string& duvod) {
    ui::Ui().ShowMessage(duvod, ui::TMessageKind::Error);
    cil.Rollback();
    return TVysledekPrikazu::Selhal(duvod);
  };
  for (const std::string& s : soubory) {
    const fs::path cesta = sys::NativePath(s);
    std::error_code ec;
    if (!fs::exists(cesta, ec)) continue;
    forestunit::lhp160::TObsahZdrojeLHP obsah;
    try {
      obsah = forestunit::lhp160::ObsahZdrojeLHP(cesta.string(), &celek.Session());
      // The description file beside a record file: one of another kind would give the stands another
      // file's bytes as their descriptions.
      const std::string popis = forestunit::lhp160::TUnivStareLHP::JmenoPopisu(cesta.string());
      const fs::path cestaPopisu = sys::FindNoCase(sys::NativePath(popis));
      const bool text = !obsah.Tabulka;
      if (text && obsah.Druh == forestunit::lhp160::TDruhZdrojeLHP::Vety && fs::exists(cestaPopisu, ec) &&
          !fs::is_regular_file(cestaPopisu, ec))
        return odmitni("Soubor popisů " + Uvozovky(popis) + " u souboru " + Uvozovky(s) +
                       " není soubor (je to složka nebo zařízení). Cílová data zůstávají, jak byla.");
      if (text && obsah.Druh == forestunit::lhp160::TDruhZdrojeLHP::Vety && fs::is_regular_file(cestaPopisu, ec)) {
        // Each description record names its subcompartment: a record without that name is of
        // another kind.
        const forestunit::lhp160::TObsahPopisuTLH popisy =
            forestunit::lhp160::ObsahPopisuTLH(cestaPopisu.string(), true);
        if (!popisy.JeSouborPopisu())
          return odmitni("Soubor popisů " + Uvozovky(popis) + " u souboru " + Uvozovky(s) +
                         " není soubor popisů porostů .tlh: záznamů popisu dílce má " + std::to_string(popisy.Zaznamu) +
                         ", záznamů jiného druhu " + std::to_string(popisy.Jinych) +
                         ". Cílová data zůstávají, jak byla.");
      }
    } catch (const ui::EPrikazPrerusen& e) {
      // Stopped while a file was looked at: ended as a stop while writing ends (already said).
      cil.Rollback();
      return TVysledekPrikazu::Selhal(e.what());
    } catch (const forestunit::lhp160::ESouborLHPOdmitnut& e) {
      return odmitni(e.what());
    }
    using forestunit::lhp160::TDruhZdrojeLHP;
    if (obsah.Druh == TDruhZdrojeLHP::Vety) continue;
    if (obsah.Druh == TDruhZdrojeLHP::NelzeCist)
      return odmitni("Soubor starého LHP " + Uvozovky(s) + " nelze číst. " +
                     (obsah.Duvod.empty() ? std::string() : obsah.Duvod + " ") + "Cílová data zůstávají, jak byla.");
    if (!obsah.Duvod.empty())
      return odmitni("Soubor " + Uvozovky(s) + " " + obsah.Duvod + ": není to soubor starého LHP. Cílová data "
                     "zůstávají, jak byla.");
    if (obsah.Vet == 0)
      return odmitni("Soubor " + Uvozovky(s) + " nemá žádnou větu LHP 160 (řádek o 160 znacích s číslem oddělení): "
                     "není to soubor starého LHP. Cílová data zůstávají, jak byla.");
    return odmitni("Soubor " + Uvozovky(s) + " nemá věty LHP 160 (řádky o 160 znacích s číslem oddělení) ve většině "
                   "svých řádků (vět " + std::to_string(obsah.Vet) + ", jiných řádků " + std::to_string(obsah.Jinych) +
                   "): není to soubor starého LHP. Cílová data zůstávají, jak byla.");
  }
  const char* doCile = druh == TCilLHP160::Vuz97 ? " do taxu97" : druh == TCilLHP160::Vuz98 ? " do taxu98" : " do IDC";
  const char* ulozeni = druh == TCilLHP160::Vuz97 ? " do Taxu 97." : druh == TCilLHP160::Vuz98 ? " do Taxu 98." : " do IDC.";
  model::TLHC& lhc = *celek.GetLHC();
  // A file that is not there ends the load; the files before it stay loaded.
  std::string chybny;
  int nactenychSouboru = 0;
  std::size_t vynechanychRadku = 0, neuplnychRadku = 0, jinehoTvaru = 0, nezarazenych = 0, chybejicichPopisu = 0,
              vynechanychPopisu = 0;
  ZapisVSezeni(cil, v, kDokonceniNacteni, [&] {
    bool prvni = true;
    bool pripojeni = false;            // the destination kept its compartments: its header stays
    bool ciselnikLhcOhlasen = false;   // the unit list that cannot be read is told once per load
    for (const std::string& s : soubory) {
      const std::string cesta = sys::NativePath(s).string();
      std::error_code ec;
      if (!fs::is_regular_file(cesta, ec)) {
        chybny = "Soubor " + Uvozovky(s) + "starého LHP byl špatně vybrán.";
        ui::Ui().ShowMessage(chybny, ui::TMessageKind::Error);
        return;
      }
      celek.ZobrazStav("Před vytvořením tabulky " + Uvozovky(s));
      // The record source finds the description file from the file name, never from the folder.
      forestunit::lhp160::TUnivStareLHP zdroj(&celek.Session());
      zdroj.SetSoubor_LHP(cesta);
      celek.ZobrazStav("Před otevřením tabulky " + Uvozovky(s));
      zdroj.Open();
      zdroj.First();
      celek.ZobrazStav("Tabulka " + Uvozovky(s) + " otevřena.");
      if (!zdroj.Eof1()) forestunit::lhp160::NactiLHCzVetyLHP(lhc, zdroj, celek.Session(), &ciselnikLhcOhlasen);
      celek.ZobrazStav("Načteny položky LHC z tabulky " + Uvozovky(s));
      if (prvni && druh != TCilLHP160::IDC) {
        celek.ZobrazStav("Před vyprazdněním tabulek ");
        pripojeni = !cil.SmazVse(druh == TCilLHP160::Vuz98);
      }
      celek.ZobrazStav("Před uložením položek LHC z tabulky " + Uvozovky(s) + doCile);
      if ((prvni || druh != TCilLHP160::IDC) && !pripojeni) cil.UlozHlavicku(lhc);
      prvni = false;
      while (!zdroj.Eof1()) {
        if (ui::StopRequested()) throw EPrevodUkoncen{kPrevodZastaven};
        celek.ZobrazStav("Před načtením oddělení " + zdroj.D(7) + " z tabulky " + Uvozovky(s) + doCile);
        model::TOddeleni& o = forestunit::lhp160::NactiOddeleni_LHP(
            lhc, zdroj, [&celek](const std::string& t) { celek.ZobrazStav(t); });
        if (popisy) popisy(o, zdroj);
        celek.ZobrazStav("Před uložením oddělení " + std::to_string(o.GetODD()) + ulozeni);
        // A record gives its storeys' and damages' old-form values, which the store may not keep.
        ZapisOddeleni(celek, o, cil, v, {.StareUdaje = true});
      }
      vynechanychRadku += zdroj.PocetVynechanychRadku();
      neuplnychRadku += zdroj.PocetNeuplnychRadku();
      jinehoTvaru += zdroj.PocetRadkuJinehoTvaru();
      nezarazenych += zdroj.PocetNezarazenychVet();
      chybejicichPopisu += zdroj.PocetChybejicichPopisu();
      vynechanychPopisu += zdroj.PocetVynechanychPopisu();
      zdroj.Close();
      ++nactenychSouboru;
    }
  });
  std::string pocty = "Načteno souborů: " + std::to_string(nactenychSouboru) +
                     ", oddělení: " + std::to_string(v.Ulozeno) + ".";
  if (vynechanychRadku > 0)
    pocty += " Vynechané řádky s číslem oddělení, které není číslo: " + std::to_string(vynechanychRadku) + ".";
  if (neuplnychRadku > 0)
    pocty += " Vynechané neúplné řádky (kratší než věta LHP 160): " + std::to_string(neuplnychRadku) + ".";
  if (jinehoTvaru > 0)
    pocty += " Vynechané řádky jiného tvaru než věta LHP 160: " + std::to_string(jinehoTvaru) + ".";
  if (nezarazenych > 0)
    pocty += " Vynechané věty dílce nebo porostní skupiny, které už byly načteny z jiných vět: " +
             std::to_string(nezarazenych) + ".";
  if (chybejicichPopisu > 0)
    pocty += " Dílce bez popisu ze souboru popisů: " + std::to_string(chybejicichPopisu) + ".";
  if (vynechanychPopisu > 0)
    pocty += " Vynechané záznamy popisů dílců: " + std::to_string(vynechanychPopisu) + ".";
  TVysledekPrikazu r = VysledekPrikazu(v);
  if (!chybny.empty() && r.Uspech) return TVysledekPrikazu::Selhal(chybny + " " + pocty);
  if (r.Uspech) r.KoncovyText = r.KoncovyText ? *r.KoncovyText + " " + pocty : pocty;
  r.VynechaneRadky +=
      static_cast<int>(vynechanychRadku + neuplnychRadku + jinehoTvaru + nezarazenych + chybejicichPopisu + vynechanychPopisu);
  return r;
}

}  // namespace dozizi::app
