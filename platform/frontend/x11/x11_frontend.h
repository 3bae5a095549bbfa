// The X front end: one X window is the platform's screen. Everything is drawn
// with Xft and Xrender into a back buffer; a frame copies what changed to the
// window and adds the caret and the pop-ups' shadows. Input comes through
// the input method; the CLIPBOARD selection is the outside clipboard.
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
#include "platform/frontend/one_screen_surfaces.h"
#include "platform/frontend/x11/x11_clipboard.h"
#include "platform/frontend/x11/x11_fonts.h"

namespace platform {

class X11FrontEnd : public OneScreenFrontEnd {
  public:
    // The window's size before the core sizes anything: the main window's.
    static constexpr int StartWidth = 550;
    static constexpr int StartHeight = 500;
    // How long a paste waits for another program's text.
    static constexpr int PasteTimeoutMs = 2000;

    X11FrontEnd();
    ~X11FrontEnd() override;

    // Opens the display (DISPLAY) and maps the window; false with the reason
    // when no display can be opened.
    bool Open(std::string* problem);
    // Closes the window and the display, then prints the program's exit
    // reports; later calls do nothing.
    void Close();
    // The connection broke: from now on nothing is sent to the display.
    void ConnectionLost();

    int ScreenWidth() override { return width; }
    int ScreenHeight() override { return height; }
    FontMetrics MeasureFont(const LOGFONT& font) override;
    const Look& ChromeLook() override;
    int TextWidth(const LOGFONT& font, const char* utf8, size_t length) override;
    void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8, size_t length,
                  const TextStyle& style) override;
    void FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) override;
    void DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg, COLORREF bg) override;
    void DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) override;
    void Present(const PresentInfo& info) override;
    bool NextEvent(InputEvent* event, int timeoutMs) override;
    uint32_t NowMs() override;
    void ClipboardChanged(const std::string& text) override;
    bool OutsideClipboardText(std::string* text) override;
    SurfaceId CreateSurface(const SurfaceSpec& spec) override;
    void SetSurfaceTitle(SurfaceId surface, const std::string& text) override;
    void DestroySurface(SurfaceId surface) override;
    void Beep() override;
    [[noreturn]] void Exit(int status) override;
    [[noreturn]] void EndSession(int signal) override;

  private:
    bool Usable() const { return display && !lost; }
    void CreateBuffer(int newWidth, int newHeight);
    void SetClip(const ClipRegion& clip);
    void Fill(const ClipRegion& clip, const RECT& rc, COLORREF color);
    void Damage(const RECT& rc);
    // Copies an area of the buffer to the window with the shadows and the caret over it.
    void Refresh(const RECT& area);
    void Dispatch(XEvent& event);
    void KeyPressed(XKeyEvent& key);
    void NoticeClipboardOwner();
    void MouseEvent(MouseAction action, int x, int y, unsigned state);
    void ShowTitle(const std::string& text);
    void SetIcon(const ICONIMAGE& icon);
    void CreateCursors();

    Display* display = nullptr;
    bool lost = false;
    int screen = 0;
    Visual* visual = nullptr;
    Colormap colormap = 0;
    int depth = 0;
    Window window = 0;
    Pixmap buffer = 0;
    XftDraw* draw = nullptr;
    Picture windowPicture = 0;
    GC gc = nullptr;
    XIM im = nullptr;
    XIC ic = nullptr;
    Cursor ibeam = 0, watch = 0;
    Atom wmProtocols = 0, wmDeleteWindow = 0, netWmName = 0, netWmIcon = 0, utf8String = 0;
    int width = StartWidth, height = StartHeight;

    std::unique_ptr<X11FontCache> fonts;
    std::unique_ptr<X11Clipboard> clipboard;
    std::deque<InputEvent> events;
    Time lastTime = CurrentTime;
    Window knownOwner = None;  // the clipboard's owner the program was last told of

    bool damaged = false;
    RECT damage{0, 0, 0, 0};
    // What the window shows over the buffer.
    PresentInfo shown;
    RECT caretRect{0, 0, 0, 0};
    bool busyShown = false;
    // The height of the text last drawn at each line top, for the caret's height.
    std::map<int, int> lineHeights;
    std::string title;
    SurfaceId mainSurface = 0;  // the surface whose title and icon the X window carries
    bool cursorsCreated = false;  // the pointer's shapes, made after the first frame
};

}  // namespace platform
