// souborytabulek.h — whole folders and single Paradox tables moved on disk.
//
// ZkopirujObsahAdresare fills a new data source from a template folder; PrvniVolnyNazevAdresare names
// a temporary copy of a data source beside it and SmazObsahAdresare empties such a folder before it is
// removed. ZkopirujTabulkuDoAdresareProgramu and VratTabulkuZAdresareProgramu carry a table with its
// primary index (.px) into the program's folder and back.
//
// Every failure is reported: the routines throw ESouborTabulky naming the file and the cause, and
// leave the target as it was where the step failed. A table's working copy has a name of its own
// (two tables of one base name from two folders, or two programs at once, never share a copy); it is
// carried back by renaming over the table, and only a copy that reached the table is gone afterwards.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace dozizi::common {

class ESouborTabulky : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies every plain file of `zdroj` into the existing folder `cil`, overwriting files of the same
// name; subfolders are not entered.
void ZkopirujObsahAdresare(const std::filesystem::path& zdroj, const std::filesystem::path& cil);

// Deletes every plain file of the folder; subfolders and what they hold stay.
void SmazObsahAdresare(const std::filesystem::path& adresar);

// nazev + "(" + n + ")" for the smallest n >= 1 for which no folder of that name exists (a file of
// that name does not count). The bare name is never returned.
std::filesystem::path PrvniVolnyNazevAdresare(const std::filesystem::path& nazev);

// The index file of a table: the table's path with its extension replaced by ".px".
std::filesystem::path IndexTabulky(const std::filesystem::path& tabulka);

// Copies the table and, when it exists, its index into the program's folder under a working name of
// their own, and returns the copy's path (ending in ".db").
std::filesystem::path ZkopirujTabulkuDoAdresareProgramu(const std::filesystem::path& tabulka);

// Carries the copy made by ZkopirujTabulkuDoAdresareProgramu back over the table (and the copy's index
// over the table's index) by renaming; the copy is gone only once it has replaced the table. On a
// failure the copy stays where it is and the error names it.
void VratTabulkuZAdresareProgramu(const std::filesystem::path& tabulka, const std::filesystem::path& kopie);

}  // namespace dozizi::common
