// doplneni_testutil.h — small keyed side tables (per-stand tables, KATEGPOR, PLT_LT) written with our
// Paradox writer into a ZUD folder of the test, opened and put into the holder as a data module would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "model/codes/kody_testutil.h"
#include "platform/db/table.h"
#include "support/programfolder.h"

namespace dozizi::model::test {

using THodnoty = std::vector<db::TValue>;

inline db::TValue N() { return db::TValue{}; }
inline db::TValue I(std::int64_t v) { return db::TValue{v}; }
inline db::TValue F(double v) { return db::TValue{v}; }
inline db::TValue S(const std::string& v) { return v.empty() ? db::TValue{} : db::TValue{v}; }

class TDoplneniTest : public TCiselnikTest {
 protected:
  using TCiselnikTest::Tabulka;
  // A keyed Paradox table in the ZUD folder (the first `klic` fields form the primary key), opened and
  // put into the slot. The table stays open for the test.
  db::TTable* Tabulka(common::tciselnik::TSlot slot, const std::string& soubor, const std::vector<db::TFieldDef>& pole,
                      int klic, const std::vector<THodnoty>& radky) {
    const std::filesystem::path cesta = FSlozka / "zud" / soubor;
    dozizi::test::WriteTable(FSession, cesta, pole, klic, radky);
    auto t = std::make_unique<db::TTable>(FSession);
    t->SetTableName(cesta.string());
    t->Open();
    FCiselnik->NastavTabulku(slot, t.get());
    FOtevrene.push_back(std::move(t));
    return FOtevrene.back().get();
  }

  // The layout of a per-stand protection table: ODDELENI, DILEC, POROST, PSKBzlJp, ID, the code (float),
  // NAZEV, TEXT and, for NP and CHKO, the zone. Rows: key values, ID, code, text (and zone).
  static std::vector<db::TFieldDef> Ochrana(const std::string& kod, const std::string& zona = {},
                                            db::TFieldType id = db::TFieldType::Long) {
    std::vector<db::TFieldDef> p{{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 1},
                                 {"POROST", db::TFieldType::Alpha, 1},  {"PSKBzlJp", db::TFieldType::Alpha, 12},
                                 {"ID", id, 0},                          {kod, db::TFieldType::Number, 0},
                                 {"NAZEV", db::TFieldType::Alpha, 30},   {"TEXT", db::TFieldType::Alpha, 50}};
    if (!zona.empty()) p.push_back({zona, db::TFieldType::Long, 0});
    return p;
  }
  // One row of such a table: compartment, subcompartment, stand, element key, ID, code, text.
  static THodnoty Radek(std::int64_t odd, const std::string& dil, const std::string& por, const std::string& prvek,
                        std::int64_t id, double kod, const std::string& text = {}) {
    return {I(odd), S(dil), S(por), S(prvek), I(id), F(kod), N(), S(text)};
  }
  // The category and special-status tables: ODDELENI, DILEC, POROST, ID, the value, TEXT.
  static std::vector<db::TFieldDef> Porostni(const std::string& pole, db::TFieldType typ) {
    return {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 1},
            {"POROST", db::TFieldType::Alpha, 1},  {"ID", db::TFieldType::Long, 0},
            {pole, typ, typ == db::TFieldType::Alpha ? 4 : 0}, {"TEXT", db::TFieldType::Alpha, 50}};
  }
  // KATEGPOR: ODD, DIL, POR, ID, PskBzlJp, Kategorie, Org_Uroven2, SpecOchr, ZONA, ochrPrir, Poznamka.
  static std::vector<db::TFieldDef> Kategpor() {
    return {{"ODD", db::TFieldType::Alpha, 5},       {"DIL", db::TFieldType::Alpha, 1},
            {"POR", db::TFieldType::Alpha, 1},       {"ID", db::TFieldType::Long, 0},
            {"PskBzlJp", db::TFieldType::Alpha, 12}, {"Kategorie", db::TFieldType::Alpha, 4},
            {"Org_Uroven2", db::TFieldType::Alpha, 4}, {"SpecOchr", db::TFieldType::Alpha, 10},
            {"ZONA", db::TFieldType::Long, 0},       {"ochrPrir", db::TFieldType::Alpha, 5},
            {"Poznamka", db::TFieldType::Alpha, 60}};
  }
  struct TKategpor {
    std::string Odd, Dil, Por;
    std::int64_t Id = 0;
    std::string Prvek, Kategorie, Statut, SpecOchr;
    std::int64_t Zona = 0;
    std::string Druh, Poznamka;
  };
  db::TTable* KategporTab(const std::vector<TKategpor>& radky) {
    std::vector<THodnoty> r;
    for (const TKategpor& k : radky)
      r.push_back({S(k.Odd), S(k.Dil), S(k.Por), I(k.Id), S(k.Prvek), S(k.Kategorie), S(k.Statut), S(k.SpecOchr), I(k.Zona),
                   S(k.Druh), S(k.Poznamka)});
    return Tabulka(common::tciselnik::kTb_PorKtg1, "KATEGPOR.DB", Kategpor(), 4, r);
  }
};

}  // namespace dozizi::model::test
