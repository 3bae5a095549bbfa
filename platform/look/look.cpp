// The look in use: the current front end's.
#include "platform/look/look.h"

#include "platform/look/cell_look.h"

namespace platform {

const Look& CurrentLook() {
    if (FrontEnd* fe = CurrentFrontEnd()) return fe->ChromeLook();
    // Before a front end starts only the stock system font is asked for: the cell look's.
    static const CellLook before;
    return before;
}

void DrawSystemText(const Look& look, const ClipRegion& clip, int x, int y, const std::string& text,
                    const TextStyle& style) {
    CurrentFrontEnd()->DrawText(clip, x, y, look.SystemFont(), text.data(), text.size(), style);
}

int SystemTextWidth(const Look& look, const std::string& text) {
    return CurrentFrontEnd()->TextWidth(look.SystemFont(), text.data(), text.size());
}

}  // namespace platform
