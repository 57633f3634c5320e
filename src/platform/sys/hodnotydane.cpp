// hodnotydane.cpp — the one reading of a number given as text.
#include "platform/sys/hodnotydane.h"

#include <cmath>

#include "platform/sys/numtext.h"

namespace dozizi::sys {

namespace {

std::string_view BezKrajnichMezer(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One optional sign and decimal digits: the number, or nullopt (with `mimo` set when the text is such
// a number beyond 64 bits).
std::optional<std::int64_t> CeleCislo64(std::string_view t, bool& mimo) {
  mimo = false;
  std::size_t i = 0;
  const bool zaporne = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) i = 1;
  if (i == t.size()) return std::nullopt;
  // Gathered below zero, where 64 bits reach one further.
  std::int64_t n = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (mimo) continue;
    const int d = c - '0';
    if (n < (INT64_MIN + d) / 10) mimo = true;
    else n = n * 10 - d;
  }
  if (mimo) return std::nullopt;
  if (zaporne) return n;
  if (n == INT64_MIN) {
    mimo = true;
    return std::nullopt;
  }
  return -n;
}

}  // namespace

std::optional<std::int64_t> CeleCisloDane(std::string_view text, std::int64_t dolni, std::int64_t horni) {
  const std::string_view t = BezKrajnichMezer(text);
  if (t.empty()) return dolni <= 0 && horni >= 0 ? std::optional<std::int64_t>(0) : std::nullopt;
  bool mimo = false;
  const std::optional<std::int64_t> n = CeleCislo64(t, mimo);
  if (!n || *n < dolni || *n > horni) return std::nullopt;
  return n;
}

std::optional<double> RealDane(std::string_view text) {
  const std::string_view t = BezKrajnichMezer(text);
  if (t.empty()) return 0.0;
  std::optional<double> d = ParseDecimal(t, '.');
  if (!d) d = ParseDecimal(t, ',');
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return d;
}

std::string ProcNeniCeleCislo(std::string_view text, std::int64_t dolni, std::int64_t horni) {
  const std::string_view t = BezKrajnichMezer(text);
  bool mimo = false;
  const std::optional<std::int64_t> n = CeleCislo64(t, mimo);
  if (n || mimo)
    return "je celé číslo mimo rozsah sloupce (od " + std::to_string(dolni) + " do " + std::to_string(horni) + ")";
  return "není celé číslo";
}

std::string ProcNeniReal(std::string_view text) {
  // The form of a number (a sign, digits with one point or comma, an exponent), only beyond a double.
  const std::string_view t = BezKrajnichMezer(text);
  std::size_t i = 0, cislic = 0;
  const auto cislice = [&] {
    std::size_t n = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++n;
    return n;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  cislic += cislice();
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    ++i;
    cislic += cislice();
  }
  bool tvar = cislic > 0;
  if (tvar && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    tvar = cislice() > 0;
  }
  return tvar && i == t.size() ? "je číslo mimo rozsah reálných čísel" : "není číslo";
}

bool MezeraUvnitr(std::string_view text) {
  const std::string_view t = BezKrajnichMezer(text);
  return t.find(' ') != std::string_view::npos;
}

std::string ProcSpojenych(std::string_view prevzato) {
  return "má mezeru uvnitř čísla, jeho znaky jsou spojeny; převzato je " + std::string(prevzato) + ".";
}

TCteniCislic CtiCislice(std::string_view text, std::int64_t horni) {
  TCteniCislic c;
  for (const char z : text) {
    if (z < '0' || z > '9') {
      c.Jine = c.Jine || z != ' ';
      continue;
    }
    if (c.Mimo) continue;
    const int d = z - '0';
    if (c.Cislo > (horni - d) / 10) c.Mimo = true;
    else c.Cislo = c.Cislo * 10 + d;
  }
  if (c.Mimo) c.Cislo = 0;
  c.Mezera = MezeraUvnitr(text);
  return c;
}

std::string ProcCislic(const TCteniCislic& c, std::int64_t horni) {
  if (c.Mimo) return "má víc číslic, než sloupec drží (nejvýš " + std::to_string(horni) + "); převzato je 0.";
  if (c.Jine) return "nese vedle číslic i jiné znaky, sloupec drží jen číslice; převzato je " + std::to_string(c.Cislo) + ".";
  if (c.Mezera) return ProcSpojenych(std::to_string(c.Cislo));
  return {};
}

}  // namespace dozizi::sys
