// obsluhyprevodu.cpp — the board's handlers of the store conversions, LHP 160 loads and cadastre rows.
#include "app/obsluhyprevodu.h"

#include <filesystem>
#include <system_error>

#include "app/deska.h"
#include "common/otazkyzdroje.h"
#include "common/systemhelpers.h"
#include "passes/cilvuz98.h"
#include "passes/katastryna6.h"
#include "passes/prevodydatabaze.h"
#include "passes/prevodyzdroju.h"
#include "forestunit/lesnicelek.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "stores/sql/seznamlhc.h"
#include "stores/sql/zdrojidc.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"

namespace dozizi::app {

namespace {

namespace fs = std::filesystem;

// The folder kept under xjq.ini [DATABASE] `klic`, "C:\\" when it is not a folder here.
std::string SlozkaZIni(const fs::path& soubIni, const char* klic) {
  std::string slozka;
  {
    sys::TIniFile ini(soubIni);
    slozka = ini.ReadString("DATABASE", klic, "C:\\");
  }
  std::error_code ec;
  if (!fs::is_directory(sys::FindNoCase(sys::NativePath(slozka)), ec)) slozka = "C:\\";
  return slozka;
}

void UlozSlozkuDoIni(const fs::path& soubIni, const char* klic, const fs::path& slozka) {
  sys::TIniFile ini(soubIni);
  ini.WriteString("DATABASE", klic, slozka.string());
  common::UlozNastaveni(ini);
}

// The folder part of a kept path: the text before its last "\" (or "/"); empty without one.
std::string PredPoslednimLomitkem(const std::string& cesta) {
  const std::size_t i = cesta.find_last_of("\\/");
  return i == std::string::npos ? std::string() : cesta.substr(0, i);
}

// The table of a cadastre command, chosen in the data-source picker. It starts in the folder of the path
// kept under xjq.ini [DATABASE] TOPOL (P0110) or TABProOprKuNa6 (any table), "C:\" when that is no
// folder here; the question for any table starts on the kept file itself. The P0110 command takes
// P0110.dbf of the chosen file's folder, the other the chosen file; the path is kept under the same key.
std::optional<std::string> VyberTabulkuKatastru(TTabulkaKatastru druh) {
  const bool p0110 = druh == TTabulkaKatastru::P0110;
  const char* klic = p0110 ? "TOPOL" : "TABProOprKuNa6";
  const fs::path soubIni = sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  std::string ulozena;
  {
    const sys::TIniFile ini(soubIni);
    ulozena = common::CtiNastaveni(ini, "DATABASE", klic, "C:\\");
  }
  std::string start = PredPoslednimLomitkem(ulozena);
  std::error_code ec;
  if (start.empty() || !fs::is_directory(sys::FindNoCase(sys::NativePath(start)), ec)) {
    start = "C:\\";
  } else if (!p0110 && fs::is_regular_file(sys::FindNoCase(sys::NativePath(ulozena)), ec)) {
    start = ulozena;
  }
  const std::string vybrana =
      common::VyhledejSoubor(start, p0110 ? "Vyhledej P0110.DBF." : "Vyhledej tabulku DB,DBF.",
                             p0110 ? "P0110.DBF" : "*.DBF;*.DB", common::TUkazstGrmZdr::ukazZdroje);
  if (vybrana.empty() || vybrana == ui::kNicSeNevybralo) return std::nullopt;
  fs::path cesta = sys::FindNoCase(sys::NativePath(vybrana));
  if (p0110) cesta = sys::FindNoCase(cesta.parent_path() / "P0110.dbf");
  // A settings file that cannot be saved is told once; the table chosen is converted all the same.
  sys::TIniFile ini(soubIni);
  common::ZapamatujVNastaveni(ini, "DATABASE", klic, cesta.string());
  return cesta.string();
}

TVysledekPrikazu LHP160(forestunit::TLesniCelek& celek, TCilLHP160 druh) {
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  const std::vector<std::string> soubory = VyberSouboryLHP160();
  if (soubory.empty()) return TVysledekPrikazu::Selhal("Nebyl vybrán žádný soubor.");
  switch (druh) {
    case TCilLHP160::Vuz97: {
      stores::vuz::TZdrojVUZ97 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
      TVysledekPrikazu v = NactiLHP160(celek, soubory, druh, cil);
      cil.Close();
      return v;
    }
    case TCilLHP160::Vuz98: {
      TCilVuz98 cil(celek);
      TVysledekPrikazu v = NactiLHP160(celek, soubory, druh, cil.Zdroj());
      cil.Close();
      return v;
    }
    case TCilLHP160::IDC:
      break;
  }
  celek.ZobrazStav("Přihašení do databáze IDC ze stare věty");
  stores::sql::TSeznamLHC& seznam = celek.LU_DTB_LES();
  if (!seznam.Pripoj() || seznam.LHP_DATABASE() == nullptr) {
    celek.UvolniLU_DTB_LES();
    return PrihlaseniOdmitnuto(TDatabazeLHC::IDC);
  }
  celek.ZobrazStav("Databáze otevřena ");
  TVysledekPrikazu v;
  {
    stores::sql::TZdrojIDC cil(*seznam.LHP_DATABASE(), stores::TRezimOtevreni::Zapis, 0, 0,
                               stores::sql::DialektDatabaze(*seznam.LHP_DATABASE()));
    cil.NastavKlicZHlavicky(true);
    v = NactiLHP160(celek, soubory, druh, cil);
    cil.Close();
  }
  celek.UvolniLU_DTB_LES();
  return v;
}

TVysledekPrikazu Katastry(forestunit::TLesniCelek& celek, TTabulkaKatastru druh) {
  const std::optional<std::string> cesta = VyberTabulkuKatastru(druh);
  if (!cesta) return TVysledekPrikazu::Selhal("Nebyla vybrána tabulka.");
  return PrevedKatastryNa6(celek.Session(), *cesta, druh);
}

}  // namespace

TVysledekPrikazu SKoncovymTextemRadku(TVysledekPrikazu v, std::string_view ovladac) {
  const TRadekDesky* radek = RadekDesky(ovladac);
  if (!v.Uspech || !v.KoncovyText || radek == nullptr || *radek->KoncovyText == '\0') return v;
  v.KoncovyText = std::string(radek->KoncovyText) + ". " + *v.KoncovyText;
  return v;
}

std::vector<std::string> VyberSouboryLHP160() {
  const fs::path soubIni = sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  std::vector<std::string> soubory =
      common::VyhledejSoubory(SlozkaZIni(soubIni, "Stara_Veta_LHP"), "Vyhledej  soubor starých dat LHP.", "*.*v");
  if (soubory.empty()) return {};
  for (std::string& s : soubory) s = sys::FindNoCase(sys::NativePath(s)).string();
  UlozSlozkuDoIni(soubIni, "Stara_Veta_LHP", fs::path(soubory.front()).parent_path());
  return soubory;
}

void NastavObsluhyPrevodu(TDeska& deska, std::function<forestunit::TLesniCelek&()> celek,
                          std::function<void(stores::sql::TSeznamLHC&)> zobrazIDC) {
  deska.Nastav("Button3", [celek, zobrazIDC] {
    forestunit::TLesniCelek& c = celek();
    c.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::sql::TSeznamLHC& seznam = c.LU_DTB_LES();
    if (!seznam.Pripoj() || seznam.LHP_DATABASE() == nullptr) {
      c.UvolniLU_DTB_LES();
      return PrihlaseniOdmitnuto(TDatabazeLHC::IDC);
    }
    if (zobrazIDC) zobrazIDC(seznam);
    if (!seznam.Aktualni()) {
      c.UvolniLU_DTB_LES();
      return TVysledekPrikazu::Selhal("Nebylo vybráno LHC.");
    }
    const std::string kod = std::to_string(seznam.LHC_KOD());
    const std::string kodId = std::to_string(seznam.LHC_KOD_ID());
    // The list's transaction only read; it ends so that the conversion reads the unit in a snapshot of
    // its own, which it lets go of while a question waits.
    if (seznam.LHP_DATABASE()->InTransaction()) seznam.LHP_DATABASE()->Rollback();
    TVysledekPrikazu v;
    {
      TCilVuz98 cil(c);
      v = PrenesIDCdoVuz98(c, seznam.LHP_DATABASE(), kod, kodId, cil.Zdroj(),
                           stores::sql::DialektDatabaze(*seznam.LHP_DATABASE()));
      cil.Close();
    }
    c.UvolniLU_DTB_LES();
    return v;
  });
  deska.Nastav("Button1", [celek] {
    forestunit::TLesniCelek& c = celek();
    c.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::vuz::TZdrojVUZ97 zdroj(c.Session(), stores::TRezimOtevreni::Cteni);
    stores::sql::TSeznamLHC& seznam = c.LU_DTB_LES();
    const bool pripojeno = seznam.Pripoj();
    const TVysledekPrikazu v =
        PrenesVuz97doIDC(c, zdroj, pripojeno ? seznam.LHP_DATABASE() : nullptr,
                         pripojeno && seznam.LHP_DATABASE() ? stores::sql::DialektDatabaze(*seznam.LHP_DATABASE())
                                                            : stores::sql::TDialektSQL::Sqlite);
    zdroj.Close();
    return v;
  });
  deska.Nastav("ButZ97do98", [celek] {
    forestunit::TLesniCelek& c = celek();
    c.infoEdit = forestunit::TInfoEdit::StavovyText;
    // The question first: no store is held while it waits for the user.
    const bool odkorneno = ZeptejSeNaKuru97();
    stores::vuz::TZdrojVUZ97 zdroj(c.Session(), stores::TRezimOtevreni::Cteni);
    TCilVuz98 cil(c);
    const TVysledekPrikazu v = PrenesVuz97doVuz98(c, zdroj, cil.Zdroj(), odkorneno);
    cil.Close();
    zdroj.Close();
    return v;
  });
  deska.Nastav("ButZ98do97", [celek] {
    forestunit::TLesniCelek& c = celek();
    c.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::vuz::TZdrojVUZ98 zdroj(c.Session(), stores::TRezimOtevreni::Cteni, c.VcetneBarev);
    stores::vuz::TZdrojVUZ97 cil(c.Session(), stores::TRezimOtevreni::Zapis);
    const TVysledekPrikazu v = PrenesVuz98doVuz97(c, zdroj, cil);
    cil.Close();
    zdroj.Close();
    return v;
  });
  deska.Nastav("ButStaraVUZ",
               [celek] { return SKoncovymTextemRadku(LHP160(celek(), TCilLHP160::Vuz97), "ButStaraVUZ"); });
  deska.Nastav("ButStaraKAVR",
               [celek] { return SKoncovymTextemRadku(LHP160(celek(), TCilLHP160::IDC), "ButStaraKAVR"); });
  deska.Nastav("ButLHP160VUZ98",
               [celek] { return SKoncovymTextemRadku(LHP160(celek(), TCilLHP160::Vuz98), "ButLHP160VUZ98"); });
  deska.Nastav("Butoprkatp0110", [celek] { return Katastry(celek(), TTabulkaKatastru::P0110); });
  deska.Nastav("But6kuDoTab", [celek] { return Katastry(celek(), TTabulkaKatastru::Libovolna); });
}

}  // namespace dozizi::app
