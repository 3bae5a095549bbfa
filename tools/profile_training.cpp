// Runs an instrumented zornpad in a terminal of its own, as a user would,
// so the compiler learns which code a key's work runs through.
//
//   zornpad_profile_training path/to/instrumented/zornpad work-directory
//
// The program gets a pseudo-terminal of 100x30, a Lisp text of distinct
// lines in the work directory, and one key at a time: typing and erasing at
// a line's end, scrolling, paging, brackets typed and double-clicked, a
// Replace All, undo; then Alt+F4 and No to "Save Edit ?". Its profile is written as it ends.
// Status 0 when it ended by itself with status 0; otherwise a line on
// standard error says why (the build goes on without the profile).
#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kDown[] = "\x1b[B", kUp[] = "\x1b[A", kEnd[] = "\x1b[F", kHome[] = "\x1b[H";
constexpr char kBackspace[] = "\x7f", kPageDown[] = "\x1b[6~", kPageUp[] = "\x1b[5~";
constexpr char kUndo[] = "\x1a", kAltF4[] = "\x1b[1;3S", kEscape[] = "\x1b";
constexpr char kTextStart[] = "\x1b[1;5H", kTextEnd[] = "\x1b[1;5F";

int terminal = -1;

// Reads what the program wrote until it has been quiet for quietMs: a
// program blocked on a full terminal would never end.
void Drain(int quietMs) {
    char buffer[16384];
    pollfd fd{terminal, POLLIN, 0};
    while (poll(&fd, 1, quietMs) > 0) {
        if (read(terminal, buffer, sizeof buffer) <= 0) return;
    }
}

// One event at a time: the next goes when the program has shown this one
// (or shows nothing for a while).
void Send(const std::string& keys, int times = 1) {
    for (int i = 0; i < times; ++i) {
        if (write(terminal, keys.data(), keys.size()) < 0) return;
        pollfd fd{terminal, POLLIN, 0};
        poll(&fd, 1, 100);
        Drain(5);
    }
}

void Type(const std::string& text) {
    for (char c : text) Send(std::string(1, c));
}

// A double-click of the left button at a cell (SGR mouse reports, from 1).
void DoubleClick(int col, int row) {
    std::string press = "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row);
    Send(press + "M" + press + "m" + press + "M" + press + "m");
}

bool WriteLispText(const std::string& path) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    for (int i = 0; i < 450; ++i)
        fprintf(file, "(defun step-%d (x) (if (> x %d) (list x '(a b)) (* x %d)))\r\n", i, i, i + 1);
    return fclose(file) == 0;
}

bool Ended(pid_t child, int* status, int waitMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, status, WNOHANG) == child) return true;
        Drain(20);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s path/to/zornpad work-directory\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1], work = argv[2];
    const std::string textPath = work + "/training.lsp";
    mkdir(work.c_str(), 0755);
    if (!WriteLispText(textPath)) {
        fprintf(stderr, "profile training: cannot write %s\n", textPath.c_str());
        return 1;
    }
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) {
        perror("profile training: no pseudo-terminal");
        return 1;
    }
    if (child == 0) {
        if (chdir(work.c_str()) != 0) _exit(127);
        // The terminal editor, with its settings file in the work directory.
        unsetenv("DISPLAY");
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("HOME", work.c_str(), 1);
        execl(program.c_str(), program.c_str(), textPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    Drain(300);
    Send(kDown, 12);
    Send(kEnd);
    for (int i = 0; i < 150; ++i) {
        Send("x");
        Send(kBackspace);
    }
    Send(kDown, 120);
    Send(kUp, 40);
    Send(kPageDown, 3);
    Send(kPageUp, 2);
    Send(kHome);
    Type("(defun twice (x) (* 2 x))\r");
    DoubleClick(2, 5);
    // Brackets without a partner scan the whole text and show nothing (the
    // text is balanced; each pause lets a partner's half second pass).
    Drain(700);
    Send(kTextStart);
    for (int i = 0; i < 20; ++i) {
        Type("(");
        Send(kBackspace);
    }
    Send(kTextEnd);
    for (int i = 0; i < 20; ++i) {
        Type(")");
        Send(kBackspace);
    }
    // Then one pair a whole text apart: shown, and selected by double-clicks.
    Send(kTextStart);
    Type("(");
    Send(kTextEnd);
    Type(")");
    Send(kTextStart);
    for (int i = 0; i < 10; ++i) DoubleClick(1, 3);
    // Replace All from the Edit menu, every "x" by "xx" from the start on, and its undo.
    Send(kTextStart);
    Send("\x1b" "e");
    Send("r");
    Type("x");
    Send("\x1b" "p");
    Type("xx");
    Send("\x1b" "a");
    // A lone Escape is told from the start of a key's sequence by a pause.
    Drain(700);
    Send(kEscape);
    Drain(700);
    Send(kUndo);
    Drain(700);
    Send(kAltF4);
    Drain(200);
    Send("n");

    int status = 0;
    if (!Ended(child, &status, 10000)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        fprintf(stderr, "profile training: the program did not end; it was stopped\n");
        return 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "profile training: the program ended with status %d\n",
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        return 1;
    }
    return 0;
}
