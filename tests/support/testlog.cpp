// testlog.cpp — one line per passed or skipped test under --gtest_brief=1.
#include "support/testlog.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace dozizi::test {
namespace {

class TTestNamePrinter : public ::testing::EmptyTestEventListener {
 public:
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
      std::printf("[       OK ] %s.%s (%lld ms)\n", info.test_suite_name(), info.name(),
                  static_cast<long long>(result.elapsed_time()));
    }
    std::fflush(stdout);
  }
};

}  // namespace

void InstallTestNamePrinter() {
  if (!GTEST_FLAG_GET(brief)) return;
  ::testing::UnitTest::GetInstance()->listeners().Append(new TTestNamePrinter);
}

}  // namespace dozizi::test
