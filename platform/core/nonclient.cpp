// The parts of a window outside its client area: frame, caption with its box,
// the menu bar and the scroll bars.
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/look/look.h"

using namespace platform;

namespace platform {

void DrawNonClient(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !IsWindowVisible(hwnd)) return;
    // Drawn in the pixels of the window's surface.
    SurfacePlace place = SurfacePlaceOf(hwnd);
    RECT r = OnSurface(WindowRectOnScreen(hwnd), place);
    RECT client = OnSurface(ClientRectOnScreen(hwnd), place);
    ClipRegion clip = SurfaceRegion(hwnd, false);
    SubtractRect(clip, client);
    if (clip.rects.empty()) return;
    MarkScreenDirty();
    const Look& look = CurrentLook();
    FrameParts parts = FramePartsOf(*w);
    bool top = IsTopLevel(*w);
    bool active = GetActiveWindow() == hwnd;
    if (parts.framed) {
        COLORREF face = top && !w->menu ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
        look.DrawFrame(clip, r, parts, top && active, face);
    }
    if (parts.caption) {
        CaptionState caption;
        caption.title = w->text;
        caption.active = active;
        caption.framed = parts.framed;
        // A main window's box opens its system menu; a pop-up's closes it.
        if (w->style & WS_SYSMENU) caption.box = w->menu ? CaptionBox::SystemMenu : CaptionBox::Close;
        look.DrawCaption(clip, r, caption);
    }
    if (parts.menuBar) {
        // The bar is the row just above the client area and any horizontal inset the frame has.
        RECT in = NonClientInsets(*w);
        RECT bar{r.left + (parts.framed ? in.left : 0), client.top - look.SystemMetric(SM_CYMENU),
                 r.right - (parts.framed ? in.right : 0), client.top};
        DrawMenuBarArea(hwnd, bar);
    }
    DrawScrollBars(hwnd);
}

}  // namespace platform
