// Caret steps over an EDIT control's text: by character (a UTF-8 sequence or
// a CR LF pair is one step) and by word.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

enum class CharClass { Space, Break, Word, Punctuation };

// The class of the character at pos (Break at the end of the text).
CharClass CharClassAt(std::string_view text, size_t pos);

size_t NextCharPos(std::string_view text, size_t pos);
size_t PrevCharPos(std::string_view text, size_t pos);

// Ctrl+Right: past the rest of the word or punctuation run and the spaces
// after it; a line break is a step of its own.
size_t NextWordPos(std::string_view text, size_t pos);
// Ctrl+Left: back over spaces, then to the start of the run before them.
size_t PrevWordPos(std::string_view text, size_t pos);

struct TextRange {
    size_t start;
    size_t end;
};
// The run of one class around pos that a double-click selects; empty on an
// empty line.
TextRange WordAround(std::string_view text, size_t pos);

}  // namespace platform
