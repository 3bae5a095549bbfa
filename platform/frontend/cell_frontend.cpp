#include "platform/frontend/cell_frontend.h"

#include <algorithm>

#include "platform/look/cell_look.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

constexpr int W = CellFrontEnd::CellWidth;
constexpr int H = CellFrontEnd::CellHeight;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -1 - (-(a + 1)) / b; }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

// A cell belongs to drawing when its centre does: the clip, a filled
// rectangle and a frame all use this one rule.
bool Visible(const ClipRegion& clip, int col, int row) {
    return clip.Contains(col * W + W / 2, row * H + H / 2);
}

// The cells whose centres lie inside rc, as [firstCol, lastCol] x [firstRow, lastRow].
struct CellSpan {
    int firstCol, lastCol, firstRow, lastRow;
    bool Empty() const { return firstCol > lastCol || firstRow > lastRow; }
};

// Coordinates are cut to a range where the arithmetic cannot overflow.
CellSpan SpanOf(const RECT& rc) {
    auto cut = [](int v) { return std::clamp(v, -(1 << 29), 1 << 29); };
    return CellSpan{CeilDiv(cut(rc.left) - W / 2, W), CeilDiv(cut(rc.right) - W / 2, W) - 1,
                    CeilDiv(cut(rc.top) - H / 2, H), CeilDiv(cut(rc.bottom) - H / 2, H) - 1};
}

uint8_t FontAttrs(const LOGFONT& font, const TextStyle& style) {
    uint8_t attrs = 0;
    if (font.lfWeight >= 600 || style.bold) attrs |= CellBold;
    if (font.lfItalic || style.italic) attrs |= CellItalic;
    if (font.lfUnderline || style.underline) attrs |= CellUnderline;
    if (font.lfStrikeOut || style.strikeout) attrs |= CellStrikeout;
    return attrs;
}

struct FrameGlyphs {
    uint32_t topLeft, top, topRight, side, bottomLeft, bottomRight;
};
constexpr FrameGlyphs singleFrame{0x250C, 0x2500, 0x2510, 0x2502, 0x2514, 0x2518};
constexpr FrameGlyphs doubleFrame{0x2554, 0x2550, 0x2557, 0x2551, 0x255A, 0x255D};

// The colour most pixels of an icon block have (the lowest index on a tie),
// or -1 when the block lies outside the image.
int BlockColor(const ICONIMAGE& icon, int left, int top, int width, int height) {
    int counts[16] = {};
    bool any = false;
    for (int y = std::max(top, 0); y < std::min(top + height, icon.height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, icon.width); ++x) {
            ++counts[icon.pixels[static_cast<size_t>(y) * icon.width + x] & 0x0F];
            any = true;
        }
    if (!any) return -1;
    return static_cast<int>(std::max_element(counts, counts + 16) - counts);
}

}  // namespace

CellFrontEnd::CellFrontEnd(int cols, int rows) { ResizeScreen(cols, rows); }

int CellFrontEnd::ScreenWidth() { return grid.Cols() * W; }

int CellFrontEnd::ScreenHeight() { return grid.Rows() * H; }

FontMetrics CellFrontEnd::MeasureFont(const LOGFONT&) { return FontMetrics{W, H, CellAscent}; }

const Look& CellFrontEnd::ChromeLook() {
    static const CellLook look;
    return look;
}

int CellFrontEnd::TextWidth(const LOGFONT&, const char* utf8, size_t length) {
    if (utf8 == nullptr) return 0;
    return static_cast<int>(std::min<size_t>(Utf8CharCount(utf8, length), 1u << 26)) * W;
}

void CellFrontEnd::DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font,
                            const char* utf8, size_t length, const TextStyle& style) {
    CellGrid* target = GridFor(clip.surface);
    int row = FloorDiv(y, H);
    if (utf8 == nullptr || target == nullptr || row < 0 || row >= target->Rows()) return;
    CellGrid& grid = *target;
    // The columns a one-rectangle clip shows on this row, found once rather than per cell.
    const bool oneRect = clip.rects.size() == 1;
    int shownFrom = 0, shownTo = -1;
    if (oneRect) {
        const CellSpan span = SpanOf(clip.rects[0]);
        if (row >= span.firstRow && row <= span.lastRow) shownFrom = span.firstCol, shownTo = span.lastCol;
    }
    Cell cell(' ', style.fg, style.bg, FontAttrs(font, style));
    // Cells go to the grid in runs of shown columns.
    Cell* run = textRun;
    int runCol = 0, runLength = 0;
    int col = FloorDiv(x, W);
    for (size_t pos = 0; pos < length && col < grid.Cols(); ++col) {
        const unsigned char first = static_cast<unsigned char>(utf8[pos]);
        const uint32_t ch = first < 0x80 ? (++pos, first) : DecodeUtf8(utf8, length, &pos);
        if (col < 0 || (oneRect ? col < shownFrom || col > shownTo : !Visible(clip, col, row))) continue;
        cell.ch = ch;  // the grid makes it showable, invalid bytes included
        if (!style.opaque) cell.bg = grid.At(col, row).bg;
        if (runLength == TextRunMost || (runLength > 0 && runCol + runLength != col))
            grid.PutRun(runCol, row, run, runLength), runLength = 0;
        if (runLength == 0) runCol = col;
        run[runLength++] = cell;
    }
    grid.PutRun(runCol, row, run, runLength);
}

void CellFrontEnd::FillRect(const ClipRegion& clip, const RECT& rc, COLORREF color) {
    CellGrid* target = GridFor(clip.surface);
    if (target == nullptr) return;
    CellGrid& grid = *target;
    const CellSpan span = SpanOf(rc);
    const CellColor bg = CellColorOf(color);
    // The clip's rectangles do not overlap, so each cell is filled once; a
    // rectangle's cells are those whose centres it holds, as Visible has it.
    for (const RECT& r : clip.rects) {
        const CellSpan part = SpanOf(r);
        const int firstRow = std::max({span.firstRow, part.firstRow, 0});
        const int lastRow = std::min({span.lastRow, part.lastRow, grid.Rows() - 1});
        for (int row = firstRow; row <= lastRow; ++row)
            grid.Blank(row, std::max(span.firstCol, part.firstCol), std::min(span.lastCol, part.lastCol), bg);
    }
}

void CellFrontEnd::DrawFrame(const ClipRegion& clip, const RECT& rc, UINT frameStyle, COLORREF fg,
                             COLORREF bg) {
    CellGrid* target = GridFor(clip.surface);
    CellSpan span = SpanOf(rc);
    if (target == nullptr || span.Empty()) return;
    CellGrid& grid = *target;
    const FrameGlyphs& g = frameStyle == FRAME_DOUBLE ? doubleFrame : singleFrame;
    Cell cell(' ', fg, bg);
    auto put = [&](int col, int row, uint32_t ch) {
        if (!grid.Inside(col, row) || !Visible(clip, col, row)) return;
        cell.ch = ch;
        grid.Put(col, row, cell);
    };
    // Clamped so a huge rectangle costs no more than the screen.
    int colFrom = std::max(span.firstCol, -1), colTo = std::min(span.lastCol, grid.Cols());
    int rowFrom = std::max(span.firstRow, -1), rowTo = std::min(span.lastRow, grid.Rows());
    if (span.firstRow == span.lastRow) {
        for (int col = colFrom; col <= colTo; ++col) put(col, span.firstRow, g.top);
        return;
    }
    if (span.firstCol == span.lastCol) {
        for (int row = rowFrom; row <= rowTo; ++row) put(span.firstCol, row, g.side);
        return;
    }
    for (int col = colFrom; col <= colTo; ++col) {
        put(col, span.firstRow, g.top);
        put(col, span.lastRow, g.top);
    }
    for (int row = rowFrom; row <= rowTo; ++row) {
        put(span.firstCol, row, g.side);
        put(span.lastCol, row, g.side);
    }
    put(span.firstCol, span.firstRow, g.topLeft);
    put(span.lastCol, span.firstRow, g.topRight);
    put(span.firstCol, span.lastRow, g.bottomLeft);
    put(span.lastCol, span.lastRow, g.bottomRight);
}

void CellFrontEnd::DrawIcon(const ClipRegion& clip, int x, int y, const ICONIMAGE& icon) {
    if (icon.pixels == nullptr || icon.width <= 0 || icon.height <= 0 || icon.width > 256 ||
        icon.height > 256)
        return;
    CellGrid* target = GridFor(clip.surface);
    if (target == nullptr) return;
    CellGrid& grid = *target;
    int baseCol = FloorDiv(x, W), baseRow = FloorDiv(y, H);
    // Each cell shows an 8x16 block as two halves: U+2580 in the upper
    // half's colour over a background of the lower half's.
    for (int cy = 0; cy * H < icon.height; ++cy)
        for (int cx = 0; cx * W < icon.width; ++cx) {
            int col = baseCol + cx, row = baseRow + cy;
            if (!grid.Inside(col, row) || !Visible(clip, col, row)) continue;
            int upper = BlockColor(icon, cx * W, cy * H, W, H / 2);
            int lower = BlockColor(icon, cx * W, cy * H + H / 2, W, H / 2);
            if (lower < 0) lower = upper;
            grid.Put(col, row, Cell(0x2580, IconColor(static_cast<BYTE>(upper)), IconColor(static_cast<BYTE>(lower))));
        }
}

bool CellFrontEnd::MoveArea(SurfaceId surface, const RECT& area, int dx, int dy) {
    CellGrid* target = GridFor(surface);
    if (target == nullptr || dx % W != 0 || dy % H != 0) return false;
    // The area's cells are those whose centres it holds, as for drawing.
    const CellSpan span = SpanOf(area);
    if (!span.Empty()) target->MoveBlock(span.firstCol, span.lastCol, span.firstRow, span.lastRow, dx / W, dy / H);
    return true;
}

CellGrid* CellFrontEnd::GridFor(SurfaceId) { return &grid; }

void CellFrontEnd::ResizeScreen(int cols, int rows) {
    grid.Resize(std::clamp(cols, 1, MaxCols), std::clamp(rows, 1, MaxRows));
}

Cell CellFrontEnd::Shadowed(const Cell& cell) {
    auto darken = [](COLORREF c) {
        return RGB(GetRValue(c) / 3, GetGValue(c) / 3, GetBValue(c) / 3);
    };
    Cell shadowed = cell;
    shadowed.fg = CellColorOf(darken(cell.Fg()));
    shadowed.bg = CellColorOf(darken(cell.Bg()));
    shadowed.attrs |= CellDim;
    return shadowed;
}

bool CellFrontEnd::CellInRects(int col, int row, const std::vector<RECT>& rects) {
    int x = col * W + W / 2, y = row * H + H / 2;
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

COLORREF CellFrontEnd::IconColor(BYTE index) { return IconPixelColor(index); }

}  // namespace platform
