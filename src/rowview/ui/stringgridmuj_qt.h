// stringgridmuj_qt.h — the data-entry grid's widget: a table view over a TStringGridMuj.
//
// The view shows the grid's cells (the title row as its header), draws each cell as the grid's
// Vzhled says (value colour or navy, the red error band with its number, the fitted text), and hands
// the user's moves, keys and typing to the grid's handlers; the grid keeps every rule. "Arial CE" and
// "Small Fonts" are drawn in the nearest fonts of the system.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>
#include <QTableView>

#include "rowview/stringgridmuj.h"

class QPainter;

namespace dozizi::rowview {

// A colour of the grid as Qt draws it (system colours through the palette).
QColor BarvaQt(model::TColor barva);
// The nearest font of the system.
QFont PismoQt(const TPismo& pismo);

// Measures (and, with a painter, draws) text in a Qt font.
class TQtPlatno final : public TPlatnoBunky {
 public:
  TQtPlatno(QFont font, QPainter* painter) : FFont(std::move(font)), FPainter(painter) {}
  int VelikostPisma() const override { return FFont.pointSize(); }
  void NastavVelikostPisma(int velikost) override;
  int SirkaTextu(const std::string& text) override;
  int VyskaTextu(const std::string& text) override;
  void VypisText(int x, int y, const std::string& text) override;

 private:
  QFont FFont;
  QPainter* FPainter;   // not owned; nil: measuring only
};

class TStringGridMujQt;

class TStringGridMujModel final : public QAbstractTableModel {
 public:
  TStringGridMujModel(TStringGridMuj& grid, QObject* parent) : QAbstractTableModel(parent), FGrid(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Shows the grid's cells again (a reset only when the number of rows or columns changed).
  void Obnov();

 private:
  TStringGridMuj& FGrid;
  int FRadku = 0;
  int FSloupcu = 0;
};

class TStringGridMujDelegate final : public QStyledItemDelegate {
 public:
  TStringGridMujDelegate(TStringGridMujQt& view, TStringGridMuj& grid);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  TStringGridMujQt& FView;
  TStringGridMuj& FGrid;
};

class TStringGridMujQt final : public QTableView {
 public:
  // Shows `grid` (not owned; it must outlive the view).
  explicit TStringGridMujQt(TStringGridMuj& grid, QWidget* parent = nullptr);
  ~TStringGridMujQt() override;

  TStringGridMuj& Grid() { return FGrid; }
  // Shows the grid again: cells, widths, row heights (grown to their text with MenitRowHeights), and
  // its current cell.
  void Obnov();
  // The grid is its window's active control.
  bool JeAktivni() const;
  // Moves the view's current cell to the grid's without running the grid's handlers.
  void SynchronizujBunku();
  // The model row of a grid row and back.
  static int RadekGridu(const QModelIndex& index) { return index.row() + 1; }
  // Closes an editor this view opened for the delegate, unless the view has closed it already (the
  // grid's key handling may have redrawn the grid, which closes every editor).
  void ZavriEditor(QWidget* editor);
  // The width a column needs: its caption in the title font and every cell's text in the grid's font,
  // each on one line at the font's own size; never less than the grid's width for it.
  int PotrebnaSirka(int sloupec) const;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void ZmenaFokusu(QWidget* stary, QWidget* novy);
  bool JeMoje(const QWidget* w) const;

  TStringGridMuj& FGrid;
  TStringGridMujModel* FModel;
  TStringGridMujDelegate* FDelegate;
  bool FSync = false;
  QMetaObject::Connection FFokus;
};

}  // namespace dozizi::rowview
