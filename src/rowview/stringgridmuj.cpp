// stringgridmuj.cpp — the data-entry grid's rules (stringgridmuj.h).
#include "rowview/stringgridmuj.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "common/canvastext.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/propaccess.h"
#include "framework/rovezmessage.h"
#include "framework/textroutines.h"
#include "model/lesnimnozina.h"
#include "model/obecnylesniprvek.h"
#include "model/vlastnosti.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "rowview/kurzor.h"

namespace dozizi::rowview {

using framework::TElement;
using model::TVlastnostiSloupcu;

// ---- fitted text ----

namespace {

// Splits the text at each kKonecRadku. The result has at least one item, even for an empty text,
// and RozvrhniText relies on that when it takes the last one. Two separators in a row, or one at
// the end, give an empty segment, which takes part in the layout as a line of its own.
std::vector<std::string> Segmenty(const std::string& text) {
  std::vector<std::string> segmenty;
  std::size_t od = 0;
  for (;;) {
    const std::size_t konec = text.find(kKonecRadku, od);
    if (konec == std::string::npos) {
      segmenty.push_back(text.substr(od));
      return segmenty;
    }
    segmenty.push_back(text.substr(od, konec - od));
    // The step of 3 is the byte length of the separator; the two have to change together.
    od = konec + 3;
  }
}

// Splits at spaces only, and a run of spaces counts as one gap, so "a  b" gives "a" and "b". A tab
// stays part of its word. Text made only of spaces gives no words.
std::vector<std::string> Slova(const std::string& text) {
  std::vector<std::string> slova;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t od = i;
    while (i < text.size() && text[i] != ' ') ++i;
    // After trailing spaces i equals od, and this test keeps an empty word out of the list.
    if (i > od) slova.push_back(text.substr(od, i - od));
  }
  return slova;
}

}  // namespace

// Works out line positions with the canvas's current font and draws nothing. Segments that fit
// keep the requested alignment; wrapped ones start at the left edge whatever pozice says.
TRozvrzeniTextu RozvrhniText(TPlatnoBunky& platno, int left, int right, const std::string& text,
                             model::TPoziceTisku pozice, int bottom, int top) {
  TRozvrzeniTextu r;
  // The size is kept with the layout because the positions hold for that size only;
  // VypisTextDoBunky sets it again before drawing.
  r.VelikostPisma = platno.VelikostPisma();
  const int sirka = right - left - 1;
  int y = top;
  const std::vector<std::string> segmenty = Segmenty(text);
  for (const std::string& segment : segmenty) {
    const int w = platno.SirkaTextu(segment);
    if (w <= sirka) {
      int x = left;
      if (pozice == model::TPoziceTisku::naPravo) x = common::TextVpravoX(right, w, platno.SirkaTextu("I"));
      if (pozice == model::TPoziceTisku::uprostred) x = common::TextNaStredX(left, right, w);
      r.Radky.push_back({x, y, segment});
      y += platno.VyskaTextu(segment);
      continue;
    }
    // Wrapped at words: each line takes words while the next one still fits (at least one word).
    std::vector<std::string> slova = Slova(common::Trimmed(segment));
    std::size_t i = 0;
    while (i < slova.size() && y <= bottom) {
      // The first word is taken without measuring, so a word wider than the cell still gets a line
      // and the loop moves on.
      std::string radek = slova[i++];
      while (i < slova.size() && platno.SirkaTextu(radek + " " + slova[i]) <= sirka) radek += " " + slova[i++];
      r.Radky.push_back({left, y, radek});
      y += platno.VyskaTextu(radek);
    }
    // Words are left over only when y has already passed bottom. Their height is added as one
    // line, which pushes any later segments further down.
    std::string zbytek;
    for (; i < slova.size(); ++i) zbytek += (zbytek.empty() ? "" : " ") + slova[i];
    if (!zbytek.empty()) y += platno.VyskaTextu(zbytek);
  }
  // y is now the lower edge of the last line, so a text that ends exactly at bottom still fits.
  r.NaVysku = y <= bottom;
  // Measures only the last segment, at its full unwrapped width. A last segment that had to be
  // wrapped therefore gives false even when its lines fit in height, and RozvrhniTextSeZmensenim
  // goes on to a smaller font.
  r.NaSirku = platno.SirkaTextu(segmenty.back()) <= sirka;
  return r;
}

// Lowers the font one step at a time until the text fits both ways or size 7 is reached: from 10
// it tries 10, 9, 8 and 7. The last layout is returned even if it doesn't fit, so the caller has
// to look at NaVysku and NaSirku. A font already at 7 or less is laid out once.
TRozvrzeniTextu RozvrhniTextSeZmensenim(TPlatnoBunky& platno, int left, int right, const std::string& text,
                                       model::TPoziceTisku pozice, int bottom, int top) {
  const int puvodni = platno.VelikostPisma();
  TRozvrzeniTextu r = RozvrhniText(platno, left, right, text, pozice, bottom, top);
  while (!(r.NaVysku && r.NaSirku) && platno.VelikostPisma() > 7) {
    platno.NastavVelikostPisma(platno.VelikostPisma() - 1);
    r = RozvrhniText(platno, left, right, text, pozice, bottom, top);
  }
  // The canvas gets its own size back; the size found travels in r.VelikostPisma.
  platno.NastavVelikostPisma(puvodni);
  return r;
}

bool VypisTextDoBunky(TPlatnoBunky& platno, int left, int right, const std::string& text,
                      model::TPoziceTisku pozice, int bottom, int top) {
  const int puvodni = platno.VelikostPisma();
  const TRozvrzeniTextu r = RozvrhniTextSeZmensenim(platno, left, right, text, pozice, bottom, top);
  platno.NastavVelikostPisma(r.VelikostPisma);
  for (const TRadekTextu& radek : r.Radky) platno.VypisText(radek.X, radek.Y, radek.Text);
  platno.NastavVelikostPisma(puvodni);
  return r.NaVysku;
}

// ---- TStringGridMujElement ----

const framework::TMetaClass& TStringGridMujElement::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TStringGridMujElement>("TStringGridMujElement", "rowview").Build();
  return meta;
}

void TStringGridMujElement::HandleMessage(framework::TRovezMessage* message, bool& handled) {
  auto* zprava = dynamic_cast<framework::TRovezTextMessage*>(message);
  // Code 10 is the one PostniZpravu sends. Other messages leave handled as it was.
  if (!zprava || zprava->GetMessage() != 10) return;
  const std::string& text = zprava->GetText();
  const std::size_t carka = text.find(',');
  const std::string hlava = text.substr(0, carka);
  // "PoExitu,Grid1#VEK" splits into the kind "PoExitu" and the key "Grid1#VEK". Without a comma
  // the whole text is the kind and the key is empty.
  const std::string klic = carka == std::string::npos ? std::string() : text.substr(carka + 1);
  // For "PoEntruIExitu" both lines apply, the exit actions before the entry ones.
  if (hlava == "PoExitu" || hlava == "PoEntruIExitu") alesponJednaAkceProvedena1 = ProvedAkcePoExitu(klic);
  if (hlava == "PoEntru" || hlava == "PoEntruIExitu") alesponJednaAkceProvedena2 = ProvedAkcePoEntru(klic);
  if ((alesponJednaAkceProvedena1 || alesponJednaAkceProvedena2) && StrGrMuj && StrGrMuj->Prekreslit)
    StrGrMuj->Prekreslit();
  handled = true;
}

// ---- TStringGridMuj ----

TStringGridMuj::TStringGridMuj() : FMElement(std::make_unique<TStringGridMujElement>()) {
  // The element receives the grid's messages and needs this way back to ask for a redraw.
  FMElement->StrGrMuj = this;
  SetColCount(1);
  SetRowCount(1);
}

TStringGridMuj::~TStringGridMuj() = default;

// Gives nullptr outside the range and also for a column that has no descriptor yet.
TVlastnostiSloupcu* TStringGridMuj::Sloupec(int col) const {
  if (col < 0 || col >= static_cast<int>(FSloupce.size())) return nullptr;
  return FSloupce[static_cast<std::size_t>(col)];
}

void TStringGridMuj::NastavVzhledGridu() {
  DefaultRowHeight = 18;
  for (int& v : FVysky) v = DefaultRowHeight;
  PrvniRadaHeigth = 12;
  Editing = true;
  ZobrazeniGridu = TZobrazeniGridu::nic;
  TitleColor = clBtnFace;
  TitleFont = TPismo{"Small Fonts", 7, false, model::clBlack};
  FixedCols = 0;
}

// Builds the column descriptors once from the class of the collection's elements. Once there are
// some, later calls return at the first line, even if another collection has been attached.
void TStringGridMuj::NastavGrid() {
  if (FVlastnostiSloupcuMN && FVlastnostiSloupcuMN->GetCount() > 0) return;
  if (!FObLesMN || !FObLesMN->GetFClass()) return;
  FVlastnostiSloupcuMN.reset(model::TVlastnostiSloupcuMN::CreatePodle(*FObLesMN->GetFClass()));
  UpravGrid();
  PripravZobrazeniGridu();
}

void TStringGridMuj::PripravZobrazeniGridu() { PripravZobrazeniGriduDlePomeruStran(1, 1); }

void TStringGridMuj::PripravZobrazeniGriduDlePomeruStran(int PuvodniSirka, int NovaSirka) {
  if (!FVlastnostiSloupcuMN) return;
  model::TVlastnostiSloupcuMN& mn = *FVlastnostiSloupcuMN;
  // Has to run before the count and the grid indexes are read: the arrays below are sized by
  // pocetViditelnychPolozek and indexed by IndexVGridu without a range check.
  mn.IndexujSe();
  SetColCount(std::max(1, mn.pocetViditelnychPolozek));
  // Clears descriptors of the previous layout, so that a column not filled below doesn't keep an
  // old one.
  std::fill(FSloupce.begin(), FSloupce.end(), nullptr);
  for (int i = 0; i < mn.GetCount(); ++i) {
    TVlastnostiSloupcu* s = mn.Sloupec(i);
    if (!TVlastnostiSloupcu::viditelny(s)) continue;
    const int col = TVlastnostiSloupcu::IndexVGridu(s);
    SetCells(col, 0, TVlastnostiSloupcu::Nadpis(s));
    // Scales the descriptor's own width, not the current one, so repeated resizing doesn't add up
    // rounding errors. From 800 to 1000, a width of 50 gives 62.5 and is rounded to 63.
    // PuvodniSirka must not be zero.
    const double sirka = static_cast<double>(NovaSirka) * TVlastnostiSloupcu::Sirka(s) / PuvodniSirka;
    FSirky[static_cast<std::size_t>(col)] = static_cast<int>(std::lround(sirka));
    FSloupce[static_cast<std::size_t>(col)] = s;
  }
}

std::string TStringGridMuj::TextVlastnosti(TElement* e, int col) const {
  const TVlastnostiSloupcu* s = Sloupec(col);
  if (!e || !s) return {};
  return framework::GetPropTextByIndex(e, TVlastnostiSloupcu::IndexPropertyVElementu(s));
}

// Row 0 holds the titles and has no element, so it gives nullptr like a row out of range.
TElement* TStringGridMuj::PrvekRadku(int row) const {
  if (row < 1 || row >= RowCount()) return nullptr;
  return FPrvkyRadku[static_cast<std::size_t>(row)];
}

// Joins grid and property, for example "Grid1#VEK". Exit actions, entry actions and jump targets
// are all looked up by this key.
std::string TStringGridMuj::KlicBunky(int col) const {
  return Name + "#" + TVlastnostiSloupcu::NazevProperty(Sloupec(col));
}

// An element set for the grid itself takes precedence over the collection's current one.
TElement* TStringGridMuj::GetAktualniPrGridu() const {
  if (FAktualniPrGridu) return FAktualniPrGridu;
  return FObLesMN ? FObLesMN->GetAktualniPrvek() : nullptr;
}

// Refills the rows from the elements. Cell text not yet written by CellDoPropert is replaced by
// the property's value, so edits must be saved first.
void TStringGridMuj::MnozinuDoGridu() {
  if (!FObLesMN) {
    SetRowCount(1);
    return;
  }
  model::TLesniMnozina& mn = *FObLesMN;
  const int pocet = SelektivniZobrazeni ? mn.SelektPocet() : mn.GetCount();
  // One row more than the elements, for the titles. With 5 elements of which 2 are selected,
  // selective display has 3 rows, and the selected ones take rows 1 and 2.
  if (RowCount() != pocet + 1) SetRowCount(pocet + 1);
  int k = 0;
  for (int i = 0; i < mn.GetCount() && k < pocet; ++i) {
    TElement* e = mn.Get(i);
    if (SelektivniZobrazeni) {
      auto* lp = dynamic_cast<model::TObecnyLesniPrvek*>(e);
      if (!lp || !lp->GetSelekt()) continue;
    }
    ++k;
    if (FPrvkyRadku[static_cast<std::size_t>(k)] != e) FPrvkyRadku[static_cast<std::size_t>(k)] = e;
  }
  // A height of -1 leaves the title row's height and FixedRows alone.
  if (PrvniRadaHeigth != -1) {
    if (RowHeights(0) != PrvniRadaHeigth) SetRowHeights(0, PrvniRadaHeigth);
    if (RowCount() > 1) FixedRows = 1;
  }
  TElement* aktualni = GetAktualniPrGridu();
  for (int r = 1; r < RowCount(); ++r) {
    TElement* e = PrvekRadku(r);
    bool zmena = false;
    for (int c = 0; c < ColCount(); ++c) {
      const std::string text = TextVlastnosti(e, c);
      if (Cells(c, r) != text) {
        SetCells(c, r, text);
        zmena = true;
      }
    }
    // Only a row whose text changed goes back to the default height; others keep what
    // PrizpusobVyskuRadku gave them.
    if (zmena && MenitRowHeights) SetRowHeights(r, DefaultRowHeight);
    if (e && e == aktualni && Row != r) SetLRow(r);
  }
  DrzetRowVOknePoMnozineDoGridu = true;
  ui::Ui().ProcessEvents();
}

void TStringGridMuj::MnozinuDoGriduAVlastnosti() {
  if (!FObLesMN) {
    SetRowCount(1);
    return;
  }
  for (int i = 0; i < FObLesMN->GetCount(); ++i)
    if (auto* lp = dynamic_cast<model::TObecnyLesniPrvek*>(FObLesMN->Get(i))) lp->VlastnostiMNCreateKdyzNejsou();
  MnozinuDoGridu();
  ui::Ui().ProcessEvents();
}

// Detaches the grid without freeing any element. The column descriptors stay for the next
// collection.
void TStringGridMuj::MnozinuZGridu() {
  std::fill(FPrvkyRadku.begin(), FPrvkyRadku.end(), nullptr);
  FObLesMN = nullptr;
  FAktualniPrGridu = nullptr;
  SetRowCount(1);
}

void TStringGridMuj::prekresli() {
  MnozinuDoGriduAVlastnosti();
  if (Prekreslit) Prekreslit();
}

// Writes back every cell of the grid, not just the current one. Values go through the property's
// text form, the same form TextVlastnosti reads, so both sides of the comparison match.
void TStringGridMuj::CellDoPropert() {
  if (!FObLesMN) return;
  for (int r = 1; r < RowCount(); ++r) {
    TElement* e = PrvekRadku(r);
    if (!e) continue;
    for (int c = 0; c < ColCount(); ++c) {
      const TVlastnostiSloupcu* s = Sloupec(c);
      if (!s) continue;
      const int index = TVlastnostiSloupcu::IndexPropertyVElementu(s);
      const auto& vlastnosti = e->ClassType().Properties();
      if (index < 0 || index >= static_cast<int>(vlastnosti.size())) continue;
      const framework::TPropInfo& p = *vlastnosti[static_cast<std::size_t>(index)];
      const bool zapisovatelna = p.SetOrd || p.SetFloat || p.SetStr || p.SetObj;
      // Read-only properties are left alone; an unchanged text is not written again.
      if (zapisovatelna && Cells(c, r) != TextVlastnosti(e, c)) framework::SetPropTextByIndex(e, index, Cells(c, r));
    }
  }
}

void TStringGridMuj::SmazRadek() {
  if (!FObLesMN) return;
  if (RowCount() <= 1 || Row < 1 || Row >= RowCount()) return;   // the title row, or no data rows
  const int stary = Row;
  TElement* e = PrvekRadku(Row);
  if (!e) return;
  // Both pointers to the element are dropped before it is freed, as they would dangle afterwards.
  if (FAktualniPrGridu == e) FAktualniPrGridu = nullptr;
  FPrvkyRadku[static_cast<std::size_t>(Row)] = nullptr;
  FObLesMN->FreeElement(e);
  MnozinuDoGridu();
  // The refill may have moved the row, so the old number is restored, cut to the last row.
  // Deleting row 3 of 3 data rows ends on row 2; deleting the only one ends on the title row.
  SetLRow(std::min(stary, RowCount() - 1));
}

void TStringGridMuj::PridejRadek() {
  if (!FObLesMN) return;
  // The text passed is the count before adding, "3" when there are three elements.
  FObLesMN->SetNovyPrvekVzdy(std::to_string(FObLesMN->GetCount()));
  MnozinuDoGridu();
  SetLRow(RowCount() - 1);
}

void TStringGridMuj::ZkopirujRadek() {
  if (!FObLesMN) return;
  auto* e = dynamic_cast<model::TObecnyLesniPrvek*>(PrvekRadku(Row));
  if (!e) return;
  // The copy is made from the element, so cell text not yet saved is not in it.
  FObLesMN->AddElement(e->KopieElementu());
  MnozinuDoGridu();
  SetLRow(RowCount() - 1);
}

// Sorts the collection itself, not just the view, so everyone who walks it sees the new order.
void TStringGridMuj::SetridPodleProperty(const std::string& SProperty, bool vzestupne) {
  if (!FObLesMN) return;
  FObLesMN->setridPodlePropertyString(SProperty, vzestupne);
  MnozinuDoGridu();
}

void TStringGridMuj::SetridPodlePropertyLongInt(const std::string& SProperty, bool vzestupne) {
  if (!FObLesMN) return;
  FObLesMN->setridPodlePropertyLongInt(SProperty, vzestupne);
  MnozinuDoGridu();
}

// Follows the collection's current element and ignores the one set for the grid. 0, the title row,
// means it is not shown.
int TStringGridMuj::RowAktualnihoPrvku() const {
  TElement* aktualni = FObLesMN ? FObLesMN->GetAktualniPrvek() : nullptr;
  if (!aktualni) return 0;
  for (int r = RowCount() - 1; r >= 1; --r)
    if (PrvekRadku(r) == aktualni) return r;
  return 0;
}

// Ignores ASCII letter case, and the last match wins. Gives -1 when no column has the property.
int TStringGridMuj::ColDleProperty(const std::string& VProperty) const {
  if (!FVlastnostiSloupcuMN) return -1;
  int col = -1;
  for (int i = 0; i < FVlastnostiSloupcuMN->GetCount(); ++i) {
    TVlastnostiSloupcu* s = FVlastnostiSloupcuMN->Sloupec(i);
    if (s && sys::SameTextAscii(TVlastnostiSloupcu::NazevProperty(s), VProperty))
      col = TVlastnostiSloupcu::IndexVGridu(s);
  }
  return col;
}

// Each column takes its width plus a line of 1: with two columns of 64, column 2 starts at 1 + 65
// + 65 = 131. Scrolling is not taken into account.
int TStringGridMuj::GetColLeft(int VCol) const {
  int x = 1;
  for (int c = 0; c < VCol && c < ColCount(); ++c) x += ColWidths(c) + 1;
  return x;
}

int TStringGridMuj::GetRowTop(int VRow) const {
  int y = 1;
  for (int r = 0; r < VRow && r < RowCount(); ++r) y += RowHeights(r) + 1;
  return y;
}

bool TStringGridMuj::VybranyCell(int col, int row) const {
  switch (ZobrazeniGridu) {
    case TZobrazeniGridu::nic: return false;
    case TZobrazeniGridu::vybranePole: return col == Col && row == Row;
    case TZobrazeniGridu::vybranyRadek: return row == Row;
    case TZobrazeniGridu::vybranySloupec: return col == Col;
  }
  return false;
}

void TStringGridMuj::aktRowDoViditelCasti() {
  if (!FObLesMN) return;
  // With row 12, TopRow 1 and 10 visible rows, TopRow becomes 3, which makes row 12 the last one
  // shown.
  if (Row >= TopRow + VisibleRowCount) TopRow = Row - VisibleRowCount + 1;
  else if (Row < TopRow) TopRow = Row;
}

// A grid without a collection counts as read-only.
bool TStringGridMuj::GetPouzeCteni() const { return FObLesMN ? FObLesMN->GetPouzeCteni() : true; }

// Without a collection editing can only be switched off, whatever b says. krok records the step
// reached, for the warning shown when something throws.
void TStringGridMuj::SetPouzeCteni(bool b) {
  int krok = 0;
  try {
    if (!FObLesMN) {
      krok = 1;
      if (Editing) {
        Editing = false;
        AlwaysShowEditor = false;
      }
      return;
    }
    if (b) {
      krok = 2;
      FObLesMN->SetPouzeCteni(true);
      krok = 3;
      Editing = false;
      if (Col > 1) {
        // Moves the column directly, without SelectCell, so no exit actions run.
        --Col;
        if (Prekreslit) Prekreslit();
      }
    } else {
      krok = 4;
      FObLesMN->SetPouzeCteni(false);
      krok = 5;
      // The collection is asked again because it may have stayed read-only.
      if (!FObLesMN->GetPouzeCteni()) Editing = true;
    }
  } catch (const std::exception&) {
    ui::Ui().ShowMessage("Pozor v TStringGridMuj.SetPouzeCteni  " + std::to_string(krok), ui::TMessageKind::Warning);
  }
}

bool TStringGridMuj::GetKontrolovatSdileni() const { return FObLesMN ? FObLesMN->GetKontrolovatSdileni() : false; }

// Keeps at least the title row. Existing rows keep their cells, new ones come empty with FColCount
// cells, and the current row is pulled back inside without exit actions.
void TStringGridMuj::SetRowCount(int n) {
  n = std::max(1, n);
  FBunky.resize(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(FColCount)));
  FPrvkyRadku.resize(static_cast<std::size_t>(n), nullptr);
  FVysky.resize(static_cast<std::size_t>(n), DefaultRowHeight);
  if (Row >= n) Row = n - 1;
  if (TopRow >= n) TopRow = std::max(1, n - 1);
}

void TStringGridMuj::SetColCount(int n) {
  n = std::max(1, n);
  FColCount = n;
  for (auto& radek : FBunky) radek.resize(static_cast<std::size_t>(n));
  FSirky.resize(static_cast<std::size_t>(n), 64);
  FSloupce.resize(static_cast<std::size_t>(n), nullptr);
  if (Col >= n) Col = n - 1;
}

// The reference holds only until that cell changes or the grid is resized.
const std::string& TStringGridMuj::Cells(int col, int row) const {
  static const std::string kPrazdna;
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return kPrazdna;
  return FBunky[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TStringGridMuj::SetCells(int col, int row, const std::string& text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
  FBunky[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
}

int TStringGridMuj::ColWidths(int col) const {
  if (col < 0 || col >= ColCount()) return 0;
  return FSirky[static_cast<std::size_t>(col)];
}

void TStringGridMuj::SetColWidths(int col, int width) {
  if (col < 0 || col >= ColCount()) return;
  FSirky[static_cast<std::size_t>(col)] = width;
}

int TStringGridMuj::RowHeights(int row) const {
  if (row < 0 || row >= RowCount()) return 0;
  return FVysky[static_cast<std::size_t>(row)];
}

void TStringGridMuj::SetRowHeights(int row, int height) {
  if (row < 0 || row >= RowCount()) return;
  FVysky[static_cast<std::size_t>(row)] = height;
}

// Moves the row from code: AkcePoSelect is off for the move, so SelectCell neither saves the cell
// nor runs exit actions, and the caller's setting returns afterwards.
void TStringGridMuj::SetLRow(int row) {
  const bool akce = AkcePoSelect;
  AkcePoSelect = false;
  PresunNa(Col, row);
  AkcePoSelect = akce;
}

// Checks the text against the column and stores it in the cell only; the property changes later,
// in CellDoPropert. A refused text beeps and leaves the cell as it was.
bool TStringGridMuj::EditText(int col, int row, const std::string& text) {
  if (row < 1 || row >= RowCount() || col < 0 || col >= ColCount()) return false;
  if (const TVlastnostiSloupcu* s = Sloupec(col)) {
    const char typ = static_cast<char>(std::toupper(static_cast<unsigned char>(s->TypPolozky)));
    // Counts characters, not bytes, so an accented letter counts as one. A limit of 0 means none.
    bool odmitnout = s->PocetZnaku > 0 && static_cast<int>(sys::Utf8Length(text)) > s->PocetZnaku;
    // An empty text skips the type checks, so a cell can be cleared whatever its type.
    if (!text.empty()) {
      if (typ == 'I' && !common::JeCislo(text)) odmitnout = true;
      if (typ == 'A' && !common::JenPismena(text)) odmitnout = true;
      if (typ == 'F') {
        if (!framework::IsFloatString(text)) odmitnout = true;
        const std::size_t oddelovac = text.find_first_of(".,");
        // With DesMista 2, "1,23" passes and "1,234" is refused. With 0 the number of decimals is
        // not checked.
        if (s->DesMista > 0 && oddelovac != std::string::npos &&
            static_cast<int>(sys::Utf8Length(text.substr(oddelovac + 1))) > s->DesMista)
          odmitnout = true;
      }
    }
    if (odmitnout) {
      common::Pipni32();
      return false;
    }
  }
  // Only text that is taken marks the cell entered by hand and its element edited.
  if (text != Cells(col, row)) {
    if (auto* e = dynamic_cast<model::TObecnyLesniPrvek*>(PrvekRadku(row))) {
      e->SetBarva(TVlastnostiSloupcu::NazevProperty(Sloupec(col)), model::clAqua);
      e->SetBylEditovan(true);
    }
  }
  SetCells(col, row, text);
  return true;
}

// True lets the editor have the key; false means it was refused or used up here.
bool TStringGridMuj::KeyPress(char32_t key, int delkaTextu, int delkaVyberu) {
  VybiraloSe = true;
  const TVlastnostiSloupcu* s = Sloupec(Col);
  // With a limit of 4 and four characters in the cell, another is refused, but with one selected 4
  // - 1 = 3 lets it replace the selection. Keys below '0', such as Backspace, Enter and '$', pass
  // this test.
  if (s && s->PocetZnaku > 0 && delkaTextu >= s->PocetZnaku && delkaTextu - delkaVyberu >= s->PocetZnaku &&
      key >= U'0')
    return false;
  bool spotrebovana = false;
  if (key == U'$') {
    if (auto* e = dynamic_cast<model::TObecnyLesniPrvek*>(PrvekRadku(Row))) {
      const std::string properta = TVlastnostiSloupcu::NazevProperty(s);
      // '$' switches the cell's mark between entered by hand (aqua) and yellow, then goes on as
      // Enter does.
      e->SetBarva(properta, model::BarvaJeAno(e->GetBarva(properta)) ? model::clYellow : model::clAqua);
      e->SetBylEditovan(true);
    }
    spotrebovana = true;
  } else if (key == U'\r' || key == U'\n') {
    spotrebovana = true;
  }
  if (!spotrebovana) return true;
  Enter();
  return false;
}

void TStringGridMuj::PostniZpravu(const std::string& text) {
  auto* zprava = new framework::TRovezTextMessage();
  zprava->SetMessage(10);
  zprava->SetReceiver(FMElement.get());
  zprava->SetText(text);
  framework::PostFrameworkMessage(zprava);
}

void TStringGridMuj::Enter() {
  common::StartCasomiru();
  TElement* e = PrvekRadku(Row);
  // Noted before CellDoPropert, because afterwards cell and property agree and the change can't be
  // seen. The next SelectCell uses the flag to run the exit actions.
  if (e && Cells(Col, Row) != TextVlastnosti(e, Col)) FPredEntremBylaZmena = true;
  CellDoPropert();
  if (FObLesMN && e) FObLesMN->SetAktualniPrvek(e);
  const std::string klic = KlicBunky(Col);
  // The jump target is looked up before the actions run, and again with 1 after them only if this
  // gave nothing.
  std::string cil = NajdiCilSkoku(klic, 0);
  PostniZpravu("PoEntruIExitu," + klic);
  if (ProvedAkcePoEntruIhned(klic)) MnozinuDoGriduAVlastnosti();
  if (cil.empty()) cil = NajdiCilSkoku(klic, 1);
  // Without jump rules the next column follows; in the last column the target is empty.
  if (cil == kBezPravidel) cil = Col + 1 < ColCount() ? KlicBunky(Col + 1) : std::string();
  if (Formular) NastavKurzor(*Formular, cil, true);
}

// Deals with the cell being left: Col and Row still hold the old position, as PresunNa changes
// them only afterwards. It returns true on every path, after an exception too, so it doesn't stop
// a move.
bool TStringGridMuj::SelectCell(int col, int row) {
  (void)col, (void)row;
  int krok = 1;
  try {
    if (Row < 1 || Row >= RowCount() || Col < 0 || Col >= ColCount()) return true;
    TElement* e = PrvekRadku(Row);
    krok = 2;
    const bool zmena = e && Cells(Col, Row) != TextVlastnosti(e, Col);
    krok = 3;
    if (zmena || FPredEntremBylaZmena) {
      // Cleared before the AkcePoSelect test, so a move made by SetLRow also uses up the pending
      // change.
      FPredEntremBylaZmena = false;
      if (!AkcePoSelect) return true;
      krok = 4;
      // Values are saved first, so the exit actions work with the new ones.
      if (Editing) CellDoPropert();
      krok = 5;
      ProvedAkcePoExitu(KlicBunky(Col));
    }
  } catch (const std::exception& ex) {
    std::string text = " V SelectCell " + Name + " je chyba číslo " + std::to_string(krok) + " hláška:";
    if (krok < 3) {
      text += " colcount=" + std::to_string(ColCount()) + " rowcount=" + std::to_string(RowCount()) +
              " col=" + std::to_string(Col) + " row=" + std::to_string(Row) + " index=" +
              std::to_string(TVlastnostiSloupcu::IndexPropertyVElementu(Sloupec(Col)));
    }
    ui::Ui().ShowMessage(text + " " + ex.what(), ui::TMessageKind::Error);
  }
  return true;
}

void TStringGridMuj::PresunNa(int col, int row) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
  if (!SelectCell(col, row)) return;
  Col = col;
  Row = row;
}

void TStringGridMuj::DoExit() {
  if (!FObLesMN) return;
  if (TElement* e = PrvekRadku(Row)) FObLesMN->SetAktualniPrvek(e);
  if (Editing) CellDoPropert();
  // Two messages go out, one with the cell's key and one with the grid's name alone, so an action
  // can be tied to leaving one column or the whole grid.
  PostniZpravu("PoExitu," + KlicBunky(Col));
  PostniZpravu("PoExitu," + Name);
}

TVzhledBunky TStringGridMuj::Vzhled(int col, int row) const {
  TVzhledBunky v;
  TVlastnostiSloupcu* s = Sloupec(col);
  if (row == 0) {
    v.Titulek = true;
    v.Pozadi = TitleColor;
    v.Text = s ? TVlastnostiSloupcu::Nadpis(s) : Cells(col, row);
    v.Pozice = model::TPoziceTisku::uprostred;
    return v;
  }
  auto* e = dynamic_cast<model::TObecnyLesniPrvek*>(PrvekRadku(row));
  if (!e || !s) return v;   // filled with the 3-D light colour only
  const std::string properta = TVlastnostiSloupcu::NazevProperty(s);
  // The highlight hides the element's own colour, but only while the grid is active; the error
  // mark below is set either way.
  if (VybranyCell(col, row) && Aktivni) {
    v.Zvyraznena = true;
    v.Pozadi = clNavy;
  } else {
    v.Pozadi = e->GetBarva(properta);
  }
  v.Chyba = e->GetChyba(properta);
  v.Text = Cells(col, row);
  v.Pozice = s->PoziceTisku;
  return v;
}

// Makes the row higher by 2 until the text fits, after the font has been tried down to 7. A text
// that needs 22 in a row of 18 takes two steps. The row is never lowered here; MnozinuDoGridu does
// that when its text changes.
bool TStringGridMuj::PrizpusobVyskuRadku(TPlatnoBunky& platno, int col, int row) {
  if (!MenitRowHeights || row < 1 || row >= RowCount()) return false;
  const TVzhledBunky v = Vzhled(col, row);
  if (v.Text.empty()) return false;
  bool narostl = false;
  // A wrapped text always ends: every line takes at least one word, so the row reaches it.
  for (int i = 0; i < 2000; ++i) {
    const TRozvrzeniTextu r = RozvrhniTextSeZmensenim(platno, 0, ColWidths(col), v.Text, v.Pozice, RowHeights(row), 0);
    if (r.NaVysku) break;
    SetRowHeights(row, RowHeights(row) + 2);
    narostl = true;
  }
  return narostl;
}

}  // namespace dozizi::rowview
