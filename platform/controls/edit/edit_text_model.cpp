/*
 * Carries out each edit as one replacement of a byte range. ReplaceRange checks the limit, saves
 * what undo will need and hands over to Apply, which changes the text, the line index and the
 * modified flag together. Undo and Redo play recorded steps through the same Apply, so they skip
 * the limit and record nothing new. Each returns an EditChange, whose done stays false when the
 * text was left alone.
 */
#include "platform/controls/edit/edit_text_model.h"

#include <algorithm>

#include "platform/api/platform.h"
#include "platform/controls/edit/edit_layout.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {
bool HasBreak(std::string_view bytes) {
    for (char c : bytes)
        if (c == '\r' || c == '\n') return true;
    return false;
}
bool IsPlain(std::string_view bytes) {
    // The few bytes of a typical replacement are looked at here, longer runs by eight at a time.
    if (bytes.size() < 8) {
        // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are
        // past 0x7F).
        for (char c : bytes)
            if (c < 0x20 || c >= 0x7F) return false;
        return true;
    }
    return PlainRun(bytes, 0, bytes.size()) == bytes.size();
}
// A character is at most 4 bytes: these around pos decide where it starts and ends.
constexpr size_t kCharReach = 3;
}  // namespace

EditTextModel::EditTextModel(bool multiline)
    : multiline_(multiline), lines_(multiline), limit_(EDIT_DEFAULT_LIMIT) {}

void EditTextModel::SetText(std::string_view text) {
    // When the largest size falls inside a character, the cut moves back to that character's
    // start, so no partial sequence is kept.
    if (text.size() > EDIT_MAX_TEXT) text = text.substr(0, CharStartAt(text, EDIT_MAX_TEXT));
    text_.Assign(text, multiline_ ? EDIT_MAX_TEXT + 1 : 0);  // no reallocation while typing
    lines_.Rebuild(text_);
    // Recorded steps hold offsets into the old text and would corrupt the new one if played.
    history_.Clear();
    anchor_ = caret_ = 0;
    modified_ = false;
}

void EditTextModel::SetLimit(size_t limit) {
    limit_ = (limit == 0 || limit > EDIT_MAX_TEXT) ? EDIT_MAX_TEXT : limit;
}

// Copies at most seven bytes, pos and three on each side, so a 4-byte character is whole in the
// copy wherever in it pos falls. For pos 100 that is 97 to 103.
std::string EditTextModel::Around(size_t pos, size_t* from) const {
    *from = pos >= kCharReach ? pos - kCharReach : 0;
    std::string near;
    text_.AppendTo(*from, std::min(text_.size(), pos + kCharReach + 1) - *from, near);
    return near;
}

size_t EditTextModel::CharStartAround(size_t pos) const {
    size_t from;
    const std::string near = Around(pos, &from);
    return from + CharStartAt(near, pos - from);
}

size_t EditTextModel::CharEndAround(size_t pos) const {
    size_t from;
    const std::string near = Around(pos, &from);
    return from + CharEndAt(near, pos - from);
}

size_t EditTextModel::ClampDown(size_t pos) const { return CharStart(pos); }

void EditTextModel::SetSelection(size_t anchor, size_t caret) {
    anchor = ClampDown(anchor);
    caret = ClampDown(caret);
    // Seals only on a real move: setting the same selection again lets a run of typing go on
    // merging.
    if (anchor != anchor_ || caret != caret_) history_.Seal();
    anchor_ = anchor;
    caret_ = caret;
}

void EditTextModel::SelectRange(size_t anchor, size_t caret) {
    if (anchor == caret) {
        SetSelection(anchor, caret);
    } else if (anchor < caret) {
        // CharEnd widens the far end and SetSelection moves the near one back. With a 3-byte
        // character at 5 to 7, a range of 6 to 7 becomes 5 to 8.
        SetSelection(anchor, CharEnd(caret));
    } else {
        SetSelection(CharEnd(anchor), caret);
    }
}

bool EditTextModel::WouldPassLimit(size_t removed, size_t inserted) const {
    // Needs removed to be no more than the text's size, or the unsigned subtraction wraps;
    // ReplaceRange clamps its range first.
    const size_t after = text_.size() - removed + inserted;
    // A text already past a lower limit (set after it was loaded) may shrink.
    return after > text_.size() && (after > limit_ || after > EDIT_MAX_TEXT);
}

EditChange EditTextModel::ReplaceRange(size_t start, size_t end, std::string_view text,
                                       EditKind kind) {
    if (end > text_.size()) end = text_.size();
    if (start > end) start = end;
    if (WouldPassLimit(end - start, text.size())) return {};
    if (start == end && text.empty()) return {};
    // Has to run before Apply, because it copies bytes of the text as they stand before this
    // change.
    if (ExtendLastStep(start, end, text)) {
        const EditChange change = Apply(start, end - start, text);
        anchor_ = caret_ = start + text.size();
        return change;
    }
    EditStep step;
    step.pos = start;
    // The removed bytes and the old selection must be saved before Apply and the caret update
    // below overwrite them.
    text_.AppendTo(start, end - start, step.removed);
    step.inserted.assign(text);
    step.anchorBefore = anchor_;
    step.caretBefore = caret_;
    step.kind = kind;
    step.command = command_;
    const EditChange change = Apply(start, end - start, text);
    history_.Record(std::move(step));
    anchor_ = caret_ = start + text.size();
    return change;
}

EditChange EditTextModel::Apply(size_t pos, size_t removed, std::string_view inserted) {
    const size_t linesBefore = lines_.Count();
    EditChange change;
    change.done = true;
    change.pos = pos;
    change.removed = removed;
    change.inserted = inserted.size();
    // Looked at before Replace, which takes these bytes out of the text.
    const std::string_view gone = text_.Run(pos, removed);
    change.plain = IsPlain(gone) && IsPlain(inserted);  // plain bytes hold no break
    const bool breaks = !change.plain && (HasBreak(gone) || HasBreak(inserted));
    text_.Replace(pos, removed, inserted);
    // After a CR even a change without breaks can split or join a CR LF pair: typing "x" between
    // the two bytes does so. The index is then updated in full, and the line counts compared below
    // show whether lines moved.
    if (!breaks && (pos == 0 || text_[pos - 1] != '\r'))
        lines_.Shift(pos, text_.size());
    else
        lines_.Update(text_, pos, removed, inserted.size());
    change.linesMoved = breaks || lines_.Count() != linesBefore;
    // Undo and Redo pass here too, so they also mark the text as modified.
    modified_ = true;
    return change;
}

bool EditTextModel::ExtendLastStep(size_t start, size_t end, std::string_view text) {
    EditStep* last = history_.LastOfCommand(command_);
    if (!last) return false;
    const size_t lastEnd = last->pos + last->inserted.size();
    // A change that starts before the last step's end cannot be appended; ReplaceRange then
    // records a step of its own, which the history joins to the last.
    if (start < lastEnd) return false;
    // Replacing each "a" in "a b a" by "xx" first gives "xx b a", with a step of "a" to "xx". The
    // second change, at 5 to 6, adds " b a" to removed and " b xx" to inserted, so the step
    // becomes "a b a" to "xx b xx".
    const size_t before = last->removed.size() + last->inserted.size();
    // A run of replacements usually resumes right where the last one ended.
    if (end > lastEnd) text_.AppendTo(lastEnd, end - lastEnd, last->removed);
    if (start > lastEnd) text_.AppendTo(lastEnd, start - lastEnd, last->inserted);
    last->inserted.append(text);
    last->kind = EditKind::Other;  // typing goes on in a step of its own
    history_.Grew(last->removed.size() + last->inserted.size() - before);
    return true;
}

// Reports everything from the first changed byte to the end as replaced. With pos 4 and a length
// going from 10 to 12, removed is 6 and inserted 8.
EditChange EditTextModel::Spanning(size_t pos, size_t lengthBefore, bool linesMoved) const {
    EditChange change;
    change.done = true;
    change.pos = pos;
    change.removed = lengthBefore - pos;
    change.inserted = text_.size() - pos;
    change.linesMoved = linesMoved;
    return change;
}

EditChange EditTextModel::Undo() {
    if (!history_.CanUndo()) return {};
    const size_t lengthBefore = text_.size();
    const size_t linesBefore = lines_.Count();
    EditChange change;
    bool joined;
    size_t first = lengthBefore;
    bool linesMoved = false;
    int steps = 0;
    do {
        const EditStep& step = history_.TakeUndo();
        change = Apply(step.pos, step.inserted.size(), step.removed);
        anchor_ = step.anchorBefore;
        caret_ = step.caretBefore;
        // The flag sits on the later step of a pair, so undo goes on until it has taken back a
        // step without it. The selection left is the one from before the whole command.
        joined = step.joined;
        first = std::min(first, step.pos);
        linesMoved = linesMoved || change.linesMoved;
        ++steps;
    } while (joined && history_.CanUndo());
    // A single step keeps its exact change. Offsets of several steps refer to different states of
    // the text, so they are reported as one span.
    if (steps == 1) return change;
    return Spanning(first, lengthBefore, linesMoved || lines_.Count() != linesBefore);
}

EditChange EditTextModel::Redo() {
    if (!history_.CanRedo()) return {};
    const size_t lengthBefore = text_.size();
    const size_t linesBefore = lines_.Count();
    EditChange change;
    size_t first = lengthBefore;
    bool linesMoved = false;
    int steps = 0;
    // Redo meets a group from its first step, so it looks at the flag of the next step, not of the
    // one just played.
    do {
        const EditStep& step = history_.TakeRedo();
        change = Apply(step.pos, step.removed.size(), step.inserted);
        anchor_ = caret_ = step.pos + step.inserted.size();
        first = std::min(first, step.pos);
        linesMoved = linesMoved || change.linesMoved;
        ++steps;
    } while (history_.RedoJoined());
    if (steps == 1) return change;
    return Spanning(first, lengthBefore, linesMoved || lines_.Count() != linesBefore);
}

std::string_view EditTextModel::BreakSequence() const {
    const std::string_view text = text_.View();
    const size_t at = text.find_first_of("\r\n");
    if (at == std::string::npos) return "\r\n";
    if (text[at] == '\n') return "\n";
    if (at + 1 < text_.size() && text_[at + 1] == '\n') return "\r\n";
    return "\r";
}

}  // namespace platform
