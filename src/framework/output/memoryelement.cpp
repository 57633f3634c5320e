// memoryelement.cpp — memory status from /proc/meminfo (see memoryelement.h).
#include "framework/output/memoryelement.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "framework/rovezclasses.h"

namespace dozizi::framework {

// Turns the kernel's memory report into a byte-based status and publishes it as element
// properties. The text is first collected into a name-to-bytes table, then the totals are derived
// from it, so the order of the lines does not matter. Reading and parsing are separate steps,
// which lets a given text be parsed without touching the machine. The element keeps one snapshot,
// replaced as a whole by Refresh or SetStatus; its getters never read the system again.
std::optional<TMemoryStatus> ParseMemInfo(std::string_view text) {
  // "Name:   12345 kB" lines; values in kB unless no unit is given.
  std::map<std::string, std::uint64_t, std::less<>> values;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    // Without a final newline eol is npos, and substr then takes the whole remainder as the last
    // line.
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view rest = line.substr(colon + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    // Skips a line whose value is not a number or does not fit in 64 bits; the name then counts as
    // absent.
    if (ec != std::errc()) continue;
    // The unit is searched for only after the digits: "MemTotal: 16 kB" gives 16 * 1024 = 16384,
    // while "HugePages_Total: 4" stays 4.
    const bool kb = std::string_view(end, static_cast<std::size_t>(rest.data() + rest.size() - end)).find("kB") !=
                    std::string_view::npos;
    values[std::string(line.substr(0, colon))] = kb ? v * 1024 : v;
  }
  // Keeps an absent name distinct from a value of 0, which the fallbacks below depend on.
  auto get = [&values](std::string_view name) -> std::optional<std::uint64_t> {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional(it->second);
  };
  const auto total = get("MemTotal");
  if (!total) return std::nullopt;
  TMemoryStatus s;
  s.TotalPhys = *total;
  s.AvailPhys = get("MemAvailable").value_or(get("MemFree").value_or(0));
  // The subtraction for MemoryLoad is unsigned and would wrap round if more were available than
  // exists.
  if (s.AvailPhys > s.TotalPhys) s.AvailPhys = s.TotalPhys;
  // A report without swap lines adds 0, leaving the page file equal to physical memory.
  s.TotalPageFile = s.TotalPhys + get("SwapTotal").value_or(0);
  s.AvailPageFile = s.AvailPhys + get("SwapFree").value_or(0);
  s.TotalVirtual = s.TotalPageFile;
  s.AvailVirtual = s.AvailPageFile;
  // Integer division rounds down: 1000 total with 333 available gives 667 * 100 / 1000 = 66. A
  // zero total would otherwise divide by zero.
  s.MemoryLoad = s.TotalPhys == 0 ? 0 : (s.TotalPhys - s.AvailPhys) * 100 / s.TotalPhys;
  return s;
}

std::optional<TMemoryStatus> ReadMemoryStatus() {
  std::ifstream in("/proc/meminfo");
  if (!in) return std::nullopt;
  std::ostringstream text;
  // Copies to the end of the stream, since files under /proc report a size of 0 and cannot be
  // sized beforehand.
  text << in.rdbuf();
  return ParseMemInfo(text.str());
}

const TMetaClass& TMemoryElement::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TMemoryElement>("TMemoryElement", "output")
          .Float("AlocatedMemory", &TMemoryElement::GetAlocatedMemory, nullptr).Stored(false)
          .Float("AvailMemory", &TMemoryElement::GetAvailMemory, nullptr).Stored(false)
          .Integer("MemoryLoad", &TMemoryElement::GetMemoryLoad, nullptr).Stored(false)
          .Float("TotalPhys", &TMemoryElement::GetTotalPhys, nullptr).Stored(false)
          .Float("AvailPhys", &TMemoryElement::GetAvailPhys, nullptr).Stored(false)
          .Float("TotalPageFile", &TMemoryElement::GetTotalPageFile, nullptr).Stored(false)
          .Float("AvailPageFile", &TMemoryElement::GetAvailPageFile, nullptr).Stored(false)
          .Float("TotalVirtual", &TMemoryElement::GetTotalVirtual, nullptr).Stored(false)
          .Float("AvailVirtual", &TMemoryElement::GetAvailVirtual, nullptr).Stored(false)
          .Build();
  return meta;
}

void TMemoryElement::SetStatus(const TMemoryStatus& status) {
  FKnown = true;
  FMS = status;
}

TMemoryElement::TMemoryElement() {
  SetName("Memory status");
  Refresh();
}

TMemoryElement::~TMemoryElement() = default;

void TMemoryElement::Refresh() {
  const std::optional<TMemoryStatus> s = ReadMemoryStatus();
  FKnown = s.has_value();
  // A failed read replaces the old snapshot too, so stale figures never remain beside FKnown ==
  // false.
  FMS = s.value_or(TMemoryStatus{});
}

void RegisterMemoryElementClasses(TRovezClasses& reg) { reg.Add<TMemoryElement>(); }

}  // namespace dozizi::framework
