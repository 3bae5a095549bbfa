// The cells a terminal frame shows: the grid under the pop-ups' shadows with
// the busy mark, blanks in their neighbours' colours. From one frame to the
// next only the rows drawn on are built again; rows the grid moved are moved.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend/cell_grid.h"

namespace platform {

class TtyFrame {
  public:
    // Brings the cells up to date with the grid as changed since its last
    // ClearChanged, which the caller does next.
    void Update(const CellGrid& grid, const std::vector<RECT>& shadows, bool busy);
    // The next Update builds every row.
    void Clear() { cells.clear(); }

    const std::vector<Cell>& Cells() const { return cells; }
    // After Update: the last frame's cells became these by Moves() in order,
    // except in the rows whose entry is 1.
    const std::vector<uint8_t>& Touched() const { return touched; }
    const std::vector<CellBlockMove>& Moves() const { return moves; }

  private:
    // Whether the grid's moves can be followed here: they are up or down
    // within one band of columns, and nothing lies over what they move.
    bool CanFollow(const CellGrid& grid, const std::vector<RECT>& shadows, bool busy) const;
    void Follow(const CellGrid& grid);

    std::vector<Cell> cells;
    std::vector<uint8_t> touched;
    std::vector<CellBlockMove> moves;
    std::vector<RECT> lastShadows;
    bool lastBusy = false;
};

}  // namespace platform
