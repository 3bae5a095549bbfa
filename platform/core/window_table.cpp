/*
 * Keeps the live windows and window classes in growing vectors, and works out where each window
 * lies on the screen. A window's handle is its index in windowSlots, a class's index its place in
 * the class list, and a third list holds the top-level handles in stacking order. Places are
 * cached in each Window under a shared epoch number: GeometryChanged raises it, and the next
 * question about a window recomputes its place, asking its parents first. So a change has to be
 * followed by GeometryChanged before anyone asks for a rectangle.
 */
#include "platform/core/window_table.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/core_internal.h"
#include "platform/frontend/frontend.h"
#include "platform/look/look.h"

namespace platform {

// Starts with one dead slot, so that index and handle agree and the first window gets slot 1.
std::vector<Window> windowSlots(1);

namespace {
std::vector<Window>& Windows() { return windowSlots; }
std::vector<WindowClass>& Classes() {
    static std::vector<WindowClass> classes;
    return classes;
}
std::vector<HWND>& TopLevels() {
    static std::vector<HWND> list;
    return list;
}
}  // namespace

// Handles count up and wrap, skipping live ones, so a stale handle rarely names a new window.
HWND AllocateWindowHandle() {
    static HWND next = 1;
    auto& windows = Windows();
    // As many tries as there are handles from 1 to 0xFFFF, so each is looked at once before 0
    // reports that all are live.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        HWND h = next;
        next = next == 0xFFFF ? 1 : next + 1;
        // Growing may move every Window: a Window pointer taken before a window is created must be
        // fetched again afterwards.
        if (h >= windows.size()) windows.resize(h + 1);
        if (!windows[h].alive) {
            windows[h] = Window{};
            windows[h].alive = true;
            return h;
        }
    }
    return 0;
}

// Clears only the slot, which stays in the table for reuse. The top-level list and the parent's
// children are not touched here.
void FreeWindowHandle(HWND hwnd) {
    if (Window* w = GetWindowPtr(hwnd)) *w = Window{};
    GeometryChanged();
}

WindowClass* GetClassPtr(int index) {
    if (index < 0 || index >= (int)Classes().size()) return nullptr;
    return &Classes()[index];
}

// Ignores case. AddClass does not look for duplicates, and of two classes with the same name the
// one added first is found.
int FindClassIndex(const char* name) {
    if (!name) return -1;
    auto& classes = Classes();
    for (size_t i = 0; i < classes.size(); ++i)
        if (strcasecmp(classes[i].name.c_str(), name) == 0) return (int)i;
    return -1;
}

int AddClass(const WindowClass& wc) {
    Classes().push_back(wc);
    return (int)Classes().size() - 1;
}

const std::vector<HWND>& TopLevelWindows() { return TopLevels(); }

void AddTopLevel(HWND hwnd) {
    TopLevels().push_back(hwnd);
    GeometryChanged();
}

void RemoveTopLevel(HWND hwnd) {
    auto& list = TopLevels();
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    GeometryChanged();
}

// Raises a top-level window and the windows it owns above everything else.
void BringToTop(HWND topLevel) {
    auto& list = TopLevels();
    auto it = std::find(list.begin(), list.end(), topLevel);
    if (it == list.end()) return;
    list.erase(it);
    list.push_back(topLevel);
    // Gathered first, because the next loop reorders the list. With A owning B and D, raising A
    // turns A C B D into C B D A, then C A B D: the owned windows keep their order above A.
    // Windows owned by B or D are not followed.
    std::vector<HWND> owned;
    for (HWND h : list) {
        Window* w = GetWindowPtr(h);
        if (w && w->owner == topLevel) owned.push_back(h);
    }
    for (HWND h : owned) {
        list.erase(std::find(list.begin(), list.end(), h));
        list.push_back(h);
    }
    GeometryChanged();
}

bool IsTopLevel(const Window& w) { return !(w.style & WS_CHILD); }

HWND TopLevelOf(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    while (w && !IsTopLevel(*w)) {
        hwnd = w->parent;
        w = GetWindowPtr(hwnd);
    }
    return w ? hwnd : 0;
}

// A live window counts as its own descendant. The climb ends at a top-level window, so ownership
// does not count.
bool IsDescendant(HWND ancestor, HWND hwnd) {
    while (Window* w = GetWindowPtr(hwnd)) {
        if (hwnd == ancestor) return true;
        if (IsTopLevel(*w)) return false;
        hwnd = w->parent;
    }
    return false;
}

void ResetWindowTables() {
    // The epoch moves on rather than starting again, and the next handle to give out is not reset
    // either.
    GeometryChanged();
    Windows().assign(1, Window{});
    Classes().clear();
    TopLevels().clear();
}

// A maximised top-level window loses its frame; its caption then gets a row of its own.
FrameParts FramePartsOf(const Window& w) {
    FrameParts parts;
    bool top = IsTopLevel(w);
    parts.framed = top ? !w.maximized && (w.style & (WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME |
                                                      DS_MODALFRAME)) != 0
                       : (w.style & WS_BORDER) != 0;
    // Every bit of WS_CAPTION must be set; a border or dialog frame alone gives a frame without a
    // caption.
    parts.caption = top && (w.style & WS_CAPTION) == WS_CAPTION;
    // Drawn by the desktop around the surface instead.
    if (top && DesktopFramed(w.style, w.owner)) parts.framed = parts.caption = false;
    parts.menuBar = top && w.menu;
    parts.vscroll = (w.style & WS_VSCROLL) != 0;
    parts.hscroll = (w.style & WS_HSCROLL) != 0;
    parts.topLevel = top;
    parts.sizing = top && (w.style & WS_THICKFRAME) != 0;
    return parts;
}

RECT NonClientInsets(const Window& w) { return CurrentLook().NonClientInsets(FramePartsOf(w)); }

namespace {

uint64_t& Epoch() {
    static uint64_t epoch = 1;  // a new window, placed in epoch 0, is placed anew
    return epoch;
}

// Climbs through ClientRectOnScreen, which places the parent first. With a parent at left 100, a
// left inset of 4 and a child at 10, the child lands at 114.
RECT WindowRectFromParent(const Window& w) {
    if (IsTopLevel(w)) return w.rect;
    RECT pc = ClientRectOnScreen(w.parent);
    return Offset(w.rect, pc.left, pc.top);
}

// The window with its place on the screen up to date: worked out once an
// epoch, as every paint and every hit test asks for it several times.
const Window& Placed(Window& w) {
    if (w.placedIn != Epoch()) {
        w.windowOnScreen = WindowRectFromParent(w);
        w.clientOnScreen = ClientWithin(w, w.windowOnScreen);
        w.placedIn = Epoch();
    }
#ifdef ZP_SELF_CHECKS
    // A change that did not call GeometryChanged shows here, in every test.
    const RECT fresh = WindowRectFromParent(w);
    if (!SameRect(fresh, w.windowOnScreen) || !SameRect(ClientWithin(w, fresh), w.clientOnScreen)) {
        fprintf(stderr, "a window moved without GeometryChanged\n");
        abort();
    }
#endif
    return w;
}

}  // namespace

// Only counts; nothing is recomputed until asked for, so several changes in a row cost one
// recomputation.
void GeometryChanged() { ++Epoch(); }

uint64_t GeometryEpoch() { return Epoch(); }

RECT WindowRectOnScreen(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return RECT{0, 0, 0, 0};
    return Placed(*w).windowOnScreen;
}

RECT ClientWithin(const Window& w, const RECT& r) {
    RECT in = NonClientInsets(w);
    RECT c{r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
    // Insets wider than the window would cross the edges: 0 to 10 with 8 off each side gives 8 to
    // 2, which becomes 8 to 8, width 0.
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
}

Extent ClientSizeOf(const Window& w) {
    // Insets do not depend on position, so the parent-relative rectangle gives the same size as
    // the one on the screen.
    const RECT c = w.placedIn == Epoch() ? w.clientOnScreen : ClientWithin(w, w.rect);
#ifdef ZP_SELF_CHECKS
    const RECT fresh = ClientWithin(w, w.rect);
    if (fresh.right - fresh.left != c.right - c.left || fresh.bottom - fresh.top != c.bottom - c.top) {
        fprintf(stderr, "a window changed size without GeometryChanged\n");
        abort();
    }
#endif
    return Extent{c.right - c.left, c.bottom - c.top};
}

RECT ClientRectOnScreen(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return RECT{0, 0, 0, 0};
    return Placed(*w).clientOnScreen;
}

}  // namespace platform
