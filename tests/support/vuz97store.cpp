// vuz97store.cpp — a synthetic VUZ 97 table set (vuz97store.h).
#include "support/vuz97store.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/db/session.h"
#include "platform/db/table.h"

namespace dozizi::test {

namespace fs = std::filesystem;

namespace {

// The table layouts: the key fields first (their number after the file name), then the other columns.
struct TRozvrh97 {
  const char* Soubor;
  // Zaloz97 hands this count to PrimaryKeyFields, so the key is whatever stands first in Sloupce:
  // with 3, "VAZBA F, ODD S, ID F" is all key. Reordering the leading columns changes the key
  // without any error here. The ZUD lists with 0 have no primary key.
  int Klic;
  // A borrowed pointer: for LHC.DB WriteVuz97Store passes the c_str() of a local string, which
  // lives just long enough for the Zaloz97 call.
  const char* Sloupce;
};

// TPlnic97 opens each table listed here, so an entry must also have been created in the data
// folder first. ID.DB keeps counter names in eight characters, which the longest in use (ODDELENI,
// POR_POZN, JINE_POZ) fill exactly; a longer counter name needs a wider column.
const TRozvrh97 kData97[] = {
    {"LHC.DB", 1,
     "ID F, LHC_KOD F, LHC_NAZ A 40, LHP_OD A 10, LHP_DO A 10, ETAT_TO F, ETAT_TV F, ETAT F, Puv_Dat A 10"},
    {"ODDELENI.DB", 3, "VAZBA F, ODD S, ID F"},
    {"DILEC.DB", 3, "VAZBA F, DIL A 1, ID F"},
    {"POROST.DB", 3,
     "VAZBA F, POR A 1, ID F, KATEGORIE S, PAS_OHR A 1, LES_OBL A 3, KAT_SPEC F, ZVL_STATUS F, MAJ_KOD F, "
     "MAJ_DRUH F, Ktg_str A 4, ORG_UROVEN1 F, ORG_UROVEN2 F, SDR_POR A 1, DRUH_POZ F, OLH A 3"},
    {"POR_POZN.DB", 2, "VAZBA F, ID F, POZNAMKA A 255"},
    {"PREKRYV.DB", 2, "VAZBA F, ID F, Ktg_str A 4"},
    {"BEZLESI.DB", 2,
     "VAZBA F, ID F, BZL F, MAJ_KOD F, MAJ_DRUH S, KU_KOD F, LES_URAD F, BZL_P0 F, BZL_P F, BZL_V F, KVAL_P F, "
     "BZL_VYUZ A 30, POT_VLAST F, SKUPPARC A 8, Vyuziti A 2"},
    {"PS.DB", 3,
     "VAZBA F, PSK A 12, ID F, MAJ_KOD F, KU_KOD I, LES_URAD I, LT A 3, SLT A 2, PRIB_VZD S, HOSP_TVAR A 1, "
     "TER_TYP S, Terenni_skupina A 1, Uzivatel F, OLH F, HOSP_ZP F, PSK_P F, PSK_P0 F, PSK_V F, KVAL_P F, "
     "POT_VLAST F, SKUPPARC A 8, DAN A 1"},
    {"PS_POZN.DB", 2, "Vazba F, ID F, Poznamka A 255"},
    {"ETAZ.DB", 3,
     "VAZBA F, ETAZ A 3, ID F, HS S, ETAZ_PP F, ETAZ_PS F, OBMYTI S, OBN_DOBA S, POC_OBNOVY S, VEK S, ZAKM S, "
     "Metoda_zjisteni_zasoby S, Rok_zjisteni_zasoby S, HOSP_ZP S, MZD S, HOSP_TV A 1"},
    {"DREVINA.DB", 2,
     "VAZBA F, ID F, DR_ZKR A 3, ZAST S, TLOUSTKA S, VYSKA S, BON_A S, ZAS_TAB_HA S, DR_ZAS_HA S, DR_ZAS_CELK F, "
     "POCET_KMENU I, VYCETNI_ZAKLADNA F, GEN_KLAS A 1, VYB_STR A 1, PUVOD_DR A 1, IMISE A 2, PROC_SOUS S, "
     "DR_KVAL S, BON_R S, Vi F, METODA_ZJISTENI_PRIRUSTU S, DR_CBP S, PLOCHA_DREVINY F, ZPZADZAS A 1"},
    {"POSKOZ.DB", 2, "Vazba F, Druh_poskozeni S, Stupen_poskozeni S"},
    {"NAVRH.DB", 3,
     "Vazba F, N_Druh_vykonu S, ID F, N_Zkratka_dreviny A 3, N_Nalehavost S, N_Objem F, N_Plocha F, N_Procento F, "
     "N_ObjemHa F, Pocet_Zasahu S, Duvod S, Druh S, ZpZadTV A 1"},
    {"JINE_POZ.DB", 3,
     "VAZBA F, JP F, ID F, JP_PUPFL A 1, MAJ_KOD F, MAJ_DRUH S, KU_KOD F, LES_URAD F, JP_P0 F, JP_P F, JP_V F, "
     "KVAL_P F, DRUH_POZ F, JP_VYUZ A 30, POT_VLAST F, SKUPPARC A 8, Vyuziti A 2, Kategorie A 14"},
    {"OST_POZ.DB", 3,
     "VAZBA F, OST F, ID F, MAJ_KOD F, MAJ_DRUH S, KU_KOD F, LES_URAD F, OST_P0 F, OST_P F, OST_V F, KVAL_P F, "
     "DRUH_POZ F, OST_VYUZ A 30, POT_VLAST F, SKUPPARC A 8, Vyuziti A 2"},
    {"ID.DB", 1, "Tabulka A 8, ID F"},
};

// Created and left empty; TPlnic97 does not open them, so they never appear in the row counts.
const TRozvrh97 kZud97[] = {
    {"ORGUR1.DB", 0, "KOD I, POPIS A 20"},
    {"ORGUR2.DB", 0, "KOD I, POPIS A 20"},
};

// Splits at commas, then reads name, kind and width by whitespace, which also drops the blank
// after each comma. "LHC_NAZ A 40" gives an Alpha field of size 40; in "ID F" there is no third
// word, so the width stays 0 and is not used.
std::vector<db::TFieldDef> Pole97(const char* text) {
  std::vector<db::TFieldDef> pole;
  std::stringstream s(text);
  std::string kus;
  while (std::getline(s, kus, ',')) {
    std::stringstream k(kus);
    std::string jmeno, druh;
    int delka = 0;
    k >> jmeno >> druh >> delka;
    db::TFieldDef f;
    f.Name = jmeno;
    if (druh == "F") f.Type = db::TFieldType::Number;
    else if (druh == "S") f.Type = db::TFieldType::Short;
    else if (druh == "I") f.Type = db::TFieldType::Long;
    else if (druh == "A") {
      f.Type = db::TFieldType::Alpha;
      f.Size = delka;
    } else {
      // A mistyped layout stops the test here instead of producing a table with a column of the
      // wrong type.
      throw std::logic_error("unknown column kind in \"" + kus + "\"");
    }
    pole.push_back(f);
  }
  return pole;
}

// Leaves the table created but not opened; whoever fills it opens it through a TTable of its own.
void Zaloz97(db::TSession& session, const fs::path& adresar, const TRozvrh97& r) {
  db::TTable t(session);
  t.SetDatabaseName(adresar.string());
  t.SetTableName(r.Soubor);
  t.FieldDefs = Pole97(r.Sloupce);
  t.PrimaryKeyFields = r.Klic;
  t.CreateTable();
}

using TRadek = std::vector<std::pair<const char*, db::TValue>>;

db::TValue F(double v) { return db::TValue{v}; }
db::TValue C(std::int64_t v) { return db::TValue{v}; }
db::TValue T(std::string v) { return db::TValue{std::move(v)}; }

// The open data tables and the ID counters, by table name.
class TPlnic97 {
 public:
  // Needs all the tables of kData97 to exist already, so it may only run after the Zaloz97 loop.
  // The tables stay open for the life of the object, because the rows of parents and children are
  // written in turn.
  TPlnic97(db::TSession& session, const fs::path& data) {
    for (const TRozvrh97& r : kData97) {
      auto t = std::make_unique<db::TTable>(session);
      t->SetDatabaseName(data.string());
      t->SetTableName(r.Soubor);
      t->Open();
      FTabulky[r.Soubor] = std::move(t);
    }
  }
  // Runs also when filling throws, so the tables do not stay open. The session has to outlive this
  // object.
  ~TPlnic97() {
    for (auto& [jmeno, t] : FTabulky)
      if (t->Active()) t->Close();
  }

  // Appends a row; `citac` names the counter of its ID (nullptr: a row without ID). Returns the ID.
  std::int64_t Pridej(const char* soubor, const char* citac, std::int64_t vazba, TRadek hodnoty) {
    // With at() a misspelt file name throws; operator[] would add an empty pointer and dereference
    // it.
    db::TTable& t = *FTabulky.at(soubor);
    t.Insert();
    std::int64_t id = 0;
    if (citac) {
      // A new counter starts from 0, so the first ID of each table is 1 and the counter always
      // holds the last ID given out, which is what ZapisCitace stores. The ID goes in as a float
      // because the ID columns are of kind F.
      id = ++FCitace[citac];
      t.FieldByName("ID").SetValue(F(static_cast<double>(id)));
    }
    // A negative link writes nothing: LHC.DB has no VAZBA column, and the POSKOZ and NAVRH rows
    // bring their link among their own values. PS_POZN.DB spells the column "Vazba", so this line
    // relies on a field lookup that ignores case.
    if (vazba >= 0) t.FieldByName("VAZBA").SetValue(F(static_cast<double>(vazba)));
    for (auto& [sloupec, v] : hodnoty) t.FieldByName(sloupec).SetValue(v);
    t.Post();
    // Counted after Post, so a row that fails to post is not in the summary.
    ++Radku[soubor];
    return id;
  }

  // Sets columns of the row just appended to the table.
  void Uprav(const char* soubor, TRadek hodnoty) {
    // Works on the table's current row, so it must follow the Pridej of that row before another
    // row goes into the same table.
    db::TTable& t = *FTabulky.at(soubor);
    t.Edit();
    for (auto& [sloupec, v] : hodnoty) t.FieldByName(sloupec).SetValue(v);
    t.Post();
  }

  // One row per counter with its last ID, so it has to come after the last Pridej. It writes to
  // ID.DB directly, which keeps these rows out of Radku and gives ID.DB no counter of its own.
  // POSKOZ has no IDs and so gets no row.
  void ZapisCitace() {
    db::TTable& t = *FTabulky.at("ID.DB");
    for (const auto& [jmeno, id] : FCitace) {
      t.Insert();
      t.FieldByName("Tabulka").SetAsString(jmeno);
      t.FieldByName("ID").SetValue(F(static_cast<double>(id)));
      t.Post();
    }
  }

  // A table that received no row has no entry here, rather than an entry of 0.
  std::map<std::string, int> Radku;

 private:
  std::map<std::string, std::unique_ptr<db::TTable>> FTabulky;
  std::map<std::string, std::int64_t> FCitace;
};

// The six codes differ, and a storey takes at most three neighbouring ones, so no species occurs
// twice in a storey.
const char* const kDreviny97[] = {"SM", "BK", "JD", "BO", "DB", "MD"};

// A designation part as the program stores it: one character c as " c ", a digit and a letter as
// " 5a" (stand groups and storeys).
std::string Cast97(const std::string& c) { return c.size() == 1 ? " " + c + " " : " " + c; }

}  // namespace

// The list is a static of the function, so the returned reference stays valid after the call. The
// species rows index it by their running number modulo its size.
const std::vector<std::string>& Vuz97EmissionCodes() {
  static const std::vector<std::string> kody = {"0", "01", "1", "2", "3a", "3b", "4a", "4b"};
  return kody;
}

// Creates the tables, then walks the unit from the LHC row downwards, passing the ID that Pridej
// returns as the link of the rows below. Values come from running numbers and remainders, with no
// randomness, so equal options give equal rows. Ten compartments give 30 stands, 45 groups, 68
// storeys and 137 species rows.
TVuz97StoreSummary WriteVuz97Store(db::TSession& session, const fs::path& data, const fs::path& zud,
                                   const TVuz97StoreOptions& options) {
  fs::create_directories(data);
  fs::create_directories(zud);
  for (const TRozvrh97& r : kData97) {
    std::string sloupce = r.Sloupce;
    // Only the width is exchanged: the first 9 characters, "LHP_OD A ", are kept and the number is
    // appended, so a width of 4 gives "LHP_OD A 4". The searched texts must match the layout in
    // kData97 letter for letter; if one is not found, replace throws out_of_range.
    if (std::string(r.Soubor) == "LHC.DB")
      for (const char* datum : {"LHP_OD A 10", "LHP_DO A 10"})
        sloupce.replace(sloupce.find(datum), std::strlen(datum),
                        std::string(datum, 9) + std::to_string(options.PlanDateWidth));
    Zaloz97(session, data, {r.Soubor, r.Klic, sloupce.c_str()});
  }
  for (const TRozvrh97& r : kZud97) Zaloz97(session, zud, r);
  if (options.ZudCodeLists) {
    // A row each, through the data layer as the tables of the store.
    const std::pair<TRozvrh97, TRadek> ciselniky[] = {
        {{"TAB_HS.DB", 1, "CISLO_HS S, NAZEV_HS A 30, OBMYTI F, OBN_DOBA F, POC_OBNOVY F, POC_PROR F, POC_MYTKLID F, POD_MEL_DR F"},
         {{"CISLO_HS", C(21)}, {"NAZEV_HS", T("Kyselá stanoviště")}, {"OBMYTI", F(110.25)}, {"OBN_DOBA", F(30)},
          {"POC_OBNOVY", F(2)}, {"POC_PROR", F(3)}, {"POC_MYTKLID", F(1)}, {"POD_MEL_DR", F(1)}}},
        {{"KATASTRY.DB", 1, "Kod F, POPIS A 40"}, {{"Kod", F(600016)}, {"POPIS", T("Lhota")}}},
    };
    // These tables are filled through a TTable of their own, so their rows are not in the
    // summary's Rows.
    for (const auto& [r, radek] : ciselniky) {
      Zaloz97(session, zud, r);
      db::TTable t(session);
      t.SetDatabaseName(zud.string());
      t.SetTableName(r.Soubor);
      t.Open();
      t.Insert();
      for (const auto& [sloupec, hodnota] : radek) t.FieldByName(sloupec).SetValue(hodnota);
      t.Post();
      t.Close();
    }
  }
  TVuz97StoreSummary sum;
  // Opened only now, when the tables exist. From here on the data tables are held open until the
  // function returns.
  TPlnic97 p(session, data);
  const std::int64_t lhc =
      p.Pridej("LHC.DB", "LHC", -1,
               {{"LHC_KOD", F(options.LhcKod)}, {"LHC_NAZ", T("Lesní celek Písek")}, {"LHP_OD", T(options.PlanDateWidth < 4 ? "" : "1997")},
                {"LHP_DO", T(options.PlanDateWidth < 4 ? "" : "2006")}, {"ETAT_TO", F(1200)}, {"ETAT_TV", F(340)}, {"ETAT", F(1540)},
                {"Puv_Dat", T("VUZ 97")}});
  // Running numbers over the whole unit, not restarted in a compartment or stand. Each is raised
  // before use, so the first row is number 1; the remainders below depend on that.
  int porost = 0, skupina = 0, etaz = 0, drevina = 0;
  for (int c = 1; c <= options.Compartments; ++c) {
    ++sum.Compartments;
    const std::int64_t odd = p.Pridej("ODDELENI.DB", "ODDELENI", lhc, {{"ODD", C(c)}});
    // The owner of the compartment's first stand, which its other land and remaining area carry.
    const double majKod = 1000 + c % 4, majDruh = 1 + c % 3;
    for (const char* dil : {"a", "b"}) {
      const std::int64_t dilec = p.Pridej("DILEC.DB", "DILEC", odd, {{"DIL", T(dil)}});
      for (const char* por : {"1", "2"}) {
        // Leaves subcompartment "b" with stand "1" alone. Compartment c therefore holds the stands
        // numbered 3c-2, 3c-1 and 3c, and the tests on porost % 3 below always pick the same place
        // in a compartment.
        if (dil[0] == 'b' && por[0] == '2') break;
        ++sum.Stands;
        ++porost;
        const bool prvni = dil[0] == 'a' && por[0] == '1';
        // The first stand shares the compartment's owner (1000 to 1003); the others get 2000 to
        // 2004. The ranges do not meet, so an owner taken from the wrong stand can be told apart.
        const double kod = prvni ? majKod : 2000 + porost % 5;
        const double druh = prvni ? majDruh : 1 + porost % 2;
        // KATEGORIE, Ktg_str and the first PREKRYV row must agree, so all three depend on porost %
        // 2: stand 1 has 101 with "10a", stand 2 has 321 with "32a". Change them together.
        const std::int64_t idPor = p.Pridej(
            "POROST.DB", "POROST", dilec,
            {{"POR", T(por)}, {"KATEGORIE", C(porost % 2 ? 101 : 321)}, {"PAS_OHR", T(std::string(1, static_cast<char>('A' + porost % 4)))},
             {"LES_OBL", T(porost % 2 ? "16" : "10")}, {"KAT_SPEC", F(porost % 3)}, {"ZVL_STATUS", F(10 + porost % 7)},
             {"MAJ_KOD", F(kod)}, {"MAJ_DRUH", F(druh)}, {"Ktg_str", T(porost % 2 ? "10a" : "32a")},
             {"ORG_UROVEN1", F(1 + porost % 3)}, {"SDR_POR", T(porost % 2 ? "N" : "S")}, {"DRUH_POZ", F(10)},
             {"OLH", T(std::to_string(porost % 9))}});
        // A second organisation level for three stands of four; the others leave the column empty.
        if (porost % 4 != 0) p.Uprav("POROST.DB", {{"ORG_UROVEN2", F(20 + porost % 5)}});
        p.Pridej("POR_POZN.DB", "POR_POZN", idPor, {{"POZNAMKA", T("Porost " + std::to_string(c) + dil + por + " u cesty")}});
        if (porost % 2 == 0) p.Pridej("POR_POZN.DB", "POR_POZN", idPor, {{"POZNAMKA", T("Výchova nutná")}});
        p.Pridej("PREKRYV.DB", "PREKRYV", idPor, {{"Ktg_str", T(porost % 2 ? "10a" : "32a")}});
        // Stands 3, 6, 9 and so on, which is the stand in subcompartment "b" of each compartment.
        if (porost % 3 == 0) p.Pridej("PREKRYV.DB", "PREKRYV", idPor, {{"Ktg_str", T("21c")}});
        // Stands 1, 4, 7 and so on: always the first stand of a compartment, so the row carries
        // the same owner as the compartment's other land.
        if (porost % 3 == 1)
          p.Pridej("BEZLESI.DB", "BEZLESI", idPor,
                   {{"BZL", F(1 + porost % 5)}, {"MAJ_KOD", F(kod)}, {"MAJ_DRUH", C(static_cast<std::int64_t>(druh))},
                    {"KU_KOD", F(600000 + porost)}, {"LES_URAD", F(3)}, {"BZL_P0", F(0.31)}, {"BZL_P", F(0.25)},
                    {"BZL_V", F(0.27)}, {"KVAL_P", F(2)}, {"BZL_VYUZ", T("louka")}, {"POT_VLAST", F(1)},
                    {"SKUPPARC", T("12/3")}, {"Vyuziti", T("LO")}});
        // Odd stands get two groups, even ones a single group.
        const int skupin = 1 + porost % 2;
        for (int s = 0; s < skupin; ++s) {
          ++sum.Groups;
          ++skupina;
          // Gives " 1 " for the first group and " 2b" for the second, so both the padded and the
          // two-character form of a mark occur.
          const std::string psk = Cast97(std::to_string(s + 1) + (s == 1 ? "b" : ""));
          // The three areas of a group differ by a tenth, for group 1 PSK_P 2.5, PSK_P0 2.6 and
          // PSK_V 2.4, so a mix-up of the columns shows.
          const std::int64_t idPs = p.Pridej(
              "PS.DB", "PS", idPor,
              {{"PSK", T(psk)}, {"MAJ_KOD", F(kod)}, {"KU_KOD", C(654000 + skupina % 40)}, {"LES_URAD", C(2)},
               {"LT", T(skupina % 2 ? "3K" : "5S")}, {"SLT", T(skupina % 2 ? "3K" : "5S")}, {"PRIB_VZD", C(skupina % 4)},
               {"HOSP_TVAR", T("V")}, {"TER_TYP", C(1 + skupina % 3)}, {"Terenni_skupina", T("A")}, {"Uzivatel", F(1)},
               {"OLH", F(3 + skupina % 5)}, {"HOSP_ZP", F(1 + skupina % 2)}, {"PSK_P", F(1.5 + skupina % 7)},
               {"PSK_P0", F(1.6 + skupina % 7)}, {"PSK_V", F(1.4 + skupina % 7)}, {"KVAL_P", F(1)}, {"POT_VLAST", F(2)},
               {"SKUPPARC", T(std::to_string(skupina % 90))}, {"DAN", T("A")}});
          p.Pridej("PS_POZN.DB", "PS_POZN", idPs, {{"Poznamka", T("Skupina " + std::to_string(skupina) + " na svahu")}});
          const int etazi = 1 + skupina % 2;
          for (int e = 0; e < etazi; ++e) {
            ++sum.Storeys;
            ++etaz;
            // A first storey is 40 to 129 years old, a second one 10 to 29. The test for an age
            // under 30 further down therefore selects exactly the second storeys.
            const int vek = e == 0 ? 40 + etaz % 90 : 10 + etaz % 20;
            const double etazPP = 1.25 + etaz % 5;
            const std::int64_t idEt = p.Pridej(
                "ETAZ.DB", "ETAZ", idPs,
                {{"ETAZ", T(Cast97(std::to_string(e + 1)))}, {"HS", C(40 + etaz % 8)}, {"ETAZ_PP", F(etazPP)},
                 {"ETAZ_PS", F(1.5 + etaz % 5)}, {"OBMYTI", C(100 + etaz % 30)}, {"OBN_DOBA", C(20 + etaz % 20)},
                 {"POC_OBNOVY", C(1 + etaz % 3)}, {"VEK", C(vek)}, {"ZAKM", C(7 + etaz % 4)},
                 {"Metoda_zjisteni_zasoby", C(1 + etaz % 2)}, {"Rok_zjisteni_zasoby", C(1995 + etaz % 3)},
                 {"HOSP_ZP", C(1 + etaz % 3)}, {"MZD", C(10 + etaz % 15)}, {"HOSP_TV", T("P")}});
            const int drevin = 1 + etaz % 3;
            // The storey's proposals: cleaning for every 3rd storey, thinning for every 2nd, main felling
            // for every 4th; the urgency, count and reason are the storey's, the area is in the first row.
            const bool tv = etaz % 2 == 0, to = etaz % 4 == 1, pro = etaz % 3 == 2;
            for (int d = 0; d < drevin; ++d) {
              ++sum.SpeciesRows;
              ++drevina;
              const std::string zkr = kDreviny97[(etaz + d) % 6];
              // The shares of a storey add up to 100: a single species has 100, two have 80 and
              // 20, three have 60, 20 and 20.
              const int zast = d == 0 ? 100 - 20 * (drevin - 1) : 20;
              const std::string imise = Vuz97EmissionCodes()[static_cast<std::size_t>(drevina) % Vuz97EmissionCodes().size()];
              // PLOCHA_DREVINY is the species' share of ETAZ_PP: storey 1 has 2.25 and two
              // species, giving 1.80 and 0.45. The shares are multiples of 20 and the areas
              // multiples of 0.25, so the rounding to hundredths loses nothing and the parts add
              // up to the storey's area.
              const std::int64_t idDr = p.Pridej(
                  "DREVINA.DB", "DREVINA", idEt,
                  {{"DR_ZKR", T(zkr)}, {"ZAST", C(zast)}, {"TLOUSTKA", C(12 + drevina % 30)},
                   {"VYSKA", C(10 + drevina % 25)}, {"BON_A", C(20 + drevina % 10)}, {"ZAS_TAB_HA", C(200 + drevina % 200)},
                   {"DR_ZAS_HA", C(150 + drevina % 250)}, {"DR_ZAS_CELK", F(300 + drevina % 700)},
                   {"POCET_KMENU", C(drevina % 5 * 100)}, {"VYCETNI_ZAKLADNA", F(20.5 + drevina % 10)},
                   {"GEN_KLAS", T("A")}, {"VYB_STR", T("1")}, {"PUVOD_DR", T("P")}, {"IMISE", T(imise)},
                   {"PROC_SOUS", C(0)}, {"DR_KVAL", C(1 + drevina % 3)}, {"BON_R", C(1 + drevina % 5)},
                   {"Vi", F(1.25)}, {"METODA_ZJISTENI_PRIRUSTU", C(1)}, {"DR_CBP", C(0)},
                   {"PLOCHA_DREVINY", F(std::round(zast * etazPP) / 100)}, {"ZPZADZAS", T("1")}});
              if (drevina % 3 == 0) {
                // The table has no ID column, hence no counter; its key is the link and the kind
                // of damage.
                p.Pridej("POSKOZ.DB", nullptr, -1,
                         {{"Vazba", F(static_cast<double>(idDr))}, {"Druh_poskozeni", C(1 + drevina % 9)},
                          {"Stupen_poskozeni", C(10 + drevina % 5 * 10)}});
                // Every sixth species row has a second damage. Its kind starts from 11 while the
                // first stays within 1 to 9, so the two rows of a species never share a key.
                if (drevina % 2 == 0)
                  p.Pridej("POSKOZ.DB", nullptr, -1,
                           {{"Vazba", F(static_cast<double>(idDr))}, {"Druh_poskozeni", C(11 + drevina % 9)},
                            {"Stupen_poskozeni", C(20)}});
              }
              // Proposals link to the storey, not to the species row; the species is named by its
              // code alone. The ID in the key keeps the several rows of one kind in a storey
              // apart. Thinning needs an even storey number and main felling an odd one, so no
              // storey has both.
              if (tv)
                p.Pridej("NAVRH.DB", "NAVRH", -1,
                         {{"Vazba", F(static_cast<double>(idEt))}, {"N_Druh_vykonu", C(11)}, {"N_Zkratka_dreviny", T(zkr)},
                          {"N_Nalehavost", C(1 + etaz % 2)}, {"N_Objem", F(10 + drevina % 50)},
                          {"N_Plocha", F(d == 0 ? 1.5 : 0)}, {"N_Procento", F(5 + drevina % 10)},
                          {"N_ObjemHa", F(3 + drevina % 20)}, {"Pocet_Zasahu", C(1)}, {"Duvod", C(drevina % 4)},
                          {"Druh", C(2)}, {"ZpZadTV", T("1")}});
              if (to)
                p.Pridej("NAVRH.DB", "NAVRH", -1,
                         {{"Vazba", F(static_cast<double>(idEt))}, {"N_Druh_vykonu", C(10)}, {"N_Zkratka_dreviny", T(zkr)},
                          {"N_Nalehavost", C(2)}, {"N_Objem", F(40 + drevina % 90)}, {"N_Plocha", F(d == 0 ? 0.75 : 0)},
                          {"N_Procento", F(drevina % 7)}, {"N_ObjemHa", F(drevina % 11)}, {"Pocet_Zasahu", C(1)},
                          {"Duvod", C(3)}, {"Druh", C(1)}, {"ZpZadTV", T("1")}});
            }
            // Outside the species loop, because this proposal is one row for the whole storey,
            // with "000" in place of a species code.
            if (pro)
              p.Pridej("NAVRH.DB", "NAVRH", -1,
                       {{"Vazba", F(static_cast<double>(idEt))}, {"N_Druh_vykonu", C(12)}, {"N_Zkratka_dreviny", T("000")},
                        {"N_Nalehavost", C(1)}, {"N_Objem", F(4)}, {"N_Plocha", F(0.5)}, {"N_Procento", F(1)},
                        {"N_ObjemHa", F(2)}, {"Pocet_Zasahu", C(2)}, {"Duvod", C(1)}, {"Druh", C(3)}, {"ZpZadTV", T("2")}});
            if (vek < 30)
              p.Pridej("NAVRH.DB", "NAVRH", -1,
                       {{"Vazba", F(static_cast<double>(idEt))}, {"N_Druh_vykonu", C(3)}, {"N_Zkratka_dreviny", T("BK")},
                        {"N_Nalehavost", C(1)}, {"N_Objem", F(0)}, {"N_Plocha", F(0.3)}, {"N_Procento", F(100)},
                        {"N_ObjemHa", F(0)}, {"Pocet_Zasahu", C(1)}, {"Duvod", C(0)}, {"Druh", C(4)}, {"ZpZadTV", T("1")}});
          }
        }
      }
    }
    // Linked to the compartment rather than to a stand, so the owner is repeated from majKod and
    // majDruh, the values its first stand was given.
    p.Pridej("JINE_POZ.DB", "JINE_POZ", odd,
             {{"JP", F(1 + c % 3)}, {"JP_PUPFL", T("A")}, {"MAJ_KOD", F(majKod)}, {"MAJ_DRUH", C(static_cast<std::int64_t>(majDruh))},
              {"KU_KOD", F(600100 + c)}, {"LES_URAD", F(3)}, {"JP_P0", F(0.42)}, {"JP_P", F(0.4)}, {"JP_V", F(0.41)},
              {"KVAL_P", F(1)}, {"DRUH_POZ", F(14)}, {"JP_VYUZ", T("cesta")}, {"POT_VLAST", F(1)}, {"SKUPPARC", T("7")},
              {"Vyuziti", T("CE")}, {"Kategorie", T("10a")}});
    p.Pridej("OST_POZ.DB", "OST_POZ", odd,
             {{"OST", F(2)}, {"MAJ_KOD", F(majKod)}, {"MAJ_DRUH", C(static_cast<std::int64_t>(majDruh))}, {"KU_KOD", F(600200 + c)},
              {"LES_URAD", F(3)}, {"OST_P0", F(0.62)}, {"OST_P", F(0.6)}, {"OST_V", F(0.61)}, {"KVAL_P", F(1)},
              {"DRUH_POZ", F(14)}, {"OST_VYUZ", T("sklad")}, {"POT_VLAST", F(1)}, {"SKUPPARC", T("8")}, {"Vyuziti", T("SK")}});
  }
  // The counters are final only here; a row added after this call would take an ID beyond the one
  // stored in ID.DB.
  p.ZapisCitace();
  sum.Rows = p.Radku;
  return sum;
}

}  // namespace dozizi::test
