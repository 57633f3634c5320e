// vyberydialogy_qt.h — the dialogs of the selection passes on screen: the criteria "S_UrOkr" (one input
// per row of the criteria table, "*" for any), the class choice "FSPTirbekVyb" and the condition
// "FSP_PodmUpr". Each shows its plain dialog object and stores the inputs into it when closed.
#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace dozizi::app {

class TS_UrOkr;
class TFSPTirbekVyb;
class TFSP_PodmUpr;

class TS_UrOkrQt final : public QDialog {
 public:
  explicit TS_UrOkrQt(TS_UrOkr& dialog, QWidget* parent = nullptr);

  // The input of a text row by its control name (a line edit or an editable combo box); nil when none.
  QWidget* Vstup(const char* ovladac) const;
  QCheckBox* ChVybiratEVL() const { return FCh; }
  QPushButton* OKBtn() const { return FOK; }
  QPushButton* CancelBtn() const { return FCancel; }

  void done(int r) override;

 private:
  TS_UrOkr& FDialog;
  std::vector<QWidget*> FVstupy;   // one per text of the dialog, in its order
  QCheckBox* FCh;
  QPushButton* FOK;
  QPushButton* FCancel;
};

class TFSPTirbekVybQt final : public QDialog {
 public:
  explicit TFSPTirbekVybQt(TFSPTirbekVyb& dialog, QWidget* parent = nullptr);
  QRadioButton* Polozka(int i) const { return FPolozky.at(static_cast<std::size_t>(i)); }
  QPushButton* ButOK() const { return FOK; }
  void done(int r) override;

 private:
  TFSPTirbekVyb& FDialog;
  QPushButton* FOK;
  std::vector<QRadioButton*> FPolozky;
};

class TFSP_PodmUprQt final : public QDialog {
 public:
  explicit TFSP_PodmUprQt(TFSP_PodmUpr& dialog, QWidget* parent = nullptr);
  QLineEdit* EdPodm() const { return FPodm; }
  QLineEdit* EdProperty() const { return FProperty; }
  QLineEdit* EdHodnot() const { return FHodnot; }
  QLineEdit* EdNahrazovany() const { return FNahrazovany; }
  QLineEdit* EdCimNahradit() const { return FCimNahradit; }
  QPushButton* ButOK() const { return FOK; }
  QPushButton* ButStor() const { return FStor; }
  void done(int r) override;

 private:
  TFSP_PodmUpr& FDialog;
  QLineEdit* FPodm;
  QLineEdit* FProperty;
  QLineEdit* FHodnot;
  QLineEdit* FNahrazovany;
  QLineEdit* FCimNahradit;
  QPushButton* FOK;
  QPushButton* FStor;
};

// Installs the three windows as the dialogs the selection commands show (modal, over `parent`).
void InstalujDialogyVyberu(QWidget* parent);

}  // namespace dozizi::app
