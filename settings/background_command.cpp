#include "settings/background_command.h"

#include <cstdio>

#include "settings/settings_file.h"
#include "base/program_state.h"

// The record's size as the dialog knows it.
#define CHOOSECOLOR_SIZE 32

COLORREF ChooseBackground(COLORREF rgbInitial) {
    // Palette entries 0 to 7 and 12 to 19, offered afresh on every call.
    static COLORREF customColors[16];
    for (int i = 0; i < 8; i++) customColors[i] = 0x01000000 + i;
    for (int i = 8; i < 16; i++) customColors[i] = 0x01000000 + i + 4;

    ps.cc.lStructSize = CHOOSECOLOR_SIZE;
    ps.cc.hwndOwner = GetFocus();
    ps.cc.rgbResult = rgbInitial;
    ps.cc.lpCustColors = customColors;
    ps.cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
    if (!ChooseColor(&ps.cc)) return 0;

    char value[16];
    snprintf(value, sizeof value, "%lX", (unsigned long)ps.cc.rgbResult);
    WriteSetting("FONT", "Background", value);
    return ps.cc.rgbResult;
}

void BackgroundCommand() {
    COLORREF color = ChooseBackground(ps.rgbBackground);
    // Pure black reads as "cancelled": written to the file, applied at the next start.
    if (color == 0) return;
    ps.rgbBackground = color;
    if (ps.hBrush) DeleteObject(ps.hBrush);
    ps.hBrush = CreateSolidBrush(ps.rgbBackground);
    InvalidateRect(ps.hwndEdit, nullptr, TRUE);
    UpdateWindow(ps.hwndEdit);
    SetFocus(ps.hwndEdit);
}
