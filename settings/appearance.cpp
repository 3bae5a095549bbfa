/*
 * Builds the editor's font and background brush from the settings file and leaves them, with the
 * colours, in the shared program state. The settings path is built first because every read
 * depends on it. The editing control must already exist, since the new font is sent to it last.
 */
#include "settings/appearance.h"

#include <cstdio>
#include <cstring>

#include "settings/settings_file.h"
#include "base/memory.h"
#include "base/program_state.h"

static_assert(sizeof(LOGFONT) == 50, "the font record is 50 bytes");

// A colour text that does not parse leaves the colour as it was.
static void ParseColor(LPCSTR text, COLORREF* color) {
    unsigned long value;
    // Read as hexadecimal, with or without leading zeros.
    if (sscanf(text, "%lX", &value) == 1) *color = (COLORREF)value;
}

void LoadAppearance() {
    char name[64];
    char color[16];

    ps.lpLogFont = (LOGFONT*)CheckedAlloc(sizeof(LOGFONT));
    memset(ps.lpLogFont, 0, sizeof(LOGFONT));
    BuildIniPath();

    ReadSettingString("FONT", "Name", "Fixedsys", name, sizeof name);
    int size = ReadSettingInt("FONT", "Size", 9);
    ReadSettingString("FONT", "Color", "01000000", color, sizeof color);
    ParseColor(color, &ps.rgbText);
    ReadSettingString("FONT", "Background", "01000013", color, sizeof color);
    ParseColor(color, &ps.rgbBackground);

    size_t length = strlen(name);
    // A longer name is cut so that its terminating zero still fits the record.
    if (length > LF_FACESIZE - 1) length = LF_FACESIZE - 1;
    memcpy(ps.lpLogFont->lfFaceName, name, length);
    ps.lpLogFont->lfFaceName[length] = 0;
    ps.lpLogFont->lfHeight = (int16_t)size;

    ps.hFont = CreateFontIndirect(ps.lpLogFont);
    ps.hBrush = CreateSolidBrush(ps.rgbBackground);
    SendMessage(ps.hwndEdit, WM_SETFONT, ps.hFont, 1);
}
