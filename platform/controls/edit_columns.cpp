// Columns of positions on an EDIT control's lines, measured from the nearest
// remembered point: on a line as long as the whole text, the caret, the view's
// left edge and the line's end are found without rescanning it on every key.
#include "platform/controls/edit_control.h"
#include "platform/controls/edit_layout.h"

namespace platform {

namespace {

// Finds the mark on this line closest before pos, so that a scan from it covers the fewest bytes.
// Lines are told apart by the offset of their start.
ColumnMark* Nearest(EditControl& ec, size_t lineStart, size_t pos) {
    ColumnMark* best = nullptr;
    for (ColumnMark& mark : ec.columnMarks)
        if (mark.valid && mark.lineStart == lineStart && mark.pos <= pos &&
            (!best || mark.pos > best->pos))
            best = &mark;
    return best;
}

// Stores a point and stamps it with the next clock value. A mark for the same point is reused,
// otherwise a free slot is taken, and with none free the one stamped longest ago.
void Remember(EditControl& ec, size_t lineStart, size_t pos, int column) {
    ColumnMark* slot = nullptr;
    for (ColumnMark& mark : ec.columnMarks)
        if (mark.valid && mark.lineStart == lineStart && mark.pos == pos) slot = &mark;
    if (!slot) {
        slot = &ec.columnMarks[0];
        for (ColumnMark& mark : ec.columnMarks)
            if (!mark.valid || (slot->valid && mark.lastUse < slot->lastUse)) slot = &mark;
    }
    *slot = ColumnMark{true, lineStart, pos, column, ++ec.columnClock};
}

}  // namespace

int EditColumnOf(EditControl& ec, size_t line, size_t pos) {
    const EditTextModel& model = ec.model;
    const size_t start = model.LineStart(line);
    const size_t end = model.LineEnd(line);
    if (pos > end) pos = end;
    if (pos < start) pos = start;
    const ColumnMark* from = Nearest(ec, start, pos);
    // With marks at 4000 and 9000 on the line, position 9010 costs a scan of 10 bytes.
    const int column = from ? AdvanceColumn(model.Text(), from->pos, pos, from->column)
                            : AdvanceColumn(model.Text(), start, pos, 0);
    Remember(ec, start, pos, column);
    return column;
}

size_t EditSeekColumn(EditControl& ec, size_t line, int target, int* column) {
    const EditTextModel& model = ec.model;
    const size_t start = model.LineStart(line);
    size_t pos = start;
    *column = 0;
    for (const ColumnMark& mark : ec.columnMarks)
        if (mark.valid && mark.lineStart == start && mark.column <= target && mark.pos > pos &&
            mark.pos <= model.LineEnd(line)) {
            // Position and column move together, since SeekColumn counts on from this pair.
            pos = mark.pos;
            *column = mark.column;
        }
    pos = SeekColumn(model.Text(), pos, model.LineEnd(line), column, target);
    // The line's start is column 0 without any scan, so it gets no slot.
    if (pos != start) Remember(ec, start, pos, *column);
    return pos;
}

// Drops the marks beyond pos, whose columns count text from pos on. A mark at pos itself stays, as
// it counts only what lies before.
void EditForgetColumns(EditControl& ec, size_t pos) {
    for (ColumnMark& mark : ec.columnMarks)
        if (mark.pos > pos) mark.valid = false;
}

}  // namespace platform
