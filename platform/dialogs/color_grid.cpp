/*
 * Implements a window class that draws colours as a grid and lets one of them be selected. State
 * is kept per window in a map: WM_CREATE adds the entry, WM_DESTROY removes it, and a message
 * outside that span falls through to DefWindowProc. Painting, hit testing and caret placement
 * share one slot calculation, so they agree on where a swatch lies. Keys, clicks and CGM_SETSEL
 * meet in one selection routine, which notifies the parent only of changes the user made. The
 * class has to be registered before a grid can be created.
 */
#include "platform/dialogs/color_grid.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/look/look.h"

namespace platform {

namespace {

// selected is -1 or a valid index into colors; Select and CGM_SETCOLORS both keep it so.
struct GridState {
    std::vector<COLORREF> colors;
    int selected = -1;
    bool focused = false;
};

// Map nodes stay put, so a GridState pointer survives other grids coming and going; only erasing
// its own entry ends it.
std::map<HWND, GridState>& Grids() {
    static std::map<HWND, GridState> grids;
    return grids;
}

GridState* Lookup(HWND hwnd) {
    auto it = Grids().find(hwnd);
    return it == Grids().end() ? nullptr : &it->second;
}

// Rounds up so that a part-filled last row counts: 9 colours give (9 + 7) / 8 = 2 rows, none give
// 0.
int RowCount(const GridState& g) {
    return (static_cast<int>(g.colors.size()) + ColorGridColumns - 1) / ColorGridColumns;
}

struct CharSize {
    int width = 1;
    int height = 1;
};

CharSize CharSizeOf(HDC hdc) {
    TEXTMETRIC tm{};
    CharSize size;
    if (GetTextMetrics(hdc, &tm)) {
        size.width = std::max(1, tm.tmAveCharWidth);
        size.height = std::max(1, tm.tmHeight);
    }
    return size;
}

// A swatch's slot in client pixels: the columns share the width, the rows the height.
RECT SlotRect(HWND hwnd, const GridState& g, int index) {
    RECT client;
    GetClientRect(hwnd, &client);
    // An empty grid has no rows, yet PlaceCaret still asks for slot 0; at least one row avoids a
    // division by zero.
    int rows = std::max(1, RowCount(g));
    // The remainder is dropped: a client 100 pixels wide gives slots of 12, and the last 4 pixels
    // belong to no swatch.
    int slotWidth = (client.right - client.left) / ColorGridColumns;
    int slotHeight = (client.bottom - client.top) / rows;
    int col = index % ColorGridColumns;
    int row = index / ColorGridColumns;
    return RECT{col * slotWidth, row * slotHeight, (col + 1) * slotWidth, (row + 1) * slotHeight};
}

// Right and bottom edges are exclusive, so a point on a shared border hits one swatch only.
// Leftover pixels and empty slots give -1.
int HitTest(HWND hwnd, const GridState& g, int x, int y) {
    for (int i = 0; i < static_cast<int>(g.colors.size()); ++i) {
        RECT r = SlotRect(hwnd, g, i);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
    }
    return -1;
}

void Notify(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    int id = GetDlgCtrlID(hwnd);
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(id)), MAKELPARAM(hwnd, code));
}

void PlaceCaret(HWND hwnd, const GridState& g) {
    if (!g.focused) return;
    RECT r = SlotRect(hwnd, g, std::max(0, g.selected));
    SetCaretPos(r.left, r.top);
}

void Select(HWND hwnd, GridState* g, int index, bool byUser) {
    int count = static_cast<int>(g->colors.size());
    // -1 is let through and clears the selection; other indexes out of range leave it as it was.
    if (index < -1 || index >= count) return;
    bool changed = index != g->selected;
    g->selected = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    PlaceCaret(hwnd, *g);
    // Sent last, so a parent that asks for the selection while handling it gets the new one.
    if (byUser && changed) Notify(hwnd, CGN_SELCHANGE);
}

void Paint(HWND hwnd, const GridState& g) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    CharSize cs = CharSizeOf(hdc);
    SetBkMode(hdc, OPAQUE);
    for (int i = 0; i < static_cast<int>(g.colors.size()); ++i) {
        RECT slot = SlotRect(hwnd, g, i);
        RECT swatch = CurrentLook().SwatchRect(slot, cs.width);
        // Colours are resolved at each paint and stored as given, which is what CGM_GETCOLOR hands
        // back.
        HBRUSH brush = CreateSolidBrush(ResolveColor(g.colors[static_cast<size_t>(i)]));
        if (brush) {
            FillRect(hdc, &swatch, brush);
            DeleteObject(brush);
        }
        if (i != g.selected) continue;
        CurrentLook().DrawSwatchMark(hdc, slot, cs.width, g.focused);
    }
    EndPaint(hwnd, &ps);
}

void MoveSelection(HWND hwnd, GridState* g, UINT vk) {
    int count = static_cast<int>(g->colors.size());
    if (count == 0) return;
    int at = g->selected;
    if (at < 0) {
        // The first key into a grid without a selection lands on its first or last swatch.
        if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME)
            Select(hwnd, g, 0, true);
        else if (vk == VK_END)
            Select(hwnd, g, count - 1, true);
        return;
    }
    // A move that would leave the grid keeps the swatch. With 10 colours, down from 1 reaches 9,
    // but down from 2 stays because 10 is not below the count. Left and right run on across row
    // ends: right from 7 gives 8.
    switch (vk) {
    case VK_LEFT: at = at > 0 ? at - 1 : at; break;
    case VK_RIGHT: at = at + 1 < count ? at + 1 : at; break;
    case VK_UP: at = at >= ColorGridColumns ? at - ColorGridColumns : at; break;
    case VK_DOWN: at = at + ColorGridColumns < count ? at + ColorGridColumns : at; break;
    case VK_HOME: at = 0; break;
    case VK_END: at = count - 1; break;
    default: return;
    }
    Select(hwnd, g, at, true);
}

LRESULT ColorGridWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        Grids()[hwnd] = GridState{};
        return 0;
    }
    GridState* g = Lookup(hwnd);
    if (!g) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        // The caret goes first, because g is dangling once its entry is erased.
        if (g->focused) DestroyCaret();
        Grids().erase(hwnd);
        return 0;
    case CGM_SETCOLORS: {
        const COLORREF* colors = reinterpret_cast<const COLORREF*>(lParam);
        size_t count = colors ? std::min<size_t>(wParam, ColorGridMaxColors) : 0;
        g->colors.assign(colors, colors + count);
        // A selection that still fits the new colours is kept; otherwise it is dropped without a
        // notification.
        if (g->selected >= static_cast<int>(count)) g->selected = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(count);
    }
    case CGM_SETSEL:
        Select(hwnd, g, static_cast<int>(static_cast<intptr_t>(wParam)), false);
        return g->selected;
    case CGM_GETSEL:
        return g->selected;
    case CGM_GETCOLOR:
        return wParam < g->colors.size() ? static_cast<LRESULT>(g->colors[wParam]) : 0;
    case WM_GETDLGCODE:
        // Keeps the dialog's keyboard handling from using the arrows to move the focus, so they
        // arrive here as WM_KEYDOWN.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        MoveSelection(hwnd, g, static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        int hit = HitTest(hwnd, *g, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
        if (hit >= 0) Select(hwnd, g, hit, true);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        int hit = HitTest(hwnd, *g, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
        // The first click of the pair has already selected its swatch, so a second one landing on
        // another swatch is not reported.
        if (hit >= 0 && hit == g->selected) Notify(hwnd, CGN_DBLCLK);
        return 0;
    }
    case WM_SETFOCUS: {
        // Set before PlaceCaret, which does nothing for a grid without the focus.
        g->focused = true;
        HDC hdc = GetDC(hwnd);
        CharSize cs = CharSizeOf(hdc);
        ReleaseDC(hwnd, hdc);
        CreateCaret(hwnd, cs.width, cs.height);
        PlaceCaret(hwnd, *g);
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_KILLFOCUS:
        g->focused = false;
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *g);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

bool RegisterColorGridClass() {
    WNDCLASS wc{};
    if (GetClassInfo(0, ColorGridClass, &wc)) return true;
    // Without this style the window would get no WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ColorGridWndProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = ColorGridClass;
    return RegisterClass(&wc) != 0;
}

}  // namespace platform
