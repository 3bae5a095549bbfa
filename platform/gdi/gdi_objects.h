// Fonts and brushes in a handle table, so tests can count what a program leaks.
#pragma once

#include "platform/api/platform.h"

namespace platform {

enum class GdiKind { None, Brush, Font };

struct GdiObject {
    GdiKind kind = GdiKind::None;
    COLORREF color = 0;  // brushes
    LOGFONT font{};      // fonts
    bool stock = false;
    bool classOwned = false;
};

// nullptr when the handle names no live object.
const GdiObject* FindGdiObject(HGDIOBJ handle);
// The system font every DC starts with.
const LOGFONT& SystemFont();
// The font a handle names, or the system font.
const LOGFONT& FontOf(HFONT font);

}  // namespace platform
