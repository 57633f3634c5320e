// watchlist.cpp — evaluation of the watch window's rows.
#include "framework/watchlist.h"

#include "framework/commandline.h"

namespace dozizi::framework {

// Stores the watch rows and runs their lines from first to last through one shared interpreter.
// Values change only in Run, so SetText leaves a row's old value standing until the next run. A
// negative row count is taken as zero.
TWatchList::TWatchList(int rows) : FRows(static_cast<std::size_t>(rows > 0 ? rows : 0)), FC(std::make_unique<TCommandLine>()) {}

TWatchList::~TWatchList() = default;

void TWatchList::SetRowCount(int rows) { FRows.resize(static_cast<std::size_t>(rows > 0 ? rows : 0)); }

std::string TWatchList::Text(int row) const {
  return row >= 0 && row < RowCount() ? FRows[static_cast<std::size_t>(row)].Text : std::string();
}

void TWatchList::SetText(int row, const std::string& text) {
  if (row < 0) return;
  // Writing row 12 of a ten-row list grows it to 13 rows, with rows 10 and 11 left empty.
  if (row >= RowCount()) SetRowCount(row + 1);
  FRows[static_cast<std::size_t>(row)].Text = text;
}

std::string TWatchList::Value(int row) const {
  return row >= 0 && row < RowCount() ? FRows[static_cast<std::size_t>(row)].Value : std::string();
}

void TWatchList::SetActiveElement(TElement* e) { FC->SetActiveElement(e); }

void TWatchList::Run() {
  for (TRow& row : FRows) {
    if (row.Text.empty()) {
      row.Value.clear();
      continue;
    }
    FC->SetLine(row.Text);
    FC->DoIt();
    row.Value = FC->GetResultLine();
  }
}

}  // namespace dozizi::framework
