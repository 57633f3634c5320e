// The readers never crash or run on without end on damaged files: valid files cut at every offset,
// with bytes flipped, and random bytes. Each read is bounded: a row takes at least one byte of the file,
// so a reader that is still not at its end after size + 2 rows would be running on blanks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <string>

#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "framework/stringlistelement.h"
#include "support/exchangefolder.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::exchange {
namespace {

// Reads the data file to its end (plainly, then in index mode); false when it does not end.
bool CtiDataDoKonce(const std::filesystem::path& p, std::size_t size, bool index) {
  TPrenasecZeStandarduData r(p);
  r.SetkonecJenDleRadku(index);
  r.SetcistJenPoODD(index);
  const std::size_t bound = size + 2;
  std::size_t reads = 0;
  while (!r.Konec()) {
    if (++reads > bound) return false;
    r.NactiRadek();
    (void)r.GetCisloOddeleni();
    (void)r.GetStringPodleHodnotyVListu(TPrenasecZeStandarduData::kSlotDR_ZKR);
  }
  return true;
}

bool CtiCiselnikDoKonce(const std::filesystem::path& p, std::size_t size) {
  TPrenasecZeStandarduCiselnik r(p);
  const std::size_t bound = size + 2;
  std::size_t reads = 0;
  while (!r.Konec()) {
    if (++reads > bound) return false;
    r.NactiRadek();
  }
  return true;
}

class ExchangeRobustness : public ::testing::Test {
 protected:
  void SetUp() override {
    FSum = test::WriteExchangeFolder(FFolder / "ishul", {.Stands = 2, .Edition = 2000});
    // Thousands of small files: in memory where the system offers it.
    std::error_code ec;
    FDamaged = std::filesystem::is_directory("/dev/shm", ec)
                   ? std::filesystem::path("/dev/shm") / ("dozizi_exchange_" + std::to_string(::getpid()) + ".fst")
                   : FFolder / "damaged.fst";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(FDamaged, ec);
  }
  // Reads `bytes` as a data file and as a code-list file.
  void CtiVse(const std::string& bytes, const std::string& what) {
    const auto& p = FDamaged;
    test::WriteBytes(p, bytes);
    ASSERT_TRUE(CtiDataDoKonce(p, bytes.size(), false)) << what;
    ASSERT_TRUE(CtiDataDoKonce(p, bytes.size(), true)) << what;
    ASSERT_TRUE(CtiCiselnikDoKonce(p, bytes.size())) << what;
  }
  test::TTestFolder FFolder;
  test::TExchangeFolderSummary FSum;
  std::filesystem::path FDamaged;
};

TEST_F(ExchangeRobustness, ValidFilesCutAtEveryOffset) {
  for (const char* name : {"MAJ.FST", "LHC.FST", "BZL.FST", "JP.FST", "cis_051.FST", "cis_003.FST", "PP.FST"}) {
    const std::string bytes = test::ReadBytes(FFolder / "ishul" / name);
    ASSERT_FALSE(bytes.empty()) << name;
    // A cut row runs on in blanks of 2000 characters per missing column: the files of many columns
    // are cut at every 7th offset (the rows are longer than that, so every column is still cut).
    const std::string n = name;
    const std::size_t step = n == "PP.FST" || n == "BZL.FST" || n == "JP.FST" ? 7 : 1;
    for (std::size_t cut = 0; cut <= bytes.size(); cut += step) {
      CtiVse(bytes.substr(0, cut), std::string(name) + " cut at " + std::to_string(cut));
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(ExchangeRobustness, FlippedBytes) {
  std::mt19937 gen(20260612);
  for (const char* name : {"MAJ.FST", "cis_051.FST", "JP.FST"}) {
    const std::string bytes = test::ReadBytes(FFolder / "ishul" / name);
    const std::size_t step = std::string(name) == "JP.FST" ? 3 : 1;
    for (std::size_t i = 0; i < bytes.size(); i += step) {
      const char special = "\r\n@9"[i % 4];
      for (char c : {static_cast<char>(bytes[i] ^ 0xFF), special, static_cast<char>(gen())}) {
        std::string damaged = bytes;
        damaged[i] = c;
        CtiVse(damaged, std::string(name) + " byte " + std::to_string(i));
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST_F(ExchangeRobustness, RandomBytes) {
  std::mt19937 gen(7);
  const std::string alphabet = "@&\r\n\r\n0123456789ODDPOR\x9F\x90 \0";
  for (int i = 0; i < 400; ++i) {
    const std::size_t len = gen() % 700;
    std::string bytes;
    for (std::size_t k = 0; k < len; ++k) {
      bytes.push_back(gen() % 3 == 0 ? static_cast<char>(gen()) : alphabet[gen() % alphabet.size()]);
    }
    CtiVse(bytes, "random " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
