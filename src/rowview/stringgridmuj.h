// stringgridmuj.h — the data-entry grid without its widget: a string grid bound to a set of forest
// elements, one row per element and one column per chosen published property.
//
// TStringGridMuj holds what the grid shows and every rule of it: the bound set and its column
// descriptions, the cell texts (read from and written back into the properties by index), the colour
// and error mark of each cell (the element's value colours), the check of typed text, the "$" toggle
// of the entered-by-hand colour, the row operations, the fitted text of a cell and the Enter and
// exit sequences that run the cursor rules (kurzor.h). The Qt widget (rowview/ui/stringgridmuj_qt.h)
// shows it, measures and draws through TPlatnoBunky and calls its handlers; nothing here needs a
// display.
//
// Rows and columns are numbered as the grid shows them: row 0 is the title row (the object of each
// title cell is that column's description), rows 1… hold the elements (the object of column 0 of row r
// is its element).
//
// The framework messages the Enter and exit sequences post ("PoEntruIExitu," / "PoExitu," + cell key)
// go to the grid's framework element and are delivered only where a message handler is installed;
// the exit actions of a changed cell run directly when another cell is chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/element.h"
#include "model/barvy.h"
#include "model/typdatlhp.h"

namespace dozizi::model {
class TLesniMnozina;
class TVlastnostiSloupcu;
class TVlastnostiSloupcuMN;
}  // namespace dozizi::model

namespace dozizi::rowview {

class TFormularKurzoru;
class TStringGridMuj;

// Highlight mode: which cells are drawn highlighted.
enum class TZobrazeniGridu : std::uint8_t { nic = 0, vybranePole = 1, vybranyRadek = 2, vybranySloupec = 3 };

// A font as the grid names it; the widget takes the nearest font of the system.
struct TPismo {
  std::string Jmeno;
  int Velikost = 10;   // points
  bool Tucne = false;
  model::TColor Barva = model::clBlack;
};

// Colours the grid uses besides the value colours.
inline constexpr model::TColor clNavy = 0x00800000;
inline constexpr model::TColor clRed = 0x000000FF;
inline constexpr model::TColor clBtnFace = static_cast<model::TColor>(0xFF00000Fu);

// What fitting a text needs of a canvas: the font size, text extents and drawing at a point (the
// text's top left corner).
class TPlatnoBunky {
 public:
  virtual ~TPlatnoBunky() = default;
  virtual int VelikostPisma() const = 0;
  virtual void NastavVelikostPisma(int velikost) = 0;
  virtual int SirkaTextu(const std::string& text) = 0;
  virtual int VyskaTextu(const std::string& text) = 0;
  virtual void VypisText(int x, int y, const std::string& text) = 0;
};

// One line of a fitted text, where it is drawn.
struct TRadekTextu {
  int X = 0;
  int Y = 0;
  std::string Text;
  bool operator==(const TRadekTextu&) const = default;
};

struct TRozvrzeniTextu {
  std::vector<TRadekTextu> Radky;
  int VelikostPisma = 0;
  bool NaVysku = false;   // the text ends above the bottom
  bool NaSirku = false;   // its last segment is not wider than the cell
};

// The marker of a forced line break in a cell text.
inline constexpr const char* kKonecRadku = "@$&";

// The lines of the text in the cell between left and right from top, at the canvas's font size:
// segments at each "@$&", a segment wider than the cell wrapped at words onto lines drawn at the left
// edge; a segment that fits aligned as asked (right: ending one "I" before the right edge).
TRozvrzeniTextu RozvrhniText(TPlatnoBunky& platno, int left, int right, const std::string& text,
                             model::TPoziceTisku pozice, int bottom, int top);
// The same, the font made 1 pt smaller while the text does not fit in height and width and the font
// is larger than 7 pt; the canvas's font size is left as it was.
TRozvrzeniTextu RozvrhniTextSeZmensenim(TPlatnoBunky& platno, int left, int right, const std::string& text,
                                       model::TPoziceTisku pozice, int bottom, int top);
// Fits and draws the text; the font size is restored afterwards. True when it fits in height.
bool VypisTextDoBunky(TPlatnoBunky& platno, int left, int right, const std::string& text,
                      model::TPoziceTisku pozice, int bottom, int top);

// The grid's framework element: receives the cell-action messages (code 10) the grid posts.
class TStringGridMujElement : public framework::TOwnerElement {
  DOZIZI_CLASS(TStringGridMujElement, framework::TOwnerElement)

 public:
  TStringGridMuj* StrGrMuj = nullptr;   // not owned
  bool alesponJednaAkceProvedena1 = false;
  bool alesponJednaAkceProvedena2 = false;

  // "PoExitu,<key>" / "PoEntruIExitu,<key>" run the exit actions of the key, "PoEntru,…" and
  // "PoEntruIExitu,…" its enter actions; the grid's form is redrawn when one ran.
  void HandleMessage(framework::TRovezMessage* message, bool& handled) override;
};

// How a cell is drawn.
struct TVzhledBunky {
  bool Titulek = false;        // the title row: TitleColor, TitleFont, the caption centred
  model::TColor Pozadi = model::cl3DLight;
  bool Zvyraznena = false;     // highlighted in the active grid: navy, the text yellow
  std::int32_t Chyba = 0;      // the error mark (> 0: a red band at the right edge with its number)
  std::string Text;
  model::TPoziceTisku Pozice = model::TPoziceTisku::naLevo;
};

class TStringGridMuj {
 public:
  TStringGridMuj();
  ~TStringGridMuj();
  TStringGridMuj(const TStringGridMuj&) = delete;
  TStringGridMuj& operator=(const TStringGridMuj&) = delete;

  std::string Name;

  // --- binding and columns
  model::TLesniMnozina* ObLesMN() const { return FObLesMN; }
  void SetObLesMN(model::TLesniMnozina* mn) { FObLesMN = mn; }   // not owned
  model::TVlastnostiSloupcuMN* VlastnostiSloupcuMN() const { return FVlastnostiSloupcuMN.get(); }
  // The description of grid column `col` (the title cell's object); nil outside the grid.
  model::TVlastnostiSloupcu* Sloupec(int col) const;

  // The look of a new grid: row height 18, title row 12, no highlight, title font "Small Fonts" 7 pt.
  void NastavVzhledGridu();
  // Makes the column descriptions for the set's element class when there are none, runs UpravGrid,
  // lays them out. A set must be bound.
  virtual void NastavGrid();
  // A hook run after the column descriptions are made (nothing here).
  virtual void UpravGrid() {}
  // Numbers the descriptions; one column per visible one with its caption, width and description.
  void PripravZobrazeniGridu();
  // The same with each width scaled by NovaSirka / PuvodniSirka, rounded to the nearest integer.
  void PripravZobrazeniGriduDlePomeruStran(int PuvodniSirka, int NovaSirka);

  // --- filling
  void MnozinuDoGridu();
  // Every element gets its property colours first; without a set only the title row stays.
  void MnozinuDoGriduAVlastnosti();
  // Forgets the set: one row, no set.
  void MnozinuZGridu();
  void prekresli();
  // Writes every cell's text into its element's property (read-only properties are left alone).
  void CellDoPropert();

  // --- row operations (nothing without a set)
  void SmazRadek();
  void PridejRadek();
  void ZkopirujRadek();
  void SetridPodleProperty(const std::string& SProperty, bool vzestupne);
  void SetridPodlePropertyLongInt(const std::string& SProperty, bool vzestupne);

  // --- positions
  // The last data row holding the set's current element; 0 when none.
  int RowAktualnihoPrvku() const;
  // The grid column of the property (letter case ignored; the last such); −1 when none.
  int ColDleProperty(const std::string& VProperty) const;
  int GetColLeft(int VCol) const;
  int GetRowTop(int VRow) const;
  bool VybranyCell(int col, int row) const;
  void aktRowDoViditelCasti();
  // The element shown in the row (nil for the title row or outside).
  framework::TElement* PrvekRadku(int row) const;
  // The cell key of the column: grid name + "#" + its property.
  std::string KlicBunky(int col) const;

  // --- read-only switch (the set's)
  bool GetPouzeCteni() const;
  void SetPouzeCteni(bool b);
  bool GetKontrolovatSdileni() const;

  // --- the cells
  int RowCount() const { return static_cast<int>(FBunky.size()); }
  int ColCount() const { return FColCount; }
  void SetRowCount(int n);
  void SetColCount(int n);
  const std::string& Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);
  int ColWidths(int col) const;
  // A window that shows the grid wider than its widths (its fonts need the room) makes them so.
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  int DefaultRowHeight = 24;
  int FixedRows = 1;
  int FixedCols = 0;
  int Row = 1;
  int Col = 0;
  int TopRow = 1;
  int VisibleRowCount = 10;   // kept by the widget
  bool Editing = true;
  bool AlwaysShowEditor = false;
  // The grid is its form's active control (kept by the widget and by moves of the cursor).
  bool Aktivni = false;

  // Moves the current row without running the exit actions of the cell left.
  int GetLRow() const { return Row; }
  void SetLRow(int row);

  // --- handlers the widget calls
  // The cell editor's text changed to `text`: refused with the warning beep (the cell keeps its text)
  // when too long or not of the column's type; else the cell takes it, and when it differs the
  // element's colour of the property becomes entered by hand and the element is marked edited.
  // True when taken.
  bool EditText(int col, int row, const std::string& text);
  // A key pressed; the editor's text length and selection length in characters. Swallows letters and
  // digits that would make the text longer than the column allows; "$" toggles the cell's
  // entered-by-hand colour. Enter and "$" then run the Enter sequence. False when the key goes no
  // further.
  bool KeyPress(char32_t key, int delkaTextu, int delkaVyberu);
  // The Enter sequence: the cell into its property, the row's element current, then the cursor rules
  // of the cell key and the move they give (the next column without rules).
  void Enter();
  // Another cell is chosen: when the current one changed, its text into the property and its exit
  // actions. Always true (the move is allowed).
  bool SelectCell(int col, int row);
  // Moves to the cell as a user's click would: SelectCell, then the cell becomes current.
  void PresunNa(int col, int row);
  // The grid is left.
  void DoExit();
  void DoExitPublic() { DoExit(); }
  // The look of a cell.
  TVzhledBunky Vzhled(int col, int row) const;
  // Grows the row by 2 px until the text of the cell fits in height (only with MenitRowHeights);
  // true when the row grew.
  bool PrizpusobVyskuRadku(TPlatnoBunky& platno, int col, int row);

  // The form the cursor moves on (not owned; nil: the cursor stays).
  TFormularKurzoru* Formular = nullptr;
  // Called when the grid should be redrawn (the widget's repaint).
  std::function<void()> Prekreslit;

  // --- published and public state
  framework::TElement* GetAktualniPrGridu() const;
  void SetAktualniPrGridu(framework::TElement* e) { FAktualniPrGridu = e; }
  TZobrazeniGridu ZobrazeniGridu = TZobrazeniGridu::nic;
  TPismo Font{"Arial CE", 10, true, model::clBlack};
  TPismo TitleFont{"Small Fonts", 7, false, model::clBlack};
  model::TColor TitleColor = clBtnFace;
  int PrvniRadaHeigth = -1;
  bool MenitRowHeights = false;
  // The columns keep their widths: a text too long for its cell is cut on one line (the widget shows
  // the whole text as the cell's tooltip), and no row grows for it. Off: a column grows to what it shows.
  bool PevneSirky = false;
  bool SelektivniZobrazeni = false;
  bool DrzetRowVOknePoMnozineDoGridu = false;
  bool VybiraloSe = false;
  bool BylMenen = false;
  TStringGridMujElement* MElement() const { return FMElement.get(); }

  int XMysDown = 0;
  int YMysDown = 0;
  bool AkcePoSelect = true;
  bool FPredEntremBylaZmena = false;

 private:
  // The text of the element's property at the column's property index.
  std::string TextVlastnosti(framework::TElement* e, int col) const;
  void PostniZpravu(const std::string& text);

  model::TLesniMnozina* FObLesMN = nullptr;
  std::unique_ptr<model::TVlastnostiSloupcuMN> FVlastnostiSloupcuMN;
  std::unique_ptr<TStringGridMujElement> FMElement;
  framework::TElement* FAktualniPrGridu = nullptr;
  int FColCount = 1;
  std::vector<std::vector<std::string>> FBunky;        // [row][col]
  std::vector<framework::TElement*> FPrvkyRadku;      // [row], nil for the title row
  std::vector<int> FSirky;                             // column widths
  std::vector<int> FVysky;                             // row heights
  std::vector<model::TVlastnostiSloupcu*> FSloupce;   // [col], the title cells' objects
};

}  // namespace dozizi::rowview
