// The X front end's surfaces on a display: placements of the program's own
// are not reported back, moves from outside are, in root pixels; a shown
// pop-up holds the pointer until it goes.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <cstdlib>
#include <vector>

#include "platform/frontend/x11/x11_frontend.h"
#include "tests/x11/program_window.h"

using namespace platform;

namespace {

// Runs the front end against a real X server and checks it from a second client connection, so the
// results are what the server holds and not what the front end believes. SetUp opens both
// connections or skips the test. Each test then creates and shows surfaces through the front end,
// drains its events to reach a known state, and acts or asks through the other connection.
// Draining between steps matters, since events left from an earlier step would be counted in the
// next.
class X11SurfacesOnDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* name = getenv("DISPLAY");
        if (!name || !*name || !(other = XOpenDisplay(nullptr)))
            GTEST_SKIP() << "no X display (tests/x11/run_on_display.sh runs this under Xvfb)";
        std::string problem;
        ASSERT_TRUE(frontEnd.Open(&problem)) << problem;
    }
    void TearDown() override {
        // Runs after a skipped SetUp too, when there may be no connection to close.
        if (other) XCloseDisplay(other);
    }

    // What the front end reports within a while, the connection flushed first.
    std::vector<InputEvent> Drain(int ms = 300) {
        std::vector<InputEvent> got;
        InputEvent event;
        uint32_t start = frontEnd.NowMs();
        // Runs for the whole time even when events arrive early, so an empty result means nothing
        // came in all of it. The unsigned difference stays right if the clock wraps.
        while (frontEnd.NowMs() - start < static_cast<uint32_t>(ms))
            if (frontEnd.NextEvent(&event, 20)) got.push_back(event);
        return got;
    }

    // The program's viewable windows, as another client sees them.
    std::vector<Window> ProgramWindows() {
        std::vector<Window> found;
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        // Lists only the root's direct children; a window nested deeper is not found.
        XQueryTree(other, DefaultRootWindow(other), &rootReturn, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(other, children[i], &attributes) && attributes.map_state == IsViewable &&
                IsProgramWindow(other, children[i]))
                found.push_back(children[i]);
        }
        if (children) XFree(children);
        return found;
    }

    static SurfaceSpec Spec(SurfaceKind kind, RECT rect, SurfaceId owner = 0) {
        SurfaceSpec spec;
        spec.kind = kind;
        spec.rect = rect;
        spec.owner = owner;
        spec.title = "test";
        return spec;
    }

    X11FrontEnd frontEnd;
    Display* other = nullptr;
};

// With no placement among the events, last is left untouched.
int Placements(const std::vector<InputEvent>& events, InputEvent* last = nullptr) {
    int count = 0;
    for (const InputEvent& event : events)
        if (event.kind == EventKind::SurfacePlaced) {
            ++count;
            if (last) *last = event;
        }
    return count;
}

}  // namespace

TEST_F(X11SurfacesOnDisplay, OwnPlacementsAreNoNewsAndMovesFromOutsideAre) {
    SurfaceId main = frontEnd.CreateSurface(Spec(SurfaceKind::Main, RECT{100, 100, 400, 300}));
    frontEnd.ShowSurface(main, true);
    // Takes up the events from creating and showing, which would otherwise count as placements
    // below.
    Drain();
    std::vector<Window> windows = ProgramWindows();
    ASSERT_EQ(windows.size(), 1u);

    // Several in a row, their notices coming back after the last was asked for.
    frontEnd.PlaceSurface(main, RECT{50, 60, 450, 360}, false);
    frontEnd.PlaceSurface(main, RECT{70, 80, 470, 380}, false);
    // Same corner as before, only the size changes: 370 - 70 gives the width of 300 expected
    // below.
    frontEnd.PlaceSurface(main, RECT{70, 80, 370, 280}, false);
    EXPECT_EQ(Placements(Drain()), 0);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(other, windows[0], &attributes));
    EXPECT_EQ(attributes.x, 70);
    EXPECT_EQ(attributes.width, 300);

    XMoveResizeWindow(other, windows[0], 10, 20, 320, 240);
    // Waits until the server has handled the move, so its notice is under way before the draining
    // starts.
    XSync(other, False);
    InputEvent placed;
    EXPECT_EQ(Placements(Drain(), &placed), 1);
    EXPECT_EQ(placed.surface, main);
    EXPECT_EQ(placed.rect.left, 10);
    EXPECT_EQ(placed.rect.top, 20);
    // The request gave a width, the event gives an edge: 10 + 320 = 330, and 20 + 240 = 260 for
    // the bottom.
    EXPECT_EQ(placed.rect.right, 330);
    EXPECT_EQ(placed.rect.bottom, 260);
}

TEST_F(X11SurfacesOnDisplay, AShownPopupHoldsThePointerUntilItGoes) {
    SurfaceId main = frontEnd.CreateSurface(Spec(SurfaceKind::Main, RECT{100, 100, 400, 300}));
    frontEnd.ShowSurface(main, true);
    SurfaceId popup = frontEnd.CreateSurface(Spec(SurfaceKind::Popup, RECT{100, 120, 200, 220}, main));
    frontEnd.ShowSurface(popup, true);
    Drain(100);
    Window root = DefaultRootWindow(other);
    // Must come from the other connection: the server refuses a grab only while a different client
    // holds the pointer.
    EXPECT_EQ(XGrabPointer(other, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
              AlreadyGrabbed);
    frontEnd.DestroySurface(popup);
    Drain(100);
    EXPECT_EQ(XGrabPointer(other, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
              GrabSuccess);
    XUngrabPointer(other, CurrentTime);
    XSync(other, False);
}
