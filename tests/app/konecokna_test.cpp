// The end of a run with the window: the program's main() ends the process once the main window has
// closed and everything of the program's own is freed, without taking Qt down piece by piece. Each
// run goes in a child process of its own (a Qt application can be made once per process).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ui/hlavniokno_qt.h"
#include "app/ui/oknoprogramu_qt.h"
#include "platform/db/tablelock.h"
#include "platform/ui/interaction.h"
#include "support/processes.h"
#include "support/testfolder.h"

namespace dozizi::app::konecokna_test {

namespace fs = std::filesystem;

constexpr const char* kPredKoncem = "vypis okna bez konce radku";
constexpr const char* kPoNavratu = "|po navratu";
constexpr int kKodPoNavratu = 42;

// Every file under `slozka` with its size; a lock file of a data folder is listed too.
std::map<std::string, std::uintmax_t> SouboryAVelikosti(const fs::path& slozka) {
  std::map<std::string, std::uintmax_t> soubory;
  for (const auto& e : fs::recursive_directory_iterator(slozka)) {
    if (e.is_regular_file()) soubory[fs::relative(e.path(), slozka).string()] = e.file_size();
  }
  return soubory;
}

std::string Obsah(const fs::path& soubor) {
  std::ifstream in(soubor, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TBeh {
  int Kod = -1;
  std::string Vystup;
  std::map<std::string, std::uintmax_t> Nastaveni;   // the settings folder after the run
};

// One run with the window in a child process, on a fresh settings folder: the main window writes a
// text to standard output without flushing it and logs a line, then it is closed as its close button
// closes it. After SpustSOknem returns (which the process end skips) the child says so and ends with
// kKodPoNavratu.
TBeh Spust(TKonecBehu konec) {
  test::TTestFolder home;
  const fs::path vystup = home.Path().parent_path() / (home.Path().filename().string() + ".stdout");
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("DOZIZI_HOME", home.Path().c_str(), 1);
    const int soubor = ::open(vystup.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (soubor < 0) return 90;
    std::fflush(stdout);
    ::dup2(soubor, 1);
    ::close(soubor);
    static char jmeno[] = "dozizi";
    char* argv[] = {jmeno, nullptr};
    int argc = 1;
    const int rc = SpustSOknem(
        argc, argv,
        [](TFDozizi_hl& okno) {
          std::fputs(kPredKoncem, stdout);   // stays in the stream's buffer: a file is fully buffered
          ui::Ui().Log("řádek hlášení");
          QTimer::singleShot(0, &okno, [&okno] { okno.close(); });
        },
        konec);
    std::fputs(kPoNavratu, stdout);
    std::fflush(stdout);
    return rc == 0 ? kKodPoNavratu : rc;
  });
  TBeh b;
  b.Kod = kody.at(0);
  b.Vystup = Obsah(vystup);
  b.Nastaveni = SouboryAVelikosti(home.Path());
  fs::remove(vystup);
  return b;
}

// The process end leaves the settings folder as the tidy end does (the same files, each of the same
// size, no data folder's lock file left behind), writes out what the streams held and ends with the
// exit code; only the tidy end returns to its caller.
TEST(KonecOkna, ProcessEndLeavesTheFilesAsTheTidyEndAndFlushesTheStreams) {
  const TBeh uklid = Spust(TKonecBehu::Uklidit);
  const TBeh konec = Spust(TKonecBehu::UkoncitProces);
  EXPECT_EQ(uklid.Kod, kKodPoNavratu);
  EXPECT_EQ(uklid.Vystup, std::string(kPredKoncem) + kPoNavratu);
  EXPECT_EQ(konec.Kod, 0);
  EXPECT_EQ(konec.Vystup, kPredKoncem);
  EXPECT_FALSE(uklid.Nastaveni.empty());   // the first start filled the settings folder
  EXPECT_EQ(konec.Nastaveni, uklid.Nastaveni);
  for (const auto& [soubor, velikost] : konec.Nastaveni)
    EXPECT_NE(fs::path(soubor).filename(), db::kFolderLockFile) << soubor;
}

}  // namespace dozizi::app::konecokna_test
