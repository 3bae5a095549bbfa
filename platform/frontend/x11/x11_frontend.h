// The X front end: every top-level window is an X window of its own, framed
// by the window manager (pop-ups bare, above it all). Each is drawn with Xft
// into its own back buffer; a frame copies what changed to the windows and
// adds the caret. Input comes through the input method; the CLIPBOARD
// selection is the outside clipboard.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/frontend.h"
#include "platform/frontend/x11/x11_clipboard.h"
#include "platform/frontend/x11/x11_fonts.h"

namespace platform {

class X11FrontEnd : public FrontEnd {
  public:
    // A surface's side in pixels stays within what X's 16-bit sizes hold.
    static constexpr int MaxSide = 16383;
    // How long a paste waits for another program's text.
    static constexpr int PasteTimeoutMs = 2000;

    X11FrontEnd();
    ~X11FrontEnd() override;

    // Opens the display (DISPLAY); false with the reason when it cannot be
    // opened. The windows come with the surfaces.
    bool Open(std::string* problem);
    // Closes the windows and the display, then prints the program's exit
    // reports; later calls do nothing.
    void Close();
    // The connection broke: from now on nothing is sent to the display.
    void ConnectionLost();

    FrontEndTraits Traits() override;
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    FontMetrics MeasureFont(const LOGFONT& font) override;
    const Look& ChromeLook() override;
    int TextWidth(const LOGFONT& font, const char* utf8, size_t length) override;
    void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8, size_t length,
                  const TextStyle& style) override;
    void FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) override;
    void DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg, COLORREF bg) override;
    void DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) override;
    bool MoveArea(SurfaceId surface, const RECT& area, int dx, int dy) override;
    void Present(const PresentInfo& info) override;
    bool NextEvent(InputEvent* event, int timeoutMs) override;
    uint32_t NowMs() override;
    void ClipboardChanged(const std::string& text) override;
    bool OutsideClipboardText(std::string* text) override;
    SurfaceId CreateSurface(const SurfaceSpec& spec) override;
    void PlaceSurface(SurfaceId surface, const RECT& rect, bool maximized) override;
    void SetSurfaceTitle(SurfaceId surface, const std::string& text) override;
    void ShowSurface(SurfaceId surface, bool visible) override;
    void RaiseSurface(SurfaceId surface) override;
    void DestroySurface(SurfaceId surface) override;
    void Beep() override;
    [[noreturn]] void Exit(int status) override;
    [[noreturn]] void EndSession(int signal) override;

  private:
    // A top-level window's X window and what is drawn for it.
    struct Surface {
        SurfaceId id = 0;
        SurfaceKind kind = SurfaceKind::Main;
        SurfaceId owner = 0;
        Window window = 0;
        Pixmap buffer = 0;
        XftDraw* draw = nullptr;
        int width = 1, height = 1;
        RECT rect{};  // root pixels, as the core and the front end last agreed
        // Placements sent to the server whose ConfigureNotify has not come back:
        // they are no news to the core.
        std::vector<RECT> placing;
        bool visible = false;
        bool viewable = false;  // mapped on the screen: it may take the focus
        bool damaged = false;
        RECT damage{0, 0, 0, 0};
        // The height of the text last drawn at each line top, for the caret's height.
        std::map<int, int> lineHeights;
        std::string title;
    };

    bool Usable() const { return display && !lost; }
    Surface* Find(SurfaceId id);
    Surface* SurfaceOfWindow(Window window);
    // Makes the surface a drawing names the target, its clip set; false when it names none.
    bool SetClip(const ClipRegion& clip);
    void SizeBuffer(Surface& s, int newWidth, int newHeight);
    void SetSizeHints(const Surface& s);
    // On the target.
    void Fill(const ClipRegion& clip, const RECT& rc, COLORREF color);
    void Damage(const RECT& rc);
    void Damage(Surface& s, const RECT& rc);
    Cursor CursorFor(CursorShape shape) const;
    // Copies an area of a surface's buffer to its window with the caret over it.
    void Refresh(Surface& s, const RECT& area);
    void Focus(Surface& s);
    // While a pop-up is shown the pointer and keyboard are held, so a click
    // anywhere comes to us and closes a menu; let go with the last one.
    void UpdateGrab();
    void Dispatch(XEvent& event);
    void SurfaceConfigured(Surface& s, XConfigureEvent& event);
    void KeyPressed(XKeyEvent& key);
    void NoticeClipboardOwner();
    void MouseEvent(SurfaceId surface, MouseAction action, int x, int y, unsigned state);
    void ShowTitle(Surface& s, const std::string& text);
    void SetIcon(Window window, const ICONIMAGE& icon);
    void SetAtoms(Window window, Atom property, const std::vector<Atom>& values);
    void CreateInputContext(Window client);

    Display* display = nullptr;
    bool lost = false;
    int screen = 0;
    Window root = 0;
    Visual* visual = nullptr;
    Colormap colormap = 0;
    int depth = 0;
    int screenWidth = 0, screenHeight = 0;
    // Never mapped: owns the clipboard and stands for the program before and after its windows.
    Window hidden = 0;
    GC gc = nullptr;
    XIM im = nullptr;
    XIC ic = nullptr;
    long imEvents = 0;  // what the input method needs to see of a window
    Cursor arrow = 0, ibeam = 0, watch = 0, sizeNS = 0, sizeWE = 0, sizeNWSE = 0, sizeNESW = 0;
    Cursor cursorShown = 0;
    Atom wmProtocols = 0, wmDeleteWindow = 0, netWmName = 0, netWmIcon = 0, utf8String = 0;
    Atom netWmWindowType = 0, netWmState = 0;

    std::map<SurfaceId, Surface> surfaces;
    Surface* target = nullptr;  // where drawing goes, and its buffer's Xft
    XftDraw* draw = nullptr;
    SurfaceId nextSurface = 1;
    std::vector<SurfaceId> popupsShown;  // oldest first
    bool grabbed = false;
    SurfaceId focusWanted = 0;   // takes the focus once it is mapped
    SurfaceId lastRaised = 0;    // an owned window raised right after it came with it

    std::unique_ptr<X11FontCache> fonts;
    std::unique_ptr<X11Clipboard> clipboard;
    std::deque<InputEvent> events;
    Time lastTime = CurrentTime;
    Window knownOwner = None;  // the clipboard's owner the program was last told of

    // What the windows show over the buffers.
    PresentInfo shown;
    RECT caretRect{0, 0, 0, 0};
    SurfaceId caretOn = 0;
};

}  // namespace platform
