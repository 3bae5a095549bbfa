// Comparing a screen with its reference image, tolerant of anti-aliasing.
#pragma once

#include "tests/x11/probe_image.h"

namespace probe {

// A pixel matches when every channel is within ChannelTolerance of the
// reference's, or when it and the reference's pixel each have a match within
// one pixel of their place (an anti-aliased edge drawn a pixel over). Up to
// AllowedDiffering pixels may still differ.
constexpr int ChannelTolerance = 48;
constexpr int AllowedDiffering = 20;

struct Comparison {
    bool sameSize = false;
    int differing = 0;
    int firstX = -1, firstY = -1;
    Image difference;  // the reference faded, the differing pixels red

    bool Matches() const { return sameSize && differing <= AllowedDiffering; }
};

Comparison Compare(const Image& seen, const Image& reference);

}  // namespace probe
