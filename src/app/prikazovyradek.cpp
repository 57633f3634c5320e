// prikazovyradek.cpp — the program's command line (see prikazovyradek.h).
//
// The table kPrikazy names each command, its options and its usage; parsing checks a command line
// against it before anything starts. Each command is one routine that opens its stores on the folders
// the options give (never on the suite ini's) and calls the driver the board's button calls.
#include "app/prikazovyradek.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/deska.h"
#include "app/interakceprikazu.h"
#include "app/obsluhyprevodu.h"
#include "app/startup.h"
#include "common/forazur.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "common/textychyb.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "model/levels/nastaveni.h"
#include "model/levels/popisyporostu.h"
#include "model/levels/urovne.h"
#include "model/typdatlhp.h"
#include "passes/importstandardu.h"
#include "passes/novaslozkacile.h"
#include "passes/porovnanizdroju.h"
#include "passes/prevodyzdroju.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "reports/excelole.h"
#include "reports/sestavyzur.h"
#include "reports/ulozvypocty.h"
#include "stores/sql/seznamlhc.h"
#include "stores/sql/sqlhodnoty.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"

namespace dozizi::app {

// The command line's own routines, apart from the board's handlers that share this namespace.
namespace prikazovyradek {
namespace {

namespace fs = std::filesystem;

// --- the commands and their options

struct TVolbaPrikazu {
  const char* Jmeno;      // "--z"
  bool Hodnota;           // takes a value
  bool Opakovana;         // may be given several times
  bool Povinna;           // must be given
};

struct TPrikaz {
  const char* Jmeno;
  const char* Popis;      // one line for the list of commands
  const char* Pouziti;    // the usage, without the common options
  std::vector<TVolbaPrikazu> Volby;
  int Pozicnich;          // arguments without an option
};

constexpr const char* kSpolecneVolby =
    "Společné volby:\n"
    "  --nastaveni SLOZKA  složka nastavení programu (jinak DOZIZI_HOME, nebo složka programu)\n"
    "  --tise              nevypisovat záznamy ani průběh, jen chyby\n"
    "  --prubeh            vypisovat průběh po řádcích i mimo terminál\n"
    "  --help              tato nápověda\n";

const std::vector<TPrikaz>& Prikazy() {
  static const std::vector<TPrikaz> prikazy = {
      {"import", "ze standardu IS HÚL (vydání 1998 nebo 2000) do taxu 98",
       "dozizi import --z SLOZKA_ISHUL --do SLOZKA_VUZ98 [--pripojit | --prepsat]\n"
       "  Vydání standardu se pozná podle složky (KATALOG.FST).\n"
       "  Cíl s daty: --pripojit oddělení přidá k uloženým, --prepsat cíl nejdřív vymaže.\n",
       {{"--z", true, false, true}, {"--do", true, false, true}, {"--pripojit", false, false, false},
        {"--prepsat", false, false, false}},
       0},
      {"export", "z taxu 98 do standardu IS HÚL",
       "dozizi export --z SLOZKA_VUZ98 --do SLOZKA_ISHUL [--vydani 1998|2000]\n"
       "  Naplní složku vedle SLOZKA_ISHUL a vymění je najednou, jako tlačítko desky složku ISHUL u dat.\n"
       "  Bez --vydani se píše vydání 2000.\n",
       {{"--z", true, false, true}, {"--do", true, false, true}, {"--vydani", true, false, false}},
       0},
      {"lhp160", "z vět LHP 160 do taxu 98",
       "dozizi lhp160 --z SOUBOR [--z SOUBOR …] [--tlh SOUBOR …] --do SLOZKA_VUZ98 [--pripojit | --prepsat]\n"
       "  Soubory vět se načtou v pořadí, v jakém jsou zadány; --tlh jsou soubory popisů porostů.\n",
       {{"--z", true, true, true}, {"--tlh", true, true, false}, {"--do", true, false, true},
        {"--pripojit", false, false, false}, {"--prepsat", false, false, false}},
       0},
      {"vuz97", "z taxu 97 do taxu 98",
       "dozizi vuz97 --z SLOZKA_VUZ97 --do SLOZKA_VUZ98 [--pripojit | --prepsat] [--odkorneno ANO|NE]\n"
       "  --odkorneno odpovídá na otázku \"Jsou data taxu97 odkorněná?\" (bez ní příkaz neproběhne).\n",
       {{"--z", true, false, true}, {"--do", true, false, true}, {"--pripojit", false, false, false},
        {"--prepsat", false, false, false}, {"--odkorneno", true, false, false}},
       0},
      {"idc", "z taxu 98 do databáze IDC (s --duz do databáze DUZ)",
       "dozizi idc --z SLOZKA_VUZ98 --do DATABAZE [--duz]\n"
       "  DATABAZE je alias ze souboru Databaze.ini nebo soubor databáze SQLite.\n",
       {{"--z", true, false, true}, {"--do", true, false, true}, {"--duz", false, false, false}},
       0},
      {"z-idc", "z databáze IDC (s --duz z databáze DUZ) do taxu 98",
       "dozizi z-idc --z DATABAZE --lhc KOD[/ID] --do SLOZKA_VUZ98 [--duz] [--pripojit | --prepsat]\n"
       "  DATABAZE je alias ze souboru Databaze.ini nebo soubor databáze SQLite.\n"
       "  KOD je LHC_KOD; ID (LHC_KOD_ID, v databázi DUZ LHC_ID) je třeba, má-li LHC víc záznamů\n"
       "  (v databázi DUZ vždy).\n",
       {{"--z", true, false, true}, {"--lhc", true, false, true}, {"--do", true, false, true},
        {"--duz", false, false, false}, {"--pripojit", false, false, false}, {"--prepsat", false, false, false}},
       0},
      {"porovnej", "rozdíly dvou téměř stejných zdrojů taxu 98",
       "dozizi porovnej SLOZKA_VUZ98 SLOZKA_VUZ98 [--csv SOUBOR]\n"
       "  Rozdíly vypíše jako řádky oddělené tabulátorem (nebo \"Žádné rozdíly\"), s --csv je zapíše\n"
       "  i do souboru CSV. Porovnávané vlastnosti určuje Porovnavat.ini ve složce nastavení.\n",
       {{"--csv", true, false, false}},
       2},
      {"souhrny", "souhrnné tabulky (a sestavy DUZ) do složky vypocty zdroje",
       "dozizi souhrny --z SLOZKA_VUZ98 [--sestavy [SLOZKA_SABLON]]\n"
       "  Spočte všechny souhrnné množiny a uloží jejich tabulky do složky vypocty zdroje;\n"
       "  s --sestavy i sešity sestav DUZ ze šablon (bez složky ze složky sablony nastavení).\n",
       {{"--z", true, false, true}, {"--sestavy", true, false, false}},
       0},
  };
  return prikazy;
}

const TPrikaz* NajdiPrikaz(std::string_view jmeno) {
  for (const TPrikaz& p : Prikazy())
    if (jmeno == p.Jmeno) return &p;
  return nullptr;
}

std::string CelkovaNapoveda() {
  std::string t = "Použití: dozizi PRIKAZ [VOLBY]\n"
                  "        dozizi            (bez příkazu otevře okno programu)\n"
                  "        dozizi prikazy | --help | --verze\n\nPříkazy:\n";
  for (const TPrikaz& p : Prikazy()) {
    std::string jmeno = p.Jmeno;
    jmeno.resize(10, ' ');
    t += "  " + jmeno + p.Popis + "\n";
  }
  t += "\nNápověda k příkazu: dozizi PRIKAZ --help\n\n";
  t += kSpolecneVolby;
  t += "\nKonec: 0 provedeno, 1 neproběhlo do konce, 2 chybná příkazová řádka, 130 zastaveno (Ctrl+C).\n";
  return t;
}

std::string PouzitiPrikazu(const TPrikaz& p) { return std::string("Použití: ") + p.Pouziti + "\n" + kSpolecneVolby; }

// A command line checked against its command.
struct TVolby {
  std::map<std::string, std::vector<std::string>> Hodnoty;   // option → its values ("" for a switch)
  std::vector<std::string> Pozicni;

  bool Ma(const std::string& volba) const { return Hodnoty.count(volba) != 0; }
  std::string Jedna(const std::string& volba) const {
    const auto it = Hodnoty.find(volba);
    return it == Hodnoty.end() || it->second.empty() ? std::string() : it->second.front();
  }
  const std::vector<std::string>& Vsechny(const std::string& volba) const {
    static const std::vector<std::string> zadne;
    const auto it = Hodnoty.find(volba);
    return it == Hodnoty.end() ? zadne : it->second;
  }
};

struct TChybaPrikazu {
  std::string Text;
};

TVolby Rozeber(const TPrikaz& p, const std::vector<std::string>& args) {
  std::vector<TVolbaPrikazu> volby = p.Volby;
  volby.push_back({"--nastaveni", true, false, false});
  volby.push_back({"--tise", false, false, false});
  volby.push_back({"--prubeh", false, false, false});
  volby.push_back({"--help", false, false, false});
  TVolby v;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string jmeno = args[i];
    std::optional<std::string> hodnota;
    if (jmeno.rfind("--", 0) == 0) {
      if (const std::size_t rovno = jmeno.find('='); rovno != std::string::npos) {
        hodnota = jmeno.substr(rovno + 1);
        jmeno.resize(rovno);
      }
    } else if (jmeno == "-h") {
      jmeno = "--help";
    } else {
      v.Pozicni.push_back(jmeno);
      continue;
    }
    const auto volba = std::find_if(volby.begin(), volby.end(), [&](const TVolbaPrikazu& o) { return jmeno == o.Jmeno; });
    if (volba == volby.end()) throw TChybaPrikazu{"neznámá volba \"" + jmeno + "\"."};
    if (!volba->Opakovana && v.Ma(jmeno)) throw TChybaPrikazu{"volba " + jmeno + " je zadána víckrát."};
    if (volba->Hodnota && !hodnota) {
      const bool dalsi = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
      // --sestavy may go without its folder: the templates of the settings folder.
      if (jmeno == std::string("--sestavy") && !dalsi) hodnota = "";
      else if (!dalsi) throw TChybaPrikazu{"volba " + jmeno + " potřebuje hodnotu."};
      else hodnota = args[++i];
    }
    if (!volba->Hodnota && hodnota) throw TChybaPrikazu{"volba " + jmeno + " nemá hodnotu."};
    v.Hodnoty[jmeno].push_back(hodnota.value_or(""));
  }
  if (v.Ma("--help")) return v;
  for (const TVolbaPrikazu& o : p.Volby)
    if (o.Povinna && !v.Ma(o.Jmeno)) throw TChybaPrikazu{"chybí volba " + std::string(o.Jmeno) + "."};
  if (static_cast<int>(v.Pozicni.size()) != p.Pozicnich) {
    if (p.Pozicnich == 0) throw TChybaPrikazu{"nečekaný argument \"" + v.Pozicni.front() + "\"."};
    throw TChybaPrikazu{"příkaz potřebuje " + std::to_string(p.Pozicnich) + " složky, zadáno " +
                        std::to_string(v.Pozicni.size()) + "."};
  }
  if (v.Ma("--pripojit") && v.Ma("--prepsat")) throw TChybaPrikazu{"volby --pripojit a --prepsat se vylučují."};
  if (v.Ma("--vydani") && v.Jedna("--vydani") != "1998" && v.Jedna("--vydani") != "2000")
    throw TChybaPrikazu{"vydání standardu je 1998 nebo 2000, ne \"" + v.Jedna("--vydani") + "\"."};
  if (v.Ma("--odkorneno")) {
    const std::string o = sys::Upper(v.Jedna("--odkorneno"));
    if (o != "ANO" && o != "NE") throw TChybaPrikazu{"--odkorneno je ANO nebo NE, ne \"" + v.Jedna("--odkorneno") + "\"."};
  }
  return v;
}

// --- signals: a stop, as the Stop button's

std::atomic<int> gSignalPrikazu = 0;

extern "C" void ZastavPrikazSignalem(int signal) {
  gSignalPrikazu = signal;
  ui::RequestStop();
}

void NastavSignaly() {
  struct sigaction sa {};
  sa.sa_handler = ZastavPrikazSignalem;
  sigemptyset(&sa.sa_mask);
  // A second Ctrl+C ends the program at once, as the system would.
  sa.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

// --- running a command

std::string Absolutni(const std::string& cesta) {
  std::error_code ec;
  const fs::path p = fs::absolute(fs::path(cesta), ec);
  return (ec ? fs::path(cesta) : p).lexically_normal().string();
}

// Runs a command's routine as the board runs a button's: in a command scope, the stop request cleared,
// the status line emptied; whatever the routine raises is shown and becomes its failure.
TVysledekPrikazu SpustObsluhu(const std::function<TVysledekPrikazu()>& obsluha) {
  ui::TCommandScope scope;
  ui::ClearStopRequest();
  if (gSignalPrikazu != 0) ui::RequestStop();   // a signal that came while the program started
  ui::Ui().ShowStatus("");
  try {
    return obsluha();
  } catch (const std::exception& e) {
    return TVysledekPrikazu::Selhal(common::OhlasChybu(e));
  }
}

// Writes the command's end: the end text on standard output, or the failure on standard error. A
// result meant for a script (`data`: the comparison's rows) gets the count of row reports on standard
// error instead of after it.
int Ukonci(TInterakcePrikazu& seam, const TVysledekPrikazu& v, const std::string& textRadku, bool data = false) {
  const std::string souhrn = ui::RowMessageSummary();
  seam.SmazPrubeh();
  if (v.Uspech) {
    std::string text = v.KoncovyText ? *v.KoncovyText : textRadku;
    if (!souhrn.empty() && data) seam.Log(souhrn);
    else if (!souhrn.empty()) text += (text.empty() ? "" : " ") + souhrn;
    if (!text.empty()) std::cout << text << '\n';
    std::cout.flush();
    return kKonecHotovo;
  }
  constexpr std::string_view kNeprobehla = "Operace neproběhla do konce.";
  std::string text = v.KoncovyText ? *v.KoncovyText : TextNeprovedeni(v);
  // A refused question is the reason, whatever the driver made of the stop it caused.
  if (!seam.Odmitnuto().empty() && text.find(seam.Odmitnuto()) == std::string::npos)
    text = std::string(kNeprobehla) + " " + seam.Odmitnuto();
  else if (text.rfind(kNeprobehla, 0) != 0)
    text = std::string(kNeprobehla) + " " + text;
  if (text == kNeprobehla && gSignalPrikazu != 0) text += " Příkaz byl zastaven signálem.";
  if (!souhrn.empty()) text += " " + souhrn;
  seam.VypisChybu(text);
  return gSignalPrikazu != 0 ? kKonecZastaven : kKonecNeprobehl;
}

const char* KoncovyTextRadku(const char* ovladac) {
  const TRadekDesky* r = RadekDesky(ovladac);
  return r != nullptr ? r->KoncovyText : "";
}

// The destination folder of a conversion: made when it is not there (with the folder above it).
void ZalozSlozkuCile(const std::string& slozka) {
  std::error_code ec;
  if (!fs::is_directory(slozka, ec)) fs::create_directories(slozka);
}

// A source that is not there, told before a destination is made or opened: "" when it is there.
std::string ChybiZdroj(const std::string& cesta, bool slozka) {
  std::error_code ec;
  if (slozka ? fs::is_directory(cesta, ec) : fs::is_regular_file(cesta, ec)) return {};
  return (slozka ? "Složka \"" : "Soubor \"") + cesta + "\" neexistuje.";
}

// The answers to the emptying question of a destination that holds data.
void OdpovediCile(TInterakcePrikazu& seam, const TVolby& v) {
  if (v.Ma("--pripojit")) seam.OdpovezAnoNe("Vymazat všechna data ze zdroje", ui::TAnswer::No);
  if (v.Ma("--prepsat")) seam.OdpovezAnoNe("Vymazat všechna data ze zdroje", ui::TAnswer::Yes);
}

// A destination open for writing that holds compartments: emptied with --prepsat, kept with --pripojit,
// and otherwise refused (its write session is rolled back: nothing of it changes).
std::optional<TVysledekPrikazu> PripravCil(stores::TZdrojDat& cil, const TVolby& v, const std::string& slozka) {
  const std::size_t oddeleni = cil.SeznamCiselOddeleni().size();
  if (oddeleni == 0 || v.Ma("--pripojit")) return std::nullopt;
  if (v.Ma("--prepsat")) {
    cil.SmazVse(false);
    return std::nullopt;
  }
  cil.Rollback();
  return TVysledekPrikazu::Selhal("Cílová data \"" + slozka + "\" už obsahují oddělení (" + std::to_string(oddeleni) +
                                  "). Volba --pripojit k nim oddělení přidá, volba --prepsat je nejdřív vymaže.");
}

// The session of a VUZ 98 destination about to be opened on `slozka`: the folder made, the module's
// switches set as the board's conversions set them.
db::TSession& PripravSlozkuCile(forestunit::TLesniCelek& celek, const std::string& slozka) {
  ZalozSlozkuCile(slozka);
  NastavCil98();
  return celek.Session();
}

// A VUZ 98 destination of a conversion, opened for writing on the folder given.
struct TCil98 {
  TCil98(forestunit::TLesniCelek& celek, const std::string& slozka)
      : Zdroj(PripravSlozkuCile(celek, slozka), stores::TRezimOtevreni::Zapis, celek.VcetneBarev, slozka) {
    celek.SetJakBylNacten("Vuz98-Paradox");
  }
  stores::vuz::TZdrojVUZ98 Zdroj;
};

// --- the commands

TVysledekPrikazu Import(TInterakcePrikazu& seam, const TVolby& v, forestunit::TLesniCelek& celek,
                        const char*& radek) {
  const std::string z = Absolutni(v.Jedna("--z")), cil = Absolutni(v.Jedna("--do"));
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  // The edition is the folder's own, as the unit's detection finds it.
  TEdiceImportu edice = TEdiceImportu::Standard98;
  {
    forestunit::TLesniCelek detekce(celek.Session());
    detekce.ZapisovatIniPriDetekci = false;
    if (detekce.NajdiTypDatLHP(false, z, false, true, true) && detekce.GetTypDatLHP() == model::TTypDatLHP::isHul2000)
      edice = TEdiceImportu::Standard2000;
  }
  radek = edice == TEdiceImportu::Standard2000 ? "ButImp2000" : "ButISdo98";
  OdpovediCile(seam, v);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  TCil98 c(celek, cil);
  if (auto odmitnuto = PripravCil(c.Zdroj, v, cil)) return *odmitnuto;
  const TVysledekImportu r = PrenesZeStandarduDoZdroje(edice, celek, c.Zdroj, z);
  c.Zdroj.Close();
  if (!r.Uspech) return TVysledekPrikazu::Selhal(r.Duvod);
  return {};
}

TVysledekPrikazu Export(const TVolby& v, forestunit::TLesniCelek& celek, const char*& radek) {
  const std::string z = Absolutni(v.Jedna("--z")), cil = Absolutni(v.Jedna("--do"));
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  const bool vydani2000 = v.Jedna("--vydani") != "1998";
  radek = vydani2000 ? "ButExp2000" : "ButExp98";
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  celek.SetAdrStandardIniFile((sys::ProgramFolder() / "vuz.ini").string());
  forestunit::exchange::TVysledekExportu r;
  if (vydani2000) {
    // The 2000 edition exports debarked volumes from a store of kind vuz99, as the board's export.
    struct TOdkorneneObjemy {
      TOdkorneneObjemy() { model::NastaveniModelu().OdkorneneObjemy = true; }
      ~TOdkorneneObjemy() { model::NastaveniModelu().OdkorneneObjemy = false; }
    } odkornene;
    celek.SetTypDatLHP(model::TTypDatLHP::vuz99);
    r = forestunit::exchange::UlozDoStandardu99ZeSlozky(celek, z, cil);
  } else {
    r = forestunit::exchange::UlozDoStandardu98ZeSlozky(celek, z, cil);
  }
  if (!r.Provedeno) return TVysledekPrikazu::Selhal(r.Zprava);
  return {};
}

TVysledekPrikazu LHP160(TInterakcePrikazu& seam, const TVolby& v, forestunit::TLesniCelek& celek) {
  const std::string cil = Absolutni(v.Jedna("--do"));
  std::vector<std::string> soubory;
  for (const std::string& s : v.Vsechny("--z")) soubory.push_back(Absolutni(s));
  for (const std::string& s : soubory)
    if (const std::string chybi = ChybiZdroj(s, false); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  std::optional<model::TOwPopisTextMN> popisy;
  if (v.Ma("--tlh")) {
    std::vector<std::string> tlh;
    for (const std::string& s : v.Vsechny("--tlh")) tlh.push_back(Absolutni(s));
    seam.OdpovezSoubory("TLH", tlh);
    popisy = forestunit::lhp160::NactiPopisyTLH([&celek](const std::string& t) { celek.ZobrazStav(t); });
  }
  OdpovediCile(seam, v);
  TCil98 c(celek, cil);
  if (auto odmitnuto = PripravCil(c.Zdroj, v, cil)) return *odmitnuto;
  std::function<void(model::TOddeleni&)> doplnPopisy;
  if (popisy) doplnPopisy = [&popisy](model::TOddeleni& o) { model::doplnTLHPopisyPorostu(o, *popisy); };
  TVysledekPrikazu r = NactiLHP160(celek, soubory, TCilLHP160::Vuz98, c.Zdroj, doplnPopisy);
  c.Zdroj.Close();
  return SKoncovymTextemRadku(std::move(r), "ButLHP160VUZ98");
}

TVysledekPrikazu Vuz97(TInterakcePrikazu& seam, const TVolby& v, forestunit::TLesniCelek& celek) {
  const std::string z = Absolutni(v.Jedna("--z")), cil = Absolutni(v.Jedna("--do"));
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  if (v.Ma("--odkorneno"))
    seam.OdpovezAnoNe(kOtazkaKura97, sys::Upper(v.Jedna("--odkorneno")) == "ANO" ? ui::TAnswer::Yes : ui::TAnswer::No);
  OdpovediCile(seam, v);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  stores::vuz::TZdrojVUZ97 zdroj(celek.Session(), stores::TRezimOtevreni::Cteni, z);
  TCil98 c(celek, cil);
  if (auto odmitnuto = PripravCil(c.Zdroj, v, cil)) return *odmitnuto;
  TVysledekPrikazu r = PrenesVuz97doVuz98(celek, zdroj, c.Zdroj);
  c.Zdroj.Close();
  zdroj.Close();
  return r;
}

// The database of an IDC or DUZ command: an alias of Databaze.ini, or an SQLite file.
struct TDatabazePrikazu {
  db::TSqlDatabase Db;
  stores::sql::TDialektSQL Dialekt = stores::sql::TDialektSQL::Sqlite;
};

constexpr const char* kAliasSouboru = "DOZIZI_PRIKAZOVA_RADKA";

// Connects with the login of the settings (section LHP, or ZUR for DUZ) on the database named. A
// refused login is told as the board tells it; the command asks for no other.
std::optional<TVysledekPrikazu> PripojDatabazi(TDatabazePrikazu& d, const std::string& databaze, bool duz) {
  db::TSqlAliases aliasy = LoadSqlAliases();
  TDatabaseLogin login = duz ? LoadDatabaseLogin("ZUR", TFOraZUR::DefaultLogin())
                             : LoadDatabaseLogin("LHP", stores::sql::TSeznamLHC::DefaultLogin());
  if (aliasy.Find(databaze)) {
    login.Alias = databaze;
  } else {
    std::error_code ec;
    if (!fs::is_regular_file(databaze, ec))
      return TVysledekPrikazu::Selhal("Databáze \"" + databaze + "\" není alias souboru " +
                                      std::string(kDatabaseSettingsFile) + " ani soubor databáze SQLite.");
    aliasy.Set(kAliasSouboru, db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Absolutni(databaze)});
    login.Alias = kAliasSouboru;
  }
  d.Dialekt = stores::sql::DialektAliasu(*aliasy.Find(login.Alias));
  common::ZobrazStav(duz ? "Přihlašení do databáze DUZ" : "Přihašení do databáze IDC ");
  if (!ConnectDatabaseNaAno(d.Db, login, aliasy)) {
    const std::string duvod = duz ? "V datbázi ZUR nebudou tabulky otevřeny." : "V databázi LHC nebudou tabulky otevřeny.";
    ui::Ui().ShowMessage(duvod, ui::TMessageKind::Warning);
    return TVysledekPrikazu::Selhal(duvod);
  }
  common::ZobrazStav("Databáze otevřena ");
  return std::nullopt;
}

TVysledekPrikazu DoIDC(const TVolby& v, forestunit::TLesniCelek& celek) {
  const std::string z = Absolutni(v.Jedna("--z"));
  const bool duz = v.Ma("--duz");
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  TDatabazePrikazu d;
  if (auto chyba = PripojDatabazi(d, v.Jedna("--do"), duz)) return *chyba;
  stores::vuz::TZdrojVUZ98 zdroj(celek.Session(), stores::TRezimOtevreni::Cteni, celek.VcetneBarev, z);
  celek.SetJakBylNacten("Vuz98-Paradox");
  TVysledekPrevodu r;
  if (duz) {
    // The unit goes into DUZ under its own key.
    model::TLHC& lhc = *celek.GetLHC();
    zdroj.NactiHlavicku(lhc);
    stores::sql::TZdrojDUZ cil(d.Db, stores::TRezimOtevreni::Zapis, lhc.GetLHC_KOD(),
                               common::NaCeleCislo(lhc.GetPropertyStringByName("LHC_KOD_ID")), d.Dialekt);
    r = PrenesZdrojDoZdroje(celek, zdroj, cil, {});
  } else {
    stores::sql::TZdrojIDC cil(d.Db, stores::TRezimOtevreni::Zapis, 0, 0, d.Dialekt);
    cil.NastavKlicZHlavicky(true);
    r = PrenesZdrojDoZdroje(celek, zdroj, cil, {});
  }
  zdroj.Close();
  return VysledekPrikazu(r);
}

TVysledekPrikazu ZIDC(TInterakcePrikazu& seam, const TVolby& v, forestunit::TLesniCelek& celek) {
  const std::string cil = Absolutni(v.Jedna("--do"));
  const bool duz = v.Ma("--duz");
  const std::string lhc = v.Jedna("--lhc");
  const std::size_t lomitko = lhc.find('/');
  const std::string kod = common::Trimmed(lhc.substr(0, lomitko));
  std::string id = lomitko == std::string::npos ? std::string() : common::Trimmed(lhc.substr(lomitko + 1));
  std::int64_t kodCislo = 0, idCislo = 0;
  if (!KodLHCzTextu(kod, kodCislo) || (!id.empty() && !KodLHCzTextu(id, idCislo)))
    return TVysledekPrikazu::Selhal("LHC \"" + lhc + "\" není kód (KOD nebo KOD/ID).");
  if (duz && id.empty())
    return TVysledekPrikazu::Selhal("LHC v databázi DUZ se zadává s LHC_ID: --lhc " + kod + "/ID.");
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  TDatabazePrikazu d;
  if (auto chyba = PripojDatabazi(d, v.Jedna("--z"), duz)) return *chyba;
  if (id.empty()) {
    const db::TSqlResult r =
        d.Db.Query("select LHC_KOD_ID from LHC where LHC_KOD = ? order by LHC_KOD_ID", {db::TValue(kodCislo)});
    if (r.Empty()) return TVysledekPrikazu::Selhal("V databázi není LHC " + kod + ".");
    if (r.Rows.size() > 1) {
      std::string ids;
      for (std::size_t i = 0; i < r.Rows.size(); ++i) ids += (i ? ", " : "") + r.AsString(i, "LHC_KOD_ID");
      return TVysledekPrikazu::Selhal("V databázi je LHC " + kod + " s více LHC_KOD_ID (" + ids +
                                      "): zadejte --lhc " + kod + "/ID.");
    }
    id = r.AsString(0, "LHC_KOD_ID");
    KodLHCzTextu(id, idCislo);
  }
  OdpovediCile(seam, v);
  TCil98 c(celek, cil);
  if (auto odmitnuto = PripravCil(c.Zdroj, v, cil)) return *odmitnuto;
  TVysledekPrikazu r;
  if (duz) {
    stores::sql::TZdrojDUZ zdroj(d.Db, stores::TRezimOtevreni::Cteni, kodCislo, idCislo, d.Dialekt);
    r = VysledekPrikazu(PrenesZdrojDoZdroje(celek, zdroj, c.Zdroj, {}));
    zdroj.Close();
  } else {
    r = PrenesIDCdoVuz98(celek, &d.Db, kod, id, c.Zdroj, d.Dialekt);
  }
  c.Zdroj.Close();
  return r;
}

// A value of the difference table on one line: tabs and line ends as blanks.
std::string HodnotaRozdilu(const std::string& s) {
  std::string out = s;
  std::replace_if(out.begin(), out.end(), [](char z) { return z == '\t' || z == '\n' || z == '\r'; }, ' ');
  return out;
}

TVysledekPrikazu Porovnej(const TVolby& v, forestunit::TLesniCelek& celek, std::string& vystup) {
  for (const std::string& s : v.Pozicni)
    if (const std::string chybi = ChybiZdroj(Absolutni(s), true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  forestunit::TLesniCelek druhy(celek.Session());
  druhy.infoEdit = celek.infoEdit;
  // The properties compared are those the board's choice keeps in Porovnavat.ini.
  TFPorovnOdd vyber;
  vyber.NactiVsechnyPorovnProp();
  std::string adrA = Absolutni(v.Pozicni[0]), adrB = Absolutni(v.Pozicni[1]);
  const TRozdilyZdroju rozdily = PorovnejZdrojeStranou(celek, druhy, vyber, adrA, adrB);
  celek.ZobrazStav(rozdily.Dobehlo ? kKontrolaProvedena : kKontrolaUkoncena);
  if (!rozdily.Dobehlo) return TVysledekPrikazu::Selhal(kKontrolaUkoncena);
  const std::vector<std::string>& hlavicka = rozdily.Hlavicka;
  const std::vector<std::vector<std::string>>& radky = rozdily.Radky;
  if (v.Ma("--csv"))
    if (const std::string chyba = ZapisRozdilyCSV(Absolutni(v.Jedna("--csv")), rozdily); !chyba.empty())
      return TVysledekPrikazu::Selhal(chyba);
  if (radky.empty()) {
    vystup = "Žádné rozdíly";
    return {};
  }
  const auto radek = [](const std::vector<std::string>& r) {
    std::string t;
    for (std::size_t i = 0; i < r.size(); ++i) t += (i ? "\t" : "") + HodnotaRozdilu(r[i]);
    return t;
  };
  vystup = radek(hlavicka);
  for (const auto& r : radky) vystup += "\n" + radek(r);
  return {};
}

TVysledekPrikazu Souhrny(const TVolby& v, forestunit::TLesniCelek& celek) {
  const std::string z = Absolutni(v.Jedna("--z"));
  const bool sestavy = v.Ma("--sestavy");
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  celek.ZapisovatIniPriDetekci = false;
  const std::string nejsouData = "Ve složce \"" + z + "\" nejsou data taxu 97 ani taxu 98.";
  if (!celek.NajdiTypDatLHP(false, z, false, true, true)) return TVysledekPrikazu::Selhal(nejsouData);
  const reports::TDruhZdrojeVypoctu druh = reports::DruhZdrojeVypoctu(celek);
  if (druh == reports::TDruhZdrojeVypoctu::Jiny) return TVysledekPrikazu::Selhal(nejsouData);
  struct TSlozkaSablon {
    explicit TSlozkaSablon(const std::string& s) { reports::NastavSlozkuSablon(s.empty() ? fs::path() : fs::path(Absolutni(s))); }
    ~TSlozkaSablon() { reports::NastavSlozkuSablon({}); }
  } slozkaSablon(v.Jedna("--sestavy"));
  if (sestavy) {
    // Every template the run opens is there before anything is computed (the three optional reports
    // of management sets aside).
    std::vector<std::string> chybi;
    for (const reports::TSestavaZUR& s : reports::SestavyZUR()) {
      if (s.Cislo >= 16 && s.Cislo <= 18) continue;
      const fs::path sablona = reports::CestaSablony(s.Sablona);
      std::error_code ec;
      const std::string jmeno = sablona.filename().string();
      if (!fs::is_regular_file(sablona, ec) && std::find(chybi.begin(), chybi.end(), jmeno) == chybi.end())
        chybi.push_back(jmeno);
    }
    if (!chybi.empty()) {
      std::string text = "Ve složce \"" + reports::CestaSablony("x").parent_path().string() + "\" chybí šablony sestav:";
      for (std::size_t i = 0; i < chybi.size(); ++i) text += (i ? ", " : " ") + chybi[i];
      return TVysledekPrikazu::Selhal(text + ".");
    }
  }
  celek.ZapniVypocty(reports::SadyTabulek(druh));
  if (sestavy) celek.ZapniVypocty(reports::SadySestavZUR());
  celek.ProvedVypocty();
  if (ui::StopRequested()) return TVysledekPrikazu::Selhal("Výpočet byl zastaven.");
  const std::vector<fs::path> soubory = reports::UlozVypocty(celek);
  const std::string vypocty = (fs::path(celek.GetZdrojNazev()) / "vypocty").string();
  const auto tabulek = std::count_if(soubory.begin(), soubory.end(),
                                     [](const fs::path& p) { return sys::Upper(p.extension().string()) == ".DB"; });
  std::string text = "Souhrnné tabulky uloženy do složky \"" + vypocty + "\": " + std::to_string(tabulek) + ".";
  if (sestavy) {
    const reports::TVysledekSestavy r = reports::VystupDoExceluProSestavyZUR(celek);
    reports::zavriVsechnySesity();
    if (r.Zastaveno) return TVysledekPrikazu::Selhal("Sestavy byly zastaveny.");
    if (!r.Chyba.empty()) return TVysledekPrikazu::Selhal(r.Chyba);
    text += " Sestavy DUZ: " + std::to_string(r.Soubory.size()) + ".";
    if (!r.Hotovo) {
      TVysledekPrikazu neuplne = TVysledekPrikazu::Selhal(text + " Některé sestavy nelze uložit (v záznamech).");
      return neuplne;
    }
  }
  TVysledekPrikazu hotovo;
  hotovo.KoncovyText = text;
  return hotovo;
}

// Runs the command on its parsed options: answers the exit status.
int ProvedPrikaz(const TPrikaz& p, const TVolby& v, TInterakcePrikazu& seam) {
  const std::string jmeno = p.Jmeno;
  // The folders a VUZ 98 destination needs go again when the command ends without its result.
  std::optional<TNovaSlozkaCile> noveSlozky;
  if (jmeno == "import" || jmeno == "lhp160" || jmeno == "vuz97" || jmeno == "z-idc")
    noveSlozky.emplace(Absolutni(v.Jedna("--do")));
  forestunit::TLesniCelek celek;
  const char* radek = "";
  std::string vystup;
  const TVysledekPrikazu r = SpustObsluhu([&]() -> TVysledekPrikazu {
    if (jmeno == "import") return Import(seam, v, celek, radek);
    if (jmeno == "export") return Export(v, celek, radek);
    if (jmeno == "lhp160") return LHP160(seam, v, celek);
    if (jmeno == "vuz97") {
      radek = "ButZ97do98";
      return Vuz97(seam, v, celek);
    }
    if (jmeno == "idc") {
      radek = "Button1";   // "Operace provedena", as the board's other conversions into IDC
      return DoIDC(v, celek);
    }
    if (jmeno == "z-idc") {
      radek = "Button3";
      return ZIDC(seam, v, celek);
    }
    if (jmeno == "porovnej") return Porovnej(v, celek, vystup);
    return Souhrny(v, celek);
  });
  if (!r.Uspech && noveSlozky) noveSlozky->OdstranNezapsane();
  if (r.Uspech && !vystup.empty()) {
    TVysledekPrikazu s = r;
    s.KoncovyText = vystup;
    return Ukonci(seam, s, "", true);
  }
  return Ukonci(seam, r, KoncovyTextRadku(radek));
}

}  // namespace

int Spust(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return kKonecSpatnyPrikaz;
  const std::string& prvni = args.front();
  if (prvni == "--help" || prvni == "-h" || prvni == "prikazy" || prvni == "napoveda") {
    std::cout << CelkovaNapoveda();
    return kKonecHotovo;
  }
  if (prvni == "--verze" || prvni == "--version") {
    std::cout << "Dozizi " << sys::ProgramVersionText() << '\n';
    return kKonecHotovo;
  }
  const TPrikaz* prikaz = NajdiPrikaz(prvni);
  if (prikaz == nullptr) {
    std::cerr << "dozizi: neznámý příkaz \"" << prvni << "\".\n\n" << CelkovaNapoveda();
    return kKonecSpatnyPrikaz;
  }
  TVolby volby;
  try {
    volby = Rozeber(*prikaz, std::vector<std::string>(args.begin() + 1, args.end()));
  } catch (const TChybaPrikazu& e) {
    std::cerr << "dozizi " << prikaz->Jmeno << ": " << e.Text << "\n\n" << PouzitiPrikazu(*prikaz);
    return kKonecSpatnyPrikaz;
  }
  if (volby.Ma("--help")) {
    std::cout << PouzitiPrikazu(*prikaz);
    return kKonecHotovo;
  }
  if (volby.Ma("--nastaveni")) sys::SetProgramFolder(Absolutni(volby.Jedna("--nastaveni")));

  const TInterakcePrikazu::TPrubeh prubeh = volby.Ma("--prubeh") ? TInterakcePrikazu::TPrubeh::Radky
                                            : ::isatty(STDERR_FILENO) ? TInterakcePrikazu::TPrubeh::NaMiste
                                                                      : TInterakcePrikazu::TPrubeh::Zadny;
  TInterakcePrikazu seam(std::cerr, prubeh, volby.Ma("--tise"));
  // A wait for another program's lock past its limit ends the command with its reason.
  seam.OdpovezTlacitkem("", "Ukoncit");
  ui::Install(&seam);
  NastavSignaly();
  StartProgram();
  int rc = kKonecNeprobehl;
  try {
    rc = ProvedPrikaz(*prikaz, volby, seam);
  } catch (const std::exception& e) {
    seam.VypisChybu("Operace neproběhla do konce. " + common::TextChyby(e));
  }
  EndProgram();
  ui::Install(nullptr);
  return rc;
}

}  // namespace prikazovyradek

int SpustPrikazovyRadek(int argc, char** argv) { return prikazovyradek::Spust(argc, argv); }

}  // namespace dozizi::app
