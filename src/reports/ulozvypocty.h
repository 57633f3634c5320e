// ulozvypocty.h — writing the summary tables of a forest unit into the folder vypocty of its source.
//
// Which tables a kind of source gets, their file names, the order of writing and the progress texts are
// fixed here; what a table holds is the business of its summary set, reached through the writer the
// caller gives (the set's writing of itself into a Paradox table of the path given).
//
// The tables are first written into a sibling working folder ("vypocty.~zapis", with the group and
// rights of vypocty). Only when every one of them was written does that folder get, as second names of
// the same files (never copies), every other file of vypocty (the reports, tables of sets not written,
// the user's own files, a colleague's; not the companions (.PX, .MB, …) of a table the new set
// replaces), with the owner, group and rights of vypocty and of each subfolder and link, and then the
// two folders exchange their names in one step: a
// program reading vypocty finds the old set or the new one, whole, at every moment; a failure leaves
// vypocty as it was, and a program killed at any moment leaves one of the two sets there and nothing of
// its own inside, only its working folder beside, which the next run removes (ObnovTabulkyVypoctu, also
// at the start of every UlozVypocty). Where the file system cannot exchange two folders' names, the old
// vypocty is moved aside ("vypocty.~stary") just before the working folder takes its name; a run killed
// between the two renames leaves no vypocty until the next run gives the old one its name back. Where
// the new folder cannot keep all that (another user's vypocty, a file of which no second name can be
// made), the run's files go into vypocty itself instead, replacing those of their names in one swap
// through the commit record "tabulky.commit" (fileswap.h), which the next run settles. One run
// of a store writes at a time (a lock in the store's folder); a second one waits for it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dozizi::forestunit {
class TLesniCelek;
}
namespace dozizi::db {
class TTableLock;
}
namespace dozizi::stores::vuz {
class TDrzeniZUD;
}

namespace dozizi::reports {

enum class TDruhZdrojeVypoctu { Vuz97, Vuz98, Jiny };

struct TTabulkaVypoctu {
  const char* Sada;     // the set property of the forest unit ("LEtazStup1MN")
  const char* Soubor;   // "EtSt1.db"
  bool Vuz97;           // written for a VUZ 97 source too
  const char* Pred;     // progress text before writing
  const char* Po;       // progress text after writing
};

// The 53 tables in the order of writing.
const std::vector<TTabulkaVypoctu>& TabulkyVypoctu();

// Writes one set into the table of that path (creating it anew).
using TZapisSady = std::function<void(const TTabulkaVypoctu& tabulka, const std::filesystem::path& cesta)>;
// Runs between the 38th and the 39th table: fills the normal areas into the age-degree set.
using TMeziKrok = std::function<void()>;
// Runs once every table is in the working folder (given), before they replace the tables of vypocty:
// the files it writes there go into vypocty with the tables, in the same swap (other files of vypocty
// of those names are replaced). When it throws, nothing changes in vypocty.
using TDoplnek = std::function<void(const std::filesystem::path& pracovni)>;

// Writes the tables of the kind of source into <zdrojNazev>/vypocty: 34 for VUZ 97, all 53 for VUZ 98,
// none (and no folder) for another kind, whose progress texts are still shown (nor does `doplnek` run
// then). Failures (a table that cannot be written or replaced, a failure of `doplnek`, a stop request)
// reach the caller with vypocty as it was; the working folder is removed. Answers the files placed in
// vypocty.
std::vector<std::filesystem::path> UlozVypocty(TDruhZdrojeVypoctu druh, const std::string& zdrojNazev,
                                               const TZapisSady& zapis, const TMeziKrok& normalita = {},
                                               const TDoplnek& doplnek = {});

// Settles what a killed run left beside <zdrojNazev>/vypocty (its working folder goes; an old vypocty it
// had moved aside gets its name back when no new one took it), and finishes or undoes a replacement of
// single tables through a commit record ("tabulky.commit") that a program of an earlier version left
// inside vypocty, with the temporary files of such programs; nothing when none is left. When such a
// commit record cannot be read, nothing is touched and EChybaZdroje tells, in Czech, which folder is
// in doubt and what to do (UlozVypocty then writes nothing either).
void ObnovTabulkyVypoctu(const std::string& zdrojNazev);

// What a summary run of the store in `zdroj` holds from before it reads the store until its tables are
// in vypocty: the code lists of the store's ZUD folder, which no write session then rewrites (and
// which it reads only once no session that rewrites them runs: stores::vuz::TDrzeniZUD); the store's
// data (its shared lock: another program's commit into the store waits); and the run itself: one
// summary run of a store at a time, a second waits for the first. A wait the user ends (the command
// line: past the lock's limit) throws ui::EPrikazPrerusen saying in Czech what keeps the store.
class TDrzeniVypoctu {
 public:
  explicit TDrzeniVypoctu(const std::filesystem::path& zdroj);
  ~TDrzeniVypoctu();
  TDrzeniVypoctu(const TDrzeniVypoctu&) = delete;
  TDrzeniVypoctu& operator=(const TDrzeniVypoctu&) = delete;

 private:
  std::unique_ptr<stores::vuz::TDrzeniZUD> FCiselniky;
  std::unique_ptr<db::TTableLock> FData, FBeh;
};

// The kind of source of a forest unit (by how it was loaded, or will be when it was only detected).
TDruhZdrojeVypoctu DruhZdrojeVypoctu(forestunit::TLesniCelek& celek);
// The set properties of the tables a kind of source gets, in the order of writing.
std::vector<std::string> SadyTabulek(TDruhZdrojeVypoctu druh);

// Writes the forest unit's calculation sets as its tables, each through the set's own writing of itself
// (a set switched off writes nothing); the normal areas go into the age-degree set before it is written.
// A set not read before is made by the read, switched off.
std::vector<std::filesystem::path> UlozVypocty(forestunit::TLesniCelek& celek, const TDoplnek& doplnek = {});

}  // namespace dozizi::reports
