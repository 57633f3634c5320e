// schema97.cpp — the layout of a VUZ 97 table set.
#include "stores/vuz/schema97.h"

#include "platform/db/session.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::stores::vuz {

namespace {
namespace sada97 {

using db::TFieldType;
// These letters hold for this file alone. Number is F here but N in schema98.cpp, so a row copied
// from one file to the other needs its letters changed. Short has no letter there: ODD, for
// example, is Short here and Long in the VUZ 98 table.
constexpr TFieldType F = TFieldType::Number;
constexpr TFieldType S = TFieldType::Short;
constexpr TFieldType I = TFieldType::Long;
constexpr TFieldType A = TFieldType::Alpha;
constexpr TVrstva V = TVrstva::Vzdy;
// PoleTabulky keeps a column with this tag for Vuz2011 and drops it for Vuz98, so one list serves
// both layouts. Vyuziti and Kategorie are the columns that carry it here.
constexpr TVrstva U = TVrstva::Otevreni;

// Rows hang under their parent by VAZBA: the key leads with VAZBA, then the row's own mark (when it
// has one) and ID, as in the VUZ 98 set.
std::vector<TTabulka98> Sestav97() {
  std::vector<TTabulka98> t;
  // The values before the columns are the file name, whether the table belongs in the ZUD folder,
  // and how many leading columns form the primary key. Column order is therefore part of the key:
  // with 1, a column put before ID would become the key in its place.
  t.push_back({"LHC.DB", false, 1,
               {{"ID", F, 0, V}, {"LHC_KOD", F, 0, V}, {"LHC_NAZ", A, 40, V}, {"LHP_OD", A, 10, V},
                {"LHP_DO", A, 10, V}, {"ETAT_TO", F, 0, V}, {"ETAT_TV", F, 0, V}, {"ETAT", F, 0, V},
                {"Puv_Dat", A, 10, V}}});
  // A key of 3 covers VAZBA, ODD and ID. Two rows under one parent may share an ODD as long as
  // their IDs differ.
  t.push_back({"ODDELENI.DB", false, 3, {{"VAZBA", F, 0, V}, {"ODD", S, 0, V}, {"ID", F, 0, V}}});
  t.push_back({"DILEC.DB", false, 3, {{"VAZBA", F, 0, V}, {"DIL", A, 1, V}, {"ID", F, 0, V}}});
  t.push_back({"POROST.DB", false, 3,
               {{"VAZBA", F, 0, V}, {"POR", A, 1, V}, {"ID", F, 0, V}, {"KATEGORIE", S, 0, V},
                {"PAS_OHR", A, 1, V}, {"LES_OBL", A, 3, V}, {"KAT_SPEC", F, 0, V}, {"ZVL_STATUS", F, 0, V},
                {"MAJ_KOD", F, 0, V}, {"MAJ_DRUH", F, 0, V}, {"Ktg_str", A, 4, V}, {"ORG_UROVEN1", F, 0, V},
                {"ORG_UROVEN2", F, 0, V}, {"SDR_POR", A, 1, V}, {"DRUH_POZ", F, 0, V}, {"OLH", A, 3, V}}});
  t.push_back({"POR_POZN.DB", false, 2, {{"VAZBA", F, 0, V}, {"ID", F, 0, V}, {"POZNAMKA", A, 255, V}}});
  t.push_back({"PREKRYV.DB", false, 2, {{"VAZBA", F, 0, V}, {"ID", F, 0, V}, {"Ktg_str", A, 4, V}}});
  // BZL stands after ID and the key stops at 2, so BZL is not keyed; the VUZ 98 table puts it
  // second and keys on 3. Vuz98 gives 14 columns here, and Vuz2011 adds Vyuziti as the fifteenth.
  t.push_back({"BEZLESI.DB", false, 2,
               {{"VAZBA", F, 0, V}, {"ID", F, 0, V}, {"BZL", F, 0, V}, {"MAJ_KOD", F, 0, V}, {"MAJ_DRUH", S, 0, V},
                {"KU_KOD", F, 0, V}, {"LES_URAD", F, 0, V}, {"BZL_P0", F, 0, V}, {"BZL_P", F, 0, V},
                {"BZL_V", F, 0, V}, {"KVAL_P", F, 0, V}, {"BZL_VYUZ", A, 30, V}, {"POT_VLAST", F, 0, V},
                {"SKUPPARC", A, 8, V}, {"Vyuziti", A, 2, U}}});
  t.push_back({"PS.DB", false, 3,
               {{"VAZBA", F, 0, V}, {"PSK", A, 12, V}, {"ID", F, 0, V}, {"MAJ_KOD", F, 0, V}, {"KU_KOD", I, 0, V},
                {"LES_URAD", I, 0, V}, {"LT", A, 3, V}, {"SLT", A, 2, V}, {"PRIB_VZD", S, 0, V},
                {"HOSP_TVAR", A, 1, V}, {"TER_TYP", S, 0, V}, {"Terenni_skupina", A, 1, V}, {"Uzivatel", F, 0, V},
                {"OLH", F, 0, V}, {"HOSP_ZP", F, 0, V}, {"PSK_P", F, 0, V}, {"PSK_P0", F, 0, V}, {"PSK_V", F, 0, V},
                {"KVAL_P", F, 0, V}, {"POT_VLAST", F, 0, V}, {"SKUPPARC", A, 8, V}, {"DAN", A, 1, V}}});
  t.push_back({"PS_POZN.DB", false, 2, {{"Vazba", F, 0, V}, {"ID", F, 0, V}, {"Poznamka", A, 255, V}}});
  t.push_back({"ETAZ.DB", false, 3,
               {{"VAZBA", F, 0, V}, {"ETAZ", A, 3, V}, {"ID", F, 0, V}, {"HS", S, 0, V}, {"ETAZ_PP", F, 0, V},
                {"ETAZ_PS", F, 0, V}, {"OBMYTI", S, 0, V}, {"OBN_DOBA", S, 0, V}, {"POC_OBNOVY", S, 0, V},
                {"VEK", S, 0, V}, {"ZAKM", S, 0, V}, {"Metoda_zjisteni_zasoby", S, 0, V},
                {"Rok_zjisteni_zasoby", S, 0, V}, {"HOSP_ZP", S, 0, V}, {"MZD", S, 0, V}, {"HOSP_TV", A, 1, V}}});
  t.push_back({"DREVINA.DB", false, 2,
               {{"VAZBA", F, 0, V}, {"ID", F, 0, V}, {"DR_ZKR", A, 3, V}, {"ZAST", S, 0, V}, {"TLOUSTKA", S, 0, V},
                {"VYSKA", S, 0, V}, {"BON_A", S, 0, V}, {"ZAS_TAB_HA", S, 0, V}, {"DR_ZAS_HA", S, 0, V},
                {"DR_ZAS_CELK", F, 0, V}, {"POCET_KMENU", I, 0, V}, {"VYCETNI_ZAKLADNA", F, 0, V},
                {"GEN_KLAS", A, 1, V}, {"VYB_STR", A, 1, V}, {"PUVOD_DR", A, 1, V}, {"IMISE", A, 2, V},
                {"PROC_SOUS", S, 0, V}, {"DR_KVAL", S, 0, V}, {"BON_R", S, 0, V}, {"Vi", F, 0, V},
                {"METODA_ZJISTENI_PRIRUSTU", S, 0, V}, {"DR_CBP", S, 0, V}, {"PLOCHA_DREVINY", F, 0, V},
                {"ZPZADZAS", A, 1, V}}});
  // One damage kind per species: the key refuses a second one.
  t.push_back({"POSKOZ.DB", false, 2,
               {{"Vazba", F, 0, V}, {"Druh_poskozeni", S, 0, V}, {"Stupen_poskozeni", S, 0, V}}});
  t.push_back({"NAVRH.DB", false, 3,
               {{"Vazba", F, 0, V}, {"N_Druh_vykonu", S, 0, V}, {"ID", F, 0, V}, {"N_Zkratka_dreviny", A, 3, V},
                {"N_Nalehavost", S, 0, V}, {"N_Objem", F, 0, V}, {"N_Plocha", F, 0, V}, {"N_Procento", F, 0, V},
                {"N_ObjemHa", F, 0, V}, {"Pocet_Zasahu", S, 0, V}, {"Duvod", S, 0, V}, {"Druh", S, 0, V},
                {"ZpZadTV", A, 1, V}}});
  // The two added columns stand last, so the first 16 keep their positions in both layouts and
  // Vuz2011 ends with 18.
  t.push_back({"JINE_POZ.DB", false, 3,
               {{"VAZBA", F, 0, V}, {"JP", F, 0, V}, {"ID", F, 0, V}, {"JP_PUPFL", A, 1, V}, {"MAJ_KOD", F, 0, V},
                {"MAJ_DRUH", S, 0, V}, {"KU_KOD", F, 0, V}, {"LES_URAD", F, 0, V}, {"JP_P0", F, 0, V},
                {"JP_P", F, 0, V}, {"JP_V", F, 0, V}, {"KVAL_P", F, 0, V}, {"DRUH_POZ", F, 0, V},
                {"JP_VYUZ", A, 30, V}, {"POT_VLAST", F, 0, V}, {"SKUPPARC", A, 8, V}, {"Vyuziti", A, 2, U},
                {"Kategorie", A, 14, U}}});
  t.push_back({"OST_POZ.DB", false, 3,
               {{"VAZBA", F, 0, V}, {"OST", F, 0, V}, {"ID", F, 0, V}, {"MAJ_KOD", F, 0, V}, {"MAJ_DRUH", S, 0, V},
                {"KU_KOD", F, 0, V}, {"LES_URAD", F, 0, V}, {"OST_P0", F, 0, V}, {"OST_P", F, 0, V},
                {"OST_V", F, 0, V}, {"KVAL_P", F, 0, V}, {"DRUH_POZ", F, 0, V}, {"OST_VYUZ", A, 30, V},
                {"POT_VLAST", F, 0, V}, {"SKUPPARC", A, 8, V}, {"Vyuziti", A, 2, U}}});
  // Keyed on Tabulka, so each value has one row. ZalozPrazdnouSadu finds this entry by its file
  // name when sID is false; under another name an existing file would no longer be kept.
  t.push_back({"ID.DB", false, 1, {{"Tabulka", A, 8, V}, {"ID", F, 0, V}}});

  // The unit's own code lists in the ZUD folder.
  t.push_back({"MAJETKY.DB", true, 1,
               {{"MAJ_KOD", F, 0, V}, {"MAJ_DRUH", F, 0, V}, {"OLH", F, 0, V}, {"MAJ_NAZ", A, 80, V}}});
  t.push_back({"KATASTRY.DB", true, 1, {{"Kod", F, 0, V}, {"POPIS", A, 40, V}}});
  t.push_back({"TAB_HS.DB", true, 1,
               {{"CISLO_HS", S, 0, V}, {"NAZEV_HS", A, 30, V}, {"OBMYTI", F, 0, V}, {"OBN_DOBA", F, 0, V},
                {"POC_OBNOVY", F, 0, V}, {"POC_PROR", F, 0, V}, {"POC_MYTKLID", F, 0, V}, {"POD_MEL_DR", F, 0, V}}});
  t.push_back({"OLH.DB", true, 1,
               {{"Kod", I, 0, V}, {"POPIS", A, 40, V}, {"ICO_RC", A, 12, V}, {"OKR_URAD", A, 4, V},
                {"CIS_LIC", A, 12, V}}});
  // A key count of 0 makes a table without a primary key, so nothing in the layout refuses a
  // repeated KOD. The VUZ 98 set keys the same table on KOD.
  t.push_back({"ORGUR1.DB", true, 0, {{"KOD", I, 0, V}, {"POPIS", A, 20, V}}});
  t.push_back({"ORGUR2.DB", true, 0, {{"KOD", I, 0, V}, {"POPIS", A, 20, V}}});
  {
    // The key below takes the first two columns, Cislo_HS and Mel_dr1, so the loop has to follow
    // Cislo_HS directly. One Cislo_HS can have several rows if Mel_dr1 differs. The list ends with
    // 1 + 10 + 2 = 13 columns.
    std::vector<TSloupec98> s = {{"Cislo_HS", F, 0, V}};
    static const char* const mel[] = {"Mel_dr1", "Mel_dr2", "Mel_dr3", "Mel_dr4", "Mel_dr5",
                                      "Mel_dr6", "Mel_dr7", "Mel_dr8", "Mel_dr9", "Mel_dr10"};
    for (const char* n : mel) s.push_back({n, A, 3, V});
    s.push_back({"MZD", S, 0, V});
    s.push_back({"LT", A, 80, V});
    t.push_back({"MEL_DREV.DB", true, 2, std::move(s)});
  }
  t.push_back({"KATEGPOR.DB", true, 4,
               {{"ODDELENI", I, 0, V}, {"DILEC", A, 1, V}, {"POROST", A, 1, V}, {"ID", I, 0, V}, {"KTG", A, 4, V},
                {"TEXT", A, 50, V}}});
  // Made for the programs that use them; no routine here reads or writes them.
  MimoDruh(t, "POROST.DB", {"Ktg_str"});
  // The mark set here takes a column out of what SloupceDruhu returns, but the column is still
  // created, since PoleTabulky does not look at the mark. Each call must come after its table was
  // added to t; before that it would find nothing and change nothing.
  MimoDruh(t, "PS.DB", {"MAJ_KOD", "OLH"});
  MimoDruh(t, "ETAZ.DB", {"HOSP_ZP"});
  MimoDruh(t, "NAVRH.DB", {"Druh"});
  // TAB_HS.DB has eight columns, so SloupceDruhu is left with six of them.
  MimoDruh(t, "TAB_HS.DB", {"POC_PROR", "POC_MYTKLID"});
  // The header's fellings are read where the table has them.
  MimoDruh(t, "LHC.DB", {"ETAT_TO", "ETAT_TV", "ETAT"});
  return t;
}

}  // namespace sada97
}  // namespace

const std::vector<TTabulka98>& TabulkySady97() {
  // Built on the first call and kept until the program ends, so references and pointers into it
  // stay valid. The marks from MimoDruh are already set when a caller first sees the list.
  static const std::vector<TTabulka98> tabulky = sada97::Sestav97();
  return tabulky;
}

const TTabulka98* NajdiTabulku97(std::string_view soubor) { return NajdiTabulkuVSade(TabulkySady97(), soubor); }

void ZalozPrazdnouSadu97(db::TSession& session, const std::filesystem::path& data, const std::filesystem::path& zud,
                         TRozlozeni rozlozeni, bool sID) {
  // The VUZ 97 set differs in its data alone; the rules on what is created or kept are those of
  // ZalozPrazdnouSadu, so a change there reaches both sets.
  ZalozPrazdnouSadu(session, TabulkySady97(), data, zud, rozlozeni, sID);
}

}  // namespace dozizi::stores::vuz
