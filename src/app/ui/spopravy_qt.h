// spopravy_qt.h — the dialog "Typy úprav" on screen: one check box per repair flag of TFSpOpravy in
// columns, and the buttons "Spustit úpravy" and "Zrušit".
#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QPushButton;

namespace dozizi::app {

class TFSpOpravy;

class TFSpOpravyQt final : public QDialog {
 public:
  explicit TFSpOpravyQt(TFSpOpravy& volby, QWidget* parent = nullptr);

  QCheckBox* Policko(int priznak) const;
  QPushButton* ButOK() const { return FButOK; }
  QPushButton* ButStorno() const { return FButStorno; }

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Obnov();

  TFSpOpravy& FVolby;
  std::vector<QCheckBox*> FPolicka;
  QPushButton* FButOK;
  QPushButton* FButStorno;
};

// Installs the dialog as the one the board's repair rows show, modal over parent.
void InstalujDialogOprav(QWidget* parent);

}  // namespace dozizi::app
