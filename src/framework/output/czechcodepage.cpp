// czechcodepage.cpp — the three Czech letter tables and the detection.
#include "framework/output/czechcodepage.h"

#include <array>

namespace dozizi::framework {
namespace {

// Tells which of three Czech code pages a text uses and translates one of them to another. The
// three tables list the same letters in the same order, so a letter's index in one table finds its
// byte in the others. Detection rules tables out by the bytes met; translation looks up an index
// and writes the other table's byte. Reordering or extending one table means doing the same to all
// three.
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

// Returns as soon as one table alone still fits, without reading the rest. Byte 0xA0 occurs in the
// 852 and Kamenicky tables, so the result is undecided; a following 0xD8 is in the 852 table but
// not the Kamenicky one, which settles on 852. Once no table fits, the result stays undecided.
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
    // Each byte is looked up once, so a translated byte is not translated again. 0xA0 has index 8
    // and becomes 0xE1; bytes not in the table stay as they are.
    const int i = IndexIn(kCp852, static_cast<unsigned char>(ch));
    if (i >= 0) ch = static_cast<char>(kCp1250[static_cast<std::size_t>(i)]);
  }
}

}  // namespace dozizi::framework
