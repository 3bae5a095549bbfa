// Where each line of an EDIT control's text starts. CR LF, a lone LF and a
// lone CR each end a line; the index follows edits without rescanning the text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

class EditLineIndex {
  public:
    // A single-line index keeps the whole text on line 0, breaks and all.
    explicit EditLineIndex(bool multiline = true);

    void Rebuild(std::string_view text);
    // text is the text after bytes [pos, pos + removed) were replaced by
    // `inserted` bytes; work is proportional to the edit, plus one pass of
    // adding over the starts that follow it.
    void Update(std::string_view text, size_t pos, size_t removed, size_t inserted);

    size_t Count() const { return starts_.size(); }
    size_t Start(size_t line) const { return starts_[line]; }
    // The end of the line's own characters, before its break.
    size_t ContentEnd(std::string_view text, size_t line) const;
    // The line a position belongs to; a position inside a CR LF pair belongs
    // to the line that the pair ends.
    size_t LineOf(size_t pos) const;

  private:
    bool multiline_;
    std::vector<size_t> starts_;  // starts_[0] is always 0
};

// Whether a line starts at pos, that is, a break ends just before it.
bool IsLineStart(std::string_view text, size_t pos);

}  // namespace platform
