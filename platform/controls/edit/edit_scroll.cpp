// Which part of the text an EDIT control shows, and its scroll bars.
#include <algorithm>
#include <cstdlib>

#include "platform/controls/edit/edit_control.h"
#include "platform/controls/edit/edit_layout.h"

namespace platform {

namespace {

// The highest first line that still fills the page: 100 lines with 20 to a page give 80. A text
// that fits gives 0.
int VerticalMax(const EditControl& ec) {
    const long lines = static_cast<long>(ec.model.LineCount());
    return static_cast<int>(std::max(0L, lines - EditPageLines(ec)));
}

// Room for the caret after the widest line.
int HorizontalMax(const EditControl& ec) {
    return std::max(0, ec.widestColumns + 1 - EditPageColumns(ec));
}

}  // namespace

// EditScrollLines, EditScrollCaretIntoView and EditOnScroll all end here, so they may pass targets
// below zero or past the end. The line is held to the last line, not to VerticalMax, so the view
// may stand further down than the bar would normally allow.
void EditScrollTo(EditControl& ec, long firstLine, long firstColumn) {
    const long lastLine = static_cast<long>(ec.model.LineCount()) - 1;
    firstLine = std::clamp(firstLine, 0L, std::max(0L, lastLine));
    firstColumn = std::clamp(firstColumn, 0L, static_cast<long>(EDIT_MAX_TEXT) * kTabColumns);
    if (static_cast<size_t>(firstLine) == ec.firstLine && firstColumn == ec.firstColumn) return;
    const bool sidewaysOnly = static_cast<size_t>(firstLine) == ec.firstLine;
    const long linesDown = firstLine - static_cast<long>(ec.firstLine);
    const bool upOrDownOnly = firstColumn == ec.firstColumn;
    ec.firstLine = static_cast<size_t>(firstLine);
    ec.firstColumn = static_cast<int>(firstColumn);
    // Sideways, the empty rows below the last line look the same as before.
    if (sidewaysOnly)
        EditInvalidateLines(ec, ec.firstLine, ec.model.LineCount() - 1);
    else if (upOrDownOnly && std::abs(linesDown) < EditPageLines(ec))
        // The lines still in view only move: only those coming in are painted.
        ScrollWindow(ec.hwnd, 0, static_cast<int>(-linesDown) * ec.lineHeight, nullptr, nullptr);
    else
        InvalidateRect(ec.hwnd, nullptr, FALSE);
    EditPlaceCaret(ec);
    // Must come after the new first line and column are stored, since the bars are set from them.
    EditUpdateScrollBars(ec);
}

void EditScrollLines(EditControl& ec, long lines) {
    const long current = static_cast<long>(ec.firstLine);
    long target = current + lines;
    // A view already past VerticalMax stays where it is; without the inner max, scrolling down
    // would pull it back up.
    if (lines > 0) target = std::min(target, std::max<long>(current, VerticalMax(ec)));
    EditScrollTo(ec, target, ec.firstColumn);
}

void EditScrollCaretIntoView(EditControl& ec) {
    const size_t line = ec.model.LineOf(ec.model.Caret());
    const long page = EditPageLines(ec);
    long top = static_cast<long>(ec.firstLine);
    if (static_cast<long>(line) < top) top = static_cast<long>(line);
    if (static_cast<long>(line) >= top + page) top = static_cast<long>(line) - page + 1;

    // Sideways by a quarter of the width at a time, so typing at the edge
    // does not scroll on every key.
    const int column = EditColumnOf(ec, line, ec.model.Caret());
    const int width = EditPageColumns(ec);
    // At a width of 40 the jump is 10: a caret reaching column 40 with left at 0 moves left to 10,
    // which puts the caret at 30 on screen with room to type on. The lower bound of 1 serves
    // windows under four columns wide.
    const int jump = std::max(1, width / 4);
    long left = ec.firstColumn;
    if (column < left) left = std::max(0, column - jump);
    if (column >= left + width) left = column - width + jump;
    EditScrollTo(ec, top, left);
}

void EditUpdateScrollBars(EditControl& ec) {
    if (ec.style & WS_VSCROLL) {
        // The range stretches to take in the current first line, which can lie past VerticalMax;
        // otherwise the thumb could not stand there.
        const int max = std::max(VerticalMax(ec), static_cast<int>(ec.firstLine));
        if (max != ec.vScrollMax) SetScrollRange(ec.hwnd, SB_VERT, 0, max, TRUE);
        // The position is set again after a change of range even when it is the same, and both
        // calls are skipped when nothing changed, so the bar is not redrawn on every key.
        if (max != ec.vScrollMax || static_cast<int>(ec.firstLine) != ec.vScrollPos)
            SetScrollPos(ec.hwnd, SB_VERT, static_cast<int>(ec.firstLine), TRUE);
        ec.vScrollMax = max;
        ec.vScrollPos = static_cast<int>(ec.firstLine);
    }
    if (ec.style & WS_HSCROLL) {
        const int max = std::max(HorizontalMax(ec), ec.firstColumn);
        if (max != ec.hScrollMax) SetScrollRange(ec.hwnd, SB_HORZ, 0, max, TRUE);
        if (max != ec.hScrollMax || ec.firstColumn != ec.hScrollPos)
            SetScrollPos(ec.hwnd, SB_HORZ, ec.firstColumn, TRUE);
        ec.hScrollMax = max;
        ec.hScrollPos = ec.firstColumn;
    }
}

void EditOnScroll(EditControl& ec, int bar, int code, int pos) {
    const bool vertical = bar == SB_VERT;
    const long current = vertical ? static_cast<long>(ec.firstLine) : ec.firstColumn;
    const long page = vertical ? EditPageLines(ec) : EditPageColumns(ec);
    const long max = vertical ? VerticalMax(ec) : HorizontalMax(ec);
    long target = current;
    switch (code) {
        case SB_LINEUP: target = current - 1; break;
        // As in EditScrollLines, a view past the maximum is not pulled back by a step down.
        case SB_LINEDOWN: target = std::min(current + 1, std::max(current, max)); break;
        case SB_PAGEUP: target = current - page; break;
        case SB_PAGEDOWN: target = std::min(current + page, std::max(current, max)); break;
        case SB_THUMBTRACK:
        // Only the thumb codes use pos; the others work from the current position.
        case SB_THUMBPOSITION: target = pos; break;
        case SB_TOP: target = 0; break;
        case SB_BOTTOM: target = max; break;
        // Other codes, such as SB_ENDSCROLL, carry no movement.
        default: return;
    }
    if (vertical)
        EditScrollTo(ec, target, ec.firstColumn);
    else
        EditScrollTo(ec, static_cast<long>(ec.firstLine), target);
}

// Measures every line, so the cost grows with the whole text. It only stores the result: the
// horizontal bar takes it in at the next EditUpdateScrollBars.
void EditRecountWidest(EditControl& ec) {
    const EditTextModel& model = ec.model;
    int widest = 0;
    for (size_t line = 0; line < model.LineCount(); ++line)
        widest =
            std::max(widest, ColumnOf(model.Text(), model.LineStart(line), model.LineEnd(line)));
    ec.widestColumns = widest;
}

}  // namespace platform
