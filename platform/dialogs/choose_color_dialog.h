// The colour dialog (ChooseColor): the identifiers of its controls and the
// basic colours it offers. OK is IDOK and Cancel IDCANCEL.
#pragma once

#include "platform/api/platform.h"

namespace platform {

constexpr int BasicColorGridId = 0x301;
constexpr int CustomColorGridId = 0x302;
constexpr int DefineCustomButtonId = 0x303;

// Forty-eight basic colours, six rows of eight, the sixteen classic ones among them.
constexpr int BasicSwatchCount = 48;
COLORREF BasicSwatchColor(int index);

}  // namespace platform
