// datumy.cpp — a day of the calendar written as a text (datumy.h).
#include "common/datumy.h"

#include <chrono>
#include <cstdio>

#include "platform/sys/text.h"

namespace dozizi::common {

namespace {

bool DenCislice(char c) { return c >= '0' && c <= '9'; }

// A number of `nejmene` to `nejvice` digits at `i`, not followed by another digit; `i` moves past it.
bool DenCislo(std::string_view t, std::size_t& i, std::size_t nejmene, std::size_t nejvice, int& v, std::size_t& cislic) {
  v = 0;
  cislic = 0;
  while (i < t.size() && DenCislice(t[i]) && cislic < nejvice) {
    v = v * 10 + (t[i] - '0');
    ++i;
    ++cislic;
  }
  return cislic >= nejmene && !(i < t.size() && DenCislice(t[i]));
}

bool DenCislo(std::string_view t, std::size_t& i, std::size_t nejmene, std::size_t nejvice, int& v) {
  std::size_t cislic = 0;
  return DenCislo(t, i, nejmene, nejvice, v, cislic);
}

bool DenZnak(std::string_view t, std::size_t& i, char c) {
  if (i >= t.size() || t[i] != c) return false;
  ++i;
  return true;
}

// A year of four or three digits as written, or of two by the rule of two-digit years.
bool DenRok(std::string_view t, std::size_t& i, int& rok, bool& dvemaCislicemi) {
  std::size_t cislic = 0;
  if (!DenCislo(t, i, 2, 4, rok, cislic)) return false;
  dvemaCislicemi = cislic == 2;
  if (dvemaCislicemi) rok += rok < 50 ? 2000 : 1900;
  return true;
}

// The Czech month abbreviations ("LED" … "PRO"), as the program writes dates for Oracle.
constexpr const char* kMesiceDne[] = {"LED", "ÚNO", "BŘE", "DUB", "KVĚ", "ČER", "ČVC", "SRP", "ZÁŘ", "ŘÍJ", "LIS", "PRO"};

// A time of day: h:mm, h:mm:ss or h:mm:ss.f, within the day, and nothing after it.
bool DenCasDne(std::string_view t) {
  std::size_t i = 0;
  int h = 0, m = 0, s = 0;
  if (!DenCislo(t, i, 1, 2, h) || h > 23 || !DenZnak(t, i, ':') || !DenCislo(t, i, 2, 2, m) || m > 59) return false;
  if (i == t.size()) return true;
  if (!DenZnak(t, i, ':') || !DenCislo(t, i, 2, 2, s) || s > 59) return false;
  if (i == t.size()) return true;
  int zlomek = 0;
  return DenZnak(t, i, '.') && DenCislo(t, i, 1, 9, zlomek) && i == t.size();
}

}  // namespace

bool JeDenKalendare(long long den, long long mesic, long long rok) {
  if (mesic < 1 || mesic > 12 || den < 1 || den > 31 || rok < 1 || rok > 9999) return false;
  return std::chrono::year_month_day(std::chrono::year(static_cast<int>(rok)), std::chrono::month(static_cast<unsigned>(mesic)),
                                     std::chrono::day(static_cast<unsigned>(den)))
      .ok();
}

std::optional<TDenKalendare> DenZTextu(std::string_view text) {
  const std::size_t od = text.find_first_not_of(' ');
  if (od == std::string_view::npos) return std::nullopt;
  const std::string_view t = text.substr(od, text.find_last_not_of(' ') - od + 1);
  TDenKalendare d;
  std::size_t i = 0;
  int prvni = 0;
  std::size_t cislic = 0;
  if (!DenCislo(t, i, 1, 4, prvni, cislic)) return std::nullopt;
  if (cislic <= 2 && DenZnak(t, i, '.')) {
    // d.m.r, a blank at most after each dot
    d.Den = prvni;
    DenZnak(t, i, ' ');
    if (!DenCislo(t, i, 1, 2, d.Mesic) || !DenZnak(t, i, '.')) return std::nullopt;
    DenZnak(t, i, ' ');
    if (!DenRok(t, i, d.Rok, d.RokDvemaCislicemi)) return std::nullopt;
  } else if (cislic == 4 && DenZnak(t, i, '-')) {
    // r-m-d
    d.Rok = prvni;
    if (!DenCislo(t, i, 1, 2, d.Mesic) || !DenZnak(t, i, '-') || !DenCislo(t, i, 1, 2, d.Den)) return std::nullopt;
  } else if (cislic <= 2 && DenZnak(t, i, '-')) {
    // d-MMM-r
    d.Den = prvni;
    const std::size_t konec = t.find('-', i);
    if (konec == std::string_view::npos) return std::nullopt;
    const std::string mesic = sys::Upper(t.substr(i, konec - i));
    for (int m = 0; m < 12; ++m)
      if (mesic == kMesiceDne[m]) d.Mesic = m + 1;
    i = konec + 1;
    if (d.Mesic == 0 || !DenRok(t, i, d.Rok, d.RokDvemaCislicemi)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (i < t.size() && !((t[i] == ' ' || t[i] == 'T') && DenCasDne(t.substr(i + 1)))) return std::nullopt;
  if (!JeDenKalendare(d.Den, d.Mesic, d.Rok)) return std::nullopt;
  return d;
}

std::string DenNaText(const TDenKalendare& den) {
  // A year of one or two digits would read as a year of this or the last century.
  char rok[16];
  std::snprintf(rok, sizeof rok, "%03d", den.Rok);
  return std::to_string(den.Den) + "." + std::to_string(den.Mesic) + "." + rok;
}

std::string DenNaTextDvojmistne(const TDenKalendare& den) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", den.Den % 100, den.Mesic % 100, den.Rok % 10000);
  return buf;
}

}  // namespace dozizi::common
