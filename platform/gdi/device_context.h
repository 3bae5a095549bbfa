// Device contexts: where a window's drawing lands on the screen, and the
// colour and font state its drawing calls use.
#pragma once

#include "platform/api/platform.h"
#include "platform/frontend/frontend.h"

namespace platform {

struct DeviceContext {
    bool inUse = false;
    HWND hwnd = 0;
    ClipRegion clip;  // screen pixels
    int originX = 0;  // screen position of the client origin
    int originY = 0;
    HFONT font = 0;   // 0: the system font
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    POINT brushOrg{0, 0};
};

// A DC drawing into a window's client area, clipped to what is visible of it
// and, when limit is non-empty, to that client rectangle.
HDC OpenDc(HWND hwnd, const RECT* limit);
DeviceContext* FindDc(HDC hdc);
void CloseDc(HDC hdc);

// What is visible of a window on the screen (its client area only, or the whole window).
ClipRegion VisibleRegion(HWND hwnd, bool clientOnly);
void SubtractRect(ClipRegion& region, const RECT& r);

TextStyle StyleFor(const DeviceContext& dc);

}  // namespace platform
