/*
 * Converts between point sizes and pixel heights in whole numbers, rounding to the nearest.
 */
#include "platform/dialogs/font_points.h"

#include <cstdlib>

namespace platform {

const std::vector<int>& ListedPointSizes() {
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

int PointsFromHeight(int lfHeight) {
    if (lfHeight == 0) return DefaultPointSize;
    long pixels = std::labs(static_cast<long>(lfHeight));
    // Half the divisor is added to round: 13 pixels give (936 + 48) / 96 = 10.
    return static_cast<int>((pixels * 72 + ScreenPixelsPerInch / 2) / ScreenPixelsPerInch);
}

int HeightFromPoints(int points) {
    long pixels = (static_cast<long>(points) * ScreenPixelsPerInch + 36) / 72;
    return -static_cast<int>(pixels);
}

int NearestListedSize(int points) {
    int best = ListedPointSizes().front();
    // Strictly nearer only, so 13 keeps 12 over 14.
    for (int size : ListedPointSizes())
        if (std::abs(size - points) < std::abs(best - points)) best = size;
    return best;
}

}  // namespace platform
