// vydanistandardu.cpp — the tables of the four export editions (vydanistandardu.h).
#include "forestunit/exchange/vydanistandardu.h"

#include "common/ciselnik.h"

namespace dozizi::forestunit::exchange {

namespace {

// Pastes the getter's name into a lambda that captures nothing, so it converts to the plain
// function pointer TTridaCiselniku. The tables are built before any code-list holder exists; the
// getter runs only when the pointer is called with one. The explicit return type keeps the
// signature equal to the pointer's, whatever class the getter itself returns.
#define DZ_TRIDA(getter) [](common::tciselnik& c) -> common::TDatabaseClass* { return c.getter(); }

// This vector and kOlh98 are copied into an edition's table when that edition is first asked for.
// The edition functions must therefore not be called from the static initialisation of another
// source file, which may run before these are constructed.
const std::vector<TSloupecCiselniku> kKodPopis = {{"KOD", "KOD"}, {"POPIS", "POPIS"}};

// Shorthand for a list with only a code and a description and without the unit's code in front. A
// list with other columns, or with the unit's code, is written out as a full initialiser.
TCiselnikStandardu Kp(const char* soubor, const char* jmeno, TTridaCiselniku trida) {
  return {soubor, jmeno, trida, kKodPopis, false};
}

// The code lists of the 1998 edition before MAJ.FST; the 2000 edition swaps two classes and adds two.
std::vector<TCiselnikStandardu> Ciselniky98(bool vydani2000) {
  // Holds 24 lists, cis_003 to cis_030 with gaps in the numbering. Where the class depends on the
  // edition, both branches are cast to TTridaCiselniku so that the conditional has one type.
  // cis_018.FST has a null class, so whoever walks the table must test Trida before calling it.
  std::vector<TCiselnikStandardu> c = {
      {"cis_003.FST", "DREVINY", DZ_TRIDA(Tb_DrevCisClass),
       {{"NKOD", "KOD"}, {"CKOD", "ZKRATKA"}, {"POPIS_CS", "CESKY_NAZEV"}, {"POPIS_INT", "VEDECKY_NAZEV"}}},
      Kp("cis_004.FST", "DRUH_POZ", DZ_TRIDA(Tb_Druh_pozClass)),
      Kp("cis_006.FST", "DRUH_VLAST", DZ_TRIDA(Tb_Druh_vlaClass)),
      Kp("cis_007.FST", "DRUH_ZAL", DZ_TRIDA(Tb_Druh_zalClass)),
      Kp("cis_008.FST", "DUV_TEZBY", DZ_TRIDA(Tb_Duv_tezbClass)),
      Kp("cis_009.FST", "GEN_KLAS", DZ_TRIDA(Tb_GenKLClass)),
      Kp("cis_010.FST", "HOSP_TV", DZ_TRIDA(Tb_TvarClass)),
      Kp("cis_011.FST", "HOSP_ZP", DZ_TRIDA(Tb_HZClass)),
      {"cis_013.FST", "IMISE", vydani2000 ? TTridaCiselniku(DZ_TRIDA(Tb_Imise99Class)) : TTridaCiselniku(DZ_TRIDA(Tb_Imise98Class)),
       {{"KOD_ST", "KOD"}, {"POPIS", "POPIS"}}},
      {"cis_014.FST", "KATEGORIE", DZ_TRIDA(Tb_KTGClass),
       {{"KOD", "KOD"}, {"POPIS", "SUBKATEGORIE"}, {"KATEGOR", "KATEGORIE"}}},
      Kp("cis_015.FST", "KVAL_P", DZ_TRIDA(Tb_Kval_PClass)),
      Kp("cis_016.FST", "LES_OBL", vydani2000 ? TTridaCiselniku(DZ_TRIDA(Tb_LeOb99Class)) : TTridaCiselniku(DZ_TRIDA(Tb_LeOb98Class))),
      Kp("cis_017.FST", "LES_URADY", DZ_TRIDA(Tb_LDUClass)),
      {"cis_018.FST", "LHC", nullptr, {{"KOD", "KOD"}, {"POPIS", "POPIS"}}},
      Kp("cis_019.FST", "NALEHAVOST", DZ_TRIDA(Tb_NalClass)),
      Kp("cis_020.FST", "PASMA_OHR", DZ_TRIDA(Tb_PaOhClass)),
      Kp("cis_022.FST", "PUVOD_DR", DZ_TRIDA(Tb_PuvodClass)),
      Kp("cis_023.FST", "SKODY", DZ_TRIDA(Tb_PoskClass)),
      Kp("cis_024.FST", "SLT", DZ_TRIDA(Tb_SLTClass)),
      {"cis_025.FST", "TER_TYPY", DZ_TRIDA(Tb_TetyClass),
       {{"KOD", "KOD"}, {"SKLON", "SKLON"}, {"CHARAKTER", "POPIS"}}},
      Kp("cis_026.FST", "ZVL_STATUT", DZ_TRIDA(Tb_ZVL_StatClass)),
      Kp("cis_028.FST", "DRUH_BZL", DZ_TRIDA(TB_Cis_BezlClass)),
      Kp("cis_029.FST", "DRUH_JP", DZ_TRIDA(TB_Cis_JineClass)),
      Kp("cis_030.FST", "ZPUS_TEZBY", DZ_TRIDA(TB_Zp_TEZBYClass)),
  };
  // These go at the end, which makes 26 lists. The callers take the size afterwards, so both still
  // come before MAJ.FST.
  if (vydani2000) {
    c.push_back(Kp("cis_031.FST", "M_Z_ZASOBY", DZ_TRIDA(Tb_ZJZClass)));
    c.push_back(Kp("cis_032.FST", "ODVOZ_TEZ", DZ_TRIDA(TB_ODVOZ_TEZClass)));
  }
  return c;
}

const std::vector<TSloupecCiselniku> kOlh98 = {
    {"ICO_RC", "KOD"}, {"POPIS", "JMENO"}, {"OKR_URAD", "OKR_URAD"}, {"CIS_LIC", "CIS_LIC"}};

std::vector<TSloupecCiselniku> SloupceHs(bool vydani2000) {
  std::vector<TSloupecCiselniku> s = {{"CISLO_HS", "CISLO_HS"}, {"NAZEV_HS", "NAZEV_HS"}, {"OBMYTI", "OBMYTI"},
                                      {"OBN_DOBA", "OBN_DOBA"}, {"POD_MEL_DR", "MZD"}};
  // The column refers to the codes of the ODVOZ_TEZ list, which the same flag adds as cis_032.FST.
  if (vydani2000) s.push_back({"ODVOZ_TEZ", "ODVOZ_TEZ"});
  return s;
}

// The lists of the unit (after MAJ.FST).
void PridejCiselnikyCelku(std::vector<TCiselnikStandardu>& c, bool vydani2000) {
  // The names HS, ORG_UR1, ORG_UR2 and KATASTRY are also held in OverSouboryStandardu, which
  // refuses a file whose name line is neither empty nor the expected name. Change them in both
  // places.
  c.push_back({"cis_051.FST", "HS", DZ_TRIDA(Tb_HSClass), SloupceHs(vydani2000), true});
  c.push_back({"cis_052.FST", "ORG_UR1", DZ_TRIDA(Tb_OrgUr1Class), kKodPopis, true});
  c.push_back({"cis_053.FST", "ORG_UR2", DZ_TRIDA(Tb_OrgUr2Class), kKodPopis, true});
  // The number 054 means MZD in the 2000 edition and OLH in the 1998 one; OLH then moves to 056.
  // The import expects the same split, choosing it by JeVydani2000, and looks the managers up by
  // the list name OLH, not by the file number.
  if (vydani2000) {
    c.push_back({"cis_054.FST", "MZD", DZ_TRIDA(Tb_Mel_DrevClass),
                 {{"CISLO_HS", "CISLO_HS"}, {"MZD", "MZD"}, {"DR_ZKR", "DR_ZKR"}, {"LT_SLT", "LT_SLT"}}, true});
  } else {
    c.push_back({"cis_054.FST", "OLH", DZ_TRIDA(Tb_OLHClass), kOlh98, true});
  }
  // Unlike the lists around it, this one goes through Kp and so has no unit code in front.
  c.push_back(Kp("cis_055.FST", "KATASTRY", DZ_TRIDA(Tb_KatastryClass)));
  if (vydani2000) c.push_back({"cis_056.FST", "OLH", DZ_TRIDA(Tb_OLHClass), kOlh98, true});
}

// Builds both tables of the 1998 edition, which differ only in the source they name and in whether
// OST.FST is written.
TVydaniStandardu Vydani98(const char* nactenoZ, bool sOST) {
  TVydaniStandardu v;
  v.Nazev = "1998";
  v.JakBylNacten = nactenoZ;
  v.Ciselniky = Ciselniky98(false);
  // Must be taken before the unit's lists are appended: the size, 24, is then the index of
  // cis_051.FST, and MAJ.FST is written just before it. Taken later, it would point past the last
  // list.
  v.PoradiMajetku = static_cast<int>(v.Ciselniky.size());
  PridejCiselnikyCelku(v.Ciselniky, false);
  // The texts end in a space because the compartment number is appended, as in "exportuji do
  // BZL.FST 12".
  v.DataSoubory = {{TDatovySoubor::BZL, "exportuji do BZL.FST "}, {TDatovySoubor::JP, " Exportuji do JP.FST "}};
  // Added between JP and PP, since the order of this vector is the order in which the files are
  // written.
  if (sOST) v.DataSoubory.push_back({TDatovySoubor::OST, " Exportuji do OST.FST "});
  v.DataSoubory.push_back({TDatovySoubor::PP, "exportuji do PP.FST "});
  // The year line differs from the edition's name on purpose of the format: JeVydani2000 takes
  // "1999" as not the 2000 edition, while "1998" would decide nothing there.
  v.RokKatalogu = "1999";
  return v;
}

}  // namespace

const TVydaniStandardu& VydaniStandardu98() {
  // Built once, at the first call, and kept until the program ends, so callers may hold the
  // reference. The language makes a concurrent first call wait for the construction.
  static const TVydaniStandardu v = Vydani98(kNactenVuz98, true);
  return v;
}

const TVydaniStandardu& VydaniStandarduVuz97doIsHul98() {
  static const TVydaniStandardu v = Vydani98(kNactenVuz97, false);
  return v;
}

const TVydaniStandardu& VydaniStandardu99() {
  static const TVydaniStandardu v = [] {
    TVydaniStandardu v;
    v.Nazev = "2000";
    v.JakBylNacten = kNactenVuz98;
    v.Ciselniky = Ciselniky98(true);
    // Here 26, because cis_031 and cis_032 are already in the list; MAJ.FST again comes just
    // before cis_051.FST.
    v.PoradiMajetku = static_cast<int>(v.Ciselniky.size());
    PridejCiselnikyCelku(v.Ciselniky, true);
    v.DataSoubory = {{TDatovySoubor::BZL, "exportuji do BZL.FST "}, {TDatovySoubor::JP, " Exportuji do JP.FST "},
                     {TDatovySoubor::OST, " Exportuji do OST.FST "}, {TDatovySoubor::PP, "exportuji do PP.FST "},
                     {TDatovySoubor::CPB, "exportuji do CPB.FST "}, {TDatovySoubor::CPJ, "exportuji do CPJ.FST "},
                     {TDatovySoubor::CPP, "exportuji do CPP.FST "}};
    // By this line JeVydani2000 recognises the folder. Without it, the CPP, CPB and CPJ files
    // written above would make the import refuse the folder as one of unknown edition.
    v.RokKatalogu = "2000";
    return v;
  }();
  return v;
}

const TVydaniStandardu& VydaniStandardu97() {
  static const TVydaniStandardu v = [] {
    // Only cis_003.FST carries a list name; the headings are Czech texts.
    auto kod = [](const char* popis) { return std::vector<TSloupecCiselniku>{{"KOD", "Kód"}, {"POPIS", popis}}; };
    TVydaniStandardu v;
    v.Nazev = "1997";
    v.JakBylNacten = kNactenVuz97;
    // The empty names pass the import's check of name lines, which skips an empty one. This
    // edition has its own 20 lists, without cis_018 and cis_028 to cis_030, and its cis_025 has no
    // separate slope column.
    v.Ciselniky = {
        {"cis_003.FST", "DREVINY", DZ_TRIDA(Tb_DrevCisClass),
         {{"NKOD", "Kód"}, {"CKOD", "Zkratka"}, {"POPIS_CS", "Český název"}, {"POPIS_INT", "Vědecký název"}}},
        {"cis_004.FST", "", DZ_TRIDA(Tb_Druh_pozClass), kod("Druh pozemku dle KN")},
        {"cis_006.FST", "", DZ_TRIDA(Tb_Druh_vlaClass), kod("Druh vlastnictví")},
        {"cis_007.FST", "", DZ_TRIDA(Tb_Druh_zalClass), kod("Druh zalesnění")},
        {"cis_008.FST", "", DZ_TRIDA(Tb_Duv_tezbClass), kKodPopis},
        {"cis_009.FST", "", DZ_TRIDA(Tb_GenKLClass), kod("Genetická klasifikace")},
        {"cis_010.FST", "", DZ_TRIDA(Tb_TvarClass), kod("Hospodářský tvar")},
        {"cis_011.FST", "", DZ_TRIDA(Tb_HZClass), kod("Hospodářský způsob")},
        {"cis_013.FST", "", DZ_TRIDA(Tb_Imise98Class), kod("Stupeň poškození dřeviny imisemi")},
        {"cis_014.FST", "", DZ_TRIDA(Tb_KTGClass), kod("SubKategorie")},
        {"cis_015.FST", "", DZ_TRIDA(Tb_Kval_PClass), kod("Způsob zjištění plochy")},
        {"cis_016.FST", "", DZ_TRIDA(Tb_LeOb98Class), kod("Název lesní oblasti")},
        {"cis_017.FST", "", DZ_TRIDA(Tb_LDUClass), kod("Orgán státní správy lesů - OkÚ")},
        {"cis_019.FST", "", DZ_TRIDA(Tb_NalClass), kod("Naléhavost hospodářského zásahu")},
        {"cis_020.FST", "", DZ_TRIDA(Tb_PaOhClass), kod("Charakteristika")},
        {"cis_022.FST", "", DZ_TRIDA(Tb_PuvodClass), kod("Původ dřeviny")},
        {"cis_023.FST", "", DZ_TRIDA(Tb_PoskClass), kod("Druh poškození dřeviny")},
        {"cis_024.FST", "", DZ_TRIDA(Tb_SLTClass), kod("Název soboru lesních typů")},
        {"cis_025.FST", "", DZ_TRIDA(Tb_TetyClass), kod("Charakter,sklon v %")},
        {"cis_026.FST", "", DZ_TRIDA(Tb_ZVL_StatClass), kod("Území vyžadující zvláštní zřetel")},
    };
    // Gives 20, the index of cis_051.FST appended next.
    v.PoradiMajetku = static_cast<int>(v.Ciselniky.size());
    v.Ciselniky.push_back({"cis_051.FST", "", DZ_TRIDA(Tb_HSClass), SloupceHs(false), true});
    v.Ciselniky.push_back({"cis_052.FST", "", DZ_TRIDA(Tb_OrgUr1Class), kKodPopis, true});
    v.Ciselniky.push_back({"cis_053.FST", "", DZ_TRIDA(Tb_OrgUr2Class), kKodPopis, true});
    v.Ciselniky.push_back({"cis_054.FST", "", DZ_TRIDA(Tb_OLHClass), {{"KOD", "KOD"}, {"POPIS", "JMENO"}}, true});
    v.Ciselniky.push_back({"cis_055.FST", "", DZ_TRIDA(Tb_KatastryClass), kod("Název katastrálního území")});
    // RokKatalogu is left empty too, so the catalogue begins with its entries. JeVydani2000 then
    // finds no year and decides by whether the folder holds CPP, CPB or CPJ files, none of which
    // this edition writes.
    v.ZapisLHC = false;
    v.DataSoubory = {{TDatovySoubor::BZL, "exportuji do BZL.FST "}, {TDatovySoubor::JP, " Exportuji do JP.FST "},
                     {TDatovySoubor::PP, "exportuji do PP.FST "}};
    return v;
  }();
  return v;
}

#undef DZ_TRIDA

}  // namespace dozizi::forestunit::exchange
