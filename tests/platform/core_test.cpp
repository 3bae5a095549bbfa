// The platform core on its own: windows, queue, focus, painting, menus, GDI.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/frontend/headless/headless.h"

using namespace platform;

namespace {

// One message as RecordingProc received it. The parameters are kept as raw values, so a pointer
// carried in lParam must not be followed later, when the sender's data may be gone.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// The static vector is shared by all the tests in this process and nothing empties it between
// them. A test that expects exact counts has to clear it first.
std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
}
// With hwnd left at 0 the message is counted for every window, children included.
int Count(UINT message, HWND hwnd = 0) {
    int n = 0;
    for (const Seen& s : Log())
        if (s.message == message && (!hwnd || s.hwnd == hwnd)) ++n;
    return n;
}

// The message is logged before it is handled, so messages sent while it is being handled, such as
// those from DefWindowProc, come after it in the log. Tests that compare positions in the log rely
// on this order.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back({hwnd, message, wParam, lParam});
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        char text[64];
        GetWindowText(hwnd, text, sizeof text);
        TextOut(hdc, 0, 0, "painted:", 8);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper, not
// the calling test. Loops register the same name again under each new HeadlessSession, so a class
// must not outlive its session.
void RegisterTestClass(const char* name, UINT style) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = name;
    ASSERT_TRUE(RegisterClass(&wc));
}

// A flat list read in order: MF_POPUP opens a drop-down, the entries after it belong to it, and
// MF_END closes the level. So 105 ends File, 203 ends Edit, and 301 ends the bar itself, which
// makes Repeat a command that sits directly on the bar without a drop-down.
const MENUITEMTEMPLATE kMenu[] = {
    {MF_POPUP, 0, "&File"},   {0, 101, "&New"},   {MF_END, 105, "E&xit"},
    {MF_POPUP, 0, "&Edit"},   {0, 201, "&Copy"},  {MF_END | MF_GRAYED, 203, "&Paste"},
    {MF_END, 301, "&Repeat"},
};

// Needs a live session and the class "TEST" registered beforehand. The size of 400 x 300 given at
// creation gives way at once to the maximised one.
HWND MakeMain(HeadlessSession&) {
    RegisterMenuResource("TESTMENU", kMenu, sizeof kMenu / sizeof kMenu[0]);
    HMENU menu = LoadMenu(1, "TESTMENU");
    HWND hwnd = CreateWindow("TEST", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, menu, 1, nullptr);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    return hwnd;
}

// A fresh log and the maximised main window with the test menu.
HWND FreshMain(HeadlessSession& s) {
    // Cleared before the window exists, so the messages of its creation and first showing are in
    // the log as well.
    Log().clear();
    RegisterTestClass("TEST", 0);
    return MakeMain(s);
}

// The command numbers in the order they arrived, with repeats kept, so a command that runs twice
// shows up twice.
std::vector<WPARAM> Commands(HWND hwnd) {
    std::vector<WPARAM> ids;
    for (const Seen& s : Log())
        if (s.message == WM_COMMAND && s.hwnd == hwnd) ids.push_back(s.wParam);
    return ids;
}

}  // namespace

// A second registration gives back the first number, and names that differ only in case count as
// the same name.
TEST(CoreMessages, RegisteredNamesShareOneNumberAboveFixedMessages) {
    HeadlessSession s(80, 25);
    UINT a = RegisterWindowMessage("commdlg_FindReplace");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(a, RegisterWindowMessage("commdlg_FindReplace"));
    EXPECT_EQ(a, RegisterWindowMessage("COMMDLG_FINDREPLACE"));
    EXPECT_NE(a, RegisterWindowMessage("another"));
}

// With cells of 8 x 16 pixels the client area is 640 wide and (25 - 2) * 16 = 368 high. Row 0
// holds the caption and row 1 the menu, so the text painted at client position 0, 0 has to begin
// row 2 in its first column.
TEST(CoreWindows, MaximisedWindowFillsTheScreenBelowCaptionAndMenu) {
    HeadlessSession s(80, 25);
    RegisterTestClass("TEST", 0);
    HWND main = MakeMain(s);
    RECT rc;
    GetClientRect(main, &rc);
    EXPECT_EQ(rc.right, 80 * 8);
    EXPECT_EQ(rc.bottom, (25 - 2) * 16);  // caption row and menu row
    s.Pump();
    EXPECT_NE(s.Row(0).find("Main"), std::string::npos);
    EXPECT_NE(s.Row(1).find("File"), std::string::npos);
    EXPECT_NE(s.Row(1).find("Repeat"), std::string::npos);
    EXPECT_EQ(s.Row(2).rfind("painted:", 0), 0u);
}

TEST(CoreFocus, FocusBehindTheActiveWindowWaitsForActivation) {
    HeadlessSession s(80, 25);
    RegisterTestClass("TEST", 0);
    HWND a = CreateWindow("TEST", "A", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, 0, 0, 1, nullptr);
    HWND child = CreateWindow("TEST", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, a, (HMENU)7, 1, nullptr);
    ShowWindow(a, SW_SHOW);
    // Passing a as the parent of a WS_POPUP window makes a its owner, so b is a top-level window
    // of its own that can be active while a lies behind it.
    HWND b = CreateWindow("TEST", "B", WS_POPUP | WS_CAPTION, 10, 10, 100, 100, a, 0, 1, nullptr);
    ShowWindow(b, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), b);
    // The child belongs to a, which is not active. The request is remembered for a instead of
    // taking the keyboard from b, and it is carried out when a becomes active below.
    SetFocus(child);
    EXPECT_EQ(GetFocus(), b);  // the active pop-up keeps the keyboard
    SetActiveWindow(a);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_GE(Count(WM_SETFOCUS, child), 1);
}

TEST(CoreMenus, KeyboardAndMouseReachCommandsButNotGreyItems) {
    struct Case {
        const char* name;
        std::function<void(HeadlessSession&)> keys;
        std::vector<WPARAM> expected;
    };
    // Each case traces a path through kMenu. In "arrows move to Edit", F10 highlights File on the
    // bar, Right goes to Edit, Down opens it with Copy highlighted, and Enter sends 201.
    std::vector<Case> cases = {
        {"F10 then Enter opens File, Enter chooses New", [](HeadlessSession& s) {
             s.Key(VK_F10);
             s.Key(VK_RETURN);
             s.Key(VK_RETURN);
         }, {101}},
        {"Alt+E then C chooses Copy", [](HeadlessSession& s) {
             s.Key('E', KMOD_ALT);
             s.Type("c");
         }, {201}},
        {"grey Paste is not chosen", [](HeadlessSession& s) {
             s.Key('E', KMOD_ALT);
             s.Type("p");
             s.Key(VK_ESCAPE);
         }, {}},
        {"Alt+R runs Repeat from the bar", [](HeadlessSession& s) { s.Key('R', KMOD_ALT); }, {301}},
        {"arrows move to Edit", [](HeadlessSession& s) {
             s.Key(VK_F10);
             s.Key(VK_RIGHT);
             s.Key(VK_DOWN);
             s.Key(VK_RETURN);
         }, {201}},
        {"mouse on File then Exit", [](HeadlessSession& s) {
             s.Click(2, 1);
             s.Click(3, 4);  // second item of the drop-down (frame row, New, Exit)
         }, {105}},
        {"Esc leaves", [](HeadlessSession& s) {
             // One Esc is enough to leave the bar, so the Enter that follows goes to the window
             // and chooses nothing.
             s.Key(VK_F10);
             s.Key(VK_ESCAPE);
             s.Key(VK_RETURN);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case keeps a menu left open, or input left over, from reaching
        // the next one.
        HeadlessSession s(80, 25);
        HWND main = FreshMain(s);
        c.keys(s);
        s.Pump();
        EXPECT_EQ(Commands(main), c.expected);
    }
}

TEST(CoreMenus, ArrowsAndClicksWalkTheBarOverItsCommandItem) {
    constexpr UINT Alt = KMOD_ALT;
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, UINT>> keys;  // key and modifiers
        std::vector<std::pair<int, int>> clicks;  // cells, after the keys
        std::vector<WPARAM> expected;
    };
    // Moving along the bar with a drop-down open opens the next one too, with its first item
    // highlighted. For 105: Edit is open, Right lands on Repeat, which has nothing to open, Right
    // again opens File on New, Down goes to Exit, and Enter sends 105. In the clicks, row 1 is the
    // bar, column 2 is on File and column 15 on Repeat.
    const Case cases[] = {
        {"Right from the open File drops down Edit", {{'F', Alt}, {VK_RIGHT, 0}, {VK_RETURN, 0}}, {}, {201}},
        {"Left from File wraps round to Repeat, Enter runs it", {{'F', Alt}, {VK_LEFT, 0}, {VK_RETURN, 0}}, {}, {301}},
        {"Right over Repeat drops File down again",
         {{'E', Alt}, {VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}, {}, {105}},
        {"Left over Repeat drops Edit down again", {{'F', Alt}, {VK_LEFT, 0}, {VK_LEFT, 0}, {VK_RETURN, 0}}, {}, {201}},
        {"Down on Repeat does nothing, its letter runs it", {{'E', Alt}, {VK_RIGHT, 0}, {VK_DOWN, 0}, {'R', 0}}, {}, {301}},
        {"the menu is still there after the moves: Esc leaves it",
         {{'F', Alt}, {VK_RIGHT, 0}, {VK_LEFT, 0}, {VK_ESCAPE, 0}}, {}, {}},
        {"one click on Repeat runs it", {}, {{15, 1}}, {301}},
        {"each click on Repeat runs it once", {}, {{15, 1}, {15, 1}, {15, 1}}, {301, 301, 301}},
        {"a click on Repeat with File open runs it", {}, {{2, 1}, {15, 1}}, {301}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessSession s(80, 25);
        HWND main = FreshMain(s);
        for (auto [vk, mods] : c.keys) s.Key(vk, mods);
        for (auto [col, row] : c.clicks) s.Click(col, row);
        s.Pump();
        EXPECT_EQ(Commands(main), c.expected);
        // The menu took every key: none fell through to the window.
        EXPECT_EQ(Count(WM_KEYDOWN, main), 0);
    }
}

TEST(CoreMenus, ATerminalPasteWhileTheMenuIsInUseArrivesAfterIt) {
    struct Case {
        const char* name;
        std::function<void(HeadlessSession&)> keys;
        std::vector<WPARAM> commands;
    };
    std::vector<Case> cases = {
        {"on the bar, then Esc", [](HeadlessSession& s) {
             s.Key(VK_F10);
             s.Paste("pasted");
             s.Key(VK_ESCAPE);
         }, {}},
        {"in a drop-down, then a command", [](HeadlessSession& s) {
             s.Key('E', KMOD_ALT);
             s.Paste("pasted");
             s.Type("c");
         }, {201}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessSession s(80, 25);
        HWND main = FreshMain(s);
        SetFocus(main);
        c.keys(s);
        s.Pump();
        EXPECT_EQ(Commands(main), c.commands);
        // Both indexes start at the log's size, which stands for "not found". The loop then keeps
        // the first pasted character but the last command.
        size_t ended = Log().size(), pasted = Log().size();
        for (size_t i = 0; i < Log().size(); ++i) {
            if (Log()[i].message == WM_CHAR && Log()[i].wParam == 0x16 && pasted == Log().size()) pasted = i;
            if (Log()[i].message == WM_COMMAND) ended = i;
        }
        ASSERT_LT(pasted, Log().size()) << "the paste was lost";
        // Where Esc ended the menu there is no WM_COMMAND to compare with, so that case checks
        // only that the paste arrived.
        if (!c.commands.empty()) {
            EXPECT_LT(ended, pasted);
        }
        // The window gets a single character, 0x16, for the whole paste, and the text itself waits
        // on the clipboard. The "c" that chose Copy must not appear here either.
        EXPECT_EQ(Count(WM_CHAR, main), 1);
        char text[16] = {};
        ASSERT_TRUE(OpenClipboard(main));
        GetClipboardText(text, sizeof text);
        CloseClipboard();
        EXPECT_STREQ(text, "pasted");
    }
}

TEST(CoreMenus, EnteringTheBarSendsInitMenuAndGreyStateIsReported) {
    Log().clear();
    HeadlessSession s(80, 25);
    RegisterTestClass("TEST", 0);
    HWND main = MakeMain(s);
    HMENU menu = GetMenu(main);
    // EnableMenuItem answers with the state the item had before the call, hence enabled first and
    // grey the second time, and with -1 for a number the menu does not have.
    EXPECT_EQ(EnableMenuItem(menu, 301, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 301, MF_GRAYED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), -1);
    s.Key(VK_F10);
    s.Key(VK_ESCAPE);
    s.Key('E', KMOD_ALT);
    s.Key(VK_ESCAPE);
    s.Key('R', KMOD_ALT);  // grey: nothing runs
    s.Pump();
    // One for each way in: F10, Alt+E and Alt+R. The last one counts although Repeat is grey and
    // sends no command.
    EXPECT_EQ(Count(WM_INITMENU, main), 3);
    EXPECT_TRUE(Commands(main).empty());
}

TEST(CoreMenus, SystemMenuAltF4AndDoubleClickOnTheBoxCloseTheWindow) {
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        Log().clear();
        HeadlessSession s(80, 25);
        RegisterTestClass("TEST", 0);
        HWND main = MakeMain(s);
        if (way == 0) {
            s.Key(VK_F4, KMOD_ALT);
        } else if (way == 1) {
            // Move is grey in a maximised window, so Enter chooses Close although Move comes first
            // in the menu.
            s.Key(VK_SPACE, KMOD_ALT);
            s.Key(VK_RETURN);
        } else if (way == 2) {
            s.DoubleClick(1, 0);
        } else {
            s.Click(1, 0);  // opens the system menu
            // Runs between the two clicks: a single click on the box may only open the menu. The
            // menu's frame is on row 1, Move on row 2 and Close on row 3.
            s.Then([&] { EXPECT_TRUE(IsWindow(main)); });
            s.Click(2, 3);  // its Close item, under Move
        }
        s.Pump();
        // RecordingProc hands WM_CLOSE to DefWindowProc, which destroys the window. Each way has
        // to send it exactly once.
        EXPECT_EQ(Count(WM_CLOSE, main), 1);
        EXPECT_FALSE(IsWindow(main));
    }
}

TEST(CoreMenus, AMaximisedWindowsMoveIsGreyAndItsCaptionStays) {
    HeadlessSession s(80, 25);
    HWND main = FreshMain(s);
    RECT before;
    GetWindowRect(main, &before);
    s.Key(VK_SPACE, KMOD_ALT);
    s.Type("m");
    s.Key(VK_ESCAPE);
    s.Drag(30, 0, 20, 5);
    s.Pump();
    RECT after;
    GetWindowRect(main, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    // Windows uses the low four bits of the WM_SYSCOMMAND parameter for itself, so they are masked
    // off before comparing: 0xF012 becomes 0xF010, which is SC_MOVE.
    for (const Seen& seen : Log()) EXPECT_FALSE(seen.message == WM_SYSCOMMAND && (seen.wParam & 0xFFF0) == SC_MOVE);
}

TEST(CoreInput, DoubleClicksOnlyForClassesThatAskForThem) {
    for (UINT style : {0u, (UINT)CS_DBLCLKS}) {
        Log().clear();
        HeadlessSession s(80, 25);
        RegisterTestClass("TEST", style);
        HWND main = MakeMain(s);
        s.DoubleClick(10, 10);
        s.Pump();
        EXPECT_EQ(Count(WM_LBUTTONDBLCLK, main), style ? 1 : 0);
        // Without CS_DBLCLKS the second press is an ordinary button down, which makes two. With
        // it, the second press comes as WM_LBUTTONDBLCLK and only the first is a button down.
        EXPECT_EQ(Count(WM_LBUTTONDOWN, main), style ? 1 : 2);
    }
}

TEST(CoreInput, KeysBecomeKeyDownsAndCharactersInOrder) {
    Log().clear();
    HeadlessSession s(80, 25);
    RegisterTestClass("TEST", 0);
    HWND main = MakeMain(s);
    s.Type("aé(");
    s.Pump();
    std::vector<WPARAM> chars;
    for (const Seen& e : Log())
        if (e.message == WM_CHAR && e.hwnd == main) chars.push_back(e.wParam);
    // The é is two bytes in UTF-8 but must arrive as the one character 0xE9, positive and not
    // sign-extended.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 0xE9, '('}));
}

TEST(CoreGdi, ObjectsAreCountedAndBadDeletesNoticed) {
    HeadlessSession s(80, 25);
    EXPECT_EQ(LiveGdiObjects(), 0);
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    LOGFONT lf{};
    HFONT f = CreateFontIndirect(&lf);
    EXPECT_EQ(LiveGdiObjects(), 2);
    // Deleting a null handle fails but is not counted as a bad delete, as the 0 below shows.
    // Deleting b a second time is counted, and it leaves the number of live objects at 0 rather
    // than below it.
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteObject(f));
    EXPECT_EQ(GdiBadDeletes(), 0);
    EXPECT_FALSE(DeleteObject(b));
    EXPECT_EQ(GdiBadDeletes(), 1);
    EXPECT_EQ(LiveGdiObjects(), 0);
}

TEST(CoreGdi, ClassBrushBelongsToTheClass) {
    HeadlessSession s(80, 25);
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "BRUSHED";
    wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
    RegisterClass(&wc);
    // Registering hands the brush over to the class, so it no longer counts as an object the
    // program has to delete.
    EXPECT_EQ(LiveGdiObjects(), 0);
}

TEST(CoreScreen, TinyAndResizedScreensDoNotBreakPainting) {
    HeadlessSession s(1, 1);
    RegisterTestClass("TEST", 0);
    HWND main = MakeMain(s);
    s.Resize(0, 0);
    s.Resize(120, 40);
    // Runs after both resizes in the script, so the maximised window must have followed the screen
    // from nothing back up to 120 columns, 960 pixels.
    s.Then([&] {
        RECT rc;
        GetClientRect(main, &rc);
        EXPECT_EQ(rc.right, 120 * 8);
    });
    s.Pump();
    EXPECT_NE(s.Row(0).find("Main"), std::string::npos);
}

// The bar's look changes only with the thumb's cell, and it is redrawn
// whenever that cell changes, through a new position or a new range.
TEST(CoreScrollBars, TheThumbFollowsEveryPositionAndRange) {
    HeadlessSession s(40, 12);
    RegisterTestClass("TEST", 0);
    HWND main = CreateWindow("TEST", "Main", WS_OVERLAPPEDWINDOW | WS_HSCROLL, 0, 0, 100, 100, 0, 0, 1, nullptr);
    ShowWindow(main, SW_SHOWMAXIMIZED);
    // The horizontal bar takes the last of the 12 rows: an arrow at each end leaves 40 - 2 = 38
    // cells of track.
    const int barRow = 11, track = 38;
    auto shownThumb = [&] {
        const std::string row = s.Row(barRow);
        const size_t thumb = row.find("█");
        if (thumb == std::string::npos) return -1;
        int cell = 1;  // the arrow before the track
        // Offsets in the row are bytes, and these characters take several bytes each, so the track
        // cells before the thumb are counted instead. If there are none, find gives a position
        // past the thumb, or npos, and the loop does not run.
        for (size_t at = row.find("░"); at < thumb; at = row.find("░", at + 1)) ++cell;
        return cell;
    };
    const struct {
        int min, max, pos;
    } steps[] = {{0, 100, 0},   {0, 100, 1},   {0, 100, 50},  {0, 100, 100}, {0, 200, 100},
                 {0, 200, 101}, {0, 37, 36},   {0, 37, 37},   {10, 20, 15},  {0, 30000, 29999},
                 {0, 30000, 0}, {0, 32750, 32750}, {0, 0, 0}};
    for (const auto& step : steps) {
        // The range is set before the position, so the new position is judged against the new
        // range. From 0..100 at 100 to 0..200 at 100 the thumb moves from cell 38 to cell 19
        // through the range alone.
        SetScrollRange(main, SB_HORZ, step.min, step.max, TRUE);
        SetScrollPos(main, SB_HORZ, step.pos, TRUE);
        s.Pump();
        const int span = step.max - step.min;
        // The 38 cells have 37 steps between them, and the division rounds down: 50 in 0..100
        // gives 50 * 37 / 100 = 18, so cell 19. Only the very end of the range reaches cell 38:
        // 29999 of 30000 still gives 37. An empty range puts the thumb in the first cell.
        const int expected = span <= 0 ? 1 : 1 + static_cast<int>(static_cast<long>(step.pos - step.min) * (track - 1) / span);
        EXPECT_EQ(shownThumb(), expected) << step.min << ".." << step.max << " at " << step.pos;
    }
}

TEST(CoreScrollBars, EachBarShowsItsThumbAsARepaintOfTheWholeFrameWould) {
    // A thumb that moves draws its own bar again: both bars, in turn and
    // together, must show what drawing the whole frame shows.
    HeadlessSession s(40, 12);
    RegisterTestClass("TEST", 0);
    HWND main = CreateWindow("TEST", "Main", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, 0, 0, 100, 100, 0, 0, 1,
                             nullptr);
    ShowWindow(main, SW_SHOWMAXIMIZED);
    SetScrollRange(main, SB_VERT, 0, 50, TRUE);
    SetScrollRange(main, SB_HORZ, 0, 50, TRUE);
    s.Pump();
    const struct {
        int vert, horz;  // -1: left as it is
    } steps[] = {{10, -1}, {-1, 30}, {50, 0}, {0, -1}, {-1, 50}, {25, 25}};
    for (const auto& step : steps) {
        if (step.vert >= 0) SetScrollPos(main, SB_VERT, step.vert, TRUE);
        if (step.horz >= 0) SetScrollPos(main, SB_HORZ, step.horz, TRUE);
        s.Pump();
        // A copy of what the partial redraws left. Any cell they missed or wrongly overwrote
        // differs from the full redraw that follows, which also gives the next step a complete
        // frame to start from.
        const std::vector<std::string> shown = s.Screen();
        DrawMenuBar(main);  // the whole frame again
        s.Pump();
        EXPECT_EQ(shown, s.Screen()) << "vertical " << step.vert << ", horizontal " << step.horz;
    }
}
