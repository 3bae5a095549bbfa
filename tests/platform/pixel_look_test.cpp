// The pixel look's measures and layouts as tables, and the image it draws into.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/frontend/headless/headless.h"
#include "platform/frontend/pixel_canvas.h"
#include "platform/look/pixel_look.h"

using namespace platform;

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Far larger than the images drawn here, so only the image's own bounds can stop a drawing. Even
// the text placed at 70000 further down lies inside this clip.
ClipRegion Everywhere() { return ClipRegion{{RECT{-100000, -100000, 100000, 100000}}}; }

}  // namespace

TEST(PixelLook, IsTheLookOfAPixelScreen) {
    HeadlessSession s(PixelScreen{640, 480});
    // The test never picks a look: opening a session on a PixelScreen is what makes it current.
    // The pointer form of dynamic_cast gives null for another type instead of throwing.
    EXPECT_NE(dynamic_cast<const PixelLook*>(&CurrentLook()), nullptr);
}

TEST(PixelLook, SystemMetrics) {
    HeadlessSession s(PixelScreen{640, 480});
    struct Case {
        int index;
        int value;
    };
    // The last three indices, one of them negative, check that an index without a measure gives 0.
    const std::vector<Case> cases = {
        {SM_CXSCREEN, 640},  {SM_CYSCREEN, 480},  {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16},
        {SM_CYVSCROLL, 16},  {SM_CXHSCROLL, 16},  {SM_CYVTHUMB, 16},   {SM_CXHTHUMB, 16},
        {SM_CYCAPTION, 20},  {SM_CYMENU, 18},     {SM_CXBORDER, 1},    {SM_CYBORDER, 1},
        {SM_CXFRAME, 4},     {SM_CYFRAME, 4},     {SM_CXDLGFRAME, 4},  {SM_CYDLGFRAME, 4},
        {SM_CXICON, 32},     {SM_CYICON, 32},     {13, 0},             {99, 0},
        {-1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "index " << c.index;
}

TEST(PixelLook, SystemFontAndItsCharacterSize) {
    HeadlessSession s(PixelScreen{640, 480});
    const Look& look = CurrentLook();
    EXPECT_EQ(look.SystemFont().lfHeight, 16);
    EXPECT_STREQ(look.SystemFont().lfFaceName, "System");
    EXPECT_EQ(look.SystemFont().lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    // The size comes from the front end's measure of the font: the built-in 8x16 here.
    EXPECT_EQ(look.SystemCharSize().width, 8);
    EXPECT_EQ(look.SystemCharSize().height, 16);
    EXPECT_EQ(look.Grid().width, 1);
    EXPECT_EQ(look.Grid().height, 1);
    EXPECT_EQ(look.DoubleClickArea().width, 4);
    EXPECT_EQ(look.MenuItemHeight(), 18);
    EXPECT_EQ(look.CentredLineTop(RECT{0, 10, 80, 34}, 16), 14);
    EXPECT_EQ(look.ListSelection(false).back, COLOR_HIGHLIGHT);
}

TEST(PixelLook, NonClientInsetsByFrameParts) {
    HeadlessSession s(PixelScreen{640, 480});
    struct Case {
        const char* what;
        bool framed, caption, menuBar, vscroll, topLevel, sizing;
        RECT insets;
    };
    // Insets add up from the parts. The sizable window's top is 4 of frame, 20 of caption and 18
    // of menu, 42 in all, and its right is 4 of frame plus 16 of scroll bar. Without the frame, as
    // when maximised, the same parts give 38 and 16. A frame alone is 1 thick on a child and 2 on
    // a top-level window.
    const std::vector<Case> cases = {
        {"nothing", false, false, false, false, false, false, RECT{0, 0, 0, 0}},
        {"a child's border", true, false, false, false, false, false, RECT{1, 1, 1, 1}},
        {"a pop-up's 3-D edge", true, false, false, false, true, false, RECT{2, 2, 2, 2}},
        {"a dialog", true, true, false, false, true, false, RECT{4, 24, 4, 4}},
        {"a sizable main window", true, true, true, true, true, true, RECT{4, 42, 20, 4}},
        {"a maximised main window", false, true, true, true, true, true, RECT{0, 38, 16, 0}},
    };
    for (const Case& c : cases) {
        FrameParts parts;
        parts.framed = c.framed;
        parts.caption = c.caption;
        parts.menuBar = c.menuBar;
        parts.vscroll = c.vscroll;
        parts.topLevel = c.topLevel;
        parts.sizing = c.sizing;
        RECT in = CurrentLook().NonClientInsets(parts);
        EXPECT_TRUE(SameRect(in, c.insets)) << c.what << ": " << Show(in);
    }
    // A caption's box is as high as the caption above its line, and square.
    EXPECT_TRUE(SameRect(CurrentLook().CaptionBoxRect(RECT{100, 50, 300, 200}, true), RECT{104, 54, 123, 73}));
    // With no frame the box starts in the window's own corner; with one it moves in by 4 both
    // ways. Its side is the caption's 20 less the one-pixel line.
    EXPECT_TRUE(SameRect(CurrentLook().CaptionBoxRect(RECT{0, 0, 640, 480}, false), RECT{0, 0, 19, 19}));
    std::vector<RECT> shadows;
    CurrentLook().PopupShadows(RECT{10, 10, 100, 100}, &shadows);
    EXPECT_TRUE(shadows.empty());
}

TEST(PixelLook, ScrollBarPartsInPixels) {
    HeadlessSession s(PixelScreen{640, 480});
    const Look& look = CurrentLook();
    const RECT strip{600, 40, 616, 240};  // 200 high: a track of 168, the thumb moves over 152
    struct Case {
        int pos, minPos, maxPos;
        int thumbTop;  // -1: no thumb
    };
    // The thumb's top is 56 plus its share of the 152 it can travel: position 50 of 100 gives 56 +
    // 76 = 132. Positions outside the range are held at its ends, so -5 gives 56 and 500 gives
    // 208. A range whose ends are equal has no share to work out, and the thumb rests at the top.
    const std::vector<Case> cases = {
        {0, 0, 100, 56}, {100, 0, 100, 208}, {50, 0, 100, 132}, {-5, 0, 100, 56}, {500, 0, 100, 208},
        {0, 0, 0, 56},   {7, 7, 7, 56},
    };
    for (const Case& c : cases) {
        ScrollBarLayout layout = look.LayOutScrollBar(strip, true, ScrollRange{c.pos, c.minPos, c.maxPos});
        EXPECT_TRUE(SameRect(layout.lineUp, RECT{600, 40, 616, 56})) << Show(layout.lineUp);
        EXPECT_TRUE(SameRect(layout.lineDown, RECT{600, 224, 616, 240})) << Show(layout.lineDown);
        EXPECT_TRUE(SameRect(layout.thumb, RECT{600, c.thumbTop, 616, c.thumbTop + 16}))
            << "pos " << c.pos << ": " << Show(layout.thumb);
    }
    // Too short for a thumb: two arrows sharing the length.
    ScrollBarLayout small = look.LayOutScrollBar(RECT{0, 0, 40, 16}, false, ScrollRange{0, 0, 10});
    EXPECT_TRUE(SameRect(small.lineUp, RECT{0, 0, 16, 16}));
    EXPECT_TRUE(SameRect(small.lineDown, RECT{24, 0, 40, 16}));
    EXPECT_EQ(small.thumb.right - small.thumb.left, 0);
    // Dragged, the thumb's middle follows the pointer, and the position stays in range.
    const ScrollRange range{0, 0, 100};
    // This undoes the layout: take half a thumb and the track's start from y, then scale by the
    // travel. For y 140 that is 140 - 8 - 56 = 76, and 76 of 152 is position 50.
    EXPECT_EQ(look.ScrollPosAt(strip, true, range, 608, 64), 0);
    EXPECT_EQ(look.ScrollPosAt(strip, true, range, 608, 140), 50);
    EXPECT_EQ(look.ScrollPosAt(strip, true, range, 608, 216), 100);
    EXPECT_EQ(look.ScrollPosAt(strip, true, range, 608, -400), 0);
    EXPECT_EQ(look.ScrollPosAt(strip, true, range, 608, 4000), 100);
}

namespace {

std::vector<std::pair<int, int>>& ScrollLog() {
    // The window procedure is a plain function with no room for test state, so the log is a static
    // that outlives a test. A test that reads it has to clear it first.
    static std::vector<std::pair<int, int>> log;
    return log;
}

LRESULT ScrollRecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Records the scroll code and the position sent with it. The procedure never calls
    // SetScrollPos, so the bar stays where the test put it, whatever the user does.
    if (message == WM_VSCROLL) ScrollLog().push_back({(int)wParam, (int)LOWORD(lParam)});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

InputEvent Mouse(MouseAction action, int x, int y) {
    InputEvent ev;
    ev.kind = EventKind::Mouse;
    ev.action = action;
    ev.x = x;
    ev.y = y;
    return ev;
}

}  // namespace

// The core hit-tests the parts the look lays out: arrows, the track either
// side of the thumb, and the thumb dragged to a position.
TEST(PixelLook, TheCoreHitsTheScrollBarPartsTheLookPlaces) {
    HeadlessSession s(PixelScreen{640, 480});
    ScrollLog().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = ScrollRecordingProc;
    wc.lpszClassName = "SCROLLTEST";
    ASSERT_TRUE(RegisterClass(&wc));
    // No frame: the bar's strip is x 284-300, y 100-300, as in the layout table above.
    HWND hwnd = CreateWindow("SCROLLTEST", "", WS_POPUP | WS_VSCROLL, 100, 100, 200, 200, 0, 0, 1, nullptr);
    ASSERT_TRUE(hwnd);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetScrollRange(hwnd, SB_VERT, 0, 100, TRUE);
    SetScrollPos(hwnd, SB_VERT, 0, TRUE);
    HeadlessFrontEnd& fe = s.FrontEnd();
    // The bar's parts are the up arrow at y 100-116, the track at 116-284 and the down arrow at
    // 284-300. With the thumb at 116-132, these clicks hit the up arrow, the down arrow and the
    // track below the thumb.
    for (int y : {108, 290, 200}) {
        fe.Queue(Mouse(MouseAction::Down, 292, y));
        fe.Queue(Mouse(MouseAction::Up, 292, y));
    }
    fe.Queue(Mouse(MouseAction::Down, 292, 124));  // on the thumb at the track's top
    // The pointer took the thumb by its middle, so y 200 puts the thumb's top at 192, 76 into a
    // travel of 152, which is position 50.
    fe.Queue(Mouse(MouseAction::Move, 292, 200));
    fe.Queue(Mouse(MouseAction::Up, 292, 200));
    s.Pump();
    // Each press ends with SB_ENDSCROLL once the button is up. The arrows and the track send
    // position 0, while the drag's messages carry 50, the closing one included.
    const std::vector<std::pair<int, int>> expected = {
        {SB_LINEUP, 0},      {SB_ENDSCROLL, 0},        {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0},
        {SB_ENDSCROLL, 0},   {SB_THUMBTRACK, 50},      {SB_THUMBPOSITION, 50},  {SB_ENDSCROLL, 50},
    };
    EXPECT_EQ(ScrollLog(), expected);
    // Drawn: the thumb's face at the track's top, the track below it.
    PresentNow();
    // The thumb is back at the top after the drag because the window ignored the position it was
    // sent.
    EXPECT_EQ(s.Pixel(292, 124), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(s.Pixel(284, 124), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(s.Pixel(292, 131), GetSysColor(COLOR_WINDOWFRAME));  // the thumb's bottom line
}

TEST(PixelLook, MenuPlaces) {
    HeadlessSession s(PixelScreen{640, 480});
    const Look& look = CurrentLook();
    std::vector<RECT> items = look.MenuBarItemRects(RECT{0, 20, 640, 38}, {{"File", 'f', true}, {"Edit", 'e', true}});
    ASSERT_EQ(items.size(), 2u);
    // A label of four characters at 8 pixels, with one more character either side, makes 48. The
    // entries stop at 37, leaving the bar's last row for its line, and the pop-up opens just below
    // that at 38.
    EXPECT_TRUE(SameRect(items[0], RECT{0, 20, 48, 37})) << Show(items[0]);
    EXPECT_TRUE(SameRect(items[1], RECT{48, 20, 96, 37})) << Show(items[1]);
    POINT at = look.MenuPopupOrigin(items[1]);
    EXPECT_EQ(at.x, 48);
    EXPECT_EQ(at.y, 38);
    Extent size = look.MenuPopupSize({{"Open...", "Ctrl+O"}, {"Exit", ""}});
    // Seven characters for the longest label and six for the longest shortcut, with six more of
    // room, make 19 characters or 152 pixels. The height is the two items and nothing else.
    EXPECT_EQ(size.width, (7 + 2 + 6 + 4) * 8);
    EXPECT_EQ(size.height, 2 * 18);
}

TEST(PixelCanvas, FillsTextAndClip) {
    PixelCanvas canvas(64, 32);
    canvas.FillRect(Everywhere(), RECT{0, 0, 64, 32}, RGB(255, 255, 255));
    // At gives 0xRRGGBB, the reverse of a COLORREF's byte order. White reads the same either way,
    // but the red fill below would not.
    EXPECT_EQ(canvas.At(10, 10), 0xFFFFFFu);
    // Only the clip's part of a fill lands.
    canvas.FillRect(ClipRegion{{RECT{0, 0, 8, 32}}}, RECT{4, 4, 20, 8}, RGB(255, 0, 0));
    // The clip ends at x 8, exclusive, so the fill covers columns 4 to 7 and column 8 is still
    // white.
    EXPECT_EQ(canvas.At(4, 4), 0xFF0000u);
    EXPECT_EQ(canvas.At(8, 4), 0xFFFFFFu);
    // A glyph: "I" has its bar across the top of the letter, a stem in the middle.
    LOGFONT font{};
    TextStyle style;
    style.fg = RGB(0, 0, 0);
    style.bg = RGB(0, 0, 255);
    canvas.DrawText(Everywhere(), 16, 0, font, "I", 1, style);
    // The glyph's cell is x 16-24, so x 19 is its fourth column. Row 4 meets the bar and row 6 the
    // stem.
    EXPECT_EQ(canvas.At(19, 4), 0x000000u);
    EXPECT_EQ(canvas.At(19, 6), 0x000000u);
    EXPECT_EQ(canvas.At(17, 6), 0x0000FFu);  // the background beside the stem
    EXPECT_EQ(canvas.At(16, 0), 0x0000FFu);
    // A character the font lacks is a box, so it is never silently dropped.
    canvas.DrawText(Everywhere(), 24, 0, font, "\xE2\x82\xAC", 3, style);  // U+20AC
    EXPECT_EQ(canvas.At(24, 5), 0x000000u);
    EXPECT_EQ(canvas.At(30, 5), 0x000000u);
    EXPECT_EQ(canvas.At(27, 5), 0x0000FFu);
    // Five bytes but three characters, so the width is 3 * 8 = 24.
    EXPECT_EQ(PixelCanvas::TextWidth("ab\xE2\x82\xAC", 5), 24);
    // Drawing far outside the image costs nothing and changes nothing.
    canvas.FillRect(Everywhere(), RECT{-50000, -50000, -10, -10}, RGB(0, 255, 0));
    canvas.DrawText(Everywhere(), 70000, 70000, font, "x", 1, style);
    EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
}

TEST(PixelCanvas, ShadowsAndCaretInTheFrame) {
    PixelCanvas canvas(32, 32);
    canvas.FillRect(Everywhere(), RECT{0, 0, 32, 32}, RGB(150, 150, 150));
    PresentInfo info;
    info.shadows = {RECT{0, 0, 10, 10}, RECT{5, 5, 15, 15}};
    info.caretVisible = true;
    info.caretX = 20;
    info.caretY = 4;
    std::vector<uint32_t> shown = canvas.Composed(info);
    // The composed image is row by row, so a pixel is at y * 32 + x. Point (6, 6) lies in both
    // shadows and 150 goes to 50, or 0x32; darkening it twice would give 16.
    EXPECT_EQ(shown[6 * 32 + 6], 0x323232u);  // darkened once where shadows overlap
    // Inverting 150 gives 255 - 150 = 105, or 0x69. The caret starts at y 4, so row 3 keeps its
    // grey.
    EXPECT_EQ(shown[10 * 32 + 20], 0x696969u);  // the caret inverts
    EXPECT_EQ(shown[3 * 32 + 20], 0x969696u);
    EXPECT_EQ(canvas.At(6, 6), 0x969696u);     // the image itself keeps its pixels
}

TEST(PixelCanvas, PpmRoundTrip) {
    const std::string path = std::filesystem::temp_directory_path().string() + "/zornpad-pixel-test.ppm";
    // Most of these have unequal channels, so a swap of red and blue would show. The bytes 0x0A
    // and 0x20 are a newline and a space in ASCII and must come back as pixel data.
    std::vector<uint32_t> pixels = {0x102030, 0xFFFFFF, 0x000000, 0x0A0B0C, 0x00FF00, 0xFF0000};
    ASSERT_TRUE(SavePpm(path, 3, 2, pixels));
    int width = 0, height = 0;
    std::vector<uint32_t> back;
    ASSERT_TRUE(LoadPpm(path, &width, &height, &back));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(back, pixels);
    // Four by two needs eight pixels and the vector has six.
    EXPECT_FALSE(SavePpm(path, 4, 2, pixels));  // the size does not match the pixels
    EXPECT_FALSE(SavePpm("/nonexistent-dir/x.ppm", 3, 2, pixels));
    std::remove(path.c_str());
    EXPECT_FALSE(LoadPpm(path, &width, &height, &back));
}

// Each message icon is its shape in its colours: the edge, the fill beside
// the mark, and the mark itself somewhere in the middle.
TEST(PixelLook, MessageIconsAreShapesInTheirColours) {
    HeadlessSession s(PixelScreen{640, 480});
    HWND hwnd = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, 0, 0, 1, nullptr);
    ASSERT_TRUE(hwnd);
    // Lets the window do its own painting first, so that it can't cover the icons drawn below.
    s.Pump();
    struct Case {
        MessageIcon icon;
        POINT edge, fill;
        COLORREF edgeColor, fillColor, markColor;
    };
    const Case cases[] = {
        {MessageIcon::Stop, {0, 16}, {4, 16}, RGB(128, 0, 0), RGB(224, 0, 0), RGB(255, 255, 255)},
        {MessageIcon::Question, {0, 16}, {4, 16}, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255)},
        {MessageIcon::Exclamation, {1, 30}, {6, 28}, RGB(0, 0, 0), RGB(255, 255, 0), RGB(0, 0, 0)},
        {MessageIcon::Information, {0, 16}, {4, 16}, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255)},
    };
    // The window has no frame and sits at the screen's origin, so a point in this device context
    // is the same point for Pixel.
    HDC hdc = GetDC(hwnd);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    int x = 10;
    for (const Case& c : cases) {
        EXPECT_EQ(CurrentLook().MessageIconSize(hdc, c.icon).width, 32);
        CurrentLook().DrawMessageIcon(hdc, x, 10, c.icon);
        x += 40;
    }
    EXPECT_EQ(CurrentLook().MessageIconSize(hdc, MessageIcon::None).width, 0);
    ReleaseDC(hwnd, hdc);
    PresentNow();
    // Starts again from the first icon; the steps of 40 must match the drawing loop. Icons are 32
    // wide, which leaves a gap of 8 between them.
    x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        EXPECT_EQ(s.Pixel(x + c.edge.x, 10 + c.edge.y), c.edgeColor);
        EXPECT_EQ(s.Pixel(x + c.fill.x, 10 + c.fill.y), c.fillColor);
        // The icon's top-right corner must match a pixel in the gap beside it, which no icon
        // covers.
        EXPECT_EQ(s.Pixel(x + 31, 10), s.Pixel(x + 36, 10)) << "the corner is left alone";
        int marks = 0;
        for (int y = 10; y < 42; ++y)
            for (int px = x + 8; px < x + 24; ++px) marks += s.Pixel(px, y) == c.markColor;
        EXPECT_GT(marks, 8);
        x += 40;
    }
    DestroyWindow(hwnd);
}
