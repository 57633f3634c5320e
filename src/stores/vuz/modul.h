// modul.h — what the data modules of the VUZ table sets (VUZ 97: TOvr, VUZ 98–2011: TOvr98) share:
// the store's folders, the write session and the column maps of the row routines.
//
// A module opened for writing never touches its target folder until Commit: it works in a temporary
// sibling folder (a copy of the target, or an empty set of the module's layout when the target has
// none) that Commit swaps in for the target under the store's lock, after checking that no other
// program changed the target meanwhile. ZUD tables a session rewrites are kept first
// (ChranTabulkuZUD) and put back by Rollback, a failure or the destructor, or, when the session was
// killed before its commit swapped the store, by the next command that takes the ZUD folder's hold
// (TDrzeniZUD; a record beside the copies tells what was kept and written). Rollback gives the ID
// reservations not used back and removes the sibling.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/value.h"
#include "platform/sys/files.h"
#include "platform/ui/interaction.h"
#include "stores/store.h"

namespace dozizi::db {
class TField;
class TFolderPresence;
class TSession;
class TTable;
class TTableLock;
class TDataSet;
}  // namespace dozizi::db

namespace dozizi::stores::vuz {

struct TMapySloupcu;
struct TTabulka98;

// The data folder and its sibling ZUD folder from the suite ini's DATA text ("PATH=" and the folder):
// ZUD is the text up to and including its last backslash (or slash) followed by "ZUD", so a text
// ending in a backslash gives a ZUD folder inside the data folder.
void AdresareZCesty(std::string_view text, std::filesystem::path& data, std::filesystem::path& zud);
// A folder reached through a symbolic link (itself, or a folder on its way) or another mount (a bind
// mount) is the folder itself, named as sys::PathItself names it: a store's write session locks and
// replaces that folder (its working folder beside it) and leaves the link or mount as it is, and a ZUD
// folder keeps the tables a session rewrites beside itself, where every command that reaches it by any
// name settles them, and finds beside itself the other stores that share it.
std::filesystem::path SlozkaZaOdkazem(const std::filesystem::path& slozka);

// A store that a save killed between its two renames left moved aside (on a file system that cannot
// swap two folders in one step the old store is renamed "~<store>.~<computer>.<process>….stary" before
// the new one takes its name) takes its name again whenever the name holds nothing of the planner's: no
// folder, or an empty one (a command made it for the store before the store came back). Asked first by
// every command of this computer that reads or writes the store, and by every place that makes a
// store's folder, so that nothing is made in its place and no tidying beside it takes the old store for
// a killed save's working folder. Told in the log window; what fails leaves things as they are.
void VratOdlozenyZdroj(const std::filesystem::path& zdroj) noexcept;

// Inserts a row under the parent's current row: VAZBA := the parent's ID, N_Druh_vykonu := `druhVykonu`
// when not −1, the columns `vypln` writes, then a fresh ID under `citac` of the counter table (and the
// post), or, without a counter, the post alone: a second damage kind under a species is refused with
// the message and leaves no row. Any other failure cancels the row and reaches the caller. The row is
// left in edit state.
void VlozRadek(db::TTable& t, const db::TTable& rodic, db::TTable& citace, const char* citac, int druhVykonu,
               const std::function<void(db::TTable&)>& vypln);

// A database name not yet in the session: `zaklad`, else `zaklad`_2, _3, … (two modules open at once
// each get their own).
std::string VolneJmenoDatabaze(db::TSession& session, const std::string& zaklad);

// What tells a store's folder changed: every file but the lock files, by inode, size and modification
// time (a file rewritten by another program has a new inode, as every rewrite goes through a new file;
// a file changed in place a new time). A write session notes it as it begins and finds it again at its
// commit; a command notes it as it asks a person about the store.
std::map<std::string, std::string> OtiskSlozkyZdroje(const std::filesystem::path& slozka);

// The user's word on emptying a store of that many compartments: yes, no, or stop the command.
enum class TSouhlas { Ano, Ne, Ukoncit };
TSouhlas SouhlasSVymazanim(const std::string& umisteni, int oddeleni);

// The hold of a ZUD folder's code lists, which every store beside the folder shares: a command that
// reads a store holds them shared and one that writes it holds them alone, for the whole run of its
// module (taken as the module opens, before the store's lock, which is always taken in that order:
// the code lists first, then the store). Readers never read one unit's data with code lists another
// unit's unfinished command wrote, and a writer's code lists change only under its hold: what it read
// is what it replaces, and what it made and takes away again at a rollback nobody else has used. The one
// to come second waits as for a table's lock (its limit, then the user's word); stopping throws
// EPrikazPrerusen saying in Czech which store waited for what. A session that may not write the ZUD
// folder holds it as a reader; a user who may only read the folder holds it too. A ZUD folder that is
// not there holds nothing. Holds of one process on one folder are counted, not waited for; a process
// that held it only to read and now writes it lets go and takes it alone, so that it never waits for
// its own hold. The first hold of a process settles, alone, what write sessions killed on the way left
// (their kept ZUD tables) before the process reads any code list; so does a process that takes the
// folder alone after it held it to read. The folder is known by its device and inode, however named.
class TDrzeniZUD {
 public:
  enum class TStrana { Cteni, Zapis };
  // `kdo` names the reader's or the writer's store in the texts.
  TDrzeniZUD(const std::filesystem::path& zud, TStrana strana, const std::filesystem::path& kdo);
  ~TDrzeniZUD();
  TDrzeniZUD(const TDrzeniZUD&) = delete;
  TDrzeniZUD& operator=(const TDrzeniZUD&) = delete;

 private:
  std::pair<uint64_t, uint64_t> FAdresar{};   // the folder's device and inode
  bool FDrzenAdresar = false;
  bool FZapis = false;
};

// The defaults of a new thinning (11) or main-felling (10) row: the current storey and species,
// urgency 1 up to the storey's age of 40 (thinning) else 2, no volume or area, one intervention, and
// for main felling the entry by percentage.
void VychoziNavrh(db::TDataSet& t, int druh, const db::TTable& etaz, const db::TTable& drevina);

class TModulVuz {
 public:
  // Takes away the ZUD folder and ZUD.INI a write session made and did not commit.
  virtual ~TModulVuz();
  TModulVuz(const TModulVuz&) = delete;
  TModulVuz& operator=(const TModulVuz&) = delete;

  TRezimOtevreni Rezim() const { return FRezim; }
  // The folder of the store (the target, not the write session's working folder).
  const std::filesystem::path& AdresarZdroje() const { return FAdresarZdroje; }
  // The folder the tables are open in now (the working sibling of a write session).
  std::filesystem::path AdresarTabulek() const;
  std::filesystem::path AdresarZUD() const { return FAdresarZUD; }
  db::TSession& Session() const { return FSession; }

  // A write session whose target held no store: the module started it from an empty set of its layout.
  bool NovaSada() const { return FNovaSada; }

  // The columns of the row routines' lists found in each open table (sloupce98).
  std::shared_ptr<TMapySloupcu>& MapySloupcu() { return FMapySloupcu; }

  // A row of the store its reader leaves out (a second row of one designation, a number no element
  // takes, a row whose values the next one of its designation replaced): named and counted as a row
  // the command left out (ui::ReportLeftOutRow).
  void VynechRadek(const std::string& text);

  // In a write session, before a ZUD table is rewritten: keeps a copy of its files (table, index,
  // memo) so that Rollback, a failure or the destructor put them back; Commit drops the copies.
  // Nothing happens outside a write session or for a table already kept.
  void ChranTabulkuZUD(const std::string& soubor);
  // Posts and closes a ZUD table; when that writes a kept table, Rollback puts it back. A kept table
  // that only other programs wrote meanwhile is theirs and stays as they left it.
  void ZavriTabulkuZUD(db::TTable& tabulka);
  // Whether the store is the only one of its ZUD folder: no other folder beside the ZUD folder (the one a
  // link named leads to; but the program's temporary folders) holds a table set, nor one beside the
  // store whose sibling ZUD is that folder. False when a folder that holds them cannot be read.
  bool JedinyZdrojZUD() const;
  // Where the module reads a table of its data folder from (named as in the folder, in any letter
  // case, or one the folder lacks): its own copy when it made one (SouborKeZmene), else the folder's
  // file. And the tables it reads from its own copies, by file name.
  std::filesystem::path CtenySoubor(const std::string& jmeno) const;
  std::vector<std::string> VlastniTabulky() const;
  // Whether `tabulka` is one of the module's table components (of its data folder or its ZUD folder).
  bool MaTabulku(const db::TTable* tabulka);
  // Whether the module may change the ZUD folder: only a write session does (a reading module makes,
  // widens and writes nothing there).
  bool ZapisujeZUD() const { return FRezim == TRezimOtevreni::Zapis && !FUkonceno; }
  // In a write session: adds the columns a ZUD table lacks as DoplnSloupce does, the table kept first
  // (ChranTabulkuZUD), so that Rollback, a failure or the destructor give it its columns back. A
  // reading module leaves the table as it is (false).
  bool DoplnSloupceZUD(db::TTable& tabulka, const std::vector<db::TFieldDef>& sloupce);

  // A reading module that waits for a person lets go of its ZUD folder: its ZUD tables are copied
  // first (under its hold, CtiZudZKopii), so that what it reads of them stays what it read. VezmiZud
  // takes the folder again once the person answered and checks that the store's files are still as
  // the module opened them (OtiskNaZacatku): EChybaZdroje (TextZmenyZdrojeBehemDotazu) when a program
  // changed them meanwhile.
  // A write session keeps its hold through both.
  void PustZud();
  void VezmiZud();

  // What the target's files were like when the write session began (by name: inode, size and
  // modification time), as its commit checks them; for a reading module, when it opened.
  const std::map<std::string, std::string>& OtiskNaZacatku() const { return FOtisk; }

  // Ends a write session: writes every table and the ID counters, then puts the working folder in
  // place of the target. EChybaZdroje when another program changed the target meanwhile (nothing is
  // replaced then).
  void Commit();
  // Drops every change of a write session.
  void Rollback();
  // Frees what the module's tables read back from disk (db::TDataSet::ReleaseReadBack), once a reading
  // is done for a while; what is read later is read again.
  void UvolniPrectene();

  // Writes a free text (a name, a description, a note) into a text column: without its blanks where
  // only they make it wider than the column; a text longer than the column even so is stored cut, and
  // the table, the column, the row (`radek`, as the caller names it) and the whole text are written to
  // the log window, once per table and column for the life of the module. A character the table's
  // code page lacks is written as the nearest one it has ("–" as "-"), named in the log window once
  // per table, column and character: no free text stops a write.
  void PisTextDoSloupce(db::TTable& tabulka, db::TField& sloupec, const std::string& text, const std::string& radek);

 protected:
  TModulVuz(db::TSession& session, TRezimOtevreni rezim) : FSession(session), FRezim(rezim) {}

  // Posts and closes every table of the module, giving unused ID reservations back.
  virtual void ZavriVse() = 0;
  // The ZUD tables the module keeps open (closed before kept files are put back).
  virtual std::vector<db::TTable*> ZudTabulky() = 0;
  // Creates an empty set of the module's layout in a folder that holds none.
  virtual void ZalozPrazdnouSadu(const std::filesystem::path& adresar) = 0;
  // Every table component of the data folder (several may share one file).
  virtual std::vector<db::TTable*> DatoveTabulky() = 0;

  // Adds the columns the table lacks (by name, without regard to case), in one change of its file
  // through the data layer's restructure; every component on the file is closed for it and opened
  // again when it was open. True when anything was added. A reading module changes its own copy of
  // the table (SouborKeZmene), never the store's file.
  bool DoplnSloupce(db::TTable& tabulka, const std::vector<db::TFieldDef>& sloupce);

  // The one way the module changes a data table's file or makes one its store lacks (the upgrade to
  // the current layout as the tables open, the columns an operation adds): the file to change. A
  // write session changes its working folder's table. A reading module writes nothing of its store:
  // the table's files (the table, its index, memo and other companions of its name; none for a table
  // the store lacks) are copied into the module's own folder outside the store (made at the first
  // need in the system's temporary folder, removed with the module), every component on the table
  // (closed, as the caller closed them) is pointed at the copy, and the change goes to the copy. So
  // a reading module sees the store's rows as a write session's upgrade would show them: a missing
  // table empty with the layout's columns, a missing column empty in every row.
  std::filesystem::path SouborKeZmene(db::TTable& tabulka);

  // A write session that opens a ZUD folder which reading modules of this process read (a conversion
  // into a store beside its source): each of them reads its ZUD tables from now on from copies of its
  // own (CtiZudZKopii), taken under the session's hold, so that the session opens, widens and writes the
  // folder's tables as they are, never through what the readers loaded before, and its writes do not
  // reach what they read.
  void PredejZudCtenarum();
  void CtiZudZKopii();

  // The ZUD folder of a write session: made when it is not there, and taken away again with what the
  // session made in it when it ends without its commit. A reading module makes nothing.
  void ZalozAdresarZUD();
  // In a write session: each table of the set's ZUD folder that is missing there is made, kept as
  // ChranTabulkuZUD keeps a table (Rollback, a failure or the destructor take it away again). Answers
  // whether `soubor` (or, when empty, any table) was made; a reading module makes none.
  bool ZalozChybejiciTabulkyZUD(const std::vector<TTabulka98>& sada, const std::string& soubor = {});

  // The store's shared lock (taken in the folder that holds the store, as Commit takes it exclusively),
  // held while the module reads the store's files as it opens (or copies them for a write session):
  // what it reads is from one commit, since a commit waits for it or it waits for the commit. The
  // module's hold of the ZUD folder (TDrzeniZUD) is taken first, for the module's whole life; a write
  // session makes the ZUD folder for it when it is not there.
  std::unique_ptr<db::TTableLock> ZamkniZdrojProCteni();
  // The working sibling of a write session: made from a copy of the target (an empty set when the
  // target holds no ODDELENI.DB).
  void ZalozPracovniAdresar();
  void OdstranPracovniAdresar();
  // For a module's constructor that failed: closes what it opened (a failure there is dropped so that
  // the first one reaches the caller), removes the working sibling and puts kept ZUD tables back.
  void UklidNeuspesnehoOtevreni();
  // For a module's destructor: rolls back a write session not ended, otherwise closes every table;
  // throws nothing.
  void UkonciPriZaniku() noexcept;
  // What every module's ZavriVse does: gives the unused IDs of the counter table back (a failure there
  // is dropped), posts (or, when that fails, cancels) and closes each open data table, and closes the
  // ZUD tables.
  void ZavriDataAZud(db::TTable& citace);
  // Puts back the kept ZUD tables this session wrote (dropping what it changed in them), and takes away
  // the ZUD folder and ZUD.INI the session made; EChybaZdroje naming the folder where the copies of what
  // could not come back stay.
  void VratTabulkyZUD();
  void ZahodZalohyZUD();
  // Closes the ZUD tables without writing their changes.
  void ZahodZmenyZUD() noexcept;
  // Settles what sessions whose program no longer runs left: their kept ZUD tables come back unless
  // their store was committed, their working folders go.
  void OdstranPozustatkyUkoncenych() const;
  // The folders of ZUD tables that sessions whose program no longer runs kept beside the ZUD folder.
  std::vector<std::filesystem::path> ZalohyUkoncenych() const;
  void VratPodadresareOpusteneho(const std::filesystem::path& opusteny) const;
  void OdlozPodadresare(const std::filesystem::path& stary, const std::vector<std::filesystem::path>& zustaly,
                        const std::string& uvod) const;
  // Counts the writes of a ZUD table file that `zapis` makes towards this session's own (when the table
  // is kept).
  void ZapisTabulkyZUD(const std::filesystem::path& soubor, const std::function<void()>& zapis);
  // Syncs every file of the working folder (EChybaZdroje naming the one that fails).
  void SynchronizujPracovniSoubory() const;

  db::TSession& FSession;
  TRezimOtevreni FRezim;
  std::filesystem::path FAdresarZdroje;
  std::filesystem::path FAdresarZUD;
  std::filesystem::path FPracovni;   // working sibling of a write session; empty otherwise
  bool FNovaSada = false;
  // Nobody reads the working folder before the commit, which syncs it whole just before the swap:
  // until then the writes into it go unsynced.
  std::optional<sys::TUnsyncedFolder> FPracovniBezSynchronizace;
  std::map<std::string, std::string> FOtisk;   // target files at the start
  // A ZUD table kept: (original, copy) of each of its files, the main file first (copy empty when
  // there was none); what the files were like then; our count of the table's writes then (the
  // folder's lock file keeps it while FPritomnostZUD keeps this program present there) and how many of
  // the writes since were this session's.
  struct TChranenaTabulka {
    std::string Kmen;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> Soubory;
    std::vector<std::string> Otisky;
    uint64_t Zapisy = 0;
    uint64_t NaseZapisy = 0;
  };
  std::vector<TChranenaTabulka> FChraneneZUD;
  std::filesystem::path FZalohaZUD;
  std::shared_ptr<db::TFolderPresence> FPritomnostZUD;
  // The hold of the ZUD folder, from the module's opening until it ends (after a rollback has put back
  // and taken away what the session wrote and made there).
  std::unique_ptr<TDrzeniZUD> FDrzeniZUD;
  bool FZalozenZUD = false;      // this session made the ZUD folder
  bool FZalozenZudIni = false;   // this session made ZUD.INI
  bool FUklidZUD = false;        // they go when the module ends (the session ended without its commit)
  bool FUkonceno = false;
  std::filesystem::path FVlastniKopie;   // a reading module's own copies of tables (SouborKeZmene); empty: none
  bool FZudPusten = false;   // PustZud let go of the ZUD folder; VezmiZud takes it again
  std::shared_ptr<TMapySloupcu> FMapySloupcu;
  std::set<std::string> FOhlaseneSloupce;   // "table/column" of the texts reported cut, "table/column/character"
                                            // of the characters reported replaced
};

// Asks `dotaz` with the module `modul` let go of, where it may be (`pustitelny`: a reading module, or a
// write session that has written nothing; and a person answers): closed (a write session rolled back,
// its ZUD hold and working folder with it), then opened again on its folder once `dotaz` is answered;
// EChybaZdroje (TextZmenyBehemDotazu of `umisteni`, or TextZmenyZdrojeBehemDotazu for a reading
// module) when another program changed the folder meanwhile. An answer that ends the command
// (`dotaz` false) leaves the session let go of. Otherwise `dotaz` is asked with the session held. True
// when the session was let go of.
template <class TModul>
bool ZeptejSeBezModulu(std::unique_ptr<TModul>& modul, bool pustitelny, const std::string& umisteni,
                       const std::function<bool()>& dotaz) {
  if (!modul || !pustitelny || !ui::Ui().PersonAnswers()) {
    dotaz();
    return false;
  }
  db::TSession& session = modul->Session();
  const std::string cesta = modul->CestaDat();
  const TRezimOtevreni rezim = modul->Rezim();
  const std::map<std::string, std::string> otisk = modul->OtiskNaZacatku();
  {
    std::unique_ptr<TModul> m = std::move(modul);
    if (rezim == TRezimOtevreni::Zapis) m->Rollback();
  }
  if (!dotaz()) return true;
  modul = std::make_unique<TModul>(session, rezim, cesta);
  if (modul->OtiskNaZacatku() != otisk)
    throw EChybaZdroje(rezim == TRezimOtevreni::Zapis ? TextZmenyBehemDotazu(umisteni)
                                                      : TextZmenyZdrojeBehemDotazu(umisteni));
  return true;
}

}  // namespace dozizi::stores::vuz
