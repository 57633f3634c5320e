// testlog.cpp — one line per passed or skipped test under --gtest_brief=1.
#include "support/testlog.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace dozizi::test {
namespace {

// The processor time of this process and of its children that have ended and been waited for (the
// programs and child processes a test runs), in milliseconds.
long long ProcessorMs() {
  long long ms = 0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage r{};
    if (::getrusage(who, &r) != 0) continue;
    ms += (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000LL + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000;
  }
  return ms;
}

// Each test's line names its wall time and its processor time: on a loaded machine (CI shares its cores)
// only the latter says what the test costs.
class TTestNamePrinter : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { FStart = ProcessorMs(); }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const ::testing::TestResult& result = *info.result();
    if (result.Failed()) return;   // the brief printer shows failures in full
    if (result.Skipped()) {
      std::printf("[  SKIPPED ] %s.%s", info.test_suite_name(), info.name());
      for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.skipped() && part.message() != nullptr && *part.message() != '\0')
          std::printf(": %s", part.message());
      }
      std::printf("\n");
    } else {
      std::printf("[       OK ] %s.%s (%lld ms, CPU %lld ms)\n", info.test_suite_name(), info.name(),
                  static_cast<long long>(result.elapsed_time()), ProcessorMs() - FStart);
    }
    std::fflush(stdout);
  }

 private:
  long long FStart = 0;
};

}  // namespace

namespace {
class TShareOfThisProcess final : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"}) ::unsetenv(name);
  }
};
}  // namespace

void KeepTheShareToThisProcess() { ::testing::AddGlobalTestEnvironment(new TShareOfThisProcess); }

void InstallTestNamePrinter() {
  if (!GTEST_FLAG_GET(brief)) return;
  ::testing::UnitTest::GetInstance()->listeners().Append(new TTestNamePrinter);
}

}  // namespace dozizi::test
