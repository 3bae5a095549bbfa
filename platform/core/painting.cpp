// Invalid areas, WM_PAINT, and the frame that reaches the front end.
#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"
#include "platform/look/look.h"

using namespace platform;

namespace {

// Starts true so that the first PresentFrame reaches the front end even if nothing has been drawn
// yet.
bool& ScreenDirty() {
    static bool dirty = true;
    return dirty;
}

// A count and not a flag: when WaitCursorHidden objects nest, the wait cursor comes back only
// after the last of them is gone.
int& WaitCursorHiders() {
    static int count = 0;
    return count;
}

// Hidden windows are marked too. The paint-order walks skip them, so their flags wait until they
// are shown and they then paint in full.
void InvalidateTree(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return;
    w->needsNcPaint = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    for (HWND c : w->children) InvalidateTree(c);
}

// The area is in screen pixels. It is split into the part on the client area, which becomes an
// invalid rectangle, and the part on the frame, which asks for a frame redraw. A window that is
// hidden or misses the area ends the descent, so its children are not looked at.
void InvalidateUnder(HWND hwnd, const RECT& area) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    RECT whole = WindowRectOnScreen(hwnd);
    if (RectEmpty(Intersect(whole, area))) return;
    RECT client = ClientRectOnScreen(hwnd);
    RECT inClient = Intersect(client, area);
    if (!RectEmpty(inClient)) {
        // From screen to client coordinates: with the client area at 100,50, a left edge of 110 on
        // the screen becomes 10 here.
        RECT local = Offset(inClient, -client.left, -client.top);
        InvalidateRect(hwnd, &local, TRUE);
    }
    RECT inFrame = Intersect(whole, area);
    // The overlap touches the frame as soon as one edge passes the client area: with the client
    // starting at 4, an overlap starting at 2 covers two columns of frame.
    if (inFrame.left < client.left || inFrame.top < client.top || inFrame.right > client.right ||
        inFrame.bottom > client.bottom)
        w->needsNcPaint = true;
    std::vector<HWND> children = w->children;
    for (HWND c : children) InvalidateUnder(c, area);
}

// Windows in painting order: bottom to top, each parent before its children.
void Collect(HWND hwnd, std::vector<HWND>& out) {
    // A hidden window leaves out its whole subtree, even children that carry WS_VISIBLE
    // themselves.
    Window* w = GetWindowPtr(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    out.push_back(hwnd);
    for (HWND c : w->children) Collect(c, out);
}

// A list of handles taken once, so the caller may send messages while walking it. A handle can go
// stale meanwhile and must be looked up again before use.
std::vector<HWND> PaintOrder() {
    std::vector<HWND> order;
    for (HWND t : TopLevelWindows()) Collect(t, order);
    return order;
}

// The same order walked in place, for the checks made between any two
// messages: visit sees each shown window until it returns true. It must not
// add, remove or restack windows.
template <class Visit>
bool FirstInPaintOrder(HWND hwnd, Visit& visit) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return false;
    if (visit(hwnd, *w)) return true;
    for (HWND c : w->children)
        if (FirstInPaintOrder(c, visit)) return true;
    return false;
}

// Starts the walk at each top-level window. The visitor is handed on by reference, so one object
// with its state serves the whole walk.
template <class Visit>
bool FirstInPaintOrder(Visit visit) {
    for (HWND t : TopLevelWindows())
        if (FirstInPaintOrder(t, visit)) return true;
    return false;
}

// Pop-ups cast a shadow where the look says, on a screen they share.
void AddShadows(PresentInfo& info) {
    if (CurrentTraits().surfacesApart) return;
    const Look& look = CurrentLook();
    for (HWND t : TopLevelWindows()) {
        Window* w = GetWindowPtr(t);
        // Only shown pop-ups that are not maximized cast a shadow.
        if (!w || !(w->style & WS_VISIBLE) || !(w->style & WS_POPUP) || w->maximized) continue;
        look.PopupShadows(WindowRectOnScreen(t), &info.shadows);
    }
}

}  // namespace

namespace platform {

void MarkScreenDirty() { ScreenDirty() = true; }

// The screen is marked dirty even when no window meets the area, so the next PresentFrame still
// sends a frame.
void InvalidateScreenArea(const RECT& screenRect) {
    std::vector<HWND> tops = TopLevelWindows();
    for (HWND t : tops) InvalidateUnder(t, screenRect);
    MarkScreenDirty();
}

void InvalidateNonClient(HWND hwnd) {
    if (Window* w = GetWindowPtr(hwnd)) w->needsNcPaint = true;
}

// One bit for each bar number, so both bars can wait at once. DrawInvalidNonClient tests them with
// the same shift; the number must stay below 8 to survive the cast.
void InvalidateScrollBar(HWND hwnd, int bar) {
    if (Window* w = GetWindowPtr(hwnd)) w->barsToDraw |= static_cast<uint8_t>(1u << bar);
}

void InvalidateWholeWindow(HWND hwnd) { InvalidateTree(hwnd); }

// Finds the first window in painting order that wants paint, so a parent comes before its
// children. The flag is not cleared here: the same window is found again until BeginPaint or
// ValidateRect clears it. When nothing is found, *hwnd keeps its value.
bool NextWindowToPaint(HWND* hwnd) {
    return FirstInPaintOrder([hwnd](HWND h, Window& w) {
        if (w.needsPaint) *hwnd = h;
        return w.needsPaint;
    });
}

void DrawNonClient(HWND hwnd);

namespace {
// The whole frame when it is invalid, else the scroll bars whose thumb moved.
void DrawInvalidNonClient(HWND hwnd, Window& w) {
    // The waiting bars are dropped even when the whole frame is drawn, because DrawNonClient ends
    // by drawing both scroll bars anyway.
    const uint8_t bars = w.barsToDraw;
    w.barsToDraw = 0;
    if (w.needsNcPaint) {
        w.needsNcPaint = false;
        DrawNonClient(hwnd);
        return;
    }
    for (int bar : {SB_HORZ, SB_VERT})
        if (bars & (1u << bar)) DrawScrollBar(hwnd, bar);
}
}  // namespace

// The visitor returns false each time, so the walk never stops early and reaches every shown
// window.
void PaintNonClientAreas() {
    FirstInPaintOrder([](HWND h, Window& w) {
        DrawInvalidNonClient(h, w);
        return false;
    });
}

// Only marks the screen: the cursor changes with the next PresentFrame, not inside the constructor
// or destructor.
WaitCursorHidden::WaitCursorHidden() {
    ++WaitCursorHiders();
    MarkScreenDirty();
}

WaitCursorHidden::~WaitCursorHidden() {
    --WaitCursorHiders();
    MarkScreenDirty();
}

void PresentFrame() {
    if (!ScreenDirty()) return;
    // Cleared before presenting, so a mark made while the frame is being put together or shown
    // leads to another frame and is not lost.
    ScreenDirty() = false;
    PresentInfo info;
    CaretForPresent(&info.caretVisible, &info.caretX, &info.caretY);
    // The caret arrives in screen pixels; the front end gets it relative to the surface its window
    // is drawn on.
    if (info.caretVisible) {
        SurfacePlace place = SurfacePlaceOf(CaretWindow());
        info.caretSurface = place.surface;
        info.caretX -= place.x;
        info.caretY -= place.y;
    }
    CaretSizeForPresent(&info.caretWidth, &info.caretHeight);
    AddShadows(info);
    info.busy = BusyCursor() && WaitCursorHiders() == 0;
    info.cursor = CurrentCursorShape();
    // The wait shape goes only with the busy state. While a WaitCursorHidden lives, busy is false
    // and the arrow stands in.
    if (info.cursor == CursorShape::Wait && !info.busy) info.cursor = CursorShape::Arrow;
    CurrentFrontEnd()->Present(info);
}

// Brings the screen up to date without the message loop: frames first, then one WM_PAINT sent
// straight to each window that needs it, then the frame.
void PresentNow() {
    // Every window is painted once; one that will not validate itself is left for later.
    PaintNonClientAreas();
    for (HWND h : PaintOrder()) {
        // Looked up afresh, since an earlier window's WM_PAINT may have destroyed this one or
        // validated it.
        Window* w = GetWindowPtr(h);
        if (w && w->needsPaint) SendMessage(h, WM_PAINT, 0, 0);
    }
    // Once more, for frames and scroll bars that the WM_PAINT handlers have just made invalid.
    PaintNonClientAreas();
    // Shown even when nothing changed: the caller is about to stop drawing for a while.
    MarkScreenDirty();
    PresentFrame();
}

}  // namespace platform

// Asks for a WM_PAINT without making any area invalid, so BeginPaint reports an empty rcPaint. If
// a paint is already waiting, nothing is touched and the area gathered so far is kept.
void platform::RequestPaint(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || w->needsPaint) return;
    w->needsPaint = true;
    w->invalid = RECT{0, 0, 0, 0};
}

// A null rectangle means the whole client area. Others are cut to it, and one that lies fully
// outside asks for no paint.
void InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT r = rc ? Intersect(*rc, client) : client;
    if (RectEmpty(r)) return;
    // The old area counts only while a paint is waiting; otherwise the new one replaces it.
    w->invalid = w->needsPaint ? UnionRect(w->invalid, r) : r;
    w->needsPaint = true;
    // Once asked for, erasing stays due: a later call with erase FALSE does not take it back.
    if (erase) w->needsErase = true;
}

// The rectangle is ignored: the whole window becomes valid and a waiting erase is dropped as well.
void ValidateRect(HWND hwnd, const RECT*) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return;
    w->needsPaint = false;
    w->needsErase = false;
    w->invalid = RECT{0, 0, 0, 0};
}

// Sends WM_PAINT directly, so the window has handled it on return and posted messages are not
// waited for.
void UpdateWindow(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !IsWindowVisible(hwnd)) return;
    DrawInvalidNonClient(hwnd, *w);
    if (w->needsPaint) SendMessage(hwnd, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !ps) return 0;
    RECT area = w->invalid;
    if (!w->needsPaint) area = RECT{0, 0, 0, 0};
    bool erase = w->needsErase;
    // Cleared before the DC is opened and WM_ERASEBKGND is sent, so an InvalidateRect made during
    // painting counts as a new request and is not wiped out.
    w->needsPaint = false;
    w->needsErase = false;
    w->invalid = RECT{0, 0, 0, 0};
    HDC hdc = OpenWindowDc(hwnd, &area);
    ps->hdc = hdc;
    ps->rcPaint = area;
    ps->fErase = FALSE;
    // fErase tells the program whether it must still erase: TRUE only when an erase was due and
    // the handler returned 0.
    if (erase && hdc) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (ps) CloseDc(ps->hdc);
}
