// The X front end: the display, drawing with Xft into the surfaces' back
// buffers, frames, the clipboard selection and the endings.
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
#include "platform/frontend/x11/x11_look.h"

namespace platform {

namespace {

// In device pixels, counted rightwards from the caret x that Present is given.
constexpr int caretWidth = 2;
// Glyphs may reach a little beyond their cells (italics, accents).
constexpr int glyphSlack = 2;

// Xlib's I/O error handler gets only the display, so DisplayLost reaches the front end through
// this pointer. Open sets it; Close and DisplayLost clear it.
X11FrontEnd* openFrontEnd = nullptr;

// The display is gone: no more input can come, the session ends as by a
// hang-up. Xlib ends the process after this handler, so the ending runs here,
// with the front end no longer touching the connection.
int DisplayLost(Display*) {
    // The pointer is cleared first, so coming through here again goes straight to the guard.
    // ConnectionLost has to run before the session ends, because a Close during that ending must
    // already see the connection as lost.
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

// Counts inverted rectangles as empty too, which is what Intersect relies on.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The characters a run of text shows, a byte outside a valid sequence as one of its own.
std::vector<FcChar32> ShownCodePoints(const char* utf8, size_t length) {
    // The byte count is an upper bound on the characters, so the vector does not grow again. The
    // loop ends because decoding moves pos forward.
    std::vector<FcChar32> shown;
    shown.reserve(length);
    for (size_t pos = 0; pos < length;) shown.push_back(ShowableCodePoint(DecodeUtf8(utf8, length, &pos)));
    return shown;
}

// Multiplying by 0x101 spreads 8 bits over the 16 that XRender uses: 0x80 becomes 0x8080 and 0xFF
// becomes 0xFFFF, so full intensity stays full. Alpha is always opaque.
XftColor ColorOf(Display* display, Visual* visual, Colormap colormap, COLORREF color) {
    XRenderColor render{static_cast<unsigned short>(GetRValue(color) * 0x101),
                        static_cast<unsigned short>(GetGValue(color) * 0x101),
                        static_cast<unsigned short>(GetBValue(color) * 0x101), 0xFFFF};
    XftColor out{};
    XftColorAllocValue(display, visual, colormap, &render, &out);
    return out;
}

}  // namespace

X11FrontEnd::X11FrontEnd() = default;

// Close returns at once when display is null, so destruction after an explicit Close or a failed
// Open does nothing more.
X11FrontEnd::~X11FrontEnd() { Close(); }

// Returns false with a text in problem, which must not be null, if there is no display. The locale
// is settled before the display and input method are opened, and the process-wide Xlib handlers go
// in last, once the members they lead to exist.
bool X11FrontEnd::Open(std::string* problem) {
    // The input method composes in the locale's encoding: UTF-8 is taken, as on the terminal.
    setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || (strcmp(codeset, "UTF-8") != 0 && strcmp(codeset, "utf8") != 0)) setlocale(LC_CTYPE, "C.UTF-8");
    // Takes the input method's name from the environment (XMODIFIERS). It has to follow setlocale
    // and precede XOpenIM, which uses both.
    XSetLocaleModifiers("");
    display = XOpenDisplay(nullptr);
    if (!Usable()) {
        *problem = "the display could not be opened";
        return false;
    }
    screen = DefaultScreen(display);
    root = RootWindow(display, screen);
    visual = DefaultVisual(display, screen);
    colormap = DefaultColormap(display, screen);
    depth = DefaultDepth(display, screen);
    screenWidth = std::clamp(DisplayWidth(display, screen), 1, MaxSide);
    screenHeight = std::clamp(DisplayHeight(display, screen), 1, MaxSide);
    // The resource string is null when the server holds none; the DPI is then 96.
    fonts = std::make_unique<X11FontCache>(display, screen, DpiFromResources(XResourceManagerString(display)));

    // This window is not mapped here. It stands for the program in clipboard exchanges, which
    // report through property changes, and gives gc its depth, which must match the buffers and
    // windows gc later draws on.
    hidden = XCreateWindow(display, root, -1, -1, 1, 1, 0, depth, InputOutput, visual, 0, nullptr);
    XSelectInput(display, hidden, PropertyChangeMask);
    clipboard = std::make_unique<X11Clipboard>(display, hidden);
    NoticeClipboardOwner();  // text another program offered before we started

    // False asks the server to create a missing atom, so these names work even if no window
    // manager has defined them yet.
    wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    netWmWindowType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    utf8String = XInternAtom(display, "UTF8_STRING", False);

    gc = XCreateGC(display, hidden, 0, nullptr);
    arrow = XCreateFontCursor(display, XC_left_ptr);
    ibeam = XCreateFontCursor(display, XC_xterm);
    watch = XCreateFontCursor(display, XC_watch);
    sizeNS = XCreateFontCursor(display, XC_sb_v_double_arrow);
    sizeWE = XCreateFontCursor(display, XC_sb_h_double_arrow);
    sizeNWSE = XCreateFontCursor(display, XC_bottom_right_corner);
    sizeNESW = XCreateFontCursor(display, XC_bottom_left_corner);
    cursorShown = arrow;
    // Null when no input method answers; Close allows for that.
    im = XOpenIM(display, nullptr, nullptr, nullptr);

    // Ending signals are taken as the terminal takes them: noted, then ended outside the handler.
    GuardInstallHandlers();
    // Set before the handler is installed, so a connection lost from here on finds the front end.
    openFrontEnd = this;
    XSetIOErrorHandler(DisplayLost);
    XSetErrorHandler(IgnoreProtocolError);
    XFlush(display);
    return true;
}

void X11FrontEnd::ConnectionLost() {
    // Close reads this and then skips its Xlib calls. The two owners below are released rather
    // than reset because the font cache's destructor would close its fonts over the dead
    // connection.
    lost = true;
    // Nothing more may reach Xlib: what it holds is left to the process's end.
    (void)fonts.release();
    (void)clipboard.release();
}

// Frees in reverse order of dependence and may be called repeatedly: display is null afterwards,
// which the first test catches.
void X11FrontEnd::Close() {
    if (!display) return;
    // If the connection breaks during the teardown, DisplayLost must not come back into a
    // half-closed front end.
    openFrontEnd = nullptr;
    // Printed before the test for a lost connection, so the reports appear either way.
    for (const std::string& line : TakeExitReports()) fprintf(stderr, "%s\n", line.c_str());
    if (lost) {
        display = nullptr;
        return;
    }
    // The cache closes its fonts through display, so it has to go before XCloseDisplay.
    fonts.reset();
    clipboard.reset();
    // Input contexts belong to the input method and must be destroyed before it is closed.
    if (ic) XDestroyIC(ic);
    if (im) XCloseIM(im);
    // Each Xft drawable refers to its pixmap, so it goes first.
    for (auto& [id, surface] : surfaces) {
        if (surface.draw) XftDrawDestroy(surface.draw);
        if (surface.buffer) XFreePixmap(display, surface.buffer);
        XDestroyWindow(display, surface.window);
    }
    surfaces.clear();
    // Both pointed into the surfaces just cleared.
    target = nullptr, draw = nullptr;
    if (gc) XFreeGC(display, gc);
    XDestroyWindow(display, hidden);
    XCloseDisplay(display);
    display = nullptr;
    ic = nullptr, im = nullptr, gc = nullptr, hidden = 0;
}

// A buffer of the new size keeps what the old one showed; the rest is white
// until the core paints it.
void X11FrontEnd::SizeBuffer(Surface& s, int newWidth, int newHeight) {
    // X refuses pixmaps with a zero side, hence the lower bound of 1. The early return also needs
    // an existing buffer, so a first call creates one whatever the recorded size.
    newWidth = std::clamp(newWidth, 1, MaxSide);
    newHeight = std::clamp(newHeight, 1, MaxSide);
    if (s.buffer && newWidth == s.width && newHeight == s.height) return;
    Pixmap fresh = XCreatePixmap(display, s.window, static_cast<unsigned>(newWidth), static_cast<unsigned>(newHeight),
                                 static_cast<unsigned>(depth));
    // A new pixmap's contents are undefined. Fill and copy count on gc being in GXcopy mode, which
    // Refresh restores after inverting the caret.
    XSetForeground(display, gc, WhitePixel(display, screen));
    XFillRectangle(display, fresh, gc, 0, 0, static_cast<unsigned>(newWidth), static_cast<unsigned>(newHeight));
    if (s.buffer) {
        // Only the common part is copied: from 800x600 to 1000x500 that is 800x500.
        XCopyArea(display, s.buffer, fresh, gc, 0, 0, static_cast<unsigned>(std::min(s.width, newWidth)),
                  static_cast<unsigned>(std::min(s.height, newHeight)), 0, 0);
        XFreePixmap(display, s.buffer);
    }
    s.buffer = fresh;
    s.width = newWidth;
    s.height = newHeight;
    // Rebinding keeps the same XftDraw, so a draw pointer set by SetClip stays valid over a
    // resize.
    if (s.draw) XftDrawChange(s.draw, s.buffer);
    else s.draw = XftDrawCreate(display, s.buffer, visual, colormap);
    // Until text is drawn again at a given top, a caret there gets the system font's height.
    s.lineHeights.clear();
    Damage(s, RECT{0, 0, s.width, s.height});
}

// Gives cell width, line height and ascent in pixels. The fixed numbers avoid fonts, which is null
// after ConnectionLost.
FontMetrics X11FrontEnd::MeasureFont(const LOGFONT& font) {
    // The last measures stand in once the display is gone.
    if (!Usable()) return FontMetrics{8, 16, 12};
    return fonts->Measure(font);
}

const Look& X11FrontEnd::ChromeLook() { return X11ChromeLook(); }

int X11FrontEnd::TextWidth(const LOGFONT& font, const char* utf8, size_t length) {
    if (utf8 == nullptr || !Usable()) return 0;
    // The cap on the character count keeps the product within an int: at 8 pixels a cell it stops
    // at 8388608. Proportional text is measured after the same substitution of characters that
    // DrawText applies.
    const X11Font& f = fonts->Get(font);
    // Every character one cell, as on the terminal: columns line up.
    if (!f.proportional) return static_cast<int>(std::min<size_t>(Utf8CharCount(utf8, length), 1u << 20)) * f.cellWidth;
    return fonts->Width(f, ShownCodePoints(utf8, length));
}

// Selects the surface for the drawing that follows: target and draw are what Fill and the
// one-argument Damage use. After a false return draw is null, so callers must stop there.
bool X11FrontEnd::SetClip(const ClipRegion& clip) {
    Surface* s = Find(clip.surface);
    target = s;
    draw = s ? s->draw : nullptr;
    if (!draw) return false;
    std::vector<XRectangle> rects;
    rects.reserve(clip.rects.size());
    for (const RECT& r : clip.rects) {
        // Cutting to the surface first removes negative coordinates and bounds the rest before
        // they are narrowed to 16 bits.
        RECT c = Intersect(r, RECT{0, 0, s->width, s->height});
        if (Empty(c)) continue;
        rects.push_back(XRectangle{static_cast<short>(c.left), static_cast<short>(c.top),
                                   static_cast<unsigned short>(c.right - c.left),
                                   static_cast<unsigned short>(c.bottom - c.top)});
    }
    XftDrawSetClipRectangles(draw, 0, 0, rects.data(), static_cast<int>(rects.size()));
    return true;
}

// Keeps one bounding box per surface: 0..10 and 50..60 on both axes become 0..60. The excess does
// no harm, since Refresh copies finished pixels from the buffer.
void X11FrontEnd::Damage(Surface& s, const RECT& rc) {
    RECT r = Intersect(rc, RECT{0, 0, s.width, s.height});
    if (Empty(r)) return;
    if (!s.damaged) s.damage = r;
    else s.damage = RECT{std::min(s.damage.left, r.left), std::min(s.damage.top, r.top),
                         std::max(s.damage.right, r.right), std::max(s.damage.bottom, r.bottom)};
    s.damaged = true;
}

// Needs a successful SetClip before it, as target is dereferenced unchecked.
void X11FrontEnd::Damage(const RECT& rc) { Damage(*target, rc); }

// SetClip must have succeeded with the same clip. The rectangle is cut to one pixel beyond the
// buffer, which keeps huge coordinates out of the X request, and damage is noted only where the
// clip lets paint through.
void X11FrontEnd::Fill(const ClipRegion& clip, const RECT& rc, COLORREF color) {
    RECT r = Intersect(rc, RECT{-1, -1, target->width + 1, target->height + 1});
    if (Empty(r)) return;
    XftColor c = ColorOf(display, visual, colormap, color);
    XftDrawRect(draw, &c, r.left, r.top, static_cast<unsigned>(r.right - r.left), static_cast<unsigned>(r.bottom - r.top));
    for (const RECT& part : clip.rects) Damage(Intersect(part, r));
}

// Here y is the top of the line; glyphs sit on the baseline at y plus the ascent. One pass places
// the glyphs and finds the run's width, then background, glyphs and lines are painted in that
// order so none covers the next.
void X11FrontEnd::DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8,
                           size_t length, const TextStyle& style) {
    if (utf8 == nullptr || clip.rects.empty() || !Usable()) return;
    // Bold and italic change a copy of the record and so select another cached font. Weight is
    // only raised: a record heavier than bold stays as it is.
    LOGFONT record = font;
    if (style.bold && record.lfWeight < FW_BOLD) record.lfWeight = FW_BOLD;
    if (style.italic) record.lfItalic = 1;
    const X11Font& f = fonts->Get(record);
    if (!f.xft || !SetClip(clip)) return;
    std::vector<XftCharSpec> glyphs;
    int pen = x;
    for (size_t pos = 0; pos < length;) {
        // What follows lies right of the buffer. Stopping also bounds pen, and with it the width
        // of the background and lines.
        if (pen > target->width) break;
        const unsigned char first = static_cast<unsigned char>(utf8[pos]);
        // ASCII bytes skip the decoder; both branches move pos forward.
        uint32_t ch = first < 0x80 ? (++pos, first) : DecodeUtf8(utf8, length, &pos);
        ch = ShowableCodePoint(ch);
        // With an advance of 8 and a slack of 2, a glyph at pen -9 is kept, as it may still reach
        // in, and one at -10 is dropped. Spaces get no glyph but still move the pen.
        const int advance = fonts->Advance(f, ch);
        // Glyphs wholly left of the buffer are left out: their places would not fit the glyph record.
        if (ch != ' ' && pen + advance + glyphSlack > 0)
            glyphs.push_back(XftCharSpec{ch, static_cast<short>(pen), static_cast<short>(y + f.ascent)});
        pen += advance;
    }
    const RECT run{x, y, pen, y + f.height};
    if (style.opaque) Fill(clip, run, style.bg);
    XftColor fg = ColorOf(display, visual, colormap, style.fg);
    if (!glyphs.empty()) XftDrawCharSpec(draw, &fg, f.xft, glyphs.data(), static_cast<int>(glyphs.size()));
    const int lineWidth = run.right - run.left;
    // One pixel below the baseline, across spaces as well.
    if ((f.underline || style.underline) && lineWidth > 0)
        XftDrawRect(draw, &fg, x, y + f.ascent + 1, static_cast<unsigned>(lineWidth), 1);
    // A third of the ascent above the baseline: with an ascent of 12, at y + 8.
    if ((f.strikeout || style.strikeout) && lineWidth > 0)
        XftDrawRect(draw, &fg, x, y + f.ascent - f.ascent / 3, static_cast<unsigned>(lineWidth), 1);
    // Widened by the slack on both sides, or the overhang of a slanted glyph would stay in the
    // buffer and not reach the window.
    for (const RECT& part : clip.rects)
        Damage(Intersect(part, RECT{run.left - glyphSlack, run.top, run.right + glyphSlack, run.bottom}));
    // Present looks up the caret's height here by line top; the last text drawn at a top decides.
    // Clearing bounds the map and costs no more than the fallback height until lines are redrawn.
    if (target->lineHeights.size() > 4096) target->lineHeights.clear();
    target->lineHeights[y] = f.height;
}

void X11FrontEnd::FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) {
    if (clip.rects.empty() || !Usable() || !SetClip(clip)) return;
    Fill(clip, rc, color);
}

void X11FrontEnd::DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg, COLORREF bg) {
    if (clip.rects.empty() || !Usable() || Empty(rc)) return;
    if (!SetClip(clip)) return;
    // All lines share one clip, so a single SetClip serves the whole frame.
    for (const FrameLine& line : FrameLines(rc, frameStyle, fg, bg)) Fill(clip, line.rect, line.color);
}

void X11FrontEnd::DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) {
    if (!icon.pixels || icon.width <= 0 || icon.height <= 0 || icon.width > 256 || icon.height > 256 ||
        clip.rects.empty() || !Usable() || !SetClip(clip))
        return;
    // Runs of one colour along each row.
    for (int row = 0; row < icon.height; ++row) {
        // One byte per pixel, rows packed without padding. Only the low four bits decide whether
        // neighbours join a run: 7, 7, 7, 0 gives two rectangles, 3 and 1 pixels wide.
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

// False means the surface cannot be used; true with nothing copied means the shift leaves no
// overlap. The uncovered strip keeps its old pixels and is not damaged here, so the caller has to
// repaint it.
bool X11FrontEnd::MoveArea(SurfaceId surface, const RECT& area, int dx, int dy) {
    Surface* s = Find(surface);
    if (!s || !Usable()) return false;
    const RECT block = Intersect(area, RECT{0, 0, s->width, s->height});
    // Where the block lands, cut to the block itself: rows 0..100 moved by -16 land on 0..84, read
    // from 16..100.
    const RECT to = Intersect(RECT{block.left + dx, block.top + dy, block.right + dx, block.bottom + dy}, block);
    if (Empty(to)) return true;
    // The buffer holds no caret: it is put on the window as the frame goes out.
    XSetFunction(display, gc, GXcopy);
    XCopyArea(display, s->buffer, s->buffer, gc, to.left - dx, to.top - dy, static_cast<unsigned>(to.right - to.left),
              static_cast<unsigned>(to.bottom - to.top), to.left, to.top);
    Damage(*s, to);
    // Text heights by line top move with their lines, for the caret's height.
    std::map<int, int> moved;
    // With that same shift, a top of 48 becomes 32, while 0 would become -16 and is dropped. A
    // second map is filled so that a moved entry cannot overwrite one not yet visited.
    for (const auto& [top, height] : s->lineHeights) {
        const bool inBlock = top >= block.top && top < block.bottom;
        if (!inBlock) moved[top] = height;
        else if (top + dy >= block.top && top + dy < block.bottom) moved[top + dy] = height;
    }
    s->lineHeights.swap(moved);
    return true;
}

// Copies the buffer to the window, then inverts the caret on the window alone. Copying the same
// area again therefore removes an old caret.
void X11FrontEnd::Refresh(Surface& s, const RECT& rc) {
    RECT area = Intersect(rc, RECT{0, 0, s.width, s.height});
    if (Empty(area)) return;
    XSetFunction(display, gc, GXcopy);
    XCopyArea(display, s.buffer, s.window, gc, area.left, area.top, static_cast<unsigned>(area.right - area.left),
              static_cast<unsigned>(area.bottom - area.top), area.left, area.top);
    if (caretOn == s.id && shown.caretVisible && !shown.busy) {
        // Only the part just copied is inverted. Caret pixels outside the area are already
        // inverted, and a second time would erase them.
        RECT c = Intersect(caretRect, area);
        if (!Empty(c)) {
            XSetFunction(display, gc, GXinvert);
            XFillRectangle(display, s.window, gc, c.left, c.top, static_cast<unsigned>(c.right - c.left),
                           static_cast<unsigned>(c.bottom - c.top));
            XSetFunction(display, gc, GXcopy);
        }
    }
}

void X11FrontEnd::Present(const PresentInfo& info) {
    lastRaised = 0;
    if (!Usable()) return;
    // The old caret is taken down before shown and caretRect are overwritten, since its place must
    // be refreshed below.
    Surface* oldCaret = (shown.caretVisible && !shown.busy) ? Find(caretOn) : nullptr;
    const RECT oldCaretRect = caretRect;
    Surface* newCaret = (info.caretVisible && !info.busy) ? Find(info.caretSurface) : nullptr;
    RECT caret{0, 0, 0, 0};
    if (newCaret) {
        auto line = newCaret->lineHeights.find(info.caretY);
        int caretHeight = line != newCaret->lineHeights.end() ? line->second : X11SystemCharSize().charHeight;
        caret = RECT{info.caretX, info.caretY, info.caretX + caretWidth, info.caretY + caretHeight};
    }
    Cursor cursor = info.busy ? watch : CursorFor(info.cursor);
    // The cursor is sent to the windows only when it changes.
    if (cursor != cursorShown) {
        cursorShown = cursor;
        for (auto& [id, s] : surfaces) XDefineCursor(display, s.window, cursor);
    }
    // Refresh reads these three, so they must hold the new state before the first window is
    // updated.
    shown = info;
    caretOn = newCaret ? newCaret->id : 0;
    caretRect = caret;
    for (auto& [id, s] : surfaces) {
        if (s.damaged) Refresh(s, s.damage);
        s.damaged = false;
    }
    // Refreshing the old place removes the caret there. If it has not moved, its area is refreshed
    // twice, but each refresh copies clean pixels first, so the inversions do not cancel out.
    if (oldCaret) Refresh(*oldCaret, oldCaretRect);
    if (newCaret && !Empty(caret)) Refresh(*newCaret, caret);
    XFlush(display);
}

void X11FrontEnd::ClipboardChanged(const std::string& text) {
    if (!Usable()) return;
    clipboard->Offer(text, lastTime);
    // Xlib queues requests; without the flush this could wait until something else is sent.
    XFlush(display);
}

void X11FrontEnd::Beep() {
    if (!Usable()) return;
    // Zero is relative to the user's set volume, so the bell rings at that level and not silently.
    XBell(display, 0);
    XFlush(display);
}

void X11FrontEnd::Exit(int status) {
    // std::exit does not destroy objects on the stack, so the display is closed and the reports
    // are printed here first.
    Close();
    std::exit(status);
}

void X11FrontEnd::EndSession(int signal) {
    // With the connection lost this only prints the reports and drops the display pointer, so it
    // can also run from DisplayLost's ending.
    Close();
    GuardEndBySignal(signal);
}

}  // namespace platform
