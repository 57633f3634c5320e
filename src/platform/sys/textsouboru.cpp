// textsouboru.cpp — the recognition of a text file's encoding and line ends (textsouboru.h).
#include "platform/sys/textsouboru.h"

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/sys/text.h"

namespace dozizi::sys {

namespace {

constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
constexpr char kCtrlZ = '\x1A';

// The length of the whole UTF-8 sequence at `i` (2 to 4; 1 for an ASCII byte), 0 when the bytes there
// are no UTF-8 (a stray continuation byte, a sequence cut, too long or of a surrogate).
std::size_t DelkaSekvence(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  char32_t c = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    c = (c << 6) | (d & 0x3F);
  }
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

// The offset of the first byte that is no UTF-8, npos when every byte is; `vicebajtove` tells whether a
// sequence of more than one byte was met.
std::size_t PrvniNeUtf8(std::string_view s, bool& vicebajtove) {
  vicebajtove = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = DelkaSekvence(s, i);
    if (n == 0) return i;
    vicebajtove = vicebajtove || n > 1;
    i += n;
  }
  return std::string_view::npos;
}

// The offset of the first whole UTF-8 sequence that is a letter of the tables (a Czech or Slovak letter
// written in UTF-8), npos when there is none.
std::size_t PrvniPismenoUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) < 0xC2) continue;
    const std::size_t n = DelkaSekvence(s, i);
    if (n < 2) continue;
    std::string bajt;
    char32_t chybi = 0;
    if (FromUtf8Exact(s.substr(i, n), TCodePage::Cp1250, bajt, chybi) && bajt.size() == 1 &&
        StrankaCp1250().Pismeno[static_cast<unsigned char>(bajt[0]) - 0x80])
      return i;
  }
  return std::string_view::npos;
}

// UTF-16 without a mark: in the file's first 1024 bytes, at least three quarters of the pairs of bytes
// are a character below U+0100 (one byte zero, the other not: letters, digits, line ends), all with the
// zero at one place, and none with it at the other. 1 little endian, 2 big endian, 0 none.
int Utf16BezZnacky(std::string_view s) {
  if (s.size() < 4 || s.size() % 2 != 0) return 0;
  const std::size_t n = std::min<std::size_t>(s.size(), 1024) / 2 * 2;
  std::size_t le = 0, be = 0;
  for (std::size_t i = 0; i < n; i += 2) {
    const bool prvni = s[i] == 0, druhy = s[i + 1] == 0;
    le += !prvni && druhy;
    be += prvni && !druhy;
  }
  const std::size_t paru = n / 2;
  if (be == 0 && le * 4 >= paru * 3) return 1;
  if (le == 0 && be * 4 >= paru * 3) return 2;
  return 0;
}

// UTF-16 to UTF-8: false at a surrogate without its pair (`kde`: the byte offset).
bool Utf16NaUtf8(std::string_view s, bool bigEndian, std::string& out, std::size_t& kde) {
  out.clear();
  out.reserve(s.size());
  const auto jednotka = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
  };
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    char32_t c = jednotka(i);
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= s.size() || jednotka(i + 2) < 0xDC00 || jednotka(i + 2) > 0xDFFF) {
        kde = i;
        return false;
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (jednotka(i + 2) - 0xDC00);
      i += 2;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      kde = i;
      return false;
    }
    Utf8Append(out, c);
  }
  return true;
}

// The line (from 1) of a UTF-8 text that holds the character `c`.
std::size_t RadekZnaku(std::string_view text, char32_t c) {
  std::string znak;
  Utf8Append(znak, c);
  return RadekBajtu(text, text.find(znak));
}

std::string KodZnaku(char32_t c) {
  char kod[16];
  std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(c));
  return kod;
}

// Every line end as CR LF; a single Ctrl+Z after the text's last line (line ends after it too) dropped.
// The bytes themselves when they are in that form.
std::string KonceRadku(std::string s) {
  std::size_t z = s.find_last_not_of("\r\n");
  if (z != std::string::npos && s[z] == kCtrlZ && (z == 0 || s[z - 1] == '\n' || s[z - 1] == '\r')) s.resize(z);
  bool jine = false;
  for (std::size_t i = 0; i < s.size() && !jine; ++i) {
    if (s[i] == '\r') {
      jine = i + 1 >= s.size() || s[i + 1] != '\n';
      ++i;
    } else if (s[i] == '\n') {
      jine = true;
    }
  }
  if (!jine) return s;
  std::string out;
  out.reserve(s.size() + s.size() / 64);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += "\r\n";
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

}  // namespace

std::size_t RadekBajtu(std::string_view text, std::size_t kde) {
  std::size_t radek = 1;
  for (std::size_t i = 0; i < kde && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++radek;
  return radek;
}

const char* NazevKodovani(TKodovaniTextu k) {
  switch (k) {
    case TKodovaniTextu::KodovaStranka: return "kódová stránka souboru";
    case TKodovaniTextu::Utf8: return "UTF-8";
    case TKodovaniTextu::Utf8sBom: return "UTF-8 se značkou BOM";
    case TKodovaniTextu::Utf16LE: return "UTF-16 LE";
    case TKodovaniTextu::Utf16BE: return "UTF-16 BE";
  }
  return "";
}

bool TextNaBajty1250(std::string_view text, std::string& bajty, char32_t& chybi) {
  return FromUtf8Exact(text, TCodePage::Cp1250, bajty, chybi);
}

TKodovaniTextu KodovaniTextu(std::string_view bajty) {
  if (bajty.substr(0, 3) == kBomUtf8) return TKodovaniTextu::Utf8sBom;
  if (bajty.substr(0, 2) == "\xFF\xFE") return TKodovaniTextu::Utf16LE;
  if (bajty.substr(0, 2) == "\xFE\xFF") return TKodovaniTextu::Utf16BE;
  if (const int u16 = Utf16BezZnacky(bajty)) return u16 == 1 ? TKodovaniTextu::Utf16LE : TKodovaniTextu::Utf16BE;
  bool vicebajtove = false;
  if (IsAscii(bajty) || PrvniNeUtf8(bajty, vicebajtove) != std::string_view::npos || !vicebajtove)
    return TKodovaniTextu::KodovaStranka;
  // Letters of a code page may make whole UTF-8 sequences by chance ("Šťá" of 852 is U+671A): UTF-8
  // without a letter of the tables whose characters lie beyond the scripts and marks of a European text
  // is the code page's.
  if (PrvniPismenoUtf8(bajty) == std::string_view::npos) {
    for (const char32_t c : Utf8Decode(bajty))
      if (c >= 0x800 && !(c >= 0x2000 && c <= 0x214F)) return TKodovaniTextu::KodovaStranka;
  }
  return TKodovaniTextu::Utf8;
}

const TCteniTextu& CteniTextu1250() {
  static const TCteniTextu cteni{TextNaBajty1250, {&StrankaCp1250(), &StrankaIso88592(), &StrankaCp852(), &StrankaKamenicky()},
                                 &StrankaCp1250(), {}};
  return cteni;
}

TRozpoznanyText RozpoznejText(std::string bajty, const TPrevodNaBajty& naBajty, bool konceRadku) {
  TCteniTextu cteni = CteniTextu1250();
  cteni.NaBajty = naBajty;
  return RozpoznejText(std::move(bajty), cteni, konceRadku);
}

TRozpoznanyText RozpoznejText(std::string bajty, const TCteniTextu& cteni, bool konceRadku) {
  TRozpoznanyText r;
  r.Kodovani = KodovaniTextu(bajty);
  const auto hotovo = [&](std::string vysledek) {
    r.Bajty = konceRadku ? KonceRadku(std::move(vysledek)) : std::move(vysledek);
    return r;
  };
  std::string text;
  std::string kodovani = NazevKodovani(r.Kodovani);
  if (r.Kodovani == TKodovaniTextu::KodovaStranka && cteni.Stranky.empty()) return hotovo(std::move(bajty));
  if (r.Kodovani == TKodovaniTextu::KodovaStranka) {
    bool vicebajtove = false;
    const std::size_t neUtf8 = PrvniNeUtf8(bajty, vicebajtove);
    if (const std::size_t utf8 = PrvniPismenoUtf8(bajty); utf8 != std::string::npos && neUtf8 != std::string::npos) {
      r.Vada = "je zčásti v UTF-8 (řádek " + std::to_string(RadekBajtu(bajty, utf8)) + ") a zčásti v jiném kódování (řádek " +
               std::to_string(RadekBajtu(bajty, neUtf8)) + ")";
      return r;
    }
    TStrankaSouboru stranka = StrankaPodlePismen(bajty, cteni.Stranky, cteni.Stranky.front(), true);
    if (stranka.Stranka == nullptr) {
      r.Vada = std::move(stranka.Vada);
      return r;
    }
    r.Stranka = stranka.Stranka;
    if (r.Stranka == cteni.Vlastni) return hotovo(std::move(bajty));
    text = TextStranky(bajty, *r.Stranka);
    kodovani = "kódové stránce " + std::string(r.Stranka->Nazev);
  } else if (r.Kodovani == TKodovaniTextu::Utf8 || r.Kodovani == TKodovaniTextu::Utf8sBom) {
    text = r.Kodovani == TKodovaniTextu::Utf8sBom ? bajty.substr(3) : std::move(bajty);
    bool vicebajtove = false;
    if (const std::size_t chyba = PrvniNeUtf8(text, vicebajtove); chyba != std::string::npos) {
      r.Vada = "začíná značkou UTF-8, ale bajt " + std::to_string(chyba + 3) + " není UTF-8";
      return r;
    }
  } else {
    const bool be = r.Kodovani == TKodovaniTextu::Utf16BE;
    const bool znacka = bajty.substr(0, 2) == (be ? "\xFE\xFF" : "\xFF\xFE");
    const std::string_view jednotky = std::string_view(bajty).substr(znacka ? 2 : 0);
    std::size_t kde = 0;
    if (jednotky.size() % 2 != 0) {
      r.Vada = "je v kódování " + kodovani + ", ale má lichý počet bajtů (je utnutý)";
      return r;
    }
    if (!Utf16NaUtf8(jednotky, be, text, kde)) {
      r.Vada = "je v kódování " + kodovani + ", ale bajty " + std::to_string(kde + (znacka ? 2 : 0)) +
               " a další nejsou znak UTF-16";
      return r;
    }
  }
  if (r.Kodovani != TKodovaniTextu::KodovaStranka && !cteni.PohledyUnicode.empty()) {
    // What an editor showed of the format's bytes in Windows-1250: the text's bytes there, judged by
    // their letters as a file of single bytes is.
    std::string bajty1250;
    char32_t chybi = 0;
    if (FromUtf8Exact(text, TCodePage::Cp1250, bajty1250, chybi)) {
      const TStrankaPismen* vlastni = cteni.PohledyUnicode.front();
      const TStrankaSouboru pohled = StrankaPodlePismen(bajty1250, cteni.PohledyUnicode, vlastni);
      if (pohled.Stranka == nullptr) {
        r.Vada = "je v kódování " + kodovani + " a jeho text " + pohled.Vada;
        return r;
      }
      if (pohled.Stranka == vlastni && cteni.Vlastni != nullptr) return hotovo(std::move(bajty1250));
      text = TextStranky(bajty1250, *pohled.Stranka);
    }
  }
  char32_t chybi = 0;
  if (!cteni.NaBajty(text, r.Bajty, chybi)) {
    r.Vada = "je v " + (r.Kodovani == TKodovaniTextu::KodovaStranka ? kodovani : "kódování " + kodovani) + " a jeho řádek " +
             std::to_string(RadekZnaku(text, chybi)) + " má znak \"" + Utf8Encode(std::u32string(1, chybi)) + "\" (" +
             KodZnaku(chybi) + "), který kódová stránka souboru nemá";
    r.Bajty.clear();
    r.Stranka = nullptr;
    return r;
  }
  return hotovo(std::move(r.Bajty));
}

}  // namespace dozizi::sys
