// COMBOBOX, as a drop-down list: a one-line field showing the selection, and
// a list that drops down in a pop-up window above everything (Alt+Down, F4
// or a click; Enter, a click on an item or F4 again takes the highlighted
// item, Esc or a click elsewhere keeps the old one). Up and Down change the
// selection in place. The parent hears CBN_SELCHANGE, CBN_DROPDOWN and
// CBN_CLOSEUP. CBS_SIMPLE and CBS_DROPDOWN behave the same, without an edit field.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/controls/control_paint.h"
#include "platform/controls/control_table.h"
#include "platform/controls/string_list.h"
#include "platform/controls/system_classes.h"

namespace platform {

namespace {

// What one combo box keeps between messages. The items and the selection live in list; an open
// drop-down holds only a copy of them, and its highlight becomes the selection when CloseList
// accepts it.
struct ComboState {
    StringList list;
    HFONT font = 0;
    // Never below 1, as OpenList and ListItemAt divide by it.
    int itemHeight = 1;
    int dropHeight = 0;  // what the template gave beyond the field: the list's room
    // Zero while the list is closed; this is the test for being open used throughout.
    HWND dropList = 0;   // the open list, a pop-up LISTBOX
    // Set once the pointer has moved over an item of the open list. Until then a button release is
    // taken as the end of the click that opened it.
    bool dragged = false;
    // Set while FitToOneLine moves the window, so that the WM_SIZE this causes is ignored.
    bool sizing = false;
};

ControlTable<ComboState>& Combos() {
    static ControlTable<ComboState> table;
    return table;
}

// Notifies only when the combo box is a child, for GetParent of a pop-up window gives its owner.
// The parent answers before this returns and may change or destroy the combo box, so a caller that
// goes on must look its state up again.
void Notify(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (parent && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        SendMessage(parent, WM_COMMAND, (WPARAM)(WORD)GetDlgCtrlID(hwnd), MAKELPARAM(hwnd, code));
}

// Takes the height of an item from the current font, at creation and again on WM_SETFONT. Without
// a device context the former height stays.
void MeasureItems(HWND hwnd, ComboState& st) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    HGDIOBJ old = SelectControlFont(hdc, st.font);
    st.itemHeight = std::max(1, LineHeight(hdc));
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
}

RECT Insets(DWORD style) {
    // Growing an empty rectangle leaves just the frame: with borders one unit thick it becomes -1,
    // -1, 1, 1, and the insets are 1 on each side.
    RECT r{0, 0, 0, 0};
    AdjustWindowRect(&r, style, FALSE);
    return RECT{-r.left, -r.top, r.right, r.bottom};
}

// The window is one line high; the height it was made with is the list's room.
void FitToOneLine(HWND hwnd, ComboState& st) {
    if (st.sizing) return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    RECT in = Insets((DWORD)GetWindowLong(hwnd, GWL_STYLE));
    int fieldHeight = st.itemHeight + in.top + in.bottom;
    int height = wr.bottom - wr.top;
    // A window already one line high, or lower, keeps the dropHeight it has. Otherwise, with a
    // height of 10, items of 1 and borders of 1 above and below, the field takes 3 and the list
    // gets 7.
    if (height <= fieldHeight) return;
    st.dropHeight = height - fieldHeight;
    POINT pt{wr.left, wr.top};
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect gives
    // screen coordinates.
    if (HWND parent = GetParent(hwnd); parent && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) ScreenToClient(parent, &pt);
    st.sizing = true;
    MoveWindow(hwnd, pt.x, pt.y, wr.right - wr.left, fieldHeight, TRUE);
    st.sizing = false;
}

void Paint(HWND hwnd, ComboState& st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    HGDIOBJ oldFont = SelectControlFont(hdc, st.font);
    HBRUSH brush = PrepareControlColors(hwnd, hdc, CTLCOLOR_LISTBOX);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, brush);
    int cw = AverageCharWidth(hdc);
    // The arrow takes one character at the right edge, and no more than the whole width when the
    // box is narrower than that.
    RECT arrow{std::max(rc.left, rc.right - cw), rc.top, rc.right, rc.bottom};
    RECT field{rc.left, rc.top, arrow.left, rc.bottom};
    bool enabled = IsWindowEnabled(hwnd);
    int sel = st.list.Selection();
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    // The field is highlighted only while the list is closed; once open, the highlight in the list
    // shows where the keys go.
    if (enabled && GetFocus() == hwnd && !st.dropList) {
        FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    }
    if (sel >= 0) {
        const std::string& text = st.list.Text(sel);
        DrawText(hdc, text.c_str(), (int)text.size(), &field, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The field may have left the highlight colours in the device context, so the arrow sets its
    // own.
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    FillRect(hdc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
    DrawText(hdc, "▼", -1, &arrow, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

void OpenList(HWND hwnd, ComboState& st) {
    if (st.dropList || !IsWindowEnabled(hwnd)) return;
    // Sent before the items are counted, so that a parent may fill the list in its answer. The
    // answer may also destroy the combo box or open the list, which the lookup below catches.
    Notify(hwnd, CBN_DROPDOWN);
    ComboState* again = Combos().Find(hwnd);
    if (!again || again->dropList) return;
    int count = st.list.Count();
    // As many rows as fit the room, but no more than there are items and at least one. A room of 7
    // with rows of 1 gives 3 rows for 3 items, and 7 rows with a scroll bar for 20.
    int rows = std::clamp(st.dropHeight / st.itemHeight, 1, std::max(1, count));
    DWORD style = WS_POPUP | WS_BORDER | (count > rows ? WS_VSCROLL : 0);
    RECT in = Insets(style);
    RECT wr;
    GetWindowRect(hwnd, &wr);
    int width = std::max((int)(wr.right - wr.left), (int)(in.left + in.right + 1));
    int height = rows * st.itemHeight + in.top + in.bottom;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int y = wr.bottom;
    // Below the field if it fits, else above it, else against the bottom of the screen. On a
    // screen 25 high, with a field from 20 to 23 and a list 9 high, 23 + 9 is too far, so the list
    // starts at 11.
    if (y + height > screenHeight) y = wr.top - height >= 0 ? wr.top - height : screenHeight - height;
    y = std::max(0, y);
    int x = std::max(0, std::min((int)wr.left, screenWidth - width));
    HWND list = CreateWindow("LISTBOX", "", style, x, y, width, height, hwnd, 0,
                             (HINSTANCE)GetWindowLong(hwnd, GWL_HINSTANCE), nullptr);
    if (!list) return;
    SendMessage(list, WM_SETFONT, st.font, FALSE);
    // The list box is made without a sort style, so its indexes match those of st.list. CloseList
    // relies on this when it takes over the chosen index.
    for (int i = 0; i < count; ++i) SendMessage(list, LB_ADDSTRING, 0, (LPARAM)st.list.Text(i).c_str());
    SendMessage(list, LB_SETCURSEL, (WPARAM)st.list.Selection(), 0);
    // Shown without being activated: the dialog keeps the keyboard and the combo box the focus.
    SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) | WS_VISIBLE);
    st.dropList = list;
    st.dragged = false;
    // With the capture, mouse messages come to the combo box even over the list or elsewhere on
    // the screen, and Mouse sorts them out.
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The user's way to change the selection: the parent is told, but only of a real change. The
// notification comes last because st may be gone after it. CB_SETCURSEL and CB_SELECTSTRING do not
// pass through here and stay silent.
void SelectItem(HWND hwnd, ComboState& st, int index) {
    if (!st.list.Valid(index) || index == st.list.Selection()) return;
    st.list.Select(index);
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, CBN_SELCHANGE);
}

void CloseList(HWND hwnd, ComboState& st, bool accept, bool notify = true) {
    if (!st.dropList) return;
    HWND list = st.dropList;
    // The highlight has to be read before the list window is destroyed.
    int chosen = (int)SendMessage(list, LB_GETCURSEL, 0, 0);
    // Cleared before the calls below, which send messages of their own: a nested CloseList then
    // returns at once instead of destroying the list twice.
    st.dropList = 0;
    if (GetCapture() == hwnd) ReleaseCapture();
    DestroyWindow(list);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!notify) return;
    Notify(hwnd, CBN_CLOSEUP);
    // The answer to CBN_CLOSEUP may have destroyed the combo box. The selection changes only after
    // it, so a parent hears CBN_CLOSEUP before CBN_SELCHANGE.
    ComboState* again = Combos().Find(hwnd);
    if (accept && again) SelectItem(hwnd, *again, chosen);
}

// The item of the open list under a point of the combo box's client area; -1 when outside the items.
int ListItemAt(HWND hwnd, const ComboState& st, LPARAM lParam, bool* inListWindow) {
    // Needs an open list. The point is relative to the combo box, which holds the capture, and
    // goes through screen coordinates to reach the list's own.
    POINT pt{(int16_t)LOWORD(lParam), (int16_t)HIWORD(lParam)};
    ClientToScreen(hwnd, &pt);
    RECT wr;
    GetWindowRect(st.dropList, &wr);
    *inListWindow = pt.x >= wr.left && pt.x < wr.right && pt.y >= wr.top && pt.y < wr.bottom;
    POINT local = pt;
    ScreenToClient(st.dropList, &local);
    RECT rc;
    GetClientRect(st.dropList, &rc);
    // The border and the scroll bar lie outside the list's client area. There the result is -1
    // while inListWindow is true, which is how Mouse recognises a press on the scroll bar.
    if (local.x < rc.left || local.x >= rc.right || local.y < rc.top || local.y >= rc.bottom) return -1;
    // With item 5 at the top and rows 1 high, a point at y = 2 is item 7. Empty space below the
    // last item gives -1.
    int index = (int)SendMessage(st.dropList, LB_GETTOPINDEX, 0, 0) + local.y / st.itemHeight;
    return index < st.list.Count() ? index : -1;
}

void ScrollBarClick(HWND hwnd, const ComboState& st, LPARAM lParam) {
    POINT pt{(int16_t)LOWORD(lParam), (int16_t)HIWORD(lParam)};
    ClientToScreen(hwnd, &pt);
    RECT wr;
    GetWindowRect(st.dropList, &wr);
    // The bar has no finer parts here: a press in the upper half of the list window scrolls one
    // line up, one in the lower half one line down. With a window from 10 to 20, y = 14 goes up
    // and y = 15 down.
    bool up = pt.y < (wr.top + wr.bottom) / 2;
    SendMessage(st.dropList, WM_VSCROLL, up ? SB_LINEUP : SB_LINEDOWN, 0);
}

LRESULT Mouse(HWND hwnd, ComboState& st, UINT message, LPARAM lParam) {
    if (!IsWindowEnabled(hwnd)) return 0;
    if (!st.dropList) {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
            if (GetFocus() != hwnd) SetFocus(hwnd);
            // Taking the focus sends CBN_SETFOCUS to the parent, which may destroy the combo box,
            // so st is not used after it.
            if (ComboState* again = Combos().Find(hwnd)) OpenList(hwnd, *again);
        }
        return 0;
    }
    bool inList = false;
    int item = ListItemAt(hwnd, st, lParam, &inList);
    switch (message) {
        case WM_MOUSEMOVE:
            if (item >= 0) {
                st.dragged = true;
                SendMessage(st.dropList, LB_SETCURSEL, (WPARAM)item, 0);
            }
            return 0;
        case WM_LBUTTONUP:
            // Lets one gesture press on the field, drag to an item and release there. A release
            // before any item was touched leaves the list open.
            if (st.dragged && item >= 0) CloseList(hwnd, st, true);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (item >= 0) {
                // CloseList takes whatever the list has highlighted, so the clicked item is
                // highlighted first.
                SendMessage(st.dropList, LB_SETCURSEL, (WPARAM)item, 0);
                CloseList(hwnd, st, true);
            } else if (inList) {
                ScrollBarClick(hwnd, st, lParam);
            } else {
                CloseList(hwnd, st, false);
            }
            return 0;
    }
    return 0;
}

// With the list open, keys that do not close it go to the list box, which moves its own highlight;
// the combo box's selection waits for CloseList. With it closed, the same keys move the selection
// directly.
LRESULT Key(HWND hwnd, ComboState& st, UINT message, WPARAM vk, LPARAM lParam) {
    bool alt = message == WM_SYSKEYDOWN || (lParam & KF_ALTDOWN_LPARAM);
    bool toggle = vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP));
    if (st.dropList) {
        // The toggle keys, Enter and Tab all accept the highlighted item; only Esc puts it aside.
        if (toggle || vk == VK_RETURN) CloseList(hwnd, st, true);
        else if (vk == VK_ESCAPE) CloseList(hwnd, st, false);
        else if (vk == VK_TAB) CloseList(hwnd, st, true);
        else if (!alt) SendMessage(st.dropList, WM_KEYDOWN, vk, lParam);
        else {
            // Another Alt combination is meant for the window or its menu: the list closes without
            // accepting, and the key gets its default handling.
            CloseList(hwnd, st, false);
            return DefWindowProc(hwnd, message, vk, lParam);
        }
        return 0;
    }
    if (toggle) {
        OpenList(hwnd, st);
        return 0;
    }
    if (alt) return DefWindowProc(hwnd, message, vk, lParam);
    int count = st.list.Count();
    if (count == 0) return 0;
    int sel = st.list.Selection();
    int to = sel;
    switch (vk) {
        case VK_UP:
        // Without a selection sel is -1: Up and Page Up then start at item 0, and Down reaches 0
        // by itself.
        case VK_LEFT: to = sel < 0 ? 0 : sel - 1; break;
        case VK_DOWN:
        case VK_RIGHT: to = sel + 1; break;
        case VK_PRIOR: to = sel < 0 ? 0 : sel - 8; break;
        case VK_NEXT: to = sel + 8; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        default: return 0;
    }
    // Steps past an end stop at it: Page Down from item 2 of 5 aims at 10 and lands on 4. Down on
    // the last item stays there, and SelectItem then sends nothing.
    SelectItem(hwnd, st, std::clamp(to, 0, count - 1));
    return 0;
}

LRESULT CopyText(const ComboState& st, WPARAM index, LPARAM buffer) {
    if (!st.list.Valid((int)index) || !buffer) return CB_ERR;
    const std::string& s = st.list.Text((int)index);
    // The message carries no buffer size, so the caller must provide the length given by
    // CB_GETLBTEXTLEN plus one for the terminator.
    memcpy((char*)buffer, s.c_str(), s.size() + 1);
    return (LRESULT)s.size();
}

LRESULT ComboMessage(HWND hwnd, ComboState& st, UINT message, WPARAM wParam, LPARAM lParam) {
    const char* text = lParam ? (const char*)lParam : "";
    int index = (int)wParam;
    switch (message) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            // The open list has its own copy of the items, which would no longer match, so it
            // closes before the items change. Deleting and clearing do the same.
            CloseList(hwnd, st, false);
            int at = message == CB_ADDSTRING ? st.list.Add(text) : st.list.Insert(index, text);
            InvalidateRect(hwnd, nullptr, TRUE);
            return at < 0 ? CB_ERR : at;
        }
        case CB_DELETESTRING: {
            CloseList(hwnd, st, false);
            int left = st.list.Delete(index);
            InvalidateRect(hwnd, nullptr, TRUE);
            return left < 0 ? CB_ERR : left;
        }
        case CB_RESETCONTENT:
            CloseList(hwnd, st, false);
            st.list.Clear();
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case CB_GETCOUNT: return st.list.Count();
        case CB_GETCURSEL: return st.list.Selection() < 0 ? CB_ERR : st.list.Selection();
        case CB_SETCURSEL:
            st.list.Select(index);
            // An open list follows the program's choice, or closing it would bring back the old
            // highlight.
            if (st.dropList) SendMessage(st.dropList, LB_SETCURSEL, (WPARAM)st.list.Selection(), 0);
            InvalidateRect(hwnd, nullptr, TRUE);
            return st.list.Selection() < 0 ? CB_ERR : st.list.Selection();
        case CB_GETLBTEXT: return CopyText(st, wParam, lParam);
        case CB_GETLBTEXTLEN: return st.list.Valid(index) ? (LRESULT)st.list.Text(index).size() : CB_ERR;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT: {
            int at = st.list.Find(index, text, message == CB_FINDSTRINGEXACT);
            return at < 0 ? CB_ERR : at;
        }
        case CB_SELECTSTRING: {
            int at = st.list.Find(index, text, false);
            if (at < 0) return CB_ERR;
            st.list.Select(at);
            InvalidateRect(hwnd, nullptr, TRUE);
            return at;
        }
        case CB_SHOWDROPDOWN:
            if (wParam) OpenList(hwnd, st);
            else CloseList(hwnd, st, false);
            return TRUE;
        case CB_GETDROPPEDSTATE: return st.dropList ? TRUE : FALSE;
        case CB_GETITEMDATA: return st.list.Valid(index) ? st.list.Data(index) : CB_ERR;
        case CB_SETITEMDATA:
            if (!st.list.Valid(index)) return CB_ERR;
            st.list.SetData(index, lParam);
            return 0;
    }
    return 0;
}

// The field's text is the selected item's.
LRESULT GetText(const ComboState& st, WPARAM size, LPARAM buffer) {
    char* out = (char*)buffer;
    if (!out || (int)size <= 0) return 0;
    std::string text = st.list.Selection() >= 0 ? st.list.Text(st.list.Selection()) : "";
    // The size includes the terminator: "Hello" into a buffer of 4 gives "Hel" and returns 3.
    int n = std::min((int)text.size(), (int)size - 1);
    memcpy(out, text.data(), (size_t)n);
    out[n] = 0;
    return n;
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Scroll bars belong to the drop-down list, which takes one when it needs it.
        LONG style = GetWindowLong(hwnd, GWL_STYLE);
        if (style & (WS_VSCROLL | WS_HSCROLL)) SetWindowLong(hwnd, GWL_STYLE, style & ~(WS_VSCROLL | WS_HSCROLL));
        ComboState& fresh = Combos().Fresh(hwnd);
        // Has to be done before the first WM_SIZE, as FitToOneLine reckons with the item height.
        MeasureItems(hwnd, fresh);
    }
    ComboState* st = Combos().Find(hwnd);
    if (!st) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, *st);
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SIZE:
            // Each size taller than one line is folded back to the field, and the surplus becomes
            // the new room for the list.
            FitToOneLine(hwnd, *st);
            return 0;
        case WM_GETDLGCODE:
            // While the list is open the combo box claims every key, or the dialog manager would
            // take Enter, Esc and Tab for itself.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (st->dropList ? DLGC_WANTALLKEYS : 0);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return Key(hwnd, *st, message, wParam, lParam);
        case WM_CHAR:
            // Control characters are dropped, for their keys were already handled in Key. Others
            // go to the open list, or select an item by its first character.
            if (wParam < 0x20 || wParam == 0x7F) return 0;
            if (st->dropList) SendMessage(st->dropList, WM_CHAR, wParam, lParam);
            else SelectItem(hwnd, *st, st->list.FindByFirstChar(st->list.Selection(), (uint32_t)wParam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: return Mouse(hwnd, *st, message, lParam);
        case WM_SETFOCUS:
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Leaving the combo box gives up the highlighted item; Tab accepts it because Key
            // closes the list first.
            CloseList(hwnd, *st, false);
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, CBN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            if (!wParam) CloseList(hwnd, *st, false);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETTEXT: return GetText(*st, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return st->list.Selection() >= 0 ? (LRESULT)st->list.Text(st->list.Selection()).size() : 0;
        case WM_SETFONT:
            st->font = (HFONT)wParam;
            MeasureItems(hwnd, *st);
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return st->font;
        case WM_DESTROY:
            // The list window goes while the state still exists, and without notifications, as the
            // combo box is being destroyed.
            CloseList(hwnd, *st, false, false);
            return 0;
        case WM_NCDESTROY:
            Combos().Erase(hwnd);
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Messages in this range that ComboMessage does not know return 0 and do not reach
    // DefWindowProc.
    if (message >= CB_ADDSTRING && message <= CB_FINDSTRINGEXACT) return ComboMessage(hwnd, *st, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterComboBoxClass() {
    RegisterControlClass(Combos(), "COMBOBOX", ComboBoxProc);
}

}  // namespace platform
