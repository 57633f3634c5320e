// watchlist.h — the rows of the watch window: script lines evaluated against the selected element.
//
// Each row holds a script line and the value shown beside it. Run() executes every non-empty line with
// one interpreter (commandline.h), whose variables persist between runs, so a row may declare a
// variable that later rows use. The Qt watch window (framework/ui/f_watchform.h) shows the rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dozizi::framework {

class TCommandLine;
class TElement;

class TWatchList {
 public:
  explicit TWatchList(int rows = 10);
  ~TWatchList();
  TWatchList(const TWatchList&) = delete;
  TWatchList& operator=(const TWatchList&) = delete;

  int RowCount() const { return static_cast<int>(FRows.size()); }
  void SetRowCount(int rows);
  // Rows outside 0…RowCount−1 read empty; writing one grows the list.
  std::string Text(int row) const;
  void SetText(int row, const std::string& text);
  std::string Value(int row) const;

  TCommandLine& Interpreter() { return *FC; }
  // The element the lines start from.
  void SetActiveElement(TElement* e);
  // For each row: a line runs and its result line becomes the row's value; an empty line empties it.
  void Run();

 private:
  struct TRow {
    std::string Text;
    std::string Value;
  };
  std::vector<TRow> FRows;
  std::unique_ptr<TCommandLine> FC;
};

}  // namespace dozizi::framework
