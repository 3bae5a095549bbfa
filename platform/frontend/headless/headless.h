// The test harness front end: scripted keys and mouse, the screen read back as
// text, answers for modal dialogs, a fake clock, and the program's endings
// caught instead of ending the test run.
//
// A test starts the platform, queues steps, and runs the program:
//
//   HeadlessSession s(100, 30);
//   s.Type("(a b");                 // key presses, each a key-down
//   s.Then([&] { EXPECT_EQ(...); }); // runs when the program has taken all input before it
//   s.Key(VK_F4, KMOD_ALT);
//   RunResult r = s.Run("");         // WinMain with this command line
//
// Steps run in order whenever the program asks for input and the queue is
// empty: inside the main loop, a modal dialog's loop, or a busy wait's clock
// reads do not count. When the script is used up the run stops, wherever the
// program is, and Run returns with ended == Ending::StillRunning.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/cell_frontend.h"
#include "platform/frontend/pixel_canvas.h"
#include "platform/core/core.h"
#include "platform/core/test_hooks.h"
#include "platform/core/scripted.h"

namespace platform {

enum class Ending {
    Returned,      // WinMain returned
    Exited,        // ExitProgram (the run-time library's exit) was called
    StillRunning,  // the script ran out while the program was still running
    Signalled,     // the session ended by a signal (status: its number)
};

struct RunResult {
    Ending ended = Ending::StillRunning;
    int status = 0;
};

// A headless screen of pixels rather than cells: an image in the pixel look.
struct PixelScreen {
    int width = 640;
    int height = 480;
};

// The screen, input and clock of a test run. The screen is cells, or, made
// with a PixelScreen, an image drawn in the pixel look.
class HeadlessFrontEnd : public CellFrontEnd {
  public:
    using Step = std::function<void()>;
    HeadlessFrontEnd(int cols, int rows);
    explicit HeadlessFrontEnd(PixelScreen screen);

    // On a pixel screen drawing goes to the image; on cells, to the cells.
    int ScreenWidth() override;
    int ScreenHeight() override;
    FontMetrics MeasureFont(const LOGFONT& font) override;
    const Look& ChromeLook() override;
    int TextWidth(const LOGFONT& font, const char* utf8, size_t length) override;
    void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8,
                  size_t length, const TextStyle& style) override;
    void FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) override;
    void DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg,
                   COLORREF bg) override;
    void DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) override;
    bool MoveArea(SurfaceId surface, const RECT& area, int dx, int dy) override;

    void Queue(const InputEvent& event);
    void QueueStep(Step step);
    // From a step: the event comes right after the step, before what was
    // queued after it (in order, when a step queues several).
    void QueueNow(const InputEvent& event);

    void Present(const PresentInfo& info) override;
    bool NextEvent(InputEvent* event, int timeoutMs) override;
    uint32_t NowMs() override;
    void ClipboardChanged(const std::string& text) override;
    bool OutsideClipboardText(std::string* text) override;
    void Beep() override;
    [[noreturn]] void Exit(int status) override;
    [[noreturn]] void EndSession(int signal) override;

    std::vector<Cell> presented;
    int presentedCols = 0;
    int presentedRows = 0;
    int presents = 0;
    PresentInfo lastInfo;
    uint32_t clock = 0;
    uint32_t clockStep = 0;
    int clockReads = 0;
    std::string exported;
    // Text another program offers (OfferClipboard), and how often the program took it.
    bool outsideOffered = false;
    std::string outsideText;
    int outsideTakes = 0;
    int beeps = 0;
    // What the program gave ReportOnExit, taken when it ended.
    std::vector<std::string> exitReports;
    // When the script is used up: end the run (tests), or just report no input (benchmarks).
    bool endWhenIdle = true;
    // A pixel screen's image, and the image as last presented (0x00RRGGBB, row by row).
    std::unique_ptr<PixelCanvas> pixels;
    std::vector<uint32_t> presentedImage;

  private:
    struct Item {
        bool isStep = false;
        InputEvent event;
        Step step;
    };
    std::deque<Item> script;
    size_t queuedNow = 0;  // events QueueNow put at the front since the last step began
};

class HeadlessSession {
  public:
    // Starts the platform on a headless screen of cols x rows cells.
    HeadlessSession(int cols = 100, int rows = 30);
    // Starts the platform on this front end, which the session then owns.
    explicit HeadlessSession(HeadlessFrontEnd* frontEnd);
    // Starts it on a screen of pixels in the pixel look.
    explicit HeadlessSession(PixelScreen screen);
    ~HeadlessSession();

    // ---- input, in order
    void Key(UINT vk, UINT mods = 0, uint32_t ch = 0);  // ch 0: derived from vk
    void Type(const std::string& utf8);                 // one key press per character
    void Click(int col, int row, UINT mods = 0);        // left button down and up on a cell
    void DoubleClick(int col, int row);
    void Drag(int col, int row, int toCol, int toRow);
    void MoveMouse(int col, int row);                   // the pointer moves, no button held
    void Wheel(int col, int row, int notches);          // > 0 up, < 0 down
    void Paste(const std::string& bytes);               // the terminal's bracketed paste
    void Resize(int cols, int rows);                    // in pixels on a pixel screen
    void Then(std::function<void()> step);               // a check or action between inputs
    void EndSession(int signal);                         // a signal or a lost terminal ends it
    void OfferClipboard(const std::string& text);        // another program copies text
    void WithdrawClipboard();                            // ...and no longer offers it

    // Runs WinMain(1, 0, commandLine, nCmdShow) until it ends or the script runs
    // out; nCmdShow is the front end's (maximised, but a desktop's normal).
    RunResult Run(const std::string& commandLine);
    // Runs only the steps (for platform tests that create windows themselves).
    void Pump();

    // ---- the screen as last presented
    std::string Row(int row) const;         // UTF-8, one character per cell
    std::vector<std::string> Screen() const;
    bool ScreenContains(const std::string& text) const;
    COLORREF Foreground(int col, int row) const;
    COLORREF Background(int col, int row) const;
    int Presents() const;  // frames presented so far
    int CaretCol() const;  // -1 when no caret is shown
    int CaretRow() const;
    CursorShape Cursor() const;  // the pointer's shape as last presented

    // ---- a pixel screen as last presented (black outside it or on cells)
    COLORREF Pixel(int x, int y) const;
    // Writes the image as a binary PPM file; false when it could not.
    bool SaveImage(const std::string& path) const;

    // ---- clock: milliseconds, starting anywhere (near 2^32 too)
    void SetClock(uint32_t ms);
    uint32_t Clock() const;
    // Each clock read advances the clock by this much, so busy waits end.
    void SetClockStep(uint32_t ms);
    // Reads of the clock so far, and the clock values of the frames presented.
    int ClockReads() const;

    // ---- clipboard of the world outside (what OSC 52 would carry)
    std::string LastExportedClipboard() const;
    // MessageBeep calls so far.
    int Beeps() const;
    // The lines the program left for the standard error at its end.
    std::vector<std::string> ExitReports() const;

    HeadlessFrontEnd& FrontEnd();

  private:
    HeadlessFrontEnd* frontEnd_;
};

// LiveGdiObjects, GdiBadDeletes and WinHelpLog are in platform/core/core.h.

}  // namespace platform
