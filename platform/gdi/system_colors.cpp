// The system's colours for windows, menus, buttons and selections.
#include "platform/api/platform.h"
#include "platform/gdi/palette.h"

// The colours are fixed and plain RGB with a zero top byte, so ResolveColorRef returns them
// unchanged.
DWORD GetSysColor(int index) {
    switch (index) {
        case COLOR_SCROLLBAR: return RGB(192, 192, 192);
        case COLOR_BACKGROUND: return RGB(0, 128, 128);
        case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
        case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
        case COLOR_MENU: return RGB(192, 192, 192);
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
        case COLOR_MENUTEXT: return RGB(0, 0, 0);
        case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
        case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
        case COLOR_ACTIVEBORDER: return RGB(192, 192, 192);
        case COLOR_INACTIVEBORDER: return RGB(192, 192, 192);
        case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
        case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
        case COLOR_BTNFACE: return RGB(192, 192, 192);
        case COLOR_BTNSHADOW: return RGB(128, 128, 128);
        case COLOR_GRAYTEXT: return RGB(128, 128, 128);
        case COLOR_BTNTEXT: return RGB(0, 0, 0);
        case COLOR_INACTIVECAPTIONTEXT: return RGB(192, 192, 192);
        case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    }
    // An unknown index gives black, which callers can't tell from a real black such as
    // COLOR_WINDOWTEXT.
    return RGB(0, 0, 0);
}

// A top byte of 1 makes the rest a palette index: 0x01000007 becomes entry 7, RGB(192, 192, 192).
// Otherwise the top byte is dropped and the RGB kept.
COLORREF ResolveColor(COLORREF color) { return platform::ResolveColorRef(color); }
