/*
 * Fills the parent's client area with the editing control and hooks its messages;
 * ps.lpfnSubclassThunk must be set beforehand.
 */
#include "editor/create_editor.h"

#include "settings/appearance.h"
#include "base/program_state.h"
#include "base/resource_ids.h"

int CreateEditor(HWND hwndParent) {
    RECT rc;
    GetClientRect(hwndParent, &rc);
    // Both scroll bars, lines scrolled sideways rather than wrapped, no border.
    ps.hwndEdit = CreateWindow("EDIT", "",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                   ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                               rc.left, rc.top, rc.right, rc.bottom, hwndParent, (HMENU)ID_EDITOR,
                               ps.hInst, nullptr);
    if (!ps.hwndEdit) return 0;

    // Saved before the thunk goes in, because CONTROLSUBCLASSPROC hands messages on to this
    // procedure; read afterwards, it would be the thunk itself.
    ps.lpfnEditProc = (FARPROC)GetWindowLong(ps.hwndEdit, GWL_WNDPROC);
    SetWindowLong(ps.hwndEdit, GWL_WNDPROC, (LONG)ps.lpfnSubclassThunk);
    LoadAppearance();
    return 1;
}
