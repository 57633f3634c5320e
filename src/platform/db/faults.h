// faults.h — a switch of the data layer for tests of failures: the n-th post of a dataset, or the
// n-th file the data layer writes (a table's file, an index, a blob file, a commit record), fails as
// such an operation fails in earnest. A test runs a command once counting the operations, then once
// for each n (or every k-th), and checks that every run ends complete, or refused with nothing written.
//
// The failed post throws EDatabaseError (TDbFault::Other) naming the dataset; the failed file write
// throws what a full disk gives (EDatabaseError, TDbFault::CannotWrite, ENOSPC) naming the file, which
// is left unwritten. Counting is process-wide and not for threads: the data layer counts in the thread
// that runs the command.
#pragma once

#include <cstdint>

namespace dozizi::db {

enum class TFault { Post, FileWrite };

// From now on the `n`-th (from 1) operation of `kind` fails, once; 0 only counts. Either way the count
// of that kind starts anew.
void ArmFault(TFault kind, int64_t n);
// Nothing fails and nothing is counted any more.
void DisarmFaults();
// The operations of `kind` made since it was armed.
int64_t FaultCount(TFault kind);
// Whether the armed operation of `kind` came and failed.
bool FaultFired(TFault kind);

// The data layer's own: counts an operation of `kind` and answers whether it is the one to fail (the
// caller then fails it as it fails in earnest).
bool FaultHere(TFault kind);

}  // namespace dozizi::db
