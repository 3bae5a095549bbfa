// What goes to the terminal for a frame: only the cells that differ from what
// it shows, with a line's characters inserted or deleted and whole lines
// scrolled the terminal's own way where that sends less. The state it keeps
// (cursor, colours, what each cell shows) lasts from frame to frame, so a
// frame needs no reset at its end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/frontend/cell_grid.h"
#include "platform/frontend/tty/tty_color.h"

namespace platform {

// The terminfo strings the writer uses, padding removed; "" where the
// terminal has none.
struct TtyCapabilities {
    std::string cup, csr, ind, indn, ri, rin, ich, ich1, dch, dch1;
    std::string cub1, sgr0, bold, dim, sitm, smul, rev, setaf, setab, civis, cnorm, el;
    bool autoMargins = false;  // am
    bool eraseInColor = false;  // bce: erasing fills with the current background
    bool lateWrap = false;     // xenl
};

class TtyScreenWriter {
  public:
    void Setup(const TtyCapabilities& caps, ColorDepth depth);
    // A screen of this size whose cells are all unknown.
    void Reset(int cols, int rows);
    // The terminal's cursor, colours and scroll region are unknown (after
    // someone else wrote to it).
    void ForgetTerminalState();

    // Appends to out what makes the terminal show `cells` (row by row), the
    // cursor at (cursorCol, cursorRow) or hidden when cursorCol < 0. Each
    // row is the same as in the last frame after `moves` in order (inside the
    // screen, as a CellGrid makes them) but in the columns of its `touched`
    // entry.
    void Frame(const CellRows& cells, const std::vector<ColumnSpan>& touched,
               const std::vector<CellBlockMove>& moves, int cursorCol, int cursorRow, std::string& out);
    // The cell is unknown: the next frame writes it whatever it holds.
    void Forget(int col, int row);

  private:
    struct Style {
        uint32_t fg = 0, bg = 0;  // terminal colour numbers
        uint8_t attrs = 0;        // kBold ... kReverse
        bool operator==(const Style&) const = default;
    };

    // The columns of a row that may differ from what the terminal shows.
    ColumnSpan Compared(const std::vector<ColumnSpan>& touched, int row) const;
    // Without moves given: finds lines that moved by comparing rows.
    void ScrollWhereLinesMoved(const CellRows& cells, const std::vector<ColumnSpan>& touched,
                               std::string& out);
    // With moves given: moves the terminal's lines the same way where that
    // pays, and notes what may then differ: whole rows as stale, the cells
    // beside a scrolled block in beside_.
    void FollowMoves(const CellRows& cells, const std::vector<CellBlockMove>& moves, std::string& out);
    // Whether scrolling the terminal's rows of a block by dy sends less than
    // writing what the block's move changed.
    bool ScrollPays(const RECT& block, int dy) const;
    // Scrolls the terminal's rows top..bottom by dy (up when negative); the
    // rows it brings in are unknown. What it knows of the rows moves with them.
    void ScrollRows(int top, int bottom, int dy, std::string& out);
    // first, end: where the row first differs from what is shown, and one
    // past where it last does. True when it shifted the row.
    bool ShiftWhereCharactersMoved(const CellRows& cells, int row, int first, int end, std::string& out);
    void WriteCell(const Cell& cell, int col, int row, std::string& out);
    // The cells from col on, before end, that differ from what is shown and
    // go out as their bytes alone: printable, following the cursor in the
    // look set, short of the last column, not blanks an erase sends shorter.
    // Returns the column after them (col when there are none).
    int WritePlainCells(const Cell* now, int col, int end, int row, std::string& out);
    // Blanks from col on, sent as one erase to the line's end when that is
    // shorter; returns the column after what it covered (col when it did
    // nothing). From differEnd on the row shows what it is to show.
    int EraseBlanks(const Cell* now, int col, int row, int differEnd, std::string& out);
    // Whether an erase to the line's end can show cell: a plain blank, on a
    // terminal that erases in the colours set.
    bool Erasable(const Cell& cell) const {
        return cell.ch == ' ' && cell.attrs == 0 && !caps_.el.empty() && caps_.eraseInColor;
    }
    void MoveTo(int col, int row, std::string& out);
    void SetStyle(const Style& style, std::string& out);
    Style StyleOf(const Cell& cell);
    // Whether cell looks as the last cell styled did: its style is known.
    bool LooksAsLastStyled(const Cell& cell) const {
        return lastStyled_.known && cell.fg == lastStyled_.fg && cell.bg == lastStyled_.bg &&
               cell.attrs == lastStyled_.attrs;
    }
    // cap with its parameters filled in (b < 0: one parameter); "" when the terminal has none.
    const std::string& Param(const std::string& cap, long a, long b = -1);
    uint32_t ColorOf(COLORREF rgb);
    int Differences(const CellRows& cells, int row, int shownRow) const;
    const Cell* ShownRow(int row) const { return shown_.Row(row); }

    TtyCapabilities caps_;
    ColorDepth depth_ = ColorDepth::Mono;
    int cols_ = 0, rows_ = 0;
    CellRows shown_;  // what the terminal shows; unknown cells never match
    std::vector<uint8_t> stale_;  // rows that may differ from the last frame's cells
    std::vector<uint64_t> shownHashes_;   // a hash of each shown row, where shownHashKnown_
    std::vector<uint8_t> shownHashKnown_;
    std::vector<uint64_t> nowHashes_;
    // While following moves: the columns [from, to) of a row known to show
    // what the row holds, unless the row is stale.
    std::vector<int> knownFrom_, knownTo_;
    // The columns of a row beside a block the terminal scrolled that may
    // show other than the row holds; empty once the row is written.
    std::vector<ColumnSpan> beside_;
    bool besideAny_ = false;  // some row's beside_ is not empty
    int cursorCol_ = -1, cursorRow_ = -1;  // -1: unknown
    bool styleKnown_ = false;
    Style style_;
    int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
    struct LastStyled {
        bool known = false;
        CellColor fg = CellBlack, bg = CellBlack;
        uint8_t attrs = 0;
        Style style;
    } lastStyled_;  // the look of the last cell styled
    std::unordered_map<COLORREF, uint32_t> colors_;  // the nearest terminal colour is a search
    // Filled-in strings, the latest for each place: the interpreter is slow.
    struct FilledParam {
        static constexpr uint64_t none = ~0ull;  // no key has all bits set
        uint64_t key = none;
        std::string text;
    };
    static constexpr int kParamPlacesLog2 = 8;
    std::array<FilledParam, 1u << kParamPlacesLog2> params_;
    std::string scratch_;
};

}  // namespace platform
