// Appending into VUZ 98 and VUZ 97 stores whose counter table ID.DB is behind the IDs a table holds
// (a store edited by another program, a counter table restored from a backup): the appended rows take
// IDs no row holds, and every row of the store and of the appended unit is there. The tables are read
// back by pxlib.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"
#include "support/generatedstore.h"
#include "support/paradox_pxlib.h"
#include "support/scripted_ui.h"
#include "support/vuz97store.h"
#include "vuz97_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

class CitacId : public TTridyModeluTest {};

// A table counted in ID.DB: its counter's name and its file.
struct TCitany {
  const char* Citac;
  const char* Soubor;
};

// (The text rows of a VUZ 98 store, POR_POZN and PS_POZN, number their pieces within their stand or
// group in ID: no counter gives them.)
const std::vector<TCitany> kCitane98 = {
    {"ODDELENI", "ODDELENI.DB"}, {"DILEC", "DILEC.DB"},     {"POROST", "POROST.DB"},   {"PS", "PS.DB"},
    {"ETAZ", "ETAZ.DB"},         {"DREVINA", "DREVINA.DB"}, {"NAVRH", "NAVRH.DB"},     {"PREKRYV", "PREKRYV.DB"},
    {"ZVL_STAT", "ZvlSt.DB"},    {"JINE_POZ", "JINE_POZ.DB"}, {"OST_POZ", "OST_POZ.DB"}, {"BEZLESI", "BEZLESI.DB"},
};

const std::vector<TCitany> kCitane97 = {
    {"ODDELENI", "ODDELENI.DB"}, {"DILEC", "DILEC.DB"},     {"POROST", "POROST.DB"}, {"PS", "PS.DB"},
    {"POR_POZN", "POR_POZN.DB"}, {"PS_POZN", "PS_POZN.DB"}, {"ETAZ", "ETAZ.DB"},     {"DREVINA", "DREVINA.DB"},
    {"NAVRH", "NAVRH.DB"},       {"PREKRYV", "PREKRYV.DB"}, {"JINE_POZ", "JINE_POZ.DB"},
    {"OST_POZ", "OST_POZ.DB"},   {"BEZLESI", "BEZLESI.DB"},
};

// The rows of a table as pxlib reads them.
std::vector<db::TRecord> RadkyPxlib(const fs::path& soubor) {
  return dozizi::test::paradox::ReadWithPxlib(sys::FindNoCase(soubor), sys::TCodePage::Cp1250, true).Records;
}

// The IDs of a table as pxlib reads them.
std::vector<std::int64_t> IdPxlib(const fs::path& soubor) {
  const auto px = dozizi::test::paradox::ReadWithPxlib(sys::FindNoCase(soubor), sys::TCodePage::Cp1250, false);
  std::size_t sloupec = px.Fields.size();
  for (std::size_t i = 0; i < px.Fields.size(); ++i)
    if (sys::SameTextAscii(px.Fields[i].Name, "ID")) sloupec = i;
  EXPECT_LT(sloupec, px.Fields.size()) << soubor;
  std::vector<std::int64_t> id;
  for (const auto& r : px.Records) {
    if (sloupec >= r.size()) continue;
    if (const auto* i = std::get_if<std::int64_t>(&r[sloupec])) id.push_back(*i);
    else if (const auto* d = std::get_if<double>(&r[sloupec])) id.push_back(static_cast<std::int64_t>(*d));
    else ADD_FAILURE() << soubor << ": a row without an ID";
  }
  return id;
}

// Sets the counter `citac` of ID.DB to `hodnota` (adding its row where there is none).
void PosunCitac(db::TSession& s, const fs::path& data, const std::string& citac, std::int64_t hodnota) {
  db::TTable t(s);
  t.SetDatabaseName(data.string());
  t.SetTableName("ID.DB");
  t.Open();
  bool nalezen = false;
  for (t.First(); !t.Eof(); t.Next()) {
    if (sys::UpperAscii(common::Trimmed(t.FieldByName("Tabulka").AsString())) != citac) continue;
    t.Edit();
    t.FieldByName("ID").SetAsInteger(hodnota);
    t.Post();
    nalezen = true;
  }
  if (!nalezen) {
    t.Insert();
    t.FieldByName("Tabulka").SetAsString(citac);
    t.FieldByName("ID").SetAsInteger(hodnota);
    t.Post();
  }
  t.Close();
}

// Checks each counted table after the append: it holds every row it held before, the appended ones
// beside them (as many again), and no ID twice.
void OverPoPripojeni(const fs::path& data, const std::vector<TCitany>& citane,
                     const std::map<std::string, std::vector<db::TRecord>>& pred) {
  for (const TCitany& c : citane) {
    SCOPED_TRACE(c.Soubor);
    const std::vector<db::TRecord>& puvodni = pred.at(c.Soubor);
    std::vector<db::TRecord> po = RadkyPxlib(data / c.Soubor);
    EXPECT_EQ(po.size(), 2 * puvodni.size());
    std::multiset<db::TRecord> zbyva(po.begin(), po.end());
    for (const db::TRecord& r : puvodni) {
      const auto it = zbyva.find(r);
      if (it == zbyva.end()) {
        ADD_FAILURE() << "a row the store held is gone or changed";
        break;
      }
      zbyva.erase(it);
    }
    const std::vector<std::int64_t> id = IdPxlib(data / c.Soubor);
    const std::set<std::int64_t> ruzna(id.begin(), id.end());
    EXPECT_EQ(ruzna.size(), id.size()) << "IDs given twice";
  }
}

// A generated unit with every counted table filled: proposals, stand texts, protection; the notes,
// categories and special statuses the generator lacks added. Compartments numbered from `od`.
void ZapisLes98(TProstredi& p, int od) {
  dozizi::test::TGenerovanyZdroj les = dozizi::test::GenerovanyLes(
      "les", {.Stands = 12, .StandsPerCompartment = 4, .Navrhy = true, .TextyPorostu = true, .Ochrana = true});
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
  model::TLHC lhc;
  les.NactiHlavicku(lhc);
  if (od == 1) z.UlozHlavicku(lhc);
  les.NaZacatekOddeleni();
  while (les.NactiDalsiOddeleni(lhc)) {
    model::TOddeleni& o = *lhc.GetOddeleni();
    o.SetODD(o.GetODD() + od - 1);
    DoplnPoznamky(o, true);
    z.PridejOddeleni(o);
  }
  z.Commit();
}

TEST_F(CitacId, Vuz98AppendBehindACounterKeepsEveryRowAndGivesNoIdTwice) {
  std::vector<std::string> pripady{""};   // the first with every counter as it is
  for (const TCitany& c : kCitane98) pripady.emplace_back(c.Citac);
  for (const std::string& citac : pripady) {
    SCOPED_TRACE("counter behind: " + (citac.empty() ? std::string("none") : citac));
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    ZapisLes98(p, 1);
    std::map<std::string, std::vector<db::TRecord>> pred;
    for (const TCitany& c : kCitane98) {
      pred[c.Soubor] = RadkyPxlib(p.Data / c.Soubor);
      ASSERT_FALSE(pred[c.Soubor].empty()) << c.Soubor << " has no rows to be behind";
    }
    if (!citac.empty()) PosunCitac(p.Session, p.Data, citac, 0);
    ZapisLes98(p, 101);
    OverPoPripojeni(p.Data, kCitane98, pred);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  }
}

// The store of the independent generator, its compartments read and appended again under numbers
// from 101: each counted table holds its rows twice over, under IDs of their own.
TEST_F(CitacId, Vuz97AppendBehindACounterKeepsEveryRowAndGivesNoIdTwice) {
  std::vector<std::string> pripady{""};
  for (const TCitany& c : kCitane97) pripady.emplace_back(c.Citac);
  for (const std::string& citac : pripady) {
    SCOPED_TRACE("counter behind: " + (citac.empty() ? std::string("none") : citac));
    TProstredi97 p;
    dozizi::test::WriteVuz97Store(p.Session, p.Data, p.Zud, {.Compartments = 3});
    TScriptedUi ui;
    std::map<std::string, std::vector<db::TRecord>> pred;
    for (const TCitany& c : kCitane97) {
      pred[c.Soubor] = RadkyPxlib(p.Data / c.Soubor);
      ASSERT_FALSE(pred[c.Soubor].empty()) << c.Soubor << " has no rows to be behind";
    }
    if (!citac.empty()) PosunCitac(p.Session, p.Data, citac, 0);
    std::vector<std::unique_ptr<model::TLHC>> precteno;
    {
      TZdrojVUZ97 z(p.Session, TRezimOtevreni::Cteni);
      for (int k = 1; k <= 3; ++k) {
        precteno.push_back(std::make_unique<model::TLHC>());
        ASSERT_TRUE(z.NactiOddeleniDleCisla(*precteno.back(), std::to_string(k)));
      }
    }
    {
      TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
      for (auto& lhc : precteno) {
        model::TOddeleni* o = lhc->GetOddeleni();
        ASSERT_NE(o, nullptr);
        o->SetODD(o->GetODD() + 100);
        z.PridejOddeleni(*o);
      }
      z.Commit();
    }
    OverPoPripojeni(p.Data, kCitane97, pred);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  }
}

}  // namespace
}  // namespace dozizi::stores::vuz
