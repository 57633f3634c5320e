// ksekvenfind.h — finds a row of a dataset by walking it row by row and comparing one field, for
// datasets without an index on that field.
#pragma once

#include <map>
#include <string>

namespace dozizi::db {
class TDataSet;
}

namespace dozizi {

enum class TFindStyle {
  FromCurrent,   // start at the current row
  FromTop,       // start at the first row
  FromNext,      // start at the row after the current one, unless the dataset stands at its beginning
};

class TKSekvenFind {
 public:
  db::TDataSet* DataSource = nullptr;   // not owned
  std::string DataField;
  TFindStyle FindStyle = TFindStyle::FromCurrent;
  // True: after a hit the dataset returns to the row it stood on before the search (a pure test).
  bool ToBack = false;

  // True when a row whose field, read as a number, equals `value` is found; the dataset then stands on
  // it (or, with ToBack, where it was). Without a dataset, field name or such a field: false, untouched.
  bool FindNumber(double value);
  // Likewise for the field read as text: exactly, or with `caseSensitive` off both sides upper-cased.
  bool FindText(const std::string& text, bool caseSensitive);
  // The number of rows of the whole dataset whose field equals `text` exactly; the dataset stays.
  int FindTextCount(const std::string& text);
  // For each text the field holds, the number of rows of the whole dataset that hold it exactly (as
  // FindTextCount of each, in one walk); the dataset stays.
  std::map<std::string, int> TextCounts();

 private:
  template <typename Match>
  bool Find(Match match);
};

}  // namespace dozizi
