// czechcodepage.h — the Czech code-page detection and translation of the output tools: the routines
// of platform/sys/czechcodepage.h, where the whole-file letter test of text files shares their tables.
#pragma once

#include "platform/sys/czechcodepage.h"

namespace dozizi::framework {

using sys::kCodePage1250;
using sys::kCodePage852;
using sys::kCodePageKamenicky;
using sys::kCodePageAscii;
using sys::kCodePageUndecided;
using sys::IsCp1250CzechText;
using sys::IsCp852CzechText;
using sys::DetectCzechCodePage;
using sys::Cp852CzechToCp1250;

}  // namespace dozizi::framework
