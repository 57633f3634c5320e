// elementbase.h — the framework bases the output classes derive from.
#pragma once

namespace dozizi::framework {

// Placeholder until the framework's element classes are in.
class TOutputOwnerElement {
 public:
  virtual ~TOutputOwnerElement() = default;
};

}  // namespace dozizi::framework
