// sloupce.cpp — the table of the row view's data columns.
#include "rowview/sloupce.h"

#include <string>

namespace dozizi::rowview {

namespace {

using U = TUroven;
// Each alias below stands for one value in the table rows, so a row reads as level, access, type
// and then names. R rows can only be read; RW rows can also be written.
constexpr TPristup R = TPristup::Cteni;
constexpr TPristup RW = TPristup::CteniZapis;
constexpr TTypSloupce I = TTypSloupce::Cele;
constexpr TTypSloupce S = TTypSloupce::Text;
constexpr TTypSloupce F = TTypSloupce::Realne;
constexpr TTypSloupce B = TTypSloupce::Logicke;

// Columns named as the property they reach, by level, access and type.
struct TSkupina {
  // One level for the whole group: every name in Jmena is looked for on the same kind of element.
  TUroven Uroven;
  // Access is set per group, so a level that has writable and read-only columns of one type needs
  // two groups. Text columns of Porost, for example, stand once under RW and once under R.
  TPristup Pristup;
  // The type is shared in the same way. A new column goes into the group where level, access and
  // type all match; where none matches, it needs a group of its own.
  TTypSloupce Typ;
  // Each string serves twice: SloupceTabulky copies the same pointer into Jmeno and into Cil. A
  // column whose name differs from its property can't be listed here and belongs in Prejmenovane.
  std::vector<const char*> Jmena;
};

// A group has no place for the Nehlidany flag, so its columns all get the default false. The order
// of groups, and of names inside a group, carries over to the finished table; moving a row here
// therefore changes the registration order.
const std::vector<TSkupina>& Skupiny() {
  // Built on the first call and kept until the program ends. The names are string literals, so the
  // pointers copied from here stay valid wherever the rows go.
  static const std::vector<TSkupina> s = {
      {U::Oddeleni, RW, I, {"ODD", "ODD_ID"}},
      {U::Dilec, RW, S, {"DIL"}},
      {U::Porost, RW, I, {"KAT_SPEC", "MAJ_DRUH", "HIST_LHC", "DRUH_UZIV_ST"}},
      {U::Porost, RW, S, {"POR", "PAS_OHR", "LES_OBL", "LES_PODOBL", "ZVL_STATUT", "ZVL_STATUT_XML", "MAJ_KOD",
                          "SDR_POR", "DRUH_POZ", "HIST_ROZD", "HIST_LHPOD", "KATEG_ST", "TER_SK_POR_ST",
                          "ORG_UROVEN1", "ORG_UROVEN2", "ORG_UROVEN3"}},
      {U::Porost, R, S, {"MAJ_NAZ", "HlavniKATEGORIE", "ORG_UROVEN1_nazev", "ORG_UROVEN2_nazev", "ORG_UROVEN3_nazev",
                         "OLH_nazev", "DRUH_POZ_nazev", "LES_OBL_nazev", "LES_PODOBL_nazev", "ZVL_STATUT_nazev"}},
      {U::Porost, R, F, {"POR_P", "POR_V"}},
      {U::Kategorie, R, S, {"KATEGORIE"}},
      {U::ZvlSt, R, S, {"ZVL_ST_naz"}},
      {U::PorostniSkupina, RW, I, {"PRIB_VZD", "CIL_HS", "Uzivatel", "HOSP_ZP", "LVS", "KVAL_P", "KAT_PAR_KOD",
                                   "LES_URAD", "KU_KOD", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD",
                                   "PP_KOD", "PR_KOD", "SCHU_KOD"}},
      {U::PorostniSkupina, RW, S, {"PSK", "PSK_XML", "LT", "SLT", "PLT", "HOSP_TVAR", "TER_TYP", "Terenni_skupina",
                                   "DAN", "PSK_TEXT", "TxtNepis", "TypManag", "StareOzn", "SKUPPARC", "EVL_KOD",
                                   "NPP_KOD", "NPR_KOD"}},
      {U::PorostniSkupina, RW, F, {"PSK_P", "PSK_P0", "PSK_V"}},
      {U::PorostniSkupina, R, S, {"STAN_RADA", "TER_TYP_Nazev", "HOSP_ZP_Nazev", "DAN_Nazev", "LES_URAD_Nazev",
                                  "KU_NAZ", "KVAL_P_nazev", "NMD_Text", "DTO_Text"}},
      {U::Bezlesi, RW, I, {"LVS_BZL"}},
      {U::Bezlesi, R, I, {"BZL", "LES_URAD_BZL", "KU_KOD_BZL", "KVAL_P_BZL", "KAT_PAR_KOD_BZL"}},
      {U::Bezlesi, R, S, {"BZL_P_st", "BZL_V_st", "BZL_VYUZ", "BZL_DRUH", "LES_URAD_BZL_nazev", "KU_NAZ_BZL",
                          "SKUPPARC_BZL", "PLT_BZL", "LT_BZL"}},
      {U::Bezlesi, R, F, {"BZL_P0", "BZL_P", "BZL_V"}},
      {U::JinyPozemek, RW, I, {"LVS_JP"}},
      {U::JinyPozemek, R, I, {"JP", "MAJ_DRUH_JP", "LES_URAD_JP", "KU_KOD_JP", "KVAL_P_JP", "KAT_PAR_KOD_JP"}},
      {U::JinyPozemek, R, S, {"JP_PUPFL", "JP_P_st", "JP_V_st", "DRUH_POZ_JP", "JP_VYUZ", "JP_DRUH", "MAJ_KOD_JP",
                              "MAJ_NAZ_JP", "KU_NAZ_JP", "SKUPPARC_JP", "LT_JP", "PLT_JP"}},
      {U::JinyPozemek, R, F, {"JP_P0", "JP_P", "JP_V"}},
      {U::Ostatni, R, I, {"OST", "LES_URAD_OST", "KU_KOD_OST", "KVAL_P_OST", "POT_VLAST_OST", "OP"}},
      {U::Ostatni, R, S, {"OST_P_st", "OST_V_st", "OST_VYUZ", "OP_DRUH", "DRUH_POZ_OST", "SKUPPARC_OST", "OP_P_XML",
                          "OP_P0_XML", "OP_V_XML", "OP_VYUZ"}},
      {U::Ostatni, R, F, {"OST_P0", "OST_P", "OST_V"}},
      {U::Etaz, RW, I, {"HS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY", "VEK", "ZAKM", "M_Z_ZASOBY", "KVAL_HS",
                        "Rok_zjisteni_zasoby", "MZDi", "PRO_POC", "TV_POC", "ZP_TEZ_ST", "TER_TYP_ST", "NALEH_ST"}},
      {U::Etaz, RW, S, {"ETAZ", "MZDs", "HOSP_TV", "PRO_NAL", "TV_NAL", "TO_NAL", "TO_DUVOD", "TO_ZPUSOB",
                        "EKOL_HOD", "TVYB_NAL"}},
      {U::Etaz, RW, F, {"ETAZ_PP", "ETAZ_PS", "PRO_P", "TV_P", "TO_P", "TVYB_P", "ZAL_P_VUZ"}},
      {U::Etaz, RW, B, {"ETAZ_PSMenit", "PRO_PMenit", "TV_PMenit", "TO_PMenit"}},
      {U::Etaz, R, I, {"PROC_HS", "MZD", "PRO_NALi", "TV_NALi", "ProcentoTODleObmObn", "MZDDleHS", "MZDzeZales",
                       "ZastoupeniDrevin", "ZastoupeniDrevinZal", "Etaz_ZAS_CELK", "Etaz_ZAS_HA", "Etaz_OBJ_SOUS",
                       "EtazN_ObjemHaTV", "Etaz_TV", "Etaz_TO", "PocitaneZakmeneniInt", "VekovyStupen",
                       "NejmensiTabulkovaZasoba", "DruhVykonu", "IEtaze"}},
      {U::Etaz, R, S, {"ODVOZ_TEZ", "ZAL_DRUH_ETAZ", "zasahDleZUD", "VsechnyMZDr"}},
      {U::Etaz, R, F, {"RedukovanaPlochaEtDleZasoby", "PocitaneZakmeneniFlo"}},
      {U::Etaz, R, B, {"MusiBytMZD", "JeIndex_vxyz"}},
      {U::Drevina, RW, I, {"ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CEL",
                           "POCET_KMENU", "VYB_STRInt", "PROC_SOUS", "OBJ_SOUS", "BON_R", "BON_RVyhl",
                           "METODA_ZJISTENI_PRIRUSTU", "DR_CBP", "POC_JEHL", "N_ProcentoTV", "N_ObjemHaTV", "DR_TV",
                           "DR_TO", "DR_TVYB"}},
      {U::Drevina, RW, S, {"DR_ZKR", "GEN_KLAS", "VYB_STR", "DR_PUVOD", "IMISE", "DR_KVAL", "ZPZADZAS",
                           "DR_STAV_ZPRAC", "ZpZadTV", "TV_STAV_ZPRAC", "ZpZadTO", "TO_STAV_ZPRAC"}},
      {U::Drevina, RW, F, {"VYCETNI_ZAKLADNA", "Vi"}},
      {U::Drevina, R, I, {"DR_KOD", "POCET_KMENUVypocteny", "KontrolniN_ObjemHaTV", "VypoctenaTabulkovaZasoba",
                          "VypoctenaDR_ZAS_HAzTabulek", "KontrolniDR_ZAS_CEL"}},
      {U::Drevina, R, S, {"DR_PUVOD_nazev"}},
      {U::Drevina, R, F, {"VYCETNI_ZAKLADNATabul", "HMOT", "PLOCHA_DREVINY", "RedukovanaPlochaDrDleZasoby"}},
      {U::Drevina, R, B, {"Jehlicnaty"}},
      {U::Poskozeni, R, I, {"POSKOZ_D", "POSKOZ_R", "POSKOZ_ST", "POSKOZ_R10"}},
      {U::Zalesneni, R, I, {"ZAL_DR_P"}},
      {U::Zalesneni, R, S, {"ZAL_DRUH", "ZAL_DR", "ZAL_P_st"}},
      {U::Zalesneni, R, F, {"ZAL_P"}},
      // header columns
      {U::Hlavicka, R, I, {"LHC_KOD", "LHC_KOD_ID", "ETAT", "ETAT_TO", "ETAT_TV", "ETAT_TO_XML", "ETAT_TV_XML",
                           "TEZ_PROC", "NOR_PAS", "LHC_PN_PRO", "LHC_IND", "LHC_IND_TV", "LHC_IND_TO", "LHC_MAX"}},
      {U::Hlavicka, R, S, {"LHC_NAZ", "LHP_OD", "LHP_DO", "PUVOD_DAT", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_VUZ",
                           "LHP_VUZ", "LHP_LIC", "LHP_Z_LIC", "MVYCH_DO40_XML", "VYCH_DO40_XML"}},
      {U::Hlavicka, R, F, {"MVYCH_DO40", "VYCH_DO40"}},
      // the management record's columns of the same name
      {U::Evidence, R, I, {"CisloDokladu", "DruhPohybu", "Vykon", "PodVykon", "PrirustekHoliny"}},
      {U::Evidence, R, S, {"DruhUkonu", "NazevCinnosti"}},
  };
  return s;
}

// Columns that reach a property of another name.
const std::vector<TSloupec>& Prejmenovane() {
  // The first string is the column, the fifth value the property. ODDEL, for example, reaches ODD
  // on an Oddeleni element, the same property the plain column ODD reaches, so a write through
  // either shows in both. StihlKoef has equal names but stands here because it needs the sixth
  // value, Nehlidany = true, which a group row can't give.
  static const std::vector<TSloupec> s = {
      {"ODDEL", U::Oddeleni, RW, I, "ODD"},
      {"OLH", U::Porost, RW, S, "OLH_98"},
      {"ORG_UR1", U::Porost, RW, S, "ORG_UROVEN1"},
      {"ORG_UR2", U::Porost, RW, S, "ORG_UROVEN2"},
      {"ORG_UR3", U::Porost, RW, S, "ORG_UROVEN3"},
      {"POR_TEXT_string", U::Porost, RW, S, "POR_TEXT_Vse"},
      {"ZVL_STAT", U::ZvlSt, R, S, "ZVL_STATUT"},
      {"ZVL_ST_zkr", U::ZvlSt, R, S, "ZVL_ST_Zkr"},
      {"Kraj", U::PorostniSkupina, R, S, "KRAJ"},
      {"LES_URAD_NazevBezCis", U::PorostniSkupina, R, S, "LES_URAD_NazevBezCisla"},
      {"SLT_BZL", U::Bezlesi, R, S, "SLT"},
      {"SLT_JP", U::JinyPozemek, R, S, "SLT"},
      {"LES_URAD_JP_Nazev", U::JinyPozemek, R, S, "LES_URAD_Nazev"},
      {"MZD_XML", U::Etaz, R, S, "MZD_xml"},
      {"KontrolniDR_ZAS_HA", U::Drevina, R, I, "KontrolniDR_ZAS_HADleETAZ_PS"},
      {"VypoctenaDR_ZAS_CELzTabulek", U::Drevina, R, I, "VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS"},
      {"StihlKoef", U::Drevina, R, F, "StihlKoef", true},
      {"Jehlicnaty_ZAL", U::Zalesneni, R, B, "Jehlicnaty"},
      // second names of the header columns
      {"LHO_OD", U::Hlavicka, R, S, "LHP_OD"},
      {"LHO_DO", U::Hlavicka, R, S, "LHP_DO"},
      {"LHO_Z_OD", U::Hlavicka, R, S, "LHP_Z_OD"},
      {"LHO_Z_DO", U::Hlavicka, R, S, "LHP_Z_DO"},
      {"LHO_Z_VUZ", U::Hlavicka, R, S, "LHP_Z_VUZ"},
      {"LHO_VUZ", U::Hlavicka, R, S, "LHP_VUZ"},
      {"LHO_LIC", U::Hlavicka, R, S, "LHP_LIC"},
      {"LHO_Z_LIC", U::Hlavicka, R, S, "LHP_Z_LIC"},
      // management-record columns
      {"Rok_EV", U::Evidence, R, I, "Rok"},
      {"Mesic_EV", U::Evidence, R, I, "Mesic"},
      {"Drevina_EV", U::Evidence, R, S, "Drevina"},
      {"Plocha_EV", U::Evidence, R, F, "Plocha"},
      {"Mnozstvi_EV", U::Evidence, R, F, "Mnozstvi"},
      {"Poznamka_EV", U::Evidence, R, S, "Poznamka"},
      {"Kod_EV", U::Evidence, R, I, "Kod"},
      {"Srafa_EV", U::Evidence, R, S, "Srafa"},
      {"JeMZD_EV", U::Evidence, R, S, "JeMZD"},
  };
  return s;
}

// Protection columns of the non-forest elements: the suffixed name reaches the plain one.
const std::vector<TSloupec>& Ochrana() {
  // The lambda runs once, on the first call, and makes one row for each pair of suffix and
  // property: 2 suffixes times 3 text and 8 integer names give 22 rows, first the 11 ending in
  // Bzl, then the 11 ending in JP.
  static const std::vector<TSloupec> s = [] {
    std::vector<TSloupec> out;
    // These names are used both to build the column name and, unchanged, as the property to reach.
    // A name added to either array gets a column on both levels at once, so both level classes
    // need a property of that name.
    static const char* const kText[] = {"EVL_KOD", "NPP_KOD", "NPR_KOD"};
    static const char* const kCele[] = {"PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD",
                                        "PP_KOD", "PR_KOD", "SCHU_KOD"};
    // TSloupec keeps only a const char*, so the joined names need an owner that outlives the rows.
    // This vector finishes construction before the table that points into it, and is therefore
    // destroyed after it.
    static std::vector<std::string> jmena;   // the suffixed names, alive for the program
    // The full capacity has to be reserved before the first c_str() is taken. If the vector grew
    // in the loop, its strings would move, and short ones, whose characters lie inside the string
    // object itself, would leave dangling pointers in rows already made. Because the size comes
    // from the two arrays, extending them keeps this right.
    jmena.reserve(2 * (std::size(kText) + std::size(kCele)));
    for (const char* pripona : {"Bzl", "JP"}) {
      // Compared as std::string because comparing the two pointers would not compare the text.
      // Whatever is not "Bzl" falls to JinyPozemek, so a third suffix would need its own case here
      // and a larger factor in the reserve above.
      const TUroven u = std::string(pripona) == "Bzl" ? U::Bezlesi : U::JinyPozemek;
      for (const char* n : kText) {
        jmena.push_back(std::string(n) + pripona);
        // For "EVL_KOD" and "Bzl" the row is column EVL_KODBzl on Bezlesi, reaching EVL_KOD as
        // writable text. The target is the unsuffixed literal, not the joined name.
        out.push_back({jmena.back().c_str(), u, RW, S, n});
      }
      for (const char* n : kCele) {
        jmena.push_back(std::string(n) + pripona);
        out.push_back({jmena.back().c_str(), u, RW, I, n});
      }
    }
    return out;
  }();
  return s;
}

}  // namespace

// Joins the three sources into one flat table: groups first, then renamed columns, then protection
// columns. Names are not checked for duplicates, so a new column has to be compared by hand with
// all three sources.
const std::vector<TSloupec>& SloupceTabulky() {
  static const std::vector<TSloupec> tab = [] {
    std::vector<TSloupec> out;
    // Unfolds a group into one row per name. The name is given twice, as column and as property,
    // and Nehlidany keeps its default.
    for (const TSkupina& g : Skupiny())
      for (const char* n : g.Jmena) out.push_back({n, g.Uroven, g.Pristup, g.Typ, n});
    // Rows are copied, but their strings are not: the copies point to the same characters as the
    // source tables, which live as long as the program.
    for (const TSloupec& s : Prejmenovane()) out.push_back(s);
    for (const TSloupec& s : Ochrana()) out.push_back(s);
    return out;
  }();
  // The same vector is returned on every call and is not changed after it is built, so references
  // to its rows may be kept.
  return tab;
}

// The names are those of the metaclasses and don't always follow the enumerator: Kategorie gives
// TKategorie1 and Evidence gives TRadekLHEvidence. A new level needs its case here.
const char* TridaUrovne(TUroven u) {
  switch (u) {
    case U::Hlavicka: return "TLHC";
    case U::Oddeleni: return "TOddeleni";
    case U::Dilec: return "TDilec";
    case U::Porost: return "TPorost";
    case U::PorostniSkupina: return "TPorostniSkupina";
    case U::Etaz: return "TEtaz";
    case U::Drevina: return "TDrevina";
    case U::Poskozeni: return "TPoskozeni";
    case U::Zalesneni: return "TZalesneni";
    case U::Bezlesi: return "TBezlesi";
    case U::JinyPozemek: return "TJinyPozemek";
    case U::Ostatni: return "TOstatni";
    case U::Kategorie: return "TKategorie1";
    case U::ZvlSt: return "TZvlSt";
    case U::Evidence: return "TRadekLHEvidence";
  }
  // Reached only by a value that has no case above, such as a number cast to TUroven.
  return "";
}

}  // namespace dozizi::rowview
