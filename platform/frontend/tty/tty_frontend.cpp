#include "platform/frontend/tty/tty_frontend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/core/core.h"
#include "platform/frontend/cell_glyph.h"
#include "platform/frontend/tty/tty_clipboard.h"
#include "platform/frontend/tty/tty_terminal_guard.h"

namespace platform {

namespace {

// Mouse: clicks, drags with a button held, SGR coordinates; bracketed paste.
constexpr char modesOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr char modesOff[] = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// A lone ESC is the Esc key when nothing follows within this time.
constexpr uint32_t escapeDelayMs = 25;
// An open paste ends with what came when the terminal falls silent this long.
constexpr uint32_t pasteSilenceMs = 1000;
// Shown in the top-right corner while the program is busy.
constexpr uint32_t busyMark = 0x29D7;

const Cell unknownCell{0xFFFFFFFFu, 0, 0, 0};

void WriteAll(const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(STDOUT_FILENO, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

// A terminfo string without its padding marks, or "" when the terminal has none.
std::string Capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
    std::string text;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        text += *p;
    }
    return text;
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (strcmp(codeset, "UTF-8") == 0 || strcmp(codeset, "utf8") == 0);
}

// The user's terminal description, or its 24-bit variant when COLORTERM
// announces 24-bit colour and such a description is installed.
std::string ChooseTerminalName(const std::string& term) {
    if (!ColortermSaysDirect(getenv("COLORTERM"))) return term;
    int error = 0;
    if (setupterm(term.c_str(), STDOUT_FILENO, &error) == OK) {
        bool direct = tigetflag("RGB") > 0 || tigetnum("colors") >= 0x1000000;
        del_curterm(cur_term);
        if (direct) return term;
    }
    std::string variant = DirectVariantOf(term);
    if (setupterm(variant.c_str(), STDOUT_FILENO, &error) != OK) return term;
    bool direct = tigetflag("RGB") > 0 || tigetnum("colors") >= 0x1000000;
    del_curterm(cur_term);
    return direct ? variant : term;
}

int Luma(COLORREF c) { return 3 * GetRValue(c) + 6 * GetGValue(c) + GetBValue(c); }

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
            return false;
    return true;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -1 - (-(a + 1)) / b; }

}  // namespace

TtyFrontEnd::TtyFrontEnd() : CellFrontEnd(80, 24) {}

TtyFrontEnd::~TtyFrontEnd() { Restore(); }

bool TtyFrontEnd::Start(std::string* problem) {
    setlocale(LC_CTYPE, "");
    if (!LocaleIsUtf8()) setlocale(LC_CTYPE, "C.UTF-8");  // the terminal is taken to speak UTF-8

    // Ours before ncurses starts, so it leaves these signals to us.
    GuardRemember(STDIN_FILENO);
    GuardInstallHandlers();

    const char* termEnv = getenv("TERM");
    std::string term = termEnv != nullptr ? termEnv : "";
    std::string chosen = ChooseTerminalName(term);
    screen = newterm(chosen.c_str(), stdout, stdin);
    if (screen == nullptr && chosen != term) screen = newterm(term.c_str(), stdout, stdin);
    if (screen == nullptr) {
        GuardRestoreNow(false);
        *problem = "the terminal could not be set up";
        return false;
    }
    set_term(screen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    typeahead(-1);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);

    // No signal, flow-control or literal-next keys: they all reach the program.
    termios mode;
    if (tcgetattr(STDIN_FILENO, &mode) == 0) {
        mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK | PARMRK);
        mode.c_lflag &= ~static_cast<tcflag_t>(ISIG | IEXTEN | ICANON | ECHO | ECHONL);
        mode.c_cc[VMIN] = 1;
        mode.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
        def_prog_mode();
    }

    if (has_colors() && start_color() == OK) {
        depth = DepthFromTerminal(COLORS, tigetflag("RGB") > 0);
        pairLimit = COLOR_PAIRS;
        if (pairLimit < 2) depth = ColorDepth::Mono;
    }

    std::string reset = modesOff + Capability("sgr0") + Capability("cnorm") + Capability("rmcup");
    if (reset.size() == sizeof modesOff - 1) reset += "\x1b[0m\x1b[?25h";
    GuardSetResetBytes(reset);

    ApplySize(COLS, LINES);
    started = true;
    refresh();
    WriteAll(modesOn, sizeof modesOn - 1);
    return true;
}

void TtyFrontEnd::Restore() {
    if (!started) return;
    started = false;
    WriteAll(modesOff, sizeof modesOff - 1);
    endwin();
    GuardRestoreNow(false);
    for (const std::string& line : TakeExitReports()) fprintf(stderr, "%s\n", line.c_str());
}

void TtyFrontEnd::ApplySize(int cols, int rows) {
    ResizeScreen(cols, rows);
    decoder.SetScreenSize(Cols(), Rows());
    shown.assign(static_cast<size_t>(Cols()) * Rows(), unknownCell);
    redrawAll = true;
}

void TtyFrontEnd::Present(const PresentInfo& info) {
    if (!started) return;
    bool all = redrawAll || info.busy != lastBusy || !SameRects(info.shadows, lastShadows);
    for (int pass = 0; pass < 2; ++pass) {
        pairsReset = false;
        for (int row = 0; row < Rows(); ++row) {
            if (!all && !grid.RowChanged(row)) continue;
            for (int col = 0; col < Cols(); ++col) {
                Cell cell = grid.At(col, row);
                if (!info.shadows.empty() && CellInRects(col, row, info.shadows)) cell = Shadowed(cell);
                Cell& last = shown[static_cast<size_t>(row) * Cols() + col];
                if (last == cell) continue;
                last = cell;
                PutCell(col, row, cell);
            }
        }
        if (!pairsReset) break;
        // The colour pairs ran out and were renewed mid-frame: push it all again.
        std::fill(shown.begin(), shown.end(), unknownCell);
        all = true;
    }
    grid.ClearChanged();
    redrawAll = false;
    lastShadows = info.shadows;
    lastBusy = info.busy;

    if (info.busy) {
        const Cell& corner = grid.At(Cols() - 1, 0);
        PutCell(Cols() - 1, 0, Cell{ShowableCodePoint(busyMark), corner.bg, corner.fg, CellBold});
        shown[static_cast<size_t>(Cols() - 1)] = unknownCell;
    }

    int wantCursor = 0;
    if (info.caretVisible && !info.busy) {
        int col = FloorDiv(info.caretX, CellWidth), row = FloorDiv(info.caretY, CellHeight);
        if (grid.Inside(col, row)) {
            wmove(stdscr, row, col);
            wantCursor = 1;
        }
    }
    if (wantCursor != cursorShown) {
        curs_set(wantCursor);
        cursorShown = wantCursor;
    }
    wnoutrefresh(stdscr);
    doupdate();
}

void TtyFrontEnd::PutCell(int col, int row, const Cell& cell) {
    attr_t attrs = 0;
    if (cell.attrs & CellBold) attrs |= A_BOLD;
    if (cell.attrs & CellItalic) attrs |= A_ITALIC;
    if (cell.attrs & CellUnderline) attrs |= A_UNDERLINE;
    // ncurses has no strikeout attribute: struck-out text shows plain.
    int pair = 0;
    if (depth == ColorDepth::Mono) {
        if (Luma(cell.bg) > Luma(cell.fg)) attrs |= A_REVERSE;
    } else {
        pair = PairFor(cell.fg, cell.bg);
    }
    if ((cell.attrs & CellDim) && (depth == ColorDepth::Mono || depth == ColorDepth::Ansi8)) attrs |= A_DIM;
    // The grid holds only showable single-width characters.
    wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
    cchar_t shownChar;
    setcchar(&shownChar, text, attrs, 0, &pair);
    mvwadd_wch(stdscr, row, col, &shownChar);
}

int TtyFrontEnd::PairFor(COLORREF fg, COLORREF bg) {
    int f = TerminalColor(fg, depth), b = TerminalColor(bg, depth);
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(f)) << 32) | static_cast<uint32_t>(b);
    auto found = pairs.find(key);
    if (found != pairs.end()) return found->second;
    if (static_cast<int>(pairs.size()) >= pairLimit - 2) {
        reset_color_pairs();
        pairs.clear();
        pairsReset = true;
    }
    int pair = alloc_pair(f, b);
    if (pair < 0) pair = 0;
    pairs.emplace(key, pair);
    return pair;
}

bool TtyFrontEnd::NextEvent(InputEvent* event, int timeoutMs) {
    uint32_t start = NowMs();
    for (;;) {
        if (int signal = terminalLost ? SIGHUP : GuardPendingEnding()) {
            *event = InputEvent{};
            event->kind = EventKind::SessionEnd;
            event->signal = signal;
            return true;
        }
        if (GuardTakeResize()) {
            winsize size{};
            if (started && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
                resizeterm(size.ws_row, size.ws_col);
                ApplySize(size.ws_col, size.ws_row);
                clearok(curscr, TRUE);
                *event = InputEvent{};
                event->kind = EventKind::Resize;
                return true;
            }
        }
        if (decoder.Next(event)) return true;

        uint32_t now = NowMs();
        int wait = timeoutMs < 0 ? -1 : std::max(0, timeoutMs - static_cast<int>(now - start));
        bool givingUp = false;
        if (decoder.Waiting()) {
            uint32_t delay = decoder.InPaste() ? pasteSilenceMs : escapeDelayMs;
            int giveUpIn = static_cast<int>(delay) - static_cast<int>(now - lastInputAt);
            if (giveUpIn <= 0) {
                decoder.GiveUp();
                continue;
            }
            if (wait < 0 || giveUpIn < wait) wait = giveUpIn, givingUp = true;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {GuardWakeFd(), POLLIN, 0}};
        int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (ready == 0) {
            if (givingUp) continue;
            return false;
        }
        if (fds[1].revents != 0) GuardDrainWake();
        if (fds[0].revents != 0) ReadInput();
    }
}

void TtyFrontEnd::ReadInput() {
    char buffer[16384];
    ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got > 0) {
        decoder.Feed(buffer, static_cast<size_t>(got));
        lastInputAt = NowMs();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        TerminalLost();
    }
}

void TtyFrontEnd::TerminalLost() {
    // No more input can come: the session ends as by a hang-up.
    terminalLost = true;
}

void TtyFrontEnd::EndSession(int signal) {
    Restore();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}

uint32_t TtyFrontEnd::NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void TtyFrontEnd::ClipboardChanged(const std::string& text) {
    if (!started) return;
    // Inside tmux this reaches the outer terminal when tmux's set-clipboard is on.
    std::string sequence = ClipboardSequence(text);
    WriteAll(sequence.data(), sequence.size());
}

void TtyFrontEnd::Beep() {
    if (started) beep();
}

void TtyFrontEnd::Exit(int status) {
    Restore();
    std::exit(status);
}

}  // namespace platform
