/*
 * Keeps the installed evaluator in one process-wide pointer, unsynchronised; the setter returns
 * the previous one so a caller can restore it.
 */
#include "model/vyhodnocovacpodminek.h"

namespace dozizi::model {

namespace {
TVyhodnocovacPodminek* gVyhodnocovac = nullptr;
}

TVyhodnocovacPodminek* VyhodnocovacPodminek() { return gVyhodnocovac; }

TVyhodnocovacPodminek* NastavVyhodnocovacPodminek(TVyhodnocovacPodminek* v) {
  TVyhodnocovacPodminek* stary = gVyhodnocovac;
  gVyhodnocovac = v;
  return stary;
}

}  // namespace dozizi::model
