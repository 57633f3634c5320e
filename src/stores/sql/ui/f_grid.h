// f_grid.h — TF_Grid, the grid window: one table shown row by row in a read-only grid, its columns
// headed by the field names. With `zavirat` on, closing the window closes the table.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>

class QTableWidget;

namespace dozizi::db {
class TSession;
class TTable;
}  // namespace dozizi::db

namespace dozizi::stores::sql {

class TF_Grid final : public QWidget {
 public:
  // Opens the table (read-only) and fills the grid; a table that cannot be opened raises the data
  // layer's error.
  explicit TF_Grid(const std::filesystem::path& tabulka, QWidget* parent = nullptr);
  ~TF_Grid() override;

  bool zavirat = true;
  QTableWidget* DBGrid1() const { return FGrid; }
  // The table shown; nil once the window closed it.
  db::TTable* DataSource1() const { return FTabulka.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<db::TSession> FSession;
  std::unique_ptr<db::TTable> FTabulka;
  QTableWidget* FGrid;
};

}  // namespace dozizi::stores::sql
