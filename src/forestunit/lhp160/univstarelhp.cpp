// univstarelhp.cpp — the sequential reader of LHP 160 records (univstarelhp.h).
#include "forestunit/lhp160/univstarelhp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "common/otazkyzdroje.h"
#include "common/systemhelpers.h"
#include "common/textychyb.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/levels/popisyporostu.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/hodnotydane.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/reads.h"
#include "platform/sys/text.h"
#include "platform/sys/textsouboru.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::lhp160 {

namespace fs = std::filesystem;

namespace {

// The next line of a text source that is not empty, as bytes without its line end (false at the end of
// the text); `pozice` is where the next line begins, `cislo` counts the lines read. The text is in the
// form TextVet gives it (every line ended by CR LF), and a bare LF or CR ends a line all the same. A
// Ctrl+Z, the end mark of the old DOS files, ends nothing: two files joined go on after it, and the line
// that holds it is no record (RozborVety names it).
bool DalsiRadekTextu(std::string_view text, std::size_t& pozice, std::string& bajty, long& cislo) {
  while (pozice < text.size()) {
    const std::size_t konec = std::min(text.find_first_of("\r\n", pozice), text.size());
    bajty.assign(text.substr(pozice, konec - pozice));
    pozice = konec;
    if (pozice < text.size()) pozice += text.compare(pozice, 2, "\r\n") == 0 ? 2 : 1;
    ++cislo;
    if (!bajty.empty()) return true;
  }
  return false;
}

// Reads a file of an old plan whole into `bajty`: false when it is not there; one that is there but
// cannot be read is refused, naming it (`co`: "Soubor starého LHP", "Soubor popisů").
bool CtiSoubor(const std::string& cesta, const char* co, std::string& bajty) {
  const std::error_code ec = sys::ReadFileWhole(sys::FindNoCase(sys::NativePath(cesta)), bajty);
  if (ec == std::errc::no_such_file_or_directory) return false;
  if (ec) throw ESouborLHPOdmitnut(sys::TextOfReadFailure(co, cesta, ec) + " Cílová data zůstávají, jak byla.");
  return true;
}

// Reads a file of an old plan whole as CtiSoubor does, in the one form of its text (Windows-1250) whatever
// encoding an editor gave it, and for a record file (`vety`) with CR LF line ends whatever line ends it
// has (a description file is of fixed-length records: its bytes 13 and 10 are lengths); one that is no
// such text is refused, naming it and why. A record file's code page is the one its letters show
// (Windows-1250, ISO-8859-2, 852 or Kamenický); a description file's bytes, lengths among its letters,
// are taken as Windows-1250.
bool CtiText(const std::string& cesta, const char* co, bool vety, std::string& bajty) {
  if (!CtiSoubor(cesta, co, bajty)) return false;
  static const sys::TCteniTextu kPopisy{sys::TextNaBajty1250, {}, nullptr, {}};
  sys::TRozpoznanyText text = sys::RozpoznejText(std::move(bajty), vety ? sys::CteniTextu1250() : kPopisy, vety);
  if (!text.Vada.empty())
    throw ESouborLHPOdmitnut(std::string(co) + " \"" + cesta + "\" nelze číst jako text: " + text.Vada +
                             ". Cílová data zůstávají, jak byla.");
  bajty = std::move(text.Bajty);
  return true;
}
bool CtiTextVet(const std::string& cesta, std::string& bajty) { return CtiText(cesta, "Soubor starého LHP", true, bajty); }
bool CtiPopisy(const std::string& cesta, std::string& bajty) { return CtiText(cesta, "Soubor popisů", false, bajty); }

// The field lengths of a record, D1 … D65 (they add up to 160).
constexpr std::array<int, kPocetPoli> kDelkyPoli = {
    5, 1, 2, 2, 1, 2, 3, 1, 2, 3, 2, 2, 1, 1, 5, 3, 4, 3, 3, 5, 3, 2, 3, 3, 4, 2, 2, 2, 1, 4, 3, 5, 2,
    2, 2, 2, 1, 2, 4, 5, 3, 4, 2, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2, 2, 1, 2, 1, 1, 2, 2, 1};

constexpr std::array<int, kPocetPoli + 1> ZacatkyPoli() {
  std::array<int, kPocetPoli + 1> z{};
  z[0] = 0;
  for (int i = 0; i < kPocetPoli; ++i) z[static_cast<std::size_t>(i + 1)] = z[static_cast<std::size_t>(i)] + kDelkyPoli[static_cast<std::size_t>(i)];
  return z;
}
constexpr std::array<int, kPocetPoli + 1> kZacatky = ZacatkyPoli();
static_assert(kZacatky[kPocetPoli] == kDelkaVety, "the fields of a record fill 160 characters");
static_assert(kDelkaSlotuPopisu == model::kZnakuRadkuPopisu + 1 && kPocetSlotuPopisu == model::kRadkuPopisu,
              "one layout of the description record");

const std::string kPrazdny;

// A whole number as a name part of a file: an optional sign, then at least one digit, in range.
bool CeleCislo(std::string_view t, std::int32_t& hodnota) {
  std::size_t i = 0;
  bool zaporne = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) zaporne = t[i++] == '-';
  if (i >= t.size()) return false;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    if (v > std::numeric_limits<std::int32_t>::max()) return false;
  }
  hodnota = static_cast<std::int32_t>(zaporne ? -v : v);
  return true;
}

std::string VUvozovkach(const std::string& s) { return "\"" + s + "\""; }

// The compartment number of a line of bytes, as D7 gives it.
std::string OddeleniRadku(std::string_view bajty) {
  const auto od = static_cast<std::size_t>(ZacatekPole(7) - 1);
  if (bajty.size() <= od) return {};
  return sys::ToUtf8(bajty.substr(od, static_cast<std::size_t>(DelkaPole(7))), sys::TCodePage::Cp1250);
}

// What keeps a line of bytes (without its line end), or a row of a dBase source, from being one whole
// record.
enum class TVadaVety {
  Zadna,      // a whole record
  Oddeleni,   // its compartment number (D7) is no number
  Kratka,     // shorter than a record: cut
  Tvar,       // of another shape: longer than a record, a control character, a key field of another form
};

TVadaVety Vada(std::string* duvod, TVadaVety v, std::string text) {
  if (duvod != nullptr) *duvod = std::move(text);
  return v;
}

// The compartment number (D7) of a record is a number.
TVadaVety RozborOddeleni(const std::string& odd, std::string* duvod) {
  if (!common::JeCislo(odd)) return Vada(duvod, TVadaVety::Oddeleni, "Číslo oddělení \"" + odd + "\" není číslo");
  return TVadaVety::Zadna;
}

// The unit code of a record (D2 to D5, bytes of code page 1250) holds digits or blanks, and its
// subcompartment (D8) is a letter or blank; `kdeKod` and `kdeDil` say where the form keeps them.
TVadaVety RozborKlice(std::string_view kod, char dil, const std::string& kdeKod, const std::string& kdeDil,
                      std::string* duvod) {
  if (kod.find_first_not_of("0123456789 ") != std::string_view::npos)
    return Vada(duvod, TVadaVety::Tvar, "Kód LHC " + kdeKod + " \"" + sys::ToUtf8(kod, sys::TCodePage::Cp1250) +
                                            "\" nejsou číslice: není to věta LHP 160");
  const bool pismeno = (dil >= 'a' && dil <= 'z') || (dil >= 'A' && dil <= 'Z') || dil == ' ';
  if (!pismeno)
    return Vada(duvod, TVadaVety::Tvar, "Dílec " + kdeDil + " \"" +
                                            sys::ToUtf8(std::string_view(&dil, 1), sys::TCodePage::Cp1250) +
                                            "\" není písmeno: není to věta LHP 160");
  return TVadaVety::Zadna;
}

// Whether `bajty` is one whole record, and when not, why (`duvod`, Czech, without the line's place): a
// line of exactly 160 characters (one byte a character), none of them a control character, whose
// compartment number (D7) is a number, whose unit code (D2 to D5) holds digits or blanks and whose
// subcompartment (D8) is a letter or blank. Nothing longer is cut to fit: two records on a line that
// lost its line end, or a record with more after it, are no record.
TVadaVety RozborVety(std::string_view bajty, std::string* duvod = nullptr) {
  if (const TVadaVety v = RozborOddeleni(OddeleniRadku(bajty), duvod); v != TVadaVety::Zadna) return v;
  const auto delka = static_cast<std::size_t>(kDelkaVety);
  if (bajty.size() < delka)
    return Vada(duvod, TVadaVety::Kratka, "Řádek má jen " + std::to_string(bajty.size()) + " znaků ze " +
                                              std::to_string(kDelkaVety) + " věty LHP 160: je neúplný (utnutý)");
  if (bajty.size() > delka)
    return Vada(duvod, TVadaVety::Tvar, "Řádek má " + std::to_string(bajty.size()) + " znaků, věta LHP 160 jich má " +
                                            std::to_string(kDelkaVety) +
                                            ": není to jedna celá věta (chybí konec řádku, nebo je za větou něco navíc)");
  for (std::size_t i = 0; i < delka; ++i) {
    const auto c = static_cast<unsigned char>(bajty[i]);
    if (c < 0x20 || c == 0x7F)
      return Vada(duvod, TVadaVety::Tvar, "Řádek má na " + std::to_string(i + 1) + ". znaku řídicí znak (kód " +
                                              std::to_string(c) + "): není to věta LHP 160");
  }
  return RozborKlice(bajty.substr(static_cast<std::size_t>(ZacatekPole(2) - 1), 6),
                     bajty[static_cast<std::size_t>(ZacatekPole(8) - 1)], "na 6. až 11. znaku", "na 17. znaku", duvod);
}

// Opens a record file in dBase form (JeTabulkaDBase) as a dBase table, whatever its name, to be read.
void OtevriTabulkuVet(db::TTable& t, const std::string& cesta) {
  t.SetTableName(sys::FindNoCase(sys::NativePath(cesta)).string());
  t.TableType = db::TTable::TTableType::DBase;
  t.ReadOnlyTable = true;
  t.Open();
}

// The text of field n of a dBase source's current row (empty when null or when there is no such field).
std::string PoleTabulky(const db::TTable& t, int n) {
  const db::TField* f = t.FindField("D" + std::to_string(n));
  return f != nullptr && !f->IsNull() ? f->AsString() : std::string();
}

// The fields D1 to D65 a dBase source lacks, named ("" when it has them all).
std::string ChybejiciPoleTabulky(const db::TTable& t) {
  std::string chybi;
  int pocet = 0;
  for (int n = 1; n <= kPocetPoli; ++n) {
    if (t.FindField("D" + std::to_string(n)) != nullptr) continue;
    chybi += (chybi.empty() ? "D" : ", D") + std::to_string(n);
    ++pocet;
  }
  return pocet == kPocetPoli ? "D1 až D" + std::to_string(kPocetPoli) : chybi;
}

// Whether the current row of a dBase source is one record, by the rules of a text record's key fields:
// its compartment number (D7) is a number, its unit code (D2 to D5) holds digits or blanks and its
// subcompartment (D8) is a letter or blank. The table's own structure gives its fields, so a line
// break or a tab in a value is a value, not a sign of another kind of file as in a text line.
TVadaVety RozborRadkuTabulky(const db::TTable& t, std::string* duvod = nullptr) {
  if (const TVadaVety v = RozborOddeleni(PoleTabulky(t, 7), duvod); v != TVadaVety::Zadna) return v;
  std::string kod;
  for (int n = 2; n <= 5; ++n) kod += sys::FromUtf8(PoleTabulky(t, n), sys::TCodePage::Cp1250);
  const std::string dil = sys::FromUtf8(PoleTabulky(t, 8), sys::TCodePage::Cp1250);
  return RozborKlice(kod, dil.empty() ? ' ' : dil.front(), "v polích D2 až D5", "v poli D8", duvod);
}

// The subcompartment a whole description record names, read as the model reads it: the digits of
// characters 9 to 11 of its first line as a number, and its character 12 without blanks.
std::pair<std::int32_t, std::string> KlicPopisu(std::string_view zaznam) {
  model::TOwPopisText t;
  t.NactiZaznam(zaznam);
  return {t.GetODD(), common::Trimmed(t.GetPORDIL())};
}

const std::string kZaznamNeniPopis =
    "Záznam není popis dílce (délky řádků do 88 znaků bez řídicích znaků, číslo oddělení na znacích 9 až 11): je "
    "vynechán.";

}  // namespace

int ZacatekPole(int n) { return n >= 1 && n <= kPocetPoli ? kZacatky[static_cast<std::size_t>(n - 1)] + 1 : 0; }
int DelkaPole(int n) { return n >= 1 && n <= kPocetPoli ? kDelkyPoli[static_cast<std::size_t>(n - 1)] : 0; }

const std::string& TPopisText::Slot(int i) const {
  return i >= 1 && i <= kPocetSlotuPopisu ? Sloty[static_cast<std::size_t>(i - 1)] : kPrazdny;
}

TPopisText TPopisText::ZBajtu(std::string_view bajty) {
  TPopisText p;
  for (int s = 0; s < kPocetSlotuPopisu; ++s) {
    const std::size_t od = static_cast<std::size_t>(s) * kDelkaSlotuPopisu;
    if (od >= bajty.size()) break;
    p.Sloty[static_cast<std::size_t>(s)] = model::RadekZaznamuPopisu(bajty.substr(od, kDelkaSlotuPopisu));
  }
  return p;
}

bool RozlozJmenoSouboruLHP(std::string_view jmeno, std::int32_t& kodLHC, std::int32_t& cisloCasti) {
  const std::size_t lomitko = jmeno.find_last_of("/\\");
  if (lomitko != std::string_view::npos) jmeno.remove_prefix(lomitko + 1);
  const std::size_t tecka = jmeno.find('.');
  if (tecka == std::string_view::npos) return false;
  std::string_view ocas = jmeno.substr(tecka + 1);
  if (ocas.empty()) return false;
  // The last character (the "V") goes; it may be a letter of several bytes.
  std::size_t konec = ocas.size() - 1;
  while (konec > 0 && (static_cast<unsigned char>(ocas[konec]) & 0xC0) == 0x80) --konec;
  ocas = ocas.substr(0, konec);
  std::int32_t kod = 0;
  std::int32_t cislo = 0;
  if (!CeleCislo(jmeno.substr(0, tecka), kod) || !CeleCislo(ocas, cislo)) return false;
  kodLHC = kod;
  cisloCasti = cislo;
  return true;
}

bool JeZaznamPopisu(std::string_view bajty, bool sOznacenim) {
  if (bajty.size() < static_cast<std::size_t>(kDelkaPopisu)) return false;
  for (int slot = 0; slot < kPocetSlotuPopisu; ++slot) {
    const std::string_view s = bajty.substr(static_cast<std::size_t>(slot) * kDelkaSlotuPopisu, kDelkaSlotuPopisu);
    const auto delka = static_cast<unsigned char>(s[0]);
    if (delka > kDelkaSlotuPopisu - 1) return false;
    for (std::size_t i = 1; i <= delka; ++i)
      if (static_cast<unsigned char>(s[i]) < 0x20 || s[i] == '\x7F') return false;
    // Characters 9 to 11 of slot 1: the compartment number.
    if (slot == 0 && sOznacenim && (delka < 11 || !common::JeCislo(s.substr(9, 3)))) return false;
  }
  return true;
}

TObsahPopisuTLH ObsahPopisuTLH(const std::string& cesta, bool sOznacenim, std::string* bajty) {
  std::string vlastni;
  std::string& b = bajty != nullptr ? *bajty : vlastni;
  TObsahPopisuTLH obsah;
  if (!CtiPopisy(cesta, b))
    throw ESouborLHPOdmitnut(sys::TextOfReadFailure("Soubor popisů", cesta,
                                                    std::make_error_code(std::errc::no_such_file_or_directory)));
  std::size_t od = 0;
  for (; od + kDelkaPopisu <= b.size(); od += kDelkaPopisu)
    ++(JeZaznamPopisu(std::string_view(b).substr(od, kDelkaPopisu), sOznacenim) ? obsah.Zaznamu : obsah.Jinych);
  obsah.UtnutychBajtu = b.size() - od;
  return obsah;
}

std::optional<TPopisyTLH> NactiPopisyTLH(const std::function<void(const std::string&)>& stav) {
  const fs::path soubIni = sys::FindNoCase(sys::ProgramFolder() / "xjq.ini");
  std::string slozka;
  {
    sys::TIniFile ini(soubIni);
    slozka = ini.ReadString("DATABASE", "Popisy_TLH", "C:\\");
  }
  std::error_code ec;
  if (!fs::is_directory(sys::FindNoCase(sys::NativePath(slozka)), ec)) slozka = "C:\\";
  const ui::TQuestionKind druh(kOtazkaSouboryTLH);
  const std::vector<std::string> vybrane = common::VyhledejSoubory(
      slozka, "Vyhledej a označ(vymodři) soubory textů v popisu porostů - TLH .", "*.tlh");
  if (vybrane.empty()) return std::nullopt;
  {
    sys::TIniFile ini(soubIni);
    ini.WriteString("DATABASE", "Popisy_TLH", sys::FindNoCase(sys::NativePath(vybrane.front())).parent_path().string());
    common::UlozNastaveni(ini);
  }
  // Every file is read and looked at before any of them is taken: a file of another kind is refused
  // whole, as one that cannot be read.
  std::vector<std::pair<std::string, std::string>> soubory;
  for (const std::string& vybrany : vybrane) {
    const std::string cesta = sys::FindNoCase(sys::NativePath(vybrany)).string();
    std::string bajty;
    const TObsahPopisuTLH obsah = ObsahPopisuTLH(cesta, true, &bajty);
    if (!obsah.JeSouborPopisu())
      throw ESouborLHPOdmitnut("Soubor " + VUvozovkach(cesta) + " není soubor popisů porostů .tlh: záznamů popisu dílce má " +
                               std::to_string(obsah.Zaznamu) + ", záznamů jiného druhu " +
                               std::to_string(obsah.Jinych) + ". Cílová data zůstávají, jak byla.");
    soubory.emplace_back(cesta, std::move(bajty));
  }
  TPopisyTLH popisy;
  for (const auto& [cesta, bajty] : soubory) {
    std::size_t od = 0;
    long zaznam = 0;
    for (; od + kDelkaPopisu <= bajty.size(); od += kDelkaPopisu) {
      const std::string_view b = std::string_view(bajty).substr(od, kDelkaPopisu);
      ++zaznam;
      if (!JeZaznamPopisu(b, true)) {
        const ui::TRowPlace misto(cesta, zaznam);
        ui::ReportRowMessage("lhp160-popis", kZaznamNeniPopis, ui::TMessageKind::Error);
        ++popisy.Vynechane;
        continue;
      }
      popisy.Popisy.NactiZBajtu(b);
      popisy.Mista.emplace_back(cesta, zaznam);
      if (stav) stav(popisy.Popisy.Prvky().back().Radek(1));
    }
    if (od < bajty.size()) {
      const ui::TRowPlace misto(cesta, zaznam + 1);
      ui::ReportRowMessage("lhp160-popis",
                           "Nešel načíst popis file " + VUvozovkach(cesta) + ": soubor končí uprostřed záznamu (" +
                               std::to_string(bajty.size() - od) + " z " + std::to_string(kDelkaPopisu) +
                               " bajtů); záznam je vynechán.",
                           ui::TMessageKind::Error);
      ++popisy.Vynechane;
    }
  }
  return popisy;
}

std::size_t OhlasNevzatePopisyTLH(const TPopisyTLH& popisy, const std::vector<bool>& vzate) {
  std::size_t nevzatych = 0;
  const std::vector<model::TOwPopisText>& prvky = popisy.Popisy.Prvky();
  for (std::size_t i = 0; i < prvky.size() && i < popisy.Mista.size(); ++i) {
    if (i < vzate.size() && vzate[i]) continue;
    ++nevzatych;
    const ui::TRowPlace misto(popisy.Mista[i].first, popisy.Mista[i].second);
    ui::ReportRowMessage("lhp160-popis",
                         "Záznam popisuje dílec " + std::to_string(prvky[i].GetODD()) + common::Trimmed(prvky[i].GetPORDIL()) +
                             ", jehož porosty v načtených datech nejsou nebo už mají popis z dřívějšího záznamu; "
                             "záznam je vynechán.",
                         ui::TMessageKind::Error);
  }
  return nevzatych;
}

const framework::TMetaClass& TUnivStareLHP::ClassInfo() {
  using C = TUnivStareLHP;
  static const framework::TMetaClass meta = [] {
    framework::TClassBuilder<C> b("TUnivStareLHP", "forestunit");
    for (int n = 1; n <= kPocetPoli; ++n)
      b.String("D" + std::to_string(n), [n](C& c) { return c.D(n); }, [](C&, const std::string&) {});
    b.String("Soubor_LHP", [](C& c) { return c.GetSoubor_LHP(); }, [](C& c, const std::string& v) { c.SetSoubor_LHP(v); })
        .Integer("SeekRad", [](C& c) { return std::int64_t{c.GetSeekRad()}; },
                 [](C& c, std::int64_t v) { c.SetSeekRad(static_cast<std::int32_t>(v)); })
        .Boolean("Eof1", [](C& c) { return c.Eof1(); }, nullptr)
        .Boolean("PopisFileExistuje", [](C& c) { return c.PopisFileExistuje(); }, nullptr);
    return b.Build();
  }();
  return meta;
}

TUnivStareLHP::TUnivStareLHP(db::TSession* session) : FSession(session) {}

TUnivStareLHP::~TUnivStareLHP() {
  try {
    Close();
  } catch (...) {
  }
}

void TUnivStareLHP::SetSoubor_LHP(const std::string& cesta) {
  Close();
  FSoubor_LHP = cesta;
  FVynechaneRadky.clear();
  FNeuplneRadky.clear();
  FJinyTvarRadky.clear();
  FNezarazeneVety.clear();
  FChybejiciPopisy.clear();
  FVynechanePopisy.clear();
}

std::string TUnivStareLHP::JmenoPopisu(const std::string& cesta) {
  const std::size_t lomitko = cesta.find_last_of("/\\");
  const std::size_t zacatekJmena = lomitko == std::string::npos ? 0 : lomitko + 1;
  const std::size_t tecka = cesta.find('.', zacatekJmena);
  if (tecka == std::string::npos) return cesta + ".tlh";
  return cesta.substr(0, tecka) + cesta.substr(tecka + 1, 2) + ".tlh";
}

void TUnivStareLHP::Close() {
  if (FTable) {
    FTable->Close();
    FTable.reset();
  }
  FText.clear();
  FText.shrink_to_fit();
  FPozice = 0;
  FPopisy.clear();
  FPopisy.shrink_to_fit();
  FPopisDleDilce.clear();
  FPouzitePopisy.clear();
  FVadnePopisy.clear();
  FMaKlicPopisu = false;
  FOtevreny = false;
  FMaRadek = false;
  fEof1 = true;
  FSRadek.clear();
  FHranice.fill(0);
  FSPopis = {};
  FPocetNactenych = 0;
}

void TUnivStareLHP::Open() {
  Close();
  FPopisFileExistuje = false;
  std::error_code ec;
  const bool dbase = JeTabulkaDBase(FSoubor_LHP, ec);
  if (ec && ec != std::errc::no_such_file_or_directory)
    throw ESouborLHPOdmitnut(sys::TextOfReadFailure("Soubor starého LHP", FSoubor_LHP, ec) +
                             " Cílová data zůstávají, jak byla.");
  if (dbase) {
    try {
      if (!FSession) {
        FVlastniSession = std::make_unique<db::TSession>();
        FSession = FVlastniSession.get();
      }
      FTable = std::make_unique<db::TTable>(*FSession);
      OtevriTabulkuVet(*FTable, FSoubor_LHP);
      FOtevreny = true;
      PrvniVetaTabulky();
    } catch (const ui::EPrikazPrerusen&) {
      FTable.reset();
      throw;   // a stop (a wait for another program's lock ended) is no file that cannot be opened
    } catch (const std::exception& e) {
      FTable.reset();
      ui::Ui().ShowMessage("Nemohu otevřít soubor LHP160 " + VUvozovkach(FSoubor_LHP) + "\n" + common::TextChyby(e),
                           ui::TMessageKind::Error);
    }
    return;
  }
  OtevriText();
  if (FOtevreny) Next();
}

void TUnivStareLHP::OtevriText() {
  const std::string popis = JmenoPopisu(FSoubor_LHP);
  FPopisFileExistuje = FCistPopis && CtiPopisy(popis, FPopisy);
  if (FPopisFileExistuje) IndexujPopisy();
  FMaKlicPopisu = false;
  FCisloRadku = 0;
  FPozice = 0;
  if (!CtiTextVet(FSoubor_LHP, FText)) {
    ui::Ui().ShowMessage("Nemohu otevřít soubor LHP160 " + VUvozovkach(FSoubor_LHP), ui::TMessageKind::Error);
    FPopisy.clear();
    FPopisFileExistuje = false;
    return;
  }
  FOtevreny = true;
  fEof1 = false;
}

void TUnivStareLHP::First() {
  if (FTable) {
    PrvniVetaTabulky();
    return;
  }
  if (FSoubor_LHP.empty()) return;
  const std::string cesta = FSoubor_LHP;
  Close();
  FSoubor_LHP = cesta;
  OtevriText();
  if (FOtevreny) Next();
}

void TUnivStareLHP::Next() {
  if (FTable) {
    if (FTable->Eof()) return;
    FTable->Next();
    ++FCisloRadku;
    PreskocRadkyTabulky();
    return;
  }
  if (!FOtevreny) {
    fEof1 = true;
    return;
  }
  // A line whose compartment number is no number (a damaged file) is no record: it is reported with
  // its place and passed over, so that it makes no compartment and takes no description record. At
  // the end the last record stays current.
  const std::string predchozi = FSRadek;
  const std::array<std::size_t, kPocetPoli + 1> predchoziHranice = FHranice;
  const bool predchoziMa = FMaRadek;
  std::string bajty;
  while (true) {
    if (!NactiRadek(bajty)) {
      FSRadek = predchozi;
      FHranice = predchoziHranice;
      FMaRadek = predchoziMa;
      fEof1 = true;
      if (FPopisFileExistuje) OhlasNepouzitePopisy();
      return;
    }
    std::string duvod;
    const TVadaVety vada = RozborVety(bajty, &duvod);
    if (vada == TVadaVety::Zadna) {
      RozdelRadek(bajty);
      FMaRadek = true;
      break;
    }
    // A line that is no whole record (cut short, two records run together, another kind of text) would
    // give a species row of the wrong fields: it is named once with its place and passed over.
    std::set<long>& ohlasene = vada == TVadaVety::Oddeleni ? FVynechaneRadky
                               : vada == TVadaVety::Kratka ? FNeuplneRadky
                                                           : FJinyTvarRadky;
    if (!ohlasene.insert(FCisloRadku).second) continue;
    const ui::TRowPlace misto(FSoubor_LHP, FCisloRadku);
    ui::ReportRowMessage(vada == TVadaVety::Oddeleni ? "lhp160-oddeleni"
                         : vada == TVadaVety::Kratka ? "lhp160-neuplny"
                                                     : "lhp160-tvar",
                         duvod + "; řádek je vynechán.", ui::TMessageKind::Error);
  }
  fEof1 = false;
  ++FPocetNactenych;
  if (FPopisFileExistuje) NactiPopis();
}

void TUnivStareLHP::PrvniVetaTabulky() {
  FTable->First();
  FCisloRadku = 1;
  FPocetNactenych = 0;
  PreskocRadkyTabulky();
}

void TUnivStareLHP::PreskocRadkyTabulky() {
  for (; !FTable->Eof(); FTable->Next(), ++FCisloRadku) {
    std::string duvod;
    const TVadaVety vada = RozborRadkuTabulky(*FTable, &duvod);
    if (vada == TVadaVety::Zadna) {
      ++FPocetNactenych;
      return;
    }
    // A row that is no record would give a compartment or species row of the wrong fields, as a line of
    // a text file would: named once with its place and passed over.
    std::set<long>& ohlasene = vada == TVadaVety::Oddeleni ? FVynechaneRadky : FJinyTvarRadky;
    if (!ohlasene.insert(FCisloRadku).second) continue;
    const ui::TRowPlace misto(FSoubor_LHP, FCisloRadku);
    ui::ReportRowMessage(vada == TVadaVety::Oddeleni ? "lhp160-oddeleni" : "lhp160-tvar", duvod + "; řádek je vynechán.",
                         ui::TMessageKind::Error);
  }
}

bool TUnivStareLHP::NactiRadek(std::string& bajty) { return DalsiRadekTextu(FText, FPozice, bajty, FCisloRadku); }

void TUnivStareLHP::RozdelRadek(std::string_view bajty) {
  FSRadek = sys::ToUtf8(bajty, sys::TCodePage::Cp1250);
  // The byte offsets of the field boundaries.
  std::size_t bajt = 0;
  int znak = 0;
  for (int i = 0; i <= kPocetPoli; ++i) {
    const int cil = kZacatky[static_cast<std::size_t>(i)];
    while (znak < cil && bajt < FSRadek.size()) {
      ++bajt;
      while (bajt < FSRadek.size() && (static_cast<unsigned char>(FSRadek[bajt]) & 0xC0) == 0x80) ++bajt;
      ++znak;
    }
    FHranice[static_cast<std::size_t>(i)] = bajt;
  }
}

void TUnivStareLHP::IndexujPopisy() {
  FPopisDleDilce.clear();
  FPouzitePopisy.assign(FPopisy.size() / kDelkaPopisu, false);
  FVadnePopisy.clear();
  for (std::size_t i = 0; i < FPouzitePopisy.size(); ++i) {
    const std::string_view zaznam = std::string_view(FPopisy).substr(i * kDelkaPopisu, kDelkaPopisu);
    if (!JeZaznamPopisu(zaznam, true)) {
      FVadnePopisy[i] = kZaznamNeniPopis;
      continue;
    }
    const auto [kde, novy] = FPopisDleDilce.emplace(KlicPopisu(zaznam), i);
    if (!novy)
      FVadnePopisy[i] = "Záznam popisuje dílec " + std::to_string(kde->first.first) + kde->first.second +
                        " jako už záznam " + std::to_string(kde->second + 1) + "; záznam je vynechán.";
  }
  const std::size_t zbytek = FPopisy.size() % kDelkaPopisu;
  if (zbytek > 0)
    FVadnePopisy[FPouzitePopisy.size()] = "Soubor končí uprostřed záznamu (" + std::to_string(zbytek) + " z " +
                                          std::to_string(kDelkaPopisu) + " bajtů); záznam je vynechán.";
}

void TUnivStareLHP::NactiPopis() {
  // The description belongs to the subcompartment its designation names: its compartment number and
  // letter (a line without D8 names none). A record file and its description file that list their
  // subcompartments in other orders, or one of them without a subcompartment, still match.
  TKlicDilce klic{Cislo(7), common::Trimmed(D(8))};
  if (FMaKlicPopisu && klic == FKlicPopisu) return;
  FMaKlicPopisu = true;
  FKlicPopisu = klic;
  const auto kde = FPopisDleDilce.find(klic);
  if (kde != FPopisDleDilce.end()) {
    FSPopis = TPopisText::ZBajtu(std::string_view(FPopisy).substr(kde->second * kDelkaPopisu, kDelkaPopisu));
    FPouzitePopisy[kde->second] = true;
    return;
  }
  FSPopis = {};
  if (!FChybejiciPopisy.insert(klic).second) return;
  const ui::TRowPlace misto(FSoubor_LHP, FCisloRadku);
  ui::ReportRowMessage("lhp160-popis",
                       "Soubor popisů " + VUvozovkach(JmenoPopisu(FSoubor_LHP)) + " nemá popis dílce " +
                           std::to_string(klic.first) + klic.second + "; dílec " + std::to_string(klic.first) +
                           klic.second + " zůstává bez popisu.",
                       ui::TMessageKind::Error);
}

void TUnivStareLHP::OhlasNepouzitePopisy() {
  const std::string popis = JmenoPopisu(FSoubor_LHP);
  const auto ohlas = [&](std::size_t i, const std::string& text) {
    if (!FVynechanePopisy.insert(i).second) return;
    const ui::TRowPlace misto(popis, static_cast<long>(i + 1));
    ui::ReportRowMessage("lhp160-popis", text, ui::TMessageKind::Error);
  };
  for (std::size_t i = 0; i <= FPouzitePopisy.size(); ++i) {
    const auto vada = FVadnePopisy.find(i);
    if (vada != FVadnePopisy.end()) {
      ohlas(i, vada->second);
    } else if (i < FPouzitePopisy.size() && !FPouzitePopisy[i]) {
      const auto [odd, dil] = KlicPopisu(std::string_view(FPopisy).substr(i * kDelkaPopisu, kDelkaPopisu));
      ohlas(i, "Záznam popisuje dílec " + std::to_string(odd) + dil + ", který soubor vět " + VUvozovkach(FSoubor_LHP) +
                   " nemá; záznam je vynechán.");
    }
  }
}

bool TUnivStareLHP::MaPopisDilce(std::int32_t odd, const std::string& dil) const {
  return FPopisFileExistuje && FPopisDleDilce.count({odd, common::Trimmed(dil)}) > 0;
}

bool TUnivStareLHP::Eof1() const {
  if (FTable) return FTable->Eof();
  return fEof1;
}

std::string TUnivStareLHP::D(int n) const {
  if (n < 1 || n > kPocetPoli) return {};
  if (FTable) {
    if (FTable->Eof()) return {};
    const db::TField* f = FTable->FindField("D" + std::to_string(n));
    return f && !f->IsNull() ? f->AsString() : std::string();
  }
  if (!FMaRadek) return {};
  const std::size_t od = FHranice[static_cast<std::size_t>(n - 1)];
  const std::size_t po = FHranice[static_cast<std::size_t>(n)];
  return FSRadek.substr(od, po - od);
}

std::int32_t TUnivStareLHP::Cislo(int n) const {
  const std::string d = D(n);
  // The one reading of a column of digits alone, as the exchange import reads its own: a value with
  // more than digits and blanks (a sign, a letter, a point), or a blank inside its digits (blanks pad the
  // field at either end), gives the number of its digits and is named with the file, the line and the
  // field, once per command.
  const sys::TCteniCislic c = sys::CtiCislice(d);
  if (c.Ohlasit()) OhlasPole(n, "lhp160-cislo", sys::ProcCislic(c));
  return static_cast<std::int32_t>(c.Cislo);
}

void TUnivStareLHP::OhlasPole(int n, std::string_view druh, const std::string& co) const {
  const std::string pole = "D" + std::to_string(n);
  const ui::TRowPlace misto(FSoubor_LHP, FCisloRadku);
  ui::OhlasHodnotuJednou(druh, FSoubor_LHP + '\n' + std::to_string(FCisloRadku) + '\n' + pole,
                         "pole " + pole + ", hodnota \"" + D(n) + "\" " + co);
}

void TUnivStareLHP::VynechVetu(std::string_view druh, const std::string& text) {
  if (!FNezarazeneVety.insert(FCisloRadku).second) return;
  // A compartment built again by another source of the same file within one command names it once.
  const ui::TRowPlace misto(FSoubor_LHP, FCisloRadku);
  ui::ReportRowMessageOnce(druh, FSoubor_LHP + '\n' + std::to_string(FCisloRadku), text, ui::TMessageKind::Error);
}

namespace {

// A source holds records when they are the most part of its lines or rows and the first of them is
// one (`prvni`: why the first is not, or empty).
void RozhodniObsah(TObsahZdrojeLHP& obsah, const std::string& prvni) {
  obsah.Druh = obsah.Vet > 0 && obsah.Vet >= obsah.Jinych ? TDruhZdrojeLHP::Vety : TDruhZdrojeLHP::ZadnaVeta;
  if (obsah.Druh == TDruhZdrojeLHP::Vety && !prvni.empty()) {
    obsah.Druh = TDruhZdrojeLHP::ZadnaVeta;
    obsah.Duvod = "nezačíná větou LHP 160 (první řádek: " + prvni + ")";
  }
}

// A record file is text whose lines are for the most part records (a line holding a NUL byte or another
// control character is none: a database, a table, an archive or random bytes give next to none), and
// it begins with a record, the one the unit's header comes from (an exchange file begins with its
// table's name). A NUL or a Ctrl+Z in a few lines makes those lines no records, named as they are read.
void ObsahVet(const std::string& text, TObsahZdrojeLHP& obsah) {
  std::size_t pozice = 0;
  long cislo = 0;
  std::string prvni;
  for (std::string bajty; DalsiRadekTextu(text, pozice, bajty, cislo);) {
    std::string duvod;
    const bool veta = RozborVety(bajty, &duvod) == TVadaVety::Zadna;
    ++(veta ? obsah.Vet : obsah.Jinych);
    if (obsah.Vet + obsah.Jinych == 1 && !veta) prvni = duvod;
  }
  RozhodniObsah(obsah, prvni);
}

}  // namespace

bool JeTabulkaDBase(const std::string& cesta, std::error_code& ec) {
  ec.clear();
  std::FILE* f = sys::OpenForReading(sys::FindNoCase(sys::NativePath(cesta)), ec);
  if (f == nullptr) return false;
  // The header's first 32 bytes, then its field descriptors (32 bytes each) up to the header's length.
  std::string h(32, '\0');
  std::size_t n = sys::ReadBlock(f, h.data(), h.size(), ec);
  const auto bajt = [&h](std::size_t i) { return static_cast<unsigned char>(h[i]); };
  const unsigned hlavicka = n == 32 ? bajt(8) | (bajt(9) << 8) : 0, zaznam = n == 32 ? bajt(10) | (bajt(11) << 8) : 0;
  if (!ec && n == 32 && hlavicka > 32) {
    h.resize(hlavicka);
    n += sys::ReadBlock(f, h.data() + 32, hlavicka - 32, ec);
  }
  std::fclose(f);
  if (ec || n < 32 || n < hlavicka) return false;
  // The version byte of the dBase kinds (dBase III to 7, FoxPro, Visual FoxPro), a header of the 32
  // bytes and at least one field descriptor ended by the byte 0Dh, each descriptor a name of ASCII
  // letters, digits or "_" and a field kind that is a letter, and a record of the deletion mark and the
  // fields' widths. The date of the last change (which some programs leave 0/0/0) tells nothing. Text
  // (a record begins with digits) has none of it.
  static constexpr unsigned char kVerze[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63,
                                             0x83, 0x8B, 0x8E, 0xCB, 0xE5, 0xF5, 0xFB};
  if (std::find(std::begin(kVerze), std::end(kVerze), bajt(0)) == std::end(kVerze)) return false;
  if (hlavicka < 65 || zaznam < 2) return false;
  unsigned sirka = 1, sirkaClipper = 1;   // a C field's width in two bytes, as Clipper and FoxPro write it
  std::size_t pole = 0;
  std::size_t od = 32;
  for (; od + 32 <= hlavicka && bajt(od) != 0x0D; od += 32, ++pole) {
    std::size_t k = 0;
    for (; k < 11 && bajt(od + k) != 0; ++k) {
      const unsigned char c = bajt(od + k);
      if (!std::isalnum(c) && c != '_') return false;
    }
    if (k == 0 || !std::isalpha(bajt(od + 11))) return false;
    sirka += bajt(od + 16);
    sirkaClipper += bajt(od + 16) + (std::toupper(bajt(od + 11)) == 'C' ? bajt(od + 17) << 8 : 0);
  }
  return pole > 0 && od < hlavicka && bajt(od) == 0x0D && (sirka == zaznam || sirkaClipper == zaznam);
}

TObsahZdrojeLHP ObsahZdrojeLHP(const std::string& cesta, db::TSession* session) {
  TObsahZdrojeLHP obsah;
  std::error_code ec;
  const bool dbase = JeTabulkaDBase(cesta, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    obsah.Druh = TDruhZdrojeLHP::NelzeCist;
    obsah.Duvod = sys::TextOfReadFailure("Soubor starého LHP", cesta, ec) + " Cílová data zůstávají, jak byla.";
    return obsah;
  }
  obsah.Tabulka = dbase;
  if (dbase) {
    try {
      std::unique_ptr<db::TSession> vlastni;
      if (session == nullptr) {
        vlastni = std::make_unique<db::TSession>();
        session = vlastni.get();
      }
      db::TTable t(*session);
      OtevriTabulkuVet(t, cesta);
      // A table of records has every field of one, and its rows are records as the lines of a text
      // file are: most of them, the first among them.
      if (const std::string chybi = ChybejiciPoleTabulky(t); !chybi.empty()) {
        obsah.Duvod = "nemá pole " + chybi + " věty LHP 160";
        return obsah;
      }
      std::string prvni;
      for (t.First(); !t.Eof(); t.Next()) {
        std::string duvod;
        const bool veta = RozborRadkuTabulky(t, &duvod) == TVadaVety::Zadna;
        ++(veta ? obsah.Vet : obsah.Jinych);
        if (obsah.Vet + obsah.Jinych == 1 && !veta) prvni = duvod;
      }
      RozhodniObsah(obsah, prvni);
    } catch (const ui::EPrikazPrerusen&) {
      throw;
    } catch (const std::exception& e) {
      obsah.Druh = TDruhZdrojeLHP::NelzeCist;
      obsah.Duvod = common::TextChyby(e);
    }
    return obsah;
  }
  std::string text;
  try {
    if (!CtiTextVet(cesta, text)) {
      obsah.Druh = TDruhZdrojeLHP::NelzeCist;
      obsah.Duvod = sys::TextOfReadFailure("Soubor starého LHP", cesta,
                                           std::make_error_code(std::errc::no_such_file_or_directory));
      return obsah;
    }
  } catch (const ESouborLHPOdmitnut& e) {
    // A file refused as text: its bytes as they are tell whether it holds records at all (a database or
    // a table holds none, and is no record file); one that does is refused for its text.
    std::string bajty;
    try {
      if (CtiSoubor(cesta, "Soubor starého LHP", bajty)) ObsahVet(bajty, obsah);
    } catch (const ESouborLHPOdmitnut&) {
    }
    if (obsah.Druh != TDruhZdrojeLHP::ZadnaVeta) {
      obsah.Druh = TDruhZdrojeLHP::NelzeCist;
      obsah.Duvod = e.what();
    }
    return obsah;
  }
  ObsahVet(text, obsah);
  return obsah;
}

}  // namespace dozizi::forestunit::lhp160
