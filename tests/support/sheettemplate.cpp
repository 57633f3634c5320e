// sheettemplate.cpp — templates written as XML text, and the one LibreOffice run per test binary.
#include "support/sheettemplate.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace dozizi::test {

namespace fs = std::filesystem;

namespace {

// Works character by character, so the "&" of an entity just written is not escaped a second time.
// The double quote is covered because the same function serves attribute values; the apostrophe
// can stay, as the attributes here stand in double quotes. Bytes of UTF-8 letters pass through
// unchanged.
std::string escXml(const std::string& s) {
  std::string o;
  for (char c : s) {
    switch (c) {
      case '&': o += "&amp;"; break;
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      case '"': o += "&quot;"; break;
      default: o += c;
    }
  }
  return o;
}

// Column letters for a column counted from 1. There is no letter for zero, hence the "s - 1" in
// both steps: 26 gives 25 → "Z" and ends, 28 gives 1 → "B" and leaves 1 → "A", so "AB". Zero or a
// negative number gives an empty string.
std::string sloupecPismena(long s) {
  std::string out;
  while (s > 0) {
    // The remainder yields the last letter first, so each new letter goes to the front.
    out.insert(out.begin(), static_cast<char>('A' + (s - 1) % 26));
    s = (s - 1) / 26;
  }
  return out;
}

// Returns void because the ASSERT macros leave the function with a plain return. A failure is
// recorded in the running test, but the caller goes on after it.
void zapisZip(const fs::path& soubor, const std::vector<std::pair<std::string, std::string>>& casti) {
  int chyba = 0;
  // ZIP_TRUNCATE drops what an existing file at this path held, so saving twice leaves no parts of
  // the earlier template.
  zip_t* z = zip_open(soubor.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
  ASSERT_NE(z, nullptr) << soubor;
  // Parts are stored, not deflated: the workbook reader takes both, and a fresh deflate state for every
  // part of every template was a third of the pages the report tests took from the system under the
  // sanitizers.
  for (const auto& [jmeno, obsah] : casti) {
    // The final 0 leaves the buffer with its owner: libzip keeps just the pointer and reads the
    // bytes in zip_close. The strings in `casti` must therefore live unchanged until then, which
    // is why the loop takes references and not copies.
    zip_source_t* src = zip_source_buffer(z, obsah.data(), obsah.size(), 0);
    const zip_int64_t index = zip_file_add(z, jmeno.c_str(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
  }
  ASSERT_EQ(zip_close(z), 0) << soubor;
}

// The position of an xf in cellXfs is the style index a cell carries, so the order must match the
// kStyl constants: 1 is the bold font, 2 the fill and border, 3 and 4 the number formats. Append
// new styles at the end and raise the count. The first two fills are the ones spreadsheet programs
// reserve, so the grey one stands at index 2.
const char* kStyly =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.000&quot; ha&quot;\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFDDDDDD\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
    "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left style=\"thin\"><color indexed=\"64\"/></left><right style=\"thin\"><color indexed=\"64\"/></right>"
    "<top style=\"thin\"><color indexed=\"64\"/></top><bottom style=\"thin\"><color indexed=\"64\"/></bottom><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"5\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFill=\"1\" applyBorder=\"1\"/>"
    "<xf numFmtId=\"2\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

}  // namespace

// Replaces the whole cell, the style included. The text is kept raw and gets escaped when Uloz
// writes it.
TSablonaListu& TSablonaListu::Text(long radek, long sloupec, const std::string& text, int styl) {
  FBunky[radek][sloupec] = {TBunka::Text, text, styl};
  return *this;
}
// Seventeen significant digits bring a double back exactly when it is read again. 2.5 stays "2.5",
// while 0.1 is written as "0.10000000000000001".
TSablonaListu& TSablonaListu::Cislo(long radek, long sloupec, double cislo, int styl) {
  std::ostringstream s;
  s.precision(17);
  s << cislo;
  FBunky[radek][sloupec] = {TBunka::Cislo, s.str(), styl};
  return *this;
}
// Uloz writes the formula without a stored result, so a value appears once a program has
// calculated the sheet.
TSablonaListu& TSablonaListu::Vzorec(long radek, long sloupec, const std::string& vzorecA1, int styl) {
  FBunky[radek][sloupec] = {TBunka::Vzorec, vzorecA1, styl};
  return *this;
}
// Changes just the style and keeps the content. On a coordinate not used yet, operator[] makes a
// Prazdna cell, which is written as an empty styled cell. Call it after Text, Cislo or Vzorec for
// the same cell, since these put their own style in.
TSablonaListu& TSablonaListu::Styl(long radek, long sloupec, int styl) {
  FBunky[radek][sloupec].Styl = styl;
  return *this;
}
// "$B$5" is stored as "List1!$B$5". Names are kept in the order of the calls, and a repeated name
// is written twice.
TSablonaListu& TSablonaListu::Jmeno(const std::string& jmeno, const std::string& odkaz) {
  FJmena.emplace_back(jmeno, "List1!" + odkaz);
  return *this;
}
TSablonaListu& TSablonaListu::JmenoOdkazu(const std::string& jmeno, const std::string& celyOdkaz) {
  FJmena.emplace_back(jmeno, celyOdkaz);
  return *this;
}
// The row need not have a cell: Uloz writes rows that have a height alone too.
TSablonaListu& TSablonaListu::Vyska(long radek, double vyska) {
  FVysky[radek] = vyska;
  return *this;
}
TSablonaListu& TSablonaListu::Slouceni(const std::string& oblast) {
  FSlouceni.push_back(oblast);
  return *this;
}
// Takes the row that starts the new page; Uloz turns it into the number the format wants.
TSablonaListu& TSablonaListu::Zalomeni(long radek) {
  FZalomeni.push_back(radek);
  return *this;
}
// An empty name means no second sheet. A second call replaces the first one, so there are at most
// two sheets.
TSablonaListu& TSablonaListu::DruhyList(const std::string& jmeno, bool predList1) {
  FDruhyList = jmeno;
  FDruhyPred = predList1;
  return *this;
}

// Changes nothing in the object, so one template can be saved under several names. The parts are
// built as strings first and zipped at the end. The sheet data must come before the shared texts,
// because writing the cells is what gives the texts their numbers.
void TSablonaListu::Uloz(const fs::path& soubor) const {
  // Decides just the content type of the workbook part; the rest is the same for both kinds. The
  // comparison is exact, so ".XLTX" is written as an ordinary workbook.
  const bool sablona = soubor.extension() == ".xltx";
  const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  // Shared texts.
  std::vector<std::string> texty;
  // Finds the number of a text already met; `texty` keeps the texts in the order of these numbers.
  std::map<std::string, std::size_t> indexy;
  std::ostringstream data;
  data << "<sheetData>";
  // Joins the rows that have cells with those that have just a height, each once and in ascending
  // order, as the format expects them. With FBunky alone, a row set by Vyska and left without
  // cells would be lost.
  std::set<long> radky;
  for (const auto& [r, b] : FBunky) radky.insert(r);
  for (const auto& [r, v] : FVysky) radky.insert(r);
  for (long r : radky) {
    data << "<row r=\"" << r << "\"";
    if (auto it = FVysky.find(r); it != FVysky.end()) data << " ht=\"" << it->second << "\" customHeight=\"1\"";
    data << ">";
    if (auto it = FBunky.find(r); it != FBunky.end()) {
      for (const auto& [s, b] : it->second) {
        data << "<c r=\"" << sloupecPismena(s) << r << "\"";
        if (b.Styl != 0) data << " s=\"" << b.Styl << "\"";
        switch (b.Druh) {
          case TBunka::Text: {
            // The size before the push is the number a new text will get, and emplace leaves an
            // existing entry alone. The texts "a", "b", "a" give 0, 1, 0 and two entries in the
            // shared part.
            auto [pos, nove] = indexy.emplace(b.Hodnota, texty.size());
            if (nove) texty.push_back(b.Hodnota);
            data << " t=\"s\"><v>" << pos->second << "</v></c>";
            break;
          }
          case TBunka::Cislo: data << "><v>" << b.Hodnota << "</v></c>"; break;
          case TBunka::Vzorec: data << "><f>" << escXml(b.Hodnota) << "</f></c>"; break;
          // Keeps a cell that has a style and no value, for example a bordered empty one.
          case TBunka::Prazdna: data << "/>"; break;
        }
      }
    }
    data << "</row>";
  }
  data << "</sheetData>";
  std::ostringstream list;
  list << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet " << ns << ">"
       << "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
       << "<sheetFormatPr defaultRowHeight=\"12.75\"/>" << data.str();
  // The order of elements in a worksheet is fixed by the format: merged areas after the sheet
  // data, then the margins, then the row breaks. An element without entries is left out, since an
  // empty mergeCells is not valid.
  if (!FSlouceni.empty()) {
    list << "<mergeCells count=\"" << FSlouceni.size() << "\">";
    for (const std::string& m : FSlouceni) list << "<mergeCell ref=\"" << m << "\"/>";
    list << "</mergeCells>";
  }
  list << "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>";
  if (!FZalomeni.empty()) {
    list << "<rowBreaks count=\"" << FZalomeni.size() << "\" manualBreakCount=\"" << FZalomeni.size() << "\">";
    // The format names the row above the break, so Zalomeni(10) writes id 9. The max is the last
    // column counted from zero, which makes the break run across the full width.
    for (long r : FZalomeni) list << "<brk id=\"" << r - 1 << "\" max=\"16383\" man=\"1\"/>";
    list << "</rowBreaks>";
  }
  list << "</worksheet>";

  std::ostringstream sst;
  sst << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
      << "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" << texty.size()
      << "\" uniqueCount=\"" << texty.size() << "\">";
  // Without xml:space="preserve" a reader may drop blanks at the start or end of a text.
  for (const std::string& t : texty) sst << "<si><t xml:space=\"preserve\">" << escXml(t) << "</t></si>";
  sst << "</sst>";

  const bool druhy = !FDruhyList.empty();
  std::ostringstream wb;
  wb << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook " << ns << ">"
     << "<bookViews><workbookView/></bookViews><sheets>";
  // The relationship ids are tied to the files, rId1 to sheet1.xml and rId4 to sheet2.xml, and do
  // not change with the order. What puts the second sheet before List1 is the place of its element
  // in the list.
  const std::string list1 = "<sheet name=\"List1\" sheetId=\"1\" r:id=\"rId1\"/>";
  const std::string list2 = "<sheet name=\"" + escXml(FDruhyList) + "\" sheetId=\"2\" r:id=\"rId4\"/>";
  if (druhy && FDruhyPred) wb << list2;
  wb << list1;
  if (druhy && !FDruhyPred) wb << list2;
  wb << "</sheets>";
  if (!FJmena.empty()) {
    wb << "<definedNames>";
    for (const auto& [j, o] : FJmena) wb << "<definedName name=\"" << escXml(j) << "\">" << o << "</definedName>";
    wb << "</definedNames>";
  }
  wb << "</workbook>";

  std::ostringstream rels;
  rels << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       << "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       << "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       << "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
       << "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  if (druhy)
    rels << "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>";
  rels << "</Relationships>";

  std::ostringstream ct;
  ct << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
     << "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
     << "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
     << "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
     << "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
     << (sablona ? "template" : "sheet") << ".main+xml\"/>"
     << "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  // A worksheet part needs its own type here; the default for "xml" would declare it as general
  // XML.
  if (druhy)
    ct << "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  ct << "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
     << "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
     << "</Types>";

  std::vector<std::pair<std::string, std::string>> casti = {
      {"[Content_Types].xml", ct.str()},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", wb.str()},
      {"xl/_rels/workbook.xml.rels", rels.str()},
      {"xl/worksheets/sheet1.xml", list.str()},
      {"xl/styles.xml", kStyly},
      {"xl/sharedStrings.xml", sst.str()}};
  // Holds the single number 99 in A1, whatever List1 contains, so reading the wrong sheet shows up
  // in the value.
  if (druhy)
    casti.emplace_back("xl/worksheets/sheet2.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet " + ns +
                           "><sheetData><row r=\"1\"><c r=\"A1\"><v>99</v></c></row></sheetData></worksheet>");
  zapisZip(soubor, casti);
}

namespace {

// One workbook waiting for the check. The test's name is stored because the check runs when no
// test is current any more. Kontrola runs that late too, so it must not hold references to the
// test's local variables.
struct TPolozka {
  fs::path Kopie;
  std::string Test;
  std::vector<TOcekavanaBunka> Bunky;
  std::function<void(const sheet::TSesit&)> Kontrola;
};

// A local static is made at the first call, so the list does not depend on the order in which
// global objects are set up.
std::vector<TPolozka>& polozky() {
  static std::vector<TPolozka> p;
  return p;
}

// The process number keeps test binaries that run at the same time out of each other's folders.
fs::path slozkaKontroly() {
  static const fs::path p = fs::temp_directory_path() / ("dozizi-libreoffice-" + std::to_string(::getpid()));
  return p;
}

// Accepts a text just when strtod reads it to its end: "2.50" gives 2.5, "12 ha" gives nothing.
// The empty text is turned away first, because strtod would stop at its end and it would pass for
// 0.
std::optional<double> jakoCislo(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* konec = nullptr;
  const double x = std::strtod(s.c_str(), &konec);
  if (konec == nullptr || *konec != '\0') return std::nullopt;
  return x;
}

// Looks for the file in the folders of PATH. The error_code form keeps a folder that cannot be
// read from throwing; it counts as a folder without soffice.
bool najdiSoffice() {
  const char* path = std::getenv("PATH");
  std::stringstream s(path != nullptr ? path : "");
  std::string d;
  std::error_code ec;
  while (std::getline(s, d, ':'))
    if (!d.empty() && fs::exists(fs::path(d) / "soffice", ec)) return true;
  return false;
}

// Googletest calls TearDown once the tests have ended, and a failure added there still fails the
// run.
class TLibreOfficeKontrola : public ::testing::Environment {
 public:
  void TearDown() override {
    // A run in which no test registered a workbook ends here and does not start LibreOffice.
    if (polozky().empty()) return;
    std::error_code ec;
    const fs::path koren = slozkaKontroly();
    if (!najdiSoffice()) {
      const char* ci = std::getenv("CI");
      if (ci != nullptr && std::string(ci) == "true")
        ADD_FAILURE() << "CI=true but soffice is missing: the " << polozky().size()
                      << " workbooks written by the tests were not opened in LibreOffice (scripts/install-deps installs it)";
      else
        std::printf("[  SKIPPED ] LibreOffice check of %zu workbooks: soffice is missing (scripts/install-deps installs it)\n",
                    polozky().size());
      fs::remove_all(koren, ec);
      return;
    }
    const fs::path vystup = koren / "out";
    fs::create_directories(vystup, ec);
    // A new profile is a first start after an update to LibreOffice, which then runs its graphics
    // render tests (about ten seconds of processor time at every run, as headless runs never note the
    // version they ran): the profile says that a later version has run already.
    fs::create_directories(koren / "profil" / "user", ec);
    // The stream is a temporary, so the file is closed at the end of this statement, before
    // soffice reads it.
    std::ofstream(koren / "profil" / "user" / "registrymodifications.xcu")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
           "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
           "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
           "oor:op=\"fuse\"><value>99.9</value></prop></item>\n"
           "</oor:items>\n";
    // The own profile keeps this run apart from a LibreOffice that is already open under the same
    // user. When timeout stops a hanging run, the result is not zero and the expectation below
    // fails.
    std::string prikaz = "timeout 600 soffice -env:UserInstallation=file://" + (koren / "profil").string() +
                         " --headless --norestore --convert-to xlsx --outdir '" + vystup.string() + "'";
    for (const TPolozka& p : polozky()) prikaz += " '" + p.Kopie.string() + "'";
    prikaz += " >'" + (koren / "soffice.log").string() + "' 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(prikaz.c_str());
    const double sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[  LO     ] LibreOffice converted %zu workbooks in one run: %.1f s\n", polozky().size(), sekund);
    // An EXPECT, so the loop below still runs and names the workbooks that were not converted.
    EXPECT_EQ(rc, 0) << "soffice failed: " << prikaz;
    for (const TPolozka& p : polozky()) {
      // LibreOffice keeps the base name and writes .xlsx, so a registered workbook must itself end
      // in .xlsx to be found here.
      const fs::path kopie = vystup / p.Kopie.filename();
      std::unique_ptr<sheet::TSesit> s;
      try {
        s = sheet::TSesit::Otevri(kopie);
      } catch (const std::exception& e) {
        ADD_FAILURE() << p.Test << ": LibreOffice did not convert " << p.Kopie.filename() << ": " << e.what();
        continue;
      }
      for (const TOcekavanaBunka& b : p.Bunky) {
        const std::string skutecne = s->Text(b.Radek, b.Sloupec);
        const auto a = jakoCislo(skutecne);
        const auto e = jakoCislo(b.Text);
        // Lets "2.50" match "2.5". The tolerance is relative above 1 and absolute below: 2.5e-6
        // for an expected 2500, 1e-9 for 0.5. If one side is not a number, the texts must be
        // equal.
        if (a && e)
          EXPECT_NEAR(*a, *e, 1e-9 * std::max(1.0, std::fabs(*e)))
              << p.Test << ": " << p.Kopie.filename() << " row " << b.Radek << " column " << b.Sloupec;
        else
          EXPECT_EQ(skutecne, b.Text) << p.Test << ": " << p.Kopie.filename() << " row " << b.Radek << " column "
                                      << b.Sloupec;
      }
      // The default argument is an empty function, and calling that would throw.
      if (p.Kontrola) p.Kontrola(*s);
    }
    fs::remove_all(koren, ec);
  }
};

// Initialised before main, so the environment is registered before the tests start; googletest
// owns and deletes the object. It stands in the same source as OverVLibreOffice, so a binary that
// links the function gets the check as well.
const bool kLibreOfficeZaregistrovano =
    (::testing::AddGlobalTestEnvironment(new TLibreOfficeKontrola), true);

}  // namespace

// Takes a copy because the test may change or delete its own workbook long before TearDown. If the
// copy fails, the ASSERT returns before the push and nothing is queued.
void OverVLibreOffice(const fs::path& sesit, std::vector<TOcekavanaBunka> bunky,
                      std::function<void(const sheet::TSesit&)> kontrola) {
  (void)kLibreOfficeZaregistrovano;
  std::error_code ec;
  fs::create_directories(slozkaKontroly() / "in", ec);
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "?";
  // The queue length makes the names distinct, as the converted files share one folder: two tests
  // that both write "a.xlsx" give "0_a.xlsx" and "1_a.xlsx".
  const fs::path kopie = slozkaKontroly() / "in" / (std::to_string(polozky().size()) + "_" + sesit.filename().string());
  fs::copy_file(sesit, kopie, fs::copy_options::overwrite_existing, ec);
  ASSERT_FALSE(ec) << "cannot copy " << sesit << ": " << ec.message();
  polozky().push_back({kopie, test, std::move(bunky), std::move(kontrola)});
}

// `neuvedeneHS` has an effect just together with `pojmenovane`. The text "podpis" stands in row
// 31, right below the named row 30.
void WriteDuzReportTemplate(const fs::path& folder, const std::string& sablona, bool pojmenovane, bool neuvedeneHS) {
  TSablonaListu t;
  t.Text(1, 1, "Sestava " + sablona);
  if (pojmenovane) {
    t.Jmeno("Zacatek", "$B$5").Jmeno("konec", "$B$30").Text(31, 1, "podpis");
    if (neuvedeneHS) t.Jmeno("neuvedene_HS", "$A$3");
  } else {
    // Fills T1 to T19 with "vzor 1" to "vzor 19", away from the title in A1.
    for (long p = 1; p <= 19; ++p) t.Text(p, 20, "vzor " + std::to_string(p));
  }
  t.Uloz(folder / (sablona + ".xltx"));
}

}  // namespace dozizi::test
