// schema98.cpp — the layouts of a VUZ 98–2011 table set.
#include "stores/vuz/schema98.h"

#include <system_error>

#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::stores::vuz {

namespace {

using db::TFieldType;
// The tags decide which layout gets a column. PoleTabulky gives Vuz98 the V and O columns, and
// Vuz2011 whatever is not O. U, B and X therefore have the same effect on a new table and differ
// only in what they record about the column.
constexpr TFieldType I = TFieldType::Long;
constexpr TFieldType N = TFieldType::Number;
constexpr TFieldType A = TFieldType::Alpha;
constexpr TFieldType D = TFieldType::Date;
constexpr TVrstva V = TVrstva::Vzdy;
constexpr TVrstva U = TVrstva::Otevreni;
constexpr TVrstva B = TVrstva::Barvy;
constexpr TVrstva X = TVrstva::Novejsi;
constexpr TVrstva O = TVrstva::JenStara;

// The protected-area group that the opening pass adds to PS and BEZLESI (with PLT) and to JINE_POZ and
// OST_POZ (without).
void OchranneKody(std::vector<TSloupec98>& s, bool sPLT) {
  // Both variants are built once, on the first call, and then copied from. OchrannaSkupina stays
  // the one source of the names, types and widths, so a change there reaches the layouts too.
  static const std::vector<db::TFieldDef> s_ = OchrannaSkupina(true), bez = OchrannaSkupina(false);
  // The name goes into the last member and Nazev stays null, because it comes from a field
  // definition and not from a literal. PoleTabulky falls back to Jmeno when Nazev is null. The U
  // tag keeps the group out of the Vuz98 layout.
  for (const db::TFieldDef& d : sPLT ? s_ : bez) s.push_back({nullptr, d.Type, d.Size, U, 0, d.Name});
}

// The names are passed whole instead of being built from the columns they belong to: the suffix is
// written _br in some places and _BR in others, and the order need not follow the columns, as with
// VYSKA_br before TLOUSTKA_br in DREVINA.DB.
void Barvy(std::vector<TSloupec98>& s, std::initializer_list<const char*> nazvy, TVrstva vrstva = B) {
  for (const char* n : nazvy) s.push_back({n, I, 0, vrstva});
}


// Order matters twice here. Within a table the leading columns are the key, and the MimoDruh calls
// at the end need their tables to be in t already.
std::vector<TTabulka98> Sestav() {
  std::vector<TTabulka98> t;

  // Vuz98 takes the 19 columns tagged V. Vuz2011 adds the nine tagged X or U and comes to 28.
  t.push_back({"LHC.DB", false, 1,
               {{"ID", I, 0, V}, {"LHC_KOD", I, 0, V}, {"LHC_NAZ", A, 255, V}, {"LHP_OD", A, 10, V},
                {"LHP_DO", A, 10, V}, {"Puv_Dat", A, 10, V}, {"ETAT_TO", I, 0, V}, {"ETAT_TV", I, 0, V},
                {"ETAT", I, 0, V}, {"ETAT_TVYB", I, 0, V}, {"LHP_Z_OD", A, 10, V}, {"LHP_Z_DO", A, 10, V},
                {"LHP_Z_VUZ", A, 255, V}, {"LHP_VUZ", A, 255, V}, {"TEZ_PROC", I, 0, V}, {"NOR_PAS", I, 0, V},
                {"LHC_PN_PRO", I, 0, V}, {"LHC_IND", I, 0, V}, {"LHC_MAX", I, 0, V}, {"LHP_LIC", A, 255, X},
                {"LHP_Z_LIC", A, 255, X}, {"LHP_NEZDAR", I, 0, X}, {"MVYCH_DO40", N, 0, X},
                {"LHC_KOD_ID", I, 0, U}, {"KU_DATUM", D, 0, U}, {"LHC_IND_TV", I, 0, U}, {"LHC_IND_TO", I, 0, U},
                {"LHO", A, 1, X}}});

  t.push_back({"ODDELENI.DB", false, 3, {{"VAZBA", I, 0, V}, {"ODD", I, 0, V}, {"ID", I, 0, V}, {"ODD_br", I, 0, B}}});
  t.push_back({"DILEC.DB", false, 3, {{"VAZBA", I, 0, V}, {"DIL", A, 1, V}, {"ID", I, 0, V}, {"DIL_br", I, 0, B}}});

  {
    // The first 16 columns are the whole Vuz98 layout. Vuz2011 adds the two LES_PODOBL columns and
    // the 15 below, 33 in all.
    std::vector<TSloupec98> s = {
        {"VAZBA", I, 0, V},      {"POR", A, 1, V},          {"ID", I, 0, V},           {"MAJ_KOD", A, 12, V},
        {"MAJ_DRUH", I, 0, V},   {"KATEGORIE", I, 0, V},    {"PAS_OHR", A, 1, V},      {"LES_OBL", A, 4, V},
        {"KAT_SPEC", I, 0, V},   {"ZVL_STATUS", A, 4, V},   {"ORG_UROVEN1", I, 0, V},  {"ORG_UROVEN2", I, 0, V},
        {"ORG_UROVEN3", I, 0, V}, {"SDR_POR", A, 1, V},     {"DRUH_POZ", A, 2, V},     {"OLH", I, 0, V},
        {"LES_PODOBL", A, 4, U}, {"LES_PODOBL_br", I, 0, U}};
    Barvy(s, {"POR_br", "KATEGORIE_br", "PAS_OHR_br", "LES_OBL_br", "KAT_SPEC_br", "ZVL_STATUT_br", "MAJ_KOD_br",
              "OLH_br", "MAJ_DRUH_br", "KTG_STR_br", "ORG_UROVEN1_br", "ORG_UROVEN2_br", "ORG_UROVEN3_br",
              "SDR_POR_br", "DRUH_POZ_br"});
    t.push_back({"POROST.DB", false, 3, std::move(s)});
  }
  {
    // Vuz98 gets the 22 columns tagged V. Vuz2011 gets 6 more from this list, 24 from OchranneKody
    // and 20 from Barvy, which makes 72.
    std::vector<TSloupec98> s = {
        {"VAZBA", I, 0, V},       {"PSK", A, 6, V},        {"ID", I, 0, V},          {"MAJ_KOD", A, 12, V},
        {"LES_URAD", I, 0, V},    {"KU_KOD", I, 0, V},     {"LT", A, 5, V},          {"SLT", A, 3, V},
        {"PRIB_VZD", I, 0, V},    {"HOSP_TVAR", A, 1, V},  {"TER_TYP", A, 4, V},     {"Terenni_skupina", A, 3, V},
        {"Uzivatel", I, 0, V},    {"HOSP_ZP", I, 0, V},    {"OLH", I, 0, V},         {"PSK_P", N, 0, V},
        {"PSK_P0", N, 0, V},      {"PSK_V", N, 0, V},      {"KVAL_P", I, 0, V},      {"POT_VLAST", I, 0, V},
        {"SKUPPARC", A, 10, V},   {"DAN", A, 1, V},        {"CISLO_TEL", A, 80, U},  {"TXTNEPIS", A, 255, U},
        {"TXTNEPIS_br", I, 0, U}, {"PocCasti", I, 0, U},   {"LVS", I, 0, U},         {"LVS_BR", I, 0, U}};
    OchranneKody(s, true);
    Barvy(s, {"PSK_br", "PSK_P_br", "MAJ_KOD_br", "KU_KOD_br", "LES_URAD_br", "LT_br", "SLT_br", "PRIB_VZD_br",
              "HOSP_TVAR_br", "HOSP_ZP_br", "TER_TYP_br", "Terenni_skupina_br", "Uzivatel_br", "OLH_br",
              "PSK_P0_br", "PSK_V_br", "KVAL_P_br", "POT_VLAST_br", "SKUPPARC_br", "DAN_br"});
    t.push_back({"PS.DB", false, 3, std::move(s)});
  }
  t.push_back({"PS_POZN.DB", false, 2,
               {{"VAZBA", I, 0, V}, {"ID", I, 0, V}, {"Poznamka", A, 255, V}, {"Poznamka_br", I, 0, B}}});
  t.push_back({"POR_POZN.DB", false, 2,
               {{"VAZBA", I, 0, V}, {"ID", I, 0, V}, {"POZNAMKA", A, 255, V}, {"POZNAMKA_br", I, 0, B}}});
  t.push_back({"PREKRYV.DB", false, 2,
               {{"VAZBA", I, 0, V}, {"ID", I, 0, V}, {"KTG_STR", A, 4, V}, {"Ktg_str_br", I, 0, B}}});
  // VAZBA and ID are Number here, while the other tables hung under a parent in this set have them
  // as Long. Code that copies a parent's ID into VAZBA has to allow for both types.
  t.push_back({"ZvlSt.DB", false, 2,
               {{"VAZBA", N, 0, V}, {"ID", N, 0, V}, {"ZVL_STATUT", A, 4, V}, {"ZVL_STATUT_BR", I, 0, B},
                {"IZVL_STAT", I, 0, U}}});

  // The three land tables share their tail: sheet numbers, use, inventory number.
  auto plocha = [](const char* klic, const char* p0, const char* p, const char* v, const char* vyuz) {
    // The caller's key column must stay second, as the tables built from this list are keyed on
    // three columns: VAZBA, that column and ID. The use column carries two widths, 70 for Vuz2011
    // and 40 for Vuz98, and PoleTabulky picks between them.
    return std::vector<TSloupec98>{
        {"VAZBA", I, 0, V},     {klic, I, 0, V},       {"ID", I, 0, V},      {"MAJ_KOD", A, 12, V},
        {"MAJ_DRUH", I, 0, V},  {"KU_KOD", I, 0, V},   {"LES_URAD", I, 0, V}, {p0, N, 0, V},
        {p, N, 0, V},           {v, N, 0, V},          {"KVAL_P", I, 0, V},  {"DRUH_POZ", A, 2, V},
        {vyuz, A, 70, V, 40},   {"POT_VLAST", I, 0, V}, {"SKUPPARC", A, 10, V}};
  };
  {
    // Vuz98 ends with 16 columns, the 15 shared ones and BZL_DRUH. Vuz2011 has 16 + 6 + 24 + 6 +
    // 15 = 67.
    auto s = plocha("BZL", "BZL_P0", "BZL_P", "BZL_V", "BZL_VYUZ");
    s.push_back({"BZL_DRUH", A, 3, V});
    // The first element spells out its type because the bare braces after it give the loop nothing
    // to deduce one from. The loops below do the same.
    for (TSloupec98 c : {TSloupec98{"CISLO_TEL", A, 80, U}, {"Vyuziti", A, 2, U}, {"INV_CIS", A, 6, U},
                         {"INV_CIS_br", I, 0, U}, {"LVS", I, 0, U}, {"LVS_BR", I, 0, U}})
      s.push_back(c);
    OchranneKody(s, true);
    for (TSloupec98 c : {TSloupec98{"LT", A, 5, U}, {"LT_BR", I, 0, U}, {"SLT", A, 3, U}, {"SLT_BR", I, 0, U},
                         {"CIL_HS", I, 0, U}, {"CIL_HS_BR", I, 0, U}})
      s.push_back(c);
    Barvy(s, {"BZL_br", "MAJ_KOD_br", "MAJ_DRUH_br", "KU_KOD_br", "LES_URAD_br", "BZL_P0_br", "BZL_P_br", "BZL_V_br",
              "KVAL_P_br", "DRUH_POZ_br", "BZL_VYUZ_br", "POT_VLAST_br", "SKUPPARC_br", "BZL_DRUH_br", "VYUZITI_br"});
    t.push_back({"BEZLESI.DB", false, 3, std::move(s)});
  }
  {
    auto s = plocha("JP", "JP_P0", "JP_P", "JP_V", "JP_VYUZ");
    s.push_back({"JP_PUPFL", A, 1, V});
    s.push_back({"JP_DRUH", A, 3, V});
    for (TSloupec98 c : {TSloupec98{"CISLO_TEL", A, 80, U}, {"Vyuziti", A, 2, U}, {"INV_CIS", A, 6, U},
                         {"INV_CIS_br", I, 0, U}, {"LVS", I, 0, U}, {"LVS_BR", I, 0, U}})
      s.push_back(c);
    // The group is taken without PLT because this table adds PLT and PLT_BR itself just below,
    // with width 4 instead of 5. Passing true would put both names in the table twice.
    OchranneKody(s, false);
    for (TSloupec98 c : {TSloupec98{"LT", A, 5, U}, {"LT_BR", I, 0, U}, {"SLT", A, 3, U}, {"SLT_BR", I, 0, U},
                         {"PLT", A, 4, U}, {"PLT_BR", I, 0, U}, {"CIL_HS", I, 0, U}, {"CIL_HS_BR", I, 0, U}})
      s.push_back(c);
    Barvy(s, {"JP_br", "JP_PUPFL_br", "MAJ_KOD_br", "MAJ_DRUH_br", "KU_KOD_br", "LES_URAD_br", "JP_P0_br", "JP_P_br",
              "JP_V_br", "KVAL_P_br", "DRUH_POZ_br", "JP_VYUZ_br", "POT_VLAST_br", "SKUPPARC_br", "JP_DRUH_br",
              "VYUZITI_br"});
    t.push_back({"JINE_POZ.DB", false, 3, std::move(s)});
  }
  {
    // This table has no LT, SLT or CIL_HS columns and no PLT at all. Vuz98 gets the 15 shared
    // columns, Vuz2011 15 + 4 + 22 + 14 = 55.
    auto s = plocha("OST", "OST_P0", "OST_P", "OST_V", "OST_VYUZ");
    for (TSloupec98 c : {TSloupec98{"CISLO_TEL", A, 80, U}, {"Vyuziti", A, 2, U}, {"INV_CIS", A, 6, U},
                         {"INV_CIS_br", I, 0, U}})
      s.push_back(c);
    OchranneKody(s, false);
    Barvy(s, {"OST_br", "MAJ_KOD_br", "MAJ_DRUH_br", "KU_KOD_br", "LES_URAD_br", "OST_P0_br", "OST_P_br", "OST_V_br",
              "KVAL_P_br", "DRUH_POZ_br", "OST_VYUZ_br", "POT_VLAST_br", "SKUPPARC_br", "VYUZITI_br"});
    t.push_back({"OST_POZ.DB", false, 3, std::move(s)});
  }
  {
    // ZAKM is in the Vuz98 layout alone, while PODIL_ET and ZAKM_ET are in Vuz2011 alone. PODIL_ET
    // also shifts what follows it: OBMYTI is the seventh column in Vuz98 and the eighth in
    // Vuz2011. Columns of this table are best reached by name, not by number.
    std::vector<TSloupec98> s = {
        {"VAZBA", I, 0, V},       {"ETAZ", A, 2, V},         {"ID", I, 0, V},          {"HS", I, 0, V},
        {"ETAZ_PP", N, 0, V},     {"ETAZ_PS", N, 0, V},      {"PODIL_ET", I, 0, X},    {"OBMYTI", I, 0, V},
        {"OBN_DOBA", I, 0, V},    {"POC_OBNOVY", I, 0, V},   {"HOSP_ZP", I, 0, V},     {"VEK", I, 0, V},
        {"ZAKM", I, 0, O},        {"ZAKM_ET", I, 0, X},      {"Metoda_zjisteni_zasoby", I, 0, V},
        {"Rok_zjisteni_zasoby", I, 0, V}, {"MZD", A, 3, V},  {"HOSP_TV", A, 2, V},     {"TO_ZPUSOB", A, 2, V},
        {"EKOL_HOD", A, 3, V},    {"PROC_HS", I, 0, U},      {"TBH_P", N, 0, U},       {"TBH_P_br", I, 0, U},
        {"ProcentoTBH", I, 0, U}, {"ProcentoTBH_br", I, 0, U}, {"KVAL_HS", I, 0, U},   {"KVAL_HS_BR", I, 0, U},
        {"EtVedle", A, 1, U},     {"EtVedle_BR", I, 0, U},   {"PODIL_ET_br", I, 0, X}};
    Barvy(s, {"ETAZ_br", "HS_br", "ETAZ_PP_br", "ETAZ_PS_br", "OBMYTI_br", "OBN_DOBA_br", "POC_OBNOVY_br", "HOSP_ZP_br",
              "VEK_br", "ZAKM_br", "Metoda_zjisteni_zasoby_br", "Rok_zjisteni_zasoby_br", "MZD_br", "TO_ZPUSOB_br",
              "HOSP_TV_br", "EKOL_HOD_br", "PROC_HS_br", "ZAL_P_VUZ_br"});
    t.push_back({"ETAZ.DB", false, 3, std::move(s)});
  }
  {
    // The key is VAZBA and ID, so DR_ZKR may repeat under one parent. HMOT stands among the
    // columns but is tagged X, so Vuz98 goes without it.
    std::vector<TSloupec98> s = {
        {"VAZBA", I, 0, V},          {"ID", I, 0, V},             {"DR_ZKR", A, 3, V},       {"ZAST", I, 0, V},
        {"TLOUSTKA", I, 0, V},       {"VYSKA", I, 0, V},          {"BON_A", I, 0, V},        {"ZAS_TAB_HA", I, 0, V},
        {"DR_ZAS_HA", I, 0, V},      {"DR_ZAS_CELK", I, 0, V},    {"POCET_KMENU", I, 0, V},
        {"VYCETNI_ZAKLADNA", N, 0, V}, {"GEN_KLAS", A, 1, V},     {"VYB_STR", A, 2, V},      {"PUVOD_DR", A, 2, V},
        {"IMISE", A, 2, V},          {"PROC_SOUS", I, 0, V},      {"DR_KVAL", A, 1, V},      {"BON_R", I, 0, V},
        {"Vi", N, 0, V},             {"METODA_ZJISTENI_PRIRUSTU", I, 0, V}, {"DR_CBP", I, 0, V},
        {"PLOCHA_DREVINY", N, 0, V}, {"ZPZADZAS", A, 1, V},       {"STAV_ZPRAC", A, 20, V},  {"POC_JEHL", I, 0, V},
        {"HMOT", N, 0, X},           {"GEN_PUVOD", I, 0, U},      {"GEN_PUVOD_OBLAST", A, 10, U}, {"RS_KLON", I, 0, U},
        {"GEN_PUVOD_br", I, 0, U},   {"GEN_PUVOD_OBLAST_br", I, 0, U}, {"RS_KLON_br", I, 0, U}};
    Barvy(s, {"DR_ZKR_br", "ZAST_br", "VYSKA_br", "TLOUSTKA_br", "Vi_br", "ZAS_TAB_HA_br", "DR_ZAS_HA_br",
              "DR_ZAS_CELK_br", "POCET_KMENU_br", "VYCETNI_ZAKLADNA_br", "BON_A_br", "BON_R_br", "GEN_KLAS_br",
              "PLOCHA_DREVINY_br", "IMISE_br", "DR_KVAL_br", "PROC_SOUS_br", "VYB_STR_br", "PUVOD_DR_br", "POC_JEHL_br",
              "STAV_ZPRAC_br"});
    t.push_back({"DREVINA.DB", false, 2, std::move(s)});
  }
  {
    std::vector<TSloupec98> s = {
        {"VAZBA", I, 0, V},         {"N_Druh_vykonu", I, 0, V}, {"ID", I, 0, V},         {"N_Zkratka_dreviny", A, 3, V},
        {"N_Nalehavost", A, 10, V}, {"N_Objem", N, 0, V},       {"N_Plocha", N, 0, V},   {"N_Procento", I, 0, V},
        {"N_ObjemHa", N, 0, V},     {"Pocet_Zasahu", I, 0, V},  {"Duvod", A, 10, V},     {"Druh", I, 0, V},
        {"ZpZadTV", I, 0, V},       {"STAV_ZPRAC", A, 20, V}};
    Barvy(s, {"N_Druh_vykonu_br", "N_Zkratka_dreviny_br", "N_Nalehavost_br", "N_Objem_br", "N_Plocha_br",
              "N_Procento_br", "N_ObjemHa_br", "Pocet_Zasahu_br", "Duvod_br", "Druh_br"});
    t.push_back({"NAVRH.DB", false, 3, std::move(s)});
  }
  // The key is the parent and the kind: two rows with the same VAZBA and DRUH_POSKOZENI collide,
  // while rows of different kinds under one parent fit. There is no ID column to tell equal rows
  // apart.
  t.push_back({"POSKOZ.DB", false, 2,
               {{"VAZBA", I, 0, V}, {"DRUH_POSKOZENI", I, 0, V}, {"STUPEN_POSKOZENI", I, 0, V},
                {"Druh_poskozeni_br", I, 0, B}, {"Stupen_poskozeni_br", I, 0, B}}});
  t.push_back({"ID.DB", false, 1, {{"Tabulka", A, 8, V}, {"ID", N, 0, V}}});

  // Tables of the ZUD folder that the data module creates when they are missing.
  auto por = [](const char* soubor, const char* kod, const char* zKod) {
    // The first five columns are the key, so the optional zKod column is put after them and cannot
    // disturb it. Without zKod a table has 8 columns, with it 9.
    std::vector<TSloupec98> s = {{"ODDELENI", I, 0, V}, {"DILEC", A, 1, V}, {"POROST", A, 1, V},
                                 {"PSKBzlJP", A, 12, V}, {"ID", I, 0, V},    {kod, N, 0, V}};
    if (zKod) s.push_back({zKod, I, 0, V});
    s.push_back({"NAZEV", A, 30, V});
    s.push_back({"TEXT", A, 50, V});
    return TTabulka98{soubor, true, 5, std::move(s)};
  };
  t.push_back(por("PorPO.DB", "PO_KOD", nullptr));
  t.push_back(por("PorPP.DB", "PP_KOD", nullptr));
  t.push_back(por("PorPR.DB", "PR_KOD", nullptr));
  t.push_back(por("PorNPR.DB", "NPR_KOD", nullptr));
  t.push_back(por("PorNPP.DB", "NPP_KOD", nullptr));
  t.push_back(por("PorEVL.DB", "EVL_KOD", nullptr));
  t.push_back(por("PorSCHU.DB", "SCHU_KOD", nullptr));
  t.push_back(por("PorCHKO.DB", "CHKO_KOD", "CHKO_Z_KOD"));
  t.push_back(por("PorNP.DB", "NP_KOD", "NP_Z_KOD"));
  // Unlike the tables from por, this one has no PSKBzlJP column, so ID moves up to fourth place
  // and the key count is 4 instead of 5.
  t.push_back({"PorZvl.DB", true, 4,
               {{"ODDELENI", I, 0, V}, {"DILEC", A, 1, V}, {"POROST", A, 1, V}, {"ID", I, 0, V},
                {"ZVL_KOD", N, 0, V}, {"TEXT", A, 50, V}}});
  t.push_back({"PorKtg.DB", true, 4,
               {{"ODDELENI", I, 0, V}, {"DILEC", A, 1, V}, {"POROST", A, 1, V}, {"ID", I, 0, V},
                {"KTG", A, 4, V}, {"TEXT", A, 50, V}}});
  t.push_back({"CisSCHU.DB", true, 1,
               {{"SCHU_KOD", N, 0, V}, {"SCHU_NAZEV", A, 50, V}, {"SCHU_SML", A, 50, V}, {"SCHU_POPIS", A, 255, V}}});
  // The unit's own code lists, with the columns the code-list loader and writer use.
  t.push_back({"ORGUR1.DB", true, 1, {{"KOD", I, 0, V}, {"POPIS", A, 255, V}}});
  t.push_back({"ORGUR2.DB", true, 1, {{"KOD", I, 0, V}, {"POPIS", A, 255, V}}});
  t.push_back({"MAJETKY.DB", true, 1, {{"MAJ_KOD", A, 12, V}, {"MAJ_DRUH", I, 0, V}, {"MAJ_NAZ", A, 255, V}}});
  t.push_back({"KATASTRY.DB", true, 1, {{"KOD", I, 0, V}, {"POPIS", A, 255, V}, {"ORP", I, 0, U}}});
  t.push_back({"OLH.DB", true, 1,
               {{"KOD", I, 0, V}, {"POPIS", A, 255, V}, {"CIS_LIC", A, 12, V}, {"ICO_RC", A, 12, V},
                {"OKR_URAD", A, 4, V}}});
  t.push_back({"TAB_HS.DB", true, 1,
               {{"Cislo_HS", I, 0, V}, {"NAZEV_HS", A, 255, V}, {"OBMYTI", I, 0, V}, {"OBN_DOBA", I, 0, V},
                {"POC_OBNOVY", I, 0, V}, {"POD_MEL_DR", A, 3, V}, {"ODVOZ_TEZ", A, 1, U}, {"SEST_DTO", A, 2, U}}});
  {
    // Keyed on Cislo_HS and Mel_dr1, as in the VUZ 97 set, so the loop's first name is part of the
    // key. Cislo_HS and MZD are Long here.
    std::vector<TSloupec98> s = {{"Cislo_HS", I, 0, V}};
    static const char* const mel[] = {"Mel_dr1", "Mel_dr2", "Mel_dr3", "Mel_dr4", "Mel_dr5",
                                      "Mel_dr6", "Mel_dr7", "Mel_dr8", "Mel_dr9", "Mel_dr10"};
    for (const char* n : mel) s.push_back({n, A, 3, V});
    s.push_back({"MZD", I, 0, V});
    s.push_back({"LT", A, 80, V});
    t.push_back({"MEL_DREV.DB", true, 2, std::move(s)});
  }
  // Made for the programs that use them; no routine here reads or writes them.
  MimoDruh(t, "PS.DB", {"MAJ_KOD", "OLH"});
  // Of the 17 columns tagged V, SloupceDruhu returns 15. ZAKM and ZAKM_ET are not among them
  // either, since each belongs to one layout only.
  MimoDruh(t, "ETAZ.DB", {"HOSP_ZP", "EKOL_HOD"});
  MimoDruh(t, "NAVRH.DB", {"Druh"});
  MimoDruh(t, "BEZLESI.DB", {"DRUH_POZ"});
  MimoDruh(t, "TAB_HS.DB", {"POC_OBNOVY"});
  // The header's plans and fellings are read and written where the table has them, each on its own.
  MimoDruh(t, "LHC.DB", {"ETAT_TO", "ETAT_TV", "ETAT", "ETAT_TVYB", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_VUZ", "LHP_VUZ",
                         "TEZ_PROC", "NOR_PAS", "LHC_PN_PRO", "LHC_IND", "LHC_MAX"});
  return t;
}

}  // namespace

// The codes come first and their _BR partners after them, in the same order. With sPLT there are 1
// + 11 + 1 + 11 = 24 fields, without it 22. PLT leads the codes and PLT_BR leads the partners, so
// the flag shifts the position of each field after it.
std::vector<db::TFieldDef> OchrannaSkupina(bool sPLT) {
  const auto i = [](const char* n) { return db::TFieldDef{n, TFieldType::Long, 0, 0}; };
  const auto a = [](const char* n, int w) { return db::TFieldDef{n, TFieldType::Alpha, w, 0}; };
  std::vector<db::TFieldDef> v;
  if (sPLT) v.push_back(a("PLT", 5));
  // EVL_KOD, NPP_KOD and NPR_KOD are text of width 25 and the others are Long. In the ZUD tables
  // built by por the matching code columns are Number, so a value passed between them changes
  // type.
  for (db::TFieldDef d : {a("EVL_KOD", 25), i("PO_KOD"), i("CHKO_KOD"), i("CHKO_Z_KOD"), i("NP_KOD"), i("NP_Z_KOD"),
                          a("NPP_KOD", 25), a("NPR_KOD", 25), i("PP_KOD"), i("PR_KOD"), i("SCHU_KOD")})
    v.push_back(d);
  if (sPLT) v.push_back(i("PLT_BR"));
  for (const char* n : {"EVL_KOD_BR", "PO_KOD_BR", "CHKO_KOD_BR", "CHKO_Z_KOD_BR", "NP_KOD_BR", "NP_Z_KOD_BR",
                        "NPP_KOD_BR", "NPR_KOD_BR", "PP_KOD_BR", "PR_KOD_BR", "SCHU_KOD_BR"})
    v.push_back(i(n));
  return v;
}

const std::vector<TTabulka98>& TabulkySady98() {
  static const std::vector<TTabulka98> tabulky = Sestav();
  return tabulky;
}

const TTabulka98* NajdiTabulkuVSade(const std::vector<TTabulka98>& sada, std::string_view soubor) {
  // The first match wins and the result points into sada. It is good only as long as that vector
  // lives and is not changed; the static sets meet this.
  for (const TTabulka98& t : sada)
    if (sys::SameTextAscii(t.Soubor, soubor)) return &t;
  return nullptr;
}

// A table or column name that matches nothing is passed over without a sign, so a misspelt name
// leaves its column in the list of SloupceDruhu. Columns are compared through JmenoSloupce, as
// Nazev is null for those that OchranneKody adds.
void MimoDruh(std::vector<TTabulka98>& sada, std::string_view soubor, std::initializer_list<const char*> sloupce) {
  for (TTabulka98& t : sada)
    if (sys::SameTextAscii(t.Soubor, soubor))
      for (TSloupec98& s : t.Sloupce)
        for (const char* n : sloupce)
          if (sys::SameTextAscii(s.JmenoSloupce(), n)) s.Druhu = false;
}

std::vector<std::string> SloupceDruhu(const std::vector<TTabulka98>& sada, std::string_view soubor) {
  // These two answers are fixed and do not depend on sada. For OLH.DB they leave out the other
  // columns of the layout. ORGUR3.DB has no layout in either set, so without this line its list
  // would be empty.
  if (sys::SameTextAscii(soubor, "OLH.DB") || sys::SameTextAscii(soubor, "ORGUR3.DB")) return {"KOD", "POPIS"};
  std::vector<std::string> sloupce;
  // An unknown file gives an empty list. For a known one a column must be tagged V, so that both
  // layouts have it, and must not be marked by MimoDruh. TAB_HS.DB of the VUZ 98 set gives five
  // names: its six V columns less POC_OBNOVY.
  if (const TTabulka98* t = NajdiTabulkuVSade(sada, soubor))
    for (const TSloupec98& s : t->Sloupce)
      if (s.Vrstva == TVrstva::Vzdy && s.Druhu) sloupce.push_back(s.JmenoSloupce());
  return sloupce;
}

const TTabulka98* NajdiTabulku98(std::string_view soubor) { return NajdiTabulkuVSade(TabulkySady98(), soubor); }

std::vector<db::TFieldDef> PoleTabulky(const TTabulka98& tabulka, TRozlozeni rozlozeni) {
  std::vector<db::TFieldDef> pole;
  for (const TSloupec98& s : tabulka.Sloupce) {
    // Vuz2011 takes whatever is not JenStara, so a new tag would join that layout by itself but
    // stay out of the other until it is named here.
    const bool ma = rozlozeni == TRozlozeni::Vuz2011 ? s.Vrstva != TVrstva::JenStara
                                                     : s.Vrstva == TVrstva::Vzdy || s.Vrstva == TVrstva::JenStara;
    if (!ma) continue;
    // SirkaStara counts for Vuz98 alone, and 0 means that the width did not differ. BZL_VYUZ, with
    // 70 and 40, comes out 40 wide for Vuz98 and 70 for Vuz2011.
    const int sirka = rozlozeni == TRozlozeni::Vuz98 && s.SirkaStara ? s.SirkaStara : s.Sirka;
    // The order of the list is kept, which the key relies on. The key columns are tagged V in both
    // sets, so leaving out others never moves them from the front.
    pole.push_back({s.Nazev ? std::string(s.Nazev) : s.Jmeno, s.Typ, sirka, 0});
  }
  return pole;
}

void VytvorTabulku98(db::TSession& session, const std::filesystem::path& adresar, const TTabulka98& tabulka,
                     TRozlozeni rozlozeni) {
  db::TTable t(session);
  t.SetDatabaseName(adresar.string());
  t.SetTableName(tabulka.Soubor);
  t.FieldDefs = PoleTabulky(tabulka, rozlozeni);
  // The count applies to the fields left after the filter, not to the full column list. Like the
  // folder, name and fields, it has to be set before CreateTable.
  t.PrimaryKeyFields = tabulka.KlicovychPoli;
  t.CreateTable();
}

void ZalozPrazdnouSadu(db::TSession& session, const std::vector<TTabulka98>& sada, const std::filesystem::path& data,
                       const std::filesystem::path& zud, TRozlozeni rozlozeni, bool sID) {
  // An empty path means that the caller wants no ZUD tables, so no folder is made and the loop
  // passes them over. The data folder is not created here.
  if (!zud.empty()) sys::CreateSharedFolders(zud);
  for (const TTabulka98& t : sada) {
    if (t.VZud) {
      // The ZUD folder may already hold the unit's lists, so a file found there is kept whatever
      // its layout. FindNoCase also catches one written in other letter case, such as orgur1.db,
      // which a plain path check could miss where case counts.
      if (zud.empty() || std::filesystem::exists(sys::FindNoCase(zud / t.Soubor))) continue;
      VytvorTabulku98(session, zud, t, rozlozeni);
      continue;
    }
    // ID.DB is the one data table with such a check, and only when sID is false; if the file is
    // missing it is created all the same. The other data tables go to CreateTable whether or not a
    // file is there, so the caller must choose a folder where that is wanted.
    if (!sID && sys::SameTextAscii(t.Soubor, "ID.DB") && std::filesystem::exists(sys::FindNoCase(data / t.Soubor)))
      continue;
    VytvorTabulku98(session, data, t, rozlozeni);
  }
}

void ZalozPrazdnouSadu98(db::TSession& session, const std::filesystem::path& data, const std::filesystem::path& zud,
                         TRozlozeni rozlozeni, bool sID) {
  // The public entry for the VUZ 98 layouts. The set comes from the shared static list, so
  // repeated calls do not build it again.
  ZalozPrazdnouSadu(session, TabulkySady98(), data, zud, rozlozeni, sID);
}

}  // namespace dozizi::stores::vuz
