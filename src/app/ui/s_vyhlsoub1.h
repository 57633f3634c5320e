// s_vyhlsoub1.h — TS_VyhlSoub1 "Vyhledávání souboru", the data-source picker's window, and the
// installation of it as the seam's data-source question.
//
// The window shows a TVyberZdroje (app/vyberzdroje.h), which keeps the state and the rules: a drive box
// (the roots of the file systems), a folder list and a file list with the question's mask, the text
// box of the chosen folder or file, the grid of recent sources (a TStringGridMujQt) and the buttons
// "Vybrat", "Opustit", "Vytvoř nový adresář", "ALIAS" and "Uber řádek". The window is the cursor rules'
// form too: its controls are found by their names.
#pragma once

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/interaction.h"
#include "rowview/kurzor.h"
#include "rowview/stringgridmuj.h"
#include "app/vyberzdroje.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace dozizi::rowview {

class TStringGridMujQt;

class TS_VyhlSoub1 final : public QDialog, public TFormularKurzoru {
 public:
  // The window for the question (its caption, mask, buttons, grid and start folder); the recent list
  // is read as the question says.
  explicit TS_VyhlSoub1(const ui::TSourceQuestion& otazka, QWidget* parent = nullptr);
  ~TS_VyhlSoub1() override;

  // Shows the window modally and answers what was chosen (vyberzdroje.h: a folder or file, "ALIAS",
  // "NicSeNevybralo"; with multiple selection every selected file).
  static std::vector<std::string> Zeptej(const ui::TSourceQuestion& otazka, QWidget* parent);
  // The answer after the window closed; of a question for several files, every selected file.
  std::string Vysledek() const;
  std::vector<std::string> Vysledky() const;

  // The grid and "Uber řádek" shown, the window 665 px wide; or hidden and 360 px.
  void viditelnostStrGrmZdroje(TUkazstGrmZdr zdroje);
  // Binds the list to the grid and fills it again.
  void Prezobraz();
  // The folder list shows the folder (the file list and the text box follow).
  void NastavAdresar(const std::string& adresar);

  TVyberZdroje& Logika() { return *FLogika; }
  TStringGridMuj& Grid() { return FGrid; }

  QComboBox* DriveComboBox1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* ButNovAdr = nullptr;
  QPushButton* ButAlias = nullptr;
  QPushButton* ButUbRad = nullptr;
  QLineEdit* Edit1 = nullptr;
  QListWidget* DirectoryListBox1 = nullptr;
  QListWidget* FileListBox1 = nullptr;
  QWidget* PanelStrGrm = nullptr;
  TStringGridMujQt* stGrmZdroje = nullptr;

  // --- the cursor rules' form
  int PocetKomponent() override;
  std::string JmenoKomponenty(int i) override;
  bool JeOkenni(int i) override;
  void Aktivuj(int i) override;
  bool JeMrizka(int i) override;
  int RadekAktualnihoPrvku(int i) override;
  int SloupecDleProperty(int i, const std::string& properta) override;
  int Sloupec(int i) override;
  void NastavBunku(int i, int radek, int sloupec) override;
  bool JeSeznam(int i) override;
  void OtevriSeznam(int i) override;

 protected:
  void showEvent(QShowEvent* event) override;
  // Return in the folder list opens the folder and goes no further.
  bool eventFilter(QObject* objekt, QEvent* udalost) override;

 private:
  void OKBtnClick();
  void CancelBtnClick();
  void ButNovAdrClick();
  void ButAliasClick();
  void ButUbRadClick();
  void stGrmZdrojeClick(int radek);
  void FileListBox1Change();
  void NaplnSeznamy();
  QWidget* Komponenta(int i);

  ui::TSourceQuestion FOtazka;
  std::unique_ptr<TVyberZdroje> FLogika;
  TStringGridMuj FGrid;
};

// Installs TS_VyhlSoub1 as the answer of the seam's data-source question (the program does it at
// start); the window's parent is the active window.
void InstallQtSourcePicker();

}  // namespace dozizi::rowview
