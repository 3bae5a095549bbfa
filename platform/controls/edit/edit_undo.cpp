#include "platform/controls/edit/edit_undo.h"

#include <utility>

namespace platform {

namespace {

// Enough for every change of a long session on a 32 KB text, bounded so a
// runaway replace loop cannot eat the heap.
constexpr size_t kMaxSteps = 20000;
constexpr size_t kMaxBytes = 8u << 20;

size_t StepBytes(const EditStep& step) {
    return sizeof(EditStep) + step.removed.size() + step.inserted.size();
}

bool HasBreak(const std::string& bytes) { return bytes.find_first_of("\r\n") != std::string::npos; }

}  // namespace

void EditUndoHistory::Record(EditStep step) {
    redo_.clear();
    const bool typedBreak = step.kind == EditKind::Typing && HasBreak(step.inserted);
    step.joined = LastOfCommand(step.command) != nullptr;
    if (step.joined || !MergeIntoLast(step)) {
        bytes_ += StepBytes(step);
        undo_.push_back(std::move(step));
        Trim();
    }
    // A typed line break closes the run, so a paragraph undoes line by line.
    sealed_ = typedBreak;
}

bool EditUndoHistory::MergeIntoLast(const EditStep& step) {
    if (sealed_ || undo_.empty() || step.kind == EditKind::Other) return false;
    EditStep& last = undo_.back();
    if (last.kind != step.kind) return false;
    if (step.kind == EditKind::Typing) {
        if (!step.removed.empty() || HasBreak(step.inserted)) return false;
        if (last.pos + last.inserted.size() != step.pos) return false;
        last.inserted += step.inserted;
    } else {
        if (!step.inserted.empty() || !last.inserted.empty()) return false;
        if (step.pos + step.removed.size() == last.pos) {  // Backspace
            last.removed.insert(0, step.removed);
            last.pos = step.pos;
        } else if (step.pos == last.pos) {  // Delete
            last.removed += step.removed;
        } else {
            return false;
        }
    }
    bytes_ += step.removed.size() + step.inserted.size();
    return true;
}

void EditUndoHistory::Trim() {
    while (undo_.size() > 1 && (undo_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
        // A command goes whole, or its last step stays as a step of its own.
        do {
            bytes_ -= StepBytes(undo_.front());
            undo_.pop_front();
        } while (undo_.size() > 1 && undo_.front().joined);
        undo_.front().joined = false;
    }
}

void EditUndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    sealed_ = true;
}

const EditStep& EditUndoHistory::TakeUndo() {
    bytes_ -= StepBytes(undo_.back());
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    sealed_ = true;
    return redo_.back();
}

const EditStep& EditUndoHistory::TakeRedo() {
    bytes_ += StepBytes(redo_.back());
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    sealed_ = true;
    return undo_.back();
}

}  // namespace platform
