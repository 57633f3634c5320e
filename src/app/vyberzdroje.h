// vyberzdroje.h — the data-source picker without its window: the list of recent sources, the choice of a
// folder or file, and the making of a new data source.
//
// The picker asks the user through the seam's data-source question (ui::TUserInteraction::ChooseSource);
// the program installs its window (app/ui/s_vyhlsoub1.h) as that question, and the window keeps its
// state and rules in a TVyberZdroje. The list of recent sources is the set TZdrojeMN, kept between
// runs in the model file ZdrojeAdr.RUD in the program's folder: at most nine entries, updated and
// written whole each time a folder holding LHC.DB is chosen with "Vybrat".
//
// Results are texts: a folder or file, "ALIAS" (ui::kVybranAlias) or "NicSeNevybralo"
// (ui::kNicSeNevybralo) when nothing was chosen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/otazkyzdroje.h"
#include "model/lesnimnozina.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::rowview {

class TStringGridMuj;

// One recent data source.
class TZdroje : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TZdroje, model::TObecnyLesniPrvek)

 public:
  std::int32_t LHC_KOD = 0;
  std::string LHC_NAZ;
  std::string ZDROJ_ADR;   // the folder as the picker's text box showed it
  double MDateTime = 0.0;  // when it was last chosen: local time in days since 30 December 1899

  // MDateTime as "d.m.yyyy h:nn:ss".
  std::string GetSDateTime() const;
  // Minus MDateTime: the largest value marks the oldest entry.
  double GetDateTimeJakoMinusFloat() const { return -MDateTime; }
};

// The list of recent sources (element-name prefix "Zdroje").
class TZdrojeMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TZdrojeMN, model::TLesniMnozina)

 public:
  TZdrojeMN();
};

// Registers TZdroje and TZdrojeMN (model files name them).
void RegisterSourceClasses(framework::TRovezClasses& reg);

// The picker's questions and its module switch (common/otazkyzdroje.h), as the picker knows them.
using common::NacitatZdroje;
using common::SetNacitatZdroje;
using common::TUkazstGrmZdr;
using common::VyberAdresarDat;
using common::VyhledejAdresar;
using common::VyhledejAdresarBezTlacitek;
using common::VyhledejSoubor;
using common::VyhledejSoubory;

// The most entries the recent list keeps.
inline constexpr int kNejvicZdroju = 9;

// Makes the grid the recent-source grid "StGrmZdroje" over the list: the grid's look, rows growing
// to their text, only the current cell highlighted, and of the columns of TZdroje only LHC_KOD,
// LHC_NAZ, ZDROJ_ADR and SDateTime shown, with their captions, widths and alignments.
void PripravGridZdroju(TStringGridMuj& grid, TZdrojeMN& zdroje);

// ZdrojeAdr.RUD in the program's folder.
std::filesystem::path CestaZdroju();

// The state of one showing of the picker and its rules; the window shows it and calls it. Every
// question it asks goes through the seam.
class TVyberZdroje {
 public:
  // Reads the recent list when `nacitat` and the file exists; a file that cannot be read as such a
  // list gives the reader's message and an empty list.
  explicit TVyberZdroje(bool nacitat);
  ~TVyberZdroje();
  TVyberZdroje(const TVyberZdroje&) = delete;
  TVyberZdroje& operator=(const TVyberZdroje&) = delete;

  TZdrojeMN& ZdrojeMN() { return *FZdrojeMN; }

  // The window is shown: the three flags are cleared, so only what is chosen now counts.
  void Aktivace();
  // The folder list shows `adresar` (the text box follows it; the selected file is forgotten).
  void ZmenaAdresare(const std::string& adresar);
  // A file of the file list selected (its full path), or none (""); it alone is the selection.
  void ZmenaSouboru(const std::string& soubor);
  // The recent entry at that position was clicked: the text box takes its folder, and the folder
  // list too when that folder exists on this system (a Windows text goes through the path helpers);
  // a missing folder is reported and the folder list stays. False when the folder list did not move.
  bool KlikNaZdroj(int index);
  // "ALIAS": chosen; "Opustit" (and closing the window): nothing chosen.
  void Alias();
  void Opustit();
  // "Vytvoř nový adresář": asks for the name, creates the folder in the current one and moves there;
  // the folder becomes a data source at the next "Vybrat". A name that is not one plain folder name
  // (empty, "." or "..", with a separator or a drive) is refused with a message and nothing is made.
  // True when a folder was made and entered.
  bool NovyAdresar();
  // "Vybrat" (`soubor`: the question is for a file): first what the text box says is taken, so that
  // the answer is what the recent list keeps: a folder typed there becomes the folder list's folder
  // (in a file question the lists only move there and nothing is chosen yet), a file typed in a file
  // question becomes the selected file; a text that names neither is reported and nothing is chosen (a
  // folder the user may not read, or one behind it, is said to be unreadable, not missing).
  // Then a folder just created becomes a data source; the entry of the text box's folder is found,
  // added or the oldest one reused; when the folder holds LHC.DB its code, name and the time are read
  // into the entry and the list is written to its file. A table that cannot be read reports its error
  // and the list is not written; the choice stands either way. A list that cannot be written (a
  // settings folder the user may not write, a full disk) is told once per run, naming the file and
  // why; the choice stands. False when nothing was chosen.
  bool Vybrat(bool soubor = false);

  // The answer of the showing: "NicSeNevybralo" unless chosen; "ALIAS" when so; else the folder, or
  // with `soubor` the selected file ("" when none).
  std::string Vysledek(bool soubor) const;
  // The answer of a question for several files: every selected file in list order (none: empty), or
  // "NicSeNevybralo" alone unless chosen.
  std::vector<std::string> VysledekVice() const;

  // The text box ("Edit1"), the folder list's folder, the selected file (the current one of several),
  // and with multiple selection every selected file in list order.
  std::string Edit1;
  std::string Adresar;
  std::string Soubor;
  std::vector<std::string> Soubory;

  bool vybrano = false;
  bool vybranAlias = false;
  bool zmacknutNovAdr = false;

 private:
  // Takes the text box's folder or file over into the lists (see Vybrat); false when nothing is chosen.
  bool PrevezmiText(bool soubor);

  std::unique_ptr<TZdrojeMN> FZdrojeMN;
};

// The folder a question starts in: the start folder when it exists here (a Windows text is taken
// too), otherwise the user's home folder.
std::string PocatecniAdresar(const std::string& start);

// The roots the picker's drive box lists: the mounted file systems, the root "/" first.
std::vector<std::string> KorenyDisku();

// Makes the folder an empty VUZ 98 data source: after the question when it holds oddeleni.db already
// ("Ne" leaves every file as it was), with its sibling ZUD folder (asked for a folder to copy from
// when there is none), the tables made by the VUZ 98 store. False when the user declined; the data
// layer's error when a table cannot be made.
bool ZalozNovyZdroj(const std::string& adresar);

}  // namespace dozizi::rowview
