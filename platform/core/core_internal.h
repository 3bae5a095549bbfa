// How the core's rooms reach each other.
#pragma once

#include <string>

#include "platform/api/platform.h"
#include "platform/frontend/frontend.h"

namespace platform {

// Painting
void InvalidateScreenArea(const RECT& screenRect);  // every window under it, frames too
void InvalidateNonClient(HWND hwnd);
void InvalidateScrollBar(HWND hwnd, int bar);  // only that bar's look changed
void InvalidateWholeWindow(HWND hwnd);  // frame and client
bool NextWindowToPaint(HWND* hwnd);
void PaintNonClientAreas();
void PresentFrame();
void MarkScreenDirty();

// Focus, activation and capture
void ForgetWindow(HWND hwnd);  // a window is going away
HWND KeyboardTarget();

// Input
void ResetInputState();
bool TakeInputMessage(MSG* msg, int timeoutMs);
void SetMessageKeyState(const MSG& msg);

// Queue
void ResetQueue();
bool PostedWaiting();
void RemoveMessagesFor(HWND hwnd);

// Moving a window by its caption or the system menu's Move
void ResetWindowMoving();
bool MovingWindow();
bool WindowCanMove(HWND hwnd);
void StartKeyboardMove(HWND hwnd);
void StartMouseMove(HWND hwnd, int x, int y);  // screen point where the caption was taken
void MoveHandleKey(UINT vk);
void MoveHandleMouse(int action, int x, int y);  // MouseAction as int

// Menus
void ResetMenus();
void ResetMenuTracking();
bool MenuTracking();
bool MenuHandleKey(UINT vk, uint32_t ch, UINT mods);
bool MenuHandleMouse(int action, int x, int y);  // MouseAction as int
void StartMenuTracking(HWND owner, int barItem, bool openPopup);
void ClickMenuBar(HWND owner, int barItem);  // a click on an entry of the bar
void MenuWindowGone(HWND hwnd);              // a window is being destroyed
void StartSystemMenu(HWND owner);
void EndMenuTracking();
void DrawMenuBarArea(HWND hwnd, const RECT& barScreenRect);
bool ScrollBarDragging();
void ResetFocusState();
void DrawNonClient(HWND hwnd);
void ResetScrollDrag();
int MenuBarItemAt(HWND hwnd, int x, int y);  // screen point, -1 for none
void RegisterMenuClass();

// Scroll bars (non-client)
void DrawScrollBars(HWND hwnd);
void DrawScrollBar(HWND hwnd, int bar);
bool ScrollBarMouse(HWND hwnd, int action, int x, int y);  // true when the point hit a bar

// Caret
void CaretForPresent(bool* visible, int* x, int* y);
void CaretSizeForPresent(int* width, int* height);
void ResetCaret();
void DestroyCaretOf(HWND hwnd);

// GDI
void ResetGdi();
void ClaimClassBrush(HBRUSH brush);
void ResetDcs();

// Resources
void ResetResourceState();
bool BusyCursor();
CursorShape CurrentCursorShape();  // of the cursor SetCursor set last

// The pointer's shape: the window under the pointer chooses it by WM_SETCURSOR
int HitTestAt(HWND hwnd, int x, int y);  // screen point on the window: HT*
void SetCursorForPointer(int action, int x, int y);  // MouseAction as int; screen point

// Clipboard
void ResetClipboard();
void SetClipboardFromOutside(const std::string& text);
void ClipboardOfferedFromOutside(bool offered);  // a ClipboardOffer event

// Visible regions and window DCs
// What is visible of a window on the screen (its client area only, or the whole window).
ClipRegion VisibleRegion(HWND hwnd, bool clientOnly);
// A DC for a window's client area, clipped to what is visible of it and,
// when limit is given, to that client rectangle.
HDC OpenWindowDc(HWND hwnd, const RECT* limit);

// Top-level surfaces
// The front end's traits, asked when the platform started.
const FrontEndTraits& CurrentTraits();
void ResetSurfaces();
// A top-level window is a main window, a dialog or a pop-up to the desktop.
SurfaceKind SurfaceKindOf(DWORD style, HWND owner);
// The desktop draws this top-level window's frame and caption.
bool DesktopFramed(DWORD style, HWND owner);
void OpenSurface(HWND hwnd);   // a top-level window was created
void CloseSurface(HWND hwnd);  // a top-level window goes
void SyncSurface(HWND hwnd);   // its place or visibility may have changed
void RetitleSurface(HWND hwnd);
void RaiseSurfaces(HWND top);  // it and the windows it owns went to the top
// Where a window's drawing lands: its top-level window's surface and the
// screen position of that surface's origin (the screen's own on one screen).
struct SurfacePlace {
    SurfaceId surface = 0;
    int x = 0;
    int y = 0;
};
SurfacePlace SurfacePlaceOf(HWND hwnd);
RECT OnSurface(const RECT& screenRect, const SurfacePlace& place);
ClipRegion OnSurface(const ClipRegion& screenRegion, const SurfacePlace& place);
// What is visible of a window, in its surface's pixels.
ClipRegion SurfaceRegion(HWND hwnd, bool clientOnly);
// A mouse event's point made a screen point; false when its surface is gone.
bool EventToScreen(InputEvent* ev);
// The window under a mouse event's screen point: on a desktop within the
// surface it names, whatever lies above it in the stack; 0 for none.
HWND WindowUnderEvent(const InputEvent& ev);
// The deepest visible window at a screen point within hwnd's client area, or hwnd.
HWND ChildFromPoint(HWND hwnd, int x, int y);
// A surface closed or placed from outside; true when it gave a message.
bool SurfaceMessage(const InputEvent& ev, MSG* msg);
// The caret's window, 0 for none.
HWND CaretWindow();
// An icon's image, nullptr for none.
const ICONIMAGE* IconImage(HICON icon);

// Creation failures that tests ask for
bool CreationShouldFail(const char* className);

}  // namespace platform
