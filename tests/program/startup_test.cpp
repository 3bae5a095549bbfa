// Start-up: the window, its class and menu, the editing control and the
// program state as the message loop first finds them.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/heap.h"
#include "program_test_support.h"

using namespace zptest;
using platform::Ending;
using platform::HeadlessSession;

namespace {

TEST(StartUp, WindowControlAndStateWhenTheLoopStarts) {
    ScratchDir dir;
    HeadlessSession s(100, 30);
    // Runs when the message loop first waits, so everything checked here is the work of start-up
    // and not of a command.
    s.Then([] {
        EXPECT_NE(ps.hwndMain, 0);
        EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPAD");
        // Masked, because only these style bits are required; others, such as those for the
        // maximised state, may be set besides them.
        EXPECT_EQ((DWORD)GetWindowLong(ps.hwndMain, GWL_STYLE) & 0x02CF0000u, 0x02CF0000u);

        WNDCLASS wc;
        ASSERT_TRUE(GetClassInfo(ps.hInst, "zornPAD", &wc));
        EXPECT_EQ(wc.style, 0x000Bu);
        EXPECT_STREQ(wc.lpszMenuName, "CONSOLE_MENU");
        EXPECT_NE(wc.hIcon, 0);

        // The editing control: child 800 of the main window, subclassed, focused.
        ASSERT_NE(ps.hwndEdit, 0);
        char cls[16] = {};
        GetClassName(ps.hwndEdit, cls, sizeof cls);
        EXPECT_STREQ(cls, "EDIT");
        EXPECT_EQ(GetDlgCtrlID(ps.hwndEdit), ID_EDITOR);
        EXPECT_EQ(GetParent(ps.hwndEdit), ps.hwndMain);
        EXPECT_EQ((DWORD)GetWindowLong(ps.hwndEdit, GWL_STYLE) & 0x503000C4u, 0x503000C4u);
        // The control must call the program's procedure, and the procedure saved for passing
        // messages on must be a different one, or a message passed on would come straight back.
        EXPECT_EQ(GetWindowLong(ps.hwndEdit, GWL_WNDPROC), (LONG)ps.lpfnSubclassThunk);
        EXPECT_NE(ps.lpfnEditProc, ps.lpfnSubclassThunk);
        EXPECT_EQ(GetFocus(), ps.hwndEdit);

        // The control covers the whole client area.
        RECT client, edit;
        GetClientRect(ps.hwndMain, &client);
        GetWindowRect(ps.hwndEdit, &edit);
        // GetClientRect measures from the client area's own corner and GetWindowRect from the
        // screen's, so the corner is converted before the two are compared.
        POINT origin = {0, 0};
        ClientToScreen(ps.hwndMain, &origin);
        EXPECT_EQ(edit.left, origin.x);
        EXPECT_EQ(edit.top, origin.y);
        EXPECT_EQ(edit.right - edit.left, client.right);
        EXPECT_EQ(edit.bottom - edit.top, client.bottom);

        // Repeat starts grey; nothing else is.
        EXPECT_TRUE(MenuItemGrey(IDM_REPEAT));
        for (UINT id : {IDM_NEW, IDM_OPEN, IDM_SAVE, IDM_SAVEAS, IDM_EXIT, IDM_COPY, IDM_CUT,
                        IDM_FIND, IDM_REPLACE, IDM_FONT, IDM_BACKGROUND, IDM_ABOUT})
            EXPECT_FALSE(MenuItemGrey(id)) << id;

        // State: the buffers exist and are empty; the registered message is known.
        EXPECT_EQ(ps.fModified, 0);
        EXPECT_EQ(ps.hwndFindDlg, 0);
        // Registering the same string again returns the same number, which gives the expected
        // value without a constant.
        EXPECT_EQ(ps.uFindMsg, RegisterWindowMessage("commdlg_FindReplace"));
        for (LPSTR buffer : {ps.lpText, ps.lpFindWhat, ps.lpReplaceWith, ps.lpFilter, ps.lpPath,
                             ps.lpFileTitle}) {
            // Has to stop the test on a null buffer, since the next line reads its first
            // character.
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(buffer[0], 0);
        }
        EXPECT_EQ(EditorText(), "");
        EXPECT_NE(ps.hFont, 0);
        EXPECT_NE(ps.hBrush, 0);
        EXPECT_NE(ps.lpLogFont, nullptr);
        EXPECT_EQ(platform::MessageBoxLog().size(), 0u);
    });
    // Nothing closes the window, so the run ends with the program still in its loop.
    EXPECT_EQ(s.Run("").ended, Ending::StillRunning);
}

TEST(StartUp, TheMenuResource) {
    HeadlessSession s;
    s.Then([] {
        HMENU bar = GetMenu(ps.hwndMain);
        ASSERT_EQ(GetMenuItemCount(bar), 5);
        struct Entry {
            int pos;
            const char* text;
            std::vector<std::pair<UINT, const char*>> items;
        };
        // The command numbers are written out instead of using the IDM_ names, so a renumbered
        // constant shows up here. Position 2 is missing because it has no popup; it is checked at
        // the end.
        const Entry entries[] = {
            {0, "&File", {{101, "&New"}, {102, "&Open ..."}, {103, "&Save"}, {104, "Save &As ..."}, {105, "E&xit"}}},
            {1, "&Edit", {{201, "&Copy"}, {202, "Cu&t"}, {203, "&Paste"}, {204, "&Find ..."}, {205, "&Replace ..."}}},
            {3, "&Option", {{401, "&Font"}, {402, "&Background color"}}},
            {4, "&Help", {{503, "&About zornPAD"}}},
        };
        for (const Entry& e : entries) {
            char text[64] = {};
            GetMenuString(bar, e.pos, text, sizeof text, MF_BYPOSITION);
            EXPECT_STREQ(text, e.text);
            HMENU popup = GetSubMenu(bar, e.pos);
            ASSERT_NE(popup, 0) << e.text;
            ASSERT_EQ(GetMenuItemCount(popup), (int)e.items.size()) << e.text;
            for (size_t i = 0; i < e.items.size(); i++) {
                EXPECT_EQ(GetMenuItemID(popup, (int)i), e.items[i].first);
                // Looks the text up by command number, while the line before looked the number up
                // by position, so text, number and order are all tied together.
                GetMenuString(popup, e.items[i].first, text, sizeof text, MF_BYCOMMAND);
                EXPECT_STREQ(text, e.items[i].second);
            }
        }
        // Repeat is a command on the bar itself.
        char text[64] = {};
        GetMenuString(bar, 2, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "&Repeat");
        // GetSubMenu gives 0 for an item that opens no popup.
        EXPECT_EQ(GetSubMenu(bar, 2), 0);
        EXPECT_EQ(GetMenuItemID(bar, 2), (UINT)IDM_REPEAT);
    });
    s.Run("");
}

// The window is centred on the screen before it is shown maximised; a screen
// smaller than the window gives negative positions.
TEST(StartUp, MainWindowIsCentredWhenRestored) {
    // On 40 by 20 cells the screen is 320 by 320 pixels, so the 550 by 500 window starts at (320 -
    // 550) / 2 = -115 and (320 - 500) / 2 = -90.
    const struct {
        int cols, rows;
    } screens[] = {{100, 30}, {120, 40}, {40, 20}, {200, 60}};
    for (const auto& screen : screens) {
        HeadlessSession s(screen.cols, screen.rows);
        s.Then([&] {
            // The window starts maximised, so its centred position can be measured only after it
            // is restored.
            ShowWindow(ps.hwndMain, SW_SHOWNORMAL);
            RECT rc;
            GetWindowRect(ps.hwndMain, &rc);
            int width = screen.cols * 8, height = screen.rows * 16;
            EXPECT_EQ(rc.left, (width - 550) / 2) << screen.cols << "x" << screen.rows;
            EXPECT_EQ(rc.top, (height - 500) / 2) << screen.cols << "x" << screen.rows;
            EXPECT_EQ(rc.right - rc.left, 550);
            EXPECT_EQ(rc.bottom - rc.top, 500);
            // The control follows the new client size.
            RECT client, edit;
            GetClientRect(ps.hwndMain, &client);
            GetWindowRect(ps.hwndEdit, &edit);
            EXPECT_EQ(edit.right - edit.left, client.right);
            EXPECT_EQ(edit.bottom - edit.top, client.bottom);
        });
        s.Run("");
    }
}

TEST(StartUp, ResizingTheScreenResizesTheControl) {
    HeadlessSession s(100, 30);
    // Each resize is followed by its own check. A single cell leaves hardly any room for a client
    // area, and the 80 by 25 after it shows that the control grows back.
    for (auto size : {std::pair{60, 20}, std::pair{130, 45}, std::pair{1, 1}, std::pair{80, 25}}) {
        s.Resize(size.first, size.second);
        s.Then([] {
            RECT client, edit;
            GetClientRect(ps.hwndMain, &client);
            GetWindowRect(ps.hwndEdit, &edit);
            EXPECT_EQ(edit.right - edit.left, client.right);
            EXPECT_EQ(edit.bottom - edit.top, client.bottom);
        });
    }
    s.Run("");
}

TEST(StartUp, WithoutAnEditingControlTheProgramRunsOn) {
    ScratchDir dir;
    HeadlessSession s;
    ResetProgramState();  // what an earlier session in this process left is not this start's
    // Makes creating the control fail while the main window still succeeds. It must be set before
    // Run, where the program creates its windows.
    platform::FailWindowCreation("EDIT");
    s.Then([] {
        EXPECT_NE(ps.hwndMain, 0);
        EXPECT_EQ(ps.hwndEdit, 0);
        EXPECT_EQ(ps.hFont, 0);
        EXPECT_EQ(ps.hBrush, 0);
        EXPECT_EQ(ps.lpLogFont, nullptr);
        EXPECT_EQ(ps.szIniPath[0], 0);  // no settings were read
        EXPECT_TRUE(MenuItemGrey(IDM_REPEAT));
    });
    // The font command has no record to choose into: it only gives the focus back.
    Answer("ChooseFont", TRUE);
    PostCommand(s, IDM_FONT);
    s.Then([] {
        // The answer still being in the queue proves that the dialog was not opened. Taking it
        // also keeps it from being used by a later dialog.
        EXPECT_TRUE(platform::TakeScriptedAnswer("ChooseFont").has_value());  // never asked
        EXPECT_EQ(platform::LiveGdiObjects(), 0);
        EXPECT_FALSE(Exists("ZPD.INI"));
        PostMessage(ps.hwndMain, WM_CLOSE, 0, 0);
    });
    // Closing must work without a control, font or brush: a normal return with status 0 and no
    // deletion of an object that was not made.
    platform::RunResult r = s.Run("");
    EXPECT_EQ(r.ended, Ending::Returned);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(platform::GdiBadDeletes(), 0);
}

// Out of memory at any of the program's allocations: the box, then the end.
TEST(StartUp, OutOfMemoryAtEveryAllocation) {
    // n is the number of allocations that still succeed, so 0 to 6 makes each of the program's
    // seven fail once as the first failure.
    for (int n = 0; n < 7; n++) {
        ScratchDir dir;
        HeadlessSession s;
        platform::ClearScripted();
        Answer("MessageBox", IDOK);
        platform::FailAllocationsAfter(n);
        platform::RunResult r = s.Run("");
        // Switched off before the checks, because a failing ASSERT leaves the test at once and
        // would otherwise leave allocations failing for the tests that follow.
        platform::FailAllocationsAfter(-1);
        // Exited and not Returned: the program ends itself during start-up and never gets to leave
        // its message loop.
        EXPECT_EQ(r.ended, Ending::Exited) << n;
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(Boxes().size(), 1u) << n;
        EXPECT_EQ(Boxes()[0].text, "Not enough memory !");
        EXPECT_EQ(Boxes()[0].caption, "System");
        EXPECT_EQ(Boxes()[0].style, (UINT)MB_ICONINFORMATION);
        EXPECT_EQ(Boxes()[0].owner, ps.hwndMain);
        EXPECT_NE(ps.hwndMain, 0);  // the window exists before any buffer
        // Nothing was released on the way out.
        EXPECT_TRUE(platform::WinHelpLog().empty());
        ResetProgramState();
    }
}

TEST(StartUp, SevenAllocationsAreAllTheProgramMakes) {
    ScratchDir dir;
    HeadlessSession s;
    // The counterpart of the loop above: seven allocations succeed and an eighth would fail.
    // Start-up, New and Copy must all get by without it; if the program gains an allocation, both
    // tests need the new count.
    platform::FailAllocationsAfter(7);
    s.Then([] { EXPECT_TRUE(Boxes().empty()); });
    PostCommand(s, IDM_NEW);
    PostCommand(s, IDM_COPY);
    EXPECT_EQ(s.Run("").ended, Ending::StillRunning);
    platform::FailAllocationsAfter(-1);
}

}  // namespace

namespace {

TEST(ProgramState, InitialValuesAndReset) {
    // The two colours are the values that remain when the settings file has a colour that cannot
    // be read, so changing them here also changes the start-up cases in the settings tests.
    auto expectInitial = [] {
        EXPECT_EQ(ps.rgbText, 0x02000000u);
        EXPECT_EQ(ps.rgbBackground, 0x00FFFFFFu);
        EXPECT_EQ(ps.hwndMain, 0);
        EXPECT_EQ(ps.fModified, 0);
        EXPECT_EQ(ps.lpText, nullptr);
        EXPECT_EQ(ps.szIniPath[0], 0);
        EXPECT_EQ(ps.fr.lStructSize, 0u);
    };
    expectInitial();
    // Touches plain numbers, a handle, a character array and a nested structure, so a reset that
    // misses one of these kinds is noticed.
    ps.rgbText = 1;
    ps.fModified = 1;
    ps.hwndMain = 5;
    ps.szIniPath[0] = 'x';
    ps.fr.lStructSize = 36;
    ResetProgramState();
    expectInitial();
}

}  // namespace
