// Moving the focus among a dialog's controls, and the default push button
// that follows it.
#pragma once

#include "platform/api/platform.h"

namespace platform {

// What a control answers to WM_GETDLGCODE for msg (which may be null).
LONG DialogCodeOf(HWND ctl, const MSG* msg);

// Gives ctl the focus as the dialog manager does: an edit field's text is
// selected whole, and the default button look follows.
void FocusDialogControl(HWND hDlg, HWND ctl);

// Brings the remembered focus and the default button look up to date with
// where the focus is now: a focused push button is drawn as the default,
// otherwise the button of DM_GETDEFID is.
void SyncDialogFocus(HWND hDlg);

// Whether a control can take the focus: visible and enabled.
bool CanFocus(HWND ctl);

}  // namespace platform
