// Handing copied text to the terminal's clipboard with OSC 52. The text goes
// out in base64, so nothing of it reaches the terminal as bytes it would act on.
#pragma once

#include <string>

namespace platform {

// Texts longer than this are not offered (terminals refuse far less).
constexpr size_t MaxClipboardExport = 1 << 20;

std::string Base64(const std::string& bytes);

// The whole sequence that sets the terminal's clipboard to text; empty when
// the text is too long to offer.
std::string ClipboardSequence(const std::string& text);

}  // namespace platform
