// The settings file: what start-up reads from it, what the Font and
// Background color commands write, and the colours the editor is painted in.
#include <gtest/gtest.h>

#include "program_test_support.h"
#include "settings/paint_colors.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

TEST(Settings, FirstStartInAnEmptyDirectory) {
    // The scratch directory has to exist before the session, because the settings path is built
    // from the directory the program starts in.
    ScratchDir dir;
    HeadlessSession s(100, 30);
    s.Then([&] {
        EXPECT_EQ(std::string(ps.szIniPath), dir.Path() + "/ZPD.INI");
        EXPECT_STREQ(ps.lpLogFont->lfFaceName, "Fixedsys");
        EXPECT_EQ(ps.lpLogFont->lfHeight, 9);
        EXPECT_EQ(ps.lpLogFont->lfWeight, 0);
        // A high byte of 01 makes a COLORREF a palette index instead of an RGB value: entry 0 for
        // the text and entry 0x13, or 19, for the background. The next step checks what they look
        // like on the screen.
        EXPECT_EQ(ps.rgbText, 0x01000000u);
        EXPECT_EQ(ps.rgbBackground, 0x01000013u);
        EXPECT_FALSE(Exists("ZPD.INI"));  // reading creates nothing
        SetEditorText("x");
        Select(1, 1);
    });
    // Black on white on screen.
    s.Then([&] {
        RECT rc;
        GetWindowRect(ps.hwndEdit, &rc);
        // Window coordinates are pixels and the screen is read in cells of 8 by 16, hence the two
        // divisions.
        int col = rc.left / 8, row = rc.top / 16;
        EXPECT_EQ(s.Row(row).substr(col, 1), "x");
        EXPECT_EQ(s.Foreground(col, row), 0x000000u);
        EXPECT_EQ(s.Background(col, row), 0xFFFFFFu);
        // A cell away from the typed x, so the empty part of the control is checked as well as the
        // part behind text.
        EXPECT_EQ(s.Background(col + 5, row + 3), 0xFFFFFFu);
    });
    s.Run("");
}

// One settings file and the four values start-up must take from it.
struct ReadCase {
    const char* name;
    const char* ini;
    const char* face;
    int height;
    COLORREF text;
    COLORREF background;
};

// A missing colour key and an unreadable one end differently: missing gives the defaults 01000000
// and 01000013, while unreadable leaves the 02000000 and 00FFFFFF that ps holds before any
// reading. In the over-long case the first 15 characters are 123456789012345, and 32 bits keep
// only the last eight hex digits, 89012345.
TEST(Settings, ValuesReadAtStartUp) {
    const ReadCase cases[] = {
        {"all four keys", "[FONT]\nName=Courier\nSize=-12\nColor=000000FF\nBackground=00FF0000\n",
         "Courier", -12, 0x000000FF, 0x00FF0000},
        {"colours without leading zeros", "[FONT]\nColor=FF\nBackground=FF0000\n", "Fixedsys", 9,
         0x000000FF, 0x00FF0000},
        {"palette colours", "[FONT]\nColor=1000004\nBackground=0100000F\n", "Fixedsys", 9,
         0x01000004, 0x0100000F},
        {"lower-case digits", "[FONT]\nBackground=00c0ffee\n", "Fixedsys", 9, 0x01000000,
         0x00C0FFEE},
        {"a 40-character face is cut to 31",
         "[FONT]\nName=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn\n",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", 9, 0x01000000, 0x01000013},
        {"an over-long colour is read as its first 15 characters",
         "[FONT]\nColor=12345678901234567\n", "Fixedsys", 9, 0x89012345, 0x01000013},
        {"unparsable colours keep their initial values", "[FONT]\nColor=xyz\nBackground=--\n",
         "Fixedsys", 9, 0x02000000, 0x00FFFFFF},
        {"empty colours keep their initial values", "[FONT]\nColor=\nBackground=\n", "Fixedsys", 9,
         0x02000000, 0x00FFFFFF},
        {"positive height", "[FONT]\nSize=16\n", "Fixedsys", 16, 0x01000000, 0x01000013},
        {"names match without regard to case", "[font]\nNAME=Terminal\nsize=-9\n", "Terminal", -9,
         0x01000000, 0x01000013},
        {"other sections are not read", "[File]\nName=Wrong\n[FONTS]\nName=Wrong\n", "Fixedsys", 9,
         0x01000000, 0x01000013},
        {"binary bytes and no final newline", "\x01\x02\xff\n[FONT]\nName=Co\x7Fur\nSize=7", "Co\x7Fur",
         7, 0x01000000, 0x01000013},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        // Written before the session runs, since the values are read during start-up.
        WriteBytes("ZPD.INI", c.ini);
        HeadlessSession s;
        s.Then([&] {
            EXPECT_STREQ(ps.lpLogFont->lfFaceName, c.face);
            EXPECT_EQ(ps.lpLogFont->lfHeight, c.height);
            EXPECT_EQ(ps.rgbText, c.text);
            EXPECT_EQ(ps.rgbBackground, c.background);
        });
        s.Run("");
        EXPECT_EQ(IniText(), c.ini);  // reading changes nothing
        // ps outlives the session. Without the reset, an unreadable colour in the next case would
        // keep this case's value instead of the initial one.
        ResetProgramState();
    }
}

// Bold and italic differ from the start-up font, so a test can tell that the whole record was
// taken over and not just face and height. The face must fit lfFaceName with its terminator.
LOGFONT Font(const char* face, int height) {
    LOGFONT lf{};
    lf.lfHeight = (int16_t)height;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    strcpy(lf.lfFaceName, face);
    return lf;
}

// Queues a confirmed font dialog. It has to be called before the command that opens the dialog is
// handled; the colour travels in the answer's number field.
void AnswerFont(const LOGFONT& lf, COLORREF color) {
    platform::ScriptedAnswer a;
    a.result = TRUE;
    a.font = lf;
    a.number = color;
    platform::QueueScriptedAnswer("ChooseFont", a);
}

TEST(Settings, TheFontDialogWritesAllFourKeys) {
    ScratchDir dir;
    HeadlessSession s;
    int live = 0;
    s.Then([&] {
        // The baseline is taken inside the running program, when the start-up font and brush
        // already exist. A later equal count then means that each new object took the place of an
        // old one.
        live = platform::LiveGdiObjects();
        AnswerFont(Font("Courier New", -16), 0x000000FF);
        // PostMessage only queues the command, so its effects are checked in the following step.
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FONT, 0);
    });
    s.Then([&] {
        // All four keys are written although the dialog chose no background: that one is the
        // current value. Both colours get eight digits here, unlike the one the background dialog
        // writes. The weight has no key, so bold lasts only for this session.
        EXPECT_EQ(Lines(IniText()), (std::vector<std::string>{"[FONT]", "Name=Courier New",
                                                               "Size=-16", "Color=000000FF",
                                                               "Background=01000013"}));
        EXPECT_EQ(ps.rgbText, 0x000000FFu);
        EXPECT_STREQ(ps.lpLogFont->lfFaceName, "Courier New");
        EXPECT_EQ(ps.lpLogFont->lfWeight, FW_BOLD);
        EXPECT_EQ(ps.cf.lStructSize, 46u);
        EXPECT_EQ(ps.cf.Flags, 0x00004143u);
        // The dialog works directly on the program's own font record, so a confirmed choice is in
        // ps.lpLogFont without a copy.
        EXPECT_EQ(ps.cf.lpLogFont, ps.lpLogFont);
        EXPECT_EQ(ps.cf.hwndOwner, ps.hwndEdit);
        EXPECT_EQ(platform::LiveGdiObjects(), live);  // the old font was deleted first
        EXPECT_EQ(platform::GdiBadDeletes(), 0);
        EXPECT_EQ(GetFocus(), ps.hwndEdit);
        // Asks the font object itself, because a correct record would not show that the font was
        // made again from it.
        LOGFONT made{};
        GetObject(ps.hFont, sizeof made, &made);
        EXPECT_STREQ(made.lfFaceName, "Courier New");
        EXPECT_EQ(made.lfHeight, -16);
    });
    s.Run("");
}

TEST(Settings, TheColourDialogWritesTheBackgroundWithoutLeadingZeros) {
    ScratchDir dir;
    // The comment, the other section and the existing face are there to prove that writing one key
    // leaves the rest of the file alone.
    WriteBytes("ZPD.INI", "; kept\n[File]\nfilter=2\n[FONT]\nName=Courier\n");
    HeadlessSession s(100, 30);
    int live = 0;
    s.Then([&] {
        live = platform::LiveGdiObjects();
        Answer("ChooseColor", TRUE, "", 0x0000FF00);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_BACKGROUND, 0);
    });
    s.Then([&] {
        // The new key goes to the end of its section. 0x0000FF00 is written as FF00, and the
        // reader accepts such short forms, as the start-up cases show. Font size and text colour
        // are not added.
        EXPECT_EQ(Lines(IniText()), (std::vector<std::string>{"; kept", "[File]", "filter=2",
                                                               "[FONT]", "Name=Courier",
                                                               "Background=FF00"}));
        EXPECT_EQ(ps.rgbBackground, 0x0000FF00u);
        EXPECT_EQ(ps.cc.lStructSize, 32u);
        EXPECT_EQ(ps.cc.Flags, 5u);
        EXPECT_EQ(ps.cc.hwndOwner, ps.hwndEdit);
        EXPECT_EQ(platform::LiveGdiObjects(), live);
        EXPECT_EQ(platform::GdiBadDeletes(), 0);
        EXPECT_EQ(GetFocus(), ps.hwndEdit);
    });
    // The editor is painted in the new colour.
    s.Then([&] {
        RECT rc;
        GetWindowRect(ps.hwndEdit, &rc);
        // Two cells in from the corner of an empty editor, so the colour seen is the background
        // and not a character.
        EXPECT_EQ(s.Background(rc.left / 8 + 2, rc.top / 16 + 2), 0x0000FF00u);
    });
    s.Run("");
}

// The custom colours offered are the same 16 palette entries on every call.
TEST(Settings, TheCustomColourTableIsBuiltAfreshEachTime) {
    ScratchDir dir;
    HeadlessSession s;
    // Entries 0 to 7 are palette colours 0 to 7, and entries 8 to 15 are 12 to 19: i = 8 gives
    // 0100000C and i = 15 gives 01000013. Palette colours 8 to 11 are left out.
    auto check = [] {
        ASSERT_NE(ps.cc.lpCustColors, nullptr);
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(ps.cc.lpCustColors[i], 0x01000000u + (i < 8 ? i : i + 4)) << i;
    };
    s.Then([&] {
        // A cancelled dialog is enough for the first check, since the table is filled before the
        // dialog is asked.
        Answer("ChooseColor", FALSE);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_BACKGROUND, 0);
    });
    s.Then([&] {
        check();
        // Spoils the whole table, so the second check passes only if the next call fills it again.
        for (int i = 0; i < 16; i++) ps.cc.lpCustColors[i] = 0x00123456;  // as a user's own
        Answer("ChooseColor", TRUE, "", 0x00FF0000);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_BACKGROUND, 0);
    });
    s.Then([&] { check(); });
    s.Run("");
}

// Pure black reads as a cancel: written to the file, applied only at the next
// start, and overwritten by a font dialog confirmed before then.
TEST(Settings, PureBlackIsWrittenButNotApplied) {
    ScratchDir dir;
    HeadlessSession s;
    HBRUSH brush = 0;
    s.Then([&] {
        // The handle is kept to show that the brush is not even replaced by an equal one.
        brush = ps.hBrush;
        Answer("ChooseColor", TRUE, "", 0);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_BACKGROUND, 0);
    });
    s.Then([&] {
        // Without leading zeros, black becomes the single digit 0.
        EXPECT_EQ(Lines(IniText()), (std::vector<std::string>{"[FONT]", "Background=0"}));
        EXPECT_EQ(ps.rgbBackground, 0x01000013u);
        EXPECT_EQ(ps.hBrush, brush);
        AnswerFont(Font("Courier", 9), 0x01000000);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FONT, 0);
    });
    s.Then([&] {
        // The font command writes the background the program still uses, 01000013, over the 0. The
        // key keeps its place in the file, which is why it stands before Name.
        EXPECT_EQ(Lines(IniText()), (std::vector<std::string>{"[FONT]", "Background=01000013",
                                                               "Name=Courier", "Size=9",
                                                               "Color=01000000"}));
    });
    s.Run("");
    // Clears what the first session left in ps, so the value checked next was set by the second
    // start.
    ResetProgramState();
    // The next start reads it back.
    HeadlessSession t;
    t.Then([] { EXPECT_EQ(ps.rgbBackground, 0x01000013u); });
    t.Run("");
}

TEST(Settings, CancelWritesNothing) {
    ScratchDir dir;
    HeadlessSession s;
    s.Then([] {
        // Both answers are queued before either command is posted, so each dialog finds its cancel
        // waiting.
        Answer("ChooseFont", FALSE);
        Answer("ChooseColor", FALSE);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FONT, 0);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_BACKGROUND, 0);
    });
    s.Then([] {
        // A cancel does not even create the file, and the colours and the font stay at their
        // defaults.
        EXPECT_FALSE(Exists("ZPD.INI"));
        EXPECT_STREQ(ps.lpLogFont->lfFaceName, "Fixedsys");
        EXPECT_EQ(ps.rgbBackground, 0x01000013u);
        EXPECT_EQ(ps.rgbText, 0x01000000u);
    });
    s.Run("");
}

TEST(Settings, AnotherStartDirectoryUsesAnotherFile) {
    ScratchDir first;
    // Kept as a full path, because after the second scratch directory is made a bare ZPD.INI means
    // the file there.
    std::string firstPath = first.Path();
    {
        HeadlessSession s;
        s.Then([] {
            AnswerFont(Font("Courier", -12), 0x000000FF);
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_FONT, 0);
        });
        s.Run("");
        // The second start must take its path and font from its own directory and not from values
        // left in ps.
        ResetProgramState();
    }
    ScratchDir second;
    WriteBytes("ZPD.INI", "[FONT]\nName=Terminal\n");
    HeadlessSession t;
    t.Then([&] {
        EXPECT_EQ(std::string(ps.szIniPath), second.Path() + "/ZPD.INI");
        EXPECT_STREQ(ps.lpLogFont->lfFaceName, "Terminal");
        AnswerFont(Font("Courier", -20), 0x000000FF);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FONT, 0);
    });
    t.Run("");
    // The first file still has its own size after the second session wrote another, so the path
    // was settled anew at the second start.
    EXPECT_NE(ReadBytes(firstPath + "/ZPD.INI").find("Size=-12"), std::string::npos);
    EXPECT_NE(IniText().find("Size=-20"), std::string::npos);
}

// A start directory whose settings path would not fit 127 characters: no
// settings read or written, never a file at a cut path.
TEST(Settings, APathTooLongForTheSettingsFile) {
    // 0 is the longest path that fits, 1 the shortest that does not, and 20 is well beyond.
    for (int extra : {0, 1, 20}) {
        ScratchDir top;
        // top + "/" + name + "/ZPD.INI" is 127 characters with extra 0, then longer.
        int nameLength = 127 - (int)top.Path().size() - 1 - 8 + extra;
        // With a top path of 20 characters and extra 0 the name gets 127 - 20 - 1 - 8 = 98
        // characters, and 20 + 1 + 98 + 8 is 127 again. The top path must be short enough to leave
        // a name of at least one character.
        std::string deep = top.Path() + "/" + std::string(nameLength, 'd');
        std::filesystem::create_directory(deep);
        std::filesystem::current_path(deep);
        // A readable file with values other than the defaults, so that falling back to Fixedsys
        // and filter 1 proves it was not read.
        WriteBytes("ZPD.INI", "[FONT]\nName=Courier\n[File]\nfilter=2\n");
        HeadlessSession s;
        s.Then([&] {
            if (extra == 0) {
                EXPECT_EQ(strlen(ps.szIniPath), 127u);
                EXPECT_STREQ(ps.lpLogFont->lfFaceName, "Courier");
            } else {
                EXPECT_STREQ(ps.szIniPath, "");
                EXPECT_STREQ(ps.lpLogFont->lfFaceName, "Fixedsys");
                AnswerFont(Font("Terminal", -12), 0x000000FF);
                Answer("ChooseColor", TRUE, "", 0x00FF0000);
                // Open is cancelled; it is called only because the command fills in the filter
                // index that the next step looks at.
                Answer("GetOpenFileName", FALSE);
                PostMessage(ps.hwndMain, WM_COMMAND, IDM_FONT, 0);
                PostMessage(ps.hwndMain, WM_COMMAND, IDM_BACKGROUND, 0);
                PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
            }
        });
        s.Then([&] {
            if (extra != 0) {
                EXPECT_STREQ(ps.lpLogFont->lfFaceName, "Terminal");  // used, not stored
                EXPECT_EQ(ps.rgbBackground, 0x00FF0000u);
                EXPECT_EQ(ps.ofn.nFilterIndex, 1u);  // the default, not the file's 2
            }
        });
        s.Run("");
        EXPECT_EQ(ReadBytes(deep + "/ZPD.INI"), "[FONT]\nName=Courier\n[File]\nfilter=2\n");
        // Walks the tree from the top, since a shortened path could name a file in the parent
        // directory as well as in the deep one.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top.Path()))
            EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "ZPD.INI")
                << entry.path();
        ResetProgramState();
    }
}

TEST(Settings, NoObjectLeakedOrDeletedTwiceOverManyDialogs) {
    ScratchDir dir;
    HeadlessSession s;
    int live = -1;
    for (int i = 0; i < 20; i++) {
        // i is captured by value because the steps run inside Run, after the loop has ended. live
        // is shared by reference, and -1 marks that the first step has not yet taken the baseline.
        s.Then([&, i] {
            if (live < 0) live = platform::LiveGdiObjects();
            if (i % 2)
                AnswerFont(Font("Courier", -10 - i), 0x000000FF);
            else
                Answer("ChooseFont", FALSE);
            // Odd rounds confirm the font and rounds not divisible by 3 the colour, so rounds 0 to
            // 3 already cover neither, both, colour only and font only. The colour is never 0,
            // which would count as a cancel.
            Answer("ChooseColor", i % 3 ? TRUE : FALSE, "", 0x00010203 + i);
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_FONT, 0);
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_BACKGROUND, 0);
        });
        s.Then([&] {
            EXPECT_EQ(platform::LiveGdiObjects(), live);
            EXPECT_EQ(platform::GdiBadDeletes(), 0);
        });
    }
    s.Then([] { PostMessage(ps.hwndMain, WM_CLOSE, 0, 0); });
    EXPECT_EQ(s.Run("").ended, platform::Ending::Returned);
    // Zero only after the window was closed: until then the font and the brush in use are counted.
    EXPECT_EQ(platform::LiveGdiObjects(), 0);
    EXPECT_EQ(platform::GdiBadDeletes(), 0);
}

TEST(Settings, PaintEditorColorsPreparesTheDeviceContext) {
    ScratchDir dir;
    WriteBytes("ZPD.INI", "[FONT]\nColor=000000FF\nBackground=00FF0000\n");
    HeadlessSession s;
    s.Then([] {
        HDC hdc = GetDC(ps.hwndEdit);
        // Set to the opposite first, so that OPAQUE below can only come from PaintEditorColors.
        SetBkMode(hdc, TRANSPARENT);
        // The return value matters as much as the colours set: the brush handed back for
        // WM_CTLCOLOR is what the control's background is filled with.
        EXPECT_EQ(PaintEditorColors(ps.hwndMain, hdc), ps.hBrush);
        EXPECT_EQ(GetBkColor(hdc), 0x00FF0000u);
        EXPECT_EQ(GetTextColor(hdc), 0x000000FFu);
        EXPECT_EQ(GetBkMode(hdc), OPAQUE);
        // Through the main window procedure, for any kind of control.
        for (int kind : {CTLCOLOR_EDIT, CTLCOLOR_STATIC, CTLCOLOR_BTN})
            EXPECT_EQ((HBRUSH)SendMessage(ps.hwndMain, WM_CTLCOLOR, hdc, MAKELPARAM(ps.hwndEdit, kind)),
                      ps.hBrush);
        ReleaseDC(ps.hwndEdit, hdc);
    });
    s.Run("");
}

}  // namespace
