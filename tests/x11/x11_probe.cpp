// Test helper that looks at a window as the X server holds it:
//   x11_probe capture OUT.png WINDOW   the window's pixels as a PNG
//   x11_probe pixel WINDOW X Y         one pixel as RRGGBB
//   x11_probe icon WINDOW              the _NET_WM_ICON's size, WxH
//   x11_probe close WINDOW             the window manager's close request
//   x11_probe bind KEYSYM...           gives each key symbol a spare key code of
//                                      its own, so typing it needs no remapping
//   x11_probe windows                  the program's viewable top-level windows,
//                                      bottom to top: "0xID TYPE" a line, TYPE
//                                      the _NET_WM_WINDOW_TYPE without its prefix
//   x11_probe describe WINDOW          where the window lies on the screen and
//                                      what it is to the window manager, a line each
//   x11_probe first WINDOW X RRGGBB    the first row from the top whose pixel in
//                                      column X has that colour
//   x11_probe wm                       the running window manager's name, if any
//   x11_probe vanish                   asks for the clipboard's text, then goes
//                                      away as its first chunk is taken: "incr"
//                                      when the text came in chunks
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/frontend/x11/x11_png.h"
#include "tests/x11/program_window.h"

namespace {

Window WindowArg(const char* text) { return static_cast<Window>(strtoul(text, nullptr, 0)); }

int Capture(Display* display, const char* path, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return 1;
    std::vector<uint32_t> argb;
    argb.reserve(static_cast<size_t>(attributes.width) * attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            argb.push_back(0xFF000000u | (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF));
    XDestroyImage(image);
    std::string png = platform::EncodePng(attributes.width, attributes.height, argb);
    FILE* out = fopen(path, "wb");
    if (!out) return 1;
    bool written = fwrite(png.data(), 1, png.size(), out) == png.size();
    return fclose(out) == 0 && written ? 0 : 1;
}

int Pixel(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 1;
    printf("%06lx\n", XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return 0;
}

int Icon(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) != Success ||
        count < 2) {
        printf("none\n");
        return 1;
    }
    const long* values = reinterpret_cast<const long*>(data);
    printf("%ldx%ld\n", values[0], values[1]);
    XFree(data);
    return 0;
}

int Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

std::string AtomName(Display* display, Atom atom) {
    if (atom == None) return "none";
    char* name = XGetAtomName(display, atom);
    std::string out = name ? name : "?";
    if (name) XFree(name);
    return out;
}

// The atoms of a property, names without the prefix given.
std::vector<std::string> Atoms(Display* display, Window window, const char* property, const std::string& prefix) {
    std::vector<std::string> names;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        const long* values = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            std::string name = AtomName(display, static_cast<Atom>(values[i]));
            names.push_back(name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name);
        }
    }
    if (data) XFree(data);
    return names;
}

// The program's windows among the root's children and, under a window
// manager, its frames' children.
void CollectWindows(Display* display, Window parent, int depth, std::vector<Window>* found) {
    Window rootReturn, parentReturn, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &rootReturn, &parentReturn, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (IsProgramWindow(display, children[i])) found->push_back(children[i]);
        else if (depth < 2) CollectWindows(display, children[i], depth + 1, found);
    }
    if (children) XFree(children);
}

int Windows(Display* display) {
    std::vector<Window> found;
    CollectWindows(display, DefaultRootWindow(display), 0, &found);
    for (Window window : found) {
        std::vector<std::string> type = Atoms(display, window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_");
        printf("0x%lx %s\n", window, type.empty() ? "none" : type[0].c_str());
    }
    return 0;
}

int Describe(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    printf("geometry=%d,%d,%dx%d\n", x, y, attributes.width, attributes.height);
    printf("viewable=%d\n", attributes.map_state == IsViewable ? 1 : 0);
    printf("override-redirect=%d\n", attributes.override_redirect ? 1 : 0);
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & USPosition))
        printf("position-hint=%d,%d\n", hints.x, hints.y);
    Window owner = None;
    XGetTransientForHint(display, window, &owner);
    printf("transient-for=0x%lx\n", owner);
    std::vector<std::string> type = Atoms(display, window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_");
    printf("type=%s\n", type.empty() ? "none" : type[0].c_str());
    std::string states;
    for (const std::string& state : Atoms(display, window, "_NET_WM_STATE", "_NET_WM_STATE_"))
        states += (states.empty() ? "" : ",") + state;
    printf("state=%s\n", states.c_str());
    Window focus;
    int revert;
    XGetInputFocus(display, &focus, &revert);
    printf("focused=%d\n", focus == window ? 1 : 0);
    return 0;
}

int First(Display* display, Window window, int x, const char* color) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || x < 0 || x >= attributes.width) return 1;
    XImage* image = XGetImage(display, window, x, 0, 1, static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return 1;
    unsigned long want = strtoul(color, nullptr, 16);
    int found = -1;
    for (int y = 0; y < attributes.height && found < 0; ++y)
        if ((XGetPixel(image, 0, y) & 0xFFFFFF) == want) found = y;
    XDestroyImage(image);
    if (found < 0) return 1;
    printf("%d\n", found);
    return 0;
}

// A window manager names itself on a window the root's _NET_SUPPORTING_WM_CHECK points to.
int WindowManager(Display* display) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                           0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) != Success ||
        !data || count != 1) {
        if (data) XFree(data);
        return 1;
    }
    Window check = static_cast<Window>(*reinterpret_cast<const long*>(data));
    XFree(data);
    data = nullptr;
    if (XGetWindowProperty(display, check, XInternAtom(display, "_NET_WM_NAME", False), 0, 64, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after, &data) != Success ||
        !data) {
        if (data) XFree(data);
        return 1;
    }
    printf("%.*s\n", static_cast<int>(count), reinterpret_cast<const char*>(data));
    XFree(data);
    return 0;
}

int Bind(Display* display, char** names, int count) {
    int low, high, perCode;
    XDisplayKeycodes(display, &low, &high);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
    if (!map) return 1;
    int code = high;
    for (int i = 0; i < count; ++i) {
        KeySym sym = XStringToKeysym(names[i]);
        if (sym == NoSymbol) return 1;
        // The highest code with no symbols at all is free.
        auto unused = [&](int c) {
            for (int k = 0; k < perCode; ++k)
                if (map[(c - low) * perCode + k] != NoSymbol) return false;
            return true;
        };
        while (code >= low && !unused(code)) --code;
        if (code < low) return 1;
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(display, code, 2, both, 1);
        --code;
    }
    XFree(map);
    XSync(display, False);
    return 0;
}

int Vanish(Display* display) {
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom property = XInternAtom(display, "PROBE", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "UTF8_STRING", False),
                      property, window, CurrentTime);
    XEvent event;
    do XNextEvent(display, &event);
    while (event.type != SelectionNotify);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    printf("%s\n", type == XInternAtom(display, "INCR", False) ? "incr" : "whole");
    // Taking the announcement asks for the next chunk, which finds the window gone.
    XDeleteProperty(display, window, property);
    XDestroyWindow(display, window);
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fprintf(stderr, "%s: no display\n", argv[0]);
        return 1;
    }
    std::string command = argc > 1 ? argv[1] : "";
    int status = 2;
    if (command == "capture" && argc == 4) status = Capture(display, argv[2], WindowArg(argv[3]));
    else if (command == "pixel" && argc == 5) status = Pixel(display, WindowArg(argv[2]), atoi(argv[3]), atoi(argv[4]));
    else if (command == "icon" && argc == 3) status = Icon(display, WindowArg(argv[2]));
    else if (command == "close" && argc == 3) status = Close(display, WindowArg(argv[2]));
    else if (command == "vanish" && argc == 2) status = Vanish(display);
    else if (command == "windows" && argc == 2) status = Windows(display);
    else if (command == "wm" && argc == 2) status = WindowManager(display);
    else if (command == "describe" && argc == 3) status = Describe(display, WindowArg(argv[2]));
    else if (command == "first" && argc == 5) status = First(display, WindowArg(argv[2]), atoi(argv[3]), argv[4]);
    else if (command == "bind" && argc > 2) status = Bind(display, argv + 2, argc - 2);
    else fprintf(stderr, "usage: %s capture OUT.png WINDOW | pixel WINDOW X Y | icon WINDOW | close WINDOW | vanish | bind KEYSYM... | windows | wm | describe WINDOW | first WINDOW X RRGGBB\n", argv[0]);
    XCloseDisplay(display);
    return status;
}
