// vuz98store.cpp — the data tables of a VUZ 98–2011 table set in the layout of one release (vuz98store.h).
#include "support/vuz98store.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::test {

namespace fs = std::filesystem;

namespace {

// A table: file, leading key columns, and its columns, each "NAME TYPE [WIDTH] [@YEAR | <YEAR]": @YEAR
// the release that first has it, <YEAR the releases before that one only.
struct TRozvrh98 {
  // Full file name with its extension. It names the created table as written here, while the
  // lookup and the clearing of old files compare it without regard to ASCII case.
  const char* Soubor;
  // Counted from the front of the columns the release keeps and handed on as PrimaryKeyFields. The
  // leading key columns therefore carry no release mark: if one dropped out in some release, the
  // next column would slide into the key.
  int Klic;
  // Comma-separated and parsed by Sloupce(). Column order here is the field order of the created
  // table.
  std::string Sloupce;
  // Tested before any column is looked at, so the columns of a later table such as ZvlSt.DB (2010)
  // need no marks of their own.
  int Od = 1998;   // the first release that has the table
};

// Colour columns (integers) of a group first made in `od`.
std::string Barvy(std::initializer_list<const char*> jmena, const char* od = "@2000") {
  // Each entry brings its own leading comma, so the result can only be appended to a list that
  // already has a column: Barvy({"DIL_br"}) gives ", DIL_br I @2000".
  std::string s;
  for (const char* j : jmena) s += std::string(", ") + j + " I " + od;
  return s;
}

// The protected-area group of the area tables (with the forest type PLT in PS and BEZLESI).
std::string Ochrana(bool sPLT) {
  // JINE_POZ passes false and lists PLT itself, with width 4 instead of 5; passing true there
  // would define the column twice.
  std::string s = sPLT ? ", PLT A 5 @2010" : "";
  s += ", EVL_KOD A 25 @2010, PO_KOD I @2010, CHKO_KOD I @2010, CHKO_Z_KOD I @2010, NP_KOD I @2010, "
       "NP_Z_KOD I @2010, NPP_KOD A 25 @2010, NPR_KOD A 25 @2010, PP_KOD I @2010, PR_KOD I @2010, SCHU_KOD I @2010";
  if (sPLT) s += ", PLT_BR I @2010";
  // The mark must match that of the columns being coloured. With the default @2000 the 2000 layout
  // would get these colour columns without the columns they belong to.
  s += Barvy({"EVL_KOD_BR", "PO_KOD_BR", "CHKO_KOD_BR", "CHKO_Z_KOD_BR", "NP_KOD_BR", "NP_Z_KOD_BR", "NPP_KOD_BR",
              "NPR_KOD_BR", "PP_KOD_BR", "PR_KOD_BR", "SCHU_KOD_BR"},
             "@2010");
  return s;
}

// The land tables' shared columns after their key: owner, office, areas, quality, kind, use, parcels.
std::string Plocha(const std::string& k, bool sDruhemPozemku) {
  // The prefix k builds the table's own names: "BZL" gives BZL_P0, BZL_P, BZL_V and BZL_VYUZ. The
  // last is listed twice with complementary marks, so each release keeps exactly one: 1998 passes
  // <2000 and takes width 40, while 2000 fails it, passes @2000 and takes width 70.
  return ", MAJ_KOD A 12, MAJ_DRUH I, KU_KOD I, LES_URAD I, " + k + "_P0 N, " + k + "_P N, " + k + "_V N, KVAL_P I" +
         (sDruhemPozemku ? ", DRUH_POZ A 2" : "") + ", " + k + "_VYUZ A 40 <2000, " + k + "_VYUZ A 70 @2000" +
         ", POT_VLAST I, SKUPPARC A 10";
}

// Built once, on the first call, and kept until the program ends, which is what lets Rozvrh() hand
// out pointers into it. The order of the entries is also the order of TabulkyVydani() and of
// creation in WriteVuz98Store().
const std::vector<TRozvrh98>& Rozvrhy() {
  static const std::vector<TRozvrh98> r = {
      {"LHC.DB", 1,
       "ID I, LHC_KOD I, LHC_NAZ A 255, LHP_OD A 10, LHP_DO A 10, Puv_Dat A 10, ETAT_TO I, ETAT_TV I, ETAT I, "
       "ETAT_TVYB I, LHP_Z_OD A 10, LHP_Z_DO A 10, LHP_Z_VUZ A 255, LHP_VUZ A 255, TEZ_PROC I, NOR_PAS I, "
       "LHC_PN_PRO I, LHC_IND I, LHC_MAX I, LHP_LIC A 255 @2011, LHP_Z_LIC A 255 @2011, LHP_NEZDAR I @2011, "
       "MVYCH_DO40 N @2011, KU_DATUM D @2000, LHC_IND_TO I @2000, LHC_IND_TV I @2000, LHC_KOD_ID I @2000, "
       "LHO A 1 @2011"},
      {"ODDELENI.DB", 3, "VAZBA I, ODD I, ID I" + Barvy({"ODD_br"})},
      {"DILEC.DB", 3, "VAZBA I, DIL A 1, ID I" + Barvy({"DIL_br"})},
      {"POROST.DB", 3,
       "VAZBA I, POR A 1, ID I, MAJ_KOD A 12, MAJ_DRUH I, KATEGORIE I, PAS_OHR A 1, LES_OBL A 4, "
       "LES_PODOBL A 4 @2000, KAT_SPEC I, ZVL_STATUS A 4, ORG_UROVEN1 I, ORG_UROVEN2 I, ORG_UROVEN3 I, "
       "SDR_POR A 1, DRUH_POZ A 2, OLH I" +
           Barvy({"POR_br", "KATEGORIE_br", "PAS_OHR_br", "LES_OBL_br", "LES_PODOBL_br", "KAT_SPEC_br", "ZVL_STATUT_br",
                  "MAJ_KOD_br", "OLH_br", "MAJ_DRUH_br", "KTG_STR_br", "ORG_UROVEN1_br", "ORG_UROVEN2_br",
                  "ORG_UROVEN3_br", "SDR_POR_br", "DRUH_POZ_br"})},
      {"POR_POZN.DB", 2, "VAZBA I, ID I, POZNAMKA A 255" + Barvy({"POZNAMKA_br"})},
      {"PS.DB", 3,
       "VAZBA I, PSK A 6, ID I, LES_URAD I, KU_KOD I, LT A 5, SLT A 3, PRIB_VZD I, HOSP_TVAR A 1, TER_TYP A 4, "
       "Terenni_skupina A 3, Uzivatel I, HOSP_ZP I, PSK_P N, PSK_P0 N, PSK_V N, KVAL_P I, POT_VLAST I, "
       "SKUPPARC A 10, DAN A 1, CISLO_TEL A 80 @2000, TXTNEPIS A 255 @2000, TXTNEPIS_br I @2000, PocCasti I @2000, "
       "LVS I @2010, LVS_BR I @2010" +
           Ochrana(true) +
           Barvy({"PSK_br", "PSK_P_br", "KU_KOD_br", "LES_URAD_br", "LT_br", "SLT_br", "PRIB_VZD_br", "HOSP_TVAR_br",
                  "HOSP_ZP_br", "TER_TYP_br", "Terenni_skupina_br", "Uzivatel_br", "PSK_P0_br", "PSK_V_br", "KVAL_P_br",
                  "POT_VLAST_br", "SKUPPARC_br", "DAN_br"})},
      {"PS_POZN.DB", 2, "VAZBA I, ID I, Poznamka A 255" + Barvy({"Poznamka_br"})},
      {"PREKRYV.DB", 2, "VAZBA I, ID I, KTG_STR A 4" + Barvy({"Ktg_str_br"})},
      {"ZvlSt.DB", 2, "VAZBA N, ID N, ZVL_STATUT A 4, ZVL_STATUT_BR I, IZVL_STAT I", 2010},
      {"BEZLESI.DB", 3,
       "VAZBA I, BZL I, ID I" + Plocha("BZL", false) +
           ", BZL_DRUH A 3, CISLO_TEL A 80 @2000, Vyuziti A 2 @2000, INV_CIS A 6 @2010, INV_CIS_BR I @2010, "
           "LVS I @2010, LVS_BR I @2010" +
           Ochrana(true) + ", LT A 5 @2010, LT_BR I @2010, SLT A 3 @2010, SLT_BR I @2010, CIL_HS I @2010, CIL_HS_BR I @2010" +
           Barvy({"BZL_br", "MAJ_KOD_br", "MAJ_DRUH_br", "KU_KOD_br", "LES_URAD_br", "BZL_P0_br", "BZL_P_br", "BZL_V_br",
                  "KVAL_P_br", "BZL_VYUZ_br", "POT_VLAST_br", "SKUPPARC_br", "BZL_DRUH_br", "VYUZITI_br"})},
      {"JINE_POZ.DB", 3,
       "VAZBA I, JP I, ID I, JP_PUPFL A 1" + Plocha("JP", true) +
           ", JP_DRUH A 3, CISLO_TEL A 80 @2000, Vyuziti A 2 @2000, INV_CIS A 6 @2010, INV_CIS_BR I @2010, "
           "LVS I @2010, LVS_BR I @2010" +
           Ochrana(false) +
           ", LT A 5 @2010, LT_BR I @2010, SLT A 3 @2010, SLT_BR I @2010, PLT A 4 @2010, PLT_BR I @2010, CIL_HS I @2010, "
           "CIL_HS_BR I @2010" +
           Barvy({"JP_br", "JP_PUPFL_br", "MAJ_KOD_br", "MAJ_DRUH_br", "KU_KOD_br", "LES_URAD_br", "JP_P0_br", "JP_P_br",
                  "JP_V_br", "KVAL_P_br", "DRUH_POZ_br", "JP_VYUZ_br", "POT_VLAST_br", "SKUPPARC_br", "JP_DRUH_br",
                  "VYUZITI_br"})},
      {"OST_POZ.DB", 3,
       "VAZBA I, OST I, ID I" + Plocha("OST", true) +
           ", CISLO_TEL A 80 @2000, Vyuziti A 2 @2000, INV_CIS A 6 @2010, INV_CIS_BR I @2010" + Ochrana(false) +
           Barvy({"OST_br", "MAJ_KOD_br", "MAJ_DRUH_br", "KU_KOD_br", "LES_URAD_br", "OST_P0_br", "OST_P_br", "OST_V_br",
                  "KVAL_P_br", "DRUH_POZ_br", "OST_VYUZ_br", "POT_VLAST_br", "SKUPPARC_br", "VYUZITI_br"})},
      {"ETAZ.DB", 3,
       "VAZBA I, ETAZ A 2, ID I, HS I, ETAZ_PP N, ETAZ_PS N, PODIL_ET I @2011, OBMYTI I, OBN_DOBA I, POC_OBNOVY I, "
       "PROC_HS I @2010, VEK I, ZAKM I <2011, ZAKM_ET I @2011, Metoda_zjisteni_zasoby I, KVAL_HS I @2010, "
       "Rok_zjisteni_zasoby I, MZD A 3, HOSP_TV A 2, EtVedle A 1 @2011, TO_ZPUSOB A 2, TBH_P N @2010, "
       "ProcentoTBH I @2010" +
           Barvy({"ETAZ_br", "HS_br", "ETAZ_PP_br", "ETAZ_PS_br", "OBMYTI_br", "OBN_DOBA_br", "POC_OBNOVY_br", "VEK_br",
                  "ZAKM_br", "Metoda_zjisteni_zasoby_br", "Rok_zjisteni_zasoby_br", "MZD_br", "TO_ZPUSOB_br",
                  "HOSP_TV_br", "EKOL_HOD_br", "PROC_HS_br", "ZAL_P_VUZ_br"}) +
           Barvy({"KVAL_HS_BR", "TBH_P_br", "ProcentoTBH_br"}, "@2010") +
           Barvy({"PODIL_ET_br", "ZAKM_ET_br", "EtVedle_BR"}, "@2011")},
      {"DREVINA.DB", 2,
       "VAZBA I, ID I, DR_ZKR A 3, ZAST I, TLOUSTKA I, VYSKA I, BON_A I, ZAS_TAB_HA I, DR_ZAS_HA I, DR_ZAS_CELK I, "
       "POCET_KMENU I, VYCETNI_ZAKLADNA N, GEN_KLAS A 1, VYB_STR A 2, PUVOD_DR A 2, IMISE A 2, PROC_SOUS I, "
       "DR_KVAL A 1, BON_R I, Vi N, METODA_ZJISTENI_PRIRUSTU I, DR_CBP I, PLOCHA_DREVINY N, ZPZADZAS A 1, "
       "STAV_ZPRAC A 20, POC_JEHL I, GEN_PUVOD I @2010, GEN_PUVOD_OBLAST A 10 @2010, RS_KLON I @2010, HMOT N @2011" +
           Barvy({"GEN_PUVOD_br", "GEN_PUVOD_OBLAST_br", "RS_KLON_br"}, "@2010") +
           Barvy({"DR_ZKR_br", "ZAST_br", "VYSKA_br", "TLOUSTKA_br", "Vi_br", "ZAS_TAB_HA_br", "DR_ZAS_HA_br",
                  "DR_ZAS_CELK_br", "POCET_KMENU_br", "VYCETNI_ZAKLADNA_br", "BON_A_br", "BON_R_br", "GEN_KLAS_br",
                  "PLOCHA_DREVINY_br", "IMISE_br", "DR_KVAL_br", "PROC_SOUS_br", "VYB_STR_br", "PUVOD_DR_br",
                  "POC_JEHL_br", "STAV_ZPRAC_br"})},
      {"NAVRH.DB", 3,
       "VAZBA I, N_Druh_vykonu I, ID I, N_Zkratka_dreviny A 3, N_Nalehavost A 10, N_Objem N, N_Plocha N, "
       "N_Procento I, N_ObjemHa N, Pocet_Zasahu I, Duvod A 10, ZpZadTV I, STAV_ZPRAC A 20" +
           Barvy({"N_Druh_vykonu_br", "N_Zkratka_dreviny_br", "N_Nalehavost_br", "N_Objem_br", "N_Plocha_br",
                  "N_Procento_br", "N_ObjemHa_br", "Pocet_Zasahu_br", "Duvod_br"})},
      {"POSKOZ.DB", 2,
       "VAZBA I, DRUH_POSKOZENI I, STUPEN_POSKOZENI I" + Barvy({"Druh_poskozeni_br", "Stupen_poskozeni_br"})},
      {"ID.DB", 1, "Tabulka A 8, ID N"},
  };
  return r;
}

struct TSloupec {
  db::TFieldDef Pole;
  // A half-open range of years. "ZAKM I <2011" gives 1998 to 2011, so the 2010 layout has the
  // column and the 2011 one does not; 9999 stands for no end.
  int Od = 1998, Do = 9999;   // releases from Od, before Do
};

// Turns the column text into definitions, keeping its order. "LHO A 1 @2011" becomes the name LHO,
// type Alpha, size 1, from 2011 on. A malformed entry throws instead of being skipped, so a slip
// in the tables above shows at the first use of that table.
std::vector<TSloupec> Sloupce(const std::string& text) {
  std::vector<TSloupec> v;
  std::stringstream s(text);
  std::string kus;
  while (std::getline(s, kus, ',')) {
    std::stringstream k(kus);
    std::string jmeno, druh, dalsi;
    TSloupec c;
    // Extraction skips white space, so the blank after each comma does not get into the name.
    k >> jmeno >> druh;
    c.Pole.Name = jmeno;
    if (druh == "I") c.Pole.Type = db::TFieldType::Long;
    else if (druh == "N") c.Pole.Type = db::TFieldType::Number;
    else if (druh == "D") c.Pole.Type = db::TFieldType::Date;
    else if (druh == "A") {
      c.Pole.Type = db::TFieldType::Alpha;
      // The width has to stand before any release mark. A failed read here would leave the stream
      // in error, and the loop below would then see no marks at all.
      k >> c.Pole.Size;
    } else {
      // An empty entry, as from a doubled comma, also ends here, because its kind is empty.
      throw std::logic_error("unknown column kind in \"" + kus + "\"");
    }
    // The marks may come in either order, and both may be given to bound a column on both sides.
    while (k >> dalsi) {
      if (dalsi[0] == '@') c.Od = std::stoi(dalsi.substr(1));
      else if (dalsi[0] == '<') c.Do = std::stoi(dalsi.substr(1));
      else throw std::logic_error("unknown release in \"" + kus + "\"");
    }
    v.push_back(c);
  }
  return v;
}

// The name must include the extension, "PS.DB" and not "PS"; letter case does not matter. An
// unknown name gives nullptr.
const TRozvrh98* Rozvrh(const std::string& soubor) {
  for (const TRozvrh98& r : Rozvrhy())
    if (sys::SameTextAscii(r.Soubor, soubor)) return &r;
  return nullptr;
}

std::vector<db::TFieldDef> PoleVydani(const TRozvrh98& r, TVydaniVuz98 vydani) {
  // The enumerators' values are the release years, so they compare directly with the marks.
  const int rok = static_cast<int>(vydani);
  std::vector<db::TFieldDef> v;
  // An empty result is how WriteVuz98Store() learns that the release lacks the table.
  if (rok < r.Od) return v;
  for (const TSloupec& s : Sloupce(r.Sloupce))
    if (rok >= s.Od && rok < s.Do) v.push_back(s.Pole);
  return v;
}

}  // namespace

const std::vector<TVydaniVuz98>& VsechnaVydaniVuz98() {
  // Oldest first. A new enumerator has to be added here by hand, and in NazevVydani() as well.
  static const std::vector<TVydaniVuz98> v = {TVydaniVuz98::Vuz98, TVydaniVuz98::Vuz2000, TVydaniVuz98::Vuz2010,
                                              TVydaniVuz98::Vuz2011};
  return v;
}

std::string NazevVydani(TVydaniVuz98 vydani) {
  switch (vydani) {
    case TVydaniVuz98::Vuz98: return "VUZ 98";
    case TVydaniVuz98::Vuz2000: return "VUZ 99/2000";
    case TVydaniVuz98::Vuz2010: return "VUZ 2010";
    case TVydaniVuz98::Vuz2011: return "VUZ 2011";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

std::vector<std::string> SloupceVydani(const std::string& soubor, TVydaniVuz98 vydani) {
  std::vector<std::string> v;
  // An unknown file name gives the same empty list as a table the release lacks, so a caller
  // cannot tell the two apart.
  if (const TRozvrh98* r = Rozvrh(soubor))
    for (const db::TFieldDef& d : PoleVydani(*r, vydani)) v.push_back(d.Name);
  return v;
}

std::vector<std::string> TabulkyVydani(TVydaniVuz98 vydani) {
  std::vector<std::string> v;
  // Decides by the table's first year alone, without parsing columns: 1998 and 2000 list
  // everything but ZvlSt.DB, 2010 and 2011 the whole set.
  for (const TRozvrh98& r : Rozvrhy())
    if (static_cast<int>(vydani) >= r.Od) v.emplace_back(r.Soubor);
  return v;
}

// The two directories must differ: a table's files in data are removed before its rows are read
// from zdroj. An exception midway leaves the tables finished so far in place.
void WriteVuz98Store(db::TSession& session, const fs::path& zdroj, const fs::path& data, TVydaniVuz98 vydani) {
  fs::create_directories(data);
  for (const TRozvrh98& r : Rozvrhy()) {
    // The files of the table's name (the table, its index, its memo file) make way for the new one.
    for (const auto& e : fs::directory_iterator(data))
      if (sys::UpperAscii(e.path().stem().string()) == sys::UpperAscii(fs::path(r.Soubor).stem().string()))
        fs::remove(e.path());
    const std::vector<db::TFieldDef> pole = PoleVydani(r, vydani);
    // Comes after the removal above, so a table the release lacks disappears from data and is not
    // created anew.
    if (pole.empty()) continue;
    {
      // The inner block ends this table object's life before another one opens the same file for
      // filling.
      db::TTable t(session);
      t.SetDatabaseName(data.string());
      t.SetTableName(r.Soubor);
      t.FieldDefs = pole;
      t.PrimaryKeyFields = r.Klic;
      t.CreateTable();
    }
    // The source file may be spelled in another letter case, hence the search, and hence its found
    // name, not r.Soubor, is what the source table opens.
    const fs::path puvodni = sys::FindNoCase(zdroj / r.Soubor);
    // With no source table the new one stays as created, with its columns and no rows.
    if (!fs::exists(puvodni)) continue;
    db::TTable z(session), t(session);
    z.SetDatabaseName(zdroj.string());
    z.SetTableName(puvodni.filename().string());
    z.Open();
    t.SetDatabaseName(data.string());
    t.SetTableName(r.Soubor);
    t.Open();
    for (z.First(); !z.Eof(); z.Next()) {
      t.Insert();
      // Runs over the target's columns, so a source column that the release lacks is dropped
      // without notice.
      for (const db::TFieldDef& d : pole) {
        const db::TField* f = z.FindField(d.Name);
        // Needed when a 2011 source fills an older layout. There is no counterpart the other way:
        // a 2011 target filled from an older source leaves ZAKM_ET empty.
        if (!f && sys::SameTextAscii(d.Name, "ZAKM")) f = z.FindField("ZAKM_ET");
        // A null is not copied; the field stays as Insert() left it.
        if (f && !f->IsNull()) t.FieldByName(d.Name).SetValue(f->Value());
      }
      t.Post();
    }
    t.Close();
    z.Close();
  }
}

}  // namespace dozizi::test
