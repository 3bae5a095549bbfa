/*
 * Runs the modal colour dialog and returns the swatch picked in one of two grids. ChooseColor
 * copies the caller's record into a ColorChoice on its stack and parks its address in
 * pendingChoice, from which WM_INITDIALOG files it under the dialog's handle. The dialog procedure
 * keeps a single selection across both grids, and OK writes the picked colour into the choice. The
 * caller's record changes only after OK. A scripted answer, when there is one, replaces the dialog
 * altogether.
 */
#include "platform/dialogs/choose_color_dialog.h"

#include <map>
#include <vector>

#include "platform/core/scripted.h"
#include "platform/dialogs/color_grid.h"

namespace platform {

namespace {

// The lStructSize a caller must give; ChooseColor refuses any other.
constexpr DWORD chooseColorRecordSize = 32;
// Also the number of entries read from the caller's lpCustColors, which must be at least this
// long.
constexpr int customColorCount = 16;

// Each column a hue (reds to purples, then greys), each row a shade from
// the palest tint down to the darkest.
const COLORREF basicSwatches[BasicSwatchCount] = {
    RGB(255, 192, 192), RGB(255, 224, 192), RGB(255, 255, 192), RGB(192, 255, 192),
    RGB(192, 255, 255), RGB(192, 192, 255), RGB(255, 192, 255), RGB(255, 255, 255),
    RGB(255, 128, 128), RGB(255, 192, 128), RGB(255, 255, 128), RGB(128, 255, 128),
    RGB(128, 255, 255), RGB(128, 128, 255), RGB(255, 128, 255), RGB(224, 224, 224),
    RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(192, 192, 192),
    RGB(192, 0, 0),     RGB(192, 96, 0),    RGB(192, 192, 0),   RGB(0, 192, 0),
    RGB(0, 192, 192),   RGB(0, 0, 192),     RGB(192, 0, 192),   RGB(128, 128, 128),
    RGB(128, 0, 0),     RGB(128, 64, 0),    RGB(128, 128, 0),   RGB(0, 128, 0),
    RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(64, 64, 64),
    RGB(64, 0, 0),      RGB(64, 32, 0),     RGB(64, 64, 0),     RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(0, 0, 0),
};

constexpr DWORD labelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD gridStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;

const DLGITEMTEMPLATE dialogItems[] = {
    {"STATIC", "&Basic colors:", -1, labelStyle, 4, 8, 120, 8},
    {ColorGridClass, "", BasicColorGridId, gridStyle, 4, 16, 160, 48},
    {"STATIC", "&Custom colors:", -1, labelStyle, 4, 72, 120, 8},
    {ColorGridClass, "", CustomColorGridId, gridStyle, 4, 80, 160, 16},
    {"BUTTON", "&Define Custom Colors >>", DefineCustomButtonId, buttonStyle | WS_DISABLED, 4, 104, 112, 8},
    {"BUTTON", "OK", IDOK, buttonStyle | BS_DEFPUSHBUTTON, 4, 120, 48, 8},
    {"BUTTON", "Cancel", IDCANCEL, buttonStyle, 60, 120, 48, 8},
};
const DLGTEMPLATE dialogTemplate = {
    dialogStyle, 0, 0, 168, 136, "Color", dialogItems, sizeof dialogItems / sizeof dialogItems[0],
};

// What the dialog starts with and, on OK, what was picked.
struct ColorChoice {
    COLORREF initial = 0;
    bool initialGiven = false;
    COLORREF custom[customColorCount] = {};
    COLORREF result = 0;
};

// Links each open dialog to the choice on its caller's stack. The map does not own the pointers,
// so entries must go before ChooseColor returns.
std::map<HWND, ColorChoice*>& OpenDialogs() {
    static std::map<HWND, ColorChoice*> dialogs;
    return dialogs;
}

// Carries the choice into WM_INITDIALOG, as the DialogBoxIndirect call takes no argument for it.
ColorChoice* pendingChoice = nullptr;

ColorChoice* Lookup(HWND hDlg) {
    auto it = OpenDialogs().find(hDlg);
    return it == OpenDialogs().end() ? nullptr : it->second;
}

// Returns the first match or -1. With resolved set, a palette-relative value can match the plain
// RGB it stands for; without it the stored values must be identical.
int FindSwatch(const COLORREF* colors, int count, COLORREF wanted, bool resolved) {
    for (int i = 0; i < count; ++i) {
        COLORREF c = resolved ? ResolveColor(colors[i]) : colors[i];
        if (c == (resolved ? ResolveColor(wanted) : wanted)) return i;
    }
    return -1;
}

// The swatch to start on: the custom colour stored as the very value given,
// else a basic colour that looks the same, else a custom one that does.
void SelectInitial(HWND hDlg, const ColorChoice& c) {
    if (!c.initialGiven) return;
    int custom = FindSwatch(c.custom, customColorCount, c.initial, false);
    // For pure red with no identical custom entry, this finds index 16, the start of the third
    // row. At most one of the two indexes ends up non-negative, so only one grid gets a selection.
    int basic = custom < 0 ? FindSwatch(basicSwatches, BasicSwatchCount, c.initial, true) : -1;
    if (custom < 0 && basic < 0) custom = FindSwatch(c.custom, customColorCount, c.initial, true);
    if (basic >= 0) SendDlgItemMessage(hDlg, BasicColorGridId, CGM_SETSEL, static_cast<WPARAM>(basic), 0);
    if (custom >= 0) SendDlgItemMessage(hDlg, CustomColorGridId, CGM_SETSEL, static_cast<WPARAM>(custom), 0);
}

// OK: the selected swatch's colour as its table holds it; none selected keeps the start.
COLORREF PickedColor(HWND hDlg, const ColorChoice& c) {
    // Relies on the grids never both holding a selection; otherwise the basic one would win.
    for (int id : {BasicColorGridId, CustomColorGridId}) {
        LRESULT sel = SendDlgItemMessage(hDlg, id, CGM_GETSEL, 0, 0);
        if (sel < 0) continue;
        return static_cast<COLORREF>(SendDlgItemMessage(hDlg, id, CGM_GETCOLOR, static_cast<WPARAM>(sel), 0));
    }
    return c.initial;
}

void InitDialog(HWND hDlg, ColorChoice* c) {
    OpenDialogs()[hDlg] = c;
    // The grids need their colours before SelectInitial can select by index.
    SendDlgItemMessage(hDlg, BasicColorGridId, CGM_SETCOLORS, BasicSwatchCount,
                       reinterpret_cast<LPARAM>(basicSwatches));
    SendDlgItemMessage(hDlg, CustomColorGridId, CGM_SETCOLORS, customColorCount, reinterpret_cast<LPARAM>(c->custom));
    SelectInitial(hDlg, *c);
    // Without any selection the focus goes to the basic grid.
    bool onCustom = SendDlgItemMessage(hDlg, CustomColorGridId, CGM_GETSEL, 0, 0) >= 0;
    SetFocus(GetDlgItem(hDlg, onCustom ? CustomColorGridId : BasicColorGridId));
}

BOOL ColorDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (ColorChoice* c = pendingChoice) {
            // Cleared as soon as it is taken, so another dialog cannot pick up the same choice.
            pendingChoice = nullptr;
            InitDialog(hDlg, c);
            return FALSE;  // the focus is on the selected swatch's grid
        }
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // The notification code comes in the high word of lParam, the control id in the low word
        // of wParam.
        WORD code = HIWORD(lParam);
        switch (id) {
        case IDOK:
            if (ColorChoice* c = Lookup(hDlg)) c->result = PickedColor(hDlg, *c);
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        case BasicColorGridId:
        case CustomColorGridId:
            // One selection across both grids.
            if (code == CGN_SELCHANGE) {
                int other = id == BasicColorGridId ? CustomColorGridId : BasicColorGridId;
                // Selecting -1 clears the other grid, which is what lets PickedColor stop at the
                // first selection it meets.
                SendDlgItemMessage(hDlg, other, CGM_SETSEL, static_cast<WPARAM>(-1), 0);
            } else if (code == CGN_DBLCLK) {
                // Posted, not sent, so the grid finishes handling its double-click before OK
                // closes the dialog.
                PostMessage(hDlg, WM_COMMAND, IDOK, 0);
            }
            return TRUE;
        }
        return FALSE;
    }
    case WM_CLOSE:
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
    case WM_DESTROY:
        // The choice dies with ChooseColor's stack frame, so its pointer must not stay in the map.
        OpenDialogs().erase(hDlg);
        return FALSE;
    }
    return FALSE;
}

}  // namespace

// An index out of range gives the first swatch.
COLORREF BasicSwatchColor(int index) {
    return index >= 0 && index < BasicSwatchCount ? basicSwatches[index] : basicSwatches[0];
}

}  // namespace platform

BOOL ChooseColor(CHOOSECOLOR* cc) {
    using namespace platform;
    if (!cc || cc->lStructSize != chooseColorRecordSize || !cc->lpCustColors) return FALSE;
    if (std::optional<ScriptedAnswer> answer = TakeScriptedAnswer("ChooseColor")) {
        // A scripted refusal leaves rgbResult as it was.
        if (answer->result) cc->rgbResult = answer->number;
        return answer->result;
    }
    if (!RegisterColorGridClass()) return FALSE;

    ColorChoice choice;
    choice.initial = cc->rgbResult;
    choice.initialGiven = (cc->Flags & CC_RGBINIT) != 0;
    // The dialog works on a copy; the caller's custom colours are not written to.
    for (int i = 0; i < customColorCount; ++i) choice.custom[i] = cc->lpCustColors[i];
    pendingChoice = &choice;
    int result = DialogBoxIndirect(0, &dialogTemplate, cc->hwndOwner, ColorDlgProc);
    // If the dialog never reached WM_INITDIALOG, the pointer would otherwise outlast the local it
    // refers to.
    pendingChoice = nullptr;
    // Cancel, closing the window and a dialog that could not be opened all end here with the
    // record unchanged.
    if (result != IDOK) return FALSE;
    cc->rgbResult = choice.result;
    return TRUE;
}
