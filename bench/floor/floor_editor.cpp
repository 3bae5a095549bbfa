// The least an editor can do for terminal_compare.py's events: one read per
// key, a few bytes of change, one write. Its CPU per event is what waking a
// process, reading a key and writing to the terminal cost on the machine,
// the share of every editor's figure that no editor's own work can lower.
//
// It shows a file's lines and knows only what the script sends: Down (moving
// the caret, then scrolling the terminal by a line), End, a printable
// letter (inserted at the caret) and Backspace. Lines are cut at the
// screen's width; a byte other than printable ASCII shows as '?', so that
// no file can send the terminal a control sequence.
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

termios original{};

void RestoreTerminal() { tcsetattr(STDIN_FILENO, TCSANOW, &original); }

struct Screen {
    std::vector<std::string> lines;
    int cols = 80, rows = 24;
    size_t top = 0;
    int row = 0;
    size_t col = 0;
    std::string out;

    std::string& Line() { return lines[top + static_cast<size_t>(row)]; }
    void Shown(size_t line) { out.append(lines[line], 0, static_cast<size_t>(cols)); }
    void CaretTo() {
        char move[32];
        const int n = std::snprintf(move, sizeof move, "\x1b[%d;%zuH", row + 1, col + 1);
        out.append(move, static_cast<size_t>(n));
    }

    void Down() {
        if (top + static_cast<size_t>(row) + 1 >= lines.size()) return;
        if (row < rows - 1) {
            ++row;
        } else {
            ++top;
            // The terminal scrolls: only the line brought in is written.
            char bottom[32];
            const int n = std::snprintf(bottom, sizeof bottom, "\x1b[%d;1H\n", rows);
            out.append(bottom, static_cast<size_t>(n));
            Shown(top + static_cast<size_t>(row));
        }
        col = std::min(col, Line().size());
    }
    void Insert(char letter) {
        Line().insert(col++, 1, letter);
        out += "\x1b[1@";
        out += letter;
    }
    void Erase() {
        if (col == 0) return;
        Line().erase(--col, 1);
        out += "\b\x1b[P";
    }

    // One key from the front of keys; how many bytes it took.
    size_t Key(const char* keys, size_t size) {
        if (keys[0] != '\x1b' || size < 3) {
            if (keys[0] == 127 || keys[0] == 8) Erase();
            else if (keys[0] >= ' ' && keys[0] < 127) Insert(keys[0]);
            return 1;
        }
        size_t length = 3;  // ESC [ x or ESC O x; ESC [ 4 ~ and the like run to the ~
        if (keys[2] >= '0' && keys[2] <= '9')
            while (length < size && keys[length - 1] != '~') ++length;
        if (keys[2] == 'B') Down();
        else if (keys[2] == 'F' || keys[2] == '4' || keys[2] == '8') col = Line().size();
        return length;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor_editor FILE\n");
        return 2;
    }
    Screen screen;
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "floor_editor: cannot read %s\n", argv[1]);
        return 1;
    }
    for (std::string line; std::getline(file, line);) {
        for (char& byte : line)
            if (byte < ' ' || byte > '~') byte = '?';
        screen.lines.push_back(line);
    }
    if (screen.lines.empty()) screen.lines.emplace_back();
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
        screen.cols = size.ws_col, screen.rows = size.ws_row;
    if (tcgetattr(STDIN_FILENO, &original) != 0) {
        std::fprintf(stderr, "floor_editor: standard input is not a terminal\n");
        return 1;
    }
    termios raw = original;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::atexit(RestoreTerminal);

    screen.out = "\x1b[H\x1b[2J";
    for (int row = 0; row < screen.rows && static_cast<size_t>(row) < screen.lines.size(); ++row) {
        screen.out += "\x1b[" + std::to_string(row + 1) + ";1H";
        screen.Shown(static_cast<size_t>(row));
    }
    for (;;) {
        screen.CaretTo();
        if (write(STDOUT_FILENO, screen.out.data(), screen.out.size()) < 0) return 1;
        screen.out.clear();
        char keys[256];
        const ssize_t got = read(STDIN_FILENO, keys, sizeof keys);
        if (got <= 0) return 0;  // the terminal is gone
        for (size_t at = 0; at < static_cast<size_t>(got);) at += screen.Key(keys + at, static_cast<size_t>(got) - at);
    }
}
