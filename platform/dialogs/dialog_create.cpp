/*
 * Builds a dialog window and its controls from a template, converting dialog units to pixels that
 * lie on the current look's grid. The frame is created and sized first, then the controls in
 * template order, then the default button is recorded, and only then is the dialog initialised, so
 * its procedure finds everything in place. The result stays hidden; the modeless entry point shows
 * it if the template asks for that.
 */
#include "platform/dialogs/dialog_create.h"

#include <algorithm>

#include "platform/controls/control_group.h"
#include "platform/dialogs/dialog_focus.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/look/look.h"

namespace platform {

namespace {

// Nearest whole number of `per`, halves going up; floor for negatives too.
int RoundDiv(int value, int per) {
    // Doubling keeps the half exact: 5 / 2 becomes 12 / 4 = 3, and -5 / 2 becomes -((8 + 3) / 4) =
    // -2.
    long long twice = 2LL * value + per;
    long long d = 2LL * per;
    return (int)(twice >= 0 ? twice / d : -((-twice + d - 1) / d));
}

int CeilDiv(int value, int per) { return value <= 0 ? 0 : (value + per - 1) / per; }

}  // namespace

RECT DialogUnitsToPixels(int x, int y, int cx, int cy, int cw, int ch, int gridWidth, int gridHeight) {
    const int gw = gridWidth > 0 ? gridWidth : cw, gh = gridHeight > 0 ? gridHeight : ch;
    int left = RoundDiv(x * cw, 4 * gw), right = RoundDiv((x + std::max(0, cx)) * cw, 4 * gw);
    int top = RoundDiv(y * ch, 8 * gh), bottom = RoundDiv((y + std::max(0, cy)) * ch, 8 * gh);
    if (cx > 0 && right <= left) right = left + 1;
    if (cy > 0 && bottom <= top) bottom = top + 1;
    return RECT{left * gw, top * gh, right * gw, bottom * gh};
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DLGTEMPLATE* tpl, HWND owner, DLGPROC proc, bool modal) {
    if (!tpl) return 0;
    HWND hDlg = CreateDialogWindow(instance, tpl->style, tpl->caption, owner, proc, modal);
    if (!hDlg) return 0;
    int cw, ch;
    SystemCharSize(&cw, &ch);
    const Extent grid = CurrentLook().Grid();
    // Rounded up to whole grid steps, so the client area is never smaller than the template's
    // size.
    SetDialogClientSize(hDlg, CeilDiv(tpl->cx * cw, 4 * grid.width) * grid.width,
                        CeilDiv(tpl->cy * ch, 8 * grid.height) * grid.height);
    // A template that gives a place puts the dialog there in its owner's client area.
    if (tpl->x != 0 || tpl->y != 0) {
        RECT at = DialogUnitsToPixels(tpl->x, tpl->y, 0, 0, cw, ch, grid.width, grid.height);
        PlaceDialog(hDlg, at.left, at.top);
    }
    int count = tpl->items ? std::max(0, tpl->itemCount) : 0;
    for (int i = 0; i < count; ++i) {
        const DLGITEMTEMPLATE& item = tpl->items[i];
        RECT r = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, cw, ch, grid.width, grid.height);
        DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
        HWND ctl = CreateWindow(item.className ? item.className : "STATIC", item.text ? item.text : "", style,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, hDlg, (HMENU)(WORD)item.id,
                                instance, nullptr);
        if (!ctl) {
            // Destroying the dialog also destroys the controls made so far.
            DestroyWindow(hDlg);
            return 0;
        }
    }
    // The template's default push button is the one Enter presses.
    for (HWND c : ChildWindows(hDlg)) {
        if (DialogCodeOf(c, nullptr) & DLGC_DEFPUSHBUTTON) {
            if (DialogState* st = FindDialog(hDlg)) st->defId = (int)(WORD)GetDlgCtrlID(c);
            break;
        }
    }
    InitDialog(hDlg, 0);
    // The dialog may have been destroyed during initialisation.
    return IsWindow(hDlg) ? hDlg : 0;
}

}  // namespace platform

HWND CreateDialogIndirect(HINSTANCE hInstance, const DLGTEMPLATE* tpl, HWND owner, DLGPROC proc) {
    HWND hDlg = platform::CreateDialogFromTemplate(hInstance, tpl, owner, proc, false);
    if (hDlg && (tpl->style & WS_VISIBLE)) ShowWindow(hDlg, SW_SHOW);
    return hDlg;
}
