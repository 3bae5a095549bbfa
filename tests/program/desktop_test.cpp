// The program on a desktop: every top-level window a surface of its own, the
// frames and captions the desktop's, closing and sizing from outside.
#include <gtest/gtest.h>

#include "platform/frontend/headless/headless_desktop.h"
#include "program_test_support.h"

using namespace zptest;
using platform::Ending;
using platform::HeadlessDesktop;
using platform::HeadlessSession;
using platform::SurfaceId;
using platform::SurfaceKind;
using platform::SurfaceRecord;

namespace {

// A desktop of 1024x768 pixels.
constexpr int DesktopCols = 128;
constexpr int DesktopRows = 48;

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Destroyed(const HeadlessDesktop& desktop, SurfaceId surface) {
    const auto& gone = desktop.Surfaces().Destroyed();
    return surface != 0 && std::find(gone.begin(), gone.end(), surface) != gone.end() &&
           desktop.Record(surface) == nullptr;
}

bool AnyRowHas(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

// The main window is shown as the front end says: a desktop's normal window
// of the program's own size, centred; its first row is the menu bar.
TEST(Desktop, TheMainWindowIsANormalSurfaceWithoutThePlatformsFrame) {
    auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
    HeadlessSession s(desktop);
    s.Then([&] {
        SurfaceId main = desktop->SurfaceOf(SurfaceKind::Main);
        const SurfaceRecord* record = desktop->Record(main);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->owner, 0u);
        EXPECT_TRUE(record->visible);
        EXPECT_FALSE(record->maximized);
        EXPECT_TRUE(Same(record->rect, RECT{237, 134, 787, 634}));
        EXPECT_EQ(record->title, "zornPAD");
        EXPECT_TRUE(record->hasIcon);
        // No frame or caption row: the client area is all but the menu bar.
        RECT client;
        GetClientRect(ps.hwndMain, &client);
        EXPECT_TRUE(Same(client, RECT{0, 0, 550, 500 - GetSystemMetrics(SM_CYMENU)}));
        RECT edit;
        GetWindowRect(ps.hwndEdit, &edit);
        EXPECT_EQ(edit.right - edit.left, 550);
        std::vector<std::string> rows = desktop->Shown(main);
        ASSERT_EQ(rows.size(), 32u);  // 500 pixels in rows of 16, the last one part
        EXPECT_NE(rows[0].find("File"), std::string::npos);
        EXPECT_NE(rows[0].find("Edit"), std::string::npos);
        for (const char* frame : {"zornPAD", "\u2554", "\u250C", "\u2550", "[\u2261]"})
            EXPECT_FALSE(AnyRowHas(rows, frame)) << frame;
        // Nothing is drawn on the desktop between the surfaces.
        EXPECT_FALSE(s.ScreenContains("File"));
    });
    EXPECT_EQ(s.Run("").ended, Ending::StillRunning);
}

// On one screen the main window is a place on it, maximised as ever.
TEST(Desktop, OnOneScreenTheMainWindowStaysAMaximisedPlace) {
    HeadlessSession s(100, 30);
    s.Then([&] {
        const auto& stack = s.FrontEnd().Surfaces().Stack();
        ASSERT_EQ(stack.size(), 1u);
        EXPECT_EQ(stack[0].kind, SurfaceKind::Main);
        EXPECT_TRUE(stack[0].maximized);
        EXPECT_TRUE(stack[0].visible);
        EXPECT_TRUE(Same(stack[0].rect, RECT{0, 0, 800, 480}));
        EXPECT_TRUE(s.Row(0).find("zornPAD") != std::string::npos);
    });
    s.Run("");
}

TEST(Desktop, TypingAndClicksReachTheEditorInItsSurface) {
    auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
    HeadlessSession s(desktop);
    SurfaceId main = 0;
    s.Then([&] { main = desktop->SurfaceOf(SurfaceKind::Main); });
    s.Type("hello");
    s.Then([&] {
        EXPECT_TRUE(desktop->Shows(main, "hello"));
        // In the surface's own cells: its first text row is row 1.
        desktop->ClickIn(main, 2, 1);
    });
    s.Type("X");
    s.Then([&] {
        EXPECT_EQ(EditorText(), "heXllo");
        EXPECT_EQ(s.FrontEnd().lastInfo.caretSurface, main);
        EXPECT_EQ(s.FrontEnd().lastInfo.caretX, 3 * 8);
        EXPECT_EQ(s.FrontEnd().lastInfo.caretY, 16);
    });
    s.Run("");
}

// Closed from outside, the main window gets WM_CLOSE: the program's own
// question when the text is modified, in a modal box of its own surface.
TEST(Desktop, ClosedFromOutsideTheProgramAsksAsForItsOwnClose) {
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "modified" : "unmodified");
        auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
        HeadlessSession s(desktop);
        SurfaceId main = 0, box = 0;
        s.Then([&] {
            main = desktop->SurfaceOf(SurfaceKind::Main);
            if (modified) SetEditorText("new text");
            ps.fModified = modified ? 1 : 0;
            desktop->CloseFromOutside(main);
        });
        if (modified) {
            s.Then([&] {
                box = desktop->SurfaceOf(SurfaceKind::Dialog);
                const SurfaceRecord* record = desktop->Record(box);
                ASSERT_NE(record, nullptr);
                EXPECT_EQ(record->owner, main);
                EXPECT_TRUE(record->modal);
                EXPECT_TRUE(record->visible);
                EXPECT_EQ(record->title, "Exit");
                EXPECT_TRUE(desktop->Shows(box, "Save Edit ?"));
                EXPECT_EQ(desktop->Surfaces().Stack().back().id, box);
            });
            s.Key('N');
        }
        platform::RunResult r = s.Run("");
        EXPECT_EQ(r.ended, Ending::Returned);
        EXPECT_EQ(Boxes().size(), modified ? 1u : 0u);
        if (modified) {
            EXPECT_TRUE(Destroyed(*desktop, box));
        }
        EXPECT_TRUE(Destroyed(*desktop, main));
        EXPECT_TRUE(desktop->Surfaces().Stack().empty());
        ResetProgramState();
        Boxes().clear();
    }
}

// While a modal dialog holds the main window, closing it from outside is
// refused as a click on it would be.
TEST(Desktop, ClosingFromOutsideIsRefusedWhileAModalDialogHoldsTheWindow) {
    auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
    HeadlessSession s(desktop);
    SurfaceId main = 0, about = 0;
    PostCommand(s, IDM_ABOUT);
    s.Then([&] {
        main = desktop->SurfaceOf(SurfaceKind::Main);
        about = desktop->SurfaceOf(SurfaceKind::Dialog);
        ASSERT_NE(about, 0u);
        desktop->CloseFromOutside(main);
    });
    s.Then([&] {
        EXPECT_EQ(s.Beeps(), 1);
        EXPECT_NE(desktop->Record(main), nullptr);
        EXPECT_NE(desktop->Record(about), nullptr);
        EXPECT_TRUE(Boxes().empty());
    });
    s.Key(VK_ESCAPE);
    s.Then([&] {
        EXPECT_TRUE(Destroyed(*desktop, about));
        EXPECT_NE(desktop->Record(main), nullptr);
    });
    EXPECT_EQ(s.Run("").ended, Ending::StillRunning);
}

// Dialogs are surfaces owned by the main window, modal or not, and go when they end.
TEST(Desktop, ADialogsSurfaceBelongsToTheMainWindowAndGoesWhenItEnds) {
    struct Case {
        const char* name;
        UINT command;
        bool modal;
        const char* shows;
    };
    for (const Case& c : {Case{"About", IDM_ABOUT, true, "Version 1.01"}, Case{"Find", IDM_FIND, false, "Find Next"}}) {
        SCOPED_TRACE(c.name);
        auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
        HeadlessSession s(desktop);
        SurfaceId main = 0, dialog = 0;
        PostCommand(s, c.command);
        s.Then([&] {
            main = desktop->SurfaceOf(SurfaceKind::Main);
            dialog = desktop->SurfaceOf(SurfaceKind::Dialog);
            const SurfaceRecord* record = desktop->Record(dialog);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->owner, main);
            EXPECT_EQ(record->modal, c.modal);
            EXPECT_TRUE(record->visible);
            EXPECT_EQ(record->title, WindowTitle(GetActiveWindow()));
            EXPECT_TRUE(desktop->Shows(dialog, c.shows));
            // Its caption is the desktop's: the surface starts with the dialog's client area.
            RECT window, client;
            GetWindowRect(GetActiveWindow(), &window);
            GetClientRect(GetActiveWindow(), &client);
            EXPECT_EQ(window.right - window.left, client.right);
            EXPECT_EQ(window.bottom - window.top, client.bottom);
        });
        s.Key(VK_ESCAPE);
        s.Then([&] {
            EXPECT_TRUE(Destroyed(*desktop, dialog));
            EXPECT_NE(desktop->Record(main), nullptr);
        });
        EXPECT_EQ(s.Run("").ended, Ending::StillRunning);
        ResetProgramState();
    }
}

// Menus open as pop-ups over the main window, by keys or by a click on the
// bar in the main window's surface.
TEST(Desktop, MenusOpenAsPopupSurfaces) {
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click" : "Alt+F");
        auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
        HeadlessSession s(desktop);
        SurfaceId main = 0, popup = 0;
        s.Then([&] {
            main = desktop->SurfaceOf(SurfaceKind::Main);
            EXPECT_EQ(desktop->SurfaceOf(SurfaceKind::Popup), 0u);
            if (byClick) desktop->ClickIn(main, (int)desktop->Shown(main)[0].find("File") + 1, 0);
        });
        if (!byClick) s.Key('F', KMOD_ALT);
        s.Then([&] {
            popup = desktop->SurfaceOf(SurfaceKind::Popup);
            const SurfaceRecord* record = desktop->Record(popup);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->owner, main);
            EXPECT_TRUE(record->visible);
            EXPECT_TRUE(desktop->Shows(popup, "New"));
            EXPECT_TRUE(desktop->Shows(popup, "Open"));
            EXPECT_FALSE(desktop->Shows(main, "Open"));
            // Under the menu bar of the main window.
            EXPECT_EQ(record->rect.top, desktop->Record(main)->rect.top + GetSystemMetrics(SM_CYMENU));
        });
        s.Key(VK_ESCAPE);
        s.Key(VK_ESCAPE);
        s.Then([&] { EXPECT_TRUE(Destroyed(*desktop, popup)); });
        s.Run("");
        ResetProgramState();
    }
}

// Sized from outside, the window takes the new size and the editor follows
// (WM_SIZE); moved, only its place changes. Neither is sent back.
TEST(Desktop, PlacedFromOutsideTheWindowAndItsEditorFollow) {
    auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
    HeadlessSession s(desktop);
    SurfaceId main = 0;
    int placements = 0;
    s.Then([&] {
        main = desktop->SurfaceOf(SurfaceKind::Main);
        placements = desktop->Placements();
        desktop->PlaceFromOutside(main, RECT{100, 50, 740, 450});
    });
    s.Then([&] {
        RECT window, edit;
        GetWindowRect(ps.hwndMain, &window);
        EXPECT_TRUE(Same(window, RECT{100, 50, 740, 450}));
        GetWindowRect(ps.hwndEdit, &edit);
        EXPECT_EQ(edit.right - edit.left, 640);
        EXPECT_EQ(edit.bottom - edit.top, 400 - GetSystemMetrics(SM_CYMENU));
        EXPECT_TRUE(Same(desktop->Record(main)->rect, RECT{100, 50, 740, 450}));
        EXPECT_EQ(desktop->Shown(main).size(), 25u);
        EXPECT_EQ(desktop->Shown(main)[0].size(), 80u);
        EXPECT_EQ(desktop->Placements(), placements);
        desktop->PlaceFromOutside(main, RECT{10, 20, 650, 420});
    });
    s.Then([&] {
        RECT window, edit;
        GetWindowRect(ps.hwndMain, &window);
        EXPECT_TRUE(Same(window, RECT{10, 20, 650, 420}));
        GetWindowRect(ps.hwndEdit, &edit);
        EXPECT_TRUE(Same(edit, RECT{10, 20 + GetSystemMetrics(SM_CYMENU), 650, 420}));
        EXPECT_EQ(desktop->Placements(), placements);
    });
    s.Run("");
}

// The window's title goes to its surface whenever it changes.
TEST(Desktop, TheTitleFollowsSetWindowText) {
    ScratchDir dir;
    WriteBytes(dir / "kept.lsp", "(a b)");
    auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
    HeadlessSession s(desktop);
    s.Then([&] {
        const SurfaceRecord* record = desktop->Record(desktop->SurfaceOf(SurfaceKind::Main));
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->title.find("kept.lsp"), std::string::npos) << record->title;
        EXPECT_EQ(record->title, WindowTitle(ps.hwndMain));
        SetWindowText(ps.hwndMain, "other");
        EXPECT_EQ(record->title, "other");
    });
    s.Run(dir / "kept.lsp");
}

// The system menu is a pop-up too; with the caption the desktop's, it opens
// at the window's top-left.
TEST(Desktop, TheSystemMenuOpensAsAPopupAtTheWindowsTop) {
    auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
    HeadlessSession s(desktop);
    s.Key(VK_SPACE, KMOD_ALT);
    s.Then([&] {
        SurfaceId main = desktop->SurfaceOf(SurfaceKind::Main);
        SurfaceId popup = desktop->SurfaceOf(SurfaceKind::Popup);
        const SurfaceRecord* record = desktop->Record(popup);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->owner, main);
        EXPECT_EQ(record->rect.left, desktop->Record(main)->rect.left);
        EXPECT_EQ(record->rect.top, desktop->Record(main)->rect.top);
        EXPECT_TRUE(desktop->Shows(popup, "Close"));
    });
    s.Key(VK_ESCAPE);
    s.Then([&] { EXPECT_EQ(desktop->SurfaceOf(SurfaceKind::Popup), 0u); });
    s.Run("");
}

// The desktop gives the keyboard to a window (a click on its frame, a switch
// between windows): it becomes the active one and typing goes there; a window
// held by its modal dialog stays behind the dialog.
TEST(Desktop, ActivatedFromOutsideAWindowTakesTheKeys) {
    auto* desktop = new HeadlessDesktop(DesktopCols, DesktopRows);
    HeadlessSession s(desktop);
    SurfaceId main = 0, find = 0;
    HWND findWindow = 0;
    PostCommand(s, IDM_FIND);
    s.Then([&] {
        main = desktop->SurfaceOf(SurfaceKind::Main);
        find = desktop->SurfaceOf(SurfaceKind::Dialog);
        findWindow = GetActiveWindow();
        desktop->ActivateFromOutside(main);
    });
    s.Type("ab");
    s.Then([&] {
        EXPECT_EQ(EditorText(), "ab");
        EXPECT_NE(GetActiveWindow(), findWindow);
        desktop->ActivateFromOutside(find);
    });
    s.Type("x");
    s.Then([&] {
        EXPECT_EQ(GetActiveWindow(), findWindow);
        EXPECT_EQ(EditorText(), "ab");
        EXPECT_TRUE(desktop->Shows(find, "x"));
    });
    s.Key(VK_ESCAPE);
    PostCommand(s, IDM_ABOUT);
    HWND about = 0;
    s.Then([&] {
        about = GetActiveWindow();
        desktop->ActivateFromOutside(main);
    });
    s.Type("y");
    s.Then([&] {
        EXPECT_EQ(GetActiveWindow(), about);
        EXPECT_EQ(EditorText(), "ab");
    });
    s.Key(VK_RETURN);
    EXPECT_EQ(s.Run("").ended, Ending::StillRunning);
}
