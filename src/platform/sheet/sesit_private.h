// sesit_private.h — what the pieces of the workbook share; included only by the sesit*.cpp files of this
// folder.
//
// The workbook holds the parts of the .xlsx package in memory, the worksheet and the workbook part as
// XML trees, written back on save. A large worksheet keeps only the rows in use in its tree and the
// others as their XML text, which is what the saved file holds; beyond a few hundred KiB that text goes
// to a scratch file and is read back, in the order of the rows, while the workbook is saved. A row
// inserted, or copied from a pattern row, is made straight as that text, and the cells a report then
// writes are written into the text; whatever else needs such a row as a tree brings it back into the tree.
//
// Here are the XML and text helpers more than one piece uses, inline as they run at every cell or row,
// and the workbook's data, TSesit::TData, with its short members inline. Its longer members are defined
// by their job:
//   sesit.cpp              the package: opened into its parts, a part added, saved deflated
//   sesit_strom.cpp        the worksheet as a tree: rows and cells found and read, formulas and defined
//                          names rewritten, merged areas, page breaks, row heights
//   sesit_odlozene.cpp     rows kept as text: set aside and brought back, their scratch file, renumbered
//   sesit_bunkytextu.cpp   the cell writers, and the cells of rows kept as text
//   sesit_radky.cpp        rows inserted, deleted and copied, and copies made straight as text
//   sesit_styly.cpp        styles: bottom borders, number formats' decimals, fonts of text runs
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/sheet/odkazy.h"
#include "platform/sheet/sesit.h"

namespace dozizi::sheet {

inline constexpr unsigned kCteni = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Element order of a worksheet, so that added elements land where readers expect them.
inline const std::vector<std::string> kPoradiListu = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
    "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
    "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks",
    "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties",
    "cellWatches", "ignoredErrors", "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "picture",
    "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"};

inline std::string_view mistni(const char* jmeno) {
  const char* dvojtecka = std::strchr(jmeno, ':');
  return dvojtecka != nullptr ? dvojtecka + 1 : jmeno;
}

inline pugi::xml_node dite(pugi::xml_node uzel, std::string_view jmeno) {
  for (pugi::xml_node d : uzel.children())
    if (mistni(d.name()) == jmeno) return d;
  return {};
}

inline pugi::xml_node zajistiDite(pugi::xml_node uzel, std::string_view jmeno, const std::vector<std::string>& poradi) {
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

inline std::string xmlText(const pugi::xml_document& doc) {
  std::string s;
  TZapisDoTextu w(s);
  doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
  return s;
}

inline std::string cisloText(double x) {
  char buf[64];
  auto [konec, chyba] = std::to_chars(buf, buf + sizeof buf, x);
  if (chyba != std::errc()) return "0";
  return std::string(buf, konec);
}

inline bool hex4(const std::string& s, std::size_t i) {
  if (i + 4 > s.size()) return false;
  for (std::size_t k = i; k < i + 4; ++k)
    if (std::isxdigit(static_cast<unsigned char>(s[k])) == 0) return false;
  return true;
}

// Control characters cannot stand in XML: they are kept as "_xHHHH_", as spreadsheet programs keep them,
// and a text that reads like such an escape gets its "_" escaped ("_x005F_").
inline bool textBezUprav(const std::string& s) {
  for (const char z : s) {
    const unsigned char c = static_cast<unsigned char>(z);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == '_') return false;
  }
  return true;
}

inline std::string textDoXml(const std::string& s) {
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

inline std::string textZXml(const std::string& s) {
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

inline std::optional<double> ctiCislo(std::string s) {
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

inline std::string slozka(const std::string& cast) {
  const auto lom = cast.rfind('/');
  return lom == std::string::npos ? std::string() : cast.substr(0, lom + 1);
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

inline long radekUzlu(pugi::xml_node r) { return r.attribute("r").as_int(); }

inline void bunkaNaAdresu(pugi::xml_node c, long& radek, long& sloupec) {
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

// Where the tag starting at `od` ends (just past its ">"), in a text as pugixml writes it: attribute
// values stand in double quotes and hold none; npos when the tag does not end.
inline std::size_t konecZnacky(std::string_view t, std::size_t od) {
  bool vUvozovkach = false;
  for (std::size_t i = od; i < t.size(); ++i) {
    if (t[i] == '"') vUvozovkach = !vUvozovkach;
    else if (t[i] == '>' && !vUvozovkach) return i + 1;
  }
  return std::string_view::npos;
}

// A text or an attribute value escaped as pugixml writes it: "&", "<" and, in a text, ">" as entities;
// control characters (in a text all but tab, line feed and carriage return) as character references.
inline void pripojEscapovane(std::string& out, std::string_view s, bool atribut) {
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
inline bool CelyZapis(int fd, const char* p, std::size_t n, std::uint64_t kde) { return CelyPrenos(::pwrite, fd, p, n, kde); }
inline bool CeleCteni(int fd, char* p, std::size_t n, std::uint64_t kde) { return CelyPrenos(::pread, fd, p, n, kde); }

// Whether a set-aside row's text holds cells: an empty row is written as one closed tag.
inline bool MaBunky(const std::string& radek) { return radek.size() < 2 || radek.compare(radek.size() - 2, 2, "/>") != 0; }

struct TSesit::TData {
  std::filesystem::path Soubor;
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

  void Odloz(long cislo);

  // Brings a set-aside row back into the tree (at the end of the sheet's data: the order of the rows
  // is kept by their numbers).
  void Vrat(long cislo);

  // A set-aside row's text as a document whose element is the row, as the tree held it.
  static void CtiRadek(const std::string& text, pugi::xml_document& kus);

  // A set-aside row's text renumbered to row `novy`: in its text where it has the plain form, else
  // through its tree, as a row brought back, renumbered and set aside again is written.
  static std::string PrecislovanyText(std::string text, long novy);

  // Sets aside the rows used longest ago when the tree holds too many. Called where no row node is held.
  void Uklid();

  // Makes the tree afresh from its text, so that the memory of rows gone from it is freed.
  void Setres();
  std::size_t OdlozenoOdSetreseni = 0;

  void OdlozVse();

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
  std::string_view TextBloku(const TBlok& blok);

  void VratBlok(std::map<long, TBlok>::iterator b);

  // Brings back a block that begins above row `od` and reaches it, before rows from `od` on move.
  void VratBlokPres(long od) {
    if (Bloky.empty()) return;
    if (auto b = BlokS(od); b != Bloky.end() && b->first < od) VratBlok(b);
  }
  // Moves the blocks from row `od` on by `posun` (rows the move would cover must be gone).
  void PosunBloky(long od, long posun);

  // Before rows prvni..posledni are deleted: blocks wholly among them go, blocks partly among them
  // come back.
  void SmazBloky(long prvni, long posledni);

  // Writes the moved blocks anew with their rows renumbered, so that the file holds what is saved; a
  // block that cannot be written comes back into memory.
  void SrovnejBloky();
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
  void OdlozNaDisk();

  // A set-aside row renumbered in its text; false when its text is not of the plain form this expects.
  static bool PrecislujText(std::string& t, long novy);

  // Runs of tags a cell written by the layer holds, none of them a cell or prefixed.
  static constexpr std::string_view kZacatekTextu = "<is><t xml:space=\"preserve\">";
  static constexpr std::string_view kKonecTextu = "</t></is></c>";
  static constexpr std::string_view kKonecCisla = "</v></c>";

  // PripojPrecislovany of a row as the layer writes it, in one pass: the row's tag starts the text with
  // its number first ("<row r=\"12\""), every cell starts with its plain address ("<c r=\"AB12\""), and
  // no other tag is named "c" or has a prefix. False (with `out` as it was) for a text of any other form,
  // which the general walk then renumbers as it does; where this one renumbers, the walk gives the same.
  static bool PripojPrecislovanyProsty(std::string_view text, long novy, std::string& out);

  // Appends a set-aside row's text renumbered to row `novy` to `out`; false (with `out` as it was)
  // when the text is not of the plain form this expects. The row's tag is its first; of the tags after
  // it only cells ("c", with any prefix) are renumbered. Texts and attribute values hold no "<", so a
  // tag of another name is passed over from its name on.
  static bool PripojPrecislovany(std::string_view text, long novy, std::string& out);

  // Renumbers the set-aside rows from `od` on by `posun`; one whose text cannot be renumbered goes
  // back into the tree under its old number first (the caller renumbers the tree's rows).
  void PosunOdlozene(long od, long posun);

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
  const TVzorRadku& VzorRadku(long cislo, pugi::xml_node p, TVzorRadku& docasny);

  // The start tag of a row of the tree (without its ">"), as the row is written; with `cislo`, as the row
  // renumbered to that row is written.
  static void ZnackaRadku(pugi::xml_node r, std::string& out, long cislo = 0);

  // A row whose cells all go, made anew as text: the row's start tag (`znacka` when given) and the
  // pattern's cells numbered as row `cislo`. A row of the tree leaves it for the set-aside rows; a row
  // that is nowhere yet is made as the tree makes a new row, with its number only.
  void RadekJakoText(long cislo, pugi::xml_node r, const TVzorRadku& vzor, std::string_view znacka = {});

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
  bool IndexujText(long radek, std::string& text);

  // Column `sloupec` of a row kept as text, through the index where the text has one.
  bool BunkaVTextu(long radek, std::string& text, long sloupec, TBunkaVTextu& b, std::size_t& poradi);

  // The set-aside row `radek` in memory whose text takes a write of its cells (nullptr when the row is in
  // the tree, in the scratch file or nowhere). With `zalozit`, a row that is nowhere yet (a report
  // filling rows past those it inserted or copied) is made as the text of the empty row the tree would
  // make, and the cells written follow in its text; not in a block's range, nor before anything is set
  // aside (the tree is then written as it is).
  std::string* RadekVTextu(long radek, bool zalozit = false);

  // Writes a cell into a row kept as text as CistaBunka and a write would leave it in the tree: the cell's
  // attributes but its type kept, then `zbytek`: its type (" t=\"...\"", `delkaTypu` characters, or
  // none) and what follows from ">" on. False when the text is of another form (nothing is then
  // changed). The cell replaces the old one in the row's text where it stands: the text is not made anew
  // at every cell, and a cell without a type keeps its attributes where they stand.
  bool ZapisDoTextu(long radek, long sloupec, std::string_view zbytek, std::size_t delkaTypu);

  // What VlozRadek takes from the row above a new row, when that row is kept as text: the row's format
  // attributes and the style of each cell that has one, with their values as the tree would hold
  // them. False when the row is not kept as text or its text is of another form (or holds escapes).
  bool FormatZTextu(long radek, std::vector<std::pair<std::string, std::string>>& atributy,
                    std::vector<std::pair<long, std::string>>& styly);

  // The style of a cell and of its row kept as text, as DesetinnaMista reads them from the tree: the
  // cell's "s", else the row's "s" when its format is its own (-1 when neither). False when the row is
  // not kept as text or its text is of another form.
  bool StylZTextu(long radek, long sloupec, int& styl);

  // KopirujOblast of one pattern row over a row of the tree, made as text: where the columns copied hold
  // every cell of both rows, the destination row keeps its start tag and gets the pattern's cells. False
  // (nothing changed) where the copy is of another kind: it is then made in the tree.
  bool KopirujRadekJakoText(const TOblast& zdroj, long dr, long ds);

  // KopirujRadky of one row of the tree over a row of the tree, a row kept as text in memory or a row that
  // is nowhere yet, made as text: the source's start tag and cells numbered as the destination. False
  // (nothing changed) where the copy is of another kind (formulas, a destination in the scratch file, a
  // source not of the form a pattern's text is made of): it is then made in the tree.
  bool KopirujCelyRadekJakoText(long zdroj, pugi::xml_node zdrojUzel, long cil);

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
  void NactiSloupce(pugi::xml_node r);

  pugi::xml_node NajdiRadek(long radek, bool zalozit);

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

  pugi::xml_node NajdiBunku(long radek, long sloupec, bool zalozit);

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
  void PrepisVzorce(const TPrepisOdkazu& prepis, long vlozenoNad = 0);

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

  std::vector<std::pair<pugi::xml_node, TOblast>> NactiSlouceni();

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

  void PrepocitejZlomy();

  void NactiStyly();

  // The cell formats in their order, listed at the first look; adding a format drops the list.
  std::vector<pugi::xml_node> SeznamXf;
  bool SeznamXfPlatny = false;
  // The decimals of the styles asked for, until a style is added.
  std::unordered_map<int, int> MistaStylu;
  pugi::xml_node StylBunky(int styl);

  pugi::xml_node Okraj(int id);

  // Adds a part to the package: content type and a relationship of the workbook.
  void PridejCast(const std::string& cast, const std::string& typObsahu, const std::string& typVztahu);
};

}  // namespace dozizi::sheet
