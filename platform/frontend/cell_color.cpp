/*
 * Gives each new colour the next free number, an index into rgb_, with number_ leading back from
 * colour to number. Entries are never moved or removed, so a number held by a cell keeps its
 * colour. One table serves all callers of CellColorOf and CellRgb.
 */
#include "platform/frontend/cell_color.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/palette.h"

namespace platform {

CellColorTable::CellColorTable(size_t most)
    : most_(std::clamp<size_t>(most, 2, size_t{1} << 16)), rgb_{RGB(0, 0, 0), RGB(192, 192, 192)} {
    number_.emplace(rgb_[static_cast<size_t>(CellBlack)], static_cast<uint16_t>(CellBlack));
    number_.emplace(rgb_[static_cast<size_t>(CellLightGray)], static_cast<uint16_t>(CellLightGray));
}

CellColor CellColorTable::Of(COLORREF rgb) {
    rgb &= 0x00FFFFFF;
    // The 32-bit product's top six bits pick one of the 64 places.
    Recent& recent = recent_[(rgb * 0x9E3779B1u) >> 26];
    if (recent.rgb == rgb) return CellColor{recent.number};
    uint16_t number;
    if (auto found = number_.find(rgb); found != number_.end()) {
        number = found->second;
    } else if (rgb_.size() < most_) {
        number = static_cast<uint16_t>(rgb_.size());
        rgb_.push_back(rgb);
        number_.emplace(rgb, number);
    } else {
        // Not added to the map: once recent_ forgets it, the whole table is searched again.
        number = Nearest(rgb);
    }
    recent = Recent{rgb, number};
    return CellColor{number};
}

COLORREF CellColorTable::Rgb(CellColor color) const {
    const auto number = static_cast<size_t>(color);
    // A number never given out reads as black.
    return number < rgb_.size() ? rgb_[number] : RGB(0, 0, 0);
}

uint16_t CellColorTable::Nearest(COLORREF rgb) const {
    uint16_t best = 0;
    long bestDistance = LONG_MAX;
    for (size_t i = 0; i < rgb_.size(); ++i)
        if (const long d = ColorDistance(rgb, rgb_[i]); d < bestDistance) best = static_cast<uint16_t>(i), bestDistance = d;
    return best;
}

namespace {

CellColorTable& Colors() {
    static CellColorTable table(size_t{1} << 16);
    return table;
}

}  // namespace

CellColor CellColorOf(COLORREF rgb) { return Colors().Of(rgb); }
COLORREF CellRgb(CellColor color) { return Colors().Rgb(color); }

}  // namespace platform
