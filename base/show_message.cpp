/*
 * Formats into a 256-byte buffer on the stack, so a message is cut after 255 characters.
 */
#include "base/show_message.h"

#include <cstdarg>
#include <cstdio>

#include "base/program_state.h"

void ShowMessage(UINT style, LPCSTR caption, LPCSTR format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    MessageBox(ps.hwndMain, text, caption, style);
}
