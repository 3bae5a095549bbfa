// The clipboard: text only. Copies also go to the world outside through the
// front end; text from outside arrives by the terminal's paste.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/core_internal.h"

using namespace platform;

namespace {
struct Clipboard {
    bool open = false;
    HWND owner = 0;
    bool hasText = false;
    std::string text;
};
Clipboard& Board() {
    static Clipboard c;
    return c;
}
}  // namespace

namespace platform {

void ResetClipboard() { Board() = Clipboard{}; }

void SetClipboardFromOutside(const std::string& text) {
    Board().text = text.substr(0, text.find('\0'));
    Board().hasText = true;
}

}  // namespace platform

BOOL OpenClipboard(HWND hwnd) {
    if (Board().open) return FALSE;
    Board().open = true;
    Board().owner = hwnd;
    return TRUE;
}

BOOL CloseClipboard(void) {
    if (!Board().open) return FALSE;
    Board().open = false;
    return TRUE;
}

BOOL EmptyClipboard(void) {
    if (!Board().open) return FALSE;
    Board().hasText = false;
    Board().text.clear();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return (format == CF_TEXT || format == CF_OEMTEXT) && Board().hasText;
}

BOOL SetClipboardText(const char* text, size_t length) {
    if (!Board().open || (!text && length)) return FALSE;
    std::string copy(text ? text : "", length);
    Board().text = copy.substr(0, copy.find('\0'));
    Board().hasText = true;
    CurrentFrontEnd()->ClipboardChanged(Board().text);
    return TRUE;
}

int GetClipboardTextLength(void) {
    if (!Board().open || !Board().hasText) return -1;
    return (int)Board().text.size();
}

int GetClipboardText(char* buffer, int size) {
    if (!Board().open || !Board().hasText || !buffer || size <= 0) return 0;
    int n = std::min((int)Board().text.size(), size - 1);
    memcpy(buffer, Board().text.data(), n);
    buffer[n] = 0;
    return n;
}
