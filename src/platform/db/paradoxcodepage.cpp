// paradoxcodepage.cpp — converting a table's texts between its code page and UTF-8 (§8).
//
// The project's own tables cover 437, 850, 852, 1250 and 1252 (platform/sys); every other code page,
// HP Roman-8 of the BLROM800 driver among them, goes through iconv. Single-byte code pages are turned
// into a 256-entry table once per table, which keeps a 100,000-row read cheap; multi-byte ones (936)
// call iconv per text. A byte the code page does not define reads as a character that writes back
// as that byte, so a table read and written back keeps every byte of its texts and memos. Bytes below 0x80 are ASCII in every code page a Paradox table uses, so CR LF in
// memos stays CR LF.
#include "platform/db/paradox_private.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/sys/compose.h"
#include "platform/sys/text.h"

namespace dozizi::db::paradox {
namespace {

std::optional<sys::TCodePage> OwnTable(int codePage) {
  switch (codePage) {
    case 437: return sys::TCodePage::Cp437;
    case 850: return sys::TCodePage::Cp850;
    case 852: return sys::TCodePage::Cp852;
    case 1250: return sys::TCodePage::Cp1250;
    case 1252: return sys::TCodePage::Cp1252;
    default: return std::nullopt;
  }
}

// The character that stands for a byte the code page does not define: the C1 control character of
// the same value for 80..9F (as Windows reads them), a private-use character U+F7A0..U+F7FF above.
// Such characters write back as the byte, so no byte of a text is ever lost.
char32_t UndefinedByteChar(uint8_t b) { return b < 0xA0 ? char32_t{b} : char32_t{0xF700} + b; }

bool IsUndefinedByteChar(char32_t c) { return (c >= 0x80 && c < 0xA0) || (c >= 0xF7A0 && c <= 0xF7FF); }

}  // namespace

std::size_t AsciiPrefix(std::string_view bytes) {
  const char* p = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {   // eight bytes at a time while none has its top bit
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if ((word & 0x8080808080808080ull) != 0) break;
  }
  while (i < size && static_cast<uint8_t>(p[i]) < 0x80) ++i;
  return i;
}

namespace {

// Decodes with an open iconv descriptor; a byte iconv cannot take becomes its UndefinedByteChar.
std::string DecodeWith(iconv_t cd, std::string_view in) {
  std::string out;
  out.reserve(in.size() * 2 + 8);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buf[512];
  while (srcLeft > 0) {
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, dst - buf);
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL (incomplete sequence at the end): keep the byte and step over it.
      sys::Utf8Append(out, UndefinedByteChar(static_cast<uint8_t>(*src)));
      ++src;
      --srcLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

// Encodes with an open iconv descriptor; false (and `missing`) when a character has no bytes there.
bool EncodeWith(iconv_t cd, std::string_view in, std::string& out, char32_t& missing) {
  out.clear();
  out.reserve(in.size());
  bool exact = true;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buf[512];
  while (srcLeft > 0) {
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, dst - buf);
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      std::size_t len = 1;
      while (len < srcLeft && (static_cast<uint8_t>(src[len]) & 0xC0) == 0x80) ++len;
      const std::u32string c = sys::Utf8Decode(std::string_view(src, len));
      if (c.size() == 1 && IsUndefinedByteChar(c[0])) {
        out.push_back(static_cast<char>(c[0] < 0xA0 ? c[0] : c[0] - 0xF700));
      } else {
        if (exact) missing = c.empty() ? char32_t{0xFFFD} : c[0];
        exact = false;
        out.push_back('?');
      }
      src += len;
      srcLeft -= len;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return exact;
}

}  // namespace

struct TCodec::TImpl {
  bool SingleByte = true;
  std::array<std::string, 128> High;            // UTF-8 of bytes 0x80..0xFF
  // UTF-8 of every byte packed for the decoding loop: up to four bytes, in memory order, and their
  // count (HighFits false when a byte decodes to more than four).
  std::array<std::array<char, 4>, 256> Packed{};
  std::array<uint8_t, 256> Length{};
  bool HighFits = true;
  std::unordered_map<char32_t, uint8_t> Back;   // code point -> byte, for bytes >= 0x80
  std::array<int16_t, 0x800> Back2{};           // the same for U+0080..U+07FF (0: no byte), for speed
  iconv_t ToUtf = reinterpret_cast<iconv_t>(-1);
  iconv_t FromUtf = reinterpret_cast<iconv_t>(-1);
  // Fills the tables of a single-byte code page from High.
  void FillSingleByteTables() {
    for (int b = 0x80; b < 0x100; ++b) {
      const auto cps = sys::Utf8Decode(High[b - 0x80]);
      if (cps.size() == 1) Back.emplace(cps[0], static_cast<uint8_t>(b));
    }
    for (const auto& [cp, b] : Back)
      if (cp < Back2.size()) Back2[cp] = b;
    for (int b = 0; b < 0x100; ++b) {
      const std::string utf8 = b < 0x80 ? std::string(1, static_cast<char>(b)) : High[b - 0x80];
      if (utf8.size() > 4) HighFits = false;
      Length[b] = static_cast<uint8_t>(std::min<std::size_t>(utf8.size(), 4));
      std::copy_n(utf8.begin(), Length[b], Packed[b].begin());
    }
  }
  ~TImpl() {
    if (ToUtf != reinterpret_cast<iconv_t>(-1)) iconv_close(ToUtf);
    if (FromUtf != reinterpret_cast<iconv_t>(-1)) iconv_close(FromUtf);
  }
};

// A code page of our own tables always gives the same tables: they are built once per code page and
// shared by every table opened with it (a store opens twenty tables at a time, over and over). Code
// pages read through iconv get descriptors of their own, which carry a conversion state.
std::shared_ptr<const TCodec::TImpl> TCodec::OwnTables(int codePage) {
  const sys::TCodePage own = *OwnTable(codePage);
  static std::mutex guard;
  static std::map<sys::TCodePage, std::shared_ptr<const TImpl>> built;
  std::lock_guard lock(guard);
  auto& slot = built[own];
  if (!slot) {
    auto m = std::make_shared<TImpl>();
    for (int b = 0x80; b < 0x100; ++b) {
      const char c = static_cast<char>(b);
      m->High[b - 0x80] = sys::ToUtf8(std::string_view(&c, 1), own);
    }
    m->FillSingleByteTables();
    slot = std::move(m);
  }
  return slot;
}

TCodec::TCodec(int codePage, std::string_view sortOrderId, const std::filesystem::path& file) {
  if (codePage == 0) codePage = sortOrderId == "BLROM800" ? -8 : 437;   // -8: HP Roman-8
  if (OwnTable(codePage)) {
    FImpl = OwnTables(codePage);
    return;
  }
  auto impl = std::make_shared<TImpl>();
  auto& m = *impl;
  const std::string name = codePage == -8 ? "HP-ROMAN8" : "CP" + std::to_string(codePage);
  m.ToUtf = iconv_open("UTF-8", name.c_str());
  m.FromUtf = iconv_open(name.c_str(), "UTF-8");
  if (m.ToUtf == reinterpret_cast<iconv_t>(-1) || m.FromUtf == reinterpret_cast<iconv_t>(-1))
    throw EParadoxError({file}, "code page " + std::to_string(codePage) + " is not supported");
  // Single-byte when every byte converts on its own.
  for (int b = 0x80; b < 0x100 && m.SingleByte; ++b) {
    const char c = static_cast<char>(b);
    char* src = const_cast<char*>(&c);
    std::size_t srcLeft = 1;
    char buf[8];
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    iconv(m.ToUtf, nullptr, nullptr, nullptr, nullptr);
    if (iconv(m.ToUtf, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
      if (errno == EINVAL) {
        m.SingleByte = false;   // a lead byte of a multi-byte character
      } else {
        m.High[b - 0x80] = sys::Utf8Encode(std::u32string(1, UndefinedByteChar(static_cast<uint8_t>(b))));
      }
    } else {
      m.High[b - 0x80].assign(buf, dst - buf);
    }
  }
  if (m.SingleByte) m.FillSingleByteTables();
  FImpl = std::move(impl);
}

TCodec::~TCodec() = default;

std::string TCodec::Decode(std::string_view bytes) const {
  // Decoded through a buffer of the thread's, so that the text returned holds no more than it needs.
  // A buffer grown by a large memo is let go again.
  thread_local std::string buffer;
  std::string text(Decoded(bytes, buffer));
  if (buffer.size() > (std::size_t{1} << 20)) std::string().swap(buffer);
  return text;
}

void TCodec::DecodeInto(std::string_view bytes, std::string& out) const {
  const std::string_view text = Decoded(bytes, out);
  if (text.data() == out.data()) {
    out.resize(text.size());
  } else {
    out.assign(text);
  }
}

std::string_view TCodec::Decoded(std::string_view bytes, std::string& buffer) const {
  const auto& m = *FImpl;
  if (!m.SingleByte) {
    buffer = DecodeWith(m.ToUtf, bytes);
    return buffer;
  }
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::size_t size = bytes.size();
  // ASCII bytes are themselves; most texts are nothing else and are taken as they are.
  const std::size_t ascii = AsciiPrefix(bytes);
  if (ascii == size) return bytes;
  if (!m.HighFits) {
    buffer.assign(bytes.substr(0, ascii));
    for (std::size_t j = ascii; j < size; ++j) {
      if (in[j] < 0x80) {
        buffer.push_back(static_cast<char>(in[j]));
      } else {
        buffer += m.High[in[j] - 0x80];
      }
    }
    return buffer;
  }
  // Each byte writes the four bytes of its packed UTF-8 and moves on by its length, in a buffer with
  // room for four a byte; the buffer only grows, so that a reused one is seldom touched.
  const std::size_t room = ascii + (size - ascii) * 4;
  if (buffer.size() < room) buffer.resize(std::max(room, 2 * buffer.size()));
  char* const start = buffer.data();
  char* o = start;
  std::memcpy(o, in, ascii);
  o += ascii;
  for (std::size_t j = ascii; j < size; ++j) {
    const uint8_t b = in[j];
    std::memcpy(o, &m.Packed[b], 4);
    o += m.Length[b];
  }
  return std::string_view(start, static_cast<std::size_t>(o - start));
}

std::string TCodec::Encode(std::string_view utf8) const {
  std::string out;
  char32_t missing = 0;
  EncodeExact(utf8, out, missing);
  return out;
}

bool TCodec::EncodeExact(std::string_view utf8, std::string& out, char32_t& missing) const {
  const auto& m = *FImpl;
  bool ascii = true;
  for (char c : utf8) ascii &= static_cast<uint8_t>(c) < 0x80;
  if (ascii) {
    out.assign(utf8);
    return true;
  }
  // A letter written with its mark apart ("e" U+0301) is the code page's letter, as every conversion
  // into a code page takes it.
  std::string slozene;
  utf8 = sys::ComposedLetters(utf8, slozene);
  if (!m.SingleByte) return EncodeWith(m.FromUtf, utf8, out, missing);
  out.clear();
  out.reserve(utf8.size());
  // Most texts hold ASCII and two-byte characters of the code page only: they go through a table.
  // Anything else is done by the general way below.
  bool simple = true;
  for (std::size_t i = 0; i < utf8.size() && simple;) {
    const auto b0 = static_cast<uint8_t>(utf8[i]);
    if (b0 < 0x80) {
      out.push_back(static_cast<char>(b0));
      ++i;
      continue;
    }
    simple = false;
    if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < utf8.size()) {
      const auto b1 = static_cast<uint8_t>(utf8[i + 1]);
      if ((b1 & 0xC0) == 0x80) {
        const int byte = m.Back2[((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu)];
        if (byte != 0) {
          out.push_back(static_cast<char>(byte));
          i += 2;
          simple = true;
        }
      }
    }
  }
  if (simple) return true;
  out.clear();
  bool exact = true;
  for (char32_t cp : sys::Utf8Decode(utf8)) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (auto it = m.Back.find(cp); it != m.Back.end()) {
      out.push_back(static_cast<char>(it->second));
    } else {
      if (exact) missing = cp;
      exact = false;
      out.push_back('?');
    }
  }
  return exact;
}

namespace {
struct TDriver {
  const char* Id;
  int SortOrder;
  int CodePage;
  bool Usual;   // the one chosen for its code page
};
// Language drivers (sort id string, header byte 0x29, code page 0x6A).
constexpr TDriver kDrivers[] = {
    {"anczech", 0xDC, 1250, true},   {"czech", 0x0D, 852, true},      {"ascii", 0x00, 850, true},
    {"ascii", 0x00, 437, true},      {"ANSII850", 0x11, 1252, true},  {"ancyrr", 0x8F, 1251, true},
    {"cyrr", 0xC0, 866, true},       {"cskamen", 0xE2, 867, true},    {"china", 0x03, 936, true},
    {"BLROM800", 0x14, 0, true},     {"DB852CZ0", 0xF2, 852, false},  {"intl", 0xB7, 437, false},
    {"intl850", 0x54, 850, false},   {"ANSIINTL", 0x62, 1252, false}, {"DBWINUS0", 0x4C, 1252, false},
    {"DBWINWE0", 0x40, 1252, false}, {"anhundc", 0xE1, 1250, false},  {"anpolish", 0x5E, 1250, false},
    {"ansislov", 0x6F, 1250, false}, {"polish", 0x8F, 852, false},    {"slovene", 0xFC, 852, false},
    {"hun852dc", 0xB1, 852, false},
};
}  // namespace

// True when `id` names a known driver that does not use `codePage`.
bool DriverMismatch(std::string_view id, int codePage) {
  bool known = false;
  for (const auto& d : kDrivers) {
    if (!sys::SameTextAscii(d.Id, id)) continue;
    if (d.CodePage == codePage) return false;
    known = true;
  }
  return known;
}

}  // namespace dozizi::db::paradox

namespace dozizi::db {

bool ParadoxCzechSortOrder(const TParadoxHeader& header) {
  TParadoxHeader driver = header;
  if (paradox::DriverMismatch(driver.SortOrderId, driver.CodePage)) SetParadoxLanguageDriver(driver, driver.CodePage);
  for (const char* id : {"anczech", "czech", "cskamen", "DB852CZ0"})
    if (sys::SameTextAscii(driver.SortOrderId, id)) return true;
  return false;
}

bool SetParadoxLanguageDriver(TParadoxHeader& header, int codePage) {
  for (const auto& d : paradox::kDrivers) {
    if (d.Usual && d.CodePage == codePage) {
      header.SortOrderId = d.Id;
      header.SortOrder = d.SortOrder;
      return true;
    }
  }
  return false;
}

}  // namespace dozizi::db
