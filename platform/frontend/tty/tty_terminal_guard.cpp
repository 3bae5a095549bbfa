#include "platform/frontend/tty/tty_terminal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

volatile sig_atomic_t armed = 0;
int guardedFd = -1;
termios original;
char resetBytes[1024];
size_t resetLength = 0;
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t pendingEnding = 0;
int readFd = -1;
termios readingMode, wakeMode;
volatile sig_atomic_t readWatched = 0;
volatile sig_atomic_t readWoken = 0;

// Signals that end a process by default and can be waited for safely.
constexpr int endingSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGXCPU, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
// After these nothing of the process can be trusted: no text is kept here,
// as that would run the program's code on a heap that may be broken.
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void WriteAllRaw(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

// Wakes whoever waits for input: a poll through the pipe, a read by the terminal's mode.
void Wake() {
    char byte = 1;
    if (wakePipe[1] >= 0) (void)!write(wakePipe[1], &byte, 1);
    if (readWatched && !readWoken && readFd >= 0) {
        tcsetattr(readFd, TCSANOW, &wakeMode);
        readWoken = 1;
    }
}

// Puts the terminal back and ends the process by sig, from inside a handler.
void EndNow(int sig) {
    GuardRestoreNow();
    GuardEndBySignal(sig);
}

void OnCrashSignal(int sig) {
    int savedErrno = errno;
    GuardRestoreNow();
    errno = savedErrno;
    // The handler was reset to the default on entry (SA_RESETHAND) and the
    // signal is not blocked (SA_NODEFER): this ends the process by it.
    raise(sig);
}

// The program is told outside the handler, where it may write files; asked
// twice, it is taken to be stuck and ends at once.
void OnEndingSignal(int sig) {
    int savedErrno = errno;
    if (pendingEnding != 0) EndNow(sig);
    pendingEnding = sig;
    Wake();
    errno = savedErrno;
}

void OnResize(int) {
    int savedErrno = errno;
    resized = 1;  // before the wake byte, so whoever reads the byte sees the flag
    Wake();
    errno = savedErrno;
}

void RestoreAtExit() { GuardRestoreNow(); }

}  // namespace

void GuardRemember(int fd) {
    if (tcgetattr(fd, &original) == 0) guardedFd = fd;
    armed = 1;
}

void GuardSetResetBytes(const std::string& bytes) {
    size_t length = bytes.size() < sizeof resetBytes ? bytes.size() : sizeof resetBytes;
    armed = 0;  // the signal path must not see a half-written string
    memcpy(resetBytes, bytes.data(), length);
    resetLength = length;
    armed = 1;
}

void GuardInstallHandlers() {
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    static char alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction crash {};
    crash.sa_handler = OnCrashSignal;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (int sig : crashSignals) sigaction(sig, &crash, nullptr);

    struct sigaction ending {};
    ending.sa_handler = OnEndingSignal;
    sigemptyset(&ending.sa_mask);
    // Not restarted: the read that waits for a key ends, and the signal is seen.
    ending.sa_flags = SA_NODEFER | SA_ONSTACK;
    for (int sig : endingSignals) sigaction(sig, &ending, nullptr);

    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    for (int sig : {SIGPIPE, SIGXFSZ}) sigaction(sig, &ignored, nullptr);

    struct sigaction resize {};
    resize.sa_handler = OnResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = 0;  // as above
    sigaction(SIGWINCH, &resize, nullptr);

    static bool atExitSet = false;
    if (!atExitSet) atexit(RestoreAtExit);
    atExitSet = true;
}

void GuardRestoreNow(bool writeReset) {
    if (!armed) return;
    armed = 0;
    if (writeReset) WriteAllRaw(STDOUT_FILENO, resetBytes, resetLength);
    // Waiting for the output to drain, it may meet a signal: nothing restarts it but this.
    if (guardedFd >= 0)
        while (tcsetattr(guardedFd, TCSADRAIN, &original) != 0 && errno == EINTR) {
        }
}

int GuardWakeFd() { return wakePipe[0]; }

void GuardSetReadingMode(int fd, const termios& mode) {
    readWatched = 0;  // the handlers must not see a half-copied mode
    readWoken = 0;
    readingMode = mode;
    wakeMode = mode;
    wakeMode.c_cc[VMIN] = 0;
    wakeMode.c_cc[VTIME] = 0;
    readFd = fd;
}

void GuardWatchRead() {
    // Cleared before the handlers may switch, so that no switch goes unseen.
    readWoken = 0;
    readWatched = 1;
}

void GuardEndReadWatch() {
    readWatched = 0;
    if (!readWoken) return;
    readWoken = 0;
    // A signal may cut the switch back short: nothing restarts it but this.
    while (tcsetattr(readFd, TCSANOW, &readingMode) != 0 && errno == EINTR) {
    }
}

bool GuardReadWoken() { return readWoken != 0; }

void GuardDrainWake() {
    char buffer[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

int GuardPendingEnding() { return pendingEnding; }

void GuardEndBySignal(int sig) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);  // a signal whose default is not to end the process
}

bool GuardResizePending() { return resized != 0; }

bool GuardTakeResize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

}  // namespace platform
