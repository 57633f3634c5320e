// The drivers between a VUZ 98 store and the IDC or DUZ database, as the board and the command line call
// them: a generated unit into an SQLite database made from the schemas and back into a new VUZ 98
// folder; a unit the database holds already, replaced only when its question is answered "Ano"; the
// unit's identifier found by its code; a DUZ key without compartments; and failures in the middle of a
// conversion, which leave the database or the VUZ 98 destination byte for byte as it was.
#include "passes/prevodydatabaze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/urovne.h"
#include "platform/db/faults.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "passes/cilvuz98.h"
#include "pruchody_testutil.h"
#include "stores/store.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/paradox_pxlib.h"
#include "support/scripted_ui.h"
#include "support/sanitizer.h"
#include "support/sqlstores.h"

namespace dozizi::app::prevodydatabaze_test {

namespace fs = std::filesystem;
using stores::TRezimOtevreni;
using stores::sql::TDialektSQL;
using stores::vuz::TVcetneBarev;
using stores::vuz::TZdrojVUZ98;

// A database of either kind: its schema, the tables a unit fills (header to species), the stand table
// and species tables, and the name of its identifier.
struct TDruhDatabaze {
  const char* Jmeno;
  TDatabazeLHC Druh;
  void (*Schema)(db::TSqlDatabase&, test::TTypySloupcu, test::TKliceTabulek);
  std::vector<std::string> Tabulky;
  const char* TabulkaPorostu;
  const char* TabulkaDrevin;
  const char* JmenoId;   // the identifier as its texts name it: "LHC_KOD_ID" or "LHC_ID"
};

void PrintTo(const TDruhDatabaze& d, std::ostream* os) { *os << d.Jmeno; }

const TDruhDatabaze kIDC{"IDC",
                         TDatabazeLHC::IDC,
                         &test::VytvorSchemaIDC,
                         {"LHC", "MAJETEK", "POROST", "POROST_SKUP", "PS_V_KU", "ETAZ", "DREVINA", "BEZLESI", "JINE_POZ"},
                         "POROST",
                         "DREVINA",
                         "LHC_KOD_ID"};
const TDruhDatabaze kDUZ{"DUZ",
                         TDatabazeLHC::DUZ,
                         &test::VytvorSchemaDUZ,
                         {"T_LHC", "T_ODD", "T_DIL", "T_POR", "T_PSK", "T_ETAZ", "T_DREVIN", "T_BZL", "T_JP"},
                         "T_POR",
                         "T_DREVIN",
                         "LHC_ID"};

// The tables of a VUZ 98 store a generated unit fills, by file name.
const std::vector<std::string> kTabulky98 = {"ODDELENI.DB", "DILEC.DB", "POROST.DB", "PS.DB",
                                             "ETAZ.DB",     "DREVINA.DB", "BEZLESI.DB", "JINE_POZ.DB"};

// The unit of the tests: stands in the shape of a real unit (one to three subcompartments of one to
// three stands), groups of one or two storeys of two to four species, non-forest and other land.
constexpr int kPorostu = 40;
constexpr std::int64_t kKod = 123456;

std::string Hodnoty(model::TObecnyLesniPrvek& e, std::initializer_list<const char*> sloupce) {
  std::string s;
  for (const char* c : sloupce) s += std::string(" ") + c + "=" + e.GetPropertyStringByName(c);
  return s;
}

// A day "d.m.yyyy" without the zeros that lead its day and month ("01.01.2020" and "1.1.2020" alike).
std::string Den(const std::string& text) {
  std::string out;
  bool zacatek = true;
  for (const char z : text) {
    if (zacatek && z == '0') continue;
    out += z;
    zacatek = z == '.';
  }
  return out;
}

// A VUZ 98 store described through its own reader: the header's code, name and plan period, and each
// element of each compartment down to the species named by the designations above it, with the values
// both databases carry back. (The databases keep no "other" elements: they are not described.)
std::multiset<std::string> PopisSkladu(db::TSession& session, const fs::path& data) {
  stores::vuz::NastaveniOvr98() = {};
  TZdrojVUZ98 z(session, TRezimOtevreni::Cteni, TVcetneBarev::VcetneBarvy1, data.string());
  std::multiset<std::string> out;
  model::TLHC lhc;
  z.NactiHlavicku(lhc);
  out.insert("LHC" + Hodnoty(lhc, {"LHC_KOD", "LHC_NAZ"}) + " " + Den(lhc.GetPropertyStringByName("LHP_OD")) + "-" +
             Den(lhc.GetPropertyStringByName("LHP_DO")));
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) {
    model::TOddeleni& o = *lhc.GetOddeleni();
    const std::string odd = std::to_string(o.GetODD());
    out.insert(odd);
    for (int i = 0; i < o.GetDilecMN()->GetCount(); ++i) {
      model::TDilec& d = *o.GetIDilec(i);
      const std::string dil = odd + "/" + d.GetDIL();
      out.insert(dil);
      for (int j = 0; j < d.GetPorostMN()->GetCount(); ++j) {
        model::TPorost& p = *d.GetIPorost(j);
        const std::string por = dil + "/" + p.GetPOR();
        out.insert(por + Hodnoty(p, {"MAJ_KOD"}));
        for (int k = 0; k < p.GetPorostniSkupinaMN()->GetCount(); ++k) {
          model::TPorostniSkupina& s = *p.GetIPorostniSkupina(k);
          const std::string psk = por + "/" + common::BezMezer(s.GetPSK());
          out.insert(psk + Hodnoty(s, {"KU_KOD", "Plocha", "SLT"}));
          for (int l = 0; l < s.GetEtazMN()->GetCount(); ++l) {
            auto& e = *static_cast<model::TEtaz*>(s.GetEtazMN()->Get(l));
            const std::string etaz = psk + "/" + e.GetPropertyStringByName("ETAZ");
            out.insert(etaz + Hodnoty(e, {"VEK", "ZAKM", "ETAZ_PS"}));
            for (int m = 0; m < e.GetDrevinaMN()->GetCount(); ++m) {
              auto& dr = *static_cast<model::TDrevina*>(e.GetDrevinaMN()->Get(m));
              out.insert(etaz + "/" + dr.GetPropertyStringByName("DR_ZKR") + Hodnoty(dr, {"ZAST", "VYSKA"}));
            }
          }
        }
        for (int k = 0; k < p.GetBezlesiMN()->GetCount(); ++k) {
          auto& b = *static_cast<model::TObecnyLesniPrvek*>(p.GetBezlesiMN()->Get(k));
          out.insert(por + " bezlesí" + Hodnoty(b, {"BZL", "KU_KOD", "Plocha", "VYUZITI"}));
        }
        for (int k = 0; k < p.GetJinyPozemekMN()->GetCount(); ++k) {
          auto& jp = *static_cast<model::TObecnyLesniPrvek*>(p.GetJinyPozemekMN()->Get(k));
          out.insert(por + " jiný pozemek" + Hodnoty(jp, {"JP", "KU_KOD", "Plocha", "VYUZITI"}));
        }
      }
    }
    lhc.GetOddeleniMN()->FreeAll();
  }
  z.Close();
  return out;
}

// The lines only one of two descriptions holds, each marked by the side that holds it.
std::vector<std::string> Rozdil(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
  std::vector<std::string> jenA, jenB;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(jenA));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(jenB));
  std::vector<std::string> out;
  for (const std::string& r : jenA) out.push_back("- " + r);
  for (const std::string& r : jenB) out.push_back("+ " + r);
  return out;
}

// The files below a folder, each with a digest of its bytes: a file that changed is named, not dumped.
std::map<std::string, std::size_t> Otisky(const fs::path& slozka) {
  std::map<std::string, std::size_t> out;
  for (const auto& [jmeno, bajty] : test::FolderContents(slozka)) out[jmeno] = std::hash<std::string>{}(bajty);
  return out;
}

// The rows of the unit's tables of a VUZ 98 store, as pxlib reads them.
std::map<std::string, std::size_t> RadkyParadoxu(const fs::path& data) {
  std::map<std::string, std::size_t> r;
  for (const std::string& t : kTabulky98)
    r[t] = test::paradox::ReadWithPxlib(sys::FindNoCase(data / t), sys::TCodePage::Cp1250, false).Records.size();
  return r;
}

class PrevodyDatabaze : public test_pruchody::TPruchodyTest, public ::testing::WithParamInterface<TDruhDatabaze> {
 protected:
  void TearDown() override {
    db::DisarmFaults();
    TPruchodyTest::TearDown();
  }

  const TDruhDatabaze& Druh() const { return GetParam(); }

  // A database file with the schema of the kind, and nothing in it.
  fs::path Databaze(const std::string& jmeno) {
    const fs::path slozka = FProgram / ("db_" + jmeno);
    fs::create_directories(slozka);
    const fs::path soubor = slozka / (jmeno + ".sqlite");
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    Druh().Schema(d, test::TTypySloupcu::Deklarovane, test::TKliceTabulek::Primarni);
    return soubor;
  }

  // A VUZ 98 store in `data` holding the generated unit of this shape, written through the store.
  void Sklad98(const fs::path& data, const test::TGenerovanyLes& tvar) {
    fs::create_directories(data);
    stores::vuz::NastaveniOvr98() = {};
    stores::vuz::ZalozPrazdnouSadu98(FSession, data, data.parent_path() / "ZUD");
    test::TGenerovanyZdroj les = test::GenerovanyLes("les", tvar);
    TZdrojVUZ98 z(FSession, TRezimOtevreni::Zapis, TVcetneBarev::VcetneBarvy1, data.string());
    model::TLHC lhc;
    les.NactiHlavicku(lhc);
    z.UlozHlavicku(lhc);
    les.NaZacatekOddeleni();
    while (les.NactiDalsiOddeleni(lhc)) {
      z.PridejOddeleni(*lhc.GetOddeleni());
      lhc.GetOddeleniMN()->FreeAll();
    }
    z.Commit();
    z.Close();
  }

  // The generated unit of this shape as a VUZ 98 store in LES/data, put into a new database file of the
  // kind (which asks nothing): the database file.
  fs::path JednotkaVDatabazi(const std::string& jmeno, const test::TGenerovanyLes& tvar) {
    Sklad98(FData, tvar);
    const fs::path soubor = Databaze(jmeno);
    test::TScriptedUi skript;
    const TVysledekPrikazu v = DoDatabaze(FData, soubor);
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    return soubor;
  }
  // A VUZ 98 store holding another unit (code 777, three compartments): its data folder.
  fs::path JinyCelek() {
    const fs::path plny = FProgram / "PLNY" / "data";
    Sklad98(plny, {.Stands = 6, .StandsPerCompartment = 2, .LhcKod = 777});
    return plny;
  }

  // The store `data` into the database file `soubor`, as the commands run the driver.
  TVysledekPrikazu DoDatabaze(const fs::path& data, const fs::path& soubor) {
    stores::vuz::NastaveniOvr98() = {};
    forestunit::TLesniCelek celek(FSession);
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    TZdrojVUZ98 zdroj(FSession, TRezimOtevreni::Cteni, celek.VcetneBarev, data.string());
    TVysledekPrikazu v = PrenesVuz98doDatabaze(celek, zdroj, d, Druh().Druh, TDialektSQL::Sqlite);
    zdroj.Close();
    return v;
  }

  // The unit `kod` / `id` of the database file into the VUZ 98 folder `cil`, opened as the commands open
  // their destination. A destination that cannot be opened fails the command, as the callers tell what
  // it throws; the driver itself answers every failure as its result.
  TVysledekPrikazu DoVuz98(const fs::path& soubor, std::int64_t kod, std::int64_t id, const fs::path& cil) {
    forestunit::TLesniCelek celek(FSession);
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    std::unique_ptr<TCilVuz98> cil98;
    try {
      cil98 = std::make_unique<TCilVuz98>(celek, cil.string());
    } catch (const std::exception& e) {
      stores::vuz::NastaveniOvr98() = {};
      return TVysledekPrikazu::Selhal(e.what());
    }
    TVysledekPrikazu v;
    EXPECT_NO_THROW(v = PrenesDatabazidoVuz98(celek, d, Druh().Druh, kod, id, cil98->Zdroj(), TDialektSQL::Sqlite));
    EXPECT_NO_THROW(cil98->Close());
    stores::vuz::NastaveniOvr98() = {};
    return v;
  }

  // The identifier the database keeps the unit `kod` under (the header's LHC_KOD_ID or LHC_ID).
  std::int64_t IdJednotky(const fs::path& soubor, std::int64_t kod) {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    const bool duz = Druh().Druh == TDatabazeLHC::DUZ;
    const db::TSqlResult r = d.Query(std::string("select ") + (duz ? "LHC_ID from T_LHC" : "LHC_KOD_ID from LHC") +
                                         " where LHC_KOD = ?",
                                     {db::TValue(kod)});
    EXPECT_EQ(r.Rows.size(), 1u);
    return r.Rows.empty() ? -1 : r.AsInteger(0, duz ? "LHC_ID" : "LHC_KOD_ID");
  }

  // The rows of each of the unit's tables, and the compartments of its stands.
  std::map<std::string, long long> Radky(const fs::path& soubor) {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    std::map<std::string, long long> r;
    for (const std::string& t : Druh().Tabulky) r[t] = d.Query("select count(*) as N from " + t).AsInteger(0, "N");
    return r;
  }
  std::set<long long> OddeleniDatabaze(const fs::path& soubor) {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    const db::TSqlResult r = d.Query(std::string("select distinct ODD from ") + Druh().TabulkaPorostu);
    std::set<long long> out;
    for (std::size_t i = 0; i < r.Rows.size(); ++i) out.insert(r.AsInteger(i, "ODD"));
    return out;
  }

  const fs::path FData = FProgram / "LES" / "data";
};

// A generated unit into an empty database and from it into a new VUZ 98 folder: the database holds
// every stand, storey and species row once, and the folder holds the unit as the store it came from,
// table by table as pxlib counts the rows, element by element as the store's reader reads them.
TEST_P(PrevodyDatabaze, AGeneratedUnitGoesInAndComesBackAsItWas) {
  test::TObsahLesa obsah;
  test::GenerovanyLes("les", {.Stands = kPorostu, .StandsPerCompartment = 0, .MostStandsPerSubcompartment = 3}, &obsah);
  const fs::path& zdroj = FData;
  const fs::path soubor =
      JednotkaVDatabazi("tam", {.Stands = kPorostu, .StandsPerCompartment = 0, .MostStandsPerSubcompartment = 3});
  ASSERT_FALSE(HasFailure());
  const std::map<std::string, long long> radky = Radky(soubor);
  EXPECT_EQ(radky.at(Druh().TabulkaPorostu), obsah.Stands);
  EXPECT_EQ(radky.at(Druh().TabulkaDrevin), obsah.SpeciesRows);
  EXPECT_EQ(static_cast<int>(OddeleniDatabaze(soubor).size()), obsah.Compartments);

  const fs::path zpet = FProgram / "ZPET" / "data";
  {
    test::TScriptedUi skript;
    const TVysledekPrikazu v = DoVuz98(soubor, kKod, IdJednotky(soubor, kKod), zpet);
    ASSERT_TRUE(v.Uspech) << v.Duvod;
  }
  const std::map<std::string, std::size_t> radky98 = RadkyParadoxu(zdroj);
  EXPECT_EQ(radky98.at("POROST.DB"), static_cast<std::size_t>(obsah.Stands));
  EXPECT_EQ(radky98.at("ETAZ.DB"), static_cast<std::size_t>(obsah.Storeys));
  EXPECT_EQ(RadkyParadoxu(zpet), radky98);
  const std::multiset<std::string> pred = PopisSkladu(FSession, zdroj);
  EXPECT_EQ(Rozdil(pred, PopisSkladu(FSession, zpet)), std::vector<std::string>{});
  EXPECT_GT(pred.size(), static_cast<std::size_t>(obsah.SpeciesRows));
}

// How the question about the unit the database holds is answered: "Ano" replaces it with the store's
// unit in the one conversion (nothing of the old unit left, nothing doubled); "Ne", a closed box and a
// question refused (as the command line refuses one its options do not answer) fail the command with
// its reason and leave the database file byte for byte as it was.
TEST_P(PrevodyDatabaze, AUnitTheDatabaseHoldsIsReplacedOnlyWhenTheQuestionIsAnsweredAno) {
  const fs::path stary = FProgram / "STARY" / "data", novy = FProgram / "NOVY" / "data";
  Sklad98(stary, {.Stands = kPorostu, .StandsPerCompartment = 0, .MostStandsPerSubcompartment = 3});
  // The same unit, fewer stands of other shapes: compartments of the old unit are not in it.
  Sklad98(novy, {.Stands = 22, .StandsPerCompartment = 4});
  const fs::path soubor = Databaze("znovu");
  {
    test::TScriptedUi skript;
    ASSERT_TRUE(DoDatabaze(stary, soubor).Uspech);
  }
  const auto bajty = Otisky(soubor.parent_path());
  const std::string klic = "LHC_KOD " + std::to_string(kKod) + ", " + Druh().JmenoId + " " +
                           std::to_string(IdJednotky(soubor, kKod));
  const std::string otazka = std::string("Databáze ") + Druh().Jmeno + " obsahuje data " + klic + ". Smazat je?";

  struct TOdpoved {
    const char* Nazev;
    std::optional<ui::TAnswer> Odpoved;
    std::string Duvod;
  };
  for (const TOdpoved& o : {TOdpoved{"Ne", ui::TAnswer::No,
                                     std::string("Databáze ") + Druh().Jmeno + " obsahuje data " + klic +
                                         ", která zůstala, jak byla: nic nebylo převedeno."},
                            TOdpoved{"NeVsem", ui::TAnswer::NoToAll,
                                     std::string("Databáze ") + Druh().Jmeno + " obsahuje data " + klic +
                                         ", která zůstala, jak byla: nic nebylo převedeno."},
                            TOdpoved{"ZavrenoOkno", ui::TAnswer::Cancel, "Příkaz ukončen uživatelem."},
                            TOdpoved{"Odmitnuto", std::nullopt, "Neodpovězeno: " + otazka}}) {
    SCOPED_TRACE(o.Nazev);
    test::TScriptedUi skript;
    skript.ExpectQuestionOfKind(stores::kOtazkaVymazatZdroj, o.Odpoved);
    const TVysledekPrikazu v = DoDatabaze(novy, soubor);
    EXPECT_FALSE(v.Uspech);
    EXPECT_EQ(v.Duvod, o.Duvod);
    EXPECT_EQ(Otisky(soubor.parent_path()), bajty) << "the database file as it was";
  }

  // "Ano": the unit as a first conversion into an empty database writes it.
  const fs::path prazdna = Databaze("prazdna");
  {
    test::TScriptedUi skript;
    ASSERT_TRUE(DoDatabaze(novy, prazdna).Uspech);
  }
  test::TScriptedUi skript;
  skript.ExpectQuestionOfKind(stores::kOtazkaVymazatZdroj, ui::TAnswer::Yes);
  const TVysledekPrikazu v = DoDatabaze(novy, soubor);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(Radky(soubor), Radky(prazdna));
  EXPECT_EQ(OddeleniDatabaze(soubor), OddeleniDatabaze(prazdna));
  EXPECT_EQ(OddeleniDatabaze(soubor), (std::set<long long>{1, 2, 3, 4, 5, 6}));
}

// A failure in the middle of the conversion into the database (the database refuses the stands of a
// compartment, as a server's rule refuses them), over a database that holds the unit and is to be
// replaced: the command fails and the database file is byte for byte as it was, the old unit in it.
TEST_P(PrevodyDatabaze, AFailureInTheMiddleLeavesTheDatabaseAsItWas) {
  const fs::path soubor =
      JednotkaVDatabazi("chyba", {.Stands = kPorostu, .StandsPerCompartment = 0, .MostStandsPerSubcompartment = 3});
  const std::set<long long> oddeleni = OddeleniDatabaze(soubor);
  ASSERT_GE(oddeleni.size(), 3u);
  // The first compartment, one in the middle and the last.
  for (const long long odd : {*oddeleni.begin(), *std::next(oddeleni.begin(), static_cast<long>(oddeleni.size() / 2)),
                              *oddeleni.rbegin()}) {
    SCOPED_TRACE("compartment " + std::to_string(odd));
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      d.Execute("drop trigger if exists odmitni");
      d.Execute(std::string("create trigger odmitni before insert on ") + Druh().TabulkaPorostu + " when new.ODD = " +
                std::to_string(odd) + " begin select raise(abort, 'porost odmítnut'); end");
    }
    const auto bajty = Otisky(soubor.parent_path());
    test::TScriptedUi skript;
    skript.ExpectQuestionOfKind(stores::kOtazkaVymazatZdroj, ui::TAnswer::Yes);
    const TVysledekPrikazu v = DoDatabaze(FData, soubor);
    EXPECT_FALSE(v.Uspech);
    EXPECT_NE(v.Duvod.find(std::string("Databáze ") + Druh().Jmeno + " odmítla řádek oddělení " + std::to_string(odd) + ","),
              std::string::npos)
        << v.Duvod;
    EXPECT_EQ(Otisky(soubor.parent_path()), bajty) << "the database file as it was";
    EXPECT_EQ(OddeleniDatabaze(soubor), oddeleni);
  }
}

// A failure in the middle of the conversion into VUZ 98 (the n-th post of a table, or the n-th file the
// data layer writes, fails), into a new folder and into a store holding another unit (emptied first,
// its question answered "Ano"): the command fails and the folder is byte for byte as it was.
TEST_P(PrevodyDatabaze, AFailureInTheMiddleLeavesTheVuz98DestinationAsItWas) {
  const fs::path soubor =
      JednotkaVDatabazi("zdroj", {.Stands = 24, .StandsPerCompartment = 0, .MostStandsPerSubcompartment = 3});
  const std::int64_t id = IdJednotky(soubor, kKod);
  const fs::path plny = JinyCelek();
  struct TCil {
    const char* Nazev;
    fs::path Slozka;
    bool Otazka;   // the destination holds a unit: IDC empties it first, with its question
  };
  for (const TCil& c : {TCil{"NovaSlozka", FProgram / "NOVY" / "data", false}, TCil{"JinyCelek", plny, true}}) {
    fs::create_directories(c.Slozka);
    const auto pred = Otisky(c.Slozka);
    const fs::path zaloha = FProgram / "~zaloha";
    fs::remove_all(zaloha);
    fs::copy(c.Slozka, zaloha, fs::copy_options::recursive);
    const auto obnov = [&] {
      fs::remove_all(c.Slozka);
      fs::copy(zaloha, c.Slozka, fs::copy_options::recursive);
    };
    const bool otazka = c.Otazka && Druh().Druh == TDatabazeLHC::IDC;
    for (const db::TFault druh : {db::TFault::Post, db::TFault::FileWrite}) {
      SCOPED_TRACE(std::string(c.Nazev) + (druh == db::TFault::Post ? ", post" : ", file write"));
      std::int64_t operaci = 0;
      {
        test::TScriptedUi skript;
        if (otazka) skript.ExpectQuestionOfKind(stores::kOtazkaVymazatZdroj, ui::TAnswer::Yes);
        db::ArmFault(druh, 0);
        const TVysledekPrikazu v = DoVuz98(soubor, kKod, id, c.Slozka);
        operaci = db::FaultCount(druh);
        db::DisarmFaults();
        ASSERT_TRUE(v.Uspech) << v.Duvod;
        ASSERT_GT(operaci, 1);
        obnov();
      }
      const std::int64_t krok = std::max<std::int64_t>(1, operaci / 5);
      std::vector<std::int64_t> kde;
      for (std::int64_t n = 1; n <= operaci; n += krok) kde.push_back(n);
      if (kde.back() != operaci) kde.push_back(operaci);
      for (const std::int64_t n : kde) {
        SCOPED_TRACE("operation " + std::to_string(n) + " of " + std::to_string(operaci));
        test::TScriptedUi skript;
        if (otazka) skript.ExpectQuestionOfKind(stores::kOtazkaVymazatZdroj, ui::TAnswer::Yes);
        db::ArmFault(druh, n);
        const TVysledekPrikazu v = DoVuz98(soubor, kKod, id, c.Slozka);
        const bool selhala = db::FaultFired(druh);
        db::DisarmFaults();
        EXPECT_TRUE(selhala);
        EXPECT_FALSE(v.Uspech);
        EXPECT_FALSE(v.Duvod.empty());
        EXPECT_EQ(Otisky(c.Slozka), pred) << "the destination as it was";
        obnov();
      }
    }
  }
}

// A key under which the database holds no compartment fails the command into VUZ 98 naming the key,
// and the destination (a new folder, or a store holding a unit) is byte for byte as it was.
TEST_P(PrevodyDatabaze, AKeyWithoutCompartmentsFailsWithTheDestinationAsItWas) {
  const fs::path soubor = JednotkaVDatabazi("klic", {.Stands = 8, .StandsPerCompartment = 4});
  const std::int64_t id = IdJednotky(soubor, kKod);
  for (const fs::path& cil : {FProgram / "NOVY" / "data", JinyCelek()}) {
    for (const auto& [kod, jine] : {std::pair{kKod, id + 1}, std::pair{kKod + 1, id}}) {
      SCOPED_TRACE(cil.string() + " " + std::to_string(kod) + "/" + std::to_string(jine));
      fs::create_directories(cil);
      const auto pred = Otisky(cil);
      test::TScriptedUi skript;
      const TVysledekPrikazu v = DoVuz98(soubor, kod, jine, cil);
      EXPECT_FALSE(v.Uspech);
      EXPECT_EQ(v.Duvod, std::string("V databázi ") + Druh().Jmeno + " není LHC_KOD " + std::to_string(kod) + ", " +
                             Druh().JmenoId + " " + std::to_string(jine) + " s oddělením.");
      EXPECT_EQ(Otisky(cil), pred);
    }
  }
}

// A unit into a database that holds another unit (another code) under the same identifier: no question
// about a unit held is asked (the database holds none under the unit's key), and the other unit comes
// back from the database as it was. IDC keys every row on code and identifier, so both units are kept
// side by side; DUZ keys the rows below the header on the identifier alone, so the unit is refused,
// naming the identifier and the unit that has it, and the database file is byte for byte as it was.
TEST_P(PrevodyDatabaze, AnotherUnitUnderTheSameIdentifierComesBackAsItWas) {
  const fs::path jiny = JinyCelek();
  const fs::path soubor = Databaze("sdilene");
  {
    test::TScriptedUi skript;
    ASSERT_TRUE(DoDatabaze(jiny, soubor).Uspech);
  }
  Sklad98(FData, {.Stands = 12, .StandsPerCompartment = 4});
  const std::int64_t id = IdJednotky(soubor, 777);
  const auto bajty = Otisky(soubor.parent_path());
  const bool duz = Druh().Druh == TDatabazeLHC::DUZ;
  {
    test::TScriptedUi skript;
    const TVysledekPrikazu v = DoDatabaze(FData, soubor);
    if (duz) {
      EXPECT_FALSE(v.Uspech);
      EXPECT_TRUE(v.CilDrziData);
      EXPECT_EQ(v.Duvod, "V databázi DUZ je pod LHC_ID " + std::to_string(id) +
                             " jiný LHC (LHC_KOD 777): LHC_KOD 123456 pod ním nelze uložit, nic nebylo převedeno.");
      EXPECT_EQ(Otisky(soubor.parent_path()), bajty) << "the database file as it was";
    } else {
      EXPECT_TRUE(v.Uspech) << v.Duvod;
      EXPECT_EQ(IdJednotky(soubor, kKod), id);
    }
  }
  const fs::path zpet = FProgram / "ZPET" / "data";
  test::TScriptedUi skript;
  const TVysledekPrikazu v = DoVuz98(soubor, 777, id, zpet);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(Rozdil(PopisSkladu(FSession, jiny), PopisSkladu(FSession, zpet)), std::vector<std::string>{});
}

// A database that holds the headers of two units (codes 777 and 123456) under one identifier, as an
// older program left a DUZ database: IDC keys every row on code and identifier, so unit 777 comes back
// as it was; DUZ keys the rows below the header on the identifier alone, so the compartments belong to
// neither code for sure: either code is refused naming both, and the destination is as it was.
TEST_P(PrevodyDatabaze, TwoHeadersUnderOneIdentifierGiveNoUnitOfTheOther) {
  const fs::path jiny = JinyCelek();
  const fs::path soubor = Databaze("dve");
  {
    test::TScriptedUi skript;
    ASSERT_TRUE(DoDatabaze(jiny, soubor).Uspech);
  }
  const std::int64_t id = IdJednotky(soubor, 777);
  const bool duz = Druh().Druh == TDatabazeLHC::DUZ;
  if (duz) {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    d.Execute("insert into T_LHC (LHC_KOD, LHC_ID, LHC_NAZ) values (123456, " + std::to_string(id) + ", 'Jiný')");
  } else {
    Sklad98(FData, {.Stands = 12, .StandsPerCompartment = 4});
    test::TScriptedUi skript;
    ASSERT_TRUE(DoDatabaze(FData, soubor).Uspech);
  }
  for (const std::int64_t kod : {std::int64_t{777}, kKod}) {
    SCOPED_TRACE(kod);
    const fs::path zpet = FProgram / ("ZPET" + std::to_string(kod)) / "data";
    fs::create_directories(zpet);
    test::TScriptedUi skript;
    const TVysledekPrikazu v = DoVuz98(soubor, kod, id, zpet);
    if (duz) {
      EXPECT_FALSE(v.Uspech);
      EXPECT_EQ(v.Duvod, "V databázi DUZ je pod LHC_ID " + std::to_string(id) +
                             " více LHC (LHC_KOD 777, 123456): jejich oddělení nelze rozlišit, nic nebylo převedeno.");
      EXPECT_EQ(Otisky(zpet), (std::map<std::string, std::size_t>{})) << "nothing written";
    } else if (kod == 777) {
      ASSERT_TRUE(v.Uspech) << v.Duvod;
      EXPECT_EQ(Rozdil(PopisSkladu(FSession, jiny), PopisSkladu(FSession, zpet)), std::vector<std::string>{});
    } else {
      EXPECT_TRUE(v.Uspech) << v.Duvod;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Databaze, PrevodyDatabaze, ::testing::Values(kIDC, kDUZ),
                         [](const ::testing::TestParamInfo<TDruhDatabaze>& i) { return std::string(i.param.Jmeno); });

// The identifier of an IDC unit found by its code alone: none, one, or several (then named, in order).
TEST(PrevodyDatabazeKlic, TheIdcIdentifierOfACodeIsFoundOnlyWhenItIsTheOnlyOne) {
  test::TTestFolder program;
  struct TPripad {
    const char* Nazev;
    std::vector<long long> Id;   // the identifiers the database holds code 163700 under
    std::optional<std::int64_t> Cekane;
    std::string Duvod;
  };
  for (const TPripad& p : {TPripad{"Zadny", {}, std::nullopt, "V databázi není LHC 163700."},
                           TPripad{"Jeden", {7}, 7, ""},
                           TPripad{"Dva", {9, 2}, std::nullopt, "V databázi je LHC 163700 s více LHC_KOD_ID (2, 9)."}}) {
    SCOPED_TRACE(p.Nazev);
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, (program / (std::string(p.Nazev) + ".sqlite")).string()});
    test::VytvorSchemaIDC(d);
    // Another unit under another code, with the identifier the case looks for.
    test::TJednotkaIDC jina;
    jina.Kod = 163701;
    jina.KodId = 3;
    jina.Oddeleni = {{1, 1, 1}};
    test::ZapisJednotkuIDC(d, jina);
    for (const long long id : p.Id) {
      test::TJednotkaIDC j;
      j.Kod = 163700;
      j.KodId = id;
      j.Oddeleni = {{1, 1, 2}};
      test::ZapisJednotkuIDC(d, j);
    }
    std::string duvod;
    EXPECT_EQ(JedinyKlicIDC(d, 163700, duvod), p.Cekane);
    EXPECT_EQ(duvod, p.Duvod);
  }
}

// A refused login: its reason by the database, shown as a warning and given as the command's failure.
TEST(PrevodyDatabazeKlic, ARefusedLoginIsToldByTheDatabaseItWasFor) {
  for (const auto& [druh, text] : {std::pair{TDatabazeLHC::IDC, "V datbázi LHC nebudou tabulky otevřeny."},
                                   std::pair{TDatabazeLHC::DUZ, "V datbázi ZUR nebudou tabulky otevřeny."}}) {
    SCOPED_TRACE(text);
    EXPECT_STREQ(TextOdmitnutehoPrihlaseni(druh), text);
    test::TScriptedUi skript;
    const TVysledekPrikazu v = PrihlaseniOdmitnuto(druh);
    EXPECT_FALSE(v.Uspech);
    EXPECT_EQ(v.Duvod, text);
    ASSERT_EQ(skript.Messages(), std::vector<std::string>{text});
    EXPECT_EQ(skript.MessageKinds().front(), ui::TMessageKind::Warning);
  }
}

// The dialect is the one of the database connected, as its driver tells it: an SQLite file, and an
// SQLite database reached through ODBC by a connection string and by a data source of the driver
// manager's settings whose name and connection text hold no word "sqlite" (README's NAME=ODBC:<source>),
// are SQLite, which keeps the DUZ tables without the schema ZUR.
TEST(PrevodyDatabazeKlic, TheDialectIsTheOneTheDriverOfTheConnectedDatabaseTells) {
  test::TTestFolder slozka;
  const fs::path soubor = slozka / "lesy.db";
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    test::VytvorSchemaDUZ(d);
  }
  test::TZdrojeOdbc zdroje(slozka.Path());
  zdroje.Pridej("LESY_ZUR", soubor);
  for (const db::TSqlAlias& alias : {db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, soubor.string()},
                                     db::TSqlAlias{db::TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + soubor.string()},
                                     db::TSqlAlias{db::TSqlAlias::TKind::Odbc, "LESY_ZUR"},
                                     db::TSqlAlias{db::TSqlAlias::TKind::Odbc, "DSN=LESY_ZUR"}}) {
    SCOPED_TRACE(alias.Target);
    const test::TLeakCheckPaused zdrojOdbc;
    db::TSqlDatabase d;
    d.Connect(alias, {}, {}, db::TSqlDatabase::TCreate::Never);
    EXPECT_TRUE(d.IsSqlite());
    EXPECT_EQ(stores::sql::DialektDatabaze(d), TDialektSQL::Sqlite);
  }
}

}  // namespace dozizi::app::prevodydatabaze_test
