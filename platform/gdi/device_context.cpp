/*
 * Keeps the open device contexts in one shared table and changes their drawing state. OpenDc picks
 * a slot whose index becomes the HDC, FindDc turns the handle back into that slot, and CloseDc
 * frees it for reuse. The setters and getters go through FindDc, so an unknown or closed handle
 * yields 0 instead of touching the table. StyleFor turns the stored state into what the front end
 * draws with.
 */
#include "platform/gdi/device_context.h"

#include <utility>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/palette.h"

namespace platform {

namespace {
std::vector<DeviceContext>& Dcs() {
    static std::vector<DeviceContext> dcs(1);  // HDC 0 is no DC
    return dcs;
}
}  // namespace

void ResetDcs() { Dcs().assign(1, DeviceContext{}); }

// Slot numbers are reused, so an HDC kept after CloseDc may later name another window's context.
HDC OpenDc(HWND hwnd, POINT origin, ClipRegion clip) {
    auto& dcs = Dcs();
    size_t slot = 1;
    while (slot < dcs.size() && dcs[slot].inUse) ++slot;
    // Checked before the table grows, so a refused open leaves it unchanged.
    if (slot >= 0xFFFF) return 0;
    if (slot == dcs.size()) dcs.emplace_back();
    DeviceContext& dc = dcs[slot];
    dc = DeviceContext{};
    dc.inUse = true;
    dc.hwnd = hwnd;
    dc.originX = origin.x;
    dc.originY = origin.y;
    dc.clip = std::move(clip);
    dc.textColor = GetSysColor(COLOR_WINDOWTEXT);
    dc.bkColor = GetSysColor(COLOR_WINDOW);
    return (HDC)slot;
}

// The pointer goes into a vector, so an OpenDc that adds a slot can invalidate it; look the handle
// up again afterwards.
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
    // Any mode other than TRANSPARENT draws the background.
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

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    DeviceContext* dc = FindDc(hdc);
    const GdiObject* o = FindGdiObject(obj);
    if (!dc || !o) return 0;
    if (o->kind == GdiKind::Font) {
        // A font of 0 is reported as the stock system font, giving the caller a handle it can
        // select back later.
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
    // The old origin comes back with x in the low word and y in the high word: x 3 and y 5 give
    // 0x00050003.
    DWORD old = (DWORD)MAKELONG(dc->brushOrg.x, dc->brushOrg.y);
    dc->brushOrg = POINT{x, y};
    return old;
}
