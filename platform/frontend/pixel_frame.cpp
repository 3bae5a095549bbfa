// A frame box's lines in pixels.
#include "platform/frontend/pixel_frame.h"

namespace platform {

namespace {

// The four lines share their corner pixels, which does no harm as they have one colour. In a box
// one pixel wide the left and right lines coincide.
void Outline(std::vector<FrameLine>* lines, const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    lines->push_back(FrameLine{RECT{r.left, r.top, r.right, r.top + 1}, color});
    lines->push_back(FrameLine{RECT{r.left, r.bottom - 1, r.right, r.bottom}, color});
    lines->push_back(FrameLine{RECT{r.left, r.top, r.left + 1, r.bottom}, color});
    lines->push_back(FrameLine{RECT{r.right - 1, r.top, r.right, r.bottom}, color});
}

}  // namespace

std::vector<FrameLine> FrameLines(const RECT& rc, UINT frameStyle, COLORREF fg, COLORREF bg) {
    std::vector<FrameLine> lines;
    if (rc.right <= rc.left || rc.bottom <= rc.top) return lines;
    Outline(&lines, rc, fg);
    if (frameStyle != FRAME_DOUBLE) return lines;
    // Each ring lies one pixel further in. For a box 4 wide the third would span 2..2, which
    // Outline drops as empty, so small boxes need no case of their own.
    Outline(&lines, RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, bg);
    Outline(&lines, RECT{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2}, fg);
    return lines;
}

}  // namespace platform
