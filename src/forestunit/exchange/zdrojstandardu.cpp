// zdrojstandardu.cpp — an exchange-standard folder as a read-only store (zdrojstandardu.h).
#include "forestunit/exchange/zdrojstandardu.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "common/species.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/importstandard.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/standardformat.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne.h"
#include "platform/db/fileswap.h"
#include "platform/db/tablelock.h"
#include "platform/sys/paths.h"
#include "platform/sys/reads.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::exchange {

namespace fs = std::filesystem;
using Data = TPrenasecZeStandarduData;

namespace {

// The number past the last row of a reader, as the merge counts it.
constexpr std::int32_t kZaKoncem = 32000;

// The file of the folder, found as SouborSlozkyStandardu finds it, or the name in the folder when it
// is not there.
fs::path SouborVeSlozce(const std::string& adresar, const char* jmeno) {
  const fs::path slozka = sys::NativePath(adresar);
  const fs::path soubor = SouborSlozkyStandardu(slozka, jmeno);
  return soubor.empty() ? slozka / jmeno : soubor;
}

// The data files whose rows carry a compartment, in the order of the index (PP, BZL, JP).
constexpr const char* kSouboryOddeleni[3] = {"PP.FST", "BZL.FST", "JP.FST"};

// A reader of a data file of the folder as the compartment index reads it: the end by the row count
// alone, a row read only up to its ODD.
std::unique_ptr<Data> CtenarOddeleni(const std::string& adresar, const char* jmeno) {
  auto c = std::make_unique<Data>(SouborVeSlozce(adresar, jmeno));
  c->SetkonecJenDleRadku(true);
  c->SetcistJenPoODD(true);
  return c;
}

[[noreturn]] void Necitelny(const fs::path& cesta, const std::error_code& ec) {
  throw ESouborStandarduPoskozen(TextNecitelnehoSouboru(cesta, ec));
}

// A reader that was to open a file of the folder, or has read on: a file that is there but cannot be
// opened or read is refused; one that is not there reads as empty.
void OverOtevreni(const Data& c, const fs::path& cesta) {
  if (c.Chyba() && c.Chyba() != std::errc::no_such_file_or_directory) Necitelny(cesta, c.Chyba());
  if (!c.VadaTextu().empty()) OdmitniText(cesta, c.VadaTextu());
}

// The header of a reader just opened, and the row it read last: a header or row cut by the end of the
// file, or the end of the file before the rows its header gives, makes the file damaged, as a read that
// failed makes it unreadable.
void OverHlavicku(const Data& c, const fs::path& cesta) {
  OverOtevreni(c, cesta);
  if (c.HlavickaUtnuta()) OdmitniUtnuty(cesta, 0);
}
void OverRadek(const Data& c, const fs::path& cesta) {
  const std::int32_t radek = c.GetCisloNactenehoRadku();
  const std::int32_t radku = c.GetPocetDatovychRadku();
  OverOtevreni(c, cesta);
  if (c.RadekUtnut()) OdmitniUtnuty(cesta, radek, radku);
  if (c.Otevren() && c.Konec() && radek <= radku) OdmitniKratky(cesta, radek - 1, radku);
}

}  // namespace

// One data file of the folder: its reader, its importer, and the last compartment number met. What the
// file lacks or breaks off goes to the log window; the rows lost are counted.
struct TZdrojStandardu::TProud {
  std::unique_ptr<Data> Ctenar;
  TImportStandardPP_FST Imp;
  std::string Jmeno;
  std::int32_t Posledni = 0;

  TProud(const std::string& adresar, const char* jmeno, const std::string& puvod)
      : TProud(adresar, SouborVeSlozce(adresar, jmeno), jmeno, puvod) {}
  TProud(const std::string& adresar, const fs::path& cesta, const char* jmeno, const std::string& puvod)
      : Ctenar(std::make_unique<Data>(cesta)), Jmeno(jmeno), Cesta(cesta) {
    Imp.SetOddelovac(Ctenar->GetOddelovacMeziNasobnymiHodnotami());
    Imp.SetJmenoTextFile(jmeno);
    Imp.SetPUVOD_DAT_PP(puvod);
    // The reader is this file's alone: nothing outside the store reaches it.
    Imp.SetCtenariVlastni(true);
    OverOtevreni(*Ctenar, Cesta);
    if (!Ctenar->Otevren())
      ui::Ui().Log("Soubor \"" + Jmeno + "\" ve složce \"" + adresar + "\" není: nenačte se z něj nic.");
    else if (Ctenar->VelikostSouboru() == 0)
      ui::Ui().Log("Soubor \"" + Jmeno + "\" je prázdný (0 bajtů): nenačte se z něj nic.");
    else
      OverHlavicku(*Ctenar, Cesta);
  }

  bool Ma() const { return !Ctenar->Konec(); }
  // The compartment number of the current row (32000 past the last row).
  std::int32_t Odd() const { return FOdd; }

  // The compartment number of the current row, converted as the importer's key pass converts ODD, so
  // that the merge and the compartment the row goes into never disagree.
  std::int32_t CisloRadku() const {
    const TMistoHodnoty misto{Jmeno, Ctenar->GetCisloNactenehoRadku(), "ODD"};
    return PrevodInt(Ctenar->GetStringPodleHodnotyVListu(Data::kSlotODD), misto);
  }

  // Reads the next row. A compartment number lower than the one before stops the read: the files are
  // written in ascending order, and a row out of it would build a compartment a second time.
  void Dalsi() {
    Ctenar->NactiRadek();
    FOdd = kZaKoncem;
    OverRadek(*Ctenar, Cesta);
    if (Ctenar->Konec()) return;
    HlasNezname();
    FOdd = CisloRadku();
    if (FOdd < Posledni)
      throw EPoradiStandardu("Soubor \"" + Jmeno + "\" není seřazen podle oddělení: řádek " +
                             std::to_string(Ctenar->GetCisloNactenehoRadku()) + " má oddělení " +
                             std::to_string(FOdd) + " po oddělení " + std::to_string(Posledni) + ".");
    Posledni = FOdd;
  }

  // Puts the reader on the row that begins at `misto` and reads it.
  void Na(const TZacatekOddeleni& misto) {
    Ctenar->NastavPozici(misto.Seek);
    Ctenar->SetCisloNactenehoRadku(misto.Radek > 0 ? misto.Radek - 1 : 0);
    Posledni = 0;
    Dalsi();
  }
  // Puts the reader past its last row.
  void NaKonec() {
    Ctenar->NastavPozici(Ctenar->VelikostSouboru());
    Ctenar->SetCisloNactenehoRadku(std::max<std::int32_t>(Ctenar->GetPocetDatovychRadku(), 0));
    Posledni = 0;
    Dalsi();
  }

  std::string Hodnota(int slot) const { return Ctenar->GetStringPodleHodnotyVListu(slot); }

  std::filesystem::path Cesta;

 private:
  // A species code that the species list does not know is imported as it is; the user is told at its
  // first row.
  void HlasNezname() {
    const std::string dr = common::Trimmed(Hodnota(Data::kSlotDR_ZKR));
    if (dr.empty() || !common::NormalizujZkratkuDreviny(dr).empty() || !FNezname.insert(dr).second) return;
    ui::Ui().Log("Soubor \"" + Jmeno + "\", řádek " + std::to_string(Ctenar->GetCisloNactenehoRadku()) +
                 ": dřevina \"" + dr + "\" není v číselníku dřevin, načte se, jak je zapsána.");
  }

  std::int32_t FOdd = kZaKoncem;
  std::set<std::string> FNezname;   // unknown species codes told already
};

namespace {

// The key columns of a row, separated by commas (none before the first value that is not empty),
// appended to `s`.
void PridejHodnoty(std::string& s, const Data& c, std::initializer_list<int> sloty) {
  const std::size_t zacatek = s.size();
  for (int slot : sloty) {
    if (s.size() != zacatek) s += ",";
    c.PridejHodnotuVListu(s, slot);
  }
}

// The row texts of the progress: the key columns of the row being imported, appended to `s`.
void RadekPP(const Data& c, std::string& s) {
  s += "\"";
  PridejHodnoty(s, c, {Data::kSlotODD, Data::kSlotDIL, Data::kSlotPOR, Data::kSlotPSK, Data::kSlotETAZ,
                       Data::kSlotDR_ZKR});
  s += "\"";
}
// A row of a stand's area: the stand's keys, the kind of area and its code.
void RadekPlochy(const Data& c, std::string& s, const char* druh, int slot) {
  s += "\"";
  PridejHodnoty(s, c, {Data::kSlotODD, Data::kSlotDIL, Data::kSlotPOR});
  s += druh;
  c.PridejHodnotuVListu(s, slot);
  s += "\"";
}
void RadekBZL(const Data& c, std::string& s) { RadekPlochy(c, s, ",Bezlesi \"", Data::kSlotBZL); }
void RadekJP(const Data& c, std::string& s) { RadekPlochy(c, s, ",JINY \"", Data::kSlotJP); }

[[noreturn]] void JenCteni(const std::string& adresar) {
  throw stores::EChybaZdroje("Složka standardu \"" + adresar + "\" se jen čte: nic se do ní nezapisuje.");
}

}  // namespace

std::string TextPoskozenehoSouboru(const fs::path& soubor, const std::string& co) {
  return "Soubor \"" + soubor.string() + "\" je poškozený: " + co + ". Import ho nepřevezme, nic se nezapíše.";
}

void OdmitniUtnuty(const fs::path& soubor, std::int32_t radek, std::int32_t radku) {
  throw ESouborStandarduPoskozen(TextPoskozenehoSouboru(
      soubor, radek == 0 ? std::string("končí uprostřed hlavičky")
                         : "končí uprostřed řádku " + std::to_string(radek) +
                               (radku > 0 ? " (jeho hlavička ohlašuje řádků: " + std::to_string(radku) + ")" : "")));
}

void OdmitniKratky(const fs::path& soubor, std::int32_t radku, std::int32_t podleHlavicky) {
  throw ESouborStandarduPoskozen(TextPoskozenehoSouboru(
      soubor, "má jen " + std::to_string(radku) + " řádků z " + std::to_string(podleHlavicky) +
                  ", které ohlašuje jeho hlavička"));
}

void OdmitniText(const fs::path& soubor, const std::string& vada) {
  throw ESouborStandarduPoskozen("Soubor \"" + soubor.string() + "\" nelze číst jako text standardu: " + vada +
                                 ". Import ho nepřevezme, nic se nezapíše.");
}

std::string TextJinehoSouboru(const fs::path& soubor, const std::string& co) {
  return "Soubor \"" + soubor.string() + "\" není " + co + ". Import ho nepřevezme, nic se nezapíše.";
}

std::string TextNecitelnehoSouboru(const fs::path& soubor, const std::error_code& ec) {
  std::error_code slozka;
  return sys::TextOfReadFailure(fs::is_directory(soubor, slozka) ? "Složku" : "Soubor", soubor, ec) +
         " Import ho nepřevezme, nic se nezapíše.";
}

fs::path SouborSlozkyStandardu(const fs::path& slozka, std::string_view jmeno) {
  std::error_code ec;
  const fs::path soubor = sys::FindNoCase(slozka / jmeno, ec);
  if (ec) Necitelny(slozka, ec);
  const fs::file_status stav = fs::status(soubor, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) Necitelny(soubor, ec);
  // Only a name that is not there is a file the folder lacks: a folder (or anything else that is no
  // plain file) in its place is no file of the standard, never taken for one that is missing.
  if (fs::exists(stav) && !fs::is_regular_file(stav))
    throw ESouborStandarduPoskozen(TextJinehoSouboru(
        soubor, std::string("soubor standardu: ") + (fs::is_directory(stav) ? "je to složka" : "je to zvláštní soubor")));
  return fs::exists(stav) ? soubor : fs::path();
}

namespace {

// The lines of a text file as the catalogue is read: a line ends at LF, a CR before it dropped; the
// last line may lack its line end (`posledniUkoncen` tells).
std::vector<std::string> RadkyTextu(const std::string& bajty, bool& posledniUkoncen) {
  std::vector<std::string> radky;
  posledniUkoncen = true;
  for (std::size_t od = 0; od < bajty.size();) {
    const std::size_t lf = bajty.find('\n', od);
    std::string radek = bajty.substr(od, lf == std::string::npos ? std::string::npos : lf - od);
    if (!radek.empty() && radek.back() == '\r') radek.pop_back();
    radky.push_back(std::move(radek));
    posledniUkoncen = lf != std::string::npos;
    od = lf == std::string::npos ? bajty.size() : lf + 1;
  }
  return radky;
}

// The catalogue's bytes: false when the folder has none; a catalogue that is there but cannot be read
// is refused.
bool CtiKatalog(const fs::path& slozka, fs::path& katalog, std::string& bajty) {
  katalog = SouborSlozkyStandardu(slozka, "KATALOG.FST");
  if (katalog.empty()) return false;
  if (const std::error_code ec = sys::ReadFileWhole(katalog, bajty)) Necitelny(katalog, ec);
  // Read in the one form of the standard's text, whatever encoding and line ends an editor gave it.
  sys::TRozpoznanyText text = TextSouboruStandardu(std::move(bajty));
  if (!text.Vada.empty()) OdmitniText(katalog, text.Vada);
  bajty = std::move(text.Bajty);
  return true;
}

// The catalogue's year line: its first line that holds more than blanks (an empty line an editor put
// before it tells nothing), trimmed.
std::string RokZRadku(const std::vector<std::string>& radky) {
  for (const std::string& radek : radky)
    if (const std::string rok = common::Trimmed(radek); !rok.empty()) return rok;
  return {};
}

void OverKatalog(const fs::path& slozka) {
  fs::path katalog;
  std::string bajty;
  if (!CtiKatalog(slozka, katalog, bajty)) return;
  bool ukoncen = true;
  // An entry is a line "name,size,date": every line of that form counts, whatever the lines before it.
  for (const std::string& radek : RadkyTextu(bajty, ukoncen)) {
    const std::size_t c1 = radek.find(',');
    if (c1 == 0 || c1 == std::string::npos) continue;
    const std::size_t c2 = radek.find(',', c1 + 1);
    const std::string jmeno = common::Trimmed(radek.substr(0, c1));
    const std::string velikost =
        common::Trimmed(radek.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
    const bool obsah = !velikost.empty() && velikost.find_first_not_of('0') != std::string::npos &&
                       velikost.find_first_not_of("0123456789") == std::string::npos;
    // Every file the catalogue lists with contents is in the folder with contents, whatever its kind:
    // a file taken for one without rows would leave out what the folder gives.
    if (!obsah || jmeno.find_first_of("/\\") != std::string::npos) continue;
    const fs::path soubor = SouborSlozkyStandardu(slozka, jmeno);
    const std::string podleKatalogu = ", katalog \"" + katalog.filename().string() + "\" mu dává " + velikost + " bajtů";
    std::error_code ec;
    if (soubor.empty())
      throw ESouborStandarduPoskozen(TextPoskozenehoSouboru(slozka / jmeno, "ve složce není" + podleKatalogu));
    if (fs::file_size(soubor, ec) == 0 && !ec)
      throw ESouborStandarduPoskozen(TextPoskozenehoSouboru(soubor, "je prázdný" + podleKatalogu));
  }
}

// Names each row the row count of a file's header leaves out, in the log window with the file and the
// row; answers how many.
int OhlasRadkyZaPoctem(const fs::path& cesta, const std::vector<std::int32_t>& radky, std::int32_t pocet) {
  for (const std::int32_t radek : radky) {
    const ui::TRowPlace misto(cesta.string(), radek);
    ui::ReportRowMessage("radky-za-poctem",
                         "Řádek je za posledním řádkem, který ohlašuje hlavička souboru (řádků: " +
                             std::to_string(pocet) + "); import ho nepřevezme.",
                         ui::TMessageKind::Error);
  }
  return static_cast<int>(radky.size());
}

// What makes a data file of the folder the file it is named: the columns of its header without which
// its rows are no rows of it (the key of their element), and the key columns of the other kinds, which
// its header never holds. A file of one kind given under the name of another (MAJ.FST, which also has
// LHC_KOD, as LHC.FST; CPP.FST, which also has ODD and PSK, as PP.FST) is told apart so.
struct TDruhDatovehoSouboru {
  const char* Jmeno;
  std::vector<const char*> Ma;     // columns it has
  std::vector<const char*> Nema;   // columns of other kinds it never has
  bool Import;                     // the import reads it (the rest are checked whole and left)
};
const TDruhDatovehoSouboru kDatoveSoubory[] = {
    // the unit: one row of the unit's columns
    {"LHC.FST", {"LHC_KOD"}, {"ODD", "MAJ_KOD", "KU_KOD", "PSK", "BZL", "JP", "OST", "CP_CAST"}, true},
    // stand groups, their storeys and species rows
    {"PP.FST", {"ODD", "PSK"}, {"BZL", "JP", "OST", "CP_CAST"}, true},
    // non-forest land
    {"BZL.FST", {"ODD", "BZL"}, {"PSK", "JP", "OST", "CP_CAST"}, true},
    // other-use land
    {"JP.FST", {"ODD", "JP"}, {"PSK", "BZL", "OST", "CP_CAST"}, true},
    // the owners by cadastral area (fixed columns)
    {"Maj.FST", {"MAJ_KOD", "KU_KOD", "MAJ_NAZ", "MAJ_DRUH"}, {"ODD", "PSK", "BZL", "JP", "OST", "CP_CAST"}, true},
    // "other" land and the parcel parts, which the import does not take
    {"OST.FST", {"ODD", "OST"}, {"PSK", "BZL", "JP", "CP_CAST"}, false},
    {"CPP.FST", {"ODD", "PSK", "CP_CAST"}, {"BZL", "JP", "OST"}, false},
    {"CPB.FST", {"ODD", "BZL", "CP_CAST"}, {"PSK", "JP", "OST"}, false},
    {"CPJ.FST", {"ODD", "JP", "CP_CAST"}, {"PSK", "BZL", "OST"}, false},
};

// Reads a data file of the folder through as the import reads it and refuses it when it cannot be read,
// is not the data file it is named (a header not of the standard's form, without a column of its kind
// or with a key column of another kind) or is damaged; a file that is not there, or is empty, is left
// to the import (the catalogue tells one that is to hold rows). Answers the rows after those of the
// header's count, each named when `ohlasit`.
int OverDatovySoubor(const fs::path& slozka, const TDruhDatovehoSouboru& druh, bool ohlasit) {
  const fs::path nalezeny = SouborSlozkyStandardu(slozka, druh.Jmeno);
  if (nalezeny.empty()) return 0;
  Data c(nalezeny);
  c.SetTicho(true);
  OverOtevreni(c, nalezeny);
  if (!c.Otevren() || c.VelikostSouboru() == 0) return 0;
  if (!c.HlavickaVeTvaru())
    throw ESouborStandarduPoskozen(TextJinehoSouboru(
        nalezeny, "datový soubor standardu (jeho hlavička nemá tvar standardu: řádek oddělovače, počet sloupců, "
                  "jejich jména a počet řádků)"));
  OverHlavicku(c, nalezeny);
  // A file without rows takes nothing, whatever its columns; one with rows is known by its kind's.
  if (c.GetPocetDatovychRadku() > 0) {
    const std::string kdo = std::string("soubor ") + sys::UpperAscii(druh.Jmeno);
    for (const char* sloupec : druh.Ma)
      if (!c.MaSloupec(sloupec))
        throw ESouborStandarduPoskozen(TextJinehoSouboru(nalezeny, kdo + ": nemá sloupec " + sloupec));
    for (const char* sloupec : druh.Nema)
      if (c.MaSloupec(sloupec))
        throw ESouborStandarduPoskozen(TextJinehoSouboru(
            nalezeny, kdo + ": má sloupec " + sloupec + ", který patří souboru jiného druhu"));
  }
  do {
    if (ui::StopRequested()) throw EZastavenoStandardu("Čtení složky \"" + slozka.string() + "\" bylo zastaveno.");
    c.NactiRadek();
    OverRadek(c, nalezeny);
  } while (!c.Konec());
  const std::vector<std::int32_t> zaPoctem = c.RadkyZaPoctem();
  OverOtevreni(c, nalezeny);
  return ohlasit ? OhlasRadkyZaPoctem(nalezeny, zaPoctem, c.GetPocetDatovychRadku()) : 0;
}

// The same for a code-list file the import reads; an empty one holds not even its header, and one
// whose name line names another list than `jmeno` is that other list (an empty name line, as edition
// 1997 writes it, names none).
int OverCiselnik(const fs::path& cesta, const std::string& jmeno = {}) {
  TPrenasecZeStandarduCiselnik c(cesta, true);
  if (c.Chyba()) Necitelny(cesta, c.Chyba());
  if (!c.VadaTextu().empty()) OdmitniText(cesta, c.VadaTextu());
  if (c.HlavickaUtnuta()) OdmitniUtnuty(cesta, 0);
  if (c.GetPocetDatovychRadku() < 0) {
    throw ESouborStandarduPoskozen(
        c.Platny() ? TextPoskozenehoSouboru(cesta, "je prázdný, nemá ani hlavičku číselníku")
                   : TextJinehoSouboru(cesta, "číselník standardu (počet sloupců nebo řádků v hlavičce není číslo)"));
  }
  const std::string nazev = common::Trimmed(c.GetJmenoCiselniku());
  if (!jmeno.empty() && !nazev.empty() && nazev != jmeno)
    throw ESouborStandarduPoskozen(
        TextJinehoSouboru(cesta, "číselník \"" + jmeno + "\": je to číselník \"" + nazev + "\""));
  std::int32_t precteno = 0;
  for (c.NactiRadek(); !c.Konec(); c.NactiRadek()) {
    ++precteno;
    if (c.RadekUtnut()) OdmitniUtnuty(cesta, precteno, c.GetPocetDatovychRadku());
  }
  if (precteno < c.GetPocetDatovychRadku()) OdmitniKratky(cesta, precteno, c.GetPocetDatovychRadku());
  return OhlasRadkyZaPoctem(cesta, c.RadkyZaPoctem(), c.GetPocetDatovychRadku());
}

bool JeSouborCiselniku(const fs::path& p) {
  const std::string n = p.filename().string();
  return n.size() == 11 && sys::SameTextAscii(n.substr(0, 4), "cis_") && sys::SameTextAscii(n.substr(7), ".fst");
}

// The folder's code-list files, in name order.
std::vector<fs::path> SouboryCiselniku(const fs::path& slozka) {
  std::error_code ec;
  std::vector<fs::path> kandidati;
  for (const fs::path& p : sys::ListFolder(slozka, ec))
    if (JeSouborCiselniku(p)) kandidati.push_back(p);
  if (ec) Necitelny(slozka, ec);
  std::sort(kandidati.begin(), kandidati.end());
  return kandidati;
}

}  // namespace

std::vector<TNectenySoubor> OhlasNecteneSoubory(const fs::path& slozka) {
  struct TDruh {
    const char* Jmeno;
    const char* Co;
  };
  static constexpr TDruh kNectene[] = {
      {"OST.FST", "ostatní plochy porostů z něj nebudou převzaty"},
      {"CPP.FST", "části parcel porostních skupin z něj nebudou převzaty, data taxu 98 pro ně nemají místo"},
      {"CPB.FST", "části parcel bezlesí z něj nebudou převzaty, data taxu 98 pro ně nemají místo"},
      {"CPJ.FST", "části parcel jiných pozemků z něj nebudou převzaty, data taxu 98 pro ně nemají místo"},
  };
  std::vector<TNectenySoubor> nectene;
  for (const TDruh& d : kNectene) {
    const fs::path soubor = SouborSlozkyStandardu(slozka, d.Jmeno);
    if (soubor.empty()) continue;
    const TPrenasecZeStandarduData ctenar(soubor);
    OverOtevreni(ctenar, soubor);
    const int radku = std::max(0, static_cast<int>(ctenar.GetPocetDatovychRadku()));
    ui::Ui().Log("Soubor \"" + soubor.string() + "\" (řádků: " + std::to_string(radku) + ") tento import nečte: " +
                 d.Co + ".");
    nectene.push_back({d.Jmeno, radku});
  }
  return nectene;
}

int OverSouboryStandardu(const fs::path& slozka, TRadaStandardu rada) {
  // The folder is listed whole before anything of it is taken: a listing that fails makes no file of
  // it missing.
  std::error_code ec;
  sys::ListFolder(slozka, ec);
  if (ec) Necitelny(slozka, ec);
  OverKatalog(slozka);
  int zaPoctem = 0;
  // Every data file of the folder is recognised whole, those the import leaves too (their rows past
  // the count are not counted: the import takes none of them).
  for (const TDruhDatovehoSouboru& druh : kDatoveSoubory) {
    if (rada == TRadaStandardu::Standard98 && std::string_view(druh.Jmeno) == "LHC.FST") continue;
    zaPoctem += OverDatovySoubor(slozka, druh, druh.Import);
  }
  // Every code list names itself in its first line, by which the import finds some of them: a first
  // line cut by the end of its file hides which list it is.
  for (const fs::path& p : SouboryCiselniku(slozka)) {
    std::string bajty;
    if (const std::error_code chyba = sys::ReadFileWhole(p, bajty)) Necitelny(p, chyba);
    if (!bajty.empty() && bajty.find_first_of("\r\n") == std::string::npos)
      throw ESouborStandarduPoskozen(TextPoskozenehoSouboru(
          p, "končí uprostřed prvního řádku, jména číselníku: nelze poznat, který číselník je"));
  }
  std::map<fs::path, std::string> ctene;   // the lists the import reads, with the names they must have
  std::vector<std::pair<const char*, const char*>> ciselniky = {
      {"Cis_051.FST", "HS"}, {"Cis_052.FST", "ORG_UR1"}, {"Cis_053.FST", "ORG_UR2"}, {"Cis_055.FST", "KATASTRY"}};
  // The lists the import finds by their name line are where the folder's edition writes them: a file
  // there that is no list of that name (another kind of file, another list) would leave the unit
  // without its forest managers or soil-improving species, not a word said.
  // (A list of edition 1997 names none: its name line is empty.)
  if (rada == TRadaStandardu::Standard99 && JeVydani2000(slozka)) {
    ciselniky.emplace_back("Cis_054.FST", "MZD");
    ciselniky.emplace_back("Cis_056.FST", "OLH");
  } else {
    ciselniky.emplace_back("Cis_054.FST", "OLH");
  }
  for (const auto& [soubor, jmeno] : ciselniky)
    if (const fs::path p = SouborSlozkyStandardu(slozka, soubor); !p.empty()) ctene.emplace(p, jmeno);
  for (const char* jmeno : {"OLH", "MZD"})
    if (const fs::path p = SouborCiselnikuDleJmena(slozka, jmeno); !p.empty()) ctene.emplace(p, std::string());
  for (const auto& [p, jmeno] : ctene) zaPoctem += OverCiselnik(p, jmeno);
  return zaPoctem;
}

bool JeVydani2000(const fs::path& slozka) {
  fs::path katalog;
  std::string bajty;
  std::string rok;
  if (CtiKatalog(slozka, katalog, bajty)) {
    bool ukoncen = true;
    const std::vector<std::string> radky = RadkyTextu(bajty, ukoncen);
    if (radky.empty())
      throw ESouborStandarduPoskozen(TextPoskozenehoSouboru(katalog, "je prázdný, vydání složky z něj nelze poznat"));
    if (radky.size() == 1 && !ukoncen)
      throw ESouborStandarduPoskozen(
          TextPoskozenehoSouboru(katalog, "končí uprostřed prvního řádku, vydání složky z něj nelze poznat"));
    rok = RokZRadku(radky);
  }
  if (rok == "2000") return true;
  if (rok == "1999") return false;
  // The catalogue names no edition (it is missing, or begins with its entries as in edition 1997): the
  // files of edition 2000 are not taken for those of another.
  std::string soubory2000;
  for (const char* jmeno : {"CPP.FST", "CPB.FST", "CPJ.FST"})
    if (!SouborSlozkyStandardu(slozka, jmeno).empty()) soubory2000 += (soubory2000.empty() ? "" : ", ") + std::string(jmeno);
  if (!soubory2000.empty())
    throw ESouborStandarduPoskozen(
        "Vydání standardu ve složce \"" + slozka.string() + "\" nelze poznat: " +
        (katalog.empty() ? std::string("chybí v ní katalog KATALOG.FST")
                         : "katalog \"" + katalog.string() + "\" neuvádí rok vydání") +
        ", ale složka má soubory vydání 2000 (" + soubory2000 +
        "). Import ji nepřevezme, nic se nezapíše: objemy vydání 2000 jsou bez kůry, vydání 1998 s kůrou.");
  return false;
}

TCteniSlozkyStandardu::TCteniSlozkyStandardu(const fs::path& slozka) {
  // The name the export swaps its files under: its catalogue's, as every export names it.
  const fs::path katalog = slozka / "KATALOG.FST";
  FZamek = std::make_unique<db::TTableLock>(katalog, db::TLockMode::Shared);
  std::error_code ec;
  const fs::path zaznam = db::CommitRecordOf(katalog);
  if (!fs::exists(fs::symlink_status(zaznam, ec))) return;
  FZamek.reset();
  throw ESouborStandarduPoskozen(
      "Složku \"" + slozka.string() + "\" nelze načíst: její poslední export byl přerušen uprostřed výměny souborů "
      "(zůstal záznam \"" + zaznam.filename().string() + "\") a tento program ho nemůže dokončit ani vrátit, takže "
      "soubory složky mohou pocházet ze dvou exportů. Nic se nezapsalo. Spusťte příkaz znovu jako uživatel, který do "
      "složky smí zapisovat, nebo do ní exportujte znovu.");
}

TCteniSlozkyStandardu::~TCteniSlozkyStandardu() = default;

std::string RokKatalogu(const fs::path& slozka) {
  fs::path katalog;
  std::string bajty;
  if (!CtiKatalog(slozka, katalog, bajty)) return {};
  bool ukoncen = true;
  return RokZRadku(RadkyTextu(bajty, ukoncen));
}

fs::path SouborCiselnikuDleJmena(const fs::path& adresar, const std::string& jmeno) {
  for (const fs::path& p : SouboryCiselniku(adresar)) {
    const TPrenasecZeStandarduCiselnik c(p, true);
    if (c.Chyba()) Necitelny(p, c.Chyba());
    if (!c.VadaTextu().empty()) OdmitniText(p, c.VadaTextu());
    if (c.Platny() && c.GetJmenoCiselniku() == jmeno) return p;
  }
  return {};
}

TZdrojStandardu::TZdrojStandardu(std::string adresar, TRadaStandardu rada, TStav stav)
    : FAdresar(std::move(adresar)), FRada(rada), FStav(std::move(stav)) {}

TZdrojStandardu::~TZdrojStandardu() = default;

void TZdrojStandardu::Stav(const std::string& text) const {
  if (FStav) FStav(text);
  else common::ZobrazStav(text, nullptr);
}

void TZdrojStandardu::OtevriProudy() {
  const bool rada98 = FRada == TRadaStandardu::Standard98;
  const std::string ostatni = rada98 ? "IS 97" : "IS 98";
  FProudy[PP] = std::make_unique<TProud>(FAdresar, "PP.FST", rada98 ? "IS 97" : "");
  FProudy[BZL] = std::make_unique<TProud>(FAdresar, "BZL.FST", ostatni);
  FProudy[JP] = std::make_unique<TProud>(FAdresar, "JP.FST", ostatni);
  FDaneSloupcePorostu = std::make_unique<TDaneSloupcePorostu>();
  for (auto& p : FProudy) {
    p->Imp.SetDaneSloupcePorostu(FDaneSloupcePorostu.get());
    p->Dalsi();
  }
}

void TZdrojStandardu::NactiHlavicku(model::TLHC& lhc) {
  if (FRada != TRadaStandardu::Standard99) return;
  TProud hlavicka(FAdresar, "LHC.FST", "IS 98");
  hlavicka.Imp.LesniCelek = &lhc;
  hlavicka.Ctenar->NactiRadek();
  OverRadek(*hlavicka.Ctenar, hlavicka.Cesta);
  if (hlavicka.Ma()) hlavicka.Imp.ImportujRadek(*hlavicka.Ctenar);
  hlavicka.Imp.OhlasVady();
}

void TZdrojStandardu::NactiCiselniky(model::TLHC& lhc) {
  auto* c = dynamic_cast<model::TCiselRovez*>(lhc.GetciselRovezOwnEnt());
  if (c == nullptr) throw stores::EChybaZdroje("Hlavička lesního celku nemá sady číselníků.");
  const fs::path slozka = sys::NativePath(FAdresar);
  auto vyplnPrazdnou = [&slozka](model::TLesniMnozina* sada, const char* soubor) {
    if (sada == nullptr || sada->GetCount() != 0) return;
    if (const fs::path cesta = SouborSlozkyStandardu(slozka, soubor); !cesta.empty())
      NactiMnozinuZCiselnikuStandardu(cesta, *sada);
  };
  vyplnPrazdnou(c->GetcisHsMN(), "Cis_051.FST");
  vyplnPrazdnou(c->GetOrgUr1MN(), "Cis_052.FST");
  vyplnPrazdnou(c->GetOrgUr2MN(), "Cis_053.FST");
  // The forest managers by the list's name line: Cis_054.FST is the MZD list in edition 2000.
  const fs::path olh = SouborCiselnikuDleJmena(slozka, "OLH");
  if (c->GetOLHMN() != nullptr && c->GetOLHMN()->GetCount() == 0 && !olh.empty())
    NactiMnozinuZCiselnikuStandardu(olh, *c->GetOLHMN());
  vyplnPrazdnou(c->GetKatastryMN(), "Cis_055.FST");
  const fs::path maj = SouborSlozkyStandardu(slozka, "Maj.FST");
  if (c->GetmajetkyMN() != nullptr && c->GetmajetkyMN()->GetCount() == 0 && !maj.empty())
    NactiMajetkyZeStandardu(maj, *c->GetmajetkyMN());
}

void TZdrojStandardu::NaZacatekOddeleni() { OtevriProudy(); }

bool TZdrojStandardu::Konec() {
  if (!FProudy[PP]) return false;
  return !Proud(PP).Ma() && !Proud(BZL).Ma() && !Proud(JP).Ma();
}

void TZdrojStandardu::NactiRadkyOddeleni(model::TLHC& lhc, TProud& p, std::int32_t odd, const char* nastavuju,
                                         const char* nacitam, void (*radek)(const TProud&, std::string&)) {
  p.Imp.LesniCelek = &lhc;
  while (p.Ma() && p.Odd() == odd) {
    // The user's Stop (clicked while a status text let the window's events run, or pressed in a row's
    // message box) ends the read before the next row.
    if (ui::StopRequested()) throw EZastavenoStandardu("Čtení složky \"" + FAdresar + "\" bylo zastaveno.");
    // What the row reports is logged with its file and row.
    const ui::TRowPlace misto(p.Jmeno, p.Ctenar->GetCisloNactenehoRadku());
    // The row's keys, named in both texts: the key pass changes the model, never the row read. The
    // texts are made in one buffer, row after row.
    FTextStavu.assign(nastavuju);
    const std::size_t klice = FTextStavu.size();
    radek(p, FTextStavu);
    Stav(FTextStavu);
    p.Imp.SetInput(p.Ctenar.get());
    p.Imp.PruchodKlicu();
    FTextStavu.replace(0, klice, nacitam);
    Stav(FTextStavu);
    p.Imp.PruchodHodnot();
    p.Dalsi();
  }
}

bool TZdrojStandardu::NactiDalsiOddeleni(model::TLHC& lhc) {
  if (!FProudy[PP]) OtevriProudy();
  std::int32_t odd = kZaKoncem;
  bool je = false;
  for (auto& p : FProudy)
    if (p->Ma()) {
      odd = je ? std::min(odd, p->Odd()) : p->Odd();
      je = true;
    }
  if (!je) return false;
  // The held compartment goes; the first row of this one makes it anew, so that rows of a compartment
  // read before never mix with these.
  lhc.GetOddeleniMN()->FreeAll();
  FDaneSloupcePorostu->Dane.clear();
  if (Proud(PP).Ma() && Proud(PP).Odd() == odd) {
    Stav("Z IS HÚL načítám oddělení " + std::to_string(odd));
    NactiRadkyOddeleni(lhc, Proud(PP), odd, "Z IS HÚL nastavuju PP ", "Z IS HÚL načítám PP ",
                       [](const TProud& p, std::string& s) { RadekPP(*p.Ctenar, s); });
  }
  NactiRadkyOddeleni(lhc, Proud(BZL), odd, "Z IS HÚL nastavuju BZL", "Z IS HÚL načítám BZL",
                     [](const TProud& p, std::string& s) { RadekBZL(*p.Ctenar, s); });
  NactiRadkyOddeleni(lhc, Proud(JP), odd, "Z IS HÚL nastavuju JINY POZ ", "Z IS HÚL načítám JINY POZ ",
                     [](const TProud& p, std::string& s) { RadekJP(*p.Ctenar, s); });
  return lhc.GetOddeleni() != nullptr;
}

void TZdrojStandardu::Indexuj() {
  if (FMaIndex) return;
  TIndexSouboru indexy[3];
  const char* const* jmena = kSouboryOddeleni;
  std::unique_ptr<Data> ctenari[3];
  for (int i = 0; i < 3; ++i) ctenari[i] = CtenarOddeleni(FAdresar, jmena[i]);
  Stav("Načítám seznam oddělení v ISHUL");
  for (int i = 0; i < 3; ++i) {
    Data& c = *ctenari[i];
    std::int32_t posledni = -1;
    for (c.NactiRadek(); !c.Konec(); c.NactiRadek()) {
      const TMistoHodnoty misto{jmena[i], c.GetCisloNactenehoRadku(), "ODD"};
      const std::int32_t odd = PrevodInt(c.GetStringPodleHodnotyVListu(Data::kSlotODD), misto);
      if (odd != posledni) indexy[i].emplace(odd, TZacatekOddeleni{c.GetSeekRadku(), c.GetCisloNactenehoRadku()});
      posledni = odd;
      if (i == PP && c.GetCisloNactenehoRadku() % 50 == 0)
        Stav("Načítám seznam oddělení v ISHUL " + std::to_string(c.GetCisloNactenehoRadku()) + "/" +
             std::to_string(c.GetPocetDatovychRadku()));
    }
  }
  NastavIndex(std::move(indexy[PP]), std::move(indexy[BZL]), std::move(indexy[JP]));
}

void TZdrojStandardu::NastavIndex(TIndexSouboru pp, TIndexSouboru bzl, TIndexSouboru jp) {
  FIndex[PP] = std::move(pp);
  FIndex[BZL] = std::move(bzl);
  FIndex[JP] = std::move(jp);
  FMaIndex = true;
}

bool TZdrojStandardu::NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) {
  const std::string text = common::BezMezer(cislo);
  if (!common::JeCislo(text)) {
    ui::Ui().ShowMessage("\"" + std::string(cislo) + "\" není číslo oddělení.");
    return false;
  }
  const std::int32_t odd = common::NaCeleCislo(text);
  Indexuj();
  if (!FProudy[PP]) OtevriProudy();
  // Each reader goes to its first row of the compartment or, where its file lacks it, to its first
  // compartment above the number, so that the walk goes on after the number with every file's rows.
  bool ma = false;
  for (int i = 0; i < 3; ++i) {
    const auto it = FIndex[i].lower_bound(odd);
    if (it == FIndex[i].end()) {
      FProudy[i]->NaKonec();
    } else {
      FProudy[i]->Na(it->second);
      ma = ma || (FProudy[i]->Ma() && FProudy[i]->Odd() == odd);
    }
  }
  if (!ma) return false;
  return NactiDalsiOddeleni(lhc);
}

namespace {

// Compartment numbers as the list of a store gives them, in ascending order.
std::vector<std::string> JakoTexty(const std::set<std::int32_t>& cisla) {
  std::vector<std::string> seznam;
  seznam.reserve(cisla.size());
  for (std::int32_t odd : cisla) seznam.push_back(std::to_string(odd));
  return seznam;
}

}  // namespace

std::vector<std::string> TZdrojStandardu::SeznamCiselOddeleni() {
  Indexuj();
  std::set<std::int32_t> cisla;
  for (const TIndexSouboru& index : FIndex)
    for (const auto& [odd, misto] : index) cisla.insert(odd);
  return JakoTexty(cisla);
}

std::vector<std::string> TZdrojStandardu::CislaCitelnychOddeleni() {
  if (FMaIndex) return SeznamCiselOddeleni();
  std::set<std::int32_t> cisla;
  for (const char* jmeno : kSouboryOddeleni) {
    const std::unique_ptr<Data> ctenar = CtenarOddeleni(FAdresar, jmeno);
    Data& c = *ctenar;
    for (c.NactiRadek(); !c.Konec(); c.NactiRadek()) {
      try {
        cisla.insert(PrevodInt(c.GetStringPodleHodnotyVListu(Data::kSlotODD),
                               TMistoHodnoty{jmeno, c.GetCisloNactenehoRadku(), "ODD"}));
      } catch (const EChybaPrevoduStandardu&) {
        // No compartment of its own: the import names the row and stops when it reads it.
      }
    }
  }
  return JakoTexty(cisla);
}

bool TZdrojStandardu::MaOddeleni(std::string_view cislo) {
  const std::string text = common::BezMezer(cislo);
  if (!common::JeCislo(text)) return false;
  Indexuj();
  const std::int32_t odd = common::NaCeleCislo(text);
  return std::any_of(FIndex.begin(), FIndex.end(), [odd](const TIndexSouboru& i) { return i.count(odd) > 0; });
}

void TZdrojStandardu::UlozHlavicku(model::TLHC&) { JenCteni(FAdresar); }
void TZdrojStandardu::UlozCiselniky(model::TLHC&, const stores::TCiselnikyZapisu&) { JenCteni(FAdresar); }
void TZdrojStandardu::PridejOddeleni(model::TOddeleni&) { JenCteni(FAdresar); }
bool TZdrojStandardu::UlozZnovuOddeleni(model::TOddeleni&) { JenCteni(FAdresar); }
bool TZdrojStandardu::SmazOddeleni(model::TOddeleni&) { JenCteni(FAdresar); }
bool TZdrojStandardu::SmazOddeleniDleCisla(std::string_view) { JenCteni(FAdresar); }
bool TZdrojStandardu::SmazVse(bool) { JenCteni(FAdresar); }
void TZdrojStandardu::Commit() { JenCteni(FAdresar); }

void TZdrojStandardu::Rollback() {
  for (auto& p : FProudy) p.reset();
}
void TZdrojStandardu::Close() { Rollback(); }

void TZdrojStandardu::OhlasVady() {
  for (auto& p : FProudy)
    if (p) p->Imp.OhlasVady();
}

}  // namespace dozizi::forestunit::exchange
