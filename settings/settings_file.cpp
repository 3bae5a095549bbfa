/*
 * Keeps the path of the settings file in the program state and reads and writes single settings
 * through it. BuildIniPath has to run before the others. An empty path means there is no file:
 * reads then give the caller's default and writes do nothing.
 */
#include "settings/settings_file.h"

#include <cstring>

#include "base/program_state.h"

#define INI_NAME "ZPD.INI"

void BuildIniPath() {
    char dir[INI_PATH_SIZE];
    // Cleared first, so both early returns leave the path empty.
    ps.szIniPath[0] = 0;
    if (!GetCurrentDir(dir, sizeof dir)) return;
    size_t dirLength = strlen(dir);
    // A path that does not fit is left empty rather than cut into another name.
    if (dirLength + strlen(PATH_SEPARATOR_TEXT) + strlen(INI_NAME) >= INI_PATH_SIZE) return;
    memcpy(ps.szIniPath, dir, dirLength);
    strcpy(ps.szIniPath + dirLength, PATH_SEPARATOR_TEXT);
    strcat(ps.szIniPath, INI_NAME);
}

int ReadSettingString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size) {
    if (!ps.szIniPath[0]) {
        size_t length = strlen(defaultText);
        // Cut to leave room for the terminating zero; size must be at least 1.
        if (length > (size_t)size - 1) length = size - 1;
        memcpy(buffer, defaultText, length);
        buffer[length] = 0;
        return (int)length;
    }
    return GetPrivateProfileString(section, key, defaultText, buffer, size, ps.szIniPath);
}

int ReadSettingInt(LPCSTR section, LPCSTR key, int defaultValue) {
    if (!ps.szIniPath[0]) return defaultValue;
    return GetPrivateProfileInt(section, key, defaultValue, ps.szIniPath);
}

void WriteSetting(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (!ps.szIniPath[0]) return;
    WritePrivateProfileString(section, key, value, ps.szIniPath);
}
