#include "platform/gdi/device_context.h"

#include <utility>
#include <vector>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/palette.h"

namespace platform {

namespace {
std::vector<DeviceContext>& Dcs() {
    static std::vector<DeviceContext> dcs(1);  // HDC 0 is no DC
    return dcs;
}

void ClipTo(ClipRegion& region, const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& a : region.rects) {
        RECT i = Intersect(a, r);
        if (!RectEmpty(i)) out.push_back(i);
    }
    region.rects = std::move(out);
}

bool Shown(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    return w && (w->style & WS_VISIBLE);
}
}  // namespace

void ResetDcs() { Dcs().assign(1, DeviceContext{}); }

void SubtractRect(ClipRegion& region, const RECT& cut) {
    std::vector<RECT> out;
    for (const RECT& a : region.rects) {
        RECT i = Intersect(a, cut);
        if (RectEmpty(i)) {
            out.push_back(a);
            continue;
        }
        if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
        if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
        if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
        if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
    }
    region.rects = std::move(out);
}

ClipRegion VisibleRegion(HWND hwnd, bool clientOnly) {
    ClipRegion region;
    if (!IsWindowVisible(hwnd)) return region;
    Window* w = GetWindowPtr(hwnd);
    RECT base = clientOnly ? ClientRectOnScreen(hwnd) : WindowRectOnScreen(hwnd);
    if (RectEmpty(base)) return region;
    region.rects.push_back(base);
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    ClipTo(region, RECT{0, 0, sw, sh});
    // Ancestors' client areas, and the siblings above at every level.
    HWND cur = hwnd;
    for (Window* cw = w; cw && !IsTopLevel(*cw); cw = GetWindowPtr(cur)) {
        HWND parent = cw->parent;
        ClipTo(region, ClientRectOnScreen(parent));
        Window* p = GetWindowPtr(parent);
        bool above = false;
        for (HWND sib : p->children) {
            if (sib == cur) {
                above = true;
                continue;
            }
            if (above && Shown(sib)) SubtractRect(region, WindowRectOnScreen(sib));
        }
        cur = parent;
    }
    // Top-level windows above this one.
    HWND top = cur;
    bool above = false;
    for (HWND t : TopLevelWindows()) {
        if (t == top) {
            above = true;
            continue;
        }
        if (above && Shown(t)) SubtractRect(region, WindowRectOnScreen(t));
    }
    if (clientOnly) {
        for (HWND c : w->children)
            if (Shown(c)) SubtractRect(region, WindowRectOnScreen(c));
    }
    return region;
}

HDC OpenDc(HWND hwnd, const RECT* limit) {
    auto& dcs = Dcs();
    size_t slot = 1;
    while (slot < dcs.size() && dcs[slot].inUse) ++slot;
    if (slot >= 0xFFFF) return 0;
    if (slot == dcs.size()) dcs.emplace_back();
    DeviceContext& dc = dcs[slot];
    dc = DeviceContext{};
    dc.inUse = true;
    dc.hwnd = hwnd;
    RECT client = ClientRectOnScreen(hwnd);
    dc.originX = client.left;
    dc.originY = client.top;
    dc.clip = VisibleRegion(hwnd, true);
    if (limit) ClipTo(dc.clip, Offset(*limit, client.left, client.top));
    dc.textColor = GetSysColor(COLOR_WINDOWTEXT);
    dc.bkColor = GetSysColor(COLOR_WINDOW);
    return (HDC)slot;
}

DeviceContext* FindDc(HDC hdc) {
    auto& dcs = Dcs();
    if (hdc == 0 || hdc >= dcs.size() || !dcs[hdc].inUse) return nullptr;
    return &dcs[hdc];
}

void CloseDc(HDC hdc) {
    if (DeviceContext* dc = FindDc(hdc)) *dc = DeviceContext{};
}

TextStyle StyleFor(const DeviceContext& dc) {
    TextStyle s;
    s.fg = ResolveColorRef(dc.textColor);
    s.bg = ResolveColorRef(dc.bkColor);
    s.opaque = dc.bkMode != TRANSPARENT;
    const LOGFONT& lf = FontOf(dc.font);
    s.bold = lf.lfWeight >= FW_BOLD;
    s.italic = lf.lfItalic != 0;
    s.underline = lf.lfUnderline != 0;
    s.strikeout = lf.lfStrikeOut != 0;
    return s;
}

}  // namespace platform

using namespace platform;

namespace {

// One of a DC's drawing values, or 0 for no such DC.
template <typename T>
T DcValue(HDC hdc, T DeviceContext::*value) {
    const DeviceContext* dc = FindDc(hdc);
    return dc ? dc->*value : T{};
}

// Sets one of a DC's drawing values and returns the one before (0 for no such DC).
template <typename T>
T SetDcValue(HDC hdc, T DeviceContext::*value, T to) {
    DeviceContext* dc = FindDc(hdc);
    return dc ? std::exchange(dc->*value, to) : T{};
}

}  // namespace

HDC GetDC(HWND hwnd) { return GetWindowPtr(hwnd) ? OpenDc(hwnd, nullptr) : 0; }

int ReleaseDC(HWND, HDC hdc) {
    if (!FindDc(hdc)) return 0;
    CloseDc(hdc);
    return 1;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    DeviceContext* dc = FindDc(hdc);
    const GdiObject* o = FindGdiObject(obj);
    if (!dc || !o) return 0;
    if (o->kind == GdiKind::Font) {
        HGDIOBJ old = dc->font ? dc->font : GetStockObject(SYSTEM_FONT);
        dc->font = obj;
        return old;
    }
    return obj;  // brushes are passed to the calls that fill
}

COLORREF SetTextColor(HDC hdc, COLORREF color) { return SetDcValue(hdc, &DeviceContext::textColor, color); }
COLORREF GetTextColor(HDC hdc) { return DcValue(hdc, &DeviceContext::textColor); }
COLORREF SetBkColor(HDC hdc, COLORREF color) { return SetDcValue(hdc, &DeviceContext::bkColor, color); }
COLORREF GetBkColor(HDC hdc) { return DcValue(hdc, &DeviceContext::bkColor); }
int SetBkMode(HDC hdc, int mode) { return SetDcValue(hdc, &DeviceContext::bkMode, mode); }
int GetBkMode(HDC hdc) { return DcValue(hdc, &DeviceContext::bkMode); }
DWORD SetBrushOrg(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    DWORD old = (DWORD)MAKELONG(dc->brushOrg.x, dc->brushOrg.y);
    dc->brushOrg = POINT{x, y};
    return old;
}
