// Columns of positions on an EDIT control's lines, measured from the nearest
// remembered point: on a line as long as the whole text, the caret, the view's
// left edge and the line's end are found without rescanning it on every key.
#include <cstring>

#include "platform/controls/edit/edit_control.h"
#include "platform/controls/edit/edit_layout.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

ColumnMark* Nearest(EditControl& ec, size_t lineStart, size_t pos) {
    ColumnMark* best = nullptr;
    for (ColumnMark& mark : ec.columnMarks)
        if (mark.valid && mark.lineStart == lineStart && mark.pos <= pos &&
            (!best || mark.pos > best->pos))
            best = &mark;
    return best;
}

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
    const std::string_view text = model.TextNear(start, end);
    const int column = from ? AdvanceColumn(text, from->pos, pos, from->column) : AdvanceColumn(text, start, pos, 0);
    // An edit can leave the caret inside a character its bytes now form;
    // measuring on from there would count the rest of it again.
    if (CharStartAt(text, pos) == pos) Remember(ec, start, pos, column);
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
            pos = mark.pos;
            *column = mark.column;
        }
    pos = SeekColumn(model.TextNear(start, model.LineEnd(line)), pos, model.LineEnd(line), column, target);
    if (pos != start) Remember(ec, start, pos, *column);
    return pos;
}

void EditForgetColumns(EditControl& ec, size_t pos) {
    for (ColumnMark& mark : ec.columnMarks)
        if (mark.pos > pos) mark.valid = false;
}

void EditShiftColumns(EditControl& ec, const EditChange& change) {
    // Marks lie all over the text: their bytes are read one by one, where they are.
    const EditTextModel& model = ec.model;
    const size_t oldEnd = change.pos + change.removed;
    const size_t newEnd = change.pos + change.inserted;
    const long delta = static_cast<long>(change.inserted) - static_cast<long>(change.removed);
    // Printable ASCII followed by ASCII (or the end) joins no character with
    // its neighbours, before or after the change, so what follows on the line
    // moves by delta columns; tabs behind it still stop where they did when
    // delta is a whole number of tab stops.
    const bool lineMoves =
        change.plain && !change.linesMoved && (newEnd >= model.Length() || model.ByteAt(newEnd) < 0x80);
    for (ColumnMark& mark : ec.columnMarks) {
        if (!mark.valid) continue;
        if (mark.pos <= change.pos) {
            // Still a character boundary with the same column unless the
            // character before it may now run on into the changed bytes.
            mark.valid = mark.pos == 0 || model.ByteAt(mark.pos - 1) < 0x80 || mark.pos + 3 <= change.pos;
            continue;
        }
        if (mark.lineStart > oldEnd) {
            mark.lineStart = static_cast<size_t>(static_cast<long>(mark.lineStart) + delta);
            mark.pos = static_cast<size_t>(static_cast<long>(mark.pos) + delta);
            continue;
        }
        if (!lineMoves || mark.lineStart > change.pos || mark.pos < oldEnd) {
            mark.valid = false;
            continue;
        }
        const size_t moved = static_cast<size_t>(static_cast<long>(mark.pos) + delta);
        if (delta % kTabColumns != 0 &&
            std::memchr(model.TextNear(newEnd, moved).data() + newEnd, '\t', moved - newEnd)) {
            mark.valid = false;
            continue;
        }
        mark.pos = moved;
        mark.column += static_cast<int>(delta);
    }
}

}  // namespace platform
