// ciselnik.h — the code-list holder: the Paradox code lists of the ciselnik folder, opened on first use.
//
// tciselnik keeps one table slot per code list. A lazily opened slot opens the file
// <program folder>/ciselnik/<file> the first time it is asked for (file names are matched without
// regard to letter case); a table that fails to open is remembered as tried and never tried again
// during the holder's life, so its getter then answers nullptr, silently. The VUZ 98 data module puts
// its own open tables into the slots instead (the setters); a filled slot is used unchanged and never
// reopened. The slots of the per-stand tables have no file: they stay empty until a data module fills
// them.
//
// The lists exported to the exchange standard are also TDatabaseClass element classes keyed by code
// (databaseclass.h): each class getter builds its class once, on the file of the table it wraps, and
// adds it to the holder's element list, which owns it. Each forest unit owns one holder; there is no
// program-wide one.
//
// The holder owns the tables it opened itself; tables put in by a data module stay its module's. The
// session must outlive the holder.
#pragma once

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/bark.h"
#include "common/databaseclass.h"

namespace dozizi::db {
class TSession;
class TTable;
}  // namespace dozizi::db

namespace dozizi::common {

// The lazily opened code lists: slot, file in the ciselnik folder.
#define DOZIZI_CISELNIK_FILE_TABLES(X)        \
  X(Tb_LT, "Cis_LT.db")                       \
  X(Tb_SLT, "Cis_SLT.db")                     \
  X(Tb_Ktg, "Kategori.db")                    \
  X(tb_nal, "Cis_nale.db")                    \
  X(tb_tvar, "tvar.db")                       \
  X(tb_HZ, "Zpusob.db")                       \
  X(tb_ZJZ, "CIS_ZJZ.DB")                     \
  X(tb_ZVL_Stat, "ZVL_STAT.DB")               \
  X(tb_ZVL_StatZkr, "ZVL_St_Zkr.DB")          \
  X(tb_Druh_vla, "DRUH_VLA.DB")               \
  X(Tb_RustTab, "RustTab.DB")                 \
  X(Tb_PaOh, "CIS_PAOH.DB")                   \
  X(tb_LeOb98, "Cis_LeOb.db")                 \
  X(tb_LeOb99, "CisLeOb99.db")                \
  X(tb_Podob, "Cis_Podob.db")                 \
  X(tb_sdr_por, "SDR_POR.DB")                 \
  X(tb_Druh_poz, "DRUH_POZ.DB")               \
  X(tb_Biotop, "Biotop.DB")                   \
  X(tb_Pot_vla, "POT_VLA.DB")                 \
  X(tb_TeTy1, "CIS_TETY.DB")                  \
  X(tb_PLT, "CIS_PLT.DB")                     \
  X(tb_EVL, "C_OCHR_EVL.DB")                  \
  X(tb_ZONA, "C_OCHR_ZONY.DB")                \
  X(tb_PO, "C_OCHR_PO.DB")                    \
  X(tb_CHKO, "C_OCHR_CHKO.DB")                \
  X(tb_NP, "C_OCHR_NP.DB")                    \
  X(tb_NPP, "C_OCHR_NPP.DB")                  \
  X(tb_NPR, "C_OCHR_NPR.DB")                  \
  X(tb_PP, "C_OCHR_PP.DB")                    \
  X(tb_PR, "C_OCHR_PR.DB")                    \
  X(tb_Gen_PUV, "CIS_Gen_PUV.DB")             \
  X(tb_LVS, "CIS_LVS.DB")                     \
  X(tb_TypManag, "CISManag.DB")               \
  X(tb_TechTyp, "technTyp.DB")                \
  X(tb_LDU, "CIS_LDU.DB")                     \
  X(tb_ORP, "ORP.DB")                         \
  X(tbObce6, "Obce.db")                       \
  X(Tb9_6Win, "9_6_WIN.db")                   \
  X(tb_KuOrpKraj, "KuOrpKraj.DB")             \
  X(tb_KU6a, "KU6.DB")                        \
  X(tb_KU6b, "KU.DB")                         \
  X(tb_Kval_P, "Kval_P.db")                   \
  X(tb_Duv_tezb, "Duv_Tezb.db")               \
  X(tb_Druh_Zal, "Druh_Zal.db")               \
  X(tb_Dan, "Cis_Dan.db")                     \
  X(tb_genKl, "Gen_Klas.db")                  \
  X(tb_imise98, "Imise.db")                   \
  X(tb_imise99, "Imise99.db")                 \
  X(TB_Cis_Ost, "Cis_ost.db")                 \
  X(TB_Cis_Jine, "Cis_Jine.db")               \
  X(TB_Cis_Bezl, "Cis_Bezl.db")               \
  X(tb_posk, "Cis_Posk.DB")                   \
  X(Tb_puvod, "PUVOD_DR.DB")                  \
  X(tb_DrevCis, "CIS_DREV.DB")                \
  X(TB_Zp_TEZBY, "Zp_TEZBY.db")               \
  X(TB_ODVOZ_TEZ, "ODV_TEZ.db")

// The slots that only a data module fills.
#define DOZIZI_CISELNIK_MODULE_TABLES(X) \
  X(TB_PorPO) X(TB_PorPP) X(TB_PorPR) X(TB_PorNPP) X(TB_PorNPR) X(TB_PorSCHU) X(TB_PorEVL) X(TB_PorNP) \
  X(TB_PorCHKO) X(TB_PorKtg) X(TB_PorZvl) X(Tb_PorKtg1) X(tb_PLT_LT) X(Tb_PorZvlSt) X(Tb_HS)          \
  X(tb_Majetky) X(tb_Katastry) X(tb_OLH) X(Tb_OrgUr1) X(Tb_OrgUr2) X(Tb_OrgUr3) X(TB_Mel_Drev)

// The element classes: getter, element name, key field (AdressField), name field, wrapped slot.
#define DOZIZI_CISELNIK_CLASSES(X)                                   \
  X(Tb_LTClass, "LT", "KOD", "KOD", Tb_LT)                           \
  X(Tb_SLTClass, "SLT", "KOD", "KOD", Tb_SLT)                        \
  X(Tb_KTGClass, "KATEGORIE", "KOD", "KOD", Tb_Ktg)                  \
  X(Tb_NalClass, "NALEHAVOST", "KOD", "KOD", tb_nal)                 \
  X(Tb_TvarClass, "HOSP_TV", "KOD", "KOD", tb_tvar)                  \
  X(Tb_HZClass, "HOSP_ZP", "KOD", "KOD", tb_HZ)                      \
  X(Tb_ZJZClass, "ZJZ", "KOD", "KOD", tb_ZJZ)                        \
  X(Tb_ZVL_StatClass, "ZVL_STATUT", "KOD", "KOD", tb_ZVL_Stat)       \
  X(Tb_ZVL_StatZkrClass, "ZVL_STATUT", "KOD", "KOD", tb_ZVL_StatZkr) \
  X(Tb_Druh_vlaClass, "DRUH_VLAST", "KOD", "KOD", tb_Druh_vla)       \
  X(Tb_RustTabClass, "", "", "", Tb_RustTab)                         \
  X(Tb_PaOhClass, "PASMA_OHR", "KOD", "KOD", Tb_PaOh)                \
  X(Tb_LeOb99Class, "LES_OBL", "KOD", "KOD", tb_LeOb99)              \
  X(Tb_LeOb98Class, "LES_OBL", "KOD", "KOD", tb_LeOb98)              \
  X(Tb_PodobClass, "LES_OBL", "KOD", "KOD", tb_Podob)                \
  X(Tb_Sdr_porClass, "Sdr_Por", "KOD", "KOD", tb_sdr_por)            \
  X(Tb_Druh_pozClass, "DRUH_POZ", "KOD", "KOD", tb_Druh_poz)         \
  X(Tb_BiotopClass, "popis", "KOD", "KOD", tb_Biotop)                \
  X(Tb_Pot_vlaClass, "Pot_Vla", "KOD", "KOD", tb_Pot_vla)            \
  X(Tb_TetyClass, "TER_TYPY", "KOD", "KOD", tb_TeTy1)                \
  X(Tb_TypManagClass, "TypManag", "KOD", "KOD", tb_TypManag)         \
  X(Tb_LDUClass, "LES_URADY", "KOD", "KOD", tb_LDU)                  \
  X(Tb_Kval_PClass, "KVAL_P", "KOD", "KOD", tb_Kval_P)               \
  X(Tb_Duv_tezbClass, "DUV_TEZBY", "KOD", "KOD", tb_Duv_tezb)        \
  X(Tb_Druh_zalClass, "DRUH_ZAL", "KOD", "KOD", tb_Druh_Zal)         \
  X(Tb_DanClass, "Dan", "KOD", "KOD", tb_Dan)                        \
  X(Tb_KatastryClass, "Katastry", "KOD", "KOD", tb_Katastry)         \
  X(Tb_OLHClass, "OLH", "KOD", "KOD", tb_OLH)                        \
  X(Tb_GenKLClass, "GEN_KLAS", "KOD", "KOD", tb_genKl)               \
  X(Tb_Imise98Class, "IMISE", "KOD", "KOD", tb_imise98)              \
  X(Tb_Imise99Class, "IMISE", "KOD", "KOD", tb_imise99)              \
  X(Tb_PuvodClass, "PUVOD_DR", "KOD", "KOD", Tb_puvod)               \
  X(Tb_PoskClass, "SKODY", "KOD", "KOD", tb_posk)                    \
  X(Tb_OrgUr1Class, "OrgUr1", "KOD", "KOD", Tb_OrgUr1)               \
  X(Tb_OrgUr2Class, "OrgUr2", "KOD", "KOD", Tb_OrgUr2)               \
  X(Tb_OrgUr3Class, "OrgUr3", "KOD", "KOD", Tb_OrgUr3)               \
  X(TB_Cis_JineClass, "Cis_Jine", "KOD", "KOD", TB_Cis_Jine)         \
  X(TB_Cis_OstClass, "Cis_ost", "KOD", "KOD", TB_Cis_Ost)            \
  X(TB_Cis_BezlClass, "Cis_bezl", "KOD", "KOD", TB_Cis_Bezl)         \
  X(TB_Zp_TEZBYClass, "Zp_TEZBY", "KOD", "KOD", TB_Zp_TEZBY)         \
  X(TB_ODVOZ_TEZClass, "ODVOZ_TEZ", "KOD", "KOD", TB_ODVOZ_TEZ)      \
  X(Tb_HSClass, "HS", "CISLO_HS", "CISLO_HS", Tb_HS)                 \
  X(Tb_PorKtgClass, "PorKtg", "ID", "ID", Tb_PorKtg1)                \
  X(Tb_MAjetkyClass, "Majetky", "MAJ_KOD", "MAJ_KOD", tb_Majetky)    \
  X(Tb_DrevCisClass, "DREVINY", "", "CKOD", tb_DrevCis)

// The soil-improving species of a management set; two texts computed from the CURRENT record of the
// data set (the row a walker has just positioned with Get).
class TDatabaseMel_DrevClass : public TDatabaseClass {
  DOZIZI_CLASS(TDatabaseMel_DrevClass, TDatabaseClass)

 public:
  // "Mel_DR1" (even when empty), then "&" and each of "Mel_DR2" … "Mel_DR10" whose trimmed text is not
  // empty. Fields the table lacks count as empty; "" before the data set is prepared.
  std::string GetDR_ZKR();
  // The trimmed "LT" without its last character, trimmed again, runs of blanks made one, blanks "&".
  std::string GetLT_SLT();
};

class tciselnik : public framework::TOwnerEntity {
  DOZIZI_CLASS(tciselnik, framework::TOwnerEntity)

 public:
  enum TSlot : int {
#define DOZIZI_SLOT_F(name, file) k##name,
#define DOZIZI_SLOT_M(name) k##name,
    DOZIZI_CISELNIK_FILE_TABLES(DOZIZI_SLOT_F) kFileSlotCount,
    DOZIZI_CISELNIK_MODULE_TABLES(DOZIZI_SLOT_M) kSlotCount
#undef DOZIZI_SLOT_F
#undef DOZIZI_SLOT_M
  };

  explicit tciselnik(db::TSession& session);
  ~tciselnik() override;   // frees its classes, then closes the tables it opened (changes discarded)

  db::TSession& Session() const { return FSession; }

  // The file of a lazily opened slot in the ciselnik folder ("CIS_DREV.DB" …).
  static const char* Soubor(TSlot slot);

  // The table of a slot: a lazily opened slot opens on its first call (nullptr when its file is not
  // there, now and later; EDatabaseError, naming it, each time one that is there does not open); a
  // module slot answers what was put in. Not owned by the caller.
  db::TTable* Tabulka(TSlot slot);
  // Opens every list of the ciselnik folder that is there, so that one that is damaged, cut or of other
  // columns stops a command before it writes anything (EDatabaseError naming it): the look-ups, asked
  // for while values are written, answer a list that does not open as one without the code.
  void OtevriSeznamySlozky();
  // Puts a table into a slot (not owned; it must outlive its use here). The tried flag is left as it is.
  void NastavTabulku(TSlot slot, db::TTable* table) { FSlots.at(static_cast<std::size_t>(slot)) = table; }

  // Named getters and setters of every slot: Tb_LT(), SetTb_LT(table), ...
#define DOZIZI_SLOT_ACCESS_F(name, file) \
  db::TTable* name() { return Tabulka(k##name); } \
  void Set##name(db::TTable* table) { NastavTabulku(k##name, table); }
#define DOZIZI_SLOT_ACCESS_M(name) \
  db::TTable* name() { return Tabulka(k##name); } \
  void Set##name(db::TTable* table) { NastavTabulku(k##name, table); }
  DOZIZI_CISELNIK_FILE_TABLES(DOZIZI_SLOT_ACCESS_F)
  DOZIZI_CISELNIK_MODULE_TABLES(DOZIZI_SLOT_ACCESS_M)
#undef DOZIZI_SLOT_ACCESS_F
#undef DOZIZI_SLOT_ACCESS_M

  // Class getters: the class over the slot's table, built on the first call and kept in the element
  // list. nullptr while the slot has no table (a lazily opened one is opened first); the class is then
  // built by a later call once the slot is filled.
#define DOZIZI_CLASS_ACCESS(getter, element, key, name, slot) TDatabaseClass* getter();
  DOZIZI_CISELNIK_CLASSES(DOZIZI_CLASS_ACCESS)
#undef DOZIZI_CLASS_ACCESS
  TDatabaseMel_DrevClass* Tb_Mel_DrevClass();

  // The ORP code of a cadastral territory raised by 200000: from KuOrpKraj.DB when it opens, else
  // through KU.DB and Obce.db; 0 when the territory is not found.
  int VypORP(int kodKu);

  // The growth values of a species from the growth table (Tb_RustTab); zeros when it does not open.
  THodnotyRustu HodnotyRustu(std::string_view zkratka, int vek, int obmyti, int bonita, bool bezKury);

 private:
  enum TClassSlot : int {
#define DOZIZI_CLASS_SLOT(getter, element, key, name, slot) kc##getter,
    DOZIZI_CISELNIK_CLASSES(DOZIZI_CLASS_SLOT) kcTb_Mel_DrevClass, kClassCount
#undef DOZIZI_CLASS_SLOT
  };
  db::TTable* Otevri(TSlot slot);
  TDatabaseClass* Trida(TClassSlot which, TSlot slot, const char* element, const char* key, const char* name);

  db::TSession& FSession;   // not owned
  std::array<db::TTable*, kSlotCount> FSlots{};             // not owned (ours are in FOwnTables)
  std::array<bool, kSlotCount> FZkouselOtevrit{};           // the tried flags of the lazily opened slots
  std::vector<std::unique_ptr<db::TTable>> FOwnTables;      // the tables this holder opened
  std::array<TDatabaseClass*, kClassCount> FClasses{};      // owned by the element list
};

// The value of `vysledek` in the first row (from the top) whose `hledane` field equals `text`: exactly
// with `presne`, else both upper-cased. The cursor stays on that row. A missing value is reported in
// the text: no table "*zz1*" + text; no such row (or no such search field) "*zz2*" + text; an error of
// the data layer during the search: the stage reached ("i1" … "i5") + "*zz3*" + text. An error in
// opening the table is thrown (db::EDatabaseError).
std::string HodnotaZTabulky(db::TTable* tabulka, const std::string& hledane, const std::string& text,
                            const std::string& vysledek, bool presne);

// Whether some row's `pole` equals `text` (exactly with `presne`, else upper-cased); an empty text
// answers `proPrazdny` without touching the table; no table or no such field: false. Moves the cursor.
bool JeHodnotaVTabulce(db::TTable* tabulka, const std::string& pole, const std::string& text, bool presne,
                       bool proPrazdny);

// The number of a forest region code (two digits and an optional letter): the first two characters
// read by NaCeleCislo × 10, plus the letter's place in the alphabet (A 1 … Z 26) when the code is
// exactly three characters long; a third character that is not a letter adds nothing. 12B → 122.
int KodOblastiNaCislo(std::string_view kod);

}  // namespace dozizi::common
