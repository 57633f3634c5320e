// ovr97.h — the data module of one VUZ 97 table set: its databases, tables, proposal views, row
// operations and table rules.
//
// TOvr is a plain object. Creating it decides the data folder (from the suite ini xjq.ini beside the
// program, asking through the user-interaction seam unless MANAGER is exactly "NE"), gives the table
// passwords of its settings to the session, opens the unit's own code lists of the ZUD folder beside
// the data folder (a missing ORGUR1 or ORGUR2 is created and offered for filling) and the data tables,
// adding the land-use and category columns an older set lacks. Its three databases (data, ZUD, the
// common code lists) get names unique in the session.
//
// As with VUZ 98, a module opened for writing works in a temporary sibling of the data folder that
// Commit swaps in (modul.h); tables are written whole only at Commit and Close.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/ksekvenfind.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "stores/store.h"
#include "stores/vuz/modul.h"

namespace dozizi::stores::vuz {

// What callers set before they create a module (one copy for the program run).
struct TNastaveniOvr {
  // Passwords of the protected tables, given to the session at creation. Never written to a message,
  // a log or an error text.
  std::vector<std::string> HeslaTabulek = {"qx"};
  // The folder of the common code lists; empty: CISELNIK in the program's folder.
  std::filesystem::path AdresarCiselniku;
};
TNastaveniOvr& NastaveniOvr();

// The kinds of row the insertion operations make.
enum class TRadek97 { Odd, Dil, Por, PS, POR_POZN, PS_POZN, Etaz, Drev, Navrh, Prekryv, Posk, JinyPozemek, Ostatni, Bezlesi };

class TOvr final : public TModulVuz {
 public:
  // EPrikazPrerusen when the user cancelled the folder question (the ini unchanged); EChybaZdroje
  // when a land table cannot be read. Nothing is left behind either way.
  // With `adresar` given, the module opens that data folder without asking and without reading or
  // writing DATA and MANAGER of the suite ini.
  TOvr(db::TSession& session, TRezimOtevreni rezim, std::string adresar = {});
  ~TOvr() override;

  const std::string& JmenoDatabazeDat() const;        // DB_TX
  const std::string& JmenoDatabazeZUD() const;        // DB_ZUD
  const std::string& JmenoDatabazeCiselniku() const;  // DB_CIS
  // The folder of the common code lists in use.
  const std::filesystem::path& AdresarCiselniku() const { return FAdresarCiselniku; }

  // The data tables. ODDELENI shows the whole table (every header's compartments); DILEC follows the
  // current compartment, POROST the subcompartment; POR_POZN, PREKRYV, BEZLESI and PS the stand;
  // PS_POZN and ETAZ the stand group; DREVINA and the proposal views the storey; POSKOZ the species;
  // JINE_POZ and OST_POZ the compartment.
  db::TTable TB_LHC, TB_ODD, TB_DL, TB_Porost, TB_POR_POZN, TB_PREKRYV, Tb_BZL, TB_SK, TB_PS_POZN, TB_ETAZ, TB_DR,
      Tb_Poskoz, Tb_jine, Tb_OST, TB_ID;
  // Views of NAVRH.DB: main felling (10), thinning (11), cleaning (12), afdurureztion (0 to 7), and all
  // kinds for inserting.
  db::TTable TB_TEZOB, TB_NAVRH, TB_Pror, TB_ZAL, Tb_navrh1;
  // The unit's code lists in the ZUD folder.
  db::TTable tb_Majetky, tb_Katastry, Tb_HS, Tb_OLH, TB_ORGUR1, TB_ORGUR2, Tb_MelDrev;
  // Finders of a species code in the thinning and the main-felling view, from the top.
  TKSekvenFind HL_NAVRH, HL_TezOB;

  // Opens the data tables; BEZLESI, JINE_POZ and OST_POZ get the columns they lack (each with its
  // message). A table that is open already is not touched.
  void OtevriSoubory1();

  // Re-ranges the four proposal views on the current storey (every ID of their kinds).
  void NastavRozsahyNavrhu();

  // Row insertion: a new row under the parent's current row with VAZBA, the columns `vypln` writes
  // and a fresh ID, posted once and put in edit state for the row writers. A failure leaves no row.
  void PridejRadek(TRadek97 druh, const std::function<void(db::TTable&)>& vypln = {});
  db::TTable& TabulkaRadku(TRadek97 druh);

  // Positions ODDELENI on the nearest (header, number), then DILEC and POROST on their letters.
  void NastavPorost(std::int64_t odd, const std::string& dil, const std::string& por);

  // Deletions on the current rows, down the tree. The stand's PREKRYV rows stay; proposal rows of
  // kinds 8, 9 and above 12 are in no view and stay.
  void SmazVse();
  // The data folder as the module was given it or chose it (before links are followed): a module
  // opened on it again finds the same store and ZUD folder without asking.
  const std::string& CestaDat() const { return FCestaDat; }
  void SmazOddeleni();
  void SmazDilec();
  void SmazPorost();
  void SmazSkupinu();
  void SmazDrevinu();
  void SmazPoskoz();
  void SmazTV();
  void SmazTO();
  void SmazPror();
  void SmazZal();
  void SmazVsechnyRadky(db::TTable& tabulka);

  // The rules of DREVINA and of the thinning and main-felling views (after insert, after post, before
  // insert), which the compartment writer holds off.
  void PripojPravidla();
  void OdpojPravidla();
  bool PravidlaPripojena() const { return FPravidla; }

  // A code-list table lent to the code-list holder, made on the first request: in the ZUD folder or
  // among the common code lists, open when its file is there.
  db::TTable* TabulkaCiselniku(const std::string& soubor, bool zZUD);

 private:
  struct TDatabaze;
  void UrciAdresar();
  void PripravDatabaze();
  std::string FDanyAdresar;
  std::string FCestaDat;
  void PropojTabulky();
  void OtevriZUD();
  void OtevriPlochu(db::TTable& t, const std::vector<std::pair<db::TFieldDef, const char*>>& sloupce);
  void PrevezmiHS(db::TField& hs);
  std::vector<db::TTable*> DatoveTabulky() override;
  std::vector<db::TTable*> ZudTabulky() override;
  void ZalozPrazdnouSadu(const std::filesystem::path& adresar) override;
  void ZavriVse() override;

  std::unique_ptr<TDatabaze> FDb;
  std::filesystem::path FAdresarCiselniku;
  bool FPravidla = false;
  std::map<std::string, std::unique_ptr<db::TTable>> FCiselnikoveTabulky;
};

// Holds the DREVINA and proposal-view rules off for a scope and attaches them again however it ends.
class TBezPravidel97 {
 public:
  explicit TBezPravidel97(TOvr& modul) : FModul(modul), FOdpojil(modul.PravidlaPripojena()) { FModul.OdpojPravidla(); }
  ~TBezPravidel97() {
    if (FOdpojil) FModul.PripojPravidla();
  }
  TBezPravidel97(const TBezPravidel97&) = delete;
  TBezPravidel97& operator=(const TBezPravidel97&) = delete;

 private:
  TOvr& FModul;
  bool FOdpojil;
};

}  // namespace dozizi::stores::vuz
