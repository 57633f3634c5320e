// fdtbvyb.h — TFDtbVyb "Výběry", the window of the IDC selection editor (stores/sql/vyberyidc.h): the
// selection lists of one unit in a grid, and the buttons that copy, move or delete the selected row and
// end the editor's transaction. A target window ("Kontrola") shows the target unit on the editor's
// connection, without the buttons that change anything.
#pragma once

#include <QWidget>

#include <memory>

#include "stores/sql/ui/fu_dtb_les.h"
#include "stores/sql/vyberyidc.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dozizi::stores::sql {

class TFDtbVyb final : public QWidget {
 public:
  // The editor for the current unit of the IDC window; nullptr when it is refused (second editor for
  // the unit, failed login).
  static TFDtbVyb* Otevri(TSeznamLHC& seznam, QWidget* parent = nullptr);
  TFDtbVyb(std::unique_ptr<TVyberyIDC> editor, bool cilove, QWidget* parent = nullptr);
  ~TFDtbVyb() override;

  TVyberyIDC& Editor() const { return *FEditor; }
  QTableView* DBVyber() const { return FGrid; }
  TSeznamLHCModel* SUVyber() const { return FModel; }
  QPushButton* Tlacitko(const QString& text) const;
  TFDtbVyb* FDtbVyb1() const { return FCilove; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Vyber(TStavVyberu co);
  void Obnov();
  void Akce(void (TFDtbVyb::*krok)());
  void Kopiruj();
  void Presun();
  void Smaz();
  void SmazPorPudu();
  void CilovyLHC();
  void UkonciTransakci();

  std::unique_ptr<TVyberyIDC> FEditor;
  QTableView* FGrid;
  TSeznamLHCModel* FModel;
  QLineEdit* FInfo;
  QLabel* FCil;
  QLabel* FMazano;
  TFDtbVyb* FCilove = nullptr;
};

}  // namespace dozizi::stores::sql
