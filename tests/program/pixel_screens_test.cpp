// The program's screens in the pixel look, through the real WinMain on a
// 640x480 pixel screen, compared with reviewed reference images.
//
// The references are binary PPM files in tests/images. After a deliberate
// change of the look, write them anew and review every one before committing:
//   ZP_WRITE_IMAGES=1 build/tests/zornpad_tests --gtest_filter='PixelScreens.*'
//   scripts/ppm-to-png tests/images/about.ppm /tmp/about.png   (then look at the PNG)
// A failing comparison leaves the screen it saw beside the build as
// <name>.seen.ppm in the temporary directory, for the same review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/frontend/pixel_canvas.h"
#include "tests/program/program_test_support.h"

using namespace platform;
using namespace zptest;

namespace {

constexpr PixelScreen screen{640, 480};

const char* const sampleText = "(defun greet (name)\r\n  (format t \"Hello, ~a!~%\" name))\r\n";

// Compares the screen as last presented with the reference image `name`, or
// writes the reference when ZP_WRITE_IMAGES is set.
void ExpectScreenMatches(HeadlessSession& s, const std::string& name) {
    const std::string reference = std::string(ZP_TEST_IMAGES) + "/" + name + ".ppm";
    if (std::getenv("ZP_WRITE_IMAGES")) {
        ASSERT_TRUE(s.SaveImage(reference)) << reference;
        return;
    }
    int width = 0, height = 0;
    std::vector<uint32_t> expected;
    ASSERT_TRUE(LoadPpm(reference, &width, &height, &expected))
        << "no reference image " << reference << " (write it with ZP_WRITE_IMAGES=1, then review it)";
    const std::vector<uint32_t>& seen = s.FrontEnd().presentedImage;
    ASSERT_EQ(width, screen.width);
    ASSERT_EQ(height, screen.height);
    ASSERT_EQ(seen.size(), expected.size());
    int differing = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] != expected[i] && differing++ == 0) {
            firstX = (int)(i % width);
            firstY = (int)(i / width);
        }
    if (differing) {
        const std::string saved = std::filesystem::temp_directory_path().string() + "/" + name + ".seen.ppm";
        s.SaveImage(saved);
        ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at (" << firstX << ", " << firstY
                      << "); the screen seen is in " << saved;
    }
}

// The program started on the pixel screen with some Lisp in the editor.
void StartWithText(HeadlessSession& s) {
    s.Then([] {
        SetEditorText(sampleText);
        Select(0, 0);
    });
}

}  // namespace

TEST(PixelScreens, MainWindowWithTheFileMenuOpen) {
    ScratchDir dir;
    HeadlessSession s(screen);
    StartWithText(s);
    s.Key('F', KMOD_ALT);
    s.Then([&] {
        // The caption is active, the drop-down lies under the bar on the client area.
        EXPECT_EQ(s.Pixel(320, 2), GetSysColor(COLOR_ACTIVECAPTION));
        ExpectScreenMatches(s, "file_menu");
    });
    s.Run("");
}

TEST(PixelScreens, AboutBox) {
    ScratchDir dir;
    HeadlessSession s(screen);
    StartWithText(s);
    PostCommand(s, IDM_ABOUT);
    s.Then([&] { ExpectScreenMatches(s, "about"); });
    s.Run("");
}

TEST(PixelScreens, MessageBoxAskingToSave) {
    ScratchDir dir;
    HeadlessSession s(screen);
    StartWithText(s);
    s.Then([] { ps.fModified = 1; });
    PostCommand(s, IDM_NEW);
    s.Then([&] {
        ASSERT_EQ(Boxes().size(), 1u);
        ExpectScreenMatches(s, "message_box");
    });
    s.Run("");
}

TEST(PixelScreens, FindDialog) {
    ScratchDir dir;
    HeadlessSession s(screen);
    StartWithText(s);
    PostCommand(s, IDM_FIND);
    s.Type("greet");
    s.Then([&] { ExpectScreenMatches(s, "find"); });
    s.Run("");
}
