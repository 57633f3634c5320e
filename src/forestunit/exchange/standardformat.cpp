// standardformat.cpp — bytes, letter codes, number forms and value conversions of the standard.
#include "forestunit/exchange/standardformat.h"


#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "framework/textroutines.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::forestunit::exchange {

namespace {

std::string TextChyby(const TMistoHodnoty& misto, std::string_view hodnota) {
  return "Soubor \"" + misto.Soubor + "\", řádek " + std::to_string(misto.Radek) + ", sloupec \"" +
         misto.Sloupec + "\": hodnota \"" + std::string(hodnota) + "\" není celé číslo.";
}

}  // namespace

// The Windows-1250 table of the platform keeps every byte, its five unassigned ones included.
std::string BajtyNaText(std::string_view bytes) { return sys::ToUtf8(bytes, sys::TCodePage::Cp1250); }

std::string TextNaBajty(std::string_view text) { return sys::FromUtf8(text, sys::TCodePage::Cp1250); }

std::string TextZeStandardu(std::string_view value) { return common::Latin2NaWin(value); }
std::string TextDoStandardu(std::string_view value) { return common::WinNaLatin2Rozs(value); }

std::string TextBezOddelovacu(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == kOddelovacPropert || c == kOddelovacNasobnychHodnot) c = ' ';
  return out;
}

std::string PismenaDoStandardu(std::string_view value) {
  std::string out = common::WinNaLatin2(value);
  for (char& c : out)
    if (c == kOddelovacPropert) c = ' ';
  return out;
}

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
