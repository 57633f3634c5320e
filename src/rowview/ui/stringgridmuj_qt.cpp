// stringgridmuj_qt.cpp — the data-entry grid's widget (stringgridmuj_qt.h).
#include "rowview/ui/stringgridmuj_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <string>
#include <exception>

#include "common/textychyb.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::rowview {

namespace {

QString TextQt(const std::string& s) { return QString::fromStdString(s); }

// createEditor stores the edited cell's persistent index under this property name and ZavriEditor
// reads it back, so both have to use the same name.
constexpr const char* kBunkaEditoru = "doziziBunkaEditoru";

// Room left and right of a cell's text.
constexpr int kOkrajBunky = 8;

// The widest line of a cell text (lines are split at the forced line-break marker).
int SirkaRadku(const QFontMetrics& fm, const std::string& text) {
  // For "ab@$&cd" the first pass measures "ab" (marker found at 2), the second starts at 5, after
  // the three bytes of the marker, and measures "cd". An empty text is measured once and gives 0.
  int sirka = 0;
  std::size_t od = 0;
  for (;;) {
    const std::size_t konec = text.find(kKonecRadku, od);
    sirka = std::max(sirka, fm.horizontalAdvance(TextQt(text.substr(od, konec == std::string::npos ? konec : konec - od))));
    if (konec == std::string::npos) break;
    od = konec + std::char_traits<char>::length(kKonecRadku);
  }
  return sirka;
}

// Whether the cell's text fits its cell on one line, in the grid's font drawn smaller as far as a cell
// draws it (a grid with fixed widths cuts the others).
bool VejdeSe(const TStringGridMuj& grid, int sloupec, int radek, const std::string& text) {
  // A text with a forced break takes more than one line by definition, so with fixed widths it is
  // drawn cut, its markers turned into spaces.
  if (text.find(kKonecRadku) != std::string::npos) return false;
  // Without a painter this canvas measures and draws nothing. It holds its own font, so trying
  // smaller sizes leaves the grid's font alone.
  TQtPlatno platno(PismoQt(grid.Font), nullptr);
  const TRozvrzeniTextu r = RozvrhniTextSeZmensenim(platno, 0, grid.ColWidths(sloupec), text,
                                                    model::TPoziceTisku::naLevo, grid.RowHeights(radek), 0);
  // NaSirku speaks of the last segment alone, and a wrapped text may still fit in height, so the
  // count of lines is needed to tell that nothing was wrapped.
  return r.NaSirku && r.NaVysku && r.Radky.size() == 1;
}

// The title row: the header of the view, drawn in TitleColor and TitleFont, the caption fitted and
// centred.
class TNadpisGridu final : public QHeaderView {
 public:
  TNadpisGridu(TStringGridMuj& grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), FGrid(grid) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    painter->save();
    painter->fillRect(rect, BarvaQt(FGrid.TitleColor));
    painter->setPen(palette().color(QPalette::Mid));
    // An outline drawn with a one pixel pen reaches one pixel beyond the rectangle's width and
    // height, so the rectangle is made smaller to keep the line inside the section.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    QFont font = PismoQt(FGrid.TitleFont);
    painter->setPen(BarvaQt(FGrid.TitleFont.Barva));
    TQtPlatno platno(font, painter);
    const TVzhledBunky v = FGrid.Vzhled(logicalIndex, 0);
    // QRect::right() and bottom() are the last pixels inside, while the fitting takes the edges
    // after them: a section at 0 that is 100 wide has right() 99 and passes 100.
    VypisTextDoBunky(platno, rect.left(), rect.right() + 1, v.Text, model::TPoziceTisku::uprostred,
                     rect.bottom() + 1, rect.top());
    painter->restore();
  }
  QSize sizeHint() const override {
    QSize s = QHeaderView::sizeHint();
    // The title row's height may be too small for the font the system supplies: with a row of 12
    // and a font 14 high the header becomes 16. Obnov fixes the header at this height.
    const int vyska = std::max(FGrid.RowHeights(0), QFontMetrics(PismoQt(FGrid.TitleFont)).height() + 2);
    s.setHeight(vyska);
    return s;
  }

 private:
  TStringGridMuj& FGrid;
};

// The key a key event carries for the grid's key-press rules.
char32_t Klavesa(const QKeyEvent& e) {
  // Both Enter keys become a carriage return, the one value that the delegate and keyPressEvent
  // compare with.
  if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return U'\r';
  if (e.key() == Qt::Key_Backspace) return U'\b';
  const QString t = e.text();
  // Keys that carry no text, such as the arrows or Shift, give 0, which the event filter takes as
  // not meant for the grid's key rules.
  if (t.isEmpty()) return 0;
  return t.toUcs4().value(0, 0);
}

}  // namespace

QColor BarvaQt(model::TColor barva) {
  const auto u = static_cast<std::uint32_t>(barva);
  // A high byte of FF marks a system colour chosen by its low byte: clBtnFace, 0xFF00000F, becomes
  // the palette's button colour. Other values hold blue, green and red from the high byte down, so
  // clNavy, 0x00800000, becomes red 0, green 0, blue 128.
  if ((u & 0xFF000000u) == 0xFF000000u) {
    const QPalette p = QApplication::palette();
    switch (u & 0xFFu) {
      case 0x18: return QColor(0xFF, 0xFF, 0xE1);   // info background
      case 0x16: return p.color(QPalette::Midlight);
      case 0x0F: return p.color(QPalette::Button);
      default: return p.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

QFont PismoQt(const TPismo& pismo) {
  QString rodina = TextQt(pismo.Jmeno);
  if (rodina.endsWith(QStringLiteral(" CE"))) rodina.chop(3);   // the Central European cut of a font
  if (rodina == QStringLiteral("Small Fonts")) rodina = QStringLiteral("Sans Serif");
  QFont f(rodina);
  f.setStyleHint(QFont::SansSerif);
  // Qt accepts point sizes above zero, so a zero or negative size is raised to 1.
  f.setPointSize(std::max(1, pismo.Velikost));
  f.setBold(pismo.Tucne);
  return f;
}

// ---- TQtPlatno ----

void TQtPlatno::NastavVelikostPisma(int velikost) {
  FFont.setPointSize(std::max(1, velikost));
  // The painter gets the new size at once, so that what is drawn agrees with what FFont measures.
  if (FPainter) FPainter->setFont(FFont);
}

int TQtPlatno::SirkaTextu(const std::string& text) { return QFontMetrics(FFont).horizontalAdvance(TextQt(text)); }

int TQtPlatno::VyskaTextu(const std::string& text) { return text.empty() ? 0 : QFontMetrics(FFont).height(); }

void TQtPlatno::VypisText(int x, int y, const std::string& text) {
  if (!FPainter) return;
  FPainter->setFont(FFont);
  // Callers give the top left corner of the text, but drawText expects the baseline, which lies
  // one ascent lower.
  FPainter->drawText(x, y + QFontMetrics(FFont).ascent(), TextQt(text));
}

// ---- TStringGridMujModel ----

int TStringGridMujModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FRadku; }
// The counts come from the fields that Obnov sets and not from the grid, so the view keeps a
// consistent size until the model announces a change. A table cell has no children, hence 0 under
// a valid parent.
int TStringGridMujModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FSloupcu; }

QVariant TStringGridMujModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // The model leaves out the title row: model row 0 is grid row 1.
  const std::string& text = FGrid.Cells(index.column(), index.row() + 1);
  // A cut text is shown whole in the cell's tooltip.
  if (role == Qt::ToolTipRole) {
    if (FGrid.PevneSirky && !text.empty() && !VejdeSe(FGrid, index.column(), index.row() + 1, text))
      return TextQt(text);
    return {};
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return TextQt(text);
}

QVariant TStringGridMujModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return TextQt(FGrid.Vzhled(section, 0).Text);
  return section + 1;
}

Qt::ItemFlags TStringGridMujModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // A row without an element has no property to write to, so its cells do not open an editor even
  // when editing is on.
  if (FGrid.Editing && FGrid.PrvekRadku(index.row() + 1)) f |= Qt::ItemIsEditable;
  return f;
}

void TStringGridMujModel::Obnov() {
  // The grid counts its title row, the model does not: a grid of 5 rows gives 4 here.
  const int radku = FGrid.RowCount() - 1;
  const int sloupcu = FGrid.ColCount();
  // A changed size needs a full reset, which costs the view its current cell and open editors; the
  // view's Obnov sets the current cell again afterwards. With the same size the data signals are
  // enough and the view keeps its state.
  if (radku != FRadku || sloupcu != FSloupcu) {
    beginResetModel();
    FRadku = radku;
    FSloupcu = sloupcu;
    endResetModel();
    return;
  }
  if (FRadku > 0 && FSloupcu > 0) emit dataChanged(index(0, 0), index(FRadku - 1, FSloupcu - 1));
  if (FSloupcu > 0) emit headerDataChanged(Qt::Horizontal, 0, FSloupcu - 1);
}

// ---- TStringGridMujDelegate ----

TStringGridMujDelegate::TStringGridMujDelegate(TStringGridMujQt& view, TStringGridMuj& grid)
    : QStyledItemDelegate(&view), FView(view), FGrid(grid) {}

void TStringGridMujDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const QRect r = option.rect;
  const TVzhledBunky v = FGrid.Vzhled(index.column(), TStringGridMujQt::RadekGridu(index));
  painter->save();
  painter->fillRect(r, BarvaQt(v.Pozadi));
  if (v.Chyba > 0) {
    // A red band at the right edge, its number at its inner top corner.
    const int x80 = r.left() + static_cast<int>(std::lround(r.width() * 0.8));
    // For a cell 100 by 20 at the origin x80 is 80, y20 is 4 and y80 is 16: the band is as high as
    // the cell at its right edge and narrows to 12 pixels at its inner side. It is painted before
    // the text, which therefore stays on top.
    const int y20 = r.top() + static_cast<int>(std::lround(r.height() * 0.2));
    const int y80 = r.top() + static_cast<int>(std::lround(r.height() * 0.8));
    const QPolygon pas({QPoint(r.right(), r.top()), QPoint(x80, y20), QPoint(x80, y80), QPoint(r.right(), r.bottom())});
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(Qt::red));
    painter->drawPolygon(pas);
    painter->setPen(QColor(Qt::black));
    TQtPlatno cislo(PismoQt(TPismo{"Small Fonts", 7, false, model::clBlack}), painter);
    cislo.VypisText(x80, y20, std::to_string(v.Chyba));
  }
  if (!v.Text.empty()) {
    painter->setPen(v.Zvyraznena ? QColor(Qt::yellow) : BarvaQt(FGrid.Font.Barva));
    TQtPlatno platno(PismoQt(FGrid.Font), painter);
    // The tooltip in the model asks the same VejdeSe, so a cell is cut here under the condition
    // that gives it a tooltip with the whole text.
    if (FGrid.PevneSirky && !VejdeSe(FGrid, index.column(), TStringGridMujQt::RadekGridu(index), v.Text)) {
      // Cut on one line at the font's own size, its end marked.
      QString jeden = TextQt(v.Text);
      jeden.replace(TextQt(kKonecRadku), QStringLiteral(" "));
      const QFontMetrics fm(PismoQt(FGrid.Font));
      // One pixel stays free on each side; in a column narrower than 2 pixels the room is held at
      // 0 instead of going negative.
      platno.VypisText(r.left() + 1, r.top(), fm.elidedText(jeden, Qt::ElideRight, std::max(0, r.width() - 2)).toStdString());
    } else {
      VypisTextDoBunky(platno, r.left(), r.right() + 1, v.Text, v.Pozice, r.bottom() + 1, r.top());
    }
  }
  painter->restore();
}

QWidget* TStringGridMujDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  // The cell it edits, for closing it through the view later.
  editor->setProperty(kBunkaEditoru, QVariant::fromValue(QPersistentModelIndex(index)));
  editor->setFrame(false);
  editor->setFont(PismoQt(FGrid.Font));
  // The filter sees keys before the line edit does, which lets KeyPress swallow them. The cast is
  // needed because createEditor is const.
  editor->installEventFilter(const_cast<TStringGridMujDelegate*>(this));
  const int col = index.column();
  const int row = TStringGridMujQt::RadekGridu(index);
  // Every change of the editor's text is checked: a refused one puts the cell's text back.
  connect(editor, &QLineEdit::textEdited, editor, [this, editor, col, row](const QString& text) {
    // An accepted change goes into the grid's cell at once, while typing, and does not wait for
    // the editor to close.
    if (FGrid.EditText(col, row, text.toStdString())) return;
    // The cursor goes back over the refused character: "a" typed after the 1 of "12" gives "1a2"
    // with the cursor at 2, and the restored "12" has it at 1. The limit below covers a restored
    // text that is shorter. setText does not emit textEdited, so the restoring is not checked
    // again.
    const int kurzor = std::max(0, editor->cursorPosition() - 1);
    editor->setText(TextQt(FGrid.Cells(col, row)));
    editor->setCursorPosition(std::min(kurzor, static_cast<int>(editor->text().size())));
    QApplication::beep();
  });
  return editor;
}

void TStringGridMujDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(TextQt(FGrid.Cells(index.column(), index.row() + 1)));
}

bool TStringGridMujDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QLineEdit*>(object);
  if (editor && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const char32_t klavesa = Klavesa(*k);
    if (klavesa != 0) {
      // Lengths are counted in code points, since KeyPress wants characters and one character may
      // take two QChar units.
      const int delka = static_cast<int>(editor->text().toUcs4().size());
      const int vyber = static_cast<int>(editor->selectedText().toUcs4().size());
      bool dal = true;
      // Qt does not support exceptions passing through its event handlers, so they end here with a
      // message. The key then counts as used up and does not reach the editor.
      try {
        dal = FGrid.KeyPress(klavesa, delka, vyber);
      } catch (const std::exception& e) {
        ui::Ui().ShowMessage(common::ZaznamenejChybu(e), ui::TMessageKind::Error);
        dal = false;
      } catch (const ui::EPrikazPrerusen& e) {   // a wait for a lock that the user ended
        ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
        dal = false;
      }
      if (!dal) {
        // After Enter or "$" the Enter sequence may have moved the grid's cursor, so the editor is
        // closed before Obnov takes over the new position. Another refused key is just swallowed
        // and the editor stays open.
        if (klavesa == U'\r' || klavesa == U'$') {
          FView.ZavriEditor(editor);
          FView.Obnov();
        }
        return true;
      }
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

// ---- TStringGridMujQt ----

TStringGridMujQt::TStringGridMujQt(TStringGridMuj& grid, QWidget* parent)
    : QTableView(parent), FGrid(grid), FModel(new TStringGridMujModel(grid, this)),
      FDelegate(new TStringGridMujDelegate(*this, grid)) {
  // The header is replaced first, because the resize mode and highlight settings below apply to
  // whichever header is installed at that moment.
  setHorizontalHeader(new TNadpisGridu(grid, this));
  setModel(FModel);
  setItemDelegate(FDelegate);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // Without tracking, mouseMoveEvent would come only while a button is held, and the delayed
  // scrolling done there would wait for a drag.
  setMouseTracking(true);
  FGrid.Prekreslit = [this] { Obnov(); };
  FFokus = connect(qApp, &QApplication::focusChanged, this,
                   [this](QWidget* stary, QWidget* novy) { ZmenaFokusu(stary, novy); });
  Obnov();
}

TStringGridMujQt::~TStringGridMujQt() {
  // The focus leaves the view while its QWidget part is destroyed, after this part: no more calls.
  disconnect(FFokus);
  // The callback holds a pointer to this view, so it must go before the view does; the grid is a
  // reference and has to outlive the view.
  FGrid.Prekreslit = nullptr;
}

bool TStringGridMujQt::JeMoje(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

bool TStringGridMujQt::JeAktivni() const {
  // This is the focus widget within the window, kept even while another window is active, so the
  // grid stays active behind a message box.
  const QWidget* fokus = window()->focusWidget();
  return JeMoje(fokus);
}

void TStringGridMujQt::ZmenaFokusu(QWidget* stary, QWidget* novy) {
  FGrid.Aktivni = JeAktivni();
  // The grid is left for another control of its window.
  if (JeMoje(stary) && novy && !JeMoje(novy) && novy->window() == window()) {
    try {
      FGrid.DoExit();
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage(common::ZaznamenejChybu(e), ui::TMessageKind::Error);
    } catch (const ui::EPrikazPrerusen& e) {   // a wait for a lock that the user ended
      ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
    }
  }
  viewport()->update();
}

void TStringGridMujQt::ZavriEditor(QWidget* editor) {
  const auto bunka = editor->property(kBunkaEditoru).value<QPersistentModelIndex>();
  // KeyPress may already have redrawn the grid and reset the model, which invalidates the stored
  // index or removes the editor from its cell. Then nothing is left to close.
  if (!bunka.isValid() || indexWidget(bunka) != editor) return;
  // NoHint keeps the view from moving on to a neighbouring cell, since the grid's own cursor rules
  // decide where to go.
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int TStringGridMujQt::PotrebnaSirka(int sloupec) const {
  // The search starts from the present width, so the result is not smaller than it: with a width
  // of 60, a caption of 70 and a widest cell line of 90 it goes 60, 78, 98.
  int sirka = FGrid.ColWidths(sloupec);
  if (FGrid.ColWidths(sloupec) <= 0) return sirka;   // a hidden column stays hidden
  const QFontMetrics nadpis(PismoQt(FGrid.TitleFont));
  sirka = std::max(sirka, SirkaRadku(nadpis, FGrid.Vzhled(sloupec, 0).Text) + kOkrajBunky);
  const QFontMetrics bunky(PismoQt(FGrid.Font));
  for (int r = 1; r < FGrid.RowCount(); ++r)
    sirka = std::max(sirka, SirkaRadku(bunky, FGrid.Cells(sloupec, r)) + kOkrajBunky);
  return sirka;
}

void TStringGridMujQt::Obnov() {
  // The model comes first, because widths, heights and the current cell can be set just for rows
  // and columns the view already knows.
  FModel->Obnov();
  // No caption and no cell is cut or drawn smaller: a column grows to what it shows. With fixed widths
  // each column keeps its own, and its long texts are cut on one line.
  for (int c = 0; c < FGrid.ColCount(); ++c) {
    const int sirka = FGrid.PevneSirky ? FGrid.ColWidths(c) : PotrebnaSirka(c);
    // The width is written back to the grid because VejdeSe and the row heights measure against
    // the grid's widths, not the view's.
    FGrid.SetColWidths(c, sirka);
    setColumnWidth(c, sirka);
  }
  // Heights follow widths, as the wrapping depends on the width. Each cell may make its row
  // higher, so the row ends up fitting the cell that needs the most.
  if (FGrid.MenitRowHeights && !FGrid.PevneSirky) {
    TQtPlatno platno(PismoQt(FGrid.Font), nullptr);
    for (int r = 1; r < FGrid.RowCount(); ++r)
      for (int c = 0; c < FGrid.ColCount(); ++c) FGrid.PrizpusobVyskuRadku(platno, c, r);
  }
  for (int r = 1; r < FGrid.RowCount(); ++r) setRowHeight(r - 1, FGrid.RowHeights(r));
  horizontalHeader()->setFixedHeight(horizontalHeader()->sizeHint().height());
  SynchronizujBunku();
  viewport()->update();
}

void TStringGridMujQt::SynchronizujBunku() {
  // setCurrentIndex calls currentChanged before it returns. The flag stops that call from passing
  // the move back to PresunNa, which would treat it as a user's move and could run exit actions.
  FSync = true;
  if (FGrid.Row >= 1 && FGrid.Row < FGrid.RowCount()) setCurrentIndex(FModel->index(FGrid.Row - 1, FGrid.Col));
  else setCurrentIndex({});
  FSync = false;
}

void TStringGridMujQt::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (!FSync && current.isValid()) {
    try {
      FGrid.PresunNa(current.column(), RadekGridu(current));
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage(common::ZaznamenejChybu(e), ui::TMessageKind::Error);
    } catch (const ui::EPrikazPrerusen& e) {   // a wait for a lock that the user ended
      ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
    }
  }
  QTableView::currentChanged(current, previous);
  viewport()->update();
}

void TStringGridMujQt::keyPressEvent(QKeyEvent* event) {
  FGrid.VybiraloSe = true;
  const char32_t klavesa = Klavesa(*event);
  if (klavesa == U'\r' || klavesa == U'$') {
    try {
      // Without an open editor the length is that of the cell's text and nothing is selected. The
      // result is not needed, as both keys end here either way.
      FGrid.KeyPress(klavesa, static_cast<int>(sys::Utf8Length(FGrid.Cells(FGrid.Col, FGrid.Row))), 0);
    } catch (const std::exception& e) {
      ui::Ui().ShowMessage(common::ZaznamenejChybu(e), ui::TMessageKind::Error);
    } catch (const ui::EPrikazPrerusen& e) {   // a wait for a lock that the user ended
      ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
    }
    Obnov();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TStringGridMujQt::paintEvent(QPaintEvent* event) {
  // The highlight depends on whether the grid is active, so the state is refreshed before the
  // cells ask Vzhled for their look.
  FGrid.Aktivni = JeAktivni();
  QTableView::paintEvent(event);
}

void TStringGridMujQt::mousePressEvent(QMouseEvent* event) {
  // These are set before the base class handles the press, because that changes the current cell
  // and so runs PresunNa, whose actions then find the new values.
  FGrid.VybiraloSe = true;
  FGrid.XMysDown = static_cast<int>(event->position().x());
  FGrid.YMysDown = static_cast<int>(event->position().y());
  QTableView::mousePressEvent(event);
}

void TStringGridMujQt::mouseMoveEvent(QMouseEvent* event) {
  if (FGrid.DrzetRowVOknePoMnozineDoGridu) {
    // The flag is cleared first, so the current cell is brought into view once, at the first mouse
    // move after the flag was set, and later moves leave the scroll position alone.
    FGrid.DrzetRowVOknePoMnozineDoGridu = false;
    if (currentIndex().isValid()) scrollTo(currentIndex());
  }
  QTableView::mouseMoveEvent(event);
}

}  // namespace dozizi::rowview
