// X key presses to the platform's key events: the key's symbol and modifier
// state, and the text the input method made of it, give the virtual key,
// the character and the modifiers the terminal's decoder would give for the
// same key.
#pragma once

#include <X11/X.h>
#undef CursorShape  // an Xlib constant; the seam names a type so

#include <string>
#include <vector>

#include "platform/frontend/frontend.h"

namespace platform {

// The platform's modifiers in an X modifier state (Shift, Control, Mod1 as Alt).
UINT ModifiersFromX(unsigned state);

// The events one key press gives: none for a modifier alone or a key the
// platform has no use for, one for most keys, one per character when an
// input method composes several. text is what Xutf8LookupString returned.
std::vector<InputEvent> KeyEventsFromX(KeySym sym, unsigned state, const std::string& text);

// Without an input method: the text of a key from its symbol (UTF-8; Latin-1
// and Unicode symbols), whatever the locale's encoding. lookedUp is what
// XLookupString gave: kept when it is plain ASCII (control characters too).
std::string KeyTextWithoutInputMethod(KeySym sym, const std::string& lookedUp);

}  // namespace platform
