// prikazovyradek.cpp — the program's command line (see prikazovyradek.h).
//
// The table of commands names each command, its options, its usage, the routine that types its options
// and the routine that runs it; parsing checks a command line against it before anything starts. Each
// command's routine opens its stores on the folders the options give (never on the suite ini's) and calls
// the driver the board's button calls.
#include "app/prikazovyradek.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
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
#include "forestunit/exchange/zdrojstandardu.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "model/levels/nastaveni.h"
#include "model/levels/popisyporostu.h"
#include "model/levels/urovne.h"
#include "model/typdatlhp.h"
#include "passes/cilvuz98.h"
#include "passes/exportstandardu.h"
#include "passes/importstandardu.h"
#include "passes/novaslozkacile.h"
#include "passes/porovnanizdroju.h"
#include "passes/prevodydatabaze.h"
#include "passes/prevodyzdroju.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/program.h"
#include "platform/sys/signalyzastaveni.h"
#include "platform/sys/text.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"
#include "reports/excelole.h"
#include "reports/sestavyzur.h"
#include "reports/ulozvypocty.h"
#include "stores/sql/seznamlhc.h"
#include "stores/sql/sqlhodnoty.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"
#include "stores/vuz/modul.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"

namespace dozizi::app {

// The command line's own routines, apart from the board's handlers that share this namespace.
namespace prikazovyradek {
namespace {

namespace fs = std::filesystem;

// --- the options of a command line

struct TVolbaPrikazu {
  const char* Jmeno;      // "--z"
  bool Hodnota;           // takes a value
  bool Opakovana;         // may be given several times
  bool Povinna;           // must be given
};

// A command line checked against its command's options, its values not yet typed.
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

// A wrong command line: why.
struct TChybaPrikazu {
  std::string Text;
};

TDataCile DataCile(const TVolby& v) {
  if (v.Ma("--pripojit")) return TDataCile::Pripojit;
  if (v.Ma("--prepsat")) return TDataCile::Prepsat;
  return TDataCile::Odmitnout;
}

// What a command works with while it runs: the seam, the forest unit, the board's row whose end text
// it ends with, and the data a command writes to standard output instead of an end text.
struct TBehPrikazu {
  TInterakcePrikazu& Seam;
  forestunit::TLesniCelek& Celek;
  const char* Radek = "";
  std::optional<std::string> Data;
};

// --- signals: a stop, as the Stop button's

std::atomic<int> gSignalPrikazu = 0;
std::atomic<bool> gSignalyNastaveny = false;

// A stop signal. The first is the stop; the same stop sent again (GNU timeout sends its signal to the
// command and then to the command's process group, a service manager to the process and its group) is
// that one stop, however the two arrive. Only a second Ctrl+C pressed at the terminal (SIGINT sent by
// the terminal itself, not by a program) is a person's second request: it ends the program at once, as
// the system would.
extern "C" void ZastavPrikazSignalem(int signal, siginfo_t* info, void*) {
  int zadny = 0;
  if (!gSignalPrikazu.compare_exchange_strong(zadny, signal) && signal == SIGINT && info != nullptr &&
      info->si_code == SI_KERNEL) {
    struct sigaction vychozi {};
    vychozi.sa_handler = SIG_DFL;
    sigemptyset(&vychozi.sa_mask);
    sigaction(SIGINT, &vychozi, nullptr);
    raise(SIGINT);   // blocked while this handler runs: it ends the program as the handler returns
    return;
  }
  ui::RequestStop();
}

void NastavSignaly() {
  if (gSignalyNastaveny.exchange(true)) return;
  struct sigaction sa {};
  sa.sa_sigaction = ZastavPrikazSignalem;
  sigemptyset(&sa.sa_mask);
  for (const int s : sys::kSignalyZastaveni) sigaddset(&sa.sa_mask, s);
  sa.sa_flags = SA_SIGINFO;
  // A closed terminal or session stops the command too, so that it takes away its working folders. A
  // signal the caller ignored (nohup's SIGHUP, a background job's SIGINT) stays ignored.
  for (const int s : sys::kSignalyZastaveni)
    if (!sys::SignalIgnorovanVolajicim(s)) sigaction(s, &sa, nullptr);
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
  } catch (const ui::EPrikazPrerusen& e) {
    return TVysledekPrikazu::Selhal(common::OhlasChybu(e));
  }
}

// Text for standard output: false when it cannot be written (a full disk, a closed pipe).
bool Vypis(const std::string& text) {
  std::cout << text;
  std::cout.flush();
  return static_cast<bool>(std::cout);
}

// The sentence of an end text when a stop came after the command's last check of one, and its
// beginning, which an import's own sentence shares.
constexpr const char* kZastaveniPozdePrikazu = "Zastavení přišlo až po posledním kroku příkazu: příkaz byl dokončen a data jsou zapsána.";
constexpr std::string_view kZastaveniPrislo = "Zastavení přišlo až ";

// Writes the command's end: the end text on standard output, or the failure on standard error. A
// result meant for a script (`data`: the comparison's rows) gets the count of row reports on standard
// error instead of after it. A driver that went on after a question this seam refused, or after an
// error it showed, did not do all that its end text would say: the command did not run through.
int Ukonci(TInterakcePrikazu& seam, TVysledekPrikazu v, const std::string& textRadku, bool data = false) {
  const std::string souhrn = ui::RowMessageSummary();
  seam.SmazPrubeh();
  // Rows of the source a reader left out, which the summary counts: the command did not do all its
  // source holds, on every route.
  v.VynechaneRadky += ui::LeftOutRowCount();
  if (v.Uspech && !seam.Odmitnuto().empty()) v = TVysledekPrikazu::Selhal(seam.Odmitnuto());
  else if (v.Uspech && !seam.PosledniChyba().empty())
    v = TVysledekPrikazu::Selhal("Během příkazu byla ohlášena chyba: " + seam.PosledniChyba());
  constexpr std::string_view kNeprobehla = "Operace neproběhla do konce.";
  if (v.Uspech) {
    std::string text = v.KoncovyText ? *v.KoncovyText : textRadku;
    // Values read other than given are values of the source left out, as unread rows are.
    if (const int hodnot = ui::PocetOhlasenychHodnot(); hodnot > 0) {
      v.VynechaneRadky += hodnot;
      text += (text.empty() ? "" : " ") + ui::VetaOhlasenychHodnot();
    }
    if (!souhrn.empty() && data) seam.Log(souhrn);
    else if (!souhrn.empty()) text += (text.empty() ? "" : " ") + souhrn;
    // A signal after the command's last check of a stop stopped nothing: the command says so (an
    // import says it in its own words), beside the data meant for a script.
    if (gSignalPrikazu != 0 && text.find(kZastaveniPrislo) == std::string::npos) {
      if (data) seam.Log(kZastaveniPozdePrikazu);
      else text += (text.empty() ? "" : "\n") + std::string(kZastaveniPozdePrikazu);
    }
    if (!text.empty() && !Vypis(text + "\n")) {
      seam.VypisChybu(std::string(kNeprobehla) + " Konec příkazu nelze zapsat na standardní výstup.");
      return kKonecNeprobehl;
    }
    if (v.VynechaneRadky == 0) return kKonecHotovo;
    // Rows left out are named on standard error, a quiet run's too.
    seam.VypisRadky();
    return kKonecVynechaneRadky;
  }
  std::string text = v.KoncovyText ? *v.KoncovyText : TextNeprovedeni(v);
  // A refused question is the reason, whatever the driver made of the stop it caused.
  if (!seam.Odmitnuto().empty() && text.find(seam.Odmitnuto()) == std::string::npos)
    text = std::string(kNeprobehla) + " " + seam.Odmitnuto();
  else if (text.rfind(kNeprobehla, 0) != 0)
    text = std::string(kNeprobehla) + " " + text;
  if (text == kNeprobehla && gSignalPrikazu != 0) text += " Příkaz byl zastaven signálem.";
  if (!souhrn.empty()) text += " " + souhrn;
  seam.VypisChybu(text);
  if (gSignalPrikazu != 0) return kKonecZastaven;
  // A destination that holds data no option lets the command replace or add to (the questions whether
  // to delete it, and what to do with the compartments of the folder it holds): nothing written.
  return v.CilDrziData || seam.DruhOdmitnuteho() == stores::kOtazkaVymazatZdroj ||
                 seam.DruhOdmitnuteho() == kOtazkaDrzenaOddeleni
             ? kKonecCilDrziData
             : kKonecNeprobehl;
}

const char* KoncovyTextRadku(const char* ovladac) {
  const TRadekDesky* r = RadekDesky(ovladac);
  return r != nullptr ? r->KoncovyText : "";
}

// A file given where a folder is due: "" when `cesta` is a folder or is not there at all.
std::string SouborMistoSlozky(const std::string& cesta) {
  std::error_code ec;
  if (!fs::exists(cesta, ec) || fs::is_directory(cesta, ec)) return {};
  return "\"" + cesta + "\" je soubor, ne složka.";
}

// A source that is not there, is not a folder or cannot be read, told before a destination is made or
// opened: "" when it is there and readable.
std::string ChybiZdroj(const std::string& cesta, bool slozka) {
  std::error_code ec;
  if (slozka) {
    if (std::string soubor = SouborMistoSlozky(cesta); !soubor.empty()) return soubor;
    if (!fs::is_directory(cesta, ec)) return "Složka \"" + cesta + "\" neexistuje.";
    fs::directory_iterator(cesta, ec);
    if (ec) return "Složku \"" + cesta + "\" nelze číst: " + sys::DuvodSystemu(ec) + ".";
    return {};
  }
  if (fs::is_regular_file(cesta, ec)) return {};
  return "Soubor \"" + cesta + "\" neexistuje.";
}

// The answers to the emptying question of a destination that holds data.
void OdpovediCile(TInterakcePrikazu& seam, TDataCile data) {
  if (data == TDataCile::Pripojit) seam.OdpovezAnoNe(stores::kOtazkaVymazatZdroj, ui::TAnswer::No);
  if (data == TDataCile::Prepsat) seam.OdpovezAnoNe(stores::kOtazkaVymazatZdroj, ui::TAnswer::Yes);
}

// A destination open for writing that holds compartments: emptied with --prepsat, kept with --pripojit,
// and otherwise refused (its write session is rolled back: nothing of it changes).
std::optional<TVysledekPrikazu> PripravCil(stores::TZdrojDat& cil, TDataCile data, const std::string& slozka) {
  const std::size_t oddeleni = cil.SeznamCiselOddeleni().size();
  if (oddeleni == 0 || data == TDataCile::Pripojit) return std::nullopt;
  if (data == TDataCile::Prepsat) {
    cil.SmazVse(false);
    return std::nullopt;
  }
  cil.Rollback();
  return TVysledekPrikazu::CilDrzi("Cílová data \"" + slozka + "\" už obsahují oddělení (" + std::to_string(oddeleni) +
                                   "). Volba --pripojit k nim oddělení přidá, volba --prepsat je nejdřív vymaže.");
}

// --- the commands

TVysledekPrikazu Import(TBehPrikazu& b, const TVolbyImportu& v) {
  forestunit::TLesniCelek& celek = b.Celek;
  const std::string z = Absolutni(v.Z), cil = Absolutni(v.Do);
  if (const std::string soubor = SouborMistoSlozky(cil); !soubor.empty()) return TVysledekPrikazu::Selhal(soubor);
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  // The edition is the folder's own, as the unit's detection finds it and the catalogue says it: a
  // catalogue that cannot be read, or that names no edition where the folder's files are of edition
  // 2000, is refused before anything is made.
  TEdiceImportu edice = TEdiceImportu::Standard98;
  {
    // Read as one export left the folder (the import holds it so again while it reads the data).
    std::optional<forestunit::exchange::TCteniSlozkyStandardu> cteni;
    try {
      cteni.emplace(fs::path(z));
    } catch (const forestunit::exchange::ESouborStandarduPoskozen& e) {
      return TVysledekPrikazu::Selhal(e.what());
    }
    forestunit::TLesniCelek detekce(celek.Session());
    detekce.ZapisovatIniPriDetekci = false;
    // A folder detected as edition 1997 may be one whose JP.FST could not be read at that moment: the
    // catalogue and the folder's own files are asked all the same.
    const model::TTypDatLHP typ =
        detekce.NajdiTypDatLHP(false, z, false, true, true) ? detekce.GetTypDatLHP() : model::TTypDatLHP::NeniLHP;
    const bool standard = typ == model::TTypDatLHP::IsHul98 || typ == model::TTypDatLHP::IsHul99a ||
                          typ == model::TTypDatLHP::isHul2000;
    if (standard) {
      try {
        if (forestunit::exchange::JeVydani2000(z)) edice = TEdiceImportu::Standard2000;
      } catch (const forestunit::exchange::ESouborStandarduPoskozen& e) {
        return TVysledekPrikazu::Selhal(e.what());
      }
    }
  }
  b.Radek = edice == TEdiceImportu::Standard2000 ? "ButImp2000" : "ButISdo98";
  OdpovediCile(b.Seam, v.Data);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  TCilVuz98 c(celek, cil);
  if (auto odmitnuto = PripravCil(c.Zdroj(), v.Data, cil)) return *odmitnuto;
  const TVysledekImportu r = PrenesZeStandarduDoZdroje(edice, celek, c.Zdroj(), z);
  c.Close();
  if (!r.Uspech) return TVysledekPrikazu::Selhal(r.Duvod);
  // The row's end text, with what was replaced, skipped or left out.
  TVysledekPrikazu hotovo;
  // Fellings the store has no place for are values of the source left out, as unread rows are.
  hotovo.VynechaneRadky = r.VynechaneRadky + r.Nezapsane.Celkem();
  std::string pocty = PoctyImportu(r);
  std::replace(pocty.begin(), pocty.end(), '\n', ' ');
  const std::string radek = KoncovyTextRadku(b.Radek);
  if (!pocty.empty()) hotovo.KoncovyText = radek + (radek.ends_with('.') ? "" : ".") + pocty;
  return hotovo;
}

TVysledekPrikazu Export(TBehPrikazu& b, const TVolbyExportu& v) {
  forestunit::TLesniCelek& celek = b.Celek;
  const std::string z = Absolutni(v.Z), cil = Absolutni(v.Do);
  if (const std::string soubor = SouborMistoSlozky(cil); !soubor.empty()) return TVysledekPrikazu::Selhal(soubor);
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  const bool vydani2000 = v.Vydani != 1998;
  b.Radek = vydani2000 ? "ButExp2000" : "ButExp98";
  const forestunit::exchange::TVysledekExportu r = ExportujCelekDoStandardu(
      celek, vydani2000 ? TEdiceExportu::Standard2000 : TEdiceExportu::Standard98, "vuz.ini", TSlozkyExportu{z, cil});
  if (!r.Provedeno) return TVysledekPrikazu::Selhal(r.Zprava);
  return {};
}

TVysledekPrikazu LHP160(TBehPrikazu& b, const TVolbyLHP160& v) {
  forestunit::TLesniCelek& celek = b.Celek;
  const std::string cil = Absolutni(v.Do);
  if (const std::string soubor = SouborMistoSlozky(cil); !soubor.empty()) return TVysledekPrikazu::Selhal(soubor);
  std::vector<std::string> soubory;
  for (const std::string& s : v.Z) soubory.push_back(Absolutni(s));
  for (const std::string& s : soubory)
    if (const std::string chybi = ChybiZdroj(s, false); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  // The description files are read before the destination is made: one that cannot be read, or is of
  // another kind, is refused with nothing written.
  std::optional<forestunit::lhp160::TPopisyTLH> popisy;
  if (!v.Tlh.empty()) {
    std::vector<std::string> tlh;
    for (const std::string& s : v.Tlh) tlh.push_back(Absolutni(s));
    b.Seam.OdpovezSoubory(forestunit::lhp160::kOtazkaSouboryTLH, tlh);
    try {
      popisy = forestunit::lhp160::NactiPopisyTLH([&celek](const std::string& t) { celek.ZobrazStav(t); });
    } catch (const forestunit::lhp160::ESouborLHPOdmitnut& e) {
      return TVysledekPrikazu::Selhal(e.what());
    }
  }
  OdpovediCile(b.Seam, v.Data);
  TCilVuz98 c(celek, cil);
  if (auto odmitnuto = PripravCil(c.Zdroj(), v.Data, cil)) return *odmitnuto;
  std::function<void(model::TOddeleni&, const forestunit::lhp160::TUnivStareLHP&)> doplnPopisy;
  std::vector<bool> vzate;
  if (popisy) {
    vzate.assign(popisy->Popisy.Prvky().size(), false);
    // A subcompartment the description file beside the records described takes no record of the files
    // chosen: its record is named and counted as one of a subcompartment an earlier record described.
    doplnPopisy = [&popisy, &vzate](model::TOddeleni& o, const forestunit::lhp160::TUnivStareLHP& zdroj) {
      model::doplnTLHPopisyPorostu(o, popisy->Popisy, &vzate, [&zdroj](std::int32_t odd, const std::string& dil) {
        return zdroj.MaPopisDilce(odd, dil);
      });
    };
  }
  TVysledekPrikazu r = NactiLHP160(celek, soubory, TCilLHP160::Vuz98, c.Zdroj(), doplnPopisy);
  c.Close();
  // A description record no stand took is text of the files that the store does not hold.
  const std::size_t vynechane =
      r.Uspech && popisy ? popisy->Vynechane + forestunit::lhp160::OhlasNevzatePopisyTLH(*popisy, vzate) : 0;
  if (vynechane > 0) {
    r.VynechaneRadky += static_cast<int>(vynechane);
    r.KoncovyText = (r.KoncovyText ? *r.KoncovyText + " " : std::string()) +
                    "Vynechané záznamy souborů popisů .tlh: " + std::to_string(vynechane) + ".";
  }
  return SKoncovymTextemRadku(std::move(r), "ButLHP160VUZ98");
}

TVysledekPrikazu Vuz97(TBehPrikazu& b, const TVolbyVuz97& v) {
  forestunit::TLesniCelek& celek = b.Celek;
  b.Radek = "ButZ97do98";
  const std::string z = Absolutni(v.Z), cil = Absolutni(v.Do);
  if (const std::string soubor = SouborMistoSlozky(cil); !soubor.empty()) return TVysledekPrikazu::Selhal(soubor);
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  if (v.Odkorneno) b.Seam.OdpovezAnoNe(kDruhOtazkyKura97, *v.Odkorneno ? ui::TAnswer::Yes : ui::TAnswer::No);
  OdpovediCile(b.Seam, v.Data);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  stores::vuz::TZdrojVUZ97 zdroj(celek.Session(), stores::TRezimOtevreni::Cteni, z);
  TCilVuz98 c(celek, cil);
  if (auto odmitnuto = PripravCil(c.Zdroj(), v.Data, cil)) return *odmitnuto;
  TVysledekPrikazu r = PrenesVuz97doVuz98(celek, zdroj, c.Zdroj());
  c.Close();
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
  common::ZobrazStav(kPrihlaseniIDC);
  if (!ConnectDatabaseNaAno(d.Db, login, aliasy)) return PrihlaseniOdmitnuto(duz ? TDatabazeLHC::DUZ : TDatabazeLHC::IDC);
  d.Dialekt = stores::sql::DialektDatabaze(d.Db);
  common::ZobrazStav(kDatabazeOtevrena);
  return std::nullopt;
}

TVysledekPrikazu DoIDC(TBehPrikazu& b, const TVolbyIDC& v) {
  forestunit::TLesniCelek& celek = b.Celek;
  b.Radek = "Button1";   // "Operace provedena", as the board's other conversions into IDC
  const std::string z = Absolutni(v.Z);
  const bool duz = v.Duz;
  if (const std::string chybi = ChybiZdroj(z, true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  TDatabazePrikazu d;
  if (auto chyba = PripojDatabazi(d, v.Do, duz)) return *chyba;
  // The unit the database holds under the store's key is replaced only with --prepsat.
  if (v.Data == TDataCile::Prepsat) b.Seam.OdpovezAnoNe(stores::kOtazkaVymazatZdroj, ui::TAnswer::Yes);
  stores::vuz::TZdrojVUZ98 zdroj(celek.Session(), stores::TRezimOtevreni::Cteni, celek.VcetneBarev, z);
  celek.SetJakBylNacten("Vuz98-Paradox");
  TVysledekPrikazu r = PrenesVuz98doDatabaze(celek, zdroj, d.Db, duz ? TDatabazeLHC::DUZ : TDatabazeLHC::IDC, d.Dialekt);
  zdroj.Close();
  return r;
}

TVysledekPrikazu ZIDC(TBehPrikazu& b, const TVolbyZIDC& v) {
  forestunit::TLesniCelek& celek = b.Celek;
  b.Radek = "Button3";
  const std::string cil = Absolutni(v.Do);
  if (const std::string soubor = SouborMistoSlozky(cil); !soubor.empty()) return TVysledekPrikazu::Selhal(soubor);
  const bool duz = v.Duz;
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  TDatabazePrikazu d;
  if (auto chyba = PripojDatabazi(d, v.Z, duz)) return *chyba;
  std::int64_t id = v.Id.value_or(0);
  if (!v.Id) {
    std::string duvod;
    const std::optional<std::int64_t> jediny = JedinyKlicIDC(d.Db, v.Kod, duvod);
    if (!jediny) {
      if (duvod.find("LHC_KOD_ID") != std::string::npos) duvod += " Zadejte --lhc " + std::to_string(v.Kod) + "/ID.";
      return TVysledekPrikazu::Selhal(duvod);
    }
    id = *jediny;
  }
  OdpovediCile(b.Seam, v.Data);
  TCilVuz98 c(celek, cil);
  if (auto odmitnuto = PripravCil(c.Zdroj(), v.Data, cil)) return *odmitnuto;
  TVysledekPrikazu r =
      PrenesDatabazidoVuz98(celek, d.Db, duz ? TDatabazeLHC::DUZ : TDatabazeLHC::IDC, v.Kod, id, c.Zdroj(), d.Dialekt);
  c.Close();
  return r;
}

// A value of the difference table on one line: tabs and line ends as blanks.
std::string HodnotaRozdilu(const std::string& s) {
  std::string out = s;
  std::replace_if(out.begin(), out.end(), [](char z) { return z == '\t' || z == '\n' || z == '\r'; }, ' ');
  return out;
}

TVysledekPrikazu Porovnej(TBehPrikazu& b, const TVolbyPorovnani& v) {
  forestunit::TLesniCelek& celek = b.Celek;
  for (const std::string& s : {v.A, v.B})
    if (const std::string chybi = ChybiZdroj(Absolutni(s), true); !chybi.empty()) return TVysledekPrikazu::Selhal(chybi);
  celek.infoEdit = forestunit::TInfoEdit::StavovyText;
  // The properties compared are those the board's choice keeps in Porovnavat.ini; the differences are
  // made in a place of the comparison's own.
  std::string adrA = Absolutni(v.A), adrB = Absolutni(v.B);
  const TRozdilyZdroju rozdily =
      SrovnejDvaZdroje(celek, TVyberVlastnosti::ZNastaveni, TTabulkaRozdilu::Stranou, adrA, adrB);
  if (!rozdily.Dobehlo) return TVysledekPrikazu::Selhal(kKontrolaUkoncena);
  const std::vector<std::string>& hlavicka = rozdily.Hlavicka;
  const std::vector<std::vector<std::string>>& radky = rozdily.Radky;
  if (v.Csv)
    if (const std::string chyba = ZapisRozdilyCSV(Absolutni(*v.Csv), rozdily); !chyba.empty())
      return TVysledekPrikazu::Selhal(chyba);
  if (radky.empty()) {
    b.Data = "Žádné rozdíly";
    return {};
  }
  const auto radek = [](const std::vector<std::string>& r) {
    std::string t;
    for (std::size_t i = 0; i < r.size(); ++i) t += (i ? "\t" : "") + HodnotaRozdilu(r[i]);
    return t;
  };
  std::string vystup = radek(hlavicka);
  for (const auto& r : radky) vystup += "\n" + radek(r);
  b.Data = std::move(vystup);
  return {};
}

TVysledekPrikazu Souhrny(TBehPrikazu& b, const TVolbySouhrnu& v) {
  forestunit::TLesniCelek& celek = b.Celek;
  const std::string z = Absolutni(v.Z);
  const bool sestavy = v.Sestavy.has_value();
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
  } slozkaSablon(v.Sestavy.value_or(""));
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
  // The store's data and its code lists stay those the tables are computed from until the tables are in
  // vypocty (another program's commit into the store, or its rewrite of the code lists, waits for the end
  // of the command), and no other summary run of the store works meanwhile.
  const reports::TDrzeniVypoctu drzeni{fs::path(z)};
  celek.ZapniVypocty(reports::SadyTabulek(druh));
  if (sestavy) celek.ZapniVypocty(reports::SadySestavZUR());
  celek.ProvedVypocty();
  if (ui::StopRequested()) return TVysledekPrikazu::Selhal("Výpočet byl zastaven.");
  // With the reports, the tables go into vypocty only with every workbook.
  const reports::TVypoctySeSestavami ulozeno =
      sestavy ? reports::UlozVypoctySeSestavamiZUR(celek) : reports::TVypoctySeSestavami{reports::UlozVypocty(celek), {}};
  const std::vector<fs::path>& soubory = ulozeno.Tabulky;
  const reports::TVysledekSestavy& r = ulozeno.Sestavy;
  const std::string vypocty = (fs::path(celek.GetZdrojNazev()) / "vypocty").string();
  if (sestavy && !r.Hotovo) {
    std::string proc = r.Zastaveno ? "Sestavy byly zastaveny."
                       : r.Chyba.empty() ? "Některé sestavy nelze uložit (v záznamech)." : r.Chyba;
    if (proc.back() != '.') proc += '.';
    return TVysledekPrikazu::Selhal(proc + " Tabulky ani sestavy nebyly uloženy.");
  }
  const auto tabulek = std::count_if(soubory.begin(), soubory.end(),
                                     [](const fs::path& p) { return sys::Upper(p.extension().string()) == ".DB"; });
  std::string text = "Souhrnné tabulky uloženy do složky \"" + vypocty + "\": " + std::to_string(tabulek) + ".";
  if (sestavy) text += " Sestavy DUZ: " + std::to_string(r.Soubory.size()) + ".";
  TVysledekPrikazu hotovo;
  hotovo.KoncovyText = text;
  return hotovo;
}

// --- the table of commands

constexpr const char* kSpolecneVolby =
    "Společné volby:\n"
    "  --nastaveni SLOZKA  složka nastavení programu (jinak DOZIZI_HOME, nebo složka programu)\n"
    "  --tise              nevypisovat záznamy ani průběh, jen chyby\n"
    "  --prubeh            vypisovat průběh po řádcích i mimo terminál\n"
    "  --help              tato nápověda\n"
    "  --                  konec voleb: další argumenty jsou složky nebo soubory, i když začínají \"-\"\n";

constexpr const char* kKonce =
    "Konec: 0 provedeno, 1 neproběhlo do konce (nebo se během příkazu ohlásila chyba), 2 chybná příkazová\n"
    "řádka, 3 provedeno, ale některé řádky zdroje nešlo přečíst a byly vynechány, 4 nic neprovedeno:\n"
    "cíl už obsahuje data a žádná volba je nedovolí nahradit ani doplnit, 130 zastaveno (Ctrl+C,\n"
    "SIGTERM, SIGHUP).\n";

// One row of the table: the command, its options, and the routines that type its options and run it.
struct TPrikaz {
  const char* Jmeno;
  const char* Popis;      // one line for the list of commands
  const char* Pouziti;    // the usage, without the common options
  std::vector<TVolbaPrikazu> Volby;
  int Pozicnich;          // arguments without an option
  TVolbyPrikazu (*Typuj)(const TVolby&);
  TVysledekPrikazu (*Proved)(TBehPrikazu&, const TVolbyPrikazu&);
};

// The handler of a row: the routine of its command on the options typed for it.
template <class TTyp, TVysledekPrikazu (*Obsluha)(TBehPrikazu&, const TTyp&)>
TVysledekPrikazu Proved(TBehPrikazu& b, const TVolbyPrikazu& v) {
  return Obsluha(b, std::get<TTyp>(v));
}

// A folder or file option: the parser has made sure it is not empty.
TVolbyPrikazu TypujImport(const TVolby& v) { return TVolbyImportu{v.Jedna("--z"), v.Jedna("--do"), DataCile(v)}; }

TVolbyPrikazu TypujExport(const TVolby& v) {
  TVolbyExportu o{v.Jedna("--z"), v.Jedna("--do"), 2000};
  if (v.Ma("--vydani")) {
    const std::string vydani = v.Jedna("--vydani");
    if (vydani != "1998" && vydani != "2000")
      throw TChybaPrikazu{"vydání standardu je 1998 nebo 2000, ne \"" + vydani + "\"."};
    o.Vydani = vydani == "1998" ? 1998 : 2000;
  }
  return o;
}

TVolbyPrikazu TypujLHP160(const TVolby& v) {
  return TVolbyLHP160{v.Vsechny("--z"), v.Vsechny("--tlh"), v.Jedna("--do"), DataCile(v)};
}

TVolbyPrikazu TypujVuz97(const TVolby& v) {
  TVolbyVuz97 o{v.Jedna("--z"), v.Jedna("--do"), DataCile(v), std::nullopt};
  if (v.Ma("--odkorneno")) {
    const std::string odkorneno = sys::Upper(v.Jedna("--odkorneno"));
    if (odkorneno != "ANO" && odkorneno != "NE")
      throw TChybaPrikazu{"--odkorneno je ANO nebo NE, ne \"" + v.Jedna("--odkorneno") + "\"."};
    o.Odkorneno = odkorneno == "ANO";
  }
  return o;
}

TVolbyPrikazu TypujIDC(const TVolby& v) {
  return TVolbyIDC{v.Jedna("--z"), v.Jedna("--do"), v.Ma("--duz"), DataCile(v)};
}

TVolbyPrikazu TypujZIDC(const TVolby& v) {
  TVolbyZIDC o;
  o.Z = v.Jedna("--z");
  o.Do = v.Jedna("--do");
  o.Duz = v.Ma("--duz");
  o.Data = DataCile(v);
  // KOD or KOD/ID, each a whole number.
  const std::string lhc = v.Jedna("--lhc");
  const std::size_t lomitko = lhc.find('/');
  const std::string kod = common::Trimmed(lhc.substr(0, lomitko));
  const std::string id = lomitko == std::string::npos ? std::string() : common::Trimmed(lhc.substr(lomitko + 1));
  std::int64_t cislo = 0;
  if (!KodLHCzTextu(kod, o.Kod) || (lomitko != std::string::npos && !KodLHCzTextu(id, cislo)))
    throw TChybaPrikazu{"--lhc je KOD nebo KOD/ID (celá čísla), ne \"" + lhc + "\"."};
  if (lomitko != std::string::npos) o.Id = cislo;
  if (o.Duz && !o.Id) throw TChybaPrikazu{"LHC v databázi DUZ se zadává s LHC_ID: --lhc " + kod + "/ID."};
  return o;
}

// Two folders that are one (the same path, or two names of one folder) are no pair to compare.
bool JednaSlozka(const std::string& a, const std::string& b) {
  const auto bezLomitka = [](const std::string& s) {
    fs::path p = Absolutni(s);
    return p.has_filename() ? p : p.parent_path();
  };
  if (bezLomitka(a) == bezLomitka(b)) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

TVolbyPrikazu TypujPorovnani(const TVolby& v) {
  TVolbyPorovnani o{v.Pozicni.at(0), v.Pozicni.at(1), std::nullopt};
  if (JednaSlozka(o.A, o.B))
    throw TChybaPrikazu{"porovnávají se dvě různé složky, \"" + o.A + "\" a \"" + o.B + "\" jsou jedna složka."};
  if (v.Ma("--csv")) o.Csv = v.Jedna("--csv");
  return o;
}

TVolbyPrikazu TypujSouhrny(const TVolby& v) {
  TVolbySouhrnu o{v.Jedna("--z"), std::nullopt};
  if (v.Ma("--sestavy")) o.Sestavy = v.Jedna("--sestavy");
  return o;
}

const std::vector<TPrikaz>& Prikazy() {
  static const std::vector<TPrikaz> prikazy = {
      {"import", "ze standardu IS HÚL (vydání 1998 nebo 2000) do taxu 98",
       "dozizi import --z SLOZKA_ISHUL --do SLOZKA_VUZ98 [--pripojit | --prepsat]\n"
       "  Vydání standardu se pozná podle složky (KATALOG.FST).\n"
       "  Cíl s daty: --pripojit oddělení přidá k uloženým, --prepsat cíl nejdřív vymaže.\n",
       {{"--z", true, false, true}, {"--do", true, false, true}, {"--pripojit", false, false, false},
        {"--prepsat", false, false, false}},
       0, &TypujImport, &Proved<TVolbyImportu, Import>},
      {"export", "z taxu 98 do standardu IS HÚL",
       "dozizi export --z SLOZKA_VUZ98 --do SLOZKA_ISHUL [--vydani 1998|2000]\n"
       "  Naplní složku vedle SLOZKA_ISHUL a vymění je najednou, jako tlačítko desky složku ISHUL u dat.\n"
       "  Bez --vydani se píše vydání 2000.\n",
       {{"--z", true, false, true}, {"--do", true, false, true}, {"--vydani", true, false, false}},
       0, &TypujExport, &Proved<TVolbyExportu, Export>},
      {"lhp160", "z vět LHP 160 do taxu 98",
       "dozizi lhp160 --z SOUBOR [--z SOUBOR …] [--tlh SOUBOR …] --do SLOZKA_VUZ98 [--pripojit | --prepsat]\n"
       "  Soubory vět se načtou v pořadí, v jakém jsou zadány; --tlh jsou soubory popisů porostů.\n",
       {{"--z", true, true, true}, {"--tlh", true, true, false}, {"--do", true, false, true},
        {"--pripojit", false, false, false}, {"--prepsat", false, false, false}},
       0, &TypujLHP160, &Proved<TVolbyLHP160, LHP160>},
      {"vuz97", "z taxu 97 do taxu 98",
       "dozizi vuz97 --z SLOZKA_VUZ97 --do SLOZKA_VUZ98 [--pripojit | --prepsat] [--odkorneno ANO|NE]\n"
       "  --odkorneno odpovídá na otázku \"Jsou data taxu97 odkorněná?\" (bez ní příkaz neproběhne).\n",
       {{"--z", true, false, true}, {"--do", true, false, true}, {"--pripojit", false, false, false},
        {"--prepsat", false, false, false}, {"--odkorneno", true, false, false}},
       0, &TypujVuz97, &Proved<TVolbyVuz97, Vuz97>},
      {"idc", "z taxu 98 do databáze IDC (s --duz do databáze DUZ)",
       "dozizi idc --z SLOZKA_VUZ98 --do DATABAZE [--duz] [--prepsat]\n"
       "  DATABAZE je alias ze souboru Databaze.ini nebo soubor databáze SQLite.\n"
       "  Obsahuje-li databáze už data LHC, --prepsat je nahradí (bez ní příkaz neproběhne).\n",
       {{"--z", true, false, true}, {"--do", true, false, true}, {"--duz", false, false, false},
        {"--prepsat", false, false, false}},
       0, &TypujIDC, &Proved<TVolbyIDC, DoIDC>},
      {"z-idc", "z databáze IDC (s --duz z databáze DUZ) do taxu 98",
       "dozizi z-idc --z DATABAZE --lhc KOD[/ID] --do SLOZKA_VUZ98 [--duz] [--pripojit | --prepsat]\n"
       "  DATABAZE je alias ze souboru Databaze.ini nebo soubor databáze SQLite.\n"
       "  KOD je LHC_KOD; ID (LHC_KOD_ID, v databázi DUZ LHC_ID) je třeba, má-li LHC víc záznamů\n"
       "  (v databázi DUZ vždy).\n",
       {{"--z", true, false, true}, {"--lhc", true, false, true}, {"--do", true, false, true},
        {"--duz", false, false, false}, {"--pripojit", false, false, false}, {"--prepsat", false, false, false}},
       0, &TypujZIDC, &Proved<TVolbyZIDC, ZIDC>},
      {"porovnej", "rozdíly dvou téměř stejných zdrojů taxu 98",
       "dozizi porovnej SLOZKA_VUZ98 SLOZKA_VUZ98 [--csv SOUBOR]\n"
       "  Rozdíly vypíše jako řádky oddělené tabulátorem (nebo \"Žádné rozdíly\"), s --csv je zapíše\n"
       "  i do souboru CSV. Porovnávané vlastnosti určuje Porovnavat.ini ve složce nastavení.\n",
       {{"--csv", true, false, false}},
       2, &TypujPorovnani, &Proved<TVolbyPorovnani, Porovnej>},
      {"souhrny", "souhrnné tabulky (a sestavy DUZ) do složky vypocty zdroje",
       "dozizi souhrny --z SLOZKA_VUZ98 [--sestavy [SLOZKA_SABLON]]\n"
       "  Spočte všechny souhrnné množiny a uloží jejich tabulky do složky vypocty zdroje;\n"
       "  s --sestavy i sešity sestav DUZ ze šablon (bez složky ze složky sablony nastavení).\n",
       {{"--z", true, false, true}, {"--sestavy", true, false, false}},
       0, &TypujSouhrny, &Proved<TVolbySouhrnu, Souhrny>},
  };
  return prikazy;
}

const TPrikaz* NajdiPrikaz(std::string_view jmeno) {
  for (const TPrikaz& p : Prikazy())
    if (jmeno == p.Jmeno) return &p;
  return nullptr;
}

// Checks the arguments after the command's name against its options. "--" ends the options; a value
// is the next argument (or follows "="), never empty.
TVolby Rozeber(const TPrikaz& p, const std::vector<std::string>& args) {
  std::vector<TVolbaPrikazu> volby = p.Volby;
  volby.push_back({"--nastaveni", true, false, false});
  volby.push_back({"--tise", false, false, false});
  volby.push_back({"--prubeh", false, false, false});
  volby.push_back({"--help", false, false, false});
  TVolby v;
  bool konecVoleb = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string jmeno = args[i];
    std::optional<std::string> hodnota;
    if (konecVoleb || jmeno == "-" || jmeno.empty() || jmeno.front() != '-') {
      v.Pozicni.push_back(jmeno);
      continue;
    }
    if (jmeno == "--") {
      konecVoleb = true;
      continue;
    }
    if (jmeno == "-h") {
      jmeno = "--help";
    } else if (jmeno.rfind("--", 0) == 0) {
      if (const std::size_t rovno = jmeno.find('='); rovno != std::string::npos) {
        hodnota = jmeno.substr(rovno + 1);
        jmeno.resize(rovno);
      }
    }
    const auto volba = std::find_if(volby.begin(), volby.end(), [&](const TVolbaPrikazu& o) { return jmeno == o.Jmeno; });
    if (volba == volby.end()) {
      std::string text = "neznámá volba \"" + jmeno + "\".";
      if (jmeno.rfind("--", 0) != 0) text += " Složku nebo soubor začínající \"-\" zadejte za \"--\".";
      throw TChybaPrikazu{text};
    }
    if (!volba->Opakovana && v.Ma(jmeno)) throw TChybaPrikazu{"volba " + jmeno + " je zadána víckrát."};
    if (volba->Hodnota && !hodnota) {
      const bool dalsi = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
      // --sestavy may go without its folder: the templates of the settings folder.
      if (jmeno == std::string("--sestavy") && !dalsi) {
        v.Hodnoty[jmeno].push_back("");
        continue;
      }
      if (!dalsi) throw TChybaPrikazu{"volba " + jmeno + " potřebuje hodnotu."};
      hodnota = args[++i];
    }
    if (!volba->Hodnota && hodnota) throw TChybaPrikazu{"volba " + jmeno + " nemá hodnotu."};
    if (volba->Hodnota && hodnota->empty()) throw TChybaPrikazu{"volba " + jmeno + " má prázdnou hodnotu."};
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
  for (const std::string& s : v.Pozicni)
    if (s.empty()) throw TChybaPrikazu{"složka je zadána prázdným textem."};
  if (v.Ma("--pripojit") && v.Ma("--prepsat")) throw TChybaPrikazu{"volby --pripojit a --prepsat se vylučují."};
  return v;
}

std::string Seznam() {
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
  t += std::string("\n") + kKonce;
  return t;
}

std::string Pouziti(const std::string& prikaz) {
  const TPrikaz* p = NajdiPrikaz(prikaz);
  if (p == nullptr) return {};
  return std::string("Použití: ") + p->Pouziti + "\n" + kSpolecneVolby + "\n" + kKonce;
}

TPrikazovaRadka RozeberRadku(const std::vector<std::string>& args) {
  TPrikazovaRadka r;
  if (args.empty()) {
    r.Chyba = "chybí příkaz.";
    return r;
  }
  const std::string& prvni = args.front();
  if (prvni == "--help" || prvni == "-h" || prvni == "prikazy" || prvni == "napoveda") {
    r.Druh = TPrikazovaRadka::TDruh::Napoveda;
    return r;
  }
  if (prvni == "--verze" || prvni == "--version") {
    r.Druh = TPrikazovaRadka::TDruh::Verze;
    return r;
  }
  const TPrikaz* prikaz = NajdiPrikaz(prvni);
  if (prikaz == nullptr) {
    r.Chyba = "neznámý příkaz \"" + prvni + "\".";
    return r;
  }
  r.Prikaz = prikaz->Jmeno;
  try {
    const TVolby v = Rozeber(*prikaz, std::vector<std::string>(args.begin() + 1, args.end()));
    if (v.Ma("--help")) {
      r.Druh = TPrikazovaRadka::TDruh::NapovedaPrikazu;
      return r;
    }
    r.Volby = prikaz->Typuj(v);
    r.Nastaveni = v.Jedna("--nastaveni");
    r.Tise = v.Ma("--tise");
    r.Prubeh = v.Ma("--prubeh");
    r.Druh = TPrikazovaRadka::TDruh::Prikaz;
  } catch (const TChybaPrikazu& e) {
    r.Chyba = e.Text;
  }
  return r;
}

// The VUZ 98 destination folder a command makes when it is not there ("" for the other commands). The
// comparison opens its second store as a destination is opened: a ZUD folder it makes beside it goes
// again when the comparison ends without its result.
std::string SlozkaCile98(const TVolbyPrikazu& v) {
  if (const auto* o = std::get_if<TVolbyPorovnani>(&v)) return o->B;
  if (const auto* o = std::get_if<TVolbyImportu>(&v)) return o->Do;
  if (const auto* o = std::get_if<TVolbyLHP160>(&v)) return o->Do;
  if (const auto* o = std::get_if<TVolbyVuz97>(&v)) return o->Do;
  if (const auto* o = std::get_if<TVolbyZIDC>(&v)) return o->Do;
  return {};
}

// The VUZ stores a command reads or writes, as given.
std::vector<std::string> ZdrojeVuz(const TVolbyPrikazu& v) {
  if (const auto* o = std::get_if<TVolbyPorovnani>(&v)) return {o->A, o->B};
  if (const auto* o = std::get_if<TVolbyImportu>(&v)) return {o->Do};
  if (const auto* o = std::get_if<TVolbyExportu>(&v)) return {o->Z};
  if (const auto* o = std::get_if<TVolbyLHP160>(&v)) return {o->Do};
  if (const auto* o = std::get_if<TVolbyVuz97>(&v)) return {o->Z, o->Do};
  if (const auto* o = std::get_if<TVolbyIDC>(&v)) return {o->Z};
  if (const auto* o = std::get_if<TVolbyZIDC>(&v)) return {o->Do};
  if (const auto* o = std::get_if<TVolbySouhrnu>(&v)) return {o->Z};
  return {};
}

// Runs the command on its typed options: answers the exit status.
int ProvedPrikaz(const TPrikaz& p, const TVolbyPrikazu& volby, TInterakcePrikazu& seam) {
  // Before anything else: a store a save killed on this computer left moved aside has its name again.
  for (const std::string& zdroj : ZdrojeVuz(volby)) stores::vuz::VratOdlozenyZdroj(Absolutni(zdroj));
  // The folders a VUZ 98 destination needs go again when the command ends without its result.
  std::optional<TNovaSlozkaCile> noveSlozky;
  if (const std::string cil = SlozkaCile98(volby); !cil.empty()) noveSlozky.emplace(Absolutni(cil));
  forestunit::TLesniCelek celek;
  TBehPrikazu beh{seam, celek, "", std::nullopt};
  const TVysledekPrikazu r = SpustObsluhu([&]() { return p.Proved(beh, volby); });
  if (!r.Uspech && noveSlozky) noveSlozky->OdstranNezapsane();
  if (r.Uspech && beh.Data) {
    TVysledekPrikazu s = r;
    s.KoncovyText = beh.Data;
    return Ukonci(seam, s, "", true);
  }
  return Ukonci(seam, r, KoncovyTextRadku(beh.Radek));
}

int VypisNapovedu(const std::string& text) {
  if (Vypis(text)) return kKonecHotovo;
  std::cerr << "dozizi: nápovědu nelze zapsat na standardní výstup.\n";
  return kKonecNeprobehl;
}

}  // namespace

int Spust(int argc, char** argv) {
  // First of all (main has done so already): a signal from now on stops the command, as the Stop
  // button does.
  NastavSignaly();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return kKonecSpatnyPrikaz;
  const TPrikazovaRadka radka = RozeberRadku(args);
  switch (radka.Druh) {
    case TPrikazovaRadka::TDruh::Napoveda:
      return VypisNapovedu(Seznam());
    case TPrikazovaRadka::TDruh::Verze:
      return VypisNapovedu("Dozizi " + sys::ProgramVersionText() + "\n");
    case TPrikazovaRadka::TDruh::NapovedaPrikazu:
      return VypisNapovedu(Pouziti(radka.Prikaz));
    case TPrikazovaRadka::TDruh::Chyba:
      if (radka.Prikaz.empty()) std::cerr << "dozizi: " << radka.Chyba << "\n\n" << Seznam();
      else std::cerr << "dozizi " << radka.Prikaz << ": " << radka.Chyba << "\n\n" << Pouziti(radka.Prikaz);
      return kKonecSpatnyPrikaz;
    case TPrikazovaRadka::TDruh::Prikaz:
      break;
  }
  if (!radka.Nastaveni.empty()) sys::SetProgramFolder(Absolutni(radka.Nastaveni));

  const TInterakcePrikazu::TPrubeh prubeh = radka.Prubeh ? TInterakcePrikazu::TPrubeh::Radky
                                            : ::isatty(STDERR_FILENO) ? TInterakcePrikazu::TPrubeh::NaMiste
                                                                      : TInterakcePrikazu::TPrubeh::Zadny;
  TInterakcePrikazu seam(std::cerr, prubeh, radka.Tise);
  // A wait for another program's lock past its limit ends the command with its reason.
  seam.OdpovezTlacitkem(db::kQuestionWaitOnLock, "Ukoncit");
  ui::Install(&seam);
  StartProgram();
  int rc = kKonecNeprobehl;
  try {
    rc = ProvedPrikaz(*NajdiPrikaz(radka.Prikaz), radka.Volby, seam);
  } catch (const std::exception& e) {
    seam.VypisChybu("Operace neproběhla do konce. " + common::TextChyby(e));
  } catch (const ui::EPrikazPrerusen& e) {
    seam.VypisChybu("Operace neproběhla do konce. " + common::OhlasChybu(e));
    if (gSignalPrikazu != 0) rc = kKonecZastaven;
  }
  EndProgram();
  ui::Install(nullptr);
  return rc;
}

}  // namespace prikazovyradek

TPrikazovaRadka RozeberPrikazovouRadku(const std::vector<std::string>& args) {
  return prikazovyradek::RozeberRadku(args);
}
std::string PouzitiPrikazu(const std::string& prikaz) { return prikazovyradek::Pouziti(prikaz); }
std::string SeznamPrikazu() { return prikazovyradek::Seznam(); }

void PrevezmiSignaly(bool prikaz) {
  if (prikaz) prikazovyradek::NastavSignaly();
  const char* blokovane = std::getenv(kPromennaBlokovanychSignalu);
  if (blokovane == nullptr) return;   // not started by the launcher: the signals are as the caller left them
  std::set<int> drive;
  std::istringstream cisla(blokovane);
  for (int s = 0; cisla >> s;) drive.insert(s);
  ::unsetenv(kPromennaBlokovanychSignalu);   // the programs this one starts inherit no such word
  sigset_t uvolnit;
  sigemptyset(&uvolnit);
  for (const int s : {SIGINT, SIGTERM, SIGHUP})
    if (drive.count(s) == 0) sigaddset(&uvolnit, s);
  sigprocmask(SIG_UNBLOCK, &uvolnit, nullptr);
}

int SpustPrikazovyRadek(int argc, char** argv) { return prikazovyradek::Spust(argc, argv); }

}  // namespace dozizi::app
