#include "platform/frontend/headless/headless.h"

#include "platform/kernel/file_io.h"
#include "platform/kernel/heap.h"
#include "platform/look/pixel_look.h"

namespace platform {

namespace {

// Thrown to leave the program when it ends or when the script is used up.
struct ProgramEnded {
    int status;
};
struct ScriptEnded {};
struct SessionEnded {
    int signal;
};

uint32_t DerivedChar(UINT vk, UINT mods) {
    if (mods & KMOD_ALT) return 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (mods & KMOD_CTRL) return vk - 'A' + 1;
        return (mods & KMOD_SHIFT) ? vk : vk - 'A' + 'a';
    }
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
    ev.ch = ch ? ch : DerivedChar(vk, mods);
    return ev;
}

InputEvent MouseEvent(MouseAction action, int col, int row, UINT mods = 0) {
    InputEvent ev;
    ev.kind = EventKind::Mouse;
    ev.action = action;
    ev.x = col * CellFrontEnd::CellWidth + CellFrontEnd::CellWidth / 2;
    ev.y = row * CellFrontEnd::CellHeight + CellFrontEnd::CellHeight / 2;
    ev.mods = mods;
    return ev;
}

// Decodes one UTF-8 character; invalid bytes come back one at a time as U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = (unsigned char)s[i++];
    if (c < 0x80) return c;
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra > s.size()) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char d = (unsigned char)s[i + k];
        if ((d & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (d & 0x3F);
    }
    i += extra;
    return cp;
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(int cols, int rows) : CellFrontEnd(cols, rows) {}

HeadlessFrontEnd::HeadlessFrontEnd(PixelScreen screen)
    : CellFrontEnd(1, 1), pixels(std::make_unique<PixelCanvas>(screen.width, screen.height)) {}

int HeadlessFrontEnd::ScreenWidth() { return pixels ? pixels->Width() : CellFrontEnd::ScreenWidth(); }

int HeadlessFrontEnd::ScreenHeight() { return pixels ? pixels->Height() : CellFrontEnd::ScreenHeight(); }

FontMetrics HeadlessFrontEnd::MeasureFont(const LOGFONT& font) {
    return pixels ? PixelCanvas::Metrics() : CellFrontEnd::MeasureFont(font);
}

const Look& HeadlessFrontEnd::ChromeLook() {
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

void HeadlessFrontEnd::Queue(const InputEvent& event) { script.push_back(Item{false, event, nullptr}); }

void HeadlessFrontEnd::QueueStep(Step step) { script.push_back(Item{true, InputEvent{}, std::move(step)}); }

void HeadlessFrontEnd::Present(const PresentInfo& info) {
    if (pixels) {
        presentedImage = pixels->Composed(info);
        lastInfo = info;
        ++presents;
        return;
    }
    // Rows the grid has not changed are copied again only when shadows come or go.
    bool whole = presentedCols != grid.Cols() || presentedRows != grid.Rows() || !info.shadows.empty() ||
                 !lastInfo.shadows.empty();
    presentedCols = grid.Cols();
    presentedRows = grid.Rows();
    presented.resize((size_t)presentedCols * presentedRows);
    for (int r = 0; r < presentedRows; ++r) {
        if (!whole && !grid.RowChanged(r)) continue;
        for (int c = 0; c < presentedCols; ++c) {
            Cell cell = grid.At(c, r);
            if (!info.shadows.empty() && CellInRects(c, r, info.shadows)) cell = Shadowed(cell);
            presented[(size_t)r * presentedCols + c] = cell;
        }
    }
    grid.ClearChanged();
    lastInfo = info;
    ++presents;
}

// Input is handed out in order; a step runs only when the program would wait,
// and ends that wait so the program repaints before the next item.
bool HeadlessFrontEnd::NextEvent(InputEvent* event, int timeoutMs) {
    if (!script.empty() && !script.front().isStep) {
        *event = script.front().event;
        script.pop_front();
        if (event->kind == EventKind::Resize) {
            if (pixels) pixels->Resize(event->x, event->y);
            else ResizeScreen(event->x, event->y);
        }
        return true;
    }
    if (timeoutMs == 0) return false;
    if (script.empty()) {
        if (!endWhenIdle) return false;
        throw ScriptEnded{};
    }
    Step step = std::move(script.front().step);
    script.pop_front();
    step();
    return false;
}

uint32_t HeadlessFrontEnd::NowMs() {
    ++clockReads;
    uint32_t now = clock;
    clock += clockStep;
    return now;
}

void HeadlessFrontEnd::ClipboardChanged(const std::string& text) { exported = text; }

void HeadlessFrontEnd::Beep() { ++beeps; }

void HeadlessFrontEnd::Exit(int status) {
    exitReports = TakeExitReports();
    throw ProgramEnded{status};
}

void HeadlessFrontEnd::EndSession(int signal) {
    exitReports = TakeExitReports();
    throw SessionEnded{signal};
}

int HeadlessSession::Beeps() const { return frontEnd_->beeps; }

HeadlessSession::HeadlessSession(int cols, int rows) : frontEnd_(new HeadlessFrontEnd(cols, rows)) {
    StartPlatform(frontEnd_);
}

HeadlessSession::HeadlessSession(PixelScreen screen) : frontEnd_(new HeadlessFrontEnd(screen)) {
    StartPlatform(frontEnd_);
}

HeadlessSession::~HeadlessSession() {
    CloseAllFiles();
    ReleaseAllBlocks();
    SetFrontEnd(nullptr);
    delete frontEnd_;
}

void HeadlessSession::Key(UINT vk, UINT mods, uint32_t ch) { frontEnd_->Queue(KeyEvent(vk, mods, ch)); }

void HeadlessSession::Type(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodePoint(utf8, i);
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

void HeadlessSession::DoubleClick(int col, int row) {
    Click(col, row);
    Click(col, row);
}

void HeadlessSession::Drag(int col, int row, int toCol, int toRow) {
    frontEnd_->Queue(MouseEvent(MouseAction::Down, col, row));
    frontEnd_->Queue(MouseEvent(MouseAction::Move, toCol, toRow));
    frontEnd_->Queue(MouseEvent(MouseAction::Up, toCol, toRow));
}

void HeadlessSession::Wheel(int col, int row, int notches) {
    MouseAction action = notches > 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) frontEnd_->Queue(MouseEvent(action, col, row));
}

void HeadlessSession::Paste(const std::string& bytes) {
    InputEvent ev;
    ev.kind = EventKind::Paste;
    ev.text = bytes;
    frontEnd_->Queue(ev);
}

void HeadlessSession::Resize(int cols, int rows) {
    InputEvent ev;
    ev.kind = EventKind::Resize;
    ev.x = cols;
    ev.y = rows;
    frontEnd_->Queue(ev);
}

void HeadlessSession::Then(std::function<void()> step) { frontEnd_->QueueStep(std::move(step)); }

void HeadlessSession::EndSession(int signal) {
    InputEvent ev;
    ev.kind = EventKind::SessionEnd;
    ev.signal = signal;
    frontEnd_->Queue(ev);
}

std::vector<std::string> HeadlessSession::ExitReports() const { return frontEnd_->exitReports; }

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
    if (row < 0 || row >= frontEnd_->presentedRows) return out;
    for (int c = 0; c < frontEnd_->presentedCols; ++c) {
        uint32_t cp = frontEnd_->presented[(size_t)row * frontEnd_->presentedCols + c].ch;
        if (cp < 0x80) {
            out.push_back((char)cp);
        } else if (cp < 0x800) {
            out.push_back((char)(0xC0 | (cp >> 6)));
            out.push_back((char)(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back((char)(0xE0 | (cp >> 12)));
            out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back((char)(0x80 | (cp & 0x3F)));
        } else {
            out.push_back((char)(0xF0 | (cp >> 18)));
            out.push_back((char)(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back((char)(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::vector<std::string> HeadlessSession::Screen() const {
    std::vector<std::string> rows;
    for (int r = 0; r < frontEnd_->presentedRows; ++r) rows.push_back(Row(r));
    return rows;
}

bool HeadlessSession::ScreenContains(const std::string& text) const {
    for (int r = 0; r < frontEnd_->presentedRows; ++r)
        if (Row(r).find(text) != std::string::npos) return true;
    return false;
}

COLORREF HeadlessSession::Foreground(int col, int row) const {
    if (col < 0 || row < 0 || col >= frontEnd_->presentedCols || row >= frontEnd_->presentedRows) return 0;
    return frontEnd_->presented[(size_t)row * frontEnd_->presentedCols + col].fg;
}

COLORREF HeadlessSession::Background(int col, int row) const {
    if (col < 0 || row < 0 || col >= frontEnd_->presentedCols || row >= frontEnd_->presentedRows) return 0;
    return frontEnd_->presented[(size_t)row * frontEnd_->presentedCols + col].bg;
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
    if (!fe.pixels || x < 0 || y < 0 || x >= fe.pixels->Width() || y >= fe.pixels->Height() ||
        fe.presentedImage.size() != fe.pixels->Pixels().size())
        return 0;
    uint32_t p = fe.presentedImage[(size_t)y * fe.pixels->Width() + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool HeadlessSession::SaveImage(const std::string& path) const {
    const HeadlessFrontEnd& fe = *frontEnd_;
    if (!fe.pixels) return false;
    return SavePpm(path, fe.pixels->Width(), fe.pixels->Height(), fe.presentedImage);
}

void HeadlessSession::SetClock(uint32_t ms) { frontEnd_->clock = ms; }
uint32_t HeadlessSession::Clock() const { return frontEnd_->clock; }
void HeadlessSession::SetClockStep(uint32_t ms) { frontEnd_->clockStep = ms; }
int HeadlessSession::ClockReads() const { return frontEnd_->clockReads; }
std::string HeadlessSession::LastExportedClipboard() const { return frontEnd_->exported; }
HeadlessFrontEnd& HeadlessSession::FrontEnd() { return *frontEnd_; }

}  // namespace platform
