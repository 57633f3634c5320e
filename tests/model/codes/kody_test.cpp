// kody_test.cpp — nature-protection codes, code-list names, organisation levels, owners and the IDC
// compartment identifier, on small code lists written in a temporary program folder.
#include "model/codes/kody.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "framework/propaccess.h"
#include "model/barvy.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/urovne_testutil.h"
#include "model/levels/vymenatext.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;
using TRadek = std::vector<std::string>;

// The tests write small code lists as Paradox tables, set properties of model objects as text and
// compare what the derived properties return. A list reaches the code in one of two ways: as a
// closed file in the ciselnik folder, looked up there, or as an open table put into a holder slot
// by DoSlotu. The set-up builds a unit with compartment 7, subcompartment a, stand 1 and group 1,
// and adds the code-list holder to that unit, so objects below it can find the lists. Objects
// created on their own, outside the unit, show what happens without any lists.
class Kody : public TUrovneTest {
 protected:
  // A code list in the ciselnik folder: text fields of the names given, one row per line.
  std::filesystem::path Tabulka(const std::string& soubor, const std::vector<std::string>& pole,
                                const std::vector<TRadek>& radky) {
    const std::filesystem::path cesta = FSlozka / "ciselnik" / soubor;
    // The first list of a test creates the ciselnik folder; for later lists the call finds it
    // there and does nothing.
    std::filesystem::create_directories(cesta.parent_path());
    db::TTable t(FSession);
    t.SetTableName(cesta.string());
    // The field definitions must be complete before CreateTable. Every column is text, so codes
    // are stored as text too.
    for (const std::string& p : pole) t.FieldDefs.push_back(db::TFieldDef{p, db::TFieldType::Alpha, 40});
    t.CreateTable();
    t.Open();
    for (const TRadek& r : radky) {
      t.Append();
      // The loop runs over the values of the row, not over the fields, so a row may be shorter
      // than the field list but never longer.
      for (std::size_t i = 0; i < r.size(); ++i) t.Fields(static_cast<int>(i)).SetValue(db::TValue{r[i]});
      t.Post();
    }
    // Closed so that the file can be opened again, by the code under test or by DoSlotu with a
    // table object of its own.
    t.Close();
    return cesta;
  }
  // The same table opened and put into a slot that only a data module fills.
  void DoSlotu(common::tciselnik::TSlot slot, const std::string& soubor, const std::vector<std::string>& pole,
               const std::vector<TRadek>& radky) {
    auto t = std::make_unique<db::TTable>(FSession);
    t->SetTableName(Tabulka(soubor, pole, radky).string());
    t->Open();
    FCiselnik->NastavTabulku(slot, t.get());
    // The slot was given the plain pointer. Moving the unique_ptr does not move the table, so that
    // pointer stays valid as long as FOtevrene keeps the entry.
    FOtevrene.push_back(std::move(t));
  }

  void SetUp() override {
    TUrovneTest::SetUp();
    FCiselnik = new common::tciselnik(FSession);
    // The holder joins the unit before the compartments and stands are made. FCiselnik stays as a
    // plain pointer for filling slots.
    FLhc.AddElement(FCiselnik);
    FLhc.GetOddeleniMN()->SetNovyPrvekVzdy("7");
    // The element just added is the current one, so it has to be picked up before anything else
    // moves the current position.
    FOdd = FLhc.GetOddeleniMN()->GetAktualni();
    FOdd->SetODD(7);
    FPor = PridejPorost(*PridejDilec(*FOdd, "a"), "1");
    FSkup = PridejSkupinu(*FPor, "1");
  }

  // Members are destroyed in reverse order, so the folder and the session declared first outlive
  // the open tables and the unit.
  dozizi::test::TTestFolder FSlozka;
  db::TSession FSession;
  std::vector<std::unique_ptr<db::TTable>> FOtevrene;   // destroyed after the unit below
  TLHC FLhc;
  common::tciselnik* FCiselnik = nullptr;
  TOddeleni* FOdd = nullptr;
  TPorost* FPor = nullptr;
  TPorostniSkupina* FSkup = nullptr;
};

// --- nature protection

TEST_F(Kody, ProtectionTextRoundTripsAndClears) {
  // A group outside any unit is enough here, as the codes and their text form need no code list.
  TPorostniSkupina g;
  SetPropTextByName(&g, "EVL_KOD", "5$7");
  SetPropTextByName(&g, "PO_KOD", "12");
  SetPropTextByName(&g, "NP_Z_KOD", "3");
  SetPropTextByName(&g, "NPP_KODLom", "4/9");
  SetPropTextByName(&g, "SCHU_KOD", "8");
  const std::string text = GetPropTextByName(&g, "OCHR_PRIR");
  // Several codes of one kind are joined by a slash, whether they were set with $ or with a slash,
  // and each kind ends in "; ". A zone is written even when its area has no code.
  EXPECT_EQ(text, "EVL:5/7; PO:12; NP-Z:3; NPP:4/9; SCHU:8; ");
  TPorostniSkupina h;
  SetPropTextByName(&h, "OCHR_PRIR", text);
  // The kinds never set are compared too, so reading the text must not give a code to a kind it
  // does not name.
  for (const char* n : {"EVL_KOD", "NPP_KOD", "NPR_KOD", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "PP_KOD",
                        "PR_KOD", "SCHU_KOD"})
    EXPECT_EQ(GetPropTextByName(&h, n), GetPropTextByName(&g, n)) << n;
  SetPropTextByName(&h, "OCHR_PRIR", "");
  EXPECT_EQ(GetPropTextByName(&h, "OCHR_PRIR"), "");
  EXPECT_EQ(h.GetEVL_KODmn()->GetCount(), 0);
}

// The keys are read wherever they stand. Of PO:3 and PO:8 the first counts, and NPR:6 is read
// although no semicolon closes it.
TEST_F(Kody, ProtectionKeysInAnyOrderFirstOccurrenceWinsNoTailMatches) {
  TPorostniSkupina g;
  SetPropTextByName(&g, "OCHR_PRIR", "NPP:4/9; NP:2; PO:3; PO:8; NPR:6");
  EXPECT_EQ(GetPropTextByName(&g, "PO_KOD"), "3");
  EXPECT_EQ(GetPropTextByName(&g, "NP_KOD"), "2");
  EXPECT_EQ(GetPropTextByName(&g, "PP_KOD"), "0");   // "PP:" is not the tail of "NPP:"
  EXPECT_EQ(GetPropTextByName(&g, "PR_KOD"), "0");
  EXPECT_EQ(GetPropTextByName(&g, "NPP_KODLom"), "4/9");
  EXPECT_EQ(GetPropTextByName(&g, "NPR_KOD"), "6");
  // This form gives only the names of the kinds, in its own order and not that of the input. NP
  // has a code here and is still not named.
  EXPECT_EQ(GetPropTextByName(&g, "OCHR_PRIR_sumava"), "PO NPP NPR ");
  VynulujOchrPrirDleKategPor(g);
  EXPECT_EQ(GetOCHR_PRIR(g), "");
}

TEST_F(Kody, ProtectionExchangeFormsAndAZoneAlone) {
  TBezlesi b;
  EXPECT_EQ(GetPropTextByName(&b, "EVL_KOD_XML"), "0");
  SetPropTextByName(&b, "EVL_KOD_XML", "10$20");
  EXPECT_EQ(GetPropTextByName(&b, "EVL_KODLom"), "10/20");
  // "0" is the exchange form of an empty set, so writing it removes the codes 10 and 20 and does
  // not store a code 0.
  SetPropTextByName(&b, "EVL_KOD_XML", "0");
  EXPECT_EQ(b.GetEVL_KODmn()->GetCount(), 0);
  SetPropTextByName(&b, "CHKO_Z_KOD", "2");
  EXPECT_EQ(GetPropTextByName(&b, "OCHR_PRIR"), "CHKO-Z:2; ");
  EXPECT_EQ(GetPropTextByName(&b, "OCHR_PRIR_sumava"), "");
}

// The _HEL names are empty when no code is set, while the plain name looks up code 0 and finds
// "žádná" for PO. Names of several codes are joined by "@$&".
TEST_F(Kody, ProtectionNamesAndUnknownCodes) {
  Tabulka("C_OCHR_PO.DB", {"Kod", "POPIS"}, {{"0", "žádná"}, {"12", "Šumava"}});
  Tabulka("C_OCHR_EVL.DB", {"Kod", "POPIS"}, {{"10", "Boubín"}, {"20", "Blanice"}});
  SetPropTextByName(FSkup, "EVL_KOD", "10$20");
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_Nazev_HEL"), "");
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_Nazev"), "žádná");
  EXPECT_EQ(GetPropTextByName(FSkup, "EVL_NazevMN_HEL"), "Boubín@$&Blanice");
  SetPropTextByName(FSkup, "PO_KOD", "12");
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_Nazev_HEL"), "Šumava");
  EXPECT_EQ(GetPropTextByName(FSkup, "CHKO_Nazev"), "*zz1*0");   // no such list in the folder
  // The check lists each code that its list does not confirm. EVL 10 is listed and 30 is not, PO
  // 12 is listed, and CHKO is reported with 0 because its list does not exist.
  SetPropTextByName(FSkup, "EVL_KOD", "10$30");
  const std::string chyba = GetPropTextByName(FSkup, "ChybaVOchrPrir");
  EXPECT_NE(chyba.find("  CHKO=0 ,kod není v poradku."), std::string::npos);
  EXPECT_NE(chyba.find("  EVL=30 ,kod není v poradku."), std::string::npos);
  EXPECT_EQ(chyba.find("  PO="), std::string::npos);
  EXPECT_EQ(chyba.find("EVL=10"), std::string::npos);
}

// --- names

TEST_F(Kody, DamageAndFellingNames) {
  Tabulka("Cis_Posk.DB", {"Kod", "POPIS"}, {{"3", "loupání"}});
  Tabulka("Zp_TEZBY.db", {"Kod", "POPIS"}, {{"1", "1 - holá seč"}, {"2", "bez pomlčky"}});
  TEtaz* e = PridejEtaz(*FSkup, "1");
  TDrevina* d = PridejDrevinu(*e, "SM");
  auto* p = new TPoskozeni();
  d->GetPoskozeniMN()->AddElement(p);
  p->SetPOSKOZ_D(3);
  SetPropTextByName(p, "POSKOZ_R", "20");
  // The numeric form joins kind 3 and extent 20 as "3-20%". The worded form puts the list's name
  // in place of the kind.
  EXPECT_EQ(GetPropTextByName(p, "POSKOZ_ciselne"), "3-20%");
  EXPECT_EQ(GetPropTextByName(p, "POSKOZ_Slovne"), "loupání -20%");
  EXPECT_EQ(GetPropTextByName(d, "Poskozeni_Ciselne_sMezerou"), "3-20%");
  SetPropTextByName(e, "TO_ZPUSOB", "1");
  // Everything up to and including the dash is cut, so the space after it remains. A name without
  // a dash comes back whole.
  EXPECT_EQ(GetPropTextByName(e, "TO_ZPUSOB_JenomNazev"), " holá seč");
  SetPropTextByName(e, "TO_ZPUSOB", "2");
  EXPECT_EQ(GetPropTextByName(e, "TO_ZPUSOB_JenomNazev"), "bez pomlčky");
  SetPropTextByName(e, "TO_ZPUSOB", "9");
  // "*zz2*" and the code mark a code missing from an existing list; a missing list gives "*zz1*"
  // instead.
  EXPECT_EQ(GetPropTextByName(e, "TO_ZPUSOB_nazev"), "*zz2*9");
}

TEST_F(Kody, SpeciesNamesAndTheirNumber) {
  // SM has no German abbreviation, so its full German name is used, while BK has "Bu" and gives
  // that. Both lack something different, which lets one list cover both fallbacks.
  Tabulka("CIS_DREV.DB", {"CKOD", "POPIS_CS", "POP_NEMEC", "KOD_NEM", "Cislo_SLHP"},
          {{"SM", "smrk ztepilý", "Fichte", "", "1"}, {"BK", "buk lesní", "Buche", "Bu", ""}});
  TEtaz* e = PridejEtaz(*FSkup, "1");
  TDrevina* sm = PridejDrevinu(*e, "SM");
  TDrevina* bk = PridejDrevinu(*e, "BK");
  TDrevina* xx = PridejDrevinu(*e, "XX");
  EXPECT_EQ(GetPropTextByName(sm, "DR_NAZ"), "smrk ztepilý");
  EXPECT_EQ(GetPropTextByName(sm, "Zkratka_nebo_Nazev_nemecky"), "Fichte");
  EXPECT_EQ(GetPropTextByName(bk, "Zkratka_nebo_Nazev_nemecky"), "Bu");
  EXPECT_EQ(GetPropTextByName(xx, "Zkratka_nebo_Nazev_nemecky"), "*zz2*XX");
  EXPECT_EQ(GetPropTextByName(sm, "Cislo_SLHP"), "1");
  // An empty column and a code missing from the list give 0 instead of a parse error.
  EXPECT_EQ(GetPropTextByName(bk, "Cislo_SLHP"), "0");
  EXPECT_EQ(GetPropTextByName(xx, "Cislo_SLHP"), "0");
}

TEST_F(Kody, FellingCellColourAsItsStateCode) {
  TDrevina d;
  EXPECT_EQ(GetPropTextByName(&d, "DR_TObarva"), "-1");   // untracked
  // Until this call the cell has no tracked state and reads as -1, so it has to come before
  // SetBarva. Aqua then reads as 5.
  d.VlastnostiMNCreate();
  d.SetBarva("DR_TO", clAqua);
  EXPECT_EQ(GetPropTextByName(&d, "DR_TObarva"), "5");
}

TEST_F(Kody, LandKindsInOrder) {
  Tabulka("Cis_Bezl.db", {"Kod", "POPIS"}, {{"LS", "lesní sklad"}});
  auto* b = new TBezlesi();
  FPor->GetBezlesiMN()->AddElement(b);
  SetPropTextByName(b, "BZL_DRUH", "LS");
  EXPECT_EQ(GetPropTextByName(b, "BZL_DRUHVPoradku"), "True");
  // A kind missing from the list is still stored; only the check property turns to "False".
  SetPropTextByName(b, "BZL_DRUH", "QQ");
  EXPECT_EQ(GetPropTextByName(b, "BZL_DRUHVPoradku"), "False");
}

TEST_F(Kody, OfficeNamesAndRegion) {
  Tabulka("ORP.DB", {"Kod", "POPIS", "KN"}, {{"201234", "12-Strakonice", "CZ031"}, {"205555", "Praha", "CZ011"}});
  NastaveniModelu().Katastr6mist9Mist = "ku6mist";
  // The four-digit 1234 is found under 201234 in the list. The name then loses its number and
  // dash, and the region comes from the KN column.
  SetPropTextByName(FSkup, "LES_URAD", "1234");
  EXPECT_EQ(GetPropTextByName(FSkup, "LES_URAD_NazevBezCisla"), "Strakonice");
  EXPECT_EQ(GetPropTextByName(FSkup, "KRAJ"), "CZ031");
  SetPropTextByName(FSkup, "LES_URAD", "5555");
  // Office 205555 has CZ011 in the list, yet the region returned is CZ010, so the column is not
  // passed on unchanged in this case.
  EXPECT_EQ(GetPropTextByName(FSkup, "KRAJ"), "CZ010");
  SetPropTextByName(FSkup, "LES_URAD", "205556");
  EXPECT_EQ(GetPropTextByName(FSkup, "KRAJ"), "*++");   // not in the list
  NastaveniModelu().Katastr6mist9Mist = "ku9mist";
  SetPropTextByName(FSkup, "LES_URAD_Z_KU_KOD", "19999900");
  EXPECT_EQ(GetPropTextByName(FSkup, "KRAJ"), "*++");
}

TEST_F(Kody, OrpFromTheCadastreKeepsAGoodValueOnFailure) {
  DoSlotu(common::tciselnik::ktb_Katastry, "Katastry.DB", {"Kod", "ORP"}, {{"700001", "1234"}, {"700002", ""}});
  SetPropTextByName(FSkup, "NactiORPzKU", "700001");   // empty mode counts as "dleDat"
  EXPECT_EQ(GetPropTextByName(FSkup, "LES_URAD"), "1234");
  dozizi::test::TScriptedUi ui;
  // 700002 is listed with an empty ORP and 799999 is not listed. Both leave 1234 in place and give
  // one message each.
  for (const char* ku : {"700002", "799999"}) SetPropTextByName(FSkup, "NactiORPzKU", ku);
  EXPECT_EQ(GetPropTextByName(FSkup, "LES_URAD"), "1234");
  EXPECT_EQ(ui.Messages().size(), 2u);
  // This group belongs to no unit and so has no code lists. It keeps 77, and the third message
  // comes from it.
  TPorostniSkupina bezCiselniku;
  SetPropTextByName(&bezCiselniku, "LES_URAD", "77");
  SetPropTextByName(&bezCiselniku, "NactiORPzKU", "700001");
  EXPECT_EQ(GetPropTextByName(&bezCiselniku, "LES_URAD"), "77");
  EXPECT_EQ(ui.Messages().size(), 3u);
}

TEST_F(Kody, UnitCodeOfTheExchangeText) {
  Tabulka("LHC_ZUR.DB", {"LHC_KOD", "LHC_KOD_ZUR"}, {{"123456", "4321"}});
  Tabulka("LHC_SSL_ZUR.DB", {"LHC_KOD", "LHC_KOD_ZUR"}, {{"654321", "5555"}});
  SetPropTextByName(&FLhc, "LHC_KOD", "123456");
  EXPECT_EQ(GetPropTextByName(&FLhc, "LHC_KOD_XML"), "123456");   // a state export keeps a state code
  // With this export on, the state code 123456 is replaced by its partner 4321 from the table. The
  // stored LHC_KOD itself is not what changes.
  SetPropTextByName(&FLhc, "ExportProZUR", "True");
  EXPECT_EQ(GetPropTextByName(&FLhc, "LHC_KOD_XML"), "4321");
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("V XML bude uveden LHC_KOD pro státní správu.");
    // 123457 is in neither table, so the state code is used as it is and the user is told.
    SetPropTextByName(&FLhc, "LHC_KOD", "123457");
    EXPECT_EQ(GetPropTextByName(&FLhc, "LHC_KOD_XML"), "123457");
  }
  SetPropTextByName(&FLhc, "ExportProZUR", "False");
  // Writing goes the other way: 5555 is found in the second table and the unit gets its state code
  // 654321.
  SetPropTextByName(&FLhc, "LHC_KOD_XML", "5555");
  EXPECT_EQ(GetPropTextByName(&FLhc, "LHC_KOD_XML"), "654321");
}

TEST_F(Kody, ManagementSetNamesFromTheTable) {
  DoSlotu(common::tciselnik::kTb_HS, "HS.DB", {"CISLO_HS", "NAZEV_HS", "SEST_DTO"}, {{"523", "živná", "N"}});
  TEtaz* e = PridejEtaz(*FSkup, "1");
  SetPropTextByName(e, "HS", "523");
  EXPECT_EQ(GetPropTextByName(e, "HS_nazev"), "živná");
  EXPECT_EQ(GetPropTextByName(e, "HS_JdeDoSestavDTO"), "False");
  // Only a listed "N" keeps a set out of the reports, so a set missing from the table counts as
  // included.
  SetPropTextByName(e, "HS", "131");
  EXPECT_EQ(GetPropTextByName(e, "HS_JdeDoSestavDTO"), "True");   // not listed
}

TEST_F(Kody, CadastreNameOfTheCurrentRow) {
  Tabulka("KU6.DB", {"Kod", "POPIS"}, {{"612345", "Lhota"}});
  SetPropTextByName(FSkup, "KU_KOD", "612345");
  // Row 1 selects the stand's only group, whose cadastre code 612345 gives the name.
  FPor->PoradiAktualnihoVyuziti = 1;
  EXPECT_EQ(NazevAktualnihoKatastruZeSkupin(*FPor), "Lhota");
  EXPECT_EQ(GetPropTextByName(FSkup, "NazevKatastru"), "Lhota");
}

// --- organisation levels, managers and owners

TEST_F(Kody, LevelsByPosition) {
  // Setting level 3 on an empty set fills the two levels before it with 0, which keeps the
  // position of each level in the text.
  SetPropTextByName(FPor, "ORG_UROVEN3", "7");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN"), "0$0$7");
  // The letter is dropped and 12 is stored. The blank value below changes nothing, so level 2
  // still reads 12 afterwards.
  SetPropTextByName(FPor, "ORG_UROVEN2", "A12");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN2"), "12");
  SetPropTextByName(FPor, "ORG_UROVEN2", "  ");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN"), "0$12$7");
  // The closing $ does not add a fourth, empty level.
  SetPropTextByName(FPor, "ORG_UROVEN", "1$23$456$");
  EXPECT_EQ(FPor->GetOrg_UrovenMn()->GetCount(), 3);
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN2"), "23");
  SetPropTextByName(FPor, "ORG_UROVEN", "");
  EXPECT_EQ(FPor->GetOrg_UrovenMn()->GetCount(), 0);
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN1"), "");
}

TEST_F(Kody, NamesFromTheCodeListSets) {
  auto* cr = new TCiselRovez();
  cr->SetName("CiselRovez");
  FLhc.AddElement(cr);
  // Creates the entry and makes it current; its code and name are then filled in directly through
  // the cast pointer.
  cr->GetOrgUr1MN()->SetNovyPrvek("2");
  auto* r = static_cast<TKodPopis*>(cr->GetOrgUr1MN()->GetAktualniPrvek());
  r->FKod = "2";
  r->FPopis = "Závod Jih";
  SetPropTextByName(FPor, "ORG_UROVEN", "2$15$3");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN1_nazev"), "Závod Jih");
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN2_nazev"), "*0");      // an empty level-2 list
  EXPECT_EQ(GetPropTextByName(FPor, "ORG_UROVEN3_nazev"), "*zz1*3");  // level 3 needs both lists

  SetPropTextByName(FSkup, "KU_KOD_xml", "612345");
  // The same cadastre code arrives through two properties, and the list must still hold a single
  // entry for it.
  SetPropTextByName(FSkup, "KATUZE_KOD", "612345");
  EXPECT_EQ(GetPropTextByName(FSkup, "KU_KOD"), "612345");
  ASSERT_EQ(cr->GetKatastryMN()->GetCount(), 1);
  EXPECT_EQ(static_cast<TKodPopis*>(cr->GetKatastryMN()->Get(0))->FKod, "612345");

  EXPECT_EQ(GetPropTextByName(FSkup, "SCHU_Nazev"), "");
  SetPropTextByName(FSkup, "SCHU_KOD", "4");
  EXPECT_EQ(GetPropTextByName(FSkup, "SCHU_Nazev"), "*");   // no protected-area list
}

TEST_F(Kody, CompartmentIdentifierFromTheLevels) {
  SetPropTextByName(FPor, "ORG_UROVEN", "2$15$3");
  // The levels are set on the stand and the compartment's number is made from them: 2 × 1,000,000
  // + 15 × 1,000 + 3 = 2015003.
  EXPECT_EQ(Id_z_Orgur(*FOdd), 2015003);
  SetPropTextByName(&FLhc, "PUVOD_DAT", "LHP 160");
  // With this origin of the data the first level alone is the identifier.
  EXPECT_EQ(Id_z_Orgur(*FOdd), 2);
  SetPropTextByName(&FLhc, "PUVOD_DAT", "");
  // A compartment with no stand has no levels to read and gives 0.
  TOddeleni prazdne;
  EXPECT_EQ(Id_z_Orgur(prazdne), 0);
}

TEST_F(Kody, CompartmentIdentifierRefusesLevelsThatDoNotFit) {
  // 1,1000,0 and 1,1,0 would share 2000000 / 1001000 otherwise; 3000 × 1,000,000 overflows.
  for (const char* urovne : {"1$1000$0", "1$0$1000", "3000$0$0", "2147$483$648"}) {
    SCOPED_TRACE(urovne);
    dozizi::test::TScriptedUi ui;
    SetPropTextByName(FPor, "ORG_UROVEN", urovne);
    EXPECT_EQ(Id_z_Orgur(*FOdd), 0);
    EXPECT_EQ(ui.Messages().size(), 1u);
  }
  // The largest value that still fits, one below the refused case, must pass.
  SetPropTextByName(FPor, "ORG_UROVEN", "2147$483$647");
  EXPECT_EQ(Id_z_Orgur(*FOdd), 2147483647);
}

TEST_F(Kody, ManagerAndOwner) {
  DoSlotu(common::tciselnik::ktb_OLH, "OLH.DB", {"Kod", "POPIS", "OLH_LIC"}, {{"5", "Novák", "L-55"}});
  SetPropTextByName(FPor, "OLH_98", "5");
  EXPECT_EQ(GetPropTextByName(FPor, "OLH_LIC"), "L-55");
  EXPECT_EQ(GetPropTextByName(FPor, "OLH_nazev"), "Novák");
  SetPropTextByName(FPor, "OLH_98", "9");
  EXPECT_EQ(GetPropTextByName(FPor, "OLH_LIC"), "*zz2*9");
  // Without a stand above it the bezlesí has no owner to read, and both properties give "0".
  TBezlesi samotne;
  EXPECT_EQ(GetPropTextByName(&samotne, "MAJ_KOD"), "0");
  EXPECT_EQ(GetPropTextByName(&samotne, "MAJ_DRUH"), "0");
  SetPropTextByName(FPor, "MAJ_KOD", "123");
  // The owner is set on the stand and read through its group.
  EXPECT_EQ(GetPropTextByName(FSkup, "MAJ_KOD"), "123");
  EXPECT_EQ(GetPropTextByName(&FLhc, "KAVR_KOD"), "0");
}

}  // namespace
}  // namespace dozizi::model::test
