// ridiciznaky.cpp — control bytes in the files of the standard (ridiciznaky.h).
#include "forestunit/exchange/ridiciznaky.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "forestunit/exchange/standardformat.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::exchange {

namespace {

// The control bytes of a text as the user is told them: "řídicí znak Ctrl+Z", "řídicí znaky NUL a Ctrl+Z".
std::string PopisRidicichZnaku(std::string_view text) {
  std::set<unsigned char> znaky;
  for (const char c : text)
    if (JeRidiciBajt(static_cast<unsigned char>(c))) znaky.insert(static_cast<unsigned char>(c));
  std::string jmena;
  std::size_t k = 0;
  for (const unsigned char c : znaky) {
    if (k > 0) jmena += k + 1 == znaky.size() ? " a " : ", ";
    ++k;
    if (c == 0) jmena += "NUL (nulový bajt)";
    else if (c == 0x1A) jmena += "Ctrl+Z";
    else jmena += "s kódem " + std::to_string(c);
  }
  return std::string(znaky.size() > 1 ? "řídicí znaky " : "řídicí znak ") + jmena;
}

}  // namespace

bool JeRidiciBajt(unsigned char c) { return c < 0x20 && c != '\t' && c != '\r' && c != '\n'; }

bool JeRadekRidicichZnaku(std::string_view radek) {
  bool ridici = false;
  for (const char c : radek) {
    const auto b = static_cast<unsigned char>(c);
    if (JeRidiciBajt(b)) ridici = true;
    else if (b != ' ') return false;
  }
  return ridici;
}

std::size_t ZaRadkemRidicichZnaku(std::string_view text, std::size_t od) {
  // Such a line begins with a control byte or a blank: a row of data seldom does.
  if (od >= text.size() || (text[od] != ' ' && !JeRidiciBajt(static_cast<unsigned char>(text[od])))) return od;
  const std::size_t lf = text.find('\n', od);
  std::string_view radek = text.substr(od, lf == std::string_view::npos ? std::string_view::npos : lf - od);
  if (!radek.empty() && radek.back() == '\r') radek.remove_suffix(1);
  if (!JeRadekRidicichZnaku(radek)) return od;
  return lf == std::string_view::npos ? text.size() : lf + 1;
}

long RadekSouboru(std::string_view text, std::size_t pozice) {
  return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(pozice, text.size())), '\n'));
}

void OhlasRadekRidicichZnaku(const std::string& cesta, long radekSouboru, std::string_view radek, long predRadkem) {
  // A file looked at outside a command (a folder's kind told while a source is picked) is named by the
  // command that reads it.
  if (!ui::IsCommandRunning()) return;
  const std::string obsah = "jen " + PopisRidicichZnaku(radek) + " a žádný text: import ho vynechá.";
  if (predRadkem > 0) {
    // The row it stands before names the place (not the row a caller works on while it reads on); the
    // file's name in the text tells it from the same line of another file.
    const ui::TRowPlace misto(cesta, predRadkem);
    ui::ReportLeftOutRow("RadekRidicichZnaku", "Před tímto řádkem dat stojí řádek " + std::to_string(radekSouboru) +
                                                   " souboru \"" + std::filesystem::path(cesta).filename().string() +
                                                   "\", který má " + obsah);
  } else {
    ui::ReportLeftOutRow("RadekRidicichZnaku", "Soubor \"" + cesta + "\", hlavička: řádek " +
                                                   std::to_string(radekSouboru) + " souboru má " + obsah);
  }
}

bool HlavickaBezRidicichZnaku(std::string& radek, const std::string& cesta, long radekSouboru, const char* co,
                              bool ohlasit) {
  if (std::none_of(radek.begin(), radek.end(), [](char c) { return JeRidiciBajt(static_cast<unsigned char>(c)); }))
    return false;
  const std::string popis = PopisRidicichZnaku(radek);
  radek.erase(std::remove_if(radek.begin(), radek.end(), [](char c) { return JeRidiciBajt(static_cast<unsigned char>(c)); }),
              radek.end());
  if (ohlasit && ui::IsCommandRunning())
    ui::OhlasHodnotuJednou("RidiciZnakVHlavicce", cesta + '\n' + std::to_string(radekSouboru),
                           "Soubor \"" + cesta + "\", hlavička, řádek " + std::to_string(radekSouboru) + " souboru: " +
                               co + " má " + popis + ", čte se bez " + (popis.rfind("řídicí znaky", 0) == 0 ? "nich" : "něj") +
                               " jako \"" + BajtyNaText(radek) + "\".");
  return true;
}

}  // namespace dozizi::forestunit::exchange
