// standardformat.cpp — bytes, letter codes, number forms and value conversions of the standard.
#include "forestunit/exchange/standardformat.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "framework/textroutines.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::forestunit::exchange {

namespace {

constexpr char32_t kNahradni = 0xFFFD;

// The upper half of Windows-1250 as UTF-8 texts, unassigned bytes as U+0080 + byte; and the code
// points sorted with their bytes for the way back.
struct TTabulkaBajtu {
  std::array<std::string, 128> Text;
  std::array<std::pair<char32_t, unsigned char>, 128> Zpet;

  TTabulkaBajtu() {
    for (int i = 0; i < 128; ++i) {
      const char byte = static_cast<char>(0x80 + i);
      std::string utf8 = sys::ToUtf8(std::string_view(&byte, 1), sys::TCodePage::Cp1250);
      char32_t c = sys::Utf8Decode(utf8).front();
      if (c == kNahradni) {
        c = static_cast<char32_t>(0x80 + i);
        utf8.clear();
        sys::Utf8Append(utf8, c);
      }
      Text[i] = std::move(utf8);
      Zpet[i] = {c, static_cast<unsigned char>(0x80 + i)};
    }
    std::sort(Zpet.begin(), Zpet.end());
  }
};

const TTabulkaBajtu& Tabulka() {
  static const TTabulkaBajtu tabulka;
  return tabulka;
}

std::string TextChyby(const TMistoHodnoty& misto, std::string_view hodnota) {
  return "Soubor \"" + misto.Soubor + "\", řádek " + std::to_string(misto.Radek) + ", sloupec \"" +
         misto.Sloupec + "\": hodnota \"" + std::string(hodnota) + "\" není celé číslo.";
}

}  // namespace

std::string BajtyNaText(std::string_view bytes) {
  const auto ascii = std::find_if(bytes.begin(), bytes.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (ascii == bytes.end()) return std::string(bytes);
  const TTabulkaBajtu& t = Tabulka();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      out += t.Text[b - 0x80];
    }
  }
  return out;
}

std::string TextNaBajty(std::string_view text) {
  const auto ascii = std::find_if(text.begin(), text.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (ascii == text.end()) return std::string(text);
  const TTabulkaBajtu& t = Tabulka();
  std::string out;
  out.reserve(text.size());
  for (char32_t c : sys::Utf8Decode(text)) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    const auto it = std::lower_bound(t.Zpet.begin(), t.Zpet.end(), std::pair<char32_t, unsigned char>{c, 0});
    out.push_back(it != t.Zpet.end() && it->first == c ? static_cast<char>(it->second) : '?');
  }
  return out;
}

std::string TextZeStandardu(std::string_view value) { return common::Latin2NaWin(value); }
std::string TextDoStandardu(std::string_view value) { return common::WinNaLatin2Rozs(value); }

std::string CeleCisloDoStandardu(std::int64_t value) { return std::to_string(value); }

std::string RealDoStandardu(double value, int platnychCislic) {
  // RealNaTextSTeckou writes "." whichever separator the user has.
  return common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, platnychCislic, 2, value);
}

EChybaPrevoduStandardu::EChybaPrevoduStandardu(const TMistoHodnoty& misto, std::string_view hodnota)
    : std::runtime_error(TextChyby(misto, hodnota)), FMisto(misto) {}

std::int32_t PrevodInt(std::string_view value, const TMistoHodnoty& misto) {
  const std::string text = common::BezMezerNeboNula(value);
  const auto n = sys::ParseInteger(text);
  if (!n) throw EChybaPrevoduStandardu(misto, value);
  return *n;
}

std::int32_t PrevodIntCislice(std::string_view value, const TMistoHodnoty& misto) {
  const auto n = sys::ParseInteger(common::JenCisliceNeboNula(value));
  if (!n) throw EChybaPrevoduStandardu(misto, value);
  return *n;
}

std::int32_t PrevodNum(std::string_view value) { return common::NaCeleCislo(value); }

double PrevodReal(std::string_view value) {
  return framework::StrToFloatAnySep(common::BezMezerNeboNula(value));
}

std::string PrevodText(std::string_view value) { return std::string(value); }
std::string PrevodPismena(std::string_view value) { return common::Latin2NaWin(value); }

}  // namespace dozizi::forestunit::exchange
