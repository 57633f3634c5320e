// vymenatext_test.cpp — area and exchange texts, the ORP field, multi-valued codes, special statuses,
// storey descriptions and area sums of the level classes, read and written by name.
#include "model/levels/vymenatext.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne_testutil.h"
#include "model/levels/plochy.h"
#include "support/scripted_ui.h"
#include "support/separatorscope.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

class VymenaText : public TUrovneTest {};

// A compartment 1 / subcompartment a / stand 1 under a unit header.
struct TStrom {
  TLHC lhc;
  TOddeleni* odd = nullptr;
  TPorost* por = nullptr;
  TStrom() {
    lhc.GetOddeleniMN()->SetNovyPrvekVzdy("1");
    odd = lhc.GetOddeleniMN()->GetAktualni();
    odd->SetODD(1);
    por = PridejPorost(*PridejDilec(*odd, "a"), "1");
  }
};

TEST_F(VymenaText, AreaTextsFollowTheDecimalSettingExchangeTextsAlwaysUseAPoint) {
  for (const char sep : {'.', ','}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    dozizi::test::TSeparatorScope s(sep);
    TBezlesi b;
    b.SetPlocha(0.5);
    EXPECT_EQ(GetPropTextByName(&b, "BZL_P_st"), std::string("  0") + sep + "50");
    SetPropTextByName(&b, "BZL_V_st", " 1,25 ");
    EXPECT_DOUBLE_EQ(b.HodR(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("Vymera")), 1.25);

    TPorostniSkupina g;
    SetPropTextByName(&g, "Vymera", sep == '.' ? "1.234" : "1,234");
    SetPropTextByName(&g, "PouzivatPlochuJakoVymeru", "True");
    EXPECT_EQ(GetPropTextByName(&g, "PSK_P_XML"), "1.23");
    EXPECT_EQ(GetPropTextByName(&g, "PSK_V_XML"), "1.2300");
    SetPropTextByName(&g, "PouzivatPlochuJakoVymeru", "False");
    g.SetPlocha(0.00004);
    EXPECT_EQ(GetPropTextByName(&g, "PSK_P_XML"), "");
    SetPropTextByName(&g, "PSK_P_XML", "2.345");
    EXPECT_DOUBLE_EQ(g.GetPlocha(), 2.345);

    TEtaz e;
    SetPropTextByName(&e, "ETAZ_PS_XML", " 1,5 ");
    EXPECT_DOUBLE_EQ(e.HodR(TEtaz::Rozlozeni().SlotPodleJmena("ETAZ_PS")), 1.5);
    EXPECT_EQ(GetPropTextByName(&e, "ETAZ_PS_XML"), "1.50");
    SetPropTextByName(&e, "TV_P_XML", "0.125");
    EXPECT_EQ(GetPropTextByName(&e, "TV_P_XML"), "0.12");   // a half to the even neighbour
  }
}

TEST_F(VymenaText, PasmoOhrozeniDashOrEmptyReadsD) {
  TPorost p;
  SetPropTextByName(&p, "PAS_OHR", " - ");
  EXPECT_EQ(GetPropTextByName(&p, "PAS_OHR_XML"), "D");
  SetPropTextByName(&p, "PAS_OHR", "a1 ");
  EXPECT_EQ(GetPropTextByName(&p, "PAS_OHR_XML"), "A1");
  EXPECT_EQ(GetPropTextByName(&p, "PAS_OHR"), "A1");
}

TEST_F(VymenaText, OrpFieldByCadastreMode) {
  struct TPripad {
    const char* Rezim;
    std::int32_t Predem;
    std::int32_t Ulozeno;
  };
  const TPripad pripady[] = {{"ku6mist", 0, 201234}, {"KU9MIST", 205555, 1234}, {"dle dat", 205555, 201234},
                             {"dleDat", 0, 1234}, {"", 205555, 201234}, {"", 0, 1234}};
  for (const auto& p : pripady) {
    SCOPED_TRACE(std::string("mode ") + p.Rezim);
    NastaveniModelu().Katastr6mist9Mist = p.Rezim;
    TPorostniSkupina g;
    g.NastavI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD"), p.Predem);
    SetPropTextByName(&g, "LES_URAD", "1234");
    EXPECT_EQ(g.HodI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD")), p.Ulozeno);
    EXPECT_EQ(GetPropTextByName(&g, "LES_URAD"), "1234");
  }
  TPorostniSkupina g;
  NastaveniModelu().Katastr6mist9Mist = "ku9mist";
  SetPropTextByName(&g, "ORP", "1234");
  EXPECT_EQ(g.HodI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD")), 201234);
  SetPropTextByName(&g, "LES_URAD_Z_KU_KOD", "654321");
  EXPECT_EQ(g.HodI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD")), 6);
}

TEST_F(VymenaText, UnknownCadastreModeKeepsTheFieldAndIsReportedOnce) {
  dozizi::test::TScriptedUi ui;
  NastaveniModelu().Katastr6mist9Mist = "nevim";
  TPorostniSkupina g;
  SetPropTextByName(&g, "LES_URAD", "1234");
  SetPropTextByName(&g, "LES_URAD", "4321");
  EXPECT_EQ(g.HodI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD")), 0);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("nevim"), std::string::npos);
}

TEST_F(VymenaText, ReadingTheExchangeFormsCreatesNoSets) {
  TStrom t;
  auto* s = PridejSkupinu(*t.por, "1");
  TEtaz* e = PridejEtaz(*s, "1");
  for (const char* n : {"ZVL_STATUT_XML", "ZVL_STATUTLom", "ORG_UROVEN", "POR_P"}) GetPropTextByName(t.por, n);
  for (const char* n : {"CISLO_TEL_XML", "EVL_KOD_XML", "NPP_KODLom", "OCHR_PRIR", "EVL_NazevMN_HEL"}) GetPropTextByName(s, n);
  for (const char* n : {"ZAKM_XML", "ODVOZ_TEZ", "PocetPoskozeniVEtazi", "PopisBonVekZakmZast"}) GetPropTextByName(e, n);
  for (TSlotMN slot : {TSlotMN::ZvlSt, TSlotMN::OrgUroven, TSlotMN::Kategorie1}) EXPECT_EQ(t.por->MnozinaKdyzJe(slot), nullptr);
  for (TSlotMN slot : {TSlotMN::NasVlastnik, TSlotMN::EVL, TSlotMN::NPP, TSlotMN::NPR}) EXPECT_EQ(s->MnozinaKdyzJe(slot), nullptr);
  EXPECT_EQ(e->MnozinaKdyzJe(TSlotMN::Drevina), nullptr);
}

TEST_F(VymenaText, ZakmXmlOfAnEmptyStoreyIsTen) {
  TEtaz e;
  EXPECT_EQ(GetPropTextByName(&e, "ZAKM_XML"), "10");
  SetPropTextByName(&e, "VEK", "5");
  EXPECT_EQ(GetPropTextByName(&e, "ZAKM_XML"), "0");
  SetPropTextByName(&e, "VEK", "0");
  PridejDrevinu(e, "SM");
  EXPECT_EQ(GetPropTextByName(&e, "ZAKM_XML"), "0");
}

TEST_F(VymenaText, SpecialStatusExchangeFormsWriteAStatusOncePerStand) {
  for (const bool proZur : {false, true}) {
    SCOPED_TRACE(proZur ? "DUZ export" : "state export");
    TStrom t;
    SetPropTextByName(&t.lhc, "ExportProZUR", proZur ? "True" : "False");
    SetPropTextByName(t.por, "ZVL_STATUT_XML", "29$29$6");
    TZvlStMN* mn = t.por->GetZvlStMn();
    ASSERT_EQ(mn->GetCount(), 3);
    EXPECT_EQ(GetPropTextByName(mn->Get(0), "ZVL_STATUT_XML"), proZur ? "29" : "53");
    EXPECT_EQ(GetPropTextByName(mn->Get(1), "ZVL_STATUT_XML"), "");
    EXPECT_EQ(GetPropTextByName(mn->Get(2), "ZVL_STATUT_XML"), "6");
    EXPECT_EQ(GetPropTextByName(t.por, "ZVL_STATUT_XML"), proZur ? "29$6" : "53$6");
  }
}

TEST_F(VymenaText, SpecialStatusColumnsFillTheRowsBefore) {
  TPorost p;
  SetPropTextByName(&p, "ZVL_STATUT3", "55");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUT"), "0");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUT2"), "0");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUT3"), "55");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUTLom"), "0/0/55");

  SetPropTextByName(&p, "ZVL_STATUT_XML", "55$");
  EXPECT_EQ(p.GetZvlStMn()->GetCount(), 1);
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUT"), "55");
  SetPropTextByName(&p, "ZVL_ST_Pridej", " 55 ");
  SetPropTextByName(&p, "ZVL_ST_Pridej", "  ");
  EXPECT_EQ(p.GetZvlStMn()->GetCount(), 1);
  SetPropTextByName(&p, "ZVL_ST_Pridej", "6");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUTMezery"), "55 6");
  SetPropTextByName(&p, "ZVL_STATUT_XML", " ");
  EXPECT_EQ(p.GetZvlStMn()->GetCount(), 0);
  SetPropTextByName(&p, "ZVL_STATUT2", "");   // no row: "0" first, the empty second is not added
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUTLom"), "0");
}

TEST_F(VymenaText, StoreyDescriptions) {
  TEtaz e;
  SetPropTextByName(&e, "VEK", "40");
  SetPropTextByName(&e, "ZAKM", "9");
  TDrevina* sm = PridejDrevinu(e, "SM ");
  SetPropTextByName(sm, "ZAST", "100");
  SetPropTextByName(sm, "BON_A", "28");
  e.GetDrevinaMN()->SetAktualniPrvek(sm);
  EXPECT_EQ(GetPropTextByName(&e, "PopisBonVekZakmZast"), "28 40 9 SM100");
  TDrevina* bk = PridejDrevinu(e, "BK");
  SetPropTextByName(bk, "ZAST", "100");
  EXPECT_EQ(GetPropTextByName(&e, "PopisZast"), "SM100, BK100");
  EXPECT_EQ(GetPropTextByName(&e, "DrevinaSMaxZast"), "SM");   // the first of equals
  TEtaz prazdna;
  EXPECT_EQ(GetPropTextByName(&prazdna, "DrevinaSMaxZast"), "xxx");
}

TEST_F(VymenaText, OwnerTextHasSixCharacters) {
  dozizi::test::TScriptedUi ui;
  TPorost p;
  SetPropTextByName(&p, "MAJ_DRUH", "1");
  SetPropTextByName(&p, "MAJ_KOD", "23");
  EXPECT_EQ(GetPropTextByName(&p, "VLASTNIK"), "100023");
  SetPropTextByName(&p, "VLASTNIK", "312345");
  EXPECT_EQ(GetPropTextByName(&p, "VLASTNIK"), "312345");
  ui.ExpectMessage("není vlastník \"12345\" šestimístný.");
  SetPropTextByName(&p, "VLASTNIK", "12345");
  EXPECT_EQ(GetPropTextByName(&p, "VLASTNIK"), "312345");
}

TEST_F(VymenaText, FellingDerivationMark) {
  TStrom t;
  auto* s = PridejSkupinu(*t.por, "1");
  TEtaz* e = PridejEtaz(*s, "1");
  SetPropTextByName(e, "ODVOZ_TEZ", "X");   // stored, never read back
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "D");
  SetPropTextByName(s, "NPR_KOD", "0$4");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "I");
  SetPropTextByName(s, "NPR_KOD", "");
  SetPropTextByName(t.por, "ZVL_STATUT", " 2");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "I");
  SetPropTextByName(&t.lhc, "VerzeProCesSvyc", "True");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "D");
  t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("21c");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "I");
}

TEST_F(VymenaText, StandTextLinesFromOneValue) {
  TPorost p;
  SetPropTextByName(&p, "POR_TEXT_Xml", "první@$&druhý@$&");
  ASSERT_EQ(p.GetPOR_TEXT()->Lines.size(), 3u);
  EXPECT_EQ(p.GetPOR_TEXT()->Lines[1], "druhý");
  EXPECT_EQ(p.GetPOR_TEXT()->Lines[2], "");
  SetPropTextByName(&p, "POR_TEXT_Vse", "");
  EXPECT_EQ(p.GetPOR_TEXT()->Lines.size(), 1u);
}

// --- multi-valued codes

TEST_F(VymenaText, CisloTelTexts) {
  TPorostniSkupina g;
  EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_XML"), "0");
  EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_Lom"), "");
  SetPropTextByName(&g, "CISLO_TEL_XML", "12$15");
  EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_Lom"), "12/15");
  for (const char* beze : {"15", "   "}) {
    SetPropTextByName(&g, "PridejCislo_TEL", beze);
    EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_XML"), "12$15") << beze;
  }
  SetPropTextByName(&g, "PridejCislo_TEL", "č. 7");
  EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_XML"), "12$15$7");
  SetPropTextByName(&g, "PridejCislo_TEL", "VymazVse");
  EXPECT_EQ(g.GetNasobny_VlastnikMN()->GetCount(), 0);

  TStrom t;
  auto* s = PridejSkupinu(*t.por, "1");
  SetPropTextByName(s, "CISLO_TEL_Lom", "3/4");
  smazCisloTel(*t.por);
  EXPECT_EQ(GetPropTextByName(s, "CISLO_TEL_Lom"), "");
}

TEST_F(VymenaText, LongIntSetKeepsDuplicatesOfATextAndAddsZeroForBlanks) {
  TNasobny_LongIntMN mn;
  SetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvu", "5$5");
  ASSERT_EQ(mn.GetCount(), 2);
  EXPECT_EQ(static_cast<TNasobny_LongInt*>(mn.Get(1))->GetCISLO_LongInt(), 5);
  framework::TElement* prvni = mn.Get(0);
  SetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvu", " 5 $ 5");   // the same text: untouched
  EXPECT_EQ(mn.Get(0), prvni);
  SetPropTextByName(&mn, "PridejCislo_LongInt", "   ");
  EXPECT_EQ(GetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvuLom"), "5/5/0");
  SetPropTextByName(&mn, "PridejCislo_LongInt", "0");
  EXPECT_EQ(mn.GetCount(), 3);
  SetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvu", "x$-3$");
  EXPECT_EQ(GetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvu"), "0$-3");
  EXPECT_EQ(mn.Get(1)->GetName(), "NasLongInt -3");
}

// --- area sums

TEST_F(VymenaText, StandSoilRoundsTheRunningTotal) {
  TStrom t;
  for (const char* psk : {"1", "2", "3"}) PridejSkupinu(*t.por, psk);
  const double plochy[] = {0.33, 0.33, 0.34};
  auto skupiny = t.por->GetPorostniSkupinaMN();
  for (int i = 0; i < 3; ++i) static_cast<TPorostniSkupina*>(skupiny->Get(i))->SetPlocha(plochy[i]);
  EXPECT_EQ(PorostniPuda(*t.por), 1.0);
  EXPECT_DOUBLE_EQ(std::stod(GetPropTextByName(t.por, "POR_P")), 1.0);
  EXPECT_DOUBLE_EQ(PorostniPuda(*t.odd), 1.0);
  for (int i = 0; i < 3; ++i) SetPropTextByName(skupiny->Get(i), "Vymera", "0.004");
  EXPECT_DOUBLE_EQ(PorostniPuda_V(*t.por), 0.004);
}

TEST_F(VymenaText, DeletedGroupsDoNotCount) {
  TStrom t;
  t.por->SetPuvodni_oznaceni("1");
  auto* a = PridejSkupinu(*t.por, "1");
  auto* b = PridejSkupinu(*t.por, "2");
  a->SetPlocha(1.0);
  b->SetPlocha(2.0);
  t.por->PresunDoSmazPorostniSkupinu(b);
  ASSERT_EQ(t.por->GetSmazanyPorostniSkupinaMN()->GetCount(), 1);
  EXPECT_DOUBLE_EQ(PorostniPuda(*t.por), 1.0);
  EXPECT_DOUBLE_EQ(PlochaPUPFL(*t.odd), 1.0);
}

TEST_F(VymenaText, LandUseRowsAndOneMessageForABadCode) {
  TStrom t;
  auto pridej = [&](const char* vyuziti, double plocha) {
    auto* b = new TBezlesi();
    t.por->GetBezlesiMN()->AddElement(b);
    SetPropTextByName(b, "VYUZITI", vyuziti);
    b->SetPlocha(plocha);
  };
  pridej("LS", 0.5);
  pridej("XX", 0.7);
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage(" je chybné využití XX");
  EXPECT_DOUBLE_EQ(PlochaVyuziti(*t.por, 4), 0.5);
  EXPECT_DOUBLE_EQ(PlochaBEZLESI(*t.por), 1.2);
}

TEST_F(VymenaText, CadastreBreakdownGrowsBeyondFortyCodes) {
  TStrom t;
  for (int i = 0; i < 45; ++i) {
    auto* s = PridejSkupinu(*t.por, std::to_string(i + 1));
    s->SetPlocha(1.0);
    SetPropTextByName(s, "KU_KOD", std::to_string(700000 + i % 43));
  }
  EXPECT_EQ(PocetKatastruZeSkupin(*t.por), 43);
  EXPECT_EQ(GetPropTextByName(t.por, "PocetKatastruZeSkupin"), "43");
  t.por->PoradiAktualnihoVyuziti = 42;
  EXPECT_EQ(CisloAktualnihoKatastruZeSkupin(*t.por), "700041");
  t.por->PoradiAktualnihoVyuziti = 1;
  EXPECT_DOUBLE_EQ(PlochaAktualnihoKatastruZeSkupin(*t.por), 2.0);
}

}  // namespace
}  // namespace dozizi::model::test
