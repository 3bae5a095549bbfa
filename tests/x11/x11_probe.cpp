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
//   x11_probe shot OUT.png WINDOW      the screen area of the program: WINDOW's
//                                      rectangle and every other mapped top-level
//                                      window's (menus, dialogs), as the screen shows it
//   x11_probe compare SEEN.png REFERENCE.png DIFF.png
//                                      tolerant comparison; status 1 and DIFF.png
//                                      written when they differ
//   x11_probe flash OUT.png WINDOW BEFORE.png SECONDS
//                                      shots until the screen settles: the state that
//                                      passed between BEFORE and the last, kept longest
//   x11_probe ink IMAGE.png RRGGBB     in the area of that background colour, the
//                                      first text line's ink: top bottom left right hash
//   x11_probe cursor WINDOW X Y        the pointer moved there: which cursor the server
//                                      shows (watch, ibeam, arrow or other)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/frontend/x11/x11_png.h"
#include "tests/x11/probe_compare.h"
#include "tests/x11/probe_image.h"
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


// The rectangle on the screen of WINDOW and of every other mapped top-level
// window: each test's X server shows only the program's windows.
bool ScreenArea(Display* display, Window window, XRectangle* area) {
    Window root = DefaultRootWindow(display), child;
    XWindowAttributes attributes;
    int x, y;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return false;
    int left = x, top = y, right = x + attributes.width, bottom = y + attributes.height;
    Window parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes other;
            if (children[i] == window || !XGetWindowAttributes(display, children[i], &other) ||
                other.map_state != IsViewable || other.c_class != InputOutput)
                continue;
            left = std::min(left, other.x);
            top = std::min(top, other.y);
            right = std::max(right, other.x + other.width + 2 * other.border_width);
            bottom = std::max(bottom, other.y + other.height + 2 * other.border_width);
        }
        if (children) XFree(children);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, DisplayWidth(display, DefaultScreen(display)));
    bottom = std::min(bottom, DisplayHeight(display, DefaultScreen(display)));
    if (right <= left || bottom <= top) return false;
    *area = XRectangle{static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                       static_cast<unsigned short>(bottom - top)};
    return true;
}

bool Shoot(Display* display, Window window, probe::Image* shot) {
    XRectangle area;
    if (!ScreenArea(display, window, &area)) return false;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height, AllPlanes,
                              ZPixmap);
    if (!image) return false;
    shot->width = area.width;
    shot->height = area.height;
    shot->rgb.resize(static_cast<size_t>(area.width) * area.height);
    // Shots follow each other quickly while a state passes: the common format is read directly.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            uint32_t pixel;
            if (direct) {
                const unsigned char* p = reinterpret_cast<const unsigned char*>(image->data) +
                                         static_cast<size_t>(y) * image->bytes_per_line + static_cast<size_t>(x) * 4;
                pixel = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
            } else {
                pixel = static_cast<uint32_t>(XGetPixel(image, x, y));
            }
            shot->rgb[static_cast<size_t>(y) * area.width + x] = pixel & 0xFFFFFF;
        }
    XDestroyImage(image);
    return true;
}

int Shot(Display* display, const char* path, Window window) {
    probe::Image shot;
    return Shoot(display, window, &shot) && probe::WritePng(path, shot) ? 0 : 1;
}

bool Load(const char* path, probe::Image* image) {
    std::string problem;
    if (probe::ReadPng(path, image, &problem)) return true;
    fprintf(stderr, "%s %s\n", path, problem.c_str());
    return false;
}

int Compare(const char* seenPath, const char* referencePath, const char* differencePath) {
    probe::Image seen, reference;
    if (!Load(seenPath, &seen) || !Load(referencePath, &reference)) return 2;
    probe::Comparison result = probe::Compare(seen, reference);
    if (!result.sameSize) {
        printf("the screen is %dx%d, the reference %dx%d\n", seen.width, seen.height, reference.width,
               reference.height);
        return 1;
    }
    printf("%d pixels differ beyond the tolerance (%d allowed)", result.differing, probe::AllowedDiffering);
    if (result.differing > 0) printf(", the first at (%d, %d)", result.firstX, result.firstY);
    printf("\n");
    if (result.Matches()) return 0;
    if (!probe::WritePng(differencePath, result.difference)) fprintf(stderr, "%s cannot be written\n", differencePath);
    return 1;
}

long NowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// A state the screen passed through: a brief highlight between the screen
// before a key and the screen after it. How long it showed is printed as two
// bounds in milliseconds: from its first shot to its last, and from the last
// shot before it to the first after it.
int Flash(Display* display, const char* path, Window window, const char* beforePath, double seconds) {
    struct Frame {
        probe::Image image;
        long first, last;  // when it was seen first and last
    };
    constexpr long settledMs = 1000;  // twice the longest pause a passing state is expected to last
    constexpr size_t mostFrames = 64;
    std::vector<Frame> frames(1);
    if (!Load(beforePath, &frames[0].image)) return 2;
    frames[0].first = frames[0].last = NowMs();
    const long deadline = NowMs() + static_cast<long>(seconds * 1000);
    while (NowMs() < deadline && frames.size() < mostFrames) {
        probe::Image shot;
        if (!Shoot(display, window, &shot)) return 1;
        const long now = NowMs();
        if (shot.Same(frames.back().image)) {
            frames.back().last = now;
            if (frames.size() > 1 && now - frames.back().first >= settledMs) break;
        } else {
            frames.push_back(Frame{std::move(shot), now, now});
        }
    }
    // Neither the screen before nor the one it settled on.
    size_t passing = 0;
    for (size_t i = 1; i + 1 < frames.size(); ++i)
        if (passing == 0 || frames[i].last - frames[i].first > frames[passing].last - frames[passing].first)
            passing = i;
    if (passing == 0) {
        printf("no passing state: %zu screens seen\n", frames.size());
        return 1;
    }
    const Frame& shown = frames[passing];
    printf("%ld %ld\n", shown.last - shown.first, frames[passing + 1].first - frames[passing - 1].last);
    return probe::WritePng(path, shown.image) ? 0 : 1;
}

// The ink of the first text line on a background of one colour: the area is
// where that colour is, the line the first run of rows with other pixels.
int Ink(const char* path, const char* background) {
    probe::Image image;
    if (!Load(path, &image)) return 2;
    const uint32_t bg = static_cast<uint32_t>(strtoul(background, nullptr, 16));
    int areaLeft = image.width, areaTop = image.height, areaRight = -1, areaBottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) == bg) {
                areaLeft = std::min(areaLeft, x), areaRight = std::max(areaRight, x);
                areaTop = std::min(areaTop, y), areaBottom = std::max(areaBottom, y);
            }
    if (areaRight < 0) {
        printf("no pixel of %06x\n", bg);
        return 1;
    }
    int top = -1, bottom = -1, left = image.width, right = -1;
    for (int y = areaTop; y <= areaBottom; ++y) {
        bool inked = false;
        for (int x = areaLeft; x <= areaRight; ++x)
            if (image.At(x, y) != bg) {
                inked = true;
                left = std::min(left, x), right = std::max(right, x);
            }
        if (inked && top < 0) top = y;
        if (inked) bottom = y;
        if (!inked && top >= 0) break;
    }
    if (top < 0) {
        printf("no ink\n");
        return 1;
    }
    // FNV-1a over the line's pixels, placed from its ink's corner.
    uint64_t hash = 1469598103934665603ull;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            hash = (hash ^ image.At(x, y)) * 1099511628211ull;
        }
    printf("%d %d %d %d %016llx\n", top - areaTop, bottom - areaTop, left - areaLeft, right - areaLeft,
           static_cast<unsigned long long>(hash));
    return 0;
}

struct CursorLook {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<uint32_t> argb;
    bool operator==(const CursorLook&) const = default;
};

CursorLook ShownCursor(Display* display) {
    CursorLook look;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) return look;
    look.width = image->width, look.height = image->height, look.hotX = image->xhot, look.hotY = image->yhot;
    for (size_t i = 0; i < static_cast<size_t>(image->width) * image->height; ++i)
        look.argb.push_back(static_cast<uint32_t>(image->pixels[i]));
    XFree(image);
    return look;
}

// Which cursor the server shows with the pointer at (x, y) in WINDOW, told by
// its image: the probe first shows each known cursor over a window of its own
// in the screen's corner, away from the program.
int CursorAt(Display* display, Window window, int x, int y) {
    int event, error;
    if (!XFixesQueryExtension(display, &event, &error)) {
        fprintf(stderr, "the X server has no XFIXES\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    Window corner = XCreateWindow(display, root, 0, 0, 8, 8, 0, CopyFromParent, InputOnly, CopyFromParent,
                                  CWOverrideRedirect, &attributes);
    XMapWindow(display, corner);
    struct Known {
        const char* name;
        unsigned shape;
        CursorLook look;
    } known[] = {{"watch", XC_watch, {}}, {"ibeam", XC_xterm, {}}, {"arrow", XC_left_ptr, {}}};
    for (Known& k : known) {
        Cursor cursor = XCreateFontCursor(display, k.shape);
        XDefineCursor(display, corner, cursor);
        XWarpPointer(display, None, corner, 0, 0, 0, 0, 4, 4);
        XSync(display, False);
        k.look = ShownCursor(display);
        XFreeCursor(display, cursor);
    }
    XDestroyWindow(display, corner);
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XSync(display, False);
    const CursorLook shown = ShownCursor(display);
    const char* name = "other";
    for (const Known& k : known)
        if (shown == k.look) name = k.name;
    printf("%s\n", name);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Files alone: no display needed.
    const std::string file = argc > 1 ? argv[1] : "";
    if (file == "compare" && argc == 5) return Compare(argv[2], argv[3], argv[4]);
    if (file == "ink" && argc == 4) return Ink(argv[2], argv[3]);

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
    else if (command == "shot" && argc == 4) status = Shot(display, argv[2], WindowArg(argv[3]));
    else if (command == "flash" && argc == 6)
        status = Flash(display, argv[2], WindowArg(argv[3]), argv[4], atof(argv[5]));
    else if (command == "cursor" && argc == 5) status = CursorAt(display, WindowArg(argv[2]), atoi(argv[3]), atoi(argv[4]));
    else fprintf(stderr, "usage: %s capture OUT.png WINDOW | pixel WINDOW X Y | icon WINDOW | close WINDOW | vanish | bind KEYSYM... | windows | wm | describe WINDOW | first WINDOW X RRGGBB | shot OUT.png WINDOW | compare SEEN.png REFERENCE.png DIFF.png | flash OUT.png WINDOW BEFORE.png SECONDS | ink IMAGE.png RRGGBB | cursor WINDOW X Y\n", argv[0]);
    XCloseDisplay(display);
    return status;
}
