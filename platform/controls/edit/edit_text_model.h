// The text of an EDIT control with its selection, line index and undo
// history. Bytes in, bytes out: nothing here draws or converts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/controls/edit/edit_gap_text.h"
#include "platform/controls/edit/edit_line_index.h"
#include "platform/controls/edit/edit_undo.h"

namespace platform {

// What one change did, for the view to repaint and scroll.
struct EditChange {
    bool done = false;        // false: refused, or nothing to do
    size_t pos = 0;           // first byte changed
    size_t removed = 0;       // bytes taken out at pos
    size_t inserted = 0;      // bytes put in at pos
    bool linesMoved = false;  // a line break came or went: the lines below moved
    bool plain = false;       // what went and what came is all printable ASCII
};

class EditTextModel {
  public:
    explicit EditTextModel(bool multiline = true);

    // The whole text in one piece (the first call after an edit may move bytes).
    std::string_view Text() const { return text_.View(); }
    // The text, right only at [from, to) and a character or line break
    // either side: reading a line there moves at most the line's bytes, not
    // every byte between the last edit and an end of the text.
    std::string_view TextNear(size_t from, size_t to) const {
        constexpr size_t margin = 4;  // the longest character
        return text_.Within(from > margin ? from - margin : 0, to + margin);
    }
    size_t Length() const { return text_.size(); }
    // One byte of the text, read without moving any bytes.
    unsigned char ByteAt(size_t pos) const { return static_cast<unsigned char>(text_[pos]); }
    // pos moved back to the start, or forward to the end, of the character it
    // falls in (the end of the text past it), read without moving any bytes.
    size_t CharStart(size_t pos) const {
        if (pos >= text_.size()) return text_.size();
        return IsContinuationByte(text_[pos]) ? CharStartAround(pos) : pos;
    }
    size_t CharEnd(size_t pos) const {
        if (pos >= text_.size()) return text_.size();
        return IsContinuationByte(text_[pos]) ? CharEndAround(pos) : pos;
    }
    bool Multiline() const { return multiline_; }

    // Replaces everything: cut to the largest text at a whole character, the
    // caret at the start, no undo history, not modified.
    void SetText(std::string_view text);

    // Typing and replacing never make the text longer than this.
    size_t Limit() const { return limit_; }
    void SetLimit(size_t limit);

    size_t Anchor() const { return anchor_; }
    size_t Caret() const { return caret_; }
    size_t SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool HasSelection() const { return anchor_ != caret_; }

    // Both ends clamped to the text and moved back to a character's start.
    void SetSelection(size_t anchor, size_t caret);
    // A range given from outside: its ends move outward to whole characters;
    // the caret goes to `caret`'s end.
    void SelectRange(size_t anchor, size_t caret);

    // Replaces the selection by text; the caret ends after it. Refused whole
    // when the text would grow past the limit.
    EditChange ReplaceSelection(std::string_view text, EditKind kind = EditKind::Other) {
        return ReplaceRange(SelStart(), SelEnd(), text, kind);
    }
    // The same for bytes [start, end) around the caret (Backspace, Delete):
    // undo brings back the selection as it was before.
    EditChange ReplaceRange(size_t start, size_t end, std::string_view text,
                            EditKind kind = EditKind::Other);
    // Whether putting `length` bytes in place of the selection would be refused.
    bool WouldPassLimit(size_t length) const {
        return WouldPassLimit(SelEnd() - SelStart(), length);
    }

    // The user command that the next changes belong to (0: none). All the
    // changes of one command are one step to undo.
    void SetUserCommand(unsigned long command) { command_ = command; }

    EditChange Undo();
    EditChange Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    void EmptyUndo() { history_.Clear(); }

    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    size_t LineCount() const { return lines_.Count(); }
    size_t LineStart(size_t line) const { return lines_.Start(line); }
    size_t LineEnd(size_t line) const { return lines_.ContentEnd(text_, line); }
    size_t LineOf(size_t pos) const { return lines_.LineOf(pos); }

    // What Enter inserts: the first break in the text, CR LF when there is none.
    std::string_view BreakSequence() const;

  private:
    bool WouldPassLimit(size_t removed, size_t inserted) const;
    EditChange Apply(size_t pos, size_t removed, std::string_view inserted);
    // Another change of the last step's command, after everything it changed:
    // the step grows over the bytes between the two. False when it cannot.
    bool ExtendLastStep(size_t start, size_t end, std::string_view text);
    // The changes of several steps seen as one, for the view.
    EditChange Spanning(size_t pos, size_t lengthBefore, bool linesMoved) const;
    size_t ClampDown(size_t pos) const;
    // The bytes around pos that decide which character it falls in, from *from on.
    std::string Around(size_t pos, size_t* from) const;
    // Only a continuation byte can stand inside a character.
    static bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
    // CharStart and CharEnd for a position on a continuation byte.
    size_t CharStartAround(size_t pos) const;
    size_t CharEndAround(size_t pos) const;

    bool multiline_;
    EditGapText text_;
    EditLineIndex lines_;
    EditUndoHistory history_;
    size_t limit_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    bool modified_ = false;
    unsigned long command_ = 0;
};

}  // namespace platform
