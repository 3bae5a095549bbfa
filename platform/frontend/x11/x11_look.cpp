// Until the pixel look is chosen here, the X window shows the cell look's
// chrome drawn with real fonts.
#include "platform/frontend/x11/x11_look.h"

#include "platform/look/cell_look.h"

namespace platform {

const Look& X11ChromeLook() {
    static const CellLook look;
    return look;
}

FontMetrics X11SystemCharSize() {
    Extent size = X11ChromeLook().SystemCharSize();
    return FontMetrics{size.width, size.height, 0};
}

}  // namespace platform
