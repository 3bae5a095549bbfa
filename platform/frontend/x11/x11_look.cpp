// The X window shows the classic pixel look, its text in real fonts.
#include "platform/frontend/x11/x11_look.h"

#include "platform/look/pixel_look.h"

namespace platform {

const Look& X11ChromeLook() {
    static const PixelLook look;
    return look;
}

FontMetrics X11SystemCharSize() {
    Extent size = X11ChromeLook().SystemCharSize();
    return FontMetrics{size.width, size.height, 0};
}

}  // namespace platform
