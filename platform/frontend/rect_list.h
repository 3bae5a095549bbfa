// A short list of rectangles kept inside the object: a window's visible part
// is one rectangle or a few, and it is worked out for every paint, so most
// lists never touch the heap. Longer ones move to the heap and behave the same.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>

#include "platform/api/platform.h"

namespace platform {

class RectList {
  public:
    static constexpr size_t InlineCapacity = 8;

    RectList() = default;
    RectList(std::initializer_list<RECT> rects) { Append(rects.begin(), rects.size()); }
    RectList(const RectList& other) { Append(other.data(), other.count); }
    RectList(RectList&& other) noexcept { Take(other); }
    RectList& operator=(const RectList& other) {
        if (this != &other) {
            count = 0;
            Append(other.data(), other.count);
        }
        return *this;
    }
    RectList& operator=(RectList&& other) noexcept {
        if (this != &other) {
            heap.reset();
            capacity = InlineCapacity;
            count = 0;
            Take(other);
        }
        return *this;
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear() { count = 0; }
    void reserve(size_t wanted) {
        if (wanted > capacity) Grow(wanted);
    }
    void push_back(const RECT& r) {
        if (count == capacity) Grow(capacity * 2);
        data()[count++] = r;
    }
    // Keeps the first n rectangles.
    void truncate(size_t n) { count = std::min(count, n); }

    RECT& operator[](size_t i) { return data()[i]; }
    const RECT& operator[](size_t i) const { return data()[i]; }
    RECT* begin() { return data(); }
    RECT* end() { return data() + count; }
    const RECT* begin() const { return data(); }
    const RECT* end() const { return data() + count; }
    RECT* data() { return heap ? heap.get() : inline_; }
    const RECT* data() const { return heap ? heap.get() : inline_; }

  private:
    void Append(const RECT* from, size_t n) {
        reserve(count + n);
        std::copy_n(from, n, data() + count);
        count += n;
    }
    void Grow(size_t wanted) {
        std::unique_ptr<RECT[]> bigger(new RECT[wanted]);
        std::copy_n(data(), count, bigger.get());
        heap = std::move(bigger);
        capacity = wanted;
    }
    void Take(RectList& other) {
        if (other.heap) {
            heap = std::move(other.heap);
            capacity = other.capacity;
        } else {
            std::copy_n(other.inline_, other.count, inline_);
        }
        count = other.count;
        other.count = 0;
        other.capacity = InlineCapacity;
    }

    RECT inline_[InlineCapacity];
    std::unique_ptr<RECT[]> heap;
    size_t capacity = InlineCapacity;
    size_t count = 0;
};

}  // namespace platform
