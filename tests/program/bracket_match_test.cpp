// Bracket matching: the partner of a typed bracket shown for half a second,
// the expression around the caret selected by a double-click, and the wait
// on the millisecond counter.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <tuple>

#include "editor/bracket_match.h"
#include "editor/subclass_proc.h"
#include "platform/core/core.h"
#include "program_test_support.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

// Every selection set on the control, with the clock and the frame count at that moment.
struct SelectionSet {
    WORD start, end;
    uint32_t clock;
    int presents;
};
std::vector<SelectionSet> selections;
HeadlessSession* session = nullptr;

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == EM_SETSEL)
        selections.push_back({LOWORD(lParam), HIWORD(lParam), session->Clock(), session->Presents()});
    return CONTROLSUBCLASSPROC(hwnd, message, wParam, lParam);
}

void WatchSelections(HeadlessSession& s) {
    session = &s;
    s.Then([] { SetWindowLong(ps.hwndEdit, GWL_WNDPROC, (LONG)RecordingProc); });
}

struct TypedCase {
    const char* name;
    const char* text;
    WORD selStart, selEnd;
    char typed;
    int partner;  // index of the highlighted bracket, -1 for none
    const char* after;
    WORD caretAfter;
};

TEST(FlashMatch, TypedBracketsTable) {
    const TypedCase cases[] = {
        {"( before a b)", "a b)", 0, 0, '(', 3, "(a b)", 1},
        {"( with no ) after the caret", "a b", 0, 0, '(', -1, "(a b", 1},
        {"( pairs with the first unpaired )", "(a) b)", 0, 0, '(', 5, "((a) b)", 1},
        {"( in the middle", "x (y) z) w", 2, 2, '(', 7, "x ((y) z) w", 3},
        {") at the end of (a (b c)", "(a (b c)", 8, 8, ')', 0, "(a (b c))", 9},
        {") at the very start", "(a b)", 0, 0, ')', -1, ")(a b)", 1},
        {") after a ( at index 0", "(", 1, 1, ')', 0, "()", 2},
        {") after ()x", "()x", 3, 3, ')', -1, "()x)", 4},
        {") with the partner in a string", "(a \"(\" b", 8, 8, ')', 4, "(a \"(\" b)", 9},
        {") with the partner in a comment", "; (x\r\n", 6, 6, ')', 2, "; (x\r\n)", 7},
        {"( over a selection, partner found", "xyz)", 0, 2, '(', 3, "(xyz)", 1},
        {"( over a selection, no partner", "xyz", 0, 2, '(', -1, "(z", 1},
        {") over a selection, partner found", "(ab", 2, 3, ')', 0, "(a)b", 3},
        {"( in an empty text", "", 0, 0, '(', -1, "(", 1},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessSession s;
        s.SetClock(1000);
        s.SetClockStep(1);
        WatchSelections(s);
        s.Then([&] {
            SetEditorText(c.text);
            Select(c.selStart, c.selEnd);
            selections.clear();
        });
        s.Type(std::string(1, c.typed));
        s.Then([&] {
            EXPECT_EQ(EditorText(), c.after);
            EXPECT_EQ(Selection(), (Sel{c.caretAfter, c.caretAfter}));
            EXPECT_EQ(ps.fModified, 1);
            if (c.partner < 0) {
                EXPECT_TRUE(selections.empty());
            } else {
                ASSERT_EQ(selections.size(), 2u);
                EXPECT_EQ(selections[0].start, c.partner);
                EXPECT_EQ(selections[0].end, c.partner + 1);
                EXPECT_EQ(selections[1].start, c.selStart);
                EXPECT_EQ(selections[1].end, c.selStart);
                // The highlight lasted half a second and was shown first.
                EXPECT_GE(selections[1].clock - selections[0].clock, 500u);
                EXPECT_LT(selections[1].clock - selections[0].clock, 600u);
                EXPECT_GT(selections[1].presents, selections[0].presents);
            }
        });
        s.Run("");
        ResetProgramState();
    }
}

// The frame shown during the wait has the partner highlighted: the screen is
// read when the caret is put back, after the wait and before any repaint.
HeadlessSession* probed = nullptr;
int probeCol = 0, probeRow = 0;
COLORREF probeSeen = 0;

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == EM_SETSEL && LOWORD(lParam) == 4 && HIWORD(lParam) == 4)
        probeSeen = probed->Background(probeCol, probeRow);
    return CONTROLSUBCLASSPROC(hwnd, message, wParam, lParam);
}

TEST(FlashMatch, ThePartnerIsOnScreenDuringTheWait) {
    HeadlessSession s(100, 30);
    probed = &s;
    s.SetClockStep(1);
    COLORREF normal = 0;
    s.Then([&] {
        SetWindowLong(ps.hwndEdit, GWL_WNDPROC, (LONG)ProbeProc);
        SetEditorText("(abc");
        RECT rc;
        GetWindowRect(ps.hwndEdit, &rc);
        probeCol = rc.left / 8;
        probeRow = rc.top / 16;
        Select(4, 4);
    });
    s.Then([&] {
        normal = s.Background(probeCol, probeRow);
        probeSeen = normal;
    });
    s.Type(")");
    s.Then([&] {
        EXPECT_NE(probeSeen, normal);
        EXPECT_EQ(s.Row(probeRow).substr(probeCol, 5), "(abc)");
        EXPECT_EQ(s.Background(probeCol, probeRow), normal);  // and the highlight is gone
    });
    s.Run("");
}

TEST(FlashMatch, KeysTypedDuringTheWaitFollowInOrder) {
    HeadlessSession s;
    s.SetClockStep(1);
    s.Type("(a b");
    s.Type(")x");
    s.Type("y");
    s.Then([] {
        EXPECT_EQ(EditorText(), "(a b)xy");
        EXPECT_EQ(Selection(), (Sel{7, 7}));
    });
    s.Run("");
}

struct ExpressionCase {
    const char* name;
    const char* text;
    WORD caret;
    int result;
    WORD start, end;  // the selection when result is 1
};

TEST(SelectExpression, CaretTable) {
    const ExpressionCase cases[] = {
        {"on b in (a (b c) d)", "(a (b c) d)", 4, 1, 3, 8},
        {"after b", "(a (b c) d)", 5, 1, 3, 8},
        {"on d", "(a (b c) d)", 9, 1, 0, 11},
        {"directly after (", "(a (b c) d)", 4, 1, 3, 8},
        {"directly after )", "(a (b c) d)", 8, 1, 0, 11},
        {"directly after the first (", "(a (b c) d)", 1, 1, 0, 11},
        {"at the very start", "(a (b c) d)", 0, 0, 0, 0},
        {"after ()x", "()x", 3, 0, 0, 0},
        {"not closed", "(a (b c d", 6, 0, 0, 0},
        {"inner closed, outer not", "(a (b c) d", 5, 1, 3, 8},
        {"no brackets", "hello world", 3, 0, 0, 0},
        {"brackets in a string count", "(s \")\" (x))", 9, 1, 7, 10},
        {"empty text", "", 0, 0, 0, 0},
        {"over line breaks", "(a\r\n  (b)\r\n c)", 12, 1, 0, 14},
    };
    for (const ExpressionCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessSession s;
        s.Then([&] {
            SetEditorText(c.text);
            Select(c.caret, c.caret);
            EXPECT_EQ(SelectExpression(ps.hwndEdit), c.result);
            if (c.result)
                EXPECT_EQ(Selection(), (Sel{c.start, c.end}));
            else
                EXPECT_EQ(Selection(), (Sel{c.caret, c.caret}));
        });
        s.Run("");
        ResetProgramState();
    }
}

// With the mouse: the expression, or the control's own word selection.
TEST(SelectExpression, DoubleClicks) {
    const struct {
        const char* text;
        int index;        // the character double-clicked
        bool expression;  // else the control selects the word around it
        WORD start, end;
    } cases[] = {
        {"(a (b c) d)", 4, true, 3, 8},    // on b: (b c)
        {"(a (b c) d)", 9, true, 0, 11},   // on d: the whole text
        {"hello world", 7, false, 6, 11},  // no brackets: the word
        {"(a (b c d", 4, false, 4, 5},     // never closed: the word b
        {"()x", 2, false, 0, 0},           // after a closed pair: the word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HeadlessSession s(100, 30);
        // The editor fills the client area below the caption and the menu bar.
        s.Then([&] {
            SetEditorText(c.text);
            RECT rc;
            GetWindowRect(ps.hwndEdit, &rc);
            ASSERT_EQ(rc.left / 8, 0);
            ASSERT_EQ(rc.top / 16, 2);
        });
        s.DoubleClick(c.index, 2);
        s.Then([&] {
            Sel sel = Selection();
            if (c.expression) {
                EXPECT_EQ(sel, (Sel{c.start, c.end}));
            } else {
                // The control's own selection: a word around the clicked character.
                EXPECT_LE(sel.start, c.index);
                EXPECT_GT(sel.end, c.index);
                if (c.end) {
                    EXPECT_EQ(sel, (Sel{c.start, c.end}));
                }
            }
        });
        s.Run("");
        ResetProgramState();
    }
}

// A window that answers like an editing control whose caret stands far beyond
// its text, as no real control can: nothing is read past the copy, nothing shown.
LRESULT FarCaretProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETTEXT: {
        const char text[] = "((a";
        int size = (int)wParam;
        if (size <= 0) return 0;
        int n = std::min(size - 1, 3);
        memcpy((char*)lParam, text, n);
        ((char*)lParam)[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH:
        return 3;
    case EM_GETSEL:
        return MAKELONG(40000, 40000);
    case EM_SETSEL:
        selections.push_back({LOWORD(lParam), HIWORD(lParam), 0, 0});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(BracketMatch, ACaretBeyondTheCopyShowsNothing) {
    HeadlessSession s;
    s.Then([&] {
        WNDCLASS wc = {};
        wc.lpfnWndProc = FarCaretProc;
        wc.hInstance = ps.hInst;
        wc.lpszClassName = "FarCaret";
        ASSERT_TRUE(RegisterClass(&wc));
        HWND fake = CreateWindow("FarCaret", "", WS_CHILD, 0, 0, 10, 10, ps.hwndMain, 0, ps.hInst, nullptr);
        ASSERT_NE(fake, 0);
        // Stale brackets behind the copy's end must not be read either.
        memset(ps.lpText, '(', TEXT_BUFFER_SIZE);
        selections.clear();
        int reads = s.ClockReads();
        FlashMatch(fake, ')');
        FlashMatch(fake, '(');
        EXPECT_EQ(SelectExpression(fake), 0);
        EXPECT_TRUE(selections.empty());
        EXPECT_EQ(s.ClockReads(), reads);
    });
    s.Run("");
}

TEST(BracketMatch, ScansTable) {
    const struct {
        const char* text;
        WORD from;
        WORD close;  // forward scan from `from`
        WORD open;   // backward scan from `from`
    } cases[] = {
        {"(a b)", 0, NO_BRACKET, NO_BRACKET},
        {"(a b)", 1, 4, 0},
        {"(a b)", 5, NO_BRACKET, NO_BRACKET},
        {"((x))", 2, 3, 1},
        {"((x))", 4, 4, 0},
        {"())(", 1, 1, 0},
        {"())(", 3, NO_BRACKET, NO_BRACKET},
        {"x)", 0, 1, NO_BRACKET},
        {"", 0, NO_BRACKET, NO_BRACKET},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScanForClose(c.text, c.from), c.close) << c.text << " from " << c.from;
        EXPECT_EQ(ScanBackForOpen(c.text, c.from), c.open) << c.text << " from " << c.from;
    }
}

// The scans skip bracket-free stretches several bytes at a time; they must
// still agree with a plain byte-by-byte count wherever the brackets, the
// start point and the end of the text fall.
TEST(BracketMatch, ScansAgreeWithAByteByByteCount) {
    auto closeByBytes = [](const std::string& text, size_t from) -> WORD {
        int depth = 0;
        for (size_t i = from; i < text.size(); ++i) {
            if (text[i] == ')' && depth-- == 0) return static_cast<WORD>(i);
            if (text[i] == '(') ++depth;
        }
        return NO_BRACKET;
    };
    auto openByBytes = [](const std::string& text, size_t caret) -> WORD {
        int depth = 0;
        for (size_t i = caret; i-- > 0;) {
            if (text[i] == '(' && depth-- == 0) return static_cast<WORD>(i);
            if (text[i] == ')') ++depth;
        }
        return NO_BRACKET;
    };
    // Bytes next to the brackets in value ('\'', '*', 0xA8, 0xA9) must not count.
    const char alphabet[] = {'(', ')', 'a', ' ', '\'', '*', '\xA8', '\xA9', '\n'};
    std::mt19937 random(4);
    for (int round = 0; round < 2000; ++round) {
        const size_t length = random() % 140;
        const int bracketEvery = 1 + static_cast<int>(random() % 40);
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text.push_back(static_cast<int>(random() % bracketEvery) == 0
                               ? alphabet[random() % 2]
                               : alphabet[2 + random() % (sizeof alphabet - 2)]);
        for (size_t at = 0; at <= length; ++at) {
            ASSERT_EQ(ScanForClose(text.c_str(), static_cast<WORD>(at)), closeByBytes(text, at))
                << "\"" << text << "\" from " << at;
            ASSERT_EQ(ScanBackForOpen(text.c_str(), static_cast<WORD>(at)), openByBytes(text, at))
                << "\"" << text << "\" from " << at;
        }
    }
}

// The wait counts elapsed time modulo 2^32, so a counter about to wrap still
// waits the whole half second.
TEST(WaitMilliseconds, WaitsTheWholeTimeWhereverTheCounterStands) {
    const struct {
        uint32_t start;
        WORD ms;
        uint32_t step;  // clock advance per read
    } cases[] = {
        {0, 500, 1},           {1000, 500, 7},         {0xFFFFFE0C, 500, 1},
        {0xFFFFFF00, 500, 3},  {0xFFFFFFFF, 500, 1},   {0x7FFFFFFF, 500, 1},
        {0xFFFFFF00, 0, 1},    {0xFFFFFFFF, 1, 1},     {0xFFFF0000, 65535, 97},
        {12345, 65535, 1000},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        s.SetClock(c.start);
        s.SetClockStep(c.step);
        WaitMilliseconds(c.ms);
        uint32_t elapsed = s.Clock() - c.start;
        EXPECT_GE(elapsed, (uint32_t)c.ms) << c.start << " " << c.ms;
        EXPECT_LE(elapsed, (uint32_t)c.ms + 2 * c.step) << c.start << " " << c.ms;
    }
}

TEST(WaitMilliseconds, HighlightAcrossTheWrapOfTheCounter) {
    HeadlessSession s;
    s.SetClock(0xFFFFFF00u);
    s.SetClockStep(1);
    WatchSelections(s);
    s.Then([] {
        SetEditorText("(x");
        Select(2, 2);
        selections.clear();
    });
    s.Type(")");
    s.Then([] {
        ASSERT_EQ(selections.size(), 2u);
        EXPECT_GE(selections[1].clock - selections[0].clock, 500u);
        EXPECT_EQ(EditorText(), "(x)");
    });
    s.Run("");
}

// On a real clock the half second really passes (a bound, not a speed goal).
class RealClockFrontEnd : public platform::HeadlessFrontEnd {
  public:
    RealClockFrontEnd() : HeadlessFrontEnd(80, 25) {}
    uint32_t NowMs() override {
        using namespace std::chrono;
        return (uint32_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

TEST(WaitMilliseconds, HalfASecondOnTheRealClock) {
    RealClockFrontEnd frontEnd;
    platform::StartPlatform(&frontEnd);
    auto t0 = std::chrono::steady_clock::now();
    WaitMilliseconds(500);
    auto elapsed = std::chrono::steady_clock::now() - t0;
    EXPECT_GE(elapsed, std::chrono::milliseconds(499));
    EXPECT_LT(elapsed, std::chrono::seconds(30));
    platform::SetFrontEnd(nullptr);
}

}  // namespace
