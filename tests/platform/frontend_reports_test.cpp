// What the core tells the front end besides drawing: the caret's size, the
// pointer's shape, beeps; and text on offer from other programs.
#include <gtest/gtest.h>

#include <string>

#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/frontend/headless/headless.h"
#include "platform/gdi/palette.h"

using namespace platform;

namespace {

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Positions and sizes are in pixels, while the session counts cells of 8 by 16 pixels: a window of
// 320x160 fills a screen of 40x10 cells. The class is registered without a cursor, so a test that
// needs one sets it afterwards.
HWND PlainWindow(const char* className, DWORD style, int x, int y, int width, int height, HWND parent = 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = className;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClass(&wc);
    return CreateWindow(className, "", style | WS_VISIBLE, x, y, width, height, parent, 0, 1, nullptr);
}

TEST(FrontEndCaret, TheCaretsSizeReachesTheFrontEnd) {
    HeadlessSession s(40, 10);
    HWND hwnd = PlainWindow("CARETHOST", WS_POPUP, 0, 0, 320, 160);
    SetFocus(hwnd);
    struct Case {
        int width, height;
        int shownWidth, shownHeight;
    };
    // A zero width or height stands for the system's border thickness, each on its own axis: {0,
    // 16} keeps its height of 16 and takes only the width from SM_CXBORDER.
    const Case cases[] = {
        {3, 7, 3, 7},
        {8, 32, 8, 32},
        {0, 16, GetSystemMetrics(SM_CXBORDER), 16},
        {0, 0, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(CreateCaret(hwnd, c.width, c.height));
        // Pixel (16,16) is column 16/8 = 2 and row 16/16 = 1, the cell checked below.
        SetCaretPos(16, 16);
        ShowCaret(hwnd);
        PresentNow();
        const PresentInfo& info = s.FrontEnd().lastInfo;
        EXPECT_TRUE(info.caretVisible);
        EXPECT_EQ(info.caretWidth, c.shownWidth) << c.width << "x" << c.height;
        EXPECT_EQ(info.caretHeight, c.shownHeight) << c.width << "x" << c.height;
        EXPECT_EQ(s.CaretCol(), 2);
        EXPECT_EQ(s.CaretRow(), 1);
        DestroyCaret();
    }
    // The caret was destroyed after the last frame, so it takes a new frame to tell the front end
    // that it is gone.
    PresentNow();
    EXPECT_FALSE(s.FrontEnd().lastInfo.caretVisible);
}

// A framed window that sizes by its border, (2,2) to (21,9) in cells, with an
// EDIT in the left half of its client area; the screen is 40x12 cells.
struct SizableWindow {
    HWND frame = 0;
    HWND edit = 0;
    SizableWindow() {
        // 160x128 pixels are 20 by 8 cells, so from cell (2,2) the last column is 2+20-1 = 21 and
        // the last row 2+8-1 = 9. The border cases of the cursor tests rest on these numbers.
        frame = PlainWindow("SIZABLE", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 16, 32, 160, 128);
        // The cursor belongs to the class, which PlainWindow registers with none; without this
        // line the client area would have no arrow of its own to show.
        SetClassWord(frame, GCW_HCURSOR, LoadCursor(0, IDC_ARROW));
        // 64x64 pixels make the EDIT 8 columns by 4 rows, which leaves column 15 of the same rows
        // to the frame's client area.
        edit = CreateWindow("EDIT", "text", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 64, 64, frame, 1, 1,
                            nullptr);
    }
};

TEST(FrontEndCursor, TheShapeUnderThePointerReachesTheFrontEnd) {
    HeadlessSession s(40, 12);
    SizableWindow w;
    ASSERT_NE(w.edit, 0);
    struct Case {
        const char* where;
        int col, row;
        CursorShape shape;
    };
    // The corners lie on two borders at once and show a diagonal shape, not that of either side.
    // The text comes up a second time to show that the shape returns after the borders, and the
    // last case lies outside the window.
    const Case cases[] = {
        {"the text", 4, 4, CursorShape::IBeam},
        {"the client area beside the text", 15, 4, CursorShape::Arrow},
        {"the caption", 10, 2, CursorShape::Arrow},
        {"the left border", 2, 5, CursorShape::SizeWE},
        {"the right border", 21, 5, CursorShape::SizeWE},
        {"the bottom border", 10, 9, CursorShape::SizeNS},
        {"the top-left corner", 2, 2, CursorShape::SizeNWSE},
        {"the bottom-right corner", 21, 9, CursorShape::SizeNWSE},
        {"the top-right corner", 21, 2, CursorShape::SizeNESW},
        {"the bottom-left corner", 2, 9, CursorShape::SizeNESW},
        {"the text again", 5, 5, CursorShape::IBeam},
        {"no window", 30, 11, CursorShape::Arrow},
    };
    for (const Case& c : cases) {
        // The moves and checks are played in order by Pump. The lambda keeps a reference to c, so
        // c must refer to an element of cases, which lives until Pump returns, and not to a copy
        // made for one round of the loop.
        s.MoveMouse(c.col, c.row);
        s.Then([&s, &c] { EXPECT_EQ(s.Cursor(), c.shape) << c.where; });
    }
    s.Pump();
}

TEST(FrontEndCursor, AMaximisedWindowHasNoSizingBorderAndADisabledOneShowsTheArrow) {
    HeadlessSession s(40, 12);
    SizableWindow w;
    s.MoveMouse(2, 5);
    s.Then([&] {
        EXPECT_EQ(s.Cursor(), CursorShape::SizeWE);
        // The window is disabled inside the step, after its check, so that the next move is the
        // first to meet it disabled.
        EnableWindow(w.frame, FALSE);
    });
    s.MoveMouse(4, 4);
    s.Then([&] {
        EXPECT_EQ(s.Cursor(), CursorShape::Arrow);  // over the text of a window that takes no input
        EnableWindow(w.frame, TRUE);
        ShowWindow(w.frame, SW_SHOWMAXIMIZED);
    });
    // Maximised, the frame starts at the screen's left edge, so column 0 in row 5 is where a
    // sizing border would be if the window still had one.
    s.MoveMouse(0, 5);
    s.Then([&] { EXPECT_EQ(s.Cursor(), CursorShape::Arrow); });  // now the client area's edge
    s.Pump();
}

TEST(FrontEndCursor, TheWaitCursorShowsWhileInForceUnlessAMessageHidesIt) {
    HeadlessSession s(40, 12);
    SizableWindow w;
    s.MoveMouse(4, 4);
    s.Then([&] {
        EXPECT_EQ(s.Cursor(), CursorShape::IBeam);
        HCURSOR before = SetCursor(LoadCursor(0, IDC_WAIT));
        // SetCursor returns the cursor it replaces, which shows that moving the pointer over the
        // text had really set the I-beam and not just drawn it.
        EXPECT_EQ(before, LoadCursor(0, IDC_IBEAM));
        PresentNow();
        EXPECT_EQ(s.Cursor(), CursorShape::Wait);
        EXPECT_TRUE(s.FrontEnd().lastInfo.busy);
        {
            // The hiding lasts as long as this object: at the closing brace the wait cursor is in
            // force again without another SetCursor, and the next frame shows it.
            WaitCursorHidden message;
            PresentNow();
            EXPECT_EQ(s.Cursor(), CursorShape::Arrow);
            EXPECT_FALSE(s.FrontEnd().lastInfo.busy);
        }
        PresentNow();
        EXPECT_EQ(s.Cursor(), CursorShape::Wait);
        SetCursor(LoadCursor(0, IDC_ARROW));
        PresentNow();
        EXPECT_EQ(s.Cursor(), CursorShape::Arrow);
        EXPECT_FALSE(s.FrontEnd().lastInfo.busy);
    });
    s.Pump();
}

// Work under the wait cursor takes no messages, so no frame would come before it ends.
TEST(FrontEndCursor, TheWaitCursorShowsAndGoesAtOnce) {
    HeadlessSession s(40, 12);
    SizableWindow w;
    s.MoveMouse(4, 4);
    s.Then([&] {
        EXPECT_EQ(s.Cursor(), CursorShape::IBeam);
        SetCursor(LoadCursor(0, IDC_WAIT));
        // There is no PresentNow between SetCursor and this check, so the frame must have come
        // from SetCursor itself. The same holds for the arrow below.
        EXPECT_EQ(s.Cursor(), CursorShape::Wait);
        EXPECT_TRUE(s.FrontEnd().lastInfo.busy);
        const int presents = s.Presents();
        SetCursor(LoadCursor(0, IDC_WAIT));  // already shown: no frame more
        EXPECT_EQ(s.Presents(), presents);
        SetCursor(LoadCursor(0, IDC_ARROW));
        EXPECT_EQ(s.Cursor(), CursorShape::Arrow);
        EXPECT_FALSE(s.FrontEnd().lastInfo.busy);
    });
    s.Pump();
}

TEST(FrontEndCursor, EverySystemCursorLoadsAndOthersDoNot) {
    HeadlessSession s(40, 12);
    for (LPCSTR id : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS})
        EXPECT_NE(LoadCursor(0, id), 0u) << (uintptr_t)id;
    // In the Windows numbering the cursors above are 32512 to 32514 and 32642 to 32645. These four
    // ids are the neighbours just outside the two runs, so a range check that is off by one would
    // show here.
    for (uintptr_t id : {32511u, 32515u, 32641u, 32646u}) EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(id)), 0u) << id;
    // The system's cursors are asked for with instance 0; the same id with another instance finds
    // nothing.
    EXPECT_EQ(LoadCursor(1, IDC_ARROW), 0u);
}

TEST(FrontEndBeep, EveryBeepReachesTheFrontEnd) {
    HeadlessSession s(40, 12);
    SizableWindow w;
    SetFocus(w.frame);
    EXPECT_EQ(s.Beeps(), 0);
    MessageBeep(0);
    EXPECT_EQ(s.Beeps(), 1);
    MessageBeep(MB_ICONSTOP);
    EXPECT_EQ(s.Beeps(), 2);
    // A click on a window that takes no input; the EDIT's refusals are the EDIT's tests'.
    s.Then([&] { EnableWindow(w.frame, FALSE); });
    s.Click(4, 4);
    // Two beeps came from MessageBeep and the third from the click, which the disabled frame
    // refuses.
    s.Then([&] { EXPECT_EQ(s.Beeps(), 3); });
    s.Pump();
}

// Palette-relative colours are resolved above the seam: the front end is given RGB.
TEST(FrontEndColours, PaletteColoursReachTheFrontEndAsRgb) {
    HeadlessSession s(40, 10);
    HWND hwnd = PlainWindow("COLOURHOST", WS_POPUP, 0, 0, 320, 160);
    PresentNow();
    HDC hdc = GetDC(hwnd);
    SetTextColor(hdc, PALETTEINDEX(9));
    SetBkColor(hdc, PALETTERGB(10, 20, 30));
    TextOut(hdc, 0, 0, "ab", 2);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(13));
    // In cells the fill covers columns 0 and 1 of row 1, below the text in row 0; the box further
    // down takes columns 0 to 2 of rows 2 to 4. Nothing overlaps, so each colour can be read from
    // a cell of its own.
    RECT fill{0, 16, 16, 32};
    FillRect(hdc, &fill, brush);
    SetTextColor(hdc, PALETTEINDEX(4));
    SetBkColor(hdc, PALETTEINDEX(99));  // beyond the palette: its first entry
    RECT box{0, 32, 24, 80};
    DrawFrameBox(hdc, &box, FRAME_SINGLE);
    ReleaseDC(hwnd, hdc);
    DeleteObject(brush);
    PresentNow();
    EXPECT_EQ(s.Foreground(0, 0), SystemPaletteEntry(9));
    EXPECT_EQ(s.Background(1, 0), RGB(10, 20, 30));
    EXPECT_EQ(s.Background(0, 1), SystemPaletteEntry(13));
    EXPECT_EQ(s.Foreground(0, 2), SystemPaletteEntry(4));
    EXPECT_EQ(s.Background(0, 2), SystemPaletteEntry(0));
    // The low 24 bits of PALETTEINDEX(9) are just the number 9. If the real colour were equal to
    // that, an index passed on unresolved would go unnoticed by the checks above.
    EXPECT_NE(SystemPaletteEntry(9), PALETTEINDEX(9) & 0xFFFFFF);
}

TEST(FrontEndColours, AnIconsPixelsAreTheClassicSixteenColours) {
    // The first eight colours are entries 0 to 7 of the system palette, and the other eight lie
    // four places further on, at 12 to 19: index 9 is entry 13.
    for (unsigned index = 0; index < 16; ++index)
        EXPECT_EQ(IconPixelColor(index), SystemPaletteEntry(index < 8 ? index : index + 4)) << index;
    // Only the low four bits count here, so 0xF9 is read as 9.
    EXPECT_EQ(IconPixelColor(0xF9), IconPixelColor(9));
}

// The results in angle brackets keep a clipboard that would not open and one without text apart
// from each other and from an empty paste.
std::string PastedText(HWND hwnd) {
    if (!OpenClipboard(hwnd)) return "<not opened>";
    std::string text;
    const int length = GetClipboardTextLength();
    // A negative length means there is no text, while zero is a text that is empty.
    if (length >= 0) {
        text.assign(static_cast<size_t>(length) + 1, '\0');
        // The buffer has one byte more than the length for the terminating null; the count
        // returned then cuts the string to what was really copied.
        text.resize(static_cast<size_t>(GetClipboardText(text.data(), length + 1)));
    } else {
        text = "<none>";
    }
    CloseClipboard();
    return text;
}

// A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
void Copy(HWND hwnd, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(hwnd));
    EmptyClipboard();
    SetClipboardText(text.data(), text.size());
    CloseClipboard();
}

TEST(FrontEndClipboard, TheNewestCopyWinsWhetherOursOrAnotherPrograms) {
    HeadlessSession s(40, 10);
    HWND hwnd = PlainWindow("CLIPHOST", WS_POPUP, 0, 0, 320, 160);
    HeadlessFrontEnd& fe = s.FrontEnd();
    s.Then([&] {
        Copy(hwnd, "ours");
        EXPECT_EQ(fe.exported, "ours");
    });
    s.OfferClipboard("theirs");
    s.Then([&] {
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_EQ(fe.outsideTakes, 0);  // nothing is asked for before a paste
        EXPECT_EQ(PastedText(hwnd), "theirs");
        EXPECT_EQ(fe.outsideTakes, 1);  // length and text came from one asking
        EXPECT_EQ(PastedText(hwnd), "theirs");
        EXPECT_EQ(fe.outsideTakes, 2);  // each paste asks again
        Copy(hwnd, "ours again");
        EXPECT_EQ(PastedText(hwnd), "ours again");
        EXPECT_EQ(fe.outsideTakes, 2);
    });
    // Taking away what is no longer the clipboard's changes nothing.
    s.WithdrawClipboard();
    s.Then([&] { EXPECT_EQ(PastedText(hwnd), "ours again"); });
    // The explicit length of 7 keeps the null and what follows it in the offer; a plain literal
    // would stop at three characters. The paste ends at the null all the same, as CF_TEXT is
    // null-terminated.
    s.OfferClipboard(std::string("cut\0off", 7));
    s.Then([&] { EXPECT_EQ(PastedText(hwnd), "cut"); });
    // This time the offer is still the clipboard's content, so withdrawing it leaves nothing,
    // unlike the withdrawal after "ours again".
    s.WithdrawClipboard();
    s.Then([&] {
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_EQ(PastedText(hwnd), "<none>");
    });
    s.Pump();
}

TEST(FrontEndClipboard, AnOfferThatCannotBeTakenLeavesTheClipboardEmpty) {
    HeadlessSession s(40, 10);
    HWND hwnd = PlainWindow("CLIPHOST", WS_POPUP, 0, 0, 320, 160);
    s.OfferClipboard("gone before the paste");
    s.Then([&] {
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        // The flag is cleared directly and not through WithdrawClipboard, so the core is not told
        // and still believes in the offer. Only the failed paste reveals the loss, and from then
        // on the format is no longer available.
        s.FrontEnd().outsideOffered = false;  // the other program ended without a word
        EXPECT_EQ(PastedText(hwnd), "<none>");
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    });
    s.Pump();
}

TEST(FrontEndClipboard, TheTerminalsPasteStaysAPaste) {
    HeadlessSession s(40, 10);
    HWND hwnd = PlainWindow("CLIPHOST", WS_POPUP, 0, 0, 320, 160);
    SetFocus(hwnd);
    s.OfferClipboard("offered");
    // The paste brings its text along, so it replaces the earlier offer and nothing has to be
    // asked of the other program.
    s.Paste("pasted");
    s.Then([&] {
        EXPECT_EQ(PastedText(hwnd), "pasted");
        EXPECT_EQ(s.FrontEnd().outsideTakes, 0);
    });
    s.Pump();
}

}  // namespace
