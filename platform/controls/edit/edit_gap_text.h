// The bytes of an EDIT control's text with a gap at the last edit, so that a
// run of edits moving forward through the text moves only the bytes between
// them, not everything behind them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class EditGapText {
  public:
    size_t size() const { return bytes_.size() - gapLength_; }
    char operator[](size_t pos) const {
        return pos < gapStart_ ? bytes_[pos] : bytes_[pos + gapLength_];
    }

    // The text, with room for `capacity` bytes before it has to grow.
    void Assign(std::string_view text, size_t capacity);
    // Bytes [pos, pos + removed) replaced by `inserted`; the gap ends up after them.
    void Replace(size_t pos, size_t removed, std::string_view inserted);

    // The whole text in one piece: the gap goes to whichever end is nearer.
    std::string_view View() const;
    // Bytes [pos, pos + count) in one piece; the gap moves only when it lies inside them.
    std::string_view Run(size_t pos, size_t count) const;
    // A view the size of the text that holds the text's own bytes at
    // [from, to), where indexes are the text's; the gap moves only when it
    // lies inside them. Elsewhere it holds other bytes of the buffer.
    std::string_view Within(size_t from, size_t to) const;
    // Bytes [pos, pos + count) appended to out, the gap left where it is.
    void AppendTo(size_t pos, size_t count, std::string& out) const;

  private:
    void MoveGap(size_t pos) const;

    // Moving the gap changes no byte of the text, so reading may move it.
    mutable std::string bytes_;
    mutable size_t gapStart_ = 0;
    size_t gapLength_ = 0;
};

}  // namespace platform
