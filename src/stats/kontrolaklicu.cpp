// kontrolaklicu.cpp — records made first, their primary keys checked, then written.
#include "stats/kontrolaklicu.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <functional>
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

// The key of a record as the table will hold it.
std::vector<db::TValue> KlicZaznamu(const TPopisTabulky& popis, const std::vector<std::size_t>& pole,
                                    const db::TValue* hodnoty, std::size_t pocet) {
  std::vector<db::TValue> klic;
  klic.reserve(pole.size());
  for (std::size_t i : pole) klic.push_back(i < pocet ? JakoVTabulce(popis.Pole[i], hodnoty[i]) : db::TValue{});
  return klic;
}

}  // namespace

std::uint64_t HashKlice(const std::vector<db::TValue>& klic) {
  // FNV-1a over each value's kind and contents; equal values give equal hashes (0.0 and -0.0 too).
  std::uint64_t h = 14695981039346656037ull;
  auto pridej = [&h](const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  };
  for (const db::TValue& v : klic) {
    const std::size_t druh = v.index();
    pridej(&druh, sizeof druh);
    if (const auto* s = std::get_if<std::string>(&v)) {
      const std::size_t n = s->size();
      pridej(&n, sizeof n);
      pridej(s->data(), n);
    } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
      pridej(i, sizeof *i);
    } else if (const auto* d = std::get_if<double>(&v)) {
      const double x = *d == 0.0 ? 0.0 : *d;
      pridej(&x, sizeof x);
    } else if (const auto* b = std::get_if<bool>(&v)) {
      const unsigned char c = *b ? 1 : 0;
      pridej(&c, 1);
    }
  }
  return h;
}

void KontrolujKlicePodleHashu(const std::vector<std::uint64_t>& hashe,
                              const std::function<std::vector<db::TValue>(std::size_t)>& klic,
                              const std::function<std::string(std::size_t)>& text, const std::string& tabulka) {
  const std::size_t pocet = hashe.size();
  if (pocet < 2) return;
  // Sorted by hash, equal hashes in set order; the records of one hash are compared whole, and each
  // record whose key an earlier one has is a duplicate of the first record of that key.
  std::vector<std::size_t> poradi(pocet);
  std::iota(poradi.begin(), poradi.end(), std::size_t{0});
  std::stable_sort(poradi.begin(), poradi.end(), [&](std::size_t a, std::size_t b) { return hashe[a] < hashe[b]; });
  std::vector<std::pair<std::size_t, std::size_t>> dvojice;   // (first of the key, duplicate)
  std::vector<std::pair<std::vector<db::TValue>, std::size_t>> klice;   // the keys of one hash, first record
  for (std::size_t i = 0; i < pocet;) {
    std::size_t j = i + 1;
    while (j < pocet && hashe[poradi[j]] == hashe[poradi[i]]) ++j;
    if (j - i > 1) {
      klice.clear();
      for (std::size_t k = i; k < j; ++k) {
        std::vector<db::TValue> kl = klic(poradi[k]);
        auto it = std::find_if(klice.begin(), klice.end(), [&](const auto& e) { return e.first == kl; });
        if (it != klice.end()) dvojice.emplace_back(it->second, poradi[k]);
        else klice.emplace_back(std::move(kl), poradi[k]);
      }
    }
    i = j;
  }
  if (dvojice.empty()) return;
  std::sort(dvojice.begin(), dvojice.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [prvni, dalsi] : dvojice) {
    ui::ReportRowMessage("DuplicitniKlic", "Tabulka " + tabulka + ": řádek \"" + text(dalsi) +
                                               "\" má stejný klíč (" + TextKlice(klic(dalsi)) + ") jako řádek \"" +
                                               text(prvni) + "\"");
  }
  throw db::EKeyViolation("Tabulka " + tabulka + " nebyla zapsána: " + std::to_string(dvojice.size()) +
                          (dvojice.size() == 1 ? " řádek má" : " řádků má") +
                          " stejný primární klíč jako jiný řádek (jsou " + ui::Ui().WhereLogIs() + ")");
}

void KontrolujKlice(const TPopisTabulky& popis, const std::vector<TZaznam>& zaznamy, const std::string& tabulka) {
  const std::vector<std::size_t> pole = PoleIndexu(popis);
  if (pole.empty() || zaznamy.size() < 2) return;
  auto klic = [&](std::size_t r) {
    return KlicZaznamu(popis, pole, zaznamy[r].Hodnoty.data(), zaznamy[r].Hodnoty.size());
  };
  std::vector<std::uint64_t> hashe;
  hashe.reserve(zaznamy.size());
  for (std::size_t r = 0; r < zaznamy.size(); ++r) hashe.push_back(HashKlice(klic(r)));
  KontrolujKlicePodleHashu(hashe, klic, [&](std::size_t r) { return zaznamy[r].Text; }, tabulka);
}

void TMnozinaSKontrolouKlicu::VlozRadky(TZapisTabulky& zapis) {
  const TPopisTabulky& popis = PopisTabulky();
  const std::vector<std::size_t> pole = PoleIndexu(popis);
  // The records wait for the check in a row list kept on disk past a few KB: the progress text, then
  // a value per field. Only a hash of each record's key stays in memory; records of one hash are read
  // back to compare their keys whole.
  db::TRecordList zaznamy;
  OdkladatDoDocasneSlozky(zaznamy);
  std::vector<std::uint64_t> hashe;
  const int pocet = PocetRadkuKZapisu();
  if (!pole.empty()) hashe.reserve(static_cast<std::size_t>(pocet));
  for (int i = 0; i < pocet; ++i) {
    const TZaznam z = Zaznam(*RadekKZapisu(i), i);
    zaznamy.BeginRecord();
    zaznamy.AppendText(z.Text);
    for (const db::TValue& v : z.Hodnoty) zaznamy.Append(v);
    zaznamy.EndRecord();
    if (!pole.empty()) hashe.push_back(HashKlice(KlicZaznamu(popis, pole, z.Hodnoty.data(), z.Hodnoty.size())));
  }
  if (!pole.empty()) {
    db::TRecord zpet;
    KontrolujKlicePodleHashu(
        hashe,
        [&](std::size_t r) {
          zaznamy.Get(r, zpet);
          return KlicZaznamu(popis, pole, zpet.data() + (zpet.empty() ? 0 : 1), zpet.empty() ? 0 : zpet.size() - 1);
        },
        [&](std::size_t r) { return std::string(zaznamy.TextAt(r, 0)); }, NazevTabulky());
  }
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
