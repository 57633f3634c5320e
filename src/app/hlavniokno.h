// hlavniokno.h — the main window's logic without Qt: its caption and version labels, the command
// board with the handlers of the commands built so far, the working forest unit, the hidden memo and
// the developer aids. The Qt window (ui/hlavniokno_qt.h) shows what this class holds.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/deska.h"
#include "passes/prevod2011.h"

namespace dozizi::framework {
class TExplorer;
class TOwnerEntity;
}  // namespace dozizi::framework

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::stores::sql {
class TSeznamLHC;
}

namespace dozizi::app {

// A grid window of the cross-check: the difference table it shows, its caption, and its place on the
// screen (Left, Top) when it has one; otherwise it opens where the window system puts it. The window
// is modeless and closes its table when it is closed.
struct TMrizkaKontroly {
  std::filesystem::path Tabulka;
  std::string Titulek;
  bool NaPozici = false;
  int Left = 0;
  int Top = 0;
};

// The captions of the two grid windows by the kind of check (197 exchange standard, 96 LHP 160).
std::string TitulekNeniVIdc(int druhKontroly);
std::string TitulekNeniVIsh(int druhKontroly);

class TTestSQL;

// "Dozizi 20" and the major version padded to two digits (9 → "Dozizi 2009", 100 → "Dozizi 20100").
std::string TitulekHlavnihoOkna();
// "Verze:" and the program's file version as four dotted numbers, without a blank between.
std::string TextVerze();

class THlavniOkno {
 public:
  THlavniOkno();
  ~THlavniOkno();
  THlavniOkno(const THlavniOkno&) = delete;
  THlavniOkno& operator=(const THlavniOkno&) = delete;

  const std::string& Titulek() const { return FTitulek; }
  const std::string& LFileVersion() const { return FLFileVersion; }
  const std::string& LPopisVerze() const { return FLPopisVerze; }

  TDeska& Deska() { return FDeska; }
  // Runs a row of the board as the window's click does: the board's Spust, after which the memo's
  // caption tells what the command wrote into the memo, when the command showed it.
  TDeska::TBeh Spust(std::string_view ovladac);

  // The working forest unit: made when the window is first shown (Zobrazeni), bound to the status
  // line and placed in the world's object model, where the model browser finds it; replaced by a fresh
  // one after every export (FreeACreateCelek). Nil before the first show.
  void Zobrazeni();
  void FreeACreateCelek();
  forestunit::TLesniCelek* LesniCelek() const { return FLesniCelek.get(); }
  // Opens the model browser on the working unit (the hidden "Svět" button).
  void zobrazCelek();
  framework::TExplorer* Prohlizec() const { return FProhlizec.get(); }

  // Shows the IDC database window ("Seznam LHC") on the unit list modally; the Qt window installs it
  // (without it the hidden command "Zobraz data IDC" only opens and frees the list).
  std::function<void(stores::sql::TSeznamLHC&)> ZobrazOknoIDC;

  // Shows a grid window of the cross-check; the Qt window installs it (without it the check leaves its
  // tables beside the program and shows nothing).
  std::function<void(const TMrizkaKontroly&)> ZobrazMrizku;

  // The cross-check of the species rows of one unit against IDC (the hidden rows "Kontroluj IS HÚL",
  // 197, and "Kontroluj LHP 160", 96): reads the source, compares it with the unit in IDC through a
  // connection of its own, and shows the rows only one side has in two grid windows.
  TVysledekPrikazu Kontroluj(int druhKontroly);
  // Shows a pass's log window, modeless (the 2010 to 2011 conversions); without it the logs are only
  // kept in the pass's result.
  TZobrazeniLogu ZobrazLogPruchodu;
  // Shows the SQL test window modally over the test's connection (without it "ButSQL" runs the
  // export stub only).
  std::function<void(TTestSQL&)> ZobrazOknoSQL;

  // The hidden memo under the board: the repair passes make it visible and write into it.
  std::vector<std::string> Memo1;
  bool Memo1Zobrazeno = false;
  // The memo's caption: how many lines the last command that showed the memo wrote into it (never
  // what the command changed in the data, which the memo cannot know). A command that did not run
  // through and wrote no line leaves the memo and its caption as they were.
  std::string PopisMemo1() const;

  // The developer test chain: an owner entity with 16 more nested one in another.
  void VytvorRetez();
  void UvolniRetez();
  framework::TOwnerEntity* Retez1() const { return FRetez1; }

 private:
  void NastavObsluhy();
  TVysledekPrikazu Import(int edice);
  TVysledekPrikazu Export(const char* polozkyIni, int edice);
  // The VUZ 97 store: the 1997 import into it, its exports to the 1997 and 1998 editions.
  TVysledekPrikazu Import97();
  TVysledekPrikazu Export97(int edice);
  // The imports into the IDC database (1997 folders with the unit's own key, 1998 folders with the key
  // the user gives) and into the DUZ database (2000 folders, with the key the user gives).
  TVysledekPrikazu ImportDoIDC(int edice);
  TVysledekPrikazu ImportDoDUZ();
  TVysledekPrikazu ZobrazDataIDC();
  // The VUZ 2010 to VUZ 2011 conversions, and the SQL test window followed by the SQL export stub.
  TVysledekPrikazu Prevod2011(TPrevod2011 druh);
  TVysledekPrikazu TestSQL();

  std::string FTitulek;
  std::string FLFileVersion;
  std::string FLPopisVerze;
  TDeska FDeska;
  std::unique_ptr<forestunit::TLesniCelek> FLesniCelek;
  std::unique_ptr<framework::TExplorer> FProhlizec;
  framework::TOwnerEntity* FRetez1 = nullptr;
  bool FMemo1Prikazem = false;   // the running command made the memo visible
  std::string FPopisMemo1;       // what the memo says of the last command that showed it
};

}  // namespace dozizi::app
