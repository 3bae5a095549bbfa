// The table of colours that cells keep by number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/frontend/cell.h"

namespace platform {

class CellColorTable {
  public:
    // Holds at most `most` colours (at least the two a blank cell has).
    explicit CellColorTable(size_t most);

    // The number of a plain RGB colour, numbered on first sight; once the
    // table is full, the number of the nearest colour in it.
    CellColor Of(COLORREF rgb);
    COLORREF Rgb(CellColor color) const;

  private:
    uint16_t Nearest(COLORREF rgb) const;

    size_t most_;
    std::vector<COLORREF> rgb_;
    std::unordered_map<COLORREF, uint16_t> number_;
    // Drawing asks for a few colours over and over: the latest answers, one
    // per place, spare the map.
    struct Recent {
        COLORREF rgb = 0xFFFFFFFF;  // no plain colour has its top byte set
        uint16_t number = 0;
    };
    std::array<Recent, 64> recent_;
};

}  // namespace platform
