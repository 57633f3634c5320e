// fu_dtb_les.h — TFU_DTB_LES "Seznam LHC", the window of the IDC database: the list of forest units it
// holds, with the current unit that the IDC operations work on (stores/sql/seznamlhc.h).
//
// Showing the window opens the list; "Zobraz jen LHC" reads it anew. "Zrus LHC", "Kopíruj LHC" and
// "Přečísluj  LHC " delete, copy and renumber the current unit (stores/sql/udrzbaidc.h); "LHC výběry"
// opens the selection editor of the current unit. "VybČárka" runs the search for stand-group texts with
// an apostrophe: its lines go to the pane RichEdit1, and while it runs the grid DBGrid1 shows the rows of
// the block being read in place of the unit list; the next press puts the unit list back.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include "stores/sql/seznamlhc.h"
#include "stores/sql/udrzbaidc.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace dozizi::stores::sql {

class TFDtbVyb;

// The rows of the unit list for the grid, every column the table LHC has.
class TSeznamLHCModel : public QAbstractTableModel {
 public:
  explicit TSeznamLHCModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void Nastav(const db::TSqlResult* seznam);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const db::TSqlResult* FSeznam = nullptr;
};

class TFU_DTB_LES final : public QWidget {
 public:
  explicit TFU_DTB_LES(TSeznamLHC& seznam, QWidget* parent = nullptr);

  TSeznamLHC& Seznam() const { return FSeznam; }
  // Reads the list anew ("Zobraz jen LHC") and shows it with the current unit selected.
  void OtevriLHC();

  QTableView* GU_LHC() const { return FGrid; }
  TSeznamLHCModel* SU_LHC() const { return FModel; }
  QLineEdit* Edit1() const { return FEdit1; }
  QPlainTextEdit* RichEdit1() const { return FRichEdit1; }
  QTableView* DBGrid1() const { return FDBGrid1; }
  TSeznamLHCModel* DataSource1() const { return FDataSource1; }
  QPushButton* Tlacitko(const QString& text) const;
  // "LHC výběry": the editor window of the current unit, shown; nullptr when refused.
  TFDtbVyb* LHCVybery();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The connection a unit copy writes through.
  static constexpr const char* kJmenoNove = "LHP_NOVA";
  void Obnov();
  void ZrusLHC();
  void KopirujLHC();
  void PrecislujLHC();
  void VybCarka();

  TSeznamLHC& FSeznam;
  QTableView* FGrid;
  TSeznamLHCModel* FModel;
  QLineEdit* FEdit1;
  QPlainTextEdit* FRichEdit1;
  // The rows of the search's current block (the window's Query1) and the grid that shows them.
  db::TSqlResult FQuery1;
  QTableView* FDBGrid1;
  TSeznamLHCModel* FDataSource1;
  bool FOtevreno = false;
};

}  // namespace dozizi::stores::sql
