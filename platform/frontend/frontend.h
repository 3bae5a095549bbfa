// The seam between the platform core and whatever shows its windows: a
// terminal, a test harness, one day a real window. Everything above this file
// speaks pixels, fonts and RGB colours; what is below decides how they look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/rect_list.h"

namespace platform {

class Look;

// A top-level window's surface: on a desktop a window of its own, on a
// one-screen front end (a terminal) a place on that screen. The front end
// numbers them; 0 is no surface, and in input the screen as a whole.
using SurfaceId = uint32_t;

// The visible part of a window: drawing outside every rectangle is dropped.
// Rectangles are in the pixels of the surface drawn on and do not overlap;
// for a one-screen front end every surface's pixels are the screen's.
struct ClipRegion {
    RectList rects;
    SurfaceId surface = 0;  // where the drawing lands
    bool Contains(int x, int y) const {
        for (const RECT& r : rects)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    }
};

struct FontMetrics {
    int charWidth;   // advance of every character (fixed-pitch fonts); of the average letter (variable pitch)
    int charHeight;  // line height
    int ascent;
};

// How a run of text is drawn. Colours are resolved RGB (0x00BBGGRR).
struct TextStyle {
    COLORREF fg = 0;
    COLORREF bg = 0xFFFFFF;
    bool opaque = true;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// Mouse: send moves without a button too where the front end sees them: the
// core chooses the pointer's shape on every mouse event (PresentInfo::cursor).
// ClipboardOffer: another program now offers text on the clipboard (sent when
// the front end notices another owner, at start too), or no longer does
// (`offered` false: the owner left and nobody took over). The text itself is
// asked for only when the program pastes (FrontEnd::OutsideClipboardText).
// SurfaceActivated: the desktop gave a surface the keyboard (a click on its
// frame, a switch between windows); the core makes its window the active one.
enum class EventKind { Key, Mouse, Resize, Paste, SessionEnd, ClipboardOffer, SurfaceClosed,
                       SurfacePlaced, SurfaceActivated };
enum class MouseAction { Down, Up, Move, WheelUp, WheelDown };

struct InputEvent {
    EventKind kind = EventKind::Key;
    // Key: the virtual key, the character it types (0 for none) and the modifiers.
    UINT vk = 0;
    uint32_t ch = 0;
    UINT mods = 0;  // KMOD_*
    // Mouse: position in pixels of the surface named below (of the screen for
    // surface 0), left button only besides the wheel. A capture's moves may
    // lie outside the surface.
    MouseAction action = MouseAction::Down;
    int x = 0;
    int y = 0;
    // Mouse, SurfaceClosed, SurfacePlaced, SurfaceActivated: the surface the event belongs to.
    // Keys go to the focus whatever surface they name.
    SurfaceId surface = 0;
    // SurfacePlaced: where the surface now lies, screen pixels, as a person
    // moved or sized it from outside.
    RECT rect{};
    // Paste: the pasted bytes.
    std::string text;
    // SessionEnd: the signal that ends the process (a hang-up for a lost terminal).
    int signal = 0;
    // ClipboardOffer: true when text is on offer from outside, false when it was taken away.
    bool offered = false;
};

// An event that a surface was closed, placed or activated from outside.
inline InputEvent SurfaceEvent(EventKind kind, SurfaceId surface) {
    InputEvent ev;
    ev.kind = kind;
    ev.surface = surface;
    return ev;
}

// The pointer's shape: the arrow, the I-beam over text, the wait cursor while
// the program is busy, the sizing arrows over a border that sizes its window
// (north-south, west-east, and the two diagonals). The core chooses it as the
// window under the pointer asks (WM_SETCURSOR) on each mouse event, and the
// program changes it by SetCursor at any time (the wait cursor while it works).
enum class CursorShape { Arrow, IBeam, Wait, SizeNS, SizeWE, SizeNWSE, SizeNESW };

// What a frame shows besides the drawn cells.
struct PresentInfo {
    bool caretVisible = false;
    int caretX = 0;  // pixels of the caret's surface
    int caretY = 0;
    // The caret fills caretX, caretY to caretX + caretWidth, caretY + caretHeight:
    // CreateCaret's size (0 there: the look's SM_CXBORDER / SM_CYBORDER; the
    // EDIT caret is that wide and one line high). A character screen shows it
    // as its cursor at the caret's cell and may ignore the size.
    int caretWidth = 0;
    int caretHeight = 0;
    SurfaceId caretSurface = 0;
    std::vector<RECT> shadows;  // areas darkened under pop-up windows (one screen only)
    bool busy = false;          // the wait cursor is shown
    // The pointer's shape wherever the pointer is over the program's windows;
    // Wait exactly when busy. A front end without a pointer may show only busy.
    CursorShape cursor = CursorShape::Arrow;
};

// What a top-level window is to the desktop.
enum class SurfaceKind {
    Main,    // a program's main window
    Dialog,  // a dialog or message box; stays above its owner
    Popup,   // a menu, the system menu, a drop-down list: no decoration, above its owner
};

// A surface as the core creates it. Rectangles are screen pixels and hold the
// whole window as the platform draws it: with its frame and caption when the
// platform draws them, without when the desktop does.
struct SurfaceSpec {
    SurfaceKind kind = SurfaceKind::Main;
    SurfaceId owner = 0;  // dialogs and pop-ups: the surface they belong to
    bool modal = false;   // a dialog that holds its owner's input until it ends
    RECT rect{};
    std::string title;
    const ICONIMAGE* icon = nullptr;  // the window class's icon, or none; copy to keep
};

// How a front end shows top-level windows, asked once when the platform starts.
struct FrontEndTraits {
    // Every top-level window has pixels of its own, origin at its top-left,
    // and top-level windows do not hide each other there (a desktop's windows).
    // Otherwise all share the one screen and draw in its pixels.
    bool surfacesApart = false;
    // The desktop draws the frames and captions of main windows and dialogs
    // (their title and icon go to the surface), so their non-client area
    // holds only the menu bar and scroll bars. Pop-ups keep the look's border.
    bool desktopFrames = false;
    // How the program's main window is first shown: WinMain's nCmdShow.
    int showCommand = SW_SHOWMAXIMIZED;
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    virtual FrontEndTraits Traits() = 0;

    // Top-level surfaces. The core creates one for each top-level window as
    // the window is created (hidden, on top of the others) and keeps it in
    // step: placed when the window moves or is sized, maximised or restored;
    // shown or hidden with the window; titled by SetWindowText; raised with
    // the windows it owns when the window is activated; destroyed with the
    // window, the surfaces it owns first. The front end keeps each surface's
    // pixels between frames: the core draws only what changed. What a person
    // does to a surface from outside comes back as input: SurfaceClosed (the
    // window gets WM_CLOSE, unless it is disabled) and SurfacePlaced (the
    // window is moved and sized there; WM_MOVE or WM_SIZE follow). The core
    // does not echo a placement the front end reported.
    virtual SurfaceId CreateSurface(const SurfaceSpec& spec) = 0;
    virtual void PlaceSurface(SurfaceId surface, const RECT& rect, bool maximized) = 0;
    virtual void SetSurfaceTitle(SurfaceId surface, const std::string& title) = 0;
    virtual void ShowSurface(SurfaceId surface, bool visible) = 0;
    // To the top of the stack; a dialog or pop-up stays above its owner.
    virtual void RaiseSurface(SurfaceId surface) = 0;
    virtual void DestroySurface(SurfaceId surface) = 0;

    // Screen size in pixels.
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual FontMetrics MeasureFont(const LOGFONT& font) = 0;
    // How chrome looks and measures on this front end (platform/look/look.h).
    virtual const Look& ChromeLook() = 0;
    // Width in pixels of UTF-8 text in a font: its glyphs' advances for a
    // variable-pitch record (the pixel look's system font), else characters
    // times charWidth.
    virtual int TextWidth(const LOGFONT& font, const char* utf8, size_t length) = 0;

    // Drawing lands on clip.surface; coordinates are in its pixels.
    virtual void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font,
                          const char* utf8, size_t length, const TextStyle& style) = 0;
    virtual void FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) = 0;
    virtual void DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle,
                           COLORREF fg, COLORREF bg) = 0;
    virtual void DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) = 0;
    // Moves the pixels inside area (pixels of the surface) by dx, dy: what
    // leaves the area is dropped, and what the move uncovers keeps its old
    // pixels until the core repaints it. False when this front end cannot
    // move by so much (a character screen moves whole cells only): the core
    // then repaints the whole area. The caret, the shadows and the busy mark
    // are put on at Present, so they never move with the pixels.
    virtual bool MoveArea(SurfaceId surface, const RECT& area, int dx, int dy) = 0;

    // Shows what was drawn since the last frame; only what changed need go out.
    virtual void Present(const PresentInfo& info) = 0;
    // The next input event, waiting at most timeoutMs (0: do not wait,
    // negative: wait as long as it takes).
    virtual bool NextEvent(InputEvent* event, int timeoutMs) = 0;
    // Milliseconds from an arbitrary start, wrapping at 2^32.
    virtual uint32_t NowMs() = 0;
    // The program copied text: hand it on to the world outside where possible.
    // From then on the program's text is the clipboard's, until another program
    // offers its own (a ClipboardOffer event).
    virtual void ClipboardChanged(const std::string& text) = 0;
    // The text another program offers, after a ClipboardOffer event said it
    // does: asked for when the program reads the clipboard (a paste), at most
    // once each time the clipboard is opened; it may wait briefly for the other
    // program. False when it cannot be had after all (the clipboard is then
    // empty). A front end that cannot ask never sends the event.
    virtual bool OutsideClipboardText(std::string* text) {
        (void)text;
        return false;
    }
    // MessageBeep, whatever its type (the EDIT's refusals, a click on a window
    // that takes no input, an unknown menu letter): the user is told something
    // was refused. The terminal rings its bell; the test harness counts.
    virtual void Beep() = 0;
    // The program ends with this status: restore what the front end changed.
    [[noreturn]] virtual void Exit(int status) = 0;
    // The session ends by a signal after the windows had their WM_ENDSESSION:
    // restore what the front end changed and end the process by that signal.
    [[noreturn]] virtual void EndSession(int signal) = 0;
};

FrontEnd* CurrentFrontEnd();
void SetFrontEnd(FrontEnd* frontEnd);

// Every COLORREF given to a front end is RGB: palette-relative colours and
// system colours are resolved above the seam (platform/gdi/palette.h). An
// icon's pixels are indices into its sixteen colours; this is their RGB (only
// the low four bits of an index count).
COLORREF IconPixelColor(unsigned index);

}  // namespace platform
