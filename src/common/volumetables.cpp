// volumetables.cpp — stem volume of a tree species from the volume tables beside the program.
//
// Loading reads every file once at start (a few dozen tables of some 60 rows × 40 columns); a volume
// is then four grid look-ups and one bilinear interpolation, without allocation.
// Invariants after Nacti: (1) every table in FTabulky has its file read; (2) each row's v has one
// entry per height column of its file; (3) ihmax = −1 marks a row without any value.
#include "common/volumetables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>

#include "common/mensuration_private.h"
#include "platform/sys/paths.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/sys/textsouboru.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {

namespace {

namespace fs = std::filesystem;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

// An integer cell; `def` when the cell is not an integer.
int CeleCislo(std::string_view cell, int def) {
  cell = Trim(cell);
  if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (ec != std::errc() || end != cell.data() + cell.size() || cell.empty()) return def;
  return value;
}

std::vector<std::string_view> Bunky(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

bool JePrazdna(std::string_view cell) { return Trim(cell).empty(); }

// The lines of a text file as UTF-8, without line ends, read in the one form of a text file of
// Windows-1250 whatever encoding and line ends an editor gave it (sys::RozpoznejText); nullopt when
// unreadable. A file that is there but is no such text is named with why in the log window.
std::optional<std::vector<std::string>> CtiRadky(const fs::path& folder, std::string_view name,
                                                 std::vector<fs::path>& chybi) {
  const fs::path path = sys::FindNoCase(folder / fs::path(std::string(name)));
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    chybi.push_back(path);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    chybi.push_back(path);
    return std::nullopt;
  }
  const sys::TRozpoznanyText rozpoznany = sys::RozpoznejText(text.str(), sys::CteniTextu1250());
  if (!rozpoznany.Vada.empty()) {
    ui::Ui().Log("Soubor \"" + path.string() + "\" " + rozpoznany.Vada + ", objemové tabulky z něj nelze načíst.");
    return std::nullopt;
  }
  const std::string utf8 = sys::ToUtf8(rozpoznany.Bajty, sys::TCodePage::Cp1250);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::vector<double> Vysky(std::string_view headerLine) {
  const std::vector<std::string_view> cells = Bunky(headerLine);
  std::vector<double> heights;
  for (std::size_t k = 1; k < cells.size(); ++k) heights.push_back(CeleCislo(cells[k], -1));
  return heights;
}

// Empty cells between two filled ones are filled linearly along the row, so that a gap in a file
// cannot make a negative volume.
void VyplnMezery(TTloustka& row) {
  int last = -1;
  for (int k = row.ihmin; k <= row.ihmax; ++k) {
    if (row.v[k] >= 0) {
      if (last >= 0 && k - last > 1) {
        for (int m = last + 1; m < k; ++m) {
          row.v[m] = row.v[last] + (row.v[k] - row.v[last]) * (m - last) / (k - last);
        }
      }
      last = k;
    }
  }
}

// Fills a table from the lines of its file (NaplnTab).
void NaplnTab(TDrevinaULT& t, std::vector<std::string> lines) {
  std::erase_if(lines, [](const std::string& l) { return Trim(l).empty(); });
  t.Tloustky.clear();
  if (lines.empty()) return;
  const std::vector<double> heights = Vysky(lines[0]);
  for (std::size_t r = 1; r < lines.size(); ++r) {
    const std::vector<std::string_view> cells = Bunky(lines[r]);
    TTloustka row;
    row.d = CeleCislo(cells[0], 0);
    if (r == 1) t.dmin = row.d;
    if (r == 2) t.ddif = row.d - t.dmin;
    t.dmax = row.d;
    row.v.resize(heights.size());
    bool filled = false;
    for (std::size_t k = 0; k < heights.size(); ++k) {
      const std::string_view cell = k + 1 < cells.size() ? cells[k + 1] : std::string_view();
      if (JePrazdna(cell)) {
        row.v[k] = filled ? -2 : -1;
        continue;
      }
      row.v[k] = CeleCislo(cell, 0) / 100.0;
      if (!filled) {
        filled = true;
        row.ihmin = static_cast<int>(k);
        row.hmin = heights[k];
        row.hdif = k + 1 < heights.size() ? heights[k + 1] - row.hmin : 0;
      }
      row.ihmax = static_cast<int>(k);
      row.hmax = heights[k];
    }
    VyplnMezery(row);
    t.Tloustky.push_back(std::move(row));
  }
  if (!t.Tloustky.empty()) {
    t.dr_hmin = t.Tloustky.front().hmin;
    t.dr_hdif = t.Tloustky.front().hdif;
    t.dr_hmax = t.Tloustky.back().hmax;
  }
}

// The form-height row of a line of HT_VV.txt: the filled cells only, in order.
TTloustka VytvarovaVyska(const std::vector<double>& heights, const std::vector<std::string_view>& cells) {
  TTloustka row;
  for (std::size_t k = 0; k < heights.size(); ++k) {
    const std::string_view cell = k + 1 < cells.size() ? cells[k + 1] : std::string_view();
    if (JePrazdna(cell)) continue;
    if (row.v.empty()) {
      row.hmin = heights[k];
      row.hdif = k + 1 < heights.size() ? heights[k + 1] - row.hmin : 0;
    }
    row.v.push_back(CeleCislo(cell, 0) / 100.0);
    row.hmax = heights[k];
  }
  row.ihmin = 0;
  row.ihmax = static_cast<int>(row.v.size()) - 1;
  return row;
}

// Round((a − origin) ÷ step) limited to [0, last]; a grid without a step gives 0.
int IndexMrizky(double a, double origin, double step, int last) {
  if (!(step != 0) || last < 0) return 0;
  const double k = std::nearbyint((a - origin) / step);
  if (!(k > 0)) return 0;
  return k > last ? last : static_cast<int>(k);
}

bool PouzitelnaTabulka(const TDrevinaULT& t) {
  return t.Tloustky.size() >= 2 && t.ddif > 0 && t.dr_hdif > 0;
}

TObjemoveTabulky& Program() {
  static TObjemoveTabulky tabulky;
  return tabulky;
}

}  // namespace

std::vector<fs::path> TObjemoveTabulky::Nacti(const fs::path& folder) {
  FTabulky.clear();
  FDreviny.clear();
  std::vector<fs::path> chybi;

  if (const auto lines = CtiRadky(folder, "ULT_Dreviny.txt", chybi)) {
    for (const std::string& line : *lines) {
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      FDreviny.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
  }

  const auto vv = CtiRadky(folder, "HT_VV.txt", chybi);
  if (!vv || vv->empty()) return chybi;
  const std::vector<double> heights = Vysky((*vv)[0]);
  for (std::size_t i = 1; i < vv->size(); ++i) {
    const std::string& line = (*vv)[i];
    if (Trim(line).empty()) continue;
    const std::vector<std::string_view> cells = Bunky(line);
    TDrevinaULT t;
    t.drevina = std::string(cells[0]);
    t.fname = "HT_" + t.drevina + ".txt";
    t.VytV = VytvarovaVyska(heights, cells);
    FTabulky.push_back(std::move(t));
  }

  std::vector<TDrevinaULT> nactene;
  for (TDrevinaULT& t : FTabulky) {
    auto lines = CtiRadky(folder, t.fname, chybi);
    if (!lines) continue;
    NaplnTab(t, std::move(*lines));
    nactene.push_back(std::move(t));
  }
  FTabulky = std::move(nactene);
  return chybi;
}

int TObjemoveTabulky::IndexTabulky(std::string_view nazev) const {
  for (std::size_t i = 0; i < FTabulky.size(); ++i) {
    if (FTabulky[i].drevina == nazev) return static_cast<int>(i);
  }
  return -1;
}

std::string TObjemoveTabulky::NazevTabulkyDreviny(std::string_view zkratka, int vek) const {
  for (const auto& [name, value] : FDreviny) {
    if (!sys::SameTextAscii(name, zkratka)) continue;
    if (value == "JD") return vek <= 80 ? "JD_41" : vek <= 120 ? "JD_81" : "JD_121";
    if (value == "BO") return vek > 80 ? "BO_81" : "BO_41";
    return value;
  }
  return {};
}

double TObjemoveTabulky::ObjemDleTabulek(std::string_view zkratka, int vek, int& status, double D, double H) const {
  return ObjemZTabulky(NazevTabulkyDreviny(zkratka, vek), status, D, H);
}

double TObjemoveTabulky::ObjemZTabulky(std::string_view tabulka, int& status, double D, double H) const {
  return H * D * D * FaktorZTabulky(tabulka, status, D, H) / 10000;
}

double TObjemoveTabulky::FaktorZTabulky(std::string_view tabulka, int& status, double D, double H) const {
  status = -1;
  const int index = IndexTabulky(tabulka);
  if (index < 0 || !(D > 0) || !(H > 0)) return 0;
  const TDrevinaULT& t = FTabulky[index];
  if (!PouzitelnaTabulka(t)) return 0;
  status = 0;

  const double h1 = t.dr_hmin + std::floor((H - t.dr_hmin) / t.dr_hdif) * t.dr_hdif;
  const double h2 = h1 + t.dr_hdif;
  const double d1 = t.dmin + std::floor((D - t.dmin) / t.ddif) * t.ddif;
  const double d2 = d1 + t.ddif;
  const double f11 = FaktorVBode(t, d1, h1);
  const double f12 = FaktorVBode(t, d1, h2);
  const double f21 = FaktorVBode(t, d2, h1);
  const double f22 = FaktorVBode(t, d2, h2);
  const double E = (d2 - d1) * (h2 - h1);
  if (E == 0) return 0;
  return ((d2 - D) * (h2 - H) * f11 + (d2 - D) * (H - h1) * f12 + (h2 - H) * (D - d1) * f21 +
          (H - h1) * (D - d1) * f22) /
         E;
}

double TObjemoveTabulky::FaktorVBode(const TDrevinaULT& t, double x, double y) {
  if (t.Tloustky.empty()) return 0;
  const int last = static_cast<int>(t.Tloustky.size()) - 1;
  int r = IndexMrizky(x, t.dmin, t.ddif, last);
  double xx = x;
  bool nadTabulkou = false;
  if (x < t.dmin) {
    r = 0;
    xx = t.dmin;
  } else if (x > t.dmax) {
    r = last;
    xx = t.dmax;
    nadTabulkou = true;
  }

  if (nadTabulkou) {
    // Above the last diameter class: basal area times form height.
    const TTloustka& vv = t.VytV;
    if (vv.ihmax < 0) return 0;
    double k = vv.hdif != 0 ? std::nearbyint((y - vv.hmin) / vv.hdif) : 0;
    if (std::isnan(k)) k = 0;
    int w = 0;
    double yy = y;
    if (k < vv.ihmin) {
      w = vv.ihmin;
      yy = vv.hmin;
    } else if (k > vv.ihmax) {
      w = vv.ihmax;
      yy = vv.hmax;
    } else {
      w = static_cast<int>(k);
    }
    if (yy == 0) return 0;
    return std::numbers::pi * vv.v[w] / 4 / yy;
  }

  const TTloustka& row = t.Tloustky[r];
  if (row.ihmax < 0) return 0;
  // The column counts from the row's first value: a table whose first row starts after the first
  // height column still finds the value of height y.
  const int c0 = IndexMrizky(y, row.hmin, t.dr_hdif, static_cast<int>(row.v.size()) - 1 - row.ihmin);
  int c = row.ihmin + (y < row.hmin ? 0 : c0);
  double yy = y;
  if (y < row.hmin) {
    c = row.ihmin;
    yy = row.hmin;
  } else if (y > row.hmax) {
    c = row.ihmax;
    yy = row.hmax;
  }
  if (xx * yy == 0) return 0;
  return row.v[c] / yy / xx / xx * 10000;
}

const TObjemoveTabulky& ObjemoveTabulky() { return Program(); }

void NactiObjemoveTabulky() {
  const fs::path program = sys::ProgramFolder();
  const fs::path folder = sys::FindNoCase(program / "ObjULT");
  const std::vector<fs::path> chybi = Program().Nacti(folder);
  if (chybi.empty()) return;
  // The tables are data the user supplies: the program goes on without them, and says so once, in the
  // log window, with the commands that need them and where they go.
  std::string text = "Objemové tabulky nelze načíst, dřeviny bez tabulky budou mít objem 0. Potřebují je exporty "
                     "do standardu IS HÚL (objem kmene dřeviny, sloupec HMOT); patří do složky \"" +
                     (program / "ObjULT").string() + "\" (ULT_Dreviny.txt, HT_VV.txt a HT_<tabulka>.txt). Chybí:";
  for (std::size_t i = 0; i < chybi.size(); ++i) text += (i ? ", \"" : " \"") + chybi[i].string() + "\"";
  ui::Ui().Log(text);
}

int IndexTabulky(std::string_view nazev) { return Program().IndexTabulky(nazev); }

double ObjemDleTabulek(std::string_view zkratka, int vek, int& status, double D, double H) {
  return Program().ObjemDleTabulek(zkratka, vek, status, D, H);
}

double ObjemZTabulky(std::string_view tabulka, int& status, double D, double H) {
  return Program().ObjemZTabulky(tabulka, status, D, H);
}

double FaktorZTabulky(std::string_view tabulka, int& status, double D, double H) {
  return Program().FaktorZTabulky(tabulka, status, D, H);
}

}  // namespace dozizi::common
