// A front end that shows the screen as a grid of character cells of a fixed
// pixel size: every font is one cell per character. It turns the core's
// pixel drawing into cells; a subclass shows the cells (a terminal) or reads
// them back (tests), and supplies input, the clock and the ending.
#pragma once

#include <vector>

#include "platform/frontend/cell_grid.h"
#include "platform/frontend/frontend.h"
#include "platform/frontend/one_screen_surfaces.h"

namespace platform {

class CellFrontEnd : public OneScreenFrontEnd {
  public:
    static constexpr int CellWidth = 8;
    static constexpr int CellHeight = 16;
    static constexpr int CellAscent = 12;
    // Larger screens are cut to this, so pixel sizes stay within 16 bits.
    static constexpr int MaxCols = 2048;
    static constexpr int MaxRows = 1024;

    CellFrontEnd(int cols, int rows);

    int ScreenWidth() override;
    int ScreenHeight() override;
    FontMetrics MeasureFont(const LOGFONT& font) override;
    const Look& ChromeLook() override;
    int TextWidth(const LOGFONT& font, const char* utf8, size_t length) override;
    void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8,
                  size_t length, const TextStyle& style) override;
    void FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) override;
    void DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg,
                   COLORREF bg) override;
    void DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) override;
    // Whole cells only.
    bool MoveArea(SurfaceId surface, const RECT& area, int dx, int dy) override;

    // The screen takes a new size in cells (at least 1x1, at most MaxCols x MaxRows).
    void ResizeScreen(int cols, int rows);

    const CellGrid& Grid() const { return grid; }
    int Cols() const { return grid.Cols(); }
    int Rows() const { return grid.Rows(); }
    std::string RowText(int row) const { return grid.RowText(row); }
    const Cell& CellAt(int col, int row) const { return grid.At(col, row); }

    // How a cell looks under a pop-up's shadow: its character kept, its colours darkened.
    static Cell Shadowed(const Cell& cell);
    // Whether a cell's centre lies in one of the rectangles (screen pixels).
    static bool CellInRects(int col, int row, const std::vector<RECT>& rects);
    // The colour of an icon pixel: the classic 16 colours of the system palette.
    static COLORREF IconColor(BYTE index);

  protected:
    // The cells drawing on a surface lands in: the one screen's here; nullptr drops it.
    virtual CellGrid* GridFor(SurfaceId surface);

    CellGrid grid;

  private:
    // Text on its way to the grid, kept here: cells start out filled in.
    static constexpr int TextRunMost = 64;
    Cell textRun[TextRunMost];
};

}  // namespace platform
