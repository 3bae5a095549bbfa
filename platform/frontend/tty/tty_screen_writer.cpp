#include "platform/frontend/tty/tty_screen_writer.h"

#include <term.h>

#include <algorithm>

#include "platform/frontend/block_move.h"
#include "platform/gdi/rect_math.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

constexpr uint8_t kBold = 1, kDim = 2, kItalic = 4, kUnderline = 8, kReverse = 16;
// Not a code point: never matches a cell drawn.
const Cell unknownCell{0xFFFFFFu, CellBlack, CellBlack, 0};
// The most characters inserted or deleted at one place that a row diff looks for.
constexpr int kMostShift = 4;
// Blanks to write that an erase to the line's end must outnumber (it costs about as much).
constexpr int kFewestErasedBlanks = 8;
// Cells a moved line may differ in and still count as moved (a scroll bar's thumb).
constexpr int kMovedLineSlack = 3;

uint64_t RowHash(const Cell* row, int cols) {
    uint64_t h = 1469598103934665603ull;
    for (int c = 0; c < cols; ++c) {
        uint64_t word;
        std::memcpy(&word, &row[c], sizeof word);
        h = (h ^ word) * 1099511628211ull;
    }
    return h;
}

int Luma(COLORREF c) { return 3 * GetRValue(c) + 6 * GetGValue(c) + GetBValue(c); }

}  // namespace

void TtyScreenWriter::Setup(const TtyCapabilities& caps, ColorDepth depth) {
    caps_ = caps;
    depth_ = depth;
    lastStyled_.known = false;
    colors_.clear();
    for (FilledParam& entry : params_) entry.key = FilledParam::none;
}

const std::string& TtyScreenWriter::Param(const std::string& cap, long a, long b) {
    static const std::string none;
    if (cap.empty()) return none;
    // Keyed by which capability of caps_ it is and its values.
    const uint64_t which = static_cast<uint64_t>(reinterpret_cast<const char*>(&cap) - reinterpret_cast<const char*>(&caps_));
    const bool keyable = a >= 0 && a < (1 << 24) && b >= -1 && b < (1 << 23) && which < (1u << 15);
    const uint64_t key = which << 48 | static_cast<uint64_t>(a) << 24 | static_cast<uint64_t>(b + 1);
    // One place per key: a frame looks up a few, each touching one entry.
    FilledParam& entry = params_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kParamPlacesLog2)];
    if (keyable && entry.key == key) return entry.text;
    const char* s = b < 0 ? tiparm(cap.c_str(), a) : tiparm(cap.c_str(), a, b);
    scratch_ = s ? s : "";
    if (!keyable) return scratch_;
    entry.key = key;
    entry.text = scratch_;
    return entry.text;
}

void TtyScreenWriter::Reset(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    shown_.Assign(cols, rows, unknownCell);
    stale_.assign(static_cast<size_t>(rows), 1);
    beside_.assign(static_cast<size_t>(rows), ColumnSpan{});
    besideAny_ = false;
    shownHashes_.assign(static_cast<size_t>(rows), 0);
    shownHashKnown_.assign(static_cast<size_t>(rows), 0);
    ForgetTerminalState();
}

ColumnSpan TtyScreenWriter::Compared(const std::vector<ColumnSpan>& touched, int row) const {
    // Out of step rows are compared whole; the rest are as shown but where
    // touched, or beside a block the terminal scrolled.
    if (stale_[row]) return ColumnSpan{0, cols_};
    if (!besideAny_) return touched[row];
    ColumnSpan span = touched[row];
    if (!beside_[row].Empty()) span.Add(beside_[row].from, beside_[row].to);
    return span;
}

void TtyScreenWriter::ForgetTerminalState() {
    cursorCol_ = cursorRow_ = -1;
    styleKnown_ = false;
    cursorShown_ = -1;
}

void TtyScreenWriter::Forget(int col, int row) {
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return;
    shown_.At(col, row) = unknownCell;
    stale_[row] = 1;
    shownHashKnown_[row] = 0;
}

uint32_t TtyScreenWriter::ColorOf(COLORREF rgb) {
    auto found = colors_.find(rgb);
    if (found != colors_.end()) return found->second;
    const uint32_t color = static_cast<uint32_t>(TerminalColor(rgb, depth_));
    if (colors_.size() < 4096) colors_.emplace(rgb, color);
    return color;
}

TtyScreenWriter::Style TtyScreenWriter::StyleOf(const Cell& cell) {
    // Cells written one after another mostly look alike.
    if (LooksAsLastStyled(cell)) return lastStyled_.style;
    Style style;
    if (cell.attrs & CellBold) style.attrs |= kBold;
    if (cell.attrs & CellItalic) style.attrs |= kItalic;
    if (cell.attrs & CellUnderline) style.attrs |= kUnderline;
    // The terminal has no struck-out text: it shows plain.
    if (depth_ == ColorDepth::Mono) {
        if (Luma(cell.Bg()) > Luma(cell.Fg())) style.attrs |= kReverse;
    } else {
        style.fg = ColorOf(cell.Fg());
        style.bg = ColorOf(cell.Bg());
    }
    if ((cell.attrs & CellDim) && (depth_ == ColorDepth::Mono || depth_ == ColorDepth::Ansi8)) style.attrs |= kDim;
    lastStyled_ = LastStyled{true, cell.fg, cell.bg, static_cast<uint8_t>(cell.attrs), style};
    return style;
}

void TtyScreenWriter::SetStyle(const Style& style, std::string& out) {
    if (styleKnown_ && style == style_) return;
    // Attributes go off only all together.
    const bool fresh = !styleKnown_ || (style_.attrs & ~style.attrs) != 0;
    if (fresh) out += caps_.sgr0;
    const uint8_t add = fresh ? style.attrs : static_cast<uint8_t>(style.attrs & ~style_.attrs);
    if (add & kBold) out += caps_.bold;
    if (add & kDim) out += caps_.dim;
    if (add & kItalic) out += caps_.sitm;
    if (add & kUnderline) out += caps_.smul;
    if (add & kReverse) out += caps_.rev;
    if (depth_ != ColorDepth::Mono) {
        if (fresh || style.fg != style_.fg) out += Param(caps_.setaf, static_cast<long>(style.fg));
        if (fresh || style.bg != style_.bg) out += Param(caps_.setab, static_cast<long>(style.bg));
    }
    style_ = style;
    styleKnown_ = true;
}

void TtyScreenWriter::MoveTo(int col, int row, std::string& out) {
    if (col == cursorCol_ && row == cursorRow_) return;
    // A step or two back on the same row is shorter as backspaces.
    if (row == cursorRow_ && col < cursorCol_ && cursorCol_ - col <= 3 && caps_.cub1 == "\b")
        out.append(static_cast<size_t>(cursorCol_ - col), '\b');
    else
        out += Param(caps_.cup, row, col);
    cursorCol_ = col;
    cursorRow_ = row;
}

int TtyScreenWriter::WritePlainCells(const Cell* now, int col, int end, int row, std::string& out) {
    if (col != cursorCol_ || row != cursorRow_ || !styleKnown_ || !(lastStyled_.style == style_)) return col;
    Cell* shown = shown_.Row(row);
    const int last = std::min(end, cols_ - 1);
    int after = col;
    for (; after < last; ++after) {
        const Cell& cell = now[after];
        if (cell.ch < 0x20 || cell.ch >= 0x7F || !LooksAsLastStyled(cell) || cell == shown[after]) break;
        // A run of blanks long enough to be worth an erase is left to EraseBlanks.
        if (Erasable(cell) && (after == col || !(now[after - 1] == cell))) {
            int blanks = 0;
            while (after + blanks < end && blanks <= kFewestErasedBlanks && now[after + blanks] == cell) ++blanks;
            if (blanks > kFewestErasedBlanks) break;
        }
    }
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(after - col));
    char* text = out.data() + at;
    for (int c = col; c < after; ++c) *text++ = static_cast<char>(now[c].ch), shown[c] = now[c];
    cursorCol_ = after;
    return after;
}

void TtyScreenWriter::WriteCell(const Cell& cell, int col, int row, std::string& out) {
    // Writing the bottom-right cell would scroll a terminal that wraps at once.
    if (row == rows_ - 1 && col == cols_ - 1 && caps_.autoMargins && !caps_.lateWrap) {
        stale_[row] = 1;
        return;
    }
    MoveTo(col, row, out);
    SetStyle(StyleOf(cell), out);
    AppendUtf8(&out, cell.ch);
    shown_.At(col, row) = cell;
    // In the last column the cursor waits to wrap, differently by terminal.
    if (col + 1 < cols_) cursorCol_ = col + 1;
    else cursorCol_ = cursorRow_ = -1;
}

int TtyScreenWriter::Differences(const CellRows& cells, int row, int shownRow) const {
    const Cell* now = cells.Row(row);
    const Cell* was = ShownRow(shownRow);
    int count = 0;
    for (int c = 0; c < cols_; ++c) count += now[c] == was[c] ? 0 : 1;
    return count;
}

void TtyScreenWriter::ScrollWhereLinesMoved(const CellRows& cells, const std::vector<ColumnSpan>& touched,
                                            std::string& out) {
    if (caps_.csr.empty() || rows_ < 4) return;
    int changed = 0;
    for (int r = 0; r < rows_; ++r) {
        const ColumnSpan span = Compared(touched, r);
        const int width = span.to - span.from;
        if (width <= 0) continue;
        const Cell* row = cells.Row(r);
        changed += FirstDifference(row + span.from, ShownRow(r) + span.from, width) == width ? 0 : 1;
    }
    if (changed < 3) return;  // a line or two: cheaper written than moved
    // Rows the terminal shows keep their hashes until they change; a row
    // that did not change since the last frame hashes as it is shown.
    std::vector<uint64_t>& now = nowHashes_;
    std::vector<uint64_t>& was = shownHashes_;
    now.resize(static_cast<size_t>(rows_));
    for (int r = 0; r < rows_; ++r) {
        if (!shownHashKnown_[r]) was[r] = RowHash(ShownRow(r), cols_), shownHashKnown_[r] = 1;
        now[r] = !Compared(touched, r).Empty() ? RowHash(cells.Row(r), cols_) : was[r];
    }
    // The shift that brings the most changed lines back from elsewhere on the screen.
    int best = 0, bestCount = 0;
    for (int k = -rows_ / 2; k <= rows_ / 2; ++k) {
        if (k == 0) continue;
        int count = 0;
        for (int r = std::max(0, -k); r < rows_ && r + k < rows_; ++r) count += now[r] != was[r] && now[r] == was[r + k];
        if (count > bestCount) best = k, bestCount = count;
    }
    if (bestCount < 2) return;
    const bool up = best > 0;
    if (up ? caps_.ind.empty() && caps_.indn.empty() : caps_.ri.empty() && caps_.rin.empty()) return;
    // The longest run of lines that moved by it, a few cells' difference allowed.
    auto moved = [&](int r) {
        return now[r] == was[r + best] || Differences(cells, r, r + best) <= kMovedLineSlack;
    };
    int first = 0, last = -1, runStart = -1, runGain = 0, bestGain = 0;
    for (int r = std::max(0, -best); r <= rows_ && r + best <= rows_; ++r) {
        const bool in = r < rows_ && r + best < rows_ && moved(r);
        if (in) {
            if (runStart < 0) runStart = r, runGain = 0;
            runGain += now[r] != was[r];
        } else if (runStart >= 0) {
            if (runGain > bestGain) bestGain = runGain, first = runStart, last = r - 1;
            runStart = -1;
        }
    }
    if (bestGain < 2) return;

    const int top = up ? first : first + best;  // the region that scrolls, in today's rows
    const int bottom = up ? last + best : last;
    ScrollRows(top, bottom, -best, out);
    std::fill(stale_.begin() + top, stale_.begin() + bottom + 1, 1);
}

bool TtyScreenWriter::ScrollPays(const RECT& block, int dy) const {
    const bool up = dy < 0;
    if (caps_.csr.empty() || (up ? caps_.ind.empty() && caps_.indn.empty() : caps_.ri.empty() && caps_.rin.empty()))
        return false;
    const int top = std::max(block.top, block.top + dy), bottom = std::min(block.bottom, block.bottom + dy);
    const int width = block.right - block.left;
    // The terminal moves whole lines: the cells beside the block move too and
    // are written again, a few a line at most (a scroll bar's thumb).
    const int mostBroken = kMovedLineSlack * (bottom - top);
    int gained = 0, broken = 0;
    for (int row = top; row < bottom && broken <= mostBroken; ++row) {
        const Cell* now = ShownRow(row);
        const Cell* moved = ShownRow(row - dy);
        if (gained < 2 && FirstDifference(now + block.left, moved + block.left, width) < width) ++gained;
        for (int col = 0; col < block.left; ++col) broken += now[col] == moved[col] ? 0 : 1;
        for (int col = block.right; col < cols_; ++col) broken += now[col] == moved[col] ? 0 : 1;
    }
    // A line or two are cheaper written than moved.
    return gained >= 2 && broken <= mostBroken;
}

void TtyScreenWriter::FollowMoves(const CellRows& cells, const std::vector<CellBlockMove>& moves, std::string& out) {
    knownFrom_.assign(static_cast<size_t>(rows_), 0);
    knownTo_.assign(static_cast<size_t>(rows_), cols_);
    bool narrowed = false;
    auto staleBeside = [&](const RECT& block, int validTop, int validBottom) {
        for (int row = block.top; row < block.bottom; ++row)
            if (row < validTop || row >= validBottom) stale_[row] = 1;
    };
    for (size_t i = 0; i < moves.size();) {
        const RECT& moved = moves[i].block;
        const RECT block{std::max(moved.left, 0), std::max(moved.top, 0), std::min(moved.right, cols_),
                         std::min(moved.bottom, rows_)};
        // Moves of one block make one scroll by their sum. The rows that
        // then show other than the moves made are outside `valid`: those
        // still holding what they held before the moves, moved.
        int dy = 0, validTop = block.top, validBottom = block.bottom;
        for (; i < moves.size() && SameRect(moves[i].block, moved); ++i) {
            dy += moves[i].dy;
            validTop = std::max(validTop + moves[i].dy, block.top);
            validBottom = std::min(validBottom + moves[i].dy, block.bottom);
        }
        if (block.left >= block.right || block.top >= block.bottom) continue;
        if (dy == 0 || validTop >= validBottom || !ScrollPays(block, dy)) {
            staleBeside(block, dy == 0 ? validTop : 0, dy == 0 ? validBottom : 0);
            continue;
        }
        // The rows that took the moved cells.
        const int top = std::max(block.top, block.top + dy), bottom = std::min(block.bottom, block.bottom + dy);
        ScrollRows(block.top, block.bottom - 1, dy, out);
        // The known columns of each row move with it (a column of one
        // number a row), then shrink to the block's.
        const RECT rowsMoved{0, block.top, 1, block.bottom};
        MoveBlockWithin(knownFrom_.data(), 1, rowsMoved, 0, dy, [](int) {});
        MoveBlockWithin(knownTo_.data(), 1, rowsMoved, 0, dy, [](int) {});
        for (int row = top; row < bottom; ++row) {
            knownFrom_[row] = std::max(knownFrom_[row], block.left);
            knownTo_[row] = std::min(knownTo_[row], block.right);
        }
        staleBeside(block, validTop, validBottom);
        narrowed |= block.left > 0 || block.right < cols_;
    }
    if (!narrowed) return;
    // Beside what they know, rows are compared as they are now: where they
    // differ is written (mostly a scroll bar's cell).
    for (int row = 0; row < rows_; ++row) {
        const int from = knownFrom_[row], to = knownTo_[row];
        if (stale_[row] || (from == 0 && to == cols_)) continue;
        if (from >= to) {
            stale_[row] = 1;
            continue;
        }
        const Cell* now = cells.Row(row);
        const Cell* shown = ShownRow(row);
        const int head = FirstDifference(now, shown, from);
        const int tail = EndOfDifferences(now + to, shown + to, cols_ - to);
        if (head < from) beside_[row].Add(head, from), besideAny_ = true;
        if (tail > 0) beside_[row].Add(to, to + tail), besideAny_ = true;
    }
}

void TtyScreenWriter::ScrollRows(int top, int bottom, int dy, std::string& out) {
    const int count = dy < 0 ? -dy : dy;
    out += Param(caps_.csr, top, bottom);
    if (dy < 0) {
        out += Param(caps_.cup, bottom, 0);
        if (!caps_.indn.empty() && count > 1) out += Param(caps_.indn, count);
        else for (int i = 0; i < count; ++i) out += caps_.ind;
    } else {
        out += Param(caps_.cup, top, 0);
        if (!caps_.rin.empty() && count > 1) out += Param(caps_.rin, count);
        else for (int i = 0; i < count; ++i) out += caps_.ri;
    }
    out += Param(caps_.csr, 0, rows_ - 1);
    cursorCol_ = cursorRow_ = -1;  // where setting the region leaves it varies

    // What the terminal shows now: the lines moved, those it brought in blank.
    shown_.MoveBlock(RECT{0, top, cols_, bottom + 1}, 0, dy, [&](int row) {
        shownHashes_[row] = shownHashes_[row - dy];
        shownHashKnown_[row] = shownHashKnown_[row - dy];
        stale_[row] = stale_[row - dy];
    }, CellRows::Uncovered::Refilled);
    const int firstIn = dy < 0 ? bottom - count + 1 : top;
    for (int row = firstIn; row < firstIn + count; ++row) {
        std::fill_n(shown_.Row(row), cols_, unknownCell);
        shownHashKnown_[row] = 0;
        stale_[row] = 1;
    }
}

bool TtyScreenWriter::ShiftWhereCharactersMoved(const CellRows& cells, int row, int first, int end,
                                                std::string& out) {
    const Cell* now = cells.Row(row);
    Cell* was = shown_.Row(row);
    if (first >= cols_ - 2) return false;
    // Nothing known is there to shift (a line a scroll brought in).
    if (std::all_of(was + first, was + cols_, [](const Cell& cell) { return cell == unknownCell; })) return false;
    int plain = 0;  // cells before first and from end on are the same
    for (int c = first; c < end; ++c) plain += now[c] == was[c] ? 0 : 1;
    // A shift is taken only when it leaves more than two cells fewer to write.
    if (plain <= 2) return false;
    // Cells still to write after shifting the rest of the row by `shift` at
    // first; counting stops at `enough`, where the shift cannot win.
    auto left = [&](int shift, int enough) {
        int count = 0;
        for (int c = first; c < cols_ && count < enough; ++c) {
            const int from = c - shift;
            const bool same = from >= first && from < cols_ && now[c] == was[from];
            count += same ? 0 : 1;
        }
        return count;
    };
    int best = 0, bestLeft = plain;
    for (int shift = -kMostShift; shift <= kMostShift; ++shift) {
        if (shift == 0) continue;
        if (shift > 0 ? caps_.ich.empty() && caps_.ich1.empty() : caps_.dch.empty() && caps_.dch1.empty()) continue;
        const int l = left(shift, bestLeft - 2);
        if (l + 2 < bestLeft) best = shift, bestLeft = l;
    }
    if (best == 0) return false;
    MoveTo(first, row, out);
    const int count = best > 0 ? best : -best;
    const std::string& many = best > 0 ? caps_.ich : caps_.dch;
    const std::string& one = best > 0 ? caps_.ich1 : caps_.dch1;
    if (!many.empty() && (count > 1 || one.empty())) out += Param(many, count);
    else for (int i = 0; i < count; ++i) out += one;
    // The row as the terminal shows it now; the blanks it made are unknown.
    if (best > 0) {
        std::copy_backward(was + first, was + cols_ - best, was + cols_);
        std::fill(was + first, was + first + best, unknownCell);
    } else {
        std::copy(was + first + count, was + cols_, was + first);
        std::fill(was + cols_ - count, was + cols_, unknownCell);
    }
    return true;
}

int TtyScreenWriter::EraseBlanks(const Cell* now, int col, int row, int differEnd, std::string& out) {
    const Cell& blank = now[col];
    if (!Erasable(blank)) return col;
    int end = col;
    int differ = 0;
    const Cell* was = ShownRow(row);
    while (end < differEnd && now[end] == blank) differ += was[end++] == blank ? 0 : 1;
    if (differ <= kFewestErasedBlanks) return col;
    // Past differEnd the terminal shows the blanks already.
    if (end == differEnd)
        while (end < cols_ && now[end] == blank) ++end;
    // What follows the blanks on the line is erased too and written again;
    // counted only as far as it decides.
    int after = 0;
    for (int c = end; c < cols_ && differ > after + kFewestErasedBlanks; ++c) after += now[c].ch == ' ' ? 1 : 4;
    if (differ <= after + kFewestErasedBlanks) return col;
    MoveTo(col, row, out);
    SetStyle(StyleOf(blank), out);
    out += caps_.el;
    Cell* shown = shown_.Row(row);
    std::fill(shown + col, shown + end, blank);
    std::fill(shown + end, shown + cols_, unknownCell);
    return end;
}

void TtyScreenWriter::Frame(const CellRows& cells, const std::vector<ColumnSpan>& touched,
                            const std::vector<CellBlockMove>& moves, int cursorCol, int cursorRow, std::string& out) {
    if (moves.empty()) ScrollWhereLinesMoved(cells, touched, out);
    else FollowMoves(cells, moves, out);
    for (int row = 0; row < rows_; ++row) {
        const ColumnSpan span = Compared(touched, row);
        if (span.Empty()) continue;
        stale_[row] = 0;
        beside_[row] = ColumnSpan{};
        const Cell* now = cells.Row(row);
        const Cell* shown = ShownRow(row);
        const int first = span.from + FirstDifference(now + span.from, shown + span.from, span.to - span.from);
        if (first == span.to) continue;
        shownHashKnown_[row] = 0;
        int end = first + EndOfDifferences(now + first, shown + first, span.to - first);
        // A shift leaves the cells before first as they were, and may change any after.
        int differEnd = span.to;
        if (ShiftWhereCharactersMoved(cells, row, first, end, out))
            end = EndOfDifferences(now, shown, cols_), differEnd = cols_;
        for (int col = first; col < end; ++col) {
            if (now[col] == shown[col]) continue;
            const int plainEnd = WritePlainCells(now, col, end, row, out);
            if (plainEnd > col) {
                col = plainEnd - 1;
                continue;
            }
            const int after = EraseBlanks(now, col, row, differEnd, out);
            if (after > col) {
                end = cols_;  // the erase took the rest of the line with it
                col = after - 1;
                continue;
            }
            WriteCell(now[col], col, row, out);
        }
    }
    besideAny_ = false;  // every row with cells beside a scroll was written
    if (cursorCol >= 0) {
        MoveTo(cursorCol, cursorRow, out);
        if (cursorShown_ != 1) out += caps_.cnorm;
        cursorShown_ = 1;
    } else if (cursorShown_ != 0) {
        out += caps_.civis;
        cursorShown_ = 0;
    }
}

}  // namespace platform
