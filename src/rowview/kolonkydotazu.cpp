// kolonkydotazu.cpp — the query-column catalogue and its standard content.
#include "rowview/kolonkydotazu.h"

#include "common/texthelpers.h"
#include "framework/rovezclasses.h"
#include <algorithm>
#include <string_view>

#include "platform/sys/text.h"
#include "rowview/kurzor.h"
#include "rowview/podminky.h"
#include "rowview/prezcele.h"

namespace dozizi::rowview {

using framework::TTypeKind;

namespace {

// Indexed by the numeric value of TTypeKind, so the order must follow the enumeration. The two
// functions that use it count to 18, the number of names here; a name added or removed means
// changing them too.
const char* const kNazvyDruhu[] = {"Unknown", "Integer", "Char",   "Enumeration", "Float",  "String",
                                   "Set",     "Class",   "Method", "WChar",       "LString", "WString",
                                   "Variant", "Array",   "Record", "Interface",   "Int64",  "DynArray"};

// The standard catalogue: level, then name and length of each column.
struct TStd {
  // Several entries may name the same level: Porost and Oddeleni each occur twice, which lets some
  // of their columns stand later in the catalogue.
  const char* Objekt;
  const char* Sloupce;   // "NAME length" pairs separated by ", "
};

// The order here is the order of the catalogue's rows. Each item needs a name, a space and a whole
// number, since NovyDotaz converts the last part with std::stoi, which throws on anything else. A
// name may recur on several levels, as KU_KOD does, and gives a separate column for each.
const TStd kStandard[] = {
    {"Oddeleni", "ODD 4"},
    {"Dilec", "DIL 1"},
    {"Porost",
     "POR 1, POR_P 10, POR_V 10, PAS_OHR 1, LES_OBL 2, LES_PODOBL 2, KAT_SPEC 3, ZVL_STATUT 3, ZVL_STATUT_XML 20, "
     "MAJ_KOD 10, MAJ_DRUH 2, MAJ_NAZ 200, SDR_POR 1, DRUH_POZ 2, OLH 10, POR_TEXT_string 255, HIST_ROZD 10, "
     "HIST_LHC 10, HIST_LHPOD 12, KATEG_ST 4, HlavniKATEGORIE 4, DRUH_UZIV_ST 2, TER_SK_POR_ST 2, ORG_UR1 3, "
     "ORG_UR2 3, ORG_UR3 3, ORG_UROVEN1_nazev 80, ORG_UROVEN2_nazev 80, ORG_UROVEN3_nazev 80, OLH_nazev 80, "
     "DRUH_POZ_nazev 80, LES_OBL_nazev 80, LES_PODOBL_nazev 80, ZVL_STATUT_nazev 80, LV_C 40, PARCIS_C 40, "
     "PARPOD_C 40, PARDIL_C 40, PARVYM_C 40, DRUH_POZ_C 40, PUPFL_C 40, TEZB_VYP_C 40, TEZB_MAX_C 40, "
     "LesniPoz_C 40, JinePoz_C 40, RodneCis_C 40, JmePrijm_C 200, ICO_C 40, ObchodJm_C 40, Zastupce_C 40, "
     "PSC_C 40, AdrObec_C 40, AdrUlice_C 40, AdrCDomu_C 40, Obec_C 40, OSTATNI_C 40, KOD_C 40, DOPLKOD_C 40, "
     "CISJEDN_C 40, DATVYDANI_C 40, UZIVATEL_C 200, ZADATEL_C 200, CISORG_C 40, ODB_SPR_C 40, NAJDATE_C 40, "
     "NAJPLAT_C 40, CJ_ROZHOD_C 40, NAHRADA_C 40, POZN_C 40, UZIV_C 40, DOHODA_C 40, CjOU_C 40, "
     "LES_URAD_nazev_C 40"},
    {"KATEGORIE", "KATEGORIE 4, KAT_SPEC 4"},
    {"ZVLASTNISTATUT", "ZVL_STAT 10, ZVL_ST_naz 40, ZVL_ST_Zkr 20"},
    {"Porost",
     "JmePrijmZpln_C 200, PSCZpln_C 40, EMailZpln_C 40, ObecZpln_C 40, TelefonZpln_C 40, UliceZpln_C 40, "
     "CDomuZpln_C 40, FaxZpln_C 40, VPred_C 40, DnePred_C 40, PrilohyPred_C 40, ZastOU_C 40, TEZB_VYCH_C 40, "
     "ZAS_CEL_C 40, PSC_txt_C 40"},
    {"PorostniSkupina",
     "PSK 15, PSK_XML 15, LT 3, SLT 2, PLT 3, LVS 2, PRIB_VZD 4, CIL_HS 4, HOSP_TVAR 1, TER_TYP 2, "
     "TER_TYP_Nazev 80, Terenni_skupina 3, HOSP_ZP 2, HOSP_ZP_Nazev 80, PSK_P 10, PSK_P0 10, PSK_V 10, DAN 1, "
     "DAN_Nazev 20, PSK_TEXT 250, TxtNepis 250, TypManag 10, StareOzn 250, KAT_PAR_KOD 3, SKUPPARC 5, "
     "LES_URAD 4, KU_KOD 10, LES_URAD_Nazev 80, KU_NAZ 80, EVL_KOD 15, PO_KOD 15, CHKO_KOD 15, CHKO_Z_KOD 15, "
     "NP_KOD 15, NP_Z_KOD 15, NPP_KOD 15, NPR_KOD 15, PP_KOD 15, PR_KOD 15, SCHU_KOD 15"},
    {"Etaz",
     "ETAZ 4, HS 5, ETAZ_PP 10, ETAZ_PS 10, OBMYTI 3, OBN_DOBA 3, POC_OBNOVY 3, PROC_HS 3, VEK 3, ZAKM 2, "
     "M_Z_ZASOBY 2, KVAL_HS 2, Rok_zjisteni_zasoby 4, MZD 3, MZD_XML 3, HOSP_TV 2, PRO_P 10, PRO_NAL 2, "
     "PRO_POC 2, TV_P 10, TV_NAL 2, TV_POC 2, TO_P 10, TO_NAL 2, TO_DUVOD 2, TO_ZPUSOB 2, EKOL_HOD 3, "
     "ODVOZ_TEZ 1, TVYB_P 10, TVYB_NAL 2, ProcentoTODleObmObn 3, MZDDleHS 3, ZP_TEZ_ST 2, TER_TYP_ST 3, "
     "NALEH_ST 2, ZAL_DRUH 2, ZAL_P 10, ZastoupeniDrevin 3, ZastoupeniDrevinZal 3, Etaz_ZAS_CELK 6, "
     "Etaz_ZAS_HA 5, Etaz_OBJ_SOUS 5, EtazN_ObjemHaTV 5, Etaz_TV 5, Etaz_TO 5, VekovyStupen 3, DruhVykonu 3, "
     "VsechnyMZDr 40"},
    {"Evidence",
     "CisloDokladu 5, DruhUkonu 3, DruhPohybu 3, Vykon 3, PodVykon 2, Rok_EV 3, Mesic_EV 2, Drevina_EV 3, "
     "Plocha_EV 10, Mnozstvi_EV 10, Poznamka_EV 80, PrirustekHoliny 2, Kod_EV 10, NazevCinnosti 80, "
     "Srafa_EV 12, JeMZD_EV 4"},
    {"Drevina",
     "DR_ZKR 3, DR_KOD 3, ZAST 3, TLOUSTKA 2, VYSKA 2, BON_A 2, ZAS_TAB_HA 4, DR_ZAS_HA 4, DR_ZAS_CEL 6, "
     "POCET_KMENU 7, VYCETNI_ZAKLADNA 5, GEN_KLAS 3, VYB_STRInt 4, DR_PUVOD 2, DR_PUVOD_nazev 80, HMOT 5, "
     "IMISE 4, PROC_SOUS 3, OBJ_SOUS 5, DR_KVAL 3, BON_R 2, BON_RVyhl 2, DR_CBP 5, PLOCHA_DREVINY 10, "
     "POC_JEHL 5, N_ProcentoTV 3, N_ObjemHaTV 4, DR_TV 5, DR_TO 5, DR_TVYB 5, Jehlicnaty 2, "
     "RedukovanaPlochaDrDleZasoby 10"},
    {"Zalesneni", "Jehlicnaty_ZAL 2, ZAL_DRUH 1, ZAL_P 10, ZAL_DR 3, ZAL_DR_P 3"},
    {"Poskozeni", "POSKOZ_D 3, POSKOZ_R 3, POSKOZ_ST 3, POSKOZ_R10 3"},
    {"Bezlesi",
     "BZL 4, BZL_P0 10, BZL_P 10, BZL_V 10, BZL_VYUZ 100, BZL_DRUH 3, KAT_PAR_KOD 3, SKUPPARC 3, LES_URAD 4, "
     "KU_KOD 10, LES_URAD_Nazev 80, KU_NAZ 80, LT_BZL 3, SLT_BZL 2, PLT_BZL 2, LVS_BZL 2, EVL_KODBzl 15, "
     "PO_KODBzl 15, CHKO_KODBzl 15, CHKO_Z_KODBzl 15, NP_KODBzl 15, NP_Z_KODBzl 15, NPP_KODBzl 15, "
     "NPR_KODBzl 15, PP_KODBzl 15, PR_KODBzl 15, SCHU_KODBzl 15"},
    {"JinyPozemek",
     "JP 4, JP_PUPFL 2, JP_P0 10, JP_P 10, JP_V 10, DRUH_POZ 3, JP_VYUZ 100, JP_DRUH 3, KAT_PAR_KOD 3, "
     "SKUPPARC 3, LES_URAD 4, KU_KOD 10, LES_URAD_Nazev 80, KU_NAZ 80, EVL_KODJP 15, PO_KODJP 15, "
     "CHKO_KODJP 15, CHKO_Z_KODJP 15, NP_KODJP 15, NP_Z_KODJP 15, NPP_KODJP 15, NPR_KODJP 15, PP_KODJP 15, "
     "PR_KODJP 15, SCHU_KODJP 15, LVS_JP 2, LT_JP 3, SLT_JP 2, PLT_JP 3"},
    {"Oddeleni", "LHC_KOD 10, LHC_NAZ 30, LHP_OD 15, LHP_DO 15, LHO_OD 15, LHO_DO 15"},
};

}  // namespace

// Only the first letter counts, after trimming and upper-casing: "ano" and " A" both become "ANO",
// while an empty text or any other becomes "NE". The field thus holds one of two texts however it
// is set.
void TKolonkaDotazu::SetExportovat(const std::string& s) {
  const std::string t = sys::Upper(common::Trimmed(s));
  FExportovat = (!t.empty() && t[0] == 'A') ? "ANO" : "NE";
}

std::string TKolonkaDotazu::GetTypeKind_nazev() const {
  const int k = static_cast<int>(TypeKind);
  // The range check guards the array against kinds beyond the named ones.
  if (k >= 0 && k < 18) return kNazvyDruhu[k];
  if (TypeKind == TTypeKind::tkUString) return "String";
  return "DivnyTyp";
}

// The name must match exactly, letter case included. An unknown one, such as the "DivnyTyp" given
// by the getter, leaves the kind unchanged. "String" leads to the kind at index 5 of the table, so
// a tkUString column read as text and set back does not return to tkUString.
void TKolonkaDotazu::SetTypeKind_nazev(const std::string& s) {
  for (int k = 0; k < 18; ++k)
    if (s == kNazvyDruhu[k]) {
      TypeKind = static_cast<TTypeKind>(k);
      return;
    }
}

// The description is built on the first call and shared afterwards, so references to it stay
// valid. Exportovat and the kind are published through their getters and setters, so values set by
// property name get the same conversion as those set in code.
const framework::TMetaClass& TKolonkaDotazu::ClassInfo() {
  using C = TKolonkaDotazu;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TKolonkaDotazu", "rowview")
      .String("Kolonka", &C::Kolonka, &C::Kolonka)
      .String("Objekt", &C::Objekt, &C::Objekt)
      .String("Podminka", &C::Podminka, &C::Podminka)
      .String("Exportovat", &C::GetExportovat, &C::SetExportovat)
      .String("TypeKind_nazev", &C::GetTypeKind_nazev, &C::SetTypeKind_nazev)
      .Integer("DelkaFtString", &C::DelkaFtString, &C::DelkaFtString)
      .Build();
  return meta;
}

// FClass ties the set to the description of its row class, a static object that outlives every
// set.
TKolonkaDotazuMN::TKolonkaDotazuMN() {
  FClass = &TKolonkaDotazu::ClassInfo();
  FPredponaName = "KOL_DOT";
}

const framework::TMetaClass& TKolonkaDotazuMN::ClassInfo() {
  using C = TKolonkaDotazuMN;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TKolonkaDotazuMN", "rowview")
      .String("Nazev", &C::Nazev, &C::Nazev)
      .String("OdkudPochazi", &C::OdkudPochazi, &C::OdkudPochazi)
      .Build();
  return meta;
}

// Creates the row and hands it to the set with AddElement; nothing here deletes it. The export
// flag goes through the setter, so it is normalised even for values passed from code.
void TKolonkaDotazuMN::pridej(const std::string& VKolonka, const std::string& VObjekt, const std::string& VPodminka,
                             TTypeKind VTypeKind, std::int32_t VDelkaFtString, const std::string& VExportovat) {
  auto* k = new TKolonkaDotazu();
  k->Kolonka = VKolonka;
  k->Objekt = VObjekt;
  k->Podminka = VPodminka;
  k->SetExportovat(VExportovat);
  k->TypeKind = VTypeKind;
  k->DelkaFtString = VDelkaFtString;
  AddElement(k);
}

// Replaces the whole content with the standard catalogue. Existing rows go, with any conditions
// and export choices entered in them, and every new row starts with an empty condition.
void TKolonkaDotazuMN::NovyDotaz() {
  const framework::TMetaClass& view = TLHCPrezCele::ClassInfo();
  // Cleared before the rows are freed, so that the set's current element cannot be one that no
  // longer exists.
  SetAktualniPrvek(nullptr);
  for (int i = GetCount() - 1; i >= 0; --i) FreeElementIndex(i);
  for (const TStd& g : kStandard) {
    // A view over the literal in kStandard; cutting items off its front moves the view and copies
    // no text.
    std::string_view zbytek = g.Sloupce;
    while (!zbytek.empty()) {
      // The last item has no separator after it, so find gives npos and the minimum turns that
      // into the length of the rest. For "KATEGORIE 4, KAT_SPEC 4" konec is 11 in the first round
      // and 10, the whole rest, in the second.
      const std::size_t konec = std::min(zbytek.find(", "), zbytek.size());
      const std::string_view polozka = zbytek.substr(0, konec);
      // Skips the item and its two-character separator. The limit matters for the last item, where
      // konec + 2 would pass the end and remove_prefix would be undefined. In the example 13
      // characters go first, then 10, which leaves the view empty and ends the loop.
      zbytek.remove_prefix(std::min(konec + 2, zbytek.size()));
      // "ODD 4" splits at position 3 into the name ODD and the length 4.
      const std::size_t mezera = polozka.rfind(' ');
      const std::string jmeno(polozka.substr(0, mezera));
      const int delka = std::stoi(std::string(polozka.substr(mezera + 1)));
      const framework::TPropInfo* p = view.FindProperty(jmeno);
      // The kind comes from the property of the same name in TLHCPrezCele, whatever the level; a
      // column the view does not publish gets tkUnknown.
      const TTypeKind druh = p ? p->Kind : TTypeKind::tkUnknown;
      // Compared as whole names, so POR is exported at first but POR_P and POR_V are not. These
      // four identify a stand group.
      const bool export_ = jmeno == "ODD" || jmeno == "DIL" || jmeno == "POR" || jmeno == "PSK";
      pridej(jmeno, g.Objekt, "", druh, delka, export_ ? "ANO" : "NE");
    }
  }
}

// Besides the two classes of the catalogue, this registers the cursor's rule classes and connects
// the condition evaluator, so a program that skips this call lacks more than the class names.
void RegisterRowViewClasses(framework::TRovezClasses& reg) {
  reg.Add<TKolonkaDotazu>();
  reg.Add<TKolonkaDotazuMN>();
  RegisterCursorRuleClasses(reg);
  PripojVyhodnocovacPodminek();
}

}  // namespace dozizi::rowview
