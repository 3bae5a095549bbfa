// MessageBox: a modal box over the owner with a caption, a symbol for the
// icon style, the text broken into lines, and the buttons of the style.
// Each button's first letter is its mnemonic (Y, N, O, C, R, A, I); Esc
// answers Cancel, or OK in a box that has only OK, and does nothing in a
// box without either.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls/control_paint.h"
#include "platform/controls/control_text.h"
#include "platform/core/core.h"
#include "platform/core/scripted.h"
#include "platform/dialogs/dialog_focus.h"
#include "platform/dialogs/dialog_modal.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/look/look.h"

namespace platform {

namespace {

struct ButtonSpec {
    int id;
    const char* text;
};

// What MessageBoxProc must know of one open box. RunBox fills it in after the window exists and
// erases it once the answer is in.
struct BoxInfo {
    std::vector<int> ids;  // the answers its buttons give
    int escapeAnswer = 0;  // 0: Esc does nothing
    MessageIcon icon = MessageIcon::None;
    RECT iconRect{};
};

std::unordered_map<HWND, BoxInfo>& Boxes() {
    static std::unordered_map<HWND, BoxInfo> boxes;
    return boxes;
}

// The low four bits choose the set, in the order shown from left to right; a value not listed
// gives a lone OK. MB_YESNO | MB_ICONQUESTION is 0x24: the 4 picks Yes and No, the 2 is left to
// IconOf.
std::vector<ButtonSpec> ButtonsOf(UINT style) {
    switch (style & 0x0F) {
        case MB_OKCANCEL: return {{IDOK, "&OK"}, {IDCANCEL, "&Cancel"}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "&Cancel"}};
        case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "&Cancel"}};
    }
    return {{IDOK, "&OK"}};
}

MessageIcon IconOf(UINT style) {
    switch (style & 0xF0) {
        case MB_ICONSTOP: return MessageIcon::Stop;
        case MB_ICONQUESTION: return MessageIcon::Question;
        case MB_ICONEXCLAMATION: return MessageIcon::Exclamation;
        case MB_ICONINFORMATION: return MessageIcon::Information;
    }
    return MessageIcon::None;
}

int EscapeAnswer(const std::vector<ButtonSpec>& buttons) {
    for (const ButtonSpec& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

BOOL MessageBoxProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    auto it = Boxes().find(hDlg);
    // Messages that come before RunBox stores the record, or after it is erased, are left
    // unhandled.
    if (it == Boxes().end()) return FALSE;
    const BoxInfo& box = it->second;
    switch (message) {
        case WM_COMMAND: {
            int id = (int)LOWORD(wParam);
            // IDCANCEL can arrive in a box with no Cancel button: a lone OK then answers IDOK, and
            // Yes/No stays open because escapeAnswer is 0. Other ids that belong to no button are
            // ignored.
            if (std::find(box.ids.begin(), box.ids.end(), id) != box.ids.end()) EndDialog(hDlg, id);
            else if (id == IDCANCEL && box.escapeAnswer) EndDialog(hDlg, box.escapeAnswer);
            return TRUE;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hDlg, &ps);
            if (!hdc) return TRUE;
            // The background goes first, or it would cover the icon. The text and buttons are
            // child windows and are not painted here.
            if (ps.fErase) {
                RECT rc;
                GetClientRect(hDlg, &rc);
                FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
            }
            if (box.icon != MessageIcon::None) {
                // The same font Arrange had selected when it measured the icon, so the drawing
                // matches iconRect.
                SelectObject(hdc, GetStockObject(SYSTEM_FONT));
                CurrentLook().DrawMessageIcon(hdc, box.iconRect.left, box.iconRect.top, box.icon);
            }
            EndPaint(hDlg, &ps);
            return TRUE;
        }
    }
    return FALSE;
}

// GetTextExtent packs the width in the low word and the height in the high one.
int TextWidth(HDC hdc, const std::string& s) { return LOWORD(GetTextExtent(hdc, s.c_str(), (int)s.size())); }

struct Layout {
    int clientWidth = 0;
    int clientHeight = 0;
    RECT iconRect{};
    RECT textRect{};
    std::string text;  // broken into lines that fit textRect
    int buttonWidth = 0;
    int buttonsLeft = 0;
    int buttonsTop = 0;
    int buttonGap = 0;
    int buttonHeight = 0;
};

// Margins of a character left and right of everything, a line above the
// text, between text and buttons and below the buttons.
Layout Arrange(HWND hDlg, const std::string& text, const std::string& caption, MessageIcon icon,
               const std::vector<ButtonSpec>& buttons) {
    Layout l;
    int cw, ch;
    SystemCharSize(&cw, &ch);
    l.buttonHeight = CurrentLook().PushButtonHeight(ch);
    const int gridWidth = CurrentLook().Grid().width;
    HDC hdc = GetDC(hDlg);
    if (!hdc) return l;
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    RECT frame{0, 0, 0, 0};
    // Growing an empty rectangle yields just what borders and caption add; the screen less that is
    // the largest client area.
    AdjustWindowRect(&frame, (DWORD)GetWindowLong(hDlg, GWL_STYLE), FALSE);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int maxClientWidth = std::max(cw, screenWidth - (frame.right - frame.left));
    int maxClientHeight = std::max(ch, screenHeight - (frame.bottom - frame.top));
    int margin = 2 * cw;
    const Extent iconSize = CurrentLook().MessageIconSize(hdc, icon);
    int iconWidth = iconSize.width > 0 ? iconSize.width + 2 * cw : 0;
    // With 8-pixel characters, 640 pixels of client and a 32-pixel icon, 640 - 32 - 48 leaves 560,
    // cut to 60 characters, 480. The lower bound of one character keeps the width above zero on a
    // tiny screen.
    int maxTextWidth = std::clamp(maxClientWidth - 2 * margin - iconWidth, cw, 60 * cw);

    std::vector<std::string> lines = WrapText(hdc, text, maxTextWidth);
    // A text taller than the screen keeps the lines that fit, the last one marked cut.
    int maxLines = std::max(1, (maxClientHeight - 4 * ch) / ch);
    if ((int)lines.size() > maxLines) {
        lines.resize((size_t)maxLines);
        lines.back() += "…";
    }
    // Measured after the cut, so the added mark counts in the width too.
    int textWidth = 0;
    for (const std::string& s : lines) textWidth = std::max(textWidth, TextWidth(hdc, s));
    for (size_t i = 0; i < lines.size(); ++i) l.text += (i ? "\n" : "") + lines[i];

    // One width for all, the widest label's, so each button's place follows from its index.
    for (const ButtonSpec& b : buttons) l.buttonWidth = std::max(l.buttonWidth, LabelWidth(hdc, b.text, false) + 4 * cw);
    l.buttonGap = 2 * cw;
    int n = (int)buttons.size();
    int buttonsWidth = n * l.buttonWidth + (n - 1) * l.buttonGap;
    int captionWidth = TextWidth(hdc, caption) + 2 * cw;
    ReleaseDC(hDlg, hdc);

    int textLines = std::max(1, (int)lines.size());
    // The text beside an icon taller than itself is centred on the icon.
    int bodyHeight = std::max(textLines * ch, iconSize.height);
    int textTop = ch + (bodyHeight - textLines * ch) / 2;
    l.clientWidth = std::max({iconWidth + textWidth, buttonsWidth, captionWidth}) + 2 * margin;
    // Text and caption give way to the screen's width, but the client area is never narrower than
    // the row of buttons.
    l.clientWidth = std::min(l.clientWidth, std::max(maxClientWidth, buttonsWidth));
    l.clientHeight = ch + bodyHeight + ch + l.buttonHeight + ch;
    // Rounded down to the look's grid: with a grid 8 wide, 51 becomes 48. The row of buttons is
    // treated alike.
    int blockLeft = std::max(0, (l.clientWidth - iconWidth - textWidth) / 2) / gridWidth * gridWidth;
    if (iconWidth > 0) l.iconRect = RECT{blockLeft, ch, blockLeft + iconSize.width, ch + iconSize.height};
    l.textRect = RECT{blockLeft + iconWidth, textTop, blockLeft + iconWidth + textWidth, textTop + textLines * ch};
    l.buttonsLeft = std::max(0, (l.clientWidth - buttonsWidth) / 2) / gridWidth * gridWidth;
    l.buttonsTop = ch + bodyHeight + ch;
    return l;
}

// Bits 8 to 11 count the default button from zero: MB_DEFBUTTON2, 0x100, gives 1. A number past
// the last button falls back to the first, which keeps the index valid for the lookup in RunBox.
int DefaultIndex(UINT style, int count) {
    int index = (int)((style >> 8) & 0x0F);
    return index < count ? index : 0;
}

int RunBox(HWND owner, const std::string& text, const std::string& caption, UINT style) {
    WaitCursorHidden noHourglass;
    DisabledOwner disabled(owner);
    HWND hDlg = CreateDialogWindow(0, WS_POPUP | WS_CAPTION | DS_MODALFRAME, caption.c_str(), disabled.Owner(),
                                   MessageBoxProc, true);
    // No record is stored yet, so there is nothing to undo; 0 is no button's id.
    if (!hDlg) return 0;
    std::vector<ButtonSpec> buttons = ButtonsOf(style);
    // The reference holds while other boxes come and go, since an unordered_map does not move its
    // elements.
    BoxInfo& box = Boxes()[hDlg];
    box = BoxInfo{};
    box.icon = IconOf(style);
    box.escapeAnswer = EscapeAnswer(buttons);
    Layout l = Arrange(hDlg, text, caption, box.icon, buttons);
    box.iconRect = l.iconRect;
    SetDialogClientSize(hDlg, l.clientWidth, l.clientHeight);
    // SS_NOPREFIX shows an & in the text as it is, and the id 0xFFFF matches no button.
    CreateWindow("STATIC", l.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, l.textRect.left,
                 l.textRect.top, l.textRect.right - l.textRect.left, l.textRect.bottom - l.textRect.top, hDlg,
                 (HMENU)0xFFFF, 0, nullptr);
    int defaultIndex = DefaultIndex(style, (int)buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Only the first button opens a group, so the arrow keys move among them all.
        DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                            ((int)i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        int x = l.buttonsLeft + (int)i * (l.buttonWidth + l.buttonGap);
        CreateWindow("BUTTON", buttons[i].text, buttonStyle, x, l.buttonsTop, l.buttonWidth, l.buttonHeight, hDlg,
                     (HMENU)(WORD)buttons[i].id, 0, nullptr);
        box.ids.push_back(buttons[i].id);
    }
    int defaultId = buttons[(size_t)defaultIndex].id;
    SendMessage(hDlg, DM_SETDEFID, (WPARAM)defaultId, 0);
    if (HWND button = GetDlgItem(hDlg, defaultId)) FocusDialogControl(hDlg, button);
    int answer = RunModalDialog(hDlg, disabled);
    Boxes().erase(hDlg);
    return answer;
}

}  // namespace

}  // namespace platform

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    using namespace platform;
    // A null caption becomes "Error", while an empty one stays empty.
    MessageBoxRecord record{owner, text ? text : "", caption ? caption : "Error", style, 0};
    // A scripted answer stands in for the box: no window is made, and the record goes in already
    // answered.
    if (auto answer = TakeScriptedAnswer("MessageBox")) {
        record.answer = answer->result;
        MessageBoxLog().push_back(record);
        return answer->result;
    }
    // Logged before it shows, so a box the run leaves open is on record too.
    size_t index = MessageBoxLog().size();
    MessageBoxLog().push_back(record);
    int answer = RunBox(owner, record.text, record.caption, style);
    // The log may have grown or been emptied while the box was open, so the record is found by
    // index, and only if that index still exists.
    if (index < MessageBoxLog().size()) MessageBoxLog()[index].answer = answer;
    return answer;
}
