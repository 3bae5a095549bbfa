// Top-level windows as the front end's surfaces: made, shown, stacked and
// destroyed with their windows; on a desktop each draws in its own pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/headless/headless.h"
#include "platform/frontend/headless/headless_desktop.h"

using namespace platform;

namespace {

LRESULT PaintTitleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        char text[64];
        int n = GetWindowText(hwnd, text, sizeof text);
        RECT client;
        GetClientRect(hwnd, &client);
        // The window's title on every row of its client area.
        for (int y = 0; y < client.bottom; y += 16) TextOut(hdc, 0, y, text, n);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterPaintClass() {
    WNDCLASS wc{};
    wc.lpfnWndProc = PaintTitleProc;
    wc.lpszClassName = "TITLED";
    ASSERT_TRUE(RegisterClass(&wc));
}

std::vector<SurfaceId> StackIds(const SurfaceTable& table) {
    std::vector<SurfaceId> ids;
    for (const SurfaceRecord& r : table.Stack()) ids.push_back(r.id);
    return ids;
}

}  // namespace

TEST(Surfaces, EachTopLevelWindowHasOneKeptInStepWithIt) {
    HeadlessSession s(100, 30);
    RegisterPaintClass();
    const SurfaceTable& table = s.FrontEnd().Surfaces();
    HWND main = CreateWindow("TITLED", "Main", WS_OVERLAPPEDWINDOW, 8, 16, 400, 300, 0, 0, 1, nullptr);
    ASSERT_EQ(table.Stack().size(), 1u);
    const SurfaceId mainSurface = table.Stack()[0].id;
    EXPECT_EQ(table.Stack()[0].kind, SurfaceKind::Main);
    EXPECT_FALSE(table.Stack()[0].visible);
    // Children are drawn in their top-level window's surface.
    CreateWindow("TITLED", "child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main, 0, 1, nullptr);
    EXPECT_EQ(table.Stack().size(), 1u);
    ShowWindow(main, SW_SHOW);
    EXPECT_TRUE(table.Find(mainSurface)->visible);
    MoveWindow(main, 16, 32, 320, 160, TRUE);
    EXPECT_EQ(table.Find(mainSurface)->rect.left, 16);
    EXPECT_EQ(table.Find(mainSurface)->rect.bottom, 192);
    SetWindowText(main, "Renamed");
    EXPECT_EQ(table.Find(mainSurface)->title, "Renamed");

    HWND dialog = CreateWindow("TITLED", "Dialog", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 40, 40, 200, 100,
                               main, 0, 1, nullptr);
    HWND popup = CreateWindow("TITLED", "", WS_POPUP | WS_BORDER, 48, 48, 80, 48, dialog, 0, 1, nullptr);
    ASSERT_EQ(table.Stack().size(), 3u);
    const SurfaceId dialogSurface = table.Stack()[1].id, popupSurface = table.Stack()[2].id;
    EXPECT_EQ(table.Find(dialogSurface)->kind, SurfaceKind::Dialog);
    EXPECT_EQ(table.Find(dialogSurface)->owner, mainSurface);
    EXPECT_FALSE(table.Find(dialogSurface)->modal);
    EXPECT_EQ(table.Find(popupSurface)->kind, SurfaceKind::Popup);
    EXPECT_EQ(table.Find(popupSurface)->owner, dialogSurface);

    // Activating the main window raises it and the windows it owns above it,
    // in the core's own order.
    HWND other = CreateWindow("TITLED", "Other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 1, nullptr);
    const SurfaceId otherSurface = table.Stack().back().id;
    ShowWindow(other, SW_SHOW);
    EXPECT_EQ(table.Stack().back().id, otherSurface);
    SetActiveWindow(main);
    EXPECT_EQ(StackIds(table), (std::vector<SurfaceId>{popupSurface, otherSurface, mainSurface, dialogSurface}));
    (void)popup;

    // Destroying a window destroys the surfaces it owns first.
    DestroyWindow(main);
    EXPECT_EQ(table.Destroyed(), (std::vector<SurfaceId>{popupSurface, dialogSurface, mainSurface}));
    EXPECT_EQ(StackIds(table), std::vector<SurfaceId>{otherSurface});
}

// A dialog made while its owner is disabled holds the owner's input: modal.
TEST(Surfaces, ADialogMadeWhileItsOwnerIsDisabledIsModal) {
    HeadlessSession s(100, 30);
    RegisterPaintClass();
    HWND main = CreateWindow("TITLED", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 1, nullptr);
    EnableWindow(main, FALSE);
    CreateWindow("TITLED", "Box", WS_POPUP | WS_CAPTION, 40, 40, 200, 100, main, 0, 1, nullptr);
    const SurfaceRecord& box = s.FrontEnd().Surfaces().Stack().back();
    EXPECT_EQ(box.kind, SurfaceKind::Dialog);
    EXPECT_TRUE(box.modal);
}

// On a desktop each surface has its own pixels: a pop-up over a window hides
// none of it, and each draws from its own top-left.
TEST(Surfaces, OnADesktopEachSurfaceDrawsInItsOwnPixels) {
    auto* desktop = new HeadlessDesktop(64, 24);
    HeadlessSession s(desktop);
    RegisterPaintClass();
    HWND main = CreateWindow("TITLED", "mainmainmain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 32, 160, 96, 0, 0,
                             1, nullptr);
    HWND popup = CreateWindow("TITLED", "pop", WS_POPUP | WS_VISIBLE, 96, 48, 64, 32, main, 0, 1, nullptr);
    s.Pump();
    const SurfaceId mainSurface = desktop->SurfaceOf(SurfaceKind::Main);
    const SurfaceId popupSurface = desktop->SurfaceOf(SurfaceKind::Popup);
    std::vector<std::string> mainRows = desktop->Shown(mainSurface);
    std::vector<std::string> popupRows = desktop->Shown(popupSurface);
    // No frame or caption: the client area starts at the surface's top-left.
    ASSERT_EQ(mainRows.size(), 6u);
    for (const std::string& row : mainRows) EXPECT_EQ(row.substr(0, 12), "mainmainmain");
    ASSERT_EQ(popupRows.size(), 2u);
    for (const std::string& row : popupRows) EXPECT_EQ(row.substr(0, 3), "pop");
    // Nothing lands on the desktop itself.
    EXPECT_FALSE(s.ScreenContains("main"));
    (void)popup;
}

// A mouse event names its surface; its point is within that surface, and it
// goes to that surface's window even where another window lies above it on
// the desktop.
TEST(Surfaces, OnADesktopAClickLandsWhereItIsInItsSurface) {
    auto* desktop = new HeadlessDesktop(64, 24);
    HeadlessSession s(desktop);
    static POINT clicked{-1, -1};
    static HWND clickedWindow = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_LBUTTONDOWN) {
            clicked = POINT{(int16_t)LOWORD(lParam), (int16_t)HIWORD(lParam)};
            clickedWindow = hwnd;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    };
    wc.lpszClassName = "CLICKED";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND below = CreateWindow("CLICKED", "Below", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 32, 160, 96, 0, 0, 1, nullptr);
    SurfaceId belowSurface = desktop->SurfaceOf(SurfaceKind::Main);
    HWND above = CreateWindow("CLICKED", "Above", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 64, 16, 160, 96, 0, 0, 1, nullptr);
    ASSERT_EQ(GetActiveWindow(), above);
    s.Then([&] { desktop->ClickIn(belowSurface, 3, 2); });
    s.Then([&] {
        EXPECT_EQ(clickedWindow, below);
        EXPECT_EQ(clicked.x, 3 * 8 + 4);
        EXPECT_EQ(clicked.y, 2 * 16 + 8);
        EXPECT_EQ(GetActiveWindow(), below);
    });
    s.Pump();
}
