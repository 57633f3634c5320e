// Whole compartments of the VUZ 98 store: storeys, afdurureztion, species, damages and felling
// proposals, read, appended and written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/stringlistelement.h"
#include "forestunit/forestunitclasses.h"
#include "forestunit/lesnicelek.h"
#include "common/bark.h"
#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "platform/db/restructure.h"
#include "stores/store.h"
#include "stores/vuz/etaze98.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/sloupce98.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;
using model::TLHC;
using model::TLesniPrvek;
using B = TVcetneBarev;

class OddeleniDB98 : public TTridyModeluTest {};

// Two different colour codes, so that Porovnej notices a colour that comes back on the wrong
// property. kRucne is also the colour ZpusobZadaniTezbyABarvy expects the reader to derive from
// the ZpZadTV column.
const model::TColor kRucne = model::KodNaBarvu(5);
const model::TColor kZluta = model::KodNaBarvu(2);

// Adds a member under klic and hands back the one the set then holds as current, so nothing may
// move the set's current member between the two calls. The cast is unchecked: T has to be the
// member type of the set that is passed in.
template <class T>
T* Pridej(model::TLesniMnozina* mn, const std::string& klic) {
  mn->SetNovyPrvek(klic);
  return static_cast<T*>(mn->GetAktualniPrvek());
}

void Nastav(TLesniPrvek& e, std::initializer_list<std::pair<const char*, const char*>> hodnoty) {
  for (const auto& [n, v] : hodnoty) PisText(e, n, v);
}

// The code serves both as the key in the set and as DR_ZKR, because DrevinaKodu later finds the
// species by DR_ZKR. The remaining values go in as text through PisText, so a field left out of
// the list keeps its start value; BK, for example, gets no N_ObjemHaTV and is expected to read
// back as 0.
model::TDrevina* Drevina(model::TEtaz& et, const char* kod, std::initializer_list<std::pair<const char*, const char*>> h) {
  auto* d = Pridej<model::TDrevina>(et.GetDrevinaMN(), kod);
  d->SetDR_ZKR(kod);
  Nastav(*d, h);
  return d;
}

// A compartment with every level, every kind of land, proposals, afdurureztion, damages and texts.
model::TOddeleni* Vygeneruj(TLHC& lhc, bool barvy) {
  // The compartment hangs on lhc, and several tests reach it again through GetOddeleni, so the
  // caller keeps lhc alive for as long as it uses the returned pointer. The number 7 is the one
  // Precti asks for.
  model::TOddeleni* o = lhc.OddeleniVzdy();
  o->SetODD(7);
  // Both subcompartments get a stand "1", but only "a" is filled in further. The nearly empty "b"
  // covers a stand without groups, and DuplicitniRadky renames its row to "a" to obtain a repeated
  // subcompartment holding a repeated stand.
  for (const char* dil : {"a", "b"}) {
    auto* d = Pridej<model::TDilec>(o->GetDilecMN(), dil);
    d->SetDIL(dil);
    auto* p = Pridej<model::TPorost>(d->GetPorostMN(), "1");
    p->SetPOR("1");
    PisText(*p, "OLH_98", "3");
  }
  // From here on everything goes under the first stand of the first subcompartment. Etaz1 walks
  // the same path by index after a reading, so moving this content elsewhere breaks the single
  // cases as well as the generator.
  auto* d = static_cast<model::TDilec*>(o->GetDilecMN()->Get(0));
  auto* p = d->GetIPorost(0);
  Nastav(*p, {{"MAJ_KOD", "12"}, {"MAJ_DRUH", "2"}, {"PAS_OHR", "A"}, {"OLH_98", "3"}});
  p->GetPOR_TEXT()->Lines = {"Porost u potoka"};
  auto* k = Pridej<model::TKategorie1>(p->GetKategorie1Mn(), "32");
  PisText(*k, "KATEGORIE", "32");
  // The area follows from the number: 3 gives 0.75 and 5 gives 1.25, so two swapped rows would
  // show. The write-back test deletes the second of them by index, and DuplicitniRadky adds
  // further rows numbered 3.
  for (int bzl : {3, 5}) {
    auto* b = Pridej<model::TBezlesi>(p->GetBezlesiMN(), std::to_string(bzl));
    b->SetBZL(bzl);
    PisReal(*b, "BZL_P", 0.25 * bzl);
  }
  auto* j = Pridej<model::TJinyPozemek>(p->GetJinyPozemekMN(), "1");
  j->SetJP(1);
  PisReal(*j, "JP_P", 0.4);
  PisText(*j, "DRUH_POZ", "5");
  auto* os = Pridej<model::TOstatni>(p->GetOstatniMN(), "2");
  os->SetOST(2);
  PisReal(*os, "OST_P", 0.6);
  auto* s = Pridej<model::TPorostniSkupina>(p->GetPorostniSkupinaMN(), "1a");
  s->SetPSK("1a");
  Nastav(*s, {{"PSK_P", "3.5"}, {"PSK_TEXT", "Skupina s poznámkou"}});

  auto* e1 = Pridej<model::TEtaz>(s->GetEtazMN(), "1");
  e1->SetETAZ("1");
  // Several of these numbers are checked literally further down: PRO_P 0.5 is the cleaning
  // proposal that ProrezavkaSePorovnavaNaTriMista replaces, and TV_P 1.5 must stand in just one
  // thinning row. The year 2049 here and 1987 in the second storey fall into different centuries,
  // which the table has to keep apart with two digits.
  Nastav(*e1, {{"HS", "45"}, {"ETAZ_PP", "2.5"}, {"ETAZ_PS", "2.1"}, {"PODIL_ET", "80"}, {"OBMYTI", "110"},
               {"OBN_DOBA", "30"}, {"POC_OBNOVY", "2"}, {"VEK", "85"}, {"ZAKM", "9"}, {"M_Z_ZASOBY", "1"},
               {"KVAL_HS", "2"}, {"Rok_zjisteni_zasoby", "2049"}, {"HOSP_TV", "P"}, {"EtVedle", "N"},
               {"TO_ZPUSOB", "P"}, {"TBH_P", "0.4"}, {"ProcentoTBH", "12"}, {"PRO_P", "0.5"}, {"PRO_NAL", "1"},
               {"PRO_POC", "2"}, {"TV_P", "1.5"}, {"TV_NAL", "2"}, {"TV_POC", "1"}, {"TO_P", "0.8"},
               {"TO_NAL", "1"}, {"TO_DUVOD", "3"}});
  // DR_TV 50, N_ProcentoTV 10, N_ObjemHaTV 33 and DR_TO 100 differ from one another and from the
  // values of BK (20, 5, none, 40). A reader that takes a value from the wrong column or the wrong
  // species row is therefore caught by the tests that look at these numbers.
  auto* sm = Drevina(*e1, "SM", {{"ZAST", "60"}, {"TLOUSTKA", "30"}, {"VYSKA", "25"}, {"BON_A", "28"},
                                 {"DR_ZAS_HA", "380"}, {"DR_ZAS_CEL", "570"}, {"POCET_KMENU", "100"},
                                 {"VYCETNI_ZAKLADNA", "30.5"}, {"GEN_KLAS", "A"}, {"VYB_STR", "1"},
                                 {"DR_PUVOD", "P"}, {"IMISE", "1"}, {"DR_KVAL", "2"}, {"Vi", "1.25"},
                                 {"METODA_ZJISTENI_PRIRUSTU", "2"}, {"ZPZADZAS", "1"}, {"GEN_PUVOD", "3"},
                                 {"GEN_PUVOD_OBLAST", "16a"}, {"RS_KLON", "1"}, {"POC_JEHL", "3"},
                                 {"DR_TV", "50"}, {"N_ProcentoTV", "10"}, {"N_ObjemHaTV", "33"}, {"ZpZadTV", "1"},
                                 {"DR_TO", "100"}, {"ZpZadTO", "1"}});
  auto* bk = Drevina(*e1, "BK", {{"ZAST", "40"}, {"TLOUSTKA", "24"}, {"VYSKA", "22"}, {"DR_ZAS_HA", "210"},
                                 {"DR_ZAS_CEL", "315"}, {"IMISE", "2"}, {"DR_TV", "20"}, {"N_ProcentoTV", "5"}, {"DR_TO", "40"}});
  // The order matters to the write-back test, which edits the damage at index 0 (kind 3) and
  // deletes the one at index 1 (kind 7).
  for (auto [druh, stupen] : {std::pair{"3", "2"}, {"7", "1"}}) {
    auto* po = Pridej<model::TPoskozeni>(sm->GetPoskozeniMN(), druh);
    Nastav(*po, {{"POSKOZ_D", druh}, {"POSKOZ_R", stupen}});
  }
  auto* z = Pridej<model::TZalesneni>(e1->GetZalesneniMN(), "BK");
  z->SetZAL_DR("BK");
  Nastav(*z, {{"ZAL_DRUH", "3"}, {"ZAL_P", "0.3"}, {"ZAL_DR_P", "100"}, {"ZpZadZal", "1"}});

  // This storey has no thinning, felling or cleaning values. The tests that count thinning rows
  // rely on it: only SM and BK of storey 1 give rows of kind 11. A test that needs proposals in
  // storey 2 has to add them itself, as PoradiKoduDrevinyPocitaKazdaEtazZvlast does.
  auto* e2 = Pridej<model::TEtaz>(s->GetEtazMN(), "2");
  e2->SetETAZ("2");
  Nastav(*e2, {{"HS", "45"}, {"ETAZ_PP", "1"}, {"ETAZ_PS", "0.4"}, {"PODIL_ET", "20"}, {"VEK", "20"}, {"ZAKM", "7"},
               {"Rok_zjisteni_zasoby", "1987"}, {"EtVedle", "A"}});
  Drevina(*e2, "JD", {{"ZAST", "100"}, {"TLOUSTKA", "8"}, {"VYSKA", "6"}, {"DR_ZAS_HA", "20"}, {"DR_ZAS_CEL", "8"},
                      {"IMISE", "0"}});

  if (barvy) {
    // A unit working with colours gives every element its colour set.
    std::function<void(TLesniPrvek&)> sBarvami = [&](TLesniPrvek& e) {
      e.VlastnostiMNCreateKdyzNejsou();
      for (int i = 0; i < e.GetCount(); ++i)
        if (auto* mn = dynamic_cast<model::TLesniMnozina*>(e.Get(i)))
          for (int j = 0; j < mn->GetCount(); ++j)
            if (auto* x = dynamic_cast<TLesniPrvek*>(mn->Get(j))) sBarvami(*x);
    };
    // Runs once the tree is complete, because the recursion reaches only the elements that already
    // hang on their sets. An element added to the generator below this call would stay without a
    // colour set.
    sBarvami(*o);
    e1->SetBarva("VEK", kZluta);
    e1->SetBarva("ZAKM", kRucne);
    // TV_P_VUZ and TO_P_VUZ are colour names that Porovnej asks for explicitly, besides the
    // colours it looks up by the names of stored fields. A new colour name of this sort has to
    // join the list there, or a lost colour goes unnoticed.
    e1->SetBarva("TV_P_VUZ", kRucne);
    e1->SetBarva("TO_P_VUZ", kRucne);
    e1->SetBarva("PRO_P", kZluta);
    sm->SetBarva("ZAST", kRucne);
    sm->SetBarva("DR_TO", kRucne);
    sm->SetBarva("DR_TV", kZluta);
    bk->SetBarva("VYSKA", kZluta);
    z->SetBarva("ZAL_DR_P", kRucne);
  }
  return o;
}

// Stored values kept by no column of the store: the generator leaves them at their start values.
bool Vynechat(const std::string& pole, bool staraSada) {
  static const char* const nikdy[] = {"ETAZ_nactene", "PlochaZalesneniMenit",
                                      // the area rows take their stand's owner when read
                                      "MAJ_KODtransf", "MAJ_DRUHtransf"};
  for (const char* n : nikdy)
    if (pole == n) return true;
  // An older set keeps neither the storey's share nor the storey beside it.
  return staraSada && (pole == "PODIL_ET" || pole == "EtVedle");
}

// Every stored value and every colour of the two elements, then their sets' members in order.
void Porovnej(TLesniPrvek& a, TLesniPrvek& b, bool staraSada) {
  // The trace nests with the recursion, so a failure prints the path of element names from the
  // compartment down to the element at fault. An ASSERT in here ends only the current call: the
  // caller goes on with the next member, and the test itself continues as well.
  SCOPED_TRACE(a.GetName());
  ASSERT_EQ(a.GetClass().ClassName(), b.GetClass().ClassName());
  // Starts at the layout of the element's own class and climbs through Predek, so inherited fields
  // are compared too. Having checked that the class names agree, the loop can use the layout of a
  // for both elements.
  for (const model::TRozlozeni* r = &a.RozlozeniTridy(); r; r = r->Predek()) {
    for (std::size_t i = 0; i < r->Pole().size(); ++i) {
      const model::TPole& pole = r->Pole()[i];
      // A field may have more names; the first one is used for the exceptions in Vynechat, the
      // property lookup and the colour alike. An exception listed under another name of the field
      // would have no effect.
      const std::string jmeno = model::TRozlozeni::Jmena(pole)[0];
      if (Vynechat(jmeno, staraSada)) continue;
      SCOPED_TRACE(jmeno);
      // Index i counts within the layout r, while the Hod calls take a slot of the whole element,
      // so the index has to be translated by the same layout it came from.
      const int slot = r->Slot(static_cast<int>(i));
      // A published value is compared as its getter gives it (some are derived from what is stored).
      if (a.GetClass().FindProperty(jmeno)) {
        EXPECT_EQ(CtiText(a, jmeno.c_str()), CtiText(b, jmeno.c_str()));
      } else {
        // Fields without a published property are read straight from their slot with the accessor
        // that fits their kind. Only real numbers get a tolerance; whole numbers, flags and texts
        // must agree exactly.
        switch (pole.Druh) {
          case model::TDruhPole::Cele:
          case model::TDruhPole::Logicke: EXPECT_EQ(a.HodI(slot), b.HodI(slot)); break;
          case model::TDruhPole::Realne: EXPECT_NEAR(a.HodR(slot), b.HodR(slot), 1e-9); break;
          case model::TDruhPole::Text: EXPECT_EQ(a.HodS(slot), b.HodS(slot)); break;
        }
      }
      // Colours are compared in runs without colours as well, where neither side should have
      // gained one. A field skipped by Vynechat is skipped together with its colour.
      EXPECT_EQ(a.GetBarva(jmeno), b.GetBarva(jmeno));
    }
  }
  // The loop above asks only for colours named after stored fields; these names are asked for one
  // by one, on elements of whatever class, with the name printed on failure.
  for (const char* n : {"TV_P_VUZ", "TO_P_VUZ", "TBH_P_VUZ", "ZAL_P_st", "MZDs"}) EXPECT_EQ(a.GetBarva(n), b.GetBarva(n)) << n;
  // Empty sets are left out, so a set that one side created without filling it equals a set the
  // other side lacks. Sets whose name begins with "Smazany" are left out too: after a write-back
  // the edited model may still hold its deleted elements there, while a freshly read one has no
  // reason to.
  const auto mnoziny = [](TLesniPrvek& e) {
    std::vector<model::TLesniMnozina*> v;
    for (int i = 0; i < e.GetCount(); ++i)
      if (auto* mn = dynamic_cast<model::TLesniMnozina*>(e.Get(i));
          // The group's owner rows are made from its owner when it is read.
          mn && mn->GetCount() > 0 && mn->GetName() != "TVlastnostiMN" && mn->GetName() != "Nasobny_VlastnikMN" &&
          mn->GetName().rfind("Smazany", 0) != 0)
        v.push_back(mn);
    // Sorting by name makes the comparison independent of the order in which the sets were
    // created, which may differ between the generator and the reader.
    std::sort(v.begin(), v.end(), [](auto* x, auto* y) { return x->GetName() < y->GetName(); });
    return v;
  };
  const auto ma = mnoziny(a), mb = mnoziny(b);
  const auto jmena = [](const std::vector<model::TLesniMnozina*>& v) {
    std::string t;
    for (auto* mn : v) t += mn->GetName() + " ";
    return t;
  };
  // Comparing the joined names first gives a readable message with both lists, and it stops before
  // the loop below could index mb beyond its end when the two sides have a different number of
  // sets.
  ASSERT_EQ(jmena(ma), jmena(mb));
  for (std::size_t i = 0; i < ma.size(); ++i) {
    ASSERT_EQ(ma[i]->GetName(), mb[i]->GetName());
    // The counts must agree before the members are paired by index; otherwise cb[j] could run past
    // its end.
    ASSERT_EQ(ma[i]->GetCount(), mb[i]->GetCount()) << ma[i]->GetName();
    // Members by name (the store orders afdurureztion rows by their kind), equal names in set order.
    const auto clenove = [](model::TLesniMnozina* mn) {
      std::vector<TLesniPrvek*> v;
      for (int j = 0; j < mn->GetCount(); ++j) v.push_back(dynamic_cast<TLesniPrvek*>(mn->Get(j)));
      // The stable sort keeps members of the same name in set order, so repeated names are still
      // paired first with first and second with second.
      std::stable_sort(v.begin(), v.end(), [](auto* x, auto* y) { return x->GetName() < y->GetName(); });
      return v;
    };
    const auto ca = clenove(ma[i]), cb = clenove(mb[i]);
    for (std::size_t j = 0; j < ca.size(); ++j) {
      TLesniPrvek* x = ca[j];
      TLesniPrvek* y = cb[j];
      ASSERT_TRUE(x && y);
      EXPECT_EQ(x->GetName(), y->GetName());
      Porovnej(*x, *y, staraSada);
    }
  }
}

// The single header row. The tests that fill an empty store insert it before they call the writer
// for a compartment; stores that were already filled by ZapisVygenerovane have it and must not get
// it a second time.
void HlavickaRadek(TOvr98& m) {
  m.TB_LHC.Insert();
  m.TB_LHC.FieldByName("ID").SetAsInteger(1);
  m.TB_LHC.FieldByName("LHC_KOD").SetAsInteger(111);
  m.TB_LHC.Post();
}

// A store holding the generated compartment, written by the driver.
void ZapisVygenerovane(TProstredi& p, TLHC& lhc, B b) {
  // The model and the writer have to agree on colours: the generator sets colours exactly when the
  // store is written with them. Otherwise a round trip without colours would compare a coloured
  // original with an uncoloured copy.
  model::TOddeleni* o = Vygeneruj(lhc, b == B::VcetneBarvy1);
  TOvr98 m(p.Session, TRezimOtevreni::Zapis);
  HlavickaRadek(m);
  UlozOddeleni_DB98(*o, m, b);
  // A row ID of -1 marks a compartment that has no row yet, as BezRadkuSeZapiseCele asserts for a
  // fresh one. The writer must have replaced it, since a later write-back finds the row by this
  // ID.
  EXPECT_NE(o->GetRId(), -1);
  m.Commit();
}

// The generated compartment written without colours, then column `sloupec` taken out of `tabulka`.
void ZapisVygenerovaneBezSloupce(TProstredi& p, TLHC& lhc, const char* tabulka, const db::TFieldDef& sloupec) {
  ZapisVygenerovane(p, lhc, B::BezBarvy1);
  // By this point the store object inside ZapisVygenerovane has gone out of scope, so the table is
  // changed only after the writer has let go of it.
  db::RestructureTable(p.Session, sys::FindNoCase(p.Data / tabulka), {{db::TAlteration::TKind::Drop, sloupec}});
}

// Declared ahead because the round trip below uses it, while the definition stands with the
// helpers for the single cases.
model::TOddeleni* Precti(TOvr98& m, TLHC& lhc, B b);

struct TPripadKola {
  TRozlozeni Rozlozeni;
  B Barvy;
};
// GoogleTest accepts only letters, digits and underscores in such names and needs them to be
// unique, so the words are joined without spaces, as in "Vuz98BezBarev". A new layout or colour
// mode has to extend both choices.
std::string JmenoKola(const ::testing::TestParamInfo<TPripadKola>& i) {
  return std::string(i.param.Rozlozeni == TRozlozeni::Vuz2011 ? "Vuz2011" : "Vuz98") +
         (i.param.Barvy == B::VcetneBarvy1 ? "SBarvami" : "BezBarev");
}

// GoogleTest finds this overload by the argument's namespace and prints the case with it in
// failure messages; without it the parameter would appear as raw bytes.
void PrintTo(const TPripadKola& c, std::ostream* os) {
  *os << (c.Rozlozeni == TRozlozeni::Vuz2011 ? "VUZ 2011, " : "VUZ 98, ") << (c.Barvy == B::VcetneBarvy1 ? "s barvami" : "bez barev");
}

class KoloOddeleni : public OddeleniDB98, public ::testing::WithParamInterface<TPripadKola> {};

TEST_P(KoloOddeleni, ZapsaneAPrectenePodleCislaJeStejne) {
  const TPripadKola c = GetParam();
  TProstredi p;
  p.Sada(c.Rozlozeni);
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovane(p, puvodni, c.Barvy);
  {
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    TLHC lhc;
    model::TOddeleni* o = Precti(m, lhc, c.Barvy);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(lhc.GetOddeleniMN()->GetCount(), 1);
    // The flag must be raised by reading the older layout and must stay down for the newer one.
    // The next line passes the same condition on to Porovnej, which then leaves out the two storey
    // fields the older set has no column for.
    EXPECT_EQ(m.nutnoNacitatData2010aStarsi, c.Rozlozeni == TRozlozeni::Vuz98);
    Porovnej(*puvodni.GetOddeleni(), *o, c.Rozlozeni == TRozlozeni::Vuz98);
    auto* p1 = o->GetIDilec(0)->GetIPorost(0);
    EXPECT_EQ(p1->GetPOR_TEXT()->Lines, std::vector<std::string>{"Porost u potoka"});
  }
  EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  // Runs after the block above has released the reading store. Tables marked VZud are passed over,
  // here as well as in the snapshot taken by NenalezeneOddeleniNicNezapise.
  for (const TTabulka98& t : TabulkySady98())
    if (!t.VZud) SrovnejSPxlib(p.Session, p.Data / t.Soubor);
}

// Both layouts are crossed with both colour modes, four cases in all, because each of the two
// decides on its own which columns take part.
INSTANTIATE_TEST_SUITE_P(Sady, KoloOddeleni,
                         ::testing::Values(TPripadKola{TRozlozeni::Vuz2011, B::VcetneBarvy1},
                                           TPripadKola{TRozlozeni::Vuz2011, B::BezBarvy1},
                                           TPripadKola{TRozlozeni::Vuz98, B::VcetneBarvy1},
                                           TPripadKola{TRozlozeni::Vuz98, B::BezBarvy1}),
                         JmenoKola);

// --- helpers for the single cases

// Rows of a table file of the store, edited in place.
void Uprav(TProstredi& p, const char* soubor, const std::function<void(db::TTable&)>& f) {
  // Opens the table by itself, past the driver, so the tests can put in rows the writer would not
  // produce. The callback moves the cursor and must post its own changes; Sloupec uses the same
  // way in merely to read.
  db::TTable t(p.Session);
  t.SetDatabaseName(p.Data.string());
  t.SetTableName(soubor);
  t.Open();
  f(t);
  t.Close();
}

// Every row of the table that passes the test, as the values of one column.
std::vector<std::string> Sloupec(TProstredi& p, const char* soubor, const char* sloupec,
                                 const std::function<bool(db::TTable&)>& test = {}) {
  // Values come in the table's row order, which the tests compare literally, and as text, so a
  // zero area appears as "0" and an empty text column as "". With no test given, the empty
  // std::function lets all rows through.
  std::vector<std::string> v;
  Uprav(p, soubor, [&](db::TTable& t) {
    for (t.First(); !t.Eof(); t.Next())
      if (!test || test(t)) v.push_back(t.FieldByName(sloupec).AsString());
  });
  return v;
}

// The kinds the tests ask for are 11 for thinning, 10 for main felling and 12 for cleaning. Tests
// that rename a species in the proposals leave rows of kind 0 alone.
bool Druh(db::TTable& t, int druh) { return t.FieldByName("N_Druh_vykonu").AsInteger() == druh; }

// Reads compartment 7 of the store into the header, as the store does.
model::TOddeleni* Precti(TOvr98& m, TLHC& lhc, B b) {
  // The result is null when no compartment is found, and then nothing is added to the header.
  // Otherwise the compartment is attached to lhc, and the callers keep lhc alive while they use
  // the pointer.
  model::TOddeleni* o = NactiOddeleniDB98DleCisla("7", m, b);
  if (o) lhc.GetOddeleniMN()->AddElement(o);
  return o;
}

// Follows the first member at each level without checking for null, so it fits only a compartment
// that has a group with a storey in its first stand, such as the one from Vygeneruj and its copies
// read from the store.
model::TEtaz* Etaz1(model::TOddeleni& o) {
  return o.GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0);
}

// The code is trimmed because the model may hold it padded. The first match wins, so where a
// living row and a snag row share one code this cannot tell them apart; such tests look up the
// full key with prvekDleJmena instead.
model::TDrevina* DrevinaKodu(model::TEtaz& et, const std::string& kod) {
  for (int i = 0; i < et.GetDrevinaMN()->GetCount(); ++i)
    if (auto* d = static_cast<model::TDrevina*>(et.GetDrevinaMN()->Get(i)); common::Trimmed(d->GetDR_ZKR()) == kod)
      return d;
  return nullptr;
}

// --- write-back

TEST_F(OddeleniDB98, UpraveneNoveASmazaneSeZapisiZpet) {
  // Each mode gets its own environment and a newly generated store, so rows edited or deleted in
  // the first pass cannot reach the second.
  for (B b : {B::VcetneBarvy1, B::BezBarvy1}) {
    SCOPED_TRACE(b == B::VcetneBarvy1 ? "s barvami" : "bez barev");
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TLHC puvodni;
    ZapisVygenerovane(p, puvodni, b);
    TLHC lhc;
    {
      TOvr98 m(p.Session, TRezimOtevreni::Zapis);
      model::TOddeleni* o = Precti(m, lhc, b);
      ASSERT_NE(o, nullptr);
      model::TEtaz* e1 = Etaz1(*o);
      // Edited: the storey's age, a species share, a damage degree.
      PisCele(*e1, "VEK", 90);
      // The storey, the species and the damage are each marked for themselves. Whoever adds
      // another edited element to this test has to mark it too, as the write-back is told about
      // changes by this flag.
      e1->SetBylEditovan(true);
      model::TDrevina* sm = DrevinaKodu(*e1, "SM");
      ASSERT_NE(sm, nullptr);
      PisCele(*sm, "ZAST", 55);
      sm->SetBylEditovan(true);
      // Index 0 is the damage of kind 3, whose degree goes from 2 to 4. It has to survive the
      // deletion of kind 7 below, which is why the damage table is expected to end with the kinds
      // 3 and 5.
      auto* posk3 = static_cast<model::TPoskozeni*>(sm->GetPoskozeniMN()->Get(0));
      PisCele(*posk3, "POSKOZ_R", 4);
      posk3->SetBylEditovan(true);
      // Deleted: a species, a damage, a non-forest row.
      e1->PresunDoSmazDrevina(DrevinaKodu(*e1, "BK"));
      // Index 1 is the damage of kind 7; its neighbour of kind 3 was only edited, so the positions
      // have not shifted yet. The last deletion works the same way, with index 1 standing for the
      // non-forest row 5.
      sm->PresunDoSmazPoskozeni(static_cast<model::TPoskozeni*>(sm->GetPoskozeniMN()->Get(1)));
      model::TPorost* por = o->GetIDilec(0)->GetIPorost(0);
      por->PresunDoSmazBezlesi(por->GetIBezlesi(1));
      // Added: a species with a damage in storey 2, a storey with a species, an afdurureztion row.
      model::TPorostniSkupina* s = por->GetIPorostniSkupina(0);
      model::TEtaz* e2 = s->GetIEtaz(1);
      auto* db = Drevina(*e2, "DB", {{"ZAST", "10"}, {"DR_ZAS_CEL", "12"}});
      // A new species of a storey that has thinning rows gets one thinning row.
      auto* jd = Drevina(*e1, "JD", {{"ZAST", "5"}, {"DR_TV", "7"}, {"IMISE", "0"}});
      Nastav(*Pridej<model::TPoskozeni>(db->GetPoskozeniMN(), "5"), {{"POSKOZ_D", "5"}, {"POSKOZ_R", "1"}});
      auto* e3 = Pridej<model::TEtaz>(s->GetEtazMN(), "3");
      e3->SetETAZ("3");
      Nastav(*e3, {{"VEK", "5"}, {"PODIL_ET", "5"}, {"ZAKM", "10"}, {"EtVedle", "N"}, {"Rok_zjisteni_zasoby", "2010"}});
      Drevina(*e3, "LP", {{"ZAST", "100"}, {"IMISE", "0"}});
      auto* z = Pridej<model::TZalesneni>(e1->GetZalesneniMN(), "SM");
      z->SetZAL_DR("SM");
      Nastav(*z, {{"ZAL_DRUH", "1"}, {"ZAL_P", "0.2"}, {"ZAL_DR_P", "40"}});
      // Elements added by hand have no colour set, whereas the generator gives one to its own
      // elements when colours are in use. They get theirs before the writer meets them in the
      // coloured pass.
      if (b == B::VcetneBarvy1)
        for (TLesniPrvek* e : std::initializer_list<TLesniPrvek*>{db, jd, e3, e3->GetIDrevina(0), z}) e->VlastnostiMNCreateKdyzNejsou();

      // Deletion goes first and takes the elements moved aside above; the second call then writes
      // the edited and the new ones. Both results are asserted, since a false from either would
      // make the comparison below meaningless.
      ASSERT_TRUE(m.SmazPresunDoSmazOddeleni(*o));
      ASSERT_TRUE(UlozZnovuOddeleni_DB98(*o, m, b));
      m.Commit();
    }
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    TLHC zpet;
    model::TOddeleni* o = Precti(m, zpet, b);
    ASSERT_NE(o, nullptr);
    // The edited model itself is the expected value, which is why lhc is declared outside the
    // block and outlives the store it was read from. The comparison passes over the sets of
    // deleted elements.
    Porovnej(*lhc.GetOddeleni(), *o, false);
    EXPECT_EQ(CtiCele(*Etaz1(*o), "VEK"), 90);
    EXPECT_EQ(Etaz1(*o)->GetDrevinaMN()->GetCount(), 2);
    // BK has lost its thinning row along with the species, SM keeps its own, and the new JD
    // follows with one row of its own. DB and LP stand in storeys without thinning and give none.
    EXPECT_EQ(Sloupec(p, "NAVRH.DB", "N_Zkratka_dreviny", [](db::TTable& t) { return Druh(t, 11); }),
              (std::vector<std::string>{"SM", "JD"}));
    EXPECT_EQ(Sloupec(p, "POSKOZ.DB", "Druh_poskozeni"), (std::vector<std::string>{"3", "5"}));
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
    for (const char* t : {"ETAZ.DB", "DREVINA.DB", "NAVRH.DB", "POSKOZ.DB", "BEZLESI.DB"})
      SrovnejSPxlib(p.Session, p.Data / t);
  }
}

TEST_F(OddeleniDB98, BezRadkuSeZapiseCele) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  model::TOddeleni* o = Vygeneruj(puvodni, false);
  // Checks the starting condition of the test: with no row ID the write-back has nothing to look
  // up, and it must write the whole compartment as a first save does, returning true.
  ASSERT_EQ(o->GetRId(), -1);
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    HlavickaRadek(m);
    EXPECT_TRUE(UlozZnovuOddeleni_DB98(*o, m, B::BezBarvy1));
    m.Commit();
  }
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  model::TOddeleni* c = Precti(m, lhc, B::BezBarvy1);
  ASSERT_NE(c, nullptr);
  Porovnej(*o, *c, false);
  // A compartment of no forest unit sends no status texts.
  EXPECT_TRUE(ui.Statuses().empty());
}

TEST_F(OddeleniDB98, NenalezeneOddeleniNicNezapise) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovane(p, puvodni, B::BezBarvy1);
  // Takes all rows of the tables that exist and are not marked VZud. File names are looked up
  // without regard to case, so the snapshot also works where the file system distinguishes it.
  const auto obsah = [&] {
    std::vector<std::vector<std::vector<std::string>>> v;
    for (const TTabulka98& t : TabulkySady98())
      if (!t.VZud && fs::exists(sys::FindNoCase(p.Data / t.Soubor))) v.push_back(Radky(p.Session, sys::FindNoCase(p.Data / t.Soubor)));
    return v;
  };
  const auto pred = obsah();
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    TLHC lhc;
    model::TOddeleni* o = Precti(m, lhc, B::BezBarvy1);
    ASSERT_NE(o, nullptr);
    PisCele(*Etaz1(*o), "VEK", 33);
    Etaz1(*o)->SetBylEditovan(true);
    // Shifts the ID to one that no compartment row has, the store holding just one compartment.
    // The edit above makes sure there would be something to write if the writer carried on despite
    // the failed lookup.
    o->SetRId(o->GetRId() + 100);
    ui.ExpectMessage("Nepodařilo se mi nastavit oddělení 7");
    EXPECT_FALSE(UlozZnovuOddeleni_DB98(*o, m, B::BezBarvy1));
    m.Commit();
  }
  // The commit above went through, so equality here means that nothing was written at all, not
  // that changes were rolled back.
  EXPECT_EQ(obsah(), pred);
}

// --- compartments

TEST_F(OddeleniDB98, PoslednimCtenimJeOddeleniZaKoncem) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    HlavickaRadek(m);
    for (int cislo : {7, 8}) {
      TLHC lhc;
      model::TOddeleni* o = Vygeneruj(lhc, false);
      o->SetODD(cislo);
      UlozOddeleni_DB98(*o, m, B::BezBarvy1);
    }
    m.Commit();
  }
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  // NactiOddeleni_DB98 reads the compartment at the cursor and itself moves TB_ODD on to the next
  // one, so the loop needs no Next. With an extra Next compartment 8 would be skipped; if the
  // reader did not move, the loop would never end.
  m.TB_ODD.First();
  std::vector<int> cisla;
  while (!m.TB_ODD.Eof()) {
    model::TOddeleni* o = NactiOddeleni_DB98(m, B::BezBarvy1);
    ASSERT_NE(o, nullptr);
    lhc.GetOddeleniMN()->AddElement(o);
    EXPECT_EQ(lhc.GetOddeleniMN()->GetCount(), 1);   // the header holds one compartment at a time
    cisla.push_back(o->GetODD());
  }
  EXPECT_EQ(cisla, (std::vector<int>{7, 8}));
  EXPECT_TRUE(m.TB_ODD.Eof());
  EXPECT_EQ(NactiOddeleni_DB98(m, B::BezBarvy1), nullptr);
}

TEST_F(OddeleniDB98, CisloKtereNeniCislemNedaOddeleni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovane(p, puvodni, B::BezBarvy1);
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  // The first three are not numbers and produce one message each. "99" is a proper number without
  // a row, so it gives null silently, and three messages are expected from four attempts.
  for (const char* cislo : {"7a", "", "x", "99"}) {
    SCOPED_TRACE(cislo);
    model::TOddeleni* o = nullptr;
    EXPECT_NO_THROW(o = NactiOddeleniDB98DleCisla(cislo, m, B::BezBarvy1));
    EXPECT_EQ(o, nullptr);
  }
  EXPECT_EQ(ui.Messages().size(), 3u);   // the three texts that are not numbers
}

TEST_F(OddeleniDB98, DuplicitniRadky) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovane(p, puvodni, B::BezBarvy1);
  std::int64_t dilA = 0, drSM = 0;
  // Remembers the ID of row "a" and then renames row "b". The loop stops right after the change
  // and so relies on "a" standing before "b"; otherwise dilA would remain 0 and the stand added
  // below would hang on nothing.
  Uprav(p, "DILEC.DB", [&](db::TTable& t) {
    for (t.First(); !t.Eof(); t.Next()) {
      if (t.FieldByName("DIL").AsString() == "a") dilA = t.FieldByName("ID").AsInteger();
      if (t.FieldByName("DIL").AsString() == "b") {
        t.Edit();
        t.FieldByName("DIL").SetAsString("a");
        t.Post();
        break;
      }
    }
  });
  // A second stand "1" under subcompartment "a". The ID 9999 lies far from those the writer gave
  // out in this small store, and the test recognises the message by it.
  Uprav(p, "POROST.DB", [&](db::TTable& t) {
    t.Insert();
    t.FieldByName("VAZBA").SetAsInteger(dilA);
    t.FieldByName("POR").SetAsString("1");
    t.FieldByName("ID").SetAsInteger(9999);
    t.Post();
  });
  Uprav(p, "DREVINA.DB", [&](db::TTable& t) {
    for (t.First(); !t.Eof(); t.Next())
      if (t.FieldByName("DR_ZKR").AsString() == "SM") drSM = t.FieldByName("ID").AsInteger();
  });
  // Two more non-forest rows numbered 3 under the stand that has one: keyed "3", "3a", "3b".
  Uprav(p, "BEZLESI.DB", [&](db::TTable& t) {
    t.First();
    const std::int64_t vazba = t.FieldByName("VAZBA").AsInteger();
    for (std::int64_t id : {9001, 9002}) {
      t.Insert();
      t.FieldByName("VAZBA").SetAsInteger(vazba);
      t.FieldByName("BZL").SetAsInteger(3);
      t.FieldByName("ID").SetAsInteger(id);
      t.Post();
    }
  });
  // A damage row with kind 0 and degree 0 under SM. The reader is expected to pass over it, so SM
  // still has two damages at the end, not three.
  Uprav(p, "POSKOZ.DB", [&](db::TTable& t) {
    t.Insert();
    t.FieldByName("VAZBA").SetAsInteger(drSM);
    t.FieldByName("Druh_poskozeni").SetAsInteger(0);
    t.FieldByName("Stupen_poskozeni").SetAsInteger(0);
    t.Post();
  });
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  model::TOddeleni* o = Precti(m, lhc, B::BezBarvy1);
  ASSERT_NE(o, nullptr);
  // The second subcompartment row "a" is the first one: its stand "1" is read under it, a repeated
  // stand as the one of ID 9999 is.
  ASSERT_EQ(o->GetDilecMN()->GetCount(), 1);
  EXPECT_EQ(o->GetIDilec(0)->GetDIL(), "a");
  EXPECT_EQ(o->GetIDilec(0)->GetPorostMN()->GetCount(), 1);
  // The order follows the reading: first the stand 9999 under the original row "a", then the
  // repeated subcompartment row, and last the stand "1" that came with that second row and now
  // repeats the one already read.
  ASSERT_EQ(ui.Messages().size(), 3u);
  EXPECT_NE(ui.Messages()[0].find(" vyskytuje se duplicitní označení porostu.vazba="), std::string::npos)
      << ui.Messages()[0];
  EXPECT_NE(ui.Messages()[0].find("id=9999"), std::string::npos);
  EXPECT_NE(ui.Messages()[1].find("Tabulka DILEC.DB, sloupec DIL, oddělení 7: klíč \"a\" opakuje klíč řádku před ním; "
                                  "řádek se načte do dílce \"a\"."),
            std::string::npos)
      << ui.Messages()[1];
  EXPECT_NE(ui.Messages()[2].find(" vyskytuje se duplicitní označení porostu.vazba="), std::string::npos)
      << ui.Messages()[2];
  EXPECT_EQ(DrevinaKodu(*Etaz1(*o), "SM")->GetPoskozeniMN()->GetCount(), 2);
  model::TBezlesiMN* bzl = o->GetIDilec(0)->GetIPorost(0)->GetBezlesiMN();
  for (const char* klic : {"3", "3a", "3b", "5"}) EXPECT_NE(bzl->prvekDleJmena(klic), nullptr) << klic;
}

// The reader's messages about repeated marks name the compartment, subcompartment and stand,
// not the class of a compartment not yet named: a repeated stand group and a repeated storey.
TEST_F(OddeleniDB98, HlaseniOOpakovanychZnackachJmenujiPorost) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovane(p, puvodni, B::BezBarvy1);
  std::int64_t porost = 0, skupina = 0;
  Uprav(p, "PS.DB", [&](db::TTable& t) {
    // Only the first stand has a group, so the first row of the table is the group that is wanted.
    // It supplies the stand's ID for the repeated group and its own ID for the repeated storey in
    // the next table.
    t.First();
    porost = t.FieldByName("VAZBA").AsInteger();
    skupina = t.FieldByName("ID").AsInteger();
    t.Insert();
    t.FieldByName("VAZBA").SetAsInteger(porost);
    t.FieldByName("PSK").SetAsString("1a");
    t.FieldByName("ID").SetAsInteger(9101);
    t.Post();
  });
  Uprav(p, "ETAZ.DB", [&](db::TTable& t) {
    t.Insert();
    t.FieldByName("VAZBA").SetAsInteger(skupina);
    t.FieldByName("ETAZ").SetAsString("1");
    t.FieldByName("ID").SetAsInteger(9102);
    t.Post();
  });
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  ASSERT_NE(Precti(m, lhc, B::BezBarvy1), nullptr);
  // Both are the group " 1a" and the storey " 1" written otherwise.
  ASSERT_EQ(ui.Messages().size(), 2u);
  for (const std::string& zprava : ui.Messages()) {
    EXPECT_NE(zprava.find("oddělení 7, dílec a, porost 1"), std::string::npos) << zprava;
    EXPECT_NE(zprava.find("řádku před ním zapsaný jinak"), std::string::npos) << zprava;
  }
}

// --- storeys

TEST_F(OddeleniDB98, SadaBezPodilEt) {
  // The same older set is read with and without leave to read such data. With leave the
  // compartment is read and the missing fields keep their start values; without it the command is
  // broken off with a message.
  for (bool mozno : {true, false}) {
    SCOPED_TRACE(mozno);
    TProstredi p;
    p.Sada(TRozlozeni::Vuz98);
    TScriptedUi ui;
    TLHC puvodni;
    ZapisVygenerovane(p, puvodni, B::BezBarvy1);
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    ASSERT_EQ(m.TB_ETAZ.FindField("PODIL_ET"), nullptr);
    // Set after opening and before reading, because the refusal comes from the reading call: the
    // store itself opens in both cases.
    m.MoznoNacitatData2010aStarsi = mozno;
    TLHC lhc;
    if (!mozno) {
      ui.ExpectMessage("Data nejsou kompatibilní s vuz2011. Je třeba provést konverzi.");
      EXPECT_THROW(NactiOddeleniDB98DleCisla("7", m, B::BezBarvy1), EPrikazPrerusen);
      EXPECT_FALSE(m.nutnoNacitatData2010aStarsi);
      continue;
    }
    model::TOddeleni* o = Precti(m, lhc, B::BezBarvy1);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(m.nutnoNacitatData2010aStarsi);
    model::TEtaz* e1 = Etaz1(*o);
    EXPECT_EQ(CtiCele(*e1, "ZAKM"), 9);
    // A newly made storey supplies the start values, so the test does not repeat them as
    // constants. The slots are read directly, which shows what was stored and not what a getter
    // might derive from it.
    const model::TEtaz nova;
    EXPECT_EQ(e1->HodI(model::TEtaz::Rozlozeni().SlotPodleJmena("PODIL_ET")),
              nova.HodI(model::TEtaz::Rozlozeni().SlotPodleJmena("PODIL_ET")));
    EXPECT_EQ(e1->HodS(model::TEtaz::Rozlozeni().SlotPodleJmena("EtVedle")),
              nova.HodS(model::TEtaz::Rozlozeni().SlotPodleJmena("EtVedle")));
  }
}

TEST_F(OddeleniDB98, PlochaProbirkyZPrvnihoNenulovehoRadku) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovane(p, puvodni, B::BezBarvy1);
  // The storey's thinning area stands in exactly one species row.
  EXPECT_EQ(Sloupec(p, "NAVRH.DB", "N_Plocha", [](db::TTable& t) { return Druh(t, 11); }),
            (std::vector<std::string>{"1.5", "0"}));
  // One area for each of the two thinning rows, whose number the check above has confirmed; the
  // index i in the loop below relies on it. The non-zero area moves from the row of SM to the row
  // of BK.
  const double plochy[] = {0, 0.7};
  Uprav(p, "NAVRH.DB", [&](db::TTable& t) {
    int i = 0;
    for (t.First(); !t.Eof(); t.Next()) {
      if (!Druh(t, 11)) continue;
      t.Edit();
      t.FieldByName("N_Plocha").SetAsFloat(plochy[i++]);
      t.Post();
    }
  });
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  model::TOddeleni* o = Precti(m, lhc, B::BezBarvy1);
  ASSERT_NE(o, nullptr);
  // The reader skips the zero in the row of SM and takes 0.7 from the row of BK. JedinaProTV_P
  // then marks BK as the species whose row carries the storey's area.
  EXPECT_DOUBLE_EQ(CtiReal(*Etaz1(*o), "TV_P"), 0.7);
  EXPECT_EQ(CtiCele(*DrevinaKodu(*Etaz1(*o), "BK"), "JedinaProTV_P"), 1);
  EXPECT_EQ(CtiCele(*DrevinaKodu(*Etaz1(*o), "SM"), "JedinaProTV_P"), 0);
}

// A species' thinning and main-felling values come from the proposal table's columns as each opening
// lays them out: the compartment read again after the volume and percentage columns were moved last
// (dropped and added anew, their values put back) gives every species the values of the first reading.
TEST_F(OddeleniDB98, NavrhyPoPresunutiSloupcuSeCtouStejne) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovane(p, puvodni, B::BezBarvy1);
  // Seven values for each of two species make the fourteen checked below: SM takes the positions 0
  // to 6 and BK 7 to 13. Adding or reordering a name shifts the indices used in the checks.
  const char* vlastnosti[] = {"Id_TV", "DR_TV", "N_ProcentoTV", "N_ObjemHaTV", "Id_TO", "DR_TO", "JedinaProTV_P"};
  const auto precti = [&] {
    std::vector<std::int64_t> v;
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    TLHC lhc;
    model::TOddeleni* o = Precti(m, lhc, B::BezBarvy1);
    EXPECT_NE(o, nullptr);
    // An ASSERT cannot be used in a lambda that returns a value, so the null case is reported by
    // the EXPECT above and left by hand. The size check after the first reading then stops the
    // test.
    if (o == nullptr) return v;
    for (const char* kod : {"SM", "BK"})
      for (const char* n : vlastnosti) v.push_back(CtiCele(*DrevinaKodu(*Etaz1(*o), kod), n));
    return v;
  };
  const std::vector<std::int64_t> prvni = precti();
  ASSERT_EQ(prvni.size(), 14u);
  // Positions 1 to 3 are DR_TV, N_ProcentoTV and N_ObjemHaTV of SM, and position 5 is its DR_TO;
  // for BK the same stand seven places further. The two row IDs are only compared between the
  // readings, as their values depend on the writer.
  EXPECT_EQ(std::vector<std::int64_t>(prvni.begin() + 1, prvni.begin() + 4), (std::vector<std::int64_t>{50, 10, 33}));
  EXPECT_EQ(prvni[5], 100);
  EXPECT_EQ(std::vector<std::int64_t>(prvni.begin() + 8, prvni.begin() + 11), (std::vector<std::int64_t>{20, 5, 0}));
  EXPECT_EQ(prvni[12], 40);

  // Held as raw values and not as numbers, so whatever a column held, a blank included, can be put
  // back unchanged. The row ID is the key, since the rows are visited again only after the table
  // has been rebuilt.
  std::map<std::int64_t, std::pair<db::TValue, db::TValue>> hodnoty;   // by row ID: N_Objem, N_Procento
  Uprav(p, "NAVRH.DB", [&](db::TTable& t) {
    for (t.First(); !t.Eof(); t.Next())
      hodnoty[t.FieldByName("ID").AsInteger()] = {t.FieldByName("N_Objem").Value(), t.FieldByName("N_Procento").Value()};
  });
  using K = db::TAlteration::TKind;
  // Dropping a column loses its values, and added columns go to the end. N_Procento is added first
  // and N_Objem last, so both have changed their place and their order; the check in the next step
  // confirms it for N_Objem.
  db::RestructureTable(p.Session, sys::FindNoCase(p.Data / "NAVRH.DB"),
                       {{K::Drop, {"N_Objem", db::TFieldType::Number, 0, 0}},
                        {K::Drop, {"N_Procento", db::TFieldType::Long, 0, 0}},
                        {K::Add, {"N_Procento", db::TFieldType::Long, 0, 0}},
                        {K::Add, {"N_Objem", db::TFieldType::Number, 0, 0}}});
  Uprav(p, "NAVRH.DB", [&](db::TTable& t) {
    ASSERT_EQ(t.FieldByName("N_Objem").Index(), t.FieldCount() - 1);
    for (t.First(); !t.Eof(); t.Next()) {
      const auto& [objem, procento] = hodnoty.at(t.FieldByName("ID").AsInteger());
      t.Edit();
      t.FieldByName("N_Objem").SetValue(objem);
      t.FieldByName("N_Procento").SetValue(procento);
      t.Post();
    }
  });
  EXPECT_EQ(precti(), prvni);
}

TEST_F(OddeleniDB98, ProrezavkaSePorovnavaNaTriMista) {
  // At three decimals 0.0004 becomes 0.000 and counts as no cleaning, while 0.0006 becomes 0.001
  // and counts as one. The rounding serves only the decision: the row that is written keeps
  // 0.0006.
  struct {
    double PRO_P;
    bool zapsana;
  } pripady[] = {{0.0004, false}, {0.0006, true}};
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.PRO_P);
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TLHC puvodni;
    ZapisVygenerovane(p, puvodni, B::BezBarvy1);   // with a cleaning proposal of 0.5
    {
      TOvr98 m(p.Session, TRezimOtevreni::Zapis);
      TLHC lhc;
      model::TOddeleni* o = Precti(m, lhc, B::BezBarvy1);
      model::TEtaz* e1 = Etaz1(*o);
      PisReal(*e1, "PRO_P", c.PRO_P);
      // Urgency and count are cleared so that the area alone decides whether a row is wanted. In
      // the first case the row that already holds 0.5 has to disappear, in the second it is to
      // carry the new area.
      PisText(*e1, "PRO_NAL", "");
      PisCele(*e1, "PRO_POC", 0);
      e1->SetBylEditovan(true);
      ASSERT_TRUE(UlozZnovuOddeleni_DB98(*o, m, B::BezBarvy1));
      m.Commit();
    }
    const auto radky = Sloupec(p, "NAVRH.DB", "N_Plocha", [](db::TTable& t) { return Druh(t, 12); });
    EXPECT_EQ(radky, c.zapsana ? std::vector<std::string>{"0.0006"} : std::vector<std::string>{});
  }
}

TEST_F(OddeleniDB98, RokZjisteniZasoby) {
  // The table keeps the last two digits of the year. Reading adds 2000 up to 49 and 1900 from 50
  // on, so 49 becomes 2049 and 50 becomes 1950. A model value of 5 is stored as 5 and comes back
  // as 2005, so a year outside 1950 to 2049 does not return as it was.
  struct {
    int model, tabulka, zpet;
  } pripady[] = {{2049, 49, 2049}, {1950, 50, 1950}, {2000, 0, 2000}, {1999, 99, 1999}, {5, 5, 2005}};
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.model);
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TLHC puvodni;
    model::TOddeleni* o = Vygeneruj(puvodni, false);
    PisCele(*Etaz1(*o), "Rok_zjisteni_zasoby", c.model);
    {
      TOvr98 m(p.Session, TRezimOtevreni::Zapis);
      HlavickaRadek(m);
      UlozOddeleni_DB98(*o, m, B::BezBarvy1);
      m.Commit();
    }
    // The first row is the edited storey 1; storey 2 has its own year behind it.
    EXPECT_EQ(Sloupec(p, "ETAZ.DB", "Rok_zjisteni_zasoby")[0], std::to_string(c.tabulka));
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    TLHC lhc;
    EXPECT_EQ(CtiCele(*Etaz1(*Precti(m, lhc, B::BezBarvy1)), "Rok_zjisteni_zasoby"), c.zpet);
  }
}

// --- species

// The first total volume whose bark conversion there and back does not give it again.
int NevratnyObjem(const std::string& kod) {
  // Both conversions give whole numbers, so rounding loses some volumes on the way there and back.
  // The search has no upper limit and relies on such a volume existing for the species, as it
  // would otherwise not end.
  for (int v = 1;; ++v)
    if (common::BezKuryNaSKurou(common::SKurouNaBezKury(v, kod), kod) != v) return v;
}

TEST_F(OddeleniDB98, OdkorneneObjemy) {
  // A volume that survives the conversion by luck would pass even if the remainder were never
  // stored. With this one, the exact result at the end can only come from the remainder.
  const int v = NevratnyObjem("SM");
  for (bool ukladat : {false, true}) {
    SCOPED_TRACE(ukladat);
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TLHC puvodni;
    model::TOddeleni* o = Vygeneruj(puvodni, false);
    model::TDrevina* sm = DrevinaKodu(*Etaz1(*o), "SM");
    PisCele(*sm, "DR_ZAS_CEL", v);
    PisCele(*sm, "DR_ZAS_HA", 333);
    PisCele(*sm, "DR_TV", v);
    // Both switches keep the values the caller gave them, whatever the writer does inside.
    model::NastaveniModelu().OdkorneneObjemy = false;
    {
      // The scope puts the switch back when the block ends, after the store has closed. The check
      // inside the block shows that the writer leaves the caller's value alone, the one behind it
      // that the scope has restored false.
      TPrepinacScope volba(NastaveniOvr98().UkladatOdkornenaData, ukladat);
      TOvr98 m(p.Session, TRezimOtevreni::Zapis);
      HlavickaRadek(m);
      UlozOddeleni_DB98(*o, m, B::BezBarvy1);
      EXPECT_EQ(NastaveniOvr98().UkladatOdkornenaData, ukladat);
      m.Commit();
    }
    EXPECT_FALSE(NastaveniOvr98().UkladatOdkornenaData);
    EXPECT_FALSE(model::NastaveniModelu().OdkorneneObjemy);
    const auto jeSM = [](db::TTable& t) { return t.FieldByName("DR_ZKR").AsString() == "SM"; };
    const auto stav = Sloupec(p, "DREVINA.DB", "STAV_ZPRAC", jeSM)[0];
    const auto celk = Sloupec(p, "DREVINA.DB", "DR_ZAS_CELK", jeSM)[0];
    // With the switch on, the table holds the volume without bark, and STAV_ZPRAC keeps what the
    // rounding took away. With it off, the volume goes in as it is and STAV_ZPRAC stays empty,
    // which tells the reader not to convert it.
    if (ukladat) {
      EXPECT_EQ(celk, std::to_string(common::SKurouNaBezKury(v, "SM")));
      EXPECT_EQ(stav, std::to_string(ZbytekOdkorneni(v, "SM")));
      EXPECT_NE(stav, "5");
    } else {
      EXPECT_EQ(celk, std::to_string(v));
      EXPECT_EQ(stav, "");
    }
    // Turned on just for this reading, to show that the reader leaves the caller's value in place.
    // It is a setting shared by the whole process, so it is turned off again before the values are
    // checked and the next pass begins.
    model::NastaveniModelu().OdkorneneObjemy = true;
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    TLHC lhc;
    model::TDrevina* zpet = DrevinaKodu(*Etaz1(*Precti(m, lhc, B::BezBarvy1)), "SM");
    EXPECT_TRUE(model::NastaveniModelu().OdkorneneObjemy);
    model::NastaveniModelu().OdkorneneObjemy = false;
    // The total volume and the thinning must return exactly in both passes. The volume per hectare
    // is allowed to differ by one, since its own rounding is not made up for.
    EXPECT_EQ(CtiCele(*zpet, "DR_ZAS_CEL"), v);   // exactly, by the remainder
    EXPECT_EQ(CtiCele(*zpet, "DR_TV"), v);
    EXPECT_NEAR(CtiCele(*zpet, "DR_ZAS_HA"), 333, 1);
    EXPECT_EQ(CtiText(*zpet, "DR_STAV_ZPRAC"), stav);
  }
}

TEST_F(OddeleniDB98, ZpusobZadaniTezbyABarvy) {
  // A mode "2" in the table colours both the species' felling and the storey's felling area, "3"
  // the storey's area alone, and "1" neither. The two flags say which of the colours is expected
  // after reading.
  struct {
    const char* zpZad;
    bool drevina, etaz;
  } pripady[] = {{"2", true, true}, {"3", false, true}, {"1", false, false}};
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.zpZad);
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TLHC puvodni;
    ZapisVygenerovane(p, puvodni, B::BezBarvy1);
    Uprav(p, "NAVRH.DB", [&](db::TTable& t) {
      for (t.First(); !t.Eof(); t.Next()) {
        if (!Druh(t, 10)) continue;
        t.Edit();
        t.FieldByName("ZpZadTV").SetAsString(c.zpZad);
        // The colours stored in the proposal row are set to zero, so a colour found after reading
        // must come from the mode. For rows of kind 10 the mode stands in ZpZadTV although it
        // concerns the felling, hence the column name here.
        t.FieldByName("N_Objem_br").SetAsInteger(0);
        t.FieldByName("N_Plocha_br").SetAsInteger(0);
        t.Post();
      }
    });
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    TLHC lhc;
    model::TOddeleni* o = Precti(m, lhc, B::VcetneBarvy1);
    model::TEtaz* e1 = Etaz1(*o);
    model::TDrevina* sm = DrevinaKodu(*e1, "SM");
    EXPECT_EQ(sm->GetBarva("DR_TO") == kRucne, c.drevina);
    EXPECT_EQ(e1->GetBarva("TO_P_VUZ") == kRucne, c.etaz);
    // The species is marked as edited without any change, so that its proposal row is written
    // again. The mode then has to come out as it went in, "3" included, for which the species
    // itself shows no colour.
    sm->SetBylEditovan(true);
    ASSERT_TRUE(UlozZnovuOddeleni_DB98(*o, m, B::VcetneBarvy1));
    // Closes the tables so that another table object can open them. Nothing has been committed
    // yet, so the rows are looked up in the directory that m itself reports and not in the
    // environment's data folder.
    m.ZavriSoubory1();
    db::TTable t(p.Session);
    t.SetDatabaseName(m.AdresarTabulek().string());
    t.SetTableName("NAVRH.DB");
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
      if (Druh(t, 10) && t.FieldByName("N_Zkratka_dreviny").AsString() == "SM") {
        EXPECT_EQ(t.FieldByName("ZpZadTV").AsString(), c.zpZad);
      }
    }
  }
}

TEST_F(OddeleniDB98, ImiseAPoskozeni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  model::TOddeleni* o = Vygeneruj(puvodni, false);
  // The slash is dropped on writing: "0/1" goes into the table as "01".
  PisText(*DrevinaKodu(*Etaz1(*o), "SM"), "IMISE", "0/1");
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    HlavickaRadek(m);
    UlozOddeleni_DB98(*o, m, B::BezBarvy1);
    m.Commit();
  }
  EXPECT_EQ(Sloupec(p, "DREVINA.DB", "IMISE", [](db::TTable& t) { return t.FieldByName("DR_ZKR").AsString() == "SM"; }),
            std::vector<std::string>{"01"});
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  model::TDrevina* sm = DrevinaKodu(*Etaz1(*Precti(m, lhc, B::BezBarvy1)), "SM");
  ASSERT_EQ(sm->GetPoskozeniMN()->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // Damages that were read carry a row ID of 0, not one of their own, and are tied to their
    // species by Vazba. The write-back therefore cannot rely on the ID to tell one damage from
    // another.
    EXPECT_EQ(sm->GetIPoskozeni(i)->GetRId(), 0);
    EXPECT_EQ(sm->GetIPoskozeni(i)->GetVazba(), sm->GetRId());
  }
}

// A living species row and its snag row (PROC_SOUS 100) share a code: the snag row is keyed by the
// code and "s", in either order, and each pairs with the proposal rows of that code by its ordinal.
TEST_F(OddeleniDB98, DrevinaASouseStejnehoKodu) {
  for (bool souseNejdriv : {true, false}) {
    SCOPED_TRACE(souseNejdriv);
    TProstredi p;
    p.Sada();
    TScriptedUi ui;
    TLHC puvodni;
    // Storey 1: SM (thinning 50, felling 100), then BK (thinning 20, felling 40); BK becomes SM.
    ZapisVygenerovane(p, puvodni, B::BezBarvy1);
    Uprav(p, "DREVINA.DB", [&](db::TTable& t) {
      for (t.First(); !t.Eof(); t.Next()) {
        const std::string kod = t.FieldByName("DR_ZKR").AsString();
        if (kod != "SM" && kod != "BK") continue;
        t.Edit();
        t.FieldByName("DR_ZKR").SetAsString("SM");
        // Gives the share of 100 to the row that was SM when the snag row is to come first, and to
        // the row that was BK when it is to come second. The other row gets 0, so the pair always
        // has one of each.
        t.FieldByName("PROC_SOUS").SetAsInteger((kod == "SM") == souseNejdriv ? 100 : 0);
        t.Post();
      }
    });
    Uprav(p, "NAVRH.DB", [&](db::TTable& t) {
      for (t.First(); !t.Eof(); t.Next()) {
        // Both the thinning and the felling row of BK are renamed. Rows of kind 0 are passed over,
        // so they keep the code BK and do not enter the count of proposals for SM.
        if (t.FieldByName("N_Zkratka_dreviny").AsString() != "BK" || Druh(t, 0)) continue;
        t.Edit();
        t.FieldByName("N_Zkratka_dreviny").SetAsString("SM");
        t.Post();
      }
    });
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    TLHC lhc;
    model::TEtaz* e1 = Etaz1(*Precti(m, lhc, B::BezBarvy1));
    ASSERT_EQ(e1->GetDrevinaMN()->GetCount(), 2);
    // Both species have the code SM, so only the full key separates them: the third character is a
    // space for the living row and "s" for the snag row.
    auto* zivy = static_cast<model::TDrevina*>(e1->GetDrevinaMN()->prvekDleJmena("SM "));
    auto* souse = static_cast<model::TDrevina*>(e1->GetDrevinaMN()->prvekDleJmena("SMs"));
    ASSERT_TRUE(zivy && souse);
    EXPECT_EQ(CtiCele(*souse, "PROC_SOUS"), 100);
    EXPECT_EQ(CtiCele(*zivy, "PROC_SOUS"), 0);
    // The first species row takes the first proposal rows of the code, the second the second.
    model::TDrevina* prvni = souseNejdriv ? souse : zivy;
    model::TDrevina* druha = souseNejdriv ? zivy : souse;
    // The pairing goes by position, whichever of the two is the snag row: the row that was SM
    // keeps 50 and 100, and the row that was BK keeps 20 and 40.
    EXPECT_EQ(CtiCele(*prvni, "DR_TV"), 50);
    EXPECT_EQ(CtiCele(*druha, "DR_TV"), 20);
    EXPECT_EQ(CtiCele(*prvni, "DR_TO"), 100);
    EXPECT_EQ(CtiCele(*druha, "DR_TO"), 40);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  }
}

// Each storey's species are paired with their proposal rows by the codes of that storey alone: a code
// the first storey holds once and the second storey holds twice pairs by its ordinal in the second.
TEST_F(OddeleniDB98, PoradiKoduDrevinyPocitaKazdaEtazZvlast) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  {
    // Storey 1: SM and BK once each; storey 2: JD (thinning 6, felling 8), then BK (thinning 3,
    // felling 4); JD becomes the snag row of BK.
    TLHC puvodni;
    model::TOddeleni* o = Vygeneruj(puvodni, false);
    model::TEtaz* e2 = o->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(1);
    // The generator leaves storey 2 without proposals, so both of its species get thinning and
    // felling here. The small values 6, 8, 3 and 4 do not occur among the proposals of storey 1
    // and so betray a row taken from there.
    Nastav(*DrevinaKodu(*e2, "JD"), {{"DR_TV", "6"}, {"N_ProcentoTV", "2"}, {"DR_TO", "8"}, {"ZpZadTV", "1"}, {"ZpZadTO", "1"}});
    Drevina(*e2, "BK", {{"ZAST", "10"}, {"DR_ZAS_HA", "5"}, {"DR_ZAS_CEL", "2"}, {"DR_TV", "3"}, {"N_ProcentoTV", "1"},
                        {"DR_TO", "4"}, {"ZpZadTV", "1"}, {"ZpZadTO", "1"}});
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    HlavickaRadek(m);
    UlozOddeleni_DB98(*o, m, B::BezBarvy1);
    m.Commit();
  }
  Uprav(p, "DREVINA.DB", [&](db::TTable& t) {
    for (t.First(); !t.Eof(); t.Next()) {
      if (t.FieldByName("DR_ZKR").AsString() != "JD") continue;
      t.Edit();
      t.FieldByName("DR_ZKR").SetAsString("BK");
      t.FieldByName("PROC_SOUS").SetAsInteger(100);
      t.Post();
    }
  });
  Uprav(p, "NAVRH.DB", [&](db::TTable& t) {
    for (t.First(); !t.Eof(); t.Next()) {
      if (t.FieldByName("N_Zkratka_dreviny").AsString() != "JD" || Druh(t, 0)) continue;
      t.Edit();
      t.FieldByName("N_Zkratka_dreviny").SetAsString("BK");
      t.Post();
    }
  });
  TOvr98 m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  model::TOddeleni* o = Precti(m, lhc, B::BezBarvy1);
  ASSERT_NE(o, nullptr);
  model::TEtaz* e1 = Etaz1(*o);
  model::TEtaz* e2 = o->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(1);
  ASSERT_EQ(e2->GetDrevinaMN()->GetCount(), 2);
  auto* zivy = static_cast<model::TDrevina*>(e2->GetDrevinaMN()->prvekDleJmena("BK "));
  auto* souse = static_cast<model::TDrevina*>(e2->GetDrevinaMN()->prvekDleJmena("BKs"));
  ASSERT_TRUE(zivy && souse);
  // JD was written before BK, so as the snag row it is the first BK of this storey and takes 6 and
  // 8. If the count ran on from storey 1, its single BK would shift the order and both rows here
  // would get the wrong proposals.
  EXPECT_EQ(CtiCele(*souse, "DR_TV"), 6);
  EXPECT_EQ(CtiCele(*souse, "DR_TO"), 8);
  EXPECT_EQ(CtiCele(*zivy, "DR_TV"), 3);
  EXPECT_EQ(CtiCele(*zivy, "DR_TO"), 4);
  // The first storey's single rows keep their own proposals.
  EXPECT_EQ(CtiCele(*DrevinaKodu(*e1, "BK"), "DR_TV"), 20);
  EXPECT_EQ(CtiCele(*DrevinaKodu(*e1, "SM"), "DR_TV"), 50);
}

// --- stand groups merged by a GIS area table

TEST_F(OddeleniDB98, SkupinyZTabulkyLhpPodleDilce) {
  dozizi::test::TTestFolder slozka;
  {
    db::TSession s;
    db::TTable t(s);
    t.SetDatabaseName(slozka.Path().string());
    t.SetTableName("P0110.DBF");
    t.FieldDefs = {{"ODDELENI", db::TFieldType::Long, 5, 0}, {"DILEC", db::TFieldType::Alpha, 1, 0},
                   {"POROST", db::TFieldType::Alpha, 1, 0}, {"SKUPINA", db::TFieldType::Alpha, 20, 0}};
    t.CreateTable();
    t.Open();
    // Compartment 7 has no row whose POROST holds "a", two whose DILEC does; compartment 8 has one by POROST.
    for (auto [odd, dil, por, skupiny] : {std::tuple{7, "a", "x", "2a,2b"}, {7, "a", "", "1a,1b"}, {8, "b", "a", "9z"},
                                          {7, "b", "b", "5a"}, {17, "a", "a", "nic"}}) {
      t.Append();
      t.FieldByName("ODDELENI").SetAsInteger(odd);
      t.FieldByName("DILEC").SetAsString(dil);
      t.FieldByName("POROST").SetAsString(por);
      t.FieldByName("SKUPINA").SetAsString(skupiny);
      t.Post();
    }
    t.Close();
  }
  const fs::path p0110 = slozka.Path() / "P0110.DBF";
  // No row of compartment 7 has "a" in POROST, so the search falls back to DILEC. The lists come
  // back sorted and not in row order, since "2a,2b" was appended first. The row of compartment 17
  // stays out, so the number is compared whole.
  EXPECT_EQ(SkupinyZTabulkyLHP(p0110, 7, "a"), (std::vector<std::string>{"1a,1b", "2a,2b"}));
  // Here a row does match by POROST, and it is taken although its DILEC is "b": the fallback to
  // DILEC is used only when POROST finds nothing.
  EXPECT_EQ(SkupinyZTabulkyLHP(p0110, 8, "a"), std::vector<std::string>{"9z"});
  EXPECT_EQ(SkupinyZTabulkyLHP(p0110, 7, "b"), std::vector<std::string>{"5a"});
  // A letter or a path that would break a pasted statement is only a value here.
  EXPECT_TRUE(SkupinyZTabulkyLHP(p0110, 7, "a' or '1'='1").empty());
  EXPECT_TRUE(SkupinyZTabulkyLHP(slozka.Path() / "neni.DBF", 7, "a").empty());

  TLHC lhc;
  model::TOddeleni* o = Vygeneruj(lhc, false);
  std::vector<std::string> slouceno;
  // The callback comes once for each list found, with the subcompartment it belongs to, so "a" is
  // reported twice. The compartment's own number 7 selects the rows.
  NactiPopisyZTabulkyLHP(p0110, *o, [&](model::TDilec& d, const std::string& seznam) {
    slouceno.push_back(d.GetDIL() + ":" + seznam);
  });
  EXPECT_EQ(slouceno, (std::vector<std::string>{"a:1a,1b", "a:2a,2b", "b:5a"}));
}

// Status texts reach the status field only for a compartment of a forest unit.
TEST_F(OddeleniDB98, StavyJenProOddeleniLesnihoCelku) {
  // Registered before the unit is created. The compartment is then generated into the unit's own
  // header, which is what sets this test apart from BezRadkuSeZapiseCele, where no status text may
  // appear.
  forestunit::RegisterForestUnitClasses(framework::EnsureRegisteredClasses());
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  forestunit::TLesniCelek celek(p.Session);
  model::TOddeleni* o = Vygeneruj(*celek.GetLHC(), false);
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    HlavickaRadek(m);
    UlozOddeleni_DB98(*o, m, B::BezBarvy1);
    // Only the texts sent during the writing are of interest here, and they have already been
    // recorded, so the rows need not be kept.
    m.Rollback();
  }
  ASSERT_FALSE(ui.Statuses().empty());
  EXPECT_EQ(ui.Statuses().front(), "V UlozOddeleni_DB98 7");
  EXPECT_EQ(ui.Statuses().back(), "Koncim UlozOddeleni_DB98 7");
  EXPECT_NE(std::find(ui.Statuses().begin(), ui.Statuses().end(), "Pred uloz dilec  7 b"), ui.Statuses().end());
}

// A species table without a column of its kind is no species table: the store is refused when it
// opens, naming the table and the column, instead of reading every species row as one that cannot be
// read; the debarked-volumes switch keeps the value it had.
TEST_F(OddeleniDB98, ChybaDrevinyNechaPrepinac) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovaneBezSloupce(p, puvodni, "DREVINA.DB", {"ZPZADZAS", db::TFieldType::Alpha, 1, 0});
  // Set to true because the value has to differ from what a careless reset would leave. The check
  // at the end of the test then shows that the failed opening did not touch it.
  model::NastaveniModelu().OdkorneneObjemy = true;
  try {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    TLHC lhc;
    Precti(m, lhc, B::BezBarvy1);
    // Reached only if nothing was thrown. By default GoogleTest records such a failure without
    // throwing, so it does not end up in the handler below and cannot pass for the expected
    // refusal.
    ADD_FAILURE() << "a species table without ZPZADZAS was read";
  } catch (const std::exception& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("DREVINA.DB"), std::string::npos) << text;
    EXPECT_NE(text.find("ZPZADZAS"), std::string::npos) << text;
  }
  EXPECT_TRUE(model::NastaveniModelu().OdkorneneObjemy);
}


// A destination whose species table lacks a column of its kind (one the writer needs) is refused when
// it opens, naming the table and the column, and the store is left as it was: no species row stays
// behind without its values, and no box tells the failure while the command goes on.
TEST_F(OddeleniDB98, NovaDrevinaSChybouZapisuOdmitneZapisANazveRadek) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  const fs::path drevina = sys::FindNoCase(p.Data / "DREVINA.DB");
  db::RestructureTable(p.Session, drevina,
                       {{db::TAlteration::TKind::Drop, db::TFieldDef{"ZPZADZAS", db::TFieldType::Alpha, 1, 0}}});
  TLHC puvodni;
  model::TOddeleni* o = Vygeneruj(puvodni, false);
  // Taken after the column has been dropped and before the store is opened, so the later
  // comparison covers just what the refused opening and writing may have done to the files.
  const auto pred = Otisk(p.Data);
  try {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    HlavickaRadek(m);
    UlozOddeleni_DB98(*o, m, B::BezBarvy1);
    ADD_FAILURE() << "the compartment was written without its species rows";
    m.Rollback();
  } catch (const std::exception& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("DREVINA.DB"), std::string::npos) << text;
    EXPECT_NE(text.find("ZPZADZAS"), std::string::npos) << text;
  }
  EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  EXPECT_EQ(Otisk(p.Data), pred);
}

// A damage table without a column of its kind is refused when the store opens, naming the table and
// the column, instead of reading each damage row as one that cannot be read.
TEST_F(OddeleniDB98, ChybaPoskozeniJmenujePoskozeni) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  TLHC puvodni;
  ZapisVygenerovaneBezSloupce(p, puvodni, "POSKOZ.DB", {"Stupen_poskozeni", db::TFieldType::Short, 0, 0});
  try {
    TOvr98 m(p.Session, TRezimOtevreni::Cteni);
    TLHC lhc;
    Precti(m, lhc, B::BezBarvy1);
    ADD_FAILURE() << "a damage table without Stupen_poskozeni was read";
  } catch (const std::exception& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("POSKOZ.DB"), std::string::npos) << text;
    // The message gives the column in capitals, while the definition dropped above is written
    // Stupen_poskozeni. The search distinguishes case, so the text here has to follow the message
    // and not the definition.
    EXPECT_NE(text.find("STUPEN_POSKOZENI"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace dozizi::stores::vuz
