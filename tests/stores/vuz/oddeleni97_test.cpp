// Whole compartments of the VUZ 97 store: the row mapping, reading and writing, and the code lists.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "common/rowid.h"
#include "common/texthelpers.h"
#include "framework/stringlistelement.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/zudwin.h"
#include "model/levels/urovne.h"
#include "platform/db/databaseerror.h"
#include "platform/sys/text.h"
#include "stores/vuz/radky97.h"
#include "stores/vuz/sloupce98.h"
#include "stores/vuz/zdroj97.h"
#include "support/scripted_ui.h"
#include "vuz97_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;
using dozizi::test::TScriptedUi;
using model::TLHC;
using model::TLesniPrvek;

// Fixture with no state of its own. Each test builds its own TProstredi97 and calls Sada97 before
// it touches a table, so no test may count on rows another one wrote.
class Oddeleni97 : public TTridyModeluTest {};

// Adds a member under the key to the set and returns it as T. The cast is not checked, so T has to
// be the class that the set creates. The key is only the name given to the set; callers still set
// the mark itself (SetDIL, SetPOR and the like).
template <class T>
T* Pridej97(model::TLesniMnozina* mn, const std::string& klic) {
  mn->SetNovyPrvek(klic);
  return static_cast<T*>(mn->GetAktualniPrvek());
}

// Writes the values one after another in the order given, each as text through PisText, numbers
// included. Decimals therefore stand with a point in the lists below, as in "0.25".
void Nastav97(TLesniPrvek& e, std::initializer_list<std::pair<const char*, const char*>> hodnoty) {
  for (const auto& [n, v] : hodnoty) PisText(e, n, v);
}

// A compartment with every level, every kind of land, proposals, afdurureztion, damages and texts, in
// values a VUZ 97 set holds.
model::TOddeleni* Vygeneruj97(TLHC& lhc) {
  // The compartment is taken from lhc, so a caller keeps that TLHC alive for as long as it uses
  // the returned pointer.
  model::TOddeleni* o = lhc.OddeleniVzdy();
  o->SetODD(7);
  auto* d = Pridej97<model::TDilec>(o->GetDilecMN(), "a");
  d->SetDIL("a");
  auto* p = Pridej97<model::TPorost>(d->GetPorostMN(), "1");
  p->SetPOR("1");
  Nastav97(*p, {{"MAJ_KOD", "12"}, {"MAJ_DRUH", "2"}, {"PAS_OHR", "A"}, {"LES_OBL", "16"}, {"KAT_SPEC", "3"},
                {"SDR_POR", "N"}, {"DRUH_POZ", "1"}, {"OLH_98", "3"}});
  // Adds two organisation levels. The new member is reached as the last one of the set, which
  // relies on SetNovyPrvek appending. The two come back as the stand's ORG_UROVEN1 and
  // ORG_UROVEN2, which is how Vlastnosti97 compares them.
  for (const char* u : {"4", "17"}) {
    model::TOrg_UrovenMN* mn = p->GetOrg_UrovenMn();
    mn->SetNovyPrvek(u);
    PisText(*static_cast<TLesniPrvek*>(mn->Get(mn->GetCount() - 1)), "ORG_UROVEN", u);
  }
  // Two lines, the second with Czech letters, so that the comparison of POR_TEXT_Vse covers both
  // the split into lines and the characters.
  p->GetPOR_TEXT()->Lines = {"Porost u potoka", "druhý řádek"};
  PisText(*Pridej97<model::TKategorie1>(p->GetKategorie1Mn(), "32a"), "KATEGORIE", "32a");
  auto* b = Pridej97<model::TBezlesi>(p->GetBezlesiMN(), "3");
  b->SetBZL(3);
  Nastav97(*b, {{"BZL_P", "0.25"}, {"BZL_P0", "0.3"}, {"BZL_V", "0.2"}, {"KU_KOD", "123456"}, {"BZL_VYUZ", "louka"},
                {"VYUZITI", "LO"}, {"SKUPPARC", "12/3"}, {"KVAL_P", "2"}, {"POT_VLAST", "1"}});
  auto* j = Pridej97<model::TJinyPozemek>(p->GetJinyPozemekMN(), "1");
  j->SetJP(1);
  Nastav97(*j, {{"JP_P", "0.4"}, {"DRUH_POZ", "5"}, {"JP_PUPFL", "A"}, {"JP_VYUZ", "cesta"}, {"VYUZITI", "CE"}});
  PisText(*Pridej97<model::TKategorie1>(j->GetKategorie1Mn(), "10a"), "KATEGORIE", "10a");
  auto* os = Pridej97<model::TOstatni>(p->GetOstatniMN(), "2");
  os->SetOST(2);
  Nastav97(*os, {{"OST_P", "0.6"}, {"OST_VYUZ", "sklad"}, {"DRUH_POZ", "7"}});
  auto* s = Pridej97<model::TPorostniSkupina>(p->GetPorostniSkupinaMN(), "1a");
  s->SetPSK("1a");
  Nastav97(*s, {{"PSK_P", "3.5"}, {"PSK_P0", "3.6"}, {"PSK_V", "3.4"}, {"PSK_TEXT", "Skupina s poznámkou"},
                {"LT", "3K"}, {"SLT", "3K"}, {"PRIB_VZD", "2"}, {"HOSP_TVAR", "V"}, {"TER_TYP", "3"},
                {"Terenni_skupina", "A"}, {"Uzivatel", "1"}, {"HOSP_ZP", "2"}, {"KVAL_P", "1"}, {"DAN", "A"},
                {"KU_KOD", "654321"}, {"SKUPPARC", "7"}});
  auto* e1 = Pridej97<model::TEtaz>(s->GetEtazMN(), "1");
  e1->SetETAZ("1");
  // The three areas differ on purpose from one another: PRO_P 0.5, TV_P 1.5 and TO_P 0.8 can each
  // be recognised in the rows of NAVRH.DB that the round trip test lists.
  Nastav97(*e1, {{"HS", "45"}, {"ETAZ_PP", "2.5"}, {"ETAZ_PS", "2.1"}, {"OBMYTI", "110"}, {"OBN_DOBA", "30"},
                 {"POC_OBNOVY", "2"}, {"VEK", "85"}, {"ZAKM", "9"}, {"M_Z_ZASOBY", "1"}, {"Rok_zjisteni_zasoby", "1996"},
                 {"HOSP_TV", "P"}, {"PRO_P", "0.5"}, {"PRO_NAL", "1"}, {"PRO_POC", "2"}, {"TV_P", "1.5"},
                 {"TV_NAL", "2"}, {"TV_POC", "1"}, {"TO_P", "0.8"}, {"TO_NAL", "1"}, {"TO_DUVOD", "3"}});
  auto* sm = Pridej97<model::TDrevina>(e1->GetDrevinaMN(), "SM");
  sm->SetDR_ZKR("SM");
  // Spruce at 60 and beech at 40 make up a full storey of 100. Both have a DR_TV and a DR_TO, so
  // thinning and main felling each give two proposal rows.
  Nastav97(*sm, {{"ZAST", "60"}, {"TLOUSTKA", "30"}, {"VYSKA", "25"}, {"BON_A", "28"}, {"DR_ZAS_HA", "380"},
                 {"DR_ZAS_CEL", "570"}, {"POCET_KMENU", "100"}, {"VYCETNI_ZAKLADNA", "30.5"}, {"GEN_KLAS", "A"},
                 {"VYB_STR", "1"}, {"DR_PUVOD", "P"}, {"IMISE", "1"}, {"DR_KVAL", "2"}, {"Vi", "1.25"},
                 {"METODA_ZJISTENI_PRIRUSTU", "2"}, {"ZPZADZAS", "1"}, {"DR_TV", "50"}, {"N_ProcentoTV", "10"},
                 {"N_ObjemHaTV", "33"}, {"ZpZadTV", "1"}, {"DR_TO", "100"}, {"ZpZadTO", "1"}});
  auto* bk = Pridej97<model::TDrevina>(e1->GetDrevinaMN(), "BK");
  bk->SetDR_ZKR("BK");
  Nastav97(*bk, {{"ZAST", "40"}, {"TLOUSTKA", "24"}, {"VYSKA", "22"}, {"DR_ZAS_HA", "210"}, {"DR_TV", "20"},
                 {"N_ProcentoTV", "5"}, {"DR_TO", "40"}});
  // Only spruce gets damages. The kind serves as the member's key as well as its POSKOZ_D; the
  // keys differ, so the two can be told apart when members are paired by name.
  for (auto [druh, stupen] : {std::pair{"3", "2"}, {"7", "1"}})
    Nastav97(*Pridej97<model::TPoskozeni>(sm->GetPoskozeniMN(), druh), {{"POSKOZ_D", druh}, {"POSKOZ_R", stupen}});
  // Afforestation with beech on 0.3 becomes the proposal row "3:BK:0.3": ZAL_DRUH, the species and
  // ZAL_P.
  auto* z = Pridej97<model::TZalesneni>(e1->GetZalesneniMN(), "BK");
  z->SetZAL_DR("BK");
  Nastav97(*z, {{"ZAL_DRUH", "3"}, {"ZAL_P", "0.3"}, {"ZAL_DR_P", "100"}, {"ZpZadZal", "1"}});
  return o;
}

// The properties VUZ 97 holds, by class (the row mapping's columns, read back through the getters).
const std::map<std::string, std::vector<const char*>>& Vlastnosti97() {
  // Built once, on the first call, and handed out by reference. Some names listed here, such as
  // LES_URAD, PROC_SOUS, BON_R and DR_CBP, are not set by Vygeneruj97; for those the comparison
  // checks that an unset value reads the same after the round trip. A property left out of the
  // list is not compared at all.
  static const std::map<std::string, std::vector<const char*>> v = {
      {"TOddeleni", {"ODD"}},
      {"TDilec", {"DIL"}},
      {"TPorost", {"POR", "MAJ_KOD", "MAJ_DRUH", "PAS_OHR", "LES_OBL", "KAT_SPEC", "SDR_POR", "DRUH_POZ", "OLH_98",
                   "POR_TEXT_Vse", "ORG_UROVEN1", "ORG_UROVEN2"}},
      {"TKategorie1", {"KATEGORIE"}},
      {"TBezlesi", {"BZL", "KU_KOD", "LES_URAD", "BZL_P0", "BZL_P", "BZL_V", "KVAL_P", "BZL_VYUZ", "POT_VLAST", "SKUPPARC",
                    "VYUZITI"}},
      {"TJinyPozemek", {"JP", "JP_PUPFL", "KU_KOD", "JP_P0", "JP_P", "JP_V", "DRUH_POZ", "JP_VYUZ", "VYUZITI"}},
      {"TOstatni", {"OST", "OST_P0", "OST_P", "OST_V", "DRUH_POZ", "OST_VYUZ", "VYUZITI"}},
      {"TPorostniSkupina", {"PSK", "LES_URAD", "KU_KOD", "LT", "SLT", "PRIB_VZD", "HOSP_TVAR", "TER_TYP",
                            "Terenni_skupina", "Uzivatel", "HOSP_ZP", "PSK_P", "PSK_P0", "PSK_V", "KVAL_P", "POT_VLAST",
                            "SKUPPARC", "DAN", "PSK_TEXT"}},
      {"TEtaz", {"ETAZ", "HS", "ETAZ_PP", "ETAZ_PS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY", "VEK", "ZAKM", "M_Z_ZASOBY",
                 "Rok_zjisteni_zasoby", "HOSP_TV", "PRO_P", "PRO_NAL", "PRO_POC", "TV_P", "TV_NAL", "TV_POC", "TO_P",
                 "TO_NAL", "TO_DUVOD"}},
      {"TDrevina", {"DR_ZKR", "ZAST", "TLOUSTKA", "VYSKA", "BON_A", "DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU",
                    "VYCETNI_ZAKLADNA", "GEN_KLAS", "VYB_STR", "DR_PUVOD", "IMISE", "PROC_SOUS", "DR_KVAL", "BON_R", "Vi",
                    "METODA_ZJISTENI_PRIRUSTU", "DR_CBP", "ZPZADZAS", "DR_TV", "N_ProcentoTV", "N_ObjemHaTV", "ZpZadTV",
                    "DR_TO", "ZpZadTO"}},
      {"TPoskozeni", {"POSKOZ_D", "POSKOZ_R"}},
      {"TZalesneni", {"ZAL_DRUH", "ZAL_P", "ZAL_DR", "ZAL_DR_P", "ZpZadZal"}},
  };
  return v;
}

// The properties VUZ 97 holds of both elements, then their sets' members by name.
void Porovnej97(TLesniPrvek& a, TLesniPrvek& b) {
  // The traces pile up through the recursion, so a failure deep in the tree shows the names from
  // the compartment down to the element.
  SCOPED_TRACE(a.GetName());
  // A failed ASSERT leaves only this call; the callers above go on with their next members. The
  // class has to agree first because the list of properties is chosen by the class of the first
  // element alone.
  ASSERT_EQ(a.GetClass().ClassName(), b.GetClass().ClassName());
  if (const auto it = Vlastnosti97().find(a.GetClass().ClassName()); it != Vlastnosti97().end()) {
    for (const char* n : it->second) EXPECT_EQ(CtiText(a, n), CtiText(b, n)) << n;
  }
  // Collects the child sets of an element by name. Empty sets are left out, so a set that exists
  // but is empty equals one that is absent. Also left out are TVlastnostiMN, Nasobny_VlastnikMN
  // and those whose name begins with "Smazany" (rfind from position 0 tests the beginning only).
  const auto mnoziny = [](TLesniPrvek& e) {
    std::map<std::string, model::TLesniMnozina*> v;
    for (int i = 0; i < e.GetCount(); ++i)
      if (auto* mn = dynamic_cast<model::TLesniMnozina*>(e.Get(i));
          mn && mn->GetCount() > 0 && mn->GetName() != "TVlastnostiMN" && mn->GetName().rfind("Smazany", 0) != 0 &&
          mn->GetName() != "Nasobny_VlastnikMN")
        v[mn->GetName()] = mn;
    return v;
  };
  // Equal sizes here and the lookup of each name of the first map in the second together prove
  // that both elements have the same sets, none extra on either side.
  const auto ma = mnoziny(a), mb = mnoziny(b);
  ASSERT_EQ(ma.size(), mb.size());
  for (const auto& [jmeno, mn] : ma) {
    ASSERT_TRUE(mb.count(jmeno)) << jmeno;
    model::TLesniMnozina* mn2 = mb.at(jmeno);
    ASSERT_EQ(mn->GetCount(), mn2->GetCount()) << jmeno;
    for (int j = 0; j < mn->GetCount(); ++j) {
      auto* x = dynamic_cast<TLesniPrvek*>(mn->Get(j));
      TLesniPrvek* y = nullptr;
      // Members are paired by name and not by position, because the reader may return them in
      // another order than they were added. The pairing is one to one only while names within a
      // set are unique; of several equal names the last one is taken.
      for (int k = 0; k < mn2->GetCount(); ++k)
        if (mn2->Get(k)->GetName() == mn->Get(j)->GetName()) y = dynamic_cast<TLesniPrvek*>(mn2->Get(k));
      ASSERT_TRUE(x && y) << mn->Get(j)->GetName();
      Porovnej97(*x, *y);
    }
  }
}

// Puts in the plan's header row, with ID 1, before the first compartment is written to an empty
// store. The tests that write rows by hand link their compartments to the same number through
// VAZBA.
void Hlavicka97(TOvr& m) {
  m.TB_LHC.Insert();
  m.TB_LHC.FieldByName("ID").SetAsInteger(1);
  m.TB_LHC.FieldByName("LHC_KOD").SetAsInteger(111);
  m.TB_LHC.Post();
}

// Reads a table of the data folder as rows of texts. The tests address columns by position in
// these rows, so a change in the column order of the set's layout moves the indexes they use.
// Tables of the ZUD folder are read through Radky directly.
std::vector<std::vector<std::string>> Tabulka97(TProstredi97& p, const char* soubor) { return Radky(p.Session, p.Data / soubor); }

TEST_F(Oddeleni97, VygenerovaneZapsaneAPrectenePodleCislaJeStejne) {
  TProstredi97 p;
  p.Sada97();
  TScriptedUi ui;
  TLHC puvodni;
  model::TOddeleni* o = Vygeneruj97(puvodni);
  {
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    Hlavicka97(m);
    UlozOddeleni_db(*o, m);
    // The writer leaves the row's identifier in the element it stored; -1 would mean that none was
    // given.
    EXPECT_NE(o->GetRId(), -1);
    // The row rules have to be attached again once the writer is done, otherwise later posts in
    // the same session would go in without them.
    EXPECT_TRUE(m.PravidlaPripojena());
    m.Commit();
  }
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  // The number is looked up as given: "07" does not find compartment 7, and a number the store
  // lacks gives a null pointer, not an exception.
  EXPECT_EQ(NactiOddeleniVuz97DleCisla("07", m), nullptr);
  EXPECT_EQ(NactiOddeleniVuz97DleCisla("8", m), nullptr);
  TLHC lhc;
  model::TOddeleni* precteny = NactiOddeleniVuz97DleCisla("7", m);
  ASSERT_NE(precteny, nullptr);
  // The reader returns the compartment by itself, so the test adds it to a TLHC before going
  // through it.
  lhc.GetOddeleniMN()->AddElement(precteny);
  Porovnej97(*o, *precteny);
  EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  // Thinning and main felling: one row per species, the storey's area only in the first of each.
  std::vector<std::string> plochy;
  // Columns 1, 3 and 6 are the kind of work, the species and the area. TO_P 0.8 gives "10:SM:0.8"
  // and "10:BK:0", so the areas of one storey add up to 0.8 and not 1.6. PRO_P belongs to no
  // species, and its row has "000" in that column.
  for (const auto& r : Tabulka97(p, "NAVRH.DB")) plochy.push_back(r[1] + ":" + r[3] + ":" + r[6]);
  EXPECT_EQ(plochy, (std::vector<std::string>{"3:BK:0.3", "10:SM:0.8", "10:BK:0", "11:SM:1.5", "11:BK:0", "12:000:0.5"}));
  // Each table of the data folder is also read by pxlib, a reader independent of the program's
  // own, so an error that the program makes alike in writing and reading cannot hide.
  for (const TTabulka98& t : TabulkySady97())
    if (!t.VZud) SrovnejSPxlib(p.Session, p.Data / t.Soubor);
}

// Checks what the rules do to a row as it is posted, then what the reader makes of the stand and
// storey left nearly empty.
TEST_F(Oddeleni97, PravidlaRadkuPriZapisu) {
  TProstredi97 p;
  p.Sada97();
  // Its number matches the storey's HS 45, while 120, 40 and 3 differ from the storey's own 90, 20
  // and 1. Which of the two sources filled the columns can thus be read from the stored row.
  PridejRadekSouboru(p.Session, p.Zud / "TAB_HS.DB",
                     {{"CISLO_HS", db::TValue{std::int64_t{45}}}, {"OBMYTI", db::TValue{120.0}},
                      {"OBN_DOBA", db::TValue{40.0}}, {"POC_OBNOVY", db::TValue{3.0}}, {"POD_MEL_DR", db::TValue{25.0}}});
  TScriptedUi ui;
  TLHC lhc;
  model::TOddeleni* o = lhc.OddeleniVzdy();
  o->SetODD(3);
  auto* d = Pridej97<model::TDilec>(o->GetDilecMN(), "a");
  d->SetDIL("a");
  auto* por = Pridej97<model::TPorost>(d->GetPorostMN(), "1");
  por->SetPOR("1");
  auto* s = Pridej97<model::TPorostniSkupina>(por->GetPorostniSkupinaMN(), "1");
  auto* e = Pridej97<model::TEtaz>(s->GetEtazMN(), "1");
  e->SetETAZ("1");
  Nastav97(*e, {{"HS", "45"}, {"OBMYTI", "90"}, {"OBN_DOBA", "20"}, {"POC_OBNOVY", "1"}});
  auto* jd = Pridej97<model::TDrevina>(e->GetDrevinaMN(), "JD");
  jd->SetDR_ZKR("JD");
  // The species has thinning values, but its storey has no thinning area. The test expects them to
  // come back as zeros and an empty text, as thinning hangs on the storey.
  Nastav97(*jd, {{"ZAST", "100"}, {"DR_TV", "7"}, {"N_ProcentoTV", "3"}, {"N_ObjemHaTV", "2"}, {"ZpZadTV", "1"}});
  {
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    Hlavicka97(m);
    UlozOddeleni_db(*o, m);
    // An empty mark and an area at three decimals, written into the group's row directly.
    EditujKdyzNeni(m.TB_SK);
    // The edit relies on TB_SK still standing on the group's row after the compartment is written.
    // It is made inside the same session, so the rules act on Post as they do for any other row.
    m.TB_SK.FieldByName("PSK").SetAsString("");
    m.TB_SK.FieldByName("PSK_P").SetAsFloat(0.125);
    m.TB_SK.Post();
    m.Commit();
  }
  const auto ps = Tabulka97(p, "PS.DB");
  ASSERT_EQ(ps.size(), 1u);
  // The rule replaces an empty group mark by "vv", so a group row is not left without a mark.
  EXPECT_EQ(ps[0][1], "vv");
  // The area is kept at two decimals. 0.125 is exactly halfway between 0.12 and 0.13 in binary
  // too, and the lower value is expected.
  EXPECT_EQ(ps[0][15], "0.12");
  // The storey's own values won over those of TAB_HS; MZD comes from TAB_HS (the storey has none).
  const auto et = Tabulka97(p, "ETAZ.DB");
  ASSERT_EQ(et.size(), 1u);
  EXPECT_EQ(et[0][6], "90");
  EXPECT_EQ(et[0][7], "20");
  EXPECT_EQ(et[0][8], "1");
  // A stand without text has one empty note row, read back as one empty line.
  const auto pozn = Tabulka97(p, "POR_POZN.DB");
  ASSERT_EQ(pozn.size(), 1u);
  EXPECT_EQ(pozn[0][2], "");
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  TLHC l2;
  model::TOddeleni* r = NactiOddeleniVuz97DleCisla("3", m);
  ASSERT_NE(r, nullptr);
  l2.GetOddeleniMN()->AddElement(r);
  // Follows the only branch of the tree by index; each level was written with one member.
  auto* por2 = r->GetIDilec(0)->GetIPorost(0);
  EXPECT_EQ(por2->GetPOR_TEXT()->Lines, std::vector<std::string>{""});
  // An empty thinning view: the storey and its species read zeros and empty texts.
  auto* e2 = por2->GetIPorostniSkupina(0)->GetIEtaz(0);
  EXPECT_EQ(CtiText(*e2, "TV_P"), "0");
  EXPECT_EQ(CtiText(*e2, "TV_NAL"), "");
  EXPECT_EQ(CtiText(*e2, "TV_POC"), "0");
  ASSERT_EQ(e2->GetDrevinaMN()->GetCount(), 1);
  auto* jd2 = static_cast<TLesniPrvek*>(e2->GetDrevinaMN()->Get(0));
  EXPECT_EQ(CtiText(*jd2, "DR_TV"), "0");
  EXPECT_EQ(CtiText(*jd2, "N_ProcentoTV"), "0");
  EXPECT_EQ(CtiText(*jd2, "N_ObjemHaTV"), "0");
  EXPECT_EQ(CtiText(*jd2, "ZpZadTV"), "");
  EXPECT_TRUE(ui.Messages().empty());
}

// Rows written straight into the tables of a store, for the reader's cases.
struct TRucniSada97 {
  // Held by reference, so the TProstredi97 has to outlive this helper.
  TProstredi97& P;
  // One counter serves all tables, so the identifiers it gives do not repeat between them and a
  // VAZBA can point to one parent only. The first row gets 101, well away from the header's ID 1.
  std::int64_t Id = 100;
  // Writes a row below the parent whose ID is given as vazba and returns the new row's identifier,
  // to be passed on as vazba for the level below. With sId false the number is still used up and
  // returned, but the row is written without its ID column.
  std::int64_t Radek(const char* soubor, std::int64_t vazba, std::vector<std::pair<const char*, db::TValue>> h,
                     bool sId = true) {
    const std::int64_t id = ++Id;
    h.push_back({"VAZBA", db::TValue{vazba}});
    if (sId) h.push_back({"ID", db::TValue{id}});
    PridejRadekSouboru(P.Session, P.Data / soubor, h);
    return id;
  }
};

// T97 and I97 fix the kind of value a TValue holds, a string or a 64-bit integer, so a bare
// literal is not left to the conversion rules.
db::TValue T97(const char* s) { return db::TValue{std::string(s)}; }
db::TValue I97(std::int64_t v) { return db::TValue{v}; }

// Repeated marks are merged with a message, and land stored under the compartment is handed back
// to the stand of its owner.
TEST_F(Oddeleni97, CteniOpakovanychOznaceniAOstatnichPloch) {
  TProstredi97 p;
  p.Sada97();
  // The row that the compartment's VAZBA 1 refers to.
  PridejRadekSouboru(p.Session, p.Data / "LHC.DB", {{"ID", I97(1)}, {"LHC_KOD", I97(5)}});
  TRucniSada97 s{p};
  const auto odd = s.Radek("ODDELENI.DB", 1, {{"ODD", I97(4)}});
  const auto dil = s.Radek("DILEC.DB", odd, {{"DIL", T97("a")}});
  s.Radek("DILEC.DB", odd, {{"DIL", T97("a")}});   // repeated: what is below it is read into the first
  // The owner of each stand, 11 of kind 1 and 22 of kind 3, is what the land rows below are
  // matched against.
  const auto p1 = s.Radek("POROST.DB", dil, {{"POR", T97("1")}, {"MAJ_KOD", I97(11)}, {"MAJ_DRUH", I97(1)}});
  const auto p2 = s.Radek("POROST.DB", dil, {{"POR", T97("2")}, {"MAJ_KOD", I97(22)}, {"MAJ_DRUH", I97(3)}});
  (void)p1;
  (void)p2;
  // Two other-land rows with one JP; two remaining-area rows with one OST; owners of both stands.
  s.Radek("JINE_POZ.DB", odd, {{"JP", I97(1)}, {"MAJ_KOD", I97(22)}, {"MAJ_DRUH", I97(3)}, {"JP_P", db::TValue{0.5}}});
  // Land rows hang on the compartment and not on a stand, so only the pair MAJ_KOD and MAJ_DRUH
  // leads back to one. The row of the second stand is written first; handing rows out in the order
  // of the stands would swap 0.5 and 0.7.
  s.Radek("JINE_POZ.DB", odd, {{"JP", I97(1)}, {"MAJ_KOD", I97(11)}, {"MAJ_DRUH", I97(1)}, {"JP_P", db::TValue{0.7}}});
  // Owner 99 of kind 9 has no stand here, so both rows fall to the first stand. They share the
  // mark 2, and the result is one element and one message.
  s.Radek("OST_POZ.DB", odd, {{"OST", I97(2)}, {"MAJ_KOD", I97(99)}, {"MAJ_DRUH", I97(9)}});
  s.Radek("OST_POZ.DB", odd, {{"OST", I97(2)}, {"MAJ_KOD", I97(99)}, {"MAJ_DRUH", I97(9)}});
  TScriptedUi ui;
  // The reader must tell of both repetitions. The count of messages at the end of the test makes
  // sure that it says nothing else, above all nothing about the repeated JP.
  ui.ExpectMessage("klíč \"a\" opakuje klíč řádku před ním; řádek se načte do dílce \"a\"");
  ui.ExpectMessage("vyskytuje se duplicitní označení ostatní plochy");
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  model::TOddeleni* o = NactiOddeleniVuz97DleCisla("4", m);
  ASSERT_NE(o, nullptr);
  lhc.GetOddeleniMN()->AddElement(o);
  // Two rows "a" give one subcompartment, and the stands below it are not lost.
  ASSERT_EQ(o->GetDilecMN()->GetCount(), 1);
  auto* d = o->GetIDilec(0);
  ASSERT_EQ(d->GetPorostMN()->GetCount(), 2);
  auto* prvni = d->GetIPorost(0);
  auto* druhy = d->GetIPorost(1);
  // The land of the second stand's owner goes back under that stand; the first stand keeps its own;
  // a row of an owner no stand has goes to the first stand.
  ASSERT_EQ(druhy->GetJinyPozemekMN()->GetCount(), 1);
  EXPECT_EQ(CtiText(*static_cast<TLesniPrvek*>(druhy->GetJinyPozemekMN()->Get(0)), "JP_P"), "0.5");
  ASSERT_EQ(prvni->GetJinyPozemekMN()->GetCount(), 1);
  EXPECT_EQ(CtiText(*static_cast<TLesniPrvek*>(prvni->GetJinyPozemekMN()->Get(0)), "JP_P"), "0.7");
  EXPECT_EQ(prvni->GetOstatniMN()->GetCount(), 1);
  EXPECT_EQ(ui.Messages().size(), 2u);
}

// Unlike remaining areas, where a repeated OST is merged, two rows of other land with the same JP
// stay two elements.
TEST_F(Oddeleni97, DvaJinePozemkyJednohoCislaJsouDvaPrvky) {
  TProstredi97 p;
  p.Sada97();
  PridejRadekSouboru(p.Session, p.Data / "LHC.DB", {{"ID", I97(1)}});
  TRucniSada97 s{p};
  // The compartment gets no row in DILEC.DB or POROST.DB, only land.
  const auto odd = s.Radek("ODDELENI.DB", 1, {{"ODD", I97(5)}});
  s.Radek("JINE_POZ.DB", odd, {{"JP", I97(1)}});
  s.Radek("JINE_POZ.DB", odd, {{"JP", I97(1)}});
  TScriptedUi ui;
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  model::TOddeleni* o = NactiOddeleniVuz97DleCisla("5", m);
  ASSERT_NE(o, nullptr);
  lhc.GetOddeleniMN()->AddElement(o);
  // No subcompartment: the "-" subcompartment and stand hold the land.
  EXPECT_EQ(o->GetIDilec(0)->GetIPorost(0)->GetJinyPozemekMN()->GetCount(), 2);
}

// A storey whose main felling covers only some of its species is reported by species, and the
// species without a felling row reads as 0.
TEST_F(Oddeleni97, DrevinaChybejiciVTezbeObnovniSeHlasi) {
  TProstredi97 p;
  p.Sada97();
  PridejRadekSouboru(p.Session, p.Data / "LHC.DB", {{"ID", I97(1)}});
  TRucniSada97 s{p};
  const auto odd = s.Radek("ODDELENI.DB", 1, {{"ODD", I97(6)}});
  const auto dil = s.Radek("DILEC.DB", odd, {{"DIL", T97("a")}});
  const auto por = s.Radek("POROST.DB", dil, {{"POR", T97("1")}});
  const auto ps = s.Radek("PS.DB", por, {{"PSK", T97("1")}});
  const auto et = s.Radek("ETAZ.DB", ps, {{"ETAZ", T97("1")}});
  s.Radek("DREVINA.DB", et, {{"DR_ZKR", T97("SM")}, {"ZAST", I97(40)}});
  // Beech has a species row but no row of kind 10 below, which is what the first expected message
  // is about.
  s.Radek("DREVINA.DB", et, {{"DR_ZKR", T97("BK")}});
  s.Radek("DREVINA.DB", et, {{"DR_ZKR", T97("SM")}, {"ZAST", I97(60)}});   // repeated: merged, reported
  // Kind 10 fills DR_TO and kind 11 fills DR_TV, both from N_Objem: spruce gets a felling of 80
  // from this row, and beech a thinning of 12 from the last one.
  s.Radek("NAVRH.DB", et, {{"N_Druh_vykonu", I97(10)}, {"N_Zkratka_dreviny", T97("SM")}, {"N_Objem", db::TValue{80.0}}});
  s.Radek("NAVRH.DB", et, {{"N_Druh_vykonu", I97(11)}, {"N_Zkratka_dreviny", T97("SM")}, {"N_Objem", db::TValue{30.0}},
                           {"N_Plocha", db::TValue{1.0}}},
          false);
  // A thinning row far above 900000.
  PridejRadekSouboru(p.Session, p.Data / "NAVRH.DB",
                     {{"VAZBA", I97(et)}, {"N_Druh_vykonu", I97(11)}, {"ID", I97(1500000)}, {"N_Zkratka_dreviny", T97("BK")},
                      {"N_Objem", db::TValue{12.0}}});
  TScriptedUi ui;
  ui.ExpectMessage("Drev: BK chybí v TO dřevina . Zruš TO a navrhni jej znovu.");
  ui.ExpectMessage("vyskytuje se opakovaně");
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  TLHC lhc;
  model::TOddeleni* o = NactiOddeleniVuz97DleCisla("6", m);
  ASSERT_NE(o, nullptr);
  lhc.GetOddeleniMN()->AddElement(o);
  auto* e = o->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0);
  // Keyed by the trimmed mark, because the order of the species is not part of what is tested and
  // a mark may carry blanks. at() throws for a species that is missing, which fails the test
  // instead of following a null pointer.
  std::map<std::string, model::TDrevina*> dr;
  for (int i = 0; i < e->GetDrevinaMN()->GetCount(); ++i) {
    auto* d = static_cast<model::TDrevina*>(e->GetDrevinaMN()->Get(i));
    dr[common::Trimmed(d->GetDR_ZKR())] = d;
  }
  EXPECT_EQ(CtiText(*dr.at("SM"), "DR_TO"), "80");
  EXPECT_EQ(CtiText(*dr.at("BK"), "DR_TO"), "0");
  EXPECT_EQ(CtiText(*dr.at("BK"), "DR_TV"), "12");
  EXPECT_EQ(dr.size(), 2u);
  EXPECT_EQ(CtiText(*dr.at("SM"), "ZAST"), "60");   // the later row's values
  EXPECT_EQ(ui.Messages().size(), 2u);
}

// Some tables hold a row before the write, which shows how each list is stored: TAB_HS and ORGUR2
// are replaced as a whole, while in MAJETKY an existing code keeps its row and only new codes are
// added.
TEST_F(Oddeleni97, CiselnikyZUD) {
  TProstredi97 p;
  p.Sada97();
  PridejRadekSouboru(p.Session, p.Zud / "MAJETKY.DB", {{"MAJ_KOD", I97(7)}, {"MAJ_DRUH", I97(1)}, {"MAJ_NAZ", T97("Obec")}});
  PridejRadekSouboru(p.Session, p.Zud / "TAB_HS.DB", {{"CISLO_HS", I97(99)}, {"NAZEV_HS", T97("starý")}});
  TScriptedUi ui;
  model::TCiselRovez c;
  auto* hs = new model::TCisHsMN();
  c.AddElement(hs);
  c.SetcisHsMN(hs);
  auto* h = new model::TCisHs();
  h->SetName("45");
  h->FCISLO_HS = 45;
  h->FNAZEV_HS = "smrkové";
  h->FOBMYTI = 110;
  h->FOBN_DOBA = 30;
  h->FMZD = 25;
  hs->AddElement(h);
  auto* olh = new model::TOLHMN();
  c.AddElement(olh);
  c.SetOLHMN(olh);
  // The codes differ in every digit and the list has two managers, so the column of running
  // numbers and the column of codes cannot be mistaken for each other further down.
  for (const char* kod : {"12345678", "87654321"}) {
    auto* e = new model::TOLH();
    e->SetName(kod);
    e->FKOD = kod;
    e->FJMENO = std::string("Hospodář ") + kod;
    olh->AddElement(e);
  }
  auto* maj = new model::TmajetkyMN();
  c.AddElement(maj);
  c.SetmajetkyMN(maj);
  // Code 7 is in the table already, with another name and another kind. The kind differs too, so
  // the match that keeps the old row goes by code alone.
  for (auto [kod, naz] : {std::pair{"7", "Jiný název"}, {"8", "Nový"}}) {
    auto* e = new model::Tmajetky();
    e->SetName(kod);
    e->FMAJ_KOD = kod;
    e->FMAJ_DRUH = "2";
    e->FMAJ_NAZ = naz;
    maj->AddElement(e);
  }
  PridejRadekSouboru(p.Session, p.Zud / "ORGUR2.DB", {{"KOD", I97(9)}, {"POPIS", T97("starý revír")}});
  // The braced second item takes the tuple type of the first, so both getters have to return
  // pointers of the same type. These sets are not created here as the three above are; the getters
  // supply them.
  for (auto [mn, kod, popis] : {std::tuple{c.GetOrgUr1MN(), "3", "Správa Jih"}, {c.GetOrgUr2MN(), "31", "Revír Les"}}) {
    auto* e = new model::TOrgUr();
    e->SetName(kod);
    e->FKod = kod;
    e->FPopis = popis;
    mn->AddElement(e);
  }
  auto* ku = new model::TKodPopis();
  ku->SetName("600016");
  ku->FKod = "600016";
  ku->FPopis = "Horní";
  c.GetKatastryMN()->AddElement(ku);
  {
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    UlozCiselnikyDoVuz97(c, m);
    m.Commit();
  }
  const auto t = Radky(p.Session, p.Zud / "TAB_HS.DB");
  // The row 99 is gone and only 45 is left, so the table was emptied before the write.
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0][0], "45");
  EXPECT_EQ(t[0][7], "25");
  const auto o = Radky(p.Session, p.Zud / "OLH.DB");
  ASSERT_EQ(o.size(), 2u);
  // The running number starts at 0, so the second manager has 1; the code itself stands in column
  // 2.
  EXPECT_EQ(o[1][0], "1");
  EXPECT_EQ(o[1][2], "87654321");
  EXPECT_EQ(Radky(p.Session, p.Zud / "ORGUR1.DB"), (std::vector<std::vector<std::string>>{{"3", "Správa Jih"}}));
  EXPECT_EQ(Radky(p.Session, p.Zud / "ORGUR2.DB"), (std::vector<std::vector<std::string>>{{"31", "Revír Les"}}));
  EXPECT_EQ(Radky(p.Session, p.Zud / "KATASTRY.DB"), (std::vector<std::vector<std::string>>{{"600016", "Horní"}}));
  const auto mj = Radky(p.Session, p.Zud / "MAJETKY.DB");
  ASSERT_EQ(mj.size(), 2u);
  EXPECT_EQ(mj[0][3], "Obec");   // an existing code keeps its row
  EXPECT_EQ(mj[1][3], "Nový");
  // Read back: the managers' codes come from ICO_RC.
  TOvr m(p.Session, TRezimOtevreni::Cteni);
  model::TCiselRovez c2;
  NactiCiselnikyVuz97(c2, m);
  ASSERT_EQ(c2.GetOLHMN()->GetCount(), 2);
  EXPECT_EQ(static_cast<model::TOLH*>(c2.GetOLHMN()->Get(1))->FKOD, "87654321");
  for (const char* f : {"TAB_HS.DB", "OLH.DB", "MAJETKY.DB", "ORGUR1.DB", "ORGUR2.DB", "KATASTRY.DB"}) SrovnejSPxlib(p.Session, p.Zud / f);
}

// Every file of a folder, byte for byte.
std::map<std::string, std::string> Obsah97(const fs::path& adresar) {
  // Goes through the files directly in the folder, not those in subfolders. Lock files are left
  // out, as they belong to an open session and would make two equal stores differ.
  std::map<std::string, std::string> o;
  for (const auto& f : fs::directory_iterator(adresar))
    if (f.is_regular_file() && f.path().extension() != ".lck") o[f.path().filename().string()] = CtiSoubor(f.path());
  return o;
}

// The files of the store's folders (data, ZUD, code lists) and of the folder that holds them, by folder.
std::set<std::string> SouboryKolemSkladu97(const TProstredi97& p) {
  // Unlike Obsah97 this keeps lock files and names of subfolders, since a leftover is what it
  // looks for. Each folder has to exist, as directory_iterator throws otherwise. The folder's own
  // name is put in front so that equal file names in two folders stay apart.
  std::set<std::string> o;
  for (const fs::path& adresar : {p.Data, p.Zud, p.Les, p.Program / "CISELNIK"})
    for (const auto& f : fs::directory_iterator(adresar))
      o.insert(adresar.filename().string() + "/" + f.path().filename().string());
  return o;
}

// A store written and then opened only to read: once each is closed, no lock file is left in the
// store's folders nor beside them, and the read adds no file at all.
TEST_F(Oddeleni97, ZapisACteniSkladuNenechavajiVAdresarichZadnyZamek) {
  TProstredi97 p;
  p.Sada97();
  TScriptedUi ui;
  TLHC puvodni;
  model::TOddeleni* o = Vygeneruj97(puvodni);
  {
    TOvr m(p.Session, TRezimOtevreni::Zapis);
    Hlavicka97(m);
    UlozOddeleni_db(*o, m);
    m.Commit();
  }
  // Taken after the writing module has gone out of scope; while it is open its locks may rightly
  // be there.
  const std::set<std::string> poZapisu = SouboryKolemSkladu97(p);
  for (const std::string& f : poZapisu) EXPECT_FALSE(f.ends_with(".lck")) << f;
  {
    TOvr m(p.Session, TRezimOtevreni::Cteni);
    TLHC lhc;
    model::TOddeleni* precteny = NactiOddeleniVuz97DleCisla("7", m);
    ASSERT_NE(precteny, nullptr);
    lhc.GetOddeleniMN()->AddElement(precteny);
  }
  // Comparing the whole sets catches any file the read would add or remove, not just one ending in
  // ".lck".
  EXPECT_EQ(SouboryKolemSkladu97(p), poZapisu);
}

// A pass over the store is "read the next compartment, write it back": the walk ends after the
// compartments the store held when it started, whatever the pass writes, adds or deletes meanwhile.
TEST_F(Oddeleni97, PruchodSkonciIKdyzSeDoSkladuZapisuje) {
  TProstredi97 p;
  p.Sada97();
  TScriptedUi ui;
  {
    TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
    Hlavicka97(z.Modul());
    for (int cislo : {7, 8, 9}) {
      TLHC lhc;
      model::TOddeleni* o = Vygeneruj97(lhc);
      o->SetODD(cislo);
      z.PridejOddeleni(*o);
    }
    z.Commit();
  }
  // Opened anew on the committed store. The walk's changes are never committed, so the checks at
  // the end see them through this same source.
  TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
  EXPECT_TRUE(z.MaOddeleni("8"));
  EXPECT_FALSE(z.MaOddeleni("10"));
  const std::vector<std::string> seznam{"7", "8", "9"};
  EXPECT_EQ(z.SeznamCiselOddeleni(), seznam);
  TLHC lhc;
  std::vector<std::int64_t> prectena;
  z.NaZacatekOddeleni();
  // The limit of 10 ends the loop should the walk ever read its own writes; the test then fails on
  // the list of numbers instead of running on without end.
  while (z.NactiDalsiOddeleni(lhc) && prectena.size() < 10) {
    model::TOddeleni& o = *lhc.GetOddeleni();
    prectena.push_back(o.GetODD());
    // The list is read from the store as it is now, and reading it leaves the walk where it was.
    if (prectena.size() == 1) {
      EXPECT_EQ(z.SeznamCiselOddeleni(), seznam);
    }
    EXPECT_TRUE(z.UlozZnovuOddeleni(o));
    // The walk starts with 7, 8 and 9. While 7 is being handled, 10 is added and 9 deleted, so
    // only 8 follows. This is done once, at the first compartment, when both changes still lie
    // ahead of the walk.
    if (o.GetODD() == 7) {
      // A compartment added during the walk is not read by it, one deleted ahead of it is skipped.
      TLHC novy;
      model::TOddeleni* n = Vygeneruj97(novy);
      n->SetODD(10);
      z.PridejOddeleni(*n);
      EXPECT_TRUE(z.SmazOddeleniDleCisla("9"));
    }
  }
  EXPECT_EQ(prectena, (std::vector<std::int64_t>{7, 8}));
  // 10 comes last; a list sorted as text would put it before 7.
  EXPECT_EQ(z.SeznamCiselOddeleni(), (std::vector<std::string>{"7", "8", "10"}));
  EXPECT_TRUE(z.MaOddeleni("10"));
  EXPECT_FALSE(z.MaOddeleni("9"));
}

// A write that ends halfway, by the user's stop or by an error, must leave both the data folder
// and the ZUD folder byte for byte as they were.
TEST_F(Oddeleni97, ZastaveniNeboChybaUprostredOddeleniNechaZdrojIZudJakByly) {
  TProstredi97 p;
  p.Sada97();
  TLHC puvodni;
  {
    TScriptedUi ui;
    TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
    Hlavicka97(z.Modul());
    z.PridejOddeleni(*Vygeneruj97(puvodni));
    z.Commit();
  }
  // Read once the first source is closed, so this is the committed state, with compartment 7 in
  // it.
  const auto data = Obsah97(p.Data), zud = Obsah97(p.Zud);
  // The first pass stops at a status text, the second fails on a value: 40000 is above 32767, the
  // highest number a signed 16-bit column holds.
  for (bool zastavit : {true, false}) {
    SCOPED_TRACE(zastavit ? "zastavení" : "chyba");
    TLHC lhc;
    model::TOddeleni* o = Vygeneruj97(lhc);
    o->SetODD(8);
    // The failure: a stocking the species table's 16-bit column refuses, in the middle of the stand.
    if (!zastavit) PisText(*o->GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0)->GetIEtaz(0)->GetIDrevina(0), "ZAST", "40000");
    // The set of management groups is empty on purpose. Writing it changes the ZUD folder's tables
    // before the compartment fails, so there is something to undo in that folder as well.
    model::TCiselRovez c;
    auto* hs = new model::TCisHsMN();
    c.AddElement(hs);
    c.SetcisHsMN(hs);
    {
      TScriptedUi ui;
      // The stop is tied to the wording of a status line of the writer; if that wording changes,
      // the write runs through and the expected exception does not come.
      if (zastavit) ui.StopAtStatus("Pred uloz porost");
      TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
      UlozCiselnikyDoVuz97(c, z.Modul());   // TAB_HS emptied in the session
      if (zastavit) EXPECT_THROW(z.PridejOddeleni(*o), EPrikazPrerusen);
      else EXPECT_THROW(z.PridejOddeleni(*o), std::exception);
      EXPECT_TRUE(z.Modul().PravidlaPripojena());   // the writer's scope gave the rules back
      // Closed without a Commit, which drops what the session wrote. The files are compared only
      // after this.
      z.Close();
    }
    // The stop request is not tied to the TScriptedUi, so it has to be cleared by hand or it would
    // also stop the next pass and later tests.
    ui::ClearStopRequest();
    EXPECT_EQ(Obsah97(p.Data), data);
    EXPECT_EQ(Obsah97(p.Zud), zud);
    EXPECT_EQ(Slozky(p.Les), 2);
  }
}

// A VUZ 97 compartment whose values are wider than the set's columns: a mark or code that fits once
// its blanks are left out is stored so; one that does not fit even so refuses the compartment with the
// table, the column, the row and the value named, and the store keeps every byte; a description of use
// and the stand's manager are stored cut with one line in the log window.
TEST_F(Oddeleni97, HodnotaSirsiNezSloupecSeUlozBezMezerNeboSeRadekOdmitne) {
  using TPrvek = std::function<TLesniPrvek&(model::TOddeleni&)>;
  // The cases hold functions instead of elements, because each case builds its own compartment and
  // the element to change exists only then.
  const TPrvek porost = [](model::TOddeleni& o) -> TLesniPrvek& { return *o.GetIDilec(0)->GetIPorost(0); };
  const TPrvek skupina = [](model::TOddeleni& o) -> TLesniPrvek& {
    return *o.GetIDilec(0)->GetIPorost(0)->GetIPorostniSkupina(0);
  };
  const TPrvek bezlesi = [](model::TOddeleni& o) -> TLesniPrvek& { return *o.GetIDilec(0)->GetIPorost(0)->GetIBezlesi(0); };
  // The cut to 30 leaves "louka u potoka za hájovnou, ko". It falls behind the letter á, which
  // takes two bytes in UTF-8, so a cut counted in bytes would keep one letter less.
  const std::string popis = "louka u potoka za hájovnou, kosená";   // 34 characters
  struct TPripad {
    const char* Soubor;
    const char* Sloupec;
    TPrvek Prvek;
    // The property of the element, which may be named otherwise than the column: OLH_98 goes into
    // OLH.
    const char* Vlastnost;
    std::string Hodnota;
    std::string Ulozeno;   // empty: refused
    bool Hlaseni;          // one line in the log window
    std::string Radek;     // the row a refusal names
  };
  // Pairs of a value that fits without its blanks and one that does not: " N" is stored as "N" but
  // "NP" is refused, "  3K" as "3K" but "3K5" is refused. The last two are stored cut, the
  // manager's 12345678 as 123.
  const TPripad pripady[] = {
      {"POROST.DB", "SDR_POR", porost, "SDR_POR", " N", "N", false, ""},
      {"POROST.DB", "SDR_POR", porost, "SDR_POR", "NP", "", false, "oddělení 7, dílec a, porost 1"},
      {"PS.DB", "LT", skupina, "LT", "  3K", "3K", false, ""},
      {"PS.DB", "SLT", skupina, "SLT", "3K5", "", false, "oddělení 7, dílec a, porost 1, skupina 1a"},
      {"BEZLESI.DB", "BZL_VYUZ", bezlesi, "BZL_VYUZ", popis, sys::Utf8Copy(popis, 0, 30), true, ""},
      {"POROST.DB", "OLH", porost, "OLH_98", "12345678", "123", true, ""},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(std::string(c.Soubor) + " " + c.Sloupec + ": \"" + c.Hodnota + "\"");
    // A new store for each case, so the only row of a table is the one this case wrote.
    TProstredi97 p;
    p.Sada97();
    // Taken before the header row is put in, so after a refusal that row must be gone too.
    const auto data = Obsah97(p.Data);
    TScriptedUi ui;
    TLHC lhc;
    model::TOddeleni* o = Vygeneruj97(lhc);
    PisText(c.Prvek(*o), c.Vlastnost, c.Hodnota);
    // Were the setter to trim or cut the value itself, the store would get one that fits and the
    // case would prove nothing.
    ASSERT_EQ(CtiText(c.Prvek(*o), c.Vlastnost), c.Hodnota) << "the element holds the value as given";
    {
      TZdrojVUZ97 z(p.Session, TRezimOtevreni::Zapis);
      Hlavicka97(z.Modul());
      if (c.Ulozeno.empty()) {
        try {
          z.PridejOddeleni(*o);
          ADD_FAILURE() << "written";
        } catch (const db::ETooLong& chyba) {
          // The refusal carries the value as given, blanks and all, not a shortened form. Names of
          // column and file are compared without regard to case, the row's description exactly.
          EXPECT_EQ(chyba.Facts().Value, c.Hodnota);
          EXPECT_TRUE(sys::SameTextAscii(chyba.Facts().Field, c.Sloupec)) << chyba.Facts().Field;
          EXPECT_TRUE(sys::SameTextAscii(chyba.Facts().File.filename().string(), c.Soubor)) << chyba.Facts().File;
          EXPECT_EQ(chyba.Facts().Row, c.Radek);
        }
        z.Close();
      } else {
        z.PridejOddeleni(*o);
        z.Commit();
      }
    }
    if (c.Ulozeno.empty()) {
      EXPECT_EQ(Obsah97(p.Data), data) << "nothing written";
      continue;
    }
    const auto pole = Pole(p.Session, p.Data / c.Soubor);
    // Finds the column by name; its position among the fields is also its position in the rows
    // read below.
    std::size_t i = 0;
    while (i < pole.size() && !sys::SameTextAscii(pole[i].Name, c.Sloupec)) ++i;
    ASSERT_LT(i, pole.size());
    const auto radky = Tabulka97(p, c.Soubor);
    ASSERT_FALSE(radky.empty());
    // Row 0 is the one changed, since Vygeneruj97 makes one stand, one group and one piece of land
    // without forest.
    EXPECT_EQ(radky[0][i], c.Ulozeno);
    SrovnejSPxlib(p.Session, p.Data / c.Soubor);
    // Leaving out blanks loses nothing and is not logged; a cut gives exactly one line, and that
    // line holds the whole value as it was before the cut.
    EXPECT_EQ(ui.Logs().size(), c.Hlaseni ? 1u : 0u) << ::testing::PrintToString(ui.Logs());
    if (c.Hlaseni && !ui.Logs().empty()) EXPECT_NE(ui.Logs()[0].find(c.Hodnota), std::string::npos) << ui.Logs()[0];
  }
}

}  // namespace
}  // namespace dozizi::stores::vuz
