// The cell look's measures, as a table: a change that moves any of them shows here.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/headless/headless.h"
#include "platform/look/cell_look.h"
#include "tests/platform/quiet_cells.h"

using namespace platform;

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A look whose frames are two cells thick and whose captions are two rows high.
class ThickLook : public CellLook {
  public:
    // Only the caption height is changed, to two 16-pixel rows. Every other index goes to the base
    // look, so the two looks can be told apart by SM_CYCAPTION.
    int SystemMetric(int index) const override {
        return index == SM_CYCAPTION ? 32 : CellLook::SystemMetric(index);
    }
    // Doubles whatever the base look returns, so it follows any change to the base insets. A frame
    // with a caption gives {8, 16, 8, 16} there and {16, 32, 16, 32} here.
    RECT NonClientInsets(const FrameParts& parts) const override {
        RECT in = CellLook::NonClientInsets(parts);
        return RECT{2 * in.left, 2 * in.top, 2 * in.right, 2 * in.bottom};
    }
};

// A cell screen that chooses the thick look.
class ThickCells : public QuietCells {
  public:
    ThickCells() : QuietCells(80, 25) {}
    const Look& ChromeLook() override { return look; }

  private:
    ThickLook look;
};

}  // namespace

TEST(CellLook, IsTheLookOfTheCellFrontEnds) {
    HeadlessSession s(80, 25);
    // The cast to a pointer yields null when the current look is of another type. A class derived
    // from CellLook would pass as well.
    EXPECT_NE(dynamic_cast<const CellLook*>(&CurrentLook()), nullptr);
}

TEST(CellLook, TheFrontEndChoosesTheLookTheCoreMeasuresBy) {
    HeadlessSession s(80, 25);
    ThickCells thick;
    SetFrontEnd(&thick);
    RECT framed{0, 0, 80, 32};
    AdjustWindowRect(&framed, WS_POPUP | WS_CAPTION, FALSE);
    // Read while the thick cells are still the front end. The checks come after the switch back,
    // so the values have to be kept in locals.
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // The session's own front end must be back before the test ends, because thick is a local and
    // is destroyed before s.
    SetFrontEnd(&s.FrontEnd());
    EXPECT_EQ(caption, 32);
    // The client rectangle grows outwards by the doubled insets: 0 - 16 and 0 - 32 at the top
    // left, 80 + 16 and 32 + 32 at the bottom right.
    EXPECT_TRUE(SameRect(framed, RECT{-16, -32, 96, 64}));
    RECT plain{0, 0, 80, 32};
    AdjustWindowRect(&plain, WS_POPUP | WS_CAPTION, FALSE);
    // The same call with the same styles now uses single insets of 8 and 16, which shows that the
    // look is asked for at each call and not remembered from the first.
    EXPECT_TRUE(SameRect(plain, RECT{-8, -16, 88, 48}));
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 16);
}

TEST(CellLook, SystemMetricsAreOneCell) {
    HeadlessSession s(80, 25);
    struct Case {
        int index;
        int value;
    };
    // Widths are multiples of the 8-pixel cell and heights of the 16-pixel cell, so the 80 by 25
    // screen measures 640 by 400. Icons keep 32 by 32, and an unknown index, even a negative one,
    // gives 0.
    const std::vector<Case> cases = {
        {SM_CXSCREEN, 80 * 8}, {SM_CYSCREEN, 25 * 16}, {SM_CXVSCROLL, 8},
        {SM_CYHSCROLL, 16},    {SM_CYCAPTION, 16},     {SM_CYMENU, 16},
        {SM_CXBORDER, 8},      {SM_CYBORDER, 16},      {SM_CXDLGFRAME, 8},
        {SM_CYDLGFRAME, 16},   {SM_CXFRAME, 8},        {SM_CYFRAME, 16},
        {SM_CYVSCROLL, 16},    {SM_CXHSCROLL, 8},      {SM_CYVTHUMB, 16},
        {SM_CXHTHUMB, 8},      {SM_CXICON, 32},        {SM_CYICON, 32},
        {14, 0},               {99, 0},                {-1, 0},  // indices it does not know
    };
    for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "index " << c.index;
}

TEST(CellLook, SystemFontAndItsCharacterSize) {
    HeadlessSession s(80, 25);
    const Look& look = CurrentLook();
    EXPECT_EQ(look.SystemFont().lfHeight, 16);
    EXPECT_STREQ(look.SystemFont().lfFaceName, "System");
    EXPECT_EQ(look.SystemFont().lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(look.SystemCharSize().width, 8);
    EXPECT_EQ(look.SystemCharSize().height, 16);
    EXPECT_EQ(look.Grid().width, 8);
    EXPECT_EQ(look.Grid().height, 16);
    EXPECT_EQ(look.DoubleClickArea().width, 8);
    EXPECT_EQ(look.DoubleClickArea().height, 16);
    EXPECT_EQ(look.ScrollBarSlot().width, 8);
    EXPECT_EQ(look.ScrollBarSlot().height, 16);
    EXPECT_EQ(look.MenuItemHeight(), 16);
    // The stock font a DC starts with is the look's.
    HWND hwnd = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 80, 32, 0, 0, 1, nullptr);
    ASSERT_TRUE(hwnd);
    HDC hdc = GetDC(hwnd);
    ASSERT_TRUE(hdc);
    // The font is selected explicitly, so the metrics read below are those of the stock object.
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmHeight, 16);
    ReleaseDC(hwnd, hdc);
}

TEST(CellLook, NonClientInsetsByFrameParts) {
    HeadlessSession s(80, 25);
    struct Case {
        FrameParts parts;
        RECT insets;
    };
    // Sets the five flags by position, which keeps each table row on one line. The order is
    // framed, caption, menu bar, vertical bar, horizontal bar.
    auto parts = [](bool framed, bool caption, bool menuBar, bool vscroll, bool hscroll) {
        FrameParts p;
        p.framed = framed;
        p.caption = caption;
        p.menuBar = menuBar;
        p.vscroll = vscroll;
        p.hscroll = hscroll;
        return p;
    };
    // The parts add up, except that a framed caption shares the top frame row. With everything on,
    // the top is 16 + 16 for the menu, the right is 8 + 8 for the vertical bar, and the bottom is
    // 16 + 16 for the horizontal bar.
    const std::vector<Case> cases = {
        {parts(false, false, false, false, false), RECT{0, 0, 0, 0}},
        {parts(true, false, false, false, false), RECT{8, 16, 8, 16}},
        {parts(true, true, false, false, false), RECT{8, 16, 8, 16}},   // caption in the top frame line
        {parts(false, true, false, false, false), RECT{0, 16, 0, 0}},   // caption on its own row
        {parts(false, true, true, false, false), RECT{0, 32, 0, 0}},    // maximised main window
        {parts(true, true, true, false, false), RECT{8, 32, 8, 16}},
        {parts(false, false, false, true, false), RECT{0, 0, 8, 0}},
        {parts(false, false, false, false, true), RECT{0, 0, 0, 16}},
        {parts(false, true, true, true, true), RECT{0, 32, 8, 16}},
        {parts(true, true, true, true, true), RECT{8, 32, 16, 32}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        RECT in = CurrentLook().NonClientInsets(cases[i].parts);
        EXPECT_TRUE(SameRect(in, cases[i].insets))
            << "case " << i << ": " << in.left << "," << in.top << "," << in.right << "," << in.bottom;
    }
}

TEST(CellLook, CaptionBoxShadowsAndPopupPlaces) {
    HeadlessSession s(80, 25);
    const Look& look = CurrentLook();
    // On the grid this is columns 10 to 30 and rows 2 to 7, so each expected edge below can be
    // checked by counting cells.
    const RECT window{80, 32, 240, 112};
    // The box is three cells wide and one row high. With true it starts one cell in from the left
    // edge, with false at the edge itself.
    EXPECT_TRUE(SameRect(look.CaptionBoxRect(window, true), RECT{88, 32, 112, 48}));
    EXPECT_TRUE(SameRect(look.CaptionBoxRect(window, false), RECT{80, 32, 104, 48}));
    // Two cells right and one down.
    std::vector<RECT> shadows;
    look.PopupShadows(window, &shadows);
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_TRUE(SameRect(shadows[0], RECT{240, 48, 256, 128}));
    // The bottom strip ends at x = 240, where the right strip begins, so the corner is covered
    // once. It starts at 80 + 16, two cells in from the window's left.
    EXPECT_TRUE(SameRect(shadows[1], RECT{96, 112, 240, 128}));
    // A drop-down opens a cell left of its bar entry, just under the bar.
    POINT at = look.MenuPopupOrigin(RECT{40, 16, 88, 32});
    EXPECT_EQ(at.x, 32);
    EXPECT_EQ(at.y, 32);
    // A cell of margin each side, two cells between an item and its key.
    Extent size = look.MenuPopupSize({{"Open...", "Ctrl+O"}, {"Exit", ""}});
    EXPECT_EQ(size.width, (7 + 2 + 6 + 2) * 8);
    EXPECT_EQ(size.height, 2 * 16);
    // Bar entries start a cell in and each shows " Label ".
    std::vector<RECT> items = look.MenuBarItemRects(RECT{0, 16, 640, 32}, {{"File", 'f', true}, {"Edit", 'e', true}});
    ASSERT_EQ(items.size(), 2u);
    // "File" with a blank on each side takes 6 cells, 48 pixels, from 8 to 56. The next entry
    // starts exactly where this one ends.
    EXPECT_TRUE(SameRect(items[0], RECT{8, 16, 56, 32}));
    EXPECT_TRUE(SameRect(items[1], RECT{56, 16, 104, 32}));
}

TEST(CellLook, LinesAreCentredOnWholeRows) {
    HeadlessSession s(80, 25);
    struct Case {
        int height;
        int top;
    };
    // The centred offset is rounded down to a whole row: height 56 gives (56 - 16) / 2 = 20, which
    // becomes 16. When the line is taller than the box the offset is negative and is not rounded
    // to a row, so height 8 gives -4.
    const std::vector<Case> cases = {{16, 0}, {32, 0}, {40, 0}, {48, 16}, {56, 16}, {64, 16}, {80, 32}, {8, -4}};
    for (const Case& c : cases)
        EXPECT_EQ(CurrentLook().CentredLineTop(RECT{0, 0, 80, c.height}, 16), c.top) << "height " << c.height;
    ItemColors focused = CurrentLook().ListSelection(true), unfocused = CurrentLook().ListSelection(false);
    EXPECT_EQ(focused.back, COLOR_HIGHLIGHT);
    EXPECT_EQ(focused.text, COLOR_HIGHLIGHTTEXT);
    // Without the focus, the highlight colour moves from the background to the text, so the
    // selected item can still be told from the others.
    EXPECT_EQ(unfocused.back, COLOR_BTNFACE);
    EXPECT_EQ(unfocused.text, COLOR_HIGHLIGHT);
}
