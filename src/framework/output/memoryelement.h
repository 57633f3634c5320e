// memoryelement.h — TMemoryElement, a snapshot of the operating system's memory status.
//
// The values come from /proc/meminfo (bytes):
//   TotalPhys = MemTotal, AvailPhys = MemAvailable (MemFree on old kernels),
//   TotalPageFile = MemTotal + SwapTotal, AvailPageFile = MemAvailable + SwapFree,
//   TotalVirtual, AvailVirtual = the same as the page file: what this process can still be given
//   (a 64-bit address space is never the limit), MemoryLoad = used physical memory in percent.
// When the status cannot be read every value is 0 and Known() is false.
//
// Byte counts pass 4 GB on any current machine, so they are published as floating-point properties
// (exact up to 2^53 bytes); MemoryLoad, a percentage, is an integer property.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/element.h"
#include "framework/output/tilelayout.h"

namespace dozizi::framework {

class TRovezClasses;

// The memory status described in a /proc/meminfo text; nullopt when it names no MemTotal.
std::optional<TMemoryStatus> ParseMemInfo(std::string_view text);
// The current memory status; nullopt when /proc/meminfo cannot be read.
std::optional<TMemoryStatus> ReadMemoryStatus();

class TMemoryElement : public TOwnerElement {
  DOZIZI_CLASS(TMemoryElement, TOwnerElement)

 public:
  TMemoryElement();   // named "Memory status", refreshed
  ~TMemoryElement() override;

  void Refresh();
  // Shows the given status instead of the machine's (until the next Refresh).
  void SetStatus(const TMemoryStatus& status);
  bool Known() const { return FKnown; }
  const TMemoryStatus& Status() const { return FMS; }

  std::int64_t GetAlocatedMemory() const {
    return FMS.AvailVirtual > FMS.TotalVirtual ? 0 : Signed(FMS.TotalVirtual - FMS.AvailVirtual);
  }
  std::int64_t GetAvailMemory() const { return Signed(FMS.AvailVirtual); }
  std::int64_t GetMemoryLoad() const { return Signed(FMS.MemoryLoad); }
  std::int64_t GetTotalPhys() const { return Signed(FMS.TotalPhys); }
  std::int64_t GetAvailPhys() const { return Signed(FMS.AvailPhys); }
  std::int64_t GetTotalPageFile() const { return Signed(FMS.TotalPageFile); }
  std::int64_t GetAvailPageFile() const { return Signed(FMS.AvailPageFile); }
  std::int64_t GetTotalVirtual() const { return Signed(FMS.TotalVirtual); }
  std::int64_t GetAvailVirtual() const { return Signed(FMS.AvailVirtual); }

 private:
  static std::int64_t Signed(std::uint64_t v) { return v > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(v); }
  TMemoryStatus FMS;
  bool FKnown = false;
};

// Registers TMemoryElement.
void RegisterMemoryElementClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
