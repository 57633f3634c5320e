// peakmemory.h — the process's peak resident memory, for the benchmarks' counters. Run each size of a
// benchmark in its own process so that the peak belongs to that size alone.
#pragma once

#include <malloc.h>

#include <fstream>
#include <string>

namespace dozizi::bench {

// A line "Name: N kB" of /proc/self/status in MiB (0 where there is none).
inline double StatusMiB(const std::string& name) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) / 1024.0;
  return 0;
}

// VmHWM of /proc/self/status in MiB (0 where there is none).
inline double PeakMiB() { return StatusMiB("VmHWM"); }
// VmRSS, the resident memory now.
inline double ResidentMiB() { return StatusMiB("VmRSS"); }

// Gives what the set-up freed back to the system and counts the peak (VmHWM) anew from here; returns
// the resident memory then, the figure a benchmark's peak is judged against.
inline double PeakFromHere() {
  ::malloc_trim(0);
  const double resident = ResidentMiB();
  std::ofstream("/proc/self/clear_refs") << "5";
  return resident;
}

}  // namespace dozizi::bench
