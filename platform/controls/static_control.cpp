// STATIC: a label (left, centred or right, wrapped at spaces, "&x" marking a
// mnemonic unless SS_NOPREFIX) or an icon named by its text.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls/control_paint.h"
#include "platform/controls/control_table.h"
#include "platform/controls/control_text.h"
#include "platform/controls/system_classes.h"

namespace platform {

namespace {

// State kept for each STATIC window. The text and style are not held here: Paint reads them from
// the window each time, so they cannot go stale.
struct StaticState {
    HFONT font = 0;
};

// Built on first use and shared by StaticProc, which looks up its state here, and
// RegisterStaticClass.
ControlTable<StaticState>& Statics() {
    static ControlTable<StaticState> table;
    return table;
}

std::string WindowTextOf(HWND hwnd) {
    // The length excludes the terminating zero, so the buffer gets one byte more and is then cut
    // to what was copied: for "OK", n is 2, the buffer 3 bytes and the result 2.
    int n = GetWindowTextLength(hwnd);
    std::string s((size_t)n + 1, '\0');
    int got = GetWindowText(hwnd, s.data(), n + 1);
    s.resize((size_t)(got < 0 ? 0 : got));
    return s;
}

// "#901" and "901" name a numbered icon; anything else is a name.
HICON LoadNamedIcon(HINSTANCE instance, const std::string& name) {
    if (name.empty()) return 0;
    LPCSTR key = name.c_str();
    std::string digits = name[0] == '#' ? name.substr(1) : name;
    // At most five digits reach strtol, so it cannot overflow. "#901" becomes id 901, while
    // "70000" passes this test but is over 0xFFFF and stays a name, as does "0".
    if (!digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos) {
        long id = strtol(digits.c_str(), nullptr, 10);
        if (id > 0 && id <= 0xFFFF) key = MAKEINTRESOURCE(id);
    }
    HICON icon = LoadIcon(instance, key);
    // An icon the program does not have itself is looked for among the system's, which instance 0
    // stands for.
    if (!icon && instance) icon = LoadIcon(0, key);
    return icon;
}

void Paint(HWND hwnd, StaticState& st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    HGDIOBJ oldFont = SelectControlFont(hdc, st.font);
    HBRUSH brush = PrepareControlColors(hwnd, hdc, CTLCOLOR_STATIC);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, brush);
    DWORD style = (DWORD)GetWindowLong(hwnd, GWL_STYLE);
    std::string text = WindowTextOf(hwnd);
    // The low four bits hold one kind as a number, not separate flags, so kind is compared whole.
    // Kinds not named below are drawn as left-aligned text.
    UINT kind = style & 0x0F;
    if (kind == SS_ICON) {
        HICON icon = LoadNamedIcon((HINSTANCE)GetWindowLong(hwnd, GWL_HINSTANCE), text);
        if (icon) DrawIcon(hdc, 0, 0, icon);
    } else {
        // Must follow PrepareControlColors, so that grey replaces any text colour chosen there.
        if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        UINT align = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        int lineHeight = LineHeight(hdc);
        int width = rc.right - rc.left;
        std::vector<std::string> lines;
        // Text without a line break that fits the width skips wrapping and is drawn as one line.
        if (text.find('\n') == std::string::npos && LabelWidth(hdc, text.c_str(), prefix != 0) <= width)
            lines.push_back(text);
        else
            lines = WrapText(hdc, text, width);
        int y = rc.top;
        for (const std::string& line : lines) {
            // A line that begins above the bottom edge is still drawn, cut off if need be: with a
            // height of 40 and lines of 16, those at 0, 16 and 32 are drawn and the one at 48 is
            // not.
            if (y >= rc.bottom) break;
            RECT lr{rc.left, y, rc.right, y + lineHeight};
            DrawText(hdc, line.c_str(), (int)line.size(), &lr, align | DT_SINGLELINE | prefix);
            y += lineHeight;
        }
    }
    // The old font goes back before EndPaint gives up the DC.
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state must exist before the lookup below. A message that finds none, such as one sent
    // before WM_CREATE, gets default handling.
    if (message == WM_CREATE) Statics().Fresh(hwnd);
    StaticState* st = Statics().Find(hwnd);
    if (!st) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, *st);
            return 0;
        // Claims the background as erased, because Paint fills the whole client area itself.
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_SETTEXT: {
            // The default procedure stores the new text first; the repaint then reads it back
            // through WindowTextOf.
            LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            st->font = (HFONT)wParam;
            // lParam says whether the caller wants a redraw now.
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return st->font;
        case WM_NCDESTROY:
            Statics().Erase(hwnd);
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterStaticClass() {
    RegisterControlClass(Statics(), "STATIC", StaticProc);
}

}  // namespace platform
