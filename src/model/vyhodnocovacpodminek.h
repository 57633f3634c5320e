// vyhodnocovacpodminek.h — how the model evaluates a condition text on the current row of a forest
// unit (the condition rows of the management-set and thinning lists).
//
// The model does not know the language of the conditions or the columns they name: whoever provides
// them installs an evaluator at start-up (the row view does), and tests install their own. Rows
// without a condition text need no evaluator.
#pragma once

#include <string>

namespace dozizi::model {

class TLHC;

class TVyhodnocovacPodminek {
 public:
  virtual ~TVyhodnocovacPodminek() = default;
  // True when the condition text holds on the current row of the unit whose header is lhc. An empty
  // text never holds. A text that does not parse raises the language's syntax error.
  virtual bool Plati(TLHC& lhc, const std::string& podminka) = 0;
};

// The evaluator installed (not owned); nil when none is.
TVyhodnocovacPodminek* VyhodnocovacPodminek();
// Installs the evaluator (nil removes it); answers the one installed before.
TVyhodnocovacPodminek* NastavVyhodnocovacPodminek(TVyhodnocovacPodminek* v);

}  // namespace dozizi::model
