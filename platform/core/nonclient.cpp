// The parts of a window outside its client area: frame, caption with its box,
// the menu bar and the scroll bars.
#include <string>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

using namespace platform;

namespace platform {

void DrawNcText(const ClipRegion& clip, int x, int y, const std::string& text, COLORREF fg, COLORREF bg,
                bool underline) {
    TextStyle style;
    style.fg = fg;
    style.bg = bg;
    style.underline = underline;
    CurrentFrontEnd()->DrawText(clip, x, y, SystemFont(), text.data(), text.size(), style);
}

namespace {

void DrawCaption(HWND hwnd, Window& w, const ClipRegion& clip, const RECT& r, bool framed) {
    FrontEnd* fe = CurrentFrontEnd();
    int cw = CellWidth(), ch = CellHeight();
    bool active = GetActiveWindow() == hwnd;
    COLORREF bar = active ? GetSysColor(COLOR_ACTIVECAPTION) : GetSysColor(COLOR_INACTIVECAPTION);
    COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
    RECT row{r.left, r.top, r.right, r.top + ch};
    int left = r.left, right = r.right;
    if (framed) {
        left += cw;
        right -= cw;
    } else {
        fe->FillRect(clip, row, bar);
    }
    if (w.style & WS_SYSMENU) {
        // A main window's box opens its system menu; a pop-up's closes it.
        DrawNcText(clip, left, r.top, w.menu ? "[≡]" : "[■]", text, bar, false);
        left += 3 * cw;
    }
    std::string title = " " + w.text + " ";
    int width = fe->TextWidth(SystemFont(), title.data(), title.size());
    int avail = right - left;
    if (avail <= 0) return;
    if (width > avail) {
        // Long titles keep their end, where a path's file name is.
        while (!title.empty() && fe->TextWidth(SystemFont(), title.data(), title.size()) > avail - cw)
            title.erase(0, 1);
        title = "…" + title;
        width = fe->TextWidth(SystemFont(), title.data(), title.size());
    }
    int x = r.left + ((r.right - r.left) - width) / 2;
    if (x < left) x = left;
    DrawNcText(clip, x, r.top, title, text, bar, false);
}

}  // namespace

void DrawNonClient(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !IsWindowVisible(hwnd)) return;
    RECT r = WindowRectOnScreen(hwnd);
    RECT client = ClientRectOnScreen(hwnd);
    ClipRegion clip = VisibleRegion(hwnd, false);
    SubtractRect(clip, client);
    if (clip.rects.empty()) return;
    MarkScreenDirty();
    FrontEnd* fe = CurrentFrontEnd();
    RECT in = NonClientInsets(*w);
    bool top = IsTopLevel(*w);
    int ch = CellHeight();
    bool framed = top ? (!w->maximized && (w->style & (WS_CAPTION | WS_BORDER | WS_DLGFRAME |
                                                        WS_THICKFRAME | DS_MODALFRAME)))
                      : (w->style & WS_BORDER) != 0;
    COLORREF face = top && !w->menu ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    if (framed) {
        RECT frame = r;
        fe->FillRect(clip, frame, face);
        bool doubled = top && GetActiveWindow() == hwnd;
        fe->DrawFrame(clip, frame, doubled ? FRAME_DOUBLE : FRAME_SINGLE, GetSysColor(COLOR_WINDOWFRAME), face);
    }
    if (top && (w->style & WS_CAPTION) == WS_CAPTION) DrawCaption(hwnd, *w, clip, r, framed);
    if (top && w->menu) {
        int barTop = r.top + ((w->style & WS_CAPTION) == WS_CAPTION && !framed ? ch : 0) + (framed ? ch : 0);
        RECT bar{r.left + (framed ? in.left : 0), barTop, r.right - (framed ? in.right : 0), barTop + ch};
        DrawMenuBarArea(hwnd, bar);
    }
    DrawScrollBars(hwnd);
}

}  // namespace platform
