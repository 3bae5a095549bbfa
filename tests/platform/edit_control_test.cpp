// The EDIT control in a window, driven through its messages, keys and mouse
// on the headless screen (8x16-pixel cells).
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/controls/edit/edit_layout.h"
#include "platform/core/core.h"
#include "platform/frontend/headless/headless.h"

using namespace platform;

namespace {

// Pixel size of one character cell. Window sizes and drawing positions are multiples of it, so
// they line up with the cell coordinates that the session reports.
constexpr int kCell = 8;
constexpr int kRow = 16;
constexpr int kEditId = 800;

// One WM_COMMAND taken apart: the id is wParam whole, the window is the low word of lParam and the
// notification code its high word.
struct Notice {
    WPARAM id;
    HWND hwnd;
    WORD code;
};

// What the host window has received and how it should answer. Tests change the fields to steer
// HostProc, and SetUp puts the defaults back.
struct HostState {
    std::vector<Notice> notices;
    // A nonzero brush also switches on the two colours below; while it is 0, HostProc ignores
    // them.
    HBRUSH brush = 0;  // answer to WM_CTLCOLOR; 0: default colours
    COLORREF text = 0;
    COLORREF back = 0;
    bool destroyOnChange = false;
    int paints = 0;
    // The control's own procedure. It must be stored before CountingProc is installed, because
    // CountingProc passes its messages on to it.
    WNDPROC editProc = nullptr;
};
// Window procedures receive no pointer to the fixture, so they share this static object with the
// tests.
HostState& Host() {
    static HostState state;
    return state;
}

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        Host().notices.push_back({wParam, static_cast<HWND>(LOWORD(lParam)), HIWORD(lParam)});
        // The notice is stored first, so it is still there to count after the control has gone.
        // The control is destroyed while it is still inside the call that sent the notice.
        if (Host().destroyOnChange && HIWORD(lParam) == EN_CHANGE)
            DestroyWindow(static_cast<HWND>(LOWORD(lParam)));
        return 0;
    }
    if (message == WM_CTLCOLOR && Host().brush) {
        SetTextColor(static_cast<HDC>(wParam), Host().text);
        SetBkColor(static_cast<HDC>(wParam), Host().back);
        return Host().brush;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Installed over the control to count its paints.
LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Counts and passes on: the real painting still happens in the original procedure, so the
    // screen shows what it would without the counter.
    if (message == WM_PAINT) ++Host().paints;
    return CallWindowProc(Host().editProc, hwnd, message, wParam, lParam);
}

int CountNotices(WORD code) {
    int n = 0;
    for (const Notice& notice : Host().notices) n += notice.code == code;
    return n;
}

// The session is 60 by 14 cells and the host window covers it exactly, without a frame. Controls
// sit at the host's origin, so a column and row inside a borderless control are the same column
// and row on the screen.
class EditControlTest : public testing::Test {
  protected:
    HeadlessSession session{60, 14};
    HWND host = 0;

    void SetUp() override {
        // The state is static and outlives a test, so without this reset notices and switches
        // would leak into the next one.
        Host() = HostState{};
        WNDCLASS wc{};
        wc.lpfnWndProc = HostProc;
        wc.lpszClassName = "EDITHOST";
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        RegisterClass(&wc);
        host = CreateWindow("EDITHOST", "", WS_POPUP | WS_VISIBLE, 0, 0, 60 * kCell, 14 * kRow, 0,
                            0, 1, nullptr);
        ASSERT_NE(host, 0);
    }

    HWND MakeEdit(DWORD style, const char* text = "", int cols = 40, int rows = 8) {
        HWND edit = CreateWindow("EDIT", text, WS_CHILD | WS_VISIBLE | style, 0, 0, cols * kCell,
                                 rows * kRow, host, kEditId, 1, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so a failure is noted here
        // and the handle is returned all the same.
        EXPECT_NE(edit, 0);
        return edit;
    }
    HWND MakeEditor(const char* text = "") {
        return MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, text);
    }

    // The buffer has room for the longest text and its terminator. The returned count sets the
    // final length, so what the control reports is compared in full.
    static std::string Text(HWND edit) {
        std::string buffer(EDIT_MAX_TEXT + 1, '\0');
        const int n = GetWindowText(edit, buffer.data(), static_cast<int>(buffer.size()));
        buffer.resize(static_cast<size_t>(n));
        return buffer;
    }
    // EM_GETSEL packs the start into the low word and the end into the high word. Both are byte
    // offsets into the UTF-8 text, not character counts.
    static std::pair<int, int> Sel(HWND edit) {
        const LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
        return {LOWORD(sel), HIWORD(sel)};
    }
    // Both ends travel in lParam as 16-bit words, so 0xFFFF is the largest offset that can be
    // asked for. Tests use it to mean the end of the text.
    static void SetSel(HWND edit, int start, int end) {
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(start, end));
    }
    // Sends straight to the control, past the message queue, so no Pump is needed. Each value is a
    // Unicode code point, not a byte: 0xE9 becomes the two bytes of é.
    static void Chars(HWND edit, const std::vector<WPARAM>& chars) {
        for (WPARAM ch : chars) SendMessage(edit, WM_CHAR, ch, 1);
    }
    // The cast keeps a char above 0x7F from being sign-extended. Such a byte would still count as
    // a code point of its own, which is why this helper is meant for ASCII; other characters go
    // through Chars.
    static void Type(HWND edit, const std::string& ascii) {
        for (char c : ascii) SendMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    // Sending messages changes the control but may leave the painting pending. Call this before
    // reading rows, colours or the caret from the session.
    void Show() { PresentNow(); }
};

TEST_F(EditControlTest, RegistersAsEditWithDoubleClicksAndTheIBeam) {
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(0, "EDIT", &wc));
    // A window class without CS_DBLCLKS gets no WM_LBUTTONDBLCLK, so selecting a word by double
    // click depends on this style.
    EXPECT_TRUE(wc.style & CS_DBLCLKS);
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_IBEAM));
}

TEST_F(EditControlTest, StartsWithTheTextGivenAtCreation) {
    HWND edit = MakeEditor("(car x)");
    EXPECT_EQ(Text(edit), "(car x)");
    EXPECT_EQ(Sel(edit), std::make_pair(0, 0));
    // Text given at creation does not count as a modification by the user.
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditControlTest, TextComesBackByteForByte) {
    HWND edit = MakeEditor();
    // Mixes the three kinds of line break, control bytes, a byte that is not valid UTF-8 and a
    // two-byte character, so any clean-up on the way in or out would show.
    const std::string bytes = "a\r\nb\nc\rd\x01\x7F\xFF\xC3\xA9\t";
    ASSERT_TRUE(SetWindowText(edit, bytes.c_str()));
    EXPECT_EQ(Text(edit), bytes);
    EXPECT_EQ(GetWindowTextLength(edit), static_cast<int>(bytes.size()));
    // A small buffer takes size-1 bytes and a zero byte.
    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 4);
    EXPECT_EQ(std::string(small), bytes.substr(0, 4));
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);
}

TEST_F(EditControlTest, SetTextKeepsAtMostTheLargestTextAtAWholeCharacter) {
    HWND edit = MakeEditor();
    // One byte is left below the maximum when the two-byte é comes. It is dropped whole, and the
    // text ends there instead of taking a z for the free byte.
    std::string text(EDIT_MAX_TEXT - 1, 'a');
    text += "\xC3\xA9zzz";
    SetWindowText(edit, text.c_str());
    EXPECT_EQ(GetWindowTextLength(edit), EDIT_MAX_TEXT - 1);
    SetWindowText(edit, std::string(40000, 'q').c_str());
    EXPECT_EQ(GetWindowTextLength(edit), EDIT_MAX_TEXT);
    // The whole text always fits the 32752-byte transfer buffer.
    EXPECT_EQ(Text(edit).size(), static_cast<size_t>(EDIT_MAX_TEXT));
}

TEST_F(EditControlTest, SetSelPacksStartAndEndAndClampsToWholeCharacters) {
    HWND edit = MakeEditor(
        "ab\xE2\x82\xAC"
        "cd");  // a b euro c d: 7 bytes
    // The euro sign fills bytes 2 to 4. A start inside it moves back to 2 and an end inside it
    // moves on to 5, so {3, 4} becomes {2, 5}; an empty selection at 3 stays empty and moves to 2.
    // Reversed ends are swapped first, so {4, 0} becomes {0, 5}, and offsets past the end become
    // 7.
    const struct {
        int start, end;
        std::pair<int, int> expected;
    } cases[] = {
        {1, 2, {1, 2}}, {1, 3, {1, 5}}, {0, 0xFFFF, {0, 7}}, {3, 3, {2, 2}},
        {3, 4, {2, 5}}, {6, 1, {1, 6}}, {100, 200, {7, 7}},  {4, 0, {0, 5}},
    };
    for (const auto& c : cases) {
        SetSel(edit, c.start, c.end);
        EXPECT_EQ(Sel(edit), c.expected) << c.start << "," << c.end;
    }
}

// A caller that sets the selection and then waits on the clock without a
// message loop sees it: reading the clock paints and shows what is pending.
TEST_F(EditControlTest, SetSelIsOnScreenWhenTheCallerReadsTheClock) {
    HWND edit = MakeEditor("(a b) c");
    SetFocus(edit);
    // Flushes the first painting, so the counts below come from the selection change.
    Show();
    Host().editProc = reinterpret_cast<WNDPROC>(GetWindowLong(edit, GWL_WNDPROC));
    SetWindowLong(edit, GWL_WNDPROC, reinterpret_cast<LONG>(CountingProc));
    SetSel(edit, 0, 1);
    // Changing the selection marks the area for painting but does not paint at once.
    EXPECT_EQ(Host().paints, 0);
    const int presents = session.Presents();
    TIMERINFO timer{};
    // The structure's size must be filled in before the call.
    timer.dwSize = sizeof timer;
    ASSERT_TRUE(TimerCount(&timer));
    // One clock reading gives one paint and one present, and the selected first cell is
    // highlighted while its neighbour is not.
    EXPECT_EQ(Host().paints, 1);
    EXPECT_EQ(session.Presents(), presents + 1);
    EXPECT_EQ(session.Background(0, 0), ResolveColor(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(session.Background(1, 0), ResolveColor(GetSysColor(COLOR_WINDOW)));
}

TEST_F(EditControlTest, ReplaceSelChangesTextNotifiesAndSetsModify) {
    HWND edit = MakeEditor("one two three");
    SetSel(edit, 4, 7);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("2"));
    EXPECT_EQ(Text(edit), "one 2 three");
    // The caret ends up behind the inserted text: the start at 4 plus one byte is 5.
    EXPECT_EQ(Sel(edit), std::make_pair(5, 5));
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    // Asserted, not just expected, because back() on an empty list below would be undefined.
    ASSERT_EQ(CountNotices(EN_CHANGE), 1);
    const Notice& notice = Host().notices.back();
    EXPECT_EQ(notice.id, static_cast<WPARAM>(kEditId));
    EXPECT_EQ(notice.hwnd, edit);
    SendMessage(edit, EM_SETMODIFY, 0, 0);
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditControlTest, TypedCharactersInsertAsUtf8AndBackspaceTakesWholeCharacters) {
    HWND edit = MakeEditor();
    // The four characters take 1, 2, 3 and 4 bytes, which makes the length of 10 checked below.
    // Backspace then removes 4 bytes for the last character, and 3 and 2 for the two before it.
    Chars(edit, {'x', 0xE9, 0x20AC, 0x1F600});
    EXPECT_EQ(Text(edit), "x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    Chars(edit, {0xD800, 0x110000});  // no characters: refused
    EXPECT_EQ(GetWindowTextLength(edit), 10);
    Chars(edit, {0x08});
    EXPECT_EQ(Text(edit), "x\xC3\xA9\xE2\x82\xAC");
    Chars(edit, {0x08, 0x08});
    EXPECT_EQ(Text(edit), "x");
}

TEST_F(EditControlTest, ControlCharactersOtherThanTheEditingOnesAreIgnored) {
    HWND edit = MakeEditor("ab");
    SetSel(edit, 2, 2);
    // The line feed 0x0A is among the ignored ones, since Enter arrives as 0x0D. No EN_CHANGE may
    // be sent when nothing changes.
    Chars(edit, {0x1B, 0x01, 0x0A, 0x7F, 0x00});
    EXPECT_EQ(Text(edit), "ab");
    EXPECT_EQ(CountNotices(EN_CHANGE), 0);
}

TEST_F(EditControlTest, EnterInsertsTheBreakTheTextAlreadyUses) {
    const struct {
        const char* text;
        const char* after;
    } cases[] = {
        {"", "\r\n"},
        {"a\nb", "a\nb\n"},
        {"a\rb", "a\rb\r"},
        {"a\r\nb\nc", "a\r\nb\nc\r\n"},
    };
    for (const auto& c : cases) {
        HWND edit = MakeEditor(c.text);
        SetSel(edit, 0xFFFF, 0xFFFF);
        Chars(edit, {0x0D});
        EXPECT_EQ(Text(edit), c.after);
        DestroyWindow(edit);
    }
}

TEST_F(EditControlTest, BackspaceAndDeleteTakeACrLfPairWhole) {
    HWND edit = MakeEditor("a\r\nb");
    // The pair fills bytes 1 and 2. Backspace starts behind it at 3, and Delete further down
    // starts in front of it at 1; neither may leave half a break.
    SetSel(edit, 3, 3);
    Chars(edit, {0x08});
    EXPECT_EQ(Text(edit), "ab");
    SetWindowText(edit, "a\r\nb");
    SetSel(edit, 1, 1);
    SendMessage(edit, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Text(edit), "ab");
}

TEST_F(EditControlTest, SingleLineFieldLeavesEnterTabAndEscapeToTheDialog) {
    HWND field = MakeEdit(ES_AUTOHSCROLL, "find");
    SetSel(field, 4, 4);
    Chars(field, {0x0D, 0x09, 0x1B});
    EXPECT_EQ(Text(field), "find");
    // A dialog asks for this code before it handles a key. Without DLGC_WANTALLKEYS it keeps
    // Enter, Tab and Esc for itself; the multi-line editor claims them.
    EXPECT_EQ(SendMessage(field, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL);
    HWND editor = MakeEditor();
    EXPECT_EQ(SendMessage(editor, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTALLKEYS);
}

TEST_F(EditControlTest, ChangesPastTheLimitAreRefusedWholeWithANotice) {
    HWND field = MakeEdit(ES_AUTOHSCROLL);
    SendMessage(field, EM_LIMITTEXT, 5, 0);
    // Five letters fit and the sixth is refused, which gives one EN_MAXTEXT.
    Type(field, "abcdef");
    EXPECT_EQ(Text(field), "abcde");
    EXPECT_EQ(CountNotices(EN_MAXTEXT), 1);
    SetSel(field, 1, 2);
    SendMessage(field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("xyz"));  // would make 7
    EXPECT_EQ(Text(field), "abcde");
    EXPECT_EQ(CountNotices(EN_MAXTEXT), 2);
    // The limit is checked against the resulting length: 5 minus the selected byte plus one new
    // byte is still 5, so a full field accepts this.
    SendMessage(field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("Z"));
    EXPECT_EQ(Text(field), "aZcde");

    HWND editor = MakeEditor();
    // Leaves room for one byte, so the two-byte é is refused while the one-byte y still fits.
    SetWindowText(editor, std::string(EDIT_DEFAULT_LIMIT - 1, 'x').c_str());
    SetSel(editor, 0, 0);
    Chars(editor, {0xE9});  // two bytes do not fit in one
    EXPECT_EQ(GetWindowTextLength(editor), EDIT_DEFAULT_LIMIT - 1);
    Chars(editor, {'y'});
    EXPECT_EQ(GetWindowTextLength(editor), EDIT_DEFAULT_LIMIT);
}

// Without EM_LIMITTEXT, typing, pasting and replacing stop one byte short of
// the largest text, each refused whole.
TEST_F(EditControlTest, TheDefaultLimitRefusesTypingPasteAndReplacementWhole) {
    struct Case {
        const char* name;
        std::function<void(HWND)> add;  // tries to add 3 bytes at the caret
    };
    const Case cases[] = {
        {"typing", [](HWND e) { Chars(e, {'a', 'b', 'c'}); }},
        {"paste", [](HWND e) {
             // A failed ASSERT leaves just this lambda, not the test, and the comparison after it
             // then reports the difference.
             ASSERT_TRUE(OpenClipboard(e));
             EmptyClipboard();
             SetClipboardText("abc", 3);
             // The clipboard must be closed again before WM_PASTE, because the control has to open
             // it for itself.
             CloseClipboard();
             SendMessage(e, WM_PASTE, 0, 0);
         }},
        {"replacement", [](HWND e) { SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("abc")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND editor = MakeEditor();
        // Two bytes are free and three are offered. Typing makes three separate changes, of which
        // a and b go in at offset 5 and c is refused.
        const std::string start(EDIT_DEFAULT_LIMIT - 2, 'x');
        SetWindowText(editor, start.c_str());
        SetSel(editor, 5, 5);
        c.add(editor);
        // Typing takes what fits key by key; a paste or replacement is one change.
        std::string expected = std::string(c.name) == "typing" ? "xxxxxab" + start.substr(5) : start;
        EXPECT_EQ(Text(editor), expected);
        EXPECT_EQ(GetWindowTextLength(editor), std::string(c.name) == "typing" ? EDIT_DEFAULT_LIMIT : EDIT_DEFAULT_LIMIT - 2);
        DestroyWindow(editor);
    }
}

TEST_F(EditControlTest, RefusedInputBeepsAndAcceptedInputDoesNot) {
    const struct {
        const char* name;
        DWORD style;
        int limit;  // 0: the control's own
        std::vector<WPARAM> chars;
        int beeps;
    } cases[] = {
        {"plain characters", 0, 0, {'a', 0xE9, 0x08}, 0},
        {"control characters are nobody's", 0, 0, {0x1B, 0x01}, 0},
        {"no character (surrogate, beyond Unicode)", 0, 0, {0xD800, 0x110000}, 2},
        {"read-only", ES_READONLY, 0, {'a', 0x08}, 2},
        {"past the limit", 0, 2, {'a', 'b', 'c'}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = MakeEdit(ES_MULTILINE | c.style, "x");
        SetSel(edit, 1, 1);
        if (c.limit) SendMessage(edit, EM_LIMITTEXT, c.limit, 0);
        // The session counts beeps over all the rows, so the difference is compared.
        const int before = session.Beeps();
        Chars(edit, c.chars);
        EXPECT_EQ(session.Beeps() - before, c.beeps);
        DestroyWindow(edit);
    }
}

TEST_F(EditControlTest, UndoStepsBackThroughEveryChange) {
    HWND edit = MakeEditor();
    Type(edit, "abc");
    // Moving the caret ends the run of typing. The letters "abc" therefore come off in one undo
    // step, and the bracket typed at the front is a step of its own.
    SetSel(edit, 0, 0);
    Type(edit, "(");
    SetSel(edit, 0xFFFF, 0xFFFF);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(")"));
    EXPECT_EQ(Text(edit), "(abc)");
    EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
    Chars(edit, {0x1A});
    EXPECT_EQ(Text(edit), "(abc");
    EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(edit), "abc");
    Chars(edit, {0x1A});
    EXPECT_EQ(Text(edit), "");
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    // With nothing left to undo, the message reports failure and leaves the text alone.
    EXPECT_FALSE(SendMessage(edit, EM_UNDO, 0, 0));
}

TEST_F(EditControlTest, ClipboardCopyCutAndPaste) {
    HWND edit = MakeEditor("alpha beta");
    SetSel(edit, 0, 5);
    SendMessage(edit, WM_COPY, 0, 0);
    // Copying also hands the text to the world outside the session, and this reads what was handed
    // over last.
    EXPECT_EQ(session.LastExportedClipboard(), "alpha");
    SetSel(edit, 10, 10);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), "alpha betaalpha");
    SetSel(edit, 5, 10);
    // Editing commands also arrive as control characters in WM_CHAR, so this takes the keyboard's
    // way to a cut, while WM_CUT below takes the menu's.
    Chars(edit, {0x18});  // Ctrl+X
    EXPECT_EQ(Text(edit), "alphaalpha");
    EXPECT_EQ(session.LastExportedClipboard(), " beta");
    SetSel(edit, 0, 0);
    Chars(edit, {0x16});  // Ctrl+V
    EXPECT_EQ(Text(edit), " betaalphaalpha");
    SetSel(edit, 1, 5);
    Chars(edit, {0x03});  // Ctrl+C
    EXPECT_EQ(session.LastExportedClipboard(), "beta");
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(edit), " alphaalpha");
}

TEST_F(EditControlTest, PasteIntoAFieldTakesTheFirstLine) {
    HWND editor = MakeEditor("one\r\ntwo");
    // Selects all 8 bytes, both lines and the break, so the cut at the break must happen when the
    // field pastes.
    SetSel(editor, 0, 8);
    SendMessage(editor, WM_COPY, 0, 0);
    HWND field = MakeEdit(ES_AUTOHSCROLL);
    SendMessage(field, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(field), "one");
}

TEST_F(EditControlTest, LineMessagesCountEveryKindOfBreak) {
    HWND edit = MakeEditor("ab\r\ncd\nef\rgh");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 4);
    const int starts[] = {0, 4, 7, 10};
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, line, 0), starts[line]) << line;
    // There is no fifth line, and -1 tells that apart from a valid offset.
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 4, 0), -1);
    const int lineOf[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (int pos = 0; pos <= 12; ++pos)
        EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, pos, 0), lineOf[pos]) << pos;
    SetSel(edit, 8, 8);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 7);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 2);
    // An empty text still has one line.
    EXPECT_EQ(SendMessage(MakeEditor(), EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(EditControlTest, PaintsLinesWithTabsAndSymbolsForControlBytes) {
    MakeEditor("(a\tb)\r\nx\x01y\xFFz\n\xC3\xA9");
    Show();
    // Tab stops are 8 columns apart: the tab after two characters fills columns 2 to 7, and b
    // lands on column 8.
    EXPECT_EQ(session.Row(0).substr(0, 12), "(a      b)  ");
    // The byte 0x01 shows as its control picture and the invalid 0xFF as the replacement
    // character. Rows are UTF-8, so the 10 counts bytes: two symbols of three bytes and four
    // single ones.
    EXPECT_EQ(session.Row(1).substr(0, 10), "x\xE2\x90\x81y\xEF\xBF\xBDz ");
    EXPECT_EQ(session.Row(2).substr(0, 3), "\xC3\xA9 ");
}

TEST_F(EditControlTest, SelectionShowsOnlyWhileFocused) {
    HWND edit = MakeEditor("abcdef");
    // Offsets 1 and 2 are selected and 3 is the end, so cells 0 and 3 must keep the normal
    // background.
    SetSel(edit, 1, 3);
    Show();
    const COLORREF highlight = ResolveColor(GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(session.Background(1, 0), highlight);
    SetFocus(edit);
    Show();
    EXPECT_EQ(session.Background(0, 0), ResolveColor(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(session.Background(1, 0), highlight);
    EXPECT_EQ(session.Background(2, 0), highlight);
    EXPECT_EQ(session.Foreground(2, 0), ResolveColor(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    EXPECT_NE(session.Background(3, 0), highlight);
    EXPECT_EQ(CountNotices(EN_SETFOCUS), 1);
    SetFocus(host);
    Show();
    EXPECT_NE(session.Background(1, 0), highlight);
    EXPECT_EQ(CountNotices(EN_KILLFOCUS), 1);
}

TEST_F(EditControlTest, NoHideSelKeepsTheSelectionShownWithoutFocus) {
    HWND edit = MakeEdit(ES_MULTILINE | ES_NOHIDESEL, "abcdef");
    SetSel(edit, 1, 3);
    Show();
    // The control was not given the focus, so the style alone keeps the highlight.
    EXPECT_EQ(session.Background(1, 0), ResolveColor(GetSysColor(COLOR_HIGHLIGHT)));
}

TEST_F(EditControlTest, ColoursComeFromTheParentsAnswerToCtlColor) {
    Host().brush = CreateSolidBrush(RGB(0, 0, 128));
    Host().text = RGB(255, 255, 0);
    Host().back = RGB(0, 0, 128);
    MakeEditor("hi");
    Show();
    EXPECT_EQ(session.Foreground(0, 0), RGB(255, 255, 0));
    EXPECT_EQ(session.Background(0, 0), RGB(0, 0, 128));
    EXPECT_EQ(session.Background(20, 3), RGB(0, 0, 128));  // the fill past the text
    DeleteObject(Host().brush);
}

TEST_F(EditControlTest, CaretFollowsTheSelectionWhileFocused) {
    HWND edit = MakeEditor("a\tb\r\nxyz");
    SetFocus(edit);
    // Offset 2 is behind the tab, so the caret stands at column 8, not 2.
    SetSel(edit, 2, 2);
    Show();
    EXPECT_EQ(session.CaretCol(), 8);
    EXPECT_EQ(session.CaretRow(), 0);
    // The first line and its break take 5 bytes, so offset 7 is column 2 of the second line.
    SetSel(edit, 7, 7);
    Show();
    EXPECT_EQ(session.CaretCol(), 2);
    EXPECT_EQ(session.CaretRow(), 1);
    SetFocus(host);
    Show();
    // The caret is hidden once the focus is elsewhere, and the session reports that as -1.
    EXPECT_EQ(session.CaretCol(), -1);
}

TEST_F(EditControlTest, CaretIsTheBorderWideAndOneLineHigh) {
    HWND edit = MakeEditor("abc");
    SetFocus(edit);
    Show();
    const PresentInfo& info = session.FrontEnd().lastInfo;
    ASSERT_TRUE(info.caretVisible);
    EXPECT_EQ(info.caretWidth, GetSystemMetrics(SM_CXBORDER));
    EXPECT_EQ(info.caretHeight, kRow);
    // A larger font makes a taller caret at once.
    LOGFONT lf{};
    // A positive lfHeight asks for a cell height, here twice the row. The expected caret height is
    // still read from the metrics of the font that was really selected.
    lf.lfHeight = 2 * kRow;
    HFONT big = CreateFontIndirect(&lf);
    SendMessage(edit, WM_SETFONT, (WPARAM)big, TRUE);
    Show();
    TEXTMETRIC tm{};
    HDC hdc = GetDC(edit);
    SelectObject(hdc, big);
    GetTextMetrics(hdc, &tm);
    ReleaseDC(edit, hdc);
    EXPECT_EQ(session.FrontEnd().lastInfo.caretHeight, tm.tmHeight);
    // The control goes first, since it is still using the font that is deleted next.
    DestroyWindow(edit);
    DeleteObject(big);
}

// A marker drawn over the control's rows shows which rows a keystroke repainted.
TEST_F(EditControlTest, TypingRepaintsTheLineAndABreakRepaintsTheLinesBelow) {
    HWND edit = MakeEditor("one\r\ntwo\r\nthree");
    SetFocus(edit);
    Show();
    auto mark = [&] {
        HDC hdc = GetDC(edit);
        // Column 30 is past the text on these lines, so a repaint of a row clears its marker and
        // an untouched row keeps it. The characters are drawn straight to the window, unknown to
        // the control.
        for (int row = 0; row < 4; ++row) TextOut(hdc, 30 * kCell, row * kRow, "#", 1);
        ReleaseDC(edit, hdc);
        Show();
    };
    mark();
    SetSel(edit, 7, 7);  // after "tw"
    Chars(edit, {'x'});
    Show();
    EXPECT_EQ(session.Row(0).substr(30, 1), "#");
    EXPECT_EQ(session.Row(1).substr(0, 4), "twxo");
    EXPECT_EQ(session.Row(1).substr(30, 1), " ");
    EXPECT_EQ(session.Row(2).substr(30, 1), "#");
    // The first keystroke wiped the marker on row 1, so the markers are drawn again before the
    // break is tried.
    mark();
    // The break falls after "twx", so "o" moves to row 2 and "three" to row 3. Row 0 is above the
    // change and keeps its marker.
    Chars(edit, {0x0D});
    Show();
    EXPECT_EQ(session.Row(0).substr(30, 1), "#");
    EXPECT_EQ(session.Row(2).substr(0, 2), "o ");
    EXPECT_EQ(session.Row(3).substr(0, 5), "three");
    EXPECT_EQ(session.Row(3).substr(30, 1), " ");
}

TEST_F(EditControlTest, KeysMoveSelectAndEdit) {
    HWND edit = MakeEditor("(defun f (x)\r\n  (car x))");
    SetFocus(edit);
    SetSel(edit, 0, 0);
    struct Step {
        UINT vk;
        UINT mods;
        std::pair<int, int> sel;
    };
    // The first line fills bytes 0 to 11 and the second runs from 14 to 24. From column 12, Down
    // stops at 24, because that line has 10 columns, yet Up returns to column 12: the wanted
    // column is remembered. Ctrl+Right goes by word starts, from 1 to 7.
    const Step steps[] = {
        {VK_RIGHT, KMOD_CTRL, {1, 1}},
        {VK_RIGHT, KMOD_CTRL, {7, 7}},
        {VK_RIGHT, KMOD_SHIFT, {7, 8}},
        {VK_RIGHT, 0, {8, 8}},
        {VK_END, 0, {12, 12}},
        {VK_DOWN, 0, {24, 24}},
        {VK_UP, 0, {12, 12}},
        {VK_HOME, KMOD_SHIFT, {0, 12}},
        {VK_LEFT, 0, {0, 0}},
        {VK_DOWN, 0, {14, 14}},
        {VK_END, KMOD_CTRL | KMOD_SHIFT, {14, 24}},
        {VK_HOME, KMOD_CTRL, {0, 0}},
        {VK_RIGHT, 0, {1, 1}},
        {VK_LEFT, KMOD_CTRL, {0, 0}},
    };
    std::vector<std::pair<int, int>> seen;
    for (const Step& step : steps) {
        session.Key(step.vk, step.mods);
        // A probe is queued after each key, so the selections are recorded step by step when Pump
        // plays the script.
        session.Then([&] { seen.push_back(Sel(edit)); });
    }
    session.Pump();
    // The counts must agree before the loop uses the same index for both lists.
    ASSERT_EQ(seen.size(), sizeof steps / sizeof steps[0]);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], steps[i].sel) << "step " << i;
}

TEST_F(EditControlTest, UpAndDownKeepTheirColumnAcrossShortLines) {
    HWND edit = MakeEditor("abcdefgh\nab\nabcdefgh");
    SetFocus(edit);
    SetSel(edit, 6, 6);
    std::vector<int> carets;
    for (int i = 0; i < 2; ++i) {
        session.Key(VK_DOWN);
        session.Then([&] { carets.push_back(Sel(edit).second); });
    }
    session.Pump();
    // The caret starts in column 6. The short line ends at offset 11, and the last line starts at
    // 12, so the remembered column gives 18.
    EXPECT_EQ(carets, (std::vector<int>{11, 18}));
}

TEST_F(EditControlTest, PageKeysMoveCaretAndViewByAPage) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line\n";
    HWND edit = MakeEditor(text.c_str());  // 8 rows: a page is 7 lines
    HWND small = MakeEdit(ES_MULTILINE, "a\nb\nc", 40, 8);
    std::vector<int> seen;
    // Stores two numbers per call, the caret's line and the first visible line. The handle is
    // captured by value because the parameter is gone when the probe runs.
    auto record = [&](HWND hwnd) {
        session.Then([&, hwnd] {
            seen.push_back(static_cast<int>(SendMessage(hwnd, EM_LINEFROMCHAR, -1, 0)));
            seen.push_back(static_cast<int>(SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0)));
        });
    };
    // The change of focus is part of the script, so it happens in order with the keys and not
    // before them.
    session.Then([&] { SetFocus(edit); });
    session.Key(VK_NEXT);
    record(edit);
    session.Key(VK_NEXT);
    record(edit);
    session.Key(VK_PRIOR);
    record(edit);
    session.Then([&] { SetFocus(small); });
    session.Key(VK_NEXT);
    record(small);
    session.Pump();
    // A page is one line less than the 8 rows, so a line of context stays in view. The short text
    // fits the window: its caret goes to the last line, 2, and its view stays at 0.
    EXPECT_EQ(seen, (std::vector<int>{7, 7, 14, 14, 7, 7, 2, 0}));
}

TEST_F(EditControlTest, DeleteAndClipboardKeys) {
    HWND edit = MakeEditor("abcdef");
    SetFocus(edit);
    SetSel(edit, 0, 2);
    session.Key(VK_INSERT, KMOD_CTRL);  // copy "ab"
    // From here the text goes from "abcdef" to "abcdefab" with the paste at the end, then to
    // "bcdefab" when Delete takes the first letter. Shift+Right selects the b that is cut next.
    session.Key(VK_END);
    session.Key(VK_INSERT, KMOD_SHIFT);  // paste
    session.Key(VK_HOME);
    session.Key(VK_DELETE);
    session.Key(VK_RIGHT, KMOD_SHIFT);
    session.Key(VK_DELETE, KMOD_SHIFT);  // cut "b"
    session.Pump();
    EXPECT_EQ(Text(edit), "cdefab");
    EXPECT_EQ(session.LastExportedClipboard(), "b");
}

TEST_F(EditControlTest, MouseClicksDragsAndDoubleClicks) {
    HWND edit = MakeEditor("hello brave world\nsecond line");
    std::vector<std::pair<int, int>> seen;
    auto record = [&] { session.Then([&] { seen.push_back(Sel(edit)); }); };
    session.Click(3, 0);
    record();
    session.Click(8, 1, KMOD_SHIFT);
    record();
    session.Drag(6, 0, 11, 0);
    record();
    session.DoubleClick(14, 0);
    record();
    session.Click(30, 5);  // below the text: the end of the last line
    record();
    session.Pump();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], std::make_pair(3, 3));
    // The second line starts at 18, so column 8 on it is offset 26. Shift keeps the first click's
    // offset 3 as the other end.
    EXPECT_EQ(seen[1], std::make_pair(3, 26));
    EXPECT_EQ(seen[2], std::make_pair(6, 11));
    // Column 14 lies inside "world", which fills offsets 12 to 16, so the double click selects 12
    // to 17.
    EXPECT_EQ(seen[3], std::make_pair(12, 17));
    EXPECT_EQ(seen[4], std::make_pair(29, 29));
    EXPECT_EQ(GetFocus(), edit);
    // Dragging captures the mouse, and the capture must be given back when the button comes up.
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(EditControlTest, WheelScrollsThreeLinesANotch) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
    HWND edit = MakeEditor(text.c_str());
    session.Wheel(5, 2, -2);
    // Two notches towards the end move 6 lines, and one notch back leaves 3. This check runs
    // inside the script, between the two turns of the wheel.
    session.Then([&] { EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 6); });
    session.Wheel(5, 2, 1);
    session.Pump();
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    Show();
    EXPECT_EQ(session.Row(0).substr(0, 6), "line 3");
}

TEST_F(EditControlTest, ScrollBarsFollowTheViewAndMoveIt) {
    std::string text;
    // The longest line has 58 letters and the control is 40 columns wide, so there is something to
    // scroll sideways as well as down.
    for (int i = 0; i < 30; ++i) text += std::string(static_cast<size_t>(2 * i), 'w') + "\n";
    HWND edit =
        MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, text.c_str(), 40, 10);
    int low = -1, high = -1;
    GetScrollRange(edit, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_GT(high, 0);
    // The final break adds an empty line, which makes 31 lines. The range counts first visible
    // lines, so its top must stay below that.
    EXPECT_LT(high, 31);
    GetScrollRange(edit, SB_HORZ, &low, &high);
    EXPECT_GT(high, 0);
    SendMessage(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
    // The thumb position is passed in the low word of lParam.
    SendMessage(edit, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(5, 0));
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 5);
    SendMessage(edit, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
    // Selecting far down scrolls the caret into view.
    SetSel(edit, static_cast<int>(text.size()), static_cast<int>(text.size()));
    const int first = static_cast<int>(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_GT(first, 20);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), first);
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so on the horizontal bar it moves one column
    // to the right.
    SendMessage(edit, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 1);
    Show();
    EXPECT_EQ(session.Row(0).substr(0, 3), "www");
}

TEST_F(EditControlTest, TypingPastTheRightEdgeScrollsSideways) {
    HWND edit = MakeEditor();
    SetFocus(edit);
    // The 63 characters do not fit the 40 columns, so the end and the caret are visible only if
    // the view has moved.
    Type(edit, std::string(60, 'k') + "END");
    Show();
    EXPECT_TRUE(session.Row(0).find("END") != std::string::npos);
    EXPECT_GE(session.CaretCol(), 0);
    EXPECT_LT(session.CaretCol(), 40);
}

// Columns on a long line are measured from remembered points; after every
// kind of change the caret and the drawn row still match a full measurement.
TEST_F(EditControlTest, LongLinesStayMeasuredRightThroughEdits) {
    std::string start;
    for (int line = 0; line < 3; ++line) {
        // The 300 characters of a line mix tabs, whose width depends on their column, with
        // two-byte letters, whose byte and column counts differ.
        for (int i = 0; i < 300; ++i) start += i % 7 == 0 ? "\t" : i % 11 == 0 ? "\xC3\xA9" : "w";
        start += "\r\n";
    }
    start += "short";
    // Pieces that keep or change the columns behind them, split or join
    // characters, or move lines.
    const char* pieces[] = {"ab", "abcdefgh", "\t", "\xC3", "\xA9", "\xC3\xA9", "\r\n", "", "q"};
    HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, start.c_str(), 40, 4);
    SetFocus(edit);
    // The fixed seed repeats the same edits on every run, so the round number in a failure message
    // is enough to find it again.
    std::mt19937 random(3);
    // Gives 0 to below - 1. The argument must be positive, which is why offsets use len + 1: that
    // also includes the end of the text.
    auto any = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int round = 0; round < 400; ++round) {
        const int len = GetWindowTextLength(edit);
        switch (any(9)) {
            case 0: {  // start before end, so the caret is at the selection's end
                const int a = any(len + 1), b = any(len + 1);
                SetSel(edit, std::min(a, b), std::max(a, b));
                break;
            }
            case 1:
                Chars(edit, {static_cast<WPARAM>(any(3) == 0 ? '\t' : any(2) ? 'x' : 0xE9)});
                break;
            case 2: Chars(edit, {0x08}); break;
            case 3: SendMessage(edit, WM_KEYDOWN, any(2) ? VK_LEFT : VK_RIGHT, 0); break;
            case 4: SendMessage(edit, WM_HSCROLL, any(2) ? SB_PAGEDOWN : SB_PAGEUP, 0); break;
            case 5: Chars(edit, {0x1A}); break;
            case 6:
                SendMessage(edit, EM_REPLACESEL, 0,
                            reinterpret_cast<LPARAM>(pieces[any(sizeof pieces / sizeof *pieces)]));
                break;
            case 7: SendMessage(edit, WM_KEYDOWN, VK_DELETE, 0); break;
            case 8: {
                const UINT keys[] = {VK_END, VK_HOME, VK_UP, VK_DOWN};
                SendMessage(edit, WM_KEYDOWN, keys[any(4)], 0);
                break;
            }
        }
        Show();
        const std::string text = Text(edit);
        const int caret = Sel(edit).second;
        const int line = static_cast<int>(SendMessage(edit, EM_LINEFROMCHAR, caret, 0));
        const size_t lineStart = static_cast<size_t>(SendMessage(edit, EM_LINEINDEX, line, 0));
        const int first = GetScrollPos(edit, SB_HORZ);
        const int firstLine = static_cast<int>(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
        // The expected column is worked out from the text and the start of the line, without the
        // points that the control remembers.
        const int column = ColumnOf(text, lineStart, static_cast<size_t>(caret));
        // The caret is compared when it lies in the 40 visible columns of the top line. Scrolling
        // sideways can leave it outside the view, and then there is no column to check.
        if (line == firstLine && column >= first && column < first + 40) {
            ASSERT_EQ(session.CaretCol(), column - first) << "round " << round;
        }
        const int lines = static_cast<int>(SendMessage(edit, EM_GETLINECOUNT, 0, 0));
        for (int row = 0; row < 3 && firstLine + row < lines; ++row) {  // the bar takes the 4th
            const size_t from = static_cast<size_t>(SendMessage(edit, EM_LINEINDEX, firstLine + row, 0));
            const size_t to = from + static_cast<size_t>(SendMessage(edit, EM_LINELENGTH, from, 0));
            std::string shown;
            int drawnFrom = 0;
            // Renders the same 40 columns from the text alone, giving an independent row to hold
            // against the drawn one.
            RenderRun(text, from, to, 0, first, first + 40, &shown, &drawnFrom);
            ASSERT_EQ(session.Row(row).substr(0, shown.size()), shown) << "round " << round << " row " << row;
        }
    }
}

// A line's known columns behind an edit move with it only while they still
// hold: End after each edit lands on the column a full measurement gives.
TEST_F(EditControlTest, ColumnsBehindAnEditFollowItExactly) {
    const std::string tail(90, 'w');
    const struct {
        const char* name;
        std::string text;
        int line;           // where End is pressed, before and after
        int start, end;     // the range replaced
        // In the first row the tab goes from column 2 to 8, and still ends at 8 when a letter
        // moves its start to 3. In the second it started at 7 and ended at 8; one more letter
        // makes it start at 8 and end at 16. Eight added letters in the third move everything
        // behind them by exactly one tab stop.
        const char* piece;  // what replaces it
    } cases[] = {
        {"a tab absorbs a letter", "ab\tcd" + tail, 0, 1, 1, "x"},
        {"a letter pushes a tab on", "abcdefg\tz" + tail, 0, 0, 0, "x"},
        {"a whole tab stop keeps tabs", "ab\tcd" + tail, 0, 1, 1, "12345678"},
        {"a letter goes before a tab", "abcdefgh\tz" + tail, 0, 3, 4, ""},
        {"bytes join into one character", "\xC3Q\xA9" + tail, 0, 1, 2, ""},
        {"a lead byte loses its follower", "\xC3\xA9" + tail, 0, 1, 2, "Q"},
        {"a line above grows", "x\r\n\t" + tail, 1, 0, 0, "abc"},
        {"a line above gains a break", "x\r\n\t" + tail, 1, 1, 1, "\r\nyy"},
        {"the line loses its break", "x\r\n\t" + tail, 0, 1, 3, ""},
        {"the break below goes", tail + "\r\nx", 0, 90, 92, ""},
        {"a character gets its last byte", "ab\xE2\x82Q" + tail, 0, 4, 5, "\xAC"},
        {"plain letters mid-line", tail + "\t" + tail, 0, 40, 41, "pq"},
        {"the view's left edge is taken out", tail + "Z" + tail, 0, 5, 170, "ab"},
    };
    for (const auto& c : cases) {
        HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, c.text.c_str(), 40, 4);
        SetFocus(edit);
        auto endOfLine = [&] {
            const int at = static_cast<int>(SendMessage(edit, EM_LINEINDEX, c.line, 0));
            // Going to the line's start first puts the caret on the tested line, so End acts there
            // wherever the edit left it.
            SetSel(edit, at, at);
            SendMessage(edit, WM_KEYDOWN, VK_END, 0);
            Show();
        };
        // This first trip to the end makes the control measure the line and scroll, so the edit
        // that follows has earlier measurements and a moved view to deal with.
        endOfLine();
        SetSel(edit, c.start, c.end);
        SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.piece));
        endOfLine();
        const std::string text = Text(edit);
        const size_t start = static_cast<size_t>(SendMessage(edit, EM_LINEINDEX, c.line, 0));
        const int column = ColumnOf(text, start, static_cast<size_t>(Sel(edit).second));
        // The caret is reported relative to the view, so the horizontal scroll position is added
        // to get the column in the line.
        EXPECT_EQ(session.CaretCol() + GetScrollPos(edit, SB_HORZ), column) << c.name;
        DestroyWindow(edit);
    }
}

TEST_F(EditControlTest, SetFontRemeasuresAndReturnsThroughGetFont) {
    HWND edit = MakeEditor("abc");
    LOGFONT lf{};
    // A negative lfHeight asks for a character height, without the internal leading.
    lf.lfHeight = -12;
    HFONT font = CreateFontIndirect(&lf);
    SendMessage(edit, WM_SETFONT, font, 1);
    // The control gives back the same handle it was given, so the font stays the caller's to
    // delete, once the control is gone.
    EXPECT_EQ(SendMessage(edit, WM_GETFONT, 0, 0), font);
    Show();
    EXPECT_EQ(session.Row(0).substr(0, 3), "abc");
    DestroyWindow(edit);
    DeleteObject(font);
}

TEST_F(EditControlTest, AParentThatDestroysTheControlOnChangeIsSurvived) {
    HWND edit = MakeEditor("x");
    Host().destroyOnChange = true;
    // The host destroys the control from within EN_CHANGE, while WM_CHAR is still being handled,
    // so the control must get out of that call without its window.
    Chars(edit, {'y'});
    EXPECT_FALSE(IsWindow(edit));
}

// Random messages with random arguments: the control never crashes, never
// reads outside its text, and keeps its text and selection consistent.
TEST_F(EditControlTest, SurvivesRandomMessages) {
    HWND edit = MakeEdit(ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, "", 30, 6);
    SetFocus(edit);
    // A fixed seed makes the sequence of messages the same on every run.
    std::mt19937 random(7);
    // The 11 pieces include halves of multi-byte characters and of CR LF, so later insertions can
    // join or split them. The count is repeated in the any(11) below.
    const char pieces[][6] = {"a",        "\r",   "\n",   "\r\n", "\t", "\xC3\xA9",
                              "\xE2\x82", "\xAC", "\x01", "((",   ")"};
    const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP,   VK_DOWN,  VK_HOME,
                         VK_END,  VK_PRIOR, VK_NEXT, VK_DELETE};
    auto any = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int round = 0; round < 3000; ++round) {
        const int len = GetWindowTextLength(edit);
        switch (any(9)) {
            // Offsets can go up to two past the end and come in either order, so both clamping and
            // swapping are exercised.
            case 0: SetSel(edit, any(len + 3), any(len + 3)); break;
            case 1:
                SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(pieces[any(11)]));
                break;
            case 2: Chars(edit, {static_cast<WPARAM>(any(0x300))}); break;
            case 3: SendMessage(edit, WM_KEYDOWN, keys[any(9)], 0); break;
            case 4: Chars(edit, {0x08, 0x1A}); break;
            case 5:
                // The points run from -50 to 349 across and -50 to 149 down, while the control is
                // 240 by 96 pixels, so many presses and drags fall outside it.
                SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON,
                            MAKELPARAM(any(400) - 50, any(200) - 50));
                SendMessage(edit, WM_MOUSEMOVE, MK_LBUTTON,
                            MAKELPARAM(any(400) - 50, any(200) - 50));
                // Releasing the button ends the drag, so the next round does not start in the
                // middle of a selection.
                SendMessage(edit, WM_LBUTTONUP, 0, 0);
                break;
            case 6: SendMessage(edit, WM_VSCROLL, any(9), MAKELPARAM(any(50), 0)); break;
            case 7: SendMessage(edit, WM_LBUTTONDBLCLK, 0, MAKELPARAM(any(300), any(100))); break;
            case 8: PresentNow(); break;
        }
        // Whatever the message did, the selection must be in order and inside the text, and the
        // text within its maximum. These are asserted so that the run stops at the first round
        // that breaks them.
        const auto [start, end] = Sel(edit);
        ASSERT_LE(start, end);
        ASSERT_LE(end, GetWindowTextLength(edit));
        ASSERT_LE(GetWindowTextLength(edit), EDIT_MAX_TEXT);
    }
}

}  // namespace
