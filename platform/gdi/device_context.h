// Device contexts: where a window's drawing lands on the screen, and the
// colour and font state its drawing calls use.
#pragma once

#include "platform/api/platform.h"
#include "platform/frontend/frontend.h"

namespace platform {

struct DeviceContext {
    bool inUse = false;
    HWND hwnd = 0;
    ClipRegion clip;  // pixels of the window's surface
    int originX = 0;  // position of the client origin on the surface
    int originY = 0;
    HFONT font = 0;   // 0: the system font
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    POINT brushOrg{0, 0};
};

// A DC drawing for a window: the core gives where its client origin lies and
// what of it may be drawn on; drawing here only follows them.
HDC OpenDc(HWND hwnd, POINT origin, ClipRegion clip);
DeviceContext* FindDc(HDC hdc);
void CloseDc(HDC hdc);
void ResetDcs();  // every DC closed, for a fresh start

TextStyle StyleFor(const DeviceContext& dc);

}  // namespace platform
