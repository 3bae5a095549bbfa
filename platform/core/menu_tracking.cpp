// Using a menu: the bar drawn in the frame, the pop-ups as windows above
// everything, and the keys and clicks that move through them. While a menu
// is in use, input goes here instead of to the focus.
#include <algorithm>

#include "platform/core/core_internal.h"
#include "platform/core/menu_table.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/look/look.h"

using namespace platform;

namespace {

constexpr const char* kMenuClass = "#MENU";

// The one menu in use. With active false the other fields hold their defaults, and popup,
// popupMenu and popupItem are cleared together by ClosePopup.
struct Tracking {
    bool active = false;
    HWND owner = 0;
    HMENU bar = 0;      // the menu bar, or the system menu's one-entry stand-in
    bool system = false;
    int barItem = 0;
    bool dropped = false;  // the bar's drop-downs open as the selection moves along it
    HMENU popupMenu = 0;
    HWND popup = 0;
    int popupItem = -1;
};
// Resetting assigns into this same object, so a Tracking& held across EndMenuTracking stays valid
// but reads as cleared. Copy the fields you need first.
Tracking& T() {
    static Tracking t;
    return t;
}

HMENU& SystemMenu() {
    static HMENU menu = 0;
    return menu;
}

std::vector<MenuBarEntry> BarEntries(HWND hwnd) {
    std::vector<MenuBarEntry> entries;
    if (Menu* m = GetMenuPtr(GetMenu(hwnd)))
        for (const MenuItem& item : m->items)
            entries.push_back(MenuBarEntry{Label(item.text), Mnemonic(item.text), ItemEnabled(item)});
    return entries;
}

std::vector<RECT> BarItemRects(HWND hwnd, const RECT& bar) {
    return CurrentLook().MenuBarItemRects(bar, BarEntries(hwnd));
}

// The bar is the strip just above the client area: with client.top at 40 and a bar height of 18 it
// covers 22 to 40. A maximised window's bar runs to the window's edges, without the side insets.
RECT BarRectOf(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !w->menu) return RECT{0, 0, 0, 0};
    RECT client = ClientRectOnScreen(hwnd);
    RECT win = WindowRectOnScreen(hwnd);
    RECT in = NonClientInsets(*w);
    int left = win.left + (w->maximized ? 0 : in.left);
    int right = win.right - (w->maximized ? 0 : in.right);
    int bottom = client.top;
    return RECT{left, bottom - GetSystemMetrics(SM_CYMENU), right, bottom};
}

LRESULT MenuPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Menu* m = GetMenuPtr(T().popupMenu);
        // Rows are drawn only for the pop-up now in use, but BeginPaint and EndPaint run in either
        // case so that the paint request is completed.
        if (m && hwnd == T().popup) {
            RECT client;
            GetClientRect(hwnd, &client);
            const Look& look = CurrentLook();
            int ch = look.MenuItemHeight();
            for (size_t i = 0; i < m->items.size(); ++i) {
                RECT row{0, (int)i * ch, client.right, (int)(i + 1) * ch};
                look.DrawMenuItem(hdc, row, m->items[i].text, ItemEnabled(m->items[i]), (int)i == T().popupItem);
            }
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

Menu* BarMenu() { return GetMenuPtr(T().bar); }

void InvalidateBar() {
    if (!T().owner) return;
    if (T().system) InvalidateNonClient(T().owner);
    else DrawMenuBar(T().owner);
}

void ClosePopup() {
    Tracking& t = T();
    HWND popup = t.popup;
    // Cleared before the window is destroyed, so MenuWindowGone doesn't take this for someone else
    // closing the pop-up and end the whole menu.
    t.popup = 0;
    t.popupMenu = 0;
    t.popupItem = -1;
    if (popup) DestroyWindow(popup);
}

// Looks at each item once, wrapping at both ends: with 3 items, from -1 and step -1, it tries 2,
// 1, 0. Returns -1 when none is enabled or the menu is empty.
int FirstEnabled(Menu* m, int from, int step) {
    int n = (int)m->items.size();
    for (int k = 0; k < n; ++k) {
        int i = ((from + step * k) % n + n) % n;
        if (ItemEnabled(m->items[i])) return i;
    }
    return -1;
}

// Opens the drop-down of the selected bar item in place of the one now open. If that item has no
// pop-up, or an empty one, nothing is left open.
void OpenPopup() {
    Tracking& t = T();
    ClosePopup();
    Menu* bar = BarMenu();
    if (!bar || t.barItem < 0 || t.barItem >= (int)bar->items.size()) return;
    HMENU sub = bar->items[t.barItem].popup;
    Menu* m = GetMenuPtr(sub);
    if (!m || m->items.empty()) return;
    // Sent before measuring, since the owner may change texts, states or items in reply. The high
    // word of lParam tells the system menu from the bar's.
    SendMessage(t.owner, WM_INITMENUPOPUP, sub, MAKELPARAM(t.barItem, t.system ? 1 : 0));
    // The owner's handler may have ended the menu, and it may have made new ones, which can move
    // the table; hence the second lookup of m.
    if (!T().active) return;
    m = GetMenuPtr(sub);
    const Look& look = CurrentLook();
    std::vector<MenuPopupEntry> entries;
    for (const MenuItem& item : m->items) {
        MenuPopupEntry entry{Label(item.text), ""};
        if (size_t tab = item.text.find('\t'); tab != std::string::npos) entry.key = item.text.substr(tab + 1);
        entries.push_back(std::move(entry));
    }
    Extent size = look.MenuPopupSize(entries);
    RECT rc{0, 0, size.width, size.height};
    // The look gives the size of the rows; this adds the border, so that the rows fill the client
    // area.
    AdjustWindowRect(&rc, WS_POPUP | WS_BORDER, FALSE);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int x, y;
    if (t.system) {
        RECT win = WindowRectOnScreen(t.owner);
        x = win.left;
        // Under the caption; where the desktop draws it, at the window's top.
        y = win.top + (DesktopFramed(GetWindowLong(t.owner, GWL_STYLE), GetParent(t.owner))
                           ? 0
                           : look.SystemMetric(SM_CYCAPTION));
    } else {
        RECT barRect = BarRectOf(t.owner);
        std::vector<RECT> items = BarItemRects(t.owner, barRect);
        // Falls back to the bar's lower left corner when the look returned no rectangle for this
        // item.
        POINT at = t.barItem < (int)items.size() ? look.MenuPopupOrigin(items[t.barItem])
                                                 : POINT{barRect.left, barRect.bottom};
        x = at.x;
        y = at.y;
    }
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Shifted to fit the screen: a pop-up 120 wide at 600 on a screen 640 wide moves to 520. One
    // too big for the screen starts at 0.
    x = std::max(0, std::min(x, sw - w));
    y = std::max(0, std::min(y, sh - h));
    // The menu and its selection are set before the window is shown, because MenuPopupProc draws
    // from them.
    t.popupMenu = sub;
    t.popupItem = FirstEnabled(m, 0, 1);
    t.dropped = true;
    t.popup = CreateWindow(kMenuClass, "", WS_POPUP | WS_BORDER, x, y, w, h, t.owner, 0, 0, nullptr);
    if (t.popup) {
        // Together with SW_SHOWNA this keeps the owner active while the pop-up is up.
        SetWindowNoActivate(t.popup, TRUE);
        ShowWindow(t.popup, SW_SHOWNA);
    }
}

void SelectBarItem(int item, bool open) {
    Tracking& t = T();
    Menu* bar = BarMenu();
    if (!bar || bar->items.empty()) return;
    int n = (int)bar->items.size();
    // Wraps either way: with 3 items, -1 becomes 2 and 3 becomes 0.
    t.barItem = ((item % n) + n) % n;
    // Stays true on a bar item that has no pop-up, so moving on to the next one opens its
    // drop-down again.
    t.dropped = open;
    InvalidateBar();
    if (open && bar->items[t.barItem].popup) OpenPopup();
    else ClosePopup();
}

// The owner, kind and id are copied first because EndMenuTracking clears the tracking state. The
// command is posted, so the owner handles it after the menu is gone.
void Choose(const MenuItem& item) {
    Tracking& t = T();
    HWND owner = t.owner;
    bool system = t.system;
    UINT id = item.id;
    EndMenuTracking();
    if (system) PostMessage(owner, WM_SYSCOMMAND, id, 0);
    else PostMessage(owner, WM_COMMAND, id, 0);
}

void ChooseBarItem() {
    Menu* bar = BarMenu();
    if (!bar) return;
    const MenuItem& item = bar->items[T().barItem];
    if (item.popup) OpenPopup();
    else if (ItemEnabled(item)) Choose(item);
}

void InvalidatePopup() {
    if (T().popup) InvalidateRect(T().popup, nullptr, FALSE);
}

// Searches the open pop-up if there is one, otherwise the bar. The first match counts as found
// even when grey: it is selected but not run, and there is no beep.
bool ChooseByLetter(char letter) {
    Tracking& t = T();
    if (Menu* m = GetMenuPtr(t.popupMenu)) {
        for (size_t i = 0; i < m->items.size(); ++i) {
            if (Mnemonic(m->items[i].text) != letter) continue;
            t.popupItem = (int)i;
            InvalidatePopup();
            if (ItemEnabled(m->items[i])) Choose(m->items[i]);
            return true;
        }
        return false;
    }
    Menu* bar = BarMenu();
    if (!bar) return false;
    for (size_t i = 0; i < bar->items.size(); ++i) {
        if (Mnemonic(bar->items[i].text) != letter) continue;
        // Selected without opening, as ChooseBarItem then either opens the pop-up or runs the
        // command.
        SelectBarItem((int)i, false);
        ChooseBarItem();
        return true;
    }
    return false;
}

// The key code is tried before the character, so letters and digits match whatever Shift or Alt
// makes of them. Other keys count only if they give a printable ASCII character other than a
// space.
char LetterOf(UINT vk, uint32_t ch) {
    if (vk >= 'A' && vk <= 'Z') return (char)(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return (char)vk;
    if (ch > 0x20 && ch < 0x7F) return (char)tolower((int)ch);
    return 0;
}

}  // namespace

namespace platform {

void RegisterMenuClass() {
    WNDCLASS wc{};
    wc.lpfnWndProc = MenuPopupProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kMenuClass;
    RegisterClass(&wc);
}

bool MenuTracking() { return T().active; }

void ResetMenuTracking() {
    T() = Tracking{};
    SystemMenu() = 0;
}

// Does nothing for a missing or disabled owner or an empty menu. A menu already in use is ended
// first, so its pop-up doesn't stay behind.
void StartMenuTracking(HWND owner, int barItem, bool openPopup) {
    if (!GetWindowPtr(owner) || !IsWindowEnabled(owner)) return;
    HMENU menu = GetMenu(owner);
    Menu* m = GetMenuPtr(menu);
    if (!m || m->items.empty()) return;
    if (T().active) EndMenuTracking();
    T() = Tracking{};
    T().active = true;
    T().owner = owner;
    T().bar = menu;
    // The owner learns of every entry into the bar, so it can bring items up to date.
    SendMessage(owner, WM_INITMENU, menu, 0);
    // The owner may have ended the menu while handling WM_INITMENU.
    if (!T().active) return;
    SelectBarItem(barItem, openPopup);
}

void StartSystemMenu(HWND owner) {
    if (!GetWindowPtr(owner) || !IsWindowEnabled(owner)) return;
    if (T().active) EndMenuTracking();
    // Made on first use, and again when the old handle no longer names a live menu.
    if (!GetMenuPtr(SystemMenu())) {
        HMENU holder = NewMenu();
        MenuItem entry;
        entry.text = "System";
        GetMenuPtr(holder)->items.push_back(entry);
        SystemMenu() = holder;
    }
    // Made for this window now: what it offers depends on the window's state.
    HMENU& popup = GetMenuPtr(SystemMenu())->items[0].popup;
    // A default Menu is not alive, so the old handle stops working at once.
    if (Menu* old = GetMenuPtr(popup)) *old = Menu{};
    popup = GetSystemMenu(owner, FALSE);
    T() = Tracking{};
    T().active = true;
    T().owner = owner;
    T().bar = SystemMenu();
    T().system = true;
    SendMessage(owner, WM_INITMENU, GetMenuPtr(SystemMenu())->items[0].popup, 0);
    if (!T().active) return;
    OpenPopup();
}

// Used for a press on the bar when no menu was open; later presses go to MenuHandleMouse.
void ClickMenuBar(HWND owner, int barItem) {
    StartMenuTracking(owner, barItem, true);
    Menu* bar = BarMenu();
    // Starting may have been refused, or ended by the owner's handlers, so the state is checked
    // again before the item is read.
    if (!T().active || !bar || T().barItem >= (int)bar->items.size()) return;
    const MenuItem& item = bar->items[T().barItem];
    if (item.popup) return;
    // A command on the bar runs with the one click; a grey one does nothing.
    if (ItemEnabled(item)) Choose(item);
    else EndMenuTracking();
}

void MenuWindowGone(HWND hwnd) {
    // The menu closes its own pop-up without ending; anyone else's closing of
    // the pop-up, or the owner's going, ends the menu.
    if (!T().active || (hwnd != T().owner && hwnd != T().popup)) return;
    if (hwnd == T().popup) T().popup = 0;  // already on its way: not destroyed twice
    EndMenuTracking();
}

void EndMenuTracking() {
    if (!T().active) return;
    ClosePopup();
    HWND owner = T().owner;
    bool system = T().system;
    // Cleared before the repaint is requested, so DrawMenuBarArea no longer finds a selected item
    // to highlight. The owner may be gone by now, hence the check that follows.
    T() = Tracking{};
    if (GetWindowPtr(owner)) {
        if (system) InvalidateNonClient(owner);
        else DrawMenuBar(owner);
    }
}

// While a menu is active every key is used up here, including those that do nothing.
bool MenuHandleKey(UINT vk, uint32_t ch, UINT mods) {
    Tracking& t = T();
    if (!t.active) return false;
    Menu* popup = GetMenuPtr(t.popupMenu);
    // The owner is copied because ending the menu clears it; the close request is posted once the
    // menu is gone.
    if ((mods & KMOD_ALT) && vk == VK_F4) {
        HWND owner = t.owner;
        EndMenuTracking();
        PostMessage(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    switch (vk) {
        case VK_ESCAPE:
        case VK_F10: EndMenuTracking(); return true;
        case VK_LEFT:
        case VK_RIGHT:
            // The system menu has nothing beside it, so there the arrows are swallowed. On the
            // bar, a drop-down opens only if they were already opening.
            if (!t.system) SelectBarItem(t.barItem + (vk == VK_LEFT ? -1 : 1), t.dropped);
            return true;
        case VK_DOWN:
        case VK_UP:
            if (!popup) {
                OpenPopup();
            } else {
                int step = vk == VK_DOWN ? 1 : -1;
                // Starts one past the current item, so grey items are skipped and the selection
                // wraps. With nothing enabled it stays where it was.
                int next = FirstEnabled(popup, t.popupItem + step, step);
                if (next >= 0) t.popupItem = next;
                InvalidatePopup();
            }
            return true;
        case VK_RETURN:
            if (popup) {
                // Return on a grey item leaves the menu open.
                if (t.popupItem >= 0 && t.popupItem < (int)popup->items.size() &&
                    ItemEnabled(popup->items[t.popupItem]))
                    Choose(popup->items[t.popupItem]);
            } else {
                ChooseBarItem();
            }
            return true;
    }
    if (char letter = LetterOf(vk, ch)) {
        if (!ChooseByLetter(letter)) MessageBeep(0);
    }
    return true;
}

bool MenuHandleMouse(int action, int x, int y) {
    Tracking& t = T();
    if (!t.active) return false;
    // The wheel does nothing in a menu, but is still kept from the window below.
    if (action == (int)MouseAction::WheelUp || action == (int)MouseAction::WheelDown) return true;
    if (t.popup && PointIn(WindowRectOnScreen(t.popup), x, y)) {
        RECT client = ClientRectOnScreen(t.popup);
        Menu* m = GetMenuPtr(t.popupMenu);
        // With rows 10 high, 25 below the client's top is row 2. A point on the border or past the
        // last row is used up without changing the selection.
        int row = (y - client.top) / CurrentLook().MenuItemHeight();
        if (!m || !PointIn(client, x, y) || row < 0 || row >= (int)m->items.size()) return true;
        if (t.popupItem != row) {
            t.popupItem = row;
            InvalidatePopup();
        }
        // The command runs on release, so one can press on the bar, drag down to an item and let
        // go. A grey item is highlighted but ignores the release.
        if (action == (int)MouseAction::Up && ItemEnabled(m->items[row])) Choose(m->items[row]);
        return true;
    }
    if (!t.system) {
        int item = MenuBarItemAt(t.owner, x, y);
        if (item >= 0) {
            if (action == (int)MouseAction::Down) {
                Menu* bar = BarMenu();
                // A bar item without a pop-up is a command and runs on the press; a grey one is
                // only selected.
                if (bar && !bar->items[item].popup) {
                    SelectBarItem(item, false);
                    if (ItemEnabled(bar->items[item])) Choose(bar->items[item]);
                } else {
                    SelectBarItem(item, true);
                }
            } else if (action == (int)MouseAction::Move && item != t.barItem) {
                // Only a change of item counts, or each small move would close and reopen the
                // drop-down.
                SelectBarItem(item, t.dropped);
            }
            return true;
        }
    }
    // Only a press outside ends the menu; moves and releases there are ignored, so letting go of
    // the button that opened it doesn't close it.
    if (action == (int)MouseAction::Down) EndMenuTracking();
    return true;
}

int MenuBarItemAt(HWND hwnd, int x, int y) {
    RECT bar = BarRectOf(hwnd);
    if (!PointIn(bar, x, y)) return -1;
    std::vector<RECT> rects = BarItemRects(hwnd, bar);
    for (size_t i = 0; i < rects.size(); ++i)
        if (PointIn(rects[i], x, y)) return (int)i;
    return -1;
}

void DrawMenuBarArea(HWND hwnd, const RECT& bar) {
    bool tracking = T().active && !T().system && T().owner == hwnd;
    CurrentLook().DrawMenuBar(SurfaceRegion(hwnd, false), bar, BarEntries(hwnd), tracking ? T().barItem : -1);
}

}  // namespace platform
