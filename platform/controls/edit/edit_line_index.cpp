#include "platform/controls/edit/edit_line_index.h"

namespace platform {

void EditLineIndex::MoveSplit(size_t line) {
    for (; split_ < line; ++split_) starts_[split_] = length_ - starts_[split_];
    for (; split_ > line; --split_) starts_[split_ - 1] = length_ - starts_[split_ - 1];
}

void EditLineIndex::Shift(size_t pos, size_t newLength) {
    // Starts up to pos stay where they are; those after it keep their distance from the end.
    const bool placed = Start(split_ - 1) <= pos && (split_ == starts_.size() || Start(split_) > pos);
    if (multiline_ && !placed) MoveSplit(LineOf(pos) + 1);
    length_ = newLength;
}

size_t EditLineIndex::LineOf(size_t pos) const {
    // Starts grow with the line in both parts: search the part pos falls in.
    if (split_ < starts_.size() && length_ - starts_[split_] <= pos) {
        size_t low = split_, high = starts_.size();  // Start(low) <= pos < Start(high)
        while (high - low > 1) {
            const size_t mid = low + (high - low) / 2;
            if (length_ - starts_[mid] <= pos) low = mid;
            else high = mid;
        }
        return low;
    }
    auto it = std::upper_bound(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(split_), pos);
    return static_cast<size_t>(it - starts_.begin()) - 1;
}

}  // namespace platform
