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

// The visible part of a window: drawing outside every rectangle is dropped.
// Rectangles are in screen pixels and do not overlap.
struct ClipRegion {
    std::vector<RECT> rects;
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

enum class EventKind { Key, Mouse, Resize, Paste, SessionEnd };
enum class MouseAction { Down, Up, Move, WheelUp, WheelDown };

struct InputEvent {
    EventKind kind = EventKind::Key;
    // Key: the virtual key, the character it types (0 for none) and the modifiers.
    UINT vk = 0;
    uint32_t ch = 0;
    UINT mods = 0;  // KMOD_*
    // Mouse: position in screen pixels, left button only besides the wheel.
    MouseAction action = MouseAction::Down;
    int x = 0;
    int y = 0;
    // Paste: the pasted bytes.
    std::string text;
    // SessionEnd: the signal that ends the process (a hang-up for a lost terminal).
    int signal = 0;
};

// What a frame shows besides the drawn cells.
struct PresentInfo {
    bool caretVisible = false;
    int caretX = 0;  // screen pixels
    int caretY = 0;
    std::vector<RECT> shadows;  // areas darkened under pop-up windows
    bool busy = false;          // the wait cursor is shown
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Screen size in pixels.
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual FontMetrics MeasureFont(const LOGFONT& font) = 0;
    // How chrome looks and measures on this front end (platform/look/look.h).
    virtual const Look& ChromeLook() = 0;
    // Width in pixels of UTF-8 text in a font.
    virtual int TextWidth(const LOGFONT& font, const char* utf8, size_t length) = 0;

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
// The colour of an icon pixel: the classic 16 colours of the system palette.
COLORREF IconPaletteColor(BYTE index);

}  // namespace platform
