// standardformat.cpp — bytes, letter codes, number forms and value conversions of the standard.
#include "forestunit/exchange/standardformat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "platform/sys/compose.h"
#include "platform/sys/hodnotydane.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"
#include "platform/sys/textsouboru.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::exchange {

namespace {

std::string TextChyby(const TMistoHodnoty& misto, std::string_view hodnota) {
  // A whole number of more than 32 bits is a number all the same: told as out of range.
  const std::string bezMezer = common::BezMezer(hodnota);
  const std::size_t od = !bezMezer.empty() && (bezMezer[0] == '-' || bezMezer[0] == '+') ? 1 : 0;
  const bool celeCislo = bezMezer.size() > od && bezMezer.find_first_not_of("0123456789", od) == std::string::npos;
  return "Soubor \"" + misto.Soubor + "\", řádek " + std::to_string(misto.Radek) + ", sloupec \"" + misto.Sloupec +
         "\": hodnota \"" + std::string(hodnota) + "\" " +
         (celeCislo ? "je celé číslo mimo rozsah, který import čte (od -2147483648 do 2147483647)." : "není celé číslo.");
}

}  // namespace

// The Windows-1250 table of the platform keeps every byte, its five unassigned ones included.
std::string BajtyNaText(std::string_view bytes) { return sys::ToUtf8(bytes, sys::TCodePage::Cp1250); }

std::string TextNaBajty(std::string_view text) { return sys::FromUtf8(text, sys::TCodePage::Cp1250); }

std::string TextZeStandardu(std::string_view value) { return common::Latin2NaWin(value); }

namespace {

// Whether Windows-1250 has the character, and its byte.
bool BajtZnaku(char32_t c, unsigned char& bajt) {
  std::string znak, out;
  sys::Utf8Append(znak, c);
  char32_t chybi = 0;
  if (!sys::FromUtf8Exact(znak, sys::TCodePage::Cp1250, out, chybi) || out.size() != 1) return false;
  bajt = static_cast<unsigned char>(out[0]);
  return true;
}

// Whether a value written with its letters' codes carries the character: a letter of the table, or a
// character of Windows-1250 whose byte is no letter's code.
bool NesePismeno(char32_t c) {
  // The letters of the table all lie below U+0180: those characters are answered from a table.
  static const std::array<bool, 0x180> kNese = [] {
    std::array<bool, 256> kod{};
    for (int r = 1; r <= 38; ++r) kod[common::Latin2Byte(r)] = true;
    std::array<bool, 0x180> nese{};
    for (char32_t z = 0; z < nese.size(); ++z) {
      unsigned char b = 0;
      nese[z] = z < 0x80 || common::JePismenoTabulky(z) || (BajtZnaku(z, b) && !kod[b]);
    }
    return nese;
  }();
  if (c < kNese.size()) return kNese[c];
  unsigned char b = 0;
  if (!BajtZnaku(c, b)) return false;
  for (int r = 1; r <= 38; ++r)
    if (common::Latin2Byte(r) == b) return false;
  return true;
}

// The stored letter codes as a page of the letter test: each code byte is its letter, every other byte
// the character of Windows-1250, as a file of the standard is read. In a file of single bytes the
// letters of Windows-1250 that are no code are those of values written as held (`drzene`); what an
// editor showed of a file in Windows-1250 and saved in Unicode is judged without them, so that a text
// typed in letters never passes for the codes.
sys::TStrankaPismen StrankaKodu(bool drzene) {
  sys::TStrankaPismen k = sys::StrankaCp1250();
  k.Nazev = "kódech písmen standardu";
  if (drzene) k.Drzene = k.Pismeno;
  k.Pismeno.fill(false);
  for (int r = 1; r <= 38; ++r) {
    const unsigned char b = common::Latin2Byte(r);
    k.Znak[b - 0x80] = sys::Utf8Decode(TextZeStandardu(BajtyNaText(std::string(1, static_cast<char>(b))))).at(0);
    k.Pismeno[b - 0x80] = true;
    k.Drzene[b - 0x80] = false;
  }
  return k;
}

const sys::TStrankaPismen& StrankaKoduStandardu() {
  static const sys::TStrankaPismen s = StrankaKodu(true);
  return s;
}

const sys::TStrankaPismen& StrankaKoduVUnicode() {
  static const sys::TStrankaPismen s = StrankaKodu(false);
  return s;
}

}  // namespace

bool TextSouboruNaBajty(std::string_view text, std::string& bajty, char32_t& chybi) {
  // Ô and ô are stored with the codes of Ö and ö, which are theirs in code page 852.
  std::u32string znaky = sys::Utf8Decode(text);
  for (char32_t& c : znaky) {
    if (c == U'Ô') c = U'Ö';
    if (c == U'ô') c = U'ö';
    if (!NesePismeno(c)) {
      chybi = c;
      return false;
    }
  }
  return sys::FromUtf8Exact(common::WinNaLatin2(sys::Utf8Encode(znaky)), sys::TCodePage::Cp1250, bajty, chybi);
}

sys::TRozpoznanyText TextSouboruStandardu(std::string bajty) {
  static const sys::TCteniTextu cteni{TextSouboruNaBajty,
                                      {&StrankaKoduStandardu(), &sys::StrankaCp1250(), &sys::StrankaIso88592()},
                                      &StrankaKoduStandardu(),
                                      {&StrankaKoduVUnicode(), &sys::StrankaCp1250()}};
  return sys::RozpoznejText(std::move(bajty), cteni);
}

// Beside the characters a value cannot carry (standardformat.h), a letter written with its mark apart
// ("e" U+0301) is written as the one letter it makes, and a line break (CR LF, LF or CR), which a reader
// drops inside a value and which ends a row, and a NUL byte are written as a blank each; `nahrazene`
// receives a line break as LF, and TNahrazeneZnaky names it "konec řádku (CR LF, LF nebo CR)", a NUL
// "znak NUL (nulový bajt)".
namespace {

// A line break (CR LF, LF or CR) or a NUL byte: a reader ends a row at a line break and drops CR and
// LF inside a value, and a NUL is no text. Each is written as a blank.
bool JeNenesenyRidici(std::string_view value) { return value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

void Zaznamenej(std::u32string* nahrazene, char32_t c) {
  if (nahrazene != nullptr && nahrazene->find(c) == std::u32string::npos) nahrazene->push_back(c);
}

}  // namespace

std::string NesenePismena(std::string_view value, bool kodyPismen, std::u32string* nahrazene) {
  const bool ridici = JeNenesenyRidici(value);
  if (!ridici && sys::IsAscii(value)) return std::string(value);
  // A letter written with its mark apart ("e" U+0301) is the letter the standard carries.
  std::string slozene;
  value = sys::ComposedLetters(value, slozene);
  std::string out;
  out.reserve(value.size());
  bool zmena = !slozene.empty();
  const std::u32string znaky = sys::Utf8Decode(value);
  for (std::size_t i = 0; i < znaky.size(); ++i) {
    const char32_t c = znaky[i];
    if (ridici && (c == U'\r' || c == U'\n' || c == 0)) {
      // CR LF is one line break, named as LF.
      if (c == U'\r' && i + 1 < znaky.size() && znaky[i + 1] == U'\n') ++i;
      out += ' ';
      zmena = true;
      Zaznamenej(nahrazene, c == 0 ? char32_t{0} : U'\n');
      continue;
    }
    unsigned char b = 0;
    const bool nese = c < 0x80 || (kodyPismen ? NesePismeno(c) : BajtZnaku(c, b));
    if (nese) {
      sys::Utf8Append(out, c);
      continue;
    }
    out += sys::PlainFormOf(c);
    zmena = true;
    Zaznamenej(nahrazene, c);
  }
  return zmena ? out : std::string(value);
}

std::string TextDoStandardu(std::string_view value, std::u32string* nahrazene) {
  const std::string out = NesenePismena(value, true, nahrazene);
  // WinNaLatin2Rozs writes both separators as blanks.
  for (const char c : out)
    if (c == kOddelovacPropert || c == kOddelovacNasobnychHodnot) Zaznamenej(nahrazene, static_cast<char32_t>(c));
  return common::WinNaLatin2Rozs(out);
}

std::string TextBezOddelovacu(std::string_view value, std::u32string* nahrazene) {
  std::string out = NesenePismena(value, false, nahrazene);
  for (char& c : out)
    if (c == kOddelovacPropert || c == kOddelovacNasobnychHodnot) {
      Zaznamenej(nahrazene, static_cast<char32_t>(c));
      c = ' ';
    }
  return out;
}

std::string PismenaDoStandardu(std::string_view value, std::u32string* nahrazene) {
  std::string out = common::WinNaLatin2(NesenePismena(value, true, nahrazene));
  for (char& c : out)
    if (c == kOddelovacPropert) {
      Zaznamenej(nahrazene, static_cast<char32_t>(c));
      c = ' ';
    }
  return out;
}

namespace {

// Records among `nahrazene` the number `value` whose `text`, as the standard writes it with
// `platnychCislic` significant digits, does not give it back to two decimals (the significant digits
// rounded it, or it went into an exponent): kZaokrouhleneCislo, the number as held, the mark, the text
// written, the mark, the significant digits, the mark.
void ZaznamenejZaokrouhleni(double value, std::string_view text, int platnychCislic, std::u32string* nahrazene) {
  if (!nahrazene || !std::isfinite(value)) return;
  // Half a hundredth either way is what writing two decimals gives; a reading of the text further off
  // lost more than that.
  const double zpet = PrevodReal(text);
  if (std::abs(zpet - value) <= 0.005 + std::abs(value) * 1e-15) return;
  char drzene[32];
  const auto [konec, chyba] = std::to_chars(drzene, drzene + sizeof drzene, value);
  if (chyba != std::errc()) return;
  nahrazene->push_back(kZaokrouhleneCislo);
  for (const char* c = drzene; c != konec; ++c) nahrazene->push_back(static_cast<unsigned char>(*c));
  nahrazene->push_back(kZaokrouhleneCislo);
  for (const char c : text) nahrazene->push_back(static_cast<unsigned char>(c));
  nahrazene->push_back(kZaokrouhleneCislo);
  for (const char c : std::to_string(platnychCislic)) nahrazene->push_back(static_cast<unsigned char>(c));
  nahrazene->push_back(kZaokrouhleneCislo);
}

}  // namespace

void ZaznamenejZkraceni(std::string_view drzena, std::string_view zapsana, std::u32string* nahrazene) {
  if (!nahrazene) return;
  nahrazene->push_back(kZkracenaHodnota);
  nahrazene->append(sys::Utf8Decode(drzena));
  nahrazene->push_back(kZkracenaHodnota);
  nahrazene->append(sys::Utf8Decode(zapsana));
  nahrazene->push_back(kZkracenaHodnota);
}

void TNahrazeneZnaky::Ohlas(const std::string& soubor, const std::string& sloupec, std::int32_t radek,
                            std::u32string_view znaky) {
  const std::string kde =
      "Soubor " + soubor + ", sloupec " + sloupec + (radek > 0 ? ", řádek " + std::to_string(radek) : std::string(", nadpis sloupce"));
  for (std::size_t i = 0; i < znaky.size(); ++i) {
    const char32_t c = znaky[i];
    if (c == kZaokrouhleneCislo) {
      // The number as held, the text written and the significant digits, each of ASCII characters.
      std::string casti[3];
      for (std::string& cast : casti)
        while (++i < znaky.size() && znaky[i] != kZaokrouhleneCislo) cast += static_cast<char>(znaky[i]);
      ui::Ui().Log(kde + ": číslo " + casti[0] + " standard zapíše jen na " +
                   casti[2] + " platných číslic, je zapsáno jako " + casti[1] + ".");
      continue;
    }
    if (c == kZkracenaHodnota) {
      // The value as held and the text written.
      std::string casti[2];
      for (std::string& cast : casti)
        while (++i < znaky.size() && znaky[i] != kZkracenaHodnota) sys::Utf8Append(cast, znaky[i]);
      ui::Ui().Log(kde + ": hodnotu \"" + casti[0] + "\" standard nepřenese celou, je zapsána jako \"" + casti[1] +
                   "\".");
      continue;
    }
    if (!FOhlasene.emplace(soubor, sloupec, c).second) continue;
    std::string co;
    if (c == U'\n') {
      co = "konec řádku (CR LF, LF nebo CR) standard nepřenese, je zapsán jako mezera";
    } else if (c == kSpojeneRadky) {
      co = "řádky textu standard nepřenese, jsou spojeny dvěma mezerami";
    } else if (c == 0) {
      co = "znak NUL (nulový bajt) standard nepřenese, je zapsán jako mezera";
    } else if (c == static_cast<char32_t>(kOddelovacPropert) || c == static_cast<char32_t>(kOddelovacNasobnychHodnot)) {
      // A separator inside a value would split it, or the row.
      co = std::string("znak \"") + static_cast<char>(c) + "\" odděluje hodnoty souboru, standard ho v hodnotě nepřenese, "
           "je zapsán jako mezera";
    } else {
      std::string znak;
      sys::Utf8Append(znak, c);
      co = "znak \"" + znak + "\" standard nepřenese, je zapsán jako \"" + std::string(sys::PlainFormOf(c)) + "\"";
    }
    ui::Ui().Log(kde + ": " + co + ".");
  }
}

bool JeVolnyText(std::string_view sloupec) {
  for (const std::string_view volny : {"LHC_NAZ", "LHP_VUZ", "LHP_Z_VUZ", "LHP_LIC", "LHP_Z_LIC", "MAJ_NAZ", "KU_NAZ",
                                       "POR_TEXT", "PSK_TEXT", "ETAZ_TEXT", "BZL_VYUZ", "JP_VYUZ", "OST_VYUZ",
                                       // the code lists' descriptions (organisation levels, cadastres,
                                       // forest managers' names) and the management sets' names
                                       "POPIS", "JMENO", "NAZEV_HS"})
    if (sys::SameTextAscii(sloupec, volny)) return true;
  return false;
}

bool NulovyBajtNaMezeru(std::string& hodnota, std::string_view sloupec) {
  const bool volny = JeVolnyText(sloupec);
  if (volny) std::replace(hodnota.begin(), hodnota.end(), '\0', ' ');
  else hodnota.clear();
  return volny;
}

std::string CeleCisloDoStandardu(std::int64_t value) { return std::to_string(value); }

std::string RealDoStandardu(double value, int platnychCislic, std::u32string* nahrazene) {
  // An export writes the same few values again and again (areas, shares, nothing at all): the text of
  // each is made once and kept by what alone decides it, the value's bits, the significant digits and
  // the user's separator.
  struct TZapsane {
    std::uint64_t Bity = 0;
    int Platnych = -1;
    char Oddelovac = 0;
    std::string Text;
  };
  thread_local std::array<TZapsane, 256> zapsane;
  const auto bity = std::bit_cast<std::uint64_t>(value);
  const char oddelovac = sys::DecimalSeparator();
  TZapsane& z = zapsane[((bity ^ (bity >> 32)) * 0x9E3779B97F4A7C15ull) >> 56];
  if (z.Bity != bity || z.Platnych != platnychCislic || z.Oddelovac != oddelovac) {
    // RealNaTextSTeckou writes "." whichever separator the user has.
    z = {bity, platnychCislic, oddelovac,
         common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, platnychCislic, 2, value)};
  }
  ZaznamenejZaokrouhleni(value, z.Text, platnychCislic, nahrazene);
  return z.Text;
}

EChybaPrevoduStandardu::EChybaPrevoduStandardu(const TMistoHodnoty& misto, std::string_view hodnota)
    : std::runtime_error(TextChyby(misto, hodnota)), FMisto(misto) {}

namespace {

// The digits of a value, its blanks left out, as a number: nullopt when the value holds anything else
// or more than nine digits (the readers below take those). No digits at all read as 0.
std::optional<std::int32_t> JenCislice(std::string_view value) {
  std::int32_t n = 0;
  int cislic = 0;
  for (const char c : value) {
    if (c == ' ') continue;
    if (c < '0' || c > '9' || ++cislic > 9) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::int32_t PrevodIntObecne(std::string_view value, const TMistoHodnoty& misto) {
  // Digits alone, as the files write their whole numbers, read at once.
  if (const auto n = JenCislice(value)) return *n;
  // A sign and decimal digits, by the one reading of whole numbers: never hexadecimal ("0x1A", "$1A").
  const auto n = sys::CeleCisloDane(common::BezMezer(value), INT32_MIN, INT32_MAX);
  if (!n) throw EChybaPrevoduStandardu(misto, value);
  return static_cast<std::int32_t>(*n);
}

std::int32_t PrevodIntCislice(std::string_view value, const TMistoHodnoty& misto) {
  // Up to nine digits among other characters are the number they write.
  std::int32_t cislo = 0;
  int cislic = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') continue;
    if (++cislic > 9) break;
    cislo = cislo * 10 + (c - '0');
  }
  if (cislic <= 9) return cislo;
  const auto n = sys::CeleCisloDane(common::JenCislice(value), INT32_MIN, INT32_MAX);
  if (!n) throw EChybaPrevoduStandardu(misto, value);
  return static_cast<std::int32_t>(*n);
}

std::int32_t PrevodNum(std::string_view value) { return static_cast<std::int32_t>(sys::CtiCislice(value).Cislo); }

double PrevodReal(std::string_view value) { return CtiRealStandardu(value).value_or(0.0); }

std::optional<double> CtiRealStandardu(std::string_view value) {
  // Digits, or digits, a point and digits, as the files write their numbers (blanks aside, at most 15
  // characters), read at once: with either decimal separator of the user the reading below gives them
  // that value (a point that is not the user's separator is tried as the other one).
  // At most 15 digits make a whole number below 2^53, and a power of ten up to 10^15 is a double as it
  // is: the one division of the two is the nearest double to the number written, as a reading of the
  // text gives it.
  const char oddelovac = sys::DecimalSeparator();
  if (oddelovac == '.' || oddelovac == ',') {
    static constexpr double kMocniny[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t kNejvic = 15;   // characters, the point included
    std::size_t n = 0;
    std::uint64_t cislice = 0;
    std::size_t desetinnych = 0;
    bool tecka = false;
    bool jine = false;
    char posledni = 0;
    for (const char c : value) {
      if (c == ' ') continue;
      if (n == kNejvic || !((c >= '0' && c <= '9') || (c == '.' && !tecka && n > 0))) {
        jine = true;
        break;
      }
      if (c == '.') {
        tecka = true;
      } else {
        cislice = cislice * 10 + static_cast<std::uint64_t>(c - '0');
        if (tecka) ++desetinnych;
      }
      posledni = c;
      ++n;
    }
    if (!jine && n == 0) return 0.0;
    if (!jine && posledni != '.') return static_cast<double>(cislice) / kMocniny[desetinnych];
  }
  return sys::RealDane(common::BezMezer(value));
}

std::string PrevodText(std::string_view value) { return std::string(value); }
std::string PrevodPismena(std::string_view value) { return common::Latin2NaWin(value); }

}  // namespace dozizi::forestunit::exchange
