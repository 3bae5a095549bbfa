// Text as controls show it: the "&x" mnemonic of a label, and text broken
// into lines that fit a width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/platform.h"

namespace platform {

// The character "&x" marks in text, folded to lower case; 0 for none ("&&" is
// a plain '&', and a byte outside valid UTF-8 marks nothing).
uint32_t MnemonicOf(const char* text);
// A typed character folded the way MnemonicOf folds.
uint32_t FoldMnemonic(uint32_t ch);

// Lines of text no wider than width in hdc's font: split at '\n' (a '\r'
// before it dropped), wrapped at spaces, and a word longer than a line cut.
std::vector<std::string> WrapText(HDC hdc, const std::string& text, int width);

// Whether a string starts with prefix, or equals it, ignoring ASCII case.
bool StartsWithNoCase(const std::string& s, const std::string& prefix);
bool EqualsNoCase(const std::string& a, const std::string& b);
// Ordering for sorted lists: ASCII case ignored, then bytes.
bool LessNoCase(const std::string& a, const std::string& b);

}  // namespace platform
