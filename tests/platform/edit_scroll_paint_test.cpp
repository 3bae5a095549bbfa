// Scrolling an EDIT control by a few lines moves what is drawn and paints only
// the lines that come into view; the screen must come out as a full repaint
// of every window draws it, on cells and on pixels alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/frontend/headless/headless.h"

using namespace platform;

namespace {

constexpr int kRowHeight = 16;  // cells and the pixel look's font alike
constexpr int kEditRows = 8;
constexpr int kEditTop = 2 * kRowHeight;
constexpr int kTextRight = 300;

// A front end that notes the rows text and fills were drawn on.
class RowNotingFrontEnd : public HeadlessFrontEnd {
  public:
    using HeadlessFrontEnd::HeadlessFrontEnd;
    void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8, size_t length,
                  const TextStyle& style) override {
        // The edit's text; its scroll bar lies further right.
        if (noting && x < kTextRight) textRows.insert(y / kRowHeight), leftmostText = std::min(leftmostText, x);
        HeadlessFrontEnd::DrawText(clip, x, y, font, utf8, length, style);
    }
    bool noting = false;
    std::set<int> textRows;
    int leftmostText = kTextRight;
};

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct ScreenKind {
    const char* name;
    bool pixels;
};
void PrintTo(const ScreenKind& kind, std::ostream* out) { *out << kind.name; }

class EditScrollPaintTest : public testing::TestWithParam<ScreenKind> {
  protected:
    RowNotingFrontEnd* frontEnd = GetParam().pixels ? new RowNotingFrontEnd(PixelScreen{480, 224})
                                                    : new RowNotingFrontEnd(60, 14);
    HeadlessSession session{frontEnd};
    HWND host = 0;
    HWND edit = 0;

    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = HostProc;
        wc.lpszClassName = "SCROLLHOST";
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        RegisterClass(&wc);
        host = CreateWindow("SCROLLHOST", "", WS_POPUP | WS_VISIBLE, 0, 0, 480, 224, 0, 0, 1, nullptr);
        ASSERT_NE(host, 0);
        std::string text;
        for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + " (defun f" + std::to_string(i) + ")\r\n";
        // Some lines wider than the view, and the end of the text inside the last page.
        text += std::string(70, 'w') + "\r\nlast";
        edit = CreateWindow("EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                            16, kEditTop, 320, kEditRows * kRowHeight + 5, host, 800, 1, nullptr);
        ASSERT_NE(edit, 0);
        SetFocus(edit);
        PresentNow();
    }

    std::vector<uint32_t> Shown() const {
        std::vector<uint32_t> out;
        if (frontEnd->pixels) return frontEnd->presentedImage;
        for (const Cell& c : frontEnd->presented) {
            out.push_back(c.ch);
            out.push_back(c.Fg());
            out.push_back(c.Bg());
            out.push_back(c.attrs);
        }
        out.push_back(static_cast<uint32_t>(session.CaretCol()));
        out.push_back(static_cast<uint32_t>(session.CaretRow()));
        return out;
    }

    // The screen as painted so far against every window painted afresh.
    void ExpectLikeFullRepaint(const std::string& what) {
        PresentNow();
        const std::vector<uint32_t> painted = Shown();
        InvalidateScreenArea(RECT{0, 0, 4096, 4096});
        PresentNow();
        EXPECT_TRUE(painted == Shown()) << what << ": differs from a full repaint";
    }

    int FirstLine() const { return static_cast<int>(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0)); }
    void Select(int start, int end) { SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(start, end)); }
    int LineIndex(int line) const { return static_cast<int>(SendMessage(edit, EM_LINEINDEX, line, 0)); }
    // The caret on the last visible row.
    void CaretToBottomRow() {
        Select(LineIndex(kEditRows - 1) + 3, LineIndex(kEditRows - 1) + 3);
        PresentNow();
    }
};

TEST_P(EditScrollPaintTest, KeysPastTheEdgeScrollLikeAFullRepaint) {
    CaretToBottomRow();
    for (int i = 0; i < 3; ++i) session.Key(VK_DOWN);
    session.Then([&] {
        EXPECT_EQ(FirstLine(), 3);
        ExpectLikeFullRepaint("Down on the last row");
    });
    for (int i = 0; i < kEditRows + 1; ++i) session.Key(VK_UP);
    session.Then([&] {
        EXPECT_EQ(FirstLine(), 1);
        ExpectLikeFullRepaint("Up on the first row");
    });
    // Down to the end: the rows after the last line come into view empty.
    for (int i = 0; i < 45; ++i) session.Key(VK_DOWN);
    session.Then([&] {
        EXPECT_EQ(FirstLine(), 34);
        ExpectLikeFullRepaint("Down to the end of the text");
        SendMessage(edit, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(38, 0));
        EXPECT_EQ(FirstLine(), 38);
        ExpectLikeFullRepaint("past the end: empty rows come in");
        SendMessage(edit, WM_VSCROLL, SB_LINEUP, 0);
        ExpectLikeFullRepaint("back up from past the end");
    });
    session.Pump();
}

TEST_P(EditScrollPaintTest, WheelAndLineScrollLikeAFullRepaint) {
    session.Wheel(5, 4, -1);
    session.Then([&] {
        EXPECT_EQ(FirstLine(), 3);
        ExpectLikeFullRepaint("the wheel down");
        SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(2, 0));
        EXPECT_EQ(FirstLine(), 5);
        ExpectLikeFullRepaint("EM_LINESCROLL down");
        SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(static_cast<WORD>(-4), 0));
        EXPECT_EQ(FirstLine(), 1);
        ExpectLikeFullRepaint("EM_LINESCROLL up");
        SendMessage(edit, WM_VSCROLL, SB_LINEDOWN, 0);
        ExpectLikeFullRepaint("the scroll bar's arrow");
        // Right after a change that waits for its paint: the change moves along.
        Select(LineIndex(FirstLine() + 2), LineIndex(FirstLine() + 2));
        SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("NEW "));
        SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(1, 0));
        ExpectLikeFullRepaint("a scroll before the edit was painted");
    });
    session.Wheel(5, 4, 1);
    session.Then([&] { ExpectLikeFullRepaint("the wheel up"); });
    session.Pump();
}

TEST_P(EditScrollPaintTest, SelectionAcrossTheScrollLikeAFullRepaint) {
    CaretToBottomRow();
    session.Key(VK_UP);
    for (int i = 0; i < 3; ++i) session.Key(VK_DOWN, KMOD_SHIFT);
    session.Then([&] {
        EXPECT_EQ(FirstLine(), 2);
        ExpectLikeFullRepaint("Shift+Down past the last row");
        // A selection from above the view to below it, scrolled through.
        Select(LineIndex(1) + 2, LineIndex(20) + 4);
        SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(3, 0));
        ExpectLikeFullRepaint("a selection through the view");
        SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(static_cast<WORD>(-2), 0));
        ExpectLikeFullRepaint("a selection through the view, back up");
    });
    session.Pump();
}

TEST_P(EditScrollPaintTest, WindowOverTheEditScrollsLikeAFullRepaint) {
    // Over part of the edit, and (on one screen) its shadow further on.
    HWND over = CreateWindow("SCROLLHOST", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 200, kEditTop + 32, 96, 48, host,
                             0, 1, nullptr);
    ASSERT_NE(over, 0);
    SetFocus(edit);
    PresentNow();
    SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(2, 0));
    ExpectLikeFullRepaint("a window over the edit");
    SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(static_cast<WORD>(-1), 0));
    ExpectLikeFullRepaint("a window over the edit, back up");
    // Beside the edit, only its shadow falls on the edit.
    MoveWindow(over, 344, kEditTop + 32, 96, 48, TRUE);
    PresentNow();
    SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(3, 0));
    ExpectLikeFullRepaint("a window beside the edit");
    DestroyWindow(over);
    SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(1, 0));
    ExpectLikeFullRepaint("the window gone");
}

TEST_P(EditScrollPaintTest, OneLineScrollDrawsOnlyTheLineComingIn) {
    CaretToBottomRow();
    session.Then([&] { frontEnd->noting = true; });
    session.Key(VK_DOWN);
    session.Then([&] {
        PresentNow();
        frontEnd->noting = false;
        EXPECT_EQ(FirstLine(), 1);
        const int bottomRow = (kEditTop + kEditRows * kRowHeight) / kRowHeight;
        // The last full row and the part row under it; nothing else of the text.
        EXPECT_EQ(frontEnd->textRows, (std::set<int>{bottomRow - 1, bottomRow}));
        ExpectLikeFullRepaint("one line down");
    });
    session.Pump();
}

TEST_P(EditScrollPaintTest, EditsWithinALineRepaintFromTheChangeLikeAFullRepaint) {
    constexpr int kTextLeft = 16, kCharWidth = 8;
    const int line2End = LineIndex(3) - 2;  // "line 2 (defun f2)": 17 characters
    Select(line2End, line2End);
    PresentNow();
    session.Then([&] { frontEnd->noting = true; });
    session.Type("x");
    session.Then([&] {
        PresentNow();
        frontEnd->noting = false;
        EXPECT_EQ(frontEnd->textRows, std::set<int>{(kEditTop + 2 * kRowHeight) / kRowHeight});
        // From the character before the change, which may reach into it.
        EXPECT_EQ(frontEnd->leftmostText, kTextLeft + 16 * kCharWidth) << "the line was drawn from further left";
        ExpectLikeFullRepaint("a letter typed at a line's end");
        Select(LineIndex(1) + 3, LineIndex(1) + 3);
    });
    // Mid-line: a tab moves what follows it to the next stop.
    session.Type("ab\t(");
    session.Then([&] { ExpectLikeFullRepaint("typed in the middle of a line"); });
    session.Key(VK_BACK);
    session.Key(VK_BACK);
    session.Then([&] { ExpectLikeFullRepaint("Backspace in the middle of a line"); });
    session.Key(VK_DELETE);
    session.Type("e\xCC\x81");
    session.Then([&] {
        ExpectLikeFullRepaint("Delete, and a combining accent");
        Select(LineIndex(4) + 2, LineIndex(4) + 8);
    });
    session.Type("Z");
    session.Then([&] { ExpectLikeFullRepaint("a selection within a line typed over"); });
    session.Key('Z', KMOD_CTRL);
    session.Then([&] {
        ExpectLikeFullRepaint("undone");
        Select(LineIndex(40) + 70, LineIndex(40) + 70);
    });
    // At the end of a line wider than the view, which scrolls sideways.
    session.Type("yz");
    session.Key(VK_BACK);
    session.Then([&] { ExpectLikeFullRepaint("typed past the right edge"); });
    session.Pump();
}

// A window whose content lies at an offset (pixels): scrolled, the content moves as
// its pixels do, so a full repaint must give the same screen.
POINT& ContentOffset() {
    static POINT offset{0, 0};
    return offset;
}

LRESULT OffsetContentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    for (int row = 0; row < 8; ++row) {
        std::string text;
        for (int col = 0; col < 24; ++col)
            text.push_back(static_cast<char>(
                'a' + (col + ContentOffset().x / 8 + 3 * (row + ContentOffset().y / kRowHeight) + 26000) % 26));
        TextOut(hdc, 0, row * kRowHeight, text.data(), static_cast<int>(text.size()));
    }
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_P(EditScrollPaintTest, ScrollWindowMovesPixelsEveryWay) {
    WNDCLASS wc{};
    wc.lpfnWndProc = OffsetContentProc;
    wc.lpszClassName = "OFFSETCONTENT";
    RegisterClass(&wc);
    ContentOffset() = POINT{0, 0};
    HWND pane = CreateWindow("OFFSETCONTENT", "", WS_CHILD | WS_VISIBLE, 352, kEditTop, 12 * 8, 5 * kRowHeight, host,
                             0, 1, nullptr);
    ASSERT_NE(pane, 0);
    PresentNow();
    struct Move {
        int dx, dy;
        bool whole;  // the content is at a whole cell again
    };
    // Whole cells every way; half a cell twice (a character screen repaints
    // instead; on pixels the first half's uncovered strip moves along); too far.
    for (const Move& move : {Move{8, 0, true}, Move{-16, 0, true}, Move{0, 32, true}, Move{0, -16, true},
                             Move{8, -16, true}, Move{-24, 48, true}, Move{4, 0, false}, Move{4, 0, true},
                             Move{0, 8, false}, Move{0, -24, true}, Move{0, 400, true}, Move{-9000, 0, true}}) {
        ContentOffset().x -= move.dx;
        ContentOffset().y -= move.dy;
        ScrollWindow(pane, move.dx, move.dy, nullptr, nullptr);
        if (move.whole) ExpectLikeFullRepaint("a move by " + std::to_string(move.dx) + "," + std::to_string(move.dy));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, EditScrollPaintTest, testing::Values(ScreenKind{"Cells", false}, ScreenKind{"Pixels", true}),
                         [](const testing::TestParamInfo<ScreenKind>& info) { return std::string(info.param.name); });

}  // namespace
