/*
 * Holds an edit field's text, selection, line index and undo history and keeps them in step.
 * ReplaceRange, Undo and Redo change the text through Apply, which edits the bytes, updates the
 * index and reports what changed. ReplaceRange also checks the limit and records the step; Undo
 * and Redo do neither and set the selection from the stored step. SetText starts over with a
 * rebuilt index and a cleared history.
 */
#include "platform/controls/edit_text_model.h"

#include "platform/api/platform.h"
#include "platform/controls/edit_layout.h"
#include "platform/controls/edit_utf8.h"

namespace platform {

namespace {
bool HasBreak(std::string_view bytes) { return bytes.find_first_of("\r\n") != bytes.npos; }
bool IsPlain(std::string_view bytes) { return PlainRun(bytes, 0, bytes.size()) == bytes.size(); }
}  // namespace

EditTextModel::EditTextModel(bool multiline)
    : multiline_(multiline), lines_(multiline), limit_(EDIT_DEFAULT_LIMIT) {}

void EditTextModel::SetText(std::string_view text) {
    // The cut is moved back to a character's start, so no sequence is split.
    if (text.size() > EDIT_MAX_TEXT) text = text.substr(0, CharStartAt(text, EDIT_MAX_TEXT));
    text_.assign(text);
    if (multiline_) text_.reserve(EDIT_MAX_TEXT + 1);  // no reallocation while typing
    lines_.Rebuild(text_);
    history_.Clear();
    anchor_ = caret_ = 0;
    modified_ = false;
}

void EditTextModel::SetLimit(size_t limit) {
    limit_ = (limit == 0 || limit > EDIT_MAX_TEXT) ? EDIT_MAX_TEXT : limit;
}

size_t EditTextModel::ClampDown(size_t pos) const { return CharStartAt(text_, pos); }

void EditTextModel::SetSelection(size_t anchor, size_t caret) {
    anchor = ClampDown(anchor);
    caret = ClampDown(caret);
    // Compared after rounding, so setting the same selection again does not seal the history.
    if (anchor != anchor_ || caret != caret_) history_.Seal();
    anchor_ = anchor;
    caret_ = caret;
}

void EditTextModel::SelectRange(size_t anchor, size_t caret) {
    if (anchor == caret) {
        SetSelection(anchor, caret);
    } else if (anchor < caret) {
        // The upper end is rounded up and the lower one down, so a character that either falls
        // inside is selected whole.
        SetSelection(anchor, CharEndAt(text_, caret));
    } else {
        SetSelection(CharEndAt(text_, anchor), caret);
    }
}

bool EditTextModel::WouldPassLimit(size_t removed, size_t inserted) const {
    // With a limit of 10 and 15 bytes of text, replacing 5 bytes by 3 passes, by 6 is refused.
    const size_t after = text_.size() - removed + inserted;
    // A text already past a lower limit (set after it was loaded) may shrink.
    return after > text_.size() && (after > limit_ || after > EDIT_MAX_TEXT);
}

EditChange EditTextModel::ReplaceSelection(std::string_view text, EditKind kind) {
    return ReplaceRange(SelStart(), SelEnd(), text, kind);
}

EditChange EditTextModel::ReplaceRange(size_t start, size_t end, std::string_view text,
                                       EditKind kind) {
    if (end > text_.size()) end = text_.size();
    if (start > end) start = end;
    if (WouldPassLimit(end - start, text.size())) return {};
    if (start == end && text.empty()) return {};
    EditStep step;
    step.pos = start;
    step.removed.assign(text_, start, end - start);
    step.inserted.assign(text);
    step.anchorBefore = anchor_;
    step.caretBefore = caret_;
    step.kind = kind;
    const EditChange change = Apply(start, end - start, text);
    history_.Record(std::move(step));
    // Set directly, not through SetSelection, which would seal the history after each typed
    // character.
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
    // A view into text_, so it has to be examined before the replace below.
    const std::string_view gone = std::string_view(text_).substr(pos, removed);
    change.linesMoved = HasBreak(gone) || HasBreak(inserted);
    change.plain = IsPlain(gone) && IsPlain(inserted);
    text_.replace(pos, removed, inserted);
    lines_.Update(text_, pos, removed, inserted.size());
    // Typing "x" between CR and LF involves no break in either piece, yet splits one break into
    // two; only the count shows it.
    change.linesMoved = change.linesMoved || lines_.Count() != linesBefore;
    modified_ = true;
    return change;
}

EditChange EditTextModel::Undo() {
    if (!history_.CanUndo()) return {};
    // Apply does not touch history_, so the reference can still be read after it.
    const EditStep& step = history_.TakeUndo();
    const EditChange change = Apply(step.pos, step.inserted.size(), step.removed);
    anchor_ = step.anchorBefore;
    caret_ = step.caretBefore;
    return change;
}

EditChange EditTextModel::Redo() {
    if (!history_.CanRedo()) return {};
    const EditStep& step = history_.TakeRedo();
    const EditChange change = Apply(step.pos, step.removed.size(), step.inserted);
    anchor_ = caret_ = step.pos + step.inserted.size();
    return change;
}

std::string_view EditTextModel::BreakSequence() const {
    const size_t at = text_.find_first_of("\r\n");
    if (at == std::string::npos) return "\r\n";
    if (text_[at] == '\n') return "\n";
    if (at + 1 < text_.size() && text_[at + 1] == '\n') return "\r\n";
    return "\r";
}

}  // namespace platform
