/*
 * Prepares a device context for drawing a control and measures and draws its text.
 * PrepareControlColors sets default colours, lets the parent override them through WM_CTLCOLOR and
 * returns the background brush. SelectControlFont hands back the former font, which the caller
 * selects again when done. The measurements use the font selected at that moment, so it has to be
 * chosen first.
 */
#include "platform/controls/control_paint.h"

#include <cstring>
#include <string>

#include "platform/look/look.h"

namespace platform {

namespace {

struct KindColors {
    int text;
    int back;
};

KindColors DefaultColors(int kind) {
    switch (kind) {
        case CTLCOLOR_LISTBOX:
        case CTLCOLOR_EDIT: return KindColors{COLOR_WINDOWTEXT, COLOR_WINDOW};
        default: return KindColors{COLOR_BTNTEXT, COLOR_BTNFACE};
    }
}

std::string WithoutPrefixes(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        // "&File" becomes "File" and "a&&b" becomes "a&b"; a lone & at the end stays.
        if (*p == '&' && p[1]) ++p;
        out.push_back(*p);
    }
    return out;
}

}  // namespace

HBRUSH PrepareControlColors(HWND hwnd, HDC hdc, int ctlColorKind) {
    KindColors c = DefaultColors(ctlColorKind);
    SetTextColor(hdc, GetSysColor(c.text));
    SetBkColor(hdc, GetSysColor(c.back));
    SetBkMode(hdc, OPAQUE);
    // Only a child asks its parent, since GetParent of a pop-up gives the owner.
    HWND parent = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : 0;
    HBRUSH brush = 0;
    if (parent) brush = (HBRUSH)SendMessage(parent, WM_CTLCOLOR, hdc, MAKELPARAM(hwnd, ctlColorKind));
    if (brush) return brush;
    // A zero answer means the default colours, whatever the parent did to the DC.
    SetTextColor(hdc, GetSysColor(c.text));
    SetBkColor(hdc, GetSysColor(c.back));
    SetBkMode(hdc, OPAQUE);
    return GetSysColorBrush(c.back);
}

HGDIOBJ SelectControlFont(HDC hdc, HFONT font) {
    return SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT));
}

int LineHeight(HDC hdc) {
    TEXTMETRIC tm{};
    // At least 1, even on failure, so callers can divide by it.
    if (!GetTextMetrics(hdc, &tm) || tm.tmHeight <= 0) return 1;
    return tm.tmHeight;
}

int AverageCharWidth(HDC hdc) {
    TEXTMETRIC tm{};
    if (!GetTextMetrics(hdc, &tm) || tm.tmAveCharWidth <= 0) return 1;
    return tm.tmAveCharWidth;
}

int CentredLineTop(const RECT& rc, int lineHeight) { return CurrentLook().CentredLineTop(rc, lineHeight); }

void DrawLabel(HDC hdc, int x, int y, const char* text, bool noPrefix) {
    if (!text || !*text) return;
    int width = LabelWidth(hdc, text, noPrefix);
    RECT rc{x, y, x + width, y + LineHeight(hdc)};
    DrawText(hdc, text, -1, &rc, DT_LEFT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
}

int LabelWidth(HDC hdc, const char* text, bool noPrefix) {
    if (!text) return 0;
    // The extent packs the width in its low word and the height in the high one.
    if (noPrefix) return LOWORD(GetTextExtent(hdc, text, (int)strlen(text)));
    std::string shown = WithoutPrefixes(text);
    return LOWORD(GetTextExtent(hdc, shown.c_str(), (int)shown.size()));
}

}  // namespace platform
