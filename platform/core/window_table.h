// Windows and window classes as the core keeps them. Handles index tables;
// a window's rectangle is kept relative to its parent's client area (screen
// for top-level windows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/rect_list.h"
#include "platform/gdi/rect_math.h"
#include "platform/look/look.h"

namespace platform {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName;
    bool menuNameIsId = false;
    WORD menuId = 0;
};

struct ScrollState {
    int minPos = 0;
    int maxPos = 0;
    int pos = 0;
};

struct Window {
    bool alive = false;
    int classIndex = -1;
    std::string text;
    DWORD style = 0;
    WNDPROC proc = nullptr;
    HWND parent = 0;  // children only
    HWND owner = 0;   // top-level windows owned by another
    HMENU menu = 0;   // top-level: the menu bar; child: unused (id kept below)
    int id = 0;
    HINSTANCE instance = 0;
    LONG userData = 0;
    RECT rect{};  // relative to the parent's client area, or screen
    std::vector<HWND> children;  // bottom to top
    bool maximized = false;
    RECT restoreRect{};  // where a maximised window goes back to
    // Painting
    bool needsPaint = false;
    bool needsErase = false;
    bool needsNcPaint = false;
    uint8_t barsToDraw = 0;  // bits 1 << SB_HORZ, 1 << SB_VERT: bars drawn again without the rest of the frame
    RECT invalid{};  // client coordinates, bounding box of what needs paint
    // Focus that returns when this top-level window is activated again.
    HWND lastFocus = 0;
    ScrollState vscroll;
    ScrollState hscroll;
    bool destroying = false;
    bool noActivate = false;
    // Top-level: its surface, and what the front end was last told of it.
    SurfaceId surface = 0;
    RECT surfaceRect{};
    bool surfaceMaximized = false;
    bool surfaceShown = false;
    // Where it lies on the screen, as worked out in geometry epoch placedIn,
    // and what of it (whole, client area) can be seen, as of visibleIn.
    uint64_t placedIn = 0;
    RECT windowOnScreen{};
    RECT clientOnScreen{};
    uint64_t visibleIn[2] = {0, 0};
    RectList visible[2];
};

// Every window by its handle; handle 0 is never a window.
extern std::vector<Window> windowSlots;
// nullptr for a handle that is not a live window. Inline: every message looks one up.
inline Window* GetWindowPtr(HWND hwnd) {
    if (hwnd == 0 || hwnd >= windowSlots.size() || !windowSlots[hwnd].alive) return nullptr;
    return &windowSlots[hwnd];
}
WindowClass* GetClassPtr(int index);
int FindClassIndex(const char* name);
const std::vector<HWND>& TopLevelWindows();  // bottom to top
HWND TopLevelOf(HWND hwnd);
bool IsDescendant(HWND ancestor, HWND hwnd);
bool IsTopLevel(const Window& w);
void ResetWindowTables();
HWND AllocateWindowHandle();
void FreeWindowHandle(HWND hwnd);
int AddClass(const WindowClass& wc);
void AddTopLevel(HWND hwnd);
void RemoveTopLevel(HWND hwnd);
void BringToTop(HWND topLevel);

// To be called on any change that can move a window on the screen or
// change its frame: a rectangle, style, menu bar, parent, owner, window
// table or front end. Where windows lie is worked out again after it.
void GeometryChanged();
// Counts those changes: what was worked out in an earlier epoch is out of date.
uint64_t GeometryEpoch();

// Geometry, in screen pixels.
RECT WindowRectOnScreen(HWND hwnd);
RECT ClientRectOnScreen(HWND hwnd);
// The client area inside windowRect, where w's frame, caption, menu bar and
// scroll bars leave it; never of negative size.
RECT ClientWithin(const Window& w, const RECT& windowRect);
// The size of w's client area: from its place on the screen when that is
// worked out for this epoch, else from its own rectangle, with no walk up the parents.
Extent ClientSizeOf(const Window& w);
// What the non-client area holds, and its insets (caption, menu bar, frame, scroll bars).
FrameParts FramePartsOf(const Window& w);
RECT NonClientInsets(const Window& w);

}  // namespace platform
