// How the X tests and the benchmark know the program's windows: by their class.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <cstring>

inline bool IsProgramWindow(Display* display, Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) return false;
    bool ours = hint.res_class && strcmp(hint.res_class, "Zornpad") == 0;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return ours;
}
