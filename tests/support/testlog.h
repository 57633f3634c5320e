// testlog.h — the short test log of ctest runs.
#pragma once

namespace dozizi::test {

// Under --gtest_brief=1 (how ctest runs every test binary) GoogleTest prints only failures. This adds
// one line per passed or skipped test, so that a CI log names every test once without the RUN/OK pair
// of the full output. Does nothing without --gtest_brief=1. Call after InitGoogleTest.
void InstallTestNamePrinter();

// A binary that ctest runs in shares (GoogleTest's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX) runs its
// share; a program it starts (this binary again with a filter of its own, as some tests run another
// program) must run what it is asked, not a share of that. This takes those variables out of the
// environment once the share is chosen, before the first test. Call before RUN_ALL_TESTS.
void KeepTheShareToThisProcess();

}  // namespace dozizi::test
