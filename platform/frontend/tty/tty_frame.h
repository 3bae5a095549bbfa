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
    void Clear() { cells.Assign(0, 0); }

    const CellRows& Cells() const { return cells; }
    // After Update: the last frame's cells became these by Moves() in order,
    // except in the columns of each row's entry.
    const std::vector<ColumnSpan>& Touched() const { return touched; }
    const std::vector<CellBlockMove>& Moves() const { return moves; }

  private:
    // Whether the grid's moves can be followed here: they are up or down
    // within one band of columns, and nothing lies over what they move.
    bool CanFollow(const CellGrid& grid, const std::vector<RECT>& shadows, bool busy) const;
    void Follow(const CellGrid& grid);
    // The columns of a row that the grid changed and that differ from the frame.
    ColumnSpan Narrowed(const CellGrid& grid, int row, const std::vector<RECT>& shadows) const;
    // Takes columns span of a row from the grid, and settles the blanks they
    // lie among; touches what that changed.
    void BuildRow(const CellGrid& grid, int row, ColumnSpan span, const std::vector<RECT>& shadows);

    CellRows cells;
    std::vector<ColumnSpan> touched;
    std::vector<CellBlockMove> moves;
    std::vector<RECT> lastShadows;
    bool lastBusy = false;
};

}  // namespace platform
