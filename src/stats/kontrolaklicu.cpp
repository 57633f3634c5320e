// kontrolaklicu.cpp — records made first, their primary keys checked, then written.
#include "stats/kontrolaklicu.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/element.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::stats {

namespace {

// The positions of the index fields in the description; an index naming a field the table lacks is
// a fault of the description.
std::vector<std::size_t> PoleIndexu(const TPopisTabulky& popis) {
  std::vector<std::size_t> out;
  std::string zbytek = popis.Index;
  while (!zbytek.empty()) {
    const std::size_t st = zbytek.find(';');
    const std::string jmeno = zbytek.substr(0, st);
    zbytek = st == std::string::npos ? std::string() : zbytek.substr(st + 1);
    if (jmeno.empty()) continue;
    std::size_t i = 0;
    while (i < popis.Pole.size() && !sys::SameTextAscii(popis.Pole[i].Jmeno, jmeno)) ++i;
    if (i == popis.Pole.size()) throw std::logic_error("summary table: index field " + jmeno + " is no field");
    out.push_back(i);
  }
  return out;
}

// The value as the table holds it: texts cut to the width of their field.
db::TValue JakoVTabulce(const TPoleTabulky& pole, const db::TValue& v) {
  if (pole.Typ == TTypPole::Text && pole.Velikost > 0) {
    if (const auto* s = std::get_if<std::string>(&v)) {
      if (sys::Utf8Length(*s) > static_cast<std::size_t>(pole.Velikost))
        return db::TValue{sys::Utf8Copy(*s, 0, static_cast<std::size_t>(pole.Velikost))};
    }
  }
  return v;
}

std::string TextKlice(const std::vector<db::TValue>& klic) {
  std::string out;
  for (const db::TValue& v : klic) {
    if (!out.empty()) out += ";";
    if (const auto* s = std::get_if<std::string>(&v)) out += "\"" + *s + "\"";
    else if (const auto* i = std::get_if<std::int64_t>(&v)) out += std::to_string(*i);
    else if (const auto* d = std::get_if<double>(&v)) out += std::to_string(*d);
  }
  return out;
}

}  // namespace

void KontrolujKlice(const TPopisTabulky& popis, const std::vector<TZaznam>& zaznamy, const std::string& tabulka) {
  const std::vector<std::size_t> pole = PoleIndexu(popis);
  if (pole.empty() || zaznamy.size() < 2) return;
  std::vector<std::vector<db::TValue>> klice;
  klice.reserve(zaznamy.size());
  for (const TZaznam& z : zaznamy) {
    std::vector<db::TValue> k;
    k.reserve(pole.size());
    for (std::size_t i : pole) k.push_back(i < z.Hodnoty.size() ? JakoVTabulce(popis.Pole[i], z.Hodnoty[i]) : db::TValue{});
    klice.push_back(std::move(k));
  }
  // Sorted by key, equal keys in set order: each record after the first of its key is a duplicate.
  std::vector<std::size_t> poradi(zaznamy.size());
  std::iota(poradi.begin(), poradi.end(), std::size_t{0});
  std::stable_sort(poradi.begin(), poradi.end(), [&](std::size_t a, std::size_t b) { return klice[a] < klice[b]; });
  std::vector<std::pair<std::size_t, std::size_t>> dvojice;   // (first of the key, duplicate)
  for (std::size_t i = 1, prvni = poradi[0]; i < poradi.size(); ++i) {
    if (klice[poradi[i]] == klice[prvni]) dvojice.emplace_back(prvni, poradi[i]);
    else prvni = poradi[i];
  }
  if (dvojice.empty()) return;
  std::sort(dvojice.begin(), dvojice.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [prvni, dalsi] : dvojice) {
    ui::ReportRowMessage("DuplicitniKlic", "Tabulka " + tabulka + ": řádek \"" + zaznamy[dalsi].Text +
                                               "\" má stejný klíč (" + TextKlice(klice[dalsi]) + ") jako řádek \"" +
                                               zaznamy[prvni].Text + "\"");
  }
  throw db::EKeyViolation("Tabulka " + tabulka + " nebyla zapsána: " + std::to_string(dvojice.size()) +
                          (dvojice.size() == 1 ? " řádek má" : " řádků má") +
                          " stejný primární klíč jako jiný řádek (jsou v okně Hlášení)");
}

void TMnozinaSKontrolouKlicu::VlozRadky(TZapisTabulky& zapis) {
  const TPopisTabulky& popis = PopisTabulky();
  std::vector<TZaznam> zaznamy;
  const int pocet = GetCount();
  zaznamy.reserve(static_cast<std::size_t>(pocet));
  for (int i = 0; i < pocet; ++i) zaznamy.push_back(Zaznam(*Get(i), i));
  KontrolujKlice(popis, zaznamy, NazevTabulky());
  for (const TZaznam& z : zaznamy) {
    db::TDataSet& ds = zapis.NovyZaznam(z.Text);
    for (std::size_t i = 0; i < z.Hodnoty.size() && i < popis.Pole.size(); ++i) {
      if (!db::IsNull(z.Hodnoty[i])) ds.FieldByName(popis.Pole[i].Jmeno).SetValue(z.Hodnoty[i]);
    }
  }
}

}  // namespace dozizi::stats
