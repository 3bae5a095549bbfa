#include "settings/font_command.h"

#include <cstdio>
#include <cstring>

#include "settings/settings_file.h"
#include "base/program_state.h"

// The record's size as the dialog knows it.
#define CHOOSEFONT_SIZE 46

int ChooseEditorFont(COLORREF* rgbText, LOGFONT* lpLogFont) {
    char value[LF_FACESIZE];

    // Not cleared: the fields the dialog returned last time stay.
    ps.cf.lStructSize = CHOOSEFONT_SIZE;
    ps.cf.hwndOwner = GetFocus();
    ps.cf.lpLogFont = lpLogFont;
    ps.cf.Flags =
        CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FIXEDPITCHONLY;
    ps.cf.rgbColors = *rgbText;
    if (!ChooseFont(&ps.cf)) return 0;

    *rgbText = ps.cf.rgbColors;
    memcpy(value, lpLogFont->lfFaceName, LF_FACESIZE);
    value[LF_FACESIZE - 1] = 0;
    WriteSetting("FONT", "Name", value);
    snprintf(value, sizeof value, "%d", (int)lpLogFont->lfHeight);
    WriteSetting("FONT", "Size", value);
    snprintf(value, sizeof value, "%08lX", (unsigned long)*rgbText);
    WriteSetting("FONT", "Color", value);
    snprintf(value, sizeof value, "%08lX", (unsigned long)ps.rgbBackground);
    WriteSetting("FONT", "Background", value);
    return 1;
}

void FontCommand() {
    // Without the editing control there is no font record to choose into.
    if (!ps.lpLogFont) {
        SetFocus(ps.hwndEdit);
        return;
    }
    ChooseEditorFont(&ps.rgbText, ps.lpLogFont);
    // Rebuilt even after a cancel, from the unchanged record.
    if (ps.hFont) DeleteObject(ps.hFont);
    ps.hFont = CreateFontIndirect(ps.lpLogFont);
    SendMessage(ps.hwndEdit, WM_SETFONT, ps.hFont, 1);
    SetFocus(ps.hwndEdit);
}
