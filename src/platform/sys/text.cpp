// text.cpp — UTF-8 character routines, letter case, code pages and the decimal separator.
#include "platform/sys/text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/sys/codepage_tables.h"
#include "platform/sys/compose.h"

namespace dozizi::sys {
namespace {

// Decodes one code point at s[i], advancing i; invalid sequences give U+FFFD and advance one byte.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

const char32_t* HighTable(TCodePage cp) {
  switch (cp) {
    case TCodePage::Cp1250: return detail::kCp1250High;
    case TCodePage::Cp852: return detail::kCp852High;
    case TCodePage::Cp437: return detail::kCp437High;
    case TCodePage::Cp850: return detail::kCp850High;
    case TCodePage::Cp1252: return detail::kCp1252High;
    case TCodePage::Utf8: break;
  }
  return nullptr;
}

// The byte of a character in a single-byte code page, or -1 when the code page lacks it.
int ByteOf(char32_t c, TCodePage cp) {
  if (c < 0x80) return static_cast<int>(c);
  const char32_t* high = HighTable(cp);
  if (high == nullptr) return -1;
  // The characters below U+0180 (the Czech letters among them) straight from a table of each code
  // page, built once: the byte that the search below finds (the lowest byte of the character), -1
  // for a character the code page lacks.
  constexpr char32_t kPrimo = 0x180;
  static const std::array<std::array<int16_t, kPrimo>, 6> primo = [] {
    std::array<std::array<int16_t, kPrimo>, 6> all{};
    for (int page = 0; page < 6; ++page) {
      all[page].fill(-1);
      const char32_t* h = HighTable(static_cast<TCodePage>(page));
      if (h == nullptr) continue;
      for (int k = 0; k < 128; ++k)
        if (h[k] < kPrimo && all[page][h[k]] < 0) all[page][h[k]] = static_cast<int16_t>(0x80 + k);
    }
    return all;
  }();
  if (c < kPrimo) return primo[static_cast<std::size_t>(cp)][c];
  // Sorted (character, byte) pairs of each code page, built once.
  using TPairs = std::array<std::pair<char32_t, uint8_t>, 128>;
  static const std::array<TPairs, 6> reverse = [] {
    std::array<TPairs, 6> all{};
    for (int page = 0; page < 6; ++page) {
      const char32_t* h = HighTable(static_cast<TCodePage>(page));
      if (h == nullptr) continue;
      for (int k = 0; k < 128; ++k) all[page][k] = {h[k], static_cast<uint8_t>(0x80 + k)};
      std::sort(all[page].begin(), all[page].end());
    }
    return all;
  }();
  const TPairs& pairs = reverse[static_cast<std::size_t>(cp)];
  auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair<char32_t, uint8_t>{c, 0});
  return it != pairs.end() && it->first == c ? it->second : -1;
}

// Asked for every number read or written, so it is a plain load with no lock once known. The first
// separator stored (the locale's or one set) is the one every caller gets.
std::atomic<char> gSeparator{0};

}  // namespace

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) DecodeAt(s, i);
  return n;
}

std::size_t Utf8Offset(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < index && i < s.size(); ++n) DecodeAt(s, i);
  return i;
}

std::string Utf8Copy(std::string_view s, std::size_t start, std::size_t count) {
  const std::size_t from = Utf8Offset(s, start);
  if (count == std::string::npos) return std::string(s.substr(from));
  std::size_t to = from;
  for (std::size_t n = 0; n < count && to < s.size(); ++n) DecodeAt(s, to);
  return std::string(s.substr(from, to - from));
}

std::size_t Utf8Find(std::string_view s, std::string_view what, std::size_t from) {
  const std::size_t start = Utf8Offset(s, from);
  if (start > s.size()) return std::string::npos;
  const std::size_t pos = s.find(what, start);
  if (pos == std::string_view::npos) return std::string::npos;
  return from + Utf8Length(s.substr(start, pos - start));
}

std::u32string Utf8Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(DecodeAt(s, i));
  return out;
}

void Utf8Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8Encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) Utf8Append(out, c);
  return out;
}

char32_t UpperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return (c == 0xF7) ? c : c - 32;   // Latin-1 à..þ (÷ excluded)
  if (c == 0xFF) return 0x178;                        // ÿ
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs: even upper/odd lower, except 0x139–0x148 and 0x179–0x17E (odd upper).
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddUpper) return (c % 2 == 0) ? c - 1 : c;
    return (c % 2 == 1) ? c - 1 : c;
  }
  return c;
}

char32_t LowerChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE) return (c == 0xD7) ? c : c + 32;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  return c;
}

std::string Upper(std::string_view s) {
  // Most texts are ASCII: their letters are folded in place on a copy, and only a text with other
  // characters is decoded from its first non-ASCII byte on.
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  std::string out(s.substr(0, i));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  if (i == s.size()) return out;
  out.reserve(s.size());
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back((b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : static_cast<char>(b));
      ++i;
      continue;
    }
    const std::size_t start = i;
    const char32_t c = DecodeAt(s, i);
    if (c == 0xFFFD && i == start + 1) {
      out.push_back(s[start]);   // keep invalid bytes as they are
    } else {
      Utf8Append(out, UpperChar(c));
    }
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    const char32_t c = DecodeAt(s, i);
    if (c == 0xFFFD && i == start + 1) {
      out.push_back(s[start]);
    } else {
      Utf8Append(out, LowerChar(c));
    }
  }
  return out;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Upper-casing keeps every character ASCII or not: two ASCII texts are compared on their bytes.
  if (IsAscii(a) && IsAscii(b)) return SameTextAscii(a, b);
  return Upper(a) == Upper(b);
}

int CompareText(std::string_view a, std::string_view b) {
  const std::u32string ua = Utf8Decode(Upper(a));
  const std::u32string ub = Utf8Decode(Upper(b));
  const int r = ua.compare(ub);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::size_t AsciiCaseHash::operator()(std::string_view s) const {
  // Eight bytes at a time with bit 0x20 cleared in each: texts equal but for the case of ASCII letters
  // hash alike (other bytes may collide more, which equality sorts out).
  constexpr std::uint64_t kBezMalych = ~0x2020202020202020ull;
  std::uint64_t h = 1469598103934665603ull ^ s.size();
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    h = (h ^ (w & kBezMalych)) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  std::uint64_t w = 0;
  std::memcpy(&w, s.data() + i, s.size() - i);
  h = (h ^ (w & kBezMalych)) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

bool IsAscii(std::string_view s) {
  // Eight bytes at a time: asked of every name a set adds or looks up.
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t slovo;
    std::memcpy(&slovo, p, 8);
    if (slovo & 0x8080808080808080ULL) return false;
  }
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Names are mostly looked up as they are written.
  if (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

namespace {
// Appends the run of ASCII that starts at i (the same in every code page and in UTF-8) and answers
// where it ends; most of a text is ASCII.
std::size_t AppendAscii(std::string& out, std::string_view text, std::size_t i) {
  std::size_t end = i;
  // Eight bytes at a time while none of them has its top bit set.
  while (end + 8 <= text.size()) {
    std::uint64_t osm = 0;
    std::memcpy(&osm, text.data() + end, 8);
    if ((osm & 0x8080808080808080ULL) != 0) break;
    end += 8;
  }
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  out.append(text.data() + i, end - i);
  return end;
}
}  // namespace

namespace {

// A letter with its mark as Unicode composes it: (mark, letter, composed character) for every letter of
// U+00C0 … U+017F that decomposes into an ASCII letter and one combining mark, sorted by mark and letter.
struct TSlozene {
  char16_t Znamenko;
  char Pismeno;
  char16_t Znak;
};
constexpr TSlozene kSlozene[] = {
    {0x300, 'A', 0x0C0}, {0x300, 'E', 0x0C8}, {0x300, 'I', 0x0CC}, {0x300, 'O', 0x0D2}, {0x300, 'U', 0x0D9},
    {0x300, 'a', 0x0E0}, {0x300, 'e', 0x0E8}, {0x300, 'i', 0x0EC}, {0x300, 'o', 0x0F2}, {0x300, 'u', 0x0F9},
    {0x301, 'A', 0x0C1}, {0x301, 'C', 0x106}, {0x301, 'E', 0x0C9}, {0x301, 'I', 0x0CD}, {0x301, 'L', 0x139},
    {0x301, 'N', 0x143}, {0x301, 'O', 0x0D3}, {0x301, 'R', 0x154}, {0x301, 'S', 0x15A}, {0x301, 'U', 0x0DA},
    {0x301, 'Y', 0x0DD}, {0x301, 'Z', 0x179}, {0x301, 'a', 0x0E1}, {0x301, 'c', 0x107}, {0x301, 'e', 0x0E9},
    {0x301, 'i', 0x0ED}, {0x301, 'l', 0x13A}, {0x301, 'n', 0x144}, {0x301, 'o', 0x0F3}, {0x301, 'r', 0x155},
    {0x301, 's', 0x15B}, {0x301, 'u', 0x0FA}, {0x301, 'y', 0x0FD}, {0x301, 'z', 0x17A}, {0x302, 'A', 0x0C2},
    {0x302, 'C', 0x108}, {0x302, 'E', 0x0CA}, {0x302, 'G', 0x11C}, {0x302, 'H', 0x124}, {0x302, 'I', 0x0CE},
    {0x302, 'J', 0x134}, {0x302, 'O', 0x0D4}, {0x302, 'S', 0x15C}, {0x302, 'U', 0x0DB}, {0x302, 'W', 0x174},
    {0x302, 'Y', 0x176}, {0x302, 'a', 0x0E2}, {0x302, 'c', 0x109}, {0x302, 'e', 0x0EA}, {0x302, 'g', 0x11D},
    {0x302, 'h', 0x125}, {0x302, 'i', 0x0EE}, {0x302, 'j', 0x135}, {0x302, 'o', 0x0F4}, {0x302, 's', 0x15D},
    {0x302, 'u', 0x0FB}, {0x302, 'w', 0x175}, {0x302, 'y', 0x177}, {0x303, 'A', 0x0C3}, {0x303, 'I', 0x128},
    {0x303, 'N', 0x0D1}, {0x303, 'O', 0x0D5}, {0x303, 'U', 0x168}, {0x303, 'a', 0x0E3}, {0x303, 'i', 0x129},
    {0x303, 'n', 0x0F1}, {0x303, 'o', 0x0F5}, {0x303, 'u', 0x169}, {0x304, 'A', 0x100}, {0x304, 'E', 0x112},
    {0x304, 'I', 0x12A}, {0x304, 'O', 0x14C}, {0x304, 'U', 0x16A}, {0x304, 'a', 0x101}, {0x304, 'e', 0x113},
    {0x304, 'i', 0x12B}, {0x304, 'o', 0x14D}, {0x304, 'u', 0x16B}, {0x306, 'A', 0x102}, {0x306, 'E', 0x114},
    {0x306, 'G', 0x11E}, {0x306, 'I', 0x12C}, {0x306, 'O', 0x14E}, {0x306, 'U', 0x16C}, {0x306, 'a', 0x103},
    {0x306, 'e', 0x115}, {0x306, 'g', 0x11F}, {0x306, 'i', 0x12D}, {0x306, 'o', 0x14F}, {0x306, 'u', 0x16D},
    {0x307, 'C', 0x10A}, {0x307, 'E', 0x116}, {0x307, 'G', 0x120}, {0x307, 'I', 0x130}, {0x307, 'Z', 0x17B},
    {0x307, 'c', 0x10B}, {0x307, 'e', 0x117}, {0x307, 'g', 0x121}, {0x307, 'z', 0x17C}, {0x308, 'A', 0x0C4},
    {0x308, 'E', 0x0CB}, {0x308, 'I', 0x0CF}, {0x308, 'O', 0x0D6}, {0x308, 'U', 0x0DC}, {0x308, 'Y', 0x178},
    {0x308, 'a', 0x0E4}, {0x308, 'e', 0x0EB}, {0x308, 'i', 0x0EF}, {0x308, 'o', 0x0F6}, {0x308, 'u', 0x0FC},
    {0x308, 'y', 0x0FF}, {0x30A, 'A', 0x0C5}, {0x30A, 'U', 0x16E}, {0x30A, 'a', 0x0E5}, {0x30A, 'u', 0x16F},
    {0x30B, 'O', 0x150}, {0x30B, 'U', 0x170}, {0x30B, 'o', 0x151}, {0x30B, 'u', 0x171}, {0x30C, 'C', 0x10C},
    {0x30C, 'D', 0x10E}, {0x30C, 'E', 0x11A}, {0x30C, 'L', 0x13D}, {0x30C, 'N', 0x147}, {0x30C, 'R', 0x158},
    {0x30C, 'S', 0x160}, {0x30C, 'T', 0x164}, {0x30C, 'Z', 0x17D}, {0x30C, 'c', 0x10D}, {0x30C, 'd', 0x10F},
    {0x30C, 'e', 0x11B}, {0x30C, 'l', 0x13E}, {0x30C, 'n', 0x148}, {0x30C, 'r', 0x159}, {0x30C, 's', 0x161},
    {0x30C, 't', 0x165}, {0x30C, 'z', 0x17E}, {0x327, 'C', 0x0C7}, {0x327, 'G', 0x122}, {0x327, 'K', 0x136},
    {0x327, 'L', 0x13B}, {0x327, 'N', 0x145}, {0x327, 'R', 0x156}, {0x327, 'S', 0x15E}, {0x327, 'T', 0x162},
    {0x327, 'c', 0x0E7}, {0x327, 'g', 0x123}, {0x327, 'k', 0x137}, {0x327, 'l', 0x13C}, {0x327, 'n', 0x146},
    {0x327, 'r', 0x157}, {0x327, 's', 0x15F}, {0x327, 't', 0x163}, {0x328, 'A', 0x104}, {0x328, 'E', 0x118},
    {0x328, 'I', 0x12E}, {0x328, 'U', 0x172}, {0x328, 'a', 0x105}, {0x328, 'e', 0x119}, {0x328, 'i', 0x12F},
    {0x328, 'u', 0x173},
};

char32_t Slozeny(char32_t pismeno, char32_t znamenko) {
  if (pismeno >= 0x80 || znamenko < 0x300 || znamenko > 0x36F) return 0;
  const TSlozene hledany{static_cast<char16_t>(znamenko), static_cast<char>(pismeno), 0};
  const auto* it = std::lower_bound(std::begin(kSlozene), std::end(kSlozene), hledany, [](const TSlozene& a, const TSlozene& b) {
    return a.Znamenko != b.Znamenko ? a.Znamenko < b.Znamenko : a.Pismeno < b.Pismeno;
  });
  return it != std::end(kSlozene) && it->Znamenko == znamenko && it->Pismeno == static_cast<char>(pismeno) ? it->Znak : 0;
}

}  // namespace

bool HoldsCombiningMark(std::string_view text) {
  // U+0300 … U+036F are CC 80 … CD AF in UTF-8.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b == 0xCC || (b == 0xCD && static_cast<unsigned char>(text[i + 1]) <= 0xAF)) &&
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
      return true;
  }
  return false;
}

std::string_view ComposedLetters(std::string_view text, std::string& holder) {
  if (!HoldsCombiningMark(text)) return text;
  holder = ComposeLetters(text);
  return holder;
}

std::string ComposeLetters(std::string_view text) {
  if (!HoldsCombiningMark(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  char32_t posledni = 0;             // the character written last, while it is one ASCII byte
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t od = i;
    const char32_t c = DecodeAt(text, i);
    if (const char32_t z = posledni != 0 ? Slozeny(posledni, c) : 0; z != 0) {
      out.pop_back();
      Utf8Append(out, z);
      posledni = 0;
      continue;
    }
    out.append(text.substr(od, i - od));
    posledni = c < 0x80 ? c : 0;
  }
  return out;
}

std::string ToUtf8(std::string_view bytes, TCodePage from) {
  const char32_t* high = HighTable(from);
  if (high == nullptr) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (std::size_t i = 0; i < bytes.size();) {
    i = AppendAscii(out, bytes, i);
    if (i == bytes.size()) break;
    Utf8Append(out, high[static_cast<unsigned char>(bytes[i++]) - 0x80]);
  }
  return out;
}

bool FromUtf8Exact(std::string_view text, TCodePage to, std::string& out, char32_t& missing) {
  out.clear();
  const char32_t* high = HighTable(to);
  if (high == nullptr) {
    out.assign(text);
    return true;
  }
  // A letter written with its mark apart is the code page's letter.
  std::string slozene;
  text = ComposedLetters(text, slozene);
  out.reserve(text.size());
  bool exact = true;
  for (std::size_t i = 0; i < text.size();) {
    i = AppendAscii(out, text, i);
    if (i == text.size()) break;
    const char32_t c = DecodeAt(text, i);
    const int b = ByteOf(c, to);
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
    } else {
      if (exact) missing = c;
      exact = false;
      out.push_back('?');
    }
  }
  return exact;
}

namespace {

// The Latin letters by their base letters, as a keyboard without them types them: U+00C0 … U+024F and
// U+1E00 … U+1EFF (Latin Extended Additional). The letters from U+0180 on are those of the Unicode
// character data: the letter a letter decomposes into with its marks left out ("ș" s, "ǎ" a, "ḁ" a),
// else the letter its name is built on ("ƀ" LATIN SMALL LETTER B WITH STROKE, b). "?" where the base
// takes two letters (those are in NahradaZnaku) or there is none (ezh, schwa, the clicks).
constexpr std::string_view kZakladniPismena =
    "AAAAAA?CEEEEIIIIDNOOOOOxOUUUUY??aaaaaa?ceeeeiiiidnooooo/ouuuuy?yAaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIi"
    "Ii??JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"
    "bBBb???Cc?DDd????FfG???IKkl??NnOOo??Pp?????tTtTUu?VYyZz??????????????????????AaIiOoUuUuUuUuUu?AaAa??GgGgKkOoOo??j"
    "???Gg??NnAa??OoAaAaEeEeIiIiOoOoRrRrUuUuSsTt??HhNd??ZzAaEeOoOoOoOoYylntj??ACcLTsz??B??EeJj?qRrYy";
constexpr std::string_view kZakladniPismenaDalsi =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMmMmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTt"
    "TtUuUuUuUuUuVvVvWwWwWwWwWwXxXxYyZzZzZzhtwyas????AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEeEeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"
    "OoOoUuUuUuUuUuUuUuYyYyYyYy????Yy";

// What a person types for a character the keyboard lacks; nullptr when nothing near is known.
const char* NahradaZnaku(char32_t c) {
  switch (c) {
    // The dashes and hyphens (every dash punctuation of Unicode) and the minus sign.
    case U'\u2010': case U'\u2011': case U'\u2012': case U'\u2013': case U'\u2014': case U'\u2015':
    case U'\u2212': case U'\u00AD': case U'\u058A': case U'\u05BE': case U'\u1400': case U'\u1806':
    case U'\u2E17': case U'\u2E1A': case U'\u2E3A': case U'\u2E3B': case U'\u2E40': case U'\u2E5D':
    case U'\u301C': case U'\u3030': case U'\u30A0': case U'\uFE31': case U'\uFE32': case U'\uFE58':
    case U'\uFE63': case U'\U00010EAD':
      return "-";
    case U'\u2018': case U'\u2019': case U'\u201A': case U'\u201B': case U'\u2032': case U'\u00B4':
      return "'";
    case U'\u201C': case U'\u201D': case U'\u201E': case U'\u201F': case U'\u2033': case U'\u00AB': case U'\u00BB':
      return "\"";
    case U'\u2039': return "<";
    case U'\u203A': return ">";
    case U'\u2026': return "...";
    // Every space separator of Unicode.
    case U'\u00A0': case U'\u1680': case U'\u2000': case U'\u2001': case U'\u2002': case U'\u2003':
    case U'\u2004': case U'\u2005': case U'\u2006': case U'\u2007': case U'\u2008': case U'\u2009':
    case U'\u200A': case U'\u202F': case U'\u205F': case U'\u3000':
      return " ";
    case U'\u200B': case U'\u200C': case U'\u200D': case U'\u2060': case U'\uFEFF':
      return "";
    case U'\u2022': case U'\u00B7': case U'\u2219': return "*";
    case U'\u00A6': return "|";
    case U'\u00A7': return "par.";
    case U'\u00B5': return "u";
    case U'\u20AC': return "EUR";
    case U'\u2122': return "(TM)";
    case U'\u00A9': return "(C)";
    case U'\u00AE': return "(R)";
    case U'\u00BC': return "1/4";
    case U'\u00BD': return "1/2";
    case U'\u00BE': return "3/4";
    case U'\u00B2': return "2";
    case U'\u00B3': return "3";
    case U'\u00B9': return "1";
    // Letters of two: ligatures, digraphs and what they decompose into.
    case U'\u00C6': case U'\u01E2': case U'\u01FC': return "AE";
    case U'\u00E6': case U'\u01E3': case U'\u01FD': return "ae";
    case U'\u00DE': return "TH";
    case U'\u00FE': return "th";
    case U'\u00DF': return "ss";
    case U'\u1E9E': return "SS";
    case U'\u0132': return "IJ";
    case U'\u0133': return "ij";
    case U'\u0149': return "'n";
    case U'\u0152': return "OE";
    case U'\u0153': return "oe";
    case U'\u0195': return "hv";
    case U'\u01A2': return "OI";
    case U'\u01A3': return "oi";
    case U'\u01C4': case U'\u01F1': return "DZ";
    case U'\u01C5': case U'\u01F2': return "Dz";
    case U'\u01C6': case U'\u01F3': return "dz";
    case U'\u01C7': return "LJ";
    case U'\u01C8': return "Lj";
    case U'\u01C9': return "lj";
    case U'\u01CA': return "NJ";
    case U'\u01CB': return "Nj";
    case U'\u01CC': return "nj";
    case U'\u0222': return "OU";
    case U'\u0223': return "ou";
    default: break;
  }
  return nullptr;
}

// The printable ASCII characters, which the full-width forms U+FF01 … U+FF5E stand for.
constexpr std::string_view kAscii =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

}  // namespace

std::string_view PlainFormOf(char32_t c) {
  if (const char* n = NahradaZnaku(c)) return n;
  std::string_view pismeno;
  if (c >= 0xC0 && c - 0xC0 < kZakladniPismena.size()) pismeno = kZakladniPismena.substr(c - 0xC0, 1);
  else if (c >= 0x1E00 && c - 0x1E00 < kZakladniPismenaDalsi.size()) pismeno = kZakladniPismenaDalsi.substr(c - 0x1E00, 1);
  else if (c >= 0xFF01 && c <= 0xFF5E) pismeno = kAscii.substr(c - 0xFF01, 1);
  return pismeno.empty() || pismeno == "?" ? "?" : pismeno;
}

std::string NearestInCodePage(std::string_view text, TCodePage cp, std::u32string* replaced) {
  if (HighTable(cp) == nullptr || IsAscii(text)) return std::string(text);
  std::string slozene;
  text = ComposedLetters(text, slozene);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    i = AppendAscii(out, text, i);
    if (i == text.size()) break;
    const std::size_t at = i;
    const char32_t c = DecodeAt(text, i);
    if (ByteOf(c, cp) >= 0) {
      out.append(text.substr(at, i - at));
      continue;
    }
    // Every replacement is ASCII, which every code page has.
    out += PlainFormOf(c);
    if (replaced != nullptr && replaced->find(c) == std::u32string::npos) replaced->push_back(c);
  }
  return out;
}

std::string FromUtf8(std::string_view text, TCodePage to) {
  std::string out;
  char32_t missing = 0;
  FromUtf8Exact(text, to, out, missing);
  return out;
}

namespace {

// One element of the Czech order: a letter (or "ch") or another character, with its weights.
struct TCzechElement {
  uint32_t Primary = 0;     // base letter (c, c-hacek, ch, r-hacek ... as letters of their own)
  uint32_t Secondary = 0;   // 0 for a plain letter, else the accented letter (lower case)
  uint32_t Tertiary = 0;    // letter case: lower 0, upper 1 (for "ch" the case of both letters)
};

// Base letters of U+00C0..U+017F; '-' for a character that is no letter.
constexpr std::string_view kLatinBase =
    "AAAAAAACEEEEIIIIDNOOOOO-OUUUUYTsaaaaaaaceeeeiiiidnooooo-ouuuuyty"   // U+00C0..U+00FF
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTt"
    "UuUuUuUuUuUuWwYyYZzZzZzs";                                          // U+0100..U+017F

constexpr uint32_t LetterWeight(char base) { return 0x200 + static_cast<uint32_t>(base - 'a') * 4; }

// Base letter of a character (lower case), or 0 when it is not a Latin letter.
char BaseLetter(char32_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  if (c >= 0xC0 && c <= 0x17F) {
    const char b = kLatinBase[c - 0xC0];
    if (b == '-') return 0;
    return b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : b;
  }
  return 0;
}

TCzechElement CzechElementOf(char32_t c) {
  const char base = BaseLetter(c);
  if (base == 0) return {c < 0x80 ? c : 0x10000 + c, 0, 0};
  const char32_t lower = LowerChar(c);
  TCzechElement e{LetterWeight(base), 0, lower != c ? 1u : 0u};
  const bool plain = lower == static_cast<char32_t>(base);
  if (lower == 0x10D || lower == 0x159 || lower == 0x161 || lower == 0x17E) {
    ++e.Primary;   // c, r, s, z with hacek: letters of their own
  } else if (!plain) {
    e.Secondary = lower;
  }
  return e;
}

// Walks the elements of a UTF-8 text.
class TCzechWalk {
 public:
  explicit TCzechWalk(std::string_view s) : FText(s) {}
  bool Next(TCzechElement& e) {
    if (FPos >= FText.size()) return false;
    const char32_t c = DecodeAt(FText, FPos);
    e = CzechElementOf(c);
    if ((c == 'c' || c == 'C') && FPos < FText.size() && (FText[FPos] == 'h' || FText[FPos] == 'H')) {
      e.Primary = LetterWeight('h') + 1;
      e.Tertiary = (c == 'C' ? 2u : 0u) + (FText[FPos] == 'H' ? 1u : 0u);
      ++FPos;
    }
    return true;
  }

 private:
  std::string_view FText;
  std::size_t FPos = 0;
};

int Sign(int64_t d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

int CompareCzech(std::string_view a, std::string_view b) {
  if (a == b) return 0;   // every level ties, and so do the bytes
  for (uint32_t TCzechElement::*level : {&TCzechElement::Primary, &TCzechElement::Secondary, &TCzechElement::Tertiary}) {
    TCzechWalk wa(a), wb(b);
    TCzechElement ea, eb;
    for (;;) {
      const bool ha = wa.Next(ea), hb = wb.Next(eb);
      if (!ha || !hb) {
        if (ha != hb) return ha ? 1 : -1;
        break;
      }
      if (ea.*level != eb.*level) return ea.*level < eb.*level ? -1 : 1;
    }
  }
  return Sign(a.compare(b));
}

int CompareInCodePage(std::string_view a, std::string_view b, TCodePage cp) {
  auto weight = [cp](char32_t c) -> uint32_t {
    if (c < 0x80) return c;
    const int byte = ByteOf(c, cp);
    return byte >= 0 ? static_cast<uint32_t>(byte) : 0x100 + c;
  };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const uint32_t x = weight(DecodeAt(a, i)), y = weight(DecodeAt(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return Sign(a.compare(b));
}

int CompareUtf16(std::string_view a, std::string_view b) {
  // UTF-16 puts the characters above U+FFFF (surrogate pairs, D800–DFFF) before U+E000–U+FFFF and
  // keeps code-point order everywhere else.
  auto weight = [](char32_t c) -> uint32_t { return c >= 0xE000 && c <= 0xFFFF ? c + 0x110000 : c; };
  auto continuation = [](std::string_view s, std::size_t at) {
    return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
  };
  // Skip the common bytes, back to the start of the character they end in.
  std::size_t i = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  if (i == a.size() || i == b.size()) return Sign(a.compare(b));
  while (i > 0 && (continuation(a, i) || continuation(b, i))) --i;
  std::size_t j = i;
  while (i < a.size() && j < b.size()) {
    const uint32_t x = weight(DecodeAt(a, i)), y = weight(DecodeAt(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return Sign(a.compare(b));
}

namespace {

// The decimal separator of the process locale's numbers (LC_NUMERIC).
char SeparatorOfLocale() {
  const std::lconv* lc = std::localeconv();
  return (lc != nullptr && lc->decimal_point != nullptr && *lc->decimal_point != '\0') ? *lc->decimal_point : '.';
}

}  // namespace

char DecimalSeparator() {
  char separator = gSeparator.load(std::memory_order_relaxed);
  if (separator == 0) {
    separator = SeparatorOfLocale();
    char unset = 0;
    // A separator set meanwhile wins over the locale's.
    if (!gSeparator.compare_exchange_strong(unset, separator, std::memory_order_relaxed)) separator = unset;
  }
  return separator;
}

void SetDecimalSeparator(char separator) { gSeparator.store(separator, std::memory_order_relaxed); }

void KeepUserSeparatorAndCNumbers() {
  SetDecimalSeparator(SeparatorOfLocale());
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace dozizi::sys
