// Window classes and windows: creation, geometry, text and long values.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/core/core.h"
#include "platform/core/test_hooks.h"
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"

using namespace platform;

namespace {

// Holds the class name armed by FailWindowCreation; an empty string means nothing is armed. As a
// function-local static it is built on first use.
std::string& FailingClass() {
    static std::string name;
    return name;
}

// Turns a handle that no longer names a window into 0, so the result can be tested or stored as
// "none".
HWND ValidParent(HWND parent) { return GetWindowPtr(parent) ? parent : 0; }

// Reports the client size, not the outer size, and reads the maximized flag as it stands now.
// Callers must therefore update the rectangle and the flag first.
void SendSize(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return;
    RECT c;
    GetClientRect(hwnd, &c);
    WPARAM kind = w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
}

// Tears down a window and all that hangs from it: WM_DESTROY goes to the parent before its
// children, WM_NCDESTROY only after children and owned windows are gone. Handlers run in between,
// so the window pointer is looked up again after messages.
void DestroyTree(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    // The flag stops a second teardown when a handler calls DestroyWindow on the window already
    // being destroyed.
    if (!w || w->destroying) return;
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    w = GetWindowPtr(hwnd);
    if (!w) return;
    // A copy is walked because each child erases itself from w->children as it goes.
    std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyTree(c);
    // Windows this one owns go with it.
    std::vector<HWND> owned;
    // Owned windows are collected first, since destroying one changes the top-level list being
    // walked. Only direct ones are needed; the recursion reaches those they own in turn.
    for (HWND h : TopLevelWindows())
        if (Window* o = GetWindowPtr(h); o && o->owner == hwnd) owned.push_back(h);
    for (HWND h : owned) DestroyTree(h);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // The cleanup from here on still works by handle, so it has to come before FreeWindowHandle.
    ForgetWindow(hwnd);
    RemoveMessagesFor(hwnd);
    CloseSurface(hwnd);
    w = GetWindowPtr(hwnd);
    if (!w) return;
    // The parent must not keep listing a handle that is about to be freed.
    if (Window* p = GetWindowPtr(w->parent)) {
        auto& list = p->children;
        list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    }
    RemoveTopLevel(hwnd);
    FreeWindowHandle(hwnd);
}

}  // namespace

namespace platform {
// Arms one failure for a class; null or an empty name disarms it.
void FailWindowCreation(const char* className) { FailingClass() = className ? className : ""; }
// A match disarms the failure, so it strikes once. With "EDIT" armed, creating "BUTTON" passes and
// leaves it armed, creating "edit" fails, and the next "edit" succeeds.
bool CreationShouldFail(const char* className) {
    if (FailingClass().empty() || !className) return false;
    if (strcasecmp(FailingClass().c_str(), className) != 0) return false;
    FailingClass().clear();
    return true;
}
}  // namespace platform

// Needs a name and a window procedure, and refuses a name already registered, so an existing class
// is never replaced.
BOOL RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return FALSE;
    if (FindClassIndex(wc->lpszClassName) >= 0) return FALSE;
    WindowClass c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.instance = wc->hInstance;
    c.icon = wc->hIcon;
    c.cursor = wc->hCursor;
    c.background = wc->hbrBackground;
    if (wc->lpszMenuName) {
        // The menu name may be a small number packed into the pointer. It must be recognised
        // before it is copied as a string, which would read from that number as an address.
        if (IS_INTRESOURCE(wc->lpszMenuName)) {
            c.menuNameIsId = true;
            c.menuId = (WORD)(uintptr_t)wc->lpszMenuName;
        } else {
            c.menuName = wc->lpszMenuName;
        }
    }
    if (c.background) ClaimClassBrush(c.background);
    AddClass(c);
    return TRUE;
}

// The name and menu strings handed back point into the class record itself, so the caller must not
// free them or keep them beyond the record. The instance plays no part in the lookup.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
    WindowClass* c = GetClassPtr(FindClassIndex(className));
    if (!c || !wc) return FALSE;
    *wc = WNDCLASS{};
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszClassName = c->name.c_str();
    wc->lpszMenuName = c->menuNameIsId ? MAKEINTRESOURCE(c->menuId)
                       : c->menuName.empty() ? nullptr
                                             : c->menuName.c_str();
    return TRUE;
}

// Links the window into its parent or the top-level list before WM_CREATE, so the handler already
// finds a working handle with its geometry and can create children in it. Returns 0 on every
// failure.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND hwndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID param) {
    int classIndex = FindClassIndex(className);
    if (classIndex < 0) return 0;
    // Asked only once the class is known, so a misspelt class name does not use up an armed
    // failure.
    if (CreationShouldFail(className)) return 0;
    // Checked before a handle is allocated, so refusing leaves nothing to undo.
    if ((style & WS_CHILD) && !ValidParent(hwndParent)) return 0;
    HWND hwnd = AllocateWindowHandle();
    if (!hwnd) return 0;
    Window* w = GetWindowPtr(hwnd);
    WindowClass* c = GetClassPtr(classIndex);
    w->classIndex = classIndex;
    w->text = windowName ? windowName : "";
    // The window stays hidden through WM_CREATE and the first WM_SIZE. ShowWindow sets the bit at
    // the end and, seeing it change, sends WM_SHOWWINDOW.
    w->style = style & ~WS_VISIBLE;
    w->proc = c->proc;
    w->instance = hInstance;
    // Each value defaults on its own: position to 0, size to the full screen.
    if (x == CW_USEDEFAULT) x = 0;
    if (y == CW_USEDEFAULT) y = 0;
    if (width == CW_USEDEFAULT) width = GetSystemMetrics(SM_CXSCREEN);
    if (height == CW_USEDEFAULT) height = GetSystemMetrics(SM_CYSCREEN);
    // Negative sizes count as zero: x = 10 with width = -5 gives left = right = 10.
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    if (style & WS_CHILD) {
        w->parent = hwndParent;
        // For a child the menu argument carries the control's id instead.
        w->id = hMenu;
        // Appending puts the newest child last, which ChildFromPoint treats as uppermost.
        GetWindowPtr(hwndParent)->children.push_back(hwnd);
    } else {
        // A top-level window has an owner instead of a parent. A dead handle is reduced to 0 here
        // and does not make creation fail.
        w->owner = TopLevelOf(ValidParent(hwndParent));
        // A menu passed by the caller wins over the class's own, which is loaded by number or by
        // name.
        if (hMenu) {
            w->menu = hMenu;
        } else if (c->menuNameIsId) {
            w->menu = LoadMenu(hInstance, MAKEINTRESOURCE(c->menuId));
        } else if (!c->menuName.empty()) {
            w->menu = LoadMenu(hInstance, c->menuName.c_str());
        }
        AddTopLevel(hwnd);
        OpenSurface(hwnd);
    }
    GeometryChanged();
    // A handler answering -1 refuses the window. DestroyWindow then unlinks it, so the handler
    // also sees WM_DESTROY and WM_NCDESTROY.
    if (SendMessage(hwnd, WM_CREATE, 0, (LPARAM)param) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // The WM_CREATE handler may have destroyed its own window.
    if (!GetWindowPtr(hwnd)) return 0;
    // The first WM_SIZE comes after WM_CREATE, so children made there can be laid out before
    // anything is shown.
    SendSize(hwnd);
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return FALSE;
    // Visibility and area are read now because neither can be found once the handle is gone; the
    // area is repainted afterwards to show what lay beneath.
    bool wasVisible = IsWindowVisible(hwnd);
    RECT area = WindowRectOnScreen(hwnd);
    DestroyTree(hwnd);
    if (wasVisible) InvalidateScreenArea(area);
    return TRUE;
}

void SetWindowNoActivate(HWND hwnd, BOOL noActivate) {
    if (Window* w = GetWindowPtr(hwnd)) w->noActivate = noActivate != 0;
}

BOOL IsWindow(HWND hwnd) { return GetWindowPtr(hwnd) != nullptr; }

// Every window from this one up to its top-level window must have WS_VISIBLE. The walk stops
// there, so a hidden owner makes no difference, and a broken parent chain counts as hidden.
BOOL IsWindowVisible(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (IsTopLevel(*w)) return TRUE;
        w = GetWindowPtr(w->parent);
    }
    return FALSE;
}

// Looks at the window's own flag only; a disabled parent is not considered.
BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before the call, not whether the call worked.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    // Nothing changed, so no message or repaint: disabling a disabled window compares 1 with 1,
    // enabling an enabled one 0 with 0.
    if (wasDisabled == !enable) return wasDisabled;
    // Keyboard focus must not stay in a disabled window or in one of its descendants.
    if (!enable && (GetFocus() == hwnd || IsDescendant(hwnd, GetFocus()))) SetFocus(0);
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    InvalidateWholeWindow(hwnd);
    return wasDisabled;
}

// Returns the window's earlier WS_VISIBLE state, so showing a hidden window successfully gives
// FALSE.
BOOL ShowWindow(HWND hwnd, int nCmdShow) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    // Taken before any change, so the area the window leaves can be repainted.
    RECT before = WindowRectOnScreen(hwnd);
    if (nCmdShow == SW_HIDE) {
        if (!wasVisible) return FALSE;
        w->style &= ~WS_VISIBLE;
        GeometryChanged();
        if (GetFocus() == hwnd || IsDescendant(hwnd, GetFocus())) SetFocus(0);
        InvalidateScreenArea(before);
        SyncSurface(hwnd);
        // Hiding the active window hands activation to its owner.
        if (IsTopLevel(*w) && GetActiveWindow() == hwnd) SetActiveWindow(w->owner);
        return wasVisible;
    }
    bool resized = false;
    // Skipped when already maximized; a second pass would overwrite restoreRect with the
    // full-screen rectangle and lose the size to go back to.
    if (IsTopLevel(*w) && nCmdShow == SW_SHOWMAXIMIZED && !w->maximized) {
        w->maximized = true;
        w->style |= WS_MAXIMIZE;
        w->restoreRect = w->rect;
        w->rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // Only these two commands undo maximizing; a plain SW_SHOW leaves the window maximized.
        resized = true;
    } else if (IsTopLevel(*w) && w->maximized && (nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_RESTORE)) {
        w->maximized = false;
        w->style &= ~WS_MAXIMIZE;
        w->rect = w->restoreRect;
        resized = true;
    }
    w->style |= WS_VISIBLE;
    GeometryChanged();
    SyncSurface(hwnd);
    if (!wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
    if (resized) {
        InvalidateScreenArea(before);
        SendSize(hwnd);
    }
    InvalidateWholeWindow(hwnd);
    // The messages above may have destroyed the window, so it is looked up again before
    // activation.
    w = GetWindowPtr(hwnd);
    if (w && IsTopLevel(*w) && !w->noActivate && nCmdShow != SW_SHOWMINIMIZED && nCmdShow != SW_SHOWNA &&
        nCmdShow != SW_SHOWNOACTIVATE)
        SetActiveWindow(hwnd);
    return wasVisible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return FALSE;
    RECT before = WindowRectOnScreen(hwnd);
    RECT oldRect = w->rect;
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    GeometryChanged();
    // Size decides which message follows. Moving 0,0,100,50 to 10,10,110,60 keeps 100 by 50 and
    // sends WM_MOVE; a change of both size and place sends WM_SIZE alone.
    bool sizeChanged = (oldRect.right - oldRect.left) != (w->rect.right - w->rect.left) ||
                       (oldRect.bottom - oldRect.top) != (w->rect.bottom - w->rect.top);
    SyncSurface(hwnd);
    if (IsWindowVisible(hwnd)) {
        // The old area is repainted whatever repaint says, since that flag governs only the window
        // itself.
        InvalidateScreenArea(before);
        if (repaint) InvalidateWholeWindow(hwnd);
    }
    if (sizeChanged) SendSize(hwnd);
    else if (oldRect.left != x || oldRect.top != y) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    return TRUE;
}

// The origin is 0,0 by definition, and a dead window yields an empty rectangle rather than leaving
// the caller's untouched.
void GetClientRect(HWND hwnd, RECT* rc) {
    if (!rc) return;
    Window* w = GetWindowPtr(hwnd);
    if (!w) {
        *rc = RECT{0, 0, 0, 0};
        return;
    }
    const Extent size = ClientSizeOf(*w);
    *rc = RECT{0, 0, size.width, size.height};
}

void GetWindowRect(HWND hwnd, RECT* rc) {
    if (rc) *rc = WindowRectOnScreen(hwnd);
}

// With a client area starting at 40,60 the point 5,5 becomes 45,65; ScreenToClient takes it back.
void ClientToScreen(HWND hwnd, POINT* pt) {
    if (!pt) return;
    RECT c = ClientRectOnScreen(hwnd);
    pt->x += c.left;
    pt->y += c.top;
}

void ScreenToClient(HWND hwnd, POINT* pt) {
    if (!pt) return;
    RECT c = ClientRectOnScreen(hwnd);
    pt->x -= c.left;
    pt->y -= c.top;
}

BOOL AdjustWindowRect(RECT* rc, DWORD style, BOOL hasMenu) {
    if (!rc) return FALSE;
    // A scratch window without a handle, filled with just the style and menu, so the frame is
    // measured by the same NonClientInsets routine. Insets of 1, 2, 1, 1 turn 0,0,100,50 into
    // -1,-2,101,51.
    Window probe;
    probe.style = style;
    probe.menu = hasMenu ? 1 : 0;
    RECT in = NonClientInsets(probe);
    rc->left -= in.left;
    rc->top -= in.top;
    rc->right += in.right;
    rc->bottom += in.bottom;
    return TRUE;
}

// For a top-level window the answer is its owner, matching what CreateWindow did with the parent
// argument.
HWND GetParent(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return 0;
    return IsTopLevel(*w) ? w->owner : w->parent;
}

// Children are listed in creation order: GW_CHILD gives the first, GW_HWNDNEXT the one after, 0 at
// the end. Top-level windows have no next here.
HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return 0;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (relation == GW_OWNER) return IsTopLevel(*w) ? w->owner : 0;
    if (relation == GW_HWNDNEXT) {
        const std::vector<HWND>* list = nullptr;
        if (Window* p = GetWindowPtr(w->parent); p && !IsTopLevel(*w)) list = &p->children;
        if (!list) return 0;
        auto it = std::find(list->begin(), list->end(), hwnd);
        // The second test also advances the iterator, so what is returned is the sibling after
        // hwnd.
        if (it == list->end() || ++it == list->end()) return 0;
        return *it;
    }
    return 0;
}

// Finds the deepest visible window under a screen point, trying later children first because they
// lie on top. Returns hwnd itself when no child matches, even for a point outside it, so callers
// test the outer rectangle beforehand.
HWND platform::ChildFromPoint(HWND hwnd, int x, int y) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return 0;
    RECT client = ClientRectOnScreen(hwnd);
    if (PointIn(client, x, y)) {
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
            Window* c = GetWindowPtr(*it);
            if (!c || !(c->style & WS_VISIBLE)) continue;
            if (PointIn(WindowRectOnScreen(*it), x, y)) return ChildFromPoint(*it, x, y);
        }
    }
    return hwnd;
}

HWND WindowFromPoint(POINT pt) {
    const auto& tops = TopLevelWindows();
    // The back of the list is the top of the stack. Disabled windows are still found; hidden ones
    // are passed over.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = GetWindowPtr(*it);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (PointIn(WindowRectOnScreen(*it), pt.x, pt.y)) return ChildFromPoint(*it, pt.x, pt.y);
    }
    return 0;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    // Text travels as messages, so a window procedure can handle it its own way; null is sent as
    // an empty string.
    return GetWindowPtr(hwnd) ? (BOOL)SendMessage(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""))
                              : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Terminated up front, so the caller gets an empty string even if the window is dead or its
    // procedure writes nothing.
    buffer[0] = 0;
    if (!GetWindowPtr(hwnd)) return 0;
    return (int)SendMessage(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}

int GetWindowTextLength(HWND hwnd) {
    return GetWindowPtr(hwnd) ? (int)SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0) : 0;
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC: return (LONG)w->proc;
        case GWL_STYLE: return (LONG)w->style;
        case GWL_ID: return w->id;
        case GWL_USERDATA: return w->userData;
        case GWL_HINSTANCE: return w->instance;
        case GWL_HWNDPARENT: return IsTopLevel(*w) ? w->owner : w->parent;
    }
    return 0;
}

// Returns the previous value, or 0 for an index it does not set; GWL_HINSTANCE and GWL_HWNDPARENT
// can be read but not changed.
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
        case GWL_WNDPROC:
            // Zero is ignored, so a window is never left without a procedure.
            if (value) w->proc = (WNDPROC)value;
            break;
        case GWL_STYLE:
            // The bits are stored as given. Changing WS_VISIBLE this way sends no WM_SHOWWINDOW
            // and moves neither focus nor activation, unlike ShowWindow.
            w->style = (DWORD)value;
            GeometryChanged();
            SyncSurface(hwnd);
            InvalidateWholeWindow(hwnd);
            break;
        case GWL_ID: w->id = (int)value; break;
        case GWL_USERDATA: w->userData = value; break;
        default: return 0;
    }
    return old;
}

WORD GetClassWord(HWND hwnd, int index) {
    Window* w = GetWindowPtr(hwnd);
    WindowClass* c = w ? GetClassPtr(w->classIndex) : nullptr;
    if (!c) return 0;
    if (index == GCW_HCURSOR) return c->cursor;
    if (index == GCW_HBRBACKGROUND) return c->background;
    return 0;
}

// The record belongs to the class, so a new cursor applies to every window of it. Other indexes
// are left unchanged.
WORD SetClassWord(HWND hwnd, int index, WORD value) {
    Window* w = GetWindowPtr(hwnd);
    WindowClass* c = w ? GetClassPtr(w->classIndex) : nullptr;
    if (!c) return 0;
    WORD old = GetClassWord(hwnd, index);
    if (index == GCW_HCURSOR) c->cursor = value;
    return old;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    return w ? w->id : 0;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    Window* w = GetWindowPtr(hwnd);
    WindowClass* c = w ? GetClassPtr(w->classIndex) : nullptr;
    if (!c || !buffer || size <= 0) return 0;
    // One byte is kept for the terminator: "BUTTON" into a buffer of 4 gives "BUT" and returns 3.
    int n = std::min((int)c->name.size(), size - 1);
    memcpy(buffer, c->name.data(), n);
    buffer[n] = 0;
    return n;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, message, wParam, lParam);
}

// Procedures are callable as they are, so there is no thunk to build and nothing for
// FreeProcInstance to release.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
