// Frame boxes in pixels, as the in-memory image and the X window both draw
// them: a one-pixel outline, or two a pixel apart with the background between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/pixel_canvas.h"
#include "platform/frontend/pixel_frame.h"

using namespace platform;

namespace {

constexpr COLORREF Ink = RGB(0, 0, 0);
constexpr COLORREF Paper = RGB(255, 255, 255);
// A colour that is neither ink nor paper, so a pixel the frame leaves alone can't be mistaken for
// one it drew.
constexpr COLORREF Under = RGB(0, 0, 255);  // what was there before

// The image's rows: '#' ink, '.' paper, ' ' untouched.
std::vector<std::string> Rows(const PixelCanvas& canvas) {
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.Width(); ++x) {
            uint32_t p = canvas.At(x, y);
            // Ink and Paper are COLORREFs, with red in the low byte, while the image holds
            // 0xRRGGBB, so both go through Rgb before the comparison. A third colour of whatever
            // kind prints as a space.
            row += p == PixelCanvas::Rgb(Ink) ? '#' : p == PixelCanvas::Rgb(Paper) ? '.' : ' ';
        }
        rows.push_back(row);
    }
    return rows;
}

struct FrameCase {
    const char* what;
    UINT style;
    RECT rc;
    std::vector<std::string> rows;
};

}  // namespace

TEST(PixelFrame, OutlinesInPixels) {
    // Right and bottom edges are exclusive. The double box 8 wide has ink in columns 0 and 7,
    // paper in 1 and 6, and its inner line from 2 to 5; what that line encloses stays untouched. A
    // 3 by 3 box has no room for an inner line, so its middle pixel is just paper.
    const std::vector<FrameCase> cases = {
        {"single", FRAME_SINGLE, RECT{1, 1, 7, 6},
         {"        ", " ###### ", " #    # ", " #    # ", " #    # ", " ###### ", "        "}},
        {"double", FRAME_DOUBLE, RECT{0, 0, 8, 7},
         {"########", "#......#", "#.####.#", "#.#  #.#", "#.####.#", "#......#", "########"}},
        {"double, too small for the inner line", FRAME_DOUBLE, RECT{1, 1, 4, 4},
         {"        ", " ###    ", " #.#    ", " ###    ", "        ", "        ", "        "}},
        {"a line", FRAME_SINGLE, RECT{0, 3, 8, 4},
         {"        ", "        ", "        ", "########", "        ", "        ", "        "}},
        {"empty", FRAME_DOUBLE, RECT{4, 4, 4, 6},
         {"        ", "        ", "        ", "        ", "        ", "        ", "        "}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        PixelCanvas canvas(8, 7);
        const ClipRegion all{{RECT{0, 0, 8, 7}}};
        canvas.FillRect(all, RECT{0, 0, 8, 7}, Under);
        canvas.DrawFrame(all, c.rc, c.style, Ink, Paper);
        EXPECT_EQ(Rows(canvas), c.rows);
    }
}

TEST(PixelFrame, LinesStayInsideTheBoxWhateverItsSize) {
    // The width here is 4294967294, more than a signed 32-bit integer holds, so taking right minus
    // left in one would overflow.
    const RECT huge{-2147483647, -2147483647, 2147483647, 2147483647};
    for (UINT style : {FRAME_SINGLE, FRAME_DOUBLE})
        for (const FrameLine& line : FrameLines(huge, style, Ink, Paper)) {
            EXPECT_GE(line.rect.left, huge.left);
            EXPECT_LE(line.rect.right, huge.right);
            EXPECT_LT(line.rect.left, line.rect.right);
            EXPECT_LT(line.rect.top, line.rect.bottom);
        }
}
