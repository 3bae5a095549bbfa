// The X front end's surfaces: an X window for each top-level window, placed,
// titled, shown, raised and given the focus as the core asks; dialogs are
// transient for their owner, pop-ups bare and above all, holding the pointer
// while they are shown.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#undef CursorShape  // an Xlib constant; the seam names a type so
#include <unistd.h>

#include <algorithm>

#include "platform/frontend/x11/x11_frontend.h"
#include "platform/frontend/x11/x11_icon.h"
#include "platform/gdi/rect_math.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// Placements the server has not answered yet are few; more means answers were lost.
constexpr size_t MaxPlacing = 16;

// A title as the window manager may show it: no control characters.
std::string ShowableTitle(const std::string& text) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t ch = DecodeUtf8(text.data(), text.size(), &pos);
        if (ch == InvalidUtf8Byte || ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) ch = 0xFFFD;
        AppendUtf8(&out, ch);
    }
    return out;
}

// A rectangle X can hold: 16-bit positions, sides of at least a pixel.
RECT ForX(const RECT& rect, int maxSide) {
    long long width = std::clamp<long long>((long long)rect.right - rect.left, 1, maxSide);
    long long height = std::clamp<long long>((long long)rect.bottom - rect.top, 1, maxSide);
    int left = std::clamp(rect.left, -0x7FFF, 0x7FFF), top = std::clamp(rect.top, -0x7FFF, 0x7FFF);
    return RECT{left, top, left + static_cast<int>(width), top + static_cast<int>(height)};
}

}  // namespace

FrontEndTraits X11FrontEnd::Traits() {
    FrontEndTraits traits;
    traits.surfacesApart = true;
    traits.desktopFrames = true;
    traits.showCommand = SW_SHOWNORMAL;
    return traits;
}

X11FrontEnd::Surface* X11FrontEnd::Find(SurfaceId id) {
    auto it = surfaces.find(id);
    return it == surfaces.end() ? nullptr : &it->second;
}

X11FrontEnd::Surface* X11FrontEnd::SurfaceOfWindow(Window window) {
    for (auto& [id, s] : surfaces)
        if (s.window == window) return &s;
    return nullptr;
}

Cursor X11FrontEnd::CursorFor(CursorShape shape) const {
    switch (shape) {
        case CursorShape::IBeam: return ibeam;
        case CursorShape::Wait: return watch;
        case CursorShape::SizeNS: return sizeNS;
        case CursorShape::SizeWE: return sizeWE;
        case CursorShape::SizeNWSE: return sizeNWSE;
        case CursorShape::SizeNESW: return sizeNESW;
        case CursorShape::Arrow: break;
    }
    return arrow;
}

void X11FrontEnd::SetAtoms(Window window, Atom property, const std::vector<Atom>& values) {
    // Format 32 properties are arrays of longs, whatever their size.
    std::vector<unsigned long> data(values.begin(), values.end());
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

// The input method's context is made with the main window, its client for good;
// the focus window follows the window that has the keyboard.
void X11FrontEnd::CreateInputContext(Window client) {
    if (!im || ic) return;
    ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, client, XNFocusWindow,
                   client, nullptr);
    if (ic) XGetICValues(ic, XNFilterEvents, &imEvents, nullptr);
}

SurfaceId X11FrontEnd::CreateSurface(const SurfaceSpec& spec) {
    lastRaised = 0;
    if (!Usable()) return 0;
    const SurfaceId id = nextSurface++;
    Surface& s = surfaces[id];
    s.id = id;
    s.kind = spec.kind;
    s.owner = spec.owner;
    s.rect = ForX(spec.rect, MaxSide);
    const bool popup = spec.kind == SurfaceKind::Popup;

    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the buffer paints it, so resizing does not flash
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = popup ? True : False;
    attributes.save_under = popup ? True : False;
    attributes.cursor = cursorShown;
    s.window = XCreateWindow(display, root, s.rect.left, s.rect.top, static_cast<unsigned>(s.rect.right - s.rect.left),
                             static_cast<unsigned>(s.rect.bottom - s.rect.top), 0, depth, InputOutput, visual,
                             CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWSaveUnder | CWCursor, &attributes);
    if (spec.kind == SurfaceKind::Main) CreateInputContext(s.window);
    XSelectInput(display, s.window,
                 ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | EnterWindowMask | StructureNotifyMask | FocusChangeMask | imEvents);

    XWMHints* wm = XAllocWMHints();
    XClassHint* cls = XAllocClassHint();
    if (wm && cls) {
        wm->flags = InputHint | StateHint | WindowGroupHint;
        wm->input = True;
        wm->initial_state = NormalState;
        wm->window_group = hidden;
        char name[] = "zornpad", className[] = "Zornpad";
        cls->res_name = name;
        cls->res_class = className;
        XSetWMProperties(display, s.window, nullptr, nullptr, nullptr, 0, nullptr, wm, cls);
    }
    if (wm) XFree(wm);
    if (cls) XFree(cls);
    long pid = getpid();
    XChangeProperty(display, s.window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    if (const Surface* owner = Find(spec.owner)) XSetTransientForHint(display, s.window, owner->window);
    const char* type = popup ? "_NET_WM_WINDOW_TYPE_POPUP_MENU"
                       : spec.kind == SurfaceKind::Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                                          : "_NET_WM_WINDOW_TYPE_NORMAL";
    SetAtoms(s.window, netWmWindowType, {XInternAtom(display, type, False)});
    if (!popup) {
        XSetWMProtocols(display, s.window, &wmDeleteWindow, 1);
        if (spec.modal) SetAtoms(s.window, netWmState, {XInternAtom(display, "_NET_WM_STATE_MODAL", False)});
        SetSizeHints(s);
        ShowTitle(s, spec.title);
    }
    if (spec.icon) SetIcon(s.window, *spec.icon);
    SizeBuffer(s, s.rect.right - s.rect.left, s.rect.bottom - s.rect.top);
    return id;
}

// The window manager puts the window where the core placed it, the frame
// around it; a main window may be sized, a dialog keeps its size.
void X11FrontEnd::SetSizeHints(const Surface& s) {
    XSizeHints* size = XAllocSizeHints();
    if (!size) return;
    size->flags = USPosition | PPosition | USSize | PSize | PMinSize | PWinGravity;
    size->x = s.rect.left, size->y = s.rect.top;
    size->width = s.rect.right - s.rect.left, size->height = s.rect.bottom - s.rect.top;
    size->win_gravity = StaticGravity;
    if (s.kind == SurfaceKind::Main) {
        size->min_width = std::min(100, size->width), size->min_height = std::min(80, size->height);
    } else {
        size->flags |= PMaxSize;
        size->min_width = size->max_width = size->width;
        size->min_height = size->max_height = size->height;
    }
    XSetWMNormalHints(display, s.window, size);
    XFree(size);
}

void X11FrontEnd::PlaceSurface(SurfaceId surface, const RECT& rect, bool maximized) {
    (void)maximized;  // a maximised window is placed over the whole screen all the same
    lastRaised = 0;
    Surface* s = Find(surface);
    if (!s || !Usable()) return;
    s->rect = ForX(rect, MaxSide);
    const int width = s->rect.right - s->rect.left, height = s->rect.bottom - s->rect.top;
    SizeBuffer(*s, width, height);
    if (s->kind != SurfaceKind::Popup) SetSizeHints(*s);
    XMoveResizeWindow(display, s->window, s->rect.left, s->rect.top, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    if (s->placing.size() >= MaxPlacing) s->placing.erase(s->placing.begin());
    s->placing.push_back(s->rect);
}

// Where the window now lies, in root pixels: a placement of ours coming back
// is no news; anything else was done from outside (the window manager, a
// person dragging the frame) and goes to the core.
void X11FrontEnd::SurfaceConfigured(Surface& s, XConfigureEvent& event) {
    int x = event.x, y = event.y;
    // The window manager's own notice is in root pixels; the server's is in
    // those of the parent, which is the manager's frame once reparented.
    if (!event.send_event) {
        Window child;
        if (!XTranslateCoordinates(display, s.window, root, 0, 0, &x, &y, &child)) return;
    }
    RECT now = ForX(RECT{x, y, x + event.width, y + event.height}, MaxSide);
    SizeBuffer(s, now.right - now.left, now.bottom - now.top);
    auto ours = std::find_if(s.placing.begin(), s.placing.end(), [&](const RECT& r) { return SameRect(r, now); });
    if (ours != s.placing.end()) {
        s.placing.erase(s.placing.begin(), ours + 1);
        return;
    }
    if (SameRect(now, s.rect)) return;
    s.rect = now;
    if (s.kind != SurfaceKind::Popup) SetSizeHints(s);  // shown again, it comes back here
    InputEvent placed = SurfaceEvent(EventKind::SurfacePlaced, s.id);
    placed.rect = now;
    events.push_back(placed);
}

void X11FrontEnd::SetSurfaceTitle(SurfaceId surface, const std::string& text) {
    if (Surface* s = Find(surface); s && Usable() && s->kind != SurfaceKind::Popup) ShowTitle(*s, text);
}

void X11FrontEnd::ShowSurface(SurfaceId surface, bool visible) {
    lastRaised = 0;
    Surface* s = Find(surface);
    if (!s || !Usable() || s->visible == visible) return;
    s->visible = visible;
    if (s->kind == SurfaceKind::Popup) {
        if (visible) {
            XMapRaised(display, s->window);
            popupsShown.push_back(s->id);
        } else {
            XUnmapWindow(display, s->window);
            popupsShown.erase(std::remove(popupsShown.begin(), popupsShown.end(), s->id), popupsShown.end());
            s->viewable = false;
        }
        UpdateGrab();
        return;
    }
    if (visible) {
        XMapRaised(display, s->window);
    } else {
        XWithdrawWindow(display, s->window, screen);
        s->viewable = false;
        if (focusWanted == s->id) focusWanted = 0;
    }
}

// A window the core activates takes the keyboard; the windows it owns, raised
// with it right after, only go above it.
void X11FrontEnd::RaiseSurface(SurfaceId surface) {
    Surface* s = Find(surface);
    if (!s || !Usable()) return;
    XRaiseWindow(display, s->window);
    const bool withOwner = lastRaised != 0 && s->owner == lastRaised;
    if (s->kind != SurfaceKind::Popup && !withOwner) Focus(*s);
    lastRaised = s->id;
}

void X11FrontEnd::Focus(Surface& s) {
    if (!s.visible) {
        focusWanted = s.id;
        return;
    }
    focusWanted = s.viewable ? 0 : s.id;
    if (s.viewable) XSetInputFocus(display, s.window, RevertToParent, CurrentTime);
}

void X11FrontEnd::UpdateGrab() {
    Surface* top = nullptr;
    for (auto it = popupsShown.rbegin(); it != popupsShown.rend() && !top; ++it) top = Find(*it);
    if (top) {
        // Events for our own windows come to them as ever; the rest to the pop-up.
        XGrabPointer(display, top->window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        XGrabKeyboard(display, top->window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
        grabbed = true;
    } else if (grabbed) {
        XUngrabPointer(display, CurrentTime);
        XUngrabKeyboard(display, CurrentTime);
        grabbed = false;
    }
}

void X11FrontEnd::DestroySurface(SurfaceId surface) {
    lastRaised = 0;
    Surface* s = Find(surface);
    if (!s) return;
    if (target == s) target = nullptr, draw = nullptr;
    if (caretOn == surface) caretOn = 0, shown.caretVisible = false;
    if (focusWanted == surface) focusWanted = 0;
    const bool wasShownPopup = std::find(popupsShown.begin(), popupsShown.end(), surface) != popupsShown.end();
    popupsShown.erase(std::remove(popupsShown.begin(), popupsShown.end(), surface), popupsShown.end());
    if (Usable()) {
        if (s->draw) XftDrawDestroy(s->draw);
        if (s->buffer) XFreePixmap(display, s->buffer);
        XDestroyWindow(display, s->window);
    }
    surfaces.erase(surface);
    if (wasShownPopup && Usable()) UpdateGrab();
}

void X11FrontEnd::ShowTitle(Surface& s, const std::string& text) {
    std::string now = ShowableTitle(text);
    if (now == s.title && !now.empty()) return;
    s.title = now;
    XChangeProperty(display, s.window, netWmName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(now.data()), static_cast<int>(now.size()));
    std::string latin = Latin1FromUtf8(now);
    XChangeProperty(display, s.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin.data()), static_cast<int>(latin.size()));
}

void X11FrontEnd::SetIcon(Window window, const ICONIMAGE& icon) {
    std::vector<uint32_t> argb = IconArgb(icon);
    if (argb.empty()) return;
    // Format 32 properties are arrays of longs, whatever their size.
    std::vector<unsigned long> data;
    data.push_back(static_cast<unsigned long>(icon.width));
    data.push_back(static_cast<unsigned long>(icon.height));
    data.insert(data.end(), argb.begin(), argb.end());
    XChangeProperty(display, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

}  // namespace platform
