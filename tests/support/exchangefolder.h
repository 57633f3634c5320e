// exchangefolder.h — synthetic exchange-standard folders and files for tests and benchmarks.
//
// Everything is written here byte by byte as plain text (Windows-1250, CR LF, "@" and "&"), without the
// program's own writers, so that readers and importers are tested against an independent producer.
// Text values with Czech letters carry the stored letter codes of the standard (č as 9F, á as A0 …).
//
// A folder of N stands, edition 1998 (catalogue year "1999") or 2000: LHC.FST, PP.FST, BZL.FST, JP.FST,
// OST.FST, (2000) CPP.FST, CPB.FST, CPJ.FST, MAJ.FST, the numbered code lists and KATALOG.FST last.
// Edition 1997 has neither LHC.FST nor OST.FST, a catalogue without a year line, and code lists whose
// name line is empty (but for cis_003.FST) and whose headings are Czech texts, as that edition wrote
// them; its data files have the columns of edition 1998.
// The stands are spread over compartments; each has one or two stand groups, each group one to
// MostStoreysPerGroup (two) storeys, each storey one to three species rows (one PP.FST row each; with StandsPerCompartment 0 the
// stands lie as in a real unit, unitshape.h, and a storey has two to four species rows); every 4th stand has a
// non-forest element, every 5th an other-use element, every 7th an "other" element.
// MAJ.FST has one row per owner, kind of ownership and cadastral area, grouped by owner and, within an
// owner, by kind, each in the order first met while the compartments are walked (each stand: its
// non-forest land, other-use land, groups, then "other" land); the areas of a kind in the order met.
// Stand groups have the numeric management-method code HOSP_ZP 1; damaged species rows POSKOZ_D "3&7".
// Edition 2000's MZD list (cis_054.FST) joins its species and forest types with "&"; one owner's name
// holds an "&", which MAJ.FST keeps and the data files give as a blank.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dozizi::test {

struct TExchangeFolderOptions {
  int Stands = 10;
  int Edition = 1998;               // 1997, 1998 or 2000
  int StandsPerCompartment = 8;   // 0: the shape of a real unit
  // The most storeys a stand group has: group g (from 0) of stand s has 1 + (s + g) % MostStoreysPerGroup.
  int MostStoreysPerGroup = 2;
  std::int32_t LhcKod = 123456;
  // The unit's LHP_VUZ and LHP_Z_VUZ as the files hold them (letters as their stored codes); empty
  // values when not given.
  std::string LhpVuz;
  std::string LhpZVuz;
  // The dates of the plan in LHC.FST, as the file holds them.
  std::string LhpOd = "01.01.2015";
  std::string LhpDo = "31.12.2024";
  // The dates of the earlier plan (LHP_Z_OD, LHP_Z_DO); empty when not given.
  std::string LhpZOd;
  std::string LhpZDo;
  // Edition 2000: the parcel parts of each stand group in CPP.FST (CP_CAST 1, 2, …).
  int ParcelPartsPerGroup = 1;
  // The species rows' volumes differ from row to row (stocks per hectare and in total, thinning in
  // every third row, main felling in every fourth), so that a conversion of volumes meets every kind
  // of rounding; otherwise every row has the same stocks and no felling volumes.
  bool VariedVolumes = false;
  // Every ClearCutEvery-th storey of the folder (counted from 1 in file order; 0: none) is a clear-cut
  // with its afforestation: no species rows (PP.FST gives it one row with empty species values), a main
  // felling (TO_P 0.37 + 1.11 × k ha for the k-th of them from 0, TO_NAL "1", TO_DUVOD "3") and an
  // afforestation row (ZAL_DRUH "1", ZAL_DR "SM&BK", ZAL_DR_P "60&40").
  int ClearCutEvery = 0;
  // Every storey (clear-cuts too) carries a selection felling, TVYB_P 0.50 and TVYB_NAL "1", on each of
  // its PP.FST rows, and every species row a selection-felling volume DR_TVYB of 3 m3.
  bool SelectionFellings = false;
};

// What was written, for the tests to check against.
struct TExchangeFolderSummary {
  int Compartments = 0;
  int Stands = 0;
  int Groups = 0;    // stand groups
  int Storeys = 0;   // storeys; each species row of a storey is one PP.FST row (a clear-cut has one)
  int PpRows = 0;
  int BzlRows = 0;
  int JpRows = 0;
  int OstRows = 0;
  int CppRows = 0;   // parcel parts (edition 2000) of stand groups, non-forest and other-use land
  int CpbRows = 0;
  int CpjRows = 0;
  int MajRows = 0;
  int ClearCuts = 0;   // storeys without species rows (ClearCutEvery)
  std::vector<std::int32_t> Odd;    // compartment numbers in file order
  std::vector<std::string> Files;   // file names written, KATALOG.FST last
};

TExchangeFolderSummary WriteExchangeFolder(const std::filesystem::path& folder,
                                           const TExchangeFolderOptions& options);

// A data file: "@", "&", the column count, the names, the row count, then each row's values joined
// by "@" (values given as the file's bytes). `rowCount` < 0 writes the number of rows given.
std::string ExchangeDataFile(const std::vector<std::string>& columns,
                             const std::vector<std::vector<std::string>>& rows, int rowCount = -1);
// A code-list file: the list's name, the column count, the headings, "@", the row count, the rows.
std::string ExchangeCodeListFile(const std::string& name, const std::vector<std::string>& headings,
                                 const std::vector<std::vector<std::string>>& rows);
// A data file as its lines give it: the header's separator lines and column count, the column names
// and the rows' values. Read from a file of CR LF lines (none of it when it has fewer than four lines)
// and written back so, with the count of its rows.
struct TSouborVymeny {
  std::vector<std::string> Hlava;   // the separator lines, the column count
  std::vector<std::string> Sloupce;
  std::vector<std::vector<std::string>> Radky;

  // The column's place among the columns (their count when the file has none of that name).
  std::size_t Index(const std::string& sloupec) const;
};
TSouborVymeny CtiSouborVymeny(const std::filesystem::path& soubor);
void PisSouborVymeny(const std::filesystem::path& soubor, const TSouborVymeny& s);
// An ini section (CR LF lines) whose values are the items, keys 1, 2, …
std::string IniSection(const std::string& name, const std::vector<std::string>& items);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);
// Every file below a folder, by its path relative to the folder, with its bytes.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);
// The files that differ between two contents of a folder, by name: "- name" removed, "~ name" changed,
// "+ name" added.
std::vector<std::string> FolderChanges(const std::map<std::string, std::string>& before,
                                       const std::map<std::string, std::string>& after);

}  // namespace dozizi::test
