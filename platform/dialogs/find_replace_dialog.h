// The modeless find and replace dialogs (FindText, ReplaceText): the
// identifiers of their controls. Find Next is IDOK and Cancel IDCANCEL, so
// Enter and Esc reach them through the dialog manager.
#pragma once

#include "platform/api/platform.h"

namespace platform {

constexpr int FindWhatFieldId = 0x101;
constexpr int ReplaceWithFieldId = 0x102;
constexpr int ReplaceButtonId = 0x103;
constexpr int ReplaceAllButtonId = 0x104;
constexpr int WholeWordCheckId = 0x105;
constexpr int MatchCaseCheckId = 0x106;
constexpr int UpRadioId = 0x107;
constexpr int DownRadioId = 0x108;

// The longest string either field takes, whatever the caller's buffer.
constexpr int FindReplaceMaxChars = 63;

}  // namespace platform
