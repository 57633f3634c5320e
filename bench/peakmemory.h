// peakmemory.h — the process's peak resident memory, for the benchmarks' counters. Run each size of a
// benchmark in its own process so that the peak belongs to that size alone.
#pragma once

#include <fstream>
#include <string>

namespace dozizi::bench {

// VmHWM of /proc/self/status in MiB (0 where there is none).
inline double PeakMiB() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

}  // namespace dozizi::bench
