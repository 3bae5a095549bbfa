// What a window does with a message its own procedure leaves alone.
#include <cstring>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"

using namespace platform;

namespace {

// Carries out a system command on the top-level window, whichever window in it received the
// message.
LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    HWND top = TopLevelOf(hwnd);
    // The low four bits are not part of the command: 0xF012 is handled as 0xF010.
    switch (command & 0xFFF0) {
        case SC_CLOSE: SendMessage(top, WM_CLOSE, 0, 0); return 0;
        case SC_MOVE: StartKeyboardMove(top); return 0;
        case SC_KEYMENU: {
            // The character typed with Alt: a space asks for the system menu, and 0, as F10 sends
            // it, selects the bar's first entry without opening it.
            char letter = (char)lParam;
            if (letter == ' ') {
                StartSystemMenu(top);
                return 0;
            }
            HMENU menu = GetMenu(top);
            if (!menu || !IsWindowEnabled(top)) return 0;
            if (letter == 0) {
                StartMenuTracking(top, 0, false);
                return 0;
            }
            // Alt+letter opens the entry with that mnemonic (or runs it, for a command on the bar).
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                char text[128];
                GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
                // The mnemonic is the character after the first '&', compared without case:
                // "&File" answers to 'f' and 'F'.
                const char* amp = strchr(text, '&');
                if (!amp || tolower((unsigned char)amp[1]) != tolower((unsigned char)letter)) continue;
                StartMenuTracking(top, i, true);
                // An entry without a submenu is a command. Its state and id are read, tracking
                // ends, and WM_COMMAND is posted unless the entry is greyed or disabled. The
                // MenuTracking test covers the case where tracking did not start.
                if (MenuTracking() && !GetSubMenu(menu, i)) {
                    UINT state = GetMenuState(menu, i, MF_BYPOSITION);
                    UINT id = GetMenuItemID(menu, i);
                    EndMenuTracking();
                    if (!(state & (MF_GRAYED | MF_DISABLED))) PostMessage(top, WM_COMMAND, id, 0);
                }
                return 0;
            }
            // Reached when no entry has the letter.
            MessageBeep(0);
            return 0;
        }
    }
    return 0;
}

// The parent chooses first; the class cursor over a window's own client area;
// sizing arrows over a sizing border; the arrow anywhere else.
LRESULT DefaultSetCursor(HWND hwnd, const Window& w, WPARAM under, LPARAM lParam) {
    // A parent that passes the message on to DefWindowProc asks its own parent in turn, so the
    // outermost window decides first. TRUE from any of them ends the matter.
    if (!IsTopLevel(w) && w.parent && SendMessage(w.parent, WM_SETCURSOR, under, lParam)) return TRUE;
    // Hit codes can be negative, so the low word is read as signed.
    const int hit = (int16_t)LOWORD(lParam);
    LPCSTR shape = IDC_ARROW;
    switch (hit) {
        case HTCLIENT: {
            // The FALSE goes back to the child that asked, which then carries on with its own
            // class cursor.
            if ((HWND)under != hwnd) return FALSE;  // over a child: the child's own cursor
            WindowClass* c = GetClassPtr(w.classIndex);
            // Without a class cursor the present one is left alone.
            if (!c || !c->cursor) return FALSE;
            SetCursor(c->cursor);
            return TRUE;
        }
        case HTLEFT:
        case HTRIGHT: shape = IDC_SIZEWE; break;
        case HTTOP:
        case HTBOTTOM: shape = IDC_SIZENS; break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    }
    SetCursor(LoadCursor(0, shape));
    return TRUE;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_PAINT: {
            // The pair is needed though nothing is drawn: it validates the window, and without it
            // WM_PAINT would keep coming.
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            WindowClass* c = GetClassPtr(w->classIndex);
            // 0 reports that the background was not erased.
            if (!c || !c->background) return 0;
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect((HDC)wParam, &rc, c->background);
            return 1;
        }
        case WM_SETTEXT:
            // A null pointer sets empty text. Only a top-level window has its frame redrawn here;
            // a control showing its text must invalidate itself, as StaticProc does.
            w->text = lParam ? (const char*)lParam : "";
            if (IsTopLevel(*w)) {
                InvalidateNonClient(hwnd);
                RetitleSurface(hwnd);
            }
            return TRUE;
        case WM_GETTEXT: {
            char* buffer = (char*)lParam;
            int size = (int)wParam;
            if (!buffer || size <= 0) return 0;
            // One byte is kept for the terminating zero: "Hello" into a size of 4 copies "Hel" and
            // returns 3.
            int n = std::min((int)w->text.size(), size - 1);
            memcpy(buffer, w->text.data(), n);
            buffer[n] = 0;
            return n;
        }
        case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
        case WM_SYSKEYDOWN:
            // Alt+F4 asks the top-level window to close through the queue, while F10 without Alt
            // enters the menu bar at once.
            if (wParam == VK_F4 && (lParam & KF_ALTDOWN_LPARAM)) {
                PostMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            } else if (wParam == VK_F10 && !(lParam & KF_ALTDOWN_LPARAM)) {
                SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
            }
            return 0;
        case WM_SYSCHAR:
            SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, (LPARAM)wParam);
            return 0;
        case WM_SYSCOMMAND: return SysCommand(hwnd, wParam, lParam);
        case WM_MOUSEWHEEL:
            // The wheel goes up the chain until a window uses it.
            if (!IsTopLevel(*w) && w->parent) return SendMessage(w->parent, message, wParam, lParam);
            return 0;
        case WM_CTLCOLOR: {
            HDC hdc = (HDC)wParam;
            // Sets the colours in the control's DC; the 0 returned names no brush.
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
            return 0;
        }
        case WM_SETCURSOR: return DefaultSetCursor(hwnd, *w, wParam, lParam);
        case WM_MOUSEACTIVATE:
            return 0;
        // Agrees to the session ending; a window that objects must answer this itself.
        case WM_QUERYENDSESSION: return TRUE;
    }
    return 0;
}
