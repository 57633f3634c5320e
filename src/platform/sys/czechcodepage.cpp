// czechcodepage.cpp — the three Czech letter tables, the detection and the letter test of a whole file.
#include "platform/sys/czechcodepage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/sys/text.h"
#include "platform/sys/textsouboru.h"

namespace dozizi::sys {
namespace {

constexpr int kLetters = 38;
using TTable = std::array<unsigned char, kLetters>;

// Á É Í Ĺ Ó Ŕ Ú Ý á é í ĺ ó ŕ ú ý Č Ď Ě Ľ Ň Ö Ř Š Ť Ů Ž č ď ě ň ö ř š ť ů ž ľ
constexpr TTable kCp1250 = {0xC1, 0xC9, 0xCD, 0xC5, 0xD3, 0xC0, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xE5, 0xF3,
                            0xE0, 0xFA, 0xFD, 0xC8, 0xCF, 0xCC, 0xBC, 0xD2, 0xD6, 0xD8, 0x8A, 0x8D, 0xD9,
                            0x8E, 0xE8, 0xEF, 0xEC, 0xF2, 0xF6, 0xF8, 0x9A, 0x9D, 0xF9, 0x9E, 0xBE};
constexpr TTable kCp852 = {0xB5, 0x90, 0xD6, 0x91, 0xE0, 0xE8, 0xE9, 0xED, 0xA0, 0x82, 0xA1, 0x92, 0xA2,
                           0xEA, 0xA3, 0xEC, 0xAC, 0xD2, 0xB7, 0x95, 0xD5, 0xE2, 0xFC, 0xE6, 0x9B, 0xDE,
                           0xA6, 0x9F, 0xD4, 0xD8, 0xE5, 0x94, 0xFD, 0xE7, 0x9C, 0x85, 0xA7, 0x96};
constexpr TTable kKamenicky = {0x8F, 0x90, 0x8B, 0x4C, 0x95, 0xAB, 0x97, 0x9D, 0xA0, 0x82, 0xA1, 0x8D, 0xA2,
                               0xAA, 0xA3, 0x98, 0x80, 0x85, 0x89, 0x9C, 0xA5, 0xA7, 0x9E, 0x9B, 0x86, 0xA6,
                               0x92, 0x87, 0x83, 0x88, 0xA4, 0x94, 0xA9, 0xA8, 0x9F, 0x96, 0x91, 0x8C};

int IndexIn(const TTable& table, unsigned char b) {
  for (int i = 0; i < kLetters; ++i) {
    if (table[static_cast<std::size_t>(i)] == b) return i;
  }
  return -1;
}

bool AllHighBytesIn(std::string_view text, const TTable& table) {
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b > 128 && IndexIn(table, b) < 0) return false;
  }
  return true;
}

}  // namespace

bool IsCp1250CzechText(std::string_view text) { return AllHighBytesIn(text, kCp1250); }

bool IsCp852CzechText(std::string_view text) { return AllHighBytesIn(text, kCp852); }

int DetectCzechCodePage(std::string_view text) {
  bool is1250 = true;
  bool is852 = true;
  bool isKamenicky = true;
  int result = kCodePageAscii;
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b <= 128) continue;
    if (is1250 && IndexIn(kCp1250, b) < 0) is1250 = false;
    if (is852 && IndexIn(kCp852, b) < 0) is852 = false;
    if (isKamenicky && IndexIn(kKamenicky, b) < 0) isKamenicky = false;
    result = kCodePageUndecided;
    if (is1250 && !is852 && !isKamenicky) return kCodePage1250;
    if (isKamenicky && !is1250 && !is852) return kCodePageKamenicky;
    if (is852 && !is1250 && !isKamenicky) return kCodePage852;
  }
  return result;
}

void Cp852CzechToCp1250(std::string_view source, std::string& result) {
  result.assign(source);
  for (char& ch : result) {
    const int i = IndexIn(kCp852, static_cast<unsigned char>(ch));
    if (i >= 0) ch = static_cast<char>(kCp1250[static_cast<std::size_t>(i)]);
  }
}

namespace {

// The character a byte stands for in a code page of the platform's tables.
char32_t ZnakBajtu(unsigned char b, TCodePage stranka) {
  const std::u32string z = Utf8Decode(ToUtf8(std::string(1, static_cast<char>(b)), stranka));
  return z.size() == 1 ? z[0] : 0;
}

bool JePismenoZnak(char32_t c) { return LowerChar(c) != c || UpperChar(c) != c; }

// The letters of the tables as characters (the 1250 table read in Windows-1250), with Slovak Ä ä Ô ô.
bool JePismenoTabulek(char32_t c) {
  static const std::u32string kPismena = [] {
    std::u32string p = U"ÄäÔô";
    for (unsigned char b : kCp1250) p.push_back(ZnakBajtu(b, TCodePage::Cp1250));
    return p;
  }();
  return c != 0 && kPismena.find(c) != std::u32string::npos;
}

TStrankaPismen Stranka(std::string_view nazev, const std::array<char32_t, 128>& znak) {
  TStrankaPismen s;
  s.Nazev = nazev;
  s.Znak = znak;
  for (std::size_t i = 0; i < 128; ++i) s.Pismeno[i] = JePismenoTabulek(znak[i]);
  return s;
}

std::array<char32_t, 128> ZnakyStranky(TCodePage stranka) {
  std::array<char32_t, 128> z{};
  for (std::size_t i = 0; i < 128; ++i) z[i] = ZnakBajtu(static_cast<unsigned char>(0x80 + i), stranka);
  return z;
}

std::string PopisBajtu(std::string_view s, std::size_t kde) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<unsigned char>(s[kde])));
  return "řádek " + std::to_string(RadekBajtu(s, kde)) + ", bajt " + hex;
}

std::string Znak(char32_t c) {
  std::string z;
  Utf8Append(z, c);
  return "\"" + z + "\"";
}

// Why a page is not possible for the text: empty when it is; `pismena` receives the bytes read as
// letters, `velkaZaMalou` whether one of them is a capital right after a small letter.
// The format's own page (`vlastni`) is ruled out only by a byte it has no character for: its files
// hold whatever characters it has.
std::string ProcNe(std::string_view s, const TStrankaPismen& p, bool vlastni, std::array<bool, 128>& pismena,
                   bool& velkaZaMalou) {
  const auto pismenoBajt = [&](std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    return p.Pismeno[b - 0x80] || JePismenoZnak(p.Znak[b - 0x80]);
  };
  const auto maleZa = [&](std::size_t i) {
    if (i == 0) return false;
    const auto b = static_cast<unsigned char>(s[i - 1]);
    if (b < 0x80) return b >= 'a' && b <= 'z';
    return UpperChar(p.Znak[b - 0x80]) != p.Znak[b - 0x80];
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) continue;
    if (p.Pismeno[b - 0x80]) {
      const char32_t c = p.Znak[b - 0x80];
      velkaZaMalou = velkaZaMalou || (LowerChar(c) != c && maleZa(i));
      pismena[b - 0x80] = true;
      continue;
    }
    const char32_t c = p.Znak[b - 0x80];
    if (c != 0 && (vlastni || p.Drzene[b - 0x80])) continue;
    if (c == 0) return PopisBajtu(s, i) + " není v " + std::string(p.Nazev) + " znak, který program čte";
    if (JePismenoZnak(c)) return PopisBajtu(s, i) + " je v " + std::string(p.Nazev) + " písmeno " + Znak(c) + ", které čeština ani slovenština nemá";
    if (i > 0 && i + 1 < s.size() && pismenoBajt(i - 1) && pismenoBajt(i + 1))
      return PopisBajtu(s, i) + " je v " + std::string(p.Nazev) + " znak " + Znak(c) + " uprostřed slova";
  }
  return {};
}

}  // namespace

const TStrankaPismen& StrankaCp1250() {
  static const TStrankaPismen s = Stranka("Windows-1250", ZnakyStranky(TCodePage::Cp1250));
  return s;
}

const TStrankaPismen& StrankaIso88592() {
  // Below A0 the control characters; from C0 up the same characters as Windows-1250.
  static const TStrankaPismen s = [] {
    constexpr std::u32string_view kA0 = U"\u00A0Ą˘Ł¤ĽŚ§¨ŠŞŤŹ\u00ADŽŻ°ą˛ł´ľśˇ¸šşťź˝žż";
    std::array<char32_t, 128> z = ZnakyStranky(TCodePage::Cp1250);
    for (std::size_t i = 0; i < 0x20; ++i) z[i] = 0;
    for (std::size_t i = 0; i < kA0.size(); ++i) z[0x20 + i] = kA0[i];
    return Stranka("ISO-8859-2", z);
  }();
  return s;
}

const TStrankaPismen& StrankaCp852() {
  static const TStrankaPismen s = Stranka("CP852", ZnakyStranky(TCodePage::Cp852));
  return s;
}

const TStrankaPismen& StrankaKamenicky() {
  static const TStrankaPismen s = [] {
    std::array<char32_t, 128> z{};
    for (int i = 0; i < kLetters; ++i) {
      const unsigned char b = kKamenicky[static_cast<std::size_t>(i)];
      if (b >= 0x80) z[b - 0x80] = ZnakBajtu(kCp1250[static_cast<std::size_t>(i)], TCodePage::Cp1250);
    }
    return Stranka("Kamenický", z);
  }();
  return s;
}

TStrankaSouboru StrankaPodlePismen(std::string_view bajty, std::span<const TStrankaPismen* const> stranky,
                                   const TStrankaPismen* vlastni, bool volnaVlastni) {
  TStrankaSouboru r;
  // A file without a letter of the tables in any of the pages tells nothing by its letters: it is the
  // format's own page's, its other bytes for its readers to name.
  const bool pismeno = std::any_of(bajty.begin(), bajty.end(), [&](char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return b >= 0x80 && std::any_of(stranky.begin(), stranky.end(), [&](const TStrankaPismen* p) { return p->Pismeno[b - 0x80]; });
  });
  if (!pismeno && vlastni != nullptr) {
    r.Stranka = vlastni;
    return r;
  }
  struct TMozna {
    const TStrankaPismen* Stranka;
    std::array<bool, 128> Pismena{};
    bool VelkaZaMalou = false;
  };
  std::vector<TMozna> mozne;
  std::string proc;
  for (const TStrankaPismen* p : stranky) {
    TMozna m{p};
    const std::string ne = ProcNe(bajty, *p, volnaVlastni && p == vlastni, m.Pismena, m.VelkaZaMalou);
    if (ne.empty()) mozne.push_back(m);
    else proc += (proc.empty() ? "" : "; ") + ne;
  }
  if (mozne.empty()) {
    r.Vada = "nemá písmena žádné z kódových stránek, které program čte (" + proc + ")";
    return r;
  }
  // A page whose letters in the file another page reads as letters, and more besides, gives way.
  const auto podmnozina = [](const std::array<bool, 128>& a, const std::array<bool, 128>& b) {
    bool mene = false;
    for (std::size_t i = 0; i < 128; ++i) {
      if (a[i] && !b[i]) return false;
      mene = mene || (b[i] && !a[i]);
    }
    return mene;
  };
  std::vector<const TMozna*> zustava;
  for (const TMozna& m : mozne) {
    bool ustoupi = false;
    for (const TMozna& jina : mozne) ustoupi = ustoupi || podmnozina(m.Pismena, jina.Pismena);
    if (!ustoupi) zustava.push_back(&m);
  }
  // The first byte that a page left reads as another letter than the first page left does (npos when
  // none), and that page.
  const TMozna* jina = nullptr;
  const auto neshoda = [&] {
    for (std::size_t i = 0; i < bajty.size(); ++i) {
      const auto b = static_cast<unsigned char>(bajty[i]);
      if (b < 0x80) continue;
      const TMozna* prvni = zustava.front();
      for (const TMozna* m : zustava) {
        if (!m->Pismena[b - 0x80] && !prvni->Pismena[b - 0x80]) continue;
        if (m->Stranka->Znak[b - 0x80] == prvni->Stranka->Znak[b - 0x80]) continue;
        jina = m;
        return i;
      }
    }
    return std::string_view::npos;
  };
  // Of pages that read the letters otherwise, one that reads a capital right after a small letter
  // ("ěÝŔany" for "Říčany") gives way to those that do not.
  if (neshoda() != std::string_view::npos &&
      std::any_of(zustava.begin(), zustava.end(), [](const TMozna* m) { return !m->VelkaZaMalou; }))
    std::erase_if(zustava, [](const TMozna* m) { return m->VelkaZaMalou; });
  // The format's own page, where it stays, is the file's: its files are written in it.
  for (const TMozna* m : zustava) {
    if (m->Stranka != vlastni) continue;
    r.Stranka = vlastni;
    return r;
  }
  if (const std::size_t i = neshoda(); i != std::string_view::npos) {
    const TStrankaPismen& a = *zustava.front()->Stranka;
    const TStrankaPismen& b = *jina->Stranka;
    const auto bajt = static_cast<unsigned char>(bajty[i]) - 0x80;
    r.Vada = "má písmena, podle nichž nelze říci, v jaké je kódové stránce: " + PopisBajtu(bajty, i) + " je v " +
             std::string(a.Nazev) + " " + Znak(a.Znak[bajt]) + ", v " + std::string(b.Nazev) + " " + Znak(b.Znak[bajt]);
    return r;
  }
  r.Stranka = zustava.front()->Stranka;
  return r;
}

std::string TextStranky(std::string_view bajty, const TStrankaPismen& stranka) {
  std::string out;
  out.reserve(bajty.size() + bajty.size() / 8);
  for (const char ch : bajty) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out.push_back(ch);
    else if (const char32_t c = stranka.Znak[b - 0x80]; c != 0) Utf8Append(out, c);
  }
  return out;
}

}  // namespace dozizi::sys
