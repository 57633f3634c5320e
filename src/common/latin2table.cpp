// latin2table.cpp — the 38-letter table of the exchange standard.
#include "common/latin2table.h"

#include <array>
#include <unordered_map>

#include "platform/sys/text.h"

namespace dozizi::common {
namespace {

constexpr int kRows = 38;

struct TRow {
  char32_t Win;
  char32_t Ascii;
  unsigned char Latin2;
  char32_t Dbf;
};

constexpr std::array<TRow, kRows> kTable = {{
    {U'Á', U'A', 0xB5, U'Ĺ'}, {U'É', U'E', 0x90, U'É'}, {U'Í', U'I', 0xD6, U'ď'}, {U'Ĺ', U'L', 0x91, U'Ĺ'},
    {U'Ó', U'O', 0xE0, U'Ó'}, {U'Ŕ', U'R', 0xE8, U'Ŕ'}, {U'Ú', U'U', 0xE9, U'ů'}, {U'Ý', U'Y', 0xED, U'Ą'},
    {U'á', U'a', 0xA0, U'á'}, {U'é', U'e', 0x82, U'é'}, {U'í', U'i', 0xA1, U'í'}, {U'ĺ', U'l', 0x92, U'ĺ'},
    {U'ó', U'o', 0xA2, U'ó'}, {U'ŕ', U'r', 0xEA, U'ŕ'}, {U'ú', U'u', 0xA3, U'ú'}, {U'ý', U'y', 0xEC, U'˙'},
    {U'Č', U'C', 0xAC, U'Ç'}, {U'Ď', U'D', 0xD2, U'ŕ'}, {U'Ě', U'E', 0xB7, U'ë'}, {U'Ľ', U'L', 0x95, U'Ľ'},
    {U'Ň', U'N', 0xD5, U'Ń'}, {U'Ö', U'O', 0xE2, U'Ö'}, {U'Ř', U'R', 0xFC, U'Ř'}, {U'Š', U'S', 0xE6, U'˘'},
    {U'Ť', U'T', 0x9B, U'ĺ'}, {U'Ů', U'U', 0xDE, U'Ş'}, {U'Ž', U'Z', 0xA6, U'Ć'}, {U'č', U'c', 0x9F, U'ç'},
    {U'ď', U'd', 0xD4, U'â'}, {U'ě', U'e', 0xD8, U'ę'}, {U'ľ', U'l', 0x96, U'ľ'}, {U'ň', U'n', 0xE5, U'ń'},
    {U'ö', U'o', 0x93, U'ö'}, {U'ř', U'r', 0xFD, U'€'}, {U'š', U's', 0xE7, U'ż'}, {U'ť', U't', 0x9C, U'ť'},
    {U'ů', U'u', 0x85, U'ű'}, {U'ž', U'z', 0xA7, U'ć'},
}};

// The Windows-1250 character of a Latin-2 byte (U+0090 for byte 90, which Windows-1250 leaves unassigned).
char32_t Latin2Char(unsigned char b) {
  return sys::Utf8Decode(sys::ToUtf8(std::string(1, static_cast<char>(b)), sys::TCodePage::Cp1250)).at(0);
}

const std::array<char32_t, kRows>& Latin2Column() {
  static const std::array<char32_t, kRows> column = [] {
    std::array<char32_t, kRows> c{};
    for (int i = 0; i < kRows; ++i) c[static_cast<std::size_t>(i)] = Latin2Char(kTable[static_cast<std::size_t>(i)].Latin2);
    return c;
  }();
  return column;
}

// One column's characters to another's; where a character stands in the source column twice, the
// first row holding it wins. Every letter of the Windows column lies below U+0180: those characters
// are looked up by their number, the others (the Latin-2 column holds some) in the map.
struct TPrevodSloupcu {
  static constexpr char32_t kPrimo = 0x180;
  std::array<char32_t, kPrimo> Primo{};   // each character's counterpart, or the character itself
  std::unordered_map<char32_t, char32_t> Ostatni;

  char32_t operator()(char32_t c) const {
    if (c < kPrimo) return Primo[c];
    const auto it = Ostatni.find(c);
    return it != Ostatni.end() ? it->second : c;
  }
};

TPrevodSloupcu PrevodSloupcu(char32_t (*source)(int), char32_t (*target)(int)) {
  TPrevodSloupcu prevod;
  for (char32_t c = 0; c < TPrevodSloupcu::kPrimo; ++c) prevod.Primo[c] = c;
  std::unordered_map<char32_t, char32_t> vsechny;
  for (int i = 0; i < kRows; ++i) vsechny.try_emplace(source(i), target(i));
  for (const auto& [z, na] : vsechny) {
    if (z < TPrevodSloupcu::kPrimo) prevod.Primo[z] = na;
    else prevod.Ostatni.emplace(z, na);
  }
  return prevod;
}

// Whether the run of bytes is well-formed UTF-8 of two-byte sequences alone (characters U+0080 to
// U+07FF), as the letters of the columns are.
bool JenDvoubajtove(std::string_view run) {
  if (run.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < run.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(run[i]);
    const auto b1 = static_cast<unsigned char>(run[i + 1]);
    if (b0 < 0xC2 || b0 > 0xDF || (b1 & 0xC0) != 0x80) return false;
  }
  return true;
}

std::string Transcode(std::string_view text, const TPrevodSloupcu& prevod, bool extended = false) {
  // No column holds an ASCII character: runs of ASCII bytes are copied as they are, but for an "@" or
  // "&" that the extended rule blanks. Each run of other bytes is decoded on its own (a sequence cut
  // short by an ASCII byte reads as it would in the whole text), converted and encoded again.
  const auto zustava = [extended](char ch) {
    return static_cast<unsigned char>(ch) < 0x80 && !(extended && (ch == '@' || ch == '&'));
  };
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t konec = i;
    while (konec < text.size() && zustava(text[konec])) ++konec;
    out.append(text.substr(i, konec - i));
    i = konec;
    if (i == text.size()) break;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      out.push_back(' ');   // "@" or "&" under the extended rule
      ++i;
      continue;
    }
    konec = i;
    while (konec < text.size() && static_cast<unsigned char>(text[konec]) >= 0x80) ++konec;
    const std::string_view run = text.substr(i, konec - i);
    if (JenDvoubajtove(run)) {
      // The common case, a letter or two, decoded in place.
      for (std::size_t k = 0; k < run.size(); k += 2) {
        const char32_t c = (static_cast<char32_t>(static_cast<unsigned char>(run[k]) & 0x1F) << 6) |
                           (static_cast<unsigned char>(run[k + 1]) & 0x3F);
        sys::Utf8Append(out, prevod(c));
      }
    } else {
      for (const char32_t c : sys::Utf8Decode(run)) sys::Utf8Append(out, prevod(c));
    }
    i = konec;
  }
  return out;
}

char32_t WinOf(int i) { return kTable[static_cast<std::size_t>(i)].Win; }
char32_t AsciiOf(int i) { return kTable[static_cast<std::size_t>(i)].Ascii; }
char32_t Latin2Of(int i) { return Latin2Column()[static_cast<std::size_t>(i)]; }
char32_t DbfOf(int i) { return kTable[static_cast<std::size_t>(i)].Dbf; }

}  // namespace

std::string WinNaAscii(std::string_view text) {
  static const TPrevodSloupcu prevod = PrevodSloupcu(WinOf, AsciiOf);
  return Transcode(text, prevod);
}
std::string WinNaLatin2(std::string_view text) {
  static const TPrevodSloupcu prevod = PrevodSloupcu(WinOf, Latin2Of);
  return Transcode(text, prevod);
}
std::string WinNaLatin2Rozs(std::string_view text) {
  // "@" and "&" are not in the Windows column, so checking them first keeps the first-match rule.
  static const TPrevodSloupcu prevod = PrevodSloupcu(WinOf, Latin2Of);
  return Transcode(text, prevod, true);
}
std::string Latin2NaWin(std::string_view text) {
  static const TPrevodSloupcu prevod = PrevodSloupcu(Latin2Of, WinOf);
  return Transcode(text, prevod);
}
std::string DbfTextNaWin(std::string_view text) {
  static const TPrevodSloupcu prevod = PrevodSloupcu(DbfOf, WinOf);
  return Transcode(text, prevod);
}

std::string DekodujHexCestinu(std::string_view text) {
  struct TPair {
    std::string_view Hex;
    const char* Letter;
  };
  static constexpr TPair kPairs[] = {{"E7", "š"}, {"A1", "í"}, {"A0", "á"}, {"FD", "ř"}, {"82", "é"}, {"85", "ů"},
                                     {"9F", "č"}, {"A7", "ž"}, {"D8", "ě"}, {"EC", "ý"}, {"A3", "ú"}};
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    bool matched = false;
    if (i + 1 < text.size()) {
      for (const TPair& p : kPairs) {
        if (text.substr(i, 2) == p.Hex) {
          out += p.Letter;
          i += 2;
          matched = true;
          break;
        }
      }
    }
    if (!matched) {
      // Copy one whole character (a UTF-8 sequence stays together).
      std::size_t len = 1;
      const auto b = static_cast<unsigned char>(text[i]);
      if (b >= 0xF0) len = 4;
      else if (b >= 0xE0) len = 3;
      else if (b >= 0xC0) len = 2;
      out += text.substr(i, len);
      i += len;
    }
  }
  return out;
}

unsigned char Latin2Byte(int row) {
  return row >= 1 && row <= kRows ? kTable[static_cast<std::size_t>(row - 1)].Latin2 : 0;
}

bool JePismenoTabulky(char32_t c) {
  for (const TRow& r : kTable)
    if (r.Win == c) return true;
  return false;
}

}  // namespace dozizi::common
