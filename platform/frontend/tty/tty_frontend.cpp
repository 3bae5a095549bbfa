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

    // The editor keeps Ctrl+Z for undo: a stop signal from elsewhere would
    // leave the terminal in the editor's modes, so it is not taken.
    signal(SIGTSTP, SIG_IGN);

    const char* termEnv = getenv("TERM");
    std::string term = termEnv != nullptr ? termEnv : "";
    std::string chosen = ChooseTerminalName(term);
    int error = 0;
    bool ready = setupterm(chosen.c_str(), STDOUT_FILENO, &error) == OK;
    if (!ready && chosen != term) ready = setupterm(term.c_str(), STDOUT_FILENO, &error) == OK;
    if (!ready) {
        GuardRestoreNow(false);
        *problem = "the terminal could not be set up";
        return false;
    }

    // No signal, flow-control or literal-next keys: they all reach the program.
    termios mode;
    if (tcgetattr(STDIN_FILENO, &mode) == 0) {
        mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK | PARMRK);
        mode.c_lflag &= ~static_cast<tcflag_t>(ISIG | IEXTEN | ICANON | ECHO | ECHONL);
        // A read waits for the first byte, with no timer. A signal switches
        // to reads that return at once, so that it ends the wait.
        mode.c_cc[VMIN] = 1;
        mode.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
        GuardSetReadingMode(STDIN_FILENO, mode);
    }

    depth = DepthFromTerminal(tigetnum("colors"), tigetflag("RGB") > 0);
    if (Capability("setaf").empty() || Capability("setab").empty()) depth = ColorDepth::Mono;
    writer.Setup(ReadCapabilities(), depth);

    std::string reset = modesOff + Capability("sgr0") + Capability("cnorm") + Capability("rmcup");
    if (reset.size() == sizeof modesOff - 1) reset += "\x1b[0m\x1b[?25h";
    GuardSetResetBytes(reset);

    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
        ApplySize(size.ws_col, size.ws_row);
    else
        ApplySize(std::max(1, tigetnum("cols")), std::max(1, tigetnum("lines")));
    started = true;
    std::string opening = Capability("smcup") + Capability("sgr0") + Capability("clear") + modesOn;
    WriteAll(opening.data(), opening.size());
    return true;
}

void TtyFrontEnd::Restore() {
    if (!started) return;
    started = false;
    GuardRestoreNow(true);
    for (const std::string& line : TakeExitReports()) fprintf(stderr, "%s\n", line.c_str());
}

void TtyFrontEnd::ApplySize(int cols, int rows) {
    ResizeScreen(cols, rows);
    decoder.SetScreenSize(Cols(), Rows());
    writer.Reset(Cols(), Rows());
    frame.Clear();
}

void TtyFrontEnd::Present(const PresentInfo& info) {
    if (!started) return;
    frame.Update(grid, info.shadows, info.busy);
    grid.ClearChanged();
    int cursorCol = -1, cursorRow = -1;
    if (info.caretVisible && !info.busy) {
        int col = FloorDiv(info.caretX, CellWidth), row = FloorDiv(info.caretY, CellHeight);
        if (grid.Inside(col, row)) cursorCol = col, cursorRow = row;
    }
    output.clear();
    writer.Frame(frame.Cells(), frame.Touched(), frame.Moves(), cursorCol, cursorRow, output);
    // One write for the whole frame.
    if (!output.empty()) WriteAll(output.data(), output.size());
}

TtyCapabilities TtyFrontEnd::ReadCapabilities() {
    TtyCapabilities caps;
    caps.cup = Capability("cup");
    caps.csr = Capability("csr");
    caps.ind = Capability("ind");
    caps.indn = Capability("indn");
    caps.ri = Capability("ri");
    caps.rin = Capability("rin");
    caps.ich = Capability("ich");
    caps.ich1 = Capability("ich1");
    caps.dch = Capability("dch");
    caps.dch1 = Capability("dch1");
    caps.sgr0 = Capability("sgr0");
    caps.bold = Capability("bold");
    caps.dim = Capability("dim");
    caps.sitm = Capability("sitm");
    caps.smul = Capability("smul");
    caps.rev = Capability("rev");
    caps.setaf = Capability("setaf");
    caps.setab = Capability("setab");
    caps.civis = Capability("civis");
    caps.cnorm = Capability("cnorm");
    caps.el = Capability("el");
    caps.cub1 = Capability("cub1");
    caps.eraseInColor = tigetflag("bce") > 0;
    caps.autoMargins = tigetflag("am") > 0;
    caps.lateWrap = tigetflag("xenl") > 0;
    return caps;
}

bool TtyFrontEnd::NextEvent(InputEvent* event, int timeoutMs) {
    // The clock is read only where a time limit needs it: a key costs a
    // read of it on the way in, not one at every look at the input.
    const bool limited = timeoutMs > 0;
    const uint32_t start = limited ? NowMs() : 0;
    bool firstLook = true;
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
                ApplySize(size.ws_col, size.ws_row);
                *event = InputEvent{};
                event->kind = EventKind::Resize;
                return true;
            }
        }
        if (decoder.Next(event)) return true;

        const bool waiting = decoder.Waiting();
        const uint32_t now = firstLook && limited ? start : limited || waiting ? NowMs() : 0;
        firstLook = false;
        // Asked not to wait: what the last read brought is all there is. The
        // queue asks so before painting, then waits; input that came meanwhile
        // is read by that wait, so an event costs one poll and one read.
        if (timeoutMs == 0 && !(waiting && now - lastInputAt >= (decoder.InPaste() ? pasteSilenceMs : escapeDelayMs)))
            return false;
        int wait = timeoutMs < 0 ? -1 : std::max(0, timeoutMs - static_cast<int>(now - start));
        bool givingUp = false;
        if (waiting) {
            uint32_t delay = decoder.InPaste() ? pasteSilenceMs : escapeDelayMs;
            int giveUpIn = static_cast<int>(delay) - static_cast<int>(now - lastInputAt);
            if (giveUpIn <= 0) {
                decoder.GiveUp();
                continue;
            }
            if (wait < 0 || giveUpIn < wait) wait = giveUpIn, givingUp = true;
        }
        // A wait without a limit, nothing half-read, sleeps in the read: a
        // key then wakes the program with one system call, not a poll and a
        // read, and no timer is set and cancelled on the way.
        if (!waiting && wait < 0) {
            SleepInRead();
            continue;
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
        // Only a sequence still half-read is timed from its last input.
        if (decoder.Waiting()) lastInputAt = NowMs();
    } else if (got < 0 ? errno != EINTR && errno != EAGAIN : !GuardReadWoken()) {
        // Nothing, unless a signal asked for that: the input is at its end.
        TerminalLost();
    }
}

void TtyFrontEnd::SleepInRead() {
    GuardWatchRead();
    // A signal that came after the loop looked is seen now; one that comes
    // from here on makes the read return at once.
    if (!GuardPendingEnding() && !GuardResizePending()) ReadInput();
    GuardEndReadWatch();
}

void TtyFrontEnd::TerminalLost() {
    // No more input can come: the session ends as by a hang-up.
    terminalLost = true;
}

void TtyFrontEnd::EndSession(int signal) {
    Restore();
    GuardEndBySignal(signal);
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
    writer.ForgetTerminalState();  // tmux may answer on the screen
}

void TtyFrontEnd::Beep() {
    if (!started) return;
    std::string ring = Capability("bel");
    if (ring.empty()) ring = "\a";
    WriteAll(ring.data(), ring.size());
}

void TtyFrontEnd::Exit(int status) {
    Restore();
    std::exit(status);
}

}  // namespace platform
