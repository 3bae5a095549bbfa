/*
 * Stands in for screen, input and clock with in-memory ones, so a test can drive the whole program
 * and read back what it drew. HeadlessSession turns its calls into one script of events and steps,
 * which the running program pulls through NextEvent. Present copies the finished frame aside, and
 * the session's screen readers look at that copy, not at drawing in progress. A run that does not
 * return by itself ends with an exception thrown from inside a front end call, which Run turns
 * into a RunResult. Input has to be queued before the run or from a step, because by default a
 * used-up script ends it.
 */
#include "platform/frontend/headless/headless.h"

#include <algorithm>

#include "platform/kernel/file_io.h"
#include "platform/kernel/heap.h"
#include "platform/text/utf8.h"
#include "platform/look/pixel_look.h"

namespace platform {

namespace {

// Thrown to leave the program when it ends or when the script is used up.
struct ProgramEnded {
    int status;
};
struct ScriptEnded {};
// A type of its own, because a signal number and an exit status both end up in RunResult::status
// and only the type tells Run which it is.
struct SessionEnded {
    int signal;
};

// Gives the character for a key when the test names none, 0 for no character. The letter C gives
// 'c' plain, 'C' with Shift and 67 - 65 + 1 = 3 with Ctrl. Shift does not change digits, so a test
// that wants '!' from the 1 key must pass the character itself.
uint32_t DerivedChar(UINT vk, UINT mods) {
    if (mods & KMOD_ALT) return 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl is tested before Shift, so Ctrl+Shift+C gives 3 as well.
        if (mods & KMOD_CTRL) return vk - 'A' + 1;
        return (mods & KMOD_SHIFT) ? vk : vk - 'A' + 'a';
    }
    // Letters are done by now; Ctrl with another key, such as Return or Space, gives no character.
    if (mods & KMOD_CTRL) return 0;
    if (vk >= '0' && vk <= '9') return vk;
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return 0x0D;
        case VK_TAB: return (mods & KMOD_SHIFT) ? 0 : 0x09;
        case VK_BACK: return 0x08;
        case VK_ESCAPE: return 0x1B;
    }
    return 0;
}

InputEvent KeyEvent(UINT vk, UINT mods, uint32_t ch) {
    InputEvent ev;
    ev.kind = EventKind::Key;
    ev.vk = vk;
    ev.mods = mods;
    // Since 0 means "derive it", a plain letter key cannot be queued without its character.
    ev.ch = ch ? ch : DerivedChar(vk, mods);
    return ev;
}

InputEvent MouseEvent(MouseAction action, int col, int row, UINT mods = 0) {
    InputEvent ev;
    ev.kind = EventKind::Mouse;
    ev.action = action;
    // Aims at the middle of the cell, so that dividing by the cell size gives the same cell back:
    // were cells 8 wide, column 3 would become 3 * 8 + 4 = 28, and 28 / 8 is 3.
    ev.x = col * CellFrontEnd::CellWidth + CellFrontEnd::CellWidth / 2;
    ev.y = row * CellFrontEnd::CellHeight + CellFrontEnd::CellHeight / 2;
    ev.mods = mods;
    return ev;
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(int cols, int rows) : CellFrontEnd(cols, rows) {}

// The cell grid is kept at 1 x 1 because drawing goes to the image. Whether pixels is set is what
// the overrides below test to choose between image and cells.
HeadlessFrontEnd::HeadlessFrontEnd(PixelScreen screen)
    : CellFrontEnd(1, 1), pixels(std::make_unique<PixelCanvas>(screen.width, screen.height)) {}

int HeadlessFrontEnd::ScreenWidth() { return pixels ? pixels->Width() : CellFrontEnd::ScreenWidth(); }

int HeadlessFrontEnd::ScreenHeight() { return pixels ? pixels->Height() : CellFrontEnd::ScreenHeight(); }

FontMetrics HeadlessFrontEnd::MeasureFont(const LOGFONT& font) {
    return pixels ? PixelCanvas::Metrics() : CellFrontEnd::MeasureFont(font);
}

const Look& HeadlessFrontEnd::ChromeLook() {
    // Static because the method returns a reference, which must outlive the call.
    static const PixelLook pixelLook;
    return pixels ? pixelLook : CellFrontEnd::ChromeLook();
}

int HeadlessFrontEnd::TextWidth(const LOGFONT& font, const char* utf8, size_t length) {
    return pixels ? PixelCanvas::TextWidth(utf8, length) : CellFrontEnd::TextWidth(font, utf8, length);
}

void HeadlessFrontEnd::DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8,
                                size_t length, const TextStyle& style) {
    if (pixels) pixels->DrawText(clip, x, y, font, utf8, length, style);
    else CellFrontEnd::DrawText(clip, x, y, font, utf8, length, style);
}

void HeadlessFrontEnd::FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) {
    if (pixels) pixels->FillRect(clip, rc, color);
    else CellFrontEnd::FillRect(clip, rc, color);
}

void HeadlessFrontEnd::DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg,
                                 COLORREF bg) {
    if (pixels) pixels->DrawFrame(clip, rc, frameStyle, fg, bg);
    else CellFrontEnd::DrawFrame(clip, rc, frameStyle, fg, bg);
}

void HeadlessFrontEnd::DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) {
    if (pixels) pixels->DrawIcon(clip, x, y, icon);
    else CellFrontEnd::DrawIcon(clip, x, y, icon);
}

bool HeadlessFrontEnd::MoveArea(SurfaceId surface, const RECT& area, int dx, int dy) {
    if (!pixels) return CellFrontEnd::MoveArea(surface, area, dx, dy);
    // The image is one canvas for the whole screen, so the surface plays no part in the move.
    pixels->MoveArea(area, dx, dy);
    return true;
}

void HeadlessFrontEnd::Queue(const InputEvent& event) { script.push_back(Item{false, event, nullptr}); }

void HeadlessFrontEnd::QueueStep(Step step) { script.push_back(Item{true, InputEvent{}, std::move(step)}); }

void HeadlessFrontEnd::QueueNow(const InputEvent& event) {
    // Events delivered since the step shrink the script without lowering the count, so it is
    // capped to stay a valid position.
    queuedNow = std::min(queuedNow, script.size());
    // Counting up keeps the order of calls: with A and B waiting, a step that queues X and then Y
    // leaves X, Y, A, B.
    script.insert(script.begin() + static_cast<std::ptrdiff_t>(queuedNow++), Item{false, event, nullptr});
}

void HeadlessFrontEnd::Present(const PresentInfo& info) {
    if (pixels) {
        // The composed image is stored apart from the canvas, so later drawing stays unseen by the
        // readers until the next Present.
        presentedImage = pixels->Composed(info);
        lastInfo = info;
        ++presents;
        return;
    }
    // Rows the grid has not changed are copied again only when shadows come or go.
    bool whole = presentedCols != grid.Cols() || presentedRows != grid.Rows() || !info.shadows.empty() ||
                 !lastInfo.shadows.empty();
    // Rows lie end to end in one array, so a new width moves where each begins: row 2 starts at
    // 160 with 80 columns but at 200 with 100. That is why a change of size forces a full copy.
    presentedCols = grid.Cols();
    presentedRows = grid.Rows();
    presented.resize((size_t)presentedCols * presentedRows);
    for (int r = 0; r < presentedRows; ++r) {
        if (!whole && !grid.RowChanged(r)) continue;
        for (int c = 0; c < presentedCols; ++c) {
            Cell cell = grid.At(c, r);
            // Only the copy is darkened. Shading the grid itself would darken the same cell again
            // with each frame.
            if (!info.shadows.empty() && CellInRects(c, r, info.shadows)) cell = Shadowed(cell);
            presented[(size_t)r * presentedCols + c] = cell;
        }
    }
    // Must come after the copying, which relies on the change marks to know which rows to skip.
    grid.ClearChanged();
    // Kept for the next call, which has to copy all rows once more if this frame had shadows, and
    // for the caret and cursor readers.
    lastInfo = info;
    ++presents;
}

// Input is handed out in order; a step runs only when the program would wait,
// and ends that wait so the program repaints before the next item.
bool HeadlessFrontEnd::NextEvent(InputEvent* event, int timeoutMs) {
    if (!script.empty() && !script.front().isStep) {
        *event = script.front().event;
        script.pop_front();
        // The screen takes its new size before the event is returned, so a program that reacts by
        // asking for the size gets the new one.
        if (event->kind == EventKind::Resize) {
            if (pixels) pixels->Resize(event->x, event->y);
            else ResizeScreen(event->x, event->y);
        }
        if (event->kind == EventKind::ClipboardOffer) {
            // The other program keeps its text; the program asks for it when it pastes.
            outsideOffered = event->offered;
            // A moved-from string has no certain content, so the event's text is cleared
            // explicitly afterwards. A withdrawal comes through here too, with offered false and
            // no text.
            outsideText = std::move(event->text);
            event->text.clear();
        }
        return true;
    }
    // A timeout of 0 is a poll: neither a waiting step nor the end of the script is acted on, so
    // the program can finish the work it still has.
    if (timeoutMs == 0) return false;
    if (script.empty()) {
        if (!endWhenIdle) return false;
        // Unwinds out of whatever loop the program is in, up to Run or Pump.
        throw ScriptEnded{};
    }
    // The step is moved out and removed before it runs, because it may itself change the script
    // through QueueNow, which inserts at the front.
    Step step = std::move(script.front().step);
    script.pop_front();
    // Reset before the step runs, so its first QueueNow lands at the very front.
    queuedNow = 0;
    step();
    return false;
}

// Returns the time before advancing it: with the clock at 100 and a step of 16, two reads give 100
// and 116. The unsigned sum wraps past 2^32, so 0xFFFFFFF0 plus 0x20 becomes 0x10.
uint32_t HeadlessFrontEnd::NowMs() {
    ++clockReads;
    uint32_t now = clock;
    clock += clockStep;
    return now;
}

void HeadlessFrontEnd::ClipboardChanged(const std::string& text) {
    exported = text;
    outsideOffered = false;  // the program's copy is the clipboard now
}

bool HeadlessFrontEnd::OutsideClipboardText(std::string* text) {
    // Without an offer the caller's string is left alone and no take is counted. Taking the text
    // does not end the offer, so it can be pasted repeatedly.
    if (!outsideOffered) return false;
    ++outsideTakes;
    *text = outsideText;
    return true;
}

void HeadlessFrontEnd::Beep() { ++beeps; }

// Leaves by exception rather than ending the process, so destructors on the way up to Run still
// run. The reports must be stored first, as nothing after the throw is reached.
void HeadlessFrontEnd::Exit(int status) {
    exitReports = TakeExitReports();
    throw ProgramEnded{status};
}

void HeadlessFrontEnd::EndSession(int signal) {
    exitReports = TakeExitReports();
    throw SessionEnded{signal};
}

int HeadlessSession::Beeps() const { return frontEnd_->beeps; }

HeadlessSession::HeadlessSession(int cols, int rows) : HeadlessSession(new HeadlessFrontEnd(cols, rows)) {}

// The other two constructors delegate here, so each session owns its front end and starts the
// platform exactly once.
HeadlessSession::HeadlessSession(HeadlessFrontEnd* frontEnd) : frontEnd_(frontEnd) { StartPlatform(frontEnd_); }

HeadlessSession::HeadlessSession(PixelScreen screen) : HeadlessSession(new HeadlessFrontEnd(screen)) {}

// Files and blocks are released while the front end is still installed. It is then detached before
// being deleted, so the platform is not left with a dangling pointer.
HeadlessSession::~HeadlessSession() {
    CloseAllFiles();
    ReleaseAllBlocks();
    SetFrontEnd(nullptr);
    delete frontEnd_;
}

void HeadlessSession::Key(UINT vk, UINT mods, uint32_t ch) { frontEnd_->Queue(KeyEvent(vk, mods, ch)); }

void HeadlessSession::Type(const std::string& utf8) {
    // There is no increment here because DecodeUtf8 moves i past the bytes it reads. "aB(" becomes
    // key A with 'a', key A's neighbour B with Shift and 'B', and VK_PACKET carrying '(', as for
    // other characters without a key of their own here. "\r\n" gives two Returns.
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = DecodeUtf8(utf8.data(), utf8.size(), &i);
        if (cp == InvalidUtf8Byte) cp = 0xFFFD;  // an invalid byte types one replacement mark
        if (cp >= 'a' && cp <= 'z') Key(cp - 'a' + 'A', 0, cp);
        else if (cp >= 'A' && cp <= 'Z') Key(cp, KMOD_SHIFT, cp);
        else if (cp >= '0' && cp <= '9') Key(cp, 0, cp);
        else if (cp == ' ') Key(VK_SPACE, 0, ' ');
        else if (cp == '\n' || cp == '\r') Key(VK_RETURN, 0, 0x0D);
        else if (cp == '\t') Key(VK_TAB, 0, 0x09);
        else Key(VK_PACKET, 0, cp);
    }
}

void HeadlessSession::Click(int col, int row, UINT mods) {
    frontEnd_->Queue(MouseEvent(MouseAction::Down, col, row, mods));
    frontEnd_->Queue(MouseEvent(MouseAction::Up, col, row, mods));
}

// Nothing marks the second press as a double click, and with a clock step of 0 no time passes
// between the two by itself.
void HeadlessSession::DoubleClick(int col, int row) {
    Click(col, row);
    Click(col, row);
}

// The pointer jumps to the target in a single move; cells in between get no event.
void HeadlessSession::Drag(int col, int row, int toCol, int toRow) {
    frontEnd_->Queue(MouseEvent(MouseAction::Down, col, row));
    frontEnd_->Queue(MouseEvent(MouseAction::Move, toCol, toRow));
    frontEnd_->Queue(MouseEvent(MouseAction::Up, toCol, toRow));
}

void HeadlessSession::MoveMouse(int col, int row) { frontEnd_->Queue(MouseEvent(MouseAction::Move, col, row)); }

CursorShape HeadlessSession::Cursor() const { return frontEnd_->lastInfo.cursor; }

void HeadlessSession::Wheel(int col, int row, int notches) {
    MouseAction action = notches > 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
    // One event a notch: -3 queues three WheelDown events, and 0 queues none.
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) frontEnd_->Queue(MouseEvent(action, col, row));
}

void HeadlessSession::Paste(const std::string& bytes) {
    InputEvent ev;
    ev.kind = EventKind::Paste;
    ev.text = bytes;
    frontEnd_->Queue(ev);
}

void HeadlessSession::OfferClipboard(const std::string& text) {
    InputEvent ev;
    ev.kind = EventKind::ClipboardOffer;
    ev.offered = true;
    ev.text = text;
    frontEnd_->Queue(ev);
}

void HeadlessSession::WithdrawClipboard() {
    InputEvent ev;
    ev.kind = EventKind::ClipboardOffer;
    ev.offered = false;
    frontEnd_->Queue(ev);
}

void HeadlessSession::Resize(int cols, int rows) {
    InputEvent ev;
    ev.kind = EventKind::Resize;
    // The size travels in x and y, and NextEvent applies it to the image or the cell grid.
    ev.x = cols;
    ev.y = rows;
    frontEnd_->Queue(ev);
}

void HeadlessSession::Then(std::function<void()> step) { frontEnd_->QueueStep(std::move(step)); }

// Only queues the event. Run reports Signalled once the front end's own EndSession is called and
// throws.
void HeadlessSession::EndSession(int signal) {
    InputEvent ev;
    ev.kind = EventKind::SessionEnd;
    ev.signal = signal;
    frontEnd_->Queue(ev);
}

std::vector<std::string> HeadlessSession::ExitReports() const { return frontEnd_->exitReports; }

// The status is the return value, the exit status or the signal number, depending on how the run
// ended; it stays 0 when the script ran out.
RunResult HeadlessSession::Run(const std::string& commandLine) {
    RunResult result;
    try {
        result.status = RunWinMain(commandLine.c_str());
        result.ended = Ending::Returned;
    } catch (const ProgramEnded& e) {
        result.ended = Ending::Exited;
        result.status = e.status;
    } catch (const SessionEnded& e) {
        result.ended = Ending::Signalled;
        result.status = e.signal;
    } catch (const ScriptEnded&) {
        result.ended = Ending::StillRunning;
    }
    return result;
}

// The loop has no exit of its own and ends only when the script is used up, so endWhenIdle must be
// true. An exit or a signal is not caught here and passes to the caller.
void HeadlessSession::Pump() {
    try {
        for (;;) {
            MSG msg;
            if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    } catch (const ScriptEnded&) {
    }
}

std::string HeadlessSession::Row(int row) const {
    std::string out;
    // Also covers the time before the first Present, when there are no rows yet.
    if (row < 0 || row >= frontEnd_->presentedRows) return out;
    for (int c = 0; c < frontEnd_->presentedCols; ++c) {
        AppendUtf8(&out, frontEnd_->presented[(size_t)row * frontEnd_->presentedCols + c].ch);
    }
    return out;
}

std::vector<std::string> HeadlessSession::Screen() const {
    std::vector<std::string> rows;
    for (int r = 0; r < frontEnd_->presentedRows; ++r) rows.push_back(Row(r));
    return rows;
}

bool HeadlessSession::ScreenContains(const std::string& text) const {
    // Each row is searched by itself, so text that wraps onto the next row is not found.
    for (int r = 0; r < frontEnd_->presentedRows; ++r)
        if (Row(r).find(text) != std::string::npos) return true;
    return false;
}

COLORREF HeadlessSession::Foreground(int col, int row) const {
    // Outside the screen the answer is 0, which cannot be told from a black cell.
    if (col < 0 || row < 0 || col >= frontEnd_->presentedCols || row >= frontEnd_->presentedRows) return 0;
    return frontEnd_->presented[(size_t)row * frontEnd_->presentedCols + col].Fg();
}

COLORREF HeadlessSession::Background(int col, int row) const {
    if (col < 0 || row < 0 || col >= frontEnd_->presentedCols || row >= frontEnd_->presentedRows) return 0;
    return frontEnd_->presented[(size_t)row * frontEnd_->presentedCols + col].Bg();
}

int HeadlessSession::Presents() const { return frontEnd_->presents; }

int HeadlessSession::CaretCol() const {
    return frontEnd_->lastInfo.caretVisible ? frontEnd_->lastInfo.caretX / CellFrontEnd::CellWidth : -1;
}

int HeadlessSession::CaretRow() const {
    return frontEnd_->lastInfo.caretVisible ? frontEnd_->lastInfo.caretY / CellFrontEnd::CellHeight : -1;
}

COLORREF HeadlessSession::Pixel(int x, int y) const {
    const HeadlessFrontEnd& fe = *frontEnd_;
    // The sizes differ before the first Present and after a resize that has not been presented
    // yet; indexing the older image with the new width would read the wrong place.
    if (!fe.pixels || x < 0 || y < 0 || x >= fe.pixels->Width() || y >= fe.pixels->Height() ||
        fe.presentedImage.size() != fe.pixels->Pixels().size())
        return 0;
    uint32_t p = fe.presentedImage[(size_t)y * fe.pixels->Width() + x];
    // The image holds red in the high byte while COLORREF holds it in the low one: 0x00112233 is
    // returned as 0x00332211.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool HeadlessSession::SaveImage(const std::string& path) const {
    const HeadlessFrontEnd& fe = *frontEnd_;
    if (!fe.pixels) return false;
    return SavePpm(path, fe.pixels->Width(), fe.pixels->Height(), fe.presentedImage);
}

// Takes effect at once and is not queued; to change the time between two inputs, call it from a
// step.
void HeadlessSession::SetClock(uint32_t ms) { frontEnd_->clock = ms; }
uint32_t HeadlessSession::Clock() const { return frontEnd_->clock; }
void HeadlessSession::SetClockStep(uint32_t ms) { frontEnd_->clockStep = ms; }
int HeadlessSession::ClockReads() const { return frontEnd_->clockReads; }
std::string HeadlessSession::LastExportedClipboard() const { return frontEnd_->exported; }
HeadlessFrontEnd& HeadlessSession::FrontEnd() { return *frontEnd_; }

}  // namespace platform
