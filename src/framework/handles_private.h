// handles_private.h — the registry of live objects that have been given a handle (propaccess.h).
#pragma once

#include <cstdint>

namespace dozizi::framework {

class TPersistent;

class THandleRegistry {
 public:
  static std::int64_t HandleOf(TPersistent* obj);
  static TPersistent* ObjectOf(std::int64_t handle);
  static void Forget(TPersistent* obj);   // called by the destructor of an object with a handle
};

}  // namespace dozizi::framework
