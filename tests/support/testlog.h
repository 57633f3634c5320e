// testlog.h — the short test log of ctest runs.
#pragma once

namespace dozizi::test {

// Under --gtest_brief=1 (how ctest runs every test binary) GoogleTest prints only failures. This adds
// one line per passed or skipped test, so that a CI log names every test once without the RUN/OK pair
// of the full output. Does nothing without --gtest_brief=1. Call after InitGoogleTest.
void InstallTestNamePrinter();

}  // namespace dozizi::test
