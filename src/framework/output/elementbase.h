// elementbase.h — the framework bases the output classes derive from.
#pragma once

namespace dozizi::framework {

// Placeholders until the framework's element classes are in.
class TOutputOwnerElement {
 public:
  virtual ~TOutputOwnerElement() = default;
};
class TOutputOwnerEntity {
 public:
  virtual ~TOutputOwnerEntity() = default;
};

}  // namespace dozizi::framework
