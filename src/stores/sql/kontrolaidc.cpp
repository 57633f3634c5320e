/*
 * Writes check rows to a table in the program folder, reads them back, and finds the rows that
 * only one of two lists holds. The comparison sorts both lists by the same key and walks them side
 * by side, with PorovnejRadkyKontroly deciding which side moves on. The ID is stored and used for
 * sorting, but it does not make two rows different.
 */
#include "stores/sql/kontrolaidc.h"

#include <algorithm>
#include <tuple>

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

namespace {

// The order of the fields must agree with PorovnejRadkyKontroly, or the walk in RozdilyKontroly
// would miss matches. The ID comes last and only orders rows that are otherwise equal.
auto KlicKontroly(const TRadekKontroly& r) { return std::tie(r.ODD, r.DIL, r.POR, r.PSK, r.ETAZ, r.DR_ZKR, r.ID); }

}  // namespace

std::filesystem::path VytvorTabulkuKontroly(const std::string& soubor, const std::vector<TRadekKontroly>& radky) {
  const std::filesystem::path cesta = sys::ProgramFolder() / soubor;
  db::TSession session;
  db::TTable t(session);
  t.SetTableName(cesta.string());
  t.FieldDefs = {{"ODD", db::TFieldType::Long, 0, 0},   {"DIL", db::TFieldType::Alpha, 1, 0},
                 {"POR", db::TFieldType::Alpha, 1, 0},  {"PSK", db::TFieldType::Alpha, 20, 0},
                 {"ETAZ", db::TFieldType::Alpha, 3, 0}, {"DR_ZKR", db::TFieldType::Alpha, 3, 0},
                 {"ID", db::TFieldType::Number, 0, 0}};
  t.CreateTable();
  t.Exclusive = true;
  t.Open();
  // The ID is part of the primary index, so rows that differ in nothing else can both be stored.
  t.AddPrimaryIndex("ODD;DIL;POR;PSK;ETAZ;DR_ZKR;ID");
  for (const auto& r : radky) {
    t.Append();
    t.FieldByName("ODD").SetAsInteger(r.ODD);
    t.FieldByName("DIL").SetValue(db::TValue(r.DIL));
    t.FieldByName("POR").SetValue(db::TValue(r.POR));
    t.FieldByName("PSK").SetValue(db::TValue(r.PSK));
    t.FieldByName("ETAZ").SetValue(db::TValue(r.ETAZ));
    if (!r.DR_ZKR.empty()) t.FieldByName("DR_ZKR").SetValue(db::TValue(r.DR_ZKR));
    // A double holds whole numbers exactly up to 2 to the power of 53.
    t.FieldByName("ID").SetAsFloat(static_cast<double>(r.ID));
    t.Post();
  }
  t.Close();
  return cesta;
}

std::vector<TRadekKontroly> CtiTabulkuKontroly(const std::filesystem::path& cesta) {
  db::TSession session;
  db::TTable t(session);
  t.SetTableName(cesta.string());
  t.Open();
  std::vector<TRadekKontroly> out;
  for (t.First(); !t.Eof(); t.Next()) {
    TRadekKontroly r;
    r.ODD = t.FieldByName("ODD").AsInteger();
    r.DIL = t.FieldByName("DIL").AsString();
    r.POR = t.FieldByName("POR").AsString();
    r.PSK = t.FieldByName("PSK").AsString();
    r.ETAZ = t.FieldByName("ETAZ").AsString();
    r.DR_ZKR = t.FieldByName("DR_ZKR").AsString();
    r.ID = t.FieldByName("ID").AsInteger();
    out.push_back(std::move(r));
  }
  t.Close();
  return out;
}

// Returns 1 when the idc row comes first or stands alone, 2 when the zdroj row does, and 3 when
// they agree or both are null. Compartment 5 in zdroj against 7 in idc gives 2.
int PorovnejRadkyKontroly(const TRadekKontroly* zdroj, const TRadekKontroly* idc) {
  if (!zdroj) return idc ? 1 : 3;
  if (!idc) return 2;
  if (zdroj->ODD != idc->ODD) return zdroj->ODD > idc->ODD ? 1 : 2;
  // Texts compare by their bytes, which in UTF-8 keeps the order of the character codes.
  const std::string* a[] = {&zdroj->DIL, &zdroj->POR, &zdroj->PSK, &zdroj->ETAZ, &zdroj->DR_ZKR};
  const std::string* b[] = {&idc->DIL, &idc->POR, &idc->PSK, &idc->ETAZ, &idc->DR_ZKR};
  for (int i = 0; i < 5; ++i)
    if (*a[i] != *b[i]) return *a[i] > *b[i] ? 1 : 2;
  return 3;
}

// The first list returned holds the rows found only in zdroj, the second those only in idc.
// Compartments 1 and 3 against 2 and 3, with the rest equal, give 1 in the first and 2 in the
// second.
std::pair<std::vector<TRadekKontroly>, std::vector<TRadekKontroly>> RozdilyKontroly(
    std::vector<TRadekKontroly> zdroj, std::vector<TRadekKontroly> idc) {
  const auto podleKlice = [](const TRadekKontroly& x, const TRadekKontroly& y) { return KlicKontroly(x) < KlicKontroly(y); };
  std::sort(zdroj.begin(), zdroj.end(), podleKlice);
  std::sort(idc.begin(), idc.end(), podleKlice);
  std::pair<std::vector<TRadekKontroly>, std::vector<TRadekKontroly>> out;
  std::size_t i = 0, j = 0, n = 0;
  while (i < zdroj.size() || j < idc.size()) {
    ui::Ui().ShowStatus("Kontrola průniku " + std::to_string(++n));
    // A list that has run out passes null, so the rest of the other one is reported as unmatched.
    const int v = PorovnejRadkyKontroly(i < zdroj.size() ? &zdroj[i] : nullptr, j < idc.size() ? &idc[j] : nullptr);
    // Result 3 means two real rows here, as the loop ends once both lists run out. Rows pair off
    // one to one: two equal rows against one leave the one with the higher ID over.
    if (v == 1) out.second.push_back(idc[j++]);
    else if (v == 2) out.first.push_back(zdroj[i++]);
    else ++i, ++j;
  }
  return out;
}

}  // namespace dozizi::stores::sql
