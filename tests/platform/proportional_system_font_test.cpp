// A pixel screen whose system font is proportional, as on the X window: the
// chrome measures text by its width, dialog units come from the average
// character, and the EDIT control keeps its columns in a fixed-pitch font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/frontend/headless/headless.h"
#include "platform/frontend/pixel_canvas.h"
#include "platform/look/look.h"

using namespace platform;

namespace {

constexpr int AverageWidth = 6;

// Narrow and wide letters differ, as in any sans face.
int CharWidth(char c) {
    if (strchr("il.,:;'!| ", c)) return 3;
    if (strchr("mwMW", c)) return 12;
    return 7;
}

bool Proportional(const LOGFONT& font) { return (font.lfPitchAndFamily & 3) == VARIABLE_PITCH; }

struct DrawnRun {
    int x;
    int y;
    std::string text;
    bool proportional;
    bool underline;
};

// The headless pixel screen with a proportional system font; the drawn runs are kept.
class ProportionalFrontEnd : public HeadlessFrontEnd {
  public:
    ProportionalFrontEnd() : HeadlessFrontEnd(PixelScreen{640, 480}) {}

    FontMetrics MeasureFont(const LOGFONT& font) override {
        if (!Proportional(font)) return HeadlessFrontEnd::MeasureFont(font);
        return FontMetrics{AverageWidth, 16, 12};
    }
    int TextWidth(const LOGFONT& font, const char* utf8, size_t length) override {
        if (!Proportional(font)) return HeadlessFrontEnd::TextWidth(font, utf8, length);
        int width = 0;
        for (size_t i = 0; i < length; ++i) width += CharWidth(utf8[i]);
        return width;
    }
    void DrawText(const ClipRegion& clip, int x, int y, const LOGFONT& font, const char* utf8, size_t length,
                  const TextStyle& style) override {
        runs.push_back(DrawnRun{x, y, std::string(utf8, length), Proportional(font), style.underline});
        HeadlessFrontEnd::DrawText(clip, x, y, font, utf8, length, style);
    }

    std::vector<DrawnRun> runs;
};

struct Session {
    ProportionalFrontEnd* fe = new ProportionalFrontEnd;
    HeadlessSession session{fe};
};

const DrawnRun* FindRun(const std::vector<DrawnRun>& runs, const std::string& text) {
    for (const DrawnRun& run : runs)
        if (run.text == text) return &run;
    return nullptr;
}

int Width(const std::string& text) {
    int width = 0;
    for (char c : text) width += CharWidth(c);
    return width;
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND PlainWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "PROPORTIONALTEST";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("PROPORTIONALTEST", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 1, nullptr);
    return hwnd;
}

}  // namespace

TEST(ProportionalSystemFont, TheLooksCharacterIsTheAverageOne) {
    Session s;
    EXPECT_EQ(CurrentLook().SystemCharSize().width, AverageWidth);
    EXPECT_EQ(CurrentLook().SystemCharSize().height, 16);
}

TEST(ProportionalSystemFont, DialogUnitsComeFromTheAverageCharacter) {
    Session s;
    static const DLGITEMTEMPLATE items[] = {{"STATIC", "Wide", -1, WS_CHILD | WS_VISIBLE, 8, 8, 40, 8}};
    DLGTEMPLATE tpl{WS_POPUP, 0, 0, 144, 75, "", items, 1};
    HWND dialog = CreateDialogIndirect(1, &tpl, 0, nullptr);
    ASSERT_TRUE(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 144 / 4 * AverageWidth);
    EXPECT_EQ(client.bottom, 75 * 16 / 8);
    RECT label{};
    GetClientRect(GetWindow(dialog, GW_CHILD), &label);
    EXPECT_EQ(label.right, 40 / 4 * AverageWidth);
    DestroyWindow(dialog);
}

// Entries of the menu bar are as wide as their labels, a character's room either side.
TEST(ProportionalSystemFont, MenuBarEntriesAreMeasuredByTheirText) {
    Session s;
    const std::vector<MenuBarEntry> entries = {{"Will", 'w', true}, {"iii", 'i', true}, {"Mm", 'm', true}};
    std::vector<RECT> rects = CurrentLook().MenuBarItemRects(RECT{0, 20, 640, 38}, entries);
    ASSERT_EQ(rects.size(), entries.size());
    int x = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].label);
        EXPECT_EQ(rects[i].left, x);
        EXPECT_EQ(rects[i].right - rects[i].left, Width(entries[i].label) + 2 * AverageWidth);
        x = rects[i].right;
    }
    Extent popup = CurrentLook().MenuPopupSize({{"Will", "Ctrl+W"}, {"i", ""}});
    EXPECT_EQ(popup.width, Width("Will") + 2 * AverageWidth + Width("Ctrl+W") + 4 * AverageWidth);
}

// The underlined letter sits where the text before it ends, in a menu bar and in a label.
TEST(ProportionalSystemFont, MnemonicsAreUnderlinedUnderTheirLetter) {
    Session s;
    ClipRegion everywhere{{RECT{0, 0, 640, 480}}};
    CurrentLook().DrawMenuBar(everywhere, RECT{0, 20, 640, 38}, {{"Mill", 'l', true}}, -1);
    const DrawnRun* letter = nullptr;
    for (const DrawnRun& run : s.fe->runs)
        if (run.underline) letter = &run;
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->text, "l");
    EXPECT_EQ(letter->x, AverageWidth + Width("Mi"));

    HWND hwnd = PlainWindow();
    ASSERT_TRUE(hwnd);
    s.fe->runs.clear();
    HDC hdc = GetDC(hwnd);
    RECT rc{10, 10, 300, 30};
    DrawText(hdc, "Wi&mi", -1, &rc, DT_LEFT | DT_SINGLELINE);
    ReleaseDC(hwnd, hdc);
    const DrawnRun* before = FindRun(s.fe->runs, "Wi");
    const DrawnRun* underlined = FindRun(s.fe->runs, "m");
    const DrawnRun* after = FindRun(s.fe->runs, "i");
    ASSERT_TRUE(before && underlined && after);
    EXPECT_EQ(before->x, 10);
    EXPECT_TRUE(underlined->underline);
    EXPECT_EQ(underlined->x, 10 + Width("Wi"));
    EXPECT_EQ(after->x, 10 + Width("Wim"));
}

TEST(ProportionalSystemFont, PushButtonTextIsCentredByItsWidth) {
    Session s;
    HWND parent = PlainWindow();
    ASSERT_TRUE(parent);
    HWND button = CreateWindow("BUTTON", "Will", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 100, 30, parent,
                               (HMENU)1, 1, nullptr);
    ASSERT_TRUE(button);
    s.fe->runs.clear();
    s.session.Pump();
    const DrawnRun* label = FindRun(s.fe->runs, "Will");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->proportional);
    // The face inside the outline and the bevel is 96 wide from x 22.
    EXPECT_NEAR(label->x, 22 + (96 - Width("Will")) / 2, 1);
}

// An EDIT given no font shows the system font's fixed-pitch sibling, so its
// caret and clicks keep to the columns its text is drawn in.
TEST(ProportionalSystemFont, AnEditWithoutAFontKeepsItsColumns) {
    Session s;
    HWND parent = PlainWindow();
    ASSERT_TRUE(parent);
    HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 300, 20, parent, (HMENU)2,
                             1, nullptr);
    ASSERT_TRUE(edit);
    SetFocus(edit);
    SetWindowText(edit, "iiiiWW");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(4, 4));
    s.fe->runs.clear();
    s.session.Pump();
    const DrawnRun* text = FindRun(s.fe->runs, "iiiiWW");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->proportional);
    PresentNow();
    ASSERT_TRUE(s.fe->lastInfo.caretVisible);
    EXPECT_EQ(s.fe->lastInfo.caretX, 10 + 4 * PixelCanvas::Metrics().charWidth);
}
