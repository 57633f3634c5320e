// lhp160unit.h — synthetic LHP 160 units (record files and description files) for tests and benchmarks.
//
// Everything is written here as plain text from the record layout of the old plans (160 characters a
// record, Windows-1250, CR LF; description records of 801 bytes: nine slots of a length byte and 88
// characters), without the program's own reader, so that the reader and the builder are tested against
// an independent producer. Fields the program does not use are filled with "X", so that a cut in the
// wrong place shows.
//
// A unit of N stands: the compartments (numbers 2, 5, 8, … ascending, or 1, 2, 3, … when those would
// not fit the three digits of D7) are split over the record files
// in order (part numbers 01 and 03 by default), each with `StandsPerCompartment` stands. Two consecutive
// stands share a subcompartment ("a", "b", …) and differ in owner; their records alternate as first
// owner (stand group 1), second owner (group 2), first owner again (group 3), so the builder must put
// the third group back into the first stand. Each group has one to three species rows (one record
// each); every 5th group has age 0 (a bare area: its records carry only cleaning and afforestation).
// Some records carry one or two damages and afforestation triples (one with the old code 7, which has
// no abbreviation).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dozizi::test {

struct TLhp160UnitOptions {
  int Stands = 12;
  int StandsPerCompartment = 4;
  std::int32_t LhcKod = 123;
  std::vector<int> Parts = {1, 3};   // part numbers of the record files
  bool Descriptions = true;          // a description file beside each record file
  // The fourth description line of every subcompartment is a planner's note with typographic
  // characters (en dash, low and high quotes, ellipsis) in place of "Zdravotní stav dobrý".
  bool TypographicNotes = false;
  std::string Unit = "LHPXY";        // D1
  // The storeys' old-form values as older plans give them, which a VUZ store has no place for: D37 on
  // every record, and an urgency D46 on every record (1, 2, or 3 for a felling twice), a storey with a
  // felling or not. Without them D37 is blank, and D46 gives the urgency (1 or 2) of a group that has a
  // felling or cleaning on each of its records, and is blank on those of a group that has none.
  bool OldFormStoreys = false;
};

// One record as written: the text put into each field (UTF-8; fields not listed are blank) and, for
// the numeric fields, the number written there.
struct TLhp160Record {
  int Part = 0;
  std::map<int, std::string> Text;
  std::map<int, std::int64_t> Num;
  // What the builder must make of it.
  char StandLetter = 'a';   // the stand of its subcompartment ('a': the first owner met, 'b' the second)
  int Group = 0;            // the stand-group number written in D16
  bool Bare = false;        // age 0: no species row
  std::int64_t N(int field) const;
  std::string T(int field) const;
};

struct TLhp160UnitSummary {
  std::vector<std::string> Files;              // record file names, in part order
  std::vector<std::string> DescriptionFiles;   // 12301.tlh …
  std::vector<TLhp160Record> Records;          // every record in file order, files in part order
  std::vector<std::int32_t> Compartments;      // in file order
  // The description lines (slots 2 to 9, UTF-8) of each subcompartment: key compartment and letter.
  std::map<std::pair<std::int32_t, std::string>, std::array<std::string, 8>> Descriptions;
  int Stands = 0;
  int Groups = 0;
  int SpeciesRows = 0;
};

TLhp160UnitSummary WriteLhp160Unit(const std::filesystem::path& folder, const TLhp160UnitOptions& options);

// One record line (no line end) of 160 characters from field texts given as Windows-1250 bytes: each
// text is placed at its field's start, cut or padded with blanks to the field's length.
std::string Lhp160Line(const std::map<int, std::string>& fields);
// The 65 field texts D1 … D65 of a record line (160 bytes, no line end), each as the line holds it:
// its bytes with the blanks that pad it.
std::vector<std::string> Lhp160Fields(const std::string& line);
// One record line (no line end) of the fields given over those of one plain record: unit 001223, compartment
// 5, subcompartment "a", owner kind 1 code 51200, stand group 1 of 2.00 ha, age 40, spruce "SM " at 100 %,
// terrain type 12; no felling, cleaning, damage, afforestation, urgency (D46) or D37.
std::string Lhp160LineOver(const std::map<int, std::string>& fields);
// The records (lines of 160 characters as bytes of the table's code page, no line ends) as a dBase table
// of the fields D1 … D65 as another program writes one: text fields (C) of the records' widths, or of the
// kind `kinds` gives a field ('N': a number field of the same width holding the field's text without
// its blanks at the ends, padded on the left).
void WriteLhp160DbaseTable(const std::filesystem::path& file, const std::vector<std::string>& lines,
                           unsigned char languageDriver, const std::map<int, char>& kinds = {});
// The records written into `folder` both ways a unit is given: as the record file 1223.01V (lines ended by
// CR LF) and as the dBase table VETY.DBF (WriteLhp160DbaseTable of `kinds`, language driver 03h): their
// paths, in that order.
std::array<std::filesystem::path, 2> WriteLhp160RecordsBothWays(const std::filesystem::path& folder,
                                                               const std::vector<std::string>& lines,
                                                               const std::map<int, char>& kinds = {});
// One 801-byte description record from nine slot texts given as Windows-1250 bytes (at most 88 each).
std::string Lhp160Description(const std::array<std::string, 9>& slots);

}  // namespace dozizi::test
