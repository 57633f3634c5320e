// paradox_testutil.h — helpers shared by the Paradox tests: the fixture dump format and SHA-256.
//
// Values are printed the way the genuine fixtures' NAME.expected.csv files print them (see the
// fixture folder's README), so that a table can be compared cell by cell with its dump.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/paradox.h"

namespace dozizi::test::paradox {

// Turns Paradox values into the text cells of a fixture dump and parses such a dump back into
// cells, so that the two sides can be compared with ==. HeaderRow and FormatCell build cells from
// a table, ParseCsv builds them from CSV text, and both produce TCell, where quoting counts as
// much as the text. Byte values appear as their length plus the digest from Sha256Hex. The
// functions keep no state between calls, so they can run in any order.
inline std::string Sha256Hex(std::string_view data) {
  static constexpr uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
      0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
      0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
      0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
      0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
      0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
      0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
      0xc67178f2};
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::string m(data);
  const uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
  // Padding must bring the size to 56 modulo 64, leaving exactly eight bytes for the bit length,
  // high byte first. A 3-byte input gets 0x80, 52 zeros and the length, making one 64-byte block;
  // a 56-byte input no longer fits and grows to 128.
  m.push_back(static_cast<char>(0x80));
  while (m.size() % 64 != 56) m.push_back(0);
  for (int i = 7; i >= 0; --i) m.push_back(static_cast<char>(bits >> (8 * i)));
  auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
  for (std::size_t c = 0; c < m.size(); c += 64) {
    uint32_t w[64];
    // Words are read high byte first. The uint8_t cast comes first because a plain char may be
    // signed, and a byte of 0x80 or more would then spread ones over the upper bits.
    for (int i = 0; i < 16; ++i)
      w[i] = (uint32_t(uint8_t(m[c + 4 * i])) << 24) | (uint32_t(uint8_t(m[c + 4 * i + 1])) << 16) |
             (uint32_t(uint8_t(m[c + 4 * i + 2])) << 8) | uint32_t(uint8_t(m[c + 4 * i + 3]));
    for (int i = 16; i < 64; ++i) {
      const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], cc = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      const uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & cc) ^ (b & cc));
      hh = g; g = f; f = e; e = d + t1; d = cc; cc = b; b = a; a = t1 + t2;
    }
    h[0] += a; h[1] += b; h[2] += cc; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
  }
  // Each snprintf writes eight digits and a terminator, which the next one overwrites; the 65th
  // byte holds the last terminator.
  char out[65];
  for (int i = 0; i < 8; ++i) std::snprintf(out + 8 * i, 9, "%08x", h[i]);
  return std::string(out, 64);
}

// One CSV cell: its text and whether it was quoted (an unquoted empty cell is NULL).
struct TCell {
  std::string Text;
  bool Quoted = false;
  // Compares Quoted too, so NULL (empty, unquoted) differs from an empty string (empty, quoted).
  friend bool operator==(const TCell&, const TCell&) = default;
};
using TCsvRow = std::vector<TCell>;

// Parses the fixture CSV: comma separated, LF after every row, "" inside quotes, newlines allowed in
// quotes, blank lines are rows with one NULL cell.
inline std::vector<TCsvRow> ParseCsv(std::string_view s) {
  std::vector<TCsvRow> rows;
  std::size_t i = 0;
  while (i < s.size()) {
    TCsvRow row;
    // Reads one cell per pass and goes on only after a comma. So "a,\n" gives two cells, the
    // second NULL, while a newline at the very end of the text starts no further row.
    for (;;) {
      TCell cell;
      if (i < s.size() && s[i] == '"') {
        cell.Quoted = true;
        ++i;
        for (; i < s.size(); ++i) {
          if (s[i] == '"') {
            // A doubled quote stands for one quote character; a single one closes the cell. Commas
            // and newlines before that are plain text.
            if (i + 1 < s.size() && s[i + 1] == '"') {
              cell.Text.push_back('"');
              ++i;
            } else {
              ++i;
              break;
            }
          } else {
            cell.Text.push_back(s[i]);
          }
        }
      } else {
        while (i < s.size() && s[i] != ',' && s[i] != '\n') cell.Text.push_back(s[i++]);
      }
      row.push_back(std::move(cell));
      if (i < s.size() && s[i] == ',') {
        ++i;
        continue;
      }
      if (i < s.size() && s[i] == '\n') ++i;
      break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Pads with zeros on the left up to width: 7 gives "07", and year 33 with width 4 gives "0033".
// Longer numbers stay whole; the comparison comes before the subtraction because that is unsigned
// and would wrap.
inline std::string TwoDigits(int v, int width = 2) {
  std::string s = std::to_string(v);
  return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
}
inline std::string FormatDate(const db::TDate& d) {
  return TwoDigits(d.Year, 4) + "-" + TwoDigits(d.Month) + "-" + TwoDigits(d.Day);
}
inline std::string FormatTime(const db::TTime& t) {
  // For example, 45296789 gives "12:34:56.789". Hours are not reduced modulo 24.
  const int ms = t.Milliseconds;
  return TwoDigits(ms / 3600000) + ":" + TwoDigits(ms / 60000 % 60) + ":" + TwoDigits(ms / 1000 % 60) + "." +
         TwoDigits(ms % 1000, 3);
}

inline std::string TypeCode(const db::TFieldDef& f) {
  using db::TFieldType;
  // The enumerator's own value is the type letter, so the cast needs no lookup table.
  const std::string letter(1, static_cast<char>(f.Type));
  switch (f.Type) {
    case TFieldType::Alpha:
    case TFieldType::Bytes: return letter + std::to_string(f.Size);
    case TFieldType::Memo:
    case TFieldType::Blob:
    case TFieldType::FmtMemo:
    case TFieldType::Ole:
    // The dump's size for these types is ten more than Size: a memo with Size 8 is printed with
    // 18.
    case TFieldType::Graphic: return letter + std::to_string(f.Size + 10);
    case TFieldType::Bcd: return letter + std::to_string(f.Decimals);
    default: return letter;
  }
}

// The cell the fixture dump has for a value.
inline TCell FormatCell(const db::TValue& v) {
  struct TVisitor {
    TCell operator()(std::monostate) const { return {}; }
    TCell operator()(bool b) const { return {b ? "true" : "false"}; }
    TCell operator()(int64_t i) const { return {std::to_string(i)}; }
    TCell operator()(double d) const {
      char buf[64];
      // to_chars gives the shortest text that reads back as the same double, independent of
      // locale, and writes no terminator, hence the end from r.ptr.
      const auto r = std::to_chars(buf, buf + sizeof buf, d);
      return {std::string(buf, r.ptr)};
    }
    // Strings are the only values marked as quoted, which keeps an empty string apart from NULL.
    TCell operator()(const std::string& s) const { return {s, true}; }
    TCell operator()(const db::TDate& d) const { return {FormatDate(d)}; }
    TCell operator()(const db::TTime& t) const { return {FormatTime(t)}; }
    TCell operator()(const db::TTimestamp& t) const { return {FormatDate(t.Date) + "T" + FormatTime(t.Time)}; }
    TCell operator()(const db::TBytes& b) const {
      return {"len=" + std::to_string(b.Data.size()) + ";sha256=" + Sha256Hex(b.Data)};
    }
    TCell operator()(const db::TBcd& b) const { return {b.Text}; }
  };
  return std::visit(TVisitor{}, v);
}

inline TCsvRow HeaderRow(const db::TParadoxTable& t) {
  TCsvRow row;
  // Header cells count as quoted, so they equal parsed ones only if the dump quotes its header.
  for (const auto& f : t.Fields) row.push_back({f.Name + ":" + TypeCode(f), true});
  return row;
}

}  // namespace dozizi::test::paradox
