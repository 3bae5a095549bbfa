/*
 * Keeps a sorted list of the offsets where lines begin, built whole by Rebuild and patched by
 * Update after an edit. Both rely on IsLineStart, which looks only at the bytes on either side of
 * a position. ContentEnd and LineOf read the list, so it must match the text before they are
 * called.
 */
#include "platform/controls/edit_line_index.h"

#include <algorithm>

namespace platform {

bool IsLineStart(std::string_view text, size_t pos) {
    if (pos == 0 || pos > text.size()) return false;
    const char before = text[pos - 1];
    if (before == '\n') return true;
    return before == '\r' && (pos == text.size() || text[pos] != '\n');
}

EditLineIndex::EditLineIndex(bool multiline) : multiline_(multiline), starts_{0} {}

void EditLineIndex::Rebuild(std::string_view text) {
    starts_.assign(1, 0);
    if (!multiline_) return;
    for (size_t pos = 1; pos <= text.size(); ++pos)
        if (IsLineStart(text, pos)) starts_.push_back(pos);
}

void EditLineIndex::Update(std::string_view text, size_t pos, size_t removed, size_t inserted) {
    if (!multiline_) return;
    // Only the starts in [pos, pos + removed] can change: each start depends
    // on the two bytes around it, and those further out are untouched.
    const size_t first = std::max<size_t>(pos, 1);
    // The search skips starts_[0], which stays 0 whatever is edited.
    auto from = std::lower_bound(starts_.begin() + 1, starts_.end(), first);
    auto to = std::upper_bound(from, starts_.end(), pos + removed);
    const size_t tail = static_cast<size_t>(starts_.end() - to);

    std::vector<size_t> fresh;
    for (size_t p = first; p <= pos + inserted && p <= text.size(); ++p)
        if (IsLineStart(text, p)) fresh.push_back(p);

    const size_t at = static_cast<size_t>(from - starts_.begin());
    starts_.erase(from, to);
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(at), fresh.begin(), fresh.end());
    // Inserting "x\n" at 2 in "a\nb\nc" turns starts 0, 2, 4 into 0, 2, 4, 6: 2 and 4 are found
    // afresh, the old 4 is shifted by 2.
    const size_t shiftFrom = starts_.size() - tail;
    for (size_t i = shiftFrom; i < starts_.size(); ++i)
        starts_[i] = starts_[i] - removed + inserted;
}

size_t EditLineIndex::ContentEnd(std::string_view text, size_t line) const {
    if (line + 1 >= starts_.size()) return text.size();
    const size_t next = starts_[line + 1];
    // The length test guards text[next - 2]: when the text begins with LF, next is 1.
    if (text[next - 1] == '\n' && next >= starts_[line] + 2 && text[next - 2] == '\r')
        return next - 2;
    return next - 1;
}

size_t EditLineIndex::LineOf(size_t pos) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return static_cast<size_t>(it - starts_.begin()) - 1;
}

}  // namespace platform
