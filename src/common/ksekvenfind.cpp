// ksekvenfind.cpp — sequential search of a dataset by one field.
#include "common/ksekvenfind.h"

#include <cmath>

#include "platform/db/dataset.h"
#include "platform/sys/text.h"

namespace dozizi {

// Shared walk of FindNumber and FindText: it places the dataset by FindStyle, then tests row after
// row to the end without wrapping round to the rows before the start.
template <typename Match>
bool TKSekvenFind::Find(Match match) {
  if (DataSource == nullptr || DataField.empty() || !DataSource->Active()) return false;
  db::TField* field = DataSource->FindField(DataField);
  if (field == nullptr) return false;
  db::TDataSet& ds = *DataSource;
  const db::TBookmark before = ds.GetBookmark();
  switch (FindStyle) {
    case TFindStyle::FromTop: ds.First(); break;
    case TFindStyle::FromNext:
      if (!ds.Bof()) ds.Next();
      break;
    case TFindStyle::FromCurrent: break;
  }
  // The row to return to after a miss. Without ToBack it is the first row examined, so a failed
  // FromTop search leaves the dataset on its first row, not on the row where it stood before the
  // call.
  const db::TBookmark start = ToBack ? before : ds.GetBookmark();
  while (!ds.Eof()) {
    // The field is looked up once, before the walk; the same object gives the value of whichever
    // row the dataset stands on.
    if (match(*field)) {
      if (ToBack && ds.BookmarkValid(before)) ds.GotoBookmark(before);
      return true;
    }
    ds.Next();
  }
  if (ds.BookmarkValid(start)) ds.GotoBookmark(start);
  return false;
}

bool TKSekvenFind::FindNumber(double value) {
  return Find([value](const db::TField& f) {
    // The exception is caught for each row, so one unreadable value counts as a miss and the walk
    // goes on to the rows after it.
    try {
      // Exact comparison of doubles with no tolerance: a stored 0.3 does not match a computed 0.1
      // + 0.2.
      return f.AsFloat() == value;
    } catch (const std::exception&) {
      return false;   // a text that is no number never equals one
    }
  });
}

bool TKSekvenFind::FindText(const std::string& text, bool caseSensitive) {
  if (caseSensitive) return Find([&text](const db::TField& f) { return f.AsString() == text; });
  // The sought text is upper-cased once, before the walk; only the field's text is converted for
  // each row.
  const std::string upper = sys::Upper(text);
  return Find([&upper](const db::TField& f) { return sys::Upper(f.AsString()) == upper; });
}

int TKSekvenFind::FindTextCount(const std::string& text) {
  if (DataSource == nullptr || DataField.empty() || !DataSource->Active()) return 0;
  db::TField* field = DataSource->FindField(DataField);
  if (field == nullptr) return 0;
  db::TDataSet& ds = *DataSource;
  const db::TBookmark before = ds.GetBookmark();
  int count = 0;
  // The count runs from the first row whatever FindStyle says, and ToBack plays no part: the
  // position is restored in either case.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (field->AsString() == text) ++count;
  }
  if (ds.BookmarkValid(before)) ds.GotoBookmark(before);
  return count;
}

std::map<std::string, int> TKSekvenFind::TextCounts() {
  std::map<std::string, int> counts;
  if (DataSource == nullptr || DataField.empty() || !DataSource->Active()) return counts;
  db::TField* field = DataSource->FindField(DataField);
  if (field == nullptr) return counts;
  db::TDataSet& ds = *DataSource;
  const db::TBookmark before = ds.GetBookmark();
  // A text met for the first time enters the map with 0 and is raised to 1 at once, so no entry
  // holds a zero count.
  for (ds.First(); !ds.Eof(); ds.Next()) ++counts[field->AsString()];
  if (ds.BookmarkValid(before)) ds.GotoBookmark(before);
  return counts;
}

}  // namespace dozizi
