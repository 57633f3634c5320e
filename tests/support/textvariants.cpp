// textvariants.cpp — a text file as editors save it again (textvariants.h).
#include "support/textvariants.h"

#include <iconv.h>

#include <array>
#include <stdexcept>

namespace dozizi::test {

namespace {

// Each Windows-1250 byte as UTF-8, by iconv; an unassigned byte as the control character of its value.
const std::array<std::string, 256>& TabulkaCp1250() {
  // Filled once, on the first call. If iconv_open throws, the static stays unset and the next call
  // tries again.
  static const std::array<std::string, 256> tabulka = [] {
    std::array<std::string, 256> t;
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert CP1250");
    for (int b = 0; b < 256; ++b) {
      char vstup = static_cast<char>(b);
      char vystup[8] = {};
      char* in = &vstup;
      char* out = vystup;
      std::size_t zbyvaIn = 1, zbyvaOut = sizeof vystup;
      // Puts the shared descriptor back in its initial state, so that a byte refused in one round
      // cannot affect the next.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // A refused byte takes this branch: 0x81, which the code page leaves unassigned, becomes C2
      // 81. Two bytes led by C2 are right only for values 0x80 to 0xBF.
      if (iconv(cd, &in, &zbyvaIn, &out, &zbyvaOut) == static_cast<std::size_t>(-1)) {
        // U+0080 … U+009F in UTF-8.
        t[static_cast<std::size_t>(b)] = std::string{static_cast<char>(0xC2), static_cast<char>(b)};
      } else {
        // iconv has moved `out` past what it wrote, so the difference is the length: 0x8A (Š)
        // gives C5 A0, two bytes. Byte 0 keeps its length of one, which reading `vystup` as a C
        // string would lose.
        t[static_cast<std::size_t>(b)].assign(vystup, static_cast<std::size_t>(out - vystup));
      }
    }
    iconv_close(cd);
    return t;
  }();
  return tabulka;
}

}  // namespace

std::string ZUtf8(const std::string& utf8, const char* kam) {
  iconv_t cd = iconv_open(kam, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert to ") + kam);
  // Four output bytes for each input byte leave ample room: an ASCII letter takes two in UTF-16.
  // The extra 16 keep the buffer non-empty for an empty text.
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* o = out.data();
  std::size_t zbyvaIn = utf8.size(), zbyvaOut = out.size();
  const std::size_t r = iconv(cd, &in, &zbyvaIn, &o, &zbyvaOut);
  // The result is held in `r` so that the descriptor is closed before the throw as well.
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error(std::string("iconv failed to ") + kam);
  // `zbyvaOut` now counts the unused bytes, which are cut off the end.
  out.resize(out.size() - zbyvaOut);
  return out;
}


namespace {

// Line ends of all three kinds in turn in place of CR LF.
std::string SmiseneKonce(const std::string& bajty) {
  std::string smisene;
  int n = 0;
  for (std::size_t od = 0; od < bajty.size();) {
    const std::size_t crlf = bajty.find("\r\n", od);
    if (crlf == std::string::npos) {
      smisene += bajty.substr(od);
      break;
    }
    static const char* const kKonce[] = {"\r\n", "\n", "\r"};
    // "a", "b", "c", "d" joined by CR LF become a CR LF b LF c CR d. CR is followed in turn by CR
    // LF, not LF, so an empty line between them does not fuse two ends into one.
    smisene += bajty.substr(od, crlf - od) + kKonce[n++ % 3];
    od = crlf + 2;
  }
  return smisene;
}

}  // namespace

// Replaces only whole CR LF pairs; a lone CR or LF stays, and text after the last pair gets no end
// added.
std::string SKonciRadku(const std::string& bajty, const std::string& konec) {
  std::string out;
  for (std::size_t od = 0; od < bajty.size();) {
    const std::size_t crlf = bajty.find("\r\n", od);
    if (crlf == std::string::npos) {
      out += bajty.substr(od);
      break;
    }
    out += bajty.substr(od, crlf - od) + konec;
    od = crlf + 2;
  }
  return out;
}

std::string Cp1250NaUtf8(const std::string& bajty) {
  std::string out;
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (const char c : bajty) out += TabulkaCp1250()[static_cast<unsigned char>(c)];
  return out;
}

std::string Cp1250NaUtf16(const std::string& bajty, bool bigEndian) {
  return ZUtf8(Cp1250NaUtf8(bajty), bigEndian ? "UTF-16BE" : "UTF-16LE");
}

// Line ends are changed on the single-byte text before encoding, because in UTF-16 CR and LF are
// no longer adjacent bytes.
std::vector<std::pair<std::string, std::string>> VariantyTextu(const std::string& bajty) {
  const std::string smisene = SmiseneKonce(bajty);
  const std::string bomUtf8 = "\xEF\xBB\xBF";
  return {
      {"konce řádků LF", SKonciRadku(bajty, "\n")},
      {"konce řádků CR", SKonciRadku(bajty, "\r")},
      {"smíšené konce řádků", smisene},
      {"se znakem Ctrl+Z na konci", bajty + "\x1A"},
      {"UTF-8 s BOM", bomUtf8 + Cp1250NaUtf8(bajty)},
      {"UTF-8 bez BOM", Cp1250NaUtf8(bajty)},
      {"UTF-8 s BOM a konci řádků LF", bomUtf8 + Cp1250NaUtf8(SKonciRadku(bajty, "\n"))},
      {"UTF-16 LE s BOM", std::string("\xFF\xFE") + Cp1250NaUtf16(bajty, false)},
      {"UTF-16 BE s BOM", std::string("\xFE\xFF") + Cp1250NaUtf16(bajty, true)},
      {"UTF-16 LE bez BOM", Cp1250NaUtf16(bajty, false)},
      {"UTF-16 BE bez BOM", Cp1250NaUtf16(bajty, true)},
  };
}

std::vector<std::pair<std::string, std::string>> KodovaniPismen(const std::string& utf8) {
  std::vector<std::pair<std::string, std::string>> varianty;
  // The empty string marks the mixed variant; passed to SKonciRadku it would join the lines.
  const std::vector<std::pair<std::string, std::string>> konce = {
      {"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}, {"smíšené", ""}};
  for (const auto& [nazevKonce, konec] : konce) {
    const std::string text = konec.empty() ? SmiseneKonce(utf8) : SKonciRadku(utf8, konec);
    const std::string konci = ", konce řádků " + nazevKonce;
    // ZUtf8 throws for a letter missing from any of these three pages, so `utf8` may hold only
    // letters common to them all. Each line end yields nine entries, 36 in total.
    for (const char* stranka : {"CP1250", "ISO-8859-2", "CP852"}) varianty.emplace_back(stranka + konci, ZUtf8(text, stranka));
    varianty.emplace_back("UTF-8" + konci, text);
    varianty.emplace_back("UTF-8 s BOM" + konci, "\xEF\xBB\xBF" + text);
    varianty.emplace_back("UTF-16 LE" + konci, ZUtf8(text, "UTF-16LE"));
    varianty.emplace_back("UTF-16 LE s BOM" + konci, "\xFF\xFE" + ZUtf8(text, "UTF-16LE"));
    varianty.emplace_back("UTF-16 BE" + konci, ZUtf8(text, "UTF-16BE"));
    varianty.emplace_back("UTF-16 BE s BOM" + konci, "\xFE\xFF" + ZUtf8(text, "UTF-16BE"));
  }
  return varianty;
}

}  // namespace dozizi::test
