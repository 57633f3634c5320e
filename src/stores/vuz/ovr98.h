// ovr98.h — the data module of one VUZ 98–2011 table set: its databases, tables, switches, schema
// upgrade and row operations.
//
// TOvr98 is a plain object. Creating it decides the data folder (from the suite ini xjq.ini beside the
// program, asking through the user-interaction seam unless MANAGER is "NE" or the caller said not to
// ask), registers the table passwords of its settings with the session, reads the switches of ZUD.INI,
// opens the tables of the ZUD folder (creating only those that are missing) and the data tables with
// their schema upgrade. Its three databases (data, the program's CISELNIK, the sibling ZUD) get names
// unique in the session, so several modules work side by side.
//
// A module opened for writing never touches its target folder until Commit: it works in a temporary
// sibling folder (a copy of the target, or an empty set keeping ID.DB once the user agreed to empty
// the store) that Commit swaps in for the target. Rollback, a failure before Commit and the
// destructor remove the sibling. Tables are written whole only at Commit, Close and the schema
// changes; a posted row costs no table rewrite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/levels/nastaveni.h"
#include "model/levels/urovnefwd.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "stores/store.h"
#include "stores/vuz/modul.h"

namespace dozizi::model {
class TObecnyLesniPrvek;
}

namespace dozizi::stores::vuz {

using fs_path_list = std::vector<std::pair<std::filesystem::path, std::filesystem::path>>;

// The refusal of a destination without the 2011 layout where a pass needs it.
inline constexpr const char* kNeniVuz2011 =
    "Data do kterých by se mělo ukládat nejsou kompatibilní s vuz2011. Dozizi se neprovede.";

// What callers set before they create a module (one copy for the program run).
struct TNastaveniOvr98 {
  bool RezimNacitani = false;        // the module is a source: [DATABASE] DataNacist, reading prompt
  bool NeptatSeNaAdresar = false;    // never ask for the folder
  bool PovolitNovyAdresar = false;   // the folder question may create a new folder
  // Passwords of the protected VUZ tables, given to the session at creation. Never written to a
  // message, a log or an error text.
  std::vector<std::string> HeslaTabulek = {"81K7R40", "qx"};
  bool TransliterovatTabulku = false;   // suite ini transliterovatTabulku
  // The species writer stores debarked volumes (the repair dialog's "Ukládat odkorněná data").
  bool UkladatOdkornenaData = false;
};
TNastaveniOvr98& NastaveniOvr98();

// Reads ZUD.INI [ObecneParametry] of the folder (a missing file gives every default) into the forest
// model's switches.
void NactiZudIni(const std::filesystem::path& adresarZUD, model::TNastaveniModelu& prepinace);

// The kinds of row the insertion operations make.
enum class TRadek98 {
  Odd, Dil, Por, PS, POR_POZN, PS_POZN, Etaz, Drev, Navrh, NavrhTV, NavrhTO, Prekryv1, ZvlSt, Posk,
  JinyPozemek, Ostatni, Bezlesi,
};

// Table rules of the data module that a writer may hold off while it writes rows itself (TBezPravidel).
enum class TPravidlo98 {
  // DREVINA after post: when the thinning view of the storey has rows, but fewer than DREVINA, a
  // thinning row is added for the species just posted; the same for the main-felling view.
  DrevinaPoUlozeni,
  // Main-felling view after insert: the defaults of a new main-felling row (the species, urgency 2,
  // one intervention). Off until the first whole compartment is written (PripojPravidlo).
  TezbaPoVlozeni,
  // Afdurureztion view before post: the area to hundredths; a planting kind 1 to 5 whose species has
  // no growth-model group, and any other kind, is refused: the changes are dropped and the row is put
  // in edit state again.
  ZalesneniPredUlozenim,
};

struct TMapySloupcu;

class TOvr98 final : public TModulVuz {
 public:
  // With `adresar` given, the module opens that data folder without asking and without reading or
  // writing DATA and MANAGER of the suite ini (a forest unit hands over the folder it detected).
  TOvr98(db::TSession& session, TRezimOtevreni rezim, std::string adresar = {});
  ~TOvr98() override;
  // The data folder a module made now without `adresar` would open, as the switches and the suite ini
  // say: asked for ("Vyhledej adresář dat taxu…", the choice remembered under DATA or DataNacist)
  // unless MANAGER is "NE" or the switches skip the question. A question left without a folder shows
  // "Neúspěšné otevření souboru s údaji." and throws EPrikazPrerusen. Nothing is opened: a command asks
  // for its folders before it holds any store.
  static std::string ZvolAdresar();
  // The store's folder a module opens for the data folder `cesta` (letters as on disk, links followed).
  static std::filesystem::path SlozkaDat(const std::string& cesta);
  const std::string& JmenoDatabazeDat() const;
  const std::string& JmenoDatabazeCiselniku() const;
  const std::string& JmenoDatabazeZUD() const;

  // The module's name: a pass calls its source "Ovr98A" and its destination "Ovr98B".
  std::string Name;
  enum class TDatabazeModulu { Data, Ciselniky, Zud };
  // Gives one of the three databases a new name (EDatabaseError, with nothing changed, when the session
  // has a database of that name): every table of the module on it is posted and closed, moved to the
  // new name and opened again when it was open.
  void PrepniDatabaziTabulek(TDatabazeModulu databaze, const std::string& noveJmeno);

  bool nutnoNacitatData2010aStarsi = false;
  bool MoznoNacitatData2010aStarsi = true;

  // The data tables, named as the row routines know them.
  db::TTable TB_LHC, TB_ODD, TB_DL, TB_Porost, TB_SK, TB_PS_POZN, TB_POR_POZN, TB_PREKRYV1, Tb_ZvlSt, Tb_BZL,
      Tb_jine, Tb_OST, TB_ETAZ, TB_DR, Tb_Poskoz, TB_TEZOB, TB_NAVRH, TB_Pror, TB_ZAL, Tb_navrh1, TB_ID;
  // Tables of the ZUD folder that the module opens itself.
  db::TTable TB_ORGUR1, TB_ORGUR2, TB_ORGUR3, tb_Majetky, tb_Katastry, Tb_OLH, Tb_HS, Tb_MelDrev;

  // Opening pass with the schema upgrade, and its converse.
  void OtevriSoubory1();
  void ZavriSoubory1();
  // True when the last OtevriSoubory1 opened every table (an ETAZ that could not be repaired stops it).
  bool VseOtevreno() const { return FVseOtevreno; }
  // The destination has the 2011 layout; otherwise shows kNeniVuz2011 and throws EPrikazPrerusen.
  void OtestujZdaVUZ2011();
  // Whether the store has the 2011 layout (its storeys carry PODIL_ET).
  bool JeVUZ2011();

  // On-demand column groups (each adds only the columns a table lacks; a table holding rows is never
  // created anew).
  void PridejTBH();
  void PridejPLTaOchrPrir();
  void PridejBarvy();
  void PridejPolozkySkupinyProSumavu();
  void PridejPolozkyEtazeProSumavu();
  void PridejStareOzn();
  void PridejCIL_HS();
  void pridejRirovKdyzNeni();
  void pridejSumavaPrirStan();
  void doplnPROC_HSdoEtaze();

  // For a store written from another one's data (the passes): notes the columns whose values the row
  // routines do not carry (or not under the module's switches) and that some row of `zdroj` fills
  // (a blank text or a zero is no value), when this store has them, for PrevezmiNenesene; and from
  // now on notes which row of `zdroj` each row the writers make came from (VezmiIdRadkuPrvku). With
  // `pridat` (a store written anew: in place, or a new folder) each data table first gets the columns
  // that the same table of `zdroj` has and this one lacks, when the program knows them (the current
  // layout's, the customer variants', the colour columns), each with the source's type and width.
  // Answers, as "PS.DB: MOJE", the filled columns of `zdroj` this store cannot keep: those the program
  // does not know (or, with `pridat` off, this store lacks) and, in a table whose rows the writers do
  // not make for elements, a column the routines do not carry; empty when it keeps every value.
  std::vector<std::string> PrevezmiSloupce(TOvr98& zdroj, bool pridat = true);
  // Once every compartment is written: each noted column of a row gets the value of the row of
  // `zdroj` it was written from, whatever the pass renamed on the way (a row the pass removed is
  // written nowhere, and its values go with it; a row the pass made anew takes none).
  void PrevezmiNenesene(TOvr98& zdroj);
  // The element takes the IDs of the row just made for it; after PrevezmiSloupce the row is noted as
  // made from the row of the ID the element had.
  void VezmiIdRadkuPrvku(model::TObecnyLesniPrvek& e, const db::TTable& t);

  // Adds LHO (CHAR(1)) to LHC.DB when it lacks it. A row the caller inserted and has not posted yet is
  // inserted again with its values, a row being edited or stood on is found again, so the header is
  // written into the caller's row. False (after the message) when the column cannot be added.
  bool PridejLHO();
  // Adds to OLH.DB the manager columns it lacks (ICO_RC, OKR_URAD, CIS_LIC). When they cannot be added,
  // EChybaZdroje ("Nelze rozšířit tabulku OLH" and why): the table keeps its columns and rows, and the
  // command that writes the managers stops with nothing written.
  void RozsirOLH();
  // Adds SEST_DTO (CHAR(2)) to TAB_HS when it lacks it.
  void PridejSEST_DTO();

  // A code-list table the module lends to the code-list holder, made on the first request: bound to
  // the ZUD database (or the program's CISELNIK one) and open when its file is there.
  db::TTable* TabulkaCiselniku(const std::string& soubor, bool zZUD);

  // Re-ranges the four proposal views on the current storey: each ends in browse state, ranged on the
  // storey and on its first row. A view that is so already (its range still the one set here for the
  // same storey) is left as it is.
  void nastavSetrange1();

  // The table rules: attached, detached, and whether attached now. Creating the module attaches
  // DrevinaPoUlozeni and ZalesneniPredUlozenim.
  void PripojPravidlo(TPravidlo98 pravidlo);
  void OdpojPravidlo(TPravidlo98 pravidlo);
  bool PravidloPripojeno(TPravidlo98 pravidlo) const;

  // Row insertion: a new row under the parent's current row, with VAZBA, the columns `vypln` writes
  // and a fresh ID, posted once, then put in Edit state for further writers. When `vypln` or the post
  // fails, no row is left and the error reaches the caller.
  void PridejRadek(TRadek98 druh, const std::function<void(db::TTable&)>& vypln = {});
  void PridejRadekOdd() { PridejRadek(TRadek98::Odd); }
  void PridejRadekDil() { PridejRadek(TRadek98::Dil); }
  void PridejRadekPor() { PridejRadek(TRadek98::Por); }
  void PridejRadekPS() { PridejRadek(TRadek98::PS); }
  void PridejRadekPOR_POZN() { PridejRadek(TRadek98::POR_POZN); }
  void PridejRadekPS_POZN() { PridejRadek(TRadek98::PS_POZN); }
  void PridejRadekEtaz() { PridejRadek(TRadek98::Etaz); }
  void PridejRadekDrev() { PridejRadek(TRadek98::Drev); }
  void PridejNavrh() { PridejRadek(TRadek98::Navrh); }
  void PridejNavrhTV() { PridejRadek(TRadek98::NavrhTV); }
  void PridejNavrhTO() { PridejRadek(TRadek98::NavrhTO); }
  void PridejRadekPrekryv1() { PridejRadek(TRadek98::Prekryv1); }
  void PridejRadekZvlSt() { PridejRadek(TRadek98::ZvlSt); }
  void PridejRadekPosk() { PridejRadek(TRadek98::Posk); }
  void PridejRadekJinyPozemek() { PridejRadek(TRadek98::JinyPozemek); }
  void PridejRadekOstatni() { PridejRadek(TRadek98::Ostatni); }
  void PridejRadekBezlesi() { PridejRadek(TRadek98::Bezlesi); }
  // A new row of a kind with an ID, as PridejRadek makes it (VAZBA and a fresh ID taken at once), left
  // in Insert state unposted: the writer that fills it posts it once, with all its values. A kind
  // without an ID, or a table not open, gets its row from PridejRadek.
  void ZalozRadek(TRadek98 druh);
  // The table and the counter key of a row kind.
  db::TTable& TabulkaRadku(TRadek98 druh);

  // Positioning by key values on the table's primary index (VAZBA, key, ID or VAZBA, ID): true when
  // the row found has exactly these values.
  bool NastavRadek(db::TTable& tabulka, const std::vector<db::TValue>& klic);

  // Positioning on the row of a model element by its store links (Vazba, RId and the key it had in
  // the store, Puvodni_oznaceni): true when the table's current row is the element's row. A missing
  // row, a table not open or a key that is not a number where the table keeps a number answer false.
  bool nastavOddeleniObj(model::TOddeleni& e);
  bool NastavRadekOznaceni(db::TTable& tabulka, std::int64_t vazba, const std::string& oznaceni, std::int64_t id,
                           const char* sloupec);
  bool nastavDilecObj(model::TDilec& e);
  bool nastavPorostObj(model::TPorost& e);
  bool nastavSkupinuObj(model::TPorostniSkupina& e);
  bool nastavEtazObj(model::TEtaz& e);
  bool nastavDrevinuObj(model::TDrevina& e);
  bool nastavKategorie1Obj(model::TKategorie1& e);
  bool nastavZvlStObj(model::TZvlSt& e);
  bool nastavBezlesiObj(model::TBezlesi& e);
  bool nastavJinyPozemekObj(model::TJinyPozemek& e);
  bool nastavOstatniObj(model::TOstatni& e);
  bool nastavPoskozeniObj(model::TPoskozeni& e);
  bool nastavZalesneniObj1(model::TZalesneni& e);

  // Positioning by search. nastavOddeleni_dleCisla: the compartment of that number under the header
  // row; a text that is not a number is reported and finds nothing. The proposal searches walk the
  // thinning (kind 11) or main-felling (kind 10) view of the current storey from its first row: by the
  // species code (both trimmed) or by the row's ID.
  bool nastavOddeleni_dleCisla(std::string_view cislo);
  bool nastavTezVychObj(std::string_view drZkr);
  bool nastavTezVychObjID(std::int64_t id);
  bool nastavTezObnObj(std::string_view drZkr);
  bool nastavTezObnObjID(std::int64_t id);

  // Removes the rows of the elements the user deleted inside a compartment: the compartment's deleted
  // twin sets, and those of every live element below it, are walked and emptied. True when every
  // deleted element that had a row was found and deleted: a deleted subcompartment that cannot be found
  // always makes it false; a deleted stand, land row, category, special status, stand group, storey or
  // species only when it had a row (RId not -1); damages and afdurureztions do not count. True at once
  // when nothing in the compartment was deleted; false when the compartment's own row is not found.
  bool SmazPresunDoSmazOddeleni(model::TOddeleni& oddeleni);
  // Deletes the compartment's rows with everything below them; false when its row is not found.
  bool SmazOddeleniDleObjektu(model::TOddeleni& oddeleni);
  // Deletes the species row of that code with its damages, and its thinning and main-felling rows.
  void SmazDrevina(std::string_view drZkr, std::int64_t idTV, std::int64_t idTO);

  // Deletions on the current rows (cascades down the tree).
  void SmazOddeleni();
  void SmazDilec();
  void SmazPorost();
  void SmazSkupinu();
  void SmazETAZ();
  void SmazDreviny();
  void SmazPoskoz();
  void SmazTV();
  void SmazTO();
  void SmazPror();
  void SmazZal();
  // Empties the store (a write session only). Asks first unless the store holds no compartment or only
  // one numbered 0; "ukončit" throws EPrikazPrerusen with every table posted and closed. False when
  // the user kept the data. ID.DB keeps counting.
  bool SmazVse(bool zeptat);
  // The compartments SmazVse asks about before it empties the store: their count, 0 when it asks
  // nothing (no compartment, or only one numbered 0).
  int OddeleniKDotazuNaVymazani();
  // The data folder as the module was given it or chose it (before links are followed): a module
  // opened on it again finds the same store and ZUD folder without asking.
  const std::string& CestaDat() const { return FCestaDat; }

 private:
  struct TDatabaze;
  void UrciAdresar();
  std::string FDanyAdresar;
  std::string FCestaDat;
  void PripravDatabaze();
  void OtevriZUD();
  // A missing table of the ZUD folder, made by a write session (ZalozChybejiciTabulkyZUD); a failure
  // names the table. False when nothing was made (a reading module).
  bool ZalozTabulkuZUD(const std::string& soubor);
  void OtevriCiselnikyZUD();
  std::vector<db::TTable*> ZudTabulky() override;
  void ZalozPrazdnouSadu(const std::filesystem::path& adresar) override;
  void PropojTabulky();
  std::vector<db::TTable*> DatoveTabulky() override;
  std::filesystem::path SouborTabulky(const db::TTable& tabulka) const;
  void Otevri(db::TTable& tabulka);
  void RozsirTextVyuziti(db::TTable& tabulka, const std::string& sloupec);
  void SmazVsechnyRadky(db::TTable& tabulka);
  bool SmazVPorostu(model::TPorost& porost);
  void VychoziNavrh(db::TDataSet& t, int druh);
  // Deletes the species row the table stands on (unless `sRadkem` is false) with its damages, and the
  // thinning and main-felling rows of those IDs.
  void SmazDrevinuNaRadku(std::int64_t idTV, std::int64_t idTO, bool sRadkem = true);
  bool SmazVeSkupine(model::TPorostniSkupina& skupina);
  void ZavriVse() override;

  std::unique_ptr<TDatabaze> FDb;
  bool FVseOtevreno = false;
  std::map<std::string, std::unique_ptr<db::TTable>> FCiselnikoveTabulky;
  std::vector<std::pair<std::string, std::string>> FPrevzitPoZapisu;   // (table, column) for PrevezmiNenesene
  // After PrevezmiSloupce: for each table file (upper case) with a column noted in FPrevzitPoZapisu,
  // (the row's ID, the source row's ID) of each row written, in the order written (a later pair of an
  // ID holds); the tables with nothing to take over note nothing.
  bool FSledovatPuvod = false;
  std::map<std::string, std::vector<std::pair<std::int64_t, std::int64_t>>> FPuvodRadku;
  // The storey each proposal view was last ranged on by nastavSetrange1 (TB_Pror, TB_TEZOB, TB_NAVRH,
  // TB_ZAL); it holds while the view keeps a range, which only nastavSetrange1 sets on them.
  std::optional<db::TValue> FRozsahEtaze[4];
  // What PridejBarvy found when it last had nothing to add: the switch of its optional columns and
  // each of its tables' build of fields (all open). While they stay so, every column is there.
  std::vector<std::uint64_t> FBarvyUplne;
};

// Holds table rules off for a scope: detaches those given that are attached and attaches them again
// when it ends, however it ends.
class TBezPravidel {
 public:
  TBezPravidel(TOvr98& modul, std::initializer_list<TPravidlo98> pravidla);
  ~TBezPravidel();
  TBezPravidel(const TBezPravidel&) = delete;
  TBezPravidel& operator=(const TBezPravidel&) = delete;

 private:
  TOvr98& FModul;
  std::vector<TPravidlo98> FOdpojena;
};

}  // namespace dozizi::stores::vuz
