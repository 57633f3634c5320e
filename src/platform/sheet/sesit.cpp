// sesit.cpp — the workbook: the parts of the .xlsx package in memory, the worksheet and the workbook
// part as XML trees, written back on save. A large worksheet keeps only the rows in use in its tree and
// the others as their XML text, which is what the saved file holds; beyond a few hundred KiB that text
// goes to a scratch file and is read back, in the order of the rows, while the workbook is saved. A row
// inserted, or copied from a pattern row, is made straight as that text, and the cells a report then
// writes are written into the text; whatever else needs such a row as a tree brings it back into the tree.
#include "platform/sheet/sesit.h"

#include <fcntl.h>
#include <unistd.h>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include <pugixml.hpp>

#include "platform/sheet/odkazy.h"
#include "platform/sys/text.h"

namespace dozizi::sheet {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTypSablony = "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
constexpr const char* kTypSesitu = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr unsigned kCteni = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Element order of a worksheet and of a workbook, so that added elements land where readers expect them.
const std::vector<std::string> kPoradiListu = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
    "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
    "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks",
    "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties",
    "cellWatches", "ignoredErrors", "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "picture",
    "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"};
const std::vector<std::string> kPoradiSesitu = {
    "fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews", "sheets", "functionGroups",
    "externalReferences", "definedNames", "calcPr", "oleSize", "customWorkbookViews", "pivotCaches",
    "smartTagPr", "smartTagTypes", "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"};

std::string_view mistni(const char* jmeno) {
  const char* dvojtecka = std::strchr(jmeno, ':');
  return dvojtecka != nullptr ? dvojtecka + 1 : jmeno;
}

pugi::xml_node dite(pugi::xml_node uzel, std::string_view jmeno) {
  for (pugi::xml_node d : uzel.children())
    if (mistni(d.name()) == jmeno) return d;
  return {};
}

pugi::xml_node zajistiDite(pugi::xml_node uzel, std::string_view jmeno, const std::vector<std::string>& poradi) {
  if (pugi::xml_node d = dite(uzel, jmeno)) return d;
  const auto pozice = [&](std::string_view n) {
    return static_cast<long>(std::find(poradi.begin(), poradi.end(), n) - poradi.begin());
  };
  const long moje = pozice(jmeno);
  for (pugi::xml_node d : uzel.children()) {
    if (d.type() != pugi::node_element) continue;
    if (pozice(mistni(d.name())) > moje) return uzel.insert_child_before(std::string(jmeno).c_str(), d);
  }
  return uzel.append_child(std::string(jmeno).c_str());
}

// A document's text straight into a string, without a stream's buffer and its copy.
class TZapisDoTextu : public pugi::xml_writer {
 public:
  explicit TZapisDoTextu(std::string& cil) : Cil(cil) {}
  void write(const void* data, std::size_t size) override { Cil.append(static_cast<const char*>(data), size); }

 private:
  std::string& Cil;
};

std::string xmlText(const pugi::xml_document& doc) {
  std::string s;
  TZapisDoTextu w(s);
  doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
  return s;
}

// A document's text in pieces of about 1 MiB, so that a large worksheet is never held twice while it
// grows; libzip reads the pieces in order.
class TZapisPoKusech : public pugi::xml_writer {
 public:
  static constexpr std::size_t kKus = std::size_t{1} << 20;
  void write(const void* data, std::size_t size) override {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
      if (Kusy.empty() || Kusy.back().size() == kKus) {
        Kusy.emplace_back();
        Kusy.back().reserve(kKus);
      }
      const std::size_t n = std::min(size, kKus - Kusy.back().size());
      Kusy.back().append(p, n);
      p += n;
      size -= n;
    }
  }
  std::vector<std::string> Kusy;
};

std::string cisloText(double x) {
  char buf[64];
  auto [konec, chyba] = std::to_chars(buf, buf + sizeof buf, x);
  if (chyba != std::errc()) return "0";
  return std::string(buf, konec);
}

// A number as a cell keeps it: at most 15 significant digits, as a spreadsheet keeps a number typed
// into a cell, so that a sum of decimals holds 103.98 and not the tail of its last binary digits
// (103.97999999999999).
void pripojCisloBunky(std::string& out, double x) {
  char buf[64];
  // A whole number of at most 15 digits is its digits in that form: written as such, without the
  // general conversion.
  if (std::fabs(x) < 1e15 && x == std::trunc(x) && !(x == 0 && std::signbit(x))) {
    out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x)).ptr);
    return;
  }
  auto [konec, chyba] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  if (chyba != std::errc()) out += '0';
  else out.append(buf, konec);
}
std::string cisloBunkyText(double x) {
  std::string s;
  pripojCisloBunky(s, x);
  return s;
}

bool hex4(const std::string& s, std::size_t i) {
  if (i + 4 > s.size()) return false;
  for (std::size_t k = i; k < i + 4; ++k)
    if (std::isxdigit(static_cast<unsigned char>(s[k])) == 0) return false;
  return true;
}

// Control characters cannot stand in XML: they are kept as "_xHHHH_", as spreadsheet programs keep them,
// and a text that reads like such an escape gets its "_" escaped ("_x005F_").
bool textBezUprav(const std::string& s) {
  for (const char z : s) {
    const unsigned char c = static_cast<unsigned char>(z);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == '_') return false;
  }
  return true;
}

std::string textDoXml(const std::string& s) {
  // Most texts hold nothing to escape: they are taken whole.
  if (textBezUprav(s)) return s;
  std::string o;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "_x%04X_", c);
      o += buf;
    } else if (c == '_' && i + 6 < s.size() && s[i + 1] == 'x' && hex4(s, i + 2) && s[i + 6] == '_') {
      o += "_x005F_";
    } else {
      o += static_cast<char>(c);
    }
  }
  return o;
}

std::string textZXml(const std::string& s) {
  std::string o;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && hex4(s, i + 2) && s[i + 6] == '_') {
      const unsigned long kod = std::strtoul(s.substr(i + 2, 4).c_str(), nullptr, 16);
      if (kod < 0x80) {
        o += static_cast<char>(kod);
        i += 6;
        continue;
      }
    }
    o += s[i];
  }
  return o;
}

std::optional<double> ctiCislo(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::size_t z = 0;
  while (z < s.size() && (s[z] == ' ' || s[z] == '\t')) ++z;
  s = s.substr(z);
  if (s.empty()) return std::nullopt;
  std::replace(s.begin(), s.end(), ',', '.');
  if (s[0] == '+') s = s.substr(1);
  double x = 0;
  auto [konec, chyba] = std::from_chars(s.data(), s.data() + s.size(), x);
  if (chyba != std::errc() || konec != s.data() + s.size()) return std::nullopt;
  return x;
}

std::string cestaCile(const std::string& zaklad, const std::string& cil) {
  if (!cil.empty() && cil[0] == '/') return cil.substr(1);
  std::string dir = zaklad;
  std::string t = cil;
  while (t.rfind("../", 0) == 0) {
    t = t.substr(3);
    const auto lom = dir.find_last_of('/', dir.size() >= 2 ? dir.size() - 2 : 0);
    dir = lom == std::string::npos ? std::string() : dir.substr(0, lom + 1);
  }
  return dir + t;
}

std::string slozka(const std::string& cast) {
  const auto lom = cast.rfind('/');
  return lom == std::string::npos ? std::string() : cast.substr(0, lom + 1);
}

std::string relsCasti(const std::string& cast) {
  const auto lom = cast.rfind('/');
  if (lom == std::string::npos) return "_rels/" + cast + ".rels";
  return cast.substr(0, lom + 1) + "_rels/" + cast.substr(lom + 1) + ".rels";
}

bool koncina(const std::string& s, const std::string& konec) {
  return s.size() >= konec.size() && s.compare(s.size() - konec.size(), konec.size(), konec) == 0;
}

// The A1 name of a cell in a buffer of its own, for a cell's "r": the layer names a cell at every cell
// it adds or moves, and a string made each time costs more than the rest of naming it.
class TAdresa {
 public:
  TAdresa(long radek, long sloupec) {
    char pismena[16];
    char* p = pismena + sizeof pismena;
    while (sloupec > 0 && p != pismena) {
      *--p = static_cast<char>('A' + (sloupec - 1) % 26);
      sloupec = (sloupec - 1) / 26;
    }
    const std::size_t n = static_cast<std::size_t>(pismena + sizeof pismena - p);
    std::memcpy(Text, p, n);
    *std::to_chars(Text + n, Text + sizeof Text - 1, radek).ptr = '\0';
  }
  const char* c_str() const { return Text; }

 private:
  char Text[48];
};

long radekUzlu(pugi::xml_node r) { return r.attribute("r").as_int(); }

void bunkaNaAdresu(pugi::xml_node c, long& radek, long& sloupec) {
  // The plain form the layer writes ("AB12") is read here without a copy; any other goes the long way.
  const char* a = c.attribute("r").value();
  long s = 0;
  int pismen = 0;
  while (*a >= 'A' && *a <= 'Z' && pismen < 4) {
    s = s * 26 + (*a++ - 'A' + 1);
    ++pismen;
  }
  long r = 0;
  int cislic = 0;
  while (*a >= '0' && *a <= '9' && cislic < 8) {
    r = r * 10 + (*a++ - '0');
    ++cislic;
  }
  if (*a == '\0' && pismen >= 1 && pismen <= 3 && cislic >= 1 && cislic <= 7 && r > 0) {
    radek = r;
    sloupec = s;
    return;
  }
  if (!CtiAdresuA1(c.attribute("r").value(), radek, sloupec)) radek = sloupec = 0;
}

// Where the row number starts in the plain cell address z..kz ("AB12": one to three letters, then one
// to seven digits, the first not 0); nullptr for any other text.
const char* cisloVAdrese(const char* z, const char* kz) {
  const char* p = z;
  while (p < kz && *p >= 'A' && *p <= 'Z') ++p;
  const std::ptrdiff_t pismen = p - z;
  const char* q = p;
  while (q < kz && *q >= '0' && *q <= '9') ++q;
  if (pismen < 1 || pismen > 3 || q != kz || q == p || q - p > 7 || *p == '0') return nullptr;
  return p;
}

// Where the tag starting at `od` ends (just past its ">"), in a text as pugixml writes it: attribute
// values stand in double quotes and hold none; npos when the tag does not end.
std::size_t konecZnacky(std::string_view t, std::size_t od) {
  bool vUvozovkach = false;
  for (std::size_t i = od; i < t.size(); ++i) {
    if (t[i] == '"') vUvozovkach = !vUvozovkach;
    else if (t[i] == '>' && !vUvozovkach) return i + 1;
  }
  return std::string_view::npos;
}

// A text or an attribute value escaped as pugixml writes it: "&", "<" and, in a text, ">" as entities;
// control characters (in a text all but tab, line feed and carriage return) as character references.
void pripojEscapovane(std::string& out, std::string_view s, bool atribut) {
  std::size_t hotovo = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const char* nahrada = nullptr;
    char ref[6];
    if (c == '&') nahrada = "&amp;";
    else if (c == '<') nahrada = "&lt;";
    else if (c == '>' && !atribut) nahrada = "&gt;";
    else if (c == '"' && atribut) nahrada = "&quot;";
    else if (c < 32 && (atribut || (c != '\t' && c != '\n' && c != '\r'))) {
      ref[0] = '&';
      ref[1] = '#';
      ref[2] = static_cast<char>('0' + c / 10);
      ref[3] = static_cast<char>('0' + c % 10);
      ref[4] = ';';
      ref[5] = '\0';
      nahrada = ref;
    }
    if (nahrada == nullptr) continue;
    out.append(s.data() + hotovo, i - hotovo);
    out += nahrada;
    hotovo = i + 1;
  }
  out.append(s.data() + hotovo, s.size() - hotovo);
}

// The attributes of a tag (from just past its name to its end) one by one, each as the text writes it
// (" name=\"value\"") with its name and raw value; false when the tag is of another form.
template <class TKazdy>
bool atributyZnacky(std::string_view znacka, TKazdy kazdy) {
  std::size_t i = 0;
  while (i < znacka.size()) {
    if (znacka[i] == '>' || (znacka[i] == '/' && i + 1 < znacka.size() && znacka[i + 1] == '>')) return true;
    if (znacka[i] != ' ') return false;
    const std::size_t jmeno = i + 1;
    const std::size_t rovna = znacka.find('=', jmeno);
    if (rovna == std::string_view::npos || rovna + 1 >= znacka.size() || znacka[rovna + 1] != '"') return false;
    const std::size_t konec = znacka.find('"', rovna + 2);
    if (konec == std::string_view::npos) return false;
    kazdy(znacka.substr(i, konec + 1 - i), znacka.substr(jmeno, rovna - jmeno), znacka.substr(rovna + 2, konec - rovna - 2));
    i = konec + 1;
  }
  return false;
}

// A cell of a set-aside row's text: where it lies (od..po; od == po where a new cell of that column
// goes) and its start tag's attributes (od + 2 .. znackaPo).
struct TBunkaVTextu {
  std::size_t Od = 0;
  std::size_t Po = 0;
  std::size_t ZnackaPo = 0;
  bool Nalezena = false;
  bool PrazdnyRadek = false;   // the row is written as one closed tag: a new cell makes it open
};

// The forms of a set-aside row's text.
enum class TTvarRadku {
  Jiny,      // not of the form the layer writes: the row must come back into the tree
  Prazdny,   // one closed tag ("<row .../>"), without cells
  Bunky,     // a start tag, cells and the end tag
};

// Walks the cells of a set-aside row's text, as a tree row's cells are walked, in a text of the form the
// layer writes: only cells "c", in the order of their columns, each with its plain address. For each
// cell `kazda`(column, where it starts, where its start tag ends, where it ends) is called; it returns
// false to stop the walk. `konec` is then where the cells end (the row's end tag), or for an empty row
// where its closing "/>" stands. The rest of the text is not looked at once the walk is stopped.
template <class TKazda>
TTvarRadku projdiBunkyTextu(std::string_view t, std::size_t& konec, TKazda kazda) {
  if (t.size() < 6 || t.compare(0, 4, "<row") != 0 || (t[4] != ' ' && t[4] != '>' && t[4] != '/')) return TTvarRadku::Jiny;
  const std::size_t e = konecZnacky(t, 0);
  if (e == std::string_view::npos) return TTvarRadku::Jiny;
  if (t[e - 2] == '/') {
    if (e != t.size()) return TTvarRadku::Jiny;
    konec = e - 2;
    return TTvarRadku::Prazdny;
  }
  if (t.size() < e + 6 || t.compare(t.size() - 6, 6, "</row>") != 0) return TTvarRadku::Jiny;
  const std::size_t konecBunek = t.size() - 6;
  konec = konecBunek;
  std::size_t i = e;
  long predchozi = 0;
  while (i < konecBunek) {
    if (t[i] != '<' || i + 2 >= t.size() || t[i + 1] != 'c' || (t[i + 2] != ' ' && t[i + 2] != '>' && t[i + 2] != '/'))
      return TTvarRadku::Jiny;
    const std::size_t te = konecZnacky(t, i);
    if (te == std::string_view::npos || te > konecBunek) return TTvarRadku::Jiny;
    std::size_t ce = te;
    if (t[te - 2] != '/') {
      const std::size_t k = t.find("</c>", te);
      if (k == std::string_view::npos || k + 4 > konecBunek) return TTvarRadku::Jiny;
      ce = k + 4;
    }
    long sl = 0;
    bool adresa = false;
    if (!atributyZnacky(t.substr(i + 2, te - i - 2), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
          if (jmeno != "r" || adresa) return;
          adresa = true;
          std::size_t k = 0;
          while (k < hodnota.size() && k < 4 && hodnota[k] >= 'A' && hodnota[k] <= 'Z') sl = sl * 26 + (hodnota[k++] - 'A' + 1);
          std::size_t cislic = 0;
          while (k < hodnota.size() && hodnota[k] >= '0' && hodnota[k] <= '9') ++k, ++cislic;
          if (k != hodnota.size() || cislic == 0 || cislic > 7 || sl == 0 || hodnota.size() - cislic > 3) sl = 0;
        }))
      return TTvarRadku::Jiny;
    if (!adresa || sl <= predchozi) return TTvarRadku::Jiny;
    if (!kazda(sl, i, te, ce)) return TTvarRadku::Bunky;
    predchozi = sl;
    i = ce;
  }
  return i == konecBunek ? TTvarRadku::Bunky : TTvarRadku::Jiny;
}

// Finds column `sloupec` in a set-aside row's text as a tree row's cells are found; false when the
// text is not of the form the layer writes, and the row must come back into the tree instead.
bool najdiBunkuVTextu(std::string_view t, long sloupec, TBunkaVTextu& b) {
  std::size_t konec = 0;
  bool uBunky = false;
  const TTvarRadku tvar = projdiBunkyTextu(t, konec, [&](long sl, std::size_t od, std::size_t znackaPo, std::size_t po) {
    if (sl < sloupec) return true;
    b = {};
    b.Od = od;
    b.Po = sl == sloupec ? po : od;
    b.ZnackaPo = znackaPo;
    b.Nalezena = sl == sloupec;
    uBunky = true;
    return false;
  });
  if (tvar == TTvarRadku::Jiny) return false;
  if (!uBunky) {
    b = {};
    b.Od = b.Po = konec;
    b.PrazdnyRadek = tvar == TTvarRadku::Prazdny;
  }
  return true;
}

// The rich-text run properties the layer knows.
struct TUsekInt {
  std::string Text;
  bool MaPismo = false;
  std::string Pismo;
  double Velikost = 0;
  bool Tucne = false;
  bool Kurziva = false;
};

// `n` bytes at `kde` moved whole by `volani` (pread or pwrite), however many calls it takes; false when
// the file fails or ends first.
template <class TVolani, class TUkazatel>
bool CelyPrenos(TVolani volani, int fd, TUkazatel* p, std::size_t n, std::uint64_t kde) {
  while (n > 0) {
    const ssize_t k = volani(fd, p, n, static_cast<off_t>(kde));
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
    kde += static_cast<std::uint64_t>(k);
  }
  return true;
}
bool CelyZapis(int fd, const char* p, std::size_t n, std::uint64_t kde) { return CelyPrenos(::pwrite, fd, p, n, kde); }
bool CeleCteni(int fd, char* p, std::size_t n, std::uint64_t kde) { return CelyPrenos(::pread, fd, p, n, kde); }

// Whether a set-aside row's text holds cells: an empty row is written as one closed tag.
bool MaBunky(const std::string& radek) { return radek.size() < 2 || radek.compare(radek.size() - 2, 2, "/>") != 0; }

// Deflate for the parts of a saved workbook: ISA-L's level 1, which packs the repetitive XML of a
// worksheet a little tighter than zlib's fastest level and several times faster. libzip reads the parts
// one after another, each from its opening to its end, as it closes the package; so one state serves
// them all, begun anew as each part is opened.
class TBalic {
 public:
  static constexpr std::size_t kVstup = std::size_t{64} << 10;
  TBalic() : Uroven(ISAL_DEF_LVL1_DEFAULT), Vstup(kVstup) {}
  // A new stream, for the next part.
  void Zacni() {
    isal_deflate_init(&Proud);
    Proud.level = 1;
    Proud.level_buf = Uroven.data();
    Proud.level_buf_size = static_cast<std::uint32_t>(Uroven.size());
  }
  isal_zstream Proud{};
  std::vector<std::uint8_t> Uroven;   // the level's hash tables and symbols
  std::vector<char> Vstup;            // the part's text on its way in
};

// One part of the package for libzip, deflated while libzip reads it: its text as pieces in memory and,
// for a worksheet with rows set aside, in the scratch file, read in their order. libzip copies data the
// source gives as deflated with its size known as it is; the CRC, known once all is read, is in the
// source's information from then on, which is where libzip takes it after the copy. Nothing of the
// part is held whole, neither its text nor what it packs to.
class TZdrojCasti {
 public:
  TZdrojCasti(TBalic& balic, int soubor) : Balic(balic), Soubor(soubor) { zip_error_init(&Chyba); }
  ~TZdrojCasti() { zip_error_fini(&Chyba); }
  TZdrojCasti(const TZdrojCasti&) = delete;
  TZdrojCasti& operator=(const TZdrojCasti&) = delete;

  void Pridej(const std::string& text) {
    if (!text.empty()) Kusy.push_back({text.data(), 0, text.size()});
    Velikost += text.size();
  }
  void Pridej(std::uint64_t pozice, std::uint64_t delka) {
    if (delka > 0) Kusy.push_back({nullptr, pozice, delka});
    Velikost += delka;
  }

  static zip_int64_t Prikaz(void* ud, void* data, zip_uint64_t delka, zip_source_cmd_t prikaz) {
    auto* z = static_cast<TZdrojCasti*>(ud);
    switch (prikaz) {
      case ZIP_SOURCE_OPEN:
        z->Kus = 0;
        z->VKusu = 0;
        z->Crc = 0;
        z->Precteno = false;
        z->Sbaleno = false;
        z->Balic.Zacni();
        return 0;
      case ZIP_SOURCE_READ: return z->Cti(static_cast<std::uint8_t*>(data), delka);
      case ZIP_SOURCE_CLOSE: return 0;
      case ZIP_SOURCE_STAT: {
        if (delka < sizeof(zip_stat_t)) return -1;
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->mtime = z->Cas;
        st->size = z->Velikost;
        // An empty part is stored, as libzip stores it.
        st->comp_method = z->Velikost == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        st->valid = ZIP_STAT_MTIME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        if (z->Velikost == 0) {
          st->comp_size = 0;
          st->crc = 0;
          st->valid |= ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
        } else if (z->Sbaleno) {
          st->crc = z->Crc;
          st->valid |= ZIP_STAT_CRC;
        }
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        if (delka < sizeof(zip_file_attributes_t)) return -1;
        auto* a = static_cast<zip_file_attributes_t*>(data);
        zip_file_attributes_init(a);
        if (z->Velikost > 0) {   // the entry's header says "deflated at the fastest level", as libzip's own level 1 does
          a->valid = ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
          a->general_purpose_bit_flags = 2 << 1;
          a->general_purpose_bit_mask = 3 << 1;
        }
        return 0;
      }
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&z->Chyba, data, delka);
      case ZIP_SOURCE_FREE: delete z; return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&z->Chyba, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

 private:
  struct TKus {
    const char* Text;          // nullptr: in the file
    std::uint64_t Pozice;
    std::uint64_t Delka;
  };
  TBalic& Balic;
  int Soubor;
  std::vector<TKus> Kusy;
  std::uint64_t Velikost = 0;
  std::size_t Kus = 0;
  std::uint64_t VKusu = 0;
  std::uint32_t Crc = 0;
  bool Precteno = false;   // all the text has gone to the deflate stream
  bool Sbaleno = false;    // and all it packs to to libzip
  std::time_t Cas = std::time(nullptr);
  zip_error_t Chyba;

  // Up to `delka` bytes of the text, in order, from memory and from the file.
  std::int64_t Nacti(char* cil, std::size_t delka) {
    std::size_t precteno = 0;
    while (precteno < delka && Kus < Kusy.size()) {
      const TKus& k = Kusy[Kus];
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(delka - precteno, k.Delka - VKusu));
      if (k.Text != nullptr) {
        std::memcpy(cil + precteno, k.Text + VKusu, n);
      } else {
        errno = 0;   // a file that ends early tells no error
        if (!CeleCteni(Soubor, cil + precteno, n, k.Pozice + VKusu)) {
          zip_error_set(&Chyba, ZIP_ER_READ, errno);
          return -1;
        }
      }
      precteno += n;
      VKusu += n;
      if (VKusu == k.Delka) {
        ++Kus;
        VKusu = 0;
      }
    }
    return static_cast<std::int64_t>(precteno);
  }

  // The next deflated bytes, up to `delka`; 0 once the stream has ended.
  zip_int64_t Cti(std::uint8_t* cil, zip_uint64_t delka) {
    if (Velikost == 0 || Sbaleno) return 0;
    isal_zstream& p = Balic.Proud;
    p.next_out = cil;
    p.avail_out = static_cast<std::uint32_t>(std::min<zip_uint64_t>(delka, UINT32_MAX));
    while (p.avail_out > 0 && p.internal_state.state != ZSTATE_END) {
      if (p.avail_in == 0 && !Precteno) {
        const std::int64_t n = Nacti(Balic.Vstup.data(), Balic.Vstup.size());
        if (n < 0) return -1;
        auto* vstup = reinterpret_cast<std::uint8_t*>(Balic.Vstup.data());
        Crc = crc32_gzip_refl(Crc, vstup, static_cast<std::uint64_t>(n));
        p.next_in = vstup;
        p.avail_in = static_cast<std::uint32_t>(n);
        Precteno = Kus == Kusy.size();
        p.end_of_stream = Precteno ? 1 : 0;
      }
      if (isal_deflate(&p) != COMP_OK) {
        zip_error_set(&Chyba, ZIP_ER_INTERNAL, 0);
        return -1;
      }
    }
    Sbaleno = p.internal_state.state == ZSTATE_END;
    return static_cast<zip_int64_t>(delka - p.avail_out);
  }
};

}  // namespace

struct TSesit::TData {
  fs::path Soubor;
  std::string JmenoListu;
  std::map<std::string, std::string> Casti;   // package parts by name
  std::vector<std::string> Poradi;            // part names in the order of the package
  std::string CastSesitu;                     // "xl/workbook.xml"
  std::string CastListu;                      // "xl/worksheets/sheet1.xml"
  std::string CastStylu;                      // "xl/styles.xml" (may be missing)
  pugi::xml_document Sesit;
  pugi::xml_document List;
  pugi::xml_document Styly;
  std::unordered_map<std::string, pugi::xml_node> UzlyJmen;
  bool JmenaPlatna = false;
  struct TPoziceJmena {
    std::uint64_t Generace = 0;
    bool Nalezena = false;
    long Radek = 0;
    long Sloupec = 0;
  };
  std::unordered_map<std::string, TPoziceJmena> PoziceJmen;   // by the name as asked for
  std::uint64_t GeneraceJmen = 1;                              // grows when the names' references change
  // For each defined name, in the order of the file: a text of the name that a rewriting moving none of
  // its references leaves as it is, and the lowest-lying row its references of the worksheet name (0
  // when none). Rows inserted below that row leave the name as it is: a report inserts its rows below
  // the names' references, one at a time, and the text is then not read again at each row.
  struct TJmenoNadVlozenim {
    bool Platne = false;
    std::string Text;
    long NejnizsiRadek = 0;
  };
  std::vector<TJmenoNadVlozenim> JmenaNadVlozenim;
  bool StylyNacteny = false;
  bool StylyZmeneny = false;
  std::map<std::pair<int, int>, int> OkrajoveStyly;   // (style, weight) → style with that bottom border

  pugi::xml_node Koren() { return List.document_element(); }
  // The worksheet's data element, found once per tree (every cell access goes through it).
  pugi::xml_node DataUzel;
  pugi::xml_node Data() {
    if (!DataUzel) DataUzel = zajistiDite(Koren(), "sheetData", kPoradiListu);
    return DataUzel;
  }

  // Rows by number, built when first needed. Inserting and deleting rows keep it up to date, so that
  // a change costs what the rows below it need and not a walk over the whole sheet.
  std::map<long, pugi::xml_node> Radky;
  bool RadkyPlatne = false;
  void ZajistiRadky() {
    if (RadkyPlatne) return;
    ZapomenNalezene();
    Radky.clear();
    for (pugi::xml_node r : Data().children())
      if (mistni(r.name()) == "row") Radky.emplace(radekUzlu(r), r);
    RadkyPlatne = true;
  }

  // Rows that may hold a formula (every row that does is here; a row may stay after its formulas are
  // gone). Moving references then visits these rows only.
  std::set<long> RadkyVzorcu;

  // Rows copied from (the pattern rows of a report, copied again for every line or page), the first
  // few of them: they are the last to be set aside, as each setting aside and bringing back costs a
  // print and a parse of the row. Which rows are set aside changes nothing of what is written.
  std::set<long> RadkyVzoru;
  static constexpr std::size_t kVzoru = 32;
  void ZdrojKopie(long prvni, long posledni) {
    for (long r = prvni; r <= posledni && RadkyVzoru.size() < kVzoru; ++r) RadkyVzoru.insert(r);
  }

  // Moves the numbers of the rows from `od` on by `posun` (rows the move would cover must be gone).
  static void PosunRadky(std::map<long, pugi::xml_node>& radky, long od, long posun) {
    std::vector<std::map<long, pugi::xml_node>::node_type> uzly;
    for (auto it = radky.lower_bound(od); it != radky.end();) uzly.push_back(radky.extract(it++));
    for (auto& u : uzly) {
      u.key() += posun;
      radky.insert(radky.end(), std::move(u));
    }
  }
  static void PosunRadky(std::set<long>& radky, long od, long posun) {
    std::vector<long> cisla(radky.lower_bound(od), radky.end());
    radky.erase(radky.lower_bound(od), radky.end());
    for (long r : cisla) radky.insert(radky.end(), r + posun);
  }

  // Rows not used for a while are kept as their XML text (as the file will hold them), which takes a
  // fraction of the tree's memory; a row used again goes back into the tree. Rows with formulas stay in
  // the tree. Once any row has been set aside, rows are written out in the order of their numbers.
  static constexpr std::size_t kVeStromu = 64;
  std::map<long, std::string> Odlozene;
  bool NecoOdlozeno = false;
  std::size_t Hranice = 2 * kVeStromu;
  std::uint64_t Tik = 0;
  std::unordered_map<pugi::xml_node_struct*, std::uint64_t> Pouziti;
  // A row counts as used now: found, or just made (a row inserted ahead of the one being filled is
  // filled soon, and must not be the first to be set aside).
  void Pouzit(pugi::xml_node radek) { Pouziti[radek.internal_object()] = ++Tik; }

  static void PosunRadky(std::map<long, std::string>& radky, long od, long posun) {
    std::vector<std::map<long, std::string>::node_type> uzly;
    for (auto it = radky.lower_bound(od); it != radky.end();) uzly.push_back(radky.extract(it++));
    for (auto& u : uzly) {
      u.key() += posun;
      radky.insert(radky.end(), std::move(u));
    }
  }

  void Odloz(long cislo) {
    auto it = Radky.find(cislo);
    if (it == Radky.end()) return;
    ZapomenNalezene();
    ZapomenVzor(cislo);
    std::string text;
    TZapisDoTextu w(text);
    it->second.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    text.shrink_to_fit();
    Pouziti.erase(it->second.internal_object());
    Data().remove_child(it->second);
    Radky.erase(it);
    VratBlokS(cislo);
    ZapomenIndex();
    PridanoDoOdlozenych += text.size();
    Odlozene[cislo] = std::move(text);
    NecoOdlozeno = true;
  }

  // Brings a set-aside row back into the tree (at the end of the sheet's data: the order of the rows
  // is kept by their numbers).
  void Vrat(long cislo) {
    if (!Bloky.empty()) {
      // A row in the scratch file comes back with the rows of its block.
      auto b = BlokS(cislo);
      if (b != Bloky.end() && std::binary_search(b->second.Radky.begin(), b->second.Radky.end(),
                                                 std::pair<long, std::uint32_t>(cislo - b->second.Posun, 0),
                                                 [](const auto& x, const auto& y) { return x.first < y.first; }))
        VratBlok(b);
    }
    // A row past the set-aside ones (a report filling the sheet downwards) is not looked for.
    if (Odlozene.empty() || cislo < Odlozene.begin()->first || cislo > Odlozene.rbegin()->first) return;
    auto it = Odlozene.find(cislo);
    if (it == Odlozene.end()) return;
    pugi::xml_document kus;
    CtiRadek(it->second, kus);
    pugi::xml_node uzel = Data().append_copy(kus.document_element());
    ZapomenIndex();
    Odlozene.erase(it);
    Radky.emplace(cislo, uzel);
  }

  // A set-aside row's text as a document whose element is the row, as the tree held it.
  static void CtiRadek(const std::string& text, pugi::xml_document& kus) {
    // Without end-of-line normalisation: a carriage return the tree held is written as it is.
    kus.load_buffer(text.data(), text.size(), kCteni & ~pugi::parse_eol);
    // An element the tree held with an empty text ("<t></t>") reads back without one: it gets it again,
    // so that it is written as before.
    std::vector<pugi::xml_node> prazdne;
    std::vector<pugi::xml_node> zasobnik{kus.document_element()};
    while (!zasobnik.empty()) {
      pugi::xml_node e = zasobnik.back();
      zasobnik.pop_back();
      if (!e.first_child()) {
        const std::ptrdiff_t od = e.offset_debug();
        if (od >= 0) {
          std::size_t k = static_cast<std::size_t>(od);
          char uvozovka = 0;
          while (k < text.size() && (uvozovka != 0 || text[k] != '>')) {
            if (uvozovka != 0 && text[k] == uvozovka) uvozovka = 0;
            else if (uvozovka == 0 && (text[k] == '"' || text[k] == '\'')) uvozovka = text[k];
            ++k;
          }
          if (k < text.size() && k > 0 && text[k - 1] != '/') prazdne.push_back(e);
        }
      }
      for (pugi::xml_node d : e.children())
        if (d.type() == pugi::node_element) zasobnik.push_back(d);
    }
    for (pugi::xml_node e : prazdne) e.append_child(pugi::node_pcdata);
  }

  // A set-aside row's text renumbered to row `novy`: in its text where it has the plain form, else
  // through its tree, as a row brought back, renumbered and set aside again is written.
  static std::string PrecislovanyText(std::string text, long novy) {
    if (PrecislujText(text, novy)) return text;
    pugi::xml_document kus;
    CtiRadek(text, kus);
    PrecislujRadek(kus.document_element(), novy);
    std::string out;
    TZapisDoTextu w(out);
    kus.document_element().print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
  }

  // Sets aside the rows used longest ago when the tree holds too many. Called where no row node is held.
  void Uklid() {
    if (!RadkyPlatne) return;
    if (Radky.size() <= Hranice) {
      // Rows made as text pass the tree by, but what is written into the tree meanwhile (formulas
      // moved at every inserted row) leaves its pages as rows set aside do.
      if (OdlozenoOdSetreseni >= 16 * kVeStromu) Setres();
      OdlozNaDisk();
      return;
    }
    std::vector<std::pair<std::uint64_t, long>> kandidati;
    for (const auto& [cislo, uzel] : Radky) {
      if (RadkyVzorcu.count(cislo) != 0) continue;
      auto p = Pouziti.find(uzel.internal_object());
      const std::uint64_t naposledy = RadkyVzoru.count(cislo) != 0 ? UINT64_MAX : p == Pouziti.end() ? 0 : p->second;
      kandidati.emplace_back(naposledy, cislo);
    }
    if (kandidati.size() > kVeStromu) {
      const auto konec = kandidati.end() - static_cast<std::ptrdiff_t>(kVeStromu);
      std::nth_element(kandidati.begin(), konec, kandidati.end());
      for (auto it = kandidati.begin(); it != konec; ++it) Odloz(it->second);
      OdlozenoOdSetreseni += static_cast<std::size_t>(konec - kandidati.begin());
    }
    // The tree frees a page of its memory only when everything on it is gone, so that a few rows left
    // on many pages would keep them all: after many rows are set aside, the tree is made afresh. It is
    // read again from its text, as a row set aside comes back, and not copied node by node: its names
    // and values then lie in the text read, and the cells copied from the pattern rows share them
    // instead of each copy allocating its own.
    if (OdlozenoOdSetreseni >= 16 * kVeStromu) Setres();
    Hranice = std::max(2 * kVeStromu, Radky.size() + kVeStromu);
    OdlozNaDisk();
  }

  // Makes the tree afresh from its text, so that the memory of rows gone from it is freed.
  void Setres() {
    OdlozenoOdSetreseni = 0;
    {
      std::map<long, std::uint64_t> pouzitiRadku;   // the rows' last use goes with them into the copy
      for (const auto& [cislo, uzel] : Radky)
        if (auto p = Pouziti.find(uzel.internal_object()); p != Pouziti.end()) pouzitiRadku.emplace(cislo, p->second);
      // The old tree goes before the new one is read, so that the two are never held together.
      const std::string text = xmlText(List);
      TextyVzoru.clear();
      List.reset();
      CtiRadek(text, List);
      DataUzel = {};
      ZapomenNalezene();
      RadkyPlatne = false;
      ZajistiRadky();
      Pouziti.clear();
      for (const auto& [cislo, tik] : pouzitiRadku)
        if (auto r = Radky.find(cislo); r != Radky.end()) Pouziti[r->second.internal_object()] = tik;
      SlouceniPlatne = false;
      SlouceniSeznam.clear();
    }
  }
  std::size_t OdlozenoOdSetreseni = 0;

  void OdlozVse() {
    std::vector<long> cisla;
    for (const auto& [cislo, uzel] : Radky) cisla.push_back(cislo);
    for (long c : cisla) Odloz(c);
  }

  // Set-aside rows beyond a few MiB go on to a scratch file in blocks of neighbouring rows, so that a
  // large worksheet takes no more memory than a small one; saving reads them back in their order. A
  // block covers the rows from its first to its last number, and no set-aside row in memory lies in
  // that range: a row of the range that is set aside or used brings the whole block back. Rows
  // inserted or deleted above a block move it whole: its rows are renumbered in their text when read.
  struct TBlok {
    long Posledni = 0;
    long PosledniPlny = 0;                              // the last row holding cells (0 when none)
    long Posun = 0;                                     // rows moved by since written (not yet in their text)
    std::uint64_t Pozice = 0;                           // where its text starts in the scratch file
    std::uint64_t Delka = 0;
    std::vector<std::pair<long, std::uint32_t>> Radky;   // its rows' numbers and text lengths, in order
  };
  std::map<long, TBlok> Bloky;   // by their first row
  std::FILE* Odklad = nullptr;
  std::uint64_t KonecOdkladu = 0;
  bool OdkladSelhal = false;
  static constexpr std::size_t kVPameti = std::size_t{512} << 10;   // set-aside text kept in memory at most
  static constexpr std::size_t kBlok = std::size_t{256} << 10;

  ~TData() {
    if (Odklad != nullptr) std::fclose(Odklad);
  }

  bool MaOdlozene() const { return !Odlozene.empty() || !Bloky.empty(); }

  // The block whose range holds row `cislo` (Bloky.end() when none).
  std::map<long, TBlok>::iterator BlokS(long cislo) {
    auto it = Bloky.upper_bound(cislo);
    if (it == Bloky.begin()) return Bloky.end();
    --it;
    return it->second.Posledni >= cislo ? it : Bloky.end();
  }

  // A block's text as the scratch file holds it, read into a buffer kept for the next block (valid until
  // the next block is read).
  std::unique_ptr<char[]> CteniBloku;
  std::size_t VelikostCteniBloku = 0;
  std::string_view TextBloku(const TBlok& blok) {
    const auto delka = static_cast<std::size_t>(blok.Delka);
    if (delka > VelikostCteniBloku) {
      CteniBloku = std::make_unique_for_overwrite<char[]>(delka);
      VelikostCteniBloku = delka;
    }
    if (!CeleCteni(::fileno(Odklad), CteniBloku.get(), delka, blok.Pozice))
      throw ESesit("Odložené řádky listu nelze přečíst.");
    return {CteniBloku.get(), delka};
  }

  void VratBlok(std::map<long, TBlok>::iterator b) {
    ZapomenIndex();
    const std::string_view text = TextBloku(b->second);
    PridanoDoOdlozenych += text.size();
    std::size_t od = 0;
    const long posun = b->second.Posun;
    for (const auto& [cislo, delka] : b->second.Radky) {
      if (posun == 0)
        Odlozene.emplace_hint(Odlozene.end(), cislo, text.substr(od, delka));
      else
        Odlozene.emplace_hint(Odlozene.end(), cislo + posun, PrecislovanyText(std::string(text.substr(od, delka)), cislo + posun));
      od += delka;
    }
    Bloky.erase(b);
  }

  // Brings back a block that begins above row `od` and reaches it, before rows from `od` on move.
  void VratBlokPres(long od) {
    if (Bloky.empty()) return;
    if (auto b = BlokS(od); b != Bloky.end() && b->first < od) VratBlok(b);
  }
  // Moves the blocks from row `od` on by `posun` (rows the move would cover must be gone).
  void PosunBloky(long od, long posun) {
    if (Bloky.empty()) return;
    std::vector<std::map<long, TBlok>::node_type> uzly;
    for (auto it = Bloky.lower_bound(od); it != Bloky.end();) uzly.push_back(Bloky.extract(it++));
    for (auto& u : uzly) {
      u.key() += posun;
      u.mapped().Posledni += posun;
      if (u.mapped().PosledniPlny > 0) u.mapped().PosledniPlny += posun;
      u.mapped().Posun += posun;
      Bloky.insert(Bloky.end(), std::move(u));
    }
  }

  // Before rows prvni..posledni are deleted: blocks wholly among them go, blocks partly among them
  // come back.
  void SmazBloky(long prvni, long posledni) {
    if (Bloky.empty()) return;
    auto b = BlokS(prvni);
    if (b == Bloky.end()) b = Bloky.lower_bound(prvni);
    while (b != Bloky.end() && b->first <= posledni) {
      auto dalsi = std::next(b);
      if (b->first >= prvni && b->second.Posledni <= posledni)
        Bloky.erase(b);
      else
        VratBlok(b);
      b = dalsi;
    }
  }

  // Writes the moved blocks anew with their rows renumbered, so that the file holds what is saved; a
  // block that cannot be written comes back into memory.
  void SrovnejBloky() {
    ZapomenIndex();
    for (auto b = Bloky.begin(); b != Bloky.end();) {
      auto dalsi = std::next(b);
      TBlok& blok = b->second;
      if (blok.Posun != 0) {
        const std::string_view text = TextBloku(blok);
        std::string& novy = NovyTextBloku;   // its buffer is kept for the next block
        novy.clear();
        novy.reserve(text.size() + text.size() / 8);
        std::size_t od = 0;
        for (auto& [cislo, delka] : blok.Radky) {
          // Each row renumbered straight into the block's new text; one of another form goes through
          // its tree.
          const std::size_t zacatekRadku = novy.size();
          if (!PripojPrecislovany(text.substr(od, delka), cislo + blok.Posun, novy))
            novy += PrecislovanyText(std::string(text.substr(od, delka)), cislo + blok.Posun);
          od += delka;
          cislo += blok.Posun;
          delka = static_cast<std::uint32_t>(novy.size() - zacatekRadku);
        }
        if (CelyZapis(::fileno(Odklad), novy.data(), novy.size(), KonecOdkladu)) {
          blok.Pozice = KonecOdkladu;
          blok.Delka = novy.size();
          blok.Posun = 0;
          KonecOdkladu += novy.size();
        } else {
          // The block's rows are written into memory as they are renumbered.
          PridanoDoOdlozenych += novy.size();
          std::size_t z = 0;
          for (const auto& [cislo, delka] : blok.Radky) {
            Odlozene.emplace(cislo, novy.substr(z, delka));
            z += delka;
          }
          Bloky.erase(b);
        }
      }
      b = dalsi;
    }
  }
  std::string NovyTextBloku;
  std::string TextNovehoBloku;
  void VratBlokS(long cislo) {
    if (Bloky.empty()) return;
    if (auto b = BlokS(cislo); b != Bloky.end()) VratBlok(b);
  }

  // What the set-aside text in memory held when it was last counted, and the text set aside since:
  // the rows are counted again only when the two together pass the limit, not at every look.
  std::size_t NaposledySecteno = 0;
  std::size_t PridanoDoOdlozenych = 0;

  // Writes the set-aside rows of the lowest numbers to the scratch file while more than kVPameti of
  // their text is in memory (they are the rows a report has gone past); a failing file keeps them.
  void OdlozNaDisk() {
    if (OdkladSelhal) return;
    // Rows leave memory and are renumbered elsewhere too: the sum is an estimate until counted.
    if (NaposledySecteno + PridanoDoOdlozenych <= 2 * kVPameti) return;
    std::size_t vPameti = 0;
    for (const auto& [cislo, text] : Odlozene) vPameti += text.size();
    NaposledySecteno = vPameti;
    PridanoDoOdlozenych = 0;
    if (vPameti <= 2 * kVPameti) return;
    if (Odklad == nullptr) {
      Odklad = std::tmpfile();
      if (Odklad == nullptr) {
        OdkladSelhal = true;
        return;
      }
      // Programs started while the workbook is open do not inherit it.
      ::fcntl(::fileno(Odklad), F_SETFD, FD_CLOEXEC);
    }
    const int fd = ::fileno(Odklad);
    ZapomenIndex();
    std::string& kus = TextNovehoBloku;   // its buffer is kept for the next blocks
    while (vPameti > kVPameti && !Odlozene.empty()) {
      const long prvni = Odlozene.begin()->first;
      const auto dalsiBlok = Bloky.upper_bound(prvni);
      long hranice = dalsiBlok == Bloky.end() ? LONG_MAX : dalsiBlok->first;
      // A block ends before the next row of the tree, so that setting that row aside (at the latest
      // when the workbook is saved) does not bring the block back into memory.
      if (RadkyPlatne)
        if (const auto dalsiRadek = Radky.upper_bound(prvni); dalsiRadek != Radky.end())
          hranice = std::min(hranice, dalsiRadek->first);
      TBlok blok;
      kus.clear();
      auto it = Odlozene.begin();
      while (it != Odlozene.end() && it->first < hranice && kus.size() < kBlok && vPameti - kus.size() > kVPameti) {
        blok.Radky.emplace_back(it->first, static_cast<std::uint32_t>(it->second.size()));
        if (MaBunky(it->second)) blok.PosledniPlny = it->first;
        blok.Posledni = it->first;
        kus += it->second;
        ++it;
      }
      blok.Pozice = KonecOdkladu;
      blok.Delka = kus.size();
      if (!CelyZapis(fd, kus.data(), kus.size(), KonecOdkladu)) {
        OdkladSelhal = true;
        return;
      }
      KonecOdkladu += kus.size();
      vPameti -= kus.size();
      Odlozene.erase(Odlozene.begin(), it);
      blok.Radky.shrink_to_fit();
      Bloky.emplace(prvni, std::move(blok));
    }
    NaposledySecteno = vPameti;
  }

  // A set-aside row renumbered in its text; false when its text is not of the plain form this expects.
  static bool PrecislujText(std::string& t, long novy) {
    std::string out;
    out.reserve(t.size() + 16);
    if (!PripojPrecislovany(t, novy, out)) return false;
    t = std::move(out);
    return true;
  }

  // Runs of tags a cell written by the layer holds, none of them a cell or prefixed.
  static constexpr std::string_view kZacatekTextu = "<is><t xml:space=\"preserve\">";
  static constexpr std::string_view kKonecTextu = "</t></is></c>";
  static constexpr std::string_view kKonecCisla = "</v></c>";

  // PripojPrecislovany of a row as the layer writes it, in one pass: the row's tag starts the text with
  // its number first ("<row r=\"12\""), every cell starts with its plain address ("<c r=\"AB12\""), and
  // no other tag is named "c" or has a prefix. False (with `out` as it was) for a text of any other form,
  // which the general walk then renumbers as it does; where this one renumbers, the walk gives the same.
  static bool PripojPrecislovanyProsty(std::string_view text, long novy, std::string& out) {
    const char* const zacatek = text.data();
    const char* const konec = zacatek + text.size();
    if (text.size() < 10 || std::memcmp(zacatek, "<row r=\"", 8) != 0) return false;
    const char* q = zacatek + 8;
    while (q < konec && *q >= '0' && *q <= '9') ++q;
    if (q == zacatek + 8 || q == konec || *q != '"') return false;
    char cislo[24];
    const std::size_t delkaCisla = static_cast<std::size_t>(std::to_chars(cislo, cislo + sizeof cislo, novy).ptr - cislo);
    const std::size_t puvodni = out.size();
    out.append(zacatek, 8);
    out.append(cislo, delkaCisla);
    const char* hotovo = q;   // the text before this is in `out`
    const char* i = q;
    bool prosty = true;
    while (prosty && i < konec) {
      const char* lt = static_cast<const char*>(std::memchr(i, '<', static_cast<std::size_t>(konec - i)));
      if (lt == nullptr) break;
      // Every "<" has a ">" after it (checked by the caller), so a character follows it.
      if (lt[1] == '/') {   // an end tag; the ends of a text cell or a number cell together
        const std::size_t zbyva = static_cast<std::size_t>(konec - lt);
        if (zbyva >= kKonecTextu.size() && std::memcmp(lt, kKonecTextu.data(), kKonecTextu.size()) == 0)
          i = lt + kKonecTextu.size();
        else if (zbyva >= kKonecCisla.size() && std::memcmp(lt, kKonecCisla.data(), kKonecCisla.size()) == 0)
          i = lt + kKonecCisla.size();
        else
          i = lt + 2;
        continue;
      }
      // The start of a text cell's text and of a number cell's value, as the layer writes them: tags
      // passed over whole, as they would be one by one below.
      if (lt[1] == 'i' && static_cast<std::size_t>(konec - lt) >= kZacatekTextu.size() &&
          std::memcmp(lt, kZacatekTextu.data(), kZacatekTextu.size()) == 0) {
        i = lt + kZacatekTextu.size();
        continue;
      }
      if (lt[1] == 'v' && lt[2] == '>') {
        i = lt + 3;
        continue;
      }
      if (lt[1] == 'c' && konec - lt > 6 && std::memcmp(lt + 2, " r=\"", 4) == 0) {
        const char* z = lt + 6;
        const char* kz = static_cast<const char*>(std::memchr(z, '"', static_cast<std::size_t>(konec - z)));
        const char* cislice = kz != nullptr ? cisloVAdrese(z, kz) : nullptr;
        prosty = cislice != nullptr;
        if (!prosty) break;
        out.append(hotovo, static_cast<std::size_t>(cislice - hotovo));
        out.append(cislo, delkaCisla);
        hotovo = kz;
        i = kz + 1;
        continue;
      }
      // Any other tag is passed over from its name on, unless it is a cell of another form, has a prefix,
      // or is no element.
      const char* k = lt + 1;
      while (k < konec && *k != ' ' && *k != '/' && *k != '>' && *k != ':') ++k;
      prosty = lt[1] != '!' && lt[1] != '?' && k != konec && *k != ':' && !(k - lt == 2 && lt[1] == 'c');
      i = k;
    }
    if (!prosty) {
      out.resize(puvodni);
      return false;
    }
    out.append(hotovo, static_cast<std::size_t>(konec - hotovo));
    return true;
  }

  // Appends a set-aside row's text renumbered to row `novy` to `out`; false (with `out` as it was)
  // when the text is not of the plain form this expects. The row's tag is its first; of the tags after
  // it only cells ("c", with any prefix) are renumbered. Texts and attribute values hold no "<", so a
  // tag of another name is passed over from its name on.
  static bool PripojPrecislovany(std::string_view text, long novy, std::string& out) {
    // A tag left open at the end is no text of this form.
    if (const std::size_t posledni = text.rfind('<'); posledni != std::string_view::npos && text.find('>', posledni) == std::string_view::npos)
      return false;
    if (PripojPrecislovanyProsty(text, novy, out)) return true;
    const std::size_t puvodni = out.size();
    char cislo[24];
    const std::size_t delkaCisla = static_cast<std::size_t>(std::to_chars(cislo, cislo + sizeof cislo, novy).ptr - cislo);
    const char* const zacatek = text.data();
    const char* const konec = zacatek + text.size();
    const char* i = zacatek;
    const char* hotovo = zacatek;   // the text before this is in `out`
    bool radek = true;              // the first tag is the row's
    while (i < konec) {
      const char* lt = static_cast<const char*>(std::memchr(i, '<', static_cast<std::size_t>(konec - i)));
      if (lt == nullptr) break;
      // An end tag holds no attribute: it is passed over whole.
      if (!radek && lt + 1 < konec && lt[1] == '/') {
        i = lt + 2;
        continue;
      }
      // A cell as the layer writes it, its address first ("<c r=\"AB12\""), is renumbered without
      // looking for its tag's end: the scan goes on after the address, as no "<" stands in a tag.
      if (!radek && konec - lt > 6 && std::memcmp(lt, "<c r=\"", 6) == 0) {
        const char* z = lt + 6;
        const char* kz = static_cast<const char*>(std::memchr(z, '"', static_cast<std::size_t>(konec - z)));
        if (kz != nullptr && std::memchr(z, '>', static_cast<std::size_t>(kz - z)) == nullptr) {
          const char* p = cisloVAdrese(z, kz);
          if (p == nullptr) {
            out.resize(puvodni);
            return false;
          }
          out.append(hotovo, static_cast<std::size_t>(p - hotovo));
          out.append(cislo, delkaCisla);
          hotovo = kz;
          i = kz + 1;
          continue;
        }
      }
      const char* k = lt + 1;
      const char* nazev = k;   // the name without its prefix
      while (k < konec && *k != ' ' && *k != '/' && *k != '>') {
        if (*k == ':' && nazev == lt + 1) nazev = k + 1;
        ++k;
      }
      if (!radek && !(k - nazev == 1 && *nazev == 'c')) {
        i = k;
        continue;
      }
      // Every "<" has a ">" after it (checked above); the attribute and its value lie inside the tag.
      const char* gt = static_cast<const char*>(std::memchr(lt, '>', static_cast<std::size_t>(konec - lt)));
      const std::string_view tag(k, static_cast<std::size_t>(gt - k));
      const std::size_t a = tag.find(" r=\"");
      if (a == std::string_view::npos) {
        if (radek) {
          out.resize(puvodni);
          return false;
        }
        i = gt + 1;
        continue;
      }
      const char* z = k + a + 4;
      const char* kz = static_cast<const char*>(std::memchr(z, '"', static_cast<std::size_t>(gt - z)));
      if (kz == nullptr) {
        out.resize(puvodni);
        return false;
      }
      out.append(hotovo, static_cast<std::size_t>(z - hotovo));
      if (!radek) {
        const char* p = cisloVAdrese(z, kz);
        if (p == nullptr) {
          out.resize(puvodni);
          return false;
        }
        out.append(z, static_cast<std::size_t>(p - z));
      }
      out.append(cislo, delkaCisla);
      hotovo = kz;
      i = gt + 1;
      radek = false;
    }
    out.append(hotovo, static_cast<std::size_t>(konec - hotovo));
    return true;
  }

  // Renumbers the set-aside rows from `od` on by `posun`; one whose text cannot be renumbered goes
  // back into the tree under its old number first (the caller renumbers the tree's rows).
  void PosunOdlozene(long od, long posun) {
    ZapomenIndex();
    VratBlokPres(od);
    std::vector<long> vratit;
    for (auto it = Odlozene.lower_bound(od); it != Odlozene.end(); ++it)
      if (!PrecislujText(it->second, it->first + posun)) vratit.push_back(it->first);
    for (long c : vratit) Vrat(c);
    PosunRadky(Odlozene, od, posun);
    PosunBloky(od, posun);
  }

  // Rows made as text. A report copies a pattern row over a new row and fills its cells: the copy is
  // then made straight as the text the row is set aside as (the pattern row's text, written once and
  // kept until the pattern row is looked at again, with the new row's number put into its cells'
  // addresses), and the cells written into a row kept as text are written into that text, as the
  // tree would write them. Whatever else looks at such a row brings it back into the tree.
  struct TVzorRadku {
    pugi::xml_node_struct* Uzel = nullptr;
    bool Pouzitelny = false;
    long Sloupec1 = 0;   // its cells' first and last column (0 when it has none)
    long Sloupec2 = 0;
    std::string Bunky;   // the text of its cells
    std::vector<std::pair<std::size_t, std::size_t>> Cisla;   // where the row number stands in each cell's address
    struct TBunka {
      long Sloupec;
      std::size_t Od;
      std::size_t ZnackaPo;
      std::size_t Po;
    };
    std::vector<TBunka> Polohy;   // where each cell lies in the text of the cells, for a copy's index
    // The text of the cells as made for a row whose number has `DelkaCisla` digits (placeholder digits
    // where the number goes), with where the number stands in it and where each cell lies: a copy to a
    // row of as many digits is this text with its number put in, and its index these places.
    struct TKopie {
      std::size_t DelkaCisla = 0;
      std::string Bunky;
      std::vector<std::size_t> Cisla;
      std::vector<TBunka> Polohy;
    };
    mutable TKopie Kopie;
    const TKopie& KopiePro(std::size_t delkaCisla) const {
      if (Kopie.DelkaCisla == delkaCisla) return Kopie;
      Kopie = TKopie();
      Kopie.DelkaCisla = delkaCisla;
      Kopie.Bunky.reserve(Bunky.size() + Cisla.size() * delkaCisla);
      std::size_t hotovo = 0;
      for (const auto& [kde, kolik] : Cisla) {
        Kopie.Bunky.append(Bunky, hotovo, kde - hotovo);
        Kopie.Cisla.push_back(Kopie.Bunky.size());
        Kopie.Bunky.append(delkaCisla, '0');
        hotovo = kde + kolik;
      }
      Kopie.Bunky.append(Bunky, hotovo, std::string::npos);
      // Each address up to a cell's end has the new number in place of the pattern's.
      if (Polohy.size() == Cisla.size()) {
        std::ptrdiff_t posun = 0;
        for (std::size_t k = 0; k < Polohy.size(); ++k) {
          const TBunka& b = Polohy[k];
          const std::size_t od = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(b.Od) + posun);
          posun += static_cast<std::ptrdiff_t>(delkaCisla) - static_cast<std::ptrdiff_t>(Cisla[k].second);
          Kopie.Polohy.push_back({b.Sloupec, od, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(b.ZnackaPo) + posun),
                                  static_cast<std::size_t>(static_cast<std::ptrdiff_t>(b.Po) + posun)});
        }
      }
      return Kopie;
    }
  };
  std::map<long, TVzorRadku> TextyVzoru;
  void ZapomenVzor(long radek) {
    if (!TextyVzoru.empty()) TextyVzoru.erase(radek);
  }

  // The row `cislo` of the tree as a pattern's text: a pattern row's (one of RadkyVzoru) made when first
  // needed and kept, another row's made into `docasny`.
  const TVzorRadku& VzorRadku(long cislo, pugi::xml_node p, TVzorRadku& docasny) {
    const bool vzor = RadkyVzoru.count(cislo) != 0;
    if (vzor)
      if (auto it = TextyVzoru.find(cislo); it != TextyVzoru.end() && it->second.Uzel == p.internal_object()) return it->second;
    TVzorRadku& v = vzor ? TextyVzoru[cislo] : docasny;
    v = TVzorRadku();
    v.Uzel = p.internal_object();
    long predchozi = 0;
    for (pugi::xml_node c : p.children()) {
      if (c.type() != pugi::node_element || std::strcmp(c.name(), "c") != 0) return v;
      long cr = 0;
      long cs = 0;
      bunkaNaAdresu(c, cr, cs);
      if (cs <= predchozi || cr != cislo) return v;
      if (predchozi == 0) v.Sloupec1 = cs;
      predchozi = cs;
    }
    v.Sloupec2 = predchozi;
    if (predchozi == 0) {
      v.Pouzitelny = true;
      return v;
    }
    std::string t;
    TZapisDoTextu w(t);
    p.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    const std::size_t e = konecZnacky(t, 0);
    if (e == std::string::npos || t.size() < e + 6 || t.compare(t.size() - 6, 6, "</row>") != 0) return v;
    v.Bunky = t.substr(e, t.size() - 6 - e);
    // Every cell's address, the row number in it.
    char cisloText[24];
    const std::string_view cisloRadku(cisloText, static_cast<std::size_t>(std::to_chars(cisloText, cisloText + sizeof cisloText, cislo).ptr - cisloText));
    const std::string_view b = v.Bunky;
    for (std::size_t i = 0; i < b.size();) {
      if (b[i] != '<' || i + 2 >= b.size() || b[i + 1] != 'c') return v;
      const std::size_t te = konecZnacky(b, i);
      if (te == std::string_view::npos) return v;
      bool adresa = false;
      long sloupec = 0;
      if (!atributyZnacky(b.substr(i + 2, te - i - 2), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
            if (jmeno != "r" || adresa) return;
            std::size_t k = 0;
            while (k < hodnota.size() && hodnota[k] >= 'A' && hodnota[k] <= 'Z') sloupec = sloupec * 26 + (hodnota[k++] - 'A' + 1);
            if (hodnota.substr(k) != cisloRadku || k < 1 || k > 3) return;
            adresa = true;
            v.Cisla.emplace_back(static_cast<std::size_t>(hodnota.data() - b.data()) + k, cisloRadku.size());
          }))
        return v;
      if (!adresa || (b[i + 2] != ' ' && b[i + 2] != '>' && b[i + 2] != '/')) return v;
      const std::size_t od = i;
      if (b[te - 2] == '/') {
        i = te;
      } else {
        const std::size_t k = b.find("</c>", te);
        if (k == std::string_view::npos) return v;
        i = k + 4;
      }
      v.Polohy.push_back({sloupec, od, te, i});
    }
    v.Pouzitelny = true;
    return v;
  }

  // The start tag of a row of the tree (without its ">"), as the row is written; with `cislo`, as the row
  // renumbered to that row is written.
  static void ZnackaRadku(pugi::xml_node r, std::string& out, long cislo = 0) {
    out += "<row";
    bool cisloRadku = cislo != 0;
    for (pugi::xml_attribute a : r.attributes()) {
      out += ' ';
      out += a.name();
      out += "=\"";
      if (cisloRadku && std::strcmp(a.name(), "r") == 0) {
        cisloRadku = false;   // the first "r", as the tree renumbers it
        char text[24];
        out.append(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, cislo).ptr - text));
      } else {
        pripojEscapovane(out, a.value(), true);
      }
      out += '"';
    }
  }

  // A row whose cells all go, made anew as text: the row's start tag (`znacka` when given) and the
  // pattern's cells numbered as row `cislo`. A row of the tree leaves it for the set-aside rows; a row
  // that is nowhere yet is made as the tree makes a new row, with its number only.
  void RadekJakoText(long cislo, pugi::xml_node r, const TVzorRadku& vzor, std::string_view znacka = {}) {
    // A row made just before and not yet written into is filled after the rows made with it (a report
    // copies the pattern rows of a line, then fills them): its index is kept.
    if (IndexNovehoRadku && IndexText != nullptr && IndexRadek != cislo) ZapamatujIndex(IndexRadek, *IndexText, IndexBunek);
    std::string text;
    // Room for the start tag, the numbers and the first cells a report writes into the row.
    text.reserve(vzor.Bunky.size() + vzor.Cisla.size() * 8 + 320);
    if (!znacka.empty()) {
      text += znacka;
    } else if (r) {
      ZnackaRadku(r, text);
    } else {
      text += "<row r=\"";
      char cisloText[24];
      text.append(cisloText, static_cast<std::size_t>(std::to_chars(cisloText, cisloText + sizeof cisloText, cislo).ptr - cisloText));
      text += '"';
    }
    std::size_t zacatekBunek = 0;
    if (vzor.Sloupec2 == 0) {
      text += "/>";
    } else {
      text += '>';
      zacatekBunek = text.size();
      char cisloText[24];
      const std::size_t delka = static_cast<std::size_t>(std::to_chars(cisloText, cisloText + sizeof cisloText, cislo).ptr - cisloText);
      const TVzorRadku::TKopie& kopie = vzor.KopiePro(delka);
      text += kopie.Bunky;
      for (const std::size_t kde : kopie.Cisla) std::memcpy(text.data() + zacatekBunek + kde, cisloText, delka);
      text += "</row>";
    }
    ZapomenNalezene();
    ZapomenVzor(cislo);
    if (r) {
      Pouziti.erase(r.internal_object());
      Data().remove_child(r);
      Radky.erase(cislo);
    }
    VratBlokS(cislo);
    ZapomenIndex();
    PridanoDoOdlozenych += text.size();
    std::string& ulozeny = Odlozene[cislo];
    ulozeny = std::move(text);
    NecoOdlozeno = true;
    // The new row's index, from where its cells lie in the pattern: each address up to a cell's end has
    // the new number in place of the pattern's.
    if (vzor.Sloupec2 != 0 && vzor.Polohy.size() == vzor.Cisla.size()) {
      IndexBunek.clear();
      for (const TVzorRadku::TBunka& b : vzor.Kopie.Polohy)
        IndexBunek.push_back({b.Sloupec, b.Od + zacatekBunek, b.ZnackaPo + zacatekBunek, b.Po + zacatekBunek});
      IndexKonec = ulozeny.size() - 6;
      IndexRadek = cislo;
      IndexText = &ulozeny;
      IndexNovehoRadku = true;
    }
  }

  // A cell of a row kept as text in the index of its cells: its column and where it lies (as TBunkaVTextu).
  struct TBunkaIndexu {
    long Sloupec;
    std::size_t Od;
    std::size_t ZnackaPo;
    std::size_t Po;
  };

  // The row VlozRadek made last: its text as made and the format it took from the row above it.
  // Valid where a read of that text (FormatZTextu) gives that format back.
  // With it, where the row's number stands in its text (the digits it has), and the index of its cells
  // made with it: a row inserted below it with a number of as many digits is that text with its own
  // number put in, and has that index.
  struct TVlozenyRadek {
    bool Platny = false;
    std::string Text;
    std::vector<std::pair<std::string, std::string>> Format;
    std::vector<std::pair<long, std::string>> Styly;
    std::size_t DelkaCisla = 0;
    std::vector<std::size_t> Cisla;
    bool Pravidelny = false;
    std::vector<TBunkaIndexu> Bunky;
  };
  TVlozenyRadek PosledniVlozeny;

  // Where the cells of the row kept as text written last lie in its text, so that a report filling the
  // row cell by cell does not read the whole text at every cell. Whatever else changes the set-aside
  // rows drops it.
  long IndexRadek = 0;
  std::string* IndexText = nullptr;
  std::vector<TBunkaIndexu> IndexBunek;
  std::size_t IndexKonec = 0;   // where the row's end tag starts
  // The cell being written into a row kept as text, and what goes into it from ">" on: buffers kept
  // between the cells, so that a cell written costs no allocation.
  std::string NovaBunka;
  std::string ObsahBunky;
  // Whether the row indexed is a row made as text from a pattern and not written into since.
  bool IndexNovehoRadku = false;
  void ZapomenIndex() {
    IndexRadek = 0;
    IndexText = nullptr;
    IndexNovehoRadku = false;
  }

  // Where the cells of rows inserted lately lie, each with the text it was made as: a report that inserts
  // rows ahead of those it fills finds a row's cells without a walk over it while its text is as made (an
  // index depends on the text alone). Kept for the last few rows, by their number when inserted.
  struct TIndexVlozeneho {
    std::string Text;
    std::vector<TBunkaIndexu> Bunky;
  };
  std::map<long, TIndexVlozeneho> IndexyVlozenych;
  static constexpr std::size_t kIndexuVlozenych = 64;
  void ZapamatujIndex(long radek, const std::string& text, std::vector<TBunkaIndexu> bunky) {
    IndexyVlozenych.insert_or_assign(radek, TIndexVlozeneho{text, std::move(bunky)});
    if (IndexyVlozenych.size() > kIndexuVlozenych) IndexyVlozenych.erase(IndexyVlozenych.begin());
  }

  // The cells of a row's text, as najdiBunkuVTextu reads them; false when the text is of another form.
  bool IndexujText(long radek, std::string& text) {
    ZapomenIndex();
    if (auto it = IndexyVlozenych.find(radek); it != IndexyVlozenych.end()) {
      const bool stejny = it->second.Text == text;
      if (stejny) IndexBunek = std::move(it->second.Bunky);
      IndexyVlozenych.erase(it);
      if (stejny) {
        IndexKonec = text.size() - 6;
        IndexRadek = radek;
        IndexText = &text;
        return true;
      }
    }
    IndexBunek.clear();
    std::size_t konec = 0;
    const TTvarRadku tvar = projdiBunkyTextu(text, konec, [&](long sl, std::size_t od, std::size_t znackaPo, std::size_t po) {
      IndexBunek.push_back({sl, od, znackaPo, po});
      return true;
    });
    if (tvar != TTvarRadku::Bunky) return false;   // an empty row is read the long way
    IndexKonec = konec;
    IndexRadek = radek;
    IndexText = &text;
    return true;
  }

  // Column `sloupec` of a row kept as text, through the index where the text has one.
  bool BunkaVTextu(long radek, std::string& text, long sloupec, TBunkaVTextu& b, std::size_t& poradi) {
    if ((IndexRadek != radek || IndexText != &text) && !IndexujText(radek, text)) {
      poradi = SIZE_MAX;
      return najdiBunkuVTextu(text, sloupec, b);
    }
    const auto it = std::lower_bound(IndexBunek.begin(), IndexBunek.end(), sloupec,
                                     [](const TBunkaIndexu& x, long s) { return x.Sloupec < s; });
    poradi = static_cast<std::size_t>(it - IndexBunek.begin());
    b = {};
    if (it == IndexBunek.end()) {
      b.Od = b.Po = IndexKonec;
      return true;
    }
    b.Od = it->Od;
    b.ZnackaPo = it->ZnackaPo;
    b.Nalezena = it->Sloupec == sloupec;
    b.Po = b.Nalezena ? it->Po : it->Od;
    return true;
  }

  // The set-aside row `radek` in memory whose text takes a write of its cells (nullptr when the row is in
  // the tree, in the scratch file or nowhere). With `zalozit`, a row that is nowhere yet (a report
  // filling rows past those it inserted or copied) is made as the text of the empty row the tree would
  // make, and the cells written follow in its text; not in a block's range, nor before anything is set
  // aside (the tree is then written as it is).
  std::string* RadekVTextu(long radek, bool zalozit = false) {
    // The row indexed last is such a row while the index stands: the index goes whenever a set-aside
    // row leaves, moves or comes back into the tree, and is made only for a row that takes a write.
    if (IndexText != nullptr && IndexRadek == radek) return IndexText;
    if (Odlozene.empty() || RadkyVzorcu.count(radek) != 0) return nullptr;
    ZajistiRadky();
    if (Radky.count(radek) != 0) return nullptr;
    auto it = Odlozene.lower_bound(radek);
    if (it != Odlozene.end() && it->first == radek) return &it->second;
    if (!zalozit || BlokS(radek) != Bloky.end()) return nullptr;
    std::string text = "<row r=\"";
    char cislo[24];
    text.append(cislo, static_cast<std::size_t>(std::to_chars(cislo, cislo + sizeof cislo, radek).ptr - cislo));
    text += "\"/>";
    PridanoDoOdlozenych += text.size();
    return &Odlozene.emplace_hint(it, radek, std::move(text))->second;
  }

  // Writes a cell into a row kept as text as CistaBunka and a write would leave it in the tree: the cell's
  // attributes but its type kept, then `zbytek`: its type (" t=\"...\"", `delkaTypu` characters, or
  // none) and what follows from ">" on. False when the text is of another form (nothing is then
  // changed). The cell replaces the old one in the row's text where it stands: the text is not made anew
  // at every cell, and a cell without a type keeps its attributes where they stand.
  bool ZapisDoTextu(long radek, long sloupec, std::string_view zbytek, std::size_t delkaTypu) {
    std::string* t = RadekVTextu(radek, true);
    if (t == nullptr) return false;
    TBunkaVTextu b;
    std::size_t poradi = 0;
    if (!BunkaVTextu(radek, *t, sloupec, b, poradi)) return false;
    // The start of the new cell up to its type: the old cell's start tag without its type, or a new
    // cell's name and address.
    std::size_t zacatek = 0;
    std::string& bunka = NovaBunka;
    bunka.clear();   // its buffer is kept
    if (b.Nalezena) {
      bool maTyp = false;
      std::size_t konecAtributu = 2;   // from the start of the cell
      if (!atributyZnacky(std::string_view(*t).substr(b.Od + 2, b.ZnackaPo - b.Od - 2),
                          [&](std::string_view cely, std::string_view jmeno, std::string_view) {
                            if (jmeno == "t") maTyp = true;
                            konecAtributu = static_cast<std::size_t>(cely.data() + cely.size() - (t->data() + b.Od));
                          }))
        return false;
      if (maTyp) {
        bunka += "<c";
        atributyZnacky(std::string_view(*t).substr(b.Od + 2, b.ZnackaPo - b.Od - 2),
                       [&](std::string_view cely, std::string_view jmeno, std::string_view) {
                         if (jmeno != "t") bunka += cely;
                       });
      } else {
        zacatek = konecAtributu;
      }
    } else {
      bunka += "<c r=\"";
      bunka += TAdresa(radek, sloupec).c_str();
      bunka += '"';
    }
    const std::size_t delka = zacatek + bunka.size() + zbytek.size();   // the new cell's
    const std::size_t znacka = zacatek + bunka.size() + delkaTypu + 1;  // its start tag, to its ">"
    const std::size_t predtim = t->size();
    if (b.PrazdnyRadek) {
      t->resize(b.Od);   // the "/>" closing the empty row goes
      *t += '>';
      *t += bunka;
      *t += zbytek;
      *t += "</row>";
    } else if (zacatek > 0) {
      t->replace(b.Od + zacatek, b.Po - b.Od - zacatek, zbytek);
    } else {
      bunka += zbytek;
      t->replace(b.Od, b.Po - b.Od, bunka);
    }
    if (t->size() > predtim) PridanoDoOdlozenych += t->size() - predtim;
    IndexNovehoRadku = false;
    if (b.PrazdnyRadek || poradi == SIZE_MAX || IndexText != t) {
      ZapomenIndex();
      return true;
    }
    // The index follows the cell written and moves what lies after it.
    const std::ptrdiff_t posun = static_cast<std::ptrdiff_t>(delka) - static_cast<std::ptrdiff_t>(b.Po - b.Od);
    const TBunkaIndexu nova{sloupec, b.Od, b.Od + znacka, b.Od + delka};
    if (b.Nalezena)
      IndexBunek[poradi] = nova;
    else
      IndexBunek.insert(IndexBunek.begin() + static_cast<std::ptrdiff_t>(poradi), nova);
    for (std::size_t k = poradi + 1; k < IndexBunek.size(); ++k) {
      IndexBunek[k].Od = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(IndexBunek[k].Od) + posun);
      IndexBunek[k].ZnackaPo = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(IndexBunek[k].ZnackaPo) + posun);
      IndexBunek[k].Po = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(IndexBunek[k].Po) + posun);
    }
    IndexKonec = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(IndexKonec) + posun);
    return true;
  }

  // What VlozRadek takes from the row above a new row, when that row is kept as text: the row's format
  // attributes and the style of each cell that has one, with their values as the tree would hold
  // them. False when the row is not kept as text or its text is of another form (or holds escapes).
  bool FormatZTextu(long radek, std::vector<std::pair<std::string, std::string>>& atributy,
                    std::vector<std::pair<long, std::string>>& styly) {
    std::string* t = RadekVTextu(radek);
    if (t == nullptr) return false;
    const std::string_view text = *t;
    // The cells' styles, as the cells are walked everywhere else; a row just filled (the row above a
    // report's new row) has its cells in the index, and only their start tags are read.
    bool ok = true;
    const auto stylBunky = [&](long sl, std::size_t od, std::size_t znackaPo) {
      bool maS = false;
      atributyZnacky(text.substr(od + 2, znackaPo - od - 2), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
        if (jmeno != "s" || maS) return;
        maS = true;
        if (hodnota.find('&') != std::string_view::npos) ok = false;
        else styly.emplace_back(sl, std::string(hodnota));
      });
      return ok;
    };
    if (IndexText == t && IndexRadek == radek) {
      for (const TBunkaIndexu& b : IndexBunek)
        if (!stylBunky(b.Sloupec, b.Od, b.ZnackaPo)) break;
    } else {
      std::size_t konec = 0;
      const TTvarRadku tvar = projdiBunkyTextu(text, konec, [&](long sl, std::size_t od, std::size_t znackaPo, std::size_t) {
        return stylBunky(sl, od, znackaPo);
      });
      if (tvar == TTvarRadku::Jiny) return false;
    }
    if (!ok) return false;
    // The row's own format, from its start tag.
    const std::size_t e = konecZnacky(text, 0);
    std::vector<std::pair<std::string_view, std::string_view>> radek1;
    if (!atributyZnacky(text.substr(4, e - 4), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
          radek1.emplace_back(jmeno, hodnota);
        }))
      return false;
    for (const char* a : {"s", "customFormat", "ht", "customHeight"})
      for (const auto& [jmeno, hodnota] : radek1)
        if (jmeno == a) {
          if (hodnota.find('&') != std::string_view::npos) return false;
          atributy.emplace_back(a, std::string(hodnota));
          break;
        }
    return true;
  }

  // The style of a cell and of its row kept as text, as DesetinnaMista reads them from the tree: the
  // cell's "s", else the row's "s" when its format is its own (-1 when neither). False when the row is
  // not kept as text or its text is of another form.
  bool StylZTextu(long radek, long sloupec, int& styl) {
    std::string* t = RadekVTextu(radek);
    if (t == nullptr) return false;
    TBunkaVTextu b;
    std::size_t poradi = 0;
    if (!BunkaVTextu(radek, *t, sloupec, b, poradi)) return false;
    bool ok = true;
    auto cislo = [&](std::string_view h, int& out) {
      // Plain digits only: anything else is read the tree's way.
      if (h.empty() || h.size() > 9 || h.find_first_not_of("0123456789") != std::string_view::npos) {
        ok = false;
        return;
      }
      out = std::atoi(std::string(h).c_str());
    };
    styl = -1;
    if (b.Nalezena) {
      bool maS = false;
      if (!atributyZnacky(std::string_view(*t).substr(b.Od + 2, b.ZnackaPo - b.Od - 2),
                          [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
                            if (jmeno == "s" && !maS) {
                              maS = true;
                              cislo(hodnota, styl);
                            }
                          }))
        return false;
    }
    if (!ok) return false;
    if (styl >= 0) return true;
    const std::size_t e = konecZnacky(*t, 0);
    if (e == std::string::npos) return false;
    bool vlastni = false;
    bool maS = false;
    bool maFormat = false;
    int stylRadku = -1;
    if (!atributyZnacky(std::string_view(*t).substr(4, e - 4), [&](std::string_view, std::string_view jmeno, std::string_view hodnota) {
          if (jmeno == "customFormat" && !maFormat) {
            maFormat = true;
            // As pugixml reads a boolean: by its first character.
            vlastni = !hodnota.empty() && std::strchr("1tTyY", hodnota[0]) != nullptr;
            if (hodnota.find('&') != std::string_view::npos) ok = false;
          } else if (jmeno == "s" && !maS) {
            maS = true;
            cislo(hodnota, stylRadku);
          }
        }))
      return false;
    if (!ok) return false;
    if (vlastni && maS) styl = stylRadku;
    return true;
  }

  // KopirujOblast of one pattern row over a row of the tree, made as text: where the columns copied hold
  // every cell of both rows, the destination row keeps its start tag and gets the pattern's cells. False
  // (nothing changed) where the copy is of another kind: it is then made in the tree.
  bool KopirujRadekJakoText(const TOblast& zdroj, long dr, long ds) {
    if (zdroj.Radek1 != zdroj.Radek2 || dr == 0 || ds != 0 || zdroj.Sloupec1 > zdroj.Sloupec2) return false;
    const long p = zdroj.Radek1;
    const long cil = p + dr;
    if (RadkyVzorcu.count(p) != 0 || RadkyVzorcu.count(cil) != 0) return false;
    ZajistiRadky();
    const auto pIt = Radky.find(p);
    const auto cilIt = Radky.find(cil);
    if (pIt == Radky.end()) return false;
    // The destination is a row of the tree or a row that is nowhere yet (not set aside, in memory or in
    // the scratch file).
    if (cilIt == Radky.end() && BlokS(cil) != Bloky.end()) return false;
    // A destination kept as text keeps its start tag (without its ">"), when all its cells go.
    std::string znacka;
    if (cilIt == Radky.end()) {
      if (const auto t = Odlozene.find(cil); t != Odlozene.end()) {
        std::string& text = t->second;
        if (text.size() > 6 && text.compare(0, 5, "<row ") == 0 && konecZnacky(text, 0) == text.size() &&
            text.compare(text.size() - 2, 2, "/>") == 0) {
          znacka = text.substr(0, text.size() - 2);   // an empty row
        } else {
          if (!IndexujText(cil, text)) return false;
          for (const TBunkaIndexu& b : IndexBunek)
            if (b.Sloupec < zdroj.Sloupec1 || b.Sloupec > zdroj.Sloupec2) return false;
          znacka = text.substr(0, konecZnacky(text, 0) - 1);
        }
      }
    }
    TVzorRadku docasny;
    const TVzorRadku& vzor = VzorRadku(p, pIt->second, docasny);
    if (!vzor.Pouzitelny || (vzor.Sloupec2 != 0 && (vzor.Sloupec1 < zdroj.Sloupec1 || vzor.Sloupec2 > zdroj.Sloupec2))) return false;
    const pugi::xml_node cilUzel = cilIt != Radky.end() ? cilIt->second : pugi::xml_node();
    // Every child of the destination is a cell the copy replaces.
    for (pugi::xml_node c : cilUzel.children()) {
      if (c.type() != pugi::node_element || std::strcmp(c.name(), "c") != 0) return false;
      long cr = 0;
      long cs = 0;
      bunkaNaAdresu(c, cr, cs);
      if (cs < zdroj.Sloupec1 || cs > zdroj.Sloupec2) return false;
    }
    RadekJakoText(cil, cilUzel, vzor, znacka);
    ++OdlozenoOdSetreseni;   // counted as a row set aside, for making the tree afresh
    OdlozNaDisk();
    return true;
  }

  // KopirujRadky of one row of the tree over a row of the tree, a row kept as text in memory or a row that
  // is nowhere yet, made as text: the source's start tag and cells numbered as the destination. False
  // (nothing changed) where the copy is of another kind (formulas, a destination in the scratch file, a
  // source not of the form a pattern's text is made of): it is then made in the tree.
  bool KopirujCelyRadekJakoText(long zdroj, pugi::xml_node zdrojUzel, long cil) {
    if (!zdrojUzel || RadkyVzorcu.count(zdroj) != 0 || RadkyVzorcu.count(cil) != 0) return false;
    ZajistiRadky();
    const auto cilIt = Radky.find(cil);
    if (cilIt == Radky.end() && BlokS(cil) != Bloky.end()) return false;
    TVzorRadku docasny;
    const TVzorRadku& vzor = VzorRadku(zdroj, zdrojUzel, docasny);
    if (!vzor.Pouzitelny) return false;
    std::string znacka;
    ZnackaRadku(zdrojUzel, znacka, cil);
    RadekJakoText(cil, cilIt != Radky.end() ? cilIt->second : pugi::xml_node(), vzor, znacka);
    ++OdlozenoOdSetreseni;   // counted as a row set aside, for making the tree afresh
    OdlozNaDisk();
    return true;
  }

  // The row found last, while it stays in the tree under its number: a report fills a row cell by cell.
  long NalezenyRadek = 0;
  pugi::xml_node NalezenyUzel;
  // A cell of that row such that no cell up to it lies right of its column: a cell further right is
  // looked for after it. Rows and cells that go or move drop both.
  pugi::xml_node NapovedaRadek;
  pugi::xml_node NapovedaBunka;
  long NapovedaSloupec = 0;
  void ZapomenNalezene() {
    NalezenyUzel = {};
    NapovedaRadek = {};
    NapovedaBunka = {};
    RadekSloupcu = {};
  }

  // The cells of one row by their column, for a row whose cells stand in the order of their columns,
  // each column once (as the layer writes them): a report fills a row cell by cell in any order, and
  // each cell is then found without a walk over the row. Dropped with the hints above.
  static constexpr long kSloupcuVSeznamu = 1024;
  pugi::xml_node RadekSloupcu;
  bool SloupcePravidelne = false;
  std::vector<pugi::xml_node> Sloupce;   // index = column; an empty node where the row has no cell
  void NactiSloupce(pugi::xml_node r) {
    RadekSloupcu = r;
    Sloupce.clear();
    SloupcePravidelne = true;
    long predchozi = 0;
    for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
      if (mistni(c.name()) != "c") continue;
      long cr = 0;
      long cs = 0;
      bunkaNaAdresu(c, cr, cs);
      if (cs <= predchozi || cs > kSloupcuVSeznamu) {
        SloupcePravidelne = false;
        return;
      }
      Sloupce.resize(static_cast<std::size_t>(cs) + 1);
      Sloupce[static_cast<std::size_t>(cs)] = c;
      predchozi = cs;
    }
  }

  pugi::xml_node NajdiRadek(long radek, bool zalozit) {
    ZapomenVzor(radek);
    if (NalezenyUzel && NalezenyRadek == radek) return NalezenyUzel;
    pugi::xml_node data = Data();
    ZajistiRadky();
    if (MaOdlozene()) Vrat(radek);
    auto it = Radky.lower_bound(radek);
    if (it != Radky.end() && it->first == radek) {
      Pouzit(it->second);
      NalezenyRadek = radek;
      NalezenyUzel = it->second;
      return it->second;
    }
    if (!zalozit) return {};
    pugi::xml_node novy = it != Radky.end() ? data.insert_child_before("row", it->second) : data.append_child("row");
    novy.append_attribute("r") = radek;
    Radky.emplace_hint(it, radek, novy);
    Pouzit(novy);
    // A row just made is filled next.
    NalezenyRadek = radek;
    NalezenyUzel = novy;
    return novy;
  }

  // A row copied from, found as NajdiRadek finds it; a row of the tree keeps the text kept of it as a
  // pattern, as the copy leaves it as it is.
  pugi::xml_node NajdiZdroj(long radek) {
    ZajistiRadky();
    if (const auto it = Radky.find(radek); it != Radky.end()) {
      Pouzit(it->second);
      return it->second;
    }
    return NajdiRadek(radek, false);
  }

  pugi::xml_node NajdiBunku(long radek, long sloupec, bool zalozit) {
    pugi::xml_node r = NajdiRadek(radek, zalozit);
    if (!r) return {};
    if (RadekSloupcu != r) NactiSloupce(r);
    if (SloupcePravidelne && sloupec >= 1 && sloupec <= kSloupcuVSeznamu) {
      const auto i = static_cast<std::size_t>(sloupec);
      if (i < Sloupce.size() && Sloupce[i]) return Sloupce[i];
      if (!zalozit) return {};
      // The new cell goes before the first cell right of it, else at the row's end.
      pugi::xml_node dalsi;
      for (std::size_t k = i + 1; k < Sloupce.size() && !dalsi; ++k) dalsi = Sloupce[k];
      pugi::xml_node nova = dalsi ? r.insert_child_before("c", dalsi) : r.append_child("c");
      nova.append_attribute("r") = TAdresa(radek, sloupec).c_str();
      if (i >= Sloupce.size()) Sloupce.resize(i + 1);
      Sloupce[i] = nova;
      return nova;
    }
    // Rows are mostly filled from left to right: a cell right of the row's last one goes at its end.
    if (pugi::xml_node posledni = r.last_child(); posledni && mistni(posledni.name()) == "c") {
      long pr = 0;
      long ps = 0;
      bunkaNaAdresu(posledni, pr, ps);
      if (ps < sloupec) {
        if (!zalozit) return {};
        pugi::xml_node nova = r.append_child("c");
        nova.append_attribute("r") = TAdresa(radek, sloupec).c_str();
        return nova;
      }
    }
    const bool odNapovedy = NapovedaBunka && NapovedaRadek == r && NapovedaSloupec < sloupec;
    auto napoveda = [&](pugi::xml_node c) {
      NapovedaRadek = r;
      NapovedaBunka = c;
      NapovedaSloupec = sloupec;
      return c;
    };
    for (pugi::xml_node c = odNapovedy ? NapovedaBunka.next_sibling() : r.first_child(); c; c = c.next_sibling()) {
      if (mistni(c.name()) != "c") continue;
      long cr = 0;
      long cs = 0;
      bunkaNaAdresu(c, cr, cs);
      if (cs == sloupec) return napoveda(c);
      if (cs > sloupec) {
        if (!zalozit) return {};
        pugi::xml_node nova = r.insert_child_before("c", c);
        nova.append_attribute("r") = TAdresa(radek, sloupec).c_str();
        return napoveda(nova);
      }
    }
    if (!zalozit) return {};
    pugi::xml_node nova = r.append_child("c");
    nova.append_attribute("r") = TAdresa(radek, sloupec).c_str();
    return napoveda(nova);
  }

  // A cell emptied of its value and formula, its style kept.
  pugi::xml_node CistaBunka(long radek, long sloupec) {
    pugi::xml_node c = NajdiBunku(radek, sloupec, true);
    while (pugi::xml_node d = c.first_child()) c.remove_child(d);
    c.remove_attribute("t");
    return c;
  }

  static void PrecislujRadek(pugi::xml_node r, long novy) {
    r.attribute("r").set_value(novy);
    for (pugi::xml_node c : r.children()) {
      if (mistni(c.name()) != "c") continue;
      long cr = 0;
      long cs = 0;
      bunkaNaAdresu(c, cr, cs);
      c.attribute("r").set_value(TAdresa(novy, cs).c_str());
    }
  }

  // Formulas of the worksheet and every defined name pointing into it. `vlozenoNad` is the row rows
  // were inserted above when the rewriting is such an insert (it then leaves references above that row
  // as they are), else 0.
  void PrepisVzorce(const TPrepisOdkazu& prepis, long vlozenoNad = 0) {
    ZajistiRadky();
    if (MaOdlozene())
      for (long r : RadkyVzorcu) Vrat(r);
    for (auto it = RadkyVzorcu.begin(); it != RadkyVzorcu.end();) {
      auto radek = Radky.find(*it);
      bool maVzorec = false;
      if (radek != Radky.end())
        for (pugi::xml_node c : radek->second.children())
          if (pugi::xml_node f = dite(c, "f")) {
            maVzorec = true;
            if (f.text().get()[0] == '\0') continue;
            f.text().set(PrepisOdkazy(f.text().get(), JmenoListu, true, prepis).c_str());
            if (pugi::xml_attribute ref = f.attribute("ref"))
              ref.set_value(PrepisOdkazy(ref.value(), JmenoListu, true, prepis).c_str());
          }
      it = maVzorec ? std::next(it) : RadkyVzorcu.erase(it);
    }
    bool jmenaZmenena = false;
    if (pugi::xml_node jmena = dite(Sesit.document_element(), "definedNames")) {
      std::size_t i = 0;
      for (pugi::xml_node j : jmena.children()) {
        if (i == JmenaNadVlozenim.size()) JmenaNadVlozenim.emplace_back();
        TJmenoNadVlozenim& ulozene = JmenaNadVlozenim[i++];
        const char* text = j.text().get();
        if (vlozenoNad > 0 && ulozene.Platne && vlozenoNad > ulozene.NejnizsiRadek && ulozene.Text == text) continue;
        // Rewritten noting the lowest-lying row its references name and whether this rewriting moved
        // any of them.
        long nejnizsi = 0;
        bool posunuto = false;
        const TPrepisOdkazu sledovany = [&](const TOdkazA1& a, const TOdkazA1* b) {
          nejnizsi = std::max({nejnizsi, a.Radek, b != nullptr ? b->Radek : 0L});
          auto nova = prepis(a, b);
          auto stejny = [](const TOdkazA1& x, const TOdkazA1& y) {
            return x.Radek == y.Radek && x.Sloupec == y.Sloupec && x.RadekAbs == y.RadekAbs &&
                   x.SloupecAbs == y.SloupecAbs;
          };
          if (!nova || !stejny(nova->first, a) || (b != nullptr && !stejny(nova->second, *b))) posunuto = true;
          return nova;
        };
        std::string prepsany = PrepisOdkazy(text, JmenoListu, false, sledovany);
        // A text the rewriting writes otherwise (a reference in small letters) is kept from the next
        // rewriting on, which finds it as written here.
        ulozene.Platne = vlozenoNad > 0 && !posunuto && prepsany == text;
        if (ulozene.Platne) {
          ulozene.Text = prepsany;
          ulozene.NejnizsiRadek = nejnizsi;
        }
        if (prepsany != text) jmenaZmenena = true;
        j.text().set(prepsany.c_str());   // `text` is gone from here on
      }
    }
    if (jmenaZmenena) ++GeneraceJmen;
  }

  // Merged areas as read from the worksheet, kept beside it: changes update both, or drop the list.
  std::vector<std::pair<pugi::xml_node, TOblast>> SlouceniSeznam;
  bool SlouceniPlatne = false;
  std::vector<std::pair<pugi::xml_node, TOblast>>& Slouceni() {
    if (!SlouceniPlatne) {
      SlouceniSeznam = NactiSlouceni();
      SlouceniPlatne = true;
    }
    return SlouceniSeznam;
  }

  std::vector<std::pair<pugi::xml_node, TOblast>> NactiSlouceni() {
    std::vector<std::pair<pugi::xml_node, TOblast>> out;
    pugi::xml_node mc = dite(Koren(), "mergeCells");
    if (!mc) return out;
    for (pugi::xml_node m : mc.children()) {
      const std::string ref = m.attribute("ref").value();
      const auto dvoj = ref.find(':');
      TOblast o;
      if (!CtiAdresuA1(ref.substr(0, dvoj), o.Radek1, o.Sloupec1)) continue;
      if (dvoj == std::string::npos) {
        o.Radek2 = o.Radek1;
        o.Sloupec2 = o.Sloupec1;
      } else if (!CtiAdresuA1(ref.substr(dvoj + 1), o.Radek2, o.Sloupec2)) {
        continue;
      }
      out.emplace_back(m, o);
    }
    return out;
  }

  void NastavSlouceni(pugi::xml_node m, const TOblast& o) {
    m.attribute("ref").set_value((AdresaA1(o.Radek1, o.Sloupec1) + ":" + AdresaA1(o.Radek2, o.Sloupec2)).c_str());
  }

  void PocetDeti(pugi::xml_node uzel, const char* atribut) {
    long n = 0;
    for (pugi::xml_node d : uzel.children())
      if (d.type() == pugi::node_element) ++n;
    if (pugi::xml_attribute a = uzel.attribute(atribut))
      a.set_value(n);
    else
      uzel.append_attribute(atribut) = n;
  }

  // Each page break of the sheet ("brk" in "rowBreaks"), in document order; `f` may change a break's
  // attributes but not the list.
  template <typename F>
  void ProZlomy(F&& f) {
    if (pugi::xml_node rb = dite(Koren(), "rowBreaks"))
      for (pugi::xml_node b : rb.children())
        if (mistni(b.name()) == "brk") f(b);
  }
  std::vector<pugi::xml_node> Zlomy() {
    std::vector<pugi::xml_node> out;
    ProZlomy([&](pugi::xml_node b) { out.push_back(b); });
    return out;
  }

  // Rows of the breaks (their "id") and the element count of the break list, while valid: adding a break
  // keeps them, moving or deleting rows drops them.
  std::set<long> IdZlomu;
  long PrvkuZlomu = 0;
  bool ZlomyPlatne = false;

  void PrepocitejZlomy() {
    pugi::xml_node rb = dite(Koren(), "rowBreaks");
    if (!rb) return;
    PocetDeti(rb, "count");
    PocetDeti(rb, "manualBreakCount");
    if (!rb.first_child()) Koren().remove_child(rb);
  }

  void NactiStyly() {
    if (StylyNacteny) return;
    StylyNacteny = true;
    if (CastStylu.empty()) {
      CastStylu = slozka(CastSesitu) + "styles.xml";
    }
    auto it = Casti.find(CastStylu);
    if (it == Casti.end() || !Styly.load_buffer(it->second.data(), it->second.size(), kCteni)) {
      // A package without styles gets the smallest style part a reader accepts.
      const std::string zaklad =
          "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
          "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
          "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
          "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
          "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
          "</styleSheet>";
      Styly.load_string(zaklad.c_str(), kCteni);
      StylyZmeneny = true;
      if (it == Casti.end()) {
        PridejCast(CastStylu, "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml",
                   "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
      }
    }
  }

  // The cell formats in their order, listed at the first look; adding a format drops the list.
  std::vector<pugi::xml_node> SeznamXf;
  bool SeznamXfPlatny = false;
  // The decimals of the styles asked for, until a style is added.
  std::unordered_map<int, int> MistaStylu;
  pugi::xml_node StylBunky(int styl) {
    NactiStyly();
    if (!SeznamXfPlatny) {
      SeznamXf.clear();
      for (pugi::xml_node xf : dite(Styly.document_element(), "cellXfs").children())
        if (mistni(xf.name()) == "xf") SeznamXf.push_back(xf);
      SeznamXfPlatny = true;
    }
    if (styl < 0 || static_cast<std::size_t>(styl) >= SeznamXf.size()) return {};
    return SeznamXf[static_cast<std::size_t>(styl)];
  }

  pugi::xml_node Okraj(int id) {
    pugi::xml_node bs = dite(Styly.document_element(), "borders");
    int i = 0;
    for (pugi::xml_node b : bs.children()) {
      if (mistni(b.name()) != "border") continue;
      if (i++ == id) return b;
    }
    return {};
  }

  // Adds a part to the package: content type and a relationship of the workbook.
  void PridejCast(const std::string& cast, const std::string& typObsahu, const std::string& typVztahu) {
    Casti[cast] = std::string();
    Poradi.push_back(cast);
    pugi::xml_document ct;
    std::string& ctText = Casti["[Content_Types].xml"];
    if (ct.load_buffer(ctText.data(), ctText.size(), kCteni)) {
      pugi::xml_node o = ct.document_element().append_child("Override");
      o.append_attribute("PartName") = ("/" + cast).c_str();
      o.append_attribute("ContentType") = typObsahu.c_str();
      ctText = xmlText(ct);
    }
    pugi::xml_document rels;
    std::string& relsText = Casti[relsCasti(CastSesitu)];
    if (rels.load_buffer(relsText.data(), relsText.size(), kCteni)) {
      int max = 0;
      for (pugi::xml_node r : rels.document_element().children()) {
        const std::string id = r.attribute("Id").value();
        if (id.rfind("rId", 0) == 0) max = std::max(max, std::atoi(id.c_str() + 3));
      }
      pugi::xml_node r = rels.document_element().append_child("Relationship");
      r.append_attribute("Id") = ("rId" + std::to_string(max + 1)).c_str();
      r.append_attribute("Type") = typVztahu.c_str();
      r.append_attribute("Target") = cast.substr(slozka(CastSesitu).size()).c_str();
      relsText = xmlText(rels);
    }
  }
};

TSesit::TSesit() : F(std::make_unique<TData>()) {}
TSesit::~TSesit() = default;

const fs::path& TSesit::Soubor() const { return F->Soubor; }

std::unique_ptr<TSesit> TSesit::Otevri(const fs::path& soubor, const std::string& list) {
  std::unique_ptr<TSesit> s(new TSesit());
  TData& d = *s->F;
  d.Soubor = soubor;
  d.JmenoListu = list;
  int chyba = 0;
  zip_t* z = zip_open(soubor.string().c_str(), ZIP_RDONLY, &chyba);
  if (z == nullptr) throw ESesit("Sešit \"" + soubor.string() + "\" nelze otevřít.");
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
    std::string obsah(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (f == nullptr) continue;
    const zip_int64_t precteno = obsah.empty() ? 0 : zip_fread(f, obsah.data(), obsah.size());
    zip_fclose(f);
    if (precteno < 0 || static_cast<std::size_t>(precteno) != obsah.size()) {
      zip_close(z);
      throw ESesit("Sešit \"" + soubor.string() + "\" je poškozený.");
    }
    d.Casti[st.name] = std::move(obsah);
    d.Poradi.push_back(st.name);
  }
  zip_close(z);

  auto nacti = [&](const std::string& cast, pugi::xml_document& doc) {
    auto it = d.Casti.find(cast);
    if (it == d.Casti.end() || !doc.load_buffer(it->second.data(), it->second.size(), kCteni))
      throw ESesit("Sešit \"" + soubor.string() + "\" nemá část " + cast + ".");
  };
  // The workbook part named by the package relationships.
  pugi::xml_document koren;
  nacti("_rels/.rels", koren);
  for (pugi::xml_node r : koren.document_element().children())
    if (koncina(r.attribute("Type").value(), "/officeDocument"))
      d.CastSesitu = cestaCile("", r.attribute("Target").value());
  if (d.CastSesitu.empty()) throw ESesit("Soubor \"" + soubor.string() + "\" není sešit.");
  nacti(d.CastSesitu, d.Sesit);

  pugi::xml_document rels;
  nacti(relsCasti(d.CastSesitu), rels);
  std::map<std::string, std::string> cile;
  std::string castRetezcu;
  for (pugi::xml_node r : rels.document_element().children()) {
    const std::string typ = r.attribute("Type").value();
    const std::string cil = cestaCile(slozka(d.CastSesitu), r.attribute("Target").value());
    cile[r.attribute("Id").value()] = cil;
    if (koncina(typ, "/styles")) d.CastStylu = cil;
    if (koncina(typ, "/sharedStrings")) castRetezcu = cil;
  }
  std::string idListu;
  if (pugi::xml_node listy = dite(d.Sesit.document_element(), "sheets"))
    for (pugi::xml_node l : listy.children())
      if (l.attribute("name").value() == list)
        for (pugi::xml_attribute a : l.attributes())
          if (mistni(a.name()) == "id") idListu = a.value();
  if (idListu.empty() || cile.count(idListu) == 0)
    throw ESesit("Sešit \"" + soubor.string() + "\" nemá list " + list + ".");
  d.CastListu = cile[idListu];
  nacti(d.CastListu, d.List);

  // Rows and cells without their address get it, and shared texts become the cells' own texts, so that
  // the worksheet can be changed without the shared-text table.
  std::vector<pugi::xml_node> retezce;
  pugi::xml_document sdilene;
  if (!castRetezcu.empty()) {
    auto it = d.Casti.find(castRetezcu);
    if (it != d.Casti.end() && sdilene.load_buffer(it->second.data(), it->second.size(), kCteni))
      for (pugi::xml_node si : sdilene.document_element().children())
        if (mistni(si.name()) == "si") retezce.push_back(si);
  }
  long posledni = 0;
  for (pugi::xml_node r : d.Data().children()) {
    if (mistni(r.name()) != "row") continue;
    if (!r.attribute("r")) r.append_attribute("r") = posledni + 1;
    posledni = radekUzlu(r);
    long sloupec = 0;
    for (pugi::xml_node c : r.children()) {
      if (mistni(c.name()) != "c") continue;
      long cr = 0;
      long cs = 0;
      if (!c.attribute("r")) {
        c.append_attribute("r") = TAdresa(posledni, sloupec + 1).c_str();
      }
      bunkaNaAdresu(c, cr, cs);
      sloupec = cs;
      if (dite(c, "f")) d.RadkyVzorcu.insert(posledni);
      if (std::string(c.attribute("t").value()) == "s") {
        const long idx = std::atol(c.child_value("v"));
        c.remove_child("v");
        c.attribute("t").set_value("inlineStr");
        pugi::xml_node is = c.append_child("is");
        if (idx >= 0 && static_cast<std::size_t>(idx) < retezce.size())
          for (pugi::xml_node k : retezce[static_cast<std::size_t>(idx)].children()) is.append_copy(k);
      }
    }
  }
  return s;
}

int TSesit::PocetJmen() const {
  int n = 0;
  if (pugi::xml_node jmena = dite(F->Sesit.document_element(), "definedNames"))
    for (pugi::xml_node j : jmena.children())
      if (mistni(j.name()) == "definedName") ++n;
  return n;
}

std::string TSesit::Jmeno(int i) const {
  int n = 0;
  if (pugi::xml_node jmena = dite(F->Sesit.document_element(), "definedNames"))
    for (pugi::xml_node j : jmena.children())
      if (mistni(j.name()) == "definedName" && ++n == i) return j.attribute("name").value();
  throw ESesit("Sešit nemá jméno číslo " + std::to_string(i) + ".");
}

bool TSesit::PoziceJmena(const std::string& jmeno, long& radek, long& sloupec) const {
  radek = sloupec = 0;
  TData& d = *F;
  // The defined names by their upper-cased text (the first of equal ones), made at the first look: the
  // layer changes what names refer to, never which names there are.
  if (!d.JmenaPlatna) {
    if (pugi::xml_node jmena = dite(d.Sesit.document_element(), "definedNames"))
      for (pugi::xml_node j : jmena.children()) d.UzlyJmen.emplace(sys::Upper(j.attribute("name").value()), j);
    d.JmenaPlatna = true;
  }
  // What a name was found at is kept until the names' references change (rows inserted or deleted).
  if (auto ulozena = d.PoziceJmen.find(jmeno); ulozena != d.PoziceJmen.end() && ulozena->second.Generace == d.GeneraceJmen) {
    radek = ulozena->second.Radek;
    sloupec = ulozena->second.Sloupec;
    return ulozena->second.Nalezena;
  }
  TData::TPoziceJmena& pozice = d.PoziceJmen[jmeno];
  pozice = {d.GeneraceJmen, false, 0, 0};
  const auto nalezene = d.UzlyJmen.find(sys::Upper(jmeno));
  if (nalezene == d.UzlyJmen.end()) return false;
  // The first reference of the text: what follows the last "!" before it, up to ":" or ",".
  std::string t = nalezene->second.text().get();
  const auto vykricnik = t.rfind('!', t.find_first_of(":,") == std::string::npos ? std::string::npos : t.find_first_of(":,"));
  if (vykricnik != std::string::npos) t = t.substr(vykricnik + 1);
  t = t.substr(0, t.find_first_of(":,"));
  t.erase(std::remove(t.begin(), t.end(), '$'), t.end());
  long r = 0;
  long c = 0;
  if (!CtiAdresuA1(t, r, c)) return false;
  radek = r;
  sloupec = c;
  pozice = {d.GeneraceJmen, true, r, c};
  return true;
}

void TSesit::ZapisText(long radek, long sloupec, const std::string& text) {
  F->Uklid();
  if (!F->Odlozene.empty()) {
    static constexpr std::string_view kTyp = " t=\"inlineStr\"";
    std::string& obsah = F->ObsahBunky;
    obsah.clear();   // its buffer is kept
    obsah += kTyp;
    obsah += "><is><t xml:space=\"preserve\">";
    pripojEscapovane(obsah, textBezUprav(text) ? text : textDoXml(text), false);
    obsah += "</t></is></c>";
    if (F->ZapisDoTextu(radek, sloupec, obsah, kTyp.size())) return;
  }
  pugi::xml_node c = F->CistaBunka(radek, sloupec);
  c.append_attribute("t") = "inlineStr";
  pugi::xml_node t = c.append_child("is").append_child("t");
  t.append_attribute("xml:space") = "preserve";
  if (textBezUprav(text))
    t.text().set(text.c_str(), text.size());
  else
    t.text().set(textDoXml(text).c_str());
}

void TSesit::ZapisCislo(long radek, long sloupec, double cislo) {
  F->Uklid();
  if (!F->Odlozene.empty()) {
    if (!std::isfinite(cislo)) {
      if (F->ZapisDoTextu(radek, sloupec, " t=\"e\"><v>#NUM!</v></c>", 6)) return;
    } else {
      std::string& obsah = F->ObsahBunky;
      obsah.clear();
      obsah += "><v>";
      pripojCisloBunky(obsah, cislo);
      obsah += "</v></c>";
      if (F->ZapisDoTextu(radek, sloupec, obsah, 0)) return;
    }
  }
  pugi::xml_node c = F->CistaBunka(radek, sloupec);
  if (!std::isfinite(cislo)) {
    c.append_attribute("t") = "e";
    c.append_child("v").text().set("#NUM!");
    return;
  }
  c.append_child("v").text().set(cisloBunkyText(cislo).c_str());
}

void TSesit::ZapisVzorecR1C1(long radek, long sloupec, const std::string& text) {
  if (text.empty() || text[0] != '=') {
    if (std::optional<double> x = ctiCislo(text))
      ZapisCislo(radek, sloupec, *x);
    else
      ZapisText(radek, sloupec, text);
    return;
  }
  pugi::xml_node c = F->CistaBunka(radek, sloupec);
  c.append_child("f").text().set(R1C1naA1(text.substr(1), radek, sloupec).c_str());
  F->RadkyVzorcu.insert(radek);
}

std::string TSesit::Text(long radek, long sloupec) const {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  if (!c) return {};
  if (std::string(c.attribute("t").value()) == "inlineStr") {
    std::string out;
    pugi::xml_node is = dite(c, "is");
    for (pugi::xml_node k : is.children()) {
      if (mistni(k.name()) == "t") out += textZXml(k.text().get());
      if (mistni(k.name()) == "r") out += textZXml(dite(k, "t").text().get());
    }
    return out;
  }
  return dite(c, "v").text().get();
}

std::optional<double> TSesit::Cislo(long radek, long sloupec) const {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  if (!c) return std::nullopt;
  const std::string t = c.attribute("t").value();
  if (!t.empty() && t != "n") return std::nullopt;
  pugi::xml_node v = dite(c, "v");
  if (!v) return std::nullopt;
  return ctiCislo(v.text().get());
}

std::string TSesit::Vzorec(long radek, long sloupec) const {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  return c ? dite(c, "f").text().get() : "";
}

int TSesit::Styl(long radek, long sloupec) const {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  return c ? c.attribute("s").as_int() : 0;
}

namespace {

// The decimals of a number format code: digits after the decimal point of its first section (literal
// texts, escapes and brackets skipped), two more for a percentage; −1 for a format without digits.
int DesetinnaMistaFormatu(const std::string& kod) {
  int mista = 0;
  bool cislice = false, zaTeckou = false, procenta = false;
  for (std::size_t i = 0; i < kod.size(); ++i) {
    const char z = kod[i];
    if (z == ';') break;
    if (z == '"') {
      const std::size_t konec = kod.find('"', i + 1);
      if (konec == std::string::npos) break;
      i = konec;
    } else if (z == '\\' || z == '_' || z == '*') {
      ++i;
    } else if (z == '[') {
      const std::size_t konec = kod.find(']', i + 1);
      if (konec == std::string::npos) break;
      i = konec;
    } else if (z == '0' || z == '#' || z == '?') {
      cislice = true;
      if (zaTeckou) ++mista;
    } else if (z == '.') {
      zaTeckou = true;
    } else if (z == '%') {
      procenta = true;
    } else if (z == 'E' || z == 'e' || z == 'd' || z == 'm' || z == 'y' || z == 'h' || z == 's' || z == '@') {
      return -1;   // exponents, dates and texts fix no decimals of the value
    }
  }
  if (!cislice) return -1;
  return mista + (procenta ? 2 : 0);
}

}  // namespace

int TSesit::DesetinnaMista(long radek, long sloupec) const {
  TData& d = *F;
  int styl = -1;
  if (!d.StylZTextu(radek, sloupec, styl)) {
    if (pugi::xml_node c = d.NajdiBunku(radek, sloupec, false); c && c.attribute("s")) styl = c.attribute("s").as_int();
    if (styl < 0)
      if (pugi::xml_node r = d.NajdiRadek(radek, false); r && r.attribute("customFormat").as_bool() && r.attribute("s"))
        styl = r.attribute("s").as_int();
  }
  if (styl < 0)
    for (pugi::xml_node col : dite(d.Koren(), "cols").children()) {
      if (mistni(col.name()) != "col") continue;
      if (col.attribute("min").as_int() <= sloupec && sloupec <= col.attribute("max").as_int() && col.attribute("style")) {
        styl = col.attribute("style").as_int();
        break;
      }
    }
  if (styl < 0) return -1;
  // A report asks for every number it writes: the decimals of a style are found once.
  const auto ulozena = d.MistaStylu.find(styl);
  if (ulozena != d.MistaStylu.end()) return ulozena->second;
  const int mista = [&] {
    pugi::xml_node xf = d.StylBunky(styl);
    if (!xf) return -1;
    const int id = xf.attribute("numFmtId").as_int();
    // The built-in number formats that fix decimals.
    switch (id) {
      case 1: case 3: case 37: case 38: return 0;
      case 2: case 4: case 39: case 40: return 2;
      case 9: return 2;
      case 10: return 4;
      default: break;
    }
    if (id < 164) return -1;
    for (pugi::xml_node f : dite(d.Styly.document_element(), "numFmts").children())
      if (mistni(f.name()) == "numFmt" && f.attribute("numFmtId").as_int() == id)
        return DesetinnaMistaFormatu(f.attribute("formatCode").value());
    return -1;
  }();
  d.MistaStylu.emplace(styl, mista);
  return mista;
}

void TSesit::VlozRadek(long radek) {
  TData& d = *F;
  d.ZlomyPlatne = false;
  d.ZapomenNalezene();
  d.Data();
  d.ZajistiRadky();
  // The pattern rows kept as text from the new row on are renumbered: they are made again when used.
  d.TextyVzoru.erase(d.TextyVzoru.lower_bound(radek), d.TextyVzoru.end());
  std::vector<std::pair<std::string, std::string>> formatNad;
  std::vector<std::pair<long, std::string>> stylyNad;
  bool nadVTextu = false;
  char cislo[24];
  const std::size_t delkaCisla = static_cast<std::size_t>(std::to_chars(cislo, cislo + sizeof cislo, radek).ptr - cislo);
  bool jakoPosledni = false;   // made as the row inserted last, with the new number
  if (d.MaOdlozene()) {
    // A row inserted below the row inserted last, which is still as it was made, takes the format
    // that row was made with: what a read of its text would give.
    const std::string* nad = d.PosledniVlozeny.Platny ? d.RadekVTextu(radek - 1) : nullptr;
    if (nad != nullptr && *nad == d.PosledniVlozeny.Text) {
      jakoPosledni = d.PosledniVlozeny.DelkaCisla == delkaCisla;
      if (!jakoPosledni) {
        formatNad = d.PosledniVlozeny.Format;
        stylyNad = d.PosledniVlozeny.Styly;
      }
      nadVTextu = true;
    } else {
      nadVTextu = d.FormatZTextu(radek - 1, formatNad, stylyNad);
    }
    if (!nadVTextu) {
      formatNad.clear();
      stylyNad.clear();
      d.Vrat(radek - 1);
    }
    d.PosunOdlozene(radek, 1);
  }
  const auto nadIt = d.Radky.find(radek - 1);
  const pugi::xml_node nad = nadIt != d.Radky.end() ? nadIt->second : pugi::xml_node();
  const auto prvniNiz = d.Radky.lower_bound(radek);
  for (auto it = prvniNiz; it != d.Radky.end(); ++it) d.PrecislujRadek(it->second, it->first + 1);
  TData::PosunRadky(d.Radky, radek, 1);
  TData::PosunRadky(d.RadkyVzorcu, radek, 1);
  TData::PosunRadky(d.RadkyVzoru, radek, 1);
  // The new row takes the format of the row above it, as the spreadsheet programs insert. It is made as
  // the text the tree would write it as (the values of a row of the tree escaped as it escapes them):
  // a report fills it next, in its text.
  if (!nadVTextu && nad) {
    for (const char* a : {"s", "customFormat", "ht", "customHeight"})
      if (pugi::xml_attribute x = nad.attribute(a)) {
        std::string hodnota;
        pripojEscapovane(hodnota, x.value(), true);
        formatNad.emplace_back(a, std::move(hodnota));
      }
    for (pugi::xml_node c : nad.children()) {
      const pugi::xml_attribute styl = c.attribute("s");
      if (!styl || mistni(c.name()) != "c") continue;
      long cr = 0;
      long cs = 0;
      bunkaNaAdresu(c, cr, cs);
      std::string hodnota;
      pripojEscapovane(hodnota, styl.value(), true);
      stylyNad.emplace_back(cs, std::move(hodnota));
    }
  }
  std::string text;
  // Where the new row's cells lie in its text, for the index a report's writes into the row go through;
  // kept only for cells in the order of their columns with plain addresses, as the index reads a text.
  std::vector<TData::TBunkaIndexu> bunky;
  bool pravidelne = radek <= 9999999;
  if (jakoPosledni) {
    TData::TVlozenyRadek& posledni = d.PosledniVlozeny;
    for (const std::size_t kde : posledni.Cisla) std::memcpy(posledni.Text.data() + kde, cislo, delkaCisla);
    text = posledni.Text;
    pravidelne = posledni.Pravidelny;
    bunky = posledni.Bunky;
  } else {
    std::vector<std::size_t> cisla;   // where the number stands
    text.reserve(64 + 24 * stylyNad.size());
    text += "<row r=\"";
    cisla.push_back(text.size());
    text.append(cislo, delkaCisla);
    text += '"';
    for (const auto& [a, hodnota] : formatNad) {
      text += ' ';
      text += a;
      text += "=\"";
      text += hodnota;
      text += '"';
    }
    if (stylyNad.empty()) {
      text += "/>";
    } else {
      text += '>';
      bunky.reserve(stylyNad.size());
      cisla.reserve(stylyNad.size() + 1);
      for (const auto& [cs, styl] : stylyNad) {
        const std::size_t od = text.size();
        text += "<c r=\"";
        text += TAdresa(radek, cs).c_str();
        cisla.push_back(text.size() - delkaCisla);
        text += "\" s=\"";
        text += styl;
        text += "\"/>";
        if (cs < 1 || cs > 16384 || (!bunky.empty() && cs <= bunky.back().Sloupec)) pravidelne = false;
        if (pravidelne) bunky.push_back({cs, od, text.size(), text.size()});
      }
      text += "</row>";
    }
    // Its text reads back as the format it was made with where its cells are in the order of their
    // columns, with plain addresses, and no value holds an escape.
    d.PosledniVlozeny.Platny = stylyNad.empty() || pravidelne;
    for (const auto& [a, hodnota] : formatNad)
      if (hodnota.find('&') != std::string::npos) d.PosledniVlozeny.Platny = false;
    for (const auto& [cs, styl] : stylyNad)
      if (styl.find('&') != std::string::npos) d.PosledniVlozeny.Platny = false;
    if (d.PosledniVlozeny.Platny) {
      d.PosledniVlozeny.Text = text;
      d.PosledniVlozeny.Format = std::move(formatNad);
      d.PosledniVlozeny.Styly = std::move(stylyNad);
      d.PosledniVlozeny.DelkaCisla = delkaCisla;
      d.PosledniVlozeny.Cisla = std::move(cisla);
      d.PosledniVlozeny.Pravidelny = pravidelne;
      d.PosledniVlozeny.Bunky = bunky;
    }
  }
  d.VratBlokS(radek);
  d.ZapomenIndex();
  d.PridanoDoOdlozenych += text.size();
  d.Odlozene[radek] = std::move(text);
  d.NecoOdlozeno = true;
  ++d.OdlozenoOdSetreseni;   // counted as a row set aside, for making the tree afresh
  for (auto& [m, o] : d.Slouceni()) {
    if (o.Radek2 < radek) continue;
    if (o.Radek1 >= radek) ++o.Radek1;
    ++o.Radek2;
    d.NastavSlouceni(m, o);
  }
  d.ProZlomy([&](pugi::xml_node b) {
    if (pugi::xml_attribute id = b.attribute("id"); id.as_int() + 1 >= radek) id.set_value(id.as_int() + 1);
  });
  d.PrepisVzorce(PrepisVlozeni(radek, 1), radek);
  d.ZapomenNalezene();
  d.OdlozNaDisk();
  if (pravidelne && !bunky.empty())
    if (auto it = d.Odlozene.find(radek); it != d.Odlozene.end()) d.ZapamatujIndex(radek, it->second, std::move(bunky));
}

void TSesit::SmazRadky(long prvni, long posledni) {
  if (posledni < prvni) return;
  TData& d = *F;
  const long n = posledni - prvni + 1;
  d.ZlomyPlatne = false;
  d.ZapomenNalezene();
  d.TextyVzoru.erase(d.TextyVzoru.lower_bound(prvni), d.TextyVzoru.end());
  pugi::xml_node data = d.Data();
  d.ZajistiRadky();
  if (d.MaOdlozene()) {
    d.SmazBloky(prvni, posledni);
    d.ZapomenIndex();
    d.Odlozene.erase(d.Odlozene.lower_bound(prvni), d.Odlozene.upper_bound(posledni));
    d.PosunOdlozene(posledni + 1, -n);
  }
  const auto od = d.Radky.lower_bound(prvni);
  const auto po = d.Radky.upper_bound(posledni);
  for (auto it = od; it != po; ++it) data.remove_child(it->second);
  d.Radky.erase(od, po);
  for (auto it = d.Radky.upper_bound(posledni); it != d.Radky.end(); ++it) d.PrecislujRadek(it->second, it->first - n);
  TData::PosunRadky(d.Radky, posledni + 1, -n);
  d.RadkyVzorcu.erase(d.RadkyVzorcu.lower_bound(prvni), d.RadkyVzorcu.upper_bound(posledni));
  TData::PosunRadky(d.RadkyVzorcu, posledni + 1, -n);
  d.RadkyVzoru.erase(d.RadkyVzoru.lower_bound(prvni), d.RadkyVzoru.upper_bound(posledni));
  TData::PosunRadky(d.RadkyVzoru, posledni + 1, -n);
  pugi::xml_node mc = dite(d.Koren(), "mergeCells");
  for (auto& [m, o] : d.Slouceni()) {
    const long r1 = o.Radek1 > posledni ? o.Radek1 - n : (o.Radek1 >= prvni ? prvni : o.Radek1);
    const long r2 = o.Radek2 > posledni ? o.Radek2 - n : (o.Radek2 >= prvni ? prvni - 1 : o.Radek2);
    if (r2 < r1 || (r1 == r2 && o.Sloupec1 == o.Sloupec2)) {
      mc.remove_child(m);
      continue;
    }
    o.Radek1 = r1;
    o.Radek2 = r2;
    d.NastavSlouceni(m, o);
  }
  d.SlouceniPlatne = false;
  if (mc) {
    d.PocetDeti(mc, "count");
    if (!mc.first_child()) d.Koren().remove_child(mc);
  }
  pugi::xml_node rb = dite(d.Koren(), "rowBreaks");
  for (pugi::xml_node b : d.Zlomy()) {
    const long nad = b.attribute("id").as_int() + 1;   // the row the break stands above
    if (nad > prvni && nad <= posledni)
      rb.remove_child(b);
    else if (nad > posledni)
      b.attribute("id").set_value(nad - n - 1);
  }
  d.PrepocitejZlomy();
  d.PrepisVzorce(PrepisSmazani(prvni, posledni));
  d.ZapomenNalezene();
}

void TSesit::KopirujRadky(long prvni, long posledni, long cil) {
  if (posledni < prvni) return;
  TData& d = *F;
  d.ZapomenNalezene();
  d.TextyVzoru.erase(d.TextyVzoru.lower_bound(cil), d.TextyVzoru.upper_bound(cil + (posledni - prvni)));
  d.ZdrojKopie(prvni, posledni);
  // The source rows as they were before the copy: where the destination covers some of them, a copy
  // of them; else the rows themselves, which the copy leaves as they are.
  const bool prekryv = cil <= posledni && cil + (posledni - prvni) >= prvni;
  pugi::xml_document kopie;
  std::vector<pugi::xml_node> zdroje;
  for (long r = prvni; r <= posledni; ++r) {
    pugi::xml_node uzel = d.NajdiZdroj(r);
    zdroje.push_back(uzel && prekryv ? kopie.append_copy(uzel) : uzel);
  }
  const TPrepisOdkazu posun = PrepisPosunu(cil - prvni, 0);
  for (long k = 0; k <= posledni - prvni; ++k) {
    const long zdroj = prvni + k;
    const long kam = cil + k;
    const pugi::xml_node puvodni = zdroje[static_cast<std::size_t>(k)];
    // A row copied clear of its source is made straight as the text it is set aside as.
    if (!prekryv && d.KopirujCelyRadekJakoText(zdroj, puvodni, kam)) continue;
    pugi::xml_node stary = d.NajdiRadek(kam, true);
    if (!puvodni) {
      while (pugi::xml_node c = stary.first_child()) stary.remove_child(c);
      continue;
    }
    pugi::xml_node vlozeny = d.Data().insert_copy_before(puvodni, stary);
    d.Pouziti.erase(stary.internal_object());
    d.Data().remove_child(stary);
    d.Pouzit(vlozeny);
    d.ZapomenNalezene();
    d.Radky[kam] = vlozeny;
    d.PrecislujRadek(vlozeny, kam);
    if (d.RadkyVzorcu.count(zdroj) == 0) continue;   // a row without formulas has none to move
    for (pugi::xml_node c : vlozeny.children())
      if (pugi::xml_node f = dite(c, "f")) {
        f.text().set(PrepisOdkazy(f.text().get(), d.JmenoListu, true, posun).c_str());
        d.RadkyVzorcu.insert(kam);
      }
  }
  // Merged areas wholly inside the source rows are merged at the destination too.
  std::vector<TOblast> nove;
  for (const auto& [m, o] : d.Slouceni()) {
    if (o.Radek1 < prvni || o.Radek2 > posledni) continue;
    TOblast nova = o;
    nova.Radek1 += cil - prvni;
    nova.Radek2 += cil - prvni;
    nove.push_back(nova);
  }
  for (const TOblast& o : nove) SlucBunky(o);
}

void TSesit::KopirujOblast(const TOblast& zdroj, long cilRadek, long cilSloupec) {
  TData& d = *F;
  d.Uklid();
  d.ZapomenNalezene();
  d.ZdrojKopie(zdroj.Radek1, zdroj.Radek2);
  const long dr = cilRadek - zdroj.Radek1;
  const long ds = cilSloupec - zdroj.Sloupec1;
  if (d.KopirujRadekJakoText(zdroj, dr, ds)) return;
  const TPrepisOdkazu posun = PrepisPosunu(dr, ds);
  auto vBloku = [&](pugi::xml_node c, long s1, long s2, long& sloupec) {
    long r = 0;
    bunkaNaAdresu(c, r, sloupec);
    return mistni(c.name()) == "c" && sloupec >= s1 && sloupec <= s2;
  };
  // The source rows, and where the destination covers one of them, a copy of their cells as they were
  // before the destination changes. Rows stay where they are in the tree while the cells are copied.
  const bool prekryv = std::labs(dr) <= zdroj.Radek2 - zdroj.Radek1;
  pugi::xml_document kopie;
  std::vector<std::pair<long, pugi::xml_node>> radky;
  for (long r = zdroj.Radek1; r <= zdroj.Radek2; ++r) {
    pugi::xml_node puvodni = d.NajdiRadek(r, false);
    if (!prekryv) {
      radky.emplace_back(r, puvodni);
      continue;
    }
    pugi::xml_node radek = kopie.append_child("row");
    if (puvodni)
      for (pugi::xml_node c : puvodni.children()) {
        long sloupec = 0;
        if (vBloku(c, zdroj.Sloupec1, zdroj.Sloupec2, sloupec)) radek.append_copy(c);
      }
    radky.emplace_back(r, radek);
  }
  for (const auto& [r, radek] : radky) {
    const bool sVzorci = d.RadkyVzorcu.count(r) != 0;   // a row without formulas has none to move
    pugi::xml_node cil = d.NajdiRadek(r + dr, true);
    std::vector<pugi::xml_node> pryc;
    for (pugi::xml_node c : cil.children()) {
      long sloupec = 0;
      if (vBloku(c, zdroj.Sloupec1 + ds, zdroj.Sloupec2 + ds, sloupec)) pryc.push_back(c);
    }
    for (pugi::xml_node c : pryc) cil.remove_child(c);
    // Cells keep the order of their columns: each copy goes before the first cell right of it.
    pugi::xml_node dalsi = cil.first_child();
    for (pugi::xml_node c : radek.children()) {
      long sloupec = 0;
      if (!vBloku(c, zdroj.Sloupec1, zdroj.Sloupec2, sloupec)) continue;
      const long novy = sloupec + ds;
      long ds2 = 0;
      while (dalsi) {
        long r2 = 0;
        bunkaNaAdresu(dalsi, r2, ds2);
        if (mistni(dalsi.name()) == "c" && ds2 > novy) break;
        dalsi = dalsi.next_sibling();
      }
      pugi::xml_node vlozena = dalsi ? cil.insert_copy_before(c, dalsi) : cil.append_copy(c);
      vlozena.attribute("r").set_value(TAdresa(r + dr, novy).c_str());
      if (!sVzorci) continue;
      if (pugi::xml_node f = dite(vlozena, "f")) {
        f.text().set(PrepisOdkazy(f.text().get(), d.JmenoListu, true, posun).c_str());
        d.RadkyVzorcu.insert(r + dr);
      }
    }
  }
}

void TSesit::SlucBunky(const TOblast& oblast) {
  TData& d = *F;
  TOblast o = oblast;
  if (o.Radek1 > o.Radek2) std::swap(o.Radek1, o.Radek2);
  if (o.Sloupec1 > o.Sloupec2) std::swap(o.Sloupec1, o.Sloupec2);
  if (o.Radek1 == o.Radek2 && o.Sloupec1 == o.Sloupec2) return;   // one cell is merged with nothing
  auto& slouceni = d.Slouceni();
  pugi::xml_node mc = zajistiDite(d.Koren(), "mergeCells", kPoradiListu);
  // Areas that overlap the new one are taken into it, as merging does.
  std::size_t zustava = 0;
  for (std::size_t i = 0; i < slouceni.size(); ++i) {
    const auto& [m, x] = slouceni[i];
    if (x.Radek2 < o.Radek1 || x.Radek1 > o.Radek2 || x.Sloupec2 < o.Sloupec1 || x.Sloupec1 > o.Sloupec2) {
      slouceni[zustava++] = slouceni[i];
      continue;
    }
    o.Radek1 = std::min(o.Radek1, x.Radek1);
    o.Radek2 = std::max(o.Radek2, x.Radek2);
    o.Sloupec1 = std::min(o.Sloupec1, x.Sloupec1);
    o.Sloupec2 = std::max(o.Sloupec2, x.Sloupec2);
    mc.remove_child(m);
  }
  slouceni.resize(zustava);
  pugi::xml_node m = mc.append_child("mergeCell");
  m.append_attribute("ref") = "";
  d.NastavSlouceni(m, o);
  slouceni.emplace_back(m, o);
  d.PocetDeti(mc, "count");
}

std::vector<TOblast> TSesit::SloucenaOblasti() const {
  std::vector<TOblast> out;
  for (auto& [m, o] : F->Slouceni()) out.push_back(o);
  return out;
}

void TSesit::SpodniOkraj(long radek, long sloupec, int vaha) {
  TData& d = *F;
  pugi::xml_node c = d.NajdiBunku(radek, sloupec, true);
  const int styl = c.attribute("s").as_int();
  auto it = d.OkrajoveStyly.find({styl, vaha});
  int novy = 0;
  if (it != d.OkrajoveStyly.end()) {
    novy = it->second;
  } else {
    d.NactiStyly();
    pugi::xml_node koren = d.Styly.document_element();
    pugi::xml_node xfs = dite(koren, "cellXfs");
    pugi::xml_node bs = dite(koren, "borders");
    pugi::xml_node xf = d.StylBunky(styl);
    pugi::xml_node puvodniOkraj = xf ? d.Okraj(xf.attribute("borderId").as_int()) : pugi::xml_node();
    pugi::xml_node okraj = puvodniOkraj ? bs.append_copy(puvodniOkraj) : bs.append_child("border");
    for (const char* strana : {"left", "right", "top", "bottom", "diagonal"})
      if (!dite(okraj, strana)) okraj.append_child(strana);
    pugi::xml_node dole = dite(okraj, "bottom");
    while (pugi::xml_node k = dole.first_child()) dole.remove_child(k);
    dole.remove_attribute("style");
    const char* styly = vaha == 1 ? "hair" : vaha == -4138 ? "medium" : vaha == 4 ? "thick" : "thin";
    dole.append_attribute("style") = styly;
    dole.append_child("color").append_attribute("auto") = "1";
    long pocetOkraju = 0;
    for (pugi::xml_node b : bs.children())
      if (mistni(b.name()) == "border") ++pocetOkraju;
    d.PocetDeti(bs, "count");
    pugi::xml_node noveXf = xf ? xfs.append_copy(xf) : xfs.append_child("xf");
    if (!noveXf.attribute("borderId")) noveXf.append_attribute("borderId");
    noveXf.attribute("borderId").set_value(pocetOkraju - 1);
    if (!noveXf.attribute("applyBorder")) noveXf.append_attribute("applyBorder");
    noveXf.attribute("applyBorder").set_value("1");
    long pocetXf = 0;
    for (pugi::xml_node x : xfs.children())
      if (mistni(x.name()) == "xf") ++pocetXf;
    d.PocetDeti(xfs, "count");
    novy = static_cast<int>(pocetXf - 1);
    d.SeznamXfPlatny = false;
    d.MistaStylu.clear();
    d.OkrajoveStyly[{styl, vaha}] = novy;
    d.OkrajoveStyly[{novy, vaha}] = novy;
    d.StylyZmeneny = true;
  }
  if (!c.attribute("s")) c.append_attribute("s");
  c.attribute("s").set_value(novy);
}

std::string TSesit::SpodniOkrajBunky(long radek, long sloupec) const {
  pugi::xml_node xf = F->StylBunky(Styl(radek, sloupec));
  if (!xf) return {};
  pugi::xml_node okraj = F->Okraj(xf.attribute("borderId").as_int());
  return okraj ? dite(okraj, "bottom").attribute("style").value() : "";
}

namespace {

std::vector<TUsekInt> usekyBunky(pugi::xml_node c) {
  std::vector<TUsekInt> out;
  pugi::xml_node is = dite(c, "is");
  for (pugi::xml_node k : is.children()) {
    if (mistni(k.name()) == "t") {
      TUsekInt u;
      u.Text = textZXml(k.text().get());
      out.push_back(u);
    }
    if (mistni(k.name()) != "r") continue;
    TUsekInt u;
    u.Text = textZXml(dite(k, "t").text().get());
    if (pugi::xml_node pr = dite(k, "rPr")) {
      u.MaPismo = true;
      u.Pismo = dite(pr, "rFont").attribute("val").value();
      u.Velikost = dite(pr, "sz").attribute("val").as_double();
      if (pugi::xml_node b = dite(pr, "b")) u.Tucne = !b.attribute("val") || b.attribute("val").as_bool();
      if (pugi::xml_node i = dite(pr, "i")) u.Kurziva = !i.attribute("val") || i.attribute("val").as_bool();
    }
    out.push_back(u);
  }
  return out;
}

}  // namespace

void TSesit::NastavPismo(long radek, long sloupec, long prvni, long delka, const std::string& pismo, double velikost,
                         const std::string& rezPisma) {
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  if (!c || std::string(c.attribute("t").value()) != "inlineStr" || delka <= 0) return;
  std::vector<TUsekInt> useky = usekyBunky(c);
  const std::string rez = sys::Lower(rezPisma);
  const bool tucne = rez.find("bold") != std::string::npos || rez.find("tučn") != std::string::npos;
  const bool kurziva = rez.find("italic") != std::string::npos || rez.find("kurzív") != std::string::npos;
  const std::size_t od = static_cast<std::size_t>(std::max(1L, prvni) - 1);
  const std::size_t po = od + static_cast<std::size_t>(delka);
  // Split the runs at the two ends, then set the font of the runs between them.
  std::vector<TUsekInt> nove;
  std::size_t pozice = 0;
  for (const TUsekInt& u : useky) {
    const std::size_t n = sys::Utf8Length(u.Text);
    std::size_t z = 0;
    for (std::size_t hranice : {od, po}) {
      if (hranice > pozice + z && hranice < pozice + n) {
        TUsekInt cast = u;
        cast.Text = sys::Utf8Copy(u.Text, z, hranice - pozice - z);
        nove.push_back(cast);
        z = hranice - pozice;
      }
    }
    TUsekInt zbytek = u;
    zbytek.Text = sys::Utf8Copy(u.Text, z);
    nove.push_back(zbytek);
    pozice += n;
  }
  pozice = 0;
  for (TUsekInt& u : nove) {
    const std::size_t n = sys::Utf8Length(u.Text);
    if (pozice >= od && pozice + n <= po && n > 0) {
      u.MaPismo = true;
      u.Pismo = pismo;
      u.Velikost = velikost;
      u.Tucne = tucne;
      u.Kurziva = kurziva;
    }
    pozice += n;
  }
  c.remove_child("is");
  pugi::xml_node is = c.append_child("is");
  for (const TUsekInt& u : nove) {
    if (u.Text.empty()) continue;
    pugi::xml_node r = is.append_child("r");
    if (u.MaPismo) {
      pugi::xml_node pr = r.append_child("rPr");
      if (!u.Pismo.empty()) pr.append_child("rFont").append_attribute("val") = u.Pismo.c_str();
      if (u.Tucne) pr.append_child("b");
      if (u.Kurziva) pr.append_child("i");
      if (u.Velikost > 0) pr.append_child("sz").append_attribute("val") = cisloText(u.Velikost).c_str();
    }
    pugi::xml_node t = r.append_child("t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(textDoXml(u.Text).c_str());
  }
}

std::vector<TSesit::TUsek> TSesit::Useky(long radek, long sloupec) const {
  std::vector<TUsek> out;
  pugi::xml_node c = F->NajdiBunku(radek, sloupec, false);
  if (!c || std::string(c.attribute("t").value()) != "inlineStr") return out;
  for (const TUsekInt& u : usekyBunky(c)) out.push_back({u.Text, u.Pismo, u.Velikost, u.Tucne, u.Kurziva});
  return out;
}

void TSesit::PridejZalomeni(long radek) {
  if (radek <= 1) return;
  TData& d = *F;
  // The breaks' rows and the number of the list's elements are kept between calls, so that a report
  // adding a break per page does not walk the breaks it has added before.
  if (!d.ZlomyPlatne) {
    d.IdZlomu.clear();
    d.PrvkuZlomu = 0;
    for (pugi::xml_node b : d.Zlomy()) d.IdZlomu.insert(b.attribute("id").as_int());
    if (pugi::xml_node rb = dite(d.Koren(), "rowBreaks"))
      for (pugi::xml_node x : rb.children())
        if (x.type() == pugi::node_element) ++d.PrvkuZlomu;
    d.ZlomyPlatne = true;
  }
  if (d.IdZlomu.count(radek - 1) != 0) return;
  pugi::xml_node rb = zajistiDite(d.Koren(), "rowBreaks", kPoradiListu);
  pugi::xml_node b = rb.append_child("brk");
  b.append_attribute("id") = radek - 1;
  b.append_attribute("max") = 16383;
  b.append_attribute("man") = 1;
  d.IdZlomu.insert(radek - 1);
  ++d.PrvkuZlomu;
  for (const char* atribut : {"count", "manualBreakCount"}) {
    if (pugi::xml_attribute a = rb.attribute(atribut))
      a.set_value(d.PrvkuZlomu);
    else
      rb.append_attribute(atribut) = d.PrvkuZlomu;
  }
}

std::vector<long> TSesit::Zalomeni() const {
  std::vector<long> out;
  for (pugi::xml_node b : F->Zlomy()) out.push_back(b.attribute("id").as_int() + 1);
  std::sort(out.begin(), out.end());
  return out;
}

double TSesit::VyskaRadku(long radek) const {
  pugi::xml_node r = F->NajdiRadek(radek, false);
  if (r && r.attribute("ht")) return r.attribute("ht").as_double();
  pugi::xml_node pr = dite(F->Koren(), "sheetFormatPr");
  if (pr && pr.attribute("defaultRowHeight")) return pr.attribute("defaultRowHeight").as_double();
  return 15.0;
}

void TSesit::NastavVyskuRadku(long radek, double vyska) {
  pugi::xml_node r = F->NajdiRadek(radek, true);
  for (const char* a : {"ht", "customHeight"})
    if (!r.attribute(a)) r.append_attribute(a);
  r.attribute("ht").set_value(cisloText(vyska).c_str());
  r.attribute("customHeight").set_value("1");
}

long TSesit::PosledniRadek() const {
  long n = 0;
  for (pugi::xml_node r : F->Data().children())
    if (mistni(r.name()) == "row" && r.first_child()) n = std::max(n, radekUzlu(r));
  for (auto it = F->Odlozene.rbegin(); it != F->Odlozene.rend(); ++it)
    if (MaBunky(it->second)) {
      n = std::max(n, it->first);
      break;
    }
  for (auto it = F->Bloky.rbegin(); it != F->Bloky.rend(); ++it)
    if (it->second.PosledniPlny > 0) {
      n = std::max(n, it->second.PosledniPlny);
      break;
    }
  return n;
}

void TSesit::Uloz(const fs::path& soubor) {
  TData& d = *F;
  // The package as it is to be written: the parts that change are made beside the read ones, and the
  // worksheet goes in pieces.
  std::map<std::string, std::string> zmenene;
  std::set<std::string> vynechane;
  std::vector<std::string> poradi = d.Poradi;
  auto cast = [&](const std::string& jmeno) -> std::string& {
    if (auto it = zmenene.find(jmeno); it != zmenene.end()) return it->second;
    auto puvodni = d.Casti.find(jmeno);
    return zmenene[jmeno] = puvodni != d.Casti.end() ? puvodni->second : std::string();
  };
  pugi::xml_node koren = d.Koren();
  koren.remove_child("dimension");   // optional; it would have to follow every change
  // The formulas are computed when the workbook is opened; the old calculation chain goes.
  pugi::xml_node calc = zajistiDite(d.Sesit.document_element(), "calcPr", kPoradiSesitu);
  if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
  calc.attribute("fullCalcOnLoad").set_value("1");
  // The worksheet: with rows set aside, every row goes as its text in the order of the numbers between
  // the text before and after them; else the tree as it is.
  TZapisPoKusech list;
  std::string hlava;
  std::string pata;
  if (d.NecoOdlozeno) d.OdlozVse();
  d.SrovnejBloky();
  if (d.MaOdlozene()) {
    static const char* const kZnacka = "dozizi-radky-listu";
    pugi::xml_node znacka = d.Data().append_child(pugi::node_comment);
    znacka.set_value(kZnacka);
    hlava = xmlText(d.List);
    d.Data().remove_child(znacka);
    const std::string hledana = std::string("<!--") + kZnacka + "-->";
    const std::size_t kde = hlava.find(hledana);
    pata = hlava.substr(kde + hledana.size());
    hlava.resize(kde);
  } else {
    d.List.save(list, "", pugi::format_raw, pugi::encoding_utf8);
  }
  zmenene[d.CastSesitu] = xmlText(d.Sesit);
  if (d.StylyNacteny && d.StylyZmeneny) zmenene[d.CastStylu] = xmlText(d.Styly);
  std::string retez;
  pugi::xml_document ct;
  std::string& ctText = cast("[Content_Types].xml");
  if (ct.load_buffer(ctText.data(), ctText.size(), kCteni)) {
    for (pugi::xml_node o = ct.document_element().first_child(); o;) {
      pugi::xml_node dalsi = o.next_sibling();
      if (std::string(o.attribute("ContentType").value()) == kTypSablony) o.attribute("ContentType").set_value(kTypSesitu);
      if (koncina(o.attribute("PartName").value(), "/calcChain.xml")) ct.document_element().remove_child(o);
      o = dalsi;
    }
    ctText = xmlText(ct);
  }
  pugi::xml_document rels;
  std::string& relsText = cast(relsCasti(d.CastSesitu));
  if (rels.load_buffer(relsText.data(), relsText.size(), kCteni)) {
    for (pugi::xml_node r = rels.document_element().first_child(); r;) {
      pugi::xml_node dalsi = r.next_sibling();
      if (koncina(r.attribute("Type").value(), "/calcChain")) {
        const std::string cil = cestaCile(slozka(d.CastSesitu), r.attribute("Target").value());
        vynechane.insert(cil);
        poradi.erase(std::remove(poradi.begin(), poradi.end(), cil), poradi.end());
        rels.document_element().remove_child(r);
      }
      r = dalsi;
    }
    relsText = xmlText(rels);
  }

  const fs::path docasny = soubor.parent_path() / (soubor.filename().string() + ".~zapis");
  std::error_code ec;
  fs::remove(docasny, ec);
  // Every part is deflated as libzip writes it, through one deflate state.
  const auto balic = std::make_unique<TBalic>();
  int chyba = 0;
  zip_t* z = zip_open(docasny.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
  if (z == nullptr) throw ESesit("Sešit \"" + soubor.string() + "\" nelze zapsat.");
  bool ok = true;
  // The worksheet's text: with rows in the scratch file, in pieces from memory and from the file.
  auto zdrojListu = std::make_unique<TZdrojCasti>(*balic, d.Bloky.empty() ? -1 : ::fileno(d.Odklad));
  if (!d.Bloky.empty()) {
    zdrojListu->Pridej(hlava);
    auto blok = d.Bloky.begin();
    for (auto& [cislo, text] : d.Odlozene) {
      for (; blok != d.Bloky.end() && blok->first < cislo; ++blok) zdrojListu->Pridej(blok->second.Pozice, blok->second.Delka);
      zdrojListu->Pridej(text);
    }
    for (; blok != d.Bloky.end(); ++blok) zdrojListu->Pridej(blok->second.Pozice, blok->second.Delka);
    zdrojListu->Pridej(pata);
  } else if (!d.Odlozene.empty()) {
    zdrojListu->Pridej(hlava);
    for (auto& [cislo, text] : d.Odlozene) zdrojListu->Pridej(text);
    zdrojListu->Pridej(pata);
  }
  for (const std::string& k : list.Kusy) zdrojListu->Pridej(k);
  for (const std::string& jmeno : poradi) {
    if (vynechane.count(jmeno) != 0) continue;
    std::unique_ptr<TZdrojCasti> zdroj;
    if (jmeno == d.CastListu) {
      zdroj = std::move(zdrojListu);
    } else {
      auto it = zmenene.find(jmeno);
      const std::string* obsah = nullptr;
      if (it != zmenene.end()) {
        obsah = &it->second;
      } else if (auto puvodni = d.Casti.find(jmeno); puvodni != d.Casti.end()) {
        obsah = &puvodni->second;
      } else {
        obsah = &zmenene[jmeno];
      }
      zdroj = std::make_unique<TZdrojCasti>(*balic, -1);
      zdroj->Pridej(*obsah);
    }
    zip_source_t* src = zdroj == nullptr ? nullptr : zip_source_function(z, &TZdrojCasti::Prikaz, zdroj.get());
    if (src != nullptr) zdroj.release();   // the source frees it
    const zip_int64_t index = src == nullptr ? -1 : zip_file_add(z, jmeno.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      if (src != nullptr) zip_source_free(src);
      ok = false;
      break;
    }
    if (zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0) {
      ok = false;
      break;
    }
  }
  if (!ok || zip_close(z) != 0) {
    zip_discard(z);
    fs::remove(docasny, ec);
    throw ESesit("Sešit \"" + soubor.string() + "\" nelze zapsat.");
  }
  fs::rename(docasny, soubor, ec);
  if (ec) {
    fs::remove(docasny, ec);
    throw ESesit("Sešit \"" + soubor.string() + "\" nelze uložit.");
  }
  d.Soubor = soubor;
}

}  // namespace dozizi::sheet
