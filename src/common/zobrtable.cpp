// zobrtable.cpp — difference table texts and the stand look-up in a query (zobrtable.h).
#include "common/zobrtable.h"

#include <algorithm>
#include <exception>

#include "platform/db/dataset.h"
#include "platform/db/table.h"

namespace dozizi::common {

namespace {

std::string WithoutSpaces(std::string s) {
  // remove() only moves the kept characters forward and returns the new end, so erase() must cut
  // the leftover tail: "1 2 a" becomes "12a". Tabs and other whitespace stay.
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

}  // namespace

const std::vector<TZobrColumn>& ZobrTableColumns() {
  static const std::vector<TZobrColumn> columns{
      {"Poznamka", 207}, {"Odd", 33},  {"Dil", 0},       {"Por", 0},       {"Ktg", 0},      {"ZvlSt", 0},
      {"Skup", 77},      {"Etaz", 0},  {"drev", 0},      {"Posk", 0},      {"Zales", 0},    {"Bzl", 0},
      {"Jine", 0},       {"Ost", 0},   {"Vlastnost", 81}, {"Hodnota1", 138}, {"Hodnota2", 146}};
  return columns;
}

std::string ZobrTableFileLabel(const std::string& fileName) { return "Tabulka uložena v :\"" + fileName + "\""; }

std::string ZobrSourceLabel(int which, const std::string& source) {
  return "Zdroj" + std::to_string(which) + " :\"" + source + "\"";
}

const char* ZobrTableEmptyText() { return "Žádné rozdíly: porovnané údaje obou zdrojů se shodují."; }

TOknoRozdilu& OknoRozdilu() {
  // One instance lives for the whole program, and callers get a reference to it, so assigning to
  // the result installs the window.
  static TOknoRozdilu okno;
  return okno;
}

void ZobrazTabulkuRozdilu(db::TTable& table, const std::string& source1, const std::string& source2) {
  // A copy is called, so replacing the installed window while this one is shown does not destroy
  // the function being run.
  const TOknoRozdilu okno = OknoRozdilu();
  if (!okno) return;
  // Remembers whether the table was opened here; one that the caller already had open stays open
  // on every path.
  const bool opened = !table.Active();
  if (opened) table.Open();
  try {
    okno(table, source1, source2);
  } catch (...) {
    if (opened) {
      try {
        table.Close();
      } catch (const std::exception&) {
        // The first failure is the one the caller hears of.
      }
    }
    throw;
  }
  // Outside the try block, so a failure of this Close reaches the caller without a second attempt
  // to close.
  if (opened) table.Close();
}

TNalezenyPorost NajdiPorostVDotazu(db::TDataSet& query, const std::string& dilec, const std::string& porost,
                                   const std::string& skupina) {
  TNalezenyPorost result;
  const std::string dil = WithoutSpaces(dilec), por = WithoutSpaces(porost), skup = WithoutSpaces(skupina);
  query.First();
  // An empty query returns before the field look-up, so a lacking field goes unnoticed there.
  if (query.Eof()) return result;
  // The fields are looked up once; the references then give the values of whichever row the query
  // stands on.
  db::TField& fDilec = query.FieldByName("DILEC");
  db::TField& fPorost = query.FieldByName("POROST");
  db::TField& fSkupina = query.FieldByName("SKUPINA");
  db::TField& fOdd = query.FieldByName("NODDELENI");
  db::TField& fNDil = query.FieldByName("NDILEC");
  db::TField& fNPor = query.FieldByName("NPOROST");
  for (; !query.Eof(); query.Next()) {
    if (WithoutSpaces(fDilec.AsString()) != dil || WithoutSpaces(fPorost.AsString()) != por ||
        WithoutSpaces(fSkupina.AsString()) != skup)
      continue;
    // No break here: a later matching row overwrites an earlier one, and the walk ends at Eof.
    result.Found = true;
    result.Oddeleni = fOdd.AsString();
    result.Dilec = fNDil.AsString();
    result.Porost = fNPor.AsString();
  }
  return result;
}

}  // namespace dozizi::common
