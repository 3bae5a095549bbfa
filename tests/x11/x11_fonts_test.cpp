// Font records to fontconfig requests: face aliases, the height convention
// at a DPI, weight and slant; and, where a display is open, what is matched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/x11/x11_fonts.h"

namespace platform {
namespace {

// The record starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
// stays null-terminated even when cut. The pitch stays 0, the default pitch, unless a caller sets
// it.
LOGFONT Font(const char* face, int height, int weight = 0, bool italic = false) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<int16_t>(height);
    lf.lfWeight = static_cast<int16_t>(weight);
    lf.lfItalic = italic ? 1 : 0;
    strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

TEST(X11Fonts, ClassicFacesAndTheFixedSystemFontAreMonospace) {
    const std::vector<std::string> monospace = {"monospace"};
    for (const char* face : {"Fixedsys", "fixedsys", "Terminal", "System", ""})
        EXPECT_EQ(FamiliesForFace(face), monospace) << face;
    // Variable pitch changes only the system font: the classic faces are fixed whatever is asked.
    EXPECT_EQ(FamiliesForFace("System", true), (std::vector<std::string>{"sans-serif"}));
    // The face name is matched without regard to case, with variable pitch as without.
    EXPECT_EQ(FamiliesForFace("system", true), (std::vector<std::string>{"sans-serif"}));
    for (const char* face : {"Fixedsys", "Terminal", ""}) EXPECT_EQ(FamiliesForFace(face, true), monospace) << face;
    std::vector<std::string> courier = FamiliesForFace("Courier");
    // This check ends the test on failure, because front and back on an empty vector are
    // undefined. The families between the two ends are left open.
    ASSERT_GE(courier.size(), 2u);
    EXPECT_EQ(courier.front(), "Courier New");
    EXPECT_EQ(courier.back(), "monospace");
    EXPECT_EQ(FamiliesForFace("DejaVu Sans Mono"), (std::vector<std::string>{"DejaVu Sans Mono", "monospace"}));
}

// One font record and what it must ask for: `cell` tells whether `pixels` measures the whole cell
// or the character height alone.
struct HeightCase {
    const char* face;
    int lfHeight;
    double dpi;
    bool cell;
    double pixels;
};

TEST(X11Fonts, HeightFollowsTheRecordsConventionAtTheDisplaysDpi) {
    // Heights scale by dpi / 96: 12 at 144 gives 18, 16 at 120 gives 20. The default is in points,
    // 9 * 96 / 72 = 12 pixels. Fixedsys ignores lfHeight, its sign included: -40 still asks for a
    // cell, 15 * 192 / 96 = 30.
    const HeightCase cases[] = {
        {"DejaVu Sans Mono", -12, 96, false, 12},  // negative: the character height
        {"DejaVu Sans Mono", -12, 144, false, 18},
        {"DejaVu Sans Mono", 20, 96, true, 20},    // positive: the cell height
        {"DejaVu Sans Mono", 20, 192, true, 40},
        {"DejaVu Sans Mono", 0, 96, false, 12},    // zero: the default 9 points
        {"Courier", -16, 120, false, 20},
        {"Fixedsys", 9, 96, true, 15},             // one size, whatever is asked
        {"Fixedsys", -40, 192, true, 30},
        {"Terminal", 30, 96, true, 12},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.lfHeight) + " at " + std::to_string(c.dpi));
        FontRequest request = RequestForFont(Font(c.face, c.lfHeight), c.dpi);
        EXPECT_EQ(request.height.cell, c.cell);
        EXPECT_DOUBLE_EQ(request.height.pixels, c.pixels);
    }
}

TEST(X11Fonts, WeightSlantAndPitchReachTheRequest) {
    // The helper's weight of 0 names no weight, and the request must turn it into FW_NORMAL.
    FontRequest plain = RequestForFont(Font("DejaVu Sans Mono", -12), 96);
    EXPECT_EQ(plain.weight, FW_NORMAL);
    EXPECT_FALSE(plain.italic);
    FontRequest bold = RequestForFont(Font("DejaVu Sans Mono", -12, FW_BOLD, true), 96);
    EXPECT_EQ(bold.weight, FW_BOLD);
    EXPECT_TRUE(bold.italic);
    LOGFONT fixed = Font("Some Face", -12);
    EXPECT_TRUE(RequestForFont(fixed, 96).fixedPitch);  // its fallback is monospace
    EXPECT_TRUE(RequestForFont(Font("Fixedsys", 9), 96).fixedPitch);
}

// Height 16 is positive and so a cell height; the pitch passed in is all that tells one system
// font from another.
LOGFONT SystemFont(BYTE pitch) {
    LOGFONT lf = Font("System", 16);
    lf.lfPitchAndFamily = pitch;
    return lf;
}

TEST(X11Fonts, TheSystemFontIsASansFaceOfItsCellHeightAtTheDpi) {
    FontRequest request = RequestForFont(SystemFont(VARIABLE_PITCH | FF_SWISS), 96);
    EXPECT_EQ(request.families, (std::vector<std::string>{"sans-serif"}));
    EXPECT_FALSE(request.fixedPitch);
    EXPECT_TRUE(request.height.cell);
    EXPECT_DOUBLE_EQ(request.height.pixels, 16);
    // The cell scales with the display: 16 * 120 / 96 = 20.
    EXPECT_DOUBLE_EQ(RequestForFont(SystemFont(VARIABLE_PITCH | FF_SWISS), 120).height.pixels, 20);
    EXPECT_TRUE(VariablePitch(SystemFont(VARIABLE_PITCH | FF_SWISS)));
    FontRequest fixed = RequestForFont(SystemFont(FIXED_PITCH), 96);
    EXPECT_EQ(fixed.families, (std::vector<std::string>{"monospace"}));
    EXPECT_TRUE(fixed.fixedPitch);
    EXPECT_FALSE(VariablePitch(SystemFont(FIXED_PITCH)));
    // Font leaves the pitch at 0, and the default pitch does not count as variable.
    EXPECT_FALSE(VariablePitch(Font("DejaVu Sans Mono", -12)));
}

TEST(X11Fonts, DpiComesFromXftDpiElse96) {
    EXPECT_DOUBLE_EQ(DpiFromResources(nullptr), 96);
    EXPECT_DOUBLE_EQ(DpiFromResources(""), 96);
    EXPECT_DOUBLE_EQ(DpiFromResources("Xft.dpi:\t120\n"), 120);
    // The entry must be found between other lines, and with a space as well as a tab after the
    // colon.
    EXPECT_DOUBLE_EQ(DpiFromResources("Xft.antialias:\t1\nXft.dpi: 144\nXft.hinting: 1\n"), 144);
    EXPECT_DOUBLE_EQ(DpiFromResources("Xft.dpi:\t96.5"), 96.5);
    // A value that is no number, or the 0 below, falls back to 96; scaling by 0 would leave fonts
    // without a height.
    EXPECT_DOUBLE_EQ(DpiFromResources("Xft.dpi:\tlarge\n"), 96);
    EXPECT_DOUBLE_EQ(DpiFromResources("Xft.dpi:\t0\n"), 96);
    // The name must match whole: Xft.dpiX only starts like Xft.dpi.
    EXPECT_DOUBLE_EQ(DpiFromResources("Xft.dpiX:\t200\n"), 96);
}

// Matching needs an X display: run under the virtual X server by tests/x11/test_fonts.sh.
class X11FontsOnDisplay : public ::testing::Test {
  protected:
    // One connection for the suite: Xft keeps its own state per display.
    static Display* SharedDisplay() {
        // Opened on first use and not closed here, so it outlives each test's cache. A null result
        // is remembered too: without a display, later tests skip without trying again.
        static Display* display = [] {
            const char* name = getenv("DISPLAY");
            return name && *name ? XOpenDisplay(nullptr) : nullptr;
        }();
        return display;
    }
    void SetUp() override {
        display = SharedDisplay();
        // The skip returns from SetUp with cache still null; GoogleTest does not run the test body
        // after it.
        if (!display) GTEST_SKIP() << "no X display (tests/x11/test_fonts.sh runs this under Xvfb)";
        // Each test gets a fresh cache. At 96 DPI the heights in the records are pixels as they
        // stand, so a cell of 20 must measure 20.
        cache = std::make_unique<X11FontCache>(display, DefaultScreen(display), 96);
    }
    Display* display = nullptr;
    std::unique_ptr<X11FontCache> cache;
};

TEST_F(X11FontsOnDisplay, AMissingFaceIsTheMonospaceFace) {
    // Fixedsys stands for whatever font the machine matches to monospace, so the comparison does
    // not depend on one family being installed.
    std::string monospace = cache->MatchedFamily(Font("Fixedsys", 9));
    EXPECT_FALSE(monospace.empty());
    EXPECT_EQ(cache->MatchedFamily(Font("No Such Face At All", -12)), monospace);
}

TEST_F(X11FontsOnDisplay, CellHeightsAreExactAndBiggerFontsAreBigger) {
    EXPECT_EQ(cache->Measure(Font("DejaVu Sans Mono", 20)).charHeight, 20);
    // The 9 in the record is ignored: this face has one cell height, 15 at 96 DPI.
    EXPECT_EQ(cache->Measure(Font("Fixedsys", 9)).charHeight, 15);
    // Negative heights set the character height, and the cell around it depends on the font, so
    // only the order of the two sizes is checked.
    FontMetrics small = cache->Measure(Font("DejaVu Sans Mono", -12));
    FontMetrics large = cache->Measure(Font("DejaVu Sans Mono", -24));
    EXPECT_GT(large.charHeight, small.charHeight);
    EXPECT_GT(large.charWidth, small.charWidth);
    EXPECT_GT(small.ascent, 0);
    // One record, one font: the cache hands back the same one.
    EXPECT_EQ(&cache->Get(Font("DejaVu Sans Mono", -12)), &cache->Get(Font("DejaVu Sans Mono", -12)));
}

TEST_F(X11FontsOnDisplay, AFixedPitchCellIsAsWideAsTheFacesLettersNotItsWidestGlyph) {
    // Noto Sans Mono holds symbols far wider than its letters; the others are here for contrast.
    for (const char* face : {"Fixedsys", "Courier", "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono"}) {
        const FontMetrics metrics = cache->Measure(Font(face, -16));
        // Width at most 0.8 of the height, in whole numbers: a cell 20 high may be 16 wide (160 <=
        // 160) but not 17 (170).
        EXPECT_LE(metrics.charWidth * 10, metrics.charHeight * 8) << face << ": " << metrics.charWidth << " wide";
    }
}

TEST_F(X11FontsOnDisplay, TheSystemFontIsProportionalAndSans) {
    // The two records differ in pitch alone, so the differences in family and width below come
    // from it.
    const LOGFONT system = SystemFont(VARIABLE_PITCH | FF_SWISS);
    const LOGFONT fixed = SystemFont(FIXED_PITCH);
    std::string sans = cache->MatchedFamily(system);
    EXPECT_FALSE(sans.empty());
    // This holds only where sans-serif and monospace are matched to different families, so the
    // machine needs a font for each.
    EXPECT_NE(sans, cache->MatchedFamily(fixed));
    EXPECT_EQ(cache->Measure(system).charHeight, 16);
    EXPECT_EQ(cache->Measure(fixed).charHeight, 16);

    const X11Font& font = cache->Get(system);
    EXPECT_TRUE(font.proportional);
    const std::vector<FcChar32> narrow = {'i', 'i', 'i', 'i'}, wide = {'W', 'W', 'W', 'W'};
    EXPECT_LT(cache->Width(font, narrow), cache->Width(font, wide));
    // Four equal letters must take exactly four advances, with nothing gained or lost to rounding
    // along the run.
    EXPECT_EQ(cache->Width(font, wide), 4 * cache->Advance(font, 'W'));
    // The average letter lies between the narrowest and the widest.
    const int average = cache->Measure(system).charWidth;
    // Both bounds are strict: an average equal to the advance of 'i' or of 'W' fails.
    EXPECT_GT(average, cache->Advance(font, 'i'));
    EXPECT_LT(average, cache->Advance(font, 'W'));

    // A fixed-pitch record keeps every character one cell, whatever its glyphs.
    const X11Font& cells = cache->Get(fixed);
    EXPECT_FALSE(cells.proportional);
    EXPECT_EQ(cache->Width(cells, narrow), cache->Width(cells, wide));
    // Four characters take four cells, narrow and wide alike, where the proportional font above
    // gave two different widths.
    EXPECT_EQ(cache->Width(cells, narrow), 4 * cache->Measure(fixed).charWidth);
}

}  // namespace
}  // namespace platform
