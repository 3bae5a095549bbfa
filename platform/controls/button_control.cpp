// BUTTON: push buttons, check boxes, radio buttons and group boxes, their
// faces drawn by the look. A click is a press and release inside the
// button, Space while it has the focus, or BM_CLICK_PRIVATE from the dialog
// manager; the parent hears WM_COMMAND(id, MAKELONG(hwnd, BN_CLICKED)).
#include <string>

#include "platform/controls/control_group.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/control_paint.h"
#include "platform/controls/control_table.h"
#include "platform/controls/system_classes.h"
#include "platform/look/look.h"

namespace platform {

namespace {

// One record for each button window, held in Buttons() from WM_CREATE until WM_NCDESTROY. The
// check value is 0 or 1, since SetCheck is given nothing else.
struct ButtonState {
    UINT check = 0;
    bool pressed = false;   // drawn pushed in
    bool tracking = false;  // the mouse went down on it and is held
    HFONT font = 0;
};

ControlTable<ButtonState>& Buttons() {
    static ControlTable<ButtonState> table;
    return table;
}

// The low four style bits are one number, not separate flags, so kinds are compared with ==. The
// style is read afresh at each call because BM_SETSTYLE can change the kind of a living button.
UINT Kind(HWND hwnd) { return (UINT)GetWindowLong(hwnd, GWL_STYLE) & 0x0F; }

bool IsPush(UINT kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
bool IsRadio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

std::string TextOf(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    // One char more than the length, for the terminator; the resize below then drops it. For "OK"
    // the buffer is 3 and the result is 2 long.
    std::string s((size_t)n + 1, '\0');
    int got = GetWindowText(hwnd, s.data(), n + 1);
    s.resize((size_t)(got < 0 ? 0 : got));
    return s;
}

ButtonKind FaceKind(UINT kind) {
    // Must come before the IsPush test, which is also true for a default push button. A kind that
    // is neither push nor radio is drawn as a check box.
    if (kind == BS_DEFPUSHBUTTON) return ButtonKind::DefaultPush;
    if (IsPush(kind)) return ButtonKind::Push;
    return IsRadio(kind) ? ButtonKind::Radio : ButtonKind::Check;
}

void PaintGroup(HWND hwnd, HDC hdc, const RECT& rc) {
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    CurrentLook().DrawGroupBox(hdc, rc, TextOf(hwnd).c_str());
}

void Paint(HWND hwnd, ButtonState& st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    HGDIOBJ oldFont = SelectControlFont(hdc, st.font);
    HBRUSH brush = PrepareControlColors(hwnd, hdc, CTLCOLOR_BTN);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The whole client area is filled here because WM_ERASEBKGND only answers 1 and paints
    // nothing.
    FillRect(hdc, &rc, brush);
    UINT kind = Kind(hwnd);
    if (kind == BS_GROUPBOX) {
        PaintGroup(hwnd, hdc, rc);
    } else {
        ButtonFace face;
        face.kind = FaceKind(kind);
        face.checked = st.check != 0;
        face.pressed = st.pressed;
        face.focused = GetFocus() == hwnd;
        face.enabled = IsWindowEnabled(hwnd);
        CurrentLook().DrawButton(hdc, rc, TextOf(hwnd).c_str(), face);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// Changes the mark without telling the parent; an unchanged value costs no repaint.
void SetCheck(HWND hwnd, ButtonState& st, UINT check) {
    if (st.check == check) return;
    st.check = check;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// An automatic radio button checks itself and clears the others of its group.
void CheckRadioInGroup(HWND hwnd) {
    for (HWND other : GroupMembers(hwnd)) {
        // The class is tested first, for the low style bits mean something else in windows of
        // other classes. Radio buttons that are not automatic keep their mark.
        if (other == hwnd || !IsClass(other, "BUTTON")) continue;
        if (((UINT)GetWindowLong(other, GWL_STYLE) & 0x0F) == BS_AUTORADIOBUTTON)
            SendMessage(other, BM_SETCHECK, 0, 0);
    }
}

// The common end of a mouse click, Space and BM_CLICK_PRIVATE. Only the automatic kinds change
// their own mark; a plain check box or radio button just notifies, and its parent sets the mark
// with BM_SETCHECK.
void Click(HWND hwnd) {
    ButtonState* st = Buttons().Find(hwnd);
    if (!st || !IsWindowEnabled(hwnd)) return;
    UINT kind = Kind(hwnd);
    if (kind == BS_GROUPBOX) return;
    if (kind == BS_AUTOCHECKBOX) SetCheck(hwnd, *st, st->check ? 0 : 1);
    if (kind == BS_AUTORADIOBUTTON) {
        SetCheck(hwnd, *st, 1);
        CheckRadioInGroup(hwnd);
    }
    // Last, for the parent may destroy the button in its answer.
    HWND parent = GetParent(hwnd);
    if (parent) SendMessage(parent, WM_COMMAND, (WPARAM)(WORD)GetDlgCtrlID(hwnd), MAKELPARAM(hwnd, BN_CLICKED));
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The halves are signed, because with the mouse captured the pointer can be left of or above
    // the button: 0xFFFB is -5, not 65531. The right and bottom edges count as outside.
    int x = (int16_t)LOWORD(lParam), y = (int16_t)HIWORD(lParam);
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

void SetPressed(HWND hwnd, ButtonState& st, bool pressed) {
    if (st.pressed == pressed) return;
    st.pressed = pressed;
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT Mouse(HWND hwnd, ButtonState& st, UINT message, LPARAM lParam) {
    if (Kind(hwnd) == BS_GROUPBOX || !IsWindowEnabled(hwnd)) return 0;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            // Taking the focus runs other windows' handlers, which may destroy this button. Its
            // state is therefore looked up again before st is touched.
            if (!Buttons().Find(hwnd)) return 0;
            SetCapture(hwnd);
            st.tracking = true;
            SetPressed(hwnd, st, true);
            return 0;
        case WM_MOUSEMOVE:
            // Tracking stays on when the pointer leaves, so the button pops out, and goes in again
            // if the pointer returns while the mouse button is held.
            if (st.tracking) SetPressed(hwnd, st, Inside(hwnd, lParam));
            return 0;
        case WM_LBUTTONUP:
            if (!st.tracking) return 0;
            st.tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
            // A release outside finds pressed already false from the last move, and so makes no
            // click. The pressed look is taken back before Click, after which the button may be
            // gone.
            if (st.pressed) {
                SetPressed(hwnd, st, false);
                Click(hwnd);
            }
            return 0;
    }
    return 0;
}

// Tells the dialog manager how to treat the button: which push button is the default, which are
// radio buttons, and that a group box is mere decoration like a static.
LONG DialogCode(HWND hwnd) {
    UINT kind = Kind(hwnd);
    if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind == BS_GROUPBOX) return DLGC_STATIC;
    return DLGC_BUTTON;
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state must exist before Find below. Messages that arrive before WM_CREATE or after
    // WM_NCDESTROY find none and get the default handling.
    if (message == WM_CREATE) Buttons().Fresh(hwnd);
    ButtonState* st = Buttons().Find(hwnd);
    if (!st) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, *st);
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return DialogCode(hwnd);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: return Mouse(hwnd, *st, message, lParam);
        case WM_KEYDOWN:
            // A terminal reports no key releases, so Space clicks as it goes down.
            if (wParam == VK_SPACE && Kind(hwnd) != BS_GROUPBOX) Click(hwnd);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Losing the focus in the middle of a press cancels it without a click. The pressed
            // flag is cleared directly, as the repaint below follows in either case.
            if (message == WM_KILLFOCUS && st->tracking) {
                st->tracking = false;
                if (GetCapture() == hwnd) ReleaseCapture();
                st->pressed = false;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETTEXT: {
            // The default handling stores the new text first, so that the repaint, which reads it
            // through TextOf, shows it.
            LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case BM_GETCHECK: return st->check;
        case BM_SETCHECK:
            // Any nonzero wParam becomes 1. Push buttons and group boxes have no mark and ignore
            // the message.
            if (!IsPush(Kind(hwnd)) && Kind(hwnd) != BS_GROUPBOX) SetCheck(hwnd, *st, wParam ? 1 : 0);
            return 0;
        case BM_SETSTYLE: {
            LONG style = GetWindowLong(hwnd, GWL_STYLE);
            // Only the kind is replaced; the other style bits survive. A style of 0x50010000 with
            // wParam 1 becomes 0x50010001.
            SetWindowLong(hwnd, GWL_STYLE, (style & ~0x0FL) | (LONG)(wParam & 0x0F));
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case BM_CLICK_PRIVATE:
            Click(hwnd);
            return 0;
        case WM_SETFONT:
            st->font = (HFONT)wParam;
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return st->font;
        case WM_NCDESTROY:
            // The state ends here and st must not be used afterwards.
            Buttons().Erase(hwnd);
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterButtonClass() {
    RegisterControlClass(Buttons(), "BUTTON", ButtonProc);
}

}  // namespace platform
