// qtext.h — the one conversion of the program's UTF-8 texts into Qt's, shared by the windows of this folder.
#pragma once

#include <QString>

#include <string>

namespace dozizi::ui {

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace dozizi::ui
