// The EDIT control's undo history: each step records the bytes a change took
// out and put in, and the selection before it, so it can be played either way.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace platform {

// How a change was made; runs of typing or of erasing merge into one step.
enum class EditKind { Other, Typing, Erase };

struct EditStep {
    size_t pos = 0;
    std::string removed;
    std::string inserted;
    size_t anchorBefore = 0;
    size_t caretBefore = 0;
    EditKind kind = EditKind::Other;
    unsigned long command = 0;  // the user command that made it, 0 for none
    bool joined = false;        // undone and redone together with the step before it
};

class EditUndoHistory {
  public:
    // Adds a change, merged into the last step when it continues that step's
    // run, joined to it when the same user command made both; forgets what
    // could be redone.
    void Record(EditStep step);
    // The last step when the user command `command` (not 0) made it and it
    // can still take more of that command's changes, else null.
    EditStep* LastOfCommand(unsigned long command) {
        if (command == 0 || undo_.empty() || !redo_.empty() || undo_.back().command != command) return nullptr;
        return &undo_.back();
    }
    // That step took `bytes` more.
    void Grew(size_t bytes) { bytes_ += bytes; }
    // The next change starts a step of its own (the caret moved meanwhile).
    void Seal() { sealed_ = true; }
    void Clear();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The step to play backward; it moves to the redo side.
    const EditStep& TakeUndo();
    // The step to play forward again; it moves back to the undo side.
    const EditStep& TakeRedo();
    // Whether the next step to redo belongs with the one just redone.
    bool RedoJoined() const { return !redo_.empty() && redo_.back().joined; }

    size_t UndoDepth() const { return undo_.size(); }

  private:
    bool MergeIntoLast(const EditStep& step);
    void Trim();

    std::deque<EditStep> undo_;
    std::deque<EditStep> redo_;
    size_t bytes_ = 0;  // held by undo_, kept under a cap with the step count
    bool sealed_ = true;
};

}  // namespace platform
