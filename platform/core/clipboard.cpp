// The clipboard: text only. Copies also go to the world outside through the
// front end. Text from outside arrives by the terminal's paste, or is offered
// by another program through the front end and taken when the program pastes.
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
    // Another program offers the text; `taken` once it is in `text` for this opening.
    bool outside = false;
    bool taken = false;
};
Clipboard& Board() {
    static Clipboard c;
    return c;
}

// Nothing on the clipboard; whoever holds it open keeps it open.
void Forget(Clipboard& board) {
    board.hasText = false;
    board.text.clear();
    board.outside = false;
    board.taken = false;
}

// Text held up to its first zero byte, as the clipboard's text ends there.
void Hold(Clipboard& board, std::string text) {
    text.resize(std::min(text.size(), text.find('\0')));
    board.text = std::move(text);
    board.hasText = true;
    board.outside = false;
}

// Takes the outside program's text for this opening, once; the clipboard is
// empty when it cannot be had.
void TakeOutsideText() {
    Clipboard& board = Board();
    if (!board.outside || board.taken) return;
    std::string text;
    if (!CurrentFrontEnd()->OutsideClipboardText(&text)) {
        Forget(board);
        return;
    }
    text.resize(std::min(text.size(), text.find('\0')));
    board.text = std::move(text);
    board.taken = true;
}
}  // namespace

namespace platform {

void ResetClipboard() { Board() = Clipboard{}; }

void SetClipboardFromOutside(const std::string& text) { Hold(Board(), text); }

void ClipboardOfferedFromOutside(bool offered) {
    Clipboard& board = Board();
    if (offered) {
        board.text.clear();
        board.hasText = true;
        board.outside = true;
        board.taken = false;
    } else if (board.outside) {
        // What the other program offered is gone; the program's own copy was replaced long ago.
        Forget(board);
    }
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
    // The next paste asks the other program again: its text may have changed.
    if (Board().outside) Board().taken = false;
    return TRUE;
}

BOOL EmptyClipboard(void) {
    if (!Board().open) return FALSE;
    Forget(Board());
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return (format == CF_TEXT || format == CF_OEMTEXT) && Board().hasText;
}

BOOL SetClipboardText(const char* text, size_t length) {
    if (!Board().open || (!text && length)) return FALSE;
    Hold(Board(), std::string(text ? text : "", length));
    CurrentFrontEnd()->ClipboardChanged(Board().text);
    return TRUE;
}

int GetClipboardTextLength(void) {
    if (!Board().open) return -1;
    TakeOutsideText();
    if (!Board().hasText) return -1;
    return (int)Board().text.size();
}

int GetClipboardText(char* buffer, int size) {
    if (!Board().open || !buffer || size <= 0) return 0;
    TakeOutsideText();
    if (!Board().hasText) return 0;
    int n = std::min((int)Board().text.size(), size - 1);
    memcpy(buffer, Board().text.data(), n);
    buffer[n] = 0;
    return n;
}
