// A frame box in pixels, as every pixel front end draws it: the lines as
// filled rectangles, so the in-memory image and the X window agree.
#pragma once

#include <vector>

#include "platform/frontend/frontend.h"

namespace platform {

struct FrameLine {
    RECT rect;
    COLORREF color;
};

// A one-pixel outline of rc in fg, or for FRAME_DOUBLE two a pixel apart with
// bg between; later lines go over earlier ones. None for an empty rc.
std::vector<FrameLine> FrameLines(const RECT& rc, UINT frameStyle, COLORREF fg, COLORREF bg);

}  // namespace platform
