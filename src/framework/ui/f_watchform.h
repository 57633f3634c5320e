// f_watchform.h — the watch window: rows of script lines and their values for the selected element.
//
// A two-column grid ("Property", "Value") of ten editable rows over a TWatchList (watchlist.h), which
// does the evaluation; a double click in the grid evaluates all rows again.
#pragma once

#include <QWidget>

#include "framework/watchlist.h"

class QTableWidget;

namespace dozizi::framework {

class TWatchForm final : public QWidget {
 public:
  explicit TWatchForm(QWidget* parent = nullptr);
  ~TWatchForm() override;

  QTableWidget* SG() const { return FSG; }
  TWatchList& List() { return FList; }
  // Evaluates every row: column 1 gets the result of the line in column 0 (empty for an empty line).
  void Run();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTableWidget* FSG;
  TWatchList FList;
};

}  // namespace dozizi::framework
