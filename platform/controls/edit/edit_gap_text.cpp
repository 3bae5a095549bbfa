/*
 * Keeps editable text as two pieces of one buffer with unused bytes between them: text index p
 * sits at p before the gap and at p + gapLength_ from the gap on. Replace carries the gap to the
 * edit, widens it over the removed bytes and fills it from the front. View, Run and Within return
 * pointers into the buffer, so even a later const call that moves the gap can change what an
 * earlier view shows.
 */
#include "platform/controls/edit/edit_gap_text.h"

#include <algorithm>
#include <cstring>

namespace platform {

void EditGapText::Assign(std::string_view text, size_t capacity) {
    bytes_.assign(text);
    bytes_.resize(std::max(capacity, text.size()));
    gapStart_ = text.size();
    gapLength_ = bytes_.size() - text.size();
}

// Carries the bytes between the old and new place across the gap; pos is a text index up to
// size(). With a 4-byte gap at 10, moving to 7 puts bytes 7 to 9 at 11 to 13. A move longer than
// the gap overlaps itself, hence memmove.
void EditGapText::MoveGap(size_t pos) const {
    char* data = bytes_.data();
    if (pos < gapStart_)
        std::memmove(data + pos + gapLength_, data + pos, gapStart_ - pos);
    else if (pos > gapStart_)
        std::memmove(data + gapStart_, data + gapStart_ + gapLength_, pos - gapStart_);
    gapStart_ = pos;
}

void EditGapText::Replace(size_t pos, size_t removed, std::string_view inserted) {
    MoveGap(pos);
    gapLength_ += removed;  // the removed bytes follow the gap: it swallows them
    if (inserted.size() > gapLength_) {
        // Grow with room to spare, the gap kept at pos.
        const size_t tail = bytes_.size() - gapStart_ - gapLength_;
        const size_t length = gapStart_ + tail + inserted.size();
        // For a new text of 100 bytes this allocates 356, which leaves a gap of 256 once the
        // insertion is in.
        std::string grown(length + std::max<size_t>(length / 2, 256), '\0');
        std::memcpy(grown.data(), bytes_.data(), gapStart_);
        std::memcpy(grown.data() + grown.size() - tail, bytes_.data() + bytes_.size() - tail, tail);
        gapLength_ = grown.size() - tail - gapStart_;
        bytes_.swap(grown);
    }
    std::memcpy(bytes_.data() + gapStart_, inserted.data(), inserted.size());
    gapStart_ += inserted.size();
    gapLength_ -= inserted.size();
}

std::string_view EditGapText::View() const {
    const size_t length = size();
    if (gapLength_ == 0) return std::string_view(bytes_.data(), length);
    // A gap at either end already leaves the text whole. At 3 of 10 bytes it goes to 0, moving 3
    // bytes instead of 7.
    if (gapStart_ != 0 && gapStart_ != length) MoveGap(gapStart_ < length - gapStart_ ? 0 : length);
    return std::string_view(bytes_.data() + (gapStart_ == 0 ? gapLength_ : 0), length);
}

std::string_view EditGapText::Run(size_t pos, size_t count) const {
    if (gapStart_ > pos && gapStart_ < pos + count)
        MoveGap(gapStart_ - pos < pos + count - gapStart_ ? pos : pos + count);
    return std::string_view(bytes_.data() + (pos < gapStart_ ? pos : pos + gapLength_), count);
}

std::string_view EditGapText::Within(size_t from, size_t to) const {
    to = std::min(to, size());
    if (gapStart_ > from && gapStart_ < to) MoveGap(gapStart_ - from < to - gapStart_ ? from : to);
    // The gap lies before from, or at to or after it; either way the view
    // stays inside the buffer, which is the text and the gap.
    return std::string_view(bytes_.data() + (gapStart_ <= from ? gapLength_ : 0), size());
}

void EditGapText::AppendTo(size_t pos, size_t count, std::string& out) const {
    const size_t end = pos + count;
    if (pos < gapStart_) out.append(bytes_, pos, std::min(end, gapStart_) - pos);
    if (end > gapStart_) {
        const size_t from = std::max(pos, gapStart_);
        out.append(bytes_, from + gapLength_, end - from);
    }
}

}  // namespace platform
