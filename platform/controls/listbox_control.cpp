// LISTBOX: a column of strings with one selected, scrolled to keep the
// selection in view. Keys: arrows, Page Up/Down, Home/End, a typed first
// letter; mouse: click, drag, double-click, wheel; the scroll bar by style.
// With LBS_NOTIFY the parent hears LBN_SELCHANGE, LBN_DBLCLK and focus changes.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/controls/control_paint.h"
#include "platform/controls/control_table.h"
#include "platform/controls/string_list.h"
#include "platform/controls/system_classes.h"

namespace platform {

namespace {

// One window's state. top is the index of the first row shown, held between 0 and MaxTop;
// itemHeight is at least 1 because it is a divisor; tracking is true while a drag that began in
// the list goes on.
struct ListBoxState {
    StringList list;
    int top = 0;
    int itemHeight = 1;
    HFONT font = 0;
    bool tracking = false;
};

ControlTable<ListBoxState>& ListBoxes() {
    static ControlTable<ListBoxState> table;
    return table;
}

DWORD Style(HWND hwnd) { return (DWORD)GetWindowLong(hwnd, GWL_STYLE); }

// Must run again whenever the font changes, since row positions, hit tests and the scroll range
// all derive from itemHeight. When there is no device context the old height stays.
void MeasureItems(HWND hwnd, ListBoxState& st) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    HGDIOBJ old = SelectControlFont(hdc, st.font);
    st.itemHeight = std::max(1, LineHeight(hdc));
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
}

// Counts whole rows only: 165 pixels at 16 a row give 10. A window lower than one row still counts
// as 1, so paging and scrolling keep working.
int VisibleCount(HWND hwnd, const ListBoxState& st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return std::max(1, (rc.bottom - rc.top) / st.itemHeight);
}

// The top at which the last item sits in the last whole row: 12 items with 10 visible give 2, and
// a list that fits gives 0.
int MaxTop(HWND hwnd, const ListBoxState& st) {
    return std::max(0, st.list.Count() - VisibleCount(hwnd, st));
}

void UpdateScrollBar(HWND hwnd, const ListBoxState& st) {
    if (!(Style(hwnd) & WS_VSCROLL)) return;
    // The range is set without a redraw, as setting the position right after it redraws the bar
    // once for both.
    SetScrollRange(hwnd, SB_VERT, 0, MaxTop(hwnd, st), FALSE);
    SetScrollPos(hwnd, SB_VERT, st.top, TRUE);
}

// Callers may pass a top outside the range, as it is clamped here. An unchanged top causes no
// repaint.
void SetTop(HWND hwnd, ListBoxState& st, int top) {
    top = std::clamp(top, 0, MaxTop(hwnd, st));
    if (top == st.top) return;
    st.top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBar(hwnd, st);
}

// For changes to the items, the window size or the row height. Unlike SetTop it repaints even when
// top stays the same, and it pulls top back when the range has shrunk: at top 2 with 10 visible,
// going from 12 items to 11 gives top 1.
void Changed(HWND hwnd, ListBoxState& st) {
    st.top = std::clamp(st.top, 0, MaxTop(hwnd, st));
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBar(hwnd, st);
}

// Scrolls by the least that brings the item into view. With 10 visible from top 0, item 12 gives
// top 3 and so lands in the last row; an item above the view becomes the first row.
void ShowItem(HWND hwnd, ListBoxState& st, int index) {
    if (!st.list.Valid(index)) return;
    int visible = VisibleCount(hwnd, st);
    if (index < st.top) SetTop(hwnd, st, index);
    else if (index >= st.top + visible) SetTop(hwnd, st, index - visible + 1);
}

void Notify(HWND hwnd, WORD code) {
    DWORD style = Style(hwnd);
    // A list that is not a child window, such as a drop-down, sends nothing to a parent.
    if (!(style & LBS_NOTIFY) || !(style & WS_CHILD)) return;
    // The control's id goes in wParam; lParam carries the window in its low word and the code in
    // its high word.
    SendMessage(GetParent(hwnd), WM_COMMAND, (WPARAM)(WORD)GetDlgCtrlID(hwnd), MAKELPARAM(hwnd, code));
}

// The user moved the selection: shown, and the parent told when it changed.
void UserSelect(HWND hwnd, ListBoxState& st, int index) {
    // Searches and hit tests may hand in an index that is no item; it is ignored here.
    if (!st.list.Valid(index)) return;
    ShowItem(hwnd, st, index);
    // Choosing the selected item again still scrolls it into view, but sends no LBN_SELCHANGE.
    if (index == st.list.Selection()) return;
    st.list.Select(index);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Sent last, as the parent is called before SendMessage returns and may ask for the new
    // selection.
    Notify(hwnd, LBN_SELCHANGE);
}

// With the focus, the cursor stands at the start of the selected item (the
// first when none is), so a list shows that it has the keyboard even when
// it is empty or nothing in it is chosen.
void PlaceFocusCaret(HWND hwnd, const ListBoxState& st) {
    if (GetFocus() != hwnd) return;
    int item = std::max(0, st.list.Selection());
    SetCaretPos(0, (item - st.top) * st.itemHeight);
}

void Paint(HWND hwnd, ListBoxState& st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    HGDIOBJ oldFont = SelectControlFont(hdc, st.font);
    HBRUSH brush = PrepareControlColors(hwnd, hdc, CTLCOLOR_LISTBOX);
    COLORREF text = GetTextColor(hdc), back = GetBkColor(hdc);
    // Only the unselected rows turn grey; the selected one takes its colours from the focus below.
    if (!IsWindowEnabled(hwnd)) text = GetSysColor(COLOR_GRAYTEXT);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, brush);
    // A drop-down list shows its selection as focused, for its combo box has the focus.
    bool focused = GetFocus() == hwnd || !(Style(hwnd) & WS_CHILD);
    // The test is on a row's upper edge, so a last row only partly in view is drawn too, though
    // VisibleCount leaves it out.
    for (int i = st.top, y = 0; i < st.list.Count() && y < rc.bottom; ++i, y += st.itemHeight) {
        RECT row{rc.left, y, rc.right, y + st.itemHeight};
        if (i == st.list.Selection()) {
            // Without the focus the choice still shows: on the face colour, in the
            // highlight colour, which stands out even where a terminal has few colours.
            int face = focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
            FillRect(hdc, &row, GetSysColorBrush(face));
            SetBkColor(hdc, GetSysColor(face));
            SetTextColor(hdc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_HIGHLIGHT));
        } else {
            // Set for each row, because the selected row leaves its own colours in the device
            // context.
            SetBkColor(hdc, back);
            SetTextColor(hdc, text);
        }
        const std::string& s = st.list.Text(i);
        TextOut(hdc, rc.left, y, s.c_str(), (int)s.size());
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
    // Scrolling and selecting do not move the caret themselves; they invalidate the window, and
    // the caret follows with this paint.
    PlaceFocusCaret(hwnd, st);
}

LRESULT Key(HWND hwnd, ListBoxState& st, WPARAM vk) {
    int count = st.list.Count();
    if (count == 0) return 0;
    int sel = st.list.Selection();
    // One row less than a page, so that a row of the old page stays in view.
    int page = std::max(1, VisibleCount(hwnd, st) - 1);
    int to = sel;
    switch (vk) {
        case VK_UP:
        // With nothing selected, sel is -1 and each of the arrow and page keys leads to item 0.
        // Steps past either end are clamped below.
        case VK_LEFT: to = sel < 0 ? 0 : sel - 1; break;
        case VK_DOWN:
        case VK_RIGHT: to = sel + 1; break;
        case VK_PRIOR: to = sel < 0 ? 0 : sel - page; break;
        case VK_NEXT: to = sel < 0 ? 0 : sel + page; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        default: return 0;
    }
    UserSelect(hwnd, st, std::clamp(to, 0, count - 1));
    return 0;
}

int ItemAt(const ListBoxState& st, LPARAM lParam) {
    int y = (int16_t)HIWORD(lParam);
    // Rounds down for points above the window too, where plain division would give row 0: at 16
    // pixels a row, y = -1 and y = -16 are row -1, y = -17 is row -2. The result may be no valid
    // index, so callers check or clamp it.
    int row = y < 0 ? -1 - (-y - 1) / st.itemHeight : y / st.itemHeight;
    return st.top + row;
}

LRESULT Mouse(HWND hwnd, ListBoxState& st, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindowEnabled(hwnd)) return 0;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != hwnd) SetFocus(hwnd);
            // SetFocus sends messages before it returns, and a handler may destroy this window.
            // WM_NCDESTROY then erases the state that st refers to, so it is looked up again
            // before st is used.
            if (!ListBoxes().Find(hwnd)) return 0;
            int index = ItemAt(st, lParam);
            if (!st.list.Valid(index)) return 0;
            UserSelect(hwnd, st, index);
            if (message == WM_LBUTTONDBLCLK) {
                Notify(hwnd, LBN_DBLCLK);
            } else {
                st.tracking = true;
                SetCapture(hwnd);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            // The capture keeps moves coming from outside the window. There the index falls just
            // beyond the visible rows, so each move scrolls: from top 5, a pointer one row above
            // the window selects item 4 and makes it the top.
            if (st.tracking && st.list.Count() > 0)
                UserSelect(hwnd, st, std::clamp(ItemAt(st, lParam), 0, st.list.Count() - 1));
            return 0;
        case WM_LBUTTONUP:
            if (st.tracking) {
                st.tracking = false;
                if (GetCapture() == hwnd) ReleaseCapture();
            }
            return 0;
        case WM_MOUSEWHEEL: {
            // The high word is signed, and positive when the wheel turns away from the user. Two
            // notches that way give 2 and lower top by 6.
            int notches = (int16_t)HIWORD(wParam) / WHEEL_DELTA;
            SetTop(hwnd, st, st.top - notches * 3);
            return 0;
        }
    }
    return 0;
}

// The steps are not checked against the ends of the list, since SetTop clamps them. Tracking is
// handled like the final thumb position, so the rows follow the thumb while it is dragged.
void Scroll(HWND hwnd, ListBoxState& st, WPARAM code, LPARAM lParam) {
    int page = std::max(1, VisibleCount(hwnd, st) - 1);
    switch (LOWORD(code)) {
        case SB_LINEUP: SetTop(hwnd, st, st.top - 1); break;
        case SB_LINEDOWN: SetTop(hwnd, st, st.top + 1); break;
        case SB_PAGEUP: SetTop(hwnd, st, st.top - page); break;
        case SB_PAGEDOWN: SetTop(hwnd, st, st.top + page); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: SetTop(hwnd, st, (int16_t)LOWORD(lParam)); break;
        case SB_TOP: SetTop(hwnd, st, 0); break;
        case SB_BOTTOM: SetTop(hwnd, st, MaxTop(hwnd, st)); break;
    }
}

LRESULT CopyText(const ListBoxState& st, WPARAM index, LPARAM buffer) {
    if (!st.list.Valid((int)index) || !buffer) return LB_ERR;
    const std::string& s = st.list.Text((int)index);
    // The terminating null is copied but not counted in the result, so the caller's buffer needs
    // one byte more than LB_GETTEXTLEN reports.
    memcpy((char*)buffer, s.c_str(), s.size() + 1);
    return (LRESULT)s.size();
}

// Serves the requests of the program. Selecting here goes past UserSelect, so the parent gets no
// LBN_SELCHANGE for a change made by message.
LRESULT ListMessage(HWND hwnd, ListBoxState& st, UINT message, WPARAM wParam, LPARAM lParam) {
    const char* text = lParam ? (const char*)lParam : "";
    switch (message) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            int at = message == LB_ADDSTRING ? st.list.Add(text) : st.list.Insert((int)wParam, text);
            if (at < 0) return LB_ERR;
            Changed(hwnd, st);
            return at;
        }
        case LB_DELETESTRING: {
            // Delete returns how many items are left, so 0 is success and only a negative value is
            // failure.
            int left = st.list.Delete((int)wParam);
            if (left < 0) return LB_ERR;
            Changed(hwnd, st);
            return left;
        }
        case LB_RESETCONTENT:
            st.list.Clear();
            st.top = 0;
            Changed(hwnd, st);
            return 0;
        case LB_SETCURSEL:
            st.list.Select((int)wParam);
            // Reads the selection back from the list rather than trusting wParam. When none
            // results, ShowItem does nothing and the answer is LB_ERR.
            ShowItem(hwnd, st, st.list.Selection());
            InvalidateRect(hwnd, nullptr, TRUE);
            return st.list.Selection() < 0 ? LB_ERR : st.list.Selection();
        case LB_GETCURSEL: return st.list.Selection() < 0 ? LB_ERR : st.list.Selection();
        case LB_GETTEXT: return CopyText(st, wParam, lParam);
        case LB_GETTEXTLEN:
            return st.list.Valid((int)wParam) ? (LRESULT)st.list.Text((int)wParam).size() : LB_ERR;
        case LB_GETCOUNT: return st.list.Count();
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT: {
            int at = st.list.Find((int)wParam, text, message == LB_FINDSTRINGEXACT);
            return at < 0 ? LB_ERR : at;
        }
        case LB_SELECTSTRING: {
            int at = st.list.Find((int)wParam, text, false);
            // A failed search returns before anything changes, so the old selection stays.
            if (at < 0) return LB_ERR;
            st.list.Select(at);
            ShowItem(hwnd, st, at);
            InvalidateRect(hwnd, nullptr, TRUE);
            return at;
        }
        case LB_GETTOPINDEX: return st.top;
        case LB_SETTOPINDEX:
            if (!st.list.Valid((int)wParam)) return LB_ERR;
            // A valid index can still be too high for a top: with 12 items and 10 visible, asking
            // for 11 gives top 2, and the answer is 0 all the same.
            SetTop(hwnd, st, (int)wParam);
            return 0;
        case LB_GETITEMDATA: return st.list.Valid((int)wParam) ? st.list.Data((int)wParam) : LB_ERR;
        case LB_SETITEMDATA:
            if (!st.list.Valid((int)wParam)) return LB_ERR;
            st.list.SetData((int)wParam, lParam);
            return 0;
    }
    return 0;
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // The state has to exist before the lookup below, which sends a window without one to
        // default handling. The style is read here once, so a later change of LBS_SORT does not
        // reach the list.
        ListBoxState& fresh = ListBoxes().Fresh(hwnd);
        fresh.list = StringList((Style(hwnd) & LBS_SORT) != 0);
        MeasureItems(hwnd, fresh);
    }
    ListBoxState* st = ListBoxes().Find(hwnd);
    if (!st) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, *st);
            return 0;
        // Paint fills the whole client area itself, so erasing first would only add flicker.
        case WM_ERASEBKGND: return 1;
        // Without this a dialog would use the arrow keys to move between its controls.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN: return Key(hwnd, *st, wParam);
        case WM_CHAR:
            // Control characters and DEL are no search letters. The search begins from the current
            // selection.
            if (wParam >= 0x20 && wParam != 0x7F)
                UserSelect(hwnd, *st, st->list.FindByFirstChar(st->list.Selection(), (uint32_t)wParam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_MOUSEWHEEL: return Mouse(hwnd, *st, message, wParam, lParam);
        case WM_VSCROLL:
            Scroll(hwnd, *st, wParam, lParam);
            return 0;
        case WM_SIZE:
            Changed(hwnd, *st);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Losing the focus ends a drag, or later mouse moves would go on selecting.
            if (message == WM_KILLFOCUS && st->tracking) {
                st->tracking = false;
                if (GetCapture() == hwnd) ReleaseCapture();
            }
            if (message == WM_SETFOCUS) {
                CreateCaret(hwnd, 1, st->itemHeight);
                PlaceFocusCaret(hwnd, *st);
                ShowCaret(hwnd);
            } else {
                DestroyCaret();
            }
            // The selected row's colours depend on the focus.
            InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            st->font = (HFONT)wParam;
            // Measured before Changed, which works out the scroll range from the new row height.
            MeasureItems(hwnd, *st);
            Changed(hwnd, *st);
            return 0;
        case WM_GETFONT: return st->font;
        case WM_NCDESTROY:
            // st refers to erased state from here on and must not be used.
            ListBoxes().Erase(hwnd);
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Messages in this range that ListMessage has no case for are answered with 0 and do not reach
    // DefWindowProc.
    if (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT) return ListMessage(hwnd, *st, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterListBoxClass() {
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK; without it the second press would arrive as
    // another WM_LBUTTONDOWN.
    RegisterControlClass(ListBoxes(), "LISTBOX", ListBoxProc, CS_DBLCLKS);
}

}  // namespace platform
