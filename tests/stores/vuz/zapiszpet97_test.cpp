// What a write-back of read compartments leaves in a VUZ 97 store. The stores are generated from the
// table layouts (support/vuz97store.h), not by the program's writer, and read back by pxlib.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "model/levels/urovne.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "stores/vuz/zdroj97.h"
#include "support/paradox_pxlib.h"
#include "support/scripted_ui.h"
#include "support/vuz97store.h"
#include "vuz97_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;

class ZapisZpet97 : public TTridyModeluTest {};

std::string HodnotaTextem97(const db::TValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    char b[40];
    std::snprintf(b, sizeof b, "%.10g", *d);
    return b;
  }
  if (const auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
  return db::IsNull(v) ? "null" : "?";
}

// A table as pxlib reads it: column names and rows of texts.
struct TTabulka97 {
  std::vector<std::string> Sloupce;
  std::vector<std::vector<std::string>> Radky;
  int Sloupec(const char* jmeno) const {
    for (std::size_t i = 0; i < Sloupce.size(); ++i)
      if (sys::SameTextAscii(Sloupce[i], jmeno)) return static_cast<int>(i);
    return -1;
  }
};

TTabulka97 PxlibTabulka97(const fs::path& soubor) {
  const auto px = dozizi::test::paradox::ReadWithPxlib(sys::FindNoCase(soubor), sys::TCodePage::Cp1250, true);
  TTabulka97 t;
  for (const auto& f : px.Fields) t.Sloupce.push_back(f.Name);
  for (const auto& r : px.Records) {
    t.Radky.emplace_back();
    for (const auto& v : r) t.Radky.back().push_back(HodnotaTextem97(v));
  }
  return t;
}

// Every data table of the store with its rows in a form that does not depend on the IDs the rows
// were given: a row's ID is left out and its VAZBA replaced by the path of its parent row (compartment
// number, subcompartment, stand, group, storey and species marks), so that two stores holding the same
// rows under the same elements compare equal whatever IDs a write-back gave out. The rows of a table
// are sorted. ID.DB is left out.
using TObsah97 = std::map<std::string, std::vector<std::vector<std::string>>>;

TObsah97 ObsahBezId97(const fs::path& data) {
  struct TUroven {
    const char* Soubor;
    const char* Rodic;   // nullptr: VAZBA is kept
    std::vector<const char*> Oznaceni;
  };
  // Parents before their children.
  const TUroven urovne[] = {
      {"LHC.DB", nullptr, {}},
      {"ODDELENI.DB", nullptr, {"ODD"}},
      {"DILEC.DB", "ODDELENI.DB", {"DIL"}},
      {"POROST.DB", "DILEC.DB", {"POR"}},
      {"PS.DB", "POROST.DB", {"PSK"}},
      {"ETAZ.DB", "PS.DB", {"ETAZ"}},
      {"DREVINA.DB", "ETAZ.DB", {"DR_ZKR", "PROC_SOUS"}},
      {"POSKOZ.DB", "DREVINA.DB", {}},
      {"NAVRH.DB", "ETAZ.DB", {}},
      {"POR_POZN.DB", "POROST.DB", {}},
      {"PREKRYV.DB", "POROST.DB", {}},
      {"BEZLESI.DB", "POROST.DB", {}},
      {"PS_POZN.DB", "PS.DB", {}},
      {"JINE_POZ.DB", "ODDELENI.DB", {}},
      {"OST_POZ.DB", "ODDELENI.DB", {}},
  };
  std::map<std::string, std::map<std::string, std::string>> cesty;   // table → ID → path
  TObsah97 obsah;
  for (const TUroven& u : urovne) {
    const TTabulka97 t = PxlibTabulka97(data / u.Soubor);
    const int id = t.Sloupec("ID"), vazba = t.Sloupec("VAZBA");
    for (const auto& r : t.Radky) {
      std::vector<std::string> radek = r;
      std::string cesta;
      if (u.Rodic) {
        const auto& rodice = cesty[u.Rodic];
        const auto it = rodice.find(r[static_cast<std::size_t>(vazba)]);
        cesta = it == rodice.end() ? "orphan of " + r[static_cast<std::size_t>(vazba)] : it->second;
        radek[static_cast<std::size_t>(vazba)] = cesta;
      }
      for (const char* o : u.Oznaceni) cesta += "/" + r[static_cast<std::size_t>(t.Sloupec(o))];
      if (id >= 0) {
        cesty[u.Soubor][r[static_cast<std::size_t>(id)]] = cesta;
        if (std::string(u.Soubor) != "LHC.DB") radek[static_cast<std::size_t>(id)].clear();
      }
      obsah[u.Soubor].push_back(std::move(radek));
    }
    std::sort(obsah[u.Soubor].begin(), obsah[u.Soubor].end());
  }
  return obsah;
}

// Compares two contents table by table, naming the first rows that differ.
void SrovnejObsah97(const TObsah97& pred, const TObsah97& po) {
  for (const auto& [jmeno, radky] : pred) {
    SCOPED_TRACE(jmeno);
    const auto& radkyPo = po.at(jmeno);
    EXPECT_EQ(radky.size(), radkyPo.size());
    int rozdilu = 0;
    for (std::size_t r = 0; r < std::min(radky.size(), radkyPo.size()) && rozdilu < 4; ++r)
      if (radky[r] != radkyPo[r]) {
        ++rozdilu;
        ADD_FAILURE() << "row " << r << " differs: " << ::testing::PrintToString(radky[r]) << " / "
                      << ::testing::PrintToString(radkyPo[r]);
      }
  }
}

// Reads every compartment of the store and writes it back unchanged.
int ZapisZpetVse97(TProstredi97& p) {
  int oddeleni = 0;
  TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) {
    ++oddeleni;
    EXPECT_TRUE(z.UlozZnovuOddeleni(*lhc.GetOddeleni()));
  }
  z.Commit();
  return oddeleni;
}

// The content without the relative site index of the species rows, which the writer derives from the
// growth tables (species, age, absolute site index) and the generated store does not.
TObsah97 BezBonityR97(TObsah97 obsah) {
  for (auto& r : obsah.at("DREVINA.DB")) r[18].clear();
  std::sort(obsah.at("DREVINA.DB").begin(), obsah.at("DREVINA.DB").end());
  return obsah;
}

// Two write-backs of every compartment of a generated store of 100 compartments leave every table
// holding the rows it held, with the columns the program does not read, and no category row left
// behind by a stand that was replaced; the second write-back leaves the tables exactly as the first.
TEST_F(ZapisZpet97, DvaZapisyZpetNechajiTabulkyJakByly) {
  TProstredi97 p;
  const dozizi::test::TVuz97StoreSummary sum = dozizi::test::WriteVuz97Store(p.Session, p.Data, p.Zud, {.Compartments = 100});
  TScriptedUi ui;
  const TObsah97 puvodni = ObsahBezId97(p.Data);
  ASSERT_EQ(puvodni.at("PREKRYV.DB").size(), static_cast<std::size_t>(sum.Rows.at("PREKRYV.DB")));
  ASSERT_EQ(PxlibTabulka97(p.Data / "DREVINA.DB").Sloupce[18], "BON_R");
  TObsah97 predchozi = puvodni;
  for (int kolo = 1; kolo <= 2; ++kolo) {
    SCOPED_TRACE("write-back " + std::to_string(kolo));
    EXPECT_EQ(ZapisZpetVse97(p), 100);
    EXPECT_EQ(PxlibTabulka97(p.Data / "PREKRYV.DB").Radky.size(), puvodni.at("PREKRYV.DB").size());
    const TObsah97 po = ObsahBezId97(p.Data);
    SrovnejObsah97(BezBonityR97(puvodni), BezBonityR97(po));
    if (kolo == 2) SrovnejObsah97(predchozi, po);
    predchozi = po;
  }
  EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
}

// Every forest element below `e`, depth first, each before its children.
template <class F>
void KazdyPodPrvkem97(framework::TEntity& e, F&& f) {
  if (e.ElementsOnDemand() || !e.Elements()) return;
  for (framework::TElement* dite : e.Elements()->Items()) {
    auto* prvek = dynamic_cast<model::TObecnyLesniPrvek*>(dite);
    if (!prvek) continue;
    f(*prvek);
    KazdyPodPrvkem97(*prvek, f);
  }
}

// What a compartment read holds, element by element: its designation and the values the proposal
// views give its storeys and species.
std::vector<std::string> Vypis97(model::TOddeleni& o) {
  std::vector<std::string> v;
  KazdyPodPrvkem97(o, [&](model::TObecnyLesniPrvek& e) {
    std::string r = e.GetName();
    const auto hodnoty = [&](std::initializer_list<const char*> jmena) {
      for (const char* j : jmena) r += std::string(" ") + j + "=" + e.GetPropertyStringByName(j);
    };
    if (dynamic_cast<model::TEtaz*>(&e)) {
      hodnoty({"TV_P", "TV_NAL", "TV_POC", "PRO_P", "PRO_NAL", "PRO_POC", "TO_P", "TO_NAL", "TO_DUVOD"});
    } else if (dynamic_cast<model::TDrevina*>(&e)) {
      hodnoty({"DR_TV", "N_ProcentoTV", "ZpZadTV", "DR_TO", "ZpZadTO", "ZAST"});
    } else if (dynamic_cast<model::TZalesneni*>(&e)) {
      hodnoty({"ZAL_DR", "ZAL_P"});
    }
    v.push_back(r);
  });
  return v;
}

// Every compartment of the store read afresh, in a session of its own.
std::map<int, std::vector<std::string>> VypisySkladu97(TProstredi97& p) {
  std::map<int, std::vector<std::string>> v;
  TZdrojVUZ97 z(p.Session, TRezimOtevreni::Cteni);
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) v[lhc.GetOddeleni()->GetODD()] = Vypis97(*lhc.GetOddeleni());
  return v;
}

// A unit of `oddeleni` compartments after an import of its own compartments: all read first, then in
// one write session each deleted and appended (so the columns the model does not carry are gone). No
// compartment is read between the writes. Every table keeps its number of rows.
TObsah97 PoImportuSebe97(int oddeleni) {
  TProstredi97 p;
  dozizi::test::WriteVuz97Store(p.Session, p.Data, p.Zud, {.Compartments = oddeleni});
  TScriptedUi ui;
  const TObsah97 pred = ObsahBezId97(p.Data);
  std::vector<std::unique_ptr<model::TLHC>> precteno;
  {
    TZdrojVUZ97 z(p.Session, TRezimOtevreni::Cteni);
    for (int k = 1; k <= oddeleni; ++k) {
      precteno.push_back(std::make_unique<model::TLHC>());
      EXPECT_TRUE(z.NactiOddeleniDleCisla(*precteno.back(), std::to_string(k)));
    }
  }
  {
    TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
    for (auto& lhc : precteno) {
      if (model::TOddeleni* o = lhc->GetOddeleni()) {
        EXPECT_TRUE(z.SmazOddeleniDleCisla(std::to_string(o->GetODD())));
        z.PridejOddeleni(*o);
      }
    }
    z.Commit();
  }
  TObsah97 po = ObsahBezId97(p.Data);
  for (const auto& [tabulka, radky] : pred) EXPECT_EQ(po.at(tabulka).size(), radky.size()) << tabulka;
  EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  return po;
}

// A write session that writes a compartment and then reads another one by number reads it as a fresh
// read does: no storey takes the thinning or main felling of the compartment written before it, and
// writing it back adds no proposal row. The compartment is written back over its rows, written back
// after it was deleted (it has no rows, so it is appended), or deleted and appended as an import does;
// the last two leave the rows written last in edit state when the other compartment is read. The
// compartment read is the one seven numbers on (wrapping round), so that storeys with and without
// thinning and main felling and of one to three species meet as the storey written last and the first
// storey read after it. Every table ends as the same compartments written without a read in between
// leave it.
TEST_F(ZapisZpet97, CteniPoZapisuNevezmeNavrhyJinehoOddeleni) {
  constexpr int kOddeleni = 30;
  struct TPripad {
    const char* Nazev;
    bool Pripojuje;   // the compartment's rows are made anew: the columns the model does not carry go
    std::function<void(TZdrojVUZ97&, model::TOddeleni&)> Zapis;
  };
  const TPripad pripady[] = {
      {"written back over its rows", false,
       [](TZdrojVUZ97& z, model::TOddeleni& o) { EXPECT_TRUE(z.UlozZnovuOddeleni(o)); }},
      {"written back after it was deleted", true,
       [](TZdrojVUZ97& z, model::TOddeleni& o) {
         ASSERT_TRUE(z.SmazOddeleniDleCisla(std::to_string(o.GetODD())));
         EXPECT_TRUE(z.UlozZnovuOddeleni(o));
       }},
      {"deleted and appended", true,
       [](TZdrojVUZ97& z, model::TOddeleni& o) {
         ASSERT_TRUE(z.MaOddeleni(std::to_string(o.GetODD())));
         ASSERT_TRUE(z.SmazOddeleniDleCisla(std::to_string(o.GetODD())));
         z.PridejOddeleni(o);
       }},
  };
  // The stores take their data folder from the program folder's ini: one store at a time.
  const TObsah97 poImportu = PoImportuSebe97(kOddeleni);
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    TProstredi97 p;
    dozizi::test::WriteVuz97Store(p.Session, p.Data, p.Zud, {.Compartments = kOddeleni});
    TScriptedUi ui;
    const TObsah97 ocekavany = c.Pripojuje ? poImportu : ObsahBezId97(p.Data);
    const auto puvodni = VypisySkladu97(p);
    ASSERT_EQ(puvodni.size(), static_cast<std::size_t>(kOddeleni));
    {
      TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
      model::TLHC lhc;
      for (int k = 1; k <= kOddeleni; ++k) {
        const int dalsi = (k - 1 + 7) % kOddeleni + 1;
        ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, std::to_string(k)));
        c.Zapis(z, *lhc.GetOddeleni());
        ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, std::to_string(dalsi)));
        EXPECT_EQ(Vypis97(*lhc.GetOddeleni()), puvodni.at(dalsi)) << "compartment " << dalsi << " read after " << k;
        c.Zapis(z, *lhc.GetOddeleni());
      }
      z.Commit();
    }
    EXPECT_EQ(VypisySkladu97(p), puvodni);
    SrovnejObsah97(BezBonityR97(ocekavany), BezBonityR97(ObsahBezId97(p.Data)));
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  }
}

// Every emission code of the code list comes back from a read and a write-back as it was stored.
TEST_F(ZapisZpet97, KodyImisiPrezijiZapisZpet) {
  TProstredi97 p;
  dozizi::test::WriteVuz97Store(p.Session, p.Data, p.Zud, {.Compartments = 3});
  TScriptedUi ui;
  // The species rows by their path, with their code.
  const auto imise = [&] {
    std::map<std::string, std::vector<std::string>> v;
    const TObsah97 obsah = ObsahBezId97(p.Data);
    for (const auto& r : obsah.at("DREVINA.DB")) v[r[0] + "/" + r[2]].push_back(r[15]);
    return v;
  };
  const auto pred = imise();
  std::set<std::string> kody;
  for (const auto& [cesta, k] : pred) kody.insert(k.begin(), k.end());
  for (const std::string& k : dozizi::test::Vuz97EmissionCodes()) EXPECT_TRUE(kody.count("\"" + k + "\"")) << k;
  ZapisZpetVse97(p);
  EXPECT_EQ(imise(), pred);
}

// Deleting a compartment takes the category rows of its stands with it: no category row is left
// under a stand that no longer exists, and those of the other compartments stay.
TEST_F(ZapisZpet97, SmazaneOddeleniNenechaKategorieBezPorostu) {
  TProstredi97 p;
  dozizi::test::WriteVuz97Store(p.Session, p.Data, p.Zud, {.Compartments = 4});
  TScriptedUi ui;
  const auto prekryvy = [&] { return ObsahBezId97(p.Data).at("PREKRYV.DB"); };
  const auto pred = prekryvy();
  {
    TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
    ASSERT_TRUE(z.SmazOddeleniDleCisla("2"));
    z.Commit();
  }
  std::vector<std::vector<std::string>> zbyle;
  for (const auto& r : pred)
    if (r[0].rfind("/2/", 0) != 0) zbyle.push_back(r);
  ASSERT_LT(zbyle.size(), pred.size());
  EXPECT_EQ(prekryvy(), zbyle);
}

// The ID of the first row of a table file whose columns hold the texts given (by column position).
std::string IdRadku97(TProstredi97& p, const char* soubor, const std::vector<std::pair<std::size_t, std::string>>& hodnoty) {
  for (const auto& r : Radky(p.Session, p.Data / soubor)) {
    bool shoda = true;
    for (const auto& [sloupec, text] : hodnoty) shoda &= r[sloupec] == text;
    if (shoda) return r[2];
  }
  return {};
}

// The reader's messages name the compartment, subcompartment and stand ("7a1") of the rows they
// report: a non-forest row numbered 0, and species rows missing from the storey's main felling.
TEST_F(ZapisZpet97, HlaseniCteniJmenujiPorost) {
  TProstredi97 p;
  dozizi::test::WriteVuz97Store(p.Session, p.Data, p.Zud, {.Compartments = 7});
  const std::string odd = IdRadku97(p, "ODDELENI.DB", {{1, "7"}});
  const std::string dil = IdRadku97(p, "DILEC.DB", {{0, odd}, {1, "a"}});
  const std::string por = IdRadku97(p, "POROST.DB", {{0, dil}, {1, "1"}});
  const std::string ps = IdRadku97(p, "PS.DB", {{0, por}});
  ASSERT_FALSE(ps.empty());
  // A storey of the stand without main felling gets a felling row of a species it does not hold.
  std::string etaz;
  for (const auto& r : Radky(p.Session, p.Data / "ETAZ.DB")) {
    if (r[0] != ps) continue;
    bool tezba = false;
    for (const auto& n : Radky(p.Session, p.Data / "NAVRH.DB")) tezba |= n[0] == r[2] && n[1] == "10";
    if (!tezba) etaz = r[2];
  }
  ASSERT_FALSE(etaz.empty());
  int drevin = 0;
  for (const auto& r : Radky(p.Session, p.Data / "DREVINA.DB")) drevin += r[0] == etaz;
  PridejRadekSouboru(p.Session, p.Data / "BEZLESI.DB", {{"VAZBA", db::TValue{std::stod(por)}}, {"ID", db::TValue{90001.0}}, {"BZL", db::TValue{0.0}}});
  PridejRadekSouboru(p.Session, p.Data / "NAVRH.DB",
                     {{"Vazba", db::TValue{std::stod(etaz)}}, {"N_Druh_vykonu", db::TValue{std::int64_t{10}}},
                      {"ID", db::TValue{90002.0}}, {"N_Zkratka_dreviny", db::TValue{std::string("JS")}}});
  TScriptedUi ui;
  TZdrojVUZ97 z(p.Session, TRezimOtevreni::Cteni);
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "7"));
  ASSERT_EQ(ui.Messages().size(), static_cast<std::size_t>(1 + drevin));
  EXPECT_EQ(ui.Messages()[0], "Porost: 7a1 vyskytuje se chybné označení bezlesi; řádek se nenačte. vazba=" + por +
                                  "  id=90001");
  for (std::size_t i = 1; i < ui.Messages().size(); ++i) {
    EXPECT_EQ(ui.Messages()[i].rfind("Porost: 7a1 Skup: ", 0), 0u) << ui.Messages()[i];
    EXPECT_NE(ui.Messages()[i].find("chybí v TO dřevina . Zruš TO a navrhni jej znovu."), std::string::npos) << ui.Messages()[i];
  }
}

}  // namespace
}  // namespace dozizi::stores::vuz
