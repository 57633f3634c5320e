// The values a planner gave come back as given from a VUZ 98 store: the columns of the program's own
// layout hold the kind of value that is written into them, a date of the plan is never cut into another
// date, and a free text with a character the table's code page lacks is written with the nearest one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/textychyb.h"
#include "framework/rovezmessage.h"
#include "framework/stringlistelement.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne.h"
#include "platform/db/databaseerror.h"
#include "platform/db/paradox.h"
#include "platform/sys/text.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/sloupce98.h"
#include "stores/vuz/zdroj97.h"
#include "stores/vuz/zdroj98.h"
#include "support/paradox_pxlib.h"
#include "support/scripted_ui.h"
#include "support/vuz97store.h"
#include "vuz97_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;
using db::TFieldType;

// --- the program's own layout against the kinds of value the row routines write

// What a row routine writes into a column: a text, a whole number, a number with decimals, a text of
// digits only (the routine writes only a whole number's digits), or a date.
enum class TDruhHodnoty { Text, Cele, Realne, Cislice, Datum };

struct TSloupecDruhu {
  const char* Tabulka;
  const char* Sloupec;
  TDruhHodnoty Druh;
};

void PrintTo(const TSloupecDruhu& s, std::ostream* os) { *os << s.Tabulka << "." << s.Sloupec; }

// The columns as the header, compartment, stand, storey, species, proposal and land rows write them.
const TSloupecDruhu kDruhy[] = {
    {"LHC.DB", "LHC_KOD", TDruhHodnoty::Cele},          {"LHC.DB", "LHC_NAZ", TDruhHodnoty::Text},
    {"LHC.DB", "LHP_OD", TDruhHodnoty::Text},           {"LHC.DB", "LHP_DO", TDruhHodnoty::Text},
    {"LHC.DB", "Puv_Dat", TDruhHodnoty::Text},          {"LHC.DB", "ETAT_TO", TDruhHodnoty::Cele},
    {"LHC.DB", "LHP_Z_OD", TDruhHodnoty::Text},         {"LHC.DB", "LHP_Z_VUZ", TDruhHodnoty::Text},
    {"LHC.DB", "TEZ_PROC", TDruhHodnoty::Cele},         {"LHC.DB", "LHP_LIC", TDruhHodnoty::Text},
    {"LHC.DB", "MVYCH_DO40", TDruhHodnoty::Realne},     {"LHC.DB", "KU_DATUM", TDruhHodnoty::Datum},
    {"LHC.DB", "LHO", TDruhHodnoty::Text},              {"ODDELENI.DB", "ODD", TDruhHodnoty::Cele},
    {"DILEC.DB", "DIL", TDruhHodnoty::Text},            {"POROST.DB", "MAJ_KOD", TDruhHodnoty::Text},
    {"POROST.DB", "MAJ_DRUH", TDruhHodnoty::Cele},      {"POROST.DB", "POR", TDruhHodnoty::Text},
    {"POROST.DB", "KATEGORIE", TDruhHodnoty::Cele},     {"POROST.DB", "PAS_OHR", TDruhHodnoty::Text},
    {"POROST.DB", "LES_OBL", TDruhHodnoty::Text},       {"POROST.DB", "KAT_SPEC", TDruhHodnoty::Cele},
    {"POROST.DB", "ZVL_STATUS", TDruhHodnoty::Text},    {"POROST.DB", "ORG_UROVEN1", TDruhHodnoty::Cele},
    {"POROST.DB", "SDR_POR", TDruhHodnoty::Text},       {"POROST.DB", "DRUH_POZ", TDruhHodnoty::Text},
    {"POROST.DB", "OLH", TDruhHodnoty::Cele},           {"PS.DB", "PSK", TDruhHodnoty::Text},
    {"PS.DB", "LES_URAD", TDruhHodnoty::Cele},          {"PS.DB", "KU_KOD", TDruhHodnoty::Cele},
    {"PS.DB", "HOSP_TVAR", TDruhHodnoty::Text},         {"PS.DB", "TER_TYP", TDruhHodnoty::Cislice},
    {"PS.DB", "PSK_P", TDruhHodnoty::Realne},           {"PS.DB", "PSK_P0", TDruhHodnoty::Realne},
    {"PS.DB", "KVAL_P", TDruhHodnoty::Cele},            {"PS.DB", "SKUPPARC", TDruhHodnoty::Text},
    {"PS.DB", "DAN", TDruhHodnoty::Text},               {"PS.DB", "TXTNEPIS", TDruhHodnoty::Text},
    {"PS.DB", "LT", TDruhHodnoty::Text},                {"PS.DB", "EVL_KOD", TDruhHodnoty::Text},
    {"PS.DB", "NPP_KOD", TDruhHodnoty::Text},           {"PS.DB", "PO_KOD", TDruhHodnoty::Cele},
    {"POR_POZN.DB", "POZNAMKA", TDruhHodnoty::Text},    {"PS_POZN.DB", "Poznamka", TDruhHodnoty::Text},
    {"ETAZ.DB", "ETAZ", TDruhHodnoty::Text},            {"ETAZ.DB", "HS", TDruhHodnoty::Cele},
    {"ETAZ.DB", "ETAZ_PP", TDruhHodnoty::Realne},       {"ETAZ.DB", "PODIL_ET", TDruhHodnoty::Cele},
    {"ETAZ.DB", "VEK", TDruhHodnoty::Cele},             {"ETAZ.DB", "ZAKM_ET", TDruhHodnoty::Cele},
    {"ETAZ.DB", "Rok_zjisteni_zasoby", TDruhHodnoty::Cele}, {"ETAZ.DB", "MZD", TDruhHodnoty::Text},
    {"ETAZ.DB", "HOSP_TV", TDruhHodnoty::Text},         {"ETAZ.DB", "EtVedle", TDruhHodnoty::Text},
    {"ETAZ.DB", "TO_ZPUSOB", TDruhHodnoty::Text},       {"ETAZ.DB", "TBH_P", TDruhHodnoty::Realne},
    {"DREVINA.DB", "DR_ZKR", TDruhHodnoty::Text},       {"DREVINA.DB", "ZAST", TDruhHodnoty::Cele},
    {"DREVINA.DB", "DR_ZAS_HA", TDruhHodnoty::Cele},    {"DREVINA.DB", "DR_ZAS_CELK", TDruhHodnoty::Cele},
    {"DREVINA.DB", "VYCETNI_ZAKLADNA", TDruhHodnoty::Realne}, {"DREVINA.DB", "GEN_KLAS", TDruhHodnoty::Text},
    {"DREVINA.DB", "IMISE", TDruhHodnoty::Text},        {"DREVINA.DB", "DR_KVAL", TDruhHodnoty::Text},
    {"DREVINA.DB", "Vi", TDruhHodnoty::Realne},         {"DREVINA.DB", "PLOCHA_DREVINY", TDruhHodnoty::Realne},
    {"DREVINA.DB", "ZPZADZAS", TDruhHodnoty::Text},     {"DREVINA.DB", "STAV_ZPRAC", TDruhHodnoty::Text},
    {"DREVINA.DB", "GEN_PUVOD_OBLAST", TDruhHodnoty::Text}, {"DREVINA.DB", "HMOT", TDruhHodnoty::Realne},
    {"NAVRH.DB", "N_Druh_vykonu", TDruhHodnoty::Cislice}, {"NAVRH.DB", "N_Zkratka_dreviny", TDruhHodnoty::Text},
    {"NAVRH.DB", "N_Nalehavost", TDruhHodnoty::Text},   {"NAVRH.DB", "N_Objem", TDruhHodnoty::Cele},
    {"NAVRH.DB", "N_Plocha", TDruhHodnoty::Realne},     {"NAVRH.DB", "N_Procento", TDruhHodnoty::Cele},
    {"NAVRH.DB", "N_ObjemHa", TDruhHodnoty::Cele},      {"NAVRH.DB", "Pocet_Zasahu", TDruhHodnoty::Cele},
    {"NAVRH.DB", "Duvod", TDruhHodnoty::Text},          {"NAVRH.DB", "ZpZadTV", TDruhHodnoty::Cislice},
    {"NAVRH.DB", "STAV_ZPRAC", TDruhHodnoty::Text},     {"POSKOZ.DB", "DRUH_POSKOZENI", TDruhHodnoty::Cele},
    {"BEZLESI.DB", "BZL", TDruhHodnoty::Cele},          {"BEZLESI.DB", "BZL_P", TDruhHodnoty::Realne},
    {"BEZLESI.DB", "BZL_VYUZ", TDruhHodnoty::Text},     {"BEZLESI.DB", "BZL_DRUH", TDruhHodnoty::Text},
    {"BEZLESI.DB", "INV_CIS", TDruhHodnoty::Text},      {"JINE_POZ.DB", "JP_PUPFL", TDruhHodnoty::Text},
    {"JINE_POZ.DB", "DRUH_POZ", TDruhHodnoty::Cislice}, {"JINE_POZ.DB", "JP_VYUZ", TDruhHodnoty::Text},
    {"JINE_POZ.DB", "JP_DRUH", TDruhHodnoty::Text},     {"OST_POZ.DB", "OST", TDruhHodnoty::Cele},
    {"OST_POZ.DB", "DRUH_POZ", TDruhHodnoty::Text},     {"OST_POZ.DB", "OST_VYUZ", TDruhHodnoty::Text},
    {"OST_POZ.DB", "Vyuziti", TDruhHodnoty::Text},      {"PREKRYV.DB", "KTG_STR", TDruhHodnoty::Text},
    {"ZvlSt.DB", "ZVL_STATUT", TDruhHodnoty::Text},     {"ZvlSt.DB", "IZVL_STAT", TDruhHodnoty::Cele},
};

class Rozlozeni98 : public ::testing::TestWithParam<TSloupecDruhu> {};

// A column holds every value of its kind as it is: a text only in a text column, a whole number in a
// whole-number column or one with decimals, a number with decimals only in the latter, digits in either
// a text or a whole-number column, a date in a date column.
TEST_P(Rozlozeni98, TheColumnHoldsTheKindOfValueItIsWritten) {
  const TSloupecDruhu& c = GetParam();
  const TTabulka98* t = NajdiTabulku98(c.Tabulka);
  ASSERT_NE(t, nullptr);
  const std::vector<db::TFieldDef> pole = PoleTabulky(*t, TRozlozeni::Vuz2011);
  const auto it = std::find_if(pole.begin(), pole.end(), [&](const db::TFieldDef& d) { return sys::SameTextAscii(d.Name, c.Sloupec); });
  ASSERT_NE(it, pole.end());
  const TFieldType typ = it->Type;
  const bool cele = typ == TFieldType::Long || typ == TFieldType::Short;
  switch (c.Druh) {
    case TDruhHodnoty::Text: EXPECT_EQ(typ, TFieldType::Alpha); break;
    case TDruhHodnoty::Cele: EXPECT_TRUE(cele || typ == TFieldType::Number); break;
    case TDruhHodnoty::Realne: EXPECT_EQ(typ, TFieldType::Number); break;
    case TDruhHodnoty::Cislice: EXPECT_TRUE(cele || typ == TFieldType::Alpha); break;
    case TDruhHodnoty::Datum: EXPECT_EQ(typ, TFieldType::Date); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Sloupce, Rozlozeni98, ::testing::ValuesIn(kDruhy), [](const auto& info) {
  std::string n = std::string(info.param.Tabulka) + "_" + info.param.Sloupec;
  std::replace(n.begin(), n.end(), '.', '_');
  return n;
});

// --- a compartment with proposals and texts

class Hodnoty98 : public TTridyModeluTest {};

template <class T>
T* PridejPrvek(model::TLesniMnozina* mn, const std::string& klic) {
  mn->SetNovyPrvek(klic);
  return static_cast<T*>(mn->GetAktualniPrvek());
}

// One stand with a group, a storey proposing cleaning, thinning and main felling, and a species row.
model::TOddeleni* OddeleniSNavrhy(model::TLHC& lhc, const std::string& nalehavost, const std::string& duvod,
                           const std::string& text) {
  model::TOddeleni* o = lhc.OddeleniVzdy();
  o->SetODD(7);
  auto* d = PridejPrvek<model::TDilec>(o->GetDilecMN(), "a");
  d->SetDIL("a");
  auto* p = PridejPrvek<model::TPorost>(d->GetPorostMN(), "1");
  p->SetPOR("1");
  PisText(*p, "MAJ_KOD", "12");
  p->GetPOR_TEXT()->Lines = {text};
  auto* b = PridejPrvek<model::TBezlesi>(p->GetBezlesiMN(), "3");
  b->SetBZL(3);
  PisReal(*b, "BZL_P", 0.5);
  PisText(*b, "BZL_VYUZ", text);
  auto* j = PridejPrvek<model::TJinyPozemek>(p->GetJinyPozemekMN(), "1");
  j->SetJP(1);
  PisReal(*j, "JP_P", 0.4);
  PisText(*j, "JP_VYUZ", text);
  auto* s = PridejPrvek<model::TPorostniSkupina>(p->GetPorostniSkupinaMN(), "1a");
  s->SetPSK("1a");
  PisReal(*s, "PSK_P", 3.5);
  PisText(*s, "PSK_TEXT", text);
  PisText(*s, "TxtNepis", text);
  auto* e = PridejPrvek<model::TEtaz>(s->GetEtazMN(), "1");
  e->SetETAZ("1");
  for (const auto& [n, v] : std::map<std::string, std::string>{
           {"HS", "45"}, {"ETAZ_PP", "2.5"}, {"ETAZ_PS", "2.1"}, {"VEK", "85"}, {"ZAKM", "9"}, {"PRO_P", "0.5"},
           {"PRO_NAL", nalehavost}, {"PRO_POC", "1"}, {"TV_P", "1.5"}, {"TV_NAL", nalehavost}, {"TV_POC", "1"},
           {"TO_P", "0.8"}, {"TO_NAL", nalehavost}, {"TO_DUVOD", duvod}})
    PisText(*e, n.c_str(), v);
  auto* sm = PridejPrvek<model::TDrevina>(e->GetDrevinaMN(), "SM");
  sm->SetDR_ZKR("SM");
  for (const auto& [n, v] : std::map<std::string, std::string>{
           {"ZAST", "100"}, {"DR_ZAS_HA", "380"}, {"DR_ZAS_CEL", "570"}, {"DR_TV", "50"}, {"DR_TO", "100"}})
    PisText(*sm, n.c_str(), v);
  return o;
}

void RadekHlavicky(TOvr98& m) {
  m.TB_LHC.Insert();
  m.TB_LHC.FieldByName("ID").SetAsInteger(1);
  m.TB_LHC.FieldByName("LHC_KOD").SetAsInteger(111);
  m.TB_LHC.Post();
}

// The texts of a column of a table, read by pxlib in the code page given.
std::vector<std::string> TextySloupce(const fs::path& tabulka, const char* sloupec, sys::TCodePage cp) {
  const auto t = dozizi::test::paradox::ReadWithPxlib(sys::FindNoCase(tabulka), cp, false);
  std::size_t i = 0;
  while (i < t.Fields.size() && !sys::SameTextAscii(t.Fields[i].Name, sloupec)) ++i;
  EXPECT_LT(i, t.Fields.size()) << sloupec;
  std::vector<std::string> out;
  if (i == t.Fields.size()) return out;
  for (const db::TRecord& r : t.Records)
    if (const auto* s = std::get_if<std::string>(&r[i])) out.push_back(*s);
  std::sort(out.begin(), out.end());
  return out;
}

// An urgency of "1,5" and a felling reason of "12a" are stored in the proposal rows as given and read
// back so; a store whose own layout keeps urgencies as whole numbers refuses the urgency, naming the
// value and the column, and writes nothing.
TEST_F(Hodnoty98, UrgencyAndReasonAreStoredAsGivenOrRefusedByAnOlderLayout) {
  {
    TProstredi p;
    p.Sada();
    model::TLHC lhc;
    model::TOddeleni* o = OddeleniSNavrhy(lhc, "1,5", "12a", "text");
    {
      TOvr98 m(p.Session, TRezimOtevreni::Zapis);
      RadekHlavicky(m);
      UlozOddeleni_DB98(*o, m, TVcetneBarev::BezBarvy1);
      m.Commit();
    }
    EXPECT_EQ(TextySloupce(p.Data / "NAVRH.DB", "N_Nalehavost", sys::TCodePage::Cp1250),
              (std::vector<std::string>{"1,5", "1,5", "1,5"}));
    const std::vector<std::string> duvody = TextySloupce(p.Data / "NAVRH.DB", "Duvod", sys::TCodePage::Cp1250);
    EXPECT_EQ(std::count(duvody.begin(), duvody.end(), "12a"), 1) << ::testing::PrintToString(duvody);
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Cteni);
    model::TLHC zpet;
    ASSERT_TRUE(z.NactiOddeleniDleCisla(zpet, "7"));
    model::TEtaz* e = zpet.GetOddeleni()->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0);
    ASSERT_NE(e, nullptr);
    for (const char* n : {"PRO_NAL", "TV_NAL", "TO_NAL"}) EXPECT_EQ(CtiText(*e, n), "1,5") << n;
    EXPECT_EQ(CtiText(*e, "TO_DUVOD"), "12a");
  }
  {
    TProstredi p;
    p.Sada();
    TTabulka98 navrh = *NajdiTabulku98("NAVRH.DB");
    for (TSloupec98& s : navrh.Sloupce)
      if (s.Nazev && sys::SameTextAscii(s.Nazev, "N_Nalehavost")) {
        s.Typ = TFieldType::Short;
        s.Sirka = 0;
      }
    fs::remove(p.Data / "NAVRH.DB");
    fs::remove(p.Data / "NAVRH.PX");
    VytvorTabulku98(p.Session, p.Data, navrh);
    const auto pred = Otisk(p.Data);
    model::TLHC lhc;
    model::TOddeleni* o = OddeleniSNavrhy(lhc, "1,5", "3", "text");
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    RadekHlavicky(m);
    try {
      UlozOddeleni_DB98(*o, m, TVcetneBarev::BezBarvy1);
      ADD_FAILURE() << "the urgency was written";
    } catch (const db::ETooLong& e) {
      const std::string text = common::TextChyby(e);
      EXPECT_NE(text.find("\"1,5\""), std::string::npos) << text;
      EXPECT_NE(text.find("\"N_Nalehavost\""), std::string::npos) << text;
      EXPECT_NE(text.find("celá čísla"), std::string::npos) << text;
    }
    m.Rollback();
    EXPECT_EQ(Otisk(p.Data), pred);
  }
}

// --- dates of the plan into the header's columns

struct TDatumDoSloupce {
  const char* Nazev;
  int Sirka;              // of LHP_OD, LHP_DO, LHP_Z_OD and LHP_Z_DO
  const char* Datum;
  const char* Ulozeno;    // nullptr: refused
};

void PrintTo(const TDatumDoSloupce& d, std::ostream* os) { *os << d.Nazev; }

const TDatumDoSloupce kDatumy[] = {
    {"DenMesicRokDoRoku", 4, "1.1.2000", "2000"},
    {"DlouhyDatumDoRoku", 4, "31.12.2009", "2009"},
    {"NulyDoRoku", 4, "01.01.2016", "2016"},
    {"IsoDoRoku", 4, "2016-01-01", "2016"},
    {"RokSeVejde", 4, "2021", "2021"},
    {"SedmZnakuDrziRoky", 7, "16.12.2026", "2026"},
    {"DatumSeVejde", 10, "31.12.2009", "31.12.2009"},
    {"DatumDoOsmiZnakuOdmitnut", 8, "31.12.2009", nullptr},
    {"NeniDatumOdmitnut", 4, "jaro 2000", nullptr},
    {"NaRokMaloMista", 3, "1.1.2000", nullptr},
};

// Writes the case's date into the header's columns through a store of `TZdroj` over `data` (`priprav`
// fills the header first) and checks the outcome: refused with the folder as it was, or the columns
// read by pxlib holding the date or its year, a year told in the log with the column, the date and
// the year.
template <class TZdroj>
void OverDatumyHlavicky(db::TSession& session, const fs::path& data, const TDatumDoSloupce& c,
                        const std::vector<const char*>& sloupce,
                        const std::function<void(TZdroj&, model::TLHC&)>& priprav) {
  const auto pred = Otisk(data);
  TScriptedUi ui;
  {
    TZdroj z(session, TRezimOtevreni::Zapis);
    model::TLHC lhc;
    priprav(z, lhc);
    for (const char* n : sloupce) PisText(lhc, n, c.Datum);
    if (!c.Ulozeno) {
      EXPECT_THROW(z.UlozHlavicku(lhc), db::ETooLong);
      z.Rollback();
    } else {
      z.UlozHlavicku(lhc);
      z.Commit();
    }
  }
  if (!c.Ulozeno) {
    EXPECT_EQ(Otisk(data), pred);
    return;
  }
  const auto hlavicka = dozizi::test::paradox::ReadWithPxlib(sys::FindNoCase(data / "LHC.DB"), sys::TCodePage::Cp1250, false);
  ASSERT_EQ(hlavicka.Records.size(), 1u);
  for (const char* n : sloupce) {
    std::size_t i = 0;
    while (i < hlavicka.Fields.size() && !sys::SameTextAscii(hlavicka.Fields[i].Name, n)) ++i;
    ASSERT_LT(i, hlavicka.Fields.size()) << n;
    EXPECT_EQ(std::get<std::string>(hlavicka.Records[0][i]), c.Ulozeno) << n;
    const bool rok = std::string(c.Ulozeno) != c.Datum;
    const bool ohlaseno = std::any_of(ui.Logs().begin(), ui.Logs().end(), [&](const std::string& l) {
      return l.find(std::string("Sloupec ") + n + " ") != std::string::npos &&
             l.find(std::string("\"") + c.Datum + "\"") != std::string::npos &&
             l.find(std::string("rok ") + c.Ulozeno) != std::string::npos;
    });
    EXPECT_EQ(ohlaseno, rok) << n << " " << ::testing::PrintToString(ui.Logs());
  }
}

class DatumDoHlavicky : public TTridyModeluTest, public ::testing::WithParamInterface<TDatumDoSloupce> {};

// A store whose header keeps the plan's dates in narrow columns (older stores keep years there): a
// date goes in as its year where the column holds years, whole where it fits, and is refused
// otherwise (nothing is written); a date is never cut into another.
TEST_P(DatumDoHlavicky, IsStoredAsItsYearWholeOrRefused) {
  const TDatumDoSloupce& c = GetParam();
  const std::vector<const char*> sloupce = {"LHP_OD", "LHP_DO", "LHP_Z_OD", "LHP_Z_DO"};
  TProstredi p;
  p.Sada();
  TTabulka98 t = *NajdiTabulku98("LHC.DB");
  for (TSloupec98& s : t.Sloupce)
    for (const char* n : sloupce)
      if (s.Nazev && sys::SameTextAscii(s.Nazev, n)) s.Sirka = c.Sirka;
  fs::remove(p.Data / "LHC.DB");
  VytvorTabulku98(p.Session, p.Data, t);
  OverDatumyHlavicky<TZdrojVUZ98>(p.Session, p.Data, c, sloupce,
                                  [](TZdrojVUZ98&, model::TLHC& lhc) { PisCele(lhc, "LHC_KOD", 4321); });
}

INSTANTIATE_TEST_SUITE_P(Pripady, DatumDoHlavicky, ::testing::ValuesIn(kDatumy),
                         [](const auto& info) { return std::string(info.param.Nazev); });

class DatumDoHlavicky97 : public TTridyModeluTest, public ::testing::WithParamInterface<TDatumDoSloupce> {};

// The same rule for the header of a VUZ 97 store of the generator whose LHP_OD and LHP_DO have that
// width.
TEST_P(DatumDoHlavicky97, IsStoredAsItsYearWholeOrRefused) {
  const TDatumDoSloupce& c = GetParam();
  TProstredi97 p;
  dozizi::test::WriteVuz97Store(p.Session, p.Data, p.Zud, {.Compartments = 1, .PlanDateWidth = c.Sirka});
  OverDatumyHlavicky<TZdrojVUZ97>(p.Session, p.Data, c, {"LHP_OD", "LHP_DO"},
                                  [](TZdrojVUZ97& z, model::TLHC& lhc) { z.NactiHlavicku(lhc); });
}

INSTANTIATE_TEST_SUITE_P(Pripady, DatumDoHlavicky97, ::testing::ValuesIn(kDatumy),
                         [](const auto& info) { return std::string(info.param.Nazev); });

// --- free texts into tables of code page 852

struct THlavickaSCiselniky {
  model::TLHC lhc;
  model::TCiselRovez* sady = new model::TCiselRovez();
  THlavickaSCiselniky() {
    sady->SetName("CiselRovez");
    lhc.AddElement(sady);
  }
};

// Typographic characters that code page 852 lacks (Windows-1250 has them): en dash, low and high
// double quotes, ellipsis; and a no-break space, which both have.
const std::string kText = "Ďáblova rokle – strmý svah, „suť“ …";
const std::string kText852 = "Ďáblova rokle - strmý svah, \"suť\" ...";

// Every free text a load writes (the unit's name and planners, owners' and cadastral names, stand and
// group texts, the group's text not printed, the uses of non-forest and other land) goes into a store
// of code page 852 with its typographic characters as a planner types them there, each character named
// once per column in the log window; a code with such a character is still refused.
TEST_F(Hodnoty98, FreeTextsGoIntoACodePage852StoreWithTheNearestCharacters) {
  TProstredi p;
  p.Sada();
  DoKodoveStranky852(p.Data);
  DoKodoveStranky852(p.Zud);
  TScriptedUi ui;
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    THlavickaSCiselniky h;
    PisCele(h.lhc, "LHC_KOD", 4321);
    PisText(h.lhc, "LHC_NAZ", kText);
    PisText(h.lhc, "LHP_VUZ", kText);
    auto* m = new model::Tmajetky();
    m->FMAJ_KOD = "12";
    m->FMAJ_DRUH = "1";
    m->FMAJ_NAZ = kText;
    h.sady->GetmajetkyMN()->AddElement(m);
    auto* k = new model::TKodPopis();
    k->FKod = "600001";
    k->FPopis = kText;
    h.sady->GetKatastryMN()->AddElement(k);
    z.UlozHlavicku(h.lhc);
    z.UlozCiselniky(h.lhc, {});
    model::TOddeleni* o = OddeleniSNavrhy(h.lhc, "1", "3", kText);
    z.PridejOddeleni(*o);
    z.Commit();
  }
  struct TSloupec {
    fs::path Tabulka;
    const char* Sloupec;
  };
  const TSloupec volne[] = {{p.Data / "LHC.DB", "LHC_NAZ"},       {p.Data / "LHC.DB", "LHP_VUZ"},
                            {p.Zud / "MAJETKY.DB", "MAJ_NAZ"},    {p.Zud / "KATASTRY.DB", "POPIS"},
                            {p.Data / "POR_POZN.DB", "POZNAMKA"}, {p.Data / "PS_POZN.DB", "Poznamka"},
                            {p.Data / "PS.DB", "TXTNEPIS"},       {p.Data / "BEZLESI.DB", "BZL_VYUZ"},
                            {p.Data / "JINE_POZ.DB", "JP_VYUZ"}};
  for (const TSloupec& s : volne) {
    SCOPED_TRACE(s.Tabulka.filename().string() + " " + s.Sloupec);
    EXPECT_EQ(TextySloupce(s.Tabulka, s.Sloupec, sys::TCodePage::Cp852), (std::vector<std::string>{kText852}));
    const std::string tabulka = sys::Upper(s.Tabulka.filename().string());
    for (const char* znak : {"–", "„", "“", "…"}) {
      const auto kolik = std::count_if(ui.Logs().begin(), ui.Logs().end(), [&](const std::string& l) {
        return l.find("tabulky " + tabulka + " ") != std::string::npos &&
               l.find(std::string("sloupci ") + s.Sloupec + " ") != std::string::npos &&
               l.find(std::string("znak \"") + znak + "\"") != std::string::npos;
      });
      EXPECT_EQ(kolik, 1) << znak << " " << ::testing::PrintToString(ui.Logs());
    }
  }

  // An owner's code is no free text: the same character there is refused and nothing is written. The
  // refusal is told in Czech as one of a text too long is: the value, the column, the table, the row
  // and the character the code page lacks.
  const auto pred = Otisk(p.Data);
  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
  model::TLHC lhc;
  model::TOddeleni* o = OddeleniSNavrhy(lhc, "1", "3", "text");
  o->SetODD(8);
  PisText(*o->GetIDilec(0)->GetIPorost(0), "MAJ_KOD", "1–2");
  try {
    z.PridejOddeleni(*o);
    z.Commit();
    ADD_FAILURE() << "the owner's code was written";
  } catch (const std::exception& e) {
    const std::string text = common::TextChyby(e);
    EXPECT_EQ(text.rfind("Hodnotu \"1–2\" nelze zapsat do sloupce \"MAJ_KOD\" tabulky \"POROST.DB\"", 0), 0u) << text;
    EXPECT_NE(text.find(", řádek oddělení 8, dílec a, porost 1:"), std::string::npos) << text;
    EXPECT_EQ(common::PodrobnostiChyby(e), "") << "the data layer's words add nothing";
    EXPECT_NE(text.find("kódová stránka tabulky nemá znak \"–\""), std::string::npos) << text;
    EXPECT_EQ(text.find("code page"), std::string::npos) << text;
  }
  z.Rollback();
  EXPECT_EQ(Otisk(p.Data), pred);
}

}  // namespace
}  // namespace dozizi::stores::vuz
