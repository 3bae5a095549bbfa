// The dialog window: a top-level pop-up that runs a DLGPROC and does what the
// procedure leaves alone (background, Close as Cancel, the default button,
// focus kept on the control last used).
#pragma once

#include "platform/api/platform.h"

namespace platform {

extern const char DialogClassName[];

struct DialogState {
    DLGPROC proc = nullptr;
    HWND owner = 0;  // the owner's top-level window, 0 for none
    bool modal = false;
    bool ended = false;
    int result = 0;
    int defId = IDOK;
    HWND lastFocus = 0;        // the control to give the focus back to
    HWND styledDefault = 0;    // the push button drawn as the default now
    bool styleKnown = false;   // styledDefault has been worked out
    bool placed = false;       // the template gave a place in the owner's client area
    POINT place{0, 0};         // that place, in pixels
};

// nullptr when hDlg is not a live dialog.
DialogState* FindDialog(HWND hDlg);

// A hidden, empty dialog window owned by owner's top-level window. The
// procedure sees no message before this returns.
HWND CreateDialogWindow(HINSTANCE instance, DWORD style, LPCSTR caption, HWND owner, DLGPROC proc, bool modal);

// The system font's character cell, as a window's DC measures it.
void SystemCharSize(HWND hwnd, int* width, int* height);

// Gives the dialog a client area of clientWidth x clientHeight pixels and centres it.
void SetDialogClientSize(HWND hDlg, int clientWidth, int clientHeight);

// Moves a dialog to the middle of its owner's top-level window (the screen
// when it has none), kept on the screen.
void CentreDialog(HWND hDlg);

// Gives a dialog its place at (x, y) pixels of its owner's client area (of
// the screen when it has none) and moves it there, kept on the screen.
void PlaceDialog(HWND hDlg, int x, int y);

// Back to where the dialog belongs: its place, or the middle of its owner.
void HomeDialog(HWND hDlg);

// The top-level window a window belongs to (itself for a top-level window).
HWND TopLevelWindowOf(HWND hwnd);
// Whether hwnd is ancestor itself or lies inside it.
bool IsWithin(HWND ancestor, HWND hwnd);

// Sends WM_INITDIALOG; when the procedure answers TRUE the focus goes to the
// first tab stop. The dialog is not yet active, so the focus waits for it.
void InitDialog(HWND hDlg, LPARAM param);

}  // namespace platform
