/*
 * Checks the font dialog from its parts up to the whole: the conversion between pixel heights and
 * points, the merged list of fixed-pitch faces, the sixteen basic colours, and then the dialog
 * itself. The dialog tests queue input on a headless session and let Pump play it while ChooseFont
 * waits inside the first queued callback, so a record's final state is read after Pump. Expected
 * values often come from the helpers tested earlier, since the list of faces depends on the fonts
 * of the machine. Face checks ask fontconfig directly, as a second opinion on the list.
 */
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <strings.h>

#include "platform/api/platform.h"
#include "platform/dialogs/basic_colors.h"
#include "platform/dialogs/choose_font_dialog.h"
#include "platform/dialogs/font_list.h"
#include "platform/dialogs/font_points.h"
#include "platform/frontend/frontend.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/common_dialog_test_util.h"
#include "platform/gdi/palette.h"

namespace platform {
namespace {

// ---------------------------------------------------------------- sizes

TEST(FontPoints, HeightsShowAsPointsAtNinetySixPixelsAnInch) {
    struct Case {
        int height;
        int points;
    };
    // The sign is ignored and the size is the height times 72 / 96, rounded to the nearest point:
    // 11 pixels are 8.25 and give 8, 9 pixels are 6.75 and give 7. Zero asks for the default size.
    const Case cases[] = {
        {-12, 9}, {12, 9}, {-16, 12}, {-11, 8}, {9, 7}, {-1, 1}, {0, DefaultPointSize}, {-96, 72}, {-32768, 24576},
    };
    for (const Case& c : cases) EXPECT_EQ(PointsFromHeight(c.height), c.points) << c.height;
}

TEST(FontPoints, PointsBecomeNegativeCharacterHeights) {
    struct Case {
        int points;
        int height;
    };
    // The other direction multiplies by 96 / 72 and rounds: 8 points are 10.67 pixels and give
    // -11, 10 points are 13.33 and give -13. The result is negative, which in a LOGFONT means
    // character height and not cell height.
    const Case cases[] = {{9, -12}, {8, -11}, {10, -13}, {11, -15}, {12, -16}, {72, -96}};
    for (const Case& c : cases) EXPECT_EQ(HeightFromPoints(c.points), c.height) << c.points;
}

TEST(FontPoints, EveryListedSizeSurvivesTheRoundTrip) {
    // Both directions round, so this is not a given. Size 10 becomes -13, which is 9.75 points and
    // rounds back to 10.
    for (int size : ListedPointSizes()) EXPECT_EQ(PointsFromHeight(HeightFromPoints(size)), size) << size;
}

TEST(FontPoints, NearestListedSize) {
    struct Case {
        int points;
        int listed;
    };
    // Sizes outside the list are clamped to 8 and 72. A tie goes to the smaller size: 13 lies
    // midway between 12 and 14 and gives 12, and 60 lies midway between 48 and 72 and gives 48.
    const Case cases[] = {{0, 8}, {7, 8}, {9, 9}, {13, 12}, {15, 14}, {30, 28}, {33, 36}, {60, 48}, {61, 72},
                          {500, 72}, {-5, 8}};
    for (const Case& c : cases) EXPECT_EQ(NearestListedSize(c.points), c.listed) << c.points;
}

// ---------------------------------------------------------------- faces

bool SortedWithoutDuplicates(const std::vector<std::string>& faces) {
    // Equal neighbours fail as well as misplaced ones, and case is ignored, so a single pass shows
    // both the order and the absence of duplicates. Empty and one-element lists pass.
    for (size_t i = 1; i < faces.size(); ++i)
        if (strcasecmp(faces[i - 1].c_str(), faces[i].c_str()) >= 0) return false;
    return true;
}

// Compares the exact spelling, unlike the ordering check above, so a face in other capitals does
// not count as present.
bool Contains(const std::vector<std::string>& faces, const char* face) {
    for (const std::string& f : faces)
        if (f == face) return true;
    return false;
}

TEST(FontList, MergesInstalledFacesWithTheSystemsOwn) {
    struct Case {
        std::vector<std::string> installed;
        std::vector<std::string> expected;
    };
    // The system's three faces are present even when nothing is installed. Names that differ only
    // in case are merged and the installed spelling wins. Empty names and names with control
    // characters are dropped. Order goes by bytes with ASCII case ignored, which puts the accented
    // name after "Terminal".
    const Case cases[] = {
        {{}, {"Courier", "Fixedsys", "Terminal"}},
        {{"Mono B", "mono a", "Mono B"}, {"Courier", "Fixedsys", "mono a", "Mono B", "Terminal"}},
        {{"COURIER", "terminal"}, {"COURIER", "Fixedsys", "terminal"}},
        {{"", "Bad\x01Name", "Tab\tName", "Good"}, {"Courier", "Fixedsys", "Good", "Terminal"}},
        {{"Émoji Mono", "Aa"}, {"Aa", "Courier", "Fixedsys", "Terminal", "Émoji Mono"}},
    };
    for (const Case& c : cases) EXPECT_EQ(MergeFixedPitchFaces(c.installed), c.expected);
}

// A font configuration of the test's own, released after use.
struct FontConfig {
    // This call creates a configuration separate from fontconfig's current one, and the caller
    // owns it. That is why the destructor may destroy it, and does so only if loading succeeded.
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~FontConfig() {
        if (config) FcConfigDestroy(config);
    }
};

bool InstalledAsFixedPitch(const std::string& family) {
    // Declared first so that it is destroyed last, after the font set and the pattern have been
    // released by hand.
    FontConfig fc;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The end marker of a variable argument list has to be passed as a pointer. A bare 0 could be
    // passed as an int of another width.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(fc.config, pattern, objects);
    bool fixed = false;
    // One font with fixed spacing is enough for the family to count. The null test covers a
    // listing that failed.
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        // Starts as proportional, and the result code is tested too, so a font that states no
        // spacing does not count as fixed.
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing) == FcResultMatch &&
            (spacing == FC_MONO || spacing == FC_CHARCELL))
            fixed = true;
    }
    // The font set, the object set and the pattern belong to this function. The patterns inside
    // the set are released along with it.
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return fixed;
}

TEST(FontList, OffersOnlyFixedPitchFacesSortedOnce) {
    const std::vector<std::string>& faces = FixedPitchFaces();
    EXPECT_TRUE(SortedWithoutDuplicates(faces));
    for (const char* own : {"Courier", "Fixedsys", "Terminal"}) EXPECT_TRUE(Contains(faces, own)) << own;
    for (const std::string& face : faces) {
        // These three are in the list whether or not they are installed, so fontconfig may know
        // nothing of them.
        if (face == "Courier" || face == "Fixedsys" || face == "Terminal") continue;
        EXPECT_TRUE(InstalledAsFixedPitch(face)) << face;
    }
    // Both calls must return the same object. Callers, this test among them, keep a reference to
    // the list across calls.
    EXPECT_EQ(&FixedPitchFaces(), &faces);
}

TEST(FontList, LeavesOutProportionalFaces) {
    // Whatever proportional families this machine has must not be offered.
    FontConfig fc;
    FcPattern* pattern = FcPatternCreate();
    // The pattern restricts the listing to fonts that declare proportional spacing, and only their
    // family names are requested.
    FcPatternAddInteger(pattern, FC_SPACING, FC_PROPORTIONAL);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(fc.config, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // The string still belongs to the pattern and must not be freed. It is copied into name
        // before the set is destroyed.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        std::string name(reinterpret_cast<const char*>(family));
        // A family may have both proportional and fixed-pitch fonts. Such a family is rightly
        // offered, so it is passed over here.
        if (InstalledAsFixedPitch(name)) continue;
        EXPECT_FALSE(Contains(FixedPitchFaces(), name.c_str())) << name;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

// ---------------------------------------------------------------- colours

TEST(BasicColors, AreTheSixteenClassicPaletteEntries) {
    for (int i = 0; i < BasicColorCount; ++i) {
        // The same mapping as the background table: 0 to 7 stay as they are, 8 becomes 12 and 15
        // becomes 19.
        unsigned entry = i < 8 ? i : i + 4;
        EXPECT_EQ(BasicColorValue(i), SystemPaletteEntry(entry)) << i;
        EXPECT_STRNE(BasicColorName(i), "") << i;
    }
}

TEST(BasicColors, NearestOfRgbAndPaletteRelativeColours) {
    struct Case {
        COLORREF color;
        const char* name;
    };
    // Palette indices and palette-relative values are resolved to a colour before the nearest one
    // is sought, so 0x01000000, index 0, is black. An index beyond the palette counts as black
    // too.
    const Case cases[] = {
        {RGB(250, 5, 5), "Red"},         {PALETTEINDEX(4), "Navy"},        {0x02000000, "Black"},
        {0x01000000, "Black"},           {PALETTEINDEX(19), "White"},      {RGB(200, 200, 200), "Silver"},
        {RGB(120, 130, 125), "Gray"},    {PALETTERGB(0, 250, 250), "Aqua"}, {PALETTEINDEX(999), "Black"},
    };
    for (const Case& c : cases) EXPECT_STREQ(BasicColorName(NearestBasicColor(c.color)), c.name) << std::hex << c.color;
}

// ---------------------------------------------------------------- the dialog

constexpr DWORD programFlags =
    CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FIXEDPITCHONLY;

// The record is cleared first and at most LF_FACESIZE - 1 bytes are copied, so the name always
// ends in a zero and a longer one is cut short. Fields without a parameter stay 0.
LOGFONT Font(const char* face, int height, int weight = FW_NORMAL, int italic = 0, int underline = 0,
             int strikeout = 0) {
    LOGFONT lf{};
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = static_cast<int16_t>(height);
    lf.lfWeight = static_cast<int16_t>(weight);
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeout);
    return lf;
}

// The font command's call: owner the focused editor, the record given, the dialog run by the keys queued.
struct FontRun {
    HeadlessSession session{100, 30};
    LOGFONT lf{};
    CHOOSEFONT cf{};
    // Neither TRUE nor FALSE, so a dialog that never returned is noticed.
    BOOL result = -1;
    FontRun(const LOGFONT& initial, COLORREF color, DWORD flags = programFlags) {
        lf = initial;
        // The accepted record size is this fixed 46 and not the host's sizeof, as
        // RefusesARecordItCannotUse shows.
        cf.lStructSize = 46;
        // The record points into this same object and the callback below holds this, so a FontRun
        // must not be copied or moved.
        cf.lpLogFont = &lf;
        cf.Flags = flags;
        cf.rgbColors = color;
        // Queued, not run. ChooseFont starts when the test calls Pump, and the steps queued after
        // it are played while the dialog is open.
        session.Then([this] {
            cf.hwndOwner = MakeMainWindow("FontTestMain");
            result = ChooseFont(&cf);
        });
    }
    HWND Dialog() const { return GetActiveWindow(); }
};

// The length is bounded because a face name may fill the whole array without a closing zero.
std::string Face(const LOGFONT& lf) { return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)); }

// The dialog offers no choice for these fields, so they must come back as 0 whatever the caller
// had in them. The pitch is set to fixed, and a length below LF_FACESIZE proves that the name has
// its zero.
void ExpectOnlyTheChosenFields(const LOGFONT& lf, const char* what) {
    EXPECT_EQ(lf.lfWidth, 0) << what;
    EXPECT_EQ(lf.lfEscapement, 0) << what;
    EXPECT_EQ(lf.lfOrientation, 0) << what;
    EXPECT_EQ(lf.lfCharSet, 0) << what;
    EXPECT_EQ(lf.lfOutPrecision, 0) << what;
    EXPECT_EQ(lf.lfClipPrecision, 0) << what;
    EXPECT_EQ(lf.lfQuality, 0) << what;
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH) << what;
    EXPECT_LT(strnlen(lf.lfFaceName, LF_FACESIZE), static_cast<size_t>(LF_FACESIZE)) << what;
}

TEST(ChooseFont, OkAtOnceGivesBackTheRecordAsTheDialogShowedIt) {
    struct Case {
        const char* what;
        LOGFONT in;
        COLORREF color;
        std::string face;
        int height, weight, italic, underline, strikeout;
        COLORREF rgb;
    };
    // An unknown face falls back to the first in the list. Which face that is depends on the
    // installed fonts, so it is looked up and not written down.
    const std::string first = FixedPitchFaces().front();
    // Otherwise the same as the "9 points" font, with values in fields the dialog does not offer,
    // to show that OK clears them.
    LOGFONT cluttered = Font("Courier", -12);
    cluttered.lfWidth = 5;
    cluttered.lfEscapement = 7;
    cluttered.lfCharSet = 3;
    cluttered.lfQuality = 2;
    cluttered.lfPitchAndFamily = 0x31;
    LOGFONT unterminated{};
    // Fills the whole array and leaves no closing zero, so the dialog has to stop at the array's
    // end by itself.
    std::memset(unterminated.lfFaceName, 'A', LF_FACESIZE);
    unterminated.lfHeight = -16;
    // OK returns what the dialog could show, not what it was given. Height 9 is 7 points, which
    // shows as 8 and comes back as -11. Height 0 means 9 points and gives -12, while 32767 is
    // clamped to 72 points and gives -96. Weight 800 becomes bold and 300 normal, and a colour
    // becomes the RGB value of its nearest basic colour.
    const Case cases[] = {
        {"9 points", Font("Courier", -12), RGB(0, 0, 0), "Courier", -12, FW_NORMAL, 0, 0, 0, RGB(0, 0, 0)},
        {"other case, cell height", Font("fixedsys", 9), PALETTEINDEX(4), "Fixedsys", -11, FW_NORMAL, 0, 0, 0,
         RGB(0, 0, 128)},
        {"unknown face", Font("No Such Face", -16, FW_BOLD, 1), RGB(250, 5, 5), first, -16, FW_BOLD, 1, 0, 0,
         RGB(255, 0, 0)},
        {"default height, effects", Font("Terminal", 0, 800, 0, 1, 1), 0x02000000, "Terminal", -12, FW_BOLD, 0, 1, 1,
         RGB(0, 0, 0)},
        {"largest", Font("Courier", -96, 300), PALETTEINDEX(19), "Courier", -96, FW_NORMAL, 0, 0, 0,
         RGB(255, 255, 255)},
        {"beyond the largest", Font("Courier", 32767), RGB(0, 128, 128), "Courier", -96, FW_NORMAL, 0, 0, 0,
         RGB(0, 128, 128)},
        {"other fields cleared", cluttered, RGB(0, 0, 0), "Courier", -12, FW_NORMAL, 0, 0, 0, RGB(0, 0, 0)},
        {"face without its zero", unterminated, RGB(0, 0, 0), first, -16, FW_NORMAL, 0, 0, 0, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        FontRun run(c.in, c.color);
        run.session.Key(VK_RETURN);
        run.session.Pump();
        // The remaining checks read fields that mean something only after an OK, so the test stops
        // here if the dialog failed.
        ASSERT_EQ(run.result, TRUE) << c.what;
        EXPECT_EQ(Face(run.lf), c.face) << c.what;
        EXPECT_EQ(run.lf.lfHeight, c.height) << c.what;
        EXPECT_EQ(run.lf.lfWeight, c.weight) << c.what;
        EXPECT_EQ(run.lf.lfItalic, c.italic) << c.what;
        EXPECT_EQ(run.lf.lfUnderline, c.underline) << c.what;
        EXPECT_EQ(run.lf.lfStrikeOut, c.strikeout) << c.what;
        EXPECT_EQ(run.cf.rgbColors, c.rgb) << c.what;
        ExpectOnlyTheChosenFields(run.lf, c.what);
    }
}

TEST(ChooseFont, FlagsDecideWhatIsShownAndGivenBack) {
    struct Case {
        const char* what;
        DWORD flags;
        std::string face;
        int height, underline;
        COLORREF rgb;
        bool effectsShown;
    };
    // Without CF_EFFECTS the underline given is cleared, but the colour is returned untouched,
    // still a palette index. Without CF_INITTOLOGFONTSTRUCT the face, size and underline start
    // from defaults, while the colour is still taken from the record and returned as RGB.
    const Case cases[] = {
        {"no effects", programFlags & ~CF_EFFECTS, "Terminal", -16, 0, PALETTEINDEX(3), false},
        {"not from the record", programFlags & ~CF_INITTOLOGFONTSTRUCT, FixedPitchFaces().front(), -12, 0,
         RGB(128, 128, 0), true},
    };
    for (const Case& c : cases) {
        FontRun run(Font("Terminal", -16, FW_NORMAL, 0, 1), PALETTEINDEX(3), c.flags);
        run.session.Then([&] {
            // The controls must not merely be hidden: without effects they do not exist, and
            // GetDlgItem gives 0.
            EXPECT_EQ(GetDlgItem(run.Dialog(), FontUnderlineCheckId) != 0, c.effectsShown) << c.what;
            EXPECT_EQ(GetDlgItem(run.Dialog(), FontColorComboId) != 0, c.effectsShown) << c.what;
            EXPECT_EQ(run.session.ScreenContains("Underline"), c.effectsShown) << c.what;
        });
        run.session.Key(VK_RETURN);
        run.session.Pump();
        ASSERT_EQ(run.result, TRUE) << c.what;
        EXPECT_EQ(Face(run.lf), c.face) << c.what;
        EXPECT_EQ(run.lf.lfHeight, c.height) << c.what;
        EXPECT_EQ(run.lf.lfUnderline, c.underline) << c.what;
        EXPECT_EQ(run.cf.rgbColors, c.rgb) << c.what;
        // iPointSize counts tenths of a point, so a height of -16, which is 12 points, gives 120.
        EXPECT_EQ(run.cf.iPointSize, PointsFromHeight(c.height) * 10) << c.what;
    }
}

TEST(ChooseFont, TheKeyboardChangesEveryChoice) {
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, UINT>> keys;
        int height, weight, italic, underline, strikeout;
        COLORREF rgb;
    };
    // The Tab order is face, style, size, strikeout, underline, colour. From 9 points one Down
    // gives 10, or -13, and in the style list one Down gives bold, two give italic and End gives
    // bold italic. Alt with a check box's letter toggles it at once, while for a list it moves the
    // focus there.
    const Case cases[] = {
        {"Tab and arrows",
         {{VK_TAB, 0}, {VK_DOWN, 0}, {VK_TAB, 0}, {VK_DOWN, 0}, {VK_TAB, 0}, {VK_SPACE, 0}, {VK_TAB, 0}, {VK_SPACE, 0},
          {VK_TAB, 0}, {VK_DOWN, 0}},
         -13, FW_BOLD, 0, 1, 1, RGB(128, 0, 0)},
        {"mnemonics", {{'S', KMOD_ALT}, {VK_END, 0}, {'Y', KMOD_ALT}, {VK_END, 0}, {'U', KMOD_ALT}}, -96, FW_BOLD, 1, 1,
         0, RGB(0, 0, 0)},
        {"italic, strikeout, last colour",
         {{'Y', KMOD_ALT}, {VK_DOWN, 0}, {VK_DOWN, 0}, {'K', KMOD_ALT}, {'C', KMOD_ALT}, {VK_END, 0}}, -12, FW_NORMAL,
         1, 0, 1, RGB(255, 255, 255)},
        {"smallest size", {{'S', KMOD_ALT}, {VK_HOME, 0}}, -11, FW_NORMAL, 0, 0, 0, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        FontRun run(Font("Courier", -12), RGB(0, 0, 0));
        // Queued behind the opening of the dialog, so the first key arrives with the focus on the
        // face list.
        for (auto [vk, mods] : c.keys) run.session.Key(vk, mods);
        run.session.Key(VK_RETURN);
        run.session.Pump();
        ASSERT_EQ(run.result, TRUE) << c.what;
        EXPECT_EQ(Face(run.lf), "Courier") << c.what;
        EXPECT_EQ(run.lf.lfHeight, c.height) << c.what;
        EXPECT_EQ(run.lf.lfWeight, c.weight) << c.what;
        EXPECT_EQ(run.lf.lfItalic, c.italic) << c.what;
        EXPECT_EQ(run.lf.lfUnderline, c.underline) << c.what;
        EXPECT_EQ(run.lf.lfStrikeOut, c.strikeout) << c.what;
        EXPECT_EQ(run.cf.rgbColors, c.rgb) << c.what;
    }
}

TEST(ChooseFont, TheFaceListHoldsTheFixedPitchFacesAndPicksOne) {
    // The lower-case name has to find "Courier" in the list, as faces are matched without regard
    // to case.
    FontRun run(Font("courier", -12), RGB(0, 0, 0));
    run.session.Then([&] {
        HWND faces = GetDlgItem(run.Dialog(), FontFaceListId);
        // A failed ASSERT inside a lambda leaves only the lambda. The keys queued after it still
        // play and close the dialog.
        ASSERT_NE(faces, 0);
        const std::vector<std::string>& expected = FixedPitchFaces();
        // The count is checked before the texts, so the loop below can use the expected list's
        // indices for the list box too.
        ASSERT_EQ(SendMessage(faces, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            char text[256] = {};
            SendMessage(faces, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(text, expected[i]);
        }
        // Home is sent without a Tab before it, so the focus must already be on this list.
        EXPECT_EQ(GetFocus(), faces);
    });
    run.session.Key(VK_HOME);
    run.session.Key(VK_RETURN);
    run.session.Pump();
    ASSERT_EQ(run.result, TRUE);
    EXPECT_EQ(Face(run.lf), FixedPitchFaces().front());
}

TEST(ChooseFont, ShowsItsControlsAndTheSampleInTheChosenColour) {
    FontRun run(Font("Terminal", -16, FW_BOLD), PALETTEINDEX(1));
    run.session.Then([&] {
        // "12" is the size for height -16 and "Maroon" the name for palette entry 1, so the list
        // checks converted values as well as fixed captions.
        for (const char* text : {"Font:", "Terminal", "Bold", "12", "Strikeout", "Underline", "Color:", "Maroon",
                                 "Sample", "OK", "Cancel", FontSampleText})
            EXPECT_TRUE(run.session.ScreenContains(text)) << text;
        CellPos sample = FindOnScreen(run.session, FontSampleText);
        // The position is used for a screen read straight after, so a sample that was not found
        // has to end the callback here.
        ASSERT_TRUE(sample.Found());
        EXPECT_EQ(run.session.Foreground(sample.col, sample.row), RGB(128, 0, 0));
    });
    run.session.Key('C', KMOD_ALT);
    // Moves from colour 1 to colour 2. The sample must follow while the dialog is still open,
    // without waiting for OK.
    run.session.Key(VK_DOWN);
    run.session.Then([&] {
        CellPos sample = FindOnScreen(run.session, FontSampleText);
        ASSERT_TRUE(sample.Found());
        EXPECT_EQ(run.session.Foreground(sample.col, sample.row), BasicColorValue(2));
    });
    run.session.Key(VK_ESCAPE);
    run.session.Pump();
    EXPECT_EQ(run.result, FALSE);
}

TEST(ChooseFont, CancelChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(FontRun&)> cancel;
    };
    const Case cases[] = {
        {"Esc", [](FontRun& r) { r.session.Key(VK_ESCAPE); }},
        {"Cancel by Tab and Enter",
         [](FontRun& r) {
             // Puts the focus on Cancel directly. Enter then presses the focused button and not
             // the default OK.
             r.session.Then([&r] { SetFocus(GetDlgItem(r.Dialog(), IDCANCEL)); });
             r.session.Key(VK_RETURN);
         }},
        {"click on Cancel",
         [](FontRun& r) {
             r.session.Then([&r] {
                 CellPos at = WindowCentreCell(GetDlgItem(r.Dialog(), IDCANCEL));
                 r.session.Click(at.col, at.row);
             });
         }},
        {"close", [](FontRun& r) { r.session.Then([&r] { SendMessage(r.Dialog(), WM_CLOSE, 0, 0); }); }},
    };
    for (const Case& c : cases) {
        // Height -20 is 15 points, which is not in the list; a dialog that wrote its own values
        // back would give 14 points, or -19. Together with the width set below, this makes any
        // write to the record visible.
        LOGFONT before = Font("Courier", -20, FW_NORMAL, 1);
        before.lfWidth = 3;
        FontRun run(before, PALETTEINDEX(5));
        // A style and the underline are changed before the cancel, so there are choices that have
        // to be thrown away.
        run.session.Key('Y', KMOD_ALT);
        run.session.Key(VK_DOWN);
        run.session.Key('U', KMOD_ALT);
        c.cancel(run);
        run.session.Pump();
        EXPECT_EQ(run.result, FALSE) << c.what;
        // The whole record is compared byte for byte, so the fields the dialog does not offer are
        // covered as well.
        EXPECT_EQ(std::memcmp(&run.lf, &before, sizeof before), 0) << c.what;
        EXPECT_EQ(run.cf.rgbColors, PALETTEINDEX(5)) << c.what;
    }
}

TEST(ChooseFont, RefusesARecordItCannotUse) {
    HeadlessSession session(100, 30);
    LOGFONT lf = Font("Courier", -12);
    // Everything but the size is good here, so the size alone causes the refusal: zero, one below,
    // one above and the host's own.
    for (DWORD size : {0u, 45u, 47u, static_cast<DWORD>(sizeof(CHOOSEFONT))}) {
        CHOOSEFONT cf{};
        cf.lStructSize = size;
        cf.lpLogFont = &lf;
        cf.Flags = programFlags;
        EXPECT_EQ(ChooseFont(&cf), FALSE) << size;
    }
    // The size is right, and the missing font pointer is what makes the call fail.
    CHOOSEFONT noFont{};
    noFont.lStructSize = 46;
    noFont.Flags = programFlags;
    EXPECT_EQ(ChooseFont(&noFont), FALSE);
    EXPECT_EQ(ChooseFont(nullptr), FALSE);
}

TEST(ChooseFont, AScriptedAnswerIsTakenWithoutADialog) {
    HeadlessSession session(100, 30);
    LOGFONT lf = Font("Courier", -12);
    CHOOSEFONT cf{};
    cf.lStructSize = 46;
    cf.lpLogFont = &lf;
    cf.Flags = programFlags;
    cf.rgbColors = RGB(1, 2, 3);

    // The cancelled answer carries a font and a colour on purpose; neither may reach the record.
    ScriptedAnswer cancel;
    cancel.result = FALSE;
    cancel.font = Font("Terminal", -40);
    cancel.number = 0x00ABCDEF;
    QueueScriptedAnswer("ChooseFont", cancel);
    EXPECT_EQ(ChooseFont(&cf), FALSE);
    EXPECT_EQ(Face(lf), "Courier");
    EXPECT_EQ(cf.rgbColors, RGB(1, 2, 3));

    ScriptedAnswer ok;
    ok.result = TRUE;
    // Height -40 is 30 points, which the dialog itself could not return. A scripted font is copied
    // as it is, without being fitted to the lists.
    ok.font = Font("Terminal", -40, FW_BOLD, 1, 1, 1);
    ok.number = 0x01000005;
    QueueScriptedAnswer("ChooseFont", ok);
    EXPECT_EQ(ChooseFont(&cf), TRUE);
    EXPECT_EQ(std::memcmp(&lf, &ok.font, sizeof lf), 0);
    // The palette index is also kept as given, whereas the dialog would have turned it into an RGB
    // value.
    EXPECT_EQ(cf.rgbColors, 0x01000005u);
    // Each call took one answer, so the queue is empty again and nothing is left over for a later
    // call.
    EXPECT_FALSE(TakeScriptedAnswer("ChooseFont").has_value());
    EXPECT_EQ(session.Presents(), 0);
}

TEST(ChooseFont, LeavesNoGdiObjectBehind) {
    FontRun run(Font("Courier", -12), RGB(0, 0, 0));
    // Taken before Pump, while there is no dialog. The style and size changes below give it reason
    // to create new sample fonts, and those must be gone by the second count.
    const int before = LiveGdiObjects();
    run.session.Key('Y', KMOD_ALT);
    for (int i = 0; i < 3; ++i) run.session.Key(VK_DOWN);
    run.session.Key('S', KMOD_ALT);
    for (int i = 0; i < 5; ++i) run.session.Key(VK_DOWN);
    run.session.Key(VK_RETURN);
    run.session.Pump();
    ASSERT_EQ(run.result, TRUE);
    EXPECT_EQ(LiveGdiObjects(), before);
    EXPECT_EQ(GdiBadDeletes(), 0);
}

// Any keys, the dialog run again whenever it ends: each OK gives a record the
// dialog could have shown.
TEST(ChooseFont, AnyKeysGiveASoundRecord) {
    HeadlessSession session(80, 24);
    LOGFONT lf = Font("Courier", -12);
    CHOOSEFONT cf{};
    cf.lStructSize = 46;
    cf.lpLogFont = &lf;
    cf.Flags = programFlags;
    int runs = 0, confirmed = 0;
    session.Then([&] {
        cf.hwndOwner = MakeMainWindow("FontTestMain");
        // The loop does not end by itself, so Pump must return once the input is used up for the
        // checks at the end to run.
        for (;;) {
            ++runs;
            // A cancel leaves the record alone, so the next run starts from the last confirmed
            // font.
            if (!ChooseFont(&cf)) continue;
            ++confirmed;
            EXPECT_TRUE(Contains(FixedPitchFaces(), Face(lf).c_str())) << Face(lf);
            // The height must survive being turned into a listed size and back: -12 gives 9 points
            // and again -12. A height such as -14 would come back as another value.
            EXPECT_EQ(HeightFromPoints(NearestListedSize(PointsFromHeight(lf.lfHeight))), lf.lfHeight);
            EXPECT_TRUE(lf.lfWeight == FW_NORMAL || lf.lfWeight == FW_BOLD);
            EXPECT_LE(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut, 3);
            // Holds just for the sixteen basic RGB values, as the nearest basic colour has to be
            // the colour itself.
            EXPECT_EQ(BasicColorValue(NearestBasicColor(cf.rgbColors)), cf.rgbColors);
            ExpectOnlyTheChosenFields(lf, "after OK");
        }
    });
    // With a fixed seed and plain % the same keys are played on every machine, so a failure can be
    // repeated.
    std::mt19937 random(77);
    const UINT keys[] = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR,
                         VK_NEXT, VK_SPACE, VK_F4, 'C', 'F', 'K', 'S', 'U', 'Y', 'T'};
    // Four zeros in six leave two thirds of the keys without a modifier, while Alt still comes
    // often enough to try the letters as mnemonics.
    const UINT mods[] = {0, 0, 0, 0, KMOD_SHIFT, KMOD_ALT};
    for (int i = 0; i < 1500; ++i) {
        if (random() % 12 == 0) {
            session.Click(static_cast<int>(random() % 80), static_cast<int>(random() % 24));
            continue;
        }
        UINT vk = keys[random() % std::size(keys)];
        UINT mod = mods[random() % std::size(mods)];
        session.Key(vk, mod);
    }
    session.Pump();
    // Shows that the random input did its work: the dialog ended more than once, and at least one
    // OK went through the checks above.
    EXPECT_GT(runs, 5);
    EXPECT_GT(confirmed, 0);
}

}  // namespace
}  // namespace platform
