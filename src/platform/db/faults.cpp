// faults.cpp — the failure switch of the data layer's tests (faults.h).
#include "platform/db/faults.h"

#include <atomic>

namespace dozizi::db {

namespace {

struct TArmedFault {
  int64_t At = 0;      // the operation that fails; 0: none
  int64_t Count = 0;   // operations since armed
  bool Fired = false;
};
TArmedFault gArmedFaults[2];
std::atomic<bool> gFaultsArmed{false};   // read at every post: one load while nothing is armed

TArmedFault& ArmedFault(TFault kind) { return gArmedFaults[kind == TFault::Post ? 0 : 1]; }

}  // namespace

void ArmFault(TFault kind, int64_t n) {
  ArmedFault(kind) = {n, 0, false};
  gFaultsArmed = true;
}

void DisarmFaults() {
  gFaultsArmed = false;
  ArmedFault(TFault::Post) = {};
  ArmedFault(TFault::FileWrite) = {};
}

int64_t FaultCount(TFault kind) { return ArmedFault(kind).Count; }

bool FaultFired(TFault kind) { return ArmedFault(kind).Fired; }

bool FaultHere(TFault kind) {
  if (!gFaultsArmed.load(std::memory_order_relaxed)) return false;
  TArmedFault& a = ArmedFault(kind);
  if (++a.Count != a.At) return false;
  a.Fired = true;
  return true;
}

}  // namespace dozizi::db
