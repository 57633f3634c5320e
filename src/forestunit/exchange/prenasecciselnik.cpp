// prenasecciselnik.cpp — the code-list reader and the loaders of code lists and owners.
#include "forestunit/exchange/prenasecciselnik.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/ridiciznaky.h"
#include "forestunit/exchange/standardformat.h"
#include "forestunit/exchange/zdrojstandardu.h"
#include "framework/classinfo.h"
#include "framework/stringlistelement.h"
#include "model/lesnimnozina.h"
#include "platform/sys/inifile.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "platform/sys/reads.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::exchange {

namespace {

// A count line: a whole decimal number, blanks around it allowed.
std::optional<std::int32_t> PocetZRadku(const std::string& radek) {
  const std::string text = common::Trimmed(radek);
  if (text.empty() || text.find_first_of("$xX") != std::string::npos) return std::nullopt;
  return sys::ParseInteger(text);
}

}  // namespace

const framework::TMetaClass& TPrenasecZeStandarduCiselnik::ClassInfo() {
  using C = TPrenasecZeStandarduCiselnik;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TPrenasecZeStandarduCiselnik", "forestunit")
          .String("JmenoCiselniku", [](C& c) { return c.FJmenoCiselniku; }, nullptr)
          .String("OddelovacPropert", [](C& c) { return c.FOddelovacPropert; }, nullptr)
          .Integer("PocetHodnotHlavicky", [](C& c) { return std::int64_t{c.FPocetHodnotHlavicky}; }, nullptr)
          .Integer("PocetDatovychRadku", [](C& c) { return std::int64_t{c.FPocetDatovychRadku}; }, nullptr)
          .Integer("CisloNactenehoRadku", [](C& c) { return std::int64_t{c.FCisloNactenehoRadku}; }, nullptr)
          .Object<framework::TStringListElement>("NosicHlavicka", &C::GetNosicHlavicka, nullptr)
          .String("CtenyStr", [](C& c) { return c.FCtenyStr; }, nullptr)
          .Boolean("Konec", [](C& c) { return c.Konec(); }, nullptr)
          .Build();
  return meta;
}

TPrenasecZeStandarduCiselnik::TPrenasecZeStandarduCiselnik(const std::filesystem::path& path, bool ticho)
    : FTicho(ticho), FJmenoSouboru(path.filename().string()), FCesta(path.string()) {
  GetNosicHlavicka();
  const std::filesystem::path naDisku = sys::FindNoCase(path, FChyba);
  if (!FChyba) FChyba = sys::ReadFileWhole(naDisku, FSoubStand);
  if (!FChyba) {
    // Read in the one form of the standard's text, whatever encoding and line ends an editor gave it.
    sys::TRozpoznanyText text = TextSouboruStandardu(std::move(FSoubStand));
    FVadaTextu = std::move(text.Vada);
    FSoubStand = std::move(text.Bajty);
  }
  if (FChyba || FSoubStand.empty() || !FVadaTextu.empty()) {
    FSoubStand.clear();
    FSoubStand.clear();
    FPocetHodnotHlavicky = 0;
    FPocetDatovychRadku = -1;
    return;
  }
  // A header line that the end of the file cuts leaves the list without columns and rows: what it
  // was to hold cannot be told.
  if (!NactiHlavicku()) {
    FHlavickaUtnuta = true;
    FNosicHlavicka->FreeAll();
    FPocetHodnotHlavicky = 0;
    FPocetDatovychRadku = -1;
  }
}

bool TPrenasecZeStandarduCiselnik::NactiHlavicku() {
  bool ukoncen = false;
  FJmenoCiselniku = BajtyNaText(CtiRadekHlavicky(ukoncen, "jméno číselníku"));
  if (!ukoncen) return false;
  std::string radek = CtiRadekHlavicky(ukoncen, "počet sloupců");
  if (!ukoncen) return false;
  const auto sloupcu = PocetZRadku(radek);
  if (!sloupcu) {
    Neplatny(radek);
    return true;
  }
  // Headings: stop at the end of the file, so that a broken count cannot make up columns.
  std::int32_t precteno = 0;
  for (; precteno < *sloupcu && FPozice < FSoubStand.size(); ++precteno) {
    radek = CtiRadekHlavicky(ukoncen, "jméno sloupce");
    if (!ukoncen) return false;
    FNosicHlavicka->AddNameString(sys::UpperAscii(BajtyNaText(radek)), std::string());
  }
  FPocetHodnotHlavicky = precteno;
  radek = CtiRadekHlavicky(ukoncen, "řádek oddělovače");
  if (!ukoncen) return false;
  FOddelovacPropert = radek.empty() ? std::string() : BajtyNaText(radek.substr(0, 1));
  FOddelovac = radek.empty() ? -1 : static_cast<unsigned char>(radek[0]);
  radek = CtiRadekHlavicky(ukoncen, "počet řádků");
  if (!ukoncen) return false;
  const auto radku = PocetZRadku(radek);
  if (!radku) {
    Neplatny(radek);
    return true;
  }
  FPocetDatovychRadku = *radku;
  return true;
}

std::string TPrenasecZeStandarduCiselnik::CtiRadekHlavicky(bool& ukoncen, const char* co) {
  for (;;) {
    const long cislo = RadekSouboru(FSoubStand, FPozice);
    std::string radek = CtiRadekSouboru(&ukoncen);
    if (ukoncen && JeRadekRidicichZnaku(radek)) {
      if (!FTicho) OhlasRadekRidicichZnaku(FCesta, cislo, radek, 0);
      continue;
    }
    HlavickaBezRidicichZnaku(radek, FCesta, cislo, co, !FTicho);
    return radek;
  }
}

void TPrenasecZeStandarduCiselnik::PreskocRadkyRidicichZnaku() {
  for (std::size_t za = ZaRadkemRidicichZnaku(FSoubStand, FPozice); za != FPozice;
       za = ZaRadkemRidicichZnaku(FSoubStand, FPozice)) {
    if (!FTicho)
      OhlasRadekRidicichZnaku(FCesta, RadekSouboru(FSoubStand, FPozice),
                              std::string_view(FSoubStand).substr(FPozice, za - FPozice), FCisloNactenehoRadku);
    FPozice = za;
  }
}

bool TPrenasecZeStandarduCiselnik::RadekPokracuje(int sloupec) const {
  // The line after the line end (FPozice stands on its LF) holds the rest of the value and the row's
  // other values: the row's remaining separators, and no more.
  if (FOddelovac < 0 || FPozice >= FSoubStand.size() || FSoubStand[FPozice] != '\n') return false;
  const std::size_t od = FPozice + 1;
  std::size_t konec = FSoubStand.find('\r', od);
  if (konec == std::string::npos) konec = FSoubStand.size();
  const auto oddelovacu = std::count(FSoubStand.begin() + static_cast<std::ptrdiff_t>(od),
                                     FSoubStand.begin() + static_cast<std::ptrdiff_t>(konec), static_cast<char>(FOddelovac));
  return oddelovacu == FPocetHodnotHlavicky - 1 - sloupec;
}

std::vector<std::int32_t> TPrenasecZeStandarduCiselnik::RadkyZaPoctem() {
  std::vector<std::int32_t> radky;
  std::int32_t cislo = std::max(FPocetDatovychRadku, 0);
  while (FPozice < FSoubStand.size()) {
    const std::string radek = CtiRadekSouboru();
    ++cislo;
    if (radek.find_first_not_of(' ') != std::string::npos) radky.push_back(cislo);
  }
  return radky;
}

void TPrenasecZeStandarduCiselnik::Neplatny(const std::string& radek) {
  if (!FTicho)
    ui::Ui().ShowMessage("Číselník \"" + FJmenoSouboru + "\" je chybný: počet \"" + BajtyNaText(radek) +
                           "\" není číslo. Číselník se nenačte.",
                       ui::TMessageKind::Warning);
  FPlatny = false;
  FNosicHlavicka->FreeAll();
  FPocetHodnotHlavicky = 0;
  FPocetDatovychRadku = -1;
}

framework::TStringListElement* TPrenasecZeStandarduCiselnik::GetNosicHlavicka() {
  if (FNosicHlavicka == nullptr) {
    FNosicHlavicka = new framework::TStringListElement();
    FNosicHlavicka->SetName("NosicHlavicka");
    AddElement(FNosicHlavicka);
  }
  return FNosicHlavicka;
}

bool TPrenasecZeStandarduCiselnik::NactiZnak(char& c) {
  if (FPozice >= FSoubStand.size()) return false;
  c = FSoubStand[FPozice++];
  return true;
}

std::string TPrenasecZeStandarduCiselnik::CtiRadekSouboru(bool* ukoncen) {
  std::string radek;
  char c = 0;
  if (ukoncen != nullptr) *ukoncen = false;
  while (NactiZnak(c)) {
    if (c == '\n' || c == '\r') {
      if (c == '\r' && FPozice < FSoubStand.size() && FSoubStand[FPozice] == '\n') ++FPozice;
      if (ukoncen != nullptr) *ukoncen = true;
      break;
    }
    radek.push_back(c);
  }
  return radek;
}

bool TPrenasecZeStandarduCiselnik::Konec() const {
  return FCisloNactenehoRadku > FPocetDatovychRadku || FKonecSouboru;
}

void TPrenasecZeStandarduCiselnik::NactiRadek() {
  ++FCisloNactenehoRadku;
  FRadekUtnut = false;
  if (Konec()) return;
  // A line of nothing but control bytes before the row is no row (named, passed over).
  PreskocRadkyRidicichZnaku();
  if (FPozice >= FSoubStand.size()) {
    // Nothing left for this row: the end.
    FKonecSouboru = true;
    return;
  }
  // Only a row that begins a line is whole before its line end: one that begins inside a line (after
  // a row of more values) is out of step already, and read as the file gives it.
  const bool zacatekRadku = FPozice == 0 || FSoubStand[FPozice - 1] == '\n';
  bool posledniLF = false;
  std::string hodnota;
  for (int i = 0; i < FPocetHodnotHlavicky; ++i) {
    hodnota.clear();
    char c = 0;
    bool konecSouboru = true;
    bool spojena = false;   // a line end inside the value, the row going on in the next line
    while (NactiZnak(c)) {
      FCtenyChar = c;
      if (FOddelovac >= 0 && static_cast<unsigned char>(c) == FOddelovac) {
        konecSouboru = false;
        break;
      }
      if (c == '\r') {
        // A line end before the row's last value whose next line gives exactly the row's other values
        // ends nothing (a CR alone inside a row that an editor's save made a line end): the value goes
        // on after it, without it.
        if (zacatekRadku && i + 1 < FPocetHodnotHlavicky && RadekPokracuje(i)) {
          ++FPozice;
          spojena = true;
          continue;
        }
        konecSouboru = false;
        // The character after the CR (the LF) is taken.
        if (NactiZnak(c)) FCtenyChar = c;
        break;
      }
      hodnota.push_back(c);
    }
    posledniLF = !konecSouboru && FCtenyChar == '\n';
    // A value the end of the file ended: the row is cut (a last row without its line end too).
    if (konecSouboru) FRadekUtnut = true;
    const std::string sloupec = FNosicHlavicka->GetNameAtIndex(i);
    if (hodnota.find('\0') != std::string::npos) {
      // No text of a store keeps a NUL byte: read by the rule of the data files' values.
      const bool volny = NulovyBajtNaMezeru(hodnota, sloupec);
      if (!FTicho) OhlasNulovyBajt(FJmenoSouboru, FCisloNactenehoRadku, sloupec, volny);
    }
    if (spojena && !FTicho) {
      const ui::TRowPlace misto(FJmenoSouboru, FCisloNactenehoRadku);
      ui::OhlasHodnotuJednou("KonecRadkuVRadku", FCesta + '\n' + std::to_string(FCisloNactenehoRadku) + '\n' + sloupec,
                             "Sloupec \"" + sloupec + "\": hodnota má uvnitř konec řádku (řádek pokračuje na dalším řádku "
                             "souboru), čte se bez něj jako \"" + BajtyNaText(hodnota) + "\".");
    }
    FNosicHlavicka->PutString(i, BajtyNaText(hodnota));
  }
  FCtenyStr = hodnota;
  if (FPocetHodnotHlavicky > 0 && !posledniLF && !FTicho) {
    // Named with the file and the row, and counted: the row's values are not those the file gives.
    const ui::TRowPlace misto(FJmenoSouboru, FCisloNactenehoRadku);
    ui::OhlasHodnotuJednou("ChybnaDelkaRadku", FCesta + '\n' + std::to_string(FCisloNactenehoRadku),
                           "Chybná délka řádku \"" + BajtyNaText(hodnota) + "\"");
  }
}

framework::TElement* TCilMnozina::NovyPrvek(const std::string& jmeno) {
  FMnozina.SetNovyPrvekVzdy(jmeno);
  return FMnozina.GetAktualniPrvek();
}

namespace {

// Sets each carrier column that the element publishes (under the column's name plus `pripona`).
void VyplnPrvek(framework::TElement& prvek, framework::TStringListElement& nosic, const std::string& pripona) {
  const int pocet = nosic.GetCount();
  for (int i = 0; i < pocet; ++i) {
    const std::string vlastnost = nosic.GetNameAtIndex(i) + pripona;
    if (prvek.HasPropertyByName(vlastnost)) {
      prvek.SetPropertyStringByName(vlastnost, TextZeStandardu(nosic.GetString(i)));
    }
  }
}

}  // namespace

void NactiMnozinuZCiselnikuStandardu(const std::filesystem::path& path, TCilCiselniku& cil) {
  TPrenasecZeStandarduCiselnik ctenar(path);
  if (ctenar.Chyba()) throw ESouborStandarduPoskozen(TextNecitelnehoSouboru(path, ctenar.Chyba()));
  if (!ctenar.VadaTextu().empty()) OdmitniText(path, ctenar.VadaTextu());
  if (ctenar.HlavickaUtnuta()) OdmitniUtnuty(path, 0);
  ui::TRowPlace misto(path.filename().string(), 0);   // what a row reports names the list and the row
  while (!ctenar.Konec()) {
    ctenar.NactiRadek();
    if (ctenar.Konec()) break;
    // A row cut by the end of the file is never taken as a whole one.
    if (ctenar.RadekUtnut()) OdmitniUtnuty(path, ctenar.GetCisloNactenehoRadku());
    misto.SetRow(ctenar.GetCisloNactenehoRadku());
    framework::TElement* prvek = cil.NovyPrvek(std::to_string(ctenar.GetCisloNactenehoRadku()));
    if (prvek != nullptr) VyplnPrvek(*prvek, *ctenar.GetNosicHlavicka(), std::string());
  }
}

void NactiMnozinuZCiselnikuStandardu(const std::filesystem::path& path, model::TLesniMnozina& mnozina) {
  TCilMnozina cil(mnozina);
  NactiMnozinuZCiselnikuStandardu(path, cil);
}

void NactiMajetkyZeStandardu(const std::filesystem::path& path, TCilCiselniku& cil) {
  TPrenasecZeStandarduData ctenar(path);
  const auto over = [&ctenar, &path] {
    if (ctenar.Chyba()) throw ESouborStandarduPoskozen(TextNecitelnehoSouboru(path, ctenar.Chyba()));
    if (!ctenar.VadaTextu().empty()) OdmitniText(path, ctenar.VadaTextu());
    if (ctenar.HlavickaUtnuta()) OdmitniUtnuty(path, 0);
    if (ctenar.RadekUtnut()) OdmitniUtnuty(path, ctenar.GetCisloNactenehoRadku());
  };
  over();
  ui::TRowPlace misto(path.filename().string(), 0);
  while (!ctenar.Konec()) {
    ctenar.NactiRadek();
    over();
    if (ctenar.Konec()) break;
    misto.SetRow(ctenar.GetCisloNactenehoRadku());
    framework::TElement* prvek = cil.NovyPrvek(std::to_string(ctenar.GetCisloNactenehoRadku()));
    if (prvek != nullptr) VyplnPrvek(*prvek, *ctenar.GetNosicHlavicka(), "_C");
  }
  ctenar.OhlasVady();
}

void NactiMajetkyZeStandardu(const std::filesystem::path& path, model::TLesniMnozina& majetky) {
  TCilMnozina cil(majetky);
  NactiMajetkyZeStandardu(path, cil);
}

std::string VyberAdresarStandardu() {
  sys::TIniFile ini(sys::ProgramFolder() / "xjq.ini");
  std::string start = ini.ReadString("DATABASE", "IS_HUL", "C:\\");
  std::error_code ec;
  if (!std::filesystem::is_directory(sys::FindNoCase(sys::NativePath(start)), ec)) start = "C:\\";
  ui::TSourceQuestion otazka;
  otazka.Caption = "Vyhledej adresář IS HÚL .";
  otazka.Start = start;
  otazka.Mask = "*.FST";
  const std::string volba = ui::Ui().ChooseSource(otazka);
  if (volba == ui::kNicSeNevybralo) return kNicSeNevybralo;
  ini.WriteString("DATABASE", "IS_HUL", volba);
  common::UlozNastaveni(ini);   // the choice stands; only the next start does not remember it
  return volba;
}

}  // namespace dozizi::forestunit::exchange
