// A small terminal for tests of what the screen writer sends: it knows the
// few sequences of TestTerminalCapabilities() and keeps what each cell shows,
// so a test can hold the screen against the cells it should show.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/frontend/cell_grid.h"
#include "platform/frontend/tty/tty_color.h"
#include "platform/frontend/tty/tty_screen_writer.h"
#include "platform/text/utf8.h"

namespace platform {

// An xterm-like terminal with 256 colours, that erases in the current
// background and waits at the right margin before it wraps.
inline TtyCapabilities TestTerminalCapabilities() {
    TtyCapabilities caps;
    // In terminfo strings %i adds 1 to both parameters, so a caller that counts from 0 passes row
    // 4, column 9 and sends ESC[5;10H.
    caps.cup = "\x1b[%i%p1%d;%p2%dH";
    caps.csr = "\x1b[%i%p1%d;%p2%dr";
    caps.ind = "\n";
    caps.indn = "\x1b[%p1%dS";
    caps.ri = "\x1bM";
    caps.rin = "\x1b[%p1%dT";
    caps.ich = "\x1b[%p1%d@";
    caps.dch = "\x1b[%p1%dP";
    caps.dch1 = "\x1b[P";
    caps.cub1 = "\b";
    caps.sgr0 = "\x1b[m";
    caps.bold = "\x1b[1m";
    caps.dim = "\x1b[2m";
    caps.sitm = "\x1b[3m";
    caps.smul = "\x1b[4m";
    caps.rev = "\x1b[7m";
    caps.setaf = "\x1b[38;5;%p1%dm";
    caps.setab = "\x1b[48;5;%p1%dm";
    caps.civis = "\x1b[?25l";
    caps.cnorm = "\x1b[?25h";
    caps.el = "\x1b[K";
    // These flags must agree with TestTerminal: Print wraps at the margin but only when the next
    // character comes, and BlankCell keeps the current background.
    caps.autoMargins = true;
    caps.eraseInColor = true;
    caps.lateWrap = true;
    return caps;
}

// Feed turns bytes into changes of the cells, cursor, scroll region and current attributes, which
// a test then reads back. Rows and columns count from 0 here, while the sequences count from 1. An
// unknown sequence fails the running test, but parsing goes on.
class TestTerminal {
  public:
    struct Shown {
        uint32_t ch = ' ';
        int fg = -1, bg = -1;  // colour numbers, -1 the terminal's own
        int sgr = 0;           // bit n: SGR attribute n is on
    };

    TestTerminal(int cols, int rows)
        : cols_(cols), rows_(rows), cells_(static_cast<size_t>(cols) * rows), bottom_(rows - 1) {}

    // Cursor, colours and a waiting wrap carry over between calls, but a half-read sequence does
    // not: each call must hold its escape sequences and characters whole.
    void Feed(const std::string& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            const unsigned char c = static_cast<unsigned char>(bytes[at]);
            if (c == 0x1b) {
                at = Escape(bytes, at + 1);
            } else if (c == '\n') {
                ++at;
                LineFeed();
            } else if (c == '\b') {
                ++at;
                // While a wrap waits, col_ is still the last column. After 80 characters on 80
                // columns it is 79, so a backspace goes to 78.
                pendingWrap_ = false;
                if (col_ > 0) --col_;
            } else if (c < 0x20) {
                // Carriage return and tab end up here too, so output that uses them fails the
                // test.
                ADD_FAILURE() << "control character " << int(c) << " sent";
                ++at;
            } else {
                Print(DecodeUtf8(bytes.data(), bytes.size(), &at));
            }
        }
    }

    // Cells lie row by row and nothing checks the range: callers must keep col and row inside the
    // screen.
    const Shown& At(int col, int row) const { return cells_[static_cast<size_t>(row) * cols_ + col]; }
    int CursorCol() const { return col_; }
    int CursorRow() const { return row_; }
    bool CursorVisible() const { return cursorVisible_; }

  private:
    Shown& CellAt(int col, int row) { return cells_[static_cast<size_t>(row) * cols_ + col]; }
    Shown BlankCell() const { return Shown{' ', -1, bg_, 0}; }

    // Takes the position just after the ESC byte and returns that of the first byte not consumed,
    // where Feed goes on.
    size_t Escape(const std::string& bytes, size_t at) {
        if (at < bytes.size() && bytes[at] == 'M') {  // reverse index
            pendingWrap_ = false;
            // Only at the top of the scroll region does the text move down; elsewhere the cursor
            // goes up, stopping at row 0.
            if (row_ == top_) Scroll(top_, bottom_, 1);
            else if (row_ > 0) --row_;
            return at + 1;
        }
        if (at >= bytes.size() || bytes[at] != '[') {
            ADD_FAILURE() << "unknown escape sequence at byte " << at;
            return at;
        }
        ++at;
        bool privateMode = at < bytes.size() && bytes[at] == '?';
        if (privateMode) ++at;
        // Starting with one 0 makes ESC[m read as parameter 0, a reset. Each semicolon opens
        // another 0, so 38;5;12 becomes {38, 5, 12}.
        std::vector<int> params{0};
        bool given = false;
        while (at < bytes.size() && (isdigit(static_cast<unsigned char>(bytes[at])) || bytes[at] == ';')) {
            if (bytes[at] == ';') params.push_back(0);
            else params.back() = params.back() * 10 + (bytes[at] - '0'), given = true;
            ++at;
        }
        if (at >= bytes.size()) {
            ADD_FAILURE() << "unfinished escape sequence";
            return at;
        }
        const char final = bytes[at++];
        // A missing or zero count means 1, so ESC[P and ESC[1P both delete one cell.
        const int n = given && params[0] > 0 ? params[0] : 1;
        if (privateMode) {
            if (final == 'l' || final == 'h') cursorVisible_ = final == 'h';
            else ADD_FAILURE() << "unknown private mode sequence " << final;
            // Returning here leaves pendingWrap_ as it was: hiding or showing the cursor does not
            // cancel a waiting wrap.
            return at;
        }
        pendingWrap_ = false;
        switch (final) {
            case 'H':
                row_ = std::clamp((params.size() > 0 && params[0] > 0 ? params[0] : 1) - 1, 0, rows_ - 1);
                col_ = std::clamp((params.size() > 1 && params[1] > 0 ? params[1] : 1) - 1, 0, cols_ - 1);
                break;
            case 'r':
                // The region is inclusive: ESC[3;10r gives rows 2 to 9, and without parameters it
                // is the whole screen. The cursor jumps to the top left, so it must be placed
                // again afterwards.
                top_ = std::clamp((params[0] > 0 ? params[0] : 1) - 1, 0, rows_ - 1);
                bottom_ = std::clamp((params.size() > 1 && params[1] > 0 ? params[1] : rows_) - 1, 0, rows_ - 1);
                row_ = col_ = 0;
                break;
            case 'S': Scroll(top_, bottom_, -n); break;
            case 'T': Scroll(top_, bottom_, n); break;
            case '@':
                // Goes from right to left so that each cell is read before it is overwritten. With
                // 5 columns, the cursor at 1 and n = 2, cells 4 and 3 take 2 and 1, then 2 and 1
                // become blank.
                for (int c = cols_ - 1; c >= col_; --c) CellAt(c, row_) = c - n >= col_ ? CellAt(c - n, row_) : BlankCell();
                break;
            case 'P':
                // The opposite direction for the same reason: with those numbers cells 1 and 2
                // take 3 and 4, then 3 and 4 become blank.
                for (int c = col_; c < cols_; ++c) CellAt(c, row_) = c + n < cols_ ? CellAt(c + n, row_) : BlankCell();
                break;
            case 'K':
                for (int c = col_; c < cols_; ++c) CellAt(c, row_) = BlankCell();
                break;
            case 'm': Attributes(params); break;
            default: ADD_FAILURE() << "unknown sequence ending in " << final;
        }
        return at;
    }

    void Attributes(const std::vector<int>& params) {
        for (size_t i = 0; i < params.size(); ++i) {
            const int p = params[i];
            if (p == 0) sgr_ = 0, fg_ = bg_ = -1;
            else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
                (p == 38 ? fg_ : bg_) = params[i + 2];
                // Skips the 5 and the colour number; otherwise the 5 would be taken as an
                // attribute and set bit 5 of sgr_.
                i += 2;
            } else if (p < 10) sgr_ |= 1 << p;
            else ADD_FAILURE() << "unknown attribute " << p;
        }
    }

    // The column stays as it is. Text scrolls only from the region's bottom row; below the region
    // the cursor moves down and stops at the last row.
    void LineFeed() {
        pendingWrap_ = false;
        if (row_ == bottom_) Scroll(top_, bottom_, -1);
        else if (row_ < rows_ - 1) ++row_;
    }

    // Rows top..bottom move by dy; those uncovered are erased.
    void Scroll(int top, int bottom, int dy) {
        // Rows are read from a copy, so one loop serves both directions without reading a row
        // already overwritten.
        std::vector<Shown> before(cells_);
        for (int r = top; r <= bottom; ++r)
            for (int c = 0; c < cols_; ++c) {
                // With region 2 to 9 and dy = -1, row 2 takes row 3, while row 9 would take row
                // 10, outside the region, and is blanked.
                const int from = r - dy;
                CellAt(c, r) = from >= top && from <= bottom ? before[static_cast<size_t>(from) * cols_ + c] : BlankCell();
            }
    }

    // A character in the last column leaves the cursor there and only notes the wrap, so filling
    // the bottom right cell does not scroll. The next character makes the wrap first.
    void Print(uint32_t ch) {
        if (pendingWrap_) {
            pendingWrap_ = false;
            col_ = 0;
            LineFeed();
        }
        CellAt(col_, row_) = Shown{ch, fg_, bg_, sgr_};
        if (col_ + 1 < cols_) ++col_;
        else pendingWrap_ = true;
    }

    int cols_, rows_;
    std::vector<Shown> cells_;
    int col_ = 0, row_ = 0;
    int top_ = 0, bottom_;
    int fg_ = -1, bg_ = -1, sgr_ = 0;
    bool pendingWrap_ = false;
    bool cursorVisible_ = true;
};

// Where the terminal shows something other than the cells at 256 colours
// (a blank's foreground colour is not seen); "" when it shows them all.
inline std::string ScreenDifference(const TestTerminal& terminal, const CellRows& cells, int cols, int rows) {
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const Cell& want = cells.At(col, row);
            const TestTerminal::Shown& got = terminal.At(col, row);
            // An underlined space is not blank here, because its line is drawn in the foreground
            // colour.
            const bool blank = want.ch == ' ' && !(want.attrs & CellUnderline);
            // Built in the same form as Shown::sgr: bold and underlined gives 2 + 16 = 18. Dim and
            // reverse are never expected, so a cell showing either is reported.
            int sgr = 0;
            if (want.attrs & CellBold) sgr |= 1 << 1;
            if (want.attrs & CellItalic) sgr |= 1 << 3;
            if (want.attrs & CellUnderline) sgr |= 1 << 4;
            if (got.ch != want.ch || got.bg != TerminalColor(want.Bg(), ColorDepth::Xterm256) ||
                (!blank && got.fg != TerminalColor(want.Fg(), ColorDepth::Xterm256)) || got.sgr != sgr) {
                std::string shownChar, wantChar;
                AppendUtf8(&shownChar, got.ch);
                AppendUtf8(&wantChar, want.ch);
                return "cell " + std::to_string(col) + "," + std::to_string(row) + " shows '" + shownChar + "' (" +
                       std::to_string(got.fg) + " on " + std::to_string(got.bg) + ", attributes " +
                       std::to_string(got.sgr) + ") instead of '" + wantChar + "'";
            }
        }
    return "";
}

}  // namespace platform
