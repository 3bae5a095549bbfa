// The X front end's input: events read from the connection and turned into
// the platform's keys, mouse actions and surfaces closed or placed from
// outside; the wait for them.
#include "platform/frontend/x11/x11_frontend.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/frontend/tty/tty_terminal_guard.h"
#include "platform/frontend/x11/x11_keys.h"

namespace platform {

void X11FrontEnd::MouseEvent(SurfaceId surface, MouseAction action, int x, int y, unsigned state) {
    InputEvent event;
    event.kind = EventKind::Mouse;
    event.surface = surface;
    event.action = action;
    // Far outside the surface (a drag held beyond it, a click elsewhere while a
    // pop-up holds the pointer) is still within 16 bits.
    event.x = std::clamp(x, -16384, 16383);
    event.y = std::clamp(y, -16384, 16383);
    event.mods = ModifiersFromX(state);
    events.push_back(event);
}

void X11FrontEnd::KeyPressed(XKeyEvent& key) {
    lastTime = key.time;
    char stack[64];
    std::string text;
    KeySym sym = NoSymbol;
    Status status = 0;
    int length;
    if (ic) {
        length = Xutf8LookupString(ic, &key, stack, sizeof stack, &sym, &status);
        if (status == XBufferOverflow) {
            std::vector<char> large(static_cast<size_t>(length) + 1);
            length = Xutf8LookupString(ic, &key, large.data(), length + 1, &sym, &status);
            text.assign(large.data(), static_cast<size_t>(std::max(0, length)));
        } else {
            text.assign(stack, static_cast<size_t>(std::max(0, length)));
        }
        if (status == XLookupChars) sym = NoSymbol;
        if (status == XLookupNone) return;
    } else {
        length = XLookupString(&key, stack, sizeof stack, &sym, nullptr);
        text = KeyTextWithoutInputMethod(sym, std::string(stack, static_cast<size_t>(std::max(0, length))));
    }
    std::vector<InputEvent> keys = KeyEventsFromX(sym, key.state, text);
    events.insert(events.end(), keys.begin(), keys.end());
}

void X11FrontEnd::Dispatch(XEvent& event) {
    if (XFilterEvent(&event, None)) return;
    if (clipboard && clipboard->Handle(event)) {
        NoticeClipboardOwner();  // another program may have taken the selection
        return;
    }
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        return;
    }
    // What comes for a window already gone is dropped.
    Surface* s = SurfaceOfWindow(event.xany.window);
    if (!s) return;
    switch (event.type) {
        case Expose:
            Refresh(*s, RECT{event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                             event.xexpose.y + event.xexpose.height});
            if (focusWanted == s->id) Focus(*s);
            break;
        case MapNotify:
            s->viewable = true;
            if (focusWanted == s->id) Focus(*s);
            break;
        case UnmapNotify:
            s->viewable = false;
            break;
        case ConfigureNotify: {
            XConfigureEvent last = event.xconfigure;
            XEvent later;
            while (XCheckTypedWindowEvent(display, s->window, ConfigureNotify, &later)) last = later.xconfigure;
            SurfaceConfigured(*s, last);
            break;
        }
        case KeyPress:
            NoticeClipboardOwner();
            KeyPressed(event.xkey);
            break;
        case ButtonPress:
            NoticeClipboardOwner();
            lastTime = event.xbutton.time;
            if (event.xbutton.button == Button1)
                MouseEvent(s->id, MouseAction::Down, event.xbutton.x, event.xbutton.y, event.xbutton.state);
            else if (event.xbutton.button == Button4)
                MouseEvent(s->id, MouseAction::WheelUp, event.xbutton.x, event.xbutton.y, event.xbutton.state);
            else if (event.xbutton.button == Button5)
                MouseEvent(s->id, MouseAction::WheelDown, event.xbutton.x, event.xbutton.y, event.xbutton.state);
            break;
        case ButtonRelease:
            lastTime = event.xbutton.time;
            if (event.xbutton.button == Button1)
                MouseEvent(s->id, MouseAction::Up, event.xbutton.x, event.xbutton.y, event.xbutton.state);
            break;
        case MotionNotify: {
            // Only the latest position of a run of moves matters.
            XMotionEvent last = event.xmotion;
            XEvent later;
            while (XCheckTypedWindowEvent(display, s->window, MotionNotify, &later)) last = later.xmotion;
            // Moves without a button held count too: the pointer's shape follows what it is over.
            MouseEvent(s->id, MouseAction::Move, last.x, last.y, last.state);
            break;
        }
        case EnterNotify:
            if (event.xcrossing.mode == NotifyNormal)
                MouseEvent(s->id, MouseAction::Move, event.xcrossing.x, event.xcrossing.y, event.xcrossing.state);
            break;
        case ClientMessage:
            // The window manager's close button: the core asks the window to close.
            if (event.xclient.message_type == wmProtocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == wmDeleteWindow) {
                events.push_back(SurfaceEvent(EventKind::SurfaceClosed, s->id));
            }
            break;
        case FocusIn:
            // The keyboard came to this window (a grab only lends it for a while):
            // the input method composes for it, and the core makes it the active window.
            if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyPointer &&
                s->kind != SurfaceKind::Popup) {
                if (ic) {
                    XSetICValues(ic, XNFocusWindow, s->window, nullptr);
                    XSetICFocus(ic);
                }
                events.push_back(SurfaceEvent(EventKind::SurfaceActivated, s->id));
            }
            break;
        case FocusOut:
            if (ic && event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyPointer) XUnsetICFocus(ic);
            break;
    }
}

bool X11FrontEnd::NextEvent(InputEvent* event, int timeoutMs) {
    lastRaised = 0;
    if (!Usable()) return false;
    uint32_t start = NowMs();
    for (;;) {
        if (int signal = GuardPendingEnding()) {
            *event = InputEvent{};
            event->kind = EventKind::SessionEnd;
            event->signal = signal;
            return true;
        }
        if (!events.empty()) {
            *event = std::move(events.front());
            events.pop_front();
            return true;
        }
        while (events.empty() && XPending(display) > 0) {
            XEvent x;
            XNextEvent(display, &x);
            Dispatch(x);
        }
        if (!events.empty()) continue;
        int wait = timeoutMs < 0 ? -1 : timeoutMs - static_cast<int>(NowMs() - start);
        if (timeoutMs >= 0 && wait <= 0) return false;
        XFlush(display);
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {GuardWakeFd(), POLLIN, 0}};
        int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, wait);
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0 && fds[1].revents != 0) GuardDrainWake();
        // A readable connection is read by XPending above; a broken one ends there too.
    }
}

uint32_t X11FrontEnd::NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}


// X tells an owner only that it lost the selection, so before each key or
// click (what could paste or open the Edit menu) the owner is asked, and the
// program learns when another program offers text, or nobody does any more.
void X11FrontEnd::NoticeClipboardOwner() {
    if (!clipboard) return;
    if (clipboard->Owned()) {
        knownOwner = hidden;
        return;
    }
    Window owner = clipboard->Owner();
    if (owner == knownOwner) return;
    knownOwner = owner;
    InputEvent offer;
    offer.kind = EventKind::ClipboardOffer;
    offer.offered = owner != None && owner != hidden;
    events.push_back(offer);
}

bool X11FrontEnd::OutsideClipboardText(std::string* text) {
    if (!clipboard || !Usable() || clipboard->Owned() || !clipboard->OtherOwner()) return false;
    std::deque<XEvent> meanwhile;
    bool got = clipboard->Fetch(text, lastTime, PasteTimeoutMs, [&](const XEvent& other) { meanwhile.push_back(other); });
    for (XEvent& other : meanwhile) Dispatch(other);
    return got;
}

}  // namespace platform
