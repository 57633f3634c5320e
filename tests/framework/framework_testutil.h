// framework_testutil.h — small printing helpers shared by the framework's tests.
#pragma once

#include <cstdio>
#include <string>

#include "framework/exprvalue.h"

namespace dozizi::framework::testutil {

// A value as a short tagged text: "none", "b:true", "i:5", "y:3", "f:2.5", "s:ab", "c:A", "p:nil".
inline std::string Describe(const TExprValue& v) {
  switch (v.Kind()) {
    case TValueKind::None: return "none";
    case TValueKind::Boolean: return v.AsBool() ? "b:true" : "b:false";
    case TValueKind::Integer: return "i:" + std::to_string(v.AsInt());
    case TValueKind::Byte: return "y:" + std::to_string(v.AsInt());
    case TValueKind::Float: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "f:%.15g", v.AsFloat());
      return buf;
    }
    case TValueKind::String: return "s:" + v.AsString();
    case TValueKind::Char: return "c:" + v.ToText();
    case TValueKind::Pointer: return v.AsPointer() ? "p:obj" : "p:nil";
    default: return "other";
  }
}

// Bytes as upper-case hex pairs separated by blanks ("52 55 44 30").
inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace dozizi::framework::testutil
