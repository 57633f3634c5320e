// kontrolaklicu.cpp — records made first, their primary keys checked, then written.
#include "stats/kontrolaklicu.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/element.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/recordlist.h"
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

namespace {

// The key check over keys taken beforehand: `klice` holds the index values of record r at
// r * sirka, and text(r) gives record r's progress text for the messages.
template <class FText>
void KontrolujKliceZaznamu(const std::vector<db::TValue>& klice, std::size_t sirka, std::size_t pocet,
                           const std::string& tabulka, FText text) {
  if (sirka == 0 || pocet < 2) return;
  auto klic = [&](std::size_t r) { return klice.begin() + static_cast<std::ptrdiff_t>(r * sirka); };
  auto mensi = [&](std::size_t a, std::size_t b) {
    return std::lexicographical_compare(klic(a), klic(a) + static_cast<std::ptrdiff_t>(sirka), klic(b),
                                        klic(b) + static_cast<std::ptrdiff_t>(sirka));
  };
  auto rovne = [&](std::size_t a, std::size_t b) {
    return std::equal(klic(a), klic(a) + static_cast<std::ptrdiff_t>(sirka), klic(b));
  };
  // Sorted by key, equal keys in set order: each record after the first of its key is a duplicate.
  std::vector<std::size_t> poradi(pocet);
  std::iota(poradi.begin(), poradi.end(), std::size_t{0});
  std::stable_sort(poradi.begin(), poradi.end(), mensi);
  std::vector<std::pair<std::size_t, std::size_t>> dvojice;   // (first of the key, duplicate)
  for (std::size_t i = 1, prvni = poradi[0]; i < poradi.size(); ++i) {
    if (rovne(poradi[i], prvni)) dvojice.emplace_back(prvni, poradi[i]);
    else prvni = poradi[i];
  }
  if (dvojice.empty()) return;
  std::sort(dvojice.begin(), dvojice.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [prvni, dalsi] : dvojice) {
    const std::vector<db::TValue> k(klic(dalsi), klic(dalsi) + static_cast<std::ptrdiff_t>(sirka));
    ui::ReportRowMessage("DuplicitniKlic", "Tabulka " + tabulka + ": řádek \"" + text(dalsi) +
                                               "\" má stejný klíč (" + TextKlice(k) + ") jako řádek \"" +
                                               text(prvni) + "\"");
  }
  throw db::EKeyViolation("Tabulka " + tabulka + " nebyla zapsána: " + std::to_string(dvojice.size()) +
                          (dvojice.size() == 1 ? " řádek má" : " řádků má") +
                          " stejný primární klíč jako jiný řádek (jsou v okně Hlášení)");
}

// The index values of a record, as the table will hold them, appended to `klice`.
void PridejKlicZaznamu(const TPopisTabulky& popis, const std::vector<std::size_t>& pole, const std::vector<db::TValue>& hodnoty,
                std::vector<db::TValue>& klice) {
  for (std::size_t i : pole) klice.push_back(i < hodnoty.size() ? JakoVTabulce(popis.Pole[i], hodnoty[i]) : db::TValue{});
}

}  // namespace

void KontrolujKlice(const TPopisTabulky& popis, const std::vector<TZaznam>& zaznamy, const std::string& tabulka) {
  const std::vector<std::size_t> pole = PoleIndexu(popis);
  if (pole.empty() || zaznamy.size() < 2) return;
  std::vector<db::TValue> klice;
  klice.reserve(zaznamy.size() * pole.size());
  for (const TZaznam& z : zaznamy) PridejKlicZaznamu(popis, pole, z.Hodnoty, klice);
  KontrolujKliceZaznamu(klice, pole.size(), zaznamy.size(), tabulka,
                        [&](std::size_t r) { return zaznamy[r].Text; });
}

void TMnozinaSKontrolouKlicu::VlozRadky(TZapisTabulky& zapis) {
  const TPopisTabulky& popis = PopisTabulky();
  const std::vector<std::size_t> pole = PoleIndexu(popis);
  // The records wait for the check in a row list kept on disk past a few KB: the progress text, then
  // a value per field. Only their index values stay in memory.
  db::TRecordList zaznamy;
  std::error_code ec;
  const std::filesystem::path docasna = std::filesystem::temp_directory_path(ec);
  if (!ec) zaznamy.SpillTo(docasna);
  std::vector<db::TValue> klice;
  const int pocet = PocetRadkuKZapisu();
  klice.reserve(static_cast<std::size_t>(pocet) * pole.size());
  for (int i = 0; i < pocet; ++i) {
    const TZaznam z = Zaznam(*RadekKZapisu(i), i);
    zaznamy.BeginRecord();
    zaznamy.AppendText(z.Text);
    for (const db::TValue& v : z.Hodnoty) zaznamy.Append(v);
    zaznamy.EndRecord();
    if (!pole.empty()) PridejKlicZaznamu(popis, pole, z.Hodnoty, klice);
  }
  KontrolujKliceZaznamu(klice, pole.size(), zaznamy.size(), NazevTabulky(),
                        [&](std::size_t r) { return std::string(zaznamy.TextAt(r, 0)); });
  std::vector<db::TField*> polaTabulky;   // the table's field of each value, found at the first record
  db::TRecord z;
  for (std::size_t r = 0; r < zaznamy.size(); ++r) {
    zaznamy.Get(r, z);
    const std::string* text = z.empty() ? nullptr : std::get_if<std::string>(&z[0]);
    db::TDataSet& ds = zapis.NovyZaznam(text ? *text : std::string());
    for (std::size_t i = 0; i + 1 < z.size() && i < popis.Pole.size(); ++i) {
      if (db::IsNull(z[i + 1])) continue;
      if (polaTabulky.size() <= i) polaTabulky.resize(i + 1, nullptr);
      if (!polaTabulky[i]) polaTabulky[i] = &ds.FieldByName(popis.Pole[i].Jmeno);
      polaTabulky[i]->SetValue(z[i + 1]);
    }
  }
}

}  // namespace dozizi::stats
