// A window's device context: the core says where its client area lies and
// what of it is visible; gdi/ draws within that.
#include <utility>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"

namespace platform {

HDC OpenWindowDc(HWND hwnd, const RECT* limit) {
    SurfacePlace place = SurfacePlaceOf(hwnd);
    RECT client = OnSurface(ClientRectOnScreen(hwnd), place);
    ClipRegion clip = SurfaceRegion(hwnd, true);
    if (limit) ClipTo(clip, Offset(*limit, client.left, client.top));
    return OpenDc(hwnd, POINT{client.left, client.top}, std::move(clip));
}

}  // namespace platform

using namespace platform;

HDC GetDC(HWND hwnd) { return GetWindowPtr(hwnd) ? OpenWindowDc(hwnd, nullptr) : 0; }

int ReleaseDC(HWND, HDC hdc) {
    if (!FindDc(hdc)) return 0;
    CloseDc(hdc);
    return 1;
}
