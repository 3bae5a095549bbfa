// The X front end: the window, its back buffer, drawing with Xft, frames,
// the clipboard selection and the endings.
#include "platform/frontend/x11/x11_frontend.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#undef CursorShape  // an Xlib constant; the seam names a type so
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/core/core.h"
#include "platform/frontend/cell_frontend.h"
#include "platform/frontend/cell_glyph.h"
#include "platform/frontend/pixel_frame.h"
#include "platform/frontend/tty/tty_terminal_guard.h"
#include "platform/text/utf8.h"
#include "platform/frontend/x11/x11_icon.h"
#include "platform/frontend/x11/x11_look.h"

namespace platform {

namespace {

constexpr int caretWidth = 2;
// Glyphs may reach a little beyond their cells (italics, accents).
constexpr int glyphSlack = 2;

X11FrontEnd* openFrontEnd = nullptr;

// The display is gone: no more input can come, the session ends as by a
// hang-up. Xlib ends the process after this handler, so the ending runs here,
// with the front end no longer touching the connection.
int DisplayLost(Display*) {
    X11FrontEnd* frontEnd = openFrontEnd;
    openFrontEnd = nullptr;
    if (frontEnd) {
        frontEnd->ConnectionLost();
        EndSessionBySignal(SIGHUP);
    }
    GuardEndBySignal(SIGHUP);
}

// Requests about windows of other programs fail when those windows are gone
// (a clipboard requester that quit): that is no reason to end the editor.
int IgnoreProtocolError(Display*, XErrorEvent*) { return 0; }

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The characters a run of text shows, a byte outside a valid sequence as one of its own.
std::vector<FcChar32> ShownCodePoints(const char* utf8, size_t length) {
    std::vector<FcChar32> shown;
    shown.reserve(length);
    for (size_t pos = 0; pos < length;) shown.push_back(ShowableCodePoint(DecodeUtf8(utf8, length, &pos)));
    return shown;
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RECT& x, const RECT& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    });
}

XftColor ColorOf(Display* display, Visual* visual, Colormap colormap, COLORREF color) {
    XRenderColor render{static_cast<unsigned short>(GetRValue(color) * 0x101),
                        static_cast<unsigned short>(GetGValue(color) * 0x101),
                        static_cast<unsigned short>(GetBValue(color) * 0x101), 0xFFFF};
    XftColor out{};
    XftColorAllocValue(display, visual, colormap, &render, &out);
    return out;
}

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

}  // namespace

X11FrontEnd::X11FrontEnd() = default;

X11FrontEnd::~X11FrontEnd() { Close(); }

bool X11FrontEnd::Open(std::string* problem) {
    // The input method composes in the locale's encoding: UTF-8 is taken, as on the terminal.
    setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || (strcmp(codeset, "UTF-8") != 0 && strcmp(codeset, "utf8") != 0)) setlocale(LC_CTYPE, "C.UTF-8");
    XSetLocaleModifiers("");
    display = XOpenDisplay(nullptr);
    if (!Usable()) {
        *problem = "the display could not be opened";
        return false;
    }
    screen = DefaultScreen(display);
    visual = DefaultVisual(display, screen);
    colormap = DefaultColormap(display, screen);
    depth = DefaultDepth(display, screen);
    fonts = std::make_unique<X11FontCache>(display, screen, DpiFromResources(XResourceManagerString(display)));

    // Centred on the screen, as the main window will be.
    int x = std::max(0, (DisplayWidth(display, screen) - width) / 2);
    int y = std::max(0, (DisplayHeight(display, screen) - height) / 2);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the buffer paints it, so resizing does not flash
    attributes.bit_gravity = NorthWestGravity;
    window = XCreateWindow(display, RootWindow(display, screen), x, y, width, height, 0, depth, InputOutput,
                           visual, CWBackPixmap | CWBitGravity, &attributes);
    clipboard = std::make_unique<X11Clipboard>(display, window);
    NoticeClipboardOwner();  // text another program offered before we started

    // One round trip for all of them.
    const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "_NET_WM_ICON", "UTF8_STRING",
                           "_NET_WM_PID"};
    Atom interned[6] = {};
    XInternAtoms(display, const_cast<char**>(names), 6, False, interned);
    wmProtocols = interned[0], wmDeleteWindow = interned[1], netWmName = interned[2], netWmIcon = interned[3];
    utf8String = interned[4];
    const Atom netWmPid = interned[5];
    XSetWMProtocols(display, window, &wmDeleteWindow, 1);

    XSizeHints* size = XAllocSizeHints();
    XWMHints* wm = XAllocWMHints();
    XClassHint* cls = XAllocClassHint();
    if (size && wm && cls) {
        size->flags = PPosition | PSize | PMinSize;
        size->x = x, size->y = y, size->width = width, size->height = height;
        size->min_width = 100, size->min_height = 80;
        wm->flags = InputHint | StateHint;
        wm->input = True;
        wm->initial_state = NormalState;
        char name[] = "zornpad", className[] = "Zornpad";
        cls->res_name = name;
        cls->res_class = className;
        XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, size, wm, cls);
    }
    if (size) XFree(size);
    if (wm) XFree(wm);
    if (cls) XFree(cls);
    long pid = getpid();
    XChangeProperty(display, window, netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);

    gc = XCreateGC(display, window, 0, nullptr);
    CreateBuffer(width, height);
    XRenderPictFormat* format = XRenderFindVisualFormat(display, visual);
    if (format) windowPicture = XRenderCreatePicture(display, window, format, 0, nullptr);

    long inputEvents = 0;
    im = XOpenIM(display, nullptr, nullptr, nullptr);
    if (im) {
        ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                       XNFocusWindow, window, nullptr);
        if (ic) XGetICValues(ic, XNFilterEvents, &inputEvents, nullptr);
    }
    XSelectInput(display, window,
                 ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                     ButtonMotionMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask | inputEvents);

    // Ending signals are taken as the terminal takes them: noted, then ended outside the handler.
    GuardInstallHandlers();
    openFrontEnd = this;
    XSetIOErrorHandler(DisplayLost);
    XSetErrorHandler(IgnoreProtocolError);
    XMapWindow(display, window);
    XFlush(display);
    return true;
}

// The pointer's shapes are read from the cursor theme's files: left until
// the first frame is out, so the window shows sooner.
void X11FrontEnd::CreateCursors() {
    cursorsCreated = true;
    ibeam = XCreateFontCursor(display, XC_xterm);
    watch = XCreateFontCursor(display, XC_watch);
    XDefineCursor(display, window, busyShown ? watch : ibeam);
    XFlush(display);
}

void X11FrontEnd::ConnectionLost() {
    lost = true;
    // Nothing more may reach Xlib: what it holds is left to the process's end.
    (void)fonts.release();
    (void)clipboard.release();
}

void X11FrontEnd::Close() {
    if (!display) return;
    openFrontEnd = nullptr;
    for (const std::string& line : TakeExitReports()) fprintf(stderr, "%s\n", line.c_str());
    if (lost) {
        display = nullptr;
        return;
    }
    fonts.reset();
    clipboard.reset();
    if (ic) XDestroyIC(ic);
    if (im) XCloseIM(im);
    if (draw) XftDrawDestroy(draw);
    if (windowPicture) XRenderFreePicture(display, windowPicture);
    if (buffer) XFreePixmap(display, buffer);
    if (gc) XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    display = nullptr;
    ic = nullptr, im = nullptr, draw = nullptr, windowPicture = 0, buffer = 0, gc = nullptr;
}

void X11FrontEnd::CreateBuffer(int newWidth, int newHeight) {
    Pixmap fresh = XCreatePixmap(display, window, static_cast<unsigned>(newWidth), static_cast<unsigned>(newHeight),
                                 static_cast<unsigned>(depth));
    XSetForeground(display, gc, WhitePixel(display, screen));
    XFillRectangle(display, fresh, gc, 0, 0, static_cast<unsigned>(newWidth), static_cast<unsigned>(newHeight));
    if (buffer) {
        XCopyArea(display, buffer, fresh, gc, 0, 0, static_cast<unsigned>(std::min(width, newWidth)),
                  static_cast<unsigned>(std::min(height, newHeight)), 0, 0);
        XFreePixmap(display, buffer);
    }
    buffer = fresh;
    width = newWidth;
    height = newHeight;
    if (draw) XftDrawChange(draw, buffer);
    else draw = XftDrawCreate(display, buffer, visual, colormap);
    lineHeights.clear();
    Damage(RECT{0, 0, width, height});
}

FontMetrics X11FrontEnd::MeasureFont(const LOGFONT& font) {
    // The last measures stand in once the display is gone.
    if (!Usable()) return FontMetrics{8, 16, 12};
    return fonts->Measure(font);
}

const Look& X11FrontEnd::ChromeLook() { return X11ChromeLook(); }

int X11FrontEnd::TextWidth(const LOGFONT& font, const char* utf8, size_t length) {
    if (utf8 == nullptr || !Usable()) return 0;
    const X11Font& f = fonts->Get(font);
    // Every character one cell, as on the terminal: columns line up.
    if (!f.proportional) return static_cast<int>(std::min<size_t>(Utf8CharCount(utf8, length), 1u << 20)) * f.cellWidth;
    return fonts->Width(f, ShownCodePoints(utf8, length));
}

void X11FrontEnd::SetClip(const ClipRegion& clip) {
    std::vector<XRectangle> rects;
    rects.reserve(clip.rects.size());
    for (const RECT& r : clip.rects) {
        RECT c = Intersect(r, RECT{0, 0, width, height});
        if (Empty(c)) continue;
        rects.push_back(XRectangle{static_cast<short>(c.left), static_cast<short>(c.top),
                                   static_cast<unsigned short>(c.right - c.left),
                                   static_cast<unsigned short>(c.bottom - c.top)});
    }
    XftDrawSetClipRectangles(draw, 0, 0, rects.data(), static_cast<int>(rects.size()));
}

void X11FrontEnd::Damage(const RECT& rc) {
    RECT r = Intersect(rc, RECT{0, 0, width, height});
    if (Empty(r)) return;
    if (!damaged) damage = r;
    else damage = RECT{std::min(damage.left, r.left), std::min(damage.top, r.top), std::max(damage.right, r.right),
                       std::max(damage.bottom, r.bottom)};
    damaged = true;
}

void X11FrontEnd::Fill(const ClipRegion& clip, const RECT& rc, COLORREF color) {
    RECT r = Intersect(rc, RECT{-1, -1, width + 1, height + 1});
    if (Empty(r)) return;
    XftColor c = ColorOf(display, visual, colormap, color);
    XftDrawRect(draw, &c, r.left, r.top, static_cast<unsigned>(r.right - r.left), static_cast<unsigned>(r.bottom - r.top));
    for (const RECT& part : clip.rects) Damage(Intersect(part, r));
}

void X11FrontEnd::DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8,
                           size_t length, const TextStyle& style) {
    if (utf8 == nullptr || clip.rects.empty() || !Usable()) return;
    LOGFONT record = font;
    if (style.bold && record.lfWeight < FW_BOLD) record.lfWeight = FW_BOLD;
    if (style.italic) record.lfItalic = 1;
    const X11Font& f = fonts->Get(record);
    if (!f.xft) return;
    std::vector<XftCharSpec> glyphs;
    int pen = x;
    for (size_t pos = 0; pos < length;) {
        if (pen > width) break;
        const unsigned char first = static_cast<unsigned char>(utf8[pos]);
        uint32_t ch = first < 0x80 ? (++pos, first) : DecodeUtf8(utf8, length, &pos);
        ch = ShowableCodePoint(ch);
        const int advance = fonts->Advance(f, ch);
        // Glyphs wholly left of the buffer are left out: their places would not fit the glyph record.
        if (ch != ' ' && pen + advance + glyphSlack > 0)
            glyphs.push_back(XftCharSpec{ch, static_cast<short>(pen), static_cast<short>(y + f.ascent)});
        pen += advance;
    }
    const RECT run{x, y, pen, y + f.height};
    SetClip(clip);
    if (style.opaque) Fill(clip, run, style.bg);
    XftColor fg = ColorOf(display, visual, colormap, style.fg);
    if (!glyphs.empty()) XftDrawCharSpec(draw, &fg, f.xft, glyphs.data(), static_cast<int>(glyphs.size()));
    const int lineWidth = run.right - run.left;
    if ((f.underline || style.underline) && lineWidth > 0)
        XftDrawRect(draw, &fg, x, y + f.ascent + 1, static_cast<unsigned>(lineWidth), 1);
    if ((f.strikeout || style.strikeout) && lineWidth > 0)
        XftDrawRect(draw, &fg, x, y + f.ascent - f.ascent / 3, static_cast<unsigned>(lineWidth), 1);
    for (const RECT& part : clip.rects)
        Damage(Intersect(part, RECT{run.left - glyphSlack, run.top, run.right + glyphSlack, run.bottom}));
    if (lineHeights.size() > 4096) lineHeights.clear();
    lineHeights[y] = f.height;
}

void X11FrontEnd::FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) {
    if (clip.rects.empty() || !Usable()) return;
    SetClip(clip);
    Fill(clip, rc, color);
}

void X11FrontEnd::DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg, COLORREF bg) {
    if (clip.rects.empty() || !Usable() || Empty(rc)) return;
    SetClip(clip);
    for (const FrameLine& line : FrameLines(rc, frameStyle, fg, bg)) Fill(clip, line.rect, line.color);
}

void X11FrontEnd::DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) {
    if (!icon.pixels || icon.width <= 0 || icon.height <= 0 || icon.width > 256 || icon.height > 256 ||
        clip.rects.empty() || !Usable())
        return;
    SetClip(clip);
    // Runs of one colour along each row.
    for (int row = 0; row < icon.height; ++row) {
        const BYTE* pixels = icon.pixels + static_cast<size_t>(row) * icon.width;
        for (int col = 0; col < icon.width;) {
            int end = col + 1;
            while (end < icon.width && (pixels[end] & 0x0F) == (pixels[col] & 0x0F)) ++end;
            XftColor c = ColorOf(display, visual, colormap, CellFrontEnd::IconColor(pixels[col]));
            XftDrawRect(draw, &c, x + col, y + row, static_cast<unsigned>(end - col), 1);
            col = end;
        }
    }
    for (const RECT& part : clip.rects) Damage(Intersect(part, RECT{x, y, x + icon.width, y + icon.height}));
}

void X11FrontEnd::Refresh(const RECT& rc) {
    RECT area = Intersect(rc, RECT{0, 0, width, height});
    if (Empty(area)) return;
    XSetFunction(display, gc, GXcopy);
    XCopyArea(display, buffer, window, gc, area.left, area.top, static_cast<unsigned>(area.right - area.left),
              static_cast<unsigned>(area.bottom - area.top), area.left, area.top);
    if (windowPicture) {
        const XRenderColor shade{0, 0, 0, 0x6000};
        for (const RECT& shadow : shown.shadows) {
            RECT s = Intersect(shadow, area);
            if (!Empty(s))
                XRenderFillRectangle(display, PictOpOver, windowPicture, &shade, s.left, s.top,
                                     static_cast<unsigned>(s.right - s.left), static_cast<unsigned>(s.bottom - s.top));
        }
    }
    if (shown.caretVisible && !shown.busy) {
        RECT c = Intersect(caretRect, area);
        if (!Empty(c)) {
            XSetFunction(display, gc, GXinvert);
            XFillRectangle(display, window, gc, c.left, c.top, static_cast<unsigned>(c.right - c.left),
                           static_cast<unsigned>(c.bottom - c.top));
            XSetFunction(display, gc, GXcopy);
        }
    }
}

void X11FrontEnd::Present(const PresentInfo& info) {
    if (!Usable()) return;
    std::vector<RECT> areas;
    if (damaged) areas.push_back(damage);
    damaged = false;

    RECT caret{0, 0, 0, 0};
    if (info.caretVisible && !info.busy) {
        auto line = lineHeights.find(info.caretY);
        int caretHeight = line != lineHeights.end() ? line->second : X11SystemCharSize().charHeight;
        caret = RECT{info.caretX, info.caretY, info.caretX + caretWidth, info.caretY + caretHeight};
    }
    const bool caretWasShown = shown.caretVisible && !shown.busy;
    if (caretWasShown) areas.push_back(caretRect);
    if (!Empty(caret)) areas.push_back(caret);
    if (!SameRects(info.shadows, shown.shadows)) {
        areas.insert(areas.end(), shown.shadows.begin(), shown.shadows.end());
        areas.insert(areas.end(), info.shadows.begin(), info.shadows.end());
    }
    if (info.busy != busyShown) {
        if (cursorsCreated) XDefineCursor(display, window, info.busy ? watch : ibeam);
        busyShown = info.busy;
    }
    shown = info;
    caretRect = caret;
    for (const RECT& area : areas) Refresh(area);
    XFlush(display);
    if (!cursorsCreated) CreateCursors();
}

// The X window carries the main window's title and class icon, as the core
// hands them over with its surface.
SurfaceId X11FrontEnd::CreateSurface(const SurfaceSpec& spec) {
    SurfaceId surface = OneScreenFrontEnd::CreateSurface(spec);
    if (spec.kind == SurfaceKind::Main && mainSurface == 0) {
        mainSurface = surface;
        ShowTitle(spec.title);
        if (spec.icon && Usable()) SetIcon(*spec.icon);
    }
    return surface;
}

void X11FrontEnd::SetSurfaceTitle(SurfaceId surface, const std::string& text) {
    OneScreenFrontEnd::SetSurfaceTitle(surface, text);
    if (surface == mainSurface) ShowTitle(text);
}

void X11FrontEnd::DestroySurface(SurfaceId surface) {
    OneScreenFrontEnd::DestroySurface(surface);
    if (surface == mainSurface) mainSurface = 0;
}

void X11FrontEnd::ShowTitle(const std::string& text) {
    std::string now = ShowableTitle(text);
    if (!Usable() || now == title) return;
    title = now;
    XChangeProperty(display, window, netWmName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    std::string latin = Latin1FromUtf8(title);
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin.data()), static_cast<int>(latin.size()));
}

void X11FrontEnd::SetIcon(const ICONIMAGE& icon) {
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

void X11FrontEnd::ClipboardChanged(const std::string& text) {
    if (!Usable()) return;
    clipboard->Offer(text, lastTime);
    XFlush(display);
}

void X11FrontEnd::Beep() {
    if (!Usable()) return;
    XBell(display, 0);
    XFlush(display);
}

void X11FrontEnd::Exit(int status) {
    Close();
    std::exit(status);
}

void X11FrontEnd::EndSession(int signal) {
    Close();
    GuardEndBySignal(signal);
}

}  // namespace platform
