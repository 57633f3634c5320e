// Damaged and wrong sources, from outside: the built program run as planners run it on exchange folders,
// LHP 160 record files and .tlh description files of the generators, each file cut at its header, inside
// a row and at a row's end, replaced by a file of another kind, or read while the system fails its open,
// its reads or the folder's listing (`strace -e inject=`). Every run ends by one rule: 0 with every row
// of the source in the store (counted by pxlib against an import of the whole source), 3 with every
// row of the source but those left out, each of them named on standard error, or 1 with the destination
// byte for byte as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/prikazovyradek.h"
#include "common/slozkanastaveni.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/text.h"
#include "support/codelisttables.h"
#include "support/dbasefile.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/programfolder.h"
#include "support/sanitizer.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/textvariants.h"

namespace dozizi::app::poskozenezdroje_test {

namespace fs = std::filesystem;

constexpr const char* kNeprobehla = "Operace neproběhla do konce.";
constexpr const char* kStrace = "/usr/bin/strace";
constexpr const char* kTimeout = "/usr/bin/timeout";
// The longest a run of the program may take here, and the status timeout ends one with that takes longer.
constexpr int kMeznichSekund = 300;
constexpr int kKonecPoMezi = 124;

// Every table of a store (its data folder and its ZUD folder) with its rows, read with pxlib, and the
// species rows that hold their volumes under bark (a remainder in STAV_ZPRAC), as an edition-2000 folder
// gives them.
std::map<std::string, std::size_t> RadkySkladu(const fs::path& data) {
  std::map<std::string, std::size_t> radky;
  for (const fs::path& slozka : {data, data.parent_path() / "ZUD"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(slozka, ec)) {
      const std::string jmeno = sys::UpperAscii(e.path().filename().string());
      if (jmeno.size() < 3 || jmeno.substr(jmeno.size() - 3) != ".DB") continue;
      const test::paradox::TPxlibResult px = test::paradox::ReadWithPxlib(e.path(), sys::TCodePage::Cp1250, false);
      radky[slozka.filename().string() + "/" + jmeno] = px.Records.size();
      if (jmeno != "DREVINA.DB") continue;
      std::size_t stav = px.Fields.size();
      for (std::size_t i = 0; i < px.Fields.size(); ++i)
        if (sys::UpperAscii(px.Fields[i].Name) == "STAV_ZPRAC") stav = i;
      std::size_t podKurou = 0;
      for (const db::TRecord& r : px.Records)
        if (const auto* t = stav < r.size() ? std::get_if<std::string>(&r[stav]) : nullptr;
            t != nullptr && t->find_first_not_of(" 0") != std::string::npos)
          ++podKurou;
      radky["data/DREVINA.DB pod kůrou"] = podKurou;
    }
  }
  return radky;
}

// The lines of standard error that hold `text`.
std::vector<std::string> RadkySTextem(const std::string& err, std::string_view text) {
  std::vector<std::string> out;
  std::size_t od = 0;
  while (od < err.size()) {
    const std::size_t lf = err.find('\n', od);
    const std::string radek = err.substr(od, lf == std::string::npos ? std::string::npos : lf - od);
    if (radek.find(text) != std::string::npos) out.push_back(radek);
    od = lf == std::string::npos ? err.size() : lf + 1;
  }
  return out;
}

// The sum of the numbers the end text gives after each of `pocty` ("Vynechané řádky: 3").
int SoucetPoctu(const std::string& text, const std::vector<std::string>& pocty) {
  int soucet = 0;
  for (const std::string& p : pocty)
    for (std::size_t at = text.find(p); at != std::string::npos; at = text.find(p, at + 1))
      soucet += std::stoi(text.substr(at + p.size()));
  return soucet;
}

// A file of random bytes (the same for every run).
std::string NahodneBajty(std::size_t n) {
  std::mt19937 g(115);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(g() & 0xFF);
  return s;
}

// Cuts of a file: inside its first line (a header, a record), inside a row in the middle, at a row's end
// in the middle, and a last row without its line end.
struct TRez {
  const char* Nazev;
  std::size_t (*Kde)(const std::string& b);
};
const TRez kRezy[] = {
    {"v hlavičce", [](const std::string& b) { return std::min<std::size_t>(5, b.size() / 2); }},
    {"uprostřed řádku",
     [](const std::string& b) {
       std::size_t kde = b.size() / 2;
       while (kde < b.size() && (b[kde - 1] == '\r' || b[kde - 1] == '\n' || b[kde] == '\r')) ++kde;
       return kde;
     }},
    {"na konci řádku",
     [](const std::string& b) {
       const std::size_t lf = b.find('\n', b.size() / 2);
       return lf == std::string::npos ? b.size() : lf + 1;
     }},
    {"bez konce posledního řádku", [](const std::string& b) { return b.size() >= 2 ? b.size() - 2 : 0; }},
};

// Whether the rows of a store's tables are every row of the source.
using TCely = std::function<bool(const std::map<std::string, std::size_t>&)>;

// Folders the tests of this file start from, made once for the test program (each by the first test that
// needs it) and copied into each test's own folder: their sources and stores take the program seconds
// to write, and every test would otherwise write the same. Removed when the test program ends.
class TVzory {
 public:
  ~TVzory() {
    std::error_code ec;
    for (const auto& [jmeno, slozka] : FSlozky) fs::remove_all(slozka, ec);
  }
  // The folder of `jmeno`, empty until it is made.
  fs::path Slozka(const std::string& jmeno) const {
    const auto it = FSlozky.find(jmeno);
    return it == FSlozky.end() ? fs::path() : it->second;
  }
  // Keeps a copy of `odkud` as `jmeno`.
  void Uloz(const std::string& jmeno, const fs::path& odkud) {
    const fs::path kam = fs::temp_directory_path() / ("dozizi-" + std::to_string(::getpid()) + "-vzor-" + jmeno);
    fs::remove_all(kam);
    fs::copy(odkud, kam, fs::copy_options::recursive);
    FSlozky[jmeno] = kam;
  }

 private:
  std::map<std::string, fs::path> FSlozky;
};

class PoskozeneZdroje : public ::testing::Test {
 protected:
  void SetUp() override {
    static test::TLhp160UnitSummary lhp;
    JednouZaProgram("zdroje", [&] {
      common::DoplnSlozkuNastaveni(FSession, FHome.Path());
      // Files of the other kinds a file is replaced with: an LHP 160 record file and its description
      // file, an SQLite database, random bytes.
      test::TLhp160UnitOptions moznosti;
      moznosti.Stands = 40;
      lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("jina.sqlite")});
      test::VytvorSchemaIDC(d);
      test::TJednotkaIDC jednotka;
      jednotka.Oddeleni = {{53, 1, 3}, {259, 2, 2}};
      test::ZapisJednotkuIDC(d, jednotka);
      // SQLite databases of other shapes: one table of other columns, an empty database, a DUZ
      // database, an IDC database of untyped columns without keys holding another unit.
      db::TSqlDatabase tabulka;
      tabulka.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("jina_tabulka.sqlite")});
      tabulka.Execute("CREATE TABLE zapis (kdo TEXT, kdy TEXT, kolik REAL)");
      for (int i = 0; i < 300; ++i)
        tabulka.Execute("INSERT INTO zapis VALUES ('hajny " + std::to_string(i) + "', '2019-05-" +
                        std::to_string(1 + i % 28) + "', " + std::to_string(i * 1.25) + ")");
      db::TSqlDatabase prazdna;
      prazdna.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("prazdna.sqlite")});
      prazdna.Execute("CREATE TABLE t (a INTEGER)");
      prazdna.Execute("DROP TABLE t");
      db::TSqlDatabase duz;
      duz.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("duz.sqlite")});
      test::VytvorSchemaDUZ(duz);
      db::TSqlDatabase idc;
      idc.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("idc_jina.sqlite")});
      test::VytvorSchemaIDC(idc, test::TTypySloupcu::Zadne, test::TKliceTabulek::Zadne);
      test::TJednotkaIDC jina;
      jina.Kod = 204100;
      jina.Oddeleni = {{1, 1, 4}, {2, 2, 1}, {7, 3, 6}, {12, 4, 2}};
      test::ZapisJednotkuIDC(idc, jina);
    });
    FLhp = lhp;
  }

  // Fills the test's folder as `naplnit` fills it: the first time in the test program by running it,
  // then from a copy of what it left there (what it writes never names the folder it writes in). The
  // folder holds nothing else afterwards.
  void JednouZaProgram(const std::string& jmeno, const std::function<void()>& naplnit) {
    static TVzory vzory;
    if (const fs::path vzor = vzory.Slozka(jmeno); !vzor.empty()) {
      for (const auto& e : fs::directory_iterator(FHome.Path())) fs::remove_all(e.path());
      fs::copy(vzor, FHome.Path(), fs::copy_options::recursive);
      return;
    }
    naplnit();
    if (!HasFailure()) vzory.Uloz(jmeno, FHome.Path());
  }

  test::TExchangeFolderSummary Slozka(const fs::path& slozka, int porostu, int vydani = 2000) {
    return test::WriteExchangeFolderWithCodeLists(FSession, FHome.Path(), slozka, porostu, vydani);
  }

  std::string Cesta(const std::string& relativni) const { return (FHome / relativni).string(); }

  // A run of `program` bounded in time: one that does not end within the bound (a loop, or a sanitizer
  // build's symbolizer waiting for ever) is ended with everything it started, and the test fails.
  test::TProgramRun Omezene(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> a = {"-k", "10", std::to_string(kMeznichSekund), program};
    a.insert(a.end(), args.begin(), args.end());
    const test::TProgramRun b = test::RunProgram(kTimeout, FHome.Path(), a);
    EXPECT_NE(b.Exit, kKonecPoMezi) << program << " ran longer than " << kMeznichSekund << " s\n" << b.Out << b.Err;
    return b;
  }
  // strace with these options before the program and its arguments. The sanitizer build's leak check
  // cannot work under a tracer and would end the program: strace runs it without.
  test::TProgramRun PodStrace(const std::vector<std::string>& volby, const std::vector<std::string>& args) {
    std::vector<std::string> a = {"-f", "-qq"};
    const std::vector<std::string> prostredi = test::StraceWithoutLeakCheck();
    a.insert(a.end(), prostredi.begin(), prostredi.end());
    const std::vector<std::string> jen = test::StraceStoppingOnlyAt(volby);
    a.insert(a.end(), jen.begin(), jen.end());
    a.insert(a.end(), {"--", DOZIZI_PROGRAM});
    a.insert(a.end(), args.begin(), args.end());
    return Omezene(kStrace, a);
  }

  // The program with these arguments; with `strace`, under strace with those options first. A failure
  // injected there is always kept to one path (-P): the sanitizer build's runtime reads files of /proc
  // and writes to a pipe of its own, and fails the program when such a call fails.
  test::TProgramRun Spust(const std::vector<std::string>& args, const std::vector<std::string>& strace = {}) {
    if (strace.empty()) return Omezene(DOZIZI_PROGRAM, args);
    std::vector<std::string> volby = {"-o", "/dev/null"};
    volby.insert(volby.end(), strace.begin(), strace.end());
    return PodStrace(volby, args);
  }

  // Whether system calls can be failed from outside here (strace there, and allowed to trace).
  bool StraceJde() {
    static const bool jde = fs::exists(kStrace) && Omezene(kStrace, {"-qq", "-o", "/dev/null", "/bin/true"}).Exit == 0;
    return jde;
  }

  // How many times the program calls `volani` on `cesta` with these arguments.
  int PocetVolani(const std::vector<std::string>& args, const std::string& cesta, const std::string& volani) {
    const fs::path log = FHome / "~strace.log";
    PodStrace({"-o", log.string(), "-P", cesta, "-e", "trace=" + volani}, args);
    const int n = static_cast<int>(RadkySTextem(test::ReadBytes(log), volani + "(").size());
    fs::remove(log);
    return n;
  }

  // The rule every run keeps: 0 with every row of the source (`cely`: the store holds them), 3 with
  // every row but those left out (`cely` again), each named on standard error (`pojmenovani`: the words
  // that name one) as many times as the end text counts (`pocty`), or 1 with the store (`koren`, the
  // folder above the data folder) byte for byte as `pred`.
  void OverPravidlo(const test::TProgramRun& b, const std::string& pripad, const fs::path& koren,
                    const std::map<std::string, std::string>& pred, const TCely& cely,
                    const std::vector<std::string>& pojmenovani, const std::vector<std::string>& pocty) {
    SCOPED_TRACE(pripad);
    if (b.Exit == kKonecNeprobehl) {
      EXPECT_NE(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
      EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(koren)), std::vector<std::string>{})
          << "status 1 changed the destination\n" << b.Err;
      return;
    }
    ASSERT_TRUE(b.Exit == kKonecHotovo || b.Exit == kKonecVynechaneRadky) << b.Exit << "\n" << b.Out << b.Err;
    const std::map<std::string, std::size_t> radky = RadkySkladu(koren / "data");
    EXPECT_TRUE(cely(radky)) << "not every row of the source is in the store\n"
                             << testing::PrintToString(radky) << "\n" << b.Out << b.Err;
    std::size_t pojmenovanych = 0;
    for (const std::string& p : pojmenovani) pojmenovanych += RadkySTextem(b.Err, p).size();
    if (b.Exit == kKonecHotovo) {
      EXPECT_EQ(pojmenovanych, 0u) << b.Err;
      return;
    }
    const int vynechanych = SoucetPoctu(b.Out, pocty);
    EXPECT_GT(vynechanych, 0) << b.Out;
    EXPECT_EQ(pojmenovanych, static_cast<std::size_t>(vynechanych)) << "every row left out is named\n" << b.Out << b.Err;
  }
  // The records of the unit's first record file as a dBase table of fields D1 to D65, written byte by
  // byte; answers how many.
  std::size_t TabulkaVet(const fs::path& dbf) const {
    const int cast = FLhp.Records.front().Part;
    std::vector<test::TDbfColumn> pole;
    for (int n = 1; n <= 65; ++n) pole.push_back({"D" + std::to_string(n), 'C', 10});
    std::vector<std::vector<std::string>> radky;
    for (const test::TLhp160Record& r : FLhp.Records) {
      if (r.Part != cast) continue;
      std::vector<std::string> radek;
      for (int n = 1; n <= 65; ++n) radek.push_back(sys::FromUtf8(r.T(n), sys::TCodePage::Cp1250));
      radky.push_back(std::move(radek));
    }
    fs::create_directories(dbf.parent_path());
    test::WriteDbaseTable(dbf, pole, radky, 0xC8);
    return radky.size();
  }
  static TCely Rovno(const std::map<std::string, std::size_t>& cele) {
    return [cele](const std::map<std::string, std::size_t>& radky) { return radky == cele; };
  }

  test::TTestFolder FHome;
  db::TSession FSession;
  test::TLhp160UnitSummary FLhp;
};

// What names a row the import leaves out, and how its end text counts them.
const std::vector<std::string> kPojmenovaniImportu = {"Řádek je za posledním řádkem, který ohlašuje hlavička"};
const std::vector<std::string> kPoctyImportu = {"Vynechané řádky: "};

// --- the exchange-standard import

// The cases the issue names, each as planners met it, ending as the rule says: PP.FST replaced by an
// LHP 160 record file, a cut MAJ.FST, a cut cis_051.FST and a cut first line of the list the forest
// managers are found by are refused; rows past a header's count are named and counted.
TEST_F(PoskozeneZdroje, AnImportOfAFileOfAnotherKindOrOfACutSideFileIsRefusedAndRowsPastTheCountAreNamed) {
  Slozka(FHome / "maly", 8);
  ASSERT_EQ(Spust({"import", "--z", Cesta("maly"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  const test::TExchangeFolderSummary s = Slozka(FHome / "cela", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("cela"), "--do", Cesta("CELA/data")}).Exit, kKonecHotovo);
  const std::map<std::string, std::size_t> cele = RadkySkladu(FHome / "CELA" / "data");
  ASSERT_EQ(cele.at("data/DREVINA.DB"), static_cast<std::size_t>(s.PpRows));
  ASSERT_EQ(cele.at("data/DREVINA.DB pod kůrou"), cele.at("data/DREVINA.DB")) << "edition 2000: volumes under bark";

  struct TPripad {
    const char* Nazev;
    const char* Soubor;
    std::function<std::string(const std::string&)> Zmen;
    int Kod;
  };
  const auto rez = [](double kde) {
    return [kde](const std::string& b) { return b.substr(0, static_cast<std::size_t>(static_cast<double>(b.size()) * kde)); };
  };
  const std::string vety = test::ReadBytes(FHome / "vety" / FLhp.Files.at(0));
  // Five rows after the count: the last three rows again, and the last one twice more.
  const auto navic = [](const std::string& b) {
    std::size_t od = b.size() - 2;
    for (int i = 0; i < 3; ++i) od = b.rfind("\r\n", od - 1);
    const std::string tri = b.substr(od + 2);
    const std::string posledni = b.substr(b.rfind("\r\n", b.size() - 3) + 2);
    return b + tri + posledni + posledni;
  };
  const std::vector<TPripad> pripady = {
      {"PP.FST je soubor vět LHP 160", "PP.FST", [&](const std::string&) { return vety; }, kKonecNeprobehl},
      {"utnutý MAJ.FST", "MAJ.FST", rez(0.6), kKonecNeprobehl},
      {"MAJ.FST utnutý na konci řádku", "MAJ.FST",
       [](const std::string& b) { return b.substr(0, b.rfind("\r\n", b.size() - 3) + 2); }, kKonecNeprobehl},
      {"utnutý cis_051.FST", "cis_051.FST", rez(0.7), kKonecNeprobehl},
      {"cis_056.FST utnutý v prvním řádku", "cis_056.FST", [](const std::string& b) { return b.substr(0, 2); },
       kKonecNeprobehl},
      {"PP.FST s řádky za počtem", "PP.FST", navic, kKonecVynechaneRadky},
  };
  for (const TPripad& p : pripady) {
    fs::remove_all(FHome / "pripad");
    fs::copy(FHome / "cela", FHome / "pripad");
    const fs::path soubor = FHome / "pripad" / p.Soubor;
    test::WriteBytes(soubor, p.Zmen(test::ReadBytes(soubor)));
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust({"import", "--z", Cesta("pripad"), "--do", Cesta("LES/data"), "--prepsat"});
    EXPECT_EQ(b.Exit, p.Kod) << p.Nazev << "\n" << b.Out << b.Err;
    OverPravidlo(b, p.Nazev, FHome / "LES", pred, Rovno(cele), kPojmenovaniImportu, kPoctyImportu);
    if (p.Kod == kKonecNeprobehl)
      EXPECT_NE(b.Err.find("\"" + soubor.string() + "\""), std::string::npos) << p.Nazev << " names the file\n" << b.Err;
    if (p.Kod == kKonecVynechaneRadky) {
      EXPECT_NE(b.Out.find("Vynechané řádky: 5 "), std::string::npos) << b.Out;
      EXPECT_EQ(RadkySTextem(b.Err, "Soubor \"" + soubor.string() + "\", řádek ").size(), 5u) << b.Err;
    }
  }
}

// An edition-2000 folder of 16 stands and its store, a store of another unit to import into, and the
// import's command line: the set-up of the sweeps over the files of the folder.
class PoskozenaSlozka : public PoskozeneZdroje {
 protected:
  void SetUp() override {
    PoskozeneZdroje::SetUp();
    if (HasFatalFailure()) return;
    static std::map<std::string, std::size_t> cele;
    JednouZaProgram("slozka", [&] {
      Slozka(FHome / "maly", 8);
      ASSERT_EQ(Spust({"import", "--z", Cesta("maly"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
      Slozka(FHome / "cela", 16);
      ASSERT_EQ(Spust({"import", "--z", Cesta("cela"), "--do", Cesta("CELA/data")}).Exit, kKonecHotovo);
      cele = RadkySkladu(FHome / "CELA" / "data");
    });
    FCele = cele;
  }
  std::vector<std::string> Import(const std::string& slozka) const {
    return {"import", "--z", Cesta(slozka), "--do", Cesta("LES/data"), "--prepsat"};
  }
  // Runs the import of `slozka` (under strace with `strace` when given) and checks the rule; answers
  // the run.
  test::TProgramRun Importuj(const std::string& slozka, const std::string& pripad,
                             const std::vector<std::string>& strace = {}) {
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust(Import(slozka), strace);
    OverPravidlo(b, pripad, FHome / "LES", pred, Rovno(FCele), kPojmenovaniImportu, kPoctyImportu);
    return b;
  }
  std::map<std::string, std::size_t> FCele;
};

class PoskozenySoubor : public PoskozenaSlozka, public ::testing::WithParamInterface<const char*> {};

// The content that stands for a folder in a file's place.
const std::string kSlozka = std::string("\0složka", 8);

// Puts `obsah` in place of the file: its bytes, or a folder (kSlozka).
void Nahrad(const fs::path& soubor, const std::string& obsah) {
  if (obsah != kSlozka) return test::WriteBytes(soubor, obsah);
  fs::remove_all(soubor);
  fs::create_directory(soubor);
}

// The files of the folder the sweeps go over: every file the import reads, the files it names without
// reading them, the catalogue, and two of the national code lists it does not read.
const char* const kSouborySlozky[] = {"LHC.FST",     "PP.FST",      "BZL.FST",     "JP.FST",      "OST.FST",
                                      "CPP.FST",     "MAJ.FST",     "cis_003.FST", "cis_032.FST", "cis_051.FST",
                                      "cis_052.FST", "cis_053.FST", "cis_054.FST", "cis_055.FST", "cis_056.FST",
                                      "KATALOG.FST"};

// The file's place in that list: under AddressSanitizer each file runs its share of the sweeps' cases
// (test::SweepShare), and the files together run every case.
std::size_t PoradiSouboru(const std::string& jmeno) {
  const auto* konec = std::end(kSouborySlozky);
  return static_cast<std::size_t>(std::find(std::begin(kSouborySlozky), konec, jmeno) - std::begin(kSouborySlozky));
}

std::string JmenoTestu(const ::testing::TestParamInfo<const char*>& info) {
  std::string n = info.param;
  for (char& c : n)
    if (c == '.' || c == '_') c = 'x';
  return n;
}

// The file cut at its header, inside a row, at a row's end and without its last line end, and replaced
// by an LHP 160 record file, a .tlh description file, an SQLite database, random bytes and another file
// of the folder: each import ends by the rule (under AddressSanitizer each file a share of the cases).
TEST_P(PoskozenySoubor, AnImportOfTheFolderWithTheFileCutOrReplacedEndsByTheRule) {
  const std::string jmeno = GetParam();
  const std::string bajty = test::ReadBytes(FHome / "cela" / jmeno);
  std::vector<std::pair<std::string, std::string>> zmeny;
  for (const TRez& r : kRezy) zmeny.emplace_back(std::string("utnutý ") + r.Nazev, bajty.substr(0, r.Kde(bajty)));
  zmeny.emplace_back("nahrazený větami LHP 160", test::ReadBytes(FHome / "vety" / FLhp.Files.at(0)));
  zmeny.emplace_back("nahrazený popisy .tlh", test::ReadBytes(FHome / "vety" / FLhp.DescriptionFiles.at(0)));
  zmeny.emplace_back("nahrazený databází SQLite", test::ReadBytes(FHome / "jina.sqlite"));
  zmeny.emplace_back("nahrazený náhodnými bajty", NahodneBajty(4096));
  zmeny.emplace_back("nahrazený tabulkou Paradoxu", test::ReadBytes(FHome / "CELA" / "data" / "ETAZ.DB"));
  zmeny.emplace_back("nahrazený prázdným souborem", std::string());
  zmeny.emplace_back("nahrazený složkou", kSlozka);
  // Every other kind of the folder's files: each data file and a code list.
  for (const char* jiny : {"LHC.FST", "PP.FST", "BZL.FST", "JP.FST", "OST.FST", "CPP.FST", "CPB.FST", "CPJ.FST",
                           "MAJ.FST", "cis_051.FST"})
    if (jmeno != jiny) zmeny.emplace_back(std::string("nahrazený souborem ") + jiny, test::ReadBytes(FHome / "cela" / jiny));
  // Under AddressSanitizer each file a sixth of the cases: the sixteen files together still meet each.
  for (const auto& [nazev, obsah] : test::SweepShare(zmeny, PoradiSouboru(jmeno), 6)) {
    fs::remove_all(FHome / "pripad");
    fs::copy(FHome / "cela", FHome / "pripad");
    Nahrad(FHome / "pripad" / jmeno, obsah);
    Importuj("pripad", jmeno + " " + nazev);
  }
}

// The issue's files that are not of their kind, each as planners met it: a file the catalogue lists
// with its size that is empty or a folder, and a data file in place of another whose key column it
// shares (MAJ.FST as LHC.FST has LHC_KOD, a file of parcel parts as its land's file has ODD and its
// land's key). Each is refused naming it, the destination as it was.
TEST_F(PoskozenaSlozka, AFileThatIsNotOfItsKindIsRefusedNamingIt) {
  struct TPripad {
    const char* Soubor;
    std::string Obsah;
    const char* Nazev;
  };
  const auto soubor = [&](const char* jmeno) { return test::ReadBytes(FHome / "cela" / jmeno); };
  const std::vector<TPripad> pripady = {
      {"MAJ.FST", std::string(), "MAJ.FST prázdný, katalog mu dává obsah"},
      {"MAJ.FST", kSlozka, "MAJ.FST je složka"},
      {"LHC.FST", soubor("MAJ.FST"), "LHC.FST nahrazený souborem MAJ.FST"},
      {"PP.FST", soubor("CPP.FST"), "PP.FST nahrazený souborem CPP.FST"},
      {"BZL.FST", soubor("CPB.FST"), "BZL.FST nahrazený souborem CPB.FST"},
      {"JP.FST", soubor("CPJ.FST"), "JP.FST nahrazený souborem CPJ.FST"},
      {"cis_051.FST", kSlozka, "cis_051.FST je složka"},
  };
  for (const TPripad& p : pripady) {
    fs::remove_all(FHome / "pripad");
    fs::copy(FHome / "cela", FHome / "pripad");
    const fs::path cesta = FHome / "pripad" / p.Soubor;
    Nahrad(cesta, p.Obsah);
    const test::TProgramRun b = Importuj("pripad", p.Nazev);
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << p.Nazev << "\n" << b.Out << b.Err;
    EXPECT_NE(b.Err.find("\"" + cesta.string() + "\""), std::string::npos) << p.Nazev << " names the file\n" << b.Err;
  }
}

// The system fails, from outside, the first opening of the file, every opening of it, and its first
// read (under AddressSanitizer each file one of them): each import ends by the rule, the file never
// taken for a missing or shorter one.
TEST_P(PoskozenySoubor, AnImportWhoseOpeningOrReadingOfTheFileFailsEndsByTheRule) {
  if (!StraceJde()) GTEST_SKIP() << "strace cannot trace here: the failed system calls are not tried.";
  const std::string jmeno = GetParam();
  const std::string cesta = Cesta("cela/" + jmeno);
  const std::vector<std::string> vsechny = {"openat:error=EACCES:when=1", "openat:error=EACCES", "read:error=EIO:when=1"};
  for (const std::string& inject : test::SweepShare(vsechny, PoradiSouboru(jmeno), 3))
    Importuj("cela", jmeno + ": " + inject, {"-P", cesta, "-e", "inject=" + inject});
}

INSTANTIATE_TEST_SUITE_P(Soubory, PoskozenySoubor, ::testing::ValuesIn(kSouborySlozky), JmenoTestu);

std::vector<std::string> RadkyTextu(const std::string& bajty);
fs::path TabulkaSkladu(const fs::path& data, const std::string& jmeno);

// Every table of a store (its data folder and its ZUD folder) with its rows as text, read with pxlib.
std::map<std::string, std::vector<std::string>> ObsahSkladu(const fs::path& data) {
  std::map<std::string, std::vector<std::string>> obsah;
  for (const fs::path& slozka : {data, data.parent_path() / "ZUD"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(slozka, ec)) {
      const std::string jmeno = sys::UpperAscii(e.path().filename().string());
      if (jmeno.size() < 3 || jmeno.substr(jmeno.size() - 3) != ".DB") continue;
      std::vector<std::string>& radky = obsah[slozka.filename().string() + "/" + jmeno];
      // A value pxlib cannot read (a memo, a blob: the bytes of its block reference) is left out.
      for (const db::TRecord& r : test::paradox::ReadWithPxlib(e.path(), sys::TCodePage::Cp1250, false).Records) {
        std::string radek;
        for (const db::TValue& v : r)
          radek += (std::holds_alternative<std::monostate>(v) ? std::string("?") : testing::PrintToString(v)) + "|";
        radky.push_back(radek);
      }
    }
  }
  return obsah;
}

// The first table and row in which two stores' contents differ (empty when they do not).
std::string RozdilSkladu(const std::map<std::string, std::vector<std::string>>& a,
                         const std::map<std::string, std::vector<std::string>>& b) {
  for (const auto& [tabulka, radky] : a) {
    const auto it = b.find(tabulka);
    if (it == b.end()) return tabulka + " chybí";
    if (it->second.size() != radky.size())
      return tabulka + ": řádků " + std::to_string(it->second.size()) + " místo " + std::to_string(radky.size());
    for (std::size_t i = 0; i < radky.size(); ++i)
      if (radky[i] != it->second[i]) return tabulka + ", řádek " + std::to_string(i + 1) + ":\n" + it->second[i] + "\nmísto\n" + radky[i];
  }
  return b.size() == a.size() ? std::string() : std::string("jiné tabulky");
}

// Every text file of the folder as planners' editors save it again (each line-end style, UTF-8 and
// UTF-16 with and without a mark, the DOS end mark; made by iconv from the file's bytes): the import
// ends with status 0 and a store whose every table holds what the folder as written gives, row by row.
class TextSouboru : public PoskozenaSlozka, public ::testing::WithParamInterface<const char*> {
 protected:
  using TObsah = std::map<std::string, std::vector<std::string>>;
  // The folder copied as "pripad" and imported as it is: what its store holds.
  TObsah VzorSlozky() {
    fs::remove_all(FHome / "pripad");
    fs::copy(FHome / "cela", FHome / "pripad");
    EXPECT_EQ(Spust({"import", "--z", Cesta("pripad"), "--do", Cesta("V/data")}).Exit, kKonecHotovo);
    return ObsahSkladu(FHome / "V" / "data");
  }
  // The copy's file replaced by `obsah` and imported: status 0 and a store that holds `vzor`.
  void ImportujJako(const std::string& jmeno, const std::string& obsah, const TObsah& vzor) {
    test::WriteBytes(FHome / "pripad" / jmeno, obsah);
    fs::remove_all(FHome / "V");
    const test::TProgramRun b = Spust({"import", "--z", Cesta("pripad"), "--do", Cesta("V/data")});
    ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    EXPECT_EQ(RozdilSkladu(vzor, ObsahSkladu(FHome / "V" / "data")), "");
  }
};

TEST_P(TextSouboru, AnImportReadsTheFileInEveryEncodingAndLineEndAsWritten) {
  const std::string jmeno = GetParam();
  const TObsah vzor = VzorSlozky();
  ASSERT_EQ(vzor.at("data/DREVINA.DB").size(), FCele.at("data/DREVINA.DB"));
  const std::string bajty = test::ReadBytes(FHome / "cela" / jmeno);
  // Under AddressSanitizer each file a quarter of the cases: the files together still meet each.
  for (const auto& [nazev, obsah] : test::SweepShare(test::VariantyTextu(bajty), PoradiSouboru(jmeno), 4)) {
    SCOPED_TRACE(jmeno + " " + nazev);
    ImportujJako(jmeno, obsah, vzor);
    if (HasFatalFailure()) return;
  }
}

// The letters a file of the standard stores as codes, made apart from the program: each of the 38
// letters' codes is the letter's byte in code page 852 (by iconv; Ö and ö have those of Ô and ô there),
// every other byte the character of Windows-1250.
std::string PismenaZeStandardu(const std::string& bajty) {
  const std::u32string pismena = U"ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÔŘŠŤŮŽčďěľňôřšťůž";
  std::map<char, std::string> kody;
  for (const char32_t c : pismena) {
    const std::string znak = sys::Utf8Encode(std::u32string(1, c));
    kody[test::ZUtf8(znak, "CP852").at(0)] = znak;
  }
  std::string text;
  for (const char b : bajty) {
    const auto it = kody.find(b);
    text += it != kody.end() ? it->second : test::Cp1250NaUtf8(std::string(1, b));
  }
  return text;
}

// The file in letters, as an editor shows it and saves it in another encoding (Windows-1250, ISO-8859-2,
// UTF-8 without a mark, UTF-16 BE with mixed line ends; by iconv from the letters): the import ends with
// status 0 and a store whose every table holds, letter by letter, what the folder as written gives. The
// same letters with one character Windows-1250 lacks ("Ω"), or with one row left in Windows-1250 among
// the UTF-8 rows, are refused naming the file, the destination as it was.
TEST_P(TextSouboru, AnImportReadsTheFileInLettersInAnyEncodingOrRefusesItNamingIt) {
  const std::string jmeno = GetParam();
  const TObsah vzor = VzorSlozky();
  const std::string pismena = PismenaZeStandardu(test::ReadBytes(FHome / "cela" / jmeno));
  std::vector<std::pair<std::string, std::string>> varianty = {
      {"Windows-1250", test::ZUtf8(pismena, "CP1250")},
      {"UTF-8 bez BOM, konce řádků LF", test::SKonciRadku(pismena, "\n")},
      {"UTF-16 BE bez BOM", test::ZUtf8(pismena, "UTF-16BE")}};
  try {
    varianty.emplace_back("ISO-8859-2, konce řádků CR", test::ZUtf8(test::SKonciRadku(pismena, "\r"), "ISO-8859-2"));
  } catch (const std::runtime_error&) {
    // A character ISO-8859-2 does not have: no file of it holds these letters.
  }
  for (const auto& [nazev, obsah] : varianty) {
    SCOPED_TRACE(jmeno + " " + nazev);
    ImportujJako(jmeno, obsah, vzor);
  }
  // The last line of the file holds a value: "Ω" put into it, or that line left in Windows-1250.
  const std::size_t konec = pismena.rfind("\r\n", pismena.size() - 3);
  ASSERT_NE(konec, std::string::npos);
  const std::string zacatek = pismena.substr(0, konec + 2), posledni = pismena.substr(konec + 2);
  std::vector<std::pair<std::string, std::string>> odmitnute = {{"Ω v UTF-8", zacatek + "Ω" + posledni}};
  // A row of Windows-1250 letters among UTF-8 rows with letters.
  if (!sys::IsAscii(zacatek))
    odmitnute.emplace_back("řádek Windows-1250 mezi UTF-8", zacatek + test::ZUtf8("Žďár " + posledni, "CP1250"));
  for (const auto& [nazev, obsah] : odmitnute) {
    SCOPED_TRACE(jmeno + " " + nazev);
    fs::remove_all(FHome / "pripad");
    fs::copy(FHome / "cela", FHome / "pripad");
    const fs::path cesta = FHome / "pripad" / jmeno;
    test::WriteBytes(cesta, obsah);
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust(Import("pripad"));
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
    EXPECT_NE(b.Err.find("\"" + cesta.string() + "\""), std::string::npos) << b.Err;
    EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(FHome / "LES")), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Soubory, TextSouboru, ::testing::ValuesIn(kSouborySlozky), JmenoTestu);

// The code lists the import finds by their name line, where the folder's edition writes them: the
// forest managers (cis_056.FST of edition 2000, cis_054.FST of edition 1998) and the soil-improving
// species (cis_054.FST of edition 2000), each replaced by random bytes, an SQLite database, a Paradox
// table, a workbook, a record file of an old plan or another list. Each import is refused naming the
// file, the destination as it was, never ended as done without the unit's managers.
TEST_F(PoskozeneZdroje, AListTheImportFindsByItsNameThatIsAnotherFileIsRefusedNamingIt) {
  Slozka(FHome / "maly", 8);
  ASSERT_EQ(Spust({"import", "--z", Cesta("maly"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  Slozka(FHome / "s2000", 16);
  Slozka(FHome / "s1998", 16, 1998);
  ASSERT_EQ(test::ReadBytes(FHome / "s2000" / "cis_056.FST").rfind("OLH\r\n", 0), 0u);
  ASSERT_EQ(test::ReadBytes(FHome / "s2000" / "cis_054.FST").rfind("MZD\r\n", 0), 0u);
  ASSERT_EQ(test::ReadBytes(FHome / "s1998" / "cis_054.FST").rfind("OLH\r\n", 0), 0u);
  // A workbook: a zip archive as a spreadsheet program leaves one.
  const std::string sesit = std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml" + NahodneBajty(600);
  const std::vector<std::pair<std::string, std::string>> jine = {
      {"náhodné bajty", NahodneBajty(4096)},
      {"databáze SQLite", test::ReadBytes(FHome / "jina.sqlite")},
      {"tabulka Paradoxu", test::ReadBytes(TabulkaSkladu(FHome / "LES" / "data", "DREVINA.DB"))},
      {"sešit", sesit},
      {"soubor vět LHP 160", test::ReadBytes(FHome / "vety" / FLhp.Files.at(0))},
      {"jiný číselník", test::ReadBytes(FHome / "s2000" / "cis_051.FST")},
  };
  for (const auto& [slozka, soubor] : {std::pair<std::string, std::string>{"s2000", "cis_056.FST"},
                                       {"s2000", "cis_054.FST"}, {"s1998", "cis_054.FST"}}) {
    for (const auto& [nazev, obsah] : jine) {
      SCOPED_TRACE(slozka + " " + soubor + " " + nazev);
      fs::remove_all(FHome / "pripad");
      fs::copy(FHome / slozka, FHome / "pripad");
      const fs::path cesta = FHome / "pripad" / soubor;
      test::WriteBytes(cesta, obsah);
      const auto pred = test::FolderContents(FHome / "LES");
      const test::TProgramRun b = Spust({"import", "--z", Cesta("pripad"), "--do", Cesta("LES/data"), "--prepsat"});
      EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
      EXPECT_NE(b.Err.find("\"" + cesta.string() + "\""), std::string::npos) << b.Err;
      EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(FHome / "LES")), std::vector<std::string>{});
    }
  }
}

// An edition-2000 folder without parcel-part files whose catalogue an editor saved with a mark, in
// UTF-16, with other line ends or with an empty line before its year: the folder is of edition 2000
// still, and every species row keeps its volumes under bark.
TEST_F(PoskozeneZdroje, ACatalogueInAnotherEncodingOrAfterAnEmptyLineStillTellsEdition2000) {
  Slozka(FHome / "cela", 16);
  for (const char* jmeno : {"CPP.FST", "CPB.FST", "CPJ.FST"}) fs::remove(FHome / "cela" / jmeno);
  // The catalogue without the lines of the files removed.
  std::string katalog;
  for (const std::string& radek : RadkyTextu(test::ReadBytes(FHome / "cela" / "KATALOG.FST")))
    if (radek.rfind("CP", 0) != 0) katalog += radek + "\r\n";
  ASSERT_EQ(katalog.rfind("2000\r\n", 0), 0u);
  test::WriteBytes(FHome / "cela" / "KATALOG.FST", katalog);
  ASSERT_EQ(Spust({"import", "--z", Cesta("cela"), "--do", Cesta("CELA/data")}).Exit, kKonecHotovo);
  const std::map<std::string, std::size_t> cele = RadkySkladu(FHome / "CELA" / "data");
  ASSERT_GT(cele.at("data/DREVINA.DB"), 0u);
  ASSERT_EQ(cele.at("data/DREVINA.DB pod kůrou"), cele.at("data/DREVINA.DB"));
  std::vector<std::pair<std::string, std::string>> pripady = test::VariantyTextu(katalog);
  pripady.emplace_back("s prázdným prvním řádkem", "\r\n" + katalog);
  pripady.emplace_back("s prázdným prvním řádkem a BOM", "\xEF\xBB\xBF\r\n" + katalog);
  for (const auto& [nazev, obsah] : pripady) {
    SCOPED_TRACE(nazev);
    test::WriteBytes(FHome / "cela" / "KATALOG.FST", obsah);
    fs::remove_all(FHome / "V");
    const test::TProgramRun b = Spust({"import", "--z", Cesta("cela"), "--do", Cesta("V/data")});
    ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    EXPECT_EQ(RadkySkladu(FHome / "V" / "data"), cele);
  }
}

// The listing of the folder failing, from outside, at each of its listings (at a spread of them under
// AddressSanitizer): each import ends by the rule, and one that stops names the folder and why.
TEST_F(PoskozenaSlozka, AnImportWhoseListingOfTheFolderFailsEndsByTheRule) {
  if (!StraceJde()) GTEST_SKIP() << "strace cannot trace here: the failed system calls are not tried.";
  const std::string slozka = Cesta("cela");
  int necitelna = 0;
  // Each listing reads the folder's entries in one call or more (getdents64): each of them fails in turn.
  const int n = PocetVolani(Import("cela"), slozka, "getdents64");
  ASSERT_GT(n, 2);
  for (const int i : test::SweepRange(1, n, 6)) {
    const test::TProgramRun b =
        Importuj("cela", "getdents64 č. " + std::to_string(i) + " z " + std::to_string(n) + " selže",
                 {"-P", slozka, "-e", "inject=getdents64:error=EACCES:when=" + std::to_string(i)});
    necitelna += b.Err.find("Složku \"" + slozka + "\" nelze číst: ") != std::string::npos ? 1 : 0;
  }
  EXPECT_GT(necitelna, 0) << "a listing of the folder that failed is told as such";
}

// A catalogue that cannot be read, missing or empty or cut in its first line, in an edition-2000 folder
// (which holds CPP.FST, CPB.FST and CPJ.FST): the import refuses the folder, naming why, instead of
// reading its volumes under bark as volumes with bark; an edition-1998 folder without a catalogue is
// imported as edition 1998.
TEST_F(PoskozeneZdroje, AnEditionThatTheCatalogueCannotTellIsRefusedWhereTheFolderHoldsFilesOfEdition2000) {
  Slozka(FHome / "maly", 8);
  ASSERT_EQ(Spust({"import", "--z", Cesta("maly"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  Slozka(FHome / "cela", 16);
  const std::string katalog = test::ReadBytes(FHome / "cela" / "KATALOG.FST");
  ASSERT_EQ(katalog.rfind("2000\r\n", 0), 0u);
  struct TPripad {
    const char* Nazev;
    std::function<void(const fs::path&)> Zmen;
    const char* Duvod;
  };
  const std::vector<TPripad> pripady = {
      {"chybí", [](const fs::path& k) { fs::remove(k); }, "chybí v ní katalog KATALOG.FST"},
      {"prázdný", [](const fs::path& k) { test::WriteBytes(k, ""); }, "je prázdný"},
      {"utnutý v prvním řádku", [](const fs::path& k) { test::WriteBytes(k, "20"); }, "končí uprostřed prvního řádku"},
      {"bez roku vydání", [&](const fs::path& k) { test::WriteBytes(k, katalog.substr(6)); }, "neuvádí rok vydání"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    fs::remove_all(FHome / "pripad");
    fs::copy(FHome / "cela", FHome / "pripad");
    p.Zmen(FHome / "pripad" / "KATALOG.FST");
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust({"import", "--z", Cesta("pripad"), "--do", Cesta("LES/data"), "--prepsat"});
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
    EXPECT_NE(b.Err.find(p.Duvod), std::string::npos) << b.Err;
    EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(FHome / "LES")), std::vector<std::string>{});
    const test::TProgramRun novy = Spust({"import", "--z", Cesta("pripad"), "--do", Cesta("NOVY/data")});
    EXPECT_EQ(novy.Exit, kKonecNeprobehl) << novy.Err;
    EXPECT_FALSE(fs::exists(FHome / "NOVY"));
  }
  const test::TExchangeFolderSummary s98 = Slozka(FHome / "s98", 16, 1998);
  fs::remove(FHome / "s98" / "KATALOG.FST");
  const test::TProgramRun b = Spust({"import", "--z", Cesta("s98"), "--do", Cesta("S98/data")});
  EXPECT_EQ(b.Exit, kKonecHotovo) << b.Err;
  EXPECT_EQ(RadkySkladu(FHome / "S98" / "data").at("data/DREVINA.DB"), static_cast<std::size_t>(s98.PpRows));
}

// The store's ZUD.INI as an editor saves it again (each line-end style, UTF-8 and UTF-16 with and
// without a mark; by iconv from the file the program writes): the export reads its list of items as
// written and writes every file byte for byte as with the file as written.
TEST_F(PoskozeneZdroje, AnExportReadsTheStoresZudIniInEveryEncodingAndLineEnd) {
  Slozka(FHome / "ishul", 8);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  const fs::path zud = FHome / "LES" / "ZUD";
  ASSERT_TRUE(fs::is_directory(zud));
  common::DoplnZudIni(zud);
  const fs::path ini = sys::FindNoCase(zud / "ZUD.INI");
  const std::string bajty = test::ReadBytes(ini);
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vzor")}).Exit, kKonecHotovo);
  for (const auto& [nazev, obsah] : test::SweepCases(test::VariantyTextu(bajty), 3)) {
    SCOPED_TRACE(nazev);
    test::WriteBytes(ini, obsah);
    fs::remove_all(FHome / "vymena");
    const test::TProgramRun b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")});
    ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    for (const auto& e : fs::directory_iterator(FHome / "vzor"))
      EXPECT_EQ(test::ReadBytes(FHome / "vymena" / e.path().filename()), test::ReadBytes(e.path())) << e.path().filename();
  }
}

// A code list of the settings folder that cannot be opened during the export: told and stopped, never
// written as a list without rows or headings.
TEST_F(PoskozeneZdroje, ACodeListOfTheSettingsThatCannotBeReadStopsTheExport) {
  if (!StraceJde()) GTEST_SKIP() << "strace cannot trace here: the failed system calls are not tried.";
  Slozka(FHome / "ishul", 16);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  fs::path imise;
  for (const auto& e : fs::directory_iterator(FHome / "ciselnik"))
    if (sys::UpperAscii(e.path().filename().string()) == "IMISE99.DB") imise = e.path();
  ASSERT_FALSE(imise.empty());
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("cela")}).Exit, kKonecHotovo);
  const std::string cis013 = test::ReadBytes(FHome / "cela" / "cis_013.FST");
  ASSERT_EQ(cis013.rfind("IMISE\r\n2\r\nKOD\r\nPOPIS\r\n", 0), 0u) << cis013;
  // Each opening of the table failing in turn, and every one: the export writes the list whole or
  // nothing, naming the table.
  const int otevreni = PocetVolani({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")}, imise.string(), "openat");
  ASSERT_GT(otevreni, 0);
  std::vector<std::string> kdy;
  for (int i = 1; i <= otevreni; ++i) kdy.push_back(":when=" + std::to_string(i));
  kdy.push_back("");
  int odmitnutych = 0;
  // Under AddressSanitizer the first opening, one between and every one.
  for (const std::string& k : test::SweepCases(kdy, 3)) {
    SCOPED_TRACE("openat" + k);
    fs::remove_all(FHome / "vymena");
    const test::TProgramRun e = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")},
                                      {"-P", imise.string(), "-e", "inject=openat:error=EACCES" + k});
    if (e.Exit == kKonecHotovo && !k.empty()) {
      EXPECT_EQ(test::ReadBytes(FHome / "vymena" / "cis_013.FST"), cis013);
      continue;
    }
    ++odmitnutych;
    EXPECT_EQ(e.Exit, kKonecNeprobehl) << e.Out << e.Err;
    EXPECT_NE(sys::UpperAscii(e.Err.substr(e.Err.rfind(kNeprobehla))).find("IMISE99.DB"), std::string::npos) << e.Err;
    EXPECT_FALSE(fs::exists(FHome / "vymena" / "cis_013.FST")) << e.Err;
  }
  EXPECT_GT(odmitnutych, 0);
}

// --- the LHP 160 load

// What names a line or record the load leaves out, and how its end text counts them.
const std::vector<std::string> kPojmenovaniLHP = {"řádek je vynechán.", "zůstává bez popisu.", "záznam je vynechán.",
                                                  ": je vynechán."};
const std::vector<std::string> kPoctyLHP = {"není číslo: ",          "(kratší než věta LHP 160): ",
                                            "ze souboru popisů: ",    "souborů popisů .tlh: ",
                                            "jiného tvaru než věta LHP 160: ", "záznamy popisů dílců: "};

// The lines of a text file as the old plans' files end them: CR LF, a bare LF and a bare CR each end a
// line; empty lines are none.
std::vector<std::string> RadkyTextu(const std::string& bajty) {
  std::vector<std::string> radky;
  std::string radek;
  for (std::size_t i = 0; i <= bajty.size(); ++i) {
    if (i < bajty.size() && bajty[i] != '\r' && bajty[i] != '\n') {
      radek += bajty[i];
      continue;
    }
    if (!radek.empty()) radky.push_back(radek);
    radek.clear();
    if (i + 1 < bajty.size() && bajty[i] == '\r' && bajty[i + 1] == '\n') ++i;
  }
  return radky;
}

// The species rows a record file gives, counted from its bytes as the layout of the old plans gives
// them: one for each whole record of an age (D18) above 0. A whole record is a line of exactly 160
// characters without a control character, its unit code (characters 6 to 11) digits or blanks, its
// compartment number (14 to 16) a number and its subcompartment (17) a letter or blank; a line cut short,
// or two records run together, gives none.
std::size_t DrevinyVet(const std::string& bajty) {
  std::size_t n = 0;
  for (const std::string& radek : RadkyTextu(bajty)) {
    const auto cislo = [&radek](std::size_t zacatek, std::size_t delka) {
      const std::string t = radek.substr(zacatek, delka);
      const std::size_t a = t.find_first_not_of(' '), z = t.find_last_not_of(' ');
      if (a == std::string::npos) return -1;
      for (std::size_t i = a; i <= z; ++i)
        if (t[i] < '0' || t[i] > '9') return -1;
      return std::stoi(t.substr(a, z - a + 1));
    };
    if (radek.size() != 160) continue;
    if (std::any_of(radek.begin(), radek.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
      continue;
    if (radek.substr(5, 6).find_first_not_of("0123456789 ") != std::string::npos) continue;
    if (!std::isalpha(static_cast<unsigned char>(radek[16])) && radek[16] != ' ') continue;
    if (cislo(13, 3) >= 0 && cislo(40, 3) > 0) ++n;
  }
  return n;
}

// The store holds the species rows of the whole records of `vety`.
TCely CeleVety(const std::string& vety) {
  const std::size_t drevin = DrevinyVet(vety);
  return [drevin](const std::map<std::string, std::size_t>& radky) { return radky.at("data/DREVINA.DB") == drevin; };
}

// The issue's cases of the load: an SQLite database, random bytes or an exchange file given as a record
// file or as a .tlh is refused before the store is emptied; a record file that ends inside a line, or
// holds a line of 100 characters in the middle, and a cut description file end with status 3 naming
// each line or subcompartment left out.
TEST_F(PoskozeneZdroje, AnLhp160LoadOfAWrongFileIsRefusedAndCutLinesAndDescriptionsAreNamed) {
  Slozka(FHome / "ishul", 40);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  const std::string vety = (FHome / "vety" / FLhp.Files.at(0)).string();
  const std::string tlh = (FHome / "vety" / FLhp.DescriptionFiles.at(0)).string();
  // The description file beside the records describes their stands: given again as --tlh, each of its
  // records is named as one of a subcompartment an earlier record described (status 3).
  ASSERT_EQ(Spust({"lhp160", "--z", vety, "--tlh", tlh, "--do", Cesta("CELA/data")}).Exit, kKonecVynechaneRadky);
  ASSERT_TRUE(CeleVety(test::ReadBytes(vety))(RadkySkladu(FHome / "CELA" / "data")));
  test::WriteBytes(FHome / "nahodne.01V", NahodneBajty(4096));
  const std::string pp = Cesta("ishul/PP.FST");
  struct TPripad {
    const char* Nazev;
    std::vector<std::string> Args;
    int Kod;
  };
  const std::vector<TPripad> odmitnute = {
      {"databáze SQLite", {"--z", Cesta("jina.sqlite")}, kKonecNeprobehl},
      {"náhodné bajty", {"--z", Cesta("nahodne.01V")}, kKonecNeprobehl},
      {"--tlh je soubor vět", {"--z", vety, "--tlh", vety}, kKonecNeprobehl},
      {"--tlh je PP.FST", {"--z", vety, "--tlh", pp}, kKonecNeprobehl},
      {"--tlh je náhodné bajty", {"--z", vety, "--tlh", Cesta("nahodne.01V")}, kKonecNeprobehl},
  };
  for (const TPripad& p : odmitnute) {
    std::vector<std::string> args = {"lhp160"};
    args.insert(args.end(), p.Args.begin(), p.Args.end());
    args.insert(args.end(), {"--do", Cesta("LES/data"), "--prepsat"});
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust(args);
    EXPECT_EQ(b.Exit, p.Kod) << p.Nazev << "\n" << b.Out << b.Err;
    EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(FHome / "LES")), std::vector<std::string>{}) << p.Nazev;
  }

  // Cut lines and a cut description file, into a copy of the unit's folder.
  const std::string text = test::ReadBytes(vety);
  const std::size_t stred = text.find("\r\n", text.size() / 2) + 2;
  struct TRezLHP {
    const char* Nazev;
    std::string Vety;
    std::string Popisy;
    std::size_t Vynechanych;
  };
  const std::string popisy = test::ReadBytes(tlh);
  const std::vector<TRezLHP> rezy = {
      {"končí uprostřed řádku (81 ze 160)", text.substr(0, text.size() - 2 - 160 + 81), popisy, 1},
      {"řádek o 100 znacích uprostřed", text.substr(0, stred) + text.substr(stred, 100) + "\r\n" + text.substr(stred), popisy, 1},
      // The two subcompartments without a description and the cut record.
      {"utnutý soubor popisů", text, popisy.substr(0, popisy.size() - 801 - 400), 3},
  };
  for (const TRezLHP& r : rezy) {
    SCOPED_TRACE(r.Nazev);
    fs::remove_all(FHome / "kopie");
    fs::create_directories(FHome / "kopie");
    test::WriteBytes(FHome / "kopie" / FLhp.Files.at(0), r.Vety);
    test::WriteBytes(FHome / "kopie" / FLhp.DescriptionFiles.at(0), r.Popisy);
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b =
        Spust({"lhp160", "--z", (FHome / "kopie" / FLhp.Files.at(0)).string(), "--do", Cesta("LES/data"), "--prepsat"});
    EXPECT_EQ(b.Exit, kKonecVynechaneRadky) << b.Out << b.Err;
    EXPECT_EQ(SoucetPoctu(b.Out, kPoctyLHP), static_cast<int>(r.Vynechanych)) << b.Out;
    OverPravidlo(b, r.Nazev, FHome / "LES", pred, CeleVety(r.Vety), kPojmenovaniLHP, kPoctyLHP);
  }
}

// The Paradox table `jmeno` of a store's data folder (its name in any case).
fs::path TabulkaSkladu(const fs::path& data, const std::string& jmeno) {
  for (const auto& e : fs::directory_iterator(data))
    if (sys::UpperAscii(e.path().filename().string()) == jmeno) return e.path();
  return {};
}

// Databases and exchange files given as the record file: an SQLite database of one table of other
// columns, an empty one, a DUZ database, an IDC database of another shape, a Paradox table, and an
// exchange PP.FST whose rows are often 160 characters or longer. Each is refused before the store is
// emptied, naming the file and why, the store byte for byte as it was.
TEST_F(PoskozeneZdroje, AnLhp160LoadRefusesDatabasesTablesAndExchangeFilesBeforeTheStoreIsEmptied) {
  Slozka(FHome / "ishul", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  // PP.FST, many of whose rows are 160 characters or longer.
  const std::string pp = test::ReadBytes(FHome / "ishul" / "PP.FST");
  std::size_t dlouhych = 0, radku = 0;
  for (const std::string& r : RadkyTextu(pp)) {
    ++radku;
    dlouhych += r.size() >= 160 ? 1 : 0;
  }
  ASSERT_GT(dlouhych * 3, radku) << "a good part of the rows of PP.FST are 160 characters or longer";
  fs::copy_file(TabulkaSkladu(FHome / "LES" / "data", "DREVINA.DB"), FHome / "drevina.db");
  for (const char* soubor : {"jina_tabulka.sqlite", "prazdna.sqlite", "duz.sqlite", "idc_jina.sqlite", "drevina.db",
                             "ishul/PP.FST"}) {
    SCOPED_TRACE(soubor);
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust({"lhp160", "--z", Cesta(soubor), "--do", Cesta("LES/data"), "--prepsat"});
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
    const std::size_t konec = b.Err.rfind(kNeprobehla);
    ASSERT_NE(konec, std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find("Soubor \"" + Cesta(soubor) + "\"", konec), std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find("není to soubor starého LHP", konec), std::string::npos) << b.Err;
    EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(FHome / "LES")), std::vector<std::string>{});
  }
}

// Description records chosen with --tlh that no stand takes: those of a part of the plan not loaded, and
// a second record of a subcompartment an earlier one described. Each is named with its file and number
// and counted; the stands get their descriptions from the records they take.
TEST_F(PoskozeneZdroje, AnLhp160LoadNamesAndCountsEveryTlhRecordNoStandTook) {
  ASSERT_EQ(FLhp.Files.size(), 2u);
  fs::create_directories(FHome / "samotne");
  fs::create_directories(FHome / "popisy");
  fs::copy_file(FHome / "vety" / FLhp.Files.at(0), FHome / "samotne" / FLhp.Files.at(0));
  const std::string prvni = test::ReadBytes(FHome / "vety" / FLhp.DescriptionFiles.at(0));
  const std::string druhy = test::ReadBytes(FHome / "vety" / FLhp.DescriptionFiles.at(1));
  ASSERT_EQ(prvni.size() % 801, 0u);
  ASSERT_EQ(druhy.size() % 801, 0u);
  test::WriteBytes(FHome / "popisy" / "prvni.tlh", prvni + prvni.substr(0, 801));
  test::WriteBytes(FHome / "popisy" / "druhy.tlh", druhy);
  const test::TProgramRun b = Spust({"lhp160", "--z", (FHome / "samotne" / FLhp.Files.at(0)).string(), "--tlh",
                                     Cesta("popisy/prvni.tlh"), "--tlh", Cesta("popisy/druhy.tlh"), "--do",
                                     Cesta("CIL/data")});
  EXPECT_EQ(b.Exit, kKonecVynechaneRadky) << b.Out << b.Err;
  const std::size_t nevzatych = druhy.size() / 801 + 1;
  EXPECT_NE(b.Out.find("Vynechané záznamy souborů popisů .tlh: " + std::to_string(nevzatych) + "."), std::string::npos)
      << b.Out;
  EXPECT_NE(b.Err.find("Soubor \"" + Cesta("popisy/prvni.tlh") + "\", řádek " + std::to_string(prvni.size() / 801 + 1) +
                       ": Záznam popisuje dílec "),
            std::string::npos)
      << b.Err;
  EXPECT_NE(b.Err.find("Soubor \"" + Cesta("popisy/druhy.tlh") + "\", řádek 1: Záznam popisuje dílec "), std::string::npos)
      << b.Err;
  EXPECT_EQ(RadkySTextem(b.Err, "nebo už mají popis z dřívějšího záznamu; záznam je vynechán.").size(), nevzatych) << b.Err;
  EXPECT_TRUE(CeleVety(test::ReadBytes(FHome / "vety" / FLhp.Files.at(0)))(RadkySkladu(FHome / "CIL" / "data")));
}

// The dBase form of a record file (fields D1 to D65, a row a record): its rows are read as the lines of a
// text file are. A table of records with two rows that are none (a compartment number that is no number,
// a unit code of letters) loads every record and names and counts those two; a table that lacks a field
// of a record, whose first row is no record, or whose rows are mostly none is of another kind and is
// refused before the store is emptied, naming the file and why.
TEST_F(PoskozeneZdroje, AnLhp160DbaseTableIsRecognisedWholeAndItsRowsThatAreNoRecordsAreNamed) {
  Slozka(FHome / "ishul", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  const int cast = FLhp.Records.front().Part;
  std::vector<std::vector<db::TValue>> vety;
  for (const test::TLhp160Record& r : FLhp.Records) {
    if (r.Part != cast) continue;
    std::vector<db::TValue> radek;
    for (int n = 1; n <= 65; ++n) radek.push_back(db::TValue{r.T(n)});
    vety.push_back(std::move(radek));
  }
  ASSERT_GT(vety.size(), 6u);
  const auto tabulka = [&](const std::string& jmeno, const std::vector<std::vector<db::TValue>>& radky,
                           int bezPole = 0) {
    std::vector<db::TFieldDef> pole;
    std::vector<std::vector<db::TValue>> bez = radky;
    for (int n = 1; n <= 65; ++n)
      if (n != bezPole) pole.push_back({"D" + std::to_string(n), db::TFieldType::Alpha, 10});
    if (bezPole > 0)
      for (auto& r : bez) r.erase(r.begin() + (bezPole - 1));
    test::WriteTable(FSession, FHome / "dbf" / jmeno, pole, 0, bez);
    return (FHome / "dbf" / jmeno).string();
  };
  const auto sPolem = [](std::vector<db::TValue> radek, int n, const std::string& hodnota) {
    radek[static_cast<std::size_t>(n - 1)] = db::TValue{hodnota};
    return radek;
  };
  const TCely cele = CeleVety(test::ReadBytes(FHome / "vety" / FLhp.Files.at(0)));

  // Every record, and every record with two rows that are none among them.
  ASSERT_EQ(Spust({"lhp160", "--z", tabulka("VSE.DBF", vety), "--do", Cesta("VSE/data")}).Exit, kKonecHotovo);
  EXPECT_TRUE(cele(RadkySkladu(FHome / "VSE" / "data")));
  std::vector<std::vector<db::TValue>> sVadnymi = vety;
  sVadnymi.insert(sVadnymi.begin() + 3, sPolem(vety[3], 7, "x1"));
  sVadnymi.insert(sVadnymi.begin() + 5, sPolem(vety[4], 2, "A"));
  {
    const auto pred = test::FolderContents(FHome / "LES");
    const std::string dbf = tabulka("VADNE.DBF", sVadnymi);
    const test::TProgramRun b = Spust({"lhp160", "--z", dbf, "--do", Cesta("LES/data"), "--prepsat"});
    EXPECT_EQ(b.Exit, kKonecVynechaneRadky) << b.Out << b.Err;
    EXPECT_EQ(SoucetPoctu(b.Out, kPoctyLHP), 2) << b.Out;
    EXPECT_NE(b.Err.find("Soubor \"" + dbf + "\", řádek 4: Číslo oddělení \"x1\" není číslo; řádek je vynechán."),
              std::string::npos)
        << b.Err;
    EXPECT_NE(b.Err.find("Soubor \"" + dbf + "\", řádek 6: Kód LHC v polích D2 až D5"), std::string::npos) << b.Err;
    OverPravidlo(b, "dvě vadné řádky", FHome / "LES", pred, cele, kPojmenovaniLHP, kPoctyLHP);
  }

  // Tables of another kind.
  std::vector<std::vector<db::TValue>> jine;
  for (const auto& r : vety) jine.push_back(sPolem(r, 8, "#"));
  jine.front() = vety.front();
  std::vector<std::vector<db::TValue>> prvniJina = vety;
  prvniJina.front() = sPolem(vety.front(), 3, "XY");
  struct TJina {
    std::string Soubor;
    std::string Duvod;
  };
  const std::vector<TJina> odmitnute = {
      {tabulka("BEZ_D40.DBF", vety, 40), "nemá pole D40 věty LHP 160"},
      {tabulka("PRVNI.DBF", prvniJina), "nezačíná větou LHP 160 (první řádek: Kód LHC v polích D2 až D5"},
      {tabulka("JINE.DBF", jine), "nemá věty LHP 160 (řádky o 160 znacích s číslem oddělení) ve většině"},
  };
  for (const TJina& j : odmitnute) {
    SCOPED_TRACE(j.Soubor);
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust({"lhp160", "--z", j.Soubor, "--do", Cesta("LES/data"), "--prepsat"});
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
    const std::size_t konec = b.Err.rfind(kNeprobehla);
    ASSERT_NE(konec, std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find("Soubor \"" + j.Soubor + "\" " + j.Duvod, konec), std::string::npos) << b.Err;
    EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(FHome / "LES")), std::vector<std::string>{});
  }
}

// Lines that are not one record, and lines ended otherwise than by CR LF: two records on one line (its
// line end lost) and a line of 170 characters are named and counted, never cut to fit, and the records
// around them are read; a file of CR or of LF line ends is read whole.
TEST_F(PoskozeneZdroje, AnLhp160LineLongerThanARecordIsNamedAndEveryLineEndIsOne) {
  const std::string text = test::ReadBytes(FHome / "vety" / FLhp.Files.at(0));
  const std::size_t stred = text.find("\r\n", text.size() / 2);
  const std::size_t dalsi = text.find("\r\n", stred + 2);
  const auto zmenKonce = [&text](const std::string& konec) {
    std::string out;
    for (std::size_t od = 0; od < text.size();) {
      const std::size_t crlf = text.find("\r\n", od);
      out += text.substr(od, crlf - od) + konec;
      od = crlf + 2;
    }
    return out;
  };
  struct TPripad {
    const char* Nazev;
    std::string Vety;
    int Kod;
    const char* Pojmenovani;   // what the line left out is named with ("": none)
  };
  const std::vector<TPripad> pripady = {
      {"dvě věty na jednom řádku", text.substr(0, stred) + text.substr(stred + 2), kKonecVynechaneRadky,
       "Řádek má 320 znaků, věta LHP 160 jich má 160"},
      {"řádek o 170 znacích", text.substr(0, dalsi) + "0123456789" + text.substr(dalsi), kKonecVynechaneRadky,
       "Řádek má 170 znaků, věta LHP 160 jich má 160"},
      {"konce řádků CR", zmenKonce("\r"), kKonecHotovo, ""},
      {"konce řádků LF", zmenKonce("\n"), kKonecHotovo, ""},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    if (p.Kod == kKonecHotovo) ASSERT_EQ(DrevinyVet(p.Vety), DrevinyVet(text)) << "the oracle reads every line end";
    fs::remove_all(FHome / "kopie");
    fs::create_directories(FHome / "kopie");
    const fs::path vety = FHome / "kopie" / FLhp.Files.at(0);
    test::WriteBytes(vety, p.Vety);
    fs::remove_all(FHome / "CIL");
    const test::TProgramRun b = Spust({"lhp160", "--z", vety.string(), "--do", Cesta("CIL/data")});
    EXPECT_EQ(b.Exit, p.Kod) << b.Out << b.Err;
    OverPravidlo(b, p.Nazev, FHome / "CIL", {}, CeleVety(p.Vety), kPojmenovaniLHP, kPoctyLHP);
    if (*p.Pojmenovani != '\0') {
      EXPECT_EQ(RadkySTextem(b.Err, p.Pojmenovani).size(), 1u) << b.Err;
      EXPECT_EQ(RadkySTextem(b.Err, "Soubor \"" + vety.string() + "\", řádek ").size(), 1u) << b.Err;
      EXPECT_NE(b.Out.find("Vynechané řádky jiného tvaru než věta LHP 160: 1."), std::string::npos) << b.Out;
    }
  }
}

// The subcompartment each text of the store's stands was written for ("… Smrková tyčovina 14b" of the
// generator), against the subcompartment the stand is in: compartment and letter of both, one pair a
// text.
std::vector<std::pair<std::string, std::string>> PopisyPorostu(const fs::path& data) {
  const auto tabulka = [&data](const std::string& jmeno) {
    return test::paradox::ReadWithPxlib(TabulkaSkladu(data, jmeno), sys::TCodePage::Cp1250, false);
  };
  const auto sloupec = [](const test::paradox::TPxlibResult& t, const std::string& jmeno) {
    for (std::size_t i = 0; i < t.Fields.size(); ++i)
      if (sys::UpperAscii(t.Fields[i].Name) == jmeno) return i;
    throw std::runtime_error("no column " + jmeno);
  };
  const auto cele = [](const db::TValue& v) -> long long {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<long long>(*d);
    return -1;
  };
  const auto text = [](const db::TValue& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string(); };
  const auto odd = tabulka("ODDELENI.DB"), dil = tabulka("DILEC.DB"), por = tabulka("POROST.DB"), pozn = tabulka("POR_POZN.DB");
  std::map<long long, std::string> oddeleni, dilce;
  std::map<long long, long long> porostDilce;
  for (const db::TRecord& r : odd.Records) oddeleni[cele(r[sloupec(odd, "ID")])] = std::to_string(cele(r[sloupec(odd, "ODD")]));
  for (const db::TRecord& r : dil.Records)
    dilce[cele(r[sloupec(dil, "ID")])] = oddeleni[cele(r[sloupec(dil, "VAZBA")])] + text(r[sloupec(dil, "DIL")]);
  for (const db::TRecord& r : por.Records) porostDilce[cele(r[sloupec(por, "ID")])] = cele(r[sloupec(por, "VAZBA")]);
  std::vector<std::pair<std::string, std::string>> out;
  const std::string znacka = "Popis porostu: Smrková tyčovina ";
  for (const db::TRecord& r : pozn.Records) {
    const std::string t = text(r[sloupec(pozn, "POZNAMKA")]);
    if (t.rfind(znacka, 0) != 0) continue;
    out.emplace_back(t.substr(znacka.size()), dilce[porostDilce[cele(r[sloupec(pozn, "VAZBA")])]]);
  }
  return out;
}

// A description file that lacks the record of one subcompartment, holds one of a subcompartment the
// records do not have, or lists them in another order: each subcompartment takes the description that
// names it; the one without is named and counted, and so is the description no subcompartment took.
TEST_F(PoskozeneZdroje, AnLhp160DescriptionGoesToTheSubcompartmentItNames) {
  const std::string vety = test::ReadBytes(FHome / "vety" / FLhp.Files.at(0));
  const std::string popisy = test::ReadBytes(FHome / "vety" / FLhp.DescriptionFiles.at(0));
  const std::size_t zaznamu = popisy.size() / 801;
  ASSERT_GT(zaznamu, 6u);
  const auto dilec = [&popisy](std::size_t i) {
    const std::string slot = popisy.substr(i * 801 + 1, 12);
    return std::to_string(std::stoi(slot.substr(8, 3))) + slot.substr(11, 1);
  };
  std::string pozpatku;
  for (std::size_t i = zaznamu; i-- > 0;) pozpatku += popisy.substr(i * 801, 801);
  std::array<std::string, 9> navic = {"        999z", "Smrková tyčovina 999z"};
  for (std::string& t : navic)
    for (const auto& [u, b] : {std::pair<std::string, std::string>{"á", "\xE1"}, {"č", "\xE8"}})
      for (std::size_t at = t.find(u); at != std::string::npos; at = t.find(u)) t.replace(at, u.size(), b);
  struct TPripad {
    const char* Nazev;
    std::string Popisy;
    std::string BezPopisu;   // the subcompartment named without a description
    std::string Navic;       // the description named as taken by none
  };
  const std::vector<TPripad> pripady = {
      {"bez pátého záznamu", popisy.substr(0, 4 * 801) + popisy.substr(5 * 801), dilec(4), ""},
      {"se záznamem dílce, který věty nemají", popisy + test::Lhp160Description(navic), "", "999z"},
      {"v obráceném pořadí", pozpatku, "", ""},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    fs::remove_all(FHome / "kopie");
    fs::create_directories(FHome / "kopie");
    test::WriteBytes(FHome / "kopie" / FLhp.Files.at(0), vety);
    test::WriteBytes(FHome / "kopie" / FLhp.DescriptionFiles.at(0), p.Popisy);
    fs::remove_all(FHome / "CIL");
    const test::TProgramRun b = Spust({"lhp160", "--z", (FHome / "kopie" / FLhp.Files.at(0)).string(), "--do", Cesta("CIL/data")});
    const bool vynechano = !p.BezPopisu.empty() || !p.Navic.empty();
    EXPECT_EQ(b.Exit, vynechano ? kKonecVynechaneRadky : kKonecHotovo) << b.Out << b.Err;
    OverPravidlo(b, p.Nazev, FHome / "CIL", {}, CeleVety(vety), kPojmenovaniLHP, kPoctyLHP);
    const std::vector<std::string> bez = RadkySTextem(b.Err, "zůstává bez popisu.");
    ASSERT_EQ(bez.size(), p.BezPopisu.empty() ? 0u : 1u) << b.Err;
    if (!bez.empty()) EXPECT_NE(bez[0].find("dílec " + p.BezPopisu + " zůstává"), std::string::npos) << bez[0];
    const std::vector<std::string> navicNazvany = RadkySTextem(b.Err, "záznam je vynechán.");
    ASSERT_EQ(navicNazvany.size(), p.Navic.empty() ? 0u : 1u) << b.Err;
    if (!navicNazvany.empty()) EXPECT_NE(navicNazvany[0].find("dílec " + p.Navic + ","), std::string::npos) << navicNazvany[0];
    // Every stand holds the description of its own subcompartment, and only the one without has none.
    std::set<std::string> popsane;
    for (const auto& [pro, kde] : PopisyPorostu(FHome / "CIL" / "data")) {
      EXPECT_EQ(pro, kde) << "the description of " << pro << " went to " << kde;
      popsane.insert(kde);
    }
    for (std::size_t i = 0; i < zaznamu; ++i)
      EXPECT_EQ(popsane.count(dilec(i)), dilec(i) == p.BezPopisu ? 0u : 1u) << dilec(i);
  }
}

// The record file or its description file (the parameter: which) cut at many places, given each line-end
// style, and replaced by files of every other kind (an exchange file, a Paradox table, SQLite databases
// of other shapes, an empty file, a folder, random bytes, the other of the two), and its opening and
// reading failed from outside: every load ends by the rule (under AddressSanitizer each file a share of
// the cases).
class PoskozeneVety : public PoskozeneZdroje, public ::testing::WithParamInterface<bool> {};

TEST_P(PoskozeneVety, AnLhp160LoadOfTheFileCutReplacedOrUnreadableEndsByTheRule) {
  Slozka(FHome / "ishul", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  const fs::path vety = FHome / "vety" / FLhp.Files.at(0);
  const fs::path tlh = FHome / "vety" / FLhp.DescriptionFiles.at(0);
  const fs::path soubor = GetParam() ? tlh : vety;
  ASSERT_EQ(Spust({"lhp160", "--z", vety.string(), "--do", Cesta("CELA/data")}).Exit, kKonecHotovo);
  ASSERT_TRUE(CeleVety(test::ReadBytes(vety))(RadkySkladu(FHome / "CELA" / "data")));
  const auto lhp160 = [&](const fs::path& zdroj) {
    return std::vector<std::string>{"lhp160", "--z", zdroj.string(), "--do", Cesta("LES/data"), "--prepsat"};
  };
  const std::string bajty = test::ReadBytes(soubor);
  // Each case: its name and the file's bytes (none: the file is a folder).
  std::vector<std::pair<std::string, std::optional<std::string>>> zmeny;
  for (const std::size_t i : test::SweepCases<std::size_t>({1, 2, 3, 4, 5, 6}, 2)) {
    const std::size_t kde = bajty.size() * i / 7;
    zmeny.emplace_back("utnutý na " + std::to_string(kde) + ". bajtu", bajty.substr(0, kde));
  }
  for (const TRez& r : kRezy) zmeny.emplace_back(std::string("utnutý ") + r.Nazev, bajty.substr(0, r.Kde(bajty)));
  if (!GetParam()) {
    // The line ends of a record file: CR LF as written, LF, CR, and one line end lost.
    for (const auto& [nazev, konec] : {std::pair<const char*, const char*>{"s konci řádků LF", "\n"}, {"s konci řádků CR", "\r"}}) {
      std::string jine;
      for (std::size_t od = 0; od < bajty.size();) {
        const std::size_t crlf = std::min(bajty.find("\r\n", od), bajty.size());
        jine += bajty.substr(od, crlf - od) + (crlf < bajty.size() ? konec : "");
        od = crlf + 2;
      }
      zmeny.emplace_back(nazev, jine);
    }
    const std::size_t crlf = bajty.find("\r\n", bajty.size() / 3);
    zmeny.emplace_back("se ztraceným koncem řádku", bajty.substr(0, crlf) + bajty.substr(crlf + 2));
  }
  zmeny.emplace_back("nahrazený souborem PP.FST", test::ReadBytes(FHome / "ishul" / "PP.FST"));
  zmeny.emplace_back("nahrazený tabulkou Paradoxu", test::ReadBytes(TabulkaSkladu(FHome / "LES" / "data", "DREVINA.DB")));
  zmeny.emplace_back("nahrazený databází IDC", test::ReadBytes(FHome / "jina.sqlite"));
  zmeny.emplace_back("nahrazený databází jiné tabulky", test::ReadBytes(FHome / "jina_tabulka.sqlite"));
  zmeny.emplace_back("nahrazený prázdnou databází", test::ReadBytes(FHome / "prazdna.sqlite"));
  zmeny.emplace_back("nahrazený databází DUZ", test::ReadBytes(FHome / "duz.sqlite"));
  zmeny.emplace_back("nahrazený prázdným souborem", std::string());
  zmeny.emplace_back("nahrazený složkou", std::nullopt);
  zmeny.emplace_back("nahrazený náhodnými bajty", NahodneBajty(4096));
  zmeny.emplace_back("nahrazený druhým", test::ReadBytes(GetParam() ? vety : tlh));
  for (const auto& [nazev, obsah] : test::SweepShare(zmeny, GetParam() ? 1 : 0, 2)) {
    fs::remove_all(FHome / "kopie");
    fs::copy(FHome / "vety", FHome / "kopie");
    const fs::path kam = FHome / "kopie" / soubor.filename();
    if (obsah) {
      test::WriteBytes(kam, *obsah);
    } else {
      fs::remove(kam);
      fs::create_directory(kam);
    }
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust(lhp160(FHome / "kopie" / vety.filename()));
    const std::string vetyKopie = fs::is_regular_file(FHome / "kopie" / vety.filename())
                                      ? test::ReadBytes(FHome / "kopie" / vety.filename())
                                      : std::string();
    OverPravidlo(b, soubor.filename().string() + " " + nazev, FHome / "LES", pred, CeleVety(vetyKopie),
                 kPojmenovaniLHP, kPoctyLHP);
  }
  if (!StraceJde()) GTEST_SKIP() << "strace cannot trace here: the failed system calls are not tried.";
  for (const char* inject : {"openat:error=EACCES:when=1", "openat:error=EACCES:when=2", "read:error=EIO:when=1",
                             "read:error=EIO:when=3"}) {
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust(lhp160(vety), {"-P", soubor.string(), "-e", std::string("inject=") + inject});
    OverPravidlo(b, soubor.filename().string() + " " + inject, FHome / "LES", pred, CeleVety(test::ReadBytes(vety)),
                 kPojmenovaniLHP, kPoctyLHP);
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << inject << " " << soubor << "\n" << b.Out << b.Err;
  }
}

INSTANTIATE_TEST_SUITE_P(Soubory, PoskozeneVety, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "PopisyTlh" : "Vety"); });

// A record file as planners' editors save it again (each line-end style, UTF-8 and UTF-16 with and
// without a mark, the DOS end mark), its description file .tlh in each of those encodings, and the
// record file in a folder whose name holds ".dbf": each load
// ends with status 0 and a store whose every table holds what the file as written gives, row by row.
TEST_F(PoskozeneZdroje, AnLhp160RecordFileIsReadInEveryEncodingAndLineEndAndWhateverItsFolderIsNamed) {
  const std::string jmeno = FLhp.Files.at(0);
  const std::string vety = test::ReadBytes(FHome / "vety" / jmeno);
  const auto nacti = [&](const fs::path& slozka, const std::string& bajty) {
    fs::remove_all(slozka);
    fs::copy(FHome / "vety", slozka);
    test::WriteBytes(slozka / jmeno, bajty);
    fs::remove_all(FHome / "V");
    return Spust({"lhp160", "--z", (slozka / jmeno).string(), "--do", Cesta("V/data")});
  };
  ASSERT_EQ(nacti(FHome / "kopie", vety).Exit, kKonecHotovo);
  ASSERT_TRUE(CeleVety(vety)(RadkySkladu(FHome / "V" / "data")));
  const auto vzor = ObsahSkladu(FHome / "V" / "data");
  for (const auto& [nazev, obsah] : test::SweepCases(test::VariantyTextu(vety), 4)) {
    SCOPED_TRACE(nazev);
    const test::TProgramRun b = nacti(FHome / "kopie", obsah);
    ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    EXPECT_EQ(RozdilSkladu(vzor, ObsahSkladu(FHome / "V" / "data")), "");
  }
  // The unit's name (D1) in letters, its record files in Windows-1250, then in code page 852 and
  // ISO-8859-2 (by iconv), as a DOS program or another system writes them: the same store, letter by
  // letter.
  const auto sPismeny = [&](const std::string& stranka) {
    fs::remove_all(FHome / "pismena");
    fs::copy(FHome / "vety", FHome / "pismena");
    for (const std::string& soubor : FLhp.Files) {
      std::string text = test::ReadBytes(FHome / "vety" / soubor);
      for (std::size_t i = text.find("LHPXY"); i != std::string::npos; i = text.find("LHPXY", i)) text.replace(i, 5, "\xC5\xA0\xC5\xA5\xC3\xA1va");
      test::WriteBytes(FHome / "pismena" / soubor, test::ZUtf8(text, stranka.c_str()));
    }
    fs::remove_all(FHome / "V");
    return Spust({"lhp160", "--z", (FHome / "pismena" / jmeno).string(), "--do", Cesta("V/data")});
  };
  ASSERT_EQ(sPismeny("CP1250").Exit, kKonecHotovo);
  const auto vzorPismen = ObsahSkladu(FHome / "V" / "data");
  for (const char* stranka : {"CP852", "ISO-8859-2"}) {
    SCOPED_TRACE(stranka);
    const test::TProgramRun b = sPismeny(stranka);
    ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    EXPECT_EQ(RozdilSkladu(vzorPismen, ObsahSkladu(FHome / "V" / "data")), "");
  }
  // Its description file in each encoding (a file of fixed-length records: its line ends are none).
  const std::string tlh = FLhp.DescriptionFiles.at(0);
  for (const auto& [nazev, obsah] : test::SweepCases(test::VariantyTextu(test::ReadBytes(FHome / "vety" / tlh)), 4)) {
    if (nazev.rfind("UTF", 0) != 0 || nazev.find("LF") != std::string::npos) continue;
    SCOPED_TRACE(tlh + " " + nazev);
    fs::remove_all(FHome / "kopie");
    fs::copy(FHome / "vety", FHome / "kopie");
    test::WriteBytes(FHome / "kopie" / tlh, obsah);
    fs::remove_all(FHome / "V");
    const test::TProgramRun b = Spust({"lhp160", "--z", (FHome / "kopie" / jmeno).string(), "--do", Cesta("V/data")});
    ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    EXPECT_EQ(RozdilSkladu(vzor, ObsahSkladu(FHome / "V" / "data")), "");
  }
  // A record file in a folder named as a dBase table is a record file still.
  const test::TProgramRun b = nacti(FHome / "x.dbf-kopie", vety);
  ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
  EXPECT_EQ(RozdilSkladu(vzor, ObsahSkladu(FHome / "V" / "data")), "");
}

// A Ctrl+Z in a record file (two DOS files joined, the first one's end mark between them; a byte of a
// record turned into one), and a NUL byte in a record, end nothing: the line that holds it is named and
// counted (status 3), every other record is loaded. The dBase form whose header gives one record less than it holds is refused
// naming the file, the store as it was: the last record is never dropped without a word.
TEST_F(PoskozeneZdroje, AnLhp160CtrlZEndsNothingAndADbaseTableHoldingMoreThanItsHeaderGivesIsRefused) {
  Slozka(FHome / "ishul", 24);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, kKonecHotovo);
  const std::string jmeno = FLhp.Files.at(0);
  const std::string vety = test::ReadBytes(FHome / "vety" / jmeno);
  const std::size_t stred = vety.find("\r\n", vety.size() / 2) + 2;
  ASSERT_GT(DrevinyVet(vety.substr(stred)), 10u) << "records after the end mark";
  struct TPripad {
    const char* Nazev;
    std::string Vety;
  };
  std::string veVete = vety, nulVeVete = vety;
  veVete[stred + 80] = '\x1A';
  nulVeVete[stred + 80] = '\0';
  const std::vector<TPripad> pripady = {
      {"dva soubory spojené za znakem Ctrl+Z", vety.substr(0, stred) + "\x1A" + vety.substr(stred)},
      {"znak Ctrl+Z ve větě", veVete},
      {"nulový bajt ve větě", nulVeVete},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    fs::remove_all(FHome / "kopie");
    fs::copy(FHome / "vety", FHome / "kopie");
    const fs::path soubor = FHome / "kopie" / jmeno;
    test::WriteBytes(soubor, p.Vety);
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun b = Spust({"lhp160", "--z", soubor.string(), "--do", Cesta("LES/data"), "--prepsat"});
    EXPECT_EQ(b.Exit, kKonecVynechaneRadky) << b.Out << b.Err;
    EXPECT_EQ(SoucetPoctu(b.Out, kPoctyLHP), 1) << b.Out;
    EXPECT_EQ(RadkySTextem(b.Err, "Soubor \"" + soubor.string() + "\", řádek ").size(), 1u) << b.Err;
    OverPravidlo(b, p.Nazev, FHome / "LES", pred, CeleVety(p.Vety), kPojmenovaniLHP, kPoctyLHP);
  }

  // The dBase form, written byte by byte: whole, and with its header's count one less.
  const fs::path dbf = FHome / "dbf" / "VETY.DBF";
  const std::size_t radky = TabulkaVet(dbf);
  ASSERT_EQ(Spust({"lhp160", "--z", dbf.string(), "--do", Cesta("VSE/data")}).Exit, kKonecHotovo);
  ASSERT_TRUE(CeleVety(vety)(RadkySkladu(FHome / "VSE" / "data")));
  std::string bajty = test::ReadBytes(dbf);
  const std::uint32_t pocet = static_cast<unsigned char>(bajty[4]) | static_cast<unsigned char>(bajty[5]) << 8;
  ASSERT_EQ(pocet, radky);
  bajty[4] = static_cast<char>((pocet - 1) & 0xFF);
  bajty[5] = static_cast<char>((pocet - 1) >> 8);
  test::WriteBytes(dbf, bajty);
  const auto pred = test::FolderContents(FHome / "LES");
  const test::TProgramRun b = Spust({"lhp160", "--z", dbf.string(), "--do", Cesta("LES/data"), "--prepsat"});
  EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
  EXPECT_NE(b.Err.find(dbf.string()), std::string::npos) << b.Err;
  EXPECT_EQ(test::FolderChanges(pred, test::FolderContents(FHome / "LES")), std::vector<std::string>{});
}


// --- control bytes in the files of an exchange folder

// The lines of a file of CR LF lines, and the bytes of such lines.
std::vector<std::string> RadkyCrLf(const std::string& bajty) {
  std::vector<std::string> radky;
  for (std::size_t od = 0; od < bajty.size();) {
    const std::size_t konec = bajty.find("\r\n", od);
    radky.push_back(bajty.substr(od, konec == std::string::npos ? std::string::npos : konec - od));
    od = konec == std::string::npos ? bajty.size() : konec + 2;
  }
  return radky;
}
std::string SpojCrLf(const std::vector<std::string>& radky) {
  std::string bajty;
  for (const std::string& r : radky) bajty += r + "\r\n";
  return bajty;
}

// The line of a code list's first row of data (its name, the column count, the headings, the separator
// and the row count come before it).
std::size_t PrvniRadekCiselniku(const std::vector<std::string>& radky) { return 4 + std::stoul(radky.at(1)); }

// A code list with more rows: each row of `radky` after the file's own, the row count given anew.
std::string CiselnikSRadky(const std::string& bajty, const std::vector<std::string>& radky) {
  std::vector<std::string> r = RadkyCrLf(bajty);
  const std::size_t prvni = PrvniRadekCiselniku(r);
  r.insert(r.end(), radky.begin(), radky.end());
  r[prvni - 1] = std::to_string(r.size() - prvni);
  return SpojCrLf(r);
}

// The byte offset of line `n` (from 0) of a file of CR LF lines.
std::size_t ZacatekRadku(const std::string& bajty, std::size_t n) {
  std::size_t od = 0;
  for (std::size_t i = 0; i < n; ++i) od = bajty.find("\r\n", od) + 2;
  return od;
}

// A data file whose one row (LHC.FST) holds `hodnota` in the column `sloupec`.
std::string SHodnotou(const std::string& bajty, const std::string& sloupec, const std::string& hodnota) {
  std::vector<std::string> r = RadkyCrLf(bajty);
  const std::size_t sloupcu = std::stoul(r.at(2));
  const auto jmena = r.begin() + 3;
  const std::size_t i = static_cast<std::size_t>(std::find(jmena, jmena + static_cast<std::ptrdiff_t>(sloupcu), sloupec) - jmena);
  if (i >= sloupcu) throw std::runtime_error("no column " + sloupec);
  std::vector<std::string> hodnoty;
  std::string& radek = r.at(4 + sloupcu);
  for (std::size_t od = 0;;) {
    const std::size_t at = radek.find('@', od);
    hodnoty.push_back(radek.substr(od, at == std::string::npos ? std::string::npos : at - od));
    if (at == std::string::npos) break;
    od = at + 1;
  }
  hodnoty.at(i) = hodnota;
  radek.clear();
  for (std::size_t k = 0; k < hodnoty.size(); ++k) radek += (k == 0 ? "" : "@") + hodnoty[k];
  return SpojCrLf(r);
}

// What a file of the folder is changed into, and the file.
struct TRidiciPripad {
  const char* Nazev;
  int Vydani;
  const char* Soubor;
  std::function<std::string(const std::string&)> Zmen;
};

// A control byte another program leaves in a file of an exchange folder (two DOS files joined, the first
// one's end mark between them; a NUL at a list's start; a CR alone inside a row, which an editor's save
// makes a line end) ends, joins and empties nothing: a line of nothing but control bytes between the
// rows of a code list or a data file or before a list's name, a CR inside a row, a control byte in a list's name line or in
// a column's name of a header (LHC.FST, a code list's heading). The import ends with status 3, the store
// holding every row and value the folder as written without the byte gives (every table, row by row),
// the file named on standard error once and counted in the end text once.
TEST_F(PoskozeneZdroje, AControlByteInAnExchangeFileEndsJoinsAndEmptiesNothingAndIsNamedAndCounted) {
  const auto radekPred = [](std::size_t radek, std::string co) {
    return [radek, co](const std::string& b) {
      const std::size_t prvni = PrvniRadekCiselniku(RadkyCrLf(b));
      std::string z = b;
      return z.insert(ZacatekRadku(b, prvni + radek), co + "\r\n");
    };
  };
  const auto crVRadku = [](std::size_t radek) {
    return [radek](const std::string& b) {
      std::string z = b;
      // Inside the row's first value (the unit's code), which the next line goes on from.
      return z.insert(ZacatekRadku(b, PrvniRadekCiselniku(RadkyCrLf(b)) + radek) + 3, "\r");
    };
  };
  const auto radekPredDaty = [](std::size_t radek, std::string co) {
    return [radek, co](const std::string& b) {
      std::string z = b;
      return z.insert(ZacatekRadku(b, 4 + std::stoul(RadkyCrLf(b).at(2)) + radek), co + "\r\n");
    };
  };
  const auto naZacatku = [](std::string co) { return [co](const std::string& b) { return co + b; }; };
  const auto vJmenu = [](std::string jmeno, std::string zmenene) {
    return [jmeno, zmenene](const std::string& b) {
      std::string z = b;
      const std::size_t at = z.find("\r\n" + jmeno + "\r\n");
      if (at == std::string::npos) throw std::runtime_error("no heading " + jmeno);
      return z.replace(at + 2, jmeno.size(), zmenene);
    };
  };
  const std::vector<TRidiciPripad> pripady = {
      {"řádek Ctrl+Z mezi řádky ORGUR2", 1998, "cis_053.FST", radekPred(2, "\x1A")},
      {"řádek NUL mezi řádky ORGUR2", 2000, "cis_053.FST", radekPred(5, std::string(1, '\0'))},
      {"řádek Ctrl+Z a NUL mezi řádky ORGUR1", 2000, "cis_052.FST", radekPred(1, std::string("\x1A\0\x1A", 3))},
      {"řádek Ctrl+Z mezi řádky TAB_HS", 1998, "cis_051.FST", radekPred(3, "\x1A")},
      {"řádek Ctrl+Z mezi řádky MEL_DREV", 2000, "cis_054.FST", radekPred(1, "\x1A")},
      {"CR uvnitř řádku ORGUR2", 1998, "cis_053.FST", crVRadku(3)},
      {"CR uvnitř řádku TAB_HS", 2000, "cis_051.FST", crVRadku(2)},
      {"řádek Ctrl+Z mezi řádky PP.FST", 2000, "PP.FST", radekPredDaty(7, "\x1A")},
      {"řádek NUL mezi řádky BZL.FST", 1998, "BZL.FST", radekPredDaty(1, std::string(1, '\0'))},
      {"OLH začíná znakem Ctrl+Z", 2000, "cis_056.FST", naZacatku("\x1A")},
      {"OLH začíná nulovým bajtem", 1998, "cis_054.FST", naZacatku(std::string(1, '\0'))},
      {"MZD začíná řádkem Ctrl+Z", 2000, "cis_054.FST", naZacatku("\x1A\r\n")},
      {"Ctrl+Z ve jménu sloupce LHC.FST", 1998, "LHC.FST", vJmenu("LHP_Z_VUZ", "LHP\x1A_Z_VUZ")},
      {"NUL ve jménu sloupce LHC.FST", 2000, "LHC.FST", vJmenu("LHP_Z_VUZ", std::string("LHP_Z\0_VUZ", 10))},
      {"Ctrl+Z v nadpisu sloupce ORGUR2", 2000, "cis_053.FST", vJmenu("POPIS", "PO\x1APIS")},
  };
  std::map<int, std::map<std::string, std::vector<std::string>>> vzory;
  for (const int vydani : {1998, 2000}) {
    const fs::path slozka = FHome / ("vzor" + std::to_string(vydani));
    Slozka(slozka, 8, vydani);
    // Lists of several rows, and the previous plan's maker in the unit's header.
    const auto pridej = [&](const char* soubor, const std::vector<std::string>& radky) {
      test::WriteBytes(slozka / soubor, CiselnikSRadky(test::ReadBytes(slozka / soubor), radky));
    };
    const std::string lhc = "123456";
    std::vector<std::string> ur2, ur1 = {lhc + "@3@Poles\xA1 Jih", lhc + "@4@Poles\xA1 Z\xA0pad"};
    for (int k = 3; k <= 9; ++k) ur2.push_back(lhc + "@" + std::to_string(k) + "@\xB6" "sek " + std::to_string(k));
    pridej("cis_052.FST", ur1);
    pridej("cis_053.FST", ur2);
    pridej(vydani == 2000 ? "cis_056.FST" : "cis_054.FST",
           {lhc + "@23456789@Ing. Jana Nov\xA0kov\xA0@3102@OLH-8", lhc + "@34567890@Petr Dvo\xFD\xA0k@3103@OLH-9"});
    test::WriteBytes(slozka / "LHC.FST", SHodnotou(test::ReadBytes(slozka / "LHC.FST"), "LHP_Z_VUZ", "Lesprojekt Brno"));
    fs::remove_all(FHome / "VZOR");
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", Cesta("VZOR/data")});
    ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    vzory[vydani] = ObsahSkladu(FHome / "VZOR" / "data");
  }
  const std::vector<std::string> pocty = {"Vynechané řádky zdroje: ", "Hodnoty přečtené jinak, než jak jsou dány: "};
  for (const TRidiciPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    fs::remove_all(FHome / "pripad");
    fs::copy(FHome / ("vzor" + std::to_string(p.Vydani)), FHome / "pripad");
    const fs::path soubor = FHome / "pripad" / p.Soubor;
    test::WriteBytes(soubor, p.Zmen(test::ReadBytes(soubor)));
    fs::remove_all(FHome / "V");
    const test::TProgramRun b = Spust({"import", "--z", Cesta("pripad"), "--do", Cesta("V/data")});
    EXPECT_EQ(b.Exit, kKonecVynechaneRadky) << b.Out << b.Err;
    EXPECT_EQ(RozdilSkladu(vzory.at(p.Vydani), ObsahSkladu(FHome / "V" / "data")), "");
    // The file named by its path or its name (not "CPP.FST" for "PP.FST").
    std::size_t pojmenovani = 0;
    for (const std::string& radek : RadkySTextem(b.Err, std::string(p.Soubor) + "\""))
      pojmenovani += radek.find("/" + std::string(p.Soubor) + "\"") != std::string::npos ||
                     radek.find("\"" + std::string(p.Soubor) + "\"") != std::string::npos;
    EXPECT_EQ(pojmenovani, 1u) << b.Err;
    EXPECT_EQ(SoucetPoctu(b.Out, pocty), 1) << b.Out;
  }
}

// A record file of an old plan in dBase form is told by its header whatever its name (a record file's
// name, none at all) and whatever the date of the last change its header gives (0/0/0 too), and read
// as the table it is: the store holds what the same table named *.DBF gives, table by table, row by row.
TEST_F(PoskozeneZdroje, AnLhp160RecordFileInDbaseFormIsReadAsATableWhateverItsNameAndTheDateOfItsHeader) {
  const fs::path dbf = FHome / "dbf" / "VETY.DBF";
  ASSERT_GT(TabulkaVet(dbf), 1u);
  ASSERT_EQ(Spust({"lhp160", "--z", dbf.string(), "--do", Cesta("VZOR/data")}).Exit, kKonecHotovo);
  const auto vzor = ObsahSkladu(FHome / "VZOR" / "data");
  ASSERT_GT(vzor.at("data/DREVINA.DB").size(), 10u);
  const std::string bajty = test::ReadBytes(dbf);
  std::string bezData = bajty;
  bezData[1] = bezData[2] = bezData[3] = '\0';
  const std::vector<std::pair<std::string, std::string>> pripady = {
      {"99663.02V", bajty}, {"12345", bajty}, {"VETY0.DBF", bezData}, {"99663.01V", bezData}};
  for (const auto& [jmeno, obsah] : pripady) {
    SCOPED_TRACE(jmeno);
    const fs::path soubor = FHome / "jinak" / jmeno;
    fs::remove_all(soubor.parent_path());
    fs::create_directories(soubor.parent_path());
    test::WriteBytes(soubor, obsah);
    fs::remove_all(FHome / "V");
    const test::TProgramRun b = Spust({"lhp160", "--z", soubor.string(), "--do", Cesta("V/data")});
    EXPECT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    if (b.Exit == kKonecHotovo) EXPECT_EQ(RozdilSkladu(vzor, ObsahSkladu(FHome / "V" / "data")), "");
  }
}

}  // namespace dozizi::app::poskozenezdroje_test
