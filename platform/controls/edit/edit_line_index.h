// Where each line of an EDIT control's text starts. CR LF, a lone LF and a
// lone CR each end a line; the index follows edits without rescanning the text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// Whether a line starts at pos, that is, a break ends just before it. Text is
// anything with size() and operator[] (a string_view, the control's gap text).
template <typename Text>
bool IsLineStart(const Text& text, size_t pos) {
    if (pos == 0 || pos > text.size()) return false;
    const char before = text[pos - 1];
    if (before == '\n') return true;
    return before == '\r' && (pos == text.size() || text[pos] != '\n');
}

class EditLineIndex {
  public:
    // A single-line index keeps the whole text on line 0, breaks and all.
    explicit EditLineIndex(bool multiline = true) : multiline_(multiline), starts_{0} {}

    template <typename Text>
    void Rebuild(const Text& text);
    // text is the text after bytes [pos, pos + removed) were replaced by
    // `inserted` bytes; work is proportional to the edit and to the lines
    // between it and the one before, not to the lines behind it.
    template <typename Text>
    void Update(const Text& text, size_t pos, size_t removed, size_t inserted);
    // The same for an edit at pos that took out and put in no line break and
    // has no CR just before it (a CR's pairing with what follows could
    // change): no start comes or goes, those behind the edit only move, in
    // constant time for a run of edits moving forward through one line.
    void Shift(size_t pos, size_t newLength);

    size_t Count() const { return starts_.size(); }
    size_t Start(size_t line) const {
        return line < split_ ? starts_[line] : length_ - starts_[line];
    }
    // The end of the line's own characters, before its break.
    template <typename Text>
    size_t ContentEnd(const Text& text, size_t line) const;
    // The line a position belongs to; a position inside a CR LF pair belongs
    // to the line that the pair ends.
    size_t LineOf(size_t pos) const;

  private:
    // Starts before split_ are kept from the text's start, the rest from its
    // end, so an edit leaves the starts behind it as they are.
    void MoveSplit(size_t line);

    bool multiline_;
    std::vector<size_t> starts_;  // line 0 always starts at 0
    size_t split_ = 1;
    size_t length_ = 0;
};

template <typename Text>
void EditLineIndex::Rebuild(const Text& text) {
    starts_.assign(1, 0);
    length_ = text.size();
    if (multiline_)
        for (size_t pos = 1; pos <= text.size(); ++pos)
            if (IsLineStart(text, pos)) starts_.push_back(pos);
    split_ = starts_.size();
}

template <typename Text>
void EditLineIndex::Update(const Text& text, size_t pos, size_t removed, size_t inserted) {
    if (!multiline_) {
        length_ = text.size();
        return;
    }
    // Only the starts in [pos, pos + removed] can change: each start depends
    // on the two bytes around it, and those further out are untouched.
    const size_t first = std::max<size_t>(pos, 1);
    // The split goes to the first start at or after `first`; in a run of
    // edits on one line it is there already.
    const bool placed = Start(split_ - 1) < first && (split_ == starts_.size() || Start(split_) >= first);
    if (!placed) MoveSplit(LineOf(first - 1) + 1);
    size_t to = split_;
    while (to < starts_.size() && Start(to) <= pos + removed) ++to;
    length_ = text.size();
    size_t kept = split_;
    for (size_t p = first; p <= pos + inserted && p <= text.size(); ++p) {
        if (!IsLineStart(text, p)) continue;
        if (kept < to) {
            starts_[kept++] = length_ - p;
        } else {
            starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(kept), length_ - p);
            ++kept;
            ++to;
        }
    }
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(kept),
                  starts_.begin() + static_cast<std::ptrdiff_t>(to));
}

template <typename Text>
size_t EditLineIndex::ContentEnd(const Text& text, size_t line) const {
    if (line + 1 >= starts_.size()) return text.size();
    const size_t next = Start(line + 1);
    if (text[next - 1] == '\n' && next >= Start(line) + 2 && text[next - 2] == '\r')
        return next - 2;
    return next - 1;
}

}  // namespace platform
