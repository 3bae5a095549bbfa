/*
 * Creates, places and runs dialog windows, with the state of each kept in one map under its
 * handle. A message goes to the dialog's DLGPROC first, and what that answers with 0 goes on to
 * the default handling. The state is added once CreateWindow has returned and goes at
 * WM_NCDESTROY. The procedure may destroy the dialog during a call, so code that runs it looks the
 * state up again before using it.
 */
#include "platform/dialogs/dialog_window.h"

#include <algorithm>
#include <unordered_map>

#include "platform/controls/system_classes.h"
#include "platform/dialogs/dialog_focus.h"
#include "platform/look/look.h"

namespace platform {

const char DialogClassName[] = "#DIALOG";

namespace {

// References to an entry survive the adding of other dialogs, as unordered_map does not move its
// elements, but not the erasing of that entry.
std::unordered_map<HWND, DialogState>& Dialogs() {
    static std::unordered_map<HWND, DialogState> dialogs;
    return dialogs;
}

// The system colours are set before the procedure is asked, so the ones it sets itself win. A
// brush of 0, or no procedure, gives the button face brush.
HBRUSH BackgroundBrush(HWND hDlg, DLGPROC proc, HDC hdc) {
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    HBRUSH brush = proc ? (HBRUSH)proc(hDlg, WM_CTLCOLOR, hdc, MAKELPARAM(hDlg, CTLCOLOR_DLG)) : 0;
    return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

void FillBackground(HWND hDlg, DLGPROC proc, HDC hdc) {
    RECT rc;
    GetClientRect(hDlg, &rc);
    FillRect(hdc, &rc, BackgroundBrush(hDlg, proc, hdc));
}

// The control to give the focus to when the dialog itself gets it.
HWND FocusTarget(HWND hDlg, const DialogState& st) {
    // The remembered control may have been destroyed, disabled or moved elsewhere since, so it is
    // checked before use; otherwise the first tab stop gets the focus.
    if (st.lastFocus && IsWithin(hDlg, st.lastFocus) && st.lastFocus != hDlg && CanFocus(st.lastFocus))
        return st.lastFocus;
    return GetNextDlgTabItem(hDlg, 0, FALSE);
}

void SetDefaultId(HWND hDlg, DialogState& st, int id) {
    st.defId = id;
    st.styleKnown = false;
    SyncDialogFocus(hDlg);
}

LRESULT DefaultHandling(HWND hDlg, DialogState& st, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            FillBackground(hDlg, st.proc, (HDC)wParam);
            return 1;
        case WM_PAINT: {
            // Copied because BeginPaint can send WM_ERASEBKGND, which runs the procedure and may
            // remove st.
            DLGPROC proc = st.proc;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hDlg, &ps);
            if (hdc && ps.fErase) FillBackground(hDlg, proc, hdc);
            EndPaint(hDlg, &ps);
            return 0;
        }
        case WM_CLOSE: {
            // Closing is cancelling, unless Cancel is there and greyed.
            HWND cancel = GetDlgItem(hDlg, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel)) return 0;
            // Without a Cancel button, cancel is 0 and the command is still sent, so the procedure
            // hears of the closing either way.
            SendMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
            return 0;
        }
        case DM_GETDEFID: return MAKELONG(st.defId, DC_HASDEFID);
        case DM_SETDEFID:
            SetDefaultId(hDlg, st, (int)(WORD)wParam);
            return TRUE;
        case WM_SETFOCUS: {
            HWND target = FocusTarget(hDlg, st);
            if (target) FocusDialogControl(hDlg, target);
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Noted on the way out, so that FocusTarget can return to this control at the next
                // WM_SETFOCUS. Focus outside the dialog leaves the earlier note as it was.
                HWND focus = GetFocus();
                if (focus && focus != hDlg && IsWithin(hDlg, focus)) st.lastFocus = focus;
            }
            return 0;
        case WM_CTLCOLOR: return 0;
    }
    return DefWindowProc(hDlg, message, wParam, lParam);
}

LRESULT DialogWindowProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    // A handle value can be used again, so an entry left under it must not lend its procedure to
    // the new window. Until CreateDialogWindow adds the new state, messages take the DefWindowProc
    // path below.
    if (message == WM_CREATE) Dialogs().erase(hDlg);
    auto it = Dialogs().find(hDlg);
    if (it == Dialogs().end()) return DefWindowProc(hDlg, message, wParam, lParam);
    DLGPROC proc = it->second.proc;
    if (proc) {
        // A non-zero answer is the result: TRUE, or the brush for WM_CTLCOLOR.
        BOOL handled = proc(hDlg, message, wParam, lParam);
        if (handled) return handled;
    }
    it = Dialogs().find(hDlg);
    if (it == Dialogs().end()) return IsWindow(hDlg) ? DefWindowProc(hDlg, message, wParam, lParam) : 0;
    // The entry goes only after the procedure has had its turn at this message.
    if (message == WM_NCDESTROY) {
        Dialogs().erase(it);
        return DefWindowProc(hDlg, message, wParam, lParam);
    }
    return DefaultHandling(hDlg, it->second, message, wParam, lParam);
}

}  // namespace

DialogState* FindDialog(HWND hDlg) {
    auto it = Dialogs().find(hDlg);
    return it == Dialogs().end() ? nullptr : &it->second;
}

HWND TopLevelWindowOf(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
    return IsWindow(hwnd) ? hwnd : 0;
}

// The climb stops at the first window without WS_CHILD. For an owned pop-up GetParent gives the
// owner, so without that stop a dialog would count as lying inside its owner.
bool IsWithin(HWND ancestor, HWND hwnd) {
    if (!ancestor) return false;
    while (hwnd) {
        if (hwnd == ancestor) return true;
        if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return false;
        hwnd = GetParent(hwnd);
    }
    return false;
}

HWND CreateDialogWindow(HINSTANCE instance, DWORD style, LPCSTR caption, HWND owner, DLGPROC proc, bool modal) {
    // Whatever the template asks for, the window starts as a hidden pop-up of no size;
    // SetDialogClientSize gives it its size later.
    DWORD windowStyle = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    HWND top = TopLevelWindowOf(owner);
    HWND hDlg = CreateWindow(DialogClassName, caption ? caption : "", windowStyle, 0, 0, 0, 0, top, 0, instance,
                             nullptr);
    if (!hDlg) return 0;
    DialogState& st = Dialogs()[hDlg];
    st = DialogState{};
    st.proc = proc;
    st.owner = top;
    st.modal = modal;
    return hDlg;
}

void SystemCharSize(int* width, int* height) {
    Extent size = CurrentLook().SystemCharSize();
    *width = size.width;
    *height = size.height;
}

// AdjustWindowRect can move left and top below 0, so the size is taken as a difference: edges of
// -3 and 203 make a width of 206. Centring comes last because it needs the final size.
void SetDialogClientSize(HWND hDlg, int clientWidth, int clientHeight) {
    RECT rc{0, 0, std::max(0, clientWidth), std::max(0, clientHeight)};
    AdjustWindowRect(&rc, (DWORD)GetWindowLong(hDlg, GWL_STYLE), FALSE);
    MoveWindow(hDlg, 0, 0, rc.right - rc.left, rc.bottom - rc.top, FALSE);
    CentreDialog(hDlg);
}

namespace {

// The upper limit is applied before the lower one, so a dialog larger than the screen keeps its
// top left corner in view. On a 640 pixel screen, x = 600 with width 200 becomes 440; x = 50 with
// width 700 becomes -60, then 0.
void MoveOnScreen(HWND hDlg, int x, int y) {
    RECT wr;
    GetWindowRect(hDlg, &wr);
    int width = wr.right - wr.left, height = wr.bottom - wr.top;
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - width));
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - height));
    if (x != wr.left || y != wr.top) MoveWindow(hDlg, x, y, width, height, TRUE);
}

HWND OwnerOf(HWND hDlg) {
    DialogState* st = FindDialog(hDlg);
    return st ? st->owner : TopLevelWindowOf(GetParent(hDlg));
}

}  // namespace

// The offset is stored as given, before any clamping, so HomeDialog can work out the position
// afresh from where the owner is by then.
void PlaceDialog(HWND hDlg, int x, int y) {
    if (DialogState* st = FindDialog(hDlg)) {
        st->placed = true;
        st->place = POINT{x, y};
    }
    POINT origin{0, 0};
    HWND owner = OwnerOf(hDlg);
    if (owner && IsWindow(owner)) ClientToScreen(owner, &origin);
    MoveOnScreen(hDlg, origin.x + x, origin.y + y);
}

void HomeDialog(HWND hDlg) {
    DialogState* st = FindDialog(hDlg);
    if (st && st->placed) PlaceDialog(hDlg, st->place.x, st->place.y);
    else CentreDialog(hDlg);
}

void CentreDialog(HWND hDlg) {
    RECT wr;
    GetWindowRect(hDlg, &wr);
    int width = wr.right - wr.left, height = wr.bottom - wr.top;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT area{0, 0, screenWidth, screenHeight};
    HWND owner = OwnerOf(hDlg);
    if (owner && IsWindow(owner) && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    int x = area.left + ((area.right - area.left) - width) / 2;
    int y = area.top + ((area.bottom - area.top) - height) / 2;
    // On the look's grid, so text inside lines up with a character screen.
    Extent grid = CurrentLook().Grid();
    int cw = grid.width, ch = grid.height;
    // Rounds down to a whole cell on both sides of zero, where plain division would round towards
    // zero. With cw = 8, 13 becomes 8 and -13 becomes -16. MoveOnScreen may still shift the result
    // to keep the dialog on the screen.
    x = x >= 0 ? x / cw * cw : -((-x + cw - 1) / cw * cw);
    y = y >= 0 ? y / ch * ch : -((-y + ch - 1) / ch * ch);
    MoveOnScreen(hDlg, x, y);
}

void InitDialog(HWND hDlg, LPARAM param) {
    DialogState* st = FindDialog(hDlg);
    if (!st || !st->proc) {
        if (HWND first = GetNextDlgTabItem(hDlg, 0, FALSE)) FocusDialogControl(hDlg, first);
        return;
    }
    HWND first = GetNextDlgTabItem(hDlg, 0, FALSE);
    BOOL defaultFocus = st->proc(hDlg, WM_INITDIALOG, first, param);
    // The procedure may have destroyed the dialog while handling WM_INITDIALOG; st must not be
    // used from here on.
    if (!FindDialog(hDlg)) return;
    if (defaultFocus) {
        // Asked again, since the procedure may have disabled, hidden or added controls.
        first = GetNextDlgTabItem(hDlg, 0, FALSE);
        if (first) FocusDialogControl(hDlg, first);
    } else {
        // The procedure placed the focus itself; remember it for the dialog's activation.
        HWND focus = GetFocus();
        if (focus && IsWithin(hDlg, focus) && focus != hDlg) FindDialog(hDlg)->lastFocus = focus;
    }
    SyncDialogFocus(hDlg);
}

void RegisterDialogClass() {
    // Drops all dialog state, so this belongs before the first dialog is created, not while one is
    // open.
    Dialogs().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = DialogWindowProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = DialogClassName;
    RegisterClass(&wc);
}

}  // namespace platform
