// The seam between the platform core and whatever shows its windows: a
// terminal, a test harness, one day a real window. Everything above this file
// speaks pixels, fonts and COLORREFs; what is below decides how they look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/platform.h"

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
    std::vector<RECT> rects;
    SurfaceId surface = 0;  // where the drawing lands
    bool Contains(int x, int y) const {
        for (const RECT& r : rects)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    }
};

struct FontMetrics {
    int charWidth;   // advance of every character (fixed-pitch fonts)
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

enum class EventKind { Key, Mouse, Resize, Paste, SessionEnd, SurfaceClosed, SurfacePlaced };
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
    // Mouse, SurfaceClosed, SurfacePlaced: the surface the event belongs to.
    // Keys go to the focus whatever surface they name.
    SurfaceId surface = 0;
    // SurfacePlaced: where the surface now lies, screen pixels, as a person
    // moved or sized it from outside.
    RECT rect{};
    // Paste: the pasted bytes.
    std::string text;
    // SessionEnd: the signal that ends the process (a hang-up for a lost terminal).
    int signal = 0;
};

// What a frame shows besides the drawn cells.
struct PresentInfo {
    bool caretVisible = false;
    int caretX = 0;  // pixels of the caret's surface
    int caretY = 0;
    SurfaceId caretSurface = 0;
    std::vector<RECT> shadows;  // areas darkened under pop-up windows (one screen only)
    bool busy = false;          // the wait cursor is shown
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
    // Width in pixels of UTF-8 text in a font.
    virtual int TextWidth(const LOGFONT& font, const char* utf8, size_t length) = 0;

    // Drawing lands on clip.surface; coordinates are in its pixels.
    virtual void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font,
                          const char* utf8, size_t length, const TextStyle& style) = 0;
    virtual void FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) = 0;
    virtual void DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle,
                           COLORREF fg, COLORREF bg) = 0;
    virtual void DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) = 0;

    // Shows what was drawn since the last frame; only what changed need go out.
    virtual void Present(const PresentInfo& info) = 0;
    // The next input event, waiting at most timeoutMs (0: do not wait).
    virtual bool NextEvent(InputEvent* event, int timeoutMs) = 0;
    // Milliseconds from an arbitrary start, wrapping at 2^32.
    virtual uint32_t NowMs() = 0;
    // The program copied text: hand it on to the world outside where possible.
    virtual void ClipboardChanged(const std::string& text) = 0;
    // MessageBeep: the user is told something was refused.
    virtual void Beep() = 0;
    // The program ends with this status: restore what the front end changed.
    [[noreturn]] virtual void Exit(int status) = 0;
    // The session ends by a signal after the windows had their WM_ENDSESSION:
    // restore what the front end changed and end the process by that signal.
    [[noreturn]] virtual void EndSession(int signal) = 0;
};

FrontEnd* CurrentFrontEnd();
void SetFrontEnd(FrontEnd* frontEnd);

// Colour mapping shared by every front end: the 20-entry system palette and the
// resolution of palette-relative COLORREFs (an index beyond the palette is entry 0).
COLORREF SystemPaletteEntry(unsigned index);
COLORREF ResolveColorRef(COLORREF color);

}  // namespace platform
