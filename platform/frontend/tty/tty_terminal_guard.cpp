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

void WriteAllRaw(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

void OnEndingSignal(int sig) {
    int savedErrno = errno;
    GuardRestoreNow();
    errno = savedErrno;
    // The handler was reset to the default on entry (SA_RESETHAND) and the
    // signal is not blocked (SA_NODEFER): this ends the process by it.
    raise(sig);
}

void OnResize(int) {
    int savedErrno = errno;
    resized = 1;  // before the wake byte, so whoever reads the byte sees the flag
    char byte = 1;
    if (wakePipe[1] >= 0) (void)!write(wakePipe[1], &byte, 1);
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

    struct sigaction ending {};
    ending.sa_handler = OnEndingSignal;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        sigaction(sig, &ending, nullptr);

    struct sigaction resize {};
    resize.sa_handler = OnResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &resize, nullptr);

    static bool atExitSet = false;
    if (!atExitSet) atexit(RestoreAtExit);
    atExitSet = true;
}

void GuardRestoreNow(bool writeReset) {
    if (!armed) return;
    armed = 0;
    if (writeReset) WriteAllRaw(STDOUT_FILENO, resetBytes, resetLength);
    if (guardedFd >= 0) tcsetattr(guardedFd, TCSADRAIN, &original);
}

int GuardWakeFd() { return wakePipe[0]; }

void GuardDrainWake() {
    char buffer[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

bool GuardTakeResize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

}  // namespace platform
