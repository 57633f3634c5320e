// sestavyzur.cpp — the table of the DUZ reports, the run over it and the pieces the bodies share.
#include "reports/sestavyzur.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/textychyb.h"
#include "forestunit/lesnicelek.h"
#include "framework/element.h"
#include "model/levels/urovne.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/ui/interaction.h"
#include "reports/excelole.h"
#include "reports/sestavyzur_telo.h"
#include "reports/ulozvypocty.h"
#include "stats/souhrnnamnozina.h"

namespace dozizi::reports {

namespace fs = std::filesystem;

const std::vector<TSestavaZUR>& SestavyZUR() {
  using L = TRozlozeniZUR;
  using J = TJmenaZUR;
  using U = TUlozeniZUR;
  static const std::vector<TSestavaZUR> tabulka{
      {1, "PorostyPoKategoriichMN", "porPoKtg", "porPoKtg", L::Jmena, J::PoRadcich, U::VlastniHvezdicky, ""},
      {2, "SkupinyOchrPrirMN", "SkOchrPrir", "SkOchrPrir", L::Radky, J::Ne, U::VlastniHvezdicky, ""},
      {3, "PlochyOchrPrirMN", "OchrPrSum", "OchrPrSum", L::Primo, J::Ne, U::VlastniHvezdicky, ""},
      {4, "LEtazeDleKtgHSMN", "SoubPoKtg", "SoubPoKtg", L::Jmena, J::PoRadcich, U::Vlastni, "NhsNktg"},
      {5, "LEtazeDleKtgHSMN", "EtKtgHS", "EtKtgHS", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {6, "LEtazeDleReviruHSMN", "SoubPoRevirech", "SoubPoRevirech", L::Jmena, J::PoRadcich, U::Vlastni, "NhsNRevir"},
      {7, "PlochyLesnichTypuMN", "HS_LT", "HS_LT", L::Radky, J::PoRadcich, U::Vlastni, "CHS_LT"},
      {8, "OddeleniPoOrgUrovnichMN", "OddOrgUr", "OddOrgUr", L::Jmena, J::PoRadcich, U::Vlastni, "ORG1ORG2ODD"},
      {9, "LPlanovaneProrezavky", "Pror", "Pror", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {10, "LPlanovaneProrezavkyNal1", "ProrNal", "ProrNal", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {11, "LProbirkaDo40", "Do40", "Do40", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {12, "LProbirkaDo40Nal1", "Do40Nal", "Do40Nal", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {13, "LProbirkaNad40", "Nad40", "Nad40", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {14, "LProbirkaNad40Nal1", "Nad40Nal", "Nad40Nal", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {15, "LVelkeTezbyMN", "VEL_TEZB", "VEL_TEZB", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {16, "LDuvodyTezbyVsechnyMN", "DUV_TEZBVse", "DUV_TEZBVse", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {17, "LDuvodyTezbyPod80letMN", "DUV_TEZBPod80", "DUV_TEZBPod80", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {18, "LDuvodyTezbyVetsi1HaMN", "DUV_TEZB1ha", "DUV_TEZB1ha", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {19, "LMytEtZakm6MN", "MytZakm6", "MytZakm6", L::Jmena, J::PoRadcich, U::Vlastni, "HSODDDILPOR"},
      {20, "LHoliny_vxyzMN", "Hol_vxyz", "Hol_vxyz", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {21, "LZpusobZjZasobMN", "ZpZZasob", "ZpZZasob", L::Jmena, J::PoRadcich, U::Vlastni, "M_Z_ZASOBYOddDilPorPSK"},
      {22, "LEtazStup1MN", "EtSt1", "EtSt1", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {23, "LViceEtazStup1aMN", "VicEtSt1", "VicEtSt1a", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {24, "LViceEtazStup2aMN", "VicEtSt1", "VicEtSt2a", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {25, "LViceEtazStup3aMN", "VicEtSt1", "VicEtSt3a", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {26, "LViceEtazStup4aMN", "VicEtSt1", "VicEtSt4a", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {27, "LViceEtazStupVseMN", "VicEtSt1", "VicEtStVse", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {28, "LSeznDrevinHmotnMN", "DrevHmot", "DrevHmot", L::Jmena, J::PoRadcich, U::Vlastni, ""},
      {29, "PrirustyPoHS_ZvlSt_KtgMN", "Prirusty", "Prirusty", L::Jmena, J::PoRadcich, U::Vlastni, "KtgZvlStHs"},
      {30, "LKubikyTezbyDleDrevin", "SKubTezDr", "SKubTezDr", L::Jmena, J::PredRadky, U::Rutina, ""},
      {31, "LUkolyTV", "ukTV", "ukTV", L::Radky, J::PredRadky, U::Rutina, "NSpravaRevir"},
      {32, "LUkolyTezby", "ukolyTez", "ukolyTez", L::Radky, J::PredRadky, U::Rutina, "NSpravaRevir"},
      {33, "LUkolyTVDo40", "ukTVdo40", "ukTVdo40", L::Radky, J::PredRadky, U::Rutina, "NSpravaRevir"},
      {34, "LUkolyTVNad40", "ukTVnad40", "ukTVnad40", L::Radky, J::PredRadky, U::Rutina, "NSpravaRevir"},
      {35, "LUkolyProrez", "ukPror", "ukPror", L::Radky, J::PredRadky, U::Rutina, "NSpravaRevir"},
      {36, "PlochyPloMN", "PLO", "PLO", L::Radky, J::Ne, U::Rutina, ""},
      {37, "PlochyLvsMN", "LVS", "LVS", L::Radky, J::Ne, U::Rutina, "nLVS"},
      {38, "PlochyTrofickychRadMN", "Trof", "Trof", L::Radky, J::Ne, U::Rutina, ""},
      {39, "PlochyLesnichTypuLomnarMN", "LT_LT", "LT_LT", L::Radky, J::Ne, U::Rutina, ""},
      {40, "PlochyCilHSzLTMN", "CilHS", "CilHSzLT", L::Radky, J::Ne, U::Rutina, ""},
      {41, "PlochyCilHSzHSMN", "CilHS", "CilHSzHS", L::Radky, J::Ne, U::Rutina, ""},
      {42, "PlochyVEK_STMN", "plVek", "plVek", L::Radky, J::Ne, U::Rutina, ""},
      {43, "PlochyAPocetJPRLMN", "PocJPRL", "PocJPRL", L::Bunky, J::Ne, U::Rutina, ""},
      {44, "PlochyZAl_DRUHMN", "plZAL_DR", "plZAL_DR", L::Radky, J::Ne, U::Rutina, ""},
      {45, "PlochyVychZasahMN", "PlVychZAs", "PlVychZAs", L::Bunky, J::Ne, U::Rutina, ""},
      {46, "PlochyORP_SK_BzlJpOstMN", "SkBzlJpOst", "SkBzlJpOst", L::Radky, J::Ne, U::Rutina, ""},
      {47, "PlochyORP_KatParKodMN", "KatParKod", "KatParKod", L::Radky, J::Ne, U::Rutina, ""},
      {48, "PlochyDR_ImiseMN", "PlDrImise", "PlDrImise", L::Radky, J::Ne, U::Rutina, ""},
      {49, "PlochyOLHMN", "SumOLH", "SumOLH", L::Radky, J::Ne, U::Rutina, ""},
      {50, "PlochyDR_LoupaniMN", "Loupani", "Loupani", L::Radky, J::Ne, U::Rutina, ""},
      {51, "VybLHPKvetarMN", "VybLHPKvt", "VybLHPKvt", L::Radky, J::Ne, U::Rutina, ""},
      {52, "PlochyORP_FenKlasMN", "OrpFenKl", "OrpFenKl", L::Radky, J::Ne, U::Rutina, "ORP_LES_OBL"},
  };
  return tabulka;
}

namespace zur {

// The rows are read in order, a row and its neighbour at a time, so a set keeping its rows as records
// is read from them without making its elements.
int TKontext::Pocet() const { return Sada.PocetRadku(); }
framework::TElement& TKontext::Prvek(int i) const { return Sada.RadekKCteni(i); }
std::string TKontext::Hlavicka(const char* vlastnost) const {
  return Vstup.LHC ? Vstup.LHC->GetPropertyStringByName(vlastnost) : std::string();
}

std::string T(framework::TElement& e, const char* vlastnost) { return stats::CtiText(e, vlastnost); }
double R(framework::TElement& e, const char* vlastnost) { return stats::CtiRealne(e, vlastnost); }

long Zaokrouhli(double x) {
  // std::nearbyint rounds in the current mode, which is to nearest with halves to the even neighbour.
  return static_cast<long>(std::nearbyint(x));
}

std::string PoPomlcce(const std::string& s) {
  const std::size_t p = s.find('-');
  return p == std::string::npos ? s : s.substr(p + 1);
}

bool KonecSkupiny(const TKontext& k, int i, const std::vector<const char*>& pole) {
  if (i + 1 >= k.Pocet()) return true;
  framework::TElement& a = k.Prvek(i);
  framework::TElement& b = k.Prvek(i + 1);
  for (const char* p : pole)
    if (T(a, p) != T(b, p)) return true;
  return false;
}

namespace {
const std::string kJmenoZacatku = "Zacatek";
const std::string kJmenoKonce = "konec";
}  // namespace

void TextJ(long k, long c, const std::string& text) { zapisTextOdJmena(kJmenoZacatku, k, c, text); }
void CisloJ(long k, long c, double x) { zapisCisloOdJmena(kJmenoZacatku, k, c, x); }
void Vloz() { vlozRadekNaJmeno(kJmenoKonce); }
void CaraJ(long k, long n) { podtrhniOdJmena(kJmenoZacatku, k, -1, 4, n); }
void Cara(long r, long n) { podtrhni(r, 1, 3, n); }

void Podil(long r, long c, double citatel, double jmenovatel, double nasobek) {
  if (jmenovatel == 0) return;   // no share of nothing: the cell stays empty
  zapisCislo(r, c, false, citatel / jmenovatel * nasobek);
}

bool UlozSesit(const TVstupZUR& vstup, const std::string& vystup, const std::string& textChyby,
               std::vector<fs::path>& soubory) {
  const fs::path cesta = CestaVypoctu(vstup.ZdrojNazev, vystup);
  try {
    // The new workbook goes through a temporary file renamed over the old one, so an old report that
    // cannot be replaced stays as it was.
    ulozJako(vstup.Pracovni.empty() ? cesta : vstup.Pracovni / cesta.filename());
    soubory.push_back(cesta);
    return true;
  } catch (const std::exception& e) {
    // A full disk fails every report after this one alike: the run ends naming the computation folder.
    if (common::JePlnyDisk(e)) {
      common::ZapisPodrobnostiChyby(e);
      throw std::runtime_error(common::TextPlnehoDisku(cesta));
    }
    ui::Ui().ShowMessage(textChyby + "\"" + cesta.string() + "\"", ui::TMessageKind::Error);
    return false;
  }
}

}  // namespace zur

namespace {

const std::string kBezExcelu = "Sestavy nebudou uloženy v XLS. Nepodařilo se navázat spojení sExcelem";

// Saves the current workbook as the report's output; false (with the message shown) when it failed.
bool UlozSestavu(const TVstupZUR& vstup, const TSestavaZUR& s, std::vector<fs::path>& soubory) {
  return zur::UlozSesit(vstup, s.Vystup,
                        s.Ulozeni == TUlozeniZUR::VlastniHvezdicky ? "Nepodařilo se uložení do souboru ** "
                                                                   : "Nepodařilo se uložení do souboru ",
                        soubory);
}

// Whether reports can be written into the computation folder (or the working folder that stands for
// it): it is made when missing, and a file is made and removed in it. Answers the message naming the
// computation folder and the system's reason, or "".
std::string SlozkaVypoctuNelzePsat(const TVstupZUR& vstup) {
  const fs::path slozka = CestaVypoctu(vstup.ZdrojNazev, "x").parent_path();
  const fs::path zkousena = vstup.Pracovni.empty() ? slozka : vstup.Pracovni;
  auto zprava = [&](const std::string& duvod) {
    return "Do složky \"" + slozka.string() + "\" nelze uložit sestavy: " + duvod;
  };
  std::error_code ec;
  fs::create_directories(zkousena, ec);
  if (!ec && !fs::is_directory(zkousena, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) return zprava(sys::DuvodSystemu(ec));
  const fs::path zkouska = zkousena / ("~zkouska." + std::to_string(::getpid()) + ".tmp");
  const int fd = ::open(zkouska.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return zprava(sys::DuvodSystemu(errno));
  ::close(fd);
  fs::remove(zkouska, ec);
  return {};
}

}  // namespace

TVysledekSestavy VystupDoExceluProSestavyZUR(const TVstupZUR& vstup) {
  TVysledekSestavy vysledek;
  bool vseUlozeno = true;
  bool slozkaOverena = false;
  zavriVsechnySesity();
  std::string rozepsana;
  try {
    for (const TSestavaZUR& s : SestavyZUR()) {
      KontrolaZastaveni();
      stats::TSouhrnnaMnozina* sada = vstup.Sada ? vstup.Sada(s.Sada) : nullptr;
      if (!sada || !sada->GetProvadetVypocet()) continue;
      const fs::path sablona = CestaSablony(s.Sablona);
      if (s.Cislo >= 16 && s.Cislo <= 18 && !fs::exists(sablona)) continue;
      if (!slozkaOverena) {
        // A folder nobody can write into fails every report alike: one message, and the run stops.
        slozkaOverena = true;
        const std::string chyba = SlozkaVypoctuNelzePsat(vstup);
        if (!chyba.empty()) {
          ui::Ui().ShowMessage(chyba, ui::TMessageKind::Error);
          vysledek.Chyba = chyba;
          return vysledek;
        }
      }
      rozepsana = s.Vystup;
      stats::UkazStav("Sestava " + std::to_string(s.Cislo) + ": " + s.Vystup);
      if (*s.Klic) sada->SetridRadkyPodle(s.Klic);
      if (s.Cislo == 48) {
        if (!zur::Sestava48(vstup, *sada, vysledek.Soubory)) vseUlozeno = false;
        sada->UvolniCteneZaznamy();
        continue;
      }
      if (s.Cislo == 1) {
        try {
          otevriSablonu(sablona, true);
        } catch (const std::exception&) {
          ui::Ui().ShowMessage(kBezExcelu, ui::TMessageKind::Error);
          vysledek.Chyba = kBezExcelu;
          return vysledek;
        }
      } else {
        otevriSablonu(sablona, true);
      }
      if (s.Jmena == TJmenaZUR::PredRadky && vstup.LHC) vyplnPojmenovaneBunky(vstup.LHC, nullptr);
      zur::TKontext k{vstup, *sada, s};
      if (s.Cislo <= 29)
        zur::SestavaDo29(s.Cislo, k);
      else
        zur::SestavaOd30(s.Cislo, k);
      if (s.Jmena == TJmenaZUR::PoRadcich && vstup.LHC) vyplnPojmenovaneBunky(vstup.LHC, nullptr);
      if (!UlozSestavu(vstup, s, vysledek.Soubory)) vseUlozeno = false;
      zavriVsechnySesity();
      // What the report read of the set's records leaves memory: the next report reads another set,
      // and a set read again reads its records again.
      sada->UvolniCteneZaznamy();
      rozepsana.clear();
    }
  } catch (const ui::EPrikazPrerusen&) {
    zavriVsechnySesity();
    vysledek.Zastaveno = true;
    return vysledek;
  } catch (const std::exception& e) {
    zavriVsechnySesity();
    vysledek.Chyba = "Sestava " + rozepsana + " nebyla dokončena: " + common::ZaznamenejChybu(e);
    ui::Ui().ShowMessage(vysledek.Chyba, ui::TMessageKind::Error);
    return vysledek;
  }
  vysledek.Hotovo = vseUlozeno;
  return vysledek;
}

std::vector<std::string> SadySestavZUR() {
  std::vector<std::string> sady;
  for (const TSestavaZUR& s : SestavyZUR())
    if (std::find(sady.begin(), sady.end(), s.Sada) == sady.end()) sady.emplace_back(s.Sada);
  return sady;
}

TVysledekSestavy VystupDoExceluProSestavyZUR(forestunit::TLesniCelek& celek, const std::string& neuvedeneHS,
                                             const fs::path& pracovni) {
  // The named cells show the unit's current row: its header and first compartment are loaded first
  // (the summary calculation leaves the header without a compartment).
  celek.nactiPrvniOddeleni();
  TVstupZUR vstup;
  vstup.ZdrojNazev = celek.GetZdrojNazev();
  vstup.LHC = celek.GetLHC();
  vstup.Sada = [&celek](const std::string& sada) { return celek.SadaVypoctu(sada); };
  vstup.NeuvedeneHS = neuvedeneHS;
  vstup.Pracovni = pracovni;
  return VystupDoExceluProSestavyZUR(vstup);
}

TVypoctySeSestavami UlozVypoctySeSestavamiZUR(forestunit::TLesniCelek& celek) {
  // A report run that did not save every workbook keeps the tables out of vypocty too.
  struct TSestavyNeuplne {};
  TVypoctySeSestavami v;
  try {
    v.Tabulky = UlozVypocty(celek, [&](const fs::path& pracovni) {
      v.Sestavy = VystupDoExceluProSestavyZUR(celek, {}, pracovni);
      zavriVsechnySesity();
      if (!v.Sestavy.Hotovo) throw TSestavyNeuplne{};
    });
  } catch (const TSestavyNeuplne&) {
    v.Tabulky.clear();
  }
  return v;
}

}  // namespace dozizi::reports
