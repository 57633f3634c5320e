// separatorscope.h — sets the program's decimal separator for one test and restores the old one.
#pragma once

#include "platform/sys/text.h"

namespace dozizi::test {

class TSeparatorScope {
 public:
  explicit TSeparatorScope(char sep) : FOld(sys::DecimalSeparator()) { sys::SetDecimalSeparator(sep); }
  ~TSeparatorScope() { sys::SetDecimalSeparator(FOld); }
  TSeparatorScope(const TSeparatorScope&) = delete;
  TSeparatorScope& operator=(const TSeparatorScope&) = delete;

 private:
  char FOld;
};

}  // namespace dozizi::test
